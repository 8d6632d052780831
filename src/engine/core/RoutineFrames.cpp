#include "engine/core/RoutineFrames.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace eng::detail {
namespace {

// Frames are rounded up to a multiple of kGrain; larger ones than kLargest go straight to the heap
// (the largest routine frames a run makes are about 1.2 KB).
constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 8192;
constexpr std::size_t kClasses = kLargest / kGrain;
// Spare frames one size keeps: more than the routines of one laid stretch of track at once.
constexpr std::size_t kSparePerClass = 512;

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::array<FreeFrame*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    ~FrameLists() {
        for (FreeFrame*& head : heads)
            while (head) ::operator delete(static_cast<void*>(std::exchange(head, head->next)));
    }
};

FrameLists& lists() {
    static thread_local FrameLists l;
    return l;
}

std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* allocateRoutineFrame(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t k = classOf(size);
    FrameLists& l = lists();
    // A size whose own list is empty takes a spare of a larger size, up to twice its own: a routine
    // first started late in a run (the first death, a race's finish) then reuses a frame of the
    // track's routines instead of taking the heap in that frame. The frame goes back to the list of
    // the size it now serves, which it still fits.
    const std::size_t reach = std::min(kClasses - 1, 2 * k + 1);
    for (std::size_t c = k; c <= reach; ++c) {
        if (FreeFrame* f = l.heads[c]) {
            l.heads[c] = f->next;
            --l.counts[c];
            return f;
        }
    }
    return ::operator new((k + 1) * kGrain);
}

void freeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size == 0 || size > kLargest) return ::operator delete(frame);
    const std::size_t k = classOf(size);
    FrameLists& l = lists();
    if (l.counts[k] >= kSparePerClass) return ::operator delete(frame);
    l.heads[k] = ::new (frame) FreeFrame{l.heads[k]};
    ++l.counts[k];
}

std::size_t spareRoutineFrames() {
    std::size_t n = 0;
    for (std::size_t c : lists().counts) n += c;
    return n;
}

}  // namespace eng::detail
