// The lucky roll popup's prize model on its shipped layout: the current package's character with its
// board stands on the popup's model stage two frames after it is built, and goes with the panel.
#include "events/welfare/LuckyRollPopup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

// Clones the shipped popup layout into a fresh engine for each test and keeps raw pointers to the
// popup and its prize panel, both owned by the engine's world. One test follows a prize from
// Present through the model stage to the closing of the panel; the other steps the wheel sound's
// fades frame by frame. Profile, package data and content root are process-wide state, so they are
// reset around each test. The data path is declared before the engine and therefore outlives it.
class PrizeModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        CustomizationDataManager::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        CharacterModel::registerParts();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIModelController& models = engine.world().create("Models").add<UIModelController>();
        models.avatarTemplate = eng::Template::fromJson(
            nlohmann::json::parse(R"({"name":"Avatar","components":[{"type":"CharacterModel"}]})"),
            "test avatar");
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/LuckyRollPopup");
        // A fatal assertion in SetUp keeps the test body from running, so the tests use popup,
        // presenter and modelStage without checking them again.
        ASSERT_TRUE(tpl);
        popup = engine.world().clone(*tpl).get<LuckyRollPopup>();
        ASSERT_NE(popup, nullptr);
        eng::Node* panel = popup->node().findChild("PrizeModel");
        ASSERT_NE(panel, nullptr);
        presenter = panel->get<MessageModel>();
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(presenter->modelStage, nullptr);
        engine.runFrame(1.0 / 60);
    }
    void TearDown() override {
        CustomizationDataManager::ResetForTests();
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
    static LuckyRollAward Prize(const char* id) {
        LuckyRollAward a;
        a.id = LuckyRollGoodID::Coco;
        a.goodType = LotteryGoodType::Character;
        a.goodsId = id;
        a.goodsName = "限定角色";
        return a;
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    LuckyRollPopup* popup = nullptr;
    MessageModel* presenter = nullptr;
};

}  // namespace

TEST_F(PrizeModelTest, ThePackagesPairStandsOnTheStageTwoFramesLaterAndGoesWithThePanel) {
    UIModelStage& stage = *presenter->modelStage;
    // Without a character-and-board package nothing is built, whatever the prize.
    presenter->Present(Prize("coco"));
    EXPECT_TRUE(presenter->node().isActiveSelf());
    EXPECT_EQ(presenter->nameLabel->text, "限定角色");
    EXPECT_FALSE(presenter->container5Model);
    presenter->OnCalcel();

    CustomizationDataManager::mData.push_back(testkit::giftPackage("com.test.pair", 14));
    ASSERT_TRUE(CustomizationDataManager::AnyCCH());
    // SetupCharacterModel takes no prize argument, so the prize is put into goodsinfo first. A
    // package is present by now, which leaves the unknown id as the only reason for the false
    // result.
    presenter->goodsinfo = Prize("nobody");
    EXPECT_FALSE(presenter->SetupCharacterModel({}, {}, {1, 1, 1}))
        << "a prize that names nothing builds nothing";

    presenter->Present(Prize("coco"));
    eng::Node* model = presenter->container5Model.get();
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->findInTree<CharacterModel>(true), nullptr);
    EXPECT_EQ(stage.modelCount(), 0) << "not yet: the layout settles first";
    // Two frames after Present leave the stage empty and the third places the model. The frames
    // are run one by one because the count has to be seen at 0 just before it turns 1.
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stage.modelCount(), 0);
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(stage.modelCount(), 1);
    EXPECT_EQ(model->parent(), stage.stage);
    EXPECT_EQ(model->layer(), stage.stage->layer());
    EXPECT_TRUE(model->isActiveSelf());
    EXPECT_TRUE(stage.shown());

    // Closing the panel destroys the model it made; the popup's hide closes an open panel.
    presenter->OnCalcel();
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(presenter->node().isActiveSelf());
    EXPECT_EQ(stage.modelCount(), 0);
    EXPECT_FALSE(stage.shown());
    // This second opening is hidden before a frame has run, so the panel is closed while its model
    // is still waiting to go on the stage. The handle has to be empty in that case too.
    presenter->Present(Prize("coco"));
    popup->Hide();
    EXPECT_FALSE(presenter->node().isActiveSelf());
    EXPECT_FALSE(presenter->container5Model);
}

// The wheel's sound on the popup: a fade-in reaches its exact targets on the frame after its time is
// spent, however long the frames; a fade-out during a fade-in starts from what the fade-in reached.
TEST_F(PrizeModelTest, TheWheelSoundFadesToItsTargetsAndFadesOutFromWhereItStands) {
    auto* sound = popup->node().get<TurnTableLoopPlayer>();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->audioSource, nullptr);
    eng::AudioSource& source = *sound->audioSource;
    AudioLoopInfo& i = sound->audioLoopInfo;
    // Each minimum equals its maximum, so any value taken from a range is known in advance and the
    // fades can be checked exactly.
    i.minStartVolume = i.maxStartVolume = 0;
    i.minTargetVolume = i.maxTargatVolume = 1;
    i.minStartPitch = i.maxStartPitch = 0.5f;
    i.minTargetPitch = i.maxTargetPitch = 1.5f;
    i.minStopTime = i.maxStopTime = 0.5f;
    i.minStopPitch = i.maxStopPitch = 0.25f;
    // Four frames of 0.125 spend the 0.5 seconds and the fifth ends the routine. In the second
    // case a single frame of 0.3125 already overruns 0.25, and the second frame ends it without
    // passing the targets.
    const struct {
        float fadeTime, frame;
        int framesToEnd;
    } cases[] = {{0.5f, 0.125f, 5}, {0.25f, 0.3125f, 2}};
    for (const auto& c : cases) {
        i.minStartTime = i.maxStartTime = c.fadeTime;
        sound->StartLoop();
        for (int f = 1; f < c.framesToEnd; ++f) engine.runFrame(c.frame);
        EXPECT_TRUE(sound->startRoutine) << c.fadeTime;
        engine.runFrame(c.frame);
        EXPECT_FALSE(sound->startRoutine) << c.fadeTime;
        EXPECT_FLOAT_EQ(source.volume, 1) << c.fadeTime;
        EXPECT_FLOAT_EQ(source.pitch, 1.5f) << c.fadeTime;
    }

    i.minStartTime = i.maxStartTime = 0.5f;
    sound->StartLoop();
    engine.runFrame(0.125);
    engine.runFrame(0.125);
    // After two frames one frame of progress shows: 0.125 / 0.5 gives a quarter of the way, so
    // volume is 0.25 and pitch 0.5 + 0.25 * 1 = 0.75.
    EXPECT_FLOAT_EQ(source.volume, 0.25f);
    sound->StopLoop();
    EXPECT_FALSE(sound->startRoutine) << "the fade-in stops";
    engine.runFrame(0.125);
    EXPECT_FLOAT_EQ(source.volume, 0.25f) << "the fade-out starts where the fade-in was";
    EXPECT_FLOAT_EQ(source.pitch, 0.75f);
    // The first fade-out frame made no progress, so four more of 0.125 are needed to spend the 0.5
    // seconds and reach the stop values.
    for (int f = 0; f < 4; ++f) engine.runFrame(0.125);
    EXPECT_FLOAT_EQ(source.volume, 0);
    EXPECT_FLOAT_EQ(source.pitch, 0.25f);
    EXPECT_FALSE(source.isPlaying());
}
