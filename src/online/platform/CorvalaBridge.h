#pragma once
// The facade's own helpers, shared by its source files (not for other callers).
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/native/Object.h"
#include "online/platform/Corvala.h"

namespace corvala_detail {
// The platform's current activity; raises NativeError when there is none (off the phone, before Init).
const native::Object& activity();
inline std::string boolText(bool v) {
    return v ? "True" : "False";
}
// The debug log's info and error lines (written while "showDebug" is on).
void debugInfo(std::string_view text);
void debugError(std::string_view text);
// The user-id handler leaves the receiver's user-id event.
void leaveUserIdEvent();
// The local data now belongs to another player: the save folder is parked under the old id (never
// deleted), every preference goes, and the running profile is never written again.
void giveUpLocalData(const std::string& oldId);

// A gated call without an answer: off the phone nothing (or one debug info line); a failure goes to
// the debug log, behind the prefix when there is one.
template <class... A>
void gatedCall(bool errorLine, const std::string& failurePrefix, const char* offLine, const char* method,
               A&&... args) {
    if (!Corvala::IsEnabled()) {
        if (offLine) debugInfo(offLine);
        return;
    }
    try {
        activity().call(method, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        const std::string line = failurePrefix + e.what();
        if (errorLine)
            debugError(line);
        else
            debugInfo(line);
    }
}

// Not gated: off the phone the call fails for want of an activity, and the failure is logged.
void ungatedCall(const char* method);
}  // namespace corvala_detail
