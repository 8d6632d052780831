/*
 * Steps a running game frame by frame to check how long power-ups last, what they switch on, and
 * how they treat coins, crashes, animation and meshes. A fixture starts a normal run and waits for
 * a character state. Tests then add modifiers to the run's collection, step frames so the
 * modifiers act, and read the outcome from the game, the model or process-wide singletons such as
 * the missions and the player's power-ups. How long a power-up lasts is read from the run clock,
 * not counted in frames. Coin flights belong to no modifier here, so their tests step the engine
 * and update the flight by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/ClipState.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/CoinMagnetMovement.h"
#include "run/character/modifiers/LongMagnet.h"
#include "run/character/modifiers/MagnetTargets.h"
#include "run/control/RunFixture.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupTypes.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"

namespace {

// A run in progress: the runner is on the floor in its running state.
struct ModifierRun : RunWorld {
    ModifierRun() {
        bootGame();
        ignoreObstacles();
        frame();
        game->StartNewRun(GameType::Normal);
        // The wait ends as soon as a character state exists and is capped at 300 frames, so a
        // start that never produces one cannot hang the test.
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
        for (int i = 0; i < 3; ++i) frame();
    }
    CharacterModifierCollection& m() { return *game->Modifiers(); }
    // The runner model's sneaker mesh, made when the model has none; null without a model.
    eng::MeshRenderer* sneakerMesh() {
        CharacterModel* model = CharacterModel::Runner();
        if (model == nullptr) return nullptr;
        if (eng::MeshRenderer* mesh = model->MeshSuperSneaker()) return mesh;
        // The new mesh hangs under the model's own node and so moves with it. The sneaker test
        // further down asserts that the model then answers this same mesh.
        return &engine.world().create("MeshSuperSneaker", &model->node()).add<eng::MeshRenderer>();
    }
    // Frames until the modifier is gone; answers the run-clock seconds it took.
    float runOut(CharacterModifier& mod, int maxFrames = 60 * 40) {
        // The default cap of 2400 frames is 40 s at 60 frames a second, twice the longest duration
        // tested here. Reaching the cap still returns the elapsed time, so the caller must check
        // the seconds or IsActive to know that the modifier ended. One that is already inactive
        // gives 0.
        const float start = PvpBehaviour::Time::time();
        for (int i = 0; i < maxFrames && m().IsActive(mod); ++i) frame();
        return PvpBehaviour::Time::time() - start;
    }
    // Adds up magnitudes rather than counting reports, so one report of magnitude 2 weighs the
    // same as two of 1. The missions are a singleton: clear them before the add, or earlier
    // reports are counted too.
    int powerupStarts() {
        int n = 0;
        for (const auto& r : MissionsManager::Instance().Reports())
            if (r.target == MissionTarget::CollectPowerups) n += r.magnitude;
        return n;
    }
};

// Each power-up is a case of its own (a run played until it runs out), so ctest runs them side by side.
struct TimedModifierCase {
    // Also the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    // A function rather than a reference, because the modifier belongs to a run that does not
    // exist yet when the table is built.
    CharacterModifier& (*pick)(CharacterModifierCollection&);
    // Read once while the power-up runs and, for all rows but one, again after it has ended.
    bool (*flag)();
    float seconds;
    int starts;  // power-up starts the missions hear of: those whose start operation starts the record again
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const TimedModifierCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state of its own: each case builds its run inside the test body.
class TimedModifierRuns : public ::testing::TestWithParam<TimedModifierCase> {};

// A stop request between the add and the first step is overwritten by that step.
TEST_P(TimedModifierRuns, EachRunsForItsUpgradeDurationWithItsFlagAndItsStarts) {
    const TimedModifierCase& c = GetParam();
    ModifierRun w;
    MissionsManager::Instance().Clear();
    CharacterModifier& mod = c.pick(w.m());
    w.m().Add(mod);
    w.m().Stop();
    w.frame();
    EXPECT_TRUE(c.flag());
    EXPECT_EQ(w.powerupStarts(), c.starts);
    // Measuring begins after the first frame, so about 1/60 s of the duration may already be gone;
    // the 0.1 s tolerance covers that.
    EXPECT_NEAR(w.runOut(mod), c.seconds, 0.1f);
    // The invincibility row's flag only tells whether a power-up record exists, not whether it is
    // still running, so it is not expected to turn false at the end.
    if (std::string(c.name) != "Invincibility") {
        EXPECT_FALSE(c.flag());
    }
}

// The last lambda names each case after its row, which gives for example
// TimedModifiers/TimedModifierRuns.EachRunsForItsUpgradeDurationWithItsFlagAndItsStarts/DoubleJump.
// The lambdas in the rows capture nothing, which is what lets them convert to the plain function
// pointers of the struct.
INSTANTIATE_TEST_SUITE_P(
    TimedModifiers, TimedModifierRuns,
    ::testing::Values(
        TimedModifierCase{"PlusMultiplier", [](auto& m) -> CharacterModifier& { return m.PlusMultiplier(); },
                          [] { return PlusMultiplier::plusMultiplierEnabled; }, 15.0f, 2},
        TimedModifierCase{"DoubleCoins", [](auto& m) -> CharacterModifier& { return m.DoubleCoins(); },
                          [] { return DoubleCoins::HasDoubleCoinsModifier; }, 15.0f, 2},
        TimedModifierCase{"DoubleJump", [](auto& m) -> CharacterModifier& { return m.DoubleJump(); },
                          [] { return DoubleJump::doubleJumpEnabled; }, 15.0f, 2},
        TimedModifierCase{"DoubleScore",
                          [](auto& m) -> CharacterModifier& { return m.DoubleScoreMultiplier(); },
                          [] { return PlayerInfo::Instance().Powerups().doubleScore(); }, 10.0f, 1},
        TimedModifierCase{"SuperSneakers", [](auto& m) -> CharacterModifier& { return m.SuperSneakes(); },
                          [] { return SuperSneakers::Instance()->isActive; }, 10.0f, 1},
        TimedModifierCase{"Invincibility", [](auto& m) -> CharacterModifier& { return m.Unmatched(); },
                          [] { return Unmatched::Instance()->Powerup() != nullptr; }, 20.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimedModifiers, ASecondPickupRestartsTheTimeWithoutStackingTheMultiplier) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    m.Add(m.PlusMultiplier());
    for (int i = 0; i < 60 * 5; ++i) w.frame();
    // Taken while the first pickup is already active, so a second bonus stacked on top would show
    // as a different value.
    const int base = PlayerInfo::Instance().Powerups().scoreMultiplier();
    m.Add(m.PlusMultiplier());
    w.frame();
    EXPECT_EQ(PlayerInfo::Instance().Powerups().scoreMultiplier(), base);
    // The second pickup comes 5 s into a 15 s power-up. About 15 s left means the time was
    // restarted: without a restart 10 s would remain, and adding the times up would give 25 s.
    EXPECT_NEAR(w.runOut(m.PlusMultiplier()), 15.0f, 0.1f);
}

TEST(TimedModifiers, ExpireSoonShortensOnlyTheTimedMembers) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    for (CharacterModifier* mod :
         std::vector<CharacterModifier*>{&m.PlusMultiplier(), &m.DoubleCoins(), &m.DoubleScoreMultiplier(),
                                         &m.Shield(), &m.Unmatched(), &m.SuperSneakes()})
        m.Add(*mod);
    w.frame();
    // The members with a duration in the table above last at least 10 s, so one that is gone 1.5 s
    // from here was ended by this call and not by its own timer.
    m.ExpireSoon();
    for (int i = 0; i < 90; ++i) w.frame();  // 1.5 s
    EXPECT_FALSE(m.IsActive(m.PlusMultiplier()));
    EXPECT_FALSE(m.IsActive(m.DoubleCoins()));
    EXPECT_FALSE(m.IsActive(m.SuperSneakes()));
    // Double score has a 10 s duration of its own and still is not shortened, so having a timer is
    // not enough to be affected by ExpireSoon.
    EXPECT_TRUE(m.IsActive(m.DoubleScoreMultiplier()));
    EXPECT_TRUE(m.IsActive(m.Shield()));
    EXPECT_TRUE(m.IsActive(m.Unmatched()));
}

TEST(TimedModifiers, ShieldBurstsOnlyOnAFullStop) {
    // Each signal gets a fresh run and a fresh counter, so the revive from STOP cannot leak into
    // the STOP_NO_ENDING pass.
    for (auto signal : {CharacterModifier::StopSignal::STOP, CharacterModifier::StopSignal::STOP_NO_ENDING}) {
        ModifierRun w;
        int revives = 0;
        // The burst is observed through the runner's OnRevive event. The returned handle must stay
        // in scope, as the subscription lasts only as long as it does; being declared after the
        // run, it is also destroyed before it.
        auto c = w.game->GetCharacter()->OnRevive.subscribeScoped([&] { ++revives; });
        CharacterModifierCollection& m = w.m();
        m.Add(m.Shield());
        w.frame();
        m.Shield().Stop(signal);
        w.frame();
        EXPECT_FALSE(m.IsActive(m.Shield()));
        EXPECT_EQ(revives, signal == CharacterModifier::StopSignal::STOP ? 1 : 0);
    }
}

// Each crash the invincibility absorbs plays the runner's crash burst again from its start.
TEST(TimedModifiers, EveryAbsorbedCrashPlaysTheRunnersCrashBurst) {
    ModifierRun w;
    eng::Node& burstNode =
        w.engine.world().create("HoverboardCrashParticleSystem", &w.game->GetCharacter()->node());
    // The node starts switched off and, with playOnAwake false, switching it on does not start the
    // emitter. A playing burst after the hit therefore shows that the hit both activated the node
    // and played it.
    burstNode.activate(false);
    eng::ParticleEmitter& burst = burstNode.add<eng::ParticleEmitter>();
    burst.playOnAwake = false;
    burst.looping = false;
    CharacterModifierCollection& m = w.m();
    m.Add(m.Unmatched());
    w.frame();
    for (int hit = 0; hit < 2; ++hit) {
        // Clears what the previous hit left, so that on the second pass isPlaying can only be true
        // if that hit started the burst again.
        burst.stop(true, eng::StopBehavior::StopEmittingAndClear);
        w.game->Die();
        EXPECT_FALSE(w.game->isDead) << hit;
        EXPECT_TRUE(burstNode.isActiveInTree()) << hit;
        EXPECT_TRUE(burst.isPlaying()) << hit;
        for (int i = 0; i < 30; ++i) w.frame();
    }
    EXPECT_TRUE(m.IsActive(m.Unmatched()));
}

TEST(TimedModifiers, SneakersPauseWithTheirTimerDuringJetpackFlight) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    m.Add(m.SuperSneakes());
    m.Add(m.CoinMagnet());
    for (int i = 0; i < 60; ++i) w.frame();
    SuperSneakers& sneakers = m.SuperSneakes();
    // These two values are compared after 60 frames of flight. The time active must not grow and
    // the time left must not shrink, so the pause has to hold both clocks.
    const float inARow = sneakers.timeActiveInARow;
    const float left = sneakers.Powerup()->timeLeft;
    EXPECT_GT(inARow, 0.9f);
    EXPECT_TRUE(sneakers.GetLongMagnet()->IsOn());
    w.game->StartJetpack();
    m.PauseInJetpackMode();
    for (int i = 0; i < 60; ++i) w.frame();
    EXPECT_TRUE(sneakers.Paused());
    // The pause is selective: the coin magnet was added alongside the sneakers and keeps working
    // in flight.
    EXPECT_FALSE(m.CoinMagnet().Paused());
    EXPECT_FLOAT_EQ(sneakers.timeActiveInARow, inARow);
    EXPECT_FLOAT_EQ(sneakers.Powerup()->timeLeft, left);
}

// The stronger invincibility sets the runner's speed to twice the level speed at each of its steps,
// in jetpack flight too, after the flight's own speed.
TEST(TimedModifiers, TheStrongerInvincibilityDoublesTheSpeedInEveryState) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    m.Add(m.UnmatchedEx());
    w.game->StartJetpack();
    for (int i = 0; i < 30; ++i) w.frame();
    ASSERT_TRUE(w.game->IsInJetpackMode());
    ASSERT_TRUE(m.IsActive(m.UnmatchedEx()));
    EXPECT_FLOAT_EQ(w.game->GetCharacter()->CurrentSpeed(), 2.0f * w.game->CurrentLevelSpeed());
}

// A coin that records the pulls it is given.
struct CoinProbe : eng::Script, MagnetCoin {
    // Each pull is appended, so a test can check both the speed and that the coin was pulled
    // exactly once.
    void MoveToMagnet(float speed) override { magnet.push_back(speed); }
    void MoveToSuperSneakers(float speed) override { sneakers.push_back(speed); }
    std::vector<float> magnet, sneakers;
};

TEST(CoinMagnet, PullsOnlyCoinsOnTheRunnersSideOfTheRoofHeight) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    m.Add(m.CoinMagnet());
    w.frame();
    auto coinAt = [&](float y) -> std::pair<CoinProbe*, eng::Collider*> {
        eng::Node& n = w.engine.world().create("coin");
        n.xform().setPosition({0, y, 50});
        // Probe and collider share a node, because CoinHit is handed only the collider and has to
        // reach the coin from there.
        return {&n.add<CoinProbe>(), &n.add<eng::SphereCollider>()};
    };
    auto [low, lowCol] = coinAt(5);
    auto [high, highCol] = coinAt(80);
    // The hits are delivered by hand and no frame runs once the coins exist, so the magnet's own
    // search cannot add further pulls to the lists.
    m.CoinMagnet().CoinHit(*lowCol);
    m.CoinMagnet().CoinHit(*highCol);
    // Both coins share x and z, so height alone decides: the one at 5 is pulled once at speed 150,
    // the one at 80 not at all.
    EXPECT_EQ(low->magnet, (std::vector<float>{150.0f}));
    EXPECT_TRUE(high->magnet.empty());
    EXPECT_FLOAT_EQ(m.CoinMagnet().Radius(), 80.0f);
    // The long magnet pulls both, toward the sneakers.
    LongMagnet* longMagnet = m.SuperSneakes().GetLongMagnet();
    longMagnet->CoinHit(*lowCol);
    longMagnet->CoinHit(*highCol);
    EXPECT_EQ(high->sneakers, (std::vector<float>{200.0f}));
    EXPECT_EQ(low->sneakers.size(), 1u);
}

TEST(CoinMagnetMovement, FlightTimeShrinksWithRunnerSpeedAndArrivesOnce) {
    ModifierRun w;
    Character* runner = w.game->GetCharacter();
    eng::Node& coin = w.engine.world().create("coin");
    const eng::Vec3 runnerPos = runner->node().xform().position();
    coin.xform().setPosition(runnerPos + eng::Vec3{0, 0, 150});
    CoinMagnetMovement flight(coin, {0, -6, 0}, false);
    int arrived = 0;
    auto c = flight.OnComplete.subscribeScoped([&] { ++arrived; });
    runner->SetCurrentSpeed(w.game->speed.min);
    flight.Activate(150.0f);
    // At the minimum run speed, 150 units at a pull of 150 take 1 s. At twice that speed the same
    // call takes half as long, 150 / (150 * 2) = 0.5 s.
    EXPECT_NEAR(flight.Duration(), 1.0f, 0.01f);
    runner->SetCurrentSpeed(2.0f * w.game->speed.min);
    // Activates the flight again while the first one is still under way. The single arrival
    // counted below shows that the new flight replaces the old one.
    flight.Activate(150.0f);
    EXPECT_NEAR(flight.Duration(), 0.5f, 0.01f);
    // Sixty steps make 1 s, twice the 0.5 s flight, which leaves time for a second arrival to show
    // up if there were one.
    for (int i = 0; i < 60; ++i) {
        w.engine.runFrame(1.0f / 60.0f);
        flight.Update();
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(flight.IsActive());
    // A deactivated coin stops where it is and never arrives.
    flight.Activate(150.0f);
    flight.Reset();
    flight.Update();
    EXPECT_EQ(arrived, 1);
}

// The sneakers' long magnet collects an older-system pickup it reaches, passing over a live feature's
// collectible that comes first in the same object.
TEST(LongMagnet, CollectsTheOlderSystemsPickupOfAnObjectHoldingBothKinds) {
    ModifierRun w;
    // A precondition: the rest of the test assumes that the older pickup system is the one in use.
    ASSERT_TRUE(NORVAK::Velmor::Pickups::PickupsMigration::Migration_IsActivePickupSystemVersion2014());
    w.m().Add(w.m().SuperSneakes());
    w.frame();
    eng::World& world = w.engine.world();
    eng::Node& object = world.create("pickupObject");
    auto& trigger = object.add<eng::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    PickupEvent& event = world.create("event", &object).add<PickupEvent>();
    Pickup& pickup = world.create("pickup", &object).add<Pickup>();
    int pickups = 0, events = 0;
    auto p = pickup.OnPickup.subscribeScoped([&](CharacterPickupParticles*) { ++pickups; });
    auto e = event.OnPickup.subscribeScoped([&](CharacterPickupParticles*) { ++events; });
    // The object is moved into place only after its trigger, children and subscriptions are
    // complete. It sits 40 units ahead of the runner rather than on it, so the collection rests on
    // the magnet's reach.
    object.xform().setPosition(w.game->GetCharacter()->node().xform().position() + eng::Vec3{0, 0, 40});
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(pickups, 1);
    EXPECT_EQ(events, 0);
}

// A sneaker flight ends at the model's sneaker mesh, still flying while its arrival is told.
TEST(CoinMagnetMovement, ArrivesAtTheModelsMeshAndTellsItWhileStillActive) {
    ModifierRun w;
    eng::MeshRenderer* mesh = w.sneakerMesh();
    ASSERT_NE(mesh, nullptr);
    // Moves the mesh off its parent's origin, so a flight that ended at the parent instead of the
    // mesh would miss the target.
    mesh->node().xform().setLocalPosition({2.0f, 1.0f, 3.0f});
    eng::Node& coin = w.engine.world().create("coin");
    coin.xform().setPosition(w.game->GetCharacter()->node().xform().position() + eng::Vec3{0, 0, 150});
    CoinMagnetMovement flight(coin, {0, -6, 0}, true);
    bool activeOnArrival = false;
    // A distance is never negative, so -1 still being there at the end would mean that the arrival
    // was never told.
    float offMesh = -1.0f;
    auto c = flight.OnComplete.subscribeScoped([&] {
        // Read inside the callback: the flight turns inactive only after its listeners have run,
        // so a handler still sees it active.
        activeOnArrival = flight.IsActive();
        // Measured at the moment of arrival, because the mesh can move on with the runner
        // afterwards. The target is the mesh's world position plus the flight's offset of -6 in y.
        offMesh = eng::Vec3::distance(coin.xform().position(),
                                      mesh->node().xform().position() + eng::Vec3{0, -6, 0});
    });
    flight.Activate(150.0f);
    for (int i = 0; i < 120 && flight.IsActive(); ++i) {
        w.engine.runFrame(1.0f / 60.0f);
        flight.Update();
    }
    ASSERT_FALSE(flight.IsActive());
    EXPECT_TRUE(activeOnArrival);
    EXPECT_GE(offMesh, 0.0f);
    EXPECT_LT(offMesh, 1e-3f);
}

}  // namespace

TEST(CoinMagnet, HoldsItsPoseOverTheRunningOnTheShoulderWhileItRuns) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    auto* rendering = w.game->GetCharacter()->Rendering();
    ASSERT_NE(rendering, nullptr);
    m.Add(m.CoinMagnet());
    w.frame();
    eng::ClipState* hold = rendering->CharacterAnimation()->state("hold_magnet");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->layer(), 3);
    EXPECT_TRUE(hold->enabled());
    EXPECT_TRUE(rendering->CharacterAnimation()->isPlaying("hold_magnet"));
    // The run clip on the lower layer goes on under it.
    EXPECT_TRUE(rendering->CharacterAnimation()->isPlaying());
    m.CoinMagnet().Stop(CharacterModifier::StopSignal::STOP);
    // Stop is only a request that later frames carry out, so the frames are run until the magnet
    // is gone; the time returned does not matter here.
    w.runOut(m.CoinMagnet());
    EXPECT_FALSE(hold->enabled());
}

namespace {
TEST(CoinMagnet, TheCoinFlashShowsAtTheMagnetWhileItRunsAndGoesBackAfter) {
    ModifierRun w;
    CharacterModifierCollection& m = w.m();
    Character& runner = *w.game->GetCharacter();
    CharacterPickupParticles& particles = runner.PickupParticles();
    CharacterModel* model = CharacterModel::Runner();
    ASSERT_NE(model, nullptr);
    // The avatar's own magnet prop, made from its template into the right hand and hidden until used.
    eng::MeshRenderer* magnet = model->MeshCoinMagnet();
    ASSERT_NE(magnet, nullptr);
    ASSERT_NE(model->RightHand(), nullptr);
    // Climbs from the magnet towards the root and stops at the right hand. If the hand is not
    // among its ancestors, the climb ends at null and the comparison below fails.
    const eng::Node* holder = &magnet->node();
    while (holder != nullptr && holder != model->RightHand()) holder = holder->parent();
    EXPECT_EQ(holder, model->RightHand()) << "the magnet is held in the right hand";
    EXPECT_FALSE(magnet->enabled());
    // Supplies a stand-alone flash node under the runner when the particles have none, since the
    // position checks below need one.
    if (particles.CoinEFX == nullptr) particles.CoinEFX = &w.engine.world().create("CoinEFX", &runner.node());
    particles.ResetCoinEffect();
    m.Add(m.CoinMagnet());
    for (int i = 0; i < 5; ++i) w.frame();
    EXPECT_TRUE(magnet->enabled()) << "the magnet shows while it runs";
    // Compares world positions, as the flash and the magnet may have different parents. The 3
    // units leave room for the moving hand.
    EXPECT_LT(eng::Vec3::distance(particles.CoinEFX->xform().position(), magnet->node().xform().position()),
              3.0f)
        << "the flash follows the magnet";
    m.CoinMagnet().Stop(CharacterModifier::StopSignal::STOP);
    w.runOut(m.CoinMagnet());
    EXPECT_FALSE(magnet->enabled());
    // The way back is checked in local coordinates: the flash must sit at its fixed offset from
    // its parent again, wherever the runner has got to.
    EXPECT_LT(eng::Vec3::distance(particles.CoinEFX->xform().localPosition(),
                                  CharacterPickupParticles::coinEfxOffset),
              1e-4f);
}

// The sneakers show the model's sneaker mesh while they run and hide it at their end.
TEST(SuperSneakers, ShowTheModelsSneakerMeshWhileTheyRun) {
    ModifierRun w;
    eng::MeshRenderer* mesh = w.sneakerMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(CharacterModel::Runner()->MeshSuperSneaker(), mesh);
    // Hidden first, so that the mesh being visible after the add is the sneakers' doing and not
    // its initial state.
    mesh->setEnabled(false);
    w.m().Add(w.m().SuperSneakes());
    w.frame();
    EXPECT_TRUE(mesh->enabled());
    w.m().SuperSneakes().Stop(CharacterModifier::StopSignal::STOP);
    w.runOut(w.m().SuperSneakes());
    EXPECT_FALSE(mesh->enabled());
}
}  // namespace
