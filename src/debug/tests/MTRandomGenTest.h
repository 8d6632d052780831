#pragma once
// The generator's skip-ahead check: a generator rebuilt from another's seed and draw count must go on
// with the very numbers the other draws next.
#include <string>

namespace NORVAK::Common::Utilities {

class MTRandomGenTest {
  public:
    // "MTRandomGenTest.TestIncrement: SUCCESS", or "...: FAILED" and one line per differing pair.
    static std::string TestIncrement();
};

}  // namespace NORVAK::Common::Utilities
