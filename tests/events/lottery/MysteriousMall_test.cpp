// The mysterious mall: prices and the coin pack for a shortfall, the remembered rotation and its
// exclusions, the stock and order calls through the real signed client to loopback stand-ins, and the
// popup's cells on the shipped layout with their 3D models.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>
#include "../../ui/framework/ShippedStrings.h"
#include "data/store/Globals.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Root.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/MysteriousMallPopup.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/TrustedCertificates.h"
#include "shop/iap/InAppData.h"
#include "testkit/HeldNetClock.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace mallltest {

using testkit::HttpStub;
using GT = MysteriousMallData::GoodsType;

class MallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        MysteriousMallManager::ResetForTests();
        MysteriousMallManager::Random().seed(5);
    }
    void TearDown() override {
        MysteriousMallManager::ResetForTests();
        PlayerInfo::Reset();
    }
    static MysteriousMallManager& mgr() { return MysteriousMallManager::Instance(); }
    testkit::ScopedDataPath data;
};

TEST_F(MallTest, PricesAndThePackForAShortfall) {
    EXPECT_EQ(mgr().firstList().size(), 22u);
    EXPECT_EQ(mgr().secondList().size(), 10u);
    EXPECT_EQ(mgr().thirdList().size(), 7u);
    EXPECT_EQ(mgr().AllMysteriousMallList().size(), 25u);
    EXPECT_EQ(mgr().firstList().front().DiscountPrice(), 180);
    EXPECT_EQ(mgr().firstList().back().DiscountPrice(), 210);
    EXPECT_EQ(mgr().secondList().front().DiscountPrice(), 299);
    const std::pair<int, std::string_view> packs[] = {
        {1, InAppData::inAppTier59},   {60, InAppData::inAppTier59},  {61, InAppData::inAppTier60},
        {240, InAppData::inAppTier60}, {241, InAppData::inAppTier61}, {480, InAppData::inAppTier61},
        {481, InAppData::inAppTier62}};
    for (const auto& [shortfall, pack] : packs)
        EXPECT_EQ(MysteriousMallCell::PackFor(shortfall), pack) << shortfall;
}

TEST_F(MallTest, TheBackKeyRunsThePopupsCloseHandlerWhenSet) {
    mgr();
    const auto& actions = BackBtnBehaviourAndroid::FeatureBackActions();
    const auto back = actions.find("MysteriousMallPopup");
    ASSERT_NE(back, actions.end());
    ASSERT_TRUE(back->second);
    back->second();  // no handler: nothing happens
    int closes = 0;
    mgr().onClickBackButton = [&closes] { ++closes; };
    back->second();
    EXPECT_EQ(closes, 1);
    mgr().onClickBackButton = {};
}

// The full catalogue ends with the four effect skills and the two physical prizes.
TEST_F(MallTest, TheFullCatalogueEndsWithTheSkillsAndThePhysicalPrizes) {
    struct Row {
        const char* key;
        GT type;
        int price, weight;
        const char* icon;
    };
    const Row rows[] = {{"iceAndFire", GT::EffectSkill, 999, 435, "icon_effectskill1_popup"},
                        {"ghost", GT::EffectSkill, 999, 435, "Icon_Fire"},
                        {"yanHuo", GT::EffectSkill, 999, 435, "Icon_Fireworks_003"},
                        {"wing", GT::EffectSkill, 1100, 435, "Icon_Wings_68"},
                        {"HuaFei", GT::HuaFei, 1, 5, "3yuan"},
                        {"XiaoYaZai", GT::XiaoYaZai, 20, 1, "toy_xiaoyazai"}};
    const auto& all = mgr().AllMysteriousMallList();
    ASSERT_GE(all.size(), std::size(rows));
    const std::size_t first = all.size() - std::size(rows);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const MysteriousMallData& d = all[first + i];
        EXPECT_EQ(d.GoodsKey, rows[i].key);
        EXPECT_EQ(d.Type, rows[i].type) << rows[i].key;
        EXPECT_EQ(d.RequirePoints, rows[i].price) << rows[i].key;
        EXPECT_EQ(d.Probability, rows[i].weight) << rows[i].key;
        EXPECT_EQ(d.Icon, rows[i].icon) << rows[i].key;
        EXPECT_EQ(d.Amount, 1) << rows[i].key;
    }
}

// Every goods line is a text id each table holds; with English chosen it reads English.
TEST_F(MallTest, TheGoodsLinesComeFromTheTextTables) {
    const ShippedStringsIn english("english");
    int lines = 0;
    for (const auto* list : {&mgr().firstList(), &mgr().secondList(), &mgr().thirdList()})
        for (const MysteriousMallData& d : *list) {
            if (d.Desc.empty()) continue;
            ++lines;
            EXPECT_TRUE(Strings::Exists(d.Desc)) << d.Desc;
        }
    EXPECT_GT(lines, 0);
    ASSERT_FALSE(mgr().firstList().empty());
    EXPECT_EQ(Strings::Get(std::string_view(mgr().firstList().front().Desc)), "San Francisco exclusive");
}

TEST_F(MallTest, TheRotationIsRememberedAndNeverRepeatsTheBundlesParts) {
    // The bundle with nazha and the fire board leaves both out of the other two draws.
    MysteriousMallManager::CurrentGoodsIDList("naZhaAndfireBoard,naZha,fireBoard");
    const auto* bundle = mgr().GetFinalDataList(false)[0];
    ASSERT_EQ(bundle->GoodsKey, "naZhaAndfireBoard");
    for (int i = 0; i < 200; ++i) {
        const auto* c = mgr().GetNewData(mgr().secondList(), bundle);
        const auto* b = mgr().GetNewData(mgr().thirdList(), bundle);
        ASSERT_NE(c->GoodsKey, "naZha");
        ASSERT_NE(b->GoodsKey, "fireBoard");
    }
    // Three remembered keys are restored as they stand, without a draw.
    const auto restored = mgr().GetFinalDataList(false);
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[1]->GoodsKey, "naZha");
    EXPECT_EQ(MysteriousMallManager::CurrentGoodsIDList(), "naZhaAndfireBoard,naZha,fireBoard");
    // Two or four keys, a key gone from its list, or a forced refresh draw anew.
    for (const char* stored :
         {"naZhaAndfireBoard,naZha", "a,b,c,d", "naZhaAndfireBoard,retired,fireBoard", ""}) {
        MysteriousMallManager::CurrentGoodsIDList(stored);
        const auto fresh = mgr().GetFinalDataList(false);
        ASSERT_EQ(fresh.size(), 3u) << stored;
        EXPECT_EQ(fresh[0]->Type, GT::CharacterAndHoverboard);
        EXPECT_EQ(MysteriousMallManager::CurrentGoodsIDList(),
                  fresh[0]->GoodsKey + "," + fresh[1]->GoodsKey + "," + fresh[2]->GoodsKey);
    }
    // Weights that add up to nothing give the last good; the free refresh is kept in the preferences.
    const auto& list = mgr().secondList();
    EXPECT_EQ(mgr().GetRandData({{&list[0], 0}, {&list[1], 0}}), &list[1]);
    mgr().FreeTime(1);
    MysteriousMallManager::ResetForTests();
    EXPECT_EQ(mgr().FreeTime(), 1);
}

class MallServerTest : public MallTest {
  protected:
    void SetUp() override {
        MallTest::SetUp();
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("u3");
        GenericNetworkManager::Init();
    }
    void TearDown() override {
        stub.release();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        MallTest::TearDown();
    }
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            // The held clock runs only where a silent server must time out: a slow handshake on a
            // busy machine must not.
            if (advanceClock) clock.advance(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    eng::Engine engine;
    testkit::HeldNetClock clock;
    HttpStub stub;
    bool advanceClock = true;
};

TEST_F(MallServerTest, TheStockAnswersOnlyOnCode200) {
    const struct {
        const char* name;
        HttpStub::Reply reply;
        int num;
        bool have;
    } cases[] = {
        {"good", {200, R"({"code":200,"data":{"num":"4","mynum":1}})"}, 4, true},
        {"no counts", {200, R"({"code":200,"data":{}})"}, 0, false},
        {"code 0 is no success here", {200, R"({"code":0,"data":{"num":4}})"}, 0, false},
        {"a count that is no number", {200, R"({"code":200,"data":{"num":"many"}})"}, 0, false},
        {"garbage", {200, "<html>"}, 0, false},
        {"silence", {200, R"({"code":200,"data":{"num":4}})", "text/plain", {}, true}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.rearm();
        stub.route(MysteriousMallManager::kRemainPath, c.reply);
        int answers = 0, num = -1;
        bool have = false;
        const auto sub = mgr().OnGetRemain.subscribeScoped([&](int n, bool h) {
            ++answers;
            num = n;
            have = h;
        });
        // The signed client waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (c.reply.hold) limit.emplace();
        mgr().GetRemainFromServer(13);
        ASSERT_TRUE(pump([&] { return answers > 0; }));
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(num, c.num);
        EXPECT_EQ(have, c.have);
        const auto sent = stub.requests().back();
        EXPECT_EQ(sent.field("sortId"), "13");
        EXPECT_TRUE(sent.has("checksum"));
        stub.release();
    }
}

TEST_F(MallServerTest, AnOrderTravelsOverHttpsOnlyAndChargesOnce) {
    advanceClock = false;
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfZeveCoins(30);
    mgr().SortID = 14;
    mgr().ArmOrder(GT::XiaoYaZai, 20);
    bool failed = false;
    EXPECT_FALSE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, [&] { failed = true; }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(p.amountOfZeveCoins(), 30);

    testkit::TestCa ca{"Mall Test Root"};
    std::string why;
    ASSERT_TRUE(Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(ca.certPem(), &why)) << why;
    HttpStub secure{HttpStub::Limits{}, ca.issue({"localhost"}, {"127.0.0.1"})};
    Globals::BaseUrlOverride = secure.url();
    testkit::LogCapture log;
    // A refused order charges nothing.
    secure.route(MysteriousMallManager::kOrderPath, HttpStub::Reply{200, R"({"code":5304})"});
    int results = 0;
    bool accepted = false;
    const auto sub = mgr().OnCommitResult.subscribeScoped([&](bool ok) {
        ++results;
        accepted = ok;
    });
    ASSERT_TRUE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, {}));
    ASSERT_TRUE(pump([&] { return results == 1; }));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(p.amountOfZeveCoins(), 30);
    // An accepted order marks the good and takes its price; a second answer takes nothing more.
    secure.route(MysteriousMallManager::kOrderPath, HttpStub::Reply{200, R"({"code":0})"});
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(mgr().SubmitContactInfo("李明", "13800138000", "NoAddr", {}, {}));
    ASSERT_TRUE(pump([&] { return results == 3; }));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(mgr().HasBoughtXiaoYaZai);
    EXPECT_EQ(p.amountOfZeveCoins(), 10);
    const auto sent = secure.requests().back();
    EXPECT_EQ(sent.field("tel"), "13800138000");
    EXPECT_EQ(sent.field("sortId"), "14");
    EXPECT_FALSE(sent.has("name")) << "the name and the address are not sent";
    EXPECT_FALSE(log.contains("13800138000"));
}

// ---- the popup on its layout --------------------------------------------------------------------

class MallPopupTest : public MallTest {
  protected:
    void SetUp() override {
        MallTest::SetUp();
        eng::Screen::setSize(1280, 720);
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        CharacterModel::registerParts();
        HoverboardModelPreviewFactory::registerType();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        eng::Node& root = engine.world().create("Root");
        root.add<ui::Root>();
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/MysteriousMallPopup");
        ASSERT_TRUE(tpl);
        popup = engine.world().clone(*tpl, &root).get<MysteriousMallPopup>();
        ASSERT_NE(popup, nullptr);
        popup->Init();
        // The bundle, a character and a board.
        MysteriousMallManager::CurrentGoodsIDList("naZhaAndfireBoard,lionMan,DragonBoard");
    }
    void TearDown() override {
        eng::Resources::setContentRoot("");
        eng::Screen::resetForTests();
        MallTest::TearDown();
    }
    // The scene's avatar maker.
    void Avatars() {
        UIModelController& models = engine.world().create("Models").add<UIModelController>();
        models.avatarTemplate = eng::Template::fromJson(
            nlohmann::json::parse(R"({"name":"Avatar","components":[{"type":"CharacterModel"}]})"), "avatar");
    }
    // The scene's board previews, one for each board's model.
    void Boards() {
        eng::Node& n = engine.world().create("Factory");
        n.activate(false);
        auto& factory = n.add<HoverboardModelPreviewFactory>();
        std::set<std::string> names;
        for (const auto b : Rovurirediz::boardOrder)
            if (const auto data = Rovurirediz::Find(b); data && !data->boardModelName.empty())
                names.insert(std::string(data->boardModelName));
        for (const std::string& name : names) {
            HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = name;
            setup.assetbundleName = "Hoverboard";
            factory.rovurirediz.push_back(setup);
        }
        n.activate(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    bool pictureShown(int cell) {
        eng::Node* n = popup->node().findChild("Table/Cell" + std::to_string(cell) + "/Picture");
        return n && n->isActiveSelf();
    }
    UIModelStage& stage() { return *popup->modelStage(); }
    eng::Engine engine;
    MysteriousMallPopup* popup = nullptr;
};

// Each cell stands the model its scene can make and keeps its picture otherwise: without an avatar
// maker no character, without board previews no board alone.
TEST_F(MallPopupTest, EachCellShowsTheModelTheSceneCanMakeAndElseItsPicture) {
    ASSERT_NE(popup->modelStage(), nullptr);
    struct Case {
        const char* scene;
        std::function<void()> add;
        bool bundle, character, board;
    };
    const Case cases[] = {
        {"nothing", [] {}, false, false, false},
        {"avatars", [this] { Avatars(); }, true, true, false},
        {"avatars and boards", [this] { Boards(); }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        c.add();
        popup->CreateList(false);
        frames(3);
        const bool expected[] = {c.bundle, c.character, c.board};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            MysteriousMallCell* cell = popup->Cell(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->containerModel() != nullptr, expected[i]);
            EXPECT_EQ(pictureShown(i), !expected[i]);
            if (eng::Node* model = cell->containerModel()) {
                EXPECT_EQ(model->parent(), stage().stage);
                EXPECT_TRUE(model->isActiveSelf());
            }
        }
        EXPECT_EQ(stage().modelCount(), int(c.bundle) + int(c.character) + int(c.board));
    }
}

// The list is rebuilt at every showing: the models are made afresh, never doubled; they are placed two
// frames after the cell is filled, and none is made or placed over the closed mall.
TEST_F(MallPopupTest, TheModelsAreMadeOncePerListAndNeverOverTheClosedMall) {
    Avatars();
    Boards();
    popup->CreateList(false);
    MysteriousMallCell* board = popup->Cell(2);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->containerModel(), nullptr);
    EXPECT_FALSE(board->containerModel()->isActiveSelf());
    frames(2);
    EXPECT_FALSE(board->containerModel()->isActiveSelf()) << "placed after two frame ends";
    frames(1);
    EXPECT_TRUE(board->containerModel()->isActiveSelf());
    EXPECT_TRUE(stage().shown());

    popup->CreateList(false);  // the showing's list, then the server time's
    popup->CreateList(false);
    frames(3);
    EXPECT_EQ(stage().modelCount(), 3);

    // Closed before its models were placed: nothing stands, and a late list over the closed mall
    // makes none.
    popup->CreateList(false);
    popup->Hide();
    EXPECT_EQ(stage().modelCount(), 0);
    EXPECT_FALSE(stage().shown());
    popup->CreateList(true);
    frames(3);
    EXPECT_EQ(stage().modelCount(), 0);
    EXPECT_FALSE(stage().shown());
    EXPECT_TRUE(pictureShown(2));

    // Open again: the list's models come back.
    popup->node().activate(true);
    popup->CreateList(false);
    frames(3);
    EXPECT_EQ(stage().modelCount(), 3);
    EXPECT_TRUE(stage().shown());

    // A cell's model stands on the stage, not under the cell, and goes with the cell.
    engine.world().destroyNow(popup->Cell(2)->node());
    frames(1);
    EXPECT_EQ(stage().modelCount(), 2);
}

}  // namespace mallltest
