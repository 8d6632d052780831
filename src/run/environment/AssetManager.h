#pragma once
// Stand-in for the keeper of combined track base models until the ground-model combining lands: one
// base model template per base info. On first use it takes the authored ground models
// "Prefabs/Environment/Ground/<model name>" (tracks_3, tracks_3_shadow_start, ...), each kept as an
// inactive child below the track, the template of its pool. Kinds without an authored model have none.
//
// Ownership: the asset manager's node owns the loaded models; models set by code are links.
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/routes/level/EnvironmentBaseInfo.h"

class AssetManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<AssetManager> {
  public:
    static constexpr const char* GroundModelFolder = "Prefabs/Environment/Ground/";

    // None when no model is kept for that info.
    eng::Node* GetEnvironmentBaseModel(const NORVAK::Velmor::Level::EnvironmentBaseInfo& info) const {
        auto it = _baseModels.find(info);
        return it == _baseModels.end() ? nullptr : it->second.get();
    }
    void SetEnvironmentBaseModel(const NORVAK::Velmor::Level::EnvironmentBaseInfo& info, eng::Node& model) {
        _baseModels.insert_or_assign(info, eng::Ref<eng::Node>(model));
    }

  protected:
    void Initialize() override;

  private:
    std::unordered_map<NORVAK::Velmor::Level::EnvironmentBaseInfo, eng::Ref<eng::Node>,
                       NORVAK::Velmor::Level::EnvironmentBaseInfo::Hash>
        _baseModels;
};
