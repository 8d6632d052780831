#pragma once
// One memory bound for every HTTP reply being received in the process, whichever stack receives it
// (the in-house client of the online layer and the libcurl facility both draw on it). Each reply is
// capped on its own too, but several hostile replies at once (endless chunked bodies, gzip bombs) could
// otherwise hold many times that cap together.
//
// A reply takes what it holds (the room its buffers take, not only the bytes in them: a buffer that
// grows holds its old and its new room while the bytes move) through a Lease; the lease
// gives it all back when the reply is through, delivered or failed. The bytes a delivered reply keeps
// are its caller's from then on. Big replies may only fill the bound up to a reserve, which stays for
// the first bytes of every reply, so hostile large ones cannot starve the small ones of the game.
//
// Thread-safe: leases are taken and released on any thread; one lease is used by one thread.
#include <atomic>
#include <cstddef>
#include <string>

namespace net {

class ReplyBudget {
  public:
    // What all replies in flight may hold together: what hostile servers can add to the process's
    // memory at most (with the allocator's own room around it), so it is kept small; the biggest reply
    // the game takes (a picture of 8 MiB) still fits beside the reserve.
    static constexpr std::size_t kTotalBytes = 16u << 20;
    // The part of the total that only a reply's first kSmallReplyBytes may use.
    static constexpr std::size_t kReserveBytes = 4u << 20;
    static constexpr std::size_t kSmallReplyBytes = 256u << 10;

    struct Limits {
        std::size_t total = kTotalBytes;
        std::size_t reserve = kReserveBytes;
        std::size_t smallReply = kSmallReplyBytes;
    };

    class Lease {
      public:
        Lease() = default;
        ~Lease() { release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        // Takes n more bytes for this reply; false (and nothing taken) when the replies in flight would
        // pass the bound. A refused reply should fail with refusal().
        bool grow(std::size_t n);
        // Gives back n of the bytes this reply holds (all it holds when n is more): a buffer let go.
        void giveBack(std::size_t n);
        // Gives back everything this reply holds.
        void release();
        std::size_t held() const { return held_; }

      private:
        std::size_t held_ = 0;
    };

    // The bytes held by all leases now, and the most they held at once since the last resetPeak().
    static std::size_t inUse();
    static std::size_t peak();
    static void resetPeak();
    // The failure text of a reply refused by the bound.
    static std::string refusal();

    // Tests: smaller bounds (not while replies are received). Returns the previous ones.
    static Limits setLimitsForTesting(Limits limits);
    static Limits limits();
};

}  // namespace net
