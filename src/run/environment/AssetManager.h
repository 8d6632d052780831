#pragma once
// Stand-in for the keeper of combined track base models until the environment subsystem lands: one
// base model template per base info.
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/routes/level/EnvironmentBaseInfo.h"

class AssetManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<AssetManager> {
  public:
    // None when no model is kept for that info.
    eng::Node* GetEnvironmentBaseModel(const NORVAK::Velmor::Level::EnvironmentBaseInfo& info) const {
        auto it = _baseModels.find(info);
        return it == _baseModels.end() ? nullptr : it->second.get();
    }
    void SetEnvironmentBaseModel(const NORVAK::Velmor::Level::EnvironmentBaseInfo& info, eng::Node& model) {
        _baseModels.insert_or_assign(info, eng::Ref<eng::Node>(model));
    }

  private:
    std::unordered_map<NORVAK::Velmor::Level::EnvironmentBaseInfo, eng::Ref<eng::Node>,
                       NORVAK::Velmor::Level::EnvironmentBaseInfo::Hash>
        _baseModels;
};
