#include "support/FreshStart.h"

#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "engine/net/Reach.h"
#include "engine/platform/Input.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/KRandom.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/ChangeSpeed.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/character/modifiers/DoubleJump.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/character/modifiers/SwapCharacter.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/pickups/SpawnPointManager.h"
#include "run/routes/RoutePrefabs.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreenController.h"

namespace {
// No benchmark reaches or even looks up a host outside the machine: the network benchmarks talk to
// loopback stand-ins, and a benchmark of the game that asks for an outside host logs it as the test
// suite's game does (VELMOR_REACH=loopback).
const bool kStaysOnTheMachine = [] {
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    net::ReachPolicy::onRefusal([](std::string_view host) {
        eng::Log::error("net: refused to look up " + std::string(host) +
                        ": a benchmark stays on this machine");
    });
    return true;
}();
}  // namespace

void bench::FreshStart() {
    // An empty root forgets the cached templates, clips, data objects and sounds: what one benchmark
    // loaded is loaded again by the next, as a fresh process loads it.
    (void)kStaysOnTheMachine;
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    eng::Resources::setContentRoot("");
    // The pickups' own generator is made once a process, from the shared one at its first use: seeded
    // here, before the shared one is, a benchmark draws the same pickups alone and after others.
    SpawnPointManager::Instance().Seed(kSeed);
    eng::Rng::global().seed(kSeed);
    Tovrik::Common::Utility::KRandom::random().seed(kSeed);
    PvpBehaviour::Time::reset();
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    PlayerInfo::Reset();
    // The game records no mission reports (a test aid): nor does a benchmark, which reads none.
    MissionsManager::Instance().StopRecording();
    AwardsManager::ResetForTests();
    UIScreenController::ResetForTests();
    HUIModal::ResetForTests();
    eng::Input::reset();
    // What the game keeps for its process's life, as a fresh process starts it: the egg's last spawn
    // time (which decides whether the shared generator is drawn from), the first game over's longer
    // wait, the first revive's offer and the power-ups' switches.
    SpawnPointEgg::lastSpawn = 0.0f;
    SpawnedObjects::resetCounter();
    Game::firstTimeDelay = true;
    Game::shouldShowFirstRevive = false;
    Game::isTryEffectSkill = false;
    ChangeSpeed::changeSpeedEnabled = false;
    Game::isFromFrontUIToChallengeScreen = false;
    Hoverboard::activeWithSpeedBoard = false;
    DoubleCoins::HasDoubleCoinsModifier = false;
    DoubleCoins::numberOfAnimationBlinks = 0;
    DoubleJump::doubleJumpEnabled = false;
    DoubleJump::isPickUp = false;
    PlusMultiplier::plusMultiplierEnabled = false;
    SwapCharacter::swapCharacterEnabled = false;
    eng::AudioSource::setRecordCalls(true);
}
