#pragma once
// Work handed to the main thread from anywhere: HTTP completions, native callbacks, delayed messages.
// Static state. post() may be called from any thread; drain() only from the main thread, once per frame
// at the frame's first phase ("apply completed async work").
//
// drain() runs exactly the tasks that were queued when it began, in posting order (so completions are
// applied in completion order). A task posted while draining — including by a task being run — waits
// for the next drain: "one frame later" is therefore one re-post.
#include <cstddef>
#include <functional>

namespace eng {

class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    static void post(Task task);
    // Runs the tasks queued before the call; answers how many ran. A task that throws is logged as an
    // exception and the rest still run.
    static std::size_t drain();
    static std::size_t pending();
    // Drops every queued task without running it (tests).
    static void clear();
};

}  // namespace eng
