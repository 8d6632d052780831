// The screen framework: opening and closing a cached popup over the front screen, one frame (update
// plus building the draw list) of a full-screen layout of 200 widgets, and one frame of the shipped
// front screen as the game shows it (the menu scene on a fresh profile, the frame presented through
// a present link). Reports microseconds and heap allocations per operation once warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

#include "app/GameTypes.h"
#include "app/OpenScreen.h"
#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/present/DrawList.h"
#include "engine/present/Presenter.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/transport/LoadLevelCtrl.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

constexpr int kRounds = 200;

void report(benchmark::State& state, const std::vector<double>& us, long allocations, const char* what) {
    double sum = 0;
    for (double v : us) sum += v;
    state.counters[std::string("mean_us_per_") + what] =
        us.empty() ? 0.0 : sum / static_cast<double>(us.size());
    state.counters[std::string("allocs_per_") + what] = static_cast<double>(allocations) / kRounds;
}

// Takes every frame's draw list and shows it nowhere: the frame pays for building the list as a
// window's would, and nothing for pixels.
class ListOnlyPresenter final : public eng::Presenter {
  public:
    const char* name() const override { return "ListOnly"; }
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void present(const eng::DrawList& list) override {
        items = list.items2D.size();
        ++frames_;
    }
    std::size_t items = 0;
};

// CPU time of the calling thread: on a busy machine the wall time of a frame counts the waits for a
// core too.
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The shipped front screen as `velmor --open FrontUI` shows it: a fresh profile, the menu scene, the
// screen opened by name, every frame's draw list handed to a present link. `ok` is false (with `error`)
// when it could not be opened.
struct FrontScreenScene {
    FrontScreenScene() {
        PlayerInfo::Reset();
        eng::Screen::setSize(1280, 720);
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        engine = std::make_unique<eng::Engine>();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        Strings::SetLanguage("english");
        LoadLevelCtrl::FinishLoading();
        if (!engine->scenes().load("MenuUI")) {
            error = "the menu scene did not load";
            return;
        }
        link = std::make_unique<eng::PresentLink>(*engine, presenter);
        engine->runFrame(1.0 / 60.0);
        ok = velmor_app::OpenByName(*engine, "FrontUI", error);
    }
    ~FrontScreenScene() {
        if (engine) engine->requestQuit();
        link.reset();
        engine.reset();
        PlayerInfo::Reset();
        eng::Resources::setContentRoot("");
        eng::Screen::resetForTests();
    }
    void frame() { engine->runFrame(1.0 / 60.0); }

    testkit::ScopedDataPath data;  // a fresh profile, as `velmor --open FrontUI` starts on
    ListOnlyPresenter presenter;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::PresentLink> link;
    bool ok = false;
    std::string error;
};

// Each open is the queued popup put on screen over the front screen: its Show and the frame that lays
// it out and draws it, checked to be drawn (the frame's draw list holds more than the front screen's);
// each close is its Hide and the frame after, checked to leave the queue empty. The first open loads
// the layout and caches it, outside the measurement.
void BM_OpenAndCloseACachedPopup(benchmark::State& state) {
    constexpr const char* kPopup = "SettingsPopup";
    std::vector<double> openUs, closeUs;
    long openAllocations = 0, closeAllocations = 0;
    double drawnFront = 0, drawnWithPopup = 0;
    for (auto _ : state) {
        bench::FreshStart();
        eng::Log::setQuietInfo(true);
        FrontScreenScene scene;
        if (!scene.ok) {
            state.SkipWithError(scene.error.c_str());
            return;
        }
        for (int i = 0; i < 60; ++i) scene.frame();
        // A fresh profile's front screen queues its own popups first: closed, so that the one opened
        // below is the one shown (queued behind them it only waits in the queue).
        for (int i = 0; i < 100 && !UIScreenController::IsPopupQueueEmpty(); ++i) {
            UIScreenController::CloseAllPopup();
            scene.frame();
        }
        for (int i = 0; i < 60; ++i) scene.frame();
        drawnFront = static_cast<double>(scene.presenter.items);
        UIScreenController::QueuePopup(kPopup);  // loads and caches it
        for (int i = 0; i < 60; ++i) scene.frame();
        UIScreenController::ClosePopup();
        for (int i = 0; i < 60; ++i) scene.frame();
        const UIScreen* popup = UIScreenController::GetScreenFromCache(kPopup);
        if (popup == nullptr) {
            state.SkipWithError("the popup did not load");
            return;
        }
        openUs.clear();
        closeUs.clear();
        openAllocations = closeAllocations = 0;
        for (int i = 0; i < kRounds; ++i) {
            const long a0 = bench::allocationCount();
            bench::traceAllocationsIfAsked(true);
            const auto t0 = std::chrono::steady_clock::now();
            UIScreenController::QueuePopup(kPopup);
            scene.frame();
            const auto t1 = std::chrono::steady_clock::now();
            bench::traceAllocationsIfAsked(false);
            const long a1 = bench::allocationCount();
            if (UIScreenController::GetCurrentPopupName() != kPopup || !popup->node().isActiveInTree() ||
                static_cast<double>(scene.presenter.items) <= drawnFront) {
                state.SkipWithError("the popup is not on screen");
                return;
            }
            drawnWithPopup = static_cast<double>(scene.presenter.items);
            const auto t2 = std::chrono::steady_clock::now();
            bench::traceAllocationsIfAsked(true);
            UIScreenController::ClosePopup();
            scene.frame();
            const auto t3 = std::chrono::steady_clock::now();
            bench::traceAllocationsIfAsked(false);
            if (!UIScreenController::IsPopupQueueEmpty()) {
                state.SkipWithError("the popup did not close");
                return;
            }
            closeAllocations += bench::allocationCount() - a1;
            openAllocations += a1 - a0;
            openUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            closeUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        }
    }
    report(state, openUs, openAllocations, "open");
    report(state, closeUs, closeAllocations, "close");
    state.counters["drawn_front"] = drawnFront;
    state.counters["drawn_with_popup"] = drawnWithPopup;
}
BENCHMARK(BM_OpenAndCloseACachedPopup)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameOfAFullScreenLayoutOf200Widgets(benchmark::State& state) {
    std::vector<double> us;
    long allocations = 0;
    for (auto _ : state) {
        bench::FreshStart();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& rootNode = world.create("UI Root");
        rootNode.add<ui::Root>().manualHeight = 720;
        eng::Node& screen = world.create("Screen", &rootNode);
        screen.add<ui::Panel>();
        const auto atlas = ui::Atlas::load("UI/Atlases/Common");
        const auto font = ui::Font::load("UI/Fonts/Default");
        for (int i = 0; i < 200; ++i) {
            eng::Node& n = world.create("W" + std::to_string(i), &screen);
            n.xform().setLocalPosition(
                {static_cast<float>((i % 20) * 60 - 600), static_cast<float>((i / 20) * 60 - 300), 0});
            if (i % 2 == 0) {
                auto& s = n.add<ui::Sprite>();
                s.atlas = atlas;
                s.spriteName = "button_blue";
                s.type = ui::SpriteType::Sliced;
                s.setSize(56, 56);
            } else {
                auto& l = n.add<ui::Label>();
                l.font = font;
                l.text = "标签 " + std::to_string(i);
                l.setSize(56, 30);
            }
        }
        // One list rebuilt every frame, as the present link keeps it.
        eng::DrawList list;
        for (int f = 0; f < 3; ++f) {
            engine.runFrame(1.0 / 60.0);
            list.rebuild(world, 1280, 720);
            benchmark::DoNotOptimize(list.items2D.size());
        }
        us.clear();
        us.reserve(kRounds);  // the figures' own list makes no block inside the measured frames
        long updateAllocations = 0;
        double updateUs = 0;
        const long before = bench::allocationCount();
        for (int f = 0; f < kRounds; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            const long a0 = bench::allocationCount();
            engine.runFrame(1.0 / 60.0);
            updateAllocations += bench::allocationCount() - a0;
            updateUs +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            list.rebuild(world, 1280, 720);
            benchmark::DoNotOptimize(list.items2D.size());
            us.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        allocations = bench::allocationCount() - before;
        state.counters["update_us"] = updateUs / kRounds;
        state.counters["update_allocs"] = static_cast<double>(updateAllocations) / kRounds;
        eng::Resources::setContentRoot("");
    }
    report(state, us, allocations, "frame");
}
BENCHMARK(BM_FrameOfAFullScreenLayoutOf200Widgets)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameOfTheFrontScreen(benchmark::State& state) {
    constexpr int kWarmFrames = 120;  // the screen's entry tweens finished, every kept buffer grown
    double us = 0, presentMs = 0, cpuUs = 0;
    long allocations = 0;
    std::size_t items = 0;
    for (auto _ : state) {
        bench::FreshStart();
        FrontScreenScene scene;
        if (!scene.ok) {
            state.SkipWithError(scene.error.c_str());
            break;
        }
        for (int f = 0; f < kWarmFrames; ++f) scene.frame();
        us = presentMs = 0;
        const long before = bench::allocationCount();
        const double cpu0 = threadCpuUs();
        for (int f = 0; f < kRounds; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            scene.frame();
            us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            presentMs += scene.link->lastPresentMs();
        }
        cpuUs = threadCpuUs() - cpu0;
        allocations = bench::allocationCount() - before;
        items = scene.presenter.items;
    }
    state.counters["us_per_frame"] = us / kRounds;
    state.counters["cpu_us_per_frame"] = cpuUs / kRounds;
    state.counters["draw_list_us"] = presentMs * 1000.0 / kRounds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kRounds;
    state.counters["flat_items"] = static_cast<double>(items);
}
BENCHMARK(BM_FrameOfTheFrontScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
