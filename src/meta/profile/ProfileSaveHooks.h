#pragma once
// What the profile's saves offer whoever watches them from above: every snapshot is announced (the
// headless random player's save journal hears of each, so a soak can tell what each save held), and a
// build made for testing can break its saves on purpose, so that the soak shows it finds a broken save.
#include <string_view>

#include "engine/core/Event.h"

class ProfileKeyTable;

namespace ProfileSaveHooks {

// Raised on the main thread for each save, with the snapshot's payload, just before it is written:
// PlayerInfo still holds the values the snapshot was built from, and no copy of it is on disk yet.
eng::Event<std::string_view>& SnapshotSaved();

// The deliberate faults of a test build, chosen once per process by the environment variable
// VELMOR_FAULT ("save-drops-coins"). A build made without VELMOR_FAULTS (the release build) has none,
// whatever the variable says.
enum class Fault {
    None,
    SaveDropsCoins,  // every save writes half the coins the profile holds
};
Fault ActiveFault();
// Applies the active fault to a save's key table before its payload is written; nothing without one.
void DamageSave(ProfileKeyTable& table);

}  // namespace ProfileSaveHooks
