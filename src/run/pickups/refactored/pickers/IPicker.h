#pragma once
// A picker decides which of the registered spawn points receive a pickup, and which pickup. The
// collection runs its pickers from the lowest execution order up; a picker answering false from
// UpdatePicker ends the pass for the pickers after it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace NORVAK::Velmor::Pickups {
class PickupManager2;
}

namespace NORVAK::Velmor::Pickups::Pickers {

class IPicker;

// Names the picker concerned; the record keeps it alive while the request travels.
class PickerRemoveRequestEvent {
  public:
    explicit PickerRemoveRequestEvent(std::shared_ptr<IPicker> picker) : _iPicker(std::move(picker)) {}
    virtual ~PickerRemoveRequestEvent() = default;
    IPicker* Picker() const { return _iPicker.get(); }
    const std::shared_ptr<IPicker>& PickerShared() const { return _iPicker; }

  private:
    std::shared_ptr<IPicker> _iPicker;
};

class PickerRemovedEvent : public PickerRemoveRequestEvent {
  public:
    using PickerRemoveRequestEvent::PickerRemoveRequestEvent;
};

class IPicker {
  public:
    virtual ~IPicker() = default;
    virtual int ExecutionOrder() const = 0;
    virtual std::string Name() const = 0;
    virtual float SpawnDistanceMinToPrevious() const = 0;
    virtual float ProbabilityToSpawn() const = 0;
    // Binds the picker to the manager and its catalogue entry.
    virtual void Add(PickupManager2& pickupManager) = 0;
    // True: the next picker may have its turn.
    virtual bool UpdatePicker() = 0;
    virtual eng::ScopedConnection SubscribeOnRemoveRequest(
        std::function<void(const PickerRemoveRequestEvent&)> h) = 0;
};

}  // namespace NORVAK::Velmor::Pickups::Pickers
