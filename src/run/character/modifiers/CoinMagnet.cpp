#include "run/character/modifiers/CoinMagnet.h"

#include "debug/StandInTrace.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/character/modifiers/MagnetTargets.h"
#include "run/control/SceneInstance.h"
#include "run/environment/audio/AudioStateLoop.h"

CoinMagnet* CoinMagnet::Instance() {
    return FindSceneInstance(instance);
}
void CoinMagnet::awake() {
    instance = this;
}
void CoinMagnet::onDestroy() {
    coinHit_.reset();
    if (instance == this) instance = nullptr;
}

void CoinMagnet::Initialize() {
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode()) return;
    character = runner;
    eng::Node* holder = runner->node().findChild("CoinMagnetCollider");
    if (holder == nullptr) {
        holder = &runner->node().world().create("CoinMagnetCollider", &runner->node());
        auto& s = holder->add<eng::SphereCollider>();
        s.isTrigger = true;
        s.radius = defaultRadius;
        s.setEnabled(false);
    }
    sphere = holder->get<eng::SphereCollider>();
    auto& notifier = holder->getOrAdd<NORVAK::Common::CollisionNotifier>();
    coinMagnetCollider = &notifier;
    coinHit_ = notifier.SubscribeTriggerEnter([this](eng::Collider& c) { CoinHit(c); });
    SetUpHoldAnimation();
}

void CoinMagnet::SetUpHoldAnimation() {
    StandInTrace::Record("CharacterRendering.SetUpHoldAnimation:hold_magnet");
}

float CoinMagnet::Radius() const {
    const eng::SphereCollider* s = sphere.get();
    return s != nullptr ? s->radius : 0.0f;
}

void CoinMagnet::CoinHit(eng::Collider& collider) {
    if (!collider.hasNode()) return;
    MagnetCoin* coin = collider.node().get<MagnetCoin>();
    if (coin == nullptr) return;
    Character* runner = Character::Instance();
    if (runner == nullptr || !runner->hasNode()) return;
    const bool runnerHigh = runner->node().xform().position().y >= RoofHeight;
    const bool coinHigh = collider.node().xform().position().y >= RoofHeight;
    if (runnerHigh != coinHigh) return;
    coin->MoveToMagnet(pullSpeed + AdditionManager::GetValue(AdditionType::MagnetArea));
}

eng::Routine CoinMagnet::Begin() {
    if (!character) Initialize();
    ShowModelMesh("CoinMagnet", true);
    CountPickedUpPowerup();
    _paused = false;
    if (AudioStateLoop* loop = AudioStateLoop::Instance()) loop->ChangeLoop(AudioState::Magnet);
    EndStumble();
    StandInTrace::Record("CharacterRendering.hold_magnet:on");
    _powerup = StartRecord(PowerupType::coinmagnet);
    if (eng::SphereCollider* s = sphere.get()) s->setEnabled(true);
    // Read once for this run of the routine.
    const float b = AdditionManager::GetValue(AdditionType::MagnetArea);
    // The run's own bonus magnet (no magnet picked up yet) runs on the bonus alone.
    if (b > 0.0f && GameStats::Instance()->coinMagnetsPickups() < 1) _powerup->timeLeft = 0.0f;
    isActive = true;
    setEnabled(true);
    while ((_powerup->timeLeft > 0.0f || b > 0.0f) && stop == StopSignal::DONT_STOP) {
        if (eng::SphereCollider* s = sphere.get()) {
            float r = b;
            if (r < defaultRadius && _powerup->timeLeft > 0.0f) r = defaultRadius;
            s->radius = r;
        }
        co_yield nullptr;
    }
    StopCoinMagnet();
}

void CoinMagnet::StopCoinMagnet() {
    if (eng::SphereCollider* s = sphere.get()) s->setEnabled(false);
    const bool wasActive = isActive;
    isActive = false;
    setEnabled(false);
    ShowModelMesh("CoinMagnet", false);
    if (wasActive) StandInTrace::Record("CharacterRendering.hold_magnet:off");
    if (AudioStateLoop* loop = AudioStateLoop::Instance()) loop->ChangeLoop(AudioState::MagnetStop);
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

void CoinMagnet::Reset() {
    _paused = false;
    if (_powerup) _powerup->Paused = false;
    StopCoinMagnet();
}
