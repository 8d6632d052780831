#pragma once
// An AI racer's prop hand and its chat. The prop hand holds one prop, an energy value and the prop
// effects acting on the racer; a use goes to the race logic exactly as the local player's does (a
// Package_UseSkill on the rule channel, 0.1 s delay), with the AI racer's room player id as sender, and
// the prop is spent whether or not a target was found. The chat shows emojis for the AI racer in this
// phone's race chat only: nothing is posted to the room.
//
// Both belong to one DummyAI and live with it. Times are the engine clock's (seconds); main thread only.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupTypes.h"

class DummyAI;

class DummyAIPoweruper {
  public:
    static constexpr float kUseGuardSeconds = 1.0f;
    explicit DummyAIPoweruper(DummyAI& owner) : _dummy(&owner) { _buffs.reserve(8); }

    void CollectPowerupProp(HPowerupPropType type) { _type = type; }
    HPowerupPropType type() const { return _type; }
    int energy() const { return _energy; }
    const std::vector<HPowerupPropType>& buffs() const { return _buffs; }

    // An energy orb: the racer's speed row's energyValue, up to its energyReleaseValue.
    void IncEnergy();
    bool CanReleaseEnergy() const;
    // The energy sprint, when the bar is full.
    void ReleaseEnergy();
    // Uses the held prop at engine time now (the engine clock when not given); a use within a second of
    // the last one is skipped and the prop kept.
    void UsePowerupProp();
    void UsePowerupPropAt(float now);
    // What a use of the held prop would send, without sending it or spending the prop: false when the
    // prop has no target (nobody ahead, the racer leads, nothing usable held).
    bool BuildUse(Package_UseSkill& out) const;

    void PushBUFF(HPowerupPropType type) { _buffs.push_back(type); }
    void PopBUFF(HPowerupPropType type);
    bool IsActive(HPowerupPropType type) const;

    // Targets among the local runner and the other dummies; the room player id of the target (the local
    // runner's is NetDirector::PlayerID()), or nullopt when nobody qualifies.
    std::optional<int> _GetNearestFrontCharacter() const;
    std::optional<int> _GetFrontestCharacter() const;
    // Messages sent so far (uses that reached the rule channel's sender, sent or refused by it).
    int sentUses() const { return _sentUses; }

  private:
    bool _FillTarget(int targetID, Package_UseSkill& out) const;
    void _FillMultiTarget(Package_UseSkill& out) const;

    std::vector<HPowerupPropType> _buffs;
    HPowerupPropType _type = HPowerupPropType::Empty;
    int _energy = 0;
    DummyAI* _dummy;
    float _lastUsePowerupPropTime = 0.0f;
    int _sentUses = 0;
};

class DummyAIChater {
  public:
    static constexpr int kPrepareChatID[] = {1, 2, 3, 4, 5, 6};
    static constexpr int kRunningHappyChatID[] = {1, 4, 5, 202, 203};
    static constexpr int kRunningSadChatID[] = {2, 3, 5, 201, 203};
    static constexpr int kEndChatID[] = {1, 2, 3, 4, 5, 6};
    static constexpr int kHitChatID[] = {2, 3, 5, 6, 201, 203};
    using Interval = std::pair<float, float>;
    static constexpr Interval kPrepareCheckInterval{0.5f, 1.0f};
    static constexpr Interval kRunningCheckInterval{15.0f, 20.0f};
    static constexpr Interval kEndCheckInterval{0.5f, 2.0f};
    static constexpr Interval kHitDelayInterval{1.0f, 3.0f};

    // Reads the chat switch now; the first check lies up to a second ahead of now.
    DummyAIChater(DummyAI& owner, float now);

    // One chat step with the dummy's state (None before it runs), at engine time now.
    void DoUpdate(DummyStateType state);
    void DoUpdateAt(DummyStateType state, float now);
    // A prop hit the racer: half the time a hit emoji follows 1 to 3 s later (one at a time).
    void DoHitEmoji();
    void DoHitEmojiAt(float now);

    bool enabled() const { return _isEnable; }
    void SetEnabled(bool on) { _isEnable = on; }
    DummyStateType phase() const { return _chaterType; }
    float nextCheckTimer() const { return _nextCheckTimer; }
    bool hitPending() const { return _delayHitAt.has_value(); }
    // The ids sent so far, oldest first (at most the last 16).
    const std::vector<int>& sent() const { return _sent; }
    int sentTotal() const { return _sentTotal; }

  private:
    template <std::size_t N>
    int _Pick(const int (&ids)[N]);
    float _Draw(Interval i);
    void _SendChatEmoji(int chatId);

    DummyAI* _dummyAI;
    std::optional<float> _delayHitAt;  // when the pending hit emoji is due
    float _nextCheckTimer = 0.0f;
    DummyStateType _chaterType = DummyStateType::PVPReady;
    bool _isEnable = false;
    std::vector<int> _sent;
    int _sentTotal = 0;
};
