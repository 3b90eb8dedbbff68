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
    auto record = std::make_unique<T>();
    JsonDetail::RecordSinkFor<T> sink(*record);
    if (!JsonDetail::read(text, JsonDetail::layoutOf<T>(), sink))
        return nullptr;
    return record;
}
