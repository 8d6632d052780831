/*
 * Launches chance-based events on track objects and spawns the pooled activities that carry them
 * out. Initialize subscribes to the track object and, for triggered events, to the trigger; their
 * callbacks lead to EvaluateAndLaunchEvent, which draws against the probability, notifies
 * listeners and calls the subclass's Launch. Launch spawns the activity, passes itself to Prepare
 * and then calls Run. Deactivation clears _launched, so the same event can launch again when its
 * object is reused.
 */
#include "run/environment/TrackEvents.h"

#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "framework/pools/PoolManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/Activities.h"
#include "run/environment/CharacterTriggers.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Components::Utilities::PoolManager;

namespace NORVAK::Velmor::Level::TrackEvents {

namespace {

// A template already in ref wins over the path; otherwise the path is loaded and kept in ref, so
// later launches reuse it. With neither, the answer is null and the launch spawns nothing.
eng::Node* Template(eng::Ref<eng::Node>& ref, const std::string& path) {
    if (!ref && !path.empty()) ref = Routes::RoutePrefabs::Load(path);
    return ref.get();
}

// Every call makes a new draw when randomize is set: with the default 200 and 400, two calls may
// give 230 and 390. Without it speedMax is ignored.
float SpeedOf(float speed, bool randomize, float speedMax) {
    return randomize ? eng::Rng::global().range(speed, speedMax) : speed;
}

}  // namespace

void TrackEvent::Initialize() {
    // Copies start with this flag false and without connections, so each pooled copy subscribes
    // for itself.
    if (_initializedEvent) return;
    _initializedEvent = true;
    // An event without a track object on its node is never activated.
    _trackObject = node().get<TrackObject>();
    if (TrackObject* track = _trackObject.get()) {
        // The callbacks capture this, so the connections are scoped and are dropped in
        // OnDestroyed.
        _onActivate = track->SubscribeActivate([this] { TrackObject_OnActivate(); });
        _onDeactivate = track->SubscribeDeactivate([this] { TrackObject_OnDeactivate(); });
    }
}

void TrackEvent::OnDestroyed() {
    _onActivate.reset();
    _onDeactivate.reset();
}

void TrackEvent::EvaluateAndLaunchEvent() {
    if (_launched) return;
    // A probability of 0.25 launches on about a quarter of the draws, and 1 on all of them. A
    // failed draw leaves _launched false, so the next activation or trigger pass draws again.
    if (eng::Rng::global().value() > _probability) return;
    // Listeners run before the activity is spawned and while Launched() still reads false.
    _launching();
    _launched = true;
    Launch();
}

void TrackEvent::TrackObject_OnActivate() {
    EvaluateAndLaunchEvent();
}

void TrackEvent::TrackObject_OnDeactivate() {
    // Stopped is raised even if nothing was launched, so listeners must cope with a stop that had
    // no launch.
    _launched = false;
    _stopped();
}

void CharacterTriggeredTrackEvent::Initialize() {
    // The base sets the flag, so it must be tested here first: otherwise a second call would
    // return early from the base and still subscribe to the trigger again.
    if (_initializedEvent) return;
    TrackEvent::Initialize();
    if (CharacterPassTrigger* t = _trigger.get())
        _triggered = t->Triggered([this](CharacterPassTrigger&) { CharacterPassTrigger_Triggered(); });
}

void CharacterTriggeredTrackEvent::OnDestroyed() {
    TrackEvent::OnDestroyed();
    _triggered.reset();
}

void CharacterTriggeredTrackEvent::CharacterPassTrigger_Triggered() {
    if (!_launched) EvaluateAndLaunchEvent();
}

void MovingCarTrackEvent::Initialize() {
    if (_initializedEvent) return;
    CharacterTriggeredTrackEvent::Initialize();
    // Called for its effect on _activityPrefab: the template is loaded now instead of at the first
    // launch.
    Template(_activityPrefab, _activityPrefabPath);
}

float MovingCarTrackEvent::Speed() {
    return SpeedOf(_speed, _randomize, _speedMax);
}

bool MovingCarTrackEvent::ShouldSpawn() {
    Game* game = Game::Instance();
    float t = 0;
    // With speeds from 100 to 200 and a level speed of 150, t is 0.5. Without a game, or with
    // equal limits that would divide by zero, t stays 0 and the curve's start decides.
    if (game && game->speed.max != game->speed.min)
        t = (game->CurrentLevelSpeed() - game->speed.min) / (game->speed.max - game->speed.min);
    // A curve value of 1 or more accepts every draw.
    return spawnProbability.evaluate(t) >= eng::Rng::global().value();
}

// Replaces the base handler, so activation alone does not draw against _probability; the car
// normally waits for the trigger. Colliders noted during an earlier use are dropped first.
void MovingCarTrackEvent::TrackObject_OnActivate() {
    _collidersInSpawnArea.clear();
    const Character* runner = Character::Instance();
    CharacterPassTrigger* trigger = _trigger.get();
    // The runner is already past the trigger: the car comes at once, without a draw.
    if (runner && trigger && trigger->EndPosition() < runner->TransformPosition().z && !_launched) Launch();
}

// Launch only asks whether this list is empty: a single collider in the area holds the car back.
void MovingCarTrackEvent::onTriggerEnter(eng::Script& other) {
    if (auto* c = dynamic_cast<eng::Collider*>(&other)) _collidersInSpawnArea.emplace_back(c);
}

void MovingCarTrackEvent::onTriggerExit(eng::Script& other) {
    auto* c = dynamic_cast<eng::Collider*>(&other);
    for (auto it = _collidersInSpawnArea.begin(); it != _collidersInSpawnArea.end(); ++it)
        if (it->get() == c) {
            // Removes one entry and returns at once, because erasing invalidates the iterator. A
            // collider listed twice needs two exits.
            _collidersInSpawnArea.erase(it);
            return;
        }
}

void MovingCarTrackEvent::Launch() {
    _routeChunk = node().findInParents<Routes::RouteChunk>(true);
    // The spawn draw comes last, so it is made only when the area is free and a chunk was found.
    if (!_collidersInSpawnArea.empty() || !_routeChunk || !ShouldSpawn()) return;
    eng::Node* tpl = Template(_activityPrefab, _activityPrefabPath);
    eng::Node* inst = tpl ? PoolManager::Spawn(*tpl) : nullptr;
    MovingCarActivity* car = inst ? inst->get<MovingCarActivity>() : nullptr;
    if (!car) return;
    car->Prepare(*this);
    car->Run();
}

void MovingObjectTrackEvent::Initialize() {
    if (_initializedEvent) return;
    TrackEvent::Initialize();
    Template(_activityPrefab, _activityPrefabPath);
}

float MovingObjectTrackEvent::Speed() {
    return SpeedOf(_speed, _randomize, _speedMax);
}

// Unlike the car, this needs neither a free area nor a chunk, so RouteChunk() may return null to
// the activity. The chunk is still looked up before Prepare, which receives this event.
void MovingObjectTrackEvent::Launch() {
    eng::Node* tpl = Template(_activityPrefab, _activityPrefabPath);
    eng::Node* inst = tpl ? PoolManager::Spawn(*tpl) : nullptr;
    MovingObjectActivity* a = inst ? inst->get<MovingObjectActivity>() : nullptr;
    if (!a) return;
    _routeChunk = node().findInParents<Routes::RouteChunk>(true);
    a->Prepare(*this);
    a->Run();
}

void RegisterTrackEventTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using eng::TypeRegistry;
    // In content the name _activityPrefab holds a resource path and fills _activityPrefabPath; the
    // node reference of that name is set by code or by Template.
    TypeRegistry::add<MovingCarTrackEvent>(
        "MovingCarTrackEvent",
        {ENG_FIELD(TrackEvent, _probability), ENG_FIELD(CharacterTriggeredTrackEvent, _trigger),
         eng::field<MovingCarTrackEvent>("_activityPrefab", &MovingCarTrackEvent::_activityPrefabPath),
         ENG_FIELD(MovingCarTrackEvent, _speed), ENG_FIELD(MovingCarTrackEvent, _randomize),
         ENG_FIELD(MovingCarTrackEvent, _speedMax), ENG_FIELD(MovingCarTrackEvent, spawnProbability)});
    TypeRegistry::add<MovingObjectTrackEvent>(
        "MovingObjectTrackEvent",
        {ENG_FIELD(TrackEvent, _probability),
         eng::field<MovingObjectTrackEvent>("_activityPrefab", &MovingObjectTrackEvent::_activityPrefabPath),
         ENG_FIELD(MovingObjectTrackEvent, _speed), ENG_FIELD(MovingObjectTrackEvent, _randomize),
         ENG_FIELD(MovingObjectTrackEvent, _speedMax)});
    TypeRegistry::add<MovingCarActivity>("MovingCarActivity",
                                         {ENG_FIELD(MovingCarActivity, _brakingTrigger),
                                          ENG_FIELD(MovingCarActivity, _carPlaceholderLifecycle)});
    TypeRegistry::add<MovingObjectActivity>("MovingObjectActivity",
                                            {ENG_FIELD(MovingObjectActivity, _movingObject)});
    TypeRegistry::add<CarActivities::LerpedTurn>("LerpedTurn");
    TypeRegistry::add<CarActivities::DeceleratedLerpedTurn>("DeceleratedLerpedTurn");
    TypeRegistry::add<CarActivities::MovingCarDirectionChange>(
        "MovingCarDirectionChange", {ENG_FIELD(CarActivities::MovingCarDirectionChange, _targetDirection)});
}

}  // namespace NORVAK::Velmor::Level::TrackEvents
