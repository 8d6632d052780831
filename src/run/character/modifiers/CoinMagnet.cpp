/*
 * Runs the coin magnet as a coroutine around a trigger sphere parented to the runner. Initialize
 * links the sphere, its contact notifier and the holding pose. Begin switches them on and sets the
 * radius afresh at every resume, while CoinHit, called by the notifier, sends entering coins on
 * their flight. StopCoinMagnet serves both the routine's own end and Reset. The timer record, the
 * magnet-area bonus and the stop signal together decide how long the loop lasts.
 */
#include "run/character/modifiers/CoinMagnet.h"

#include <string>

#include "engine/anim/ClipState.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterModel.h"
#include "run/character/AdditionManager.h"
#include "run/character/Character.h"
#include "run/character/modifiers/MagnetTargets.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"

namespace {
const std::string kHoldClip = "hold_magnet";
}  // namespace

CoinMagnet* CoinMagnet::Instance() {
    return FindSceneInstance(instance);
}
void CoinMagnet::awake() {
    instance = this;
}
// Both subscriptions call back into this object through a captured this, so they end here first.
// The instance link is cleared only while it still points here, which keeps a magnet that awoke
// later registered.
void CoinMagnet::onDestroy() {
    coinHit_.reset();
    modelRecreated_.reset();
    if (instance == this) instance = nullptr;
}

// Returns without setting character when there is no runner yet, so Begin, which tests that field,
// tries again at the next start.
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
        // Off until Begin, so no coin is caught while no magnet runs. The radius above is just a
        // starting value: the loop in Begin overwrites it.
        s.setEnabled(false);
    }
    sphere = holder->get<eng::SphereCollider>();
    auto& notifier = holder->getOrAdd<NORVAK::Common::CollisionNotifier>();
    coinMagnetCollider = &notifier;
    notifier.KeepRoom(kContactRoom);
    coinHit_ = notifier.TriggerEnter([this](eng::Collider& c) { CoinHit(c); });
    SetUpHoldAnimation();
    // A rebuilt avatar has a new player: its holding pose is set up again.
    if (Game* game = Game::Instance())
        modelRecreated_ = game->OnCharacterModelRecreated.subscribeScoped([this] { SetUpHoldAnimation(); });
}

namespace {
NORVAK::Velmor::Characters::CharacterRendering* RunnerRendering() {
    Character* runner = Character::Instance();
    return runner != nullptr ? runner->Rendering() : nullptr;
}
}  // namespace

void CoinMagnet::SetUpHoldAnimation() {
    // The holding pose plays over the running, on the shoulder only.
    auto* rendering = RunnerRendering();
    eng::ClipState* hold =
        rendering != nullptr ? rendering->CharacterSafeAnimation().GetAnimationState(kHoldClip) : nullptr;
    // No rendering, or no such clip on this avatar: the magnet then works without a holding pose.
    if (hold == nullptr) return;
    if (CharacterModel* model = rendering->GetCharacterModel())
        if (eng::Node* shoulder = model->ShoulderTransform()) hold->addMixingTransform(*shoulder, true);
    hold->setLayer(3);
    hold->setWeight(0.9f);
    // The set-up leaves the clip disabled; Begin enables it before playing it, and StopCoinMagnet
    // disables it again.
    hold->setEnabled(false);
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
    // Each side is compared with the height, not with the other: at 70 or more it counts as high.
    // A runner at 75 pulls a coin at 70 but not one at 69, though that one is only 6 below.
    const bool runnerHigh = runner->node().xform().position().y >= RoofHeight;
    const bool coinHigh = collider.node().xform().position().y >= RoofHeight;
    if (runnerHigh != coinHigh) return;
    // The bonus also speeds up the pull: with the default pull speed a bonus of 30 gives 150 + 30
    // = 180. It is read for each coin, unlike the radius bonus in Begin.
    coin->MoveToMagnet(pullSpeed + AdditionManager::GetValue(AdditionType::MagnetArea));
}

// Everything up to the first yield runs in one go: links, visuals, sound and the record are in
// place before the loop first sets the radius.
eng::Routine CoinMagnet::Begin() {
    if (!character) Initialize();
    ShowModelMesh("MeshCoinMagnet", true);
    CountPickedUpPowerup();
    _paused = false;
    if (AudioStateLoop* loop = AudioStateLoop::Instance()) loop->ChangeLoop(AudioState::Magnet);
    EndStumble();
    if (auto* rendering = RunnerRendering()) {
        rendering->CharacterSafeAnimation().SetEnabled(kHoldClip, true);
        rendering->CharacterSafeAnimation().Play(kHoldClip);
    }
    // The record must exist before the lines below, which may zero its time and then loop on it.
    _powerup = StartRecord(PowerupType::coinmagnet);
    if (eng::SphereCollider* s = sphere.get()) s->setEnabled(true);
    // Read once for this run of the routine.
    const float b = AdditionManager::GetValue(AdditionType::MagnetArea);
    // The run's own bonus magnet (no magnet picked up yet) runs on the bonus alone.
    if (b > 0.0f && GameStats::Instance()->coinMagnetsPickups() < 1) _powerup->timeLeft = 0.0f;
    isActive = true;
    setEnabled(true);
    // Cleared before the loop tests it; a stop request left from an earlier run would otherwise
    // end this one at once.
    stop = StopSignal::DONT_STOP;
    // With a bonus of 0 the timer alone ends the loop. With a positive bonus the time test no
    // longer matters and only a stop signal ends it.
    while ((_powerup->timeLeft > 0.0f || b > 0.0f) && stop == StopSignal::DONT_STOP) {
        if (eng::SphereCollider* s = sphere.get()) {
            // The default radius is a floor while time is left. With the default of 80, a bonus of
            // 50 gives 80 during the timed part and 50 afterwards; a bonus of 100 gives 100
            // throughout.
            float r = b;
            if (r < defaultRadius && _powerup->timeLeft > 0.0f) r = defaultRadius;
            s->radius = r;
        }
        // The coin flash shows at the magnet in the runner's hand.
        if (Character* runner = Character::Instance())
            if (CharacterModel* model = CharacterModel::Runner())
                if (eng::MeshRenderer* magnet = model->MeshCoinMagnet();
                    magnet != nullptr && magnet->hasNode())
                    runner->PickupParticles().PlaceCoinEffect(magnet->node().xform().position());
        co_yield nullptr;
    }
    StopCoinMagnet();
}

// The sphere goes off first, so no further coins enter while the visuals are taken down. The sound
// at the end depends on the time left: a magnet stopped early, with time remaining, ends without
// it.
void CoinMagnet::StopCoinMagnet() {
    if (eng::SphereCollider* s = sphere.get()) s->setEnabled(false);
    isActive = false;
    setEnabled(false);
    ShowModelMesh("MeshCoinMagnet", false);
    if (Character* runner = Character::Instance()) runner->PickupParticles().ResetCoinEffect();
    if (auto* rendering = RunnerRendering()) rendering->CharacterSafeAnimation().SetEnabled(kHoldClip, false);
    if (AudioStateLoop* loop = AudioStateLoop::Instance()) loop->ChangeLoop(AudioState::MagnetStop);
    if (TimeLeft(_powerup) <= 0.0f) PlaySound(powerDownSound);
}

// Ends the magnet directly instead of waiting for the routine to reach its last line. The record
// is tested because no run may have started one yet.
void CoinMagnet::Reset() {
    _paused = false;
    if (_powerup) _powerup->Paused = false;
    StopCoinMagnet();
}
