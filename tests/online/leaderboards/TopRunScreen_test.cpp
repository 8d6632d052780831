// The tournament's ranking screen on the shipped layout: the entry list of each state (a header per
// band, players in light and dark rows, an empty row for a band without players), the panels, the
// recycling list's rows with their medals and the own row, the refreshes folded into one every five
// seconds, the offline panel's retry that reloads the screen, and the introduction popup that leads
// from the front screen to it.
#include "online/leaderboards/TopRunScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/net/Reach.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/TopRunRewards.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/ScrollTo.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using testkit::HttpStub;
using T = TopRunCellType;

std::string WeekDoc(const std::string& info, bool withReward) {
    return R"({"week":43,"limitTime":0,"day":3,"list":{"scores":[500000,250000,100000,10000,0],"info":[)" +
           info + "]}" +
           (withReward ? R"(,"oldlist":{"info":[{"userid":"me","score":300000,"topRank":2}]})"
                       : std::string()) +
           "}";
}

const char* const kPlayers =
    R"({"userid":"a","score":400000,"nick":"A","topRank":1},{"userid":"me","score":300000,"nick":"M"},)"
    R"({"userid":"b","score":260000,"nick":"B","topRank":5},{"userid":"c","score":5000,"nick":"C"})";

class TopRunScreenTest : public ::testing::Test {
  protected:
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
    Tournament& t = Tournament::Instance();

    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("me");
        t = Tournament{};
        t.Init();
        eng::Application::resetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        testkit::MakeMenuScene(engine);
    }
    void TearDown() override {
        stub.release();
        settle();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Application::resetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        TopRunCountdown::StopCountdown();
        RewardManager::ResetForTests();
        t = Tournament{};
        PlayerInfo::Reset();
    }
    // Until nothing has been in flight for a second and a half of the network's clock: the ranking
    // reads its reply at its next once-a-second poll.
    void settle() {
        for (int quiet = 0, i = 0; quiet < 15 && i < 6000; ++i) {
            quiet = net::WebTransfer::inFlight() > 0 ? 0 : quiet + 1;
            if (quiet > 0) net::NetClock::advanceForTesting(0.1);
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    TopRunOnlineScreen* open() {
        UIScreenController::PushScreen("TopRunUI");
        engine.runFrame(1.0 / 60);
        return dynamic_cast<TopRunOnlineScreen*>(UIScreenController::GetScreenFromCache("TopRunUI"));
    }
    static std::vector<T> Kinds(const std::vector<TopRunCell>& cells) {
        std::vector<T> out;
        for (const auto& c : cells) out.push_back(c.cellType);
        return out;
    }
    static eng::Node* Find(eng::Node& root, const std::string& name) {
        if (root.name() == name) return &root;
        for (const auto& c : root.children())
            if (eng::Node* n = Find(*c, name)) return n;
        return nullptr;
    }
};

TEST_F(TopRunScreenTest, TheEntriesFollowTheBands) {
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(kPlayers, false))));
    const auto rows = TopRunOnlineScreen::BuildRows(t);
    // Band 1 empty, band 2 three players (dark, light, dark), band 3 empty, band 4 empty, band 5 one.
    EXPECT_EQ(Kinds(rows.cells),
              (std::vector<T>{T::HEADER_NO_WIDGET, T::EMPTY_CELL, T::HEADER, T::PLAYER, T::PLAYER, T::PLAYER,
                              T::HEADER, T::EMPTY_CELL, T::HEADER, T::EMPTY_CELL, T::HEADER, T::PLAYER}));
    EXPECT_EQ(rows.cells[0].bestScore, 500000);
    EXPECT_EQ(rows.cells[2].bestScore, 250000);
    EXPECT_EQ(rows.cells[10].bestScore, 0);
    EXPECT_TRUE(rows.cells[3].useDarkColour);
    EXPECT_FALSE(rows.cells[4].useDarkColour);
    EXPECT_EQ(rows.cells[4].player->publicKey, "me");
    EXPECT_EQ(TopRunOnlineScreen::StateOf(t), TopRunStates::NORMAL);
    EXPECT_FLOAT_EQ(rows.allScrollHeight,
                    367 - (367 - 15 - 33 - 15 - 34 - 34 - 49 - 15 - 33 - 15 - 33 - 15) + 32);

    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(kPlayers, true))));
    EXPECT_EQ(TopRunOnlineScreen::StateOf(t), TopRunStates::RESULTS);
    // Back to the default week: offline, and last week's result is gone with it.
    t.Init();
    EXPECT_EQ(TopRunOnlineScreen::StateOf(t), TopRunStates::OFFLINE);
    EXPECT_FALSE(t.HasReward());
    // The offline week: four empty bands, the lowest one not counted.
    EXPECT_EQ(Kinds(TopRunOnlineScreen::BuildRows(t).cells),
              (std::vector<T>{T::HEADER_NO_WIDGET, T::EMPTY_CELL, T::HEADER, T::EMPTY_CELL, T::HEADER,
                              T::EMPTY_CELL, T::HEADER, T::EMPTY_CELL}));
}

// The list's top edge hangs under the panel of the week's state: 5 below the week panel's node, which
// stands at 414 in its holder (17 below it, at 363, while last week's reward waits), or 5 below the
// offline panel's; its bottom edge on the list's bottom (16 above on a notched screen, once). A refresh
// that changes the state places the edges at once, before the next frame.
TEST_F(TopRunScreenTest, TheListHangsUnderThePanelOfTheState) {
    HNotchSupport::SetForTests(true);
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    ui::Panel& panel = *screen->_scrollPanel;
    ASSERT_TRUE(panel.bottomAnchor.isSet());
    const float scale = panel.node().xform().lossyScale().y;
    auto below = [&](const eng::Node& n) {
        return (n.xform().position().y - panel.worldClipRect().yMax()) / scale;
    };
    auto bottom = [&] {
        return (panel.worldClipRect().yMin() - panel.bottomAnchor.target->xform().position().y) / scale;
    };
    struct Case {
        const char* doc;  // none: the default week, offline
        bool reward;
        bool offline;
        float gap, y;
    };
    const Case cases[] = {{nullptr, false, true, 5, 0},
                          {kPlayers, false, false, 5, 414},
                          {kPlayers, true, false, 17, 363},
                          {nullptr, false, true, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reward << c.offline);
        if (c.doc)
            ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(c.doc, c.reward))));
        else
            t.Init();
        screen->ResetAndRefresh();
        const eng::Node& target = c.offline ? *screen->_offlineState : *screen->_normalState;
        EXPECT_EQ(panel.topAnchor.target, &target);
        EXPECT_NEAR(below(target), c.gap, 0.01f);
        EXPECT_NEAR(bottom(), 16.0f, 0.01f);
        if (!c.offline) {
            EXPECT_FLOAT_EQ(screen->_normalState->xform().localPosition().y, c.y);
        }
    }
    screen->Hide();
    screen->Show();
    EXPECT_NEAR(bottom(), 16.0f, 0.01f) << "the notch's room once";
    HNotchSupport::ResetForTests();
}

TEST_F(TopRunScreenTest, TheScreenShowsTheRowsAndTheResultsPanel) {
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(kPlayers, true))));
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_topRunListView, nullptr);
    EXPECT_TRUE(screen->_resultState->isActiveSelf());
    EXPECT_TRUE(screen->_normalState->isActiveSelf());
    EXPECT_FALSE(screen->_offlineState->isActiveSelf());
    EXPECT_EQ(eng::Prefs::getString("LastScreenFromFriendsButton"), "TopRunUI");

    // The recycling list made rows from the templates: the players' names and medals, the own row.
    int players = 0;
    bool ownRow = false, diamond = false;
    for (const auto& c : screen->_topRunListView->GetActiveContainers()) {
        auto* cell = c->model->get<TopRunPlayerCell>();
        if (!cell) continue;
        ++players;
        if (cell->isOwnRow()) {
            ownRow = true;
            EXPECT_EQ(cell->_background->color, eng::Color(Globals::ME_ITEM_BACKGROUND_COLOR));
            // Last week's reward still waits: no medal on the own row yet.
            EXPECT_FALSE(cell->_medal->node().isActiveSelf());
        }
        if (cell->currentPlayer().publicKey == "a") {
            diamond =
                cell->_medal->node().isActiveSelf() && cell->_medal->spriteName == "icon_diamond_medal_big";
            EXPECT_EQ(cell->_score->text, "400000");
            // No badge: the medal spans 2 to 20 across and -15 to 9 up from its spot.
            const eng::Node* spot = Find(cell->node(), "MedalSpot");
            ASSERT_NE(spot, nullptr);
            const eng::Vec3 at = spot->xform().position();
            const auto corners = cell->_medal->worldCorners();  // bottom-left, top-left, top-right, ...
            EXPECT_NEAR(corners[0].x - at.x, 2.0f, 0.01f);
            EXPECT_NEAR(corners[2].x - at.x, 20.0f, 0.01f);
            EXPECT_NEAR(corners[0].y - at.y, -15.0f, 0.01f);
            EXPECT_NEAR(corners[2].y - at.y, 9.0f, 0.01f);
        }
        if (cell->currentPlayer().publicKey == "b") {
            EXPECT_FALSE(cell->_medal->node().isActiveSelf());
            // No social picture: the placeholder, shown with the competitor icon for a player
            // without a role.
            ASSERT_NE(cell->dummyImage, nullptr);
            EXPECT_EQ(cell->_picture->texture, cell->dummyImage);
            EXPECT_FALSE(cell->_picture->node().isActiveSelf());
            TopRun::Internal::Player noRole = cell->currentPlayer();
            noRole.roleName.clear();
            // A reused row drops the last player's portrait until the new one's comes.
            ASSERT_NE(cell->characterUITexture, nullptr);
            cell->characterUITexture->texture = cell->dummyImage;
            cell->characterUITexture->node().activate(true);
            cell->InitCell(nullptr, nullptr, false, false, noRole, true, 2, false);
            EXPECT_TRUE(cell->_picture->node().isActiveSelf());
            EXPECT_TRUE(cell->_competitorIcon->node().isActiveSelf());
            EXPECT_EQ(cell->characterUITexture->texture, nullptr);
            EXPECT_FALSE(cell->characterUITexture->node().isActiveSelf());
            // The own row filled over it: the other player's picture and competitor mark go.
            TopRun::Internal::Player me = noRole;
            me.publicKey = "me";
            // A board this build does not show turns plain, in the record given to the row too.
            using Rovurirediz::BoardType;
            const bool plainMade =
                HoverboardManager::ConvertType(BoardType::DragonBoard) == BoardType::normal;
            me.hoverboardType = plainMade ? BoardType::DragonBoard : BoardType::normal;
            const BoardType shown = HoverboardManager::ConvertType(me.hoverboardType);
            cell->InitCell(nullptr, nullptr, false, false, me, true, 2, false);
            EXPECT_EQ(me.hoverboardType, shown);
            EXPECT_EQ(cell->currentPlayer().hoverboardType, shown);
            ASSERT_TRUE(cell->isOwnRow());
            EXPECT_FALSE(cell->_picture->node().isActiveSelf());
            EXPECT_FALSE(cell->_competitorIcon->node().isActiveSelf());
        }
        EXPECT_EQ(cell->_name->overflow, ui::Overflow::ResizeFreely) << "names are never cut";
    }
    // While the reward waits the week panel stands lower and the list's top edge with it: the last
    // band's player is made once the list is scrolled to its end.
    EXPECT_EQ(players, 3);
    auto* scroller = screen->_scrollPanel->node().get<ui::Scroller>();
    ASSERT_NE(scroller, nullptr);
    testkit::ScrollListTo(*scroller, 1.0f);
    engine.runFrame(1.0 / 60);
    bool last = false;
    for (const auto& c : screen->_topRunListView->GetActiveContainers())
        if (auto* cell = c->model->get<TopRunPlayerCell>(); cell && cell->currentPlayer().publicKey == "c")
            last = true;
    EXPECT_TRUE(last);
    EXPECT_TRUE(ownRow);
    EXPECT_TRUE(diamond);
    // The row kept its own copy: the tournament's records are as loaded.
    EXPECT_EQ(t.ListPlayers().size(), 4u);

    // Collecting: the medals are paid, the panel turns normal at the next rebuild.
    auto* collect = Find(screen->node(), "CollectButton");
    ASSERT_NE(collect, nullptr);
    ASSERT_NE(collect->get<TopRunResultsButton>(), nullptr);
    collect->get<TopRunResultsButton>()->OnClick();
    EXPECT_EQ(PlayerInfo::Instance().AmountOfMedals(), 10);
    screen->ResetAndRefresh();
    EXPECT_FALSE(screen->_resultState->isActiveSelf());
}

// The list opens at the place the layout's value gives: moved up by c = min(379 - H/2 - myYPosition,
// allScrollHeight - H), never above its top, with the clip moved the other way so the window stays.
TEST_F(TopRunScreenTest, ALongListOpensAtThePlaceOfTheLayout) {
    // Twenty players: a list longer than the view.
    std::string info;
    for (int i = 0; i < 20; ++i) {
        if (!info.empty()) info += ',';
        info += R"({"userid":")" + (i == 10 ? std::string("me") : "p" + std::to_string(i)) + R"(","score":)" +
                std::to_string(480000 - i * 20000) + "}";
    }
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(info, false))));
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->_scrollPanel, nullptr);
    const float H = screen->_scrollPanel->clipRegion.w;
    ASSERT_GT(screen->allScrollHeight, H);
    eng::Node& list = screen->_topRunListView->node();
    auto firstTop = [&] {
        const auto& rows = screen->_topRunListView->GetActiveContainers();
        float first = rows.empty() ? -1.0f : rows.front()->top;
        for (const auto& c : rows) first = std::min(first, c->top);
        return first;
    };
    struct Case {
        float myY, c;
    };
    const float d = screen->allScrollHeight - H;
    const Case cases[] = {
        {367, 0},                                // the shipped value: the top band
        {379 - H / 2 - 40, 40},                  // 40 units down the list
        {-10000, d},                             // never past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.myY);
        screen->myYPosition = c.myY;
        screen->Show();
        engine.runFrame(1.0 / 60);
        EXPECT_FLOAT_EQ(list.xform().localPosition().y, c.c);
        EXPECT_FLOAT_EQ(screen->_scrollPanel->clipOffset().y, -c.c);
        EXPECT_LE(firstTop(), c.c) << "rows cover the window's top";
    }
    screen->myYPosition = 367;

    // A week whose rows all fit opens at its top, however far down the own row is.
    t.Init();
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(R"({"userid":"me","score":5000})", false))));
    screen->ResetAndRefresh();
    screen->Show();
    engine.runFrame(1.0 / 60);
    const auto& rows = screen->_topRunListView->GetActiveContainers();
    ASSERT_FALSE(rows.empty());
    float first = rows.front()->top;
    for (const auto& c : rows) first = std::min(first, c->top);
    EXPECT_FLOAT_EQ(first, 0.0f) << "the list is not moved";
}

// A board this build does not show turns plain in the row, and the tournament's record of the
// player shows the same board from then on (the next-player panel and the portraits read it).
TEST_F(TopRunScreenTest, ARowWritesTheBoardItShowsIntoTheTournamentsRecord) {
    using Rovurirediz::BoardType;
    struct SimBack {
        bool had;
        ~SimBack() { Globals::hasSIM = had; }
    } simBack{Globals::hasSIM};
    Globals::hasSIM = false;
    ASSERT_EQ(HoverboardManager::ConvertType(BoardType::DragonBoard), BoardType::normal);
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(
        WeekDoc(R"({"userid":"a","score":400000,"nick":"A","role":"x","Hoverboard":"45"})", false))));
    auto boardOfA = [&] {
        for (const auto& p : t.GetPlayersForRank(1))
            if (p.publicKey == "a") return p.hoverboardType;
        return BoardType{};
    };
    ASSERT_EQ(boardOfA(), BoardType::DragonBoard);
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    bool filled = false;
    for (const auto& c : screen->_topRunListView->GetActiveContainers())
        if (auto* cell = c->model->get<TopRunPlayerCell>(); cell && cell->currentPlayer().publicKey == "a")
            filled = cell->currentPlayer().hoverboardType == BoardType::normal;
    EXPECT_TRUE(filled);
    EXPECT_EQ(boardOfA(), BoardType::normal);
}

// A player without a role name shows the social picture with the competitor mark: the avatar sprite
// of a reused row (the last player's) stays hidden beside it.
TEST_F(TopRunScreenTest, ARowRefilledWithoutARoleNameHidesTheLastPlayersAvatar) {
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(kPlayers, false))));
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    TopRunPlayerCell* row = nullptr;
    for (const auto& c : screen->_topRunListView->GetActiveContainers())
        if (auto* cell = c->model->get<TopRunPlayerCell>(); cell && cell->currentPlayer().publicKey == "b")
            row = cell;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->spriteProfile->node().isActiveSelf()) << "the named player's avatar";
    TopRun::Internal::Player noRole = row->currentPlayer();
    noRole.roleName.clear();
    row->InitCell(nullptr, nullptr, false, false, noRole, true, 2, false);
    EXPECT_FALSE(row->spriteProfile->node().isActiveSelf());
    EXPECT_TRUE(row->_picture->node().isActiveSelf());
    EXPECT_TRUE(row->_competitorIcon->node().isActiveSelf());
}

TEST_F(TopRunScreenTest, ChangesWithinFiveSecondsFoldIntoOneRebuild) {
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(WeekDoc(kPlayers, false))));
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    const int start = screen->rebuilds();
    ASSERT_TRUE(screen->refreshRunning());
    for (int i = 0; i < 4; ++i) screen->TournamentChanged();
    EXPECT_EQ(screen->rebuilds(), start);
    // A ranking reply two seconds on redraws at once; the first wait still ends on its own time and
    // draws the folded changes, and the reply's wait then has nothing left to draw.
    for (int i = 0; i < 2 * 60; ++i) engine.runFrame(1.0 / 60);
    screen->ResetAndRefresh();
    EXPECT_EQ(screen->rebuilds(), start + 1);
    for (int i = 0; i < 4 * 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(screen->rebuilds(), start + 2);
    for (int i = 0; i < 2 * 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(screen->rebuilds(), start + 2);
    EXPECT_FALSE(screen->refreshRunning());
    // A change folded in before the screen is left is drawn five seconds after its next showing.
    screen->ResetAndRefresh();
    screen->TournamentChanged();
    EXPECT_EQ(screen->rebuilds(), start + 3);
    UIScreenController::PushScreen("RealRankUI");
    engine.runFrame(1.0 / 60);
    ASSERT_FALSE(screen->node().isActiveInTree());
    UIScreenController::BackToPrevious();
    engine.runFrame(1.0 / 60);
    ASSERT_TRUE(screen->node().isActiveInTree());
    const int shown = screen->rebuilds();
    for (int i = 0; i < 6 * 60; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(screen->rebuilds(), shown + 1);
}

TEST_F(TopRunScreenTest, TheOfflinePanelRetriesAndTheReplyRedrawsTheScreen) {
    TopRunOnlineScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_offlineState->isActiveSelf());
    EXPECT_FALSE(screen->_normalState->isActiveSelf());
    stub.route(
        "/game/toprunrank",
        HttpStub::Reply{200, R"({"code":0,"data":)" + WeekDoc(kPlayers, false) + "}", "application/json"});
    auto* retry = Find(screen->node(), "TryAgain");
    ASSERT_NE(retry, nullptr);
    auto* offline = retry->get<TopRunOfflineStateHelper>();
    ASSERT_NE(offline, nullptr);
    offline->OnClick();
    EXPECT_EQ(offline->state(), RealRankOfflineStateHelper::OfflineState::Loading);
    settle();
    EXPECT_EQ(stub.requestCount("/game/toprunrank"), 1u);
    EXPECT_EQ(t.weekSequenceId, 42);
    EXPECT_FALSE(screen->_offlineState->isActiveSelf());
    EXPECT_TRUE(screen->_normalState->isActiveSelf());
    int players = 0;
    for (const auto& c : screen->_topRunListView->GetActiveContainers())
        if (c->model->get<TopRunPlayerCell>()) ++players;
    EXPECT_EQ(players, 4);
}

// The introduction: the crown's look only with a SIM card and the tournament switch on, the medal
// titles always; OK goes on to the ranking from the front screen and only closes elsewhere.
TEST_F(TopRunScreenTest, TheIntroductionShowsTheCrownWhereItIsOnAndLeadsFromTheFrontScreen) {
    const bool hadSim = Globals::hasSIM;
    struct Case {
        bool sim, on;
        const char* under;
        bool king, toRanking;
    } cases[] = {{true, true, "FrontUI", true, true},
                 {false, true, "FrontUI", false, true},
                 {true, false, "TopRunUI", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.under) + (c.king ? " king" : ""));
        Globals::hasSIM = c.sim;
        OnlineSettings::SetForTests({{"IsToprunOn", c.on ? "true" : "false"}});
        UIScreenController::PushScreen(c.under);
        UIScreenController::QueuePopup("TopRunPopup");
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
        auto* popup = dynamic_cast<TopRunPopup*>(UIScreenController::GetScreenFromCache("TopRunPopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "TopRunPopup");
        EXPECT_EQ(popup->kingIcon->node().isActiveSelf(), c.king);
        EXPECT_EQ(popup->line1Big->node().isActiveSelf(), !c.king);
        // The popup is kept between showings: a crown title left from the crown's look would stand
        // over the lines of the other.
        EXPECT_EQ(popup->crownTitle->node().isActiveSelf(), c.king);
        EXPECT_EQ(popup->diamondTitle->text, Strings::Get("TOPRUN_RANK_1_MEDAL"));
        EXPECT_EQ(popup->bronzeTitle->text, Strings::Get("TOPRUN_RANK_4_MEDAL"));
        EXPECT_EQ(eng::Color32(popup->_infoTextBackground->color),
                  c.king ? GlobalColors::TOPRUN_POPUP_KING_BACKGOUND
                         : GlobalColors::TOPRUN_POPUP_TEXT_BACKGROUND_PURPLE);
        const std::size_t depth = UIScreenController::screenStack().size();
        popup->OKClicked();
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
        EXPECT_FALSE(UIScreenController::IsPopupInQueue("TopRunPopup"));
        EXPECT_EQ(UIScreenController::GetTopScreenName(), c.toRanking ? "TopRunUI" : c.under);
        EXPECT_EQ(UIScreenController::screenStack().size(), depth + (c.toRanking ? 1 : 0));
    }
    Globals::hasSIM = hadSim;
    OnlineSettings::SetForTests({});
}

}  // namespace
