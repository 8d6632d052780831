#pragma once
// Ties the newer pickup system to the live events: keeps the enabled state of the event pickups
// (daily letter hunt, character letter hunt, mystery power-up, super mystery box, weekly token hunt)
// in step with their events, adds the matching event picker once a pickup is enabled, and grants the
// reward of a pickup the runner collects at a spawn point.
//
// Ownership: a plain object the run controller creates with the manager and keeps (only when the
// newer system is switched on). The manager must outlive it; the catalogue entries it changes
// belong to the manager.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "run/pickups/refactored/PickupManager2.h"

namespace NORVAK::Velmor::Pickups {

class PickupManagerController {
  public:
    // Subscribes to the manager's picker-removed and collected events, then sets up and refreshes.
    explicit PickupManagerController(PickupManager2& pickupManager);
    // One refresh: add the event pickers now due, then refresh the listed enabled states.
    void DoUpdate() { _RefreshEventSpecificPickups(); }
    // Unsubscribes both handlers while the manager still exists.
    void Destroy();

    int RefreshOperationCount() const {
        return static_cast<int>(_refreshEventSpecificPickupsFunctions.size());
    }

  private:
    void _SetupEventSpecificPickups();
    void _RefreshEventSpecificPickups();
    void _AddAnyEventSpecificPickers();
    template <typename T>
    void _AddEventSpecificPicker(Pickups::PickupType pickupType, Pickups::PickerType pickerType);
    void _RefreshEventSpecificPickups_LetterHuntDaily();
    void _RefreshEventSpecificPickups_LetterHuntCharacter();
    void _RefreshEventSpecificPickups_MysteryPowerup();
    void _RefreshEventSpecificPickups_SuperMysteryBox();
    void _RefreshEventSpecificPickups_TokenHunt();
    static bool _IsCharacterNameEventActive();
    static bool _IsCharacterLetterPickupSpawnable();
    void SetEnabled(Pickups::PickupType type, bool enabled);

    void PickupManager_OnPickupCollected(const PickupManager2::PickupEventArgs& e);
    void PickupManager_OnPickerRemoved(const Pickers::PickerRemovedEvent& e);

    // Looked up through a weak handle: the manager's node may go before this object.
    eng::Ref<PickupManager2> _pickupManager;
    std::vector<std::function<void()>> _refreshEventSpecificPickupsFunctions;
    eng::ScopedConnection _pickerRemoved, _pickupCollected;
};

}  // namespace NORVAK::Velmor::Pickups
