#pragma once
// The immediate-mode layer: buttons, labels and pictures laid out anew on every pass by the code that
// draws them (`if (gui.Button("Reload")) ...`), for developer menus and test scenes that have no layout.
// It draws over everything else as flat items of the frame's draw list, so it shows headless (in a
// software picture) and in the window alike.
//
// One pass per frame, in the late-update phase: every active, enabled GuiScript of the world is asked
// for its controls in scene order; the pass lays them out, answers the press of that frame and keeps
// the controls for painting. Layout, input and painting therefore see the same controls (an engine
// whose layer runs several passes per frame would ask each script again for each of them).
//
// Coordinates are screen pixels (eng::Screen), origin top-left, y down. A press is a touch (the
// window's mouse is one) that began this frame; the first button containing it takes it, so a button
// that changes what is drawn cannot pass the same press on to the control that replaces it.
//
// Ownership: the layer is one component on the node "ImmediateGui", kept across scene loads and made on
// first use; it points at no script between passes. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/present/DrawList.h"

namespace eng {

class ImmediateGui;
class Texture2D;
class World;

// A script that draws immediate-mode controls: onGUI runs on every pass of the layer while the script
// is active and enabled.
class GuiScript : public Script {
  public:
    virtual void onGUI(ImmediateGui& gui) = 0;
};

enum class GuiTextAnchor { MiddleCenter, MiddleLeft };

struct GuiStyle {
    float fontSize = 0;  // pixels; 0: a fortieth of the screen height, at least 16
    GuiTextAnchor alignment = GuiTextAnchor::MiddleCenter;
    Color text = Color::white();
    Color face{0.15f, 0.15f, 0.18f, 0.85f};  // clear for a label
    float padding = 8;                       // pixels between the text and the control's edge
};

class ImmediateGui : public Painter2D {
  public:
    static constexpr const char* kNodeName = "ImmediateGui";
    // Over the widget roots.
    static constexpr int kPaintOrder = 1000;

    struct Control {
        enum class Kind { Button, Label, Picture };
        Kind kind = Kind::Label;
        Rect rect;  // screen pixels, top-left origin
        std::string text;
        GuiStyle style;
        std::shared_ptr<const Texture2D> picture;
    };

    // The world's layer, made on its own kept node on first use.
    static ImmediateGui& Of(World& world);

    // The styles the controls of a pass take when drawn (the skin); a pass may change them.
    GuiStyle button{.fontSize = 0, .alignment = GuiTextAnchor::MiddleCenter};
    GuiStyle label{.fontSize = 0, .alignment = GuiTextAnchor::MiddleLeft, .face = Color::clear()};

    // Laid out top to bottom from the top-left corner: each control is as wide as its text (or its
    // minimum) and as high as one line (or its minimum). Answers true in the pass that took a press.
    bool Button(std::string_view text, float minWidth = 0, float minHeight = 0);
    void Label(std::string_view text, float minWidth = 0, float minHeight = 0);
    // At a fixed place, outside the layout.
    bool Button(Rect rect, std::string_view text);
    void Label(Rect rect, std::string_view text);
    void DrawTexture(Rect rect, std::shared_ptr<const Texture2D> picture);

    // The pixel size of a text in a style, as the layout measures it.
    static Vec2 measure(std::string_view text, const GuiStyle& style);

    // Runs one pass now (the frame's late update does; tests call it after setting input up).
    void runPass();
    // The controls of the last pass, in drawing order.
    const std::vector<Control>& controls() const { return controls_; }
    // The first control of the last pass with exactly that text; null when none.
    const Control* find(std::string_view text) const;

    void lateUpdate() override { runPass(); }
    void paint2D(DrawList& list) const override;

  private:
    bool takePress(const Rect& rect);
    Rect place(std::string_view text, const GuiStyle& style, float minWidth, float minHeight);
    static float fontSizeOf(const GuiStyle& style);

    std::vector<Control> controls_;
    float cursorY_ = 0;
    struct PressMark {
        int frame = 0;
        int finger = 0;
        Vec2 position;
        bool operator==(const PressMark& o) const {
            return frame == o.frame && finger == o.finger && position.x == o.position.x &&
                   position.y == o.position.y;
        }
    };
    std::optional<Vec2> press_;  // this frame's unclaimed press, top-left origin
    std::optional<PressMark> answered_;
    bool inPass_ = false;
};

}  // namespace eng
