#pragma once
// Delayed calls of a script's own operation by name (the operations it lists with ENG_MESSAGES), on
// scaled time: a call waits while the time scale is 0. Calls run once per frame, right after the
// update phase, in order of due time and then of scheduling; a call scheduled while that phase runs
// waits for the next frame's. Calls go to their script whether or not its node is active (a hidden
// popup still gets its pending steps); a destroyed script's calls are dropped.
//
// Ownership: one per World (World::scheduler()); holds only weak handles to the scripts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Script;
struct TimeState;

class Scheduler {
  public:
    explicit Scheduler(TimeState& time) : time_(&time) {}

    // Calls target's operation `method` after delay scaled seconds, then every repeatRate seconds when
    // repeatRate > 0. False, logged, when the script's type has no operation of that name.
    bool invoke(Script& target, std::string method, float delay, float repeatRate = 0);
    // Cancels the target's pending calls of that operation (all of them when method is empty);
    // answers how many were cancelled.
    int cancel(const Script& target, std::string_view method = {});
    bool isInvoking(const Script& target, std::string_view method = {}) const;
    int pendingCount() const { return static_cast<int>(calls_.size()); }

    // Runs the calls that are due (the frame loop calls this once per frame).
    void run();

  private:
    struct Call {
        Ref<Script> target;
        int targetId = 0;
        std::string method;
        double due = 0;
        float repeat = 0;
        std::uint64_t seq = 0;
        bool cancelled = false;
    };
    TimeState* time_;
    std::vector<Call> calls_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t runLimit_ = 0;  // calls scheduled at or after this sequence wait for the next run
    bool running_ = false;
};

}  // namespace eng
