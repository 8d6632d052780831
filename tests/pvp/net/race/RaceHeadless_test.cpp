// Whole races, headless: every phone is a process of its own (this test executable started again on
// its phone test) with its run scene, race director and network director, all against one loopback
// room server (the tests' own, or the local services' behind their TLS front). The phones and the server step
// in lockstep on a shared virtual clock (a small shared memory page), so a race of many seconds takes a
// moment and every wait is bounded. Each phone writes what it saw (its track chunk by chunk, its rank list,
// its dummies, notices and disconnect path); the parent test compares them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../../ui/framework/ShippedStrings.h"
#include "engine/platform/FileRead.h"
#include "meta/profile/PlayerInfo.h"
#include "online/transport/TrustedCertificates.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/TrackPrint.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/props/HPFXBase.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunFixture.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/RouteManager.h"
#include "services/Services.h"
#include "testkit/RoomServer.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

extern char** environ;

namespace {
using NetDirectorTypes::tLeagueType;
using NetDirectorTypes::tRoomType;
using NORVAK::Velmor::Routes::RouteType;
using json = nlohmann::json;

constexpr double kStep = 0.05;
constexpr int kMaxPhones = 3;
constexpr int kSharedIndex = 9;
// The race is short: the track's first chunks, so the finish comes soon after the start.
constexpr float kRouteLength = 1200.0f;

// The page the parent and the phones share. The parent moves `tick` on once every phone has made
// its steps up to the previous one (`ack`).
struct Lockstep {
    std::atomic<std::int64_t> tick;
    std::atomic<std::int64_t> ack[kMaxPhones];
    std::atomic<int> ready[kMaxPhones];
    std::atomic<int> running[kMaxPhones];  // the phone's runner is under way
};

Lockstep* mapLockstep(const std::string& path, bool create) {
    const int fd = ::open(path.c_str(), create ? (O_RDWR | O_CREAT | O_TRUNC) : O_RDWR, 0600);
    if (fd < 0) return nullptr;
    if (create && ::ftruncate(fd, sizeof(Lockstep)) != 0) {
        ::close(fd);
        return nullptr;
    }
    void* p = ::mmap(nullptr, sizeof(Lockstep), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) return nullptr;
    auto* l = static_cast<Lockstep*>(p);
    if (create) new (l) Lockstep{};
    return l;
}

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

std::string uid(int index) {
    return "u" + std::to_string(index + 1);
}

}  // namespace

// One phone of a race; runs only when the race test starts it.
TEST(RaceHeadlessPhone, DISABLED_Phone) {
    if (*env("RACE_SHM") == '\0') GTEST_SKIP() << "started by RaceHeadless only";
    const int index = std::atoi(env("RACE_INDEX"));
    const int phones = std::atoi(env("RACE_PHONES"));
    const int earlier = std::atoi(env("RACE_EARLIER"));
    const bool leaver = std::string(env("RACE_ROLE")) == "leaver";
    // A prop thrower fires one prop at every other racer once a little way along (each phone its own
    // prop, at its own distance) and notes every prop that reaches a racer, on its race frame.
    const bool thrower = std::string(env("RACE_ROLE")) == "props";
    Lockstep* shared = mapLockstep(env("RACE_SHM"), false);
    ASSERT_NE(shared, nullptr);

    RunWorld w(11 + static_cast<uint32_t>(index));
    const ShippedStringsIn chinese("chinese");  // the notices the race test compares
    NetDirector::ResetStatics();
    PVPModuleMgr::Reset();
    DummyMgr::ClearDummy();
    UIScreenController::ResetForTests();
    PlayerInfo::Instance().corvalaUserId(uid(index));
    w.engine.world().create("NetDirector").add<NetDirector>();
    if (*env("RACE_CA") != '\0') {
        // The local services' room server: over TLS, trusting their authority as --online local does.
        std::string why;
        const auto ca = eng::readWholeFile(env("RACE_CA"), &why, 1u << 16);
        ASSERT_TRUE(ca && Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(*ca)) << why;
        NetDirector::UseServer("127.0.0.1:" + std::string(env("RACE_PORT")), true);
    } else {
        ASSERT_TRUE(NetDirector::SetServerIP("127.0.0.1:" + std::string(env("RACE_PORT"))));
    }
    w.bootGame();
    w.ignoreObstacles();
    w.frame();

    RealPVPManager& pvp = RealPVPManager::Instance();
    // An earlier race of this phone: another track laid and run along, the match's environment
    // cursors and the engine's generator moved on.
    if (earlier > 0) {
        pvp.randomIndex = 100 + earlier;
        RouteManager::Instance().ReStart(RouteType::PVP);
        for (float z = 0; z < 1500.0f; z += 15.0f) RouteManager::Instance().Step({0, 0, z});
        for (int i = 0; i < earlier * 3; ++i) pvp.MatchControl.GetRandomEnvironmentInfoIndex(7);
        eng::Rng::global().seed(1000 + static_cast<uint32_t>(earlier));
        RouteManager::Instance().Reset();
    }
    pvp.randomIndex = kSharedIndex;
    pvp.PvpRankPlayers.clear();
    for (int i = 0; i < phones; ++i) {
        RealPvpRankPlayer p;
        p.uid = uid(i);
        p.nickName = "P" + std::to_string(i + 1);
        pvp.PvpRankPlayers.push_back(p);
    }
    PVPModuleMgr::ROUTE_LEGNGTH = kRouteLength;
    w.director->OnClickPvp(phones == 2 ? tRoomType::KP2 : tRoomType::KP3, tLeagueType::None, "headless");
    shared->ready[index] = 1;

    racetest::TrackPrint print;
    int playerId = 0;  // kept: a phone that left the room has none any more
    bool sawDisconnected = false;
    std::map<int, float> topSpeed;  // of each dummy while it ran (a finished racer shows 0)
    int after = -1;                 // steps left once the phone has seen what it waits for
    bool fired = false;
    json hits = json::array();
    std::vector<std::pair<const HPFXBase*, std::size_t>> noted;  // hits noted per live effect
    std::int64_t done = 0;
    for (;;) {
        // The parent's next tick; a parent that stops ticking ends the phone.
        const auto waitStart = std::chrono::steady_clock::now();
        while (shared->tick.load() <= done) {
            if (std::chrono::steady_clock::now() - waitStart > std::chrono::seconds(30)) break;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (shared->tick.load() <= done) break;
        const std::int64_t target = shared->tick.load();
        for (; done < target; ++done) w.frame(static_cast<float>(kStep));
        NORVAK::Velmor::Routes::Route* route =
            RouteManager::IsInstantiated() ? RouteManager::Instance().MainRoute() : nullptr;
        if (dynamic_cast<PVPRoute*>(route) != nullptr && w.game->type_ == GameType::RealPVP)
            print.take(route->Builder());
        const auto* runner = NORVAK::Velmor::Characters::Character::Instance();
        const bool underWay =
            w.game->type_ == GameType::RealPVP && runner != nullptr && runner->GamePosition().z > 150.0f;
        if (underWay) shared->running[index] = 1;
        if (NetDirector::PlayerID() > 0) playerId = NetDirector::PlayerID();
        HPowerupManager& props = HPowerupManager::instance();
        if (thrower && underWay && !fired &&
            runner->GamePosition().z > 300.0f + 200.0f * static_cast<float>(index)) {
            fired = true;
            props.CollectPowerupProp(index == 0 ? HPowerupPropType::Octopus : HPowerupPropType::Devil);
            props.UsePowerupProp(0);
        }
        for (const HPFXBase* fx : props.effects()) {
            auto it = std::find_if(noted.begin(), noted.end(), [&](const auto& n) { return n.first == fx; });
            if (it == noted.end()) it = noted.insert(noted.end(), {fx, 0});
            for (; it->second < fx->hitTargets().size(); ++it->second)
                hits.push_back({fx->pkg().m_skillId, fx->pkg().m_senderId, fx->hitTargets()[it->second],
                                PvpDirector::FrameOfRace(fx->lastHitFrame())});
        }
        sawDisconnected =
            sawDisconnected || w.game->StateKind() == Game::GameStateCoroutineType::RealPVPDisconnected;
        shared->ack[index] = done;
        for (const auto& [id, d] : DummyMgr::allDummy())
            topSpeed[id] = std::max(topSpeed[id], d->charSpeedDummy().speed());
        if (after < 0) {
            const bool ranked =
                static_cast<int>(PVPModuleMgr::Ranks().size()) >= std::atoi(env("RACE_FINISHERS"));
            if (leaver && underWay && runner->GamePosition().z > 400.0f) {
                w.director->LeaveBattle();
                after = 5;
            } else if (ranked || sawDisconnected) {
                after = 40;  // a repeat of some finish would show by then
            }
        } else if (--after == 0) {
            break;
        }
    }

    json out;
    out["playerId"] = playerId;
    out["track"] = print.chunks;
    out["ranks"] = json::array();
    for (const auto& r : PVPModuleMgr::Ranks()) out["ranks"].push_back({r.id, r.uID, r.rankIndex});
    out["dummies"] = json::array();
    for (const auto& [id, d] : DummyMgr::allDummy())
        out["dummies"].push_back({d->PlayerID(), d->UID(), static_cast<int>(d->characterState()),
                                  d->netPlayerBehavior.has_value(), d->replayedOperations, d->gamePosition.z,
                                  topSpeed[id]});
    out["notices"] = UIScreenController::detachedSlideInPayloads();
    out["disconnected"] = sawDisconnected;
    out["hits"] = hits;
    std::ofstream(env("RACE_OUT")) << out.dump();
    ::munmap(shared, sizeof(Lockstep));
}

namespace {

struct Race {
    testkit::TempDir dir;
    testkit::RoomServer server{std::chrono::seconds(600)};
    // The local services, when the race runs on their room server instead.
    std::unique_ptr<services::Services> local;
    Lockstep* shared = nullptr;
    std::vector<pid_t> pids;
    std::vector<json> results;

    explicit Race(bool onLocalServices = false) {
        shared = mapLockstep(dir.file("lockstep"), true);
        if (onLocalServices) {
            services::Services::Options o;
            o.dataDir = dir.file("services");
            o.contentDir = std::getenv("VELMOR_CONTENT") ? std::getenv("VELMOR_CONTENT") : "";
            local = std::make_unique<services::Services>(o);
        }
        rooms().setClock([this] { return static_cast<double>(shared->tick.load()) * kStep; });
    }
    testkit::RoomServer& rooms() { return local ? local->rooms() : server; }
    std::uint16_t port() const {
        if (!local) return server.port();
        const std::string a = local->roomAddress();
        return static_cast<std::uint16_t>(std::stoi(a.substr(a.rfind(':') + 1)));
    }
    ~Race() {
        for (pid_t p : pids)
            if (p > 0) ::kill(p, SIGKILL);
        for (pid_t p : pids)
            if (p > 0) ::waitpid(p, nullptr, 0);
        if (shared != nullptr) ::munmap(shared, sizeof(Lockstep));
    }

    void start(int phones, int finishers, const std::vector<std::string>& roles) {
        std::vector<std::string> base;
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("RACE_", 0) != 0 && std::string(*e).rfind("GTEST_", 0) != 0)
                base.emplace_back(*e);
        for (int i = 0; i < phones; ++i) {
            std::vector<std::string> envs = base;
            envs.push_back("RACE_SHM=" + dir.file("lockstep"));
            envs.push_back("RACE_INDEX=" + std::to_string(i));
            envs.push_back("RACE_PHONES=" + std::to_string(phones));
            envs.push_back("RACE_FINISHERS=" + std::to_string(finishers));
            envs.push_back("RACE_PORT=" + std::to_string(port()));
            if (local) envs.push_back("RACE_CA=" + local->caPath());
            envs.push_back("RACE_OUT=" + dir.file("phone" + std::to_string(i) + ".json"));
            envs.push_back("RACE_ROLE=" + roles[static_cast<std::size_t>(i)]);
            // Every phone but the first raced before, each its own way.
            envs.push_back("RACE_EARLIER=" + std::to_string(i));
            std::vector<std::string> args{"/proc/self/exe", "--gtest_filter=RaceHeadlessPhone.DISABLED_Phone",
                                          "--gtest_also_run_disabled_tests"};
            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            for (auto& e : envs) envp.push_back(e.data());
            envp.push_back(nullptr);
            // A phone's own output goes to its log, kept beside its results.
            posix_spawn_file_actions_t io;
            posix_spawn_file_actions_init(&io);
            const std::string log = dir.file("phone" + std::to_string(i) + ".log");
            posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&io, 1, 2);
            pid_t pid = 0;
            const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &io, nullptr, argv.data(), envp.data());
            posix_spawn_file_actions_destroy(&io);
            ASSERT_EQ(spawned, 0);
            pids.push_back(pid);
        }
    }

    // Ticks the shared clock until every phone has ended (bounded by maxTicks and by real-time waits
    // for slow phones); beforeTick may act on the server between ticks.
    void run(std::int64_t maxTicks, const std::function<void(std::int64_t)>& beforeTick = {}) {
        const std::size_t n = pids.size();
        std::vector<bool> ended(n, false);
        auto reap = [&] {
            for (std::size_t i = 0; i < n; ++i)
                if (!ended[i] && ::waitpid(pids[i], nullptr, WNOHANG) == pids[i]) {
                    ended[i] = true;
                    pids[i] = -1;
                }
        };
        auto waitAll = [&](const std::function<bool(std::size_t)>& okay) {
            const auto begin = std::chrono::steady_clock::now();
            for (;;) {
                reap();
                bool all = true;
                for (std::size_t i = 0; i < n; ++i) all = all && (ended[i] || okay(i));
                if (all || std::chrono::steady_clock::now() - begin > std::chrono::seconds(60)) return;
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        };
        waitAll([&](std::size_t i) { return shared->ready[i].load() != 0; });
        for (std::int64_t t = 1; t <= maxTicks; ++t) {
            if (beforeTick) beforeTick(t);
            shared->tick = t;
            waitAll([&](std::size_t i) { return shared->ack[i].load() >= t; });
            // A moment for what the phones sent in this step to reach the others.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            bool all = true;
            for (std::size_t i = 0; i < n; ++i) all = all && ended[i];
            if (all) break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            std::ifstream in(dir.file("phone" + std::to_string(i) + ".json"));
            json j = json::parse(in, nullptr, false);
            if (j.is_discarded()) {
                // What the phone said before it ended without results.
                std::ifstream logIn(dir.file("phone" + std::to_string(i) + ".log"));
                const std::string text((std::istreambuf_iterator<char>(logIn)),
                                       std::istreambuf_iterator<char>());
                ADD_FAILURE() << "phone " << i + 1 << " wrote no results; its log ends:\n"
                              << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
            }
            results.push_back(j.is_discarded() ? json::object() : j);
        }
    }
};

// The tracks of two phones agree on every chunk both laid (a phone that left lays fewer).
void expectSameTrack(const json& a, const json& b) {
    ASSERT_TRUE(a.contains("track") && b.contains("track"));
    const auto& ta = a["track"];
    const auto& tb = b["track"];
    const std::size_t common = std::min(ta.size(), tb.size());
    EXPECT_GE(common, 4u) << "too little track to compare";
    for (std::size_t i = 0; i < common; ++i) EXPECT_EQ(ta[i], tb[i]) << "chunk " << i;
}

std::vector<int> ids(const json& ranks) {
    std::vector<int> out;
    for (const auto& r : ranks) out.push_back(r[0].get<int>());
    return out;
}

}  // namespace

// A race of two phones and one of three: each is a case of its own, so that ctest runs them side by side.
class RaceHeadlessPhones : public ::testing::TestWithParam<int> {};

TEST_P(RaceHeadlessPhones, LayOneTrackAndRankEveryFinishOnce) {
    const int phones = GetParam();
    Race race;
    race.start(phones, phones, std::vector<std::string>(static_cast<std::size_t>(phones), "racer"));
    race.run(2400);
    ASSERT_EQ(race.results.size(), static_cast<std::size_t>(phones));
    std::vector<int> playerIds;
    for (const json& r : race.results) {
        ASSERT_TRUE(r.contains("ranks")) << "a phone wrote nothing";
        playerIds.push_back(r["playerId"].get<int>());
    }
    std::vector<int> expected = playerIds;
    std::sort(expected.begin(), expected.end());
    for (int i = 0; i < phones; ++i) {
        SCOPED_TRACE("phone " + std::to_string(i + 1));
        const json& r = race.results[static_cast<std::size_t>(i)];
        if (i > 0) expectSameTrack(race.results[0], r);
        // Every racer's finish once, in one arrival order on every phone.
        std::vector<int> ranked = ids(r["ranks"]);
        EXPECT_EQ(ranked, ids(race.results[0]["ranks"]));
        std::sort(ranked.begin(), ranked.end());
        EXPECT_EQ(ranked, expected);
        for (std::size_t k = 0; k < r["ranks"].size(); ++k)
            EXPECT_EQ(r["ranks"][k][2].get<std::size_t>(), k + 1);
        // The other racers as dummies made from their match players, streaming their views.
        EXPECT_EQ(r["dummies"].size(), static_cast<std::size_t>(phones - 1));
        for (const auto& d : r["dummies"]) {
            EXPECT_NE(d[1].get<std::string>(), "") << "built from its match player";
            EXPECT_TRUE(d[3].get<bool>());
            EXPECT_GE(d[4].get<int>(), 1) << "its racer's logical operations replayed on it";
            EXPECT_GT(d[5].get<float>(), 300.0f) << "its racer's view streamed its way along";
            EXPECT_GT(d[6].get<float>(), 0.0f) << "and its speed";
        }
        EXPECT_FALSE(r["disconnected"].get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(RaceHeadless, RaceHeadlessPhones, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Phones"; });

TEST(RaceHeadless, ALeaverEndsItsRaceOnTheOtherPhones) {
    Race race;
    race.start(3, 2, {"racer", "racer", "leaver"});
    race.run(2400);
    ASSERT_EQ(race.results.size(), 3u);
    const int leaverId = race.results[2].value("playerId", 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("phone " + std::to_string(i + 1));
        const json& r = race.results[static_cast<std::size_t>(i)];
        ASSERT_TRUE(r.contains("ranks"));
        expectSameTrack(r, race.results[2]);
        EXPECT_EQ(r["ranks"].size(), 2u) << "the two who stayed";
        for (const auto& k : r["ranks"]) EXPECT_NE(k[0].get<int>(), leaverId);
        bool endedLeaver = false;
        for (const auto& d : r["dummies"])
            if (d[0].get<int>() == leaverId)
                endedLeaver =
                    d[2].get<int>() == static_cast<int>(DummyStateType::PVPEnd) && !d[3].get<bool>();
        EXPECT_TRUE(endedLeaver) << r["dummies"].dump();
        EXPECT_EQ(r["notices"], json::array({"P3，\n已离开！"}));
    }
    expectSameTrack(race.results[0], race.results[1]);
}

TEST(RaceHeadless, ADroppedConnectionTakesEveryPhoneDownTheDisconnectPath) {
    Race race;
    race.start(2, 2, {"racer", "racer"});
    bool dropped = false;
    race.run(2400, [&](std::int64_t) {
        if (!dropped && race.shared->running[0].load() != 0 && race.shared->running[1].load() != 0) {
            race.server.dropAll();
            dropped = true;
        }
    });
    ASSERT_TRUE(dropped);
    for (const json& r : race.results) {
        ASSERT_TRUE(r.contains("disconnected"));
        EXPECT_TRUE(r["disconnected"].get<bool>());
        EXPECT_EQ(r["notices"], json::array({"网络异常，\n请检查网络！"}));
        EXPECT_TRUE(r["ranks"].empty()) << "nobody finished";
    }
    expectSameTrack(race.results[0], race.results[1]);
}

TEST(RaceHeadless, TwoPhonesRaceInOneRoomOfTheLocalServices) {
    Race race(true);
    race.start(2, 2, {"racer", "racer"});
    race.run(2400);
    ASSERT_EQ(race.results.size(), 2u);
    for (const json& r : race.results) {
        ASSERT_TRUE(r.contains("ranks")) << "a phone wrote nothing";
        EXPECT_EQ(r["ranks"].size(), 2u) << "both finishes, on both phones";
        EXPECT_EQ(r["dummies"].size(), 1u) << "the other phone as its dummy";
        EXPECT_FALSE(r["disconnected"].get<bool>());
    }
    expectSameTrack(race.results[0], race.results[1]);
}

// Two phones throw a prop at each other on one room server: every prop reaches the other racer on one
// race frame on both phones, though each phone numbers its own frames from its own readiness.
TEST(RaceHeadless, TwoPhonesSeeEachOthersPropsReachTheirRacerOnTheSameFrames) {
    Race race;
    race.start(2, 2, {"props", "props"});
    race.run(2400);
    ASSERT_EQ(race.results.size(), 2u);
    std::vector<std::set<std::vector<int>>> seen(2);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(race.results[i].contains("hits")) << "phone " << i + 1 << " wrote nothing";
        for (const auto& h : race.results[i]["hits"]) seen[i].insert(h.get<std::vector<int>>());
    }
    EXPECT_EQ(seen[0], seen[1]);
    std::set<int> props;
    for (const auto& h : seen[0]) {
        props.insert(h[0]);
        EXPECT_NE(h[1], h[2]) << "a prop thrown at the other racer";
    }
    EXPECT_EQ(props, (std::set<int>{static_cast<int>(HPowerupPropType::Octopus),
                                    static_cast<int>(HPowerupPropType::Devil)}))
        << race.results[0]["hits"].dump();
    expectSameTrack(race.results[0], race.results[1]);
}
