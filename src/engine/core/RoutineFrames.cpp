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
    // Frames serving each size now, and the most that ever did at once (this thread's frees only: a
    // frame freed on another thread leaves these a little high, which only keeps more room).
    std::array<std::size_t, kClasses> live{};
    std::array<std::size_t, kClasses> most{};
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
    l.most[k] = std::max(l.most[k], ++l.live[k]);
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
    if (l.live[k] > 0) --l.live[k];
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

namespace eng {

void keepRoutineFrameRoom() {
    using namespace detail;
    FrameLists& l = lists();
    for (std::size_t k = 0; k < kClasses; ++k) {
        const std::size_t room = std::min(2 * l.most[k], l.live[k] + kSparePerClass);
        for (std::size_t have = l.live[k] + l.counts[k]; have < room; ++have) {
            l.heads[k] = ::new (::operator new((k + 1) * kGrain)) FreeFrame{l.heads[k]};
            ++l.counts[k];
        }
    }
}

}  // namespace eng
