/*
 * Dresses the game's real avatar template in outfits and checks the materials, props, bone
 * lookups, pirate swap and brag run that result. Most tests clone an avatar with avatar(), pass
 * its rig's renderers to Customize through dress(), and then look at the node tree. The collect
 * popup flag and the shared in-game prop are static, so SetUp and TearDown both reset them to keep
 * tests independent. Node removal can take until the next frame, so tests run a frame before
 * looking for props that should be gone.
 */
#include "meta/models/CharacterCustomization.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "events/collection/CollectManager.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/ChangeCharacters.h"
#include "meta/models/CharacterAnimationControl.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/Factories.h"
#include "meta/models/SpecialOutfitProps.h"
#include "online/transport/AssetBundleManager.h"
#include "run/character/Hoverboard.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {
using Shader = CharacterMaterial::CharacterMaterialShaderType;
using Level = DeviceInfo::PerformanceLevel;

// The game's runner avatar and its outfit parts, props and avatar materials from the content folder.
struct AvatarTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the data folder is there before
    // the engine starts and outlasts it, and the world reference is bound to a finished engine.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    eng::World& world = engine.world();
    void SetUp() override {
        DeviceInfo::ResetForTests();
        // High makes unforced materials come out as LOD2, which the shader names expected below
        // depend on.
        DeviceInfo::Instance().performanceLevel = Level::High;
        OnlineSettings::SetForTests({});
        Layers::RegisterEngineLayers();
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
        CollectManager::IsShowCollectPopup = false;
        // The shared prop is counted in static state that outlives an avatar, so one left by an
        // earlier test would upset the counts here.
        CharacterCustomization::DeleteSpecialAssets2();
    }
    void TearDown() override {
        CollectManager::IsShowCollectPopup = false;
        CharacterCustomization::DeleteSpecialAssets2();
        DeviceInfo::ResetForTests();
    }
    eng::Node& avatar() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
        EXPECT_TRUE(tpl);
        return world.clone(*tpl);
    }
    // By default this asks for props at the device's own detail level, with the in-game prop
    // included. It needs an avatar that carries both a CharacterRig and a CharacterCustomization,
    // as the runner template does.
    static void dress(eng::Node& a, int version, bool props = true, bool forceLOD0 = false,
                      bool inGameUI = true) {
        CharacterRig& rig = *a.get<CharacterRig>();
        a.get<CharacterCustomization>()->Customize("slick", version, rig.Model(), rig.OutfitModel(),
                                                   rig.HeadModel(), &rig, props, true, forceLOD0, inGameUI);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
};

eng::Node& child(eng::World& w, const char* name, eng::Node* parent) {
    return w.create(name, parent);
}

}  // namespace

// Lookup happens when the root is activated, so the whole tree and the names to search for are set
// up first. The nested Body comes after the direct child of the same name, and the rig is expected
// to return the nested one.
TEST_F(AvatarTest, TheRigFindsActiveObjectsByExactNameAndTheLaterOfTwoWins) {
    eng::Node& root = world.create("avatar");
    root.activate(false);
    eng::Node& first = child(world, "Body", &root);
    first.add<eng::MeshRenderer>();
    eng::Node& group = child(world, "Group", &root);
    eng::Node& second = child(world, "Body", &group);
    second.add<eng::MeshRenderer>();
    eng::Node& hidden = child(world, "Hand_L", &root);
    // The name matches rightHandName exactly, so being inactive is the one reason this node is not
    // found.
    hidden.activate(false);
    child(world, "hip", &root);  // not "Hip": names compare exactly
    auto& rig = root.add<CharacterRig>();
    rig.modelName = "Body";
    rig.rightHandName = "Hand_L";
    rig.hipName = "Hip";
    rig.attachPoint3Name = "Group";
    root.activate(true);
    EXPECT_EQ(rig.Model(), second.get<eng::MeshRenderer>());
    EXPECT_EQ(rig.RightHand(), nullptr) << "nodes on inactive objects are not found";
    EXPECT_EQ(rig.Hip(), nullptr);
    EXPECT_EQ(rig.AttachPoint(3), &group);
    // An index without an attach point gives null, so callers have to check the result.
    EXPECT_EQ(rig.AttachPoint(10), nullptr);
}

// FrontUI alone refuses props and allows them under CelebrationPopup but not under WelcomePopup,
// so the popup's name matters and not just its presence. The collect flag is enough by itself:
// BoardScreen is allowed with no popup named.
TEST_F(AvatarTest, PropsShowOnlyWhereTheGameShowsThem) {
    const struct {
        const char* screen;
        const char* popup;
        bool collect;
        bool allowed;
    } cases[] = {
        {"CharacterScreen", "", false, true},
        {"GameoverUI", "", false, true},
        {"FrontUI", "", false, false},
        {"FrontUI", "CelebrationPopup", false, true},
        {"FrontUI", "WelcomePopup", false, false},
        {"BoardScreen", "", true, true},
        {"MyInfoScreen", "", false, true},
    };
    for (const auto& c : cases) {
        CollectManager::IsShowCollectPopup = c.collect;
        EXPECT_EQ(CharacterCustomization::PropsAllowed(c.screen, c.popup), c.allowed)
            << c.screen << " " << c.popup;
    }
}

TEST_F(AvatarTest, AnOutfitDressesTheAvatarInDeviceMaterialsAndPlacesItsProps) {
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    // No screen is opened in this test, so the collect flag is what lets the outfit's props
    // through.
    CollectManager::IsShowCollectPopup = true;
    dress(a, 1);
    const eng::Material* body = rig.Model()->drawnMaterial(0);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->shader, "Avatar/Shine LOD2") << "the body of this outfit shines at the device's level";
    EXPECT_TRUE(body->texture.ends_with("slick_street_body_low")) << body->texture;
    ASSERT_TRUE(rig.OutfitModel()->enabled());
    EXPECT_TRUE(rig.OutfitModel()->drawnMaterial(0)->texture.ends_with("slick_street_pants_low"));
    // The in-game prop sits under the rig's root at its fixed offset; the outfit's props on AttachPoint1.
    EXPECT_EQ(CharacterCustomization::SharedSpecialAssetCount(), 1u);
    eng::Node* boombox = rig.Root()->findChild("Boombox(Clone)");
    ASSERT_TRUE(boombox);
    EXPECT_EQ(boombox->xform().localPosition(), (eng::Vec3{3.1f, 5.0f, -1.65f}));
    ASSERT_TRUE(rig.AttachPoint1()->findChild("StickHorse(Clone)"));
    const std::size_t props = a.get<CharacterCustomization>()->SpecialAssetCount();
    EXPECT_GT(props, 0u);

    dress(a, 1);
    EXPECT_EQ(a.get<CharacterCustomization>()->SpecialAssetCount(), props)
        << "the same outfit again keeps its props";
    // A frame passes before counting, so that props already marked for removal are not counted as
    // duplicates.
    frames(1);
    int horses = 0;
    for (const auto& c : rig.AttachPoint1()->children()) horses += c->name() == "StickHorse(Clone)";
    EXPECT_EQ(horses, 1) << "and places no second set beside them";

    // Another version: its props go before the new outfit arrives; low detail turns Shine into Default.
    dress(a, 2, true, true);
    // The previous outfit's props are gone from the tree once this frame has run.
    frames(1);
    EXPECT_FALSE(rig.AttachPoint1()->findChild("StickHorse(Clone)"));
    // The device is still at High. The forced low detail changes both parts of the name, from
    // Shine to Default and from LOD2 to LOD0.
    EXPECT_EQ(rig.Model()->drawnMaterial(0)->shader, "Avatar/Default LOD0");
    EXPECT_TRUE(rig.Root()->findChild("NeZhaRing(Clone)"))
        << "the in-game prop of the new outfit replaced the old one";
    EXPECT_EQ(CharacterCustomization::SharedSpecialAssetCount(), 1u);
}

// The collect flag stays false here, so the outfit's own props are refused although dress() asks
// for them. The in-game prop does not depend on that check and is still placed.
TEST_F(AvatarTest, OutsideThePropScreensOnlyTheInGamePropIsPlaced) {
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    dress(a, 1);
    EXPECT_FALSE(rig.AttachPoint1()->findChild("StickHorse(Clone)"));
    EXPECT_EQ(a.get<CharacterCustomization>()->SpecialAssetCount(), 0u);
    EXPECT_EQ(CharacterCustomization::SharedSpecialAssetCount(), 1u);
    // The last argument turns the in-game request off. The shared prop from the first call must
    // survive this, so the count stays at 1.
    dress(a, 1, true, false, false);
    EXPECT_EQ(CharacterCustomization::SharedSpecialAssetCount(), 1u)
        << "kept until an in-game request arrives";
}

TEST_F(AvatarTest, AMissingOutfitIsAWarningAndLeavesTheOutfitMeshHidden) {
    testkit::LogCapture logs;
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    // The material is kept as a pointer, so the later comparison shows that the body still draws
    // the very same object and not an equal copy.
    const auto before = rig.Model()->drawnMaterial(0);
    a.get<CharacterCustomization>()->Customize("nobody", 4, rig.Model(), rig.OutfitModel(), rig.HeadModel(),
                                               &rig, false, false, false, false);
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Warning, "Could not find customization for character by the name:- nobody"));
    EXPECT_FALSE(rig.OutfitModel()->enabled());
    EXPECT_EQ(rig.Model()->drawnMaterial(0), before);
    // An unknown outfit must stay at warning level, with nothing logged as an error.
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
}

// Every outfit the catalogue offers (each character's default and its themes) dresses an avatar
// from the shipped bundles without a warning.
TEST_F(AvatarTest, EveryCatalogueOutfitHasItsPart) {
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    // The manager is dropped and created again after device setup, so bundles loaded by an earlier
    // test cannot answer for this one. The factories are created last and destroyed first.
    AssetBundleManager::ResetForTesting();
    AssetBundleManager::Instance();
    Factories::Instance();
    testkit::LogCapture logs;
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    int dressed = 0;
    // Ids from 0 to 399 are probed, and those without a theme list are skipped, so gaps in the
    // numbering do no harm.
    for (int c = 0; c < 400; ++c) {
        const auto* themes =
            CharacterThemes::TryGetCustomThemesForChar(static_cast<Characters::CharacterType>(c));
        if (!themes) continue;
        const std::string name = Characters::ModelName(c);
        // Version 0 is the default outfit and themes start at 1, hence the <=. A character with
        // three themes is dressed four times, as versions 0 to 3.
        for (int version = 0; version <= static_cast<int>(themes->size()); ++version, ++dressed)
            a.get<CharacterCustomization>()->Customize(name, version, rig.Model(), rig.OutfitModel(),
                                                       rig.HeadModel(), &rig, false, false, false, false);
    }
    // Guards against an empty pass: if the catalogue lookup found nothing, there would be no
    // warnings either.
    EXPECT_GT(dressed, 100);
    EXPECT_EQ(logs.count(eng::LogLevel::Warning), 0);
    // Prints the text of each offending line, since the count above does not tell which outfit
    // failed. Errors fail the test here as well.
    for (const auto& l : logs.lines())
        if (l.level != eng::LogLevel::Info) ADD_FAILURE() << l.text;
    // The avatars go first, while the factories and the bundle manager that supplied their parts
    // still exist.
    world.destroyAll();
    Factories::Destroy();
    AssetBundleManager::ResetForTesting();
}

TEST_F(AvatarTest, AHeadReceivesTheBodyMaterialOncePerSubMesh) {
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    eng::MeshRenderer* head = a.findChild("Root/Hip/Spine/HeadJoint/Head")->get<eng::MeshRenderer>();
    ASSERT_TRUE(head);
    const int slots = head->drawnMesh()->subMeshCount();
    // With a single sub-mesh, a head given just one material would pass too, so the test insists
    // on several.
    ASSERT_GT(slots, 1);
    a.get<CharacterCustomization>()->Customize("slick", 0, rig.Model(), rig.OutfitModel(), head, &rig, false,
                                               false, false, false);
    ASSERT_EQ(static_cast<int>(head->sharedMaterials.size()), slots);
    // Each slot must hold the same material object that the body draws, not a copy of it.
    for (const auto& m : head->sharedMaterials) EXPECT_EQ(m.get(), rig.Model()->drawnMaterial(0));
}

// Initialize moves the prop from its holder to the node for its attachment point and resets its
// local position and scale. An unknown point such as 99 leaves the prop under its holder, but the
// reset still happens.
TEST_F(AvatarTest, AttachmentPointsHangPropsOnTheirNodesAndTheLeftHandOnTheLeftFoot) {
    using P = SpecialAssetAttachment::AttachmentPoint;
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    const struct {
        P point;
        eng::Node* expected;
    } cases[] = {
        {P::LeftHand, rig.LeftFoot()}, {P::RightHand, rig.RightHand()},
        {P::Head, rig.HeadJoint()},    {P::AttachmentPoint1, rig.AttachPoint1()},
        {static_cast<P>(99), nullptr},
    };
    // If this were null, the loop would expect the prop to stay on its holder and the left hand
    // case would no longer prove anything.
    ASSERT_TRUE(rig.LeftFoot());
    for (const auto& c : cases) {
        eng::Node& holder = world.create("holder");
        eng::Node& prop = world.create("prop", &holder);
        // Position and scale start away from their defaults, so the checks below can tell a reset
        // from a prop that was not touched.
        prop.xform().setLocalPosition({1, 2, 3});
        prop.xform().setLocalScale({2, 2, 2});
        auto& attach = prop.add<SpecialAssetAttachment>();
        attach.attachmentPoint = c.point;
        attach.Initialize(rig, false);
        EXPECT_EQ(prop.parent(), c.expected ? c.expected : &holder) << static_cast<int>(c.point);
        EXPECT_EQ(prop.xform().localPosition(), eng::Vec3::zero());
        EXPECT_EQ(prop.xform().localScale(), eng::Vec3::one());
    }
}

// The four flags read as cards 1 to 4, so "1001" is the outer pair and "0110" the inner pair. With
// the alternate flag set, no card shows at any of the sampled frames, yet the node still moves to
// AttachPoint1.
TEST_F(AvatarTest, MagicCardsShowInTwoPairsOnTheScaledClockUnlessSetUpAlternately) {
    eng::Node& a = avatar();
    CharacterRig& rig = *a.get<CharacterRig>();
    for (bool alternate : {false, true}) {
        eng::Node& n = world.create("cards");
        // The cards are assigned while the node is inactive, so activation finds all four in
        // place.
        n.activate(false);
        auto& cards = n.add<MagicCards>();
        eng::MeshRenderer* c[4];
        for (int i = 0; i < 4; ++i) c[i] = &world.create("card", &n).add<eng::MeshRenderer>();
        cards._card1 = c[0], cards._card2 = c[1], cards._card3 = c[2], cards._card4 = c[3];
        n.activate(true);
        cards.Initialize(rig, alternate);
        auto shown = [&] {
            std::string s;
            for (auto* r : c) s += r->enabled() ? '1' : '0';
            return s;
        };
        // At 60 frames a second: the first pair from 1.32 s to 2.28 s, the second from 2.68 s to 3.96 s.
        const struct {
            int frame;
            const char* normal;
        } steps[] = {{60, "0000"}, {90, "1001"}, {150, "0000"}, {200, "0110"}, {250, "0000"}};
        // The steps give absolute frames but frames() takes a count, so the difference is run: 60,
        // then 30, 60, 50 and 50. At 60 frames a second the samples fall at 1.0, 1.5, 2.5, 3.33
        // and 4.17 seconds, which is before, inside, between, inside and after the two windows.
        int at = 0;
        for (const auto& s : steps) {
            frames(s.frame - at);
            at = s.frame;
            EXPECT_EQ(shown(), alternate ? "0000" : s.normal) << "frame " << s.frame;
        }
        EXPECT_EQ(n.parent(), rig.AttachPoint1());
    }
}

TEST_F(AvatarTest, TheRunnerAndPreviewAvatarsCarryTheMeshSwapOnTheirBody) {
    for (const char* path : {"Prefabs/Characters/RunnerModel", "Prefabs/UI/CharacterModelPreview"}) {
        const auto tpl = eng::Resources::loadTemplate(path);
        ASSERT_TRUE(tpl) << path;
        eng::Node& a = world.clone(*tpl);
        const ChangeCharacters* swap = a.get<ChangeCharacters>();
        ASSERT_TRUE(swap) << path;
        EXPECT_EQ(swap->pirates1, "pirates1");
        EXPECT_EQ(swap->pirates, "pirates");
        // The swap must point at the renderer the rig calls its model, or it would change a mesh
        // other than the one outfits dress.
        EXPECT_EQ(swap->model.get(), a.get<CharacterRig>()->Model()) << path;
    }
    // Both clones are still alive at this point, so each counts as one listener on the static
    // event.
    EXPECT_EQ(Hoverboard::PiratesOnStartHoverboard.count(), 2) << "each avatar follows the rides";
}

// The ride events are static and outlive the avatars, so each component has to remove its own
// listener when destroyed. The count goes from 2 to 1 to 0, and the end event must be empty as
// well.
TEST_F(AvatarTest, ThePirateSwapFollowsEachRideOnceAndStopsWithItsAvatar) {
    eng::Node& first = world.create("first");
    first.add<ChangeCharacters>();
    eng::Node& second = world.create("second");
    second.add<ChangeCharacters>();
    EXPECT_EQ(Hoverboard::PiratesOnStartHoverboard.count(), 2);
    world.destroyNow(first);
    EXPECT_EQ(Hoverboard::PiratesOnStartHoverboard.count(), 1) << "a destroyed avatar stops listening";
    world.destroyNow(second);
    EXPECT_TRUE(Hoverboard::PiratesOnStartHoverboard.empty());
    EXPECT_TRUE(Hoverboard::PiratesOnEndHoverboard.empty());
}

// Play() chooses the clip: the dressed part's RunIdle if it has one, otherwise the control's
// _runAnimation. Dressing comes first because the part searched for below has to be in the
// avatar's tree.
TEST_F(AvatarTest, TheBragRunPlaysThePartsRunClipOrTheDefaultRunAtTheGivenSpeed) {
    eng::Node& a = avatar();
    dress(a, 1);
    auto* control = a.get<CharacterAnimationControl>();
    ASSERT_TRUE(control) << "the avatar template carries the brag run";
    eng::ClipPlayer* animation = a.get<CharacterModel>()->CharacterAnimation();
    ASSERT_TRUE(animation);
    control->Play();
    ASSERT_TRUE(control->CurrentAnimation());
    EXPECT_EQ(control->CurrentAnimation(), control->_runAnimation) << "the part has no run clip of its own";
    EXPECT_TRUE(animation->isPlaying(control->_runAnimation->name()));
    // Speed acts on the state of the clip now playing, so it is called after Play().
    control->Speed(2.5f);
    EXPECT_FLOAT_EQ(animation->state(control->_runAnimation->name())->speed(), 2.5f);

    // A part with its own run clip runs that one.
    auto* part = a.findInTree<CharacterAssetsBundle>(true);
    ASSERT_TRUE(part);
    part->RunIdle = eng::Clip::load("Animation/Avatar/Breath");
    ASSERT_TRUE(part->RunIdle);
    // The clip is chosen again on each Play(), so a RunIdle set after the first call takes effect
    // here.
    control->Play();
    EXPECT_EQ(control->CurrentAnimation(), part->RunIdle);
    EXPECT_TRUE(animation->isPlaying(part->RunIdle->name()));

    // Without a character model above it, nothing plays.
    eng::Node& loose = world.create("loose");
    auto& alone = loose.add<CharacterAnimationControl>();
    // The clip is supplied, which leaves the absent character model as the reason nothing plays.
    alone._runAnimation = control->_runAnimation;
    alone.Play();
    EXPECT_FALSE(alone.CurrentAnimation());
}

// Two entries share index 2 and the earlier one wins. Index 3 has an entry with a null clip and
// index 0 has no entry, and both come back as null.
TEST(CharacterAssetsBundle, AnOutfitsOwnBreathIsTheFirstEntryForItsIndex) {
    CharacterAssetsBundle part;
    const auto one = std::make_shared<eng::Clip>(), two = std::make_shared<eng::Clip>();
    part._outfitBreathAnimations = {{"a", 2, one}, {"b", 2, two}, {"c", 3, nullptr}};
    EXPECT_EQ(part.GetOutfitBreatheOrNull(2), one);
    EXPECT_EQ(part.GetOutfitBreatheOrNull(3), nullptr);
    EXPECT_EQ(part.GetOutfitBreatheOrNull(0), nullptr);
}
