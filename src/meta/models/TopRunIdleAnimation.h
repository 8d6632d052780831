#pragma once
// The character's animations in the celebration of a tournament reward: a start clip, then idle clips
// in random order (two in a row differ whenever the list holds two different clips) while the reward
// waits; once the player answered, a "hit" clip (weighted) or a "miss" clip, after which it reports
// that it has finished, a quarter of a second before that clip ends. A hit or miss list without a
// clip finishes at once.
//
// Ownership: a component on a character model's template; the clips are shared resources. The
// routine is stepped by this component's own frame step only.
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class ClipPlayer;
}  // namespace eng

class TopRunIdleAnimation : public eng::Script {
  public:
    using ClipPtr = std::shared_ptr<const eng::Clip>;
    struct AnimationElement {
        ClipPtr clip;
        // Copies of the clip in the weighted list.
        int propability = 1;
        ENG_RECORD(AnimationElement, ENG_FIELD(AnimationElement, clip),
                   ENG_FIELD(AnimationElement, propability))
    };

    eng::ClipPlayer* Target = nullptr;
    bool PlayIdleAnimations = false;
    bool paused = false;
    ClipPtr topRunStart;
    std::vector<ClipPtr> topRunIdles;
    std::vector<ClipPtr> topRunHandMiss;
    std::vector<AnimationElement> topRunHandHit;
    eng::Event<> AnimationFinished;

    void awake() override;
    void update() override;
    // One frame of the current routine with the frame's delta.
    void Step(float dt);
    void TR_ActivateIdle();
    void TR_PlayMiss();
    void TR_PlayHit();
    // The weighted hit list as the last TR_PlayHit built it.
    const std::vector<ClipPtr>& weightedHits() const { return topRunHandHitWeighted; }
    const eng::Clip* currentClip() const { return current_.get(); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine IdleRoutine();
    eng::Routine FinishRoutine(const std::vector<ClipPtr>* clips);
    void Start(eng::Routine r);
    void Register(const ClipPtr& clip);
    void Play(const ClipPtr& clip, float fade);

    std::vector<ClipPtr> topRunHandHitWeighted;
    eng::Routine animationRoutine;
    ClipPtr current_;
    float nextAnimationTime = 0;
    float dt_ = 0;
    std::mt19937 random_{std::random_device{}()};
};
