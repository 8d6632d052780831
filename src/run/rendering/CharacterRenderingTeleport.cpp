// The board binding and the teleport: the ridden board's player joins the runner's, and a teleport
// board squeezes the avatar into a sliver under a shader offset, hides it, plays the warp backwards
// and restores the avatar with its materials.
#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "run/character/Character.h"
#include "run/character/states/PogoStickState.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/TeleboardEffect.h"

namespace NORVAK::Velmor::Characters {

namespace {
// Null in gives null out, so a board or part that may be missing can be passed without a check.
eng::MeshRenderer* firstRenderer(eng::Node* n) {
    return n != nullptr ? n->findInTree<eng::MeshRenderer>(true) : nullptr;
}
}  // namespace

// Binds, rebinds or removes the ridden board; null removes it. What belonged to the previous board
// is dropped first, then the warp is prepared, an extra effect may be cloned, and the board's
// player and clip lists are connected.
void CharacterRendering::ToggleCustomHoverboard(eng::Node* newHoverboard,
                                                std::vector<::Hoverboard::BoardAbility> abilities) {
    // The stop handlers of the jetpack and the pogo stick pass the board that is already bound,
    // and it has to survive that.
    if (eng::Node* old = _cachedHoverboardGameObject.get(); old != nullptr && old != newHoverboard)
        world().destroy(*old);
    if (eng::Node* extra = _extraTeleportFX.get()) world().destroy(*extra);
    _extraTeleportFX = nullptr;
    _cachedHoverboardGameObject = newHoverboard;
    // Stored before the Initialize calls below, which read the member and not the moved-from
    // argument.
    _currentBoardAbilities = std::move(abilities);
    const CharacterModel* cm = _characterModel.get();
    // One empty slot per custom part, in the order of CurrentCustomBoardModels.
    // HandleOnTeleboardStart fills the slots by index, and a null slot means there is no material
    // to restore.
    _currentCustomHoverboardModelMaterials.assign(cm != nullptr ? cm->CurrentCustomBoardModels().size() : 0,
                                                  nullptr);
    if (newHoverboard == nullptr) {
        // Lets go of the board's player, since the node that carried it has been destroyed above.
        _rovurirediZafeAnimation.Animation(nullptr);
        _hoverboardRendering = nullptr;
        if (eng::Node* warp = _teleboardWarpGameObject.get()) warp->activate(false);
        return;
    }
    if (eng::Node* warp = _teleboardWarpGameObject.get()) {
        warp->activate(true);
        // Looked up once and kept. The warp node is active while a board is bound, but its
        // renderer stays off until a teleport starts.
        if (!_telewarpRenderer) _telewarpRenderer = firstRenderer(warp);
        if (eng::MeshRenderer* r = _telewarpRenderer.get()) r->setEnabled(false);
        if (_teleboardAnimation != nullptr) {
            _teleboardAnimation->setNormalizedTime(0);
            _teleboardAnimation->setWeight(0);
            _teleboardAnimation->setEnabled(false);
        }
    }
    // A custom set of the active board with the teleport ability may bring its own teleport effect.
    const auto board = ::Hoverboard::GetCurrentActiveHoverboard();
    const ::Hoverboard* hoverboard = ::Hoverboard::Instance();
    const auto* sets = hoverboard != nullptr ? hoverboard->GetActiveCustomSets(board) : nullptr;
    const HoverboardCustomizationData& record = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    // Slot k of the equipped record belongs to sets[k + 1], so the first set is never tested: with
    // three sets, k runs over 0 and 1 and tests the second and third. Writing k + 1 < size also
    // avoids the wraparound that size - 1 would give for an empty list.
    for (std::size_t k = 0; sets != nullptr && k + 1 < sets->size(); ++k) {
        if (!HoverboardManager::IsCustomSetEquippedForBoard(board, static_cast<int>(k), record)) continue;
        const auto& set = (*sets)[k + 1];
        if (set.ability != ::Hoverboard::BoardAbility::Teleport) continue;
        if (set.ExtraFxPrefab && _character) {
            eng::Node& fx = world().clone(*set.ExtraFxPrefab, &_character->node());
            fx.xform().setPosition(eng::Vec3::zero());
            fx.xform().setLocalRotation(eng::Quat::identity());
            fx.activate(false);
            _extraTeleportFX = &fx;
        }
        // The first equipped teleport set ends the search even if it has no prefab, so there is at
        // most one extra effect.
        break;
    }
    eng::ClipPlayer* boardPlayer = newHoverboard->findInTree<eng::ClipPlayer>(true);
    _rovurirediZafeAnimation.Animation(boardPlayer);
    HoverboardRendering* hr = newHoverboard->findInTree<HoverboardRendering>(true);
    if (hr == nullptr) {
        // Boards without their own lists take the default board's.
        InitHoverboardRendering();
        // One default rendering for every such board, so its keyframed sounds register once.
        if (!_defaultHoverboardRendering)
            _defaultHoverboardRendering = std::make_unique<HoverboardRendering>();
        _defaultHoverboardRendering->Initialize(*this, CharacterAnimation(), boardPlayer,
                                                _defaultHoverboardAnimationList, _addedAnimClipsNames,
                                                _currentBoardAbilities);
        // Stays null although the default rendering is in use: the member refers only to a
        // rendering that the board itself carries.
        _hoverboardRendering = nullptr;
        return;
    }
    _hoverboardRendering = hr;
    InitHoverboardRendering();
    // The board's own rendering also receives the default list, along with the names of the clips
    // already added.
    hr->Initialize(*this, CharacterAnimation(), boardPlayer, _defaultHoverboardAnimationList,
                   _addedAnimClipsNames, _currentBoardAbilities);
}

void CharacterRendering::SetMaterialOf(eng::MeshRenderer* r, std::shared_ptr<const eng::Material>& cache) {
    if (r == nullptr) return;
    auto current = r->sharedMaterial();
    // Nothing to cache means nothing to restore: such a renderer would keep the teleport look for good.
    if (!current) return;
    // A renderer that already wears the effect material keeps its earlier cache. Overwriting it
    // would make the restore put the teleport look back on.
    if (current.get() != teleboardFXMaterial.get()) cache = current;
    r->setSharedMaterial(teleboardFXMaterial);
}

// Starts the shrinking half of the teleport. The built-in effect swaps materials and runs
// TeleboardStartScale, which hands over to HandleOnTeleboardEnd and then to TeleboardEndScale.
void CharacterRendering::HandleOnTeleboardStart(float duration, eng::Vec3 /*offset*/, float gameSpeed) {
    // A teleport that interrupts another one first finishes the old one, so that the caches below
    // are taken from the real materials and the model starts attached at full size.
    if (_isTeleportFxActive) {
        stopAllRoutines();
        ResetCharacterTeleportFX();
    }
    if (eng::Node* extra = _extraTeleportFX.get()) {
        if (auto* effect = extra->findInTree<ATeleboardEffect>(true); effect && _character)
            effect->StartTeleBoardEffect(*_character);
        // An extra effect replaces the built-in one completely. The active flag isn't set on this
        // path, so ResetTeleportFx leaves such an effect alone.
        return;
    }
    if (eng::MeshRenderer* r = _telewarpRenderer.get()) r->setEnabled(true);
    if (_teleboardAnimation != nullptr) {
        _teleboardAnimation->setNormalizedTime(0);
        _teleboardAnimation->setWeight(0);
        _teleboardAnimation->setEnabled(false);
    }
    _isTeleportFxActive = true;
    CharacterModel* cm = _characterModel.get();
    if (cm != nullptr) {
        SetMaterialOf(cm->Model(), _cachedModelMaterial);
        if (eng::MeshRenderer* head = cm->HeadModel()) {
            // The head has a list of materials, cached as a whole. One effect material in it means
            // the swap was already made, and the earlier cache is kept.
            bool already = std::any_of(head->sharedMaterials.begin(), head->sharedMaterials.end(),
                                       [&](const auto& m) { return m.get() == teleboardFXMaterial.get(); });
            if (!already) _cachedHeadMaterials = head->sharedMaterials;
            for (auto& m : head->sharedMaterials) m = teleboardFXMaterial;
        }
        SetMaterialOf(cm->OutfitModel(), _cachedCustomizationMaterial);
        SetMaterialOf(cm->MeshSuperSneaker(), _cachedSupersneakersMaterial);
        SetMaterialOf(cm->DoubleJumpers(), _cachedDoubleJumperMaterial);
        SetMaterialOf(firstRenderer(cm->CurrentHoverboard()), _currentHoverboardMaterial);
        const auto parts = cm->CurrentCustomBoardModels();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            eng::MeshRenderer* r = firstRenderer(parts[i]);
            if (r == nullptr) continue;
            auto m = r->sharedMaterial();
            // The slots were sized when the board was bound and the parts are listed anew here, so
            // the index is checked against both.
            if (i < _currentCustomHoverboardModelMaterials.size() && m &&
                m.get() != teleboardFXMaterial.get())
                _currentCustomHoverboardModelMaterials[i] = m;
            r->setSharedMaterial(teleboardFXMaterial);
        }
        // The outfit may be hidden on purpose, so its state is saved for the reset rather than
        // assumed to be on.
        if (eng::MeshRenderer* outfit = cm->OutfitModel()) _isCachedCustomizationState = outfit->enabled();
    }
    startRoutine(TeleboardStartScale(duration, gameSpeed), "TeleboardStartScale");
}

eng::Routine CharacterRendering::TeleboardStartScale(float duration, float gameSpeed) {
    float elapsed = 0;
    float t = 0;
    const eng::Vec3 p = node().xform().position();
    // Detached so that the sliver stays at the x and y where the teleport began while the runner
    // moves on. Only z is copied from this node on each step.
    if (CharacterModel* cm = _characterModel.get()) cm->node().setParent(nullptr, false);
    _characterSafeAnimation.Stop();
    for (;;) {
        // A duration of 0 or less gives t = 1 on the first pass, so the shrink completes in one
        // step and never divides by zero.
        if (elapsed < duration || t < 1.0f) {
            elapsed += eng::Time::delta();
            t = eng::mathf::clamp01(duration > 0 ? elapsed / duration : 1.0f);
            // Checked before the model is touched, so a routine that outlives a reset can't
            // squeeze the restored model again.
            if (!_isTeleportFxActive) co_return;
            if (CharacterModel* cm = _characterModel.get()) {
                cm->node().xform().setPosition({p.x, p.y, node().xform().position().z});
                // Halfway the scale is 0.75, 1.25, 0.5; at the end it is 0.5, 1.5, 0, a narrow,
                // tall shape with no depth.
                cm->node().xform().setLocalScale({1 - t / 2, 1 + t / 2, 1 - t});
            }
            // All swapped renderers share this one material object, so a single write moves them
            // together: 0.1 halfway, 0.2 at the end.
            if (teleboardFXMaterial) teleboardFXMaterial->setFloat("Offset", 0.2f * t);
        }
        if (t >= 1.0f) {
            if (CharacterModel* cm = _characterModel.get()) {
                cm->node().setParent(&node(), false);
                cm->node().xform().setLocalPosition(eng::Vec3::zero());
                // Back under the runner but at zero scale, so the avatar stays invisible until
                // ResetCharacterTeleportFX gives it full size.
                cm->node().xform().setLocalScale(eng::Vec3::zero());
            }
            if (_character && _character->IsGrounded.Value()) OnRun();
            HandleOnTeleboardEnd(duration, gameSpeed);
            co_return;
        }
        co_yield nullptr;
    }
}

void CharacterRendering::HandleOnTeleboardEnd(float duration, float gameSpeed) {
    if (_character && _character->IsGrounded.Value())
        OnRun();
    else
        Character_OnHangtime();
    if (eng::Node* warp = _teleboardWarpGameObject.get(); warp && _character) {
        warp->setParent(&_character->node(), false);
        warp->xform().setLocalPosition(eng::Vec3::zero());
    }
    if (_teleboardAnimation != nullptr) {
        // Starting at the end with a negative speed plays the warp backwards. The rate follows the
        // game speed: 120 gives -1.2.
        _teleboardAnimation->setNormalizedTime(1);
        _teleboardAnimation->setWeight(1);
        _teleboardAnimation->setSpeed(-(gameSpeed * 0.01f));
        _teleboardAnimation->setEnabled(true);
    }
    // Started from inside the start routine, which ends right after.
    startRoutine(TeleboardEndScale(duration), "TeleboardEndScale");
}

// Times the hidden phase. The model stays at zero scale while the offset climbs again from near 0
// to 0.2, and the reset at the end makes the avatar visible.
eng::Routine CharacterRendering::TeleboardEndScale(float duration) {
    // The first step runs in the frame the end handler starts it. A duration of 0 or less ends the
    // teleport at once rather than never.
    float elapsed = 0;
    for (;;) {
        elapsed += eng::Time::delta();
        const float t = eng::mathf::clamp01(duration > 0 ? elapsed / duration : 1.0f);
        if (teleboardFXMaterial) teleboardFXMaterial->setFloat("Offset", 0.2f * t);
        if (t >= 1.0f) {
            ResetCharacterTeleportFX();
            co_return;
        }
        co_yield nullptr;
    }
}

// Must work from any stage, because an interrupted teleport lands here too. Parent, position and
// scale are therefore all written, whatever the routines had done so far.
void CharacterRendering::ResetCharacterTeleportFX() {
    CharacterModel* cm = _characterModel.get();
    if (cm != nullptr) {
        cm->node().setParent(&node(), false);
        cm->node().xform().setLocalPosition(eng::Vec3::zero());
        cm->node().xform().setLocalScale(eng::Vec3::one());
        if (auto* body = cm->Model()) body->setEnabled(true);
        if (auto* head = cm->HeadModel()) head->setEnabled(true);
        if (auto* outfit = cm->OutfitModel()) outfit->setEnabled(_isCachedCustomizationState);
        if (OnBoard()) {
            // The carried board isn't switched on while the pogo stick is in use.
            if (eng::Node* carried = cm->CurrentHoverboard(); carried && !PogoActive())
                carried->activate(true);
            if (_currentHoverboardMaterial)
                if (auto* r = firstRenderer(cm->CurrentHoverboard()))
                    r->setSharedMaterial(_currentHoverboardMaterial);
            if (!_currentCustomHoverboardModelMaterials.empty()) {
                const auto parts = cm->CurrentCustomBoardModels();
                for (std::size_t i = 0; i < parts.size() && i < _currentCustomHoverboardModelMaterials.size();
                     ++i)
                    if (auto* r = firstRenderer(parts[i]); r && _currentCustomHoverboardModelMaterials[i])
                        r->setSharedMaterial(_currentCustomHoverboardModelMaterials[i]);
            }
        }
        auto restore = [](eng::MeshRenderer* r, std::shared_ptr<const eng::Material>& cache) {
            if (r != nullptr && cache) r->setSharedMaterial(cache);
            // Emptying the cache makes a second reset harmless, and the next teleport caches
            // afresh.
            cache = nullptr;
        };
        restore(cm->Model(), _cachedModelMaterial);
        if (auto* head = cm->HeadModel(); head && !_cachedHeadMaterials.empty())
            head->sharedMaterials = _cachedHeadMaterials;
        _cachedHeadMaterials.clear();
        restore(cm->OutfitModel(), _cachedCustomizationMaterial);
        restore(cm->MeshSuperSneaker(), _cachedSupersneakersMaterial);
        restore(cm->DoubleJumpers(), _cachedDoubleJumperMaterial);
    }
    // Undoes the Stop made at the start of the shrink. It comes before OnRun, so a grounded runner
    // goes on with the run clip.
    _characterSafeAnimation.Play();
    if (_character && _character->IsGrounded.Value()) OnRun();
    _isTeleportFxActive = false;
}

// Cuts a teleport short when another mode takes over; without an active one it does nothing, so
// callers needn't ask first.
void CharacterRendering::ResetTeleportFx() {
    if (!_isTeleportFxActive) return;
    // The routines have to stop before the reset, because TeleboardEndScale doesn't look at the
    // active flag and would go on to reset the avatar a second time.
    stopAllRoutines();
    ResetCharacterTeleportFX();
}

}  // namespace NORVAK::Velmor::Characters
