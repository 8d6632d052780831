#pragma once
// The receiver of the platform SDK's callbacks: one scene object of the first scene, named
// "CorvalaSDKController" (the name the platform side sends to), kept across scene loads. The platform
// calls method(text) on it by name; most methods only re-raise the text unchanged as a static event that
// the features subscribe to and unsubscribe from as they need; a few act at once (time scale, listener
// volume, the modal dialog, login and account changes).
//
// Each callback is handled on its own: an exception thrown by a handler or by the callback's own parsing
// ends that one callback (logged with its name) and never reaches the engine's message pump.
//
// A second receiver (the first scene loaded again) destroys itself when it wakes; the first one stays.
// Events start without handlers; a callback whose event has none is lost. Main thread only.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CorvalaSDKController : public eng::Script {
  public:
    using TextEvent = eng::Event<const std::string&>;
    using PairEvent = eng::Event<const std::string&, const std::string&>;
    using PlainEvent = eng::Event<>;

    static constexpr const char* OBJECT_NAME = "CorvalaSDKController";

    static void registerType();
    const eng::MessageTable* messageTable() const override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The receiver that lives for the run; none before the first one woke.
    static CorvalaSDKController* SharedInstance() { return instance; }
    static inline CorvalaSDKController* instance = nullptr;
    static inline int32_t _instanceNo = 0;

    bool IsNeedLoginWhenPurchase = false;
    static inline bool hasQuickLogin = false;
    static inline bool hasDiffAccount = false;
    static inline bool hasProgressOver = false;
    static inline bool hasDestroyGoLoadScene = false;
    static inline bool hasLoginWechatOrQQ = false;
    static inline bool isFromOPPOCenter = false;
    static inline bool isFromVIVOCenter = false;

    // ---- general ----------------------------------------------------------------------------------
    static inline TextEvent GetChannelIdEvent, IsSoundEnableEvent, UserLogedInEvent;
    static inline TextEvent ExitConfirmedEvent, ExitCanceledEvent;
    // ---- login and account ---------------------------------------------------------------------------
    static inline TextEvent SnsLoginSuccessedEvent, SnsLoginFailedEvent, SnsQuickLoginSuccessedEvent;
    static inline TextEvent TWFacebookLoginSuccessEvent, TWFacebookLoginFailEvent, UpdateSnsBindStatus;
    static inline PlainEvent OPPOLoginSuccessedEvent, VIVOLoginSuccessedEvent;
    static inline eng::Event<bool> RealNameAuthEvent;
    static inline TextEvent OnBindPhoneUnifyEvent;
    // ---- purchases --------------------------------------------------------------------------------
    static inline TextEvent PurchaseProductSuccessEvent, PurchaseProductFailEvent;
    // (product id, order id)
    static inline PairEvent PurchaseProductSuccessWithOrderEvent, PurchaseProductFailWithOrderEvent;
    // (order id, product id)
    static inline PairEvent PurchaseProductOrderEvent;
    static inline TextEvent PurchaseKeySuccessEvent, PurchaseKeyFailEvent;
    static inline TextEvent WillStartStorePaymentSuccessEvent, WillStartStorePaymentFailedEvent;
    // ---- carrier billing and quick pay ---------------------------------------------------------------
    static inline TextEvent getLastTimePayTypeEvent, getPredictPaymentEvent;
    static inline PlainEvent QueryWechatMonthCardEvent;
    static inline TextEvent GetSimCardActivityListEvent, GetSimCardWorkSuccessEvent,
        GetSimCardWorkFailedEvent;
    static inline TextEvent GetIsQuickPayCustomerSuccessEvent, GetIsQuickPayCustomerFailedEvent;
    static inline TextEvent GetLoginInfoSuccessEvent, GetLoginInfFailedEvent;
    static inline TextEvent GetVerifySuccessEvent, GetVerifyFailedEvent;
    static inline TextEvent GetUnsignQuickSuccessEvent, GetUnsignQuickFailedEvent;
    // ---- store prices, restore and redeem -----------------------------------------------------------
    static inline TextEvent PurchaseEvent, Print3dPurchaseSuccessEvent, Print3dPurchaseFailedEvent;
    static inline TextEvent RedeemSuccessEvent, RedeemFailedEvent;
    // ---- configuration feeds -------------------------------------------------------------------------
    static inline TextEvent GetFeedbackConfigEvent, GetGivensForProductConfigEvent;
    static inline TextEvent GetNoticeContentFromHuBeiEventStart, GetNoticeContentFromHuBeiEvent;
    static inline TextEvent GetNoticeContentFailEvent, GetBoxConfigEvent, GetNoticeContentSuccessEvent;
    // ---- activities, awards, pushed content ------------------------------------------------------------
    static inline TextEvent onGetAwardsSuccessEvent, GetActivityListSuccessEvent, GetActivityListFailEvent;
    static inline TextEvent GetActivityPopupSuccess, GetActivityPopupFail;
    static inline TextEvent GetActivityAwardSuccessEvent, GetActivityAwardFailEvent;
    static inline TextEvent OnReceivePushContentEvent, OnCheckCollectAwardsFailEvent;
    // ---- analytics ---------------------------------------------------------------------------------
    static inline TextEvent OnReportUserGameDataSucceededEvent, OnReportUserGameDataFailedEvent;
    // ---- ads and downloads -------------------------------------------------------------------------
    static inline TextEvent VideoFinishEvent, VideoFailedEvent, VideoFinishEventShop,
        VideoFinishEventCelebration;
    static inline PlainEvent VideoRefreshUIEvent;
    // The platform has checked for an SDK-hosted competition ("OnCheckHasCompetitonFinish").
    static inline PlainEvent CompetitionCheckedEvent;
    static inline TextEvent DownloadStartEvent, DowloadFinisheEvent, InstallStartEvent, InstallFinishedEvent;
    static inline TextEvent DownloadProgressEvent;
    // ---- sharing and invitations ------------------------------------------------------------------------
    static inline TextEvent GetShareUrlEvent, ReadInviteDataEvent, OnGetFeatureShareUrlEvent;
    static inline TextEvent OnReadFeatureShareDataEvent, GetWXRedPackageShareCountEvent;
    static inline TextEvent WeixinMessageByWebUrlEvent, ShareResultEvent;
    static inline PlainEvent ImgShareSucceededEvent, OnScreenShotEvent;
    // ---- competitions and records ---------------------------------------------------------------------
    static inline TextEvent LeaderboardListGotSuccessEvent, LeaderboardListGotFailEvent;
    static inline TextEvent GetGameDataRecordSuccessEvent, GetGameDataRecordFailedEvent;
    static inline TextEvent SubmitGameDataRecordsuccessEvent, SubmitGameDataRecordFailedEvent;
    // ---- surveys, forum, pages ------------------------------------------------------------------------
    static inline TextEvent GetSurveyInfoSuccessEvent, GetSurveyInfoFailEvent;
    static inline TextEvent GetSurveyResultSuccessEvent, GetSurveyResultFailEvent;
    static inline TextEvent GetSearchNearBySuccessEvent, HasBbsNewInfoEvent;
    static inline TextEvent CanShowQuestionnaireEvent, FinishQuestionnaireEvent;

    // ---- callbacks with an action of their own --------------------------------------------------------
    // The competition callbacks: each asks whether the competition is available first.
    void beginCompetition(const std::string& text);
    void BeginCompetition(const std::string& text);
    void DeactivateDuelTip(const std::string& text);
    void FromGameOverToDuelScreen(const std::string& text);
    void PlayAgain(const std::string& text);
    void onUserLogedInEvent(const std::string& text);
    void onExitConfirmed(const std::string& text);
    void onExitCanceled(const std::string& text);
    void OnStopGame(const std::string& text);
    void OnResumeGame(const std::string& text);
    void SoundEnabled(const std::string& text);
    void DismissAlert(const std::string& text);
    void onLoginCompleted(const std::string& str);
    void onLoginFailed(const std::string& str);
    void onPopupSwitchAccount(const std::string& str);
    void LoginFrom(const std::string& str);
    void GetWeChatUserInfoCallback(const std::string& resp);
    void WechatLogInState(const std::string& str);
    void WechatLogInStateFailure(const std::string& str);
    void onTWFacebookLoginSuccess(const std::string& str);
    void onTWFacebookLoginFail(const std::string& str);
    void FromOPPOCenter(const std::string& str);
    void FromVIVOCenter(const std::string& str);
    void RealNameAuthSucceed(const std::string& str);
    void RealNameAuthFail(const std::string& str);
    void ReloginUnify(const std::string& str);
    void ReadBindPhoneNumberUnify(const std::string& phoneNumber);
    void ShowSnsLoginAlert(const std::string& value);
    // Purchases. On the Google channel the store's lower-case product ids are turned back into the
    // catalogue's form first. Order ids are payment ids: they reach the events, never a log.
    void onPurchaseProductSuccess(const std::string& text);
    void onPurchaseProductFail(const std::string& text);
    void onPurchaseProductSuccessWithOrder(const std::string& text);
    void onPurchaseProductFailWithOrder(const std::string& text);
    void onPurchaseProductOrder(const std::string& text);
    void onPurchaseProductNeedLogin(const std::string& text);
    void NoLoginPurchaseFailed(const std::string& text);
    // The payment kind of a success (1 direct, 2 carrier billing) sets the unique-pay code; a text that
    // is no integer changes nothing.
    void onPurchaseProductSuccessType(const std::string& text);
    // A cancel report (kind digit and product id) counts toward the unique-pay switch and the server's
    // direct-payment limit, and is noted on the order it belongs to; a text that does not begin with a
    // digit changes nothing.
    void onPurchaseCancel(const std::string& text);
    void onPurchaseKeySuccess(const std::string& text);
    void onPurchaseKeyFail(const std::string& text);
    // Raises QueryWechatMonthCardEvent only for an answer that reads true.
    void OnQueryWechatMonthCard(const std::string& text);
    // A redeemed code's product is delivered through the purchase manager's ledger, marked as redeemed.
    void OnRedeemSuccess(const std::string& text);
    void OnRedeemFail(const std::string& text);
    void OnRestoredSuccess(const std::string& text);
    void OnRestoredFail(const std::string& text);
    void OnPrint3dPurchaseSuccess(const std::string& text);
    void OnPrint3dPurchaseFailed(const std::string& text);
    // The store's price list; only the Google channel takes it.
    void UpdateGooglePrice(const std::string& text);
    void TapReasonPopup(const std::string& text);
    void OnVideoReward(const std::string& text);
    // Also called by the video buttons that pay, so the front screen refreshes its own.
    void OnVideoRefreshUI();
    void OnVideoRefreshUIMessage(const std::string& text);
    void OnHasGuangdongFlow(const std::string& text);
    // The player arrived through a friend's share: text is that friend's user id.
    void OnSnsInvited(const std::string& text);
    void OnDowloadStart(const std::string& text);
    void OnDowloadFinished(const std::string& text);
    void OnInstallStart(const std::string& text);
    void OnDownloadProgress(const std::string& text);
    void onGetBoxConfig(const std::string& text);
    void onGetNoticeContentFail(const std::string& text);
    // The points wall's keys: a positive number pays them and shows its banner; anything else pays none.
    void OnReportViravevIntegralWallGetRaward(const std::string& text);
    void CanShowQuestionnaire(const std::string& text);
    void FinishQusetionnaire(const std::string& text);

    // Tests: back to a fresh process (no receiver, no handlers, flags cleared).
    static void ResetForTests();
};
