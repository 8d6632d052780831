// One share-card capture per kind on a 1080 x 1920 phone screen: the card's render into its target,
// the read-back of the kept rows, the PNG encoding and the share-picture file, as a share asks for it.
// Reports the time of a whole capture and its longest frame (the one that renders or encodes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShot.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"

namespace {

// Requests a share-card capture of one kind and runs engine frames until PrintScreen counts it as
// done, timing each frame and the whole wait. The card is switched on for the kind before the
// request and off again afterwards, so each iteration starts from the same state. PrintScreen,
// ScreenShot and the screen settings are process-wide, which is why the counters are read first
// and the resets come last.
void BM_ShareCardCapture(benchmark::State& state) {
    using Type = PrintScreen::PrintScreenType;
    testkit::TempDir dir;
    ProfileServices::SetFolders(dir.path(), dir.path());
    eng::Application::setPersistentDataPath(dir.path());
    eng::Screen::setSize(1080, 1920);
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    Strings::SetLanguage("chinese");
    PlayerInfo::Reset();
    eng::Engine engine;
    // The same size as the screen set above; change the two together.
    ScreenShot::tex = std::make_shared<eng::Texture2D>(1080, 1920, eng::TextureFormat::RGB24);
    PrintScreen& card = PrintScreen::Instance();
    const auto kind = static_cast<Type>(state.range(0));
    const std::string name(PrintScreen::ToString(kind));
    double longest = 0, total = 0;
    for (auto _ : state) {
        card.SetPrintScreenState(true, kind);
        // Read before the request is raised, so that a capture counted during the invoke itself
        // would still end the loop below.
        const int before = PrintScreen::capturesDone;
        ScreenShot::ChangeTextureAction().invoke(name);
        const auto start = std::chrono::steady_clock::now();
        // A capture may take several frames, and only the change of this counter ends the wait.
        while (PrintScreen::capturesDone == before) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.runFrame(1.0 / 60);
            // The maximum runs over the frames of all iterations and is not averaged, while
            // capture_ms is a mean per capture.
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        card.SetPrintScreenState(false, kind);
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["capture_ms"] = total / static_cast<double>(state.iterations());
    // The size left by the last capture, read ahead of the ScreenShot reset below.
    state.counters["png_bytes"] = static_cast<double>(ScreenShot::bytes.size());
    state.SetLabel(name);
    ScreenShot::ResetForTests();
    eng::Screen::resetForTests();
    eng::Resources::setContentRoot("");
    eng::Application::setPersistentDataPath("");
    PlayerInfo::Reset();
    ProfileServices::ResetForTests();
}
// DenseRange includes both ends, so this makes nine runs, kinds 0 to 8, of three captures each.
// The argument is cast straight to PrintScreenType, so the range has to follow that enum's values.
BENCHMARK(BM_ShareCardCapture)->DenseRange(0, 8)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
