/*
 * Writes the online settings that switch on a limited offer, a character trial or a scheduled
 * event, then starts the manager or picks the popup's view that goes with them. Prepare tries the
 * limited offers first, then the trial, and last maps the name to one event type. In each case the
 * settings are written before the manager or popup is told to use them. An unknown name changes
 * nothing.
 */
#include "app/previews/ScheduledEventPreview.h"

#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/EventClock.h"
#include "events/festival/FreeCharacterManager.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"

namespace scheduledeventpreview {

namespace {

// The limited offers open as the front screen's buttons open them, with their window running another
// twenty days so the countdown counts.
bool PrepareLimitedOffer(const std::string& name) {
    // False means that the name is not a limited offer and tells Prepare to go on with its other
    // cases.
    const bool board = name == "LimitedBoardPopup", character = name == "LimitedCharacterPopup";
    if (!board && !character) return false;
    const Tovrik::DateTime end = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(20);
    // Room for the ten characters of a date and the closing zero. With today at 2026-03-15 the
    // text is "2026-04-04".
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", end.Year(), end.Month(), end.Day());
    // The setting keys end in the name of the current board or character, so the sample follows
    // the managers' choice when it changes.
    const std::string b(NameOf(LimitedBoardPopupManager::currentBoardType()));
    const std::string c(NameOf(LimitedCharacterPopupManager::currentCharacter()));
    // Both windows are written in one call, whichever popup is opened; the name decides just the
    // view below.
    OnlineSettings::SetForTests({{"LimitedCharAndBoard", "true"},
                                 {"hoverboard_starttime_" + b, "2020-01-01"},
                                 {"hoverboard_expiretime_" + b, iso},
                                 {"character_starttime_" + c, "2020-01-01"},
                                 {"character_expiretime_" + c, iso}});
    if (board) LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::LimitBoard);
    if (character) LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::LimitCharacter);
    return true;
}

}  // namespace

void Prepare(const std::string& name) {
    if (PrepareLimitedOffer(name)) return;
    // The trial's offer counts its hour from a trial started now, with a character the player lacks.
    if (name == "FreeCharacterPopup") {
        OnlineSettings::SetForTests({{"FreeCharacter", "true"}});
        FreeCharacterManager& trial = FreeCharacterManager::Instance();
        // The character is chosen before the trial starts, as the start takes no argument.
        trial.CurrentCharacter(Characters::CharacterType::lucy);
        trial.FreePlayCharacter();
        return;
    }
    // Stays null for a name that matches no event, which ends the call below. The value is filled
    // for the lent board alone and is empty for the other events.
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
    if (!type) return;
    OnlineSettings::SetForTests(eventclock::ScheduleSettings(type, value, 20261224, -1, 2));
    // Started after the schedule is in the settings, so the sample event is there when the manager
    // begins.
    TGEventsManagerController::instance().StartEventTimer();
    // The letter event past its first character (the runner's own), two letters of the next collected.
    if (auto* letters =
            TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
                TGEventType::CharacterName)) {
        // The skip comes first, so that the letters are collected for the second character.
        letters->SkipCurrentCharacter();
        // The next letter is asked for again after each one collected; when there is none left,
        // the round does nothing.
        for (int i = 0; i < 2; ++i)
            if (const auto next = letters->NextLetterToSpawn()) letters->NotifyLetterCollected(*next);
    }
}

}  // namespace scheduledeventpreview
