// The coin shop's payment-method tabs on a small tree of headers and containers: which tab the last pay
// type opens, the stickers' discount, the telephone tab without a carrier SIM, and the pause layout's
// places.
#include <gtest/gtest.h>

#include <fstream>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/CoinsUITabHelper.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

// Fixture on top of the profile one that starts from confirmType 2, a discount of 0.75 and no
// carrier SIM. These values live in statics that outlast a test, so SetUp writes them again and
// TearDown resets them.
class CoinsTabs : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        UseShippedStrings();
        ThirdPaymentManager::ResetForTests();
        ThirdPaymentManager::mdata.confirmType = 2;
        ThirdPaymentManager::mdata.discount = 0.75f;
        Corvala::simCardTypeForTests = 0;
    }
    void TearDown() override {
        ThirdPaymentManager::ResetForTests();
        Corvala::simCardTypeForTests.reset();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        ProfileTest::TearDown();
    }
    // The shop's tree, switched off; enabling the helper's node runs its set-up.
    CoinsUITabHelper& make(bool pause) {
        eng::World& w = engine.world();
        eng::Node& root = w.create("Tabs");
        // The root is switched off before the helper is added, so its set-up can't run while the
        // tabs, containers and labels below are still unset. The test enables the node once its
        // own values are in place.
        root.activate(false);
        auto node = [&](const char* name) { return &w.create(name, &root); };
        CoinsUITabHelper& t = root.add<CoinsUITabHelper>();
        t.bg = node("Bg");
        t._tabForWechat = node("W");
        t._tabForAirpay = node("A");
        t._tabForTelPay = node("T");
        t._tabWechatContainer = node("WC");
        t._tabAirpayContainer = node("AC");
        t._tabTelPayContainer = node("TC");
        t._triangle_Wechat = node("WT");
        t._triangle_Airpay = node("AT");
        t._triangle3_TelPay = node("TT");
        t.discountLabel_Wechat = &node("WL")->add<ui::Label>();
        t.discountLabel_Airpay = &node("AL")->add<ui::Label>();
        t.discountBg_Wechat = &node("WB")->add<ui::Sprite>();
        t.discountBg_Airpay = &node("AB")->add<ui::Sprite>();
        // Four different heights let a test tell an open tab from a closed one by y alone: 100 and
        // 60 for Airpay, -20 and -60 for the telephone tab.
        t.pos_Tab_A_Open = {0, 100, 0};
        t.pos_Tab_A_Close = {0, 60, 0};
        t.pos_Tab_T_Open = {0, -20, 0};
        t.pos_Tab_T_Close = {0, -60, 0};
        t.isCoinScreenPauseUI = pause;
        return t;
    }
    // Packs the containers' own active flags into one string in the order Wechat, Airpay,
    // telephone, so "010" means that the Airpay container alone is open.
    static std::string open(const CoinsUITabHelper& t) {
        std::string s;
        for (eng::Node* n : {t._tabWechatContainer, t._tabAirpayContainer, t._tabTelPayContainer})
            s += n->isActiveSelf() ? "1" : "0";
        return s;
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(CoinsTabs, TheLastPayTypeOpensItsTabWithTheStickers) {
    // The sticker is the discount times ten, 0.75 giving 7.5 out of 10. Containers are created
    // active, so "111" shows that set-up switched none of them off.
    const struct {
        int last;
        int confirmType;
        int showNow;
        const char* containers;
        const char* sticker;
    } cases[] = {{2, 2, 2, "010", "7.5/10 price"},
                 {1, 2, 1, "100", "7.5/10 price"},
                 {0, 2, 1, "100", "7.5/10 price"},
                 {3, 2, 1, "111", "7.5/10 price"},  // another pay type: the layout's own state
                 {2, 1, 1, "111", ""}};             // no payment choice: nothing touched
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.last) + "/" + std::to_string(c.confirmType));
        ThirdPaymentManager::mdata.confirmType = c.confirmType;
        // The pay type goes into the profile before the node is enabled, because set-up picks the
        // tab from it: 2 opens Airpay, while 0 and 1 both open Wechat.
        PlayerInfo::Instance().Purchases().thirdLastPayType(c.last);
        // Every row needs its own tree, since set-up has already switched the containers and
        // filled the labels of the row before.
        CoinsUITabHelper& t = make(false);
        t.node().activate(true);
        EXPECT_EQ(t.show_now, c.showNow);
        EXPECT_EQ(open(t), c.containers);
        EXPECT_EQ(t.discountLabel_Airpay->text, c.sticker);
        EXPECT_EQ(t.discountLabel_Wechat->text, c.sticker);
    }
}

TEST_F(CoinsTabs, TheTelephoneTabNeedsACarrierSimAndThePauseLayoutHasItsPlaces) {
    CoinsUITabHelper& t = make(true);
    t.node().activate(true);
    // With the SIM type at 0, opening Airpay hides the telephone tab but still moves it, from the
    // closed height -60 less 40 to -100.
    t.Click_Tab_Airpay();
    EXPECT_FALSE(t._tabForTelPay->isActiveSelf());
    const eng::Vec3 p = t._tabForTelPay->xform().localPosition();
    EXPECT_FLOAT_EQ(p.y, -100.0f) << "moved to its closed height less 40";
    EXPECT_FLOAT_EQ(t._tabForAirpay->xform().localPosition().y, 100.0f);
    // The click closes the Airpay container although it has nothing to open in its place, hence
    // three zeros.
    t.Click_Tab_TelPay();
    EXPECT_EQ(open(t), "000") << "no carrier SIM: no telephone tab";

    // The SIM type changes on a helper that is already set up, so this passes only if the type is
    // read at the click and not remembered.
    Corvala::simCardTypeForTests = 3;
    t.Click_Tab_TelPay();
    EXPECT_EQ(open(t), "001");
    EXPECT_TRUE(t._tabForTelPay->isActiveSelf());
    EXPECT_FLOAT_EQ(t._tabForTelPay->xform().localPosition().y, -20.0f);
    // With a SIM present the closed telephone tab stands at its plain -60, without the 40 taken
    // off above.
    t.Click_Tab_Wechat();
    EXPECT_EQ(open(t), "100");
    EXPECT_FLOAT_EQ(t._tabForTelPay->xform().localPosition().y, -60.0f);
    EXPECT_FLOAT_EQ(t._tabForAirpay->xform().localPosition().y, 60.0f);
}
