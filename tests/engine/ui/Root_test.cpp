/*
 * Checks how a root turns the screen size and its manual size into the height in units that it
 * shows, and how points convert between screen and world. One test compares single roots with
 * worked numbers; the other changes one root again and again and compares it with a newly made
 * one. Both set the static screen size, so each resets it at the end.
 */
#include "engine/ui/Root.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

TEST(Root, FitsTheManualSizeToWidthOrHeight) {
    struct Case {
        int screenW, screenH;
        bool fitWidth, fitHeight;
        float activeHeight;
    };
    // Manual size 320 x 568.
    const Case cases[] = {
        {1080, 1920, false, true, 568.0f},    // fit height: the manual height stands
        {1080, 2340, true, false, 693.333f},  // fit width: a taller phone shows more height
        {1080, 2340, true, true, 693.333f},   // both: the narrow phone is limited by its width
        {1536, 2048, true, true, 568.0f},     // both: the wide tablet is limited by its height
        {1536, 2048, false, false, 568.0f},
    };
    // With both fits on, the larger height wins, so nothing of the manual area is cut off. At 1080
    // x 2340 the width asks for 320 * 2340 / 1080 = 693.333 units, more than 568; at 1536 x 2048
    // it asks for only 426.667, so 568 stands.
    for (const Case& c : cases) {
        eng::Engine engine;
        eng::Screen::setSize(c.screenW, c.screenH);
        ui::Root& r = engine.world().create("Root").add<ui::Root>();
        r.manualWidth = 320, r.manualHeight = 568, r.fitWidth = c.fitWidth, r.fitHeight = c.fitHeight;
        EXPECT_NEAR(r.activeHeight(), c.activeHeight, 0.01f) << c.screenW << "x" << c.screenH;
        EXPECT_NEAR(r.pixelsPerUnit() * r.activeHeight(), static_cast<float>(c.screenH), 0.01f);
        // The middle of the screen must map to world x 0, and an off-centre point must survive the
        // trip there and back.
        const eng::Vec3 centre = r.screenToWorld({c.screenW * 0.5f, c.screenH * 0.5f});
        EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
        const eng::Vec2 back = r.worldToScreen(r.screenToWorld({10, 20}));
        EXPECT_NEAR(back.x, 10.0f, 1e-3f);
        EXPECT_NEAR(back.y, 20.0f, 1e-3f);
    }
    eng::Screen::resetForTests();
}

// One root asked again after each change answers what a root made just then answers.
TEST(Root, FollowsEachChangeOfTheScreenAndOfItsFields) {
    struct Change {
        const char* what;
        int screenW, screenH, manualW, manualH;
        bool fitWidth, fitHeight;
    };
    const Change changes[] = {
        {"first", 1080, 1920, 320, 568, false, true},
        {"screen taller", 1080, 2340, 320, 568, false, true},
        {"fit width", 1080, 2340, 320, 568, true, false},
        {"fit both", 1080, 2340, 320, 568, true, true},
        {"manual width", 1080, 2340, 400, 568, true, true},
        {"manual height", 1080, 2340, 400, 700, true, true},
        {"screen turned", 2340, 1080, 400, 700, true, true},
        {"no screen", 0, 0, 400, 700, true, true},
        {"back", 1080, 1920, 320, 568, false, true},
    };
    eng::Engine engine;
    ui::Root& kept = engine.world().create("Kept").add<ui::Root>();
    for (const Change& c : changes) {
        eng::Screen::setSize(c.screenW, c.screenH);
        // The braced list is built once per pass, so exactly one fresh root is made and both get
        // the same fields.
        for (ui::Root* r : {&kept, &engine.world().create("Fresh").add<ui::Root>()}) {
            r->manualWidth = c.manualW, r->manualHeight = c.manualH;
            r->fitWidth = c.fitWidth, r->fitHeight = c.fitHeight;
        }
        // Fresh roots pile up in the world, and the newest is expected last in the list.
        const ui::Root& fresh = *engine.world().roots().back()->get<ui::Root>();
        // Equality is exact, and NaN never equals itself, so the 0 x 0 screen must give real,
        // matching numbers too.
        EXPECT_EQ(kept.activeHeight(), fresh.activeHeight()) << c.what;
        EXPECT_EQ(kept.pixelsPerUnit(), fresh.pixelsPerUnit()) << c.what;
        EXPECT_EQ(kept.virtualSize().x, fresh.virtualSize().x) << c.what;
        EXPECT_EQ(kept.virtualSize().y, fresh.virtualSize().y) << c.what;
    }
    eng::Screen::resetForTests();
}

}  // namespace
