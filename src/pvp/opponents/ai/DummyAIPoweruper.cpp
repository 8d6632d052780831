/*
 * Holds and fires the props of an AI racer, runs its energy store, and sends its chat emojis. A
 * prop use starts from the held type: BuildUse picks a target from the racers' positions along the
 * track and fills a package, which UsePowerupPropAt serialises and hands to the rule channel. The
 * chat half is driven by DoUpdateAt, which keeps one timer for the checks of the current race
 * phase and a separate one for a delayed reply to a hit. Both halves draw positions from the dummy
 * table and the local runner, and both take the time as an argument in their "At" methods.
 */
#include "pvp/opponents/ai/DummyAIPoweruper.h"

#include <algorithm>
#include <limits>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Time.h"
#include "framework/scene/HTransformUtil.h"
#include "online/platform/Corvala.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/net/race/SerializationUnit.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/opponents/props/RaceRacer.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "run/character/Character.h"
#include "run/control/PvpBehaviour.h"

using NORVAK::Velmor::Characters::Character;

namespace {
std::array<int32_t, 3> Wire(eng::Vec3 p) {
    return HTransformUtil::FromVector3(p);
}
}  // namespace

// ------------------------------------------------------------------------------------------ props

void DummyAIPoweruper::IncEnergy() {
    // The sum is capped at the release value, so any surplus is lost: at 90, with 15 a step and a
    // release at 100, the store holds 100 and not 105.
    const HCharSpeedProperty& row = _dummy->dummy().charSpeedDummy().property();
    _energy =
        static_cast<int>(std::min(static_cast<float>(_energy) + row.energyValue, row.energyReleaseValue));
}

bool DummyAIPoweruper::CanReleaseEnergy() const {
    const float release = _dummy->dummy().charSpeedDummy().property().energyReleaseValue;
    // A speed row without a release value would sprint on every decision.
    return release > 0.0f && static_cast<float>(_energy) >= release;
}

// Checks the threshold itself, so a caller may ask at any time. Once the store is zeroed, a second
// call does nothing until the energy has built up again.
void DummyAIPoweruper::ReleaseEnergy() {
    if (!CanReleaseEnergy()) return;
    _energy = 0;
    _dummy->dummy().charSpeedDummy().ChangeState(HCharSpeedState::Energy, 0.0f, 1);
}

// Removes one entry per call: a type held twice is still active after the first pop. A type that
// is not held is ignored.
void DummyAIPoweruper::PopBUFF(HPowerupPropType type) {
    if (auto it = std::find(_buffs.begin(), _buffs.end(), type); it != _buffs.end()) _buffs.erase(it);
}

bool DummyAIPoweruper::IsActive(HPowerupPropType type) const {
    return std::find(_buffs.begin(), _buffs.end(), type) != _buffs.end();
}

// Only racers strictly ahead count, so one level with this racer is no target. From z 100, with
// dummies at 130 and 160 and the local runner at 120, the local runner's id comes back; at an
// equal distance the dummy is kept. Empty when nobody is ahead.
std::optional<int> DummyAIPoweruper::_GetNearestFrontCharacter() const {
    const Dummy& self = _dummy->dummy();
    const float z = self.gamePosition.z;
    const Dummy* best = nullptr;
    for (const auto& [id, d] : DummyMgr::allDummy())
        if (d->playerID() != self.playerID() && d->gamePosition.z > z &&
            (best == nullptr || d->gamePosition.z < best->gamePosition.z))
            best = d.get();
    if (const Character* c = Character::Instance()) {
        const float lz = c->GamePosition().z;
        if (lz > z && (best == nullptr || best->gamePosition.z > lz)) return NetDirector::PlayerID();
    }
    if (best != nullptr) return best->playerID();
    return std::nullopt;
}

// Finds the leader among the others first and compares it with this racer only at the end. With
// others at 80, 150 and 140, a racer at 100 gets the one at 150, while a racer at 150 or beyond
// gets nothing.
std::optional<int> DummyAIPoweruper::_GetFrontestCharacter() const {
    const Dummy& self = _dummy->dummy();
    const Dummy* best = nullptr;
    for (const auto& [id, d] : DummyMgr::allDummy())
        if (d->playerID() != self.playerID() && d->gamePosition.z > 0.0f &&
            (best == nullptr || d->gamePosition.z > best->gamePosition.z))
            best = d.get();
    std::optional<int> id;
    float lead = 0.0f;
    if (best != nullptr) {
        id = best->playerID();
        lead = best->gamePosition.z;
    }
    if (const Character* c = Character::Instance(); c != nullptr && (!id || c->GamePosition().z > lead)) {
        id = NetDirector::PlayerID();
        lead = c->GamePosition().z;
    }
    if (id && self.gamePosition.z < lead) return id;
    return std::nullopt;
}

bool DummyAIPoweruper::_FillTarget(int targetID, Package_UseSkill& out) const {
    const Dummy& self = _dummy->dummy();
    // The AI racer's own id is looked up as a dummy: offline (no room yet) the local id may be anything.
    eng::Vec3 at = self.gamePosition;
    if (targetID != self.playerID()) {
        const RaceRacer target = RaceRacer::ById(targetID);
        // Returns before the package is touched, so on failure the caller's package is unchanged.
        if (!target) return false;
        at = target.gamePosition();
    }
    out = Package_UseSkill{};
    out.m_senderId = self.playerID();
    out.m_targetId = targetID;
    out.m_skillId = static_cast<int32_t>(_type);
    out.m_triggerFps = PvpBehaviour::Time::frameCount();
    out.m_senderPos = Wire(self.gamePosition);
    out.m_targetPos = Wire(at);
    return true;
}

// The targets travel as one flat list in groups of four: a racer's id, then its three position
// values. The local runner and two other dummies make 12 entries, so a reader has to step by four.
void DummyAIPoweruper::_FillMultiTarget(Package_UseSkill& out) const {
    const Dummy& self = _dummy->dummy();
    out = Package_UseSkill{};
    out.m_senderId = out.m_targetId = self.playerID();
    out.m_skillId = static_cast<int32_t>(_type);
    out.m_triggerFps = PvpBehaviour::Time::frameCount();
    out.m_senderPos = Wire(self.gamePosition);
    out.m_targetPos.clear();
    // The local runner fills the AI racer's own place, first; then the other dummies in table order.
    if (const Character* c = Character::Instance()) {
        out.m_targetPos.push_back(NetDirector::PlayerID());
        for (int32_t v : Wire(c->GamePosition())) out.m_targetPos.push_back(v);
    }
    for (const auto& [id, d] : DummyMgr::allDummy()) {
        if (d->playerID() == self.playerID()) continue;
        out.m_targetPos.push_back(id);
        for (int32_t v : Wire(d->gamePosition)) out.m_targetPos.push_back(v);
    }
}

// Returns false when there is nothing to send: a Missile, Fly or Lightning without a racer ahead,
// or a type not listed here, such as an empty hand.
bool DummyAIPoweruper::BuildUse(Package_UseSkill& out) const {
    switch (_type) {
        case HPowerupPropType::Missile:
        case HPowerupPropType::Fly: {
            const auto id = _GetNearestFrontCharacter();
            return id && _FillTarget(*id, out);
        }
        case HPowerupPropType::Shield:
        case HPowerupPropType::Peel:
        case HPowerupPropType::Bubble:
            return _FillTarget(_dummy->dummy().playerID(), out);
        case HPowerupPropType::Lightning: {
            const auto id = _GetFrontestCharacter();
            return id && _FillTarget(*id, out);
        }
        case HPowerupPropType::Octopus:
        case HPowerupPropType::Devil:
            _FillMultiTarget(out);
            return true;
        default:
            return false;
    }
}

void DummyAIPoweruper::UsePowerupProp() {
    UsePowerupPropAt(eng::Time::time());
}

void DummyAIPoweruper::UsePowerupPropAt(float now) {
    if (now < _lastUsePowerupPropTime + kUseGuardSeconds) return;
    // Stamped before the package is built, so a use that finds no target starts the guard time
    // too.
    _lastUsePowerupPropTime = now;
    Package_UseSkill pkg;
    if (BuildUse(pkg)) {
        ++_sentUses;
        NetDirector::Rule_TimerAction(Corvala::_userid(), 0.1f, SerializationUnit::SerializeObject(pkg));
    }
    // Must come after BuildUse, which reads the type both to choose the target and as the skill
    // id. The hand is emptied whether or not a package went out.
    _type = HPowerupPropType::Empty;
}

// ------------------------------------------------------------------------------------------- chat

DummyAIChater::DummyAIChater(DummyAI& owner, float now) : _dummyAI(&owner) {
    _sent.reserve(16);
    _isEnable = OnlineSettings::instance().isGameChatEnable();
    // The random offset spreads the first checks of racers created at the same moment over a
    // second.
    _nextCheckTimer = now + owner.random().Range(0.0f, 1.0f);
}

float DummyAIChater::_Draw(Interval i) {
    return _dummyAI->random().Range(i.first, i.second);
}

template <std::size_t N>
int DummyAIChater::_Pick(const int (&ids)[N]) {
    // The clamp keeps the index inside the table whatever the random source returns: with 4 ids, a
    // draw of 4 becomes 3.
    const int i = std::clamp(_dummyAI->random().Range(0, static_cast<int>(N)), 0, static_cast<int>(N) - 1);
    return ids[i];
}

void DummyAIChater::DoUpdate(DummyStateType state) {
    DoUpdateAt(state, eng::Time::time());
}

void DummyAIChater::DoUpdateAt(DummyStateType state, float now) {
    if (!_isEnable) return;
    if (state == DummyStateType::None) {
        if (now > _nextCheckTimer) {
            if (_dummyAI->random().Range(0.0f, 1.0f) < 0.5f) {
                _SendChatEmoji(_Pick(kPrepareChatID));
                // The interval is added to the time the check was due, not to now, so a late frame
                // does not shift the schedule: due at 10.0, seen at 10.3, a draw of 4 gives 14.0.
                _nextCheckTimer += _Draw(kRunningCheckInterval);
            } else {
                _nextCheckTimer += _Draw(kPrepareCheckInterval);
            }
        }
    } else if (state == DummyStateType::DummyRunning) {
        _chaterType = DummyStateType::DummyRunning;
        if (now > _nextCheckTimer) {
            if (_dummyAI->random().Range(0.0f, 1.0f) < 0.5f) {
                const Character* c = Character::Instance();
                // Without a local runner the racer counts as ahead; level with the runner it
                // counts as behind.
                const bool ahead = c == nullptr || _dummyAI->dummy().gamePosition.z > c->GamePosition().z;
                _SendChatEmoji(ahead ? _Pick(kRunningHappyChatID) : _Pick(kRunningSadChatID));
            }
            _nextCheckTimer += _Draw(kRunningCheckInterval);
        }
    } else {
        // Runs on the first update of the end phase and replaces the timer left over from running,
        // so the closing chat is timed from the end itself.
        if (_chaterType != DummyStateType::PVPEnd) {
            _chaterType = DummyStateType::PVPEnd;
            _nextCheckTimer = now + _Draw(kEndCheckInterval);
        }
        if (now > _nextCheckTimer) {
            _SendChatEmoji(_Pick(kEndChatID));
            // No later time can exceed this value, so the closing chat is sent once.
            _nextCheckTimer = std::numeric_limits<float>::max();
        }
    }
    // Checked after the phase branches and apart from their timer, so a reply to a hit goes out in
    // any phase. It is cleared before sending, which lets the next hit schedule a new one.
    if (_delayHitAt && now >= *_delayHitAt) {
        _delayHitAt.reset();
        _SendChatEmoji(_Pick(kHitChatID));
    }
}

void DummyAIChater::DoHitEmoji() {
    DoHitEmojiAt(eng::Time::time());
}

void DummyAIChater::DoHitEmojiAt(float now) {
    // While a reply is pending, further hits are dropped without a draw, so a burst of hits gives
    // at most one emoji.
    if (!_isEnable || !_dummyAI->dummy().isAIMode() || _delayHitAt) return;
    if (_dummyAI->random().Range(0.0f, 1.0f) >= 0.5f) return;
    _delayHitAt = now + _Draw(kHitDelayInterval);
}

void DummyAIChater::_SendChatEmoji(int chatId) {
    const RealPVPChatConfig* row = RealPVPChatManager::instance().GetChatConfig(chatId);
    if (row == nullptr) return;
    // Keeps the last 16 ids within the reserved space by dropping the oldest, while the total goes
    // on counting. An id without a config row has already returned and appears in neither.
    if (_sent.size() >= 16) _sent.erase(_sent.begin());
    _sent.push_back(chatId);
    ++_sentTotal;
    // Straight to this phone's race chat, as if the room had delivered it: the AI exists here only.
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat(_dummyAI->dummy().UID(), row->Type, chatId, ""));
}
