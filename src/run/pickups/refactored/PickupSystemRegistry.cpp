/*
 * Gives the type registry the text names of the pickup system's enum values and the field lists of
 * its two script classes, the spawn point and the manager, so both can be filled from templates.
 * It all runs in one function, guarded by a static flag. The quoted texts are separate from the
 * enumerators: renaming an enumerator in code leaves its text as it was, and a new one has no text
 * here until it gets its own entry. The field lists hold settings; a spawn point's running state
 * is not among them.
 */
#include "run/pickups/refactored/PickupSystemRegistry.h"

#include "engine/core/OwnedRecordField.h"
#include "engine/core/TypeRegistry.h"
#include "run/pickups/refactored/PickupManager2.h"
#include "run/pickups/refactored/PickupSpawnPoint2.h"

namespace NORVAK::Velmor::Pickups {

void RegisterPickupSystem2Types() {
    static bool done = false;
    if (done) return;
    // Set before the first registration, so a repeated or nested call returns at once and adds
    // nothing twice.
    done = true;
    using eng::TypeRegistry;
    // Normal lets a picker draw a pickup by chance and weight. WillForcePickupType makes it take
    // the type stored in the spawn point and skip that draw.
    TypeRegistry::addEnum<SpawnPointMode>(
        "SpawnPointMode",
        {{"Normal", SpawnPointMode::Normal}, {"WillForcePickupType", SpawnPointMode::WillForcePickupType}});
    TypeRegistry::addEnum<SpawnPointHeight>("SpawnPointHeight", {{"OnGround", SpawnPointHeight::OnGround},
                                                                 {"OnTrain", SpawnPointHeight::OnTrain},
                                                                 {"InSky", SpawnPointHeight::InSky}});
    // The catalogue entries of the manager's template; flag fields take the integer of their bits.
    TypeRegistry::addEnum<PickupType>("PickupType", {{"Key", PickupType::Key},
                                                     {"CoinMagnet", PickupType::CoinMagnet},
                                                     {"SuperSneakers", PickupType::SuperSneakers},
                                                     {"JetPack", PickupType::JetPack},
                                                     {"MysteryBox", PickupType::MysteryBox},
                                                     {"MultiplierScore2x", PickupType::MultiplierScore2x},
                                                     {"MysteryPowerup", PickupType::MysteryPowerup},
                                                     {"LetterHuntCharacter", PickupType::LetterHuntCharacter},
                                                     {"SuperMysteryBox", PickupType::SuperMysteryBox},
                                                     {"TokenHunt", PickupType::TokenHunt},
                                                     {"LetterHuntDaily", PickupType::LetterHuntDaily},
                                                     {"PogoStick", PickupType::PogoStick}});
    // Each value has a picker class that binds with it, and binding throws when the manager has no
    // entry of that type. Mind the spelling: MysteryPowerUp here, MysteryPowerup among the pickup
    // types.
    TypeRegistry::addEnum<PickerType>("PickerType", {{"Default", PickerType::Default},
                                                     {"LetterHuntDaily", PickerType::LetterHuntDaily},
                                                     {"TokenHunt", PickerType::TokenHunt},
                                                     {"SuperMysteryBox", PickerType::SuperMysteryBox},
                                                     {"MysteryPowerUp", PickerType::MysteryPowerUp},
                                                     {"XTest", PickerType::XTest}});
    TypeRegistry::addEnum<SpawnDistanceMinToPreviousMode>(
        "SpawnDistanceMinToPreviousMode",
        {{"ResetAtSessionStart", SpawnDistanceMinToPreviousMode::ResetAtSessionStart},
         {"ResetAtRunStart", SpawnDistanceMinToPreviousMode::ResetAtRunStart}});
    // The weighted choice of a picker takes an entry while its state is Enabled; the other two
    // values both keep it out. Spawn points that force their type do not consult this state.
    TypeRegistry::addEnum<PickupEnabledState>(
        "PickupEnabledState", {{"Enabled", PickupEnabledState::Enabled},
                               {"NotEnabled", PickupEnabledState::NotEnabled},
                               {"SetProgrammatically", PickupEnabledState::SetProgrammatically}});
    // A separate type in the nested Pickers namespace, so it needs its own registration although
    // its three names match those of the pickup state.
    TypeRegistry::addEnum<Pickers::PickerEnabledState>(
        "PickerEnabledState", {{"Enabled", Pickers::PickerEnabledState::Enabled},
                               {"NotEnabled", Pickers::PickerEnabledState::NotEnabled},
                               {"SetProgrammatically", Pickers::PickerEnabledState::SetProgrammatically}});
    // For the ignore-z setting the saved value is listed, not the current one; for mode, forced
    // type, difficulty and height it is the other way round. The spawn state, the shown pickup and
    // the links to sibling components stay out, as they belong to the live object.
    TypeRegistry::add<PickupSpawnPoint2>(
        "PickupSpawnPoint2",
        {ENG_FIELD(PickupSpawnPoint2, _pickupParent), ENG_FIELD(PickupSpawnPoint2, __spawnPointMode),
         ENG_FIELD(PickupSpawnPoint2, _willIgnoreZPositionBeforeSpawn_Original),
         ENG_FIELD(PickupSpawnPoint2, __forceSpawnPickupType),
         ENG_FIELD(PickupSpawnPoint2, _spawnPointDifficulty), ENG_FIELD(PickupSpawnPoint2, _spawnPointHeight),
         ENG_FIELD(PickupSpawnPoint2, _willInitializeWithOriginalPositionYZ),
         ENG_FIELD(PickupSpawnPoint2, _localPosition_Original)});
    // The pickers bind to and choose from the entries of the manager's two data lists. ENG_FIELD
    // refers to the member itself, so a field renamed or removed in the class has to be changed
    // here too.
    TypeRegistry::add<PickupManager2>(
        "PickupManager2",
        {ENG_FIELD(PickupManager2, _pickupSpawnPointPrefab),
         ENG_FIELD(PickupManager2, _spawnDistanceMinToGameStart), ENG_FIELD(PickupManager2, _pickupDataList),
         ENG_FIELD(PickupManager2, _pickerDataList),
         ENG_FIELD(PickupManager2, _willShowPickupSpawnPointGizmos),
         ENG_FIELD(PickupManager2, _willDebugLogPickers),
         ENG_FIELD(PickupManager2, _willDebugLogPickupManager),
         ENG_FIELD(PickupManager2, _willDebugLogPickupData),
         ENG_FIELD(PickupManager2, _willDebugLogPickerData),
         ENG_FIELD(PickupManager2, _willDebugLogBadCollisions),
         ENG_FIELD(PickupManager2, _willRewardUponPickupCollected)});
}

}  // namespace NORVAK::Velmor::Pickups
