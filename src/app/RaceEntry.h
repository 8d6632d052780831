#pragma once
// --race: a ranked prop race, searched for on the matching screen as soon as the front screen is up,
// through the race web API's match search (the local services' with --online local: games searching
// together race each other, a lone one races two robots), then entered on the race server the match
// names.
// During the race keys 1 and 2 fire the props in the slots and E releases a full energy bar; with
// autopilot it fires them itself, a moment after each box.
//
// A script kept across scenes (the executable makes it); it starts one race.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/opponents/DummyMgr.h"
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
    eng::ScopedConnection matchHandler_;
    float frontSince_ = -1.0f;
    float propSince_ = -1.0f;
    HPowerupPropType shown_ = HPowerupPropType::Empty;
    std::size_t effects_ = 0;
};

}  // namespace velmor_app
