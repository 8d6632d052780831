/*
 * Stages a festival event for a popup opened by name: the name picks the event type, a test
 * schedule for it goes into the online settings, and the event timer is started after that, with
 * the schedule already in place.
 */
#include "app/ScheduledEventPreview.h"

#include "data/settings/OnlineSettings.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/EventClock.h"
#include "events/festival/TGEventsManagerController.h"

namespace scheduledeventpreview {

void Prepare(const std::string& name) {
    const char* type = nullptr;
    std::string value;
    if (name == "EventsPopup") {
        type = "SpecialPowerBoard";
        value = "cloudBoard";
    } else if (name == "EventsPopup.Jackpot") {
        type = "BiggerJackpot";
    } else if (name == "EventsPopup.Character") {
        type = "CharacterDay";
    } else if (name == "EventsPopup.Powerup") {
        type = "MysteryPowerup";
    } else if (name == "CharacterNameEventPopup") {
        type = "CharacterName";
    }
    // An unlisted name ends here, before a setting or the timer is touched.
    if (!type) return;
    OnlineSettings::SetForTests(eventclock::ScheduleSettings(type, value, 20261224, -1, 2));
    TGEventsManagerController::instance().StartEventTimer();
    // The letter event past its first character (the runner's own), two letters of the next collected.
    if (auto* letters =
            TGEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>()) {
        letters->SkipCurrentCharacter();
        // The next letter is asked for anew on each pass, since collecting one moves the word on;
        // a pass that gets none collects nothing.
        for (int i = 0; i < 2; ++i)
            if (const auto next = letters->NextLetterToSpawn()) letters->NotifyLetterCollected(*next);
    }
}

}  // namespace scheduledeventpreview
