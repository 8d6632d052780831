/*
 * Prefixes debug text and hands it to the engine log, provided IsOn answers true for that call.
 * IsOn draws on two stored functions, one per setter, and with neither stored the log stays quiet.
 */
#include "framework/analytics/CDebugLog.h"

#include <string>

#include "engine/core/Log.h"

namespace {
// Built on first call, so a setter may run during static initialization of another source file.
std::function<bool()>& switchFn() {
    static std::function<bool()> fn;
    return fn;
}
std::function<bool()>& settingsFn() {
    static std::function<bool()> fn;
    return fn;
}
std::string prefixed(std::string_view text) {
    std::string s(CDebugLog::DEFAULT_MSG);
    s += text;
    return s;
}
}  // namespace

CDebugLog& CDebugLog::instance() {
    static CDebugLog log;
    return log;
}

void CDebugLog::SetSwitch(std::function<bool()> showDebug) {
    switchFn() = std::move(showDebug);
}
void CDebugLog::SetSettingsSwitch(std::function<bool()> showDebug) {
    settingsFn() = std::move(showDebug);
}
bool CDebugLog::IsOn() {
    // A stored override decides alone: when it answers false, settingsFn is not asked.
    if (switchFn()) return switchFn()();
    return settingsFn() ? settingsFn()() : false;
}

void CDebugLog::CDLog(std::string_view text) const {
    if (IsOn()) eng::Log::info(prefixed(text));
}
void CDebugLog::CDWLog(std::string_view text) const {
    if (IsOn()) eng::Log::warning(prefixed(text));
}
void CDebugLog::CDELog(std::string_view text) const {
    if (IsOn()) eng::Log::error(prefixed(text));
}
void CDebugLog::CDLogException(const std::exception& e) const {
    if (!IsOn()) return;
    eng::Log::error(DEFAULT_MSG);
    eng::Log::exception(e.what());
}
