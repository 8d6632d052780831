#pragma once
// The menu scene's preview factory, which makes the showcase figures of the screens and popups, over a
// fresh bundle manager and the factories; and its removal with the rest of the world.
#include "data/device/DeviceUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"

namespace testkit {

inline void StandPreviewFactory(eng::Engine& engine) {
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    AssetBundleManager::ResetForTesting();
    CharacterModel::registerParts();
    if (!eng::TypeRegistry::find("CharacterModelPreviewFactory"))
        CharacterModelPreviewFactory::registerType();
    AssetBundleManager::Instance();
    Factories::Instance();
    engine.world()
        .create("CharacterPreviewFactory")
        .add<CharacterModelPreviewFactory>()
        .characterModelPreviewPrefab = "Prefabs/UI/CharacterModelPreview";
}

// Destroys the world's nodes (the factory among them), the factories and the bundle manager.
inline void RemovePreviewFactory(eng::Engine& engine) {
    engine.world().destroyAll();
    Factories::Destroy();
    AssetBundleManager::ResetForTesting();
}

}  // namespace testkit
