/*
 * Gives screens and popups their common life: extra layouts are cloned under the screen once at
 * Init, while the footer and the analytics page name wait for the first Show. Showing and hiding
 * switch the screen's node on and off, so what was built stays for the next time. A popup's Hide
 * runs the screen's Hide first, then clears the popup models and announces the closing. The name
 * table and the two analytics lookups work on plain names and need no screen object.
 */
#include "ui/framework/UIScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "framework/analytics/Flurry.h"
#include "framework/events/EventDispatcher.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "ui/framework/AdScreens.h"
#include "ui/framework/MessageCommand.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/CoinBoxSizer.h"
#include "ui/front/FrontScreen.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Clones a layout as a child of parent. A path without a template is logged and gives null, so
// callers that use the result have to check it.
eng::Node* cloneUnder(eng::Node& parent, const std::string& path) {
    const auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) {
        eng::Log::error("UIScreen " + parent.name() + ": no template " + path);
        return nullptr;
    }
    return &parent.world().clone(*tpl, &parent);
}
}  // namespace

// The resolution hook runs before the extra elements exist, so an override of AdjustToResolution
// cannot find them yet. An element whose template is missing is logged and passed over; the ones
// after it are still made.
void UIScreen::Init() {
    AdjustToResolution();
    for (const std::string& path : dynamicallyLoadedElements) cloneUnder(node(), path);
}

// The base takes no arguments. A screen that needs them overrides this; the controller calls it
// ahead of Show, and for a popup also when there are none to pass, so an override has to cope with
// an empty list.
void UIScreen::ScreenData(const std::vector<std::any>&) {}

eng::Node* UIScreen::InitializeCoinbox(ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled,
                                       bool keysEnabled, bool exChangeEnabled, float xOffset, float yOffset,
                                       float zOffset, bool goldenKenEnabled) {
    eng::Node* box = cloneUnder(node(), COINBOX_QUICK_PATH);
    if (!box) return nullptr;
    std::vector<CoinBoxSizer*> sizers;
    box->findAllInTree(sizers, true);
    // Without a sizer the copy stays under the screen and is handed back as the template made it:
    // the anchor, the flags and the offsets have then had no effect.
    if (sizers.empty()) {
        eng::Log::error(std::string(COINBOX_QUICK_PATH) + " has no CoinBoxSizer");
        return box;
    }
    sizers.front()->Init(widgetAnchor, fundsEnabled, coinsEnabled, keysEnabled, exChangeEnabled, xOffset,
                         yOffset, zOffset, goldenKenEnabled);
    return box;
}

// The node is activated before anything else, so the footer is built under a screen that is
// already active. An override that calls this base version can count on the footer step having run
// when it returns.
void UIScreen::Show() {
    node().activate(true);
    // The flag is kept apart from the name because an empty name is a valid answer: a screen that
    // the analytics list does not know would otherwise search the list again at each show.
    if (!_flurryPageNamed) {
        _flurryPage = UIScreens::GetFlurryScreenName(node().name());
        _flurryPageNamed = true;
    }
    if (!_flurryPage.empty()) Flurry::LogEvent(_flurryPage);
    // Set after one try whatever came of it. A screen without a footer path, or with a path that
    // has no template, does not try again at the next show.
    if (!_footerInited) {
        InitFooter();
        _footerInited = true;
    }
}

void UIScreen::Hide() {
    // The came-from-a-package-button mark lasts until a screen hides; the gift popup of a city-edition
    // board or character keeps it, so that the selection change it brings waits for the menu.
    const auto& gift = CustomizeGiftNewPopup::data;
    // The exact comparison works because the controller renames a loaded layout's node to its
    // plain popup name. With package type 16 or 17 in that popup the mark stays; with type 15,
    // with no gift data, or on another screen it is cleared.
    const bool cityEdition = node().name() == "CustomizeGiftNewPopup" && gift &&
                             (gift->packageType == 16 || gift->packageType == 17);
    if (!cityEdition) FrontScreen::FromPackageBtn(false);
    node().activate(false);
}

void UIScreen::InitFooter() {
    if (FooterPrefab.empty()) return;
    // A missing template leaves both pointers null. A template without a handler leaves the bar
    // standing with no button selected. The range test then turns away the values that stand for
    // no button, such as the default 0.
    _footer = cloneUnder(node(), FooterPrefab);
    _footerHandler = _footer ? _footer->findInTree<UIFooterHandler>(true) : nullptr;
    if (!_footerHandler || selectedFooterButton < 1 || selectedFooterButton > 3) return;
    // This screen's own button keeps its selected look whatever presses and hovers do.
    if (UIButtonOverlayOff* button = _footerHandler->button(selectedFooterButton)) {
        button->GoToSelectedState();
        button->LockState(true);
    }
}

bool UIScreen::IsScreenHeightOutOfProportion() {
    const int w = eng::Screen::width();
    // A screen of 1080 by 1920 gives 1.78 and counts as too tall; 1536 by 2048 gives 1.33 and does
    // not. Exactly 1.75, as with 800 by 1400, is still in proportion. A width of zero answers
    // false before the division.
    return w > 0 && static_cast<float>(eng::Screen::height()) / static_cast<float>(w) > 1.75f;
}

void UIPopUpScreen::Show() {
    UIScreen::Show();
}

void UIPopUpScreen::Hide() {
    // The node goes inactive first, so whoever hears CLOSE_POPUP at the end finds the popup hidden
    // and its stage models already put away. The call also clears the package-button mark in the
    // cases where the base does.
    UIScreen::Hide();
    // The 3D models a popup put on the popup stages go with it.
    UIModelController::ClearTutorialPopup();
    // The model controller may be missing, in which case there are no board models to take down;
    // the announcement below is still made.
    if (UIModelController* models = UIModelController::Instance()) {
        models->DeactivateBoardPopupModels();
        models->DeactivateDivizedBoardPopupModels();
    }
    // Every popup's hiding is announced, a view embedded in another screen (a sale view of the package
    // centre) as well.
    EventDispatcher::GameWorld().DispatchEvent(MessageCommand::CLOSE_POPUP);
}

// Both types carry the same stored fields, taken from one macro. A screen type that adds fields of
// its own lists UISCREEN_FIELDS first-hand in its own registration, since the macro casts the base
// members to the type it is given.
void UIScreen::registerTypes() {
    eng::TypeRegistry::add<UIScreen>("UIScreen", {UISCREEN_FIELDS(UIScreen)});
    eng::TypeRegistry::add<UIPopUpScreen>("UIPopUpScreen", {UISCREEN_FIELDS(UIPopUpScreen)});
}

// The length is fixed at 268 in the header: more names than that do not compile, and fewer would
// leave empty names at the end. The order here is the order in which a walk over the table meets
// them.
const std::array<std::string_view, UIScreens::All.size()> UIScreens::All = {
    "BragPopup",
    "CharacterScreen",
    "CoinsUI_shop",
    "CoinsUI_quick",
    "CoinsUI_quick_Pause",
    "WelcomePopup",
    "DailyChallengePopup",
    "FacebookPayoutPopup",
    "FriendsUI",
    "ChallengePrizeScreen",
    "RealprizePopup",
    "FriendsUI_offline",
    "FriendsUI_online",
    "FrontUI",
    "GameCenterPayoutPopup",
    "GameoverUI",
    "HoverboardPopup",
    "PrivacyPolicyPopup",
    "LeaderboardUI",
    "LeaderboardUI_offline",
    "LeaderboardUI_online",
    "TopRunUI",
    "Mission_popup",
    "CelebrationPopup",
    "NotebookPanelPosterPopup",
    "PauseUI",
    "PreBragPopup",
    "PrizeMBPopup_Keys",
    "PrizeSMBPopup_Keys",
    "MysteryBoxProbabilityPopup",
    "SuperMysteryBoxProbabilityPopup",
    "SettingsPopup",
    "IngameUI",
    "AwardsScreen",
    "TrophiesScreen",
    "TutorialCollectFromFriendsPopup",
    "TutorialDoubleCoinsPopup",
    "TutorialEndGameMissionsPopup",
    "TutorialFacebookPopup",
    "TutorialRovuriredizPopup",
    "TutorialMissionPopup",
    "UpdateAppPopup",
    "UpgradesUI_shop",
    "UpgradesUI_quick",
    "UpgradesPermanentPopup",
    "NotebookPanel2",
    "NotebookPanelPoster",
    "BoardScreen",
    "EarnCoinsScreen",
    "RatingPopup",
    "ItemHuntPopup",
    "SaveMePopup",
    "RealPVPDisconnectPopup",
    "UpgradesUI_shop_Permanent",
    "AboutPopup",
    "TryPvpTipPopup",
    "ReturnTopMenuFromGame",
    "ShareHongbao",
    "DuelScreen",
    "Publicpopup",
    "EventsPopup",
    "EventsPopup2",
    "AwardsPopup",
    "ChallengeScreen",
    "ActivityPopup",
    "ActivityCenterUI",
    "ACResultPopup",
    "NewActivityPopup",
    "ChallengePrize_popup",
    "ValenvtineActivityPopup",
    "SummerHolidayActivityPopup",
    "CollectActivityPopup",
    "CollectActivityPutPhoneNumPopup",
    "CollectActivityCheckPhoneNumPopup",
    "PublicTipsPopup",
    "Marquee",
    "PhoneNumberPopup",
    "ChalleCheckPopup",
    "NickNamePopup",
    "NickNameTips",
    "ConfirmChangeNickName",
    AdScreens::AD_HOME_POPUP,
    "LoginHalvexOnGameStartPopup",
    "PVPEntry",
    "PVPAwardPopup",
    "PVPMatchPopUp",
    "PVPMatchPopUp2",
    "PVPResultScreen2",
    "PVPHistoryPopup",
    "PVPEnterHintPopup",
    "PVPHeadAwardPopup",
    "PVPSeasonResultScreen",
    "PVPRulePopup3",
    "ScratchPopup",
    "PurchaseSuccessPopup",
    "FamilyModePopup",
    "AboutFamilyMode",
    "DataMovePopup",
    "ResumeDataPopup",
    "ReplaceDataPopup",
    "ResumeBackupPopup",
    "BoundTelphoneNumberPopup",
    "ReplaceWarningPopup",
    "RorIzCollectActivityPopup",
    "TopRunPopup",
    "ParticipatePopup",
    "RealRankUI",
    "RankRaisePopup",
    "TopRunRewardPopup",
    "TeleboardAdPopup",
    "HoverboardCustomizationPopup",
    "TurboHeadstartIntroductionPopup",
    "GameOverAdPopup",
    "EventsPopupAd",
    "FirstPayPopup",
    "QuicktobuyPopup",
    "CustomizationCoinBackPopup",
    "DragonPopup",
    "NotEnoughKeysPopup",
    "PackagePopupAd",
    "Invite_Friends_Popup",
    "CharacterNameEventPopup",
    "DragonBoatActivityPopup",
    "DragonBoatSharePopup",
    "DragonBoatSharePopup2",
    "HolidaySharePopup",
    "HolidaySharePopup2",
    "ConfirmRemoveFriendPopup",
    "MonkeyKingPopup",
    "ScoreActivityPopup",
    "DebugSystemPopup",
    "WeiXinAttentionHowToGetPopup",
    "WeiXinAttentionPopup",
    "CollectGreatWallActivityPopup",
    "CollectCoinActivityPopup",
    "CollectGoldBoxActivityPopup",
    "ParentModePopup",
    "CustomizeGiftNewPopup",
    "GiftPopupSingapore",
    "MoneyGiftSingapore_Character",
    "MoneyGiftSingapore_Board",
    "InsiderPopup",
    "ChinaTelecomSecondConfirmPopUp",
    "ThreePayPackagePopup",
    "Alipay_Register_Screen",
    "RemovePayPopup",
    "PriorityPayments",
    "MyAccountPopup",
    "ChargeActivityPopup",
    "TryEffectSkillFinishPopup",
    "LimitedCharacterPopup",
    "WeChat_Login_Popup",
    "WeChatHintPopup",
    "TopRunAwardPopup",
    "LimitedBoardPopup",
    "LoginBoxPopup",
    "LoginOppoPopup",
    "LoginVivoPopup",
    "FrontUIActCenterPopup",
    "BonusPointPopup",
    "BonusPointCharacterPopup",
    "BonusPointBoardPopup",
    "GoldVipTipPopup",
    "GoldVipShowPopup",
    "DiamondVipPopup",
    "SuperGoldVipPopup",
    "DiamondVipPopup2",
    "BindWeChatPopup",
    "RecoverDataPopup2",
    "GWWakeboardPopup",
    "NinjaPopup",
    "Signed4399GiftPopup",
    "TutorialBBSPopup",
    "WelfarePopup",
    "InviteNewPlayerPopup",
    "InputInviterPopup",
    "InviteNewPlayerInfoPopup",
    "MedalCharacterPopup",
    "MedalBoardPopup",
    "GotoLoginTipPopup",
    "LuckyHolidayPopup",
    "ScoreChallangePopup",
    "LuckyRollPopup",
    "LuckyRollPhoneNumberPopup",
    "SpecialGiftPopup",
    "MyAvatarPopup",
    "3DPrintPopup",
    "Print3DRulePopup",
    "FreeCharacterPopup",
    "MysteriousMallPopup",
    "ZeveCoinPopup",
    AdScreens::APP_DOWNLOAD_AD_POPUP,
    "MyMailPopup",
    "AdvicePopup",
    "NoticePopup",
    "LotteryPage",
    "LotteryNewPage",
    "TreasureScreen",
    "DiamondCTRulePopup",
    "TreasureUpgradePopup",
    "TreasureMgrPop",
    "TreasureCoinsUI",
    "TreasureTujianPop",
    "TreasureLotteryPop",
    "TreasureSelectPop",
    "TreasureBlessPopup",
    "TreasureInfoPopup",
    "TreasureRulePopup",
    "TreasureProbabilityPopup",
    "LDTVPopup",
    "Revive5tPopup",
    "PlayerInfoPopup",
    "NewPlayerGiftPopup",
    "PackageCenterPopup",
    "SuperVipPopup",
    "SuperVipTipPopup",
    "PVPWaitSettleScreen",
    "PVPRankUpScreen",
    "GatherExchangePopup",
    "MailDetailPopup",
    "TryRovuriredizPopup",
    "MyInfoPopup",
    "RealPVPUserFeedback",
    "RealPVPEntry",
    "RealPVPResultEntry",
    "RealPVPMatchScreen",
    "RealPVPLeagueMatch",
    "RealPVPLeagueMatchRankUI",
    "RealPVPLeagueMatchNewsUI",
    "LeagueMatchPhoneNumber",
    "LeagueMatchCheckPopup",
    "CollectPopup",
    "RealNameAuthPopup",
    "RealPVPSinglePropScreen",
    "RealPVPResultData",
    "PvpSelection",
    "RealPvpSeasonAnnouncementPopup",
    "RealPvpSeasonRewardPopup",
    "RealPVPUserInfo",
    "RealPvpRankListPopup",
    "RealPVPLeagueFinalMatch",
    "RealPVPRoom",
    "RealPVPCreateRoomPopup",
    AdScreens::OppoMoreGame_Popup,
    "DavurPackagePopup",
    "DavurAwardPopup",
    "TenTimesScorePopup",
    "RealPVPLeagueMatchRule",
    "ChallengesScreen",
    "MyInfoScreen",
    "ShieldAlertPopup",
    "AdvanceShopPopup",
    "ColorBoardPopup",
    "RevivePopup",
    "FirstPurchaseBonusPopup",
    "HolidayMissionScreen",
    "MultiCharAndBoardPopup",
    "UnifyTipPopup",
    "ActivityScreen",
    "NewOrleansCharacterAndBoardPopup",
    "TokenMysteryBoxPopup",
    "TokenMysteryBoxPrizesPopup",
    "PrizeMMBPopup",
    "BirthdayPopup",
    "RealRankPopup",
    "ChristmasPopup",
    "RedPacketPopup",
    "NewYearPopup"};

// Finds the page name by containment rather than equality, so an object name with something added,
// such as "(Clone)", still matches. An empty result tells Show to log no page.
std::string UIScreens::GetFlurryScreenName(std::string_view goName) {
    static constexpr std::string_view kOrder[] = {"BragPopup",
                                                  "CoinsUI_quick",
                                                  "CoinsUI_quick_Pause",
                                                  "ChallengePrize_popup",
                                                  "CharacterScreen",
                                                  "FacebookPayoutPopup",
                                                  "DailyChallengePopup",
                                                  "GameCenterPayoutPopup",
                                                  "PreBragPopup",
                                                  "HoverboardPopup",
                                                  "Mission_popup",
                                                  "CelebrationPopup",
                                                  "UpgradesUI_quick",
                                                  "TutorialDoubleCoinsPopup",
                                                  "PrizeMBPopup_Keys",
                                                  "PrizeSMBPopup_Keys",
                                                  "SettingsPopup",
                                                  "CoinsUI_shop",
                                                  "FriendsUI",
                                                  "FrontUI",
                                                  "GameoverUI",
                                                  "LeaderboardUI_offline",
                                                  "LeaderboardUI_online",
                                                  "LeaderboardUI",
                                                  "TopRunUI",
                                                  "PauseUI",
                                                  "IngameUI",
                                                  "AwardsScreen",
                                                  "UpgradesUI_shop",
                                                  "BoardScreen",
                                                  "EarnCoinsScreen",
                                                  "ItemHuntPopup",
                                                  "UpgradesUI_shop_Permanent",
                                                  "AboutPopup",
                                                  "ReturnTopMenuFromGame",
                                                  "ActivityPopup",
                                                  "ActivityCenterUI"};
    // The first hit wins, so a longer name has to stand ahead of a shorter one that it contains:
    // "LeaderboardUI_offline" comes before "LeaderboardUI" and keeps its own page.
    // "FriendsUI_online" has no entry and is reported as "UI Screen FriendsUI".
    for (std::string_view n : kOrder)
        if (goName.find(n) != std::string_view::npos) return "UI Screen " + std::string(n);
    return {};
}

// Maps the layout's name to the name the reports use, which may differ: "TutorialFacebookPopup"
// gives "POPUP Screen GuidelineFacebook". No key here contains another, so the order of the rows
// does not matter for a plain popup name.
std::string UIScreens::GetFlurryPopUpWithOkAndCloseName(std::string_view goName) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"TutorialCollectFromFriendsPopup", "GuidelineCollectPopup"},
        {"TutorialEndGameMissionsPopup", "GuidelineEndGameMissionPopup"},
        {"TutorialFacebookPopup", "GuidelineFacebook"},
        {"TutorialMissionPopup", "GuidelineMissionPopup"},
        {"PrivacyPolicyPopup", "PrivacyPolicyPopup"},
        {"TopRunPopup", "TopRunPopup"},
        {"UpdateAppPopup", "Update App"},
        {"TurboHeadstartIntroductionPopup", "TurboHeadstartIntroductionPopup"}};
    for (const auto& [contained, base] : kNames)
        if (goName.find(contained) != std::string_view::npos) return "POPUP Screen " + std::string(base);
    return {};
}

// These are static and outlive a scene, so a test would otherwise start from the sub-screens an
// earlier one visited. The values repeat the initialisers in the header and have to change
// together with them.
void UIScreens::ResetForTests() {
    friendsMenu_lastScreen = "FriendsUI";
    meMenu_lastScreen = "CharacterScreen";
    shopMenu_lastScreen = "UpgradesUI_shop";
}
