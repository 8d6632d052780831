#pragma once
// Creates the rich or the plain effect template, by the feature's support. Generic over the component
// the caller wants back from the new object.
#include <memory>
#include <string>

#include "data/quality/QualityFeature.h"
#include "data/quality/QualityManager.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "framework/analytics/SDebug.h"

namespace NORVAK::Common::Visuals {

template <typename T>
class QualityFx {
  public:
    QualityFeature _feature = QualityFeature::None;
    std::shared_ptr<const eng::Template> _unsupportedPrefab;
    std::shared_ptr<const eng::Template> _supportedPrefab;

    T* InstantiateEffect() { return InstantiateEffect(eng::Vec3{}, eng::Quat{}); }
    // Null (and logged) when the chosen template is missing: not set (it then has no name to give), or
    // one without the wanted component, whose copy is taken away again at once.
    T* InstantiateEffect(eng::Vec3 position, eng::Quat rotation) {
        const bool supported = QualityManager::Instance().IsSupported(_feature);
        const auto& prefab = supported ? _supportedPrefab : _unsupportedPrefab;
        if (!prefab) {
            SDebug::LogError("Could not instantiate effect: ");
            return nullptr;
        }
        eng::World& world = eng::World::current();
        eng::Node& node = world.clone(*prefab, position, rotation);
        if (T* effect = node.get<T>()) return effect;
        world.destroyNow(node);
        SDebug::LogError("Could not instantiate effect: " + prefab->name());
        return nullptr;
    }
};

}  // namespace NORVAK::Common::Visuals
