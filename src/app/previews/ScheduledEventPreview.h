#pragma once
// The scheduled events' popups opened by name show a sample event running as the server would set it:
// "EventsPopup" a board lent for the event, "EventsPopup.Jackpot" the bigger jackpot,
// "EventsPopup.Character" the character day, "EventsPopup.Powerup" the mystery power-up and
// "CharacterNameEventPopup" the letter event on its second character with two letters collected;
// "LimitedBoardPopup" and "LimitedCharacterPopup" the version's limited offers as the front screen opens
// them.
#include <string>

namespace scheduledeventpreview {
void Prepare(const std::string& name);
}  // namespace scheduledeventpreview
