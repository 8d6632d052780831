/*
 * Tests the visual and sound parts of boards, jetpacks and character props by invoking the
 * runner's events or running frames, then reading the state of renderers, clips and materials.
 * Frame counts stand for time at 60 frames a second. Components built by hand get their fields
 * while their node is inactive and take them up on activation. Components from templates need
 * RunScene::RegisterTypes() first, so that the type names in the data can be resolved.
 */
#include "run/rendering/BoardEffects.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../control/RunFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/RunScene.h"

namespace {

// A booted game with one thruster board. The steps keep a fixed order: the fields are filled while
// the board is inactive, then it is activated, and Initialize() comes last.
struct ThrusterWorld : RunWorld {
    explicit ThrusterWorld(playThruster::JumpStyle style) {
        bootGame();
        frame();
        eng::Node& board = engine.world().create("board");
        board.activate(false);
        thruster = &board.add<playThruster>();
        thruster->_jumpStyle = style;
        thruster->thrusterPlayTime = 0.2f;
        thruster->_clip = std::make_shared<eng::Clip>("thrust", 1.0f);
        // The mesh is a child of the board, so it is inactive together with it while being set up.
        eng::Node& mesh = engine.world().create("mesh", &board);
        auto& player = mesh.add<eng::ClipPlayer>();
        // Keeps the clip from starting on activation, so that only a jump can set it off.
        player.playAutomatically = false;
        player.addClip(thruster->_clip);
        renderer = &mesh.add<eng::MeshRenderer>();
        thruster->_renderes.emplace_back(renderer);
        board.activate(true);
        thruster->Initialize();
    }
    // Kept apart from the constructor so that a test can also jump before the runner is on the
    // board.
    void ride() { game->Modifiers()->Add(game->Modifiers()->Hoverboard()); }

    playThruster* thruster = nullptr;
    eng::MeshRenderer* renderer = nullptr;
};

}  // namespace

TEST(playThruster, FiresOnlyOnTheBoardAndOnlyForItsJumpStyle) {
    {
        // Each world has its own scope, so the first is torn down before the second is built and
        // Character::Instance() refers to the runner of the current one.
        ThrusterWorld w(playThruster::JumpStyle::Super);
        EXPECT_FALSE(w.renderer->enabled());
        Character::Instance()->OnJump.invoke(10, true);
        EXPECT_FALSE(w.renderer->enabled());  // not on a board
        w.ride();
        // The Super style answers OnJump only, so a double jump leaves the renderer off.
        Character::Instance()->OnDoubleJump.invoke();
        EXPECT_FALSE(w.renderer->enabled());
        Character::Instance()->OnJump.invoke(10, true);
        EXPECT_TRUE(w.renderer->enabled());
        // 15 frames are 0.25 s, longer than the play time of 0.2 s, so the thruster has switched
        // itself off again.
        for (int i = 0; i < 15; ++i) w.frame();
        EXPECT_FALSE(w.renderer->enabled());
    }
    {
        // The reverse case: the Double style ignores OnJump and lights up on OnDoubleJump.
        ThrusterWorld w(playThruster::JumpStyle::Double);
        w.ride();
        Character::Instance()->OnJump.invoke(10, true);
        EXPECT_FALSE(w.renderer->enabled());
        Character::Instance()->OnDoubleJump.invoke();
        EXPECT_TRUE(w.renderer->enabled());
    }
}

TEST(JetPackCloud, ScrollsItsOwnMaterialAndWraps) {
    RunWorld w;
    eng::Node& n = w.engine.world().create("cloud");
    n.activate(false);
    n.add<eng::MeshRenderer>();
    auto& cloud = n.add<JetPackCloud>();
    cloud.startOffset = 0.9f;
    n.activate(true);
    // The start offset is applied on activation, before any frame has run.
    EXPECT_FLOAT_EQ(cloud.material->textureOffset.x, 0.9f);
    for (int i = 0; i < 30; ++i) w.frame();  // half a second at half a width per second
    // 0.9 + 0.5 * 0.5 = 1.15, which wraps to 0.15. The tolerance covers the rounding that adds up
    // over 30 steps.
    EXPECT_NEAR(cloud.material->textureOffset.x, 0.15f, 1e-3);
}

TEST(CharacterCustomizationProp, PropsSitOnTheirRigPoints) {
    RunWorld w;
    eng::Node& avatar = w.engine.world().create("avatar");
    auto& rig = avatar.add<CharacterRig>();
    // Only the three points that these props attach to are filled in.
    for (auto p :
         {CharacterRig::Point::RightHand, CharacterRig::Point::AttachPoint1, CharacterRig::Point::HeadJoint})
        rig.Set(p, &w.engine.world().create("point", &avatar));
    auto& can = w.engine.world().create("can").add<Spraycan>();
    auto& ball = w.engine.world().create("ball").add<SoccerBall>();
    auto& bubble = w.engine.world().create("bubble").add<BubbleEvent>();
    // The list type is spelled out because the three pointers have different types, from which a
    // braced list cannot deduce a common one.
    for (CharacterCustomizationProp* p :
         std::initializer_list<CharacterCustomizationProp*>{&can, &ball, &bubble})
        p->Initialize(rig, false);
    EXPECT_EQ(can.node().parent(), rig.RightHand());
    EXPECT_EQ(ball.node().parent(), rig.AttachPoint1());
    EXPECT_EQ(bubble.node().parent(), rig.HeadJoint());
    // The bubble is also moved away from its point; the offset is local, so it follows the head
    // joint.
    EXPECT_EQ(bubble.node().xform().localPosition(), eng::Vec3(0, 0.12f, -1.35f));
}

TEST(GliderAnimation, WingsOpenOnHangTimeInTheAirAndFoldOnLanding) {
    RunWorld w;
    w.bootGame();
    w.frame();
    Character* runner = Character::Instance();
    eng::Node& board = w.engine.world().create("glider");
    board.activate(false);
    auto& player = board.add<eng::ClipPlayer>();
    player.playAutomatically = false;
    auto& glider = board.add<GliderAnimation>();
    glider._clipOpen = std::make_shared<eng::Clip>("open", 1.0f);
    glider._clipClose = std::make_shared<eng::Clip>("close", 1.0f);
    player.addClip(glider._clipOpen);
    player.addClip(glider._clipClose);
    board.activate(true);
    // At speed 0 the close clip stands still, so the wings do not fold visibly when the board
    // wakes.
    EXPECT_FLOAT_EQ(player.state("close")->speed(), 0.0f);
    // Connects the glider to the runner's events, so it has to come before the first invoke below.
    glider.AddEvents();

    runner->IsGrounded.Value(true);
    runner->OnHangtime.invoke();  // running off an edge: still grounded
    EXPECT_FALSE(glider.IsOpen());
    runner->IsGrounded.Value(false);
    runner->OnHangtime.invoke();
    EXPECT_TRUE(glider.IsOpen());
    EXPECT_TRUE(player.isPlaying("open"));
    // One frame moves the open clip past time 0. Without it a restart by the second hang time
    // event would go unnoticed.
    w.frame();
    const float t = player.state("open")->time();
    runner->OnHangtime.invoke();  // no restart
    EXPECT_FLOAT_EQ(player.state("open")->time(), t);
    runner->OnLanding.invoke(*runner);
    EXPECT_FALSE(glider.IsOpen());
    EXPECT_TRUE(player.isPlaying("close"));
    // Getting on the board in mid-air opens the wings at once.
    runner->IsGrounded.Value(false);
    // No hang time event is sent here: the switch to the board is enough while the runner is off
    // the ground.
    runner->BoardState()->TriggerOnSwitchToHoverboard(&board, {});
    EXPECT_TRUE(glider.IsOpen());
    // Folds the wings again, so that the preview part below starts from the closed state.
    runner->OnLanding.invoke(*runner);

    HoverboardModelPreviewFactory& factory =
        w.engine.world().create("preview").add<HoverboardModelPreviewFactory>();
    // This overload listens to the preview factory, so the wings can be opened without any event
    // from the runner.
    glider.AddEvents(factory);
    factory.OnOpenGlider.invoke();
    EXPECT_TRUE(player.isPlaying("open"));
    // No frame runs after the event, so a time of 0 means the clip was started from its beginning.
    EXPECT_FLOAT_EQ(player.state("open")->time(), 0.0f);
}

TEST(BoardThemeSound, TemplatesCarryTheThemeSoundAndTheModelPosition) {
    RunWorld w;
    // Has to precede the parsing and cloning of the template, which names its components by type.
    RunScene::RegisterTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Board",
      "components": [{"type": "BoardThemeSound", "fields": {"sound": {"minPitch": 0.9}}},
                     {"type": "ModelTrigger", "fields": {"modelPosition": "LoseScreen"}}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& board = w.engine.world().clone(*tpl);
    ASSERT_NE(board.get<BoardThemeSound>(), nullptr);
    EXPECT_FLOAT_EQ(board.get<BoardThemeSound>()->sound.minPitch, 0.9f);
    ASSERT_NE(board.get<ModelTrigger>(), nullptr);
    // The enum is given as text in the template and has to arrive as the matching value.
    EXPECT_EQ(board.get<ModelTrigger>()->modelPosition, ModelTrigger::ModelPosition::LoseScreen);
}

TEST(JetPackCloud, TheJetpackModelsCloudsScrollFromTheirOwnOffsets) {
    RunWorld w;
    RunScene::RegisterTypes();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Characters/Jetpack");
    ASSERT_NE(tpl, nullptr);
    eng::Node& jetpack = w.engine.world().clone(*tpl);
    const auto* model = jetpack.get<JetpackModel>();
    ASSERT_NE(model, nullptr);
    // The two clouds start half a texture width apart, left at 0 and right at 0.5.
    for (auto [point, start] : {std::pair{model->JetpackCloudPositionL(), 0.0f}, {model->JetpackCloudPositionR(), 0.5f}}) {
        ASSERT_NE(point, nullptr);
        const auto* cloud = point->findInTree<JetPackCloud>(true);
        ASSERT_NE(cloud, nullptr) << point->name();
        ASSERT_NE(cloud->material, nullptr) << point->name();
        EXPECT_FLOAT_EQ(cloud->material->textureOffset.x, start) << point->name();
    }
    for (int i = 0; i < 90; ++i) w.frame();  // 1.5 s at half a width per second
    // Follows the pointers without null checks, relying on the assertions in the loop above, which
    // end the test if a cloud or its material is absent.
    const auto offset = [](eng::Node* point) { return point->findInTree<JetPackCloud>(true)->material->textureOffset.x; };
    // Left is 0 + 1.5 * 0.5 = 0.75; right is 0.5 + 0.75 = 1.25, which wraps to 0.25. Two different
    // results also show that the clouds do not share one material.
    EXPECT_NEAR(offset(model->JetpackCloudPositionL()), 0.75f, 1e-3);
    EXPECT_NEAR(offset(model->JetpackCloudPositionR()), 0.25f, 1e-3) << "wrapped";
}
