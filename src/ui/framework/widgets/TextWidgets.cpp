#include "ui/framework/widgets/TextWidgets.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "ui/framework/Strings.h"

void UIText::awake() {
    if (!label) label = node().get<ui::Label>();
}

void UIText::start() {
    if (!label || sKey.empty()) return;
    const std::string text = Strings::Get(std::string_view(sKey));
    if (!text.empty()) label->text = text;
}

void UIText::remapReferences(const eng::CloneMap& map) {
    label = map.map(label);
}

void UILabelLimiter::awake() {
    _label = node().get<ui::Label>();
    if (!_label) eng::Log::error("UILabelLimiter on " + node().name() + " is not on an object with a label");
}

void UILabelLimiter::start() {
    if (!_label) return;
    const std::string processed = _label->processedText();
    const std::string full = ui::Label::stripMarkup(_label->text);
    if (processed != full) _label->text = Limit(processed, full);
}

std::string UILabelLimiter::Limit(const std::string& processed, const std::string& full) {
    if (processed == full) return full;
    // Three code points off the end; a text shorter than that leaves only the dots, and a
    // multi-byte character is never cut in half.
    size_t end = processed.size();
    for (int dropped = 0; dropped < 3 && end > 0; ++dropped) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(processed[end]) & 0xC0) == 0x80) --end;
    }
    return processed.substr(0, end) + "...";
}

namespace uiwidgets {
void registerTextTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<UIText>("UIText", {ENG_FIELD(UIText, label), ENG_FIELD(UIText, sKey)});
    TypeRegistry::add<UILabelLimiter>("UILabelLimiter");
}
}  // namespace uiwidgets
