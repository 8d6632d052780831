#pragma once
// The simulated Android side of the SDK bridge: the engine's player class holds the game's activity in
// its static "currentActivity", and the facade has taken it (as its start-up does). Scripts on the
// returned simulator answer the facade's calls.
#include "engine/native/Simulator.h"

namespace testkit {

// Creates the activity (after native::Simulator::resetAll, call it again) and hands it to the facade.
native::Simulator& AttachSimulatedActivity();

}  // namespace testkit
