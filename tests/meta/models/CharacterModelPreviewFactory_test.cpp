/*
 * Builds character previews through the factory's entry points in a small engine world and checks
 * which renderers are on, which clip is set up, where the eyes' focus object goes and that a
 * dropped preview leaves no node behind. PreviewWorld brings up the process-wide managers, the
 * factory node and its clips, and takes them down again. The tests take the preview from the
 * callback they pass in, and those that count nodes compare Live() with a baseline taken earlier.
 * The tests of the shipped template clear previewTemplate first, so that the inline kPreview is
 * not used.
 */
#include "meta/models/CharacterModelPreviewFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/HierarchyUtility.h"
#include "meta/models/AvatarEyeAnimation.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/CharacterScreenController.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using Factory = CharacterModelPreviewFactory;
using HPT = NORVAK::Common::Utilities::HierarchyPathType;

// A preview with a rig, an animation component and eyes; "runnerbody" is a shipped character part
// (body only, no head mesh and no poses).
const char* kPreview = R"({"name": "Preview", "components": [
    {"type": "CharacterRig", "fields": {"modelName": "Body", "outfitModelName": "Outfit",
        "headModelName": "Head", "headJointName": "HeadJoint", "eyeSwitchName": "EyeSwitch",
        "meshSuperSneakerName": "Sneakers"}},
    {"type": "ClipPlayer", "fields": {"playAutomatically": false}},
    {"type": "AvatarEyeAnimation"}],
  "children": [
    {"name": "Body", "components": [{"type": "MeshRenderer"}]},
    {"name": "Outfit", "components": [{"type": "MeshRenderer"}]},
    {"name": "Head", "components": [{"type": "MeshRenderer"}]},
    {"name": "Sneakers", "components": [{"type": "MeshRenderer"}]},
    {"name": "shadowPlane_blob", "components": [{"type": "MeshRenderer"}]},
    {"name": "HeadJoint"}, {"name": "EyeSwitch"}]})";

// Counts the node itself plus its whole subtree: a leaf gives 1, and kPreview as written, a root
// with seven children, gives 8 before a part is attached.
int CountNodes(const eng::Node& n) {
    int c = 1;
    for (const auto& k : n.children()) c += CountNodes(*k);
    return c;
}

// Members are destroyed in reverse order after the destructor's body, so the engine goes first and
// the data path last.
struct PreviewWorld {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    eng::Engine engine;
    Factory* factory = nullptr;

    PreviewWorld() {
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
        // Comes before Instance() below, so that a test does not go on with a bundle manager left
        // by an earlier one.
        AssetBundleManager::ResetForTesting();
        CharacterModel::registerParts();
        // The type registry is shared by all worlds of the process and this constructor runs for
        // each test, so the type is registered only when it is not yet known.
        if (!eng::TypeRegistry::find("AvatarEyeAnimation")) AvatarEyeAnimation::registerType();
        Factory::registerType();
        AssetBundleManager::Instance();
        Factories::Instance();
        factory = &engine.world().create("PreviewFactory").add<Factory>();
        factory->previewTemplate = eng::Template::fromJson(nlohmann::json::parse(kPreview), "inline");
        // Clip names and state names are different things here: the clip "fb" is looked up later
        // as the state "facebookClip", and "nj" as "ninjaIdle". "nameIdle" is the exception, found
        // under the clip's own name, so renaming that clip breaks the name-event case.
        factory->facebookIdle = std::make_shared<eng::Clip>("fb", 1.0f);
        factory->monkeyKingIdle = std::make_shared<eng::Clip>("mk", 1.0f);
        // Made with WrapMode::Once so that the wrap-mode test can tell a clip left as it is from
        // one switched to looping.
        factory->ninjaIdle = std::make_shared<eng::Clip>("nj", 1.0f, 30, eng::WrapMode::Once);
        factory->defaultEventScreenPose = std::make_shared<eng::Clip>("pose", 1.0f);
        factory->defaultEnventScreenIdle = std::make_shared<eng::Clip>("nameIdle", 2.0f);
        factory->welfare_summerHolidayCharacter01_Anim = std::make_shared<eng::Clip>("welfare", 1.0f);
        factory->eventScreenShader = "Event/Character";
        factory->eventScreenOutfitShader = "Event/Outfit";
        // The holders the eyes' focus goes under exist before counting.
        NORVAK::Common::Utilities::HierarchyUtility::GetGameObjectByHierarchyPathType(HPT::Dynamic);
        engine.runFrame(1.0 / 60);
    }
    // Nodes go first, while the factories and the bundle manager their parts came from still
    // exist.
    ~PreviewWorld() {
        engine.world().destroyAll();
        Factories::Destroy();
        AssetBundleManager::ResetForTesting();
    }
    // Starts from the world's roots, so nodes a preview puts outside itself, such as the eyes'
    // focus object, are counted too. Only roots are checked for being destroyed; a destroyed node
    // still listed under a live root would count.
    int Live() {
        int n = 0;
        for (const auto& r : engine.world().roots())
            if (!r->isDestroyed()) n += CountNodes(*r);
        return n;
    }
    // The first frame carries out the destruction. The second leaves room for nodes destroyed in
    // turn by that teardown, such as a focus object that is not a child of the preview.
    void Drop(eng::Node* preview) {
        preview->world().destroy(*preview);
        engine.runFrame(1.0 / 60);
        engine.runFrame(1.0 / 60);
    }
};

TEST(CharacterModelPreviewFactory, EveryVariantBuildsOnceAndTearsDownWithNoNodeLeft) {
    struct Case {
        const char* name;
        // Gives entry points with different arguments and callback types one signature, so that a
        // single loop can run them all.
        std::function<void(Factory&, const std::string&, Factory::OnModel)> build;
        const char* clip;  // the pose or idle given, none for an unposed preview
        // True where the state must be enabled but at speed 0, which holds the character still in
        // the pose.
        bool frozen;
        // True where a FocusPoint node must exist under the Dynamic holder while the preview
        // lives.
        bool eyes;
    };
    const Case cases[] = {
        {"scroll list",
         [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetCharacterModelPreview(n, 0, cb); },
         nullptr, false, false},
        {"event screen",
         [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetEventScreenModel(n, 1, cb); },
         "defaultEventClip", true, true},
        {"second confirm",
         [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetSecondConfirmModel(n, cb); },
         "facebookClip", false, false},
        {"social network",
         [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetFacebookScreenModel(n, cb); },
         "facebookClip", false, false},
        {"monkey king",
         [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetMonkeyKingScreenModel(n, cb); },
         "monkeyKingIdle", false, false},
        {"ninja", [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetNinjaModel(n, cb); },
         "ninjaIdle", false, false},
        {"welfare", [](Factory& f, const std::string& n, Factory::OnModel cb) { f.GetWelfareModel(n, cb); },
         "welfare_summerHolidayCharacter01_Anim", false, false},
        {"name event",
         [](Factory& f, const std::string& n, Factory::OnModel cb) {
             // This entry point answers with a controller, so its node is passed on instead. A
             // null controller becomes a null node, which the loop reports as a failed assertion
             // rather than dereferencing it.
             f.GetCharacterEventScreenModel(
                 n, 0, [cb](CharacterScreenController* c) { cb(c ? &c->node() : nullptr); });
         },
         "nameIdle", false, true},
    };
    PreviewWorld w;
    // The first build makes the process-wide holders (bundle records and the like) once.
    w.factory->GetNinjaModel("runnerbody", [&](eng::Node* n) { w.Drop(n); });
    // Taken once for the whole table and not per case, so a node leaked by one case makes the
    // later cases fail as well; look at the first failure.
    const int before = w.Live();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int answers = 0;
        eng::Node* preview = nullptr;
        c.build(*w.factory, "runnerbody", [&](eng::Node* n) {
            ++answers;
            preview = n;
        });
        ASSERT_EQ(answers, 1) << "answered once, before the build returned";
        ASSERT_NE(preview, nullptr);
        CharacterRig* rig = preview->findInTree<CharacterRig>(true);
        ASSERT_NE(rig, nullptr);
        // The preview switches the head renderer off, whereas CharacterModel::ChangeCharacterModel
        // leaves it enabled with nothing to draw.
        EXPECT_FALSE(rig->HeadModel()->enabled()) << "the part has no head mesh";
        EXPECT_FALSE(rig->MeshSuperSneaker()->enabled());
        EXPECT_TRUE(rig->Model()->enabled());
        eng::ClipPlayer* animation = preview->findInTree<eng::ClipPlayer>(true);
        // The scroll list names no clip, so nothing is asserted about its animation.
        if (c.clip) {
            eng::ClipState* s = animation->state(c.clip);
            ASSERT_NE(s, nullptr) << c.clip;
            // The name-event controller holds the character frozen in the idle's first pose.
            EXPECT_EQ(s->enabled(), std::string(c.name) != "name event");
            if (c.frozen) {
                EXPECT_EQ(s->speed(), 0.0f);
            }
        }
        // The focus object of animated eyes lives outside the preview until the preview goes.
        eng::Node* dynamic =
            NORVAK::Common::Utilities::HierarchyUtility::GetGameObjectByHierarchyPathType(HPT::Dynamic);
        // Cases without eyes must find no focus at all. "second confirm" runs straight after
        // "event screen", so it would also notice a focus left over from that one.
        EXPECT_EQ(dynamic->findChild("FocusPoint") != nullptr, c.eyes);
        w.Drop(preview);
        EXPECT_EQ(w.Live(), before) << "no node of the preview is left";
        // Checked after the drop, because the copy of the part goes with the preview that holds
        // it; the count must return to 0 and not grow from case to case.
        EXPECT_EQ(Factories::Instance().CharacterAssetsBundle().LiveCopies("runnerbody"), 0u);
    }
}

TEST(CharacterModelPreviewFactory, TheWelfareIdleLoopsAndTheOtherIdlesKeepTheirWrapMode) {
    PreviewWorld w;
    eng::Node* welfare = nullptr;
    eng::Node* ninja = nullptr;
    w.factory->GetWelfareModel("runnerbody", [&](eng::Node* n) { welfare = n; });
    w.factory->GetNinjaModel("runnerbody", [&](eng::Node* n) { ninja = n; });
    ASSERT_TRUE(welfare && ninja);
    // Read from the state inside the preview, which is what plays, and not from the clip held by
    // the factory.
    EXPECT_EQ(welfare->findInTree<eng::ClipPlayer>(true)
                  ->state("welfare_summerHolidayCharacter01_Anim")
                  ->wrapMode(),
              eng::WrapMode::Loop);
    EXPECT_EQ(ninja->findInTree<eng::ClipPlayer>(true)->state("ninjaIdle")->wrapMode(), eng::WrapMode::Once);
}

TEST(CharacterModelPreviewFactory, ACharacterWithoutAPartAnswersNoneOnceAndLogs) {
    PreviewWorld w;
    // No warm-up build comes first and no frame runs before the final count, so a failed build
    // must leave no live node, not even a holder, by the time it returns.
    const int before = w.Live();
    int answers = 0;
    w.factory->GetNinjaModel("nobody", [&](eng::Node* n) {
        ++answers;
        EXPECT_EQ(n, nullptr);
    });
    w.factory->GetCharacterEventScreenModel("nobody", 0, [&](CharacterScreenController* c) {
        ++answers;
        EXPECT_EQ(c, nullptr);
    });
    EXPECT_EQ(answers, 2);
    int errors = 0;
    for (const auto& l : w.logs.lines())
        errors += l.text == "could not find preview character model for 'nobody'.";
    // One line for each of the two calls; the whole text is compared, so a change of wording
    // brings the count to 0.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(w.Live(), before);
}

TEST(CharacterModelPreviewFactory, InstanceIsTheScenesFactoryUntilItIsDestroyed) {
    PreviewWorld w;
    EXPECT_EQ(Factory::Instance(), w.factory);
    w.engine.world().destroy(w.factory->node());
    // Instance() is read again only after a frame, so nothing is said about its value between
    // destroy() and that frame. The pointer in w.factory must not be used from here on.
    w.engine.runFrame(1.0 / 60);
    EXPECT_EQ(Factory::Instance(), nullptr);
}

TEST(CharacterModelPreviewFactory, TheShippedPreviewTemplateTakesTheCharactersPart) {
    PreviewWorld w;
    // With no template set the factory has to find the shipped one by itself, so a preview that is
    // not null already shows that it loaded.
    w.factory->previewTemplate = nullptr;
    eng::Node* preview = nullptr;
    w.factory->GetCharacterModelPreview("runnerbody", 0, [&](eng::Node* n) { preview = n; });
    ASSERT_NE(preview, nullptr);
    CharacterRig* rig = preview->findInTree<CharacterRig>(true);
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->Model(), nullptr);
    EXPECT_NE(rig->HeadJoint(), nullptr);
    CharacterAssetsBundle* part = preview->findInTree<CharacterAssetsBundle>(true);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->node().parent(), preview) << "the part's object sits in the preview";
}

// A character's preview hangs the character's own arms on the rig's shoulders, in its shirt's colours;
// a part that names no arms keeps the rig's.
TEST(CharacterModelPreviewFactory, TheShippedPreviewTemplateHangsTheCharactersArms) {
    PreviewWorld w;
    w.factory->previewTemplate = nullptr;
    struct Row {
        const char* character;
        const char* left;
        const char* right;
    } rows[] = {{"lucy", "Models/Characters#lucyLeftArm", "Models/Characters#lucyRightArm"},
                {"runnerbody", "Models/Runner#LeftArm", "Models/Runner#RightArm"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.character);
        eng::Node* preview = nullptr;
        w.factory->GetCharacterModelPreview(r.character, 0, [&](eng::Node* n) { preview = n; });
        ASSERT_NE(preview, nullptr);
        CharacterRig* rig = preview->findInTree<CharacterRig>(true);
        ASSERT_NE(rig, nullptr);
        ASSERT_NE(rig->SpineTransform(), nullptr);
        // Each pair is a bone under the spine and the mesh its renderer must name. For lucy,
        // LeftArm must carry Models/Characters#lucyLeftArm; runnerbody names no arms, so the rig's
        // Models/Runner#LeftArm must still be there.
        for (const auto& [bone, mesh] : {std::pair{"LeftArm", r.left}, std::pair{"RightArm", r.right}}) {
            eng::Node* arm = rig->SpineTransform()->findChild(bone);
            ASSERT_NE(arm, nullptr) << bone;
            const eng::MeshRenderer* renderer = arm->get<eng::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << bone;
            EXPECT_EQ(renderer->mesh, mesh);
            EXPECT_TRUE(renderer->enabled()) << bone;
        }
        // Dropped before the next row, so the two characters' previews are not in the world
        // together.
        w.Drop(preview);
    }
}

}  // namespace
