/*
 * Checks how a profile's collection turns tokens into unlocked characters and outfits, and how
 * effect skills are paid for and switched. Prices come from small catalogues that a scope object
 * puts into the global tables, so the expected token counts can be worked out by hand. Calls
 * within a test build on one another, so their order matters, and SaveAndReload shows what reaches
 * the file.
 */
#include "meta/profile/PlayerInfoCollection.h"

#include "meta/catalogue/CharacterThemes.h"

#include "PlayerInfoRecords_support.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/progression/MissionsManager.h"

using Characters::CharacterType;
using Characters::UnlockType;

namespace {
Characters::Model M(int price, UnlockType type) {
    Characters::Model m;
    m.Price = price;
    m.unlockType = type;
    return m;
}
CharacterTheme Outfit(int price, UnlockType type) {
    CharacterTheme t;
    t.price = price;
    t.unlockType = type;
    return t;
}
// The catalogues are global, so the destructor puts the built-in ones back for later tests. Tests
// declare this before the PlayerInfo: locals are destroyed in reverse order, so the profile goes
// away while these prices still stand.
struct CatalogueScope {
    CatalogueScope() {
        Characters::characterData = {{CharacterType::nimble, M(150000, UnlockType::coins)},
                                     {CharacterType::tousle, M(20000, UnlockType::keys)},
                                     {CharacterType::king, M(30, UnlockType::tokens)},
                                     {CharacterType::lvbu, M(90000, UnlockType::keys)}};
        Characters::listCharactersChangeUnlockTypeAndPrice = {CharacterType::lvbu};
        CharacterThemes::characterCustomThemes = {
            {CharacterType::king,
             {Outfit(5, UnlockType::tokens), Outfit(9, UnlockType::coins), Outfit(3, UnlockType::tokens)}}};
    }
    ~CatalogueScope() {
        Characters::ResetToBuiltIn();
        CharacterThemes::ResetToBuiltIn();
    }
};
}  // namespace

TEST_F(ProfileTest, TokensCompleteCharactersByUnlockTypeAndSurplusPaysTokenOutfits) {
    CatalogueScope catalogue;
    PlayerInfo p;
    auto& c = p.Collection();
    struct Case {
        CharacterType type;
        int below, at;
    };
    // Each row stops one token short and then adds the last one: 74 + 1 = 75 for 150000 coins, 99
    // + 1 = 100 for 20000 keys, 29 + 1 = 30 for 30 tokens. The rows fit 2000 coins or 200 keys to
    // a token.
    for (auto [type, below, at] : {Case{CharacterType::nimble, 74, 1}, Case{CharacterType::tousle, 99, 1},
                                   Case{CharacterType::king, 29, 1}}) {
        c.CollectToken(type, below, false, true);
        EXPECT_FALSE(c.IsCollectionComplete(type)) << static_cast<int>(type);
        c.CollectToken(type, at, false, true);
        EXPECT_TRUE(c.IsCollectionComplete(type)) << static_cast<int>(type);
    }
    EXPECT_FALSE(c.IsThemeUnlockedForCharacter(CharacterType::king, 1))
        << "the completing token pays no outfit";
    c.CollectToken(CharacterType::king, 8, false, true);  // 38: outfit 1 (5) then outfit 3 (3)
    EXPECT_TRUE(c.IsThemeUnlockedForCharacter(CharacterType::king, 1));
    // Outfit 2 costs coins, so surplus tokens pass over it: 38 - 5 - 3 leaves the 30 that complete
    // the character.
    EXPECT_FALSE(c.IsThemeUnlockedForCharacter(CharacterType::king, 2));
    EXPECT_TRUE(c.IsThemeUnlockedForCharacter(CharacterType::king, 3));
    EXPECT_EQ(c.GetCollectedTokens(CharacterType::king), 30);
    // Cleared so that the total below covers just the next token, which must not report the
    // finished character as unlocked again.
    MissionsManager::Instance().Clear();
    c.CollectToken(CharacterType::king, 1, false, true);
    EXPECT_EQ(c.GetCollectedTokens(CharacterType::king), 31) << "owned outfits are not charged again";
    EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::UnLockRole), 0);

    c.CollectToken(CharacterType::lvbu, 1, false, true);
    EXPECT_TRUE(c.IsCollectionComplete(CharacterType::lvbu)) << "one token counts as the default price";
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->Collection().GetCollectedTokens(CharacterType::lvbu), 95000)
        << "the array grows past the table";
    // Leaves the profile clean, so the dirty flag checked below can come only from the spend.
    back->SaveIfDirty();
    back->Collection().DecreaseToken(CharacterType::lvbu, 1);
    EXPECT_EQ(back->Collection().GetCollectedTokens(CharacterType::lvbu), 0);
    EXPECT_TRUE(back->dirty()) << "a spend must reach the file";
    // A second spend stops at 0 instead of going negative.
    back->Collection().DecreaseToken(CharacterType::lvbu, 1);
    EXPECT_EQ(back->Collection().GetCollectedTokens(CharacterType::lvbu), 0);
}

TEST_F(ProfileTest, RestoredTokensRaiseNoEventsAndThemeIndexIsBounded) {
    CatalogueScope catalogue;
    PlayerInfo p;
    int unlocked = 0;
    p.Collection().OnCharacterUnlocked.subscribe([&](CharacterType) { ++unlocked; });
    // The third argument is true here and false in the test above; with it the 30 tokens complete
    // the character without telling subscribers.
    p.Collection().CollectToken(CharacterType::king, 30, true, true);
    EXPECT_TRUE(p.Collection().IsCollectionComplete(CharacterType::king));
    EXPECT_EQ(unlocked, 0);
    // King has three outfits, so 4 is refused and the selection stays 0.
    p.Collection().SetLastSelectedTheme(CharacterType::king, 4);
    EXPECT_EQ(p.Collection().GetIndexForLastSelectedTheme(CharacterType::king), 0);
    p.Collection().SetLastSelectedTheme(CharacterType::king, 2);
    EXPECT_EQ(SaveAndReload(p)->Collection().GetIndexForLastSelectedTheme(CharacterType::king), 2);
}

TEST_F(ProfileTest, EffectSkillSwitchesOutsideARunOnlyKeepTheFlag) {
    PlayerInfo p;
    auto& c = p.Collection();
    const int price = EffectSkillManager::EffecsSkillData[3].price;
    c.CollectEffectsSkills(3, price);
    c.IsTurnOnEffectsSkills(3, true);
    c.triedEffectsSkills(3, true);
    c.IsTurnOnEffectsSkills(12, true);  // past the table: ignored
    auto back = SaveAndReload(p);
    auto& b = back->Collection();
    EXPECT_TRUE(b.HasCollectEffectsSkills(3)) << "paid the table's price";
    // One below the table's price no longer counts as owned, although the full price had been
    // stored before.
    b.CollectEffectsSkills(3, price - 1);
    EXPECT_FALSE(b.HasCollectEffectsSkills(3));
    b.CollectEffectsSkills(3, price);
    EXPECT_TRUE(b.HasTurnOnEffectsSkills(3));
    EXPECT_TRUE(b.HasTriedEffectsSkills(3));
    EXPECT_FALSE(b.HasTurnOnEffectsSkills(12));
    b.IsTurnOnEffectsSkills(3, false);
    EXPECT_FALSE(SaveAndReload(*back)->Collection().HasTurnOnEffectsSkills(3));
    // Both switches are quiet: they reach the file with the next save.
    PlayerInfo q;
    q.SaveIfDirty();
    q.Collection().IsTurnOnEffectsSkills(2, true);
    q.Collection().triedEffectsSkills(2, true);
    EXPECT_TRUE(q.Collection().HasTurnOnEffectsSkills(2));
    EXPECT_TRUE(q.Collection().HasTriedEffectsSkills(2));
    EXPECT_FALSE(q.dirty());
}
