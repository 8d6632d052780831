/*
 * Steps through lists of effect objects, varies when, how fast and from what time clips play, pins
 * a bone to a marker and puts objects on a lane. Random draws happen when a node is switched on,
 * when a state is entered or when a new choice is handed in. Random clip times and speeds are set
 * on the state found under the default clip's name. Register lists the fields that the type
 * registry knows; working state is set up at run time.
 */
#include "run/environment/animation/AnimationComponents.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "engine/platform/Application.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/CoroutineUtil.h"

// --- EffectPlayer -------------------------------------------------------------------------------

void EffectPlayer::awake() {
    for (const auto& e : _effectList)
        if (eng::Node* n = e.get()) n->activate(false);
}

void EffectPlayer::onEnable() {
    const int count = static_cast<int>(_effectList.size());
    _startingIndex = _doRandomizeStartingIndex && count > 0 ? eng::Rng::global().range(0, count) : 0;
    // A random pass time is drawn only when the maximum lies above the duration. With the
    // defaults, 1 and 0, a pass lasts 1 second.
    _selectedDuration =
        _duration < _maxDuration ? eng::Rng::global().range(_duration, _maxDuration) : _duration;
    ResetSequence();
}

void EffectPlayer::ResetSequence() {
    _currentDelay = _delay;
    Show(_startingIndex);
    _currentWait = TimePerEffect();
}

// A pass of 3 seconds over 4 entries gives 0.75 seconds each. The check for an empty list avoids
// dividing by zero.
float EffectPlayer::TimePerEffect() const {
    return _effectList.empty() ? 0.0f : _selectedDuration / static_cast<float>(_effectList.size());
}

void EffectPlayer::Show(int index) {
    const int count = static_cast<int>(_effectList.size());
    if (index < 0 || index >= count) return;
    // The old effect goes off before the new one comes on. When both are the same, as in a looping
    // list of one, the object is switched off and on again.
    if (_currentIndex >= 0 && _currentIndex < count)
        if (eng::Node* old = _effectList[static_cast<std::size_t>(_currentIndex)].get()) old->activate(false);
    _currentIndex = index;
    if (eng::Node* n = _effectList[static_cast<std::size_t>(index)].get()) n->activate(true);
}

void EffectPlayer::update() {
    const float dt = eng::Time::delta();
    // The start delay adds to the first effect's own time: 1 second of delay and 0.5 seconds per
    // effect keep it visible for about 1.5 seconds.
    if (_currentDelay > 0.0f) {
        _currentDelay -= dt;
        if (_currentDelay > 0.0f) return;
    }
    const int count = static_cast<int>(_effectList.size());
    if (count == 0) return;
    // A held effect is shown once, not every frame, because Show would switch it off and on again.
    // Clearing the wait lets the first frame after the hold step on. An index at or past the count
    // changes nothing but still stops the stepping.
    if (_loopFrame >= 0) {
        if (_loopFrame < count && _loopFrame != _currentIndex) Show(_loopFrame);
        _currentWait = 0.0f;
        return;
    }
    if (_currentWait > 0.0f) {
        _currentWait -= dt;
        return;
    }
    int next = _currentIndex + 1;
    if (next >= count) {
        // A single pass ends at the end of the list: after a random start at 2 of 4, just effects
        // 2 and 3 are shown, each for a quarter of the pass time. Looping goes back to index 0,
        // not to the random start.
        if (!_doLoop) {
            if (_currentIndex >= 0 && _currentIndex < count)
                if (eng::Node* n = _effectList[static_cast<std::size_t>(_currentIndex)].get())
                    n->activate(false);
            _currentIndex = 0;
            node().activate(false);
            return;
        }
        next = 0;
    }
    Show(next);
    _currentWait = TimePerEffect();
}

// The copy constructor takes over the source object's links, so each one has to pass through the
// clone map.
void EffectPlayer::remapReferences(const eng::CloneMap& map) {
    for (auto& e : _effectList) e = map.map(e.get());
}

// --- AnimationInitializer -----------------------------------------------------------------------

namespace NORVAK::Common::Visuals {

namespace {
eng::ClipState* DefaultState(eng::ClipPlayer* player) {
    if (!player || !player->defaultClip()) return nullptr;
    return player->state(player->defaultClip()->name());
}
}  // namespace

// The flag is set even when no player was found, so the search is not repeated. Copies start with
// the flag unset and search their own node.
void AnimationInitializer::Initialize() {
    if (_initialized) return;
    _animation = node().get<eng::ClipPlayer>();
    _initialized = true;
}

AnimationInitializer::Config AnimationInitializer::ClampToDefaultAnimationLength(const Config& config,
                                                                                 bool /*validating*/) const {
    eng::ClipPlayer* player = _animation.get();
    if (!player || !player->defaultClip()) return config;
    const float length = player->defaultClip()->length();
    return {eng::mathf::clamp(config.StartTimeMin, 0.0f, length),
            eng::mathf::clamp(config.StartTimeMax, 0.0f, length)};
}

void AnimationInitializer::InitializeAnimation(const Config& config) {
    eng::ClipState* state = DefaultState(_animation.get());
    if (!state) return;
    // The clamped range is kept for the next switch-on, while this draw uses the range as given.
    // With 1 to 3, a 2 second clip and r = 0.75, the time is 2.5, cut to 2; the next draw with the
    // same r gives 1.75.
    _config = ClampToDefaultAnimationLength(config, false);
    const float r = eng::Rng::global().value();
    const float t = config.StartTimeMin + (config.StartTimeMax - config.StartTimeMin) * r;
    state->setTime(eng::mathf::clamp(t, 0.0f, state->length()));
}

void AnimationInitializer::onEnable() {
    Initialize();
    InitializeAnimation(_config);
}

void AnimationPlaceholderInitializer::Initialize(NORVAK::Velmor::Placeholders::Placeholder&,
                                                 eng::Node& spawnedObject) {
    if (auto* init = spawnedObject.get<AnimationInitializer>()) {
        // The spawned object may not have looked up its player yet, and a repeated call does
        // nothing. The placeholder's range then replaces the object's own, also for later
        // switch-ons.
        init->Initialize();
        init->InitializeAnimation(_config);
    }
}

}  // namespace NORVAK::Common::Visuals

// --- AnimationTransformConstraint ---------------------------------------------------------------

namespace {
// Searches depth first, the node itself before its children, so among duplicate names the first
// one met wins.
eng::Node* FindByName(eng::Node& n, const std::string& name) {
    if (n.name() == name) return &n;
    for (int i = 0; i < n.childCount(); ++i)
        if (eng::Node* found = FindByName(*n.child(i), name)) return found;
    return nullptr;
}
}  // namespace

eng::ClipPlayer* AnimationTransformConstraint::FindAnimationInParent(eng::Node& current) {
    for (eng::Node* n = &current; n; n = n->parent())
        if (auto* player = n->get<eng::ClipPlayer>()) return player;
    return nullptr;
}

void AnimationTransformConstraint::start() {
    // The name is searched from the clip player's node down, so the target may sit in another
    // branch than this marker. If nothing is found, a target set beforehand stays in use; the
    // script turns itself off only without either.
    _animation = FindAnimationInParent(node());
    if (_animation)
        if (eng::Node* found = FindByName(_animation->node(), _targetTransformName)) _targetTransform = found;
    if (!_targetTransform) {
        SDebug::LogError("Null target transform.", &node());
        setEnabled(false);
    }
}

void AnimationTransformConstraint::lateUpdate() {
    eng::ClipPlayer* player = _animation.get();
    eng::Node* target = _targetTransform.get();
    if (!player || !target || !player->isPlaying(_animationName)) return;
    const eng::ClipState* state = player->state(_animationName);
    if (!state) return;
    // With a range of 10 to 20 at 30 frames per second, 0.34 s rounds to frame 10 and is left
    // alone, while 0.36 s rounds to 11 and is pinned.
    const int frame = eng::mathf::roundToInt(state->time() * state->frameRate());
    if (_range.StartKeyframe < frame && frame < _range.EndKeyframe) {
        target->xform().setPosition(node().xform().position());
        target->xform().setRotation(node().xform().rotation());
    }
}

// --- delays and speeds --------------------------------------------------------------------------

namespace Tovrik {

namespace {
eng::Routine PlayAfter(float seconds, eng::Ref<eng::ClipPlayer> animation) {
    co_yield eng::ScaledSeconds{seconds};
    // The component may be long gone; the clip player is looked up through its handle.
    if (eng::ClipPlayer* player = animation.get()) player->play();
}
}  // namespace

void AnimationPlayAfterDelay::onEnable() {
    // The shared runner exists only while the game plays.
    if (!eng::Application::isPlaying()) return;
    // Without a delay object the wait is 0 seconds. Earlier waits are not cancelled, so two quick
    // switch-ons start two routines that each play the clip.
    const float seconds = _timeDelay ? _timeDelay->delay() : 0.0f;
    Tovrik::Common::CoroutineUtil::StartCoroutine(PlayAfter(seconds, _animation));
}

}  // namespace Tovrik

void AnimationSpeedRandomizer::onEnable() {
    eng::ClipPlayer* player = _animation.get();
    if (!player || !player->defaultClip()) return;
    if (eng::ClipState* s = player->state(player->defaultClip()->name()))
        s->setSpeed(eng::Rng::global().range(_minAnimationSpeed, _maxAnimationSpeed));
}

// --- RandomizeAnimatorStartAndSpeedState --------------------------------------------------------

void RandomizeAnimatorStartAndSpeedState::OnStateEnter(eng::StateMachine& animator) {
    // Playing the state enters it again at once; that inner entry must not play once more.
    if (_playing) return;
    // A negative start time asks for a draw; a preset of 0 or more skips it and leaves the
    // machine's speed alone. With speeds 0.5 to 1.5, a draw of 0.25 gives 0.75. The reset to 0
    // below keeps later entries from drawing again.
    if (_startTime < 0.0f && !_hadFirstRun) {
        _startTime = eng::Rng::global().value();
        animator.speed = _speedMin + eng::Rng::global().value() * (_speedMax - _speedMin);
    }
    _playing = true;
    animator.play(_stateNameToPlay, 0, _startTime);
    _playing = false;
    _startTime = 0.0f;
}

void RandomizeAnimatorStartAndSpeedState::Attach(
    eng::StateMachine& machine, std::string_view state,
    std::shared_ptr<RandomizeAnimatorStartAndSpeedState> behaviour, int layer) {
    // The callback holds its own shared pointer. One behaviour attached to several states has a
    // single start time, so the first entry among them uses it up.
    machine.addBehaviour(
        state,
        [behaviour](eng::StateMachine& m, const eng::StateMachine::StateInfo&) {
            behaviour->OnStateEnter(m);
        },
        layer);
}

// --- RandomizeOffset ----------------------------------------------------------------------------

void RandomizeOffset::SetRandomOffsetsData(const RandomOffsetsData& data) {
    randomOffsets = data;
    ChooseRandomOffset();
}

// The list holds just the allowed lanes, so each is equally likely: left and right give {-20, 20}
// and index 0 or 1. This relies on the integer range leaving out its upper bound.
void RandomizeOffset::ChooseRandomOffset() {
    _offsets.clear();
    if (randomOffsets.left) _offsets.push_back(-20.0f);
    if (randomOffsets.mid) _offsets.push_back(0.0f);
    if (randomOffsets.right) _offsets.push_back(20.0f);
    if (_offsets.empty()) return;
    eng::Vec3 p = node().xform().localPosition();
    p.x = _offsets[static_cast<std::size_t>(eng::Rng::global().range(0, static_cast<int>(_offsets.size())))];
    node().xform().setLocalPosition(p);
}

// --- registration -------------------------------------------------------------------------------

namespace NORVAK::Velmor::Visuals {

void AnimationComponents::Register() {
    using eng::TypeRegistry;
    using NORVAK::Common::Visuals::AnimationInitializer;
    using NORVAK::Common::Visuals::AnimationPlaceholderInitializer;
    TypeRegistry::add<EffectPlayer>(
        "EffectPlayer", {ENG_FIELD(EffectPlayer, _effectList), ENG_FIELD(EffectPlayer, _delay),
                         ENG_FIELD(EffectPlayer, _duration), ENG_FIELD(EffectPlayer, _maxDuration),
                         ENG_FIELD(EffectPlayer, _doLoop), ENG_FIELD(EffectPlayer, _loopFrame),
                         ENG_FIELD(EffectPlayer, _doRandomizeStartingIndex)});
    TypeRegistry::add<AnimationInitializer>("AnimationInitializer",
                                            {ENG_FIELD(AnimationInitializer, _config)});
    TypeRegistry::add<AnimationPlaceholderInitializer>("AnimationPlaceholderInitializer",
                                                       {ENG_FIELD(AnimationPlaceholderInitializer, _config)});
    TypeRegistry::add<AnimationTransformConstraint>(
        "AnimationTransformConstraint", {ENG_FIELD(AnimationTransformConstraint, _animationName),
                                         ENG_FIELD(AnimationTransformConstraint, _range),
                                         ENG_FIELD(AnimationTransformConstraint, _targetTransformName),
                                         ENG_FIELD(AnimationTransformConstraint, _targetTransform)});
    TypeRegistry::add<Tovrik::AnimationPlayAfterDelay>(
        "AnimationPlayAfterDelay", {ENG_FIELD(Tovrik::AnimationPlayAfterDelay, _timeDelay),
                                    ENG_FIELD(Tovrik::AnimationPlayAfterDelay, _animation)});
    TypeRegistry::add<AnimationSpeedRandomizer>("AnimationSpeedRandomizer",
                                                {ENG_FIELD(AnimationSpeedRandomizer, _animation),
                                                 ENG_FIELD(AnimationSpeedRandomizer, _minAnimationSpeed),
                                                 ENG_FIELD(AnimationSpeedRandomizer, _maxAnimationSpeed)});
    TypeRegistry::add<RandomizeOffset>("RandomizeOffset", {ENG_FIELD(RandomizeOffset, randomOffsets)});
}

}  // namespace NORVAK::Velmor::Visuals
