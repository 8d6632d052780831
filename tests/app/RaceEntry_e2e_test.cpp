// Ranked races of the shipped game from the fight button to the rewards, each game a headless process
// of its own against the local services (run in this test, in a folder of its own): one game against
// two robots, two games and three games racing each other. Every game presses the prop race home's
// fight button, is matched into one room, lays the same seeded track, sees the others move, sees every
// prop reach its racer on the same race frame as the others do, finishes, gets one settlement, one of
// each result screen and its place's coins once, and still has them after a restart.
//
// The races are short (--race-length) and the games end themselves once the placings have shown; the
// match maker waits long enough that a slow start neither leaves a game to robots nor splits a room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "services/Services.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

// The coins of each place in the local services' season.
const std::map<int, int> kPlaceCoins = {{1, 300}, {2, 200}, {3, 100}};

struct RaceServices {
    testkit::TempDir dir;
    std::unique_ptr<services::Services> running;

    explicit RaceServices(services::RaceMatch::Waits waits) {
        services::Services::Options o;
        o.dataDir = dir.file("services");
        o.contentDir = VELMOR_SOURCE_DIR "/content";
        o.raceWaits = waits;
        // Every game hears of the start at once over loopback: a short lead is enough.
        o.raceStartDelay = 2.0f;
        running = std::make_unique<services::Services>(o);
    }

    // The game's output (both streams); rc is its exit code. exe: the game, or a test build of it.
    std::string play(const std::string& data, const std::string& args, int& rc,
                     const char* exe = VELMOR_APP_PATH) const {
        return testkit::playGame(exe, dir.file("services"), VELMOR_SOURCE_DIR "/content", data, args, rc);
    }
};

std::vector<std::smatch> raceLines(const std::string& out, const std::regex& line) {
    std::vector<std::smatch> found;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) found.push_back(*it);
    return found;
}

std::string only(const std::string& out, const std::regex& line, int group = 1) {
    const auto found = raceLines(out, line);
    EXPECT_EQ(found.size(), 1u) << "one line of " << line.mark_count() << "-group pattern\n" << out;
    return found.empty() ? std::string() : found[0][group].str();
}

// What a game saw of its race, read from its output.
struct Seen {
    std::string room, track, settled;
    int kind = 0, index = -1, place = 0, wins = -1, coins = -1;
    bool finished = false;
    std::map<std::string, float> others;  // how far each other racer was seen
    // Each prop that reached a racer: (prop, sender, racer) to its race frames in order.
    std::map<std::tuple<std::string, int, int>, std::vector<int>> hits;
};

Seen read(const std::string& out) {
    Seen s;
    std::smatch m;
    if (std::regex_search(
            out, m,
            std::regex("velmor race: matched in room ([a-z0-9]+) with [0-9]+ players \\(room kind "
                       "([0-9])\\), shared index (-?[0-9]+)"))) {
        s.room = m[1];
        s.kind = std::stoi(m[2]);
        s.index = std::stoi(m[3]);
    }
    s.track = only(out, std::regex("velmor race: track ([^\\n]*)"));
    s.settled = only(out, std::regex("velmor race: settled \\([0-9]+\\):([^\\n]*)"));
    if (std::regex_search(s.settled, m,
                          std::regex(" \\(this game\\) place ([0-9]+)( \\(not finished\\))?"))) {
        s.place = std::stoi(m[1]);
        s.finished = !m[2].matched;
    }
    s.settled = std::regex_replace(s.settled, std::regex(" \\(this game\\)"), "");
    for (const auto& r : raceLines(out, std::regex("velmor race: racer (-?[0-9]+) seen up to (-?[0-9]+)")))
        s.others[r[1].str()] = std::stof(r[2].str());
    for (const auto& r : raceLines(out, std::regex("velmor race: race frame (-?[0-9]+), ([A-Za-z]+) of racer "
                                                   "(-?[0-9]+) reached racer (-?[0-9]+)")))
        s.hits[{r[2].str(), std::stoi(r[3]), std::stoi(r[4])}].push_back(std::stoi(r[1]));
    const auto data = raceLines(out, std::regex("velmor race: result screen RealPVPResultData, wins"));
    EXPECT_EQ(data.size(), 1u) << "one points screen\n" << out;
    const auto entry = raceLines(
        out, std::regex("velmor race: result screen RealPVPResultEntry, wins ([0-9]+), coins ([0-9]+)"));
    EXPECT_EQ(entry.size(), 1u) << "one placings screen\n" << out;
    if (!entry.empty()) {
        s.wins = std::stoi(entry[0][1]);
        s.coins = std::stoi(entry[0][2]);
    }
    return s;
}

// Whether the chunks of `track` (names joined by commas) are the first ones of `route`.
bool startsTheRoute(const std::string& track, const std::string& route) {
    return track == route || (route.size() > track.size() && route.compare(0, track.size(), track) == 0 &&
                              route[track.size()] == ',');
}

// Whether every finisher of a settlement ("UID place N" each, " (not finished)" after an unfinished
// one) is placed before every racer the close caught.
bool finishersFirst(const std::string& settled) {
    static const std::regex entry("[0-9]+ place [0-9]+( \\(not finished\\))?");
    bool caughtSeen = false;
    for (std::sregex_iterator it(settled.begin(), settled.end(), entry), end; it != end; ++it) {
        const bool caught = (*it)[1].matched;
        if (caughtSeen && !caught) return false;
        caughtSeen = caughtSeen || caught;
    }
    return true;
}

struct RaceCase {
    const char* name;
    int games;
    int kind;    // the room kind the match makes
    int length;  // of the route: games racing each other need room for a box or two to be fired
};

void PrintTo(const RaceCase& c, std::ostream* os) {
    *os << c.name;
}

class RaceEntryGames : public ::testing::TestWithParam<RaceCase> {};

}  // namespace

TEST_P(RaceEntryGames, RaceFromTheFightButtonToTheirRewardsOnce) {
    const RaceCase c = GetParam();
    // A lone game meets its robots at once; games racing each other wait for one another.
    services::RaceMatch::Waits waits;
    waits.robots = c.games > 1 ? 60 : 0;
    if (c.games > 2) waits.pair = 60;
    RaceServices local(waits);
    const auto n = static_cast<std::size_t>(c.games);
    std::vector<testkit::TempDir> data(n);
    std::vector<std::string> out(n);
    std::vector<int> rc(n, -1);
    {
        std::vector<std::thread> games;
        for (std::size_t i = 0; i < n; ++i)
            games.emplace_back([&, i] {
                out[i] = local.play(data[i].path(),
                                    "--headless --seed 8 --frames 4800 --online local --race --race-length " +
                                        std::to_string(c.length),
                                    rc[i]);
            });
        for (std::thread& t : games) t.join();
    }
    std::vector<Seen> seen;
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        ASSERT_EQ(rc[i], 0) << out[i];
        EXPECT_NE(out[i].find("velmor race: the fight button pressed (season open)"), std::string::npos)
            << out[i];
        EXPECT_NE(out[i].find("velmor race: done"), std::string::npos) << "it reached the placings\n"
                                                                       << out[i];
        seen.push_back(read(out[i]));
    }
    bool sharedHit = false;
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const Seen& s = seen[i];
        EXPECT_FALSE(s.room.empty());
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.room, seen[0].room) << "one room";
        EXPECT_EQ(s.index, seen[0].index) << "one shared route index";
        EXPECT_FALSE(s.track.empty());
        // Each game lays the route's chunks as its own racer comes to them: a racer the close caught on
        // his way laid fewer, the first ones of the same route.
        for (const Seen& o : seen)
            EXPECT_TRUE(startsTheRoute(s.track, o.track) || startsTheRoute(o.track, s.track))
                << "the same chunks\n"
                << s.track << "\n"
                << o.track;
        EXPECT_EQ(s.settled, seen[0].settled) << "one settlement, alike on every game";
        // The others: the other games' racers, or the two robots.
        EXPECT_EQ(s.others.size(), 2u - (c.games == 2 ? 1u : 0u));
        for (const auto& [uid, z] : s.others) EXPECT_GT(z, 500.0f) << uid << " was seen on its way";
        // A prop reaches its racer on the same race frame on every game that saw it.
        for (const auto& [key, frames] : s.hits) {
            bool everywhere = true;
            for (const Seen& o : seen) {
                const auto it = o.hits.find(key);
                if (it == o.hits.end()) {
                    everywhere = false;
                    continue;
                }
                const std::size_t common = std::min(frames.size(), it->second.size());
                for (std::size_t k = 0; k < common; ++k)
                    EXPECT_EQ(frames[k], it->second[k])
                        << std::get<0>(key) << " of racer " << std::get<1>(key);
            }
            sharedHit = sharedHit || everywhere;
        }
        // The race closes a fixed time after its first finish: the winner crossed the line, and a racer
        // the props held back so long that the close caught him is placed after every finisher.
        if (s.place == 1) {
            EXPECT_TRUE(s.finished) << "the winner crossed the line\n" << s.settled;
        }
        EXPECT_TRUE(finishersFirst(s.settled)) << s.settled;
        // The place's coins and the win counted once; the restart finds them in the profile.
        ASSERT_TRUE(kPlaceCoins.count(s.place)) << s.settled;
        EXPECT_EQ(s.coins, kPlaceCoins.at(s.place));
        EXPECT_EQ(s.wins, s.place == 1 ? 1 : 0);
    }
    // The restarts, all at once: each game's own profile.
    std::vector<std::string> restart(n);
    std::vector<int> again(n, -1);
    {
        std::vector<std::thread> games;
        for (std::size_t i = 0; i < n; ++i)
            games.emplace_back(
                [&, i] { restart[i] = local.play(data[i].path(), "--headless --frames 5", again[i]); });
        for (std::thread& t : games) t.join();
    }
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1) + " restarted");
        ASSERT_EQ(again[i], 0) << restart[i];
        EXPECT_NE(restart[i].find("velmor profile: coins " + std::to_string(seen[i].coins) + ","),
                  std::string::npos)
            << restart[i];
        EXPECT_NE(restart[i].find("velmor race record: wins " + std::to_string(seen[i].wins)),
                  std::string::npos)
            << restart[i];
    }
    // Between games every game fires props at the others; against robots whether one reaches the one
    // game's racer is the robots' draw, so a race may end without a hit.
    if (c.games > 1) {
        EXPECT_TRUE(sharedHit) << "some prop reached its racer, seen by every game\n" << out[0];
    }
}

INSTANTIATE_TEST_SUITE_P(RaceEntry, RaceEntryGames,
                         ::testing::Values(RaceCase{"OneGameAndTwoRobots", 1, 1, 700},
                                           RaceCase{"TwoGames", 2, 2, 1500},
                                           RaceCase{"ThreeGames", 3, 3, 1500}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

}  // namespace

// A tampered phone (velmor-hostile: the game with a stand-in that forges, test build only) races the
// game. A few seconds in it sends a chat message in the other racer's name, one whose call claims the
// other racer as its sender, and the other racer's speed state both ways, then one honest message. The
// game shows the honest message for its sender and none of the forged ones, logs each as dropped, and
// races on to its placings as ever.
TEST(TamperedPhone, AForgedChatOrSpeedStateOfOneRacerChangesNothingOfTheOther) {
    services::RaceMatch::Waits waits;
    waits.robots = 60;
    RaceServices local(waits);
    testkit::TempDir data[2];
    std::string out[2];
    int rc[2] = {-1, -1};
    const std::string args = "--headless --seed 8 --frames 4800 --online local --race --race-length 1500";
    std::thread hostile([&] { out[0] = local.play(data[0].path(), args, rc[0], VELMOR_HOSTILE_PATH); });
    out[1] = local.play(data[1].path(), args, rc[1]);
    hostile.join();
    ASSERT_EQ(rc[0], 0) << out[0];
    ASSERT_EQ(rc[1], 0) << out[1];
    const std::string forger = firstLine(testkit::slurp(data[0].file("platform-user")));
    const std::string game = firstLine(testkit::slurp(data[1].file("platform-user")));
    ASSERT_FALSE(forger.empty());
    ASSERT_FALSE(game.empty());
    ASSERT_NE(out[0].find("velmor hostile: forged chat and speed states for racer"), std::string::npos)
        << "the tampered phone sent its forgeries in the race\n"
        << out[0];
    ASSERT_NE(out[0].find("(" + game + ") sent"), std::string::npos) << out[0];

    const std::string& seen = out[1];
    EXPECT_NE(seen.find("velmor race: chat 101 shown for " + forger), std::string::npos)
        << "the honest message is shown for its sender\n"
        << seen;
    for (const char* forged : {"velmor race: chat 102 shown", "velmor race: chat 103 shown"})
        EXPECT_EQ(seen.find(forged), std::string::npos) << forged << "\n" << seen;
    EXPECT_NE(seen.find("race chat from " + forger + " in the name of " + game + " dropped"),
              std::string::npos)
        << seen;
    EXPECT_NE(seen.find("claiming player"), std::string::npos) << "the calls claiming another sender\n"
                                                               << seen;
    EXPECT_NE(seen.find("a speed state for player"), std::string::npos) << seen;
    // The race itself went on: both reached their placings, one settlement alike on both.
    for (const std::string& o : out) EXPECT_NE(o.find("velmor race: done"), std::string::npos) << o;
    const Seen a = read(out[0]), b = read(out[1]);
    EXPECT_EQ(a.settled, b.settled);
    EXPECT_TRUE(b.finished) << b.settled;
}
