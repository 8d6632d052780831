#pragma once
// Values that configuration fields carry for the inspector and other tools: a label (text and
// colour), a tooltip, a two-ended slider range and an optional marker. They change nothing at run
// time; tools read them from the field descriptions that hold them.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Color.h"

// No label table is loaded in this system: every lookup answers none.
class HAttributeHelper {
  public:
    static std::optional<std::string> GetValue(std::string_view /*key*/, bool /*loadAsset*/) {
        return std::nullopt;
    }
    static void ReloadLabels() {}

  private:
    inline static std::map<std::string, std::any> _dictionary;
};

class HLabelAttribute {
  public:
    HLabelAttribute() = default;
    explicit HLabelAttribute(std::string t) : text(std::move(t)) {}
    explicit HLabelAttribute(int packedColor) : color(Unpack(packedColor)) {}
    HLabelAttribute(std::string t, int packedColor) : text(std::move(t)), color(Unpack(packedColor)) {}

    std::string text;
    eng::Color color{0.196f, 0.804f, 0.196f, 1.0f};

    // 0xRRGGBB, each channel / 255, alpha 1; the top byte is ignored.
    static eng::Color Unpack(int packed) {
        auto u = static_cast<unsigned>(packed);
        return {static_cast<float>((u >> 16) & 0xFFu) / 255.0f, static_cast<float>((u >> 8) & 0xFFu) / 255.0f,
                static_cast<float>(u & 0xFFu) / 255.0f, 1.0f};
    }
};

class HTipAttribute {
  public:
    explicit HTipAttribute(std::string_view key)
        : tooltip(HAttributeHelper::GetValue(key, true).value_or("")) {}
    std::string tooltip;
};

class MinMaxRangeAttribute {
  public:
    MinMaxRangeAttribute(float min, float max) : minLimit(min), maxLimit(max) {}
    float minLimit;
    float maxLimit;
};

class OptionalFieldAttribute {};
