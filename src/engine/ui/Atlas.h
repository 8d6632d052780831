#pragma once
// A texture atlas: named sprite rectangles in one texture, read from an ".atlas.json" file:
//
//   { "texture": "UI/Atlases/Main", "width": 256, "height": 256, "pixelSize": 1,
//     "sprites": [ { "name": "button", "rect": [0, 0, 64, 32], "border": [8, 8, 8, 8],
//                    "padding": [0, 0, 0, 0] } ] }
//
// rect is x, y, width, height in texture pixels from the top-left; border and padding are left,
// bottom, right, top. "texture" is optional (an image of the same path beside the file otherwise).
//
// An atlas may forward to a replacement: sprites that use it then draw from the replacement, which
// is how a whole interface switches to another resolution at once. Atlases are shared by path and
// live until Atlas::clearCache; sprites keep theirs alive.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec4.h"

namespace eng {
class Material;
class Texture2D;
}  // namespace eng

namespace ui {

struct AtlasSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    int paddingLeft = 0, paddingBottom = 0, paddingRight = 0, paddingTop = 0;
    bool hasBorder() const { return borderLeft | borderBottom | borderRight | borderTop; }
};

// The shader name of a material or picture that draws its picture in shades of grey.
inline constexpr std::string_view kGrayscaleShader = "UI/Grayscale";

class Atlas {
  public:
    Atlas() = default;
    // A copy is an atlas of its own (its own serial), with the same sprites, image and replacement.
    Atlas(const Atlas& other);
    Atlas& operator=(const Atlas&) = delete;
    // Null, logged, when the file is missing or not an atlas.
    static std::shared_ptr<Atlas> load(std::string_view path);
    static std::shared_ptr<Atlas> fromJson(const nlohmann::json& j, std::string name);
    // Forgets the shared atlases (the ones in use stay alive with their users).
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::string& texture() const { return texture_; }
    // The image, loaded on first use; null when there is no image file (sprites then draw plain).
    std::shared_ptr<const eng::Texture2D> textureAsset() const;
    int textureWidth() const { return texWidth_; }
    int textureHeight() const { return texHeight_; }
    float pixelSize() const { return pixelSize_; }
    const std::vector<AtlasSprite>& sprites() const { return sprites_; }

    // The material its sprites draw with (null: the plain one). A sprite draws grey when the material's
    // shader is kGrayscaleShader.
    const std::shared_ptr<const eng::Material>& spriteMaterial() const { return spriteMaterial_; }
    void setSpriteMaterial(std::shared_ptr<const eng::Material> m) { spriteMaterial_ = std::move(m); }
    bool drawsGray() const;

    // Forwarding; a chain of replacements is followed to its end (a loop stops where it closes).
    const std::shared_ptr<Atlas>& replacement() const { return replacement_; }
    void setReplacement(std::shared_ptr<Atlas> a);
    const Atlas& resolved() const;

    // The sprite of that name in the resolved atlas; null when absent.
    const AtlasSprite* sprite(std::string_view name) const;
    // The UV rectangle (0..1, origin bottom-left) of a sprite rectangle of the resolved atlas.
    eng::Rect uv(const AtlasSprite& s) const;
    // Told apart from every other atlas made in the process, a freed one included: a sprite found in an
    // atlas may be kept with its serial, since an atlas's sprites never change once it is read.
    std::uint64_t serial() const { return serial_; }

  private:
    std::string name_;
    std::string texture_;
    int texWidth_ = 1, texHeight_ = 1;
    float pixelSize_ = 1.0f;
    std::vector<AtlasSprite> sprites_;
    std::shared_ptr<Atlas> replacement_;
    std::shared_ptr<const eng::Material> spriteMaterial_;
    mutable std::shared_ptr<const eng::Texture2D> image_;
    mutable bool imageTried_ = false;
    std::uint64_t serial_ = nextSerial();
    static std::uint64_t nextSerial();
};

}  // namespace ui

namespace eng {
// Template fields name atlases by resource path.
template <>
struct FieldCodec<std::shared_ptr<ui::Atlas>> {
    static bool read(const nlohmann::json& j, std::shared_ptr<ui::Atlas>& out, RefResolver& r) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return false;
        if (r.checkOnly()) return true;
        out = ui::Atlas::load(j.get_ref<const std::string&>());
        return true;
    }
};
}  // namespace eng
