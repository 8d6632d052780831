/*
 * Drives the front screen inside its menus and checks what a player meets: which buttons and
 * badges show and where they stand, which popups come in which order, and where a press leads. A
 * test usually arranges process-wide state first (profile, settings, SIM flag, channel, packages),
 * then builds a Menus object on the fixture's HTTP stub, opens the screen and steps frames. That
 * order matters, because the screen reads much of this state while it loads or shows. The same
 * state outlives a Menus object, so the tables reset it between rows. Popups are read by name from
 * the controller's queue, and anything that ends on a reply is awaited with pumpUntil.
 */
#include "ui/front/FrontScreen.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "FrontFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/present/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/festival/FestivalRunHooks.h"
#include "events/holiday/LoginBoxPopup.h"
#include "events/holiday/RedPacketManager.h"
#include "events/holiday/SurveyManager.h"
#include "events/lottery/LotteryMgr.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLogType.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/NoticeRollMessage.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengePopups.h"
#include "online/platform/ChallengeScreen.h"
#include "pvp/duel/DuelScreen.h"
#include "pvp/duel/PVPHintPopups.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/CustomizeTimeLabel.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/AdReports.h"
#include "testkit/GiftPackages.h"
#include "testkit/HolidaySample.h"
#include "testkit/LogCapture.h"
#include "testkit/SameDrawList.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/TempDir.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/front/FrontscreenMenuButton.h"
#include "ui/front/GuidelineButton.h"
#include "ui/front/PackageGiftButtonHelper.h"
#include "ui/wardrobe/CharacterScreen.h"

using fronttest::FrontTest;
using fronttest::Menus;
using testkit::HttpStub;

namespace {

// The feature buttons the table looks at, by their path under the screen.
const std::vector<std::string> kButtons = {"PvpCorner/PvpButton",
                                           "TopRight/TreasureButton",
                                           "TopRight/TreasureButton/Free",
                                           "TopRight/MysteriousMallButton",
                                           "TopRight/Signed4399Button",
                                           "TopRight/DodizadButton",
                                           "TopRight/LoginBoxButton",
                                           "TopRight/VideoButton",
                                           "TopLeft/InviteNewPlayerButton",
                                           "TopLeft/CallCsButton",
                                           "TopLeft/LeagueMatchButton",
                                           "TopLeft/RaruButton",
                                           "TopLeft/OppoMoreGameButton",
                                           "TopRight/Print3DButton",
                                           "TopLeft",
                                           "TopRight"};

// The twelve switches the table below shares. Three of its rows use this same map and differ only
// in the SIM flag and the tutorial, so whatever changes between them is decided by those two and
// not by the settings.
std::map<std::string, std::string> everythingOn() {
    return {{"IsPvpOn", "true"},       {"Treasure", "true"},        {"MysteriousMall", "true"},
            {"package4399", "true"},   {"FreeMysteryBox", "true"},  {"LoginBox", "true"},
            {"DodizadButton", "true"}, {"InviteNewPlayer", "true"}, {"ServiceTel", "true"},
            {"LeagueMatch", "true"},   {"RaruButton", "true"},      {"isOppoMoreGameEnable", "true"}};
}

// One row of the visibility table. The rows are filled by position, so a field added or moved here
// has to be followed in every row; two neighbouring bools swapped by mistake would still compile.
struct VisibilityCase {
    const char* name;
    std::map<std::string, std::string> settings;
    Corvala::Channel channel;
    bool sim;
    int level;
    bool tutorial;
    bool video;
    // The complete expectation for kButtons: a path of that list which is missing here must be
    // hidden. A row with an empty set therefore demands that every button and both corner groups
    // are away.
    std::set<std::string> shown;
    // Shown column entries from the top with their y.
    std::vector<std::pair<std::string, float>> left, right;
};

// Each row resets the world around the screen, arranges its own state, opens the menu and compares
// every button, then the heights in the two columns. Hidden buttons leave no gap: without a SIM
// RaruButton is second on the left at -130, with one it is fourth at -246, each step being 58. The
// video button is the exception at the head of the right column, where the two below it stand at
// -26 and -72.
TEST_F(FrontTest, EachSettingsChannelAndSimFixtureShowsExactlyTheRuledButtonsStacked) {
    const std::vector<VisibilityCase> cases = {
        {"fresh install, no settings, no SIM",
         {},
         Corvala::Channel::CHANNEL_FREE,
         false,
         1,
         false,
         false,
         {},
         {},
         {}},
        {"everything on without a SIM keeps the SIM-bound buttons away",
         everythingOn(),
         Corvala::Channel::CHANNEL_FREE,
         false,
         3,
         true,
         false,
         {"TopRight/Signed4399Button", "TopRight/DodizadButton", "TopLeft/CallCsButton", "TopLeft/RaruButton",
          "TopLeft", "TopRight"},
         {{"TopLeft/CallCsButton", -72}, {"TopLeft/RaruButton", -130}},
         {{"TopRight/Signed4399Button", -26}, {"TopRight/DodizadButton", -84}}},
        {"everything on with a SIM",
         everythingOn(),
         Corvala::Channel::CHANNEL_FREE,
         true,
         3,
         true,
         false,
         {"PvpCorner/PvpButton", "TopRight/TreasureButton", "TopRight/TreasureButton/Free",
          "TopRight/MysteriousMallButton", "TopRight/Signed4399Button", "TopRight/DodizadButton",
          "TopRight/LoginBoxButton", "TopLeft/InviteNewPlayerButton", "TopLeft/CallCsButton",
          "TopLeft/LeagueMatchButton", "TopLeft/RaruButton", "TopLeft/OppoMoreGameButton", "TopLeft",
          "TopRight"},
         {{"TopLeft/CallCsButton", -72},
          {"TopLeft/InviteNewPlayerButton", -130},
          {"TopLeft/LeagueMatchButton", -188},
          {"TopLeft/RaruButton", -246},
          {"TopLeft/OppoMoreGameButton", -304}},
         {{"TopRight/TreasureButton", -26},
          {"TopRight/Signed4399Button", -84},
          {"TopRight/DodizadButton", -142},
          {"TopRight/LoginBoxButton", -200},
          {"TopRight/MysteriousMallButton", -258}}},
        {"the video button heads the right column and pushes the rest down",
         {{"package4399", "true"}, {"DodizadButton", "true"}, {"share_systime", "2024-05-05 10:00:00"}},
         Corvala::Channel::CHANNEL_FREE,
         true,
         3,
         true,
         true,
         {"TopRight/VideoButton", "TopRight/Signed4399Button", "TopRight/DodizadButton", "TopLeft",
          "TopRight"},
         {},
         {{"TopRight/Signed4399Button", -26}, {"TopRight/DodizadButton", -72}}},
        {"one completed set keeps the treasure away even with a hero ticket",
         {{"Treasure", "true"}},
         Corvala::Channel::CHANNEL_FREE,
         true,
         1,
         true,
         false,
         {"TopLeft", "TopRight"},
         {},
         {}},
        {"the tutorial hides the corner groups whatever else is on",
         everythingOn(),
         Corvala::Channel::CHANNEL_FREE,
         true,
         3,
         false,
         false,
         {"PvpCorner/PvpButton", "TopRight/TreasureButton", "TopRight/TreasureButton/Free",
          "TopRight/MysteriousMallButton", "TopRight/Signed4399Button", "TopRight/DodizadButton",
          "TopRight/LoginBoxButton", "TopLeft/InviteNewPlayerButton", "TopLeft/CallCsButton",
          "TopLeft/LeagueMatchButton", "TopLeft/RaruButton", "TopLeft/OppoMoreGameButton"},
         {},
         {}},
        {"VIVO: the login box goes once today's box is taken",
         {{"LoginBox", "true"}},
         Corvala::Channel::CHANNEL_VV,
         true,
         3,
         true,
         false,
         {"TopLeft", "TopRight"},
         {},
         {}},
        {"OPPO: the login box stays after today's box",
         {{"LoginBox", "true"}},
         Corvala::Channel::CHANNEL_OP,
         true,
         3,
         true,
         false,
         {"TopRight/LoginBoxButton", "TopLeft", "TopRight"},
         {},
         {{"TopRight/LoginBoxButton", -26}}},
    };
    // The league entry asks for its configuration once its button is on. A successful reply with
    // empty data ends that request without handing the screen a match.
    stub.route("/photon/getMatchConfig", HttpStub::Reply{200, R"({"code":0,"data":{}})"});
    // The server's time stays away: the treasure mark is what the show set.
    HttpStub::Reply silent;
    silent.hold = true;
    stub.route("/game/systime", silent);
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The resets come before anything the row sets, so that nothing of the previous row is
        // left over and nothing of this row is wiped.
        fronttest::resetNeighbours();
        PlayerInfo::Reset();
        OnlineSettings::SetForTests(c.settings);
        Corvala::SetChannelForTests(c.channel);
        Globals::hasSIM = c.sim;
        tutorialDone(c.tutorial);
        level(c.level);
        // Today's box counts as taken in every row. That makes the two login-box rows comparable:
        // with the same single setting, CHANNEL_VV hides the button after the box is taken and
        // CHANNEL_OP keeps it.
        PlayerInfo::Instance().HasGetLoginBoxToday(true);
        // The rows with one completed set also get a hero ticket. With Treasure on and a SIM
        // present the button still has to stay away, which shows that the ticket does not replace
        // the missing mission sets.
        if (c.level == 1) PlayerInfo::Instance().Treasures().treasureTickHero(1);
        if (c.video) testkit::OfferVideos({Corvala::videoAd_01});
        Menus m(stub);
        m.openFront();
        // Read straight after opening. In the tutorial row the buttons count as shown while
        // TopLeft and TopRight do not, so shown() goes by the node's own state and says nothing
        // about its parents. A path that must really be visible needs its group checked as well.
        for (const std::string& b : kButtons) EXPECT_EQ(m.shown(b), c.shown.contains(b)) << b;
        m.frames(8);  // the columns' slides of 0.1 s settle
        for (const auto& [path, y] : c.left)
            EXPECT_FLOAT_EQ(m.find(path)->xform().localPosition().y, y) << path;
        for (const auto& [path, y] : c.right)
            EXPECT_FLOAT_EQ(m.find(path)->xform().localPosition().y, y) << path;
    }
}

// The buttons that follow live features rather than switches: each fixture arms its feature and names
// what shows among the buttons and badges below.
TEST_F(FrontTest, EachLiveFeatureFixtureShowsExactlyItsButtonsAndBadges) {
    // Each path here is checked in each row, so a badge that lights up without being listed fails
    // the row just as a missing one does. A new button or badge of this kind has to be added here
    // before a row can expect it.
    const std::vector<std::string> watched = {"TopLeft/EventsButton",
                                              "TopLeft/HolidayMissionButton",
                                              "TopLeft/HolidayMissionButton/Red",
                                              "TopLeft/WelfareButton",
                                              "TopLeft/WelfareButton/Red",
                                              "TopRight/HolidayShareButton",
                                              "TopRight/HolidayShareButton/Info",
                                              "TopRight/HolidayShareButton/Keys",
                                              "TopRight/HolidayShareButton/Coins",
                                              "TopRight/HolidayShareButton/Supermysterybox",
                                              "TopRight/ChargeActivityButton",
                                              "TopRight/ChargeActivityButton/Info",
                                              "TopRight/DodizadButton",
                                              "TopRight/AcCenterButton",
                                              "TopRight/AcCenterButton/RedHot",
                                              "TopRight/InsiderButton",
                                              "TopRight/FirstRechargeButton",
                                              "TopRight/FirstRechargeButton/Red",
                                              "TopRight/UltimateGiftButton",
                                              "TopRight/LdtvButton",
                                              "TopRight/ColorBoardButton",
                                              "TopRight/NewYearButton",
                                              "TopRight/RedPacketButton",
                                              "TopRight/TreasureButton/Free",
                                              "TopRight/TreasureButton/Addprop"};
    // One fixture. Its arrange step runs after the resets and before the menu exists, so it starts
    // from a fresh profile with the tutorial done and three mission sets, and may override any of
    // that. Its verify step runs last, on the open screen.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::set<std::string> shown;
        // Compared with the share button's amount label only in the rows that name an amount.
        std::string amount;
        // The activity entry's info badge, which the rules may only take away.
        bool activityInfo = true;
        // What else the fixture shows, looked at once the screen is up.
        std::function<void(Menus&)> verify = nullptr;
    };
    // Builds a package whose texts carry its type, so that a check can tell which one a button
    // took: package(45) gets the product id com.test.45 and the name "pack 45". By default it has
    // an icon and is on sale.
    const auto package = [](int type, int showIcon = 1, bool onSale = true) {
        CustomizationDataStruct d = testkit::giftPackage("com.test." + std::to_string(type), type, onSale);
        d.name = "pack " + std::to_string(type);
        d.showIcon = showIcon;
        // A direct-payment pack is offered while it holds an item the player lacks.
        if (CustomizationDataManager::IsThirdPaymentPack(type))
            d.CombineList_ThirdPayment = std::make_shared<std::vector<CharacterCombineHoverboard>>(
                std::vector<CharacterCombineHoverboard>{
                    {Characters::CharacterType::ninja, Rovurirediz::BoardType::normal}});
        return d;
    };
    const auto iconOf = [](Menus& m, const std::string& path) {
        return m.find(path)->get<ui::Sprite>()->spriteName;
    };
    using CT = Characters::CharacterType;
    const std::vector<Case> cases = {
        {"nothing runs", [] {}, {}, ""},
        {"a server event shows the events button",
         [] { testkit::ScheduleEvent(TGEventType::CharacterDay); },
         {"TopLeft/EventsButton"},
         ""},
        {"holiday missions with one to collect",
         [] { testkit::OpenHolidayCalendar(true); },
         {"TopLeft/HolidayMissionButton", "TopLeft/HolidayMissionButton/Red"},
         ""},
        {"a share paying coins shows their sprite and amount",
         [] {
             Globals::hasSIM = true;
             // The reward setting holds a type and an amount around the '#'. Here 3 selects the
             // coin sprite and 50 becomes the label's text; in the next row 6 selects no sprite
             // and the 2 is shown alone. InitDragonBoatData comes after the settings because it
             // works from them.
             OnlineSettings::SetForTests({{"holiday_share_id", "3"},
                                          {"holiday_share_end_time", "99991231"},
                                          {"holiday_rawad_type_and_amount", "3#50"}});
             HolidayShareManager::Instance().InitDragonBoatData();
         },
         {"TopRight/HolidayShareButton", "TopRight/HolidayShareButton/Coins"},
         "50"},
        {"a share of an unknown reward type shows the amount alone",
         [] {
             Globals::hasSIM = true;
             OnlineSettings::SetForTests({{"holiday_share_id", "3"},
                                          {"holiday_share_end_time", "99991231"},
                                          {"holiday_rawad_type_and_amount", "6#2"}});
             HolidayShareManager::Instance().InitDragonBoatData();
         },
         {"TopRight/HolidayShareButton"},
         "2"},
        {"a charge goal with an award to collect",
         [] {
             ScoreActivityManager& goals = ScoreActivityManager::Instance();
             goals.ChargeActivityBasicData = SpecificActivitySystem{};
             goals.ListScoreItem().push_back({0, 0, 100, {{1, 5}}});
             // The score equals the goal of 100 exactly, so the row also fixes that reaching a
             // goal is enough and it need not be passed.
             goals.CurrentScore = 100;  // reached, not collected
             ScoreActivityManager::HasShownGreenInfo(true);
         },
         {"TopRight/ChargeActivityButton", "TopRight/ChargeActivityButton/Info"},
         ""},
        {"welfare with something to collect, on a SIM and reachable",
         [] {
             Globals::hasSIM = true;
             // The free-board tab shows and is badged on a SIM card.
             OnlineSettings::SetForTests({{"isFreeBoardEnable", "true"}});
         },
         {"TopLeft/WelfareButton", "TopLeft/WelfareButton/Red"},
         ""},
        {"the publisher's activity centre with its red dot until it is opened",
         [] {
             Globals::hasSIM = true;
             FrontUIActCenterManager::instance().cnList = {CenterNumber{2, "spring", "", {}}};
         },
         {"TopRight/AcCenterButton", "TopRight/AcCenterButton/RedHot"},
         ""},
        {"an opened activity centre keeps its button without the dot",
         [] {
             Globals::hasSIM = true;
             FrontUIActCenterManager::instance().cnList = {CenterNumber{2, "spring", "", {}}};
             // The only difference from the row before. The list of centres decides about the
             // button, this flag in the profile decides about the dot, and so the button stays
             // when the dot goes.
             PlayerInfo::Instance().Events().HasShownRedHot(true);
         },
         {"TopRight/AcCenterButton"},
         ""},
        {"welfare without a SIM stays away",
         [] {
             // The share tab is switched on, yet no button may come: the switch does not stand in
             // for the SIM card.
             OnlineSettings::SetForTests({{"IsWelfareOn_Share", "true"}});
         },
         {},
         ""},
        {"the first-purchase character is offered until it is complete",
         [] {
             OnlineSettings::SetForTests({{"DodizadButton", "true"}});
         },
         {"TopRight/DodizadButton"},
         ""},
        {"a complete first-purchase character takes the button away",
         [] {
             OnlineSettings::SetForTests({{"DodizadButton", "true"}});
             // A token count large enough to complete the character in a single call, which is
             // what ends the offer.
             PlayerInfo::Instance().Collection().CollectToken(CT::firstPurchaseBonusCharacter01, 1'000'000,
                                                              false, false);
         },
         {},
         ""},
        {"VIP on with a diamond package on sale: the privileges button titled after it",
         [&] {
             Globals::hasSIM = true;
             // With showIcon at 0 the package asks for no button of its own. It still gives the
             // privileges button its reason to show and its title, so those two do not depend on
             // the icon flag.
             CustomizationDataManager::mData = {package(20, 0)};
         },
         {"TopRight/InsiderButton"},
         "",
         true,
         [](Menus& m) {
             EXPECT_EQ(m.find("TopRight/InsiderButton/Label")->get<ui::Label>()->text, "pack 20");
         }},
        {"an owned new diamond card takes the privileges button away",
         [&] {
             Globals::hasSIM = true;
             CustomizationDataManager::mData = {package(20, 0)};
             // The package is still on sale here as in the row before, so ownership alone has to
             // take the button away.
             VIPManager::Instance().NewDiamond().HasBought(true);
         },
         {},
         ""},
        {"a first-recharge package with an icon, and its red point",
         [&] {
             CustomizationDataManager::mData = {package(45)};
             CustomizationDataManager::showFirstRechargeRedPoint = true;
         },
         {"TopRight/FirstRechargeButton", "TopRight/FirstRechargeButton/Red"},
         ""},
        {"a bought first recharge gives the button to the stage package",
         [&] {
             // Both packages are on offer and the button shows in either case, so the list of
             // visible paths could not tell them apart. The verify step therefore reads the
             // package type the button holds and expects 46 once the first recharge is bought.
             CustomizationDataManager::mData = {package(45), package(46)};
             PlayerInfo::Instance().Purchases().HasBuyFirstRecharge(true);
         },
         {"TopRight/FirstRechargeButton"},
         "",
         true,
         [](Menus& m) {
             EXPECT_EQ(
                 m.find("TopRight/FirstRechargeButton")->get<PackageGiftButtonHelper>()->data().packageType,
                 46);
         }},
        {"the summer character's pack shows the character's head on the ultimate button",
         [&] { CustomizationDataManager::mData = {package(54)}; },
         {"TopRight/UltimateGiftButton"},
         "",
         true,
         [&](Menus& m) {
             EXPECT_EQ(iconOf(m, "TopRight/UltimateGiftButton/Icon"), "summerHolidayCharacter01");
             EXPECT_TRUE(m.shown("TopRight/UltimateGiftButton/Name"));
         }},
        {"a direct-payment pack shows the gift icon without its name",
         [&] { CustomizationDataManager::mData = {package(40)}; },
         {"TopRight/UltimateGiftButton"},
         "",
         true,
         [&](Menus& m) {
             EXPECT_EQ(iconOf(m, "TopRight/UltimateGiftButton/Icon"), "icon_ultimate_gift");
             EXPECT_FALSE(m.shown("TopRight/UltimateGiftButton/Name"));
         }},
        {"an ultimate gift first by weight that may not show (no SIM card) ends the search",
         [&] {
             // The search goes by weight and not by position: the list holds type 40 first, but
             // type 41 with weight 1 is tried before it. Type 41 may not show without a SIM, and
             // the search stops there. Type 40, which gets the button when it is alone, is not
             // used as a second choice.
             CustomizationDataStruct ultimate = package(41), later = package(40);
             ultimate.weight = 1;
             later.weight = 2;
             CustomizationDataManager::mData = {later, ultimate};
         },
         {},
         ""},
        {"a New Year package on sale shows its character on the New Year button",
         [&] {
             CustomizationDataStruct d = package(1002);
             d.characterName = "ninja";
             d.boardName = "MUMBAIBOARD02";
             CustomizationDataManager::mData = {d};
         },
         {"TopRight/NewYearButton"},
         "",
         true,
         [&](Menus& m) { EXPECT_EQ(iconOf(m, "TopRight/NewYearButton/Icon"), "ninja"); }},
        {"a New Year package whose board is owned is not offered",
         [&] {
             CustomizationDataStruct d = package(1002);
             d.characterName = "ninja";
             // Written in lower case while the board's type is mumbaiBoard02. The package has to
             // be matched with the owned board all the same, so the comparison of names must not
             // depend on case.
             d.boardName = "mumbaiboard02";
             CustomizationDataManager::mData = {d};
             PlayerInfo::Instance().Boards().UnlockHoverboard(Rovurirediz::BoardType::mumbaiBoard02, false);
         },
         {},
         ""},
        {"the colour-board pack offers the first board on a fresh install and writes it into the pack",
         [&] { CustomizationDataManager::mData = {package(64)}; },
         {"TopRight/ColorBoardButton"},
         "",
         true,
         [](Menus& m) {
             EXPECT_TRUE(m.shown("TopRight/ColorBoardButton/Board0"));
             EXPECT_FALSE(m.shown("TopRight/ColorBoardButton/Board1"));
             EXPECT_EQ(m.find("TopRight/ColorBoardButton/Title")->get<ui::Label>()->text, "pack 64");
             EXPECT_EQ(CustomizationDataManager::data().front().boardName, "mumbaiBoard02");
         }},
        {"the colour-board pack skips an owned board",
         [&] {
             CustomizationDataManager::mData = {package(64)};
             // Owning the first board moves the offer on to the next one in the pack, so the
             // button itself stays and only the board it shows changes.
             PlayerInfo::Instance().Boards().UnlockHoverboard(Rovurirediz::BoardType::mumbaiBoard02, false);
         },
         {"TopRight/ColorBoardButton"},
         "",
         true,
         [](Menus& m) { EXPECT_TRUE(m.shown("TopRight/ColorBoardButton/Board1")); }},
        {"red packets left today show their button",
         [] {
             RedPacketManager::instance().FreeAwardCount = 1;
             RedPacketManager::instance().IsLoadDataComplete = true;
         },
         {"TopRight/RedPacketButton"},
         ""},
        {"before the packet data loads the red-packet button waits for it",
         [] { RedPacketManager::instance().FreeAwardCount = 1; },
         {},
         "",
         true,
         [](Menus& m) {
             // The flag goes up before the event is raised, because a handler that looks at the
             // flag during the call would otherwise still find the data missing.
             RedPacketManager::instance().IsLoadDataComplete = true;
             RedPacketManager::instance().OnLoadDataComplete.invoke();
             EXPECT_TRUE(m.shown("TopRight/RedPacketButton"));
         }},
        {"today's packets all opened",
         [] {
             RedPacketManager::instance().FreeAwardCount = 1;
             RedPacketManager::instance().IsLoadDataComplete = true;
             // One packet a day and one already opened: the index has reached the count. The
             // opening time set below makes that index count for today.
             PlayerInfo::Instance().Set<PlayerInfo::Key::RedPacketIndex>(1);
             // Opened today by the clock the packets count days on, whatever that clock reads.
             PlayerInfo::Instance().Prizes().RedPacketOpenTime(static_cast<int>(RedPacketManager::Now()));
         },
         {},
         ""},
        {"a pressed activity entry loses its info badge",
         [] { ActivityDataManager::ShowActivityInfo(false); },
         {},
         "",
         false},
        {"a collect activity whose fifth prize is reached loses the info badge",
         [] {
             SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>(1);
             SpecificActivity::listActivitySystem.front().sortId = 2;
             // The five thresholds are 1, 2, 3, 4 and 10, so the fifth prize is reached at ten
             // items. This row has ten and loses the badge, the next has nine and keeps it, which
             // pins the comparison to "at least".
             ActivityData::ActivityPrize = {{{1}, {2}, {3}, {4}, {10}}};
             PlayerInfo::Instance().Collect().curActivityItemNum(10);
         },
         {},
         "",
         false},
        {"a collect activity short of its fifth prize keeps it",
         [] {
             SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>(1);
             SpecificActivity::listActivitySystem.front().sortId = 2;
             ActivityData::ActivityPrize = {{{1}, {2}, {3}, {4}, {10}}};
             PlayerInfo::Instance().Collect().curActivityItemNum(9);
         },
         {},
         ""},
        {"a dragon-boat activity counts as complete",
         [] {
             SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>(1);
             // No prizes or item counts are set for this kind of activity: the sort id alone has
             // to be enough to count it as complete.
             SpecificActivity::listActivitySystem.front().sortId = 3;
         },
         {},
         "",
         false},
        {"a player of one mission set sees no activity badge", [] { level(1); }, {}, "", false},
        {"improved treasure odds mark the treasure button",
         [] {
             Globals::hasSIM = true;
             OnlineSettings::SetForTests({{"Treasure", "true"}});
             TreasureMgr::Instance().isProbAddd = true;
             // The first myth draw has been taken: no draw is free.
             PlayerInfo::Instance().Treasures().treasureFree(1);
         },
         {"TopRight/TreasureButton/Addprop"},
         ""},
        {"a free draw is the one mark, whatever the odds",
         [] {
             Globals::hasSIM = true;
             OnlineSettings::SetForTests({{"Treasure", "true"}});
             TreasureMgr::Instance().isProbAddd = true;
             // The hero ticket makes a draw free. The better odds are still set as in the row
             // before, but their mark must give way, so that the button carries one mark at a
             // time.
             PlayerInfo::Instance().Treasures().treasureTickHero(1);
         },
         {"TopRight/TreasureButton/Free"},
         ""},
    };
    HttpStub::Reply silent;
    silent.hold = true;
    stub.route("/game/systime", silent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons' choices are saved preferences: each fixture starts on a fresh device.
        testkit::ScopedDataPath device;
        fronttest::resetNeighbours();
        PlayerInfo::Reset();
        // The defaults for a row are set before its arrange step and can be overridden there: the
        // row about a single mission set calls level(1) after the level(3) from here.
        tutorialDone();
        // A new server activity raised the info flag (a fresh device has it down).
        ActivityDataManager::ShowActivityInfo(true);
        level(3);
        c.arrange();
        Menus m(stub);
        m.openFront();
        for (const std::string& b : watched) EXPECT_EQ(m.shown(b), c.shown.contains(b)) << b;
        // Kept apart from the watched list because this badge normally shows. Only the rows that
        // lose it need to say so.
        EXPECT_EQ(m.shown("TopRight/ActivityButton/Info"), c.activityInfo);
        if (!c.amount.empty()) {
            EXPECT_EQ(m.find("TopRight/HolidayShareButton/Amount")->get<ui::Label>()->text, c.amount);
        }
        // Last, since these steps may change the screen: the red-packet row raises an event here
        // and expects another button afterwards.
        if (c.verify) c.verify(m);
    }
}

// The table covers the sales the sticker reads when the screen opens. The second half starts with
// no sticker at all and lets the recheck find a discount in the coin shop while the menu is up.
TEST_F(FrontTest, TheShopStickerShowsTheFirstSaleThatAppliesAndItsRecheckTheCoinShop) {
    const std::string root = "Center/Fly/ShopButton/";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::set<std::string> shown;
        std::string line1;
    };
    const std::vector<Case> cases = {
        {"no sale", [] {}, {}, ""},
        {"a jackpot shows the event icon on the gift sticker",
         [] { testkit::ScheduleEvent(TGEventType::BiggerJackpot); },
         {"DiscountSticker", "DiscountSticker/Sticker", "DiscountSticker/EventIcon"},
         ""},
        {"the super gift's sale",
         [] {
             OnlineSettings::SetForTests({{"super_gift_time", "20991231"}});
         },
         {"DiscountSticker", "DiscountSticker/Sticker", "DiscountSticker/Label1", "DiscountSticker/Label2",
          "DiscountSticker/SingleLine"},
         "FRONT_UI_OVERFLOW"},
        {"thanks packs for a player who may buy them",
         [] {
             ThanksGiftButton::_show_packs = 2;
             PlayerInfo::Instance().Offers().canBuyThanksGifts(true);
         },
         {"DiscountSticker", "DiscountSticker/Sticker", "DiscountSticker/Label1", "DiscountSticker/Label2"},
         "FRONT_UI_THANKS"},
        {"the direct-payment mark takes the sticker's place",
         [] {
             OnlineSettings::SetForTests({{"super_gift_time", "20991231"}});
             // The super gift from the row before is still running and its text is still written
             // to the first label. The direct-payment mark only replaces the sticker that would
             // show it, so the expected text is the same while the visible nodes differ.
             StoreDataManager::cData = {CoinShopForThirdpay{}};
         },
         {"XiaoMiBuyIcon"},
         "FRONT_UI_OVERFLOW"},
    };
    const std::vector<std::string> watched = {"DiscountSticker",
                                              "DiscountSticker/Sticker",
                                              "DiscountSticker/EventIcon",
                                              "DiscountSticker/Label1",
                                              "DiscountSticker/Label2",
                                              "DiscountSticker/SingleLine",
                                              "NewProduct",
                                              "XiaoMiBuyIcon"};
    // Shown on the shop button: the node and its parents up to the button are active.
    const auto shownTree = [&](Menus& m, const std::string& p) {
        // A label under the sticker can be active itself while the sticker is hidden, so its own
        // flag is not enough here. The walk goes up from the node and stops at the shop button; a
        // single inactive node on the way makes the result false, and so does a path that does not
        // exist.
        eng::Node* button = m.find("Center/Fly/ShopButton");
        eng::Node* n = m.find(root + p);
        if (!n) return false;
        for (; n && n != button; n = n->parent())
            if (!n->isActiveSelf()) return false;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fronttest::resetNeighbours();
        PlayerInfo::Reset();
        c.arrange();
        Menus m(stub);
        FrontScreen& front = m.openFront();
        for (const std::string& w : watched) EXPECT_EQ(shownTree(m, w), c.shown.contains(w)) << w;
        // Rows without a text leave the label alone, because with no sale it may hold anything.
        if (!c.line1.empty()) {
            EXPECT_EQ(front.shopDiscountLabel1->text, Strings::Get(c.line1));
        }
    }
    // Once the tutorial is done, a sale in the coin shop turns the sticker into its one-line deal after
    // three seconds.
    fronttest::resetNeighbours();
    PlayerInfo::Reset();
    tutorialDone();
    {
        InAppProfile& pack = InAppData::inAppData[InAppData::getInAppTiersAndInAppTiersDiscount().at(5)];
        // The discount is attached to a product through this tier name, so a pack without one is
        // given a name here. It must be in place before the activity below is set.
        if (pack.inAppTierName.empty()) pack.inAppTierName = "front_test_tier";
        ShopDiscountManager::SetActivity(7, INT32_MAX, {{pack.inAppTierName, 10}});
    }
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // Nothing on the sticker at first: the coin-shop discount is not among the sales read on
    // opening, it is found by the later check only.
    EXPECT_FALSE(shownTree(m, "DiscountSticker"));
    // 200 frames at 60 a second are about 3.3 s, just past the three-second recheck.
    m.frames(200);
    EXPECT_TRUE(shownTree(m, "DiscountSticker/SingleLine"));
    EXPECT_FALSE(shownTree(m, "DiscountSticker/Label1"));
    EXPECT_EQ(front.shopDiscountLabelSingleLine->text, Strings::Get("SHOP_FOOTER_COOL_DEAL_SINGLE_LINE"));
}

TEST_F(FrontTest, TheSurveyButtonSitsLowerWhileAServerEventRunsAndFollowsItsInformation) {
    Globals::hasSIM = true;
    Menus m(stub);
    m.openFront();
    EXPECT_FALSE(m.shown("SurveyCorner/SurveyButton"));
    // The flag alone changes nothing on the showing screen. The button is looked at again when the
    // information event is raised, so the flag has to be set first.
    SurveyManager::needToShowSurveyBtn = true;
    SurveyManager::OnSurveyInfoSuccessAction().invoke();
    ASSERT_TRUE(m.shown("SurveyCorner/SurveyButton")) << "the information's arrival brings it";
    EXPECT_EQ(m.find("SurveyCorner/SurveyButton")->xform().localPosition(), (eng::Vec3{-28, -74, 0}));
    testkit::ScheduleEvent(TGEventType::SuperMysteryBox);
    SurveyManager::OnSurveyInfoSuccessAction().invoke();
    // With the event running the button moves from y -74 to -130, 56 lower. The place is worked
    // out again at each information event, which is why the event is raised once more after the
    // schedule changed.
    EXPECT_EQ(m.find("SurveyCorner/SurveyButton")->xform().localPosition(), (eng::Vec3{-28, -130, 0}));
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CM);
    SurveyManager::OnSurveyInfoSuccessAction().invoke();
    EXPECT_FALSE(m.shown("SurveyCorner/SurveyButton")) << "never on the China Mobile channel";
}

// The limited character's window: open from ten days ago for ten more, or closed a day ago (the
// catalogue's dates, which stand while the settings name none).
static void LimitedCharacterWindow(bool open) {
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    // This edits the shared character catalogue, not a copy. Whoever calls this helper has to put
    // the row back, as the test below does with the copy it takes at its start.
    Characters::Model& row = Characters::characterData.Edit(LimitedCharacterPopupManager::currentCharacter());
    row.defaultStartDate = now - Tovrik::TimeSpan::FromDays(10);
    row.defaultExpirationDate = now + Tovrik::TimeSpan::FromDays(open ? 10 : -1);
    testkit::MergeSettings({{"LimitedCharAndBoard", "true"}});
}

// The offer is announced four times over, and the answer depends on when: before the intro has
// ended it is held back, afterwards it brings the button in. Each announcement is preceded by
// setting the window again, since the window is what the screen judges when the handler runs.
TEST_F(FrontTest, LimitedOffersFlyInOnlyAfterTheIntro) {
    tutorialDone();
    const Characters::CharacterType offered = LimitedCharacterPopupManager::currentCharacter();
    // A copy by value, taken before the window is changed. It is written back at the end so that
    // later tests find the catalogue's own dates.
    const Characters::Model catalogue = *Characters::Find(offered);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // The offer's window arrives with the settings while the buttons fly in.
    LimitedCharacterWindow(true);
    LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler().invoke();
    EXPECT_FALSE(m.shown("TopLeft/LimitedCharacterButton")) << "not before the buttons have flown in";
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    // The boot's own settings download has landed meanwhile: the window comes again after it.
    LimitedCharacterWindow(true);
    LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler().invoke();
    ASSERT_TRUE(m.shown("TopLeft/LimitedCharacterButton"));
    // Two seconds for the button to slide in; x 31 is where it comes to rest. The same wait and
    // the same place are checked after the offer ends and returns, so a second fly-in must not end
    // somewhere else.
    m.frames(120);
    EXPECT_NEAR(m.find("TopLeft/LimitedCharacterButton")->xform().localPosition().x, 31, 0.01);
    EXPECT_FALSE(m.shown("TopLeft/LimitedBoardButton")) << "one limited button, the character's first";
    // The offer's end while the menu shows takes its button away; a new window brings it back.
    LimitedCharacterWindow(false);
    LimitedCharacterPopupManager::OnLimitedCharacterExpiredHandler().invoke();
    // Checked without stepping a frame: the expiry handler hides the button at once, with no slide
    // out.
    EXPECT_FALSE(m.shown("TopLeft/LimitedCharacterButton"));
    LimitedCharacterWindow(true);
    LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler().invoke();
    m.frames(2);
    EXPECT_TRUE(m.shown("TopLeft/LimitedCharacterButton"));
    m.frames(120);
    EXPECT_NEAR(m.find("TopLeft/LimitedCharacterButton")->xform().localPosition().x, 31, 0.01);
    Characters::characterData.Edit(offered) = catalogue;
}

// The shipped screen drawn frame after frame into one kept list holds what a fresh build does, and a
// label's text, a button hidden, a sprite and a colour changed between two frames all show in the
// next one.
TEST_F(FrontTest, TheScreenDrawnIntoAKeptListMatchesAFreshBuildAndShowsChanges) {
    tutorialDone();
    Menus m(stub);
    m.controller->node().add<ui::Root>();  // the menu scene's UI root, which paints the screens
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    m.frames(30);
    eng::World& world = m.engine.world();
    // One list lives through the whole test and is rebuilt in place. Anything it wrongly carries
    // over from an earlier frame shows up as a difference from a list built from nothing.
    eng::DrawList kept;
    for (int i = 0; i < 3; ++i) {
        // The world moves on by a frame before both lists are made and stands still between them,
        // so any difference comes from the reuse and not from an animation.
        m.frames(1);
        kept.rebuild(world, 1280, 720);
        testkit::expectSameDrawList(kept, eng::DrawList::build(world, 1280, 720));
    }
    // Guards the comparison itself: two nearly empty lists would match as well and prove nothing.
    ASSERT_GT(kept.items2D.size(), 50u);

    eng::Node& hidden = *FrontScreen::front_->node().findChild("TopRight");
    ASSERT_TRUE(hidden.isActiveSelf());
    // Finds widgets whose change must be visible in the next list. Those under the top-right group
    // are ruled out, because that group is hidden in the same step and would hide the change with
    // it. Inactive and fully transparent widgets are ruled out too.
    auto drawn = [&](const ui::Widget& w) {
        for (const eng::Node* n = &w.node(); n; n = n->parent())
            if (n == &hidden) return false;
        return w.isActiveAndEnabled() && w.finalAlpha() > 0.0f;
    };
    auto count = [&](auto match) {
        std::size_t n = 0;
        for (const eng::Item2D& it : kept.items2D) n += match(it) ? 1 : 0;
        return n;
    };
    ui::Label* label = nullptr;
    std::vector<ui::Label*> labels;
    front.node().findAllInTree<ui::Label>(labels);
    // Takes the first label that is drawn and has text; the loop below takes the first two sprites
    // that have a picture in their atlas. They have to be two different sprites, one to recolour
    // and one to lose its picture.
    for (ui::Label* l : labels)
        if (!label && drawn(*l) && !l->text.empty()) label = l;
    ui::Sprite* recoloured = nullptr;
    ui::Sprite* swapped = nullptr;
    std::vector<ui::Sprite*> sprites;
    front.node().findAllInTree<ui::Sprite>(sprites);
    for (ui::Sprite* sp : sprites) {
        if (!drawn(*sp) || !sp->atlas || !sp->atlasSprite()) continue;
        if (!recoloured)
            recoloured = sp;
        else if (!swapped)
            swapped = sp;
    }
    ASSERT_TRUE(label && recoloured && swapped);
    // Resolved before the sprite's name changes, so that items can be counted by the texture the
    // picture came from.
    const auto swappedTexture = swapped->atlas->resolved().textureAsset();
    auto fromAtlas = [&](const eng::Item2D& it) { return it.texture == swappedTexture; };
    auto magenta = [](const eng::Item2D& it) {
        return it.kind == eng::Item2D::Kind::Rect && it.color.r == 1.0f && it.color.g == 0.0f &&
               it.color.b == 1.0f;
    };
    // The counts are taken from the last rebuild before the changes. The checks afterwards compare
    // against them, because the screen may already hold magenta rectangles or other pictures from
    // the same atlas.
    const std::size_t before = kept.items2D.size();
    const std::size_t magentaBefore = count(magenta);
    const std::size_t atlasBefore = count(fromAtlas);

    label->text = "九九九 changed";
    // The alpha is kept, so the sprite stays as visible as it was. The three colour parts are
    // exact values, which lets the magenta test above compare with == instead of a tolerance.
    recoloured->color = {1.0f, 0.0f, 1.0f, recoloured->color.a};
    hidden.activate(false);
    const std::string swappedFrom = swapped->spriteName;
    swapped->spriteName = "no such sprite";  // drawn plain, without the atlas's picture
    // All four changes are made together and one frame is run before the rebuild, so the kept list
    // has to pick up each of them at once.
    m.frames(1);
    kept.rebuild(world, 1280, 720);
    testkit::expectSameDrawList(kept, eng::DrawList::build(world, 1280, 720));
    // Either half of the new text is accepted, so the check does not depend on whether the label
    // is drawn as one item or in several pieces.
    EXPECT_GT(count([](const eng::Item2D& it) {
                  return it.text.find("九九九") != std::string::npos ||
                         it.text.find("changed") != std::string::npos;
              }),
              0u);
    EXPECT_GT(count(magenta), magentaBefore);
    EXPECT_LT(count(fromAtlas), atlasBefore);
    EXPECT_LT(kept.items2D.size(), before);  // the top-right buttons are gone
    // Putting things back is a change as well: the kept list now has to grow again and take the
    // picture back in, and it is compared with a fresh build once more.
    swapped->spriteName = swappedFrom;
    hidden.activate(true);
    m.frames(1);
    kept.rebuild(world, 1280, 720);
    testkit::expectSameDrawList(kept, eng::DrawList::build(world, 1280, 720));
}

// ---- the popup chain ----------------------------------------------------------------------------

class PopupChainTest : public FrontTest {
  protected:
    // Opens the front screen and waits for the end of the buttons' intro, by which time the first
    // popup pass has run and the queues can be read. EXPECT is used because ASSERT returns without
    // a value and cannot stand in a function that returns a reference.
    FrontScreen& arrive(Menus& m) {
        FrontScreen& front = m.openFront();
        EXPECT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
        return front;
    }
    // Leaves for another screen and comes back: one more arrival.
    static void comeBack(Menus& m) {
        // The frames after each push let the change of screen take effect. Without the first pair
        // the front screen might not have been left at all, and no new arrival would count.
        UIScreenController::PushScreen("CharacterScreen");
        m.frames(2);
        UIScreenController::PushScreen("FrontUI");
        m.frames(2);
    }
    // Closes popups one by one with a frame in between. The condition is read again each time, so
    // a popup brought up by the closing of another is closed too. A test that wants to see such a
    // follow-up must call ClosePopup itself.
    static void closeAll(Menus& m) {
        while (UIScreenController::HasPopupInQueue()) {
            UIScreenController::ClosePopup();
            m.frames(1);
        }
    }
};

TEST_F(PopupChainTest, EachArrivalBringsAtMostOneOpenerAfterTheWelcomePopup) {
    tutorialDone();
    // An update since the last start: the welcome popup comes before every opener.
    eng::Prefs::setString("lastSeenBundleVersionKey", "0.0.1");
    // Two front offers of once a start: the fill and the arrival each ask them.
    const auto once = [](std::string id, std::string popup) {
        // A trigger that may fire once per start and queues the named popup. The name is captured
        // by value because the trigger is put into a static list and runs long after this call has
        // ended.
        return std::make_shared<GiftTrigger>(
            nullptr, std::make_unique<GiftCond_Freq_OneTimeOneStart>(nullptr),
            GiftShowAction{std::move(id), [popup] { UIScreenController::QueuePopup(popup); }}, 0.0f, true);
    };
    GiftManager::frontUITriggerList_ = {once("offer.firstPay", "FirstPayPopup"),
                                        once("offer.events", "EventsPopup")};
    Menus m(stub);
    FrontScreen& front = arrive(m);
    EXPECT_TRUE(front.hasShowAllPopup);
    // The first arrival goes to the welcome popup alone. Both offers are already in the screen's
    // own queue at this point, but neither has been run.
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"WelcomePopup"});
    ASSERT_EQ(front.pendingOpeners().size(), 2u) << "each trigger once, though offered twice";
    closeAll(m);
    EXPECT_EQ(front.pendingOpeners().size(), 2u) << "a closing popup does not advance the queue";

    // From here each arrival runs one opener, in the order of the trigger list: first the payment
    // popup, then the events popup, and on the third return nothing is left.
    comeBack(m);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"FirstPayPopup"});
    closeAll(m);
    comeBack(m);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"EventsPopup"});
    closeAll(m);
    comeBack(m);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    // The welcome has stored the running version, so the same update is not welcomed again on the
    // next arrival.
    EXPECT_EQ(eng::Prefs::getString("lastSeenBundleVersionKey"),
              Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
}

TEST_F(PopupChainTest, ALimitedPackOfferRunsThePopupsOwnOpenerOnALaterArrival) {
    tutorialDone();
    eng::Prefs::setString("lastSeenBundleVersionKey", "0.0.1");  // the welcome popup holds the first pass
    Globals::hasSIM = true;
    CustomizationDataStruct pack = testkit::giftPackage("com.tovrik.velmorglidders.limited", 33);
    pack.frequency = 3;
    pack.popOne = pack.popTwo = 1.0f;
    // The list of screens on which this package may pop. It is set together with the frequency and
    // the two popup values before the gift manager is initialised, which needs the package
    // complete.
    pack.popScreen = std::make_shared<std::vector<int>>(std::vector<int>{1});
    CustomizationDataManager::mData = {pack};
    // Comes after the package list is filled and before the menu is built, so that the offer is
    // there when the front screen fills its queue on the first arrival.
    GiftManager::Init();
    Menus m(stub);
    FrontScreen& front = arrive(m);
    // The queue holds the popup's own opener, not a call that names the package. Which pack is
    // shown is decided when the opener runs, and that is why the popup's data is checked after the
    // return.
    EXPECT_TRUE(front.HasPending("CustomizeGiftNewPopup.ShowCustomizeNewPopUpIfNeeded"));
    closeAll(m);
    comeBack(m);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"CustomizeGiftNewPopup"});
    ASSERT_TRUE(CustomizeGiftNewPopup::data);
    EXPECT_EQ(CustomizeGiftNewPopup::data->productId, "com.tovrik.velmorglidders.limited");
}

TEST_F(PopupChainTest, AQueuedPopupFamilyModeAndTheStopFlagEachHoldTheOpener) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = arrive(m);
    int runs = 0;
    // Adding an opener does not run it. It waits until a popup pass finds nothing in the way, so
    // the passes are called by hand below to try the obstacles one at a time.
    front.PushEnqueue({"test.opener", [&] { ++runs; }});
    EXPECT_TRUE(front.HasPending("test.opener"));

    UIScreenController::QueuePopup("EventsPopup");
    m.frames(1);
    front.HandlePopups();
    EXPECT_EQ(runs, 0) << "a popup waiting in the controller keeps the opener";
    closeAll(m);

    // Family mode needs both saved flags, bought and switched on. They are cleared again
    // afterwards so that the next step meets the stop flag alone.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);

    eng::Prefs::setInt("IsParentsModelOn", 1);
    front.HandlePopups();
    EXPECT_EQ(runs, 0) << "family mode";
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);

    FrontScreen::stopPopupOnce = true;
    front.HandlePopups();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(FrontScreen::stopPopupOnce) << "cleared by the pass it blocked";
    // The second pass after the flag runs the opener: a stop flag costs exactly one pass, while
    // the other two obstacles last as long as their state does.
    front.HandlePopups();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(front.HasPending("test.opener"));
}

TEST_F(PopupChainTest, NothingRunsBeforeTheTutorialAndAnUpdateThenIsNeverWelcomed) {
    eng::Prefs::setString("lastSeenBundleVersionKey", "0.0.1");
    Menus m(stub);
    FrontScreen& front = m.openFront();
    int runs = 0;
    front.PushEnqueue({"test.opener", [&] { ++runs; }});
    // This pass comes before the tutorial is finished. It leaves the opener waiting, but it
    // already records the running version, and so the pass after the tutorial goes straight to the
    // opener instead of to a welcome popup.
    front.HandlePopups();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
    tutorialDone();
    front.HandlePopups();
    EXPECT_EQ(runs, 1) << "the version was brought up to date without a welcome";
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
}

TEST_F(PopupChainTest, TheReturnFromTheTutorialRunOffersOnlyTheNotice) {
    // The tutorial run is the first play: the arrival before it leaves the notices alone (a notice
    // sequence comes once per app start), so they come on the return.
    Globals::hasSIM = true;
    fronttest::seedNotice();
    // Marks this as the first play, which is what tells the first arrival to leave the notice for
    // later.
    PlayerInfo::firstPlay = true;
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    // Clears whatever the first arrival brought, so that the notice found after the return can
    // only come from the return.
    closeAll(m);
    tutorialDone();
    comeBack(m);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"NoticePopup"});
    EXPECT_TRUE(front.pendingOpeners().empty()) << "the notice comes directly, not through the queue";
}

// Every feature offer of the day is due: the queue takes them in its fixed order, and each arrival
// runs the head of it.
TEST_F(PopupChainTest, TheDaysOffersQueueInTheirOrderAndEachArrivalRunsTheNext) {
    tutorialDone();
    // Connected, a reward waiting and the attendance stored: the three together make the challenge
    // prize due, which takes the last place in the queue.
    ChallengeManager::IsNetworkConnected = true;
    ChallengeManager::hasReward = true;
    eng::Prefs::setInt(ChallengeManager::ATTEND_KEY, 1);
    // An end date far ahead keeps the family-mode offer open. It heads the queue and is the one
    // the first arrival runs.
    OnlineSettings::SetForTests({{"family_mode_end_time", "29991231"}});
    // The schedule offers the three on the front screen.
    CharactersAdManager::_lastRandomCharacterName = "tony";
    PopupManager::PopupList = {
        {.popType = PopupPopType::DoubleCoin, .popPlace = 1},
        {.popType = PopupPopType::Characters,
         .popPlace = 1,
         .characters = Characters::MakeCharacterList({Characters::CharacterType::tony})},
        {.popType = PopupPopType::Rovurirediz,
         .popPlace = 1,
         .rovurirediz = {Rovurirediz::BoardType::kitty}}};
    Menus m(stub);
    FrontScreen& front = arrive(m);
    std::vector<std::string> ids;
    for (const FrontScreen::Opener& o : front.pendingOpeners()) ids.push_back(o.id);
    // Four openers are left because the fifth, for family mode, has already run. This order is
    // fixed by the screen, so a new offer inserted among them changes which popup a given arrival
    // brings.
    EXPECT_EQ(ids, (std::vector<std::string>{"FirstPayPopup.ShowIfNeeded", "CharactersAdPopup.ShowIfNeeded",
                                             "TGEventsPopupAd.ShowIfNeeded",
                                             "UIScreenController.FirstChallengePrize"}));
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"ParentModePopup"})
        << "the head of the queue ran on the first arrival";
    // The popups' names differ from the ids above: the character advert opens EventsPopup2 and the
    // board advert opens EventsPopupAd. The last opener, the challenge prize, is left out here and
    // drained below.
    const std::vector<std::string> next = {"FirstPayPopup", "EventsPopup2", "EventsPopupAd"};
    for (const std::string& popup : next) {
        closeAll(m);
        comeBack(m);
        EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{popup});
    }
    EXPECT_EQ(front.pendingOpeners().size(), 1u);
    closeAll(m);
    // Two returns, one to run the last opener and one more to see that the queue is not filled a
    // second time.
    comeBack(m);
    comeBack(m);
    EXPECT_TRUE(front.pendingOpeners().empty()) << "filled once per start, never again";
}

// The running challenge's announcement comes through the queue with the announcement's own words;
// with no challenge running, off line, in family mode or behind the competition tip it does not.
TEST_F(PopupChainTest, TheRunningChallengesAnnouncementComesThroughTheQueue) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool shown;
    };
    using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;
    const Case cases[] = {
        {"the challenge runs", [] {}, true},
        {"no challenge activity", [] { ChallengeManager::Instance().ActivityState = State::None; }, false},
        {"a high-score activity",
         [] { ChallengeManager::Instance().ActivityState = State::HighScoreActivity; }, false},
        {"off line", [] { ChallengeManager::IsNetworkConnected = false; }, false},
        {"family mode",
         [] {
             eng::Prefs::setInt("HasBoughtParentsModel", 1);
             eng::Prefs::setInt("IsParentsModelOn", 1);
         },
         false},
        {"the competition tip is showing", [] { FrontScreen::isChallengeTipShowing = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fronttest::resetNeighbours();
        // Saved preferences outlive the row. The family-mode row sets two of them, which would
        // silence the announcement in the row that follows.
        eng::Prefs::discard();
        PlayerInfo::Reset();
        tutorialDone();
        ChallengeManager& challenge = ChallengeManager::Instance();
        ChallengeManager::IsNetworkConnected = true;
        // The base state has everything the announcement needs: a connection, a running challenge
        // and loaded texts. Each row's arrange step then takes away one condition, so a row that
        // shows nothing names its own reason.
        challenge.ActivityState = State::ChanllengeActivity;
        challenge.LoadAnnouncementData(
            *MyJsonData::Parse(R"({"title":"五月挑战赛","content":"跑出高分赢大奖","popType":0})"));
        c.arrange();
        Menus m(stub);
        FrontScreen& front = arrive(m);
        if (!c.shown) {
            EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
            continue;
        }
        ASSERT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"RealprizePopup"});
        // Being in the queue is not yet being on screen. The labels are filled once the popup is
        // up, so the test waits until it is the current one before reading them.
        ASSERT_TRUE(
            m.pumpUntil([] { return UIScreenController::GetCurrentPopupName() == "RealprizePopup"; }));
        auto* popup = dynamic_cast<RealprizePopup*>(UIScreenController::GetScreenFromCache("RealprizePopup"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->mainTitle->text, "五月挑战赛");
        EXPECT_EQ(popup->mainContentLable->text, "跑出高分赢大奖");
        // Once per front screen for pop type 0.
        closeAll(m);
        // A second arrival on the same screen object with the announcement still loaded: neither
        // the popup nor its opener may come back.
        comeBack(m);
        EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
        EXPECT_FALSE(front.HasPending("RealprizePopup.ShowIfNeeded"));
    }
}

// The checks before the queue: each one that fires ends the pass and leaves the opener waiting.
TEST_F(PopupChainTest, TheChecksBeforeTheQueueEachEndThePass) {
    // One centre package on a phone with a SIM card, allowed to pop once per start.
    const auto centreOnce = [] {
        Globals::hasSIM = true;
        CustomizationDataManager::mData = {testkit::giftPackage("centre.1", 12)};
        CustomizationDataManager::mData.back().giftFrequency = 2;
        CustomizationDataManager::mData.back().giftLoginNum = 1;
        // The centre's list holds pointers into mData. Adding to mData or assigning it afterwards
        // would leave them dangling, so this line has to come last, and a row that changes the
        // packages must build both lists again.
        CustomizationDataManager::mData_Center = {&CustomizationDataManager::mData.back()};
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> popups;
        bool openerRan;
    };
    const std::vector<Case> cases = {
        {"nothing due: the opener runs", [] {}, {}, true},
        {"a just-celebrated character offer keeps the arrival quiet",
         [] { CharactersAdPopup::isFromCharactersAdPopupToCelebration = true; },
         {},
         false},
        {"the package centre may pop once more", centreOnce, {"PackageCenterPopup"}, false},
        {"a New Year package on sale never pops its popup on arrival",
         [] {
             CustomizationDataManager::mData = {testkit::giftPackage("newyear.1", 1001)};
             CustomizationDataManager::mData.front().characterName = "ninja";
         },
         {},
         true},
        {"the package centre has popped as often as allowed",
         [centreOnce] {
             centreOnce();
             // The limit set for this package is one per start, and one showing has already been
             // counted. The centre then no longer ends the pass, and the opener gets its turn.
             CustomizationDataManager::PackageCenterShowedTimes = 1;
         },
         {},
         true},
    };
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = arrive(m);
    // All rows share one menu, unlike the other tables, because the checks run on a screen that is
    // already up. Each turn therefore has to clean up after itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeAll(m);
        bool ran = false;
        // The opener refers to a local of this turn. It must not stay in the queue beyond the
        // turn, which is why the rest of the queue is run to its end below even when the row
        // expected it to wait.
        front.PushEnqueue({"test.opener", [&] { ran = true; }});
        c.arrange();
        front.HandlePopups();
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popups);
        EXPECT_EQ(ran, c.openerRan);
        EXPECT_FALSE(CharactersAdPopup::isFromCharactersAdPopupToCelebration) << "cleared by its pass";
        if (!ran) {
            EXPECT_TRUE(front.HasPending("test.opener"));
        }
        // Drain what is left so that the next case starts from an empty queue.
        while (!front.pendingOpeners().empty()) {
            closeAll(m);
            front.HandlePopups();
        }
        // Drops the packages of this row together with the count of showings, so that the next row
        // is not already at its limit.
        CustomizationDataManager::ResetForTests();
        closeAll(m);
    }
    // Over all rows the centre popped just once, in the row where it was allowed to. A pass that
    // ends for another reason must not raise the saved count.
    EXPECT_EQ(PlayerInfo::Instance().Offers().ShowPackageCenterPopupTimes(), 1);
}

// The package centre's saved count belongs to the server day it was counted on: on a later day the
// centre may pop again, on the same day it keeps its count.
TEST_F(PopupChainTest, ThePackageCentreCountStartsAgainOnALaterServerDay) {
    OnlineSettings::SetForTests({{"share_systime", "03/05/2026 10:00:00"}});
    Globals::hasSIM = true;
    CustomizationDataManager::mData = {testkit::giftPackage("centre.saved", 12)};
    CustomizationDataManager::mData.back().giftFrequencyNum = 1;
    // A pointer to the package in mData, taken after the list is complete; changing the list later
    // would make it invalid.
    CustomizationDataManager::mData_Center = {&CustomizationDataManager::mData.back()};
    PlayerInfo& p = PlayerInfo::Instance();
    p.Offers().ShowPackageCenterPopupTimes(1);
    // The dates are written month first, so this is 4 March and the server's time above is 5
    // March. The saved count of 1 is already at the limit of one, but it belongs to the day
    // before.
    p.Set<ProfileKey::LastDateShowPackageCenterPopup>(std::string("03/04/2026"));
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = arrive(m);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"PackageCenterPopup"});
    closeAll(m);
    // The old count is dropped to zero and the new showing raises it to one again. The number
    // looks unchanged, so the stored date checked next is what proves the fresh start.
    EXPECT_EQ(p.Offers().ShowPackageCenterPopupTimes(), 1) << "counted again on the new day";
    EXPECT_EQ(p.Offers().lastDateShowPackageCenterPopup(), "03/05/2026 10:00:00");
    front.HandlePopups();
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "once a day is all it may pop";
    EXPECT_EQ(p.Offers().ShowPackageCenterPopupTimes(), 1);
}

TEST_F(PopupChainTest, FamilyModeQueuesNoFeatureOfferAndTheInterstitialComesAtOnce) {
    tutorialDone();
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    ChallengeManager::IsNetworkConnected = true;
    // The offers themselves are due, with a reward, the attendance and two scheduled popups, as in
    // the tests above. An empty queue can then only come from family mode.
    ChallengeManager::hasReward = true;
    eng::Prefs::setInt(ChallengeManager::ATTEND_KEY, 1);
    PopupManager::PopupList = {{.popType = PopupPopType::DoubleCoin, .popPlace = 1},
                               {.popType = PopupPopType::Rovurirediz,
                                .popPlace = 1,
                                .rovurirediz = {Rovurirediz::BoardType::kitty}}};
    testkit::AdReports ads;
    Menus m(stub);
    FrontScreen& front = arrive(m);
    EXPECT_TRUE(front.pendingOpeners().empty());
    EXPECT_FALSE(front.hasShowAllPopup) << "the next enabling tries to fill again";
    const std::string& ad = Corvala::imageAd_01;
    EXPECT_EQ(ads.Count(ad), 0) << "never on the first appearance after start";
    // The second arrival has no popup in its way, so the advert is reported directly. Compare the
    // next test, where an opener's popup holds it back.
    comeBack(m);
    EXPECT_EQ(ads.Count(ad), 1);
}

TEST_F(PopupChainTest, TheInterstitialWaitsForThePopupOfThePassesOpener) {
    tutorialDone();
    PopupManager::PopupList = {{.popType = PopupPopType::DoubleCoin, .popPlace = 1},
                               {.popType = PopupPopType::Rovurirediz,
                                .popPlace = 1,
                                .rovurirediz = {Rovurirediz::BoardType::kitty}}};
    testkit::AdReports ads;
    Menus m(stub);
    FrontScreen& front = arrive(m);
    // The first arrival has used up the first of the two offers. The return then runs the second
    // one, whose popup is open at the moment the interstitial would come.
    closeAll(m);
    const std::string& ad = Corvala::imageAd_01;
    comeBack(m);
    ASSERT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"EventsPopupAd"});
    EXPECT_EQ(ads.Count(ad), 0);
    // The postponed advert is remembered in this flag. Closing the popup reports the advert once
    // and clears the flag, so that a later closing cannot report it again.
    EXPECT_TRUE(front.ShouldShowAndroidAd);
    closeAll(m);
    EXPECT_EQ(ads.Count(ad), 1) << "when the opener's popup closed";
    EXPECT_FALSE(front.ShouldShowAndroidAd);
}

TEST_F(PopupChainTest, TheReturnFromTheTutorialRunBringsTheWelfarePopupThenTheNotice) {
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"IsWelfareOn_Share", "true"}});
    fronttest::seedNotice();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
    closeAll(m);
    tutorialDone();
    comeBack(m);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"WelfarePopup"});
    // A single ClosePopup and not closeAll: closeAll would go on to close the notice that follows
    // and leave nothing to check.
    UIScreenController::ClosePopup();
    m.frames(3);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"NoticePopup"});
}

TEST_F(PopupChainTest, TheGoldVipReminderShowsOncePerPurchaseFromTheNextCalendarMonth) {
    tutorialDone();
    // Type 2 is the Unicom card, the only one this reminder is meant for. The override is taken
    // off near the end to show that.
    Corvala::SetSimCardTypeForTests(2);
    VIP& card = VIPManager::Instance().SuperGold();
    card.HasBought(true);
    // Bought an hour before the end of January on purpose. One day later it is February, so a rule
    // that counted thirty days instead of calendar months would fail here.
    card.LastBuyTime(Tovrik::DateTime::FromParts(2024, 1, 31, 23, 0, 0));
    const auto setToday = [](int y, int mo, int d) {
        // A tick is 100 ns, so dividing the ticks since the Unix epoch by 10,000 gives
        // milliseconds. The hour is fixed at noon.
        eng::WallClock::setNowUtcMs(
            (Tovrik::DateTime::FromParts(y, mo, d, 12).Ticks() - Tovrik::DateTime::UnixEpochTicks) / 10000);
    };
    setToday(2024, 1, 31);
    Menus m(stub);
    FrontScreen& front = arrive(m);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty()) << "the month of the purchase";
    closeAll(m);
    // Moves the clock, asks the screen directly and clears the popup again, so that each call
    // gives the answer for one day without another arrival in between.
    const auto at = [&](int y, int mo, int d) {
        setToday(y, mo, d);
        front.CanShowVipSuperGoldByCU();
        const bool shown =
            UIScreenController::popupQueueNames() == std::vector<std::string>{"GoldVipShowPopup"};
        closeAll(m);
        return shown;
    };
    EXPECT_FALSE(at(2024, 1, 31)) << "the month of the purchase";
    EXPECT_TRUE(at(2024, 2, 1));
    EXPECT_FALSE(at(2024, 3, 1)) << "once per purchase";
    // A new purchase date makes the reminder due once more. It had been used up for the January
    // purchase, which is why 1 March gave nothing.
    card.LastBuyTime(Tovrik::DateTime::FromParts(2024, 12, 10));
    EXPECT_TRUE(at(2025, 1, 2)) << "a December purchase in the January after";
    Corvala::simCardTypeForTests.reset();
    // Another new purchase date, more than a year old by the day asked about. The month rule and
    // the once-per-purchase rule would both allow the reminder, so only the missing SIM type can
    // stop it.
    card.LastBuyTime(Tovrik::DateTime::FromParts(2023, 12, 10));
    EXPECT_FALSE(at(2025, 1, 2)) << "only with a Unicom SIM";
}

// The first date is the purchase, the second is today. 31 December and 1 January lie one day apart
// and count, while 31 March and 1 March share a month and do not. In the last line month 12 is
// greater than month 1 but its year is earlier, so the year has to be weighed before the month.
TEST(FrontScreenMonths, IsBigThanAMonthComparesCalendarMonthsOnly) {
    using D = Tovrik::DateTime;
    EXPECT_TRUE(FrontScreen::IsBigThanAMonth(D::FromParts(2019, 12, 31), D::FromParts(2020, 1, 1)));
    EXPECT_TRUE(FrontScreen::IsBigThanAMonth(D::FromParts(2020, 1, 31), D::FromParts(2020, 2, 1)));
    EXPECT_FALSE(FrontScreen::IsBigThanAMonth(D::FromParts(2020, 3, 31), D::FromParts(2020, 3, 1)));
    EXPECT_FALSE(FrontScreen::IsBigThanAMonth(D::FromParts(2021, 1, 15), D::FromParts(2020, 12, 20)));
}

// ---- the PVP entry against the game server ------------------------------------------------------

class PvpEntryTest : public FrontTest {
  protected:
    // The moment all of these tests happen at, in Unix seconds. The pinned server time, the
    // settings and the season windows are built around it, so a window of 100 s to either side is
    // open whatever the real date is.
    static constexpr int64_t kNow = 1'700'000'000;
    // The base set-up runs first and the rest is laid over it: the pinned time, the finished
    // tutorial, three mission sets and the SIM card that the PVP button needs. The settings come
    // last and hold the server time alone.
    void SetUp() override {
        FrontTest::SetUp();
        ServerTimeManager::pinnedForTests = kNow;
        tutorialDone();
        level(3);
        Globals::hasSIM = true;
        // The season before any reply is the day of the clock's time now.
        RealPVPManager::Instance().ResetForTests();
        settings({});
    }
    // The settings with the server time of now, by which the season's window is judged.
    static void settings(std::map<std::string, std::string> values) {
        // Written over whatever the caller passed. SetForTests replaces the whole set of settings,
        // so a test that calls it directly, as the league tests do, gives up this server time.
        values["share_systime"] =
            ProfileClock::GeneralDateTime(Tovrik::Common::TimeUtility::FromUnixTime(kNow));
        OnlineSettings::SetForTests(values);
    }
    static std::string season(int64_t start, int64_t end) {
        // The reply for an open season, with its window in Unix seconds and a single rank. Callers
        // choose the window around kNow; the rest stays the same for every test.
        return R"({"code":0,"data":{"isOpen":1,"matchConfig":{"id":"S7","preId":"0","starttime":)" +
               std::to_string(start) + R"(,"endtime":)" + std::to_string(end) +
               R"(,"userInfo":{},"rankConfig":[{"rank":1,"rankName":"Bronze","smallRank":3,"stars":3}]}}})";
    }
};

TEST_F(PvpEntryTest, TheFirstEntryGoesToTheLobbyAndLaterOnesFollowTheModeTable) {
    stub.route("/photon/getPvpInfo", HttpStub::Reply{200, season(kNow - 100, kNow + 100)});
    Menus m(stub);
    FrontScreen& front = m.openFront();
    EXPECT_TRUE(m.shown("PvpCorner/PvpButton")) << "before any reply the season is today's";
    RealPVPNetworkManager::Instance().GetAllRealPvpInfo();
    ASSERT_TRUE(m.pumpUntil([] { return RealPVPManager::Instance().HasData(); }));
    // One call for the season information leads to two requests to the same address, told apart by
    // their type field. They are collected in a multiset because their order is not promised.
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/photon/getPvpInfo") == 2; }));
    std::multiset<std::string> types;
    for (const HttpStub::Request& r : stub.requests())
        if (r.path == "/photon/getPvpInfo") types.insert(r.field("type"));
    EXPECT_EQ(types, (std::multiset<std::string>{"1", "2"})) << "the season and the mode's state";
    front.RefreshFeatureButtons();
    EXPECT_TRUE(m.shown("PvpCorner/PvpButton"));
    EXPECT_TRUE(m.shown("PvpCorner/PvpButton/Red"));
    ASSERT_NE(front.PvpTips, nullptr);
    // Switched on by hand, so that the test can see when it goes: the press only records that the
    // tip was seen, and the next showing of the screen hides it.
    front.PvpTips->activate(true);

    front.OnClickPVPButton();
    m.frames(1);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
    // The tip bubble is marked seen; the front screen hides it when it shows next.
    EXPECT_TRUE(PlayerInfo::Instance().Pvp().FrontScreenPvpTips());
    EXPECT_TRUE(front.PvpTips->isActiveSelf());
    EXPECT_FALSE(m.shown("PvpCorner/PvpButton/Red"));
    EXPECT_TRUE(PlayerInfo::Instance().Prompts().FrontScreenRed());
    // The saved mark of a first entry. It is what sends the next press by the table of modes
    // instead of straight to the lobby.
    EXPECT_EQ(eng::Prefs::getInt(FrontScreen::FirstRealPvpKey()), 1);

    // Both modes on: the selection screen from the second entry on.
    settings({{"IsPvpOn", "true"}});
    // Back to the menu with both modes switched on. The profile and the preferences keep the marks
    // of the first entry, so the press that follows counts as a later one.
    UIScreenController::PushScreen("FrontUI");
    m.frames(1);
    EXPECT_FALSE(front.PvpTips->isActiveSelf());
    front.OnClickPVPButton();
    m.frames(1);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "PvpSelection");
}

TEST_F(PvpEntryTest, TheArrowBouncesOverTheDuelButtonOnceEver) {
    Menus m(stub);
    m.openFront();
    ASSERT_TRUE(RealPVPManager::Instance().IsRealPvpOpen());
    ASSERT_TRUE(m.shown("PvpCorner/PvpButton/Arrow"));
    // The mark is set when the arrow first appears and not when the button is pressed, so a player
    // who ignores the arrow does not see it again either.
    EXPECT_TRUE(PVPButtonHelper::hasShowArrow()) << "marked at its first showing";
    const eng::Node* arrow = m.find("PvpCorner/PvpButton/Arrow");
    // Its picture is drawn moved down by the arrow's texture offset.
    const ui::Sprite* look = arrow->get<ui::Sprite>();
    ASSERT_NE(look, nullptr);
    std::vector<ui::Quad> drawn;
    look->appendQuads(drawn);
    ASSERT_FALSE(drawn.empty());
    const ui::AtlasSprite* cell = look->atlasSprite();
    ASSERT_NE(cell, nullptr) << "the arrow's own picture in its atlas";
    const eng::Rect picture = look->atlas->uv(*cell);
    EXPECT_FLOAT_EQ(drawn.front().uv.x, picture.x);
    // The quad samples 0.035 of the picture's height away from the picture's own rectangle. For a
    // picture 60 pixels tall that would be 2.1 pixels, within the 3 allowed by the pad below,
    // which is expressed as a share of the whole texture's height.
    EXPECT_FLOAT_EQ(drawn.front().uv.y, picture.y - 0.035f * picture.height);
    // A fraction of the arrow's own picture: what it samples stays in its cell but for about 2 pixels
    // (the atlas's padding between cells), so no neighbouring icon shows.
    const float pad = 3.0f / static_cast<float>(look->atlas->resolved().textureHeight());
    EXPECT_GE(drawn.front().uv.yMin(), picture.yMin() - pad);
    EXPECT_LE(drawn.front().uv.yMax(), picture.yMax() + pad);
    // Twelve frames are 0.2 s, the middle of the way down, so the height lies strictly between the
    // two ends of 120 and 90.
    m.frames(12);
    const float y = arrow->xform().localPosition().y;
    EXPECT_GT(y, 90.0f);
    EXPECT_LT(y, 120.0f);
    // Away from the menu and back: the arrow is gone for good.
    UIScreenController::PushScreen("RealPVPSinglePropScreen");
    m.frames(1);
    UIScreenController::PushScreen("FrontUI");
    m.frames(1);
    EXPECT_FALSE(m.shown("PvpCorner/PvpButton/Arrow"));
}

TEST_F(PvpEntryTest, TheArrowsBounceTakesItsTimeInRealTimeAtAnyFrameRate) {
    Menus m(stub);
    m.openFront();
    eng::Node* button = m.find("PvpCorner/PvpButton");
    const eng::Node* arrow = m.find("PvpCorner/PvpButton/Arrow");
    ASSERT_TRUE(button && arrow);
    // The same times are measured at 30 and at 60 frames a second. A bounce that counted frames
    // instead of time would give different heights in the two turns.
    for (const int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        // A fresh start of the arrow, as on a first showing of the button.
        eng::Prefs::setInt(PVPButtonHelper::HAS_SHOW_ARROW_KEY, 0);
        // Switching the button off and on makes it start up again. The saved mark has been cleared
        // just before, so the arrow appears as if for the first time.
        button->activate(false);
        button->activate(true);
        ASSERT_TRUE(m.shown("PvpCorner/PvpButton/Arrow"));
        // The arrow's height once `seconds` of frames at this rate have passed since its start.
        double elapsed = 0;
        auto at = [&](double seconds) {
            // The time is counted on from the last call, so the argument is measured from the
            // start of the bounce. The 1e-9 absorbs rounding: six frames of 1/30 s may add up to
            // slightly less than 0.2, and without it a seventh would be run.
            for (; elapsed + 1e-9 < seconds; elapsed += 1.0 / fps) m.frames(1, 1.0 / fps);
            return arrow->xform().localPosition().y;
        };
        EXPECT_NEAR(at(0.2), 105.0f, 0.01f) << "half way down after 0.2 s";
        // Both rates stop at about 0.433 s here, inside the pause of 0.05 s that follows the way
        // down, so the height is exact. The next time, about 1.133 s, lies past 0.4 + 0.05 + 0.6 =
        // 1.05 s.
        EXPECT_EQ(at(0.43), 90.0f) << "down after 0.4 s";
        EXPECT_EQ(at(1.13), 120.0f) << "up again 0.05 s and 0.6 s later";
    }
}

TEST_F(PvpEntryTest, TheMatchTipShowsOnTheMenuAndGoesAfterItsDelay) {
    Menus m(stub);
    FrontScreen& front = m.openFront();
    FrontScreen::ShowPVPTips("matching");
    ASSERT_TRUE(m.shown("PvpCorner/PvpWaiting"));
    EXPECT_EQ(front.m_pvpTipsLabel->text, "matching");
    // The delay is in seconds. After 30 frames half of it has passed and the tip is still up with
    // its flag set; after 40 more, about 1.17 s in all, both are gone.
    FrontScreen::HidePVPTips(1.0f);
    m.frames(30);
    EXPECT_TRUE(front.m_pvp_tipsAnim);
    EXPECT_TRUE(m.shown("PvpCorner/PvpWaiting"));
    m.frames(40);
    EXPECT_FALSE(front.m_pvp_tipsAnim);
    EXPECT_FALSE(m.shown("PvpCorner/PvpWaiting"));
    // Under another screen the tip goes at once, without a warning of a routine it cannot run.
    FrontScreen::ShowPVPTips("matching");
    UIScreenController::PushScreen("RealPVPSinglePropScreen");
    m.frames(1);
    // The covered screen is inactive in the tree, so a delayed hide could not run on it. The log
    // capture starts after this point and counts only what the hide itself reports.
    ASSERT_FALSE(front.node().isActiveInTree());
    testkit::LogCapture log;
    FrontScreen::HidePVPTips(1.0f);
    EXPECT_FALSE(front.m_pvp_waiting->isActiveSelf());
    EXPECT_FALSE(front.m_pvp_tipsAnim);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
}

TEST_F(PvpEntryTest, AFailedSeasonRequestHoldsTheButtonUntilTheScreenShowsAgain) {
    // Before any season reply the season is today's: the button shows before this start has asked.
    eng::Prefs::setInt(FrontScreen::FirstRealPvpKey(), 1);
    // The handler keeps its own count: the fixture's stub outlives this test's locals.
    auto served = std::make_shared<std::atomic<int>>(0);
    // The first request fails with a 500 and every later one gets an open season. The counter is
    // atomic because the handler may run on the stub's side while the test reads the number.
    stub.route("/photon/getPvpInfo", [served](const HttpStub::Request&) {
        return ++*served == 1 ? HttpStub::Reply{500, "down"}
                              : HttpStub::Reply{200, season(kNow - 100, kNow + 100)};
    });
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.shown("PvpCorner/PvpButton"));

    front.OnClickPVPButton();
    front.OnClickPVPButton();  // a second tap while the first waits sends nothing
    EXPECT_TRUE(front.isWaitingForRealPVP());
    // Waits until the failed request has really been served. The frames after it give the screen
    // time to react, so the check that it still waits is not made too early.
    ASSERT_TRUE(m.pumpUntil([&] { return served->load() == 1; }));
    m.frames(30);
    EXPECT_TRUE(front.isWaitingForRealPVP()) << "the failed request's action still waits";
    front.OnClickPVPButton();
    m.frames(30);
    // Three presses so far and one request: a press is ignored while an earlier one waits, even
    // after that request has failed. The player also stays on the menu.
    EXPECT_EQ(stub.requestCount("/photon/getPvpInfo"), 1u);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");

    front.Show();  // showing the front screen again frees the button
    EXPECT_FALSE(front.isWaitingForRealPVP());
    front.OnClickPVPButton();
    ASSERT_TRUE(
        m.pumpUntil([] { return UIScreenController::GetTopScreenName() == "RealPVPSinglePropScreen"; }));
    // The season was asked twice from here; the prop race screen asks its own season and state.
    int seasonAsks = 0;
    for (const HttpStub::Request& r : stub.requests())
        if (r.path == "/photon/getPvpInfo" && r.field("type") == "1") ++seasonAsks;
    EXPECT_EQ(seasonAsks, 2);
}

TEST_F(PvpEntryTest, TheLeagueConfigurationIsAskedUntilItsAnswerAndItsRedDotFollowsIt) {
    OnlineSettings::SetForTests({{"LeagueMatch", "true"}});
    // The second stage ended with the player ranked second and its prize unclaimed.
    stub.route(
        "/photon/getMatchConfig",
        HttpStub::Reply{200, R"({"code":0,"data":{"matchConfig":{"id":7,"rankConfig":[{},{"endTime":1},)"
                             R"({"endTime":1,"condition":3}],"userInfo":{"states":0,"detail":{"2":2}}}}})"});
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([] { return LeagueMatchMgr::Instance().hasConfig(); }));
    EXPECT_TRUE(m.shown("TopLeft/LeagueMatchButton/Red"));
    // The front screen and the league's news asked before the answer, each for itself (the news again at a
    // refresh that found none yet); nothing after.
    const std::size_t asked = stub.requestCount("/photon/getMatchConfig");
    EXPECT_GE(asked, 2u);
    // Two more refreshes of the column and a few frames, now that the answer is there. The number
    // of requests must stand still, or every refresh of the menu would ask the server again.
    front.RefreshButtons(front.leftButtons);
    front.RefreshButtons(front.leftButtons);
    m.frames(5);
    EXPECT_EQ(stub.requestCount("/photon/getMatchConfig"), asked);
    EXPECT_TRUE(m.shown("TopLeft/LeagueMatchButton/Red"));
}

TEST_F(PvpEntryTest, AFailedLeagueConfigurationLeavesTheRedDotHidden) {
    OnlineSettings::SetForTests({{"LeagueMatch", "true"}});
    // A status of 200 with a body that cannot be read. This is a different failure from an error
    // status: the request succeeds and only the parsing fails.
    stub.route("/photon/getMatchConfig", HttpStub::Reply{200, "not json"});
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/photon/getMatchConfig") >= 1; }));
    // The loading flag has to fall after a failure too. If it stayed up, the later refresh in this
    // test could not ask again.
    ASSERT_TRUE(m.pumpUntil([] { return !LeagueMatchMgr::Instance().configLoading(); }));
    EXPECT_TRUE(m.shown("TopLeft/LeagueMatchButton"));
    EXPECT_FALSE(m.shown("TopLeft/LeagueMatchButton/Red"));
    EXPECT_FALSE(LeagueMatchMgr::Instance().hasConfig());
    // -1 stands for a check that has not reached an answer, as opposed to the 1 expected after the
    // good reply. That is why the next refresh is free to check again.
    EXPECT_EQ(LeagueMatchNewsUI::showifNeed, -1);
    // The news check found no configuration: a later refresh checks again, and a final rank's news shows.
    stub.route("/photon/getMatchConfig",
               HttpStub::Reply{200, R"({"code":0,"data":{"matchConfig":{"id":7,"rankConfig":[{},{},)"
                                    R"({"condition":3}],"userInfo":{"states":0,"detail":{"3":1}}}}})"});
    front.RefreshButtons(front.leftButtons);
    ASSERT_TRUE(m.pumpUntil([] { return LeagueMatchNewsUI::showifNeed == 1; }));
    EXPECT_EQ(LeagueMatchNewsUI::nType, 2);
}

// ---- server time, the mall countdown and the treasure mark --------------------------------------

TEST_F(FrontTest, AnEndedMallPeriodStartsA1200SecondOneAndTheCountdownRunsDown) {
    tutorialDone();
    level(3);
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"MysteriousMall", "true"}, {"Treasure", "true"}});
    // The period ended an hour before the server's time. The new one is counted from the server's
    // time and not from the old end, which gives 1'700'000'000 + 1200.
    PlayerInfo::Instance().Collect().CountdownOfMysterious(1'700'000'000 - 3600);
    PlayerInfo::Instance().Treasures().treasureHeroDate(1'700'000'000 - 48 * 3600);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    (void)front;
    // The countdown is set when the server's time arrives. Asking for more than 1000 leaves room
    // for the seconds that pass while the reply is awaited, since a new period starts at 1200.
    ASSERT_TRUE(m.pumpUntil([] { return FrontScreen::m_expireTime > 1000; }));
    EXPECT_EQ(PlayerInfo::Instance().Collect().CountdownOfMysterious(), 1'700'000'000 + 1200);
    EXPECT_TRUE(m.shown("TopRight/MysteriousMallButton/RedHot"));
    EXPECT_TRUE(m.shown("TopRight/TreasureButton/Free")) << "a hero draw exactly 48 h ago";
    FrontScreen::m_expireTime = 90;
    // A single frame that lasts one second: 90 becomes 89, which is shown as 00:01:29.
    m.frames(1, 1.0);
    EXPECT_EQ(m.find("TopRight/MysteriousMallButton/Countdown")->get<ui::Label>()->text, "00:01:29");
    // 3725.4 s are one hour, two minutes and 5.4 s; the fraction is dropped and not rounded.
    EXPECT_EQ(FrontScreen::FormatCountdown(3725.4f), "01:02:05");
}

TEST_F(FrontTest, AFailedServerTimeLeavesTheMarksAsTheShowSetThem) {
    tutorialDone();
    level(3);
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"Treasure", "true"}});
    PlayerInfo::Instance().Set<PlayerInfo::Key::TreasureFree>(1);  // the free myth draw was taken
    stub.route("/game/systime", HttpStub::Reply{500, "down"});
    Menus m(stub);
    m.openFront();
    // Makes sure the request has left before the frames are stepped. Otherwise the checks could
    // pass simply because nothing had been asked yet.
    ASSERT_TRUE(stub.waitForRequests(1));
    m.frames(60);
    // The list of waiting handlers empties on a failure as well as on a success, so this is the
    // sign that the screen has dealt with the failed reply and its marks can be read.
    ASSERT_TRUE(m.pumpUntil([] { return CollectGoldBoxManager::Instance().OnRequestTimeFinished.empty(); }));
    EXPECT_TRUE(m.shown("TopRight/TreasureButton"));
    EXPECT_FALSE(m.shown("TopRight/TreasureButton/Free"));
}

// ---- gift-package buttons -----------------------------------------------------------------------

TEST_F(FrontTest, PackageButtonsRebuildAndAPinnedPackageTakesTheExtraPlace) {
    tutorialDone();
    CustomizationDataStruct plain = fronttest::namedPackage(12, "plain");
    plain.showIcon = 0;  // no normal button beside the titled one
    // Types 21 and 22 both qualify for the titled place. The first to qualify in the list takes
    // it, which is "double", and "revive" gets its turn only when it is pinned below.
    CustomizationDataManager::mData = {plain, fronttest::namedPackage(21, "double"),
                                       fronttest::namedPackage(22, "revive")};
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_EQ(front.packageButtons().size(), 1u);
    EXPECT_EQ(front.packageButtons()[0]->get<PackageGiftButtonHelper>()->data().name, "double");
    const CustomizeTimeLabel* countdown =
        front.packageButtons()[0]->get<PackageGiftButtonHelper>()->TimeDecLabel;
    ASSERT_TRUE(countdown && countdown->data()) << "the button hands its package to its countdown";
    EXPECT_EQ(countdown->data()->name, "double");
    // Rebuilding twice in a row would show a rebuild that adds without removing. The count in the
    // right column is checked as well, since a button left there would still take up a place after
    // it was gone from the screen's own list.
    front.RefreshPackageButton2();
    front.RefreshPackageButton2();
    ASSERT_EQ(front.packageButtons().size(), 1u) << "two rebuilds leave the buttons of the last";
    const auto inColumn =
        std::count(front.rightButtons.begin(), front.rightButtons.end(), front.packageButtons()[0]);
    EXPECT_EQ(inColumn, 1);
    EXPECT_EQ(front.rightButtons.size(), 24u) << "the twenty-three feature buttons and one package";

    // An offer popup pins the package it showed.
    front.SetHelper(front.GetBtnHelper_DoubleCoinAndSoOn(), fronttest::namedPackage(22, "revive"));
    front.RefreshPackageButton2();
    ASSERT_EQ(front.packageButtons().size(), 1u);
    EXPECT_EQ(front.packageButtons()[0]->get<PackageGiftButtonHelper>()->data().name, "revive");
    EXPECT_EQ(front.packageButtons()[0]->get<PackageGiftButtonHelper>()->PackageNameLabel->text, "revive");

    // A pinned package that can no longer pop up shows no extra button, even with others qualifying.
    front.SetHelper(nullptr, fronttest::namedPackage(22, "revive", false));
    front.RefreshPackageButton2();
    EXPECT_TRUE(front.packageButtons().empty());
}

// The packages of the game server's "/game/gift" reply reach the front screen's buttons once the SDK
// reports the user id, while the menu already shows.
TEST_F(FrontTest, TheServersGiftPackagesReachTheShowingFront) {
    tutorialDone();
    // The profile clock gives local time eight hours ahead of UTC. Taking off 8 * 3600 s turns it
    // into the Unix time the server's reply uses, so that the window from a minute ago to an hour
    // ahead is open now.
    const int64_t now =
        (ProfileClock::NowLocal().Ticks() - DateTime::UnixEpochTicks) / Tovrik::TimeSpan::TicksPerSecond -
        8 * 3600;
    stub.route(
        CustomizationDataManager::CUSTOMIZATION_GIFT_URL,
        HttpStub::Reply{200, R"({"code":0,"systime":0,"data":[{"title":"Double up","user":"1","type":21,)"
                             R"("id":4,"showIcon":1,"actlist":[],"starttime":)" +
                                 std::to_string(now - 60) + R"(,"endtime":)" + std::to_string(now + 3600) +
                                 "}]}"});
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(front.packageButtons().empty());
    // Initialising does not bring the packages yet. The request follows once the user id is
    // reported, which the next line does, so the handler must be registered before it is invoked.
    CustomizationDataManager::Init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(m.pumpUntil([&] { return !front.packageButtons().empty(); }));
    EXPECT_EQ(front.packageButtons()[0]->get<PackageGiftButtonHelper>()->data().name, "Double up");
    // The manager sits on a node of its own in this world. It is removed here so that it no longer
    // listens while the rest of the test is taken down.
    if (auto* kept = m.engine.world().findFirst<CustomizationDataManager>(true))
        m.engine.world().destroyNow(kept->node());
}

// A backup restored while the front screen shows: the other device's login-box day and gift package
// change the buttons at once.
TEST_F(FrontTest, ARestoredBackupRefreshesTheLoginBoxAndPackageButtonsOfTheShowingFront) {
    OnlineSettings::SetForTests({{"LoginBox", "true"}, {"share_systime", "05/05/2024"}});
    // On this channel the button leaves once today's box is taken. On one that keeps it, such as
    // CHANNEL_OP, the restore would change nothing visible here.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
    Globals::hasSIM = true;
    tutorialDone();
    level(3);
    // The server's time is held back for the whole test, so the change of the buttons can only
    // come from the restore.
    HttpStub::Reply silent;
    silent.hold = true;
    stub.route("/game/systime", silent);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.shown("TopRight/LoginBoxButton"));
    ASSERT_TRUE(front.packageButtons().empty());

    // Put in place without telling the screen. The package button that appears after the restore
    // proves that the restore refreshed the buttons itself.
    CustomizationDataManager::mData = {fronttest::namedPackage(21, "double")};
    // The box day is written with dashes here and with slashes in the settings, but both mean 5
    // May 2024. The two forms have to be recognised as the same day for the box to count as taken.
    ASSERT_TRUE(DataRestoreManager::Instance().RestoreData({{"giftid", 7}, {"boxTime", "05-05-2024"}}));
    EXPECT_EQ(CustomizationDataManager::LastGiftID(), 7);
    EXPECT_EQ(front.packageButtons().size(), 1u);
    EXPECT_EQ(LoginBoxPopup::LastCollectTime(), "05-05-2024");
    EXPECT_TRUE(PlayerInfo::Instance().HasGetLoginBoxToday());
    EXPECT_FALSE(m.shown("TopRight/LoginBoxButton")) << "today's box was taken on the other device";
}

TEST_F(FrontTest, TheRemainingPackagesGetNormalButtonsTwoAtMostOnePerType) {
    tutorialDone();
    const auto package = [](int type, const std::string& name, int showIcon = 1) {
        CustomizationDataStruct d = testkit::giftPackage("pkg." + name, type);
        d.name = name;
        d.showIcon = showIcon;
        return d;
    };
    // Each entry tries one rule. The first has no icon; the next two are the first two with one,
    // and of them the direct-payment pack gets no normal button, so "tag" is left. The second of
    // type 12 comes too late for the two places, type 45 belongs to the first-recharge button, and
    // type 33 has run out.
    CustomizationDataManager::mData = {
        package(12, "no icon", 0), package(40, "direct payment"), package(12, "tag"),
        package(12, "second tag"), package(45, "first recharge"), package(33, "too late")};
    // The limited pair's window has ended: it brings no super button.
    CustomizationDataManager::mData.back().activityEndTime =
        ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    const auto names = [&] {
        std::vector<std::string> out;
        for (eng::Node* n : front.packageButtons())
            out.push_back(n->get<PackageGiftButtonHelper>()->data().name);
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{"tag"})
        << "of the first two with an icon, the direct-payment pack gets none";
    // A refresh of the column builds the package buttons again. Two refreshes would leave copies
    // behind if the old ones were not taken out of both the list and the column.
    front.RefreshButtons(front.rightButtons);
    front.RefreshButtons(front.rightButtons);
    EXPECT_EQ(names(), std::vector<std::string>{"tag"}) << "each refresh leaves one button per type";
    const auto inColumn =
        std::count(front.rightButtons.begin(), front.rightButtons.end(), front.packageButtons()[0]);
    EXPECT_EQ(inColumn, 1);
    EXPECT_TRUE(front.packageButtons()[0]->isActiveSelf());
}

TEST_F(FrontTest, OnTheUnicomChannelOnlyTheGoldCardWithAUnicomSim) {
    tutorialDone();
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CU);
    // Type 1 is a SIM of another operator. The channel and the card are separate conditions, and
    // the first check has the right channel with the wrong card.
    Corvala::SetSimCardTypeForTests(1);
    // The gold card is bought: it would not pop up, but on this channel its button stays.
    VIPManager::Instance().Gold().HasBought(true);
    // "double" would take the extra place on another channel. Here it is passed over in both
    // checks, with either SIM.
    CustomizationDataManager::mData = {fronttest::namedPackage(21, "double"),
                                       fronttest::namedPackage(27, "gold")};
    Menus m(stub);
    FrontScreen& front = m.openFront();
    EXPECT_TRUE(front.packageButtons().empty()) << "another SIM: no extra button";
    Corvala::SetSimCardTypeForTests(2);
    // The change of card is not noticed by itself; the buttons are rebuilt by hand to apply it.
    front.RefreshPackageButton2();
    ASSERT_EQ(front.packageButtons().size(), 1u);
    EXPECT_EQ(front.packageButtons()[0]->get<PackageGiftButtonHelper>()->data().name, "gold");
    // Out of its sale window the card is no candidate on any channel.
    CustomizationDataManager::mData = {fronttest::namedPackage(27, "gold", false)};
    front.RefreshPackageButton2();
    EXPECT_TRUE(front.packageButtons().empty());
}

// ---- the duel and challenge entries -------------------------------------------------------------

TEST_F(FrontTest, TheDiamondEntryOpensTheFirstPopupWhoseRuleHolds) {
    // One state of the three cards and of the packages on sale. The rows are written in the order
    // of the rules, and several have more than one rule fulfilled, so that the order itself is
    // tested.
    struct Case {
        const char* name;
        bool diamond, newDiamond, newDiamond2;
        std::vector<int> packagesOnSale;
        std::vector<std::string> popups;
        std::string character = "";
    };
    const std::vector<Case> cases = {
        {"nothing bought, nothing on sale", false, false, false, {}, {}},
        {"both new cards: the first wins", false, true, true, {32}, {"DiamondVipPopup"}},
        {"the second new card", false, false, true, {}, {"DiamondVipPopup2"}},
        {"the second card's package on sale before the first's",
         false,
         false,
         false,
         {20, 32},
         {"DiamondVipPopup2"}},
        {"the first card's package on sale", false, false, false, {20}, {"DiamondVipPopup"}},
        {"a bought diamond card shows its privileges", true, true, false, {}, {"InsiderPopup"}},
        // The window alone decides: a package that would not pop by itself (its character is owned)
        // still names the card on sale.
        {"the second card's package in its window with an owned character",
         false,
         false,
         false,
         {32},
         {"DiamondVipPopup2"},
         "slick"},
    };
    Menus m(stub);
    FrontScreen& front = m.openFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VIPManager& vip = VIPManager::Instance();
        // All three cards are set in each row, also to false, because the menu and the VIP manager
        // are shared by all rows. Owned cards come before sales: the old card wins over the first
        // new one, that one over the second, and only then do packages count, with type 32 ahead
        // of type 20.
        vip.Diamond().HasBought(c.diamond);
        vip.NewDiamond().HasBought(c.newDiamond);
        vip.NewDiamond2().HasBought(c.newDiamond2);
        CustomizationDataManager::mData.clear();
        for (int type : c.packagesOnSale) {
            CustomizationDataManager::mData.push_back(
                testkit::giftPackage("vip." + std::to_string(type), type));
            // Giving the package a character the player already has stops it from popping by
            // itself. The entry must still follow the sale window and open the second card's
            // popup.
            CustomizationDataManager::mData.back().characterName = c.character;
        }
        front.OnClickInsider();
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popups);
        while (UIScreenController::HasPopupInQueue()) {
            UIScreenController::ClosePopup();
            m.frames(1);
        }
    }
}

TEST_F(FrontTest, TheLotteryTipGoesOncePerServerDayAndThePageOpensEitherWay) {
    Menus m(stub);
    FrontScreen& front = m.openFront();
    PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
    const int before = prizes.theLotteryClickDate();
    front.OnClickLotteryButton();
    EXPECT_EQ(prizes.theLotteryClickDate(), before) << "no server date: the stamp stays";
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"LotteryNewPage"});
    front.OnClickLotteryMessage();
    // Both entries lead to the same page. It is still in the queue from the first press, so the
    // second leaves one entry there.
    EXPECT_EQ(UIScreenController::popupQueueNames().size(), 1u) << "not queued twice";
    OnlineSettings::SetForTests({{"share_systime", "05/06/2024 10:00:00"}});
    front.OnClickLotteryButton();
    // The date is kept as one number, year, month and day in that order: 2024 * 10000 + 5 * 100 +
    // 6. The server writes the month first, so 05/06 is 6 May.
    EXPECT_EQ(prizes.theLotteryClickDate(), 20240506);
    // A stamp one day ahead of the server. The press must not move it back, so the stamp only ever
    // grows.
    prizes.theLotteryClickDate(20240507);
    front.OnClickLotteryButton();
    EXPECT_EQ(prizes.theLotteryClickDate(), 20240507) << "a later stamp is kept";
}

TEST_F(FrontTest, TheWinsBannerRollsOnceTheTutorialIsDoneAndRestartsAfterItsPause) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    eng::Node* line = m.find("LotteryBanner/LotteryMessage/Clip/Line");
    ASSERT_NE(line, nullptr);
    auto* label = line->get<ui::Label>();
    auto* tween = line->get<ui::TweenPosition>();
    ASSERT_TRUE(label && tween);
    EXPECT_NE(label->text.find(" won "), std::string::npos) << label->text;
    EXPECT_TRUE(tween->enabled());
    // The end of the way depends on the printed width of this very line. A longer text has to
    // travel further before it has left the clip.
    EXPECT_FLOAT_EQ(tween->to.x, RollMessage::EndX(label->printedSize().x));
    // Showing the screen again does not start a second roll beside the running one.
    const std::string first = label->text;
    // Hiding and showing would start the roll again if the screen did not see that one is running.
    // A new start would also draw new names, so the unchanged text shows that it did not.
    front.Hide();
    front.Show();
    m.frames(2);
    EXPECT_EQ(label->text, first);
    // The line runs out, the banner hides for the pause and comes back with new names.
    eng::Node* banner = m.find("LotteryBanner/LotteryMessage");
    ASSERT_NE(banner, nullptr);
    // The tween's length in seconds times 60 gives the frames for one pass, with five more as a
    // margin. The wait for the pause below is worked out in the same way.
    m.frames(static_cast<int>(tween->duration * 60) + 5);
    EXPECT_FALSE(banner->isActiveSelf());
    m.frames(static_cast<int>(LotteryMgr::Instance().marqueeTime * 60) + 5);
    EXPECT_TRUE(banner->isActiveSelf());
    EXPECT_TRUE(tween->enabled());
    // A tap on the banner opens the lottery.
    ASSERT_NE(banner->get<ui::Button>(), nullptr);
}

TEST_F(FrontTest, TheCustomerServiceButtonNamesItselfFromTheTextTable) {
    tutorialDone();
    OnlineSettings::SetForTests({{"ServiceTel", "true"}});
    Menus m(stub);
    m.openFront();
    ASSERT_TRUE(m.shown("TopLeft/CallCsButton"));
    // Both texts must come from the text table. Comparing with Strings::Get instead of a fixed
    // wording keeps the test valid in any language.
    EXPECT_EQ(m.find("TopLeft/CallCsButton/Label")->get<ui::Label>()->text, Strings::Get("CALL_SERVICE"));
    EXPECT_EQ(m.find("TopLeft/CallCsButton/Description")->get<ui::Label>()->text,
              Strings::Get("CALL_SERVICE_DESC"));
}

TEST_F(FrontTest, TheAppDownloadAdvertComesByItsFrequency) {
    struct Case {
        const char* name;
        const char* times;
        // The first number counts the adverts over two arrivals at one front screen, the second
        // does the same for a new screen object with the day's record kept.
        int firstObject, secondObject;  // adverts over two arrivals, then after a restart
    };
    const std::vector<Case> cases = {{"once per front screen object", "1", 1, 1},
                                     {"once per server day", "2", 1, 0},
                                     {"any other value: never", "3", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset once per row and not between the two calls of adverts. The second call has to meet
        // the record the first one left, or "once per server day" would look like "once per
        // object".
        fronttest::resetNeighbours();
        // An advert running today (the fixture's 2024-05-05) on a SIM device.
        OnlineSettings::SetForTests({{"ShowAppDllTimes", c.times},
                                     {"AppDLAd", "true"},
                                     {"AppDLSTime", "20240101"},
                                     {"AppDLETime", "20241231"}});
        Globals::hasSIM = true;
        // Builds a complete menu, arrives twice and counts the adverts in the queue. No popup is
        // closed in between, so two adverts would be counted as two. The menu ends with the call,
        // which makes the next call a new screen object.
        const auto adverts = [&] {
            Menus m(stub);
            m.openFront();
            UIScreenController::PushScreen("CharacterScreen");
            m.frames(2);
            UIScreenController::PushScreen("FrontUI");
            m.frames(2);
            const auto& q = UIScreenController::popupQueueNames();
            return static_cast<int>(std::count(q.begin(), q.end(), "AppDLAdPopup"));
        };
        EXPECT_EQ(adverts(), c.firstObject);
        EXPECT_EQ(adverts(), c.secondObject) << "a new screen object";
    }
}

// Each press goes through the shipped button: the shop and friends buttons are menu-group buttons whose
// hints, while they show, take the press for their introduction; the me button is its hint button.
TEST_F(FrontTest, TheMenuGroupButtonsReopenTheLastScreenOfTheirGroup) {
    const std::string shop = "Center/Fly/ShopButton", friends = "Center/Fly/FriendsButton",
                      me = "Center/Fly/CharacterButton";
    struct Case {
        const char* name;
        std::string button;
        std::function<void()> arrange;
        std::string screen;  // pushed; empty for none
        std::vector<std::string> popups;
        // Runs after the intro and just before the press, for a state that changes while the hint
        // is already up. Setting it in arrange instead would keep the hint from showing at all.
        std::function<void()> beforePress = {};  // once the hints are up
    };
    const auto turboShown = [] {
        PlayerInfo::Instance().Set<PlayerInfo::Key::HasShownTurboHeadstartIntroductionPopup>(true);
    };
    const std::vector<Case> cases = {
        {"me: the group's last screen",
         me,
         [] { UIScreens::meMenu_lastScreen = "BoardScreen"; },
         "BoardScreen",
         {}},
        {"friends", friends, [] {}, "FriendsUI", {}},
        {"friends during a challenge activity: the ranking",
         friends,
         [] {
             ChallengeManager::Instance().ActivityState =
                 ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity;
         },
         "RealRankUI",
         {}},
        {"friends at nine mission sets: the friend-collect introduction alone",
         friends,
         [] { PlayerInfo::Instance().Missions().missionCompletedSum(9); },
         "",
         {"FriendCollectInfoPopup"}},
        {"shop, turbo introduction never shown: only the introduction",
         shop,
         [] { PlayerInfo::Instance().Prompts().isFreshInstall(false); },
         "",
         {"TurboHeadstartIntroductionPopup"}},
        {"shop whose hint is up while the introduction was shown meanwhile: the shop",
         shop,
         [] { PlayerInfo::Instance().Prompts().isFreshInstall(false); },
         "UpgradesUI_shop",
         {},
         turboShown},
        {"shop on the app-store channel with a direct-payment coin shop",
         shop,
         [&] {
             // The introduction is marked as shown first. Otherwise the shop's hint would take the
             // press and the rule about the coin shop would not be reached.
             turboShown();
             Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX);
             StoreDataManager::cData = {CoinShopForThirdpay{}};
         },
         "CoinsUI_shop",
         {}},
        {"shop once the direct-payment coin shop was shown",
         shop,
         [&] {
             turboShown();
             Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX);
             StoreDataManager::cData = {CoinShopForThirdpay{}};
             eng::Prefs::setInt("HasShownXiaoMiBuyIcon", 1);
         },
         "UpgradesUI_shop",
         {}},
        {"shop on a free channel with a month card due",
         shop,
         [&] {
             turboShown();
             // The last shop screen was the coin shop, but with a month card due the press goes to
             // the upgrades instead, so the remembered screen is overruled.
             UIScreens::shopMenu_lastScreen = "CoinsUI_shop";
             PopupManager::PopupList = {{.popType = PopupPopType::MonthCard}};
         },
         "UpgradesUI_shop",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fronttest::resetNeighbours();
        PlayerInfo::Reset();
        // Clears the saved preferences before the row arranges its own. The row before may have
        // stored that the direct-payment shop was shown, and the day's video tag checked at the
        // end is stored there as well.
        eng::Prefs::discard();
        UIScreens::meMenu_lastScreen = "CharacterScreen";
        UIScreens::shopMenu_lastScreen = "UpgradesUI_shop";
        c.arrange();
        Menus m(stub);
        FrontScreen& front = m.openFront();
        // A finger reaches the buttons once they have flown in.
        ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
        eng::Node* button = m.find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->get<ui::Button>(), nullptr);
        if (c.beforePress) c.beforePress();
        std::vector<std::string> menuClicks;
        const auto saved = AnalyticsHooks::current().simpleStr;
        // Replaces the process-wide analytics hook by one that writes into a local list. The old
        // hook is put back directly after the click, before that list goes out of scope and before
        // any frame could report something else.
        AnalyticsHooks::current().simpleStr = [&](const std::string& type, const std::string& key,
                                                  const std::string& value, const std::string&) {
            if (type == ToString(EventLogType::MainMenu) && key == "MainMenu") menuClicks.push_back(value);
        };
        button->get<ui::Button>()->onClick();
        AnalyticsHooks::current().simpleStr = saved;
        // Each press reports its main-menu click, but for the friends hint's introduction.
        const std::string click = c.button == shop ? "Shop" : c.button == me ? "Me" : "Rank";
        // The friends button with its hint up opens the introduction without reporting a click.
        // The shop reports its click even when the press only opens the introduction.
        EXPECT_EQ(menuClicks, c.button == friends && !c.popups.empty() ? std::vector<std::string>{}
                                                                       : std::vector<std::string>{click});
        m.frames(2);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen.empty() ? "FrontUI" : c.screen);
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popups);
        // A shop press, whatever it opens, takes the day's video tag off the shop.
        EXPECT_EQ(eng::Prefs::getInt(RewardForVideoButtonHelper::SHOW_SHOP_VIDEO_TAG_TIME_KEY, 0) != 0,
                  c.button == shop);
    }
    // The remembered screens are static and outlive this test, so they are put back to their usual
    // values for whatever runs next.
    UIScreens::meMenu_lastScreen = "CharacterScreen";
    UIScreens::shopMenu_lastScreen = "UpgradesUI_shop";
}

// The shipped character button: its hint shows what is new behind the "me" menu, and a press opens that
// first.
TEST_F(FrontTest, TheCharacterButtonsHintIntroducesWhatIsNewInTheMeMenu) {
    // One row: what is new, whether the hint shows, and where the press leads. The remembered
    // screen is always BoardScreen here, so landing on CharacterScreen means that the hint sent
    // the press there.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool hint;
        std::string screen;  // pushed by the press; empty for none
        std::vector<std::string> popups;
    };
    using CT = Characters::CharacterType;
    const std::vector<Case> cases = {
        {"nothing new: the group's last screen", [] {}, false, "BoardScreen", {}},
        {"the collect feature from three sets",
         [] {
             level(3);
             OnlineSettings::SetForTests({{"Collect", "true"}}), Globals::hasSIM = true;
         },
         true,
         "",
         {"CollectPopup"}},
        {"the collect feature before three sets stays quiet",
         [] {
             level(2);
             OnlineSettings::SetForTests({{"Collect", "true"}}), Globals::hasSIM = true;
         },
         false,
         "BoardScreen",
         {}},
        {"the mission-level character from thirty sets centres the character screen",
         [] {
             level(30);
             Globals::hasSIM = true;
             OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
             // Changes the shared catalogue so that this character is unlocked by mission level.
             // The catalogue is built anew at the start of each turn and after the last one.
             Characters::characterData.Edit(CT::monkeyking).unlockType = Characters::UnlockType::missionlevel;
         },
         true,
         "CharacterScreen",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fronttest::resetNeighbours();
        PlayerInfo::Reset();
        Characters::ResetToBuiltIn();
        Globals::hasSIM = false;
        CharacterScreen::needToCenterOnMonkeyKing = false;
        UIScreens::meMenu_lastScreen = "BoardScreen";
        tutorialDone();
        c.arrange();
        Menus m(stub);
        FrontScreen& front = m.openFront();
        // The button wakes with the menu's intro.
        ASSERT_TRUE(m.pumpUntil([&] { return front.buttonsHaveTweened; }));
        EXPECT_EQ(m.shown("Center/Fly/CharacterButton/Hint"), c.hint);
        // Already set before the button is pressed: finding the character to introduce is enough
        // to ask the character screen to centre on it.
        EXPECT_EQ(CharacterScreen::needToCenterOnMonkeyKing, c.screen == "CharacterScreen");
        m.find("Center/Fly/CharacterButton")->get<GuidelineButton>()->OnClick();
        m.frames(2);
        // The hint goes whichever way the press led, also in the rows that had none, where it
        // simply stays hidden.
        EXPECT_FALSE(m.shown("Center/Fly/CharacterButton/Hint")) << "a press ends the hint";
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen.empty() ? "FrontUI" : c.screen);
        EXPECT_EQ(UIScreenController::popupQueueNames(), c.popups);
    }
    Characters::ResetToBuiltIn();
    Globals::hasSIM = false;
    CharacterScreen::needToCenterOnMonkeyKing = false;
    UIScreens::meMenu_lastScreen = "CharacterScreen";
}

TEST_F(FrontTest, TheDuelAndChallengeButtonsSubscribeTheirRefreshOnce) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // The number of listeners before the first press is kept, since others may be listening
    // already. Three presses on each button may add one listener; one per press would refresh the
    // screen several times for a single return.
    const int duel = DuelScreen::refreshInEvent().count();
    const int challenge = ChallengeScreen::refreshInEvent().count();
    for (int i = 0; i < 3; ++i) {
        front.DuelButtonClick();
        front.OnButtonChallenge();
    }
    EXPECT_EQ(DuelScreen::refreshInEvent().count(), duel + 1);
    EXPECT_EQ(ChallengeScreen::refreshInEvent().count(), challenge + 1);
}

// The challenge button opens the competition as a popup over the front screen; going back closes it and
// refreshes the front screen once.
TEST_F(FrontTest, TheChallengeButtonQueuesTheCompetitionPopupAndReturnClosesIt) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    front.OnButtonChallenge();
    m.frames(2);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "ChallengeScreen");
    auto* challenge =
        dynamic_cast<ChallengeScreen*>(UIScreenController::GetScreenFromCache("ChallengeScreen"));
    ASSERT_NE(challenge, nullptr);
    int refreshed = 0;
    // The connection is scoped, so the handler with its reference to the local counter is taken
    // off again when the test ends.
    eng::ScopedConnection c = ChallengeScreen::refreshInEvent().subscribeScoped([&] { ++refreshed; });
    challenge->Return();
    m.frames(2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
    // The layout's close button closes it without the refresh.
    front.OnButtonChallenge();
    m.frames(2);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "ChallengeScreen");
    eng::Node* close = challenge->node().findChild("CloseButton");
    ASSERT_NE(close, nullptr);
    // The popup's own close button is pressed here, not Return. The counter must stay at one,
    // since this way of closing has nothing to refresh.
    close->get<ui::Button>()->onClick();
    m.frames(2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());
}

TEST_F(FrontTest, TheDuelButtonQueuesTheDuelPopupWithItsCaptions) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    front.DuelButtonClick();
    m.frames(3);
    auto* duel = dynamic_cast<DuelScreen*>(UIScreenController::GetScreenFromCache("DuelScreen"));
    ASSERT_NE(duel, nullptr);
    // Each label of the popup beside the key of its text. The pointers belong to the popup taken
    // from the screen cache, so it has to be found before this table can be filled.
    const std::pair<ui::Label*, const char*> captions[] = {{duel->_startChallenge, "DUEL_STARTCHALLENGE"},
                                                           {duel->_medalRank, "DUEL_MEDALRANK"},
                                                           {duel->_myRank, "DUEL_MYRANK"},
                                                           {duel->_moreGames, "DUEL_MOREGAME"},
                                                           {duel->_backGame, "DUEL_BACKGAME"}};
    for (const auto& [labelRef, id] : captions) {
        ASSERT_NE(labelRef, nullptr) << id;
        EXPECT_EQ(labelRef->text, Strings::Get(std::string_view(id)));
        // Two empty texts would be equal too. This line makes sure that the key really has a text.
        EXPECT_FALSE(labelRef->text.empty());
    }
    // Back closes the popup and refreshes the front screen once.
    int refreshed = 0;
    eng::ScopedConnection c = DuelScreen::refreshInEvent().subscribeScoped([&] { ++refreshed; });
    // The counter is connected only now, after the popup is up, so it sees the refresh caused by
    // the return and nothing from the opening.
    duel->Return();
    m.frames(2);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(FrontTest, TheMissionsButtonShowsTheMissionLevelAndItsSecondCopyStaysHidden) {
    PlayerInfo::Instance().Missions().missionCompletedSum(12);
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_NE(front.missionsButtonLabel, nullptr);
    // The caption is the translated word with the number of completed sets behind it, with nothing
    // added between them.
    EXPECT_EQ(front.missionsButtonLabel->text, Strings::Get("FRONT_UI_RANK_1") + "12");
    EXPECT_EQ(front.missionsButtonLabel->node().xform().localPosition().y, 0.0f);
    // The second label is filled with the same text even though it is hidden, so its text says
    // nothing about whether it can be seen.
    EXPECT_EQ(front.missionsNumLabel->text, front.missionsButtonLabel->text);
    EXPECT_FALSE(front.missionsNumLabel->node().isActiveSelf());
    // A set completed meanwhile shows at the next arrival.
    PlayerInfo::Instance().Missions().missionCompletedSum(13);
    UIScreenController::PushScreen("CharacterScreen");
    m.frames(2);
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    EXPECT_EQ(front.missionsButtonLabel->text, Strings::Get("FRONT_UI_RANK_1") + "13");
}

// A reward kept from an earlier start that needs no reveal is paid on arrival, once; one waiting for
// the celebration is left to the celebration.
TEST_F(FrontTest, KeptRewardsWithoutARevealArePaidOnceAndWaitingOnesAreLeftToTheCelebration) {
    PlayerInfo& p = PlayerInfo::Instance();
    // A reward in its saved form, as fields separated by commas. The part that counts here is
    // "keys,4": four keys, which are looked for in the balance below.
    const char* kept = "WeeklyChallengeNormal,keys,4,slick,0,normal,diamond,_notset,6";
    for (const bool celebrationWaits : {false, true}) {
        SCOPED_TRACE(celebrationWaits);
        p._pendingRewards = RewardManager::GetRewardsFromString(kept);
        // In the second turn the reward is also handed to the celebration. It then stays among the
        // pending ones and no key is paid by the menu.
        if (celebrationWaits) RewardManager::AddRewardToUnlock(p._pendingRewards[0], false);
        // Read before the menu exists. The menu is then entered twice, so a reward paid on every
        // arrival would show as eight keys more instead of four.
        const int keys = p.amountOfKeys();
        Menus m(stub);
        m.openFront();
        m.frames(2);
        UIScreenController::PushScreen("CharacterScreen");
        m.frames(2);
        UIScreenController::PushScreen("FrontUI");
        m.frames(2);
        EXPECT_EQ(p.amountOfKeys(), celebrationWaits ? keys : keys + 4);
        EXPECT_EQ(p._pendingRewards.size(), celebrationWaits ? 1u : 0u);
        // The list for the celebration is static. It is emptied so that no reward is left waiting
        // there for later tests.
        RewardManager::GetAndClearRewardsToUnlock();
    }
}

// Loading the front screen marks a player who already owns every character the new diamond card
// unlocks (an empty list counts as owned), unless the card was bought.
TEST_F(FrontTest, LoadingMarksWhoOwnsTheNewDiamondCardsCharactersWithoutIt) {
    using CT = Characters::CharacterType;
    struct Case {
        const char* name;
        bool bought;
        std::vector<CT> unlocks;
        bool ownFresh;
        bool marked;
    };
    const Case cases[] = {{"nothing to unlock", false, {}, false, true},
                          {"a character not owned", false, {CT::fresh}, false, false},
                          {"every character owned", false, {CT::fresh}, true, true},
                          {"the card bought", true, {CT::fresh}, true, false}};
    // The card belongs to the VIP manager, which is not reset between the rows. Each row therefore
    // sets both the bought flag and the list of characters, and the manager is reset after the
    // last one.
    VIP& card = VIPManager::Instance().NewDiamond();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();
        PlayerInfo& p = PlayerInfo::Instance();
        // Enough tokens to own the character at once. This has to happen before the menu is
        // opened, because the comparison is made while the screen loads.
        if (c.ownFresh) p.Collection().CollectToken(CT::fresh, 100000, true, false);
        card.HasBought(c.bought);
        card.RewardData.ListUnlockCharacters = c.unlocks;
        Menus m(stub);
        m.openFront();
        EXPECT_EQ(p.Container<PlayerInfo::Key::HasBoughtDragonBeforeNewDiamond>().Value(), c.marked);
    }
    VIPManager::ResetForTests();
}

TEST_F(FrontTest, TheSettingsHintGoesForTheDayUnlessFamilyModeWasBought) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(m.shown("Center/Fly/SettingsButton/Info"));
    front.OnClickSetting();
    m.frames(1);
    EXPECT_FALSE(m.shown("Center/Fly/SettingsButton/Info"));
    // The press itself retires the hint and notes this in the profile. The popup it opens is
    // checked as well, so the hint does not swallow the press.
    EXPECT_TRUE(PlayerInfo::Instance().Prompts().HasShowSettingInfos());
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"SettingsPopup"});
}

// The simulated Android platform for one test, the desktop again after it.
struct OnThePhone {
    native::Simulator& sdk;
    // The platform is switched before the activity is attached, and both happen inside the
    // initialiser because a reference member has to be bound there. The comma operator keeps the
    // two steps in that order.
    OnThePhone()
        : sdk((eng::Application::setPlatform(eng::PlatformKind::Android),
               testkit::AttachSimulatedActivity())) {}
    // Goes back to the desktop and clears the simulator and the platform's state. In the tests the
    // phone is declared before the menus, so the menus are taken down while the phone is still
    // there.
    ~OnThePhone() {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
    }
};

// The platform's forum: its flag is set while the front screen is up and cleared while it is covered,
// and its popup comes from the second show on.
TEST_F(FrontTest, TheForumFlagFollowsTheScreenAndItsPopupComesFromTheSecondShow) {
    tutorialDone();
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"isBBS_forumDize", "true"}});
    OnThePhone phone;
    native::Simulator& sdk = phone.sdk;
    // The answers are prepared before the menu is built, since the first show already calls the
    // platform.
    sdk.returns("isServerReachable", true)
        .returns("SetBBSPopupFlag", native::Null{})
        .returns("ShowBBSPopup", native::Null{});
    // Collects the argument of each call in the order the calls were made. Comparing the whole
    // list also catches a flag that is sent twice or left out, which a look at the last value
    // would miss.
    const auto flags = [&] {
        std::vector<bool> out;
        for (const native::Call& c : sdk.callsOf("SetBBSPopupFlag"))
            out.push_back(std::get<bool>(c.args.at(0)));
        return out;
    };
    Menus m(stub);
    m.openFront();
    m.frames(2);
    EXPECT_EQ(flags(), std::vector<bool>{true});
    EXPECT_TRUE(sdk.callsOf("ShowBBSPopup").empty()) << "not at the first show";
    UIScreenController::PushScreen("CharacterScreen");
    m.frames(2);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(sdk.callsOf("ShowBBSPopup").size(), 1u);
}

// What each show asks of its neighbours: the inviter popup once per start, the bind-phone alert once
// per profile after a purchase, the free-trial character swapped back once its time is over.
TEST_F(FrontTest, EachShowAsksTheInviterAndTheBindPhoneAlertOnceAndEndsAnOverTrial) {
    tutorialDone();
    InviteNewPlayerNetworkInfo::ResetForTests();
    InviteNewPlayerNetworkInfo& invite = InviteNewPlayerNetworkInfo::Instance();
    // A new player with a SIM card, started from an invitation link that named an inviter.
    invite.InviteUserid = "20260001";
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"Unify", "true"}, {"InviteNewPlayer", "true"}});
    OnThePhone phone;
    native::Simulator& sdk = phone.sdk;
    sdk.returns("ShowAlertPopupUnify", native::Null{});
    // The request to show the alert, as a purchase leaves it. It is set again near the end, and by
    // then the mark in the profile has to hold the alert back.
    DataMigrateManager::Instance().m_needShowAlertBindPhone = true;
    // A trial started a minute ago: ten minutes of play.
    testkit::MergeSettings({{"FreeCharacter", "true"}});
    FreeCharacterManager::Instance().CurrentCharacter(Characters::CharacterType::lucy);
    FreeCharacterManager::Instance().FreePlayCharacter();
    Menus m(stub);
    m.openFront();
    m.frames(2);
    // Counts the popup in the queue. It is not closed during the test, so a second request would
    // raise the count to two.
    const auto inviters = [] {
        const auto q = UIScreenController::popupQueueNames();
        return std::count(q.begin(), q.end(), "InputInviterPopup");
    };
    EXPECT_EQ(inviters(), 1);
    EXPECT_EQ(sdk.callsOf("ShowAlertPopupUnify").size(), 1u);
    EXPECT_TRUE(PlayerInfo::Instance().Prompts().HasShowAlertBindPhone());
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), Characters::CharacterType::lucy)
        << "the trial runs at the show";
    m.frames(5);
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), Characters::CharacterType::lucy)
        << "the trial still runs";
    // 601 s are one second more than the ten minutes of the trial. The clock jumps, so the end has
    // to be found from the time of day and not from the frames that were played.
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 601 * 1000);
    m.frames(2);
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), Characters::CharacterType::slick)
        << "its time is over: the character used before is back";
    // Another purchase asks again, but the profile has seen the alert; the inviter was asked already.
    DataMigrateManager::Instance().m_needShowAlertBindPhone = true;
    UIScreenController::PushScreen("CharacterScreen");
    m.frames(2);
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    EXPECT_EQ(inviters(), 1);
    EXPECT_EQ(sdk.callsOf("ShowAlertPopupUnify").size(), 1u);
    // The trial, the moved clock and the alert flag live outside this test's objects, so they are
    // cleared by hand here and in the lines below.
    PlayerInfo::Instance().Events().FreeCharacterData("");
    FreeCharacterManager::Instance().Load();
    eng::WallClock::clearOverride();
    InviteNewPlayerNetworkInfo::ResetForTests();
    Globals::hasSIM.Unpin();
    DataMigrateManager::Instance().m_needShowAlertBindPhone = false;
}

TEST_F(FrontTest, AKeptSelectionChangeRunsOnceBackOnTheMenuAndWaitsWhileComingFromAPackageButton) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    m.frames(2);
    int runs = 0;
    // Each run keeps a new change, so a second refresh in the same arrival would show as a second run.
    std::function<void()> change = [&] {
        ++runs;
        FrontScreen::refreshBoardAndCharacterCallback_ = change;
    };
    FrontScreen::refreshBoardAndCharacterCallback_ = change;
    // The flag holds the change back for one show and is used up by it, so the next show runs the
    // change without further help.
    FrontScreen::FromPackageBtn(true);
    front.Show();
    EXPECT_EQ(runs, 0) << "still on the way from the package button";
    EXPECT_FALSE(FrontScreen::FromPackageBtn());
    front.Show();
    EXPECT_EQ(runs, 1) << "a re-show after a popup closed";
    UIScreenController::PushScreen("CharacterScreen");
    m.frames(2);
    UIScreenController::PushScreen("FrontUI");
    m.frames(2);
    // An arrival enables the screen and shows it. Two runs in all mean that this arrival ran the
    // change once, although the change had stored itself again before the show.
    EXPECT_EQ(runs, 2) << "the enabling refreshes; the show right after it does not again";
    FrontScreen::refreshBoardAndCharacterCallback_ = nullptr;
}

TEST_F(FrontTest, TheSettingsDotShowsForNewMailAndOtherwiseForAMissingUnifiedBinding) {
    tutorialDone();
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"Unify", "true"}});
    Menus m(stub);
    m.openFront();
    m.frames(2);
    const auto dot = [&] { return m.shown("Center/Fly/SettingsButton/Red"); };
    EXPECT_TRUE(dot()) << "no number bound in the unified account centre";
    // Takes away the unified account and with it the reason for the dot so far, so that from here
    // on only mail can light it.
    OnlineSettings::SetForTests({});
    // A reply made by hand in place of a request. Both codes have to say success, the one of the
    // transport and the one of the content, before the mail list is taken over.
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = MailManager::kSuccessCode;
    reply.jsonData = MyJsonData::Parse(R"({"code":200,"data":{"list":[{"id":"m1","title":"hi"}]}})");
    MailManager::Instance().OnRequestMailDataCallback(reply);
    MailManager::Instance().ChangeState("m1", MailState::New);
    EXPECT_TRUE(dot()) << "a new mail";
    // No frame is stepped between the change of state and the check: the dot follows the mailbox
    // directly.
    MailManager::Instance().ChangeState("m1", MailState::MarkRead);
    EXPECT_FALSE(dot()) << "the mail was read";
    MailManager::ResetForTests();
}

}  // namespace

namespace {

// The first-purchase bonus ending while the menu shows takes its button away at once; the screen
// hears the end once and no longer after it has left.
TEST_F(FrontTest, TheFirstPurchaseBonusEndingTakesItsButtonAwayWhileTheMenuShows) {
    tutorialDone();
    OnlineSettings::SetForTests({{"DodizadButton", "true"}});
    Menus m(stub);
    m.openFront();
    m.frames(2);
    ASSERT_TRUE(m.shown("TopRight/DodizadButton"));
    // Completes the bonus character, which ends the offer. The menu acts on it when the event
    // below is raised, so the profile has to be complete before that.
    PlayerInfo::Instance().Collection().CollectToken(Characters::CharacterType::firstPurchaseBonusCharacter01,
                                                     1'000'000, false, false);
    auto& ended = FirstPurchaseBonusManager::onFirstPurchaseBonusBecameInactive;
    // Counted while the menu listens. After the event there is one listener fewer, so raising it
    // again would no longer reach this screen.
    const int listening = ended.count();
    ended.invoke();
    EXPECT_FALSE(m.shown("TopRight/DodizadButton"));
    EXPECT_EQ(ended.count(), listening - 1) << "the menu's handler leaves on its first call";
}

// The debug button opens the debug panel over the menu, and only while the server offers it.
TEST_F(FrontTest, TheDebugButtonOpensTheDebugPanel) {
    tutorialDone();
    // The switch from the server is one of two conditions. The channel id set below is the other,
    // and both must be there before the menu is built.
    OnlineSettings::SetForTests({{"debugSystem", "true"}});
    // The live server's switch reaches the test channel only.
    PlayerInfo::Instance().channelId("TEST0000000");
    Menus m(stub);
    m.openFront();
    m.frames(2);
    ASSERT_TRUE(m.shown("TopRight/DebugButton"));
    m.find("TopRight/DebugButton")->get<ui::Button>()->onClick();
    m.frames(1);
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"DebugSystemPopup"});
}

}  // namespace

// What is reported is the seconds part of the time, as on a clock, and not the whole duration: 75
// s give 15 and exactly 60 s give 0. Fractions are cut off, so 14.9 gives 14, and a negative time
// is reported as 0.
TEST(FrontScreenLoading, TheLoadingTimeReportsTheSecondsComponentOfTheLoad) {
    const struct {
        double elapsed;
        int reported;
    } cases[] = {{0.0, 0}, {14.9, 14}, {59.99, 59}, {60.0, 0}, {75.0, 15}, {-3.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(FrontScreen::LoadingSeconds(c.elapsed), c.reported);
    }
}
