/*
 * Counts the bytes held by all leases in one atomic and refuses growth past a limit. grow()
 * reserves in the shared count before adding to the lease's own held_, and giveBack() and
 * release() take the same amount out of both, so the two stay in step.
 */
#include "engine/net/ReplyBudget.h"

#include <algorithm>

namespace net {

namespace {

std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};
std::atomic<std::size_t> gTotal{ReplyBudget::kTotalBytes};
std::atomic<std::size_t> gReserve{ReplyBudget::kReserveBytes};
std::atomic<std::size_t> gSmall{ReplyBudget::kSmallReplyBytes};

}  // namespace

bool ReplyBudget::Lease::grow(std::size_t n) {
    if (n == 0) return true;
    const std::size_t total = gTotal.load(std::memory_order_relaxed);
    // Capped at the total, so that total - reserve below cannot wrap round.
    const std::size_t reserve = std::min(gReserve.load(std::memory_order_relaxed), total);
    // Bytes past a reply's first smallReply may not reach into the reserve.
    const bool small = held_ + n <= gSmall.load(std::memory_order_relaxed);
    // With the default limits, a lease holding 200 KiB that asks for 100 KiB more passes 256 KiB,
    // so it is refused if the use of all leases would exceed 12 MiB, not 16.
    const std::size_t limit = small ? total : total - reserve;
    std::size_t now = gInUse.load(std::memory_order_relaxed);
    do {
        // Written without now + n, which could overflow. A failed exchange reloads now, so the
        // limit is checked again.
        if (n > limit || now > limit - n) return false;
    } while (!gInUse.compare_exchange_weak(now, now + n, std::memory_order_acq_rel));
    held_ += n;
    const std::size_t after = now + n;
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    while (after > peak && !gPeak.compare_exchange_weak(peak, after, std::memory_order_relaxed)) {
    }
    return true;
}

void ReplyBudget::Lease::giveBack(std::size_t n) {
    // Clamped so that a lease cannot take other leases' bytes out of the shared count.
    n = std::min(n, held_);
    if (n == 0) return;
    gInUse.fetch_sub(n, std::memory_order_acq_rel);
    held_ -= n;
}

void ReplyBudget::Lease::release() {
    if (held_ == 0) return;
    gInUse.fetch_sub(held_, std::memory_order_acq_rel);
    held_ = 0;
}

std::size_t ReplyBudget::inUse() {
    return gInUse.load();
}

std::size_t ReplyBudget::peak() {
    return gPeak.load();
}

void ReplyBudget::resetPeak() {
    gPeak.store(gInUse.load());
}

std::string ReplyBudget::refusal() {
    const std::size_t total = gTotal.load();
    const std::string bound =
        total % (1u << 20) == 0 ? std::to_string(total >> 20) + " MiB" : std::to_string(total) + " bytes";
    return "the replies being received together passed their memory bound of " + bound;
}

ReplyBudget::Limits ReplyBudget::setLimitsForTesting(Limits next) {
    const Limits before = limits();
    gTotal.store(next.total);
    gReserve.store(next.reserve);
    gSmall.store(next.smallReply);
    return before;
}

ReplyBudget::Limits ReplyBudget::limits() {
    return Limits{gTotal.load(), gReserve.load(), gSmall.load()};
}

}  // namespace net
