// The centring list of the wardrobe screens: tap mapping, tap tolerance, centring at once and with a
// spring.
#include "ui/wardrobe/CenterOnChild.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/device/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/SpringPanel.h"

namespace {

using FF = DeviceInfo::FormFactor;

struct CenterTapCase {
    const char* name;
    float clickX;
    int screenWidth;
    FF form;
    float listX;  // measured from the left edge of the visible region
};

class CenterOnChildTapMapping : public ::testing::TestWithParam<CenterTapCase> {};

TEST_P(CenterOnChildTapMapping, TurnsScreenPixelsIntoListUnits) {
    const CenterTapCase& c = GetParam();
    EXPECT_FLOAT_EQ(CenterOnChild::TapToListX(c.clickX, c.screenWidth, c.form), c.listX) << c.name;
}

// Phone: 320 units wide with a 16-unit margin; tablet: 384 with 48. A 640-pixel phone with a region
// 320 wide centred at 0 puts a tap at 400 on list x 24 (-160 + 184); a 768-pixel tablet with a
// region 384 wide puts it on -40 (-192 + 152).
INSTANTIATE_TEST_SUITE_P(Table, CenterOnChildTapMapping,
                         ::testing::Values(CenterTapCase{"phone", 400, 640, FF::small, 184},
                                           CenterTapCase{"phoneLeftEdge", 0, 640, FF::iPhone6, -16},
                                           CenterTapCase{"phoneWide", 540, 1080, FF::large, 144},
                                           CenterTapCase{"tablet", 400, 768, FF::iPad, 152},
                                           CenterTapCase{"tabletLeftEdge", 0, 1536, FF::iPad, -48}));

// A clipping panel with a horizontal scroll view, the list object under it and items at x = 0, 80,
// 160, ... in list units.
struct CenterOnChildRig {
    eng::Engine engine;
    eng::Node* panelNode = nullptr;
    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    CenterOnChild* centre = nullptr;
    std::vector<eng::Node*> items;

    explicit CenterOnChildRig(int count, float spacing = 80,
                              ui::ScrollMovement m = ui::ScrollMovement::Horizontal) {
        eng::Screen::setSize(640, 960);
        eng::Screen::setDpi(326);  // a phone
        DeviceInfo::ResetForTests();
        eng::World& w = engine.world();
        panelNode = &w.create("ScrollPanel");
        panel = &panelNode->add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, 0, 320, 100};
        scroller = &panelNode->add<ui::Scroller>();
        scroller->movement = m;
        eng::Node& list = w.create("Grid", panelNode);
        for (int i = 0; i < count; ++i) {
            eng::Node& item = w.create("Item" + std::to_string(i), &list);
            item.xform().setLocalPosition({i * spacing, 10, 0});
            items.push_back(&item);
        }
        centre = &list.add<CenterOnChild>();
        centre->ClearCenterObject();  // enabling it centred the first item
    }
    ~CenterOnChildRig() {
        eng::Screen::resetForTests();
        DeviceInfo::ResetForTests();
    }
    // A tap whose list x (from the region's left edge, phone mapping) lands on x.
    bool TapAt(float listX) { return centre->CenterOnClosestChildAtPosition({(listX + 160 + 16) * 2, 300}); }
    eng::Vec3 SpringTarget() const {
        const auto* s = panelNode->get<ui::SpringPanel>();
        return s && s->enabled() ? s->target : eng::Vec3{999, 999, 999};
    }
};

struct ToleranceCase {
    float listX;
    int centred;  // -1: none
};

class CenterOnChildTapTolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(CenterOnChildTapTolerance, ATapCentresTheNearestItemWithinTouchWidth) {
    CenterOnChildRig rig(3);
    ASSERT_NE(DeviceInfo::Instance().formFactor(), FF::iPad);
    const ToleranceCase& c = GetParam();
    EXPECT_FALSE(rig.TapAt(c.listX));
    if (c.centred < 0) {
        EXPECT_EQ(rig.centre->centeredObject(), nullptr);
        EXPECT_FALSE(rig.centre->characterWasClicked);
        return;
    }
    EXPECT_EQ(rig.centre->centeredObject(), rig.items[static_cast<std::size_t>(c.centred)]);
    EXPECT_TRUE(rig.centre->characterWasClicked);
    // The spring brings the item's x to the region's centre; y never moves in a sideways list.
    EXPECT_EQ(rig.SpringTarget(), (eng::Vec3{-80.0f * static_cast<float>(c.centred), 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Table, CenterOnChildTapTolerance,
                         ::testing::Values(ToleranceCase{80, 1}, ToleranceCase{108, 1}, ToleranceCase{52, 1},
                                           ToleranceCase{108.5f, -1}, ToleranceCase{-28, 0},
                                           ToleranceCase{-28.5f, -1}, ToleranceCase{188, 2},
                                           ToleranceCase{400, -1}));

TEST(CenterOnChild, ATapOnTheCentredItemAnswersTrueAndStartsNoMotion) {
    CenterOnChildRig rig(3);
    EXPECT_FALSE(rig.TapAt(160));
    rig.panelNode->get<ui::SpringPanel>()->setEnabled(false);
    rig.centre->CharacterFocusedFromClick();
    EXPECT_TRUE(rig.TapAt(165));
    EXPECT_EQ(rig.centre->centeredObject(), rig.items[2]);
    EXPECT_FALSE(rig.panelNode->get<ui::SpringPanel>()->enabled());
    EXPECT_FALSE(rig.centre->characterWasClicked);
    // A miss forgets the centred item.
    EXPECT_FALSE(rig.TapAt(300));
    EXPECT_EQ(rig.centre->centeredObject(), nullptr);
}

TEST(CenterOnChild, InstantCentringShiftsPanelAndClipOffsetOppositelyAndIgnoresStrangers) {
    CenterOnChildRig rig(4, 160);
    rig.centre->CenterOnTransform(rig.items[3], true);
    EXPECT_EQ(rig.centre->centeredObject(), rig.items[3]);
    EXPECT_EQ(rig.panelNode->xform().localPosition(), (eng::Vec3{-480, 0, 0}));
    EXPECT_EQ(rig.panel->clipOffset(), (eng::Vec2{480, 0}));
    // The content stays put in the world; the item now sits at the region's centre.
    EXPECT_FLOAT_EQ(rig.items[3]->xform().position().x, 0.0f);

    eng::Node& stranger = rig.engine.world().create("Stranger");
    rig.centre->CenterOnTransform(&stranger, true);
    EXPECT_EQ(rig.centre->centeredObject(), rig.items[3]);
    EXPECT_EQ(rig.panelNode->xform().localPosition(), (eng::Vec3{-480, 0, 0}));

    // A recentre from there keeps the same item and aims the spring where the panel already is.
    rig.centre->Recenter();
    EXPECT_EQ(rig.centre->centeredObject(), rig.items[3]);
    EXPECT_EQ(rig.SpringTarget(), (eng::Vec3{-480, 0, 0}));
}

TEST(CenterOnChild, RecentrePicksTheItemNearestTheCentreAndSpringsItThere) {
    CenterOnChildRig rig(4, 160);
    // The user dragged the list 250 units to the left (the clip offset moves the other way): item 2,
    // at world x 70, is nearest the centre.
    rig.panelNode->xform().setLocalPosition({-250, 0, 0});
    rig.panel->setClipOffset({250, 0});
    rig.centre->Recenter();
    EXPECT_EQ(rig.centre->centeredObject(), rig.items[2]);
    EXPECT_EQ(rig.SpringTarget(), (eng::Vec3{-320, 0, 0}));
    rig.panelNode->get<ui::SpringPanel>()->advance(10.0f);
    EXPECT_EQ(rig.panelNode->xform().localPosition(), (eng::Vec3{-320, 0, 0}));
    EXPECT_EQ(rig.panel->clipOffset(), (eng::Vec2{320, 0}));
    // A tap is read in the scrolled region: its middle is the centred item.
    EXPECT_TRUE(rig.TapAt(0));
}

TEST(CenterOnChild, WithoutAScrollViewItWarnsAndSwitchesItselfOff) {
    eng::Engine engine;
    eng::Node& list = engine.world().create("Loose");
    engine.world().create("Item", &list);
    auto& c = list.add<CenterOnChild>();
    EXPECT_FALSE(c.enabled());
    EXPECT_FALSE(c.CenterOnClosestChildAtPosition({10, 10}));
    EXPECT_EQ(c.centeredObject(), nullptr);
}

}  // namespace
