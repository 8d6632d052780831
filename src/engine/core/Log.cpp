#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace eng {

namespace {
std::atomic<bool> gQuietInfo{false};

// Worker threads (the HTTP client's exchanges) log too: one lock orders the lines and keeps a sink
// from being replaced while it runs. Recursive, since a sink may itself log.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}

void defaultSink(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && gQuietInfo) return;
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

LogSink& sink() {
    static LogSink current = defaultSink;
    return current;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

namespace Log {
void write(LogLevel level, std::string_view message) {
    std::lock_guard lock(sinkMutex());
    sink()(level, message);
}
void info(std::string_view message) {
    write(LogLevel::Info, message);
}
void warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void error(std::string_view message) {
    write(LogLevel::Error, message);
}
void exception(std::string_view message) {
    write(LogLevel::Exception, message);
}

LogSink setSink(LogSink next) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(sink());
    sink() = next ? std::move(next) : LogSink(defaultSink);
    return previous;
}

void setQuietInfo(bool quiet) {
    gQuietInfo = quiet;
}
}  // namespace Log

}  // namespace eng
