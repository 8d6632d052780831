/*
 * Checks how boards become owned, by a direct unlock or by board tokens, and what each way tells
 * its listeners and writes to the file. BoardScope replaces the global catalogues with a few
 * entries of known price, so the token sums can be worked out by hand. Tokens go into one counter
 * shared by the boards, and the board named in the call is the one whose price is compared with
 * it. Many checks go through SaveAndReload, so they see what was stored and not just what is in
 * memory.
 */
#include "meta/profile/PlayerInfoBoards.h"

#include "PlayerInfoRecords_support.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/progression/MysteryBox.h"
#include "ui/celebration/CelebrationReward.h"

using Rovurirediz::BoardType;

namespace {
Rovurirediz::Board B(int price, Rovurirediz::UnlockType type) {
    Rovurirediz::Board b;
    b.price = price;
    b.unlockType = type;
    return b;
}
// Installs the small catalogue for one test and restores the global state afterwards. It has to be
// declared before the PlayerInfo calls that depend on its prices.
struct BoardScope {
    BoardScope() {
        using U = Rovurirediz::UnlockType;
        Rovurirediz::boardData = {{BoardType::normal, B(0, U::alwaysUnlocked)},
                                  {BoardType::kitty, B(50, U::boardToken)},
                                  {BoardType::flamingo, B(70, U::boardToken)},
                                  {BoardType::cloudBoard, B(10, U::coins)},
                                  {BoardType::lionBoard, B(10, U::coins)}};
        // Flamingo is in the data but left out of the order, which is what the debug unlock test
        // relies on.
        Rovurirediz::boardOrder = {BoardType::normal, BoardType::kitty, BoardType::cloudBoard,
                                   BoardType::lionBoard};
        using C = Characters::CharacterType;
        Characters::characterData = {{C::slick, {}}, {C::king, {}}, {C::Pirates, {}}};
        Characters::characterData.Edit(C::king).Price = 30;
        Characters::characterData.Edit(C::king).unlockType = Characters::UnlockType::tokens;
        Characters::characterData.Edit(C::Pirates).Price = 40;
        Characters::characterData.Edit(C::Pirates).unlockType = Characters::UnlockType::tokens;
        Characters::characterOrder = {C::king, C::slick, C::Pirates};
    }
    ~BoardScope() {
        Rovurirediz::ResetToBuiltIn();
        Rovurirediz::boardOrder = savedBoards;
        Characters::ResetToBuiltIn();
        Characters::characterOrder = savedCharacters;
    }
    // Member initialisers run before the constructor's body, although they are written below it,
    // so these copies hold the orders from before the replacement. Filling them after the body's
    // assignments would restore the test's own lists.
    std::vector<BoardType> savedBoards = Rovurirediz::boardOrder;
    std::vector<Characters::CharacterType> savedCharacters = Characters::characterOrder;
};
}  // namespace

TEST_F(ProfileTest, BoardOwnershipRules) {
    BoardScope catalogue;
    struct Case {
        const char* name;
        std::function<void(PlayerInfoBoards&)> act;
        BoardType board;
        bool unlocked;
        bool dirty;
    };
    const Case cases[] = {
        {"always unlocked with no entry", [](PlayerInfoBoards&) {}, BoardType::normal, true, false},
        {"an always-unlocked board cannot be locked",
         [](PlayerInfoBoards& b) { b.LockHoverboard(BoardType::normal); }, BoardType::normal, true, false},
        {"locking a board never unlocked adds nothing",
         [](PlayerInfoBoards& b) { b.LockHoverboard(BoardType::kitty); }, BoardType::kitty, false, false},
        {"unlock then lock",
         [](PlayerInfoBoards& b) {
             // The board ends locked, as it began, yet the profile is dirty: the flag tells that
             // something was changed, not that the result differs.
             b.UnlockHoverboard(BoardType::kitty, false);
             b.LockHoverboard(BoardType::kitty);
         },
         BoardType::kitty, false, true},
        {"tokens below the price", [](PlayerInfoBoards& b) { b.CollectBoardToken(BoardType::kitty, 49); },
         BoardType::kitty, false, true},
        {"40 then 10 tokens reach the price of 50",
         [](PlayerInfoBoards& b) {
             // The 40 tokens collected for flamingo stay below its price of 70 but count for kitty
             // too: 40 + 10 = 50, kitty's price.
             b.CollectBoardToken(BoardType::flamingo, 40);
             b.CollectBoardToken(BoardType::kitty, 10);
         },
         BoardType::kitty, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        c.act(p.Boards());
        EXPECT_EQ(p.Boards().isHoverboardUnlocked(c.board), c.unlocked);
        // Read before the save below, so it reflects the action alone.
        EXPECT_EQ(p.dirty(), c.dirty);
        EXPECT_EQ(SaveAndReload(p)->Boards().isHoverboardUnlocked(c.board), c.unlocked);
    }

    PlayerInfo p;
    int unlockEvents = 0;
    p.Boards().OnBoardUnlocked.subscribe([&](BoardType) { ++unlockEvents; });
    p.Boards().CollectBoardToken(BoardType::flamingo, 40);
    p.Boards().CollectBoardToken(BoardType::kitty, 10);
    EXPECT_EQ(p.Get<ProfileKey::AmountOfRiceDumplings>(), 50) << "an unlock spends no board tokens";
    // The tokens raised the first event and this call raises the second; the false argument does
    // not hold it back.
    p.Boards().UnlockHoverboard(BoardType::kitty, false);
    EXPECT_EQ(unlockEvents, 2) << "unlocking an unlocked board still tells its listeners";
    // 50 + 20 = 70, flamingo's price, so reaching a price exactly is enough. The sum works only
    // because kitty's unlock took nothing from the counter.
    p.Boards().CollectBoardToken(BoardType::flamingo, 20);
    EXPECT_TRUE(p.Boards().isHoverboardUnlocked(BoardType::flamingo)) << "the counter counts on";
    EXPECT_EQ(SaveAndReload(p)->Get<ProfileKey::AmountOfRiceDumplings>(), 70);
}

// Only a collection that unlocks its board lets the super box switch its board token again; tokens
// below the price, or for a board owned already, leave the box's weights as they are.
TEST_F(ProfileTest, OnlyABoardUnlockedByTokensSwitchesTheSuperBoxsBoardToken) {
    BoardScope catalogue;
    // Looks the weight up afresh on each call. The -1 marks a table without such a row, so it
    // cannot be confused with a row whose weight is 0.
    const auto boardTokenWeight = [] {
        for (const auto& row : MysteryBox::LootTable(MysteryBox::Type::Super))
            if (row.itemType == CelebrationRewardType::boardToken) return row.weight;
        return -1.f;
    };
    // The box's switches are static, so they are reset before the test as well as after it, and
    // the token row is then switched on to start from a weight of 30.
    MysteryBox::ResetForTests();
    MysteryBox::SetBoardTokenActive(true);
    PlayerInfo p;
    p.Boards().CollectBoardToken(BoardType::kitty, 1);
    EXPECT_EQ(boardTokenWeight(), 30.f) << "below the price";
    // The board is unlocked directly first, so the 100 tokens, though above its price of 70,
    // unlock nothing new.
    p.Boards().UnlockHoverboard(BoardType::flamingo, false);
    p.Boards().CollectBoardToken(BoardType::flamingo, 100);
    EXPECT_EQ(boardTokenWeight(), 30.f) << "owned already";
    // 100 tokens exceed kitty's price of 50 on their own, whatever the earlier calls left in the
    // counter.
    p.Boards().CollectBoardToken(BoardType::kitty, 100);
    ASSERT_TRUE(p.Boards().isHoverboardUnlocked(BoardType::kitty));
    EXPECT_EQ(boardTokenWeight(), 0.f) << "switched again: the box's switches are off here";
    MysteryBox::ResetForTests();
}

TEST_F(ProfileTest, DebugUnlockSkipsThePirateAndTheCloudBoardAndRaisesNoEvents) {
    BoardScope catalogue;
    PlayerInfo p;
    int events = 0;
    p.Boards().OnBoardUnlocked.subscribe([&](BoardType) { ++events; });
    p.Collection().OnCharacterUnlocked.subscribe([&](Characters::CharacterType) { ++events; });
    // One counter listens to both boards and characters, so a single event from either would show.
    p.Boards().DebugUnlockCharactersAndHoverboard(false);
    EXPECT_EQ(events, 0) << "restored data";
    auto back = SaveAndReload(p);
    // King and Pirates both unlock by tokens, and lionBoard and cloudBoard share price and unlock
    // type, so the two skipped entries are left out by identity and not by a rule on their data.
    EXPECT_TRUE(back->Collection().IsCollectionComplete(Characters::CharacterType::king));
    EXPECT_FALSE(back->Collection().IsCollectionComplete(Characters::CharacterType::Pirates));
    EXPECT_EQ(back->Collection().GetCollectedTokens(Characters::CharacterType::slick), 0)
        << "a free character gets no tokens";
    EXPECT_TRUE(back->Boards().isHoverboardUnlocked(BoardType::kitty));
    EXPECT_TRUE(back->Boards().isHoverboardUnlocked(BoardType::lionBoard));
    EXPECT_FALSE(back->Boards().isHoverboardUnlocked(BoardType::cloudBoard));
    EXPECT_FALSE(back->Boards().isHoverboardUnlocked(BoardType::flamingo)) << "not in the board order";
    // Normal survives the deletion because its unlock type alone makes it owned, without a stored
    // entry.
    back->Boards().DebugDeleteAllHoverboard();
    EXPECT_FALSE(back->Boards().isHoverboardUnlocked(BoardType::kitty));
    EXPECT_TRUE(back->Boards().isHoverboardUnlocked(BoardType::normal));
}

TEST_F(ProfileTest, AvatarFrameEventOnlyOnAChange) {
    PlayerInfo p;
    int changes = 0;
    p.Boards().OnUsingFrameChanged.subscribe([&] { ++changes; });
    // The first call changes the frame and raises the event, the repeat does not, and setting the
    // owned frames belongs to another value and stays silent too.
    p.Boards().UsingAvatarFrame(2);
    p.Boards().UsingAvatarFrame(2);
    p.Boards().OwnedAvatarFrame(0b1010);
    EXPECT_EQ(changes, 1);
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->Boards().UsingAvatarFrame(), 2);
    EXPECT_EQ(back->Boards().OwnedAvatarFrame(), 0b1010);
}
