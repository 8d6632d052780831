/*
 * Checks that runner events turn into the right animation clips, fades and queued follow-ups, and
 * that power-ups, boards, teleports and rebuilt avatars swap and restore what is played. The
 * fixture boots a run world and attaches a recorder to the runner's clip player; tests raise an
 * event or call the rendering, then compare the recorded commands in order. Clip choice goes
 * through name lists that the modes replace, so many tests read those lists as well as the
 * commands. Motion, countdowns and coroutines advance only with frames.
 */
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "debug/DebugSystemManager.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRenderingEffects.h"
#include "meta/models/CharacterRig.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/RunFixture.h"
#include "run/rendering/RunnerAnimPlayer.h"
#include "run/routes/level/GamePositionRoot.h"
#include "testkit/ClipRecorder.h"
#include "testkit/TempDir.h"
#include "ui/ingame/Revive.h"

using NORVAK::Velmor::Characters::CharacterRendering;
using ClipKind = eng::ClipCommand::Kind;

namespace {

// One recorded command as a test expects it. A plain Play has no fade and is expected with 0.
struct Expect {
    ClipKind kind;
    std::string name;
    float fade;
};

class CharacterRenderingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.bootGame();
        w.frame();
        runner = w.game->GetCharacter();
        ASSERT_NE(runner, nullptr);
        rendering = runner->node().get<CharacterRendering>();
        ASSERT_NE(rendering, nullptr);
        ASSERT_NE(rendering->CharacterAnimation(), nullptr);
        // The recorder needs the player that the boot creates, so it is attached last. The clear
        // at the end of this method drops whatever was recorded before the test's own events.
        rec.attach(*rendering->CharacterAnimation());
        // One name per list, so every pick is known.
        auto& a = rendering->animations;
        // The names differ between the lists, so a recorded name tells which list was used:
        // "dodgeLeft" sits in SMALL_LAND and "hitMid" in BIG_LAND only for that purpose.
        a.RUN = {"run"};
        a.JUMP = {"jump"};
        a.SMALL_JUMP = {"jump2"};
        a.LAND = {"landing"};
        a.SMALL_LAND = {"dodgeLeft"};
        a.BIG_LAND = {"hitMid"};
        a.HANGTIME = {"hangtime"};
        a.STUMBLEDEATH = {"stumbleFall"};
        rec.clear();
    }
    // Fresh runner flags before each event.
    void standing(bool grounded) {
        runner->IsJumping(false);
        runner->IsFalling(false);
        runner->IsRolling(false);
        runner->IsGrounded.Value(grounded);
        // Stopping comes before clearing, so neither the stop nor a clip set off by the flag
        // changes above remains in the record.
        rendering->CharacterAnimation()->stop();
        rec.clear();
    }
    void expectCommands(const std::vector<Expect>& want, const std::string& row) {
        // Extra commands fail as well as missing ones. The assertion leaves this helper on a wrong
        // size, which keeps the indexing below in range, but the calling test goes on.
        ASSERT_EQ(rec.commands.size(), want.size()) << row << ": " << rec.text();
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(rec.commands[i].kind, want[i].kind) << row << ": " << rec.text();
            EXPECT_EQ(rec.commands[i].name, want[i].name) << row << ": " << rec.text();
            EXPECT_FLOAT_EQ(rec.commands[i].fade, want[i].fade) << row << ": " << rec.text();
        }
    }

    RunWorld w;
    Character* runner = nullptr;
    CharacterRendering* rendering = nullptr;
    testkit::ClipRecorder rec;
};

TEST_F(CharacterRenderingTest, RunnerEventsPlayTheirClipWithTheirFadeAndQueue) {
    using D = CharacterBase::OnChangeTrackDirection;
    const float normal = runner->jumpHeightNormal;
    // Builds a landing event for a given speed. The vertical speed is written before the event is
    // raised, because the choice of the landing clip depends on it.
    auto landing = [this](float v) {
        return [this, v] {
            runner->verticalSpeed = v;
            runner->OnLanding.invoke(*runner);
        };
    };
    struct Row {
        const char* what;
        bool grounded;
        std::function<void()> event;
        std::vector<Expect> want;
    };
    // The landing rows sit on both sides of the limits, and a limit belongs to the softer landing:
    // -20 goes straight to running, -20.5 and -40 use the small landing, -40.5 and -150 the normal
    // one, -150.5 the big one. For jumps, exactly half the normal height is still small, while a
    // height of 0 takes the full jump clip.
    const std::vector<Row> rows = {
        {"jump of height 0",
         true,
         [&] { runner->OnJump.invoke(0, true); },
         {{ClipKind::CrossFade, "jump", 0.15f}}},
        {"jump of half the normal height",
         true,
         [&] { runner->OnJump.invoke(normal / 2, true); },
         {{ClipKind::CrossFade, "jump2", 0.15f}}},
        {"jump just above half",
         true,
         [&] { runner->OnJump.invoke(normal / 2 + 0.1f, true); },
         {{ClipKind::CrossFade, "jump", 0.15f}}},
        {"landing at -20", true, landing(-20), {{ClipKind::CrossFade, "run", 0.1f}}},
        {"landing at -20.5",
         true,
         landing(-20.5f),
         {{ClipKind::CrossFade, "dodgeLeft", 0.05f}, {ClipKind::CrossFadeQueued, "run", 0.1f}}},
        {"landing at -40",
         true,
         landing(-40),
         {{ClipKind::CrossFade, "dodgeLeft", 0.05f}, {ClipKind::CrossFadeQueued, "run", 0.1f}}},
        {"landing at -40.5",
         true,
         landing(-40.5f),
         {{ClipKind::CrossFade, "landing", 0.05f}, {ClipKind::CrossFadeQueued, "run", 0.1f}}},
        {"landing at -150",
         true,
         landing(-150),
         {{ClipKind::CrossFade, "landing", 0.05f}, {ClipKind::CrossFadeQueued, "run", 0.1f}}},
        {"landing at -150.5",
         true,
         landing(-150.5f),
         {{ClipKind::CrossFade, "hitMid", 0.05f}, {ClipKind::CrossFadeQueued, "run", 0.1f}}},
        {"lane change on the ground",
         true,
         [&] { runner->OnChangeTrack.invoke(D::Right); },
         {{ClipKind::CrossFade, "dodgeRight", 0.2f}, {ClipKind::CrossFadeQueued, "run", 0.02f}}},
        {"lane change in the air",
         false,
         [&] { runner->OnChangeTrack.invoke(D::Left); },
         {{ClipKind::CrossFadeQueued, "run", 0.02f}}},
        {"hangtime", false, [&] { runner->OnHangtime.invoke(); }, {{ClipKind::CrossFade, "hangtime", 0.3f}}},
        {"roll",
         true,
         [&] { runner->OnRoll.invoke(); },
         {{ClipKind::CrossFade, "roll", 0.1f}, {ClipKind::CrossFadeQueued, "run", 0.1f}}},
        {"train hit", true, [&] { runner->OnHitByTrain.invoke(); }, {{ClipKind::Play, "death_movingTrain", 0}}},
        {"death", true, [&] { w.game->OnDeath.invoke(); }, {{ClipKind::CrossFade, "stumbleFall", 0.2f}}},
        {"tutorial rewind",
         true,
         [&] { runner->OnTutorialMoveBackToCheckPoint.invoke(0.7f); },
         {{ClipKind::CrossFade, "run", 0.7f}}},
    };
    for (const Row& r : rows) {
        standing(r.grounded);
        r.event();
        expectCommands(r.want, r.what);
        // Ends what a row such as the death may have left in the rendering before the next event.
        // It runs after the comparison, and the next standing() clears any command it causes.
        rendering->OnRevive();
    }
}

TEST_F(CharacterRenderingTest, EveryStumbleFadesItsClipThenQueuesRunning) {
    using A = CharacterBase::StumbleAniType;
    const struct {
        A type;
        const char* clip;
        float fade;
    } rows[] = {
        {A::Stumble, "stumble_low", 0.05f},
        {A::StumbleMix, "stumble", 0.05f},
        {A::StumbleLeftSide, "stumbleLeftSide", 0.2f},
        {A::StumbleLeftCorner, "stumbleCornerLeft", 0.2f},
        {A::StumbleRightSide, "stumbleRightSide", 0.2f},
        {A::StumbleRightCorner, "stumbleCornerRight", 0.07f},
        {A::HitMid, "hitMid", 0.07f},
        {A::HitUpper, "hitUpper", 0.07f},
    };
    for (const auto& r : rows) {
        standing(true);
        // Kind, hit and level are the same for the whole table, so the clip and its fade can
        // follow only from the animation name passed first.
        rendering->OnStumble(CharacterBase::ToString(r.type), CharacterBase::StumbleType::Normal,
                             CharacterBase::StumbleHorizontalHit::Center,
                             CharacterBase::StumbleVerticalHit::Middle, "side", false);
        expectCommands({{ClipKind::CrossFade, r.clip, r.fade}, {ClipKind::CrossFadeQueued, "run", 0.5f}},
                       CharacterBase::ToString(r.type));
    }
}

TEST_F(CharacterRenderingTest, ClipTableFillsTheListsAndLayersTheUpperBodyStumbles) {
    // The arrays as the clip table gave them (the fixture only narrowed the name lists).
    auto names = [](const NORVAK::Velmor::Characters::ClipArray& a) {
        std::vector<std::string> out;
        for (const auto& c : a) out.push_back(c->name());
        return out;
    };
    // This reads the default arrays, which keep the four run clips although the fixture cut the
    // active RUN list down to one name.
    EXPECT_EQ(names(rendering->defaultAnimations.run),
              (std::vector<std::string>{"run", "run2", "run3", "run4_long"}));
    eng::ClipPlayer& player = *rendering->CharacterAnimation();
    // The sneakers' run clips are registered up front; a clip of several arrays is one state.
    EXPECT_TRUE(player.has("superRun"));
    // The roll test further down relies on this length when it counts frames.
    EXPECT_FLOAT_EQ(player.state("roll")->length(), 0.8f);
    int jumps = 0;
    // "jump" may belong to several arrays, but registering it must give a single state; a second
    // one would make the count 2.
    for (const auto& s : player.states()) jumps += s->name() == "jump" ? 1 : 0;
    EXPECT_EQ(jumps, 1);
    CharacterModel* model = rendering->GetCharacterModel();
    ASSERT_NE(model, nullptr);
    eng::Node* spine = model->SpineTransform();
    ASSERT_NE(spine, nullptr);
    eng::Node* leg = model->LeftFoot();
    for (const char* upper : {"stumble", "stumbleCornerLeft", "stumbleCornerRight"}) {
        eng::ClipState* s = player.state(upper);
        ASSERT_NE(s, nullptr) << upper;
        // These stumbles run on a layer of their own and move the body from the spine up: the head
        // joint is animated and the foot is not, so the legs can go on running. The low stumble
        // stays on layer 0.
        EXPECT_EQ(s->layer(), 2);
        EXPECT_TRUE(s->animates(spine->findChild("HeadJoint")));
        EXPECT_FALSE(s->animates(leg));
    }
    EXPECT_EQ(player.state("stumble_low")->layer(), 0);
}

TEST(CharacterRenderingAnimations, PicksHonourExclusionsAndPairs) {
    // A fixed seed makes the random picks repeat from run to run.
    eng::Rng::global().seed(3);
    CharacterRendering::Animations a;
    // When the exclusion would leave nothing to pick, the excluded name itself is returned instead
    // of an empty one.
    EXPECT_EQ(a.GetRandomAnimationNameExcluding({"only"}, std::string("only")), "only");
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.GetRandomAnimationNameExcluding({"a", "b"}, std::string("a")), "b");
        const auto pair =
            CharacterRendering::Animations::GetRandomHoverJumps({"j1", "j2", "j3"}, {"h1", "h2"});
        ASSERT_EQ(pair.size(), 2u);
        // The two names of a pair share an index, so the pick is bounded by the shorter list. "j3"
        // has no partner among the two hover clips and must never come up.
        EXPECT_NE(pair[0], "j3");
        EXPECT_EQ(pair[1], pair[0] == "j1" ? "h1" : "h2");
    }
    a.GRIND = {"g1", "g2", "g3"};
    for (int i = 0; i < 20; ++i) EXPECT_NE(a.Grind("g2"), "g2");
}

TEST_F(CharacterRenderingTest, ATrainHitCarriesTheRunnerBelowTheCameraItself) {
    // The camera sits above its rig: the runner goes 33 below the camera, not below the rig.
    CharacterCamera* rig = w.game->Camera();
    ASSERT_NE(rig, nullptr);
    standing(true);
    const eng::Vec3 from = runner->GamePosition();
    rig->node().xform().setPose({from.x + 4, from.y + 2, from.z - 60}, eng::Quat::identity());
    rig->camera.position = {1, 40, -5};
    // With no rotation on the rig the offsets simply add up: 4 + 1, 2 + 40 and -60 - 5 give a
    // camera at (5, 42, -65) from the runner's start. The conversion to game position makes it
    // comparable with GamePosition().
    const eng::Vec3 camera = NORVAK::Velmor::Level::GamePositionRoot::Get().GetGamePosition(
        eng::Vec3{from.x + 5, from.y + 42, from.z - 65});
    runner->OnHitByTrain.invoke();
    for (int i = 0; i < 45; ++i) w.frame(1.0f / 60.0f);
    EXPECT_NEAR(runner->GamePosition().x, camera.x, 1e-3f);
    // The expected height is from.y + 42 - 33, so 9 above the start. Measured from the rig it
    // would be from.y + 2 - 33, which is 31 below it. The depth does not change during the carry.
    EXPECT_NEAR(runner->GamePosition().y, camera.y - 33, 1e-3f);
    EXPECT_NEAR(runner->GamePosition().z, from.z, 1e-3f);
}

TEST_F(CharacterRenderingTest, RollEndsWhenItsClipEnds) {
    standing(true);
    runner->Roll();
    ASSERT_TRUE(runner->IsRolling());
    for (int i = 0; i < 40; ++i) w.frame(1.0f / 60.0f);  // 0.67 s of a 0.8 s clip
    EXPECT_TRUE(runner->IsRolling());
    // Together with the loop above this makes 60 frames, or 1 s, which is past the clip's 0.8 s.
    // The flag must drop both on the runner and in the rendering.
    for (int i = 0; i < 20; ++i) w.frame(1.0f / 60.0f);
    EXPECT_FALSE(runner->IsRolling());
    EXPECT_FALSE(rendering->IsRolling());
}

// A runner that is a CharacterBase but not a Character, which is what sets a race dummy apart from
// the local runner here.
struct RaceDummy : CharacterBase {};

TEST_F(CharacterRenderingTest, RaceDummiesGetOnlyTheirRunnersEvents) {
    eng::Node& n = w.engine.world().create("Dummy");
    auto& dummyRendering = n.add<CharacterRendering>();
    auto& dummy = n.add<RaceDummy>();
    dummy.Initialize();
    // The recorder takes a reference to the clip player, so it is created only after Initialize
    // has been called on the dummy.
    testkit::ClipRecorder dummyRec(*dummyRendering.CharacterAnimation());
    dummyRendering.animations.RUN = {"run"};
    w.game->OnDeath.invoke();
    JetpackState::Instance()->OnStart.invoke(false);
    EXPECT_TRUE(dummyRec.commands.empty()) << dummyRec.text();
    // A dummy dodges in the air too.
    dummy.IsGrounded.Value(false);
    // The local runner in the air only queues its run clip on a lane change, as the event table
    // shows; the dummy must start with the dodge itself.
    dummy.OnChangeTrack.invoke(CharacterBase::OnChangeTrackDirection::Left);
    ASSERT_FALSE(dummyRec.commands.empty());
    EXPECT_EQ(dummyRec.commands.front().name, "dodgeLeft");
}

TEST_F(CharacterRenderingTest, PowerUpModesSwapTheClipListsAndPlayTheirClips) {
    standing(true);
    JetpackState::Instance()->OnStart.invoke(false);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"jetpack"}));
    expectCommands({{ClipKind::CrossFade, "jetpack", eng::ClipPlayer::kDefaultFade}}, "jetpack start");

    rec.clear();
    // A head start of 0 plays nothing. With 1 the turbo clip plays and "jetpack" is queued behind
    // it, because the jetpack start has already made that the only run clip.
    rendering->HandleOnTurboHeadstart(0);
    EXPECT_TRUE(rec.commands.empty()) << rec.text();
    rendering->HandleOnTurboHeadstart(1);
    expectCommands(
        {{ClipKind::CrossFade, "turboHeadstart1", 0.1f}, {ClipKind::CrossFadeQueued, "jetpack", 0.2f}},
        "turbo head start");

    SuperSneakers* sneakers = SuperSneakers::Instance();
    ASSERT_NE(sneakers, nullptr);
    // The flag is set before the switch event and cleared before the return to running, so the
    // rendering sees the sneakers as active in the first call and as gone in the second.
    sneakers->isActive = true;
    sneakers->OnSwitchToSuperSneakers.invoke();
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"superRun"}));
    sneakers->isActive = false;
    rendering->OnSwitchToRunning();
    // The full list of four comes back, not the single "run" that the fixture had put there:
    // leaving a mode refills the lists from the defaults.
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run", "run2", "run3", "run4_long"}));
}

TEST_F(CharacterRenderingTest, RacePropsPickTheirClipAndReturnToRunning) {
    rendering->animations.BOOM = {"Boom01"};
    rendering->CrossFade(HPowerupPropType::Missile, -1);
    expectCommands({{ClipKind::CrossFade, "Boom01", 0.07f}, {ClipKind::CrossFadeQueued, "run", 0.2f}},
                   "missile");
    rec.clear();
    rendering->CrossFade(HPowerupPropType::Shield, -1);
    // A shield has no clip of its own, yet the return to running is still queued.
    expectCommands({{ClipKind::CrossFadeQueued, "run", 0.2f}}, "shield");
    rec.clear();
    rendering->CrossFadePVPCompleteT(99);
    expectCommands({{ClipKind::CrossFade, "Qingzhu_lj", 0.2f}}, "celebration out of range");
}

// The pogo stick's hangtime leaves out the clips the avatar's current outfit excludes.
TEST_F(CharacterRenderingTest, ThePogoHangtimeLeavesOutTheOutfitsExcludedClips) {
    struct Case {
        const char* excluded;  // JSON list of the outfit's excluded names
        std::vector<std::string> hangtime;
    };
    for (const Case& c : {Case{"[]", {"pogo_hangtime", "pogo_hangtime_flip"}},
                          Case{"[\"pogo_hangtime_flip\"]", {"pogo_hangtime"}}}) {
        SCOPED_TRACE(c.excluded);
        CharacterModel* model = rendering->GetCharacterModel();
        ASSERT_NE(model, nullptr);
        CharacterRig* rig = model->CharacterRig();
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->CharacterCustomization(), nullptr);
        // The outfit arrives as a loose part of a content folder of its own.
        testkit::TempDir dir;
        // The content root is global, so the old one is kept and put back right after Customize
        // has loaded the outfit. Left in place, it would point at a folder that goes away with the
        // TempDir.
        const std::string root = eng::Resources::contentRoot();
        std::filesystem::create_directories(dir.file("Prefabs/Characters/Outfits"));
        std::ofstream(dir.file("Prefabs/Characters/Outfits/pogotester_0.node.json"))
            << R"({ "name": "pogotester_0", "components": [ { "type": "CharacterCustomizationBundle",)"
            << R"( "fields": { "_outfit": { "ExcludedAnimationsNames": )" << c.excluded << " } } } ] }";
        eng::Resources::setContentRoot(dir.path());
        rig->CharacterCustomization()->Customize("pogotester", 0, rig->Model(), rig->OutfitModel(),
                                                 rig->HeadModel(), rig, false, false, false, false);
        eng::Resources::setContentRoot(root);
        ASSERT_NE(rig->CharacterCustomization()->OutfitInfo(), nullptr);
        rendering->PogostickOnStart();
        EXPECT_EQ(rendering->animations.HANGTIME, c.hangtime);
        // Ends the pogo mode so that the next outfit starts from a fresh hangtime list.
        rendering->PogostickOnStop();
    }
}

// The route celebration plays its clip only when the player has it; the set piece's hangtime plays
// the hangtime and puts the pogo-stick cloud out.
TEST_F(CharacterRenderingTest, RouteCelebrationAndSetPieceHangtime) {
    struct Case {
        const char* clip;
        std::vector<Expect> commands;
    };
    // An unknown clip name must give no command at all, not a fade to a clip that the player
    // lacks.
    for (const Case& c : {Case{"run", {{ClipKind::CrossFade, "run", 0.1f}}}, Case{"noSuchClip", {}}}) {
        standing(true);
        rendering->animations.ROUTE_CELEBRATE = {c.clip};
        rendering->startRoutine(rendering->RouteCelebrate_Coroutine());
        w.frame();
        expectCommands(c.commands, c.clip);
    }
    CharacterRenderingEffects* fx = rendering->RenderingEffects();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->PogostickParticles(), nullptr);
    // The cloud is switched on by hand first; otherwise finding it off at the end would prove
    // nothing. It is looked at only after 30 frames, so it need not vanish at once.
    fx->SetPogostickParticlesActive(true);
    ASSERT_TRUE(fx->PogostickParticles()->isActiveSelf());
    standing(false);
    rendering->SetPieceTransitionTriggerState_OnHangtime();
    expectCommands({{ClipKind::CrossFade, "hangtime", 0.2f}}, "set piece hangtime");
    for (int i = 0; i < 30; ++i) w.frame();
    EXPECT_FALSE(fx->PogostickParticles()->isActiveSelf());
}

TEST_F(CharacterRenderingTest, BoardBindsItsClipsAndTheTeleportSqueezesAndRestores) {
    eng::Node& board = w.engine.world().create("Board");
    auto& boardPlayer = board.add<eng::ClipPlayer>();
    // With automatic play off, the first command on the board's recorder comes from the switch and
    // not from the player starting by itself.
    boardPlayer.playAutomatically = false;
    testkit::ClipRecorder boardRec(boardPlayer);
    standing(true);
    rendering->OnSwitchToHoverboard(&board, {});
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"h_run"}));
    // The board's half of each pair answers to the character clip's name.
    EXPECT_TRUE(boardPlayer.has("h_run"));
    EXPECT_EQ(rendering->animations.DEFAULT_HOVERBOARD_ANIMATION, "board_idle");
    ASSERT_FALSE(boardRec.commands.empty());
    EXPECT_EQ(boardRec.commands.front().name, "h_getOn");
    EXPECT_FLOAT_EQ(boardRec.commands.front().fade, 0.1f);

    CharacterModel* model = rendering->GetCharacterModel();
    ASSERT_NE(model, nullptr);
    eng::MeshRenderer* body = model->Model();
    ASSERT_NE(body, nullptr);
    // Kept to compare with later: after two overlapping teleports the body must have this same
    // material object back, not the teleport one.
    const auto bodyMaterial = body->sharedMaterial();
    rendering->HandleOnTeleboardStart(0.1f, {}, 100.0f);
    EXPECT_TRUE(rendering->IsTeleportFxActive());
    EXPECT_EQ(body->sharedMaterial().get(), rendering->TeleboardFXMaterial().get());
    // A second teleport during the first restores first: no cache ends up with the teleport material.
    rendering->HandleOnTeleboardStart(0.1f, {}, 100.0f);
    w.frame(1.0f / 40.0f);
    // Part way: flattened along z, taller, and the shader offset rising with it.
    const eng::Vec3 squeezed = model->node().xform().localScale();
    EXPECT_GT(squeezed.z, 0.0f);
    EXPECT_LT(squeezed.z, 1.0f);
    EXPECT_GT(squeezed.y, 1.0f);
    // The shader offset is tied to the flattening: at a z scale of 0.5 it would be 0.1, and it
    // nears 0.2 as z nears 0. The model has no parent during this phase and is put back under the
    // runner at the end.
    EXPECT_NEAR(rendering->TeleboardFXMaterial()->getFloat("Offset"), 0.2f * (1.0f - squeezed.z), 1e-4f);
    EXPECT_EQ(model->node().parent(), nullptr);
    // Ten frames of 0.05 s make 0.5 s, well past the 0.1 s passed to the teleport start.
    for (int i = 0; i < 10; ++i) w.frame(1.0f / 20.0f);
    EXPECT_FALSE(rendering->IsTeleportFxActive());
    EXPECT_TRUE(model->node().xform().localScale() == eng::Vec3::one());
    EXPECT_EQ(body->sharedMaterial(), bodyMaterial);
    EXPECT_EQ(model->node().parent(), &runner->node());

    // Going back to running also lets go of the board, so neither the bound node nor its animation
    // may remain.
    rendering->OnSwitchToRunning();
    EXPECT_EQ(rendering->BoundHoverboard(), nullptr);
    EXPECT_FALSE(rendering->RovurirediZafeAnimation().HasAnimation());
}

TEST_F(CharacterRenderingTest, TheBoardStatesEventsBindAndUnbindTheBoardAndPlayTheirClips) {
    RovurirediZtate* state = runner->BoardState();
    ASSERT_NE(state, nullptr);
    eng::Node& board = w.engine.world().create("Board");
    board.add<eng::ClipPlayer>().playAutomatically = false;
    standing(true);
    RunnerAnimPlayer* sounds = rendering->GetCharacterModel()->node().get<RunnerAnimPlayer>();
    ASSERT_NE(sounds, nullptr);
    // Counts the landing sound as a marker for the whole set of board sounds: 0 before the first
    // board, 1 after it, and 2 if a later switch added the set again.
    auto boardSounds = [sounds] {
        return std::count_if(sounds->AudioClips.begin(), sounds->AudioClips.end(),
                             [](const KeyFrameAudio& k) { return k.clip == "h_landing"; });
    };
    EXPECT_EQ(boardSounds(), 0);
    state->TriggerOnSwitchToHoverboard(&board, {});
    EXPECT_EQ(rendering->BoundHoverboard(), &board);
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"h_run"}));
    // The first board brings the board sounds; later boards add none.
    EXPECT_EQ(boardSounds(), 1);
    rec.clear();
    state->TriggerOnJump();
    ASSERT_FALSE(rec.commands.empty());
    EXPECT_EQ(rec.commands.front().kind, ClipKind::CrossFade);
    state->TriggerOnEndHoverboard();
    EXPECT_EQ(rendering->BoundHoverboard(), nullptr);
    // Ending the board restores the default run clips before the next run event asks for one.
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run", "run2", "run3", "run4_long"}));
    rec.clear();
    state->TriggerOnRun();
    ASSERT_FALSE(rec.commands.empty()) << "the run clip after the board";
    state->TriggerOnSwitchToHoverboard(&board, {});
    EXPECT_EQ(boardSounds(), 1);
}

TEST_F(CharacterRenderingTest, RunningPlacesTheSpeedEventInTheRunClipsOnceAndOnlyTheFirstEventSetsASpeed) {
    auto speedEvents = [this](const char* clip) {
        int n = 0;
        // Only events at exactly 0.1 s are counted, so one placed at another time would show up as
        // a missing one. The comparison adds 0 or 1.
        for (const auto& e : rendering->CharacterAnimation()->state(clip)->clip().events())
            n += e.functionName == "SetAnimationSpeedEvent" && e.time == 0.1f;
        return n;
    };
    // This flag is static and may still be set from an earlier run in the same process; the wait
    // below needs it to start out false.
    RunnerAnimation::addedListeners = false;
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 300 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    ASSERT_EQ(w.game->GetCharacterState(),
              static_cast<NORVAK::Velmor::Characters::States::CharacterState*>(w.game->Running()));
    // The running state begins again (after a flight, say): nothing more is added.
    w.game->SetCharacterState(w.game->Running());
    w.frame();
    for (const char* clip : {"run", "run2", "run3", "run4_long"}) EXPECT_EQ(speedEvents(clip), 1) << clip;
    for (int i = 0; i < 30 && !RunnerAnimation::addedListeners; ++i) w.frame();
    ASSERT_TRUE(RunnerAnimation::addedListeners) << "the first speed event arrived";
    // Later events, in this run and the next, leave a run clip's speed as something else set it.
    eng::ClipState* playing = nullptr;
    // Which of the four run clips was picked is random, so the one playing is looked up.
    for (const char* clip : {"run", "run2", "run3", "run4_long"})
        if (rendering->CharacterAnimation()->isPlaying(clip))
            playing = rendering->CharacterAnimation()->state(clip);
    ASSERT_NE(playing, nullptr);
    // A speed of 2 marks the clip; a later speed event that still acted would overwrite it within
    // the next 90 frames.
    playing->setSpeed(2.0f);
    for (int i = 0; i < 90; ++i) w.frame();
    EXPECT_FLOAT_EQ(playing->speed(), 2.0f);
}

// The run's intro stops the particle systems the model was built with; one parented into the model
// later (an effect skill's, say) keeps playing.
TEST_F(CharacterRenderingTest, TheIntroStopsOnlyTheParticlesTheModelWasBuiltWith) {
    CharacterModel* model = rendering->GetCharacterModel();
    ASSERT_NE(model, nullptr);
    // The emitter is added after the boot has built the model, so it is not among the particle
    // systems known from that time.
    auto& later = w.engine.world().create("LaterSparks", &model->node()).add<eng::ParticleEmitter>();
    later.play();
    ASSERT_TRUE(later.isPlaying());
    w.game->StartNewRun(GameType::Normal);
    for (int i = 0; i < 300 && w.game->GetCharacterState() == nullptr; ++i) w.frame();
    ASSERT_NE(w.game->GetCharacterState(), nullptr);
    EXPECT_TRUE(later.isPlaying());
}

TEST_F(CharacterRenderingTest, TheReviveSequenceReturnsTheRunnerToItsRunningClips) {
    // Jetpack names are put in by hand to leave the lists as after a flight; the revive event has
    // to replace both.
    rendering->animations.RUN = {"jetpack"};
    rendering->animations.DODGE_LEFT = {"jetpack_left"};
    ASSERT_NE(Revive::Instance(), nullptr);
    Revive::Instance()->OnSwitchToRunning.invoke();
    EXPECT_EQ(rendering->animations.RUN, (std::vector<std::string>{"run", "run2", "run3", "run4_long"}));
    EXPECT_NE(rendering->animations.DODGE_LEFT, (std::vector<std::string>{"jetpack_left"}));
}

TEST_F(CharacterRenderingTest, ARebuiltAvatarTakesTheClipsAndTheRunControllerSaysSo) {
    // The reference follows the old model without keeping it alive and reads as null once the
    // model is destroyed, which is what the check after the rebuild uses. A plain pointer would be
    // left dangling.
    eng::Ref<CharacterModel> old(rendering->GetCharacterModel());
    const std::size_t sounds = old->node().get<RunnerAnimPlayer>()->AudioClipsInitialized.size();
    ASSERT_GT(sounds, 0u);
    int told = 0;
    // The subscription lasts as long as this variable, so it has to be held in a name until the
    // count is checked.
    auto c = w.game->OnCharacterModelRecreated.subscribeScoped([&] { ++told; });
    w.game->RecreateCharacterModel();
    w.frame();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(old.get(), nullptr) << "the old avatar is gone";
    CharacterModel* model = rendering->GetCharacterModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->node().parent(), &runner->node());
    ASSERT_NE(rendering->CharacterAnimation(), nullptr);
    EXPECT_TRUE(rendering->CharacterAnimation()->has("run"));
    EXPECT_TRUE(rendering->CharacterAnimation()->has("jump"));
    // Its keyframed sounds answer the events the shared clips already carry, none written twice.
    EXPECT_EQ(model->node().get<RunnerAnimPlayer>()->AudioClipsInitialized.size(), sounds);
    // The event's number must stay below the count of initialized sounds. The clips are shared
    // between the old and the new avatar, so writing the sounds a second time could bring in
    // numbers beyond that count.
    for (const auto& e : rendering->CharacterAnimation()->state("roll")->clip().events())
        EXPECT_LT(e.intParameter, static_cast<int>(sounds));
}

TEST_F(CharacterRenderingTest, AlternateRouteEntryQueuesTheHangtimeUntilTheExitThroughTheAir) {
    standing(false);
    // Entering the route plays only the entry clip and leaves a hangtime queued. Leaving through
    // the air does not clear it; the runner's next hangtime event does, and the hangtime clip
    // still comes first in the record.
    rendering->SwitchToAlternateRoute();
    EXPECT_TRUE(rendering->QueuedHangtime());
    expectCommands({{ClipKind::CrossFade, "routeEnter", 0.1f}}, "entry");
    rendering->SwitchFromAlternateRoute(true);
    rec.clear();
    runner->OnHangtime.invoke();
    EXPECT_FALSE(rendering->QueuedHangtime());
    // The hangtime before the one-shot handler ran with the queue still set.
    ASSERT_FALSE(rec.commands.empty());
    EXPECT_EQ(rec.commands.front().name, "hangtime");
}

}  // namespace

// The train hit's carry runs with crashes switched off for debugging too.
TEST_F(CharacterRenderingTest, ATrainHitCarriesTheRunnerWithCrashesSwitchedOff) {
    // This switch is static, so it is turned off again as soon as the frames have run and before
    // the check.
    DebugSystemManager::NeverDie = true;
    CharacterCamera* rig = w.game->Camera();
    ASSERT_NE(rig, nullptr);
    standing(true);
    const eng::Vec3 from = runner->GamePosition();
    rig->node().xform().setPose({from.x, from.y, from.z - 60}, eng::Quat::identity());
    rig->camera.position = {0, 40, 0};
    runner->OnHitByTrain.invoke();
    for (int i = 0; i < 45; ++i) w.frame(1.0f / 60.0f);
    DebugSystemManager::NeverDie = false;
    // The rig stands level with the runner and the camera 40 above it, so the runner ends 40 - 33
    // = 7 above its start.
    EXPECT_NEAR(runner->GamePosition().y, from.y + 40 - 33, 1e-3f);
}
