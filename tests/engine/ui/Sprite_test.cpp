#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Resources.h"
#include "engine/ui/Font.h"

namespace {

using uitest::UiFixture;
using SpriteTest = UiFixture;

// A 128 x 64 texture with a 30 x 30 frame (10-unit borders) and a 16 x 8 tile.
std::shared_ptr<ui::Atlas> testAtlas(const char* name = "Test") {
    return ui::Atlas::fromJson(nlohmann::json::parse(R"({"width": 128, "height": 64, "sprites": [
        {"name": "frame", "rect": [0, 0, 30, 30], "border": [10, 10, 10, 10]},
        {"name": "tile", "rect": [32, 0, 16, 8]} ]})"),
                               name);
}

std::vector<float> widths(const std::vector<ui::Quad>& qs, int row, int cols) {
    std::vector<float> out;
    for (int i = 0; i < cols; ++i) out.push_back(qs[static_cast<std::size_t>(row * cols + i)].rect.width);
    return out;
}

TEST_F(SpriteTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    struct Case {
        int w, h;
        std::size_t quads;
        std::vector<float> columns;  // widths of the bottom row
        float bottomHeight;
    };
    const Case cases[] = {
        {100, 50, 9, {10, 80, 10}, 10},
        {30, 30, 9, {10, 10, 10}, 10},
        {20, 50, 6, {10, 10}, 10},  // no room for a middle column: borders halve... to 10 each
        {10, 10, 4, {5, 5}, 5},     // borders shrink evenly to fit
    };
    ui::Sprite& s = make("S").add<ui::Sprite>();
    s.atlas = testAtlas();
    s.spriteName = "frame";
    s.type = ui::SpriteType::Sliced;
    for (const Case& c : cases) {
        s.setSize(c.w, c.h);
        const auto qs = s.quads();
        ASSERT_EQ(qs.size(), c.quads) << c.w << "x" << c.h;
        EXPECT_EQ(widths(qs, 0, static_cast<int>(c.columns.size())), c.columns) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(qs[0].rect.height, c.bottomHeight);
        // The corner keeps the corner of the picture: 10 of 128 and 10 of 64 texels.
        EXPECT_NEAR(qs[0].uv.width, 10.0f / 128.0f, 1e-6f);
    }
    s.fillCenter = false;
    s.setSize(100, 50);
    EXPECT_EQ(s.quads().size(), 8u);
}

TEST_F(SpriteTest, SimpleTiledFilledFlippedAndGradient) {
    ui::Sprite& s = make("S").add<ui::Sprite>();
    s.atlas = testAtlas();
    s.spriteName = "tile";
    s.makePixelPerfect();
    EXPECT_EQ(s.width, 16);
    EXPECT_EQ(s.height, 8);
    ASSERT_EQ(s.quads().size(), 1u);
    EXPECT_NEAR(s.quads()[0].uv.x, 0.25f, 1e-6f);

    s.type = ui::SpriteType::Tiled;
    s.setSize(40, 8);  // two whole tiles and a half
    auto qs = s.quads();
    ASSERT_EQ(qs.size(), 3u);
    EXPECT_FLOAT_EQ(qs[2].rect.width, 8.0f);
    EXPECT_NEAR(qs[2].uv.width, 8.0f / 128.0f, 1e-6f);

    s.type = ui::SpriteType::Filled;
    s.fillAmount = 0.25f;
    s.invert = true;
    qs = s.quads();
    ASSERT_EQ(qs.size(), 1u);
    EXPECT_FLOAT_EQ(qs[0].rect.width, 10.0f);
    EXPECT_FLOAT_EQ(qs[0].rect.x, 10.0f);  // from the right edge of -20..20
    s.fillAmount = 0;
    EXPECT_TRUE(s.quads().empty());

    s.type = ui::SpriteType::Simple;
    s.flip = ui::Flip::Horizontally;
    qs = s.quads();
    EXPECT_LT(qs[0].uv.width, 0.0f);
    EXPECT_NEAR(qs[0].uv.x, 0.375f, 1e-6f);

    s.flip = ui::Flip::Nothing;
    s.applyGradient = true;
    s.gradientTop = eng::Color::white();
    s.gradientBottom = eng::Color::black();
    qs = s.quads();
    EXPECT_TRUE(qs[0].color.exactlyEquals(eng::Color::white()));
    EXPECT_TRUE(qs[0].bottomColor.exactlyEquals(eng::Color::black()));
}

TEST_F(SpriteTest, AtlasReplacementIsFollowedAndLoopsStop) {
    auto low = testAtlas("Low");
    auto high = ui::Atlas::fromJson(
        nlohmann::json::parse(
            R"({"width": 256, "height": 128, "sprites": [{"name": "tile", "rect": [64, 0, 32, 16]}]})"),
        "High");
    ui::Sprite& s = make("S").add<ui::Sprite>();
    s.atlas = low;
    s.spriteName = "tile";
    low->setReplacement(high);
    EXPECT_EQ(s.naturalSize().x, 32.0f);
    EXPECT_EQ(s.atlasSprite()->x, 64);
    high->setReplacement(low);  // a loop: lookups still end
    EXPECT_NE(s.atlasSprite(), nullptr);
    low->setReplacement(low);  // onto itself: refused
    EXPECT_EQ(low->replacement(), nullptr);
    s.spriteName = "missing";
    EXPECT_EQ(s.atlasSprite(), nullptr);
    EXPECT_EQ(s.quads().size(), 1u);  // still a plain rectangle
    // The sprite found is kept: a new name, a new replacement or none must each be looked up again.
    high->setReplacement(nullptr);  // the loop above undone
    s.spriteName = "frame";
    EXPECT_EQ(s.atlasSprite(), &low->sprites()[0]);
    s.spriteName = "tile";
    EXPECT_EQ(s.atlasSprite(), &low->sprites()[1]);
    low->setReplacement(high);
    EXPECT_EQ(s.atlasSprite(), &high->sprites()[0]);
    {
        auto other = ui::Atlas::fromJson(
            nlohmann::json::parse(R"({"width": 64, "height": 64, "sprites": [{"name": "tile", "rect": [8, 0, 4, 4]}]})"),
            "Other");
        low->setReplacement(other);
        EXPECT_EQ(s.atlasSprite()->x, 8);
    }
    low->setReplacement(nullptr);  // the replacement is freed with its sprites
    EXPECT_EQ(s.atlasSprite(), &low->sprites()[1]);
}

TEST_F(SpriteTest, ContentAtlasAndFontLoadByPath) {
    EXPECT_NE(ui::Atlas::load("UI/Atlases/Common"), nullptr);
    EXPECT_NE(ui::Font::load("UI/Fonts/Default"), nullptr);
    EXPECT_EQ(ui::Atlas::load("UI/Atlases/Common"), ui::Atlas::load("UI/Atlases/Common"));
    EXPECT_EQ(ui::Atlas::load("UI/Atlases/NoSuch"), nullptr);
    EXPECT_EQ(ui::Atlas::fromJson(
                  nlohmann::json::parse(R"({"sprites": [{"name": "x", "rect": [0, 0, -1, 2]}]})"), "Bad"),
              nullptr);
}

// Radial sweeps: the share of the rectangle the quads cover and two probe points, one swept and one
// not (coordinates from the centre of a 100 x 100 sprite).
TEST_F(SpriteTest, RadialFillsSweepFromTheirOrigin) {
    struct Case {
        ui::FillDirection dir;
        float amount;
        bool invert;
        eng::Vec2 in, out;
    };
    const Case cases[] = {
        {ui::FillDirection::Radial360, 0.25f, false, {30, 30}, {-30, 30}},  // clockwise from 12 o'clock
        {ui::FillDirection::Radial360, 0.25f, true, {-30, 30}, {30, 30}},
        {ui::FillDirection::Radial360, 0.75f, false, {-30, -30}, {-30, 30}},
        {ui::FillDirection::Radial180, 0.5f, false, {-30, 10}, {30, 10}},  // from the left over the top
        {ui::FillDirection::Radial90, 0.5f, false, {-40, 30}, {30, -40}},  // above the diagonal
    };
    for (const Case& c : cases) {
        ui::Sprite& s = make("Radial").add<ui::Sprite>();
        s.setSize(100, 100);
        s.type = ui::SpriteType::Filled;
        s.fillDirection = c.dir;
        s.fillAmount = c.amount;
        s.invert = c.invert;
        float area = 0;
        bool in = false, out = false;
        for (const ui::Quad& q : s.quads()) {
            area += q.rect.width * q.rect.height;
            in = in || q.rect.contains(c.in);
            out = out || q.rect.contains(c.out);
            // Each run shows its own part of the picture.
            EXPECT_NEAR(q.uv.x, (q.rect.x + 50) / 100, 1e-4);
            EXPECT_NEAR(q.uv.width, q.rect.width / 100, 1e-4);
        }
        SCOPED_TRACE(static_cast<int>(c.dir) * 10 + c.invert);
        EXPECT_NEAR(area / 10000, c.amount, 0.02);
        EXPECT_TRUE(in);
        EXPECT_FALSE(out);
    }
    ui::Sprite& full = make("Full").add<ui::Sprite>();
    full.type = ui::SpriteType::Filled;
    full.fillDirection = ui::FillDirection::Radial360;
    EXPECT_EQ(full.quads().size(), 1u);
}

}  // namespace
