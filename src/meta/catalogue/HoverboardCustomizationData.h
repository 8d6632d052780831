#pragma once
// The player's record of board themes: per board and theme whether it is owned, switched on and seen.
// The profile stores it as one text under "HoverboardCustomizationData"; a single board's chunk travels
// in race room data. A theme lent by a trial is held apart from the owned ones and never written, so a
// save during a trial cannot make it owned and the trial's end cannot take away a theme the player owns.
//
// Text: board chunks joined by ";", each "board=" followed by theme entries joined by ",", each entry
// "identifier#owned:active:seen" with flags "True" or "False".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"

class HoverboardCustomizationData {
  public:
    struct CustomizationData {
        bool ownsTheme = false;
        bool isThemeActive = false;
        bool themeHasBeenSeen = false;
    };
    using BoardType = Rovurirediz::BoardType;
    using ThemeIdentifier = HoverboardThemes::ThemeIdentifier;

    static constexpr int MAX_THEMES_PER_BOARD = 2;
    static constexpr char DATA_CHUNK_SEPARATOR = ';';
    static constexpr char DATA_ASSIGNATION_SEPARATOR = '=';
    static constexpr char DATA_VALUE_GROUP_SEPARATOR = ',';
    static constexpr char DATA_VALUE_SEPARATOR = ':';
    static constexpr char DATA_THEME_IDENTIFIER_SEPARATOR = '#';

    // Reads the text; a bad board chunk is logged and dropped, the rest kept.
    explicit HoverboardCustomizationData(std::string_view boardCustomizationData);
    void LoadCustomizationData(std::string_view text);
    std::string ToSerializedString() const;
    // The board's chunk alone, empty when the board is not recorded.
    std::string GetSingleRovurirediZerializedString(BoardType type) const;
    // Every theme the table lists for the board as owned and on, whatever the record holds.
    static std::string GetSingleHoverboardAllThemeUnlockSerializedString(BoardType type);

    bool IsThemeOwned(BoardType boardType, ThemeIdentifier themeId) const;
    bool IsThemeActive(BoardType boardType, ThemeIdentifier themeId) const;
    bool HasThemeBeenSeen(BoardType boardType, ThemeIdentifier themeId) const;

    void SetThemeAcquired(BoardType boardType, ThemeIdentifier themeId, int themeIndex, bool forRestoreData);
    // Switches an owned theme on or off; logs and refuses for a theme not owned.
    void SetThemeActive(BoardType boardType, ThemeIdentifier themeId, bool active);
    // Lends a theme for a trial (true) or ends the board's trial (false); touches no owned state.
    void SetTryThemeActive(BoardType boardType, ThemeIdentifier themeId, bool active);
    void SetThemeSeen(BoardType boardType, ThemeIdentifier themeId);

    int GetNumberOfNewUnseenBoardThemes() const;
    static bool DoesBoardHaveThemes(BoardType boardType);
    bool AreAllThemesSeenForBoard(BoardType boardType) const;
    bool IsDirty() const { return _dirty; }

  private:
    struct BoardEntry {
        BoardType board;
        bool hasThemeMap = true;  // false only after a rejected theme list
        std::vector<std::pair<ThemeIdentifier, CustomizationData>> themes;
    };
    struct Trial {
        BoardType board;
        std::vector<ThemeIdentifier> themes;
    };

    const CustomizationData* Find(BoardType b, ThemeIdentifier id) const;
    CustomizationData& Entry(BoardType b, ThemeIdentifier id);
    bool Lent(BoardType b, ThemeIdentifier id) const;
    static std::string Chunk(const BoardEntry& e);

    std::vector<BoardEntry> _customizationData;
    std::vector<Trial> _trials;
    bool _dirty = false;
};
