#pragma once
// A widget that prints text with a font's metrics.
//
// Markup (when supportEncoding is on): "[rrggbb]" or "[rrggbbaa]" (hex) colours the text that
// follows until the matching "[-]" (the tag's colour stands as written, the label's tint aside);
// "[u]" underlines the text up to the matching "[/u]"; "[c]", "[/c]", "[s]" and "[/s]" print nothing;
// anything else in brackets is plain text. With supportEncoding
// off every character prints as written.
//
// Lines break at explicit newlines and, where the width is limited, after spaces and around CJK
// characters; a word wider than the line breaks between letters. What happens when the text does not
// fit the widget is the overflow:
//   ShrinkContent  the font size steps down (to 1 at least) until the text fits width and height;
//   ClampContent   the lines that do not fit the height are dropped;
//   ResizeFreely   no wrapping; the widget takes the printed size;
//   ResizeHeight   wraps at the width; the height takes the printed height.
// maxLineCount (0 = any) limits the lines in every mode: shrinking goes on until the text fits in
// that many lines, the others drop what is beyond.
//
// printedSize() processes the text when anything changed and answers the size the text covers.
//
// A label may name a material for its text. Scripts that want to change the look of each draw add
// render callbacks: every draw of the label first calls them with the label's own copy of that
// material (a plain one when it names none), and the text draws with what they left in it. The engine's
// text shader "UI/Text Light" brightens the text towards white by the float "_LightPower" (0 to 1)
// while the float "_IsOpenLight" is 1; any other shader draws the text as it is.
//
// A label keeps room for what its box can print (the lines it holds at its font size, their runs
// and texts, and its own text) from when it wakes, so a text that changes in play (a score, a timer,
// a banner) fills kept room; a longer text still prints whole and makes what it lacks. A copy (a
// clone, a measuring probe) starts unprocessed, without the source's printed lines or room.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/Widget.h"

namespace ui {

enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class TextAlignment { Left, Center, Right };
enum class TextEffect { None, Shadow, Outline };

// A piece of one printed line in one colour, with how far each of its characters moves the pen (in
// the widget's units, at the final font size, letter spacing included). Kept with the label's printed
// lines until its text, font, size, box or colour change, so drawing places the runs without decoding
// them again.
struct TextRun {
    std::string text;
    eng::Color color;
    std::vector<float> advances;  // one per character of text
    bool underline = false;
};
struct PrintedLine {
    std::vector<TextRun> runs;
    float width = 0;
    eng::Vec2 origin;  // top-left of the line in the widget's local units
};

class Label : public Widget {
  public:
    std::string text;
    // A text id the layout names in place of a fixed text: the label takes `text` from the text source
    // as the layout is cloned (takeTextId), so one layout shows whichever language is loaded. A script
    // that writes `text` afterwards keeps what it wrote, also when the label wakes later.
    std::string textId;
    std::shared_ptr<const Font> font;
    int fontSize = 0;  // 0: the font's own size
    bool supportEncoding = true;
    int maxLineCount = 0;
    Overflow overflow = Overflow::ShrinkContent;
    TextAlignment alignment = TextAlignment::Left;
    int spacingX = 0;
    int spacingY = 0;
    TextEffect effect = TextEffect::None;
    eng::Color effectColor = eng::Color::black();
    eng::Vec2 effectDistance{1, 1};
    // The material the text draws with (the layout field "material"); none: the plain text.
    std::shared_ptr<const eng::Material> material;

    // Called at every draw of the label, before its text is drawn, with the label's own material (see
    // above); answers an id for removeRenderCallback. A copy of the label starts without callbacks.
    using RenderCallback = std::function<void(eng::Material&)>;
    int addRenderCallback(RenderCallback callback);
    void removeRenderCallback(int id);
    // What a draw of the text uses: with callbacks, the label's own material after they ran; without,
    // `material` (null: none).
    const eng::Material* drawMaterial();
    // The colour the text itself (not its shadow or outline) draws in, for a run of that colour under
    // the material: brightened under "UI/Text Light" while its light is on, else the colour as it is.
    static eng::Color litColor(eng::Color color, const eng::Material* material);

    // The size the processed text covers, in units.
    eng::Vec2 printedSize();
    // The lines as printed (markup applied and removed).
    const std::vector<PrintedLine>& lines();
    // The printed text without markup, lines joined by '\n'.
    std::string processedText();
    // The font size used after shrinking.
    int finalFontSize();

    // Room for what the box can print at the font and size set now: done on waking; a caller that
    // sets a new font, size or box outside the frames may call it again. Prints nothing, changes no
    // printed line.
    void keepRoom();

    // Where text ids are looked up (the game sets it once); none: a label keeps its layout's text.
    using TextSource = std::function<std::string(const std::string& textId)>;
    static void setTextSource(TextSource source);
    // The source's text of an id; nullopt when no source is set.
    static std::optional<std::string> textOf(const std::string& textId);
    // Names the label's text id and takes its text from the source now (the layout field "textId").
    void takeTextId(std::string id);
    // Takes `text` from the text source again (after the language changed) when the label has a text
    // id, a source is set and the label still shows what its id gave: a text a script wrote stays.
    void refreshText();

    eng::Vec2 naturalSize() const override;
    void awake() override;
    void update() override;

    // The text without its colour markup.
    static std::string stripMarkup(const std::string& text);

  private:
    void process();

    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0, maxLines = 0, width = 0, height = 0, spacingX = 0, spacingY = 0;
        bool encoding = true;
        Overflow overflow = Overflow::ShrinkContent;
        TextAlignment alignment = TextAlignment::Left;
        eng::Color color;
        Pivot pivot = Pivot::Center;
        bool operator==(const Key&) const = default;
    };
    Key key() const;
    // What processing made and the room kept for it: this label's own, never copied. A copy
    // processes afresh and prints the same.
    struct Printed {
        bool processed = false;
        Key key;
        std::vector<PrintedLine> lines;
        // Lines and runs no longer printed, kept with their texts' room for the next texts: a text
        // that goes from one line to two and back (a banner's) would otherwise make them each time.
        std::vector<PrintedLine> spareLines;
        std::vector<TextRun> spareRuns;
        Printed() = default;
        Printed(const Printed&) {}
        Printed& operator=(const Printed&) {
            processed = false;
            return *this;
        }
    };
    Printed state_;
    // The render callbacks and the material they change: this label's own, never copied.
    struct RenderHooks {
        std::vector<std::pair<int, RenderCallback>> callbacks;
        std::unique_ptr<eng::Material> own;
        int nextId = 1;
        RenderHooks() = default;
        RenderHooks(const RenderHooks&) {}
        RenderHooks& operator=(const RenderHooks&) { return *this; }
    };
    RenderHooks renderHooks_;
    void keepLinesFrom(std::size_t count);
    eng::Vec2 printed_;
    int finalSize_ = 0;
    // The text the id gave last, and whether it gave one yet (no source when the layout was cloned:
    // the label takes it on waking, unless a script wrote a text before).
    std::string idText_;
    bool idTaken_ = false;
};

}  // namespace ui
