#pragma once
// The four award kinds that measure a stretch of one run: points without changing lane, without a coin,
// without a jump or roll, and whole minutes of super sneakers in a row. Their goals are simple goals;
// progress is the measured value minus an offset that the run's events move. Saved text: the five
// common fields.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "meta/progression/awards/Award.h"

namespace NORVAK::Velmor::Characters {
class Character;
}

namespace com::tovrik::awards {

class RunAwardBase : public Award {
  public:
    int offset() const { return _offset; }
    bool isGoalAccomplished(const AwardGoal& goal) override;
    int GetProgressForGoal(const AwardGoal& goal) override;
    void ActivateCurrentAwardTier() override;
    void DeactivateCurrentAwardTier() override;
    void RecordNewOffsets() override {}
    std::optional<std::string> ToString() const override;
    // The score kinds' reading: an error logged and the default state for a short text.
    void ParseSavedProgressAndCreateAwardState(std::string_view s) override;

  protected:
    RunAwardBase(const AwardStaticData& data, StateChangedHandler handler)
        : Award(data, std::move(handler)) {}
    virtual int MeasuredValue() const;
    virtual void Subscribe() = 0;
    void Check() { CheckAndUpdateProgress(); }
    void ScoreToOffset();

    int _offset = 0;
    std::vector<eng::ScopedConnection> _subscriptions;
};

class ScorePointsSingleLane : public RunAwardBase {
  public:
    ScorePointsSingleLane(const AwardStaticData& data, std::string_view saved, StateChangedHandler handler);

    // The local runner whose lane changes are heard, taken at each run start; empty before the first.
    eng::Ref<NORVAK::Velmor::Characters::Character> character;

  protected:
    void Subscribe() override;
    // The local runner's lane changes, from a run's start to its end: a tier reached in mid-run hands
    // the run over to the next tier, which must still hear them.
    eng::ScopedConnection _laneChanged;
};

class ScorePointsSingleRunNoCoinsAward : public RunAwardBase {
  public:
    ScorePointsSingleRunNoCoinsAward(const AwardStaticData& data, std::string_view saved,
                                     StateChangedHandler handler);
    bool isGoalAccomplished(const AwardGoal& goal) override;

  protected:
    void Subscribe() override;
};

class ScorePointsSingleRunNoJumpOrRollAward : public RunAwardBase {
  public:
    ScorePointsSingleRunNoJumpOrRollAward(const AwardStaticData& data, std::string_view saved,
                                          StateChangedHandler handler);

  protected:
    void Subscribe() override;
};

class SupersneakersTimeInRowAward : public RunAwardBase {
  public:
    SupersneakersTimeInRowAward(const AwardStaticData& data, std::string_view saved,
                                StateChangedHandler handler);
    void DeactivateCurrentAwardTier() override;

  protected:
    int MeasuredValue() const override;
    void Subscribe() override;
};

}  // namespace com::tovrik::awards
