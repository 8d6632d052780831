/*
 * Runs the main menu through its life: awake prepares captions and reports, onEnable subscribes
 * and calls OnShow, and Show refreshes what the menu displays. The first OnShow arms a timer for
 * the intro; update fires it, springs the button groups home and, once the first of them settles,
 * lets the waiting popups go ahead. Connections held as plain handles are dropped by hand, some in
 * onDisable because they serve a menu that is up, others in the destructor because an answer may
 * arrive while the menu is covered. Several features also wait for the finished tutorial.
 */
#include "ui/front/FrontScreen.h"

#include <cmath>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/collection/CollectManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/RedPacketMainButtonHelper.h"
#include "events/holiday/SurveyManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/LoginPopups.h"
#include "online/account/NoticeRollMessage.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/mail/MailManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/platform/ChallengeScreen.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "pvp/duel/DuelScreen.h"
#include "pvp/rooms/HShareInviteToRoom.h"
#include "run/control/Game.h"
#include "shop/ads/AppDLManager.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/NewYearButtonHelper.h"
#include "shop/store/ColorBoardButtonHelper.h"
#include "shop/store/PackPopups.h"
#include "shop/vip/VIPManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FunctionHelp.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/front/PackageGiftButtonHelper.h"
#include "ui/ingame/SaveMeManager.h"

namespace {
// Seconds from the first OnShow to the start of the intro; OnShow turns it into a clock time that
// update waits for.
constexpr float kIntroDelay = 0.5f;
// Doubled in update's exponent, which makes the rate 10 per second: after 0.1 seconds about 37
// percent of the way is left.
constexpr float kSpringStrength = 5.0f;
// Close enough to its place: the spring has settled.
constexpr float kSettled = 0.5f;

bool tutorialDone() {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>();
}
}  // namespace

std::int32_t FrontScreen::LoadingSeconds(double elapsed) {
    // Written as a negated comparison so that NaN gives 0 too and does not reach the integer cast.
    // Past this line fmod drops whole minutes: 125.9 becomes 5.9, and the cast makes it 5.
    if (!(elapsed > 0.0)) return 0;
    return static_cast<std::int32_t>(std::fmod(elapsed, 60.0));
}

void FrontScreen::MailStateChangeHandler() {
    UpdateSettingRed();
}

void FrontScreen::BindPhoneUnifyHandler() {
    UpdateSettingRed();
}

void FrontScreen::awake() {
    // The latest screen to awake takes the shared pointer. onDestroy and the destructor clear it
    // only if it still points at them, so an older instance that dies later does not unseat its
    // successor.
    front_ = this;
    // The SDK saw a login under another account than the saved one.
    if (CorvalaSDKController::hasDiffAccount) {
        // Lowered before the popup is queued, so one detected mismatch brings one tip.
        CorvalaSDKController::hasDiffAccount = false;
        UIScreenController::QueuePopup("GotoLoginTipPopup");
    }
    // Kept for the screen's life: the survey information may arrive while it is covered.
    if (surveyConnection_ == 0)
        surveyConnection_ = SurveyManager::OnSurveyInfoSuccessAction().subscribe([this] { SetSurveyBtn(); });
    // The loading time as the analytics expect it: the seconds component of the time since loading
    // began (0 to 59; a load of 75 seconds reports 15).
    EventLog::LoadingCompleted(LoadingSeconds(eng::Time::realtimeSinceStartup() - LoadingTime));
    PlayerInfo& profile = PlayerInfo::Instance();
    EventLog::PlayerExpFlow(profile.Missions().missionCompletedSum());
    if (duelButton) duelButton->activate(false);
    if (goButtonChallenge) goButtonChallenge->activate(false);
    if (FriendsButton) FriendsButton->activate(true);
    // One layout serves every channel: the channel-login button belongs to the app-store build's.
    if (_showLoginHalvexBtn) _showLoginHalvexBtn->activate(Corvala::Version_Halvex());
    MoveButtonsToMarkers();
    if (missionsButtonLabel) {
        missionsButtonLabel->text = MissionLevelCaption();
        const eng::Vec3 p = missionsButtonLabel->node().xform().localPosition();
        // Only the horizontal place survives from the layout; y and z go to 0.
        missionsButtonLabel->node().xform().setLocalPosition({p.x, 0, 0});
    }
    if (missionsNumLabel) {
        missionsNumLabel->text = MissionLevelCaption();
        // Filled in although it is switched off, so whatever turns it on finds a number there;
        // OnShow writes the text again on later arrivals.
        missionsNumLabel->node().activate(false);
    }
    // Pairs each label with its string id. A label the layout lacks is skipped in the loop, so a
    // further fixed caption needs no more than a row here.
    const std::pair<ui::Label*, const char*> captions[] = {{dailyChallengeLabel, "FRONT_UI_DAILY_CHALLENGE"},
                                                           {meTopLabel, "FRONT_UI_FREE"},
                                                           {meBottomLabel, "FRONT_UI_GIFT"},
                                                           {shopDiscountLabelSingleLine, "FRONT_UI_SALE"},
                                                           {tapToPlayLabel, "FRONT_UI_TAP_TO_PLAY"}};
    for (const auto& [label, id] : captions)
        if (label) label->text = Strings::Get(id);
    // The groups stay hidden until triggerTween switches them on; otherwise they would stand
    // visible at their starting places during the delay before the intro.
    for (eng::Node* n : gameobjectsToTween)
        if (n) n->activate(false);
    // Marked as sent once the routine is started, without waiting for it to end, so a second start
    // on the same day does not report again. The call without an argument reads the mark and the
    // one with an argument sets it.
    if (!profile.Prompts().HasSendPlayerInfoToday()) {
        startRoutine(DailyPlayerReport(), "DailyPlayerReport");
        profile.Prompts().HasSendPlayerInfoToday(true);
    }
    profile.DailyRecords().StartExe(profile.DailyRecords().StartExe() + 1);
    // A snapshot taken before a run can change the answer. onEnable needs it to recognise the
    // return from the tutorial run, when tutorialDone may already say yes.
    m_isTutorialInStartup = !tutorialDone();
    // Read once here and kept; Show starts the pending payment as soon as the tutorial is done.
    m_strWillStartStorePaymentProductId = GetWillStartStorePaymentString();
    // Kept for the screen's life: the platform may answer while the screen is covered.
    if (competitionConnection_ == 0)
        competitionConnection_ = CorvalaSDKController::CompetitionCheckedEvent.subscribe(
            [this] { RefreshFrontScreenByChallenge(); });
}

// onDisable is called here as well, in case the screen goes without having been disabled. After a
// normal disable it finds its handles at 0 and its lists empty.
void FrontScreen::onDestroy() {
    if (front_ == this) front_ = nullptr;
    onDisable();
}

// Repeats the steps of onDestroy for an object that dies without it, then drops the connections
// that outlive a disable. The callbacks subscribed in this class capture this, so one left behind
// would call into a destroyed screen.
FrontScreen::~FrontScreen() {
    if (front_ == this) front_ = nullptr;
    onDisable();
    SurveyManager::OnSurveyInfoSuccessAction().unsubscribe(surveyConnection_);
    DuelScreen::refreshInEvent().unsubscribe(duelConnection_);
    ChallengeScreen::refreshInEvent().unsubscribe(challengeConnection_);
    // The treasure and the mall wait on the same event through separate handles, so both have to
    // be released.
    auto& time = CollectGoldBoxManager::Instance().OnRequestTimeFinished;
    time.unsubscribe(treasureTimeConnection_);
    time.unsubscribe(mallTimeConnection_);
    CorvalaSDKController::CanShowQuestionnaireEvent.unsubscribe(questionnaireShowConnection_);
    CorvalaSDKController::FinishQuestionnaireEvent.unsubscribe(questionnaireFinishConnection_);
    CorvalaSDKController::CompetitionCheckedEvent.unsubscribe(competitionConnection_);
    CorvalaSDKController::LeaderboardListGotSuccessEvent.unsubscribe(leaderboardConnection_);
}

void FrontScreen::onEnable() {
    // Read before the counter moves. It is true for the single enabling that finds m_showCount at
    // 1, and then only if the tutorial was still open when the screen awoke. The popup queue is
    // not filled on that arrival.
    m_isFromTutorialRun = m_showCount == 1 && m_isTutorialInStartup;
    ++m_showCount;
    Corvala::SetBBSPopupFlag(true);
    bbsFlagSet_ = true;
    // A handle of 0 means not subscribed. Testing it keeps a second enable from doubling the
    // handler, and onDisable sets it back to 0 so that the next enable subscribes again. The other
    // plain handles in this method work the same way.
    if (popupClosedConnection_ == 0)
        popupClosedConnection_ =
            UIScreenController::OnPopupClosed().subscribe([this](const std::string& n) { OnPopupClosed(n); });
    // Each entry keeps the event beside its connection, because onDisable has to release handlers
    // from several different events in one loop. An empty list plays the part that 0 plays for a
    // single handle.
    if (offerConnections_.empty()) {
        // A limited offer that starts or ends while the menu shows brings or takes its button.
        const auto character = [this] { CheckLimitedCharacterButtonState(); };
        const auto board = [this] { CheckLimitedBoardButtonState(0.0f); };
        for (auto* e : {&LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler(),
                        &LimitedCharacterPopupManager::OnLimitedCharacterExpiredHandler()})
            offerConnections_.emplace_back(e, e->subscribe(character));
        for (auto* e : {&LimitedBoardPopupManager::OnLimitedBoardStartedHandler(),
                        &LimitedBoardPopupManager::OnLimitedBoardExpiredHandler()})
            offerConnections_.emplace_back(e, e->subscribe(board));
        // The events button follows the server-scheduled events, the share button its offer.
        eng::Event<>& events = TGEventsManagerController::OnTGEventChangedHandler();
        offerConnections_.emplace_back(&events, events.subscribe([this] { CheckTheEventsButtonState(); }));
        eng::Event<>& share = HolidayShareManager::Instance().RefreshHolidayShareButton;
        offerConnections_.emplace_back(&share, share.subscribe([this] { RefreshHolidayShareButton(); }));
        // The server's gift packages arrive once per start, often after the menu has shown.
        eng::Event<>& gifts = CustomizationDataManager::ListLoaded();
        // The same order as in OnShow: the package buttons are rebuilt first and the column
        // follows, since its rules put back what the rebuild cleared.
        offerConnections_.emplace_back(&gifts, gifts.subscribe([this] {
            RefreshPackageButton2();
            RefreshButtons(rightButtons);
            CheckPackageCenter();
        }));
    }
    if (videoRefreshConnection_ == 0)
        videoRefreshConnection_ =
            CorvalaSDKController::VideoRefreshUIEvent.subscribe([this] { OnCheckVideoShow(); });
    if (holidayMissionConnection_ == 0)
        holidayMissionConnection_ = HolidayMissionManager::Instance().complete.subscribe(
            [this](HolidayMission&) { MissionComplete(); });
    SubscribeCloseAd();
    ShowAppDll();
    // Three things must hold before a fill: the popups have not all been shown, nothing is left in
    // the queue, and the player is not just back from the tutorial run. A queue with entries left
    // from an earlier visit is therefore continued, not filled again.
    if (!hasShowAllPopup && popupQueue.empty() && !m_isFromTutorialRun) FillPopupQueue();
    // Every arrival asks the offer triggers (after a fill, a second time: pending offers are not queued
    // twice, but a trigger that failed its draw is drawn again).
    OnFrontUIShow();
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_MainPage", TapReasonCustomEventResult::NEUTRAL);
    // The WeChat and my-account offers are only marked as made: neither popup opens from here.
    PlayerInfo& profile = PlayerInfo::Instance();
    // The number of completed missions serves as the level for both marks below: from 3 for WeChat
    // and from 10 for the account. At 9 only the first can be set.
    const int level = profile.Missions().missionCompletedSum();
    if (!Corvala::Version_OP() && !profile.Prompts().HasShownWechatPopup() && Globals::hasSIM &&
        OnlineSettings::instance().ShowWechatAccount() && level >= 3)
        profile.Prompts().HasShownWechatPopup(true);
    if (level >= 10 && !DataMigrateManager::Instance().HasBoundPhoneNumber() &&
        !profile.Prompts().HasShownMyAccountPopup())
        profile.Prompts().HasShownMyAccountPopup(true);
    OnShow();
    // After the show: the screens and popups it opened are no changes to follow.
    if (changedScreenConnection_ == 0)
        changedScreenConnection_ =
            UIScreenController::OnChangedScreen().subscribe([this](const std::string& n) { AutoSyncer(n); });
    if (Corvala::Version_Halvex() && leaderboardConnection_ == 0)
        leaderboardConnection_ = CorvalaSDKController::LeaderboardListGotSuccessEvent.subscribe(
            [this](const std::string& s) { LeaderboardListGotSuccess(s); });
    // A mail that arrives or is read, or a number bound in the platform's account centre, changes the
    // settings button's red dot.
    if (!mailState_.connected())
        mailState_ = MailManager::OnMailStateChange().subscribeScoped([this] { MailStateChangeHandler(); });
    // The scoped connections are tested with connected() where the plain handles are compared with
    // 0; the purpose is the same, one handler however often the screen is enabled.
    if (!bindPhoneUnify_.connected())
        bindPhoneUnify_ = DataMigrateManager::Instance().OnBindPhoneUnify().subscribeScoped(
            [this] { BindPhoneUnifyHandler(); });
    // The end of the bonus matters only while its button is switched on and its character is still
    // incomplete; otherwise no handler is attached. The condition is asked again at each enabling
    // that finds no connection.
    if (!dodizadEnded_.connected() && OnlineSettings::instance().DodizadButton() &&
        !profile.Collection().IsCollectionComplete(Characters::CharacterType::firstPurchaseBonusCharacter01))
        dodizadEnded_ = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive.subscribeScoped(
            [this] { DodizadCollectComplete(); });
}

// The counterpart of onEnable, also reached from onDestroy and the destructor, so each release has
// to leave its handle at 0 or its connection empty. The survey and competition connections are not
// touched here, since they are kept while the screen is covered, and neither is the
// questionnaire's, which Hide releases.
void FrontScreen::onDisable() {
    UIScreenController::OnPopupClosed().unsubscribe(popupClosedConnection_);
    popupClosedConnection_ = 0;
    for (auto& [event, c] : offerConnections_) event->unsubscribe(c);
    // Emptying the list is what lets the next onEnable subscribe again; the handles in it are
    // spent.
    offerConnections_.clear();
    UnsubscribeCloseAd();
    CorvalaSDKController::VideoRefreshUIEvent.unsubscribe(videoRefreshConnection_);
    videoRefreshConnection_ = 0;
    HolidayMissionManager::Instance().complete.unsubscribe(holidayMissionConnection_);
    holidayMissionConnection_ = 0;
    UIScreenController::OnChangedScreen().unsubscribe(changedScreenConnection_);
    changedScreenConnection_ = 0;
    bindPhoneUnify_.reset();
    mailState_.reset();
    dodizadEnded_.reset();
    CorvalaSDKController::LeaderboardListGotSuccessEvent.unsubscribe(leaderboardConnection_);
    leaderboardConnection_ = 0;
    // Only a screen that was up clears it (a copy that never showed, destroyed, leaves it alone).
    if (bbsFlagSet_) Corvala::SetBBSPopupFlag(false);
    bbsFlagSet_ = false;
    // The first appearance after start never brings an interstitial; later ones may.
    firstCheckInterstitialads = false;
}

void FrontScreen::OnShow() {
    // Tells the Show that follows that the board and character refresh has just been done. Show
    // skips its own refresh once and lowers the flag, so a Show without an OnShow before it
    // refreshes again.
    callShow_ = true;
    RefreshBoardAndChr();
    RefreshLabels();
    DataMigrateManager& migrate = DataMigrateManager::Instance();
    // The flag goes down before the popup is queued, so a later arrival does not raise the same
    // notice again. The second notice below follows the same rule.
    if (migrate.NeedToNotifyPlayerClearData) {
        migrate.NeedToNotifyPlayerClearData = false;
        UIScreenController::QueuePopup("ResumeBackupPopup");
    }
    if (migrate.NeedToNotifyDiffPlayer) {
        migrate.NeedToNotifyDiffPlayer = false;
        ResumeBackupPopup::textType = 3;
        UIScreenController::QueuePopup("ResumeBackupPopup");
    }
    if (missionsNumLabel) missionsNumLabel->text = MissionLevelCaption();
    // Rewards kept from an earlier start that need no reveal are paid here. While a celebration waits
    // or shows, its rewards are its own to pay: paying them here as well would grant them twice.
    if (RewardManager::RewardsToUnlock().empty() && !UIScreenController::IsPopupInQueue("CelebrationPopup"))
        RewardManager::PayoutNonMysteryBoxRewards();
    RefreshFeatureButtons();
    if (tutorialDone()) startRoutine(CheckVideoShow(), "CheckVideoShow");
    RefreshPackageButton2();
    // The restore's result is news only to a player who can restore: a bound number or the feature.
    if ((DataMigrateManager::Instance().HasBoundPhoneNumber() ||
         PlayerInfo::Instance().HasUnlockedRestore()) &&
        tutorialDone())
        startRoutine(SlideInRestoreResult(), "SlideInRestoreResult");
    // Besides the slide-in this raises showMailRedPoint, which is why UpdateSettingRed is called
    // after it and not before.
    if (tutorialDone() && MailManager::Instance().HasNewMailTips()) {
        startRoutine(SlideInNewMail(), "SlideInNewMail");
        showMailRedPoint = true;
    }
    UpdateSettingRed();
    // An unfinished tutorial leaves rollStarted_ down, so the one start is not used up and a later
    // arrival can still make it.
    if (tutorialDone() && !rollStarted_) {
        rollStarted_ = true;
        StartRoll();
    }
    ShowXiaomiAdvertIfDue();
    DecideInterstitial();
    // The columns after the package buttons: their rules add the normal package buttons the rebuild
    // above cleared.
    RefreshButtons(leftButtons);
    RefreshButtons(rightButtons);
    // The first pass only arms the intro and leaves the popups to TweensHaveFinishedAnimating, so
    // they do not open over buttons that are still flying in. Later passes have no intro to wait
    // for and handle them at once.
    if (_hasTriggeredTweens) {
        HandlePopups();
    } else {
        _hasTriggeredTweens = true;
        // Kept by the screen itself: a pending intro survives the screen being covered meanwhile.
        tweenAt_ = eng::Time::time() + kIntroDelay;
    }
    // The platform's forum popup, from the second show on.
    if (tutorialDone() && enableScreenTimes > 0) Corvala::ShowBBSPopup();
    // Raised after the forum check above, which is what keeps the first show out of it.
    ++enableScreenTimes;
    CheckFreeCharacter();
    // The carrier's advice, once per start on its channel or by its rule.
    if ((Corvala::Version_CU() || OnlineSettings::instance().UnicomRule()) && !m_hasShowAdvicePopup) {
        // Set before queueing. The flag is shared by both conditions, so a player who meets the
        // channel's and the rule's still gets one popup.
        m_hasShowAdvicePopup = true;
        UIScreenController::QueuePopup("AdvicePopup");
    }
    RequestServerTime();
    OnCheckActivityButton();
    // The platform answers with the questionnaire's address, if it has one.
    CorvalaSDKController::CanShowQuestionnaireEvent.unsubscribe(questionnaireShowConnection_);
    questionnaireShowConnection_ = CorvalaSDKController::CanShowQuestionnaireEvent.subscribe(
        [this](const std::string& url) { CanShowQuestionnaireCallback(url); });
    // Asked after subscribing, so an answer that comes at once is heard too. The handle from an
    // earlier pass was released first, because OnShow can run again before Hide has dropped it.
    Corvala::CheckQuestionnaire();
}

// Without a message node, or without a RollMessage on it, nothing rolls and the call ends quietly.
void FrontScreen::StartRoll() {
    if (!lotteryMessage) return;
    if (auto* roll = lotteryMessage->get<RollMessage>()) roll->StartRollMessage();
}

// Sets the top offset of the frames on every device and corrects the bottoms only on a notched
// one. The tap label's 15 units are added to its current position, so a second call would raise it
// once more; Init makes the call once per initialisation.
void FrontScreen::NotchLayout() {
    const int top = TopBar::GetTopBarOffset();
    for (ui::Widget* w : _widgetFrames)
        if (w) w->topAnchor.absolute = top;
    if (HNotchSupport::isNotch()) {
        if (tapToPlayLabel) {
            eng::Xform& x = tapToPlayLabel->node().xform();
            x.setLocalPosition(x.localPosition() + eng::Vec3{0, 15, 0});
        }
        const UIScreenController* controller = UIScreenController::Instance();
        const eng::Camera* camera = controller ? controller->Camera2DNormal : nullptr;
        // With no controller or camera a size of 1 stands in. The result divides 70 to give the
        // bottom offset in whole units: a height of 2 yields 35, and a height of 4 yields 17.5,
        // which lround takes to 18.
        const float h = HNotchSupport::GetHeightFromPixels(camera ? camera->orthographicSize : 1.0f);
        // A screen not sized yet has no height: the bottoms stay where they are.
        if (h > 0.0f)
            for (ui::Widget* w : _widgetFrames)
                if (w) w->bottomAnchor.absolute = static_cast<int>(std::lround(70.0f / h));
    }
    // Changing an anchor's offset does not place the widgets by itself, and widgets further down
    // may hang on the frames just changed. So the anchored widgets of the whole tree are updated,
    // after both offsets are final.
    std::vector<ui::Widget*> widgets;
    node().findAllInTree<ui::Widget>(widgets, true);
    for (ui::Widget* w : widgets)
        if (w->hasAnchors()) w->updateAnchors();
}

void FrontScreen::ShowXiaomiAdvertIfDue() {
    // An arrival that fails one of these conditions returns before the counter, so only eligible
    // arrivals are counted.
    if (!Corvala::Version_XM() || !tutorialDone() || !OnlineSettings::instance().XiaoMiAds()) return;
    // Tested before the counter is raised: values 1, 5, 10 and 15 bring the advert, 2, 3 and 4 do
    // not. Zero passes as well, because 0 % 5 is 0.
    if (frontUiTimes == 1 || frontUiTimes % 5 == 0) Corvala::showMobgiAd(0);
    ++frontUiTimes;
}

void FrontScreen::CheckFreeCharacter() {
    // Kept for update, which goes on polling only while this value is Play.
    m_freeCharacterState = FreeCharacterManager::GetCurrentState();
    FreeCharacterManager::CheckRestore();
}

void FrontScreen::RefreshLabels() {
    // The caption only: the score beside it keeps itself up to date.
    if (bestScoreLabel) bestScoreLabel->text = Strings::Get("FRONT_UI_BEST");
}

void FrontScreen::Init() {
    UIScreen::Init();
    NotchLayout();
    // Whether the player holds an Alipay quick-pay agreement: the payment methods read it.
    QuickPayManager::instance().CheckIsQuickCustomer();
    // A player who already owns every character the new diamond card unlocks, without the card, is
    // marked: the card's offers read it.
    const VIP& card = VIPManager::Instance().NewDiamond();
    PlayerInfo& profile = PlayerInfo::Instance();
    if (!card.HasBought()) {
        // One incomplete character is enough to leave the mark unset, while an empty unlock list
        // leaves allComplete true and sets it. A mark from an earlier start is not taken back
        // here.
        bool allComplete = true;
        for (const Characters::CharacterType c : card.RewardData.ListUnlockCharacters)
            allComplete = allComplete && profile.Collection().IsCollectionComplete(c);
        if (allComplete) profile.Container<PlayerInfo::Key::HasBoughtDragonBeforeNewDiamond>().Value(true);
    }
}

void FrontScreen::Show() {
    UIScreen::Show();
    // The helper's answer chooses between the two containers, so one of them shows at a time: the
    // keys while today's are still to be had, the box once they are taken.
    const bool keysTakenToday = videoButtonHelper_.OnEnable();
    if (videoKeyContainer) videoKeyContainer->activate(!keysTakenToday);
    if (videoBoxContainer) videoBoxContainer->activate(keysTakenToday);
    OnCheckBagVideo();
    // A download finished while another screen was on top is paid now.
    if (AppDLManager::hasAppDLAward) AppDLManager::Instance().CheckNetWork();
    // Held once: a show after a popup closed subscribes again in place of the earlier one.
    avatarChanged_ = MyAvatarManager::OnAvatarChange().subscribeScoped([this] { UpdateUserInfo(); });
    nickChanged_ = MyAvatarManager::OnNickNameChange().subscribeScoped([this] { UpdateUserInfo(); });
    // Right after the enabling's own refresh there is nothing left to refresh.
    if (!callShow_) RefreshBoardAndChr();
    callShow_ = false;
    // Input a screen switched off on its way here comes back in any case after a while.
    stopRoutines("ReleaseInputLater");
    // The earlier wait is stopped by name first, so the five seconds count from the latest show
    // and an old timer cannot switch input on early. Both calls must use the same name.
    startRoutine(ReleaseInputLater(), "ReleaseInputLater");
    UpdateUserInfo();
    RefreshLabels();
    RequestServerTimeOfMysteriousMall();
    CanShowVipSuperGoldByCU();
    if (missionsButtonLabel) missionsButtonLabel->text = MissionLevelCaption();
    // Needs the product id read in awake. storePaymentStarted_ goes up before the routine starts,
    // so a menu shown again while the payment is under way does not begin a second one. An
    // unfinished tutorial only puts it off to a later Show.
    if (tutorialDone() && !m_strWillStartStorePaymentProductId.empty() && !storePaymentStarted_) {
        storePaymentStarted_ = true;
        startRoutine(StartWillStartStorePayment(), "StartWillStartStorePayment");
    }
    ShowLoginOppoPopupIfDue();
    // A new server day frees the collect sets' daily pickups.
    CollectManager::CheckTodayPickupNumTotal();
    InviteNewPlayerNetworkInfo::Instance().ShowInviterPopup();
    if (!Corvala::hasGetPredictPayment) Corvala::getPredictPayment();
    // Invoked after the labels, the user data and the containers above are refreshed, so listeners
    // find the menu up to date in those parts.
    eventShow.invoke();
    // A shared room link the game was opened through is offered once the menu first shows.
    HShareInviteToRoom::instance().FirstTryRoomGameData();
    // A season-info request of an earlier visit no longer holds the PVP button.
    _isWaitRealPVP = false;
    DataMigrateManager::Instance().CheckShowAlertBindPhone();
}

void FrontScreen::start() {
    // The session's opening report, with the player's holdings as the menu first shows them.
    if (startGameReport) startGameReport();
    // A binding made in the platform's account centre that the server never confirmed is sent again.
    DataMigrateManager::Instance().CheckCommitBindPhoneUnify();
    // The New Year packages are made on the device once their switch is on.
    CustomizationDataManager::CheckCreateNewYearPackage();
}

// Takes down what belongs to a shown menu: the avatar and nickname connections from Show and the
// questionnaire connection from OnShow. What onEnable subscribed stays until onDisable.
void FrontScreen::Hide() {
    UIScreen::Hide();
    StopShowAndroidAd = false;
    curPopData_.reset();
    CorvalaSDKController::CanShowQuestionnaireEvent.unsubscribe(questionnaireShowConnection_);
    questionnaireShowConnection_ = 0;
    avatarChanged_.reset();
    nickChanged_.reset();
}

void FrontScreen::RefreshBoardAndChr() {
    if (!refreshBoardAndCharacterCallback_) return;
    // After a package button the callback is not run. It stays stored and only the flag is lowered
    // at the end, which puts the refresh off to the next call. With no callback stored the method
    // returns earlier and leaves the flag as it is.
    if (!FromPackageBtn()) {
        // Moved out and cleared before it runs, so it runs once, and a callback that installs a
        // successor does not have it wiped afterwards. The explicit null matters because a
        // moved-from std::function has no specified content.
        const std::function<void()> refresh = std::move(refreshBoardAndCharacterCallback_);
        refreshBoardAndCharacterCallback_ = nullptr;
        refresh();
    }
    FromPackageBtn(false);
}

// The number follows the translated prefix directly, so any space between them has to be part of
// the string.
std::string FrontScreen::MissionLevelCaption() {
    return Strings::Get("FRONT_UI_RANK_1") +
           std::to_string(PlayerInfo::Instance().Missions().missionCompletedSum());
}

int FrontScreen::ReportedMissionLevel(int missionCompletedSum) {
    // Three missions make one reported level through integer division: 0 to 2 give 0, 3 gives 1,
    // 32 gives 10. From 33 on the result stays 10, so the reports hold eleven values, 0 to 10, for
    // counts that are not negative.
    return missionCompletedSum < 33 ? missionCompletedSum / 3 : 10;
}

std::string FrontScreen::ScoreBand(int highestScore) {
    // Counts in units of 10000 and drops the remainder. The tests run from the top down and their
    // limits are exclusive, so the first match is the band: 60000 becomes 6 and reports "5-10万",
    // 59999 becomes 5 and reports "1-5万", and 19999 becomes 1 and falls through to "0-1万".
    const int s = highestScore / 10000;
    if (s > 10000) return "1E以上";
    if (s > 5000) return "5000万-1E";
    if (s > 2000) return "2000-5000万";
    if (s > 1000) return "1000-2000万";
    if (s > 500) return "500-1000万";
    if (s > 300) return "300-500万";
    if (s > 100) return "100-300万";
    if (s > 50) return "50-100万";
    if (s > 10) return "10-50万";
    if (s > 5) return "5-10万";
    if (s > 1) return "1-5万";
    return "0-1万";
}

// Sends the level and the score as bands and not as exact values. The profile is read when the
// routine runs, and both reports go out before its single yield.
eng::Routine FrontScreen::DailyPlayerReport() {
    PlayerInfo& profile = PlayerInfo::Instance();
    EventLog::LogStr(EventLogType::MissionLevel, "MissionLevel",
                     std::to_string(ReportedMissionLevel(profile.Missions().missionCompletedSum())));
    EventLog::LogStr(EventLogType::ScoreLevel, "ScoreLevel", ScoreBand(profile.highestScore()));
    // This yield is what makes the function a coroutine; without it the body would be an ordinary
    // function that has to return a Routine itself.
    co_yield eng::NextFrame{};
}

eng::Routine FrontScreen::ReleaseInputLater() {
    // Scaled seconds follow the game's clock, so a slowed clock stretches the wait.
    co_yield eng::ScaledSeconds{5.0f};
    Globals::EnableInput = true;
}

// Called by Show and by the avatar and nickname events, and it rewrites all three parts whichever
// of them changed. A part the layout lacks is skipped. The level shown is the count of completed
// missions, the same number as in MissionLevelCaption.
void FrontScreen::UpdateUserInfo() {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (m_avaterItem) {
        m_avaterItem->activate(true);
        if (auto* cell = m_avaterItem->get<AvatarItem>())
            cell->InitData(MyAvatarManager::Instance().CurrentAvatar(), profile.Boards().UsingAvatarFrame(),
                           AvatarFrameType::Normal);
    }
    if (m_nameLabel) m_nameLabel->text = profile.playerNickName();
    if (m_levelLabel) m_levelLabel->text = std::to_string(profile.Missions().missionCompletedSum());
}

void FrontScreen::triggerTween() {
    // Holds AutoSyncer back until TweensHaveFinishedAnimating lowers it, so no guide is placed on
    // a button that is still moving.
    hasUIMove = true;
    CheckTheEventsButtonState();
    // Null entries are left out here so that update can use the list without testing. The order
    // counts: the first node that remains is the one whose arrival ends the intro.
    springing_.clear();
    for (eng::Node* n : gameobjectsToTween) {
        if (!n) continue;
        n->activate(true);
        springing_.push_back(n);
    }
    startRoutine(EnableStartAreaNextFrame(), "EnableStartArea");
}

// The start area takes input a frame after the groups are switched on, which is before they have
// settled; a tap to play does not have to wait for the springs.
eng::Routine FrontScreen::EnableStartAreaNextFrame() {
    co_yield eng::NextFrame{};
    if (startButtonCollider) startButtonCollider->collider = true;
}

void FrontScreen::update() {
    // tweenAt_ is both the time and the flag: 0 means no intro is pending. It is cleared before
    // the call, so the intro starts once.
    if (tweenAt_ > 0.0f && eng::Time::time() >= tweenAt_) {
        tweenAt_ = 0.0f;
        triggerTween();
    }
    StepCountdown(eng::Time::delta());
    // The trial character is swapped back as soon as its time is over.
    if (m_freeCharacterState == FreeCharacterManager::FreeState::Play) {
        // Asked each frame only while the last known state was Play. CheckRestore runs in the one
        // frame that sees the change, and after it the outer test fails until CheckFreeCharacter
        // stores Play again.
        m_freeCharacterState = FreeCharacterManager::GetCurrentState();
        if (m_freeCharacterState != FreeCharacterManager::FreeState::Play)
            FreeCharacterManager::CheckRestore();
    }
    if (springing_.empty()) return;
    // A spring towards the local origin: the same share of the way each second whatever the frame rate.
    const float k = 1.0f - std::exp(-kSpringStrength * eng::Time::delta() * 2.0f);
    bool firstSettled = false;
    for (std::size_t i = 0; i < springing_.size(); ++i) {
        eng::Xform& x = springing_[i]->xform();
        const eng::Vec3 p = x.localPosition();
        eng::Vec3 next = p - p * k;
        // Measured after the step. A node within half a unit is put on exactly zero, because the
        // spring alone comes ever closer without arriving and the allHome test below compares with
        // 0 exactly.
        const bool settled = std::sqrt(next.x * next.x + next.y * next.y + next.z * next.z) < kSettled;
        if (settled) next = eng::Vec3{0, 0, 0};
        x.setLocalPosition(next);
        if (settled && i == 0) firstSettled = true;
    }
    if (!firstSettled) return;
    // The next node then moves up to index 0, and its arrival passes through here again in a later
    // frame. The call at the end bears that, since its body runs once.
    springing_.erase(springing_.begin());  // the first spring carries the completion
    bool allHome = true;
    for (eng::Node* n : springing_) {
        const eng::Vec3 p = n->xform().localPosition();
        allHome = allHome && p.x == 0 && p.y == 0 && p.z == 0;
    }
    // With the others home as well the list is emptied and update returns early from then on.
    // Otherwise the remaining nodes keep springing although the intro already counts as finished.
    if (allHome) springing_.clear();
    TweensHaveFinishedAnimating();
}

void FrontScreen::TweensHaveFinishedAnimating() {
    // update can call this once for each node that reaches the front of the list; the flag lets
    // the first call through and stops the rest.
    if (buttonsHaveTweened) return;
    buttonsHaveTweened = true;
    CheckLimitedCharacterButtonState();
    CheckLimitedBoardButtonState(0.0f);
    HandlePopups();
    // Lowered before the last call, because AutoSyncer does nothing while it is set. HandlePopups
    // has run by then, so a popup it has put on top is taken into account.
    hasUIMove = false;
    AutoSyncer(UIScreenController::GetTopScreenName());
}

// Shows the holiday guide when FrontUI is the screen named and no popup is on top, and hides the
// helper in any other case. On a bare FrontUI with the holiday mission closed or its guide not
// started, the helper is left as it is.
void FrontScreen::AutoSyncer(const std::string& screenName) {
    // Left alone while the intro flies in, and on the first notice after start.
    if (!hasUIMove && !isFirstInUI) {
        if (screenName != "FrontUI" || !UIScreenController::getTopPup().empty()) {
            // Existing may answer null, and then there is nothing to hide.
            if (FunctionHelp* help = FunctionHelp::Existing()) help->Hide();
        } else if (const HolidayMissionManager& holiday = HolidayMissionManager::Instance();
                   holiday.OpenHolidayMission() && holiday.HasGuideStart) {
            // Null when the layout has no holiday button or its node carries no sprite; the helper
            // is handed the null as it is.
            ui::Widget* target = m_HolidayMission ? m_HolidayMission->get<ui::Sprite>() : nullptr;
            if (FunctionHelp* help = FunctionHelp::Instance()) help->Show(node(), target, "", nullptr);
        }
    }
    // Lowered whatever happened above, so a notice that arrives during the intro also uses up the
    // first one.
    isFirstInUI = false;
}

void FrontScreen::ShowLoginOppoPopupIfDue() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Nine games still return here, so the popup needs at least ten, along with the right channel,
    // the login-box setting and no earlier showing.
    if (!Corvala::Version_OP() || p.playGames() <= 9 || p.Prompts().hasShownOpPopup() ||
        !OnlineSettings::instance().IsLoginBoxOn())
        return;
    // Marked first: the popup is offered once whatever becomes of it.
    p.Prompts().hasShownOpPopup(true);
    UIScreenController::QueuePopup("LoginOppoPopup");
}

// Switches the five button groups and the tap label together. Only the groups' own nodes are
// touched, so a button that was hidden inside a group is still hidden when the group comes back.
void FrontScreen::SetFunctionButtonState(bool isShow) {
    for (eng::Node* n : {topLeft, topRight, bottomLeft, bottomCenter, bottomRight})
        if (n) n->activate(isShow);
    if (tapToPlayLabel) tapToPlayLabel->node().activate(isShow);
}

// Lists the members a layout can set, after the base screen's own from UISCREEN_FIELDS. A new
// member that the layout should fill needs its entry here as well as its declaration.
void FrontScreen::registerType() {
    eng::TypeRegistry::add<FrontScreen>("FrontScreen", {UISCREEN_FIELDS(FrontScreen),
                                                        ENG_FIELD(FrontScreen, _widgetFrames),
                                                        ENG_FIELD(FrontScreen, gameobjectsToTween),
                                                        ENG_FIELD(FrontScreen, startButtonCollider),
                                                        ENG_FIELD(FrontScreen, tapToPlayLabel),
                                                        ENG_FIELD(FrontScreen, missionsButtonLabel),
                                                        ENG_FIELD(FrontScreen, missionsNumLabel),
                                                        ENG_FIELD(FrontScreen, dailyChallengeLabel),
                                                        ENG_FIELD(FrontScreen, meTopLabel),
                                                        ENG_FIELD(FrontScreen, meBottomLabel),
                                                        ENG_FIELD(FrontScreen, bestScoreLabel),
                                                        ENG_FIELD(FrontScreen, topLeft),
                                                        ENG_FIELD(FrontScreen, topRight),
                                                        ENG_FIELD(FrontScreen, bottomLeft),
                                                        ENG_FIELD(FrontScreen, bottomCenter),
                                                        ENG_FIELD(FrontScreen, bottomRight),
                                                        ENG_FIELD(FrontScreen, duelButton),
                                                        ENG_FIELD(FrontScreen, goButtonChallenge),
                                                        ENG_FIELD(FrontScreen, FriendsButton),
                                                        ENG_FIELD(FrontScreen, m_avaterItem),
                                                        ENG_FIELD(FrontScreen, m_nameLabel),
                                                        ENG_FIELD(FrontScreen, m_levelLabel),
                                                        ENG_FIELD(FrontScreen, goPVPButton),
                                                        ENG_FIELD(FrontScreen, PvpTips),
                                                        ENG_FIELD(FrontScreen, m_pvpRed),
                                                        ENG_FIELD(FrontScreen, m_pvp_waiting),
                                                        ENG_FIELD(FrontScreen, m_pvpTipsLabel),
                                                        ENG_FIELD(FrontScreen, goButtonActivityCenter),
                                                        ENG_FIELD(FrontScreen, bbsButton),
                                                        ENG_FIELD(FrontScreen, bigWheelButton),
                                                        ENG_FIELD(FrontScreen, loginBoxButton),
                                                        ENG_FIELD(FrontScreen, loginBoxLabel),
                                                        ENG_FIELD(FrontScreen, signed4399Button),
                                                        ENG_FIELD(FrontScreen, print3dButton),
                                                        ENG_FIELD(FrontScreen, print3dButtonInfos),
                                                        ENG_FIELD(FrontScreen, m_dodizadButton),
                                                        ENG_FIELD(FrontScreen, m_tokenMysteryBoxButton),
                                                        ENG_FIELD(FrontScreen, weiXinAttentionButton),
                                                        ENG_FIELD(FrontScreen, weiXinAttentionButtonInfos),
                                                        ENG_FIELD(FrontScreen, luckyRollButton),
                                                        ENG_FIELD(FrontScreen, luckyRollRedInfo),
                                                        ENG_FIELD(FrontScreen, lotteryRollButton),
                                                        ENG_FIELD(FrontScreen, TreasureButton),
                                                        ENG_FIELD(FrontScreen, TreasureButtonIinfo),
                                                        ENG_FIELD(FrontScreen, TreasureButtonFree),
                                                        ENG_FIELD(FrontScreen, TreasureButtonAddprop),
                                                        ENG_FIELD(FrontScreen, mysteriousMallButton),
                                                        ENG_FIELD(FrontScreen, mysteriousMallButtonLabel),
                                                        ENG_FIELD(FrontScreen, mysteriousMallButtonRedHot),
                                                        ENG_FIELD(FrontScreen, debugButton),
                                                        ENG_FIELD(FrontScreen, AppDownload),
                                                        ENG_FIELD(FrontScreen, settingsBtnRedPoint),
                                                        ENG_FIELD(FrontScreen, infosettings),
                                                        ENG_FIELD(FrontScreen, PackageCenter),
                                                        ENG_FIELD(FrontScreen, _limitedCharacterButton),
                                                        ENG_FIELD(FrontScreen, _limitedBoardButton),
                                                        ENG_FIELD(FrontScreen, _showLoginHalvexBtn),
                                                        ENG_FIELD(FrontScreen, m_characterOfferButton),
                                                        ENG_FIELD(FrontScreen, _viravevIntegralWallBtn),
                                                        ENG_FIELD(FrontScreen, _showEventsPopupBtn),
                                                        ENG_FIELD(FrontScreen, m_HolidayMission),
                                                        ENG_FIELD(FrontScreen, m_RedHolidayMission),
                                                        ENG_FIELD(FrontScreen, goButtonChargeActivity),
                                                        ENG_FIELD(FrontScreen, goChargeActivityInfo),
                                                        ENG_FIELD(FrontScreen, holidayShareButton),
                                                        ENG_FIELD(FrontScreen, holidayShareButtonInfos),
                                                        ENG_FIELD(FrontScreen, amountLabel),
                                                        ENG_FIELD(FrontScreen, holidayShareKeys),
                                                        ENG_FIELD(FrontScreen, holidayShareHoverboard),
                                                        ENG_FIELD(FrontScreen, holidayShareCoins),
                                                        ENG_FIELD(FrontScreen, holidayShareMysterybox),
                                                        ENG_FIELD(FrontScreen, holidayShareSupermysterybox),
                                                        ENG_FIELD(FrontScreen, surveyBtn),
                                                        ENG_FIELD(FrontScreen, acCenterButton),
                                                        ENG_FIELD(FrontScreen, acRedHot),
                                                        ENG_FIELD(FrontScreen, welfareBtnObj),
                                                        ENG_FIELD(FrontScreen, welfareBtnRedInfoObj),
                                                        ENG_FIELD(FrontScreen, lotteryRedTip),
                                                        ENG_FIELD(FrontScreen, lotteryMessage),
                                                        ENG_FIELD(FrontScreen, discountSticker),
                                                        ENG_FIELD(FrontScreen, sticker),
                                                        ENG_FIELD(FrontScreen, eventIcon),
                                                        ENG_FIELD(FrontScreen, shopDiscountLabelSingleLine),
                                                        ENG_FIELD(FrontScreen, goNewProduct),
                                                        ENG_FIELD(FrontScreen, goXiaoMiBuyIcon),
                                                        ENG_FIELD(FrontScreen, shopDiscountLabel1),
                                                        ENG_FIELD(FrontScreen, shopDiscountLabel2),
                                                        ENG_FIELD(FrontScreen, leftButtons),
                                                        ENG_FIELD(FrontScreen, rightButtons),
                                                        ENG_FIELD(FrontScreen, videoButton),
                                                        ENG_FIELD(FrontScreen, videoKeyContainer),
                                                        ENG_FIELD(FrontScreen, videoBoxContainer),
                                                        ENG_FIELD(FrontScreen, bagVideoArea),
                                                        ENG_FIELD(FrontScreen, inviteNewPlayerBtnOjb),
                                                        ENG_FIELD(FrontScreen, inviteNewPlayerHot),
                                                        ENG_FIELD(FrontScreen, callcsBtnOjb),
                                                        ENG_FIELD(FrontScreen, leagueMatchButton),
                                                        ENG_FIELD(FrontScreen, leagueMatchRedButton),
                                                        ENG_FIELD(FrontScreen, m_raruButton),
                                                        ENG_FIELD(FrontScreen, m_oppoMoreGame),
                                                        ENG_FIELD(FrontScreen, insiderButtonObj),
                                                        ENG_FIELD(FrontScreen, insiderButtonLabel),
                                                        ENG_FIELD(FrontScreen, FirstRechargeButtonPrefab),
                                                        ENG_FIELD(FrontScreen, firstRechargeBtnRedPoint),
                                                        ENG_FIELD(FrontScreen, UltimateGiftButtonPrefab),
                                                        ENG_FIELD(FrontScreen, headAtlas),
                                                        ENG_FIELD(FrontScreen, normalAtlas),
                                                        ENG_FIELD(FrontScreen, boardsAtlas),
                                                        ENG_FIELD(FrontScreen, m_ldtvButton),
                                                        ENG_FIELD(FrontScreen, m_colorBoardButton),
                                                        ENG_FIELD(FrontScreen, m_multiPackButton),
                                                        ENG_FIELD(FrontScreen, m_newYearButton),
                                                        ENG_FIELD(FrontScreen, m_redPacketButton),
                                                        ENG_FIELD(FrontScreen, m_sanyaPackageButton),
                                                        ENG_FIELD(FrontScreen, infos),
                                                        ENG_FIELD(FrontScreen, SuperPackageGiftButtonPrefab),
                                                        ENG_FIELD(FrontScreen, NormalPackageGiftButtonPrefab),
                                                        ENG_FIELD(FrontScreen, ExtraPackageGiftButtonPrefab),
                                                        ENG_FIELD(FrontScreen, m_questionnaireTip),
                                                        ENG_FIELD(FrontScreen, m_questionnaireBtn),
                                                        ENG_FIELD(FrontScreen, m_activityButton),
                                                        ENG_FIELD(FrontScreen, gameObjectArr),
                                                        ENG_FIELD(FrontScreen, gameObjectPos)});
}

// Asks the prompts for the finished tutorial, where tutorialDone in this file reads the profile's
// key directly.
bool FrontScreen::ShouldShowTopBar() {
    return PlayerInfo::Instance().Prompts().IsTutorialCompleted();
}
