/*
 * Decides whether a picker's own minimum spacing allows another spawn at a spawn point, and
 * describes a picker record as text. The last spawn position is not kept in the record but read
 * from the live PickupManager2 by picker type, so records of the same type share one history.
 */
#include "run/pickups/refactored/PickerData2.h"

#include "framework/random/EnumUtility.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"

namespace NORVAK::Velmor::Pickups {

namespace {
constexpr float kGameMetersPerUnit = 0.125f;

const char* PickerTypeName(Pickups::PickerType t) {
    switch (t) {
        case Pickups::PickerType::Default:
            return "Default";
        case Pickups::PickerType::LetterHuntDaily:
            return "LetterHuntDaily";
        case Pickups::PickerType::TokenHunt:
            return "TokenHunt";
        case Pickups::PickerType::SuperMysteryBox:
            return "SuperMysteryBox";
        case Pickups::PickerType::MysteryPowerUp:
            return "MysteryPowerUp";
        case Pickups::PickerType::XTest:
            return "XTest";
    }
    return "?";
}
}  // namespace

Pickups::PickupType PickerData2::AllPickupTypes() {
    Pickups::PickupType all{};
    NORVAK::Common::Utilities::Flags::FlagsHelper::SetEverything(all);
    return all;
}

bool PickerData2::IsCompatibleWithSpawnPoint(const PickupSpawnPoint2& spawnPoint) const {
    PickupManager2* m = PickupManager2::Existing();
    // Without a manager there is no history to judge by, and the spawn is refused.
    if (m == nullptr) return false;
    if (!m->HasShortHistoryOfLastZPositionForPickerType(_pickerType)) return true;
    const float last = m->GetShortHistoryOfLastZPositionForPickerType(_pickerType);
    if (last <= 0.0f) return true;
    // Both positions are scaled to metres first: 4000 and 800 give 500 - 100 = 400, which fails a
    // minimum of 400 because the gap must be strictly larger.
    return spawnPoint.GameZ() * kGameMetersPerUnit - last * kGameMetersPerUnit > _spawnDistanceMinToPrevious;
}

std::string PickerData2::ToString() const {
    return std::string("[PickerData2: PickerType=") + PickerTypeName(_pickerType) +
           ", PickupType=" + PickupManager2::ConvertPickupTypeFlagsToString(_pickupType) + "]";
}

}  // namespace NORVAK::Velmor::Pickups
