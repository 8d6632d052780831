// The board ability showcases of the board preview factory: signature moves, the teleport's dissolve
// and return, the glider's wings and the speed effect.
#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "framework/values/pTween.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/TeleboardMenuEffect.h"

namespace {
// The value of intialScale that means no base scale was taken. It is compared exactly, before the
// scale is used or replaced.
constexpr eng::Vec3 kUnsetScale{-1, -1, -1};
constexpr const char* kWarpClip = "teleboardWarp";

// A null material leaves the renderer as it is, so restoring from a cache that was never filled
// changes nothing.
void SetMaterial(eng::MeshRenderer* r, const std::shared_ptr<const eng::Material>& m) {
    if (r && m) r->setSharedMaterial(m);
}

// The state belongs to the player inside the warp node, so the pointer must not be used once that
// node is gone; TeleboardAnimation sees to that.
eng::ClipState* WarpState(eng::Node* warp) {
    eng::ClipPlayer* p = warp ? warp->findInTree<eng::ClipPlayer>(true) : nullptr;
    return p ? p->state(kWarpClip) : nullptr;
}

// Names are indexed by the enum's numeric value, 0 to 8, so their order must follow the enum. A
// value past 8 reads "Unknown" until both the table and the bound grow.
const char* AbilityName(Hoverboard::BoardAbility a) {
    static const char* names[] = {"None",       "Jumper", "Lowrider", "HighSpeed", "Speed",
                                  "DoubleJump", "Glider", "Teleport", "Vanity"};
    const int v = static_cast<int>(a);
    return v >= 0 && v <= 8 ? names[v] : "Unknown";
}
}  // namespace

// Plays the ability's clip on the character and queues an idle clip behind it. Abilities without a
// case, or with an unset clip, leave the current animation running and still get the idle queued.
void HoverboardModelPreviewFactory::PlaySignatureMove(BoardAbility ability,
                                                      eng::ClipPlayer& characterAnimation, bool useLowrider,
                                                      const CustomSets* customSet) {
    eng::Log::info(std::string("PlaySignatureMove() abil: ") + AbilityName(ability) + " anim: " +
                   characterAnimation.node().name() + " low: " + (useLowrider ? "True" : "False"));
    // A teleport still in progress is undone first, so the new move starts from the character's
    // normal look and scale.
    if (teleportFxActive) ResetTeleportFX();
    std::shared_ptr<const eng::Clip> clip;
    eng::StateMachine* sm = animator.get();
    switch (ability) {
        case BoardAbility::Jumper:
            clip = jumperSignature;
            break;
        case BoardAbility::Lowrider:
            clip = lowriderSignature;
            break;
        case BoardAbility::HighSpeed:
        case BoardAbility::Speed:
            clip = speederSignature;
            // The end event is timed by the clip's length, or by 0 when there is no clip. An
            // inactive component runs no routine, so neither event is sent.
            if (isActiveAndEnabled())
                startRoutine(SpeederEvents(speederSignature ? speederSignature->length() : 0.0f),
                             "SpeederEvents");
            break;
        case BoardAbility::DoubleJump:
            clip = doublejumperSignature;
            break;
        case BoardAbility::Glider:
            clip = gliderSignature;
            // Asking for the current state first keeps a repeated move from calling play on a
            // state that is already running.
            if (sm && sm->current().fullPathHash != id_Glider) sm->play(id_Glider);
            break;
        case BoardAbility::Teleport: {
            clip = teleporterSignature;
            CharacterModel* model = PreviewCharacter();
            // The hip is kept in `root` because TeleboardEnd later places the warp there.
            root = model ? model->Hip() : nullptr;
            // The last Teleport set counts, even if it has no prefab; in that case nothing is
            // cloned and an effect from an earlier call stays in use.
            const CustomSet* last = nullptr;
            if (customSet)
                for (const CustomSet& s : *customSet)
                    if (s.ability == BoardAbility::Teleport) last = &s;
            if (last && last->ExtraMenuFXPrefab) {
                eng::Node& fxNode = world().clone(*last->ExtraMenuFXPrefab);
                if (ATeleboardMenuEffect* old = _teleboardMenuEffect.get())
                    old->node().world().destroy(old->node());
                // When the clone holds no effect component this becomes null and the clone is
                // destroyed, so TeleboardStart and TeleboardEnd use the dissolve built in here.
                _teleboardMenuEffect = fxNode.findInTree<ATeleboardMenuEffect>(true);
                if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get())
                    fx->Initialize(root.get(), false);
                else
                    world().destroy(fxNode);
            }
            if (sm && sm->current().fullPathHash != id_Teleboard) sm->play(id_Teleboard);
            break;
        }
        default:
            break;
    }
    if (clip) {
        if (!characterAnimation.has(clip->name())) characterAnimation.addClip(clip, clip->name());
        // A cross-fade needs something to blend from, so an idle player starts the clip directly.
        if (characterAnimation.isPlaying())
            characterAnimation.crossFade(clip->name(), 0.2f);
        else
            characterAnimation.play(clip->name());
    }
    if (useLowrider) {
        if (lowriderRunIdle) {
            if (!characterAnimation.has(lowriderRunIdle->name()))
                characterAnimation.addClip(lowriderRunIdle, lowriderRunIdle->name());
            characterAnimation.crossFadeQueued(lowriderRunIdle->name(), 0.2f);
        }
        // The lowrider path ends here even without a lowriderRunIdle, so the ordinary idle is not
        // queued behind a lowrider move.
        return;
    }
    // This clip is only registered. What gets queued is currentIdleClip, and only if the player
    // holds a clip of that name.
    if (Hoverboard_M_Run_smal && !characterAnimation.has(Hoverboard_M_Run_smal->name()))
        characterAnimation.addClip(Hoverboard_M_Run_smal, Hoverboard_M_Run_smal->name());
    if (!currentIdleClip.empty() && characterAnimation.has(currentIdleClip))
        characterAnimation.crossFadeQueued(currentIdleClip, 0.2f);
}

// The end event depends on the routine living through the wait: if it is stopped earlier,
// OnSpeederStart has no matching OnSpeederEnd.
eng::Routine HoverboardModelPreviewFactory::SpeederEvents(float waitTime) {
    OnSpeederStart.invoke();
    co_yield eng::ScaledSeconds{waitTime};
    OnSpeederEnd.invoke();
}

void HoverboardModelPreviewFactory::OpenGlider() {
    // The flag changes before the event, so listeners already see the new state; CloseGlider keeps
    // the same order.
    _gliderOpen = true;
    if (!OnOpenGlider.empty()) OnOpenGlider.invoke();
}

void HoverboardModelPreviewFactory::CloseGlider() {
    _gliderOpen = false;
    if (!OnCloseGlider.empty()) OnCloseGlider.invoke();
}

// Remembers the character's present look for RestoreLook. Renderers that already wear the dissolve
// material are passed over, otherwise a call during a teleport would replace the real look with
// the effect.
void HoverboardModelPreviewFactory::CachMaterials() {
    CharacterModel* model = PreviewCharacter();
    if (!model) return;
    const eng::Material* fx = teleboardFXMaterial.get();
    if (eng::MeshRenderer* body = model->Model())
        if (auto m = body->sharedMaterial(); m && m.get() != fx) cachedModelMaterial = m;
    if (eng::MeshRenderer* head = model->HeadModel()) {
        const auto& mats = head->sharedMaterials;
        // Testing the first slot is enough to spot the dissolve, since TeleboardStart fills the
        // head's slots together.
        if (!mats.empty() && mats.front().get() != fx) {
            cachedHeadMaterials.assign(mats.begin(), mats.end());
            _hasCachedHeadMaterials = true;
        }
    }
    if (eng::MeshRenderer* outfit = model->OutfitModel()) {
        if (auto m = outfit->sharedMaterial(); m && m.get() != fx) cachedCustomizationMaterial = m;
        // The enabled state has no such test, and the shrink routine switches the outfit off. This
        // must therefore run before the character vanishes, which is why TeleboardStart resets a
        // running teleport first.
        cachedCustomizationState = outfit->enabled();
    }
}

// Drops the cached state pointer when the warp node is gone, so callers get null instead of a
// pointer into a destroyed player.
eng::ClipState* HoverboardModelPreviewFactory::TeleboardAnimation() {
    eng::Node* w = teleboardWarp.get();
    if (!w || w->isDestroyed()) teleboardAnimation = nullptr;
    return teleboardAnimation;
}

// Answers the live warp, or clones a new one from a template that is loaded once and kept. The
// answer is null when there is no usable prefab path, and the teleport then runs without a warp.
eng::Node* HoverboardModelPreviewFactory::EnsureWarp() {
    if (eng::Node* w = teleboardWarp.get(); w && !w->isDestroyed()) return w;
    if (!_warpTemplate && !teleboardWarpPrefab.empty() &&
        teleboardWarpPrefab.find("..") == std::string::npos &&
        eng::Resources::exists(teleboardWarpPrefab, ".node.json"))
        _warpTemplate = eng::Resources::loadTemplate(teleboardWarpPrefab);
    if (!_warpTemplate) return nullptr;
    eng::Node& w = world().clone(*_warpTemplate);
    w.xform().setLocalScale({0.07f, 0.07f, 0.07f});
    w.xform().setLocalRotation(eng::Quat::euler(0, 0, 0));
    if (eng::MeshRenderer* r = w.findInTree<eng::MeshRenderer>(true))
        r->node().setLayer(Layers::Instance()._3DGUI);
    teleboardAnimation = WarpState(&w);
    // The state is enabled at full weight with speed 0, which holds the clip on its first frame
    // until TeleboardEnd gives it a speed.
    if (eng::ClipState* s = teleboardAnimation) {
        s->setNormalizedTime(0);
        s->setWeight(1);
        s->setEnabled(true);
        s->setSpeed(0);
    }
    // The clone waits hidden; TeleboardEnd activates it.
    w.activate(false);
    teleboardWarp = &w;
    return &w;
}

// Begins the dissolve: caches the look, puts the effect material on character and board, and
// starts the shrink. The caches have to be filled before the swap, as RestoreLook has no other
// source for the old materials.
void HoverboardModelPreviewFactory::TeleboardStart(float duration) {
    if (teleportFxActive) {
        // Restoring first lets the caching below see the real materials and not those of the
        // teleport being cut short.
        ResetTeleportFX();
        _stoppingAnimator = true;
        ResetAnimator();
        _stoppingAnimator = false;
        // ResetTeleportFX does nothing without a model, so the shrink is stopped here for that
        // case.
        if (_shrinkRoutine) stopRoutine(_shrinkRoutine), _shrinkRoutine = 0;
    }
    CharacterModel* model = PreviewCharacter();
    if (!model) return;
    if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get()) {
        // The menu effect takes over completely: teleportFxActive stays false and TeleboardEnd
        // hands over to the same effect.
        fx->StartTeleboardEffect(duration, model);
        return;
    }
    // The look is cached here as well, so that a teleport that starts before any cache was taken (or
    // after the outfit changed) still comes back in the look it left with.
    CachMaterials();
    // The base scale must be a real one: the unset marker would turn the character inside out.
    if (intialScale == kUnsetScale) intialScale = model->node().xform().localScale();
    teleportFxActive = true;
    _teleportEnding = false;
    EnsureWarp();
    const auto& fx = teleboardFXMaterial;
    SetMaterial(model->Model(), fx);
    if (eng::MeshRenderer* head = model->HeadModel()) {
        // The slot count is kept, with at least one: three slots get three effect materials, an
        // empty list gets one.
        const std::size_t slots = std::max<std::size_t>(1, head->sharedMaterials.size());
        head->sharedMaterials.assign(slots, fx);
    }
    SetMaterial(model->OutfitModel(), fx);
    // Caches and swaps in one step for the renderers CachMaterials does not cover. A renderer
    // already wearing the effect keeps its earlier cache.
    auto swapCaching = [&](eng::MeshRenderer* r, std::shared_ptr<const eng::Material>& cache) {
        if (!r) return;
        if (auto m = r->sharedMaterial(); m && m.get() != fx.get()) cache = m;
        SetMaterial(r, fx);
    };
    swapCaching(cachedHoverboard.get(), cachedHoverboardMaterial);
    swapCaching(model->MeshSuperSneaker(), cachedSupersneakersMaterial);
    swapCaching(model->DoubleJumpers(), cachedDoubleJumperMaterial);
    model->StopEyeAnimations();
    const std::vector<eng::Node*> custom = model->CurrentCustomBoardModels();
    if (!custom.empty()) {
        // Both lists keep one slot per custom model, also for a model without a renderer, so that
        // index i means the same model when the look is restored.
        cachedCustomHoverboardModels.assign(custom.size(), nullptr);
        cachedCustomHoverboardModelMaterials.assign(custom.size(), nullptr);
        for (std::size_t i = 0; i < custom.size(); ++i) {
            eng::MeshRenderer* r = custom[i]->findInTree<eng::MeshRenderer>(true);
            cachedCustomHoverboardModels[i] = r;
            if (r)
                if (auto m = r->sharedMaterial(); m && m.get() != fx.get())
                    cachedCustomHoverboardModelMaterials[i] = m;
        }
        for (const auto& r : cachedCustomHoverboardModels) SetMaterial(r.get(), fx);
    }
    // While the component is inactive there is no shrink: the character keeps its size and wears
    // the effect until it is reset.
    if (isActiveAndEnabled())
        _shrinkRoutine = startRoutine(TeleportFXStartScale(duration), "TeleportFXStartScale");
}

eng::Routine HoverboardModelPreviewFactory::TeleportFXStartScale(float duration) {
    float elapsed = 0;
    // A duration of 0 or less skips the loop, which also keeps the division below from dividing by
    // zero.
    while (elapsed < duration) {
        // The model is fetched anew each frame, since it may have gone during the yield.
        CharacterModel* model = PreviewCharacter();
        if (!model) break;
        elapsed += eng::Time::delta();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const eng::Vec3 base = intialScale;
        // The character gets narrower, taller and flatter: at t = 0.5 the scale is 0.75, 1.25 and
        // 0.5 times the base on x, y and z.
        model->node().xform().setLocalScale({base.x * (1 - t / 2), base.y * (1 + t / 2), base.z * (1 - t)});
        if (t >= 1.0f && teleportFxActive) {
            model->node().xform().setLocalScale(eng::Vec3::zero());
            for (eng::MeshRenderer* r :
                 {cachedHoverboard.get(), model->Model(), model->HeadModel(), model->OutfitModel()})
                if (r) r->setEnabled(false);
            SetEnabledWithinCurrentCustomHoverboardModels(false);
            if (eng::Node* board = model->CurrentHoverboard()) board->activate(false);
        }
        co_yield eng::NextFrame{};
    }
    // Clearing the handle keeps RestoreLook from stopping a routine that has already ended.
    _shrinkRoutine = 0;
}

// Brings the character back: the scale returns at once, while materials and visibility wait until
// `duration` has passed. The warp is hidden on a clock of its own, set by its clip's length.
void HoverboardModelPreviewFactory::TeleboardEnd(float duration) {
    CharacterModel* model = PreviewCharacter();
    if (!model) return;
    if (ATeleboardMenuEffect* fx = _teleboardMenuEffect.get()) {
        fx->EndTeleboardEffect(duration, model);
        return;
    }
    // True only while a dissolve begun by TeleboardStart is on its way back; RestoreLook clears
    // it.
    _teleportEnding = teleportFxActive;
    if (intialScale != kUnsetScale) model->node().xform().setLocalScale(intialScale);
    eng::Node* warp = teleboardWarp.get();
    if (duration > 0 && (warp = EnsureWarp())) {
        warp->activate(true);
        if (eng::ClipState* s = TeleboardAnimation()) {
            // The clip runs backwards from its end at 1.8 times its speed, so 1.8 seconds of clip
            // take one second.
            s->setNormalizedTime(1);
            s->setWeight(1);
            s->setSpeed(-1.8f);
            s->setEnabled(true);
        }
    }
    if (warp)
        if (eng::Node* hip = root.get()) warp->xform().setPosition(hip->xform().position());
    eng::ClipState* state = warp ? TeleboardAnimation() : nullptr;
    const float warpLength = state ? state->length() : 0.0f;
    // The callbacks below can outlive this component, so they hold a Ref and test it instead of
    // capturing `this`.
    eng::Ref<HoverboardModelPreviewFactory> self = this;
    auto restore = [self](float t) {
        HoverboardModelPreviewFactory* f = self.get();
        if (f && t >= 1.0f && f->teleportFxActive) f->ResetTeleportFX();
    };
    // Without routines nothing could finish the return later, so the look is restored right away.
    if (!isActiveAndEnabled()) {
        restore(1.0f);
        return;
    }
    startRoutine(pTween::To(warpLength,
                            [self](float t) {
                                HoverboardModelPreviewFactory* f = self.get();
                                if (!f || t < 1.0f) return;
                                if (eng::Node* w = f->teleboardWarp.get()) w->activate(false);
                            }),
                 "TeleboardWarpEnd");
    if (duration <= 0)
        restore(1.0f);
    else
        startRoutine(pTween::To(duration, restore), "TeleboardRestore");
}

void HoverboardModelPreviewFactory::StartTeleboardEndTimer(float duration) {
    if (isActiveAndEnabled()) startRoutine(TeleboardEndTimer(duration), "TeleboardEndTimer");
}

eng::Routine HoverboardModelPreviewFactory::TeleboardEndTimer(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += eng::Time::delta();
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        // With a duration of 0.5 and frames of 0.2 seconds, the third frame reaches 0.6, t is
        // clamped to 1 and the reset happens. The flag test makes this a no-op if TeleboardEnd has
        // already restored the look.
        if (t >= 1.0f && teleportFxActive) {
            if (eng::Node* w = teleboardWarp.get()) w->activate(false);
            ResetTeleportFX();
        }
        co_yield eng::NextFrame{};
    }
}

// Works on the renderers recorded by the last TeleboardStart, whose entries may be null.
void HoverboardModelPreviewFactory::SetEnabledWithinCurrentCustomHoverboardModels(bool isEnabled) {
    for (const auto& r : cachedCustomHoverboardModels)
        if (eng::MeshRenderer* m = r.get()) m->setEnabled(isEnabled);
}

void HoverboardModelPreviewFactory::ResetTeleportFX() {
    CharacterModel* model = PreviewCharacter();
    // Without a model the flag stays set, so a later call can still restore the look.
    if (!model || !teleportFxActive) return;
    RestoreLook(*model);
}

void HoverboardModelPreviewFactory::RestoreLook(CharacterModel& model) {
    // The shrink must stop first, or its next frame would scale the character down again.
    if (_shrinkRoutine) stopRoutine(_shrinkRoutine), _shrinkRoutine = 0;
    for (eng::MeshRenderer* r : {model.Model(), model.HeadModel(), cachedHoverboard.get()})
        if (r) r->setEnabled(true);
    SetEnabledWithinCurrentCustomHoverboardModels(true);
    // The outfit returns to its cached state, not simply to visible, so one that was hidden before
    // the teleport stays hidden.
    if (eng::MeshRenderer* outfit = model.OutfitModel()) outfit->setEnabled(cachedCustomizationState);
    if (eng::Node* board = model.CurrentHoverboard()) board->activate(true);
    SetMaterial(model.Model(), cachedModelMaterial);
    if (eng::MeshRenderer* head = model.HeadModel();
        head && !head->sharedMaterials.empty() && _hasCachedHeadMaterials)
        head->sharedMaterials = cachedHeadMaterials;
    SetMaterial(model.OutfitModel(), cachedCustomizationMaterial);
    SetMaterial(model.MeshSuperSneaker(), cachedSupersneakersMaterial);
    SetMaterial(model.DoubleJumpers(), cachedDoubleJumperMaterial);
    SetMaterial(cachedHoverboard.get(), cachedHoverboardMaterial);
    model.StartEyeAnimations(CharacterModel::ModelScreen::Boards);
    if (!cachedCustomHoverboardModelMaterials.empty()) {
        // The renderers are fetched again and matched to the cache by index, so their order must
        // be that of CurrentCustomBoardModels. The double bound covers a board whose model count
        // has changed since.
        const auto renderers = model.CurrentCustomBoardModelsRenderes();
        for (std::size_t i = 0; i < renderers.size() && i < cachedCustomHoverboardModelMaterials.size(); ++i)
            SetMaterial(renderers[i], cachedCustomHoverboardModelMaterials[i]);
    }
    if (intialScale != kUnsetScale) model.node().xform().setLocalScale(intialScale);
    // From here on, tweens and timers still pending find the flag down and leave the character
    // alone.
    teleportFxActive = false;
    _teleportEnding = false;
}
