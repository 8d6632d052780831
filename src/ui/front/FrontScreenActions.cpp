// The front screen's button handlers and its PVP entry.
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "events/activities/ActivityDataManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/ScoreActivityManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/holiday/SurveyManager.h"
#include "events/lottery/TreasureScreens.h"
#include "events/welfare/LuckyRollPopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Upgrades.h"
#include "online/account/LoginPopups.h"
#include "online/platform/ChallengeScreen.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/DuelScreen.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/control/Game.h"
#include "run/routes/RouteManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "shop/vip/DiamondVipPopups.h"
#include "shop/vip/InsiderPopup.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/AdScreens.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/NewerGuideLogHelper.h"

namespace {
// The main menu's rewarded-video slot.

void mainMenu(const char* detail) {
    // The same detail string goes to the event log and to the first-click check, so renaming a
    // button here changes both records.
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", detail);
    NewerGuideLogHelper::CheckFirstClick(detail);
}
}  // namespace

void FrontScreen::OnClickSetting() {
    // This test has to come before isPressSettingInfos is set below. It lets the first press on
    // this screen store the dismissed hint, and later presses skip the write. A player who has
    // bought from ParentsModelManager leaves no such record.
    if (!ParentsModelManager::Instance().HasBought() && !isPressSettingInfos) {
        // The hint stays away for the rest of the day.
        PlayerInfo::Instance().Prompts().HasShowSettingInfos(true);
    }
    // From here on the hint is dismissed for this screen, whether or not the branch above stored
    // anything.
    isPressSettingInfos = true;
    if (infosettings) infosettings->activate(false);
    mainMenu("Settings");
    UIScreenController::PushPopup("SettingsPopup");
}

// The key starts with the user id, so two accounts on one device each keep their own first-entry
// mark.
std::string FrontScreen::FirstRealPvpKey() {
    return Corvala::_userid() + "firstRealPVP";
}

// Handles the PVP button in two stages. It clears the red mark and turns away a player who has too
// little play behind them, then picks an entry from three switches and the per-account first-entry
// key. When no mode is open, the click still records its flags but no screen opens.
void FrontScreen::OnClickPVPButton() {
    NewerGuideLogHelper::CheckFirstClick("PVP");
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "PVP");
    PlayerInfo& p = PlayerInfo::Instance();
    // Stored before the gate below, so even a click that ends in the tip popup takes the red mark
    // away. RefreshPvpButton reads the same flag and keeps the mark hidden afterwards.
    p.Prompts().FrontScreenRed(true);
    if (m_pvpRed) m_pvpRed->activate(false);
    // Both conditions must hold to refuse entry: no mission set completed and too few games
    // played. One completed set is enough to pass, however few games were played.
    if (p.Missions().missionCompletedSum() < 1 && p.playGames() < PVPManager::PvpPlayGamesLimit()) {
        UIScreenController::QueuePopup("TryPvpTipPopup");
        return;
    }
    // The PVP track loads meanwhile: whichever entry follows, a race is near.
    using NORVAK::Velmor::Routes::RouteManager;
    // The singleton is checked first, so this click doesn't create a RouteManager just to preload
    // a track.
    if (RouteManager::IsInstantiated()) RouteManager::Instance().LoadPVPRouteAsyn();
    // Reached only past the gate, so the PVP tip that RefreshPvpButton shows stays until the
    // player has really been let in.
    p.Pvp().FrontScreenPvpTips(true);
    const OnlineSettings& s = OnlineSettings::instance();
    const bool P = s.IsPvpOn();
    // The server switch alone isn't enough for real-time PVP; the season's time window must be
    // open too.
    const bool R = s.IsRealPvpOn() && RealPVPManager::Instance().SeasonOpenByTime();
    const bool F = HRealPVPRoomManager::isRealPVPFriendMatchEnable();
    // Read before the branches, because the first of them may write this key.
    const bool K = eng::Prefs::hasKey(FirstRealPvpKey());
    // The first branch beats the others: with P, R and F all true and no key, the click goes
    // straight to real-time PVP. The next click finds the key and opens PvpSelection instead. With
    // only P true it is PVPEntry, and with only R true and the key present it is InRealPVP again.
    if (R && !K) {
        // The key is written only when InRealPVP returns true, so an offline attempt leaves the
        // first entry for a later click.
        if (InRealPVP()) eng::Prefs::setInt(FirstRealPvpKey(), 1);
    } else if ((P && R) || F) {
        EventLog::LogStr(EventLogType::RealPVP, "RealPVPOpenMainUI", "");
        UIScreenController::PushScreen("PvpSelection");
    } else if (P && !R) {
        UIScreenController::PushScreen("PVPEntry");
        EventLog::LogStr(EventLogType::PVP, "PVP_EntryClickCount", "1");
    } else if (R && !P) {
        InRealPVP();
    }
}

// Enters real-time PVP, fetching its data first if there is none. False means the server can't be
// reached; true means the player was sent in or a request is under way, so a caller can't take
// true as proof that the game has opened.
bool FrontScreen::InRealPVP() {
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("SLIDEIN_RESTORE_NETWORK_PROBLEM"));
        return false;
    }
    // Data already held makes the entry immediate, with no request and no wait flag.
    if (RealPVPManager::Instance().HasData()) {
        RealPVPManager::Instance().InPvpGame();
        return true;
    }
    // A second click while the answer is pending reports success but sends no second request.
    if (_isWaitRealPVP) return true;
    // Set before the request goes out, so an answer that arrives at once still finds the flag set
    // and can clear it.
    _isWaitRealPVP = true;
    // The answer may come after the screen is gone: a weak handle.
    const eng::Ref<FrontScreen> self(this);
    RealPVPNetworkManager::Instance().GetAllRealPvpInfo([self] {
        FrontScreen* s = self.get();
        if (!s) return;
        // Cleared before the visibility test, so a player who has moved to another screen can
        // start a new request after coming back.
        s->_isWaitRealPVP = false;
        // The player may have opened something else while waiting. The late answer pulls them into
        // PVP only if this screen is still active in the tree.
        if (s->node().isActiveInTree()) RealPVPManager::Instance().InPvpGame();
    });
    return true;
}

// Packs three values whose order and widths are part of the result: the asset type as one unsigned
// byte, then a newly allocated view id and the local player id as 32-bit integers. A view id is
// allocated on each call, so call it once per asset.
rt::Array FrontScreen::GenAssetPubPms(NetDirectorTypes::tNetAssets type) {
    return rt::Array{{rt::Value(static_cast<std::uint8_t>(type)),
                      rt::Value(static_cast<std::int32_t>(NetDirector::AllocateViewId())),
                      rt::Value(static_cast<std::int32_t>(NetDirector::PlayerID()))}};
}

void FrontScreen::OnClickPVPNewButton() {
    UIScreenController::PushScreen("RealPVPSinglePropScreen");
}

// Works through front_, so callers need no pointer to the screen; without a front screen the call
// does nothing. The text is set before the waiting node is shown, so the old label doesn't flash
// up.
void FrontScreen::ShowPVPTips(const std::string& label) {
    if (!front_) return;
    if (front_->m_pvpTipsLabel) front_->m_pvpTipsLabel->text = label;
    if (front_->m_pvp_waiting) front_->m_pvp_waiting->activate(true);
}

void FrontScreen::HidePVPTips(float delaySecond) {
    if (!front_) return;
    // Under another screen (the race's matching screen) the tip is not seen, and an inactive screen
    // runs no routine: it goes at once.
    if (!front_->node().isActiveInTree()) {
        // This path does at once what HidePVPTipsRoutine does after its delay: it hides the node
        // and clears m_pvp_tipsAnim. Change the two together.
        if (front_->m_pvp_waiting) front_->m_pvp_waiting->activate(false);
        front_->m_pvp_tipsAnim = false;
        return;
    }
    front_->startRoutine(front_->HidePVPTipsRoutine(delaySecond), "HidePVPTips");
}

// m_pvp_tipsAnim is true exactly for the length of the wait. The delay runs on real time, so a
// paused or slowed game doesn't hold the tip on screen.
eng::Routine FrontScreen::HidePVPTipsRoutine(float delaySecond) {
    m_pvp_tipsAnim = true;
    co_yield eng::RealSeconds{delaySecond};
    if (m_pvp_waiting) m_pvp_waiting->activate(false);
    m_pvp_tipsAnim = false;
}

void FrontScreen::DuelButtonClick() {
    // The discount captions are hidden for the popup. The Show() that runs on refreshInEvent is
    // what can bring them back.
    for (ui::Label* l : {shopDiscountLabel1, shopDiscountLabel2})
        if (l) l->node().activate(false);
    // Subscribed once: every click used to add another refresh of this screen.
    if (duelConnection_ == 0) duelConnection_ = DuelScreen::refreshInEvent().subscribe([this] { Show(); });
    UIScreenController::QueuePopup("DuelScreen");
}

void FrontScreen::OnButtonChallenge() {
    for (ui::Label* l : {shopDiscountLabel1, shopDiscountLabel2})
        if (l) l->node().activate(false);
    // Zero means not subscribed yet. Without this test each click would add a subscription, and
    // one event would then call Show() several times.
    if (challengeConnection_ == 0)
        challengeConnection_ = ChallengeScreen::refreshInEvent().subscribe([this] { Show(); });
    UIScreenController::QueuePopup("ChallengeScreen");
    // Cleared here so that a value left from an earlier visit doesn't outlast this click.
    Game::isFromFrontUIToChallengeScreen = false;
}

void FrontScreen::OnClickTreasureButton() {
    PlayerInfo& p = PlayerInfo::Instance();
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "TreasureMain");
    EventLog::LogStr(EventLogType::Treasure, "TreasureMain", ProfileClock::TodayText());
    // The rule popup replaces the screen for a player with at least two completed mission sets
    // whose treasureGuide is still 0. The click doesn't change the guide value here, so the next
    // click takes the same branch until something else moves it.
    if (p.Missions().missionCompletedSum() >= 2 && p.Treasures().treasureGuide() == 0) {
        if (TreasureButtonIinfo) TreasureButtonIinfo->activate(false);
        TreasureRulePopup::Open();
    } else {
        UIScreenController::PushScreen("TreasureScreen");
    }
}

void FrontScreen::OnClickMysteriousMall() {
    EventLog::LogStr(EventLogType::MysteriousMall, "MysteriousMall", "MysteriousMall_Open");
    if (mysteriousMallButtonRedHot) mysteriousMallButtonRedHot->activate(false);
    UIScreenController::QueuePopup("MysteriousMallPopup");
}

void FrontScreen::OnClickSigned4399Button() {
    UIScreenController::QueuePopup("Signed4399GiftPopup");
}

void FrontScreen::OnClickPrint3D() {
    PlayerInfoEvents& e = PlayerInfo::Instance().Events();
    // The first click leads to the rules and later ones to the print popup itself. The flag is
    // stored at the end of the first-click path, and RefreshFeatureButtons uses it to keep the
    // badge hidden.
    if (e.HasShown3dprint()) {
        UIScreenController::QueuePopup("3DPrintPopup");
        return;
    }
    if (print3dButtonInfos) print3dButtonInfos->activate(false);
    UIScreenController::QueuePopup("Print3DRulePopup");
    e.HasShown3dprint(true);
}

void FrontScreen::OnClickLoginBoxButton() {
    // The order of these tests matches CheckTheLoginBoxShow, which picks the button's caption.
    // Keep both in step, or the caption and the popup it opens will differ.
    if (Corvala::Version_OP()) {
        UIScreenController::QueuePopup("LoginOppoPopup");
        EventLog::LogStr(EventLogType::OPPOLoginbox, "ClickOPPOLoginBoxButton", ProfileClock::TodayText());
    } else if (Corvala::Version_VV()) {
        UIScreenController::QueuePopup("LoginVivoPopup");
        EventLog::LogStr(EventLogType::VIVOLoginbox, "ClickVIVOLoginBoxButton", ProfileClock::TodayText());
    } else {
        UIScreenController::QueuePopup("LoginBoxPopup");
    }
}

void FrontScreen::OnClickInviteNewPlayer() {
    EventLog::LogStr(EventLogType::InviteNewPlayer, "InviteNewPlayerUI", ProfileClock::TodayText());
    UIScreenController::QueuePopup("InviteNewPlayerPopup");
}

void FrontScreen::OnClickCallCs() {
    // The button's own component dials and reports the advice event; one dial per press either way.
    if (auto* button = callcsBtnOjb ? callcsBtnOjb->get<CallCustomerserviceButton>() : nullptr)
        button->OnClick();
    else
        Corvala::CallTelephoneNumber(Corvala::service_phone);
    mainMenu("CustomService");
}

void FrontScreen::OnClickLeagueMatch() {
    LeagueMatchMgr::Instance().GoToLeagueMatchMainScreen();
    EventLog::LogStr(EventLogType::LeagueMatch, "MatchMainBtn", "1");
}

void FrontScreen::OnClickAppDL() {
    // The switch is read again at the click, because the server setting may have changed since the
    // button was shown.
    if (OnlineSettings::instance().ShowAppDLAd())
        UIScreenController::QueuePopup(std::string(AdScreens::APP_DOWNLOAD_AD_POPUP));
}

void FrontScreen::OnClickDailyChallenge() {
    UIScreenController::PushScreen("ChallengesScreen");
}

void FrontScreen::LimitedCharacterButtonClicked() {
    // The popup's show type is set before it is queued, so it is in place whenever the popup comes
    // up.
    LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::LimitCharacter);
    UIScreenController::QueuePopup("LimitedCharacterPopup");
}

void FrontScreen::LimitedBoardButtonClicked() {
    LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
    UIScreenController::QueuePopup("LimitedBoardPopup");
}

namespace {
// Turns an event type into its log name. The switch has no default label, so a compiler that warns
// about unhandled enumerators can point out a newly added type.
std::string eventName(TGEventType t) {
    switch (t) {
        case TGEventType::None:
            return "None";
        case TGEventType::SpecialPowerBoard:
            return "SpecialPowerBoard";
        case TGEventType::SuperMysteryBox:
            return "SuperMysteryBox";
        case TGEventType::ExpiredLimitedCharacter:
            return "ExpiredLimitedCharacter";
        case TGEventType::BiggerJackpot:
            return "BiggerJackpot";
        case TGEventType::MysteryPowerup:
            return "MysteryPowerup";
        case TGEventType::WechatHongbao:
            return "WechatHongbao";
        case TGEventType::ExpiredLimitedBoard:
            return "ExpiredLimitedBoard";
        case TGEventType::CharacterDay:
            return "CharacterDay";
        case TGEventType::CharacterName:
            return "CharacterName";
        case TGEventType::RouteEvent:
            return "RouteEvent";
    }
    // Reached for a value outside the named types, such as a newer number from the server. It is
    // logged as its digits, so a value of 42 gives "42".
    return std::to_string(static_cast<int>(t));
}
}  // namespace

void FrontScreen::EventsButtonClicked() {
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "EventsPopup");
    // Read once and reused, so the logged name and the popup chosen below can't disagree if the
    // active event changes meanwhile.
    const TGEventType active = TGEventsManagerController::ActiveEventType();
    if (active != TGEventType::None) {
        EventLog::LogStr(EventLogType::EventsUI, "ClickMainEvents", eventName(active));
        NewerGuideLogHelper::CheckFirstClick("EventsPopup");
        UIScreenController::QueuePopup(active == TGEventType::CharacterName ? "CharacterNameEventPopup"
                                                                            : "EventsPopup");
        return;
    }
    // No event runs: the first click still counts, nothing opens.
    NewerGuideLogHelper::CheckFirstClick("EventsPopup");
}

void FrontScreen::OnClickHolidayShareButton() {
    UIScreenController::QueuePopup("HolidaySharePopup");
    // Marked as seen before the refresh, so the refresh below runs with the new state.
    HolidayShareManager::Instance().shareInfoShown(true);
    RefreshHolidayShareButton();
}

void FrontScreen::OnClickBtnHolidayMission() {
    UIScreenController::PushScreen("HolidayMissionScreen");
}

void FrontScreen::OnClickButtonChargeActivity() {
    if (goChargeActivityInfo) {
        goChargeActivityInfo->activate(false);
        // The badge was just switched off, as the click counts as seeing it. An award that can
        // still be collected switches it on again, so that reminder survives the click.
        if (ScoreActivityManager::Instance().CanCollectChargeActivityAward())
            goChargeActivityInfo->activate(true);
    }
    // RefreshFeatureButtons reads this flag and hides the badge on later refreshes, subject to the
    // same award exception.
    ScoreActivityManager::HasShownGreenInfo(true);
    UIScreenController::QueuePopup("ChargeActivityPopup");
}

void FrontScreen::OnClickWelfare() {
    mainMenu("Welfare");
    UIScreenController::QueuePopup("WelfarePopup");
}

void FrontScreen::OnClickAcCenter() {
    UIScreenController::QueuePopup("FrontUIActCenterPopup");
    PlayerInfo& p = PlayerInfo::Instance();
    // Everything below is first-click work. Later clicks open the popup and leave without another
    // save.
    if (p.Events().HasShownRedHot()) return;
    p.Events().HasShownRedHot(true);
    // Saved straight away, so the dismissed badge doesn't return if the app is closed soon after.
    p.SaveIfDirty();
    if (acRedHot) acRedHot->activate(false);
}

void FrontScreen::OnClickSurvey() {
    SurveyManager::OpenSurvey();
}

void FrontScreen::OnClickDodizad() {
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "ClickMainDodizad");
    UIScreenController::PushPopup("FirstPurchaseBonusPopup");
}

void FrontScreen::OnClickBtnOppoMoreGame() {
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "OppoMoreGame");
    UIScreenController::PushPopup(std::string(AdScreens::OppoMoreGame_Popup));
}

void FrontScreen::OnClickBagVideo() {
    if (bagVideo_) bagVideo_->OnClickBagVideo();
}

void FrontScreen::OnCheckBagVideo() {
    // The helper is looked up in the scene once and then cached in bagVideo_. While nothing is
    // found the search runs again on each call, so a bag that appears later is still picked up.
    if (!bagVideo_)
        if (eng::Node* bag = world().findNode("video_bag"))
            if (auto* helper = bag->get<MainBagVideoHelper>()) {
                bagVideo_ = helper;
                // Init hands over the area node before the first OnCheckBagVideo call below, which
                // can come in this same pass.
                helper->Init(bagVideoArea);
            }
    if (bagVideo_)
        bagVideo_->OnCheckBagVideo();
    else if (bagVideoArea)
        bagVideoArea->activate(false);  // a scene without the bag offers no bag video
}

void FrontScreen::OnClickVideo() {
    mainMenu("Video");
    videoButtonHelper_.OnClick(UIScreenController::GetTopScreenName());
    // The button goes right after the click. RefreshFeatureButtons brings it back when a video is
    // ready again.
    if (videoButton) videoButton->activate(false);
}

void FrontScreen::OnClickInsider() {
    // The older insider popup comes first when it may be shown; otherwise the choice passes to
    // ShowDiamondPop, which may open nothing.
    if (InsiderPopup::CanShowOld())
        UIScreenController::QueuePopup(InsiderPopup::NAME);
    else
        ShowDiamondPop();
}

void FrontScreen::ShowDiamondPop() {
    const VIPManager& vip = VIPManager::Instance();
    // A package of the kind inside its sale window, whether or not it would pop by itself.
    const auto packageOnSale = [](int type) {
        // One match is enough: the package type must be equal and the package's time window open.
        // A type that is listed but outside its window doesn't count.
        for (const CustomizationDataStruct& d : CustomizationDataManager::data())
            if (d.packageType == type && CustomizationDataManager::isActivityInTime(d)) return true;
        return false;
    };
    // The first rule that holds decides; the cards first, then the packages on sale.
    if (vip.NewDiamond().HasBought())
        UIScreenController::QueuePopup(DiamondVipPopup::NAME);
    else if (vip.NewDiamond2().HasBought() || packageOnSale(32))
        UIScreenController::QueuePopup(DiamondVipPopup2::NAME);
    else if (packageOnSale(20))
        UIScreenController::QueuePopup(DiamondVipPopup::NAME);
}

namespace {
// The lottery's red tip goes once per server day; then the page opens unless it is already queued.
void openLottery(eng::Node* lotteryRedTip, EventLogType type, const char* key) {
    // The server's "yyyy-MM-dd HH:mm:ss" now; the tip goes once per server day.
    const std::string now = OnlineSettings::instance().GetValue("share_systime", std::string{});
    if (const auto when = ProfileClock::ParseDateTime(now)) {
        // Year, month and day become one number that sorts by date: month 3, day 5 adds 305 to the
        // year times 10000. Month 12, day 31 adds 1231, and the next year adds 10000, so a later
        // day gives a larger stamp.
        const int stamp = when->Year() * 10000 + when->Month() * 100 + when->Day();
        PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
        // A strict comparison, so a second click on the same server day changes nothing, and
        // neither does a server clock that has gone back. If the time text can't be parsed, this
        // block is skipped and the tip stays.
        if (prizes.theLotteryClickDate() < stamp) {
            prizes.theLotteryClickDate(stamp);
            if (lotteryRedTip) lotteryRedTip->activate(false);
        }
    }
    EventLog::LogStr(type, key, ProfileClock::TodayText());
    if (!UIScreenController::IsPopupInQueue("LotteryNewPage"))
        UIScreenController::QueuePopup("LotteryNewPage");
}
}  // namespace

void FrontScreen::OnClickLotteryButton() {
    openLottery(lotteryRedTip, EventLogType::Lottery, "LotteryClickButton");
}

void FrontScreen::OnClickLotteryMessage() {
    // The marquee of lottery wins is the lottery button too, counted apart.
    openLottery(lotteryRedTip, EventLogType::AppDownload, "LotteryMessageBtn");
}

void FrontScreen::OnClickLuckyRoll() {
    LuckyRollPopup::Open();
}

void FrontScreen::OnClickActivity() {
    UIScreenController::PushScreen("ActivityScreen");
}

void FrontScreen::OnClickMyTour() {
    EventLog::LogStr(EventLogType::MainMenu, "MainMenu", "Challenge");
    UIScreenController::PushScreen("ChallengesScreen");
}

void FrontScreen::OnClickTokenMysteryBox() {
    UIScreenController::PushPopup("TokenMysteryBoxPopup");
}

void FrontScreen::OnClickNewOrleansCharAndBoard() {
    EventLog::LogStr(EventLogType::ChristmasUI, "ClickMainChristmas", "");
    UIScreenController::PushPopup("NewYearPopup");
}

void FrontScreen::ShowAppDll() {
    const OnlineSettings& s = OnlineSettings::instance();
    if (!s.ShowAppDLAd()) return;
    // The setting selects how often the advert may appear: 1 shows it until hasShowAppDll is set,
    // 2 goes by the player's daily record, and any other value shows nothing.
    switch (s.ShowAppDllTimes()) {
        case 1:
            // The flag is set before the popup is queued, so a second call can't queue it again.
            if (hasShowAppDll) return;
            hasShowAppDll = true;
            break;
        case 2: {
            PlayerInfoDailyRecords& days = PlayerInfo::Instance().DailyRecords();
            // The getter asks whether the advert is still due, and the setter on the next line
            // records that it has been shown. A second call on the same day therefore returns
            // here.
            if (!days.ShouldShowAppDll()) return;
            days.ShouldShowAppDll(true);  // stores the day whatever the value
            break;
        }
        default:
            return;
    }
    UIScreenController::QueuePopup(std::string(AdScreens::APP_DOWNLOAD_AD_POPUP));
}

void FrontScreen::OnClickActivityCenter() {
    mainMenu("Activitys");
    // The first press of the info badge switches the activity hint off. RefreshActivityInfo reads
    // that value and then keeps the badge hidden.
    if (!isPressInfo) {
        isPressInfo = true;
        ActivityDataManager::ShowActivityInfo(false);
    }
    needToShowScoreActivityGreenIcon = false;
    if (infos) infos->activate(false);
    UIScreenController::QueueNewActivityPopup();
}

void FrontScreen::OnClickEventsPopup2() {
    CharactersAdPopup::shouldCallShow = true;
    UIScreenController::QueuePopup("EventsPopup2");
}

// Buys one mystery box with coins. With enough coins it pays, queues the pending boxes and opens
// the reveal; with too few it opens the coin store and pays only if the coins are there when that
// call returns.
void FrontScreen::BuyMysteryBox() {
    const auto it = Upgrades::upgrades.find(PowerupType::mysterybox);
    if (it == Upgrades::upgrades.end()) return;
    const int price = it->second.getPrice(0);
    // A negative price would add coins when subtracted in pay, so it ends the purchase. Zero is
    // let through and gives a free box.
    if (price < 0) return;
    PlayerInfo& p = PlayerInfo::Instance();
    // One payment used by both paths below. It reads the coin balance when it runs, not when it is
    // defined, so coins granted by the store are counted: a price of 500 with 300 held and 1000
    // granted leaves 800.
    const auto pay = [&] {
        MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, price);
        MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyMysterybox, 1);
        p.amountOfCoins(p.amountOfCoins() - price);
        // The reward is recorded in the same step as the payment, so there is no path that charges
        // coins without adding the box.
        RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
    };
    if (p.amountOfCoins() < price) {
        InAppManager::Instance().BuyInApp(kSmallestCoinPack, "", 0.0f, false, nullptr, "FrontScreen");
        // The store normally answers later; a purchase granted at once pays for the box now, and its
        // reveal waits for the next celebration.
        if (p.amountOfCoins() < price) return;
        pay();
        return;
    }
    pay();
    // This must follow pay, which adds the reward these two calls are there to present.
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
}

void FrontScreen::OnClickWeiXinAttentionButton() {
    UIScreenController::QueuePopup("WeiXinAttentionPopup");
    // Stores the server's current attention id as seen. The server can prompt again by sending a
    // different id.
    PlayerInfo::Instance().weixinAttentionId(OnlineSettings::instance().weiXinAttentionID());
}

void FrontScreen::OnClickRaru() {
    // The address comes from the server: only a web address reaches the browser.
    const std::string url = OnlineSettings::instance().RaruUrl();
    if (!eng::Application::openURL(url))
        eng::Log::warning("FrontScreen: the claw machine's address is no web address");
}

void FrontScreen::OnChickViravevIntegralWallButton() {
    // Recorded when the wall is opened, whatever the player then does in it.
    PlayerInfo::Instance().DailyRecords().HasShownIntegralWallInfosToday(true);
    Corvala::ShowTADownloadSdkView();
}

void FrontScreen::OnClickLoginHalvex() {
    SocialManager::UploadRegisterSinaUser();
    UIScreenController::FacebookLogIn(true);
}

void FrontScreen::OnClickBigWheel() {
    Corvala::ShowBigWheel();
}

void FrontScreen::OnClickMoreGames() {
    Corvala::showAdGamelist();
}

void FrontScreen::OnClickHelp() {
    Corvala::showGuidePage();
}

void FrontScreen::OnClickUBBS() {
    Corvala::GameDiscuz();
}

void FrontScreen::DebugButtonOnclick() {
    // The button shows under the switch only; a click that reaches it otherwise opens nothing.
    if (!OnlineSettings::instance().HasDebugSystemOn()) return;
    UIScreenController::QueuePopup("DebugSystemPopup");
}

void FrontScreen::TestSpec() {
    const std::deque<CustomizationDataStruct> centre = CustomizationDataManager::specialData();
    // front() on an empty deque is undefined, so an empty offer list ends here.
    if (centre.empty()) return;
    // The popup takes its content from this static member, so it has to be filled before the popup
    // is queued.
    SpecialGiftPopup::data = centre.front();
    UIScreenController::QueuePopup(std::string(SpecialGiftPopup::NAME));
}
