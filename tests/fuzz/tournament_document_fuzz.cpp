// Hands arbitrary bytes to the tournament model as a week's document. Nothing throws or crashes; a
// document that is not taken leaves the loaded week exactly as it was, and one that is taken keeps
// every player in the ranks at most once.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "ScratchProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/Tournament.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        eng::Application::setPersistentDataPath(pattern);
        PlayerInfo::Instance().corvalaUserId("me");
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    const auto doc = MyJsonData::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    Tournament& t = Tournament::Instance();
    t.Init();
    const int week = t.weekSequenceId;
    const std::size_t players = t.ListPlayers().size();
    if (!t.LoadData(*doc)) {
        if (t.weekSequenceId != week || t.ListPlayers().size() != players) std::abort();
        return 0;
    }
    std::set<std::string> seen;
    std::size_t ranked = 0;
    for (int r = 0; r < t.rankCount(); ++r)
        for (const auto& p : t.GetPlayersForRank(r)) {
            if (!seen.insert(p.publicKey).second) std::abort();
            ++ranked;
        }
    if (ranked > t.ListPlayers().size()) std::abort();
    (void)t.HasReward();
    (void)t.GetAmountOfFriendsBeatenLastWeek();
    return 0;
}
