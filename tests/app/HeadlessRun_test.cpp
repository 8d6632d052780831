// Runs the game executable headless: a whole run played by the stand-in player ends in a crash and
// prints its statistics, and the same frames give the same statistics whether or not a picture is
// drawn.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "app/StopwatchesOnEngineTime.h"
#include "data/store/FileUtil.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Rng.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/KRandom.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/ProfileSaveHooks.h"
#include "pvp/opponents/HCharSpeed.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "run/environment/audio/AudioClipInfo.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/CharacterEffectSkills.h"
#include "run/rendering/CharacterFXController.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimPlayer.h"
#include "run/rendering/RunnerAnimation.h"
#include "run/rendering/SpeedStripes.h"
#include "run/routes/RoutePrefabs.h"
#include "testkit/AppShots.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/UIScreenController.h"

namespace {

using testkit::slurp;

// The executable's output with these arguments, run on a fresh data folder; rc is its exit code.
std::string run(const std::string& args, int& rc) {
    testkit::TempDir dir;
    const std::string cmd = "env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH + " --content " +
                            VELMOR_SOURCE_DIR "/content " + args + " > " + dir.file("out.txt") + " 2>&1";
    rc = std::system(cmd.c_str());
    return slurp(dir.file("out.txt"));
}

// Two starts of the game at once, each on a data folder of its own (their outputs and exit codes, in
// order): a pair of runs compared with each other takes the time of one.
struct Pair {
    std::string first, second;
    int firstRc = -1, secondRc = -1;
};
Pair runBoth(const std::string& firstArgs, const std::string& secondArgs) {
    Pair p;
    std::thread other([&] { p.second = run(secondArgs, p.secondRc); });
    p.first = run(firstArgs, p.firstRc);
    other.join();
    return p;
}

std::string runLine(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("velmor run: [^\n]*")) ? m.str() : std::string{};
}

TEST(HeadlessRun, PlaysAWholeRunUntilTheCrashAndPrintsItsStatistics) {
    int rc = -1;
    // Seeded: an unseeded run may meet a train it cannot dodge within the first 100 m.
    const std::string out = run("--headless --seed 4", rc);
    EXPECT_EQ(rc, 0) << out;
    std::smatch m;
    const std::string line = runLine(out);
    ASSERT_TRUE(std::regex_search(line, m,
                                  std::regex("crashed, distance ([0-9]+) m, score ([0-9]+), coins [0-9]+, "
                                             "pickups [0-9]+, duration ([0-9.]+) s, swipes ([0-9]+)")))
        << out;
    EXPECT_GT(std::stoi(m[1]), 100) << "it dodged for a while";
    EXPECT_GT(std::stoi(m[2]), 0);
    EXPECT_GT(std::stod(m[3]), 5.0);
    EXPECT_GT(std::stoi(m[4]), 0) << "it swiped";
}

TEST(HeadlessRun, DrawingDoesNotChangeTheRun) {
    testkit::TempDir shots;
    const Pair p = runBoth("--headless --seed 5 --frames 700",
                           "--screenshot " + shots.file("s.png") + " --seed 5 --frames 700 --size 160x90");
    EXPECT_EQ(p.firstRc, 0);
    EXPECT_EQ(p.secondRc, 0);
    const std::string headless = runLine(p.first);
    const std::string drawn = runLine(p.second);
    ASSERT_FALSE(headless.empty());
    EXPECT_NE(headless.find("swipes"), std::string::npos);
    EXPECT_EQ(headless, drawn);
}

TEST(HeadlessRun, TheSameSeedPlaysTheSameRun) {
    const Pair p = runBoth("--headless --seed 7 --frames 900", "--headless --seed 7 --frames 900");
    EXPECT_EQ(p.firstRc, 0);
    EXPECT_EQ(p.secondRc, 0);
    const std::string first = runLine(p.first);
    const std::string second = runLine(p.second);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

// A run after play again starts from what the first run and its restart left (pools, loaded
// templates, what restarts keep), and still plays the same in every process: a second run equals a
// fresh process's second run, and differs from its first.
TEST(HeadlessRun, ARunAfterPlayAgainPlaysTheSameInEveryProcess) {
    auto runLines = [](const std::string& out) {
        std::vector<std::string> lines;
        const std::regex line("velmor run: [^\n]*");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
            lines.push_back(it->str());
        return lines;
    };
    const Pair p = runBoth("--headless --seed 6 --runs 2", "--headless --seed 6 --runs 2");
    EXPECT_EQ(p.firstRc, 0);
    EXPECT_EQ(p.secondRc, 0);
    const std::vector<std::string> first = runLines(p.first);
    const std::vector<std::string> again = runLines(p.second);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind("velmor run: crashed", 0), 0u) << first[0];
    EXPECT_NE(first[0], first[1]) << "the second run is not a replay of the first";
    EXPECT_EQ(first, again);
}

// A fresh profile's first run always ends with a celebration (its first best score), and the headless
// game quits with it up: the run's coins and best are on disk all the same, as the next start's
// profile line shows, and they are the coins the run's line printed.
TEST(HeadlessRun, TheRunsCoinsAndBestAreKeptWhenTheGameStopsDuringItsCelebration) {
    testkit::TempDir dir;
    const auto start = [&](const std::string& args) {
        const std::string cmd = "env VELMOR_DATA=" + dir.file("data") + " " + VELMOR_APP_PATH +
                                " --content " + VELMOR_SOURCE_DIR "/content " + args + " > " +
                                dir.file("out.txt") + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return slurp(dir.file("out.txt"));
    };
    const std::string played = start("--headless --seed 4 --runs 1");
    std::smatch m;
    const std::string line = runLine(played);
    ASSERT_TRUE(
        std::regex_search(line, m, std::regex("crashed, distance [0-9]+ m, score ([0-9]+), coins ([0-9]+)")))
        << played;
    const int score = std::stoi(m[1]), coins = std::stoi(m[2]);
    ASSERT_GT(coins, 0) << "the seed's run collects coins";
    const std::string next = start("--headless --frames 2");
    ASSERT_TRUE(std::regex_search(next, m, std::regex("velmor profile: coins ([0-9]+), best score ([0-9]+)")))
        << next;
    EXPECT_EQ(std::stoi(m[1]), coins) << played;
    EXPECT_GE(std::stoi(m[2]), score);
}

TEST(HeadlessRun, AnotherSeedLaysAnotherTrack) {
    // The seed reaches the track's own generator, not only the engine's: seeds 1 and 2 once played
    // the same track and the same run.
    const Pair p = runBoth("--headless --seed 1 --frames 1800", "--headless --seed 2 --frames 1800");
    EXPECT_EQ(p.firstRc, 0);
    EXPECT_EQ(p.secondRc, 0);
    const std::string one = runLine(p.first);
    const std::string two = runLine(p.second);
    ASSERT_FALSE(one.empty());
    EXPECT_NE(one, two);
}

TEST(HeadlessRun, BadSetUpIsAnErrorUpFront) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --seed x", "--seed needs a number"},
        {"--headless --data", "--data needs a folder"},
        {"--headless --scene NoSuchScene", "start-up scene \"NoSuchScene\" could not be loaded"},
        {"--headless --data /dev/null", "/dev/null is not a writable folder"},
    };
    for (const auto& c : cases) {
        int rc = 0;
        const std::string out = run(c.args, rc);
        EXPECT_NE(rc, 0) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
    }
}

TEST(HeadlessRun, AnEmptyKeysFileStopsTheGameUpFront) {
    testkit::TempDir content;
    std::filesystem::create_directories(content.path() + "/build");
    std::ofstream(content.path() + "/build/keys.json") << "";
    testkit::TempDir data;
    const std::string cmd = "env VELMOR_DATA=" + data.path() + " " + VELMOR_APP_PATH +
                            " --headless --content " + content.path() + " > " + data.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = slurp(data.file("out.txt"));
    EXPECT_NE(rc, 0) << out;
    EXPECT_NE(out.find("keys file is not a JSON object"), std::string::npos) << out;
    EXPECT_EQ(out.find("velmor start-up"), std::string::npos) << "nothing started";
}

TEST(HeadlessRun, AGameplaySceneThatDoesNotLoadEndsTheGameWithAnError) {
    // the shipped content (the game stops at once without its essential files), with a boot scene that
    // goes straight to a gameplay scene that is there but is no scene (not one of the essential ones,
    // which are checked before the game starts)
    testkit::TempDir content;
    std::filesystem::copy(VELMOR_SOURCE_DIR "/content", content.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.path() + "/Scenes/Boot.scene.json", std::ios::trunc)
        << R"({ "roots": [ { "name": "Boot", "components": [ { "type": "BootLoader", "fields": )"
        << R"({ "scene": "Broken" } } ] } ] })";
    std::ofstream(content.path() + "/Scenes/Broken.scene.json", std::ios::trunc) << "not a scene";
    testkit::TempDir data;
    const std::string cmd = "env VELMOR_DATA=" + data.path() + " " + VELMOR_APP_PATH +
                            " --headless --content " + content.path() + " > " + data.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = slurp(data.file("out.txt"));
    EXPECT_NE(rc, 0) << out;
    EXPECT_NE(out.find("gameplay scene \"Broken\" could not be loaded"), std::string::npos) << out;
    EXPECT_EQ(out.find("36000 frames"), std::string::npos) << "it stops at once";
}

// The game as `velmor --headless` composes it, in this process: the start-up scene, the gameplay scene
// and the stand-in player, at a fixed seed, saving in the background.
class PlayedGame {
  public:
    explicit PlayedGame(std::uint32_t seed) {
        eng::Application::setPersistentDataPath(data_.path());
        eng::Application::setContentPath(VELMOR_SOURCE_DIR "/content");
        eng::Log::setQuietInfo(true);
        eng::Rng::global().seed(seed);
        Tovrik::Common::Utility::KRandom::random().seed(seed);
        PvpBehaviour::Time::reset();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        PlayerInfo::Reset();
        velmor_app::RegisterGameTypes();
        eng::AudioSource::setRecordCalls(false);
        eng::Node& player = engine_.world().create("HeadlessRun");
        engine_.world().keepAcrossScenes(player);
        run_ = &player.add<velmor_app::HeadlessRun>();
        run_->autopilot = true;
        loaded_ = engine_.scenes().load("Boot");
    }
    ~PlayedGame() {
        engine_.requestQuit();
        engine_.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        PlayerInfo::Reset();
        eng::AudioSource::setRecordCalls(true);
        eng::Log::setQuietInfo(false);
    }
    bool loaded() const { return loaded_; }
    velmor_app::HeadlessRun& run() { return *run_; }
    eng::Engine& engine() { return engine_; }
    // Once the game-over screen takes taps (a popup over it may come first): play again.
    bool playAgain(int seconds = 30) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (run_->playAgain()) return true;
            engine_.runFrame();
        }
        return false;
    }
    // Frames until the run under way has ended and its game-over screen is up (at most `seconds`).
    bool playToGameOver(int seconds = 600) {
        for (int i = 0; i < seconds * 60 && !run_->finished(); ++i) engine_.runFrame();
        return run_->finished();
    }
    // The world's nodes by their path from the root, held-aside pool copies and the trees of the roots
    // named in `except` excluded.
    std::map<std::string, int> nodesByPath(const std::vector<std::string>& except = {}) {
        std::map<std::string, int> count;
        std::vector<std::pair<const eng::Node*, std::string>> open;
        for (const auto& r : engine_.world().roots())
            if (std::find(except.begin(), except.end(), r->name()) == except.end())
                open.emplace_back(r.get(), r->name());
        while (!open.empty()) {
            auto [n, path] = open.back();
            open.pop_back();
            ++count[path];
            for (const auto& c : n->children()) open.emplace_back(c.get(), path + "/" + c->name());
        }
        return count;
    }

  private:
    testkit::TempDir data_;
    eng::Engine engine_;
    velmor_app::StopwatchesOnEngineTime stopwatches_{engine_};
    velmor_app::HeadlessRun* run_ = nullptr;
    bool loaded_ = false;
};

// What grew from `before` to `after`, the largest first (for a failure message).
std::string growth(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    std::vector<std::pair<int, std::string>> grown;
    for (const auto& [path, n] : after) {
        const auto it = before.find(path);
        const int was = it == before.end() ? 0 : it->second;
        if (n > was) grown.emplace_back(n - was, path);
    }
    std::sort(grown.rbegin(), grown.rend());
    std::string text;
    for (std::size_t i = 0; i < grown.size() && i < 25; ++i)
        text += "  +" + std::to_string(grown[i].first) + " " + grown[i].second + "\n";
    return text;
}

// What a run makes goes with it: a second into each run after play again, the world holds what it held
// a second into the run before, outside the pools and the track (their stocks grow to their high-water
// marks as later runs meet busier track: the headless benchmark measures that), and no popup of the
// game over before is left on screen. The celebration of a run's rewards once stayed open over the next
// run, its stage holding the revealed boxes, effects and avatar (some sixty nodes a run).
TEST(HeadlessRunInProcess, WhatARunMakesGoesWithIt) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    game.run().dodgeSeconds = 8.0f;
    auto underWay = [&game](int run) {
        for (int i = 0; i < 30 * 60 && !(Game::Instance() && Game::Instance()->IsInGame.Value()); ++i)
            game.engine().runFrame();
        for (int i = 0; i < 60; ++i) game.engine().runFrame();
        EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "") << "run " << run;
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "IngameUI") << "run " << run;
        return game.nodesByPath({"DefaultPool", "RouteManager", "Pickups"});
    };
    ASSERT_TRUE(game.playToGameOver()) << "the first run ended";
    ASSERT_TRUE(game.playAgain());
    const auto second = underWay(2);
    ASSERT_TRUE(game.playToGameOver()) << "run 2 ended";
    ASSERT_TRUE(game.playAgain());
    const auto third = underWay(3);
    int secondCount = 0, thirdCount = 0;
    for (const auto& [path, n] : second) secondCount += n;
    for (const auto& [path, n] : third) thirdCount += n;
    EXPECT_LE(thirdCount, secondCount) << "grown from run 2 to run 3:\n" << growth(second, third);
}

// Each run's figures are its own: after play again the new run starts from no swipes and no time, and
// the second run's duration is its own time in play, not the two runs' together.
TEST(HeadlessRunInProcess, EachRunsDurationAndSwipesAreItsOwn) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    game.run().dodgeSeconds = 8.0f;
    ASSERT_TRUE(game.playToGameOver());
    const velmor_app::HeadlessRun::Result first = game.run().result();
    const int firstSwipes = game.run().swipes();
    ASSERT_GT(first.duration, 1.0f);
    ASSERT_GT(firstSwipes, 0);
    const float elapsedAtFirst = Game::Instance()->ElapsedGameDuration();
    ASSERT_TRUE(game.playAgain());
    EXPECT_EQ(game.run().swipes(), 0);
    EXPECT_NEAR(game.run().result().duration, 0.0f, 1e-4f);
    ASSERT_TRUE(game.playToGameOver());
    const velmor_app::HeadlessRun::Result second = game.run().result();
    EXPECT_GT(second.duration, 1.0f);
    EXPECT_LE(second.duration, Game::Instance()->ElapsedGameDuration() - elapsedAtFirst + 1e-3f);
}

// A board ride in the shipped run scene puts the player's board under the runner, with the clips the
// get-on and the ride ask for, and logs nothing: the scene lists a selection for every board and the
// ride's sounds.
TEST(HeadlessRunInProcess, ABoardRideRidesTheEquippedBoard) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    for (int i = 0; i < 30 * 60 && !(Game::Instance() && Game::Instance()->IsInGame.Value()); ++i)
        game.engine().runFrame();
    ASSERT_TRUE(Game::Instance() && Game::Instance()->IsInGame.Value());
    testkit::LogCapture logs;
    ::Hoverboard& board = Game::Instance()->Modifiers()->Hoverboard();
    for (const AudioClipInfo* sound :
         {&board.StartSound, &board.BianPaoSound, &board.CrashSound, &board.powerDownSound})
        EXPECT_NE(sound->Clip, nullptr) << "every sound of a ride has its clip";
    Game::Instance()->Modifiers()->Add(board);
    // The power-ups start to step once the run-in is over.
    for (int i = 0; i < 10 * 60 && board.RideBoard() == nullptr; ++i) game.engine().runFrame();
    ASSERT_NE(board.RideBoard(), nullptr);
    for (int i = 0; i < 60; ++i) game.engine().runFrame();
    for (const auto& line : logs.lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
}

// The shipped run scene carries the runner's effects: one set of objects per effect skill on the
// runner's model (two for the foot effects, and for the ghost and the aura their menu copies as well),
// the speed lines that a head start fades in, the stars of a side stumble, and the switch that mutes
// the paint sounds away from the front screen.
TEST(HeadlessRunInProcess, TheShippedSceneCarriesTheRunnersEffects) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    for (int i = 0; i < 30 * 60 && !(Game::Instance() && Character::Instance()); ++i)
        game.engine().runFrame();
    for (int i = 0; i < 10; ++i) game.engine().runFrame();
    ASSERT_NE(Character::Instance(), nullptr);
    CharacterEffectSkills* skills = Character::Instance()->Rendering()->EffectSkills();
    ASSERT_NE(skills, nullptr);
    for (int skill = 0; skill < 5; ++skill)
        EXPECT_EQ(skills->RunObjects(skill).size(), skill == 0 || skill == 2 ? 2u : 1u) << "skill " << skill;
    EXPECT_EQ(skills->NotShownInRunning(1).size(), 1u);
    EXPECT_EQ(skills->NotShownInRunning(4).size(), 1u);

    eng::World& world = game.engine().world();
    SpeedStripes* lines = world.findFirst<SpeedStripes>(true);
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->RenderersEnabled());
    JetpackState::Instance()->OnStart.invoke(true);
    for (int i = 0; i < 40; ++i) game.engine().runFrame();
    EXPECT_TRUE(lines->RenderersEnabled()) << "a head start shows the speed lines";
    // The second turbo head start plays the runner's turbo particles.
    eng::Node* turbo = Character::Instance()->node().findChild("TurboHeadstartParticleSystem");
    ASSERT_NE(turbo, nullptr);
    ASSERT_NE(turbo->get<eng::ParticleEmitter>(), nullptr);
    EXPECT_FALSE(turbo->get<eng::ParticleEmitter>()->isPlaying());
    Game::Instance()->OnTurboHeadstartInput.invoke(2);
    EXPECT_TRUE(turbo->get<eng::ParticleEmitter>()->isPlaying());

    auto* paint = world.findFirst<SprayDetectionAwaker>(true);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(
        paint->runnerAnimPlayer.get(),
        Character::Instance()->Rendering()->GetCharacterModel()->node().findInTree<RunnerAnimPlayer>(true));
    EXPECT_NE(paint->runnerAnimPlayer.get(), nullptr);

    auto* fx = world.findFirst<NORVAK::Velmor::Characters::CharacterFXController>(true);
    ASSERT_NE(fx, nullptr);
    Game& run = *Game::Instance();
    auto running = [&run] {
        return run.IsInGame.Value() && run.GetCharacterState() != nullptr &&
               run.GetCharacterState() ==
                   static_cast<NORVAK::Velmor::Characters::States::CharacterState*>(run.Running());
    };
    for (int i = 0; i < 30 * 60 && !running(); ++i) game.engine().runFrame();
    ASSERT_TRUE(running());
    // A stumble through a bush spills leaves over the runner.
    auto leaves = [fx] {
        int n = 0;
        for (const auto& c : fx->node().children())
            n += c->isActiveInTree() && c->name().find("BushLeaves") == 0;
        return n;
    };
    EXPECT_EQ(leaves(), 0);
    Character::Instance()->OnStumble.invoke("stumble", CharacterBase::StumbleType::Bush,
                                            CharacterBase::StumbleHorizontalHit::Center,
                                            CharacterBase::StumbleVerticalHit::Middle, "bush", false);
    EXPECT_EQ(leaves(), 1);
}

// The shipped runner flashes at the coins it collects: the coin flash's renderer shows for a moment.
TEST(HeadlessRunInProcess, TheShippedRunnerFlashesAtTheCoinsItCollects) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    for (int i = 0; i < 30 * 60 && !(Game::Instance() && Character::Instance()); ++i)
        game.engine().runFrame();
    ASSERT_NE(Character::Instance(), nullptr);
    const CharacterPickupParticles& particles = Character::Instance()->PickupParticles();
    ASSERT_NE(particles.coinEffect.target, nullptr);
    auto* flash = particles.coinEffect.target->get<eng::MeshRenderer>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->enabled());
    bool shown = false;
    for (int i = 0; i < 120 * 60 && !shown && !game.run().finished(); ++i) {
        game.engine().runFrame();
        shown = flash->enabled();
    }
    EXPECT_TRUE(shown);
}

// The run's coins go through the run scene's own coin manager: the one object the scene places, not a
// second one made from the manager template because something asked before the scene was there.
TEST(HeadlessRunInProcess, TheRunsCoinsGoThroughTheRunScenesOwnManager) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    using NORVAK::Velmor::Coins::CoinManager;
    for (int i = 0;
         i < 60 * 60 && !(CoinManager::Existing() && CoinManager::Existing()->ActiveCoinCount() > 0); ++i)
        game.engine().runFrame();
    CoinManager* manager = CoinManager::Existing();
    ASSERT_NE(manager, nullptr);
    EXPECT_GT(manager->ActiveCoinCount(), 0);
    EXPECT_EQ(manager->node().name(), "Pickups") << "the run scene's object";
    EXPECT_EQ(game.engine().world().findAll<CoinManager>(true).size(), 1u);
}

// A ride on the player's board of that type in the shipped run scene, as the board button starts one:
// the ridden board, or null.
eng::Node* RideShippedBoard(PlayedGame& game, Rovurirediz::BoardType type) {
    for (int i = 0; i < 30 * 60 && !(Game::Instance() && Game::Instance()->IsInGame.Value()); ++i)
        game.engine().runFrame();
    if (!Game::Instance() || !Game::Instance()->IsInGame.Value()) return nullptr;
    ::Hoverboard& ride = Game::Instance()->Modifiers()->Hoverboard();
    PlayerInfo::Instance().Boards().currentHoverboard(type);
    Game::Instance()->Modifiers()->Add(ride);
    for (int i = 0; i < 10 * 60 && ride.RideBoard() == nullptr; ++i) game.engine().runFrame();
    for (int i = 0; i < 30; ++i) game.engine().runFrame();
    return ride.RideBoard();
}

// The shipped jumper board fires its thrusters when the runner jumps on it.
TEST(HeadlessRunInProcess, TheJumperBoardsThrustersFireAtAJump) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    eng::Node* jumper = RideShippedBoard(game, Rovurirediz::BoardType::bouncer);
    ASSERT_NE(jumper, nullptr);
    auto* thruster = jumper->findInTree<playThruster>(true);
    ASSERT_NE(thruster, nullptr) << "the jumper board has its thrusters";
    ASSERT_FALSE(thruster->_renderes.empty());
    EXPECT_FALSE(thruster->_renderes.front()->enabled());
    Character::Instance()->OnJump.invoke(10.0f, false);
    EXPECT_TRUE(thruster->_renderes.front()->enabled()) << "a jump on the board fires them";
}

// The shipped glider board opens its wings at the runner's hang time and folds them on landing.
TEST(HeadlessRunInProcess, TheGlidersWingsOpenInTheAirAndFoldOnLanding) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    eng::Node* glider = RideShippedBoard(game, Rovurirediz::BoardType::gliderboard);
    ASSERT_NE(glider, nullptr);
    auto* wings = glider->findInTree<GliderAnimation>(true);
    ASSERT_NE(wings, nullptr) << "the glider board has its wings";
    Character& runner = *Character::Instance();
    runner.IsGrounded.Value(false);
    runner.OnHangtime.invoke();
    EXPECT_TRUE(wings->IsOpen());
    runner.NotifyOnLanding();
    EXPECT_FALSE(wings->IsOpen());
}

// The shipped run scene's collectibles take the standard chances and spawn windows of their kinds.
TEST(HeadlessRunInProcess, TheCollectiblesHoldTheirStandardChancesAndWindows) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    for (int i = 0; i < 30 * 60 && !PickupManager::Instance(); ++i) game.engine().runFrame();
    ASSERT_NE(PickupManager::Instance(), nullptr);
    using K = SpawnSetup::SpawnPrefabType;
    struct Standard {
        K kind;
        float probability, minimum, maximum;  // a minimum below 0: the scene's own
    };
    for (const Standard& k :
         {Standard{K::HuntToken, 0.027f, -1, 240}, Standard{K::SuperMysteryBox, 0.0023f, -1, 720},
          Standard{K::YuanBao, 0.054f, -1, 240}, Standard{K::HongBao, 0.054f, -1, 240},
          Standard{K::GreatWall, 0.054f, -1, 240}, Standard{K::LuckyHoliday_JiangBingRen, 0.054f, -1, 240},
          Standard{K::VideoMysteryBox, 0.1f, -1, 720}, Standard{K::GoldBox, 0.054f, -1, 240},
          Standard{K::CollectItem, 0.135f, 20, 720}}) {
        const SpawnSetup* setup = nullptr;
        for (const SpawnSetup& s : PickupManager::Instance()->spawnSetups)
            if (s.SPAWN_PREFAB_TYPE == k.kind && !setup) setup = &s;
        ASSERT_NE(setup, nullptr) << static_cast<int>(k.kind);
        EXPECT_FLOAT_EQ(setup->SPAWN_PROBABILTY, k.probability) << static_cast<int>(k.kind);
        EXPECT_FLOAT_EQ(setup->SPAWN_MAXIMUM_TIME, k.maximum) << static_cast<int>(k.kind);
        if (k.minimum >= 0) {
            EXPECT_FLOAT_EQ(setup->SPAWN_MINIMUM_TIME, k.minimum) << static_cast<int>(k.kind);
        }
    }
}

// The shipped camera rig plays its clips: the menu's idle sway and the pan into a run move the view the
// screen shows off the following camera's own, and once the pan is over the screen shows that camera
// as it is. Its clip player holds every clip the run and the race name.
TEST(HeadlessRunInProcess, TheCameraSwaysInTheMenuAndPansIntoTheRun) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    using NORVAK::Velmor::Cameras::CharacterCamera;
    auto off = [&game](CharacterCamera& cam) {
        const eng::Camera* shown = eng::Camera::main(game.engine().world());
        return shown ? (shown->node().xform().position() - cam.CameraWorldPosition()).magnitude() : 0.0f;
    };
    float menuSway = 0.0f, pan = 0.0f;
    CharacterCamera* cam = nullptr;
    eng::ClipPlayer* clips = nullptr;
    for (int i = 0; i < 30 * 60 && !(Game::Instance() && Game::Instance()->IsInGame.Value()); ++i) {
        game.engine().runFrame();
        cam = CharacterCamera::Instance();
        clips = cam ? cam->cameraAnimation() : nullptr;
        if (clips && clips->isPlaying(CharacterCamera::kMenuIdle)) menuSway = std::max(menuSway, off(*cam));
    }
    ASSERT_NE(clips, nullptr) << "the rig has a clip player";
    for (const char* name :
         {CharacterCamera::kStartPan, CharacterCamera::kMenuIdle, CharacterCamera::kEndPan})
        EXPECT_TRUE(clips->has(name)) << name;
    for (const char* const* list : {CharacterCamera::kRaceIntroClips, CharacterCamera::kRaceReadyClips})
        for (int lane = 0; lane < 3; ++lane) EXPECT_TRUE(clips->has(list[lane])) << list[lane];
    for (const char* name : HCharSpeed::kCameraClips) EXPECT_TRUE(clips->has(name)) << name;
    EXPECT_GT(menuSway, 1e-3f) << "the menu view sways (the autopilot leaves the menu at once)";
    for (int i = 0; i < 60; ++i) {
        if (clips->isPlaying(CharacterCamera::kStartPan)) pan = std::max(pan, off(*cam));
        game.engine().runFrame();
    }
    EXPECT_GT(pan, 2.0f) << "the view pans into the run";
    for (int i = 0; i < 60; ++i) game.engine().runFrame();
    EXPECT_FALSE(clips->isPlaying());
    EXPECT_LT(off(*cam), 1e-3f) << "then the screen shows the following camera";
}

// Ten runs played one after another through game over and play again: the profile's coins grow by
// each run's coins, once each, however often the game-over screen and its popups show, and by the
// coin rewards the celebrations between the runs pay (a mission set's box, a new best's prize), and by
// nothing else.
TEST(HeadlessRunInProcess, TheProfileGainsEachRunsCoinsOnce) {
    PlayedGame game(4);
    ASSERT_TRUE(game.loaded());
    // Short runs: what is counted is each run's coins through its game over, however long it was.
    game.run().dodgeSeconds = 6.0f;
    const int start = PlayerInfo::Instance().amountOfCoins();
    int rewards = 0;
    auto paid = CelebrationPopup::OnRewardPaid().subscribeScoped([&](const CelebrationReward& r) {
        if (r.rewardType == CelebrationRewardType::coins) rewards += r.amount;
    });
    int sum = 0;
    for (int run = 1; run <= 10; ++run) {
        if (run > 1) {
            ASSERT_TRUE(game.playAgain()) << "run " << run;
        }
        ASSERT_TRUE(game.playToGameOver()) << "run " << run << " ended";
        // What the run ended with at its game over (a coin may still be taken in the crash's frame).
        sum += GameStats::Instance()->coins();
    }
    ASSERT_GT(sum, 0);
    // The last run's credit follows its celebration and count-up.
    for (int i = 0; i < 20 * 60 && PlayerInfo::Instance().amountOfCoins() < start + sum + rewards; ++i)
        game.engine().runFrame();
    for (int i = 0; i < 60; ++i) game.engine().runFrame();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), start + sum + rewards)
        << "the runs brought " << sum << " coins, the celebrations " << rewards;
}

// The printed coins are the run's coins as the profile has them: a coin taken just after the crash
// (one still flying in as the runner falls) is counted in both. The print once took the crash's count
// while the profile took the game over's.
TEST(HeadlessRunInProcess, ThePrintedCoinsAreThoseTheProfileGained) {
    PlayedGame game(4);
    ASSERT_TRUE(game.loaded());
    game.run().dodgeSeconds = 6.0f;
    const int start = PlayerInfo::Instance().amountOfCoins();
    int rewards = 0;
    auto paid = CelebrationPopup::OnRewardPaid().subscribeScoped([&](const CelebrationReward& r) {
        if (r.rewardType == CelebrationRewardType::coins) rewards += r.amount;
    });
    // Heard after the stand-in player has taken the crash's figures.
    for (int i = 0; i < 60 * 60 && !game.run().started(); ++i) game.engine().runFrame();
    ASSERT_TRUE(game.run().started());
    eng::ScopedConnection afterCrash = Game::Instance()->OnGameOver.subscribeScoped(
        [](const GameStats&) { GameStats::Instance()->set_coins(GameStats::Instance()->coins() + 1); });
    ASSERT_TRUE(game.playToGameOver());
    const int coins = GameStats::Instance()->coins();
    ASSERT_GT(coins, 1);
    EXPECT_EQ(game.run().result().coins, coins);
    for (int i = 0; i < 20 * 60 && PlayerInfo::Instance().amountOfCoins() < start + coins + rewards; ++i)
        game.engine().runFrame();
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), start + coins + rewards)
        << "the run brought " << coins << " coins, the celebrations " << rewards;
    EXPECT_EQ(game.run().result().coins, coins);
}
// The game saves its profile on the calling thread: a save that writes no copy is that save's failure,
// logged and leaving the profile dirty at once, not one save later. No save is made in the run's frames
// between its start and its crash: the run's own saves wait for its end (the first is the crash's).
TEST(HeadlessRunInProcess, ASaveIsWrittenWhenAskedAndNoneInTheRunsFrames) {
    PlayedGame game(6);
    ASSERT_TRUE(game.loaded());
    game.run().dodgeSeconds = 6.0f;
    for (int i = 0; i < 30 * 60 && !(Game::Instance() && Game::Instance()->IsInGame.Value()); ++i)
        game.engine().runFrame();
    ASSERT_TRUE(Game::Instance() && Game::Instance()->IsInGame.Value());
    int saves = 0, savesWhileRunning = 0;
    auto heard = ProfileSaveHooks::SnapshotSaved().subscribeScoped([&](std::string_view) { ++saves; });
    for (int i = 0; i < 600 * 60 && !game.run().crashed(); ++i) {
        const int before = saves;
        game.engine().runFrame();
        if (saves > before && !game.run().crashed()) ++savesWhileRunning;
    }
    ASSERT_TRUE(game.run().crashed());
    EXPECT_EQ(savesWhileRunning, 0) << "frames of the run that saved";
    EXPECT_EQ(saves, 1) << "the crash's frame books the run and saves it";
    ASSERT_TRUE(game.playToGameOver());

    PlayerInfo& profile = PlayerInfo::Instance();
    const auto previous = Tovrik::Common::FileUtil::SetWriteHook(
        [](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
            if (step == Tovrik::Common::FileUtil::WriteStep::Open) throw Tovrik::Common::IoError("disk full");
        });
    testkit::LogCapture logs;
    profile.amountOfCoins(profile.amountOfCoins() + 1);
    profile.Save();
    Tovrik::Common::FileUtil::SetWriteHook(previous);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Error saving player info: All attempts to write failed"));
    EXPECT_TRUE(profile.dirty());
    profile.SaveIfDirty();
    EXPECT_FALSE(profile.dirty());
}
}  // namespace
