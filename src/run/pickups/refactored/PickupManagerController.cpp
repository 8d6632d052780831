/*
 * Turns the state of live events into enabled flags on the manager's pickup catalogue, puts
 * matching pickers into its collection, and pays out collected pickups. Construction decides once
 * which catalogue entries are driven from here. Each refresh then makes two passes: it adds
 * pickers for pickups already enabled, and afterwards rewrites the driven flags from the event
 * managers and debug switches. The catalogue entries are the state both passes share. Rewards take
 * a separate path, from the manager's collected event into one switch over the pickup type.
 */
#include "run/pickups/refactored/PickupManagerController.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "data/store/Globals.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/SwitchDefaultException.h"
#include "framework/core/TypeName.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "run/control/Game.h"
#include "run/pickups/EventPickups.h"
#include "run/pickups/LetterPickups.h"
#include "run/pickups/PickupTypes.h"
#include "run/pickups/PowerupPickups.h"
#include "run/pickups/refactored/pickers/BasePicker.h"
#include "run/pickups/refactored/pickers/PickerCollection.h"

namespace NORVAK::Velmor::Pickups {

using Pickers::PickerEnabledState;

namespace {
// A pickup type as its flag names joined by ", "; the number when it holds no known flag.
std::string PickupTypeText(PickupType type) {
    std::string out;
    for (const auto& [flag, name] : NORVAK::Common::Utilities::EnumTraits<PickupType>::entries)
        if ((static_cast<int>(type) & static_cast<int>(flag)) != 0) {
            if (!out.empty()) out += ", ";
            out += name;
        }
    return out.empty() ? std::to_string(static_cast<int>(type)) : out;
}
}  // namespace

// Both handlers and the refresh functions capture this, so the object has to stay at one address
// while they are held. Setup must come before the first refresh, which would otherwise find an
// empty list.
PickupManagerController::PickupManagerController(PickupManager2& pickupManager)
    : _pickupManager(&pickupManager) {
    _pickerRemoved = pickupManager.OnPickerRemoved.subscribeScoped(
        [this](const Pickers::PickerRemovedEvent& e) { PickupManager_OnPickerRemoved(e); });
    _pickupCollected = pickupManager.OnPickupCollected.subscribeScoped(
        [this](PickupManager2&, const PickupManager2::PickupEventArgs& e) {
            PickupManager_OnPickupCollected(e);
        });
    _SetupEventSpecificPickups();
    _RefreshEventSpecificPickups();
}

// Does nothing once the weak handle is empty; the scoped connections are then left to their own
// destructors. Calling it twice does no harm, as resetting a released connection has nothing left
// to undo.
void PickupManagerController::Destroy() {
    if (!_pickupManager) return;
    _pickerRemoved.reset();
    _pickupCollected.reset();
}

// Fit to run once per catalogue. The first refresh replaces SetProgrammatically with Enabled or
// NotEnabled, so a second run would no longer recognise those entries and would leave the list
// empty.
void PickupManagerController::_SetupEventSpecificPickups() {
    _refreshEventSpecificPickupsFunctions.clear();
    PickupManager2* m = _pickupManager.get();
    if (m == nullptr) return;
    // Only entries the template leaves to code are kept in step; Enabled and NotEnabled stay as set.
    auto listIfProgrammatic = [&](PickupType type, void (PickupManagerController::*refresh)()) {
        const PickupData2* d = m->GetPickupDataForPickupType(type);
        // The member pointer is captured by value because the lambda outlives this call; a
        // reference to the parameter would dangle by the first refresh.
        if (d != nullptr && d->GetPickupEnabledState() == PickupEnabledState::SetProgrammatically)
            _refreshEventSpecificPickupsFunctions.emplace_back([this, refresh] { (this->*refresh)(); });
    };
    listIfProgrammatic(PickupType::LetterHuntDaily,
                       &PickupManagerController::_RefreshEventSpecificPickups_LetterHuntDaily);
    listIfProgrammatic(PickupType::LetterHuntCharacter,
                       &PickupManagerController::_RefreshEventSpecificPickups_LetterHuntCharacter);
    listIfProgrammatic(PickupType::MysteryPowerup,
                       &PickupManagerController::_RefreshEventSpecificPickups_MysteryPowerup);
    listIfProgrammatic(PickupType::SuperMysteryBox,
                       &PickupManagerController::_RefreshEventSpecificPickups_SuperMysteryBox);
    listIfProgrammatic(PickupType::TokenHunt,
                       &PickupManagerController::_RefreshEventSpecificPickups_TokenHunt);
}

// Example: an event starts between two refreshes. The next one finds the pickup still NotEnabled,
// adds no picker and then sets Enabled; the one after that adds the picker. An entry the template
// already marks Enabled can get its picker in the constructor's refresh.
void PickupManagerController::_RefreshEventSpecificPickups() {
    if (!_pickupManager) return;
    // Pickers first: a pickup enabled by this refresh gets its picker in the next one.
    _AddAnyEventSpecificPickers();
    for (const auto& refresh : _refreshEventSpecificPickupsFunctions) refresh();
}

// Adds at most one picker of type T, however often it is called, because the collection is asked
// first. It only adds: when the event ends the pickup's flag changes, but the picker stays in the
// collection as far as this class is concerned.
template <typename T>
void PickupManagerController::_AddEventSpecificPicker(PickupType pickupType, PickerType pickerType) {
    PickupManager2* m = _pickupManager.get();
    Pickers::PickerCollection* collection = m != nullptr ? m->PickerCollection() : nullptr;
    if (collection == nullptr) return;
    const PickupData2* d = m->GetPickupDataForPickupType(pickupType);
    if (d == nullptr || d->GetPickupEnabledState() != PickupEnabledState::Enabled) return;
    if (collection->HasPickerOfType<T>()) return;
    const PickerData2* pickerData = m->GetPickerDataForPickerType(pickerType);
    // Without picker data the picker cannot bind, so it is not added.
    if (pickerData == nullptr) return;
    // Just NotEnabled blocks the picker here; whatever other state its data holds lets it through.
    if (pickerData->GetPickerEnabledState() == PickerEnabledState::NotEnabled) return;
    collection->Add(std::make_shared<T>());
}

// Covers four of the five refreshed pickups; LetterHuntCharacter gets its flag refreshed but no
// picker from here. Each call pairs a pickup type with the picker type whose data is looked up,
// and both catalogues need an entry for the picker to be added.
void PickupManagerController::_AddAnyEventSpecificPickers() {
    _AddEventSpecificPicker<Pickers::LetterHuntDailyPicker>(PickupType::LetterHuntDaily,
                                                            PickerType::LetterHuntDaily);
    _AddEventSpecificPicker<Pickers::TokenHuntPicker>(PickupType::TokenHunt, PickerType::TokenHunt);
    _AddEventSpecificPicker<Pickers::SuperMysteryBoxPicker>(PickupType::SuperMysteryBox,
                                                            PickerType::SuperMysteryBox);
    _AddEventSpecificPicker<Pickers::MysteryPowerupPicker>(PickupType::MysteryPowerup,
                                                           PickerType::MysteryPowerUp);
}

// Writes into the manager's own catalogue entry, so the change is seen by whoever reads that entry
// next. A type without an entry is skipped silently.
void PickupManagerController::SetEnabled(PickupType type, bool enabled) {
    PickupManager2* m = _pickupManager.get();
    PickupData2* d = m != nullptr ? m->GetPickupDataForPickupType(type) : nullptr;
    if (d == nullptr) return;
    d->SetPickupEnabledState(enabled ? PickupEnabledState::Enabled : PickupEnabledState::NotEnabled);
}

// The two debug switches each replace one condition, not both. With the event switch set but no
// word time left, active is true and timeLeft false, so the pickup ends up NotEnabled.
void PickupManagerController::_RefreshEventSpecificPickups_LetterHuntDaily() {
    const PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
    const bool active = missions.IsActiveDailyLetterEvent() ||
                        Globals::DEBUG_USE_ENABLE_PLAYER_INFO___IS_ACTIVE_DAILY_LETTER_EVENT;
    const bool timeLeft =
        missions.HasDailyWordTimeLeft() || Globals::DEBUG_USE_ENABLE_PLAYER_INFO___HAS_DAILY_WORD_TIME_LEFT;
    SetEnabled(PickupType::LetterHuntDaily, active && timeLeft);
}

// The debug switch alone is enough. Otherwise an active event does not suffice: its manager must
// also want letters spawned at present.
void PickupManagerController::_RefreshEventSpecificPickups_LetterHuntCharacter() {
    const bool on = Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER ||
                    (_IsCharacterNameEventActive() && _IsCharacterLetterPickupSpawnable());
    SetEnabled(PickupType::LetterHuntCharacter, on);
}

void PickupManagerController::_RefreshEventSpecificPickups_MysteryPowerup() {
    const bool on =
        TGEventsManagerController::instance().GetActiveEventManager(TGEventType::MysteryPowerup) ||
        Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___MYSTERY_POWER_UP;
    SetEnabled(PickupType::MysteryPowerup, on);
}

void PickupManagerController::_RefreshEventSpecificPickups_SuperMysteryBox() {
    const bool on =
        TGEventsManagerController::instance().GetActiveEventManager(TGEventType::SuperMysteryBox) ||
        Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___SUPER_MYSTERY_BOX;
    SetEnabled(PickupType::SuperMysteryBox, on);
}

// This one asks the weekly hunt manager, unlike the other event pickups, which go through the TG
// events controller or the player's missions.
void PickupManagerController::_RefreshEventSpecificPickups_TokenHunt() {
    // Forced on by the character letters' debug switch too.
    const bool on = WeeklyHuntManager::IsAnyPeriodActive() ||
                    Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER;
    SetEnabled(PickupType::TokenHunt, on);
}

bool PickupManagerController::_IsCharacterNameEventActive() {
    return TGEventsManagerController::instance().GetActiveEventManager(TGEventType::CharacterName) != nullptr;
}

// A null result from the typed lookup counts as not spawnable, so an active event whose manager
// cannot be had as this type yields no letters.
bool PickupManagerController::_IsCharacterLetterPickupSpawnable() {
    if (Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER) return true;
    if (!_IsCharacterNameEventActive()) return false;
    const CharacterNameEventManager* events =
        TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
            TGEventType::CharacterName);
    return events != nullptr && events->ShouldSpawnLetters();
}

// Pays nothing while the runner is dying or dead; with no Game instance that test is passed over.
// The manager's reward switch is off by default, so a collected pickup is worth nothing here until
// someone turns it on.
void PickupManagerController::PickupManager_OnPickupCollected(const PickupManager2::PickupEventArgs& e) {
    if (const Game* game = Game::Instance();
        game != nullptr && (game->isInStumbleDeathSequence() || game->isDead))
        return;
    PickupManager2* m = _pickupManager.get();
    if (m == nullptr || !m->WillRewardUponPickupCollected()) return;
    if (e.PickupData == nullptr) return;
    // Matches exact values, so a combination of flags fits no case. Each case has to return: a
    // break would run into the throw below the switch.
    switch (e.PickupData->GetPickupType()) {
        case PickupType::Key:
            SaveMeTokenPickup::DoReward();
            return;
        case PickupType::CoinMagnet:
            CoinMagnetPickup::DoReward();
            return;
        case PickupType::SuperSneakers:
            SuperSneakersPickup::DoReward();
            return;
        case PickupType::JetPack:
            JetpackPickup::DoReward();
            return;
        case PickupType::MysteryBox:
            MysteryBoxPickup::DoReward();
            return;
        case PickupType::MultiplierScore2x:
            DoubleScoreMultiplierPickup::DoReward();
            return;
        case PickupType::MysteryPowerup:
            MysteryPowerupPickup::DoReward();
            return;
        // The one reward taken from the spawned object instead of a static call, as it belongs to
        // that particular letter instance. If the object or its component is gone, nothing is paid
        // and nothing is thrown.
        case PickupType::LetterHuntCharacter:
            // The collected event comes before the pickup object goes back to the pool.
            if (eng::Node* icon = e.SpawnPoint != nullptr ? e.SpawnPoint->SpawnedPickupIcon() : nullptr)
                if (CharacterLetterPickup* letter = icon->get<CharacterLetterPickup>()) letter->DoReward();
            return;
        case PickupType::SuperMysteryBox:
            SuperMysteryBoxPickup::DoReward();
            return;
        case PickupType::TokenHunt:
            PickupHuntToken::DoReward();
            return;
        case PickupType::LetterHuntDaily:
            DailyLetterPickup::DoReward();
            return;
        case PickupType::PogoStick:
            PogoStickPickup::DoReward();
            return;
    }
    NORVAK::Common::Exceptions::SwitchDefaultException::Throw(PickupTypeText(e.PickupData->GetPickupType()));
}

// Test pickers may be removed quietly; removal of another kind throws, so a new removable picker
// needs its case here first. Dereferencing in typeid makes the message name the picker's actual
// class, not the interface.
void PickupManagerController::PickupManager_OnPickerRemoved(const Pickers::PickerRemovedEvent& e) {
    const Pickers::IPicker* picker = e.Picker();
    if (picker == nullptr) return;
    if (dynamic_cast<const Pickers::XTestPicker*>(picker) != nullptr) return;
    throw std::runtime_error("Type not yet expected. Add a case for " +
                             NORVAK::Common::DemangledName(typeid(*picker)));
}

}  // namespace NORVAK::Velmor::Pickups
