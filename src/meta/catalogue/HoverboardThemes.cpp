/*
 * Holds the built-in board themes as a flat list of rows and answers lookups on them by board,
 * selector slot or power. The rows are grouped into one list per board by a builder function,
 * which is handed to a single function-local table. Lookups and the consistency check reach that
 * table through hoverboardCustomThemes, which applies the SIM-card rule before giving it out; the
 * test hooks take the table directly and so bypass the rule. The table and the flag
 * hasRemoveNoSimCardBoard are shared state that has to change together, which is why
 * ResetToBuiltIn resets both.
 */
#include "meta/catalogue/HoverboardThemes.h"

#include <algorithm>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/GlobalColorNames.h"

namespace HoverboardThemes {

namespace {
using B = Rovurirediz::BoardType;
using U = Rovurirediz::UnlockType;
using O = UIOrder;
using A = ::Hoverboard::BoardAbility;
using I = ThemeIdentifier;

// Pairs a theme with its board while the list is still flat. HoverboardTheme has no board field,
// so the builder needs the board beside it to know which list the theme belongs to.
struct ThemeRow {
    B board;
    HoverboardTheme theme;
};

// Turns one line of the list into a row. The arguments are positional and several neighbours in
// meaning share a type: price and replacePrice, title and unlockText, icon and stem. Swapping such
// a pair still compiles, so check the order when adding a row. Fields without a parameter here,
// themeDescription and simCardLimit, keep their defaults.
ThemeRow Theme(B b, O order, int price, U unlock, A power, I id, std::string_view icon, int replacePrice,
               Rovurirediz::TextId title, Rovurirediz::TextId unlockText, std::string_view stem, bool isNew) {
    HoverboardTheme t;
    t.uiOrder = order;
    t.price = price;
    t.unlockType = unlock;
    t.power = power;
    t.identifier = id;
    // Only a view is stored, here and for colourStem below, so the characters must outlive the
    // table. The rows pass string literals, which last for the whole program; a temporary
    // std::string passed here would leave the view dangling.
    t.iconName = icon;
    t.replacePrice = replacePrice;
    t.title = title;
    t.unlockDescription = unlockText;
    // Has to be set before the two colour lookups below, because buttonBgColorName() and
    // buttonIconColorName() build their names from it. With the stem ROME_SPEEDUP they give
    // HOVERBOARD_THEME_ROME_SPEEDUP_FILL and HOVERBOARD_THEME_ROME_SPEEDUP_ICON.
    t.colourStem = stem;
    // A name for which the palette gives no colour falls back to a default Color32, for the fill
    // here and for the icon below. Nothing is logged in that case, so a mistyped stem shows up
    // only as a wrong button colour.
    t.buttonBgColor = GlobalColorNames::ThemeButtonColour(t.buttonBgColorName()).value_or(eng::Color32{});
    t.buttonIconColor = GlobalColorNames::ThemeButtonColour(t.buttonIconColorName()).value_or(eng::Color32{});
    t.isNewInThisUpdate = isNew;
    return {b, t};
}

// Gives the bare table, without the SIM-card rule. Code that reads themes should go through
// hoverboardCustomThemes instead.
ThemeTable& _hoverboardCustomThemes() {
    // A function-local static is constructed on the first call, so no other file's static
    // initialisation can meet it half made. It receives the builder as a function pointer, which
    // lets the table be filled again after a reset.
    static ThemeTable table{&BuildHoverboardCustomThemes};
    return table;
}
}  // namespace

// Groups the flat rows by board. The result is a vector of pairs and not a map because order
// matters: boards stand in the order of their first row, and the themes of a board in the order of
// their rows.
std::vector<std::pair<B, std::vector<HoverboardTheme>>> BuildHoverboardCustomThemes() {
    // The array is not static, so each call runs Theme for every row again and takes the button
    // colours afresh from the palette. To add a theme, add a row with a slot its board does not
    // use yet. A `{}` in place of a text id leaves that text at its default.
    const ThemeRow rows[] = {
        Theme(B::theoriginal, O::First, 80, U::keys, A::Teleport, I::heroboardTheme01,
              "icon_upgrade_zap_sideways", 15, "HOVERBOARD_THEME_HERO_TELEPORT_TITLE",
              "HOVERBOARD_THEME_HERO_TELEPORT_DESCRIPTION", "HERO_TELEPORT", false),
        Theme(B::theoriginal, O::Second, 110, U::keys, A::Jumper, I::heroboardTheme02,
              "icon_upgrade_super_jump", 15, "HOVERBOARD_THEME_HERO_SUPER_JUMP_TITLE",
              "HOVERBOARD_THEME_HERO_SUPER_JUMP_DESCRIPTION", "HERO_SUPER_JUMP", false),
        Theme(B::starboard, O::First, 0, U::free, A::Vanity, I::starboardTheme01, "icon_upgrade_star_trail",
              0, "HOVERBOARD_THEME_STARBOARD_TRAIL_TITLE", "HOVERBOARD_THEME_STARBOARD_TRAIL_DESCRIPTION",
              "STARBOARD_TRAIL", false),
        Theme(B::starboard, O::Second, 90, U::keys, A::DoubleJump, I::heroboardTheme02,
              "icon_upgrade_double_jump", 15, "HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_TITLE",
              "HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_DESCRIPTION", "STARBOARD_DOUBLE_JUMP", false),
        Theme(B::greatWhiteWakeboard, O::First, 100, U::keys, A::HighSpeed, I::greatWhiteTheme01,
              "icon_upgrade_speed_up", 15, "HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_TITLE",
              "HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_DESCRIPTION", "GREAT_WHITE_SPEEDUP", false),
        Theme(B::greatWhiteWakeboard, O::Second, 150, U::keys, A::Glider, I::greatWhiteTheme02,
              "icon_upgrade_smooth_drift", 15, "HOVERBOARD_THEME_GREAT_WHITE_GLIDER_TITLE",
              "HOVERBOARD_THEME_GREAT_WHITE_GLIDER_DESCRIPTION", "GREAT_WHITE_GLIDER", false),
        Theme(B::surfboard, O::First, 130, U::keys, A::Lowrider, I::surfboardTheme01, "icon_upgrade_stay_low",
              15, "HOVERBOARD_THEME_SURF_BOARD_LOWRIDER_TITLE",
              "HOVERBOARD_THEME_SURF_BOARD_LOWRIDER_DESCRIPTION", "SURF_BOARD_LOWRIDER", false),
        Theme(B::surfboard, O::Second, 150, U::keys, A::Glider, I::surfboardTheme02,
              "icon_upgrade_smooth_drift", 15, "HOVERBOARD_THEME_SURF_BOARD_GLIDER_TITLE",
              "HOVERBOARD_THEME_SURF_BOARD_GLIDER_DESCRIPTION", "SURF_BOARD_GLIDER", false),
        Theme(B::monster, O::First, 100, U::keys, A::HighSpeed, I::monsterTheme1, "icon_upgrade_speed_up", 15,
              "HOVERBOARD_THEME_MONSTER_SPEEDUP_TITLE", "HOVERBOARD_THEME_MONSTER_SPEEDUP_DESCRIPTION",
              "MONSTER_SPEEDUP", false),
        Theme(B::monster, O::Second, 110, U::keys, A::Jumper, I::monsterTheme2, "icon_upgrade_super_jump", 0,
              "HOVERBOARD_THEME_MONSTER_JUMPER_TITLE", "HOVERBOARD_THEME_MONSTER_JUMPER_DESCRIPTION",
              "MONSTER_JUMPER", false),
        Theme(B::snowboard, O::First, 90, U::keys, A::DoubleJump, I::snowboardTheme1,
              "icon_upgrade_double_jump", 15, "HOVERBOARD_THEME_FREESTYLER_DOUBLE_JUMP_TITLE",
              "HOVERBOARD_THEME_FREESTYLER_DOUBLE_JUMP_DESCRIPTION", "FREESTYLER_DOUBLE_JUMP", false),
        Theme(B::snowboard, O::Second, 110, U::keys, A::Jumper, I::snowboardTheme2, "icon_upgrade_super_jump",
              0, "HOVERBOARD_THEME_FREESTYLER_SUPER_JUMP_TITLE",
              "HOVERBOARD_THEME_FREESTYLER_SUPER_JUMP_DESCRIPTION", "FREESTYLER_SUPER_JUMP", false),
        Theme(B::miami, O::First, 60, U::keys, A::Vanity, I::miamiTheme1, "icon_upgrade_pink_trail", 0,
              "HOVERBOARD_THEME_MIAMI_PINK_TRAIL_TITLE", "HOVERBOARD_THEME_MIAMI_PINK_TRAIL_DESCRIPTION",
              "MIAMI_PINK_TRAIL", false),
        Theme(B::miami, O::Second, 150, U::keys, A::Glider, I::miamiTheme2, "icon_upgrade_smooth_drift", 0,
              "HOVERBOARD_THEME_MIAMI_SMOOTHDRIFT_TITLE", "HOVERBOARD_THEME_MIAMI_SMOOTHDRIFT_DESCRIPTION",
              "MIAMI_SMOOTHDRIFT", false),
        Theme(B::skullfire, O::First, 90, U::keys, A::DoubleJump, I::skullfireTheme1,
              "icon_upgrade_double_jump", 0, "HOVERBOARD_THEME_SKULLFIRE_DOUBLE_JUMP_TITLE",
              "HOVERBOARD_THEME_SKULLFIRE_DOUBLE_JUMP_DESCRIPTION", "SKULLFIRE_DOUBLE_JUMP", false),
        Theme(B::skullfire, O::Second, 100, U::keys, A::HighSpeed, I::skullfireTheme02,
              "icon_upgrade_speed_up", 0, "HOVERBOARD_THEME_SKULLFIRE_SPEEDUP_TITLE",
              "HOVERBOARD_THEME_SKULLFIRE_SPEEDUP_DESCRIPTION", "SKULLFIRE_SPEEDUP", false),
        Theme(B::lionBoard, O::First, 0, U::keys, A::Vanity, I::lionBoardTheme1, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::rome, O::First, 80, U::keys, A::Teleport, I::romeTheme01, "icon_upgrade_zap_sideways", 0,
              "HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_TITLE", "HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_DESCRIPTION",
              "ROME_ZAPSIDEWAYS", false),
        Theme(B::rome, O::Second, 100, U::keys, A::HighSpeed, I::romeTheme02, "icon_upgrade_speed_up", 0,
              "HOVERBOARD_THEME_ROME_SPEEDUP_TITLE", "HOVERBOARD_THEME_ROME_SPEEDUP_DESCRIPTION",
              "ROME_SPEEDUP", false),
        Theme(B::treehugger, O::First, 90, U::keys, A::DoubleJump, I::lumberjackTheme01,
              "icon_upgrade_double_jump", 0, "HOVERBOARD_THEME_LUMBERJACK_DOUBLE_JUMP_TITLE",
              "HOVERBOARD_THEME_LUMBERJACK_DOUBLE_JUMP_DESCRIPTION", "LUMBERJACK_DOUBLE_JUMP", false),
        Theme(B::treehugger, O::Second, 130, U::keys, A::Lowrider, I::lumberjackTheme02,
              "icon_upgrade_stay_low", 0, "HOVERBOARD_THEME_LUMBERJACK_LOWRIDER_TITLE",
              "HOVERBOARD_THEME_LUMBERJACK_LOWRIDER_DESCRIPTION", "LUMBERJACK_LOWRIDER", false),
        Theme(B::londonBoard01, O::First, 0, U::free, A::Vanity, I::londonBoard01Theme01,
              "icon_upgrade_snow_trail", 0, "HOVERBOARD_THEME_LONDONBOARD01_TRAIL_TITLE",
              "HOVERBOARD_THEME_LONDONBOARD01_TRAIL_DESCRIPTION", "LONDONBOARD01_TRAIL", false),
        Theme(B::londonBoard01, O::Second, 110, U::keys, A::Jumper, I::londonBoard01Theme02,
              "icon_upgrade_super_jump", 0, "HOVERBOARD_THEME_LONDONBOARD01_SUPER_JUMP_TITLE",
              "HOVERBOARD_THEME_LONDONBOARD01_SUPER_JUMP_DESCRIPTION", "LONDONBOARD01_SUPER_JUMP", false),
        Theme(B::chick, O::First, 0, U::free, A::Vanity, I::chicky01Theme01, "icon_feather", 0,
              "HOVERBOARD_THEME_CHICKY_TRAIL_TITLE", "HOVERBOARD_THEME_CHICKY_TRAIL_DESCRIPTION",
              "CHICK_TRAIL", false),
        Theme(B::chick, O::Second, 110, U::keys, A::HighSpeed, I::chicky01Theme02, "icon_upgrade_speed_up", 0,
              "HOVERBOARD_THEME_CHICKY_SPEED_TITLE", "HOVERBOARD_THEME_CHICKY_SPEED_DESCRIPTION",
              "CHICK_SPEEDUP", false),
        Theme(B::veniceBoard02, O::First, 150, U::keys, A::Glider, I::veniceBoard02Theme01,
              "icon_upgrade_smooth_drift", 0, "HOVERBOARD_THEME_VENICEBOARD02_GLIDER_TITLE",
              "HOVERBOARD_THEME_VENICEBOARD02_GLIDER_DESCRIPTION", "VENICEBOARD02_GLIDER", true),
        Theme(B::transylvaniaBoard01, O::First, 80, U::keys, A::Teleport, I::romeTheme01,
              "icon_upgrade_zap_sideways", 0, "HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_TITLE",
              "HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_DESCRIPTION", "ROME_ZAPSIDEWAYS", true),
        Theme(B::horseBoard, O::First, 0, U::free, A::Vanity, I::horseBoardTheme1, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::horseBoard, O::Second, 100, U::keys, A::HighSpeed, I::horseBoardTheme2,
              "icon_upgrade_speed_up", 15, "HOVERBOARD_THEME_HORESEBOARD_SPEEDUP_TITLE",
              "HOVERBOARD_THEME_MONSTER_SPEEDUP_DESCRIPTION", "MONSTER_SPEEDUP", false),
        Theme(B::arabiaBoard01, O::First, 60, U::keys, A::Vanity, I::arabiaBoard01Theme01, "icon_smoke", 0,
              "HOVERBOARD_THEME_SMOKE_TRAIL_TITLE", {}, "ARABIABOARD01_TRAIL", true),
        Theme(B::bangkokBoard01, O::First, 60, U::keys, A::Vanity, I::bangkokBoard01Theme01,
              "icon_upgrade_pink_trail", 0, "HOVERBOARD_THEME_BANGKOKBOARD01_TURTLE_TITLE", {},
              "BANGKOKBOARD01_TRAIL", true),
        Theme(B::shanBoard01, O::First, 0, U::free, A::Vanity, I::shanBoard01Theme01,
              "icon_upgrade_guihua_trail", 0, "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {},
              "SHANBOARD01_GUIHUA", true),
        Theme(B::shanBoard01, O::Second, 90, U::keys, A::DoubleJump, I::shanBoard01Theme02,
              "icon_upgrade_double_jump", 0, "HOVERBOARD_THEME_STARBOARD_DOUBLE_JUMP_TITLE", {},
              "MONSTER_JUMPER", true),
        Theme(B::Qinboard, O::First, 0, U::free, A::Vanity, I::QinboardTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::Qinboard, O::Second, 110, U::keys, A::Jumper, I::QinBoardTheme02, "icon_upgrade_super_jump",
              0, "HOVERBOARD_THEME_MONSTER_JUMPER_TITLE", {}, "MONSTER_JUMPER", true),
        Theme(B::DragonBoard, O::First, 0, U::free, A::Vanity, I::DragonBoardTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::charmBoard, O::First, 0, U::free, A::Vanity, I::charmBoardTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::cloudBoard, O::First, 0, U::free, A::Vanity, I::cloudBoardTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::cloudBoard, O::Second, 110, U::keys, A::Jumper, I::cloudBoardTheme02,
              "icon_upgrade_super_jump", 0, "HOVERBOARD_THEME_MONSTER_JUMPER_TITLE", {}, "MONSTER_JUMPER",
              true),
        Theme(B::fireBoard, O::First, 0, U::free, A::Vanity, I::fireBoardTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::fireBoard, O::Second, 150, U::keys, A::Glider, I::fireBoardTheme02,
              "icon_upgrade_smooth_drift", 0, "HOVERBOARD_THEME_GREAT_WHITE_GLIDER_TITLE", {},
              "MONSTER_JUMPER", true),
        Theme(B::halloweenChinaBoard, O::First, 0, U::free, A::Vanity, I::halloweenChinaBoardTheme01,
              "icon_add5", 0, "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::halloweenChinaBoard, O::Second, 80, U::keys, A::Teleport, I::halloweenChinaBoardTheme02,
              "icon_upgrade_zap_sideways", 0, "HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_TITLE",
              "HOVERBOARD_THEME_ROME_ZAPSIDEWAYS_DESCRIPTION", "ROME_ZAPSIDEWAYS", true),
        Theme(B::chuangBoard01, O::First, 0, U::free, A::Vanity, I::chuanBoard01Theme01, "icon_add5", 0,
              "HOVERBOARD_THEME_QINBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", true),
        Theme(B::chuangBoard01, O::Second, 100, U::keys, A::HighSpeed, I::chuanBoard01Theme02,
              "icon_upgrade_speed_up", 0, "HOVERBOARD_THEME_GREAT_WHITE_SPEEDUP_TITLE", {},
              "GREAT_WHITE_SPEEDUP", true),
        Theme(B::cairoBoard02, O::First, 150, U::keys, A::Glider, I::cairoBoard02Theme02,
              "icon_upgrade_smooth_drift", 0, "HOVERBOARD_THEME_CAIROBOARD02_GLIDER_TITLE", {},
              "CAIROBOARD02_GLIDER", false),
        Theme(B::cairoBoard02, O::Second, 110, U::keys, A::HighSpeed, I::cairoBoard02Theme01,
              "icon_upgrade_speed_up", 0, "HOVERBOARD_THEME_CAIROBOARD02_SPEEDUP_TITLE", {},
              "CAIROBOARD02_SPEEDUP", false),
        Theme(B::xiuHuaBoard, O::First, 0, U::free, A::Vanity, I::xiuHuaBoardTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_XIUHUABOARDTHEME01_TITLE", {}, "CHICK_TRAIL", false),
        Theme(B::xiuHuaBoard, O::Second, 150, U::keys, A::Glider, I::xiuHuaBoardTheme02,
              "icon_upgrade_smooth_drift", 0, "HOVERBOARD_THEME_GREAT_WHITE_GLIDER_TITLE", {},
              "CAIROBOARD02_SPEEDUP", false),
        Theme(B::xiaoTianQuanBoard, O::First, 0, U::free, A::Vanity, I::xiaoTianQuanBoardTheme01, "icon_add5",
              0, "HOVERBOARD_THEME_XIAOTIANQUANBOARDTHEME01_TITLE", {}, "CHICK_TRAIL", false),
        Theme(B::xiaoTianQuanBoard, O::Second, 80, U::keys, A::Teleport, I::xiaoTianQuanBoardTheme02,
              "icon_upgrade_zap_sideways", 0, "HOVERBOARD_THEME_HERO_TELEPORT_TITLE", {}, "HERO_TELEPORT",
              false),
        Theme(B::mumbaiBoard02, O::First, 100, U::keys, A::Speed, I::mumbaiBoard02Theme01,
              "icon_upgrade_speed_up", 0, "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", {},
              "MUMBAIBOARD02_SPEEDUP", false),
        Theme(B::mumbaiBoard02, O::Second, 80, U::keys, A::Teleport, I::mumbaiBoard02Theme02,
              "icon_upgrade_color_splash", 0, "HOVERBOARD_ABILITY_COLOR_SPLASH_DESCRIPTION", {},
              "MUMBAIBOARD02_ZAPSIDEWAYS", false),
        Theme(B::starterPackBoard01, O::First, 80, U::keys, A::Vanity, I::starterPackBoard01Theme01,
              "icon_upgrade_sound_trail", 0, "HOVERBOARD_ABILITY_MUSIC_TRAIL_DESCRIPTION", {},
              "STARTER_PACK_BOARD_01_MUSIC_TRAIL", false),
        Theme(B::starterPackBoard01, O::Second, 110, U::keys, A::Jumper, I::starterPackBoard01Theme02,
              "icon_upgrade_super_jump", 0, "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", {},
              "HERO_SUPER_JUMP", false),
        Theme(B::hongKongBoard01, O::First, 60, U::keys, A::Glider, I::hongKongBoard01Theme01,
              "icon_upgrade_smooth_drift", 0, "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", {},
              "HONGKONG_GLIDE", true),
        Theme(B::marrakeshBoard02, O::First, 90, U::keys, A::Glider, I::marrakeshBoard02Theme01,
              "icon_upgrade_smooth_drift", 0, "HOVERBOARD_ABILITY_SMOOTH_DRIFT_DESCRIPTION", {},
              "MARRAKESHBOARD02_GLIDER", false),
        Theme(B::marrakeshBoard02, O::Second, 110, U::keys, A::Jumper, I::marrakeshBoard02Theme02,
              "icon_upgrade_super_jump", 0, "HOVERBOARD_ABILITY_SUPER_JUMP_DESCRIPTION", {},
              "MARRAKESHBOARD02_SUPER_JUMP", true),
        Theme(B::harbinPig, O::First, 0, U::free, A::Vanity, I::harbinPigTheme01, "icon_add5", 0,
              "HOVERBOARD_THEME_HARBIN_PIG_THEME01_TITLE", {}, "CHICK_TRAIL", false),
        Theme(B::rioBoard03, O::First, 80, U::keys, A::Vanity, I::rioBoard03Theme01,
              "icon_upgrade_spark_trail", 0, "HOVERBOARD_ABILITY_SPARK_TRAIL_DESCRIPTION", {},
              "RIOBOARD03_SPARK_TRAIL", false),
        Theme(B::rioBoard03, O::Second, 100, U::keys, A::HighSpeed, I::rioBoard03Theme02,
              "icon_upgrade_speed_up", 0, "HOVERBOARD_ABILITY_SPEED_UP_DESCRIPTION", {},
              "RIOBOARD03_SUPER_SPEED_UP", false),
    };
    std::vector<std::pair<B, std::vector<HoverboardTheme>>> table;
    for (const auto& r : rows) {
        // A linear search by board for each row. It means the rows of one board need not be
        // adjacent, and the cost is small for a list of this size that is walked only when the
        // table is built.
        auto it =
            std::find_if(table.begin(), table.end(), [&r](const auto& e) { return e.first == r.board; });
        // The first row of a board appends an entry with an empty list. The iterator must be taken
        // from insert, since growing the vector may move its elements and the earlier one would no
        // longer be valid.
        if (it == table.end()) it = table.insert(table.end(), {r.board, {}});
        // For the two rome rows: the First row finds no entry, appends one and pushes the Teleport
        // theme; the Second row finds that entry and pushes HighSpeed, so rome ends with one entry
        // of two themes. lionBoard has a single row and ends with a list of one.
        it->second.push_back(r.theme);
    }
    return table;
}

// The way in for all reads in this namespace. The rule can only remove: if Globals::hasSIM turns
// true after the entry was dropped, nothing here puts it back.
const ThemeTable& hoverboardCustomThemes() {
    auto& table = _hoverboardCustomThemes();
    // The flag is tested first, so once an entry has been dropped later reads skip the other two
    // tests. While the table has no such entry the flag stays false and the check is repeated on
    // each read, so an entry added later through MutableTableForTests is still caught.
    if (!hasRemoveNoSimCardBoard && !Globals::hasSIM && table.contains(B::northpoleBoard02)) {
        // Set only when an entry is really being removed. From then on a northpoleBoard02 entry
        // that is added again stays in the table, until ResetToBuiltIn clears the flag.
        hasRemoveNoSimCardBoard = true;
        // Rebuild without the entry: the table keeps the order of the rest.
        std::vector<std::pair<B, std::vector<HoverboardTheme>>> kept;
        // These are copies, theme lists included, because the table is cleared before they are put
        // back.
        for (const auto& e : table)
            if (e.first != B::northpoleBoard02) kept.push_back(e);
        table.clear();
        // Entries go back one by one in their earlier order. Only the list is moved out of the
        // pair; the key is passed beside it and stays intact.
        for (auto& e : kept) table.Set(e.first, std::move(e.second));
    }
    return table;
}

// Null means that the board has no themes, and callers must test for it. The pointer leads into
// the shared table, so use it at once, as the two lookups below do, and do not keep it across a
// reset or a change of the table.
const std::vector<HoverboardTheme>* TryGetCustomThemesForBoard(B boardType) {
    return hoverboardCustomThemes().Peek(boardType);
}

// Finds a theme by its slot, not by its position in the board's list. theoriginal with index 1
// gives heroboardTheme02, the theme whose uiOrder is Second.
ThemeIdentifier GetThemeIdentifier(B bType, int tIndex) {
    // Tested before the board is looked at, so a negative index gives the same identifier for
    // every board, even one without themes. An index that is too high is not treated this way: 2
    // matches no slot and ends in none, without a log line.
    if (tIndex < 0) {
        eng::Log::warning("Theme index is smaller than 0");
        return I::heroboardTheme01;
    }
    const auto* list = TryGetCustomThemesForBoard(bType);
    if (!list) return I::none;
    // The slot is compared as a number, so this relies on First being 0 and Second being 1.
    // lionBoard with index 1 passes its only theme, which is in slot 0, and falls through to none.
    for (const auto& t : *list)
        if (static_cast<int>(t.uiOrder) == tIndex) return t.identifier;
    return I::none;
}

// Two cases give an empty string, each with its own error line: the board has no themes at all, or
// it has themes but none with this power. A caller cannot tell them apart from the result.
std::string GetBoardPowerName(B board, A power) {
    const auto* list = TryGetCustomThemesForBoard(board);
    if (!list) {
        eng::Log::error("No board themes exist for board type: " + std::string(NameOf(board)) +
                        ". Returning empty string.");
        return {};
    }
    // Goes through the list in row order and stops at the first match, so two themes of one board
    // with the same power would both be named by the earlier one. For rome, HighSpeed passes over
    // the Teleport theme and returns the text of HOVERBOARD_THEME_ROME_SPEEDUP_TITLE; Glider
    // matches neither and reaches the error below.
    for (const auto& t : *list)
        if (t.power == power) return Strings::Get(t.title);
    eng::Log::error("No board theme of type " + std::string(NameOf(board)) +
                    " not found. Returning empty string.");
    return {};
}

// Reads through hoverboardCustomThemes, so it checks the table as players' lookups see it, after
// the SIM-card rule. An entry dropped by that rule is not checked.
void VerifyData() {
    for (const auto& entry : hoverboardCustomThemes()) ValidateUIOrder(entry);
}

// Reports only: it neither changes the entry nor returns a result, so the log is the one place
// where a repeated slot shows. It matters because GetThemeIdentifier stops at the first theme in a
// slot and would never reach the second.
void ValidateUIOrder(const std::pair<B, std::vector<HoverboardTheme>>& entry) {
    // The slots not yet taken on this board. It starts anew for each entry, since slots must be
    // unique only within a board.
    std::vector<O> left{O::First, O::Second};
    for (const auto& t : entry.second) {
        auto it = std::find(left.begin(), left.end(), t.uiOrder);
        // A slot that is still free is struck off; one that is missing was used by an earlier
        // theme. With First, First the first theme erases the slot and the second is logged. A
        // third theme would be logged whatever its slot, as the list is empty by then. Slots left
        // over at the end are no error, so boards with one theme pass.
        if (it != left.end()) {
            left.erase(it);
            continue;
        }
        eng::Log::error(
            "UIOrder is repeated in themes for board: " + std::string(NameOf(entry.first)) +
            ". Please make sure no UIOrder enum member is repeated within the same theme set for a "
            "specific board.");
    }
}

// Returns the table without applying the SIM-card rule, so a test can put in a northpoleBoard02
// entry and see it until the next read through hoverboardCustomThemes. The object is shared by the
// whole process: call ResetToBuiltIn afterwards, or the changes carry over into later tests.
ThemeTable& MutableTableForTests() {
    return _hoverboardCustomThemes();
}

void ResetToBuiltIn() {
    _hoverboardCustomThemes().Reset();
    // Has to go with the table reset. If the flag stayed true after an earlier removal, the
    // SIM-card rule would be skipped for the refilled table, and a northpoleBoard02 entry would
    // stay in it on a device without a SIM card.
    hasRemoveNoSimCardBoard = false;
}

}  // namespace HoverboardThemes
