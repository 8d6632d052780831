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
#include <utility>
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
    // The route's length for this race (0: the full route).
    float raceLength = 0.0f;
    // Headless: the game ends once the placings have shown a moment, as there is nobody to go on.
    bool quitAfterResults = false;
    void update() override;
    void onDestroy() override;
    bool entered() const { return entered_; }
    // Whether a headless game's frames must keep to the machine's clock: from the search (the match
    // maker counts the machine's seconds) through the race (the room's clock) to its settlement.
    // Before and after, only the game's own clock runs, so its frames may go as fast as they can.
    static bool MachineClockNeeded();
    // Called on every frame of the race once set. The game sets none; a test build of the game sets
    // the stand-in it tests the other racers' phones against (a tampered phone, for one).
    static inline void (*racingFrame)() = nullptr;

  private:
    void Enter();
    // The prop race home's fight button, once it knows the season.
    void PressFight();
    void Play();
    void ReportRobots();
    // What the race shows, on the output, for whoever watches a race played by itself: the chunks
    // laid, how far each other racer was seen, every hit with its logic frame, the settlement and
    // its result screens (left as the player leaves them once their animation has played).
    void Watch();
    void ReportEnd();
    static RaceEntry* current_;
    int robotActs_[2] = {0, 0};
    bool entered_ = false;
    eng::ScopedConnection matchHandler_;
    eng::ScopedConnection chatHandler_;
    float frontSince_ = -1.0f;
    float homeSince_ = -1.0f;
    float propSince_ = -1.0f;
    HPowerupPropType shown_ = HPowerupPropType::Empty;
    std::size_t effects_ = 0;
    struct HitSeen {
        const void* effect = nullptr;
        int trigger = 0, sender = 0, count = 0;
    };
    std::vector<HitSeen> hits_;
    std::vector<std::string> chunks_;
    std::vector<std::pair<std::string, float>> seen_;
    bool raced_ = false, reported_ = false;
    int settled_ = 0;
    std::string shownResult_;
    float resultSince_ = -1.0f;
};

}  // namespace velmor_app
