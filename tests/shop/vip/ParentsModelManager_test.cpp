// Family mode's purchase and expiry: only what the player did not own is unlocked and marked, the mode
// runs through the end date by the server's dates and is taken back on the first server day after it,
// the end date reads in both stored forms, and the order of the purchase activates it once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "VipFixture.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/vip/FamilyModeScreens.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Characters::CharacterType;
using Rovurirediz::BoardType;

class FamilyModeManager : public VipFixture {
  protected:
    // Replaces the online settings with this single entry. An empty text stands for a server date
    // that cannot be read.
    static void serverDate(const std::string& text) {
        OnlineSettings::SetForTests({{"share_systime", text}});
    }
    static PlayerInfoCollection& collection() { return PlayerInfo::Instance().Collection(); }
    static PlayerInfoBoards& boards() { return PlayerInfo::Instance().Boards(); }
};

}  // namespace

TEST_F(FamilyModeManager, ItUnlocksWhatWasNotOwnedAndTakesExactlyThatBackAfterTheEndDate) {
    ParentsModelManager& m = ParentsModelManager::Instance();
    collection().CollectToken(CharacterType::lucy, 1000000, true, false);
    boards().UnlockHoverboard(BoardType::snowboard, true);
    // Guards the test: had the character been owned already, the mode would have nothing to lend
    // and the checks below would prove nothing.
    ASSERT_FALSE(collection().IsCollectionComplete(CharacterType::tag));
    serverDate("12/01/2026 08:30:00");
    m.Activate();
    EXPECT_TRUE(m.HasBought());
    EXPECT_FALSE(m.IsOn()) << "a bought mode starts switched off";
    // Activated on 1 December, the mode ends on the 31st, 30 days later. The server's time of day
    // is dropped and the date is stored year first.
    EXPECT_EQ(eng::Prefs::getString("ParentsModelEndDate"), "2026-12-31");
    EXPECT_FALSE(m.IsUnlockedByParentsModel(CharacterType::lucy)) << "owned before";
    EXPECT_FALSE(m.IsUnlockedByParentsModel(BoardType::snowboard));
    // Whatever the mode lent counts as owned while it runs. These loops would pass on empty lists,
    // so the check on one known character below is needed as well.
    for (CharacterType c : m.listUnlockCharacters) EXPECT_TRUE(collection().IsCollectionComplete(c));
    for (BoardType b : m.listUnlockRovurirediz) EXPECT_TRUE(boards().isHoverboardUnlocked(b));
    EXPECT_TRUE(m.IsUnlockedByParentsModel(CharacterType::tag));
    EXPECT_EQ(m.LastTimeUnlockedCharacter(), "pragueCharacter01");
    m.IsOn(true);
    // A lent character and a lent board are put in use, so the expiry also has to replace the
    // player's current choice.
    collection().currentCharacter(CharacterType::tag);
    boards().currentHoverboard(BoardType::bouncer);

    struct Day {
        const char* server;
        bool bought;
    };
    // The rows run in order on one activation, and the expiring day is last because it takes
    // everything back. A missing server date ends nothing, and one second before midnight on the
    // 31st still belongs to the end date, since only the date counts.
    const Day days[] = {
        {"", true}, {"12/31/2026", true}, {"2026-12-31 23:59:59", true}, {"01/01/2027", false}};
    for (const Day& d : days) {
        SCOPED_TRACE(d.server);
        serverDate(d.server);
        m.ResetIfNecessary();
        EXPECT_EQ(m.HasBought(), d.bought);
        EXPECT_EQ(m.IsOn(), d.bought);
    }
    EXPECT_TRUE(collection().IsCollectionComplete(CharacterType::lucy));
    EXPECT_TRUE(boards().isHoverboardUnlocked(BoardType::snowboard));
    EXPECT_FALSE(collection().IsCollectionComplete(CharacterType::tag));
    EXPECT_FALSE(boards().isHoverboardUnlocked(BoardType::bouncer));
    EXPECT_FALSE(m.IsUnlockedByParentsModel(CharacterType::tag));
    // The lent character and board cannot stay selected once they are taken back, so the selection
    // falls to the basic ones.
    EXPECT_EQ(collection().currentCharacter(), CharacterType::slick);
    EXPECT_EQ(boards().currentHoverboard(), BoardType::normal);
}

TEST_F(FamilyModeManager, TheFlagsAndTheEndDateReadAsStored) {
    ParentsModelManager& m = ParentsModelManager::Instance();
    eng::Prefs::setInt("IsParentsModelOn", 1);
    // The stored switch alone is not enough: the mode reads as on only when it is also bought.
    EXPECT_FALSE(m.IsOn()) << "not bought";
    eng::Prefs::setInt("HasBoughtParentsModel", 2);
    EXPECT_TRUE(m.IsOn());
    eng::Prefs::setString("ParentsModelEndDate", "12/31/2026");  // an older build's form
    EXPECT_EQ(m.EndDate(), Tovrik::DateTime::FromParts(2026, 12, 31));
    serverDate("01/01/2027");
    // The expiry has to work from the older form of the end date too, not just from the one the
    // mode writes today.
    m.ResetIfNecessary();
    EXPECT_FALSE(m.HasBought());
    // The outfit records keep one digit per index.
    m.SaveCharacterThemes(CharacterType::tag, 1);
    m.SaveCharacterThemes(CharacterType::tag, 3);
    // An index of two digits is left out. Appended, it would turn the record into 1312, which
    // reads back as 1, 3, 1 and 2.
    m.SaveCharacterThemes(CharacterType::tag, 12);
    EXPECT_EQ(eng::Prefs::getString("ParentsModelUnlockedCharacterThemetag"), "13");
}

TEST_F(FamilyModeManager, ThePurchasesOrderActivatesTheModeOnce) {
    phoneStore();
    const std::string product(InAppData::inAppTier32);
    // Set before the order, because the delivery activates the mode and the end date is counted
    // from the server's date.
    serverDate("12/01/2026");
    InAppManager::Instance().BuyInApp(product, "", 0.0f, false, nullptr, "ParentModePopup");
    send("onPurchaseProductSuccess", product);
    ParentsModelManager& m = ParentsModelManager::Instance();
    EXPECT_TRUE(m.HasBought());
    EXPECT_TRUE(collection().IsCollectionComplete(CharacterType::tag));
    // Taken back, then the same order heard again at a start: nothing comes back.
    serverDate("02/01/2027");
    m.ResetIfNecessary();
    ASSERT_FALSE(m.HasBought());
    // Listening again is what a start does. The order was already delivered, so it must not
    // activate the mode a second time after the expiry.
    MembershipPurchases::Listen();
    EXPECT_FALSE(m.HasBought());
    EXPECT_FALSE(collection().IsCollectionComplete(CharacterType::tag));
}

TEST_F(FamilyModeManager, ThePurchasePopupsSuccessAnnouncesTheModeASecondLater) {
    phoneStore();
    serverDate("12/01/2026");
    const std::string product(InAppData::inAppTier32);
    ParentModePopup& popup = engine.world().create("offer").add<ParentModePopup>();
    popup.GoToButton();
    send("onPurchaseProductSuccess", product);
    ASSERT_TRUE(ParentsModelManager::Instance().HasBought());
    // Counts only unlock slide-ins that carry the package's name, so any other slide-in does not
    // disturb the result.
    const auto unlocks = [] {
        return std::count_if(UIScreenController::detachedSlideIns.begin(),
                             UIScreenController::detachedSlideIns.end(), [](const auto& s) {
                                 return s.type() == UIScreenController::SlideInType::Unlock &&
                                        s.payload() == Strings::Get("PARENT_MODE_POPUP_PACKAGE");
                             });
    };
    EXPECT_EQ(unlocks(), 0) << "not at once";
    engine.runFrame(0.5);
    EXPECT_EQ(unlocks(), 0);
    // Together with the first half second this makes 2.5 seconds, well past the one second of
    // delay, so a second announcement would have time to show up.
    for (int i = 0; i < 4; ++i) engine.runFrame(0.5);
    EXPECT_EQ(unlocks(), 1) << "once, a second after the purchase";
    EXPECT_EQ(engine.world().findNode("OnlineSettingsDownloader"), nullptr) << "its carrier is gone";
    // The list is static and would carry this slide-in over into a later test.
    UIScreenController::detachedSlideIns.clear();
}

// An outfit bought while the mode lent its character comes back with the character owned again, not
// with a token short of it.
TEST_F(FamilyModeManager, ARentedCharactersOutfitsComeBackOnlyWithTheCharacterOwned) {
    ParentsModelManager& m = ParentsModelManager::Instance();
    serverDate("12/01/2026 08:30:00");
    m.Activate();
    ASSERT_TRUE(m.IsUnlockedByParentsModel(CharacterType::tag));
    m.SaveCharacterThemes(CharacterType::tag, 1);  // the record of an outfit this profile no longer has
    serverDate("01/01/2027");
    m.ResetIfNecessary();
    ASSERT_FALSE(collection().IsCollectionComplete(CharacterType::tag));
    // The outfit is not available while the character is not owned, although its record is still
    // stored.
    ASSERT_FALSE(collection().IsThemeUnlockedForCharacter(CharacterType::tag, 1));
    // One token starts the collection without completing it, so the recorded outfit must stay
    // locked.
    collection().CollectToken(CharacterType::tag, 1, false, true);
    EXPECT_FALSE(collection().IsCollectionComplete(CharacterType::tag));
    EXPECT_FALSE(collection().IsThemeUnlockedForCharacter(CharacterType::tag, 1)) << "one token owns nothing";
    // Enough tokens to complete the character at once. Only this completion brings the outfit back
    // from the record.
    collection().CollectToken(CharacterType::tag, 1000000, false, true);
    ASSERT_TRUE(collection().IsCollectionComplete(CharacterType::tag));
    EXPECT_TRUE(collection().IsThemeUnlockedForCharacter(CharacterType::tag, 1));
}
