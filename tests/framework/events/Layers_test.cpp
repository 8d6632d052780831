/*
 * Checks that the layer table reads the same numbers the engine holds for its layer names. Names
 * are first registered with the engine, then Init looks each one up and builds the table. A name
 * taken away in between shows as -1, while the other fields keep their numbers.
 */
#include "framework/events/Layers.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "testkit/LogCapture.h"

// The layer table names the engine's layers and reads them back; the table is process-wide, so each
// test leaves every game layer registered.
class LayersTest : public ::testing::Test {
  protected:
    void SetUp() override { Layers::RegisterEngineLayers(); }
    // Tests undefine layers, so the names are registered again before Init; the other way round
    // the table would keep the -1.
    void TearDown() override {
        Layers::RegisterEngineLayers();
        Layers::Init();
    }
};

TEST_F(LayersTest, EveryFieldAnswersTheNumberItsNameHasInTheEngine) {
    testkit::LogCapture logs;
    Layers::Init();
    const Layers& l = Layers::Instance();
    EXPECT_EQ(l.Default, 0);
    EXPECT_EQ(l.Hit, 8);
    EXPECT_EQ(l.RealPVP, 25);
    EXPECT_EQ(l._3DGUI, eng::Layers::nameToLayer("3DGUI"));
    // Two fields may stand for one layer.
    EXPECT_EQ(l._RENDERTEXTURE, l.HitBounceOnly);
    for (const auto& entry : Layers::GameLayers()) {
        EXPECT_EQ(eng::Layers::nameToLayer(entry.name), entry.number) << entry.name;
        EXPECT_EQ(eng::Layers::layerToName(entry.number), entry.name);
    }
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
}

TEST_F(LayersTest, GameLayersTakeFreeNumbersAboveTheBuiltInOnes) {
    // The first game layer has to be 8 or more, since 0 to 7 are left to the built-in ones; 31 is
    // the highest allowed.
    int previous = 7;
    for (const auto& entry : Layers::GameLayers()) {
        EXPECT_GT(entry.number, previous) << entry.name;  // ascending, so no two share a number
        EXPECT_LT(entry.number, 32);
        previous = entry.number;
    }
}

TEST_F(LayersTest, AMissingNameReadsMinusOneAndLogsOnceWhileTheRestResolve) {
    // Taken away after SetUp registered it and before Init looks it up.
    eng::Layers::undefine(eng::Layers::nameToLayer("Ramp"));
    testkit::LogCapture logs;
    Layers::Init();
    EXPECT_EQ(Layers::Instance().Ramp, -1);
    EXPECT_EQ(Layers::Instance().RealPVP, 25);
    int rampLines = 0;
    for (const auto& line : logs.lines()) rampLines += line.text == "Could not find layer 'Ramp'.";
    EXPECT_EQ(rampLines, 1);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
}

TEST_F(LayersTest, InitReplacesTheTableWithAFreshOne) {
    Layers& first = Layers::Instance();
    // Number 24 belongs to Ramp, as the last check shows.
    eng::Layers::undefine(24);
    Layers::Init();
    EXPECT_NE(&Layers::Instance(), &first);
    EXPECT_EQ(Layers::Instance().Ramp, -1);
}

TEST(LayersContent, TemplatesNameGameLayersOnceTheyAreRegistered) {
    // Runs without the fixture, so it registers the names itself before the template asks for
    // Pickup.
    Layers::RegisterEngineLayers();
    auto tpl =
        eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Coin", "layer": "Pickup"})"), "inline");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->root().layer, 13);
}
