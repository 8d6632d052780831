// The game executable.
//   Headless (no display, or --headless): boots the start-up scene and plays one run on the
//   deterministic clock, the stand-in player dodging, until the runner crashes (or --frames N frames
//   have run; 10 simulated minutes when not given), then prints the run's statistics.
//   With a display: opens the window and runs on the machine's clock until it is closed (or for
//   --frames N frames when given); F1 (or --overlay) shows the debug overlay, --autoplay lets the stand-in
//   play.
//   --seed N seeds the shared random generator, so the same seed and input play the same run.
//   --runs N (headless): after each crash the stand-in player taps play again on the game-over screen,
//   as a player going on would, until N runs are played (printing each run's statistics).
//   --open NAME: the menus on a fresh profile with that screen or popup open (OpenScreen.h); with
//   --screenshot it is captured after --frames frames (30 when not given).
//   --player random (headless): the random player taps, swipes, opens screens, buys and moves the clock
//   on, its choices drawn from --seed, until --frames frames have run (RandomPlayer.h); every save is
//   recorded on the output (SaveJournal.h), for the soak (scripts/soak).
//   --screenshot FILE: renders --frames N frames off-screen (the software rasteriser, or the window
//   with --presenter gl) on the deterministic clock and writes the last one as a PNG.
// Every option, its default and the exit codes: app/CommandLine.cpp (`velmor --help`).
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Autopilot.h"
#include "app/BootLoader.h"
#include "app/CommandLine.h"
#include "app/Crawler.h"
#include "app/EssentialContent.h"
#include "app/ExitCodes.h"
#include "app/FrameCapture.h"
#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "app/LocalServices.h"
#include "app/OnlineMode.h"
#include "app/OpenScreen.h"
#include "app/ProfileNotice.h"
#include "app/RaceEntry.h"
#include "app/RandomPlayer.h"
#include "app/RoomEntry.h"
#include "app/SaveJournal.h"
#include "app/StopwatchesOnEngineTime.h"
#include "app/StoreSimulator.h"
#include "app/housekeeping/HouseKeeper.h"
#include "app/housekeeping/LocalNotificationTest.h"
#include "data/device/DeviceUtility.h"
#include "data/screen/GenericResolutionSwitchHelper.h"
#include "data/screen/ResolutionSetup.h"
#include "data/store/BuildKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/codec/Png.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/net/Reach.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/MappedCode.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Stopwatch.h"
#include "engine/present/DrawList.h"
#include "engine/present/Presenter.h"
#include "engine/present/SoftPresenter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/HolidayMissionManager.h"
#include "framework/events/Layers.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Statistics.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/transport/LoadLevelCtrl.h"
#include "online/transport/Request.h"
#include "pvp/net/NetPlayerBehavior.h"
#include "pvp/net/PVPModuleMgr.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/RunScene.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#if VELMOR_HAVE_SDL2
#include "engine/audio/AudioOutput.h"
#include "engine/present/gl/GlPresenter.h"
#include "engine/present/gl/MixerOutput.h"
#endif

namespace {

using velmor_app::ExitCode;
using velmor_app::Options;
using velmor_app::ToInt;

constexpr int kHeadlessFrameCap = 60 * 600;

// SIGTERM or SIGINT: the frame loops stop and the game quits as a closed window does, saving first.
volatile std::sig_atomic_t gStopSignal = 0;

void onStopSignal(int) {
    gStopSignal = 1;
}

void catchStopSignals() {
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
}

bool stopSignalled() {
    return gStopSignal != 0;
}

// Bad set-up stops the game before it starts: a data folder that cannot take the saves, a keys file
// that cannot open them, a lock that is not a file or is held by another game, content the game cannot
// play without. Answers the exit code, Ok when the game can start.
ExitCode setUpIsSound() {
    const std::string data = eng::Application::persistentDataPath();
    std::error_code ec;
    const std::filesystem::path probe = std::filesystem::path(data) / ".velmor-write-test";
    bool writable = std::filesystem::is_directory(data, ec);
    if (writable) {
        std::ofstream out(probe, std::ios::binary);
        writable = static_cast<bool>(out << "ok");
    }
    std::filesystem::remove(probe, ec);
    if (!writable) {
        std::fprintf(stderr, "velmor: the data folder %s is not a writable folder (--data, VELMOR_DATA)\n",
                     data.c_str());
        return ExitCode::BadSetUp;
    }
    if (const std::string why = BuildKeys::Problem(); !why.empty()) {
        std::fprintf(stderr, "velmor: %s\n", why.c_str());
        return ExitCode::BadSetUp;
    }
    if (const std::string missing = velmor_app::EssentialContentProblem(); !missing.empty()) {
        std::fprintf(stderr, "velmor: the game cannot be played without %s (--content, VELMOR_CONTENT)\n",
                     missing.c_str());
        return ExitCode::Failed;
    }
    // One game per data folder: two would write the same save files over each other. The lock is
    // held for the process's life and goes with it, however it ends.
    const std::string lock = (std::filesystem::path(data) / ".velmor.lock").string();
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        const bool folder = ::stat(lock.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        std::fprintf(stderr, "velmor: the lock file %s cannot be opened: %s\n", lock.c_str(),
                     folder ? "a folder of that name is in its place (remove it)" : std::strerror(error));
        return ExitCode::BadSetUp;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            std::fprintf(
                stderr,
                "velmor: another velmor is already running on the data folder %s (--data, VELMOR_DATA)\n",
                data.c_str());
            return ExitCode::AlreadyRunning;
        }
        std::fprintf(stderr, "velmor: the lock file %s cannot be locked: %s\n", lock.c_str(),
                     std::strerror(error));
        return ExitCode::BadSetUp;
    }
    return ExitCode::Ok;
}

// --online (else VELMOR_ONLINE, else off), put in force before anything connects; `applied` hears it.
ExitCode applyOnline(const Options& options, velmor_app::OnlineMode& applied) {
    // Told by its caller to stay on this machine (the test suite): a name that would leave it is an
    // error of the game's own, which the caller sees in the log.
    if (const char* reach = std::getenv("VELMOR_REACH"); reach && std::string(reach) == "loopback")
        net::ReachPolicy::onRefusal([](std::string_view host) {
            eng::Log::error("net: refused to look up " + std::string(host) +
                            ": only this machine may be reached (VELMOR_REACH=loopback)");
        });
    std::string text = options.online;
    if (text.empty())
        if (const char* v = std::getenv("VELMOR_ONLINE"); v && *v) text = v;
    if (text.empty()) text = "off";
    velmor_app::OnlineMode mode = velmor_app::OnlineMode::Off;
    if (!velmor_app::ParseOnlineMode(text, mode)) {
        std::fprintf(stderr, "velmor: VELMOR_ONLINE is off, local or production, not \"%s\"\n", text.c_str());
        return ExitCode::BadSetUp;
    }
    if (!options.room.empty() && mode != velmor_app::OnlineMode::Local) {
        std::fprintf(stderr,
                     "velmor: --room plays on the local services' messaging server and race room: add "
                     "--online local (and start the services with scripts/services)\n");
        return ExitCode::BadSetUp;
    }
    if (options.race && mode != velmor_app::OnlineMode::Local) {
        std::fprintf(stderr,
                     "velmor: --race plays on the local services' race room: add --online local (and start "
                     "the services with scripts/services)\n");
        return ExitCode::BadSetUp;
    }
    std::string said;
    if (const std::string why =
            velmor_app::ApplyOnlineMode(mode, eng::Application::persistentDataPath(), said);
        !why.empty()) {
        std::fprintf(stderr, "velmor: %s\n", why.c_str());
        return ExitCode::BadSetUp;
    }
    if (!said.empty()) {
        std::printf("%s\n", said.c_str());
        std::fflush(stdout);
    }
    applied = mode;
    return ExitCode::Ok;
}

// What the profile's load found that the caller of a headless game must hear: the exit code (Ok when
// the game can be played) and the message, printed before anything is played.
ExitCode profileProblem() {
    const PlayerInfo::LoadReport& report = PlayerInfo::Instance().loadReport();
    const std::string text = velmor_app::ProfileNotice::MessageFor(report);
    if (text.empty()) return ExitCode::Ok;
    std::fprintf(stderr, "velmor: %s\n", text.c_str());
    switch (report.state) {
        case PlayerInfo::LoadReport::State::Unreadable:
            return ExitCode::ProfileUnreadable;
        case PlayerInfo::LoadReport::State::NewerVersion:
            return ExitCode::ProfileTooNew;
        case PlayerInfo::LoadReport::State::Loaded:
        case PlayerInfo::LoadReport::State::NewPlayer:
            break;
    }
    return ExitCode::CannotSave;
}

bool hasDisplay() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* d = std::getenv(v);
        if (d && *d) return true;
    }
    return false;
}

// Registers the types, loads the start-up scene (the logo, then the loading scene with the game and
// the menus) and adds the stand-in player, which taps the front screen's start button. Null when the
// scene is missing.
// What every way of playing does before its player is added: the seed, the types, the sounds' records.
void prepare(const Options& options) {
    if (options.seed) eng::Rng::global().seed(*options.seed);
    velmor_app::RegisterGameTypes();
    // The sources' call lists are for tests; the game's footsteps and coins would fill them every frame.
    eng::AudioSource::setRecordCalls(false);
}

// Loads the start-up scene and says what started and what the saves brought back. False when the
// scene is missing.
bool startUp(eng::Engine& engine, const Options& options) {
    if (!engine.scenes().load(options.scene)) {
        std::fprintf(stderr, "velmor: start-up scene \"%s\" could not be loaded from %s\n",
                     options.scene.c_str(), eng::Application::contentPath().c_str());
        return false;
    }
    // The housekeeper's wake-up ran inside the scene load.
    std::string steps;
    for (const std::string& s : HouseKeeper::StartUpSteps()) steps += (steps.empty() ? "" : ", ") + s;
    std::printf("velmor start-up: %s\n",
                steps.empty() ? "(no housekeeper in the start-up scene)" : steps.c_str());
    // What the saves brought back (a new player's starting holdings on a first start).
    const PlayerInfo& profile = PlayerInfo::Instance();
    std::printf("velmor profile: coins %d, best score %d, runs %d, keys %d\n", profile.amountOfCoins(),
                profile.highestScore(), velmor_app::RunsCounted(profile), profile.amountOfKeys());
    std::printf("velmor race record: wins %d\n", PlayerInfo::Instance().Rewards().StatCount(Stat::PVP_WIN));
    // What the player's purchases left, once the start settled the claims an earlier process saved: the
    // goods owned for good and the orders delivered (the soak checks that none is lost or doubled).
    std::string delivered;
    for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
        if (o.state == PurchaseOrder::State::Delivered)
            delivered += (delivered.empty() ? "" : ",") + o.id + "=" +
                         (o.platformOrderId.empty() ? std::string("none") : o.platformOrderId);
    std::printf("velmor owned: double coins %d, delivered orders %s\n",
                PlayerInfo::Instance().Powerups().hasDoubleCoins() ? 1 : 0,
                delivered.empty() ? "none" : delivered.c_str());
    std::fflush(stdout);
    return true;
}

velmor_app::HeadlessRun* boot(eng::Engine& engine, const Options& options, bool autopilot,
                              bool window = false) {
    prepare(options);
    // Headless nobody taps "play": this stands in for the player.
    eng::Node& player = engine.world().create("HeadlessRun");
    engine.world().keepAcrossScenes(player);
    velmor_app::HeadlessRun& run = player.add<velmor_app::HeadlessRun>();
    run.autopilot = autopilot;
    // A room race is entered through the room screens, never by the front screen's play button.
    run.race = options.race || !options.room.empty();
    if (options.raceLength > 0.0f) PVPModuleMgr::ROUTE_LEGNGTH = options.raceLength;
    if (!options.room.empty()) {
        eng::Node& entry = engine.world().create("RoomEntry");
        engine.world().keepAcrossScenes(entry);
        entry.add<velmor_app::RoomEntry>().room = options.room;
    }
    if (options.race) {
        eng::Node& entry = engine.world().create("RaceEntry");
        engine.world().keepAcrossScenes(entry);
        velmor_app::RaceEntry& race = entry.add<velmor_app::RaceEntry>();
        race.autopilot = autopilot;
        race.raceLength = options.raceLength;
        race.quitAfterResults = !window;
    }
    if (window && options.autopilot) {
        eng::Node& pilot = engine.world().create("Autopilot");
        engine.world().keepAcrossScenes(pilot);
        pilot.add<velmor_app::AutopilotPlacer>();
    }
    if (window) {
        // the window tells the player what the profile's load found; headless the exit code does
        eng::Node& notice = engine.world().create("ProfileNotice");
        engine.world().keepAcrossScenes(notice);
        notice.add<velmor_app::ProfileNotice>();
    }
    return startUp(engine, options) ? &run : nullptr;
}

// Set when the start-up scene could not load the gameplay scene; the engine has been asked to quit.
bool bootFailed() {
    const std::string& scene = velmor_app::BootLoader::failedScene().empty()
                                   ? LoadLevelCtrl::failedScene()
                                   : velmor_app::BootLoader::failedScene();
    if (scene.empty()) return false;
    std::fprintf(stderr, "velmor: the gameplay scene \"%s\" could not be loaded from %s\n", scene.c_str(),
                 eng::Application::contentPath().c_str());
    return true;
}

// The run's statistics on one line (the same with and without a window for the same seed and input).
void printRun(const velmor_app::HeadlessRun& run, int frames) {
    if (!run.started()) {
        std::printf("velmor run: no run started (no run controller in the loaded scenes)\n");
        return;
    }
    const velmor_app::HeadlessRun::Result r = run.result();
    std::printf(
        "velmor run: %s, distance %.0f m, score %d, coins %d, pickups %d, duration %.2f s, swipes %d\n",
        run.crashed() ? "crashed" : ("no crash within " + std::to_string(frames) + " frames").c_str(),
        static_cast<double>(r.meters), r.score, r.coins, r.pickups, static_cast<double>(r.duration),
        run.swipes());
    // With the daily tasks or the holiday calendar on, where the run left them.
    DailyTaskLogic& daily = DailyTaskLogic::GetInstance();
    std::string tasks;
    for (std::size_t i = 0; i < daily.TodayDailyMissionConfigList.size(); ++i) {
        const MissionInfo info = daily.GetDailyMissionInfo(static_cast<int>(i));
        tasks += (tasks.empty() ? "" : ", ") + daily.TodayDailyMissionConfigList[i].TaskID + " " +
                 std::to_string(info.progress) + "/" + std::to_string(info.mission.goal);
    }
    if (!tasks.empty()) std::printf("velmor daily tasks: %s\n", tasks.c_str());
    std::string holiday;
    if (HolidayMissionManager::Instance().MissionNetDate().HasNetData())
        for (const auto& m : HolidayMissionManager::Instance().MissionSaveData().Missions())
            holiday += (holiday.empty() ? "" : ", ") + m->ID() + " " + std::to_string(m->targetProgress) +
                       "/" + std::to_string(m->config->Target) + " " +
                       std::string(HolidayMissionStateName(m->MissionState()));
    if (!holiday.empty()) std::printf("velmor holiday missions: %s\n", holiday.c_str());
}

std::string sceneNames(eng::Engine& engine) {
    std::string scenes;
    for (const eng::SceneInfo& s : engine.scenes().loaded()) scenes += (scenes.empty() ? "" : ", ") + s.name;
    return scenes;
}

// Frame times of the window, for the overlay and the closing line.
struct FrameStats {
    std::vector<double> ms;
    double recent = 0;  // smoothed

    void add(double v) {
        ms.push_back(v);
        recent = ms.size() == 1 ? v : recent * 0.9 + v * 0.1;
    }
    double percentile(double p) const {
        if (ms.empty()) return 0;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[static_cast<std::size_t>(p * static_cast<double>(s.size() - 1))];
    }
    double mean() const {
        double t = 0;
        for (double v : ms) t += v;
        return ms.empty() ? 0 : t / static_cast<double>(ms.size());
    }
};

// The debug overlay: frame and logic time, then the run's score, coins and speed.
void addOverlayLines(eng::DrawList& list, eng::Engine& engine, double frameMs, double logicMs) {
    char line[160];
    std::snprintf(line, sizeof line, "frame %.2f ms (%.0f fps)  logic %.2f ms", frameMs,
                  frameMs > 0 ? 1000.0 / frameMs : 0.0, logicMs);
    list.overlay.push_back(line);
    const GameStats* stats = GameStats::Instance();
    const Game* game = Game::Instance();
    std::snprintf(line, sizeof line, "score %d  coins %d  speed %.1f", stats ? stats->score() : 0,
                  stats ? stats->coins() : 0, game ? static_cast<double>(game->CurrentLevelSpeed()) : 0.0);
    list.overlay.push_back(line);
    std::snprintf(line, sizeof line, "objects %d  drawn %d", engine.world().nodeCount(), list.itemCount());
    list.overlay.push_back(line);
}

// With VELMOR_SHOT_PROBES set, a screenshot also prints where the runner, the nearest trains and coins
// are in the picture ("probe KIND X Y", pixels from the top-left, nearest first), so tests can look
// at those pixels, and every text it shows ("shot text TEXT").
void printProbes(const eng::DrawList& list) {
    struct Kind {
        const char* name;
        std::vector<const char*> prefixes;
        int count;
    };
    const Kind kinds[] = {
        {"runner", {"Models/Runner#Spine"}, 1},
        {"train", {"Models/TrainFront#", "Models/TrainCarriage#", "Models/MovingTrainFront#"}, 3},
        {"coin", {"Models/Coin#"}, 8}};
    for (const eng::CameraPass& pass : list.passes) {
        if (pass.items.empty()) continue;
        for (const Kind& kind : kinds) {
            std::vector<const eng::DrawItem*> found;
            for (const eng::DrawItem& item : pass.items) {
                if (!item.renderer || item.subMesh != 0) continue;
                for (const char* p : kind.prefixes)
                    if (item.renderer->mesh.starts_with(p)) found.push_back(&item);
            }
            std::sort(found.begin(), found.end(), [](const eng::DrawItem* a, const eng::DrawItem* b) {
                return a->distance < b->distance;
            });
            int printed = 0;
            for (const eng::DrawItem* item : found) {
                if (printed >= kind.count) break;
                const eng::Vec3 c = item->renderer->bounds().center;
                const eng::Vec4 clip = pass.projection * (pass.view * eng::Vec4{c, 1.0f});
                if (clip.w <= 0.0f) continue;
                const float x = static_cast<float>(pass.x) +
                                (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(pass.width);
                const float y = static_cast<float>(list.targetHeight) -
                                (static_cast<float>(pass.y) +
                                 (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(pass.height));
                if (x < 0 || y < 0 || x >= static_cast<float>(list.targetWidth) ||
                    y >= static_cast<float>(list.targetHeight))
                    continue;
                std::printf("probe %s %d %d %.1f\n", kind.name, static_cast<int>(x), static_cast<int>(y),
                            static_cast<double>(item->distance));
                ++printed;
            }
        }
        break;  // the game camera's pass
    }
    // Every text drawn, one a line.
    for (const eng::Item2D& item : list.items2D) {
        if (item.kind != eng::Item2D::Kind::Text || item.text.empty()) continue;
        std::string text = item.text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::printf("shot text %s\n", text.c_str());
    }
}

std::unique_ptr<eng::Presenter> openWindow(const Options& options, std::string& error) {
#if VELMOR_HAVE_SDL2
    eng::GlOptions gl;
    gl.width = options.width;
    gl.height = options.height;
    gl.vsync = options.vsync;
    return eng::openGlPresenter(gl, &error);
#else
    (void)options;
    error = "this build has no window backend (SDL2/OpenGL not found)";
    return nullptr;
#endif
}

using velmor_app::StopwatchesOnEngineTime;

// Paces a frame loop to 60 frames a second of the machine's clock: wait() sleeps until the next
// frame's time and answers how late the frame came (0 when on time). A late frame is not made up for by
// a burst; the frames after it are paced from it.
class FramePacer {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    double wait() {
        const auto now = std::chrono::steady_clock::now();
        next_ += kFrame;
        if (next_ > now) {
            std::this_thread::sleep_until(next_);
            return 0.0;
        }
        const double late = std::chrono::duration<double>(now - next_).count();
        next_ = now;
        return late;
    }
    // The next frame is due one frame from now.
    void restart() { next_ = std::chrono::steady_clock::now(); }

  private:
    static constexpr std::chrono::microseconds kFrame{16667};
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// --race without a window: the race room's clock is the machine's, so the frames (1/60 s of game time
// each) are paced to the machine's clock too; frames run faster than that would put every agreed prop
// frame in the race's past. A frame that came late (a busy machine) runs the time the machine's clock
// went on, as a phone's slow frame does, so the game's race never falls behind the room's. A ranked
// race needs it only from its search to its settlement.
class RacePace {
  public:
    explicit RacePace(const Options& options)
        : on_(options.race || !options.room.empty()),
          needed_(options.room.empty() ? &velmor_app::RaceEntry::MachineClockNeeded : nullptr) {}
    // Runs the engine's next frame, after waiting for its time when it is early.
    void runFrame(eng::Engine& engine) {
        if (!on_) return engine.runFrame();
        if (needed_ != nullptr && !needed_()) {
            pacer_.restart();
            return engine.runFrame();
        }
        const double late = pacer_.wait();
        if (late > 0.0)
            engine.runFrame(std::min(FramePacer::kFrameSeconds + late, kMostSeconds));
        else
            engine.runFrame();
    }

  private:
    // A frame stands in for at most this much of the machine's time; the rest of a long stall is lost.
    static constexpr double kMostSeconds = 0.1;
    bool on_;
    bool (*needed_)();
    FramePacer pacer_;
};

// Quits the engine, its world destroyed with it, and then lets go of the heap the world left free and
// of the code pages the quit mapped (every script's quit hook and destructor), before the rest of the
// teardown (the engine's own, the statics') maps more. The run's pages are let go before the quit, so
// that the run's and the quit's do not add up either.
void quitLettingGo(eng::Engine& engine) {
    eng::releaseMappedCode();
    engine.requestQuit();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    eng::releaseMappedCode();
}

// The first balancing of the pools clones every pooled template, running the copy and set-up code of
// each of their component types, which the run's frames do not execute; later balancings only top
// the pools up. The code pages mapped before it (the boot's, the menu's) are let go as it begins and
// those it mapped as it ends (see MappedCode.h), so that neither is resident beside the instances it
// makes.
class CodeAroundFirstBalancing {
  public:
    void afterFrame() {
        if (done_) return;
        const bool working = NORVAK::Components::Utilities::PoolManager::Working();
        if (working != working_) eng::releaseMappedCode();
        done_ = working_ && !working;
        working_ = working;
    }

  private:
    bool working_ = false;
    bool done_ = false;
};

int runScreenshot(const Options& options) {
    std::unique_ptr<eng::Presenter> presenter;
    if (options.presenter == "gl") {
        std::string error;
        presenter = openWindow(options, error);
        if (!presenter) {
            std::fprintf(stderr, "velmor: no window for the screenshot: %s\n", error.c_str());
            return ToInt(ExitCode::Failed);
        }
        presenter->keepFrames = true;
    } else {
        presenter = std::make_unique<eng::SoftPresenter>(options.width, options.height);
    }
    eng::Screen::setSize(presenter->width(), presenter->height());
    eng::Engine engine;
    const StopwatchesOnEngineTime stopwatches(engine);
    const velmor_app::HeadlessRun* run = boot(engine, options, true, true);
    if (!run) return ToInt(ExitCode::Failed);
    presenter->overlayVisible = options.overlay;
    // Only the frame written is drawn, in the window as by the software rasteriser: under a virtual X
    // server the window's GL is a software one too, and a picture needs none of the frames before it.
    velmor_app::FrameCapture capture(engine, *presenter, false);
    capture.decorate = [&](eng::DrawList& list) {
        if (presenter->overlayVisible) addOverlayLines(list, engine, 0.0, 0.0);
    };
    // A game that quits by itself (a room race on its placings) is drawn as it quits, before its world
    // goes.
    const eng::ScopedConnection drawnOnQuit = engine.quitHook.subscribeScoped([&] { capture.finish(); });
    // A room race's placings are drawn from their showing on, their racers' models with them.
    const eng::ScopedConnection placingsDrawn =
        velmor_app::RoomEntry::PlacingsShown().subscribeScoped([&] { capture.drawFromNow(); });
    RacePace pace(options);
    for (int i = 0; i < options.frames && !engine.hasQuit(); ++i) {
        capture.beforeFrame(i, options.frames);
        presenter->pollEvents();
        pace.runFrame(engine);
    }
    if (bootFailed()) return ToInt(ExitCode::Failed);
    const eng::PresentLink* link = &capture.finish();  // draws now when the run quit before the last frame
    auto image = presenter->capture();
    const std::string png = image ? codec::encodePng(*image) : std::string{};
    std::ofstream out(options.screenshot, std::ios::binary);
    if (png.empty() || !out.write(png.data(), static_cast<std::streamsize>(png.size()))) {
        std::fprintf(stderr, "velmor: could not write the screenshot %s\n", options.screenshot.c_str());
        return ToInt(ExitCode::Failed);
    }
    std::printf("velmor screenshot: %s, %dx%d, %d frames, %d drawn, %zu flat, presenter %s, scenes: %s\n",
                options.screenshot.c_str(), image->width, image->height, engine.time().frameCount,
                link->lastList().itemCount(), link->lastList().items2D.size(), presenter->name(),
                sceneNames(engine).c_str());
    if (std::getenv("VELMOR_SHOT_PROBES")) printProbes(link->lastList());
    if (!engine.hasQuit()) printRun(*run, engine.time().frameCount);
    engine.requestQuit();
    return ToInt(ExitCode::Ok);
}

// --open: the presenter the request is shown on, then the menus.
int runOpen(const Options& options) {
    velmor_app::OpenRequest request{options.open, options.screenshot,
                                    options.framesGiven ? options.frames : 30};
    std::unique_ptr<eng::Presenter> presenter;
    std::string error;
    const bool capture = !options.screenshot.empty();
    // A picture draws only its own frame, whichever presenter takes it.
    if (capture) request.drawEveryFrame = false;
    if (capture && options.presenter == "soft") {
        presenter = std::make_unique<eng::SoftPresenter>(options.width, options.height);
    } else if (capture || (!options.headless && hasDisplay())) {
        presenter = openWindow(options, error);
        if (!presenter && capture) {
            std::fprintf(stderr, "velmor: no window for the screenshot: %s\n", error.c_str());
            return ToInt(ExitCode::Failed);
        }
        if (presenter) presenter->keepFrames = capture;
        if (!capture && !options.framesGiven) request.frames = 0;
    }
    if (presenter) eng::Screen::setSize(presenter->width(), presenter->height());
    const bool realClock = presenter && !capture;
    return velmor_app::RunOpen(request, std::move(presenter), realClock);
}

int runWindow(const Options& options, std::unique_ptr<eng::Presenter> presenter) {
#if VELMOR_HAVE_SDL2
    // The window is heard; headless runs and screenshots stay silent. VELMOR_AUDIO=0 mutes it.
    std::unique_ptr<eng::AudioOutput> audio;
    if (const char* a = std::getenv("VELMOR_AUDIO"); !a || std::string(a) != "0")
        audio = eng::openMixerOutput();
    eng::AudioOutput::install(audio.get());
    struct Uninstall {
        ~Uninstall() { eng::AudioOutput::install(nullptr); }
    } uninstall;
#endif
    eng::Engine engine(std::make_unique<eng::SteadyClock>());
    const velmor_app::HeadlessRun* run = boot(engine, options, options.autoplay, true);
    if (!run) return ToInt(ExitCode::Failed);
    eng::PresentLink link(engine, *presenter);
    presenter->overlayVisible = options.overlay;
    FrameStats stats, logic;
    link.decorate = [&](eng::DrawList& list) {
        if (presenter->overlayVisible) addOverlayLines(list, engine, stats.recent, logic.recent);
    };
    using clock = std::chrono::steady_clock;
    // Without the display's vsync the frames are paced to 60 a second, as with it (--no-vsync: as fast
    // as they come).
    const bool pace = options.vsync && !presenter->waitsForRefresh();
    FramePacer pacer;
    while (!engine.hasQuit() && !stopSignalled() && presenter->pollEvents()) {
        if (pace) pacer.wait();
        const auto t0 = clock::now();
        engine.runFrame();
        const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
        stats.add(ms);
        // The frame without its drawing (and the swap's wait): the game's own update and logic ticks.
        logic.add(std::max(0.0, ms - link.lastPresentMs()));
        if (options.framesGiven && engine.time().frameCount >= options.frames) break;
    }
    if (bootFailed()) return ToInt(ExitCode::Failed);
    std::printf(
        "velmor window: %d frames, frame time mean %.2f ms, median %.2f ms, p95 %.2f ms, scenes: %s\n",
        engine.time().frameCount, stats.mean(), stats.percentile(0.5), stats.percentile(0.95),
        sceneNames(engine).c_str());
    if (!engine.hasQuit()) printRun(*run, engine.time().frameCount);
    engine.requestQuit();
    return ToInt(ExitCode::Ok);
}

// --player random: the random player plays headless until the frame limit or a quit from inside the
// game. Its seed is --seed's, or one drawn now and printed, so the session can be played again.
int runRandom(const Options& options) {
    Options seeded = options;
    if (!seeded.seed) seeded.seed = std::random_device{}();
    eng::Engine engine;
    const StopwatchesOnEngineTime stopwatches(engine);
    prepare(seeded);
    eng::Node& node = engine.world().create("RandomPlayer");
    engine.world().keepAcrossScenes(node);
    node.add<velmor_app::RandomPlayer>().setUp(*seeded.seed, velmor_app::RaceServiceOnThisMachine());
    if (!startUp(engine, seeded)) return ToInt(ExitCode::Failed);
    if (const ExitCode problem = profileProblem(); problem != ExitCode::Ok) return ToInt(problem);
    eng::releaseMappedCode();  // as in a headless run
    const int cap = options.framesGiven ? options.frames : kHeadlessFrameCap;
    CodeAroundFirstBalancing balancing;
    while (!engine.hasQuit() && !stopSignalled() && engine.time().frameCount < cap) {
        engine.runFrame();
        balancing.afterFrame();
    }
    if (bootFailed()) return ToInt(ExitCode::Failed);
    std::printf("velmor headless: %d frames, %.2f s simulated, %d objects, scenes: %s\n",
                engine.time().frameCount, engine.time().time, engine.world().nodeCount(),
                sceneNames(engine).c_str());
    quitLettingGo(engine);
    return ToInt(ExitCode::Ok);
}

// --crawl-step: one step of a crawl (Crawler.h), headless on the fixed clock, on the data folder the crawl
// made for it.
int runCrawlStep(const Options& options) {
    eng::Engine engine;
    const StopwatchesOnEngineTime stopwatches(engine);
    prepare(options);
    // Made before the start-up scene: it hears the boot's log lines and requests too.
    velmor_app::CrawlStep step(engine, options.crawlStep);
    if (!step.valid()) return ToInt(ExitCode::BadSetUp);
    if (!startUp(engine, options)) return ToInt(ExitCode::Failed);
    if (const ExitCode problem = profileProblem(); problem != ExitCode::Ok) return ToInt(problem);
    step.Prepare();
    const int rc = step.Run();
    if (bootFailed()) return ToInt(ExitCode::Failed);
    engine.requestQuit();
    return rc;
}

// --crawl: the crawl hands out its steps to processes of this program and prints the map.
int runCrawl(const Options& options) {
    velmor_app::CrawlRequest request;
    std::error_code ec;
    request.exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "velmor: the crawl cannot find its own program: %s\n", ec.message().c_str());
        return ToInt(ExitCode::Failed);
    }
    request.content = eng::Application::contentPath();
    std::string online = options.online;
    if (online.empty())
        if (const char* v = std::getenv("VELMOR_ONLINE"); v && *v) online = v;
    request.online = online == "local";
    if (!online.empty() && online != "local" && online != "off") {
        std::fprintf(stderr,
                     "velmor: --crawl crawls offline, and with --online local on the local services too\n");
        return ToInt(ExitCode::BadSetUp);
    }
    request.json = options.json;
    request.jobs = options.jobs;
    return velmor_app::RunCrawl(request);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (std::string error;
        !velmor_app::ParseOptions(eng::Application::parseArgs(argc, argv), options, error)) {
        std::fprintf(stderr, "velmor: %s\n", error.c_str());
        return ToInt(ExitCode::BadSetUp);
    }
    if (options.help || options.version) {
        std::fputs((options.help ? velmor_app::HelpText() : velmor_app::VersionText()).c_str(), stdout);
        return ToInt(ExitCode::Ok);
    }
    // Whichever way the game ends, the HTTP client's workers are stopped and joined before main returns:
    // one still connecting during the static clean-up ran inside the TLS library's teardown and crashed.
    struct StopsHttpAtQuit {
        ~StopsHttpAtQuit() {
            Tovrik::HTTP::Internal::Request::StopAll();
            net::WebTransfer::stopWorker();
        }
    } const stopsHttpAtQuit;
    // The crawl runs no game of its own: its steps are processes of their own, each on its own data folder.
    if (options.crawl) return runCrawl(options);
    // The developer's store off the phone; the random player brings its own.
    std::optional<velmor_app::StoreSimulator> store;
    if (const auto answer = velmor_app::StoreSimulator::Parse(options.store)) {
        store.emplace(*answer);
        store->Install();
    }
    eng::Log::setQuietInfo(std::getenv("VELMOR_DEBUG_INFO") == nullptr);
    if (const ExitCode setUp = setUpIsSound(); setUp != ExitCode::Ok) return ToInt(setUp);
    velmor_app::OnlineMode onlineMode = velmor_app::OnlineMode::Off;
    if (const ExitCode online = applyOnline(options, onlineMode); online != ExitCode::Ok)
        return ToInt(online);
    // On the local services the developer's store pays at theirs, which confirms what the welfare hub counts.
    if (store && onlineMode == velmor_app::OnlineMode::Local) store->PayAtServices();
    // The desktop's culture is the system locale ("zh_CN.UTF-8" -> "zh-CN"), so the device locale
    // picks the text table as a phone's does.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string locale(v);
        locale = locale.substr(0, locale.find_first_of(".@"));
        std::replace(locale.begin(), locale.end(), '_', '-');
        if (locale != "C" && locale != "POSIX") eng::Culture::setName(locale);
        break;
    }
    // Set up before anything asks the device, so the first question does not find it missing.
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    catchStopSignals();
    if (!options.open.empty()) return runOpen(options);
    if (!options.crawlStep.empty()) return runCrawlStep(options);
    if (options.player == "random") {
        // Outlives the engine: the quit's save is recorded too.
        const velmor_app::SaveJournal journal;
        return runRandom(options);
    }
    if (!options.screenshot.empty()) return runScreenshot(options);
    if (!options.headless && hasDisplay()) {
        std::string error;
        if (auto window = openWindow(options, error)) return runWindow(options, std::move(window));
        std::printf("velmor: no window (%s), running headless\n", error.c_str());
    }

    eng::Engine engine;
    const StopwatchesOnEngineTime stopwatches(engine);
    velmor_app::HeadlessRun* run = boot(engine, options, true);
    if (!run) return ToInt(ExitCode::Failed);
    // Nothing is played on a profile the caller has not heard about: a damaged or newer profile kept
    // aside, or saves that cannot be written.
    if (const ExitCode problem = profileProblem(); problem != ExitCode::Ok) return ToInt(problem);
    // The start-up ran every translation unit's registrations once; what the run executes is mapped
    // again as it runs (see MappedCode.h).
    eng::releaseMappedCode();
    const int cap = options.framesGiven ? options.frames : kHeadlessFrameCap;
    RacePace pace(options);
    CodeAroundFirstBalancing balancing;
    // A quit from inside the game tears the world down, the stand-in player with it: asked first.
    bool announced = false;
    bool racerViewSaid = false;
    bool printed = false;  // the finished run's line
    int played = 1;
    while (!engine.hasQuit() && !stopSignalled() && engine.time().frameCount < cap &&
           !(run->finished() && played >= options.runs)) {
        if (run->finished()) {
            if (!printed) printRun(*run, engine.time().frameCount);
            printed = true;
            if (run->playAgain()) {
                ++played;
                printed = false;
            } else if (!run->answeringPopups()) {
                std::printf("velmor: the game-over screen took no play-again tap; %d of %d runs played\n",
                            played, options.runs);
                break;
            }
        }
        pace.runFrame(engine);
        balancing.afterFrame();
        // Said once, so whoever watches the output (a script, a test stopping the game) knows a run is on.
        if (!announced && !engine.hasQuit() && run->started()) {
            announced = true;
            std::printf("velmor playing: a run is under way\n");
            std::fflush(stdout);
        }
        // A race's runner gets its racer view once it is in the race room.
        if (!racerViewSaid) {
            const Character* runner = Character::Instance();
            if (const NetPlayerBehavior* net = runner != nullptr ? runner->NetPlayer() : nullptr) {
                racerViewSaid = true;
                std::printf("velmor race: racer view %d of player %d\n", net->m_viewId, net->m_ownId);
                std::fflush(stdout);
            }
        }
    }
    if (bootFailed()) return ToInt(ExitCode::Failed);
    std::printf("velmor headless: %d frames, %.2f s simulated, %d objects, scenes: %s\n",
                engine.time().frameCount, engine.time().time, engine.world().nodeCount(),
                sceneNames(engine).c_str());
    if (!engine.hasQuit()) printRun(*run, engine.time().frameCount);
    quitLettingGo(engine);
    return ToInt(ExitCode::Ok);
}
