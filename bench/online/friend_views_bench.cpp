// Rebuilding the friends screen (crew rows) and the friends leaderboard (ranked rows) from the
// shipped layouts for a hub holding `range(0)` friends, as a friends-changed event does while the
// screen is shown: the whole rebuild runs inside one frame. Reports the time of one rebuild and the
// frame after it. The rows of the last build are filled again, so a rebuild makes no rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "online/social/Friend.h"
#include "online/social/SocialManager.h"
#include "online/social/gamecenter/FriendsLeaderboardViews.h"
#include "online/social/rows/FriendsOnlineScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

// Opens a friends screen over a hub filled with made-up friends and times ReloadFriends together
// with one engine frame. The two benchmarks share the rebuild template and differ only in the
// screen's class and name. A Stage has to exist before PushScreen, since it creates the
// controller, its anchors and the friend list. The hub and the controller outlive a Stage, so its
// destructor clears the friends and resets the controller before the next argument runs.
struct Stage {
    testkit::TempDir dir;
    // Held by pointer so that it can be made in the constructor body, after the folders, content
    // root and types are set; a plain member would be constructed before them. Being declared
    // after dir, it is destroyed first, while the temporary folder still exists.
    std::unique_ptr<eng::Engine> engine;
    explicit Stage(int friends) {
        ProfileServices::SetFolders(dir.path(), dir.path());
        eng::Application::setPersistentDataPath(dir.path());
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::SetLanguage("chinese");
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        engine = std::make_unique<eng::Engine>();
        UIScreenController::ResetForTests();
        eng::Node& menu = engine->world().create("MenuUI");
        UIScreenController& c = menu.add<UIScreenController>();
        c.screenAnchor = &engine->world().create("ScreenAnchor", &menu);
        c.popupAnchor = &engine->world().create("PopupAnchor", &menu);
        engine->runFrame();
        SocialManager& hub = SocialManager::instance();
        // Makes the list present but empty; the destructor takes it back to not present.
        hub._friends.emplace();
        for (int i = 0; i < friends; ++i) {
            auto f = std::make_shared<Friend>();
            f->userid = "f" + std::to_string(i);
            // The stride scatters the scores, 0, 7919, 15838 and so on, wrapping to 5433 at the
            // eighth friend, so the list does not arrive in score order. 7919 shares no factor
            // with 50000, so no two of the 300 friends tie.
            f->score = (i * 7919) % 50000;
            f->games = (i * 13) % 80;
            f->fbProfile = std::make_shared<FacebookProfile>();
            f->fbProfile->name = "好友" + std::to_string(i);
            f->status = hub.GetOrCreateStatus(f->userid);
            hub._friends->push_back(std::move(f));
        }
    }
    ~Stage() {
        SocialManager::instance()._friends.reset();
        UIScreenController::ResetForTests();
    }
};

template <typename S>
void rebuild(benchmark::State& state, const std::string& name) {
    Stage stage(static_cast<int>(state.range(0)));
    UIScreenController::PushScreen(name);
    stage.engine->runFrame(1.0 / 60);
    // The cast gives null both when the cache has no screen of this name and when it holds one of
    // another class; either way the run is reported as an error and the loop is not entered.
    auto* screen = dynamic_cast<S*>(UIScreenController::GetScreenFromCache(name));
    if (!screen) {
        state.SkipWithError("the screen did not load");
        return;
    }
    for (auto _ : state) {
        screen->ReloadFriends();
        stage.engine->runFrame(1.0 / 60);
    }
    // Taken from the benchmark's argument, not counted on the screen.
    state.counters["rows"] = static_cast<double>(state.range(0));
}

void BM_FriendsScreenRebuild(benchmark::State& state) {
    rebuild<FriendsOnlineScreen>(state, FriendsOnlineScreen::Name);
}
void BM_FriendsLeaderboardRebuild(benchmark::State& state) {
    rebuild<LeaderboardOnlineScreen>(state, LeaderboardOnlineScreen::Name);
}

// Two sizes let the cost per friend be told from the fixed cost: the difference between the two
// times, divided by 250.
BENCHMARK(BM_FriendsScreenRebuild)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FriendsLeaderboardRebuild)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
