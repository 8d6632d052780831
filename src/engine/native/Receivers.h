#pragma once
// Native callbacks: the native side sends method(text) to a receiver named like a scene object
// ("DeviceUtility Receiver"). A message is delivered on the main thread, at the frame's first phase, a
// number of frames after it was sent (at least one): to the active scene object of that name, through
// its scripts' named operations (Messages.h, argument std::string); when no script there lists the
// operation, to the function registered under the name (receivers that are not scene objects).
// A message that reaches neither is logged as a warning and dropped.
// Main thread only, except sendMessage, which may be called from any thread.
#include <functional>
#include <string>

namespace native {

using ReceiverFn = std::function<void(const std::string& method, const std::string& text)>;

class Receivers {
  public:
    // Replaces a receiver of the same name.
    static void add(const std::string& name, ReceiverFn fn);
    static void remove(const std::string& name);
    static bool has(const std::string& name);
    static void clear();
    // Delivers now; false (and a warning) when no receiver has the name.
    static bool deliver(const std::string& name, const std::string& method, const std::string& text);
};

// Queues method(text) for the receiver, delivered after delayFrames drains of the main-thread queue
// (values below 1 count as 1).
void sendMessage(const std::string& receiver, const std::string& method, const std::string& text,
                 int delayFrames = 1);

}  // namespace native
