/*
 * Runs the 3D trophy medals in two forms. TrophyMedal collects the star mesh holders under each
 * root when it wakes, and Setup then picks the meshes by metal and leaves at most one
 * constellation active. UITrophies clones the smart medal under the menus' 3D elements and wakes
 * it, whereupon TrophyMedalSmart destroys its own node. Both sides go through references that are
 * tested before use, as the medal may be gone already.
 */
#include "meta/progression/TrophyMedal.h"

#include <cstddef>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The mesh of that metal, or none when the list has no entry for it.
const std::string* meshOf(const std::vector<std::string>& meshes, MetalType metal) {
    // GOLD is 2, so a list of two meshes gives null for it and the caller leaves the present mesh
    // alone. The pointer returned is into the caller's list.
    const auto i = static_cast<std::size_t>(metal);
    return i < meshes.size() ? &meshes[i] : nullptr;
}

void show(eng::MeshRenderer& holder, const std::string& mesh) {
    holder.sharedMesh.reset();  // the named mesh wins only without a run-time one
    holder.mesh = mesh;
}
}  // namespace

void TrophyMedal::awake() {
    // Starts from empty so that a second wake does not append the lists again.
    starConstellations.clear();
    for (eng::Node* root : starConstellationRoots) {
        std::vector<eng::MeshRenderer*> holders;
        if (root) root->findAllInTree(holders, true);
        // A null root still gets an empty list, which keeps list k matched to root k.
        starConstellations.push_back(std::move(holders));
    }
}

void TrophyMedal::Setup(int numberOfStars, MetalType medalMetalType, MetalType starMetalType) {
    if (const std::string* m = meshOf(medalMeshes, medalMetalType); m && medal) show(*medal, *m);
    const std::string* star = meshOf(starMeshes, starMetalType);
    for (std::size_t k = 0; k < starConstellationRoots.size(); ++k) {
        eng::Node* root = starConstellationRoots[k];
        // Three stars activate root 2 only; 0 stars match no root, so all of them are switched
        // off.
        const bool shown = numberOfStars == static_cast<int>(k) + 1;
        if (root) root->activate(shown);
        // The size test covers a Setup that runs before awake has collected the holders: the root
        // shows, with its meshes unchanged.
        if (!shown || !star || k >= starConstellations.size()) continue;
        for (eng::MeshRenderer* holder : starConstellations[k])
            if (holder) show(*holder, *star);
    }
}

void TrophyMedal::remapReferences(const eng::CloneMap& map) {
    medal = map.map(medal);
    for (eng::Node*& root : starConstellationRoots) root = map.map(root);
    for (auto& holders : starConstellations)
        for (eng::MeshRenderer*& h : holders) h = map.map(h);
}

void TrophyMedalSmart::onEnable() {
    world().destroy(node());
}

void TrophyMedalSmart::onDisable() {
    for (const eng::Ref<eng::Node>& star : stars_)
        if (eng::Node* n = star.get()) world().destroy(*n);
    stars_.clear();
}

void UITrophies::onEnable() {
    if (trophyMedalSmartPrefab.empty()) return;
    if (!trophyMedalSmart_) {
        const auto tpl = eng::Resources::loadTemplate(trophyMedalSmartPrefab);
        UIScreenController* controller = UIScreenController::Instance();
        // Nothing is stored on this way out, so the next enable tries again.
        if (!tpl || !controller || !controller->MenuElements3D) return;
        eng::Node& medal = world().clone(*tpl, controller->MenuElements3D);
        medal.xform().setLocalScale({10, 10, 1});
        medal.xform().setLocalPosition({144, 144, 0});
        trophyMedalSmart_ = &medal;
    }
    // The medal removes itself once enabled: a medal on its way out is not woken again.
    if (eng::Node* medal = trophyMedalSmart_.get(); medal && !medal->isDestroyed() && !medal->isActiveSelf())
        medal->activate(true);
}

void UITrophies::onDisable() {
    // The medal may have destroyed itself by now, in which case the reference gives null and only
    // the reset remains. The reset lets the next enable make a new medal.
    if (eng::Node* medal = trophyMedalSmart_.get()) world().destroy(*medal);
    trophyMedalSmart_.reset();
}

namespace trophymedal {
void registerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::addEnum<MetalType>(
        "MetalType",
        {{"BRONZE", MetalType::BRONZE}, {"SILVER", MetalType::SILVER}, {"GOLD", MetalType::GOLD}});
    TypeRegistry::add<TrophyMedal>(
        "TrophyMedal", {ENG_FIELD(TrophyMedal, medal), ENG_FIELD(TrophyMedal, medalMeshes),
                        ENG_FIELD(TrophyMedal, starMeshes), ENG_FIELD(TrophyMedal, starConstellationRoots)});
    TypeRegistry::add<TrophyMedalSmart>(
        "TrophyMedalSmart", {ENG_FIELD(TrophyMedalSmart, medalMeshes),
                             ENG_FIELD(TrophyMedalSmart, starMeshes), ENG_FIELD(TrophyMedalSmart, starPrefab),
                             ENG_FIELD(TrophyMedalSmart, starCount), ENG_FIELD(TrophyMedalSmart, metal)});
    TypeRegistry::add<UITrophies>("UITrophies", {ENG_FIELD(UITrophies, trophyMedalSmartPrefab)});
}
}  // namespace trophymedal
