/*
 * Seeds the challenge manager with a sample month, or asks the servers for the announcement when
 * they may be reached. IsChallengePreview both filters the names and maps them to a layout, and
 * Prepare relies on it before touching any state. The seeding then goes from the player and the
 * network settings to the announcement, the rank lists and, for some names, the reward or the
 * contact details.
 */
#include "app/previews/ChallengePreview.h"

#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/ChallengeManager.h"

namespace challengepreview {

// The layout is written only for a known name and a non-null pointer; otherwise the caller's
// string is left alone. "RealRankUI.Reward" yields "RealRankUI", and the other known names yield
// themselves.
bool IsChallengePreview(const std::string& name, std::string* layout) {
    std::string base = name == "RealRankUI.Reward" ? "RealRankUI" : name;
    const bool known = base == "RealRankUI" || base == "RankRaisePopup" || base == "RealprizePopup" ||
                       base == "ChallengePrize_popup" || base == "ChalleCheckPopup" || base == "GameoverUI" ||
                       base == "RealRankPopup";
    if (known && layout) *layout = base;
    return known;
}

void Prepare(const std::string& name) {
    if (!IsChallengePreview(name)) return;
    // Against servers (--online local) the screens show what the servers answer, from the month's
    // announcement on.
    if (net::ReachPolicy::current() != net::Reach::Nowhere)
        return ChallengeManager::Instance().ReqChallengeAnnouncement(false);
    const bool reward = name == "RealRankUI.Reward" || name == "ChallengePrize_popup";
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    profile.hadChangeNickName(true);
    profile.hadShowNickName(true);
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    ChallengeManager& m = ChallengeManager::Instance();
    ChallengeManager::IsNetworkConnected = true;
    m.ActivityState = ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    ChallengeManager::ResetCollectRewardValue();
    m.LoadAnnouncementData(SampleReplies::Get("Challenge", "announcement"));
    // Assigned for both cases, so a reward period left from an earlier state is cleared for the
    // other screens.
    m.EnteredRewardTime = reward;
    // An earlier load at rank 30 makes the climb to 12 the rise the popup shows.
    m.challengeLeaderboard().LoadRealRankData(SampleReplies::Get("Challenge", "earlierRank"), true);
    m.challengeLeaderboard().LoadRealRankData(SampleReplies::Get("Challenge", "rank"), true);
    m.challengeLeaderboard().LoadAroundMeRankData(SampleReplies::Get("Challenge", "aroundMe"));
    m.HasLoadRealRank = true;
    // Reward data goes in only for the two reward names, in step with the flag above.
    if (reward) m.LoadRewardData(SampleReplies::Get("Challenge", "reward"));
    // Only this popup gets the contact details filled in; for the other names the submit fields
    // are not touched.
    if (name == "ChalleCheckPopup") {
        m.phoneNumForSubmit = "13800138000";
        m.nameForSubmit = SampleReplies::Pick("张三", "Alex Chen");
        m.addressForSubmit = SampleReplies::Pick("北京市海淀区某路1号", "1 Sample Road, Haidian, Beijing");
    }
}

}  // namespace challengepreview
