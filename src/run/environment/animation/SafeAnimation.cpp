/*
 * Forwards clip calls to a weakly held player. The start calls share one path: resolve the handle,
 * return if it is empty, act on the player, then hand a text to Raise for the listeners. The
 * overloads that take a name also store it in curAnimationName, which SetCurrentAnimtionSpeed
 * later uses to find the state again. Work on a single state goes through GetAnimationState, whose
 * null answer callers take as nothing to do.
 */
#include "run/environment/animation/SafeAnimation.h"

#include <cstdio>

#include "data/store/Globals.h"
#include "engine/core/Node.h"

namespace NORVAK::Common {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 0.3f prints as "0.3" although its
// double value is slightly larger. The longest result is far below 32 characters.
std::string NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

SafeAnimation::SafeAnimation(eng::ClipPlayer* animation, bool loggingEnabled)
    : _loggingEnabled(loggingEnabled), _animation(animation) {
    // Room for the longest clip name (a queued copy's "<clip> (queued)"): taking the name of each clip
    // started then never grows it in play.
    curAnimationName.reserve(kNameRoom);
}

// The arguments object lives on the stack for this one call, so a listener that wants the text
// later must copy it. With an empty detail the text still ends in a space, as in "Stop() ".
void SafeAnimation::Raise(const char* operation, const std::string& detail) {
    if (_loggingEnabled) DebugLog(operation, detail);
    if (OnSafeAnimationEvent.empty()) return;
    SafeAnimationEventEventArgs args(std::string(operation) + "() " + detail);
    OnSafeAnimationEvent.invoke(*this, args);
}

void SafeAnimation::Play(const std::string& name) {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    a->play(name);
    curAnimationName = name;
    // The detail would be joined before Raise could decline it, hence the check here. Play("run")
    // publishes "Play() run , run".
    if (Watched()) Raise("Play", name + " , " + name);
}

void SafeAnimation::Play() {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    a->play();
    Raise("Play", "");
}

void SafeAnimation::CrossFade(const std::string& name) {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    a->crossFade(name);
    curAnimationName = name;
    // No Watched check is needed: the name is passed on as it is, and Raise composes its text only
    // when there is a listener.
    Raise("CrossFade", name);
}

void SafeAnimation::CrossFade(const std::string& name, float fadeLength) {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    a->crossFade(name, fadeLength);
    curAnimationName = name;
    if (Watched()) Raise("CrossFade", name + " , " + NumberText(fadeLength));
}

void SafeAnimation::CrossFadeQueued(const std::string& name) {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    // A queued start plays under a state with its own name, so that name is stored instead of the
    // requested one; a later speed change then reaches the queued copy. When no state comes back,
    // the previous name stays.
    if (eng::ClipState* s = a->crossFadeQueued(name)) curAnimationName = s->name();
    Raise("CrossFadeQueued", name);
}

void SafeAnimation::CrossFadeQueued(const std::string& name, float fadeLength) {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    if (eng::ClipState* s = a->crossFadeQueued(name, fadeLength)) curAnimationName = s->name();
    if (Watched()) Raise("CrossFadeQueued", name + " , " + NumberText(fadeLength));
}

void SafeAnimation::Stop() {
    eng::ClipPlayer* a = _animation.get();
    if (!a) return;
    // curAnimationName is kept, so a speed set after a stop still goes to the clip last started by
    // name.
    a->stop();
    Raise("Stop", "");
}

void SafeAnimation::SetSpeed(const std::string& name, float speed) {
    if (eng::ClipState* s = GetAnimationState(name)) SetSpeed(*s, speed);
}

// 0.2 becomes 0.5, while 0.5 and 1.3 pass unchanged. It works on the given state alone and does
// not need the player.
void SafeAnimation::SetSpeed(eng::ClipState& state, float speed) {
    state.setSpeed(speed < MinimumSpeed ? MinimumSpeed : speed);
}

// Writes past the SetSpeed floor: 0.1 stays 0.1 here. The state is looked up by name on each call
// instead of being held as a pointer, so a removed state gives null and not a stale address.
void SafeAnimation::SetCurrentAnimtionSpeed(float speed) {
    if (curAnimationName.empty()) return;
    if (eng::ClipState* s = GetAnimationState(curAnimationName)) s->setSpeed(speed);
}

bool SafeAnimation::HasAnimationClip(const std::string& name) const {
    // An empty name is answered here without asking the player; HasAnimationState passes it on.
    if (name.empty()) return false;
    eng::ClipPlayer* a = _animation.get();
    return a && a->has(name);
}

bool SafeAnimation::HasAnimationState(const std::string& name) const {
    eng::ClipPlayer* a = _animation.get();
    return a && a->has(name);
}

// The shared pointer keeps the clip alive for the caller even if the state goes away.
std::shared_ptr<const eng::Clip> SafeAnimation::GetAnimationClip(const std::string& name) const {
    eng::ClipState* s = GetAnimationState(name);
    return s ? s->clipPtr() : nullptr;
}

eng::ClipState* SafeAnimation::GetAnimationState(const std::string& name) const {
    eng::ClipPlayer* a = _animation.get();
    return a ? a->state(name) : nullptr;
}

bool SafeAnimation::IsPlaying(const std::string& name) const {
    eng::ClipPlayer* a = _animation.get();
    return a && a->isPlaying(name);
}

void SafeAnimation::AddClip(std::shared_ptr<const eng::Clip> clip, const std::string& newName) {
    if (eng::ClipPlayer* a = _animation.get()) a->addClip(std::move(clip), newName);
}

void SafeAnimation::SetEnabled(const std::string& name, bool isEnabled) {
    if (eng::ClipState* s = GetAnimationState(name)) s->setEnabled(isEnabled);
}

void SafeAnimation::SetRotation(eng::Quat rotation) {
    if (eng::ClipPlayer* a = _animation.get()) a->node().xform().setRotation(rotation);
}

void SafeAnimation::SetLocalRotation(eng::Quat rotation) {
    if (eng::ClipPlayer* a = _animation.get()) a->node().xform().setLocalRotation(rotation);
}

// Works on the player passed in, not on the wrapped one, so it does not depend on the weak handle.
void SafeAnimation::TryAddAnimationEvent(eng::ClipPlayer& animationInstance, const std::string& animationName,
                                         const eng::ClipEvent& animationEvent) {
    Globals::TryAddAnimationEvent(animationInstance, animationName, animationEvent);
}

}  // namespace NORVAK::Common
