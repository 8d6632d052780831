// A popup up holds every finger: on the shipped menus, a tap at the place of a button of the screen
// under the popup, outside the popup's panel, reaches nothing of the screen. The rows of the shop, the
// rankings, the friends and the game over screen stand in lists of their own panels, which must stay
// under the lowest popups too.
#include "ShippedMenus.h"

#include <optional>
#include <string>
#include <vector>

#include "app/OpenScreen.h"
#include "app/TapDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Vec2.h"
#include "engine/platform/Application.h"
#include "engine/ui/Events.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

struct PopupModalCase {
    const char* name;
    const char* screen;  // opened by name first
    const char* popup;   // opened by name over the screen
    const char* button;  // the screen's button under it, beside the popup's panel
    // When set, the button is a copy of this row template put into the list at `button`, the first row
    // of a list its screen fills from the services' answer.
    const char* row = nullptr;
};
void PrintTo(const PopupModalCase& c, std::ostream* os) {
    *os << c.name;
}

bool popupModalWithin(const eng::Node* inner, const eng::Node& outer) {
    for (const eng::Node* n = inner; n != nullptr; n = n->parent())
        if (n == &outer) return true;
    return false;
}

class PopupModal : public apptest::ShippedMenus, public ::testing::WithParamInterface<PopupModalCase> {
  protected:
    PopupModal() { PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true); }
    ~PopupModal() override {
        engine.reset();
        eng::Application::resetForTests();
    }
};

TEST_P(PopupModal, ATapBesideThePopupReachesNothingOfTheScreenUnderIt) {
    const PopupModalCase& c = GetParam();
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, c.screen, error)) << error;
    frames(120);  // flown in, the lists filled
    ASSERT_EQ(UIScreenController::GetTopScreenName(), c.screen);
    UIScreen* front = UIScreenController::GetScreenFromCache(c.screen);
    ASSERT_NE(front, nullptr);
    eng::Node* button = front->node().findChild(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    if (c.row != nullptr) {
        const eng::Node* row = front->node().findChild(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        button = &engine->world().clone(*row, button, false);
        // Shown as the screen shows the list once the services answer.
        for (eng::Node* n = button; n != &front->node(); n = n->parent()) n->activate(true);
        frames(2);
    }
    const std::optional<eng::Vec2> at = velmor_app::TapPoint(*button);
    ASSERT_TRUE(at.has_value()) << "the button is on screen";
    ASSERT_TRUE(popupModalWithin(ui::EventCamera::raycastAll(engine->world(), *at), *button))
        << "without the popup a finger there reaches the button";

    // Over the screen as its buttons open popups (by name, a popup would come over the front screen).
    UIScreenController::QueuePopup(c.popup);
    frames(30);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), c.popup);
    EXPECT_FALSE(popupModalWithin(ui::EventCamera::raycastAll(engine->world(), *at), front->node()))
        << "the popup leaves the screen under a finger";
    ASSERT_TRUE(velmor_app::TapNode(*button));
    frames(30);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), c.screen);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), c.popup);
}

// The message box, outside the popup queue, asks a question that must be answered first.
TEST_F(PopupModal, TheMessageBoxHoldsTheFingerToo) {
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "FrontUI", error)) << error;
    frames(120);
    UIScreen* front = UIScreenController::GetScreenFromCache("FrontUI");
    ASSERT_NE(front, nullptr);
    eng::Node* button = front->node().findChild("Center/Fly/BoardButton");
    ASSERT_NE(button, nullptr);
    HUIModal* modal = HUIModal::instance();
    ASSERT_NE(modal, nullptr);
    ASSERT_NE(UIScreenController::Instance()->popupAnchor, nullptr);
    bool answered = false;
    modal->Show(
        *UIScreenController::Instance()->popupAnchor, "?", [&] { answered = true; }, "OK");
    frames(5);
    ASSERT_TRUE(HUIModal::IsShown());
    ASSERT_TRUE(velmor_app::TapNode(*button));
    frames(30);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "FrontUI");
    EXPECT_TRUE(HUIModal::IsShown());
    EXPECT_FALSE(answered);
}

const std::vector<PopupModalCase> kPopupModalCases = {
    {"Settings", "FrontUI", "SettingsPopup", "Center/Fly/BoardButton"},
    {"About", "FrontUI", "AboutPopup", "Center/Fly/MissionsButton"},
    {"Boards", "FrontUI", "HoverboardPopup", "BottomCenter/DailyChallengeButton"},
    {"Mail", "FrontUI", "MyMailPopup", "Center/Fly/BoardButton"},
    // Popups as low as the lists of these screens stood, over their rows (a ranking row as the screen
    // makes it from the answer).
    {"CoinShopSettings", "CoinsUI_shop", "SettingsPopup", "StandardList/DragPanel/Table/MonthCardRow"},
    {"CoinShopAbout", "CoinsUI_shop", "AboutPopup", "StandardList/DragPanel/Table/005"},
    {"ChallengeRanking", "RealRankUI", "SettingsPopup", "TreasureButton"},
    {"TopRun", "TopRunUI", "AboutPopup", "RankListHost/RankList", "PlayerRow"},
    {"FriendsLeaderboard", "FriendsUI", "SettingsPopup", "Leaderboard/List/Grid", "Leaderboard/FellowRow"},
    {"GameOverChallenge", "GameoverUI", "SettingsPopup", "Right/ChallengeContent/List/Grid",
     "Right/ChallengeContent/Row"},
    {"DuelRanking", "PVPEntry", "SettingsPopup", "RankList/Grid", "RankRow"},
};

INSTANTIATE_TEST_SUITE_P(Shipped, PopupModal, ::testing::ValuesIn(kPopupModalCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
