#pragma once
// The shared body of the pickers: the catalogue entry they read, the picking step over the
// registered spawn points and the chance-and-weight choice of a pickup.
//
// Ownership: a picker is owned by the collection it was added to (shared with a removal request
// while one travels); the manager and the picker data are links that must outlive the picker.
#include <memory>
#include <string>
#include <vector>

#include "run/pickups/PickupTypes.h"
#include "run/pickups/refactored/pickers/IPicker.h"

namespace NORVAK::Velmor::Pickups {
class PickerData2;
class PickupData2;
class PickupSpawnPoint2;
}  // namespace NORVAK::Velmor::Pickups

namespace NORVAK::Velmor::Pickups::Pickers {

class BasePicker : public IPicker, public std::enable_shared_from_this<BasePicker> {
  public:
    int ExecutionOrder() const override;
    // The picker type's short text (8 characters, padded with "_").
    std::string Name() const override;
    float SpawnDistanceMinToPrevious() const override;
    float ProbabilityToSpawn() const override;
    void Add(PickupManager2&) override {}
    bool UpdatePicker() override { return true; }
    eng::ScopedConnection SubscribeOnRemoveRequest(
        std::function<void(const PickerRemoveRequestEvent&)> h) override {
        return _OnRemoveRequest.subscribeScoped(std::move(h));
    }

    const PickerData2* PickerData() const { return _pickerData; }
    PickupManager2* PickupManager() const { return _pickupManager; }

    // Choice by weight over the candidates, with r drawn in [0, 1]: the first candidate at which the
    // running weight reaches sum × r; null when rounding leaves the target above the total.
    static PickupData2* ChoosePickupDataBasedUponWeight(const std::vector<PickupData2*>& candidates, float r);

  protected:
    // The picker type this class binds.
    virtual Pickups::PickerType OwnPickerType() const = 0;
    // Binds to the manager and the catalogue entry of OwnPickerType(); throws std::runtime_error
    // "<Class>.pickerData must be not-null. Fix immediately" without one.
    void Bind(PickupManager2& pickupManager, const char* className);
    // One picking step: the spawn points that received a pickup.
    std::vector<PickupSpawnPoint2*> UpdatePickerProtected();
    std::vector<PickupSpawnPoint2*> MaybeChooseSpawnPoint();
    PickupData2* MaybeChoosePickupDataForSpawnPoint(const PickupSpawnPoint2& spawnPoint) const;
    void _TriggerOnRequestRemoval(const PickerRemoveRequestEvent& e) { _OnRemoveRequest.invoke(e); }

    eng::Event<const PickerRemoveRequestEvent&> _OnRemoveRequest;
    PickupManager2* _pickupManager = nullptr;
    PickerData2* _pickerData = nullptr;
};

#define VELMOR_PICKER(Name, Type)                                                                \
    class Name : public BasePicker {                                                             \
      public:                                                                                    \
        void Add(PickupManager2& pickupManager) override { Bind(pickupManager, #Name); }         \
        bool UpdatePicker() override;                                                            \
                                                                                                 \
      protected:                                                                                 \
        Pickups::PickerType OwnPickerType() const override { return Pickups::PickerType::Type; } \
    }

// One step, then the next picker's turn.
VELMOR_PICKER(DefaultPicker, Default);
// No step while the daily-letter entry is not Enabled (the next picker runs); after a step the pass
// ends.
VELMOR_PICKER(LetterHuntDailyPicker, LetterHuntDaily);
VELMOR_PICKER(MysteryPowerupPicker, MysteryPowerUp);
VELMOR_PICKER(SuperMysteryBoxPicker, SuperMysteryBox);
VELMOR_PICKER(TokenHuntPicker, TokenHunt);

#undef VELMOR_PICKER

// A trial picker: its step ends the pass.
class XTestPicker : public BasePicker {
  public:
    void Add(PickupManager2& pickupManager) override { Bind(pickupManager, "XTestPicker"); }
    bool UpdatePicker() override;
    bool MakeManyAndDontLetOtherPickersHaveATurn();
    // Counts the normal spawn points that received a pickup.
    bool TestToJustMake5();
    int TotalSpawnByThisPicker() const { return _temp_totalSpawnByThisPicker; }

  protected:
    Pickups::PickerType OwnPickerType() const override { return Pickups::PickerType::XTest; }

  private:
    int _temp_totalSpawnByThisPicker = 0;
};

}  // namespace NORVAK::Velmor::Pickups::Pickers
