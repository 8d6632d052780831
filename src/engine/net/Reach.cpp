/*
 * Decides whether a host may be contacted and limits how often an unreachable one is reported.
 * refuse() is the gate: it weighs the host against the process-wide reach, tells the handler of a
 * name outside the machine and writes the reason; refusal() wraps it for callers that want a
 * string. Separately, warnUnreachable() remembers for each host until when to stay silent. The
 * shared state sits in atomics or behind one of two mutexes.
 */
#include "engine/net/Reach.h"

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace net {

namespace {

Reach fromEnvironment() {
    const char* v = std::getenv("VELMOR_REACH");
    const std::string_view text = v ? v : "";
    if (text == "nowhere") return Reach::Nowhere;
    if (text == "loopback") return Reach::LoopbackOnly;
    return Reach::Anywhere;
}

std::atomic<Reach>& reach() {
    // The environment is read once, at first use; later changes to the variable have no effect,
    // while set() replaces the value.
    static std::atomic<Reach> r{fromEnvironment()};
    return r;
}

std::mutex& handlerMutex() {
    static std::mutex m;
    return m;
}

std::function<void(std::string_view)>& handler() {
    static std::function<void(std::string_view)> h;
    return h;
}

struct Warned {
    std::mutex mutex;
    // The time before which a host gets no new warning. std::less<> allows a lookup by string_view
    // without building a string.
    std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> until;
};

Warned& warned() {
    static Warned w;
    return w;
}

std::atomic<bool> gQuiet{false};

}  // namespace

Reach ReachPolicy::current() {
    return reach().load();
}

void ReachPolicy::set(Reach r) {
    reach().store(r);
}

bool ReachPolicy::isLoopbackName(std::string_view host) {
    if (host == "localhost" || host == "localhost.") return true;
    if (host == "::1" || host == "[::1]") return true;
    // Without a heap block: the check runs on every transfer's start.
    char text[INET_ADDRSTRLEN] = {};
    // INET_ADDRSTRLEN is 16, so 15 characters fit with the closing zero, the length of
    // 255.255.255.255.
    if (host.empty() || host.size() >= sizeof text) return false;
    host.copy(text, host.size());
    in_addr v4{};
    return ::inet_pton(AF_INET, text, &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::string ReachPolicy::refusal(std::string_view host) {
    std::string why;
    refuse(host, why);
    return why;
}

bool ReachPolicy::refuse(std::string_view host, std::string& why) {
    // No host, no lookup and no connection: the transport refuses the address itself.
    if (host.empty()) return false;
    switch (current()) {
        case Reach::Anywhere:
            return false;
        case Reach::Nowhere:
            why.assign("online services are off: no connection to ").append(host);
            return true;
        case Reach::LoopbackOnly:
            break;
    }
    if (isLoopbackName(host)) return false;
    std::function<void(std::string_view)> h;
    {
        // Copied under the lock but called after its release, so a handler may itself call
        // onRefusal() without deadlock.
        std::lock_guard lock(handlerMutex());
        h = handler();
    }
    if (h) h(host);
    why.assign("refused to look up ").append(host).append(": only this machine may be reached");
    return true;
}

void ReachPolicy::onRefusal(std::function<void(std::string_view host)> h) {
    std::lock_guard lock(handlerMutex());
    handler() = std::move(h);
}

void ReachPolicy::setQuiet(bool quiet) {
    gQuiet.store(quiet, std::memory_order_relaxed);
}

bool ReachPolicy::warnUnreachable(std::string_view host, std::string_view error) {
    if (current() == Reach::Nowhere || gQuiet.load(std::memory_order_relaxed)) return false;
    const auto now = std::chrono::steady_clock::now();
    Warned& w = warned();
    {
        // The check and the new time share one lock, so of two threads failing on a host at once
        // only one warns.
        std::lock_guard lock(w.mutex);
        auto it = w.until.find(host);
        if (it != w.until.end() && now < it->second) return false;
        const auto next = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(kQuietSeconds));
        if (it == w.until.end())
            w.until.emplace(std::string(host), next);
        else
            it->second = next;
    }
    eng::Log::warning("net: " + std::string(host) + " cannot be reached (" + std::string(error) +
                      "); its requests fail without a further warning for " +
                      std::to_string(static_cast<int>(kQuietSeconds)) + " s");
    return true;
}

void ReachPolicy::forgetWarnings() {
    Warned& w = warned();
    std::lock_guard lock(w.mutex);
    w.until.clear();
}

std::string_view ReachPolicy::hostOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // Handled before the cut at the colon below, as an IPv6 address has colons itself; an unclosed
    // bracket gives an empty host.
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        return close == std::string_view::npos ? std::string_view() : rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find(':'));
}

}  // namespace net
