#include "pvp/league/HLeagueMatchHallOfFame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/platform/Application.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/RealRankBlocks.h"
#include "pvp/league/LeagueMatchMainUI.h"
#include "pvp/league/LeagueMatchRankUI.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "shop/vip/VipPopups.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/WrapContent.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

using Json = MyJsonData::Json;

// The hub with the final's ranking held by the league manager, as a load of match key 3 leaves it.
struct HallOfFame : ::testing::Test {
    testkit::ScopedDataPath data;
    eng::Engine engine;

    void SetUp() override {
        PlayerInfo::Instance().corvalaUserId("me");
        LeagueMatchMgr::Instance().ResetForTests();
        eng::Application::setPlaying(true);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        testkit::MakeMenuScene(engine).HoldSlideInsForTests();
        UseShippedStrings("chinese");
    }
    void TearDown() override {
        Strings::SetLoader({});
        Strings::Unload();
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        LeagueMatchMgr::Instance().ResetForTests();
        PlayerInfo::Instance().corvalaUserId("");
        eng::Application::resetForTests();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 30);
    }
    // A final ranking of the given ranks in list order, the local player at ownIndex.
    static void hold(std::initializer_list<int> ranks, int ownIndex = 0) {
        Json list = Json::array();
        int i = 0;
        for (int rank : ranks) {
            // the third entry a super VIP
            list.push_back({{"userid", i == ownIndex ? std::string("me") : "p" + std::to_string(i)},
                            {"nick", "n" + std::to_string(i)},
                            {"rank", rank},
                            {"score", 300 - 10 * i},
                            {"Character", "1"},
                            {"Hoverboard", "0"},
                            {"SuperVIP", i == 2 ? 1 : 0}});
            ++i;
        }
        LeagueMatchMgr& m = LeagueMatchMgr::Instance();
        ASSERT_TRUE(m.ReadRank(Json{{"data", {{"currank", 1}, {"ranklist", list}}}}, 3, 0));
        m.RememberRankRequest(3, true);
    }
    HLeagueMatchHallOfFame& open() {
        UIScreenController::PushScreen("RealPVPLeagueMatch");
        frames(2);
        auto* hub =
            dynamic_cast<LeagueMatchMainUI*>(UIScreenController::GetScreenFromCache("RealPVPLeagueMatch"));
        EXPECT_NE(hub, nullptr);
        hub->ClickHallOfFame();
        frames(4);
        return *hub->objHallOfFame->get<HLeagueMatchHallOfFame>();
    }
};

// The podium: one model per place whose rank the top list holds, standing at the place's guide, kept
// while the list is switched, destroyed when the tab is left and made again on the next visit; a place
// whose rank is missing stays empty.
TEST_F(HallOfFame, ThePodiumPlacesStandAsModelsOfTheirRanksWhileTheTabShows) {
    hold({1, 2, 4});
    HLeagueMatchHallOfFame& fame = open();
    ASSERT_EQ(fame._headers.size(), 3u);
    auto models = [&] {
        std::string shown;
        for (HHallOfFameHeader* h : fame._headers) shown += h->player3D ? '1' : '0';
        return shown;
    };
    EXPECT_EQ(models(), "110") << "rank 3 is not in the list";
    eng::Node* first = fame._headers[0]->player3D.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isActiveSelf()) << "placed at the guide once the layout settled";
    ASSERT_NE(fame.modelStage, nullptr);
    EXPECT_TRUE(fame.modelStage->shown());

    fame.OnClickBtnTop30();
    frames(1);
    EXPECT_EQ(fame._headers[0]->player3D.get(), first) << "switching the list keeps the podium";

    auto* hub =
        dynamic_cast<LeagueMatchMainUI*>(UIScreenController::GetScreenFromCache("RealPVPLeagueMatch"));
    hub->ClickMatchBtn();
    frames(1);
    EXPECT_EQ(models(), "000");
    EXPECT_FALSE(fame.modelStage->shown());
    hub->ClickHallOfFame();
    EXPECT_FALSE(fame._headers[0]->shown()) << "the name plate waits for its model";
    frames(4);
    EXPECT_EQ(models(), "110");
    EXPECT_TRUE(fame._headers[0]->shown());
}

// The list's rows: the own row reads "我" in white on its own background, a super VIP's own rank in
// red; the others their names on backgrounds alternating by rank, a super VIP's name in red (while the
// marks may show); a rank of 0 reads "未入榜" in place of the number. Four entries are more than the panel's
// three rows: the rows are recycled, and scrolled by one row the row that left the top shows the fourth
// entry.
class HallOfFameRows : public HallOfFame, public ::testing::WithParamInterface<bool> {};

TEST_P(HallOfFameRows, NameTheOwnPlayerColourBySuperVipAndMarkTheUnranked) {
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}});
    const bool hadSim = Globals::hasSIM;
    Globals::hasSIM = true;
    const bool vipOwn = GetParam();  // the own entry is the third, the super VIP, or the first
    hold({1, 2, 3, 0}, vipOwn ? 2 : 0);
    HLeagueMatchHallOfFame& fame = open();
    using C = HHallOfFameItem;
    struct Case {
        const char* name;
        const char* rank;
        const char* noRank;
        eng::Color32 nameColour, rankColour, background;
    };
    const Case ownFirst[] = {{"我", "1", "", C::_txtColorMe, C::_txtColorMe, C::_bgColorMe},
                             {"n1", "2", "", C::_txtColorOther, C::_txtColorOther, C::_bgColor1},
                             {"n2", "3", "", C::_txtColorVip, C::_txtColorOther, C::_bgColor2},
                             {"n3", "", "未入榜", C::_txtColorOther, C::_txtColorOther, C::_bgColor1}};
    const Case ownVip[] = {{"n0", "1", "", C::_txtColorOther, C::_txtColorOther, C::_bgColor2},
                           {"n1", "2", "", C::_txtColorOther, C::_txtColorOther, C::_bgColor1},
                           {"我", "3", "", C::_txtColorMe, C::_txtColorVip, C::_bgColorMe},
                           {"n3", "", "未入榜", C::_txtColorOther, C::_txtColorOther, C::_bgColor1}};
    const Case* cases = vipOwn ? ownVip : ownFirst;
    ASSERT_EQ(fame.rowCount(), 3);
    ASSERT_NE(fame._uiWrapContent, nullptr);
    ASSERT_NE(fame._scrollView, nullptr);
    auto rowOf = [&](int entry) -> const HHallOfFameItem* {
        for (eng::Node* n : fame._uiWrapContent->rows())
            if (fame._uiWrapContent->RealIndex(*n) == -entry) return n->get<HHallOfFameItem>();
        return nullptr;
    };
    // The own third entry is brought into view: its rows show entries 1 to 3.
    for (int i = vipOwn ? 1 : 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        if (i == 3 && !vipOwn) {
            EXPECT_EQ(rowOf(3), nullptr) << "three rows stand for the first three entries";
            fame._scrollView->moveRelative({0, fame._uiGrid->cellHeight, 0});
            frames(1);
        }
        const HHallOfFameItem* shown = rowOf(i);
        ASSERT_NE(shown, nullptr);
        const HHallOfFameItem& row = *shown;
        EXPECT_EQ(row._txtName->text, c.name);
        EXPECT_TRUE(row._txtName->color == eng::Color(c.nameColour));
        EXPECT_EQ(row._txtRank->text, c.rank);
        EXPECT_EQ(row._txtNoRank->text, c.noRank);
        EXPECT_TRUE(row._imgBG->color == eng::Color(c.background));
        EXPECT_TRUE(row._txtRank->color == eng::Color(c.rankColour));
        EXPECT_EQ(row._imgLocalPhoto->spriteName, "slick");
    }
    OnlineSettings::ResetForTests();
    Globals::hasSIM = hadSim;
}

INSTANTIATE_TEST_SUITE_P(HallOfFame, HallOfFameRows, ::testing::Bool());

// Each name carries its super VIP badge beside it as the name is printed: on a name plate the badge
// just before the name and the pair centred over the place, in a list row the badge just after the name.
TEST_F(HallOfFame, TheBadgesStandBesideTheNamesAsPrinted) {
    OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}});
    const bool hadSim = Globals::hasSIM;
    Globals::hasSIM = true;
    hold({1, 2, 3});
    HLeagueMatchHallOfFame& fame = open();
    auto box = [](const eng::Node& in, const eng::Node& n) {
        return ui::calculateRelativeBounds(in, n, false);
    };
    constexpr float kGap = 4.0f;  // the padding of both cells

    HHallOfFameHeader& third = *fame._headers[2];  // the super VIP's place
    auto checkPlate = [&] {
        ASSERT_TRUE(third.shown());
        ASSERT_TRUE(third._btnVip->node().isActiveSelf());
        const eng::Bounds name = box(*third._trsHeader, third._txtPlayerName->node());
        const eng::Bounds badge = box(*third._trsHeader, third._btnVip->node());
        EXPECT_NEAR(name.size().x, third._txtPlayerName->printedSize().x, 1.0f) << "the name as printed";
        EXPECT_NEAR(name.min().x - badge.max().x, kGap, 0.5f);
        EXPECT_NEAR(badge.min().x + name.max().x, 0.0f, 1.0f) << "centred on the plate";
        EXPECT_NEAR(badge.max().y, name.max().y, 0.5f) << "one row, tops level";
    };
    checkPlate();
    // Shown again after the tab was left: the places are filled while their podium is still hidden.
    auto* hub =
        dynamic_cast<LeagueMatchMainUI*>(UIScreenController::GetScreenFromCache("RealPVPLeagueMatch"));
    hub->ClickMatchBtn();
    frames(1);
    hub->ClickHallOfFame();
    frames(4);
    checkPlate();

    const HHallOfFameItem* row = nullptr;
    for (eng::Node* n : fame._uiWrapContent->rows())
        if (fame._uiWrapContent->RealIndex(*n) == -2) row = n->get<HHallOfFameItem>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->_btnVip->node().isActiveSelf());
    const eng::Node& line = row->node();
    const eng::Bounds rowName = box(line, row->_txtName->node());
    const eng::Bounds rowBadge = box(line, row->_btnVip->node());
    EXPECT_NEAR(rowName.size().x, row->_txtName->printedSize().x, 1.0f);
    EXPECT_NEAR(rowBadge.min().x - rowName.max().x, kGap, 0.5f);
    OnlineSettings::ResetForTests();
    Globals::hasSIM = hadSim;
}

// A model's top is the highest top corner of its enabled meshes' bounds, in the model's own units,
// never below 0.
TEST(HLeagueMatchHallOfFame, AModelsTopIsItsHighestEnabledMesh) {
    eng::Engine engine;
    auto mesh = [](float centreY, float halfHeight) {
        auto m = std::make_shared<eng::Mesh>();
        m->setBounds({{0, centreY, 0}, {1, halfHeight, 1}});
        return m;
    };
    struct Part {
        float centreY, halfHeight;
        bool enabled;
    };
    struct Case {
        const char* what;
        std::vector<Part> parts;
        float top;
    } cases[] = {
        {"no meshes", {}, 0.0f},
        {"the higher of two", {{2, 1, true}, {5, 2, true}}, 7.0f},
        {"a switched-off mesh does not count", {{2, 1, true}, {20, 1, false}}, 3.0f},
        {"a mesh wholly below the feet", {{-5, 1, true}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Node& model = engine.world().create("Model");
        eng::Node& body = engine.world().create("Body", &model);
        for (const Part& p : c.parts) {
            auto& r = engine.world().create("Part", &body).add<eng::MeshRenderer>();
            r.setMesh(mesh(p.centreY, p.halfHeight));
            r.setEnabled(p.enabled);
        }
        EXPECT_FLOAT_EQ(HLeagueMatchHallOfFame::ModelTop(model), c.top);
        engine.world().destroyNow(model);
    }
}

// A podium place's name plate rises from its resting place to the height of its model's top (128
// plate units per 9.8 model units, 134 at most) and goes back home when the place empties; the name is
// red for a super VIP only while super VIP marks may be shown.
TEST(HLeagueMatchHallOfFame, ThePlateStandsOverTheModelsHeadAndGoesHomeWhenThePlaceEmpties) {
    eng::Engine engine;
    eng::Node& place = engine.world().create("Place");
    auto& header = place.add<HHallOfFameHeader>();
    header._trsHeader = &engine.world().create("Header", &place);
    header._trsHeader->xform().setLocalPosition({5, -70, 2});
    header._txtPlayerName = &engine.world().create("Name", header._trsHeader).add<ui::Label>();
    const bool hadSim = Globals::hasSIM;
    struct Case {
        float height;
        float plateY;
        int superVip;
        bool vipMarks;
        eng::Color colour;
    } cases[] = {
        {4.9f, 64.0f, 0, true, header._clrRankOther},
        {9.8f, 128.0f, 1, true, header._clrRank1},
        {20.0f, 134.0f, 1, false, header._clrRankOther},
        {0.0f, 0.0f, 0, true, header._clrRankOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Globals::hasSIM = true;
        OnlineSettings::SetForTests({{"ShowSuperVIP", c.vipMarks ? "true" : "false"}});
        header.Show("n1", c.superVip, 0, false, c.height);
        EXPECT_EQ(header._txtPlayerName->text, "n1");
        EXPECT_TRUE(header._txtPlayerName->color == c.colour);
        const eng::Vec3 at = header._trsHeader->xform().localPosition();
        EXPECT_FLOAT_EQ(at.x, 5.0f);
        EXPECT_NEAR(at.y, c.plateY, 1e-3f);
        EXPECT_FLOAT_EQ(at.z, 2.0f);
        header.Hide();
        const eng::Vec3 home = header._trsHeader->xform().localPosition();
        EXPECT_FLOAT_EQ(home.y, -70.0f) << "back home";
        EXPECT_FALSE(header._txtPlayerName->node().isActiveSelf());
    }
    OnlineSettings::ResetForTests();
    Globals::hasSIM = hadSim;
}

TEST(HLeagueMatchHallOfFame, TheOwnRowIsBroughtIntoViewByWholeRowsUpToTheListsEnd) {
    struct Case {
        int ownIndex, count, visible, move;
    } cases[] = {{-1, 8, 3, 0}, {0, 8, 3, 0}, {1, 8, 3, 0}, {2, 8, 3, 1},
                 {5, 8, 3, 4},  {7, 8, 3, 5}, {2, 2, 3, 0}, {1, 2, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HLeagueMatchHallOfFame::CentreMove(c.ownIndex, c.count, c.visible), c.move)
            << c.ownIndex << " of " << c.count;
}

// A ranked player's own row below the first rows is scrolled into view in the top list, by whole rows:
// the three rows stand for the entries from there on and the list is scrolled that far; the list starts
// from its top whenever it is built anew, so switching does not add up.
TEST_F(HallOfFame, TheListScrollsTheOwnRowIntoViewByWholeRows) {
    hold({6, 1, 2, 3, 4, 5, 7, 8}, 5);
    UIScreenController::PushScreen("RealPVPLeagueMatch");
    frames(2);
    auto* hub =
        dynamic_cast<LeagueMatchMainUI*>(UIScreenController::GetScreenFromCache("RealPVPLeagueMatch"));
    ASSERT_NE(hub, nullptr);
    HLeagueMatchHallOfFame& fame = *hub->objHallOfFame->get<HLeagueMatchHallOfFame>();
    // The list's scroll view is the grid's parent.
    eng::Node& view = *fame._uiGrid->node().parent();
    const float home = view.xform().localPosition().y;
    hub->ClickHallOfFame();
    frames(8);
    ASSERT_EQ(fame._scrollView, view.get<ui::Scroller>());
    ASSERT_NE(fame._uiWrapContent, nullptr);
    const float row = fame._uiGrid->cellHeight;
    // Three rows show: the own row at index 5 of 8 needs the list 4 rows up.
    auto shown = [&] {
        std::vector<std::string> names;
        for (eng::Node* n : fame._uiWrapContent->rows())
            names.push_back(n->get<HHallOfFameItem>()->_txtName->text);
        return names;
    };
    for (const char* step : {"first showing", "switched to the top list again"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(shown(), (std::vector<std::string>{"n4", "我", "n6"}));
        // Four rows up, give or take the gap between a row's edge and its cell's (the list's top edge
        // meets the clip's).
        EXPECT_NEAR(view.xform().localPosition().y - home, 4 * row, 4.0f);
        fame.OnClickBtnTop30();
        frames(8);
    }
}

// The second stage's rank popup, shown with no ranking held, asks for it; its own row is the ranking's
// own entry as the challenge rankings' own row shows it: "-" while the player is unranked.
TEST_F(HallOfFame, TheRankPopupsOwnRowReadsADashWhileThePlayerIsUnranked) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    stub.route("/photon/getMatchRank",
               testkit::HttpStub::Reply{
                   200, R"({"code":0,"data":{"currank":"0","ranklist":[)"
                        R"({"userid":"p1","nick":"A","rank":1},{"userid":"p2","nick":"B","rank":2}]}})"});
    UIScreenController::PushPopup("RealPVPLeagueMatchRankUI");
    frames(2);
    UIScreen* popup = UIScreenController::GetScreenFromCache("RealPVPLeagueMatchRankUI");
    auto* ranks = popup ? popup->node().get<LeagueMatchRankUI>() : nullptr;
    ASSERT_NE(ranks, nullptr);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ranks->rowCount() < 2 && std::chrono::steady_clock::now() < until) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(ranks->rowCount(), 2);
    ASSERT_NE(ranks->_meRank, nullptr);
    ASSERT_NE(ranks->_meRank->_rank, nullptr);
    EXPECT_EQ(ranks->_meRank->_rank->text, "-");
    EXPECT_EQ(ranks->currentRankType, 1);
    EXPECT_FALSE(ranks->goSeeTop30Button->isActiveSelf());
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

}  // namespace
