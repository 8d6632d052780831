/*
 * Merges the current theme's lane pieces into one model per ground kind and makes each model the
 * template of an object pool. Initialize starts the work: three sets of pieces are cloned, the
 * rows of the table borrow them in turn, and the clones are destroyed once the last row is done.
 * The finished models are kept in a map by ground kind, which is what later lookups read. A kind
 * that could not be combined has no entry there, so its lookup gives null.
 */
#include "run/environment/AssetManager.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PrefabPool.h"
#include "framework/scene/GameObjectUtil.h"
#include "framework/scene/HierarchyUtility.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/environment/geometry/MeshUtil.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using NORVAK::Components::Utilities::PoolManager;

namespace NORVAK::Velmor::Managers {

using Level::EnvironmentBaseInfo;
using Level::EnvironmentBaseType;
using Member = eng::Ref<eng::Node> GroundAssetGroup::*;

namespace {

// The lanes are pointers to members rather than nodes, so the same table can be applied to the
// theme's templates and to the cloned working sets. A null member means that lane has no piece of
// its own.
struct Row {
    const char* kind;  // the ground kind's model name
    Member left, middle, right;
};

// Which piece lies in each lane of each ground kind. Kinds not listed get no model.
const Row kRows[] = {
    {"tracks_0", &GroundAssetGroup::Ground, &GroundAssetGroup::Ground, &GroundAssetGroup::Ground},
    {"tracks_1", &GroundAssetGroup::Ground, &GroundAssetGroup::Track, &GroundAssetGroup::Ground},
    {"tracks_1_shadow_mid", &GroundAssetGroup::GroundShadowMid, &GroundAssetGroup::TrackShadowMid,
     &GroundAssetGroup::GroundShadowMid},
    {"tracks_1_short_shadow_start", &GroundAssetGroup::GroundShortShadowStart,
     &GroundAssetGroup::TrackShortShadowStart, &GroundAssetGroup::GroundShortShadowStart},
    {"tracks_1_short_shadow_end", &GroundAssetGroup::GroundShortShadowEnd,
     &GroundAssetGroup::TrackShortShadowEnd, &GroundAssetGroup::GroundShortShadowEnd},
    {"tracks_2", &GroundAssetGroup::Track, &GroundAssetGroup::Ground, &GroundAssetGroup::Track},
    {"tracks_2_shadow_mid", &GroundAssetGroup::TrackShadowMid, &GroundAssetGroup::GroundShadowMid,
     &GroundAssetGroup::TrackShadowMid},
    {"tracks_2_short_shadow_start", &GroundAssetGroup::TrackShortShadowStart,
     &GroundAssetGroup::GroundShortShadowStart, &GroundAssetGroup::TrackShortShadowStart},
    {"tracks_2_short_shadow_end", &GroundAssetGroup::TrackShortShadowEnd,
     &GroundAssetGroup::GroundShortShadowEnd, &GroundAssetGroup::TrackShortShadowEnd},
    {"tracks_3", &GroundAssetGroup::Track, &GroundAssetGroup::Track, &GroundAssetGroup::Track},
    {"tracks_3_shadow_start", &GroundAssetGroup::TrackShadowStart, &GroundAssetGroup::TrackShadowStart,
     &GroundAssetGroup::TrackShadowStart},
    {"tracks_3_shadow_mid", &GroundAssetGroup::TrackShadowMid, &GroundAssetGroup::TrackShadowMid,
     &GroundAssetGroup::TrackShadowMid},
    {"tracks_3_shadow_end", &GroundAssetGroup::TrackShadowEnd, &GroundAssetGroup::TrackShadowEnd,
     &GroundAssetGroup::TrackShadowEnd},
    {"tracks_3_short_shadow_start", &GroundAssetGroup::TrackShortShadowStart,
     &GroundAssetGroup::TrackShortShadowStart, &GroundAssetGroup::TrackShortShadowStart},
    {"tracks_3_short_shadow_end", &GroundAssetGroup::TrackShortShadowEnd,
     &GroundAssetGroup::TrackShortShadowEnd, &GroundAssetGroup::TrackShortShadowEnd},
    {"tracks_3_gates", nullptr, &GroundAssetGroup::TracksGates, nullptr},
    {"tracks_3_gates_shadow", nullptr, &GroundAssetGroup::TracksGatesShadow, nullptr},
    {"tracks_3_special", nullptr, &GroundAssetGroup::TracksSpecial, nullptr},
};

// Gives a pointer into the shared list, not a copy. A name the list does not hold gives null, and
// the callers then pass over that row.
const EnvironmentBaseInfo* InfoNamed(const char* name) {
    for (const auto& [info, n] : EnvironmentBaseInfo::AllGroundKinds())
        if (n == name) return &info;
    return nullptr;
}

// The member pointer is tested first because applying a null one is undefined behaviour. Null
// therefore covers both a lane without a piece and a piece the group does not have.
eng::Node* Pick(GroundAssetGroup& g, Member m) {
    return m ? (g.*m).get() : nullptr;
}

std::string NameOf(const eng::Node* n) {
    return n ? n->name() : "null";
}

// Null stands for two cases, no theme manager and a manager without a current theme; callers treat
// them alike.
Theme* CurrentTheme() {
    ThemeManager* tm = ThemeManager::Instance();
    return tm ? tm->CurrentTheme().get() : nullptr;
}

// How many bases of one model the laid track can show at once: a base spans its length in blocks,
// and the track reaches 2000 ahead of the runner and, while a race catching up tears passed chunks
// down late, as far as 2000 behind (a part of one base at either end included). Held aside by the
// model's pool, so laying track clones no base in a frame.
int EnvironmentBasesAtMost(const EnvironmentBaseInfo& info) {
    using Routes::Builders::RouteBuilder;
    // The lower bound of 1 keeps the division below valid for a kind that reports no length. If a
    // base were 120 long, 4000 / 120 would give 33 whole bases, and the 2 added for the partly
    // covered ends would make 35.
    const int length = std::max(info.LengthInBlocks(), 1) * Routes::RouteChunk::BlockLength;
    return (RouteBuilder::DistanceToChunksSpawned + RouteBuilder::DistanceDoneCleanupAfterCharacter) /
               length +
           2;
}
}  // namespace

void AssetManager::Initialize() {
    // The lane pieces are cloned with their combinable meshes.
    Level::GeometryTypes::Register();
    // The manager takes its place in the hierarchy before the models are hung below it.
    NORVAK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        node(), NORVAK::Common::Utilities::HierarchyPathType::DynamicManagers, false);
    CombineGroundModels();
}

eng::Node* AssetManager::GetEnvironmentBaseModel(const EnvironmentBaseInfo& info) const {
    // The map holds weak handles, so the result is also null when a stored model has since been
    // destroyed.
    auto it = _combinedEnvBaseModels.find(info);
    return it == _combinedEnvBaseModels.end() ? nullptr : it->second.get();
}

void AssetManager::SetEnvironmentBaseModel(const EnvironmentBaseInfo& info, eng::Node& model) {
    // An earlier model for the same kind is replaced in the map but not destroyed. Unlike the
    // combining path, this neither moves the node below the manager nor sets pool amounts.
    _combinedEnvBaseModels.insert_or_assign(info, eng::Ref<eng::Node>(model));
}

std::array<eng::Node*, 3> AssetManager::GetPrefabsForBaseInfo(GroundAssetGroup& group,
                                                              const EnvironmentBaseInfo& info) {
    // Rows are matched by the value of the ground kind, and the first match wins. A gates row
    // gives {null, middle, null}.
    for (const Row& row : kRows)
        if (const EnvironmentBaseInfo* i = InfoNamed(row.kind); i && *i == info)
            return {Pick(group, row.left), Pick(group, row.middle), Pick(group, row.right)};
    return {nullptr, nullptr, nullptr};
}

std::array<eng::Node*, 3> AssetManager::GetEnvironmentBasePrefabs(const EnvironmentBaseInfo& info) {
    Theme* theme = CurrentTheme();
    if (!theme) return {nullptr, nullptr, nullptr};
    // These are the theme's own template nodes, so a caller that wants to move or change them
    // should clone them first.
    return GetPrefabsForBaseInfo(theme->_groundAssets, info);
}

void AssetManager::CreateModelInstances(GroundAssetGroup& group) {
    Theme* theme = CurrentTheme();
    if (!theme) return;
    // Both arrays list the members in the same order, so index i names the same piece in each. A
    // missing template empties the matching member. The handles do not own their nodes, so a group
    // that still holds instances has to go through DestroyModelInstances before it is filled
    // again.
    auto templates = theme->_groundAssets.Members();
    auto instances = group.Members();
    for (std::size_t i = 0; i < templates.size(); ++i)
        *instances[i] = templates[i]->get() ? eng::Ref<eng::Node>(world().clone(*templates[i]->get()))
                                            : eng::Ref<eng::Node>();
}

void AssetManager::DestroyModelInstances(GroundAssetGroup& group) {
    // Empty members are skipped, since a theme need not supply all the pieces.
    for (eng::Ref<eng::Node>* member : group.Members())
        if (eng::Node* n = member->get()) NORVAK::Common::Utilities::GameObjectUtil::UnparentAndDestroy(*n);
}

void AssetManager::CombineGroundModels() {
    // Without a theme there is nothing to combine from; models may still be stored directly.
    if (!CurrentTheme()) return;
    // Three sets are needed because a kind can use the same piece in several lanes: tracks_3 lays
    // Track in all three, and a node can have only one parent at a time.
    GroundAssetGroup left, middle, right;
    CreateModelInstances(left);
    CreateModelInstances(middle);
    CreateModelInstances(right);
    for (const Row& row : kRows)
        if (const EnvironmentBaseInfo* info = InfoNamed(row.kind))
            CombineEnvironmentBaseModelsAndStore(*info, Pick(left, row.left), Pick(middle, row.middle),
                                                 Pick(right, row.right), 1);
    // The clones can go only now, as the rows above share them: Track, for example, serves
    // tracks_1, tracks_2 and tracks_3.
    DestroyModelInstances(left);
    DestroyModelInstances(middle);
    DestroyModelInstances(right);
    // Runs after the loop, when the pools of the combined models have their amounts set.
    PoolManager::TriggerPoolBalancing(nullptr);
}

void AssetManager::CombineEnvironmentBaseModelsAndStore(const EnvironmentBaseInfo& info, eng::Node* left,
                                                        eng::Node* middle, eng::Node* right,
                                                        int /*preloadAmount*/) {
    const EnvironmentBaseType type = info.BaseKind().Type;
    // Both checks come before the model node is created, so a kind that fails leaves no empty node
    // in the world and no entry in the map.
    if (type != EnvironmentBaseType::Gates && type != EnvironmentBaseType::Special && (!left || !right)) {
        SDebug::LogError(
            "Can't combine regular track models (not Gates/Special), one of the sides is null, left = '" +
                NameOf(left) + "' right = '" + NameOf(right) + "'",
            &node());
        return;
    }
    if (!middle) {
        // A theme without the middle piece cannot make this kind; the block stays without a bed.
        SDebug::LogError("Can't combine track models for " + EnvironmentBaseInfo::GetName(info) +
                             ", the middle piece is missing",
                         &node());
        return;
    }
    const std::string name = EnvironmentBaseInfo::GetName(info);
    eng::Node& model = world().create(name);
    // The lanes lie 20 units apart, at x = -20, 0 and 20. The positions are set anew for each kind
    // because a borrowed piece may come from another lane layout or still have its template's
    // position, and they must be in place before the meshes are merged.
    if (left) left->setParent(&model, false), left->xform().setLocalPosition({-20, 0, 0});
    middle->setParent(&model, false);
    middle->xform().setLocalPosition({0, 0, 0});
    if (right) right->setParent(&model, false), right->xform().setLocalPosition({20, 0, 0});

    // If nothing comes back, the model is still stored and pooled below, just without a mesh
    // assigned here.
    if (auto combined = NORVAK::Common::Utilities::MeshUtil::CombineMeshes(model, true)) {
        auto* renderer = model.get<eng::MeshRenderer>();
        if (!renderer) {
            renderer = &model.add<eng::MeshRenderer>();
            renderer->mesh.clear();
        }
        // The mesh is shared as const; the cast serves only to give it the name of its ground
        // kind.
        if (combined->Mesh) std::const_pointer_cast<eng::Mesh>(combined->Mesh)->name = name;
        renderer->setMesh(combined->Mesh);
        renderer->sharedMaterials = combined->Materials;
    }
    while (model.childCount() > 0) model.child(model.childCount() - 1)->setParent(nullptr, false);

    // The borrowed pieces have been detached by now, from the last child to the first. The stored
    // model thus carries no separate pieces into its pool's instances, and the next row can use
    // them again.
    _combinedEnvBaseModels.insert_or_assign(info, eng::Ref<eng::Node>(model));
    model.setParent(&node(), false);
    model.xform().setLocalPosition({0, -500, 0});
    NORVAK::Components::Utilities::PrefabPool& pool = PoolManager::GetPrefabPool(model);
    pool.preloadAmount = 1;
    // Taking the larger value keeps a higher reserve the pool may already have: with 35 computed
    // here, a reserve of 50 stays 50 and one of 10 rises to 35.
    pool.reserveAmount = std::max(pool.reserveAmount, EnvironmentBasesAtMost(info));
}

}  // namespace NORVAK::Velmor::Managers
