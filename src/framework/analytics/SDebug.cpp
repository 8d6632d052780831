/*
 * Forwards messages to the engine log at info, warning, error or exception level. The format
 * variants first build the whole text through Format and then log it like a plain message. Format
 * makes one pass from left to right and copies whatever it does not recognise, so a malformed
 * placeholder shows up in the log instead of failing.
 */
#include "framework/analytics/SDebug.h"

#include <vector>

#include "engine/core/Log.h"

void SDebug::Log(std::string_view message, const eng::Node*) {
    eng::Log::info(message);
}
void SDebug::LogWarning(std::string_view message, const eng::Node*) {
    eng::Log::warning(message);
}
void SDebug::LogError(std::string_view message, const eng::Node*) {
    eng::Log::error(message);
}

void SDebug::LogFormat(std::string_view format, std::initializer_list<std::string> args) {
    eng::Log::info(Format(format, args));
}
void SDebug::LogWarningFormat(std::string_view format, std::initializer_list<std::string> args) {
    eng::Log::warning(Format(format, args));
}
void SDebug::LogErrorFormat(std::string_view format, std::initializer_list<std::string> args) {
    eng::Log::error(Format(format, args));
}

void SDebug::LogException(const std::exception& e, const eng::Node*) {
    eng::Log::exception(e.what());
}

std::string SDebug::Format(std::string_view format, std::initializer_list<std::string> args) {
    std::vector<const std::string*> list;
    // Pointers avoid copying the strings; they stay valid because the argument list outlives this
    // call.
    for (const std::string& a : args) list.push_back(&a);
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = format.find('}', i + 1);
            // The strict comparison leaves "{}" as literal text, since it has no digits to read.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && index < list.size()) {
                    // Inserted text is not scanned again, so braces inside an argument stay as
                    // they are.
                    out += *list[index];
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        // Also reached by a rejected placeholder: only its "{" is copied here, and the scan goes
        // on with the next character, so "{0:x}" survives whole.
        out += c;
    }
    return out;
}
