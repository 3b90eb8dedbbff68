#include "model/JsonDetail.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace JsonDetail {
namespace {

// Longest field name the key lookup handles; ours are far shorter.
constexpr std::size_t maxLookupName = 128;

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// `lowerName` is in lower case already.
bool sameIgnoringAsciiCase(QStringView key, std::string_view lowerName)
{
    if (std::size_t(key.size()) != lowerName.size())
        return false;
    for (std::size_t i = 0; i < lowerName.size(); ++i) {
        const char16_t c = key[qsizetype(i)].unicode();
        if (c > 0x7F || asciiLower(char(c)) != lowerName[i])
            return false;
    }
    return true;
}

} // namespace

Layout::Layout(const std::vector<std::pair<std::string_view, FieldType>>& fields)
{
    m_fields.reserve(fields.size());
    m_lookupNames.reserve(fields.size());
    for (const auto& [name, type] : fields) {
        // Key rule: drop a leading F or f, lower-case the first remaining letter.
        std::string key(name);
        if (!key.empty() && (key.front() == 'F' || key.front() == 'f'))
            key.erase(0, 1);
        if (!key.empty())
            key.front() = asciiLower(key.front());

        const QString keyText = QString::fromLatin1(key.data(), qsizetype(key.size()));
        std::string prefix(2 + 6 * key.size(), '\0');
        prefix.resize(std::size_t(writeString(prefix.data(), keyText) - prefix.data()));
        prefix += ':';
        std::u16string quoted(prefix.begin(), prefix.end() - 1);
        m_fields.push_back({type, key, std::move(prefix), std::move(quoted)});

        // A document key k matches when "F" + k equals the name ignoring ASCII case.
        assert(!name.empty() && (name.front() == 'F' || name.front() == 'f'));
        std::string lookup(name.substr(1));
        for (char& c : lookup)
            c = asciiLower(c);
        if (lookup.size() > maxLookupName)
            throw std::length_error("field name too long for the key lookup");
        m_longestName = std::max(m_longestName, lookup.size());
        m_lookupNames.push_back(std::move(lookup));
    }
    // The names are in place now; the map can point into them.
    for (std::size_t i = 0; i < m_lookupNames.size(); ++i) {
        [[maybe_unused]] const bool added = m_byLookupName.emplace(m_lookupNames[i], int(i)).second;
        assert(added);
    }
}

int Layout::find(QStringView documentKey, int likely) const
{
    if (likely >= 0 && std::size_t(likely) < m_lookupNames.size() &&
        sameIgnoringAsciiCase(documentKey, m_lookupNames[std::size_t(likely)]))
        return likely;
    const std::size_t size = std::size_t(documentKey.size());
    if (size > m_longestName)
        return -1;
    char buffer[maxLookupName];
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = documentKey[qsizetype(i)].unicode();
        if (c > 0x7F) // field names are ASCII
            return -1;
        buffer[i] = asciiLower(char(c));
    }
    const auto it = m_byLookupName.find(std::string_view(buffer, size));
    return it == m_byLookupName.end() ? -1 : it->second;
}

} // namespace JsonDetail
