/*
 * Shows progress as a row of dots whose sprite names are the only record of it:
 * SetMissionSetProgress writes the names and BounceNextProgressDot counts them to find the next
 * dot. Until InitData or SetNum has run, no dot is in use and both of these leave the dots alone.
 * Blink copies made by a running bounce are kept in a shared list, so that a new progress can
 * remove them at once.
 */
#include "ui/celebration/BaseMissionProgress.h"

#include <algorithm>

#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "framework/random/Easings.h"
#include "framework/scene/TransformExtensions.h"

using Tovrik::Common::Extensions::TransformExtensions;
using Tovrik::Common::Utility::Easings;

void BaseMissionProgress::InitData() {
    // SetNum(6) on four dots grows the list to six; without this guard the next call would store 6
    // as defaultNum.
    if (isInit) return;
    isInit = true;
    effectiveNum = defaultNum = static_cast<int>(_fillSprites.size());
}

void BaseMissionProgress::SetNum(int num) {
    InitData();
    effectiveNum = std::max(num, 0);
    ui::Sprite* first = _fillSprites.empty() ? nullptr : _fillSprites.front();
    while (first && static_cast<int>(_fillSprites.size()) < effectiveNum) {
        eng::Node& made =
            world().clone(first->node(), fillMParnt ? fillMParnt : first->node().parent(), false);
        auto* dot = made.get<ui::Sprite>();
        // A clone without a sprite never lengthens the list, so staying in the loop would repeat
        // it for ever.
        if (!dot) break;
        dot->depth = first->depth + 1;
        TransformExtensions::Reset(made.xform());
        _fillSprites.push_back(dot);
    }
    // Surplus dots are hidden and kept, so a later, larger number uses them again before cloning:
    // with six dots, SetNum(3) hides the last three.
    for (std::size_t i = 0; i < _fillSprites.size(); ++i)
        if (_fillSprites[i]) _fillSprites[i]->node().activate(static_cast<int>(i) < effectiveNum);
}

void BaseMissionProgress::SetMissionSetProgress(int progress) {
    for (auto& blink : _cachedBlinks)
        if (blink) world().destroy(*blink);
    _cachedBlinks.clear();
    const std::size_t used =
        std::min(_fillSprites.size(), static_cast<std::size_t>(std::max(effectiveNum, 0)));
    for (std::size_t i = 0; i < used; ++i) {
        if (!_fillSprites[i]) continue;
        _fillSprites[i]->spriteName = static_cast<int>(i) < progress ? ACTIVE_DOT : INACTIVE_DOT;
        _fillSprites[i]->node().xform().setLocalScale({1, 1, 1});
    }
}

void BaseMissionProgress::BounceNextProgressDot(std::function<void()> callback) {
    // The count of completed dots serves as the index of the next one, which holds only while
    // completed dots stand first: two completed of four give 2, the third dot.
    const auto i =
        static_cast<int>(std::count_if(_fillSprites.begin(), _fillSprites.end(),
                                       [](ui::Sprite* s) { return s && s->spriteName == ACTIVE_DOT; }));
    if (i >= effectiveNum || i >= static_cast<int>(_fillSprites.size())) return;
    ui::Sprite* dot = _fillSprites[static_cast<std::size_t>(i)];
    if (!dot) return;
    // Renamed before the routine starts, so a second call during the bounce already moves on to
    // the following dot.
    dot->spriteName = ACTIVE_DOT;
    startRoutine(BounceObject(dot, _bounceEffectDuration, std::move(callback)));
}

eng::Routine BaseMissionProgress::BounceObject(eng::Ref<ui::Sprite> spriteToBounce, float duration,
                                               std::function<void()> callWhenFinished) {
    if (!spriteToBounce) co_return;
    eng::Node& copy = world().clone(spriteToBounce->node(), &spriteToBounce->node(), false);
    TransformExtensions::Reset(copy.xform());
    eng::Ref<eng::Node> blink(&copy);
    if (auto* s = copy.get<ui::Sprite>()) {
        s->depth = spriteToBounce->depth + 1;
        s->color = eng::Color(1, 1, 1, 0);
    }
    _cachedBlinks.push_back(blink);
    // At a duration of 0.4 the copy is visible only between 0.04 and 0.08 seconds. The last step
    // can read the curve past 1, which is why the scale is set to exactly 1 after the loop.
    for (float elapsed = 0; elapsed <= duration;) {
        elapsed += eng::Time::unscaledDelta();
        const float e = _progressCellScaleEffect.evaluate(duration > 0 ? elapsed / duration : 1);
        // A copy that SetMissionSetProgress removed meanwhile is skipped; the dot still bounces.
        if (blink)
            if (auto* s = blink->get<ui::Sprite>())
                s->setAlpha(duration / 10 < elapsed && elapsed < duration / 5
                                ? Easings::BackEaseOut(elapsed / (duration / 10))
                                : 0);
        if (spriteToBounce) spriteToBounce->node().xform().setLocalScale(eng::Vec3::one() * e);
        co_yield eng::NextFrame{};
    }
    std::erase_if(_cachedBlinks, [&](const eng::Ref<eng::Node>& r) { return !r || r.get() == blink.get(); });
    if (blink) world().destroy(*blink);
    if (spriteToBounce) spriteToBounce->node().xform().setLocalScale({1, 1, 1});
    // Called last, when the copy is gone and the scale restored, so the callback may start the
    // next bounce.
    if (callWhenFinished) callWhenFinished();
}

void BaseMissionProgress::remapReferences(const eng::CloneMap& map) {
    fillMParnt = map.map(fillMParnt);
    for (auto*& s : _fillSprites) s = map.map(s);
}

void BaseMissionProgress::registerType() {
    eng::TypeRegistry::add<BaseMissionProgress>(
        "BaseMissionProgress",
        {ENG_FIELD(BaseMissionProgress, fillMParnt), ENG_FIELD(BaseMissionProgress, _fillSprites),
         ENG_FIELD(BaseMissionProgress, _progressCellScaleEffect),
         ENG_FIELD(BaseMissionProgress, _bounceEffectDuration), ENG_FIELD(BaseMissionProgress, defaultNum)});
}
