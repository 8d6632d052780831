#pragma once
// Invincibility with effects: as Unmatched, and the runner runs at twice the level speed meanwhile
// (the running state doubles it while this is active). The death handling absorbs its crashes
// through Unmatched::Hit.
#include "engine/core/Ref.h"
#include "run/character/modifiers/Invincibility.h"

class UnmatchedEx : public Invincibility {
  public:
    UnmatchedEx() : Invincibility(PowerupType::unmatchedex, "UnmathedExffect", true) {}
    static UnmatchedEx* Instance();
    void awake() override;
    void onDestroy() override;
    const char* TypeName() const override { return "UnmatchedEx"; }

  private:
    static inline eng::Ref<UnmatchedEx> instance;
};
