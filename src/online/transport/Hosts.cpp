/*
 * Keeps one record per host under a single mutex and turns a back-off into a point in time until
 * which the host is blocked. The writers store that time and the length of the wait, since the
 * growing back-off doubles the stored length. GetBackOffSeconds compares the time with the clock,
 * so a block runs out by itself.
 */
#include "online/transport/Hosts.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace Tovrik::HTTP::Internal {

namespace {

struct Table {
    std::mutex lock;
    std::map<std::string, Hosts::HostData> _hostData;  // host text compared exactly
};

Table& table() {
    static Table t;
    return t;
}

DateTime now() {
    return std::chrono::system_clock::now();
}

DateTime plusSeconds(DateTime t, double seconds) {
    // Bounded so that a huge Retry-After cannot overflow the clock's arithmetic.
    seconds = std::clamp(seconds, 0.0, 100.0 * 366 * 86400);
    return t + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(seconds));
}

}  // namespace

void Hosts::BackOff(const std::string& host, double minTime, double maxTime) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    HostData& d = t._hostData[host];
    // With minTime 2 and maxTime 60, repeated calls wait 2, 4, 8, 16, 32 and then 60 seconds: the
    // first finds 0 and rises to 2, and 2 x 32 = 64 is cut to 60.
    d.lastBackOffDuration = std::min(maxTime, std::max(minTime, 2 * d.lastBackOffDuration));
    d.backOffUntil = plusSeconds(now(), d.lastBackOffDuration);
}

void Hosts::BackOff(const std::string& host, double seconds) {
    // No lock is taken here, because the overload it calls locks the same non-recursive mutex.
    BackOff(host, plusSeconds(now(), seconds));
}

void Hosts::BackOff(const std::string& host, DateTime until) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    HostData& d = t._hostData[host];
    d.backOffUntil = until;
    // The time left counts as the previous duration: right after a fixed wait of 30 seconds, a
    // growing one doubles it to nearly 60.
    const double left = std::chrono::duration<double>(until - now()).count();
    d.lastBackOffDuration = left < 0 ? 0 : left;
}

void Hosts::DontBackOff(const std::string& host) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t._hostData.find(host);
    if (it == t._hostData.end()) return;
    // Zero makes the next growing back-off start at its minTime again.
    it->second.lastBackOffDuration = 0;
    it->second.backOffUntil = DateTime::min();
}

double Hosts::GetBackOffSeconds(const std::string& host) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t._hostData.find(host);
    if (it == t._hostData.end()) return 0;
    const DateTime n = now();
    // Tested before the subtraction below, which would overflow for an unblocked host's
    // DateTime::min().
    if (n >= it->second.backOffUntil) return 0;
    return std::chrono::duration<double>(it->second.backOffUntil - n).count();
}

void Hosts::Log(const std::string& msg) {
    eng::Log::info("[Hosts] " + msg);
}

Hosts::HostData Hosts::Peek(const std::string& host) {
    Table& t = table();
    std::lock_guard guard(t.lock);
    auto it = t._hostData.find(host);
    return it == t._hostData.end() ? HostData{} : it->second;
}

void Hosts::ClearForTesting() {
    Table& t = table();
    std::lock_guard guard(t.lock);
    t._hostData.clear();
}

}  // namespace Tovrik::HTTP::Internal
