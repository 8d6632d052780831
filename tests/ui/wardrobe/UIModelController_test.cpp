// The UI model controller: where each model screen stands its avatar, what it keeps across a
// celebration, what clearing and hiding do to its anchors, and the selection writes.
#include "ui/wardrobe/UIModelController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "data/screen/HNotchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "events/festival/FreeCharacterManager.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarAnimations.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/transport/AssetBundleManager.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"

namespace {

using ModelScreenU = UIModelController::ModelScreen;
using CharU = Characters::CharacterType;

// Checks the controller that stands avatars under anchor nodes, in a small world with five anchors
// and a minimal avatar template. Show and Activate calls choose an anchor by model screen and
// build or re-dress an avatar there; the tests then read the anchor's children, their pose and
// layer, and the active model. State carries over from call to call: a celebration flag makes an
// activation keep the models already shown, where it would otherwise clear them, so the order of
// calls inside a test matters. Swings and runs move only while frames are run.
class UIModelControllerTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        // The avatar template below names CharacterModel by type, so the type has to be registered
        // first.
        CharacterModel::registerParts();
        eng::World& w = engine.world();
        characterAnchor = &w.create("CharacterAnchor");
        // The anchors' layers all differ, so a test can tell whether an avatar took its anchor's
        // layer. The game-over avatar ends on its anchor's 7, for instance, while the limited
        // popups' avatars end on 19 although their anchors have 11 and 12.
        characterAnchor->setLayer(19);
        gameOverAnchor = &w.create("GameOverAnchor");
        gameOverAnchor->setLayer(7);
        popupAnchor = &w.create("TutorialPopupAnchor");
        popupAnchor->setLayer(5);
        limitedCharacter = &w.create("LimitedCharacter");
        limitedCharacter->setLayer(11);
        limitedBoard = &w.create("LimitedBoard");
        limitedBoard->setLayer(12);
        // An avatar template that carries the avatar model but no rig: nothing to dress, every placement
        // still made.
        avatarTemplate = eng::Template::fromJson(
            nlohmann::json::parse(R"({"name":"Avatar","components":[{"type":"CharacterModel"}],
                                     "children":[{"name":"Part"}]})"),
            "test avatar");
        ASSERT_NE(avatarTemplate, nullptr);
        models = &w.create("Models").add<UIModelController>();
        models->CharacterAnchor = characterAnchor;
        models->GameOverAnchor = gameOverAnchor;
        models->SetTutorialPopupAnchor(popupAnchor);
        models->limitedCharacterPopupAnchor(limitedCharacter);
        models->limitedBoardPopupAnchor(limitedBoard);
        models->avatarTemplate = avatarTemplate;
        // Adding the component made it the instance; static calls such as ClearTutorialPopup take
        // effect on this controller's popup anchor.
        ASSERT_EQ(UIModelController::Instance(), models);
    }
    void TearDown() override {
        // The controller and its avatars go first, before the notch and profile state they work
        // with is reset.
        engine.world().destroyAll();
        HNotchSupport::ResetForTests();
        ProfileTest::TearDown();
    }
    static int Children(const eng::Node* n) { return static_cast<int>(n->children().size()); }
    // Steps of 1/30 second are added up until the asked time is reached, so 5.5 seconds is about
    // 165 frames. The float sum can be off by a frame; ask for somewhat more time than the
    // movement needs.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) engine.runFrame(1.0 / 30);
    }

    eng::Engine engine;
    testkit::LogCapture logs;
    std::shared_ptr<eng::Template> avatarTemplate;
    UIModelController* models = nullptr;
    eng::Node *characterAnchor = nullptr, *gameOverAnchor = nullptr, *popupAnchor = nullptr,
              *limitedCharacter = nullptr, *limitedBoard = nullptr;
};

// A quaternion and its negative are the same turn, so the absolute dot product is compared with 1.
// A z of 358 and one of -2, for example, give opposite signs and a dot product of -1, yet both are
// the same rotation.
void ExpectRotation(const eng::Node& n, eng::Vec3 euler) {
    const eng::Quat want = eng::Quat::euler(euler);
    const eng::Quat got = n.xform().localRotation();
    const float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4f)
        << "rotation (" << euler.x << ", " << euler.y << ", " << euler.z << ")";
}

}  // namespace

TEST_F(UIModelControllerTest, EachModelScreenStandsItsAvatarWhereItsRowSays) {
    struct Case {
        ModelScreenU screen;
        eng::Node* anchor;
        eng::Vec3 position;
        float scale;
        eng::Vec3 rotation;
        int layer;
        // Whether the avatar becomes the active model, and whether the call returns it. The two
        // are independent: the duel result's avatar is active but the call returns null, while the
        // top run's is returned but not active.
        bool active, returned;
    };
    const std::vector<Case> cases{
        {ModelScreenU::Character, characterAnchor, {0, 0, 0}, 21, {0, 180, 0}, 19, true, true},
        {ModelScreenU::GameOver, gameOverAnchor, {0, 0, 0}, 18, {0, 180, 0}, 7, true, true},
        {ModelScreenU::Boards, characterAnchor, {-20, 0, 100}, 21, {20, 154.5f, 358}, 19, true, true},
        {ModelScreenU::CelebrationTopRun, popupAnchor, {-85, -110, -200}, 21, {0, 180, 0}, 5, false, true},
        // The board swing takes its first step at once.
        {ModelScreenU::CelebrationCharacterAndBoardUnlock,
         popupAnchor,
         {-80, -100, -30},
         21,
         {27, 205, 16},
         5,
         false,
         true},
        {ModelScreenU::DuelResultPopup, popupAnchor, {-200, -120, 0}, 20, {0, 180, 0}, 5, true, false},
        {ModelScreenU::LimitedCharacterPopup,
         limitedCharacter,
         {0, -56, 0},
         21,
         {-8, 180, 0},
         19,
         true,
         true},
        {ModelScreenU::LimitedBoardPopup,
         limitedBoard,
         {-30, -56, 100},
         21,
         {12, 154.5f, 358},
         19,
         true,
         true},
        {ModelScreenU::PVPResult, popupAnchor, {-85, -110, -200}, 15, {0, 180, 0}, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        // Several rows share an anchor, and celebrations keep earlier models. Emptying the anchors
        // and dropping the active model gives every row a fresh start, so that one child and the
        // active column speak for this row alone.
        models->ClearModels();
        models->CachedActiveModel(nullptr);
        eng::Node* anchor = c.anchor;
        eng::Node* returned = models->ShowCharacterInCelebration(CharU::slick, 0, c.screen);
        ASSERT_EQ(Children(anchor), 1);
        eng::Node& avatar = *anchor->children().back();
        EXPECT_EQ(returned, c.returned ? &avatar : nullptr);
        EXPECT_EQ(avatar.xform().localPosition(), c.position);
        EXPECT_EQ(avatar.xform().localScale(), eng::Vec3(c.scale, c.scale, c.scale));
        ExpectRotation(avatar, c.rotation);
        EXPECT_EQ(avatar.layer(), c.layer);
        EXPECT_EQ(avatar.findChild("Part")->layer(), c.layer) << "the layer reaches every descendant";
        EXPECT_EQ(models->GetActiveCharacterModel() == avatar.get<CharacterModel>(), c.active);
        EXPECT_EQ(models->currentActivatedScreenModel(), c.screen);
    }
    // The notched game-over avatar stands 12 lower, turned the same.
    models->ClearModels();
    // This setting is not part of the engine and would reach later tests, so TearDown resets it.
    HNotchSupport::SetForTests(true);
    models->ActivateGameOverModel();
    ASSERT_EQ(Children(gameOverAnchor), 1);
    EXPECT_EQ(gameOverAnchor->child(0)->xform().localPosition(), eng::Vec3(0, -12, 0));
    ExpectRotation(*gameOverAnchor->child(0), {0, 180, 0});
}

TEST_F(UIModelControllerTest, ScreensWithoutAModelClearAndBuildNothing) {
    models->ActivateCharacterModel();
    ASSERT_EQ(Children(characterAnchor), 1);
    // The cast value has to take the same path as the two popups: nothing built and null returned.
    for (ModelScreenU s : {ModelScreenU::TutorialPopup, ModelScreenU::Popup, static_cast<ModelScreenU>(42)}) {
        // Each round starts with a real avatar under the anchor, so the count of 1 below means
        // that it was kept.
        models->ActivateCharacterModel();
        EXPECT_EQ(models->ShowCharacterInCelebration(CharU::slick, 0, s), nullptr);
        EXPECT_EQ(Children(characterAnchor), 1) << "kept: the celebration flag holds the models";
        models->ShowMenuModel(CharU::slick, 0, s);  // shown already with an active avatar: nothing
        EXPECT_EQ(Children(characterAnchor), 1);
    }
    // Without the celebration flag an activation that builds nothing still clears.
    models->ActivateCharacterModel();
    // Shown character and active model are set by hand, so ShowModel is asked for what is already
    // on show. The Popup activation after it then has an avatar to clear.
    models->currentlyShownModel = CharU::spike;
    models->CachedActiveModel(characterAnchor->child(0)->get<CharacterModel>());
    models->ShowModel(CharU::spike, 0);
    models->ActivateHoverboardModel(ModelScreenU::Popup);
    EXPECT_EQ(Children(characterAnchor), 0);
    EXPECT_EQ(models->GetActiveCharacterModel(), nullptr);
}

TEST_F(UIModelControllerTest, AMissingCharacterClearsTheShownModelsAndBuildsNone) {
    // The duel result is used because it leaves an active model under an anchor other than the
    // game-over one, so clearing and building can be told apart.
    models->ActivateDuelResultModels();
    ASSERT_EQ(Children(popupAnchor), 1);
    ASSERT_NE(models->GetActiveCharacterModel(), nullptr);
    models->isShownInMysteryBox = true;
    // An id with no character behind it makes the lookup fail; the failure is logged with the
    // number, which the last check looks for.
    PlayerInfo::Instance().Collection().currentCharacter(static_cast<CharU>(9999));
    // A celebration's flag keeps the models on screen, and is used up though nothing could be built.
    models->ActivateGameOverModel();
    // The flag works once. The first activation uses it up and keeps the duel avatar; the second
    // finds it false and clears.
    EXPECT_FALSE(models->isShownInMysteryBox);
    EXPECT_EQ(Children(popupAnchor), 1);
    models->ActivateGameOverModel();
    EXPECT_EQ(Children(gameOverAnchor), 0);
    // The popup anchor is emptied although the call was for the game-over screen: clearing covers
    // more than the anchor about to be used.
    EXPECT_EQ(Children(popupAnchor), 0) << "the models on screen were cleared before the lookup";
    EXPECT_EQ(models->GetActiveCharacterModel(), nullptr);
    EXPECT_TRUE(logs.contains("no character 9999"));
}

TEST_F(UIModelControllerTest, ShowMenuModelBuildsAndTellsOnlyOnAChange) {
    int told = 0;
    const eng::Connection c = models->AddOnChangedCurrentlyShownCharacterHandler([&] { ++told; });
    // The controller already counts this character and theme as shown, so it is the missing avatar
    // that causes the build and the call to the handler.
    models->ShowMenuModel(CharU::slick, 0, ModelScreenU::Character);
    EXPECT_EQ(told, 1) << "same values but no avatar: built and told";
    EXPECT_EQ(Children(characterAnchor), 1);
    // Same values and an avatar in place: the handler stays silent.
    models->ShowMenuModel(CharU::slick, 0, ModelScreenU::Character);
    EXPECT_EQ(told, 1);
    models->ShowMenuModel(CharU::spike, 2, ModelScreenU::Character);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(Children(characterAnchor), 1) << "re-skinned in place";
    EXPECT_EQ(models->currentlyShownThemeIndex(), 2);
    // Removed before the selection, so the count of 2 below shows that the handler no longer hears
    // anything.
    models->RemoveOnChangedCurrentlyShownCharacterHandler(c);
    // Writes the shown character, spike since the last ShowMenuModel, into the profile as the
    // current one.
    models->SelectCurrentModel();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(PlayerInfo::Instance().Collection().currentCharacter(), CharU::spike);

    // The board is equipped without becoming the shown one.
    int boards = 0;
    models->AddOnChangedCurrentlyShownHoverboardHandler([&] { ++boards; });
    const auto shownBoard = models->currentlyShownHoverboard();
    models->SelectCurrentlyShownBoard(Rovurirediz::BoardType::fireBoard);
    // The handler is told of the equipping even though the shown board has not changed.
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(models->currentlyShownHoverboard(), shownBoard);
}

TEST_F(UIModelControllerTest, ClosingAPopupKeepsParkedAndHiddenModelsWhenAsked) {
    eng::World& w = engine.world();
    const auto child = [&](float z, bool active) {
        eng::Node& n = w.create("m", popupAnchor);
        n.xform().setLocalPosition({0, 0, z});
        n.activate(active);
        // A Ref turns false once its node is destroyed, so the test can ask about removed nodes,
        // where a raw pointer would dangle.
        return eng::Ref<eng::Node>(&n);
    };
    models->willRemoveAllTutorialModalsWhenClosePopup = false;
    // One child is parked far back at z -1000, one is inactive and one is active in view. With the
    // flag off only the last is removed; with it on, the other two go as well.
    auto parked = child(-1000, true), hidden = child(0, false), shown = child(0, true);
    UIModelController::ClearTutorialPopup();
    EXPECT_TRUE(parked && hidden);
    EXPECT_FALSE(shown);
    models->willRemoveAllTutorialModalsWhenClosePopup = true;
    UIModelController::ClearTutorialPopup();
    EXPECT_EQ(Children(popupAnchor), 0);
}

TEST_F(UIModelControllerTest, HidingTheModelsTwiceKeepsTheFirstHomePositions) {
    // A home that differs from both the origin and the hiding place, so a wrong restore cannot
    // pass unnoticed.
    characterAnchor->xform().setLocalPosition({1, 2, 3});
    models->Show3DElements();  // nothing hidden: nothing moves
    EXPECT_EQ(characterAnchor->xform().localPosition(), eng::Vec3(1, 2, 3));
    models->Hide3DElements();
    // By now the anchor stands at -1000 on each axis. Were this call to save that as its home,
    // Show3DElements would leave the models hidden.
    models->Hide3DElements();
    EXPECT_EQ(characterAnchor->xform().localPosition(), eng::Vec3(-1000, -1000, -1000));
    models->Show3DElements();
    EXPECT_EQ(characterAnchor->xform().localPosition(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(popupAnchor->xform().localPosition(), eng::Vec3(0, 0, 0));
}

TEST_F(UIModelControllerTest, EachBoardCelebrationSwingsItsOwnAvatarUntilTheModelsGo) {
    models->ActivateCelebrationBoardWithStripes(Rovurirediz::BoardType::normal,
                                                ModelScreenU::CelebrationCharacterAndBoardUnlock, false,
                                                CharU::slick);
    ASSERT_EQ(Children(popupAnchor), 1);
    eng::Node& first = *popupAnchor->child(0);
    engine.runFrame(1.0 / 30);
    EXPECT_EQ(first.xform().localPosition(), eng::Vec3(-80, -100, -30)) << "the first swing step";
    models->ActivateCelebrationBoardWithStripes(Rovurirediz::BoardType::normal,
                                                ModelScreenU::CelebrationCharacterAndBoardUnlock, false,
                                                CharU::slick);
    ASSERT_EQ(Children(popupAnchor), 2) << "a celebration keeps the models already shown";
    eng::Node& second = *popupAnchor->child(1);
    // Pushed off its path, so the check below proves that the first avatar's own swing still
    // writes its position after the second has started.
    first.xform().setLocalPosition({0, 0, 0});
    // Long enough for both waits of the swing, whose third step takes z from -30 to -100. The
    // avatars began one frame apart, and this covers both.
    Frames(5.5f);
    EXPECT_EQ(first.xform().localPosition(), eng::Vec3(-80, -100, -100)) << "the first swing goes on";
    EXPECT_EQ(second.xform().localPosition(), eng::Vec3(-80, -100, -100)) << "third step after two waits";

    // Removes both avatars, the one from the earlier celebration included.
    models->DeactivateCelebrationPopupModels();
    EXPECT_EQ(Children(popupAnchor), 0);
}

TEST_F(UIModelControllerTest, TheHighScoreBragRunEndsAtItsGoalAfterItsDuration) {
    models->ActivateCelebrationBoardWithStripes(Rovurirediz::BoardType::normal,
                                                ModelScreenU::CelebrationHighScore, false, CharU::slick);
    ASSERT_EQ(Children(popupAnchor), 1);
    eng::Node& avatar = *popupAnchor->child(0);
    ExpectRotation(avatar, {5, 210, 0});
    engine.runFrame(1.0 / 30);
    // One frame in, the run is still on its way; the avatar must not be put at its goal at once.
    EXPECT_NE(avatar.xform().localPosition(), UIModelController::CHAR_TO_POS);
    // A second high score in the same celebration runs its own avatar; the first run goes on.
    models->ActivateCelebrationBoardWithStripes(Rovurirediz::BoardType::normal,
                                                ModelScreenU::CelebrationHighScore, false, CharU::slick);
    ASSERT_EQ(Children(popupAnchor), 2);
    eng::Node& second = *popupAnchor->child(1);
    Frames(3.6f);
    // Compared for exact equality, so the run has to finish by setting the goal itself; stopping
    // close to it would fail.
    EXPECT_EQ(avatar.xform().localPosition(), UIModelController::CHAR_TO_POS);
    EXPECT_EQ(second.xform().localPosition(), UIModelController::CHAR_TO_POS);
}

TEST_F(UIModelControllerTest, OnlyTheScreensThatStandStillRunTheIdles) {
    // The game's own avatar, with its rig: the idles and the eyes are its menu dressing's.
    AssetBundleManager::ResetForTesting();
    // Registrations outlive a test, so each type is added only if the registry lacks it.
    // AvatarAnimations and AvatarEyeAnimation are added together, so finding the first stands for
    // both.
    if (!eng::TypeRegistry::find("RunnerAnimation"))
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
    if (!eng::TypeRegistry::find("AvatarAnimations")) {
        AvatarAnimations::registerType();
        AvatarEyeAnimation::registerType();
    }
    // Without a template set, the controller uses the game's avatar. The minimal one from SetUp
    // has no rig, idles or eyes to look at.
    models->avatarTemplate = nullptr;
    // Gives the pair of idles running and eyes animated. A missing component fails the expectation
    // but reads as false, so the remaining cases still run.
    const auto animations = [](eng::Node& avatar) {
        const AvatarAnimations* idles = avatar.get<AvatarAnimations>();
        const AvatarEyeAnimation* eyes = avatar.get<AvatarEyeAnimation>();
        EXPECT_TRUE(idles && eyes);
        return std::pair{idles && idles->HasRoutine(), eyes && eyes->animate};
    };
    struct Case {
        ModelScreenU screen;
        eng::Node* anchor;
        bool idles;
    };
    // The two board screens hold a fixed pose and run no idles. The eyes are expected to move on
    // all five screens.
    for (const Case& c : {Case{ModelScreenU::Character, characterAnchor, true},
                          Case{ModelScreenU::GameOver, gameOverAnchor, true},
                          Case{ModelScreenU::Boards, characterAnchor, false},
                          Case{ModelScreenU::LimitedBoardPopup, limitedBoard, false},
                          Case{ModelScreenU::LimitedCharacterPopup, limitedCharacter, true}}) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        models->ClearModels();
        models->ShowCharacterInCelebration(CharU::slick, 0, c.screen);
        ASSERT_EQ(Children(c.anchor), 1);
        EXPECT_EQ(animations(*c.anchor->child(0)), std::pair(c.idles, true));
    }
    // The run's own prop of the outfit stays off the menus' avatars.
    models->ClearModels();
    models->ActivateCharacterModel();
    ASSERT_EQ(Children(characterAnchor), 1);
    const CharacterRig* rig = characterAnchor->child(0)->get<CharacterRig>();
    // Rig and root are asserted first, since the search for the prop starts from the root.
    ASSERT_TRUE(rig && rig->Root());
    EXPECT_EQ(rig->Root()->findChild("Boombox(Clone)"), nullptr);
    // A free-standing avatar only looks about.
    eng::Node* own = models->CreateModel(CharU::slick, 0, ModelScreenU::Popup, false);
    ASSERT_NE(own, nullptr);
    // Idles off and eyes on, the same pair as for the board screens.
    EXPECT_EQ(animations(*own), std::pair(false, true));
    // Re-dressed on the character screen, the board screen's avatar starts its idles.
    models->ClearModels();
    // First built for the boards, the avatar has no idles. The re-dressing by ShowMenuModel turns
    // them on under the same anchor, with the Boards value still passed.
    models->ActivateHoverboardModel(ModelScreenU::Boards);
    models->ShowMenuModel(CharU::spike, 0, ModelScreenU::Boards);
    ASSERT_EQ(Children(characterAnchor), 1);
    EXPECT_EQ(animations(*characterAnchor->child(0)), std::pair(true, true));
}

TEST_F(UIModelControllerTest, EnablingKeepsAnOwnedOrTrialCharacterAndElseFallsBackToSlick) {
    FreeCharacterManager& trial = FreeCharacterManager::Instance();
    trial.Load();
    PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    int told = 0;
    models->AddOnChangedCurrentlyShownCharacterHandler([&] { ++told; });
    // Switching the controller off and on runs its enabling step again, which checks the profile's
    // current character.
    const auto reenable = [&] {
        models->setEnabled(false);
        models->setEnabled(true);
    };
    // The trial character stays whether or not its play time is still running.
    trial.CurrentCharacter(CharU::spike);
    // The character is current in the profile but not owned, so only the trial can keep it.
    collection.currentCharacter(CharU::spike);
    collection.currentThemeIndex(2);
    reenable();
    EXPECT_EQ(collection.currentCharacter(), CharU::spike);
    // Nothing was changed, so the handlers are not called.
    EXPECT_EQ(told, 0);
    // Neither owned nor on trial: back to the default character in its default look.
    trial.CurrentCharacter(FreeCharacterManager::FreeCharacterNull);
    // The profile still holds spike with theme 2 from above, so the fallback has both to reset:
    // spike becomes slick, 2 becomes 0, and the handler is told once for the two together.
    reenable();
    EXPECT_EQ(collection.currentCharacter(), CharU::slick);
    EXPECT_EQ(collection.currentThemeIndex(), 0);
    EXPECT_EQ(told, 1);
}
