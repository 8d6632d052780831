// The base of the shop's product buttons: every look is drawn from what the button remembered when it
// woke, so looks drawn in any order and any number of times never move a widget further; the sticker
// and amount texts, the icon over its background, the price text per channel, and the countdown that
// ends a discount at the activity's end.
#include "shop/store/DiscountButton.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/store/NotEnoughCurrencyPopup.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/ShopDiscountManager.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"

namespace {

// Product ids of a key pack and a coin pack, which take different backgrounds and amount texts in
// the looks below.
const std::string kKeyPack = "com.tovrik.velmorglidders.keystier5";
const std::string kCoinPack = "com.tovrik.velmorglidders.coinstier5";
// The pinned time in seconds since the epoch. End times made from it are cast to int32_t, and they
// fit, since 1,800,000,000 plus about a day is below 2,147,483,647.
constexpr int64_t kDealNow = 1'800'000'000;

// A button with every widget of the base laid out at known places.
struct Laid {
    DiscountButton* button = nullptr;
    eng::Node* wait = nullptr;
};

// Fixture that pins the shop's clock, builds the product table and empties the online settings, so
// that no deal name is set unless a test sets one. The button under test is put together by hand
// in make(), which leaves out the strike line and the waiting mark for the tests that need them.
class DealButton : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        ShopDiscountManager::ResetForTests();
        ShopDiscountManager::instance().clock = [] { return kDealNow; };
        InAppData::Build();
        OnlineSettings::SetForTests({});
    }
    void TearDown() override {
        // Undoes the device time that the countdown test sets; the override is static and would
        // otherwise carry over.
        eng::WallClock::clearOverride();
        ShopDiscountManager::ResetForTests();
        OnlineSettings::SetForTests({});
        PlatformFixture::TearDown();
    }
    // Adds a widget on its own child node at a given local place, so the tests know the number
    // every move starts from.
    template <typename W>
    W& widget(eng::Node& parent, const char* name, eng::Vec3 at) {
        eng::Node& n = engine.world().create(name, &parent);
        n.xform().setLocalPosition(at);
        return n.add<W>();
    }
    // Builds the widget tree and then wakes the button by hand. Waking is when the laid-out
    // places, names and colours are remembered, so anything changed before it counts as the
    // layout, and anything changed after it can be overwritten by the next look.
    DiscountButton& make() {
        eng::Node& n = engine.world().create("Deal");
        auto& b = n.add<DiscountButton>();
        b.content = &engine.world().create("Content", &n);
        b.content->xform().setLocalPosition({0, 1, 0});
        b.fillColorSprite = &widget<ui::Sprite>(n, "Fill", {});
        // The made-up sprite names are landmarks: seeing one again after a deal look proves that
        // the remembered name was restored and not a default.
        b.fillColorSprite->spriteName = "fill_laid_out";
        b.fillGraySprite = &widget<ui::Sprite>(n, "FillGray", {});
        b.fillGraySprite->spriteName = "gray_laid_out";
        b.outlineSprite = &widget<ui::Sprite>(n, "Outline", {});
        b.iconBG = &widget<ui::Sprite>(*b.content, "IconBG", {-200, 10, 0});
        b.icon = &widget<ui::Sprite>(*b.content, "Icon", {-210, 12, 0});
        b.title = &widget<ui::Label>(*b.content, "Title", {0, 20, 0});
        b.title->color = eng::Color{0.1f, 0.2f, 0.3f, 1};
        b.description1 = &widget<ui::Label>(*b.content, "Description", {0, 0, 0});
        b.description2 = &widget<ui::Label>(*b.content, "Description2", {0, -10, 0});
        b.price = &widget<ui::Label>(*b.content, "Price", {100, -20, 0});
        b.discountSticker = &widget<ui::Sprite>(n, "Sticker", {});
        // The label hangs beside the sticker under the button and not beneath it, so hiding the
        // sticker's node does not hide the label with it.
        b.discountLabel = &widget<ui::Label>(*b.discountSticker->node().parent(), "Label", {});
        b.discountLabelSingleLine = &widget<ui::Label>(n, "SingleLine", {});
        b.limitedTitle = &widget<ui::Label>(n, "LimitedTitle", {});
        b.limitedTime = &widget<ui::Label>(n, "LimitedTime", {});
        b.originProducts = &widget<ui::Label>(n, "Origin", {});
        b.originProductsLine = &widget<ui::Sprite>(n, "OriginLine", {});
        b.awake();  // the layout's references are in place when the button wakes
        return b;
    }
    // The activity lists its bonuses by tier name, not by product id, so the tests translate
    // through the table. The entry is dereferenced unchecked, so the id must exist in it.
    static std::string tier(const std::string& id) { return InAppData::inAppData.get(id)->inAppTierName; }
};

// Stands in for the script that ends a discount. The message table ties the name
// "ForceEndDiscount" to the method, so the timer reaches it by name from a child node, and the
// counter tells how often.
class EndReceiver : public eng::Script {
  public:
    ENG_MESSAGES(EndReceiver, M("ForceEndDiscount", &EndReceiver::ForceEndDiscount))

  public:
    void ForceEndDiscount() { ++ends; }
    int ends = 0;
};

}  // namespace

TEST_F(DealButton, EveryLookStartsFromTheLaidOutButton) {
    ShopDiscountManager::SetActivity(5, static_cast<int32_t>(kDealNow + 3600), {{tier(kCoinPack), 12}});
    struct Case {
        // One look with the values it should leave. The laid-out starting points are scale 1,
        // content at 1, icon at 12 and price at -20, so the sale row moves the content up by 0.12,
        // the icon down by 7 and the price up by 7.
        const char* name;
        void (*draw)(DiscountButton&);
        float fillY, outlineY, contentY, iconY, priceY;
        bool saleSprites;
    };
    const float grown = 1 + DiscountButton::SALE_BUTTON_GROWTH;
    // The looks differ in small ways: the bonus look grows the outline but not the fills, leaves
    // the icon alone and raises the price by 8 instead of 7.
    const Case cases[] = {
        {"sale", [](DiscountButton& b) { b.ShowOnSale(kCoinPack, ""); }, grown, grown, 1.12f, 5, -13, true},
        {"bonus count", [](DiscountButton& b) { b.ShowExtraStuff(kCoinPack, "", 0, true); }, 1, grown, 1.12f,
         12, -12, true},
        {"plain", [](DiscountButton& b) { b.ShowNoDiscount(kCoinPack, "", false); }, 1, 1, 1, 12, -20, false},
    };
    for (const Case& c : cases) {
        DiscountButton& b = make();
        // Drawing twice catches moves that add up. Working from the current place, a second sale
        // look would put the content at 1.24 and the price at -6 instead of 1.12 and -13.
        for (int twice = 0; twice < 2; ++twice) {
            c.draw(b);
            EXPECT_FLOAT_EQ(b.fillColorSprite->node().xform().localScale().y, c.fillY) << c.name;
            EXPECT_FLOAT_EQ(b.fillGraySprite->node().xform().localScale().y, c.fillY) << c.name;
            EXPECT_FLOAT_EQ(b.outlineSprite->node().xform().localScale().y, c.outlineY) << c.name;
            EXPECT_FLOAT_EQ(b.content->xform().localPosition().y, c.contentY) << c.name;
            EXPECT_FLOAT_EQ(b.icon->node().xform().localPosition().y, c.iconY) << c.name;
            EXPECT_FLOAT_EQ(b.price->node().xform().localPosition().y, c.priceY) << c.name;
            EXPECT_EQ(b.fillColorSprite->spriteName,
                      c.saleSprites ? "button_fill_shopItem_highlight_sale" : "fill_laid_out")
                << c.name;
            EXPECT_EQ(b.discountSticker->node().isActiveSelf(), c.saleSprites) << c.name;
            EXPECT_EQ(b.limitedTime->node().isActiveSelf(), c.saleSprites) << c.name;
        }
        EXPECT_EQ(b.m_productId, kCoinPack) << c.name;
        // The plain look after any deal look gives back the laid-out button, colours too.
        b.ShowNoDiscount(kCoinPack, "", false);
        EXPECT_FLOAT_EQ(b.fillColorSprite->node().xform().localScale().y, 1) << c.name;
        EXPECT_FLOAT_EQ(b.content->xform().localPosition().y, 1) << c.name;
        EXPECT_FLOAT_EQ(b.price->node().xform().localPosition().y, -20) << c.name;
        EXPECT_EQ(b.fillGraySprite->spriteName, "gray_laid_out") << c.name;
        EXPECT_EQ(b.iconBG->spriteName, "icon_background_normal") << c.name;
        EXPECT_FLOAT_EQ(b.title->color.b, 0.3f) << c.name;
        EXPECT_FALSE(b.description2->enabled()) << c.name;
        EXPECT_FALSE(b.limitedTitle->node().isActiveSelf()) << c.name;
    }
    // A key pack's plain look has the keys' background; a sticker lowers the title.
    DiscountButton& keys = make();
    keys.ShowNoDiscount(kKeyPack, "", true);
    EXPECT_EQ(keys.iconBG->spriteName, "icon_background_keys");
    // The title was laid out at 20 and is lowered by 18. Lowered again from where it stands, it
    // would end at -16.
    EXPECT_FLOAT_EQ(keys.title->node().xform().localPosition().y, 2);
    keys.ShowNoDiscount(kKeyPack, "", true);
    EXPECT_FLOAT_EQ(keys.title->node().xform().localPosition().y, 2)
        << "lowered from the laid-out place once";
}

TEST_F(DealButton, TheStickerAndTheAmountsReadThePackAndTheBonus) {
    const ShippedStringsIn english("english");
    const std::string other = "com.tovrik.velmorglidders.hoverboard10";
    // The entries are dereferenced further down, so a missing product has to stop the test here.
    ASSERT_TRUE(InAppData::inAppData.get(kKeyPack) && InAppData::inAppData.get(kCoinPack) &&
                InAppData::inAppData.get(other));
    // Three different bonuses, 12, 300 and 7, show whether a look picked up the entry of another
    // tier.
    ShopDiscountManager::SetActivity(5, static_cast<int32_t>(kDealNow + 3600),
                                     {{tier(kKeyPack), 12}, {tier(kCoinPack), 300}, {tier(other), 7}});
    DiscountButton& b = make();
    // The modifier is negative and the sticker prints its size without the sign, -30 becoming "30
    // OFF".
    b.priceModifier = -30;
    b.ShowOnSale(kCoinPack, "");
    EXPECT_EQ(b.discountLabel->text, "30 OFF");
    EXPECT_EQ(b.description1->text, Strings::Get(InAppData::inAppData.get(kCoinPack)->title))
        << "the sale look's first line is the product's title";
    EXPECT_EQ(b.title->text, Strings::Get("DISCOUNT_BUTTON_COOL_SPACIAL_DEAL")) << "no deal name set";
    // The icon is the entry's picture, also one the icon's atlas lacks.
    b.icon->atlas =
        ui::Atlas::fromJson(nlohmann::json::parse(R"({"width": 8, "height": 8, "sprites": []})"), "Empty");
    // The earlier draw has already set the right name, so it is overwritten here; otherwise the
    // check below would pass even if the second draw left the icon alone.
    b.icon->spriteName = "laid_out";
    b.ShowOnSale(kCoinPack, "");
    EXPECT_EQ(b.icon->spriteName, InAppData::inAppData.get(kCoinPack)->iconName);
    // The presence of the setting decides, not its content: an empty name gives an empty title,
    // while an absent one gave the default text above.
    for (const std::string& name : {std::string("Spring deal"), std::string()}) {
        OnlineSettings::SetForTests({{"discount_deal_name", name}});
        b.ShowOnSale(kCoinPack, "");
        EXPECT_EQ(b.title->text, name) << "a deal name set, even an empty one, is the title";
    }
    OnlineSettings::SetForTests({});

    struct Case {
        // A pointer to one of the id strings, all of which outlive the loop.
        const std::string* id;
        std::string before, after;
    };
    const int keys = InAppData::inAppData.get(kKeyPack)->amountOfKeys;
    const int coins = InAppData::inAppData.get(kCoinPack)->amountOfCoins;
    for (const Case& c :
         // the number followed by the unit text, a Latin unit a space apart (the Chinese has none)
         {Case{&kKeyPack, std::to_string(keys) + " keys", std::to_string(keys + 12) + " keys"},
          Case{&kCoinPack, std::to_string(coins) + " coins", std::to_string(coins + 300) + " coins"},
          // neither coins nor keys: no amount of its own, the bonus alone
          Case{&other, "0", "7"}}) {
        // The text and the 99 are decoys; a look that used the argument would print the key pack's
        // amount plus 99 instead of plus 12.
        b.ShowExtraStuff(*c.id, "ignored", 99, true);
        EXPECT_EQ(b.description1->text, c.before) << *c.id;
        EXPECT_EQ(b.originProducts->text, c.before) << *c.id;
        EXPECT_EQ(b.description2->text, c.after)
            << *c.id << ": the bonus is the activity's, not the argument";
        EXPECT_EQ(b.limitedTitle->text, "Limited time") << *c.id;
        EXPECT_TRUE(b.originProductsLine->node().isActiveSelf()) << *c.id;
    }
}

TEST_F(DealButton, TheIconSitsOverItsBackgroundUnlessItIsWider) {
    struct Case {
        int background, icon;
        float x;  // the background at -200, the icon laid out at -210
    };
    // The places fit half the width difference in whole numbers, added to the background's -200.
    // For 64 it is (72 - 64) / 2 = 4, giving -196; for 71 and 73 the half is cut to 0, giving
    // -200. From 74 on the half is negative, -1 and then -9, and the icon stays at -210.
    for (const Case& c : {Case{72, 64, -196}, Case{72, 71, -200}, Case{72, 73, -200}, Case{72, 74, -210},
                          Case{72, 90, -210}}) {
        // A fresh button for every row, because a placed icon would no longer stand at its
        // laid-out -210.
        DiscountButton& b = make();
        b.iconBG->width = c.background;
        b.icon->width = c.icon;  // no atlas: pixel-perfect keeps the size
        b._setUpTheIcon();
        EXPECT_FLOAT_EQ(b.icon->node().xform().localPosition().x, c.x) << c.background << " " << c.icon;
        EXPECT_FLOAT_EQ(b.icon->node().xform().localPosition().y, 12) << "keeps its own height";
    }
}

TEST_F(DealButton, ThePriceIsTheChannelsText) {
    const ShippedStringsIn english("english");
    // A reference into the product table, not a copy, so later comparisons follow whatever the
    // table then holds.
    const InAppProfile& pack = *InAppData::inAppData.get(kCoinPack);
    DiscountButton& before = make();
    // Updating before any look has bound a product must be harmless and leave the label empty.
    before.UpdatePrice();
    EXPECT_TRUE(before.price->text.empty()) << "no product bound yet";
    before.ShowNoDiscount(kCoinPack, "", false);
    EXPECT_EQ(before.price->text,
              Strings::Get("UI_COINBOX_CURRENT_PRICE", {paychannels::FloatText(pack.nPrice)}));

    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CU);
    // The bound product is remembered, so after the channel changes a plain refresh is enough to
    // redraw the same number in the other channel's wording.
    before.UpdatePrice();
    EXPECT_EQ(before.price->text,
              Strings::Get("POPUP_MANAGER_CLICK_3", {paychannels::FloatText(pack.nPrice)}));

    // The store's own price text, hidden behind the waiting mark until the price list comes.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE);
    DiscountButton& google = make();
    google.m_waitObject = &engine.world().create("Wait", &google.node());
    // make() woke the button while it had no waiting mark, so it is woken again now that the mark
    // is set. No look has been drawn yet, so the places remembered the second time are still the
    // laid-out ones.
    google.awake();
    google.ShowNoDiscount(kCoinPack, "", false);
    EXPECT_TRUE(google.m_waitObject->isActiveSelf());
    EXPECT_FALSE(google.price->enabled());
    Corvala::UpdateGooglePrice("no list");  // any answer marks the prices as come
    // The order matters: the call above marks the prices as come, and this event then makes the
    // button swap the mark for the price text.
    Corvala::OnGoogleGetPriceSuccess.invoke();
    EXPECT_FALSE(google.m_waitObject->isActiveSelf());
    EXPECT_TRUE(google.price->enabled());
    // This channel shows the entry's ready-made text, price, where the others format the number
    // nPrice.
    EXPECT_EQ(google.price->text, pack.price);
}

TEST_F(DealButton, TheCountdownEndsTheDiscountEveryFrameOnceTheActivityIsOver) {
    // The receiver sits on the parent and the timer on a child, so the message has to travel up
    // the tree to be counted.
    eng::Node& button = engine.world().create("Button");
    auto& receiver = button.add<EndReceiver>();
    eng::Node& timerNode = engine.world().create("LimitedTime", &button);
    auto& label = timerNode.add<ui::Label>();
    label.text = "laid out";
    auto& timer = timerNode.add<UIDiscountTimer>();
    // The countdown runs on the device's clock; the server clock stands elsewhere.
    eng::WallClock::setNowUtcMs(kDealNow * 1000);
    // The shop's clock is set two hours back, so a timer that read it would count 7,200 seconds
    // too many.
    ShopDiscountManager::instance().clock = [] { return kDealNow - 7200; };
    engine.runFrame(1.0 / 60);
    EXPECT_GE(receiver.ends, 1) << "no activity stored: ended at once";
    // The count is kept so that the next frame can be compared with it; a timer that reported the
    // end once would stop at this number.
    const int first = receiver.ends;
    engine.runFrame(1.0 / 60);
    EXPECT_GT(receiver.ends, first) << "and again every frame while it shows";
    EXPECT_EQ(label.text, "laid out");

    // A running activity: the label counts; the end time is read again when the timer shows.
    ShopDiscountManager::SetActivity(5, static_cast<int32_t>(kDealNow + 86400 + 2 * 3600 + 3 * 60 + 4),
                                     {{"t", 1}});
    // Storing a new activity does not reach a timer that is already showing. Switching its node
    // off and on makes it read the end time again.
    timerNode.activate(false);
    timerNode.activate(true);
    const int ended = receiver.ends;
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(receiver.ends, ended);
    EXPECT_EQ(timer.timeLeft, 86400 + 2 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(label.text, UIDiscountTimer::Format(timer.timeLeft));
    // The clock is put exactly on the end time, so the time left is 0. That already counts as
    // over, and one frame adds one message.
    eng::WallClock::setNowUtcMs((kDealNow + 86400 + 2 * 3600 + 3 * 60 + 4) * 1000);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(receiver.ends, ended + 1) << "no time left ends it";
}

TEST_F(DealButton, TheThreeTextDealStrikesTheFirstLineOrSaysItsLineIsMissing) {
    const ShippedStringsIn english("english");
    DiscountButton& without = make();
    {
        testkit::LogCapture logs;
        // The text in third place picks the three-text form of ShowExtraStuff; the bonus form used
        // above takes a number and a flag there.
        without.ShowExtraStuff(kCoinPack, "ignored", "ignored");
        EXPECT_TRUE(logs.contains("missing reference to the \"lineThrough\" variable"));
    }
    EXPECT_EQ(without.m_productId, kCoinPack) << "the look is finished without the line";
    // The empty title and the single-line text are checked to show that the look went on past the
    // logged message.
    EXPECT_TRUE(without.title->text.empty());
    EXPECT_EQ(without.discountLabelSingleLine->text, Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE"));

    DiscountButton& with = make();
    with.lineThrough = &engine.world().create("Strike", &with.node()).add<ui::Sprite>();
    // Gives the first line some text by hand, because the strike line takes its length from that
    // line's printed width.
    with.description1->text = "48 keys";
    with.ShowExtraStuff(kCoinPack, "", "");
    EXPECT_TRUE(with.lineThrough->enabled());
    EXPECT_FLOAT_EQ(with.lineThrough->node().xform().localScale().x, with.description1->printedSize().x + 6);
    EXPECT_EQ(with.lineThrough->spriteName,
              DeviceInfo::Instance().isHighres() ? "sale_strikeover_hi" : "sale_strikeover_lo");
    // Draws a sale on the same button, because a strike line left on from the earlier deal would
    // cross out the product's title, which the sale look puts in that line.
    with.ShowOnSale(kCoinPack, "");
    EXPECT_FALSE(with.lineThrough->enabled()) << "the sale look has no strike line";
}
