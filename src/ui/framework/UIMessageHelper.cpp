/*
 * Puts a text on one label, waits, flattens it and switches the label's node off again. The static
 * entry reaches the label through the screen controller, and a routine started for the message
 * does the timing. At its end the routine tells the controller, so queued texts follow one
 * another.
 */
#include "ui/framework/UIMessageHelper.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "meta/progression/Upgrades.h"
#include "ui/framework/UIScreenController.h"

UIMessageHelper* UIMessageHelper::Instance() {
    auto* c = UIScreenController::Instance();
    return c ? c->messageHelper : nullptr;
}

const std::string& UIMessageHelper::PowerupName(PowerupType type) {
    const auto row = Upgrades::upgrades.find(type);
    if (row == Upgrades::upgrades.end() || row->second.name.empty()) {
        // The fallback name lives in a per-thread string because a reference is returned; a plain
        // local would be gone by then.
        thread_local std::string unnamed;
        unnamed.assign(NameOf(type));
        return unnamed;
    }
    // Kept in the text table: a power-up's message is shown at each pick-up, inside the run's frames.
    return Strings::Text(row->second.name);
}

void UIMessageHelper::Show(const std::string& text, bool bigText, float hideTime, bool useRealTime) {
    if (UIMessageHelper* m = Instance())
        m->ShowMessage(text, bigText, hideTime, useRealTime);
    else if (!UIScreenController::isInstanced())
        UIScreenController::QueueMessage(text, hideTime, useRealTime);
}

void UIMessageHelper::awake() {
    smallsize = {0.88f, 0.88f, 1};
    bigsize = {0.6f, 0.6f, 1};
    _label = node().get<ui::Label>();
    if (_label) _label->setAlpha(0.0f);
    node().activate(false);
}

void UIMessageHelper::ShowMessage(const std::string& message, bool bigText, float hideTime,
                                  bool useRealTime) {
    _HideTime = hideTime;
    // A new message lifts an earlier DisableShowLabel, so the label can be seen again.
    _wasPermanentlyHidden = false;
    node().activate(true);
    if (!_label) _label = node().get<ui::Label>();
    if (_label) {
        _label->setEnabled(true);
        _label->text = message;
        _label->color = shownColor;
    }
    if (tfLabel) tfLabel->xform().setLocalScale(bigText ? bigsize : smallsize);
    // A message shown over another starts a second hide routine beside the first: whichever ends first
    // hides the label (which ends the other) and moves the queue on.
    startRoutine(FadeOut(useRealTime, hideTime), "FadeOut");
}

eng::Routine UIMessageHelper::FadeOut(bool useRealTime, float hideTime) {
    if (useRealTime)
        co_yield eng::RealSeconds{hideTime};
    else
        co_yield eng::ScaledSeconds{hideTime};
    // The scale is read after the wait, because the size set for the message is what must come
    // back at the end.
    eng::Xform& xf = tfLabel ? tfLabel->xform() : node().xform();
    const eng::Vec3 from = xf.localScale();
    const eng::Vec3 to{from.x, 0.0f, from.z};
    for (float p = 0.0f; p < 1.0f;) {
        // With frames of 0.06 s, p runs 0.3, 0.6, 0.9, 1.2; the clamp turns the last into 1, so
        // the height ends at 0.
        p += eng::Time::delta() / SQUASH_TIME;
        const float t = std::clamp(p, 0.0f, 1.0f);
        xf.setLocalScale(from + (to - from) * t);
        co_yield eng::NextFrame{};
    }
    if (useRealTime)
        co_yield eng::RealSeconds{HIDE_PAUSE};
    else
        co_yield eng::ScaledSeconds{HIDE_PAUSE};
    if (_label) _label->text.clear();
    // The scale comes back once the text is empty, so the old text does not pop up again. The
    // controller is told last: a next message activates the node, which a later deactivation would
    // undo.
    xf.setLocalScale(from);
    node().activate(false);
    if (UIScreenController* c = UIScreenController::Instance()) c->ReadyForNextMessage();
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
    if (_label) _label->setEnabled(!hidden && !_wasPermanentlyHidden);
}

void UIMessageHelper::DisableShowLabel() {
    // Marked only while a text stands, so that SetTemporaryHidden(false) does not bring that text
    // back.
    if (_label && !_label->text.empty()) _wasPermanentlyHidden = true;
    if (_label) _label->setEnabled(false);
}

void UIMessageHelper::remapReferences(const eng::CloneMap& map) {
    tfLabel = map.map(tfLabel);
}

void UIMessageHelper::registerType() {
    eng::TypeRegistry::add<UIMessageHelper>(
        "UIMessageHelper", {ENG_FIELD(UIMessageHelper, shownColor), ENG_FIELD(UIMessageHelper, tfLabel)});
}
