/*
 * Swaps the player's current board for a trial one, starts a run from the menu and undoes the swap
 * when the run controller reports the menu again. Start records everything the undo needs in the
 * class's static state before it changes the board, then hands over to the menu subscription.
 * Restore is the single way back, and running_ guards both ends: a second Start is refused, a
 * second Restore does nothing.
 */
#include "shop/store/BoardTryRun.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "run/control/Game.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

namespace {
// Switches every custom theme of the board on or off as tried; a board without custom themes is
// left alone.
void SetThemesTried(Rovurirediz::BoardType board, bool on) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes) return;
    HoverboardCustomizationData& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    for (const HoverboardThemes::HoverboardTheme& t : *themes)
        data.SetTryThemeActive(board, t.identifier, on);
}
}  // namespace

bool BoardTryRun::Start(int packageType, Rovurirediz::BoardType board, bool hasTheme,
                        std::function<void()> afterRun) {
    Game* game = Game::Instance();
    if (running_) {
        eng::Log::warning("BoardTryRun: a try runs already");
        return false;
    }
    if (!game || !game->IsInTopMenu.Value()) {
        eng::Log::warning("BoardTryRun: the run controller is not at the menu");
        return false;
    }
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    kept_ = boards.currentHoverboard();
    tried_ = board;
    themes_ = hasTheme;
    afterRun_ = std::move(afterRun);
    // Saved before the board changes: a game stopped during the try starts again on the kept board.
    eng::Prefs::setInt(CustomizationDataManager::CACHE_BOARD_TRY_TYPE_KEY, static_cast<int>(kept_));
    eng::Prefs::save();
    CustomizationDataManager::IsTryGames = true;
    CustomizationDataManager::tryBoard = true;
    CustomizationDataManager::currentShowTryBoardType = board;
    CustomizationDataManager::cacheType = static_cast<CUSTOMIZATIONTYPE>(packageType);
    if (hasTheme) SetThemesTried(board, true);
    boards.currentHoverboard(board);
    running_ = true;
    // Subscribed while the controller is still at the menu, before StartNewRun. Leaving the menu
    // reports false and is ignored; only the return, true, ends the try.
    menu_ = game->IsInTopMenu.OnChange.subscribe([](const bool& atMenu) {
        if (atMenu) Restore();
    });
    TGEventsManagerController::RestoreBoardAfterEventIfNeeded();
    game->StartNewRun(GameType::Normal);
    UIScreenController::PushScreen("IngameUI");
    SaveMeManager::ResetSaveMeForNewRun();
    return true;
}

void BoardTryRun::Restore() {
    if (!running_) return;
    // Cleared first, so a Restore reached again from the steps below returns at once.
    running_ = false;
    if (Game* game = Game::Instance()) game->IsInTopMenu.OnChange.unsubscribe(std::exchange(menu_, 0));
    // Also drops the handle when the Game is already gone and there was nothing to unsubscribe
    // from.
    menu_ = 0;
    // Works on tried_, not on the current board, so the themes come off even if the player changed
    // boards meanwhile.
    if (themes_) SetThemesTried(tried_, false);
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    // A tried board the player has bought meanwhile stays current; one still not owned gives way.
    if (boards.currentHoverboard() == tried_ && !boards.isHoverboardUnlocked(tried_))
        boards.currentHoverboard(kept_);
    CustomizationDataManager::IsTryGames = false;
    CustomizationDataManager::tryBoard = false;
    // The step is moved out and runs last, with running_ and the flags already cleared, so it may
    // itself start a new try without its own callback being overwritten while it runs.
    if (auto after = std::exchange(afterRun_, {})) after();
}
