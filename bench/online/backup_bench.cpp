// The cloud backup of a full profile (every character and board owned with their outfits and themes,
// treasures, awards): building its document, and restoring that document over the same profile. Both
// run outside the run's frame, on a reward or a server reply; the goal is each well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/ProfileServices.h"
#include "online/account/DataRestoreManager.h"

namespace {

// Fills the process-wide profile through its own unlock calls, then times DataRestoreManager
// writing it out and reading it back. Each benchmark makes a FullProfile first and keeps it alive
// through its loop, because the backup manager works on the PlayerInfo singleton and not on
// anything passed to it. The fixture also redirects the ProfileServices folders, so two of them
// must not be alive at once: the destructor of one would reset the profile under the other.
class FullProfile {
  public:
    FullProfile() {
        // The process id keeps two runs on one machine from sharing, and at the end deleting, the
        // same folder.
        folder_ =
            std::filesystem::temp_directory_path() / ("velmor-backup-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        eng::Log::setQuietInfo(true);
        // Redirected before the profile is first touched below, so that it starts out on the
        // temporary folder.
        ProfileServices::SetFolders(folder_, folder_);
        PlayerInfo::Reset();
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(1'234'567);
        for (Characters::CharacterType c : Characters::characterOrder) {
            // A character with no model has no price and gets no tokens, but its themes are still
            // unlocked below. The whole price is handed over in one call.
            if (const auto model = Characters::Find(c))
                p.Collection().CollectToken(c, model->Price, true, false);
            // Character themes are numbered from 1, board themes further down from 0: with three
            // themes the calls pass 1, 2, 3 here and 0, 1, 2 there.
            if (const auto* themes = CharacterThemes::TryGetCustomThemesForChar(c))
                for (int i = 1; i <= static_cast<int>(themes->size()); ++i)
                    p.Collection().UnlockTheme(c, i, true);
        }
        for (Rovurirediz::BoardType b : Rovurirediz::boardOrder) {
            p.Boards().UnlockHoverboard(b, true);
            if (const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b))
                for (int i = 0; i < static_cast<int>(themes->size()); ++i)
                    p.Boards().hoverboardCustomizationData().SetThemeAcquired(
                        b, HoverboardThemes::GetThemeIdentifier(b, i), i, true);
        }
    }
    ~FullProfile() {
        PlayerInfo::Reset();
        ProfileServices::ResetForTests();
        // The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

  private:
    std::filesystem::path folder_;
};

void BM_BackupDocumentOfAFullProfile(benchmark::State& state) {
    FullProfile profile;
    DataRestoreManager& backup = DataRestoreManager::Instance();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = backup.CreateUploadJson();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BackupDocumentOfAFullProfile)->Unit(benchmark::kMicrosecond);

void BM_BackupRestoreOfAFullProfile(benchmark::State& state) {
    FullProfile profile;
    DataRestoreManager& backup = DataRestoreManager::Instance();
    // Built once outside the loop, so only the restore is timed. It describes the profile it is
    // applied to, so every pass restores the same content.
    const DataRestoreManager::Json doc = backup.CreateUploadDocument();
    for (auto _ : state) {
        const bool applied = backup.RestoreData(doc);
        benchmark::DoNotOptimize(applied);
    }
    state.counters["document_bytes"] = static_cast<double>(doc.dump().size());
}
BENCHMARK(BM_BackupRestoreOfAFullProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
