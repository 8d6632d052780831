#include "testkit/Lookups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/store/Globals.h"
#include "engine/net/Reach.h"

namespace testkit {

void failOnOutsideLookups() {
    // Children (the game started by a test) inherit it through the environment.
    ::setenv("VELMOR_REACH", "loopback", 1);
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    if (Globals::BaseUrlOverride.empty()) Globals::BaseUrlOverride = kNoGameServer;
    net::ReachPolicy::onRefusal([](std::string_view host) {
        ADD_FAILURE() << "a name outside the machine was to be looked up: " << host;
    });
}

ExpectRefusedLookups::ExpectRefusedLookups() : count_(std::make_shared<std::atomic<int>>(0)) {
    net::ReachPolicy::onRefusal([count = count_](std::string_view) { count->fetch_add(1); });
}

ExpectRefusedLookups::~ExpectRefusedLookups() {
    failOnOutsideLookups();
}

}  // namespace testkit
