// The shipped game's menus as a player's finger reaches them: the crawl (`velmor --crawl`, Crawler.h)
// walks every button from boot, offline and on the local services (the same Services the
// velmor-services program runs, in a folder of the test's own), a fresh profile, a seasoned one and a
// veteran. Every layout the game can open is reached by taps unless CrawlExceptions.h says why not, the
// services refuse nothing, nothing logs a warning or an error, and the back key does what each screen's own
// close button does and never leaves a run waiting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "services/Services.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

// The findings of one kind of the map that no exception knows, one a line with its tap path.
std::string unknownFindings(const nlohmann::json& map, const char* kind) {
    std::string out;
    for (const auto& f : map[kind]) {
        if (f.contains("known")) continue;
        out += "\n  " + f.value("what", f.value("name", std::string())) + " (" + f.value("where", "") + ": " +
               f.value("path", "") + ")";
    }
    return out;
}

TEST(Crawl, EveryScreenIsReachedByTapsOnlineAndOfflineWithoutRefusalsErrorsOrStrayBackKeys) {
    testkit::TempDir dir;
    services::Services::Options o;
    o.dataDir = dir.file("services");
    o.contentDir = VELMOR_SOURCE_DIR "/content";
    const auto running = std::make_unique<services::Services>(o);
    const std::string data = dir.file("game");
    const std::string tmp = dir.file("tmp");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(tmp);
    // Eight steps side by side, as on CI's machines.
    const int jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    int rc = -1;
    const std::string out = testkit::playGame(
        "TMPDIR=" + tmp + " " + std::string(VELMOR_APP_PATH), o.dataDir, VELMOR_SOURCE_DIR "/content", data,
        "--crawl --json --online local --jobs " + std::to_string(jobs), rc);
    // The map is the output's one JSON object; whatever the crawl says on its error stream stands before.
    const std::size_t start = out.find("{\n");
    const nlohmann::json map =
        nlohmann::json::parse(start == std::string::npos ? std::string() : out.substr(start), nullptr, false);
    ASSERT_TRUE(map.is_object()) << out;
    ASSERT_EQ(map["crawls"].size(), 6u) << "offline and online, fresh, seasoned and veteran";
    for (const auto& crawl : map["crawls"]) EXPECT_GT(crawl.value("states", 0), 5) << crawl.dump();
    std::string unreached;
    for (const auto& u : map["unreached"])
        if (!u.contains("known")) unreached += " " + u.value("name", "");
    EXPECT_EQ(unreached, "") << "layouts no tap reaches";
    EXPECT_EQ(unknownFindings(map, "refused"), "") << "requests the services refused";
    EXPECT_EQ(unknownFindings(map, "problems"), "") << "warning and error lines";
    EXPECT_EQ(unknownFindings(map, "backKeys"), "") << "back keys that differ from the close button";
    EXPECT_EQ(unknownFindings(map, "waitingRuns"), "") << "back keys that left a run waiting";
    EXPECT_EQ(unknownFindings(map, "failedSteps"), "") << "steps that crashed or hung";
    EXPECT_EQ(unknownFindings(map, "overlaps"), "") << "shown labels over one another at rest";
    EXPECT_EQ(map.value("faults", -1), 0);
    EXPECT_EQ(rc, map.value("faults", -1) == 0 ? 0 : 1);
    // An exception the crawl no longer needs is said, not failed: whoever mends a path removes its entry.
    if (!map["exceptionsReachedNow"].empty())
        std::printf("crawl: reached now, to remove from the exceptions: %s\n",
                    map["exceptionsReachedNow"].dump().c_str());
    std::printf("crawl: %.1f s on %d jobs\n", map.value("seconds", 0.0), jobs);
}

}  // namespace
