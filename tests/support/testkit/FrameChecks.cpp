/*
 * Checks a finished frame by reading its draw list, without rendering or comparing pixels. The
 * overlap check treats the order of the flat items as paint order, so an item's index decides what
 * can cover what. The sprite and label checks walk the world instead, and the label check joins
 * both sides by matching label text to the texts that were drawn. Table entries and looked-up
 * texts go through the same white space removal, which keeps them comparable however a label was
 * wrapped. Problems come back as readable strings, so an empty list means nothing was found.
 */
#include "testkit/FrameChecks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec4.h"
#include "engine/present/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace testkit {

namespace {

// The box a text item covers on the target, cut by its clip and the target's edges; empty when
// nothing of it shows.
eng::Rect shownBox(const eng::Item2D& t, float width, float height) {
    const eng::Rect r = t.rect;
    // An unclipped item gets the whole target as its clip, so one formula serves both cases.
    const eng::Rect c = t.clipped() ? t.clip : eng::Rect{0, 0, width, height};
    const float x0 = std::max({r.xMin(), c.xMin(), 0.0f}), y0 = std::max({r.yMin(), c.yMin(), 0.0f});
    const float x1 = std::min({r.xMax(), c.xMax(), width}), y1 = std::min({r.yMax(), c.yMax(), height});
    // Boxes that miss each other give crossed edges; returning an empty rect spares callers a
    // negative size, and shown() relies on its zero width.
    return x1 > x0 && y1 > y0 ? eng::Rect::minMaxRect(x0, y0, x1, y1) : eng::Rect{};
}

// Whether opaque rectangles drawn after item `from` and before item `to` hide every part of the area
// (a popup's frame over the screen below; a sliced frame is nine rectangles, so points are sampled).
bool hiddenBetween(const std::vector<eng::Item2D>& items, std::size_t from, std::size_t to,
                   const eng::Rect& area) {
    // Samples the centres of a 4 x 4 grid: an area 80 wide starting at x = 0 is tested at 10, 30,
    // 50 and 70. A gap that falls between the points goes unnoticed.
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float x = area.xMin() + area.width * (static_cast<float>(sx) + 0.5f) / 4.0f;
            const float y = area.yMin() + area.height * (static_cast<float>(sy) + 0.5f) / 4.0f;
            bool hidden = false;
            // Each point may be covered by a different rectangle. One with a clip of its own is
            // not counted, because its rect may be larger than what it paints.
            for (std::size_t k = from + 1; k < to && !hidden; ++k) {
                const eng::Item2D& r = items[k];
                hidden = r.kind == eng::Item2D::Kind::Rect && r.color.a > 0.95f && !r.clipped() &&
                         r.rect.xMin() <= x && x <= r.rect.xMax() && r.rect.yMin() <= y && y <= r.rect.yMax();
            }
            if (!hidden) return false;
        }
    return true;
}

// Nearly transparent, blank and fully cut-off texts are left out, so the checks below judge only
// what can be seen.
bool shown(const eng::Item2D& it, float width, float height) {
    return it.kind == eng::Item2D::Kind::Text && it.color.a > 0.02f &&
           it.text.find_first_not_of(" \n") != std::string::npos && shownBox(it, width, height).width > 0;
}

std::string withoutSpace(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
    return out;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a single such character already
// gives hasWord its two letters in a row.
bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

// Two letters in a row (any non-ASCII character counts as one) make a word.
bool hasWord(std::string_view s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (isLetter(static_cast<unsigned char>(s[i])) && isLetter(static_cast<unsigned char>(s[i + 1])))
            return true;
    return false;
}

// Whether `text` is `pattern` with each "{...}" standing for any run of characters (none included).
bool matches(std::string_view pattern, std::string_view text) {
    // The whole text must be used up: a pattern that ends early does not match a longer text.
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '{') {
        const std::size_t close = pattern.find('}');
        if (close != std::string_view::npos) {
            const std::string_view rest = pattern.substr(close + 1);
            // Tries the shortest run first and backs up on failure. For "{0}/{1}" and "3/10",
            // skipping nothing fails on "3", skipping one character meets the "/", and the second
            // placeholder takes "10".
            for (std::size_t skip = 0; skip <= text.size(); ++skip)
                if (matches(rest, text.substr(skip))) return true;
            return false;
        }
    }
    // A "{" with no closing brace also ends up here and is compared as an ordinary character.
    return !text.empty() && text.front() == pattern.front() && matches(pattern.substr(1), text.substr(1));
}

}  // namespace

std::string describe(const eng::Item2D& t) {
    std::ostringstream s;
    s << '"' << t.text << "\" at (" << t.rect.x << ", " << t.rect.y << ") " << t.rect.width << " x "
      << t.rect.height;
    return s.str();
}

std::vector<std::string> textsOverText(const eng::DrawList& list) {
    const auto& items = list.items2D;
    const float w = static_cast<float>(list.targetWidth), h = static_cast<float>(list.targetHeight);
    std::vector<std::size_t> texts;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (shown(items[i], w, h)) texts.push_back(i);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const eng::Item2D& a = items[texts[i]];
            const eng::Item2D& b = items[texts[j]];
            // The same text at most 4 pixels away on both axes is taken for a shadow or outline
            // copy.
            if (a.text == b.text && std::abs(a.rect.x - b.rect.x) <= 4 && std::abs(a.rect.y - b.rect.y) <= 4)
                continue;
            const eng::Rect ra = shownBox(a, w, h), rb = shownBox(b, w, h);
            const float x0 = std::max(ra.xMin(), rb.xMin()), x1 = std::min(ra.xMax(), rb.xMax());
            const float y0 = std::max(ra.yMin(), rb.yMin()), y1 = std::min(ra.yMax(), rb.yMax());
            // Boxes that merely touch, or share up to one pixel on an axis, are not an overlap.
            if (x1 - x0 <= 1.0f || y1 - y0 <= 1.0f) continue;
            // Only the shared area has to be hidden; the rest of the earlier text may still show.
            if (hiddenBetween(items, texts[i], texts[j], eng::Rect::minMaxRect(x0, y0, x1, y1))) continue;
            out.push_back(describe(a) + " over " + describe(b));
        }
    return out;
}

std::vector<std::string> spritesWithoutPictures(eng::World& world) {
    std::vector<std::string> out;
    for (ui::Sprite* s : world.findAll<ui::Sprite>()) {
        if (!s->isActiveAndEnabled() || !(s->finalAlpha() > 0.0f) || s->width <= 0 || s->height <= 0)
            continue;
        // The order matters: the later branches use the atlas, so a missing one has to be caught
        // first.
        if (!s->atlas)
            out.push_back(s->node().name() + ": no atlas");
        else if (!s->atlasSprite())
            out.push_back(s->node().name() + ": no sprite \"" + s->spriteName + "\" in " + s->atlas->name());
        else if (!s->atlas->resolved().textureAsset())
            out.push_back(s->node().name() + ": " + s->atlas->name() + " has no picture");
    }
    return out;
}

int plainRects(const eng::DrawList& list) {
    return static_cast<int>(
        std::count_if(list.items2D.begin(), list.items2D.end(), [](const eng::Item2D& it) {
            return it.kind == eng::Item2D::Kind::Rect && !it.texture && !it.target && it.color.a > 0.0f;
        }));
}

TextTable::TextTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() != '[') continue;
        const std::size_t close = line.find(']');
        if (close == std::string::npos) continue;
        Entry e;
        // Also drops the carriage return that binary reading leaves on files with Windows line
        // ends. "[12]Level {0}" is kept as "Level{0}".
        e.text = withoutSpace(std::string_view(line).substr(close + 1));
        if (e.text.empty()) continue;
        e.pattern = e.text.find('{') != std::string::npos;
        entries_.push_back(std::move(e));
    }
}

bool TextTable::holds(std::string_view text) const {
    const std::string t = withoutSpace(text);
    if (!hasWord(t)) return true;
    for (const Entry& e : entries_)
        if (e.pattern ? matches(e.text, t) : e.text == t) return true;
    // A caption with its count after it ("Lv." and the level) is the table's text too.
    const std::size_t digits = t.find_last_not_of("0123456789");
    // "Lv.12" is looked up again as "Lv.". The shortened text no longer ends in a digit, so this
    // recurses once at most.
    if (digits != std::string::npos && digits + 1 < t.size())
        return holds(std::string_view(t).substr(0, digits + 1));
    return false;
}

std::vector<std::string> textsNotFrom(const eng::DrawList& list, eng::World& world, const TextTable& table) {
    const float w = static_cast<float>(list.targetWidth), h = static_cast<float>(list.targetHeight);
    std::vector<std::string> drawn;
    for (const eng::Item2D& it : list.items2D)
        if (shown(it, w, h)) drawn.push_back(it.text);
    std::vector<std::string> out;
    for (ui::Label* label : world.findAll<ui::Label>()) {
        if (!label->isActiveAndEnabled() || !(label->finalAlpha() > 0.0f)) continue;
        // A label prints a line, or a run of one colour within it, as one text of the frame.
        const std::string printed = label->processedText();
        // Wrapping and colour runs split a label into several drawn texts, so finding one of them
        // inside the printed text is enough.
        if (printed.find_first_not_of(" \n") == std::string::npos ||
            std::none_of(drawn.begin(), drawn.end(),
                         [&](const std::string& t) { return printed.find(t) != std::string::npos; }))
            continue;
        // Looks up the label's source text without its markup, not the printed form, which is used
        // just for the message.
        if (!table.holds(ui::Label::stripMarkup(label->text)))
            out.push_back(label->node().name() + " \"" + printed + "\"");
    }
    return out;
}

Projected project(const eng::DrawList& list, const eng::CameraPass& pass, const eng::Node& root) {
    Projected p;
    // The limits start inverted so that the first corner sets all four; they mean nothing until a
    // corner is seen.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    p.nearest = std::numeric_limits<float>::max();
    p.farthest = 0.0f;
    const eng::Mat4 viewProjection = pass.projection * pass.view;
    for (const eng::DrawItem& item : pass.items) {
        // The bounds are the renderer's, so its first submesh stands for all of them.
        if (!item.renderer || item.subMesh != 0) continue;
        bool under = false;
        for (const eng::Node* n = &item.renderer->node(); n && !under; n = n->parent()) under = n == &root;
        if (!under) continue;
        const eng::Bounds b = item.renderer->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the counter pick max or min per axis: corner 5 is max x, min y,
            // max z.
            const eng::Vec3 c{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                              corner & 4 ? b.max().z : b.min().z};
            const eng::Vec4 clip = viewProjection * eng::Vec4{c, 1.0f};
            // Dividing by a w of zero or less would give no usable screen point, so such corners
            // are flagged and left out of the box and depths.
            if (clip.w <= 0.0f) {
                p.behindCamera = true;
                continue;
            }
            p.seen = true;
            const float sx =
                static_cast<float>(pass.x) + (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(pass.width);
            // The pass counts y from the bottom and flat items from the top, hence the flip: with
            // a 480 high target and a full-size pass, a clip.y / clip.w of 0.5 lands at 480 - 360
            // = 120.
            const float sy = static_cast<float>(list.targetHeight) -
                             (static_cast<float>(pass.y) +
                              (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(pass.height));
            x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
            p.nearest = std::min(p.nearest, clip.w);
            p.farthest = std::max(p.farthest, clip.w);
        }
    }
    // The box is not cut to the pass, so it can reach past the screen. With nothing seen it stays
    // empty and `nearest` keeps its huge start value, so read `seen` first.
    if (p.seen) p.box = eng::Rect::minMaxRect(x0, y0, x1, y1);
    return p;
}

}  // namespace testkit
