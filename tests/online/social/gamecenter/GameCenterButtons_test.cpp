// The Game Center button's looks, the front screen's Game Center button and the payout popup, the
// popup opened from its shipped layout through the screen controller.
#include "../SocialUiFixture.h"

namespace {

using GCState = SocialManagerIOS::GCState;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;
using Tovrik::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;

// Builds the button by hand instead of from a layout, with PressRecorder as both overlays so that
// a test can read back which presses were passed on.
class GameCenterUi : public SocialUiTest {
  protected:
    // A button with all four looks, both overlays and the log-in labels, made inactive and then shown.
    GameCenterButton& makeButton() {
        eng::World& w = engine.world();
        eng::Node& root = w.create("GameCenterButton");
        // The node stays inactive until every pointer below is set, so code that runs on
        // activation finds the button complete. Activating it earlier would run that code against
        // unset fields.
        root.activate(false);
        auto& b = root.add<GameCenterButton>();
        b._connecting = &w.create("Connecting", &root);
        b._connectionFailedTryAgain = &w.create("FailedTryAgain", &root);
        b._connectionFailed = &w.create("Failed", &root);
        b._loginToGameCenter = &w.create("Login", &root);
        b._btnOverlayOffDefault = &w.create("Overlay", &root).add<PressRecorder>();
        // This overlay sits on the try-again node itself, so hiding that look hides its overlay
        // too.
        b._btnOverlayOffTryAgain = &b._connectionFailedTryAgain->add<PressRecorder>();
        b._loginToHalvexLabel3 = &w.create("Label3", b._loginToGameCenter).add<ui::Label>();
        b._connectLabel = &w.create("ConnectLabel", b._connecting).add<ui::Label>();
        root.activate(true);
        return b;
    }
    // Names of the looks switched on, each followed by a space, in a fixed order. Comparing with
    // "Login " thus also proves that the other three are off. It reads each node's own flag, so
    // the answer stays meaningful when the root is inactive.
    static std::string shown(const GameCenterButton& b) {
        std::string s;
        for (eng::Node* n :
             {b._connecting, b._connectionFailedTryAgain, b._connectionFailed, b._loginToGameCenter})
            if (n->isActiveSelf()) s += n->name() + " ";
        return s;
    }
    // The cast relies on makeButton having put a PressRecorder there; with any other overlay it
    // would be invalid.
    static const std::vector<bool>& presses(const GameCenterButton& b) {
        return static_cast<PressRecorder*>(b._btnOverlayOffDefault)->presses;
    }
};

TEST_F(GameCenterUi, TheButtonFollowsTheGameCenterState) {
    GameCenterButton& b = makeButton();
    EXPECT_EQ(b._loginToHalvexLabel3->text, Strings::Get(std::string_view("LOGINTOHALVEX_4")));
    EXPECT_EQ(b._loginToHalvexLabel3->text, "Win 250 coins");
    EXPECT_EQ(b._connectLabel->text, "Connecting...");

    // At start (logged out): the log-in look, touchable; a click does nothing.
    EXPECT_EQ(shown(b), "Login ");
    EXPECT_TRUE(b.touchEnabled());
    EXPECT_EQ(b._btnOverlayOffDefault->buttonType, ButtonType::Secondary);
    b.onClick();
    EXPECT_EQ(shown(b), "Login ");

    struct Step {
        GCState state;
        const char* look;
        bool touch;
        ButtonType type;
    };
    // The order matters: LoggedIn is expected to keep whatever look came before it, which is
    // "Connecting " only because Authenticating precedes it. Moved behind LoggedOut, the same row
    // would have to expect the log-in look.
    const Step steps[] = {
        {GCState::Authenticating, "Connecting ", false, ButtonType::SocialGrey},
        {GCState::LoggedIn, "Connecting ", false, ButtonType::SocialGrey},  // LoggedIn changes nothing
        {GCState::LoggedOut, "Login ", true, ButtonType::Secondary},
        {GCState::LoadingFriends, "Connecting ", false, ButtonType::SocialGrey},
    };
    for (const Step& s : steps) {
        SocialManagerIOS::instance().gameCenterState(s.state);
        EXPECT_EQ(shown(b), s.look) << static_cast<int>(s.state);
        EXPECT_EQ(b.touchEnabled(), s.touch) << static_cast<int>(s.state);
        EXPECT_EQ(b._btnOverlayOffDefault->buttonType, s.type) << static_cast<int>(s.state);
    }

    // Touch off: a press shows nothing; touch on: it reaches the default overlay (the try-again look
    // is hidden, so its overlay hears nothing).
    b.onPress(true);
    // The last step, LoadingFriends, left touch off, so this press must leave no record.
    EXPECT_TRUE(presses(b).empty());
    SocialManagerIOS::instance().gameCenterState(GCState::LoggedOut);
    b.onPress(true);
    b.onPress(false);
    // One press and one release, in that order. The press made while touch was off is not
    // delivered later.
    EXPECT_EQ(presses(b), (std::vector<bool>{true, false}));
    EXPECT_TRUE(static_cast<PressRecorder*>(b._btnOverlayOffTryAgain)->presses.empty());

    // Not signed in, a friends-consolidated event changes nothing.
    SocialManager::FriendConsolidationDidFinish(false);
    EXPECT_EQ(shown(b), "Login ");
    EXPECT_TRUE(b.touchEnabled());

    // Inactive, the button hears no state change.
    b.node().activate(false);
    SocialManagerIOS::instance().gameCenterState(GCState::Authenticating);
    // The log-in look is still the one switched on; had the state been heard, this would read
    // "Connecting ".
    EXPECT_EQ(shown(b), "Login ");
}

// The button's click has two outcomes, chosen by whether the hub holds a login view callback: with
// one it only logs the click, without one it raises the native dialog.
TEST_F(GameCenterUi, TheFrontButtonTellsAPlayerNotSignedInWhereToSignIn) {
    DeviceUtility::Init();
    // The dialog can be inspected only on the simulated bridge, so any other kind ends the test
    // here.
    auto* sim = dynamic_cast<DeviceUtilitySimulated*>(DeviceUtility::Bridge());
    ASSERT_NE(sim, nullptr);
    auto& front = engine.world().create("GameCenterFront").add<GameCenterFrontButton>();

    SocialManager::instance().gameCenterShowLoginView([] {});
    // The log line proves that the click arrived, without which the missing popup would prove
    // nothing.
    testkit::LogCapture log;
    front.onClick();
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "Game Center button clicked"));
    EXPECT_FALSE(sim->showingPopup()) << "a login view waits to be shown";

    // The dialog reads the same words whichever table the phone's language picks.
    SocialManager::instance().gameCenterShowLoginView({});
    // The language is a setting shared by the whole process, so it is kept here and put back after
    // the loop for the tests that follow.
    const std::string language = Strings::Language();
    for (const char* table : {"chinese", "english"}) {
        SCOPED_TRACE(table);
        Strings::SetLanguage(table);
        front.onClick();
        ASSERT_TRUE(sim->showingPopup());
        EXPECT_EQ(sim->titleText(), "Game Center Disabled");
        EXPECT_EQ(sim->messageText(), "Sign in with the Game Center application to enable");
        EXPECT_EQ(sim->dismissText(), "Ok");
        // Closes the dialog before the next language, so that the next round's showingPopup() can
        // only be answered by a new one.
        sim->TriggerNativePopupDismissEvent(sim->dismissText());
    }
    Strings::SetLanguage(language);
}

// Queues the popup by name, then takes the instance from the screen cache, so the labels checked
// are those the layout wired up.
TEST_F(GameCenterUi, ThePayoutPopupShowsItsRewardAndItsOkClosesOnlyItself) {
    UIScreenController::QueuePopup(GameCenterPayoutPopup::Name);
    auto* popup = dynamic_cast<GameCenterPayoutPopup*>(
        UIScreenController::GetScreenFromCache(GameCenterPayoutPopup::Name));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->text, "Game Center connected");
    EXPECT_EQ(popup->descLabel->text, "Thanks for connecting to Game Center! You get 250 coins.");
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), GameCenterPayoutPopup::Name);
    eng::Node* ok = popup->node().findChild("OkButton");
    ASSERT_TRUE(ok && ok->get<ui::Button>());
    // Goes through the layout's own button, which proves that the button is connected to the popup
    // and not just that the handler works.
    ok->get<ui::Button>()->onClick();
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());

    UIScreenController::QueuePopup("ReplaceWarningPopup");
    // Calls the handler directly on the payout popup, which is already closed and no longer
    // current. Closing whatever is on top, without comparing names, would remove the other popup
    // here.
    popup->OkClicked();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "ReplaceWarningPopup")
        << "another popup is left alone";
}

}  // namespace
