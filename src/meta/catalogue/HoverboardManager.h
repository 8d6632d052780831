#pragma once
// The one answer, for every place that shows a hoverboard, to which board it shows, which custom sets
// (board themes by UI order: 0 First, 1 Second) the preview displays, whether a custom set is switched
// on for the equipped board or another player's, which board is equipped and which board a running
// board event offers. It routes equipping to the UI model controller and raises the board-selected and
// theme-switched events that the board screen and the board offer popups listen to.
//
// Created on first use, after the profile has loaded; lives for the process.
#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/Hoverboard.h"

class HoverboardManager {
  public:
    enum class ScreenContext { BoardScreen = 0, LimitedBoardPopup = 1, CollectPopup = 2 };
    // The wardrobe buttons' places.
    enum class ButtonContext {
        characterScreen = 0,
        BoardScreen = 1,
        characterNameEventPopup = 2,
        limitedCharacterPopup = 3,
        LimitedBoardPopup = 4,
        CollcetPopup = 5
    };
    using BoardType = Rovurirediz::BoardType;
    using BoardAbility = ::Hoverboard::BoardAbility;

    static HoverboardManager& Instance();

    BoardType CurrentlyEquippedHoverboard() const;
    BoardType Hover_board();
    void Hover_board(BoardType b) { hoverboard = b; }
    // Both custom sets may be used; kept for the board code that asks, nothing changes them.
    bool UseCustomSet1() const { return useCustomSet1; }
    bool UseCustomSet2() const { return useCustomSet2; }

    BoardType GetCurrentlyShownHoverboard(ScreenContext context) const;
    // Only the board screen's button equips or shows through this form: it resolves to the board the
    // board screen shows; the other places resolve to `normal`.
    BoardType GetCurrentlyShownHoverboard(ButtonContext context) const;
    int GetCurrentlyShownHoverboardTheme(ScreenContext context) const;
    int GetCurrentlyShownHoverboardTheme(ButtonContext context) const;

    void SelectCurrentlyShownBoard(ScreenContext context);
    void SelectCurrentlyShownBoard(BoardType board);
    void SelectCurrentlyShownBoard(ButtonContext context, BoardAbility power);
    void ChangeThemeActiveState(ScreenContext context, BoardAbility boardAbility);
    void ChangeThemeActiveState(ButtonContext context, BoardAbility boardAbility);

    void ChangedDisplayedHoverboard(BoardType newBoard);
    BoardType CurrentlyDisplayedHoverboard() const { return currentlyDisplayedHoverboard; }
    void ResetDisplayedCustomSets(BoardType newBoard);
    // themeIndex is 0 or 1; other values answer false and change nothing.
    bool ShouldCustomSetBeDisplayed(int themeIndex) const;
    void DisplayCustomSet(int themeIndex, bool display);

    bool IsCustomSetEquippedForBoard(BoardType boardType, int themeIndex) const;
    // The same against another record (another player's board).
    static bool IsCustomSetEquippedForBoard(BoardType boardType, int themeIndex,
                                            const HoverboardCustomizationData& tempCustomizationData);

    static std::optional<BoardType> GetEventBoardType();
    // The board this device may show for another player's board.
    static BoardType ConvertType(BoardType hoverboardType);

    // Takes the newly displayed board.
    using OnHoverboardChangeDelegate = eng::Event<BoardType>;
    OnHoverboardChangeDelegate OnDisplayedHoverboardChange;
    static eng::Event<>& OnBoardSelected();
    static eng::Event<BoardAbility>& OnThemeActiveStateChanged();

  private:
    HoverboardManager();
    void Equip(BoardType board);
    // The profile's record, read at each use: a record kept from creation would outlive a reloaded
    // profile.
    static const HoverboardCustomizationData& customizationData();

    BoardType currentlyDisplayedHoverboard = BoardType::normal;
    std::array<bool, 2> displayCustomSets{};
    BoardType hoverboard = BoardType::normal;
    bool useCustomSet1 = true;
    bool useCustomSet2 = true;
};
