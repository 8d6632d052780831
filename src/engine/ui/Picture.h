#pragma once
// A widget that shows a whole picture or render target by resource path or name, through uvRect.
#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Widget.h"

namespace ui {

class Picture : public Widget {
  public:
    std::string texture;  // resource path of the image, or the name of a render target
    eng::Rect uvRect{0, 0, 1, 1};
    int textureWidth = 0, textureHeight = 0;  // known pixel size (0: unknown)

    eng::Vec2 naturalSize() const override;
    std::vector<Quad> quads() const override;
};

}  // namespace ui
