#include "model/Iso8601.h"
#include "model/JsonDetail.h"

namespace JsonDetail {

void appendString(std::string& out, QStringView text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '"';
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'/':
            out += "\\/";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\r':
            out += "\\r";
            break;
        default:
            if (c >= 0x20 && c <= 0x7F) {
                out += char(c);
            } else {
                // One escape per code unit, so a surrogate pair becomes two.
                const char escape[6] = {
                    '\\',        'u', hex[c >> 12], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF],
                    hex[c & 0xF]};
                out.append(escape, sizeof escape);
            }
        }
    }
    out += '"';
}

Writer::Writer(const Layout& layout) : m_layout(layout)
{
    m_out.reserve(64 * layout.fields().size());
    m_out += '{';
}

void Writer::beginPair(std::size_t index)
{
    if (index != 0)
        m_out += ',';
    m_out += m_layout.fields()[index].pairPrefix;
}

void Writer::field(std::size_t index, qint32 value)
{
    beginPair(index);
    m_out += std::to_string(value);
}

void Writer::field(std::size_t index, const QString& value)
{
    beginPair(index);
    appendString(m_out, value);
}

void Writer::field(std::size_t index, bool value)
{
    beginPair(index);
    m_out += value ? "true" : "false";
}

void Writer::field(std::size_t index, const TDateTime& value)
{
    beginPair(index);
    m_out += '"';
    Iso8601::Append(m_out, value);
    m_out += '"';
}

QString Writer::finish()
{
    m_out += '}';
    return QString::fromLatin1(m_out.data(), qsizetype(m_out.size()));
}

} // namespace JsonDetail
