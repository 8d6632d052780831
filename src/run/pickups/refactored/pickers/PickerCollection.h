#pragma once
// The pickers of the pickup manager, run in execution order, lowest first; a picker answering false
// ends the pass. A picker's remove request is relayed through OnPickerRemoveRequest.
//
// Ownership: the manager owns the collection; the collection owns its pickers (a removal request
// may hold one a little longer). The manager must outlive the collection.
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "run/pickups/refactored/pickers/IPicker.h"

namespace NORVAK::Velmor::Pickups::Pickers {

class PickerCollection {
  public:
    explicit PickerCollection(PickupManager2& pickupManager) : _pickupManager(&pickupManager) {}

    // Nothing for a picker already held. Otherwise appends, subscribes to its remove requests and
    // binds it to the manager; a bind failure propagates after the picker was appended.
    void Add(std::shared_ptr<IPicker> picker);
    // Nothing for a picker not held.
    void Remove(const IPicker& picker);
    int Count() const { return static_cast<int>(_iPickerList.size()); }
    IPicker& GetItemAtIndex(int index) const { return *_iPickerList.at(static_cast<std::size_t>(index)); }
    // The exact class counts, not a subclass.
    template <typename T>
    bool HasPickerOfType() const {
        for (const auto& p : _iPickerList) {
            const auto& picker = *p;
            if (typeid(picker) == typeid(T)) return true;
        }
        return false;
    }
    // One pass: highest execution order first in the list, run from the back (lowest first).
    void DoUpdate();

    eng::Event<const PickerRemoveRequestEvent&> OnPickerRemoveRequest;

  private:
    std::vector<std::shared_ptr<IPicker>> _iPickerList;
    std::unordered_map<const IPicker*, eng::ScopedConnection> _removeRequestConnections;
    PickupManager2* _pickupManager;
};

}  // namespace NORVAK::Velmor::Pickups::Pickers
