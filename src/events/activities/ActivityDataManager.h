#pragma once
// The activity list's manager: downloads the server's list of running activities, checks the checksum
// line in front of the reply, hands the list to SpecificActivity::LoadData and keeps the last good
// reply in the cache file "activityonlinesettings", which is dispatched again at the next start before
// the fresh download arrives. It is also the home of the activity server calls (collect submissions,
// the scratch prize claim), of their completion events and of the new-activity hint of the front screen.
//
// Once per start (Init, on the publisher's user-id event): the cache is dispatched, then the list is
// fetched, checked, dispatched and cached. Every failure is logged, keeps the cache and still raises
// the finished event, once and last. The download's reply is limited in size; a damaged cache file is
// set aside (renamed ".damaged") and ignored. Main thread only: the download is a routine on the kept
// object "ActivityDataManager", resumed once per frame.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/Prefs.h"
#include "framework/text/DateTime.h"

namespace eng {
class Node;
}

class ActivityDataManager {
  public:
    static ActivityDataManager& instance();

    static constexpr std::string_view URL = "/game/getnewactivity";
    static constexpr int32_t FILEFORMAT_VERSION = 1;
    static constexpr const char* GREATWALL_SUBMIT_Tel = "/collect/submitTel";
    static constexpr const char* GREATWALL_SUBMIT_SCORE = "/collect/submit";
    static constexpr const char* GREATWALL_RANK = "/collect/rank";
    static constexpr const char* GREATWALL_AWARD = "/collect/award";
    static constexpr const char* SCRATCH_AWARD = "/collect/exchangeGoods";
    static constexpr const char* RORIZ_EXCHANGE = "/collect/exchangeGoods";
    // One-second polls before a request counts as done.
    static constexpr int MAX_POLLS = 20;
    // The list reply is small (a hundred entries are some 200 KB); anything far larger is refused.
    static constexpr std::size_t kMaxReplyBytes = 4u << 20;
    // The cache file's name under the save folder.
    static constexpr std::string_view kCacheName = "activityonlinesettings";

    // Subscribed by the housekeeper to the user-id event: dispatches the cache, then downloads.
    void Init();
    // Starts another list download (each runs on its own and raises the finished event).
    void DownloadNow();
    int downloadsRunning() const { return downloadsRunning_; }

    using Handler = std::function<void()>;
    static eng::Connection AddOnFinishedDownloadingOnlineSettingsHandler(Handler handler);
    static void RemoveOnFinishedDownloadingOnlineSettingsHandler(eng::Connection id);

    // The cache file. Its texts are in the language the game asked its servers for when it was written
    // (kept under the preference below): a cache of another language is not dispatched, the download
    // brings the list in the language now asked.
    void LoadFromFile();
    void SaveToFile(const std::string& data);
    // Preference: the Accept-Language of the requests when the cache file was written ("" none).
    static constexpr const char* kCacheLanguageKey = "ActivityListLanguage";
    // The Accept-Language the game's requests carry now ("" none).
    static std::string AskedLanguage();
    static std::string GetSaveDataPath();

    // The checksum line (up to the first line break) is the request checksum of the trimmed rest.
    static bool ValidateChecksum(std::string_view response);
    // Handles one reply of the list download (public for the benchmark and the fuzzer).
    void HandleListReply(std::string_view text);

    // The new-activity hint over the preference store.
    const std::string ActivityLastSortid = "ActivityLastSortid";
    const std::string ActivityLastActivityId = "ActivityLastActivityId";
    static constexpr const char* ShowActivityInfo_KEY = "ShowActivityInfo";
    int LastSortId() const { return eng::Prefs::getInt(ActivityLastSortid, 0); }
    void LastSortId(int v) const { eng::Prefs::setInt(ActivityLastSortid, v); }
    int LastActivityId() const { return eng::Prefs::getInt(ActivityLastActivityId, 0); }
    void LastActivityId(int v) const { eng::Prefs::setInt(ActivityLastActivityId, v); }
    static bool ShowActivityInfo() { return eng::Prefs::getInt(ShowActivityInfo_KEY, 0) != 0; }
    static void ShowActivityInfo(bool v);
    void UpdateNewActivityId(int newsortId, int newactivityId);

    static Tovrik::DateTime ConvertSecondsToDateTime(int64_t seconds);

    // Events of the activity calls.
    eng::Event<> greatwallConnectNetworkEventHandler;
    eng::Event<bool> UploadDataHandler;
    eng::Event<> greatwallGetRankEventHandler;
    eng::Event<> collectActivityConnectNetworkEventHandler;
    eng::Event<> collectActivityCheckSpawnHandler;
    static eng::Event<>& hasGotGifts();
    static eng::Event<>& hasAskedEventHandle();
    static eng::Event<>& hasHandleRequestEvent();
    // Raised after a friends' request list was loaded into the Great Wall manager.
    static eng::Event<>& giftListsLoaded();
    eng::Event<bool, std::string> OnGoldBoxSubmitScoreFinished;
    eng::Event<int> eventRorizExchangeGoodsCallback;
    // Raises OnGoldBoxSubmitScoreFinished; a failure from an empty origin (the run's screens) also
    // queues the error banner.
    void SubmitScoreFinished(bool bSuccess, const std::string& from);

    static inline double LastSubmitTime = 0;
    // Adds the score to the player's Great Wall total; an accepted one (code 0 or 6002) marks the
    // run's count as uploaded.
    void StartCoroutineGreatWallSubmitScore(int score, const std::string& userinfo);
    // Adds gold boxes; a failure with an empty from shows the error banner.
    void StartCoroutineGoldBoxNum(int score, const std::string& userinfo, const std::string& from);
    // The fragment collection's calls. The run's four fragment counts go to "/collect/submit" as
    // "1:a,2:b,3:c,4:d", together with what an earlier failed upload left pending in the preferences
    // (kept there until an upload is accepted). An accepted one refreshes the fragment kinds, asks for
    // the ranking and raises collectActivityCheckSpawnHandler.
    void StartCoroutineCollectActivitySubmitFragment(int f1, int f2, int f3, int f4, const std::string& info);
    // Sends what an earlier failed upload left pending, when nothing is in flight.
    void SubmitPendingCollectFragments();
    bool CollectFragmentUploadInFlight() const { return fragmentUploadInFlight_; }
    // The prize claim ("/collect/submitTel"); one at a time, and the number goes over https only
    // (loopback in tests), never to the log.
    void StartCoroutineCollectActivitySubmitPhoneNum(const std::string& phoneNum);
    bool PhoneClaimInFlight() const { return phoneClaimInFlight_; }
    // The debris exchange ("/collect/exchangeGoods") of one of the activity's cards, with the same
    // care for the number.
    void StartCoroutineExchangeGoods(int goodsId, const std::string& phoneNumber);
    // Whether contact data may go to the game server: https, or the loopback services.
    static bool MaySendContactData();
    // The reply handlers (public for the tests and the fuzzer): answered false is a transport failure.
    void HandleCollectRankReply(bool answered, int code, const nlohmann::ordered_json* reply);
    void HandleCollectFragmentReply(const std::string& debris, bool answered, int code,
                                    const nlohmann::ordered_json* reply);
    void HandleCollectPhoneReply(bool answered, int code, const nlohmann::ordered_json* reply);
    void HandleExchangeGoodsReply(bool answered, int code, const nlohmann::ordered_json* reply);
    // The counts of a debris text "1:a,2:b,3:c,4:d" (missing or unreadable ones 0, negative ones 0).
    static std::array<int, 4> ReadDebrisText(std::string_view text);

    // The Great Wall ranking ("/collect/rank"): an accepted reply (code 0 or 6105) loads the ranking,
    // raises greatwallGetRankEventHandler and, with callAward, asks for the final reward
    // ("/collect/award").
    void GetGreatWallRank(bool callAward);
    void GetGreatWallAward();
    // The reply handlers (public for the fuzzer): answered false is a transport failure.
    void HandleRankReply(bool callAward, bool answered, int code, const nlohmann::ordered_json* reply);
    void HandleAwardReply(bool answered, int code, const nlohmann::ordered_json* reply);
    // A failed Great Wall upload takes back the tier keys paid since the last accepted one, when the
    // player still holds them.
    static void SubmitCollectActivityFail();

    // The activity friends' gift requests. Each reply acts on the friend its request was made for,
    // whichever row the player acts on by then; each failure shows one banner.
    void GotAndAskedActivity();
    void SendRequestActivity(const std::string& askId);
    // type 1 sends the gift, 0 refuses the request.
    void HandleRequestActivity(const std::string& askId, int type);
    void ReceiveGiftActivity(const std::string& idList, int amount);
    void HandleGiftListReply(int resultCode, int code, const nlohmann::ordered_json* reply);
    void HandleSendRequestReply(const std::string& askId, int resultCode, int code);
    void HandleBackRequestReply(const std::string& askId, int type, int resultCode, int code);
    void HandleReceiveGiftReply(int amount, int resultCode, int code);
    static void ChangeAskState(const std::string& userid);
    static void ChangeHandleRequestState(const std::string& userid);
    void GetCollectActivityRank();
    // The bundle pictures of the fragment activity (version 10) and of the share cards (version 11);
    // only http(s) addresses are fetched, and only https ones outside the game server's loopback base.
    void LoadCollectAssets(const std::string& path);
    void LoadShareAssets(const std::string& path, const std::string& typeActivity);
    static bool IsFetchableAddress(std::string_view url);

    // The run summary the activity uploads carry: ten labelled values, then "||imei:" and the device
    // IMEI (empty off the phones, and never sent over plain http).
    static std::string GetUserInfo();

    // Claims the scratch card's physical prize at "/collect/exchangeGoods"; code 0 marks it taken (and
    // saves the mark). Contact data goes over https only (or to the loopback services) and is never
    // logged; free texts are capped and cleaned. A claim not sent, not answered or refused leaves the
    // prize unclaimed, for the card to claim again, and tells the player (ScratchAwardNotClaimed).
    void GetScratchActivityAward(int goodsId, const std::string& phoneNumber, const std::string& address,
                                 const std::string& name);
    // The banner saying that the prize's contact was not taken.
    static void ScratchAwardNotClaimed();
    // A free text as it may be sent: control characters removed, at most `limit` bytes (whole
    // UTF-8 characters).
    static std::string CleanFreeText(std::string_view text, std::size_t limit);

    void Log(const std::string& msg);

    // Forgets the routines and handlers (tests simulate a restart).
    static void ResetForTests();

  private:
    friend class ActivityListDownloader;
    ActivityDataManager() = default;
    static eng::Routine DownloadRoutine();
    // `unreachable`: the services could not be reached at all (a player offline), told as information.
    void Finish(const std::string& error, const std::string& text, bool done, bool unreachable = false);
    using SubmitDone =
        std::function<void(bool accepted, const std::string& from, const nlohmann::ordered_json* reply)>;
    void Submit(const std::string& num, const std::string& info, const std::string& debris, SubmitDone onDone,
                std::string from);
    eng::Node& Host();

    eng::Ref<eng::Node> host_;
    int downloadsRunning_ = 0;
    bool fragmentUploadInFlight_ = false;
    bool phoneClaimInFlight_ = false;
    bool exchangeInFlight_ = false;
};
