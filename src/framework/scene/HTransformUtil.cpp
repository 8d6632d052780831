/*
 * Builds slash-separated paths by walking up the parents, tests ancestry by name, and converts
 * floats to integer thousandths and back. The GetPath that returns a string wraps the one that
 * fills a caller's buffer. FromVector3 packs each axis through ToInt, so detail finer than a
 * thousandth is lost on the way back.
 */
#include "framework/scene/HTransformUtil.h"

#include <limits>

std::string HTransformUtil::GetPath(const eng::Node& trans, const eng::Node* rootTrans) {
    std::string out;
    GetPath(out, trans, rootTrans);
    return out;
}

void HTransformUtil::GetPath(std::string& out, const eng::Node& trans, const eng::Node* rootTrans) {
    // Measured first, then filled from its end: the walk goes upward, the path reads downward.
    std::size_t length = 0;
    // Each name except trans's own brings a separator: for Box under A under the root, 3 + 0 and
    // then 1 + 1 give 5, the length of "A/Box".
    for (const eng::Node* n = &trans; n && n != rootTrans; n = n->parent())
        length += n->name().size() + (n == &trans ? 0 : 1);
    out.resize(length);
    std::size_t end = length;
    // In the same example Box lands at offset 2, the slash at 1 and A at 0, where no leading slash
    // is added. Both walks need the same stop condition, or the offsets no longer fit the measured
    // length.
    for (const eng::Node* n = &trans; n && n != rootTrans; n = n->parent()) {
        const std::string& name = n->name();
        end -= name.size();
        name.copy(out.data() + end, name.size());
        if (end > 0) out[--end] = '/';
    }
}

bool HTransformUtil::IsChild(const eng::Node& child, std::string_view parentName) {
    for (const eng::Node* n = child.parent(); n; n = n->parent())
        if (n->name() == parentName) return true;
    return false;
}

void HTransformUtil::SetLayerRecursively(eng::Node& trans, int layer) {
    trans.setLayer(layer);
    for (const auto& c : trans.children()) SetLayerRecursively(*c, layer);
}

int HTransformUtil::ToInt(float value) {
    float scaled = value * 1000.0f;
    // Converting a float outside the int range is undefined; saturate instead (NaN packs as 0).
    if (!(scaled == scaled)) return 0;
    // The bound 2147483648 is exact as a float while the largest int is not, hence >=: 3000000.0
    // scales to 3e9 and gives 2147483647.
    if (scaled >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (scaled <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(scaled);
}

float HTransformUtil::ToFloat(int value) {
    return static_cast<float>(value) * 0.001f;
}

std::array<int, 3> HTransformUtil::FromVector3(eng::Vec3 v) {
    return {ToInt(v.x), ToInt(v.y), ToInt(v.z)};
}

eng::Vec3 HTransformUtil::ToVector3(std::span<const int> a) {
    if (a.size() < 3) return eng::Vec3::zero();
    return eng::Vec3{static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])} * 0.001f;
}

std::string HTransformUtil::ToString(std::span<const int> array) {
    std::string out;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(array[i]);
    }
    return out;
}
