/*
 * Builds the layered backdrop of a theme and keeps it ahead of the camera while its movable pieces
 * are recycled from right to left. Run builds the current theme's layers and then, once per wait,
 * puts pieces past the right skyline limit back on the left. lateUpdate carries the whole backdrop
 * along in z by moving this node, the parent of the pieces. ResetBackground tears down and
 * rebuilds the layers and culling entries for a theme. Environment segment reports go to the
 * culling tracker, independent of the layers.
 */
#include "run/environment/EnvironmentBackground.h"

#include <algorithm>
#include <limits>

#include "data/device/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/render/ShaderLibrary.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/environment/BackgroundLayout.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/Route.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentInfo.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

namespace NORVAK::Velmor::Level {

namespace {
float HalfWidth(const BackgroundObject& o) {
    return EnvironmentBackground::GetMaxBoundsSizeX(o.MeshRenderers()) * 0.5f;
}
}  // namespace

void EnvironmentBackground::awake() {
    _segmentSpawned = Routes::RouteChunk::OnEnvironmentSegmentSpawned().subscribeScoped(
        [this](const EnvironmentKind& kind, int z, Routes::Route* route) {
            RouteChunk_OnEnvironmentSegmentSpawned(kind, z, route);
        });
    _menuShown = Game::OnMenuScreenShown().subscribeScoped([this] { Game_OnMenuScreenShown(); });
}

void EnvironmentBackground::start() {
    startRoutine(Run(), "EnvironmentBackground");
}

eng::Routine EnvironmentBackground::Run() {
    if (CharacterCamera* cam = CharacterCamera::Instance()) _characterCameraTransform = &cam->node();
    if (ThemeManager* manager = ThemeManager::Instance()) {
        _themeManager = manager;
        _themeChanged =
            manager->ThemeChanged().subscribeScoped([this](Theme& t) { ThemeManager_ThemeChanged(t); });
        // The current theme is built here directly, so the backdrop need not wait for a change of
        // theme.
        if (Theme* theme = manager->Theme()) ResetBackground(*theme);
    }
    for (;;) {
        ExecuteOnEachBackgroundLayer([this](ActiveLayer& l) { UpdateLayer(l); });
        // Pieces are checked once per wait, so one may drift past the right limit for about a
        // second of travel before it is moved.
        co_yield eng::ScaledSeconds{1.0f};
    }
}

void EnvironmentBackground::onDestroy() {
    // The handlers capture this, so they are dropped before the component goes.
    _segmentSpawned.reset();
    _menuShown.reset();
    _themeChanged.reset();
}

void EnvironmentBackground::lateUpdate() {
    float cameraZ = 0;
    if (eng::Node* cam = _characterCameraTransform.get()) {
        const CharacterCamera* rig = cam->get<CharacterCamera>();
        // The rig's camera sits at an offset inside its node, so its position is turned into world
        // space; without the rig the node's own z serves, and without a camera node z counts as 0.
        cameraZ = rig ? cam->xform().transformPoint(rig->camera.position).z : cam->xform().position().z;
    }
    node().xform().setPosition({0, 0, cameraZ + DistanceAheadOfCamera});
    const float gameZ = GamePositionRoot::Get().GetGamePosition(node()).z;
    for (BackgroundCulling& e : _backgroundCulling.Entries) e.UpdateCulling(gameZ);
}

void EnvironmentBackground::RouteChunk_OnEnvironmentSegmentSpawned(const EnvironmentKind& kind,
                                                                   int gamePositionZ, Routes::Route* route) {
    const bool defaultRoute = route && route->Type() == Routes::RouteType::Default;
    const EnvironmentInfo& info = EnvironmentInfo::GetByKind(kind);
    // A middle of 4 blocks with end pieces of 2 gives 4 + 2 * 2 = 8, which the tracker turns into
    // a provisional length of 720 for a newly started type.
    const int minLength =
        info.MidPieceLengthInBlocks() + (info.HasStartEnd() ? 2 * info.StartEndPieceLengthInBlocks() : 0);
    _backgroundCulling.OnSegmentSpawned(kind.Type(), gamePositionZ, minLength, defaultRoute);
}

void EnvironmentBackground::Game_OnMenuScreenShown() {
    _backgroundCulling.Reset();
}

void EnvironmentBackground::ExecuteOnEachBackgroundLayer(const std::function<void(ActiveLayer&)>& action) {
    for (ActiveLayer& l : _backgroundLayers) action(l);
}

// Order matters: the copied limits and shader are read by PrepareLayer at the end, and the old
// pieces are destroyed while the layers that list them still exist. Clearing the layers first
// would leave those pieces in the scene with no handle here to find them by.
void EnvironmentBackground::ResetBackground(Theme& theme) {
    // what the once-a-second turns read is copied: the theme may go while its pieces are shown
    _layerSpacing = theme.BackgroundLayerSpacing();
    _skylineLeft = theme.SkylineLeftLimit();
    _skylineRight = theme.SkylineRightLimit();
    _commonMaterialShader = theme.BackgroundLayerCommonMaterialShader();
    ExecuteOnEachBackgroundLayer([this](ActiveLayer& l) { ClearData(l); });
    _backgroundLayers.clear();
    const DeviceInfo& device = DeviceInfo::Instance();
    for (const BackgroundLayer& l : theme.BackgroundLayers())
        if (device.IsDeviceCapablePerformance(l.RequiredPerformanceLevel())) {
            ActiveLayer active;
            active.layer = l;
            _backgroundLayers.push_back(std::move(active));
        }

    for (BackgroundCulling& e : _backgroundCulling.Entries)
        if (eng::Node* n = e.CullingObject()) n->world().destroy(*n);
    _backgroundCulling.Entries.clear();
    if (eng::ShaderLibrary::exists(CullingShaderName)) {
        _backgroundCulling.Entries = theme.BackgroundCulling();
        if (!_cullingMaterial) {
            _cullingMaterial = std::make_shared<eng::Material>();
            _cullingMaterial->shader = CullingShaderName;
            _cullingMaterial->setColor("_Color", theme.BackgroundCullingColor());
        }
        const int queue = 1005 + static_cast<int>(_backgroundLayers.size());
        for (BackgroundCulling& e : _backgroundCulling.Entries) e.Initialize(node(), _cullingMaterial, queue);
    }
    ExecuteOnEachBackgroundLayer([this](ActiveLayer& l) { PrepareLayer(l); });
}

void EnvironmentBackground::ClearData(ActiveLayer& layer) {
    // Pieces in the two moving lists are also in _backgroundObjects, so this loop reaches them as
    // well; a handle whose piece is already gone is passed over.
    for (const eng::Ref<BackgroundObject>& o : layer._backgroundObjects)
        if (BackgroundObject* b = o.get()) b->world().destroy(b->node());
    layer._backgroundObjects.clear();
    layer._movingSingleObjects.clear();
    layer._movingSkylineFillObjects.clear();
}

void EnvironmentBackground::PrepareLayer(ActiveLayer& layer) {
    // Settled before the pieces are made, because InitializeBackgroundObject hands it on; left
    // empty, it makes a piece copy its own materials.
    layer.MaterialInstance.reset();
    if (layer.layer.UseCommonMaterial()) {
        layer.MaterialInstance = std::make_shared<eng::Material>();
        layer.MaterialInstance->shader = _commonMaterialShader;
        layer.MaterialInstance->color = layer.layer.CommonMaterialTintColor();
    }
    for (const std::string& path : layer.layer.SingleObjectPrefabs) {
        if (path.empty()) continue;
        BackgroundObject* o = InitializeBackgroundObject(Routes::RoutePrefabs::Load(path), layer);
        // A fixed object stays out of the rotation and keeps the visibility
        // InitializeBackgroundObject gave it.
        if (!o || !o->Movable()) continue;
        if (MoveGameObject* mover = o->Mover()) mover->UpdatePosition(o->node().xform().localPosition());
        layer._movingSingleObjects.emplace_back(o);
    }
    PlaceMovingSingleObjects(layer._movingSingleObjects, layer);
    PlaceSkylineFillObjects(layer);
}

BackgroundObject* EnvironmentBackground::InitializeBackgroundObject(eng::Node* templateNode,
                                                                    ActiveLayer& layer) {
    if (!templateNode) return nullptr;
    eng::Node& n = world().clone(*templateNode, &node(), false);
    // BackgroundObject::Initialize uses the mover and renderer lists filled in awake, so the clone
    // is made active before that call and hidden after it unless it is always visible.
    n.activate(true);
    BackgroundObject& o = n.getOrAdd<BackgroundObject>();
    o.Initialize(layer.layer, layer.MaterialInstance, node(),
                 eng::Vec3{0, 0, GetZ(layer.layer.LayerIndex)} + layer.layer.OffsetFromLayerDefault());
    layer._backgroundObjects.emplace_back(&o);
    SetObjectVisibility(o, false);
    return &o;
}

eng::Vec3 EnvironmentBackground::LayerPosition(const ActiveLayer& layer, float x) const {
    return eng::Vec3{x, 0, GetZ(layer.layer.LayerIndex)} + layer.layer.OffsetFromLayerDefault();
}

void EnvironmentBackground::PlaceMovingSingleObjects(std::vector<eng::Ref<BackgroundObject>>& list,
                                                     ActiveLayer& layer) {
    if (list.empty()) return;
    eng::Rng& rng = eng::Rng::global();
    float v = rng.value();
    if (v >= 1.0f) v = std::nextafter(1.0f, 0.0f);  // the draw is [0, 1)
    const int index = rng.range(0, static_cast<int>(list.size()));
    layer.NextSingleObjectSpawnIndex = index;
    BackgroundObject* o = list[static_cast<std::size_t>(index)].get();
    if (!o) return;
    const float left = _skylineLeft, right = _skylineRight;
    // The first object starts somewhere between the limits, not at the edge: with limits -200 and
    // 300 a draw of 0.5 puts it at x 50, before the layer's own offset. Later ones enter from the
    // left.
    o->node().xform().setLocalPosition(LayerPosition(layer, v * (right - left) + left));
    SetObjectVisibility(*o, true);
}

void EnvironmentBackground::PlaceSkylineFillObjects(ActiveLayer& layer) {
    const std::vector<std::string>& templates = layer.layer.SkylineFillObjectPrefabs;
    if (templates.empty()) return;
    std::vector<BackgroundObject*> made;
    const auto placed = BackgroundLayout::PlaceSkylineFill(
        _skylineLeft, _skylineRight, static_cast<int>(templates.size()),
        [&] { return eng::Rng::global().range(0, static_cast<int>(templates.size())); },
        [&](int t) {
            // Measuring a width needs a real piece, so it is built here. A failed load is pushed
            // as null too, which keeps made[i] in step with placed[i], and its width of 0 ends the
            // filling.
            BackgroundObject* o = InitializeBackgroundObject(
                Routes::RoutePrefabs::Load(templates[static_cast<std::size_t>(t)]), layer);
            made.push_back(o);
            return o ? GetMaxBoundsSizeX(o->MeshRenderers()) : 0.0f;
        },
        [&](int t) {
            // The name is asked for right after the width of the same piece, so the last one made
            // is the one to name.
            BackgroundObject* o = made.empty() ? nullptr : made.back();
            return o ? o->node().name() : templates[static_cast<std::size_t>(t)];
        });
    for (std::size_t i = 0; i < placed.size() && i < made.size(); ++i) {
        BackgroundObject* o = made[i];
        if (!o) continue;
        const eng::Vec3 p = LayerPosition(layer, placed[i].x);
        o->node().xform().setLocalPosition(p);
        // the piece that ended the filling for want of a width stays hidden
        if (!(GetMaxBoundsSizeX(o->MeshRenderers()) > std::numeric_limits<float>::denorm_min())) continue;
        if (o->Movable()) {
            if (MoveGameObject* mover = o->Mover()) mover->UpdatePosition(p);
            // Pieces are added from left to right, the order UpdateSkylineFillMovement relies on
            // to find a piece's neighbour.
            layer._movingSkylineFillObjects.emplace_back(o);
        }
        SetObjectVisibility(*o, true);
    }
}

void EnvironmentBackground::UpdateLayer(ActiveLayer& layer) {
    layer.NextSingleObjectSpawnIndex =
        UpdateMovingSingleObjects(layer._movingSingleObjects, layer, layer.NextSingleObjectSpawnIndex);
    UpdateSkylineFillMovement(layer._movingSkylineFillObjects, layer);
}

int EnvironmentBackground::UpdateMovingSingleObjects(std::vector<eng::Ref<BackgroundObject>>& list,
                                                     ActiveLayer& layer, int index) {
    const int count = static_cast<int>(list.size());
    index = std::max(index, 0);
    if (index >= count) return 0;
    BackgroundObject* shown = list[static_cast<std::size_t>(index)].get();
    if (!shown) return index;
    const float x = shown->node().xform().localPosition().x;
    const int next = BackgroundLayout::NextSingleObjectIndex(index, count, x, _skylineRight);
    if (x <= _skylineRight) return index;
    shown->node().xform().setLocalPosition(LayerPosition(layer, _skylineLeft - HalfWidth(*shown)));
    // Hiding comes before showing because with a single object next equals index: the same piece
    // goes off, then on again at the left.
    SetObjectVisibility(*shown, false);
    if (BackgroundObject* o = list[static_cast<std::size_t>(next)].get()) {
        SetObjectVisibility(*o, true);
        o->node().xform().setLocalPosition(LayerPosition(layer, _skylineLeft - HalfWidth(*o)));
    }
    if (BackgroundObject* first = list.front().get(); first && first->Movable())
        if (MoveGameObject* mover = first->Mover())
            mover->UpdatePosition(first->node().xform().localPosition());
    return next;
}

void EnvironmentBackground::UpdateSkylineFillMovement(std::vector<eng::Ref<BackgroundObject>>& list,
                                                      ActiveLayer& layer) {
    const float right = _skylineRight;
    for (std::size_t i = 0; i < list.size(); ++i) {
        BackgroundObject* o = list[i].get();
        if (!o || o->node().xform().localPosition().x <= right) continue;
        // The list is used as a ring: after the last, rightmost piece comes the first, so a piece
        // leaving on the right is set down to the left of the leftmost one.
        BackgroundObject* next = list[(i + 1) % list.size()].get();
        if (!next) continue;
        // Centres are set apart by both half widths so that the edges meet: next at 20 with widths
        // 40 and 60 gives 20 - (20 + 30) = -30.
        const float x = next->node().xform().position().x - (HalfWidth(*next) + HalfWidth(*o));
        const eng::Vec3 p = LayerPosition(layer, x);
        o->node().xform().setLocalPosition(p);
        if (o->Movable())
            if (MoveGameObject* mover = o->Mover()) mover->UpdatePosition(p);
    }
}

void EnvironmentBackground::SetObjectVisibility(BackgroundObject& object, bool visible) {
    // Always visible pieces ignore both switches, so they stay as InitializeBackgroundObject
    // activated them.
    if (!object.AlwaysVisible()) object.node().activate(visible);
}

// Takes the widest single renderer, not the span of them together: widths 30 and 50 give 50. No
// live renderer gives 0, which the skyline filling treats as a piece without width.
float EnvironmentBackground::GetMaxBoundsSizeX(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers) {
    float widest = 0;
    for (const eng::Ref<eng::MeshRenderer>& r : renderers)
        if (const eng::MeshRenderer* m = r.get()) widest = std::max(widest, m->bounds().size().x);
    return widest;
}

}  // namespace NORVAK::Velmor::Level
