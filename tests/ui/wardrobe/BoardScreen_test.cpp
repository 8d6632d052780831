// The board screen: which boards it lists, the carousel's numbers, taps that centre and select,
// showing with a tried-on board, stickers and the ribbon texts from the settings.
#include "ui/wardrobe/BoardScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "events/activities/NewActivityPopup.h"
#include "events/collection/CollectManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "online/account/DataRestoreManager.h"
#include "run/control/RunScene.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardActionButtonView.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/CenterOnChild.h"
#include "ui/wardrobe/HoverboardOverlayHelper.h"
#include "ui/wardrobe/OverlayIndex.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

using Rovurirediz::BoardType;

namespace {

// Globals the board list reads, put back after every test.
class BoardListTest : public ProfileTest {
  protected:
    // The base set-up runs first because everything after it changes state on top of a fresh
    // profile. The settings and globals are cleared here as well as in TearDown, so a test starts
    // from known values even if something outside this fixture left them changed.
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::discard();
        OnlineSettings::SetForTests({});
        ResetBoardListGlobals();
    }
    // Undoes SetUp in reverse: the globals and settings go back while the profile fixture is still
    // in place, and the base tear-down comes last.
    void TearDown() override {
        ResetBoardListGlobals();
        OnlineSettings::SetForTests({});
        ProfileTest::TearDown();
    }
    // These values are static or sit in singletons, so they outlive a test unless they are put
    // back. Tests also call this halfway through to start a new scenario. It leaves PlayerInfo and
    // OnlineSettings alone, so boards already owned stay owned, and hasSIM drops to false and must
    // be set again by the caller.
    static void ResetBoardListGlobals() {
        Globals::hasSIM = false;
        Globals::AC_BOARD_TYPE = 0;
        PopupManager::PopupList.clear();
        TGEventsPopupAd::ResetForTests();
        testkit::ClearEvent();
        testkit::SetEventValue("");
        BoardScreen::ResetRequestFlags();
        BoardScreenManager::Instance().ResetForTests();
        Rovurirediz::ResetToBuiltIn();
    }
    static void Own(BoardType b) { PlayerInfo::Instance().Boards().UnlockHoverboard(b, true); }
    // Puts in a whole new settings map, so a case that needs a further setting must pass
    // everything in its own SetForTests call. The free-board switch is written out as "false"
    // rather than left absent.
    static void SimAndSwitch(bool freeBoard = false) {
        Globals::hasSIM = true;
        OnlineSettings::SetForTests(
            {{"IsFacebookCharacterOn", "true"}, {"isFreeBoardEnable", freeBoard ? "true" : "false"}});
    }
    // Adds an entry to the popup list and removes none, so a scenario that wants a single advert
    // clears the list first, as ResetBoardListGlobals does.
    static void AdvertiseBoard(BoardType b) {
        PopupListEntry e;
        e.popType = PopupPopType::Rovurirediz;
        e.rovurirediz = {b};
        PopupManager::PopupList.push_back(e);
    }
};

struct BoardListCase {
    // Printed when an expectation fails, since all cases run inside one test and the board alone
    // does not tell them apart.
    const char* name;
    BoardType board;
    // A plain function pointer, so the lambdas in the table can capture nothing. They can still
    // call Own, SimAndSwitch and AdvertiseBoard because those helpers are static members of the
    // fixture and need no object.
    void (*setUp)();
    bool listed;
};

// Each case is asked in three ways: by the two predicates and by looking for the board in the
// built list. The three answers must agree, so a rule added to one of them and not to the others
// fails here.
TEST_F(BoardListTest, ListsABoardByOwnershipDeviceSwitchesAndOffers) {
    const BoardListCase cases[] = {
        {"the plain board, owned", BoardType::normal, [] {}, true},
        {"an owned divided board without SIM and switch", BoardType::divizedBoard,
         [] { Own(BoardType::divizedBoard); }, false},
        {"an owned divided board with SIM and switch", BoardType::divizedBoard,
         [] {
             Own(BoardType::divizedBoard);
             SimAndSwitch();
         },
         true},
        {"an owned board whose sale has ended", BoardType::toucan, [] { Own(BoardType::toucan); }, true},
        {"a board whose sale has ended, not owned", BoardType::toucan, [] {}, false},
        {"the free board with the free-board switch off", BoardType::pingDiGuoBoard,
         [] { SimAndSwitch(false); }, false},
        {"the dragon board without SIM", BoardType::DragonBoard, [] {}, false},
        {"the dragon board with SIM and switch", BoardType::DragonBoard, [] { SimAndSwitch(); }, true},
        {"an always-listed board", BoardType::cloudBoard, [] {}, true},
        {"a keys-to-buy board without SIM", BoardType::toucan,
         [] { Rovurirediz::listKeysToBuyBoards().push_back(BoardType::toucan); }, false},
        {"a keys-to-buy board with SIM", BoardType::toucan,
         [] {
             Rovurirediz::listKeysToBuyBoards().push_back(BoardType::toucan);
             Globals::hasSIM = true;
         },
         true},
        {"a collect board while collecting is off", BoardType::charmBoard, [] {}, false},
        {"a collect board while collecting shows", BoardType::charmBoard,
         [] {
             // The comma joins both assignments into one statement. The case needs both: the
             // collect switch in the settings and the SIM flag.
             OnlineSettings::SetForTests({{"Collect", "true"}}), Globals::hasSIM = true;
         },
         true},
        {"the advertised board with SIM", BoardType::toucan,
         [] {
             Globals::hasSIM = true;
             AdvertiseBoard(BoardType::toucan);
         },
         true},
    };
    // The fixture's SetUp runs once for the whole table, so the loop clears what the previous case
    // left behind. The toucan shows why: it is owned in one case, on the keys-to-buy list in two
    // and advertised in another. Without the resets the advertised case could pass through an
    // earlier case's ownership or keys list.
    for (const BoardListCase& c : cases) {
        PlayerInfo::Reset();
        Globals::hasSIM = false;
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        PopupManager::PopupList.clear();
        TGEventsPopupAd::ResetForTests();
        Rovurirediz::ResetToBuiltIn();
        // Runs after all the resets, since they would wipe out whatever the case arranges.
        c.setUp();
        EXPECT_EQ(BoardScreen::CanShowBoardType(c.board), c.listed) << c.name;
        EXPECT_EQ(BoardScreen::CanShowInBoardList(c.board), c.listed) << c.name;
        const auto list = BoardScreen::BuildBoardList();
        const bool inList =
            std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == c.board; });
        EXPECT_EQ(inList, c.listed) << c.name;
    }
}

// Two owned boards differ only in their place in boardOrder: the monster board is taken out and
// the bouncer stays. Owning a board is therefore not enough to be listed; it also needs a position
// in the order.
TEST_F(BoardListTest, TheListFollowsTheBoardOrderAndLeavesOutBoardsMissingFromIt) {
    Own(BoardType::monster);
    Own(BoardType::bouncer);
    Rovurirediz::boardOrder.erase(
        std::find(Rovurirediz::boardOrder.begin(), Rovurirediz::boardOrder.end(), BoardType::monster));
    const auto list = BoardScreen::BuildBoardList();
    // Holds the position of the previous entry. It starts at 0, the lowest position, so the first
    // entry passes whatever its place in the order.
    std::size_t last = 0;
    for (const auto& [b, record] : list) {
        const auto at = std::find(Rovurirediz::boardOrder.begin(), Rovurirediz::boardOrder.end(), b);
        // Comes before the subtraction below, which gives a usable position only for a board that
        // was found. It also proves that the list holds no board from outside the order.
        ASSERT_NE(at, Rovurirediz::boardOrder.end());
        const auto pos = static_cast<std::size_t>(at - Rovurirediz::boardOrder.begin());
        EXPECT_GE(pos, last);
        last = pos;
        EXPECT_EQ(record.boardModelName, Rovurirediz::boardData.Get(b).boardModelName);
    }
    EXPECT_TRUE(
        std::none_of(list.begin(), list.end(), [](const auto& e) { return e.first == BoardType::monster; }));
    EXPECT_TRUE(
        std::any_of(list.begin(), list.end(), [](const auto& e) { return e.first == BoardType::bouncer; }));
}

// Walks through the advert rules one scenario at a time, with a reset between them so that an
// earlier popup entry cannot answer for a later one.
TEST_F(BoardListTest, AnAdvertRanksOnlyBoardsBeyondTheStartersAndItsChangeIsReadOnce) {
    Globals::hasSIM = true;
    for (BoardType b : {BoardType::normal, BoardType::teleboard, BoardType::bouncer}) {
        ResetBoardListGlobals();
        // The reset one line up has just cleared the flag. Without setting it again the loop would
        // test a device without SIM, and the expectation would hold for the wrong reason.
        Globals::hasSIM = true;
        AdvertiseBoard(b);
        EXPECT_FALSE(BoardScreen::IsAdBoard(b)) << NameOf(b);
    }
    // The offer's boards are the game-over list the servers gave, whatever the popup's entry lists.
    ResetBoardListGlobals();
    Globals::hasSIM = true;
    // The popup entry and the game-over list name different boards on purpose. The monster board
    // counts as the advert although the entry lists only the toucan, which shows which of the two
    // sources decides.
    Rovurirediz::game_over_ad_board_list({BoardType::monster});
    AdvertiseBoard(BoardType::toucan);
    Own(BoardType::toucan);
    EXPECT_TRUE(BoardScreen::IsAdBoard(BoardType::monster));
    ResetBoardListGlobals();
    Globals::hasSIM = true;
    AdvertiseBoard(BoardType::monster);
    EXPECT_TRUE(BoardScreen::IsAdBoard(BoardType::monster));
    // An offer of a board already owned is no advert any more.
    Own(BoardType::monster);
    EXPECT_FALSE(BoardScreen::IsAdBoard(BoardType::monster));

    // Reading the change also clears it: the first call answers true and the second false. A
    // caller has to act on the first answer, because asking again loses it.
    TGEventsPopupAd::hasChangedCurrentType = true;
    EXPECT_TRUE(BoardScreen::NeedToAddBoardOfAd());
    EXPECT_FALSE(BoardScreen::NeedToAddBoardOfAd());
}

// ---- the carousel's numbers ----------------------------------------------------------------------------

struct ScaleCase {
    // Scroll centre in list units, where the card at index i stands at i * cell.
    float xCenter;
    int index;
    // Distance of the card from the centre, divided by one and a half cells. It is not capped: two
    // cells away gives 520 / 390 = 4/3.
    float distance;
    float scale;
};

// Every board of the catalogue has a model setup in the menu's board factory, so the carousel shows
// its own model and never logs it missing.
TEST(BoardModels, EveryBoardOfTheCatalogueHasItsModelInTheMenusBoardFactory) {
    // Parsed with exceptions off, so a scene that is absent or malformed yields a discarded value,
    // which the assertion below reports as a normal test failure.
    std::ifstream in(VELMOR_SOURCE_DIR "/content/Scenes/MenuUI.scene.json", std::ios::binary);
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    std::set<std::string> setups;
    // Held in a std::function captured by reference so that the lambda can call itself for the
    // children. The value calls fall back to an empty array, so a node without components or
    // children is simply passed over.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& n) {
        for (const auto& c : n.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "HoverboardModelPreviewFactory")
                for (const auto& s : c["fields"].value("rovurirediz", nlohmann::json::array()))
                    setups.insert(s.value("name", ""));
        for (const auto& child : n.value("children", nlohmann::json::array())) visit(child);
    };
    for (const auto& root : scene["roots"]) visit(root);
    // Stops here when the walk found no setup at all. Otherwise the loop below would report each
    // board of the catalogue separately and hide the one real cause.
    ASSERT_FALSE(setups.empty());
    for (const auto& [board, record] : Rovurirediz::boardData)
        EXPECT_TRUE(setups.count(std::string(record.boardModelName))) << record.boardModelName;
}

// The scale eases from 10 at the centre to 7 at distance 1 and stays at 7 beyond it. The expected
// values follow 10 - 3 * t * t * (3 - 2 * t). One cell away, t = 260 / 390 = 2/3, so t * t * (3 -
// 2 * t) is about 0.7407 and the scale is 10 - 2.2222 = 7.7778.
TEST(BoardCarouselNumbers, ScalesByDistanceFromTheCentreInCellsAndAHalf) {
    constexpr float cell = 260;
    const ScaleCase cases[] = {
        {0, 0, 0, 10},   {0, 1, 2.0f / 3, 7.7778f}, {0, 2, 4.0f / 3, 7}, {130, 0, 1.0f / 3, 9.2222f},
        {260, 1, 0, 10}, {520, 0, 4.0f / 3, 7},     {390, 0, 1, 7},      {65, 0, 1.0f / 6, 9.7778f},
    };
    for (const ScaleCase& c : cases) {
        const float t = BoardScreen::DistanceFromCenter(c.xCenter, c.index, cell);
        EXPECT_NEAR(t, c.distance, 1e-4) << c.xCenter << " " << c.index;
        EXPECT_NEAR(BoardScreen::ScaleForDistance(t), c.scale, 1e-3) << c.xCenter << " " << c.index;
    }
}

// Input and expected result of one tap. An empty index means that the tap hits no card, which is
// different from hitting card 0.
struct TapCase {
    float x, scrollX;
    int count;
    std::optional<int> index;
};

// A tap belongs to the card whose place is nearest to (x - scrollX) / cell. With x 140 and scroll
// -520 that is 660 / 260 = 2.54, so card 3. With x -140 and no scroll it is -0.54, which rounds to
// -1 and hits nothing, and -1300 leads to 5, one past the last of five cards.
TEST(BoardCarouselNumbers, MapsATapToTheMarkerUnderIt) {
    constexpr float cell = 260;
    const TapCase cases[] = {
        {0, 0, 5, 0},
        {250, 0, 5, 1},
        {-10, -520, 5, 2},
        {140, -520, 5, 3},
        {-140, 0, 5, std::nullopt},
        {0, -1300, 5, std::nullopt},
        {0, 0, 0, std::nullopt},
        {120, 0, 1, 0},
    };
    for (const TapCase& c : cases)
        EXPECT_EQ(BoardScreen::IndexAtPosition(c.x, c.scrollX, cell, c.count), c.index)
            << c.x << " " << c.scrollX;
    // Unlike a tap, the nearest index is held within the list, so it always names a card here. A
    // scroll of -700 gives 700 / 260 = 2.69, card 3; a scroll of 200 lies before the first card
    // and gives 0; -9000 lies far past the end and gives 4.
    EXPECT_EQ(BoardScreen::NearestIndex(-700, cell, 5), 3);
    EXPECT_EQ(BoardScreen::NearestIndex(200, cell, 5), 0);
    EXPECT_EQ(BoardScreen::NearestIndex(-9000, cell, 5), 4);
}

// The first case is 277929 seconds, which splits into 3 days and 05:12:09. Below 24 hours the day
// part is dropped and the clock stands alone, and a time already past reads as zero instead of
// negative. The texts with days are fetched through Strings on both sides, so the test does not
// depend on the wording of the loaded language.
TEST(BoardCarouselNumbers, WritesTheDiscountCountdownWithDaysOnlyFromOneDay) {
    const std::pair<long long, std::string> cases[] = {
        {(3 * 24 + 5) * 3600 + 12 * 60 + 9, Strings::Get("UI_DAYS_AND_CLOCK", {"3", "05:12:09"})},
        {(24 + 5) * 3600, Strings::Get("UI_DAYS_AND_CLOCK", {"1", "05:00:00"})},
        {5 * 3600, "05:00:00"},
        {59, "00:00:59"},
        {0, "00:00:00"},
        {-5, "00:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(BoardScreen::DiscountText(seconds), text) << seconds;
}

// ---- the screen ----------------------------------------------------------------------------------

class BoardScreenTest : public BoardListTest {
  protected:
    // Component types are registered before any template is cloned, because a clone can only build
    // components whose type is known. The base set-up runs first so that the profile and globals
    // are clean when a screen reads them.
    void SetUp() override {
        BoardListTest::SetUp();
        UIScreenController::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        // The boards' templates carry the run's effects (a jumper board's thrusters).
        RunScene::RegisterTypes();
        // Make loads the screen's template from this root, so it has to be set before the first
        // call.
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        // A phone: taps are read in its list units.
        eng::Screen::setSize(640, 960);
        eng::Screen::setDpi(326);
        DeviceInfo::ResetForTests();
    }
    // The engine is a member of the fixture, so its world and the screen in it are still alive
    // while this runs and are destroyed only afterwards. The base tear-down comes last, matching
    // its place in SetUp.
    void TearDown() override {
        eng::Screen::resetForTests();
        DeviceInfo::ResetForTests();
        UIScreenController::ResetForTests();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        BoardListTest::TearDown();
    }
    // Clones the real screen template into the engine's world and runs Init, but not Show. Tests
    // that need the first centring call Show themselves, while those that check only names,
    // stickers or texts can do without it. The world owns the clone.
    BoardScreen& Make() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/BoardScreen");
        EXPECT_NE(tpl, nullptr);
        screen = engine.world().clone(*tpl).get<BoardScreen>();
        EXPECT_NE(screen, nullptr);
        screen->Init();
        return *screen;
    }
    // Gives -1 when the board is not listed. A rebuild can shift positions, so tests look the
    // index up again after the list changes instead of keeping an old one.
    int IndexOf(BoardType b) const {
        const auto& list = screen->boardList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].first == b) return static_cast<int>(i);
        return -1;
    }
    // A tap on the screen where the list position i stands now, as the centring list reads taps: list
    // units from the visible region's left edge, 320 of them across a phone's width less 16 of margin.
    void TapAt(int i) {
        // The clip offset moves with the scroll, so the left edge is worked out afresh for each
        // tap. That is why a second tap on the same index still lands on the card after the
        // carousel has moved.
        const ui::Panel& panel = *screen->scrollPanel;
        const float regionLeft = panel.clipRegion.x + panel.clipOffset().x - panel.clipRegion.z / 2.0f;
        const float listX = screen->_cellWidth * static_cast<float>(i) - regionLeft;
        // Turns list units back into pixels, the reverse of how the tap is read. On the 640 pixel
        // wide test screen a list position of 144 gives (144 + 16) * 640 / 320 = 320, the middle
        // of the screen.
        const float screenX = (listX + 16.0f) * static_cast<float>(eng::Screen::width()) / 320.0f;
        screen->ScrollClicked({screenX, static_cast<float>(eng::Screen::height()) / 2.0f});
    }
    eng::Engine engine;
    // Borrowed from the engine's world and set by Make. IndexOf and TapAt read it, so Make has to
    // come first.
    BoardScreen* screen = nullptr;
};

// The screen's lists are tied together by position alone: entry i of each must describe the same
// board. The sizes are asserted before the loop because it uses one index for all of them.
TEST_F(BoardScreenTest, KeepsItsFourListsAlignedWithTheBoardList) {
    Own(BoardType::bouncer);
    BoardScreen& s = Make();
    const auto n = s.boardList().size();
    ASSERT_GE(n, 2u);
    ASSERT_EQ(s.scrollBoards().size(), n);
    ASSERT_EQ(s.boardHelpers().size(), n);
    ASSERT_EQ(s.boardIndices().size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        ASSERT_NE(s.boardHelpers()[i], nullptr);
        EXPECT_EQ(s.boardHelpers()[i]->GetBoardType(), s.boardList()[i].first);
        EXPECT_EQ(s.boardHelpers()[i]->GetIndex(), static_cast<int>(i));
        EXPECT_EQ(s.boardIndices()[i]->index(), static_cast<int>(i));
    }
    // The third board's objects begin with 002.
    EXPECT_EQ(s.boardIndices()[2]->node().name().substr(0, 3), "002");
    // The action button is made from its template under its anchor.
    ASSERT_NE(s._selectButton, nullptr);
    // The button hangs under the anchor with a fixed offset, so moving the anchor moves the button
    // along with it.
    EXPECT_EQ(s._selectButton->node().parent(), s.selectButtonAnchor);
    EXPECT_EQ(s._selectButton->node().xform().localPosition(), eng::Vec3(60, -20, 0));
}

// The screen binds its action button before the button's first frame; the button still knows its screen.
// A button outside any board screen (a popup's) knows none.
TEST_F(BoardScreenTest, TheActionButtonFindsTheBoardScreenItSitsIn) {
    BoardScreen& s = Make();
    ASSERT_NE(s._selectButton, nullptr);
    engine.runFrames(1);
    EXPECT_EQ(s._selectButton->BoardsScreen(), &s);

    // This button is added to a bare node with no board screen above it. It also gets a frame
    // before the check, so that the null is the outcome of its search and not just its starting
    // value.
    BoardActionButtonView& alone = engine.world().create("lone button").add<BoardActionButtonView>();
    engine.runFrames(1);
    EXPECT_EQ(alone.BoardsScreen(), nullptr);
}

TEST_F(BoardScreenTest, ATapCentresAnotherBoardAndASecondTapSelectsItForTheNextRun) {
    Own(BoardType::bouncer);
    BoardScreen& s = Make();
    s.Show();
    // Positions come from the built list and not from constants, since the list depends on what
    // the player owns.
    const int plain = IndexOf(BoardType::normal), bouncer = IndexOf(BoardType::bouncer);
    ASSERT_GE(plain, 0);
    ASSERT_GE(bouncer, 0);
    EXPECT_EQ(s.centredIndex(), plain) << "the first refresh centres on the player's board";

    TapAt(bouncer);
    engine.runFrames(3);
    EXPECT_EQ(s.centredIndex(), bouncer);
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard, BoardType::bouncer);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::normal)
        << "centring selects nothing";

    // The card is already centred, so this tap acts as a press of the button. No frame runs before
    // the check: the selection is made within the tap itself.
    TapAt(bouncer);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::bouncer);
    // Saves, drops the in-memory profile and loads it again. If the selection lived only in
    // memory, the last expectation would find another board.
    PlayerInfo::Instance().SaveIfDirty();
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::bouncer);
}

TEST_F(BoardScreenTest, TheArrowsBringTheNeighbourToTheCentreWithoutSelectingIt) {
    Own(BoardType::bouncer);
    BoardScreen& s = Make();
    s.Show();
    engine.runFrames(1);
    // The centred index is optional, so it is checked before it is dereferenced.
    ASSERT_TRUE(s.centredIndex());
    const int from = *s.centredIndex();
    // Makes sure that there is a right-hand neighbour for the next arrow to go to.
    ASSERT_LT(from + 1, static_cast<int>(s.boardList().size()));
    s.OnNextClick();
    // The move is a spring spread over several frames. Sixty frames give it time to settle, while
    // checking after one frame could still catch the old board in the centre.
    engine.runFrames(60);
    EXPECT_EQ(s.centredIndex(), from + 1);
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard,
              s.boardList()[static_cast<std::size_t>(from + 1)].first);
    s.OnPreviousClick();
    engine.runFrames(60);
    EXPECT_EQ(s.centredIndex(), from);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::normal) << "nothing selected";
}

// A board set on the plain board rides on its own model in the carousel; a board on another bundle
// keeps its bundle's. The shown board is seen on its card and under the rider, never as a board
// standing alone beside them.
TEST_F(BoardScreenTest, EachCardShowsItsBoardsOwnModelAndTheStageNoOtherBoard) {
    Own(BoardType::miami);
    Own(BoardType::bouncer);
    HoverboardModelPreviewFactory::registerType();
    eng::Node& factoryNode = engine.world().create("Factory");
    // The node stays switched off while its setups are filled in and is switched on afterwards, so
    // the factory starts work with its full list.
    factoryNode.activate(false);
    auto& factory = factoryNode.add<HoverboardModelPreviewFactory>();
    auto setup = [](const char* name, const char* bundle) {
        HoverboardModelPreviewFactory::HoverboardModelSetup s;
        s.name = name;
        s.assetbundleName = bundle;
        return s;
    };
    // Two of the setups share the bundle "Hoverboard" but have different names. If the model were
    // chosen by bundle, the Miami card would show the plain board. The bouncer is drawn with the
    // model called "Jumpboard", from a bundle of its own.
    factory.rovurirediz = {setup("Hoverboard", "Hoverboard"), setup("Miami", "Hoverboard"),
                           setup("Jumpboard", "Jumpboard")};
    factoryNode.activate(true);
    // The model whose mesh the preview draws ("Models/Boards#Miami": "Miami").
    auto drawn = [](const eng::Node* root) -> std::string {
        // A missing node and a node without a mesh both come back as "none", so a card that draws
        // nothing fails the comparison with a readable value. A mesh path without '#' is returned
        // whole.
        const auto* mesh = root ? root->findInTree<eng::MeshRenderer>(true) : nullptr;
        if (!mesh) return "none";
        const std::size_t hash = mesh->mesh.find('#');
        return hash == std::string::npos ? mesh->mesh : mesh->mesh.substr(hash + 1);
    };

    // Capturing starts before Make because the error about a missing model is written while the
    // cards are being built.
    testkit::LogCapture log;
    BoardScreen& s = Make();
    // A board whose model the factory lacks is named in an error and keeps its place with the plain
    // board's model.
    const auto missing = std::find_if(s.boardList().begin(), s.boardList().end(), [](const auto& entry) {
        const std::string model(entry.second.boardModelName);
        return model != "Hoverboard" && model != "Miami" && model != "Jumpboard";
    });
    // The rest of this check needs at least one listed board whose model is not among the three
    // setups.
    ASSERT_NE(missing, s.boardList().end());
    EXPECT_TRUE(log.has(eng::LogLevel::Error,
                        "Board: '" + std::string(missing->second.boardModelName) + "' not found."));
    EXPECT_EQ(
        drawn(s.scrollBoards()[static_cast<std::size_t>(missing - s.boardList().begin())].boardRoot.get()),
        "Hoverboard");
    s.Show();
    engine.runFrames(2);
    for (const auto& [board, expected] :
         {std::pair{BoardType::miami, "Miami"}, {BoardType::bouncer, "Jumpboard"}}) {
        s.ForceOnCenterNow(board);
        engine.runFrames(3);
        ASSERT_EQ(BoardScreenManager::Instance().currentlyShownBoard, board);
        for (const auto& child : s.modelStage->stage->children()) {
            // Children that draw nothing are passed over, and the rider's anchor is allowed to
            // carry a board. Whatever else has a mesh must be the root of one of the cards.
            if (!child->findInTree<eng::MeshRenderer>(true) || child->name() == "RiderAnchor") continue;
            const bool card = std::any_of(s.scrollBoards().begin(), s.scrollBoards().end(),
                                          [&](const auto& b) { return b.boardRoot.get() == child.get(); });
            EXPECT_TRUE(card) << child->name() << " stands on the stage beside the cards and the rider";
        }
        const int i = IndexOf(board);
        ASSERT_GE(i, 0);
        EXPECT_EQ(drawn(s.scrollBoards()[static_cast<std::size_t>(i)].boardRoot.get()), expected)
            << "its card";
    }
}

// The carousel is dragged: when the drag ends the board nearest the centre springs there and is the
// shown board.
TEST_F(BoardScreenTest, ADragEndsWithTheBoardNearestTheCentreShown) {
    BoardScreen& s = Make();
    s.Show();
    engine.runFrames(1);
    ASSERT_NE(s.centerer(), nullptr);
    ASSERT_NE(s.centerer()->scrollView(), nullptr);
    ASSERT_TRUE(s.centredIndex());
    const int from = *s.centredIndex();
    // Goes to the next board, or to the previous one when the centred board is the last in the
    // list, so the test does not depend on where the player's board stands.
    const int to = from + 1 < static_cast<int>(s.boardList().size()) ? from + 1 : from - 1;
    ASSERT_GE(to, 0);
    // A little more than one card's width towards the next board, then the finger lifts.
    s.centerer()->scrollView()->moveRelative({(from - to) * s._cellWidth * 1.2f, 0, 0});
    // Fired by hand in place of a lifted finger. The list has been moved 1.2 cells, so the wanted
    // board is 0.2 cells from the centre and the starting one 1.2 cells away.
    s.centerer()->scrollView()->onDragFinished.invoke();
    engine.runFrames(60);
    EXPECT_EQ(s.centredIndex(), to);
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard,
              s.boardList()[static_cast<std::size_t>(to)].first);
    // Card i is centred when the scroll stands at -i * cell, so this checks the resting position
    // itself and not only the index the screen reports.
    EXPECT_NEAR(s.scrollX(), -s._cellWidth * static_cast<float>(to), 1.0f) << "sprung onto the centre";
}

// The cloud board is listed without being owned, so it can be centred. The first tap brings it to
// the middle and the second presses it; the board for the next run must stay the plain one after
// both.
TEST_F(BoardScreenTest, ATapOnTheCentredBoardTheyDoNotOwnSelectsNothing) {
    BoardScreen& s = Make();
    s.Show();
    const int cloud = IndexOf(BoardType::cloudBoard);
    ASSERT_GE(cloud, 0);
    TapAt(cloud);
    engine.runFrames(2);
    TapAt(cloud);
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard, BoardType::cloudBoard);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::normal);
}

TEST_F(BoardScreenTest, ShowingWithATriedBoardEndsTheTrialButKeepsOwnedThemes) {
    constexpr BoardType tried = BoardType::cloudBoard;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(tried);
    // Two custom themes are needed, one to own and one to lend, so that both can be compared on
    // the same board.
    ASSERT_TRUE(themes && themes->size() >= 2);
    const auto owned = (*themes)[0].identifier, lent = (*themes)[1].identifier;
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    boards.hoverboardCustomizationData().SetThemeAcquired(tried, owned, 0, true);
    boards.hoverboardCustomizationData().SetTryThemeActive(tried, lent, true);
    // Makes the tried board the current one although it is not owned. That is the state Show has
    // to undo by going back to the plain board.
    boards.currentHoverboard(tried);

    Make().Show();
    EXPECT_EQ(boards.currentHoverboard(), BoardType::normal);
    EXPECT_TRUE(boards.hoverboardCustomizationData().IsThemeOwned(tried, owned));
    // The lent theme counts as owned only while the trial lasts. The theme acquired for good sits
    // on the same board and must survive, so the trial cannot be ended by wiping all of the
    // board's themes.
    EXPECT_FALSE(boards.hoverboardCustomizationData().IsThemeOwned(tried, lent));
}

TEST_F(BoardScreenTest, RebuildsOnlyWhenTheListChangesAndHonoursALocateRequestOnce) {
    BoardScreen& s = Make();
    s.Show();
    const int built = s.buildCount();
    s.Hide();
    // Hiding and showing again refreshes the boards, but an unchanged list keeps the cards that
    // are already built.
    s.Show();
    EXPECT_EQ(s.buildCount(), built) << "nothing changed";

    Own(BoardType::toucan);
    s.Hide();
    s.Show();
    EXPECT_EQ(s.buildCount(), built + 1) << "a board bought elsewhere joins the list";

    // The request is a static flag, so it can be made while the screen is hidden. The next Show
    // reads it, centres on the board and clears it, so later openings are not pulled to the same
    // board.
    BoardScreen::LocateBoard(BoardType::toucan);
    s.Hide();
    s.Show();
    EXPECT_EQ(s.centredIndex(), IndexOf(BoardType::toucan));
    EXPECT_FALSE(BoardScreen::m_isLocateBoard);
}

// The activity's board cell opens the screen on its board.
TEST_F(BoardScreenTest, TheActivitysBoardCellOpensTheScreenOnItsBoard) {
    Own(BoardType::toucan);
    BoardScreen& s = Make();
    s.Show();
    // The screen must start out on a different board. Otherwise the check at the end would hold
    // even if the cell did nothing.
    ASSERT_NE(s.centredIndex(), IndexOf(BoardType::toucan));
    s.Hide();

    NewBoardCell& cell = engine.world().create("board cell").add<NewBoardCell>();
    cell.nowType = static_cast<int>(BoardType::toucan);
    // Called while the screen is hidden: the cell only leaves a request behind, and the following
    // Show carries it out.
    cell.GoToBuyBoards();
    s.Show();
    EXPECT_EQ(s.centredIndex(), IndexOf(BoardType::toucan));
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoard, BoardType::toucan);
}

// The requests live in several unrelated places, and the screen has to collect each of them. Each
// is checked twice: the first refresh must rebuild, and the second must not, which shows that the
// request was used up.
TEST_F(BoardScreenTest, EachRebuildRequestRebuildsOnceAndIsCleared) {
    struct Trigger {
        const char* name;
        void (*set)();
    };
    const Trigger triggers[] = {
        {"a board unlocked elsewhere",
         [] { BoardScreenManager::Instance().forceRefreshOnBoardScreen = true; }},
        {"family mode", [] { ParentsModelManager::Instance().NeedToRefreshBoardScreen = true; }},
        {"a cloud restore", [] { DataRestoreManager::NeedToRefreshBoardScreen = true; }},
        {"a changed board offer", [] { TGEventsPopupAd::hasChangedCurrentType = true; }},
        {"an event starting", [] { testkit::ScheduleEvent(TGEventType::BiggerJackpot); }},
    };
    BoardScreen& s = Make();
    s.Show();
    for (const Trigger& t : triggers) {
        // Counted before the request is made, so the expected number is exactly one more however
        // many triggers came before.
        const int built = s.buildCount();
        t.set();
        s.RefreshBoards();
        EXPECT_EQ(s.buildCount(), built + 1) << t.name;
        s.RefreshBoards();
        EXPECT_EQ(s.buildCount(), built + 1) << t.name << ": read once";
    }
    EXPECT_FALSE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
    EXPECT_FALSE(ParentsModelManager::Instance().NeedToRefreshBoardScreen);
    EXPECT_FALSE(DataRestoreManager::NeedToRefreshBoardScreen);
    // A prize-draw board's request rebuilds once and is cleared, so closing a later popup over the
    // front screen opens this screen no more.
    BoardScreen::forceCenterOnGuaJiang = true;
    int built = s.buildCount();
    s.RefreshBoards();
    s.RefreshBoards();
    EXPECT_EQ(s.buildCount(), built + 1);
    EXPECT_FALSE(BoardScreen::forceCenterOnGuaJiang);
    // While the holiday request stands, every refresh rebuilds.
    BoardScreen::forceCenterOnHolidayEvent = true;
    built = s.buildCount();
    s.RefreshBoards();
    s.RefreshBoards();
    EXPECT_EQ(s.buildCount(), built + 2);
}

// Theme index 0 is the board's own look and the custom themes start at 1. Clicking the theme
// already shown acts like the button, while clicking a different one only changes what is shown.
TEST_F(BoardScreenTest, TheShownOwnLookOfAnOwnedBoardPressesTheButtonAndAnUnownedThemeDoesNothing) {
    Own(BoardType::bouncer);
    BoardScreen& s = Make();
    s.Show();
    BoardScreenManager& m = BoardScreenManager::Instance();
    m.currentlyShownBoard = BoardType::bouncer;
    m.currentlyShownThemeIndex = 0;
    s.ClickedHoverboardTheme(0);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::bouncer)
        << "the own look comes with the board: pressing it again selects the board";

    constexpr BoardType themed = BoardType::cloudBoard;
    m.currentlyShownBoard = themed;
    m.currentlyShownThemeIndex = 1;
    const int coins = PlayerInfo::Instance().amountOfCoins();
    // The theme is already shown but neither it nor its board is owned, so the click must neither
    // select the board nor spend coins.
    s.ClickedHoverboardTheme(1);
    EXPECT_EQ(m.currentlyShownThemeIndex, 1);
    EXPECT_EQ(PlayerInfo::Instance().Boards().currentHoverboard(), BoardType::bouncer);
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    // The carousel counts the own look as 0, so shown index 1 is custom theme 0 in the catalogue.
    // That is why the two numbers differ by one.
    EXPECT_FALSE(PlayerInfo::Instance().Boards().hoverboardCustomizationData().IsThemeOwned(
        themed, HoverboardThemes::GetThemeIdentifier(themed, 0)));

    s.ClickedHoverboardTheme(2);
    EXPECT_EQ(m.currentlyShownThemeIndex, 2) << "another theme is shown";
}

TEST_F(BoardScreenTest, ACentringOnTheEventsBoardNeedsABoardName) {
    BoardScreen& s = Make();
    s.Show();
    const int plain = IndexOf(BoardType::normal), cloud = IndexOf(BoardType::cloudBoard);
    ASSERT_GE(cloud, 0);
    BoardScreenManager& m = BoardScreenManager::Instance();

    // The value matches no board, so there is nothing to centre on. The request is still cleared;
    // if it stayed set, a later refresh with a valid value would move the carousel unexpectedly.
    testkit::SetEventValue("no such board");
    m.forceCenterOnSpecificBoard = true;
    s.RefreshBoards();
    EXPECT_EQ(s.centredIndex(), plain) << "the carousel stays where it was";
    EXPECT_FALSE(m.forceCenterOnSpecificBoard);

    // The event value is matched against the board's name in BoardType, so it is written exactly
    // as the enumerator is.
    testkit::SetEventValue("cloudBoard");
    m.forceCenterOnSpecificBoard = true;
    m.comingFromHoverboardCustomizationPopup = true;
    s.RefreshBoards();
    EXPECT_EQ(s.centredIndex(), cloud);
    EXPECT_EQ(m.currentlyShownBoard, BoardType::cloudBoard);
    EXPECT_FALSE(m.comingFromHoverboardCustomizationPopup);
}

// The shown board is set directly on the manager and the texts are refreshed by hand, so the
// sticker rules are tested without moving the carousel.
TEST_F(BoardScreenTest, StickersPreferTheEventThenTheGiftThenTheLimitedOffer) {
    BoardScreen& s = Make();
    BoardScreenManager& m = BoardScreenManager::Instance();
    m.currentlyShownThemeIndex = 0;

    m.currentlyShownBoard = BoardType::starboard;  // free, not owned
    s.UpdateNamesAndButtons();
    EXPECT_EQ(s.sticker(), BoardScreen::StickerType::Gift);

    // The starboard still qualifies for the gift sticker here. Now that the event names the same
    // board both stickers apply, and the event's one wins.
    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard);
    testkit::SetEventValue("starboard");
    s.UpdateNamesAndButtons();
    EXPECT_EQ(s.sticker(), BoardScreen::StickerType::Event);

    testkit::ClearEvent();
    // The not-owned round has to come first, because owning the board is not undone between the
    // rounds. The limited sticker is expected in both.
    for (bool owned : {false, true}) {
        if (owned) Own(BoardType::horseBoard);
        m.currentlyShownBoard = BoardType::horseBoard;
        s.UpdateNamesAndButtons();
        EXPECT_EQ(s.sticker(), BoardScreen::StickerType::Limited) << owned;
    }
    m.currentlyShownBoard = BoardType::normal;
    s.UpdateNamesAndButtons();
    EXPECT_EQ(s.sticker(), BoardScreen::StickerType::None);
}

// The countdown is made from its template at set-up and runs for the event's board until the event
// ends; an owned board shows none.
TEST_F(BoardScreenTest, TheCountdownRunsForTheEventsBoardNotOwnedAndHidesOtherwise) {
    BoardScreen& s = Make();
    ASSERT_NE(s.timerHelper, nullptr);
    EXPECT_EQ(s.timerHelper->node().parent(), s.TimerParent);
    // The countdown exists from Init onwards but stays hidden until a board needs it.
    EXPECT_FALSE(s.timerHelper->node().isActiveSelf());
    BoardScreenManager& m = BoardScreenManager::Instance();
    m.currentlyShownThemeIndex = 0;

    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard);
    testkit::SetEventValue("starboard");
    // Without time left the countdown would have nothing to run for, and the checks below would
    // fail for a reason that has nothing to do with the screen.
    ASSERT_GT(TGEventsManagerController::instance().TimeLeftInSeconds(), 0);
    m.currentlyShownBoard = BoardType::starboard;
    s.UpdateUIElements();
    EXPECT_TRUE(s.timerHelper->node().isActiveSelf());
    EXPECT_TRUE(s.timerHelper->isRunning());

    m.currentlyShownBoard = BoardType::normal;
    s.UpdateUIElements();
    // The helper must be stopped as well as hidden, so that it does not go on counting for a board
    // that is no longer shown.
    EXPECT_FALSE(s.timerHelper->node().isActiveSelf());
    EXPECT_FALSE(s.timerHelper->isRunning());
}

// A board event starting while the screen is up reaches the info panel at once: the shown board's
// countdown runs for the event; once the screen is hidden, a starting event leaves it alone.
TEST_F(BoardScreenTest, ABoardEventStartingWhileShownStartsTheShownBoardsCountdown) {
    BoardScreen& s = Make();
    s.Show();
    BoardScreenManager& m = BoardScreenManager::Instance();
    m.currentlyShownBoard = BoardType::starboard;
    m.currentlyShownThemeIndex = 0;
    s.UpdateUIElements();
    // No event is on yet, so the countdown seen further down can only come from the event that
    // starts next.
    ASSERT_FALSE(s.timerHelper->node().isActiveSelf());

    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard, "starboard");
    testkit::SetEventValue("starboard");
    // There is no refresh call between the event's start and this check. The screen has to react
    // to the event by itself.
    EXPECT_TRUE(s.timerHelper->node().isActiveSelf());

    s.Hide();
    // Switched off by hand so that the next event has something visible to change if the hidden
    // screen were still listening.
    s.timerHelper->node().activate(false);
    testkit::ScheduleEvent(TGEventType::ExpiredLimitedBoard, "starboard", 2);
    EXPECT_FALSE(s.timerHelper->node().isActiveSelf());
}

// The setting is split at the semicolons into one part for each of the three labels, and the
// blanks around each part are removed. Only "{0}" is filled in, with the board's name for the
// expired-limited event. "{1}" and the lone "{" come out as written, so a stray brace in a setting
// cannot break the text.
TEST_F(BoardScreenTest, RibbonTextsFromTheSettingsAreTrimmedAndNeverReadAsFormats) {
    BoardScreen& s = Make();
    ASSERT_EQ(s.ribbonLabels.size(), 3u);
    OnlineSettings::SetForTests({{"event_ribbon_text", "  Limited ; board  ;{0} for {1} days {"}});
    const std::string boardName = Strings::Get(std::string_view("HOVERBOARD_CLOUDBOARD"));

    testkit::ScheduleEvent(TGEventType::ExpiredLimitedBoard, "cloudBoard");
    s.ActivateEventRibbon(true);
    EXPECT_EQ(s.ribbonLabels[0]->text, "Limited");
    EXPECT_EQ(s.ribbonLabels[1]->text, "board");
    EXPECT_EQ(s.ribbonLabels[2]->text, boardName + " for {1} days {");

    // This kind of event puts no board name into the text, so even "{0}" is shown as it stands.
    testkit::ScheduleEvent(TGEventType::SpecialPowerBoard, "cloudBoard");
    s.ActivateEventRibbon(true);
    EXPECT_EQ(s.ribbonLabels[2]->text, "{0} for {1} days {");

    // Too few parts leave the texts as they were.
    testkit::MergeSettings({{"event_ribbon_text", "only;two"}});
    // Two parts cannot fill three labels. None of them is touched, so the first still shows the
    // earlier text and not "only".
    s.ActivateEventRibbon(true);
    EXPECT_EQ(s.ribbonLabels[0]->text, "Limited");
}

// The rider comes from the scene's model controller: it stands on the screen's own stage while the
// screen is up, follows the centred board, and hiding clears it and gives the anchor back.
TEST_F(BoardScreenTest, TheRiderStandsThroughTheModelControllerAndGoesWhenTheScreenHides) {
    // Has to come before the avatar template is cloned, since that template names CharacterModel
    // as its component.
    CharacterModel::registerParts();
    eng::World& w = engine.world();
    eng::Node& frontAnchor = w.create("FrontAnchor");
    UIModelController& models = w.create("Models").add<UIModelController>();
    models.CharacterAnchor = &frontAnchor;
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"Rider","components":[{"type":"CharacterModel"}]})"), "rider");
    ASSERT_EQ(UIModelController::Instance(), &models);
    // The front screen's avatar is up when the screen opens.
    models.ActivateCharacterModel();
    // The avatar stands under the front anchor before the board screen opens. This is the state
    // that the screen borrows the controller from and has to give back.
    ASSERT_EQ(frontAnchor.children().size(), 1u);

    Own(BoardType::bouncer);
    BoardScreen& s = Make();
    s.Show();
    CharacterModel* rider = models.GetActiveCharacterModel();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(models.currentActivatedScreenModel(), UIModelController::ModelScreen::Boards);
    // Checked before the grandparent is read below. The rider hangs under an anchor node, and that
    // anchor hangs under the stage.
    ASSERT_NE(rider->node().parent(), nullptr);
    EXPECT_EQ(rider->node().parent()->parent(), s.modelStage->stage) << "drawn by the screen's stage";
    EXPECT_EQ(rider->node().layer(), s.modelStage->stage->layer());
    EXPECT_EQ(models.currentlyShownHoverboard(), BoardType::normal);

    engine.runFrames(1);
    TapAt(IndexOf(BoardType::bouncer));
    engine.runFrames(3);
    EXPECT_EQ(models.currentlyShownHoverboard(), BoardType::bouncer);
    // Compares the pointers: changing boards must reuse the rider and not replace it with a new
    // one.
    EXPECT_EQ(models.GetActiveCharacterModel(), rider) << "the same rider changes boards";

    // A board centred by a request brings the rider back to the boards model screen after another
    // screen took the controller.
    models.ActivateCharacterModel();
    ASSERT_NE(models.currentActivatedScreenModel(), UIModelController::ModelScreen::Boards);
    // Only leaves the request behind; nothing moves yet. The event fired on the next line makes
    // the open screen refresh, and that refresh picks the request up.
    BoardScreen::LocateBoard(BoardType::normal);
    HoverboardManager::OnThemeActiveStateChanged().invoke(HoverboardManager::BoardAbility::None);
    EXPECT_EQ(s.centredIndex(), IndexOf(BoardType::normal));
    EXPECT_EQ(models.currentActivatedScreenModel(), UIModelController::ModelScreen::Boards);
    ASSERT_NE(models.GetActiveCharacterModel(), nullptr);
    EXPECT_EQ(models.GetActiveCharacterModel()->node().parent()->parent(), s.modelStage->stage);

    // Taken before Hide, because afterwards the controller has no active model from which to reach
    // the anchor.
    eng::Node* riderAnchor = models.GetActiveCharacterModel()->node().parent();
    s.Hide();
    EXPECT_EQ(models.GetActiveCharacterModel(), nullptr);
    EXPECT_TRUE(riderAnchor->children().empty());
    // The controller again points at the anchor it had before the screen opened, so the front
    // screen's avatar will stand in its old place.
    EXPECT_EQ(models.CharacterAnchor.get(), &frontAnchor);
}

}  // namespace
