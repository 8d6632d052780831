/*
 * Turns the runner's events into run counters. Start subscribes one handler per event and keeps
 * each connection, and the destructor hands the connections back. Most handlers add one to a
 * counter of the shared GameStats record, while stumbles are classified by collider name and
 * reported to the missions instead. The handlers hold a pointer to this object, so it must stay in
 * place for as long as it is subscribed.
 */
#include "run/character/CharacterStats.h"

#include "meta/progression/MissionsManager.h"
#include "run/character/Character.h"
#include "run/control/GameStats.h"

CharacterStats::~CharacterStats() {
    // The pointer is only compared until it proves to be the current runner. Any other runner may
    // be gone together with its events, so its connections are left alone.
    if (character == nullptr || Character::Instance() != character) return;
    character->OnChangeTrack.unsubscribe(lane_);
    character->OnJump.unsubscribe(jump_);
    character->OnRoll.unsubscribe(roll_);
    character->OnStumble.unsubscribe(stumble_);
    character->OnPassedObstacle.unsubscribe(passed_);
    character->OnJumpOverTrain.unsubscribe(overTrain_);
    character->OnCriticalHit.unsubscribe(crash_);
}

// Matches by case-sensitive substring, and the first hit wins, so the order of the tests matters:
// "bush_ramp_side" reports BumpBush, not BumpTrain. A name that matches nothing counts as a train.
int CharacterStats::StumbleTarget(const std::string& n) {
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    if (has("lightSignal")) return static_cast<int>(MissionTarget::BumpLightSignal);
    if (has("bush") || has("powerbox")) return static_cast<int>(MissionTarget::BumpBush);
    if (has("ramp_side")) return static_cast<int>(MissionTarget::BumpTrain);
    if (has("blocker_jump") || has("blocker_roll") || has("blocker_standard"))
        return static_cast<int>(MissionTarget::BumpBarrier);
    return static_cast<int>(MissionTarget::BumpTrain);
}

// Call it once per runner: a second call would overwrite the connection ids, and the first
// subscriptions could no longer be removed.
void CharacterStats::Start(Character* runner) {
    stats = GameStats::Instance();
    character = runner;
    if (character == nullptr) return;
    lane_ = character->OnChangeTrack.subscribe(
        [this](CharacterBase::OnChangeTrackDirection) { stats->trackChanges += 1; });
    jump_ = character->OnJump.subscribe([this](float, bool) { stats->set_jumps(stats->jumps() + 1); });
    roll_ = character->OnRoll.subscribe([this] {
        stats->set_rolls(stats->rolls() + 1);
        // Each roll counts once in the total and once for its lane; an index other than 0 or 1
        // counts as the right lane.
        switch (character->TrackIndexCurrent()) {
            case 0:
                stats->set_rollsLeftTrack(stats->rollsLeftTrack() + 1);
                break;
            case 1:
                stats->set_rollsCenterTrack(stats->rollsCenterTrack() + 1);
                break;
            default:
                stats->set_rollsRightTrack(stats->rollsRightTrack() + 1);
                break;
        }
    });
    passed_ = character->OnPassedObstacle.subscribe([this](CharacterBase::ObstacleType t) {
        switch (t) {
            // A high barrier counts in both counters: two normal jumps and one high one give
            // jumpBarrier 3 and jumpHighBarrier 1.
            case CharacterBase::ObstacleType::JumpHighBarrier:
                stats->set_jumpBarrier(stats->jumpBarrier() + 1);
                stats->set_jumpHighBarrier(stats->jumpHighBarrier() + 1);
                break;
            case CharacterBase::ObstacleType::JumpTrain:
                stats->set_jumpsOverTrains(stats->jumpsOverTrains() + 1);
                break;
            case CharacterBase::ObstacleType::RollBarrier:
                stats->set_dodgeBarrier(stats->dodgeBarrier() + 1);
                break;
            case CharacterBase::ObstacleType::JumpBarrier:
                stats->set_jumpBarrier(stats->jumpBarrier() + 1);
                break;
            default:
                break;
        }
    });
    overTrain_ = character->OnJumpOverTrain.subscribe(
        [this] { stats->set_jumpsOverTrains(stats->jumpsOverTrains() + 1); });
    crash_ = character->OnCriticalHit.subscribe([this](Character::CriticalHitType t) {
        switch (t) {
            case Character::CriticalHitType::Train:
                stats->set_trainHit(stats->trainHit() + 1);
                break;
            case Character::CriticalHitType::Barrier:
                stats->set_barrierHit(stats->barrierHit() + 1);
                break;
            case Character::CriticalHitType::MovingTrain:
                stats->set_movingTrainHit(stats->movingTrainHit() + 1);
                break;
            default:
                break;
        }
    });
    // Captures nothing, as it leaves the run record alone and needs only the collider's name.
    stumble_ = character->OnStumble.subscribe([](const std::string&, CharacterBase::StumbleType,
                                                 CharacterBase::StumbleHorizontalHit,
                                                 CharacterBase::StumbleVerticalHit, const std::string& name,
                                                 bool) {
        if (name.empty() || name == "side") return;  // no collider: not classified
        MissionsManager::Instance().PlayerDidThis(static_cast<MissionTarget>(StumbleTarget(name)), 1, false);
    });
}
