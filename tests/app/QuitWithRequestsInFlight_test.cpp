// The shipped game quits cleanly while its requests still wait on a server: against a loopback web
// server that takes every connection and then stalls (its replies dripped a byte at a time, never
// ending within the game's life), each headless online start ends with exit code 0. The HTTP
// client's workers, still connecting and reading when the game quits, are stopped and joined before
// the process's static clean-up.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "testkit/AppShots.h"
#include "testkit/RawServer.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"
#include "velmor_source_dir.h"

namespace {

// A seed per start: each row is a game of its own, so ctest runs them side by side.
class QuitWithRequestsInFlight : public ::testing::TestWithParam<int> {};

TEST_P(QuitWithRequestsInFlight, TheGameExitsCleanly) {
    testkit::TempDir dir;
    const testkit::TestCa ca("Stalling Test Root");
    // Endless 1 KiB chunks: the game's exchanges are busy reading (in the TLS library) when it quits.
    const std::string chunk = "400\r\n" + std::string(1024, 'x') + "\r\n";
    testkit::RawServer server(
        [&](testkit::RawServer::Connection& c, const std::string&) {
            if (!c.send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
            while (c.send(chunk)) {
            }
        },
        ca.issue({"localhost"}, {"127.0.0.1"}));
    const std::string services = dir.file("services");
    std::filesystem::create_directories(services);
    std::ofstream(services + "/ca.pem") << ca.certPem();
    std::ofstream(services + "/endpoints.json")
        << "{\"web\": \"https://127.0.0.1:" << server.port() << "\", \"rooms\": \"127.0.0.1:" << server.port()
        << "\", \"im\": \"127.0.0.1:" << server.port() << "\", \"ca\": \"" << services << "/ca.pem\"}";
    const std::string data = dir.file("data");
    std::filesystem::create_directories(data);

    int rc = -1;
    const std::string out =
        testkit::playGame(VELMOR_APP_PATH, services, VELMOR_SOURCE_DIR "/content", data,
                          "--headless --online local --frames 240 --seed " + std::to_string(GetParam()), rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_GT(server.connectionCount(), 0u) << "the game reached the stalling server";
}

INSTANTIATE_TEST_SUITE_P(Starts, QuitWithRequestsInFlight, ::testing::Range(1, 9));

}  // namespace
