/*
 * Moves a train's body toward the runner and keeps its hit box, its passing sound and its place in
 * the shared lists in step with that. Initialisation finds the parts and subscribes to the track
 * object, whose activate and deactivate events then put the train into the static active list and
 * the shared updater, or take it out. While listed, the train is stepped by the updater, which
 * passes in the speed and positions of the frame. Initialisation needs a running Game, and until
 * there is one it is left undone and can be tried again.
 */
#include "run/environment/MovingTrain.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/physics/CapsuleMover.h"
#include "framework/analytics/SDebug.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/MovingTrainUpdater.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Level::MovingTrainUpdater;

namespace {

// A random start inside what the source has already played (0 when it is at the start).
void RandomStartSample(eng::AudioSource& s) {
    // The fallback rate covers a missing clip or one reporting no frequency, and keeps the
    // division below away from zero. For example, 2 seconds played at 44100 gives sample 88200; a
    // pick of 22050 then starts the sound at 0.5 seconds.
    const int frequency = s.clip && s.clip->frequency() > 0 ? s.clip->frequency() : 44100;
    const int current = static_cast<int>(s.time() * static_cast<float>(frequency));
    const int pick = current > 0 ? eng::Rng::global().range(0, current) : 0;
    s.setTime(static_cast<float>(pick) / static_cast<float>(frequency));
}

}  // namespace

MovingTrain::~MovingTrain() = default;

MovingTrainUpdater* MovingTrain::Updater() {
    return _updater.get();
}

void MovingTrain::SetupSource(eng::AudioSource& s) {
    s.minDistance = 20;
    s.maxDistance = 50;
    s.playOnAwake = false;
    s.loop = true;
    s.spatialBlend = 1;
}

// The value is stored even when no engine exists, and a later initialisation then squeezes the
// collider with it. If this call itself initialises the train, the collider is set twice with the
// same result, since the sizes are worked out from the authored one.
void MovingTrain::Speed(float value) {
    if (value == speed) return;
    speed = value;
    if (!eng::Engine::hasCurrent()) return;
    CheckInitialize();
    UpdateTrainCollider();
}

eng::Vec3 MovingTrain::GetTrainModelPosition() const {
    const eng::Node* body = _train.get();
    return body ? body->xform().position() : node().xform().position();
}

void MovingTrain::awake() {
    CheckInitialize();
}

// Does nothing for a train that already has its source or already holds one, so a repeated remap
// keeps the first voice.
void MovingTrain::remapReferences(const eng::CloneMap&) {
    if (_initalized || _heldPassSource) return;
    _heldPassSource = std::make_unique<eng::AudioSource>();
    _heldPassSource->lifeToken();
    // The wake adds the voice.
    node().reserveScripts(node().scriptCount() + 1);
}

void MovingTrain::onDestroy() {
    // The subscriptions capture this object, so they are dropped before the lists are tidied. The
    // updater may already be gone, hence the check on its handle.
    _onActivate.reset();
    _onDeactivate.reset();
    _onPauseChange.reset();
    std::erase_if(_activeTrains, [this](const eng::Ref<MovingTrain>& t) { return !t || t.get() == this; });
    if (MovingTrainUpdater* u = _updater.get()) u->RemoveMovingTrain(*this);
}

void MovingTrain::CheckInitialize() {
    if (_initalized || !Game::IsInstantiated()) return;
    // As many as the updater keeps: a train switched on while the track is laid lists itself here.
    _activeTrains.reserve(20);
    // The handle is shared by all trains and turns empty when the updater is destroyed, so the
    // next train to initialise makes a new one. That train's clip becomes the clip of the shared
    // voices; trains initialised later do not replace it.
    if (!_updater) {
        eng::Node& n = world().create("MovingTrainUpdater");
        _updater = &n.add<MovingTrainUpdater>();
        _updater->SetAudioClip(trianPassClip);
    }
    // The updater pauses the passing voices.
    _updater->ConnectToGame();
    // Content without a body, a box collider or a track object is a configuration error: it is
    // logged, and the part that is missing is left out.
    _train = node().child(0);
    if (!_train) SDebug::LogError("MovingTrain without a body (first child)", &node());
    // Keeps the body far below the track until the first activation puts it back at height 0.
    if (eng::Node* body = _train.get()) body->xform().setLocalPosition({0, -200, 0});
    _trainCollider = node().get<eng::BoxCollider>();
    if (!_trainCollider) SDebug::LogError("MovingTrain without a box collider", &node());
    // The authored size is read before the first squeeze. Taking it afterwards would make each
    // speed change shrink an already shrunken box.
    if (eng::BoxCollider* c = _trainCollider.get()) _trainColliderInitialSize = c->size;
    _active = false;
    _trackObject = node().get<TrackObject>();
    if (!_trackObject) SDebug::LogError("MovingTrain without a track object", &node());
    if (TrackObject* track = _trackObject.get()) {
        _onActivate = track->SubscribeActivate([this] { OnActivate(); });
        _onDeactivate = track->SubscribeDeactivate([this] { OnDeactivate(); });
    }
    if (Game* game = Game::Instance())
        _onPauseChange = game->OnPauseChange.subscribeScoped([this](bool p) { HandleOnPauseChange(p); });
    // A copy's voice takes its id here, where a voice made now would.
    eng::AudioSource& src =
        _heldPassSource ? node().addMadeAhead(std::move(_heldPassSource)) : node().add<eng::AudioSource>();
    SetupSource(src);
    src.clip = trianPassClip;
    _trainPassSource = &src;
    UpdateTrainCollider();
    // Set last, after every part is found and subscribed, so the steps above run once per train.
    _initalized = true;
}

void MovingTrain::UpdateTrainCollider() {
    eng::BoxCollider* c = _trainCollider.get();
    if (!c) return;
    // With an unrotated, unscaled anchor d ahead of the runner, the body stands d * (speed + 1)
    // ahead, so lengths along z shrink by that factor. At speed 1 with 3 cars the divisor is 2:
    // the box gets half its authored depth and its centre lies at (3 * 30 + 1) / 2 = 45.5. Speed
    // has to stay above -1 for the divisor to be positive.
    const float squeeze = speed + 1;
    c->size = {_trainColliderInitialSize.x, _trainColliderInitialSize.y,
               _trainColliderInitialSize.z / squeeze};
    c->center = {0, 15.2f, (trainCount * CarLength + 1) / squeeze};
}

void MovingTrain::OnActivate() {
    // Autopilot may have switched the collider off during the last use, so a reused train needs it
    // back on.
    if (eng::BoxCollider* c = _trainCollider.get()) c->setEnabled(true);
    if (std::find(_activeTrains.begin(), _activeTrains.end(), eng::Ref<MovingTrain>(this)) ==
        _activeTrains.end())
        _activeTrains.push_back(this);
    if (MovingTrainUpdater* u = _updater.get()) u->AddMovingTrain(*this);
    _active = true;
    _autoPilot = false;
    const Character* runner = Character::Instance();
    const eng::CapsuleMover* controller = runner ? runner->CharacterController() : nullptr;
    const float runnerZ = controller ? controller->node().xform().position().z : 0.0f;
    // Places the body at once instead of waiting for the updater's next turn. With speed 1, the
    // anchor at 500 and the runner at 380, the offset is 120, so the body stands at 620, which is
    // 240 ahead of the runner.
    if (eng::Node* body = _train.get())
        body->xform().setLocalPosition({0, 0, (node().xform().position().z - runnerZ) * speed});
    _startSound = true;
}

void MovingTrain::OnDeactivate() {
    if (eng::AudioSource* s = _trainPassSource.get()) s->stop();
    std::erase_if(_activeTrains, [this](const eng::Ref<MovingTrain>& t) { return !t || t.get() == this; });
    if (MovingTrainUpdater* u = _updater.get()) u->RemoveMovingTrain(*this);
    _active = false;
    if (eng::Node* body = _train.get()) body->xform().setLocalPosition({0, -100, 0});
}

void MovingTrain::UpdateMovingTrain(float gameSpeed, float characterPositionZ, float cameraPositionZ) {
    const float anchorZ = node().xform().position().z;
    // Measured from the anchor, not the body, and before the body check, because the updater ranks
    // every listed train by it.
    _distanceToCameraZ = std::abs(anchorZ - cameraPositionZ);
    if (_startSound) {
        if (eng::AudioSource* s = _trainPassSource.get()) {
            s->pitch = eng::Rng::global().range(0.8f, 1.1f);
            s->volume = eng::Rng::global().range(0.1f, 0.6f);
            RandomStartSample(*s);
            s->play();
        }
        _startSound = false;
    }
    eng::Node* body = _train.get();
    if (!body) return;
    if (_autoPilot) {
        // The body now moves by time instead of by the runner's distance, so it keeps rolling when
        // the runner stands still. Its rate of gameSpeed * speed is the one a runner moving at
        // gameSpeed would have caused.
        body->xform().translate(-eng::Vec3::forward() * (eng::Time::delta() * gameSpeed * speed), true);
        return;
    }
    body->xform().setLocalPosition({0, 0, (anchorZ - characterPositionZ) * speed});
}

void MovingTrain::ActivateAutoPilot() {
    for (const eng::Ref<MovingTrain>& ref : _activeTrains) {
        MovingTrain* train = ref.get();
        if (!train) {
            SDebug::LogError("Found NULL train in active trains list");
            continue;
        }
        const Character* runner = Character::Instance();
        const eng::CapsuleMover* controller = runner ? runner->CharacterController() : nullptr;
        if (!controller) {
            SDebug::LogError("Reference to character controller NULL");
            continue;
        }
        eng::BoxCollider* c = train->_trainCollider.get();
        if (!c) continue;
        // There is no lower limit, so a train beside or behind the runner qualifies too. The
        // bounds are read while the collider is still on. Afterwards the box would no longer match
        // the body, which stops following the runner's distance.
        if (c->bounds().min().z - controller->node().xform().position().z < autoPilotActivationDistance) {
            c->setEnabled(false);
            train->_autoPilot = true;
        }
    }
}

void MovingTrain::HandleOnPauseChange(bool pause) {
    // Inactive trains ignore the event, so a resume cannot start the sound of a train that is
    // parked.
    if (!_active) return;
    eng::AudioSource* s = _trainPassSource.get();
    if (pause) {
        if (s && s->isPlaying()) s->pause();
        _isPaused = true;
    } else {
        if (_isPaused && s) s->play();
        _isPaused = false;
    }
}
