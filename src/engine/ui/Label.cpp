#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/math/Mathf.h"

namespace ui {

namespace {

struct Glyph {
    char32_t c;
    eng::Color color;
    bool underline = false;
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

// Working buffers kept between calls: a label whose text changes every frame (a score, a timer)
// reuses their room instead of allocating anew. Labels are processed on the main thread only.
struct Scratch {
    std::u32string text;
    std::vector<eng::Color> colors;
    std::vector<Glyph> glyphs;
    std::u32string run;
};

// Characters with their colours into out; markup removed when encoding is on.
void parse(const std::string& text, bool encoding, eng::Color base, Scratch& scratch,
           std::vector<Glyph>& out) {
    std::u32string& s = scratch.text;
    decodeUtf8Into(text, s);
    out.clear();
    std::vector<eng::Color>& stack = scratch.colors;
    stack.assign(1, base);
    int underline = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (encoding && s[i] == '[') {
            if (i + 2 < s.size() && s[i + 1] == '-' && s[i + 2] == ']') {
                if (stack.size() > 1) stack.pop_back();
                i += 3;
                continue;
            }
            if (i + 2 < s.size() && s[i + 1] == 'u' && s[i + 2] == ']') {
                ++underline;
                i += 3;
                continue;
            }
            if (i + 3 < s.size() && s[i + 1] == '/' && s[i + 2] == 'u' && s[i + 3] == ']') {
                if (underline > 0) --underline;
                i += 4;
                continue;
            }
            // "[c]" and "[/c]" (colours that ignore the label's tint) print nothing: a colour tag's
            // colour stands as written here anyway.
            if (i + 2 < s.size() && s[i + 1] == 'c' && s[i + 2] == ']') {
                i += 3;
                continue;
            }
            if (i + 3 < s.size() && s[i + 1] == '/' && s[i + 2] == 'c' && s[i + 3] == ']') {
                i += 4;
                continue;
            }
            // The strike-through marks ("[s]", "[/s]") print nothing: a struck price's layout draws
            // its own rule over the label.
            if (i + 2 < s.size() && s[i + 1] == 's' && s[i + 2] == ']') {
                i += 3;
                continue;
            }
            if (i + 3 < s.size() && s[i + 1] == '/' && s[i + 2] == 's' && s[i + 3] == ']') {
                i += 4;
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
        out.push_back({s[i], stack.back(), underline > 0});
        ++i;
    }
}

struct Line {
    std::vector<Glyph> glyphs;
    float width = 0;
};

// Lines in use are the first count; the ones past it keep their room for the next text.
struct Lines {
    std::vector<Line> items;
    std::size_t count = 0;

    void clear() { count = 0; }
    Line& add() {
        if (count == items.size()) items.emplace_back();
        Line& l = items[count++];
        l.glyphs.clear();
        l.width = 0;
        return l;
    }
    const Line* begin() const { return items.data(); }
    const Line* end() const { return items.data() + count; }
};

// Breaks the glyphs into lines no wider than maxWidth.
void wrap(const std::vector<Glyph>& glyphs, const Font& f, float scale, float spacing, float maxWidth,
          Lines& lines) {
    lines.clear();
    lines.add();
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
        std::size_t current = lines.count - 1;
        if (g.c == '\n') {
            Line& line = lines.items[current];
            line.width = measure(line.glyphs);
            lines.add();
            breakAt = npos;
            wrapped = false;
            continue;
        }
        {
            Line& line = lines.items[current];
            const float extra = adv(g.c) + (line.glyphs.empty() ? 0.0f : spacing);
            if (!line.glyphs.empty() && line.width + extra > maxWidth + 0.001f && g.c != ' ') {
                lines.add();  // may move the lines: index them afresh below
                Line& prev = lines.items[current];
                Line& next = lines.items[current + 1];
                if (Font::isCjk(g.c) || breakAt == npos) {
                    // Break before this glyph (CJK needs no space; a long word is cut here).
                } else {
                    next.glyphs.assign(prev.glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt + 1),
                                       prev.glyphs.end());
                    prev.glyphs.resize(breakAt + 1);
                }
                // A trailing space does not take room on the line it ends.
                while (!prev.glyphs.empty() && prev.glyphs.back().c == ' ') prev.glyphs.pop_back();
                prev.width = measure(prev.glyphs);
                next.width = measure(next.glyphs);
                current = lines.count - 1;
                breakAt = npos;
                wrapped = true;
            }
        }
        Line& line = lines.items[current];
        if (g.c == ' ' && line.glyphs.empty() && wrapped) continue;  // no space opens a wrapped line
        line.glyphs.push_back(g);
        line.width = measure(line.glyphs);
        if (g.c == ' ' || Font::isCjk(g.c)) breakAt = line.glyphs.size() - 1;
    }
    // Spaces at the end of a line take no room.
    for (std::size_t i = 0; i < lines.count; ++i) {
        Line& l = lines.items[i];
        while (!l.glyphs.empty() && l.glyphs.back().c == ' ') l.glyphs.pop_back();
        l.width = measure(l.glyphs);
    }
}

thread_local bool gScratchBusy = false;

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}
Lines& scratchLines() {
    thread_local Lines l;
    return l;
}

}  // namespace

std::string Label::stripMarkup(const std::string& t) {
    Scratch local;
    std::vector<Glyph> glyphs;
    parse(t, true, eng::Color::white(), local, glyphs);
    std::u32string out;
    for (const Glyph& g : glyphs) out.push_back(g.c);
    return encodeUtf8(out);
}

Label::Key Label::key() const {
    return Key{text,     font.get(),      fontSize, maxLineCount, width, height, spacingX,
               spacingY, supportEncoding, overflow, alignment,    color, pivot};
}

void Label::process() {
    // Compared and stored field by field: a key built for the check would copy the text each frame.
    auto keyHolds = [this](const Key& k) {
        return k.text == text && k.font == font.get() && k.fontSize == fontSize &&
               k.maxLines == maxLineCount && k.width == width && k.height == height &&
               k.spacingX == spacingX && k.spacingY == spacingY && k.encoding == supportEncoding &&
               k.overflow == overflow && k.alignment == alignment && k.color == color && k.pivot == pivot;
    };
    auto storeKey = [this](Key& k) {
        k.text = text;  // reuses the stored text's room
        k.font = font.get(), k.fontSize = fontSize, k.maxLines = maxLineCount, k.width = width;
        k.height = height, k.spacingX = spacingX, k.spacingY = spacingY, k.encoding = supportEncoding;
        k.overflow = overflow, k.alignment = alignment, k.color = color, k.pivot = pivot;
    };
    if (state_.processed && keyHolds(state_.key)) return;
    printed_ = {};
    const int baseSize = fontSize > 0 ? fontSize : (font ? font->size() : 0);
    finalSize_ = baseSize;
    if (!font || baseSize <= 0) {
        keepLinesFrom(0);
        state_.processed = true;
        storeKey(state_.key);
        return;
    }
    // The kept buffers serve one label at a time; a label processed from inside another's resize
    // gets buffers of its own.
    Scratch ownScratch;
    Lines ownLines;
    const bool shared = !gScratchBusy;
    Scratch& sc = shared ? scratch() : ownScratch;
    Lines& lines = shared ? scratchLines() : ownLines;
    struct Hold {
        bool on;
        explicit Hold(bool o) : on(o) {
            if (on) gScratchBusy = true;
        }
        ~Hold() {
            if (on) gScratchBusy = false;
        }
    } hold(shared);

    eng::Color base = color;
    std::vector<Glyph>& glyphs = sc.glyphs;
    parse(text, supportEncoding, base, sc, glyphs);
    const float sx = static_cast<float>(spacingX), sy = static_cast<float>(spacingY);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool wraps = overflow != Overflow::ResizeFreely;
    const float limit = wraps ? w : std::numeric_limits<float>::max();

    auto heightOf = [&](std::size_t n, float scale) {
        return n == 0 ? 0.0f
                      : static_cast<float>(n) * font->lineHeight() * scale + static_cast<float>(n - 1) * sy;
    };
    float scale = static_cast<float>(baseSize) / static_cast<float>(font->size());
    if (overflow == Overflow::ShrinkContent) {
        for (int size = baseSize; size >= 1; --size) {
            scale = static_cast<float>(size) / static_cast<float>(font->size());
            wrap(glyphs, *font, scale, sx, limit, lines);
            float widest = 0;
            for (const Line& l : lines) widest = eng::mathf::max(widest, l.width);
            const bool fits = heightOf(lines.count, scale) <= h + 0.001f && widest <= w + 0.001f &&
                              (maxLineCount <= 0 || static_cast<int>(lines.count) <= maxLineCount);
            finalSize_ = size;
            if (fits) break;
        }
        if (maxLineCount > 0 && static_cast<int>(lines.count) > maxLineCount)
            lines.count = static_cast<std::size_t>(maxLineCount);
    } else {
        wrap(glyphs, *font, scale, sx, limit, lines);
        if (maxLineCount > 0 && static_cast<int>(lines.count) > maxLineCount)
            lines.count = static_cast<std::size_t>(maxLineCount);
        if (overflow == Overflow::ClampContent)
            while (lines.count > 0 && heightOf(lines.count, scale) > h + 0.001f) --lines.count;
    }

    float widest = 0;
    for (const Line& l : lines) widest = eng::mathf::max(widest, l.width);
    printed_ = {widest, heightOf(lines.count, scale)};
    if (overflow == Overflow::ResizeFreely) {
        setSize(static_cast<int>(std::ceil(printed_.x)), static_cast<int>(std::ceil(printed_.y)));
    } else if (overflow == Overflow::ResizeHeight) {
        setSize(width, static_cast<int>(std::ceil(printed_.y)));
    }

    // Lines from the top of the widget, aligned inside its width. The printed lines and their runs are
    // refilled in place so their strings keep their room.
    const eng::Rect r = localRect();
    float y = r.yMax();
    std::size_t printed = 0;
    std::u32string& run = sc.run;
    for (const Line& l : lines) {
        if (printed == state_.lines.size()) {
            if (state_.spareLines.empty()) {
                state_.lines.emplace_back();
            } else {
                state_.lines.push_back(std::move(state_.spareLines.back()));
                state_.spareLines.pop_back();
            }
        }
        PrintedLine& pl = state_.lines[printed++];
        pl.width = l.width;
        const float free = r.width - l.width;
        const float x = alignment == TextAlignment::Left     ? r.xMin()
                        : alignment == TextAlignment::Center ? r.xMin() + free * 0.5f
                                                             : r.xMax() - l.width;
        pl.origin = {x, y};
        std::size_t runs = 0;
        auto flush = [&](eng::Color c, bool underlined) {
            if (runs == pl.runs.size()) {
                if (state_.spareRuns.empty()) {
                    pl.runs.emplace_back();
                } else {
                    pl.runs.push_back(std::move(state_.spareRuns.back()));
                    state_.spareRuns.pop_back();
                }
            }
            TextRun& tr = pl.runs[runs++];
            tr.text.clear();
            appendUtf8(tr.text, run);
            tr.color = c;
            tr.underline = underlined;
            tr.advances.clear();
            for (char32_t ch : run) tr.advances.push_back(font->advance(ch) * scale + sx);
            run.clear();
        };
        run.clear();
        eng::Color runColor = base;
        bool runUnderline = false;
        for (const Glyph& g : l.glyphs) {
            if (!run.empty() && (!g.color.exactlyEquals(runColor) || g.underline != runUnderline))
                flush(runColor, runUnderline);
            if (run.empty()) runColor = g.color, runUnderline = g.underline;
            run.push_back(g.c);
        }
        if (!run.empty()) flush(runColor, runUnderline);
        for (; pl.runs.size() > runs; pl.runs.pop_back())
            state_.spareRuns.push_back(std::move(pl.runs.back()));
        y -= font->lineHeight() * scale + sy;
    }
    keepLinesFrom(printed);
    state_.processed = true;
    // The resize above changed the key; store the one that now holds so the next call does not redo it.
    storeKey(state_.key);
}

void Label::keepLinesFrom(std::size_t count) {
    for (; state_.lines.size() > count; state_.lines.pop_back())
        state_.spareLines.push_back(std::move(state_.lines.back()));
}

eng::Vec2 Label::printedSize() {
    process();
    return printed_;
}

const std::vector<PrintedLine>& Label::lines() {
    process();
    return state_.lines;
}

std::string Label::processedText() {
    process();
    std::string out;
    for (std::size_t i = 0; i < state_.lines.size(); ++i) {
        if (i) out += '\n';
        for (const TextRun& r : state_.lines[i].runs) out += r.text;
    }
    return out;
}

int Label::finalFontSize() {
    process();
    return finalSize_;
}

eng::Vec2 Label::naturalSize() const {
    // Measured on a copy so a const caller does not change this label's state.
    // (A copy starts unprocessed and without this label's printed lines and room.)
    Label probe(*this);
    probe.overflow = Overflow::ResizeFreely;
    return probe.printedSize();
}

void Label::keepRoom() {
    const int baseSize = fontSize > 0 ? fontSize : (font ? font->size() : 0);
    if (!font || baseSize <= 0) return;
    // The lines the box holds at the font size (a tall box holding many is given room for a few:
    // the rest are made when a text needs them).
    constexpr std::size_t kMostKeptLines = 8;
    const float scale = static_cast<float>(baseSize) / static_cast<float>(font->size());
    const float step = font->lineHeight() * scale + static_cast<float>(spacingY);
    std::size_t lineCount = 1;
    if (maxLineCount > 0)
        lineCount = static_cast<std::size_t>(maxLineCount);
    else if (step > 0)
        lineCount = static_cast<std::size_t>(
            std::max(1.0f, std::floor((static_cast<float>(height + spacingY) + 0.001f) / step)));
    lineCount = std::min(lineCount, kMostKeptLines);
    // A CJK character takes one em and three bytes of UTF-8, a narrow Latin letter about a quarter em
    // and one byte: four bytes an em covers either.
    constexpr std::size_t kBytesPerEm = 4, kLeastLineRoom = 32, kMarkupRoom = 20;
    const auto ems =
        static_cast<std::size_t>(std::ceil(static_cast<float>(width) / static_cast<float>(baseSize)));
    const std::size_t lineRoom = std::max(kLeastLineRoom, ems * kBytesPerEm);
    const std::size_t textRoom = lineCount * lineRoom + kMarkupRoom;
    if (text.capacity() < textRoom) text.reserve(textRoom);
    if (state_.key.text.capacity() < textRoom) state_.key.text.reserve(textRoom);
    state_.lines.reserve(lineCount);
    state_.spareLines.reserve(lineCount);
    state_.spareRuns.reserve(lineCount);
    // Spare lines of one run each with a line's room; the printed lines keep theirs.
    for (std::size_t have = state_.lines.size() + state_.spareLines.size(); have < lineCount; ++have) {
        PrintedLine& line = state_.spareLines.emplace_back();
        TextRun& run = line.runs.emplace_back();
        run.text.reserve(lineRoom);
        run.advances.reserve(lineRoom);
    }
}

namespace {
Label::TextSource& textSource() {
    static Label::TextSource source;
    return source;
}
}  // namespace

void Label::setTextSource(TextSource source) {
    textSource() = std::move(source);
}

std::optional<std::string> Label::textOf(const std::string& id) {
    if (!textSource()) return std::nullopt;
    return textSource()(id);
}

void Label::takeTextId(std::string id) {
    textId = std::move(id);
    idTaken_ = false;
    if (textId.empty() || !textSource()) return;
    text = textSource()(textId);
    idText_ = text;
    idTaken_ = true;
}

void Label::refreshText() {
    if (textId.empty() || !textSource()) return;
    // A script's text (written after the id gave one, or before a late first look-up) is the script's.
    if (idTaken_ ? text != idText_ : !text.empty()) return;
    text = textSource()(textId);
    idText_ = text;
    idTaken_ = true;
}

void Label::awake() {
    Widget::awake();
    if (!idTaken_) refreshText();
    keepRoom();
}

void Label::update() {
    Widget::update();
    process();
}

}  // namespace ui

namespace ui {

int Label::addRenderCallback(RenderCallback callback) {
    const int id = renderHooks_.nextId++;
    renderHooks_.callbacks.emplace_back(id, std::move(callback));
    return id;
}

void Label::removeRenderCallback(int id) {
    std::erase_if(renderHooks_.callbacks, [id](const auto& c) { return c.first == id; });
}

const eng::Material* Label::drawMaterial() {
    if (renderHooks_.callbacks.empty()) return material.get();
    if (!renderHooks_.own)
        renderHooks_.own = std::make_unique<eng::Material>(material ? *material : eng::Material{});
    // A callback may remove itself or add another while it runs: the ones present now run, from a copy.
    const auto callbacks = renderHooks_.callbacks;
    for (const auto& [id, callback] : callbacks)
        if (callback) callback(*renderHooks_.own);
    return renderHooks_.own.get();
}

eng::Color Label::litColor(eng::Color color, const eng::Material* m) {
    if (!m || m->shader != "UI/Text Light" || m->getFloat("_IsOpenLight") < 0.5f) return color;
    const float power = std::clamp(m->getFloat("_LightPower"), 0.0f, 1.0f);
    return {color.r + (1 - color.r) * power, color.g + (1 - color.g) * power, color.b + (1 - color.b) * power,
            color.a};
}

}  // namespace ui
