#pragma once
// Captures the engine log for the lifetime of the object and restores the previous sink after.
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testkit {

class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line of the level has exactly this text.
    bool has(eng::LogLevel level, const std::string& text) const;
    // True when some line of any level contains the fragment.
    bool contains(const std::string& fragment) const;
    int count(eng::LogLevel level) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    eng::LogSink previous_;
};

}  // namespace testkit
