// Hands arbitrary bytes to what the scheduled events read from outside: the event keys of the online
// settings (split into type, start, end, id and value), the saved letter-event record and the saved
// free-trial text. Nothing throws or crashes; a letter record read back is one the manager can use.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/OnlineSettings.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The settings: five parts split at newlines, in the order of the event keys.
    std::string parts[5];
    std::size_t at = 0;
    for (std::string& p : parts) {
        const auto nl = text.find('\n', at);
        p = text.substr(at < text.size() ? at : text.size(),
                        nl == std::string::npos ? std::string::npos : nl - at);
        at = nl == std::string::npos ? text.size() : nl + 1;
    }
    OnlineSettings::SetForTests({{"event_type", parts[0]},
                                 {"event_start", parts[1]},
                                 {"event_end", parts[2]},
                                 {"event_id", parts[3]},
                                 {"event_value", parts[4]}});
    TGEventsManagerController& c = TGEventsManagerController::instance();
    c.StartEventTimer();
    (void)TGEventsManagerController::ActiveEventType();
    (void)c.TimeLeftInSeconds();
    std::string a, b;
    TGEventsManagerController::GetCurrentEventPopupTitle(a, b);
    TGEventsManagerController::GetCurentEventPopupDescription(a, b);
    (void)TGEventsManagerController::GetCurrentEventButtonName();
    // The saved records.
    if (const auto d = CharacterNameEventData::FromJson(text)) {
        if (d->charactersList.empty() && d->collectedLetterIndex > 0) std::abort();
        CharacterNameEventManager m(TGEventType::CharacterName, d->eventID > 0 ? d->eventID : 1);
        (void)m.GetCharactersToDisplay();
    }
    PlayerInfo::Instance().Events().characterNameEventData(text);
    CharacterNameEventManager m(TGEventType::CharacterName, 5);
    if (!m.HasProgress() || m.ProgressData()->charactersList.empty()) std::abort();
    (void)m.NextLetterToSpawn();
    m.SkipCurrentCharacter();
    PlayerInfo::Instance().Events().FreeCharacterData(text);
    FreeCharacterManager::Instance().Load();
    (void)FreeCharacterManager::GetCurrentState();
    return 0;
}
