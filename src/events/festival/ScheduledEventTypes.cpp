#include "events/festival/ScheduledEventTypes.h"

#include "events/festival/CharacterNameEventPopup.h"
#include "events/festival/EventIcon.h"
#include "events/festival/FreeCharacterPopup.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/festival/TGEventsPopup.h"

void scheduledevents::registerTypes() {
    TGEventsPopup::registerType();
    CharacterNameEventPopup::registerType();
    EventIconWiggleController::registerType();
    TGEventsLabelTimer::registerType();
    LimitedBoardPopup::registerType();
    LimitedCharacterPopup::registerType();
    FreeCharacterPopup::registerType();
}
