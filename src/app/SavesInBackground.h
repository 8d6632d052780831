#pragma once
// The profile's saves are written by a background writer while the game plays, so a frame that saves
// (a pickup's reward, the game-over screen, a screen change) never waits on the disk's flushes; on a
// phone's slow storage such a wait is a dropped frame. What was saved reaches the disk before this
// object is gone: it waits for the writer at exit.
//
// Lifetime: hands its writer to PlayerInfo for as long as it lives; whoever plays the game (the
// executable, the benchmarks) holds one around everything that may save.
#include "data/store/StoreWriter.h"
#include "meta/profile/PlayerInfo.h"

namespace velmor_app {

class SavesInBackground {
  public:
    SavesInBackground() { PlayerInfo::WriteSavesWith(&writer_); }
    ~SavesInBackground() { PlayerInfo::WriteSavesWith(nullptr); }
    SavesInBackground(const SavesInBackground&) = delete;
    SavesInBackground& operator=(const SavesInBackground&) = delete;

    Tovrik::Common::StoreWriter& writer() { return writer_; }

  private:
    Tovrik::Common::StoreWriter writer_;
};

}  // namespace velmor_app
