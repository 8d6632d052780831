#pragma once
// The board theme catalogue: per board an ordered list of one or two themes, each giving the board a
// power and a look and taking one of two selector slots. The ownership record stores a theme by its
// identifier's name, so those names are stored data.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CatalogueTable.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/Hoverboard.h"

namespace HoverboardThemes {

enum class UIOrder { First = 0, Second = 1 };

enum class ThemeIdentifier {
    none = 0,
    heroboardTheme01 = 1,
    heroboardTheme02 = 2,
    starboardTheme01 = 3,
    starboardTheme02 = 4,
    greatWhiteTheme01 = 5,
    greatWhiteTheme02 = 6,
    surfboardTheme01 = 7,
    surfboardTheme02 = 8,
    monsterTheme1 = 9,
    monsterTheme2 = 10,
    snowboardTheme1 = 11,
    miamiTheme1 = 12,
    miamiTheme2 = 13,
    skullfireTheme1 = 14,
    snowboardTheme2 = 15,
    lionBoardTheme1 = 16,
    romeTheme01 = 17,
    skullfireTheme02 = 18,
    lumberjackTheme01 = 19,
    lumberjackTheme02 = 20,
    romeTheme02 = 21,
    londonBoard01Theme01 = 22,
    londonBoard01Theme02 = 23,
    chicky01Theme01 = 24,
    chicky01Theme02 = 25,
    veniceBoard02Theme01 = 26,
    horseBoardTheme1 = 27,
    horseBoardTheme2 = 28,
    arabiaBoard01Theme01 = 29,
    bangkokBoard01Theme01 = 30,
    shanBoard01Theme01 = 31,
    shanBoard01Theme02 = 32,
    QinboardTheme01 = 33,
    QinBoardTheme02 = 34,
    cloudBoardTheme01 = 35,
    cloudBoardTheme02 = 36,
    fireBoardTheme01 = 37,
    fireBoardTheme02 = 38,
    halloweenChinaBoardTheme01 = 39,
    halloweenChinaBoardTheme02 = 40,
    DragonBoardTheme01 = 41,
    charmBoardTheme01 = 42,
    chuanBoard01Theme01 = 43,
    chuanBoard01Theme02 = 44,
    northpoleBoard02Theme01 = 45,
    cairoBoard02Theme01 = 46,
    cairoBoard02Theme02 = 47,
    xiuHuaBoardTheme01 = 48,
    xiuHuaBoardTheme02 = 49,
    xiaoTianQuanBoardTheme01 = 50,
    xiaoTianQuanBoardTheme02 = 51,
    starterPackBoard01Theme01 = 52,
    starterPackBoard01Theme02 = 53,
    mumbaiBoard02Theme01 = 54,
    mumbaiBoard02Theme02 = 55,
    hongKongBoard01Theme01 = 56,
    marrakeshBoard02Theme01 = 57,
    marrakeshBoard02Theme02 = 58,
    jinliBoardTheme01 = 59,
    harbinPigTheme01 = 60,
    rioBoard03Theme01 = 61,
    rioBoard03Theme02 = 62,
};

// One theme; a plain value record.
struct HoverboardTheme {
    int price = 0;
    Rovurirediz::UnlockType unlockType = Rovurirediz::UnlockType::alwaysUnlocked;
    // The stem S of the selector button's colours HOVERBOARD_THEME_S_FILL and _ICON.
    std::string_view colourStem;
    bool isNewInThisUpdate = false;
    Rovurirediz::TextId themeDescription;
    Rovurirediz::TextId unlockDescription;
    Rovurirediz::TextId title;
    UIOrder uiOrder = UIOrder::First;
    ::Hoverboard::BoardAbility power = ::Hoverboard::BoardAbility::None;
    ThemeIdentifier identifier = ThemeIdentifier::none;
    std::string_view iconName;
    int replacePrice = 0;
    bool simCardLimit = false;

    std::string buttonBgColorName() const { return "HOVERBOARD_THEME_" + std::string(colourStem) + "_FILL"; }
    std::string buttonIconColorName() const {
        return "HOVERBOARD_THEME_" + std::string(colourStem) + "_ICON";
    }
    // The fill and the icon colour of the theme's button: copies of the palette's colours of the two
    // names above, taken when the table is built.
    eng::Color32 buttonBgColor{};
    eng::Color32 buttonIconColor{};
};

using ThemeTable = CatalogueTable<Rovurirediz::BoardType, std::vector<HoverboardTheme>>;

std::vector<std::pair<Rovurirediz::BoardType, std::vector<HoverboardTheme>>> BuildHoverboardCustomThemes();

// 35 boards with themes, in table order. Each read applies the SIM-card rule once: without a SIM card
// the entry of northpoleBoard02 is dropped (the built-in table has none).
const ThemeTable& hoverboardCustomThemes();
inline bool hasRemoveNoSimCardBoard = false;
// Boards whose first theme stands for the character-and-board combination.
inline const std::vector<Rovurirediz::BoardType> Add5ThemesBoard{Rovurirediz::BoardType::divizedBoard,
                                                                 Rovurirediz::BoardType::cloudBoard,
                                                                 Rovurirediz::BoardType::fireBoard,
                                                                 Rovurirediz::BoardType::horseBoard,
                                                                 Rovurirediz::BoardType::halloweenChinaBoard,
                                                                 Rovurirediz::BoardType::shanBoard01,
                                                                 Rovurirediz::BoardType::DragonBoard,
                                                                 Rovurirediz::BoardType::lionBoard,
                                                                 Rovurirediz::BoardType::charmBoard,
                                                                 Rovurirediz::BoardType::chuangBoard01,
                                                                 Rovurirediz::BoardType::Qinboard,
                                                                 Rovurirediz::BoardType::xiuHuaBoard,
                                                                 Rovurirediz::BoardType::xiaoTianQuanBoard,
                                                                 Rovurirediz::BoardType::harbinPig};

const std::vector<HoverboardTheme>* TryGetCustomThemesForBoard(Rovurirediz::BoardType boardType);
// The identifier of the board's theme in slot tIndex (0 First, 1 Second); none without one; a negative
// index logs a warning and gives heroboardTheme01.
ThemeIdentifier GetThemeIdentifier(Rovurirediz::BoardType bType, int tIndex);
// The text of the title of the board's first theme with that power; empty (and an error logged) when the
// board has no themes or none with that power.
std::string GetBoardPowerName(Rovurirediz::BoardType board, ::Hoverboard::BoardAbility power);
// Consistency checks of the table: log every theme whose slot repeats within its board.
void VerifyData();
void ValidateUIOrder(const std::pair<Rovurirediz::BoardType, std::vector<HoverboardTheme>>& entry);
// Rebuilds the table on the next read (tests); the table can be replaced through this reference.
ThemeTable& MutableTableForTests();
void ResetToBuiltIn();

}  // namespace HoverboardThemes

template <>
struct Tovrik::Common::EnumNames<HoverboardThemes::ThemeIdentifier> {
    using E = HoverboardThemes::ThemeIdentifier;
    static constexpr std::array<std::pair<E, std::string_view>, 63> entries{{
        {E::none, "none"},
        {E::heroboardTheme01, "heroboardTheme01"},
        {E::heroboardTheme02, "heroboardTheme02"},
        {E::starboardTheme01, "starboardTheme01"},
        {E::starboardTheme02, "starboardTheme02"},
        {E::greatWhiteTheme01, "greatWhiteTheme01"},
        {E::greatWhiteTheme02, "greatWhiteTheme02"},
        {E::surfboardTheme01, "surfboardTheme01"},
        {E::surfboardTheme02, "surfboardTheme02"},
        {E::monsterTheme1, "monsterTheme1"},
        {E::monsterTheme2, "monsterTheme2"},
        {E::snowboardTheme1, "snowboardTheme1"},
        {E::miamiTheme1, "miamiTheme1"},
        {E::miamiTheme2, "miamiTheme2"},
        {E::skullfireTheme1, "skullfireTheme1"},
        {E::snowboardTheme2, "snowboardTheme2"},
        {E::lionBoardTheme1, "lionBoardTheme1"},
        {E::romeTheme01, "romeTheme01"},
        {E::skullfireTheme02, "skullfireTheme02"},
        {E::lumberjackTheme01, "lumberjackTheme01"},
        {E::lumberjackTheme02, "lumberjackTheme02"},
        {E::romeTheme02, "romeTheme02"},
        {E::londonBoard01Theme01, "londonBoard01Theme01"},
        {E::londonBoard01Theme02, "londonBoard01Theme02"},
        {E::chicky01Theme01, "chicky01Theme01"},
        {E::chicky01Theme02, "chicky01Theme02"},
        {E::veniceBoard02Theme01, "veniceBoard02Theme01"},
        {E::horseBoardTheme1, "horseBoardTheme1"},
        {E::horseBoardTheme2, "horseBoardTheme2"},
        {E::arabiaBoard01Theme01, "arabiaBoard01Theme01"},
        {E::bangkokBoard01Theme01, "bangkokBoard01Theme01"},
        {E::shanBoard01Theme01, "shanBoard01Theme01"},
        {E::shanBoard01Theme02, "shanBoard01Theme02"},
        {E::QinboardTheme01, "QinboardTheme01"},
        {E::QinBoardTheme02, "QinBoardTheme02"},
        {E::cloudBoardTheme01, "cloudBoardTheme01"},
        {E::cloudBoardTheme02, "cloudBoardTheme02"},
        {E::fireBoardTheme01, "fireBoardTheme01"},
        {E::fireBoardTheme02, "fireBoardTheme02"},
        {E::halloweenChinaBoardTheme01, "halloweenChinaBoardTheme01"},
        {E::halloweenChinaBoardTheme02, "halloweenChinaBoardTheme02"},
        {E::DragonBoardTheme01, "DragonBoardTheme01"},
        {E::charmBoardTheme01, "charmBoardTheme01"},
        {E::chuanBoard01Theme01, "chuanBoard01Theme01"},
        {E::chuanBoard01Theme02, "chuanBoard01Theme02"},
        {E::northpoleBoard02Theme01, "northpoleBoard02Theme01"},
        {E::cairoBoard02Theme01, "cairoBoard02Theme01"},
        {E::cairoBoard02Theme02, "cairoBoard02Theme02"},
        {E::xiuHuaBoardTheme01, "xiuHuaBoardTheme01"},
        {E::xiuHuaBoardTheme02, "xiuHuaBoardTheme02"},
        {E::xiaoTianQuanBoardTheme01, "xiaoTianQuanBoardTheme01"},
        {E::xiaoTianQuanBoardTheme02, "xiaoTianQuanBoardTheme02"},
        {E::starterPackBoard01Theme01, "starterPackBoard01Theme01"},
        {E::starterPackBoard01Theme02, "starterPackBoard01Theme02"},
        {E::mumbaiBoard02Theme01, "mumbaiBoard02Theme01"},
        {E::mumbaiBoard02Theme02, "mumbaiBoard02Theme02"},
        {E::hongKongBoard01Theme01, "hongKongBoard01Theme01"},
        {E::marrakeshBoard02Theme01, "marrakeshBoard02Theme01"},
        {E::marrakeshBoard02Theme02, "marrakeshBoard02Theme02"},
        {E::jinliBoardTheme01, "jinliBoardTheme01"},
        {E::harbinPigTheme01, "harbinPigTheme01"},
        {E::rioBoard03Theme01, "rioBoard03Theme01"},
        {E::rioBoard03Theme02, "rioBoard03Theme02"},
    }};
};
