/*
 * Picks a shared avatar material by shader type and performance level, copies it and points the
 * copy at the small variant of the requested texture. A request runs from Request through
 * RequestMaterial to SetTexture, which calls the caller back before returning. The texture lookup
 * prefers an asset bundle, then a loose image, then no texture at all.
 */
#include "meta/models/CharacterMaterial.h"

#include <array>
#include <cctype>

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleVersionControl.h"

namespace {
struct CharacterMaterialPathInfo {
    CharacterMaterial::CharacterMaterialShaderType ShaderType;
    DeviceInfo::PerformanceLevel PerformanceLevel;
    const char* MaterialPath;
};

using Shader = CharacterMaterial::CharacterMaterialShaderType;
using Level = DeviceInfo::PerformanceLevel;

// The Low level takes the "_LOD0" material and High the "_LOD2" one.
constexpr std::array<CharacterMaterialPathInfo, 9> _materialPaths{{
    {Shader::Default, Level::Low, "Materials/avatar_default_LOD0"},
    {Shader::Default, Level::Medium, "Materials/avatar_default_LOD1"},
    {Shader::Default, Level::High, "Materials/avatar_default_LOD2"},
    {Shader::Additive, Level::Low, "Materials/avatar_additive_LOD0"},
    {Shader::Additive, Level::Medium, "Materials/avatar_additive_LOD1"},
    {Shader::Additive, Level::High, "Materials/avatar_additive_LOD2"},
    {Shader::Shine, Level::Low, "Materials/avatar_shine_LOD0"},
    {Shader::Shine, Level::Medium, "Materials/avatar_shine_LOD1"},
    {Shader::Shine, Level::High, "Materials/avatar_shine_LOD2"},
}};
}  // namespace

std::optional<std::string> CharacterMaterial::GetMaterialPath(CharacterMaterialShaderType shaderType,
                                                              DeviceInfo::PerformanceLevel performanceLevel) {
    // At most one row fits a pair, so the order of the table has no effect on the result.
    for (const auto& row : _materialPaths)
        if (row.ShaderType == shaderType && row.PerformanceLevel == performanceLevel) return row.MaterialPath;
    return std::nullopt;
}

void CharacterMaterial::Request(const std::string& textureName, CharacterMaterialShaderType shaderType,
                                bool forcePerformanceLevel, DeviceInfo::PerformanceLevel forcedLevel,
                                const OnMaterial& onSucces) {
    DeviceInfo::PerformanceLevel level = DeviceInfo::Instance().performanceLevel;
    if (forcePerformanceLevel) {
        level = forcedLevel;
        // A forced level drops Shine even when it equals the device's own level: Shine forced to
        // Medium gives Materials/avatar_default_LOD1.
        if (shaderType == CharacterMaterialShaderType::Shine)
            shaderType = CharacterMaterialShaderType::Default;
    }
    const auto path = GetMaterialPath(shaderType, level);
    if (!path) return;
    RequestMaterial(textureName, *path, onSucces);
}

void CharacterMaterial::RequestMaterial(const std::string& textureName, const std::string& materialPath,
                                        const OnMaterial& onSucces) {
    const auto mat = eng::Material::load(materialPath);
    if (!mat) return;  // logged by the load
    SetTexture(*mat, textureName, onSucces);
}

std::string CharacterMaterial::LowTexturePath(const std::string& textureName) {
    if (textureName.empty()) return {};
    const std::string low = textureName + "_low";
    std::string bundle = low;
    // Bundles are named in lower case while the factory keeps the original case: "Hat" asks the
    // version table for "hat_low" and the factory for "Hat_low". The cast matters because tolower
    // is undefined for negative char values.
    for (char& c : bundle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only bundles the version tables know are asked for: the manager reports any other name as an error.
    if (AssetBundleVersionControl::Instance().GetLatestVersionForBundle(bundle) != -1) {
        std::shared_ptr<eng::Texture2D> got;
        // The callback writes to a local by reference, which holds only because the request is
        // answered before it returns.
        Factories::Instance().TextureFactory().RequestItemInstance(
            low, [&got](std::shared_ptr<eng::Texture2D> t) { got = std::move(t); });
        if (got) {
            // Materials name textures by path: the bundle's copy is shared under the bundle's name.
            const std::string path = std::string(BundleTexturePrefix) + bundle;
            // Shared before the path is returned, so the name already resolves when a material
            // uses it.
            eng::Texture2D::share(path, std::move(got));
            return path;
        }
    }
    // Loose textures stand in where no bundle holds the texture (tools, content opened by hand).
    const std::string loose = std::string(LooseTextureFolder) + low;
    // Also reached when the bundle is known but delivered no texture.
    if (eng::Resources::exists(loose, ".png")) return loose;
    return {};
}

void CharacterMaterial::SetTexture(const eng::Material& mat, const std::string& textureName,
                                   const OnMaterial& onSucces) {
    // The copy keeps every other setting of the shared material; only its texture is replaced,
    // with an empty path if none was found.
    auto copy = std::make_shared<eng::Material>(mat);
    copy->texture = LowTexturePath(textureName);
    if (onSucces) onSucces(std::move(copy));
}
