/*
 * Turns a DrawList into bytes in image_, with depth_ holding one depth value per pixel beside it.
 * present() resets both buffers, runs the camera passes in list order, then lays the 2D items over
 * the result. A mesh triangle goes through drawItem (transform, reject, one flat colour), clipNear
 * and fillTriangle, while rectangles and text end in blendPixel. Camera passes and fillTriangle
 * count y from the bottom and flip it when addressing a row; 2D items count from the top as the
 * buffer does.
 */
#include "engine/present/SoftPresenter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/present/TextRaster.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Keeps the part of a polygon in front of the near plane (clip z >= -w).
int clipNear(const SoftVertex* in, int n, SoftVertex* out) {
    // Walks the edges a to b and emits the kept corners plus a new vertex at each crossing, in the
    // input's order. A triangle yields 0, 3 or 4 vertices, so out needs room for one more than n
    // and must not overlap in.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SoftVertex& a = in[i];
        const SoftVertex& b = in[(i + 1) % n];
        const float da = a.clip.z + a.clip.w, db = b.clip.z + b.clip.w;
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The two distances have different signs here, so the divisor cannot be zero. With da
            // = 1 and db = -3, t is 0.25: the cut lies a quarter of the way from a to b. Clip
            // coordinates and viewZ are both linear along the edge before the divide by w, so one
            // t serves for both.
            const float t = da / (da - db);
            out[m++] = {a.clip + (b.clip - a.clip) * t, a.viewZ + (b.viewZ - a.viewZ) * t};
        }
    }
    return m;
}

// The code points of UTF-8 text; a broken sequence counts as one replacement each.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
        // such as a stray continuation byte.
        int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask leaves the lead byte's payload bits: 0x1f, 0x0f and 0x07 for two, three and
        // four bytes. For e4 b8 ad the value grows from 0x4 to 0x138 to 0x4e2d.
        char32_t c = n == 1 ? b : b & (0x7f >> n);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xc0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3f);
        }
        out.push_back(ok ? c : 0xfffd);
        // After a bad sequence only the lead byte is skipped, so the bytes behind it are decoded
        // afresh: c3 41 gives a replacement and then "A".
        i += ok ? static_cast<std::size_t>(n) : 1;
    }
    return out;
}

// Decides whether drawBlockText gives a character a full em or half of one. It is a single
// threshold, so everything from 0x2e80 up counts as wide.
bool wide(char32_t c) {
    return c >= 0x2e80;
}

}  // namespace

SoftPresenter::SoftPresenter(int width, int height) {
    // At least one pixel each way, so the buffers are never empty. Depth 1.0 is the far end of the
    // range that fillTriangle accepts.
    image_.width = std::max(1, width);
    image_.height = std::max(1, height);
    image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    depth_.assign(static_cast<std::size_t>(image_.width) * image_.height, 1.0f);
}

// Defined here, where TextRaster is a complete type, because the unique_ptr member needs that to
// delete it.
SoftPresenter::~SoftPresenter() = default;

void SoftPresenter::clear(const CameraPass& pass, bool colour) {
    const Color32 bg = pass.background;
    // The viewport is cut to the picture, so one that lies partly or wholly outside clears just
    // the overlap, or nothing.
    const int x0 = std::max(0, pass.x), x1 = std::min(image_.width, pass.x + pass.width);
    const int y0 = std::max(0, pass.y), y1 = std::min(image_.height, pass.y + pass.height);
    for (int y = y0; y < y1; ++y) {
        // Pass coordinates grow upwards and rows downwards: in a picture 100 high, y = 0 is row
        // 99.
        const int row = image_.height - 1 - y;
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = static_cast<std::size_t>(row) * image_.width + x;
            depth_[i] = 1.0f;
            // Without colour only the depth is reset, so this pass draws over the earlier picture
            // without being hidden by it.
            if (colour) {
                std::uint8_t* p = &image_.rgba[i * 4];
                p[0] = bg.r, p[1] = bg.g, p[2] = bg.b, p[3] = 255;
            }
        }
    }
}

void SoftPresenter::setImage(const codec::RgbaImage& image) {
    if (image.width != image_.width || image.height != image_.height) return;
    image_ = image;
    // The flag stays set, so each later present() starts from whatever image_ then holds, the
    // previous frame's output included. To start again from the same picture, call this before
    // each frame.
    keepImage_ = true;
}

void SoftPresenter::present(const DrawList& list) {
    ++frames_;
    triangles_ = 0;
    // Pixels no camera covers stay black.
    if (!keepImage_) {
        std::fill(image_.rgba.begin(), image_.rgba.end(), 0);
        for (std::size_t i = 3; i < image_.rgba.size(); i += 4) image_.rgba[i] = 255;
    }
    // Depth is reset even when the picture is kept: the kept pixels act as a backdrop and hide
    // nothing.
    std::fill(depth_.begin(), depth_.end(), 1.0f);
    for (const CameraPass& pass : list.passes) {
        // A pass that clears nothing also keeps the depth of the passes before it, so its geometry
        // is still hidden by theirs.
        if (pass.clear != CameraClear::Nothing) clear(pass, pass.clear == CameraClear::SolidColor);
        for (const DrawItem& item : pass.items) drawItem(pass, item, list.lighting);
    }
    // 2D items come after all the passes and use no depth; a later item covers an earlier one.
    for (const Item2D& item : list.items2D) {
        if (item.kind == Item2D::Kind::Rect)
            drawRect(item);
        else
            drawText(item);
    }
}

// The one place where 2D items reach the picture. Coordinates outside it are dropped here, so
// callers may pass any position. Clip rectangle, soft edges and mask combine into one fade factor
// that scales the colour's alpha.
void SoftPresenter::blendPixel(int x, int y, Color c, const Item2D& item) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
    float fade = 1.0f;
    if (item.clipped()) {
        // Tests use the pixel's centre, and the far edges are exclusive, so two clip areas that
        // share an edge never both accept a pixel.
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        if (px < item.clip.xMin() || px >= item.clip.xMax() || py < item.clip.yMin() ||
            py >= item.clip.yMax())
            return;
        if (item.clipSoftX > 0.0f)
            fade *= mathf::clamp01(std::min(px - item.clip.xMin(), item.clip.xMax() - px) / item.clipSoftX);
        if (item.clipSoftY > 0.0f)
            fade *= mathf::clamp01(std::min(py - item.clip.yMin(), item.clip.yMax() - py) / item.clipSoftY);
    }
    if (item.clipMask) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // The two clipMask vectors are rows of an affine map from picture pixels to mask uv, so
        // the mask may be moved, scaled or rotated against the screen.
        const float u = item.clipMaskU.x * px + item.clipMaskU.y * py + item.clipMaskU.z;
        const float v = item.clipMaskV.x * px + item.clipMaskV.y * py + item.clipMaskV.z;
        // Written as a negated range test so that NaN coordinates are rejected too, before they
        // are turned into integers.
        if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) return;
        const Texture2D& mask = *item.clipMask;
        const int mx = std::min(mask.width() - 1, static_cast<int>(u * static_cast<float>(mask.width())));
        const int my = std::min(mask.height() - 1, static_cast<int>(v * static_cast<float>(mask.height())));
        fade *= static_cast<float>(mask.getPixel(mx, my).a) / 255.0f;
    }
    const float a = mathf::clamp01(c.a) * fade;
    if (a <= 0.0f) return;
    std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
    // Alpha is already in a, so it is set to 1 here and cannot count twice.
    const Color32 src = Color{c.r, c.g, c.b, 1.0f};
    auto mix = [a](std::uint8_t dst, std::uint8_t s) {
        // Moves the old byte towards the new one by a: from 100 to 200 at 0.25 gives 125.
        return static_cast<std::uint8_t>(mathf::roundToInt(dst + (s - dst) * a));
    };
    p[0] = mix(p[0], src.r), p[1] = mix(p[1], src.g), p[2] = mix(p[2], src.b);
    p[3] = 255;
}

void SoftPresenter::drawRect(const Item2D& item) {
    // Rows are top-down here, as the item's coordinates are.
    const int x0 = static_cast<int>(std::floor(item.rect.xMin() + 0.5f));
    // All edges are rounded by the same rule, so rectangles that share an edge value neither
    // overlap nor leave a gap. From 10.4 to 13.6 covers pixels 10 to 13.
    const int x1 = static_cast<int>(std::floor(item.rect.xMax() + 0.5f));
    const int y0 = static_cast<int>(std::floor(item.rect.yMin() + 0.5f));
    const int y1 = static_cast<int>(std::floor(item.rect.yMax() + 0.5f));
    // The 1 keeps the uv divisions below defined for a zero size.
    const float w = item.rect.width == 0.0f ? 1.0f : std::fabs(item.rect.width);
    const float h = item.rect.height == 0.0f ? 1.0f : std::fabs(item.rect.height);
    for (int y = std::max(0, y0); y < std::min(image_.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image_.width, x1); ++x) {
            Color c = item.color;
            if (item.texture || item.target) {
                // u across, v from the bottom of the area up.
                const float u =
                    item.uv.x + item.uv.width * ((static_cast<float>(x) + 0.5f - item.rect.xMin()) / w);
                // Screen y runs down and v runs up. With rows 0 to 3 and uv 0 to 1, row 3 gets v =
                // 0.125 and row 0 gets 0.875.
                const float v =
                    item.uv.y + item.uv.height * ((item.rect.yMax() - static_cast<float>(y) - 0.5f) / h);
                const int pw = item.texture ? item.texture->width() : item.target->width();
                const int ph = item.texture ? item.texture->height() : item.target->height();
                // Clamped rather than wrapped: a uv outside 0 to 1 repeats the edge texel.
                const int tx =
                    std::clamp(static_cast<int>(std::floor(u * static_cast<float>(pw))), 0, pw - 1);
                const int ty =
                    std::clamp(static_cast<int>(std::floor(v * static_cast<float>(ph))), 0, ph - 1);
                const Color t =
                    item.texture ? Color(item.texture->getPixel(tx, ty)) : Color(item.target->pixel(tx, ty));
                c = c * t;
                // The gray is taken after the tint, and only for textured rectangles; a plain one
                // keeps its colour.
                if (item.grayscale) c = grayOf(c);
            }
            blendPixel(x, y, c, item);
        }
    }
}

void SoftPresenter::drawText(const Item2D& item) {
    if (item.text.empty()) return;
    // The raster is made once and then reused, since creating it searches the disk for a font. In
    // blockText mode it is not created at all.
    if (!blockText && !text_) text_ = std::make_unique<TextRaster>();
    const TextMask* mask =
        blockText ? nullptr : text_->render(item.text, static_cast<int>(item.fontSize + 0.5f));
    // No mask means block mode, no usable font or text that could not be rendered; boxes take over
    // in each case.
    if (!mask) return drawBlockText(item);
    // Placed as the window places it: top-left at the item's corner, fitted into its box when wider
    // (the layout measured the text with its own metrics), aligned inside the box.
    float w = static_cast<float>(mask->width);
    float x = item.rect.x;
    if (item.rect.width > 0.0f) {
        // With w capped at the box width, the alignment offset below cannot go negative. A box
        // without a width leaves the text unscaled and starting at its x.
        w = std::min(w, item.rect.width);
        if (item.align != TextAlign::Left)
            x += (item.rect.width - w) * (item.align == TextAlign::Center ? 0.5f : 1.0f);
    }
    const int x0 = static_cast<int>(std::floor(x + 0.5f)),
              y0 = static_cast<int>(std::floor(item.rect.y + 0.5f));
    const int cols = std::max(1, static_cast<int>(std::floor(w + 0.5f)));
    // Mask columns per screen column. A mask 120 wide in a box of 80 gives 1.5, so columns 0 and 1
    // read mask columns 0 and 2. Only the width is squeezed; rows stay one to one.
    const float step = static_cast<float>(mask->width) / static_cast<float>(cols);
    for (int dy = 0; dy < mask->height; ++dy) {
        const std::uint8_t* row =
            &mask->alpha[static_cast<std::size_t>(dy) * static_cast<std::size_t>(mask->width)];
        for (int dx = 0; dx < cols; ++dx) {
            const int sx =
                std::min(mask->width - 1, static_cast<int>((static_cast<float>(dx) + 0.5f) * step));
            if (row[sx] == 0) continue;
            Color c = item.color;
            // Coverage scales the item's own alpha, so smooth glyph edges and translucent text
            // work together.
            c.a *= static_cast<float>(row[sx]) / 255.0f;
            blendPixel(x0 + dx, y0 + dy, c, item);
        }
    }
}

void SoftPresenter::drawBlockText(const Item2D& item) {
    const float em = std::max(1.0f, item.fontSize);
    const float lineStep = em * (item.lineHeight > 0.0f ? item.lineHeight : 1.2f);
    // Starts with one line, and each "\n" adds another, so empty lines still take up height.
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : codePoints(item.text)) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    float top = item.rect.y;
    for (const auto& line : lines) {
        float width = 0.0f;
        for (char32_t c : line) width += wide(c) ? em : em * 0.5f;
        float x = item.rect.x;
        // Lines are aligned one by one and are not squeezed as font text is: a line wider than its
        // box gets a negative offset and sticks out.
        if (item.rect.width > 0.0f && item.align != TextAlign::Left)
            x += (item.rect.width - width) * (item.align == TextAlign::Center ? 0.5f : 1.0f);
        for (char32_t c : line) {
            const float advance = wide(c) ? em : em * 0.5f;
            if (c != U' ' && c != U'\t' && c != 0x3000) {
                // The glyph's ink: most of its cell, a little in from each side.
                const int gx0 = static_cast<int>(std::floor(x + advance * 0.15f + 0.5f));
                // At least one pixel wide, so tiny text stays visible. A wide glyph with em 20 at
                // x = 0 fills columns 3 to 16.
                const int gx1 = std::max(gx0 + 1, static_cast<int>(std::floor(x + advance * 0.85f + 0.5f)));
                const int gy0 = static_cast<int>(std::floor(top + em * 0.2f + 0.5f));
                const int gy1 = std::max(gy0 + 1, static_cast<int>(std::floor(top + em * 0.9f + 0.5f)));
                for (int y = gy0; y < gy1; ++y)
                    for (int px = gx0; px < gx1; ++px) blendPixel(px, y, item.color, item);
            }
            // Blanks draw nothing but still move the pen, in step with the width measured above.
            x += advance;
        }
        top += lineStep;
    }
}

namespace {
// A texture's sums over every rectangle of texels from its top-left corner: the mean colour of any
// part of it in four lookups.
struct TextureSums {
    int width = 0, height = 0;
    std::vector<double> sums;  // (width + 1) * (height + 1) * 4, row 0 and column 0 zero

    const double* at(int x, int y) const {
        return &sums[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width + 1) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
    // The mean over the texels that a uv rectangle covers (v up, the picture's top row first); a
    // rectangle a whole repeat wide or more takes the whole picture in that direction.
    Color mean(float u0, float u1, float v0, float v1) const {
        // Sums of size zero stand for a texture that did not load; white leaves the caller's
        // colour unchanged when multiplied.
        if (width <= 0 || height <= 0) return Color::white();
        // Turns a uv interval into the half-open texel range lo to hi. Whole repeats are removed
        // first: 2.25 to 2.5 becomes 0.25 to 0.5, which is texels 2 to 4 of 8. With flip, the same
        // interval gives rows 4 to 6, since v runs against the row order.
        auto span = [](float a, float b, int n, bool flip, int& lo, int& hi) {
            lo = 0, hi = n;
            const float shift = std::floor(a);
            a -= shift, b -= shift;
            if (!(b - a < 1.0f) || b > 1.0f) return;  // a repeat or more, or across a repeat's edge
            const float from = flip ? 1.0f - b : a, to = flip ? 1.0f - a : b;
            lo = std::clamp(static_cast<int>(std::floor(from * static_cast<float>(n))), 0, n - 1);
            // hi is at least lo + 1, so a triangle whose uvs all sit on one point still reads one
            // texel and the mean never divides by zero.
            hi = std::clamp(static_cast<int>(std::ceil(to * static_cast<float>(n))), lo + 1, n);
        };
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        span(u0, u1, width, false, x0, x1);
        span(v0, v1, height, true, y0, y1);
        const double *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
        const double n = static_cast<double>((x1 - x0) * (y1 - y0)) * 255.0;
        double m[4];
        // d holds the whole block down to the lower right corner; b and c remove the parts above
        // and to the left. Their shared corner a has then been removed twice and is added back
        // once.
        for (int k = 0; k < 4; ++k) m[k] = (d[k] - b[k] - c[k] + a[k]) / n;
        return {static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2]),
                static_cast<float>(m[3])};
    }
};

const TextureSums& textureSums(const std::string& texturePath) {
    // One table for the whole process, shared by all presenters and never trimmed. Map nodes do
    // not move, so returned references stay valid while more textures are added. No lock is taken,
    // so calls must not overlap between threads.
    static std::map<std::string, TextureSums, std::less<>> known;
    if (auto it = known.find(texturePath); it != known.end()) return it->second;
    TextureSums t;
    if (auto tex = Texture2D::load(texturePath); tex && tex->width() > 0 && tex->height() > 0) {
        const auto& img = tex->image();
        t.width = img.width, t.height = img.height;
        t.sums.assign(static_cast<std::size_t>(t.width + 1) * static_cast<std::size_t>(t.height + 1) * 4,
                      0.0);
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                for (int k = 0; k < 4; ++k) {
                    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                                           static_cast<std::size_t>(x)) *
                                              4 +
                                          static_cast<std::size_t>(k);
                    const double here = img.rgba[i];
                    auto cell = [&](int cx, int cy) -> double& {
                        return t.sums[(static_cast<std::size_t>(cy) * static_cast<std::size_t>(t.width + 1) +
                                       static_cast<std::size_t>(cx)) *
                                          4 +
                                      static_cast<std::size_t>(k)];
                    };
                    // Adds this texel to the sums on its left and above, less their overlap. If
                    // all texels are 1, cell (2, 2) is 1 + 2 + 2 - 1 = 4. The zero row and column
                    // spare the picture's edge a special case.
                    cell(x + 1, y + 1) = here + cell(x, y + 1) + cell(x + 1, y) - cell(x, y);
                }
    }
    // A failed load is stored as well, with size zero, so the file is not tried again for each
    // item and frame.
    return known.emplace(texturePath, std::move(t)).first->second;
}
}  // namespace

void SoftPresenter::drawItem(const CameraPass& pass, const DrawItem& item, const Lighting& light) {
    // The item must have a mesh; it is used without a check.
    const Mesh& mesh = *item.mesh;
    const auto& tris = mesh.triangles(item.subMesh);
    const auto& verts = mesh.vertices();
    const auto& colours = mesh.colors();
    const Mat4 viewProj = pass.projection * pass.view;
    // A textured material shows, on each triangle, the mean colour of the part of its texture that the
    // triangle's uvs cover (one colour per triangle keeps it cheap; a model whose parts share one
    // picture, each sampling its own region of it, still shows each part in its colour).
    const Color tint = item.color;
    const TextureSums* sums = nullptr;
    Vec2 uvScale = Vec2::one();
    if (const Material* m = item.renderer ? item.renderer->drawnMaterial(item.subMesh) : nullptr;
        m && !m->texture.empty()) {
        sums = &textureSums(m->texture);
        uvScale = m->textureScale;
    }
    const auto& uvs = mesh.uv();
    // Indices are taken in threes, and a remainder of one or two is ignored.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vec3 w[3];
        SoftVertex sv[3];
        Vec4 clip[3];
        for (int k = 0; k < 3; ++k) {
            w[k] = item.model.multiplyPoint3x4(verts[tris[t + k]]);
            clip[k] = viewProj * Vec4{w[k], 1.0f};
            // The view-space z travels with the clip position because fog needs real depth, not
            // the value left after the divide.
            sv[k] = {clip[k], pass.view.multiplyPoint3x4(w[k]).z};
        }
        // Trivially outside one side of the view: skip.
        bool out = false;
        for (int axis = 0; axis < 3 && !out; ++axis)
            for (float sign : {-1.0f, 1.0f}) {
                // Compares against w before any division, so it also holds for points behind the
                // eye. With w = 4 and x = 5, 6 and 7, all corners lie beyond the right side, and
                // so does everything between them. A triangle with corners beyond different sides
                // passes and is limited later.
                auto beyond = [&](const Vec4& v) {
                    const float c = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
                    return sign * c > v.w;
                };
                if (beyond(clip[0]) && beyond(clip[1]) && beyond(clip[2])) out = true;
            }
        if (out) continue;
        Vec3 normal = Vec3::cross(w[1] - w[0], w[2] - w[0]).normalized();
        // Either side may face the eye; light the side that does.
        const Vec3 centre = (w[0] + w[1] + w[2]) / 3.0f;
        // Triangles are not culled by winding. A normal that points away from the eye is turned
        // round, so thin or open meshes are lit from both sides.
        if (Vec3::dot(normal, pass.eye - centre) < 0.0f) normal = -normal;
        Color base = tint;
        if (sums) {
            // Without one uv per vertex the range stays 0 to 1, which averages the whole picture.
            // Otherwise it is the box around the three uvs, so texels just outside the triangle
            // count too.
            float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
            if (uvs.size() == verts.size()) {
                const Vec2 a = uvs[tris[t]], b = uvs[tris[t + 1]], c = uvs[tris[t + 2]];
                u0 = std::min({a.x, b.x, c.x}) * uvScale.x, u1 = std::max({a.x, b.x, c.x}) * uvScale.x;
                v0 = std::min({a.y, b.y, c.y}) * uvScale.y, v1 = std::max({a.y, b.y, c.y}) * uvScale.y;
            }
            base = base * sums->mean(u0, u1, v0, v1);
        }
        if (!colours.empty()) {
            // The first corner's colour stands for the whole triangle; nothing is interpolated.
            const Color vc = colours[tris[t]];
            base = base * vc;
        }
        // Done before lighting, so light.lit works on the grayed colour.
        if (const float g = meshGrayscale(item); g > 0.0f) base = Color::lerp(base, grayOf(base), g);
        const Color lit = light.lit(base, normal);
        SoftVertex poly[4], tri[3];
        const int n = clipNear(sv, 3, poly);
        // Splits the clipped polygon into a fan from its first corner: four corners give (0, 1, 2)
        // and (0, 2, 3), fewer than three give nothing.
        for (int i = 1; i + 1 < n; ++i) {
            tri[0] = poly[0], tri[1] = poly[i], tri[2] = poly[i + 1];
            fillTriangle(pass, tri, lit, light);
        }
    }
}

// Projects the corners into the viewport, then tests each pixel centre in their bounding box. The
// corners should already be clipped at the near plane, because the divide by w is meaningless
// behind the eye.
void SoftPresenter::fillTriangle(const CameraPass& pass, const SoftVertex v[3], Color lit,
                                 const Lighting& light) {
    float sx[3], sy[3], sz[3], iw[3], fz[3];
    Vec4 clip[3];
    for (int k = 0; k < 3; ++k) {
        clip[k] = v[k].clip;
        iw[k] = clip[k].w != 0.0f ? 1.0f / clip[k].w : 0.0f;
        // Across the screen viewZ is not linear, but viewZ / w and 1 / w are. Both are prepared
        // here for the fog depth below.
        fz[k] = v[k].viewZ * iw[k];
    }
    for (int k = 0; k < 3; ++k) {
        // Maps -1 to 1 onto the viewport: at x = 100 and width 200, a value of 0.5 lands on 250.
        sx[k] =
            static_cast<float>(pass.x) + (clip[k].x * iw[k] * 0.5f + 0.5f) * static_cast<float>(pass.width);
        sy[k] =
            static_cast<float>(pass.y) + (clip[k].y * iw[k] * 0.5f + 0.5f) * static_cast<float>(pass.height);
        sz[k] = clip[k].z * iw[k];
    }
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    // A zero area would divide by zero below, and unusable coordinates cannot become a pixel
    // range.
    if (area == 0.0f || !std::isfinite(area)) return;
    const int vx0 = std::max(0, pass.x), vx1 = std::min(image_.width, pass.x + pass.width);
    const int vy0 = std::max(0, pass.y), vy1 = std::min(image_.height, pass.y + pass.height);
    const int x0 = std::max(vx0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    // x1 and y1 are inclusive, hence the - 1 here and the <= in the loops.
    const int x1 = std::min(vx1 - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    const int y0 = std::max(vy0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int y1 = std::min(vy1 - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    if (x0 > x1 || y0 > y1) return;
    // Counted before the coverage and depth tests, so a hidden triangle counts, and one split by
    // clipNear can count twice.
    ++triangles_;
    const float inv = 1.0f / area;
    const bool blend = lit.a < 1.0f;
    const float a = mathf::clamp01(lit.a);
    const Color32 plain = lit;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const int row = image_.height - 1 - y;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Each weight is the area opposite a corner over the signed total, so either winding
            // gives positive weights inside. For corners (0, 0), (4, 0) and (0, 4), the centre
            // (0.5, 0.5) gets 0.75, 0.125 and 0.125.
            const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) * inv;
            const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) * inv;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            const float z = w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
            if (z < -1.0f || z > 1.0f) continue;
            const std::size_t i = static_cast<std::size_t>(row) * image_.width + x;
            // On equal depth the first one drawn stays.
            if (z >= depth_[i]) continue;
            std::uint8_t* p = &image_.rgba[i * 4];
            Color32 colour = plain;
            if (light.fog) {
                // Depth in front of the eye, interpolated correctly under perspective.
                const float q = w0 * iw[0] + w1 * iw[1] + w2 * iw[2];
                const float depth = q != 0.0f ? (w0 * fz[0] + w1 * fz[1] + w2 * fz[2]) / q : 0.0f;
                // Fog starts from the unrounded lit colour, not from plain, so the colour is
                // rounded once.
                colour = light.fogged(lit, depth);
            }
            if (blend) {
                // "Over" with straight alpha, so that a picture cleared transparent (a render target
                // shown over other widgets) keeps what is drawn into it; over an opaque pixel it is
                // the plain mix.
                const float da = static_cast<float>(p[3]) / 255.0f;
                // The alpha left after layering. With a and da both 0.5 it is 0.75, and a source
                // of 200 over 100 becomes (100 + 25) / 0.75, about 167.
                const float oa = a + da * (1.0f - a);
                auto mix = [a, da, oa](std::uint8_t dst, std::uint8_t src) {
                    if (da >= 1.0f)
                        return static_cast<std::uint8_t>(mathf::roundToInt(dst + (src - dst) * a));
                    // Both layers are fully transparent here, so there is no colour to recover and
                    // the division must be avoided.
                    if (oa <= 0.0f) return std::uint8_t{0};
                    return static_cast<std::uint8_t>(mathf::roundToInt(
                        (static_cast<float>(src) * a + static_cast<float>(dst) * da * (1.0f - a)) / oa));
                };
                p[0] = mix(p[0], colour.r), p[1] = mix(p[1], colour.g), p[2] = mix(p[2], colour.b);
                p[3] = static_cast<std::uint8_t>(mathf::roundToInt(oa * 255.0f));
            } else {
                // Only opaque pixels write depth. Something drawn later behind a translucent
                // surface is therefore not rejected, which makes the item order matter.
                depth_[i] = z;
                p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = 255;
            }
        }
    }
}

}  // namespace eng
