#include "run/rendering/CharacterPickupParticles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/EngineFixture.h"
#include "run/pickups/PickupsRegistry.h"

namespace {
float Semitone(float pitch) {
    return 12.0f * std::log2(pitch / 0.5f);
}
}  // namespace

class CharacterPickupParticlesTest : public EngineFixture {
  protected:
    CharacterPickupParticles& fx = world.create("fx").add<CharacterPickupParticles>();
};

TEST_F(CharacterPickupParticlesTest, ArcCoinsClimbASemitoneEachUpToTheTopOfTheTable) {
    for (int i = 0; i < 17; ++i) {
        fx.ApplyCoinPitch(40.0f);
        EXPECT_NEAR(Semitone(fx.LastCoinPitch()), std::min(13 + i, 28), 1e-3) << "coin " << i;
    }
}

TEST_F(CharacterPickupParticlesTest, RestingAndAirCoinsResetTheStairway) {
    struct Case {
        float y;
        float expectSemitone;  // for arc-or-resting coins after three arc coins
    };
    // Heights on a resting bound count as arc coins; a coin at exactly 80 is not an air coin.
    for (const Case& c : {Case{0.0f, 12}, Case{0.1f, 16}, Case{8.795f, 16}, Case{8.8f, 12}, Case{35.0f, 12},
                          Case{80.0f, 16}}) {
        SCOPED_TRACE(c.y);
        fx.ApplyCoinPitch(0.0f);
        for (int i = 0; i < 3; ++i) fx.ApplyCoinPitch(40.0f);
        fx.ApplyCoinPitch(c.y);
        EXPECT_NEAR(Semitone(fx.LastCoinPitch()), c.expectSemitone, 1e-3);
    }
    // An air coin resets the stairway: the next arc coin is one semitone above the base again.
    for (int i = 0; i < 5; ++i) fx.ApplyCoinPitch(40.0f);
    fx.ApplyCoinPitch(100.0f);
    EXPECT_EQ(fx.coinStairway, 0);
    EXPECT_EQ(fx.flyWay, 1);
    fx.ApplyCoinPitch(40.0f);
    EXPECT_NEAR(Semitone(fx.LastCoinPitch()), 13, 1e-3);
}

TEST_F(CharacterPickupParticlesTest, AirCoinsFollowTheCurveOfTheirCount) {
    fx.compressCurve = eng::Curve::linear(0, 0, 1, 1);
    for (int i = 0; i < 49; ++i) fx.ApplyCoinPitch(200.0f);
    // The 49th air coin evaluates the curve at 48 / 48.
    EXPECT_NEAR(fx.LastCoinPitch(), 2.0f, 1e-4);
}

// The flash colours the shared material of its flash object, so every object drawn with that material
// flashes along, and the flash object is left without a copy of its own.
TEST_F(CharacterPickupParticlesTest, TheFlashColoursTheSharedMaterialForEveryObjectUsingIt) {
    auto mat =
        eng::Material::fromJson(nlohmann::json::parse(R"({"colors": {"_MainColor": "#ff0000"}})"), "flash");
    ASSERT_TRUE(mat.has_value());
    const std::shared_ptr<const eng::Material> shared = std::make_shared<eng::Material>(*mat);
    eng::Node& flash = world.create("PowerUpEFX");
    auto& flashRenderer = flash.add<eng::MeshRenderer>();
    flashRenderer.setSharedMaterial(shared);
    auto& other = world.create("Other").add<eng::MeshRenderer>();
    other.setSharedMaterial(shared);
    fx.powerupEffect.target = &flash;
    fx.powerupEffect.duration = 0.5f;
    fx.powerupEffect.scaleCurve = eng::Curve::linear(0, 1, 1, 1);

    fx.PickedUpDefaultPowerUp();
    frames(2);
    EXPECT_TRUE(flashRenderer.enabled());
    const eng::Color mid = other.sharedMaterial()->getColor("_MainColor");
    EXPECT_GT(mid.r, 0.0f);
    EXPECT_LT(mid.r, 1.0f);
    EXPECT_FLOAT_EQ(mid.r, mid.g) << "a blend of white and black, on the other object's material too";
    frames(60);
    EXPECT_FALSE(flashRenderer.enabled());
    EXPECT_NEAR(other.sharedMaterial()->getColor("_MainColor").r, 0.0f, 1e-4) << "black at the end";
    EXPECT_EQ(flashRenderer.sharedMaterial(), shared) << "no copy of its own";
}

// The runner's template sets both flashes and the air-coin curve.
TEST_F(CharacterPickupParticlesTest, TheTemplateSetsTheFlashesAndTheAirCoinCurve) {
    NORVAK::Velmor::Pickups::RegisterPickupTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Runner",
      "components": [{"type": "CharacterPickupParticles", "fields": {
        "compressCurve": [[0, 0], [1, 2]],
        "coinEffect": {"target": {"ref": "CoinFlash"}, "duration": 0.2, "scaleCurve": [[0, 1], [1, 3]]},
        "powerupEffect": {"target": {"ref": "PowerUpFlash"}}}}],
      "children": [{"name": "CoinFlash"}, {"name": "PowerUpFlash"}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& runner = world.clone(*tpl);
    const auto* p = runner.get<CharacterPickupParticles>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->coinEffect.target, runner.findChild("CoinFlash"));
    EXPECT_FLOAT_EQ(p->coinEffect.duration, 0.2f);
    EXPECT_FLOAT_EQ(p->coinEffect.scaleCurve.evaluate(1), 3.0f);
    EXPECT_EQ(p->powerupEffect.target, runner.findChild("PowerUpFlash"));
    EXPECT_FLOAT_EQ(p->powerupEffect.duration, 0.05f) << "left out: the default";
    EXPECT_FLOAT_EQ(p->compressCurve.evaluate(1), 2.0f);
}
