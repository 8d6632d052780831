/*
 * Enters the script types, fields and enums of track content in the engine's type registry, so
 * that templates can name them and fill them from JSON. Register does its work on the first call,
 * which has to come before a template using these types is read. Most fields bind straight to a
 * member; baseField serves members inherited from a base class, and customField serves values that
 * are converted or stored elsewhere than in a member of the same name. A section's chunk lists
 * take that second way and end in FillChunks.
 */
#include "run/routes/RouteTypes.h"

#include "run/pickups/PickupsRegistry.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/SnapObject.h"
#include "run/environment/TrackEvents.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RouteManagerConfigurationSO.h"
#include "run/routes/RouteScoreChangeExplosion.h"
#include "run/routes/RouteTransitionState.h"
#include "run/routes/RouteTransitionTrigger.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentMarkers.h"
#include "run/routes/level/LogicAssetsManager.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/sections/RouteSection.h"
#include "run/routes/selectors/Randomizer.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Routes {

namespace {
// A field declared on a base class, registered for the derived type.
template <typename T, typename M, typename B>
eng::FieldInfo baseField(std::string name, M B::*member) {
    // C++ gives &Base::member the type "member of Base", even when it is written through a derived
    // class. The cast makes it a member of T, which compiles only while B is an accessible,
    // unambiguous, non-virtual base of T. M and B are deduced from the pointer, so a call spells
    // out T alone, as in baseField<DefaultRoute>.
    return eng::field<T, M>(std::move(name), static_cast<M T::*>(member));
}
// A section's chunk list: [{"Chunk": resource path, "Weight": n}, ...].
struct ChunkEntrySpec {
    std::string Chunk;
    int Weight = 1;
    // ENG_FIELD takes no separate name, so the member's name is also the JSON key. Renaming Chunk
    // or Weight would change the format that section content is written in.
    ENG_RECORD(ChunkEntrySpec, ENG_FIELD(ChunkEntrySpec, Chunk), ENG_FIELD(ChunkEntrySpec, Weight))
};

// A section group's list: [{"Section": resource path, "Weight": n}, ...].
struct SectionEntrySpec {
    std::string Section;
    int Weight = 1;
    // The records differ in their path key: a group's entry says Section where a section's entry
    // says Chunk.
    ENG_RECORD(SectionEntrySpec, ENG_FIELD(SectionEntrySpec, Section), ENG_FIELD(SectionEntrySpec, Weight))
};

// Makes a field out of a function: the JSON is read into a temporary M, and apply decides where it
// goes. The field carries two functions, one that reads and applies to a live script and one that
// only tests whether the JSON can be read. Both use the codec of M, so they go by the same parsing
// rules.
template <typename T, typename M>
eng::FieldInfo customField(std::string name, std::function<void(T&, M&&)> apply) {
    return eng::FieldInfo{name,
                          [apply](eng::Script& s, const nlohmann::json& j, eng::RefResolver& r) {
                              M value{};
                              // A failed read returns before apply runs, so the script keeps the
                              // value it had.
                              if (!eng::FieldCodec<M>::read(j, value, r)) return false;
                              // The cast to T is not checked at run time: the T given to
                              // customField must be the type whose field list it stands in. The
                              // value is moved, so apply may take over a long list without a copy.
                              apply(static_cast<T&>(s), std::move(value));
                              return true;
                          },
                          [](const nlohmann::json& j) {
                              // The scratch value is dropped after the read; no script is involved
                              // and apply is not called.
                              M scratch{};
                              eng::CheckOnlyResolver r;
                              return eng::FieldCodec<M>::read(j, scratch, r);
                          }};
}
}  // namespace

// Being a template, it can be declared in the class without naming ChunkEntrySpec, which is known
// only inside this file. An element type needs just a Chunk path and a Weight.
template <typename T>
void RouteTypes::FillChunks(WeightRandomizedRouteChunkContainter& to, const std::vector<T>& from) {
    // Reading a list again therefore replaces the earlier entries instead of adding to them, and
    // an empty list leaves the container empty.
    to.Clear();
    for (const T& e : from) {
        auto entry = std::make_unique<WeightedRouteChunk>();
        // The path is kept as text and doubles as the entry's name; no chunk template is loaded at
        // this step. For example, {"Chunk": "A", "Weight": 3} becomes an entry with prefabPath
        // "A", _name "A" and Weight 3.
        entry->prefabPath = e.Chunk;
        entry->_name = e.Chunk;
        entry->Weight = e.Weight;
        to.Add(std::move(entry));
    }
}

void RouteTypes::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work, not after it, so a call that comes back here while types are still
    // being entered returns at once instead of starting over. Such an inner call must not count on
    // the registration being complete.
    done = true;
    using namespace NORVAK::Velmor::Level;
    using eng::TypeRegistry;
    eng::Physics::registerTypes();

    TypeRegistry::add<TrackObject>("TrackObject",
                                   {ENG_FIELD(TrackObject, _debugActivateOnStart),
                                    ENG_FIELD(TrackObject, _propagateActivationStateToChildren)});
    // A type added without a field list can be named by content but takes no values from it.
    TypeRegistry::add<TrackObjectInterface>("TrackObjectInterface");
    TypeRegistry::add<TrackEventTrigger>("TrackEventTrigger");
    TypeRegistry::add<SnapObject>("SnapObject",
                                  {ENG_FIELD(SnapObject, spacing), ENG_FIELD(SnapObject, offset)});

    TypeRegistry::add<Environment>(
        "Environment", {ENG_FIELD(Environment, _environmentKind), ENG_FIELD(Environment, _blockCount)});
    TypeRegistry::add<EnvironmentBase>(
        "EnvironmentBase", {ENG_FIELD(EnvironmentBase, _type), ENG_FIELD(EnvironmentBase, _numTracks),
                            ENG_FIELD(EnvironmentBase, _blockCount)});
    TypeRegistry::add<BasicObstacle>(
        "BasicObstacle", {ENG_FIELD(BasicObstacle, _obstacleType), ENG_FIELD(BasicObstacle, _withCoins)});
    TypeRegistry::add<BlockerObstacle>(
        "BlockerObstacle", {ENG_FIELD(BlockerObstacle, _blockerTypes), ENG_FIELD(BlockerObstacle, _withCoins),
                            ENG_FIELD(BlockerObstacle, _noLaneRailsUntilNextBlocker)});
    TypeRegistry::add<EnvironmentObstacle>(
        "EnvironmentObstacle",
        {ENG_FIELD(EnvironmentObstacle, _obstacleType), ENG_FIELD(EnvironmentObstacle, _blockedLanes),
         ENG_FIELD(EnvironmentObstacle, _obstacleLength)});

    TypeRegistry::add<Selector>("Selector");
    TypeRegistry::add<Randomizer>("Randomizer");
    // Keys follow each member's own spelling: children and Targets are written without an
    // underscore, _targetWeights with one.
    TypeRegistry::add<RandomizerHold>("RandomizerHold", {ENG_FIELD(RandomizerHold, children)});
    TypeRegistry::add<RandomizerTarget>("RandomizerTarget", {ENG_FIELD(RandomizerTarget, Targets)});
    TypeRegistry::add<RandomizerTargetWeighted>("RandomizerTargetWeighted",
                                                {ENG_FIELD(RandomizerTargetWeighted, _targetWeights)});
    // The derived type lists its inherited field itself, under the same key as the base type's
    // entry above. A field added to RandomizerTargetWeighted has to be considered here as well.
    TypeRegistry::add<RandomizerTargetWeightedHold>(
        "RandomizerTargetWeightedHold", {baseField<RandomizerTargetWeightedHold>(
                                            "_targetWeights", &RandomizerTargetWeighted::_targetWeights)});

    TypeRegistry::add<RouteChunk>(
        "RouteChunk",
        {ENG_FIELD(RouteChunk, _isRepeatableInSections), ENG_FIELD(RouteChunk, _blockCount),
         ENG_FIELD(RouteChunk, _generateEnvironment), ENG_FIELD(RouteChunk, _generateEnvironmentBase),
         ENG_FIELD(RouteChunk, _limitedAllowedEnvironmentKinds), ENG_FIELD(RouteChunk, _selectors),
         ENG_FIELD(RouteChunk, _reportedName), ENG_FIELD(RouteChunk, PreviewEnvironmentIndex),
         ENG_FIELD(RouteChunk, _routeTransitionTrigger)});
    // This type and the next three take no values from content: the trigger's target and the
    // state's source and target are set in play, the explosion's lifetime is a constant, and the
    // configuration asset has no settings.
    TypeRegistry::add<RouteTransitionTrigger>("RouteTransitionTrigger");
    TypeRegistry::add<RouteTransitionState>("RouteTransitionState");
    TypeRegistry::add<RouteScoreChangeExplosion>("RouteScoreChangeExplosion");
    TypeRegistry::add<RouteManagerConfigurationSO>("RouteManagerConfigurationSO");
    // The chunk lists and the repeat rules go through customField because they end up in
    // containers or inside _repeatConfiguration. Content still writes the repeat keys flat on the
    // section: "_sectionsBetweenRepeats": 3 sets _repeatConfiguration._sectionsBetweenRepeats to
    // 3. The three chunk containers must exist before the fields are read, since the lambdas
    // dereference them.
    TypeRegistry::add<RouteSection>(
        "RouteSection",
        {ENG_FIELD(RouteSection, _zMinimum), ENG_FIELD(RouteSection, _zMaximumActive),
         ENG_FIELD(RouteSection, _zMaximum), ENG_FIELD(RouteSection, _minSpawnOrder),
         ENG_FIELD(RouteSection, _middleChunkCountLimited), ENG_FIELD(RouteSection, _middleChunkCountMin),
         ENG_FIELD(RouteSection, _middleChunkCountMax),
         ENG_FIELD(RouteSection, _limitedAllowedEnvironmentKinds),
         ENG_FIELD(RouteSection, _forcedEnvironmentKinds), ENG_FIELD(RouteSection, _lengthMin),
         ENG_FIELD(RouteSection, _lengthMax),
         customField<RouteSection, std::vector<ChunkEntrySpec>>(
             "_startChunks", [](RouteSection& s, auto&& v) { FillChunks(*s._startChunks, v); }),
         customField<RouteSection, std::vector<ChunkEntrySpec>>(
             "_midChunks", [](RouteSection& s, auto&& v) { FillChunks(*s._midChunks, v); }),
         customField<RouteSection, std::vector<ChunkEntrySpec>>(
             "_endChunks", [](RouteSection& s, auto&& v) { FillChunks(*s._endChunks, v); }),
         customField<RouteSection, int>(
             "_sectionsBetweenRepeats",
             [](RouteSection& s, int&& v) { s._repeatConfiguration._sectionsBetweenRepeats = v; }),
         customField<RouteSection, int>(
             "_distanceBetweenRepeats",
             [](RouteSection& s, int&& v) { s._repeatConfiguration._distanceBetweenRepeats = v; }),
         customField<RouteSection, std::vector<std::string>>(
             "_doNotSpawnAfter", [](RouteSection& s, std::vector<std::string>&& v) {
                 // The sections to avoid are kept as paths under a member with a different name
                 // from the key. A new list replaces the old one whole.
                 s._repeatConfiguration._doNotSpawnAfterPaths = std::move(v);
             })});

    TypeRegistry::add<RouteSectionGroup>("RouteSectionGroup",
                                         {customField<RouteSectionGroup, std::vector<SectionEntrySpec>>(
                                             "_routeSections", [](RouteSectionGroup& g, auto&& v) {
                                                 // Cleared for the same reason as in FillChunks: a
                                                 // second read must not append to the first.
                                                 g._routeSectionPaths.clear();
                                                 // Entries keep the order of the content and are not
                                                 // merged. Path "A" listed with weight 2 and again
                                                 // with weight 1 gives two entries, not one of weight
                                                 // 3.
                                                 for (const SectionEntrySpec& e : v)
                                                     g._routeSectionPaths.push_back({e.Section, e.Weight});
                                             })});

    // Enum values are registered as pairs of name and value. A value added to one of these enums
    // needs a pair here too before content can spell it.
    TypeRegistry::addEnum<RouteType>(
        "RouteType", {{"None", RouteType::None}, {"Default", RouteType::Default}, {"PVP", RouteType::PVP}});
    TypeRegistry::addEnum<RouteManager::ValueResetEvent>(
        "ValueResetEvent", {{"AppStart", RouteManager::ValueResetEvent::AppStart},
                            {"GameStart", RouteManager::ValueResetEvent::GameStart},
                            {"RunRevive", RouteManager::ValueResetEvent::RunRevive}});
    // None can be spelled like the others, but RouteManager::GetRoutePositionOffsetY raises
    // SwitchDefaultException for it, so a height meant for that function has to be Neg1, Pos0 or
    // Pos1.
    TypeRegistry::addEnum<RouteHeight>("RouteHeight", {{"None", RouteHeight::None},
                                                       {"Neg1", RouteHeight::Neg1},
                                                       {"Pos0", RouteHeight::Pos0},
                                                       {"Pos1", RouteHeight::Pos1}});
    TypeRegistry::addEnum<DeviceInfo::PerformanceLevel>("PerformanceLevel",
                                                        {{"Low", DeviceInfo::PerformanceLevel::Low},
                                                         {"Medium", DeviceInfo::PerformanceLevel::Medium},
                                                         {"High", DeviceInfo::PerformanceLevel::High}});
    using Builders::RouteBuilderSettings;
    // The three route classes fill one shared member, Route::_builderSettings, each under a key of
    // its own: _defaultRouteBuilder, _deterministicRouteBuilder or _pvpRouteBuilder. Settings
    // copied from one kind of route template to another need their key renamed.
    TypeRegistry::add<DefaultRoute>(
        "DefaultRoute", {baseField<DefaultRoute>("_defaultRouteBuilder", &Route::_builderSettings)});
    TypeRegistry::add<DeterministicRoute>(
        "DeterministicRoute",
        {baseField<DeterministicRoute>("_deterministicRouteBuilder", &Route::_builderSettings)});
    TypeRegistry::add<PVPRoute>("PVPRoute",
                                {baseField<PVPRoute>("_pvpRouteBuilder", &Route::_builderSettings)});
    // The logic segments of the tube, pillars and station, by sequence (resource paths).
    TypeRegistry::add<Level::LogicAssetsManager>("LogicAssetsManager",
                                                 {ENG_FIELD(Level::LogicAssetsManager, environment)});
    // Three keys are given by hand because they differ from the members they fill: _defaultRoute,
    // _benchmarkRoute and _routeManagerConfiguration are resource paths in content and go to the
    // members ending in Path. The members that bear the plain names hold the loaded objects, so
    // binding those with ENG_FIELD would aim the path text at a pointer.
    TypeRegistry::add<RouteManager>(
        "RouteManager", {eng::field<RouteManager>("_defaultRoute", &RouteManager::_defaultRoutePath),
                         ENG_FIELD(RouteManager, _alternateRouteConfigs),
                         eng::field<RouteManager>("_benchmarkRoute", &RouteManager::_benchmarkRoutePath),
                         ENG_FIELD(RouteManager, _alternateRouteFirstOfferTime),
                         ENG_FIELD(RouteManager, _alternateRouteRepeatedOfferDelay),
                         ENG_FIELD(RouteManager, _alternateRouteRepeatedOfferDelayIncrement),
                         ENG_FIELD(RouteManager, _limitAlternateOfferToHeadstart),
                         ENG_FIELD(RouteManager, _alternateRouteOfferDelayResetEvent),
                         eng::field<RouteManager>("_routeManagerConfiguration",
                                                  &RouteManager::_routeManagerConfigurationPath)});

    using namespace NORVAK::Velmor::Placeholders;
    TypeRegistry::add<Placeholder>("Placeholder");
    TypeRegistry::add<MovingTrainPlaceholder>("MovingTrainPlaceholder",
                                              {ENG_FIELD(MovingTrainPlaceholder, _speed)});
    TypeRegistry::add<PlaceholderPrefab>("PlaceholderPrefab");
    TypeRegistry::add<SelectionPlaceholderLifecycle>(
        "SelectionPlaceholderLifecycle", {ENG_FIELD(SelectionPlaceholderLifecycle, _spawnOnceOnStart),
                                          ENG_FIELD(SelectionPlaceholderLifecycle, _spawnProbability),
                                          ENG_FIELD(SelectionPlaceholderLifecycle, _locatedInIntro),
                                          ENG_FIELD(SelectionPlaceholderLifecycle, _dontSpawnInIntro)});
    // Repeats the four fields inherited from SelectionPlaceholderLifecycle under the same keys, so
    // both lifecycles are written alike in content, then adds one of its own. A change to the
    // base's list above should be matched here.
    TypeRegistry::add<ModelSelectionPlaceholderLifecycle>(
        "ModelSelectionPlaceholderLifecycle",
        {baseField<ModelSelectionPlaceholderLifecycle>("_spawnOnceOnStart",
                                                       &SelectionPlaceholderLifecycle::_spawnOnceOnStart),
         baseField<ModelSelectionPlaceholderLifecycle>("_spawnProbability",
                                                       &SelectionPlaceholderLifecycle::_spawnProbability),
         baseField<ModelSelectionPlaceholderLifecycle>("_locatedInIntro",
                                                       &SelectionPlaceholderLifecycle::_locatedInIntro),
         baseField<ModelSelectionPlaceholderLifecycle>("_dontSpawnInIntro",
                                                       &SelectionPlaceholderLifecycle::_dontSpawnInIntro),
         ENG_FIELD(ModelSelectionPlaceholderLifecycle, _combineModelsInstantly)});
    TypeRegistry::add<SpawnOnceOnStartPlaceholderLifecycle>("SpawnOnceOnStartPlaceholderLifecycle");
    TypeRegistry::add<TrackEventPlaceholderLifecycle>(
        "TrackEventPlaceholderLifecycle", {ENG_FIELD(TrackEventPlaceholderLifecycle, _trackEvent)});
    TypeRegistry::add<PlaceholderPrefabProvider>(
        "PlaceholderPrefabProvider", {ENG_FIELD(PlaceholderPrefabProvider, _prefab),
                                      ENG_FIELD(PlaceholderPrefabProvider, MinDevicePerformance)});
    TypeRegistry::add<MultiplePlaceholderPrefabProvider>(
        "MultiplePlaceholderPrefabProvider", {ENG_FIELD(MultiplePlaceholderPrefabProvider, _spawnWeighted),
                                              ENG_FIELD(MultiplePlaceholderPrefabProvider, _spawnAll),
                                              ENG_FIELD(MultiplePlaceholderPrefabProvider, _prefabList)});
    TypeRegistry::add<SpawnSettings>("SpawnSettings",
                                     {ENG_FIELD(SpawnSettings, DontRepeatInMultiplePlaceholders),
                                      ENG_FIELD(SpawnSettings, EnvironmentKindInfo)});
    // The two calls below stand behind the same first-call flag as the rest of the body. A type
    // that either of them registers needs no entry in this function.
    TypeRegistry::add<SynchronizedThemeAsset>("SynchronizedThemeAsset");
    // The environment's types (trains, track events) appear inside track content too.
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    // Chunk content names the pickup and coin components.
    NORVAK::Velmor::Pickups::RegisterPickupTypes();
}

}  // namespace NORVAK::Velmor::Routes
