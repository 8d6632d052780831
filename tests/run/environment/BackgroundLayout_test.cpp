/*
 * Checks the backdrop's placing rules as plain arithmetic, without a world or nodes: filling a
 * row, taking turns between single objects, and depth by layer index. Widths and names come in
 * through callbacks, so a case can choose them freely. The last test covers what a layer built
 * from another one takes over.
 */
#include "run/environment/BackgroundLayout.h"

#include <gtest/gtest.h>

#include "run/environment/Theme.h"
#include "testkit/LogCapture.h"

using NORVAK::Velmor::Level::BackgroundLayout;

namespace {

TEST(BackgroundLayout, SkylineFillCoversTheLimitsPlusTheWidestPiece) {
    // Pieces are laid while x < 750 + width, each one width after the last. Width 300 gives -350,
    // -50, 250, 550 and 850; the next, 1150, is not below 1050, so the count is five.
    struct Case {
        float width;
        int templates;
        size_t count;
        float lastX;
    } cases[] = {{100, 1, 12, 750}, {300, 1, 5, 850}, {100, 0, 0, 0}};
    for (const Case& c : cases) {
        auto placed = BackgroundLayout::PlaceSkylineFill(
            -350, 750, c.templates, [] { return 0; }, [&](int) { return c.width; },
            [](int) { return std::string("Block"); });
        ASSERT_EQ(placed.size(), c.count) << c.width;
        if (c.count == 0) continue;
        EXPECT_FLOAT_EQ(placed.front().x, -350);
        EXPECT_FLOAT_EQ(placed.back().x, c.lastX);
    }
}

TEST(BackgroundLayout, APieceWithoutWidthStopsTheFillingWithAnError) {
    testkit::LogCapture logs;
    // With a width of 0 the next x would equal this one, so the filling has to stop itself; the
    // result still holds that one piece.
    auto placed = BackgroundLayout::PlaceSkylineFill(
        -350, 750, 1, [] { return 0; }, [](int) { return 0.0f; }, [](int) { return std::string("Flat"); });
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_TRUE(
        logs.contains("The size of background object 'Flat' is '0', which will cause an endless loop!"));
}

TEST(BackgroundLayout, SingleObjectsTakeTurnsPastTheRightLimit) {
    // Past the limit the turn goes to the next index, wrapping from 2 to 0; exactly at 750 it
    // stays. An index outside 0 .. count - 1 becomes 0, and a count of 0 gives 0 as well.
    struct Case {
        int index, count;
        float x;
        int want;
    } cases[] = {{2, 3, 800, 0},  {1, 3, 800, 2}, {1, 3, 750, 1},
                 {-4, 3, 100, 0}, {3, 3, 100, 0}, {0, 0, 900, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundLayout::NextSingleObjectIndex(c.index, c.count, c.x, 750), c.want)
            << c.index << " " << c.x;
    EXPECT_FLOAT_EQ(BackgroundLayout::GetZ(3, 5), -15);
}

}  // namespace

namespace {

TEST(BackgroundLayer, ALayerFromAnotherTakesItsTemplatesSpeedTintAndIndexOnly) {
    NORVAK::Velmor::Level::BackgroundLayer other;
    other.Name = "Hills";
    other.SingleObjectPrefabs = {"Bg/One"};
    other.SkylineFillObjectPrefabs = {"Bg/Row"};
    other._speed = 0.25f;
    other.LayerIndex = 4;
    other._offsetFromLayerDefault = {1, 2, 3};
    other._useCommonMaterial = true;
    other._commonMaterialTintColor = eng::Color(0.5f, 0.5f, 0.5f, 1);
    // The FromLayer tag picks the constructor that takes over only part of a layer; an ordinary
    // copy would keep the name and offset too.
    const NORVAK::Velmor::Level::BackgroundLayer copy(NORVAK::Velmor::Level::BackgroundLayer::FromLayer{},
                                                      other);
    EXPECT_EQ(copy.SingleObjectPrefabs, other.SingleObjectPrefabs);
    EXPECT_EQ(copy.SkylineFillObjectPrefabs, other.SkylineFillObjectPrefabs);
    EXPECT_EQ(copy._speed, 0.25f);
    EXPECT_EQ(copy.LayerIndex, 4);
    EXPECT_EQ(copy._commonMaterialTintColor.r, 0.5f);
    EXPECT_EQ(copy.Name, "");
    EXPECT_EQ(copy._offsetFromLayerDefault, eng::Vec3::zero());
    EXPECT_FALSE(copy._useCommonMaterial);
}

}  // namespace
