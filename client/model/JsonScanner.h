#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>

namespace JsonDetail {

// Reads JSON (RFC 8259) token by token from the UTF-16 text itself. Strings are sequences of
// UTF-16 code units, so an escaped lone surrogate is that code unit, and a number is kept as
// the characters written, whatever its size: a record may hold both, so the reader must too.
// Each routine consumes what it read and returns false at the first character the grammar
// refuses (the scanner is then of no further use).
class Scanner final
{
public:
    explicit Scanner(QStringView text)
        : m_at(text.utf16()), m_end(m_at + text.size()), m_size(std::size_t(text.size()))
    {}

    // Passes over JSON blanks: space, tab, line feed, carriage return.
    void skipBlanks()
    {
        while (m_at != m_end &&
               (*m_at == u' ' || *m_at == u'\t' || *m_at == u'\n' || *m_at == u'\r'))
            ++m_at;
    }
    bool atEnd() const { return m_at == m_end; }
    // The next code unit, U+0000 at the end (which no token starts with either).
    char16_t peek() const { return m_at != m_end ? *m_at : u'\0'; }
    // Consumes `c` when it comes next.
    bool take(char16_t c)
    {
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // Consumes `chars` when they come next exactly so: a literal (true, false, null), or the
    // quick path for a key written as the writer writes it.
    bool take(std::u16string_view chars)
    {
        if (std::size_t(m_end - m_at) < chars.size() ||
            std::u16string_view(m_at, chars.size()) != chars)
            return false;
        m_at += chars.size();
        return true;
    }

    // A string, its opening quote next; its text, escapes decoded, goes to `text` when given.
    bool string(QString* text);
    // A number: `written` receives its characters.
    bool number(QStringView& written);
    // Any value, nested to any depth, checked and passed over.
    bool skipValue();

private:
    bool escape(char16_t& decoded);
    bool scalar();
    bool digits();

    const char16_t* m_at;
    const char16_t* m_end;
    std::size_t m_size;
    // Where a string with escapes is decoded; no decoded string is longer than the text.
    std::unique_ptr<char16_t[]> m_decoded;
};

} // namespace JsonDetail
