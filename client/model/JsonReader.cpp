#include "model/Iso8601.h"
#include "model/JsonDetail.h"
#include "platform/Exceptions.h"
#include "platform/TextTrim.h"

#include <QByteArray>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace JsonDetail {
namespace {

QString notAnObject()
{
    return QStringLiteral("The input value is not a valid Object");
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal integer a text spells: an optional minus sign and digits only, within 32 bits.
// Anything else reads as 0.
qint32 decimalOrZero(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        ++i;
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return 0;
        value = value * 10 + (text[i] - '0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(value);
}

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

enum class TopValue { None, Object, Null, Other };

// Applies the pairs of the top-level object to the sink as the parser meets them. A value
// that cannot set its field is remembered, not thrown: the whole text must parse first (a
// broken text is "not a valid Object" whatever its pairs hold), and the first failing pair is
// the one reported. Pairs after it are no longer applied; the record is discarded anyway.
class PairHandler
{
public:
    using Json = nlohmann::json;

    PairHandler(const Layout& layout, RecordSink& sink) : m_layout(layout), m_sink(sink) {}

    TopValue top() const { return m_top; }

    void throwFieldError() const
    {
        if (m_error == Error::InvalidCast)
            throw EInvalidCast(m_errorMessage);
        if (m_error == Error::Convert)
            throw EConvertError(m_errorMessage);
    }

    // nlohmann SAX interface.
    bool null()
    {
        if (m_depth == 0) {
            m_top = TopValue::Null;
            return true;
        }
        if (const Layout::Field* field = target()) {
            switch (field->type) {
            case FieldType::Integer:
                m_sink.setInteger(m_field, 0);
                break;
            case FieldType::Text:
                m_sink.setText(m_field, QString());
                break;
            case FieldType::Boolean:
                m_sink.setBoolean(m_field, false);
                break;
            case FieldType::DateTime: // keeps its value
                break;
            }
        }
        return true;
    }

    bool boolean(bool value)
    {
        if (m_depth == 0)
            return refuseTop();
        if (const Layout::Field* field = target()) {
            switch (field->type) {
            case FieldType::Boolean:
                m_sink.setBoolean(m_field, value);
                break;
            case FieldType::DateTime:
                fail(Error::Convert, *field, "is not a valid ISO 8601 date-time");
                break;
            case FieldType::Integer:
            case FieldType::Text:
                fail(Error::InvalidCast, *field,
                     "cannot be true or false (invalid class typecast)");
                break;
            }
        }
        return true;
    }

    // The parser hands an integer over as its value only; its text is rebuilt from it. JSON
    // has no leading zeros or plus sign, and only a number written with a minus sign comes to
    // number_integer, so a 0 there was written "-0".
    bool number_integer(Json::number_integer_t value)
    {
        char text[24];
        char* end = text;
        if (value == 0)
            *end++ = '-';
        end = std::to_chars(end, std::end(text), value).ptr;
        return number(value >= std::numeric_limits<qint32>::min() &&
                              value <= std::numeric_limits<qint32>::max()
                          ? std::optional<qint32>(qint32(value))
                          : std::nullopt,
                      std::string_view(text, std::size_t(end - text)));
    }

    bool number_unsigned(Json::number_unsigned_t value)
    {
        char text[24];
        const char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
        return number(value <= Json::number_unsigned_t(std::numeric_limits<qint32>::max())
                          ? std::optional<qint32>(qint32(value))
                          : std::nullopt,
                      std::string_view(text, std::size_t(end - text)));
    }

    bool number_float(Json::number_float_t, const Json::string_t& text)
    {
        // A fraction or an exponent never makes an integer. The parser stores the C library's
        // decimal mark in the text, which Qt sets from the user's locale (a comma in pt_BR);
        // the document's mark is always the point.
        constexpr std::string_view numberChars = "0123456789+-eE";
        if (text.find_first_not_of(numberChars) == std::string::npos)
            return number(std::nullopt, text);
        std::string asWritten = text;
        for (char& c : asWritten) {
            if (numberChars.find(c) == std::string_view::npos)
                c = '.';
        }
        return number(std::nullopt, asWritten);
    }

    bool string(Json::string_t& value)
    {
        if (m_depth == 0)
            return refuseTop();
        if (const Layout::Field* field = target()) {
            switch (field->type) {
            case FieldType::Text:
                m_sink.setText(m_field, QString::fromUtf8(value.data(), qsizetype(value.size())));
                break;
            case FieldType::Integer:
                m_sink.setInteger(m_field, decimalOrZero(value));
                break;
            case FieldType::Boolean:
                if (equalsIgnoringAsciiCase(value, "true"))
                    m_sink.setBoolean(m_field, true);
                else if (equalsIgnoringAsciiCase(value, "false"))
                    m_sink.setBoolean(m_field, false);
                else
                    fail(Error::Convert, *field, "is not a valid Boolean");
                break;
            case FieldType::DateTime:
                if (const auto dateTime = Iso8601::Parse(value))
                    m_sink.setDateTime(m_field, *dateTime);
                else
                    fail(Error::Convert, *field, "is not a valid ISO 8601 date-time");
                break;
            }
        }
        return true;
    }

    bool binary(Json::binary_t&) { return false; } // never produced from JSON text

    bool start_object(std::size_t)
    {
        if (m_depth == 0)
            m_top = TopValue::Object;
        else
            containerValue();
        ++m_depth;
        return true;
    }

    bool key(Json::string_t& key)
    {
        if (m_depth == 1)
            m_field = m_layout.find(key, m_field + 1);
        return true;
    }

    bool end_object()
    {
        --m_depth;
        return true;
    }

    bool start_array(std::size_t)
    {
        if (m_depth == 0)
            return refuseTop();
        containerValue();
        ++m_depth;
        return true;
    }

    bool end_array()
    {
        --m_depth;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        return false;
    }

private:
    enum class Error { None, Convert, InvalidCast };

    // The field the current value sets, if it is a pair of the top-level object whose key
    // names a field and no earlier pair has failed.
    const Layout::Field* target() const
    {
        if (m_depth != 1 || m_field < 0 || m_error != Error::None)
            return nullptr;
        return &m_layout.fields()[std::size_t(m_field)];
    }

    // Anything but an object or null as the whole text can never be a record.
    bool refuseTop()
    {
        m_top = TopValue::Other;
        return false;
    }

    void containerValue()
    {
        if (const Layout::Field* field = target())
            fail(Error::Convert, *field, "cannot be an object or an array");
    }

    bool number(std::optional<qint32> integer, std::string_view text)
    {
        if (m_depth == 0)
            return refuseTop();
        if (const Layout::Field* field = target()) {
            switch (field->type) {
            case FieldType::Integer:
                m_sink.setInteger(m_field, integer.value_or(0));
                break;
            case FieldType::Text:
                m_sink.setText(m_field, QString::fromLatin1(text.data(), qsizetype(text.size())));
                break;
            case FieldType::Boolean:
            case FieldType::DateTime:
                fail(Error::Convert, *field, "cannot be a number");
                break;
            }
        }
        return true;
    }

    void fail(Error error, const Layout::Field& field, const char* what)
    {
        m_error = error;
        m_errorMessage =
            QStringLiteral("The value of \"%1\" %2")
                .arg(QString::fromLatin1(field.key.data(), qsizetype(field.key.size())),
                     QString::fromLatin1(what));
    }

    const Layout& m_layout;
    RecordSink& m_sink;
    TopValue m_top = TopValue::None;
    int m_depth = 0;
    int m_field = -1;
    Error m_error = Error::None;
    QString m_errorMessage;
};

} // namespace

bool read(const QString& text, const Layout& layout, RecordSink& sink)
{
    // Blank means no record: the characters up to U+0020 count as blanks here.
    if (TrimControls(text).isEmpty())
        return false;
    // The parser would skip a leading byte order mark; it is no JSON white space.
    if (text.front() == QChar(0xFEFF))
        throw EConvertError(notAnObject());

    const QByteArray utf8 = text.toUtf8();
    PairHandler handler(layout, sink);
    const bool parsed =
        nlohmann::json::sax_parse(utf8.constData(), utf8.constData() + utf8.size(), &handler);
    if (!parsed || (handler.top() != TopValue::Object && handler.top() != TopValue::Null))
        throw EConvertError(notAnObject());
    if (handler.top() == TopValue::Null)
        return false;
    handler.throwFieldError();
    return true;
}

} // namespace JsonDetail
