/*
 * Tests a controller that fades a character between frozen (1) and thawed (0). Its one input, the
 * freeze value, drives the shift and grey of the character's materials, the fade of the shadow,
 * the idle clip and the eyes together. The fixture builds the model first and calls Initialize
 * last, which leaves the character frozen; the tests then move the value up and down. The
 * direction of a change matters as well as its size, because lowering and raising treat the clip
 * differently.
 */
#include "meta/models/CharacterScreenController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/AvatarEyeAnimation.h"

namespace {

// One model with a body, an outfit and, if asked for, a shadow and eyes. The engine is a member,
// so each test has its own world.
struct FreezeWorld {
    explicit FreezeWorld(bool withEyesAndShadow = true) {
        eng::Node& model = engine.world().create("Model");
        animation = &model.add<eng::ClipPlayer>();
        animation->playAutomatically = false;
        body = &engine.world().create("Body", &model).add<eng::MeshRenderer>();
        body->material().color = kShirt;
        outfit = &engine.world().create("Outfit", &model).add<eng::MeshRenderer>();
        // Initialize tells the outfit from the body by this shader, so it has to be set
        // beforehand; the outfit then gets the outfit event shader and the body the character one.
        outfit->material().shader = CharacterScreenController::OutfitShaderName;
        if (withEyesAndShadow) {
            shadow = &engine.world()
                          .create(CharacterScreenController::ShadowName, &model)
                          .add<eng::MeshRenderer>();
            eyes = &model.add<AvatarEyeAnimation>();
            focus = &engine.world().create("Focus", &model);
            eyes->Initialize(focus, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
        }
        controller = &model.add<CharacterScreenController>();
        // Comes last, when the parts it looks for are in place. The 0.6 is the colour shift at
        // full freeze and the 0.7 the shadow's fade there; lower freeze values scale both down.
        controller->Initialize(std::make_shared<eng::Clip>("idle", 2.0f), "Event/Character", "Event/Outfit",
                               0.6f, 0.7f);
    }
    float shift() { return body->material().getFloat("_ShiftColor"); }
    float grey() { return body->material().getFloat("_Grayscale"); }
    static constexpr eng::Color kShirt{0.9f, 0.4f, 0.1f, 1.0f};

    eng::Engine engine;
    eng::ClipPlayer* animation = nullptr;
    eng::MeshRenderer *body = nullptr, *outfit = nullptr, *shadow = nullptr;
    AvatarEyeAnimation* eyes = nullptr;
    eng::Node* focus = nullptr;
    CharacterScreenController* controller = nullptr;
};

TEST(CharacterScreenController, SetUpFreezesTheCharacterInTheEventShaders) {
    FreezeWorld w;
    EXPECT_EQ(w.body->material().shader, "Event/Character");
    EXPECT_EQ(w.outfit->material().shader, "Event/Outfit");
    EXPECT_EQ(w.shadow->material().shader, "Unlit/Color") << "the shadow keeps its own";
    // Body and outfit only: the shadow is faded but not counted.
    EXPECT_EQ(w.controller->MaterialCount(), 2u);
    EXPECT_FLOAT_EQ(w.shift(), 0.6f);
    EXPECT_FLOAT_EQ(w.grey(), 1.0f) << "frozen: drawn all grey";
    EXPECT_EQ(w.body->material().color, FreezeWorld::kShirt)
        << "its own colour stays under the white overlay";
    EXPECT_FLOAT_EQ(w.shadow->material().getFloat("_Fade"), 0.7f);
    ASSERT_NE(w.controller->IdleState(), nullptr);
    EXPECT_FALSE(w.controller->IdleState()->enabled()) << "frozen at once: the sampled pose stays";
    EXPECT_EQ(w.controller->IdleState()->wrapMode(), eng::WrapMode::Loop);
}

// The idle clip plays blended, speed and weight 1 on layer 0, also where the model's animation held a
// state of that name set otherwise.
TEST(CharacterScreenController, SetUpGivesTheIdleStateItsOwnSettings) {
    FreezeWorld w;
    eng::ClipState* idle = w.controller->IdleState();
    idle->setBlendMode(eng::AnimationBlendMode::Additive);
    idle->setSpeed(2);
    idle->setWeight(0.5f);
    idle->setLayer(3);
    // The clip has the same name as the state already there, so that state is reused, as the
    // pointer check shows, and its four altered settings have to be written back.
    w.controller->Initialize(std::make_shared<eng::Clip>("idle", 2.0f), "", "", 0.6f, 0.7f);
    ASSERT_EQ(w.controller->IdleState(), idle);
    EXPECT_EQ(idle->blendMode(), eng::AnimationBlendMode::Blend);
    EXPECT_FLOAT_EQ(idle->speed(), 1.0f);
    EXPECT_FLOAT_EQ(idle->weight(), 1.0f);
    EXPECT_EQ(idle->layer(), 0);
}

TEST(CharacterScreenController, ThawRestartsTheLoopOnceAndAFreezeLetsItFinish) {
    FreezeWorld w;
    eng::ClipState* idle = w.controller->IdleState();
    // Half frozen gives half of each full value: 0.6 * 0.5 = 0.3 for the shift and 0.5 for the
    // grey.
    w.controller->SetFreeze(0.5f);
    EXPECT_TRUE(idle->enabled());
    EXPECT_EQ(idle->wrapMode(), eng::WrapMode::Loop);
    EXPECT_FLOAT_EQ(idle->normalizedTime(), 0.0f);
    EXPECT_TRUE(w.eyes->animate);
    // The eyes look where they look on the character screen.
    ASSERT_NE(w.focus->parent(), nullptr);
    EXPECT_EQ(w.focus->parent()->name(), "_Root");
    EXPECT_EQ(w.focus->xform().position(), w.eyes->characterMenuFocusPointOffset);
    EXPECT_FLOAT_EQ(w.shift(), 0.3f);
    EXPECT_FLOAT_EQ(w.grey(), 0.5f);
    // One and a quarter loops in. Lowering the freeze further must leave this alone; raising it
    // drops the whole loop and keeps 0.25, so the remaining three quarters still play. Clamped at
    // 1.25 the clip would already be past its end, and the pose would jump to the last frame.
    idle->setNormalizedTime(1.25f);
    w.controller->SetFreeze(0.25f);
    EXPECT_FLOAT_EQ(idle->normalizedTime(), 1.25f) << "further lowering does not restart";
    w.controller->SetFreeze(0.6f);
    EXPECT_EQ(idle->wrapMode(), eng::WrapMode::ClampForever);
    EXPECT_NEAR(idle->normalizedTime(), 0.25f, 1e-4f) << "the loop under way plays to its end";
    EXPECT_TRUE(idle->enabled());
    EXPECT_FALSE(w.eyes->animate);
    // Values outside 0 to 1 are clamped: 5 counts as 1 and, below, -3 as 0. Unlike at set-up,
    // reaching 1 here does not disable the idle state.
    w.controller->SetFreeze(5.0f);
    EXPECT_FLOAT_EQ(w.controller->freeze(), 1.0f);
    EXPECT_TRUE(idle->enabled()) << "a character that was freezing keeps playing its last loop";
    w.controller->SetFreeze(-3.0f);
    EXPECT_FLOAT_EQ(w.controller->freeze(), 0.0f);
    EXPECT_FLOAT_EQ(w.shift(), 0.0f);
    EXPECT_FLOAT_EQ(w.grey(), 0.0f) << "thawed: in its own colours";
    EXPECT_FLOAT_EQ(w.shadow->material().getFloat("_Fade"), 0.0f);
}

TEST(CharacterScreenController, AModelWithoutEyesOrShadowIsHandled) {
    FreezeWorld w(false);
    EXPECT_FALSE(w.controller->HasShadow());
    // Thaws and then freezes again, so both directions run with no eyes to switch and no shadow to
    // fade.
    w.controller->SetFreeze(0.0f);
    w.controller->SetFreeze(0.5f);
    EXPECT_FLOAT_EQ(w.shift(), 0.3f);
}

}  // namespace
