#pragma once
// Template fields that may be empty: a std::optional<T> of any type a field can hold is set from
// the value's JSON, and null leaves it empty (a list of slots some of which hold nothing). Include it
// where the field is registered with ENG_FIELD.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace eng {

template <typename T>
struct FieldCodec<std::optional<T>> {
    static bool read(const nlohmann::json& j, std::optional<T>& out, RefResolver& r) {
        if (j.is_null()) return out.reset(), true;
        T value{};
        if (!FieldCodec<T>::read(j, value, r)) return false;
        out = std::move(value);
        return true;
    }
};

}  // namespace eng
