/*
 * Passes the current screen and popup names to the event log and returns its code.
 */
#include "ui/framework/TopPlaceCode.h"

#include "framework/analytics/EventLog.h"
#include "ui/framework/UIScreenController.h"

std::string TopPlaceCode() {
    return EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                            UIScreenController::GetCurrentPopupName());
}
