/*
 * Plans the environment kind of each chunk as it is built and adds the rules of connected
 * constraining routes to the choice of sections. The plan is a current repeat configuration plus
 * the built distance at which it should change; Adopt replaces both together. The shuffled list
 * and the current configuration point into the settings vector, so settings must be in place
 * before Initialize gathers the pointers. Events from constraining builders come back as strict
 * build directives that end spawning at a given position.
 */
#include "run/routes/builders/DefaultRouteBuilder.h"

#include <algorithm>

#include "framework/analytics/SDebug.h"
#include "meta/profile/PlayerInfo.h"
#include "run/routes/Route.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/builders/ConstrainingRouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

namespace NORVAK::Velmor::Routes::Builders {

// Empty settings leave the present values alone, while a non-empty repeat list replaces the old
// one entirely. Replacing it moves or frees the entries that Initialize points to, so Initialize
// has to follow.
void DefaultRouteBuilder::ApplySettings(const RouteBuilderSettings& settings) {
    RouteBuilder::ApplySettings(settings);
    if (!settings._tutorialSectionPath.empty()) _tutorialSectionPath = settings._tutorialSectionPath;
    if (!settings._environmentRepeatSettings.empty()) _environmentRepeatSettings.clear();
    for (const auto& e : settings._environmentRepeatSettings)
        _environmentRepeatSettings.push_back({e.EnvironmentKind, e.RepeatDistance});
    if (!settings._jetpackEndSection.empty()) _jetpackEndSection = LoadSection(settings._jetpackEndSection);
}

void DefaultRouteBuilder::Initialize(RouteManager* routeManager, Route* route,
                                     SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                     RouteType previousRouteType, Random& randomGenerator) {
    // The base goes first because it stores the generator and the route, and lays the start
    // section.
    RouteBuilder::Initialize(routeManager, route, sectionSpawnMode, chunkBuildMode, previousRouteType,
                             randomGenerator);
    PreloadSection(_jetpackEndSection);
    // Built afresh: a route is initialised in a frame of play, and a cleared list keeps its room from
    // the last time, so the build copies pointers into room it has.
    _randomizedEnvironmentRepeatConfigs.Clear();
    _randomizedEnvironmentRepeatConfigs.Reserve(_environmentRepeatSettings.size());
    for (EnvironmentKindRepeatConfig& c : _environmentRepeatSettings)
        _randomizedEnvironmentRepeatConfigs.Add(&c);
    _randomizedEnvironmentRepeatConfigs.Reset(randomGenerator);
    // The first configuration sets its own distance as the first change point. With no settings
    // the list gives null and no kind is planned here.
    if (EnvironmentKindRepeatConfig* first = _randomizedEnvironmentRepeatConfigs.GetNext(randomGenerator)) {
        _currentEnvironmentRepeatConfig = first;
        _desiredEnvironmentChangeDistance = first->RepeatDistance;
        DesiredEnvironmentKind(first->EnvironmentKind);
    }
}

void DefaultRouteBuilder::Validate(const Route& route) {
    RouteBuilder::Validate(route);
    for (auto& c : _environmentRepeatSettings) c.Validate();
}

// The directive is strict, so sections laid past posZ whose first chunk is not yet built can be
// taken back to make room for it.
void DefaultRouteBuilder::EnqueueJetpackEndSection(int posZ) {
    EnqueueBuildDirective(posZ, SectionSpawnMode::All, ChunkBuildMode::Normal, true, _jetpackEndSection);
}

// Makes a configuration current and plans the next change. With 1800 built and an outgoing
// distance of 900, the next change falls at 2700, whatever the new configuration's own distance
// is. Adopting the current one again leaves the planned point where it was.
Level::EnvironmentKind DefaultRouteBuilder::Adopt(EnvironmentKindRepeatConfig* config) {
    if (config == _currentEnvironmentRepeatConfig) return CurrentKind();
    // The outgoing configuration's distance: the kind just adopted lasts as long as the one it replaces.
    const int outgoing =
        _currentEnvironmentRepeatConfig ? _currentEnvironmentRepeatConfig->RepeatDistance : 0;
    _desiredEnvironmentChangeDistance = DistanceBuilt + outgoing;
    _currentEnvironmentRepeatConfig = config;
    return config->EnvironmentKind;
}

// Chooses the kind for the chunk about to be built. A constraint at the built edge comes first,
// then the plan if it is due to move on, and otherwise the current kind or a stopgap that leaves
// the plan untouched.
Level::EnvironmentKind DefaultRouteBuilder::EvalNextChunkDesiredEnvironment(RouteChunk& chunk) {
    Random& random = *_random;
    auto& list = _randomizedEnvironmentRepeatConfigs;
    if (ConstrainingRouteBuilder* cb =
            GetBuilderConstrainingStartAt(static_cast<float>(BuiltLeadingEdgeGamePositionZ()))) {
        const std::vector<EnvironmentKind> allowed = cb->GetConstraint(_routeType).AllowedEnvironmentKinds;
        // The list starts over so that the search covers all configurations and not just those
        // left in the current round.
        list.Reset(random);
        EnvironmentKindRepeatConfig* match =
            list.GetNextMatching(random, [&](EnvironmentKindRepeatConfig* c) {
                return std::find(allowed.begin(), allowed.end(), c->EnvironmentKind) != allowed.end();
            });
        if (!match) {
            if (allowed.empty()) return EnvironmentKind::None();
            // The range leaves out its upper bound, so the last of several allowed kinds never comes up.
            return allowed[static_cast<size_t>(random.Range(0, static_cast<int>(allowed.size()) - 1))];
        }
        return Adopt(match);
    }
    // The plan moves on when there is no current kind, when the planned distance is reached, or
    // when a long chunk rejects the current kind. A chunk of 540 that rejects it forces the
    // change; one of 360 gets a stopgap below. A chunk that supports none of the configured kinds
    // cannot move the plan.
    const EnvironmentKind current = CurrentKind();
    bool chunkSupportsAny = false;
    for (const auto& c : _environmentRepeatSettings)
        if (chunk.SupportsEnvironment(c.EnvironmentKind)) chunkSupportsAny = true;
    const bool movesOn =
        !_environmentRepeatSettings.empty() && chunkSupportsAny &&
        (current == EnvironmentKind::None() || !_currentEnvironmentRepeatConfig ||
         DistanceBuilt >= _desiredEnvironmentChangeDistance ||
         (!chunk.SupportsEnvironment(current) && chunk.Length() >= ChunkLengthForcingEnvironmentSwitch));
    if (!movesOn) {
        if (current != EnvironmentKind::None() && chunk.SupportsEnvironment(current)) return current;
        if (!chunk.LimitedAllowedEnvironmentKinds().empty())
            return chunk.GetRandomAllowedEnvironmentKind(random);
        const auto& all = EnvironmentKind::AllUnconstrained();
        // The first three only: the range leaves out its upper bound, so the tube never comes up here.
        return all[static_cast<size_t>(random.Range(0, 3))];
    }
    EnvironmentKindRepeatConfig* next = nullptr;
    // A chunk with its own list of kinds needs a search for one that fits, and prefers a change of
    // kind. If it allows a single kind, repeating the current one is accepted, or nothing would
    // match.
    if (!chunk.LimitedAllowedEnvironmentKinds().empty()) {
        const bool onlyOne = chunk.LimitedAllowedEnvironmentKinds().size() == 1;
        list.Reset(random);
        next = list.GetNextMatching(random, [&](EnvironmentKindRepeatConfig* c) {
            if (!chunk.SupportsEnvironment(c->EnvironmentKind)) return false;
            return c->EnvironmentKind != current || onlyOne || !_currentEnvironmentRepeatConfig;
        });
    } else {
        next = list.GetNext(random);
    }
    if (!next) {
        SDebug::LogError(RouteName() + ": no environment repeat configuration fits chunk " +
                         chunk.node().name());
        return EnvironmentKind::None();
    }
    return Adopt(next);
}

// Adds to the base rules that a section starting under a constraint must fit inside it and agree
// with its kinds. With the edge at 3240 and the constraint ending at 3600 there is room for 360,
// so a section of minimum length 540 is refused.
bool DefaultRouteBuilder::CanSpawnSection(RouteSection* section) {
    if (!RouteBuilder::CanSpawnSection(section)) return false;
    const float edge = static_cast<float>(SpawnedLeadingEdgeGamePositionZ());
    if (!IsStartPositionConstrained(edge)) return true;
    // This is the same lookup that IsStartPositionConstrained just made, so it finds a builder
    // here.
    ConstrainingRouteBuilder* cb = GetBuilderConstrainingStartAt(edge);
    if (section->LengthMin() != section->LengthMax())
        SDebug::LogError(RouteName() + ": constrained section " + section->ToString() +
                         " has differing lengths " + std::to_string(section->LengthMin()) + " and " +
                         std::to_string(section->LengthMax()));
    const std::vector<EnvironmentKind> allowed = cb->GetConstraint(_routeType).AllowedEnvironmentKinds;
    if (static_cast<float>(cb->ConstraintEndZ()) - edge < static_cast<float>(section->LengthMin()))
        return false;
    bool supports = false;
    for (const auto& k : allowed)
        if (section->SupportsEnvironment(k)) supports = true;
    if (!supports) return false;
    // One supported kind is enough, but each forced kind must be allowed, since a forced kind
    // leaves no choice later.
    for (const auto& k : section->ForcedEnvironmentKinds())
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) return false;
    return true;
}

// Until the tutorial is completed, the list and the route type are both ignored and the tutorial
// section is returned, loaded from its path on first use.
RouteSection* DefaultRouteBuilder::GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& list,
                                                              RouteType routeType) {
    if (PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>())
        return RouteBuilder::GetTransitionSectionPrefab(list, routeType);
    if (!_tutorialSection && !_tutorialSectionPath.empty())
        _tutorialSection = LoadSection(_tutorialSectionPath);
    return _tutorialSection;
}

// The callbacks capture this builder, so the connections are kept with the sender and removed on
// disconnect. Of the two builders being linked, this one alone subscribes here.
void DefaultRouteBuilder::ConnectBuilder(RouteBuilder& other) {
    RouteBuilder::ConnectBuilder(other);
    if (ConstrainingRouteBuilder* cb = other.AsConstraining()) {
        Subscription s{&other, 0, 0};
        s.visible = cb->OnReachedLengthVisibleFromEntry.subscribe(
            [this](RouteBuilder& sender) { OnConstrainingEvent(sender, true); });
        s.completed = cb->OnCompletedLayingSections.subscribe(
            [this](RouteBuilder& sender) { OnConstrainingEvent(sender, false); });
        _subscriptions.push_back(s);
    }
}

void DefaultRouteBuilder::DisconnectBuilder(RouteBuilder& other) {
    RouteBuilder::DisconnectBuilder(other);
    Unsubscribe(other);
}

void DefaultRouteBuilder::Unsubscribe(RouteBuilder& other) {
    for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
        if (it->builder == &other) {
            if (ConstrainingRouteBuilder* cb = other.AsConstraining()) {
                cb->OnReachedLengthVisibleFromEntry.unsubscribe(it->visible);
                cb->OnCompletedLayingSections.unsubscribe(it->completed);
            }
            it = _subscriptions.erase(it);
        } else {
            ++it;
        }
    }
}

// Both events are dropped before the directive is queued, so one constraining builder stops this
// route once, by whichever event comes first. Spawn mode None ends the laying at z, while build
// mode Normal lets chunks already laid get their content.
void DefaultRouteBuilder::OnConstrainingEvent(RouteBuilder& sender, bool reachedVisible) {
    Unsubscribe(sender);
    const int z =
        reachedVisible ? sender.LastPositionVisibleFromEntry() : sender.SpawnedLeadingEdgeGamePositionZ();
    EnqueueBuildDirective(z, SectionSpawnMode::None, ChunkBuildMode::Normal, true, nullptr);
}

}  // namespace NORVAK::Velmor::Routes::Builders
