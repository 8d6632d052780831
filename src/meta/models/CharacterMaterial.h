#pragma once
// Turns an outfit's texture name and shader type into a material fitting the device: one of nine
// shared avatar materials, picked by shader type and performance level, copied, with the texture's
// "_low" variant as its main texture. Only the static members are used. Main thread only.
//
// The copy is handed out, never the shared material, so a caller may change or drop it freely; the
// callback owns nothing beyond the copy it is given.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/device/DeviceInfo.h"
#include "engine/render/Material.h"

class CharacterMaterial {
  public:
    enum class CharacterMaterialShaderType { Default = 0, Additive = 1, Shine = 2 };
    using OnMaterial = std::function<void(std::shared_ptr<eng::Material>)>;

    // The avatar material resource for that shader type and level; nullopt for a value outside the
    // table (a level outside Low..High, an unknown shader type).
    static std::optional<std::string> GetMaterialPath(CharacterMaterialShaderType shaderType,
                                                      DeviceInfo::PerformanceLevel performanceLevel);

    // Without forcePerformanceLevel the device's own level is used; with it, forcedLevel, and a Shine
    // request falls back to Default. onSucces is not called when the material resource is missing (the
    // load is logged) or no material exists for the pair.
    static void Request(const std::string& textureName, CharacterMaterialShaderType shaderType,
                        bool forcePerformanceLevel, DeviceInfo::PerformanceLevel forcedLevel,
                        const OnMaterial& onSucces);

    static void RequestMaterial(const std::string& textureName, const std::string& materialPath,
                                const OnMaterial& onSucces);
    // A copy of mat whose main texture is the texture factory's textureName + "_low" (from the asset
    // bundle of that name), else the loose texture of that name under LooseTextureFolder; without
    // either (or for an empty textureName) the copy has no texture and onSucces is still called.
    // onSucces may be empty.
    static void SetTexture(const eng::Material& mat, const std::string& textureName,
                           const OnMaterial& onSucces);
    // The texture path SetTexture gives: a bundle texture under BundleTexturePrefix + the bundle name,
    // a loose one, or empty.
    static std::string LowTexturePath(const std::string& textureName);

    static constexpr const char* BundleTexturePrefix = "AssetBundles/";
    static constexpr const char* LooseTextureFolder = "Textures/Avatars/";
};
