/*
 * Fills available spawn points with pickups. A picker is first bound to the manager and to its own
 * catalogue entry; each step then walks the manager's spawn points, takes the forced type or draws
 * one by chance and weight, and has the point spawn it. The concrete pickers share this step and
 * differ in the entry they bind and in the result they return: true gives the next picker its
 * turn, false ends the pass. Without a manager the step chooses nothing.
 */
#include "run/pickups/refactored/pickers/BasePicker.h"

#include <stdexcept>

#include "engine/math/Rng.h"
#include "framework/random/EnumUtility.h"
#include "run/pickups/refactored/PickerData2.h"
#include "run/pickups/refactored/PickupData2.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"

namespace NORVAK::Velmor::Pickups::Pickers {

using NORVAK::Common::Utilities::Flags::FlagsHelper;

// Before binding, a picker reports neutral values: order 0 here, distance and probability 0 below,
// while its name falls back to the class's own type.
int BasePicker::ExecutionOrder() const {
    return _pickerData != nullptr ? _pickerData->ExecutionOrder() : 0;
}

std::string BasePicker::Name() const {
    return PickupManager2::ConvertPickerTypeToShortString(
        _pickerData != nullptr ? _pickerData->GetPickerType() : OwnPickerType());
}

float BasePicker::SpawnDistanceMinToPrevious() const {
    return _pickerData != nullptr ? _pickerData->SpawnDistanceMinToPrevious() : 0.0f;
}

float BasePicker::ProbabilityToSpawn() const {
    return _pickerData != nullptr ? _pickerData->ProbabilityToSpawn() : 0.0f;
}

void BasePicker::Bind(PickupManager2& pickupManager, const char* className) {
    _pickupManager = &pickupManager;
    // The type comes from a virtual call to the concrete class, so Bind must not be called from a
    // constructor of this base.
    _pickerData = pickupManager.GetPickerDataForPickerType(OwnPickerType());
    if (_pickerData == nullptr)
        throw std::runtime_error(std::string(className) + ".pickerData must be not-null. Fix immediately");
}

std::vector<PickupSpawnPoint2*> BasePicker::UpdatePickerProtected() {
    return MaybeChooseSpawnPoint();
}

std::vector<PickupSpawnPoint2*> BasePicker::MaybeChooseSpawnPoint() {
    std::vector<PickupSpawnPoint2*> chosen;
    if (_pickupManager == nullptr) return chosen;
    // Each spawn updates the manager's history at once, so the later spawn points of this very step
    // are already measured against it.
    for (PickupSpawnPoint2* p : _pickupManager->PickupSpawnPointList()) {
        // A point filled by an earlier picker is no longer available, so the order of the pickers
        // decides who gets the first try.
        if (!p->IsAvailableForSpawning(false)) continue;
        PickupData2* data = nullptr;
        // A forced type skips the chance roll, the weights, the enabled state and both
        // compatibility checks, so the first picker to reach the point serves it, whatever types
        // its own entry allows.
        if (p->GetSpawnPointMode() == Pickups::SpawnPointMode::WillForcePickupType)
            data = _pickupManager->GetPickupDataForPickupType(p->ForceSpawnPickupType());
        else
            data = MaybeChoosePickupDataForSpawnPoint(*p);
        // An ordinary outcome, for instance after a failed roll. The point is left unchanged, so a
        // later picker or step can try it again.
        if (data == nullptr) continue;
        p->DoSpawnAPickup(*data, _pickerData);
        chosen.push_back(p);
    }
    return chosen;
}

PickupData2* BasePicker::MaybeChoosePickupDataForSpawnPoint(const PickupSpawnPoint2& spawnPoint) const {
    if (_pickerData == nullptr) return nullptr;
    const float roll = eng::Rng::global().value();
    // Rolled anew for each spawn point. The comparison is strict: with a probability of 0.25 a
    // roll of 0.1 goes on, while 0.25 stops here.
    if (!(roll < ProbabilityToSpawn())) return nullptr;
    if (!_pickerData->IsCompatibleWithSpawnPoint(spawnPoint)) return nullptr;
    std::vector<PickupData2*> candidates;
    for (const auto& d : _pickupManager->PickupDataList()) {
        // The picker's type field is a set of bits in which the pickup's own type is looked up.
        if (!FlagsHelper::IsSet(_pickerData->GetPickupType(), d->GetPickupType())) continue;
        // The weighted choice relies on this: a leading entry of weight 0 would win when r is 0,
        // because 0 >= 0 holds there.
        if (!(d->SpawnWeight() > 0.0f)) continue;
        if (d->GetPickupEnabledState() != Pickups::PickupEnabledState::Enabled) continue;
        if (!d->IsCompatibleWithSpawnPoint(spawnPoint)) continue;
        candidates.push_back(d.get());
    }
    if (candidates.empty()) return nullptr;
    // Needs a fresh draw: the first roll is known to lie below the spawn probability, so reusing
    // it would favour the front of the list.
    return ChoosePickupDataBasedUponWeight(candidates, eng::Rng::global().value());
}

PickupData2* BasePicker::ChoosePickupDataBasedUponWeight(const std::vector<PickupData2*>& candidates,
                                                         float r) {
    float sum = 0.0f;
    for (const PickupData2* d : candidates) sum += d->SpawnWeight();
    // Weights 1 and 3 with r = 0.5 give a sum of 4 and a target of 2; the running weight goes 1,
    // then 4, so the second is taken. With r = 0.25 the target is 1 and the first already reaches
    // it.
    const float target = sum * r;
    float running = 0.0f;
    for (PickupData2* d : candidates) {
        running += d->SpawnWeight();
        if (running >= target) return d;
    }
    return nullptr;
}

// ---- the concrete pickers -------------------------------------------------------------------------

bool DefaultPicker::UpdatePicker() {
    UpdatePickerProtected();
    return true;
}

bool LetterHuntDailyPicker::UpdatePicker() {
    const PickupData2* letters =
        _pickupManager != nullptr
            ? _pickupManager->GetPickupDataForPickupType(Pickups::PickupType::LetterHuntDaily)
            : nullptr;
    // Checked at every step, so a change of the entry's state counts from the next one.
    if (letters == nullptr || letters->GetPickupEnabledState() != Pickups::PickupEnabledState::Enabled)
        return true;
    UpdatePickerProtected();
    // Ends the pass even when nothing was spawned. Forced points do not miss out, as this step has
    // already served them.
    return false;
}

// Same body as the two pickers below; what sets them apart is the catalogue entry each one binds.
bool MysteryPowerupPicker::UpdatePicker() {
    UpdatePickerProtected();
    return true;
}

bool SuperMysteryBoxPicker::UpdatePicker() {
    UpdatePickerProtected();
    return true;
}

bool TokenHuntPicker::UpdatePicker() {
    UpdatePickerProtected();
    return true;
}

bool XTestPicker::UpdatePicker() {
    UpdatePickerProtected();
    return false;
}

bool XTestPicker::MakeManyAndDontLetOtherPickersHaveATurn() {
    UpdatePickerProtected();
    return false;
}

bool XTestPicker::TestToJustMake5() {
    // A running total across calls that leaves forced points out.
    for (const PickupSpawnPoint2* p : UpdatePickerProtected())
        if (p->GetSpawnPointMode() == Pickups::SpawnPointMode::Normal) ++_temp_totalSpawnByThisPicker;
    return false;
}

}  // namespace NORVAK::Velmor::Pickups::Pickers
