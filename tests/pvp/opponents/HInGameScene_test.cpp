#include "pvp/opponents/HInGameScene.h"

#include <gtest/gtest.h>

#include <string>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/TreasureCells.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "testkit/TempDir.h"

TEST(HInGameScene, GaugeHeightIsEnergyOverTheReleaseValueCutTowardZero) {
    struct Case {
        int energy;
        float release;
        int height;
    } cases[] = {{5, 10.0f, 26},  {3, 10.0f, 15}, {0, 10.0f, 0},
                 {10, 10.0f, 52}, {4, 0.0f, 0},   {30, 10.0f, 52}};
    for (const Case& c : cases)
        EXPECT_EQ(RealPVPEnergyButton::GaugeHeight(c.energy, c.release), c.height)
            << c.energy << "/" << c.release;
}

TEST(HInGameScene, QuitButtonAndBlockingProps) {
    EXPECT_TRUE(HInGameScene::QuitAllowed(false, 3));
    EXPECT_TRUE(HInGameScene::QuitAllowed(true, 29));
    EXPECT_FALSE(HInGameScene::QuitAllowed(true, 3));
    EXPECT_FALSE(HInGameScene::QuitAllowed(true, 30));
    using P = HPowerupPropType;
    for (P t : {P::Missile, P::Fly, P::Peel, P::Bubble, P::Lightning}) EXPECT_TRUE(HInGameScene::Blocks(t));
    for (P t : {P::Empty, P::Shield, P::Octopus, P::Devil, P::Energy}) EXPECT_FALSE(HInGameScene::Blocks(t));
    EXPECT_EQ(PropSpriteName(P::Octopus), "pic_zhangyu");
    EXPECT_EQ(PropSpriteName(static_cast<P>(3)), "");
}

TEST(HInGameScene, HitViewShowsOneHitOfAKindForAtMostTwoSeconds) {
    eng::Engine engine;
    auto& view = engine.world().create("HitView").add<HHitDisplay>();
    view._cameraRotations = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    view._cameraDogRotations = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    view._cameraFieldOfView = {40, 41, 42};
    view._cameraDogFieldOfView = {50, 51, 52};
    const auto shot = view.ShotFor(2, HPowerupPropType::Lightning);
    EXPECT_FLOAT_EQ(shot.rotation.x, 30.0f);
    EXPECT_FLOAT_EQ(shot.fieldOfView, 52.0f);
    EXPECT_FLOAT_EQ(view.ShotFor(7, HPowerupPropType::Missile).fieldOfView, 42.0f);  // a bad lane is held in
    Dummy d;
    EXPECT_TRUE(view.Show(&d, HPowerupPropType::Lightning, HSpecialPropType::Empty, 3.0f, nullptr));
    EXPECT_FLOAT_EQ(view.duration(), 2.0f);
    EXPECT_FALSE(view.Show(&d, HPowerupPropType::Lightning, HSpecialPropType::Empty, 1.0f, nullptr));
    EXPECT_TRUE(view.Step(1.5f));
    EXPECT_FALSE(view.Step(0.6f));
    EXPECT_EQ(view.lastHitType(), HPowerupPropType::Empty);
    EXPECT_TRUE(view.Show(&d, HPowerupPropType::Lightning, HSpecialPropType::Empty, 1.0f, nullptr));
}

namespace {
using Result = GenericNetworkManager::NetworkResult;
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
    EXPECT_FALSE(hud.TakeSettlement(reply(R"({"code":0,"data":{"settle":"oops"}})")));  // malformed
    EXPECT_FALSE(hud.TakeSettlement(reply(R"({"code":0,"data":{"settle":[{"uid":"someone else"}]}})")));
    EXPECT_TRUE(hud.waitingForSettlement());
    const std::string good =
        R"({"code":0,"data":{"settle":[{"uid":")" + own +
        R"(","matchKey":"21","states":"2","rank":"500000000"}],"detail":{"1":"40","3":"x"}}})";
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
    button.spriteName = "pvp_btn_round";
    auto& icon = w.create("Icon", &button.node()).add<ui::Sprite>();
    eng::Node& holder = w.create("Holder", &root);
    auto& cell = w.create("Cell", &holder).add<TreasureDesItem>();
    auto& hud = root.add<HInGameScene>();
    hud._btnPowerup = &button.node().add<ui::Button>();
    hud._imgPowerup = &icon;
    hud.treausureItem = &cell;
    HPowerupManager::instance().Clear();
    HPowerupManager::instance().CollectPowerupProp(HPowerupPropType::Missile);
    EXPECT_EQ(icon.spriteName, "pic_boom");
    EXPECT_EQ(button.spriteName, "pic_boom");
    EXPECT_TRUE(button.node().isActiveSelf());
    HPowerupManager::instance().Clear();

    const bool hadSim = Globals::hasSIM;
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
        holder.activate(!c.shown);
        hud.EnableUI();
        EXPECT_EQ(holder.isActiveSelf(), c.shown);
    }
    Globals::hasSIM = hadSim;
    OnlineSettings::ResetForTests();
    PlayerInfo::Reset();
}
