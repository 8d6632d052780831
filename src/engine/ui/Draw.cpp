#include "engine/ui/Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TreeStamp.h"
#include "engine/core/Xform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"

namespace ui {

namespace {

// World units of the root to target pixels, top-left origin.
struct Mapper {
    const Root& root;
    float kx = 1, ky = 1;
    float targetHeight = 0;
    // Root::worldToScreen's terms, which stand still while a root is drawn: its fit and its node's world
    // position are worked out once a draw, not at every corner (the same arithmetic, in the same order).
    float ppu = 1;
    eng::Vec3 origin;
    float halfWidth = 0, halfHeight = 0;

    Mapper(const Root& r, const eng::DrawList& list) : root(r) {
        const float sw = static_cast<float>(std::max(1, eng::Screen::width()));
        const float sh = static_cast<float>(std::max(1, eng::Screen::height()));
        kx = list.targetWidth > 0 ? static_cast<float>(list.targetWidth) / sw : 1.0f;
        ky = list.targetHeight > 0 ? static_cast<float>(list.targetHeight) / sh : 1.0f;
        targetHeight = list.targetHeight > 0 ? static_cast<float>(list.targetHeight) : sh;
        ppu = r.pixelsPerUnit();
        origin = r.hasNode() ? r.node().xform().position() : eng::Vec3::zero();
        halfWidth = static_cast<float>(eng::Screen::width()) * 0.5f;
        halfHeight = static_cast<float>(eng::Screen::height()) * 0.5f;
    }
    eng::Vec2 point(eng::Vec3 world) const {
        const eng::Vec2 p{(world.x - origin.x) * ppu + halfWidth, (world.y - origin.y) * ppu + halfHeight};
        return {p.x * kx, targetHeight - p.y * ky};
    }
    // The pixel box around world corners (rotations draw as their bounding box).
    eng::Rect box(const eng::Vec3* corners, int n) const {
        eng::Vec2 lo = point(corners[0]), hi = lo;
        for (int i = 1; i < n; ++i) {
            const eng::Vec2 p = point(corners[i]);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return eng::Rect::minMaxRect(lo.x, lo.y, hi.x, hi.y);
    }
    float unitsToPixels(float units) const { return units * ppu * ky; }
};

// The widget's local plane in world units: a static panel's widgets keep the pose they were first
// drawn in until the panel is refreshed.
struct Pose {
    eng::Vec3 o, ex, ey;
    eng::Vec3 at(float x, float y) const { return o + ex * x + ey * y; }
};

// Xform::transformPoint of the plane's origin and of its two unit points, in one walk up the parents
// where three walks took three: the same arithmetic at each level (an unturned level is not rotated), so
// the same values.
Pose worldPose(const eng::Xform& x) {
    eng::Vec3 p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    for (const eng::Xform* at = &x; at; at = at->parent()) {
        const eng::Vec3 position = at->localPosition(), scale = at->localScale();
        const eng::Quat q = at->localRotation();
        const bool turned = !(q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f);
        for (eng::Vec3& v : p) {
            const eng::Vec3 scaled = eng::Vec3::scale(scale, v);
            v = position + (turned ? q * scaled : scaled);
        }
    }
    return {p[0], p[1] - p[0], p[2] - p[0]};
}

Pose poseOf(const Widget& w) {
    const Panel* p = w.panel();
    if (p && p->isStatic && w.staticPose && w.staticPose->panel == p && w.staticPose->version == p->version())
        return {w.staticPose->origin, w.staticPose->axisX, w.staticPose->axisY};
    const Pose pose = worldPose(w.node().xform());
    if (p && p->isStatic)
        w.staticPose = Widget::DrawPose{pose.o, pose.ex, pose.ey, p, p->version()};
    else
        w.staticPose.reset();
    return pose;
}

struct Clip {
    eng::Rect rect;
    float softX = 0, softY = 0;  // pixels, of the nearest clipping panel
    bool cull = false;           // a panel above culls while dragged
    // The nearest texture-mask panel's picture (held by the panel) and the planes from target pixels
    // to its uv.
    const std::shared_ptr<const eng::Texture2D>* mask = nullptr;
    eng::Vec3 maskU, maskV;
};

// A texture-mask panel's region in pixels: its box, and the planes that turn a pixel into the mask's
// uv (the region's bottom-left corner reads (0, 0), whatever the panel's turn). False for a region
// with no area.
bool maskPlanes(const Panel& p, const Mapper& m, eng::Rect& box, eng::Vec3& u, eng::Vec3& v) {
    const std::array<eng::Vec3, 3> w = p.worldClipCorners();
    const eng::Vec2 p0 = m.point(w[0]), p1 = m.point(w[1]), p2 = m.point(w[2]);
    const eng::Vec2 e1{p1.x - p0.x, p1.y - p0.y}, e2{p2.x - p0.x, p2.y - p0.y};
    const eng::Vec2 p3{p1.x + e2.x, p1.y + e2.y};
    box = eng::Rect::minMaxRect(std::min({p0.x, p1.x, p2.x, p3.x}), std::min({p0.y, p1.y, p2.y, p3.y}),
                                std::max({p0.x, p1.x, p2.x, p3.x}), std::max({p0.y, p1.y, p2.y, p3.y}));
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (!(std::fabs(det) > 1e-6f)) return false;
    // d = pixel - p0 = u * e1 + v * e2, solved for u and v.
    u = {e2.y / det, -e2.x / det, -(p0.x * e2.y - p0.y * e2.x) / det};
    v = {-e1.y / det, e1.x / det, -(e1.x * p0.y - e1.y * p0.x) / det};
    return true;
}

// The clip of every clipping panel above the widget, in pixels; none when nothing clips.
Clip clipOf(const Widget& w, const Mapper& m) {
    Clip out;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Panel* p = w.panel(); p; p = p->parentPanel()) {
        if (!p->clips()) continue;
        if (p->cullWhileDragging && p->isDragging()) out.cull = true;
        const bool masks = p->clipping == Clipping::TextureMask;
        // A mask's picture makes its own edges: no softness from it.
        if (!any && !masks) {
            out.softX = std::max(0.0f, p->clipSoftness.x) * m.ppu * m.kx;
            out.softY = std::max(0.0f, p->clipSoftness.y) * m.ppu * m.ky;
        }
        eng::Rect px;
        if (masks) {
            eng::Vec3 u, v;
            if (!maskPlanes(*p, m, px, u, v)) px = {-10, -10, 0, 0};  // no area: nothing shows
            if (!out.mask && p->clipTexture) out.mask = &p->clipTexture, out.maskU = u, out.maskV = v;
        } else {
            const eng::Rect r = p->worldClipRect();
            const eng::Vec3 c[2] = {{r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}};
            px = m.box(c, 2);
        }
        if (!any) {
            x0 = px.xMin(), y0 = px.yMin(), x1 = px.xMax(), y1 = px.yMax(), any = true;
        } else {
            x0 = std::max(x0, px.xMin()), y0 = std::max(y0, px.yMin());
            x1 = std::min(x1, px.xMax()), y1 = std::min(y1, px.yMax());
        }
    }
    if (!any) return {};
    // An empty intersection still clips everything: keep a tiny box outside the target.
    if (x1 <= x0 || y1 <= y0)
        out.rect = {-10, -10, 0.001f, 0.001f};
    else
        out.rect = eng::Rect::minMaxRect(x0, y0, x1, y1);
    return out;
}

void setClip(eng::Item2D& it, const Clip& clip) {
    it.clip = clip.rect;
    it.clipSoftX = clip.softX;
    it.clipSoftY = clip.softY;
    if (clip.mask) {
        it.clipMask = *clip.mask;
        it.clipMaskU = clip.maskU;
        it.clipMaskV = clip.maskV;
    }
}

// Lists kept between frames: the widgets in draw order and the quads of the one being drawn.
// A root's widgets in tree order with what each one is, as found while no tree has changed since
// (eng::treeStamp): a screen that stands still is not searched again every frame.
struct RootWidgets {
    enum class Kind : unsigned char { Sprite, Label, Other };
    const Root* root = nullptr;
    std::uint64_t stamp = 0;
    std::vector<Widget*> widgets;
    std::vector<Kind> kinds;
};

struct DrawScratch {
    // One entry for each root drawn lately; the least lately drawn is taken for a new root.
    std::array<RootWidgets, 4> roots;
    std::size_t nextRoot = 0;
    std::vector<std::pair<long long, std::size_t>> order;  // draw order, tree index
    std::vector<Quad> quads;
};

// The widget's quads showing its picture; the sprite is the widget itself when it is one (found by
// the caller, which asks each widget its kind once).
void addQuads(Widget& w, const Sprite* sprite, const Mapper& m, eng::DrawList& list, const Clip& clip,
              const Pose& pose, std::vector<Quad>& quads) {
    std::shared_ptr<const eng::Texture2D> tex;
    std::shared_ptr<const eng::RenderTarget> target;
    bool gray = false;
    // A sprite its atlas lacks draws plain, not the whole atlas picture stretched over it.
    if (sprite) {
        if (sprite->atlas && sprite->atlasSprite()) tex = sprite->atlas->resolved().textureAsset();
        gray = sprite->atlas && sprite->atlas->drawsGray();
    } else if (const auto* p = dynamic_cast<const Picture*>(&w)) {
        tex = p->texture, target = p->renderTarget;
        gray = p->shader == kGrayscaleShader;
    }
    quads.clear();
    w.appendQuads(quads);
    for (const Quad& q : quads) {
        const eng::Vec3 c[4] = {pose.at(q.rect.xMin(), q.rect.yMin()), pose.at(q.rect.xMax(), q.rect.yMax()),
                                pose.at(q.rect.xMin(), q.rect.yMax()), pose.at(q.rect.xMax(), q.rect.yMin())};
        // One colour per item: a gradient shows as its middle.
        eng::Item2D& it =
            list.addRect(m.box(c, 4), eng::Color::lerpUnclamped(q.bottomColor, q.color, 0.5f), tex);
        if (!tex) it.target = target;
        it.uv = q.uv;
        it.grayscale = gray;
        setClip(it, clip);
    }
}

void addText(Label& l, const Mapper& m, eng::DrawList& list, const Clip& clip, const Pose& pose) {
    if (!l.font) return;
    const float scale = static_cast<float>(l.finalFontSize()) / static_cast<float>(l.font->size());
    // A label in a scaled frame prints its text at the frame's scale, as its box is drawn; one at the
    // root's scale keeps the root's size exactly.
    const float fontUnits = static_cast<float>(l.finalFontSize());
    const float plain = m.unitsToPixels(fontUnits);
    const eng::Vec2 foot = m.point(pose.at(0, 0)), top = m.point(pose.at(0, fontUnits));
    const float posed = std::hypot(top.x - foot.x, top.y - foot.y);
    const float pxSize = std::fabs(posed - plain) <= 0.01f * plain ? plain : posed;
    const float alpha = l.finalAlpha() / (l.color.a > 0 ? l.color.a : 1.0f);
    std::array<eng::Vec2, 5> offsets;
    std::size_t count = 0;
    const eng::Vec2 d = l.effectDistance;
    if (l.effect == TextEffect::Shadow) offsets[count++] = {d.x, -d.y};
    if (l.effect == TextEffect::Outline)
        for (const eng::Vec2 o : {eng::Vec2{d.x, -d.y}, {-d.x, d.y}, {d.x, d.y}, {-d.x, -d.y}})
            offsets[count++] = o;
    offsets[count++] = {0, 0};  // the text itself, last so it is on top
    const std::vector<PrintedLine>& lines = l.lines();
    const eng::Material* material = l.drawMaterial();
    for (std::size_t k = 0; k < count; ++k) {
        const bool effect = k + 1 < count;
        for (const PrintedLine& line : lines) {
            float x = line.origin.x + offsets[k].x;
            for (const TextRun& run : line.runs) {
                const float y = line.origin.y + offsets[k].y;
                const eng::Vec2 p = m.point(pose.at(x, y));
                eng::Color c = effect ? l.effectColor : Label::litColor(run.color, material);
                c.a = (effect ? l.effectColor.a * l.color.a : run.color.a) * alpha;
                eng::Item2D& it = list.addText(run.text, p.x, p.y, pxSize, c);
                it.lineHeight = l.font->lineHeight() / static_cast<float>(l.font->size());
                setClip(it, clip);
                for (const float advance : run.advances) x += advance;
                // The run's box as the label measured it: a presenter whose font prints wider fits the
                // text into it, so a label's text stays inside the label.
                const eng::Vec2 end = m.point(pose.at(x, y - l.font->lineHeight() * scale));
                it.rect.width = std::max(0.0f, end.x - p.x);
                it.rect.height = std::max(0.0f, end.y - p.y);
                if (run.underline) {
                    // A rule of a tenth of the font size along the run's foot, in the run's colour.
                    const float thick = std::max(1.0f, 0.08f * pxSize);
                    eng::Item2D& rule = list.addRect({p.x, end.y - thick, it.rect.width, thick}, c);
                    setClip(rule, clip);
                }
            }
        }
    }
}

// The root's entry, searched again only when a tree changed since it was found.
const RootWidgets& widgetsOf(const Root& root, DrawScratch& sc) {
    const std::uint64_t now = eng::treeStamp();
    RootWidgets* entry = nullptr;
    for (RootWidgets& r : sc.roots)
        if (r.root == &root) entry = &r;
    if (entry && entry->stamp == now) return *entry;
    if (!entry) {
        entry = &sc.roots[sc.nextRoot];
        sc.nextRoot = (sc.nextRoot + 1) % sc.roots.size();
    }
    entry->root = &root;
    entry->stamp = now;
    entry->widgets.clear();
    entry->kinds.clear();
    root.node().findAllInTree<Widget>(entry->widgets);
    // Sprites are the most of a screen's widgets: asked first, they take one cast.
    for (const Widget* w : entry->widgets)
        entry->kinds.push_back(dynamic_cast<const Sprite*>(w)  ? RootWidgets::Kind::Sprite
                               : dynamic_cast<const Label*>(w) ? RootWidgets::Kind::Label
                                                               : RootWidgets::Kind::Other);
    return *entry;
}

}  // namespace

void collectDraw(const Root& root, eng::DrawList& list) {
    if (!root.hasNode() || !root.isActiveAndEnabled()) return;
    // Roots paint one after another, so one kept set serves them all; a draw started from inside
    // this one (none today) would take lists of its own.
    thread_local DrawScratch kept;
    thread_local bool busy = false;
    DrawScratch own;
    DrawScratch& sc = busy ? own : kept;
    const bool holds = !busy;
    busy = true;
    struct Release {
        bool on;
        ~Release() {
            if (on) busy = false;
        }
    } release{holds};

    const RootWidgets& found = widgetsOf(root, sc);
    // In draw order, ties in tree order (a stable sort that takes no heap buffer).
    sc.order.clear();
    for (std::size_t i = 0; i < found.widgets.size(); ++i) {
        const Widget* w = found.widgets[i];
        if (w->isActiveAndEnabled() && w->finalAlpha() > 0.0f) sc.order.emplace_back(w->drawOrder(), i);
    }
    std::sort(sc.order.begin(), sc.order.end());
    const Mapper m(root, list);
    for (const auto& [order, index] : sc.order) {
        Widget* w = found.widgets[index];
        const Clip clip = clipOf(*w, m);
        const Pose pose = poseOf(*w);
        if (clip.cull) {
            const eng::Rect r = w->localRect();
            const eng::Vec3 c[4] = {pose.at(r.xMin(), r.yMin()), pose.at(r.xMax(), r.yMax()),
                                    pose.at(r.xMin(), r.yMax()), pose.at(r.xMax(), r.yMin())};
            if (!m.box(c, 4).overlaps(clip.rect)) continue;
        }
        switch (found.kinds[index]) {
            case RootWidgets::Kind::Sprite:
                addQuads(*w, static_cast<const Sprite*>(w), m, list, clip, pose, sc.quads);
                break;
            case RootWidgets::Kind::Label:
                addText(*static_cast<Label*>(w), m, list, clip, pose);
                break;
            case RootWidgets::Kind::Other:
                addQuads(*w, nullptr, m, list, clip, pose, sc.quads);
                break;
        }
    }
}

}  // namespace ui
