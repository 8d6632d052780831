// The quick-pay texts' "more" toggle and the agreement's cancel button: the tips start hidden at every
// enabling and toggle on "more"; the cancel button hides itself at its start, asks the SDK on a tap
// and clears the customer flag on the SDK's success, once, and not after the button is gone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/iap/QuickPaymentHelper.h"
#include "shop/iap/TerminationQuickPay.h"
#include "testkit/LogCapture.h"

TEST(QuickPaymentHelper, TheRuleTipsStartHiddenAndToggleOnMore) {
    eng::Engine engine;
    eng::Node& n = engine.world().create("QuickPay");
    eng::Node& tips = engine.world().create("RuleTips", &n);
    n.activate(false);  // the layout's reference is set before the helper first runs
    QuickPaymentHelper& h = n.add<QuickPaymentHelper>();
    h.ruleTips = &tips;
    n.activate(true);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(tips.isActiveSelf());
    const struct {
        void (QuickPaymentHelper::*tap)();
        bool shown;
    } taps[] = {{&QuickPaymentHelper::OnClickMore, true},  {&QuickPaymentHelper::OnClickMore, false},
                {&QuickPaymentHelper::OnClickMore, true},  {&QuickPaymentHelper::OnBackgroud, false},
                {&QuickPaymentHelper::OnBackgroud, false}, {&QuickPaymentHelper::OnClickMore, true}};
    for (const auto& t : taps) {
        (h.*t.tap)();
        EXPECT_EQ(tips.isActiveSelf(), t.shown);
        EXPECT_EQ(h.showRuleTip, t.shown);
    }
    n.activate(false);
    n.activate(true);
    EXPECT_FALSE(tips.isActiveSelf()) << "hidden again at the next enabling";
}

TEST(TerminationQuickPay, HidesAtItsStartAndClearsTheCustomerOnTheSdksSuccessOnly) {
    QuickPayManager::ResetForTests();
    CorvalaSDKController::GetUnsignQuickSuccessEvent.clear();
    eng::Engine engine;
    eng::Node& n = engine.world().create("Termination");
    TerminationQuickPay& b = n.add<TerminationQuickPay>();
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(n.isActiveSelf());
    QuickPayManager& q = QuickPayManager::instance();
    q.isQuickCustomer = true;
    {
        testkit::LogCapture log;
        b.OnClick();
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "--------unsignQuickpay-------------"));
    }
    b.OnClick();
    EXPECT_EQ(CorvalaSDKController::GetUnsignQuickSuccessEvent.count(), 1) << "one subscription";
    CorvalaSDKController::GetUnsignQuickSuccessEvent.invoke("ok");
    EXPECT_FALSE(q.isQuickCustomer);
    EXPECT_TRUE(CorvalaSDKController::GetUnsignQuickSuccessEvent.empty());
    // a tap, then the button goes: a late success reaches nothing
    b.OnClick();
    engine.world().destroy(n);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(CorvalaSDKController::GetUnsignQuickSuccessEvent.empty());
    QuickPayManager::ResetForTests();
}
