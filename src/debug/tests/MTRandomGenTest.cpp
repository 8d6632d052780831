#include "debug/tests/MTRandomGenTest.h"

#include "framework/random/MTRandomGen.h"

namespace NORVAK::Common::Utilities {

std::string MTRandomGenTest::TestIncrement() {
    constexpr int kSkipped = 10000;
    MTRandomGen first(123554, 0);
    for (int i = 0; i < kSkipped; ++i) first.NextUint();
    MTRandomGen second(first.Seed(), first.SeedIncrement());
    std::string fails;
    for (int i = 0; i < 100; ++i) {
        const uint32_t a = first.NextUint();
        const uint32_t b = second.NextUint();
        if (a != b)
            fails += " Increment: " + std::to_string(kSkipped + i) + " " + std::to_string(a) + "/" +
                     std::to_string(b) + " FAIL\n";
    }
    if (!fails.empty()) return "MTRandomGenTest.TestIncrement: FAILED\n" + fails;
    return "MTRandomGenTest.TestIncrement: SUCCESS";
}

}  // namespace NORVAK::Common::Utilities
