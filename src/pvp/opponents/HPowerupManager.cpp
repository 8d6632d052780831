/*
 * Runs the local racer's energy bar and prop slots and keeps the list of live prop effects. Using
 * a slot sends a package and leaves the slot filled, while _isWaitUsePowerupPropResponse blocks
 * further uses; the confirmed package comes in through OnUsePowerupProp, which spawns the effects
 * and, for the sender, empties the slot and lifts the block. Effects go from the template cache
 * through the pool into _hpfxs and leave it by Despawn or Forget. Prepare must run before
 * confirmed uses are accepted, and Clear ends that state again.
 */
#include "pvp/opponents/HPowerupManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "framework/analytics/EventLog.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/HTransformUtil.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/SerializationUnit.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "pvp/opponents/props/HPFXShield.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/routes/RoutePrefabs.h"

using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Characters::Character;

namespace {
// Callers must test for null: TriggerPeel and TriggerBubble drop the event when either key yields
// nothing.
const int32_t* IntAt(const rt::Table& t, const char* key) {
    return t.get<std::int32_t>(rt::Value(key));
}
float LocalZ() {
    const Character* c = Character::Instance();
    return c != nullptr ? c->GamePosition().z : 0.0f;
}
std::array<int32_t, 3> LocalWire() {
    const Character* c = Character::Instance();
    // Without a character the zero position is packed, so a package still carries three
    // coordinates.
    const eng::Vec3 p = c != nullptr ? c->GamePosition() : eng::Vec3::zero();
    return HTransformUtil::FromVector3(p);
}
// The local runner's speed row (energy per orb and the release value).
const HCharSpeedProperty* LocalSpeedRow() {
    Character* c = Character::Instance();
    HCharSpeedBase* s = c != nullptr ? c->charSpeed() : nullptr;
    // Null stands for a missing character as well as a character without a speed object; IncEnergy
    // and FullEnergy then leave the bar alone and raise no event.
    return s != nullptr ? &s->property() : nullptr;
}
}  // namespace

HPowerupManager& HPowerupManager::instance() {
    static HPowerupManager manager;
    return manager;
}

HPowerupManager::HPowerupManager() {
    // Room for a storm of props, so confirmed uses in the race add no list growth.
    _hpfxs.reserve(32);
    _buffs.reserve(12);
    // The subscription is made here, so races are stocked only once something has called
    // instance(); a race that starts before that finds no listener. Capturing this is sound
    // because the manager is a static that cannot be copied.
    _raceStartConnection = PvpDirector::OnRaceStarting().subscribeScoped([this] { StockRaceObjects(); });
}

// ---- lifecycle ----

void HPowerupManager::Prepare() {
    // Clear comes first because it also turns the active flag off; in the other order the race
    // would start with confirmed uses refused.
    Clear();
    _isGameActive = true;
}

void HPowerupManager::Clear() {
    _isGameActive = false;
    _energy = 0;
    _cryptoType.fill(0);
    _lastFillTypeIndex = 0;
    // A reply still due from the old race is dropped by OnUsePowerupProp once the game is
    // inactive, so the wait has to be lifted here, or the slots would stay blocked in the next
    // race.
    _isWaitUsePowerupPropResponse = false;
    // Each effect's end may end others (a shield spent by a prop): take them from the back one at a time.
    while (!_hpfxs.empty()) Despawn(*_hpfxs.back());
    _buffs.clear();
    _usedCounts.clear();
    if (Character* c = Character::Instance()) {
        c->stopRunningFlag.clear();
        c->dropMovingFlag.clear();
    }
}

// ---- energy ----

void HPowerupManager::IncEnergy() {
    const HCharSpeedProperty* row = LocalSpeedRow();
    if (row == nullptr) return;
    // The sum is capped at the release value and the cast drops any fraction: with a release value
    // of 100, 95 plus 10 is stored as 100, and 40 plus 2.5 as 42.
    _energy = static_cast<int32_t>(
        std::min(static_cast<float>(_energy) + row->energyValue, row->energyReleaseValue));
    if (!_onEnergyUpdate.empty()) _onEnergyUpdate.invoke();
}

void HPowerupManager::FullEnergy() {
    const HCharSpeedProperty* row = LocalSpeedRow();
    if (row == nullptr) return;
    _energy = static_cast<int32_t>(row->energyReleaseValue);
    if (!_onEnergyUpdate.empty()) _onEnergyUpdate.invoke();
}

// A stopped runner cannot release, even with the full-energy switch on. Otherwise that switch is
// enough by itself, whatever the bar holds and even when there is no speed row.
bool HPowerupManager::CanReleaseEnergy() const {
    const Character* c = Character::Instance();
    if (c != nullptr && c->isStopRunning()) return false;
    const HCharSpeedProperty* row = LocalSpeedRow();
    return (row != nullptr && static_cast<float>(_energy) >= row->energyReleaseValue) ||
           _isFullEnergyModel > 0;
}

void HPowerupManager::ReleaseEnergy() {
    if (!CanReleaseEnergy()) return;
    // The bar is emptied before the state change and the event, so whatever they run sees it spent
    // and cannot release a second time on the same charge.
    _energy = 0;
    if (Character* c = Character::Instance())
        if (HCharSpeedBase* s = c->charSpeed()) s->ChangeState(HCharSpeedState::Energy, 0.0f, 1);
    if (!_onEnergyUpdate.empty()) _onEnergyUpdate.invoke();
    _PushUsedCount("Energy");
}

// ---- slots ----

HPowerupPropType HPowerupManager::_GetPowerupPropType(int index) const {
    // An index outside 0 to 1 reads as Empty, which the callers treat as a slot with nothing to
    // use.
    if (index < 0 || index >= kSlotCount) return HPowerupPropType::Empty;
    return static_cast<HPowerupPropType>(_cryptoType[static_cast<std::size_t>(index)]);
}

void HPowerupManager::_SetPowerupPropType(int index, HPowerupPropType type) {
    // Confirmed packages bring their slot index from the network, so the range check keeps a stray
    // index from writing outside the array.
    if (index < 0 || index >= kSlotCount) return;
    _cryptoType[static_cast<std::size_t>(index)] = static_cast<int32_t>(type);
}

void HPowerupManager::CollectPowerupProp(HPowerupPropType type) {
    if (RealPVPManager::Instance().ShowSecondRealPvpItem()) {
        int empty = -1;
        // The search stops at the first free slot, so slot 0 is filled before slot 1.
        for (int i = 0; i < kSlotCount && empty < 0; ++i)
            if (_GetPowerupPropType(i) == HPowerupPropType::Empty) empty = i;
        if (empty >= 0) {
            _SetPowerupPropType(empty, type);
        } else {
            // With both slots full the props are replaced in turn: starting from index 0, the
            // first extra prop overwrites slot 0, the next slot 1, the next slot 0 again. Filling
            // a free slot does not move this index.
            _SetPowerupPropType(_lastFillTypeIndex, type);
            _lastFillTypeIndex = (_lastFillTypeIndex + 1) % kSlotCount;
        }
    } else {
        // With the second slot not in use, a new prop replaces whatever slot 0 holds.
        _SetPowerupPropType(0, type);
    }
    if (!_onPropUpdate.empty()) _onPropUpdate.invoke();
}

HPowerupPropType HPowerupManager::UsePowerupProp(int index) {
    _UsePowerupProp(index);
    return _GetPowerupPropType(index);
}

void HPowerupManager::_LoseProp(int index) {
    _SetPowerupPropType(index, HPowerupPropType::Empty);
    if (!_onPropUpdate.empty()) _onPropUpdate.invoke();
}

void HPowerupManager::_UsePowerupProp(int index) {
    // One request at a time: the slot keeps its prop until the confirmation, so without this check
    // a second tap would send the same prop twice.
    if (_isWaitUsePowerupPropResponse) return;
    const float z = LocalZ();
    switch (_GetPowerupPropType(index)) {
        case HPowerupPropType::Missile:
        case HPowerupPropType::Fly: {
            Dummy* d = DummyMgr::GetNearestFrontDummy(z);
            // The id 0 is a mere filler when no dummy is ahead; _UsePowerupPropToTarget tests the
            // pointer first and never sends it.
            _UsePowerupPropToTarget(d, d != nullptr ? d->playerID() : 0, index);
            return;
        }
        case HPowerupPropType::Lightning: {
            Dummy* d = DummyMgr::GetFrontestDummy(z);
            _UsePowerupPropToTarget(d, d != nullptr ? d->playerID() : 0, index);
            return;
        }
        case HPowerupPropType::Shield:
        case HPowerupPropType::Peel:
        case HPowerupPropType::Bubble: {
            // Aimed at the user itself: no dummy, the local id.
            Package_UseSkill pkg;
            pkg.m_senderId = NetDirector::PlayerID();
            pkg.m_targetId = NetDirector::PlayerID();
            pkg.m_skillId = static_cast<int32_t>(_GetPowerupPropType(index));
            pkg.m_skillIdIndex = index;
            pkg.m_triggerFps = PvpBehaviour::Time::frameCount();
            pkg.m_senderPos = LocalWire();
            pkg.m_targetPos = LocalWire();
            _SendUse(pkg);
            return;
        }
        case HPowerupPropType::Octopus:
        case HPowerupPropType::Devil:
            _UsePowerupPropToMultiTarget(index);
            return;
        // An empty slot or an index out of range ends here: nothing is sent and no wait begins.
        default:
            return;
    }
}

void HPowerupManager::_UsePowerupPropToTarget(Dummy* target, int targetID, int index) {
    // With nobody to aim at, the prop is spent on the spot. No package goes out, so the wait flag
    // stays down and the use is not counted.
    if (target == nullptr) {
        _LoseProp(index);
        return;
    }
    Package_UseSkill pkg;
    pkg.m_senderId = NetDirector::PlayerID();
    pkg.m_targetId = targetID;
    pkg.m_skillId = static_cast<int32_t>(_GetPowerupPropType(index));
    pkg.m_skillIdIndex = index;
    pkg.m_triggerFps = PvpBehaviour::Time::frameCount();
    pkg.m_senderPos = LocalWire();
    pkg.m_targetPos = HTransformUtil::FromVector3(target->gamePosition);
    _SendUse(pkg);
}

void HPowerupManager::_UsePowerupPropToMultiTarget(int index) {
    if (DummyMgr::allDummy().empty()) {
        _LoseProp(index);
        return;
    }
    Package_UseSkill pkg;
    pkg.m_senderId = NetDirector::PlayerID();
    // The sender's own id fills this field; the receiving side takes the real targets from the
    // groups in m_targetPos.
    pkg.m_targetId = NetDirector::PlayerID();
    pkg.m_skillId = static_cast<int32_t>(_GetPowerupPropType(index));
    pkg.m_skillIdIndex = index;
    pkg.m_triggerFps = PvpBehaviour::Time::frameCount();
    pkg.m_senderPos = LocalWire();
    // The list must start empty, because the receiver reads groups of four from index 0: player
    // id, x, y, z. Two dummies make eight values, with the second id at index 4.
    pkg.m_targetPos.clear();
    for (const auto& [id, dummy] : DummyMgr::allDummy()) {
        const eng::Vec3 p = dummy->gamePosition;
        pkg.m_targetPos.push_back(dummy->playerID());
        for (const float v : {p.x, p.y, p.z}) pkg.m_targetPos.push_back(HTransformUtil::ToInt(v));
    }
    _SendUse(pkg);
}

void HPowerupManager::_SendUse(Package_UseSkill& pkg) {
    NetDirector::Rule_TimerAction(Corvala::_userid(), 0.1f, SerializationUnit::SerializeObject(pkg));
    // Raised for slot uses and lowered by the sender's own confirmed use or by Clear. Every path
    // that sends a slot's prop must come through here to keep the one-request rule.
    _isWaitUsePowerupPropResponse = true;
}

// ---- confirmed uses ----

void HPowerupManager::OnUsePowerupProp(const Package_UseSkill& pkg) {
    // A confirmation that arrives before Prepare or after Clear is dropped, so no effect is
    // spawned that the race's clean-up would miss.
    if (!_isGameActive) return;
    _OnUsePowerupProp(pkg);
}

namespace {
// The effect templates by resource path, found once: a race's props are spawned from the pool without
// a path made or a file looked up. A missing template is looked for again at each use (the content may
// have changed; a race's content has them all), and a template whose world is gone is loaded anew.
struct TemplateCache {
    struct Entry {
        std::string path;
        eng::Ref<eng::Node> node;
    };
    std::vector<Entry> entries;
    // Folder and name are compared as two parts of the stored path, so a hit builds no string.
    // "Prefabs/HPowerup/" (17 characters) with "HolyShield" (10) matches a stored path of 27
    // characters; the same full path given with an empty folder finds the same entry.
    eng::Node* find(std::string_view folder, std::string_view name) {
        for (Entry& e : entries) {
            if (e.path.size() != folder.size() + name.size() ||
                e.path.compare(0, folder.size(), folder) != 0 ||
                e.path.compare(folder.size(), name.size(), name) != 0)
                continue;
            return e.node ? e.node.get() : load(e);
        }
        // The entry is added before loading and stays even when the load gives null; the next find
        // for that path then retries the load on this entry instead of adding a second one.
        Entry& e = entries.emplace_back();
        e.path.assign(folder).append(name);
        return load(e);
    }
    static eng::Node* load(Entry& e) {
        e.node = eng::Resources::exists(e.path, ".node.json")
                     ? NORVAK::Velmor::Routes::RoutePrefabs::Load(e.path)
                     : nullptr;
        return e.node.get();
    }
};
TemplateCache& Templates() {
    // One cache serves the prop effects, SpawnObject and the race stock, so a template loaded
    // while stocking is the one later spawns use.
    static TemplateCache cache;
    return cache;
}
}  // namespace

HPFXBase* HPowerupManager::_Spawn(std::string_view name, const Package_UseSkill& pkg) {
    eng::Node* tpl = Templates().find(kEffectFolder, name);
    eng::Node* n = tpl != nullptr ? PoolManager::Spawn(*tpl) : nullptr;
    if (n == nullptr) return nullptr;
    HPFXBase* fx = n->findInTree<HPFXBase>(true);
    if (fx == nullptr) {
        eng::Log::error("HPowerupManager: " + std::string(kEffectFolder) + std::string(name) +
                        " carries no prop effect");
        // Without an effect component the object would never enter _hpfxs, and nothing would give
        // it back later, so it returns to the pool right away.
        PoolManager::Despawn(*n);
        return nullptr;
    }
    // Listed before Init so that a Despawn or Forget reached from inside Init finds the effect.
    // Listed afterwards, that call would be ignored and an ended effect would then be added.
    _hpfxs.push_back(fx);
    fx->Init(pkg);
    return fx;
}

HPFXBase* HPowerupManager::_OnUsePowerupProp(const Package_UseSkill& pkg, std::string_view name) {
    HPFXBase* fx = _Spawn(name, pkg);
    if (fx == nullptr) return nullptr;
    // Special props travel with skill id 0 and raise no target event. For a missile, an automatic
    // shield that answers it also suppresses the event, while the missile's effect stays alive and
    // is returned as usual.
    if (pkg.m_skillId != 0 && fx->isTarget()) {
        if (pkg.m_skillId == static_cast<int32_t>(HPowerupPropType::Missile) && _CheckHolyShield(pkg))
            return fx;
        RaiseOnTargetPowerupProp(static_cast<HPowerupPropType>(pkg.m_skillId), fx->faceTargetDuration());
    }
    return fx;
}

void HPowerupManager::_OnUseMultiTargetPowerupProp(const Package_UseSkill& pkg, std::string_view name) {
    // Checked once up front, since a missing template is looked up again at each find and would
    // otherwise cost one file check per target.
    if (Templates().find(kEffectFolder, name) == nullptr) return;
    // The division drops an incomplete last group: nine values give two groups, and the ninth is
    // ignored. This keeps the reads up to j * 4 + 3 inside the list; an empty list spawns nothing.
    const std::size_t groups = pkg.m_targetPos.size() / 4;
    for (std::size_t j = 0; j < groups; ++j) {
        // Each group becomes a single-target package, so the effect's Init sees the same form as
        // for a prop aimed at one racer.
        Package_UseSkill one;
        one.m_senderId = pkg.m_senderId;
        one.m_targetId = pkg.m_targetPos[j * 4];
        one.m_skillId = pkg.m_skillId;
        one.m_triggerFps = pkg.m_triggerFps;
        one.m_senderPos = pkg.m_senderPos;
        one.m_targetPos = std::array<int32_t, 3>{pkg.m_targetPos[j * 4 + 1], pkg.m_targetPos[j * 4 + 2],
                                                 pkg.m_targetPos[j * 4 + 3]};
        HPFXBase* fx = _Spawn(name, one);
        if (fx != nullptr && fx->isTarget())
            RaiseOnTargetPowerupProp(static_cast<HPowerupPropType>(pkg.m_skillId), fx->faceTargetDuration());
    }
}

void HPowerupManager::_OnUseSpecialProp(const Package_UseSkill& pkg) {
    // With skill id 0 the index field holds an HSpecialPropType and not a slot number.
    if (pkg.m_skillIdIndex == static_cast<int32_t>(HSpecialPropType::HolySheild))
        _OnUsePowerupProp(pkg, "HolyShield");
}

void HPowerupManager::_OnUsePowerupProp(const Package_UseSkill& pkg) {
    const auto type = static_cast<HPowerupPropType>(pkg.m_skillId);
    switch (type) {
        case HPowerupPropType::Empty:
            _OnUseSpecialProp(pkg);
            break;
        case HPowerupPropType::Missile:
        case HPowerupPropType::Fly:
        case HPowerupPropType::Shield:
        case HPowerupPropType::Peel:
        case HPowerupPropType::Bubble:
        case HPowerupPropType::Lightning:
            _OnUsePowerupProp(pkg, PropName(type));
            break;
        case HPowerupPropType::Octopus:
        case HPowerupPropType::Devil:
            _OnUseMultiTargetPowerupProp(pkg, PropName(type));
            break;
        default:
            break;
    }
    // The rest is the sender's own bookkeeping. Special uses must leave before it, because their
    // index is not a slot and they were sent without starting a wait.
    if (pkg.m_skillId == 0 || pkg.m_senderId != NetDirector::PlayerID()) return;
    // The slot may have been refilled while the request was pending. If slot 0 sent a Missile and
    // then collected a Peel, the types differ and the Peel is kept.
    if (_GetPowerupPropType(pkg.m_skillIdIndex) == type)
        _SetPowerupPropType(pkg.m_skillIdIndex, HPowerupPropType::Empty);
    if (!_onPropUpdate.empty()) _onPropUpdate.invoke();
    if (const std::string_view name = PropName(type); !name.empty()) _PushUsedCount(name);
    _isWaitUsePowerupPropResponse = false;
}

// Answers a missile aimed at the local racer with an automatic shield, if the addition is valid
// and triggers. True means that the shield was requested, not that it exists yet: its effect is
// spawned when the package comes back through _OnUseSpecialProp.
bool HPowerupManager::_CheckHolyShield(const Package_UseSkill& missilePkg) {
    AdditionManager& additions = AdditionManager::Instance();
    if (!additions.IsValid(AdditionType::AutoProtectCD) || !additions.IsTriggerAutoProtect()) return false;
    additions.Execute(AdditionType::AutoProtectCD);
    Package_UseSkill pkg;
    pkg.m_senderId = NetDirector::PlayerID();
    pkg.m_targetId = NetDirector::PlayerID();
    pkg.m_skillId = 0;
    pkg.m_skillIdIndex = static_cast<int32_t>(HSpecialPropType::HolySheild);
    pkg.m_triggerFps = missilePkg.m_triggerFps;
    pkg.m_senderPos = LocalWire();
    pkg.m_targetPos = LocalWire();
    // Sent directly and not through _SendUse: a confirmation with skill id 0 returns before the
    // wait flag is cleared, so raising the flag here would leave the slots blocked.
    NetDirector::Rule_TimerAction(Corvala::_userid(), 0.1f, SerializationUnit::SerializeObject(pkg));
    return true;
}

// ---- remote contacts ----

void HPowerupManager::TriggerPeel(const rt::Table& table) {
    const int32_t* sender = IntAt(table, "sender");
    const int32_t* frame = IntAt(table, "frame");
    if (sender == nullptr || frame == nullptr) return;
    for (HPFXBase* fx : _hpfxs) {
        if (!fx->hasPkg() || fx->pkg().m_senderId != *sender || fx->pkg().m_triggerFpsSender != *frame)
            continue;
        auto* peel = dynamic_cast<HPFXPeel*>(fx);
        if (peel == nullptr) continue;
        // A peel that already has an end frame ignores further contacts. The walk stops after the
        // match either way, so a change OnPeel makes to _hpfxs cannot upset the loop.
        if (peel->idleEndFrame() < 0) peel->OnPeel(table);
        return;
    }
}

void HPowerupManager::TriggerBubble(const rt::Table& table) {
    const int32_t* sender = IntAt(table, "sender");
    const int32_t* frame = IntAt(table, "frame");
    if (sender == nullptr || frame == nullptr) return;
    for (HPFXBase* fx : _hpfxs) {
        // Named by the sender's own frame of the use, which every phone keeps as it came: the trigger
        // frames of the phones are numbered each from its own start.
        if (!fx->hasPkg() || fx->pkg().m_senderId != *sender || fx->pkg().m_triggerFpsSender != *frame)
            continue;
        // Another kind of effect with the same sender and frame is passed over. Returning straight
        // after OnBubble keeps the loop from going on over a list that call may have changed.
        if (auto* bubble = dynamic_cast<HPFXBubble*>(fx)) {
            bubble->OnBubble(table);
            return;
        }
    }
}

// ---- buffs ----

void HPowerupManager::PushBUFF(HPowerupPropType type, float from, float to, int sender) {
    auto it =
        std::find_if(_buffs.begin(), _buffs.end(), [&](const HPowerupBUFF& b) { return b.type == type; });
    if (it == _buffs.end()) {
        _buffs.push_back(HPowerupBUFF{type, from, to, sender, 1});
    } else {
        // Another sender takes the buff over; the same sender's overlapping push is counted.
        it->count = it->sender == sender ? it->count + 1 : 1;
        it->sender = sender;
        it->from = from;
        it->to = to;
    }
    if (!_onBUFFUpdate.empty()) _onBUFFUpdate.invoke();
}

void HPowerupManager::PopBUFF(HPowerupPropType type, int sender) {
    auto it = std::find_if(_buffs.begin(), _buffs.end(),
                           [&](const HPowerupBUFF& b) { return b.type == type && b.sender == sender; });
    // The count is lowered only on a match. A pop from a sender whose buff was taken over changes
    // nothing, though the update event is still raised.
    if (it != _buffs.end() && --it->count <= 0) _buffs.erase(it);
    if (!_onBUFFUpdate.empty()) _onBUFFUpdate.invoke();
}

// Goes by the entry's presence and not by its times, so the state lasts until the matching PopBUFF
// or Clear, even past the entry's end time.
bool HPowerupManager::isInDevil() const {
    return std::any_of(_buffs.begin(), _buffs.end(),
                       [](const HPowerupBUFF& b) { return b.type == HPowerupPropType::Devil; });
}

void HPowerupManager::RaiseOnHitTarget(Dummy* dummy, HPowerupPropType type, float duration) {
    RaiseOnHitTarget(dummy, type, HSpecialPropType::Empty, duration);
}

void HPowerupManager::RaiseOnHitTarget(Dummy* dummy, HPowerupPropType type, HSpecialPropType special,
                                       float duration) {
    if (!_onHitTarget.empty()) _onHitTarget.invoke(dummy, type, special, duration);
}

void HPowerupManager::RaiseOnTargetPowerupProp(HPowerupPropType type, float duration) {
    if (!_onTargetPowerupProp.empty()) _onTargetPowerupProp.invoke(type, duration);
}

// ---- effects ----

void HPowerupManager::Despawn(HPFXBase& fx) {
    auto it = std::find(_hpfxs.begin(), _hpfxs.end(), &fx);
    if (it == _hpfxs.end()) return;
    // Taken off the list before its own Despawn runs, so a nested call for the same effect finds
    // nothing and returns instead of recursing. The node is tested afterwards, since the effect
    // may have none to give back.
    _hpfxs.erase(it);
    fx.Despawn();
    if (fx.hasNode()) DespawnObject(fx.node());
}

// Compares addresses only, which makes it usable while the effect is being torn down. Without this
// call the list would keep a dangling pointer that the loop in Clear would follow.
void HPowerupManager::Forget(const HPFXBase& fx) {
    auto it = std::find(_hpfxs.begin(), _hpfxs.end(), &fx);
    if (it != _hpfxs.end()) _hpfxs.erase(it);
}

eng::Node* HPowerupManager::SpawnObject(std::string_view path) {
    // An empty path leaves here, before the cache would add an entry for it.
    if (path.empty()) return nullptr;
    eng::Node* tpl = Templates().find({}, path);
    return tpl != nullptr ? PoolManager::Spawn(*tpl) : nullptr;
}

void HPowerupManager::StockRaceObjects() {
    // The orb and spark templates are loaded anew for each race's world (a template whose world is gone
    // is loaded again), so the stock is made at every start; a pool already holding enough makes none.
    if (eng::Node* orb = Templates().find(kEffectFolder, "EnergyOrb"))
        PoolManager::GetPrefabPool(*orb).StockAside(kOrbsStocked);
    if (eng::Node* spark = Templates().find(kEffectFolder, "OrbSpark"))
        PoolManager::GetPrefabPool(*spark).StockAside(kSparksStocked);
    // A bumped racer's effect is first wanted at its first crash or stumble, inside a frame of play.
    for (const char* path : {HBumpProperty::kDisappearFX, HBumpProperty::kDizzyFX})
        if (eng::Node* fx = Templates().find({}, path))
            PoolManager::GetPrefabPool(*fx).StockAside(kBumpEffectsStocked);
    // So is a racer's first acceleration trail, and the sprint's wind.
    for (const char* path : kAccFXPrefabs)
        if (eng::Node* fx = Templates().find({}, path))
            PoolManager::GetPrefabPool(*fx).StockAside(kSpeedEffectsStocked);
    if (eng::Node* wind = Templates().find({}, kEnergyWindPrefab))
        PoolManager::GetPrefabPool(*wind).StockAside(1);
    // And the local runner's looped sounds, first wanted at its first sprint or top level.
    if (Character* c = Character::Instance())
        if (auto* speed = dynamic_cast<HCharSpeed*>(c->charSpeed())) speed->LoadLoops();
}

eng::Node* HPowerupManager::SpawnObjectOn(std::string_view path, eng::Node* parent, eng::Vec3 local) {
    // Tested before spawning, so no object is taken from the pool with nowhere to put it.
    if (parent == nullptr) return nullptr;
    eng::Node* n = SpawnObject(path);
    if (n == nullptr) return nullptr;
    n->setParent(parent, false);
    // The local transform is set after the parent because it is relative to it, and set in full
    // because a pooled object can still carry the placement of its last use.
    n->xform().setLocalPosition(local);
    n->xform().setLocalRotation(eng::Quat::identity());
    n->xform().setLocalScale(eng::Vec3::one());
    return n;
}

void HPowerupManager::DespawnKept(eng::Ref<eng::Node>& kept) {
    if (eng::Node* object = kept.get()) DespawnObject(*object);
    // Clearing the reference makes a second call harmless; otherwise it could give back an object
    // that the pool has since handed to someone else.
    kept = nullptr;
}

void HPowerupManager::DespawnObject(eng::Node& object) {
    if (PoolManager::GetInstanceData(object) == nullptr) {
        // Not from a pool (a test's own object): it goes with its world.
        object.activate(false);
        return;
    }
    PoolManager::Despawn(object);
}

// ---- analytics ----

void HPowerupManager::_PushUsedCount(std::string_view name) {
    for (auto& [key, count] : _usedCounts)
        if (key == name) {
            ++count;
            return;
        }
    _usedCounts.emplace_back(std::string(name), 1);
}

// Sends one event per name used, and none for unused props. The counts are left in place, but
// Clear empties them, so this has to run before Clear.
void HPowerupManager::LogUsedCount() {
    for (const auto& [name, count] : _usedCounts)
        EventLog::LogStr(EventLogType::RealPVP_UsePowerup, name, std::to_string(count));
}
