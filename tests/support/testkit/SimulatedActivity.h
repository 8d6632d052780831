#pragma once
// The simulated Android side of the SDK bridge: the engine's player class holds the game's activity in
// its static "currentActivity", and the facade has taken it (as its start-up does). Scripts on the
// returned simulator answer the facade's calls.
#include "engine/native/Simulator.h"

namespace testkit {

// Creates the activity (after native::Simulator::resetAll, call it again) and hands it to the facade.
native::Simulator& AttachSimulatedActivity();
// The activity with the sharing apps installed, the share link asked for and the QQ and WeChat
// invitations taken without an answer (each call recorded).
native::Simulator& AttachSimulatedSharing();

// For its lifetime the process runs as an Android phone with fresh simulated SDK scripts and a fresh
// facade; the desktop comes back after. Attach the activity inside it.
struct SimulatedPhone {
    SimulatedPhone();
    ~SimulatedPhone();
    SimulatedPhone(const SimulatedPhone&) = delete;
    SimulatedPhone& operator=(const SimulatedPhone&) = delete;
};

}  // namespace testkit
