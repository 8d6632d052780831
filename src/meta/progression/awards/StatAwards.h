#pragma once
// The two award kinds that count lifetime statistics: StatAward counts each tier from the counters at
// the tier's start (offsets), StatInheritanceAward counts the counters' whole values. Saved text: the
// five common fields, the offsets as "stat#offset" entries joined by "%", and "True"/"False" for
// whether offsets have been recorded.
#include <utility>
#include <vector>

#include "meta/progression/awards/Award.h"

namespace com::tovrik::awards {

class StatAwardBase : public Award {
  public:
    Statistics& stats() const;
    int OffsetForStat(Stat stat) const;

    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;
    void RecordNewOffsets() override;
    std::optional<std::string> ToString() const override;
    void ParseSavedProgressAndCreateAwardState(std::string_view s) override;

  protected:
    StatAwardBase(const AwardStaticData& data, std::string_view savedProgress, StateChangedHandler handler);
    virtual void OnStatChanged(Stat stat, int newValue) = 0;
    Statistics::StatChangedDelegate Handler();

    std::vector<Stat> listActiveStats;
    std::vector<std::pair<Stat, int32_t>> _statOffset;  // insertion order is the saved order
    bool _hasMigratedToUseStatOffset = false;
    bool _shouldMigrateToUseStatOffset = false;

  private:
    static void Dispatch(void* self, Stat stat, int value) {
        static_cast<StatAwardBase*>(self)->OnStatChanged(stat, value);
    }
};

class StatAward : public StatAwardBase {
  public:
    StatAward(const AwardStaticData& data, std::string_view savedProgress, StateChangedHandler handler)
        : StatAwardBase(data, savedProgress, std::move(handler)) {}
    bool isGoalAccomplished(const AwardGoal& goal) override;
    int GetProgressForGoal(const AwardGoal& goal) override;

  protected:
    void OnStatChanged(Stat stat, int newValue) override;
};

class StatInheritanceAward : public StatAwardBase {
  public:
    StatInheritanceAward(const AwardStaticData& data, std::string_view savedProgress,
                         StateChangedHandler handler)
        : StatAwardBase(data, savedProgress, std::move(handler)) {}
    bool isGoalAccomplished(const AwardGoal& goal) override;
    int GetProgressForGoal(const AwardGoal& goal) override;

  protected:
    void OnStatChanged(Stat, int) override { CheckAndUpdateProgress(); }
};

}  // namespace com::tovrik::awards
