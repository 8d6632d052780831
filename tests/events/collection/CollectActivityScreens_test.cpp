// The shipped layouts of the fragment popups: the ranking rows in their order, the offline panel's
// one wait for the ranking, and the phone entry typed into its real text field.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "run/pickups/Pickup.h"
#include "run/routes/RouteTypes.h"

#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectActivityPopups.h"
#include "events/collection/CollectModel.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/RorIzCollectActivityPopup.h"
#include "events/collection/ValenvtineActivityPopup.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Much of what the popups read and write lives in statics: the activity manager, the prize table,
// the popup queue, the chosen row. A test that writes a further static has to get it reset in
// TearDown as well, or the next test starts from its leftovers.
class CollectScreens : public ProfileTest {
  protected:
    // The base set-up comes first. The layer and type registrations and the content root are then
    // in place before a test body calls open(), which loads its layout from that root and asks the
    // clone for its popup type.
    void SetUp() override {
        ProfileTest::SetUp();
        CollectActivityManager::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    }
    // Undoes SetUp in reverse, the base class last. The engine is a member of the fixture, so the
    // cloned popups still exist while the statics are cleared here and go only when the fixture
    // object is destroyed.
    void TearDown() override {
        CollectActivityManager::ResetForTests();
        RorizActivityManager::Instance().ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        ActivityData::ActivityPrize = {};
        UIScreenController::popupQueue.clear();
        FrontScreen::isChallengeTipShowing = false;
        CollectActivityCheckPhoneNumPopup::indexRoriz = 0;
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Clones a popup layout into the world and returns the T on its root node, after Init and one
    // frame but before Show, which is left to the test. The checks are EXPECT because gtest's
    // fatal assertions cannot be used in a function that returns a value. A failed load or a
    // missing T therefore comes back as null, and the caller must assert on the pointer before
    // using it.
    template <typename T>
    T* open(const char* layout) {
        const auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Popups/") + layout);
        EXPECT_TRUE(tpl);
        if (!tpl) return nullptr;
        T* popup = engine.world().clone(*tpl).get<T>();
        EXPECT_TRUE(popup);
        if (popup) popup->Init();
        engine.runFrame(1.0 / 60);
        return popup;
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(CollectScreens, RankingRowsRunFromTheLastPlayerAndTheOfflinePanelWaitsOnce) {
    auto* popup = open<CollectActivityPopup>("CollectActivityPopup");
    ASSERT_TRUE(popup);
    popup->Show();
    EXPECT_TRUE(popup->WaitsForRanking());
    eng::Node* offline = popup->node().findChild("Offline");
    ASSERT_TRUE(offline);
    EXPECT_TRUE(offline->isActiveSelf());
    popup->Show();  // shown again while offline: still one wait
    int shows = 0;
    // Counts the events themselves, apart from what the popup does with them. The handle is
    // declared after the counter it writes to, so it is destroyed first.
    auto count = ActivityDataManager::instance().collectActivityConnectNetworkEventHandler.subscribeScoped(
        [&] { ++shows; });

    // The flag and the ranking must both be in place before the event is raised, because the popup
    // builds its rows from them when the event reaches it.
    CollectActivityManager::IsNetworkConnected = true;
    CollectActivityManager::LoadRankData(nlohmann::ordered_json::parse(
        R"({"list":{"ranklist":[{"nick":"first","num":123},{"nick":"second","num":5},{"nick":"third","num":1}]}})"));
    ActivityDataManager::instance().collectActivityConnectNetworkEventHandler.invoke();
    EXPECT_FALSE(popup->WaitsForRanking());
    EXPECT_FALSE(offline->isActiveSelf());
    EXPECT_EQ(popup->RowCount(), 3);
    eng::Node* grid = popup->node().findChild("List/Grid");
    ASSERT_TRUE(grid);
    // A missing row or name node gives an empty text, so the comparison fails with a readable
    // message where a null node would have crashed the test.
    const auto name = [&](const char* row) {
        eng::Node* n = grid->findChild(row);
        return n && n->findChild("Name") ? n->findChild("Name")->get<ui::Label>()->text : std::string();
    };
    // Row names count from the far end of the list: with three entries, list index 2 becomes row
    // 000 and list index 0 becomes row 002, so the best player stands last in the grid.
    EXPECT_EQ(name("000"), "third");
    EXPECT_EQ(name("002"), "first");
    EXPECT_EQ(grid->findChild("001")->get<ui::Sprite>()->color.a, 0.0f) << "list index 1 is see-through";
    // The count 123 moves its times sign and card 24 left of their places.
    EXPECT_FLOAT_EQ(grid->findChild("002/X")->xform().localPosition().x, CollectActivityHelper::kHomeX - 24);
    // A further ranking shows the popup through its own path only.
    ActivityDataManager::instance().collectActivityConnectNetworkEventHandler.invoke();
    EXPECT_EQ(popup->RowCount(), 3);
    // Two events were raised and the test's own handler heard both, while the popup had stopped
    // waiting after the first.
    EXPECT_EQ(shows, 2);
    popup->Hide();
}

// The cards of the ranking rows and of the own row keep their default look until the bundle's popup
// icon arrived, and wear the icon from then on.
TEST_F(CollectScreens, TheCardsWearThePopupIconOnceTheBundleBroughtIt) {
    auto* popup = open<CollectActivityPopup>("CollectActivityPopup");
    ASSERT_TRUE(popup);
    // With the network flag and the ranking set before Show, the rows are built during the showing
    // itself and no event is needed.
    CollectActivityManager::IsNetworkConnected = true;
    CollectActivityManager::LoadRankData(
        nlohmann::ordered_json::parse(R"({"list":{"ranklist":[{"nick":"first","num":3}]}})"));
    const auto icon = [&](const char* card) {
        eng::Node* n = popup->node().findChild(card);
        return n ? n->get<ui::Picture>() : nullptr;
    };
    popup->Show();
    // The icon nodes are part of the layout even while inactive, and findChild finds them in that
    // state. Asserting on them first keeps the checks below from passing or crashing on a missing
    // node.
    ASSERT_TRUE(icon("MeRow/Card/Icon") && icon("List/Grid/000/Card/Icon"));
    EXPECT_FALSE(icon("MeRow/Card/Icon")->node().isActiveSelf()) << "no icon yet: the default card";
    EXPECT_FALSE(icon("List/Grid/000/Card/Icon")->node().isActiveSelf());
    popup->Hide();

    auto picture = std::make_shared<eng::Texture2D>(2, 2);
    picture->apply();
    const std::string path = std::string(CollectActivityAssets::kPicturePathPrefix) + "CollectPopupIcon";
    // The popup finds the texture through the path string, so the same prefixed path has to be
    // used for the share and for the asset field. The loaded flag is set last, once both are
    // ready.
    eng::Texture2D::share(path, picture);
    CollectActivityAssets::CollectPopupIcon = path;
    CollectActivityAssets::CollectPopupIconLoaded = true;
    popup->Show();
    // Without this frame the path List/Grid/000 could still lead to the row of the first showing,
    // whose icon is hidden.
    engine.runFrame(1.0 / 60);  // the rows of the first showing are gone
    for (const char* card : {"MeRow/Card/Icon", "List/Grid/000/Card/Icon"}) {
        SCOPED_TRACE(card);
        ASSERT_TRUE(icon(card));
        EXPECT_TRUE(icon(card)->node().isActiveSelf());
        EXPECT_EQ(icon(card)->texture, picture);
    }
    popup->Hide();
    // The texture was shared through a static call and not through the fixture, so the test
    // withdraws it itself.
    eng::Texture2D::share(path, nullptr);
}

// The four pieces keep their default look until the bundle's full picture arrived; then each shows
// its own quarter of it, lit when its kind is held on the server and dark when it is missing, and the
// rules show the whole picture.
TEST_F(CollectScreens, ThePiecesCutTheFullPictureInFourOnceTheBundleBroughtIt) {
    auto* popup = open<CollectActivityPopup>("CollectActivityPopup");
    ASSERT_TRUE(popup);
    const auto picture = [&](const std::string& path) {
        eng::Node* n = popup->node().findChild(path);
        return n ? n->get<ui::Picture>() : nullptr;
    };
    popup->Show();
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(picture("Model/Piece" + std::to_string(k) + "/Picture"));
        EXPECT_FALSE(picture("Model/Piece" + std::to_string(k) + "/Picture")->node().isActiveSelf());
    }
    popup->Hide();

    auto full = std::make_shared<eng::Texture2D>(4, 4);
    full->apply();
    const std::string path = std::string(CollectActivityAssets::kPicturePathPrefix) + "CollectAssetPic";
    eng::Texture2D::share(path, full);
    CollectActivityAssets::CollectAssetPic = path;
    CollectActivityAssets::CollectAssetPicLoaded = true;
    // A kind counts as held from one fragment upwards: two of kind 1 light its piece just as one
    // of kind 4 does.
    CollectActivityManager::collectActivityFragment1 = 2;  // kinds 1 and 4 held, 2 and 3 missing
    CollectActivityManager::collectActivityFragment4 = 1;
    popup->Show();
    // Indexed by piece from 0, while kinds count from 1: kind 1 is piece 0 and kind 4 is piece 3.
    // Pieces 0 and 1 take the half of the picture that starts at v 0.5, pieces 2 and 3 the half
    // that starts at v 0. With a width and height of 0.5 each, the four cover the picture without
    // overlapping.
    const struct {
        float u, v;
        bool held;
    } quarters[4] = {{0.0f, 0.5f, true}, {0.5f, 0.5f, false}, {0.0f, 0.0f, false}, {0.5f, 0.0f, true}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::string piece = "Model/Piece" + std::to_string(k);
        ui::Picture* p = picture(piece + "/Picture");
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->node().isActiveSelf());
        EXPECT_EQ(p->texture, full);
        EXPECT_FLOAT_EQ(p->uvRect.x, quarters[k].u);
        EXPECT_FLOAT_EQ(p->uvRect.y, quarters[k].v);
        EXPECT_FLOAT_EQ(p->uvRect.width, 0.5f);
        EXPECT_FLOAT_EQ(p->uvRect.height, 0.5f);
        EXPECT_EQ(p->color,
                  quarters[k].held ? CollectActivityPopup::kPieceLight : CollectActivityPopup::kPieceDark);
        EXPECT_FALSE(popup->node().findChild(piece + "/Icon")->isActiveSelf())
            << "the default look gives way";
    }
    popup->OnClickRuleButton();
    ASSERT_TRUE(picture("Model/Whole/Full"));
    // Asks for the state in the tree, not only the node's own flag, so it also proves that the
    // rules' parent nodes were opened by the click.
    EXPECT_TRUE(picture("Model/Whole/Full")->node().isActiveInTree());
    EXPECT_EQ(picture("Model/Whole/Full")->texture, full);
    popup->OnClickCloseRulePlane();
    popup->Hide();
    eng::Texture2D::share(path, nullptr);
}

TEST_F(CollectScreens, ThePhoneEntryKeepsTheTrimmedNumberOfItsTextField) {
    auto* popup = open<CollectActivityPutPhoneNumPopup>("CollectActivityPutPhoneNumPopup");
    ASSERT_TRUE(popup && popup->Input());
    popup->Show();
    popup->OnSureBtn();  // nothing typed, nothing stored
    EXPECT_TRUE(popup->ErrorShown());
    popup->OnErrorTipsSureBtn();
    EXPECT_FALSE(popup->ErrorShown());
    // Eleven characters, as many as the number accepted below, but the last one is a letter: a
    // check of the length alone would let it through.
    popup->Input()->setValue("1381234567x");
    popup->OnSureBtn();
    EXPECT_TRUE(popup->ErrorShown());
    EXPECT_TRUE(PlayerInfo::Instance().playerPhoneNum().empty());
    popup->OnErrorTipsSureBtn();
    // Dismissing the error also empties the field, so the next entry does not start from the
    // refused text.
    EXPECT_TRUE(popup->Input()->value().empty());
    popup->Input()->setValue(" 13812345678 ");
    popup->OnSureBtn();
    EXPECT_FALSE(popup->ErrorShown());
    EXPECT_EQ(PlayerInfo::Instance().playerPhoneNum(), "13812345678");
    // Shown again: empty field, the stored number as the hint, and the stored number used.
    popup->Show();
    EXPECT_TRUE(popup->Input()->value().empty());
    EXPECT_EQ(popup->node().findChild("Hint")->get<ui::Label>()->text, "13812345678");
    // The field is as empty as at the first press, which raised the error. The stored number alone
    // makes the difference.
    popup->OnSureBtn();
    EXPECT_FALSE(popup->ErrorShown());
}

TEST_F(CollectScreens, TheShowcaseModelComesFromTheContentFolderOnce) {
    eng::Node& holder = engine.world().create("Showcase");
    eng::Node& anchor = engine.world().create("Anchor", &holder);
    // The holder is switched off while the component is added, so that its awake waits until obj
    // is set. Switching the holder on again then makes the model under the anchor.
    holder.activate(false);
    auto& model = holder.add<CollectModel>();
    model.obj = &anchor;
    holder.activate(true);
    ASSERT_TRUE(model.Made());
    EXPECT_EQ(model.Made()->name(), "CollectModel3(Clone)");
    EXPECT_EQ(model.Made()->parent(), &anchor);
    // A second awake must find the model already made. If it cloned again, the anchor would have
    // two children.
    model.awake();
    EXPECT_EQ(anchor.childCount(), 1);
}

// The fragment pickups wear the activity's full picture once the bundle brought it, their own look
// before; the third kind's pickup wears the showcase model, which shows and hides with the pickup.
TEST_F(CollectScreens, TheFragmentPickupsWearThePictureAndTheShowcase) {
    NORVAK::Velmor::Routes::RouteTypes::Register();  // the pickups' track parts
    for (const std::string picture : {"", "Textures/CollectFull"}) {
        SCOPED_TRACE(picture);
        // The path is set before the clone because the material is checked straight afterwards,
        // with no frame in between: the pickup has to take its texture while it is being cloned.
        CollectActivityAssets::CollectAssetPic = picture;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Pickups/CollectModel1");
        ASSERT_TRUE(tpl);
        eng::Node& pickup = engine.world().clone(*tpl);
        auto* mesh = pickup.get<eng::MeshRenderer>();
        ASSERT_TRUE(mesh && pickup.get<CollectModelFull>());
        EXPECT_EQ(mesh->drawnMaterial(0) ? mesh->drawnMaterial(0)->texture : std::string(), picture);
    }
    CollectActivityAssets::CollectAssetPic.clear();
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Pickups/CollectModel3");
    ASSERT_TRUE(tpl);
    eng::Node& third = engine.world().clone(*tpl);
    auto* showcase = third.get<CollectModel>();
    ASSERT_TRUE(showcase && showcase->Made());
    auto* controller = third.get<PickupController>();
    ASSERT_TRUE(controller);
    // The controller has to hold the renderer of the model made at run time. That ties the order
    // inside the clone: the showcase must exist before its renderer can be handed over.
    EXPECT_EQ(controller->meshRenderer2, showcase->Made()->get<eng::MeshRenderer>());
}

namespace {

// Builds the one activity a popup test needs. The sort id picks the kind, 8 for the debris
// exchange and 2 for the heart ladder, and the title, rules and dates are the texts the popups are
// then expected to show.
SpecificActivitySystem FirstActivity(int sortId, int gameId) {
    SpecificActivitySystem a;
    a.gameId = gameId;
    a.sortId = sortId;
    a.activityTitle = "title";
    a.content = "rules";
    a.activityStartTime = Tovrik::DateTime::FromParts(2026, 2, 3, 0, 0, 0);
    a.activityEndTime = Tovrik::DateTime::FromParts(2026, 2, 14, 23, 0, 0);
    return a;
}

// Compares exactly, without a tolerance, which fits colours assigned from named constants but not
// computed ones.
bool SameColour(const eng::Color& a, const eng::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// The debris exchange from its layout: the total and each card's price, stock and button text; a card too
// dear or sold out records the choice and opens nothing, one the total reaches closes the popup for the
// phone entry; the back key closes an open rule panel before the popup.
TEST_F(CollectScreens, TheDebrisPopupOffersTheCardsTheTotalReachesAndBacksOutOfItsRules) {
    SpecificActivity::listActivitySystem = {FirstActivity(8, 31)};
    // The goods 2001 to 2003 become rows 1 to 3, with exchangeNum as the price and limitNum as the
    // stock left. Against the total of 40, the first is affordable and in stock, the second is
    // affordable at 30 but has none left, and the third has stock but costs 60.
    RorizActivityManager::Instance().LoadData(nlohmann::ordered_json::parse(
        R"({"collectNum":40,"goods":{"2001":{"exchangeNum":10,"limitNum":5},)"
        R"("2002":{"exchangeNum":30,"limitNum":0},"2003":{"exchangeNum":60,"limitNum":2}}})"));
    // Puts the popup in the queue as if it had been opened normally, so that closing it shows as
    // its name leaving the queue.
    UIScreenController::popupQueue = {RorIzCollectActivityPopup::kScreenName};
    auto* popup = open<RorIzCollectActivityPopup>("RorIzCollectActivityPopup");
    ASSERT_TRUE(popup);
    popup->Show();
    const auto text = [&](const char* path) {
        const eng::Node* n = popup->node().findChild(path);
        return n && n->get<ui::Label>() ? n->get<ui::Label>()->text : std::string("<none>");
    };
    EXPECT_EQ(text("Cards"), "40");
    EXPECT_EQ(text("Dates"), Strings::Get("ACTIVITY_SYSTEM_TIME", {"2", "3", "2", "14"}));
    EXPECT_EQ(text("RulePanel/Text"), "rules");
    // The button text follows the stock alone and the colour follows stock and price together. Row
    // 3 therefore keeps the exchange text although it is grey, and only the sold-out row 2 reads
    // as finished.
    const struct {
        const char* price;
        int stock;
        const char* button;
        bool available;
    } rows[] = {{"x10", 5, "RORIZ_CHANGE_BUTTON", true},
                {"x30", 0, "RORIZ_DEBRIS_FINISH", false},
                {"x60", 2, "RORIZ_CHANGE_BUTTON", false}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const std::string row = "Row" + std::to_string(r);
        EXPECT_EQ(text((row + "/Price").c_str()), rows[r - 1].price);
        EXPECT_EQ(text((row + "/Left").c_str()),
                  Strings::Get("LEFT_RORIZ_DEBRIS_NUMBER", {std::to_string(rows[r - 1].stock)}));
        EXPECT_EQ(text((row + "/Change/Label").c_str()), Strings::Get(rows[r - 1].button));
        ASSERT_TRUE(popup->Row(r).backGround);
        EXPECT_TRUE(SameColour(popup->Row(r).backGround->color,
                               rows[r - 1].available ? RorizCollect::kAvailable : RorizCollect::kGrey));
    }
    for (int r : {2, 3}) {
        popup->OnClickRow(r);
        EXPECT_EQ(CollectActivityCheckPhoneNumPopup::indexRoriz, r);
        EXPECT_EQ(UIScreenController::popupQueue,
                  std::vector<std::string>{RorIzCollectActivityPopup::kScreenName});
    }

    // Looks the handler up by screen name at every press, the way the back key is bound to this
    // popup, so the test also needs the popup to have registered it.
    const auto back = [] {
        BackBtnBehaviourAndroid::FeatureBackActions().at(RorIzCollectActivityPopup::kScreenName)();
    };
    popup->OnClickRuleButton();
    ASSERT_TRUE(popup->RulesShown());
    back();
    EXPECT_FALSE(popup->RulesShown());
    EXPECT_EQ(UIScreenController::popupQueue.size(), 1u) << "the first back closes the rules only";
    back();
    EXPECT_TRUE(UIScreenController::popupQueue.empty());

    // The second back emptied the queue, so the popup is put back before the click that should
    // replace it.
    UIScreenController::popupQueue = {RorIzCollectActivityPopup::kScreenName};
    popup->OnClickRow(1);
    EXPECT_EQ(CollectActivityCheckPhoneNumPopup::indexRoriz, 1);
    // One entry, not two: the phone entry takes the exchange's place and is not queued behind it.
    EXPECT_EQ(UIScreenController::popupQueue,
              std::vector<std::string>{CollectActivityPutPhoneNumPopup::kScreenName});
    popup->Hide();
}

// The heart ladder's popup from its layout: an empty bar behind the frame, a full one in front showing
// the real count over the fifth step's; the gate queues it once per activity and waits while the front
// screen's challenge tip shows.
TEST_F(CollectScreens, TheHeartPopupFillsTowardsTheLastStepAndItsGateShowsItOncePerActivity) {
    SpecificActivity::listActivitySystem = {FirstActivity(2, 57)};
    // The steps ask for 10, 20, 30, 40 and 50 hearts. The bar's total is the fifth step's 50, not
    // the sum of 150.
    for (int i = 0; i < 5; ++i)
        ActivityData::ActivityPrize[static_cast<std::size_t>(i)]._ModelsNum = 10 * (i + 1);
    auto* popup = open<ValenvtineActivityPopup>("ValenvtineActivityPopup");
    ASSERT_TRUE(popup);
    const eng::Node* fill = popup->node().findChild("Progress/Fill");
    const eng::Node* text = popup->node().findChild("Progress/Text");
    ASSERT_TRUE(fill && text);
    // 20 of 50 fills the bar to 0.4. 60 of 50 would be 1.2, so the bar stops at 1 while the text
    // still shows the real 60. With no hearts the fill drops to depth 2, and from the first filled
    // case on it lies at 5.
    const struct {
        int hearts;
        float value;
        int depth;
        const char* shown;
    } cases[] = {{0, 0.0f, 2, "0 / 50"}, {20, 0.4f, 5, "20 / 50"}, {60, 1.0f, 5, "60 / 50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hearts);
        // The popup is shown again for each case without a Hide in between, so Show itself must
        // read the count afresh and set the depth both ways.
        PlayerInfo::Instance().Collect().curActivityItemNum(c.hearts);
        popup->Show();
        EXPECT_EQ(popup->totalNum, 50);
        EXPECT_FLOAT_EQ(popup->BarValue(), c.value);
        EXPECT_EQ(fill->get<ui::Sprite>()->depth, c.depth);
        EXPECT_EQ(text->get<ui::Label>()->text, c.shown);
    }
    EXPECT_EQ(popup->node().findChild("Title")->get<ui::Label>()->text, "title");

    FrontScreen::isChallengeTipShowing = true;
    ValenvtineActivityPopup::ShowIfNeeded();
    EXPECT_TRUE(UIScreenController::popupQueue.empty());
    // The gate has to look at the tip before it marks the activity as shown. In the other order
    // the popup would be lost for this activity without having appeared.
    EXPECT_TRUE(PlayerInfo::Instance().Events().IfNeedShownACPopup()) << "the tip keeps the gate open";
    FrontScreen::isChallengeTipShowing = false;
    ValenvtineActivityPopup::ShowIfNeeded();
    // The repeated call must add nothing: a second entry in the queue would fail the comparison
    // below.
    ValenvtineActivityPopup::ShowIfNeeded();
    EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{ValenvtineActivityPopup::kScreenName});
}
