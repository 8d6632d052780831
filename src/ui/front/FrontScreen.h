#pragma once
// The front screen "FrontUI", the main-menu hub. On its first show the buttons fly in 0.5 s later
// (each springs to its place), and one frame after that the start area takes taps: a tap starts a
// normal run (the tutorial run for a player who has not done it) and pushes the in-run HUD.
//
// Every show switches each feature button by its rule (online settings, channel, SIM card, progress),
// re-stacks the two side columns, rebuilds the gift-package buttons, asks the server's time for the
// treasure mark and the mysterious-mall countdown, and runs at most one deferred popup opener of its
// queue, after a fixed chain of higher-priority checks (the welcome popup first). The PVP entry
// chooses the duel, the real-time lobby or the selection screen and loads the season data first.
//
// Split by concern: FrontScreen.cpp (life cycle), FrontScreenButtons.cpp (visibility and columns),
// FrontScreenPopups.cpp (the opener chain), FrontScreenTime.cpp (server time, countdown, banners),
// FrontScreenActions.cpp (button handlers and the PVP entry), FrontScreenPackages.cpp (gift packages).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "engine/rt/Value.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/festival/FestivalRunHooks.h"
#include "framework/events/MyEventHandler.h"
#include "framework/text/DateTime.h"
#include "pvp/net/race/NetTypes.h"
#include "shop/ads/VideoButtons.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/UIScreen.h"

class PackageGiftButtonHelper;
class ColorBoardButtonHelper;
class MultiCharacterAndBoardButtonHelper;
class NewYearButtonHelper;
class RedPacketMainButtonHelper;
class SanyaPackageButtonHelper;

class FrontScreen : public UIScreen {
    ENG_MESSAGES(
        FrontScreen, M("triggerTween", &FrontScreen::triggerTween),
        M("OnClickSetting", &FrontScreen::OnClickSetting),
        M("OnClickPVPButton", &FrontScreen::OnClickPVPButton),
        M("OnClickPVPNewButton", &FrontScreen::OnClickPVPNewButton),
        M("DuelButtonClick", &FrontScreen::DuelButtonClick),
        M("OnButtonChallenge", &FrontScreen::OnButtonChallenge),
        M("OnClickTreasureButton", &FrontScreen::OnClickTreasureButton),
        M("OnClickMysteriousMall", &FrontScreen::OnClickMysteriousMall),
        M("OnClickSigned4399Button", &FrontScreen::OnClickSigned4399Button),
        M("OnClickPrint3D", &FrontScreen::OnClickPrint3D),
        M("OnClickLoginBoxButton", &FrontScreen::OnClickLoginBoxButton),
        M("OnClickInviteNewPlayer", &FrontScreen::OnClickInviteNewPlayer),
        M("OnClickCallCs", &FrontScreen::OnClickCallCs),
        M("OnClickLeagueMatch", &FrontScreen::OnClickLeagueMatch),
        M("OnClickAppDL", &FrontScreen::OnClickAppDL),
        M("OnClickPackageGiftButton", &FrontScreen::OnClickPackageGiftButton),
        M("LimitedCharacterButtonClicked", &FrontScreen::LimitedCharacterButtonClicked),
        M("LimitedBoardButtonClicked", &FrontScreen::LimitedBoardButtonClicked),
        M("OnClickDailyChallenge", &FrontScreen::OnClickDailyChallenge),
        M("EventsButtonClicked", &FrontScreen::EventsButtonClicked),
        M("OnClickHolidayShareButton", &FrontScreen::OnClickHolidayShareButton),
        M("OnClickBtnHolidayMission", &FrontScreen::OnClickBtnHolidayMission),
        M("OnClickButtonChargeActivity", &FrontScreen::OnClickButtonChargeActivity),
        M("OnClickWelfare", &FrontScreen::OnClickWelfare),
        M("OnClickAcCenter", &FrontScreen::OnClickAcCenter), M("OnClickSurvey", &FrontScreen::OnClickSurvey),
        M("OnClickDodizad", &FrontScreen::OnClickDodizad),
        M("OnClickBtnOppoMoreGame", &FrontScreen::OnClickBtnOppoMoreGame),
        M("OnClickVideo", &FrontScreen::OnClickVideo), M("OnClickInsider", &FrontScreen::OnClickInsider),
        M("OnClickBagVideo", &FrontScreen::OnClickBagVideo),
        M("OnClickLotteryButton", &FrontScreen::OnClickLotteryButton),
        M("OnClickLotteryMessage", &FrontScreen::OnClickLotteryMessage),
        M("OnClickLuckyRoll", &FrontScreen::OnClickLuckyRoll),
        M("OnClickActivity", &FrontScreen::OnClickActivity), M("OnClickMyTour", &FrontScreen::OnClickMyTour),
        M("OnClickTokenMysteryBox", &FrontScreen::OnClickTokenMysteryBox),
        M("OnClickNewOrleansCharAndBoard", &FrontScreen::OnClickNewOrleansCharAndBoard),
        M("OnClickActivityCenter", &FrontScreen::OnClickActivityCenter),
        M("OnClickEventsPopup2", &FrontScreen::OnClickEventsPopup2),
        M("BuyMysteryBox", &FrontScreen::BuyMysteryBox),
        M("OnClickWeiXinAttentionButton", &FrontScreen::OnClickWeiXinAttentionButton),
        M("OnClickRaru", &FrontScreen::OnClickRaru),
        M("OnChickViravevIntegralWallButton", &FrontScreen::OnChickViravevIntegralWallButton),
        M("OnClickBigWheel", &FrontScreen::OnClickBigWheel),
        M("OnClickMoreGames", &FrontScreen::OnClickMoreGames), M("OnClickHelp", &FrontScreen::OnClickHelp),
        M("OnClickUBBS", &FrontScreen::OnClickUBBS), M("OnClickAntHouse", &FrontScreen::OnClickAntHouse),
        M("OnClikcLDTV", &FrontScreen::OnClikcLDTV), M("ShowQuestionnaire", &FrontScreen::ShowQuestionnaire),
        M("OnClickLoginHalvex", &FrontScreen::OnClickLoginHalvex),
        M("DebugButtonOnclick", &FrontScreen::DebugButtonOnclick))
  public:
    // ---- the layout ----
    // The anchored frames whose top follows the top bar and whose bottom keeps clear of a notch.
    std::vector<ui::Widget*> _widgetFrames;
    std::vector<eng::Node*> gameobjectsToTween;
    ui::Widget* startButtonCollider = nullptr;
    ui::Label* tapToPlayLabel = nullptr;
    // The missions button's caption (the mission level) and its hidden second copy.
    ui::Label* missionsButtonLabel = nullptr;
    ui::Label* missionsNumLabel = nullptr;
    ui::Label* dailyChallengeLabel = nullptr;
    ui::Label* meTopLabel = nullptr;
    ui::Label* meBottomLabel = nullptr;
    ui::Label* bestScoreLabel = nullptr;
    eng::Node* topLeft = nullptr;
    eng::Node* topRight = nullptr;
    eng::Node* bottomLeft = nullptr;
    eng::Node* bottomCenter = nullptr;
    eng::Node* bottomRight = nullptr;
    eng::Node* duelButton = nullptr;
    eng::Node* goButtonChallenge = nullptr;
    eng::Node* FriendsButton = nullptr;
    // The player card: the avatar, the nickname and the level (completed mission sets); each may be absent.
    eng::Node* m_avaterItem = nullptr;
    ui::Label* m_nameLabel = nullptr;
    ui::Label* m_levelLabel = nullptr;

    // Feature buttons and their badges; every one may be absent.
    eng::Node* goPVPButton = nullptr;
    eng::Node* PvpTips = nullptr;
    eng::Node* m_pvpRed = nullptr;
    eng::Node* m_pvp_waiting = nullptr;
    ui::Label* m_pvpTipsLabel = nullptr;
    eng::Node* goButtonActivityCenter = nullptr;
    eng::Node* bbsButton = nullptr;
    eng::Node* bigWheelButton = nullptr;
    eng::Node* loginBoxButton = nullptr;
    ui::Label* loginBoxLabel = nullptr;
    eng::Node* signed4399Button = nullptr;
    eng::Node* print3dButton = nullptr;
    eng::Node* print3dButtonInfos = nullptr;
    eng::Node* m_dodizadButton = nullptr;
    eng::Node* m_tokenMysteryBoxButton = nullptr;
    eng::Node* weiXinAttentionButton = nullptr;
    eng::Node* weiXinAttentionButtonInfos = nullptr;
    eng::Node* luckyRollButton = nullptr;
    // The lucky roll's red dot: shown while today's free spin waits.
    eng::Node* luckyRollRedInfo = nullptr;
    eng::Node* lotteryRollButton = nullptr;
    eng::Node* TreasureButton = nullptr;
    eng::Node* TreasureButtonIinfo = nullptr;
    eng::Node* TreasureButtonFree = nullptr;
    eng::Node* TreasureButtonAddprop = nullptr;
    eng::Node* mysteriousMallButton = nullptr;
    ui::Label* mysteriousMallButtonLabel = nullptr;
    eng::Node* mysteriousMallButtonRedHot = nullptr;
    eng::Node* debugButton = nullptr;
    eng::Node* AppDownload = nullptr;
    eng::Node* settingsBtnRedPoint = nullptr;
    eng::Node* infosettings = nullptr;
    eng::Node* PackageCenter = nullptr;
    eng::Node* _limitedCharacterButton = nullptr;
    eng::Node* _limitedBoardButton = nullptr;
    // The app-store channel's login button: shown on that channel until its leaderboard list arrives.
    eng::Node* _showLoginHalvexBtn = nullptr;
    // The returning character's offer button ("EventsPopup2"): shown while that offer runs.
    eng::Node* m_characterOfferButton = nullptr;
    eng::Node* _viravevIntegralWallBtn = nullptr;
    eng::Node* _showEventsPopupBtn = nullptr;
    eng::Node* m_HolidayMission = nullptr;
    eng::Node* m_RedHolidayMission = nullptr;
    eng::Node* goButtonChargeActivity = nullptr;
    eng::Node* goChargeActivityInfo = nullptr;
    eng::Node* holidayShareButton = nullptr;
    eng::Node* holidayShareButtonInfos = nullptr;
    ui::Label* amountLabel = nullptr;
    eng::Node* holidayShareKeys = nullptr;
    eng::Node* holidayShareHoverboard = nullptr;
    eng::Node* holidayShareCoins = nullptr;
    eng::Node* holidayShareMysterybox = nullptr;
    eng::Node* holidayShareSupermysterybox = nullptr;
    eng::Node* surveyBtn = nullptr;
    eng::Node* acCenterButton = nullptr;
    eng::Node* acRedHot = nullptr;
    eng::Node* welfareBtnObj = nullptr;
    eng::Node* welfareBtnRedInfoObj = nullptr;
    // The shop button's sticker: its root, sprite and event icon, the two-line and one-line captions,
    // the new-product mark and the direct-payment mark.
    eng::Node* discountSticker = nullptr;
    ui::Sprite* sticker = nullptr;
    eng::Node* eventIcon = nullptr;
    ui::Label* shopDiscountLabel1 = nullptr;
    ui::Label* shopDiscountLabel2 = nullptr;
    ui::Label* shopDiscountLabelSingleLine = nullptr;
    eng::Node* goNewProduct = nullptr;
    eng::Node* goXiaoMiBuyIcon = nullptr;
    // The side columns, in their stacking order (edited in place).
    std::vector<eng::Node*> leftButtons;
    std::vector<eng::Node*> rightButtons;
    eng::Node* videoButton = nullptr;
    // The video button's 2-keys offer and its mystery box offer (each optional): the keys until today's
    // key video was seen, then the box.
    eng::Node* videoKeyContainer = nullptr;
    eng::Node* videoBoxContainer = nullptr;
    // The main menu's video bag: shown while its video may play.
    eng::Node* bagVideoArea = nullptr;
    eng::Node* inviteNewPlayerBtnOjb = nullptr;
    // The invite button's mark: a reward tier can be claimed.
    eng::Node* inviteNewPlayerHot = nullptr;
    eng::Node* callcsBtnOjb = nullptr;
    eng::Node* leagueMatchButton = nullptr;
    eng::Node* leagueMatchRedButton = nullptr;
    eng::Node* m_raruButton = nullptr;
    eng::Node* m_oppoMoreGame = nullptr;
    // The right column's VIP privileges button with its caption, the first-recharge button with its red
    // point and the direct-payment (ultimate) gift button (both carry a PackageGiftButtonHelper), the
    // atlases of the ultimate button's icon, and the LDTV, colour-board, New Year and red-packet buttons.
    eng::Node* insiderButtonObj = nullptr;
    ui::Label* insiderButtonLabel = nullptr;
    eng::Node* FirstRechargeButtonPrefab = nullptr;
    eng::Node* firstRechargeBtnRedPoint = nullptr;
    eng::Node* UltimateGiftButtonPrefab = nullptr;
    std::shared_ptr<ui::Atlas> headAtlas;
    std::shared_ptr<ui::Atlas> normalAtlas;
    // The boards' pictures, for the city-edition board package's button.
    std::shared_ptr<ui::Atlas> boardsAtlas;
    eng::Node* m_ldtvButton = nullptr;
    ColorBoardButtonHelper* m_colorBoardButton = nullptr;
    MultiCharacterAndBoardButtonHelper* m_multiPackButton = nullptr;
    NewYearButtonHelper* m_newYearButton = nullptr;
    RedPacketMainButtonHelper* m_redPacketButton = nullptr;
    // The slot the character pack and the colour-board pack share.
    SanyaPackageButtonHelper* m_sanyaPackageButton = nullptr;
    // The info badge of the activity entry.
    eng::Node* infos = nullptr;
    // The gift-package button templates (each carries a PackageGiftButtonHelper).
    eng::Node* SuperPackageGiftButtonPrefab = nullptr;
    eng::Node* NormalPackageGiftButtonPrefab = nullptr;
    eng::Node* ExtraPackageGiftButtonPrefab = nullptr;

    // ---- shared state ----
    // The live front screen, null until it wakes up.
    static inline FrontScreen* front_ = nullptr;
    // Skip running an opener once (the scratch card's plain award).
    static inline bool stopPopupOnce = false;
    // The competition tip window is open: feature openers queue nothing.
    static inline bool isChallengeTipShowing = false;
    // Set by the controller when it re-shows the screen after a popup closed.
    static inline bool StopShowAndroidAd = false;
    // Seconds left on the mysterious-mall countdown; it runs only above 0.
    static inline float m_expireTime = -1.0f;
    // The restore-result banner; -1 is no result.
    static inline bool hasSlidedInSaveRestoreData = false;
    // Set by the end of a run: the lucky gift and the new-player robot are due on the front screen.
    static inline bool shouldShowLucky_ = false;
    static inline bool showNewBee_Robot_ = false;
    static inline int saveRestoreDataResultCode = -1;
    // The cloud backup's upload answered (its code, 505 when no code came): the first answer of the run
    // is kept for the banner, which shows at once when the front screen is on top.
    static void SaveRestoreDataResult(int code);
    // The package whose offer popup was shown last; it pins its button at the next rebuild.
    static inline std::optional<CustomizationDataStruct> curPopData_;
    // Presses of the limited character-and-board package's button since the app started.
    static inline int ShowSuperPackageInfoCount_ = 0;
    // Package types that get a titled button, with the title's string id.
    static const std::map<int, std::string>& GiftNameDict();
    // The screen now on top was opened from a gift-package button of the menu; any screen that hides
    // clears it (but the gift popup of a city-edition board or character).
    static bool FromPackageBtn() { return fromPackageBtn_; }
    static void FromPackageBtn(bool v) { fromPackageBtn_ = v; }
    // A selection change of a city-edition package, kept until the player is back on the menu.
    static inline std::function<void()> refreshBoardAndCharacterCallback_;
    // The show of this pass has refreshed the board and character already.
    static inline bool callShow_ = false;
    // Runs the kept selection change, unless the player is still on the way from a package button.
    static void RefreshBoardAndChr();

    bool buttonsHaveTweened = false;
    bool hasUIMove = false;
    // No screen change has been seen yet: the first notice is ignored.
    bool isFirstInUI = true;
    bool _isEventActive = false;
    bool loadLeagueMatch = false;
    // A new-mail banner was started since start.
    bool showMailRedPoint = false;
    eng::Event<> eventShow;

    FrontScreen() = default;
    // A world that shuts down runs no hooks: what the screen subscribed to outlives it unless it leaves here.
    ~FrontScreen() override;
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void Init() override;
    void Show() override;
    // The top bar shows once the tutorial is done.
    bool ShouldShowTopBar() override;
    void Hide() override;

    void triggerTween();
    // Shows or hides the corner groups and the tap-to-play caption together.
    void SetFunctionButtonState(bool isShow);
    // Refreshes the player card.
    void UpdateUserInfo();
    // The daily player report's figures: the mission level (a third of the completed sets, 10 from 33
    // on) and the band of the best score ("0-1万" to "1E以上").
    static int ReportedMissionLevel(int missionCompletedSum);
    // "Level" and the completed mission sets.
    static std::string MissionLevelCaption();
    static std::string ScoreBand(int highestScore);
    // The start button (the framework's game button) takes taps: the screen opens it one frame after
    // the intro starts and never starts a run by itself.
    bool startAreaEnabled() const { return startButtonCollider && startButtonCollider->collider; }

    // ---- buttons (FrontScreenButtons.cpp) ----
    // Every visibility rule in the order a show runs them, then the two columns.
    void RefreshFeatureButtons();
    void RefreshPvpButton();
    void CheckTheLoginBoxShow();
    // The shop button's sticker by the first sale that applies, then the re-check a moment later.
    void CheckForDiscountButton();
    // The events button: shown while a server-scheduled event runs, once the tutorial is done.
    void CheckTheEventsButtonState();
    // The survey button, placed lower while a server event's button shows above it.
    void SetSurveyBtn();
    // The holiday-share button with its amount and the sprite of what a share pays.
    void RefreshHolidayShareButton();
    void UpdateSettingRed();
    // A mail arrived or was read / a number was bound in the platform's account centre: both refresh
    // the settings button's red dot.
    void MailStateChangeHandler();
    void BindPhoneUnifyHandler();
    // The loading time the start reports: the seconds component (0 to 59) of the seconds elapsed.
    static std::int32_t LoadingSeconds(double elapsed);
    // When loading began, in real seconds since start-up (the process start unless the start sets it).
    static inline double LoadingTime = 0.0;
    void CheckLimitedCharacterButtonState();
    void CheckLimitedBoardButtonState(float activationDelay);
    // Re-stacks one column: its shown entries from the top, 58 units apart.
    void RefreshButtons(std::vector<eng::Node*>& buttonList);

    // ---- the popup chain (FrontScreenPopups.cpp) ----
    struct Opener {
        // Openers with the same id are the same action (target and method).
        std::string id;
        std::function<void()> run;
    };
    void PushEnqueue(Opener opener);
    bool HasPending(const std::string& id) const;
    void OnPopupClosed(const std::string& popupName);
    void FillPopupQueue();
    // The offer manager's front triggers: the passing ones push their show actions, unless pending.
    void OnFrontUIShow();
    void HandlePopups();
    const std::deque<Opener>& pendingOpeners() const { return popupQueue; }
    bool hasShowAllPopup = false;
    // The character, board and double-coins offers and the challenge popup were enqueued since start.
    bool showEventPopup2 = false;
    bool showRovuriredizAd = false;
    bool showDoubleCoinsAd = false;
    bool showChallengePopup = false;
    // The first challenge prize may still be enqueued.
    bool _challengePrizePopup = true;
    // An interstitial waits for the next popup to close; none while the first check is pending.
    bool ShouldShowAndroidAd = false;
    bool firstCheckInterstitialads = true;
    // The carrier advice popup was queued since start.
    bool m_hasShowAdvicePopup = false;
    // New-player bundle tiers to the package type they sell, and the pop areas the menu offers.
    static const std::map<std::string, int>& TierDict();
    static bool InPopAreaSet(int popArea) { return popArea == 0 || popArea == 2; }
    // The interstitial of the menu's image slot, unless the first check is still pending.
    void ShowAndroidAd();
    // The gold-VIP reminder: once per purchase, from the calendar month after it.
    void CanShowVipSuperGoldByCU();
    // The calendar month of last lies before that of now (days and times ignored).
    static bool IsBigThanAMonth(const Tovrik::DateTime& last, const Tovrik::DateTime& now);

    // ---- server time and countdown (FrontScreenTime.cpp) ----
    void RequestServerTime();
    void RequestServerTimeOfMysteriousMall();
    // "{0:00}:{1:00}:{2:00}" of whole hours, minutes and seconds.
    static std::string FormatCountdown(float seconds);

    // ---- handlers (FrontScreenActions.cpp) ----
    void OnClickSetting();
    void OnClickPVPButton();
    void OnClickPVPNewButton();
    bool InRealPVP();
    bool isWaitingForRealPVP() const { return _isWaitRealPVP; }
    static void ShowPVPTips(const std::string& label);
    // What a race room needs to create a networked asset: its type, a new view id and the local
    // player's id in the room.
    static rt::Array GenAssetPubPms(NetDirectorTypes::tNetAssets type);
    // Hides the waiting overlay of the live front screen after the delay (on real time: a match may
    // pause the game meanwhile); m_pvp_tipsAnim is set while the hide is pending.
    static void HidePVPTips(float delaySecond);
    bool m_pvp_tipsAnim = false;
    void DuelButtonClick();
    void OnButtonChallenge();
    void OnClickTreasureButton();
    void OnClickMysteriousMall();
    void OnClickSigned4399Button();
    void OnClickPrint3D();
    void OnClickLoginBoxButton();
    void OnClickInviteNewPlayer();
    void OnClickCallCs();
    void OnClickLeagueMatch();
    void OnClickAppDL();
    void OnClickDailyChallenge();
    void EventsButtonClicked();
    void OnClickHolidayShareButton();
    void OnClickBtnHolidayMission();
    void OnClickButtonChargeActivity();
    void OnClickWelfare();
    void OnClickAcCenter();
    void OnClickSurvey();
    void OnClickDodizad();
    void OnClickBtnOppoMoreGame();
    void OnClickVideo();
    void OnClickBagVideo();
    void OnCheckBagVideo();
    // The diamond VIP entries: the privileges of a bought card, else the card's sales popup.
    void OnClickInsider();
    // The lottery button and its marquee: the red tip goes once per server day, then the page opens.
    void OnClickLotteryButton();
    void OnClickLotteryMessage();
    void OnClickLuckyRoll();
    void OnClickActivity();
    void OnClickMyTour();
    void OnClickTokenMysteryBox();
    void OnClickNewOrleansCharAndBoard();
    // The app-download advert when enabled: once per screen object, once per server day or never,
    // by the online "ShowAppDllTimes".
    void ShowAppDll();
    bool hasShowAppDll = false;
    eng::Node* lotteryRedTip = nullptr;
    // The banner of lottery wins; it rolls again by itself, so it is started once per screen object.
    eng::Node* lotteryMessage = nullptr;
    void StartRoll();
    bool rollStarted_ = false;
    static void ShowDiamondPop();
    void LimitedCharacterButtonClicked();
    void LimitedBoardButtonClicked();
    // The key under which the first real-time entry of the publisher account is remembered.
    static std::string FirstRealPvpKey();

    // The activity centre: its hint goes on the first press of this screen object.
    void OnClickActivityCenter();
    void OnClickEventsPopup2();
    // One mystery box for coins; too few coins start the smallest coin pack's purchase instead.
    void BuyMysteryBox();
    void OnClickWeiXinAttentionButton();
    // The claw machine's web page (the online "RaruUrl") in the system browser.
    void OnClickRaru();
    void OnChickViravevIntegralWallButton();
    void OnClickBigWheel();
    void OnClickMoreGames();
    void OnClickHelp();
    void OnClickUBBS();
    // The app-store channel's login: the legacy friends, then the social login.
    void OnClickLoginHalvex();
    void OnClickAntHouse() {}
    void OnClikcLDTV() {}
    // Set by the score activity when its green mark is due on the menu; the activity button clears it.
    static inline bool needToShowScoreActivityGreenIcon = false;
    // The product of the smallest coin pack, bought when a mystery box costs more than the balance.
    static constexpr const char* kSmallestCoinPack = "com.tovrik.velmorglidders.coinstier1";

    // ---- feature hooks (FrontScreenHooks.cpp) ----
    // The video button: shown while a video is ready and the server's time is known; then the package
    // buttons and both columns follow.
    void CheckVideo();
    // The first check of a screen object waits 2 s, later ones 0.1 s.
    eng::Routine CheckVideoShow();
    void OnCheckVideoShow();
    bool isFirstTime = true;
    // The questionnaire the SDK offers: shown to a SIM device from five completed mission sets until
    // the questionnaire is finished.
    bool CanShowQuestionnaireBtn() const;
    void CanShowQuestionnaireCallback(const std::string& url);
    void ShowQuestionnaire();
    // Pays 2 keys once per click of the button: the handler leaves the event on its first call.
    void QuestionnaireFinished(const std::string& url);
    std::string m_questionnaireUrl;
    eng::Node* m_questionnaireTip = nullptr;
    eng::Node* m_questionnaireBtn = nullptr;
    // The server-activity button: by the first running activity's sort id or the lucky-holiday draw.
    void OnCheckActivityButton();
    eng::Node* m_activityButton = nullptr;
    // A store payment the platform asked the game to start (none on this platform).
    static std::string GetWillStartStorePaymentString() { return {}; }
    void HandleWillStartStorePayment();
    eng::Routine StartWillStartStorePayment();
    std::string m_strWillStartStorePaymentProductId;
    bool storePaymentStarted_ = false;
    // The competition layout, once per screen object: the challenge entry replaces duel and friends.
    void RefreshFrontScreenByChallenge();
    std::vector<eng::Node*> gameObjectArr;
    std::vector<eng::Node*> gameObjectPos;
    // Each button of gameObjectArr to the world position of the marker at its index.
    void MoveButtonsToMarkers();
    bool hasRefreshedFrontScreen = false;
    // The holiday mission button's red dot follows the missions waiting to be collected.
    void MissionComplete();
    void LeaderboardListGotSuccess(const std::string& s);
    void HideEventsPopupButton();
    // The first-purchase bonus ended: its button leaves the right column (heard once).
    void DodizadCollectComplete();
    // Developer entry: a super mystery box waits to be revealed (saved) and the celebration opens.
    void TestSuperMystery();
    // Developer entry: the first package of the package centre opens in the special-gift popup.
    void TestSpec();
    // The session's opening report, sent at the screen's first frame; the application fills it in.
    static inline std::function<void()> startGameReport;
    // The debug button: the debug panel over the menu.
    void DebugButtonOnclick();

    // ---- gift packages (FrontScreenPackages.cpp) ----
    void RefreshPackageButton2();
    PackageGiftButtonHelper* AddPackageButton(const CustomizationDataStruct& data, bool isSuper,
                                              bool isExtra);
    PackageGiftButtonHelper* GetBtnHelper_DoubleCoinAndSoOn() const;
    void SetHelper(PackageGiftButtonHelper* helper, const CustomizationDataStruct& data);
    void CheckPackageCenter();
    void OnClickPackageGiftButton();
    const std::vector<eng::Node*>& packageButtons() const { return packageBtnList_; }
    // A package button of the column already shows a package of that type.
    bool HasPackageButtonOfType(int packageType) const;

    static void registerType();

  private:
    static inline bool fromPackageBtn_ = false;
    eng::Routine DailyPlayerReport();
    eng::Routine ReleaseInputLater();
    eng::ScopedConnection avatarChanged_, nickChanged_;
    void OnShow();
    void TweensHaveFinishedAnimating();
    // The holiday-mission guide's hand, on every screen change: over the front screen with no popup
    // while the guide runs, hidden elsewhere.
    void AutoSyncer(const std::string& screenName);
    void RefreshLabels();
    void RefreshLeftColumn();
    void RefreshRightColumn();
    // The right column's own buttons: VIP privileges, first recharge, the ultimate gift.
    void RefreshInsiderAndGiftButtons();
    void RefreshActivityInfo();
    void AnimateLimitedPopupButton(eng::Node* limitedButton, float delay, bool onSharedRunner);
    // Moves the shown entries of a column to their places, without re-running its rules.
    void StackButtons(std::vector<eng::Node*>& buttonList);
    // The last step of a show: an interstitial now, or after the popup this pass opened.
    void DecideInterstitial();
    // The OPPO channel's login popup, once, for a player of ten runs or more.
    void ShowLoginOppoPopupIfDue();
    void SubscribeCloseAd();
    void UnsubscribeCloseAd();
    void OnRequestTimeFinishedEx(bool bSuccess);
    void OnRequestTimeFinished(bool bSuccess);
    void ApplyTreasureMark();
    void StepCountdown(float dt);
    void SubscribeServerTime(bool forMall);
    eng::Routine EnableStartAreaNextFrame();
    eng::Routine HidePVPTipsRoutine(float delaySecond);
    eng::Routine RecheckDiscountAndVideo();
    bool firstCheckDiscountAndVideo = true;
    eng::Routine SlideInRestoreResult();
    eng::Routine SlideInNewMail();
    eng::Routine PushNoticeAtEndOfFrame();
    static eng::Routine FlyIn(eng::Ref<FrontScreen> self, eng::Ref<eng::Node> button, float delay);

    // Anchors the frames to the top bar and, on a notched screen, lifts the tap-to-play caption and
    // the frames' bottoms clear of the notch.
    void NotchLayout();
    // The Xiaomi channel's advert: at the first show after start and every fifth show.
    void ShowXiaomiAdvertIfDue();
    // The free-trial character: its state at this show, and the swap back once its time is over.
    void CheckFreeCharacter();

    bool _hasTriggeredTweens = false;
    // Shows counted for the Xiaomi advert.
    int frontUiTimes = 1;
    FreeCharacterManager::FreeState m_freeCharacterState = FreeCharacterManager::FreeState::None;
    eng::ScopedConnection bindPhoneUnify_;
    bool bbsFlagSet_ = false;
    bool m_isTutorialInStartup = false;
    int m_showCount = 0;
    bool m_isFromTutorialRun = false;
    bool m_hasCheckFromTutorialRun = false;
    int enableScreenTimes = 0;
    bool isPressSettingInfos = false;
    bool isPressInfo = false;
    bool _isWaitRealPVP = false;
    eng::Connection duelConnection_ = 0;
    eng::Connection challengeConnection_ = 0;
    std::deque<Opener> popupQueue;
    std::vector<eng::Node*> packageBtnList_;
    std::vector<eng::Node*> springing_;
    float tweenAt_ = 0.0f;
    eng::Connection popupClosedConnection_ = 0;
    MyEventHandler closeAdHandler_;
    std::vector<std::pair<eng::Event<>*, eng::Connection>> offerConnections_;
    eng::Connection treasureTimeConnection_ = 0;
    eng::Connection surveyConnection_ = 0;
    eng::Connection mallTimeConnection_ = 0;
    eng::Connection questionnaireShowConnection_ = 0;
    eng::Connection questionnaireFinishConnection_ = 0;
    eng::Connection videoRefreshConnection_ = 0;
    eng::Connection competitionConnection_ = 0;
    eng::Connection leaderboardConnection_ = 0;
    eng::Connection holidayMissionConnection_ = 0;
    eng::Connection changedScreenConnection_ = 0;
    eng::ScopedConnection mailState_;
    // The first-purchase bonus character's offer ending, followed while its button may show.
    eng::ScopedConnection dodizadEnded_;
    // The video button: the first video of a day pays 2 keys, later ones a mystery box.
    VideoButtonHelper videoButtonHelper_;
    // The menu scene's video bag (found on first use): its video pays a super mystery box.
    eng::Ref<MainBagVideoHelper> bagVideo_;
};
