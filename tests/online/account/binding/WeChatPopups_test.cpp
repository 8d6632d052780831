// The WeChat edition's login choice on its shipped layout: the wait that gives the choice back, a login
// with the same or another account, and the hint popup's two faces.
#include "online/account/binding/WeChatPopups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../../ui/front/FrontFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/CDebugLog.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "testkit/LogCapture.h"
#include "testkit/SimulatedActivity.h"

namespace {

// The analytics reports an action makes, as "type/key=value".
std::vector<std::string> WeChatPopupReports(const std::function<void()>& act) {
    std::vector<std::string> reports;
    // The hook is shared state that outlives the test, so the current one is kept and put back
    // after the action.
    const auto saved = AnalyticsHooks::current().simpleStr;
    AnalyticsHooks::current().simpleStr = [&](const std::string& type, const std::string& key,
                                              const std::string& value, const std::string&) {
        reports.push_back(type + "/" + key + "=" + value);
    };
    act();
    // The collecting lambda refers to the local vector, so it must leave the hook before this
    // function returns; a later report would write into a dead vector.
    AnalyticsHooks::current().simpleStr = saved;
    return reports;
}

// Starts each test from the same account and login kind. The open id set here decides what counts
// as another account: a login as wx-player-1 closes the popup, one as wx-player-2 asks for a
// restart.
class WeChatPopupsTest : public fronttest::FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        // The value is static and would carry over from an earlier test; the debug log test
        // expects to read exactly -1.
        WeChatLoginPopup::curLoginType = -1;
        PlayerInfo::currentOpenId("wx-player-1");
    }
    // Pushes a popup by name, runs two frames and takes the screen from the controller's cache. T
    // may be the popup's own class or a base of it, as in the settings test, which needs only the
    // node.
    template <typename T>
    T& open(fronttest::Menus& m, const char* name) {
        UIScreenController::PushPopup(name);
        m.frames(2);
        auto* popup = dynamic_cast<T*>(UIScreenController::GetScreenFromCache(name));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
};

// Takes one popup through a failed login, the end of the wait, a login with another account and a
// cancelled restart. LoadingOverlay and startCountTime are separate states: a login event hides
// the overlay while the count goes on.
TEST_F(WeChatPopupsTest, ALoginWaitsThirtySecondsAndAnotherAccountAsksForARestart) {
    fronttest::Menus m(stub);
    m.openFront();
    testkit::LogCapture log;
    WeChatLoginPopup& popup = open<WeChatLoginPopup>(m, "WeChat_Login_Popup");
    EXPECT_FALSE(log.contains("curLoginType")) << "the debug log is off";
    EXPECT_FALSE(popup.RestartPopup->isActiveSelf());
    popup.OnClickButtonGuest();
    EXPECT_TRUE(popup.LoadingOverlay->isActiveSelf());
    // A failure hides the overlay; the wait itself runs on to its end.
    CorvalaSDKController::SnsLoginFailedEvent.invoke("cancelled");
    EXPECT_FALSE(popup.LoadingOverlay->isActiveSelf());
    EXPECT_TRUE(popup.startCountTime);
    // The failure has already hidden the overlay, so it is shown again by hand; otherwise the next
    // checks could not tell that the end of the wait hides it.
    popup.LoadingOverlay->activate(true);
    eng::WallClock::setNowUtcMs(1'714'900'000'000 + 29'000);
    m.frames(1);
    EXPECT_TRUE(popup.LoadingOverlay->isActiveSelf());
    // The wait follows the wall clock, not the number of frames: one frame at 29'000 ms leaves the
    // overlay up, one at exactly 30'000 ms takes it down, so the limit itself counts as reached.
    eng::WallClock::setNowUtcMs(1'714'900'000'000 + 30'000);
    m.frames(1);
    EXPECT_FALSE(popup.LoadingOverlay->isActiveSelf()) << "the choice comes back";
    EXPECT_FALSE(popup.startCountTime);

    popup.OnClickButtonQQ();
    CorvalaSDKController::SnsLoginSuccessedEvent.invoke("wx-player-2");
    EXPECT_FALSE(popup.LoadingOverlay->isActiveSelf());
    EXPECT_TRUE(popup.RestartPopup->isActiveSelf()) << "another account's data is elsewhere";
    EXPECT_TRUE(popup.startCountTime) << "a success leaves the wait to end by itself";
    EXPECT_EQ(popup.openid, "wx-player-2");
    // Cancelling must forget the pending id as well as hide the question.
    popup.RestartCanceled();
    EXPECT_TRUE(popup.openid.empty());
    EXPECT_FALSE(popup.RestartPopup->isActiveSelf());

    // The popup listens again once shown again; the same account closes it.
    UIScreenController::ClosePopup();
    m.frames(2);
    WeChatLoginPopup& again = open<WeChatLoginPopup>(m, "WeChat_Login_Popup");
    again.OnClickButtonWeChat();
    CorvalaSDKController::SnsLoginSuccessedEvent.invoke("wx-player-1");
    m.frames(2);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "WeChat_Login_Popup");
    EXPECT_FALSE(again.RestartPopup->isActiveSelf());
}

// Opened with no purchase behind it, the hint shows desc0 and the OK button and hides the login
// button; OK then closes it.
TEST_F(WeChatPopupsTest, TheHintShowsTheLoginRequestOnlyWhenAPurchaseNeedsIt) {
    fronttest::Menus m(stub);
    m.openFront();
    WeChatHintPopup& hint = open<WeChatHintPopup>(m, "WeChatHintPopup");
    EXPECT_TRUE(hint.desc0->isActiveSelf());
    EXPECT_TRUE(hint.okBtn->isActiveSelf());
    EXPECT_FALSE(hint.loginBtn->isActiveSelf());
    hint.OnClickOKButton();
    m.frames(2);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "WeChatHintPopup");
}

TEST_F(WeChatPopupsTest, TheForumButtonStaysOnlyWhereTheForumCanBeReached) {
    // Each condition is taken away once while the other holds, so a button that looked at just one
    // of them would fail a row.
    const struct {
        const char* name;
        bool sim;
        const char* forumSwitch;
        bool stays;
    } cases[] = {
        {"a SIM card and the forum on", true, "true", true},
        {"the forum switched off", true, "false", false},
        {"no SIM card", false, "true", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::hasSIM = c.sim;
        OnlineSettings::SetForTests({{"isBBS_forumDize", c.forumSwitch}});
        eng::Engine engine;
        eng::Node& button = engine.world().create("ForumButton");
        // The component decides while it is being added, as no frame runs before the check. The
        // SIM state and the settings must be in place by now.
        button.add<ForumDize>();
        EXPECT_EQ(button.isActiveSelf(), c.stays);
        // OnClick is called on the component itself, so the report is expected even where the
        // button has hidden itself.
        EXPECT_EQ(WeChatPopupReports([&] { button.get<ForumDize>()->OnClick(); }),
                  (std::vector<std::string>{"forumDize/forumDize=1"}))
            << "keyed by the event's name";
    }
    Globals::hasSIM.Unpin();
    OnlineSettings::SetForTests({});
}

// Waking the login popup writes the login kind to the debug log; its alert button leaves the game.
TEST_F(WeChatPopupsTest, TheLoginKindGoesToTheDebugLogAndTheAlertButtonLeavesTheGame) {
    // The line is written while the popup wakes, so the switch must be on before it opens. It is
    // cleared straight afterwards because it outlives the test, and the first test expects a
    // silent log.
    CDebugLog::SetSwitch([] { return true; });
    fronttest::Menus m(stub);
    m.openFront();
    testkit::LogCapture log;
    WeChatLoginPopup& popup = open<WeChatLoginPopup>(m, "WeChat_Login_Popup");
    CDebugLog::SetSwitch(nullptr);
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "see log --- WeChatLoginPopup curLoginType -1"));
    eng::Node* alert = popup.node().findChild("AlertButton");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isActiveInTree());
    alert->get<ui::Button>()->onClick();
    m.frames(1);
    EXPECT_TRUE(m.engine.hasQuit());
}

// The settings popup carries the forum row: offered where the forum can be reached, a tap reports it and
// opens the forum page.
TEST_F(WeChatPopupsTest, TheSettingsPopupOffersTheForum) {
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"isBBS_forumDize", "true"}});
    fronttest::Menus m(stub);
    m.openFront();
    eng::Node* row = open<UIScreen>(m, "SettingsPopup").node().findChild("Grid/ForumRow");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->get<ForumDize>(), nullptr);
    EXPECT_TRUE(row->isActiveInTree());
    // The tap enters at the button here, not at ForumDize, so a row whose button is not tied to
    // the component would report nothing.
    EXPECT_EQ(WeChatPopupReports([&] { row->get<ui::Button>()->onClick(); }),
              (std::vector<std::string>{"forumDize/forumDize=1"}));
    Globals::hasSIM.Unpin();
    OnlineSettings::SetForTests({});
}

// The activity centre's official-account area carries the copy panel: a copy locks its button for
// three seconds.
TEST_F(WeChatPopupsTest, TheOfficialAccountAreaCopiesOnceInThreeSeconds) {
    testkit::SimulatedPhone phone;
    testkit::AttachSimulatedActivity().returns("clipboardSet", native::Null{});
    const auto copies = [] {
        return native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("clipboardSet").size();
    };
    fronttest::Menus m(stub);
    m.openFront();
    UIScreenController::PushPopup("FrontUIActCenterPopup");
    m.frames(2);
    UIScreen* popup = UIScreenController::GetScreenFromCache("FrontUIActCenterPopup");
    ASSERT_NE(popup, nullptr);
    eng::Node* area = popup->node().findChild("OfficeAccount");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->get<WechatOfficeAccount>(), nullptr);
    area->activate(true);
    ui::Button* copy = area->findChild("CopyButton")->get<ui::Button>();
    copy->onClick();
    // The lock is the widget's collider being off; the delayed call checked next, matched by its
    // name as text, turns it on again.
    EXPECT_FALSE(area->findChild("CopyButton")->get<ui::Widget>()->collider);
    EXPECT_TRUE(area->get<WechatOfficeAccount>()->isInvoking("ResetCopyMyIdColliderEnable"));
    m.frames(60);
    EXPECT_FALSE(area->findChild("CopyButton")->get<ui::Widget>()->collider) << "still within three seconds";
    // 60 frames fall inside the lock and 60 + 130 = 190 lie beyond it, so the two checks stand on
    // either side of the three seconds.
    m.frames(130);
    EXPECT_TRUE(area->findChild("CopyButton")->get<ui::Widget>()->collider);
    copy->onClick();
    EXPECT_EQ(copies(), 2u);
}

}  // namespace
