// The 4399 gift-code popup: the code is checked before the platform hears of it, and the package
// picture follows the online setting.
#include "events/holiday/Signed4399GiftPopup.h"

#include <gtest/gtest.h>

#include "../../online/platform/PlatformFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "shop/iap/InAppManager.h"

namespace {

// A popup with two package pictures and an input field on a simulated phone, so that a click can
// be followed to the platform call and the order it opens.
class GiftCodeTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        sdk = &phone();
        // The call returns nothing, so the order it opens is still pending when the test looks at
        // it.
        sdk->returns("getRedeemResult", native::Null{});
        eng::Node& root = engine.world().create("Signed4399GiftPopup");
        popup = &root.add<Signed4399GiftPopup>();
        // Ids and pictures are matched by position: id 1 belongs to the first picture and id 2 to
        // the second.
        for (int id : {1, 2}) {
            popup->packageIds.push_back(id);
            popup->packageItems.push_back(&engine.world().create("Package", &root));
        }
        field = &engine.world().create("Input", &root).add<ui::TextField>();
        popup->product = field;
    }
    void TearDown() override {
        OnlineSettings::SetForTests({});
        InAppManager::ResetForTests();
        PlatformFixture::TearDown();
    }
    // Which pictures are on, in the order of packageItems, so that one comparison shows both that
    // the right one is on and that the other is off.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (auto* n : popup->packageItems) out.push_back(n->isActiveSelf());
        return out;
    }
    native::Simulator* sdk = nullptr;
    Signed4399GiftPopup* popup = nullptr;
    ui::TextField* field = nullptr;
};

// The bad codes cover an empty field, a space inside and in front, punctuation, a hyphen and a
// letter beyond ASCII. The leading space shows that the text is refused rather than trimmed.
TEST_F(GiftCodeTest, OnlyLettersAndDigitsReachThePlatformUnchanged) {
    for (const char* bad : {"", "ab c", "abc!", "码123", "a-b", " abc"}) {
        SCOPED_TRACE(bad);
        field->setValue(bad);
        popup->OnClick();
    }
    // Checked once after all six clicks, so a single code that slipped through would fail it.
    EXPECT_TRUE(sdk->callsOf("getRedeemResult").empty());
    // Set by hand so that the check after the click shows the click clearing it.
    RedemptionCodeBtn::Instance().useRedemptionCode = true;
    field->setValue("AbC123xyz");
    popup->OnClick();
    const auto calls = sdk->callsOf("getRedeemResult");
    // Fatal, because the next line reads the first call.
    ASSERT_EQ(calls.size(), 1u);
    // Mixed case goes in and comes out the same: the code is passed on without folding or
    // trimming.
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "AbC123xyz");
    EXPECT_FALSE(RedemptionCodeBtn::Instance().useRedemptionCode);
    // Fatal, because the next line reads through the pending order, which may be absent.
    ASSERT_TRUE(InAppManager::Instance().pending());
    // A gift code runs as an order of its own kind, so its answer can be told apart from that of a
    // purchase.
    EXPECT_EQ(InAppManager::Instance().pending()->kind, PurchaseOrder::Kind::Redeem);
}

TEST_F(GiftCodeTest, ThePictureFollowsTheSettingOrFallsBackToTheLast) {
    // No settings are loaded yet, so the id is read as 0, and neither 1 nor 2 matches.
    popup->RefreshPackage();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true})) << "id 0 matches nothing: the last picture";
    // The same popup is refreshed again, so the picture shown by the fallback has to be switched
    // off as well.
    OnlineSettings::SetForTests({{"package4399ID", "1"}});
    popup->RefreshPackage();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
}

}  // namespace
