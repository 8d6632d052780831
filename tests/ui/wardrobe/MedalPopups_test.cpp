// The medal award popups: the description they show, the one-shot buy action, the board-unlocked
// listener the board popup keeps once it has shown, and the way back to the award list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "testkit/MenuScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreenManager.h"
#include "ui/wardrobe/MedalBoardPopup.h"
#include "ui/wardrobe/MedalCharacterPopup.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;

namespace {

// The popups, the screen controller and the board screen manager keep state in statics or
// singletons, so SetUp and TearDown both reset them; without that an award, a buy action or a
// queued popup would carry over into the next test. Tests set data_ themselves before they call
// Show.
class MedalPopupTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        UIScreenController::ResetForTests();
        BoardScreenManager::Instance().ResetForTests();
        Layers::RegisterEngineLayers();
        // A prefab names its components by type, so the framework's and the play loop's types are
        // registered before MakeBoardPopup or a test clones one.
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
        testkit::ClearDetachedNavigation();
        MedalBoardPopup::data_ = {};
        MedalBoardPopup::onBuyClick_ = nullptr;
    }
    void TearDown() override {
        testkit::ClearDetachedNavigation();
        MedalBoardPopup::data_ = {};
        MedalBoardPopup::onBuyClick_ = nullptr;
        MedalCharacterPopup::data_ = {};
        BoardScreenManager::Instance().ResetForTests();
        UIScreenController::ResetForTests();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Clones the board popup from its prefab and runs Init but not Show, so a test can look at the
    // state in between. The null checks are EXPECTs because gtest's ASSERT macros return without a
    // value and do not compile in a function that returns a reference.
    MedalBoardPopup& MakeBoardPopup() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/MedalBoardPopup");
        EXPECT_NE(tpl, nullptr);
        MedalBoardPopup* p = engine.world().clone(*tpl).get<MedalBoardPopup>();
        EXPECT_NE(p, nullptr);
        p->Init();
        return *p;
    }
    // gtest builds a new fixture object per test, so each test gets an engine and a world with no
    // nodes left from another.
    eng::Engine engine;
};

// The two texts are looked up from the catalogues and checked to be non-empty first; if both were
// empty, the rows below could not tell which award was described.
TEST_F(MedalPopupTest, DescribesTheCharacterFirstThenTheBoard) {
    const std::string character = Strings::Get(
        Characters::characterData.Get(CharacterType::summerHolidayCharacter01).characterLimitedDescription);
    const std::string board =
        Strings::Get(Rovurirediz::boardData.Get(BoardType::cloudBoard).limitedDescription);
    ASSERT_FALSE(character.empty());
    ASSERT_FALSE(board.empty());
    // The third row holds both awards and expects the character's text, which fixes the
    // precedence, and the last holds neither and expects an empty one. The number is 5 throughout,
    // so it plays no part in the choice.
    const std::pair<RedeemCharacter, std::string> cases[] = {
        {{CharacterType::summerHolidayCharacter01, std::nullopt, 5}, character},
        {{std::nullopt, BoardType::cloudBoard, 5}, board},
        {{CharacterType::summerHolidayCharacter01, BoardType::cloudBoard, 5}, character},
        {{std::nullopt, std::nullopt, 5}, ""},
    };
    for (const auto& [award, text] : cases) EXPECT_EQ(MedalCharacterPopup::GetDesc(award), text);
}

TEST_F(MedalPopupTest, TheBoardPopupListensForUnlocksOnceItHasShownAndLeadsBackToTheAwardList) {
    MedalBoardPopup& popup = MakeBoardPopup();
    // The award is set after Init and before Show; the labels checked below take the board and the
    // 12 from it.
    MedalBoardPopup::data_ = {std::nullopt, BoardType::cloudBoard, 12};
    EXPECT_EQ(popup.subscriptionCount(), 0);
    popup.Show();
    popup.Show();
    EXPECT_EQ(popup.subscriptionCount(), 1);
    EXPECT_EQ(popup.BtnLabel->text, "12");
    EXPECT_EQ(popup.NameLabel->text, Strings::Get(std::string_view("HOVERBOARD_CLOUDBOARD")));

    // The unlocked board is not the awarded cloudBoard, so the listener answers an unlock as such.
    PlayerInfo::Instance().Boards().UnlockHoverboard(BoardType::monster, false);
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);

    // Lowered by hand so that the check after Hide can pass only through a second unlock. That one
    // uses miami because monster is owned by then.
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = false;
    popup.Hide();
    EXPECT_EQ(testkit::QueuedPopups("TopRunAwardPopup"), 1);
    PlayerInfo::Instance().Boards().UnlockHoverboard(BoardType::miami, false);
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen)
        << "an unlock after the popup has shown still asks for a rebuild";
    popup.Show();
    EXPECT_EQ(popup.subscriptionCount(), 1) << "showing again adds no listener";
}

// Two entries are queued so that both presses have a popup to close. The first press uses the
// callback up, so runs stays at 1, while the queue goes from two entries to none.
TEST_F(MedalPopupTest, TheBuyActionRunsOnceAndTheButtonAlwaysCloses) {
    MedalBoardPopup& popup = MakeBoardPopup();
    int runs = 0;
    MedalBoardPopup::onBuyClick_ = [&runs] { ++runs; };
    UIScreenController::popupQueue = {"MedalBoardPopup", "MedalBoardPopup"};
    popup.OnBuyClick();
    popup.OnBuyClick();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(UIScreenController::popupQueue.empty()) << "each press closes the popup on screen";
}

// The award character stands under the popup's own anchor, even while another screen's avatar is
// active; hiding clears it and leaves the controller without the popup's anchor.
TEST_F(MedalPopupTest, TheCharacterPopupStandsItsAwardOnItsOwnStageUntilItHides) {
    CharacterModel::registerParts();
    eng::World& w = engine.world();
    eng::Node& frontAnchor = w.create("FrontAnchor");
    UIModelController& models = w.create("Models").add<UIModelController>();
    // The controller gets its own anchor and avatar, activated before the popup exists, so the
    // test shows that the popup's stage works beside an avatar that is already active.
    models.CharacterAnchor = &frontAnchor;
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"Award","components":[{"type":"CharacterModel"}]})"), "award");
    ASSERT_EQ(UIModelController::Instance(), &models);
    models.ActivateCharacterModel();

    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/MedalCharacterPopup");
    ASSERT_NE(tpl, nullptr);
    MedalCharacterPopup* popup = w.clone(*tpl).get<MedalCharacterPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_characterAnchor, nullptr);
    ASSERT_NE(popup->modelStage, nullptr);
    ASSERT_NE(popup->modelStage->stage, nullptr);
    popup->Init();
    MedalCharacterPopup::data_ = {CharacterType::summerHolidayCharacter01, std::nullopt, 7};
    popup->Show();
    // The controller's anchor is handed to the popup; the award character stands on the popup's own
    // stage, which draws it into the popup's picture.
    EXPECT_EQ(models.limitedCharacterPopupAnchor(), popup->_characterAnchor);
    EXPECT_EQ(popup->modelStage->modelCount(), 1);
    EXPECT_TRUE(popup->modelStage->shown());

    popup->Hide();
    EXPECT_EQ(popup->modelStage->modelCount(), 0);
    EXPECT_FALSE(popup->modelStage->shown());
    EXPECT_EQ(models.limitedCharacterPopupAnchor(), nullptr);
}

// The player's character rides the award board on the popup's own stage, even while another popup's
// anchor is the controller's; hiding clears the rider and gives that anchor back.
TEST_F(MedalPopupTest, TheBoardPopupShowsThePlayersCharacterRidingTheAwardBoardOnItsStage) {
    CharacterModel::registerParts();
    eng::World& w = engine.world();
    eng::Node& frontAnchor = w.create("FrontAnchor");
    eng::Node& otherPopupAnchor = w.create("OtherPopupAnchor");
    UIModelController& models = w.create("Models").add<UIModelController>();
    models.CharacterAnchor = &frontAnchor;
    models.avatarTemplate = eng::Template::fromJson(
        nlohmann::json::parse(R"({"name":"Rider","components":[{"type":"CharacterModel"}]})"), "rider");
    // Held before the popup is built, so the checks can tell three things apart: Init leaves this
    // anchor alone, Show replaces it with the rider node, and Hide restores it.
    models.limitedBoardPopupAnchor(&otherPopupAnchor);
    models.ActivateCharacterModel();

    MedalBoardPopup& popup = MakeBoardPopup();
    ASSERT_NE(popup.modelStage, nullptr);
    eng::Node* rider = popup.RiderAnchor();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->parent(), popup.modelStage->stage);
    EXPECT_EQ(models.limitedBoardPopupAnchor(), &otherPopupAnchor) << "set-up takes no anchor already held";

    MedalBoardPopup::data_ = {std::nullopt, BoardType::cloudBoard, 12};
    popup.Show();
    EXPECT_EQ(models.limitedBoardPopupAnchor(), rider);
    CharacterModel* avatar = models.GetActiveCharacterModel();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->node().parent(), rider);
    // Parent and layer are both checked: the avatar has to leave the controller's usual anchor and
    // take on the layer of the stage it now stands on.
    EXPECT_EQ(avatar->node().layer(), popup.modelStage->stage->layer());
    // The award names no character, so the rider is the profile's current one, while the board
    // comes from data_.
    EXPECT_EQ(models.currentlyShownModel, PlayerInfo::Instance().Collection().currentCharacter());
    EXPECT_EQ(models.currentlyShownHoverboard(), BoardType::cloudBoard);
    EXPECT_TRUE(otherPopupAnchor.children().empty());

    popup.Hide();
    EXPECT_EQ(models.GetActiveCharacterModel(), nullptr);
    EXPECT_TRUE(rider->children().empty());
    EXPECT_EQ(models.limitedBoardPopupAnchor(), &otherPopupAnchor);
}

}  // namespace
