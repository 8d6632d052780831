#pragma once
// Real seconds for the time limits of network requests: the machine's monotonic clock, never the frame
// clock. A server's pace is real time whatever the game's is: headless play runs frames far faster than
// real time, and a request waited for on frame time gave up on a server that had answered at once.
// Tests move the clock ahead (advanceForTesting) to reach a limit without waiting it out, and may hold
// it (holdForTesting) so that only their own advances move it. Thread-safe.
namespace net {

class NetClock {
  public:
    // Seconds since an arbitrary origin; never goes back.
    static double nowSeconds();
    // Seconds from an earlier reading `then` to now, counted in the clock's whole microseconds. Use it,
    // not `nowSeconds() - then`, to compare an elapsed time with a limit: a reading in seconds is not
    // exact, and across a power of two seconds the plain difference of two readings comes out a hair
    // above or below the microseconds between them, so a limit just reached reads as passed (or not
    // yet). `secondsSince(then) >= limit` is exact for a limit in whole microseconds. A `then` that is
    // no reading (a far past such as lowest() for a time never set, or not a number) gives the plain
    // difference, so it compares as it always did.
    static double secondsSince(double then);
    // Moves this and every later reading ahead by the given seconds (a negative value is ignored).
    static void advanceForTesting(double seconds);
    // Stops the machine's clock from moving the reading: from now on only advanceForTesting does, so
    // a test that steps frames of known length counts exactly the seconds a limit takes, however slow
    // the machine. releaseForTesting lets the reading run on from where it stands (no jump either way).
    static void holdForTesting();
    static void releaseForTesting();
};

}  // namespace net
