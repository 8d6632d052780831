/*
 * Moves a label along a straight line in a routine that advances a 0 to 1 progress value each
 * frame and derives position and alpha from it. Activation hides the label and captures its
 * transform and colour, which the routine later starts from. Two flags link the routine to the
 * activation hooks: one blocks overlapping scrolls, the other marks an object for removal.
 */
#include "ui/ingame/ScrollingTextLabel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void ScrollingTextLabel::onEnable() {
    if (label) {
        label->node().activate(false);
        _labelTransform = &label->node().xform();
        _labelBaseColor = label->color;
    }
    // Still set here only if a self-destroying scroll began earlier and never reached its own
    // destroy call.
    if (_destroyOnDisable) world().destroy(node());
}

void ScrollingTextLabel::onDisable() {
    // A routine cut short never clears this itself, and StartScrolling would then refuse each
    // later call.
    _isScrolling = false;
}

void ScrollingTextLabel::StartScrolling(const std::string& text, eng::Vec3 startLocalPos,
                                        eng::Vec3 endLocalPos, float duration, float fadeOutDuration,
                                        bool destroyWhenDone) {
    if (duration <= 0.0f) {
        eng::Log::error("Duration must be > 0");
        return;
    }
    if (_isScrolling) return;
    startRoutine(Scroll(text, startLocalPos, endLocalPos, duration, fadeOutDuration, destroyWhenDone),
                 "Scroll");
}

// The text is taken by value because the routine outlives the caller's string.
eng::Routine ScrollingTextLabel::Scroll(std::string text, eng::Vec3 from, eng::Vec3 to, float duration,
                                        float fadeOutDuration, bool destroyWhenDone) {
    _isScrolling = true;
    _destroyOnDisable = destroyWhenDone;
    // With duration 2 and fade 0.5 the fade starts at 0.75, so at progress 0.875 the alpha is half
    // the base. A fade longer than the duration clamps to 0 and spans the whole way.
    const float fadeStart = std::clamp((duration - fadeOutDuration) / duration, 0.0f, 1.0f);
    from.z = to.z = -1.0f;
    // A scroll started before the component's first activation captures the label here.
    if (label && !_labelTransform) _labelTransform = &label->node().xform();
    if (label) {
        label->node().activate(true);
        label->text = text;
        label->color = _labelBaseColor;
    }
    for (float t = 0.0f;;) {
        t = std::clamp(t + eng::Time::delta() / duration, 0.0f, 1.0f);
        if (label) {
            if (_labelTransform) _labelTransform->setLocalPosition(from + (to - from) * t);
            // A fade start of 1 leaves no span to fade over: the text stays until it hides.
            if (t >= fadeStart && fadeStart < 1.0f)
                label->setAlpha(_labelBaseColor.a * (1.0f - (t - fadeStart) / (1.0f - fadeStart)));
        }
        // Yielding before the end test lets the final position stay for a frame before the label
        // hides.
        co_yield eng::NextFrame{};
        if (t >= 1.0f) break;
    }
    if (label) label->node().activate(false);
    _isScrolling = false;
    if (destroyWhenDone) world().destroy(node());
}

void ScrollingTextLabel::registerType() {
    eng::TypeRegistry::add<ScrollingTextLabel>("ScrollingTextLabel", {ENG_FIELD(ScrollingTextLabel, label)});
}
