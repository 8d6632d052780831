#include "meta/models/CharacterMaterial.h"

#include <array>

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

void CharacterMaterial::SetTexture(const eng::Material& mat, const std::string& textureName,
                                   const OnMaterial& onSucces) {
    auto copy = std::make_shared<eng::Material>(mat);
    // The engine names textures by resource path; the low variant is what the outfits ship with.
    copy->texture = textureName.empty() ? std::string() : textureName + "_low";
    if (onSucces) onSucces(std::move(copy));
}
