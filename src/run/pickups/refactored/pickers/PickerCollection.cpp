#include "run/pickups/refactored/pickers/PickerCollection.h"

#include <algorithm>

#include "run/pickups/refactored/PickupManager2.h"

namespace NORVAK::Velmor::Pickups::Pickers {

void PickerCollection::Add(std::shared_ptr<IPicker> picker) {
    if (!picker) return;
    if (std::find(_iPickerList.begin(), _iPickerList.end(), picker) != _iPickerList.end()) return;
    _iPickerList.push_back(picker);
    _removeRequestConnections[picker.get()] = picker->SubscribeOnRemoveRequest(
        [this](const PickerRemoveRequestEvent& e) { OnPickerRemoveRequest.invoke(e); });
    picker->Add(*_pickupManager);
}

void PickerCollection::Remove(const IPicker& picker) {
    auto it = std::find_if(_iPickerList.begin(), _iPickerList.end(),
                           [&](const auto& p) { return p.get() == &picker; });
    if (it == _iPickerList.end()) return;
    _removeRequestConnections.erase(&picker);
    _iPickerList.erase(it);
}

void PickerCollection::DoUpdate() {
    // Highest order first in the list, walked from the back: the lowest order runs first.
    std::sort(_iPickerList.begin(), _iPickerList.end(),
              [](const auto& a, const auto& b) { return b->ExecutionOrder() < a->ExecutionOrder(); });
    // A copy, so a picker removed during the pass still finishes its turn safely.
    const std::vector<std::shared_ptr<IPicker>> pass = _iPickerList;
    for (auto it = pass.rbegin(); it != pass.rend(); ++it)
        if (!(*it)->UpdatePicker()) break;
}

}  // namespace NORVAK::Velmor::Pickups::Pickers
