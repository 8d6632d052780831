#pragma once
// Paths relative to a root, lookup by path, ancestry by name, recursive layers, and vectors packed
// as integer thousandths (what race messages carry).
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/math/Vec3.h"

class HTransformUtil {
  public:
    // Names from below rootTrans down to trans joined with "/"; when rootTrans is not an ancestor the
    // walk stops at the top-level object, whose name is then the first part. trans == rootTrans: "".
    static std::string GetPath(const eng::Node& trans, const eng::Node* rootTrans);
    // The same path written into `out`, whose room is kept: no allocation once it has held a path as
    // long (the race posts a path per prop box and obstacle hit).
    static void GetPath(std::string& out, const eng::Node& trans, const eng::Node* rootTrans);
    // Null when the path or the component is missing.
    template <typename T>
    static T* Find(const eng::Node& rootTrans, std::string_view path) {
        eng::Node* n = rootTrans.findChild(path);
        return n ? n->get<T>() : nullptr;
    }
    // Whether an ancestor (not child itself) is named exactly parentName.
    static bool IsChild(const eng::Node& child, std::string_view parentName);
    static void SetLayerRecursively(eng::Node& trans, int layer);

    // value x 1000 as a float, truncated toward zero; saturates at the int range, NaN gives 0.
    static int ToInt(float value);
    static float ToFloat(int value);
    static std::array<int, 3> FromVector3(eng::Vec3 v);
    // Fewer than three entries (a missing array is an empty span) give the zero vector.
    static eng::Vec3 ToVector3(std::span<const int> array);
    // "1500,-2,0"
    static std::string ToString(std::span<const int> array);
};
