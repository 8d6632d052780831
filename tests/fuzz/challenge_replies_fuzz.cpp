// Takes arbitrary text as a challenge reply: the first byte picks the reader (the announcement, a
// top-list page, the list around the player, the whole ranking, the award, the great wall). No reader
// throws; a ranking that does not read leaves the lists and the own entry exactly as they were, and a
// reward reply yields a reward whose kind and amount are read only for virtual rewards.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "online/leaderboards/ChallengeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto reply = MyJsonData::Parse(text);
    if (!reply) return 0;
    ChallengeManager& m = ChallengeManager::Instance();
    m.ResetForTests();
    auto& board = m.challengeLeaderboard();
    board.LoadRealRankData(*MyJsonData::Parse(R"({"currank":3,"ranklist":[{"userid":"a","rank":1}]})"), true);
    const auto me = board.MeShared();
    const std::size_t top = board.ChallengePlayers().size();
    bool read = true;
    switch (data[0] % 6) {
        case 0:
            m.LoadAnnouncementData(*reply);
            return 0;
        case 1:
            read = board.LoadRealRankData(*reply, data[0] & 0x40);
            break;
        case 2:
            read = board.LoadAroundMeRankData(*reply);
            break;
        case 3:
            read = board.LoadData(*reply, data[0] & 0x40);
            break;
        case 4: {
            m.LoadRewardData(*reply);
            const auto* r = m.ChallengeReward();
            if (!r || (r->Type() != 1 && (r->VirtualRewardType() != 0 || r->Amount() != 0))) std::abort();
            return 0;
        }
        default: {
            Chall::Internal::GreatWallLeaderboard wall;
            wall.LoadData(*reply);
            if (wall.GreatWallPlayers().size() > Chall::Internal::ChallengeLeaderboard::kMaxEntries)
                std::abort();
            return 0;
        }
    }
    // A reply that is no object changes nothing; one without its lists stops partway.
    if (!read && !reply->is_object() && (board.MeShared() != me || board.ChallengePlayers().size() != top))
        std::abort();
    if (board.ChallengePlayers().size() > Chall::Internal::ChallengeLeaderboard::kMaxEntries + top + 1)
        std::abort();
    return 0;
}
