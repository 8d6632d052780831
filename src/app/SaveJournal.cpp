/*
 * Prints one flushed line for each saved snapshot it is handed, for as long as the journal lives.
 * The handler captures nothing: it hashes the payload it receives and reads the profile's values
 * through the singleton at that moment.
 */
#include "app/SaveJournal.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "data/store/Checksum.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileSaveHooks.h"

namespace velmor_app {

SaveJournal::SaveJournal() {
    saved_ = ProfileSaveHooks::SnapshotSaved().subscribeScoped([](std::string_view payload) {
        const std::vector<std::uint8_t> digest = Checksum::ComputeSHA1(payload);
        // Eight digest bytes make sixteen hex digits and the last slot holds the terminator; each
        // snprintf writes over the terminator of the one before.
        char snapshot[17] = {};
        for (std::size_t i = 0; i < 8 && i < digest.size(); ++i)
            std::snprintf(snapshot + 2 * i, 3, "%02x", static_cast<unsigned>(digest[i]));
        const PlayerInfo& profile = PlayerInfo::Instance();
        std::printf("velmor saved: coins %d, keys %d, best score %d, runs %d, snapshot %s\n",
                    profile.amountOfCoins(), profile.amountOfKeys(), profile.highestScore(),
                    RunsCounted(profile), snapshot);
        std::fflush(stdout);
    });
}

}  // namespace velmor_app
