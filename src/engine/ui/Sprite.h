#pragma once
// A widget that shows one sprite of an atlas by name, drawn simple (stretched), sliced (borders kept,
// centre stretched), tiled (repeated at its own size), filled (a part of it, by fillAmount) or
// flipped, optionally with a vertical colour gradient.
//
// Radial fills sweep round the centre (360), the bottom edge's middle (180) or the bottom-left corner
// (90), clockwise unless inverted; a partial sweep is drawn as runs of unit cells, since every
// backend draws rectangles.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Atlas.h"
#include "engine/ui/Widget.h"

namespace ui {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class Flip { Nothing, Horizontally, Vertically, Both };
enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Sprite : public Widget {
  public:
    std::shared_ptr<Atlas> atlas;
    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    Flip flip = Flip::Nothing;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invert = false;     // fill from the right (horizontal) or from the top (vertical)
    bool fillCenter = true;  // sliced: draw the middle cell
    bool applyGradient = false;
    eng::Color gradientTop = eng::Color::white();
    eng::Color gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    // Moves the picture under the sprite, as a fraction of the sprite's own picture (its cell in the
    // atlas), as a material's main texture offset does of a mesh's own texture: 1 is one whole picture.
    eng::Vec2 textureOffset{0, 0};

    // The sprite in the atlas (after its replacement); null when either is missing.
    const AtlasSprite* atlasSprite() const;
    eng::Vec2 naturalSize() const override;
    void appendQuads(std::vector<Quad>& out) const override;

  private:
    // The sprite as last looked up, with the serial of the atlas it was found in: drawing asks for it
    // every frame, and the lookup compares names through the atlas. Still the answer while the
    // resolved atlas is the same and the found sprite bears the name asked for; a copy looks up afresh.
    struct Found {
        const AtlasSprite* sprite = nullptr;
        std::uint64_t atlas = 0;
        Found() = default;
        Found(const Found&) {}
        Found& operator=(const Found&) {
            sprite = nullptr;
            return *this;
        }
    };
    mutable Found found_;
};

}  // namespace ui
