/*
 * Guards the run tip of the activity pickups, so that it is shown only over the in-run screen.
 */
#include "events/collection/PickupSupport.h"

#include "engine/core/Log.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"

namespace collection {

bool InRunScreenOnTop() {
    // The pointer alone is not enough: another screen may cover a live in-run screen.
    if (IngameScreen::Current() != nullptr && UIScreenController::GetTopScreenName() == "IngameUI")
        return true;
    eng::Log::error("IngameScreen == NULL");
    return false;
}

void ShowRunTip(const std::string& text, const std::string& subText) {
    if (InRunScreenOnTop()) IngameScreen::ShowTimedTip(text, subText, false, false);
}

}  // namespace collection
