/*
 * Takes a CharacterModel through part swaps, idle starts, board changes and teardown, and checks
 * its rig, renderers, focus objects and log lines. Most tests use AvatarWorld, which builds by
 * hand an avatar with the rig on its own node; the others let the model build its rig from a
 * prefab or clone the shipped runner template. Device data, registered types, factories and the
 * bundle manager are shared by the process, so each test resets the manager at both ends and
 * destroys its nodes before the factories. Destruction is checked only after at least one frame.
 */
#include "meta/models/CharacterModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/device/DeviceUtility.h"
#include "engine/core/Bundle.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleCache.h"
#include "online/transport/AssetBundleManager.h"
#include "run/environment/animation/KeyframeEvents.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// Makes a template with an active child "Deck" and an inactive child "Off", each with a renderer,
// so one board shows how both kinds of object are treated. The name is pasted into the JSON
// unescaped and must hold no quote or backslash.
std::shared_ptr<eng::Template> Board(const char* name) {
    return eng::Template::fromJson(
        nlohmann::json::parse(std::string(R"({"name": ")") + name +
                              R"(", "children": [{"name": "Deck", "components": [{"type": "MeshRenderer"}]},
                                 {"name": "Off", "active": false, "components": [{"type": "MeshRenderer"}]}]})"),
        "inline");
}

// An avatar whose template carries its own rig (as the run's runner template does).
struct AvatarWorld {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    eng::Engine engine;
    CharacterModel* model = nullptr;
    CharacterRig* rig = nullptr;
    eng::Node *focus = nullptr, *looseFocus = nullptr;

    AvatarWorld() {
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
        AssetBundleManager::ResetForTesting();
        CharacterModel::registerParts();
        eng::World& w = engine.world();
        eng::Node& avatar = w.create("Avatar");
        rig = &avatar.add<CharacterRig>();
        // The three nodes can share the name "bone" because the rig is given pointers and does not
        // have to look them up.
        for (auto p : {CharacterRig::Point::HeadJoint, CharacterRig::Point::AttachPoint1,
                       CharacterRig::Point::RightHand})
            rig->Set(p, &w.create("bone", &avatar));
        rig->Set(CharacterRig::Mesh::Model, &w.create("Body", &avatar).add<eng::MeshRenderer>());
        rig->Set(CharacterRig::Mesh::HeadModel, &w.create("Head", &avatar).add<eng::MeshRenderer>());
        rig->Set(CharacterRig::Mesh::OutfitModel, &w.create("Outfit", &avatar).add<eng::MeshRenderer>());
        eng::Node& can = w.create("SprayCan", &avatar);
        can.add<eng::ParticleEmitter>();
        // One focus object is a child of the avatar and the other a root of its own. Destroying
        // the avatar's subtree would take only the first along, so the second shows whether the
        // model cleans up outside itself.
        focus = &w.create("focus", &avatar);
        looseFocus = &w.create("eyesFocus");
        // Added last, when the rig, its points and the spray can exist, so that whatever the model
        // looks up as it starts is there to be found.
        model = &avatar.add<CharacterModel>();
        model->focusPoint = focus;
        model->_focusPoint = looseFocus;
    }
    ~AvatarWorld() {
        engine.world().destroyAll();
        Factories::Destroy();
        AssetBundleManager::ResetForTesting();
    }
    void frame() { engine.runFrame(1.0 / 60); }
};

TEST(CharacterModel, ASwapPutsTheNewPartOnTheModelAndDropsTheOldOne) {
    AvatarWorld w;
    // The fixture only resets the manager; tests that take a part from a bundle bring it up
    // themselves before the swap.
    AssetBundleManager::Instance();
    w.model->ChangeCharacterModel("runnerbody", 0, false, true, false, false);
    CharacterAssetsBundle* first = w.model->CurrentModelBundle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node().parent(), &w.model->node());
    EXPECT_EQ(first->node().name(), "runnerbody");
    // The part has no head mesh: the head renderer stays on with nothing to draw.
    EXPECT_TRUE(w.model->HeadModel()->enabled());
    EXPECT_EQ(w.model->HeadModel()->drawnMesh(), nullptr);
    // A Ref reads as null once its object is destroyed, so it can be checked after the swap, when
    // the plain pointer in first must no longer be used.
    eng::Ref<CharacterAssetsBundle> old(first);
    // The same character with another outfit still counts as a swap: the part is built anew and
    // the old one dropped, not reused.
    w.model->ChangeCharacterModel("runnerbody", 1, false, true, false, false);
    w.frame();
    EXPECT_EQ(old.get(), nullptr) << "the previous part is destroyed";
    EXPECT_NE(w.model->CurrentModelBundle(), nullptr);
    // The outfit is a static of the class, so it holds the value of the last change on whichever
    // model made it.
    EXPECT_EQ(CharacterModel::currentOutfit, 1);
}

TEST(CharacterModel, AMissingPartLeavesTheMeshesAndWarns) {
    AvatarWorld w;
    // Even a model whose own template is a character part (as the runner's is) reports the miss.
    w.model->node().add<CharacterAssetsBundle>();
    // A mesh set by the test, so that a swap that cleared or replaced it in spite of the miss
    // would show.
    w.model->HeadModel()->mesh = "@sphere";
    w.model->SetCharacterModel("nobody", 0, false, true, false);
    // The component added to the model's own node must not be taken for a part that was swapped
    // in.
    EXPECT_EQ(w.model->CurrentModelBundle(), nullptr);
    EXPECT_EQ(w.model->HeadModel()->mesh, "@sphere");
    int warned = 0;
    for (const auto& l : w.logs.lines()) warned += l.text == "Could not find character by the name:- nobody";
    EXPECT_EQ(warned, 1);
}

// Each idle start hands the eyes the focus placement of its screen; the popup and ranking starts
// always take the popup's.
TEST(CharacterModel, IdleStartsPlaceTheEyesFocusForTheirScreen) {
    AvatarWorld w;
    if (!eng::TypeRegistry::find("AvatarEyeAnimation")) AvatarEyeAnimation::registerType();
    // A character part whose eyes move: cached newer than the shipped one, so the swap takes it.
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle(
        "runnerbody", 999,
        eng::Bundle::Pack({{"runnerbody.node.json",
                            R"({"name": "runnerbody", "components": [{"type": "CharacterAssetsBundle"},
                                {"type": "AvatarEyeAnimation"}]})"}})));
    // Comes after the bundle is cached, so that whatever the manager reads from the cache when it
    // starts includes version 999.
    AssetBundleManager::Instance();
    w.model->ChangeCharacterModel("runnerbody", 0, false, true, false, false);
    AvatarEyeAnimation* eyes = w.model->EyeAnimation();
    ASSERT_NE(eyes, nullptr);
    using S = CharacterModel::ModelScreen;
    struct Case {
        const char* start;
        std::function<void()> run;
        // Copied from the eyes when the table is built, so it is the offset as it stood before any
        // start ran.
        eng::Vec3 at;
    };
    const Case cases[] = {
        {"idles on the character screen", [&] { w.model->StartIdleAnimations(S::Character); },
         eyes->characterMenuFocusPointOffset},
        {"popup idles", [&] { w.model->StartIdlePopupAnimations(); }, eyes->popupMenuFocusPointOffset},
        {"custom clips on the board screen", [&] { w.model->StartCustomAnimation(S::Boards, false, {}); },
         eyes->boardMenuFocusPointOffset},
        {"ranking idles", [&] { w.model->StartPvpRankAnimations(0); }, eyes->popupMenuFocusPointOffset},
    };
    for (const Case& c : cases) {
        // Position and flag are spoilt before each start. Popup and ranking share one offset, so
        // without this a start that did nothing could pass on values left by an earlier case.
        w.looseFocus->xform().setPosition({1, 2, 3});
        eyes->animate = false;
        c.run();
        EXPECT_TRUE(eyes->animate) << c.start;
        // The object begins as a root, so the first case has to hang it under _Root; the later
        // ones must keep it there.
        ASSERT_NE(w.looseFocus->parent(), nullptr) << c.start;
        EXPECT_EQ(w.looseFocus->parent()->name(), "_Root") << c.start;
        EXPECT_EQ(w.looseFocus->xform().position(), c.at) << c.start;
    }
}

// A character type without a row is named in the error, which applies nothing.
TEST(CharacterModel, ACharacterWithoutARowIsReportedByItsTypesName) {
    AvatarWorld w;
    // The value is a real enumerator without a character row, so the error can give its name
    // instead of a number, and no part is built.
    w.model->InitializeCharacter(static_cast<int>(Characters::CharacterType::allHolidayCharacters), 0, false);
    EXPECT_EQ(w.model->CurrentModelBundle(), nullptr);
    EXPECT_TRUE(
        w.logs.has(eng::LogLevel::Error,
                   "This character index (allHolidayCharacters) does not exist on this branch. Stop "
                   "the scene. In the menu bar press \"Tools -> Data files -> Delete PlayerInfo\" and "
                   "try play the scene again."));
}

TEST(CharacterModel, HideAllPowerupsOnAFreshModelOnlyHidesTheSprayCan) {
    AvatarWorld w;
    eng::Node* can = w.model->SprayCanModel();
    ASSERT_NE(can, nullptr);
    w.model->HideAllPowerups();
    EXPECT_FALSE(can->isActiveSelf());
    // The emitter's own flag, which has to be switched off separately: an inactive node does not
    // imply it.
    EXPECT_FALSE(can->get<eng::ParticleEmitter>()->emissionEnabled());
    // No part has been put on yet, and hiding the power-ups must not touch the renderers of the
    // character itself.
    EXPECT_TRUE(w.model->Model()->enabled());
    EXPECT_TRUE(w.model->HeadModel()->enabled());
}

TEST(CharacterModel, BoardsGoToTheMenuLayerOnlyWhereAsked) {
    AvatarWorld w;
    const int gui = Layers::Instance()._3DGUI;
    const auto board = Board("Board");
    const auto part = Board("Part");
    eng::Node& root = *w.model->AttachPoint1();
    // The template's own board object is not the carried board: a new board leaves it.
    eng::Ref<eng::Node> own(&w.engine.world().create("Hoverboard", &w.model->node()));
    // The first carried board. It is kept as a Ref because setting the next one destroys it.
    eng::Ref<eng::Node> replaced(&w.model->SetNewHoverboard(root, *board, "Hoverboard: first"));
    w.frame();
    EXPECT_NE(own.get(), nullptr);
    eng::Node& b = w.model->SetNewHoverboard(root, *board, "Hoverboard: test");
    w.frame();
    EXPECT_EQ(replaced.get(), nullptr) << "the carried board is replaced";
    EXPECT_EQ(b.name(), "Hoverboard: test");
    EXPECT_EQ(b.findChild("Deck")->layer(), gui);
    EXPECT_NE(b.findChild("Off")->layer(), gui) << "inactive objects keep their layer";
    EXPECT_EQ(w.model->CurrentHoverboard(), &b);
    eng::MeshRenderer* first = w.model->AddCustomHoverboardModel(part.get(), false, b);
    ASSERT_NE(first, nullptr);
    // With false the part must stay off the menu layer, even though the board it hangs on has been
    // moved there.
    EXPECT_NE(first->node().layer(), gui);
    w.model->AddCustomHoverboardModel(part.get(), true, b);
    w.model->AddCustomHoverboardVanityMenuFX(part.get(), b);
    // A null template is allowed: it adds nothing and gives null, so the counts below do not
    // include this call.
    EXPECT_EQ(w.model->AddCustomHoverboardModel(nullptr, true, b), nullptr);
    // Two parts and one effect make 3 models. The renderer list has 2 entries, one for each part,
    // although each part's template holds two renderers, Deck and Off.
    EXPECT_EQ(w.model->CurrentCustomBoardModels().size(), 3u);
    EXPECT_EQ(w.model->CurrentCustomBoardModelsRenderes().size(), 2u)
        << "the effect's renderer is not listed";
    w.model->RemoveCurrentHoverboard();
    // Removing the board leaves the list of added models as it was; DeleteBoardModels is the call
    // that empties it.
    EXPECT_EQ(w.model->CurrentCustomBoardModels().size(), 3u);
    w.model->DeleteBoardModels();
    w.frame();
    EXPECT_TRUE(w.model->CurrentCustomBoardModelsRenderes().empty());
    // b is read after a frame, so this relies on RemoveCurrentHoverboard leaving the board's node
    // alive. The two children are Deck and Off.
    EXPECT_EQ(b.children().size(), 2u) << "only the board's own objects are left";
}

TEST(CharacterModel, DestroyingTheModelDestroysBothFocusObjects) {
    AvatarWorld w;
    eng::Ref<eng::Node> focus(w.focus), loose(w.looseFocus);
    w.engine.world().destroy(w.model->node());
    w.frame();
    // The second frame is for the loose focus, which is not in the avatar's subtree and goes only
    // because the model destroys it during its own teardown.
    w.frame();
    EXPECT_EQ(focus.get(), nullptr);
    EXPECT_EQ(loose.get(), nullptr) << "the eyes' focus object outside the model goes as well";
}

TEST(CharacterModel, AModelBuildsItsRigFromTheTemplateAndWaitsWithOnlyTheBodyOn) {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    AssetBundleManager::ResetForTesting();
    CharacterModel::registerParts();
    {
        // The inner scope ends the engine before the bundle manager is reset, while the data path
        // and the log capture outlive both.
        eng::Engine engine;
        eng::Node& avatar = engine.world().create("Avatar");
        // Inactive during set-up, because the model builds its rig as it wakes: prefab and holder
        // must be set before activate(true), or it would start without them.
        avatar.activate(false);
        eng::Node& holder = engine.world().create("RigController", &avatar);
        auto& model = avatar.add<CharacterModel>();
        model._rigPrefab = "Prefabs/UI/CharacterModelPreview";
        model._rigController = &holder;
        avatar.activate(true);
        ASSERT_NE(model.CharacterRig(), nullptr);
        EXPECT_EQ(model.CharacterRig()->node().parent(), &holder);
        // Before any character is put on, only the body is shown; the change further down is what
        // switches the head on.
        EXPECT_TRUE(model.Model()->enabled());
        EXPECT_FALSE(model.OutfitModel()->enabled());
        EXPECT_FALSE(model.HeadModel()->enabled());
        EXPECT_NE(model.HeadJoint(), nullptr);
        AssetBundleManager::Instance();
        model.ChangeCharacterModel("runnerbody", 0, false, true, false, false);
        EXPECT_TRUE(model.HeadModel()->enabled()) << "a part without a head leaves the head on, empty";
        EXPECT_EQ(model.HeadModel()->drawnMesh(), nullptr);
        engine.world().destroyAll();
        Factories::Destroy();
    }
    AssetBundleManager::ResetForTesting();
}

}  // namespace

namespace {

// What loading the shipped runner model needs: the device, the layers and the types its template names.
void RegisterShippedRunnerModelTypes() {
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    // This is only the opening half: a test that calls this function has to reset the manager
    // again once its engine is gone.
    AssetBundleManager::ResetForTesting();
    Layers::RegisterEngineLayers();
    CharacterModel::registerParts();
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
}

// The runner's blob shadow follows the hip's x and z on the ground.
TEST(CharacterModel, TheRunnersBlobShadowFollowsTheHipOnTheGround) {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    RegisterShippedRunnerModelTypes();
    {
        eng::Engine engine;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
        // A failed load shows the last log line as its message. The check for an empty log is
        // needed because back() on an empty list is undefined.
        ASSERT_NE(tpl, nullptr) << (logs.lines().empty() ? "" : logs.lines().back().text);
        CharacterModel& model = *engine.world().clone(*tpl).get<CharacterModel>();
        eng::MeshRenderer* shadow = model.MeshBlobShadow();
        ASSERT_NE(shadow, nullptr);
        ASSERT_NE(model.Hip(), nullptr);
        // The hip's height must be ignored: from (3, 7, 9) the shadow takes x and z and stays at y
        // 0, giving (3, 0, 9). It moves during the frame, so the frame has to run before the
        // check.
        model.Hip()->xform().setLocalPosition({3, 7, 9});
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(shadow->node().xform().localPosition(), (eng::Vec3{3, 0, 9}));
        // A second position shows that the shadow follows in every frame and is not placed just
        // once.
        model.Hip()->xform().setLocalPosition({-2, 5, 1});
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(shadow->node().xform().localPosition(), (eng::Vec3{-2, 0, 1}));
        engine.world().destroyAll();
        Factories::Destroy();
    }
    AssetBundleManager::ResetForTesting();
}

}  // namespace

namespace {

// The shipped runner model carries the particle table and, on its rig's holder, the effect table; a
// character change outside a run sets the effect table up on the model's own clips.
TEST(CharacterModel, TheRunnersTemplateCarriesItsKeyframeTables) {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    RegisterShippedRunnerModelTypes();
    {
        eng::Engine engine;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
        ASSERT_NE(tpl, nullptr) << (logs.lines().empty() ? "" : logs.lines().back().text);
        eng::Node& avatar = engine.world().clone(*tpl);
        CharacterModel& model = *avatar.get<CharacterModel>();
        // The holder here is the avatar itself and not a separate child, which is why the effect
        // table can be fetched straight from the avatar below.
        ASSERT_EQ(model._rigController, &avatar) << "the rig stays under the model itself";
        ASSERT_NE(avatar.findInTree<KeyframeBehaviour>(true), nullptr);
        auto* effects = avatar.get<KeyframeEffectMaker>();
        ASSERT_NE(effects, nullptr);
        // Checked before the change as well, so that a target found afterwards must have been set
        // by ChangeCharacterModel and not by the template.
        EXPECT_EQ(effects->TargetAnimation.get(), nullptr);
        AssetBundleManager::Instance();
        model.ChangeCharacterModel("runnerbody", 0, false, true, false, false);
        EXPECT_NE(effects->TargetAnimation.get(), nullptr) << "initialised on the model's clips";
        engine.world().destroyAll();
        Factories::Destroy();
    }
    AssetBundleManager::ResetForTesting();
}

}  // namespace
