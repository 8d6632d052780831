/*
 * Turns triggers into spawning and despawning: explicit calls, a selector being reached, an
 * object's start or a track event. Each spawning path makes sure the component is initialized, has
 * the provider evaluate its choice and then lets the placeholder read that choice, so Evaluate
 * must precede SpawnInstances. Removal goes through the virtual DespawnInstances, which lets a
 * subclass show something other than instances. Subscriptions are made in Initialize and held as
 * scoped connections in the component.
 */
#include "run/routes/placeholders/PlaceholderLifecycle.h"

#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/platform/Application.h"
#include "run/environment/TrackEvents.h"
#include "run/routes/TrackRandom.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/selectors/Selector.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Placeholders {

void PlaceholderLifecycle::Initialize() {
    _prefabProvider = node().get<PlaceholderPrefabProviderBase>();
    _placeholder = node().get<Placeholder>();
    // Children already under the placeholder would count as spawned instances and block the first
    // real spawn, so they are cleared out here.
    if (_placeholder && _placeholder->HasSpawnedInstances()) _placeholder->DespawnInstances();
}

void PlaceholderLifecycle::DespawnInstances() {
    if (_placeholder && _placeholder->HasSpawnedInstances()) _placeholder->DespawnInstances();
}

// A second call without a Despawn evaluates the provider again, but the placeholder keeps the
// instances it has.
void PlaceholderLifecycle::Spawn() {
    InitializeCheck();
    if (!_prefabProvider || !_placeholder) return;
    _prefabProvider->Evaluate();
    _placeholder->SpawnInstances(*_prefabProvider);
}

void PlaceholderLifecycle::Despawn() {
    InitializeCheck();
    DespawnInstances();
}

void PlaceholderLifecycle::Activate() {
    InitializeCheck();
    if (_placeholder) _placeholder->Activate();
}

void PlaceholderLifecycle::Deactivate() {
    InitializeCheck();
    if (_placeholder) _placeholder->Deactivate();
}

// ---- selection ------------------------------------------------------------------------------------

void SelectionPlaceholderLifecycle::Initialize() {
    PlaceholderLifecycle::Initialize();
    _selector = node().get<Level::Selector>();
    _trackObject = node().get<TrackObject>();
    if (_selector)
        _selection = _selector->SubscribePerformingSelection([this](std::vector<Level::Selector*>& sub) {
            if (_spawnOnceOnStart) return;
            // Nested lifecycles are not spawned from here: the selectors found in the new
            // instances are added to the list, and the selection reaches them through it. If the
            // chance fails, an empty placeholder adds none.
            SpawnInstances(false, false, false);
            GetSpawnedObjects(sub);
        });
    if (_trackObject) {
        _activate = _trackObject->SubscribeActivate([this] { TrackObject_OnActivate(); });
        _deactivate = _trackObject->SubscribeDeactivate([this] { TrackObject_OnDeactivate(); });
    }
}

void SelectionPlaceholderLifecycle::start() {
    // Not while the game is shutting down: nothing would be shown any more.
    if (_spawnOnceOnStart && eng::Application::isPlaying()) SpawnInstances(true, true, _locatedInIntro);
}

void SelectionPlaceholderLifecycle::SpawnInstances(bool spawnInChildren, bool spawningOnStart,
                                                   bool locatedInIntro) {
    InitializeCheck();
    if (locatedInIntro && _dontSpawnInIntro) return;
    // A draw equal to the probability still spawns: at 0.25, a draw of 0.2 spawns and 0.3 does
    // not. The draw is made even at probability 1, and only after the intro check, so moving this
    // line would shift later results of the track's random sequence.
    if (_spawnProbability < NORVAK::Velmor::Routes::TrackRandom().value()) return;
    if (!_prefabProvider) return;
    _prefabProvider->Evaluate();
    SpawnInstances(*_prefabProvider, spawnInChildren, spawningOnStart, locatedInIntro);
}

void SelectionPlaceholderLifecycle::SpawnInstances(PlaceholderPrefabProviderBase& provider,
                                                   bool spawnInChildren, bool spawningOnStart,
                                                   bool locatedInIntro) {
    if (_placeholder) _placeholder->SpawnInstances(provider);
    if (!spawnInChildren) return;
    std::vector<SelectionPlaceholderLifecycle*> below;
    // Searched after the placeholder has spawned, so lifecycles inside the new instances are found
    // too. Each then makes its own chance and intro checks.
    node().findAllInTree(below, true);
    for (SelectionPlaceholderLifecycle* l : below)
        if (l != this) l->SpawnInstances(true, spawningOnStart, locatedInIntro);
}

void SelectionPlaceholderLifecycle::GetSpawnedObjects(std::vector<Level::Selector*>& selectors) {
    if (!_placeholder) return;
    // One list for every selection that reaches a placeholder (a list each time allocated on every
    // chunk laid); the search runs no other code, so nothing else fills it meanwhile.
    thread_local std::vector<Level::Selector*> found;
    // Still holds the entries of the previous call on this thread.
    found.clear();
    _placeholder->GetSpawnedObjects(found);
    // The placeholder's own selector has run already.
    for (Level::Selector* s : found)
        if (s != _selector) selectors.push_back(s);
}

void SelectionPlaceholderLifecycle::TrackObject_OnActivate() {
    Activate();
}

void SelectionPlaceholderLifecycle::TrackObject_OnDeactivate() {
    // Must come before despawning, which empties the placeholder's list of track objects and would
    // leave nothing to switch off.
    Deactivate();
    // Start-time instances stay for the next activation, since selection ignores this mode and
    // would not bring them back.
    if (!_spawnOnceOnStart) DespawnInstances();
}

// ---- start-time and track-event lifecycles --------------------------------------------------------

void SpawnOnceOnStartPlaceholderLifecycle::start() {
    if (eng::Application::isPlaying()) SpawnInstances(true);
}

void SpawnOnceOnStartPlaceholderLifecycle::SpawnInstances(bool spawnInChildren) {
    InitializeCheck();
    if (!_prefabProvider || !_placeholder) return;
    _prefabProvider->Evaluate();
    // Also ends repeated visits. With A above B above C, A's search lists both B and C; B's own
    // pass spawns C, and A's later call on C stops here.
    if (_placeholder->HasSpawnedInstances()) return;
    _placeholder->SpawnInstances(*_prefabProvider);
    if (!spawnInChildren) return;
    std::vector<SpawnOnceOnStartPlaceholderLifecycle*> below;
    node().findAllInTree(below, true);
    for (auto* l : below)
        if (l != this) l->SpawnInstances(true);
}

void TrackEventPlaceholderLifecycle::Initialize() {
    PlaceholderLifecycle::Initialize();
    // Without an event the lifecycle still answers explicit Spawn and Despawn calls.
    if (!_trackEvent) return;
    _launching = _trackEvent->SubscribeLaunching([this] { Spawn(); });
    _stopped = _trackEvent->SubscribeStopped([this] {
        InitializeCheck();
        DespawnInstances();
    });
}

void TrackEventPlaceholderLifecycle::remapReferences(const eng::CloneMap& map) {
    // The copy constructor took the template's pointer. It has to be mapped before Initialize
    // subscribes, or the copy would follow the template's event instead of its own.
    _trackEvent = map.map(_trackEvent);
}

}  // namespace NORVAK::Velmor::Placeholders
