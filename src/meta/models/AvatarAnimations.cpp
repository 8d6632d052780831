/*
 * Plays an avatar's clips through coroutines that choose a clip, start it on the target player and
 * count its length down frame by frame. The Start methods fill and register a pool, set the mode
 * flags, then hand a routine to StartRoutine, which runs its first step at once; update then
 * passes the frame times to Step, which resumes it. Idles, popup idles, custom lists and the rank
 * display share one routine slot, so starting one replaces another, while race idles have their
 * own. Target and Head have to be set before Initialize or a start, since clips register only on
 * an existing target and the shape count is read from the head there.
 */
#include "meta/models/AvatarAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/Factories.h"
#include "ui/framework/UIScreenController.h"

namespace {
// One event to place on a clip: the clip's name, the time within it, and the function name the
// event carries.
struct TimedEvent {
    const char* clip;
    float time;
    const char* function;
};
// Clips whose props or particles follow the pose.
constexpr TimedEvent kClipEvents[] = {
    {"idle_sailorpirates_show", 10.8f, "InstantiateParticle"},
    {"idle_sailorpirates_show", 17.5f, "InstantiateParticle1"},
    {"idle_Diaochan", 4.7f, "PlayFoldOut"},
    {"idle_Diaochan", 6.7f, "PlayFoldIn"},
    {"idle_Diaochan", 11.9f, "PlayFoldOut"},
    {"idle_Diaochan", 18.56f, "PlayFoldIn"},
};
}  // namespace

// Copies the scene content alone. Routines, links and held bundles start empty, so a clone does
// not hold, and later destroy, the bundle object of its source.
AvatarAnimations::AvatarAnimations(const AvatarAnimations& o)
    : eng::Script(o),
      IdlesPopup(o.IdlesPopup),
      _pvpRankClips(o._pvpRankClips),
      MinIdleTimes(o.MinIdleTimes),
      MaxIdleTimes(o.MaxIdleTimes) {}

void AvatarAnimations::Target(eng::ClipPlayer* target) {
    _target = target;
}

void AvatarAnimations::Head(eng::MeshRenderer* head) {
    _head = head;
}

void AvatarAnimations::BlendshapeController(eng::Node* controller) {
    _blendshapeController = controller;
}

float AvatarAnimations::GetBlendShapeValue(int index) const {
    const eng::Node* c = _blendshapeController.get();
    if (!c || index < 0 || index > 8) return 0;
    const eng::Xform& x = c->xform();
    if (index < 3) {
        const eng::Vec3 p = x.localPosition();
        // Indexes from the first member, which relies on x, y and z lying next to each other in
        // the vector. The scale below is read the same way: index 7 gives s.y.
        return (&p.x)[index];
    }
    if (index < 6) {
        const eng::Quat q = x.localRotation();
        return index == 3 ? q.x : index == 4 ? q.y : q.z;
    }
    const eng::Vec3 s = x.localScale();
    return (&s.x)[index - 6];
}

// The count limits the loop: a head with 4 shapes gets 1, 2 and 3 written. A controller value of
// -0.35 becomes weight 35, 0.05 becomes 0 and 2.5 becomes 100.
void AvatarAnimations::DriveBlendShapes() {
    eng::MeshRenderer* head = _head.get();
    if (!head || !_blendshapeController) return;
    // Shape i (1..5) follows controller value i (position y, z, rotation x, y, z); shape 0 is the lids'.
    for (int shape = 1; shape <= 5 && _blendshapeCount >= shape + 1; ++shape)
        head->setBlendShapeWeight(shape, NormalizeBlendShape(GetBlendShapeValue(shape)) * 100);
}

// The sign is dropped, so moving the controller either way raises the weight. Small values give 0,
// which makes the result jump from 0 to 0.1 at the threshold.
float AvatarAnimations::NormalizeBlendShape(float value) {
    const float v = std::fabs(value);
    if (v < 0.1f) return 0;
    return std::clamp(v, 0.1f, 1.0f);
}

// The upper bound is exclusive, while the distribution's is inclusive, hence the minus one. A
// range of one value or none gives lo, which also keeps an invalid range from the distribution:
// Draw(2, 3) is 2.
int AvatarAnimations::Draw(int lo, int hiExclusive) {
    if (hiExclusive <= lo + 1) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(random);
}

// The player is asked by name, so a second clip with a name already present is not added. Without
// a target nothing is registered.
void AvatarAnimations::Register(const ClipPtr& clip) {
    if (!clip || !_target) return;
    if (!_target->has(clip->name())) _target->addClip(clip);
}

void AvatarAnimations::AddClipEvents(const ClipPtr& clip) {
    if (!clip) return;
    // Bundle clips are shared and outlive the pool: an event already on the clip is not added again,
    // or it would fire once per rebuild of the pool.
    for (const TimedEvent& e : kClipEvents) {
        if (clip->name() != e.clip || clip->hasEvent(e.time, e.function)) continue;
        eng::ClipEvent ev;
        ev.time = e.time;
        ev.functionName = e.function;
        clip->addEvent(std::move(ev));
    }
}

// Sets the countdown the routines wait on, even without a target, so their timing goes on with
// nothing to show. A null clip leaves the countdown as it was.
void AvatarAnimations::PlayClip(const ClipPtr& clip) {
    if (!clip) return;
    _lastPlayed = clip->name();
    if (_target) _target->play(clip->name());
    nextAnimationTime = clip->length();
}

void AvatarAnimations::Initialize(CharacterAssetsBundle* bundle, int outfitIndex, ClipPtr breath) {
    _breath = std::move(breath);
    currentCharacterBundle = bundle;
    _currentOutfitIndex = outfitIndex;
    // An outfit that breathes in its own way breathes so between its idles too.
    if (bundle)
        if (ClipPtr own = bundle->GetOutfitBreatheOrNull(outfitIndex)) {
            // Copied here because the next line moves the pointer into the pool.
            _breath = own;
            _idles.push_back(std::move(own));
        }
    eng::MeshRenderer* head = _head.get();
    // A missing or disabled head, or one without a mesh, counts as having no shapes, and
    // DriveBlendShapes then writes none. The count is not read again until the next Initialize.
    _blendshapeCount = head && head->enabled() && head->drawnMesh() ? head->blendShapeCount() : 0;
    if (PlayIdleAnimations) {
        // A new dressing restarts the idles in the same mode.
        if (usePopupIdles)
            StartIdlePopupAnimations();
        else
            StartIdleAnimations();
    }
}

// Does nothing unless a bundle is held, so a pool filled without one survives. The clips leave the
// player before the lists are emptied, as the lists are the record of what to remove. The breath
// may be among them and then leaves the player too.
void AvatarAnimations::ClearBundleAnimation() {
    CharacterIdlesBundle* held = _idlesBundle.get();
    if (!held) return;
    if (_target) {
        if (startClip && _target->has(startClip->name())) _target->removeClip(startClip->name());
        for (const auto& c : _idles)
            if (c && _target->has(c->name())) _target->removeClip(c->name());
    }
    startClip.reset();
    _idles.clear();
    _idlesBundle = nullptr;
    held->node().world().destroy(held->node());
}

void AvatarAnimations::StartIdleAnimations() {
    ClearBundleAnimation();
    CharacterIdlesBundle* got = nullptr;
    // An explicit model name wins over the character part's object name. With neither, no bundle
    // is requested and the pool stays empty.
    const std::string model = !modelName.empty()       ? modelName
                              : currentCharacterBundle ? currentCharacterBundle->node().name()
                                                       : std::string{};
    const std::string name = CharacterCustomizationAssetsFactory::IdlesBundleName(model);
    if (!model.empty()) {
        const auto answer = [&got](CharacterIdlesBundle* b) { got = b; };
        if (requestIdles)
            requestIdles(name, answer);
        else
            Factories::Instance().CharacterIdlesBundle().RequestItemInstance(name, answer);
    }
    // Needed although the pool was cleared above: that call returns early when no bundle was held,
    // which would leave a breath added by Initialize in the list.
    startClip.reset();
    _idles.clear();
    if (got) {
        _idlesBundle = got;
        startClip = got->StartClip;
        _idles = got->Idles;
        // The outfit's own start clip replaces the general one, whereas its idles are added to the
        // general ones. The breath joins the pool as well, so it can also be drawn as an idle.
        if (auto outfitStart = got->GetOutfitStartClip(_currentOutfitIndex)) startClip = outfitStart;
        for (auto& c : got->GetOutfitIdles(_currentOutfitIndex)) _idles.push_back(c);
        if (_breath) _idles.push_back(_breath);
        const std::string popup = currentPopup ? currentPopup() : UIScreenController::GetCurrentPopupName();
        if (popup == "CelebrationPopup") {
            const auto& ex = got->ExcludedCelebrationIdles;
            const auto excluded = [&ex](const ClipPtr& c) {
                return std::find(ex.begin(), ex.end(), c) != ex.end();
            };
            // Exclusion compares clip pointers, not names, and runs before registration, so an
            // excluded clip is not added to the player. An excluded start clip is dropped, and the
            // routine then begins with an idle.
            std::erase_if(_idles, excluded);
            if (startClip && excluded(startClip)) startClip.reset();
        }
    }
    // The flags are set before StartRoutine because Play reads them during the first step, which
    // runs inside that call.
    Paused = false;
    PlayIdleAnimations = true;
    usePopupIdles = false;
    useStartClip = static_cast<bool>(startClip);
    Register(startClip);
    for (const auto& c : _idles) {
        AddClipEvents(c);
        Register(c);
    }
    // Registered on its own as well, since without a bundle the pool is empty but Play still
    // breathes.
    Register(_breath);
    StartRoutine(Play());
}

// The idle bundle and its pool stay as they are; the flag alone makes Play draw from the popup
// clips and leave out the breaths.
void AvatarAnimations::StartIdlePopupAnimations() {
    Paused = false;
    PlayIdleAnimations = true;
    usePopupIdles = true;
    useStartClip = false;
    Register(_breath);
    for (const auto& c : IdlesPopup) Register(c);
    StartRoutine(Play());
}

void AvatarAnimations::StopIdleAnimations() {
    animationRoutine = {};
    PlayIdleAnimations = false;
    if (!_target) return;
    for (const auto& c : usePopupIdles ? IdlesPopup : _idles) {
        if (!c) continue;
        // Looks for a state that uses this very clip, so another clip of the same name is left
        // alone. Removal waits until the loop over the states has ended, as it may change that
        // list.
        bool playing = false;
        for (const auto& s : _target->states())
            if (s->clipPtr() == c) playing = true;
        if (playing) _target->removeClip(c->name());
    }
}

// Stops the states, while the flag stops Step from running the routine's countdown. Both have to
// halt together, or the next clip would be chosen while the current one stands still.
void AvatarAnimations::PauseIdleAnimations() {
    Paused = true;
    if (_target)
        for (const auto& s : _target->states()) s->setSpeed(0);
}

void AvatarAnimations::ResumeIdleAnimations() {
    Paused = false;
    if (_target)
        for (const auto& s : _target->states()) s->setSpeed(1);
}

void AvatarAnimations::StartCustomAnimations(const ClipList& clips, bool useUnscaledTime) {
    Paused = false;
    PlayIdleAnimations = true;
    usePopupIdles = false;
    useStartClip = false;
    for (const auto& c : clips) Register(c);
    StartRoutine(PlayAnimationsInOrder(clips, useUnscaledTime));
}

void AvatarAnimations::StartPvpRankAnimations(int rankIndex) {
    for (const auto& c : _pvpRankClips) Register(c);
    // Entry 0 is the pose and the entries after it are flourishes. Without a pose there is nothing
    // to return to, so nothing starts.
    if (_pvpRankClips.empty() || !_pvpRankClips[0]) return;
    const std::string pose = _pvpRankClips[0]->name();
    // Without a flourish behind the pose, first place shows the pose like any other rank.
    if (rankIndex != 0 || _pvpRankClips.size() < 2) {
        if (_target) _target->play(pose);
        return;
    }
    // Drawing from 1 leaves out the pose; with two clips the flourish is always entry 1.
    const ClipPtr& flourish = _pvpRankClips[Draw(1, static_cast<int>(_pvpRankClips.size()))];
    if (flourish && _target) {
        _target->play(flourish->name());
        _target->crossFadeQueued(pose, 0.2f);
    }
    if (flourish) _lastPlayed = flourish->name();
    // Step advances the shared routine only while this flag is on, so the rank display needs it
    // too.
    PlayIdleAnimations = true;
    _isPlayingPvpRank1Animations = true;
    StartRoutine(_PlayPvpRank1Animations());
}

void AvatarAnimations::StopPvpRankAnimations() {
    if (_target)
        for (const auto& c : _pvpRankClips)
            if (c && _target->has(c->name())) _target->removeClip(c->name());
    _isPlayingPvpRank1Animations = false;
    PlayIdleAnimations = false;
}

void AvatarAnimations::SampleFrameTimes() {
    _dt = eng::Time::delta();
    _unscaledDt = eng::Time::unscaledDelta();
    _timeScale = eng::Time::timeScale();
}

// Replaces the running routine and steps the new one now, so its first clip starts in this frame.
// The times are sampled first because the step already subtracts a frame: at a delta of 0.02, a
// clip of length 2 has 1.98 left on return.
void AvatarAnimations::StartRoutine(eng::Routine r) {
    animationRoutine = std::move(r);
    SampleFrameTimes();
    animationRoutine.step();
}

// Clips are taken off the player only when they came with a held bundle. The fallback clips were
// on the player beforehand, so for them just the list is emptied.
void AvatarAnimations::ClearRealPVPIdleBundles() {
    if (CharacterIdlesBundle* held = _idlesBundleRealPVP.get()) {
        if (_target)
            for (const auto& c : _idlesRealPVP)
                if (c && _target->has(c->name())) _target->removeClip(c->name());
        _idlesBundleRealPVP = nullptr;
        held->node().world().destroy(held->node());
    }
    _idlesRealPVP.clear();
}

void AvatarAnimations::StartIdleAnimations_RealPVP(
    CharacterIdleTypeInRealPVP type, const std::function<void()>& onCompleteWithNoIdleAnimation) {
    ClearRealPVPIdleBundles();
    PlayIdleAnimations_realPVP = false;
    animationRoutineRealPVP = {};
    CharacterIdlesBundle* got = nullptr;
    const std::string model = !modelName.empty()       ? modelName
                              : currentCharacterBundle ? currentCharacterBundle->node().name()
                                                       : std::string{};
    if (!model.empty()) {
        const std::string name = CharacterCustomizationAssetsFactory::IdlesBundleName(model);
        const auto answer = [&got](CharacterIdlesBundle* b) { got = b; };
        if (requestIdles)
            requestIdles(name, answer);
        else
            Factories::Instance().CharacterIdlesBundle().RequestItemInstance(name, answer);
    }
    // Becomes true only for a real clip, so a list holding nothing but null entries is treated
    // like a missing one below.
    bool registered = false;
    const ClipList* list = got ? got->GetRealPVPIdleClips(type) : nullptr;
    if (list && !list->empty()) {
        _idlesBundleRealPVP = got;
        _idlesRealPVP = *list;
        for (const auto& c : _idlesRealPVP)
            if (c) {
                Register(c);
                registered = true;
            }
        PlayIdleAnimations_realPVP = true;
    } else if (got) {
        // A bundle without clips of this kind is not kept.
        got->node().world().destroy(got->node());
    }
    if (!registered) {
        if (type == CharacterIdleTypeInRealPVP::Start) {
            // The fallback clips are the component's own: a bundle held with them would take them along
            // at the next clear, so a list of empty entries lets its bundle go first.
            ClearRealPVPIdleBundles();
            // Only names the player already has a state for are used. If it has none of them, the
            // routine runs on and waits frame by frame.
            if (_target)
                for (const char* n : kRaceStartFallbackClips)
                    if (eng::ClipState* st = _target->state(n)) _idlesRealPVP.push_back(st->clipPtr());
            PlayIdleAnimations_realPVP = true;
        } else if (onCompleteWithNoIdleAnimation) {
            onCompleteWithNoIdleAnimation();
        }
    }
    if (PlayIdleAnimations_realPVP) {
        animationRoutineRealPVP = PlayRealPVP();
        SampleFrameTimes();
        animationRoutineRealPVP.step();
    }
}

void AvatarAnimations::StopIdleAnimations_RealPVP() {
    PlayIdleAnimations_realPVP = false;
    animationRoutineRealPVP = {};
}

eng::Routine AvatarAnimations::PlayRealPVP() {
    ClipPtr last;
    bool first = true;
    for (;;) {
        if (!PlayIdleAnimations_realPVP) co_return;
        // These pointers lead into the member list and are used only before the next yield, so the
        // list may change between frames. The chosen clip is kept as a shared pointer of its own.
        std::vector<const ClipPtr*> candidates;
        for (const auto& c : _idlesRealPVP)
            if (c && c != last) candidates.push_back(&c);
        // Leaving out the last clip prevents a repeat while there is another choice. With a single
        // clip there are no candidates after the first round, so last stays and plays again.
        if (!candidates.empty()) last = *candidates[Draw(0, static_cast<int>(candidates.size()))];
        if (!last) {
            co_yield eng::NextFrame{};
            continue;
        }
        _lastPlayed = last->name();
        if (_target) {
            if (first)
                _target->play(last->name());
            else
                _target->crossFade(last->name(), 0.2f);
        }
        first = false;
        nextAnimationTime = last->length();
        while (nextAnimationTime > 0) {
            nextAnimationTime -= _dt;
            co_yield eng::NextFrame{};
        }
        // Passes a frame even after a zero-length clip, which would otherwise keep this loop
        // turning within one step.
        co_yield eng::NextFrame{};
    }
}

eng::Routine AvatarAnimations::Play() {
    ClipPtr last;
    if (useStartClip) {
        PlayClip(startClip);
        while (nextAnimationTime > 0) {
            nextAnimationTime -= _dt;
            co_yield eng::NextFrame{};
        }
        // The start clip plays once per start; from here on the routine alternates idles and
        // breaths.
        useStartClip = false;
    }
    for (;;) {
        if (!PlayIdleAnimations) co_return;
        // Chosen anew each round, so a change of mode takes effect at the next choice.
        const ClipList& pool = usePopupIdles ? IdlesPopup : _idles;
        std::vector<const ClipPtr*> candidates;
        for (const auto& c : pool)
            if (c && c != last) candidates.push_back(&c);
        if (!candidates.empty()) last = *candidates[Draw(0, static_cast<int>(candidates.size()))];
        bool waited = false;
        if (last) {
            PlayClip(last);
            while (nextAnimationTime > 0) {
                nextAnimationTime -= _dt;
                waited = true;
                co_yield eng::NextFrame{};
            }
        }
        if (!usePopupIdles && _breath) {
            // The upper bound is exclusive: the default limits 2 and 3 give two breaths after each
            // idle, while 1 and 4 would give one to three.
            const int n = Draw(MinIdleTimes, MaxIdleTimes);
            for (int i = 0; i < n; ++i) {
                PlayClip(_breath);
                while (nextAnimationTime > 0) {
                    nextAnimationTime -= _dt;
                    waited = true;
                    co_yield eng::NextFrame{};
                }
            }
        }
        // Nothing to play (an empty pool without a breath, or zero-length clips): a frame passes before
        // the next choice instead of spinning inside this one.
        if (!waited) co_yield eng::NextFrame{};
    }
}

// Takes the list by value so the coroutine keeps its own copy across frames, whatever the caller
// does with the original.
eng::Routine AvatarAnimations::PlayAnimationsInOrder(ClipList clips, bool useUnscaledTime) {
    if (_target) _target->stop();
    std::erase(clips, nullptr);
    if (clips.empty()) co_return;  // nothing to cycle through
    std::size_t position = 0;
    for (;;) {
        if (!PlayIdleAnimations) co_return;
        const ClipPtr choice = clips[position];
        PlayClip(choice);
        bool waited = false;
        while (nextAnimationTime > 0) {
            // With game time stopped, or when asked to ignore it, the routine counts real time and
            // sets the pose itself: a clip of length 3 with 2.25 left is placed at 0.75 and
            // sampled.
            if (_timeScale <= 0 || useUnscaledTime) {
                nextAnimationTime -= _unscaledDt;
                if (_target) {
                    if (eng::ClipState* s = _target->state(choice->name()))
                        s->setTime(choice->length() - nextAnimationTime);
                    _target->sample();
                }
            } else {
                nextAnimationTime -= _dt;
            }
            waited = true;
            co_yield eng::NextFrame{};
        }
        if (_target) _target->stop();
        // Wraps to the first clip after the last: with three clips, position 2 is followed by 0.
        position = (position + 1) % clips.size();
        if (!waited) co_yield eng::NextFrame{};
    }
}

// Relies on StartPvpRankAnimations having checked for a pose and at least one flourish. That
// method has already played the first flourish, so the timer starts at 0.
eng::Routine AvatarAnimations::_PlayPvpRank1Animations() {
    _rankTimer = 0;
    for (;;) {
        if (!_isPlayingPvpRank1Animations) {
            co_return;
        }
        _rankTimer += _dt;
        // The limit has to be passed, not just reached: at 0.5 a frame, the eleventh step
        // triggers. The timer restarts even when the drawn entry is null, so the next try comes a
        // full interval later.
        if (_rankTimer > 5.0f) {
            const ClipPtr& flourish = _pvpRankClips[Draw(1, static_cast<int>(_pvpRankClips.size()))];
            if (flourish) {
                _lastPlayed = flourish->name();
                if (_target) {
                    _target->crossFade(flourish->name(), 0.2f);
                    _target->crossFadeQueued(_pvpRankClips[0]->name(), 0.2f);
                }
            }
            _rankTimer = 0;
        }
        co_yield eng::NextFrame{};
    }
}

void AvatarAnimations::Step(float dt, float unscaledDt, float timeScale) {
    _dt = dt;
    _unscaledDt = unscaledDt;
    _timeScale = timeScale;
    // The race routine runs beside the others and is not paused with them.
    if (PlayIdleAnimations_realPVP && animationRoutineRealPVP.valid())
        if (!animationRoutineRealPVP.step()) animationRoutineRealPVP = {};
    if (!PlayIdleAnimations || !animationRoutine.valid() || Paused) return;
    // A step that returns false means the routine has ended, and it is dropped so it is not
    // resumed again. The shapes are still written in that frame.
    if (!animationRoutine.step()) animationRoutine = {};
    DriveBlendShapes();
}

void AvatarAnimations::update() {
    Step(eng::Time::delta(), eng::Time::unscaledDelta(), eng::Time::timeScale());
}

void AvatarAnimations::onDestroy() {
    // The routine goes first, so nothing is left that could draw from the pool being cleared.
    animationRoutine = {};
    ClearBundleAnimation();
}

void AvatarAnimations::registerType() {
    eng::TypeRegistry::add<AvatarAnimations>(
        "AvatarAnimations",
        {ENG_FIELD(AvatarAnimations, IdlesPopup), ENG_FIELD(AvatarAnimations, _pvpRankClips),
         ENG_FIELD(AvatarAnimations, MinIdleTimes), ENG_FIELD(AvatarAnimations, MaxIdleTimes),
         ENG_FIELD(AvatarAnimations, _breath)});
}
