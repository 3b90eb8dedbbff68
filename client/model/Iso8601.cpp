/*
 * Writes and reads the documents' date-time text by hand, without locale or Qt parsing. Parse
 * moves one position cursor left to right, and each reader advances it only on success, so any
 * leftover character fails the read. An explicit offset is folded into a millisecond count from
 * the Julian day, which is then split back into a UTC date and time.
 */
#include "model/Iso8601.h"

#include <QDate>
#include <QTime>

namespace Iso8601 {
namespace {

// Prints the low `width` digits of value, zero-padded on the left; the four-byte buffer holds at
// most four digits. For example, 7 at width 3 gives "007".
void appendDigits(std::string& out, int value, int width)
{
    char buf[4];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(buf, std::size_t(width));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads exactly `width` digits at `pos`.
bool readDigits(std::string_view text, std::size_t& pos, int width, int& value)
{
    if (pos + std::size_t(width) > text.size())
        return false;
    value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = text[pos + std::size_t(i)];
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    pos += std::size_t(width);
    return true;
}

bool readChar(std::string_view text, std::size_t& pos, char wanted)
{
    if (pos < text.size() && text[pos] == wanted) {
        ++pos;
        return true;
    }
    return false;
}

constexpr qint64 msPerDay = 86'400'000;

} // namespace

void Append(std::string& out, const TDateTime& value)
{
    int year = 0, month = 0, day = 0;
    value.Date().getDate(&year, &month, &day);
    const QTime time = value.Time();
    appendDigits(out, year, 4);
    out += '-';
    appendDigits(out, month, 2);
    out += '-';
    appendDigits(out, day, 2);
    out += 'T';
    appendDigits(out, time.hour(), 2);
    out += ':';
    appendDigits(out, time.minute(), 2);
    out += ':';
    appendDigits(out, time.second(), 2);
    out += '.';
    appendDigits(out, time.msec(), 3);
    out += 'Z';
}

std::optional<TDateTime> Parse(std::string_view text)
{
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0;
    if (!readDigits(text, pos, 4, year) || !readChar(text, pos, '-') ||
        !readDigits(text, pos, 2, month) || !readChar(text, pos, '-') ||
        !readDigits(text, pos, 2, day))
        return std::nullopt;
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid())
        return std::nullopt;

    int hour = 0, minute = 0, second = 0, msec = 0;
    int offsetMinutes = 0;
    if (readChar(text, pos, 'T')) {
        if (!readDigits(text, pos, 2, hour) || !readChar(text, pos, ':') ||
            !readDigits(text, pos, 2, minute))
            return std::nullopt;
        if (readChar(text, pos, ':')) {
            if (!readDigits(text, pos, 2, second))
                return std::nullopt;
            // A dot or a comma opens the fraction. Only its first three digits count, so ".12345"
            // gives 123 ms, and a shorter one is scaled up, so ".5" gives 500.
            if (readChar(text, pos, '.') || readChar(text, pos, ',')) {
                int digits = 0;
                for (; pos < text.size() && isDigit(text[pos]); ++pos, ++digits) {
                    if (digits < 3)
                        msec = msec * 10 + (text[pos] - '0');
                }
                if (digits == 0)
                    return std::nullopt;
                for (; digits < 3; ++digits)
                    msec *= 10;
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int offHour = 0, offMinute = 0;
            if (!readDigits(text, pos, 2, offHour))
                return std::nullopt;
            // Offset minutes may be left off only at the end of the text; anything after the hours
            // must be an optional colon and two digits.
            if (pos < text.size()) {
                readChar(text, pos, ':');
                if (!readDigits(text, pos, 2, offMinute))
                    return std::nullopt;
            }
            if (offHour > 23 || offMinute > 59)
                return std::nullopt;
            offsetMinutes = sign * (offHour * 60 + offMinute);
        } else {
            readChar(text, pos, 'Z');
        }
    }
    if (pos != text.size())
        return std::nullopt;

    // Subtracting the offset moves the clock to UTC across day bounds. "2020-01-01T00:30+01:00"
    // gives 1,800,000 − 3,600,000 = −1,800,000 ms from the day start, so the division yields the
    // previous Julian day and the remainder of 84,600,000 ms, which is 23:30.
    qint64 ms = date.toJulianDay() * msPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + msec -
                qint64(offsetMinutes) * 60'000;
    const qint64 julianDay = ms / msPerDay; // julian days of years 1..9999 are positive
    ms %= msPerDay;
    const QDate utcDate = QDate::fromJulianDay(julianDay);
    // An offset can push the first or last representable day outside years 1 to 9999, and such a
    // result is refused.
    if (utcDate.year() < 1 || utcDate.year() > 9999)
        return std::nullopt;
    return TDateTime(utcDate, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace Iso8601
