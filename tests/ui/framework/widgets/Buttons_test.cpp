/*
 * Checks how buttons take their colours from a scheme and how they look when pressed, selected,
 * unavailable, locked or switched off. Colour arithmetic and scheme lookup come first, then single
 * buttons, then the footer's buttons, loader and sticker handler. The fixtures build small node
 * trees by hand and wire the public fields, so no prefab is needed. Overlay buttons take their
 * colours when their node becomes active, so their fields must be set before that; footer buttons
 * take theirs from Init. The log sink, the footer's offer callbacks and its back target are
 * static, so they carry over from one object to the next.
 */
#include "ui/framework/widgets/Buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {

using eng::Color;
using eng::Color32;

// Collects log messages for as long as the object lives. The sink holds a pointer to this object,
// so the destructor has to remove it before `lines` goes away. There is one sink at a time:
// removing it sets null and does not bring back an earlier one.
class LogCapture {
  public:
    LogCapture() {
        eng::Log::setSink([this](eng::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { eng::Log::setSink(nullptr); }
    std::vector<std::string> lines;
};

// Compares channels with a tolerance of 0.001, which absorbs float rounding but is finer than one
// byte step (1/255, about 0.0039), so colours that differ by a single byte value still count as
// different.
bool same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// Pressing takes 30 off red, green and blue, stops at 0 and leaves alpha alone: {10, 200, 255,
// 128} becomes {0, 170, 225, 128}. The float overload does the same with 30/255, so 0.5 becomes
// about 0.382.
TEST(GlobalColorsTest, PressedOffsetAndSchemes) {
    struct Case {
        Color32 in, out;
    } cases[] = {{{70, 157, 43, 255}, {40, 127, 13, 255}},
                 {{10, 200, 255, 128}, {0, 170, 225, 128}},
                 {{20, 30, 40, 0}, {0, 0, 10, 0}}};
    for (const Case& c : cases)
        EXPECT_TRUE(same(GlobalColors::ApplyButtonPressColorOffset(c.in), Color(c.out)));
    EXPECT_TRUE(same(GlobalColors::ApplyButtonPressColorOffset(Color{0.1f, 0.5f, 1.0f, 0.4f}),
                     {0, 0.5f - 30 / 255.0f, 1 - 30 / 255.0f, 0.4f}));

    LogCapture log;
    eng::Engine engine;
    eng::Node& o = engine.world().create("Btn");
    // A type without a scheme gives back four empty colours and one log line, which names both the
    // type and the node passed in.
    const ButtonColorScheme weekly = GlobalColors::GetButtonColorScheme(ButtonType::WeeklyHunt, &o);
    EXPECT_FALSE(weekly.light || weekly.selected || weekly.unavailable || weekly.original);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "No color scheme for button type: WeeklyHunt. GameObject: Btn");
    const ButtonColorScheme inactive = GlobalColors::GetButtonColorScheme(ButtonType::Primary_inactive, &o);
    EXPECT_FALSE(inactive.light || inactive.original);
    EXPECT_EQ(log.lines.size(), 1u) << "a scheme without colours is not an error";
    const ButtonColorScheme me = GlobalColors::GetButtonColorScheme(ButtonType::Footer_me, &o);
    // The optional is dereferenced, so Footer_me must have a selected colour; its unavailable
    // colour is absent, which shows that a scheme may be partly filled.
    EXPECT_EQ(*me.selected, (Color32{1, 48, 1, 255}));
    EXPECT_FALSE(me.unavailable);
    // Two constants share this name but differ in value. The sticker test further down expects the
    // generated one.
    EXPECT_FALSE(GlobalColors::DISCOUNT_STICKER_COLOR == GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    EXPECT_EQ(GlobalColors::WATCH_VIDEO_FOR_COINS_TITLE_KEYS,
              GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR);
}

class ButtonTest : public widgettest::WidgetFixture {
  protected:
    // Builds a button while its node is inactive, because activation is when the scheme is applied
    // and by then the sprites and the type must be set. The fill starts out white so that a
    // scheme's colour can be told from an untouched fill, which is what the Custom type relies on.
    UIButtonOverlayOff& button(ButtonType type) {
        eng::Node& b = make("Button");
        b.activate(false);
        b.add<ui::Widget>().collider = true;
        ui::Sprite& fill = make("Fill", &b).add<ui::Sprite>();
        fill.color = Color::white();
        ui::Sprite& over = make("Overlay", &b).add<ui::Sprite>();
        auto& btn = b.add<UIButtonOverlayOff>();
        btn.fillSprite = &fill;
        btn.overlay = &over;
        btn.buttonType = type;
        b.activate(true);
        return btn;
    }
    // Tells whether the button can be touched, read from the collider flag of the widget on the
    // button's own node.
    static bool hits(const UIButtonOverlayOff& b) { return b.node().get<ui::Widget>()->collider; }
};

TEST_F(ButtonTest, StatesFollowTheScheme) {
    LogCapture log;
    UIButtonOverlayOff& p = button(ButtonType::Primary);
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR);
    EXPECT_EQ(Color32(p.overlay->color), GlobalColors::PRIMARY_ACTION_COLOR_LIGHT);
    // Selecting changes three things together: the fill colour, the collider and the overlay. The
    // overlay component is disabled here, whereas a press without a light colour deactivates the
    // overlay's node, hence the different checks.
    p.GoToSelectedState();
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR_SELECTED);
    EXPECT_FALSE(hits(p));
    EXPECT_FALSE(p.overlay->enabled());
    p.GoToNotAvailableState();
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR_UNAVAILABLE);
    p.GoToNormalState();
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR);
    EXPECT_TRUE(hits(p));
    EXPECT_TRUE(p.overlay->enabled());

    UIButtonOverlayOff& s = button(ButtonType::Secondary);
    // Without a selected colour the fill stays as it was and a message is logged, yet the button
    // still stops taking touches.
    s.GoToSelectedState();
    EXPECT_EQ(Color32(s.fillSprite->color), GlobalColors::SECONDARY_ACTION_COLOR) << "no selected colour";
    EXPECT_FALSE(hits(s));
    // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "No 'selected' color found for button type: Secondary");

    // The button is in its normal state when it is locked, so a fill that is still the primary
    // colour shows that the state change was refused.
    p.LockState(true);
    p.GoToSelectedState();
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR) << "locked";
}

TEST_F(ButtonTest, PressTweensDarkerAndDisablingRestoresTheNormalLook) {
    UIButtonOverlayOff& p = button(ButtonType::Primary);
    p.OnPress(true);
    // The press colour is reached through a tween, so frames must pass before the fill is 30
    // darker per channel: {70, 157, 43} ends at {40, 127, 13}. The overlay fades to alpha 0 over
    // the same frames.
    frames(10);
    EXPECT_EQ(Color32(p.fillSprite->color), (Color32{40, 127, 13, 255}));
    EXPECT_FLOAT_EQ(p.overlay->color.a, 0);
    // The button is still held down here. Deactivating it must put the normal colour back at once,
    // with no frame in between.
    p.node().activate(false);
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR);
    p.node().activate(true);
    // These frames would let a tween that survived the deactivation pull the fill dark again.
    frames(10);
    EXPECT_EQ(Color32(p.fillSprite->color), GlobalColors::PRIMARY_ACTION_COLOR) << "no tween left running";

    UIButtonOverlayOff& custom = button(ButtonType::Custom);
    EXPECT_EQ(Color32(custom.fillSprite->color), (Color32{255, 255, 255, 255})) << "template colours kept";
    custom.OnPress(true);
    EXPECT_FALSE(custom.overlay->node().isActiveSelf()) << "no light colour: the overlay hides";
    custom.OnPress(false);
    EXPECT_TRUE(custom.overlay->node().isActiveSelf());
}

TEST_F(ButtonTest, PressColourComponents) {
    eng::Node& b = make("B");
    ui::Widget& w = b.add<ui::Widget>();
    w.color = {0.1f, 0.5f, 1.0f, 0.4f};
    auto& bc = b.add<UI::Generic::ButtonColor>();
    bc._widget = &w;
    // A release writes the stored normal colour, which is still transparent black, so the widget
    // loses its own colour and has to be given it again below.
    bc.OnPress(false);
    EXPECT_TRUE(same(w.color, {0, 0, 0, 0})) << "nothing configured: transparent black";
    w.color = {0.1f, 0.5f, 1.0f, 0.4f};
    // The order matters: the pressed colour is worked out from the stored normal one. 0.1 falls to
    // 0, 0.5 to 0.382, 1.0 to 0.882, and alpha stays 0.4.
    bc.TakeNormalColorFromWidget();
    bc.MakePressedFromNormalColor();
    bc.OnPress(true);
    EXPECT_TRUE(same(w.color, {0, 0.382f, 0.882f, 0.4f}));

    ui::Widget& child = make("Child", &b).add<ui::Widget>();
    auto& dis = b.add<UI::Generic::ButtonDisabler>();
    // The target is a child, so hiding it leaves the node that carries the component active and
    // able to receive the release.
    dis._widget = &child;
    dis.OnPress(true);
    EXPECT_FALSE(child.node().isActiveSelf());
    EXPECT_TRUE(b.isActiveSelf());
    dis.OnPress(false);
    EXPECT_TRUE(child.node().isActiveSelf());
}

class FooterTest : public widgettest::WidgetFixture {
  protected:
    // Builds a footer button with one widget serving as both base and collider, so the width and
    // the touch flag are read from the same object. The colours come later, from the payload given
    // to Init.
    FooterButton& footerButton() {
        eng::Node& n = make("FooterButton");
        ui::Widget& base = n.add<ui::Widget>();
        auto& fb = n.add<FooterButton>();
        fb._baseWidget = &base;
        fb._collider = &base;
        fb._fill = &make("Fill", &n).add<ui::Sprite>();
        fb._overlay = &make("Overlay", &n).add<ui::Sprite>();
        fb._icon = &make("Icon", &n).add<ui::Sprite>();
        fb._title = &make("Title", &n).add<ui::Label>();
        return fb;
    }
};

TEST_F(FooterTest, PayloadButtonsSelectAndPress) {
    FooterButton& fb = footerButton();
    int clicks = 0;
    FooterButton::FooterPayload p;
    p.clicked = [&] { ++clicks; };
    p.colorScheme = GlobalColors::GetButtonColorScheme(ButtonType::Footer_shop, nullptr);
    p.width = 180;
    p.title = "Shop";
    p.iconOffset = {0, 5, 0};
    fb.Init(p);
    EXPECT_EQ(fb._baseWidget->width, 180);
    EXPECT_EQ(fb._title->text, "Shop");
    EXPECT_FLOAT_EQ(fb._icon->node().xform().localPosition().y, 5);
    EXPECT_EQ(Color32(fb._fill->color), GlobalColors::FOOTER_SHOP_COLOR);
    // Selecting swaps the fill to the scheme's selected colour, turns touches off and hides the
    // overlay's node.
    fb.SetSelectedState(true);
    EXPECT_EQ(Color32(fb._fill->color), GlobalColors::FOOTER_SHOP_COLOR_SELECTED);
    EXPECT_FALSE(fb._collider->collider);
    EXPECT_FALSE(fb._overlay->node().isActiveSelf());
    // Going back to normal first makes the press start from the shop colour, not the selected one.
    // No frames run before the check, as this button changes colour immediately.
    fb.SetSelectedState(false);
    fb.OnPress(true);
    EXPECT_TRUE(
        same(fb._fill->color, GlobalColors::ApplyButtonPressColorOffset(GlobalColors::FOOTER_SHOP_COLOR)));
    fb.OnPress(false);
    fb.OnClick();
    EXPECT_EQ(clicks, 1);

    FooterButton& back = footerButton();
    FooterButton::FooterPayload q;
    q.colorScheme = GlobalColors::GetButtonColorScheme(ButtonType::Footer_back, nullptr);  // no selected
    back.Init(q);
    back.SetSelectedState(true);
    EXPECT_EQ(Color32(back._fill->color), GlobalColors::FOOTER_BACK_COLOR) << "fill kept";
    EXPECT_FALSE(back._collider->collider) << "touch area still follows";
    back.OnClick();  // no action: nothing happens
}

// The loader names an unset selection, and only that: a missing footer template logs its own error.
TEST_F(FooterTest, TheLoaderReportsOnlyAnUnsetSelection) {
    const std::string unset = "No button was selected in the footer?";
    // Of these values, 1 counts as a selection, while 0 and 4 are reported as unset.
    for (const int selected : {0, 1, 4}) {
        LogCapture log;
        eng::Node& n = make("Screen");
        n.activate(false);
        auto& loader = n.add<UIFooterLoader>();
        // No template exists at this path, so activation can log a second error. Counting exact
        // matches of the message keeps that one out of the result.
        loader.FooterPrefab = "Prefabs/Nowhere/Footer";
        loader.selectedButton = selected;
        n.activate(true);
        const bool named = std::count(log.lines.begin(), log.lines.end(), unset) > 0;
        EXPECT_EQ(named, selected != 1) << selected;
    }
}

TEST_F(FooterTest, StickersAdvertiseTheOtherShopAndTheBackTargetIsShared) {
    eng::Node& f = make("Footer");
    f.activate(false);
    auto& h = f.add<UIFooterHandler>();
    h.boostDiscount = &make("Boost", &f);
    h.coinshopDiscount = &make("CoinShop", &f);
    ui::Sprite& sticker = make("Sticker", &f).add<ui::Sprite>();
    h.discountStickers = {&sticker};
    auto& offers = UIFooterHandler::offers();
    // Each row gives the screen on top, the three offer answers and the two stickers expected.
    // With double coins and the coin shop bonus both on, the upgrades shop shows the coin shop
    // sticker, while the front screen shows neither.
    struct Case {
        const char* top;
        bool jackpot, doubleCoins, coinShopBonus, boost, coinshop;
    } cases[] = {
        {"UpgradesUI_shop", false, true, true, false, true},
        {"CoinsUI_shop", true, true, true, false, false},  // BiggerJackpot hides the boost sticker
        {"EarnCoinsScreen", false, true, false, true, false},
        {"FrontUI", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The callbacks hold references to the loop variable, so they are valid within this pass
        // alone. They are replaced on the next pass and cleared after the loop, before the footer
        // is activated.
        offers.topScreen = [&] { return std::string(c.top); };
        offers.biggerJackpotActive = [&] { return c.jackpot; };
        offers.discountDoubleCoins = [&] { return c.doubleCoins; };
        offers.discountInCoinShop = [&] { return c.coinShopBonus; };
        h.HandleStickers();
        EXPECT_EQ(h.boostDiscount->isActiveSelf(), c.boost) << c.top;
        EXPECT_EQ(h.coinshopDiscount->isActiveSelf(), c.coinshop) << c.top;
    }
    EXPECT_EQ(Color32(sticker.color), GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    offers = {};

    eng::Node& b0 = make("Back", &f);
    auto& change = b0.add<UIButtonChangeScreen>();
    h.button0 = &b0.add<UIButtonOverlayOff>();
    // The target is static and is copied to the button's screen changer on activation, so it has
    // to be set first. It lasts for one click: after OnClick0 the next activation hands over an
    // empty name.
    UIFooterHandler::MandatoryScreenNameToOpen_button0 = "CharacterScreen";
    f.activate(true);
    EXPECT_EQ(change.MandatoryScreenNameToOpen_button0, "CharacterScreen");
    h.OnClick0();
    f.activate(false);
    f.activate(true);
    EXPECT_EQ(change.MandatoryScreenNameToOpen_button0, "");
}

}  // namespace
