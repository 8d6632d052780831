// The Facebook login buttons' looks by the hub's state, their clicks and subscriptions, and the
// connect-reward popup opened from its shipped layout.
#include "SocialUiFixture.h"
#include "data/store/Globals.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"

namespace {

using State = SocialManager::FacebookState;

// Builds the buttons by hand from bare nodes, so a test can see which look is active without
// loading a layout.
class FacebookUi : public SocialUiTest {
  protected:
    FacebookLoginButton& makeButton() {
        eng::World& w = engine.world();
        eng::Node& root = w.create("FacebookLoginButton");
        // The root stays inactive until the fields below are set. Whatever the button does on
        // activation then finds its looks, label and fill in place.
        root.activate(false);
        auto& b = root.add<FacebookLoginButton>();
        b._connecting = &w.create("Connecting", &root);
        b._connectionFailedTryAgain = &w.create("TryAgain", &root);
        b._connectionFailed = &w.create("Failed", &root);
        b._logIn = &w.create("LogIn", &root);
        b._logInNoReward = &w.create("LogInNoReward", &root);
        b._btnOverlayOffDefault = &w.create("Overlay", &root).add<PressRecorder>();
        // This overlay sits on the try-again look itself and not on a child of its own, so it is
        // hidden and shown together with that look.
        b._btnOverlayOffTryAgain = &b._connectionFailedTryAgain->add<PressRecorder>();
        b._noLoginToHalvexLabel1 = &w.create("NoLogin1", b._logInNoReward).add<ui::Label>();
        b.buttonFill = &w.create("Fill", &root).add<ui::Sprite>();
        root.activate(true);
        return b;
    }
    // B appears in no parameter and cannot be deduced, so callers name it, which also picks this
    // overload over the one taking a button. The result joins the names of the active looks in
    // list order, each with a trailing space; two looks at once would read "Connecting TryAgain "
    // and fail a comparison with one name.
    template <class B>
    static std::string shown(std::initializer_list<eng::Node*> looks) {
        std::string s;
        // isActiveSelf reads the look's own flag and ignores its parents, so the answer still
        // holds after the root has been deactivated.
        for (eng::Node* n : looks)
            if (n && n->isActiveSelf()) s += n->name() + " ";
        return s;
    }
    static std::string shown(const FacebookLoginButton& b) {
        return shown<FacebookLoginButton>(
            {b._connecting, b._connectionFailedTryAgain, b._connectionFailed, b._logIn, b._logInNoReward});
    }
    // Writes both the hub's state and the static loginState. The static is written last, so it
    // holds s whatever the first call left in it.
    void setState(State s) {
        SocialManager::instance().facebookState(s);
        SocialManager::loginState = s;
    }
};

TEST_F(FacebookUi, TheLoginButtonFollowsTheHubsState) {
    setState(State::None);
    FacebookLoginButton& b = makeButton();
    EXPECT_EQ(b._noLoginToHalvexLabel1->text, "Log in");
    EXPECT_EQ(b.buttonFill->color, FacebookLoginButton::SIGNED_OUT_FILL);
    b.SetStateGameObjectActive(b._logIn);
    EXPECT_EQ(b._btnOverlayOffDefault->buttonType, ButtonType::Secondary);

    struct Step {
        State state;
        const char* look;
        bool touch;
    };
    // The rows run in order on one button, so a row that keeps the look depends on the rows before
    // it. Moving the Error row would change what the later rows expect.
    const Step steps[] = {
        {State::LoggingIn, "Connecting ", false},
        {State::Error, "TryAgain ", true},
        {State::None, "TryAgain ", true},  // None and LoggedIn keep the look before them
        {State::LoggedIn, "TryAgain ", true},
        {State::NoneAndNoReward, "TryAgain ", true},  // only the app-store channel shows the no-reward look
    };
    for (const Step& s : steps) {
        setState(s.state);
        EXPECT_EQ(shown(b), s.look) << static_cast<int>(s.state);
        EXPECT_EQ(b.touchEnabled(), s.touch) << static_cast<int>(s.state);
    }
    // The overlay was Secondary while the log-in look was set, so this shows that its type changes
    // along with the look.
    EXPECT_EQ(b._btnOverlayOffDefault->buttonType, ButtonType::SocialGrey);

    // Logged in without consolidated friends: the failed look, untouchable; consolidated: unchanged.
    setState(State::LoggedIn);
    // Both calls below pass true, so it is _consolidationState that decides the look. It has to be
    // set before each call.
    SocialManager::_consolidationState = SocialManager::FACEBOOK_CONSOLIDATED;
    SocialManager::FriendConsolidationDidFinish(true);
    EXPECT_EQ(shown(b), "TryAgain ");
    SocialManager::_consolidationState = 0;
    SocialManager::FriendConsolidationDidFinish(true);
    EXPECT_EQ(shown(b), "Failed ");
    EXPECT_FALSE(b.touchEnabled());

    // Inactive, the button hears nothing; destroyed, its subscriptions are gone with it.
    b.node().activate(false);
    // A listening button would switch to "Connecting " here, as the first step above shows.
    setState(State::LoggingIn);
    EXPECT_EQ(shown(b), "Failed ");
    engine.world().destroyNow(b.node());
    // Nothing is left to compare after the destruction. These two calls pass if they return
    // without reaching the destroyed button.
    setState(State::Error);
    SocialManager::FriendConsolidationDidFinish(false);
}

TEST_F(FacebookUi, OnTheAppStoreChannelAPaidRewardShowsTheNoRewardLook) {
    // The channel is static and would leak into later tests, so it is saved here and put back at
    // the end. The checks between are EXPECT, which carry on after a failure, so the last line is
    // still reached.
    const Corvala::Channel before = Corvala::CurrentChannel();
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_HALVEX);
    // The reward flag and the state are set before the button exists, because the checks follow
    // its activation directly. The state goes in as None and comes out as NoneAndNoReward.
    PlayerInfo::Instance().Social().hasPayedOutFacebook(true);
    setState(State::None);
    FacebookLoginButton& b = makeButton();
    EXPECT_EQ(SocialManager::loginState, State::NoneAndNoReward);
    EXPECT_EQ(shown(b), "LogInNoReward ");
    EXPECT_TRUE(b.touchEnabled());
    Corvala::SetChannelForTests(before);
}

TEST_F(FacebookUi, AClickAsksForTheChannelFriendsOnlyWhileTouchable) {
    setState(State::None);
    FacebookLoginButton& b = makeButton();
    Globals::_hasInitForGamoverLeaderboard = false;
    // With touch off, a click must not start a login and a press must not be passed on to the
    // overlay. The recorder's empty list shows the second.
    b.EnableTouch(false);
    b.onClick();
    EXPECT_EQ(SocialManager::loginState, State::None);
    b.onPress(true);
    EXPECT_TRUE(static_cast<PressRecorder*>(b._btnOverlayOffDefault)->presses.empty());

    b.EnableTouch(true);
    b.onClick();
    EXPECT_EQ(shown(b), "Connecting ");
    EXPECT_FALSE(b.touchEnabled());
    EXPECT_EQ(SocialManager::loginState, State::LoggingIn);
    EXPECT_FALSE(Globals::_hasInitForGamoverLeaderboard);
    // The platform answers that it has no friend list: the try-again look.
    SocialManager::instance().LeaderboardListGotFail("no channel friends");
    EXPECT_EQ(shown(b), "TryAgain ");
    EXPECT_TRUE(b.touchEnabled());
}

TEST_F(FacebookUi, TheOnlineVariantNeedsGameCenterSignedOutForTheAwardsTexts) {
    eng::World& w = engine.world();
    eng::Node& root = w.create("Online");
    // The root is already active here, unlike in makeButton. The looks and labels are wired first
    // and Init is called after them, since it sets both the visible look and the texts.
    auto& b = root.add<FacebookLoginButtonOnline>();
    b._connecting = &w.create("Connecting", &root);
    b._connectionFailedTryAgain = &w.create("TryAgain", &root);
    b._connectionFailed = &w.create("Failed", &root);
    b._logInBonus = &w.create("Bonus", &root);
    b._logInNoBonus = &w.create("NoBonus", &root);
    b._logInAwards = &w.create("Awards", &root);
    b._downloadingDuelsLook = &w.create("Duels", &root);
    b._loginToFb3 = &w.create("L3", &root).add<ui::Label>();
    b._loginToFb4 = &w.create("L4", &root).add<ui::Label>();
    b._loginToFb6 = &w.create("L6", &root).add<ui::Label>();
    setState(State::None);
    b.Init(false, true, true, true);
    auto looks = [&] {
        return shown<FacebookLoginButtonOnline>({b._connecting, b._connectionFailedTryAgain,
                                                 b._connectionFailed, b._logInBonus, b._logInNoBonus,
                                                 b._logInAwards, b._downloadingDuelsLook});
    };
    EXPECT_EQ(looks(), "NoBonus ");
    EXPECT_EQ(b._loginToFb4->text,
              Strings::Get(std::string_view("FACEBOOK_BUTTON_FEEDBACK_LOGIN_1_NO_BONUS")));
    EXPECT_TRUE(b._loginToFb6->text.empty());
    EXPECT_EQ(b._loginToFb3->text, "Win 5000 coins");

    // With this flag LoggingIn shows the Duels look in place of Connecting. An error still leads
    // to the try-again look and gives touch back.
    b.shouldWaitForDuels(true);
    setState(State::LoggingIn);
    EXPECT_EQ(looks(), "Duels ");
    EXPECT_FALSE(b.touchEnabled());
    setState(State::Error);
    EXPECT_EQ(looks(), "TryAgain ");
    EXPECT_TRUE(b.touchEnabled());
}

TEST_F(FacebookUi, ThePayoutPopupNamesTheCoinsAndItsOkClosesOnlyItself) {
    UIScreenController::QueuePopup(FacebookPayoutPopup::Name);
    // The cast yields null both for a screen that is absent and for one of another type, so the
    // assertion below covers the two cases.
    auto* popup =
        dynamic_cast<FacebookPayoutPopup*>(UIScreenController::GetScreenFromCache(FacebookPayoutPopup::Name));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->text, "Friends connected");
    EXPECT_EQ(popup->descLabel->text, "Thanks for connecting with your friends! You get 5000 coins.");
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), FacebookPayoutPopup::Name);
    eng::Node* ok = popup->node().findChild("OkButton");
    ASSERT_TRUE(ok && ok->get<ui::Button>());
    // Clicking through the button found in the layout checks the layout's wiring as well as the
    // handler.
    ok->get<ui::Button>()->onClick();
    EXPECT_TRUE(UIScreenController::IsPopupQueueEmpty());

    UIScreenController::QueuePopup("ReplaceWarningPopup");
    // The handler is called directly while another popup is on top, and that one has to stay. The
    // popup object is used here after it was closed, so it must outlive its place in the queue.
    popup->OkClicked();
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "ReplaceWarningPopup");
}

}  // namespace
