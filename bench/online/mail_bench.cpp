// The mail box with a few hundred mails: sorting the store's display list (into a kept list, and as the
// copied list the box takes), and rebuilding the box's rows plus the frame that lays them out and
// draws them, once the rows exist. Reports microseconds per operation; the frame budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/mail/MailManager.h"
#include "online/account/mail/MyMailPopup.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

constexpr int kMails = 300;

// A reply of n mails of every kind: rewarded, friend gifts, plain; read and new, spread over a month.
void TakeInMails(int n) {
    std::string list = "[";
    for (int i = 0; i < n; ++i) {
        if (i) list += ",";
        list += R"({"id":"m)" + std::to_string(i) + R"(","title":"Mail )" + std::to_string(i) +
                R"(","content":"Text","startTime":)" + std::to_string(1'700'000'000 + (i * 7919) % 2'600'000);
        if (i % 3 == 0) list += R"(,"awardContent":{"coin":100,"key":1},"award":"1")";
        if (i % 5 == 1) list += R"(,"type":4,"title":"f|h|Friend")";
        list += "}";
    }
    list += "]";
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = MailManager::kSuccessCode;
    reply.jsonData = MyJsonData::Parse(R"({"code":200,"data":{"list":)" + list + "}}");
    MailManager::Instance().OnRequestMailDataCallback(reply);
    for (int i = 0; i < n; i += 2)
        MailManager::Instance().ChangeState("m" + std::to_string(i), MailState::MarkRead);
}

void BM_SortMails(benchmark::State& state) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    MailManager::ResetForTests();
    TakeInMails(kMails);
    std::vector<const MailData*> sorted;
    for (auto _ : state) {
        MailManager::Instance().SortedMails(sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["mails"] = static_cast<double>(sorted.size());
    MailManager::ResetForTests();
}

void BM_CopiedDisplayList(benchmark::State& state) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    MailManager::ResetForTests();
    TakeInMails(kMails);
    for (auto _ : state) benchmark::DoNotOptimize(MailManager::Instance().MailDatas());
    MailManager::ResetForTests();
}

// The box shown with every row made: each iteration rebuilds the rows from the store (as a delete or a
// return from a detail does) and runs the frame after.
void BM_ShowMailBox(benchmark::State& state) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    MailManager::ResetForTests();
    eng::Screen::setSize(1280, 720);
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    {
        eng::Engine engine;
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        UIScreenController::ResetForTests();
        eng::Node& menu = engine.world().create("MenuUI");
        menu.add<MessageCenter>();
        auto& controller = menu.add<UIScreenController>();
        controller.screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        controller.popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller.backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
        engine.runFrame(1.0 / 60);
        TakeInMails(kMails);
        UIScreenController::PushPopup("MyMailPopup");
        engine.runFrame(1.0 / 60);
        auto* box = dynamic_cast<MyMailPopup*>(UIScreenController::GetScreenFromCache("MyMailPopup"));
        if (!box || box->rows().size() < static_cast<std::size_t>(kMails / 2)) {
            state.SkipWithError("the mail box did not open with its rows");
        } else {
            double rebuildUs = 0;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                box->UpdateList();
                rebuildUs +=
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count();
                engine.runFrame(1.0 / 60);
            }
            state.counters["rebuild_us"] = rebuildUs / static_cast<double>(state.iterations());
            state.counters["rows"] = static_cast<double>(box->rows().size());
        }
        UIScreenController::ResetForTests();
    }
    eng::Resources::setContentRoot("");
    eng::Screen::resetForTests();
    MailManager::ResetForTests();
    PlayerInfo::Reset();
}

}  // namespace

BENCHMARK(BM_SortMails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopiedDisplayList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowMailBox)->Unit(benchmark::kMicrosecond)->Iterations(50);
