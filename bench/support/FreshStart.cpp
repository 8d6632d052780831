#include "support/FreshStart.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "engine/platform/Input.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/KRandom.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/MissionsManager.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/RoutePrefabs.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/UIScreenController.h"

void bench::FreshStart() {
    // An empty root forgets the cached templates, clips, data objects and sounds: what one benchmark
    // loaded is loaded again by the next, as a fresh process loads it.
    eng::Resources::setContentRoot("");
    eng::Rng::global().seed(kSeed);
    Tovrik::Common::Utility::KRandom::random().seed(kSeed);
    PvpBehaviour::Time::reset();
    NORVAK::Components::Utilities::PoolManager::ResetForTests();
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    PlayerInfo::Reset();
    MissionsManager::Instance().Clear();
    AwardsManager::ResetForTests();
    UIScreenController::ResetForTests();
    HUIModal::ResetForTests();
    eng::Input::reset();
    eng::AudioSource::setRecordCalls(true);
}
