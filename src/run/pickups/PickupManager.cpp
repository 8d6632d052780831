/*
 * Decides which kinds of collectible may appear in a run and places copies of them on points of
 * the laid track. A PickupPoint reports to the manager as its track object is activated or
 * deactivated; the manager offers a new point to the setups in list order, and a setup accepts by
 * distance since its last spawn and by chance. Setups reuse copies through an active list and a
 * pool, kept under two root nodes. Separately, CheckSpawns, SetCanSpawn and the event handlers set
 * canSpawn from activities, daily quotas and run type.
 */
#include "run/pickups/PickupManager.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectItemPickup.h"
#include "events/collection/CollectManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/PickupActivityItem.h"
#include "events/collection/PickupHongBao.h"
#include "events/collection/PickupRorizDebris.h"
#include "events/collection/PickupYuanBao.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/SDebug.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "online/platform/Corvala.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/SceneInstance.h"
#include "run/environment/geometry/Curve.h"
#include "run/pickups/Pickup.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/track/TrackObject.h"
#include "shop/ads/AdManager.h"

using NORVAK::Velmor::Level::GamePositionRoot;
using Kind = SpawnSetup::SpawnPrefabType;

namespace {
// Spawn distances are measured in game position, because world positions move when the floating
// origin shifts and a remembered world z would go stale. World z is compared elsewhere only
// between objects read at the same moment.
float GameZ(const eng::Node& n) {
    return GamePositionRoot::Get().GetGamePosition(n).z;
}
float RunnerGameZ() {
    Character* c = Character::Instance();
    return c ? c->GamePosition().z : 0.0f;
}
// Only the front entry of the activity list is ever consulted by the rules below. The pointer aims
// into that list, so use it at once and don't keep it across a download.
const SpecificActivitySystem* FirstActivity() {
    const auto& list = SpecificActivity::listActivitySystem;
    if (list.empty()) return nullptr;
    return &list.front();
}
bool ActivityFinished() {
    return SpecificActivity::Instance().IsActivityFinished;
}
// A copy left in the pool sits under the inactive root, 1000 below its place, out of play.
constexpr float kParkedZ = -1000.0f;
}  // namespace

// ---- SpawnSetup ---------------------------------------------------------------------------------

void SpawnSetup::Initialize(PickupManager& /*manager*/, eng::Node& activeObjectsRoot,
                            eng::Node& inactiveObjectsRoot) {
    // The roots are held by reference for reparenting copies, so both nodes have to be created
    // before a setup is initialized.
    _activeObjectsRoot = &activeObjectsRoot;
    _inactiveObjectsRoot = &inactiveObjectsRoot;
    _gameStarted = Game::OnGameStarted().subscribeScoped([this] { OnNewGameStarted(); });
}

// Turns the spawn times into distances. A runner who is absent or standing still would give a
// zero-length window and make every point past the last spawn qualify, so the game's minimum speed
// stands in, or 110 without a game.
float SpawnWindowSpeed() {
    float v = 0.0f;
    if (Character* c = Character::Instance()) v = c->CurrentSpeed();
    if (v <= 0.0f) {
        Game* g = Game::Instance();
        v = g ? g->speed.min : 110.0f;
    }
    return v;
}

// Below the minimum distance nothing spawns, beyond the maximum a spawn is certain, and in between
// chance decides. With speed 110, times of 5 and 20 and a last spawn at 1000, a point at 1500 is
// refused, one at 2000 rolls against SPAWN_PROBABILTY and one at 3300 is accepted, since the
// limits are 1550 and 3200.
bool SpawnSetup::CalculateSpawn(const eng::Node& position) const {
    const float v = SpawnWindowSpeed();
    const float z = GameZ(position);
    if (z < _lastSpawnGamePosition + v * SPAWN_MINIMUM_TIME) return false;
    if (z > _lastSpawnGamePosition + v * SPAWN_MAXIMUM_TIME) return true;
    return eng::Rng::global().value() <= SPAWN_PROBABILTY;
}

bool IsPointListed(const PickupPointList& points, const eng::Node& point) {
    return std::any_of(points.begin(), points.end(),
                       [&point](const eng::Ref<eng::Node>& p) { return p.get() == &point; });
}

// Answers whether this kind took the point. The used list is shared by all the setups, so a point
// taken by one kind is refused by the others until the manager removes it from the list.
bool SpawnSetup::CheckSpawn(eng::Node& point, const PickupPointList& active, PickupPointList& used) {
    if (IsPointListed(used, point)) return false;
    if (_activePrefabs.empty()) {
        if (!CalculateSpawn(point)) return false;
        used.emplace_back(&point);
        InstatiateSpawn(point);
        return true;
    }
    const float pointZ = point.xform().position().z;
    // Worked out before the spawn, because InstatiateSpawn changes _activePrefabs by adding the
    // new copy and perhaps pooling the oldest one.
    const bool copyBeyond =
        std::any_of(_activePrefabs.begin(), _activePrefabs.end(),
                    [pointZ](const auto& r) { return r && r->xform().position().z > pointZ; });
    if (!CalculateSpawn(point)) return false;
    used.emplace_back(&point);
    InstatiateSpawn(point);
    // A point that came in behind this kind's copies deals them all again onto the free points.
    if (copyBeyond)
        DealCopiesAgain(_activePrefabs, _inActivePrefabs, active, used,
                        [this](eng::Node& p) { InstatiateSpawn(p); });
    return true;
}

// A copy may carry either component or both. Activating the TrackObject as well lets parts of the
// copy that listen for track activation come alive with it.
void SpawnSetup::ActivateCopy(eng::Node& copy) {
    if (auto* c = copy.get<PickupController>()) c->Activate();
    if (auto* t = copy.get<TrackObject>()) t->Activate();
}

void SpawnSetup::DeactivateCopy(eng::Node& copy) {
    if (auto* c = copy.get<PickupController>()) c->Deactivate();
    if (auto* t = copy.get<TrackObject>()) t->Deactivate();
}

// The parent changes first, so the local position read next is relative to the inactive root. Only
// z is replaced; x and y stay as they were.
void SpawnSetup::Park(eng::Node& copy) {
    eng::Node* root = _inactiveObjectsRoot.get();
    copy.setParent(root, true);
    eng::Vec3 p = copy.xform().localPosition();
    p.z = kParkedZ;
    copy.xform().setLocalPosition(p);
}

// Puts a copy on the point, taking the front of the pool before cloning the template.
// _activePrefabs is kept in spawn order, oldest first, and recycling depends on that order.
void SpawnSetup::InstatiateSpawn(eng::Node& position) {
    // Dead references go first, so the size test counts living copies and the pool's front can be
    // used below without a null check.
    std::erase_if(_activePrefabs, [](const eng::Ref<eng::Node>& r) { return !r; });
    std::erase_if(_inActivePrefabs, [](const eng::Ref<eng::Node>& r) { return !r; });
    // The test runs before the new copy is added, so AVTIVE_PREFABS_COUNT + 1 copies can be live.
    // With a count of 2, the fourth spawn finds three copies and moves the oldest to the pool; if
    // the pool was empty, that same copy is reused at once.
    if (static_cast<int>(_activePrefabs.size()) > AVTIVE_PREFABS_COUNT) {
        // The oldest copy joins the back of the pool as it stands; it moves when its turn comes.
        _inActivePrefabs.push_back(_activePrefabs.front());
        _activePrefabs.erase(_activePrefabs.begin());
    }
    const eng::Vec3 pos = position.xform().position();
    const eng::Quat rot = position.xform().rotation();
    eng::Node* copy = nullptr;
    if (!_inActivePrefabs.empty()) {
        copy = _inActivePrefabs.front().get();
        _inActivePrefabs.erase(_inActivePrefabs.begin());
        copy->setParent(_activeObjectsRoot.get(), true);
        copy->xform().setPosition(pos);
        copy->xform().setRotation(rot);
    } else {
        eng::Node* tpl = prefab.empty() ? nullptr : NORVAK::Velmor::Routes::RoutePrefabs::Load(prefab);
        if (tpl == nullptr) {
            SDebug::LogError("SpawnSetup: no template at \"" + prefab + "\"");
            // The position advances even though nothing was placed, so this kind waits out its
            // minimum distance before it tries, and logs, again.
            _lastSpawnGamePosition = GameZ(position);
            return;
        }
        copy = &position.world().clone(*tpl, pos, rot, _activeObjectsRoot.get());
        copy->activate(true);
    }
    // Activation follows placement, so listeners that wake with the copy already find it at its
    // point.
    ActivateCopy(*copy);
    _activePrefabs.emplace_back(copy);
    _lastSpawnGamePosition = GameZ(position);
}

// Parks at most one copy, the last in list order whose z is at or behind the point's. For copies
// listed at 100, 300 and 500 and a point at 300, the loop notes index 0, then index 1, and parks
// the copy at 300. If no copy is that far back, nothing changes.
void SpawnSetup::RemovePoint(const eng::Node& position) {
    const float z = position.xform().position().z;
    int taken = -1;
    for (int i = 0; i < static_cast<int>(_activePrefabs.size()); ++i) {
        eng::Node* c = _activePrefabs[static_cast<std::size_t>(i)].get();
        if (c && c->xform().position().z <= z) {
            taken = i;
            SDebug::Log(::VectorText(c->xform().position()) +
                        " == " + ::VectorText(position.xform().position()));
        }
    }
    if (taken < 0) return;
    eng::Node* copy = _activePrefabs[static_cast<std::size_t>(taken)].get();
    // The raw pointer was read above because this erase removes the reference it came from.
    _activePrefabs.erase(_activePrefabs.begin() + taken);
    DeactivateCopy(*copy);
    Park(*copy);
    _inActivePrefabs.emplace_back(copy);
}

// Empties the pool of copies that don't carry the given item, including those with no
// CollectItemPickup at all. Copies still on the track are left alone.
void SpawnSetup::DropPooledCopiesNotOf(int itemId) {
    // Walks from the back so that erasing an entry doesn't shift the ones still to be visited;
    // testing before the decrement also keeps the unsigned index from wrapping on an empty pool.
    for (std::size_t i = _inActivePrefabs.size(); i-- > 0;) {
        eng::Node* copy = _inActivePrefabs[i].get();
        const CollectItemPickup* item = copy != nullptr ? copy->get<CollectItemPickup>() : nullptr;
        if (copy != nullptr && item != nullptr && item->ItemId == itemId) continue;
        _inActivePrefabs.erase(_inActivePrefabs.begin() + static_cast<std::ptrdiff_t>(i));
        if (copy != nullptr) copy->world().destroy(*copy);
    }
}

// Moves every live copy to the pool instead of destroying it, so the next run can reuse it.
// _lastSpawnGamePosition is not touched here.
void SpawnSetup::ResetAllPoints() {
    for (auto& r : _activePrefabs)
        if (eng::Node* c = r.get()) {
            DeactivateCopy(*c);
            Park(*c);
            _inActivePrefabs.emplace_back(c);
        }
    _activePrefabs.clear();
}

// ---- PickupManager ------------------------------------------------------------------------------

PickupManager* PickupManager::Instance() {
    return FindSceneInstance(_instance);
}

bool PickupManager::IsNormalRun() {
    Game* g = Game::Instance();
    return g != nullptr && g->type_ == GameType::Normal;
}

void PickupManager::awake() {
    if (!_instance) _instance = this;
    // These flags have to be raised before CheckSpawns runs below, since SubscribeSpawnCheck
    // subscribes only while its flag is up and lowers it as it does.
    canAddCheckCanSpawnHongBaoEvent = true;
    canAddCheckCanSpawnYuanBaoEvent = true;
    canAddCheckCanSpawnRorizDebrisEvent = true;
    // The points on laid track (fewer than a dozen at once) are listed in frames of play: room now.
    _activePickupPoints.reserve(kPointsRoom);
    _usedPickupPoints.reserve(kPointsRoom);
    eng::World& w = world();
    _activeObjects = &w.create("ActiveObjects", &node());
    _inactiveObjects = &w.create("InactiveObjects", &node());
    for (SpawnSetup& s : spawnSetups) s.Initialize(*this, *_activeObjects, *_inactiveObjects);
    // Runs once with whatever is already known; the handlers registered next repeat it as newer
    // data arrives.
    CheckSpawns();
    // The settings outlive every scene, and a world torn down at shutdown runs no onDestroy: the
    // handler holds a weak handle rather than trust its removal there.
    _settingsDownloaded = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [self = eng::Ref<PickupManager>(this)] {
            if (self) self->CheckSpawns();
        });
    // The activity list decides the activity pickups: every download of it re-checks them.
    _activitiesDownloaded = ActivityDataManager::AddOnFinishedDownloadingOnlineSettingsHandler(
        [self = eng::Ref<PickupManager>(this)] {
            if (self) self->CheckSpawns();
        });
    // The Great Wall kinds follow its ranking (it brings the manager's server data), the fragment
    // kinds the collection's accepted uploads.
    ActivityDataManager& activities = ActivityDataManager::instance();
    _greatWallRankLoaded = activities.greatwallGetRankEventHandler.subscribeScoped([this] { CheckSpawns(); });
    _collectSpawnCheck =
        activities.collectActivityCheckSpawnHandler.subscribeScoped([this] { CheckSpawns(); });
    // Placed copies ride with the track when the floating origin shifts.
    GamePositionRoot::Get().AddOffsetTransform(node());
}

// The hunt count is followed only while the manager is enabled, and the connection is made anew
// each time it is enabled again.
void PickupManager::onEnable() {
    _huntCount = WeeklyHuntManager::ItemCountUpdated().subscribeScoped([this] { CheckSpawns(); });
}

void PickupManager::onDisable() {
    _huntCount.reset();
}

void PickupManager::onDestroy() {
    // Cleared only if it names this manager, so destroying a second one leaves the registered one
    // in place.
    if (_instance.get() == this) _instance = nullptr;
    _hongBaoCheck.reset();
    _yuanBaoCheck.reset();
    _activityItemCheck.reset();
    _rorizDebrisCheck.reset();
    _huntCount.reset();
    // Zero means no handler is registered. These two are held by id rather than by a scoped
    // connection, so they have to be removed by hand.
    if (_settingsDownloaded != 0) {
        OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(_settingsDownloaded);
        _settingsDownloaded = 0;
    }
    if (_activitiesDownloaded != 0) {
        ActivityDataManager::RemoveOnFinishedDownloadingOnlineSettingsHandler(_activitiesDownloaded);
        _activitiesDownloaded = 0;
    }
}

SpawnSetup* PickupManager::FindSetup(SpawnPrefabType type) {
    for (SpawnSetup& s : spawnSetups)
        if (s.SPAWN_PREFAB_TYPE == type) return &s;
    return nullptr;
}

// A point that is already listed returns early, so a repeated activation gets no second chance to
// spawn.
void PickupManager::AddPoint(eng::Node& point) {
    for (const auto& p : _activePickupPoints)
        if (p.get() == &point) return;
    // Has to come before the comparison, which reads through the front reference and needs it to
    // be alive.
    std::erase_if(_activePickupPoints, [](const eng::Ref<eng::Node>& r) { return !r; });
    // Only the front is compared: a point behind it becomes the new front, and any other goes to
    // the back. Adding 150 to a list of 100 and 200 gives 100, 200, 150.
    if (!_activePickupPoints.empty() &&
        point.xform().position().z < _activePickupPoints.front()->xform().position().z)
        _activePickupPoints.insert(_activePickupPoints.begin(), eng::Ref<eng::Node>(&point));
    else
        _activePickupPoints.emplace_back(&point);
    _UpdateSpawning(point, true);
}

// Leaving the used list as well lets the same point take a collectible again when its track object
// is next activated.
void PickupManager::RemovePoint(eng::Node& point) {
    std::erase_if(_activePickupPoints, [&](const eng::Ref<eng::Node>& r) { return !r || r.get() == &point; });
    std::erase_if(_usedPickupPoints, [&](const eng::Ref<eng::Node>& r) { return !r || r.get() == &point; });
    _UpdateSpawning(point, false);
}

// On removal, each setup may park one copy. On adding, the point is offered to the setups in list
// order, so an earlier kind gets the first chance, and the first to accept ends the pass.
void PickupManager::_UpdateSpawning(eng::Node& point, bool add) {
    if (_debug)
        for (SpawnSetup& s : spawnSetups) s.canSpawn = true;
    if (!add) {
        for (SpawnSetup& s : spawnSetups) s.RemovePoint(point);
        return;
    }
    const float runnerZ = RunnerGameZ();
    const std::size_t passes = _activePickupPoints.size();
    // The new point gets as many rounds as there are listed points, so chance adds up: with three
    // points and a lone kind in its random window at probability 0.1, the chance of a spawn is 1 -
    // 0.9 * 0.9 * 0.9, about 0.27.
    for (std::size_t pass = 0; pass < passes; ++pass) {
        // A point too near the runner, or behind, gets nothing, so a collectible doesn't pop up in
        // plain view. Without a runner the distance is measured from game z 0.
        if (GameZ(point) <= runnerZ + _minSpawnDistance) continue;
        for (SpawnSetup& s : spawnSetups) {
            if (!s.canSpawn) continue;
            if (s.CheckSpawn(point, _activePickupPoints, _usedPickupPoints)) break;
        }
    }
}

// CheckSpawns passes false and so ignores the run type, while SetCanSpawn and CheckVideoMysteryBox
// pass true. The ad query comes last, so it is asked and logged only when the other conditions
// hold.
void PickupManager::ApplyVideoMysteryBox(SpawnSetup& s, bool withRunType) {
    s.canSpawn = (!withRunType || IsNormalRun()) && PlayerInfo::Instance().CanPickupVideoMystreybox() &&
                 IsVideoMysteryBoxAvailable();
}

bool PickupManager::IsVideoMysteryBoxAvailable() const {
    const bool yes = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_07);
    SDebug::Log(std::string("IsVideoMysteryBoxAvailable: ") + (yes ? "True" : "False"), &node());
    return yes;
}

void PickupManager::CheckSpawns() {
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    // The "today" flag marks that the day's count has been started, not that something was
    // collected. While it is false the count is cleared and the flag raised. This has to precede
    // the rules below, because YuanBaoRule and HongBaoRule refuse while the flag is down.
    if (!c.HasPickupYuanbaoToday()) {
        if (c.curPickYuanBaoNum() != 0) c.curPickYuanBaoNum(0);
        c.HasPickupYuanbaoToday(true);
    }
    if (!c.HasPickupHongbaoToday()) {
        if (c.curPickHongBaoNum() != 0) c.curPickHongBaoNum(0);
        c.HasPickupHongbaoToday(true);
    }
    for (SpawnSetup& s : spawnSetups) {
        if (s.SPAWN_PREFAB_TYPE == Kind::VideoMysteryBox)
            ApplyVideoMysteryBox(s, false);
        else
            ApplyRule(s);
        // Called on every check because an activity may become active only with a later download;
        // the flags keep a second call from subscribing twice.
        SubscribeSpawnCheck(s);
    }
}

// Connects a kind to the event that asks for its spawn permission to be looked at again, once the
// activity it belongs to is on. Kinds without such an event fall through to the default.
void PickupManager::SubscribeSpawnCheck(const SpawnSetup& s) {
    const SpecificActivitySystem* first = FirstActivity();
    switch (s.SPAWN_PREFAB_TYPE) {
        case Kind::ACollect:
            if (canAddCheckCanSpawnActivityItemEvent && first && !ActivityFinished() && first->sortId == 2) {
                canAddCheckCanSpawnActivityItemEvent = false;
                _activityItemCheck = PickupActivityItem::checkCanSpawnActivityItem().subscribeScoped(
                    [this] { OnCheckCanSpanActivityModel(); });
            }
            break;
        case Kind::RorizDebris:
            if (canAddCheckCanSpawnRorizDebrisEvent && RorizActivityManager::Instance().IsActivityActive() &&
                first && first->sortId == 8) {
                canAddCheckCanSpawnRorizDebrisEvent = false;
                _rorizDebrisCheck = PickupRorizDebris::checkCanSpawnRorizDebris().subscribeScoped(
                    [this] { OnCheckCanSpanRorizDebres(); });
            }
            break;
        case Kind::YuanBao:
            if (canAddCheckCanSpawnYuanBaoEvent && OnlineSettings::instance().HasCollectActivityOn()) {
                canAddCheckCanSpawnYuanBaoEvent = false;
                _yuanBaoCheck = PickupYuanBao::checkCanSpawnYuanBao().subscribeScoped(
                    [this] { OnCheckCanSpawnYuanBao(); });
            }
            break;
        case Kind::HongBao:
            if (canAddCheckCanSpawnHongBaoEvent && OnlineSettings::instance().HasCollectActivityOn()) {
                canAddCheckCanSpawnHongBaoEvent = false;
                _hongBaoCheck = PickupHongBao::checkCanSpawnHongBao().subscribeScoped(
                    [this] { OnCheckCanSpawnHongBao(); });
            }
            break;
        default:
            break;
    }
}

bool PickupManager::YuanBaoRule() {
    const PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    // The cap is exclusive: with a limit of 3, counts 0 to 2 allow another spawn and a count of 3
    // stops it.
    return c.HasPickupYuanbaoToday() && c.curPickYuanBaoNum() < c.canPickupYuanbaoNumber;
}

bool PickupManager::HongBaoRule() {
    const PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    return c.HasPickupHongbaoToday() && c.curPickHongBaoNum() < c.canPickupHongbaoNumber;
}

// Picks the setup by the number in ActivityData::ActivityType, not by ACollect. The kind can come
// back on when ApplyRule next finds the count below the total.
void PickupManager::OnCheckCanSpanActivityModel() {
    for (SpawnSetup& s : spawnSetups)
        if (static_cast<int>(s.SPAWN_PREFAB_TYPE) == ActivityData::ActivityType) s.canSpawn = false;
}

void PickupManager::OnCheckCanSpanRorizDebres() {
    for (SpawnSetup& s : spawnSetups)
        if (s.SPAWN_PREFAB_TYPE == Kind::RorizDebris) s.canSpawn = false;
}

void PickupManager::OnCheckCanSpawnYuanBao() {
    // Heard once: the flag stays cleared until the manager wakes again.
    _yuanBaoCheck.reset();
    for (SpawnSetup& s : spawnSetups)
        if (s.SPAWN_PREFAB_TYPE == Kind::YuanBao) s.canSpawn = YuanBaoRule();
}

// Unlike the YuanBao handler this one stays connected, so each raise measures the quota again.
void PickupManager::OnCheckCanSpawnHongBao() {
    for (SpawnSetup& s : spawnSetups)
        if (s.SPAWN_PREFAB_TYPE == Kind::HongBao) s.canSpawn = HongBaoRule();
}

// Sets canSpawn from the current state of the activities. Several cases write only while their
// activity is on, and kinds that reach the default are left as they were, so an earlier value can
// outlast a call.
void PickupManager::ApplyRule(SpawnSetup& s) {
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    const SpecificActivitySystem* first = FirstActivity();
    const bool collectOn = OnlineSettings::instance().HasCollectActivityOn();
    switch (s.SPAWN_PREFAB_TYPE) {
        case Kind::GatherExchange_Cake:
            s.canSpawn = IsNormalRun() && first && first->sortId == 15 &&
                         GatherExchangeManager::GatherExchangeState() && GatherExchangeManager::HasActivity();
            break;
        case Kind::SuperMysteryBox:
            s.canSpawn =
                IsNormalRun() && TGEventsManagerController::ActiveEventType() == TGEventType::SuperMysteryBox;
            break;
        case Kind::VideoMysteryBox:
            ApplyVideoMysteryBox(s, false);
            break;
        case Kind::HuntToken:
            s.canSpawn = WeeklyHuntManager::IsAnyPeriodActive();
            break;
        case Kind::ACollect:
            // Outside the heart activity the kind keeps what it had.
            if (first && !ActivityFinished() && first->sortId == 2)
                s.canSpawn = c.curActivityItemNum() < ActivityData::Total();
            break;
        case Kind::RorizDebris:
            // This case only ever turns the kind on; OnCheckCanSpanRorizDebres turns it off when
            // the pickup's own event is raised.
            if (RorizActivityManager::Instance().IsActivityActive() && first && first->sortId == 8) {
                s.canSpawn = true;
                s.SPAWN_PROBABILTY = RorizActivityManager::Instance().Probability();
            }
            break;
        case Kind::GreatWall:
            // GreatWall and GoldBox share sortId 5 and are told apart by activityId: 4 belongs to
            // GoldBox, 5 to 7 to neither, and the rest to GreatWall.
            s.canSpawn = IsNormalRun() && first && !ActivityFinished() && !first->bshowGetPrize &&
                         first->sortId == 5 && (first->activityId < 4 || first->activityId > 7) &&
                         CollectGreatWallManager::Instance().IsNetworkConnected;
            break;
        case Kind::LuckyHoliday_JiangBingRen:
            s.canSpawn = LuckyHolidayManager::Instance().CanSpawn(IsNormalRun());
            break;
        case Kind::GoldBox: {
            const CollectGoldBoxManager& g = CollectGoldBoxManager::Instance();
            // The boxes collected and those still offered by the server must total less than 4.
            // With 1 offered, 2 collected gives 3 and passes, while 3 collected gives 4 and stops
            // the kind.
            s.canSpawn = IsNormalRun() && first && !ActivityFinished() && !first->bshowGetPrize &&
                         first->sortId == 5 && first->activityId == 4 && g.GoldBoxNumFromServer >= 1 &&
                         g.GetCollectNum() + g.GoldBoxNumFromServer < 4;
            break;
        }
        case Kind::CollectModel1:
        case Kind::CollectModel2:
        case Kind::CollectModel3:
        case Kind::CollectModel4: {
            // The index comes from the enum's numeric value, so a kind valued 9 reads models[1].
            // Renumbering the enum would pair these kinds with the wrong models.
            const auto i = static_cast<std::size_t>(static_cast<int>(s.SPAWN_PREFAB_TYPE) - 8);
            const auto& models = CollectActivityAssets::CollectModelList;
            if (first && !ActivityFinished() && first->sortId == 7 &&
                CollectActivityManager::IsNetworkConnected && !models.empty()) {
                // A set with fewer models than this kind's index keeps the kind off.
                s.SPAWN_PROBABILTY =
                    i < models.size() ? models[i].CollectProbability * pickcollectModelRate : 0.0f;
                // A zero chance has to switch the kind off altogether, because CalculateSpawn
                // accepts a point beyond the maximum distance without looking at the probability.
                s.canSpawn = s.SPAWN_PROBABILTY > 0.0f;
            }
            break;
        }
        case Kind::YuanBao:
            s.canSpawn = collectOn && YuanBaoRule();
            break;
        case Kind::HongBao:
            s.canSpawn = collectOn && HongBaoRule();
            break;
        default:
            break;
    }
}

// Refreshes the kinds whose rule depends on the run type and leaves the others alone. CollectItem
// is decided here because ApplyRule has no case for it.
void PickupManager::SetCanSpawn() {
    for (SpawnSetup& s : spawnSetups) {
        switch (s.SPAWN_PREFAB_TYPE) {
            case Kind::SuperMysteryBox:
            case Kind::GreatWall:
            case Kind::LuckyHoliday_JiangBingRen:
            case Kind::GoldBox:
            case Kind::GatherExchange_Cake:
                ApplyRule(s);
                break;
            case Kind::VideoMysteryBox:
                ApplyVideoMysteryBox(s, true);
                break;
            case Kind::CollectItem:
                s.canSpawn = IsNormalRun() && CollectManager::CanPickupCollect();
                if (s.canSpawn) UseCurrentCollectItem(s);
                break;
            default:
                break;
        }
    }
}

// Switches the setup to the current item's template. The template is checked before anything is
// changed, so a bad path leaves the setup working with its former one.
void PickupManager::UseCurrentCollectItem(SpawnSetup& s) {
    const std::string& path = CollectManager::GetCurrentCollectItemPrefabGame();
    if (path.empty()) return;
    eng::Node* tpl = NORVAK::Velmor::Routes::RoutePrefabs::Load(path);
    CollectItemPickup* item = tpl != nullptr ? tpl->get<CollectItemPickup>() : nullptr;
    if (item == nullptr) {
        // Keep the setup's template rather than place something that is not a collect item.
        SDebug::LogError("PickupManager: no collect item template at \"" + path + "\"");
        return;
    }
    const int id = CollectManager::GetCurrentCollectItemIndex();
    item->ItemId = id;
    s.prefab = path;
    // InstatiateSpawn prefers the pool to the template, so pooled copies of another item would be
    // placed before any copy of the new one.
    s.DropPooledCopiesNotOf(id);
}

// Touches every setup of the kind, whereas callers of FindSetup reach only the first. A true
// request still needs a normal run.
void PickupManager::SetCanSpawn(SpawnPrefabType type, bool bSpawn) {
    for (SpawnSetup& s : spawnSetups)
        if (s.SPAWN_PREFAB_TYPE == type) s.canSpawn = bSpawn && IsNormalRun();
}

void PickupManager::ResetAllPoints() {
    for (SpawnSetup& s : spawnSetups) s.ResetAllPoints();
}

void PickupManager::CheckVideoMysteryBox() {
    for (SpawnSetup& s : spawnSetups)
        if (s.SPAWN_PREFAB_TYPE == Kind::VideoMysteryBox) ApplyVideoMysteryBox(s, true);
}

void PickupManager::CheckSpawns_GatherExchange() {
    if (SpawnSetup* s = FindSetup(Kind::GatherExchange_Cake)) {
        const SpecificActivitySystem* first = FirstActivity();
        s->canSpawn = IsNormalRun() && first && first->sortId == 15 &&
                      GatherExchangeManager::GatherExchangeState() && GatherExchangeManager::HasActivity();
    }
}

// Updates only the permission; the template and the pool stay as SetCanSpawn last left them.
void PickupManager::CheckSpawns_CollectItem() {
    if (SpawnSetup* s = FindSetup(Kind::CollectItem))
        s->canSpawn = IsNormalRun() && CollectManager::CanPickupCollect();
}

// CalculateSpawn tests the minimum first, so with a minimum at or above the maximum the random
// band vanishes and each point past the minimum is accepted.
void PickupManager::SetSpawnSetupProbabilty(SpawnPrefabType type, float probabilty, float minTime,
                                            float maxTime) {
    if (SpawnSetup* s = FindSetup(type)) {
        s->SPAWN_PROBABILTY = probabilty;
        s->SPAWN_MINIMUM_TIME = minTime;
        s->SPAWN_MAXIMUM_TIME = maxTime;
    }
}

bool PickupManager::IsDebugProbabilityOn(SpawnPrefabType type) const {
    for (const DebugWindow& w : _debugWindows)
        if (w.type == type) return true;
    return false;
}

// Switches a group of kinds between a test setting and the standard one. The group counts as on if
// any of its kinds has a saved window, so one call turns the whole group off. A negative minimum
// means "no value given": the current one is kept going up, and the saved one is restored coming
// back.
void PickupManager::DebugToggle(std::initializer_list<SpawnPrefabType> kinds, float high, float highMin,
                                float highMax, float standard, float standardMin, float standardMax) {
    bool on = false;
    for (SpawnPrefabType k : kinds) on = on || IsDebugProbabilityOn(k);
    for (SpawnPrefabType k : kinds) {
        SpawnSetup* s = FindSetup(k);
        if (s == nullptr) continue;
        if (!on) {
            // The window is saved before it is overwritten, and the saved entry is also what marks
            // the kind as on.
            _debugWindows.push_back({k, s->SPAWN_MINIMUM_TIME, s->SPAWN_MAXIMUM_TIME});
            SetSpawnSetupProbabilty(k, high, highMin >= 0 ? highMin : s->SPAWN_MINIMUM_TIME, highMax);
            continue;
        }
        auto it = std::find_if(_debugWindows.begin(), _debugWindows.end(),
                               [k](const DebugWindow& w) { return w.type == k; });
        // An explicit standard minimum wins, then the saved one. A kind without a saved entry, in
        // a group that is on because of another, keeps its present minimum.
        const float min = standardMin >= 0            ? standardMin
                          : it != _debugWindows.end() ? it->minTime
                                                      : s->SPAWN_MINIMUM_TIME;
        SetSpawnSetupProbabilty(k, standard, min, standardMax);
    }
    // Entries are dropped only after the loop, which still reads their saved minimum times.
    if (on)
        std::erase_if(_debugWindows, [&](const DebugWindow& w) {
            return std::find(kinds.begin(), kinds.end(), w.type) != kinds.end();
        });
}

void PickupManager::DebgHuntTokenProbabilty() {
    DebugToggle({SpawnPrefabType::HuntToken}, HUNTTOKER_SPAWN_PROBABILTY_HIGH, -1,
                HUNTTOKER_SPAWN_MAXIMUM_TIME_LOW, HUNTTOKER_SPAWN_PROBABILTY_DEFULT, -1,
                HUNTTOKER_SPAWN_MAXIMUM_TIME_DEFAULT);
}

void PickupManager::DebgSuperMysteryBoxProbabilty() {
    DebugToggle({SpawnPrefabType::SuperMysteryBox}, SUPERMYSTERYBOX_SPAWN_PROBABILTY_HIGH, -1,
                SUPERMYSTERYBOX_SPAWN_MAXIMUM_TIME_LOW, SUPERMYSTERYBOX_SPAWN_PROBABILTY_DEFULT, -1,
                SUPERMYSTERYBOX_SPAWN_MAXIMUM_TIME_DEFAULT);
}

void PickupManager::DebgVideoMysteryBoxProbabilty() {
    DebugToggle({SpawnPrefabType::VideoMysteryBox}, VIDEOMYSTERYBOX_SPAWN_PROBABILTY_HIGH, -1,
                VIDEOMYSTERYBOX_SPAWN_MAXIMUM_TIME_LOW, VIDEOMYSTERYBOX_SPAWN_PROBABILTY_DEFULT, -1,
                VIDEOMYSTERYBOX_SPAWN_MAXIMUM_TIME_DEFAULT);
}

// Five kinds are toggled as one group and share the GREATWALL numbers, so coming back gives them
// all the same probability and maximum time.
void PickupManager::DebgGreatWallProbabilty() {
    DebugToggle({SpawnPrefabType::YuanBao, SpawnPrefabType::HongBao, SpawnPrefabType::GreatWall,
                 SpawnPrefabType::LuckyHoliday_JiangBingRen, SpawnPrefabType::GoldBox},
                0.25f, -1, GREATWALL_SPAWN_MAXIMUM_TIME_LOW, GREATWALL_SPAWN_PROBABILTY_DEFULT, -1,
                GREATWALL_SPAWN_MAXIMUM_TIME_DEFAULT);
}

// Minimum and maximum are both 5, so there is practically no random band: at speed 110 a point
// less than 550 past the last spawn is refused, one further on is accepted, and the 0.9 counts
// only at exactly 550.
void PickupManager::DebgCollectItemProbabilty() {
    DebugToggle({SpawnPrefabType::CollectItem}, 0.9f, 5, 5, COLLECTITEM_SPAWN_PROBABILTY_DEFULT,
                COLLECTITEM_SPAWN_MINIMUM_TIME_DEFAULT, COLLECTITEM_SPAWN_MAXIMUM_TIME_DEFAULT);
}

// ---- PickupPoint --------------------------------------------------------------------------------

void PickupPoint::awake() {
    // Added if absent, since the point learns of its activation only through this component.
    _trackObject = &node().getOrAdd<TrackObject>();
    _activate = _trackObject->SubscribeActivate([this] {
        // The manager is looked up at each activation instead of being kept, so a point can wake
        // before it exists or outlive it; with no manager the event is ignored.
        if (PickupManager* m = PickupManager::Instance()) m->AddPoint(node());
    });
    _deactivate = _trackObject->SubscribeDeactivate([this] {
        if (PickupManager* m = PickupManager::Instance()) m->RemovePoint(node());
    });
}
