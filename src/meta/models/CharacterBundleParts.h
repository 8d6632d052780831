#pragma once
// The three kinds of character parts that come in asset bundles, each a component at the root of
// the part's template: the character part (meshes and poses), one outfit part per outfit and the
// idles part (the idle clips). Their values are set in the bundle's templates.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "meta/models/CharacterMaterial.h"
#include "meta/models/CharacterModel.h"

namespace eng {
class Clip;
class MeshRenderer;
class Template;
}  // namespace eng
class AvatarEyeAnimation;

// The character part, requested under the character's model name.
// Its object becomes a child of the avatar that shows it; the avatar's eye animation, when the
// character has one, is a component below it.
class CharacterAssetsBundle : public eng::Script {
  public:
    using ClipPtr = std::shared_ptr<const eng::Clip>;
    std::string BodyMeshName;
    std::string HeadMeshName;
    // The arms' meshes as model references ("Models/Characters#kimLeftArm"); empty leaves the rig's own.
    std::string LeftArmMeshName;
    std::string RightArmMeshName;
    std::vector<std::string> Poses;
    std::shared_ptr<const eng::Mesh> MainMesh;
    // None for a character without a separate head.
    std::shared_ptr<const eng::Mesh> HeadMesh;
    int EyeMaterialID = 1;
    bool AnimatedEyesHaveDoubleMaterial = true;
    // The part's eye animation, found below the part when it wakes; none for a character without one.
    eng::Ref<AvatarEyeAnimation> _avatarEyeAnimation;
    // The body's breathing clip.
    ClipPtr Breath;
    // The poses of the previews; each may be none.
    ClipPtr ScrollbarPose, ScrollbarHeadPose, EventScreenPose, NameEventScreenIdle;
    // The character's own run clip for the brag celebration; none runs the avatar's default run.
    ClipPtr RunIdle;
    bool UseCustomEventScreenIdle = true;

    // An outfit's own breathing clip.
    struct OutfitBreathAnimation {
        std::string OutfitIdentifier;
        int OutfitIndex = 0;
        ClipPtr Breath;
        // Defined beside the clip type: this header stays free of it for files that use textures.
        static const std::vector<eng::RecordField<OutfitBreathAnimation>>& recordFields();
    };
    std::vector<OutfitBreathAnimation> _outfitBreathAnimations;

    CharacterAssetsBundle() = default;
    CharacterAssetsBundle(const CharacterAssetsBundle& o);
    void remapReferences(const eng::CloneMap& m) override;
    void awake() override;
    // The breathing clip of the first entry for that outfit, or none.
    ClipPtr GetOutfitBreatheOrNull(int outfitIndex) const;
    // Put the part's body or head on a renderer. A part whose mesh name is a model reference
    // ("Models/Characters#kimBody") draws it with that model's own materials until an outfit's picture
    // replaces them; otherwise the loaded mesh goes on as it stands.
    void PutBody(eng::MeshRenderer& r) const;
    void PutHead(eng::MeshRenderer& r) const;
    // The arms on the rig's "LeftArm" and "RightArm" bones below `spine`, drawn in their model's own
    // materials; a bone without a renderer, or a name that resolves to no mesh, is left as it is.
    void PutArms(eng::Node& spine) const;
    static void registerType();
};

// Requests character parts by model name.
class CharacterAssetFactory {
  public:
    // Passes the part named `name` (a fresh copy the caller owns), or none when no such part exists,
    // to onSucces before it returns. Only bundles the version tables know are asked for, so an
    // unknown name is a plain miss rather than a failed download.
    static void GetAssetPrefab(const std::string& name,
                               const std::function<void(CharacterAssetsBundle*)>& onSucces);
};

class CharacterCustomizationBundle : public eng::Script {
  public:
    struct CharacterMaterialInfo {
        std::string TextureName;
        CharacterMaterial::CharacterMaterialShaderType ShaderType =
            CharacterMaterial::CharacterMaterialShaderType::Default;
        CharacterMaterialInfo() = default;
        CharacterMaterialInfo(std::string textureName,
                              CharacterMaterial::CharacterMaterialShaderType shaderType)
            : TextureName(std::move(textureName)), ShaderType(shaderType) {}
        ENG_RECORD(CharacterMaterialInfo, ENG_FIELD(CharacterMaterialInfo, TextureName),
                   ENG_FIELD(CharacterMaterialInfo, ShaderType))
    };
    struct AnimationEnumString {
        static constexpr const char* ValueFieldName = "Value";
        std::string Value;
        ENG_RECORD(AnimationEnumString, ENG_FIELD(AnimationEnumString, Value))
    };
    struct OutfitInfo {
        CharacterMaterialInfo MainMaterialInfo;
        std::vector<CharacterMaterialInfo> ExtraMaterialInfo;
        std::shared_ptr<const eng::Mesh> MainMesh;
        std::shared_ptr<const eng::Mesh> ExtraMesh;
        // The outfit's props as a template of its own; a SpecialAssetsName, when set, names the one used.
        std::shared_ptr<const eng::Template> SpecialAsset;
        std::string SpecialAssetsName;
        std::vector<std::string> ExcludedAnimationsNames;
        std::string specialAsset1;
        std::string specialAsset2;
        AnimationEnumString HighscoreAnimationName;
        ENG_RECORD(OutfitInfo, ENG_FIELD(OutfitInfo, MainMaterialInfo),
                   ENG_FIELD(OutfitInfo, ExtraMaterialInfo), ENG_FIELD(OutfitInfo, MainMesh),
                   ENG_FIELD(OutfitInfo, ExtraMesh), ENG_FIELD(OutfitInfo, SpecialAssetsName),
                   ENG_FIELD(OutfitInfo, ExcludedAnimationsNames), ENG_FIELD(OutfitInfo, specialAsset1),
                   ENG_FIELD(OutfitInfo, specialAsset2), ENG_FIELD(OutfitInfo, HighscoreAnimationName))
    };

    OutfitInfo _outfit;
    const OutfitInfo& Outfit() const { return _outfit; }
    static void registerType();
};

// The idles part, requested under the model name + "_idles".
class CharacterIdlesBundle : public eng::Script {
  public:
    using ClipList = std::vector<std::shared_ptr<const eng::Clip>>;
    struct OutfitIdleAnimations {
        std::string OutfitIdentifier;
        int OutfitIndex = 0;
        std::shared_ptr<const eng::Clip> StartClip;
        ClipList Idles;
        // Defined beside the clip type: this header stays free of it for files that use textures.
        static const std::vector<eng::RecordField<OutfitIdleAnimations>>& recordFields();
    };

    std::shared_ptr<const eng::Clip> StartClip;
    ClipList Idles;
    ClipList ExcludedCelebrationIdles;
    std::vector<OutfitIdleAnimations> _outfitIdles;
    ClipList realPVPIdles;
    ClipList realPVPIdlesStart;
    ClipList realPVPIdlesUI;

    // Start (0), End (1) and ResultEntry (2); none for any other value.
    const ClipList* GetRealPVPIdleClips(CharacterModel::CharacterIdleTypeInRealPVP type) const;
    std::shared_ptr<const eng::Clip> GetOutfitStartClip(int outfitIndex) const;
    // A new empty list when the outfit has no entry, never none.
    ClipList GetOutfitIdles(int outfitIndex) const;
    static void registerType();
};

// The outfit customisation's requester of outfit parts; it has no state of its own.
class CharacterCustomizationAssetsFactory {
  public:
    // Loose outfit parts stand in while there is no bundle manager (tools, scenes opened by hand).
    static constexpr const char* LooseOutfitFolder = "Prefabs/Characters/Outfits/";
    // Asks for the part named name + "_" + the version and passes what is delivered, possibly none,
    // to onSucces (when given) before it returns. The part's object belongs to the caller.
    static void GetAssetPrefab(const std::string& name, int customizedVersion,
                               const std::function<void(CharacterCustomizationBundle*)>& onSucces);
    static std::string OutfitBundleName(const std::string& modelName, int outfitIndex) {
        return modelName + "_" + std::to_string(outfitIndex);
    }
    static std::string IdlesBundleName(const std::string& modelName) { return modelName + "_idles"; }
};
