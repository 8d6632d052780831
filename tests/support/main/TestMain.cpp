// The main of every test program. The tests run in a home of their own (testkit::TestHome), so a test
// program run by hand, outside ctest, cannot write into the player's real data folder; a test that leaves
// anything in that home fails the program, naming what it left. Nothing outside the machine is looked up or
// reached (testkit/Lookups.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testkit/Lookups.h"
#include "testkit/TestHome.h"

int main(int argc, char** argv) {
    // Before anything reads the environment: the folders are chosen from it on first use.
    const testkit::TestHome home;
    testkit::failOnOutsideLookups();
    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (const std::vector<std::string> left = home.Leftovers(); !left.empty()) {
        std::fprintf(stderr, "A test wrote into the home folder (HOME=%s), which tests must leave empty:\n",
                     home.home().c_str());
        for (const std::string& path : left) std::fprintf(stderr, "  %s\n", path.c_str());
        status = 1;
    }
    return status;
}
