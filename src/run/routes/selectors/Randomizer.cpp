/*
 * Carries out the random choices of the route's selectors. Each choice first makes sure the
 * selector is initialised, which hides its node's direct children, then draws from the generator
 * behind engineRandom and appends the winner to the caller's list without activating it. The hold
 * variants keep their last choice with a stretch index and draw again once that index changes. An
 * empty set of alternatives returns before the draw, so it does not advance the generator.
 */
#include "run/routes/selectors/Randomizer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Rng.h"
#include "run/routes/TrackRandom.h"

namespace NORVAK::Velmor::Level {

namespace {
eng::Rng& engineRandom() {
    return NORVAK::Velmor::Routes::TrackRandom();
}
bool exists(eng::Node* n) {
    return n && !n->isDestroyed();
}
}  // namespace

void Randomizer::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    InitializeCheck();
    const int count = node().childCount();
    if (count == 0) return;
    // The upper bound is used as exclusive: with 3 children the pick is 0, 1 or 2.
    const int pick = engineRandom().range(0, count);
    for (int i = 0; i < count; ++i) {
        eng::Node* c = node().child(i);
        if (i == pick)
            objectsToVisit.push_back(c);
        else if (c->isActiveSelf())
            c->activate(false);
    }
}

void RandomizerHold::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    InitializeCheck();
    const int s = StretchIndex();
    if (s == _currentRandomizedSectionIndex) {
        if (eng::Node* last = _lastSelectedObject.get()) objectsToVisit.push_back(last);
        return;
    }
    _currentRandomizedSectionIndex = s;
    if (children.empty()) {
        // The new stretch is already recorded, so without this reset later calls in it would
        // append the choice of the previous stretch.
        _lastSelectedObject.reset();
        return;
    }
    eng::Node* pick =
        children[static_cast<size_t>(engineRandom().range(0, static_cast<int>(children.size())))];
    // A null or destroyed pick is held as an empty reference, so the rest of the stretch shows
    // nothing instead of drawing again.
    _lastSelectedObject = exists(pick) ? eng::Ref<eng::Node>(pick) : eng::Ref<eng::Node>();
    if (exists(pick)) objectsToVisit.push_back(pick);
}

void RandomizerHold::remapReferences(const eng::CloneMap& map) {
    for (auto& c : children) c = map.map(c);
}

void RandomizerTarget::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    InitializeCheck();
    if (Targets.empty()) return;
    const int pick = engineRandom().range(0, static_cast<int>(Targets.size()));
    for (int i = 0; i < static_cast<int>(Targets.size()); ++i) {
        eng::Node* t = Targets[static_cast<size_t>(i)];
        if (i == pick) {
            if (exists(t)) objectsToVisit.push_back(t);
        } else {
            SwitchOff(t);
        }
    }
}

void RandomizerTarget::remapReferences(const eng::CloneMap& map) {
    for (auto& t : Targets) t = map.map(t);
}

void RandomizerTargetWeighted::Initialize() {
    Selector::Initialize();
    // From zero: a copy of an initialised template must not count the weights twice.
    _weightSum = 0;
    for (const auto& p : _targetWeights) _weightSum += p._weight;
}

void RandomizerTargetWeighted::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    // Must come before the draw, because initialising is what sums the weights of pairs set by a
    // template.
    InitializeCheck();
    if (_targetWeights.empty()) return;
    const float r = engineRandom().range(0.0f, _weightSum);
    float running = 0;
    bool chosen = false;
    for (const auto& p : _targetWeights) {
        running += p._weight;
        // With weights 1, 3, 1 the sum is 5; r = 3.5 fails against 1, passes against 4 and picks
        // the second pair. The third is switched off because chosen is set, though 3.5 < 5. A zero
        // weight never wins, as it leaves running unchanged.
        if (!chosen && r < running) {
            chosen = true;
            if (exists(p._target)) objectsToVisit.push_back(p._target);
        } else {
            SwitchOff(p._target);
        }
    }
}

void RandomizerTargetWeighted::remapReferences(const eng::CloneMap& map) {
    for (auto& p : _targetWeights) p._target = map.map(p._target);
}

void RandomizerTargetWeightedHold::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    InitializeCheck();
    const int s = StretchIndex();
    if (s != _currentRandomizedSectionIndex) {
        _currentRandomizedSectionIndex = s;
        // The caller's list may already hold other objects, so only its growth shows that the base
        // choice appended one.
        const size_t before = objectsToVisit.size();
        RandomizerTargetWeighted::PerformSelection(objectsToVisit);
        if (objectsToVisit.size() > before) _lastSelectedObject = objectsToVisit.back();
        return;
    }
    if (eng::Node* last = _lastSelectedObject.get()) objectsToVisit.push_back(last);
}

}  // namespace NORVAK::Velmor::Level

bool eng::FieldCodec<NORVAK::Velmor::Level::TargetWeightPair>::read(
    const nlohmann::json& j, NORVAK::Velmor::Level::TargetWeightPair& out, RefResolver& r) {
    // An absent key keeps the value already in out. A bad _weight fails the read after _target may
    // have been written.
    if (!j.is_object()) return false;
    if (auto it = j.find("_target"); it != j.end())
        if (!FieldCodec<eng::Node*>::read(*it, out._target, r)) return false;
    if (auto it = j.find("_weight"); it != j.end())
        if (!FieldCodec<float>::read(*it, out._weight, r)) return false;
    return true;
}
