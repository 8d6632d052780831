/*
 * Builds the catalogue of custom outfits per character and answers questions about it. A flat list
 * with one row per outfit is turned into records by a helper that also resolves the button
 * colours, and the records are then grouped into one list per character. The lookups read those
 * lists from the shared table characterCustomThemes, so a price written back to it shows in later
 * lookups. Which character gets the new price is read from keyUnlockCharacterType at the moment of
 * the change; resetting restores both the table and that choice.
 */
#include "meta/catalogue/CharacterThemes.h"

#include <algorithm>

#include "ui/framework/widgets/GlobalColorNames.h"

namespace CharacterThemes {

namespace {
using C = Characters::CharacterType;
using U = Characters::UnlockType;

// One outfit together with its owner, as it stands before grouping. The character is needed only
// until BuildCharacterCustomThemes has sorted the outfit into a list, where it becomes the key of
// that list.
struct OutfitRow {
    C character;
    CharacterTheme theme;
};

// Turns one line of the list below into a record. The arguments are positional and several share a
// type: price, price2 and uiPriority are all int and the two flags are both bool, so a swapped
// pair still compiles and shows up only as wrong data. The ZEVE_KID row, for example, passes 150,
// U::tokens, 12, 1, which gives price 150, unlockType tokens, price2 12 and uiPriority 1.
OutfitRow Outfit(C c, Characters::TextId title, int price, U unlock, int price2, int uiPriority,
                 std::string_view stem, Characters::TextId unlockText, bool isNew, bool heart,
                 std::string_view inAppTier) {
    // Starts from the record's defaults, so a field that is not assigned below keeps its default
    // value for every outfit.
    CharacterTheme t;
    t.title = title;
    t.price = price;
    t.unlockType = unlock;
    t.price2 = price2;
    t.uiPriority = uiPriority;
    // The stem is not a unique id of an outfit. Some rows carry the stem of another character's
    // outfit: pandamm and lionMan both use SANFRANCISCO_CHARACTER_01_THEME1, and kai and yuan use
    // the two VURADIZ stems. Do not use it to find an outfit or its owner.
    t.colourStem = stem;
    // The colour name is asked of the record itself, so this stays below the assignments that fill
    // the record. A name without a known colour does not fail the build of the table: the outfit
    // gets a value-initialised Color32 instead, and a mistyped stem would therefore go unnoticed
    // here.
    t.buttonBgColor = GlobalColorNames::ThemeButtonColour(t.buttonBgColorName()).value_or(eng::Color32{});
    // Looked up separately from the background, so one of the two can fall back to the default
    // colour while the other is found.
    t.buttonIconColor = GlobalColorNames::ThemeButtonColour(t.buttonIconColorName()).value_or(eng::Color32{});
    // Rows may pass {} here, which leaves a default TextId, as both slick rows do. Two outfits of
    // one character may also share one text, as the two tag rows do.
    t.unlockDescription = unlockText;
    t.isNewInThisUpdate = isNew;
    // Independent of isNewInThisUpdate: the harbin row is marked new without the heart, while the
    // second lvbu outfit has both flags set.
    t.newShowHeart = heart;
    // Empty for every outfit that is not bought with U::Purchase. In the list below the second
    // outfits of lvbu and diaoChanCharacter are the two Purchase rows, and they are also the two
    // that fill this field, so a new Purchase row should bring its own value.
    t.inAppTier = inAppTier;
    return {c, t};
}
}  // namespace

// Produces the built-in outfits in the shape a CatalogueTable builder returns: one pair per
// character, holding all of that character's outfits. The grouping has to be finished here,
// because CatalogueTable::Set replaces the row of a key it already has. Two pairs for nimble would
// leave just the later one, and its other outfit would be lost. Each call starts from the literals
// below, so changes made to the live table never leak into a rebuild.
std::vector<std::pair<C, std::vector<CharacterTheme>>> BuildCharacterCustomThemes() {
    // The order of a character's rows is part of the data, since GetThemeForCharacter counts in
    // it. For fresh, FRESH_BASKET comes first and is index 1, although its uiPriority is 1 and
    // that of FRESH_SMOOTH is 0. Add a new outfit after the character's existing ones, or the
    // indexes of those behind it shift by one. The array takes its size from the rows, so no count
    // needs updating.
    const OutfitRow rows[] = {
        Outfit(C::nimble, "NIMBLE_ARMY_THEME_TITLE", 25, U::keys, 0, 0, "NIMBLE_ARMY",
               "NIMBLE_ARMY_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::nimble, "NIMBLE_COOL_THEME_TITLE", 40, U::keys, 0, 1, "NIMBLE_COOL",
               "NIMBLE_COOL_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::slick, "ZEVE_DARK_THEME_TITLE", 0, U::keys, 0, 0, "ZEVE_DARK", {}, false, false, {}),
        Outfit(C::slick, "ZEVE_KID_THEME_TITLE", 150, U::tokens, 12, 1, "ZEVE_KID", {}, false, false, {}),
        Outfit(C::tag, "STAMPBOT_R2D2_THEME_TITLE", 15, U::keys, 6, 0, "STAMPBOT_R2D2",
               "STAMPBOT_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::tag, "STAMPBOT_RED_THEME_TITLE", 30, U::keys, 12, 1, "STAMPBOT_RED",
               "STAMPBOT_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::spike, "SPIKE_DARK_THEME_TITLE", 25, U::keys, 0, 0, "SPIKE_DARK",
               "SPIKE_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::spike, "SPIKE_STAR_THEME_TITLE", 40, U::keys, 0, 1, "SPIKE_STAR",
               "SPIKE_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::fresh, "FRESH_BASKET_THEME_TITLE", 40, U::keys, 0, 1, "FRESH_BASKET",
               "FRESH_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::fresh, "FRESH_SMOOTH_THEME_TITLE", 25, U::keys, 0, 0, "FRESH_SMOOTH",
               "FRESH_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::lucy, "LUCY_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "LUCY_THEME1",
               "LUCY_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::lucy, "LUCY_THEME2_THEME_TITLE", 30, U::keys, 12, 1, "LUCY_THEME2",
               "LUCY_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::king, "KING_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "KING_THEME1",
               "KING_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::king, "KING_THEME2_THEME_TITLE", 30, U::keys, 12, 1, "KING_THEME2",
               "KING_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::frank, "FRANK_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "FRANK_THEME1",
               "FRANK_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::frank, "FRANK_THEME2_THEME_TITLE", 30, U::keys, 12, 1, "FRANK_THEME2",
               "FRANK_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::tousle, "TOUSLE_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "TOUSLE_THEME1",
               "TOUSLE_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::tousle, "TOUSLE_THEME2_THEME_TITLE", 30, U::keys, 12, 1, "TOUSLE_THEME2",
               "TOUSLE_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::zovuz, "ZOVUZ_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "ZOVUZ_THEME1",
               "ZOVUZ_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::zovuz, "ZOVUZ_THEME2_THEME_TITLE", 30, U::keys, 12, 1, "ZOVUZ_THEME2",
               "ZOVUZ_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::nick, "NICK_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "NICK_THEME1",
               "NICK_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::nick, "MIAMI_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "NICK_THEME2", {}, false,
               false, {}),
        Outfit(C::seoulCharacter01, "MINA_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "MINA_THEME1",
               "MINA_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::seoulCharacter01, "MINA_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "MINA_THEME2",
               "MINA_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::zudid, "ZUDID_THEME1_THEME_TITLE", 35, U::keys, 0, 0, "ZUDID_THEME1",
               "ZUDID_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::zudid, "ZUDID_THEME2_THEME_TITLE", 70, U::keys, 0, 1, "ZUDID_THEME2",
               "ZUDID_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::tony, "TONY_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "TONY_THEME1",
               "TONY_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::tony, "TONY_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "TONY_THEME2",
               "TONY_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::mexicoCharacter01, "MEXICO_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "ROSA_THEME1",
               "MEXICO_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::roberto, "ROME_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "ROBERTO_THEME1",
               "ROME_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::zoz, "ZOZ_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "ZOZ_THEME1",
               "ZOZ_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::zoz, "ZOZ_THEME2_THEME_TITLE", 30, U::keys, 12, 0, "ZOZ_THEME2",
               "ZOZ_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::vancouverCharacter01, "VANCOUVER1_THEME1_THEME_TITLE", 15, U::keys, 6, 0,
               "VANCOUVER1_THEME1", "VANCOUVER1_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::vuradiz, "VURADIZ_THEME1_THEME_TITLE", 100, U::keys, 0, 0, "VURADIZ_THEME1",
               "VURADIZ_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::vuradiz, "VURADIZ_THEME2_THEME_TITLE", 280, U::keys, 0, 1, "VURADIZ_THEME2",
               "VURADIZ_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::miyoko, "MIYOKO_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "MIYOKO_THEME1",
               "MIYOKO_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::miyoko, "MIYOKO_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "MIYOKO_THEME2",
               "MIYOKO_THEME2_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::ninja, "NINJA_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "NINJA_THEME1",
               "NINJA_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::ninja, "NINJA_THEME2_THEME_TITLE", 30, U::keys, 12, 1, "NINJA_THEME2",
               "NINJA_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::saopauloCharacter01, "SAOPAULO1_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "SAOPAULO_THEME1",
               "SAOPAULO1_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::coco, "COCO_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "COCO_THEME1",
               "COCO_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::coco, "COCO_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "COCO_THEME2",
               "COCO_THEME2_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::losangelesCharacter01, "LOSANGELES_THEME1_THEME_TITLE", 15, U::keys, 6, 0,
               "LOSANGELES_THEME1", "LOSANGELES1_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::losangelesCharacter01, "LOSANGELES_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "LOSANGELES_THEME2", "LOSANGELES_THEME2_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::monkeyking, "SUN_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "SUN",
               "SUN_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::cairoCharacter01, "CAIRO_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "CAIRO_THEME1",
               "CAIRO1_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::cairoCharacter01, "CAIRO_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "CAIRO_THEME2", {}, false, false, {}),
        Outfit(C::halloweenCharacter01, "NEW_ORLEANS_THEME1_THEME_TITLE", 15, U::keys, 6, 0,
               "NEW_ORLEANS_THEME1", "NEW_ORLEANS_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::halloweenCharacter01, "NEW_ORLEANS_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "NEW_ORLEANS_THEME2", "NEW_ORLEANS_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::bangkokCharacter01, "BANGKOK_THEME1_THEME_TITLE", 15, U::keys, 6, 0, "BANGKOK_THEME1",
               "BANGKOK_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::bangkokCharacter01, "BANGKOK_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "BANGKOK_THEME2", {}, false, false, {}),
        Outfit(C::londonCharacter02, "LONDON_CHARACTER_02_THEME1_THEME_TITLE", 15, U::keys, 6, 0,
               "LONDON_CHARACTER_02_THEME1", "LONDON_CHARACTER_02_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::londonCharacter02, "LONDON_CHARACTER_02_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "LONDON_CHARACTER_02_THEME2", "LONDON_CHARACTER_02_THEME2_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::lasVegasCharacter01, "LAS_VEGAS_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "LAS_VEGAS_CHARACTER_01_THEME1", "LAS_VEGAS_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::lasVegasCharacter01, "LAS_VEGAS_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 0,
               "LAS_VEGAS_CHARACTER_01_THEME2", "LASVEGASCHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::hawaiiCharacter01, "HAWAII_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "HAWAII_CHARACTER_01_THEME1", "HAWAII_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::hawaiiCharacter01, "HAWAII_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "HAWAII_CHARACTER_01_THEME2", "HAWAII_CHARACTER_01_THEME2_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::mumbaiCharacter01, "MUMBAI_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "MUMBAI_CHARACTER_01_THEME1", "MUMBAI_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::arabiaCharacter01, "ARABIA_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "ARABIA_CHARACTER_01_THEME1", "ARABIA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::arabiaCharacter01, "ARABIA_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 0,
               "ARABIA_CHARACTER_01_THEME2", "ARABIA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::veniceCharacter01, "VENICE_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "VENICE_CHARACTER_01_THEME1", "VENICE_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::veniceCharacter01, "VENICE_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 0,
               "VENICE_CHARACTER_01_THEME2", "VENICE_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::carmen, "CARMEN_THEME1_THEME_TITLE", 15, U::keys, 0, 0, "CARMEN_THEME1",
               "CARMEN_THEME1_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::carmen, "CARMEN_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "CARMEN_THEME2",
               "CARMEN_THEME2_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::kim, "KIM_THEME1_THEME_TITLE", 15, U::keys, 0, 0, "KIM_THEME1",
               "KIM_THEME1_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::kim, "KIM_THEME2_THEME_TITLE", 30, U::keys, 0, 1, "KIM_THEME2",
               "KIM_THEME2_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::greeceCharacter01, "GREECE_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "GREECE_CHARACTER_01_THEME1", "GREECE_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::kenyaCharacter01, "KENYA_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "KENYA_CHARACTER_01_THEME1", "KENYA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::transylvaniaCharacter01, "TRANSYLVANIA_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "TRANSYLVANIA_CHARACTER_01_THEME1", "TRANSYLVANIA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION",
               false, false, {}),
        Outfit(C::transylvaniaCharacter01, "TRANSYLVANIA_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "TRANSYLVANIA_CHARACTER_01_THEME2", "TRANSYLVANIA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION",
               false, false, {}),
        Outfit(C::sanfranciscoCharacter01, "SANFRANCISCO_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "SANFRANCISCO_CHARACTER_01_THEME1", "SANFRANCISCO_CHARACTER_01_THEME_UNLOCK_DESCRIPTION",
               false, false, {}),
        Outfit(C::pandamm, "PANDAMM_CHARACTER_01_THEME1_THEME_TITLE", 30, U::keys, 0, 0,
               "SANFRANCISCO_CHARACTER_01_THEME1", "PANDAMM_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::lionMan, "LIONMAN_CHARACTER_01_THEME1_THEME_TITLE", 30, U::keys, 0, 0,
               "SANFRANCISCO_CHARACTER_01_THEME1", "LIONMAN_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::pragueCharacter01, "PRAGUE_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "PRAGUE_CHARACTER_01_THEME1", "PRAGUE_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::madagascarCharacter01, "MADAGASCAR_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "MADAGASCAR_CHARACTER_01_THEME1", "MADAGASCAR_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::naZha, "NAZHA_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "MADAGASCAR_CHARACTER_01_THEME1", "NAZHA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::peruCharacter01, "PERU_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "PERU_CHARACTER_01_THEME1", "PERU_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::peruCharacter01, "PERU_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 0,
               "PERU_CHARACTER_01_THEME2", {}, false, false, {}),
        Outfit(C::singaporeCharacter01, "SINGAPORE_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "SINGAPORE_CHARACTER_01_THEME1", "SINGAPORE_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::singaporeCharacter01, "SINGAPORE_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "SINGAPORE_CHARACTER_01_THEME2", {}, false, false, {}),
        Outfit(C::dragonCharacter01, "DRAGON_CHARACTER_01_THEME1_THEME_TITLE", 100, U::keys, 0, 0,
               "SINGAPORE_CHARACTER_01_THEME1", "DRAGON_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::icelandCharacter01, "ICELAND_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 1,
               "ICELAND_CHARACTER_01_THEME1", "ICELAND_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::havanaCharacter01, "HAVANA_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 1,
               "HAVANA_CHARACTER_01_THEME1", "HAVANA_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::havanaCharacter01, "HAVANA_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 2,
               "HAVANA_CHARACTER_01_THEME2", {}, false, false, {}),
        Outfit(C::washingtonCharacter01, "WASHINGTON_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 1,
               "WASHINGTON_CHARACTER_01_THEME1", "WASHINGTON_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::holidayCharacter2016, "HOLIDAY_CHARACTER_2016_THEME1_THEME_TITLE", 15, U::keys, 0, 1,
               "HOLIDAY_CHARACTER_2016_THEME1", "HOLIDAY_CHARACTER_2016_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::elfnimble, "ELFNIMBLE_CHARACTER_THEME1_THEME_TITLE", 15, U::keys, 0, 1,
               "ELFNIMBLE_CHARACTER_THEME1", "ELFNIMBLE_CHARACTER_THEME_UNLOCK_DESCRIPTION", false, false,
               {}),
        Outfit(C::lvbu, "LVBU_CHARACTER_THEME1_THEME_TITLE", 80, U::keys, 0, 1, "ELFNIMBLE_CHARACTER_THEME1",
               "LVBU_CHARACTER_THEME_UNLOCK_DESCRIPTION", false, false, {}),
        Outfit(C::lvbu, "LVBU_CHARACTER_THEME2_THEME_TITLE", 18, U::Purchase, 0, 2,
               "AMSTERDAM_CHARACTER_01_THEME1", "LVBU_CHARACTER_THEME_UNLOCK_DESCRIPTION", true, true,
               "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_20"),
        Outfit(C::amsterdamCharacter01, "AMSTERDAM_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "AMSTERDAM_CHARACTER_01_THEME1", "AMSTERDAM_CHARACTER_01_THEME_UNLOCK_DESCRIPTION", false,
               false, {}),
        Outfit(C::monacoCharacter01, "MONACO_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "MONACO_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::monacoCharacter01, "MONACO_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "MONACO_CHARACTER_01_THEME2", {}, true, false, {}),
        Outfit(C::copenhagenCharacter01, "COPENHAGEN_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "COPENHAGEN_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::shanghaiCharacter01, "SHANGHAI_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "SHANGHAI_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::kaiCharacter01, "KAI_THEME1_THEME_TITLE", 25, U::keys, 0, 0, "VURADIZ_THEME1", {}, false,
               false, {}),
        Outfit(C::kaiCharacter01, "KAI_THEME2_THEME_TITLE", 50, U::keys, 0, 1, "VURADIZ_THEME2", {}, false,
               false, {}),
        Outfit(C::yuanCharacter01, "YUAN_THEME1_THEME_TITLE", 25, U::keys, 0, 0, "VURADIZ_THEME1", {}, false,
               false, {}),
        Outfit(C::yuanCharacter01, "YUAN_THEME2_THEME_TITLE", 50, U::keys, 0, 1, "VURADIZ_THEME2", {}, false,
               false, {}),
        Outfit(C::vizaRaCharacter01, "VIZARA_THEME1_THEME_TITLE", 25, U::keys, 0, 0, "VURADIZ_THEME1", {},
               false, false, {}),
        Outfit(C::vizaRaCharacter01, "VIZARA_THEME2_THEME_TITLE", 50, U::keys, 0, 1, "VURADIZ_THEME2", {},
               false, false, {}),
        Outfit(C::xuezhiqianCharacter01, "XUEZHIQIAN_THEME1_THEME_TITLE", 25, U::keys, 0, 0, "VURADIZ_THEME1",
               {}, false, false, {}),
        Outfit(C::xuezhiqianCharacter01, "XUEZHIQIAN_THEME2_THEME_TITLE", 50, U::keys, 0, 1, "VURADIZ_THEME2",
               {}, false, false, {}),
        Outfit(C::marrakeshCharacter01, "MARRAKESH_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "MARRAKESH_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::marrakeshCharacter01, "MARRAKESH_CHARACTER_01_THEME2_THEME_TITLE", 30, U::keys, 0, 1,
               "MARRAKESH_CHARACTER_01_THEME2", {}, true, false, {}),
        Outfit(C::xiaoLuCharacter01, "XIAOLU_THEME1_THEME_TITLE", 25, U::keys, 0, 0, "VURADIZ_THEME1", {},
               false, false, {}),
        Outfit(C::xiaoLuCharacter01, "XIAOLU_THEME2_THEME_TITLE", 50, U::keys, 0, 1, "VURADIZ_THEME2", {},
               false, false, {}),
        Outfit(C::chengduCharacter01, "CHENGDU_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "CHENGDU_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::mexicoCharacter02, "MEXICO_CHARACTER_02_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "MEXICO_CHARACTER_02_THEME1", {}, false, false, {}),
        Outfit(C::xianCharacter01, "XIAN_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "XIAN_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::xiaoQiaoCharacter01, "XIAOQIAO_CHARACTER_01_THEME1_THEME_TITLE", 100, U::newAactivity, 0, 0,
               "XIAN_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::stPetersburgCharacter01, "ST_PETERSBURG_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "ST_PETERSBURG_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::guangzhouCharacter01, "GUANGZHOU_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "GUANGZHOU_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::diaoChanCharacter, "DIAOCHAN_CHARACTER_01_THEME1_THEME_TITLE", 50, U::keys, 0, 0,
               "GUANGZHOU_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::diaoChanCharacter, "DIAOCHAN_CHARACTER_01_THEME2_THEME_TITLE", 18, U::Purchase, 0, 1,
               "SANYA_CHARACTER_01_THEME1", {}, true, true,
               "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_21"),
        Outfit(C::yangJianCharacter, "YANGJIAN_CHARACTER_01_THEME1_THEME_TITLE", 50, U::keys, 0, 0,
               "GUANGZHOU_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::chicagoCharacter01, "CHICAGO_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "CHICAGO_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::guilinCharacter01, "GUILIN_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "GUILIN_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::buenosAiresCharacter01, "BUENOSAIRES_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "BUENOSAIRES_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::veniceBeachCharacter01, "VENICE_BEACH_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "VENICE_BEACH_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::sanyaCharacter01, "SANYA_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "SANYA_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::Ayi, "AYI_THEME1_THEME_TITLE", 15, U::keys, 0, 0, "AYI_THEME1", {}, false, false, {}),
        Outfit(C::hongKongCharacter01, "HONG_KONG_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "HONGKONG_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::hongKongCharacter02, "HONG_KONG_CHARACTER_02_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "SANYA_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::londonCharacter01, "LONDON_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "LONDON_CHARACTER_01_THEME1", {}, false, false, {}),
        Outfit(C::harbinCharacter01, "HARBIN_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "HARBIN_CHARACTER_01_THEME1", {}, true, false, {}),
        Outfit(C::xiaohu, "XIAOHU_CHARACTER_01_THEME1_THEME_TITLE", 15, U::keys, 0, 0,
               "HARBIN_CHARACTER_01_THEME1", {}, true, false, {}),
    };
    // A vector of pairs rather than a map, so that characters stay in the order in which they
    // first appear in the rows: nimble, slick, tag and so on, whatever their enumeration values
    // are.
    std::vector<std::pair<C, std::vector<CharacterTheme>>> table;
    for (const auto& r : rows) {
        // Searches all groups made so far, not just the last one, so the rows of one character
        // need not stand next to each other. The linear search is repeated for each row, which is
        // affordable for a list of this size that is built rarely.
        auto it =
            std::find_if(table.begin(), table.end(), [&r](const auto& e) { return e.first == r.character; });
        // The first row of a character opens an empty group at the end. The result of insert must
        // be stored back in the iterator: growing the vector may move its elements, and the old
        // value was the end position, which must not be dereferenced. For the two nimble rows, the
        // first one takes this branch and the second one finds the group.
        if (it == table.end()) it = table.insert(table.end(), {r.character, {}});
        // Appending keeps the row order inside the group, so the first row of a character ends up
        // at position 0 and the second at position 1. The record is copied because the rows are
        // const.
        it->second.push_back(r.theme);
    }
    return table;
}

// Hands out the table's own list without copying it, or null when the character has no custom
// outfits, so callers must test the result. Use the pointer at once and do not keep it:
// ResetToBuiltIn destroys the list, and ChangeCharacterThemeUnlockPrice replaces its contents,
// which ends the life of references to single outfits.
const std::vector<CharacterTheme>* TryGetCustomThemesForChar(C charType) {
    return characterCustomThemes.Peek(charType);
}

// Gives a copy of one outfit, so the result stays usable after the table changes but does not
// follow such a change. The index counts from 1: for nimble, 1 gives NIMBLE_ARMY, 2 gives
// NIMBLE_COOL, and 0 or 3 gives nothing. An empty result therefore means either an unknown
// character or an index outside the list.
std::optional<CharacterTheme> GetThemeForCharacter(C charType, int index) {
    const auto* list = TryGetCustomThemesForChar(charType);
    // The null test has to come first, as the size is read through the pointer. Casting the size
    // to int keeps the comparison between signed values.
    if (!list || index < 1 || index > static_cast<int>(list->size())) return std::nullopt;
    // The check above guarantees that index - 1 lies between 0 and size - 1, so the unchecked
    // access cannot leave the list. Only this one outfit is copied, not the character's whole
    // list.
    return (*list)[static_cast<std::size_t>(index - 1)];
}

// Tells whether at least one outfit of the character is unlocked with tokens. With the built-in
// rows that holds for slick alone, through ZEVE_KID; its other outfit, ZEVE_DARK, uses keys and
// does not matter to the answer.
bool HasThemeUnlockByToken(C characterType) {
    const auto* list = TryGetCustomThemesForChar(characterType);
    // A character without a list gives false, and the short-circuit keeps the null pointer from
    // being dereferenced. An empty list also gives false, because any_of finds nothing in it.
    return list && std::any_of(list->begin(), list->end(),
                               [](const CharacterTheme& t) { return t.unlockType == U::tokens; });
}

// Sets the price of the first outfit of the character in keyUnlockCharacterType to 100 and leaves
// its unlock type, its price2 and any further outfits as they are. With naZha, the character that
// ResetToBuiltIn selects, the price goes from 15 to 100. The amount is fixed rather than added, so
// calling this twice has the same effect as calling it once. The change lasts until the table is
// reset or the row is written again.
void ChangeCharacterThemeUnlockPrice() {
    // This is a copy of the whole list, so editing it does not touch the table until it is written
    // back below.
    auto list = characterCustomThemes.TryGet(keyUnlockCharacterType);
    // Covers both a character without a row and one whose list is empty, where reading element 0
    // would be undefined behaviour. In either case the table stays as it was and no row is added.
    if (!list || list->empty()) return;
    (*list)[0].price = 100;
    // Without this write the new price would be lost with the local copy. Set puts the list back
    // in the character's existing place, so the order of the table does not change. The list can
    // be moved because it is not used again.
    characterCustomThemes.Set(keyUnlockCharacterType, std::move(*list));
}

// Undoes every change to the outfits and to the selected character. Both have to go back together:
// if only the table were reset, the next price change would still hit whichever character had been
// selected before.
void ResetToBuiltIn() {
    // Nothing is rebuilt at this point. The rows are dropped here and the table's builder runs
    // again at the next read, which also resolves the button colours afresh.
    characterCustomThemes.Reset();
    // Restores the selection only; the price of naZha's outfit is the built-in 15 again until
    // ChangeCharacterThemeUnlockPrice is called.
    keyUnlockCharacterType = C::naZha;
}

}  // namespace CharacterThemes
