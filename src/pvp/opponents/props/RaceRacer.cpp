/*
 * Gives the props one handle for a racer, whether it is the local runner or another player's
 * dummy. The factories set at most one of the two pointers, and the methods branch on them, runner
 * first. With neither set, queries answer null, zero or false and actions do nothing, so callers
 * can go on without testing at each step. Props that outlast a frame keep the id and look the
 * racer up again, as HFXBubbleWait does.
 */
#include "pvp/opponents/props/RaceRacer.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "meta/models/CharacterModel.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "run/character/Character.h"
#include "run/rendering/CharacterRendering.h"

using NORVAK::Velmor::Characters::Character;

int RaceRacer::LocalId() {
    return NetDirector::PlayerID();
}

RaceRacer RaceRacer::Local() {
    RaceRacer r;
    r.runner_ = Character::Instance();
    r.id_ = LocalId();
    return r;
}

RaceRacer RaceRacer::Of(Dummy& dummy) {
    RaceRacer r;
    r.dummy_ = &dummy;
    r.id_ = dummy.playerID();
    return r;
}

// The local id is tested first, so it resolves to the runner and never to a dummy. An unknown id
// yields an empty handle that still carries the id.
RaceRacer RaceRacer::ById(int playerId) {
    if (playerId == LocalId()) return Local();
    if (Dummy* d = DummyMgr::GetDummyByID(playerId)) return Of(*d);
    RaceRacer none;
    none.id_ = playerId;
    return none;
}

// Zero is also a valid position, so a caller that cares must test the handle itself.
eng::Vec3 RaceRacer::gamePosition() const {
    if (runner_ != nullptr) return runner_->GamePosition();
    if (dummy_ != nullptr) return dummy_->gamePosition;
    return eng::Vec3::zero();
}

eng::Node* RaceRacer::node() const {
    if (runner_ != nullptr) return &runner_->node();
    if (dummy_ != nullptr) return dummy_->model();
    return nullptr;
}

eng::Node* RaceRacer::avatar() const {
    // The model hangs off the rendering, and either may be absent; the result is then null, with
    // no fallback to node().
    if (runner_ != nullptr) {
        CharacterRendering* r = runner_->Rendering();
        CharacterModel* m = r != nullptr ? r->GetCharacterModel() : nullptr;
        return m != nullptr ? &m->node() : nullptr;
    }
    if (dummy_ != nullptr && dummy_->body() != nullptr) return &dummy_->body()->node();
    return nullptr;
}

eng::Node* RaceRacer::head() const {
    CharacterModel* m = nullptr;
    if (runner_ != nullptr) {
        CharacterRendering* r = runner_->Rendering();
        m = r != nullptr ? r->GetCharacterModel() : nullptr;
    } else if (dummy_ != nullptr) {
        m = dummy_->body();
    }
    // Without a model or a head joint the effect goes on the racer's own node, so a head ornament
    // still finds a place.
    if (m != nullptr)
        if (eng::Node* joint = m->HeadJoint()) return joint;
    return node();
}

HCharSpeedBase* RaceRacer::speed() const {
    if (runner_ != nullptr) return runner_->charSpeed();
    if (dummy_ != nullptr) return &dummy_->charSpeedDummy();
    return nullptr;
}

// Points at the racer's own list, so the add and remove methods below change the racer directly.
std::vector<int>* RaceRacer::stopList() const {
    if (runner_ != nullptr) return &runner_->stopRunningFlag;
    if (dummy_ != nullptr) return &dummy_->stopRunningProps;
    return nullptr;
}

std::vector<int>* RaceRacer::dropList() const {
    if (runner_ != nullptr) return &runner_->dropMovingFlag;
    if (dummy_ != nullptr) return &dummy_->dropMovingProps;
    return nullptr;
}

// False for an empty handle too, which is why OnPeel() and OnBubble() test the handle before
// asking.
bool RaceRacer::finished() const {
    if (runner_ != nullptr) return runner_->isPVPFinished();
    if (dummy_ != nullptr) return dummy_->characterState() == DummyStateType::PVPEnd;
    return false;
}

bool RaceRacer::isAI() const {
    return dummy_ != nullptr && dummy_->isAIMode();
}

void RaceRacer::CrossFade(HPowerupPropType type, float d) const {
    if (runner_ != nullptr) {
        if (CharacterRendering* r = runner_->Rendering()) r->CrossFade(type, d);
        return;
    }
    // A dummy past its finish keeps its end animation. The runner's case has already returned,
    // leaving that choice to its rendering.
    if (dummy_ == nullptr || dummy_->characterState() == DummyStateType::PVPEnd) return;
    // The model plays the clips the racer's own runner plays for the hit.
    switch (type) {
        // These two bring the dummy back to its run instead of playing a hit.
        case HPowerupPropType::Empty:
        case HPowerupPropType::Lightning:
            dummy_->PlayHitClip("run", d);
            return;
        case HPowerupPropType::Missile:
            dummy_->PlayHitClip("boom", d);
            return;
        case HPowerupPropType::Fly:
        case HPowerupPropType::Bubble:
            dummy_->PlayHitClip("waterPolo", d);
            return;
        case HPowerupPropType::Peel:
            dummy_->PlayHitClip("slip", d);
            return;
        // Types without a clip of their own, such as Shield, leave the animation as it is.
        default:
            return;
    }
}

void RaceRacer::AddClip(std::shared_ptr<const eng::Clip> clip, const std::string& name) const {
    if (!clip) return;
    if (runner_ != nullptr) {
        if (CharacterRendering* r = runner_->Rendering()) r->AddRealPVPClip(std::move(clip), name);
        return;
    }
    CharacterModel* body = dummy_ != nullptr ? dummy_->body() : nullptr;
    eng::ClipPlayer* clips = body != nullptr ? body->CharacterAnimation() : nullptr;
    // On a dummy the first clip under a name stays: adding "x" twice keeps the earlier one until
    // RemoveClip("x").
    if (clips != nullptr && !clips->has(name)) clips->addClip(std::move(clip), name);
}

void RaceRacer::RemoveClip(const std::string& name) const {
    if (runner_ != nullptr) {
        if (CharacterRendering* r = runner_->Rendering()) r->RemoveRealPVPClip(name);
        return;
    }
    CharacterModel* body = dummy_ != nullptr ? dummy_->body() : nullptr;
    if (eng::ClipPlayer* clips = body != nullptr ? body->CharacterAnimation() : nullptr)
        clips->removeClip(name);
}

// Names that are not loaded are rejected before any fade, so the current animation goes on
// undisturbed.
void RaceRacer::PlayThenRun(const std::string& name, float fade) const {
    if (finished()) return;
    if (runner_ != nullptr) {
        CharacterRendering* r = runner_->Rendering();
        eng::ClipPlayer* clips = r != nullptr ? r->CharacterAnimation() : nullptr;
        if (clips == nullptr || !clips->has(name)) return;
        clips->crossFade(name, fade);
        // Queued, not faded in directly, so the run follows the clip instead of cutting it off.
        r->CrossFadeQueuedRun();
        return;
    }
    CharacterModel* body = dummy_ != nullptr ? dummy_->body() : nullptr;
    eng::ClipPlayer* clips = body != nullptr ? body->CharacterAnimation() : nullptr;
    if (clips == nullptr || !clips->has(name)) return;
    clips->crossFade(name, fade);
    if (clips->has("run")) clips->crossFadeQueued("run", fade);
}

void RaceRacer::ChangeSpeed(int state) const {
    if (HCharSpeedBase* s = speed()) s->ChangeState(static_cast<HCharSpeedState>(state), 0.0f, 1);
}

void RaceRacer::AddStop(HPowerupPropType type) const {
    // Duplicates are kept on purpose of the count: two peels leave two entries, and the racer
    // needs two removals.
    if (std::vector<int>* l = stopList()) l->push_back(static_cast<int>(type));
}

void RaceRacer::RemoveStop(HPowerupPropType type) const {
    std::vector<int>* l = stopList();
    if (l == nullptr) return;
    // One entry per hold: a second prop of the same kind still holding the racer keeps its own.
    auto it = std::find(l->begin(), l->end(), static_cast<int>(type));
    // Only the first match goes: {Peel, Bubble, Peel} becomes {Bubble, Peel}. A type that is not
    // listed changes nothing.
    if (it != l->end()) l->erase(it);
}

void RaceRacer::AddDrop(HPowerupPropType type) const {
    if (std::vector<int>* l = dropList()) l->push_back(static_cast<int>(type));
}

// Empties the list whatever prop added the entries, unlike RemoveStop(), which takes out a single
// one.
void RaceRacer::ClearDrop() const {
    if (std::vector<int>* l = dropList()) l->clear();
}
