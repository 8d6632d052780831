/*
 * Adds up bonus values per type and turns the interval types into power-ups as the run goes on.
 * Registered values sit per source in m_datas, while m_additionTime holds the seconds counted for
 * each type. Update adds time to a type with a positive total until IsValid finds it due, then
 * Execute starts the effect and puts the count back to 0. The static methods work on the one
 * Instance, so registering and reading share its state. A run has to begin with StartNewRun, or
 * values and counts of the run before carry over.
 */
#include "run/character/AdditionManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Rng.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"

AdditionManager& AdditionManager::Instance() {
    static AdditionManager a;
    return a;
}

// The first value of a type is stored as it is: taking the minimum against a default of 0 would
// turn an interval into 0 and switch the type off. After that, AutoShield registered with 30 and
// then 20 keeps 20, while JetpackTime with 2 and then 3 gives 5.
void AdditionManager::UpdateValue(AdditionFrom from, AdditionType type, float value) {
    auto& map = Instance().m_datas[from].data;
    auto it = map.find(type);
    if (it == map.end()) {
        map.emplace(type, value);
    } else if (IsAutoAdditionType(type)) {
        it->second = std::min(it->second, value);  // the shortest interval wins
    } else {
        it->second += value;
    }
}

// Empties the values of one source but leaves m_additionTime alone, so an interval registered
// again afterwards goes on from the seconds already counted.
void AdditionManager::ResetValue(AdditionFrom from) {
    auto it = Instance().m_datas.find(from);
    if (it != Instance().m_datas.end()) it->second.data.clear();
}

// Looks types up with find, so asking for an unregistered type adds no entry to the maps. Callers
// take a total of 0 as "bonus not worn".
float AdditionManager::GetValue(AdditionType type) {
    float sum = 0.0f;
    for (const auto& [from, d] : Instance().m_datas) {
        auto it = d.data.find(type);
        if (it != d.data.end()) sum += it->second;
    }
    return sum;
}

bool AdditionManager::IsAutoAdditionType(AdditionType type) {
    const int v = static_cast<int>(type);
    return v >= 13 && v <= 22;
}

// The -1 tells a type that was never counted from one whose count has just been restarted at 0.
float AdditionManager::CountedTime(AdditionType type) const {
    auto it = m_additionTime.find(type);
    return it == m_additionTime.end() ? -1.0f : it->second;
}

// Tells whether a type is due. The count has to be strictly above the interval: with 30 seconds, a
// count of exactly 30.0 still waits. A type without a total or without a count is never due.
bool AdditionManager::IsValid(AdditionType type) const {
    auto counted = m_additionTime.find(type);
    if (IsAutoAdditionType(type)) {
        const float total = GetValue(type);
        return total > 0.0f && counted != m_additionTime.end() && counted->second > total;
    }
    // The flag set in Execute makes this a single start per run, once more than one second has
    // been counted.
    if (type == AdditionType::MagnetArea)
        return !m_hasCreateMagnetArea && counted != m_additionTime.end() && counted->second > 1.0f;
    // With a total of 2, a revive is valid while 0 or 1 have been used and refused when
    // m_currentRevive reaches 2. No counted time is involved.
    if (type == AdditionType::ReviveTimes) return static_cast<float>(m_currentRevive) < GetValue(type);
    return false;
}

// Starts the effect of a type and restarts its count, without asking IsValid first; that check
// belongs to the caller. Without a game the modifiers are skipped, but the bookkeeping, such as
// the revive counter and the magnet flag, still moves on.
void AdditionManager::Execute(AdditionType type) {
    Game* game = Game::Instance();
    CharacterModifierCollection* m = game != nullptr ? game->Modifiers() : nullptr;
    auto add = [&](CharacterModifier& modifier) {
        if (game != nullptr) game->AddModifierSafe(modifier);
    };
    switch (type) {
        case AdditionType::MagnetArea:
            if (m != nullptr) add(m->CoinMagnet());
            m_hasCreateMagnetArea = true;
            break;
        case AdditionType::ReviveTimes:
            ++m_currentRevive;
            break;
        case AdditionType::AutoJetpack:
            if (game != nullptr) game->StartJetpack();
            break;
        case AdditionType::AutoSupersneakers:
            if (m != nullptr) add(m->SuperSneakes());
            break;
        case AdditionType::AutoDoubleMultiplier:
            if (m != nullptr) add(m->DoubleScoreMultiplier());
            break;
        case AdditionType::AutoMagnet:
            if (m != nullptr) add(m->CoinMagnet());
            break;
        case AdditionType::AutoShield:
            if (m != nullptr) add(m->Shield());
            break;
        case AdditionType::AutoUnmatched:
            if (m != nullptr) add(m->Unmatched());
            break;
        case AdditionType::AutoUnmatchedEx:
            if (m != nullptr) add(m->UnmatchedEx());
            break;
        case AdditionType::AutoHoverboard:
            // The stock goes up by one and the board is hard reset before its modifier is added;
            // both happen even when there is no game to add it to.
            PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
            Hoverboard::HardReset();
            if (m != nullptr) add(m->Hoverboard());
            break;
        case AdditionType::AutoPowerup: {
            const int r = eng::Rng::global().range(1, 5);
            // A trace of the draw, not a fault: a normal run logs no error.
            eng::Log::info("randomNum:" + std::to_string(r));
            // The jetpack is started through the game itself, the other draws through the modifier
            // collection, hence the separate branch.
            if (r == 1) {
                if (game != nullptr) game->StartJetpack();
            } else if (m != nullptr) {
                if (r == 2) add(m->SuperSneakes());
                if (r == 3) add(m->DoubleScoreMultiplier());
                if (r == 4) add(m->CoinMagnet());
            }
            break;
        }
        default:
            break;
    }
    // Uses find rather than the index operator, so a type that was never counted, such as
    // ReviveTimes, gains no entry here and CountedTime still answers -1 for it.
    auto it = m_additionTime.find(type);
    if (it != m_additionTime.end()) it->second = 0.0f;
}

// Maps the automatic type to its power-up and looks for an entry with time left, whatever started
// it. Types outside the cases keep _notset and can match nothing but an entry of that very type.
bool AdditionManager::IsActive(AdditionType type) const {
    PowerupType p = PowerupType::_notset;
    switch (type) {
        case AdditionType::AutoJetpack:
            p = PowerupType::jetpack;
            break;
        case AdditionType::AutoSupersneakers:
            p = PowerupType::supersneakers;
            break;
        case AdditionType::AutoDoubleMultiplier:
            p = PowerupType::doubleMultiplier;
            break;
        case AdditionType::AutoMagnet:
            p = PowerupType::coinmagnet;
            break;
        case AdditionType::AutoShield:
            p = PowerupType::shield;
            break;
        case AdditionType::AutoHoverboard:
            p = PowerupType::hoverboard;
            break;
        default:
            break;
    }
    for (const auto& e : GameStats::Instance()->GetActivePowerups())
        if (e->type == p && e->timeLeft > 0.0f) return true;
    return false;
}

void AdditionManager::ClearData() {
    m_datas.clear();
    m_additionTime.clear();
    m_currentRevive = 0;
    m_hasCreateMagnetArea = false;
}

// The order matters: the clear empties the values of every source, so registering the treasures
// first would lose them again.
void AdditionManager::StartNewRun() {
    Instance().ClearData();
    TreasureMgr::Instance().UpdateAddition();
}

void AdditionManager::Update(float time) {
    const Game* game = Game::Instance();
    // Counts stand still outside a run, in a pause and after death, so an interval measures played
    // time and not wall time.
    if (game == nullptr || !game->IsInGame.Value() || game->IsPaused() || game->isDead) return;
    int fired = 0;
    for (int v = 0; v <= 24; ++v) {
        const auto type = static_cast<AdditionType>(v);
        if (type == AdditionType::ReviveTimes || !(GetValue(type) > 0.0f)) continue;
        // A due type that finds two others already fired keeps counting and gets its chance in the
        // next tick; lower type numbers go first. AutoProtectCD is only counted here, since
        // IsTriggerAutoProtect reads it as a cool-down. In a tick that fires, the elapsed time is
        // not added, so the new interval starts from 0.
        if (type == AdditionType::AutoProtectCD || fired >= 2 || !IsValid(type)) {
            m_additionTime[type] += time;  // a missing entry starts at 0
        } else {
            Execute(type);
            ++fired;
        }
    }
    // The shield's interval runs from its end, not from its start.
    auto shield = m_additionTime.find(AdditionType::AutoShield);
    if (shield != m_additionTime.end() && game->Modifiers() != nullptr &&
        game->Modifiers()->IsActive(game->Modifiers()->Shield()))
        shield->second = 0.0f;
}

float AdditionManager::AddPowerupTime(PowerupType type) {
    switch (type) {
        case PowerupType::hoverboard:
            return GetValue(AdditionType::HoverboardTime);
        case PowerupType::jetpack:
            return GetValue(AdditionType::JetpackTime);
        case PowerupType::supersneakers:
            return GetValue(AdditionType::SupersneakersTime);
        case PowerupType::coinmagnet:
            return GetValue(AdditionType::MagnetTime);
        case PowerupType::doubleMultiplier:
            return GetValue(AdditionType::DoubleMultiplierTime);
        default:
            return 0.0f;
    }
}

bool AdditionManager::IsTriggerJetpack() const {
    const int r = eng::Rng::global().range(1, 100);
    // The roll has to be strictly below the total. The lowest roll is 1, so a total of 0 never
    // triggers, and a total of 30 triggers on rolls 1 to 29.
    return static_cast<float>(r) < GetValue(AdditionType::DieJetpack);
}

// Needs both a lucky roll and a cool-down counted past its total; without a registered
// AutoProtectCD the answer is false at any percentage. Nothing is restarted here: Execute with
// AutoProtectCD does that.
bool AdditionManager::IsTriggerAutoProtect() const {
    const int r = eng::Rng::global().range(1, 100);
    return GetValue(AdditionType::ProtectPercent) > static_cast<float>(r) &&
           IsValid(AdditionType::AutoProtectCD);
}

float AdditionManager::GetRemainTime(AdditionType type) const {
    if (!IsAutoAdditionType(type)) return 0.0f;
    const float v = GetValue(type);
    auto it = m_additionTime.find(type);
    // With an interval of 30 and 12 seconds counted, 18 remain. A count at or past the interval
    // gives 0 as well, so 0 can also mean that the type is due.
    if (v > 0.0f && it != m_additionTime.end() && it->second < v) return v - it->second;
    return 0.0f;
}

std::string AdditionManager::GetAdditionInfo(AdditionType type, float value) {
    static const std::map<AdditionType, const char*> AdditionInfo = {
        {AdditionType::MagnetArea, "ADDITION_INFO_MAGNET_AREM"},
        {AdditionType::ReviveTimes, "ADDITION_INFO_REVIVE_TIMES"},
        {AdditionType::ScoreMultiple, "ADDITION_INFO_SCORE_MULTIPLE"},
        {AdditionType::AddMaxSpeed, "ADDITION_INFO_ADD_MAX_SPEED"},
        {AdditionType::SubMaxSpeed, "ADDITION_INFO_SUB_MAX_SPEED"},
        {AdditionType::JetpackTime, "ADDITION_INFO_JETPACK_TIME"},
        {AdditionType::SupersneakersTime, "ADDITION_INFO_SUPERSNEAKERS_TIME"},
        {AdditionType::DoubleMultiplierTime, "ADDITION_INFO_DOUBLE_MULTIPLIER_TIME"},
        {AdditionType::MagnetTime, "ADDITION_INFO_MAGNET_TIME"},
        {AdditionType::HoverboardTime, "ADDITION_INFO_HOVERBOARD_TIME"},
        {AdditionType::AutoJetpack, "ADDITION_INFO_AUTO_JETPACK"},
        {AdditionType::AutoShield, "ADDITION_INFO_AUTO_SHIELD"},
        {AdditionType::AutoSupersneakers, "ADDITION_INFO_AUTO_SUPERSNEAKERS"},
        {AdditionType::AutoDoubleMultiplier, "ADDITION_INFO_AUTO_DOUBLE_MULTIPLIER"},
        {AdditionType::AutoMagnet, "ADDITION_INFO_AUTO_MAGNET"},
        {AdditionType::AutoHoverboard, "ADDITION_INFO_AUTO_HOVERBARD"},
        {AdditionType::AutoPowerup, "ADDITION_INFO_AUTO_POWERUP"},
        {AdditionType::DieJetpack, "ADDITION_INFO_DIE_JETPACK"},
        {AdditionType::AutoScoreMultiple, "ADDITION_INFO_AUTO_SCOREMULTIPLE"},
    };
    auto it = AdditionInfo.find(type);
    if (it == AdditionInfo.end()) return {};
    // The shortest text that reads back as the same float: "30", "1.22", never "1.220000".
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, res.ptr);
    std::string format = Strings::Get(std::string_view(it->second));
    // Replaces the first "{0}", which is 3 characters long; a format without it is returned
    // unchanged.
    if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, text);
    return format;
}
