// The board screen's theme row: which themes it offers and in which order, the marker, the marks by
// ownership and what a press reports and records.
#include "ui/wardrobe/UIHoverboardThemeShifter.h"

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/HoverboardThemeButton.h"
#include "velmor_source_dir.h"

using Rovurirediz::BoardType;

namespace {

// Drives the theme row inside the game's own board screen prefab, which the fixture loads and
// clones for each test. A test hands the row a theme list, presses buttons or changes the profile,
// and then reads the buttons, the marker and the reported indexes. The row works for the board
// held in BoardScreenManager as the currently shown one, which is this board until a test changes
// it. That manager, the SIM flag and the content root outlive a test, so the fixture sets them up
// and puts them back.
constexpr BoardType kThemeRowBoard = BoardType::cloudBoard;

class ThemeRowTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Globals::hasSIM = false;
        BoardScreenManager::Instance().ResetForTests();
        // Set after the reset, which would otherwise wipe it.
        BoardScreenManager::Instance().currentlyShownBoard = kThemeRowBoard;
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Layers, component types and the content root are in place before this, because the
        // prefab is found under that root and its components are built from registered types.
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/BoardScreen");
        ASSERT_NE(tpl, nullptr);
        BoardScreen* screen = engine.world().clone(*tpl).get<BoardScreen>();
        ASSERT_NE(screen, nullptr);
        row = screen->_hoverboardThemeShifter;
        ASSERT_NE(row, nullptr);
        row->Init(HoverboardManager::ScreenContext::BoardScreen);
        presses = row->OnClickedTheme().subscribeScoped([this](int i) { pressed.push_back(i); });
    }
    void TearDown() override {
        Globals::hasSIM = false;
        BoardScreenManager::Instance().ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // The board's catalogue themes, with slots and SIM limits as the test wants them.
    static std::vector<UIHoverboardThemeShifter::Theme> Themes(std::vector<HoverboardThemes::UIOrder> slots,
                                                               std::vector<bool> simOnly = {}) {
        // The board must have at least one custom theme, since the list's size is the divisor
        // below. More slots than real themes start over from the first: with two real themes, the
        // third slot copies the first one.
        const auto* real = HoverboardThemes::TryGetCustomThemesForBoard(kThemeRowBoard);
        std::vector<UIHoverboardThemeShifter::Theme> out;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            UIHoverboardThemeShifter::Theme t = (*real)[i % real->size()];
            t.identifier = static_cast<HoverboardThemes::ThemeIdentifier>(100 + i);  // told apart by the row
            t.uiOrder = slots[i];
            // simOnly may be shorter than slots; themes past its end count as not limited.
            t.simCardLimit = i < simOnly.size() && simOnly[i];
            out.push_back(t);
        }
        return out;
    }
    // Counts active buttons instead of taking the list's size, because the row keeps unused copies
    // hidden in customButtons().
    int ShownButtons() const {
        int n = 0;
        for (HoverboardThemeButton* b : row->customButtons()) n += b->node().isActiveSelf() ? 1 : 0;
        return n;
    }
    eng::Engine engine;
    UIHoverboardThemeShifter* row = nullptr;
    std::vector<int> pressed;
    eng::ScopedConnection presses;
};

TEST_F(ThemeRowTest, ShowsThemesBySlotAndLeavesSimOnlyOnesOutWithoutASimCard) {
    using O = HoverboardThemes::UIOrder;
    // List order and slot order are opposed on purpose, so an index taken from the shown position
    // would fail. Index 0 belongs to the default button, which makes the list places 1 and 2.
    row->MakeCustomThemesAvailable(Themes({O::Second, O::First}));
    ASSERT_EQ(ShownButtons(), 2);
    // The first button shows the First-slot theme, listed second: its index is its list place.
    EXPECT_EQ(row->customButtons()[0]->ThemeIndex(), 2);
    EXPECT_EQ(row->customButtons()[1]->ThemeIndex(), 1);
    EXPECT_EQ(row->customButtons()[1]->node().name(), "2BoardThemeBtn");
    // Themes are told apart by their place in the list, not by their identifier.
    auto twins = Themes({O::Second, O::First});
    // Both entries now carry identifier 100, so a search by identifier would find the same entry
    // for both buttons.
    twins[1].identifier = twins[0].identifier;
    row->MakeCustomThemesAvailable(twins);
    EXPECT_EQ(row->customButtons()[0]->ThemeIndex(), 2);
    EXPECT_EQ(row->customButtons()[1]->ThemeIndex(), 1);

    // The second theme needs a SIM card and the flag is false from SetUp, so only the first gets a
    // visible button.
    row->MakeCustomThemesAvailable(Themes({O::First, O::Second}, {false, true}));
    EXPECT_EQ(ShownButtons(), 1) << "no SIM card";
    Globals::hasSIM = true;
    row->MakeCustomThemesAvailable(Themes({O::First, O::Second}, {false, true}));
    EXPECT_EQ(ShownButtons(), 2);
    // The visible count went from 2 to 1 and back to 2 over these lists, while the row held on to
    // the same two buttons.
    EXPECT_EQ(row->customButtons().size(), 2u) << "copies are kept, not made again";
}

TEST_F(ThemeRowTest, APressMovesTheMarkerRaisesItsIndexAndRecordsACustomThemeAsSeen) {
    using O = HoverboardThemes::UIOrder;
    row->MakeCustomThemesAvailable(Themes({O::First, O::Second}));
    const auto& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    // The catalogue place counts from 0, so place 1 is the theme behind row index 2.
    const auto second = HoverboardThemes::GetThemeIdentifier(kThemeRowBoard, 1);

    row->_defaultHoverboardThemeButton->ButtonPressed();
    row->_defaultHoverboardThemeButton->ButtonPressed();
    // Pressing the same button twice reports twice: the row does not filter repeats.
    EXPECT_EQ(pressed, (std::vector<int>{0, 0}));
    EXPECT_EQ(row->markedButton(), row->_defaultHoverboardThemeButton);
    EXPECT_FALSE(data.HasThemeBeenSeen(kThemeRowBoard, second));

    row->customButtons()[1]->ButtonPressed();
    EXPECT_EQ(pressed.back(), 2);
    EXPECT_EQ(row->markedButton(), row->customButtons()[1]);
    // The record is looked up by the catalogue's identifier for this board, although the list
    // handed to the row carries 101 for this theme.
    EXPECT_TRUE(data.HasThemeBeenSeen(kThemeRowBoard, second));

    // The marker and the cached index are separate: a reset moves the marker to the default
    // button, but the cached 2 falls to 0 only once the shown board is another one.
    row->ResetThemeSelection();
    EXPECT_EQ(row->markedButton(), row->_defaultHoverboardThemeButton);
    EXPECT_EQ(row->cachedThemeIndex(), 2) << "the same board keeps the last press";
    BoardScreenManager::Instance().currentlyShownBoard = BoardType::fireBoard;
    row->ResetThemeSelection();
    EXPECT_EQ(row->cachedThemeIndex(), 0);
}

TEST_F(ThemeRowTest, ThemesOfALockedBoardShowTheLockUnlessOwned) {
    using O = HoverboardThemes::UIOrder;
    auto& data = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
    // Only the theme at catalogue place 0 is acquired and the board stays locked, so the two
    // buttons differ in theme ownership alone.
    data.SetThemeAcquired(kThemeRowBoard, HoverboardThemes::GetThemeIdentifier(kThemeRowBoard, 0), 0, true);
    row->MakeCustomThemesAvailable(Themes({O::First, O::Second}));
    row->ResetThemeSelection();
    EXPECT_FALSE(row->customButtons()[0]->_lockIcon->isActiveSelf()) << "owned";
    EXPECT_TRUE(row->customButtons()[1]->_lockIcon->isActiveSelf());

    PlayerInfo::Instance().Boards().UnlockHoverboard(kThemeRowBoard, true);
    // Marks the existing buttons afresh after the profile change; the theme list need not be
    // handed over again.
    row->UpdateThemeStates();
    EXPECT_FALSE(row->customButtons()[1]->_lockIcon->isActiveSelf()) << "buyable once the board is owned";
}

}  // namespace
