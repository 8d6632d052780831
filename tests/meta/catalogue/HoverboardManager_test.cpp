/*
 * Pins down which board and theme the manager reports for a screen, which theme flags it keeps for
 * the shown board, and what it announces when a board is chosen or a theme switched. The tests
 * write a player's theme record or a popup's state first, then ask the manager, which reads them
 * back. All of this lives in singletons and static values, so the fixture resets those it names
 * after each test. Boards with a given number of themes are looked up in the catalogue rather than
 * named.
 */
#include "meta/catalogue/HoverboardManager.h"

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "events/collection/CollectManager.h"
#include "events/festival/LimitedOfferManagers.h"
#include "events/festival/TGEventsManagerController.h"
#include "testkit/ScheduledEvent.h"
#include "ui/wardrobe/BoardScreenManager.h"

using B = Rovurirediz::BoardType;
using Ability = Hoverboard::BoardAbility;
using Screen = HoverboardManager::ScreenContext;

namespace {
class DisplayManagerTest : public CatalogueTest {
  protected:
    // These values outlive a test, so a theme index or event left here would change the answers in
    // the next one. The base teardown runs last.
    void TearDown() override {
        Rovurirediz::UniqueInCurrentVersion = B::normal;
        LimitedBoardPopupManager::Instance().currentlyShownThemeIndex(0);
        BoardScreenManager::Instance().currentlyShownBoard = B::normal;
        testkit::ClearEvent();
        testkit::SetEventValue("");
        CatalogueTest::TearDown();
    }
    static HoverboardManager& M() { return HoverboardManager::Instance(); }
    // A board whose themes hold both UI orders, and one with a single theme.
    static B WithThemes(std::size_t count) {
        for (B b : Rovurirediz::boardOrder)
            if (const auto* t = HoverboardThemes::hoverboardCustomThemes().Peek(b); t && t->size() == count)
                return b;
        // Here normal means that nothing matched, so callers assert that they got another board
        // before relying on it.
        return B::normal;
    }
    // Goes by the theme's UI order, not its place in the list, and does nothing if the board has
    // no theme of that order.
    static void SwitchOn(B board, HoverboardThemes::UIOrder order) {
        auto& record = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
        for (const auto& t : HoverboardThemes::hoverboardCustomThemes().Get(board))
            if (t.uiOrder == order) {
                record.SetThemeAcquired(board, t.identifier, static_cast<int>(order), true);
                record.SetThemeActive(board, t.identifier, true);
            }
    }
};
}  // namespace

TEST_F(DisplayManagerTest, DisplayFlagsFollowTheRecordOfTheShownBoard) {
    const B two = WithThemes(2);
    ASSERT_NE(two, B::normal);
    SwitchOn(two, HoverboardThemes::UIOrder::Second);
    // The reset loads the flags from the record: with only the Second theme active, flag 0 is
    // false and flag 1 is true.
    M().ResetDisplayedCustomSets(two);
    EXPECT_FALSE(M().ShouldCustomSetBeDisplayed(0));
    EXPECT_TRUE(M().ShouldCustomSetBeDisplayed(1));
    EXPECT_TRUE(M().IsCustomSetEquippedForBoard(two, 1));
    EXPECT_FALSE(M().IsCustomSetEquippedForBoard(two, 0));
    // Sets a flag by hand, without touching the record; the next reset drops it again.
    M().DisplayCustomSet(0, true);
    EXPECT_TRUE(M().ShouldCustomSetBeDisplayed(0));
    M().ResetDisplayedCustomSets(B::normal);
    EXPECT_FALSE(M().ShouldCustomSetBeDisplayed(0));
    EXPECT_FALSE(M().ShouldCustomSetBeDisplayed(1));

    const B one = WithThemes(1);
    ASSERT_NE(one, B::normal);
    // Index 1 lies past the end of a one-theme list and must answer false.
    EXPECT_FALSE(M().IsCustomSetEquippedForBoard(one, 1));
}

TEST_F(DisplayManagerTest, ContextsResolveTheirBoardsAndEquippingRaisesItsEvent) {
    // The set being collected when asked: the first the player does not own yet.
    EXPECT_EQ(M().GetCurrentlyShownHoverboard(Screen::CollectPopup), B::charmBoard);
    PlayerInfo::Instance().Boards().UnlockHoverboard(B::charmBoard, true);
    EXPECT_EQ(M().GetCurrentlyShownHoverboard(Screen::CollectPopup), B::chuangBoard01);
    const B two = WithThemes(2);
    // The offer shows the catalogue's board of this version.
    Rovurirediz::UniqueInCurrentVersion = two;
    LimitedBoardPopupManager::Instance().currentlyShownThemeIndex(1);
    EXPECT_EQ(M().GetCurrentlyShownHoverboard(Screen::LimitedBoardPopup), two);
    EXPECT_EQ(M().GetCurrentlyShownHoverboardTheme(Screen::LimitedBoardPopup), 1);
    EXPECT_EQ(M().GetCurrentlyShownHoverboardTheme(HoverboardManager::ButtonContext::LimitedBoardPopup), 1);
    // The collect popup keeps to theme 0 even while the offer popup stands at theme 1.
    EXPECT_EQ(M().GetCurrentlyShownHoverboardTheme(Screen::CollectPopup), 0);

    int selected = 0;
    auto sub = HoverboardManager::OnBoardSelected().subscribeScoped([&] { ++selected; });
    M().SelectCurrentlyShownBoard(B::starboard);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), B::starboard);
    EXPECT_EQ(M().Hover_board(), B::starboard);
    EXPECT_EQ(selected, 1);
    // Ends the subscription, so the next selection runs with nobody listening.
    sub.reset();
    M().SelectCurrentlyShownBoard(Screen::CollectPopup);  // no subscriber: nothing fails

    SwitchOn(two, HoverboardThemes::UIOrder::Second);
    std::vector<Ability> powers;
    auto themed = HoverboardManager::OnThemeActiveStateChanged().subscribeScoped(
        [&](Ability a) { powers.push_back(a); });
    // Kept to show that switching a theme from a popup leaves this board as it was.
    const B displayed = M().CurrentlyDisplayedHoverboard();
    M().ChangeThemeActiveState(Screen::LimitedBoardPopup, Ability::Jumper);
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard, two);
    EXPECT_TRUE(M().ShouldCustomSetBeDisplayed(1));
    EXPECT_EQ(powers, std::vector<Ability>{Ability::Jumper});
    EXPECT_EQ(M().CurrentlyDisplayedHoverboard(), displayed);
}

TEST_F(DisplayManagerTest, EventBoardsAndOtherPlayersBoards) {
    EXPECT_EQ(HoverboardManager::GetEventBoardType(), std::nullopt);
    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard);
    testkit::SetEventValue("starboard");
    EXPECT_EQ(HoverboardManager::GetEventBoardType(), B::starboard);
    // Another kind of event yields no board, although the test leaves the event value alone.
    testkit::ScheduleEvent(TGEventType::SuperMysteryBox);
    EXPECT_EQ(HoverboardManager::GetEventBoardType(), std::nullopt);

    // DragonBoard falls back to normal without a SIM, pingDiGuoBoard does so with the Facebook
    // setting off, and starboard stays itself in both combinations tried.
    struct Case {
        bool sim, facebookOn;
        B board, shown;
    };
    for (const auto& c :
         {Case{false, true, B::DragonBoard, B::normal}, Case{true, true, B::DragonBoard, B::DragonBoard},
          Case{true, false, B::pingDiGuoBoard, B::normal}, Case{false, false, B::starboard, B::starboard},
          Case{true, true, B::starboard, B::starboard}}) {
        Globals::hasSIM = c.sim;
        Settings({{"IsFacebookCharacterOn", c.facebookOn ? "true" : "false"}});
        EXPECT_EQ(HoverboardManager::ConvertType(c.board), c.shown)
            << NameOf(c.board) << c.sim << c.facebookOn;
    }
}
