#pragma once
// --room create|NUMBER: a friend-room race played by the stand-in player through the room screens, as a
// player would: the hub "PvpSelection" and its friend button, the create-or-join popup (create, or the
// number typed and joined), the lobby "RealPVPRoom" (the master starts once every member is in and
// ready), the race the room's members play against each other, and the placings "RealPVPResultEntry",
// after which the game quits. Each step is printed ("velmor room: ...") for whoever drives two games
// at once: the second game is started with the number the first one prints.
//
// A script kept across scenes (the executable makes it); it plays one room race.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace velmor_app {

class RoomEntry : public eng::Script {
  public:
    // "create", or the number of the room to join.
    std::string room;
    // A game that leaves the room or is refused by it stops trying and quits after this many seconds.
    static constexpr float kGiveUpSeconds = 90.0f;
    void update() override;
    // Called once the placings show, the game then quitting kPlacingsSeconds later.
    static eng::Event<>& PlacingsShown() {
        static eng::Event<> event;
        return event;
    }
    // Seconds of real time the lobby waited before the master may start (the joiner's record to arrive).
    static constexpr float kSettleSeconds = 1.0f;
    // Seconds of real time the placings stay on the screen before the game quits (the picture of the
    // last frame shows them settled).
    static constexpr float kPlacingsSeconds = 2.0f;

  private:
    enum class Step { Front, Hub, Popup, Lobby, Race, Done };
    void Fail(const std::string& why);
    Step step_ = Step::Front;
    float since_ = -1.0f;
    float stepAt_ = 0.0f;
    float fullSince_ = -1.0f;
    float placingsSince_ = -1.0f;
    bool pressed_ = false;
    bool announced_ = false;
    bool raced_ = false;
    eng::ScopedConnection match_;
};

}  // namespace velmor_app
