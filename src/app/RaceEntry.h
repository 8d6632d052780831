#pragma once
// --race: a ranked prop race against two robot racers, started as soon as the front screen is up, on
// the race room the game reaches (the local services' with --online local). The match that the race
// web API would make is made here: this player and two robots, a shared index drawn from the clock.
// During the race keys 1 and 2 fire the props in the slots and E releases a full energy bar; with
// autopilot it fires them itself, a moment after each box.
//
// A script kept across scenes (the executable makes it); it starts one race.
#include <cstddef>

#include "engine/core/Script.h"
#include "pvp/opponents/HPowerupTypes.h"

namespace velmor_app {

class RaceEntry : public eng::Script {
  public:
    bool autopilot = false;
    void update() override;
    bool entered() const { return entered_; }

  private:
    void Enter();
    void Play();
    void ReportRobots();
    int robotActs_[2] = {0, 0};
    bool entered_ = false;
    float frontSince_ = -1.0f;
    float propSince_ = -1.0f;
    HPowerupPropType shown_ = HPowerupPropType::Empty;
    std::size_t effects_ = 0;
};

}  // namespace velmor_app
