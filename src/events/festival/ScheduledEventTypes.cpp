/*
 * Gathers the type registrations of the event popups, pages and icon scripts into one call, in
 * which each class adds itself through its own static registerType.
 */
#include "events/festival/ScheduledEventTypes.h"

#include "events/festival/CharacterNameEventPopup.h"
#include "events/festival/DragonBoatActivityPopup.h"
#include "events/festival/DragonBoatSharePopups.h"
#include "events/festival/EventIcon.h"
#include "events/festival/FreeCharacterPopup.h"
#include "events/festival/HolidayShareScreens.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/festival/LuckyHolidayScreens.h"
#include "events/festival/ScoreActivityPopups.h"
#include "events/festival/ScoreChallangePopup.h"
#include "events/festival/TGEventsPopup.h"

// ScoreActivityPopup::registerType, for one, adds its class to eng::TypeRegistry under the same
// name that QueuePopup is given, so a new screen class needs its own line here.
void scheduledevents::registerTypes() {
    TGEventsPopup::registerType();
    CharacterNameEventPopup::registerType();
    EventIconWiggleController::registerType();
    TGEventsLabelTimer::registerType();
    TGEventsLabelTimer2::registerType();
    LimitedBoardPopup::registerType();
    LimitedCharacterPopup::registerType();
    FreeCharacterPopup::registerType();
    // The festival activities' screens.
    LuckyHolidayPopup::registerType();
    // Shares a header with the popup above but is a class of its own, so one registration does not
    // cover the other.
    LuckyHolidayPage::registerType();
    ScoreChallangePopup::registerType();
    ScoreActivityPopup::registerType();
    ChargeActivityPopup::registerType();
    HolidayShare::registerType();
    HolidaySharePopup::registerType();
    HolidaySharePopup2::registerType();
    DragonBoatActivityPopup::registerType();
    DragonBoatCrew::registerType();
    DragonBoatSharePopup::registerType();
    DragonBoatSharePopup2::registerType();
}
