#pragma once
// The switchable debug log: writes only while the debug switch answers true, each line prefixed with
// "see log --- ". The switch is read on every call; until the online settings exist it is the
// constant false, which is also what the online settings answer for it.
#include <exception>
#include <functional>
#include <string_view>

class CDebugLog {
  public:
    static constexpr std::string_view DEFAULT_MSG = "see log --- ";

    // Made on first use, lives for the process.
    static CDebugLog& instance();

    void CDLog(std::string_view text) const;
    void CDWLog(std::string_view text) const;
    void CDELog(std::string_view text) const;
    // An error line with the prefix alone, then the exception on the exception channel.
    void CDLogException(const std::exception& e) const;

    // Where the switch is read: the online settings install their property when they are made; a
    // switch set here (tests flip it) stands before it until it is set back to null.
    static void SetSettingsSwitch(std::function<bool()> showDebug);
    static void SetSwitch(std::function<bool()> showDebug);
    static bool IsOn();

  private:
    CDebugLog() = default;
};
