#pragma once
// Combines the current theme's ground and track pieces into one model per ground kind, once, when the
// manager is first asked (the theme current at that moment; a later theme change does not rebuild
// them). Each model is an object of its own below the manager, 500 units under the world, and the
// template of an object pool that keeps one instance ready. Route chunks spawn the model of each
// block's ground kind from its pool.
//
// Ownership: a scene singleton; the models are its child objects. Main thread only.
#include <array>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/environment/geometry/GroundAssetGroup.h"
#include "run/routes/level/EnvironmentBaseInfo.h"

namespace NORVAK::Velmor::Managers {

class AssetManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<AssetManager> {
  public:
    using EnvironmentBaseInfo = NORVAK::Velmor::Level::EnvironmentBaseInfo;

    // None when no model is kept for that ground kind.
    eng::Node* GetEnvironmentBaseModel(const EnvironmentBaseInfo& info) const;
    // Stores a model for a ground kind directly (content built elsewhere, tests).
    void SetEnvironmentBaseModel(const EnvironmentBaseInfo& info, eng::Node& model);

    // The left, middle and right templates of the current theme for that ground kind; only the middle
    // for gates and special kinds; all empty for a kind without a model.
    static std::array<eng::Node*, 3> GetEnvironmentBasePrefabs(const EnvironmentBaseInfo& info);
    static std::array<eng::Node*, 3> GetPrefabsForBaseInfo(GroundAssetGroup& group,
                                                           const EnvironmentBaseInfo& info);

    // One new instance of each of the current theme's thirteen templates, in the group's order.
    void CreateModelInstances(GroundAssetGroup& group);
    void DestroyModelInstances(GroundAssetGroup& group);
    void CombineGroundModels();
    // Logs and stores nothing for a regular kind with a missing side (or any kind without a middle).
    void CombineEnvironmentBaseModelsAndStore(const EnvironmentBaseInfo& info, eng::Node* left,
                                              eng::Node* middle, eng::Node* right, int preloadAmount);

  protected:
    void Initialize() override;

  private:
    std::unordered_map<EnvironmentBaseInfo, eng::Ref<eng::Node>, EnvironmentBaseInfo::Hash>
        _combinedEnvBaseModels;
};

}  // namespace NORVAK::Velmor::Managers

// Route generation names the manager without its namespace.
using NORVAK::Velmor::Managers::AssetManager;
