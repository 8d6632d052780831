/*
 * Checks the name tags drawn over racers: where a world point lands on a 1280 x 720 UI, how large
 * the tag is, how two overlapping tags are parted, and when a tag or its chat bubble shows.
 * Placement, scale and separation are static functions fed with plain numbers. The other tests
 * build nodes and call the methods by hand, without running a frame. UI positions count from the
 * centre, so x runs from -640 to 640. The half size sits in the static range, which is set before
 * a tag is placed or separated.
 */
#include "pvp/net/PVPHeadInformation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/HRoomData.h"
#include "pvp/rooms/RealPVPGameChatPanel.h"

namespace {
// A scene camera at height 30 looking down the track (+z), 16:9, on a 1280 x 720 UI.
struct View {
    eng::Engine engine;
    // Points into the engine's world, so it is good only while this View lives.
    eng::Camera* cam = nullptr;
    View() {
        eng::Node& n = engine.world().create("SceneCamera");
        n.xform().setPosition({0.0f, 30.0f, 0.0f});
        cam = &n.add<eng::Camera>();
        cam->pixelWidth = 1280.0f;
        cam->pixelHeight = 720.0f;
        PVPHeadInformationItem::range = {640.0f, 360.0f};
    }
    // Projects through the scene camera and hands over the camera's z, from which the lead is
    // counted. The camera stands at z 0, so a racer's z in these tests is also its lead.
    PVPHeadInformationItem::Placement place(eng::Vec3 p, eng::Vec2 distort = {}) const {
        return PVPHeadInformationItem::Place(cam->projectionMatrix() * cam->worldToCameraMatrix(), p,
                                             cam->node().xform().position().z, 10.0f, distort, 0.0f);
    }
};
}  // namespace

TEST(PVPHeadInformation, TagPlacementKeepsTagsOnScreen) {
    View v;
    // The lowest y is -367, 7 beyond the lower edge, and the highest is 326, 34 short of the upper
    // one. Both are whole numbers that a float holds exactly, which lets the loop test for pinning
    // with ==.
    const float bottom = -7.0f - 360.0f, top = 360.0f - 34.0f;
    struct Case {
        const char* name;
        eng::Vec3 racer;
        float scale;
        bool pinned;  // at the bottom edge
        bool flipped;
    } cases[] = {
        {"just ahead, centre lane", {0.0f, 0.0f, 60.0f}, 1.0f, false, false},
        {"800 ahead is drawn as 500 ahead", {0.0f, 0.0f, 800.0f}, 0.7f, false, false},
        {"behind the camera", {0.0f, 0.0f, -20.0f}, 1.0f, true, false},
        {"far to the right", {400.0f, 0.0f, 120.0f}, 1.0f, false, true},
        {"high above", {0.0f, 900.0f, 60.0f}, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        const auto p = v.place(c.racer);
        // The tolerance lets the short leads of 60 and 120 pass as scale 1, though the scale
        // shrinks from a lead of 0 on.
        EXPECT_NEAR(p.scale, c.scale, 0.07f) << c.name;
        EXPECT_LE(p.local.y, top) << c.name;
        EXPECT_GE(p.local.y, bottom) << c.name;
        EXPECT_LE(std::abs(p.local.x), 640.0f) << c.name;
        EXPECT_EQ(p.local.y == bottom, c.pinned) << c.name;
        EXPECT_EQ(p.flipped, c.flipped) << c.name;
    }
    EXPECT_FLOAT_EQ(v.place({0.0f, 900.0f, 60.0f}).local.y, top);
    // 600 and 800 ahead stand at the same place: both are drawn 500 ahead, at the smallest scale.
    const auto far1 = v.place({0.0f, 0.0f, 600.0f}), far2 = v.place({0.0f, 0.0f, 800.0f});
    EXPECT_FLOAT_EQ(far1.local.y, far2.local.y);
    EXPECT_FLOAT_EQ(far1.scale, 0.7f);
    // The shaders bend the world up ahead: the tag follows the bend.
    EXPECT_GT(v.place({0.0f, 0.0f, 300.0f}, {0.0f, 0.001f}).local.y, v.place({0.0f, 0.0f, 300.0f}).local.y);
}

TEST(PVPHeadInformation, ScaleShrinksWithTheLead) {
    EXPECT_FLOAT_EQ(PVPHeadInformationItem::ScaleFor(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(PVPHeadInformationItem::ScaleFor(500.0f), 0.7f);
    // A straight line from 1 at 0 to 0.7 at 500 would give 0.88 here, so the narrow tolerance also
    // holds the shape of the curve.
    EXPECT_NEAR(PVPHeadInformationItem::ScaleFor(200.0f), 0.8875f, 1e-5f);
}

TEST(PVPHeadInformation, OverlappingTagsArePushedApart) {
    PVPHeadInformationItem::range = {640.0f, 360.0f};
    using V = eng::Vec3;
    struct Case {
        const char* name;
        V p0, p1;
        // Index of the tag that has to move, or -1 when neither does; the new place below then has
        // no meaning and is not compared.
        int moved;
        V to;
    } cases[] = {
        {"apart: nothing moves", {0, 0, 0}, {200, 0, 0}, -1, {}},
        {"tag 0 a little above: it goes up", {0, 10, 0}, {5, 0, 0}, 0, {0, 30, 0}},
        {"tag 1 above: it goes up", {5, 0, 0}, {0, 10, 0}, 1, {0, 50, 0}},
        {"no room above: tag 0 goes left", {0, 320, 0}, {10, 315, 0}, 0, {-50, 320, 0}},
        {"no room above or left: tag 1 goes right", {-630, 320, 0}, {-620, 315, 0}, 1, {-570, 315, 0}},
    };
    for (const Case& c : cases) {
        // A tag moved sideways keeps its y and ends 60 from the other one: 10 - 60 = -50 to the
        // left. In the last case the left would be -620 - 60 = -680, beyond -640, so tag 1 goes to
        // -630 + 60 = -570 instead.
        const auto s = PVPHeadInformation::Separate(c.p0, c.p1, 1.0f, 1.0f, 60.0f, 60.0f);
        EXPECT_EQ(s.moved, c.moved) << c.name;
        if (s.moved < 0) continue;
        EXPECT_FLOAT_EQ(s.to.x, c.to.x) << c.name;
        EXPECT_FLOAT_EQ(s.to.y, c.to.y) << c.name;
    }
}

TEST(PVPHeadInformation, UnderTheOctopusOnlyTagsPinnedAtTheBottomStay) {
    View v;
    DummyMgr::ClearDummy();
    Dummy& ahead = DummyMgr::CreateDummy(-1, 0, 0, 0, "ahead", true, "-10000", "");
    Dummy& behind = DummyMgr::CreateDummy(-2, 0, 0, 0, "behind", true, "-10001", "");
    ahead.gamePosition = {0.0f, 0.0f, 120.0f};
    // 30 behind the camera at z 0, so this racer's tag is pinned at the bottom edge, unlike that
    // of the racer 120 ahead.
    behind.gamePosition = {0.0f, 0.0f, -30.0f};
    ahead.ChangeCharacterState(DummyStateType::DummyRunning);
    behind.ChangeCharacterState(DummyStateType::DummyRunning);
    eng::Node& layer = v.engine.world().create("Tags");
    auto& a = v.engine.world().create("A", &layer).add<PVPHeadInformationItem>();
    auto& b = v.engine.world().create("B", &layer).add<PVPHeadInformationItem>();
    a.StartInUI(v.cam, v.cam, &ahead, "ahead", "slick", 10.0f, {}, ahead.UID());
    b.StartInUI(v.cam, v.cam, &behind, "behind", "slick", 10.0f, {}, behind.UID());
    for (auto* t : {&a, &b}) t->SetActiveAccordingToDistance(false);
    a.UpdateInfo();
    b.UpdateInfo();
    EXPECT_FALSE(a.node().isActiveSelf());
    EXPECT_TRUE(b.node().isActiveSelf());
    // Lifting the limit must bring the hidden tag back at its next update, so hiding may not stop
    // the tag from being updated.
    a.SetActiveAccordingToDistance(true);
    a.UpdateInfo();
    EXPECT_TRUE(a.node().isActiveSelf());
    // The dummies are kept statically and would otherwise still be there for the next test.
    DummyMgr::ClearDummy();
}

TEST(PVPHeadInformation, ShowTakesTheUICameraFromTheLayersParents) {
    eng::Engine engine;
    eng::Node& ui = engine.world().create("UICamera");
    eng::Camera& camera = ui.add<eng::Camera>();
    auto& layer = engine.world().create("Tags", &ui).add<PVPHeadInformation>();
    layer.Show();
    EXPECT_EQ(layer._cameraUI, &camera);
}

TEST(PVPHeadInformation, OnlyAShownTagShowsItsRacersChat) {
    eng::Engine engine;
    eng::Node& n = engine.world().create("Tag");
    auto& tag = n.add<PVPHeadInformationItem>();
    eng::Node& bubble = engine.world().create("Bubble", &n);
    tag.m_chatComponent = &bubble.add<RealPVPHeadChat>();
    // No cameras and no dummy are needed for chat: the tag is matched by the user id alone, here
    // "u7".
    tag.StartInUI(nullptr, nullptr, nullptr, "racer", "slick", 10.0f, {}, "u7");
    HChatData chat;
    chat.uid = "u7";
    chat.chatType = RealPVPChatType::FreeWord;
    chat.content = "hi";
    n.activate(false);  // hidden by distance
    HRealPVPRoomManager::onGameChat().invoke(chat);
    // Reads the bubble's own flag, so the inactive parent alone would not make this pass. The same
    // message is sent again below, with only the tag's state changed.
    EXPECT_FALSE(bubble.isActiveSelf());
    n.activate(true);
    HRealPVPRoomManager::onGameChat().invoke(chat);
    EXPECT_TRUE(bubble.isActiveSelf());
}
