#pragma once
// No test reaches outside the machine: the test main keeps every connection to loopback names
// (net::ReachPolicy) and fails the running test on any attempt to look up another name. A test that
// looks a name up on purpose (to see the failure handled) counts the refusals for a scope instead.
#include <atomic>
#include <memory>

namespace testkit {

// Loopback only from now on, and a refused lookup fails the running test (the test main calls it).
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
