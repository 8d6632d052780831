#pragma once
// The facade's own helpers, shared by its source files (not for other callers).
#include <string>
#include <string_view>

#include "engine/native/Object.h"

namespace corvala_detail {
// The platform's current activity; raises NativeError when there is none (off the phone, before Init).
const native::Object& activity();
// The debug log's info and error lines (written while "showDebug" is on).
void debugInfo(std::string_view text);
void debugError(std::string_view text);
// The user-id handler leaves the receiver's user-id event.
void leaveUserIdEvent();
// The local data now belongs to another player: the save folder is parked under the old id (never
// deleted), every preference goes, and the running profile is never written again.
void giveUpLocalData(const std::string& oldId);
}  // namespace corvala_detail
