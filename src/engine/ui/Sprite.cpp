#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Mathf.h"

namespace ui {

const AtlasSprite* Sprite::atlasSprite() const {
    if (!atlas) return nullptr;
    const std::uint64_t from = atlas->resolved().serial();
    if (found_.sprite && found_.atlas == from && found_.sprite->name == spriteName) return found_.sprite;
    found_.sprite = atlas->sprite(spriteName);
    found_.atlas = from;
    return found_.sprite;
}

eng::Vec2 Sprite::naturalSize() const {
    const AtlasSprite* s = atlasSprite();
    if (!s) return Widget::naturalSize();
    const float ps = atlas->resolved().pixelSize();
    return {static_cast<float>(s->width + s->paddingLeft + s->paddingRight) * ps,
            static_cast<float>(s->height + s->paddingBottom + s->paddingTop) * ps};
}

namespace {
// Splits [lo, hi] into three spans with borders a and b, shrinking both borders evenly when they do
// not fit.
void slice(float lo, float hi, float a, float b, float out[4]) {
    const float size = hi - lo;
    if (a + b > size && a + b > 0) {
        const float k = size / (a + b);
        a *= k, b *= k;
    }
    out[0] = lo, out[1] = lo + a, out[2] = hi - b, out[3] = hi;
}

// Whether the point (dx, dy) from the fill's origin lies in the swept part. Radial360 sweeps
// clockwise from straight up round the centre, Radial180 clockwise from the left over the top round
// the bottom edge's middle, Radial90 clockwise from up to the right round the bottom-left corner;
// inverted fills sweep the other way.
bool inSweep(FillDirection d, float dx, float dy, float amount, bool invert) {
    constexpr float pi = std::numbers::pi_v<float>;
    float theta = 0, total = 0;
    switch (d) {
        case FillDirection::Radial360:
            theta = std::atan2(dx, dy);
            if (theta < 0) theta += 2 * pi;
            total = 2 * pi;
            break;
        case FillDirection::Radial180:
            theta = std::atan2(std::max(0.0f, dy), -dx);
            total = pi;
            break;
        default:
            theta = std::atan2(std::max(0.0f, dx), std::max(0.0f, dy));
            total = pi / 2;
            break;
    }
    if (invert) theta = total - theta;
    return theta <= amount * total;
}

// A radial fill as horizontal runs of cells about one unit square (at most 96 a side), each run a
// quad with its part of the picture, so any backend that draws rectangles shows the sweep.
template <typename Add>
void radialQuads(const eng::Rect& r, const eng::Rect& uv, FillDirection d, float amount, bool invert,
                 const Add& add) {
    if (amount >= 1.0f) {
        add(r, uv);
        return;
    }
    const int cols = std::clamp(static_cast<int>(std::ceil(r.width)), 1, 96);
    const int rows = std::clamp(static_cast<int>(std::ceil(r.height)), 1, 96);
    const float cw = r.width / static_cast<float>(cols), ch = r.height / static_cast<float>(rows);
    const eng::Vec2 o = d == FillDirection::Radial360   ? eng::Vec2{r.center().x, r.center().y}
                        : d == FillDirection::Radial180 ? eng::Vec2{r.center().x, r.yMin()}
                                                        : eng::Vec2{r.xMin(), r.yMin()};
    for (int y = 0; y < rows; ++y) {
        const float y0 = r.yMin() + ch * static_cast<float>(y), cy = y0 + ch * 0.5f;
        int start = -1;
        for (int x = 0; x <= cols; ++x) {
            const bool in = x < cols && inSweep(d, r.xMin() + cw * (static_cast<float>(x) + 0.5f) - o.x,
                                                cy - o.y, amount, invert);
            if (in && start < 0) start = x;
            if (!in && start >= 0) {
                const eng::Rect cell{r.xMin() + cw * static_cast<float>(start), y0,
                                     cw * static_cast<float>(x - start), ch};
                const float u0 = (cell.xMin() - r.xMin()) / r.width, v0 = (cell.yMin() - r.yMin()) / r.height;
                add(cell, {uv.x + uv.width * u0, uv.y + uv.height * v0, uv.width * cell.width / r.width,
                           uv.height * cell.height / r.height});
                start = -1;
            }
        }
    }
}
}  // namespace

void Sprite::appendQuads(std::vector<Quad>& out) const {
    const std::size_t first = out.size();
    const eng::Rect r = localRect();
    if (r.width <= 0 || r.height <= 0) return;
    const AtlasSprite* s = atlasSprite();
    eng::Rect uv{0, 0, 1, 1};
    if (s) uv = atlas->uv(*s);
    eng::Color c = color;
    c.a = finalAlpha();
    auto add = [&](eng::Rect rect, eng::Rect tex) {
        if (rect.width <= 0 || rect.height <= 0) return;
        out.push_back(Quad{rect, tex, c, c});
    };

    switch (type) {
        case SpriteType::Sliced: {
            if (!s || !s->hasBorder()) {
                add(r, uv);
                break;
            }
            const float ps = atlas->resolved().pixelSize();
            float xs[4], ys[4];
            slice(r.xMin(), r.xMax(), static_cast<float>(s->borderLeft) * ps,
                  static_cast<float>(s->borderRight) * ps, xs);
            slice(r.yMin(), r.yMax(), static_cast<float>(s->borderBottom) * ps,
                  static_cast<float>(s->borderTop) * ps, ys);
            const float tw = static_cast<float>(atlas->resolved().textureWidth());
            const float th = static_cast<float>(atlas->resolved().textureHeight());
            const float us[4] = {uv.xMin(), uv.xMin() + static_cast<float>(s->borderLeft) / tw,
                                 uv.xMax() - static_cast<float>(s->borderRight) / tw, uv.xMax()};
            const float vs[4] = {uv.yMin(), uv.yMin() + static_cast<float>(s->borderBottom) / th,
                                 uv.yMax() - static_cast<float>(s->borderTop) / th, uv.yMax()};
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    if (x == 1 && y == 1 && !fillCenter) continue;
                    add(eng::Rect::minMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                        eng::Rect::minMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]));
                }
            break;
        }
        case SpriteType::Tiled: {
            const eng::Vec2 tile =
                s ? eng::Vec2{static_cast<float>(s->width) * atlas->resolved().pixelSize(),
                              static_cast<float>(s->height) * atlas->resolved().pixelSize()}
                  : eng::Vec2{r.width, r.height};
            if (tile.x <= 0 || tile.y <= 0) break;
            // Rows from the bottom, columns from the left; the last ones are cut with their picture.
            for (float y = r.yMin(); y < r.yMax(); y += tile.y)
                for (float x = r.xMin(); x < r.xMax(); x += tile.x) {
                    const float w = std::min(tile.x, r.xMax() - x), h = std::min(tile.y, r.yMax() - y);
                    add({x, y, w, h}, {uv.x, uv.y, uv.width * w / tile.x, uv.height * h / tile.y});
                    if (out.size() - first > 10000) return;  // a tiny tile on a huge widget
                }
            break;
        }
        case SpriteType::Filled: {
            const float f = eng::mathf::clamp01(fillAmount);
            if (f <= 0) break;
            eng::Rect rect = r, tex = uv;
            if (fillDirection == FillDirection::Radial90 || fillDirection == FillDirection::Radial180 ||
                fillDirection == FillDirection::Radial360) {
                radialQuads(r, uv, fillDirection, f, invert, add);
                break;
            }
            if (fillDirection == FillDirection::Horizontal) {
                rect.width *= f, tex.width *= f;
                if (invert) rect.x = r.xMax() - rect.width, tex.x = uv.xMax() - tex.width;
            } else if (fillDirection == FillDirection::Vertical) {
                rect.height *= f, tex.height *= f;
                if (invert) rect.y = r.yMax() - rect.height, tex.y = uv.yMax() - tex.height;
            }
            add(rect, tex);
            break;
        }
        case SpriteType::Simple:
            add(r, uv);
            break;
    }

    const bool fx = flip == Flip::Horizontally || flip == Flip::Both;
    const bool fy = flip == Flip::Vertically || flip == Flip::Both;
    for (std::size_t i = first; i < out.size(); ++i) {
        Quad& q = out[i];
        // Mirror the cell inside the widget and its picture inside the cell.
        if (fx) {
            q.rect.x = r.xMin() + r.xMax() - (q.rect.x + q.rect.width);
            q.uv.x += q.uv.width, q.uv.width = -q.uv.width;
        }
        if (fy) {
            q.rect.y = r.yMin() + r.yMax() - (q.rect.y + q.rect.height);
            q.uv.y += q.uv.height, q.uv.height = -q.uv.height;
        }
        // The offset is a fraction of the sprite's own picture (its cell), as a material's offset is of
        // a mesh's own texture.
        q.uv.x += textureOffset.x * uv.width, q.uv.y += textureOffset.y * uv.height;
        if (applyGradient) {
            // The gradient spans the whole widget, so each cell takes its share of it.
            const float top = (q.rect.yMax() - r.yMin()) / r.height,
                        bottom = (q.rect.yMin() - r.yMin()) / r.height;
            q.color = c * eng::Color::lerpUnclamped(gradientBottom, gradientTop, top);
            q.bottomColor = c * eng::Color::lerpUnclamped(gradientBottom, gradientTop, bottom);
            q.color.a = q.bottomColor.a = c.a;
        }
    }
}

}  // namespace ui
