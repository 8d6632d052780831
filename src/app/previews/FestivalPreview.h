#pragma once
// The festival sale popups opened by name (`velmor --open NewYearPopup` and the others) show a
// sample sale: the New Year packages built from a ten-day window with the sale switches on (the popup
// shows the lvbu package), a Davur pack of type 54 on sale, and a Davur award a day after its purchase.
#include <string>

namespace festivalpreview {
void Prepare(const std::string& name);
}  // namespace festivalpreview
