#pragma once
// Selectors that choose at random among alternatives, drawing from the track's generator (the
// engine's, or a race route's shared one; not the route's seeded one).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "run/routes/selectors/Selector.h"

namespace NORVAK::Velmor::Routes {
struct RouteTypes;
}

namespace NORVAK::Velmor::Level {

// One of the direct children, uniformly; rejected children that are active are switched off.
class Randomizer : public Selector {
  public:
    using Selector::PerformSelection;
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;
};

// One of `children`, uniformly, held for every use within one 2000-unit stretch of world z; the
// rejected ones are left as they are.
class RandomizerHold : public Selector {
  public:
    std::vector<eng::Node*> children;
    using Selector::PerformSelection;
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;
    void remapReferences(const eng::CloneMap& map) override;

  private:
    int _currentRandomizedSectionIndex = -1;
    eng::Ref<eng::Node> _lastSelectedObject;
};

// One of `Targets`, uniformly; every rejected target is switched off.
class RandomizerTarget : public Selector {
  public:
    std::vector<eng::Node*> Targets;
    using Selector::PerformSelection;
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;
    void remapReferences(const eng::CloneMap& map) override;
};

struct TargetWeightPair {
    eng::Node* _target = nullptr;
    float _weight = 0;
    eng::Node* Target() const { return _target; }
    float Weight() const { return _weight; }
};

// One target by weight: r uniform in [0, sum], the first pair with r < running sum; every other
// target is switched off (all of them when r equals the full sum).
class RandomizerTargetWeighted : public Selector {
  public:
    void Initialize() override;
    using Selector::PerformSelection;
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;
    void remapReferences(const eng::CloneMap& map) override;
    // Replaces the pairs and their sum (code-built selectors; templates set the pairs before waking).
    void SetTargetWeights(std::vector<TargetWeightPair> pairs) {
        _targetWeights = std::move(pairs);
        _weightSum = 0;
        for (const auto& p : _targetWeights) _weightSum += p._weight;
    }

  protected:
    friend struct NORVAK::Velmor::Routes::RouteTypes;
    std::vector<TargetWeightPair> _targetWeights;
    float _weightSum = 0;
};

// The weighted choice held per 2000-unit stretch: a repeated held choice leaves the other targets
// in whatever state they are in.
class RandomizerTargetWeightedHold : public RandomizerTargetWeighted {
  public:
    using Selector::PerformSelection;
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;

  private:
    int _currentRandomizedSectionIndex = -1;
    eng::Ref<eng::Node> _lastSelectedObject;
};

}  // namespace NORVAK::Velmor::Level

template <>
struct eng::FieldCodec<NORVAK::Velmor::Level::TargetWeightPair> {
    // {"_target": {"ref": "path"}, "_weight": 1.5}
    static bool read(const nlohmann::json& j, NORVAK::Velmor::Level::TargetWeightPair& out, RefResolver& r);
};
