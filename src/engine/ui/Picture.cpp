/*
 * Sizes a picture widget from its texture, or from its render target when it has no texture, and
 * emits it as a single quad.
 */
#include "engine/ui/Picture.h"

namespace ui {

eng::Vec2 Picture::naturalSize() const {
    int w = 0, h = 0;
    if (texture)
        w = texture->width(), h = texture->height();
    else if (renderTarget)
        w = renderTarget->width(), h = renderTarget->height();
    if (w <= 0 || h <= 0) return Widget::naturalSize();
    // A texture 256 wide seen through a uvRect of width 0.5 is 128 units wide.
    return {static_cast<float>(w) * uvRect.width, static_cast<float>(h) * uvRect.height};
}

void Picture::appendQuads(std::vector<Quad>& out) const {
    const eng::Rect r = localRect();
    if (r.width <= 0 || r.height <= 0) return;
    eng::Color c = color;
    c.a = finalAlpha();
    out.push_back(Quad{r, uvRect, c, c});
}

}  // namespace ui
