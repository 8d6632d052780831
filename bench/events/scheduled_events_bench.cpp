// The scheduled-event controller reads the settings afresh on every query: ActiveEventType() with 500
// settings in force (budget 5 us), and a sweep of the availability questions the screens ask in one
// frame (the type, the time left, the element, the button name, both limited offers; budget 0.5 ms).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/festival/EventClock.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "testkit/TempDir.h"

namespace {

// Builds one table of 495 filler entries, then writes the schedule entries over it, so a schedule
// key wins if a filler has the same name. The table is installed before StartEventTimer, so the
// controller starts its timer with these settings already in force.
void FiveHundredSettings(const char* type, const std::string& value) {
    std::map<std::string, std::string> table;
    for (int i = 0; i < 495; ++i) table["setting_" + std::to_string(i)] = "value " + std::to_string(i);
    for (const auto& [k, v] : eventclock::ScheduleSettings(type, value, 7)) table[k] = v;
    OnlineSettings::SetForTests(table);
    TGEventsManagerController::instance().StartEventTimer();
}

// The lookup is static and takes no arguments, so its whole input is the process-wide settings
// that FiveHundredSettings installed. Building that table happens before the loop and is not
// timed.
void BM_ActiveEventType(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    FiveHundredSettings("SpecialPowerBoard", "cloudBoard");
    for (auto _ : state) benchmark::DoNotOptimize(TGEventsManagerController::ActiveEventType());
    // The settings and the controller outlive this function. Without the two resets, the 500
    // entries and the started event would carry over into whichever benchmark runs next.
    OnlineSettings::ResetForTests();
    TGEventsManagerController::ResetForTests();
}
BENCHMARK(BM_ActiveEventType);

// One iteration is the whole sweep, so the reported time is the sum of eight calls, not the cost
// of one. The event is set to "lucy", the same character that isEventCharacter asks about below.
void BM_AvailabilitySweep(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    FiveHundredSettings("ExpiredLimitedCharacter", "lucy");
    TGEventsManagerController& c = TGEventsManagerController::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TGEventsManagerController::ActiveEventType());
        benchmark::DoNotOptimize(c.TimeLeftInSeconds());
        benchmark::DoNotOptimize(TGEventsManagerController::GetEventCharacter());
        benchmark::DoNotOptimize(TGEventsManagerController::GetCurrentEventButtonName());
        benchmark::DoNotOptimize(
            TGEventsManagerController::isEventCharacter(Characters::CharacterType::lucy));
        benchmark::DoNotOptimize(c.HasTheCurrentEventBeenTried());
        benchmark::DoNotOptimize(LimitedCharacterPopupManager::ShouldButtonBeVisible());
        benchmark::DoNotOptimize(LimitedBoardPopupManager::ShouldButtonBeVisible());
    }
    OnlineSettings::ResetForTests();
    TGEventsManagerController::ResetForTests();
}
BENCHMARK(BM_AvailabilitySweep)->Unit(benchmark::kMicrosecond);

}  // namespace
