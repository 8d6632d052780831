/*
 * Requests character parts, puts their meshes on renderers and picks clips by outfit index or
 * match phase. A part request always ends in the callback, with null for a miss, so callers handle
 * one path. The mesh helpers prefer a model reference that resolves over the mesh loaded with the
 * part. Cloning a part takes two steps, copying the fields and then remapping the eye animation
 * link, and awake fills that link if it is still empty. The register functions list the fields the
 * type registry knows for each bundle type.
 */
#include "meta/models/CharacterBundleParts.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/anim/Clip.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"
#include "online/transport/AssetBundleVersionControl.h"

void CharacterAssetFactory::GetAssetPrefab(const std::string& name,
                                           const std::function<void(CharacterAssetsBundle*)>& onSucces) {
    CharacterAssetsBundle* part = nullptr;
    std::string key = name;
    // The lower-case key serves both the version check and the request, so "Kim" is asked for as
    // "kim", while the warning shows the name as given. Taking an unsigned char matters because
    // tolower is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    // The order counts: the version control instance is reached only once a bundle manager exists
    // and the factories' prefab is present. A version of -1 skips the request.
    if (!name.empty() && AssetBundleManager::IsInstantiated() &&
        eng::Resources::exists(Factories::PrefabPath().Path, ".node.json") &&
        AssetBundleVersionControl::Instance().GetLatestVersionForBundle(key) != -1) {
        try {
            // The callback writes to a local variable by reference, so this relies on the request
            // delivering before it returns.
            Factories::Instance().CharacterAssetsBundle().RequestItemInstance(
                key, [&](CharacterAssetsBundle* p) { part = p; });
        } catch (const std::exception& e) {
            eng::Log::warning("The character bundle " + name + " is not available: " + e.what());
        }
    }
    // Also reached after a caught exception, so the caller still gets its answer, normally null.
    if (onSucces) onSucces(part);
}

const std::vector<eng::RecordField<CharacterIdlesBundle::OutfitIdleAnimations>>&
CharacterIdlesBundle::OutfitIdleAnimations::recordFields() {
    using O = OutfitIdleAnimations;
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::vector<eng::RecordField<O>> fields{ENG_FIELD(O, OutfitIdentifier),
                                                         ENG_FIELD(O, OutfitIndex), ENG_FIELD(O, StartClip),
                                                         ENG_FIELD(O, Idles)};
    return fields;
}

namespace {
// A reference that resolves wins: the direct mesh is cleared so the name decides what is drawn,
// and the old materials are dropped so the model's own apply. Otherwise the loaded mesh is set,
// which may be null, and the renderer's material list is not touched here.
void PutMesh(eng::MeshRenderer& r, const std::string& name, const std::shared_ptr<const eng::Mesh>& loaded) {
    if (eng::Model::isReference(name) && eng::Model::resolve(name)) {
        r.setMesh(nullptr);
        r.mesh = name;
        r.sharedMaterials.clear();
        return;
    }
    r.setMesh(loaded);
}
}  // namespace

void CharacterAssetsBundle::PutBody(eng::MeshRenderer& r) const {
    PutMesh(r, BodyMeshName, MainMesh);
}

void CharacterAssetsBundle::PutHead(eng::MeshRenderer& r) const {
    PutMesh(r, HeadMeshName, HeadMesh);
}

void CharacterAssetsBundle::PutArms(eng::Node& spine) const {
    for (const auto& [bone, name] :
         {std::pair{"LeftArm", &LeftArmMeshName}, std::pair{"RightArm", &RightArmMeshName}}) {
        eng::Node* arm = spine.findChild(bone);
        eng::MeshRenderer* r = arm ? arm->get<eng::MeshRenderer>() : nullptr;
        // Unlike the body and head, an arm has no loaded mesh to fall back on. Each arm is decided
        // alone, so one can change while the other keeps the rig's mesh.
        if (!r || !eng::Model::isReference(*name) || !eng::Model::resolve(*name)) continue;
        r->setMesh(nullptr);
        r->mesh = *name;
        r->sharedMaterials.clear();
    }
}

// The members are listed by hand, so a new field must be added here too or copies will get its
// default value. The copied eye animation link still points at the source's component until
// remapReferences runs.
CharacterAssetsBundle::CharacterAssetsBundle(const CharacterAssetsBundle& o)
    : eng::Script(o),
      BodyMeshName(o.BodyMeshName),
      HeadMeshName(o.HeadMeshName),
      LeftArmMeshName(o.LeftArmMeshName),
      RightArmMeshName(o.RightArmMeshName),
      Poses(o.Poses),
      MainMesh(o.MainMesh),
      HeadMesh(o.HeadMesh),
      EyeMaterialID(o.EyeMaterialID),
      AnimatedEyesHaveDoubleMaterial(o.AnimatedEyesHaveDoubleMaterial),
      _avatarEyeAnimation(o._avatarEyeAnimation),
      Breath(o.Breath),
      ScrollbarPose(o.ScrollbarPose),
      ScrollbarHeadPose(o.ScrollbarHeadPose),
      EventScreenPose(o.EventScreenPose),
      NameEventScreenIdle(o.NameEventScreenIdle),
      RunIdle(o.RunIdle),
      UseCustomEventScreenIdle(o.UseCustomEventScreenIdle),
      _outfitBreathAnimations(o._outfitBreathAnimations) {}

// Swaps the copied link for the one the clone map gives, so a cloned part drives its own eyes and
// not those of its source.
void CharacterAssetsBundle::remapReferences(const eng::CloneMap& m) {
    _avatarEyeAnimation = m.map(_avatarEyeAnimation.get());
}

void CharacterAssetsBundle::awake() {
    // A link already set by the template or by remapping is kept; the search only fills an empty
    // one.
    if (!_avatarEyeAnimation) _avatarEyeAnimation = node().findInTree<AvatarEyeAnimation>(true);
}

CharacterAssetsBundle::ClipPtr CharacterAssetsBundle::GetOutfitBreatheOrNull(int outfitIndex) const {
    for (const OutfitBreathAnimation& o : _outfitBreathAnimations)
        if (o.OutfitIndex == outfitIndex) return o.Breath;
    return nullptr;
}

const std::vector<eng::RecordField<CharacterAssetsBundle::OutfitBreathAnimation>>&
CharacterAssetsBundle::OutfitBreathAnimation::recordFields() {
    using O = OutfitBreathAnimation;
    static const std::vector<eng::RecordField<O>> fields{ENG_FIELD(O, OutfitIdentifier),
                                                         ENG_FIELD(O, OutfitIndex), ENG_FIELD(O, Breath)};
    return fields;
}

void CharacterAssetsBundle::registerType() {
    eng::TypeRegistry::add<CharacterAssetsBundle>(
        "CharacterAssetsBundle",
        {ENG_FIELD(CharacterAssetsBundle, BodyMeshName), ENG_FIELD(CharacterAssetsBundle, HeadMeshName),
         ENG_FIELD(CharacterAssetsBundle, LeftArmMeshName),
         ENG_FIELD(CharacterAssetsBundle, RightArmMeshName), ENG_FIELD(CharacterAssetsBundle, Poses),
         ENG_FIELD(CharacterAssetsBundle, MainMesh), ENG_FIELD(CharacterAssetsBundle, HeadMesh),
         ENG_FIELD(CharacterAssetsBundle, EyeMaterialID), ENG_FIELD(CharacterAssetsBundle, ScrollbarPose),
         ENG_FIELD(CharacterAssetsBundle, ScrollbarHeadPose),
         ENG_FIELD(CharacterAssetsBundle, EventScreenPose),
         ENG_FIELD(CharacterAssetsBundle, NameEventScreenIdle), ENG_FIELD(CharacterAssetsBundle, Breath),
         ENG_FIELD(CharacterAssetsBundle, AnimatedEyesHaveDoubleMaterial),
         ENG_FIELD(CharacterAssetsBundle, _avatarEyeAnimation), ENG_FIELD(CharacterAssetsBundle, RunIdle),
         ENG_FIELD(CharacterAssetsBundle, UseCustomEventScreenIdle),
         ENG_FIELD(CharacterAssetsBundle, _outfitBreathAnimations)});
}

void CharacterCustomizationBundle::registerType() {
    using Shader = CharacterMaterial::CharacterMaterialShaderType;
    // The enum is added only while its name table is empty, so a repeated call does not add it
    // twice. It comes before the bundle type because the material records inside _outfit use this
    // enum.
    if (eng::EnumNames<Shader>::values.empty())
        eng::TypeRegistry::addEnum<Shader>(
            "CharacterMaterial.CharacterMaterialShaderType",
            {{"Default", Shader::Default}, {"Additive", Shader::Additive}, {"Shine", Shader::Shine}});
    eng::TypeRegistry::add<CharacterCustomizationBundle>("CharacterCustomizationBundle",
                                                         {ENG_FIELD(CharacterCustomizationBundle, _outfit)});
}

void CharacterIdlesBundle::registerType() {
    eng::TypeRegistry::add<CharacterIdlesBundle>(
        "CharacterIdlesBundle",
        {ENG_FIELD(CharacterIdlesBundle, StartClip), ENG_FIELD(CharacterIdlesBundle, Idles),
         ENG_FIELD(CharacterIdlesBundle, ExcludedCelebrationIdles),
         ENG_FIELD(CharacterIdlesBundle, _outfitIdles), ENG_FIELD(CharacterIdlesBundle, realPVPIdles),
         ENG_FIELD(CharacterIdlesBundle, realPVPIdlesStart),
         ENG_FIELD(CharacterIdlesBundle, realPVPIdlesUI)});
}

const CharacterIdlesBundle::ClipList* CharacterIdlesBundle::GetRealPVPIdleClips(
    CharacterModel::CharacterIdleTypeInRealPVP type) const {
    // The lists do not follow the numbers by name: 0 gives realPVPIdlesStart, 1 gives the plain
    // realPVPIdles and 2 gives realPVPIdlesUI. The pointer refers to a member, so it is valid only
    // while this part lives, and a known type with no clips gives a pointer to an empty list, not
    // null.
    switch (static_cast<int>(type)) {
        case 0:
            return &realPVPIdlesStart;
        case 1:
            return &realPVPIdles;
        case 2:
            return &realPVPIdlesUI;
        default:
            return nullptr;
    }
}

std::shared_ptr<const eng::Clip> CharacterIdlesBundle::GetOutfitStartClip(int outfitIndex) const {
    // The first matching entry decides. Null can therefore mean either that the outfit has no
    // entry or that its entry has no start clip.
    for (const OutfitIdleAnimations& o : _outfitIdles)
        if (o.OutfitIndex == outfitIndex) return o.StartClip;
    return nullptr;
}

CharacterIdlesBundle::ClipList CharacterIdlesBundle::GetOutfitIdles(int outfitIndex) const {
    // The list is returned by value, so the caller may keep or change it without affecting the
    // part.
    for (const OutfitIdleAnimations& o : _outfitIdles)
        if (o.OutfitIndex == outfitIndex) return o.Idles;
    return {};
}
