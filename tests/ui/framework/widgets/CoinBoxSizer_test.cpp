#include "ui/framework/widgets/CoinBoxSizer.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

class CoinBoxTest : public widgettest::WidgetFixture {
  protected:
    CoinBoxTest() {
        holder = &make("Anchor");
        eng::Node& b = make("CoinBox", holder);
        box = &b.add<CoinBoxSizer>();
        box->_coinsParent = &make("Coins", &b);
        box->_keysParent = &make("Keys", &b);
        box->_fundsParent = &make("Funds", &b);
        box->_goldenKeysParent = &make("Golden", &b);
        box->phoneNumberButton = &make("Phone", &b);
        box->_grayFGCoins = &sprite("CoinBar", box->_coinsParent, 60);
        box->_coinIcon = &sprite("CoinIcon", box->_coinsParent, 30);
        box->_grayFGKeys = &sprite("KeyBar", box->_keysParent, 40);
        box->_keyIcon = &sprite("KeyIcon", box->_keysParent, 20);
        box->_shadow = &sprite("Shadow", &b, 10);
        box->_addFundsSprite = &sprite("AddFunds", box->_fundsParent, 10);
    }
    ~CoinBoxTest() override { CoinBoxSizer::sources() = {}; }
    ui::Sprite& sprite(const char* name, eng::Node* parent, int w) {
        ui::Sprite& s = make(name, parent).add<ui::Sprite>();
        s.setSize(w, 24);
        return s;
    }
    float z() const { return holder->xform().localPosition().z; }

    eng::Node* holder = nullptr;
    CoinBoxSizer* box = nullptr;
};

TEST_F(CoinBoxTest, DepthOffsetAppliesOnlyWithoutAnAnchorWidgetAndAccumulates) {
    box->Init(nullptr, true, true, true, false, 0, 0, 5, false);
    EXPECT_FLOAT_EQ(z(), 4);
    EXPECT_FLOAT_EQ(box->node().xform().localPosition().x, 90);
    box->Init(nullptr, true, true, true, false, 0, 0, 5, false);
    EXPECT_FLOAT_EQ(z(), 9) << "each Init without an anchor widget adds its z offset again";

    ui::Widget& anchorWidget = make("Target").add<ui::Widget>();
    anchorWidget.setSize(100, 40);
    box->_depthOffset_default = -1;
    box->Init(&anchorWidget, true, true, true, false, 3, 4, 5, false);
    EXPECT_FLOAT_EQ(z(), -1) << "the z offset is ignored with an anchor widget";
    const eng::Vec3 p = box->node().xform().localPosition();
    EXPECT_FLOAT_EQ(p.x, -70 + 3 + 50);
    EXPECT_FLOAT_EQ(p.y, -25 + 4 + 20);
}

TEST_F(CoinBoxTest, ElementsAndSegments) {
    box->Init(nullptr, false, false, false, true, 0, 0, 0, true);
    EXPECT_FLOAT_EQ(box->phoneNumberButton->xform().localPosition().y, 35) << "exchange only: 35 higher";
    EXPECT_FALSE(box->_goldenKeysParent->isActiveSelf()) << "no SIM card: no golden keys";

    CoinBoxSizer::sources().hasSim = [] { return true; };
    CoinBoxSizer::sources().goldKeySwitch = [] { return true; };
    CoinBoxSizer::sources().coins = [] { return 1234; };
    box->coinAmountLabel = &make("CoinLabel", box->_coinsParent).add<ui::Label>();
    box->coinAmountLabel->setSize(41, 20);
    box->Init(nullptr, true, true, true, false, 0, 0, 0, true);
    EXPECT_TRUE(box->_goldenKeysParent->isActiveSelf());
    box->OnCoinsChanged();  // as the profile's coin event does
    EXPECT_EQ(box->coinAmountLabel->text, "1234");
    EXPECT_EQ(box->_grayFGCoins->width, 66) << "round(41 + 25)";
    EXPECT_FLOAT_EQ(box->_keyIcon->node().xform().localPosition().y, 0) << "an icon at y 0 stays there";
    EXPECT_FLOAT_EQ(box->_grayFGKeys->node().xform().localPosition().x, -66);
    EXPECT_EQ(box->_shadow->width, 66 + 40 + 2);

    box->setUpdateAutomatically(false);
    CoinBoxSizer::sources().coins = [] { return 99; };
    box->OnCoinsChanged();
    EXPECT_EQ(box->coinAmountLabel->text, "1234");
    box->setUpdateAutomatically(true);
    EXPECT_EQ(box->coinAmountLabel->text, "99");
}

}  // namespace
