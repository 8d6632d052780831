#pragma once
// Where this process may connect: anywhere, only to this machine, or nowhere. Every place that looks a
// name up or opens a connection (the libcurl transfers, the in-house HTTP client, the frame sockets of
// the room and messaging clients) asks here first, so a game told to stay offline sends nothing and a
// test suite never reaches, or even resolves, a host outside the machine.
//
// The reach starts as VELMOR_REACH says ("nowhere", "loopback"; anything else or unset: anywhere) and
// the game sets it from its --online option. Thread-safe.
#include <functional>
#include <string>
#include <string_view>

namespace net {

enum class Reach { Anywhere, LoopbackOnly, Nowhere };

class ReachPolicy {
  public:
    static Reach current();
    static void set(Reach reach);

    // "localhost" (and "localhost."), IPv4 addresses in 127/8 and the IPv6 loopback ("::1", "[::1]"):
    // names the machine answers itself, without asking a name server.
    static bool isLoopbackName(std::string_view host);

    // Why a connection to the host must not be made under the current reach, or "" when it may (also for
    // an empty host, which no transport can connect to). A refusal of a name outside the machine under
    // LoopbackOnly also goes to the refusal handler.
    static std::string refusal(std::string_view host);
    // The same written over the caller's text (its room kept) when refused, which it answers; the text
    // is left as it was otherwise.
    static bool refuse(std::string_view host, std::string& why);

    // Called (on whatever thread asked) with each host refused under LoopbackOnly; empty: none.
    // The test programs fail the running test from it.
    static void onRefusal(std::function<void(std::string_view host)> handler);

    // A request to the host got no reply (no name, no connection, refused, timed out): one warning
    // per host and period (kQuietSeconds of the monotonic clock) instead of one per request; none at all
    // while the reach is Nowhere, which the game announces once itself. Answers whether it warned.
    static constexpr double kQuietSeconds = 60.0;
    static bool warnUnreachable(std::string_view host, std::string_view error);
    // No such warning at all from now on (quiet) or again (not): for a process whose requests are
    // meant to fail, such as a screen shown with sample data in place of the servers' replies.
    static void setQuiet(bool quiet);
    // Tests: every host may warn again.
    static void forgetWarnings();

    // The host of an absolute address ("https://user@host:443/x" -> "host", "[::1]" kept bracketed);
    // a view into the text, empty when it has none.
    static std::string_view hostOf(std::string_view url);
};

}  // namespace net
