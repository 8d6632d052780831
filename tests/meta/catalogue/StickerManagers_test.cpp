/*
 * Checks the rules behind the badges on the character and board screens: how many new items are
 * counted, and whether something free is still waiting to be taken. The fixture first wipes every
 * "new" and "free" mark from the shared catalogue tables, so each count comes from what a case
 * switches on itself. Cases then edit those tables, the player's profile or the online settings,
 * and ask the two sticker managers for their answer. An item's state is therefore spread over
 * three places, and the teardown has to clear the settings as well.
 */
#include "meta/catalogue/StickerManagers.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileServices.h"

using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;
using Key = ProfileKey;

namespace {
class StickersTest : public CatalogueTest {
  protected:
    // The base setup runs first, so its own preparation cannot overwrite the edits made here.
    void SetUp() override {
        CatalogueTest::SetUp();
        // Nothing is new and nothing is free until a case says so.
        for (C c : Characters::characterOrder) {
            Characters::characterData.Edit(c).isNewInThisUpdate = false;
            if (CharacterThemes::characterCustomThemes.contains(c))
                for (auto& o : CharacterThemes::characterCustomThemes.Edit(c)) {
                    o.isNewInThisUpdate = false;
                    // A price of 0 makes an outfit free under any unlock type, so the price is
                    // raised and the type left alone.
                    if (o.price == 0) o.price = 1;
                }
        }
        for (B b : Rovurirediz::boardOrder) {
            auto& board = Rovurirediz::boardData.Edit(b);
            board.isNewInThisUpdate = false;
            // For boards it is the unlock type that decides and not the price, so here the type is
            // changed.
            if (board.unlockType == Rovurirediz::UnlockType::free)
                board.unlockType = Rovurirediz::UnlockType::coins;
        }
        auto& themes = HoverboardThemes::MutableTableForTests();
        for (B b : Rovurirediz::boardOrder)
            if (themes.contains(b))
                for (auto& t : themes.Edit(b)) {
                    t.isNewInThisUpdate = false;
                    if (t.price == 0) t.price = 1;
                }
        // On a fresh install the board count is 0, which would hide the results of the board
        // cases.
        PlayerInfo::Instance().Prompts().isFreshInstall(false);
    }
    void TearDown() override {
        // Removes the function that Disable installs, which would otherwise keep an item switched
        // off in the next case.
        ProfileServices::SetOnlineSettings({});
        CatalogueTest::TearDown();
    }
    // Sets the three popup marks together; the cases below treat them as one switch for counting
    // new outfits.
    static void Flow(bool on) {
        auto& p = PlayerInfo::Instance();
        p.Set<Key::HasShownHoverboardPopup>(on);
        p.Set<Key::HasShownFacebookPopup>(on);
        p.Set<Key::HasShownMission1Popup>(on);
    }
    // An available character with outfits, and an available board with themes.
    static C Dressed() {
        // Two outfits are needed because the tests edit the entries at positions 0 and 1.
        for (C c : Characters::characterOrder)
            if (CharacterThemes::characterCustomThemes.Get(c).size() >= 2 &&
                PlayerInfo::Instance().Availability().isCharacterActive(c))
                return c;
        return C::slick;
    }
    static B Themed() {
        for (B b : Rovurirediz::boardOrder)
            if (!HoverboardThemes::hoverboardCustomThemes().Get(b).empty() &&
                PlayerInfo::Instance().Availability().isBoardActive(b))
                return b;
        return B::normal;
    }
    // The online settings of the profile's availability rules switch the item off.
    static void Disable(std::string key) {
        // The key is captured by value because the stored function outlives this call. It answers
        // for this one key only, and a second call replaces the first, so one item at a time can
        // be switched off.
        ProfileServices::SetOnlineSettings([key](std::string_view k) -> std::optional<std::string> {
            return k == key ? std::optional<std::string>("disabled") : std::nullopt;
        });
    }
    static void Unavailable(C c) {
        Characters::characterData.Edit(c).hasOnlineSettings = true;
        Disable("character_expiretime_" + std::string(NameOf(c)));
    }
    // Boards use a different flag and a different key prefix than characters do.
    static void Unavailable(B b) {
        Rovurirediz::boardData.Edit(b).hasOnlineTimeLimit = true;
        Disable("hoverboard_expiretime_" + std::string(NameOf(b)));
    }
};
}  // namespace

TEST_F(StickersTest, BadgeCountsFollowTheirRules) {
    // characters and boards are the expected counts; setUp receives the character and the board
    // picked before the loop.
    struct Case {
        const char* what;
        std::function<void(C, B)> setUp;
        int characters, boards;
    };
    const Case cases[] = {
        {"everything seen", [](C, B) {}, 0, 0},
        {"a new unseen character", [](C c, B) { Characters::characterData.Edit(c).isNewInThisUpdate = true; },
         1, 0},
        {"a new character already seen",
         [](C c, B) {
             Characters::characterData.Edit(c).isNewInThisUpdate = true;
             PlayerInfo::Instance().Collection().MarkCharacterAsSeen(c);
         },
         0, 0},
        {"new outfits before the sticker flow",
         [](C c, B) {
             Flow(false);
             CharacterThemes::characterCustomThemes.Edit(c)[0].isNewInThisUpdate = true;
         },
         0, 0},
        {"new outfits once the flow is on",
         [](C c, B) {
             // Each new outfit counts by itself, so two on one character give 2.
             Flow(true);
             auto& outfits = CharacterThemes::characterCustomThemes.Edit(c);
             outfits[0].isNewInThisUpdate = outfits[1].isNewInThisUpdate = true;
         },
         2, 0},
        {"an unavailable new character hides its outfits",
         [](C c, B) {
             // Both the character and its outfit are new, yet the count is 0. Compare the next
             // case, where the character is not new and its outfit counts even though it is
             // unavailable.
             Flow(true);
             Characters::characterData.Edit(c).isNewInThisUpdate = true;
             CharacterThemes::characterCustomThemes.Edit(c)[0].isNewInThisUpdate = true;
             Unavailable(c);
         },
         0, 0},
        {"an unavailable old character still counts its outfits",
         [](C c, B) {
             Flow(true);
             CharacterThemes::characterCustomThemes.Edit(c)[0].isNewInThisUpdate = true;
             Unavailable(c);
         },
         1, 0},
        {"a new board and a new theme of an unowned board",
         [](C, B b) {
             // The board and its theme count one each, which makes 2; the board need not be owned.
             Rovurirediz::boardData.Edit(b).isNewInThisUpdate = true;
             HoverboardThemes::MutableTableForTests().Edit(b)[0].isNewInThisUpdate = true;
         },
         0, 2},
        {"a fresh install shows no board count",
         [](C, B b) {
             // The same new board would count 1 without the fresh install mark.
             Rovurirediz::boardData.Edit(b).isNewInThisUpdate = true;
             PlayerInfo::Instance().Prompts().isFreshInstall(true);
         },
         0, 0},
        {"an unavailable board counts neither itself nor its themes",
         [](C, B b) {
             Rovurirediz::boardData.Edit(b).isNewInThisUpdate = true;
             HoverboardThemes::MutableTableForTests().Edit(b)[0].isNewInThisUpdate = true;
             Unavailable(b);
         },
         0, 0},
        {"an acquired theme never counts",
         [](C, B b) {
             // The mark for new stays on; acquiring the theme is enough to keep it out of the
             // count.
             auto& t = HoverboardThemes::MutableTableForTests().Edit(b)[0];
             t.isNewInThisUpdate = true;
             PlayerInfo::Instance().Boards().hoverboardCustomizationData().SetThemeAcquired(b, t.identifier,
                                                                                            0, true);
         },
         0, 0},
    };
    const C c = Dressed();
    const B b = Themed();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Called by hand so that each case starts from a reset state. The framework has already
        // run SetUp once and will run TearDown at the end, so the calls stay paired.
        TearDown();
        SetUp();
        k.setUp(c, b);
        EXPECT_EQ(CharacterStickerManager::getNumberOfNewCharactersOrThemes(), k.characters);
        EXPECT_EQ(RovurirediZtickerManager::getNumberOfNewRovurirediz(), k.boards);
    }
}

TEST_F(StickersTest, FreeThingsWaitUntilOwned) {
    const C c = Dressed();
    EXPECT_FALSE(CharacterStickerManager::isAnyCharacterWithFreeTheme());
    auto& outfit = CharacterThemes::characterCustomThemes.Edit(c)[1];
    outfit.price = 0;
    outfit.unlockType = Characters::UnlockType::keys;
    EXPECT_TRUE(CharacterStickerManager::hasCharacterFreeTheme(c))
        << "price 0 is free whatever the unlock type";
    EXPECT_TRUE(CharacterStickerManager::isAnyCharacterWithFreeTheme());
    // Outfit numbers are one higher than list positions, because 0 is the default look: position 1
    // is unlocked as number 2.
    PlayerInfo::Instance().Collection().UnlockTheme(c, 2, true);
    EXPECT_FALSE(CharacterStickerManager::hasCharacterFreeTheme(c));

    EXPECT_FALSE(RovurirediZtickerManager::IsAnyBoardOrAbilityFree());
    // Looks for the first board that is available and not yet owned, since an owned one would no
    // longer count as free.
    B board = B::normal;
    for (B b : Rovurirediz::boardOrder)
        if (!PlayerInfo::Instance().Boards().isHoverboardUnlocked(b) &&
            PlayerInfo::Instance().Availability().isBoardActive(b)) {
            board = b;
            break;
        }
    Rovurirediz::boardData.Edit(board).unlockType = Rovurirediz::UnlockType::free;
    Rovurirediz::boardData.Edit(board).price = 900;
    EXPECT_TRUE(RovurirediZtickerManager::IsAnyBoardOrAbilityFree()) << "a free board of any price";
    PlayerInfo::Instance().Boards().UnlockHoverboard(board, true);
    EXPECT_FALSE(RovurirediZtickerManager::IsAnyBoardOrAbilityFree());

    const B themed = Themed();
    // With the board itself owned, only its theme can still turn the answer to true.
    PlayerInfo::Instance().Boards().UnlockHoverboard(themed, true);
    auto& theme = HoverboardThemes::MutableTableForTests().Edit(themed)[0];
    theme.price = 0;
    theme.unlockType = Rovurirediz::UnlockType::money;
    EXPECT_FALSE(RovurirediZtickerManager::IsAnyBoardOrAbilityFree()) << "money themes are never free";
    // The price is still 0; changing the type from money to keys alone makes the theme count as
    // free.
    theme.unlockType = Rovurirediz::UnlockType::keys;
    EXPECT_TRUE(RovurirediZtickerManager::IsAnyBoardOrAbilityFree());
    // Once acquired, the theme no longer waits to be taken and the answer returns to false.
    PlayerInfo::Instance().Boards().hoverboardCustomizationData().SetThemeAcquired(themed, theme.identifier,
                                                                                   0, true);
    EXPECT_FALSE(RovurirediZtickerManager::IsAnyBoardOrAbilityFree());
}
