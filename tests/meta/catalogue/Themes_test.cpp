// The outfit and board theme tables.
#include <set>

#include "CatalogueFixture.h"
#include "testkit/LogCapture.h"
#include "ui/framework/widgets/GlobalColorNames.h"
#include "ui/framework/widgets/GlobalColors.h"

using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;
using HoverboardThemes::ThemeIdentifier;
using A = ::Hoverboard::BoardAbility;

// Outfit themes are asked for by character and a position counted from one, while the price change
// at the end writes to the shared table. The price of 15 therefore has to be read before that
// call.
TEST_F(CatalogueTest, OutfitTableHoldsItsListsByOneBasedIndex) {
    const auto& table = CharacterThemes::characterCustomThemes;
    EXPECT_EQ(table.size(), 83u);
    // The three totals check each other: 83 lists, 43 of them pairs with 86 records, leave 40
    // records for the other 40 lists, 126 in all. Adding a theme means updating the totals it
    // touches.
    std::size_t records = 0, pairs = 0;
    for (const auto& [c, list] : table) {
        records += list.size();
        pairs += list.size() == 2;
    }
    EXPECT_EQ(records, 126u);
    EXPECT_EQ(pairs, 43u);
    EXPECT_EQ(table.begin()->first, C::nimble);

    // Index 0 is below the first record, 3 is past nimble's two and -1 is negative. Each gives an
    // empty result instead of the nearest record.
    EXPECT_FALSE(CharacterThemes::GetThemeForCharacter(C::nimble, 0));
    const auto cool = CharacterThemes::GetThemeForCharacter(C::nimble, 2);
    ASSERT_TRUE(cool);
    EXPECT_EQ(cool->price, 40);
    EXPECT_EQ(cool->title, "NIMBLE_COOL_THEME_TITLE");
    EXPECT_EQ(cool->buttonBgColorName(), "CHARACTERS_CUSTOMIZATION_NIMBLE_COOL_SKIN_FILL");
    EXPECT_FALSE(CharacterThemes::GetThemeForCharacter(C::nimble, 3));
    EXPECT_FALSE(CharacterThemes::GetThemeForCharacter(C::nimble, -1));
    // A character without a list gives an empty result from the lookup and a null list, so callers
    // must test before they dereference.
    EXPECT_FALSE(CharacterThemes::GetThemeForCharacter(C::kestrel, 1));
    EXPECT_EQ(CharacterThemes::TryGetCustomThemesForChar(C::kestrel), nullptr);
    // uiPriority is a value of its own and need not rise with the index: fresh has 1 on its first
    // theme and 0 on its second.
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(C::fresh, 1)->uiPriority, 1);
    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(C::fresh, 2)->uiPriority, 0);
    // The answer is true for slick, whose first theme is unlocked by keys. It is false both for a
    // character whose themes don't qualify and for one with no list.
    EXPECT_TRUE(CharacterThemes::HasThemeUnlockByToken(C::slick));
    EXPECT_FALSE(CharacterThemes::HasThemeUnlockByToken(C::nimble));
    EXPECT_FALSE(CharacterThemes::HasThemeUnlockByToken(C::kestrel));
    const auto zeveDark = CharacterThemes::GetThemeForCharacter(C::slick, 1);
    EXPECT_EQ(zeveDark->price, 0);
    EXPECT_EQ(zeveDark->unlockType, Characters::UnlockType::keys);
    const auto lvbu2 = CharacterThemes::GetThemeForCharacter(C::lvbu, 2);
    EXPECT_EQ(lvbu2->unlockType, Characters::UnlockType::Purchase);
    EXPECT_TRUE(lvbu2->newShowHeart);
    EXPECT_EQ(lvbu2->inAppTier, "com.tovrik.velmorglidders.customizationGift_ThirdPayment_6_20");

    EXPECT_EQ(CharacterThemes::GetThemeForCharacter(C::naZha, 1)->price, 15);
    // The second call proves that repeating the change is harmless: the price is set to 100, not
    // raised again from the value the first call left.
    CharacterThemes::ChangeCharacterThemeUnlockPrice();
    CharacterThemes::ChangeCharacterThemeUnlockPrice();
    const auto naZha = CharacterThemes::GetThemeForCharacter(C::naZha, 1);
    EXPECT_EQ(naZha->price, 100);
    EXPECT_EQ(naZha->title, "NAZHA_CHARACTER_01_THEME1_THEME_TITLE");
}

// Board themes are looked up by a position counted from zero, unlike the outfits' one-based index.
// The table accessor also applies the SIM-card rule, so a call to it can change the table.
TEST_F(CatalogueTest, BoardThemeTableAnswersBySlotAndPower) {
    const auto& table = HoverboardThemes::hoverboardCustomThemes();
    EXPECT_EQ(table.size(), 35u);
    std::size_t records = 0;
    for (const auto& [b, list] : table) {
        records += list.size();
        // Position and uiOrder have to stay equal, so reordering a list means renumbering its
        // records.
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(static_cast<std::size_t>(list[i].uiOrder), i)
                << NameOf(b) << ": position and slot agree";
    }
    EXPECT_EQ(records, 61u);
    EXPECT_FALSE(HoverboardThemes::hasRemoveNoSimCardBoard);

    // An identifier belongs neither to one board nor to one position: starboard shares
    // heroboardTheme02 with theoriginal, and cairoBoard02 answers Theme02 at index 0. An index
    // past the list and a board without themes both give none.
    const struct {
        B board;
        int index;
        ThemeIdentifier id;
    } ids[] = {
        {B::theoriginal, 0, ThemeIdentifier::heroboardTheme01},
        {B::theoriginal, 1, ThemeIdentifier::heroboardTheme02},
        {B::theoriginal, 2, ThemeIdentifier::none},
        {B::lionBoard, 1, ThemeIdentifier::none},
        {B::normal, 0, ThemeIdentifier::none},
        {B::cairoBoard02, 0, ThemeIdentifier::cairoBoard02Theme02},
        {B::starboard, 1, ThemeIdentifier::heroboardTheme02},
    };
    for (const auto& c : ids)
        EXPECT_EQ(HoverboardThemes::GetThemeIdentifier(c.board, c.index), c.id) << NameOf(c.board) << c.index;
    {
        testkit::LogCapture log;
        // A negative index is logged and then answered as index 0, whereas one past the end gives
        // none.
        EXPECT_EQ(HoverboardThemes::GetThemeIdentifier(B::theoriginal, -1),
                  ThemeIdentifier::heroboardTheme01);
        EXPECT_TRUE(log.contains("Theme index is smaller than 0"));
    }
    EXPECT_EQ(NameOf(ThemeIdentifier::chuanBoard01Theme01), "chuanBoard01Theme01");
    // This pins the enumerator's number, which would shift if an entry were put in ahead of it
    // without a fixed value.
    EXPECT_EQ(static_cast<int>(ThemeIdentifier::rioBoard03Theme02), 62);
    {
        testkit::LogCapture log;
        EXPECT_FALSE(HoverboardThemes::GetBoardPowerName(B::miami, A::Glider).empty());
        // An empty name has two causes with a message each: miami has themes but none with this
        // power, while normal has no themes at all.
        EXPECT_TRUE(HoverboardThemes::GetBoardPowerName(B::miami, A::Jumper).empty());
        EXPECT_TRUE(log.contains("No board theme of type miami not found. Returning empty string."));
        EXPECT_TRUE(HoverboardThemes::GetBoardPowerName(B::normal, A::Jumper).empty());
        EXPECT_TRUE(log.contains("No board themes exist for board type: normal. Returning empty string."));
    }
    {
        testkit::LogCapture log;
        HoverboardThemes::VerifyData();
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        // The list is copied, so the repeated slot never reaches the table. The first record
        // already holds First, and giving it to the second as well must log exactly one error.
        auto list = *HoverboardThemes::TryGetCustomThemesForBoard(B::rome);
        list[1].uiOrder = HoverboardThemes::UIOrder::First;
        HoverboardThemes::ValidateUIOrder({B::rome, list});
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains("UIOrder is repeated in themes for board: rome."));
    }
    EXPECT_EQ(HoverboardThemes::TryGetCustomThemesForBoard(B::divizedBoard), nullptr);
    const auto lion = HoverboardThemes::TryGetCustomThemesForBoard(B::lionBoard)->front();
    EXPECT_EQ(lion.unlockType, Rovurirediz::UnlockType::keys);
    EXPECT_EQ(lion.price, 0);
    EXPECT_EQ(lion.power, A::Vanity);

    // The SIM-card rule drops an entry of northpoleBoard02 once, were there one.
    auto& mutableTable = HoverboardThemes::MutableTableForTests();
    mutableTable.Set(B::northpoleBoard02, {HoverboardThemes::HoverboardTheme{}});
    // With a SIM the entry survives the call. Once the flag is false, the next call removes it and
    // sets hasRemoveNoSimCardBoard, which brings the size back to 35.
    Globals::hasSIM = true;
    EXPECT_TRUE(HoverboardThemes::hoverboardCustomThemes().contains(B::northpoleBoard02));
    Globals::hasSIM = false;
    EXPECT_FALSE(HoverboardThemes::hoverboardCustomThemes().contains(B::northpoleBoard02));
    EXPECT_TRUE(HoverboardThemes::hasRemoveNoSimCardBoard);
    EXPECT_EQ(HoverboardThemes::hoverboardCustomThemes().size(), 35u);
}

namespace {
// The button colours of an outfit or board theme record against the palette's colours of its names.
void ExpectThemePaletteColours(const auto& t) {
    // The helper runs inside loops over both tables, so the trace names the record that failed.
    SCOPED_TRACE(t.buttonBgColorName());
    const auto fill = GlobalColorNames::ThemeButtonColour(t.buttonBgColorName());
    const auto icon = GlobalColorNames::ThemeButtonColour(t.buttonIconColorName());
    // This guards the dereferences below. A failed ASSERT leaves only this helper, and the
    // caller's loop goes on with the next record.
    ASSERT_TRUE(fill && icon) << "the palette names every stem";
    EXPECT_EQ(t.buttonBgColor, *fill);
    EXPECT_EQ(t.buttonIconColor, *icon);
}
}  // namespace

// Each outfit's and each board theme's button takes the two palette colours its stem names.
TEST_F(CatalogueTest, ThemeButtonsCopyThePaletteColoursOfTheirStems) {
    for (const auto& [c, list] : CharacterThemes::characterCustomThemes)
        for (const auto& t : list) ExpectThemePaletteColours(t);
    for (const auto& [b, list] : HoverboardThemes::hoverboardCustomThemes())
        for (const auto& t : list) ExpectThemePaletteColours(t);
    EXPECT_EQ(GlobalColorNames::ThemeButtonColour("HOVERBOARD_THEME_HERO_TELEPORT_FILL"),
              GlobalColors::HOVERBOARD_THEME_HERO_TELEPORT_FILL);
    // An unknown name gives an empty result, not a fallback colour, which is what lets the helper
    // above notice a misspelt stem.
    EXPECT_FALSE(GlobalColorNames::ThemeButtonColour("NO_SUCH_COLOUR"));
    // The default look's buttons: a blue fill under a dark blue icon, for outfits and boards alike.
    const eng::Color32 fill{54, 137, 190, 255}, icon{14, 54, 80, 255};
    EXPECT_EQ(GlobalColorNames::ThemeButtonColour("CHARACTERS_CUSTOMIZATION_BASE_SKIN_FILL"), fill);
    EXPECT_EQ(GlobalColorNames::ThemeButtonColour("CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON"), icon);
    EXPECT_EQ(GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_FILL, fill);
    EXPECT_EQ(GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_ICON, icon);
}
