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
        m_fields.push_back({type, key, std::move(prefix)});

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

int Layout::find(std::string_view documentKey, int likely) const
{
    if (documentKey.size() > m_longestName)
        return -1;
    char buffer[maxLookupName];
    for (std::size_t i = 0; i < documentKey.size(); ++i)
        buffer[i] = asciiLower(documentKey[i]);
    const std::string_view lookup(buffer, documentKey.size());
    if (likely >= 0 && std::size_t(likely) < m_lookupNames.size() &&
        m_lookupNames[std::size_t(likely)] == lookup)
        return likely;
    const auto it = m_byLookupName.find(lookup);
    return it == m_byLookupName.end() ? -1 : it->second;
}

} // namespace JsonDetail
