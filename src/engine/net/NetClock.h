#pragma once
// Real seconds for the time limits of network requests: the machine's monotonic clock, never the frame
// clock. A server's pace is real time whatever the game's is: headless play runs frames far faster than
// real time, and a request waited for on frame time gave up on a server that had answered at once.
// Tests move the clock ahead (advanceForTesting) to reach a limit without waiting it out. Thread-safe.
namespace net {

class NetClock {
  public:
    // Seconds since an arbitrary origin; never goes back.
    static double nowSeconds();
    // Moves this and every later reading ahead by the given seconds (a negative value is ignored).
    static void advanceForTesting(double seconds);
};

}  // namespace net
