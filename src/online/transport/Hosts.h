#pragma once
// The process-wide per-host back-off table: until when requests to a host must not be made. Entries
// are made on the first back-off and kept for the run; nothing is saved. Every operation holds the
// table's lock for its whole read-modify-write.
#include <string>

#include "online/transport/Headers.h"

namespace Tovrik::HTTP::Internal {

class Hosts {
  public:
    struct HostData {
        DateTime backOffUntil = DateTime::min();  // min: not blocked
        double lastBackOffDuration = 0;           // seconds
    };

    // Exponential: min(maxTime, max(minTime, 2 x the previous duration)) from now.
    static void BackOff(const std::string& host, double minTime, double maxTime);
    static void BackOff(const std::string& host, double seconds);
    static void BackOff(const std::string& host, DateTime until);
    static void DontBackOff(const std::string& host);
    // Seconds left while the host is blocked, else 0.
    static double GetBackOffSeconds(const std::string& host);
    static void Log(const std::string& msg);

    // For tests: the entry (default when missing) and a way to start from an empty table.
    static HostData Peek(const std::string& host);
    static void ClearForTesting();
};

}  // namespace Tovrik::HTTP::Internal
