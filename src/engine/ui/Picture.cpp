#include "engine/ui/Picture.h"

namespace ui {

eng::Vec2 Picture::naturalSize() const {
    if (textureWidth <= 0 || textureHeight <= 0) return Widget::naturalSize();
    return {static_cast<float>(textureWidth) * uvRect.width,
            static_cast<float>(textureHeight) * uvRect.height};
}

std::vector<Quad> Picture::quads() const {
    const eng::Rect r = localRect();
    if (r.width <= 0 || r.height <= 0) return {};
    eng::Color c = color;
    c.a = finalAlpha();
    return {Quad{r, uvRect, c, c}};
}

}  // namespace ui
