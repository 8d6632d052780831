// The month-card banner: where its award groups stand, and that a queued banner shows what its caller
// wrote before queueing it, whatever is written while it waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/framework/UIScreenController.h"

namespace {
using B = UISlideInMonthCard;
using A = B::Award;
using P = B::Placed;

class MonthCardBanner : public ::testing::Test {
  protected:
    void SetUp() override {
        B::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override { SetUp(); }
};
}  // namespace

TEST_F(MonthCardBanner, LaysOutItsGroupsByTheirNumber) {
    struct Case {
        std::vector<A> awards;
        std::vector<P> placed;
    };
    const std::vector<Case> cases = {
        {{{1, 2}}, {{1, -5}}},
        {{{3, 500}, {1, 5}, {2, 1}}, {{3, -56}, {1, 10}, {2, 60}}},
        {{{3, 500}, {4, 7}}, {{3, -5}}},
        {{{1, 1}, {8, 3}}, {{1, -45}, {8, 20}}},
        {{{99, 5}, {7, 1}}, {{99, -45}, {7, 20}}},
        {{{1, 1}, {2, 1}, {3, 1}, {7, 1}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.awards.size()));
        EXPECT_EQ(B::Layout({c.awards, "", "", ""}), c.placed);
    }
    EXPECT_TRUE(B::Layout({std::nullopt, "tip", "", ""}).empty()) << "a text-only banner shows no award";
}

TEST_F(MonthCardBanner, AQueuedBannerKeepsWhatItWasQueuedWith) {
    B::listAwards = std::vector<A>{{1, 2}};
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard, "first");
    B::listAwards.reset();
    B::strNetError = "offline";
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard, "second");
    EXPECT_TRUE(B::strNetError.empty()) << "a text-only request uses its texts up";
    B::listAwards = std::vector<A>{{3, 900}};  // written while both wait

    const auto& queued = UIScreenController::detachedSlideIns;
    ASSERT_EQ(queued.size(), 2u);
    const B::Request first = B::Take(queued[0].payloadInt());
    const B::Request second = B::Take(queued[1].payloadInt());
    ASSERT_TRUE(first.awards.has_value());
    EXPECT_EQ(*first.awards, (std::vector<A>{{1, 2}}));
    EXPECT_FALSE(second.awards.has_value());
    EXPECT_EQ(second.netError, "offline");
    EXPECT_EQ(queued[0].payload(), "first");
}

TEST_F(MonthCardBanner, PlacesTheGroupsItHasAndSkipsAnAwardWithoutOne) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& root = world.create("banner");
    B& banner = root.add<B>();
    const auto group = [&](const char* name, ui::Label*& label) {
        eng::Node& g = world.create(name);
        g.setParent(&root, false);
        g.xform().setLocalPosition({0, 7, 1});
        eng::Node& l = world.create(std::string(name) + "Amount");
        l.setParent(&g, false);
        label = &l.add<ui::Label>();
        return &g;
    };
    banner.goCoins = group("coins", banner.labelCoinAmount);
    banner.goRovurirediz = group("boards", banner.labelHoverboardAmount);
    // the layout has no key group
    banner.SetupSlideInMonthCard("title", {std::vector<A>{{3, 500}, {1, 5}, {2, 1}}, "", "", ""});
    ASSERT_TRUE(banner.goCoins->isActiveSelf());
    ASSERT_TRUE(banner.goRovurirediz->isActiveSelf());
    EXPECT_EQ(banner.labelCoinAmount->text, "500");
    EXPECT_EQ(banner.labelHoverboardAmount->text, "1");
    EXPECT_FLOAT_EQ(banner.goCoins->xform().localPosition().x, -45);
    EXPECT_FLOAT_EQ(banner.goRovurirediz->xform().localPosition().x, 20);
    EXPECT_FLOAT_EQ(banner.goRovurirediz->xform().localPosition().y, 7) << "each group keeps its height";
}
