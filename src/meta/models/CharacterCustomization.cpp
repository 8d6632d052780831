/*
 * Dresses a character rig in one outfit: meshes, materials and props. Customize drops props that
 * no longer fit, hides the extra outfit renderer and requests the outfit part, which is delivered
 * within the same call to OnOutfitArrived. That method copies the part's values, replaces the
 * materials and meshes, and hands over to PlaceProps when the current screen allows props. Props
 * and the part's object are tracked by weak handles, and _propsPlaced stops a repeated request
 * from adding a second set until DeleteSpecialAssets resets it. In-game props live in a separate
 * list with its own cleanup.
 */
#include "meta/models/CharacterCustomization.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "events/collection/CollectManager.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/models/CharacterCustomizationProp.h"
#include "meta/models/CharacterMaterial.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Shader = CharacterMaterial::CharacterMaterialShaderType;
using Level = DeviceInfo::PerformanceLevel;

// The prop templates are ours to look up: a name that tries to leave the props folder is refused.
std::shared_ptr<const eng::Template> PropTemplate(const std::string& name) {
    // The empty test must come first, since front() on an empty string is undefined. Two dots in a
    // row are refused anywhere, so "a..b" fails as well as "../a".
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return nullptr;
    const std::string path = std::string(CharacterCustomization::PropsFolder) + name;
    if (!eng::Resources::exists(path, ".node.json")) return nullptr;
    return eng::Resources::loadTemplate(path);
}

// A prop template instantiated under the rig's root with the rig's layer, scale one and the offset.
eng::Node* PlaceUnderRoot(const std::string& name, CharacterRig& rig, eng::Vec3 offset) {
    const auto tpl = PropTemplate(name);
    eng::Node* root = rig.Root();
    // Both are checked before cloning, so a failure leaves nothing behind in the world.
    if (!tpl || !root) return nullptr;
    eng::Node& prop = rig.world().clone(*tpl, root);
    HTransformUtil::SetLayerRecursively(prop, rig.node().layer());
    // Scale and offset are set after the clone has its parent, so both are relative to the rig's
    // root and replace whatever the template held.
    prop.xform().setLocalScale(eng::Vec3::one());
    prop.xform().setLocalPosition(offset);
    return &prop;
}

void CollectActiveProps(eng::Node& n, std::vector<CharacterCustomizationProp*>& out) {
    // An inactive node ends the walk for its whole subtree, so props below it are not collected.
    // Parents are listed before their children.
    if (n.isDestroyed() || !n.isActiveInTree()) return;
    for (CharacterCustomizationProp* p : n.getAll<CharacterCustomizationProp>()) out.push_back(p);
    for (const auto& c : n.children()) CollectActiveProps(*c, out);
}

void DestroyNode(eng::Node* n) {
    // Null and already destroyed nodes are ignored, so callers can pass a weak handle's result
    // without checking it.
    if (n && !n->isDestroyed()) {
        // hidden at once: the world frees it only at the end of the frame
        n->activate(false);
        n->world().destroy(*n);
    }
}

}  // namespace

void CharacterCustomizationAssetsFactory::GetAssetPrefab(
    const std::string& name, int customizedVersion,
    const std::function<void(CharacterCustomizationBundle*)>& onSucces) {
    // For example, "kim" with version 2 becomes "kim_2". The name keeps its case here, unlike the
    // key used for character parts.
    const std::string item = OutfitBundleName(name, customizedVersion);
    CharacterCustomizationBundle* part = nullptr;
    if (AssetBundleManager::IsInstantiated() &&
        eng::Resources::exists(Factories::PrefabPath().Path, ".node.json")) {
        try {
            Factories::Instance().CharacterCustomizationBundle().RequestItemInstance(
                item, [&](CharacterCustomizationBundle* p) { part = p; });
        } catch (const std::exception& e) {
            eng::Log::warning("The outfit bundle " + item + " is not available: " + e.what());
        }
    }
    // Runs whenever the request gave nothing, which covers a caught failure as well as the lack of
    // a bundle manager.
    if (!part) {
        const std::string loose = std::string(LooseOutfitFolder) + item;
        if (item.find("..") == std::string::npos && eng::Resources::exists(loose, ".node.json"))
            if (const auto tpl = eng::Resources::loadTemplate(loose)) {
                eng::Node& n = eng::World::current().clone(*tpl);
                part = n.get<CharacterCustomizationBundle>();
                // A template without the component would reach the caller as null, leaving nobody
                // able to free the clone, so it is destroyed here at once.
                if (!part) n.world().destroyNow(n);
            }
    }
    if (onSucces) onSucces(part);
}

CharacterCustomization::~CharacterCustomization() = default;

const std::vector<std::string_view>& CharacterCustomization::PropScreens() {
    static const std::vector<std::string_view> screens{"CharacterScreen", "GameoverUI", "PVPWaitSettleScreen",
                                                       "RealPVPResultEntry", "MyInfoScreen"};
    return screens;
}

const std::vector<std::string_view>& CharacterCustomization::PropPopups() {
    static const std::vector<std::string_view> popups{
        "FreeCharacterPopup",    "CharacterNameEventPopup", "CelebrationPopup",
        "CustomizeGiftNewPopup", "DiamondVipPopup",         "LimitedCharacterPopup",
        "MysteriousMallPopup",   "PlayerInfoPopup",         "PackageCenterPopup",
        "MyInfoPopup",           "FirstPurchaseBonusPopup", "NewOrleansCharacterAndBoardPopup",
        "ChristmasPopup"};
    return popups;
}

namespace {
bool Listed(const std::vector<std::string_view>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
bool CollectPopupShown() {
    return CollectManager::IsShowCollectPopup;
}
bool RaceMatchPopupShown() {
    const RealPVPMatchPopUp* popup = RealPVPMatchPopUp::Instance();
    // No popup instance counts as not shown.
    return popup && popup->enabled();
}
}  // namespace

bool CharacterCustomization::PropsAllowedHere() {
    return PropsAllowed(UIScreenController::GetTopScreenName(), UIScreenController::getTopPup());
}

bool CharacterCustomization::PropsAllowed(const std::string& topScreen, const std::string& topPopup) {
    // Any one of the four conditions is enough; the last two do not depend on the names passed in.
    if (Listed(PropScreens(), topScreen)) return true;
    if (Listed(PropPopups(), topPopup)) return true;
    if (RaceMatchPopupShown()) return true;
    return CollectPopupShown();
}

const CharacterCustomizationBundle::OutfitInfo* CharacterCustomization::OutfitInfo() const {
    // Null until a first part has arrived. The pointer refers to this component's own copy, so it
    // survives DeleteSpecialAssets, but a later outfit overwrites the values behind it.
    return _hasOutfit ? &_outfit : nullptr;
}

std::size_t CharacterCustomization::SharedSpecialAssetCount() {
    auto& props = specialAssets2;
    // Destroyed nodes stay in the list until DeleteSpecialAssets2 clears it, so only live ones are
    // counted.
    return static_cast<std::size_t>(std::count_if(
        props.begin(), props.end(), [](const eng::Ref<eng::Node>& n) { return n && !n->isDestroyed(); }));
}

void CharacterCustomization::Customize(const std::string& name, int customizedVersion,
                                       eng::MeshRenderer* model, eng::MeshRenderer* outfitMesh,
                                       eng::MeshRenderer* headMesh, CharacterRig* characterRig,
                                       bool useSpecialAsset, bool deleteSpecialAsset, bool forceLOD0,
                                       bool useAssetInGameUI) {
    // Narrowed once here; the clean-up test below and the callback both use the narrowed value.
    useSpecialAsset = useSpecialAsset && PropsAllowedHere();
    // Going from "kim" 1 to "kim" 2 removes the old props, and asking for "kim" 1 again keeps
    // them. A different name removes them only if props are wanted and allowed here, or while the
    // "3DPrintPopup" is on top.
    if (name == currentCharacterName) {
        if (customizedVersion != currentCharacterVersion) DeleteSpecialAssets();
    } else if (useSpecialAsset || UIScreenController::getTopPup() == "3DPrintPopup") {
        DeleteSpecialAssets();
    }
    outfitRenderer = outfitMesh;
    currentCharacterName = name;
    currentCharacterVersion = customizedVersion;
    // Hidden before the request, so a missing part or an outfit without an extra mesh leaves it
    // hidden. Only OnOutfitArrived turns it on again.
    if (outfitMesh) outfitMesh->setEnabled(false);
    // The part comes before the request returns; the links are looked up again by weak handle.
    eng::Ref<CharacterCustomization> self = this;
    eng::Ref<CharacterRig> rig = characterRig;
    eng::Ref<eng::MeshRenderer> body = model, head = headMesh;
    CharacterCustomizationAssetsFactory::GetAssetPrefab(
        name, customizedVersion, [&](CharacterCustomizationBundle* part) {
            // If this component is gone by the time the part arrives, no one else holds the part,
            // so it is destroyed here.
            if (CharacterCustomization* c = self.get())
                c->OnOutfitArrived(part, rig.get(), useSpecialAsset, deleteSpecialAsset, forceLOD0,
                                   useAssetInGameUI, body.get(), head.get());
            else if (part)
                DestroyNode(&part->node());
        });
}

void CharacterCustomization::OnOutfitArrived(CharacterCustomizationBundle* part, CharacterRig* rig,
                                             bool useSpecialAsset, bool deleteSpecialAsset, bool forceLOD0,
                                             bool useAssetInGameUI, eng::MeshRenderer* model,
                                             eng::MeshRenderer* headMesh) {
    // On a miss the previous outfit values, materials and body mesh stay, although Customize has
    // already recorded the new name and version.
    if (!part) {
        eng::Log::warning(std::string(MissingOutfitWarning) + currentCharacterName);
        return;
    }
    // The part's object is kept only as the holder of its values: it is not shown.
    part->node().activate(false);
    // The comparison matters when the same object is delivered again: without it, the part about
    // to be kept would be destroyed.
    if (CharacterCustomizationBundle* old = _characterCustomizationBundle.get(); old && old != part)
        DestroyNode(&old->node());
    _characterCustomizationBundle = part;
    // Copied by value because the holder can be destroyed by DeleteSpecialAssets while
    // OutfitInfo() must still answer.
    _outfit = part->Outfit();
    _hasOutfit = true;
    // Has to come before the material requests below, which append to these lists; clearing later
    // would drop the new entries.
    DestroyMaterials();
    const CharacterCustomizationBundle::OutfitInfo& outfit = _outfit;

    eng::Ref<CharacterCustomization> self = this;
    eng::Ref<eng::MeshRenderer> body = model, head = headMesh;
    // An outfit without a picture of its own leaves the body and head in their meshes' own colours.
    if (!outfit.MainMaterialInfo.TextureName.empty())
        CharacterMaterial::Request(outfit.MainMaterialInfo.TextureName, outfit.MainMaterialInfo.ShaderType,
                                   forceLOD0, Level::Low, [&](std::shared_ptr<eng::Material> mat) {
                                       if (CharacterCustomization* c = self.get())
                                           c->OnBodyMaterial(std::move(mat), body.get(), head.get());
                                   });
    if (outfit.MainMesh && model) model->setMesh(outfit.MainMesh);

    eng::MeshRenderer* outfitMesh = outfitRenderer.get();
    if (outfit.ExtraMesh && outfitMesh) {
        outfitMesh->setMesh(outfit.ExtraMesh);
        const auto& extra = outfit.ExtraMaterialInfo;
        if (!extra.empty()) {
            std::shared_ptr<eng::Material> first;
            // The result is read right after the call, so this relies on the material being
            // delivered before Request returns. The second request below depends on the same.
            CharacterMaterial::Request(extra[0].TextureName, extra[0].ShaderType, forceLOD0, Level::Low,
                                       [&](std::shared_ptr<eng::Material> m) { first = std::move(m); });
            // Without a first material the second is not requested and the renderer keeps the
            // materials it had. With three entries, the first two are requested; if the second
            // fails, the renderer gets one.
            if (first) {
                cachedMaterials.push_back(first);
                std::vector<std::shared_ptr<eng::Material>> chosen{first};
                // Entries after the second are not used.
                if (extra.size() >= 2)
                    CharacterMaterial::Request(extra[1].TextureName, extra[1].ShaderType, forceLOD0,
                                               Level::Low, [&](std::shared_ptr<eng::Material> m) {
                                                   if (m) chosen.push_back(std::move(m));
                                               });
                customMaterials.insert(customMaterials.end(), chosen.begin(), chosen.end());
                outfitMesh->sharedMaterials.assign(chosen.begin(), chosen.end());
            }
        }
        // Outside the material block on purpose of the flow: the extra mesh is shown even if no
        // material came for it.
        outfitMesh->setEnabled(true);
    }

    if (useAssetInGameUI) {
        // Cleared even when the new outfit names no in-game prop, so the previous outfit's prop
        // does not stay.
        DeleteSpecialAssets2();
        if (!outfit.specialAsset1.empty() && rig)
            if (eng::Node* prop = PlaceUnderRoot(outfit.specialAsset1, *rig, {3.1f, 5.0f, -1.65f}))
                specialAssets2.emplace_back(prop);
    }

    const bool namesProps = !outfit.SpecialAssetsName.empty() || outfit.SpecialAsset;
    // Props need three things: the narrowed flag from Customize, a prop name or template in the
    // outfit, and a rig to hang them on.
    if (!useSpecialAsset || !namesProps || !rig) return;
    // The same outfit asked for again keeps the props it placed: a second set would hang beside them.
    if (_propsPlaced) return;
    // The board screen and the welcome popup show no props, unless the collect popup is up.
    if ((UIScreenController::GetTopScreenName() == "BoardScreen" ||
         UIScreenController::getTopPup() == "WelcomePopup") &&
        !CollectPopupShown())
        return;
    PlaceProps(outfit, *rig, deleteSpecialAsset);
}

void CharacterCustomization::OnBodyMaterial(std::shared_ptr<eng::Material> mat, eng::MeshRenderer* model,
                                            eng::MeshRenderer* headMesh) {
    if (!mat) return;
    if (model) model->setSharedMaterial(mat);
    const eng::Mesh* headShape = headMesh ? headMesh->drawnMesh() : nullptr;
    // Without a drawn head mesh there are no slots to fill, so only the body receives the
    // material.
    if (!headShape) return;
    cachedMaterials.push_back(mat);
    // A head with three submeshes gets the same material three times, one for each; a count of
    // zero is raised to one.
    const int slots = std::max(1, headShape->subMeshCount());
    for (int i = 0; i < slots; ++i) headMaterials.push_back(mat);
    // Only the newest entries are assigned. If the list held two and three were added, the last
    // three of the five go on the head.
    headMesh->sharedMaterials.assign(headMaterials.end() - slots, headMaterials.end());
}

void CharacterCustomization::PlaceProps(const CharacterCustomizationBundle::OutfitInfo& outfit,
                                        CharacterRig& rig, bool deleteSpecialAsset) {
    // A name takes precedence over the embedded template. If the name cannot be found, the
    // template is not tried and no props are placed.
    const auto tpl =
        outfit.SpecialAssetsName.empty() ? outfit.SpecialAsset : PropTemplate(outfit.SpecialAssetsName);
    if (!tpl) {
        eng::Log::warning(outfit.SpecialAssetsName + " prefab is not present");
        return;
    }
    eng::Node& instance = world().clone(*tpl);
    // Set only once a template was found, so after a miss a later request for the same outfit
    // tries again.
    _propsPlaced = true;
    HTransformUtil::SetLayerRecursively(instance, rig.node().layer());
    std::vector<CharacterCustomizationProp*> props;
    // Collected before any Initialize runs, so nodes moved during set-up cannot disturb the walk.
    CollectActiveProps(instance, props);
    if (eng::Node* point = rig.AttachPoint1()) point->xform().setLocalScale(eng::Vec3::one());
    const bool alternateSetup = UIScreenController::GetCurrentPopupName() == "CharacterNameEventPopup";
    bool onRoot = false;
    // Initialize works on nodes inside this instance, so the root is held by a weak handle and
    // looked up again before it is used below.
    eng::Ref<eng::Node> keep = &instance;
    for (CharacterCustomizationProp* p : props) {
        eng::Node& owner = p->node();
        // With the flag off, these nodes are not tracked, so DeleteSpecialAssets will not remove
        // them. The second prop and a root without a prop component are tracked either way.
        if (deleteSpecialAsset) specialAssets.emplace_back(&owner);
        if (&owner == &instance) onRoot = true;
        p->Initialize(rig, alternateSetup);
    }
    if (!outfit.specialAsset2.empty())
        if (eng::Node* second = PlaceUnderRoot(outfit.specialAsset2, rig, {2.7f, 3.7f, 0.0f}))
            specialAssets.emplace_back(second);
    // A root that carries a prop component is left to that component's Initialize. Otherwise the
    // root is parented to the rig here, keeping its local transform relative to the new parent.
    if (!onRoot)
        if (eng::Node* root = keep.get()) {
            root->setParent(&rig.node(), false);
            specialAssets.emplace_back(root);
        }
}

void CharacterCustomization::DeleteSpecialAssets() {
    for (const auto& p : specialAssets) DestroyNode(p.get());
    specialAssets.clear();
    // Reset together with the list, so the next request can place props again. The copied outfit
    // values are left alone.
    _propsPlaced = false;
    if (CharacterCustomizationBundle* part = _characterCustomizationBundle.get()) DestroyNode(&part->node());
    _characterCustomizationBundle = nullptr;
}

void CharacterCustomization::DeleteSpecialAssets2() {
    for (const auto& p : specialAssets2)
        if (eng::Node* n = p.get(); n && !n->isDestroyed()) n->world().destroyNow(*n);
    specialAssets2.clear();
}

void CharacterCustomization::DestroyMaterials() {
    // Drops only this component's references to the materials; the renderers' own lists are not
    // touched.
    cachedMaterials.clear();
    headMaterials.clear();
    customMaterials.clear();
}

void CharacterCustomization::onDestroy() {
    DestroyMaterials();
    // OnOutfitArrived keeps the holder without making it a child of this node, so it is destroyed
    // explicitly here.
    if (CharacterCustomizationBundle* part = _characterCustomizationBundle.get()) DestroyNode(&part->node());
    _characterCustomizationBundle = nullptr;
}

void CharacterCustomization::registerType() {
    // Registered by name with no fields, so its state comes from Customize and not from registered
    // template values.
    eng::TypeRegistry::add<CharacterCustomization>("CharacterCustomization");
}
