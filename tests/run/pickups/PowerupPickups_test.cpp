/*
 * Tests what a pickup grants when it is touched, and when it may grant again. Track pickups are
 * armed through their TrackObject and event pickups through their PickupController, then a touch
 * is simulated by calling NotifyPickup directly, without physics. The results are read from the
 * run statistics, the player's profile, the reward queue and the missions.
 */
#include "run/pickups/PowerupPickups.h"

#include <gtest/gtest.h>

#include "testkit/WeeklyHunt.h"

#include "PickupFixture.h"
#include "data/store/Globals.h"
#include "engine/fx/ParticleEmitter.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/CoinMagnet.h"
#include "run/pickups/EventPickups.h"
#include "run/pickups/PickupManager.h"
#include "run/rendering/CharacterPickupParticles.h"

namespace {
// Notifies whichever of the two pickup scripts the node carries, so the same helper serves track
// and event pickups. The particles may be null, for a touch without feedback.
void Touch(eng::Script& s, CharacterPickupParticles* p = nullptr) {
    if (auto* pk = s.node().get<Pickup>()) pk->NotifyPickup(p);
    if (auto* pe = s.node().get<PickupEvent>()) pe->NotifyPickup(p);
}
// Deactivating first makes the activation a new placement, even for a pickup that is still active
// from the one before.
void Arm(eng::Script& s) {
    auto* t = s.node().get<TrackObject>();
    t->Deactivate();
    t->Activate();
}
}  // namespace

TEST(PowerupPickups, RewardOncePerArmingAndAgainAfterRearming) {
    PickupWorld w;
    GameStats& stats = *GameStats::Instance();
    auto& magnet = w.trackPickup<CoinMagnetPickup>("magnetBooster");
    auto& box = w.trackPickup<MysteryBoxPickup>("mysteryBox");
    auto& key = w.trackPickup<SaveMeTokenPickup>("saveMeToken");
    // Not armed yet: a touch before placement grants nothing.
    Touch(magnet);
    EXPECT_EQ(stats.coinMagnetsPickups(), 0);
    // The profile may already hold keys, so the check further down is made against this count.
    const int keysBefore = PlayerInfo::Instance().amountOfKeys();
    // Each pickup is armed once and touched twice. The counts of 1 below show that the second
    // touch grants nothing until the pickup is armed again.
    for (eng::Script* s : std::initializer_list<eng::Script*>{&magnet, &box, &key}) {
        Arm(*s);
        Touch(*s);
        Touch(*s);
    }
    EXPECT_EQ(stats.coinMagnetsPickups(), 1);
    EXPECT_TRUE(w.game->Modifiers()->IsActive(w.game->Modifiers()->CoinMagnet()));
    EXPECT_EQ(stats.mysteryBoxPickups(), 1);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].origin, CelebrationRewardOrigin::MysteryBox);
    EXPECT_EQ(stats.saveMeTokenPickup(), 1);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keysBefore + 1);
    EXPECT_EQ(PlayerInfo::Instance().Rewards().StatCount(Stat::KeysCollected), 1);
    // A running magnet restarts and counts a second pickup.
    Arm(magnet);
    Touch(magnet);
    EXPECT_EQ(stats.coinMagnetsPickups(), 2);
    EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::MagnetsRun), 2);
}

TEST(PowerupPickups, PresenterHidesAndDisarmsTheColliderOnPickupAndFeedbackPlays) {
    PickupWorld w;
    auto& sneakers = w.trackPickup<SuperSneakersPickup>("jumpBooster");
    auto* presenter = sneakers.node().get<PickupDefault>();
    Arm(sneakers);
    EXPECT_TRUE(presenter->IsVisible());
    EXPECT_TRUE(sneakers.node().get<eng::BoxCollider>()->enabled());
    CharacterPickupParticles& fx = w.engine.world().create("fx").add<CharacterPickupParticles>();
    Touch(sneakers, &fx);
    EXPECT_FALSE(presenter->IsVisible());
    // With its collider off, a taken pickup cannot be touched again through physics.
    EXPECT_FALSE(sneakers.node().get<eng::BoxCollider>()->enabled());
    EXPECT_EQ(fx.PowerUpSoundsPlayed(), 1);
    EXPECT_EQ(GameStats::Instance()->superSneakerPickups(), 1);
}

TEST(PowerupPickups, PogoStickTouchedDuringAFlightStaysArmed) {
    PickupWorld w;
    auto& pogo = w.trackPickup<PogoStickPickup>("pogoStick");
    Arm(pogo);
    w.game->StartNewRun(GameType::Normal);
    w.game->StartJetpack();
    ASSERT_TRUE(w.game->IsInJetpackMode());
    // The flight refuses this touch without using up the arming, so the stick can still be taken
    // afterwards.
    Touch(pogo);
    EXPECT_TRUE(pogo.CanPickup());
}

// A mystery power-up that gives a board plays the runner's mystery burst; any other draw does not.
TEST(PowerupPickups, AMysteryBoardPlaysTheRunnersMysteryBurst) {
    PickupWorld w;
    auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    ASSERT_NE(runner, nullptr);
    eng::Node& burst = w.engine.world().create("MysteryPowerupParticleSystem", &runner->node());
    auto& particles = burst.add<eng::ParticleEmitter>();
    particles.playOnAwake = false;
    // The emitter starts silent, so one found playing later was started by the pickup.
    particles.stop();
    runner->MysteryPowerupParticleSystem = &burst;
    auto& pickup = w.trackPickup<MysteryPowerupPickup>("mysteryPowerup");
    // Forced boards first, then free draws until both a board and another modifier have come up; the
    // draw marks a board it gives as the mystery ride.
    bool sawBoard = false, sawOther = false;
    // The loop ends as soon as both outcomes were seen. The limit of 200 draws turns a missing
    // outcome into a failed check instead of an endless loop.
    for (int i = 0; i < 200 && !(sawBoard && sawOther); ++i) {
        Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP = i == 0;
        // With an argument this sets the mark, without one it reads it. The mark and the burst are
        // both cleared before each draw, or a board from an earlier draw would count for this one.
        Hoverboard::IsARewardFromMysteryPowerup(false);
        particles.stop();
        Arm(pickup);
        Touch(pickup);
        const bool board = Hoverboard::IsARewardFromMysteryPowerup();
        EXPECT_EQ(particles.isPlaying(), board) << "draw " << i;
        (board ? sawBoard : sawOther) = true;
    }
    EXPECT_TRUE(sawBoard);
    EXPECT_TRUE(sawOther);
    Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP = false;
}

TEST(PowerupPickups, ConvertSubclassInstanceToPickupTypeByName) {
    PickupWorld w;
    using NORVAK::Velmor::Pickups::PickupType;
    struct Case {
        const char* name;
        PickupType type;
        bool logged;
    };
    // The type comes from the node's name, not from its script, which is a CoinMagnetPickup in
    // every case. A known word is found inside a longer name, the jump booster wins over the
    // magnet when both occur, and an unknown name logs a line and gives JetPack.
    for (const Case& c :
         {Case{"x_doubleScoreMultiplier_2", PickupType::MultiplierScore2x, false},
          Case{"jumpBooster magnetBooster", PickupType::SuperSneakers, false},
          Case{"jetpackPickup", PickupType::JetPack, false}, Case{"banana", PickupType::JetPack, true}}) {
        SCOPED_TRACE(c.name);
        auto& p = w.trackPickup<CoinMagnetPickup>(c.name);
        // Drops what earlier cases and the building of this pickup logged, so only the conversion
        // can set the result.
        w.logs.clear();
        EXPECT_EQ(PickupDefault::ConvertSubclassInstanceToPickupType(*p.node().get<PickupDefault>()), c.type);
        EXPECT_EQ(w.logs.contains("Unexpected value here: banana. Fix immediately"), c.logged);
    }
}

TEST(EventPickups, HuntTokenHidesWhenAnotherTokenCompletesThePeriod) {
    PickupWorld w;
    testkit::StartHuntPeriodOne(8);
    auto& a = w.eventPickup<PickupHuntToken>("tokenA");
    auto& b = w.eventPickup<PickupHuntToken>("tokenB");
    a.node().get<PickupController>()->Activate();
    b.node().get<PickupController>()->Activate();
    Touch(a);
    EXPECT_TRUE(b.CanPickup());
    WeeklyHuntManager::ItemPickedUp();  // the period's target is reached elsewhere
    EXPECT_FALSE(b.CanPickup());
    Touch(b);
    // The period starts from 8. The touch of the first token and the direct call make 10, and a
    // counted touch of the second would have made 11.
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected()[0], 10);
}

TEST(EventPickups, VideoMysteryBoxSwitchesItsKindOffForTheRest) {
    PickupWorld w;
    PlayerInfo::Instance().CanPickupVideoMystreybox(true);
    auto& v = w.eventPickup<PickupVideoMysteryBox>("video");
    v.node().get<PickupController>()->Activate();
    Touch(v);
    // The first touch already switched the kind off in the profile, so this one adds no second
    // reward to the queue.
    Touch(v);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].origin, CelebrationRewardOrigin::VideoMysteryBox);
    EXPECT_FALSE(PlayerInfo::Instance().CanPickupVideoMystreybox());
}
