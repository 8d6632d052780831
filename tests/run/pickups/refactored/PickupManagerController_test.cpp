/*
 * Covers the controller that ties the manager to events and rewards. It makes one pass when
 * constructed and another on each DoUpdate: first it adds pickers for pickups that are already
 * enabled, then it refreshes the states of pickups left to code. A pickup enabled in one pass
 * therefore gets its picker in the next, which is why some tests update twice. It also reacts to
 * collected pickups and to pickers asking to leave. The last test joins these steps in a full run.
 */
#include "run/pickups/refactored/PickupManagerController.h"

#include <gtest/gtest.h>

#include "framework/events/Layers.h"

#include "testkit/WeeklyHunt.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PickupSystemFixture.h"
#include "engine/physics/Colliders.h"
#include "run/control/GameStats.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/pickups/refactored/pickers/BasePicker.h"
#include "run/pickups/refactored/pickers/PickerCollection.h"
#include "testkit/ScheduledEvent.h"

using namespace sys;
using namespace NORVAK::Velmor::Pickups::Pickers;

namespace {
struct ControllerWorld : SystemWorld {
    // The token-hunt pickup left to code, with its picker's data.
    PickupData2& tokenHunt(PickupEnabledState state = PickupEnabledState::SetProgrammatically) {
        PickupData2& d = data(PickupType::TokenHunt);
        d.SetPickupEnabledState(state);
        pickerData(PickerType::TokenHunt);
        return d;
    }
    PickerCollection& pickers() { return *manager->PickerCollection(); }
};
}  // namespace

TEST(PickupManagerController, AnActiveHuntEnablesTokensAndThenAddsOnePicker) {
    ControllerWorld w;
    PickupData2& tokens = w.tokenHunt();
    w.initialise();
    // The hunt has to be running before the controller is built, because the constructor already
    // refreshes the states.
    testkit::StartHuntPeriodOne(0);
    PickupManagerController c(*w.manager);
    // There is one refresh operation for each record left to code, here the tokens alone.
    EXPECT_EQ(c.RefreshOperationCount(), 1);
    EXPECT_EQ(tokens.GetPickupEnabledState(), PickupEnabledState::Enabled);
    EXPECT_EQ(w.pickers().Count(), 0);  // pickers are added before the states refresh
    // Now that the tokens read Enabled, this pass adds the picker. The one after it must find that
    // picker and add no second.
    c.DoUpdate();
    EXPECT_TRUE(w.pickers().HasPickerOfType<TokenHuntPicker>());
    c.DoUpdate();
    EXPECT_EQ(w.pickers().Count(), 1);

    eng::WallClock::setNowUtcMs(testkit::LocalMs(2020, 1, 1));  // the hunt is over
    c.DoUpdate();
    EXPECT_EQ(tokens.GetPickupEnabledState(), PickupEnabledState::NotEnabled);
    EXPECT_EQ(w.pickers().Count(), 1);  // stays; it only chooses enabled entries
}

TEST(PickupManagerController, TemplateStatesAreLeftAloneAndEnabledOnesGetPickersAtOnce) {
    ControllerWorld w;
    PickupData2& tokens = w.tokenHunt(PickupEnabledState::Enabled);
    PickupData2& boxes = w.data(PickupType::SuperMysteryBox);
    boxes.SetPickupEnabledState(PickupEnabledState::NotEnabled);
    w.pickerData(PickerType::SuperMysteryBox);
    w.initialise();
    // A running event would enable the boxes if their state were left to code; a state fixed in
    // the template wins.
    testkit::ScheduleEvent(TGEventType::SuperMysteryBox);
    PickupManagerController c(*w.manager);
    EXPECT_EQ(c.RefreshOperationCount(), 0);
    EXPECT_TRUE(w.pickers().HasPickerOfType<TokenHuntPicker>());  // no hunt running, yet added
    c.DoUpdate();
    EXPECT_EQ(tokens.GetPickupEnabledState(), PickupEnabledState::Enabled);
    EXPECT_EQ(boxes.GetPickupEnabledState(), PickupEnabledState::NotEnabled);
    EXPECT_FALSE(w.pickers().HasPickerOfType<SuperMysteryBoxPicker>());
}

TEST(PickupManagerController, EventSwitchesDecideTheirOwnPickupsOnly) {
    ControllerWorld w;
    PickupData2& tokens = w.tokenHunt();
    PickupData2& letters = w.data(PickupType::LetterHuntCharacter);
    letters.SetPickupEnabledState(PickupEnabledState::SetProgrammatically);
    PickupData2& powerups = w.data(PickupType::MysteryPowerup);
    powerups.SetPickupEnabledState(PickupEnabledState::SetProgrammatically);
    w.pickerData(PickerType::MysteryPowerUp);
    w.initialise();
    PickupManagerController c(*w.manager);
    EXPECT_EQ(c.RefreshOperationCount(), 3);
    // The first refresh replaces SetProgrammatically with a definite state, yet the letters still
    // switch on below. Which records the controller governs is therefore settled at construction
    // and cannot be read back from their current state.
    EXPECT_EQ(letters.GetPickupEnabledState(), PickupEnabledState::NotEnabled);

    // Forcing the character letters on also forces the token hunt.
    Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER = true;
    c.DoUpdate();
    EXPECT_EQ(letters.GetPickupEnabledState(), PickupEnabledState::Enabled);
    EXPECT_EQ(tokens.GetPickupEnabledState(), PickupEnabledState::Enabled);

    testkit::ScheduleEvent(TGEventType::MysteryPowerup);
    // The first update enables the powerups; the second sees them enabled and adds their picker.
    c.DoUpdate();
    c.DoUpdate();
    EXPECT_EQ(powerups.GetPickupEnabledState(), PickupEnabledState::Enabled);
    EXPECT_TRUE(w.pickers().HasPickerOfType<MysteryPowerupPicker>());
}

TEST(PickupManagerController, CollectedPickupsAreRewardedOnlyWhenAllowed) {
    ControllerWorld w;
    PickupData2& magnet = w.data(PickupType::CoinMagnet);
    PickupData2& token = w.data(PickupType::TokenHunt);
    w.initialise();
    testkit::StartHuntPeriodOne(0);
    PickupManagerController c(*w.manager);
    // Each collection uses a fresh point and skips both the pickers and the physics: the record is
    // spawned directly and the collision is raised by hand.
    auto collect = [&](PickupData2& d, float meters) {
        PickupSpawnPoint2& p = w.point(SystemWorld::ahead(meters));
        p.DoSpawnAPickup(d, nullptr);
        p.TriggerCollisionWithCharacter(nullptr);
    };
    GameStats& stats = *GameStats::Instance();

    collect(magnet, 0);  // the template's reward switch is off
    EXPECT_EQ(stats.coinMagnetsPickups(), 0);

    // Switched on after the controller was built, so the setting has to be read at each
    // collection, not once.
    w.manager->WillRewardUponPickupCollected(true);
    collect(magnet, 10);
    collect(token, 20);
    EXPECT_EQ(stats.coinMagnetsPickups(), 1);
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected()[0], 1);

    w.game->isDead = true;  // a dying runner collects nothing more
    collect(magnet, 30);
    EXPECT_EQ(stats.coinMagnetsPickups(), 1);
    w.game->isDead = false;
}

// A collected type that is none of the twelve is refused naming it as its flags read.
TEST(PickupManagerController, ACollectedTypeOutsideTheTwelveThrowsNamingIt) {
    // Two known flags together read as both names; bit 20 has no name and reads as its number,
    // 1048576.
    const std::vector<std::pair<PickupType, std::string>> cases{
        {static_cast<PickupType>(static_cast<int>(PickupType::Key) | static_cast<int>(PickupType::CoinMagnet)),
         "SwitchDefaultException: Add case for 'Key, CoinMagnet'."},
        {static_cast<PickupType>(1 << 20), "SwitchDefaultException: Add case for '1048576'."},
    };
    for (const auto& [type, text] : cases) {
        SCOPED_TRACE(text);
        ControllerWorld w;
        PickupData2& odd = w.data(PickupType::CoinMagnet);
        odd.SetPickupType(type);
        w.initialise();
        // With rewards off the odd type would not be rewarded, so the throw would not be reached.
        w.manager->WillRewardUponPickupCollected(true);
        PickupManagerController c(*w.manager);
        PickupSpawnPoint2& p = w.point(SystemWorld::ahead(0));
        p.DoSpawnAPickup(odd, nullptr);
        try {
            p.TriggerCollisionWithCharacter(nullptr);
            ADD_FAILURE() << "no throw";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
}

TEST(PickupManagerController, OnlyTrialPickersMayLeave) {
    ControllerWorld w;
    w.pickerData(PickerType::XTest);
    w.pickerData(PickerType::Default);
    w.initialise();
    PickupManagerController c(*w.manager);
    // The removal trigger is reached through a subclass. It passes shared_from_this, which needs
    // an object already owned by a shared_ptr, hence make_shared below.
    struct LeavingTrial : XTestPicker {
        void Leave() { _TriggerOnRequestRemoval(PickerRemoveRequestEvent(shared_from_this())); }
    };
    struct LeavingDefault : DefaultPicker {
        void Leave() { _TriggerOnRequestRemoval(PickerRemoveRequestEvent(shared_from_this())); }
    };
    auto trial = std::make_shared<LeavingTrial>();
    auto other = std::make_shared<LeavingDefault>();
    w.pickers().Add(trial);
    w.pickers().Add(other);
    trial->Leave();
    try {
        other->Leave();
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Type not yet expected. Add a case for ", 0), 0u);
    }
    // Both pickers are gone, the refused one too: the throw reports the unexpected type but does
    // not keep the picker in the collection.
    EXPECT_EQ(w.pickers().Count(), 0);
}

// The whole newer system switched on: the scene's manager (with its template catalogue) is taken up
// by the run controller, whose ticks add the token picker and whose physics steps let it spawn.
TEST(PickupManagerController, SwitchedOnARunSpawnsAndRewardsHuntTokens) {
    PickupManager2::SetWillBeInstantiatedByGameClass(true);
    struct Switched : RunWorld {
        // Cleaning up in a destructor also covers a failed ASSERT, which returns early. Nodes go
        // first, while the pools and hunt state they may use are still there.
        ~Switched() {
            engine.world().destroyAll();
            NORVAK::Components::Utilities::PoolManager::ResetForTests();
            PickupManager2::SetWillBeInstantiatedByGameClass(false);
            WeeklyHuntManager::ResetForTests();
            testkit::ReleaseHuntClock();
        }
    } w;
    NORVAK::Velmor::Pickups::RegisterPickupTypes();
    NORVAK::Velmor::Routes::RouteTypes::Register();
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    testkit::StartHuntPeriodOne(0);

    eng::Node& managerNode = w.engine.world().create("PickupManager2");
    // An inactive node keeps the manager from waking until its catalogue is filled; it is
    // activated just before the game boots, so the controller finds it instead of making one.
    managerNode.activate(false);
    auto& manager = managerNode.add<PickupManager2>();
    eng::Node& icon = w.engine.world().create("HuntTokenIcon");
    icon.activate(false);
    icon.add<TrackObject>();
    // All heights, all difficulties and a distance of 0 mean that the masks and the spacing rule
    // cannot refuse the point below.
    auto tokens = PickupData2::CreateNew(PickupType::TokenHunt, kAllHeights, kAllDifficulties,
                                         SpawnDistanceMinToPreviousMode::ResetAtRunStart, 0);
    tokens->SpawnWeight(1);
    tokens->PickupIconPrefab(&icon);
    tokens->SetPickupEnabledState(PickupEnabledState::SetProgrammatically);
    manager.AddPickupData(std::move(tokens));
    auto picker = std::make_unique<PickerData2>();
    picker->SetPickerType(PickerType::TokenHunt);
    manager.AddPickerData(std::move(picker));
    manager.WillRewardUponPickupCollected(true);
    managerNode.activate(true);
    w.bootGame();
    ASSERT_NE(w.game->PickupManagerController(), nullptr);
    EXPECT_EQ(&PickupManager2::Instance(), &manager);

    // Building the controller has already enabled the tokens, so one tick is enough for the
    // picker.
    w.game->PickupManagerController()->DoUpdate();  // the run controller's tick
    ASSERT_TRUE(manager.PickerCollection()->HasPickerOfType<TokenHuntPicker>());

    eng::Node& n = w.engine.world().create("PickupSpawnPoint");
    n.xform().setPosition({0, 0, SystemWorld::ahead(0)});
    n.add<TrackObject>();
    auto& point = n.add<PickupSpawnPoint2>();
    n.get<TrackObject>()->Activate();
    Character::Instance()->SetGamePosition({0, 0, 0});
    w.game->IsInGame.Value(true);
    // Sixty steps make one pass, in which the new picker gets to choose the point.
    for (int i = 0; i < 60; ++i) manager.fixedUpdate();
    ASSERT_NE(point.SpawnedPickupIcon(), nullptr);

    eng::BoxCollider& touched = n.add<eng::BoxCollider>();
    // Trigger flag and layer are set before the runner is told of the contact, which is raised
    // directly without a physics step.
    touched.isTrigger = true;
    touched.node().setLayer(Layers::Instance().Pickup);  // spawn points stand on the pickup layer
    Character::Instance()->onTriggerEnter(touched);
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected()[0], 1);
    w.game->IsInGame.Value(false);
}
