#pragma once
// The engine log: four channels and one settable sink. Default sink writes to stderr.
// Everything in the game logs through here so tests can capture exact texts.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void exception(std::string_view message);
void write(LogLevel level, std::string_view message);

// Replaces the sink and returns the previous one; an empty sink restores the stderr default.
LogSink setSink(LogSink sink);
// Suppresses Info lines in the default sink (the headless app keeps its output short).
void setQuietInfo(bool quiet);
}  // namespace Log

}  // namespace eng
