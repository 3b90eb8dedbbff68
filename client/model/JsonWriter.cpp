/*
 * Produces the compact ASCII JSON text of one record. writeString escapes UTF-16 text into a char
 * buffer sized by the caller; Layout uses it for key prefixes and Writer for text values. Writer
 * appends into a std::string grown ahead of need. Each field call runs beginPair, then reserve for
 * room, writes, and commit to record the new length. finish closes the object and converts the
 * bytes to a QString.
 */
#include "model/Iso8601.h"
#include "model/JsonDetail.h"

#include <cstring>

namespace JsonDetail {

char* writeString(char* out, QStringView text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    *out++ = '"';
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // Printable ASCII and U+007F go out unchanged; everything else takes an escape below, so
        // the output holds only ASCII.
        if (c >= 0x20 && c <= 0x7F && c != u'"' && c != u'\\' && c != u'/') {
            *out++ = char(c);
            continue;
        }
        char shortEscape = 0;
        switch (c) {
        case u'"':
            shortEscape = '"';
            break;
        case u'\\':
            shortEscape = '\\';
            break;
        case u'/':
            shortEscape = '/';
            break;
        case u'\b':
            shortEscape = 'b';
            break;
        case u'\t':
            shortEscape = 't';
            break;
        case u'\n':
            shortEscape = 'n';
            break;
        case u'\f':
            shortEscape = 'f';
            break;
        case u'\r':
            shortEscape = 'r';
            break;
        default:
            break;
        }
        *out++ = '\\';
        if (shortEscape) {
            *out++ = shortEscape;
        } else {
            // One escape per code unit, so a surrogate pair becomes two.
            *out++ = 'u';
            *out++ = hex[c >> 12];
            *out++ = hex[(c >> 8) & 0xF];
            *out++ = hex[(c >> 4) & 0xF];
            *out++ = hex[c & 0xF];
        }
    }
    *out++ = '"';
    return out;
}

Writer::Writer(const Layout& layout) : m_layout(layout)
{
    // Starts with 64 characters per field; reserve grows the string when a record needs more.
    m_buffer.resize(64 * layout.fields().size());
    char* out = reserve(1);
    *out++ = '{';
    commit(out);
}

char* Writer::reserve(std::size_t room)
{
    // Growth at least doubles the size, so a long text costs a few resizes rather than one per
    // call. A resize can move the data, so output from an earlier reserve must be committed before
    // the next reserve.
    if (m_size + room > m_buffer.size())
        m_buffer.resize(std::max(2 * m_buffer.size(), m_size + room));
    return m_buffer.data() + m_size;
}

void Writer::beginPair(std::size_t index)
{
    const std::string& prefix = m_layout.fields()[index].pairPrefix;
    char* out = reserve(1 + prefix.size());
    // Only field 0 gets no leading comma, so a valid object needs field 0 written first and each
    // field written once.
    if (index != 0)
        *out++ = ',';
    std::memcpy(out, prefix.data(), prefix.size());
    commit(out + prefix.size());
}

void Writer::field(std::size_t index, qint32 value)
{
    beginPair(index);
    // Eleven characters is the most a qint32 can need: a sign and ten digits.
    char* out = reserve(11);
    qint64 rest = value; // the minimum has no positive 32-bit counterpart
    if (rest < 0) {
        *out++ = '-';
        rest = -rest;
    }
    char digits[10];
    int count = 0;
    // Digits come out least significant first and are emitted in reverse: 305 yields 5, 0, 3 and
    // writes 305. Zero still yields one digit.
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count > 0)
        *out++ = digits[--count];
    commit(out);
}

void Writer::field(std::size_t index, const QString& value)
{
    beginPair(index);
    // Room for the two quotes plus six characters, the longest escape, per code unit.
    commit(writeString(reserve(2 + 6 * std::size_t(value.size())), value));
}

void Writer::field(std::size_t index, bool value)
{
    beginPair(index);
    const std::string_view literal = value ? "true" : "false";
    char* out = reserve(literal.size());
    std::memcpy(out, literal.data(), literal.size());
    commit(out + literal.size());
}

void Writer::field(std::size_t index, const TDateTime& value)
{
    beginPair(index);
    std::string text;
    text.reserve(26);
    text += '"';
    Iso8601::Append(text, value);
    text += '"';
    char* out = reserve(text.size());
    std::memcpy(out, text.data(), text.size());
    commit(out + text.size());
}

QString Writer::finish()
{
    char* out = reserve(1);
    *out++ = '}';
    commit(out);
    // The Latin-1 conversion is exact because every character written is ASCII.
    return QString::fromLatin1(m_buffer.data(), qsizetype(m_size));
}

} // namespace JsonDetail
