#pragma once
// The publisher SDK facade: the one road from the game to the platform SDK on the phone's Java side.
//
// Every operation that talks to the platform follows one rule:
//  - the gate: IsEnabled() (a phone platform). Off the phone the operation touches nothing and gives its
//    fixed off-platform answer;
//  - the call: the named method of the platform's current activity (taken once by Init from the
//    static "currentActivity" of the engine's player class), with the arguments in a fixed order;
//  - the guard: any failure (a Java exception, no activity) is caught, logged, and a fixed failure
//    answer returned; nothing is retried and no state changes.
// A few operations skip the gate; off the phone they fail for want of an activity and give their failure
// answer. The platform answers most requests later, as named callbacks on CorvalaSDKController.
//
// Class-wide state only; main thread only. The channel id and the user id live in the profile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/native/Object.h"
#include "framework/text/DateTime.h"

class Corvala {
  public:
    Corvala() = delete;

    // ---- constants ----------------------------------------------------------------------------------
    static constexpr std::string_view CHANNEL_ID_WITHOUT_SIM = "KA0S0N00000";
    static constexpr std::string_view CHANNEL_ID_GOOGLE = "VK0S0N00001";
    static constexpr std::string_view CHANNEL_ID_CP = "KF0S0N00000";
    static constexpr std::string_view USERID_PREFS_KEY = "UserId_Prefs";
    // Package names for the install check.
    static constexpr std::string_view WEIXIN = "com.viravev.mm";
    static constexpr std::string_view QQ = "com.viravev.mobileqq";
    // The engine's player class on the Java side; its static field "currentActivity" is the activity.
    static constexpr const char* PLAYER_CLASS = "com.tovrik.engine.GamePlayer";
    static constexpr const char* CURRENT_ACTIVITY_FIELD = "currentActivity";
    // The class of the game's activity, the object every facade call reaches.
    static constexpr const char* SDK_CLASS = "com.tovrik.velmor.VelmorActivity";
    // ---- ad slots (CorvalaAds.cpp): the ad service's ids for this game, build settings ---------------
    // Set when the facade is first used; the Google channel's start-up swaps in its own set of the
    // first seven video slots and the three image slots.
    static inline std::string videoAd_01 = "UmK2J1SpRk4XTDJ0-mIgovYJ1XMDwVPq";  // front screen, coin shop
    static inline std::string videoAd_02 = "7TBPsQDV-076Bww32nbcgwAt7ygGsgwM";  // upgrade shop
    static inline std::string videoAd_03 = "I9ndeoNCn48-EGqYaipzLlPB6SsC9SiU";  // doubling a mystery box
    static inline std::string videoAd_04 = "eBa2RtMa8QuA2NFEH6uxNZtAX-OYAZGv";  // revive
    static inline std::string videoAd_05 = "lFmpMXFpT4eoJManKWgYiI-6R1CFouaF";  // game over
    static inline std::string videoAd_06 = "W6gUS62OW8K97f-fWwRlmg6mkEkS5cuH";  // lucky roll, welfare
    static inline std::string videoAd_07 = "oEfWTB7-VFKvU0wurw77Lf5eeiTyjJEY";  // video mystery box
    static inline std::string videoAd_08 = "nonono";                            // free character trial
    static inline std::string videoAd_09 = "1647742061884696487832";            // bag video, birthday
    static inline std::string videoAd_10 = "9964613169628658443072";            // race mystery box
    static inline std::string videoAd_11 = "2506443450886223183222";            // hoverboard popup
    static inline std::string videoAd_12 = "5024954497959579444177";            // skipping a mission
    static inline std::string videoAd_13 = "1749179790131307256502";            // upgrading a power-up
    static inline std::string videoAd_14 = "7306510932883640457625";            // free-stuff list
    static inline std::string videoAd_15 = "8630264645173060349126";            // free-stuff list
    static inline std::string videoAd_16 = "7271463285018281915324";            // not enough currency
    static inline std::string videoAd_17 = "1724897042813842748832";            // trying a board or outfit
    static inline std::string videoAd_18 = "7425170859248015984498";            // lucky holiday
    static inline std::string videoAd_19 = "4090011675863450016341";            // red packet
    static inline std::string imageAd_01 = "3lQrs2y4zHgxuvyKgj0ovsjB-nBGqsy0";  // front screen interstitial
    static inline std::string imageAd_02 = "Bm0xeSzisduIJX-Xe7VdDfierLUazGyB";  // pause interstitial
    static inline std::string imageAd_03 = "b05j99mdbJNbKGEJF3pqN12q-TKi039q";  // game-over interstitial
    // The numbers video features report with their ad analytics event.
    static constexpr int32_t videoBlockId1 = 11, videoBlockId2 = 12, PageBlockId3 = 1, PageBlockId4 = 2,
                             PageBlockId5 = 3, videoBlockId6 = 13, videoBlockId7 = 14, videoBlockId8 = 15,
                             videoBlockId9 = 16, videoBlockId10 = 17, videoBlockId11 = 18;
    // Promotion types: the pause poster, the game-over poster and the home image-ad popup.
    static inline const std::string M_AD_PAUSE_F = "GYJX_PAUSE_F";
    static inline const std::string M_AD_GAME_OVER_F = "GYJX_GO_F";
    static inline const std::string M_AD_HOME_F = "GYJX_INIT_F";

    // The distribution channel. Values reach the servers' statistics; keep them.
    enum class Channel : int32_t {
        CHANNEL_CM = 0,
        CHANNEL_CU = 1,
        CHANNEL_CT = 2,
        CHANNEL_FREE = 3,
        CHANNEL_HALVEX = 4,
        CHANNEL_BD = 5,
        CHANNEL_HW = 6,
        CHANNEL_XM = 7,
        CHANNEL_JL = 8,
        CHANNEL_QQ = 9,
        CHANNEL_OP = 10,
        CHANNEL_VV = 11,
        CHANNEL_WECHAT = 12,
        CHANNEL_UC = 13,
        CHANNEL_GOOGLE = 14,
    };
    static std::string_view ToString(Channel channel);
    // The channel whose name is exactly the text (letter case counts; numbers are not names).
    static std::optional<Channel> ChannelFromName(std::string_view name);

    // ---- static state (defaults are the values before Init and for the whole run off the phone) -------
    static inline std::optional<native::Object> currentActivity;
    static inline Channel _CurrentChannel = Channel::CHANNEL_FREE;
    // Server mode reported at start-up: the base address is picked by it.
    static inline int32_t isTestServer = 1;
    static inline bool commitUID = false;
    static inline bool ChangeSimCardToTrue = false;
    static inline bool CTVIP = false;
    static inline bool m_unicomRule = false;
    static inline bool IsSoundEnable = true;
    static inline bool ActiveSoundControl = false;
    // Run snapshot written at each run start, read by the run summaries.
    static inline int32_t amountOfKeys = 0;
    static inline int32_t amountOfCoins = 0;
    static inline int32_t hoverboardNum = 0;
    static inline bool isExitPopupShowing = false;
    static inline bool isPauseUIClicked = false;
    static inline bool isSpecialPhoneForThirdPayment = false;
    // Feedback and game-box configuration, the super gift and the two notices the platform pushes
    // (CorvalaFeeds.cpp). Never saved; the super gift's flags live in the profile.
    static constexpr std::string_view kServicePhone = "400-000-0000";
    static constexpr std::string_view kNoticeTitle = "游戏公告";
    static constexpr std::string_view kNoticeContent =
        "《轨影疾行》迈阿密来了！超值大礼包全新升级。更优惠，更实在！活动期间，四元即可购买价值二十五元超值大"
        "礼包。";
    // Neither "start" nor "mall": a start notice never received is placed nowhere.
    static constexpr std::string_view kNoticePlacementUnset = "none";
    static inline std::string service_phone{kServicePhone};
    static inline int32_t show_packs = 0;
    static inline int32_t show_revival_dialog = 0;
    static inline int32_t show_feedback = 1;
    static inline std::string notice_title{kNoticeTitle};
    static inline std::string notice_content{kNoticeContent};
    static inline Tovrik::DateTime notice_startTime;
    static inline Tovrik::DateTime notice_endTime;
    static inline std::string notice_identy{kNoticePlacementUnset};
    static inline bool isPushNotice = false;
    static inline std::string notice_titleShop{kNoticeTitle};
    static inline std::string notice_contentShop{kNoticeContent};
    static inline Tovrik::DateTime notice_startTimeShop;
    static inline Tovrik::DateTime notice_endTimeShop;
    static inline std::string notice_identyShop{"ppppp"};
    static inline bool isPushNoticeShop = false;
    static inline int32_t notice_type = 0;
    static inline int32_t notice_id = 0;
    static inline int32_t superGiftPrice = 20;
    static inline int32_t superGiftCoins = 9000;
    static inline int32_t superGiftKeys = 6;
    static inline int32_t superGiftBoards = 10;
    // The super gift's last day, as the digits yyyyMMdd.
    static inline int32_t superGiftexpired = 0;
    static inline Tovrik::DateTime superGiftexpiredTime;
    static inline bool activeSuperGift = false;
    static inline bool activeSuperMysteryBox = false;
    static inline int32_t i = 1;
    // SIM card and payment-type state.
    static inline int32_t callSimType = 0;
    static inline int32_t sim_type = -1;
    static inline bool isSupportSms = false;
    static inline bool hasGetPredictPayment = false;
    // Store prices.
    static inline bool m_getGooglePrice = false;

    // Off the phone: the user id the platform simulator logs in with, a few frames after Init, as the
    // phone's SDK answers its login (the game sets it when it plays online: a stable id per data folder,
    // DesktopIdentity). Empty: no user id arrives off the phone.
    static inline std::string desktopUserId;

    // Raised with the channel-award text (relayed from the receiver).
    static inline eng::Event<const std::string&> giveOutViravevAwardsEvent;
    // Raised, without argument, whenever a platform user id is known.
    static eng::Event<>& getUserIdHandler() { return userIdEvent_; }

    // The screenshot file shared through the platform.
    static std::string SCREEN_SHOT_PATH();
    // The platform access token, a build setting (content/build/keys.json "accessToken"). Never log it.
    static const std::string& access_token();

    // ---- start-up ---------------------------------------------------------------------------------
    static bool IsEnabled();
    static void Init();
    // Step 3 of Init: the activity from the player class's static field (none when that fails).
    static void TakeCurrentActivity();
    static void SwitchServerAndLoginUID();
    static void SwitchChannel();

    // ---- channel and build flags --------------------------------------------------------------------
    static Channel CurrentChannel() { return _CurrentChannel; }
    static bool Version_CM() { return is(Channel::CHANNEL_CM) || is(Channel::CHANNEL_CU); }
    static bool Version_CU() { return is(Channel::CHANNEL_CU); }
    static bool Version_CT() { return is(Channel::CHANNEL_CT); }
    static bool Version_Operator() {
        return is(Channel::CHANNEL_CM) || is(Channel::CHANNEL_CT) || is(Channel::CHANNEL_CU);
    }
    static bool Version_Free() { return is(Channel::CHANNEL_FREE) || is(Channel::CHANNEL_UC); }
    static bool Version_Halvex() { return is(Channel::CHANNEL_HALVEX); }
    static bool Version_BD() { return is(Channel::CHANNEL_BD); }
    static bool Version_HW() { return is(Channel::CHANNEL_HW); }
    static bool Version_XM() { return is(Channel::CHANNEL_XM); }
    static bool Version_JL() { return is(Channel::CHANNEL_JL); }
    static bool Version_QQ() { return is(Channel::CHANNEL_QQ); }
    static bool Version_OP() { return is(Channel::CHANNEL_OP); }
    static bool Version_VV() { return is(Channel::CHANNEL_VV); }
    static bool Version_WC() { return is(Channel::CHANNEL_WECHAT); }
    static bool Version_UC() { return is(Channel::CHANNEL_UC); }
    static bool Version_GOOGLE() { return is(Channel::CHANNEL_GOOGLE); }
    static bool IsOperatorVersion() { return true; }
    static int32_t IsTestServer() { return isTestServer; }
    static bool UnicomRule() { return m_unicomRule; }
    // The profile's channel id and platform user id.
    static const std::string& ChannelId();
    static const std::string& _userid();

    // ---- device utilities ------------------------------------------------------------------------------
    static std::string getImei();
    static int32_t GetAndroidVersion();
    static int32_t AndroidVersion() { return GetAndroidVersion(); }
    static void GetPhoneModel();
    static bool isUserLocationInCn();
    static bool IsHeteromorphismScreen();
    static bool IsIphoneX();
    // Off the phone: false while the game may reach nothing (net::ReachPolicy, --online off).
    static bool isServerReachable();
    static bool IsInstall(std::string_view packageName, bool showTips);
    static void ShowToast(const std::string& toastInfo);
    // ---- rewarded videos, native and interstitial ads, downloads (CorvalaAds.cpp) --------------------
    // A rewarded video is ready for the slot (false off the phone or on error).
    static bool HasVideoAd(std::string_view slotId);
    // Plays the slot's video; the receiver's "OnVideoReward" names the slot when it has finished.
    static void ShowVideo(std::string_view slotId);
    // Counts every ShowVideo call: a button that keeps the count of its own start knows whether a
    // finished video can be its own (no later video was started).
    static std::uint64_t VideoSerial();
    // The native ad's fields joined by "|" (empty off the phone or on error); see ReadNativeAd.
    static std::string GetNativeads(std::string_view slotId);
    static void ShowNativeads(std::string_view slotId);
    static void ClickNativeads(std::string_view slotId);
    static void CloseNativeads(std::string_view slotId);
    struct NativeAd {
        std::string title, picture, advertiser, icon;
    };
    // A native-ad text: fewer than five fields is no ad; an empty icon link takes the picture's.
    static std::optional<NativeAd> ReadNativeAd(const std::string& text);
    // Only for players who paid no more than the online "IntersitialAdsTotalPay".
    static void GotoInterstitialads(std::string_view slotId);
    static void StartDownLoad(const std::string& pid, const std::string& url);
    static void JumpOppoGameDowload(const std::string& pkgName);
    // Not gated: off the phone the call fails and the answer is false.
    static bool showGameOverAd();
    static void UpdateGoogleAdBlockId();

    // ---- promotions and list ads: none in this build --------------------------------------------------
    // No slot has a promotion: its information is empty, and refreshing, preloading, reporting a
    // display and reporting a click do nothing; the list-ad and in-game-ad questions answer no.
    static bool hasAd(std::string_view type) {
        (void)type;
        return false;
    }
    static std::string GetPromotionInfo(std::string_view type) {
        (void)type;
        return {};
    }
    static void PreloadPromotionAd(std::string_view type) { (void)type; }
    static void cancelAllPreemptiveAd() {}
    static void RefreshPromotionAd(std::string_view type) { (void)type; }
    static void logADshow(std::string_view type) { (void)type; }
    static void PromotionClicked(std::string_view type, std::string_view promotionID) {
        (void)type;
        (void)promotionID;
    }
    static void showMobgiAd(int32_t type) { (void)type; }
    static bool hasListAd() { return false; }
    static void PreloadListAd() {}
    static bool canShowAnyAdInGame() { return false; }
    static bool CanDisplayMoreGame() { return false; }
    static bool CanDisplayPauseAd() { return false; }
    static bool CanDisplayHomeAd() { return false; }
    static bool CanDisplayGameOverAd() { return false; }
    static bool ConfigADInGame() { return false; }
    static void showHomeAd();
    static void ShowBaiduPauseAd() {}
    static void InitTADownloadSdk(const std::string& userid) { (void)userid; }
    // ---- competitions, leaderboards and records (CorvalaCompetitions.cpp) ---------------------------
    // Sends the score of a run played in the competition mode, with its description.
    static void sendCometitionScore(int32_t score, const std::string& text);
    static void SendCometitionScore(int32_t score, const std::string& text);
    static void CompetitionHall(const std::string& highestscore);
    static void JIXING_SCORE(const std::string& currScore, const std::string& level);
    static void showCompetitionLeaderboard();
    static void ShowCompetitionLeaderboard();
    static void showCompetitionTipWindow();
    // Marks the front screen's tip as showing just before the platform opens it.
    static void ShowCompetitionTipWindow();
    // The competition queries: true off the phone; a platform failure is logged and answers false, so
    // no caller starts a competition the platform could not confirm.
    static bool isCompetitionAvailable();
    static bool HasActiveCompetition();
    static void AcceptPrize();
    // The friend leaderboard; answered by LeaderboardListGotSuccessEvent or LeaderboardListGotFailEvent.
    static void getFriendLeaderboard();
    static void ShowAchievements();
    static void ShowLeaderboards();
    static void ShowLeaderboard(const std::string& leaderboardIdentifier);
    static void ReportScore(int32_t score, const std::string& leaderboardIdentifier);
    static void UpdateAchievement(float percentage, const std::string& achievementIdentifier);
    // "null" off the phone and on a failure.
    static std::string GetExpectLeaderboard(int32_t score);
    static void InitGameCenter();
    // Routines that wait deleyTime seconds, then ask the platform (answered by the record events); one
    // disposed during its wait never asks.
    static eng::Routine SubmitGameDataRecord(std::string jsonDataRecord, float deleyTime);
    static eng::Routine GetGameDataRecord(float deleyTime);
    // A store for the desktop, where the platform has none: it takes the purchases the phone's store
    // would and answers each later through the receiver, as the platform does ("onPurchaseProductSuccess"
    // or "onPurchaseProductFail" with the product id). The headless random player is one.
    class StoreStandIn {
      public:
        virtual ~StoreStandIn() = default;
        virtual void Purchase(const std::string& productId) = 0;
    };
    // Off the phone, purchases go to this store (null: they fail at once). On the phone the platform's
    // store is used whatever is set. The store must outlive its setting; its owner clears it.
    static void UseStoreStandIn(StoreStandIn* store) { storeStandIn_ = store; }
    static void ClipBoardSet(const std::string& clipBoard);
    static void ShowProgressDialog(const std::string& title, const std::string& description);
    static void HideProgressDialog();
    static void hideSplash();
    static void showRestart();
    static void showExit();
    // The operator's mobile-data offer page.
    static void showGuangdongFlow();
    static void RestartApplication();
    static bool isCM();
    static void CorvalaDebugLog(const std::string&) {}

    // ---- SDK pages and small services (CorvalaPages.cpp) ------------------------------------------
    // Dials the number through the platform; a failure is logged at error level.
    static void CallTelephoneNumber(const std::string& phoneNumber);
    // The points wall's offer view; only on the QQ channel.
    static void ShowTADownloadSdkView();
    // The lucky-wheel page of the online "XM_URL"; only on the Xiaomi channel.
    static void ShowBigWheel();
    // Only logs: this build has no more-games list.
    static void showAdGamelist();
    static void showGuidePage();
    // The SDK's discussion board.
    static void GameDiscuz();
    // Not gated: off the phone the call fails and the failure is logged. The platform answers with
    // the receiver's "CanShowQuestionnaire" and, when one is done, "FinishQusetionnaire".
    static void CheckQuestionnaire();
    static void ShowQuestionnaire();
    static void CheckSurveyInfo(int32_t surveyId);
    // An id of 0 opens nothing.
    static void ShowSurveyView(int32_t id);
    static void ForumDize();
    // The forum popup and its flag pass the forum gate (a phone, not the CM/CU channels, a SIM card,
    // a reachable server, the online forum switch), tested in that order.
    static void ShowBBSPopup();
    static void SetBBSPopupFlag(bool flag);
    static void ShowOppoBBS();
    static void showWebDialog();
    static void ShowAboutUs();
    static void goToUpdateGame();
    static void IOSRequestReview() {}
    // The nearby search; answered by the receiver's OnGetNearByPeopleSuccess.
    static void NearBy();
    // The facade's own one-shot handler of the nearby players: hands their "data" to the friend system.
    static void GetNearPeople(const std::string& std2);
    static void AddGetNearPeople();
    // Whether the SDK-hosted competition is available (as isCompetitionAvailable).
    static bool IsCompetitionAvailable();

    // ---- handlers subscribed by Init (each one-shot unless said) -------------------------------------
    static void isSound(const std::string& str);
    static void GetChannelId(const std::string& str);
    static void CanUseSimCard(const std::string& msg);
    static void SplitFeedbackConfig(const std::string& text);
    static void updateSimCardActivity(const std::string& data);

    // ---- configuration feeds (CorvalaFeeds.cpp) -----------------------------------------------------
    // A feature that wants a feed adds the facade's handler to its event (the Add... calls), then
    // sends the request; each handler serves one answer and leaves its event before it parses.
    static void showFeedbackPage();
    // The givens list of a product, parsed at once (off the phone: a built-in sample).
    static void getGivensForProduct(const std::string& identifier);
    static void getGivensForProductCdn();
    static void getNoticeFromHubei();
    static void getNoticeContent();
    static void getGameBoxConfig();
    static void AddSplitGivensForProductConfig();
    static void AddSplitNoticeContentFromHuBeiConfigStart();
    static void AddSplitNoticeContentFromHuBeiConfig();
    static void AddSetGaneBoxConfig();
    static void SplitGivensForProductConfig(const std::string& text);
    static void SplitNoticeContentFromHuBeiConfigStart(const std::string& text);
    static void SplitNoticeContentFromHuBeiConfig(const std::string& text);
    static void setGaneBoxConfig(const std::string& text);
    // Reads a givens list (the answer of getGivensForProduct) into the super gift's fields.
    static void ReadGivensList(const std::string& text);

    // ---- platform activities (CorvalaFeeds.cpp) --------------------------------------------------
    static void getActivityList();
    static void getActivitySdk();
    static void getActivityAward(const std::string& activityId);
    static void showActivityView(int32_t id);
    // The SIM-card activity list: the SIM-card gift bag, the platform's gift bag and raffle, and the
    // questionnaire id. A list that does not read changes nothing; an element that is no object ends
    // the list there.
    static void ApplySimCardActivityList(const std::string& data);
    // Kept subscribed: relays every award text.
    static void giveViravevAwards(const std::string& awards);

    // ---- what start-up asks of the feed and ad families -----------------------------------------------
    static void getFeedbackConfig();
    // ---- product purchase (CorvalaPayments.cpp) -------------------------------------------------------
    // Starts the payment of a product: the platform method and its pay-type arguments follow from the
    // shop's chosen code (Globals::ThirddPayType), the channel, the phone, the server's direct-payment
    // data and the player's cancelled payments. The answer comes later as the receiver's purchase
    // callbacks. `actualReward` is not used. Answers whether a platform payment method was called:
    // false off the phone without a store stand-in (UseStoreStandIn), on the Google channel before its
    // prices (the failure is reported at once through PurchaseProductFailEvent and the prices are asked
    // for), while family mode is on (no direct-payment data) and after a platform failure (logged).
    static bool PurchaseProduct(const std::string& productID, const std::string& actualReward, bool thirdPay);
    // The six-keys pack; answered by "onPurchaseKeySuccess" or "onPurchaseKeyFail".
    static void PurchaseSixKeys(const std::string& product);

    // ---- carrier billing, SIM card and quick pay (CorvalaPayments.cpp) -------------------------------
    // SIM operator: 0 unknown, 1 China Mobile, 2 China Unicom, 3 China Telecom. The platform is asked on
    // the first three calls of a process; later calls reuse its last answer. Unknown off the phone and
    // on the Google channel.
    static int32_t getSimCardType();
    static bool isSimCardAndLocationOk();
    // Whether the player pays by SMS (true off the phone and on the carrier channels).
    static bool isSmsUser();
    // Stores the carrier's payment-method id for the SIM operator ("26", "32", "7"), else the given id.
    static void setlastPayTypeBySimCard(const std::string& method_id);
    static void GetLastTimePayType();
    static void GetLastTimePayTypeSuccess(const std::string& data);
    // The predicted payment is not asked for in this build.
    static void getPredictPayment() {}
    static void getPredictPaymentSuccess(const std::string& data);
    static void HasBoughtMonthCard();
    // The quick-pay agreement (Alipay). Nothing on the carrier, app-store and QQ channels. The phone
    // number and the Alipay login id go to the platform only, never to a log.
    static void IsQuickPayCustomer();
    static void ThirdpayAgreementSign(const std::string& phone, const std::string& alipay_login_id);
    static void GotoSignAck(const std::string& ack_no);
    static void GotoUnsignQuickPayAgreement();
    static void CanUsedSIMCard();
    static void isAvailablePayment(int32_t methodId);

    // ---- store prices, restore and redeem (CorvalaPrices.cpp) ------------------------------------------
    static bool HasGetGooglePrice() { return m_getGooglePrice; }
    // The request text: the asked products in lower case, joined by "|".
    static std::string GooglePriceRequest();
    // On the Google channel, while no price list came, asks the store for the prices.
    static void GetGooglePrice();
    // Applies a store price answer to the catalogue, the gold VIP card and the month card, then raises
    // OnGoogleGetPriceSuccess. An empty text changes nothing; any other marks the prices as received
    // first, whatever it holds; one that does not read changes no price and raises nothing.
    static void UpdateGooglePrice(const std::string& newProducts);
    // Raised, after a price list was applied, for the shop buttons' price labels.
    static inline eng::Event<> OnGoogleGetPriceSuccess;
    static void showRedeemView();
    static void getRedeemResult(const std::string& product);
    static void checkPurchasedItems() {}
    // Stores num under the preference key featureId, added to the stored number when isAppend.
    static void AddProducts(const std::string& featureId, int32_t num, bool isAppend);
    static void ShowPrint3d(const std::string& playerId, const std::string& playerselection,
                            const std::string& name, const std::string& score);

    // ---- login, account switch and identity -------------------------------------------------------
    static void guestLogin();
    static void snsLogin(int32_t type);
    static void Logout();
    static void snslogout();
    static void GetWeChatUserInfo();
    static void GotoOPPOCenter();
    static void GotoVIVOCenter();
    static void RealNameAuth(const std::string& name, const std::string& idCode);
    static bool IsUnify();
    static void ShowUserCenterUnify();
    static void ShowAlertPopupUnify();
    static void ShowBindPhoneDialogUnify();
    static void IOSShowRealNameVerifyView() {}
    // The one-shot handler of the platform's user-id callback.
    static void UserId(const std::string& str);
    // Adopts a user id ("0": none new) and raises getUserIdHandler when the profile holds one.
    static void OnSetNewUID(const std::string& str);
    // The start-up's settings and in-app refresh, run after a new user id is stored; installed by the
    // housekeeper, which composes the game above this bridge.
    static inline std::function<void()> refreshOnlineSettingsAndInapps;
    static void HandleGetUserId();

    // ---- analytics --------------------------------------------------------------------------------
    static void OnEvent_SimpleStr(const std::string& eventId, const std::string& key,
                                  const std::string& value, const std::string& info);
    static void OnEvent_SimpleInt(const std::string& eventId, const std::string& key, int32_t value);
    static void OnEvent_MoneyFlow(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                                  int32_t iMoneyType, int32_t level, const std::string& productid,
                                  const std::string& place);
    static void OnEvent_ItemMoneyFlow(int32_t iGoodsType, int32_t iGoodsId, int32_t count, int32_t iMoney,
                                      int32_t reason, int32_t level, int32_t iMoneyType);
    static void OnEvent_RoundFlow(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                                  const std::string& extStr);
    static void OnEvent_PlayerExpFlow(int32_t level);
    static void OnEvent_LoadingCompleted(int32_t value);
    static void OnEvent_Pause(const std::string& pageName);
    static void OnEvent_Resume(const std::string& pageName);
    static void TrackEvent(const std::string& jsonString);
    static void onActionReportEvent();
    static void CPAComplete();
    // Answered by the receiver's OnReportUserGameDataSucceeded or ...Failed.
    static void reportUserGameData(const std::string& type, const std::string& awards,
                                   const std::string& values);
    // A free-form event: its parameters, in order, go to the platform as one map; a list of fewer than 1 or
    // more than 10 entries is dropped.
    using EventParameters = std::vector<std::pair<std::string, native::Value>>;
    static void OnEvent(const std::string& eventId, const EventParameters* parameters);

    // Engagement-campaign reports: the bridge has no engagement service, so these do nothing.
    static void ReportTapReasonCustomEvent(const std::string&, int) {}
    static void ReportTapReasonActionResult(int64_t, const std::string&, int) {}
    static void ReportTapReasonActionImpression(int64_t) {}
    static void ReportTapReasonActionDismiss(int64_t) {}
    static void ReportTapReasonActionClick(int64_t) {}

    // ---- sharing and invitations (CorvalaShare.cpp) ------------------------------------------------
    // The share texts; the three messages carry the platform user id read at each call (empty before
    // one is known).
    static constexpr std::string_view shareTitle = "轨影疾行";
    static constexpr std::string_view shareTitle2 = "【轨影疾行】好友礼物赠送中";
    static constexpr std::string_view luckyHolidayShareMessage =
        "限时收集抽奖活动开始啦！\n有钥匙抽，赶紧来吧。";
    static constexpr std::string_view RedPacketShareMessage = "轨影疾行新年红包送限定头像框，快来领吧！";
    static std::string shareMessage();
    static std::string shareMessage2();
    static std::string shareMessageIos();
    // The file every card capture writes its PNG bytes to, whatever its extension says.
    static std::string shareIconPath();
    // The social-network texts, fixed from the localisation table at the facade's first share use (the
    // four dated ones carry that moment, not a share's).
    struct SnsTexts {
        std::string SinaWeiboMsg, snsHighScoreMsg, snsUnlockCharacterMsg, snsUnlockClothesMsg, snsBuyBoardMsg,
            snsHalvexweiboHighScoreMsg, snsHalvexweiboUnlockCharacterMsg, snsHalvexweiboUnlockClothesMsg,
            snsHalvexweiboBuyBoardMsg;
    };
    static const SnsTexts& Sns();
    // The target of a WeChat picture share, sent as its number.
    enum class WechatShareType : int32_t { Invalid = 0, Timeline = 1, Friends = 2 };
    // The feature key of the friend-room invitation link.
    static constexpr std::string_view ROOM_GAME_SHARE_KEY = "roomGame";
    // A link the platform or a setting handed out is one only when not empty and not "false".
    static bool IsShareLink(std::string_view link) { return !link.empty() && link != "false"; }
    // Invite data from an opening link: trimmed; empty when it names nobody or the player's own id.
    static std::string InviterFrom(std::string_view data);

    // The calls; none answers at once. Those with an install check show the not-installed slide-in and
    // send nothing when the app is missing on the phone.
    static void sendQQShareMessage(const std::string& msgTitle, const std::string& msgSummary,
                                   const std::string& path, const std::string& bufffers);
    static void sendWeixinMessage(const std::string& bufffers);
    static void ShareWechatImage(const std::string& bufffers, WechatShareType shareType);
    static void PostSnSMessageBytes(int32_t snsType, const std::string& snsMessage,
                                    const std::string& bufffers);
    static void PostSnSMessage(int32_t snsType, const std::string& snsMessage, const std::string& path);
    static void sendWeixinMessageByUrl();
    static void postSinaWeiboMsg();
    static void UpdateSinaStatus(const std::string& message);
    static void getSinaBilateral();
    static void getShareUrl();
    static void sendQQInvite(const std::string& path, const std::string& bufffers);
    static void sendWeixinInvite(const std::string& path, const std::string& bufffers);
    static void OnQQShareCustom(const std::string& path, const std::string& bufffers);
    static void OnWeChatInviteCustom(const std::string& path, const std::string& bufffers);
    static void LuckyHolidayQQShare(const std::string& path, const std::string& bufffers);
    static void RedPacketQQShare(const std::string& path, const std::string& bufffers);
    static void ShareQQ(const std::string& title, const std::string& content, const std::string& url,
                        const std::string& icon);
    static void ShareWeChat(const std::string& title, const std::string& content, const std::string& url,
                            const std::string& icon);
    static void OnQQShare();
    static void OnWeChatInvite();
    static void showInvitedFriendsView();
    static void readInviteData();
    static void GetFeatureShareUrl(const std::string& key, const std::string& data);
    static void ReadFeatureShareData(const std::string& key);
    static void ClearFeatureShareData(const std::string& key);
    static void sendWXRedPackageMessage(int32_t type, int32_t num);
    static void getWXRedPackageShareCount();
    static void GoToWeChat();
    // Only the Android key goes to the platform. Not gated: off the phone the failure is logged.
    static void JoinQQGroup(const std::string& groupId, const std::string& androidKey,
                            const std::string& iosKey);

    // ---- tests --------------------------------------------------------------------------------------
    static void SetChannelForTests(Channel channel) { _CurrentChannel = channel; }
    // Answers getSimCardType without asking the platform (tests of the readers).
    static inline std::optional<int32_t> simCardTypeForTests;
    static void SetSimCardTypeForTests(int32_t type) { simCardTypeForTests = type; }
    // Back to the state of a fresh process: statics, activity and every facade handler.
    static void ResetForTests();

  private:
    static bool is(Channel c) { return _CurrentChannel == c; }

    static inline eng::Event<> userIdEvent_;
    static inline StoreStandIn* storeStandIn_ = nullptr;
};
