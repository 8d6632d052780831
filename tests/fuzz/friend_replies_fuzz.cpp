// The friends' answers from arbitrary bytes: friend sets, the consolidation and friend-score
// properties replies (signed with the build's salt, so the parsing behind the check is reached), the
// platform's friend leaderboard JSON and the cached leaderboard's entries. None may crash or throw past
// its handler (a cached entry's parse throws only std::invalid_argument, which its load catches), and
// no friend list may hold an empty place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "online/social/legacy/CachedLeaderboard.h"

namespace {
void checkList(const SocialManager& hub) {
    if (!hub._friends) return;
    for (const auto& f : *hub._friends)
        if (!f || !f->status) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        PlayerInfo::Instance().dontSaveData = true;  // the account change rule would save the profile
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)SocialManager::ParseSets(text);
        SocialManager& hub = SocialManager::instance();
        for (const char* id : {"fb1", "fb2"})
            if (!hub._fbProfiles.count(id)) {
                auto p = std::make_shared<FacebookProfile>();
                p->id = id;
                hub._fbProfiles[id] = p;
            }
        const std::string sum = SocialManager::GetChecksum(text);
        hub.WWWConsolidateFriendsCompleted(SocialManager::WWWRequestResult::Success,
                                           "[friendslist]" + text + "[checksum]" + sum, nullptr);
        checkList(hub);
        hub.WWWUpdateFriendScoresCompleted(SocialManager::WWWRequestResult::Success,
                                           "[scores]" + text + "[checksum]" + sum, nullptr);
        hub.WWWConsolidateFriendsCompleted(SocialManager::WWWRequestResult::Success, text, nullptr);
        hub.LeaderboardListGotSuccess(text);
        checkList(hub);
        try {
            if (auto f = CachedLeaderboard::ParseFriend("0", text); !f) std::abort();
        } catch (const std::invalid_argument&) {
            // A figure or an origin that does not parse: the cached leaderboard's load reports it.
        }
    } catch (...) {
        std::abort();
    }
    return 0;
}
