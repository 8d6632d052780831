/*
 * Keeps the typed text as UTF-8 and edits it as whole characters: insert() and Backspace build a
 * new string and pass it to setValue(), which stores it, refreshes the label and then reports the
 * change.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Node.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"

namespace ui {

void TextField::awake() {
    if (Widget* w = node().get<Widget>()) w->collider = true;
    show();
}

void TextField::setValue(const std::string& v) {
    std::u32string t = decodeUtf8(v);
    // The cut falls between characters, not bytes: with a limit of 3, "añbc" becomes "añb", four
    // bytes long.
    if (characterLimit > 0 && t.size() > static_cast<std::size_t>(characterLimit))
        t.resize(static_cast<std::size_t>(characterLimit));
    std::string next = encodeUtf8(t);
    // Compared after the cut, so typing into a full field reports no change.
    if (next == value_) return;
    value_ = std::move(next);
    show();
    changed.invoke(value_);
}

void TextField::insert(const std::string& text) {
    if (!selected_) return;
    std::string cleaned;
    for (char c : text)
        if (c != '\n' && c != '\r') cleaned.push_back(c);  // one line only
    setValue(value_ + cleaned);
}

void TextField::onSelect(bool selected) {
    selected_ = selected;
    show();
}

void TextField::onKey(eng::KeyCode key) {
    if (!selected_) return;
    if (key == eng::KeyCode::Backspace) {
        std::u32string t = decodeUtf8(value_);
        if (!t.empty()) t.pop_back();
        setValue(encodeUtf8(t));
    } else if (key == eng::KeyCode::Return) {
        eng::Ref<TextField> self(this);
        // Runs over a copy, since a delegate may edit onSubmit or destroy the field.
        for (const eng::Delegate& d : std::vector<eng::Delegate>(onSubmit)) {
            d.invoke();
            if (!self) return;
        }
        submitted.invoke(value_);
    }
}

void TextField::show() {
    if (!label) return;
    label->text = value_.empty() && !selected_ ? defaultText : value_;
    // Typed text is shown as typed: brackets are not colour markup here.
    label->supportEncoding = false;
}

}  // namespace ui
