#pragma once
// Runs a character model on the spot for the brag celebration: the character part's own run clip, or
// this component's default run, or the outfit's high-score run when the outfit names one among the
// alternates.
//
// Ownership: a component of the avatar template. The clips are shared resources; the animation
// component is a link into the avatar, looked up on first use.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace eng {
class Clip;
class ClipPlayer;
}  // namespace eng

class CharacterAnimationControl : public eng::Script {
  public:
    using ClipPtr = std::shared_ptr<const eng::Clip>;

    CharacterAnimationControl() = default;
    CharacterAnimationControl(const CharacterAnimationControl& o)
        : eng::Script(o),
          _runAnimation(o._runAnimation),
          _alternateRunAnimations(o._alternateRunAnimations) {}

    void Play();
    // The playback speed of the clip Play started.
    void Speed(float speed);

    const std::vector<ClipPtr>& AlternateRunAnimations() const { return _alternateRunAnimations; }
    const ClipPtr& CurrentAnimation() const { return _currentAnimation; }

    ClipPtr _runAnimation;
    std::vector<ClipPtr> _alternateRunAnimations;

    static void registerType();

  private:
    eng::Ref<eng::ClipPlayer> _animationComponent;
    bool _animationLookedUp = false;
    ClipPtr _currentAnimation;
};
