/*
 * Sets up sample data so that a challenge or ranking screen can be opened without servers. Prepare
 * returns at once for a name IsChallengePreview does not know. With any reach other than Nowhere
 * it only requests the real announcement. Otherwise it fills the shared profile, the base URL and
 * the ChallengeManager singleton, parsing JSON whose ranking rows come from Entries.
 */
#include "app/ChallengePreview.h"

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/ChallengeManager.h"

namespace challengepreview {

namespace {

// Entries indexes this list and kRoles with (r - 1) % 8, so both need at least eight entries.
const char* const kNicks[] = {"疾风少年", "铁轨飞人", "滑板达人", "金币猎手",
                              "夜跑者",   "追风",     "小火车",   "闪电"};
const char* const kRoles[] = {"nimble", "fresh", "spike", "tag", "lucy", "king", "frank", "zoz"};

// Ranks from..to of a sample month; the player holds `own`.
std::string Entries(int from, int to, int own) {
    // Row 12 as an example: i is 11 % 8 = 3, the role is "tag" and the score is 980000 - 23000 *
    // 12 = 704000, the curscore that Prepare states for the player.
    std::string list;
    for (int r = from; r <= to; ++r) {
        if (!list.empty()) list += ',';
        const int i = (r - 1) % 8;
        const bool me = r == own;
        // The text is joined without escaping, so a quote or backslash in a nick or role would
        // break the JSON.
        list += R"({"userid":")" + std::string(me ? "20251230" : "p" + std::to_string(r)) + R"(","rank":)" +
                std::to_string(r) + R"(,"nick":")" + (me ? "跑酷小王" : kNicks[i]) + R"(","role":")" +
                kRoles[i] + R"(","score":)" + std::to_string(980000 - 23000 * r) + R"(,"topRank":)" +
                std::to_string(r <= 4 ? r : 0) + R"(,"Character":")" + std::to_string(r % 5) +
                R"(","UsingFrame":)" + std::to_string(r % 3 == 0 ? 1 : 0) +
                (r == 2 ? R"(,"SuperVIP":1)" : "") + "}";
    }
    return list;
}

}  // namespace

bool IsChallengePreview(const std::string& name, std::string* layout) {
    std::string base = name == "RealRankUI.Reward" ? "RealRankUI" : name;
    const bool known = base == "RealRankUI" || base == "RankRaisePopup" || base == "RealprizePopup" ||
                       base == "ChallengePrize_popup" || base == "ChalleCheckPopup" || base == "GameoverUI" ||
                       base == "RealRankPopup";
    // The layout is written only for a known name, and a caller that needs just the answer passes
    // no pointer.
    if (known && layout) *layout = base;
    return known;
}

void Prepare(const std::string& name) {
    if (!IsChallengePreview(name)) return;
    // Against servers (--online local) the screens show what the servers answer, from the month's
    // announcement on.
    if (net::ReachPolicy::current() != net::Reach::Nowhere)
        return ChallengeManager::Instance().ReqChallengeAnnouncement(false);
    // These two names show the reward state: the flag goes to EnteredRewardTime and decides below
    // whether reward data is loaded.
    const bool reward = name == "RealRankUI.Reward" || name == "ChallengePrize_popup";
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    profile.hadChangeNickName(true);
    profile.hadShowNickName(true);
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    ChallengeManager& m = ChallengeManager::Instance();
    ChallengeManager::IsNetworkConnected = true;
    m.ActivityState = ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
    ChallengeManager::ResetCollectRewardValue();
    m.LoadAnnouncementData(*MyJsonData::Parse(
        R"({"title":"十二月挑战赛","content":"本月跑出你的最好成绩，月底按排名发放奖励：前十名赢取实物大奖！",)"
        R"("popType":0,"num":12,"lastday":2,"imgUrl":""})"));
    m.EnteredRewardTime = reward;
    // An earlier load at rank 30 makes the climb to 12 the rise the popup shows.
    m.challengeLeaderboard().LoadRealRankData(*MyJsonData::Parse(R"({"currank":30,"ranklist":[]})"), true);
    // Has to come after the load at rank 30; in the other order the player would drop from 12 to
    // 30 instead of climbing 18 places.
    m.challengeLeaderboard().LoadRealRankData(
        *MyJsonData::Parse(R"({"ranktype":1,"currole":"slick","currank":12,"curscore":704000,"ranklist":[)" +
                           Entries(1, 30, 12) + "]}"),
        true);
    m.challengeLeaderboard().LoadAroundMeRankData(*MyJsonData::Parse(
        R"({"ranktype":1,"currole":"slick","currank":12,"curscore":704000,"beforerank":[)" +
        Entries(1, 27, 12) + "]}"));
    m.HasLoadRealRank = true;
    if (reward)
        m.LoadRewardData(*MyJsonData::Parse(R"({"isaward":1,"type":1,"awardtype":3,"awardnum":5000})"));
    if (name == "ChalleCheckPopup") {
        m.phoneNumForSubmit = "13800138000";
        m.nameForSubmit = "张三";
        m.addressForSubmit = "北京市海淀区某路1号";
    }
}

}  // namespace challengepreview
