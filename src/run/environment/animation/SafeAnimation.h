#pragma once
// The wrapper through which run animations play clips on a clip player: a speed set by name or by
// state never drops below 0.5, setting the speed of a clip that does not exist is ignored, and the
// name of the clip last started is remembered so the current clip's speed can change without its
// name. Every play, cross-fade, queued cross-fade and stop is published as a short text for diagnosis.
//
// Ownership: a plain object holding a weak handle to the clip player. Once the player is gone every
// operation stops where the player is needed: it does nothing (or answers false / null), and a play or
// cross-fade neither takes the clip as the current one nor is published.
#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"

namespace NORVAK::Common {

class SafeAnimation {
  public:
    static constexpr float MinimumSpeed = 0.5f;
    static constexpr std::size_t kNameRoom = 48;

    class SafeAnimationEventEventArgs {
      public:
        explicit SafeAnimationEventEventArgs(std::string message) : _message(std::move(message)) {}
        const std::string& Message() const { return _message; }

      private:
        std::string _message;
    };

    SafeAnimation(eng::ClipPlayer* animation, bool loggingEnabled);

    eng::ClipPlayer* Animation() const { return _animation.get(); }
    void Animation(eng::ClipPlayer* a) { _animation = a; }
    const std::string& CurrentAnimationName() const { return curAnimationName; }

    // Raised after the operation ran, with the wrapper as sender: "<operation>() <detail>".
    eng::Event<SafeAnimation&, const SafeAnimationEventEventArgs&> OnSafeAnimationEvent;

    void Play(const std::string& animationName);
    void Play();
    void CrossFade(const std::string& animationName);
    void CrossFade(const std::string& animationName, float fadeLength);
    void CrossFadeQueued(const std::string& animationName);
    void CrossFadeQueued(const std::string& animationName, float fadeLength);
    void Stop();

    // Speeds below 0.5 become 0.5; a missing clip is ignored.
    void SetSpeed(const std::string& animationClipName, float speed);
    void SetSpeed(eng::ClipState& animationState, float speed);
    // No floor; nothing before a clip was started through the wrapper or once its state is gone.
    void SetCurrentAnimtionSpeed(float speed);

    bool HasAnimation() const { return _animation.get() != nullptr; }
    bool HasAnimationClip(const std::string& animationClipName) const;
    bool HasAnimationState(const std::string& animationStateName) const;
    std::shared_ptr<const eng::Clip> GetAnimationClip(const std::string& animationClipName) const;
    eng::ClipState* GetAnimationState(const std::string& animationStateName) const;
    bool IsPlaying(const std::string& animationName) const;
    void AddClip(std::shared_ptr<const eng::Clip> clip, const std::string& newName);
    void SetEnabled(const std::string& animationName, bool isEnabled);
    void SetRotation(eng::Quat rotation);
    void SetLocalRotation(eng::Quat rotation);
    void TryAddAnimationEvent(eng::ClipPlayer& animationInstance, const std::string& animationName,
                              const eng::ClipEvent& animationEvent);

  private:
    void Raise(const char* operation, const std::string& detail);
    // Whether Raise reaches a log or a listener: callers composing a detail text check it first, so
    // a runner's animation calls make no text when nobody reads it.
    bool Watched() const { return _loggingEnabled || !OnSafeAnimationEvent.empty(); }
    // The logging hook: writes nothing.
    void DebugLog(const std::string& /*methodName*/, const std::string& /*message*/) const {}

    bool _loggingEnabled;
    eng::Ref<eng::ClipPlayer> _animation;
    std::string curAnimationName;
};

}  // namespace NORVAK::Common
