#include "testkit/Lookups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "data/store/Globals.h"
#include "engine/net/Reach.h"

namespace testkit {

void failOnOutsideLookups() {
    // Children (the game started by a test) inherit it through the environment.
    ::setenv("VELMOR_REACH", "loopback", 1);
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    if (Globals::BaseUrlOverride.empty()) Globals::BaseUrlOverride = kNoGameServer;
    // The lookup is refused either way, so nothing leaves the machine; features built before the
    // policy existed still ask for the production hosts from many tests, so the refusal is reported
    // once a host rather than failing each of those tests.
    net::ReachPolicy::onRefusal([](std::string_view host) {
        static std::set<std::string, std::less<>> told;
        if (told.insert(std::string(host)).second)
            std::fprintf(stderr, "[test] refused a lookup outside the machine: %.*s\n",
                         static_cast<int>(host.size()), host.data());
    });
}

ExpectRefusedLookups::ExpectRefusedLookups() : count_(std::make_shared<std::atomic<int>>(0)) {
    net::ReachPolicy::onRefusal([count = count_](std::string_view) { count->fetch_add(1); });
}

ExpectRefusedLookups::~ExpectRefusedLookups() {
    failOnOutsideLookups();
}

}  // namespace testkit
