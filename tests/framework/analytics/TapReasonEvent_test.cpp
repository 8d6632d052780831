/*
 * Checks how a campaign message turns into a package popup and which reports follow from it. Every
 * outside condition, such as the screen, the tutorial, the package lookup and the popup opener, is
 * a hook that the fixture replaces with one reading its own fields. A test sets those fields,
 * calls ReceivePopup and compares ActionId and the recorded report texts.
 */
#include "framework/analytics/TapReasonEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/core/ScreenState.h"

namespace {

// A front screen with no popup, a finished tutorial and both campaign switches on; the one known
// package is "com.tovrik.velmorglidders.pack", and `opens` says whether its popup comes up.
class TapReasonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OnlineSettings::SetForTests({{"TapReason", "True"}, {"TapReasonPopup", "True"}});
        TapReasonEvent::ResetForTests();
        ScreenState& s = ScreenState::current();
        s.ready = [] { return true; };
        s.topScreen = [] { return std::string("FrontUI"); };
        s.showingPopup = [this] { return showing; };
        s.popupClosed = [this] { return &closed; };
        AnalyticsHooks& h = AnalyticsHooks::current();
        h.tutorialCompleted = [this] { return tutorialDone; };
        h.packageTypeOf = [](const std::string& id) {
            return id == "com.tovrik.velmorglidders.pack" ? std::optional<int>(3) : std::nullopt;
        };
        // An empty function means that the screen offers no popup. Otherwise running the function
        // sets showing to opens, so with opens false the popup is asked for and still does not
        // show.
        h.packageOpener = [this](const std::string&, int) {
            if (!offered) return std::function<void()>();
            return std::function<void()>([this] { showing = opens; });
        };
        h.tapReasonImpression = [this](int64_t id) { reports.push_back("impression " + std::to_string(id)); };
        h.tapReasonActionResult = [this](int64_t id, const std::string& result, int type) {
            reports.push_back("result " + std::to_string(id) + " " + result + " " + std::to_string(type));
        };
        h.tapReasonClick = [this](int64_t id) { reports.push_back("click " + std::to_string(id)); };
    }
    // The hooks hold a pointer to this fixture, which gtest destroys after each test, so they must
    // be replaced before it goes.
    void TearDown() override {
        TapReasonEvent::ResetForTests();
        ScreenState::current() = ScreenState();
        AnalyticsHooks::current() = AnalyticsHooks();
        OnlineSettings::SetForTests({});
    }

    bool showing = false, tutorialDone = true, offered = true, opens = true;
    eng::Event<const std::string&> closed;
    std::vector<std::string> reports;
};

TEST_F(TapReasonTest, ACampaignOpensItsPackageOrIsReportedCancelledOnThePage) {
    struct Case {
        const char* content;
        bool offered, opens;
        int64_t actionId;
        std::vector<std::string> reports;
    };
    // The text before # is the campaign id and the text after it is the last part of the package
    // name. The id is stored even if the package is unknown, which is why 12#coins leaves 12
    // without any report.
    const Case cases[] = {
        {"12#coins", true, true, 12, {}},  // no such package: nothing opens, the id stays
        {"12#pack", true, true, 12, {"impression 12"}},
        {" +12 #pack", true, true, 12, {"impression 12"}},              // blanks and a sign around the id
        {"12#pack", false, true, 12, {"result 12 ON_PAGE_FrontUI 6"}},  // the screen offers no popup
        {"12#pack", true, false, 12, {"result 12 ON_PAGE_FrontUI 6"}},  // asked for, it did not come up
        {"abc#pack", true, true, 0, {}},                                // no id: the campaign reports nothing
        {"12", true, true, 0, {}},                                      // no product part: nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // ActionId is static: without this reset the 12 of an earlier case would still be there in
        // the last two cases, which expect 0.
        TapReasonEvent::ResetForTests();
        showing = false;
        offered = c.offered;
        opens = c.opens;
        reports.clear();
        TapReasonEvent::ReceivePopup(c.content);
        EXPECT_EQ(TapReasonEvent::ActionId, c.actionId);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(TapReasonTest, ACampaignWaitsForAQuietScreenAndItsSwitch) {
    const std::vector<std::function<void()>> blockers = {
        [this] { showing = true; },
        [this] { tutorialDone = false; },
        [] {
            // Only TapReason is given here; TapReasonPopup is absent, and an absent switch counts
            // as off.
            OnlineSettings::SetForTests({{"TapReason", "True"}});
        },
    };
    for (std::size_t i = 0; i < blockers.size(); ++i) {
        SCOPED_TRACE(i);
        // Running the setup again brings back the settings and hooks that a blocker may have
        // changed. It does not touch the fixture's fields, so those are reset by hand below.
        SetUp();
        showing = false;
        tutorialDone = true;
        reports.clear();
        // The 5 is a mark: if it survives, the message was turned away before its id 12 was
        // stored.
        TapReasonEvent::ActionId = 5;
        blockers[i]();
        TapReasonEvent::ReceivePopup("12#pack");
        EXPECT_EQ(TapReasonEvent::ActionId, 5);
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(TapReasonTest, AnyPopupClosingEndsTheCampaignsReports) {
    TapReasonEvent::ReceivePopup("12#pack");
    TapReasonEvent::ReportActionClick();
    // The name differs from that of the package, since any popup closing ends the campaign.
    // ActionId goes back to 0, and the second click is therefore not reported.
    closed.invoke("SomePopup");
    TapReasonEvent::ReportActionClick();
    EXPECT_EQ(reports, (std::vector<std::string>{"impression 12", "click 12"}));
    EXPECT_EQ(TapReasonEvent::ActionId, 0);
}

}  // namespace
