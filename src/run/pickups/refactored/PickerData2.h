#pragma once
// One entry of the newer pickup system's picker catalogue: which picker it configures, whether that
// picker may be added, which pickup types it chooses from, its chance to spawn at a spawn point, its
// own spacing and its execution order.
//
// Ownership: the manager's catalogue owns the records; pickers keep a plain pointer to theirs.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "run/pickups/PickupTypes.h"

namespace NORVAK::Velmor::Pickups {

class PickupSpawnPoint2;

class PickerData2 {
  public:
    // The picker's own spacing: its last spawn lies more than SpawnDistanceMinToPrevious game
    // metres behind the spawn point, or it has none (or the rule is off).
    bool IsCompatibleWithSpawnPoint(const PickupSpawnPoint2& spawnPoint) const;
    // "[PickerData2: PickerType=<type>, PickupType=<flag text>]"
    std::string ToString() const;

    Pickups::PickerType GetPickerType() const { return _pickerType; }
    void SetPickerType(Pickups::PickerType t) { _pickerType = t; }
    Pickers::PickerEnabledState GetPickerEnabledState() const { return _pickerEnabledState; }
    void SetPickerEnabledState(Pickers::PickerEnabledState s) { _pickerEnabledState = s; }
    Pickups::PickupType GetPickupType() const { return _pickupType; }
    void SetPickupType(Pickups::PickupType flags) { _pickupType = flags; }
    Pickups::SpawnDistanceMinToPreviousMode GetSpawnDistanceMinToPreviousMode() const {
        return _spawnDistanceMinToPreviousMode;
    }
    void SetSpawnDistanceMinToPreviousMode(Pickups::SpawnDistanceMinToPreviousMode m) {
        _spawnDistanceMinToPreviousMode = m;
    }
    float SpawnDistanceMinToPrevious() const { return _spawnDistanceMinToPrevious; }
    void SpawnDistanceMinToPrevious(float meters) { _spawnDistanceMinToPrevious = meters; }
    float ProbabilityToSpawn() const { return _probabilityToSpawn; }
    void ProbabilityToSpawn(float p) { _probabilityToSpawn = p; }
    int ExecutionOrder() const { return _executionOrder; }
    void ExecutionOrder(int order) { _executionOrder = order; }

    // Every pickup type's bit.
    static Pickups::PickupType AllPickupTypes();

    // What the manager's template may set in an entry of its catalogue.
    ENG_RECORD(PickerData2, ENG_FIELD(PickerData2, _pickerType), ENG_FIELD(PickerData2, _pickerEnabledState),
               ENG_FIELD(PickerData2, _pickupType), ENG_FIELD(PickerData2, _spawnDistanceMinToPreviousMode),
               ENG_FIELD(PickerData2, _spawnDistanceMinToPrevious),
               ENG_FIELD(PickerData2, _probabilityToSpawn), ENG_FIELD(PickerData2, _executionOrder))

  private:
    Pickups::PickerType _pickerType = Pickups::PickerType::Default;
    Pickers::PickerEnabledState _pickerEnabledState = Pickers::PickerEnabledState::Enabled;
    Pickups::PickupType _pickupType = AllPickupTypes();
    Pickups::SpawnDistanceMinToPreviousMode _spawnDistanceMinToPreviousMode =
        Pickups::SpawnDistanceMinToPreviousMode::ResetAtRunStart;
    float _spawnDistanceMinToPrevious = 0.0f;
    float _probabilityToSpawn = 1.0f;
    int _executionOrder = 0;
};

}  // namespace NORVAK::Velmor::Pickups
