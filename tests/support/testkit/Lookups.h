#pragma once
// No test reaches outside the machine: the test main keeps every connection to loopback names
// (net::ReachPolicy) and fails the running test on any attempt to look up another name, and the game
// server's base address points at a closed loopback port (kNoGameServer) unless a test names its own
// stand-in, so code under test that posts without one fails at once, as a game without a network does.
// A test that looks a name up on purpose (to see the failure handled) counts the refusals for a scope.
#include <atomic>
#include <memory>

namespace testkit {

// Nothing listens there (the discard port); tests put it back where they would clear the override.
inline constexpr const char* kNoGameServer = "http://127.0.0.1:9";

// Loopback only from now on, a refused lookup fails the running test, and the game server is
// kNoGameServer (the test main calls it).
void failOnOutsideLookups();

class ExpectRefusedLookups {
  public:
    ExpectRefusedLookups();
    ~ExpectRefusedLookups();
    ExpectRefusedLookups(const ExpectRefusedLookups&) = delete;
    ExpectRefusedLookups& operator=(const ExpectRefusedLookups&) = delete;
    int count() const { return count_->load(); }

  private:
    // Shared with the counting handler, which a connection attempt on another thread may still hold.
    std::shared_ptr<std::atomic<int>> count_;
};

}  // namespace testkit
