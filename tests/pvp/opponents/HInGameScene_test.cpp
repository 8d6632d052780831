/*
 * Checks the race HUD: its energy gauge, quit rules, prop button and treasure cell, the small view
 * of a struck racer, and how a quit is sent and settled. A hit travels from HPowerupManager's
 * onHitTarget event to the HUD, which makes one HHitDisplay from its template and hangs it under
 * the racer's model until its time ends or the racer goes. ConfirmQuit gives the race up and
 * leaves the HUD waiting for a settlement, which TakeSettlement accepts once. Dummies, managers,
 * settings and network state are static, so the tests reset those they change.
 */
#include "pvp/opponents/HInGameScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureCells.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/control/PvpDirector.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"
#include "testkit/RoomServer.h"
#include "testkit/TempDir.h"

TEST(HInGameScene, GaugeHeightIsEnergyOverTheReleaseValueCutTowardZero) {
    // A full gauge is 52 high, so 3 / 10 gives 15.6 and is cut to 15. The ratio is not held at 1:
    // 7 / 3 gives 121.33 and thus 121. A release value of 0 yields 0 instead of a division by
    // zero.
    struct Case {
        int energy;
        float release;
        int height;
    } cases[] = {{5, 10.0f, 26},  {3, 10.0f, 15}, {0, 10.0f, 0},
                 {10, 10.0f, 52}, {4, 0.0f, 0},   {7, 3.0f, 121}};
    for (const Case& c : cases)
        EXPECT_EQ(RealPVPEnergyButton::GaugeHeight(c.energy, c.release), c.height)
            << c.energy << "/" << c.release;
}

TEST(HInGameScene, QuitButtonAndBlockingProps) {
    // With the flag clear, 3 permits a quit; with it set, 3 and 30 refuse while 29 permits. The
    // rule is therefore no threshold, and a plain greater-or-less comparison would break one of
    // these lines.
    EXPECT_TRUE(HInGameScene::QuitAllowed(false, 3));
    EXPECT_TRUE(HInGameScene::QuitAllowed(true, 29));
    EXPECT_FALSE(HInGameScene::QuitAllowed(true, 3));
    EXPECT_FALSE(HInGameScene::QuitAllowed(true, 30));
    using P = HPowerupPropType;
    for (P t : {P::Missile, P::Fly, P::Peel, P::Bubble, P::Lightning}) EXPECT_TRUE(HInGameScene::Blocks(t));
    // Empty belongs with the props that do not block, so the question may also be asked when there
    // is no prop.
    for (P t : {P::Empty, P::Shield, P::Octopus, P::Devil, P::Energy}) EXPECT_FALSE(HInGameScene::Blocks(t));
    EXPECT_EQ(PropSpriteName(P::Octopus), "pic_zhangyu");
    // A number without a picture of its own gives an empty name, not some other prop's sprite.
    EXPECT_EQ(PropSpriteName(static_cast<P>(3)), "");
}

namespace {
// A hit view as its template makes it: a camera and a backdrop of three pieces, one shot per lane.
struct HitView {
    // Declared before view and frame because both are made from its world in the initializer list,
    // and members are built in the order of their declaration.
    eng::Engine engine;
    HHitDisplay& view;
    eng::Node& frame;
    HitView()
        : view(engine.world().create("HitView").add<HHitDisplay>()), frame(engine.world().create("Frame")) {
        eng::World& w = engine.world();
        view._camera = &w.create("Camera", &view.node());
        view._cameraRef = &view._camera->add<eng::Camera>();
        view._envRoot = &w.create("Env", &view.node());
        for (int i = 0; i < 3; ++i) {
            view._environments.push_back(&w.create("Piece" + std::to_string(i), view._envRoot));
            // Show has to lay the pieces out along z, replacing the 999, and must leave the 5 in x
            // as it is; the first test of the view checks both.
            view._environments.back()->xform().setLocalPosition({5.0f, 1.0f, 999.0f});
        }
        // These lists are indexed by lane, 0 to 2, and their entries differ, so a wrong index
        // shows in the checks. The Dog lists hold the angles and fields of view used for Lightning
        // in place of the ordinary ones.
        view._envRootPositions = {{20, 0, 0}, {0, 0, 0}, {-20, 0, 0}};
        view._cameraPositions = {{-6, 12, -30}, {0, 12, -30}, {6, 12, -30}};
        view._cameraRotations = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
        view._cameraDogRotations = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
        view._cameraFieldOfView = {40, 41, 42};
        view._cameraDogFieldOfView = {50, 51, 52};
        w.create("Picture", &frame).add<ui::Picture>();
        // Off at the start, so that Show can be seen to switch it on.
        frame.activate(false);
    }
    float pieceZ(int i) const {
        return view._environments[static_cast<std::size_t>(i)]->xform().localPosition().z;
    }
};

// The racer belongs to DummyMgr, and the returned reference is good until ClearDummy. The lane has
// to be set before a hit because Show picks the shot by it, and the model attached because the
// view becomes its child.
Dummy& racerOnLane(eng::Node& scene, int id, int lane) {
    NORVAK::Velmor::Characters::CharacterRendering::registerType();  // the racer's model
    Dummy& d = DummyMgr::CreateDummy(id, 0, 0, 0, "racer", false, "", "");
    d.currentLane = lane;
    d.AttachModel(scene);
    return d;
}
}  // namespace

TEST(HInGameScene, HitViewRidesOnTheStruckRacerWithItsLanesShotForAtMostTwoSeconds) {
    HitView h;
    DummyMgr::ClearDummy();
    eng::Node& scene = h.engine.world().create("Scene");
    Dummy& racer = racerOnLane(scene, 7, 2);
    ASSERT_NE(racer.model(), nullptr);
    // Asks for 3 seconds, but the view limits itself to 2, as the duration check below confirms.
    ASSERT_TRUE(h.view.Show(&racer, HPowerupPropType::Lightning, HSpecialPropType::Empty, 3.0f, &h.frame));
    // The lightning's dog is seen from its own angles, the racer's lane picks the entry.
    EXPECT_EQ(h.view._camera->xform().localPosition(), (eng::Vec3{6, 12, -30}));
    EXPECT_NEAR(h.view._camera->xform().localRotation().eulerAngles().x, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(h.view._cameraRef->fieldOfView, 52.0f);
    EXPECT_EQ(h.view._envRoot->xform().localPosition(), (eng::Vec3{-20, 0, 0}));
    // Lane 7 is brought down to the last entry, 2, and a Missile reads the ordinary list, hence 42
    // and not 52.
    EXPECT_FLOAT_EQ(h.view.ShotFor(7, HPowerupPropType::Missile).fieldOfView,
                    42.0f);  // a bad lane is held in
    for (int i = 0; i < 3; ++i) {
        // The pieces are 180 long and laid end to end around the racer: -180, 0 and 180.
        EXPECT_FLOAT_EQ(h.pieceZ(i), -180.0f + 180.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(h.view._environments[static_cast<std::size_t>(i)]->xform().localPosition().x, 5.0f);
    }
    EXPECT_EQ(h.view.node().parent(), racer.model());
    EXPECT_EQ(h.view.node().xform().localPosition(), eng::Vec3::zero());
    EXPECT_EQ(h.view.dummyID(), 7);
    EXPECT_FLOAT_EQ(h.view.duration(), 2.0f);
    EXPECT_TRUE(h.frame.isActiveSelf());
    ASSERT_NE(h.view.picture(), nullptr);
    EXPECT_EQ(h.frame.findInTree<ui::Picture>(true)->renderTarget, h.view.picture());
    EXPECT_EQ(h.view._cameraRef->targetTexture, h.view.picture());

    // The refusal must leave the running time alone. Had this 1 second replaced the 2, the step of
    // 1.5 below would already end the view; as it is, 0.5 remains and the 0.6 after it brings the
    // total to 2.1.
    EXPECT_FALSE(h.view.Show(&racer, HPowerupPropType::Lightning, HSpecialPropType::Empty, 1.0f, &h.frame))
        << "a second hit of the same kind while the first shows";
    EXPECT_TRUE(h.view.Step(1.5f));
    EXPECT_FALSE(h.view.Step(0.6f));
    // Both types go back to Empty at the end. If they stayed, the next hit of the same kind would
    // look like a repeat and be refused.
    EXPECT_EQ(h.view.lastHitType(), HPowerupPropType::Empty);
    EXPECT_EQ(h.view.lastHitSpecialType(), HSpecialPropType::Empty);
    EXPECT_FALSE(h.view.dummyID().has_value());
    EXPECT_FALSE(h.frame.isActiveSelf());
    EXPECT_FALSE(h.view.node().isActiveSelf());
    EXPECT_EQ(h.view.node().parent(), nullptr) << "the view leaves the racer when its time is up";

    // The same view is taken up again for another racer. Lane 0 and a Missile select the first
    // ordinary entries, angle 1 and field of view 40, not the 10 and 50 of the Dog lists.
    Dummy& left = racerOnLane(scene, 8, 0);
    ASSERT_TRUE(h.view.Show(&left, HPowerupPropType::Missile, HSpecialPropType::Empty, 1.0f, &h.frame));
    EXPECT_NEAR(h.view._camera->xform().localRotation().eulerAngles().x, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(h.view._cameraRef->fieldOfView, 40.0f);
    EXPECT_EQ(h.view._envRoot->xform().localPosition(), (eng::Vec3{20, 0, 0}));
    EXPECT_EQ(h.view.node().parent(), left.model());
    DummyMgr::ClearDummy();
}

// The backdrop runs past a racer who runs on under the prop, by a tenth of its speed per second, and a
// piece that falls two lengths behind comes round to the front.
TEST(HInGameScene, HitViewBackdropScrollsOnlyPastARacerWhoRunsOn) {
    using P = HPowerupPropType;
    using S = HSpecialPropType;
    // Scrolling depends on both types: a Missile alone leaves the backdrop still, while the same
    // Missile with HolySheild lets it run, because the racer runs on.
    const struct {
        P type;
        S special;
        bool scrolls;
    } cases[] = {{P::Octopus, S::Empty, true},  {P::Devil, S::Empty, true}, {P::Missile, S::HolySheild, true},
                 {P::Missile, S::Empty, false}, {P::Fly, S::Empty, false},  {P::Lightning, S::Empty, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new view for each row, so the pieces start from -180, 0 and 180 again however far the
        // last row moved them.
        HitView h;
        DummyMgr::ClearDummy();
        Dummy& racer = racerOnLane(h.engine.world().create("Scene"), 3, 1);
        // This dummy is not driven by the phone, so it takes the streamed speed as it is; 1900
        // moves the backdrop by 190 a second.
        racer.charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1900.0f);
        ASSERT_TRUE(h.view.Show(&racer, c.type, c.special, 3.0f, &h.frame));
        EXPECT_EQ(HHitDisplay::Scrolls(c.type, c.special), c.scrolls);
        EXPECT_TRUE(h.view.Step(1.0f));
        if (c.scrolls) {
            // Piece 0 reaches -370, beyond two lengths (-360), so it gains 3 * 180 = 540 and lands
            // at 170. Piece 1 at -190 is not far enough behind to wrap, and the three remain 180
            // apart.
            EXPECT_FLOAT_EQ(h.pieceZ(0), 170.0f);  // -180 - 190 wraps by three lengths
            EXPECT_FLOAT_EQ(h.pieceZ(1), -190.0f);
            EXPECT_FLOAT_EQ(h.pieceZ(2), -10.0f);
        } else {
            EXPECT_FLOAT_EQ(h.pieceZ(0), -180.0f);
            EXPECT_FLOAT_EQ(h.pieceZ(2), 180.0f);
        }
        DummyMgr::ClearDummy();
    }
}

// The HUD makes the one view from its template on the first hit of a running racer; the view goes
// with the racer's model when the racer leaves the race first, and the frame with it.
TEST(HInGameScene, HitOfARunningRacerMakesTheOneViewFromItsTemplate) {
    eng::Engine engine;
    eng::World& w = engine.world();
    DummyMgr::ClearDummy();
    HInGameScene::registerType();  // the view's template
    auto& hud = w.create("Race").add<HInGameScene>();
    // The HUD is given a path and not a finished view; the view is made by the first accepted hit,
    // which is why Instance is still null after the refused ones.
    hud._hitDisplayPrefab = "Prefabs/HPowerup/HitDisplay";
    eng::Node& frame = w.create("Frame", &hud.node());
    w.create("Picture", &frame).add<ui::Picture>();
    hud._conHitDisplay = &frame;
    hud.Show();
    Dummy& racer = racerOnLane(w.create("Scene"), 5, 1);
    // Hits are sent through the manager's event and not by calling the HUD, so its subscription is
    // tested together with its handler.
    auto& hit = HPowerupManager::instance().onHitTarget();
    // Two hits to be ignored: one without a racer, and one on a racer who has a model but does not
    // run yet. Neither may make the view or switch the frame on.
    hit.invoke(nullptr, HPowerupPropType::Missile, HSpecialPropType::Empty, 1.0f);
    hit.invoke(&racer, HPowerupPropType::Missile, HSpecialPropType::Empty, 1.0f);
    EXPECT_EQ(HHitDisplay::Instance(), nullptr) << "a racer not yet running";
    EXPECT_FALSE(frame.isActiveSelf());

    racer.ChangeCharacterState(DummyStateType::DummyRunning);
    hit.invoke(&racer, HPowerupPropType::Missile, HSpecialPropType::Empty, 1.0f);
    HHitDisplay* view = HHitDisplay::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->node().parent(), racer.model());
    EXPECT_EQ(view->dummyID(), 5);
    EXPECT_TRUE(frame.isActiveSelf());
    // A different prop may replace the hit being shown before its second is up; a repeat of the
    // same kind would be refused.
    hit.invoke(&racer, HPowerupPropType::Fly, HSpecialPropType::Empty, 1.0f);
    EXPECT_EQ(HHitDisplay::Instance(), view) << "one view, taken again";
    EXPECT_EQ(view->lastHitType(), HPowerupPropType::Fly);

    // The view is a child of the racer's model and goes with it. The checks wait for one engine
    // frame, in which the removal and the HUD's reaction to it can take place.
    DummyMgr::ClearDummy();
    engine.runFrame(0.02);
    EXPECT_EQ(HHitDisplay::Instance(), nullptr);
    EXPECT_FALSE(frame.isActiveSelf());
}

namespace {
using Result = GenericNetworkManager::NetworkResult;
// Builds a reply whose two codes report success, so a test varies the JSON alone. contentCode is
// not derived from the "code" inside the JSON, which is why the failed reply sets it by hand.
Result reply(const char* json) {
    Result r;
    r.resultCode = 0;
    r.contentCode = 0;
    r.jsonData = MyJsonData::Json::parse(json);
    return r;
}
}  // namespace

TEST(HInGameScene, SettlementAfterAQuitTakesOnlyTheOwnEntry) {
    eng::Engine engine;
    auto& hud = engine.world().create("Race").add<HInGameScene>();
    LeagueMatchMgr::Instance().ResetForTests();
    // Known scores in place beforehand let the array check below tell a slot that was kept from
    // one that was written.
    LeagueMatchMgr::Instance().matchScore = {7, 8, 9};
    const std::string own = Corvala::_userid();
    // Not waiting: nothing is taken.
    EXPECT_FALSE(hud.TakeSettlement(reply(R"({"code":0,"data":{"settle":[]}})")));
    hud.ConfirmQuit();  // a ranked race: the HUD now waits for its settlement
    ASSERT_TRUE(hud.waitingForSettlement());
    EXPECT_EQ(hud.settleRequestsLeft(), HInGameScene::kSettleRequests);
    Result failed = reply(R"({"code":1})");
    failed.contentCode = 1;
    EXPECT_FALSE(hud.TakeSettlement(failed));
    for (const char* malformed :
         {R"({"code":0})", R"({"code":0,"data":{}})", R"({"code":0,"data":{"settle":"oops"}})"}) {
        SCOPED_TRACE(malformed);
        // A new capture for each reply, so the counts start at zero. Malformed data must be logged
        // below warning level and refused without ending the wait.
        testkit::LogCapture log;
        EXPECT_FALSE(hud.TakeSettlement(reply(malformed)));
        EXPECT_TRUE(log.contains("------中途退出游戏拉取结算结果异常 ："));
        EXPECT_EQ(log.count(eng::LogLevel::Warning) + log.count(eng::LogLevel::Error), 0);
    }
    EXPECT_FALSE(hud.TakeSettlement(reply(R"({"code":0,"data":{"settle":[{"uid":"someone else"}]}})")));
    // After the failed, the malformed and the foreign reply the HUD still waits, so a later reply
    // can end the race.
    EXPECT_TRUE(hud.waitingForSettlement());
    // Numbers arrive as strings and become ints, so "21" gives 21. The detail keys count from 1:
    // "1" puts 40 into slot 0, the absent "2" leaves slot 1 at 8, and the unreadable "3" sets slot
    // 2 to 0.
    const std::string good =
        R"({"code":0,"data":{"settle":[{"uid":")" + own +
        R"(","matchKey":"21","states":"2","rank":"500000000"}],"detail":{"1":"40","3":"x"}}})";
    // Differs from the rank in the reply, so finding 7 afterwards proves that the cached rank was
    // left alone.
    RealPVPManager::Instance().DataControl().SetCachePvpRankData(7);
    EXPECT_TRUE(hud.TakeSettlement(reply(good.c_str())));
    EXPECT_FALSE(hud.waitingForSettlement());
    EXPECT_EQ(hud.settleRequestsLeft(), 0);
    EXPECT_EQ(LeagueMatchMgr::Instance().matchKey, 21);
    EXPECT_EQ(LeagueMatchMgr::Instance().states, 2);
    EXPECT_EQ(LeagueMatchMgr::Instance().matchScore,
              (std::array<int, 3>{40, 8, 0}));  // "2" absent, "3" unreadable
    EXPECT_EQ(RealPVPManager::Instance().DataControl().CachePvpRankData(), 7)
        << "the quit's settlement only ends the race; the race's own settlement reads the places";
    EXPECT_FALSE(hud.TakeSettlement(reply(good.c_str())));  // a late repeat changes nothing
    LeagueMatchMgr::Instance().ResetForTests();
}

// The controls of a race: a prop's picture on its button's face and in its icon, and the worn treasure
// shown when the race starts only for a player past his first mission set, with treasures on and a SIM.
TEST(HInGameScene, PropButtonsShowTheirPropAndTheTreasureCellItsRules) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Node& root = w.create("Race");
    auto& button = w.create("Prop", &root).add<ui::Sprite>();
    // A face of its own to begin with, so the later name can be seen to come from the collected
    // prop.
    button.spriteName = "pvp_btn_round";
    auto& icon = w.create("Icon", &button.node()).add<ui::Sprite>();
    eng::Node& holder = w.create("Holder", &root);
    auto& cell = w.create("Cell", &holder).add<TreasureDesItem>();
    auto& hud = root.add<HInGameScene>();
    hud._btnPowerup = &button.node().add<ui::Button>();
    hud._imgPowerup = &icon;
    hud.treausureItem = &cell;
    // The manager is a singleton, so it is emptied before and after; a prop held over from another
    // test could otherwise show up on this button.
    HPowerupManager::instance().Clear();
    HPowerupManager::instance().CollectPowerupProp(HPowerupPropType::Missile);
    EXPECT_EQ(icon.spriteName, "pic_boom");
    EXPECT_EQ(button.spriteName, "pic_boom");
    EXPECT_TRUE(button.node().isActiveSelf());
    HPowerupManager::instance().Clear();

    // The rows overwrite this global, so its value is kept here and put back after the loop.
    const bool hadSim = Globals::hasSIM;
    // Each row after the first breaks one of the three conditions and keeps the other two, so a
    // failing row names the rule that was lost.
    const struct {
        const char* what;
        int missionSets;
        bool treasures, sim, shown;
    } cases[] = {
        {"past the first set", 2, true, true, true},
        {"first set only", 1, true, true, false},
        {"treasures off", 2, false, true, false},
        {"no SIM", 2, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Instance().Missions().missionCompletedSum(c.missionSets);
        OnlineSettings::SetForTests({{"Treasure", c.treasures ? "true" : "false"}});
        Globals::hasSIM = c.sim;
        // The cell's parent is what gets switched. It begins in the opposite state, so EnableUI
        // has to act in both directions and a call that did nothing would fail the row.
        holder.activate(!c.shown);
        hud.EnableUI();
        EXPECT_EQ(holder.isActiveSelf(), c.shown);
    }
    Globals::hasSIM = hadSim;
    // Settings and player data are static too; without these resets the last row's mission count
    // and treasure switch would carry over.
    OnlineSettings::ResetForTests();
    PlayerInfo::Reset();
}

// The hit view of the template frames the whole struck racer, feet to cap (the runner stands about 19
// tall), on every lane and in the lightning's own angles, in the HUD picture's proportions.
TEST(HInGameScene, HitViewOfTheTemplateShowsTheWholeRacer) {
    eng::Engine engine;
    eng::World& w = engine.world();
    DummyMgr::ClearDummy();
    HInGameScene::registerType();
    auto& hud = w.create("Race").add<HInGameScene>();
    hud._hitDisplayPrefab = "Prefabs/HPowerup/HitDisplay";
    eng::Node& frame = w.create("Frame", &hud.node());
    ui::Picture& picture = w.create("Picture", &frame).add<ui::Picture>();
    // About 1.44 to 1. The proportions decide how much width goes with a given height, and they
    // are set before the first hit because that is when the view is made.
    picture.width = 196;
    picture.height = 136;
    hud._conHitDisplay = &frame;
    hud.Show();
    eng::Node& scene = w.create("Scene");
    auto& hit = HPowerupManager::instance().onHitTarget();
    for (int lane = 0; lane < 3; ++lane) {
        // Racers of the earlier lanes stay in the scene; the ids 20, 21 and 22 keep them apart.
        Dummy& racer = racerOnLane(scene, 20 + lane, lane);
        racer.ChangeCharacterState(DummyStateType::DummyRunning);
        for (HPowerupPropType type : {HPowerupPropType::Missile, HPowerupPropType::Lightning}) {
            hit.invoke(&racer, type, HSpecialPropType::Empty, 1.0f);
            HHitDisplay* view = HHitDisplay::Instance();
            ASSERT_NE(view, nullptr);
            ASSERT_EQ(view->lastHitType(), type);
            // The camera comes from the template itself and not from lists filled in by the test
            // as in HitView, so a change to the template's angles or fields of view is caught
            // here.
            const eng::Camera& camera = *view->_cameraRef;
            const eng::Vec3 feet = racer.model()->xform().position();
            // The model's origin is at the feet and the cap 19 above it. Viewport coordinates run
            // from 0 to 1 across the picture, so 0.05 and 0.95 leave a margin of a twentieth. The
            // check on z comes with them because a point behind the camera could still have x and
            // y in range.
            for (float y : {0.0f, 19.0f}) {
                const eng::Vec3 p = camera.worldToViewportPoint(feet + eng::Vec3{0.0f, y, 0.0f});
                SCOPED_TRACE("lane " + std::to_string(lane) + ", prop " +
                             std::to_string(static_cast<int>(type)) + ", height " + std::to_string(y));
                EXPECT_GT(p.z, 0.0f);
                EXPECT_GT(p.x, 0.05f);
                EXPECT_LT(p.x, 0.95f);
                EXPECT_GT(p.y, 0.05f);
                EXPECT_LT(p.y, 0.95f);
            }
            // 5 seconds exceed the 2 a view may last, so it ends and leaves this racer before the
            // next hit.
            EXPECT_FALSE(view->Step(5.0f)) << "its time is up";
        }
    }
    DummyMgr::ClearDummy();
}

// The quit dialog leaves the room, then gives the race up to the room logic, in every kind of race. Here the
// phone is connected to the race service outside any room, so the leave keeps the connection and whatever the
// dialog sends reaches the room server.
TEST(HInGameScene, TheQuitDialogSurrendersInEveryRaceKind) {
    using NetDirectorTypes::tLeagueType;
    // The league handed to OnClickPvp is what differs between the passes; the name labels a
    // failure.
    struct Case {
        const char* name;
        tLeagueType league;
    };
    const Case cases[] = {{"ranked race", tLeagueType::None},
                          {"league race", tLeagueType::League},
                          {"friend room race", tLeagueType::FriendRoom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine engine;
        testkit::RoomServer server;
        // Network state is static and outlives the engine of a pass, so it is reset before a new
        // NetDirector is made and again at the end.
        NetDirector::ResetStatics();
        NetDirector& net = engine.world().create("Net").add<NetDirector>();
        ASSERT_TRUE(NetDirector::SetServerIP("127.0.0.1:" + std::to_string(server.port())));
        // The race kind is remembered at once; its enter sequence waits for frames this test never runs.
        engine.world()
            .create("Director")
            .add<PvpDirector>()
            .OnClickPvp(NetDirectorTypes::tRoomType::KP2, c.league, "quit");
        ASSERT_NE(net.ConnectToMasterServer(), nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // This test runs no engine frames, so the client is serviced by hand. The deadline ends
        // the loop when no connection comes about, and the ASSERT after it reports that.
        while (!net.Client().connectedToMaster() && std::chrono::steady_clock::now() < deadline) {
            net.Client().service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(net.Client().connectedToMaster());
        engine.world().create("Hud").add<HInGameScene>().ConfirmQuit();
        using NetDirectorTypes::RuleType;
        // Searches the received operations for one with the rule's number in parameter 0 and the
        // uid in parameter 1. The pointers are tested before use, so operations lacking either
        // parameter are passed over.
        const auto sent = [&](RuleType rule, const std::string& uid) {
            for (const auto& op : server.customOps()) {
                const auto* type = op.params.get<std::uint8_t>(rt::key(0));
                const auto* who = op.params.get<std::string>(rt::key(1));
                if (type && who && *type == static_cast<std::uint8_t>(rule) && *who == uid) return true;
            }
            return false;
        };
        // A rule message sent after the dialog marks the point by which its surrender would be in.
        ASSERT_TRUE(NetDirector::Post_GetRankIdx("marker"));
        ASSERT_TRUE(
            server.waitFor([&] { return sent(RuleType::kRankIdx, "marker"); }, std::chrono::seconds(10)));
        // Looked up once without waiting: the marker was sent later and is already in, so a
        // surrender not found now was not sent. It must carry the player's own id, not just the
        // right rule.
        EXPECT_TRUE(sent(RuleType::kSurrender, Corvala::_userid()));
        NetDirector::ResetStatics();
    }
}
