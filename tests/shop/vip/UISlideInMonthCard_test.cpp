// The month-card banner: where its award groups stand, and that a queued banner shows what its caller
// wrote before queueing it, whatever is written while it waits.
#include <gtest/gtest.h>

#include <algorithm>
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

// Each test gets a fresh engine, and banners made through banner() live in its world. The drafts
// of the banner class and the queue of detached slide-ins are static and outlive a test, so SetUp
// and TearDown both clear them; a leftover entry would shift queued[0] in the queueing test.
class MonthCardBanner : public ::testing::Test {
  protected:
    void SetUp() override {
        B::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override { SetUp(); }
    // A banner whose groups stand at y 7, z 1, each with its amount label; `without` names a kind whose
    // group the layout lacks.
    B& banner(int without = 0) {
        eng::Node& root = engine.world().create("banner");
        B& b = root.add<B>();
        const auto group = [&](int kind, const char* name, eng::Node*& g, ui::Label*& label) {
            // Returning before anything is assigned leaves the group pointer and its label pointer
            // as the component was constructed, which is how a layout that lacks this kind looks
            // to the banner.
            if (kind == without) return;
            eng::Node& n = engine.world().create(name);
            n.setParent(&root, false);
            n.xform().setLocalPosition({0, 7, 1});
            eng::Node& l = engine.world().create(std::string(name) + "Amount");
            l.setParent(&n, false);
            label = &l.add<ui::Label>();
            g = &n;
        };
        group(1, "keys", b.goKeys, b.labelKeyAmount);
        group(2, "boards", b.goRovurirediz, b.labelHoverboardAmount);
        group(3, "coins", b.goCoins, b.labelCoinAmount);
        group(7, "boxes", b.goSuperMysterybox, b.labelSuperMysteryboxAmount);
        group(8, "treasure", b.goTreasureKeys, b.labelTreasureKeyAmount);
        group(99, "tip", b.goTip, b.labelTip);
        eng::Node& title = engine.world().create("title");
        title.setParent(&root, false);
        b.labelTitle = &title.add<ui::Label>();
        return b;
    }
    // The shown award groups of a banner, in the order of kinds, with their places.
    static std::vector<P> shown(const B& b) {
        std::vector<P> out;
        // GroupOf can give null for a kind the layout lacks, so the pointer is tested before its
        // active flag. Groups are visited in this fixed order, not in the order of the awards.
        for (const int kind : {3, 1, 2, 7, 8, 99})
            if (eng::Node* g = b.GroupOf(kind); g && g->isActiveSelf()) {
                out.push_back({kind, g->xform().localPosition().x});
                // These are EXPECT and not ASSERT because a fatal assertion returns without a
                // value and cannot be used in a function that returns one.
                EXPECT_FLOAT_EQ(g->xform().localPosition().y, 7) << "each group keeps its height";
                EXPECT_FLOAT_EQ(g->xform().localPosition().z, 1);
            }
        return out;
    }

    eng::Engine engine;
};
}  // namespace

TEST_F(MonthCardBanner, LaysOutItsGroupsByTheirNumber) {
    struct Case {
        std::vector<A> awards;
        int without;
        std::vector<P> placed;  // in the order of the awards
    };
    // The x places depend on how many awards have a group, and are dealt out in award order. One
    // stands at -5, two at -45 and 20, three at -56, 10 and 60; with four nothing is placed. Kind
    // 4 has no group, so coins beside it still count as one and stand at -5.
    const std::vector<Case> cases = {
        {{{1, 2}}, 0, {{1, -5}}},
        {{{3, 500}, {1, 5}, {2, 1}}, 0, {{3, -56}, {1, 10}, {2, 60}}},
        {{{3, 500}, {4, 7}}, 0, {{3, -5}}},
        {{{1, 1}, {8, 3}}, 0, {{1, -45}, {8, 20}}},
        {{{99, 5}, {7, 1}}, 0, {{99, -45}, {7, 20}}},
        {{{1, 1}, {2, 1}, {3, 1}, {7, 1}}, 0, {}},
        {{}, 0, {}},
        // the layout has no key group: the two others share the places of two
        {{{3, 500}, {1, 5}, {2, 1}}, 1, {{3, -45}, {2, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.awards.size()) + " awards, without " + std::to_string(c.without));
        B& b = banner(c.without);
        const B::Request request{c.awards, "", "", ""};
        // Layout gives the places in award order; SetupSlideInMonthCard then moves and shows the
        // real groups, so the two answers can be held against each other.
        EXPECT_EQ(b.Layout(request), c.placed);
        b.SetupSlideInMonthCard("title", request);
        std::vector<P> expected = c.placed;
        std::vector<P> seen = shown(b);
        // For awards 3, 1, 2 the expected places come in that order while shown() follows its own,
        // so both are sorted by kind before they are compared.
        const auto byKind = [](const P& x, const P& y) { return x.kind < y.kind; };
        std::sort(expected.begin(), expected.end(), byKind);
        std::sort(seen.begin(), seen.end(), byKind);
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(b.labelTitle->node().isActiveSelf()) << "the title still slides in";
    }
    B& b = banner();
    b.SetupSlideInMonthCard("title", {std::vector<A>{{1, 2}}, "", "", ""});
    EXPECT_EQ(b.labelKeyAmount->text, "2");
    // An absent award list differs from an empty one: nullopt marks a request made of texts.
    EXPECT_TRUE(b.Layout({std::nullopt, "tip", "", ""}).empty()) << "a text-only banner shows no award";
}

TEST_F(MonthCardBanner, AQueuedBannerKeepsWhatItWasQueuedWith) {
    B::listAwards = std::vector<A>{{1, 2}};
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard, "first");
    // With the list absent the next request is a text-only one; "first" was queued before this and
    // must still hold its award.
    B::listAwards.reset();
    B::strNetError = "offline";
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard, "second");
    EXPECT_TRUE(B::strNetError.empty()) << "a text-only request uses its texts up";
    B::listAwards = std::vector<A>{{3, 900}};  // written while both wait

    const auto& queued = UIScreenController::detachedSlideIns;
    ASSERT_EQ(queued.size(), 2u);
    // The integer payload leads back to the request stored at queueing time, while the string
    // payload still carries the caller's own text.
    const B::Request first = B::Take(queued[0].payloadInt());
    const B::Request second = B::Take(queued[1].payloadInt());
    ASSERT_TRUE(first.awards.has_value());
    EXPECT_EQ(*first.awards, (std::vector<A>{{1, 2}}));
    EXPECT_FALSE(second.awards.has_value());
    EXPECT_EQ(second.netError, "offline");
    EXPECT_EQ(queued[0].payload(), "first");
}

TEST_F(MonthCardBanner, PlacesTheGroupsItHasAndSkipsAnAwardWithoutOne) {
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
    // Three awards are asked for but two have a group, so the pair takes -45 and 20 and not the
    // outer places -56 and 60 of a row of three.
    EXPECT_FLOAT_EQ(banner.goCoins->xform().localPosition().x, -45);
    EXPECT_FLOAT_EQ(banner.goRovurirediz->xform().localPosition().x, 20);
    EXPECT_FLOAT_EQ(banner.goRovurirediz->xform().localPosition().y, 7) << "each group keeps its height";
}
