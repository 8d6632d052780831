/*
 * Checks where the run's camera aims, how it moves and widens its view, and which clips and
 * effects it plays. Tests about motion build a TrackWorld, whose runner is already under way, and
 * advance it with step(), a sixtieth of a second at a time. Tests about setup build a bare
 * RunWorld, so that nodes or the screen size can be prepared before bootGame(). The camera is
 * fetched again through Instance() in each world it is tested in. The last test reads only the
 * camera record that a movement state carries, with no camera involved.
 */
#include "run/control/CharacterCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Template.h"
#include "engine/platform/Screen.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/RunningState.h"
#include "run/control/RunScene.h"

#include "run/character/TrackFixture.h"

TEST(CharacterCamera, FollowsTheRunningStateAndKeepsTheAimLowInANormalJump) {
    TrackWorld w(110.0f, 60.0f);
    CharacterCamera& cam = *CharacterCamera::Instance();
    EXPECT_EQ(cam.followed, w.game->Running());
    // Two thirds of a second for the aim and the speed to settle, so that the ground aim is a
    // steady baseline.
    for (int i = 0; i < 40; ++i) w.step();
    const float groundAim = cam.Target().y;
    EXPECT_NEAR(groundAim, 20.0f, 0.5f);
    EXPECT_NEAR(cam.Speed(), 110.0f, 5.0f);
    w.runner->Jump();
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        w.step();
        highest = std::max(highest, cam.Target().y);
        // The followed height may lag behind the jump, but only within a band from 5 below the
        // runner to 25 above; the 1e-3 allows for rounding.
        EXPECT_GE(cam.CameraTargetValue().y, w.runner->TransformPosition().y - 5.0f - 1e-3f);
        EXPECT_LE(cam.CameraTargetValue().y, w.runner->TransformPosition().y + 25.0f + 1e-3f);
    }
    EXPECT_NEAR(highest, groundAim, 0.5f);  // a normal jump does not lift the aim

    // One lane to the left moves the aim by three quarters of the lane.
    w.until([&] { return w.runner->IsGrounded.Value(); });
    const float x0 = cam.Target().x;
    w.runner->ChangeTrackBy(-1, 0.2f);
    for (int i = 0; i < 60; ++i) w.step();
    // A lane is 20 wide and left is negative x, so the aim moves by 0.75 * -20 = -15.
    EXPECT_NEAR(cam.Target().x - x0, -15.0f, 0.2f);
}

TEST(CharacterCamera, TunnelDipsDeepestInTheMiddleAndGulpsIgnoreASecondRequest) {
    TrackWorld w(100.0f, 60.0f);
    CharacterCamera& cam = *CharacterCamera::Instance();
    w.runner->SetGamePosition({0, w.runner->GamePosition().y, 400});
    for (int i = 0; i < 30; ++i) w.step();
    const float before = cam.Position().y;
    cam.EnterCameraModifierCollider(100.0f);
    for (int i = 0; i < 30; ++i) w.step();  // 50 units in: the middle of the tunnel
    EXPECT_NEAR(cam.Position().y - before, -20.0f, 1.5f);
    // Now 62 steps in, about 103 units at speed 100: just past the 100-unit tunnel, so the dip
    // must be gone.
    for (int i = 0; i < 32; ++i) w.step();
    EXPECT_NEAR(cam.Position().y, before, 1.0f);

    const float fov = cam.camera.fieldOfView;
    cam.FOVGip(0.8f, 1.2f);
    cam.FOVGip(0.8f, 2.0f);  // ignored while one runs
    // 24 steps are 0.4 s, half of the 0.8 s gulp, where it peaks at 1.2 times the field of view.
    // Had the second request been taken, its factor of 2 would break the 3% tolerance.
    for (int i = 0; i < 24; ++i) w.step();
    EXPECT_NEAR(cam.camera.fieldOfView, fov * 1.2f, fov * 0.03f);
    // 54 steps make 0.9 s, past the gulp's end, so the field of view must be back exactly.
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_FLOAT_EQ(cam.camera.fieldOfView, fov);
}

TEST(CharacterCamera, FinishEffectStartsHiddenAndShowsOnRequest) {
    RunWorld w;
    // Hung under the rig before the boot, so that it is already there when the camera wakes.
    eng::Node& fx = w.engine.world().create("PVPFinishFX", w.gameNode->findChild("CharacterCamera"));
    w.bootGame();
    w.frame();
    CharacterCamera& cam = *CharacterCamera::Instance();
    ASSERT_EQ(cam.PVPFinishFX(), &fx);
    EXPECT_FALSE(fx.isActiveSelf());
    cam.PlayPVPFinishFX();
    EXPECT_TRUE(fx.isActiveSelf());
    cam.StopPVPFinishFX();
    EXPECT_FALSE(fx.isActiveSelf());
}

// A caller may reach the camera before its wake: it comes initialised, and the wake does not set it up
// a second time.
TEST(CharacterCamera, InstanceInitialisesACameraFoundBeforeItsWakeOnce) {
    RunWorld w;
    eng::Node& rig = *w.gameNode->findChild("CharacterCamera");
    rig.xform().setPosition({0, 0, 50});
    CharacterCamera* cam = CharacterCamera::Instance();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->LastZ(), 50.0f);
    // The rig is moved between the two setups: a second one at the wake would record 80 instead of
    // 50.
    rig.xform().setPosition({0, 0, 80});
    w.bootGame();
    EXPECT_FLOAT_EQ(cam->LastZ(), 50.0f);
}

TEST(CharacterCamera, TheSecondSuperVipTierLiftsTheAimInANormalJump) {
    TrackWorld w(110.0f, 60.0f);
    PlayerInfo::Instance().DailyRecords().OpenSuperVIP2(true);
    CharacterCamera& cam = *CharacterCamera::Instance();
    for (int i = 0; i < 40; ++i) w.step();
    const float groundAim = cam.Target().y;
    w.runner->Jump();
    float highest = groundAim;
    // Half a second of jump. As the aim gains half the height, passing by more than 3 needs a
    // runner over 6 units up.
    for (int i = 0; i < 30; ++i) {
        w.step();
        highest = std::max(highest, cam.Target().y);
    }
    // Half of the height above the last ground: a normal jump alone would keep the aim where it was.
    EXPECT_GT(highest, groundAim + 3.0f);
}

TEST(CharacterCamera, MenuFieldOfViewWidensOnlyOnScreensTallerThanNineBySixteen) {
    struct Case {
        int width, height;
        bool adapted;
    };
    // 1080x1920 and 720x1280 are both 0.5625, exactly nine by sixteen, and keep the fixed value,
    // so the ratio decides and not the pixel count. 1080x2400 is 0.45, which makes the expected
    // angle the running one divided by 0.45, about 2.2 times as wide.
    for (const Case c : {Case{1080, 1920, false}, Case{1080, 2400, true}, Case{720, 1280, false}}) {
        eng::Screen::setSize(c.width, c.height);
        {
            RunWorld w;
            w.bootGame();
            const CharacterCamera& cam = *CharacterCamera::Instance();
            const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
            const float expected = c.adapted ? w.game->Running()->cameraFOV / aspect : 74.5714f;
            EXPECT_NEAR(cam.MenuFieldOfView, expected, 1e-3f) << c.width << "x" << c.height;
        }
        // The world is gone by now, and the checks above do not return early, so the size is put
        // back for every case and later tests do not inherit it.
        eng::Screen::resetForTests();
    }
}

TEST(CharacterCamera, TheIntroAndTheMenuPlayTheirClipsOnTheRigsClipPlayer) {
    RunWorld w;
    eng::Node& rig = *w.gameNode->findChild("CharacterCamera");
    eng::ClipPlayer& player = w.engine.world().create("CameraAnimation", &rig).add<eng::ClipPlayer>();
    // With automatic play off, a clip found playing was started by the game. The clips loop, so
    // none ends by itself before it is checked.
    player.playAutomatically = false;
    for (const char* name : {"startPan", "menuIdle"})
        player.addClip(std::make_shared<eng::Clip>(name, 2.0f, 30.0f, eng::WrapMode::Loop), name);
    w.bootGame();
    w.frame();
    w.frame();
    EXPECT_TRUE(player.isPlaying("menuIdle"));
    w.game->StartNewRun(GameType::Normal);
    w.frame();
    EXPECT_TRUE(player.isPlaying("startPan"));
    EXPECT_TRUE(player.enabled());
}

// A state that writes the camera's points itself may put the aim ahead of the camera point: the camera
// looks at the aim where it stands, not at the aim moved to the camera point's depth.
TEST(CharacterCamera, AStateThatWritesThePointsIsLookedAtWhereItsAimStands) {
    TrackWorld w(110.0f, 60.0f);
    CharacterCamera& cam = *CharacterCamera::Instance();
    NORVAK::Velmor::Cameras::CameraData flight;
    flight._cameraDataMode =
        NORVAK::Velmor::Cameras::CameraDataMode::CameraUpdateEnabled_DoNotUseMyCameraData;
    cam.SetCameraDataForcefully(flight);
    // The aim is 60 ahead and 50 below. Seen from the camera point, the direction is about (0,
    // -0.64, 0.77); an aim pulled back to depth 500 would give straight down, (0, -1, 0).
    const eng::Vec3 camPoint{0.0f, 60.0f, 500.0f}, aim{0.0f, 10.0f, 560.0f};
    cam.Position(camPoint);
    cam.Target(aim);
    w.step();
    const eng::Xform& rig = w.gameNode->findChild("CharacterCamera")->xform();
    // Read after the step, so the wanted direction starts from where the eye really ended up.
    const eng::Vec3 eye = cam.CameraWorldPosition();
    // The camera has a rotation of its own on top of the rig's; both are needed to get the
    // direction it looks in.
    const eng::Vec3 forward = rig.rotation() * cam.camera.rotation * eng::Vec3{0.0f, 0.0f, 1.0f};
    const eng::Vec3 wanted = (aim - eye).normalized();
    EXPECT_NEAR(forward.x, wanted.x, 1e-3f);
    EXPECT_NEAR(forward.y, wanted.y, 1e-3f);
    EXPECT_NEAR(forward.z, wanted.z, 1e-3f);
}

// Every field of a movement state's camera record is set by its scene, the mode by its name.
TEST(CharacterCamera, AStatesSceneSetsEveryFieldOfItsCameraRecord) {
    // Comes before the template, whose JSON names its component type by string.
    RunScene::RegisterTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "JetpackState", "components": [
        {"type": "JetpackState", "fields": {"_cameraData": {
            "_cameraDataMode": "CameraUpdateEnabled_UseMyCameraData", "_useLastGroundedY": true,
            "_fieldOfView": {"target": 55, "smoothTime": 0.5}, "_transformTweenDuration": 0.25}}}]})"),
                                             "JetpackState.node.json");
    // Stops the test here on a failed parse, before the pointer is used.
    ASSERT_NE(tpl, nullptr);
    RunWorld w;
    eng::Node& n = tpl->instantiate(w.engine.world(), nullptr, "JetpackState", nullptr, nullptr);
    const NORVAK::Velmor::Cameras::CameraData& d = n.get<JetpackState>()->CameraData();
    EXPECT_EQ(d._cameraDataMode,
              NORVAK::Velmor::Cameras::CameraDataMode::CameraUpdateEnabled_UseMyCameraData);
    EXPECT_TRUE(d._useLastGroundedY);
    // The three numbers all differ, so a value stored in the wrong field would show.
    EXPECT_FLOAT_EQ(d._fieldOfView.target, 55.0f);
    EXPECT_FLOAT_EQ(d._fieldOfView.smoothTime, 0.5f);
    EXPECT_FLOAT_EQ(d._transformTweenDuration, 0.25f);
}
