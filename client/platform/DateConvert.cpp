#include "platform/DateConvert.h"

#include "platform/Exceptions.h"

#include <QLocale>
#include <array>
#include <optional>

namespace {

enum class Field { Day, Month, Year };

struct DateLayout
{
    std::array<Field, 3> order{Field::Day, Field::Month, Field::Year};
    QChar separator = u'/';
};

// Order of the fields and the separator between them, taken from a short format such as
// "dd/MM/yyyy" or "M/d/yy". Quoted literals are skipped.
DateLayout dateLayoutOf(const QString& format)
{
    DateLayout layout;
    std::array<Field, 3> order{};
    int found = 0;
    std::optional<QChar> separator;
    bool quoted = false;
    QChar previous;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        std::optional<Field> field;
        if (c == u'd')
            field = Field::Day;
        else if (c == u'M')
            field = Field::Month;
        else if (c == u'y')
            field = Field::Year;
        if (field) {
            if (c != previous && found < 3)
                order[found++] = *field;
        } else if (found == 1 && !c.isLetter() && (!separator || *separator == u' ')) {
            separator = c;
        }
        previous = field ? c : QChar();
    }
    const bool complete =
        found == 3 && order[0] != order[1] && order[0] != order[2] && order[1] != order[2];
    if (complete)
        layout.order = order;
    if (separator)
        layout.separator = *separator;
    return layout;
}

QChar timeSeparatorOf(const QString& format)
{
    for (const QChar c : format) {
        if (!c.isLetter() && c != u' ' && c != u'\'')
            return c;
    }
    return u':';
}

class Scanner
{
public:
    explicit Scanner(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    // Returns whether any blank was skipped.
    bool skipBlanks()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && m_text.at(m_pos) == u' ')
            ++m_pos;
        return m_pos > start;
    }

    // A run of decimal digits of minDigits to maxDigits; its value and its length.
    std::optional<std::pair<int, int>> number(int minDigits, int maxDigits)
    {
        int value = 0;
        int digits = 0;
        while (!atEnd() && m_text.at(m_pos) >= u'0' && m_text.at(m_pos) <= u'9') {
            if (++digits > maxDigits)
                return std::nullopt;
            value = value * 10 + (m_text.at(m_pos).unicode() - u'0');
            ++m_pos;
        }
        if (digits < minDigits)
            return std::nullopt;
        return std::pair{value, digits};
    }

    // A separator with optional blanks around it; a blank separator needs at least one blank.
    bool separator(QChar sep)
    {
        const bool blanks = skipBlanks();
        if (sep == u' ')
            return blanks;
        if (atEnd() || m_text.at(m_pos) != sep)
            return false;
        ++m_pos;
        skipBlanks();
        return true;
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
};

int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // Two-digit years fall within fifty years either side of the current year.
    const int pivot = QDate::currentDate().year() - 50;
    year += pivot / 100 * 100;
    if (year < pivot)
        year += 100;
    return year;
}

std::optional<QDate> scanDate(Scanner& scanner)
{
    const DateLayout layout = dateLayoutOf(QLocale().dateFormat(QLocale::ShortFormat));
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !scanner.separator(layout.separator))
            return std::nullopt;
        const Field field = layout.order[i];
        const auto value = field == Field::Year ? scanner.number(1, 4) : scanner.number(1, 2);
        if (!value)
            return std::nullopt;
        if (field == Field::Day)
            day = value->first;
        else if (field == Field::Month)
            month = value->first;
        else
            year = expandYear(value->first, value->second);
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> scanTime(Scanner& scanner)
{
    const QChar sep = timeSeparatorOf(QLocale().timeFormat(QLocale::ShortFormat));
    const auto hour = scanner.number(1, 2);
    if (!hour || !scanner.separator(sep))
        return std::nullopt;
    const auto minute = scanner.number(2, 2);
    if (!minute)
        return std::nullopt;
    int second = 0;
    scanner.skipBlanks();
    if (!scanner.atEnd()) {
        if (!scanner.separator(sep))
            return std::nullopt;
        const auto value = scanner.number(2, 2);
        if (!value)
            return std::nullopt;
        second = value->first;
    }
    const QTime time(hour->first, minute->first, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QDateTime StrToDateTime(const QString& text)
{
    Scanner scanner(text);
    scanner.skipBlanks();
    const std::optional<QDate> date = scanDate(scanner);
    std::optional<QTime> time = QTime(0, 0);
    if (date && !scanner.atEnd()) {
        // A time must be set apart from the year by a blank.
        if (scanner.skipBlanks() && !scanner.atEnd())
            time = scanTime(scanner);
        scanner.skipBlanks();
    }
    if (!date || !time || !scanner.atEnd())
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    const QDateTime result(*date, *time);
    if (result.isValid())
        return result;
    // A local time that a change of offset skips (midnight, in some zones; a whole day, where a
    // zone crossed the date line) is still a real date: it keeps its date and time, written at the
    // offset in force before the change, which names the first moment after the gap.
    QDateTime after;
    for (int minutes = 15; !after.isValid() && minutes <= 25 * 60; minutes += 15) {
        const QDateTime shifted = QDateTime(*date, *time, Qt::UTC).addSecs(minutes * 60);
        after = QDateTime(shifted.date(), shifted.time());
    }
    if (!after.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    const int offsetBefore = after.addSecs(-15 * 60).offsetFromUtc();
    return QDateTime(*date, *time, Qt::OffsetFromUTC, offsetBefore);
}
