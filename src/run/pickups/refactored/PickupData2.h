#pragma once
// One entry of the newer pickup system's pickup catalogue: the object shown for a pickup type,
// whether pickers may choose it, on which spawn points it fits, how far apart its spawns must lie
// and its weight in a random choice. Filled in the pickup manager's template (or by tests).
//
// Ownership: the manager's catalogue owns the records; spawn points and pickers hold plain pointers
// to the same objects, so a change of the enabled state is seen everywhere at once. The icon template
// is a link to a template node that must outlive the record's use.
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "run/pickups/PickupTypes.h"

namespace NORVAK::Velmor::Pickups {

class PickupSpawnPoint2;

class PickupData2 {
  public:
    static std::unique_ptr<PickupData2> CreateNew(PickupType pickupType);
    static std::unique_ptr<PickupData2> CreateNew(PickupType pickupType, SpawnPointHeight spawnPointHeight,
                                                  SpawnPointDifficulty spawnPointDifficulty,
                                                  SpawnDistanceMinToPreviousMode mode,
                                                  float spawnDistanceMinToPrevious);
    // Type, height, difficulty and minimum distance carried over; the history resets at session
    // start; no icon, enabled, weight 0.
    std::unique_ptr<PickupData2> Clone() const;

    // Difficulty, height, distance to the previous spawn of this type, then (jetpacks only) the
    // constraining builders of the spawn point's route; stops at the first failure.
    bool IsCompatibleWithSpawnPoint(const PickupSpawnPoint2& spawnPoint) const;
    // "[PickupData2 (PickupType=<type>,PickupIconPrefab=<name or NA>)]"
    std::string ToString() const;

    Pickups::PickupType GetPickupType() const { return _pickupType; }
    void SetPickupType(Pickups::PickupType t) { _pickupType = t; }
    eng::Node* PickupIconPrefab() const { return _pickupIconPrefab; }
    void PickupIconPrefab(eng::Node* prefab) { _pickupIconPrefab = prefab; }
    Pickups::PickupEnabledState GetPickupEnabledState() const { return _pickupEnabledState; }
    void SetPickupEnabledState(Pickups::PickupEnabledState s) { _pickupEnabledState = s; }
    Pickups::SpawnPointDifficulty GetSpawnPointDifficulty() const { return _spawnPointDifficulty; }
    void SetSpawnPointDifficulty(Pickups::SpawnPointDifficulty d) { _spawnPointDifficulty = d; }
    Pickups::SpawnPointHeight GetSpawnPointHeight() const { return _spawnPointHeight; }
    void SetSpawnPointHeight(Pickups::SpawnPointHeight h) { _spawnPointHeight = h; }
    Pickups::SpawnDistanceMinToPreviousMode GetSpawnDistanceMinToPreviousMode() const {
        return _spawnDistanceMinToPreviousMode;
    }
    void SetSpawnDistanceMinToPreviousMode(Pickups::SpawnDistanceMinToPreviousMode m) {
        _spawnDistanceMinToPreviousMode = m;
    }
    float SpawnDistanceMinToPrevious() const { return _spawnDistanceMinToPrevious; }
    void SpawnDistanceMinToPrevious(float meters) { _spawnDistanceMinToPrevious = meters; }
    float SpawnWeight() const { return _spawnWeight; }
    void SpawnWeight(float w) { _spawnWeight = w; }

    // What the manager's template may set in an entry of its catalogue.
    ENG_RECORD(PickupData2, ENG_FIELD(PickupData2, _pickupType), ENG_FIELD(PickupData2, _pickupIconPrefab),
               ENG_FIELD(PickupData2, _pickupEnabledState), ENG_FIELD(PickupData2, _spawnPointDifficulty),
               ENG_FIELD(PickupData2, _spawnPointHeight),
               ENG_FIELD(PickupData2, _spawnDistanceMinToPreviousMode),
               ENG_FIELD(PickupData2, _spawnDistanceMinToPrevious), ENG_FIELD(PickupData2, _spawnWeight))

  private:
    template <class T>
    static T NoFlags() {
        T flags{};
        NORVAK::Common::Utilities::Flags::FlagsHelper::SetNothing(flags);
        return flags;
    }
    bool IsCompatibleZ(const PickupSpawnPoint2& spawnPoint) const;
    bool IsCompatibleWithConstrainingBuilders(const PickupSpawnPoint2& spawnPoint) const;

    Pickups::PickupType _pickupType = Pickups::PickupType::CoinMagnet;
    eng::Node* _pickupIconPrefab = nullptr;
    Pickups::PickupEnabledState _pickupEnabledState = Pickups::PickupEnabledState::Enabled;
    // No flag set: a new record fits no spawn point until its template says where it goes.
    Pickups::SpawnPointDifficulty _spawnPointDifficulty = NoFlags<Pickups::SpawnPointDifficulty>();
    Pickups::SpawnPointHeight _spawnPointHeight = NoFlags<Pickups::SpawnPointHeight>();
    Pickups::SpawnDistanceMinToPreviousMode _spawnDistanceMinToPreviousMode =
        Pickups::SpawnDistanceMinToPreviousMode::ResetAtRunStart;
    float _spawnDistanceMinToPrevious = 400.0f;
    float _spawnWeight = 0.0f;
};

}  // namespace NORVAK::Velmor::Pickups
