#pragma once
// The facade's own helpers, shared by its source files (not for other callers).
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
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
// A one-shot handler leaves its event and forgets its connection.
template <class E>
void leave(E& event, eng::Connection& c) {
    event.unsubscribe(c);
    c = 0;
}

// The user-id and feedback handlers leave their receiver events.
void leaveUserIdEvent();
void leaveFeedbackEvent();
// Back to a fresh process: the feeds' and the ads' fields and handlers.
void resetFeeds();
void resetAds();
// The local data belongs to another player: the profile files are deleted, every preference goes, and
// the running profile is never written again.
void giveUpLocalData();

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

// The platform's plain-text answers: pieces between separators (empty pieces count), and the
// decimal 32-bit integers inside them (white space around allowed; anything else throws
// std::invalid_argument).
std::vector<std::string> split(std::string_view text, std::string_view sep);
int32_t parseInt32(std::string_view text);
// The piece at i; throws std::out_of_range when the answer has fewer.
const std::string& piece(const std::vector<std::string>& pieces, std::size_t i);

// Not gated: off the phone the call fails for want of an activity, and the failure is logged.
void ungatedCall(const char* method);
}  // namespace corvala_detail
