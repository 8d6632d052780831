// The trial run of a pack's board, on a booted run controller: the board and its themes for the run,
// the kept board saved first, one try at a time, and the kept board back (or the bought one kept) when
// the controller is at the menu again.
#include "shop/store/BoardTryRun.h"

#include <gtest/gtest.h>

#include "../../run/control/RunFixture.h"
#include "engine/platform/Prefs.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/LogCapture.h"
#include "ui/framework/UIScreenController.h"

namespace {
using B = Rovurirediz::BoardType;

// A booted run world for one try. Its destructor does the clean-up, so a failed ASSERT, which
// returns from the test body early, still ends the try and leaves no board state to the next test.
struct TryWorld : RunWorld {
    testkit::LogCapture logs;
    TryWorld() {
        // The screens are reset before the boot, so that the boot does not start on popups or
        // screens an earlier test left open.
        UIScreenController::ResetForTests();
        bootGame();
        ignoreObstacles();
        frame();
    }
    ~TryWorld() {
        BoardTryRun::Restore();
        CustomizationDataManager::ResetForTests();
        UIScreenController::ResetForTests();
    }
    // True only when the board has themes and each of them is active. A board with no theme list,
    // or an empty one, gives false, so the check after the start cannot pass on nothing. One
    // inactive theme is enough for false.
    static bool themesLent(B board) {
        const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
        if (!themes || themes->empty()) return false;
        const HoverboardCustomizationData& data =
            PlayerInfo::Instance().Boards().hoverboardCustomizationData();
        for (const auto& t : *themes)
            if (!data.IsThemeActive(board, t.identifier)) return false;
        return true;
    }
};

}  // namespace

TEST(BoardTryRun, TheRunRidesTheTriedBoardAndTheMenuGivesBackTheKeptOneUnlessItWasBought) {
    // Each pass builds its own world, so the purchase made in the second pass cannot change the
    // first.
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "bought during the try" : "not bought");
        TryWorld w;
        ASSERT_TRUE(w.game->IsInTopMenu.Value());
        PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
        // Read before the start, because from then on the profile names the tried board as the
        // current one.
        const B kept = boards.currentHoverboard();
        int after = 0;
        ASSERT_TRUE(BoardTryRun::Start(64, B::mumbaiBoard02, true, [&after] { ++after; }));
        EXPECT_EQ(boards.currentHoverboard(), B::mumbaiBoard02);
        EXPECT_TRUE(TryWorld::themesLent(B::mumbaiBoard02));
        // The default of -1 tells a missing entry from a saved board type.
        EXPECT_EQ(eng::Prefs::getInt(CustomizationDataManager::CACHE_BOARD_TRY_TYPE_KEY, -1),
                  static_cast<int>(kept))
            << "saved before the board changed";
        EXPECT_TRUE(CustomizationDataManager::IsTryGames);
        EXPECT_FALSE(w.game->IsInTopMenu.Value()) << "the run started";
        EXPECT_FALSE(BoardTryRun::Start(64, B::rioBoard03, true)) << "one try at a time";
        EXPECT_EQ(boards.currentHoverboard(), B::mumbaiBoard02);

        // The only difference between the passes: the tried board becomes the player's own while
        // the run is on, so the return to the menu must leave it in place.
        if (bought) boards.UnlockHoverboard(B::mumbaiBoard02, false);
        w.game->StartTopMenu();
        w.frame();
        w.frame();
        EXPECT_FALSE(BoardTryRun::Running());
        EXPECT_EQ(boards.currentHoverboard(), bought ? B::mumbaiBoard02 : kept);
        // This holds in both passes: buying the board does not buy the themes lent with it.
        EXPECT_FALSE(TryWorld::themesLent(B::mumbaiBoard02)) << "the lent themes are taken back";
        EXPECT_FALSE(CustomizationDataManager::IsTryGames);
        EXPECT_EQ(after, 1);
        // A second, ordinary run and return to the menu shows that the callback was dropped after
        // its first call; a kept one would bring the count to 2.
        w.game->StartNewRun(GameType::Normal);
        w.game->StartTopMenu();
        w.frame();
        w.frame();
        EXPECT_EQ(after, 1) << "the after-run step runs once";
    }
}

TEST(BoardTryRun, AControllerAwayFromTheMenuRefusesTheTryAndChangesNothing) {
    TryWorld w;
    // The run starts first, so the controller is already away from the menu when the try is asked
    // for.
    w.game->StartNewRun(GameType::Normal);
    const B kept = PlayerInfo::Instance().Boards().currentHoverboard();
    EXPECT_FALSE(BoardTryRun::Start(64, B::mumbaiBoard02, true));
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), kept);
    EXPECT_FALSE(CustomizationDataManager::IsTryGames);
}
