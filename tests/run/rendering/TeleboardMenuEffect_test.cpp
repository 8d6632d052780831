#include "run/rendering/TeleboardMenuEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRig.h"
#include "run/rendering/TeleboardEffect.h"

namespace {

// A menu world: a scene camera that does not draw the 3D interface, the interface camera that does,
// an avatar with a hip and a board attach point, and an effect with its two puffs.
template <typename Effect>
struct MenuWorld {
    MenuWorld() {
        eng::World& w = engine.world();
        const int gui = Layers::Instance()._3DGUI;
        auto& scene = w.create("SceneCamera").add<eng::Camera>();
        scene.cullingMask = ~(1u << gui);
        scene.node().xform().setPosition({40, 0, 0});
        auto& interfaceCamera = w.create("GuiCamera").add<eng::Camera>();
        interfaceCamera.cullingMask = 1u << gui;
        interfaceCamera.depth = 1;
        interfaceCamera.node().xform().setPosition({0, 3, -10});
        guiCamera = &interfaceCamera;

        model = &makeAvatar("Avatar", {1, 2, 3});

        eng::Node& fx = w.create("Effect");
        fx.activate(false);
        effect = &fx.add<Effect>();
        for (EffectPlayer** p : {&poof1, &poof2}) {
            eng::Node& n = w.create("Poof", &fx);
            *p = &n.add<EffectPlayer>();
        }
        effect->_poof1 = poof1;
        effect->_poof2 = poof2;
        fx.activate(true);
    }
    ~MenuWorld() { engine.world().destroyAll(); }

    // An avatar whose body shows, with an extra renderer that is switched off before any teleport.
    CharacterModel& makeAvatar(const std::string& name, eng::Vec3 hip) {
        eng::World& w = engine.world();
        eng::Node& avatar = w.create(name);
        auto& m = avatar.add<CharacterModel>();
        auto& rig = avatar.add<CharacterRig>();
        eng::Node& hipNode = w.create("Hip", &avatar);
        hipNode.xform().setPosition(hip);
        rig.Set(CharacterRig::Point::Hip, &hipNode);
        rig.Set(CharacterRig::Point::AttachPoint1, &w.create("AttachPoint1", &avatar));
        body = &w.create("Body", &avatar).add<eng::MeshRenderer>();
        offRenderer = &w.create("Spare", &avatar).add<eng::MeshRenderer>();
        offRenderer->setEnabled(false);
        return m;
    }

    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) engine.runFrame(1.0f / 60.0f);
    }
    bool active(EffectPlayer* p) const { return p->node().isActiveSelf(); }

    eng::Engine engine;
    eng::Camera* guiCamera = nullptr;
    CharacterModel* model = nullptr;
    eng::MeshRenderer* body = nullptr;
    eng::MeshRenderer* offRenderer = nullptr;
    Effect* effect = nullptr;
    EffectPlayer* poof1 = nullptr;
    EffectPlayer* poof2 = nullptr;
};

using BatWorld = MenuWorld<BatTeleboardMenuEffect>;
using ColorWorld = MenuWorld<ColorTeleboardMenuEffect>;

}  // namespace

TEST(BatTeleboardMenuEffect, StartAndEndUseTheTwoPuffsInTurnAndHideThenShowTheAvatar) {
    BatWorld w;
    EXPECT_FALSE(w.active(w.poof1));  // put away when the effect was enabled
    EXPECT_FALSE(w.active(w.poof2));
    EXPECT_EQ(w.effect->_camera.get(), w.guiCamera);

    w.effect->StartTeleboardEffect(1.0f, w.model);
    EXPECT_FALSE(w.body->enabled());
    EXPECT_TRUE(w.active(w.poof1));
    EXPECT_FALSE(w.active(w.poof2));

    w.effect->EndTeleboardEffect(0.5f, w.model);
    EXPECT_TRUE(w.active(w.poof2));  // the end uses the other puff
    w.seconds(0.1f);
    EXPECT_FALSE(w.body->enabled());
    w.seconds(0.15f);
    EXPECT_TRUE(w.body->enabled());
    EXPECT_FALSE(w.offRenderer->enabled());  // was off before the teleport: not cached, not shown

    // The next teleport starts with the puff the last one ended with.
    w.effect->StartTeleboardEffect(1.0f, w.model);
    EXPECT_FALSE(w.body->enabled());
    EXPECT_TRUE(w.active(w.poof2));
    EXPECT_FALSE(w.active(w.poof1));
    // No duration: the avatar shows at once and no puff plays.
    w.effect->EndTeleboardEffect(0.0f, w.model);
    EXPECT_TRUE(w.body->enabled());
    EXPECT_FALSE(w.active(w.poof1));
}

TEST(BatTeleboardMenuEffect, PuffSitsOnTheInterfaceCameraLineThroughTheHipUnlessBoardOnly) {
    BatWorld w;
    eng::Node& root = w.engine.world().create("Preview");
    root.xform().setPosition({5, 0, 7});
    root.xform().setEulerAngles({0, 90, 0});
    w.effect->Initialize(&root, false);
    EXPECT_EQ(w.effect->node().parent(), nullptr);
    EXPECT_LT(eng::Vec3::distance(w.effect->node().xform().position(), {5, 0, 7}), 1e-4f);
    EXPECT_LT(eng::Vec3::distance(w.effect->node().xform().localScale(), {0.9f, 0.9f, 0.9f}), 1e-4f);
    EXPECT_LT(eng::Vec3::distance(w.effect->node().xform().eulerAngles(), eng::Vec3::zero()), 1e-3f);

    const eng::Vec3 hip{1, 2, 3};
    const eng::Vec3 toHip = (hip - eng::Vec3{0, 3, -10}).normalized();
    w.effect->StartTeleboardEffect(1.0f, w.model);
    EXPECT_LT(eng::Vec3::distance(w.poof1->node().xform().position(), hip - toHip), 1e-4f);
    w.effect->EndTeleboardEffect(1.0f, w.model);
    EXPECT_LT(eng::Vec3::distance(w.poof2->node().xform().position(), hip - toHip), 1e-4f);

    // Board only: the effect stays where it is and the puffs are not moved.
    BatWorld b;
    b.poof1->node().xform().setPosition({9, 9, 9});
    b.effect->Initialize(&root, true);
    EXPECT_EQ(b.effect->RootTransform(), &root);
    EXPECT_FLOAT_EQ(b.effect->_offsetDistance, 0.0f);
    EXPECT_EQ(b.effect->node().xform().localScale(), eng::Vec3::one());
    b.effect->StartTeleboardEffect(1.0f, b.model);
    EXPECT_EQ(b.poof1->node().xform().position(), eng::Vec3(9, 9, 9));
    EXPECT_TRUE(b.active(b.poof1));
}

TEST(BatTeleboardMenuEffect, ARebuiltAvatarIsNeitherHiddenNorShown) {
    BatWorld w;
    w.effect->StartTeleboardEffect(1.0f, w.model);
    w.effect->EndTeleboardEffect(0.0f, w.model);
    w.engine.world().destroyNow(w.model->node());

    CharacterModel& rebuilt = w.makeAvatar("Avatar2", {0, 0, 0});
    w.effect->StartTeleboardEffect(1.0f, &rebuilt);
    EXPECT_TRUE(w.body->enabled());
    w.body->setEnabled(false);
    w.effect->EndTeleboardEffect(0.0f, &rebuilt);
    EXPECT_FALSE(w.body->enabled());
}

TEST(BatTeleboardMenuEffect, PendingEndStillShowsTheAvatarButNotAfterTheEffectIsPutAway) {
    BatWorld w;
    w.effect->StartTeleboardEffect(1.0f, w.model);
    w.effect->EndTeleboardEffect(1.0f, w.model);
    w.effect->StartTeleboardEffect(1.0f, w.model);  // before the first end showed the avatar
    EXPECT_FALSE(w.body->enabled());
    w.seconds(0.4f);
    EXPECT_TRUE(w.body->enabled());  // a new start does not stop the earlier end
    w.effect->StartTeleboardEffect(1.0f, w.model);

    // Put away mid-teleport: the avatar comes back with it.
    w.effect->EndTeleboardEffect(1.0f, w.model);
    w.effect->node().activate(false);
    EXPECT_TRUE(w.body->enabled());
    w.body->setEnabled(false);
    w.seconds(0.4f);
    EXPECT_FALSE(w.body->enabled());  // the stopped end does not switch it on later
}

TEST(ColorTeleboardMenuEffect, StepsThroughTheColumnsCyclicallyAndResetsWhenDisabled) {
    ColorWorld w;
    w.effect->colorNumber = 4;
    auto shared = std::make_shared<eng::Material>();
    eng::MeshRenderer& board =
        w.engine.world().create("Board", w.model->AttachPoint1()).add<eng::MeshRenderer>();
    board.setSharedMaterial(shared);
    eng::MeshRenderer& own = w.engine.world().create("Glow", &w.effect->node()).add<eng::MeshRenderer>();

    for (float expected : {0.25f, 0.5f, 0.75f, 0.0f, 0.25f}) {
        w.effect->StartTeleboardEffect(1.0f, w.model);
        w.effect->EndTeleboardEffect(0.0f, w.model);
        EXPECT_FLOAT_EQ(board.material().mainTextureOffset().x, expected);
        EXPECT_FLOAT_EQ(own.material().mainTextureOffset().x, expected);
    }
    EXPECT_EQ(w.effect->materials.size(), 2u);
    EXPECT_FLOAT_EQ(shared->mainTextureOffset().x, 0.0f);  // the loaded material stays as it was

    // Put away mid-teleport: the colours go back and, as for the bat effect, the avatar shows again.
    w.effect->StartTeleboardEffect(1.0f, w.model);
    w.effect->node().activate(false);
    EXPECT_EQ(board.material().mainTextureOffset(), eng::Vec2(0, 0));
    EXPECT_EQ(own.material().mainTextureOffset(), eng::Vec2(0, 0));
    EXPECT_TRUE(w.body->enabled());

    // A board part destroyed before the effect is put away is simply skipped.
    w.effect->node().activate(true);
    w.effect->StartTeleboardEffect(1.0f, w.model);
    w.engine.world().destroyNow(board.node());
    w.effect->node().activate(false);
    EXPECT_EQ(own.material().mainTextureOffset(), eng::Vec2(0, 0));
}

TEST(ColorTeleboardMenuEffect, BoardOnlyAlsoStepsTheMaterialsUnderTheRoot) {
    ColorWorld w;
    eng::Node& root = w.engine.world().create("BoardPreview");
    eng::MeshRenderer& deck = w.engine.world().create("Deck", &root).add<eng::MeshRenderer>();
    deck.node().activate(false);  // inactive parts change colour too
    w.effect->colorNumber = 2;
    w.effect->Initialize(&root, true);
    w.effect->StartTeleboardEffect(1.0f, nullptr);
    EXPECT_FLOAT_EQ(deck.material().mainTextureOffset().x, 0.5f);
    w.effect->StartTeleboardEffect(1.0f, nullptr);
    EXPECT_FLOAT_EQ(deck.material().mainTextureOffset().x, 0.0f);
}

TEST(ColorTeleboardMenuEffect, NColumnStepsReturnExactlyToTheFirstColumn) {
    for (int n : {2, 3, 4, 5, 6, 7, 9, 10, 12}) {
        float x = 0.0f;
        for (int k = 1; k <= n; ++k) {
            x = ColorTeleboardMenuEffect::NextColumn(x, n);
            EXPECT_GE(x, 0.0f);
            EXPECT_LT(x, 1.0f);
            EXPECT_NEAR(x, static_cast<float>(k % n) / static_cast<float>(n), 1e-5f) << n << " " << k;
        }
        EXPECT_EQ(x, 0.0f) << n;
        for (int lap = 0; lap < 50 * n; ++lap) x = ColorTeleboardMenuEffect::NextColumn(x, n);
        EXPECT_EQ(x, 0.0f) << n;  // no drift lap after lap
    }
    // An offset between columns (set by other content) moves one column width on, wrapped.
    EXPECT_FLOAT_EQ(ColorTeleboardMenuEffect::NextColumn(0.1f, 4), 0.35f);
    EXPECT_FLOAT_EQ(ColorTeleboardMenuEffect::NextColumn(0.9f, 4), 0.15f);
}

TEST(TeleboardEffectTypes, BoardTemplatesNameBothFormsAndLinkTheirParts) {
    BatTeleboardEffect::registerTypes();
    NORVAK::Velmor::Visuals::AnimationComponents::Register();
    for (const char* f : {"_animation", "_endPoof", "_offset", "_reappearDelay", "colorNumber"})
        EXPECT_NE(eng::TypeRegistry::find("ColorTeleboardEffect")->field(f), nullptr) << f;

    eng::Engine engine;
    auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({
        "name": "BoardTeleport",
        "components": [{"type": "ColorTeleboardMenuEffect", "fields": {
            "_poof1": {"ref": "PoofA#EffectPlayer"}, "_poof2": {"ref": "PoofB#EffectPlayer"},
            "_reappearDelay": 0.5, "_offsetDistance": -2, "_scale": 1.5, "colorNumber": 6}}],
        "children": [{"name": "PoofA", "components": [{"type": "EffectPlayer"}]},
                     {"name": "PoofB", "components": [{"type": "EffectPlayer"}]}]})"),
                                       "board");
    ASSERT_NE(tpl, nullptr);
    eng::Node& made = tpl->instantiate(engine.world(), nullptr, "BoardTeleport", nullptr, nullptr);
    eng::Node& copy = engine.world().clone(made, nullptr);
    auto* fx = copy.get<ColorTeleboardMenuEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->colorNumber, 6);
    EXPECT_FLOAT_EQ(fx->_reappearDelay, 0.5f);
    EXPECT_FLOAT_EQ(fx->_offsetDistance, -2.0f);
    EXPECT_FLOAT_EQ(fx->_scale, 1.5f);
    ASSERT_NE(fx->_poof1.get(), nullptr);
    EXPECT_EQ(&fx->_poof1->node(), copy.findChild("PoofA"));  // the copy links its own puffs
    EXPECT_EQ(&fx->_poof2->node(), copy.findChild("PoofB"));
    engine.world().destroyAll();
}
