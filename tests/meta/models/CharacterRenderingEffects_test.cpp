/*
 * Tests the effects object on the runner in two settings: a small avatar built by hand from bare
 * nodes, and the full run scene with its shipped template. In the first, the parts are assigned,
 * Initialize ties them to the avatar, and the play and toggle calls follow. Time passes only in
 * frames, so the length of a burst or fade is bracketed by looking before and after its end.
 * Shader globals, the camera and the jetpack state are shared objects: the fixture resets the
 * first, and the tests reach the other two through Instance().
 */
#include "meta/models/CharacterRenderingEffects.h"

#include <gtest/gtest.h>

#include "../../run/control/RunFixture.h"
#include "engine/render/ShaderGlobals.h"
#include "meta/models/CharacterModel.h"
#include "run/character/states/JetpackState.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/RoofedCulling.h"
#include "run/environment/visuals/ParticleBehaviours.h"
#include "run/environment/visuals/ThemeEffect.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/LogCapture.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

namespace {

// A theme effect that counts what it is asked to do.
struct CountingEffect : NORVAK::Velmor::Visuals::ThemeEffect {
    // Keeps the root it is given, so a test can tell which effects object did the initialising.
    void Initialize(eng::Node& root) override {
        ++initialized;
        this->root = &root;
    }
    void UpdateEffect() override { ++updates; }
    int initialized = 0, updates = 0;
    eng::Node* root = nullptr;
};

// A run world with a second effects object, built by hand beside the one the run scene gives the
// runner. The order counts: the theme is filled before the manager gets it, the game is booted
// before Character::Instance() is read, and the effects node is switched on last. Initialize is
// left to the tests, so that calls made before it can be tested too.
struct EffectsWorld : RunWorld {
    testkit::LogCapture logs;  // an empty theme has no track models to combine
    EffectsWorld() {
        // Shader globals outlive the world, so they are reset here and again in the destructor;
        // otherwise values set by one test would reach the next.
        eng::ShaderGlobals::resetForTests();
        bootGame();
        theme = std::make_shared<Theme>();
        effect = std::make_shared<CountingEffect>();
        theme->_effects.push_back(effect);
        theme->_roofedCullingEnabled = true;
        engine.world().create("Themes").add<ThemeManager>().SetTheme(theme);
        frame();
        runner = Character::Instance();

        eng::Node& avatar = engine.world().create("avatar", &runner->node());
        // The rig gets a separate bone for each point before the model is added, so a thruster
        // hung on the wrong foot shows up as a wrong parent.
        auto& rig = avatar.add<CharacterRig>();
        for (auto p : {CharacterRig::Point::LeftFoot, CharacterRig::Point::RightFoot,
                       CharacterRig::Point::AttachPoint1})
            rig.Set(p, &engine.world().create("bone", &avatar));
        model = &avatar.add<CharacterModel>();

        eng::Node& n = engine.world().create("Effects", &runner->node());
        // The node stays off while its parts are made and its fields filled, and goes on only when
        // the last one is set. Nothing on it then runs with half of its references empty.
        n.activate(false);
        fx = &n.add<CharacterRenderingEffects>();
        for (auto* thruster : {&fx->leftJumpThruster, &fx->rightJumpThruster}) {
            eng::Node& t = engine.world().create("thruster", &n);
            auto& player = t.add<eng::ClipPlayer>();
            player.playAutomatically = false;
            // The clip lasts a full second, far longer than the burst the thruster test allows. A
            // thruster that goes dark within a quarter of a second was therefore switched off by
            // the effects object, not by its clip running out.
            player.addClip(std::make_shared<eng::Clip>(CharacterRenderingEffects::ThrusterClip, 1.0f));
            *thruster = &t.add<eng::MeshRenderer>();
        }
        fx->jetpackParticles = &engine.world().create("jetTrail", &n);
        for (auto* cloud : {&fx->jetpackParticleCloudL, &fx->jetpackParticleCloudR})
            *cloud = &engine.world().create("cloud", &n).add<ParticleFollow>();
        eng::Node& dust = engine.world().create("Dust");
        // The template is both inactive and barred from playing by itself, so dust that is seen
        // playing was switched on and started by ToggleDust.
        dust.activate(false);
        dust.add<eng::ParticleEmitter>().playOnAwake = false;
        fx->dustPrefab = &dust;
        n.activate(true);
    }
    ~EffectsWorld() { eng::ShaderGlobals::resetForTests(); }
    // Runs whole frames, counting each as 1/60 s, until the sum reaches s: 0.15 is about nine
    // frames.
    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) frame();
    }

    std::shared_ptr<Theme> theme;
    std::shared_ptr<CountingEffect> effect;
    Character* runner = nullptr;
    CharacterModel* model = nullptr;
    CharacterRenderingEffects* fx = nullptr;
};

}  // namespace

TEST(CharacterRenderingEffects, StepsTheThemesEffectsAndTheRoofedCullingEveryFrame) {
    EffectsWorld w;
    w.fx->Initialize(*w.model, *w.runner);
    EXPECT_EQ(w.effect->initialized, 1);
    EXPECT_EQ(w.effect->root, &w.fx->node());
    // every instance steps them: this one and the one the run scene gave the runner
    const auto instances = w.engine.world().findAll<CharacterRenderingEffects>();
    EXPECT_EQ(instances.size(), 2u);
    // Taken as a base because the effect may already have been stepped by frames run earlier; only
    // the growth is checked. Two frames with two instances add four.
    const int before = w.effect->updates;
    w.frame();
    w.frame();
    EXPECT_EQ(w.effect->updates, before + 2 * static_cast<int>(instances.size()));
    // outside a run the culling hands the shaders the menu block
    EXPECT_EQ(w.fx->EnvironmentCulling().CurrentCullingBlock(),
              &w.fx->EnvironmentCulling().MenuCullingBlock());
}

// Looks about 0.1 s and then 0.25 s after the start, so the burst has to end somewhere between the
// two. The thrusters are created under the effects node, and Initialize is what moves them to the
// feet.
TEST(CharacterRenderingEffects, ThrustersSitOnTheFeetAndBurstForTheirPlayTime) {
    EffectsWorld w;
    w.fx->Initialize(*w.model, *w.runner);
    EXPECT_EQ(w.fx->leftJumpThruster->node().parent(), w.model->LeftFoot());
    EXPECT_EQ(w.fx->rightJumpThruster->node().parent(), w.model->RightFoot());
    EXPECT_EQ(w.fx->leftJumpThruster->node().xform().localPosition(), eng::Vec3(0, 0.25f, -0.8f));
    // Attached but dark: Initialize alone must not show a flame.
    EXPECT_FALSE(w.fx->leftJumpThruster->enabled());
    w.fx->PlayDoubleJumpThruster();
    EXPECT_TRUE(w.fx->leftJumpThruster->enabled() && w.fx->rightJumpThruster->enabled());
    w.seconds(0.1f);
    EXPECT_TRUE(w.fx->leftJumpThruster->enabled());
    w.seconds(0.15f);
    EXPECT_FALSE(w.fx->leftJumpThruster->enabled() || w.fx->rightJumpThruster->enabled());
}

// The trail's node outlives the switch-off for a short fade. It is still active after about 0.1 s
// and off after about 0.2 s, while the clouds are disabled at once and their nodes go off with the
// trail.
TEST(CharacterRenderingEffects, JetpackTrailFadesOutUnlessSwitchedOnAgain) {
    EffectsWorld w;
    w.fx->Initialize(*w.model, *w.runner);
    eng::Node& trail = *w.fx->JetpackParticles();
    w.fx->SetRightAndLeftParticlesActive(true);
    EXPECT_TRUE(trail.isActiveSelf());
    EXPECT_TRUE(w.fx->jetpackParticleCloudL->node().isActiveSelf());
    w.fx->SetRightAndLeftParticlesActive(false);
    EXPECT_FALSE(w.fx->jetpackParticleCloudL->enabled());
    w.seconds(0.1f);
    EXPECT_TRUE(trail.isActiveSelf());
    w.seconds(0.1f);
    EXPECT_FALSE(trail.isActiveSelf());
    EXPECT_FALSE(w.fx->jetpackParticleCloudR->node().isActiveSelf());

    w.fx->SetRightAndLeftParticlesActive(true);
    w.fx->SetRightAndLeftParticlesActive(false);
    w.seconds(0.05f);
    w.fx->SetRightAndLeftParticlesActive(true);  // during the fade-out
    // Longer than the whole fade, so a switch-off left pending from the earlier call would have
    // struck by now. The second switch-on has to cancel it.
    w.seconds(0.3f);
    EXPECT_TRUE(trail.isActiveSelf());
}

TEST(CharacterRenderingEffects, DustIsMadeUnderTheAvatarOnFirstUse) {
    EffectsWorld w;
    w.fx->ToggleDust(false);  // before Initialize: no avatar, nothing made
    EXPECT_EQ(w.fx->DustParticles(), nullptr);
    w.fx->Initialize(*w.model, *w.runner);
    w.fx->ToggleDust(true);
    ASSERT_NE(w.fx->DustParticles(), nullptr);
    EXPECT_EQ(w.fx->DustParticles()->node().parent(), &w.model->node());
    // the template is switched off; the dust made from it is live
    EXPECT_TRUE(w.fx->DustParticles()->node().isActiveInTree());
    EXPECT_TRUE(w.fx->DustParticles()->isPlaying());
    w.fx->ToggleDust(false);
    EXPECT_FALSE(w.fx->DustParticles()->isPlaying());
}

TEST(CharacterRenderingEffects, TheRunScenesRunnerCarriesEveryPartAndItsJetpackTrailFades) {
    // Declared before the world so that it also catches what is logged while the scene and its
    // templates load; the loop further down searches those lines.
    testkit::LogCapture logs;
    RunWorld w;
    w.bootGame();
    w.frame();
    Character* runner = w.game->GetCharacter();
    ASSERT_NE(runner, nullptr);
    auto* rendering = runner->node().get<NORVAK::Velmor::Characters::CharacterRendering>();
    ASSERT_NE(rendering, nullptr);
    CharacterRenderingEffects* fx = rendering->RenderingEffects();
    ASSERT_NE(fx, nullptr) << "the run has no effects object";
    // the template, its clips and its material load cleanly
    for (const auto& l : logs.lines())
        for (const char* own : {"CharacterRenderingEffects", "Animations/Effects/", "thrusterFlame"})
            if (l.text.find(own) != std::string::npos) ADD_FAILURE() << "logged: " << l.text;
    // the effects look for the run's theme; they make no empty one of their own
    if (ThemeManager* tm = ThemeManager::Instance()) {
        EXPECT_EQ(tm->CurrentTheme(), nullptr);
    }
    CharacterModel* model = rendering->GetCharacterModel();
    ASSERT_NE(model, nullptr);

    EXPECT_EQ(fx->node().parent(), &runner->node());
    ASSERT_TRUE(fx->leftJumpThruster && fx->rightJumpThruster);
    EXPECT_EQ(fx->leftJumpThruster->node().parent(), model->LeftFoot());
    EXPECT_EQ(fx->rightJumpThruster->node().parent(), model->RightFoot());
    // a double jump bursts both thrusters with their "POOF" states at full weight
    fx->PlayDoubleJumpThruster();
    for (eng::MeshRenderer* t : {fx->leftJumpThruster.get(), fx->rightJumpThruster.get()}) {
        EXPECT_TRUE(t->enabled());
        auto* player = t->node().get<eng::ClipPlayer>();
        ASSERT_NE(player, nullptr);
        eng::ClipState* poof = player->state(CharacterRenderingEffects::ThrusterClip);
        ASSERT_NE(poof, nullptr);
        EXPECT_TRUE(poof->enabled());
        EXPECT_FLOAT_EQ(poof->weight(), 1.0f);
    }
    // Twenty frames are about a third of a second at 60 a second, beyond the quarter second by
    // which the burst is over.
    for (int i = 0; i < 20; ++i) w.frame();
    EXPECT_FALSE(fx->leftJumpThruster->enabled() || fx->rightJumpThruster->enabled());
    ASSERT_TRUE(fx->_scoreBoosterRoot && fx->_scoreBoostAnimation && fx->_scoreBoostParticle);
    EXPECT_EQ(fx->_scoreBoosterRoot->parent(), &runner->node());
    EXPECT_TRUE(fx->_scoreBoostAnimation->has(CharacterRenderingEffects::ScoreBoosterFirstClip));
    EXPECT_TRUE(fx->_scoreBoostAnimation->has(CharacterRenderingEffects::ScoreBoosterClip));
    ASSERT_TRUE(fx->JetpackParticles() && fx->PogostickParticles() && fx->pogostickParticleCloud &&
                fx->jetpackParticleCloudL && fx->jetpackParticleCloudR && fx->dustPrefab);
    EXPECT_FALSE(fx->JetpackParticles()->isActiveSelf());
    EXPECT_FALSE(fx->PogostickParticles()->isActiveSelf());
    // a copy of the effects object makes its dust from its own template
    eng::Node& copy = w.engine.world().clone(fx->node(), &runner->node(), false);
    ASSERT_NE(copy.get<CharacterRenderingEffects>(), nullptr);
    ASSERT_TRUE(copy.get<CharacterRenderingEffects>()->dustPrefab);
    // The template hangs inside the effects object, so cloning has to point the field at the
    // clone's own child. A reference still aimed at the source object would dangle once that
    // object is destroyed.
    EXPECT_EQ(copy.get<CharacterRenderingEffects>()->dustPrefab->parent(), &copy);

    // a rebuilt avatar takes the thrusters over before the old one is gone
    w.game->RecreateCharacterModel();
    w.frame();
    // Fetched again because the earlier model pointer belongs to the avatar that was just
    // replaced. The thrusters hung on that avatar's feet and would have been destroyed with it if
    // they had not been moved first.
    CharacterModel* rebuilt = rendering->GetCharacterModel();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_TRUE(fx->leftJumpThruster && fx->rightJumpThruster);
    EXPECT_EQ(fx->leftJumpThruster->node().parent(), rebuilt->LeftFoot());
    EXPECT_EQ(fx->rightJumpThruster->node().parent(), rebuilt->RightFoot());

    fx->PlayScoreboostFX(3);
    EXPECT_TRUE(fx->_scoreBoostAnimation->isPlaying(CharacterRenderingEffects::ScoreBoosterClip));
    EXPECT_TRUE(fx->_scoreBoostParticle->isPlaying());

    // The avatar's jetpack comes from its template on the spine, with the anchors its clouds follow.
    ASSERT_NE(rebuilt->MeshJetpack(), nullptr);
    ASSERT_NE(rebuilt->JetpackCloudPositionL(), nullptr);
    ASSERT_NE(rebuilt->JetpackCloudPositionR(), nullptr);
    EXPECT_EQ(rebuilt->JetpackThrusters().size(), 2u);
    EXPECT_FALSE(rebuilt->MeshJetpack()->enabled());
    eng::Node& trail = *fx->JetpackParticles();
    // Read before the first flight, while the trail still stands where the template put it.
    const eng::Vec3 home = trail.xform().localPosition();
    CharacterCamera::Instance()->SetSpeedForTests(100);
    // The second pass is the one that proves the reset. In the first the trail has not drifted
    // yet, but the fade at the end of that pass leaves it away from home, so the next start has to
    // put it back.
    for (int flight = 0; flight < 2; ++flight) {
        // The state's events are raised directly, so the effects object's own listeners are tested
        // without flying an actual jetpack run.
        JetpackState::Instance()->OnStart.invoke(false);
        EXPECT_TRUE(trail.isActiveInTree());
        EXPECT_TRUE(fx->jetpackParticleCloudL->node().isActiveSelf() && fx->jetpackParticleCloudL->enabled());
        EXPECT_TRUE(fx->jetpackParticleCloudR->node().isActiveSelf() && fx->jetpackParticleCloudR->enabled());
        EXPECT_EQ(fx->jetpackParticleCloudL->Target.get(), rebuilt->JetpackCloudPositionL());
        EXPECT_EQ(fx->jetpackParticleCloudR->Target.get(), rebuilt->JetpackCloudPositionR());
        // each flight's trail starts where the template put it, not where the last fade drifted it
        EXPECT_EQ(trail.xform().localPosition(), home) << "flight " << flight;
        JetpackState::Instance()->OnStop.invoke(false);
        EXPECT_FALSE(fx->jetpackParticleCloudL->enabled());
        // About a quarter of a second, enough for the fade to finish and switch the nodes off.
        for (int i = 0; i < 15; ++i) w.frame();
        EXPECT_NE(trail.xform().localPosition(), home) << "the fade drifts the trail";
        EXPECT_FALSE(trail.isActiveSelf());
        EXPECT_FALSE(fx->jetpackParticleCloudR->node().isActiveSelf());
    }
}

// Versions 1 to 3 are the tiers, with 0 and 4 as the values just outside them, for which nothing
// may play. Tiers 2 and 3 share a clip, so the camera shake is what tells them apart.
TEST(CharacterRenderingEffects, ScoreBoosterTiersPlayTheirEffectAndOnlyTheTopTierShakesTheCamera) {
    EffectsWorld w;
    eng::Node& booster = w.engine.world().create("booster", &w.fx->node());
    auto& anim = booster.add<eng::ClipPlayer>();
    anim.playAutomatically = false;
    for (const char* clip :
         {CharacterRenderingEffects::ScoreBoosterFirstClip, CharacterRenderingEffects::ScoreBoosterClip})
        anim.addClip(std::make_shared<eng::Clip>(clip, 1.0f));
    // The booster starts as a child of the effects node and is assigned before Initialize, which
    // moves it to the runner; the last check of the test relies on that.
    w.fx->_scoreBoosterRoot = &booster;
    w.fx->_scoreBoostAnimation = &anim;
    w.fx->Initialize(*w.model, *w.runner);
    CharacterCamera* cam = CharacterCamera::Instance();
    ASSERT_TRUE(cam);
    const struct {
        int version;
        const char* playing;  // none: nothing plays
        bool shakes;
    } cases[] = {{0, nullptr, false},
                 {1, CharacterRenderingEffects::ScoreBoosterFirstClip, false},
                 {2, CharacterRenderingEffects::ScoreBoosterClip, false},
                 {4, nullptr, false},
                 // last: the shake it starts goes on for a while
                 {3, CharacterRenderingEffects::ScoreBoosterClip, true}};
    for (const auto& c : cases) {
        // Player and camera are both put back to rest, so that a tier which plays nothing is not
        // credited with the clip or shake of the case before it.
        anim.stop();
        cam->ResetShake();
        w.fx->PlayScoreboostFX(c.version);
        EXPECT_EQ(anim.isPlaying(), c.playing != nullptr) << c.version;
        if (c.playing) {
            EXPECT_TRUE(anim.isPlaying(c.playing)) << c.version;
        }
        // The shake offset is read after a frame has given the camera the chance to apply it.
        w.frame();
        EXPECT_EQ(cam->ShakeOffset() != eng::Vec3::zero(), c.shakes) << c.version;
    }
    EXPECT_EQ(booster.parent(), &w.runner->node()) << "the booster follows the runner";
}
