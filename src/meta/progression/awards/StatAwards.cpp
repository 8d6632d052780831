/*
 * Tracks award tiers against the player's statistic counters, comparing a counter either with the
 * goal plus a recorded offset or with the goal alone. Activating a tier registers a handler for
 * each statistic goal; a change comes back through Dispatch to OnStatChanged, which checks the
 * progress. RecordNewOffsets notes the counters' present values so that later counting starts
 * there, and the saved text carries these offsets from one session to the next.
 */
#include "meta/progression/awards/StatAwards.h"

#include <charconv>

#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"

namespace com::tovrik::awards {

StatAwardBase::StatAwardBase(const AwardStaticData& data, std::string_view savedProgress,
                             StateChangedHandler handler)
    : Award(data, std::move(handler)) {
    ParseSavedProgressAndCreateAwardState(savedProgress);
    // Has to follow the parsing, which sets `_hasMigratedToUseStatOffset` from the saved text.
    // Computed earlier, it would mark an award that has migrated already.
    _shouldMigrateToUseStatOffset =
        !_hasMigratedToUseStatOffset && data.migrateToUseStatOffset && data.useStatOffset;
}

// Creates the statistics on first use, so callers get a valid reference; the profile owns the
// object.
Statistics& StatAwardBase::stats() const {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    return *p._stats;
}

// Built anew for each call from the same object and function, which is what lets a removal name
// the handler that was added.
Statistics::StatChangedDelegate StatAwardBase::Handler() {
    return {this, &StatAwardBase::Dispatch};
}

int StatAwardBase::OffsetForStat(Stat stat) const {
    // While migration is pending the offset reads as 0, so progress counts the whole counter until
    // RecordNewOffsets() clears the flag. A statistic without an entry reads as 0 too.
    if (!_awardStaticData->useStatOffset || _shouldMigrateToUseStatOffset) return 0;
    for (const auto& [s, offset] : _statOffset)
        if (s == stat) return offset;
    return 0;
}

// Overwrites the entry a statistic already has and appends otherwise, which keeps one entry for
// each and leaves the order alone. With a counter at 120 and a goal of 50, StatAward then needs
// 170.
void StatAwardBase::RecordNewOffsets() {
    if (_awardProgressTier != nullptr)
        for (const auto& goal : _awardProgressTier->listGoals)
            if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get())) {
                const int value = stats()[g->stat];
                bool found = false;
                for (auto& [s, offset] : _statOffset)
                    if (s == g->stat) {
                        offset = value;
                        found = true;
                    }
                if (!found) _statOffset.emplace_back(g->stat, value);
            }
    _hasMigratedToUseStatOffset = true;
    _shouldMigrateToUseStatOffset = false;
}

void StatAwardBase::ActivateCurrentAwardTier() {
    for (const auto& goal : _awardProgressTier->listGoals)
        if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get())) {
            listActiveStats.push_back(g->stat);
            stats().AddStatChangedHandler(g->stat, Handler());
        }
    CheckAndUpdateProgress();
}

// Works from the statistics noted at activation, so it does not depend on which tier is the
// progress tier by now.
void StatAwardBase::DeactivateCurrentAwardTier() {
    for (Stat s : listActiveStats) stats().RemoveStatChangedHandler(s, Handler());
}

std::optional<std::string> StatAwardBase::ToString() const {
    if (_awardActiveTier == nullptr || _awardProgressTier == nullptr) return std::nullopt;
    std::string offsets;
    // Offsets of 40 for statistic 3 and 7 for statistic 12 become "3#40%12#7". No comma occurs
    // inside, so the whole list stays one field when the text is split.
    for (const auto& [s, offset] : _statOffset) {
        if (!offsets.empty()) offsets += '%';
        offsets += std::to_string(static_cast<int>(s)) + "#" + std::to_string(offset);
    }
    return CommonFields() + "," + offsets + "," + (_hasMigratedToUseStatOffset ? "True" : "False");
}

void StatAwardBase::ParseSavedProgressAndCreateAwardState(std::string_view s) {
    ResetAwardToDefaultState();
    if (s.empty()) return;
    const auto f = Split(s, ',');
    if (f.size() < 6) return;
    if (!ParseCommonFields(f, 6, false)) return;
    // An empty field is a single entry without "#": damage, like any other unreadable entry.
    for (std::string_view entry : Split(f[5], '%')) {
        const auto hash = entry.find('#');
        std::optional<Stat> stat;
        int32_t offset = 0;
        bool ok = hash != std::string_view::npos;
        if (ok) {
            stat = EnumFromName<Stat>(entry.substr(0, hash), true);
            const auto v = entry.substr(hash + 1);
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), offset);
            // The number must reach the end of the entry: "3#40x" stops at the "x" and "3#" has no
            // digits, so both are refused.
            ok = stat && ec == std::errc{} && p == v.data() + v.size();
        }
        if (!ok) {
            eng::Log::error("Award " + std::string(NameOf(_awardStaticData->id)) + ": unreadable offset \"" +
                            std::string(entry) + "\"");
            ResetAwardToDefaultState();
            return;
        }
        // A later entry for the same statistic wins: 40 followed by 55 leaves 55.
        bool replaced = false;
        for (auto& [st, off] : _statOffset)
            if (st == *stat) {
                off = offset;
                replaced = true;
            }
        if (!replaced) _statOffset.emplace_back(*stat, offset);
    }
    // The flag is an optional seventh field; text with six fields is accepted without it.
    if (f.size() > 6) {
        if (EqualsIgnoreCase(f[6], "True"))
            _hasMigratedToUseStatOffset = true;
        else if (EqualsIgnoreCase(f[6], "False"))
            _hasMigratedToUseStatOffset = false;
        else {
            eng::Log::error("Award " + std::string(NameOf(_awardStaticData->id)) +
                            ": unreadable migration flag");
            ResetAwardToDefaultState();
        }
    }
}

bool StatAward::isGoalAccomplished(const AwardGoal& goal) {
    const auto* g = dynamic_cast<const AwardStatGoal*>(&goal);
    return g != nullptr && stats()[g->stat] >= g->goal + OffsetForStat(g->stat);
}

int StatAward::GetProgressForGoal(const AwardGoal& goal) {
    const auto* g = dynamic_cast<const AwardStatGoal*>(&goal);
    return g == nullptr ? 0 : stats()[g->stat] - OffsetForStat(g->stat);
}

// The new value is ignored because the goals read the counters through stats(). A statistic whose
// goal is met stops being listened to, and then the whole tier is checked.
void StatAward::OnStatChanged(Stat stat, int) {
    for (const auto& goal : _awardProgressTier->listGoals)
        if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get());
            g && g->stat == stat && isGoalAccomplished(*g))
            stats().RemoveStatChangedHandler(stat, Handler());
    CheckAndUpdateProgress();
}

// Takes no account of offsets, even if the base has recorded some, so a new tier goes on from the
// whole counter: at 120 a goal of 150 has 30 left.
bool StatInheritanceAward::isGoalAccomplished(const AwardGoal& goal) {
    const auto* g = dynamic_cast<const AwardStatGoal*>(&goal);
    return g != nullptr && stats()[g->stat] >= g->goal;
}

int StatInheritanceAward::GetProgressForGoal(const AwardGoal& goal) {
    const auto* g = dynamic_cast<const AwardStatGoal*>(&goal);
    return g == nullptr ? 0 : stats()[g->stat];
}

}  // namespace com::tovrik::awards
