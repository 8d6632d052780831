/*
 * Turns a touch on a race object into its effect: a prop drawn by rank, a unit of energy or a
 * change of speed state. The runner and the AI racers come in through separate _TriggerIn
 * overloads, the first acting on the HPowerupManager or the character's speed, the second on the
 * racer's own driver or speed. A taken box switches itself off and asks the spawner above it to
 * select again. Orb rows are filled from the HPowerupManager when their track object activates and
 * handed back when it deactivates. The two pitch counters are shared by all orbs, so the order of
 * pickups shapes the sound.
 */
#include "pvp/opponents/HPowerup.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "framework/scene/HTransformUtil.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/HPowerupPropProperty.h"
#include "pvp/opponents/HSpawnerManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "run/environment/audio/So.h"
#include "run/routes/RouteManager.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/track/TrackObject.h"

using NetDirectorTypes::tRoomType;
using NORVAK::Velmor::Characters::Character;

namespace {
// Stays silent when the path is empty, no So exists or the sound resource is missing, so callers
// need no checks of their own.
void PlayOnce(const std::string& path, float pitch = 1.0f) {
    if (path.empty() || So::Instance() == nullptr || !eng::Resources::exists(path, ".sound.json")) return;
    if (auto clip = eng::Resources::loadSound(path))
        So::Instance()->playSound(clip, eng::AudioRolloffMode::Linear, 0.7f, 0.8f, pitch, pitch,
                                  eng::Vec3::zero(), false);
}
HCharSpeedBase* LocalSpeed() {
    Character* c = Character::Instance();
    return c != nullptr ? c->charSpeed() : nullptr;
}
void ChangeLocal(HCharSpeedState s) {
    if (HCharSpeedBase* speed = LocalSpeed()) speed->ChangeState(s, 0.0f, 1);
}
// The race objects sit in every chunk but show only in a real-time race. The race's route is laid
// before its run sets the run type, so its first chunks ask the route: every phone of the race then
// draws the same objects there, whatever its last run was.
bool InRace() {
    using NORVAK::Velmor::Routes::RouteManager;
    if (RouteManager::IsInstantiated() &&
        RouteManager::Instance().StartedRouteType() == NORVAK::Velmor::Routes::RouteType::PVP)
        return true;
    // Once the run type is set it decides for chunks the route test above did not settle; with no
    // Game there is no race.
    const Game* g = Game::Instance();
    return g != nullptr && g->type_ == GameType::RealPVP;
}
void ChangeAI(Dummy& ai, HCharSpeedState s) {
    ai.charSpeedDummy().ChangeState(s, 0.0f, 1);
}
}  // namespace

// The track object link is set before the _OnAwake hook, so an override can already use it.
void HPowerup::awake() {
    _trackObject = node().get<TrackObject>();
    _OnAwake();
}

// ---- prop box -----------------------------------------------------------------------------------------

int HPowerupProp::RankOf(float z, int skipDummyId, bool countLocal) {
    // Only racers strictly ahead add to the rank, so equal positions share one. At z 100 with
    // others at 120, 100 and 90 the rank is 2.
    int rank = 1;
    for (const auto& [id, d] : DummyMgr::allDummy())
        if (d->playerID() != skipDummyId && d->gamePosition.z > z) ++rank;
    if (countLocal)
        if (const Character* c = Character::Instance(); c != nullptr && c->GamePosition().z > z) ++rank;
    return rank;
}

tRoomType HPowerupProp::DrawMode() {
    const PvpDirector* d = PvpDirector::Shared();
    const tRoomType t = d != nullptr ? d->roomType() : tRoomType::KP3;
    // A room of one player with AI racers draws as a full room.
    return t == tRoomType::KP1 ? tRoomType::KP3 : t;
}

void HPowerupProp::_OnActivate() {
    node().activate(true);
}

// The wait is kept by the spawner, not by the box just switched off. A box without a spawner above
// it stays hidden.
void HPowerupProp::_OnPowerup() {
    node().activate(false);
    eng::Node* parent = node().parent();
    if (auto* spawner = parent != nullptr ? parent->findInParents<HPowerupSpawner>(true) : nullptr)
        spawner->Respawn();
}

void HPowerupProp::_TriggerIn() {
    HPowerupManager& m = HPowerupManager::instance();
    if (!m.isGameActive()) return;
    const Character* c = Character::Instance();
    // The skipped id is the largest int, standing for no dummy, so the dummies are all compared.
    // The local runner is left out because it is the one being ranked.
    const int rank = RankOf(c != nullptr ? c->GamePosition().z : 0.0f, 0x7fffffff, false);
    m.CollectPowerupProp(HPowerupPropPropertyManager::instance().GetRandomProp(DrawMode(), rank));
    _OnPowerup();
    HSpawnerManager::PostTrackEvent(RaceProtocol::kCmdPropBox, node(), NetDirector::PlayerID());
    PlayOnce(_audioClip);
}

// The racer skips itself and counts the local runner instead. The box is used up even when the
// racer has no driver to receive the prop.
void HPowerupProp::_TriggerIn(Dummy& ai) {
    if (!HPowerupManager::instance().isGameActive()) return;
    // The box gives the AI racer a prop for its rank, as it would the player; the driver fires it.
    if (DummyAI* driver = ai.ai())
        driver->CollectPowerupProp(HPowerupPropPropertyManager::instance().GetRandomProp(
            DrawMode(), RankOf(ai.gamePosition.z, ai.playerID(), true)));
    _OnPowerup();
}

// ---- energy orb ---------------------------------------------------------------------------------------

float HPowerupEnergy::PitchFor(float y) const {
    auto inside = [y](float lo, float hi) { return y > lo && y < hi; };
    if (y > 80.0f) {
        _coinStairway = 0;
        // The count is read before it moves, so the first high orb sounds at pitch 1. Without
        // curve keys the 25th gives 24 / 48 = 0.5 octave, a pitch of about 1.41.
        const float along = static_cast<float>(_flyWay) / 48.0f;
        const float pitch =
            std::pow(2.0f, _compressCurve.length() > 0 ? _compressCurve.evaluate(along) : along);
        ++_flyWay;
        return pitch;
    }
    // Heights below 0.1 and the narrow bands around 8.8, 10, 29 and 35 count as level running:
    // they fall through to the plain pitch and reset both counters. The bounds are exclusive.
    if (y >= 0.1f && !inside(8.795f, 8.805f) && !inside(9.95f, 10.05f) && !inside(28.95f, 29.05f) &&
        !inside(34.95f, 35.05f)) {
        _flyWay = 0;
        // The step moves before it is used, so a climb starts at entry 1: with the default table
        // 2^(13/12) * 0.5, about 1.06. It holds at entry 16, about 2.52, until a level or high orb
        // resets it.
        if (_coinStairway != 16) ++_coinStairway;
        return std::pow(2.0f,
                        static_cast<float>(_pentatonicScale[static_cast<std::size_t>(_coinStairway % 17)]) /
                            12.0f) *
               0.5f;
    }
    _coinStairway = 0;
    _flyWay = 0;
    return 1.0f;
}

void HPowerupEnergy::_OnActivate() {
    node().activate(true);
}

void HPowerupEnergy::_TriggerIn() {
    HPowerupManager& m = HPowerupManager::instance();
    if (!m.isGameActive()) return;
    if (Character* c = Character::Instance())
        if (eng::Node* fx = HPowerupManager::SpawnObject(_triggerFX)) {
            fx->setParent(&c->node(), false);
            fx->xform().setLocalPosition(eng::Vec3::zero());
            fx->xform().setLocalRotation(eng::Quat::identity());
        }
    // The pitch is worked out before PlayOnce makes its checks, so the shared counters advance
    // even when no sound can play.
    PlayOnce(_audioClip, PitchFor(node().xform().position().y));
    m.IncEnergy();
    node().activate(false);
}

void HPowerupEnergy::_TriggerIn(Dummy& ai) {
    // The AI racer's energy is its driver's; the orb stays for the others.
    if (!HPowerupManager::instance().isGameActive()) return;
    if (DummyAI* driver = ai.ai()) driver->poweruper().IncEnergy();
}

// ---- bands --------------------------------------------------------------------------------------------

void HPowerupAccBand::_TriggerIn() {
    ChangeLocal(HCharSpeedState::Acc);
}
void HPowerupAccBand::_TriggerOut() {
    // Leaving a band asks for Normal outright; the state held before entering is not remembered.
    ChangeLocal(HCharSpeedState::Normal);
}
void HPowerupAccBand::_TriggerIn(Dummy& ai) {
    ChangeAI(ai, HCharSpeedState::Acc);
}
void HPowerupAccBand::_TriggerOut(Dummy& ai) {
    ChangeAI(ai, HCharSpeedState::Normal);
}
void HPowerupDecBand::_TriggerIn() {
    ChangeLocal(HCharSpeedState::Dec);
}
void HPowerupDecBand::_TriggerOut() {
    ChangeLocal(HCharSpeedState::Normal);
}
void HPowerupDecBand::_TriggerIn(Dummy& ai) {
    ChangeAI(ai, HCharSpeedState::Dec);
}
void HPowerupDecBand::_TriggerOut(Dummy& ai) {
    ChangeAI(ai, HCharSpeedState::Normal);
}

// ---- spawner ------------------------------------------------------------------------------------------

int HPowerupSpawner::ChosenEntry(const std::vector<WeightedHPowerup>& entries) {
    long long before = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Weight > before) return static_cast<int>(i);
        before += entries[i].Weight > 0 ? entries[i].Weight : 0;
    }
    return 0;
}

void HPowerupSpawner::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    InitializeCheck();
    // Outside a race -1 matches no index, so each child found is switched off.
    const int chosen = InRace() ? ChosenEntry(_powerups) : -1;
    for (std::size_t i = 0; i < _powerups.size(); ++i) {
        eng::Node* child = node().findChild(_powerups[i].name);
        // An entry whose child is missing is skipped, even the chosen one; no other entry takes
        // its place.
        if (child == nullptr) continue;
        if (static_cast<int>(i) != chosen) {
            SwitchOff(child);
            continue;
        }
        if (HPowerup* p = child->get<HPowerup>()) p->Activate();
        objectsToVisit.push_back(child);
    }
}

void HPowerupSpawner::Respawn() {
    // A further call while waiting starts the second anew.
    _respawnAt = eng::Time::time() + 1.0f;
}

void HPowerupSpawner::update() {
    if (_respawnAt < 0.0f || eng::Time::time() < _respawnAt) return;
    // Cleared before selecting, so one request brings the box back once; a negative value means
    // nothing is pending.
    _respawnAt = -1.0f;
    _visit.clear();
    PerformSelection(_visit);
    // No route pass is visiting the selected objects here, so the spawner activates them itself.
    for (eng::Node* n : _visit) n->activate(true);
}

// ---- orb rows -----------------------------------------------------------------------------------------

void HPowerupEnergySpawner::awake() {
    TrackObject& t = node().getOrAdd<TrackObject>();
    // The callbacks capture this; their connections are members, so they are held for as long as
    // the component exists.
    _onActivate = t.SubscribeActivate([this] { OnActivate(); });
    _onDeactivate = t.SubscribeDeactivate([this] { OnDeactivate(); });
    TakeRoomForOrbs();
}

void HPowerupEnergySpawner::remapReferences(const eng::CloneMap& /*map*/) {
    // A chunk's copy is made as a race starts and wakes as it enters play, inside the race's frames:
    // the room for the row's orbs is taken with the copy.
    TakeRoomForOrbs();
}

void HPowerupEnergySpawner::TakeRoomForOrbs() {
    const int orbs = std::max(1, _count);
    _powerups.reserve(static_cast<std::size_t>(orbs));
    node().reserveChildren(node().childCount() + orbs);
}

eng::Vec3 HPowerupEnergySpawner::OrbPosition(int i) const {
    // At least one step, so a single orb does not divide by zero. Four orbs over a length of 90
    // lie at z 0, 30, 60 and 90, with curve inputs 0, 1/3, 2/3 and 1.
    const float steps = static_cast<float>(std::max(1, _count - 1));
    const float y = _curve.length() > 0 && _count >= 2
                        ? _curve.evaluate(static_cast<float>(i) / static_cast<float>(_count - 1)) * _height
                        : 0.0f;
    return {static_cast<float>(i) * (_x / steps), y, static_cast<float>(i) * (_length / steps)};
}

void HPowerupEnergySpawner::OnActivate() {
    if (_prefab.empty() || !InRace() || !node().isActiveInTree()) return;
    for (int i = 0; i < _count; ++i) {
        eng::Node* orb = HPowerupManager::SpawnObject(_prefab);
        // A failed spawn ends the row early; the orbs already laid are recorded and are returned
        // on deactivation.
        if (orb == nullptr) return;
        orb->setParent(&node(), false);
        orb->xform().setLocalPosition(OrbPosition(i));
        orb->activate(true);
        if (HPowerup* p = orb->get<HPowerup>()) p->Activate();
        // Each orb trails the one before by 30 degrees, so the spin runs along the row as a wave;
        // orb 3 starts at -90.
        if (auto* spin = orb->findInTree<HPowerupRotate>(true))
            spin->initEuler = -30.0f * static_cast<float>(i);
        _powerups.emplace_back(orb);
    }
}

void HPowerupEnergySpawner::OnDeactivate() {
    // An orb whose link has gone empty is skipped. Clearing keeps the vector's capacity, so the
    // next activation can refill it without growing.
    for (auto& ref : _powerups)
        if (eng::Node* orb = ref.get()) HPowerupManager::DespawnObject(*orb);
    _powerups.clear();
}

void HPowerupRotate::start() {
    PvpBehaviour::start();
    // Found once: the render step runs at every race tick for every orb in play.
    if (_targetNode.get() == nullptr) _targetNode = _target.empty() ? nullptr : node().findChild(_target);
}

void HPowerupRotate::remapReferences(const eng::CloneMap& map) {
    PvpBehaviour::remapReferences(map);
    // A copy finds its model when it is made (the pool's loading), not at its start inside a race's
    // frame, where the link's first making takes a heap block.
    _targetNode = _target.empty() ? nullptr : node().findChild(_target);
}

void HPowerupRotate::RenderUpdate(float) {
    eng::Node* target = _targetNode.get();
    if (target == nullptr) return;
    _localEuler.x = 0.0f;
    _localEuler.z = 0.0f;
    // The angle comes from the clock itself, not from added steps, so uneven frames cause no
    // drift. At speed 180, half a second in, an orb starting at -60 stands at 30.
    _localEuler.y = initEuler + PvpBehaviour::Time::time() * _speed;
    target->xform().setLocalRotation(eng::Quat::euler(_localEuler));
}

void HPowerupFloat::update() {
    Step(eng::Time::delta());
}

void HPowerupFloat::Step(float deltaTime) {
    eng::Node* target = _target.empty() ? nullptr : node().findChild(_target);
    if (target == nullptr) return;
    _time += deltaTime;
    // A period of zero or less would never wrap: the model rests at its home height.
    if (_duration > 0.0f) {
        while (_time > _duration) _time -= _duration;
    } else {
        _time = 0.0f;
    }
    const float along = _duration > 0.0f ? _time / _duration : 0.0f;
    // With the default values the model climbs from 5 to 10 at mid-period and returns. The whole
    // local position is written below, so the model's x and z are replaced by this field's too.
    _localPosition.y = _homeY + curve.evaluate(along, _segment) * _height;
    target->xform().setLocalPosition(_localPosition);
}
