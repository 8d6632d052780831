/*
 * Swaps the engine's log sink for one that stores each line, and answers queries over the stored
 * lines.
 */
#include "testkit/LogCapture.h"

#include <algorithm>

namespace testkit {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // puts the old sink back. Nested captures must therefore end in reverse order.
    previous_ = eng::Log::setSink([this](eng::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { eng::Log::setSink(std::move(previous_)); }

bool LogCapture::has(eng::LogLevel level, const std::string& text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.level == level && l.text == text; });
}

bool LogCapture::contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::count(eng::LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace testkit
