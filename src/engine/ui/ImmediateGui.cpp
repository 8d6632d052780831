/*
 * Collects the controls that scripts declare during a pass, answers the frame's press while they
 * are being declared, and later paints the collected list. A pass empties the list, picks at most
 * one new touch and calls the scripts; each control they ask for is appended, and buttons test the
 * touch at once. Painting only reads that list, scaling it from screen pixels to the draw target.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace eng {

ImmediateGui& ImmediateGui::Of(World& world) {
    if (Node* n = world.findNode(kNodeName))
        if (auto* gui = n->get<ImmediateGui>()) return *gui;
    Node& n = world.create(kNodeName);
    world.keepAcrossScenes(n);
    auto& gui = n.add<ImmediateGui>();
    gui.paintOrder = kPaintOrder;
    return gui;
}

float ImmediateGui::fontSizeOf(const GuiStyle& style) {
    if (style.fontSize > 0) return style.fontSize;
    // A screen 1080 high gives 27; one 600 high would give 15 and is raised to 16.
    return std::max(16.0f, static_cast<float>(Screen::height()) / 40.0f);
}

// An estimate from the bytes, with no font consulted: "Reload" at size 20 with padding 8 is 6 x
// 0.55 x 20 + 16 = 82 wide and 24 + 16 = 40 high. Empty text still counts as one line.
Vec2 ImmediateGui::measure(std::string_view text, const GuiStyle& style) {
    const float size = fontSizeOf(style);
    // Latin letters are about half an em wide, anything outside ASCII (CJK) a whole em; a line is 1.2 em.
    float widest = 0, width = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        } else if (c < 0x80) {
            width += 0.55f;
        } else if (c >= 0xC0) {
            width += 1.0f;  // a lead byte; continuation bytes add nothing
        }
    }
    widest = std::max(widest, width);
    return {widest * size + 2 * style.padding, lines * 1.2f * size + 2 * style.padding};
}

void ImmediateGui::runPass() {
    if (inPass_) return;  // a control's action that asks for a pass inside one
    inPass_ = true;
    controls_.clear();
    cursorY_ = 0;
    // Drops a press no button took in the last pass, so it cannot fire later.
    press_.reset();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::touch(i);
        if (t.phase != TouchPhase::Began) continue;
        // a second pass in the same frame must not answer the same press again
        const PressMark mark{Time::frameCount(), t.fingerId, t.position};
        if (answered_ && *answered_ == mark) break;
        // Marked even if no button takes it. A repeated pass in this frame then lays out its
        // controls with no press to answer.
        answered_ = mark;
        // Touches count y from the bottom, controls from the top: on a screen 720 high, y 700
        // becomes 20.
        press_ = Vec2{t.position.x, static_cast<float>(Screen::height()) - t.position.y};
        break;
    }
    // Held by handle: a control's action may destroy a script (or load a scene) in the middle.
    std::vector<Ref<GuiScript>> scripts;
    if (hasNode())
        for (GuiScript* s : world().findAll<GuiScript>()) scripts.emplace_back(s);
    // Each script is checked just before its call, as an earlier one may have destroyed or
    // disabled it. Scripts added during the pass wait for the next.
    for (const auto& s : scripts)
        if (GuiScript* live = s.get(); live && live->isActiveAndEnabled()) live->onGUI(*this);
    inPass_ = false;
}

// Clearing the press makes the first button declared win where buttons overlap, even though later
// ones are painted over it.
bool ImmediateGui::takePress(const Rect& rect) {
    if (!press_ || !rect.contains(*press_)) return false;
    press_.reset();
    return true;
}

Rect ImmediateGui::place(std::string_view text, const GuiStyle& style, float minWidth, float minHeight) {
    const Vec2 size = measure(text, style);
    const Rect r{0, cursorY_, std::max(size.x, minWidth), std::max(size.y, minHeight)};
    // Only controls placed here move the cursor; those given a rectangle leave it alone.
    cursorY_ += r.height;
    return r;
}

bool ImmediateGui::Button(std::string_view text, float minWidth, float minHeight) {
    return Button(place(text, button, minWidth, minHeight), text);
}

void ImmediateGui::Label(std::string_view text, float minWidth, float minHeight) {
    Label(place(text, label, minWidth, minHeight), text);
}

bool ImmediateGui::Button(Rect rect, std::string_view text) {
    // The style is copied, so changing the skin during a pass affects only the controls declared
    // after the change.
    controls_.push_back({Control::Kind::Button, rect, std::string(text), button, nullptr});
    return takePress(rect);
}

void ImmediateGui::Label(Rect rect, std::string_view text) {
    controls_.push_back({Control::Kind::Label, rect, std::string(text), label, nullptr});
}

void ImmediateGui::DrawTexture(Rect rect, std::shared_ptr<const Texture2D> picture) {
    controls_.push_back({Control::Kind::Picture, rect, {}, label, std::move(picture)});
}

// The pointer leads into the list, so it holds only until another control is added or the next
// pass begins.
const ImmediateGui::Control* ImmediateGui::find(std::string_view text) const {
    for (const auto& c : controls_)
        if (c.text == text) return &c;
    return nullptr;
}

void ImmediateGui::paint2D(DrawList& list) const {
    // A target 640 wide for a screen 1280 wide gives 0.5, so x 100 is drawn at 50. An unknown
    // screen size means no scaling.
    const float sx = Screen::width() > 0 ? static_cast<float>(list.targetWidth) / Screen::width() : 1.0f;
    const float sy = Screen::height() > 0 ? static_cast<float>(list.targetHeight) / Screen::height() : 1.0f;
    for (const auto& c : controls_) {
        const Rect r{c.rect.x * sx, c.rect.y * sy, c.rect.width * sx, c.rect.height * sy};
        if (c.kind == Control::Kind::Picture) {
            if (c.picture) list.addRect(r, Color::white(), c.picture);
            continue;
        }
        if (c.style.face.a > 0) {
            list.addRect(r, c.style.face);
            // a lighter rim so stacked buttons read as separate
            list.addRect({r.x, r.y + r.height - 2 * sy, r.width, 2 * sy}, Color{1, 1, 1, 0.25f});
        }
        if (c.text.empty()) continue;
        const float size = fontSizeOf(c.style) * sy;
        const float pad = c.style.padding * sx;
        const Vec2 text = measure(c.text, c.style);
        // The measured height includes the padding, which is taken off before centring: unscaled,
        // 24 of text in a control 60 high starts 18 below its top.
        const float top = r.y + (r.height - (text.y - 2 * c.style.padding) * sy) * 0.5f;
        Item2D& t = list.addText(c.text, r.x + pad, top, size, c.style.text);
        t.rect.width = std::max(0.0f, r.width - 2 * pad);
        t.align = c.style.alignment == GuiTextAnchor::MiddleLeft ? TextAlign::Left : TextAlign::Center;
        // Text wider than its control is cut at the control's edge.
        t.clip = r;
    }
}

}  // namespace eng
