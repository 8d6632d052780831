/*
 * Adjusts labels after the layout is loaded: fills in localised text, shortens text that did not
 * fit, keeps a shadow copy in step with its front label, and refreshes a coin counter. Most of
 * these find the label on their own node in awake and change its text or look in start or update.
 * The coin counter has no such hooks and acts only when its methods are called. Missing labels are
 * tolerated, and the step that needs them is skipped.
 */
#include "ui/framework/widgets/TextWidgets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/Strings.h"

// A label assigned in the layout is kept; only an empty reference falls back to the one on this
// node.
void UIText::awake() {
    if (!label) label = node().get<ui::Label>();
}

void UIText::start() {
    // A name the table does not know leaves the layout's own text rather than showing the name.
    if (!label || sKey.empty() || !Strings::Exists(sKey)) return;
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
    // The label's processed text is compared with its text stripped of markup, so markup alone
    // does not count as a difference; only text lost in processing triggers the shortening.
    if (processed != full) _label->text = Limit(processed, full);
}

std::string UILabelLimiter::Limit(const std::string& processed, const std::string& full) {
    if (processed == full) return full;
    // Three code points off the end; a text shorter than that leaves only the dots, and a
    // multi-byte character is never cut in half.
    size_t end = processed.size();
    // "Hello wor" out of "Hello world" loses "wor" and becomes "Hello ...". In UTF-8 the bytes
    // after a character's first have the form 10xxxxxx, so the inner loop steps back over them to
    // the first byte. Two three-byte characters are used up after two rounds, leaving "...".
    for (int dropped = 0; dropped < 3 && end > 0; ++dropped) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(processed[end]) & 0xC0) == 0x80) --end;
    }
    return processed.substr(0, end) + "...";
}

void UITextShadowHelper::awake() {
    _frontLabel = node().get<ui::Label>();
    if (shadowLabel && _frontLabel) {
        // One depth below the front label, so a front at 5 puts the shadow at 4; UpdateText
        // restores the same gap if either depth changes.
        shadowLabel->depth = _frontLabel->depth - 1;
        shadowLabel->node().setName(node().name() + "Shadow");
    }
}

void UITextShadowHelper::update() {
    if (shadowLabel && shadowLabel == _frontLabel) {
        eng::Log::error("front and shadow label are the same! (" + node().name() + ")");
        // Clearing the reference keeps the error from being logged again every frame, and stops
        // UpdateText from treating one label as both front and shadow.
        shadowLabel = nullptr;
    }
    if (!updateDynamically) return;
    if (!_frontLabel) _frontLabel = node().get<ui::Label>();
    UpdateText();
}

// The front label is the source for text, depth, name and position, so edits made directly to the
// shadow are overwritten. Text, depth and name are written only when they differ.
void UITextShadowHelper::UpdateText() {
    if (!shadowLabel || !_frontLabel) return;
    _frontLabel->color = frontColor;
    _frontLabel->effectColor = shadowColor;
    if (shadowLabel->text != _frontLabel->text) shadowLabel->text = _frontLabel->text;
    shadowLabel->color = shadowColor;
    if (_frontLabel->depth != shadowLabel->depth + 1) shadowLabel->depth = _frontLabel->depth - 1;
    const std::string name = node().name() + "Shadow";
    if (shadowLabel->node().name() != name) shadowLabel->node().setName(name);
    // The sum uses the front node's local position, so the offset holds as intended when both
    // nodes share a parent.
    shadowLabel->node().xform().setLocalPosition(node().xform().localPosition() + shadowOffset);
}

void UITextShadowHelper::onEnable() {
    if (shadowLabel) shadowLabel->node().activate(true);
}

void UITextShadowHelper::onDisable() {
    if (shadowLabel) shadowLabel->node().activate(false);
}

// _frontLabel needs no mapping because awake looks it up on the node itself.
void UITextShadowHelper::remapReferences(const eng::CloneMap& map) {
    shadowLabel = map.map(shadowLabel);
}

// The guard keeps the first recorded position; without it, a later call would store wherever the
// label had been moved to since.
void CoinLabelSizer::Init() {
    if (_hasInited) return;
    if (coinLabel) originalLabelPos = coinLabel->node().xform().localPosition();
    _hasInited = true;
}

void CoinLabelSizer::EnableCoinLabel(bool enable) {
    if (coinIcon) coinIcon->node().activate(enable);
    if (coinLabel) coinLabel->node().activate(enable);
}

void CoinLabelSizer::NewCoinAmount(const std::string& coinAmount) {
    Init();
    if (!coinLabel) return;
    coinLabel->text = coinAmount;
    // Measured after the new text is set, and scaled to the parent's units: a printed width of 80
    // at scale 0.5 gives 40. The floor of 1 keeps the width above zero even for empty text.
    cachedWidth = std::max(1.0f, coinLabel->printedSize().x * coinLabel->node().xform().localScale().x);
    if (coinIcon) coinIcon->makePixelPerfect();
    // A static panel draws its widgets where they were: it sees the new text's layout once and is
    // static from then on.
    if (ui::Panel* p = ui::Panel::of(coinLabel->node())) {
        p->isStatic = false;
        p->refresh();
        p->isStatic = true;
    }
}

void CoinLabelSizer::remapReferences(const eng::CloneMap& map) {
    coinIcon = map.map(coinIcon);
    coinLabel = map.map(coinLabel);
}

namespace uiwidgets {
void registerTextTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<UITextShadowHelper>(
        "UITextShadowHelper",
        {ENG_FIELD(UITextShadowHelper, shadowLabel), ENG_FIELD(UITextShadowHelper, frontColor),
         ENG_FIELD(UITextShadowHelper, shadowColor), ENG_FIELD(UITextShadowHelper, updateDynamically),
         ENG_FIELD(UITextShadowHelper, fakeHD), ENG_FIELD(UITextShadowHelper, shadowOffset)});
    TypeRegistry::add<CoinLabelSizer>(
        "CoinLabelSizer", {ENG_FIELD(CoinLabelSizer, coinIcon), ENG_FIELD(CoinLabelSizer, coinLabel),
                           ENG_FIELD(CoinLabelSizer, coinDist)});
    TypeRegistry::add<UIText>("UIText", {ENG_FIELD(UIText, label), ENG_FIELD(UIText, sKey)});
    // Registered without fields, as its label comes from awake.
    TypeRegistry::add<UILabelLimiter>("UILabelLimiter");
}
}  // namespace uiwidgets
