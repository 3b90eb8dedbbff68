#pragma once

#include "model/FieldTable.h"
#include "model/TDateTime.h"

#include <QString>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The class-independent half of TJson: the templates in Json.h only walk a class's field
// table; writing, parsing and key matching live here, compiled once.
namespace JsonDetail {

// In the order of the alternatives of TFieldMember.
enum class FieldType { Integer, Text, Boolean, DateTime };

// What the mapping needs of one record class: each field's type and document key, and the
// lookup of a document's key.
class Layout final
{
public:
    struct Field
    {
        FieldType type;
        std::string key;          // "Fcrmuf" -> "crmuf"
        std::string pairPrefix;   // "crmuf": as written, quotes and colon included
        std::u16string quotedKey; // "crmuf" with its quotes, as the writer writes a key
    };

    explicit Layout(const std::vector<std::pair<std::string_view, FieldType>>& fields);

    const std::vector<Field>& fields() const { return m_fields; }
    // The field a document key sets: its name equals "F" + key, ASCII case ignored; -1 for none.
    // `likely` is tried first: documents mostly carry the keys in declaration order.
    int find(QStringView documentKey, int likely = -1) const;

private:
    std::vector<Field> m_fields;
    std::vector<std::string> m_lookupNames; // lower-cased names without the "F"
    std::unordered_map<std::string_view, int> m_byLookupName;
    std::size_t m_longestName = 0;
};

template <class T> const Layout& layoutOf()
{
    static const Layout layout = [] {
        std::vector<std::pair<std::string_view, FieldType>> fields;
        for (const TField<T>& field : T::Fields())
            fields.emplace_back(field.name, FieldType(field.member.index()));
        return Layout(fields);
    }();
    return layout;
}

// Writes `text` as a JSON string at `out`, which has room for 2 + 6 * text.size() characters:
// each UTF-16 code unit outside U+0020..U+007F as \uXXXX (upper-case hex) or its short
// escape, the solidus as \/. Returns the end of what was written.
char* writeString(char* out, QStringView text);

// Writes one record's document: compact, ASCII only, every field in declaration order.
class Writer final
{
public:
    explicit Writer(const Layout& layout);

    void field(std::size_t index, qint32 value);
    void field(std::size_t index, const QString& value);
    void field(std::size_t index, bool value);
    void field(std::size_t index, const TDateTime& value);
    QString finish();

private:
    // The next `room` characters go to the returned position; `commit` marks where they ended.
    char* reserve(std::size_t room);
    void commit(char* end) { m_size = std::size_t(end - m_buffer.data()); }
    void beginPair(std::size_t index);

    const Layout& m_layout;
    std::string m_buffer; // grown ahead, only the first m_size characters count
    std::size_t m_size = 0;
};

// Receives what the reader sets, by field index.
class RecordSink
{
public:
    virtual void setInteger(std::size_t index, qint32 value) = 0;
    virtual void setText(std::size_t index, QString value) = 0;
    virtual void setBoolean(std::size_t index, bool value) = 0;
    virtual void setDateTime(std::size_t index, const TDateTime& value) = 0;

protected:
    ~RecordSink() = default;
};

template <class T> class RecordSinkFor final : public RecordSink
{
public:
    explicit RecordSinkFor(T& record) : m_record(record) {}
    void setInteger(std::size_t index, qint32 value) override { set(index, value); }
    void setText(std::size_t index, QString value) override { set(index, std::move(value)); }
    void setBoolean(std::size_t index, bool value) override { set(index, value); }
    void setDateTime(std::size_t index, const TDateTime& value) override { set(index, value); }

private:
    template <class V> void set(std::size_t index, V&& value)
    {
        using Member = std::remove_cvref_t<V> T::*;
        m_record.*std::get<Member>(T::Fields()[index].member) = std::forward<V>(value);
    }

    T& m_record;
};

// Parses `text` and hands each pair of its object to `sink` in document order. Returns false
// when the text holds no record (blank, or null); throws EConvertError / EInvalidCast.
bool read(const QString& text, const Layout& layout, RecordSink& sink);

} // namespace JsonDetail
