// The collect rankings' server calls: the ranking, the final reward, the two submissions, and the
// activity friends' gift requests.
#include <exception>
#include <string>
#include <vector>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectionRunHooks.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/EventLogType.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = nlohmann::ordered_json;

// The pointer reaches into the list's own storage, so use it at once and don't keep it: a reload
// of the list may leave it dangling. An empty list gives null, which callers have to test.
const SpecificActivitySystem* FirstEntry() {
    const auto& list = SpecificActivity::listActivitySystem;
    return list.empty() ? nullptr : &list.front();
}

// The front entry alone decides. With no entry loaded the answer is false, so the ranking is then
// treated as still running.
bool InPrizePhase() {
    const SpecificActivitySystem* first = FirstEntry();
    return first && first->bshowGetPrize;
}

std::string Version() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// The ranking and award requests: user id, channel and version, signed over the three.
net::FormFields RankForm() {
    // The user id, channel and version here have to stay equal to what RankCovered returns, since
    // the signature is taken over that list and not over this form.
    return {{"userid", Corvala::_userid()},
            {"t", Corvala::ChannelId()},
            {"identifier", ""},
            {"checksum", ""},
            {"version", Version()}};
}

// The order is user id, channel, version, which differs from the order of the form's fields. Both
// functions read the same sources, so a change to one needs the same change in the other.
std::vector<std::string> RankCovered() {
    return {Corvala::_userid(), Corvala::ChannelId(), Version()};
}

void ErrorBanner(const std::string& text) {
    UIScreenController::QueueErrorMessageSlidein(text);
}
void TipBanner(const std::string& text) {
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, text);
}

// Replies arrive after the list may have been reloaded, so the friend is looked up again by user
// id. The result is null when the friend has gone, and otherwise points into the list and holds
// only until the list changes.
GActivity* FindActivityFriend(const std::string& userid) {
    for (GActivity& f : SocialSystemManager::Instance().activtyList)
        if (f.userid == userid) return &f;
    return nullptr;
}

// Shared by the friend calls. Each caller builds its covered list as the user id, then the
// request's own values in form order, then channel and version; a form field added by a caller
// does not enter the covered list by itself.
void Call(const char* path, net::FormFields fields, std::vector<std::optional<std::string>> covered,
          GenericNetworkManager::APICallback done) {
    GenericNetworkManager::NetworkRequest r;
    r.url = path;
    r.wwwform = std::move(fields);
    r.checksumArray = std::move(covered);
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(r), std::move(done));
}

}  // namespace

// The event is created on first use and lives until the program ends, so a listener may subscribe
// before any gift list was requested.
eng::Event<>& ActivityDataManager::giftListsLoaded() {
    static eng::Event<> e;
    return e;
}

// callAward is captured by value and travels with its own request, so two overlapping requests
// each keep their own choice.
void ActivityDataManager::GetGreatWallRank(bool callAward) {
    SocialManager::instance().StartSignedFormWithReply(
        GREATWALL_RANK, RankForm(), RankCovered(), [callAward](bool answered, int code, const Json* reply) {
            instance().HandleRankReply(callAward, answered, code, reply);
        });
}

// Each early return clears IsNetworkConnected and raises no event, so a screen waiting on the
// ranking events learns of those failures from that flag.
void ActivityDataManager::HandleRankReply(bool callAward, bool answered, int code, const Json* reply) {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    if (!answered || !reply) {
        wall.IsNetworkConnected = false;
        // No reply is the offline state the screen shows, not a fault of the game.
        eng::Log::info("www error Get Great Wall Rank: no reply");
        return;
    }
    // Code 6105 goes down the same path as 0, so it too needs a data object below and then loads
    // the ranking.
    if (code != 0 && code != 6105) {
        wall.IsNetworkConnected = false;
        eng::Log::error("Get Great Wall Rank---code---" + std::to_string(code) + "-----message-----" +
                        MyJsonData::GetString(*reply, "msg"));
        return;
    }
    const Json* data = MyJsonData::GetDictionary(*reply, "data");
    if (!data) {
        wall.IsNetworkConnected = false;
        eng::Log::error("Get Great Wall Rank exception: the reply holds no data object");
        return;
    }
    try {
        // Set before the loading and the events, so that listeners called from here already read a
        // connected state; the catch block takes it back if a step throws.
        wall.IsNetworkConnected = true;
        // The phase is settled before the ranking is loaded and announced. In the prize phase the
        // gift lists are requested as well, and HandleGiftListReply then empties them.
        if (InPrizePhase()) {
            wall.HasActivity(false);
            GotAndAskedActivity();
        } else {
            wall.HasActivity(true);
        }
        wall.LoadRankData(*data);
        greatwallGetRankEventHandler.invoke();
        // With callAward the connect event is not raised here: HandleAwardReply raises it once the
        // reward data is loaded, so its listeners find both ranking and reward in place.
        if (callAward)
            GetGreatWallAward();
        else
            greatwallConnectNetworkEventHandler.invoke();
    } catch (const std::exception& e) {
        // The try block also covers the listeners invoked above, so an exception from one of them
        // lands here too. What was loaded before the throw stays loaded.
        wall.IsNetworkConnected = false;
        eng::Log::error(std::string("Get Great Wall Rank exception: ") + e.what());
    }
}

void ActivityDataManager::GetGreatWallAward() {
    SocialManager::instance().StartSignedFormWithReply(GREATWALL_AWARD, RankForm(), RankCovered(),
                                                       [](bool answered, int code, const Json* reply) {
                                                           instance().HandleAwardReply(answered, code, reply);
                                                       });
}

// Only code 0 passes here, unlike the ranking's two codes. A failure is logged and leaves
// IsNetworkConnected as the ranking reply set it.
void ActivityDataManager::HandleAwardReply(bool answered, int code, const Json* reply) {
    if (!answered || !reply) return eng::Log::info("www error Get Great Wall Award: no reply");
    if (code != 0)
        return eng::Log::error("Get Great Wall Award---code---" + std::to_string(code) + "-----message-----" +
                               MyJsonData::GetString(*reply, "msg"));
    const Json* data = MyJsonData::GetDictionary(*reply, "data");
    if (!data) return eng::Log::error("Get Great Wall Award exception: the reply holds no data");
    try {
        CollectGreatWallManager::Instance().LoadRewardData(*data);
        greatwallConnectNetworkEventHandler.invoke();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Get Great Wall Award exception: ") + e.what());
    }
}

void ActivityDataManager::Submit(const std::string& num, const std::string& info, const std::string& debris,
                                 SubmitDone onDone, std::string from) {
    // The run's values are read once, so the form and the covered list below are built from the
    // same snapshot and cannot disagree.
    const SocialManager::RunUploadValues v = SocialManager::CurrentRunUploadValues();
    net::FormFields form{{"userid", v.userid}, {"version", v.version}, {"num", num}};
    // The field is left out altogether when there is no debris text, rather than sent empty.
    if (!debris.empty()) form.emplace_back("debris", debris);
    form.insert(form.end(), {{"info", info},
                             {"identifier", ""},
                             {"checksum", ""},
                             {"t", v.channel},
                             {"userType", v.userType},
                             {"coins", v.coins},
                             {"keys", v.keys},
                             {"skids", v.skids},
                             {"sbster", v.sbster},
                             {"hstart", v.hstart},
                             {"vid", v.vid}});
    // The order is separate from the form's: channel comes second and userType last. The fourth
    // place holds the debris text when there is one, otherwise the number: a plain score of 120
    // puts "120" there, a fragment upload puts "1:2,2:0,3:1,4:0".
    std::vector<std::string> covered{v.userid, v.channel, v.version, debris.empty() ? num : debris,
                                     v.coins,  v.keys,    v.skids,   v.sbster,
                                     v.hstart, v.vid,     v.userType};
    SocialManager::instance().StartSignedFormWithReply(
        GREATWALL_SUBMIT_SCORE, std::move(form), std::move(covered),
        [onDone = std::move(onDone), from = std::move(from)](bool answered, int code, const Json* reply) {
            // An accepted result implies a non-null reply. When accepted is false the reply may be
            // null, so onDone has to test it before reading a message from it.
            onDone(answered && reply && (code == 0 || code == 6002), from, reply);
        });
}

// With rewardAmount 3 and 10 keys, the player is left with 7 and the amount becomes 0, so a second
// failure takes nothing more. With only 2 keys nothing changes, and the 3 stay noted for a later
// failure.
void ActivityDataManager::SubmitCollectActivityFail() {
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    if (!CollectGreatWallManager::IsLongMarchActivity() || wall.rewardAmount <= 0) return;
    if (profile.amountOfKeys() < wall.rewardAmount) return;
    profile.amountOfKeys(profile.amountOfKeys() - wall.rewardAmount);
    // Clearing the amount together with the deduction is what keeps the same keys from being taken
    // twice.
    wall.rewardAmount = 0;
    profile.SaveIfDirty();
}

void ActivityDataManager::StartCoroutineGreatWallSubmitScore(int score, const std::string& userinfo) {
    Submit(
        std::to_string(score), userinfo, "",
        [score](bool accepted, const std::string&, const Json* reply) {
            ActivityDataManager& self = instance();
            CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
            // The keys are taken back before the event is raised, so listeners to
            // UploadDataHandler see the final key count.
            if (!accepted) {
                ErrorBanner(Strings::Get("SUMMERHOLIDAY_SUMBIT_ERROR"));
                eng::Log::error("www error Great Wall SubmitScore: not accepted");
                SubmitCollectActivityFail();
                self.UploadDataHandler.invoke(false);
                return;
            }
            // While this activity is active, its data comes straight from the submission's reply;
            // otherwise a new ranking request is made, without the award.
            if (RorizActivityManager::Instance().IsActivityActive()) {
                if (const Json* data = reply ? MyJsonData::GetDictionary(*reply, "data") : nullptr)
                    RorizActivityManager::Instance().LoadData(*data);
            } else {
                self.GetGreatWallRank(false);
            }
            // An accepted upload makes the paid keys final: with the amount at 0, a later failed
            // upload has nothing of theirs to take back.
            if (CollectGreatWallManager::IsLongMarchActivity() && wall.rewardAmount > 0)
                wall.rewardAmount = 0;
            self.UploadDataHandler.invoke(true);
            // Updated after the event, so listeners to UploadDataHandler run while the earlier
            // uploaded count still stands.
            wall.GrandTotalUploadScore = wall.GetCollectNum();
            // The item rankings log the player's new total (the score rankings' totals are metres).
            if (const SpecificActivitySystem* first = FirstEntry();
                first && first->activityId != 1 && first->activityId != 5 && first->activityId != 6 &&
                first->activityId != 7)
                EventLog::LogStr(
                    EventLogType::ActivityGreateWall, "GreateWallCollect",
                    std::to_string(static_cast<long long>(wall.GreatWallLeaderboard.Me().Score()) + score));
        },
        "");
}

void ActivityDataManager::StartCoroutineGoldBoxNum(int score, const std::string& userinfo,
                                                   const std::string& from) {
    Submit(
        std::to_string(score), userinfo, "",
        [](bool accepted, const std::string& origin, const Json*) {
            // An accepted upload with an empty origin just records the count and raises no event.
            // The other cases, a failure or a named origin, go through SubmitScoreFinished.
            if (accepted && origin.empty()) {
                CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
                boxes.GrandTotalUploadScore = boxes.GetCollectNum();
                return;
            }
            if (!accepted) eng::Log::error("www error Great Wall SubmitScore: not accepted");
            instance().SubmitScoreFinished(accepted, origin);
        },
        from);
}

// ---- the activity friends' gifts ----

void ActivityDataManager::GotAndAskedActivity() {
    Call("/friend/requestList", {}, {Corvala::_userid(), Corvala::ChannelId(), Version()},
         [](const GenericNetworkManager::NetworkResult& r) {
             instance().HandleGiftListReply(r.resultCode, r.contentCode, r.jsonData ? &*r.jsonData : nullptr);
         });
}

void ActivityDataManager::HandleGiftListReply(int resultCode, int code, const Json* reply) {
    // A failed reply returns silently: the lists stay as they were and giftListsLoaded is not
    // raised.
    if (resultCode != 0 || code != 0 || !reply) return;
    try {
        const Json* data = MyJsonData::GetDictionary(*reply, "data");
        if (!data) return;
        PlayerInfo& profile = PlayerInfo::Instance();
        const Json* systime = MyJsonData::Find(*data, "systemtime");
        // A missing or non-integer time skips the daily reset only; the lists below are still
        // loaded.
        if (systime && systime->is_number_integer()) {
            const Tovrik::DateTime serverDay = ConvertSecondsToDateTime(systime->get<std::int64_t>()).Date();
            const auto lastDay = ProfileClock::ParseDateTime(profile.Social().HasefreshActivityFToday());
            // The day comes from the server's time, not the device clock. A stored day that cannot
            // be read counts as a new day. Otherwise the reset needs a strictly later date: stored
            // day 4 and server day 5 resets, while day 4 again or day 3 does not.
            if (!lastDay || serverDay > lastDay->Date()) {
                profile.Social().todaySendGiftAmount(0);
                profile.Social().HasefreshActivityFToday(ProfileClock::ShortDate(serverDay));
                SocialSystemManager::Instance().RefreshActivityF();
            }
        }
        CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
        wall.LoadBeAskedData(MyJsonData::GetList(*data, "reqList"));
        wall.LoadGotGiftData(MyJsonData::GetList(*data, "awardList"));
        // This runs after both lists were loaded, so it overrides them. The friends get the same
        // states ChangeAskState and ChangeHandleRequestState set after an answered call, and
        // nothing is left to accept or hand out.
        if (InPrizePhase()) {
            for (GActivity& f : SocialSystemManager::Instance().activtyList) {
                f.askState = 1;
                f.handleState = 0;
            }
            wall.gotGiftList.clear();
            wall.beAskedList.clear();
        }
        // Friends and profile are saved before the event, so listeners act on a state that was
        // already handed over for saving.
        SocialSystemManager::Instance().SaveNewActivityFData();
        profile.SaveIfDirty();
        giftListsLoaded().invoke();
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("GotAndAskedActivity: ") + e.what());
    }
}

void ActivityDataManager::SendRequestActivity(const std::string& askId) {
    Call("/friend/sendRequest", {{"targetId", askId}},
         {Corvala::_userid(), askId, Corvala::ChannelId(), Version()},
         [askId](const GenericNetworkManager::NetworkResult& r) {
             instance().HandleSendRequestReply(askId, r.resultCode, r.contentCode);
         });
}

// resultCode is tested first, since the server's code is of interest only when the call itself
// went through. The early returns leave the friend's state alone, so the player can ask again.
void ActivityDataManager::HandleSendRequestReply(const std::string& askId, int resultCode, int code) {
    if (resultCode != 0) return ErrorBanner(Strings::Get("INVITE_RESULT_FAIL_NOT_INTERNET"));
    if (code == 3203) return ErrorBanner(Strings::Get("ACTIVITY_COLLECT_GIFT_FULL"));
    if (code != 0 && code != 3202) return ErrorBanner(Strings::Get(std::string_view("COLLECT_ASK_FAILED")));
    if (code == 0)
        TipBanner(Strings::Get(std::string_view("COLLECT_ASK_DONE")));
    else
        ErrorBanner(Strings::Get(std::string_view("COLLECT_ASKED_BEFORE")));
    // Reached for code 0 and also for 3202: the latter shows an error banner, yet the friend is
    // still marked as asked.
    ChangeAskState(askId);
    hasAskedEventHandle().invoke();
}

void ActivityDataManager::HandleRequestActivity(const std::string& askId, int type) {
    // One text serves both the form and the covered list, so the two cannot differ.
    const std::string typeText = std::to_string(type);
    Call("/friend/backRequest", {{"targetId", askId}, {"type", typeText}},
         {Corvala::_userid(), askId, typeText, Corvala::ChannelId(), Version()},
         [askId, type](const GenericNetworkManager::NetworkResult& r) {
             instance().HandleBackRequestReply(askId, type, r.resultCode, r.contentCode);
         });
}

void ActivityDataManager::HandleBackRequestReply(const std::string& askId, int type, int resultCode,
                                                 int code) {
    if (resultCode != 0) return ErrorBanner(Strings::Get("INVITE_RESULT_FAIL_NOT_INTERNET"));
    if (code == 3206) return ErrorBanner(Strings::Get("ACTIVITY_COLLECT_SEND_GIFT_FULL"));
    if (code == 3208) return ErrorBanner(Strings::Get("ACTIVITY_COLLECT_SEND_GIFT_ALREADY"));
    if (code != 0) return ErrorBanner(Strings::Get(std::string_view("COLLECT_SEND_FAILED")));
    // A refusal (type 0) shows no banner on success but goes through the same state change, list
    // removal and event as a sent gift.
    if (type == 1) TipBanner(Strings::Get(std::string_view("COLLECT_SEND_DONE")));
    ChangeHandleRequestState(askId);
    auto& asked = CollectGreatWallManager::Instance().beAskedList;
    // Entries are removed by user id, not by position, because the list may have been reloaded or
    // reordered while the request was under way. No match removes nothing.
    std::erase_if(asked, [&](const GActivity& a) { return a.userid == askId; });
    hasHandleRequestEvent().invoke();
}

// The amount is not part of the request; it is carried along to the reply, where it raises the
// local day counter.
void ActivityDataManager::ReceiveGiftActivity(const std::string& idList, int amount) {
    Call("/friend/requestAwardSubmit", {{"submitList", idList}},
         {Corvala::_userid(), idList, Corvala::ChannelId(), Version()},
         [amount](const GenericNetworkManager::NetworkResult& r) {
             instance().HandleReceiveGiftReply(amount, r.resultCode, r.contentCode);
         });
}

void ActivityDataManager::HandleReceiveGiftReply(int amount, int resultCode, int code) {
    if (resultCode != 0) return ErrorBanner(Strings::Get("INVITE_RESULT_FAIL_NOT_INTERNET"));
    if (code != 0) return ErrorBanner(Strings::Get(std::string_view("COLLECT_RECEIVE_FAILED")));
    TipBanner(Strings::Get(std::string_view("COLLECT_RECEIVE_DONE")));
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.gotGiftList.clear();
    // The day's counter follows the gifts taken whether or not a page listens.
    PlayerInfo& profile = PlayerInfo::Instance();
    // The limit tests the count before adding, not the sum: at 9, five more gifts give 14, and
    // from 10 on nothing is added. A negative amount counts as 0. HandleGiftListReply sets the
    // counter back on a new server day.
    if (profile.Social().todaySendGiftAmount() <= 9)
        profile.Social().todaySendGiftAmount(profile.Social().todaySendGiftAmount() + std::max(0, amount));
    profile.SaveIfDirty();
    hasGotGifts().invoke();
    // Comes last, after the counter is saved and the listeners are told, so the refreshed ranking
    // follows a finished local update.
    GetGreatWallRank(false);
}

// An unknown user id changes no state, but the friends' data is saved all the same.
void ActivityDataManager::ChangeAskState(const std::string& userid) {
    if (GActivity* f = FindActivityFriend(userid)) f->askState = 1;
    SocialSystemManager::Instance().SaveNewActivityFData();
}

// Sets the same handleState that the prize phase gives the whole list, so the friend no longer
// counts as having an open request.
void ActivityDataManager::ChangeHandleRequestState(const std::string& userid) {
    if (GActivity* f = FindActivityFriend(userid)) f->handleState = 0;
    SocialSystemManager::Instance().SaveNewActivityFData();
}
