/*
 * Builds pickup records and decides whether a record's pickup may appear at a spawn point. The
 * decision combines the record's own height and difficulty flags, the last spawn position that
 * PickupManager2 keeps for the pickup type, and, for jetpacks, the routes lying above the spawn
 * point's route. Nothing is changed by asking; the manager updates the history once a spawn has
 * happened.
 */
#include "run/pickups/refactored/PickupData2.h"

#include <algorithm>
#include <cmath>

#include "framework/random/EnumUtility.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"
#include "run/routes/Route.h"
#include "run/routes/builders/ConstrainingRouteBuilder.h"

namespace NORVAK::Velmor::Pickups {

using NORVAK::Common::Utilities::Flags::FlagsHelper;

namespace {
constexpr float kGameMetersPerUnit = 0.125f;

// The spacing rule shared by pickup and picker entries: true without a history entry or with one at
// 0 or less; otherwise the spawn point must lie strictly more than minMeters beyond it.
bool PassesSpacing(bool hasHistory, float lastZ, float hereZ, float minMeters) {
    if (!hasHistory || lastZ <= 0.0f) return true;
    // With a minimum of 400 and a last spawn at 800 (100 m), a spawn point at 4000 (500 m) is
    // refused, while one at 4008 (501 m) passes.
    return hereZ * kGameMetersPerUnit - lastZ * kGameMetersPerUnit > minMeters;
}
}  // namespace

// The other fields keep the defaults of the class, including the 400 metre minimum distance and
// weight 0.
std::unique_ptr<PickupData2> PickupData2::CreateNew(Pickups::PickupType pickupType) {
    auto d = std::make_unique<PickupData2>();
    d->_pickupType = pickupType;
    return d;
}

std::unique_ptr<PickupData2> PickupData2::CreateNew(Pickups::PickupType pickupType,
                                                    Pickups::SpawnPointHeight spawnPointHeight,
                                                    Pickups::SpawnPointDifficulty spawnPointDifficulty,
                                                    Pickups::SpawnDistanceMinToPreviousMode mode,
                                                    float spawnDistanceMinToPrevious) {
    auto d = CreateNew(pickupType);
    d->_spawnPointHeight = spawnPointHeight;
    d->_spawnPointDifficulty = spawnPointDifficulty;
    d->_spawnDistanceMinToPreviousMode = mode;
    d->_spawnDistanceMinToPrevious = spawnDistanceMinToPrevious;
    return d;
}

// Since the mode is fixed to ResetAtSessionStart, a clone in the manager's catalogue does not
// cause its type's history to be zeroed when a run starts, whatever the mode of its source.
std::unique_ptr<PickupData2> PickupData2::Clone() const {
    return CreateNew(_pickupType, _spawnPointHeight, _spawnPointDifficulty,
                     Pickups::SpawnDistanceMinToPreviousMode::ResetAtSessionStart,
                     _spawnDistanceMinToPrevious);
}

bool PickupData2::IsCompatibleWithSpawnPoint(const PickupSpawnPoint2& spawnPoint) const {
    // The record's flags are the accepted values; the spawn point's own value is tested against
    // them. The same holds for the height below.
    if (!FlagsHelper::IsSet(_spawnPointDifficulty, spawnPoint.GetSpawnPointDifficulty())) return false;
    if (!FlagsHelper::IsSet(_spawnPointHeight, spawnPoint.GetSpawnPointHeight())) return false;
    if (!IsCompatibleZ(spawnPoint)) return false;
    return IsCompatibleWithConstrainingBuilders(spawnPoint);
}

bool PickupData2::IsCompatibleZ(const PickupSpawnPoint2& spawnPoint) const {
    PickupManager2* m = PickupManager2::Existing();
    if (m == nullptr) return false;
    const bool has = m->HasShortHistoryOfLastZPositionForPickupType(_pickupType);
    // The getter throws for a type without an entry, so it is called only after the check.
    const float last = has ? m->GetShortHistoryOfLastZPositionForPickupType(_pickupType) : 0.0f;
    return PassesSpacing(has, last, spawnPoint.GameZ(), _spawnDistanceMinToPrevious);
}

bool PickupData2::IsCompatibleWithConstrainingBuilders(const PickupSpawnPoint2& spawnPoint) const {
    // A jetpack flight over a stretch whose look another route dictates would land the runner in it.
    if (_pickupType != Pickups::PickupType::JetPack) return true;
    // The containing route is set when the manager registers the spawn point; without one there is
    // nothing that could constrain the flight.
    Routes::Route* route = spawnPoint.ContainingRoute();
    if (route == nullptr) return true;
    Routes::Builders::RouteBuilder& builder = route->Builder();
    // Drops the fraction towards zero, so a spawn point at 1234.9 is asked about as 1234.
    const float z = std::trunc(spawnPoint.WorldZ());
    for (Routes::Builders::ConstrainingRouteBuilder* c : builder.ConstrainingBuilders()) {
        if (c == nullptr) continue;
        // Only a constraining route above the spawn point's route lays its stretch over it.
        const auto& below = c->BuildersBelow();
        // Both conditions must hold: this route's own builder, compared by address, is listed
        // below the constraining one, and that one reports a constraint at z. One such builder is
        // enough to refuse the jetpack.
        if (std::find(below.begin(), below.end(), &builder) != below.end() && c->IsConstrainingStartAt(z))
            return false;
    }
    return true;
}

std::string PickupData2::ToString() const {
    const std::string icon = _pickupIconPrefab ? _pickupIconPrefab->name() : "NA";
    return std::string("[PickupData2 (PickupType=") + Pickups::ToString(_pickupType) +
           ",PickupIconPrefab=" + icon + ")]";
}

}  // namespace NORVAK::Velmor::Pickups
