/*
 * Board previews, board swaps on a menu character and the boards' showcase moves are tested
 * against real templates and engine frames. The fixture fills a factory with board setups and
 * theme sets, clones an avatar, and sends swaps through change(), which hands the factory the
 * rig's attach point and clip player. Tests then step frames and inspect nodes, materials, clips
 * and events. Theme visibility and player state live in process-wide singletons, so they are reset
 * before and after each fixture test. The plain tests at the end cover the choice of ability
 * lists, the adding of clips and the presence of the idle clip files.
 */
#include "meta/models/HoverboardModelPreviewFactory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/FireBoardRound.h"
#include "meta/models/HoverboardRendering.h"
#include "meta/models/SpeederFXMenu.h"
#include "meta/profile/PlayerInfo.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {
using Ability = Hoverboard::BoardAbility;
using Rovurirediz::BoardType;
constexpr const char* T = "Prefabs/Rovurirediz/Themes/";

// The game's avatar and board templates, with a factory set up the way the menu scene sets it up.
struct FactoryTest : ::testing::Test {
    // Declared before the engine, the data path is destroyed after it and so covers the engine's
    // whole life.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    eng::World& world = engine.world();
    HoverboardModelPreviewFactory* factory = nullptr;
    eng::Node* avatar = nullptr;
    CharacterRig* rig = nullptr;

    void SetUp() override {
        DeviceInfo::ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
        Layers::RegisterEngineLayers();
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
        HoverboardModelPreviewFactory::registerType();
        hideThemes();
        eng::Node& n = world.create("Factory");
        // The node stays inactive while the component is added and its fields are filled. It is
        // switched on at the end, so whatever runs on activation finds the lists, material and
        // clip in place.
        n.activate(false);
        factory = &n.add<HoverboardModelPreviewFactory>();
        auto setup = [](std::string name, float lift) {
            HoverboardModelPreviewFactory::HoverboardModelSetup s;
            s.name = name;
            // "Daredevil" borrows the "Hoverboard" asset, so a setup's name and its asset name can
            // differ and lookups must not mix them up.
            s.assetbundleName = name == "Daredevil" ? "Hoverboard" : name;
            s.eulerAngles = {10, 20, 0};
            s.menuYPosition = lift;
            s.clipHangtimeAssetbundle = "Hoverboard_hangtime";
            s.clipRunAssetbundle = "Hoverboard_idle";
            return s;
        };
        factory->rovurirediz = {setup("Hoverboard", 2), setup("Daredevil", 5), setup("teleboard", 1)};
        using S = HoverboardModelPreviewFactory::MenuCustomSet;
        // The normal board has a base set and two Vanity sets, numbered 0 and 1 when shown. The
        // last flag tells whether the board's own body stays visible: the gold set has it false
        // and brings a replacement body. The teleboard has a single set, which carries its
        // ability.
        factory->menuCustomSets = {{BoardType::normal,
                                    {S{Ability::None, "", std::string(T) + "BoardFins", "", "", true},
                                     S{Ability::Vanity, "", std::string(T) + "BoardFlames", "", "", true},
                                     S{Ability::Vanity, std::string(T) + "HoverboardGold",
                                       std::string(T) + "BoardStar", "", "", false}}},
                                   {BoardType::teleboard, {S{Ability::Teleport, "", "", "", "", true}}}};
        factory->teleboardFXMaterial = eng::Material::load("Materials/teleboardFX");
        factory->teleboardWarpPrefab = "Prefabs/Characters/TeleboardWarp";
        // The half-second length matters: the speed tests step enough frames to run just past it.
        factory->speederSignature = std::make_shared<eng::Clip>("speederSignature", 0.5f);
        n.activate(true);
        avatar = &world.clone(*eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel"));
        rig = avatar->get<CharacterRig>();
    }
    // What the board screen shows is kept by the board manager between tests.
    static void hideThemes() {
        // The two numbers match the two Vanity sets of the normal board; a further set would need
        // its number added here.
        for (int k : {0, 1}) HoverboardManager::Instance().DisplayCustomSet(k, false);
    }
    void TearDown() override {
        hideThemes();
        // The singletons outlive the fixture, so state left here would reach later tests in the
        // same process.
        PlayerInfo::Reset();
        DeviceInfo::ResetForTests();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    eng::ClipPlayer& animation() { return *rig->CharacterAnimation(); }
    // By default the character's clips are updated and no signature move is played. Passing update
    // as false swaps the board without touching the animation.
    void change(BoardType b, bool update = true, bool signature = false, Ability ability = Ability::None) {
        factory->ChangeHoverboard(b, *rig->AttachPoint1(), animation(), update, signature, ability);
    }
    // The names of the live children, without the copies' "(Clone)".
    static std::vector<std::string> childNames(const eng::Node& n) {
        std::vector<std::string> out;
        for (const auto& c : n.children()) {
            // Nodes already marked destroyed can still be listed under their parent, and counting
            // them would make a swapped-out board look present.
            if (c->isDestroyed()) continue;
            std::string name = c->name();
            // The suffix is seven characters long, so "BoardFins(Clone)" shrinks from 16
            // characters to "BoardFins".
            if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
            out.push_back(name);
        }
        return out;
    }
};
}  // namespace

TEST_F(FactoryTest, BoardAlonePreviewsWearTheThemesByTheOwnModelRuleTurnedAndLifted) {
    // The bits are a mask over the Vanity sets: 1 shows set 0, 2 shows set 1 and 3 shows both. As
    // soon as set 1 is on, BoardFins disappears and the board's own renderer is off, even with set
    // 0 shown as well.
    const struct {
        int bits;
        std::vector<std::string> models;
        bool ownShown;
    } cases[] = {
        {0, {"BoardFins"}, true},
        {1, {"BoardFins", "BoardFlames"}, true},
        {2, {"HoverboardGold", "BoardStar"}, false},  // the theme without the own model replaces the body
        {3, {"BoardFlames", "HoverboardGold", "BoardStar"}, false},
    };
    for (const auto& c : cases) {
        eng::Node* root = factory->GetHoverboardModelPreview("Hoverboard", BoardType::normal, true, c.bits);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->name(), "Hoverboard: Hoverboard");
        // The returned root is a holder; the board is its first child, and that child carries the
        // turn, lift and layer.
        eng::Node& board = *root->child(0);
        EXPECT_EQ(childNames(board), c.models) << "bits " << c.bits;
        EXPECT_EQ(board.get<eng::MeshRenderer>()->enabled(), c.ownShown);
        EXPECT_EQ(board.layer(), Layers::Instance()._3DGUI);
        // The height is the lift of 2 given to this setup in SetUp.
        EXPECT_EQ(board.xform().localPosition(), (eng::Vec3{0, 2, 0}));
        // The setup's angles are applied together with a half turn about y. A quaternion and its
        // negative describe the same rotation, so the absolute dot product is compared with 1
        // instead of comparing components.
        const eng::Quat expected = eng::Quat::euler(10, 20, 0) * eng::Quat::euler(0, 180, 0);
        EXPECT_NEAR(std::fabs(eng::Quat::dot(board.xform().localRotation(), expected)), 1.0f, 1e-4f);
        // The preview is removed at once, so previews of earlier rows do not pile up in the world.
        world.destroyNow(*root);
    }
    // "Daredevil" keeps its template's height alone, not on the scratch card.
    eng::Node* dare = factory->GetHoverboardModelPreview("Daredevil", BoardType::normal);
    // The setup asks for a lift of 5, which this preview ignores for "Daredevil" but the scratch
    // card applies.
    EXPECT_EQ(dare->child(0)->xform().localPosition().y, 0.0f);
    // The last argument is a set number, not a bit mask: 0 shows BoardFlames here, whereas mask 0
    // in the table above shows BoardFins alone.
    eng::Node* card = factory->GetHoverboardModelPreviewForScrachActivity("Daredevil", BoardType::normal, 0);
    EXPECT_EQ(card->child(0)->xform().localPosition().y, 5.0f);
    EXPECT_EQ(childNames(*card->child(0)), (std::vector<std::string>{"BoardFins", "BoardFlames"}))
        << "the card shows the theme it offers";

    testkit::LogCapture logs;
    // An unknown name gives null and a log line. Asking for its default rotation still returns a
    // usable, fixed fallback.
    EXPECT_EQ(factory->GetHoverboardModelPreview("nothing", BoardType::normal), nullptr);
    EXPECT_TRUE(logs.contains("could not find preview character model for 'nothing'"));
    EXPECT_NEAR(std::fabs(eng::Quat::dot(factory->GetHoverboardDefaultRotation("nothing"),
                                         eng::Quat::euler(194, 110.5f, 180))),
                1.0f, 1e-4f);
}

TEST_F(FactoryTest, ChangeHoverboardPlacesTheBoardItsShownThemesAndTheIdle) {
    // Themes on a worn board come from the board manager, not from an argument, so the set has to
    // be shown before the change.
    HoverboardManager::Instance().DisplayCustomSet(0, true);
    change(BoardType::normal);
    CharacterModel& model = *avatar->get<CharacterModel>();
    eng::Node* board = model.CurrentHoverboard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->name(), "hoverboard");
    EXPECT_EQ(board->parent(), rig->AttachPoint1());
    EXPECT_EQ(board->layer(), Layers::Instance()._3DGUI);
    // The menu character faces the viewer: its board's length (the model's z) lies across its feet.
    const eng::Vec3 length = board->xform().forward(), across = avatar->xform().right();
    // Both vectors have unit length, so a dot product of 1 or -1 means they are parallel. The
    // absolute value accepts the board pointing either way.
    EXPECT_NEAR(std::abs(length.x * across.x + length.y * across.y + length.z * across.z), 1.0f, 1e-4f);
    EXPECT_EQ(childNames(*board), (std::vector<std::string>{"BoardFins", "BoardFlames"}));
    EXPECT_EQ(model.CurrentCustomBoardModels().size(), 2u);
    // Two clips are involved: the hang time plays first, while the run idle is already recorded as
    // the current idle.
    EXPECT_EQ(factory->CurrentIdleClip(), "Hoverboard_idle");
    EXPECT_TRUE(animation().isPlaying("Hoverboard_hangtime"));

    // Without an animation update the board and themes change, the character's clips do not.
    animation().stop();
    HoverboardManager::Instance().DisplayCustomSet(0, false);
    change(BoardType::normal, false);
    frames(1);
    EXPECT_FALSE(animation().isPlaying());
    ASSERT_TRUE(model.CurrentHoverboard());
    // The board is rebuilt even though its type is the same; this is how a change in the shown
    // themes reaches the model.
    EXPECT_NE(model.CurrentHoverboard(), board);
    EXPECT_EQ(childNames(*model.CurrentHoverboard()), (std::vector<std::string>{"BoardFins"}));
    // Three names are expected: the new board plus the two nodes that belong to the template.
    EXPECT_EQ(childNames(*rig->AttachPoint1()).size(), 3u)
        << "the old board is gone (the template's own board object and CustomBoardParts stay)";
}

TEST_F(FactoryTest, ATeleportCutShortRestoresTheLookAndNeverTurnsTheCharacterInsideOut) {
    enum class Cut { BoardSwap, FactoryOff, EndAtOnce, Completed };
    // The rounds share one avatar and factory, so each must leave both whole for the next. Three
    // rounds interrupt the dissolve halfway; the last lets it finish before ending it.
    for (Cut cut : {Cut::BoardSwap, Cut::FactoryOff, Cut::EndAtOnce, Cut::Completed}) {
        // The FactoryOff round leaves the node inactive, so it is switched on again before the
        // next round.
        factory->node().activate(true);
        change(BoardType::teleboard, false);
        CharacterModel& model = *avatar->get<CharacterModel>();
        // A scale of 2 tells a restored scale from one simply reset to 1.
        avatar->xform().setLocalScale({2, 2, 2});
        // The materials are copied before the effect replaces them, to be compared after the cut.
        const auto body = model.Model()->sharedMaterial();
        const auto head = model.HeadModel()->sharedMaterials;
        eng::MeshRenderer* boardRenderer = model.CurrentHoverboard()->get<eng::MeshRenderer>();
        const auto boardMaterial = boardRenderer->sharedMaterial();

        factory->TeleboardStart(1.0f);
        // The effect material is in place as soon as the call returns, before any frame has run.
        EXPECT_EQ(model.Model()->sharedMaterial(), factory->teleboardFXMaterial);
        // The effect is asked to last one second: 70 frames outlast it, while 30 stop partway.
        frames(cut == Cut::Completed ? 70 : 30);
        const eng::Vec3 s = avatar->xform().localScale();
        // A negative component would mirror the mesh and show its inside, so the shrinking must
        // stop at zero.
        EXPECT_GE(s.x, 0.0f);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_GE(s.z, 0.0f);
        if (cut == Cut::Completed) {
            EXPECT_EQ(s, eng::Vec3::zero());
            EXPECT_FALSE(model.Model()->enabled());
        } else {
            // Partway through, the character is squeezed along z and stretched along y, so both
            // directions of change have to be undone.
            EXPECT_LT(s.z, 2.0f);
            EXPECT_GT(s.y, 2.0f);
        }
        switch (cut) {
            case Cut::BoardSwap:
                change(BoardType::teleboard, false);
                // The swap replaces the board, so the renderer must be fetched again; the old
                // pointer belongs to the removed board. Its material is still compared with the
                // one saved from the earlier board.
                boardRenderer = model.CurrentHoverboard()->get<eng::MeshRenderer>();
                break;
            case Cut::FactoryOff:
                factory->node().activate(false);
                break;
            case Cut::EndAtOnce:
            case Cut::Completed:
                factory->TeleboardEnd(0);
                break;
        }
        // From here the expectations are the same for all four endings: no effect active, and the
        // saved scale, materials and visible renderers back.
        EXPECT_FALSE(factory->TeleportFxActive()) << static_cast<int>(cut);
        EXPECT_EQ(avatar->xform().localScale(), (eng::Vec3{2, 2, 2}));
        EXPECT_EQ(model.Model()->sharedMaterial(), body);
        EXPECT_EQ(model.HeadModel()->sharedMaterials, head);
        EXPECT_TRUE(model.Model()->enabled());
        EXPECT_TRUE(boardRenderer->enabled());
        EXPECT_EQ(boardRenderer->sharedMaterial(), boardMaterial);
        // Another 70 frames exceed the effect's full length, so a routine still running would have
        // altered the scale by now.
        frames(70);
        EXPECT_EQ(avatar->xform().localScale(), (eng::Vec3{2, 2, 2})) << "no routine is left to change it";
    }
}

TEST_F(FactoryTest, ASingleSetBoardShowsItsAbilityInsteadOfTheIdleAndComesBackWhole) {
    // No ability is passed, so the teleport has to come from the teleboard's single set.
    change(BoardType::teleboard, true, true);
    EXPECT_TRUE(factory->TeleportFxActive()) << "the teleport state starts the dissolve";
    // The ability takes the place of the idle, so no idle clip is recorded and the hang time does
    // not start.
    EXPECT_EQ(factory->CurrentIdleClip(), "");
    EXPECT_FALSE(animation().isPlaying("Hoverboard_hangtime"));
    // The 240 frames have to cover the whole sequence, dissolve and return; a longer sequence
    // would need more.
    frames(240);  // the state ends, the warp brings the character back
    EXPECT_FALSE(factory->TeleportFxActive());
    EXPECT_EQ(avatar->xform().localScale(), eng::Vec3::one());
    EXPECT_TRUE(avatar->get<CharacterModel>()->Model()->enabled());
}

TEST_F(FactoryTest, ShowcaseEventsFollowTheirMoves) {
    int speedStart = 0, speedEnd = 0, open = 0, close = 0;
    // The scoped subscriptions must be kept in variables, since dropping one ends it. The counters
    // are declared earlier so that they outlive the handlers using them.
    auto a = factory->OnSpeederStart.subscribeScoped([&] { ++speedStart; });
    auto b = factory->OnSpeederEnd.subscribeScoped([&] { ++speedEnd; });
    auto c = factory->OnOpenGlider.subscribeScoped([&] { ++open; });
    auto d = factory->OnCloseGlider.subscribeScoped([&] { ++close; });
    change(BoardType::normal, false);
    factory->PlaySignatureMove(Ability::Speed, animation(), false, nullptr);
    // The speed start is checked after one frame, whereas the glider opening below is expected as
    // soon as the call returns.
    frames(1);
    EXPECT_EQ(speedStart, 1);
    EXPECT_EQ(speedEnd, 0);
    frames(31);  // the speeder signature lasts 0.5 s
    EXPECT_EQ(speedEnd, 1);
    factory->PlaySignatureMove(Ability::Glider, animation(), false, nullptr);
    EXPECT_EQ(open, 1);
    // Cut short by a popup: the animator goes back to "empty" and the wings fold.
    factory->ResetAnimator();
    EXPECT_EQ(close, 1);
    // A second reset with no glider open must not raise the closing event again.
    factory->ResetAnimator();
    EXPECT_EQ(close, 1) << "folded once";
}

TEST_F(FactoryTest, ASpeedBoardsMenuEffectRunsOnlyDuringItsSignatureMove) {
    eng::Node& fx = world.create("SpeedLines");
    eng::Node& lines = world.create("Lines", &fx);
    auto& emitter = lines.add<eng::ParticleEmitter>();
    auto& renderer = lines.add<eng::MeshRenderer>();
    // The effect component goes on last, when the emitter and renderer beneath it already exist.
    // The frame that follows lets it get started before the move begins.
    fx.add<SpeederFXMenu>();
    frames(1);
    // The effect node is not handed to the factory or attached to the avatar; it reacts to the
    // move all the same.
    factory->PlaySignatureMove(Ability::Speed, animation(), false, nullptr);
    frames(1);
    EXPECT_TRUE(emitter.isPlaying());
    EXPECT_TRUE(emitter.emissionEnabled());
    EXPECT_TRUE(renderer.enabled());
    frames(31);  // the speeder signature lasts 0.5 s
    // Three switches are checked because they are separate: playback, emission and the renderer.
    // Each has to go back off when the move ends.
    EXPECT_FALSE(emitter.isPlaying());
    EXPECT_FALSE(emitter.emissionEnabled());
    EXPECT_FALSE(renderer.enabled());
}

TEST(HoverboardRendering, ChoosesTheAbilityListByItsRule) {
    using L = HoverboardRendering::AbilityAnimationList;
    auto list = [](Ability a, bool prio) {
        L l;
        l.ability = a;
        l.prio = prio;
        return l;
    };
    // Position counts as well as ability: the first two rows hold the same two lists in opposite
    // order, and both choose index 1. A matching list without priority wins when alone (row four),
    // but nothing is chosen when a priority Glider list follows it (row three).
    const struct {
        std::vector<L> lists;
        std::vector<Ability> abilities;
        int chosen;  // index, -1 for none
    } cases[] = {
        {{list(Ability::Teleport, true), list(Ability::None, false)}, {Ability::Teleport}, 1},
        {{list(Ability::None, false), list(Ability::Teleport, true)}, {Ability::Teleport}, 1},
        {{list(Ability::Teleport, false), list(Ability::Glider, true)}, {Ability::Teleport}, -1},
        {{list(Ability::Teleport, false)}, {Ability::Teleport}, 0},
        {{list(Ability::None, false)}, {Ability::Teleport}, -1},
        {{}, {Ability::Teleport}, -1},
    };
    for (const auto& c : cases) {
        HoverboardRendering r;
        r.abilityAnimationLists = c.lists;
        const L* got = r.ChooseAbilityList(c.abilities);
        // Addresses are compared, so the result must point into the component's own vector rather
        // than at a copy.
        EXPECT_EQ(got, c.chosen < 0 ? nullptr : &r.abilityAnimationLists[static_cast<std::size_t>(c.chosen)]);
    }
}

TEST(HoverboardRendering, CharacterClipsAreAddedOncePerSharedListAndAMissingOneEndsTheList) {
    eng::Engine engine;
    eng::World& world = engine.world();
    auto& avatar = world.create("avatar").add<eng::ClipPlayer>();
    auto& board = world.create("board").add<eng::ClipPlayer>();
    auto clip = [](const char* name) {
        auto c = std::make_shared<eng::Clip>();
        c->setName(name);
        return c;
    };
    const auto run = clip("h_run"), boardRun = clip("b_run"), jump = clip("h_jump");
    std::vector<std::shared_ptr<const eng::Clip>> added;
    // Each pair holds the character's clip first and the board's second. The board half may be
    // null: h_jump is still added to the character and still named in the result.
    const HoverboardRendering::Pairs pairs{{run, boardRun}, {jump, nullptr}};
    // The first argument, the ability's pairs, is empty, so the second list is used.
    EXPECT_EQ(HoverboardRendering::GetNamesAddAnimationClips({}, pairs, &avatar, &board, &added),
              (std::vector<std::string>{"h_run", "h_jump"}));
    EXPECT_EQ(added.size(), 2u);
    EXPECT_TRUE(avatar.has("h_run") && avatar.has("h_jump"));
    EXPECT_TRUE(board.has("h_run")) << "the board plays its half under the character clip's name";
    // Removing the clip from the player but not from the shared list shows that the list, not the
    // player, decides whether a clip is added.
    avatar.removeClip("h_run");
    HoverboardRendering::GetNamesAddAnimationClips({}, pairs, &avatar, &board, &added);
    EXPECT_FALSE(avatar.has("h_run")) << "a clip the shared list holds is not added again";
    // The ability's pairs win when they are not empty; a pair without a character clip ends the list.
    testkit::LogCapture log;
    bool failed = false;
    // The middle pair has no character clip, so reading stops there: h_jump is returned, while the
    // valid h_run pair after it is not.
    const HoverboardRendering::Pairs broken{{jump, nullptr}, {nullptr, boardRun}, {run, nullptr}};
    EXPECT_EQ(HoverboardRendering::GetNamesAddAnimationClips(broken, pairs, &avatar, &board, &added, &failed),
              (std::vector<std::string>{"h_jump"}));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.contains("character cannot be null."));

    // In the set-up of a board such a pair ends it: its action and the later ones keep their lists, and
    // the board's default clip is not set.
    auto& runner = world.create("runner").add<NORVAK::Velmor::Characters::CharacterRendering>();
    // Both actions start with a marker value, so it is visible whether the set-up overwrote them.
    runner.animations.JUMP = runner.animations.ROLL = {"old"};
    HoverboardRendering rendering;
    rendering.own.runAnimations = {{run, nullptr}};
    rendering.own.jumpAnimations = broken;
    rendering.own.defaultHoverboardAnimation = clip("b_idle");
    rendering.Initialize(runner, &avatar, &board, {}, added, {});
    EXPECT_EQ(runner.animations.RUN, std::vector<std::string>{"h_run"});
    // The first jump pair is valid, yet JUMP keeps its old list: a failed list is dropped as a
    // whole, not partly applied.
    EXPECT_EQ(runner.animations.JUMP, std::vector<std::string>{"old"});
    EXPECT_EQ(runner.animations.ROLL, std::vector<std::string>{"old"});
    EXPECT_TRUE(runner.animations.DEFAULT_HOVERBOARD_ANIMATION.empty());
    EXPECT_FALSE(board.has("b_idle"));
}

// The board idle clips of the shipped boards: the board's own hang time from the idle folder, the run
// idle every board shares from the common one.
TEST_F(FactoryTest, TheShippedFireAndSpeedBoardsCarryTheirRingsAndSpeedLines) {
    // Both component types are registered before the templates are loaded, so that the loaded
    // boards can carry them.
    FireBoardRound::registerType();
    SpeederFXMenu::registerType();
    // The fire board: two rings of six flames each, one of them the left; seen in the run, the run's.
    const auto fire = eng::Resources::loadTemplate("Prefabs/Rovurirediz/fireBoard");
    ASSERT_TRUE(fire);
    eng::Node& board = world.clone(*fire);
    std::vector<FireBoardRound*> rings;
    board.findAllInTree(rings, true);
    ASSERT_EQ(rings.size(), 2u);
    // With two rings, unequal flags mean that one is the left and the other is not.
    EXPECT_NE(rings[0]->isLeftCircle, rings[1]->isLeftCircle);
    // Nothing calls ChooseLook here; the rings pick their look themselves once the engine runs.
    frames(1);
    for (const FireBoardRound* r : rings) {
        EXPECT_TRUE(r->fireCircle);
        for (eng::Node* f :
             {r->fireScene1, r->fireScene2, r->fireIdel1, r->fireIdel2, r->fireIdel1S, r->fireIdel2S}) {
            ASSERT_TRUE(f);
            // The flames must be direct children of their own ring, which catches a reference
            // wired to the other ring.
            EXPECT_EQ(f->parent(), &r->node()) << f->name();
        }
        EXPECT_TRUE(r->fireScene1->isActiveSelf());
        EXPECT_TRUE(r->fireScene2->isActiveSelf());
        EXPECT_FALSE(r->fireIdel1->isActiveSelf());
        EXPECT_FALSE(r->fireIdel1S->isActiveSelf());
    }

    // The speed board's menu model: its speed lines show only during the speed move.
    const auto speeder = eng::Resources::loadTemplate("Prefabs/Rovurirediz/DaredevilMenu");
    ASSERT_TRUE(speeder);
    eng::Node& menuBoard = world.clone(*speeder);
    std::vector<eng::MeshRenderer*> renderers;
    menuBoard.findAllInTree(renderers, true);
    eng::MeshRenderer* lines = nullptr;
    for (eng::MeshRenderer* r : renderers)
        if (r->node().name() == "SpeedLines") lines = r;
    ASSERT_TRUE(lines);
    auto* sparks = menuBoard.findInTree<eng::ParticleEmitter>(true);
    ASSERT_TRUE(sparks);
    frames(1);
    // The effect must already be off before any move, or the later checks would not show that the
    // move switches it.
    EXPECT_FALSE(lines->enabled());
    EXPECT_FALSE(sparks->isPlaying());
    factory->PlaySignatureMove(Ability::Speed, animation(), false, nullptr);
    frames(1);
    EXPECT_TRUE(lines->enabled());
    EXPECT_TRUE(sparks->isPlaying());
    frames(31);
    EXPECT_FALSE(lines->enabled());
    EXPECT_FALSE(sparks->isPlaying());
}

TEST(HoverboardIdleClips, BothFoldersHoldTheShippedBoardsClips) {
    using F = HoverboardModelPreviewFactory;
    EXPECT_FALSE(eng::Resources::list(F::IdleFolder, ".clip.json").empty());
    // These are the two clip names that the fixture's setups use for hang time and run idle, each
    // looked up in its own folder.
    EXPECT_TRUE(eng::Resources::exists(std::string(F::IdleFolder) + "Hoverboard_hangtime", ".clip.json"));
    EXPECT_TRUE(eng::Resources::exists(std::string(F::CommonFolder) + "Hoverboard_idle", ".clip.json"));
}
