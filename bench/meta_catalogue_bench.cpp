// One mystery box roll and one catalogue lookup by type: nanoseconds and heap allocations per call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/AllocCounter.h"

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/MysteryBox.h"

namespace {

// Past the scripted first boxes, so every roll draws from the table.
struct Profile {
    // The process id in the folder name keeps two benchmark processes running at once apart. The
    // folders are set before PlayerInfo is first touched here, so the profile does not use the
    // player's own folder.
    Profile() {
        folder_ =
            std::filesystem::temp_directory_path() / ("velmor-catalogue-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ProfileServices::SetFolders(folder_, folder_);
        auto& p = PlayerInfo::Instance();
        p.Set<ProfileKey::AmountOfMysteryBoxesOpened>(10);
        p.Set<ProfileKey::HasFirstMBKey>(true);
        p.Set<ProfileKey::HasFirstSMBKey>(true);
    }
    // Removal goes through the error_code overload, so a folder that cannot be deleted does not
    // throw out of the destructor.
    ~Profile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Kept so that the destructor removes the same folder the constructor created.
    std::filesystem::path folder_;
};

// The argument is cast straight to a box type, so each registered number must be a valid
// MysteryBox::Type value. The Profile must exist before the first roll, as the rolls depend on its
// counters.
void BM_MysteryBoxRoll(benchmark::State& state) {
    Profile profile;
    const auto type = static_cast<MysteryBox::Type>(state.range(0));
    MysteryBox::Roll(type);  // warm: tables built
    // Read after the warm-up roll, so building the tables is not charged to the rolls. With 3,000
    // allocations over 1,000 rolls the counter would show 3.
    const long before = bench::allocationCount();
    long rolls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MysteryBox::Roll(type));
        ++rolls;
    }
    state.counters["allocs_per_roll"] = static_cast<double>(bench::allocationCount() - before) / rolls;
}
BENCHMARK(BM_MysteryBoxRoll)->Arg(0)->Arg(1);

// Looks the record up by its enum value, with no name to resolve, which makes it the baseline for
// BM_CharacterLookupByName.
void BM_CharacterLookup(benchmark::State& state) {
    (void)Characters::characterData.size();  // warm: table built
    // Taken after the size() call above has touched the table, so allocations from its first use
    // stay out of the figure.
    const long before = bench::allocationCount();
    long lookups = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Characters::characterData.Get(Characters::CharacterType::summerHolidayCharacter01));
        ++lookups;
    }
    state.counters["allocs_per_lookup"] = static_cast<double>(bench::allocationCount() - before) / lookups;
}
BENCHMARK(BM_CharacterLookup);

// The way servers and settings name a character: its member name, then the record.
void BM_CharacterLookupByName(benchmark::State& state) {
    (void)Characters::characterData.size();
    // The allocation figure covers both the name conversion and the record lookup, since both
    // happen inside the loop.
    const long before = bench::allocationCount();
    long lookups = 0;
    for (auto _ : state) {
        // The text must name a member of CharacterType, because the result is dereferenced without
        // a test. The compiler does not tie the two together, so renaming the member means
        // changing this string too.
        const auto type = EnumFromName<Characters::CharacterType>("summerHolidayCharacter01");
        benchmark::DoNotOptimize(Characters::characterData.Get(*type).Price);
        ++lookups;
    }
    state.counters["allocs_per_lookup"] = static_cast<double>(bench::allocationCount() - before) / lookups;
}
BENCHMARK(BM_CharacterLookupByName);

// Same method as BM_CharacterLookup on the board table, so the two results can be compared
// directly. The table is touched once before the count is read.
void BM_BoardLookup(benchmark::State& state) {
    (void)Rovurirediz::boardData.size();
    const long before = bench::allocationCount();
    long lookups = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rovurirediz::boardData.Get(Rovurirediz::BoardType::harbinBoard01));
        ++lookups;
    }
    state.counters["allocs_per_lookup"] = static_cast<double>(bench::allocationCount() - before) / lookups;
}
BENCHMARK(BM_BoardLookup);

}  // namespace
