#pragma once
// Storage for routine coroutine frames. Routines are started all the time while a run plays (every
// laid chunk and placeholder runs a few), and each frame would otherwise be a heap allocation: the
// frames come from per-size free lists instead, so a routine started after another one finished
// reuses its frame. Each thread keeps its own lists (a frame freed on another thread goes to that
// thread's lists); a list keeps a bounded number of spare frames and frees the rest. A size with no
// spare of its own takes one of a larger size (up to twice as large) before it takes the heap.
#include <cstddef>

namespace eng::detail {

void* allocateRoutineFrame(std::size_t size);
void freeRoutineFrame(void* frame, std::size_t size) noexcept;
// Spare frames of this thread's lists, for tests and benchmarks.
std::size_t spareRoutineFrames();

}  // namespace eng::detail

namespace eng {

// Makes this thread's spare frames up to twice the most frames each size has served at once (at a
// quiet moment, such as a run's start): a busier stretch than any before (a flight's landing laid and
// the track behind it dropped at once) then takes spares rather than the heap inside its frames.
void keepRoutineFrameRoom();

}  // namespace eng
