/*
 * Writes tables of sounds, particle switches and effects into animation clips as events and acts
 * on them when the clips reach those frames. Each event carries the index of its table entry, so
 * the handlers find the entry by position and ignore an index outside their table. For particle
 * switches and effects, a broadcaster on the clip player's node receives the event and passes the
 * index to its subscribers. The tables and subscriptions must therefore be in place before an
 * event can have an effect.
 */
#include "run/environment/animation/KeyframeEvents.h"

#include <algorithm>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "run/control/Game.h"
#include "run/environment/audio/So.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

// One table entry as an event of the clip of that state: at frame / the clip's frame rate, carrying
// the index, calling the named receiver. False when the state is missing or the event was there.
bool WriteEvent(eng::ClipPlayer& animation, const std::string& clip, int frame, const char* function,
                int index) {
    // The state supplies the frame rate that turns a frame into a time: frame 40 at 30 frames per
    // second becomes about 1.33 seconds.
    eng::ClipState* state = animation.state(clip);
    if (!state) return false;
    eng::ClipEvent e;
    e.time = static_cast<float>(frame) / state->frameRate();
    e.functionName = function;
    e.arg = eng::ClipEventArg::Int;
    e.intParameter = index;
    e.requireReceiver = true;
    return Globals::TryAddAnimationEvent(animation, clip, e);
}

eng::ClipPlayer* FindAnimation(const eng::Node& n) {
    return n.findInTree<eng::ClipPlayer>(true);
}

}  // namespace

void AnimationEventBroadcaster::DoKeyframeAnimation(int soundIndex) {
    if (!SendDoKeyframeAnimation.empty()) SendDoKeyframeAnimation.invoke(soundIndex);
}

void AnimationEventBroadcaster::DoKeyframeEffect(int index) {
    if (!SendDoKeyframeEffect.empty()) SendDoKeyframeEffect.invoke(index);
}

void AnimationEventBroadcaster::PlayKeyframeAnimation(int soundIndex) {
    if (!SendPlayKeyframeAnimation.empty()) SendPlayKeyframeAnimation.invoke(soundIndex);
}

void AnimationEventBroadcaster::SetAnimationSpeedEvent(float value) {
    if (SendSetAnimationSpeedEvent.empty()) return;
    // The event itself, as its clip holds it, when the clip player on this object is passing it.
    if (const eng::ClipPlayer* player = node().get<eng::ClipPlayer>())
        if (const eng::ClipEvent* firing = player->firingEvent();
            firing && firing->functionName == "SetAnimationSpeedEvent") {
            // Subscribers get the clip's whole event here, while a call from code gives them one
            // with just the name and the number filled in.
            SendSetAnimationSpeedEvent.invoke(*firing);
            return;
        }
    // Called from code: an event made around the number.
    eng::ClipEvent e;
    e.functionName = "SetAnimationSpeedEvent";
    e.arg = eng::ClipEventArg::Float;
    e.floatParameter = value;
    SendSetAnimationSpeedEvent.invoke(e);
}

std::vector<std::string>& AnimationSoundPlayer::nodesInitialized() {
    static std::vector<std::string> names;
    return names;
}

void AnimationSoundPlayer::start() {
    auto& names = nodesInitialized();
    // The list is shared by all sound players and lasts as long as the program, so events are
    // added once per node name; a second object with the same name adds none.
    if (std::find(names.begin(), names.end(), node().name()) != names.end()) return;
    names.push_back(node().name());
    for (const KeyFrameAudio& key : AudioClips) Add(key);
}

void AnimationSoundPlayer::Add(const KeyFrameAudio& key) {
    // The animation is authored on the component or set by a subclass; without one nothing is written.
    eng::ClipPlayer* animation = TargetAnimation.get();
    if (!animation) return;
    eng::ClipState* state = animation->state(key.clip);
    if (!state || !state->clipPtr()) return;
    // The index moves on only when the event was written, which keeps it in step with
    // AudioClipsInitialized. If the second of three keys is refused, the third is stored at
    // position 1 and its event carries 1.
    if (WriteEvent(*animation, key.clip, key.KeyFrame, "PlayKeyframeAnimation", nextAudioClipIndex)) {
        ++nextAudioClipIndex;
        AudioClipsInitialized.push_back(key);
    }
}

void AnimationSoundPlayer::PlayKeyframeAnimation(int soundIndex) {
    if (soundIndex < 0 || soundIndex >= static_cast<int>(AudioClipsInitialized.size())) return;
    KeyFrameAudio& entry = AudioClipsInitialized[static_cast<std::size_t>(soundIndex)];
    // A callback takes the place of the sound, so an entry that has one does not reach the sound
    // player.
    if (entry.Callback) {
        entry.Callback(entry);
        return;
    }
    if (So* so = So::Instance()) so->playSound(entry.Audio, false);
}

void KeyframeBehaviour::Initialize() {
    TargetAnimation = FindAnimation(node());
    eng::ClipPlayer* animation = TargetAnimation.get();
    if (!animation) return;
    auto& broadcaster = animation->node().getOrAdd<AnimationEventBroadcaster>();
    // The handler captures this component, so the scoped subscription is held in a member and must
    // not outlive it.
    _subscription =
        broadcaster.SendDoKeyframeAnimation.subscribeScoped([this](int i) { DoKeyframeAnimation(i); });
    for (std::size_t i = 0; i < Actions.size(); ++i)
        WriteEvent(*animation, Actions[i].clip, Actions[i].KeyFrame, "DoKeyframeAnimation",
                   static_cast<int>(i));
}

void KeyframeBehaviour::DoKeyframeAnimation(int soundIndex) {
    // Events of other tables on the same clips reach this receiver too: an index this table lacks is
    // not its own.
    if (soundIndex < 0 || soundIndex >= static_cast<int>(Actions.size())) return;
    const bool start = Actions[static_cast<std::size_t>(soundIndex)].state;
    for (const auto& p : TargetObjects)
        if (eng::ParticleEmitter* e = p.get()) start ? e->play() : e->stop();
}

void KeyframeEffectMaker::Initialize() {
    if (Game* game = Game::Instance(); game && game->IsInGame.Value()) return;
    // The player is looked up and subscribed to once; while none is found, each later set-up tries
    // again.
    if (!TargetAnimation) {
        TargetAnimation = FindAnimation(node());
        if (eng::ClipPlayer* animation = TargetAnimation.get()) {
            auto& broadcaster = animation->node().getOrAdd<AnimationEventBroadcaster>();
            _subscription =
                broadcaster.SendDoKeyframeEffect.subscribeScoped([this](int i) { DoKeyframeAnimation(i); });
        }
    }
    // A set-up that comes while an earlier one is still waiting replaces it, so the table is
    // written once.
    stopRoutines("DelayAddEvent");
    // A model set up while it is put away (the runner's between runs) writes its table at its next set-up.
    if (isActiveAndEnabled()) startRoutine(DelayAddEvent(), "DelayAddEvent");
}

eng::Routine KeyframeEffectMaker::DelayAddEvent() {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    // The shown model is read after the two waits, so a change made meanwhile counts. For other
    // models the table stays empty, and events written earlier are then dropped by the index
    // check.
    Actions.clear();
    UIModelController* models = UIModelController::Instance();
    if (models && models->currentlyShownModel == Characters::CharacterType::lvbu)
        Actions.push_back({"idle_Lvbu2_1", 40, LvbuIdleEffect, eng::Vec3::zero(), 1.0f});
    WriteTable();
}

void KeyframeEffectMaker::WriteTable() {
    eng::ClipPlayer* animation = TargetAnimation.get();
    if (!animation) return;
    for (std::size_t i = 0; i < Actions.size(); ++i)
        WriteEvent(*animation, Actions[i].clip, Actions[i].keyFrame, "DoKeyframeEffect", static_cast<int>(i));
}

void KeyframeEffectMaker::DoKeyframeAnimation(int index) {
    if (index < 0 || index >= static_cast<int>(Actions.size())) return;
    const KeyframeEffectInfo& info = Actions[static_cast<std::size_t>(index)];
    if (info.effectPath.empty()) return;
    auto tpl = eng::Resources::loadTemplate(info.effectPath);
    if (!tpl) return;
    eng::Node& effect = world().clone(*tpl, &node());
    effect.setLayer(node().layer());
    // The template's own pose and scale are replaced, so the effect sits at the entry's offset in
    // this node's space.
    effect.xform().setLocalPose(eng::Vec3::zero(), eng::Quat::identity());
    effect.xform().setLocalScale(eng::Vec3::one());
    effect.xform().setLocalPosition(info.effectPos);
    // With a delay of 0 or less no removal is started, and the effect stays as a child of this
    // node.
    if (info.destroyDelay > 0) startRoutine(DestroyAfter(eng::Ref<eng::Node>(effect), info.destroyDelay));
}

eng::Routine KeyframeEffectMaker::DestroyAfter(eng::Ref<eng::Node> effect, float seconds) {
    co_yield eng::ScaledSeconds{seconds};
    // The effect may have been destroyed during the wait, for instance along with its parent; the
    // weak handle then gives null.
    if (eng::Node* n = effect.get()) n->world().destroy(*n);
}
