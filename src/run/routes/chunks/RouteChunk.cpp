/*
 * Prepares, fills and clears one stretch of track. A copy makes its environment holder ahead in
 * remapReferences; awake enters that holder, gathers the track objects and turns the markers into
 * one constraint per block. Build then walks the blocks and lays environment segments and ground
 * bases under the holder, so awake has to come first. Activation, deactivation and Destruct are
 * routines that yield after each object or piece, which lets their caller spread them over frames.
 * HideLogic shifts obstacles aside and records where they stood, and Build puts them back before
 * laying anything.
 */
#include "run/routes/chunks/RouteChunk.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "data/settings/IBaseDataObject.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/physics/Colliders.h"
#include "framework/analytics/SDebug.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/GameObjectUtil.h"
#include "pvp/core/RealPVPManager.h"
#include "run/control/Game.h"
#include "run/environment/AssetManager.h"
#include "run/environment/SnapObject.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/IHideable.h"
#include "run/routes/RouteTransitionTrigger.h"
#include "run/routes/TrackRandom.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/level/EnvironmentMarkers.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/level/LogicAssetsManager.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/selectors/Selector.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

namespace NORVAK::Velmor::Routes {

using namespace NORVAK::Velmor::Level;
using NORVAK::Components::Utilities::PoolManager;

namespace {
bool IsRealPvp() {
    Game* g = Game::Instance();
    return g && g->type_ == GameType::RealPVP;
}
// The race route's chunks draw the race's way whatever run is going on when they are laid.
bool IsRaceTrack(const Builders::RouteBuilder* builder) {
    return (builder != nullptr && builder->GetRouteType() == RouteType::PVP) || IsRealPvp();
}
// One search list for every chunk's wake and copy: a list each time would be one more allocation
// each time a chunk first enters play. Filled and read before any other code runs.
std::vector<TrackObject*>& TrackObjectSearchList() {
    // The list still holds the last search's pointers, so each user clears it before filling it.
    thread_local std::vector<TrackObject*> found;
    return found;
}
}  // namespace

RouteChunk::RouteChunk() = default;

// Copies settings and references only. State gathered in play, such as _trackObjects and
// _hiddenObstacles, is not taken over, so the copy starts without it. The copied _selectors still
// point into the source until remapReferences runs.
RouteChunk::RouteChunk(const RouteChunk& o)
    : eng::Script(o),
      _isRepeatableInSections(o._isRepeatableInSections),
      _blockCount(o._blockCount),
      _generateEnvironment(o._generateEnvironment),
      _generateEnvironmentBase(o._generateEnvironmentBase),
      _limitedAllowedEnvironmentKinds(o._limitedAllowedEnvironmentKinds),
      _selectors(o._selectors),
      _reportedName(o._reportedName),
      _routeTransitionTrigger(o._routeTransitionTrigger),
      PreviewEnvironmentIndex(o.PreviewEnvironmentIndex) {
    // The wake fills one constraint a block; the room is taken with the copy, before its first frame.
    _blockConstraints.reserve(static_cast<size_t>(std::max(_blockCount, 0)));
}

void RouteChunk::remapReferences(const eng::CloneMap& map) {
    // Exchanges the references taken from the source for their counterparts in the copy; without
    // this the copy would work on the source's selectors and trigger.
    for (auto& s : _selectors) s = map.map(s);
    _routeTransitionTrigger = map.map(_routeTransitionTrigger);
    // A copy (a pool's instance, often made ahead of use) wakes later, in a frame of play: what its
    // wake adds is made now, and the wake only enters it.
    std::vector<TrackObject*>& found = TrackObjectSearchList();
    found.clear();
    NORVAK::Common::Utilities::GameObjectUtil::GetComponentsInChildrenBFS(node(), &found, true, true);
    _trackObjects.reserve(found.size());
    // The wake keeps a handle to each, and a handle takes its object's liveness token.
    for (const TrackObject* t : found) t->lifeToken();
    MakeEnvironmentHolderAhead();
}

void RouteChunk::MakeEnvironmentHolderAhead() {
    // A holder already entered or already waiting is kept, so a repeated call makes no second one.
    if (_environmentTransform || _heldEnvironmentHolder) return;
    // The copy's list of children holds exactly the source's: the holder entering at the wake would
    // grow it there, inside a frame of play.
    node().reserveChildren(node().childCount() + 1);
    // Made outside the tree: it joins the chunk when EnterEnvironmentHolder admits it.
    _heldEnvironmentHolder = world().createAside("GeneratedEnvironment");
    eng::Node& holder = *_heldEnvironmentHolder;
    holder.add<eng::Body>();
    holder.add<eng::BoxCollider>();
    // Room for a base per block, so the first base laid in a frame of play allocates nothing.
    holder.reserveChildren(std::max(_blockCount, 0));
    // The liveness tokens the wake's handle and the physics' entry take.
    holder.lifeToken();
    for (int i = 0; i < holder.scriptCount(); ++i) holder.script(i)->lifeToken();
}

eng::Node& RouteChunk::EnterEnvironmentHolder() {
    // A chunk that was not prepared through remapReferences has no holder waiting and gets a plain
    // one here; awake then adds the body and collider it lacks.
    if (!_heldEnvironmentHolder) return world().create("GeneratedEnvironment", &node());
    // Ids as world().create and add would give them here, before anything can record them; admit
    // then wakes and enables its body and collider as adding them to a live node does.
    world().takeFreshIds(*_heldEnvironmentHolder);
    return world().admit(std::move(_heldEnvironmentHolder), &node());
}

eng::Event<const EnvironmentKind&, int, Route*>& RouteChunk::OnEnvironmentSegmentSpawned() {
    // One event shared by all chunks, made at the first call; a listener hears the segments of
    // every chunk.
    static eng::Event<const EnvironmentKind&, int, Route*> e;
    return e;
}

void RouteChunk::Initialize(Builders::RouteBuilder* builder, RouteSection* section,
                            RouteChunk* sourcePrefab) {
    // The builder may be null: the code here that asks it for a route type or a route checks first
    // and falls back to RouteType::None or a null route.
    _builder = builder;
    _section = section;
    _sourcePrefab = sourcePrefab;
}

LogicAssetsManager* RouteChunk::LogicAssets() {
    // Looked up at first use and again whenever the cached handle tests empty.
    if (!_logicAssetManager) _logicAssetManager = &LogicAssetsManager::Instance();
    return _logicAssetManager.get();
}

Themes::ThemeManager* RouteChunk::Themes() {
    if (!_themeManager) _themeManager = Themes::ThemeManager::Instance();
    return _themeManager.get();
}

void RouteChunk::awake() {
    _transform = &node();
    LogicAssets();
    Themes();

    // Read before EnterEnvironmentHolder, which moves the held node out and leaves this pointer
    // null.
    const bool madeAhead = _heldEnvironmentHolder != nullptr;
    eng::Node& holder = EnterEnvironmentHolder();
    holder.xform().setLocalPosition(eng::Vec3::zero());
    _environmentTransform = &holder;

    // remapReferences took only the room for this list; the entries are gathered here, from the
    // tree as it stands at the wake.
    _trackObjects.clear();
    std::vector<TrackObject*>& found = TrackObjectSearchList();
    found.clear();
    NORVAK::Common::Utilities::GameObjectUtil::GetComponentsInChildrenBFS(node(), &found, true, true);
    _trackObjects.reserve(found.size());
    for (TrackObject* t : found) _trackObjects.emplace_back(t);

    eng::Body& body = holder.getOrAdd<eng::Body>();
    body.isKinematic = true;
    // A collider made ahead exists but has no size yet, so it must go through the sizing below.
    // One found on a holder that was not made ahead is left as it is.
    eng::BoxCollider* made = madeAhead ? holder.get<eng::BoxCollider>() : nullptr;
    if (made || !holder.get<eng::BoxCollider>()) {
        auto& box = made ? *made : holder.add<eng::BoxCollider>();
        // Centred at half the length, so the box starts at the chunk's start: a length of 180
        // gives a centre of 90 and covers z 0 to 180.
        box.center = {0, BaseColliderCenterY, static_cast<float>(Length()) * 0.5f};
        box.size = {70, BaseColliderSizeY, static_cast<float>(Length())};
    }
    holder.setTag("Ground");

    _forcedEnvironmentBases.clear();
    _forcedEnvironments.clear();
    // Markers on inactive objects are left out (a disabled marker on an active object counts). The
    // flags the tree keeps are not settled for the children yet while this wake-up runs, so each
    // marker's own chain of switches up to the chunk decides.
    auto switchedOn = [this](const eng::Script* s) {
        // Stops before the chunk's own node, so the markers of a chunk that is itself switched off
        // still count.
        for (const eng::Node* n = &s->node(); n && n != &node(); n = n->parent())
            if (!n->isActiveSelf()) return false;
        return true;
    };
    node().findAllInTree<EnvironmentBase>(_forcedEnvironmentBases, true);
    node().findAllInTree<Environment>(_forcedEnvironments, true);
    std::erase_if(_forcedEnvironmentBases, [&](auto* m) { return !switchedOn(m); });
    std::erase_if(_forcedEnvironments, [&](auto* m) { return !switchedOn(m); });
    auto byZ = [](const eng::Script* a, const eng::Script* b) {
        return a->node().xform().position().z < b->node().xform().position().z;
    };
    // Stable, because EvaluateEnvironmentConstraints takes the first marker covering a block: two
    // markers at the same z keep the order in which they were found, and so the same one wins each
    // time.
    std::stable_sort(_forcedEnvironmentBases.begin(), _forcedEnvironmentBases.end(), byZ);
    std::stable_sort(_forcedEnvironments.begin(), _forcedEnvironments.end(), byZ);

    EvaluateEnvironmentConstraints();
}

// Gives every block one entry: the kind and the base of the first marker covering it, each looked
// up on its own, so a block may have one forced and the other free. None stands for no demand,
// which leaves the choice to Build.
void RouteChunk::EvaluateEnvironmentConstraints() {
    _blockConstraints.clear();
    _blockConstraints.reserve(static_cast<size_t>(std::max(_blockCount, 0)));
    // Subtracted from the markers' positions, so the block numbers do not depend on where the
    // chunk has been laid.
    const eng::Vec3 origin = node().xform().position();
    auto startBlock = [&](const eng::Script& marker) {
        return GetBlockIndexFromLocalPosition(marker.node().xform().position() - origin);
    };
    for (int b = 0; b < _blockCount; ++b) {
        EnvironmentKind kind = EnvironmentKind::None();
        for (Environment* e : _forcedEnvironments) {
            const int start = startBlock(*e);
            // The end is exclusive: a marker starting at block 2 with a count of 3 covers blocks
            // 2, 3 and 4.
            if (b >= start && b < start + e->BlockCount()) {
                kind = e->GetEnvironmentKind();
                break;
            }
        }
        EnvironmentBaseKind base = EnvironmentBaseKind::None;
        for (EnvironmentBase* e : _forcedEnvironmentBases) {
            const int start = startBlock(*e);
            if (b < start || b >= start + e->BlockCount()) continue;
            // Empty and None differ: Empty demands that no ground be laid, while None may be
            // replaced by the route's default base.
            if (e->Type() == EnvironmentBase::EnvironmentBaseType::Empty) {
                base = EnvironmentBaseKind::Empty;
            } else {
                switch (e->NumTracks()) {
                    case 0:
                        base = EnvironmentBaseKind::Tracks0;
                        break;
                    case 1:
                        base = EnvironmentBaseKind::Tracks1;
                        break;
                    case 2:
                        base = EnvironmentBaseKind::Tracks2;
                        break;
                    case 3:
                        base = EnvironmentBaseKind::Tracks3;
                        break;
                    default:
                        // A track count outside 0 to 3 acts like no marker, yet the search still
                        // ends here, so a later marker over the same block gets no turn.
                        base = EnvironmentBaseKind::None;
                        break;
                }
            }
            break;
        }
        _blockConstraints.push_back({kind, base});
    }
}

int RouteChunk::GetBlockIndexFromLocalPosition(eng::Vec3 localPos) {
    // Truncate toward zero, clamp to [0, INT_MAX]; a marker before the chunk's start counts as block 0.
    const double z = std::trunc(static_cast<double>(localPos.z));
    // Clamped as a double, which holds INT_MAX exactly; a float would round it up to 2147483648,
    // too large for the int below.
    const double clamped = std::clamp(z, 0.0, static_cast<double>(INT_MAX));
    // Whole division: a marker at z = -5 was clamped to 0 and gives block 0, and one anywhere
    // inside the second block gives 1.
    return static_cast<int>(clamped) / BlockLength;
}

RouteChunk* RouteChunk::GetParentRouteChunk(const eng::Node& transform) {
    return transform.findInParents<RouteChunk>(true);
}

eng::Vec3 RouteChunk::GamePositionStart() const {
    return GamePositionRoot::Get().GetGamePosition(node());
}

eng::Bounds RouteChunk::TrackBounds() const {
    const float len = static_cast<float>(Length());
    // Raised by 45, half the height, so the box stands on the start's height. A start of (0, 0,
    // 1000) and a length of 180 give x -30 to 30, y 0 to 90 and z 1000 to 1180.
    return eng::Bounds::fromCenterSize(GamePositionStart() + eng::Vec3{0, 45, len / 2}, {60, 90, len});
}

std::string RouteChunk::ToString() const {
    const RouteType type = _builder ? _builder->GetRouteType() : RouteType::None;
    return SDebug::Format("[RouteChunk: name={0} routeType={1}, length={2}, z={3}]",
                          {node().name(), Routes::ToString(type), std::to_string(Length()),
                           DataText::FormatFloat(node().xform().position().z)});
}

bool RouteChunk::SupportsEnvironment(const EnvironmentKind& kind) const {
    // An empty list means no limit, not that nothing is allowed.
    return _limitedAllowedEnvironmentKinds.empty() ||
           std::find(_limitedAllowedEnvironmentKinds.begin(), _limitedAllowedEnvironmentKinds.end(), kind) !=
               _limitedAllowedEnvironmentKinds.end();
}

bool RouteChunk::SupportsAnyEnvironmentOf(const std::vector<EnvironmentKind>& kinds) const {
    // Answered before the loop, so an unlimited chunk says yes even to an empty list of kinds; a
    // limited chunk says no to one.
    if (_limitedAllowedEnvironmentKinds.empty()) return true;
    for (const auto& k : kinds)
        if (SupportsEnvironment(k)) return true;
    return false;
}

EnvironmentKind RouteChunk::GetRandomAllowedEnvironmentKind(
    NORVAK::Common::Utilities::NorvakRandom& random) const {
    const int count = static_cast<int>(_limitedAllowedEnvironmentKinds.size());
    if (count == 0)
        return EnvironmentKind::None();  // callers check; answer no kind rather than read past the list
    // Drawn before the race test, although a race does not use the number, so random advances by
    // one draw in either case.
    const int drawn = random.Range(0, count);
    if (IsRaceTrack(_builder)) {
        // Brings a negative index into range, as % keeps the sign in C++: with a count of 3, -1
        // gives -1, then 2 after the addition, and 2 is the entry taken.
        const int shared = ((RealPVPManager::Instance().randomIndex % count) + count) % count;
        return _limitedAllowedEnvironmentKinds[static_cast<size_t>(shared)];
    }
    return _limitedAllowedEnvironmentKinds[static_cast<size_t>(drawn)];
}

// ---- activation, deactivation, teardown -----------------------------------------------------------

eng::Routine RouteChunk::ActivateTrackObjectsASync() {
    for (auto* list : {&_trackObjects, &_environmentTrackObjects}) {
        // Walked by index with the size read each round, because the lists may change while the
        // routine is suspended and iterators might then be invalid.
        for (size_t i = 0; i < list->size(); ++i) {
            TrackObject* t = (*list)[i].get();
            if (!t) {
                SDebug::LogErrorFormat(
                    "{0} inst {1} ActivateTrackObjects found destroyed track object at index {2}",
                    {node().name(), std::to_string(node().id()), std::to_string(i)});
                continue;
            }
            // Passed over without a yield, so objects that are switched off cost the caller no
            // step.
            if (!t->node().isActiveInTree()) continue;
            t->Activate();
            // One activation per step: this is the grain at which the caller can pause the work.
            co_yield eng::Null{};
        }
    }
}

eng::Routine RouteChunk::DeactivateTrackObjects() {
    // Raised once, before the first object is deactivated, so listeners still find the objects as
    // play left them.
    if (!OnDeactivate.empty()) OnDeactivate();
    for (auto* list : {&_trackObjects, &_environmentTrackObjects}) {
        for (size_t i = 0; i < list->size(); ++i) {
            TrackObject* t = (*list)[i].get();
            if (!t) {
                SDebug::LogErrorFormat(
                    "{0} inst {1} DeactivateTrackObjects found destroyed track object at index {2}",
                    {node().name(), std::to_string(node().id()), std::to_string(i)});
                continue;
            }
            // An object that does not report itself active is skipped, so this also suits a chunk
            // whose activation did not reach all of its objects.
            if (!t->node().isActiveInTree() || !t->Active()) continue;
            t->Deactivate();
            co_yield eng::Null{};
        }
    }
    // These belong to the laid pieces, which Destruct removes, and the next Build appends its own;
    // kept, they would be walked again beside the new ones. _trackObjects stays, as it lists the
    // chunk's own objects.
    _environmentTrackObjects.clear();
}

eng::Routine RouteChunk::Destruct() {
    // Both neighbours are unlinked before the first yield, so none of them reaches a half-cleared
    // chunk through its links while the pieces go; Build, for one, reads the constraints of Next.
    if (Next) Next->Previous = nullptr;
    Next = nullptr;
    if (Previous) Previous->Next = nullptr;
    Previous = nullptr;
    // The handle is read again each round because the holder may be destroyed between two steps;
    // the routine then simply ends its walk.
    while (eng::Node* holder = _environmentTransform.get()) {
        if (holder->childCount() == 0) break;
        // Each round takes the first child and counts on the last one having left the holder by
        // then, so the pieces need no index that removal would shift.
        eng::Node* piece = holder->child(0);
        if (PoolManager::GetInstanceData(*piece)) {
            PoolManager::Despawn(*piece);
        } else {
            // A piece the pools do not know would stay first child forever; it goes at once instead.
            SDebug::LogError(
                "RouteChunk: unpooled piece " + piece->name() + " in GeneratedEnvironment destroyed",
                &node());
            world().destroyNow(*piece);
        }
        co_yield eng::Null{};
    }
    // Cleared after the walk, so the chunk counts as built for as long as pieces are still being
    // removed.
    _built = false;
}

// ---- hiding obstacles ------------------------------------------------------------------------------

void RouteChunk::HideLogic(float untilPositionZ) {
    // Walked in place, as the levels below are: hiding moves positions and reparents nothing.
    const eng::Node* holder = _environmentTransform.get();
    // The generated environment's holder is left out below, so hiding touches just what belongs to
    // the chunk itself.
    const auto& children = node().children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (eng::Node* c = children[i].get(); c != holder && !c->isDestroyed()) HideVisit(*c, untilPositionZ);
}

void RouteChunk::HideVisit(eng::Node& n, float untilPositionZ) {
    // A node without a SnapObject is looked through to its children. One that has it is judged as
    // a whole: its subtree moves along with it and is not visited.
    if (!n.get<SnapObject>()) {
        for (const auto& c : n.children()) HideVisit(*c, untilPositionZ);
        return;
    }
    eng::Vec3 point = n.xform().position();
    // The near edge of a collider decides, not its middle: with a limit of 100, an obstacle
    // reaching from z 95 to 110 is hidden although its centre lies at 102.5.
    if (auto* col = n.get<eng::Collider>()) point = col->bounds().min();
    // The limit is given in game coordinates, so the point is converted before the two are
    // compared.
    const float z = GamePositionRoot::Get().GetGamePosition(point).z;
    if (!(z < untilPositionZ) || n.layer() == ::Layers::Instance().Unremovable) return;
    CallHideables(n, true);
    // An obstacle that is already hidden stops here. Going on would shift it by the offset a
    // second time, and RestoreHiddenLogic could then no longer rely on one record per obstacle.
    if (_hiddenObstacles.count(n.id())) return;
    // Recorded before the shift, and as a local position, so the restored place stays right even
    // if the chunk has been moved in between.
    _hiddenObstacles.emplace(n.id(), std::make_pair(eng::Ref<eng::Node>(n), n.xform().localPosition()));
    _hiddenOrder.push_back(n.id());
    n.xform().setLocalPosition(n.xform().localPosition() + LogicHideOffset);
}

// Reaches the node itself, whatever its switch says, and its direct children that are switched on;
// anything deeper is not called.
void RouteChunk::CallHideables(eng::Node& n, bool hide) {
    auto call = [hide](eng::Node& target) {
        // Every script is fetched and cast, since IHideable is an interface that scripts of
        // different types may implement.
        for (eng::Script* s : target.getAll<eng::Script>())
            if (auto* h = dynamic_cast<IHideable*>(s)) {
                if (hide)
                    h->Hide();
                else
                    h->Restore();
            }
    };
    call(n);
    for (const auto& c : n.children())
        if (c->isActiveSelf()) call(*c);
}

void RouteChunk::RestoreHiddenLogic() {
    // Restores in the order of hiding, which the map alone does not record.
    for (int id : _hiddenOrder) {
        // The lookup cannot miss: HideVisit adds an id to the map and to the order list together,
        // and both are cleared together below.
        auto& [ref, localPos] = _hiddenObstacles.at(id);
        eng::Node* n = ref.get();
        // An obstacle destroyed while hidden has nothing to put back.
        if (!n) continue;
        // Moved back before Restore is called, so the scripts find their node in its place again;
        // hiding goes the other way round, calling Hide before the shift.
        n->xform().setLocalPosition(localPos);
        CallHideables(*n, false);
    }
    _hiddenObstacles.clear();
    _hiddenOrder.clear();
}

// ---- environment building -------------------------------------------------------------------------

void RouteChunk::Build(const EnvironmentKind& routeDesired, const EnvironmentKind& previousDesired) {
    // A chunk laid again may still have obstacles shifted aside from its last use, so they go back
    // first.
    RestoreHiddenLogic();
    // AdoptPiece appends to this list, so the selectors of the previous build's pieces must not
    // stay in it.
    _environmentSelectors.clear();
    // The loop below indexes the constraints by block, so there must be exactly one for each.
    if (static_cast<int>(_blockConstraints.size()) != _blockCount) EvaluateEnvironmentConstraints();
    if (_generateEnvironment || _generateEnvironmentBase) {
        // Two independent walks share the loop: each of these counters names the block where the
        // next segment or the next base begins, and blocks before it are already covered. A
        // segment of four blocks may thus stand on two bases of two.
        int nextSegmentBlock = 0;
        int nextBaseBlock = 0;
        int lastBlockOfRun = -1;
        int variation = 0;
        // Starts from the previous chunk's kind, so a run going on across the border gets no new
        // start piece.
        EnvironmentKind current = previousDesired;
        EnvironmentBaseKind followingBase =
            _blockCount >= 2 ? _blockConstraints[1].EnvironmentBaseKind : EnvironmentBaseKind::Tracks3;
        auto& segmentSpawned = OnEnvironmentSegmentSpawned();
        for (int b = 0; b < _blockCount; ++b) {
            const ChunkBlockConstraint& c = _blockConstraints[static_cast<size_t>(b)];
            // Equal to current unless a segment begins at this block; that is how the choice of
            // base tells the first base of a new kind from the later ones.
            EnvironmentKind kindBefore = current;
            if (b == nextSegmentBlock) {
                // A marker's kind goes before the one the route asks for.
                const EnvironmentKind segmentKind =
                    c.EnvironmentKind != EnvironmentKind::None() ? c.EnvironmentKind : routeDesired;
                lastBlockOfRun = GetCurrentEnvironmentEndBlock(b);
                // No change of constraint ahead means that the run lasts to the chunk's last
                // block.
                if (lastBlockOfRun == -1) lastBlockOfRun = _blockCount - 1;
                const bool shouldStart = current != segmentKind;
                // 0 stands for no variation drawn yet, so a new kind does not inherit the number
                // of the one before.
                if (shouldStart) variation = 0;
                if (segmentKind == EnvironmentKind::None() || segmentKind == EnvironmentKind::Empty()) {
                    // Nothing is laid for these kinds, so the walk goes on block by block and a
                    // marker on the very next block takes effect.
                    nextSegmentBlock = b + 1;
                } else {
                    // A kind without an info takes the none info's zero lengths: the chunk's segment walk
                    // ends at this block.
                    const EnvironmentInfo& info = EnvironmentInfo::GetByKind(segmentKind);
                    const EnvironmentSequence seq =
                        EvalNextEnvironmentSequence(b, lastBlockOfRun, info, shouldStart);
                    // A segment of zero length returns b itself. The test above is for equality
                    // and b only rises, so no further segment is begun in this chunk, while the
                    // bases go on.
                    nextSegmentBlock = CreateEnvironmentSegment(b, info, seq, variation);
                }
                // Listeners are told of None and Empty segments too, not just of those that lay a
                // model.
                if (!segmentSpawned.empty())
                    segmentSpawned(segmentKind,
                                   static_cast<int>(std::floor(GamePositionStart().z)) + b * BlockLength,
                                   _builder ? _builder->GetRoute() : nullptr);
                // Taken before current is overwritten; the other way round no block would ever
                // look like the start of a new kind.
                kindBefore = current;
                current = segmentKind;
            }
            if (b == nextBaseBlock) {
                // With base generation off, the marker's base is laid as it is and blocks without
                // one stay bare.
                EnvironmentBaseKind base = c.EnvironmentBaseKind;
                if (_generateEnvironmentBase)
                    base = GetEnvironmentBaseKindToPlace(current, kindBefore, routeDesired,
                                                         c.EnvironmentBaseKind, followingBase, b,
                                                         lastBlockOfRun);
                if (base != EnvironmentBaseKind::None)
                    nextBaseBlock = b + CreateEnvironmentBase(b, base, current);
                else
                    nextBaseBlock = b + 1;
            }
            // Prepares the value for block b + 1, whose follower is b + 2. In a chunk of four
            // blocks, b = 1 reads block 3, and b = 2 reads the first block of Next, if that chunk
            // is linked and has its constraints.
            if (b + 2 < _blockCount)
                followingBase = _blockConstraints[static_cast<size_t>(b + 2)].EnvironmentBaseKind;
            else if (Next && !Next->_blockConstraints.empty())
                followingBase = Next->_blockConstraints[0].EnvironmentBaseKind;
            else
                followingBase = EnvironmentBaseKind::None;
        }
    }
    _built = true;
}

// Returns the last block before the forced kind changes, or -1 when it does not change up to the
// chunk's end. Constraints are compared, not the kinds laid: for None, None, Tube, Tube the answer
// is 1 from block 0 and -1 from block 2, and the step from None to Tube counts even where the
// route itself asks for Tube.
int RouteChunk::GetCurrentEnvironmentEndBlock(int blockIndex) const {
    const int count = static_cast<int>(_blockConstraints.size());
    if (blockIndex >= count) {
        SDebug::LogError("Block index " + std::to_string(blockIndex) +
                         " out of bounds, block constraint count " + std::to_string(count),
                         &node());
        return -1;
    }
    for (int i = blockIndex; i + 1 < count; ++i)
        if (_blockConstraints[static_cast<size_t>(i)].EnvironmentKind !=
            _blockConstraints[static_cast<size_t>(i + 1)].EnvironmentKind)
            return i;
    return -1;
}

EnvironmentSequence RouteChunk::EvalNextEnvironmentSequence(int blockIndex, int lastBlock,
                                                            const EnvironmentInfo& info,
                                                            bool shouldStartCurrentEnvironment) const {
    // A start piece is chosen without asking how many blocks are left.
    if (shouldStartCurrentEnvironment) return EnvironmentSequence::Start;
    if (blockIndex >= _blockCount) {
        SDebug::LogError("RouteChunk: next environment blockIndex=" + std::to_string(blockIndex) +
                         " out of bounds, numBlocks= " + std::to_string(_blockCount),
                         &node());
        return EnvironmentSequence::End;
    }
    // Counts the current block too. With the run ending at block 5 and an end piece of 2 blocks,
    // block 2 has 4 left and gets a middle piece, and block 4 has 2 left and gets the end.
    const int remaining = lastBlock - blockIndex + 1;
    const int endLength = info.GetSequenceLengthInBlocks(EnvironmentSequence::End);
    if (remaining > endLength) return EnvironmentSequence::Mid;
    // Reported, but the end piece is laid all the same and reaches past the end of the run.
    if (remaining < endLength)
        SDebug::LogError("RouteChunk: not enough blocks left (" + std::to_string(remaining) +
                         ") for end piece of " + info.Kind().ToString() + " with block num " +
                             std::to_string(endLength),
                         &node());
    return EnvironmentSequence::End;
}

int RouteChunk::CreateEnvironmentSegment(int blockIndex, const EnvironmentInfo& info,
                                         EnvironmentSequence sequence, int& variation) {
    // Settled before anything is placed, so the logic, the model and the length returned below all
    // follow the same piece.
    if (!info.HasStartEnd() &&
        (sequence == EnvironmentSequence::Start || sequence == EnvironmentSequence::End))
        sequence = EnvironmentSequence::Mid;
    const float z = static_cast<float>(blockIndex * BlockLength);
    if (LogicAssetsManager::HasEnvironmentSegmentLogic(info.Kind().Type()))
        CreateEnvironmentLogic(info.Kind().Type(), sequence, z);
    variation = CreateEnvironmentModel(info, sequence, variation, z);
    // Advances by the planned length even when no piece could be placed, so a missing model leaves
    // a gap instead of shifting what follows.
    return blockIndex + info.GetSequenceLengthInBlocks(sequence);
}

void RouteChunk::AdoptPiece(eng::Node& piece, float z) {
    if (const auto* cached = piece.get<Placeholders::PlaceholderPrefab>()) {
        // The template's own lists, made when it was prepared: no search of the piece's tree.
        _environmentSelectors.insert(_environmentSelectors.end(), cached->Selectors().begin(),
                                     cached->Selectors().end());
        for (TrackObject* t : cached->TrackObjects()) _environmentTrackObjects.emplace_back(t);
    } else {
        // Search lists shared by every chunk's build (main thread only), so a piece's search makes
        // no list of its own inside a frame.
        static std::vector<Selector*> selectors;
        static std::vector<TrackObject*> tracks;
        selectors.clear();
        tracks.clear();
        piece.findAllInTree<Selector>(selectors, true);
        piece.findAllInTree<TrackObject>(tracks, true);
        _environmentSelectors.insert(_environmentSelectors.end(), selectors.begin(), selectors.end());
        for (TrackObject* t : tracks) _environmentTrackObjects.emplace_back(t);
    }
    // Parented first, since the position set next is local to the holder. The holder sits at the
    // chunk's origin, so z counts from the chunk's start.
    piece.setParent(_environmentTransform.get(), false);
    piece.xform().setLocalPosition({0, 0, z});
}

void RouteChunk::CreateEnvironmentLogic(EnvironmentType type, EnvironmentSequence sequence, float z) {
    LogicAssetsManager* assets = LogicAssets();
    if (!assets) return;
    // No piece for this type and sequence means that nothing is adopted; the model is still placed
    // by the caller.
    if (eng::Node* piece = assets->SpawnEnvironmentSegmentLogic(type, sequence)) AdoptPiece(*piece, z);
}

int RouteChunk::DrawVariation(int count) const {
    // On a race track the draw comes from the match's control and leaves TrackRandom untouched.
    // Both ways add 1, so that a drawn number stays apart from 0, which means none drawn.
    if (IsRaceTrack(_builder))
        return RealPVPManager::Instance().MatchControl.GetRandomEnvironmentInfoIndex(count) + 1;
    return NORVAK::Velmor::Routes::TrackRandom().range(0, count) + 1;
}

int RouteChunk::CreateEnvironmentModel(const EnvironmentInfo& info, EnvironmentSequence sequence,
                                       int variation, float z) {
    ThemeManager* themes = Themes();
    const int count =
        themes ? themes->GetEnvironmentModelVariationCount(RouteCategory::Default, info.Kind()) : 0;
    if (info.HasSides()) {
        // Two statements fix the order of the draws, left and then right, before either side is
        // placed. As arguments of one call their order would be open, and the same random sequence
        // could give different tracks.
        const int left = DrawVariation(count);
        const int right = DrawVariation(count);
        PlaceEnvironmentModel(info.Kind(), sequence, EnvironmentSide::Left, left, z);
        PlaceEnvironmentModel(info.Kind(), sequence, EnvironmentSide::Right, right, z);
        // Sides are drawn anew for each segment, so no variation is carried on.
        return 0;
    }
    // If a run's start drew 3 and the kind keeps one variation per sequence, its middle and end
    // pieces use 3 as well; otherwise each piece draws its own.
    if (!(variation != 0 && info.UseSameVariationPerSequence())) variation = DrawVariation(count);
    PlaceEnvironmentModel(info.Kind(), sequence, EnvironmentSide::None, variation, z);
    return variation;
}

void RouteChunk::PlaceEnvironmentModel(const EnvironmentKind& kind, EnvironmentSequence sequence,
                                       EnvironmentSide side, int variation, float z) {
    ThemeManager* themes = Themes();
    if (!themes) return;
    eng::Node* tpl =
        themes->GetEnvironmentSegmentModel(RouteCategory::Default, kind, sequence, side, variation);
    // Without a template, or without an instance from the pool, this spot stays empty and the
    // build goes on.
    if (!tpl) return;
    if (eng::Node* piece = PoolManager::Spawn(*tpl)) AdoptPiece(*piece, z);
}

// Any count other than 1 or 2, 0 included, gets the three-track piece; the end and middle pieces
// are chosen the same way.
EnvironmentBaseKind RouteChunk::GetStartEnvironmentBase(int n) {
    return n == 1   ? EnvironmentBaseKind::Tracks1ShadowStart
           : n == 2 ? EnvironmentBaseKind::Tracks2ShadowStart
                    : EnvironmentBaseKind::Tracks3ShadowStart;
}
EnvironmentBaseKind RouteChunk::GetEndEnvironmentBase(int n) {
    return n == 1   ? EnvironmentBaseKind::Tracks1ShadowEnd
           : n == 2 ? EnvironmentBaseKind::Tracks2ShadowEnd
                    : EnvironmentBaseKind::Tracks3ShadowEnd;
}
EnvironmentBaseKind RouteChunk::GetMidEnvironmentBase(int n) {
    return n == 1   ? EnvironmentBaseKind::Tracks1ShadowMid
           : n == 2 ? EnvironmentBaseKind::Tracks2ShadowMid
                    : EnvironmentBaseKind::Tracks3ShadowMid;
}

EnvironmentBaseKind RouteChunk::GetDefaultEnvironmentBaseKind(RouteType type) {
    // On other route types, ordinary kinds get ground only where a marker demands it.
    return (type == RouteType::Default || type == RouteType::PVP) ? EnvironmentBaseKind::Tracks3
                                                                  : EnvironmentBaseKind::None;
}

EnvironmentBaseKind RouteChunk::GetEnvironmentBaseKindToPlace(const EnvironmentKind& kind,
                                                              const EnvironmentKind& kindBefore,
                                                              const EnvironmentKind& routeDesired,
                                                              const EnvironmentBaseKind& constraintBase,
                                                              const EnvironmentBaseKind& followingBase,
                                                              int blockIndex, int lastBlock) const {
    // These two kinds are settled before the markers are considered, so a marker's base has no
    // effect under them.
    if (kind == EnvironmentKind::Epic()) return EnvironmentBaseKind::None;
    if (kind == EnvironmentKind::Gates()) return EnvironmentBaseKind::Tracks3GatesShadow;
    if (kind != EnvironmentKind::Tube() && kind != EnvironmentKind::Pillars() &&
        kind != EnvironmentKind::Station()) {
        // For kinds without shadowed ground the marker decides, then the route's default.
        if (constraintBase != EnvironmentBaseKind::None) return constraintBase;
        return GetDefaultEnvironmentBaseKind(_builder ? _builder->GetRouteType() : RouteType::None);
    }
    // For the three shadowed kinds a marker contributes its number of tracks and nothing else; the
    // shadow's phase follows from the place in the run.
    const int n = constraintBase.NumTracks;
    const bool startsNew = kind != kindBefore;
    bool isEnd = false;
    // One block early, because a base usually spans two: in a run ending at block 5, the base laid
    // at block 4 is the last.
    if (blockIndex >= lastBlock - 1) {
        isEnd = true;
        // If the route goes on with this kind after the chunk, the run may continue there, so the
        // shadow ends here only when the following block has a base demanded by a marker. With no
        // builder, the route counts as not changing.
        if (routeDesired == kind && !(_builder && _builder->WillChangeEnvironment(_blockCount * BlockLength)))
            isEnd = followingBase != EnvironmentBaseKind::None;
    }
    // Start goes before end, so a run short enough to be both gets the start piece.
    if (startsNew) return GetStartEnvironmentBase(n);
    if (isEnd) return GetEndEnvironmentBase(n);
    return GetMidEnvironmentBase(n);
}

int RouteChunk::CreateEnvironmentBase(int blockIndex, const EnvironmentBaseKind& baseKind,
                                      const EnvironmentKind& kind) {
    // The length is both part of the key for finding the model and the number of blocks Build
    // moves on, so it is settled first. Gates at block 0 put the next base at block 4, while the
    // start or end under Pillars or Station takes one block.
    int length = 2;
    if (baseKind == EnvironmentBaseKind::Tracks3GatesShadow)
        length = 4;
    else if (baseKind.ShadowSequence == EnvironmentBaseShadowSequence::Start ||
             baseKind.ShadowSequence == EnvironmentBaseShadowSequence::End)
        length = (kind == EnvironmentKind::Pillars() || kind == EnvironmentKind::Station()) ? 1 : 2;
    // Asked of the current theme only: GetTheme would make a blank theme, which the theme manager
    // then applies (a black sky) over the scene's own look.
    ThemeManager* themes = Themes();
    const Theme* theme = themes ? themes->CurrentTheme().get() : nullptr;
    // No ground is laid, but the length is still returned, so Build steps over the blocks that the
    // base would have covered.
    if (baseKind.Type == EnvironmentBaseType::Empty || (theme && theme->ShouldIgnoreBase(kind)))
        return length;
    const EnvironmentBaseInfo info(baseKind, length);
    const AssetManager& assets = AssetManager::Instance();
    eng::Node* model = assets.GetEnvironmentBaseModel(info);
    // Reported and stepped over in the same way, which leaves a hole in the ground instead of
    // stopping the build.
    if (!model) {
        SDebug::LogError(
            "Env Base at block " + std::to_string(blockIndex) + ", no model for ground " + info.ToString(),
            &node());
        return length;
    }
    if (eng::Node* piece = PoolManager::Spawn(*model)) {
        // Every base spans one block or more: the first one takes room for one a block, and the list
        // (kept while the chunk is pooled) never grows again as later builds lay theirs.
        if (eng::Node* holder = _environmentTransform.get(); holder && holder->childCount() == 0)
            holder->reserveChildren(_blockCount);
        // Bases do not pass through AdoptPiece, so selectors or track objects in them are not
        // gathered. They hang under the same holder, though, and Destruct removes them with the
        // other pieces.
        piece->setParent(_environmentTransform.get(), false);
        piece->xform().setLocalPosition({0, 0, static_cast<float>(blockIndex * BlockLength)});
    }
    return length;
}

}  // namespace NORVAK::Velmor::Routes
