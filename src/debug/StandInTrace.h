#pragma once
// Calls made to the stand-ins of subsystems that are not built yet, in call order. Tests check the run
// controller's ordered side effects against it; each stand-in is replaced by its real subsystem later.
#include <algorithm>
#include <string>
#include <vector>

class StandInTrace {
  public:
    static void Record(std::string call) {
        if (enabled()) calls().push_back(std::move(call));
    }
    // A fixed call name: no text is made while the trace is off (a name past the short-string room
    // would be a heap block per call). Callers composing a text check enabled() before composing it.
    static void Record(const char* call) {
        if (enabled()) calls().emplace_back(call);
    }
    static std::vector<std::string>& calls() {
        static std::vector<std::string> c;
        return c;
    }
    static void Clear() { calls().clear(); }
    // Off by default so long sessions do not grow it; tests switch it on.
    static bool& enabled() {
        static bool on = false;
        return on;
    }
    static int Count(const std::string& call) {
        return static_cast<int>(std::count(calls().begin(), calls().end(), call));
    }
    // Position of the first matching call, or -1.
    static int IndexOf(const std::string& call) {
        auto it = std::find(calls().begin(), calls().end(), call);
        return it == calls().end() ? -1 : static_cast<int>(it - calls().begin());
    }
};
