#pragma once
// Curves as template fields: an array of keys, each [time, value] (slopes follow the neighbours) or
// [time, value, inTangent, outTangent], as animation clips write them. Include it where a script
// registers a curve field.
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"

namespace eng {

template <>
struct FieldCodec<Curve> {
    static bool read(const nlohmann::json& j, Curve& out, RefResolver&) {
        if (!j.is_array()) return false;
        std::vector<Keyframe> keys;
        for (const auto& k : j) {
            if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return false;
            for (const auto& v : k)
                if (!v.is_number()) return false;
            Keyframe key;
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            key.autoTangents = k.size() == 2;
            if (k.size() == 4) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
            keys.push_back(key);
        }
        out = Curve(std::move(keys));
        return true;
    }
};

}  // namespace eng
