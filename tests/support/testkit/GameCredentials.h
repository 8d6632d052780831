#pragma once
// The game's own credential keeping, in memory, for the life of a test: the game's clients ask the
// services for the player's credential and send it, as a game started in online mode does.
#include "online/platform/PlayerCredential.h"

namespace testkit {

struct GameCredentials {
    GameCredentials() { PlayerCredential::Use(""); }
    ~GameCredentials() { PlayerCredential::Reset(); }
    GameCredentials(const GameCredentials&) = delete;
    GameCredentials& operator=(const GameCredentials&) = delete;
};

}  // namespace testkit
