#include "engine/ui/Label.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace ui {

namespace {

struct Glyph {
    char32_t c;
    eng::Color color;
};

int hexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// A colour tag at position i ("[rrggbb]" or "[rrggbbaa]"): its length, 0 when there is none.
std::size_t colorTag(const std::u32string& s, std::size_t i, eng::Color& out) {
    for (std::size_t digits : {std::size_t{6}, std::size_t{8}}) {
        if (i + digits + 1 >= s.size() || s[i + digits + 1] != ']') continue;
        int v[8] = {15, 15, 15, 15, 15, 15, 15, 15};
        bool ok = true;
        for (std::size_t k = 0; k < digits && ok; ++k) ok = (v[k] = hexDigit(s[i + 1 + k])) >= 0;
        if (!ok) continue;
        auto byte = [&](int k) { return static_cast<float>(v[k] * 16 + v[k + 1]) / 255.0f; };
        out = {byte(0), byte(2), byte(4), byte(6)};
        return digits + 2;
    }
    return 0;
}

// Characters with their colours; markup removed when encoding is on.
std::vector<Glyph> parse(const std::string& text, bool encoding, eng::Color base) {
    const std::u32string s = decodeUtf8(text);
    std::vector<Glyph> out;
    std::vector<eng::Color> stack{base};
    for (std::size_t i = 0; i < s.size();) {
        if (encoding && s[i] == '[') {
            if (i + 2 < s.size() && s[i + 1] == '-' && s[i + 2] == ']') {
                if (stack.size() > 1) stack.pop_back();
                i += 3;
                continue;
            }
            eng::Color c;
            if (std::size_t n = colorTag(s, i, c)) {
                // The tag sets the colour; the widget's alpha still applies.
                stack.push_back({c.r, c.g, c.b, c.a * base.a});
                i += n;
                continue;
            }
        }
        out.push_back({s[i], stack.back()});
        ++i;
    }
    return out;
}

struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;
};

struct Wrapped {
    std::vector<Line> lines;
    bool allFit = true;  // every line kept (none dropped for height or count)
};

// Breaks the glyphs into lines no wider than maxWidth.
std::vector<Line> wrap(const std::vector<Glyph>& glyphs, const Font& f, float scale, float spacing,
                       float maxWidth) {
    std::vector<Line> lines(1);
    auto adv = [&](char32_t c) { return f.advance(c) * scale; };
    auto measure = [&](const std::vector<Glyph>& g) {
        float w = 0;
        for (std::size_t i = 0; i < g.size(); ++i) w += adv(g[i].c) + (i + 1 < g.size() ? spacing : 0.0f);
        return w;
    };
    // Index in the current line after which it may break; npos when none.
    constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
    std::size_t breakAt = npos;
    bool wrapped = false;  // the current line began at a wrap, not at a newline
    for (const Glyph& g : glyphs) {
        Line* line = &lines.back();
        if (g.c == '\n') {
            line->width = measure(line->glyphs);
            lines.emplace_back();
            breakAt = npos;
            wrapped = false;
            continue;
        }
        const float extra = adv(g.c) + (line->glyphs.empty() ? 0.0f : spacing);
        if (!line->glyphs.empty() && line->width + extra > maxWidth + 0.001f && g.c != ' ') {
            Line next;
            if (Font::isCjk(g.c) || breakAt == npos) {
                // Break before this glyph (CJK needs no space; a long word is cut here).
            } else {
                next.glyphs.assign(line->glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt + 1),
                                   line->glyphs.end());
                line->glyphs.resize(breakAt + 1);
            }
            // A trailing space does not take room on the line it ends.
            while (!line->glyphs.empty() && line->glyphs.back().c == ' ') line->glyphs.pop_back();
            line->width = measure(line->glyphs);
            next.width = measure(next.glyphs);
            lines.push_back(std::move(next));
            line = &lines.back();
            breakAt = npos;
            wrapped = true;
        }
        if (g.c == ' ' && line->glyphs.empty() && wrapped) continue;  // no space opens a wrapped line
        line->glyphs.push_back(g);
        line->width = measure(line->glyphs);
        if (g.c == ' ' || Font::isCjk(g.c)) breakAt = line->glyphs.size() - 1;
    }
    // Spaces at the end of a line take no room.
    for (Line& l : lines) {
        while (!l.glyphs.empty() && l.glyphs.back().c == ' ') l.glyphs.pop_back();
        l.width = measure(l.glyphs);
    }
    return lines;
}

}  // namespace

std::string Label::stripMarkup(const std::string& t) {
    std::u32string out;
    for (const Glyph& g : parse(t, true, eng::Color::white())) out.push_back(g.c);
    return encodeUtf8(out);
}

Label::Key Label::key() const {
    return Key{text,     font.get(),      fontSize, maxLineCount, width, height, spacingX,
               spacingY, supportEncoding, overflow, alignment,    color, pivot};
}

void Label::process() {
    const Key k = key();
    if (processed_ && k == processedKey_) return;
    lines_.clear();
    printed_ = {};
    const int baseSize = fontSize > 0 ? fontSize : (font ? font->size() : 0);
    finalSize_ = baseSize;
    if (!font || baseSize <= 0) {
        processed_ = true, processedKey_ = k;
        return;
    }
    eng::Color base = color;
    const std::vector<Glyph> glyphs = parse(text, supportEncoding, base);
    const float sx = static_cast<float>(spacingX), sy = static_cast<float>(spacingY);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool wraps = overflow != Overflow::ResizeFreely;
    const float limit = wraps ? w : std::numeric_limits<float>::max();

    auto heightOf = [&](std::size_t n, float scale) {
        return n == 0 ? 0.0f
                      : static_cast<float>(n) * font->lineHeight() * scale + static_cast<float>(n - 1) * sy;
    };
    std::vector<Line> lines;
    float scale = static_cast<float>(baseSize) / static_cast<float>(font->size());
    if (overflow == Overflow::ShrinkContent) {
        for (int size = baseSize; size >= 1; --size) {
            scale = static_cast<float>(size) / static_cast<float>(font->size());
            lines = wrap(glyphs, *font, scale, sx, limit);
            float widest = 0;
            for (const Line& l : lines) widest = eng::mathf::max(widest, l.width);
            const bool fits = heightOf(lines.size(), scale) <= h + 0.001f && widest <= w + 0.001f &&
                              (maxLineCount <= 0 || static_cast<int>(lines.size()) <= maxLineCount);
            finalSize_ = size;
            if (fits) break;
        }
        if (maxLineCount > 0 && static_cast<int>(lines.size()) > maxLineCount)
            lines.resize(static_cast<std::size_t>(maxLineCount));
    } else {
        lines = wrap(glyphs, *font, scale, sx, limit);
        if (maxLineCount > 0 && static_cast<int>(lines.size()) > maxLineCount)
            lines.resize(static_cast<std::size_t>(maxLineCount));
        if (overflow == Overflow::ClampContent)
            while (!lines.empty() && heightOf(lines.size(), scale) > h + 0.001f) lines.pop_back();
    }

    float widest = 0;
    for (const Line& l : lines) widest = eng::mathf::max(widest, l.width);
    printed_ = {widest, heightOf(lines.size(), scale)};
    if (overflow == Overflow::ResizeFreely) {
        setSize(static_cast<int>(std::ceil(printed_.x)), static_cast<int>(std::ceil(printed_.y)));
    } else if (overflow == Overflow::ResizeHeight) {
        setSize(width, static_cast<int>(std::ceil(printed_.y)));
    }

    // Lines from the top of the widget, aligned inside its width.
    const eng::Rect r = localRect();
    float y = r.yMax();
    for (const Line& l : lines) {
        PrintedLine pl;
        pl.width = l.width;
        const float free = r.width - l.width;
        const float x = alignment == TextAlignment::Left     ? r.xMin()
                        : alignment == TextAlignment::Center ? r.xMin() + free * 0.5f
                                                             : r.xMax() - l.width;
        pl.origin = {x, y};
        std::u32string run;
        eng::Color runColor = base;
        for (const Glyph& g : l.glyphs) {
            if (!run.empty() && !g.color.exactlyEquals(runColor)) {
                pl.runs.push_back({encodeUtf8(run), runColor});
                run.clear();
            }
            if (run.empty()) runColor = g.color;
            run.push_back(g.c);
        }
        if (!run.empty()) pl.runs.push_back({encodeUtf8(run), runColor});
        lines_.push_back(std::move(pl));
        y -= font->lineHeight() * scale + sy;
    }
    processed_ = true;
    // The resize above changed the key; store the one that now holds so the next call does not redo it.
    processedKey_ = key();
}

eng::Vec2 Label::printedSize() {
    process();
    return printed_;
}

const std::vector<PrintedLine>& Label::lines() {
    process();
    return lines_;
}

std::string Label::processedText() {
    process();
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        for (const TextRun& r : lines_[i].runs) out += r.text;
    }
    return out;
}

int Label::finalFontSize() {
    process();
    return finalSize_;
}

eng::Vec2 Label::naturalSize() const {
    // Measured on a copy so a const caller does not change this label's state.
    Label probe(*this);
    probe.overflow = Overflow::ResizeFreely;
    probe.processed_ = false;
    return probe.printedSize();
}

void Label::update() {
    Widget::update();
    process();
}

}  // namespace ui
