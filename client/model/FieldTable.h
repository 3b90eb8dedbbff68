#pragma once

#include "model/TDateTime.h"

#include <QString>
#include <span>
#include <string_view>
#include <variant>

// The field list of a record class, in declaration order: the one description the JSON
// mapping reads to write and to fill a record. The member pointer carries the field's type.
template <class T>
using TFieldMember = std::variant<qint32 T::*, QString T::*, bool T::*, TDateTime T::*>;

template <class T> struct TField
{
    std::string_view name; // the field's declared name, with its leading "F"
    TFieldMember<T> member;
};

template <class T> using TFieldTable = std::span<const TField<T>>;
