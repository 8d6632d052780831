#pragma once
// Template fields that own their records: a std::unique_ptr<R> of a record type R (a struct that
// lists its fields with ENG_RECORD), alone or in a std::vector, is set from the record's JSON object
// read into a new instance. null does not fit, so a list of owned records never holds an empty entry.
// Include it where the field is registered with ENG_FIELD.
#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace eng {

template <typename T>
struct FieldCodec<std::unique_ptr<T>, std::void_t<decltype(T::recordFields())>> {
    static bool read(const nlohmann::json& j, std::unique_ptr<T>& out, RefResolver& r) {
        auto rec = std::make_unique<T>();
        if (!FieldCodec<T>::read(j, *rec, r)) return false;
        out = std::move(rec);
        return true;
    }
};

}  // namespace eng
