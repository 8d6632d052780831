#pragma once
// The random player's record of the profile's saves, one line each as the snapshot is handed to the
// writer: "velmor saved: coins C, keys K, best score S, runs R, snapshot H", with the profile's values
// as the game holds them and H the first 16 hex digits of the SHA-1 of the snapshot's payload. A soak
// that finds snapshot H on disk reads what that save should hold here, and the next start's profile line
// must show it: a save that lost coins, or a start that loaded an older copy, shows as a difference.
//
// Printed before the snapshot can reach the disk and flushed at once, so a process killed at any moment
// has printed the line of every snapshot on its disk. Lifetime: subscribed for its own; it must outlive
// every engine whose saves it records (the quit's save among them).
#include "engine/core/Event.h"
#include "meta/profile/PlayerInfo.h"

namespace velmor_app {

// The runs the profile has counted: its game counter starts at 1 on a new profile and grows by one
// a counted run, so a player who has not run yet reads 0.
inline int RunsCounted(const PlayerInfo& profile) {
    return profile.playGames() - 1;
}

class SaveJournal {
  public:
    SaveJournal();

  private:
    eng::ScopedConnection saved_;
};

}  // namespace velmor_app
