/*
 * Runs the newer pickup system: it owns the catalogues of pickup and picker records, lists the
 * live spawn points in order of world Z and remembers where each spaced type last spawned.
 * Initialize must run before spawn points can register, since it creates their list and the picker
 * collection. Registered spawn points report their events here; the manager updates the history
 * from them and passes them on to its own listeners. From fixedUpdate, every few steps of an
 * unpaused game, the pickers get their turn, and then the spawn points still available are
 * retired.
 */
#include "run/pickups/refactored/PickupManager2.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/core/Time.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/HierarchyUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/Game.h"
#include "run/pickups/refactored/pickers/PickerCollection.h"

namespace NORVAK::Velmor::Pickups {

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;
using NORVAK::Components::Utilities::PoolManager;

namespace {
// Cuts or fills a name to exactly length characters: at length 7, "Key" becomes "Key____" and
// "SuperSneakers" becomes "SuperSn".
std::string Padded(std::string_view name, std::size_t length) {
    std::string s(name.substr(0, length));
    s.resize(length, '_');
    return s;
}

// Writes 0 instead of erasing, so the type has an entry afterwards even if it had none. The
// spacing checks read 0 as no previous spawn.
template <typename Map, typename Key>
void ResetEntries(Map& map, const Key& type, bool matches) {
    if (matches) map[type] = 0.0f;
}
}  // namespace

PickupManager2::PickupManager2() = default;
// Defined here, where PickerCollection.h is included, so that destroying the owned collection sees
// a complete type.
PickupManager2::~PickupManager2() = default;

Pickups::ActivePickupSystemVersion PickupManager2::ActivePickupSystemVersion() {
    return PlayerInfo::Instance().CurrentPickupSystemVersion();
}

void PickupManager2::Initialize() {
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
    // Only records already in the catalogues take part; one added later gets no entry from this
    // call.
    ResetHistory(ReasonToResetHistory::SESSION_STARTED);
    _pickupSpawnPointList = std::make_unique<std::vector<eng::Ref<PickupSpawnPoint2>>>();
    _pickerCollection = std::make_unique<Pickers::PickerCollection>(*this);
    // The collection must exist before it can be subscribed to. The handler captures this, so the
    // connection is kept in a member and released in onDestroy.
    _removeRequest = _pickerCollection->OnPickerRemoveRequest.subscribeScoped(
        [this](const Pickers::PickerRemoveRequestEvent& e) { OnPickerRemoveRequest(e); });
}

void PickupManager2::onDestroy() {
    // The handlers behind these connections point to this manager, so they are disconnected before
    // the base class tears down.
    _removeRequest.reset();
    _spawnPointConnections.clear();
    SingletonMonobehavior::onDestroy();
}

void PickupManager2::ResetHistory(ReasonToResetHistory reason) {
    // Both maps exist from the first reset on; GAME_STARTED clears nothing.
    _hasHistoryMaps = true;
    // Each mode answers to one reason: a ResetAtRunStart record is due on RUN_STARTED but not on
    // SESSION_STARTED, and a ResetAtSessionStart record the other way round.
    auto due = [reason](Pickups::SpawnDistanceMinToPreviousMode mode) {
        return (reason == ReasonToResetHistory::SESSION_STARTED &&
                mode == Pickups::SpawnDistanceMinToPreviousMode::ResetAtSessionStart) ||
               (reason == ReasonToResetHistory::RUN_STARTED &&
                mode == Pickups::SpawnDistanceMinToPreviousMode::ResetAtRunStart);
    };
    // Entries belong to types, not records: if two records share a type, one of them being due is
    // enough to zero the entry for both.
    for (const auto& d : _pickupDataList)
        ResetEntries(_shortHistoryOfLastZPositionPerPickupTypeDictionary, d->GetPickupType(),
                     due(d->GetSpawnDistanceMinToPreviousMode()));
    for (const auto& d : _pickerDataList)
        ResetEntries(_shortHistoryOfLastZPositionPerPickerTypeDictionary, d->GetPickerType(),
                     due(d->GetSpawnDistanceMinToPreviousMode()));
}

// The vector holds pointers, so the returned reference stays valid when later additions make it
// grow.
PickupData2& PickupManager2::AddPickupData(std::unique_ptr<PickupData2> data) {
    _pickupDataList.push_back(std::move(data));
    return *_pickupDataList.back();
}

PickerData2& PickupManager2::AddPickerData(std::unique_ptr<PickerData2> data) {
    _pickerDataList.push_back(std::move(data));
    return *_pickerDataList.back();
}

// The whole value is compared, not single flags, and with duplicates the record added first wins.
// Null means the type is not in the catalogue.
PickupData2* PickupManager2::GetPickupDataForPickupType(Pickups::PickupType type) const {
    for (const auto& d : _pickupDataList)
        if (d && d->GetPickupType() == type) return d.get();
    return nullptr;
}

PickerData2* PickupManager2::GetPickerDataForPickerType(Pickups::PickerType type) const {
    for (const auto& d : _pickerDataList)
        if (d && d->GetPickerType() == type) return d.get();
    return nullptr;
}

// ---- short history ------------------------------------------------------------------------------

bool PickupManager2::HasShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t) const {
    return _hasHistoryMaps && _shortHistoryOfLastZPositionPerPickupTypeDictionary.count(t) != 0;
}
// Throws std::out_of_range for a type without an entry, so ask the Has method first.
float PickupManager2::GetShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t) const {
    return _shortHistoryOfLastZPositionPerPickupTypeDictionary.at(t);
}
// Creates the entry or overwrites it, unlike the Add method below, which accepts only a new type.
void PickupManager2::SetShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t, float z) {
    _shortHistoryOfLastZPositionPerPickupTypeDictionary[t] = z;
}
void PickupManager2::AddShortHistoryOfLastZPositionForPickupType(Pickups::PickupType t, float z) {
    // On a duplicate, emplace leaves the stored position as it was, so the exception changes
    // nothing.
    if (!_shortHistoryOfLastZPositionPerPickupTypeDictionary.emplace(t, z).second)
        throw std::logic_error("PickupManager2: pickup type history already holds " +
                               std::string(Pickups::ToString(t)));
}
bool PickupManager2::HasShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t) const {
    return _hasHistoryMaps && _shortHistoryOfLastZPositionPerPickerTypeDictionary.count(t) != 0;
}
float PickupManager2::GetShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t) const {
    return _shortHistoryOfLastZPositionPerPickerTypeDictionary.at(t);
}
void PickupManager2::SetShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t, float z) {
    _shortHistoryOfLastZPositionPerPickerTypeDictionary[t] = z;
}
void PickupManager2::AddShortHistoryOfLastZPositionForPickerType(Pickups::PickerType t, float z) {
    if (!_shortHistoryOfLastZPositionPerPickerTypeDictionary.emplace(t, z).second)
        throw std::logic_error("PickupManager2: picker type history already holds " +
                               ConvertPickerTypeToShortString(t));
}

// ---- spawn points -------------------------------------------------------------------------------

std::vector<PickupSpawnPoint2*> PickupManager2::PickupSpawnPointList() const {
    // The result is a separate vector, so registering or deregistering during a walk over it does
    // not upset the iteration. Destroyed spawn points are left out, and before Initialize it is
    // empty.
    std::vector<PickupSpawnPoint2*> out;
    if (!_pickupSpawnPointList) return out;
    for (const auto& r : *_pickupSpawnPointList)
        if (PickupSpawnPoint2* p = r.get()) out.push_back(p);
    return out;
}

// Dereferences the list unchecked, so it may be called only once Initialize has created it.
void PickupManager2::SortSpawnPoints() {
    // A spawn point destroyed while registered cannot be ordered (and cannot spawn): leave it out, so
    // the order stays a strict one and the sort stays within bounds.
    auto& list = *_pickupSpawnPointList;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r.get() == nullptr; }),
               list.end());
    // Equal positions keep their earlier order. The list is sorted on registration only, so a
    // spawn point that moves later keeps its place until the next one registers.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.get()->WorldZ() < b.get()->WorldZ(); });
}

void PickupManager2::RegisterPickupSpawnPoint(PickupSpawnPoint2& spawnPoint) {
    if (!_pickupSpawnPointList) return;
    // A second registration of the same spawn point ends here, before it could sort again or
    // replace the connections.
    for (const auto& r : *_pickupSpawnPointList)
        if (r.get() == &spawnPoint) return;
    // The jetpack rule in PickupData2 reads the containing route, so it is set before the spawn
    // point becomes visible in the list.
    spawnPoint.SetContainingRoute();
    _pickupSpawnPointList->emplace_back(&spawnPoint);
    SortSpawnPoints();

    // Collected first and stored as one set, so a single erase by id later cuts all five
    // connections.
    std::vector<eng::ScopedConnection> c;
    c.push_back(spawnPoint.OnPickupSpawned.subscribeScoped(
        [this](PickupSpawnPoint2& p, const PickerData2* picker) { OnSpawnPointPickupSpawned(p, picker); }));
    c.push_back(spawnPoint.OnPickupCollected.subscribeScoped(
        [this](PickupSpawnPoint2& p) { OnPickupCollected.invoke(*this, PickupEventArgs(p)); }));
    c.push_back(spawnPoint.OnPickupDespawned.subscribeScoped(
        [this](PickupSpawnPoint2& p) { OnPickupDespawned.invoke(*this, PickupEventArgs(p)); }));
    c.push_back(spawnPoint.OnRegistered.subscribeScoped(
        [this](PickupSpawnPoint2& p) { OnPickupSpawnPointRegistered.invoke(p); }));
    c.push_back(spawnPoint.OnDeregistered.subscribeScoped(
        [this](PickupSpawnPoint2& p) { OnSpawnPointDeregistered(p); }));
    _spawnPointConnections[spawnPoint.id()] = std::move(c);

    // Comes last so that events raised while the spawn point registers already find the handlers
    // above connected.
    spawnPoint.DoRegister();
}

void PickupManager2::DeregisterPickupSpawnPoint(PickupSpawnPoint2& spawnPoint) {
    if (_pickupSpawnPointList) {
        auto& list = *_pickupSpawnPointList;
        // Entries whose spawn point has been destroyed are swept out in the same pass. The
        // connections are left in place here, so the events of the deregistration still reach the
        // manager; OnSpawnPointDeregistered drops them.
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [&](const auto& r) { return r.get() == &spawnPoint || r.get() == nullptr; }),
            list.end());
    }
    // Also for a spawn point never listed: it despawns and reports its own deregistration.
    spawnPoint.DoDeregister();
}

void PickupManager2::OnSpawnPointDeregistered(PickupSpawnPoint2& spawnPoint) {
    _spawnPointConnections.erase(spawnPoint.id());
    OnPickupSpawnPointDeregistered.invoke(spawnPoint);
}

void PickupManager2::OnSpawnPointPickupSpawned(PickupSpawnPoint2& spawnPoint, const PickerData2* pickerData) {
    // Forced spawns (ends of flights) do not count against the spacing of the pickers' choices.
    if (spawnPoint.GetSpawnPointMode() == Pickups::SpawnPointMode::Normal) {
        const float z = spawnPoint.GameZ();
        // Only types with a minimum distance above 0 are recorded here. The position stays in game
        // units; the spacing checks convert it to metres.
        if (const PickupData2* d = spawnPoint.PickupData(); d && d->SpawnDistanceMinToPrevious() > 0.0f)
            SetShortHistoryOfLastZPositionForPickupType(d->GetPickupType(), z);
        // Independent of the pickup's entry: one spawn may update both histories, either or
        // neither. The picker is null when none was behind the spawn.
        if (pickerData != nullptr && pickerData->SpawnDistanceMinToPrevious() > 0.0f)
            SetShortHistoryOfLastZPositionForPickerType(pickerData->GetPickerType(), z);
    }
    // Raised for forced spawns too, and after the history is written, so listeners that query it
    // see this spawn.
    OnPickupSpawned.invoke(*this, PickupEventArgs(spawnPoint));
}

void PickupManager2::OnPickerRemoveRequest(const Pickers::PickerRemoveRequestEvent& request) {
    // Held here so the picker outlives its removal until every listener has heard of it.
    std::shared_ptr<Pickers::IPicker> picker = request.PickerShared();
    if (!picker) return;
    // Removed before the event goes out, so listeners find the collection already without the
    // picker.
    _pickerCollection->Remove(*picker);
    OnPickerRemoved.invoke(Pickers::PickerRemovedEvent(picker));
}

// ---- the retiring pass ----------------------------------------------------------------------------

void PickupManager2::fixedUpdate() {
    const Game* game = Game::Instance();
    // Steps outside a game or during a pause are not counted either, so the delay resumes where it
    // stopped.
    if (game == nullptr || !game->IsInGame.Value() || game->IsPaused()) return;
    CallPickerCollectionUpdate(false);
}

void PickupManager2::CallPickerCollectionUpdate(bool willForceUpdate) {
    if (!willForceUpdate) {
        // With a maximum of 3, the first two calls return after counting to 1 and 2, and the third
        // does the update.
        ++_delayBeforeUpdatingPickerCollectionCount;
        if (_delayBeforeUpdatingPickerCollectionCount < _DELAY_BEFORE_UPDATING_PICKER_COLLECTION_COUNT_MAX)
            return;
    }
    // A forced update also restarts the count, so the next regular one is a full delay away.
    _delayBeforeUpdatingPickerCollectionCount = 0;
    if (!_pickupSpawnPointList) return;
    // Switched on, the pickers get their turn first; what none of them took has had its chance.
    if (WillBeInstantiatedByGameClass() && _pickerCollection) _pickerCollection->DoUpdate();
    // The list is taken after the pickers have run, so it includes spawn points registered
    // meanwhile. This step also runs when the pickers are switched off, so available spawn points
    // are retired unused.
    for (PickupSpawnPoint2* p : PickupSpawnPointList())
        if (p->IsAvailableForSpawning(false)) p->DoMarkAsUnavailable();
}

// ---- pools --------------------------------------------------------------------------------------

eng::Node* PickupManager2::SpawnPickupSpawnPoint() {
    // Without a template the failure is logged and null returned, so callers must check the
    // result.
    if (_pickupSpawnPointPrefab == nullptr) {
        SDebug::LogError("PickupManager2: no spawn point template to spawn from", &node());
        return nullptr;
    }
    return Spawn(*_pickupSpawnPointPrefab, eng::Vec3::zero(), eng::Quat::identity());
}

eng::Node* PickupManager2::Spawn(eng::Node& prefab, eng::Vec3, eng::Quat) {
    return PoolManager::Spawn(prefab);
}

void PickupManager2::Despawn(eng::Node& instance) {
    PoolManager::Despawn(instance);
}

// A node the pool has no record of counts as not spawned, as does one that has been returned to
// it.
bool PickupManager2::IsSpawned(const eng::Node& instance) {
    const auto* record = PoolManager::GetInstanceData(instance);
    return record != nullptr && record->inUse;
}

float PickupManager2::GetCurrentTimestamp() {
    return eng::Time::timeSinceSceneLoad();
}

// ---- diagnostic texts ---------------------------------------------------------------------------

std::string PickupManager2::ConvertPickupTypeToShortString(Pickups::PickupType type) {
    const char* name = nullptr;
    switch (type) {
        case Pickups::PickupType::Key:
            name = "Key";
            break;
        case Pickups::PickupType::CoinMagnet:
            name = "CoinM";
            break;
        case Pickups::PickupType::SuperSneakers:
            name = "SSneaks";
            break;
        case Pickups::PickupType::JetPack:
            name = "JetP";
            break;
        case Pickups::PickupType::MysteryBox:
            name = "MystB";
            break;
        case Pickups::PickupType::MultiplierScore2x:
            name = "Mult2x";
            break;
        case Pickups::PickupType::MysteryPowerup:
            name = "MystP";
            break;
        case Pickups::PickupType::LetterHuntCharacter:
            name = "LettC";
            break;
        case Pickups::PickupType::SuperMysteryBox:
            name = "SMystB";
            break;
        case Pickups::PickupType::TokenHunt:
            name = "TokenH";
            break;
        case Pickups::PickupType::LetterHuntDaily:
            name = "LettD";
            break;
        case Pickups::PickupType::PogoStick:
            name = "PogoSt";
            break;
    }
    // A value without a case of its own, such as several flags combined, comes out as underscores
    // only.
    return Padded(name != nullptr ? name : "", _PICKUP_TYPE_SHORT_NAME_LENGTH);
}

// Same scheme with its own length, so the texts line up in columns; the history's exception
// message uses it too.
std::string PickupManager2::ConvertPickerTypeToShortString(Pickups::PickerType type) {
    const char* name = nullptr;
    switch (type) {
        case Pickups::PickerType::Default:
            name = "Default";
            break;
        case Pickups::PickerType::LetterHuntDaily:
            name = "LetterHuntD";
            break;
        case Pickups::PickerType::TokenHunt:
            name = "TokenHunt";
            break;
        case Pickups::PickerType::SuperMysteryBox:
            name = "SMBox";
            break;
        case Pickups::PickerType::MysteryPowerUp:
            name = "MystPow";
            break;
        case Pickups::PickerType::XTest:
            name = "XTest";
            break;
    }
    return Padded(name != nullptr ? name : "", _PICKER_TYPE_SHORT_NAME_LENGTH);
}

// Writes one pair per listed type in a fixed order, whether set or not, so two texts can be
// compared position by position. Flags holding only Key mark one pair as set and the other ten as
// not set. Each pair ends in a comma, the last one before the bracket included.
std::string PickupManager2::ConvertPickupTypeFlagsToString(Pickups::PickupType flags) {
    using T = Pickups::PickupType;
    // The character letter hunt has no pair in this text.
    static constexpr std::array<T, 11> order{T::CoinMagnet,      T::JetPack,           T::Key,
                                             T::LetterHuntDaily, T::MultiplierScore2x, T::MysteryBox,
                                             T::MysteryPowerup,  T::PogoStick,         T::SuperMysteryBox,
                                             T::SuperSneakers,   T::TokenHunt};
    std::string out = "[";
    for (T t : order) {
        // A bit test, so it also works when flags combines several types.
        const bool set = (static_cast<int>(flags) & static_cast<int>(t)) != 0;
        out += ConvertPickupTypeToShortString(t) + "=" + ConvertBoolTo01String(set) + ",";
    }
    return out + "]";
}

}  // namespace NORVAK::Velmor::Pickups
