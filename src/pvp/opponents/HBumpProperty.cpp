/*
 * Answers a racer's crash into a race obstacle: it slows the racer, puts an effect on it and,
 * after a critical hit, moves the obstacle out of reach. The speed loss is handed to the racer's
 * HCharSpeedBase as a Bump state, and SendEvent is called for the local runner's hits alone.
 * Events from other phones bring effects and movement here, but no speed change. The home position
 * is read once in awake, so awake must run before onDisable puts the obstacle back.
 */
#include "pvp/opponents/HBumpProperty.h"

#include "engine/core/Node.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/HSpawnerManager.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "run/character/Character.h"
#include "run/routes/chunks/RouteChunk.h"

using NORVAK::Velmor::Characters::Character;

namespace {
void Bump(HCharSpeedBase* speed, int loss) {
    if (speed != nullptr) speed->ChangeState(HCharSpeedState::Bump, static_cast<float>(loss), 1);
}
}  // namespace

eng::Node* HBumpProperty::Root() const {
    // A _root that names no child falls back to this node, so callers need no null test.
    if (!_root.empty())
        if (eng::Node* n = node().findChild(_root)) return n;
    return &node();
}

void HBumpProperty::awake() {
    _homePosition = Root()->xform().localPosition();
}

void HBumpProperty::onDisable() {
    _SetActive(true);
}

void HBumpProperty::_SetActive(bool flag) {
    _away = !flag;
    Root()->xform().setLocalPosition(flag ? _homePosition : _faraway);
}

void HBumpProperty::_SpawnBumpFX(eng::Node* parent) {
    HPowerupManager::SpawnObjectOn(kDisappearFX, parent);
}

void HBumpProperty::_SpawnStumbleFX(eng::Node* parent) {
    HPowerupManager::SpawnObjectOn(kDizzyFX, parent);
}

void HBumpProperty::SendEvent(int cmd) {
    HSpawnerManager::PostTrackEvent(cmd, node(), NetDirector::PlayerID());
}

void HBumpProperty::OnCharacterCriticalHit() {
    Character* c = Character::Instance();
    if (c != nullptr && !HPFXBase::_DefenseCheck(RaceRacer::Local())) {
        Bump(c->charSpeed(), _criticalHitSpeedLossPercentage);
        _SpawnBumpFX(&c->node());
    }
    // Runs even when the defence held or there is no runner: a shield spares the racer, not the
    // obstacle.
    SendEvent(kBumpCmd);
    _SetActive(false);
}

void HBumpProperty::OnCharacterStumble(int, int, int) {
    // A stumble is not defended: the shield stays for the next prop.
    if (Character* c = Character::Instance()) {
        Bump(c->charSpeed(), _stumbleSpeedLossPercentage);
        _SpawnStumbleFX(&c->node());
    }
    SendEvent(kStumbleCmd);
}

void HBumpProperty::OnCharacterCriticalHit(Dummy& dummy) {
    // isAIMode is tested first, so _DefenseCheck does not run for a dummy that is not an AI racer.
    if (dummy.isAIMode() && !HPFXBase::_DefenseCheck(RaceRacer::Of(dummy))) {
        Bump(&dummy.charSpeedDummy(), _criticalHitSpeedLossPercentage);
        _SpawnBumpFX(dummy.model());
    }
    _SetActive(false);
}

void HBumpProperty::OnCharacterStumble(Dummy& dummy, int, int, int) {
    Bump(&dummy.charSpeedDummy(), _stumbleSpeedLossPercentage);
    _SpawnStumbleFX(dummy.model());
}

void HBumpProperty::OtherBumpCriticalHit(int id) {
    // An unknown id loses only the effect; the obstacle still goes away.
    if (Dummy* d = DummyMgr::GetDummyByID(id))
        if (!HPFXBase::_DefenseCheck(RaceRacer::Of(*d))) _SpawnBumpFX(d->model());
    _SetActive(false);
}

void HBumpProperty::OtherStamble(int id) {
    if (Dummy* d = DummyMgr::GetDummyByID(id)) _SpawnStumbleFX(d->model());
}
