/*
 * Moves an award through its tiers with two positions: the progress tier, which runs ahead as
 * goals are met, and the active tier, which waits until its reward is collected. A kind's
 * constructor reads the saved text into states and tier types; Activate must then turn those types
 * into tier pointers before anything is counted. CheckAndUpdateProgress drives the progress side
 * through GoToState, which can pass several tiers in one call, while RewardPayedOut moves the
 * active side. The flags for new and paid awards live in Prefs, apart from the saved text.
 */
#include "meta/progression/awards/Award.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace com::tovrik::awards {
namespace {
// The index of each entry equals its enum value, and MoveToNextTierOrFinishIfLast relies on that
// when it uses a tier type plus one as an index.
constexpr AwardTierType kTierTypes[] = {AwardTierType::None,    AwardTierType::Bronze,
                                        AwardTierType::Silver,  AwardTierType::Gold,
                                        AwardTierType::Diamond, AwardTierType::SuperMysteryBox};

// The id's name is part of the key, as in "isAwardNewOWN_X_BOARDS", so a changed name would lose
// the flags already stored on devices.
std::string KeyOf(const char* prefix, AwardId id) {
    return std::string(prefix) + std::string(NameOf(id));
}

// "MM/dd/yyyy HH:mm:ss", the invariant general form.
std::string FormatTime(Tovrik::DateTime t) {
    char buf[32];
    // The text holds no comma, so it stays one field when the saved progress is split at commas.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

// The invariant general form, then the device culture's; an unreadable time is the earliest time,
// never a failure.
Tovrik::DateTime ParseTime(std::string_view s) {
    if (auto t = ProfileClock::ParseDateTime(s)) return *t;
    const std::string devicePattern =
        eng::Culture::shortDatePattern() + " " + eng::Culture::longTimePattern();
    if (const auto ms = eng::Culture::parse(s, devicePattern, 0)) {
        const eng::CivilTime c = eng::Culture::toCivil(*ms, 0);
        // Parts that form no valid time fall through to the earliest time below.
        if (auto t = Tovrik::DateTime::TryFromParts(c.year, c.month, c.day, c.hour, c.minute, c.second))
            return *t;
    }
    return Tovrik::DateTime::MinValue();
}
}  // namespace

// Only the address of the table record is kept, and the tier pointers point into its map, so the
// record must outlive the award. No tier is set before Activate.
Award::Award(const AwardStaticData& data, StateChangedHandler handler)
    : _awardStaticData(&data), onStateChangedHandler(std::move(handler)) {}

const AwardTier* Award::TierOf(AwardTierType type) const {
    const auto it = _awardStaticData->missionTiers.find(type);
    return it == _awardStaticData->missionTiers.end() ? nullptr : &it->second;
}

bool Award::isNew() const {
    // A missing key reads as 1, so an award counts as new until isNew(false) is stored.
    return eng::Prefs::getInt(KeyOf(AWARD_ISNEW_KEY_PREFIX, _awardStaticData->id), 1) != 0;
}

void Award::isNew(bool v) {
    eng::Prefs::setInt(KeyOf(AWARD_ISNEW_KEY_PREFIX, _awardStaticData->id), v ? 1 : 0);
}

bool Award::hasFinishedAnyTier() const {
    switch (_currentActiveAwardState) {
        case AwardState::Collectible:
        case AwardState::Finished:
            return true;
        case AwardState::InProgress:
            // While a later tier is in progress, the key written by the first payout is the sign
            // that an earlier tier was finished.
            return eng::Prefs::hasKey(KeyOf(AWARD_HASPAYED_OUT_KEY_PREFIX, _awardStaticData->id));
        case AwardState::NotSet:
            break;
    }
    return false;
}

// Adds up progress and goals over the whole active tier and cuts the fraction off: 2 of 3 gives
// 66. The sums are 64-bit, so large goals do not overflow when added.
int Award::GetProgressAsPercentage() {
    if (_currentActiveAwardState == AwardState::Collectible ||
        _currentActiveAwardState == AwardState::Finished)
        return 100;
    if (_awardActiveTier == nullptr) return 0;
    long long progress = 0, goal = 0;
    for (const auto& g : _awardActiveTier->listGoals) {
        progress += GetProgressForGoal(*g);
        goal += g->goal;
    }
    // Avoids a division by zero for a tier without goals or with goals of 0.
    if (goal == 0) return progress > 0 ? 100 : 0;
    const float percent = static_cast<float>(progress) * 100.0f / static_cast<float>(goal);
    return static_cast<int>(std::clamp(percent, 0.0f, 100.0f));
}

void Award::Activate() {
    if (_currentActiveAwardState == AwardState::Finished) {
        // A finished award shows its highest tier and returns before anything starts listening.
        // Index 0, the None tier, is left out of the search.
        for (int i = 5; i >= 1; --i)
            if (const AwardTier* t = TierOf(kTierTypes[i])) {
                _awardActiveTier = _awardProgressTier = t;
                return;
            }
        return;
    }
    const AwardTier* savedProgress =
        _savedProgressTierType != AwardTierType::None ? TierOf(_savedProgressTierType) : nullptr;
    if (savedProgress != nullptr) {
        _awardProgressTier = savedProgress;
        if (_savedActiveTierType != AwardTierType::None)
            if (const AwardTier* active = TierOf(_savedActiveTierType)) _awardActiveTier = active;
        // A saved active tier missing from the award would leave none: align it with the progress tier.
        if (_awardActiveTier == nullptr) {
            _awardActiveTier = _awardProgressTier;
            _currentActiveAwardState = _currentProgressAwardState;
        }
        CheckTierValues();
    } else {
        // Without a usable saved progress tier the award starts at its lowest tier, and the
        // offsets are recorded before the activation below does its first count.
        for (AwardTierType type : kTierTypes)
            if (const AwardTier* t = TierOf(type)) {
                _awardProgressTier = _awardActiveTier = t;
                break;
            }
        _currentActiveAwardState = _currentProgressAwardState = AwardState::InProgress;
        RecordNewOffsets();
    }
    if (_awardProgressTier != nullptr && _currentProgressAwardState == AwardState::InProgress)
        ActivateCurrentAwardTier();
}

// Keeps the rule that the active tier is never above the progress tier. With a saved active Gold
// and progress Silver, the active side drops to Silver and takes over its state. Both tiers must
// be set before the call.
void Award::CheckTierValues() {
    if (_awardProgressTier->tierType < _awardActiveTier->tierType) {
        eng::Log::info("Out of sync. Syncing...");
        _awardActiveTier = _awardProgressTier;
        _currentActiveAwardState = _currentProgressAwardState;
    }
}

void Award::CheckAndUpdateProgress() {
    if (_currentProgressAwardState == AwardState::Finished || _awardProgressTier == nullptr) return;
    // All goals must be met, and the first unmet one ends the check. A tier without goals counts
    // as met at once.
    for (const auto& goal : _awardProgressTier->listGoals)
        if (!isGoalAccomplished(*goal)) return;
    GoToState(AwardState::Collectible);
}

void Award::GoToState(AwardState state) {
    // The handler runs before the switch, so it sees the new progress state but still the old
    // active state. After Collectible, the move to the next tier or to Finished calls it again, by
    // then with the active state updated.
    _currentProgressAwardState = state;
    if (onStateChangedHandler) onStateChangedHandler(*this);
    switch (state) {
        case AwardState::Finished:
            Flurry::LogEventWithAParameter("Award completed", "Award",
                                           std::string(NameOf(_awardStaticData->id)));
            if (_currentActiveAwardState == AwardState::InProgress) {
                _currentActiveAwardState = AwardState::Collectible;
                _lastActiveStateChangeDateTime = Tovrik::CDateTime::UtcNow();
            }
            break;
        case AwardState::Collectible:
            // Before the screen controller exists (an award reaching its goal as the awards start) there
            // is no banner and no analytics line; the award still waits to be collected.
            if (UIScreenController::isInstanced()) {
                // The banner names the tier just reached, so it must be queued before the progress
                // tier moves on below.
                UIScreenController::QueueSlideIn(
                    UIScreenController::SlideIn(SlideInType::Awards, Strings::Get(_awardStaticData->title),
                                                _awardProgressTier->tierType));
                EventLog::LogStr(EventLogType::Awards, std::string(_awardStaticData->title),
                                 std::string(NameOf(_awardProgressTier->tierType)));
            }
            if (_awardActiveTier != nullptr) {
                const std::string award = std::string(NameOf(_awardStaticData->id)) + ";" +
                                          std::to_string(static_cast<int>(_awardActiveTier->tierType));
                Flurry::LogEventWithSeveralParameters(
                    "Award tier completed time", "Award;Tier;Time;Device",
                    award + ";" + FormatTime(Tovrik::CDateTime::Now()) + ";" +
                        Tovrik::Plugins::DeviceUtility::DeviceUtility::GetDeviceIdentifier());
                Flurry::LogEventWithSeveralParameters("Award tier completed", "Award;Tier", award);
            }
            // Only the tier the player is looking at becomes collectible here. If Bronze still
            // waits for collection while Silver is reached, the active side stays on Bronze, and
            // CalculateNextActiveTier brings up Silver later.
            if (_awardProgressTier == _awardActiveTier &&
                _currentActiveAwardState == AwardState::InProgress) {
                _currentActiveAwardState = AwardState::Collectible;
                _previewDateTime = _lastActiveStateChangeDateTime = Tovrik::CDateTime::UtcNow();
            }
            // The old tier stops listening before the move, because the move activates the next
            // tier; in the reverse order this would drop the new tier's subscriptions.
            DeactivateCurrentAwardTier();
            MoveToNextTierOrFinishIfLast();
            break;
        case AwardState::InProgress:
            ActivateCurrentAwardTier();
            break;
        case AwardState::NotSet:
            break;
    }
}

void Award::MoveToNextTierOrFinishIfLast() {
    const int from = static_cast<int>(_awardProgressTier->tierType) + 1;
    // Tiers missing from the award are skipped: with only Bronze and Gold, Bronze leads straight
    // to Gold.
    for (int i = from; i < 6; ++i)
        if (const AwardTier* t = TierOf(kTierTypes[i])) {
            _awardProgressTier = t;
            // Comes before the state change, because activating the tier may check its goals at
            // once. With goals 5, 10 and 20 and a count of 12 that carries over, one call passes
            // the first two tiers and stops at the third.
            RecordNewOffsets();
            GoToState(AwardState::InProgress);
            return;
        }
    GoToState(AwardState::Finished);
}

// Pays nothing itself. The caller must read reward() first, since afterwards it gives the amount
// of the tier that has become active.
void Award::RewardPayedOut() {
    if (_currentActiveAwardState != AwardState::Collectible) return;
    const std::string key = KeyOf(AWARD_HASPAYED_OUT_KEY_PREFIX, _awardStaticData->id);
    if (!eng::Prefs::hasKey(key)) eng::Prefs::setInt(key, 1);
    CalculateNextActiveTier();
}

// Follows the progress side by one tier for each payout. With active Bronze and progress Gold in
// progress, the first payout makes Silver active and still Collectible, since it was already
// reached; the second makes Gold active and InProgress.
void Award::CalculateNextActiveTier() {
    if (_awardActiveTier->tierType < _awardProgressTier->tierType) {
        if (const AwardTier* next =
                TierOf(static_cast<AwardTierType>(static_cast<int>(_awardActiveTier->tierType) + 1))) {
            _awardActiveTier = next;
            if (next == _awardProgressTier) {
                if (_currentProgressAwardState == AwardState::Collectible ||
                    _currentProgressAwardState == AwardState::Finished) {
                    if (_currentActiveAwardState != AwardState::Collectible)
                        _previewDateTime = Tovrik::CDateTime::UtcNow();
                    _currentActiveAwardState = AwardState::Collectible;
                } else {
                    _currentActiveAwardState = AwardState::InProgress;
                }
            }
        }
    } else if (_currentProgressAwardState == AwardState::Finished) {
        // The active side has caught up with a finished progress side, so the last reward is paid
        // and the award is complete.
        _lastActiveStateChangeDateTime = Tovrik::CDateTime::UtcNow();
        _currentActiveAwardState = AwardState::Finished;
    }
    if (onStateChangedHandler) onStateChangedHandler(*this);
}

// Clearing the saved progress tier makes the next Activate start at the lowest tier. The saved
// active tier may stay, as Activate reads it only together with a saved progress tier.
void Award::ResetAwardToDefaultState() {
    _savedProgressTierType = AwardTierType::None;
    _currentActiveAwardState = _currentProgressAwardState = AwardState::NotSet;
    _lastActiveStateChangeDateTime = Tovrik::DateTime::MinValue();
}

// Empty fields are kept: "a,,b" gives three fields and an empty text gives one. The views point
// into the given text, which must outlive them.
std::vector<std::string_view> Award::Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Extra fields are accepted, and minimum must be at least 5 because f[4] is read without a further
// check.
bool Award::ParseCommonFields(const std::vector<std::string_view>& f, std::size_t minimum, bool logShort,
                              std::string_view kind, std::string_view shortLine) {
    if (f.size() < minimum) {
        if (logShort)
            eng::Log::error(!shortLine.empty() ? std::string(shortLine)
                                               : "Award " + std::string(NameOf(_awardStaticData->id)) +
                                                     ": too few fields in saved progress");
        ResetAwardToDefaultState();
        return false;
    }
    const auto tier1 = EnumFromName<AwardTierType>(f[0], true);
    const auto state1 = EnumFromName<AwardState>(f[1], true);
    const auto tier2 = EnumFromName<AwardTierType>(f[2], true);
    const auto state2 = EnumFromName<AwardState>(f[3], true);
    if (!tier1 || !state1 || !tier2 || !state2) {
        eng::Log::error(!kind.empty()
                            ? std::string(kind) + " parse failed: a tier or state field is unreadable"
                            : "Award " + std::string(NameOf(_awardStaticData->id)) +
                                  ": unreadable saved progress");
        ResetAwardToDefaultState();
        return false;
    }
    // Nothing is stored until all four fields have been read, so a half-readable text leaves no
    // mixed state. The tiers are kept only as types here; Activate looks them up.
    _savedActiveTierType = *tier1;
    _currentActiveAwardState = *state1;
    _savedProgressTierType = *tier2;
    _currentProgressAwardState = *state2;
    _lastActiveStateChangeDateTime = ParseTime(f[4]);
    return true;
}

// Writes the order ParseCommonFields reads: active tier and state, progress tier and state, then
// the time. Active Bronze Collectible with progress Gold InProgress starts with 1,2,3,1. Both
// tiers must be set.
std::string Award::CommonFields() const {
    return std::to_string(static_cast<int>(_awardActiveTier->tierType)) + "," +
           std::to_string(static_cast<int>(_currentActiveAwardState)) + "," +
           std::to_string(static_cast<int>(_awardProgressTier->tierType)) + "," +
           std::to_string(static_cast<int>(_currentProgressAwardState)) + "," +
           FormatTime(_lastActiveStateChangeDateTime);
}

}  // namespace com::tovrik::awards
