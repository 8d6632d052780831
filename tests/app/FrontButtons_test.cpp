// The features as a player reaches them: the menu scene of the shipped content, the screen or popup
// open (the front screen flown in), and a tap through the widget toolkit at the button's place on the
// screen. Each row of a table is one button: the switch that shows it, and what its tap leads to.
#include "ShippedMenus.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/OpenScreen.h"
#include "app/TapDriver.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "events/festival/HolidayShareManager.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/store/PopupManager.h"
#include "testkit/LogCapture.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

namespace {

bool frontButtonsPopupShown(const std::string& name) {
    const std::vector<std::string> queue = UIScreenController::popupQueueNames();
    return std::find(queue.begin(), queue.end(), name) != queue.end();
}

struct FrontButtonCase {
    const char* name;
    const char* path;  // under the screen or popup
    // The switch that shows the button, set before the menus load; none for a button always shown.
    std::function<void()> switchOn;
    // A button its rule keeps hidden on every phone: the test checks it stays hidden, then shows it
    // to check what its tap leads to.
    bool ruledHidden;
    std::function<bool(const testkit::LogCapture&)> reached;
    const char* screen = "FrontUI";
};
void PrintTo(const FrontButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontButtons : public apptest::ShippedMenus, public ::testing::WithParamInterface<FrontButtonCase> {
  protected:
    FrontButtons() {
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        // The platform pages log what they would open on this desktop.
        CDebugLog::SetSwitch([] { return true; });
    }
    ~FrontButtons() override {
        engine.reset();
        OnlineSettings::SetForTests({});
        CDebugLog::SetSwitch(nullptr);
        Corvala::ResetForTests();
        CharactersAdManager::ResetForTests();
        PopupManager::ResetForTests();
        Characters::listCurrentVersionReturnCharacters(std::vector<Characters::CharacterType>{});
        HolidayShareManager::Instance().ResetForTests();
        Globals::hasSIM = false;
        FrontScreen::needToShowScoreActivityGreenIcon = false;
        eng::Application::resetForTests();
    }
};

TEST_P(FrontButtons, ShowByTheirSwitchAndATapReachesTheirFeature) {
    const FrontButtonCase& c = GetParam();
    if (c.switchOn) c.switchOn();
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, c.screen, error)) << error;
    frames(120);  // flown in, the start area open
    UIScreen* screen = UIScreenController::GetScreenFromCache(c.screen);
    ASSERT_NE(screen, nullptr);
    eng::Node* button = screen->node().findChild(c.path);
    ASSERT_NE(button, nullptr) << c.path;
    if (c.ruledHidden) {
        EXPECT_FALSE(button->isActiveInTree()) << "its rule hides it";
        button->activate(true);
        frames(1);
    }
    ASSERT_TRUE(button->isActiveInTree()) << "its switch shows it";
    testkit::LogCapture log;
    ASSERT_TRUE(velmor_app::TapNode(*button));
    frames(30);
    EXPECT_TRUE(c.reached(log)) << "top screen " << UIScreenController::GetTopScreenName() << ", popup "
                                << UIScreenController::GetCurrentPopupName();
}

bool frontButtonsTopIs(const char* name) {
    return UIScreenController::GetTopScreenName() == name;
}

const std::vector<FrontButtonCase> kFrontButtonCases = {
    {"DailyChallenge", "BottomCenter/DailyChallengeButton", nullptr, false,
     [](const testkit::LogCapture&) { return frontButtonsTopIs("ChallengesScreen"); }},
    {"MyTour", "BottomCenter/MyTourButton", nullptr, false,
     [](const testkit::LogCapture&) { return frontButtonsTopIs("ChallengesScreen"); }},
    {"WeeklyHunt", "BottomCenter/WeeklyHuntButton", nullptr, false,
     [](const testkit::LogCapture&) { return frontButtonsPopupShown("ItemHuntPopup"); }},
    {"MysteryBox", "BottomCenter/MysteryBoxButton",
     [] { PlayerInfo::Instance().amountOfCoins(Upgrades::upgrades.at(PowerupType::mysterybox).getPrice(0)); },
     false,
     [](const testkit::LogCapture&) {
         return PlayerInfo::Instance().amountOfCoins() == 0 && frontButtonsPopupShown("CelebrationPopup");
     }},
    {"MoreGames", "BottomCenter/MoreGamesButton", nullptr, false,
     [](const testkit::LogCapture& log) { return log.contains("Show Ad Game List"); }},
    {"Help", "BottomCenter/HelpButton", nullptr, false,
     [](const testkit::LogCapture& log) { return log.contains("Show Ad Game List"); }},
    {"ActivityCentre", "TopRight/ActivityCenterButton",
     [] { FrontScreen::needToShowScoreActivityGreenIcon = true; }, true,
     [](const testkit::LogCapture&) { return !FrontScreen::needToShowScoreActivityGreenIcon; }},
    {"LuckyRoll", "TopRight/LuckyRollButton", nullptr, true,
     [](const testkit::LogCapture&) {
         return frontButtonsPopupShown("LuckyRollPopup") ||
                frontButtonsPopupShown("LuckyRollPhoneNumberPopup");
     }},
    {"Lottery", "TopRight/LotteryRollButton", nullptr, true,
     [](const testkit::LogCapture&) { return frontButtonsPopupShown("LotteryNewPage"); }},
    {"TokenBox", "TopRight/TokenMysteryBoxButton", nullptr, true,
     [](const testkit::LogCapture&) { return frontButtonsPopupShown("TokenMysteryBoxPopup"); }},
    {"HolidaySale", "TopRight/NewOrleansButton", nullptr, true,
     // Without a New Year package set the popup closes as soon as it has shown.
     [](const testkit::LogCapture&) { return eng::Prefs::getInt(NewYearPopup::HAS_SHOW_PREFS_KEY, 0) == 1; }},
    {"PropRace", "PvpCorner/PvpPropRaceButton", nullptr, true,
     [](const testkit::LogCapture&) { return frontButtonsTopIs("RealPVPSinglePropScreen"); }},
    {"Duel", "BottomCenter/DuelButton", nullptr, true,
     [](const testkit::LogCapture&) { return frontButtonsPopupShown("DuelScreen"); }},
    {"MyInfo", "Center/Fly/MyInfoButton", nullptr, false,
     [](const testkit::LogCapture&) { return frontButtonsTopIs("MyInfoScreen"); }},
    {"ChannelLogin", "TopLeft/LoginHalvexButton",
     [] { Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX); }, false,
     [](const testkit::LogCapture&) {
         return SocialManager::instance().facebookState() == SocialManager::FacebookState::LoggingIn;
     }},
    {"ReturningCharacter", "TopLeft/CharacterOfferButton",
     [] {
         // The schedule offers a returning character on the front screen.
         Characters::listCurrentVersionReturnCharacters({Characters::CharacterType::tony});
         PopupManager::PopupList = {
             {.popType = PopupPopType::Characters,
              .popPlace = 1,
              .characters = Characters::MakeCharacterList({Characters::CharacterType::tony})}};
     },
     false, [](const testkit::LogCapture&) { return frontButtonsPopupShown("EventsPopup2"); }},
};

INSTANTIATE_TEST_SUITE_P(Front, FrontButtons, ::testing::ValuesIn(kFrontButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries of other screens and popups.
const std::vector<FrontButtonCase> kFeatureEntryCases = {
    // The share card's preview, in the first share popup's place; closing it brings that popup back.
    {"HolidayShareCardPreview", "PreviewButton",
     [] {
         Globals::hasSIM = true;
         OnlineSettings::SetForTests({{"holiday_share_id", "5"},
                                      {"holiday_share_end_time", "20991231"},
                                      {"holiday_rawad_type_and_amount", "3#500"}});
         HolidayShareManager::Instance().InitDragonBoatData();
     },
     false,
     [](const testkit::LogCapture&) {
         return UIScreenController::GetCurrentPopupName() == "HolidaySharePopup2" &&
                !frontButtonsPopupShown("HolidaySharePopup");
     },
     "HolidaySharePopup"},
    // The data-move binding of the settings, on a phone with a SIM card and no number bound yet.
    {"SettingsPhoneBinding", "Grid/BoundTelphoneRow", [] { Globals::hasSIM = true; }, false,
     [](const testkit::LogCapture&) { return UIScreenController::GetCurrentPopupName() == "DataMovePopup"; },
     "SettingsPopup"},
};

INSTANTIATE_TEST_SUITE_P(Entries, FrontButtons, ::testing::ValuesIn(kFeatureEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
