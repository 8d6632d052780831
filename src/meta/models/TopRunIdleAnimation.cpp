/*
 * Plays clips on a ClipPlayer through one coroutine at a time, which counts down the current
 * clip's remaining time. Each TR_ call registers the clips it needs and hands a new routine to
 * Start, which replaces the running one. The frame step then stores the frame's delta in dt_ and
 * resumes the routine, which reads it. Waking has to find the player first, since without one no
 * clip is registered or played, though the timing still runs.
 */
#include "meta/models/TopRunIdleAnimation.h"

#include <algorithm>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Depth first, with the node's own player before those of its children; null when the subtree has
// none.
eng::ClipPlayer* FindPlayer(eng::Node& n) {
    if (auto* p = n.get<eng::ClipPlayer>()) return p;
    for (const auto& c : n.children())
        if (auto* p = FindPlayer(*c)) return p;
    return nullptr;
}

}  // namespace

void TopRunIdleAnimation::awake() {
    // Searches the own subtree, then that of each ancestor in turn, so the nearest player wins. A
    // Target that is already set is kept.
    for (eng::Node* n = &node(); n && !Target; n = n->parent()) Target = FindPlayer(*n);
    if (!Target) eng::Log::error("AvatarAnimations: No animation component for avatar animations");
}

void TopRunIdleAnimation::update() {
    Step(eng::Time::delta());
}

void TopRunIdleAnimation::Step(float dt) {
    // PlayIdleAnimations gates the hit and miss routines too: without an earlier TR_ActivateIdle
    // they get no further than the step made in Start.
    if (!PlayIdleAnimations || !animationRoutine.valid() || paused) return;
    dt_ = dt;
    if (!animationRoutine.done()) animationRoutine.step();
}

void TopRunIdleAnimation::Start(eng::Routine r) {
    animationRoutine = std::move(r);
    // The first step runs at once, so the clip begins in the calling frame; a zero delta keeps the
    // last frame's time out of the new countdown.
    dt_ = 0;
    animationRoutine.step();
}

void TopRunIdleAnimation::Register(const ClipPtr& clip) {
    // Clips are known to the player by name, so a second clip with a name already present is not
    // added.
    if (clip && Target && !Target->has(clip->name())) Target->addClip(clip, clip->name());
}

void TopRunIdleAnimation::Play(const ClipPtr& clip, float fade) {
    // Recorded even without a player, so currentClip still tells which clip was chosen.
    current_ = clip;
    if (!clip || !Target) return;
    if (fade > 0)
        Target->crossFade(clip->name(), fade);
    else
        Target->play(clip->name());
}

void TopRunIdleAnimation::TR_ActivateIdle() {
    PlayIdleAnimations = true;
    Register(topRunStart);
    for (const ClipPtr& c : topRunIdles) Register(c);
    Start(IdleRoutine());
}

void TopRunIdleAnimation::TR_PlayMiss() {
    for (const ClipPtr& c : topRunHandMiss) Register(c);
    Start(FinishRoutine(&topRunHandMiss));
}

void TopRunIdleAnimation::TR_PlayHit() {
    // Each call appends the weighted copies again, so the proportions stay those of the weights.
    for (const AnimationElement& e : topRunHandHit)
        for (int i = 0; i < e.propability; ++i) topRunHandHitWeighted.push_back(e.clip);
    for (const ClipPtr& c : topRunHandHitWeighted) Register(c);
    Start(FinishRoutine(&topRunHandHitWeighted));
}

eng::Routine TopRunIdleAnimation::IdleRoutine() {
    ClipPtr selected;
    Play(topRunStart, 0);
    nextAnimationTime = topRunStart ? topRunStart->length() : 0;
    for (;;) {
        while (nextAnimationTime > 0) {
            co_yield eng::NextFrame{};
            // Subtracted after the resume, when dt_ holds the delta of the frame that has just
            // arrived.
            nextAnimationTime -= dt_;
        }
        if (!PlayIdleAnimations) co_return;
        std::vector<ClipPtr> others;
        for (const ClipPtr& c : topRunIdles)
            if (c != selected) others.push_back(c);
        // With a single idle clip the list of others is empty from the second round on, so
        // selected stays and the same clip plays again.
        if (!others.empty())
            selected = others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(random_)];
        // An empty idle list: the start clip stands; wait a frame rather than spin.
        if (!selected) {
            co_yield eng::NextFrame{};
            continue;
        }
        Play(selected, 0);
        // The floor forces at least one wait: a clip of length 0 would skip the countdown and loop
        // here without ever yielding.
        nextAnimationTime = std::max(selected->length(), 1e-3f);
    }
}

// The coroutine keeps the pointer, not a copy, so the list has to outlive it; both callers pass a
// member vector. With an empty list the event fires before Start returns.
eng::Routine TopRunIdleAnimation::FinishRoutine(const std::vector<ClipPtr>* clips) {
    if (!clips->empty()) {
        const ClipPtr clip =
            (*clips)[std::uniform_int_distribution<std::size_t>(0, clips->size() - 1)(random_)];
        Play(clip, 0.1f);
        nextAnimationTime = clip ? clip->length() : 0;
        // A clip of 1 s reports after about 0.75 s, while one of 0.25 s or less reports without
        // waiting.
        while (nextAnimationTime > 0.25f) {
            co_yield eng::NextFrame{};
            nextAnimationTime -= dt_;
        }
    }
    // Lowered before the event, so listeners already see the idle state as ended.
    PlayIdleAnimations = false;
    AnimationFinished.invoke();
}

void TopRunIdleAnimation::remapReferences(const eng::CloneMap& map) {
    // Target is a raw pointer into the tree, so a clone has to be pointed at its own player.
    Target = map.map(Target);
}

void TopRunIdleAnimation::registerType() {
    using A = TopRunIdleAnimation;
    eng::TypeRegistry::add<A>("TopRunIdleAnimation",
                              {ENG_FIELD(A, topRunStart), ENG_FIELD(A, topRunIdles),
                               ENG_FIELD(A, topRunHandMiss), ENG_FIELD(A, topRunHandHit)});
}
