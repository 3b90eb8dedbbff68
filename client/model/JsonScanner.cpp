/*
 * Implements the Scanner routines that read strings, numbers and nested values directly from the
 * UTF-16 buffer, moving m_at past each token they accept. string takes a quick path for text
 * without escapes and otherwise decodes into the m_decoded buffer, which it allocates on first
 * use. number only marks out the digits and returns a view into the original text. skipValue
 * checks and passes over any value without building anything, using scalar and string for the
 * leaves and a stack for containers.
 */
#include "model/JsonScanner.h"

#include <algorithm>
#include <array>
#include <string>

namespace JsonDetail {
namespace {

// The value of a hexadecimal digit in either case, or -1 for any other code unit. The table covers
// ASCII and is built at compile time.
int hexValue(char16_t c)
{
    static constexpr auto values = [] {
        std::array<signed char, 128> table{};
        table.fill(-1);
        for (int i = 0; i < 10; ++i)
            table[std::size_t('0' + i)] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            table[std::size_t('a' + i)] = static_cast<signed char>(10 + i);
            table[std::size_t('A' + i)] = static_cast<signed char>(10 + i);
        }
        return table;
    }();
    // Code units from 128 up would index past the table and are not digits, so they give -1.
    return c < values.size() ? values[c] : -1;
}

} // namespace

bool Scanner::string(QString* text)
{
    if (!take(u'"'))
        return false;
    // begin marks the first content character. On the quick path the result is built from begin up
    // to the closing quote, with no copy into m_decoded.
    const char16_t* const begin = m_at;
    // Stops at the end, at a control character, at the closing quote or at a backslash; only the
    // quote lets the quick path finish.
    while (m_at != m_end && *m_at >= 0x20 && *m_at != u'"' && *m_at != u'\\')
        ++m_at;
    if (m_at != m_end && *m_at == u'"') {
        if (text)
            *text = QString(reinterpret_cast<const QChar*>(begin), m_at - begin);
        ++m_at;
        return true;
    }

    // Escapes: decode from here on.
    if (!m_decoded)
        m_decoded = std::make_unique_for_overwrite<char16_t[]>(m_size);
    // The plain run already passed over is copied first. For the text ab\ncd, the buffer holds a
    // and b before the escape is decoded.
    char16_t* out = std::copy(begin, m_at, m_decoded.get());
    for (;;) {
        if (m_at == m_end)
            return false;
        char16_t c = *m_at++;
        if (c == u'"')
            break;
        // A raw character below U+0020 is refused here as in the quick loop. For a backslash,
        // escape replaces c with the decoded unit and consumes what follows.
        if (c < 0x20 || (c == u'\\' && !escape(c)))
            return false;
        *out++ = c;
    }
    // out minus the buffer start is the decoded length. m_decoded is kept for later escaped
    // strings of this scanner, since it is sized for the whole text.
    if (text)
        *text = QString(reinterpret_cast<const QChar*>(m_decoded.get()), out - m_decoded.get());
    return true;
}

// What follows a backslash.
bool Scanner::escape(char16_t& decoded)
{
    if (m_at == m_end)
        return false;
    // m_at moves past the letter before it is examined, so on success it stands after the whole
    // escape.
    switch (*m_at++) {
    case u'"':
        decoded = u'"';
        return true;
    case u'\\':
        decoded = u'\\';
        return true;
    case u'/':
        decoded = u'/';
        return true;
    case u'b':
        decoded = u'\b';
        return true;
    case u'f':
        decoded = u'\f';
        return true;
    case u'n':
        decoded = u'\n';
        return true;
    case u'r':
        decoded = u'\r';
        return true;
    case u't':
        decoded = u'\t';
        return true;
    case u'u':
        // Any code unit, a lone surrogate included.
        decoded = 0;
        for (int i = 0; i < 4; ++i, ++m_at) {
            const int digit = m_at == m_end ? -1 : hexValue(*m_at);
            if (digit < 0)
                return false;
            decoded = char16_t(decoded * 16 + digit);
        }
        return true;
    default:
        return false;
    }
}

bool Scanner::digits()
{
    const char16_t* begin = m_at;
    // At least one ASCII digit; when the next character is not a digit, nothing is consumed and
    // the result is false.
    while (m_at != m_end && *m_at >= u'0' && *m_at <= u'9')
        ++m_at;
    return m_at != begin;
}

bool Scanner::number(QStringView& written)
{
    const char16_t* begin = m_at;
    // The minus sign is optional. A plus sign is not accepted here, so +1 fails at the digit
    // check.
    take(u'-');
    // No leading zeros: a digit after a first 0 is left for the caller to refuse.
    if (!take(u'0') && !digits())
        return false;
    // A fraction needs a digit after the point, so 1. and 1.e5 fail.
    if (take(u'.') && !digits())
        return false;
    if (take(u'e') || take(u'E')) {
        // An exponent may have + or - but not both: 1e+5, 1E-5 and 1e5 pass, and 1e fails.
        if (!take(u'+'))
            take(u'-');
        if (!digits())
            return false;
    }
    // written points into the scanned text, so it is valid only while that text lives. -0.50e+2
    // comes back as exactly those eight characters.
    written = QStringView(begin, m_at - begin);
    return true;
}

bool Scanner::scalar()
{
    QStringView written;
    // Picks the token by its first character. Anything else, including the U+0000 that peek
    // returns at the end, is tried as a number and fails unless it starts one.
    switch (peek()) {
    case u'"':
        return string(nullptr);
    case u't':
        return take(u"true");
    case u'f':
        return take(u"false");
    case u'n':
        return take(u"null");
    default:
        return number(written);
    }
}

bool Scanner::skipValue()
{
    // The containers entered, innermost last. A loop rather than recursion: a nested value
    // may be deeper than the stack allows.
    std::string open;
    // Inside an object each element is a key string, a colon and a value. key consumes the first
    // two so the loop reads the value next.
    const auto key = [this] {
        skipBlanks();
        if (!string(nullptr))
            return false;
        skipBlanks();
        return take(u':');
    };
    // Each turn reads one value. An opening bracket pushes and moves on to the container's first
    // element; an empty container or a scalar counts as a complete value.
    for (;;) {
        skipBlanks();
        if (take(u'{')) {
            skipBlanks();
            if (!take(u'}')) {
                open.push_back('{');
                if (!key())
                    return false;
                continue;
            }
        } else if (take(u'[')) {
            skipBlanks();
            if (!take(u']')) {
                open.push_back('[');
                continue;
            }
        } else if (!scalar()) {
            return false;
        }
        // A value has ended: close the containers that end with it, up to the next element.
        for (;;) {
            // An empty stack means the outermost value is complete; whatever follows it is left
            // for the caller.
            if (open.empty())
                return true;
            skipBlanks();
            const bool inObject = open.back() == '{';
            // A comma means another element follows in the innermost container; otherwise that
            // container must close now. For [1,{"a":[]}], the empty array completes, then } pops
            // {, then ] pops [, and the empty stack ends the skip.
            if (take(u',')) {
                if (inObject && !key())
                    return false;
                break;
            }
            if (!take(inObject ? u'}' : u']'))
                return false;
            open.pop_back();
        }
    }
}

} // namespace JsonDetail
