#pragma once

#include "model/JsonDetail.h"

#include <QString>
#include <memory>
#include <variant>

// The JSON documents of the record classes, driven by each class's field table (T::Fields()).
// Writing gives the exact text the registry server stores; reading fills a new record key by
// key in document order and never calls a setter.
class TJson final
{
public:
    template <class T> static QString ObjectToJsonString(const T& record);

    // nullptr when the text holds no record (empty, blank, or null). Throws EConvertError with
    // "The input value is not a valid Object" for any other text that is not one JSON object,
    // and EConvertError / EInvalidCast for a value that cannot set its field; a failed read
    // leaves nothing behind.
    template <class T> static std::unique_ptr<T> JsonToObject(const QString& text);
};

template <class T> QString TJson::ObjectToJsonString(const T& record)
{
    JsonDetail::Writer writer(JsonDetail::layoutOf<T>());
    std::size_t index = 0;
    for (const TField<T>& field : T::Fields()) {
        std::visit([&](auto member) { writer.field(index, record.*member); }, field.member);
        ++index;
    }
    return writer.finish();
}

template <class T> std::unique_ptr<T> TJson::JsonToObject(const QString& text)
{
    class Sink final : public JsonDetail::RecordSink
    {
    public:
        explicit Sink(T& record) : m_record(record) {}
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

    auto record = std::make_unique<T>();
    Sink sink(*record);
    if (!JsonDetail::read(text, JsonDetail::layoutOf<T>(), sink))
        return nullptr;
    return record;
}
