#include "model/Iso8601.h"
#include "model/JsonDetail.h"
#include "model/JsonScanner.h"
#include "platform/Exceptions.h"
#include "platform/TextTrim.h"

#include <limits>
#include <optional>
#include <string>

namespace JsonDetail {
namespace {

[[noreturn]] void throwNotAnObject()
{
    throw EConvertError(QStringLiteral("The input value is not a valid Object"));
}

void expect(bool parsed)
{
    if (!parsed)
        throwNotAnObject();
}

// The decimal integer a text spells: an optional minus sign and digits only, within 32 bits.
// Anything else reads as 0, a number with a fraction or an exponent included.
qint32 decimalOrZero(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (negative)
        ++i;
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(value);
}

bool equalsIgnoringAsciiCase(QStringView text, std::string_view lowerWord)
{
    if (std::size_t(text.size()) != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        char16_t c = text[qsizetype(i)].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != char16_t(lowerWord[i]))
            return false;
    }
    return true;
}

// Reads the whole text as one JSON value and applies the pairs of its object to the sink in
// document order. A value that cannot set its field is remembered, not thrown: the whole text
// must parse first (a broken text is "not a valid Object" whatever its pairs hold), and the
// first failing pair is the one reported. Pairs after it are no longer applied; the record is
// discarded anyway.
class ObjectReader final
{
public:
    ObjectReader(QStringView text, const Layout& layout, RecordSink& sink)
        : m_in(text), m_layout(layout), m_sink(sink)
    {}

    // True for an object, false for null; throws for anything else.
    bool readWhole()
    {
        m_in.skipBlanks();
        bool isObject = false;
        if (m_in.peek() == u'{') {
            object();
            isObject = true;
        } else {
            // Anything but an object or null can never be a record.
            expect(m_in.take(u"null"));
        }
        m_in.skipBlanks();
        expect(m_in.atEnd());
        return isObject;
    }

    void throwFieldError() const
    {
        if (m_error == Error::InvalidCast)
            throw EInvalidCast(m_errorMessage);
        if (m_error == Error::Convert)
            throw EConvertError(m_errorMessage);
    }

private:
    enum class Error { None, Convert, InvalidCast };

    void object()
    {
        m_in.take(u'{');
        m_in.skipBlanks();
        if (m_in.take(u'}'))
            return;
        int likely = 0; // documents mostly carry the keys in declaration order
        do {
            m_in.skipBlanks();
            const int field = key(likely);
            m_in.skipBlanks();
            expect(m_in.take(u':'));
            m_in.skipBlanks();
            if (field >= 0 && m_error == Error::None) {
                value(std::size_t(field));
                likely = field + 1;
            } else {
                expect(m_in.skipValue());
            }
            m_in.skipBlanks();
        } while (m_in.take(u','));
        expect(m_in.take(u'}'));
    }

    // The field the next key sets, -1 for none.
    int key(int likely)
    {
        const auto& fields = m_layout.fields();
        if (std::size_t(likely) < fields.size() && m_in.take(fields[std::size_t(likely)].quotedKey))
            return likely;
        QString key;
        expect(m_in.string(&key));
        return m_layout.find(key, likely);
    }

    void value(std::size_t index)
    {
        const Layout::Field& field = m_layout.fields()[index];
        switch (m_in.peek()) {
        case u'"': {
            QString text;
            expect(m_in.string(&text));
            fromString(field, index, std::move(text));
            break;
        }
        case u'{':
        case u'[':
            expect(m_in.skipValue());
            fail(Error::Convert, field, "cannot be an object or an array");
            break;
        case u't':
        case u'f': {
            const bool value = m_in.peek() == u't';
            expect(m_in.take(value ? std::u16string_view(u"true") : u"false"));
            fromBoolean(field, index, value);
            break;
        }
        case u'n':
            expect(m_in.take(u"null"));
            fromNull(field, index);
            break;
        default: {
            QStringView written;
            expect(m_in.number(written));
            fromNumber(field, index, written);
            break;
        }
        }
    }

    void fromString(const Layout::Field& field, std::size_t index, QString text)
    {
        switch (field.type) {
        case FieldType::Text:
            m_sink.setText(index, std::move(text));
            break;
        case FieldType::Integer:
            m_sink.setInteger(index, decimalOrZero(text));
            break;
        case FieldType::Boolean:
            if (equalsIgnoringAsciiCase(text, "true"))
                m_sink.setBoolean(index, true);
            else if (equalsIgnoringAsciiCase(text, "false"))
                m_sink.setBoolean(index, false);
            else
                fail(Error::Convert, field, "is not a valid Boolean");
            break;
        case FieldType::DateTime:
            if (const auto dateTime = parseDateTime(text))
                m_sink.setDateTime(index, *dateTime);
            else
                fail(Error::Convert, field, "is not a valid ISO 8601 date-time");
            break;
        }
    }

    static std::optional<TDateTime> parseDateTime(QStringView text)
    {
        std::string ascii;
        ascii.reserve(std::size_t(text.size()));
        for (const QChar c : text) {
            if (c.unicode() > 0x7F)
                return std::nullopt;
            ascii += char(c.unicode());
        }
        return Iso8601::Parse(ascii);
    }

    // The number's characters as written for a text; any size is taken.
    void fromNumber(const Layout::Field& field, std::size_t index, QStringView written)
    {
        switch (field.type) {
        case FieldType::Text:
            m_sink.setText(index, written.toString());
            break;
        case FieldType::Integer:
            m_sink.setInteger(index, decimalOrZero(written));
            break;
        case FieldType::Boolean:
        case FieldType::DateTime:
            fail(Error::Convert, field, "cannot be a number");
            break;
        }
    }

    void fromBoolean(const Layout::Field& field, std::size_t index, bool value)
    {
        switch (field.type) {
        case FieldType::Boolean:
            m_sink.setBoolean(index, value);
            break;
        case FieldType::DateTime:
            fail(Error::Convert, field, "is not a valid ISO 8601 date-time");
            break;
        case FieldType::Integer:
        case FieldType::Text:
            fail(Error::InvalidCast, field, "cannot be true or false (invalid class typecast)");
            break;
        }
    }

    void fromNull(const Layout::Field& field, std::size_t index)
    {
        switch (field.type) {
        case FieldType::Integer:
            m_sink.setInteger(index, 0);
            break;
        case FieldType::Text:
            m_sink.setText(index, QString());
            break;
        case FieldType::Boolean:
            m_sink.setBoolean(index, false);
            break;
        case FieldType::DateTime: // keeps its value
            break;
        }
    }

    void fail(Error error, const Layout::Field& field, const char* what)
    {
        m_error = error;
        m_errorMessage =
            QStringLiteral("The value of \"%1\" %2")
                .arg(QString::fromLatin1(field.key.data(), qsizetype(field.key.size())),
                     QString::fromLatin1(what));
    }

    Scanner m_in;
    const Layout& m_layout;
    RecordSink& m_sink;
    Error m_error = Error::None;
    QString m_errorMessage;
};

} // namespace

bool read(const QString& text, const Layout& layout, RecordSink& sink)
{
    // Blank means no record: the characters up to U+0020 count as blanks here.
    if (TrimControls(text).isEmpty())
        return false;
    ObjectReader reader(text, layout, sink);
    if (!reader.readWhole())
        return false;
    reader.throwFieldError();
    return true;
}

} // namespace JsonDetail
