#include "testkit/Lookups.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/store/Globals.h"
#include "engine/net/Reach.h"

namespace testkit {

void failOnOutsideLookups() {
    // Children (the game started by a test) inherit it through the environment.
    ::setenv("VELMOR_REACH", "loopback", 1);
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    if (Globals::BaseUrlOverride.empty()) Globals::BaseUrlOverride = kNoGameServer;
    // The lookup is refused, so nothing leaves the machine, and the running test fails: code under test
    // that names a host outside the machine was never meant to be answered by a stand-in of this suite.
    net::ReachPolicy::onRefusal([](std::string_view host) {
        ADD_FAILURE() << "a lookup outside the machine: " << host
                      << " (point the code under test at a loopback stand-in or at testkit::kNoGameServer)";
    });
}

ExpectRefusedLookups::ExpectRefusedLookups() : count_(std::make_shared<std::atomic<int>>(0)) {
    net::ReachPolicy::onRefusal([count = count_](std::string_view) { count->fetch_add(1); });
}

ExpectRefusedLookups::~ExpectRefusedLookups() {
    failOnOutsideLookups();
}

}  // namespace testkit
