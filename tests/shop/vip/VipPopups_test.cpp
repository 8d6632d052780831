// The VIP popups against the loopback VIP server and the simulated phone store: a daily collect pays on
// its own answer alone (a refused one, or another request's success, pays nothing), and the super gold
// popup announces the card of its own variant for its own order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "VipFixture.h"
#include "data/store/FileUtil.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/PowerupType.h"
#include "shop/iap/InAppData.h"
#include "shop/vip/DiamondVipPopups.h"
#include "shop/vip/InsiderPopup.h"
#include "shop/vip/ParentsModelManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VipCardInShop.h"
#include "shop/vip/VipPopupParts.h"
#include "shop/vip/VipPopups.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

class VipPopupCollects : public VipFixture {
  protected:
    void SetUp() override {
        VipFixture::SetUp();
        Strings::SetLanguage("chinese");
    }
    void TearDown() override {
        Strings::Unload();
        UIScreenController::detachedSlideIns.clear();
        UISlideInMonthCard::ResetForTests();
        CelebrationPopup::onClose = nullptr;  // a collect's celebration is not the next test's
        VipFixture::TearDown();
    }
    template <typename P>
    P& popup() {
        return engine.world().create("popup").add<P>();
    }
    // Holds the card with one collect left, shows a new popup and taps its collect; gives its Hide.
    template <typename P>
    std::function<void()> showAndTap(VIP& card, void (P::*tap)()) {
        card.HasBought(true);
        card.RemainingDays(20);
        card.RewardData.FreeCollectTimes = 1;
        P& p = popup<P>();
        p.Show();
        (p.*tap)();
        return [&p] { p.Hide(); };
    }
    // The popup as the game ships it, loaded once and shown.
    template <typename P>
    P& shipped(const char* name) {
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");  // the fixture's tear-down clears it
        uiframework::registerTypes();
        playloop::registerTypes();
        vipscreens::registerTypes();
        const auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Popups/") + name);
        EXPECT_NE(tpl, nullptr);
        P& p = *engine.world().clone(*tpl).get<P>();
        p.Init();
        engine.runFrame(1.0 / 60);
        p.Show();
        return p;
    }
    void settle() {
        for (int i = 0; i < 20; ++i) engine.runFrame(0.05);
    }
    // The network error banners waiting to slide in.
    static int ErrorBanners() {
        return UIScreenController::CountWaitingSlideIns(
            UIScreenController::SlideInType::ErrorMessageRestoreData,
            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"), Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
    }
    static std::string diamond2Status(int freeCollects) {
        return R"({"code":0,"data":{")" + std::to_string(VIPManager::Instance().NewDiamond2().VIPType) +
               R"(":{"freeGoods":{"101":)" + std::to_string(freeCollects) + R"(},"lastday":12}}})";
    }
};

}  // namespace

TEST_F(VipPopupCollects, TheSuperVipKeyIsPaidOnItsOwnAnswerOnly) {
    VIP& card = VIPManager::Instance().SuperVIP();
    card.HasBought(true);
    card.RemainingDays(20);
    card.RewardData.FreeCollectTimes = 1;
    SuperVipPopup& p = popup<SuperVipPopup>();
    p.Show();

    stub.route("/vip/update", {200, R"({"code":2})"});
    p.OnConnectClicked();
    p.OnConnectClicked();  // while the first waits
    ASSERT_TRUE(pumpUntil([&] { return !p.collectInFlight(); }));
    EXPECT_EQ(stub.requestCount("/vip/update"), 1u);
    EXPECT_EQ(keys(), 0) << "refused: nothing paid";

    // Another feature's status read succeeds meanwhile: it pays nothing of the dropped collect.
    VIPManager::eventUpdateVIPCallback.invoke(0);
    EXPECT_EQ(keys(), 0);

    stub.route("/vip/update", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0,"data":{"8":{"freeGoods":{"101":0},"lastday":20}}})"});
    p.OnConnectClicked();
    // the status read after the spend marks today's collect used
    ASSERT_TRUE(pumpUntil([&] { return !p.collectInFlight() && SuperVipPopup::CardState() == 2; }));
    EXPECT_EQ(keys(), card.RewardData.AmountOfKeysPerDay);
    ASSERT_FALSE(UIScreenController::detachedSlideIns.empty());
    const auto& banner = UIScreenController::detachedSlideIns.back();
    EXPECT_EQ(banner.payload(), Strings::Get("MONTH_CARD_TO_COLLECT"));
    const UISlideInMonthCard::Request shown = UISlideInMonthCard::Take(banner.payloadInt());
    ASSERT_TRUE(shown.awards.has_value());
    EXPECT_EQ(*shown.awards,
              (std::vector<UISlideInMonthCard::Award>{{1, card.RewardData.AmountOfKeysPerDay}}));
    p.Hide();
}

// The server took the collect, then the status read after it failed: the key is paid on the update's own
// answer, once, without an error banner; a second tap before a read asks the server, which refuses it,
// and a restart pays nothing again.
TEST_F(VipPopupCollects, TheSuperVipKeyTakenByTheServerIsPaidOnceWhenTheReadAfterItFails) {
    const struct {
        const char* what;
        testkit::HttpStub::Reply read;
        bool stillHeld;
    } cases[] = {
        {"a transfer error", {503, "down"}, true},
        {"a code other than 0", {200, R"({"code":3})"}, true},
        {"no card known", {200, R"({"code":500})"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VIPManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Instance().amountOfKeys(0);
        VIP& card = VIPManager::Instance().SuperVIP();
        card.HasBought(true);
        card.RemainingDays(20);
        card.RewardData.FreeCollectTimes = 1;
        eng::Prefs::save();
        SuperVipPopup& p = popup<SuperVipPopup>();
        p.Show();
        stub.route("/vip/update", {200, R"({"code":0})"});
        stub.route("/vip/read", c.read);
        const std::size_t updates = stub.requestCount("/vip/update");
        const std::size_t reads = stub.requestCount("/vip/read");
        p.OnConnectClicked();
        ASSERT_TRUE(
            pumpUntil([&] { return !p.collectInFlight() && stub.requestCount("/vip/read") > reads; }));
        pumpFor(40);  // the read's answer comes back
        const int daily = VIPManager::Instance().SuperVIP().RewardData.AmountOfKeysPerDay;
        ASSERT_GT(daily, 0);
        EXPECT_EQ(keys(), daily);
        EXPECT_EQ(ErrorBanners(), 0) << "the collect was paid: no error for the read after it";
        EXPECT_EQ(VIPManager::Instance().SuperVIP().HasBought(), c.stillHeld);
        if (c.stillHeld) {
            // The phone keeps the server's last count; the server answers the second ask.
            stub.route("/vip/update", {200, R"({"code":2})"});
            p.OnConnectClicked();
            ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/update") > updates + 1; }));
            pumpFor(40);
            EXPECT_EQ(ErrorBanners(), 1) << "the refusal is the player's error";
        }
        EXPECT_EQ(keys(), daily);
        p.Hide();

        // The game starts again on what it saved: the key is there once.
        PlayerInfo::Reset();
        VIPManager::ResetForTests();
        PlayerInfo::Instance().Init();
        PlayerInfo::Instance().corvalaUserId("u7");
        EXPECT_EQ(keys(), daily);
        EXPECT_NE(SuperVipPopup::CardState(), 1) << "no count of open collects before a read";
    }
}

// The privileges and second diamond popups: a collect the server took is paid on its own answer, and the
// failed status read after it shows no error on either of the manager's events; the next failed read does.
TEST_F(VipPopupCollects, ACollectTakenByTheServerShowsNoErrorWhenTheReadAfterItFails) {
    const struct {
        const char* what;
        std::function<std::function<void()>()> tap;  // holds the card, shows the popup, taps; gives its Hide
        std::function<int()> paid;                   // what the collect pays, counted
        std::function<int()> daily;
    } cases[] = {
        {"privileges",
         [&] {  // its first tab
             return showAndTap<InsiderPopup>(VIPManager::Instance().Diamond(), &InsiderPopup::OnBuyClick);
         },
         [] { return PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::scorebooster); },
         [] { return VIPManager::Instance().Diamond().RewardData.AmountOfScoreboostersPerDay; }},
        {"second diamond",
         [&] {
             return showAndTap<DiamondVipPopup2>(VIPManager::Instance().NewDiamond2(),
                                                 &DiamondVipPopup2::OnConnectClicked);
         },
         [] { return static_cast<int>(RewardManager::RewardsToUnlock().size()); },
         [] { return 2; }},  // keys and coins
    };
    stub.route("/vip/update", {200, R"({"code":0})"});
    stub.route("/vip/read", {503, "down"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VIPManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        RewardManager::GetAndClearRewardsToUnlock();
        const std::size_t reads = stub.requestCount("/vip/read");
        const int before = c.paid();
        const std::function<void()> hide = c.tap();
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/read") > reads; }));
        pumpFor(40);  // the read's failure comes back
        ASSERT_GT(c.daily(), 0);
        EXPECT_EQ(c.paid(), before + c.daily());
        EXPECT_EQ(ErrorBanners(), 0) << "the collect was paid: no error for the read after it";
        VIPNetworkManager::Instance().CheckVIP();  // a failed status read alone, the popup open
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/read") > reads + 1; }));
        pumpFor(40);
        EXPECT_EQ(ErrorBanners(), 2) << "one per listener of a failed read";
        hide();
    }
}

// In family mode the card's purchase waits behind the gate; passed after the parked order timed out, the
// gate buys on an order of its own: the card is paid once and the popup still announces its keys once.
TEST_F(VipPopupCollects, TheSuperVipBoughtThroughTheGateAfterItsOrderTimedOutAnnouncesItsKeysOnce) {
    stub.route("/vip/buy", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0})"});
    phoneStore();
    ParentsModelManager& family = ParentsModelManager::Instance();
    family.HasBought(true);
    family.IsOn(true);
    const auto banners = [] {
        return UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::MonthCard,
                                                        Strings::Get("MONTH_CARD_TO_COLLECT"));
    };
    SuperVipPopup& p = popup<SuperVipPopup>();
    p.Show();
    p.OnConnectClicked();  // parked behind the gate
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    family.IsOn(false);
    const std::optional<PurchaseOrder> restarted = InAppManager::Instance().FamilyModeGatePassed();
    ASSERT_TRUE(restarted.has_value());
    ASSERT_EQ(restarted->origin, SuperVipPopup::NAME) << "a new order in place of the timed-out one";
    const std::string product(InAppData::inAppTierSuperVip);
    send("onPurchaseProductSuccess", product);
    send("onPurchaseProductSuccess", product);  // a repeated answer
    EXPECT_EQ(keys(), VIPManager::Instance().SuperVIP().RewardData.AmountOfKeysWhenBuy) << "paid once";
    EXPECT_EQ(banners(), 1);
    // Another screen's later purchase of the card through the gate is not this popup's.
    PurchaseOrder other;
    other.id = "L999";
    other.productId = product;
    other.origin = "FamilyModePopup";
    InAppManager::buySuperVIPSuccessfullyEventHandle.invoke(other);
    other.origin = "ShopScreen";
    InAppManager::buySuperVIPSuccessfullyEventHandle.invoke(other);
    EXPECT_EQ(banners(), 1);
    p.Hide();
}

// The popup's analytics: one exposure per drawing of the offer (a privilege switch redraws only its
// marks), the buy tap with the package place and the short product alone.
TEST_F(VipPopupCollects, TheSuperVipPopupReportsItsExposureOnceAndTheBuyTapWithoutAPrice) {
    native::Simulator& sdk = phone();
    phoneStore();
    const auto reports = [&](const std::string& type) {
        std::vector<native::Args> found;
        for (const auto& call : sdk.callsOf("onEvent_SimpleStr"))
            if (!call.args.empty() && call.args.front() == native::Value{type}) found.push_back(call.args);
        return found;
    };
    VIP& card = VIPManager::Instance().SuperVIP();
    card.HasBought(true);
    SuperVipPopup& p = popup<SuperVipPopup>();
    p.Show();
    ASSERT_EQ(reports("exposure").size(), 1u);
    p.SwitchSuperVIPBtn();
    p.SwitchSuperVIPBtn2();
    p.SwitchSuperVIPBtn3();
    EXPECT_EQ(reports("exposure").size(), 1u);
    p.Hide();
    card.HasBought(false);
    p.Show();
    p.OnConnectClicked();
    const std::vector<native::Args> taps = reports("cilckBuy");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps.front(),
              (native::Args{std::string("cilckBuy"), EventLog::GetPackagePlace(),
                            InAppManager::GetSubProductId(std::string(InAppData::inAppTierSuperVip)),
                            std::string()}));
    p.Hide();
}

// A purchase started in family mode is finished through the parental gate: the popup announces the
// card's keys for it.
TEST_F(VipPopupCollects, ASuperVipPurchaseThroughTheFamilyGateShowsItsKeys) {
    stub.route("/vip/buy", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0})"});
    phoneStore();
    ParentsModelManager::Instance().HasBought(true);
    ParentsModelManager::Instance().IsOn(true);
    SuperVipPopup& p = popup<SuperVipPopup>();
    p.Show();
    p.OnConnectClicked();
    ASSERT_FALSE(InAppManager::familyModePurchaseId.empty()) << "the gate keeps the product";
    p.Hide();  // the gate stands in front of the popup
    ParentsModelManager::Instance().IsOn(false);
    p.Show();
    InAppManager::Instance().FamilyModeGatePassed();
    send("onPurchaseProductSuccess", std::string(InAppData::inAppTierSuperVip));
    ASSERT_FALSE(UIScreenController::detachedSlideIns.empty());
    const UISlideInMonthCard::Request shown =
        UISlideInMonthCard::Take(UIScreenController::detachedSlideIns.back().payloadInt());
    ASSERT_TRUE(shown.awards.has_value());
    EXPECT_EQ(*shown.awards, (std::vector<UISlideInMonthCard::Award>{{1, 18}}));
    p.Hide();
}

TEST_F(VipPopupCollects, ARefusedDiamondCollectIsDroppedNotPaidByTheNextSuccess) {
    VIP& card = VIPManager::Instance().NewDiamond2();
    card.HasBought(true);
    card.RemainingDays(12);
    card.RewardData.FreeCollectTimes = 1;
    DiamondVipPopup2& p = popup<DiamondVipPopup2>();
    p.Show();
    EXPECT_EQ(DiamondVipPopup2::ButtonLabel(false), "立即领取");
    stub.route("/vip/update", {200, "not json"});
    p.OnConnectClicked();
    ASSERT_TRUE(pumpUntil([&] { return !p.collectInFlight(); }));
    VIPManager::eventUpdateVIPCallback.invoke(0);  // someone else's success
    EXPECT_EQ(CelebrationPopup::onClose, nullptr) << "no celebration queued for a dropped collect";
    card.RewardData.FreeCollectTimes = 0;
    EXPECT_EQ(DiamondVipPopup2::ButtonLabel(false), "剩余12天");
    p.Hide();
}

TEST_F(VipPopupCollects, TheSuperGoldPopupAnnouncesItsOwnVariantsCard) {
    stub.route("/vip/buy", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0})"});
    phoneStore();
    Corvala::SetSimCardTypeForTests(3);  // China Telecom: the diamond CT card
    VIPManager::Instance().SuperGold().RewardData.ListUnlockCharacters = {
        Characters::CharacterType::havanaCharacter01};
    VIPManager::Instance().VIPDiamondCT().RewardData.ListUnlockCharacters.clear();
    SuperGoldVipPopup& p = popup<SuperGoldVipPopup>();
    p.Show();
    EXPECT_EQ(SuperGoldVipPopup::Product(SuperGoldVipPopup::TelecomVariant()),
              std::string(InAppData::inAppTierVipDiamondCT));
    // Another popup's order of the same event is not this popup's.
    InAppManager::buySuperGoldSuccessfullyEventHandle.invoke(PurchaseOrder{});
    EXPECT_TRUE(UIScreenController::detachedSlideIns.empty());
    p.OnConnectClicked();
    send("onPurchaseProductSuccess", std::string(InAppData::inAppTierVipDiamondCT));
    ASSERT_FALSE(UIScreenController::detachedSlideIns.empty());
    const UISlideInMonthCard::Request shown =
        UISlideInMonthCard::Take(UIScreenController::detachedSlideIns.back().payloadInt());
    ASSERT_TRUE(shown.awards.has_value()) << "the CT card offers no pair here: its keys are announced";
    EXPECT_EQ(*shown.awards, (std::vector<UISlideInMonthCard::Award>{
                                 {1, VIPManager::Instance().VIPDiamondCT().RewardData.AmountOfKeysWhenBuy}}));
    p.Hide();
}

TEST_F(VipPopupCollects, ThePrivilegesPopupsActiveTabNameCarriesTheShadow) {
    // The shipped layout: its first look is the diamond tab's, which the first show keeps.
    testkit::MakeShippedMenuScene(engine);
    vipscreens::registerTypes();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/InsiderPopup");
    InsiderPopup* shipped = tpl ? engine.world().clone(*tpl).get<InsiderPopup>() : nullptr;
    ASSERT_NE(shipped, nullptr);
    InsiderPopup& p = *shipped;
    ASSERT_TRUE(p.Gold_Tab_Label && p.Diamond_Tab_Label);
    p.Init();
    p.Show();  // the diamond tab the first time
    struct Case {
        void (InsiderPopup::*tap)();
        bool goldActive;
    };
    for (const Case c : {Case{nullptr, false}, Case{&InsiderPopup::OnTab2Click, true},
                         Case{&InsiderPopup::OnTab1Click, false}}) {
        if (c.tap) (p.*c.tap)();
        ui::Label* active = c.goldActive ? p.Gold_Tab_Label : p.Diamond_Tab_Label;
        ui::Label* other = c.goldActive ? p.Diamond_Tab_Label : p.Gold_Tab_Label;
        EXPECT_EQ(active->effect, ui::TextEffect::Shadow);
        EXPECT_EQ(other->effect, ui::TextEffect::None);
        // The layout's colours are bytes: the same colour within one step of 255.
        const auto near = [](const eng::Color& a, const eng::Color& b) {
            return std::abs(a.r - b.r) <= 1 / 255.0f && std::abs(a.g - b.g) <= 1 / 255.0f &&
                   std::abs(a.b - b.b) <= 1 / 255.0f && a.a == b.a;
        };
        EXPECT_TRUE(near(active->color, p.TabTextActiveColor));
        EXPECT_TRUE(near(other->color, p.TabTextInActiveColor));
    }
    p.Hide();
}

TEST_F(VipPopupCollects, TheOfferPopupsSizeTheirFrameAndTheSlotsRays) {
    DiamondVipPopup2& p = popup<DiamondVipPopup2>();
    const auto sprite = [&](const char* name, int w, int h) {
        eng::Node& n = engine.world().create(name);
        n.setParent(&p.node(), false);
        ui::Sprite& s = n.add<ui::Sprite>();
        s.setSize(w, h);
        return &s;
    };
    p.outline = sprite("outline", 760, 500);
    p.background = sprite("background", 10, 10);
    p.container5Bg = sprite("slot", 260, 250);
    p.container5Glow = sprite("glow", 1, 1);
    p.container5Rays = {sprite("ray", 1, 1), nullptr};
    p.Show();
    EXPECT_EQ(p.background->width, 749);
    EXPECT_EQ(p.background->height, 489);
    EXPECT_EQ(p.container5Glow->width, 230);
    EXPECT_EQ(p.container5Glow->height, 210);
    EXPECT_EQ(p.container5Rays[0]->width, 125) << "half the slot's height wide";
    EXPECT_EQ(p.container5Rays[0]->height, 130) << "half the slot's width high";
    p.outline->setSize(700, 400);  // the layout settles after the show
    ASSERT_TRUE(pumpUntil([&] { return p.background->width == 689; }, 0.02));
    EXPECT_EQ(p.background->height, 389);
    p.Hide();

    // The super gold popup sizes its slot's background like the diamond popups, but keeps the frame of
    // its layout.
    SuperGoldVipPopup& gold = popup<SuperGoldVipPopup>();
    gold.outline = sprite("goldOutline", 760, 500);
    gold.background = sprite("goldBackground", 740, 480);
    gold.container5Bg = sprite("goldSlot", 200, 100);
    gold.container5Rays = {sprite("goldRay", 1, 1)};
    gold.Show();
    ASSERT_TRUE(pumpUntil([&] { return gold.container5Rays[0]->width == 125; }, 0.02));
    EXPECT_EQ(gold.container5Bg->width, gold.slotWidth);
    EXPECT_EQ(gold.container5Bg->height, gold.slotHeight);
    for (int i = 0; i < 10; ++i) engine.runFrame(0.02);  // past any timed resize
    EXPECT_EQ(gold.background->width, 740);
    EXPECT_EQ(gold.background->height, 480);
    gold.Hide();
}

// The first diamond popup shows the dragon note only to a player who bought the dragon before the card;
// for anyone else the note's row goes and the other lines close up, from the layout's place at every
// show (never climbing twice).
TEST_F(VipPopupCollects, TheDiamondPopupsLinesCloseUpWithoutTheDragonNote) {
    DiamondVipPopup& p = popup<DiamondVipPopup>();
    eng::Node& table = engine.world().create("TextTable", &p.node());
    table.xform().setLocalPosition({5, 76, 0});
    std::vector<eng::Node*> lines;
    for (const char* name : {"Line0", "Line1", "DragonLabel"}) {
        eng::Node& n = engine.world().create(name, &table);
        n.add<ui::Label>().setSize(330, 28);
        lines.push_back(&n);
    }
    p.TextTable = &table.add<ui::Table>();
    p.TextTable->columns = 1;
    p.TextTable->padding = {0, 2};
    p.DragonLabel = lines[2];
    auto dragon = [](bool bought) {
        PlayerInfo::Instance().Container<PlayerInfo::Key::HasBoughtDragonBeforeNewDiamond>().Value(bought);
    };
    const auto y = [](const eng::Node* n) { return n->xform().localPosition().y; };

    dragon(true);
    p.Show();
    EXPECT_TRUE(lines[2]->isActiveSelf());
    EXPECT_FLOAT_EQ(table.xform().localPosition().y, 76.0f);
    EXPECT_FLOAT_EQ(y(lines[0]) - y(lines[1]), 32.0f) << "a 28-unit line and twice the padding";
    EXPECT_FLOAT_EQ(y(lines[1]) - y(lines[2]), 32.0f);
    p.Hide();

    dragon(false);
    for (int show = 0; show < 2; ++show) {
        p.Show();
        EXPECT_FALSE(lines[2]->isActiveSelf());
        EXPECT_FLOAT_EQ(table.xform().localPosition().y, 76.0f + p.tightTextTableRaise) << "show " << show;
        EXPECT_FLOAT_EQ(y(lines[0]) - y(lines[1]), 28.0f + 2 * p.tightTextTablePaddingY) << "show " << show;
        p.Hide();
    }

    dragon(true);
    p.Show();
    EXPECT_FLOAT_EQ(table.xform().localPosition().y, 76.0f) << "back at the layout's place";
    EXPECT_FLOAT_EQ(p.TextTable->padding.y, 2.0f);
    p.Hide();
}

// A badge destroyed while its super VIP popup is open: the popup's close still gives the 3D cameras
// back as they were.
TEST_F(VipPopupCollects, ABadgeGoneBeforeItsPopupClosesStillGivesTheCamerasBack) {
    UIScreenController& controller = testkit::MakeMenuScene(engine);
    eng::Camera& cam = engine.world().create("Cam3D").add<eng::Camera>();
    controller.Camera3D = &cam;
    eng::Node& badge = engine.world().create("badge");
    SuperVIPBtn& b = badge.add<SuperVIPBtn>();
    b._hide3DLayer = true;
    b.Click();
    EXPECT_FALSE(cam.enabled());
    engine.world().destroyNow(badge);
    UIScreenController::OnPopupClosed().invoke("OtherPopup");
    EXPECT_FALSE(cam.enabled()) << "another popup's close";
    UIScreenController::OnPopupClosed().invoke(SuperVipPopup::NAME);
    pumpFor(2);
    EXPECT_TRUE(cam.enabled());
    EXPECT_TRUE(controller.isCamera3DEnable());
}

// A holder's button keeps the colour the popup gives it (no dimmed tint of a switched-off button) and
// stays a button: a tap on the shipped one sends the daily collect.
TEST_F(VipPopupCollects, AHoldersDiamondButtonKeepsItsColoursAndTheSecondOnesTapCollects) {
    stub.route("/vip/update", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, diamond2Status(0)});
    VIPManager::Instance().NewDiamond().HasBought(true);
    DiamondVipPopup& first = shipped<DiamondVipPopup>("DiamondVipPopup");
    settle();
    const eng::Color blue = eng::Color32{0x36, 0x89, 0xBE, 0xFF};
    EXPECT_EQ(first.connectButtonFillSprite->color, blue);
    EXPECT_EQ(first.connectButtonOverlaySprite->color, blue);
    first.Hide();

    VIP& card = VIPManager::Instance().NewDiamond2();
    card.HasBought(true);
    card.RemainingDays(12);
    card.RewardData.FreeCollectTimes = 1;
    DiamondVipPopup2& p = shipped<DiamondVipPopup2>("DiamondVipPopup2");
    settle();
    const eng::Color origin = p.connectButtonFillSprite->color;
    EXPECT_EQ(origin, eng::Color(eng::Color32{0x35, 0xB0, 0x4A, 0xFF})) << "the layout's colour, undimmed";
    p.connectButtonAnchor->onClick();
    // The card's count changes with the status read that follows the taken collect.
    ASSERT_TRUE(pumpUntil([&] { return card.RewardData.FreeCollectTimes == 0 && !p.collectInFlight(); }));
    EXPECT_EQ(stub.requestCount("/vip/update"), 1u);
    p.RefreshUI();
    settle();
    const eng::Color grey{0.51f, 0.51f, 0.51f, 1.0f};
    EXPECT_EQ(p.connectButtonFillSprite->color, grey);
    EXPECT_EQ(p.connectButtonOverlaySprite->color, grey);
    p.connectButtonAnchor->onClick();
    pumpFor(40);
    EXPECT_EQ(stub.requestCount("/vip/update"), 1u) << "no collect left: a tap sends nothing";
    p.Hide();
}

// A collect whose answer is lost on the way is settled by the status: paid once when the server counted
// it, not at all when it did not; a later success or another tap pays nothing more.
TEST_F(VipPopupCollects, ADiamondCollectWhoseAnswerIsLostIsPaidOnceWhenTheServerCountedIt) {
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        RewardManager::GetAndClearRewardsToUnlock();
        CelebrationPopup::onClose = nullptr;
        std::atomic<int> left{1};
        stub.route("/vip/update", [&, counted](const testkit::HttpStub::Request&) {
            if (counted) left = 0;
            return testkit::HttpStub::Reply{200, R"({"ok":1})"};  // no code: the answer is lost
        });
        stub.route("/vip/read", [&](const testkit::HttpStub::Request&) {
            return testkit::HttpStub::Reply{200, diamond2Status(left)};
        });
        VIP& card = VIPManager::Instance().NewDiamond2();
        card.HasBought(true);
        card.RemainingDays(12);
        card.RewardData.FreeCollectTimes = 1;
        DiamondVipPopup2& p = popup<DiamondVipPopup2>();
        p.Show();
        const std::size_t reads = stub.requestCount("/vip/read");
        p.OnConnectClicked();
        ASSERT_TRUE(pumpUntil([&] { return !p.collectInFlight(); }));
        EXPECT_EQ(stub.requestCount("/vip/read"), reads + 1) << "the status is read after the lost answer";
        const std::size_t paid = RewardManager::RewardsToUnlock().size();
        EXPECT_EQ(paid, counted ? 2u : 0u) << "keys and coins, once";
        VIPManager::eventUpdateVIPCallback.invoke(0);  // a later success
        p.OnConnectClicked();
        pumpFor(40);
        EXPECT_EQ(RewardManager::RewardsToUnlock().size(), paid);
        p.Hide();
    }
}

// A stop at any write of a collect settled by the status read after its lost answer: after the restart
// the day's keys and coins are both waiting to be revealed, or neither is; never one without the other.
TEST_F(VipPopupCollects, AStopAtAnyWriteOfADiamondCollectKeepsItsKeysAndCoinsTogether) {
    using Tovrik::Common::FileUtil;
    const auto waiting = [] {
        int keys = 0, coins = 0;
        for (const CelebrationReward& r : PlayerInfo::Instance()._pendingRewards) {
            if (!r.isWelfare) continue;
            keys += r.rewardType == CelebrationRewardType::keys;
            coins += r.rewardType == CelebrationRewardType::coins;
        }
        return std::pair{keys, coins};
    };
    stub.route("/vip/update", {200, R"({"ok":1})"});    // no code: the answer is lost
    stub.route("/vip/read", {200, diamond2Status(0)});  // the server counted the collect
    for (int writesLeft = 0; writesLeft <= 2; ++writesLeft) {
        SCOPED_TRACE("the process ends after " + std::to_string(writesLeft) + " writes");
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        PlayerInfo::Instance().Init();
        PlayerInfo::Instance().corvalaUserId("u7");
        VIP& card = VIPManager::Instance().NewDiamond2();
        card.HasBought(true);
        card.RemainingDays(12);
        card.RewardData.FreeCollectTimes = 1;
        DiamondVipPopup2& p = popup<DiamondVipPopup2>();
        p.Show();
        int left = writesLeft;
        FileUtil::SetWriteHook([&left](FileUtil::WriteStep step, const std::string& target) {
            if (target.find("playerdata") == std::string::npos) return;
            if (step == FileUtil::WriteStep::Open && left-- <= 0)
                throw std::runtime_error("the process ended");
            if (left < 0) throw std::runtime_error("the process ended");
        });
        p.OnConnectClicked();
        const bool settled = pumpUntil([&] { return !p.collectInFlight(); });
        FileUtil::SetWriteHook(nullptr);
        ASSERT_TRUE(settled);
        p.Hide();
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        const auto [keys, coins] = waiting();
        EXPECT_EQ(keys, coins);
        EXPECT_LE(keys, 1);
        if (writesLeft == 2) {
            EXPECT_EQ(keys, 1) << "no stop before the collect's write: paid once";
        }
    }
}

// The first diamond popup closes at any successful status read; both diamond popups put their slot back
// at each show (the anchor's place, the background's size) and hide it with the popup.
TEST_F(VipPopupCollects, TheDiamondPopupsSlotIsLaidAtEachShowAndTheFirstClosesOnASuccess) {
    DiamondVipPopup& first = shipped<DiamondVipPopup>("DiamondVipPopup");
    UIScreenController::popupQueue = {"DiamondVipPopup"};
    VIPManager::eventBuyVIPCallback.invoke(0);  // the card is still not held
    EXPECT_TRUE(UIScreenController::popupQueue.empty()) << "closed on outcome 0";
    first.Hide();
    EXPECT_FALSE(first.container5Anchor->isActiveSelf());

    DiamondVipPopup2& p = shipped<DiamondVipPopup2>("DiamondVipPopup2");
    p.Hide();
    EXPECT_FALSE(p.container5Anchor->isActiveSelf());
    p.container5Anchor->xform().setLocalPosition({0, 0, 0});
    p.container5Bg->setSize(10, 10);
    p.Show();
    EXPECT_TRUE(p.container5Anchor->isActiveSelf());
    EXPECT_EQ(p.container5Anchor->xform().localPosition(), p.slotAnchorOffset);
    EXPECT_EQ(p.container5Bg->width, p.slotWidth);
    EXPECT_EQ(p.container5Bg->height, p.slotHeight);
    EXPECT_EQ(p.container5Glow->width, p.slotWidth - 30);
    p.Hide();
}

// The super gold popup shows the diamond CT card's offer to every SIM but China Unicom's, and sells
// super gold to every SIM but China Telecom's.
TEST_F(VipPopupCollects, TheSuperGoldPopupsOfferAndSaleFollowTheSim) {
    const struct {
        int sim;
        int package;
        std::string_view shown;
        std::string_view sold;
    } cases[] = {
        {2, 52, InAppData::inAppTierVipSuperGoldCU, InAppData::inAppTierVipSuperGoldCU},
        {3, 42, InAppData::inAppTierVipDiamondCT, InAppData::inAppTierVipDiamondCT},
        {1, 42, InAppData::inAppTierVipDiamondCT, InAppData::inAppTierVipSuperGoldCU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sim);
        Corvala::SetSimCardTypeForTests(c.sim);
        EXPECT_EQ(SuperGoldVipPopup::VariantPackageType(), c.package);
        EXPECT_EQ(SuperGoldVipPopup::Product(SuperGoldVipPopup::ShowsTelecom()), c.shown);
        EXPECT_EQ(SuperGoldVipPopup::Product(SuperGoldVipPopup::TelecomVariant()), c.sold);
    }
}

// A collect whose answer is lost, settled by a status read that fails too, shows the read's failure once:
// the popup's own listeners show it, and the collect adds no banner of its own (the banners are those of
// a failed status read with the popup open: one for the super VIP popup, whose purchase listener hears
// only successes; one per listener for the others).
TEST_F(VipPopupCollects, ALostCollectWithAFailedReadShowsOneError) {
    const struct {
        const char* what;
        std::function<std::function<void()>()> tap;  // holds the card, shows the popup, taps; gives its Hide
    } cases[] = {
        {"super VIP",
         [&] {
             return showAndTap<SuperVipPopup>(VIPManager::Instance().SuperVIP(),
                                              &SuperVipPopup::OnConnectClicked);
         }},
        {"privileges",
         [&] {  // its first tab
             return showAndTap<InsiderPopup>(VIPManager::Instance().Diamond(), &InsiderPopup::OnBuyClick);
         }},
        {"second diamond",
         [&] {
             return showAndTap<DiamondVipPopup2>(VIPManager::Instance().NewDiamond2(),
                                                 &DiamondVipPopup2::OnConnectClicked);
         }},
    };
    stub.route("/vip/update", {502, ""});
    stub.route("/vip/read", {503, "down"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VIPManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        const std::size_t reads = stub.requestCount("/vip/read");
        const std::function<void()> hide = c.tap();
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/read") > reads; }));
        pumpFor(40);  // the read's failure comes back
        const int shown = ErrorBanners();
        UIScreenController::detachedSlideIns.clear();
        VIPNetworkManager::Instance().CheckVIP();  // a failed status read alone, the popup open
        ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/read") > reads + 1; }));
        pumpFor(40);
        EXPECT_GE(shown, 1);
        EXPECT_EQ(shown, ErrorBanners());
        if (std::string(c.what) == "super VIP") {
            EXPECT_EQ(shown, 1);
        }
        hide();
    }
}

// A lost collect answer that a status read settled as taken leaves no read to wait for: the next failed
// update while the popup stays open shows its error.
TEST_F(VipPopupCollects, ASuperVipCollectSettledByItsReadHidesNoLaterError) {
    VIP& card = VIPManager::Instance().SuperVIP();
    card.HasBought(true);
    card.RemainingDays(20);
    card.RewardData.FreeCollectTimes = 1;
    SuperVipPopup& p = popup<SuperVipPopup>();
    p.Show();
    stub.route("/vip/update", {502, ""});
    stub.route("/vip/read", {200, R"({"code":0,"data":{"8":{"freeGoods":{"101":0},"lastday":20}}})"});
    p.OnConnectClicked();
    ASSERT_TRUE(pumpUntil([&] { return !p.collectInFlight() && SuperVipPopup::CardState() == 2; }));
    EXPECT_EQ(keys(), card.RewardData.AmountOfKeysPerDay);
    UIScreenController::detachedSlideIns.clear();
    VIPManager::eventUpdateVIPCallback.invoke(-1);
    EXPECT_EQ(ErrorBanners(), 1);
    p.Hide();
}

// The second diamond popup's re-buy offer counts one click, at the tap that starts the purchase, and no
// buy tap of a card not held.
TEST_F(VipPopupCollects, TheDiamondReBuyCountsOneClickAndNoBuyTap) {
    phoneStore();
    VIP& card = VIPManager::Instance().NewDiamond2();
    card.HasBought(true);
    card.RemainingDays(20);
    card.RewardData.FreeCollectTimes = 0;
    card.LastBuyTime(Tovrik::DateTime::FromParts(2026, 1, 31, 10));
    DiamondVipPopup2& p = popup<DiamondVipPopup2>();
    AnalyticsHooks& hooks = AnalyticsHooks::current();
    const auto saved = hooks.simpleStr;
    std::vector<std::string> events;
    hooks.simpleStr = [&](const std::string& type, const std::string&, const std::string&,
                          const std::string&) {
        if (type == "ClickRate" || type == "cilckBuy") events.push_back(type);
    };
    ASSERT_TRUE(p.ReBuyCheck());
    EXPECT_TRUE(events.empty()) << "the offer itself counts nothing";
    p.OnConnectClicked();
    hooks.simpleStr = saved;
    EXPECT_EQ(events, std::vector<std::string>{"ClickRate"});
    ASSERT_EQ(InAppManager::Instance().Ledger().orders().size(), 1u);
}

// A collect the server counted is paid exactly once whatever stop ends the run first: after the request
// (the answer lost and the read after it failed), or at any profile write once the answer came. The read
// of the next start pays what the profile lacks, with its mark in the same write; a repeated read pays
// nothing more. The gold card, paid by the shop card and the privileges popup with prizes of their own,
// notes its sender before the send: a stop at that write sends nothing (and pays nothing), and a stop
// after it pays the prize of the screen that sent it.
TEST_F(VipPopupCollects, ADailyCollectTheServerCountedIsPaidOnceAfterAStopAtAnyStep) {
    using Tovrik::Common::FileUtil;
    const auto welfareKeys = [] {
        int n = 0;
        for (const CelebrationReward& r : PlayerInfo::Instance()._pendingRewards)
            n += r.isWelfare && r.rewardType == CelebrationRewardType::keys;
        return n;
    };
    // The gold prizes paid, or -1 when one was the other screen's (the privileges popup adds the keys).
    const auto goldPrizes = [](bool withKeys) {
        return [withKeys] {
            const VIPRewardData& r = VIPManager::Instance().Gold().RewardData;
            const int paid = PlayerInfo::Instance().amountOfCoins() / std::max(1, r.AmountOfCoinsPerDay);
            return PlayerInfo::Instance().amountOfKeys() == (withKeys ? paid * r.AmountOfKeysPerDay : 0)
                       ? paid
                       : -1;
        };
    };
    using CardOf = VIP& (*)();  // the card of the manager of the moment (a restart makes a new one)
    const CardOf superGold = []() -> VIP& { return VIPManager::Instance().SuperGold(); };
    const CardOf diamondCT = []() -> VIP& { return VIPManager::Instance().VIPDiamondCT(); };
    const auto pairOfferPrizes = [](CardOf cardOf) {
        return [cardOf] {
            return PlayerInfo::Instance().amountOfKeys() /
                   std::max(1, cardOf().RewardData.AmountOfKeysPerDay);
        };
    };
    const auto shopTap = [this](CardOf cardOf, VipCardInShop::CardType kind) {
        return [this, cardOf, kind] {
            VIP& card = cardOf();
            card.HasBought(true);
            card.RemainingDays(20);
            card.RewardData.FreeCollectTimes = 1;
            VipCardInShop& shown = engine.world().create("card").add<VipCardInShop>();
            shown.Init(kind);
            shown.OnClick();
            return std::function<void()>([] {});
        };
    };
    VIPManager& vip = VIPManager::Instance();
    const struct {
        const char* what;
        int type;
        std::function<std::function<void()>()> tap;  // holds the card, shows its popup, taps; gives its Hide
        std::function<int()> prizes;                 // the collects' prizes the profile holds
        int noteWrites = 0;                          // the file opens of the sender's note's write
    } cards[] = {
        {"super VIP", 8,
         [this] { return showAndTap(VIPManager::Instance().SuperVIP(), &SuperVipPopup::OnConnectClicked); },
         [] {
             return PlayerInfo::Instance().amountOfKeys() /
                    std::max(1, VIPManager::Instance().SuperVIP().RewardData.AmountOfKeysPerDay);
         }},
        {"second new diamond", 5,
         [this] {
             return showAndTap(VIPManager::Instance().NewDiamond2(), &DiamondVipPopup2::OnConnectClicked);
         },
         welfareKeys},
        {"diamond", VIPManager::kDiamond,
         [this] { return showAndTap(VIPManager::Instance().Diamond(), &InsiderPopup::OnBuyClick); },
         [] {
             return PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::scorebooster) /
                    std::max(1, VIPManager::Instance().Diamond().RewardData.AmountOfScoreboostersPerDay);
         }},
        {"gold, shop card", vip.Gold().VIPType,
         shopTap([]() -> VIP& { return VIPManager::Instance().Gold(); }, VipCardInShop::CardType::Gold),
         goldPrizes(false), 2},
        {"gold, privileges popup", vip.Gold().VIPType,
         [this] {
             VIP& gold = VIPManager::Instance().Gold();
             gold.HasBought(true);
             gold.RemainingDays(20);
             gold.RewardData.FreeCollectTimes = 1;
             InsiderPopup& p = popup<InsiderPopup>();
             p.Show();
             p.OnTab2Click();
             p.OnBuyClick();
             return std::function<void()>([&p] { p.Hide(); });
         },
         goldPrizes(true), 2},
        {"super gold", vip.SuperGold().VIPType, shopTap(superGold, VipCardInShop::CardType::SuperGold),
         pairOfferPrizes(superGold)},
        {"diamond CT", vip.VIPDiamondCT().VIPType, shopTap(diamondCT, VipCardInShop::CardType::DiamondCT),
         pairOfferPrizes(diamondCT)},
    };
    // Every card's record with today's collect counted, but for `notSent`'s card.
    const auto status = [](int notSent) {
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        for (int type : {8, 5, VIPManager::kDiamond, 4, 6, 7})
            data[std::to_string(type)] = {{"freeGoods", {{"101", type == notSent ? 1 : 0}}}, {"lastday", 20}};
        return nlohmann::ordered_json{{"code", 0}, {"data", data}}.dump();
    };
    const std::string counted = status(0);
    const auto restart = [] {
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        VIPManager::ResetForTests();
        PlayerInfo::Instance().Init();
        PlayerInfo::Instance().corvalaUserId("u7");
        // The gold card's daily keys, which the privileges popup pays and the shop card does not.
        VIPManager::Instance().Gold().RewardData.AmountOfKeysPerDay = 3;
    };
    for (const auto& card : cards) {
        // -1: the answer never came and the read after it failed; 0..: the profile file opens done before
        // the stop (the sender's note's first, then those once the answer came).
        for (int writesLeft = -1; writesLeft <= 2 + card.noteWrites; ++writesLeft) {
            const std::string what =
                std::string(card.what) + ", writes before the stop " + std::to_string(writesLeft);
            SCOPED_TRACE(what);
            // a player of this case alone, on a profile folder of its own
            const std::filesystem::path saves = save() / ("profile " + what);
            std::filesystem::create_directories(saves);
            ProfileServices::SetFolders(saves, save());
            restart();
            // the card's purchase, saved with its record of collects
            vippopups::StartCollectRecord(card.type);
            PlayerInfo::Instance().amountOfKeys(0);
            PlayerInfo::Instance().Save();
            ASSERT_EQ(card.prizes(), 0);
            if (writesLeft < 0) {
                stub.route("/vip/update", {200, R"({"ok":1})"});  // counted, but no code comes back
                stub.route("/vip/read", {503, "down"});
            } else {
                stub.route("/vip/update", {200, R"({"code":0})"});
                stub.route("/vip/read", {200, counted});
            }
            int left = writesLeft < 0 ? card.noteWrites : writesLeft;
            FileUtil::SetWriteHook([&left](FileUtil::WriteStep step, const std::string& target) {
                if (target.find("playerdata") == std::string::npos) return;
                if (step == FileUtil::WriteStep::Open && left-- <= 0)
                    throw std::runtime_error("the process ended");
                if (left < 0) throw std::runtime_error("the process ended");
            });
            const std::size_t reads = stub.requestCount("/vip/read");
            const std::size_t updates = stub.requestCount("/vip/update");
            UIScreenController::detachedSlideIns.clear();
            const std::function<void()> hide = card.tap();
            // the read after the collect, or the banner of a collect not sent
            pumpUntil([&] { return stub.requestCount("/vip/read") > reads || ErrorBanners() > 0; });
            pumpFor(40);
            FileUtil::SetWriteHook(nullptr);
            hide();
            const bool sent = stub.requestCount("/vip/update") > updates;
            EXPECT_EQ(sent, writesLeft < 0 || writesLeft >= card.noteWrites)
                << "sent once its note is written";
            // The next start reads the status: the server counted today's collect, when it was sent.
            restart();
            const std::size_t readsBefore = stub.requestCount("/vip/read");
            stub.route("/vip/read", {200, sent ? counted : status(card.type)});
            VIPNetworkManager::Instance().CheckVIP();
            ASSERT_TRUE(pumpUntil([&] { return stub.requestCount("/vip/read") > readsBefore; }));
            pumpFor(40);
            VIPNetworkManager::Instance().CheckVIP();  // the same reply again
            pumpFor(40);
            restart();
            EXPECT_EQ(card.prizes(), sent ? 1 : 0) << "the counted collect, paid once by its own screen";
        }
    }
}

// One collect of a card at a time, whichever screen asks: the privileges popup's gold collect tapped while
// the shop card's is on its way sends nothing, and the shop card's prize is the one paid.
TEST_F(VipPopupCollects, AGoldCollectOnItsWayRefusesTheOtherScreensCollect) {
    VIP& gold = VIPManager::Instance().Gold();
    gold.HasBought(true);
    gold.RemainingDays(20);
    gold.RewardData.FreeCollectTimes = 1;
    gold.RewardData.AmountOfKeysPerDay = 3;
    vippopups::StartCollectRecord(gold.VIPType);
    PlayerInfo::Instance().amountOfKeys(0);
    stub.route("/vip/update", {200, R"({"code":0})"});
    stub.route("/vip/read", {200, R"({"code":0,"data":{"4":{"freeGoods":{"101":0},"lastday":20}}})"});
    const std::size_t updates = stub.requestCount("/vip/update");
    VipCardInShop& shown = engine.world().create("card").add<VipCardInShop>();
    shown.Init(VipCardInShop::CardType::Gold);
    shown.OnClick();
    InsiderPopup& p = popup<InsiderPopup>();
    p.Show();
    p.OnTab2Click();
    p.OnBuyClick();  // the shop card's collect has not been answered yet
    ASSERT_TRUE(pumpUntil([&] { return PlayerInfo::Instance().amountOfCoins() > 0; }));
    pumpFor(40);
    EXPECT_EQ(stub.requestCount("/vip/update"), updates + 1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), gold.RewardData.AmountOfCoinsPerDay);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 0) << "the shop card's prize, without the popup's keys";
    EXPECT_EQ(vippopups::PaidCollectsToday(gold.VIPType), 1);
    p.Hide();
}
