// The recharge package on its shipped layout: the super gift's card offers its buy button only while
// the gift is on sale, and says so otherwise.
#include <gtest/gtest.h>

#include <string>

#include "../../ui/front/FrontFixture.h"
#include "framework/text/CDateTime.h"
#include "shop/store/RechargePackagePopup.h"

namespace {

// Adds nothing to the front fixture; it only gives these tests a suite name of their own.
class RechargePackageTest : public fronttest::FrontTest {};

TEST_F(RechargePackageTest, TheBuyButtonShowsOnlyWhileTheGiftIsOnSale) {
    // Thirty hours always reach a later calendar day: from 00:30 they lead to 06:30 the next day,
    // from 23:00 to 05:00 two days on.
    const Tovrik::DateTime tomorrow = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(30);
    // The sum pads the month and day with zeros: 5 March 2031 gives 20310000 + 300 + 5 = 20310305.
    const std::string ahead =
        std::to_string(tomorrow.Year() * 10000 + tomorrow.Month() * 100 + tomorrow.Day());
    const struct {
        const char* end;
        bool onSale;
    } cases[] = {{"", false}, {"20200101", false}, {ahead.c_str(), true}};
    for (const auto& c : cases) {
        // The settings are replaced before the menus are built, so the popup of each pass opens
        // under its own case.
        OnlineSettings::SetForTests(*c.end ? std::map<std::string, std::string>{{"super_gift_time", c.end}}
                                           : std::map<std::string, std::string>{});
        fronttest::Menus m(stub);
        m.openFront();
        UIScreenController::PushPopup(RechargePackagePopup::Name);
        m.frames(2);
        auto* popup = dynamic_cast<RechargePackagePopup*>(
            UIScreenController::GetScreenFromCache(RechargePackagePopup::Name));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->notOnSale, nullptr);
        EXPECT_EQ(popup->onSaleShown(), c.onSale) << c.end;
        EXPECT_EQ(popup->notOnSale->isActiveSelf(), !c.onSale) << c.end;
        // Closing and running two more frames empties the popup queue, which is shared static
        // state, before the next case.
        popup->OnClickCloseButton();
        m.frames(2);
        EXPECT_FALSE(UIScreenController::IsPopupInQueue(RechargePackagePopup::Name));
    }
    OnlineSettings::SetForTests({});
}

}  // namespace
