/*
 * Runs the manager through its whole life: absent, built in a scene, switched on through the run
 * controller and cloned from a template. Spawn points enter its list when their track object
 * activates and leave it when that deactivates, and events report both. During a run, fixedUpdate
 * counts steps and makes a pass over the points every sixtieth; spawns write last positions into a
 * history that run and session starts reset. The route manager listens to the manager too, so it
 * matters which of the two exists first.
 */
#include "run/pickups/refactored/PickupManager2.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupSystemFixture.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "run/pickups/refactored/PickupManagerController.h"
#include "run/pickups/refactored/pickers/PickerCollection.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"

using namespace sys;

namespace {
// Physics steps as the engine delivers them to the manager.
void Steps(PickupManager2& m, int n) {
    for (int i = 0; i < n; ++i) m.fixedUpdate();
}
}  // namespace

TEST(PickupManager2, ShippedRunsMakeNoManagerAndSpawnPointsNeverRegister) {
    PickupWorld w;  // no manager in the scene
    EXPECT_FALSE(PickupManager2::WillBeInstantiatedByGameClass());
    EXPECT_FALSE(PickupsMigration::Migration_IsActivePickupSystemVersion2015());
    EXPECT_EQ(PickupManager2::ActivePickupSystemVersion(), ActivePickupSystemVersion::Version2014And2015);
    EXPECT_EQ(w.game->PickupManagerController(), nullptr);
    eng::Node& n = w.engine.world().create("PickupSpawnPoint");
    n.add<TrackObject>();
    n.add<PickupSpawnPoint2>();
    // Activation is the moment a point would register. It must pass quietly here, without bringing
    // a manager into being.
    n.get<TrackObject>()->Activate();
    EXPECT_FALSE(PickupManager2::IsInstantiated());
}

TEST(PickupManager2, ASceneManagerKeepsPointsInZOrderRegisteredOnceAndSpawnsNothing) {
    SystemWorld w;
    w.data(PickupType::CoinMagnet);
    w.initialise();
    std::vector<std::string> events;
    auto r = w.manager->OnPickupSpawnPointRegistered.subscribeScoped(
        [&](PickupSpawnPoint2& p) { events.push_back("reg " + std::to_string(int(p.WorldZ()))); });
    auto d = w.manager->OnPickupSpawnPointDeregistered.subscribeScoped(
        [&](PickupSpawnPoint2& p) { events.push_back("dereg " + std::to_string(int(p.WorldZ()))); });
    // The far point comes first so that the list order proves sorting by z, not order of arrival.
    // At 8 units a metre, 200 m adds 1600 to 3200, which gives the 4800 in the event.
    PickupSpawnPoint2& far = w.point(SystemWorld::ahead(200));
    PickupSpawnPoint2& near = w.point(SystemWorld::ahead(0));
    w.manager->RegisterPickupSpawnPoint(near);  // again: nothing
    EXPECT_EQ(w.manager->PickupSpawnPointList(), (std::vector<PickupSpawnPoint2*>{&near, &far}));
    EXPECT_EQ(events, (std::vector<std::string>{"reg 4800", "reg 3200"}));

    w.game->IsInGame.Value(true);
    // Sixty steps bring exactly one pass. No picker is in the collection, so nothing chooses a
    // point and the pass can only retire.
    Steps(*w.manager, 60);
    EXPECT_EQ(near.GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);  // retired unspawned
    EXPECT_EQ(far.SpawnedPickupIcon(), nullptr);
    EXPECT_EQ(w.manager->PickerCollection()->Count(), 0);

    events.clear();
    near.GetTrackObject()->Deactivate();
    EXPECT_EQ(w.manager->PickupSpawnPointList(), std::vector<PickupSpawnPoint2*>{&far});
    EXPECT_EQ(events, std::vector<std::string>{"dereg 3200"});
    w.game->IsInGame.Value(false);
}

TEST(PickupManager2, RetiresOnEverySixtiethStepOfARunningRunOnly) {
    SystemWorld w;
    w.initialise();
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
    // Had these steps been counted, one pass would have used up 60 and the count would stand at 40
    // instead of 0.
    Steps(*w.manager, 100);  // outside a run: not even counted
    EXPECT_EQ(w.manager->DelayBeforeUpdatingPickerCollectionCount(), 0);

    w.game->IsInGame.Value(true);
    // One step short of a pass, so the five paused steps that follow would trigger it early if
    // they were counted.
    Steps(*w.manager, 59);
    EXPECT_EQ(p.GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable);
    w.game->TriggerPause(true);
    Steps(*w.manager, 5);  // paused: not counted
    w.game->TriggerPause(false);
    Steps(*w.manager, 1);
    EXPECT_EQ(p.GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);

    // A forced pass restarts the count: the next unforced one is 60 steps later.
    PickupSpawnPoint2& q = w.point(SystemWorld::ahead(50));
    // Thirty steps are already counted when the pass is forced. Without a restart the next pass
    // would come after 30 more, well inside the 59 steps taken below.
    Steps(*w.manager, 30);
    w.manager->CallPickerCollectionUpdate();
    EXPECT_EQ(q.GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);
    // Made after the forced pass, since that pass would have retired it together with the previous
    // point.
    PickupSpawnPoint2& s = w.point(SystemWorld::ahead(100));
    Steps(*w.manager, 59);
    EXPECT_EQ(s.GetSpawnPointState(), SpawnPointState::UnspawnedAndAvailable);
    Steps(*w.manager, 1);
    EXPECT_EQ(s.GetSpawnPointState(), SpawnPointState::UnspawnedAndUnavailable);
    w.game->IsInGame.Value(false);
}

TEST(PickupManager2, StepsBeforeInitialisationCountButRetireNothing) {
    SystemWorld w;  // not initialised: no spawn point list yet
    w.game->IsInGame.Value(true);
    // Sixty steps land on the one where a pass falls due, so fixedUpdate has to get through it
    // without a list to walk.
    Steps(*w.manager, 60);
    EXPECT_EQ(w.manager->DelayBeforeUpdatingPickerCollectionCount(), 0);
    EXPECT_TRUE(w.manager->PickupSpawnPointList().empty());
    w.game->IsInGame.Value(false);
}

TEST(PickupManager2, DeregisteringAnUnknownPointStillDespawnsAndReports) {
    SystemWorld w;
    w.initialise();
    PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0), {}, false);
    int despawned = 0, deregistered = 0, relayed = 0;
    auto a = p.OnPickupDespawned.subscribeScoped([&](PickupSpawnPoint2&) { ++despawned; });
    auto b = p.OnDeregistered.subscribeScoped([&](PickupSpawnPoint2&) { ++deregistered; });
    auto c =
        w.manager->OnPickupSpawnPointDeregistered.subscribeScoped([&](PickupSpawnPoint2&) { ++relayed; });
    // Despawning and reporting happen on the point itself, which is why its own two events fire
    // once each. The manager's relay depends on the subscription made at registration, so it stays
    // at 0.
    w.manager->DeregisterPickupSpawnPoint(p);
    EXPECT_EQ(despawned, 1);
    EXPECT_EQ(deregistered, 1);
    EXPECT_EQ(relayed, 0);  // the manager never listened to it
}

TEST(PickupManager2, OnlyNormalSpawnsWithASpacingRuleWriteTheHistory) {
    SystemWorld w;
    // The pair differs in the minimum distance: 400 turns the spacing rule on for the magnet, 0
    // turns it off for the key.
    PickupData2& magnet = w.data(PickupType::CoinMagnet, 1, 400);
    PickupData2& key = w.data(PickupType::Key, 1, 0);
    PickerData2& picker = w.pickerData(PickerType::Default, 0, 1, 100);
    w.initialise();
    EXPECT_FALSE(w.manager->HasShortHistoryOfLastZPositionForPickupType(PickupType::CoinMagnet));
    // Starting a run creates the entries at 0, the baseline for the comparisons below.
    w.manager->Game_OnRunStarted();  // these entries reset at run start, not at session start
    auto spawned = [&] {
        return w.manager->GetShortHistoryOfLastZPositionForPickupType(PickupType::CoinMagnet);
    };
    int events = 0;
    auto e = w.manager->OnPickupSpawned.subscribeScoped(
        [&](PickupManager2&, const PickupManager2::PickupEventArgs& a) {
            ++events;
            EXPECT_NE(a.PickupData, nullptr);
        });

    PickupSpawnPoint2& forced = w.point(SystemWorld::ahead(0), [](PickupSpawnPoint2& s) {
        s.__spawnPointMode = SpawnPointMode::WillForcePickupType;
    });
    // A point that forces its pickup type spawns without writing, so both entries, for the pickup
    // and for its picker, stay at 0.
    forced.DoSpawnAPickup(magnet, &picker);
    EXPECT_EQ(spawned(), 0.0f);
    EXPECT_EQ(w.manager->GetShortHistoryOfLastZPositionForPickerType(PickerType::Default), 0.0f);

    PickupSpawnPoint2& normal = w.point(SystemWorld::ahead(10));
    normal.DoSpawnAPickup(magnet, &picker);
    EXPECT_EQ(spawned(), SystemWorld::ahead(10));
    EXPECT_EQ(w.manager->GetShortHistoryOfLastZPositionForPickerType(PickerType::Default),
              SystemWorld::ahead(10));
    w.point(SystemWorld::ahead(20)).DoSpawnAPickup(key, nullptr);
    EXPECT_EQ(w.manager->GetShortHistoryOfLastZPositionForPickupType(PickupType::Key), 0.0f);  // rule off
    EXPECT_EQ(events, 3);

    w.manager->Game_OnGameStarted();  // changes nothing
    EXPECT_EQ(spawned(), SystemWorld::ahead(10));
    // Add is for a type with no entry and throws when one exists, while Set overwrites. Reading a
    // type that was never given an entry throws instead of returning 0.
    EXPECT_THROW(w.manager->AddShortHistoryOfLastZPositionForPickupType(PickupType::CoinMagnet, 1),
                 std::logic_error);
    EXPECT_THROW(w.manager->GetShortHistoryOfLastZPositionForPickupType(PickupType::JetPack),
                 std::out_of_range);
}

TEST(PickupManager2, SwitchedOnTheRunControllerMakesTheSystemAndRunsResetTheHistory) {
    PickupManager2::SetWillBeInstantiatedByGameClass(true);
    SystemWorld w;  // the controller woke with the switch on, before the scene manager existed
    ASSERT_NE(w.game->PickupManagerController(), nullptr);
    ASSERT_TRUE(PickupManager2::IsInstantiated());
    PickupManager2& m = PickupManager2::Instance();
    m.AddPickupData(PickupData2::CreateNew(PickupType::Key));
    // A position other than 0, so that the reset is visible. Nothing but the revive follows, so a
    // revive counts as a run start for the history.
    m.SetShortHistoryOfLastZPositionForPickupType(PickupType::Key, 900);
    Game::OnGameRevived().invoke();
    EXPECT_EQ(m.GetShortHistoryOfLastZPositionForPickupType(PickupType::Key), 0.0f);
}

// The route manager listens to a manager that exists when it initialises, and to no later one.
TEST(PickupManager2, TheRouteManagerTracksEasyNormalPointsOfTheDefaultRouteUntilTheySpawn) {
    // Prefabs and content root are global and outlive both worlds, so they are set up here and put
    // back at the end, or later tests would inherit them.
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    {
        SystemWorld late;
        late.initialise();
        RouteManager& routes = RouteManager::Instance();
        routes.Reset();
        ASSERT_NE(routes.MainRoute(), nullptr);
        // The point is left inactive until it hangs in the main route, because registration
        // happens on activation and its route has to be in place by then.
        PickupSpawnPoint2& p = late.point(SystemWorld::ahead(0), {}, false);
        p.node().setParent(&routes.MainRoute()->node());
        p.GetTrackObject()->Activate();
        EXPECT_TRUE(routes.SpawnPoints().empty()) << "a manager made after the route manager goes unheard";
        late.engine.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    }
    // Built with true, this world has its manager in time for the route manager to listen, which
    // makes the second half the counterpart of the first.
    SystemWorld w(true);
    PickupData2& pogo = w.data(PickupType::PogoStick);
    RouteManager& routes = RouteManager::Instance();
    routes.Reset();
    ASSERT_NE(routes.MainRoute(), nullptr);
    eng::Node& route = routes.MainRoute()->node();
    auto inRoute = [&](float z, SpawnPointDifficulty difficulty) {
        PickupSpawnPoint2& p = w.point(
            z, [&](PickupSpawnPoint2& s) { s._spawnPointDifficulty = difficulty; }, false);
        p.node().setParent(&route);
        p.GetTrackObject()->Activate();
        return &p;
    };
    // Again the far point comes first, so the result shows sorting. Of the four points two are
    // left out: one is Medium, the other is in no route.
    PickupSpawnPoint2* far = inRoute(SystemWorld::ahead(100), SpawnPointDifficulty::Easy);
    PickupSpawnPoint2* near = inRoute(SystemWorld::ahead(0), SpawnPointDifficulty::Easy);
    inRoute(SystemWorld::ahead(50), SpawnPointDifficulty::Medium);
    w.point(SystemWorld::ahead(10));  // in no route
    EXPECT_EQ(routes.SpawnPoints(), (std::vector<PickupSpawnPoint2*>{near, far}));

    // Clearing the offer time makes sure that any later value comes from the pogo stick's spawn.
    routes.AlternateRouteOfferDefaultRouteTimeNext(0);
    near->DoSpawnAPickup(pogo, nullptr);
    EXPECT_EQ(routes.SpawnPoints(), std::vector<PickupSpawnPoint2*>{far});
    // The offer waits at least until the runner has reached the pogo stick.
    const float due = routes.TimeUntilPosition(near->GameZ()) + routes.TimeInDefaultRoute();
    // If the expected time were 0, the comparison after it would hold even when the spawn changed
    // nothing.
    EXPECT_GT(due, 0.0f);
    EXPECT_EQ(routes.AlternateRouteOfferDefaultRouteTimeNext(), due);
    far->GetTrackObject()->Deactivate();
    EXPECT_TRUE(routes.SpawnPoints().empty());
    w.engine.world().destroyAll();
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    eng::Resources::setContentRoot("");
}

// The scene's manager takes its catalogues, spawn point template and game-start distance from its
// template, and its session reset reads that catalogue.
TEST(PickupManager2, TheTemplateFillsTheCataloguesTheSpawnPointTemplateAndTheStartDistance) {
    PickupWorld w;
    RegisterPickupSystem2Types();
    // Enum fields are accepted as names or as numbers: 2048 is read as PogoStick and 512 as
    // TokenHunt. The references name children of the same template.
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "PickupManager2",
      "components": [{"type": "PickupManager2", "fields": {
        "_pickupSpawnPointPrefab": {"ref": "SpawnPoint"},
        "_spawnDistanceMinToGameStart": 200,
        "_pickupDataList": [
          {"_pickupType": "JetPack", "_pickupIconPrefab": {"ref": "JetPackIcon"}, "_spawnPointHeight": 5,
           "_spawnPointDifficulty": "Medium", "_spawnDistanceMinToPreviousMode": "ResetAtSessionStart",
           "_spawnDistanceMinToPrevious": 250, "_spawnWeight": 3},
          {"_pickupType": 2048, "_pickupEnabledState": "SetProgrammatically"}],
        "_pickerDataList": [{"_pickerType": "TokenHunt", "_pickupType": 512, "_probabilityToSpawn": 0.25,
          "_spawnDistanceMinToPreviousMode": "ResetAtSessionStart", "_executionOrder": 2}]}}],
      "children": [{"name": "SpawnPoint", "active": false}, {"name": "JetPackIcon", "active": false}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& root = w.engine.world().clone(*tpl);
    PickupManager2& m = PickupManager2::Instance();
    ASSERT_EQ(&m, root.get<PickupManager2>());

    EXPECT_FLOAT_EQ(m.SpawnDistanceMinToGameStart(), 200.0f);
    ASSERT_NE(m.SpawnPickupSpawnPoint(), nullptr);
    const PickupData2* jet = m.GetPickupDataForPickupType(PickupType::JetPack);
    ASSERT_NE(jet, nullptr);
    // The reference must resolve to the child of this clone, not to the node kept in the template.
    EXPECT_EQ(jet->PickupIconPrefab(), root.findChild("JetPackIcon"));
    EXPECT_EQ(jet->GetSpawnPointHeight(), static_cast<SpawnPointHeight>(5));
    EXPECT_EQ(jet->GetSpawnPointDifficulty(), SpawnPointDifficulty::Medium);
    EXPECT_FLOAT_EQ(jet->SpawnDistanceMinToPrevious(), 250.0f);
    EXPECT_FLOAT_EQ(jet->SpawnWeight(), 3.0f);
    const PickupData2* pogo = m.GetPickupDataForPickupType(PickupType::PogoStick);
    ASSERT_NE(pogo, nullptr);
    EXPECT_EQ(pogo->GetPickupEnabledState(), PickupEnabledState::SetProgrammatically);
    EXPECT_FLOAT_EQ(pogo->SpawnDistanceMinToPrevious(), 400.0f) << "fields left out keep their defaults";
    const PickerData2* hunt = m.GetPickerDataForPickerType(PickerType::TokenHunt);
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->GetPickupType(), PickupType::TokenHunt);
    EXPECT_FLOAT_EQ(hunt->ProbabilityToSpawn(), 0.25f);
    EXPECT_EQ(hunt->ExecutionOrder(), 2);
    // The session reset covered the entries that reset at session start.
    EXPECT_TRUE(m.HasShortHistoryOfLastZPositionForPickupType(PickupType::JetPack));
    // The pogo stick's entry leaves its reset mode out and so is not covered at session start.
    EXPECT_FALSE(m.HasShortHistoryOfLastZPositionForPickupType(PickupType::PogoStick));
    EXPECT_TRUE(m.HasShortHistoryOfLastZPositionForPickerType(PickerType::TokenHunt));
}

TEST(PickupManager2, ACatalogueEntryThatIsNoRecordFailsTheTemplate) {
    PickupWorld w;
    RegisterPickupSystem2Types();
    testkit::LogCapture log;
    // Null, an unknown enum name and an unknown field each fail the whole template; a bad entry is
    // not skipped and no default takes its place.
    for (const char* list : {R"([null])", R"([{"_pickupType": "Nothing"}])", R"([{"_unknown": 1}])"}) {
        const std::string text = std::string(R"({"name": "M", "components": [{"type": "PickupManager2",
            "fields": {"_pickupDataList": )") +
                                 list + "}}]}";
        EXPECT_EQ(eng::Template::fromJson(nlohmann::json::parse(text), "test"), nullptr) << list;
    }
}
