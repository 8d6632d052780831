// The back key, as the platform delivers it (Escape down, then up), on the shipped menus: each row opens
// a screen, shows its popups over it, presses the key and names the screen and popup it leads to. Some
// lead elsewhere than the state's own close or back button on purpose: the key has rules of its own for
// them (the treasure-key shop, the Alipay page, the race screens).
#include "ShippedMenus.h"

#include <string>
#include <vector>

#include "app/OpenScreen.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

namespace {

struct BackKeyCase {
    const char* name;
    const char* screen;               // opened by name over the front screen
    std::vector<const char*> popups;  // then shown over it, each in front of the one before
    const char* after;                // "Screen" or "Screen > Popup" once the key is pressed
};
void PrintTo(const BackKeyCase& c, std::ostream* os) {
    *os << c.name;
}

std::string backKeysState() {
    std::string state = UIScreenController::GetTopScreenName();
    const std::string popup = UIScreenController::GetCurrentPopupName();
    if (!popup.empty()) state += " > " + popup;
    return state;
}

class BackKeys : public apptest::ShippedMenus, public ::testing::WithParamInterface<BackKeyCase> {
  protected:
    BackKeys() { PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true); }
    ~BackKeys() override {
        engine.reset();
        eng::Application::resetForTests();
    }
};

TEST_P(BackKeys, LeadWhereTheirRuleSays) {
    const BackKeyCase& c = GetParam();
    openMenus();
    std::string error;
    ASSERT_TRUE(velmor_app::OpenByName(*engine, "FrontUI", error)) << error;
    frames(120);
    if (std::string(c.screen) != "FrontUI") {
        ASSERT_TRUE(velmor_app::OpenByName(*engine, c.screen, error)) << error;
        frames(30);
    }
    for (const char* popup : c.popups) {
        UIScreenController::PushPopup(popup);
        frames(30);
    }
    const std::string before = backKeysState();
    eng::Input::queueKey(eng::KeyCode::Escape, true);
    frames(1);
    eng::Input::queueKey(eng::KeyCode::Escape, false);
    frames(30);
    EXPECT_EQ(backKeysState(), c.after) << "from " << before;
}

const std::vector<BackKeyCase> kBackKeyCases = {
    // closing the account popup, by its button or the key, shows the player's card it came from again
    {"AccountOverThePlayersCard", "FrontUI", {"MyInfoPopup", "MyAccountPopup"}, "FrontUI > MyInfoPopup"},
    // the key closes the treasure-key shop without its close button's way back to the draw popup
    {"TreasureKeyShop", "TreasureScreen", {"TreasureCoinsUI"}, "TreasureScreen"},
    // over the Alipay page the key does nothing, whatever popup is up
    {"SettingsOverAlipay",
     "Alipay_Register_Screen",
     {"SettingsPopup"},
     "Alipay_Register_Screen > SettingsPopup"},
    {"AboutOverAlipay", "Alipay_Register_Screen", {"AboutPopup"}, "Alipay_Register_Screen > AboutPopup"},
    // the race screen's key goes to the front screen, its back button to the race choice
    {"PropRace", "RealPVPSinglePropScreen", {}, "FrontUI"},
};

INSTANTIATE_TEST_SUITE_P(Shipped, BackKeys, ::testing::ValuesIn(kBackKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
