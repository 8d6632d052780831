// The duel's opponent panel: the slide in and out on the engine's frame step, and the handler that shows
// it only in duel runs and follows the opponent's running score, cups and end.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "pvp/duel/CompetitorGhostHandler.h"
#include "pvp/duel/CompetitorGhostHelper.h"
#include "pvp/duel/PVPManager.h"
#include "run/control/Game.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

using State = CompetitorGhostHelper::AnimatingState;

// Builds the node tree the handler and helper work on: an outer "Ghost" node, a "Panel" child
// carrying the helper, and the sprites and labels below that. The nodes belong to the world; the
// struct only points at them.
struct Panel {
    explicit Panel(eng::World& w) {
        eng::Node& root = w.create("Ghost");
        eng::Node& panel = w.create("Panel", &root);
        helper = &panel.add<CompetitorGhostHelper>();
        auto sprite = [&](const char* n, float a) {
            ui::Sprite& s = w.create(n, &panel).add<ui::Sprite>();
            s.setAlpha(a);
            return &s;
        };
        auto label = [&](const char* n) { return &w.create(n, &panel).add<ui::Label>(); };
        // An alpha other than 1 shows whether a fade starts from the sprite's own value and
        // returns to it.
        helper->background = sprite("Background", 0.8f);
        helper->frame = sprite("Frame", 1);
        helper->head = sprite("Head", 1);
        helper->points = label("Score");
        helper->nickName = label("Nick");
        helper->rankTitle = label("Cups");
        node = &root;
    }
    // The slide moves the helper's node, not the outer one, so positions are read there.
    eng::Vec3 at() const { return helper->node().xform().localPosition(); }
    eng::Node* node = nullptr;
    CompetitorGhostHelper* helper = nullptr;
};

TEST(CompetitorGhostHelper, SlidesInThenOutAndParksWithItsAlphas) {
    eng::Engine engine;
    Panel p(engine.world());
    CompetitorGhostHelper& h = *p.helper;
    // Puts the helper outside a run, where AnimateOut must be ignored; NewGame then allows the
    // slides.
    h.GameOver();
    EXPECT_EQ(h.currentAnimationState, State::OffScreen);
    h.AnimateOut();
    EXPECT_EQ(h.currentAnimationState, State::OffScreen) << "no slide out outside a run";
    h.NewGame();
    h.AnimateIn();
    h.Step(0.25f);
    // A slide takes half a second, so a quarter second covers half the way from x 80 to 0.
    EXPECT_FLOAT_EQ(p.at().x, 40);
    h.Step(0.25f);
    EXPECT_EQ(h.currentAnimationState, State::OnScreen);
    EXPECT_FLOAT_EQ(p.at().x, 0);
    EXPECT_FLOAT_EQ(p.at().y, -75);
    h.AnimateOut();
    h.Step(0.25f);
    // The way out goes down instead: 70 below the resting -75 at half time, with the background's
    // alpha halved from 0.8 to 0.4.
    EXPECT_FLOAT_EQ(p.at().y, -145);
    EXPECT_FLOAT_EQ(h.background->alpha(), 0.4f);
    h.Step(0.25f);
    EXPECT_EQ(h.currentAnimationState, State::OffScreen);
    // Once out, the panel is parked at the start of the next slide in, with its alphas restored;
    // otherwise it would come back faded.
    EXPECT_FLOAT_EQ(p.at().x, 80);
    EXPECT_FLOAT_EQ(h.background->alpha(), 0.8f);
}

TEST(CompetitorGhostHandler, ShowsOnlyInDuelsAndFollowsTheOpponent) {
    testkit::ScopedDataPath data;
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    {
        eng::Engine engine;
        eng::World& w = engine.world();
        Game& game = w.create("Game").add<Game>();
        Panel p(w);
        auto& handler = p.node->add<CompetitorGhostHandler>();
        handler.comHelper = p.helper;
        handler.normalAtlas_ = ui::Atlas::load("UI/Atlases/Profile");
        handler.grayAtlas_ = ui::Atlas::load("UI/Atlases/ProfileGray");
        ASSERT_TRUE(handler.normalAtlas_ && handler.grayAtlas_);
        engine.runFrame(0);
        // A reference into the singleton's match data, so that setting IsEnd later reaches the
        // handler without another start event.
        MatchPlayerData::MatchPlayer& other = PVPManager::Instance().MatchPlayer.Other;
        other = {};
        other.Role = "tag";
        other.Nick = "Rival";
        other.AmountOfCups = 12;
        game.type_ = GameType::Normal;
        Game::OnGameStarted().invoke();
        EXPECT_FALSE(p.node->isActiveSelf());
        EXPECT_FALSE(p.helper->node().isActiveSelf());

        game.type_ = GameType::PVP;
        Game::OnGameStarted().invoke();
        ASSERT_TRUE(p.helper->node().isActiveInTree());
        EXPECT_EQ(p.helper->currentAnimationState, State::AnimatingIn);
        EXPECT_FLOAT_EQ(p.at().x, 80);
        // Head and nick are there straight after the start event, before any frame; score and cups
        // are checked after one.
        EXPECT_EQ(p.helper->head->spriteName, "tag");
        EXPECT_EQ(p.helper->nickName->text, "Rival");
        game.PVPScore = 4321;
        engine.runFrame(0.1);
        EXPECT_EQ(p.helper->points->text, "4321");
        EXPECT_EQ(p.helper->rankTitle->text, "12");
        EXPECT_EQ(p.helper->head->atlas, handler.normalAtlas_);
        other.IsEnd = true;
        engine.runFrame(0.1);
        EXPECT_EQ(p.helper->head->atlas, handler.grayAtlas_) << "grey within a frame of the end";
        // With the two frames before it this makes 0.7 s, past the half second of the slide.
        engine.runFrame(0.5);
        EXPECT_EQ(p.helper->currentAnimationState, State::OnScreen);

        // The pause screen hides the in-run interface: a slide under way goes on while it shows.
        eng::Node& ingame = w.create("IngameUI");
        p.node->setParent(&ingame);
        // Starts a new slide: 0.1 s of it passes while shown and 0.5 s while the parent is
        // inactive, so it can only be complete if hidden time counts.
        Game::OnGameStarted().invoke();
        engine.runFrame(0.1);
        ingame.activate(false);
        engine.runFrame(0.3);
        engine.runFrame(0.2);
        EXPECT_EQ(p.helper->currentAnimationState, State::OnScreen) << "slid in while hidden";
        EXPECT_FLOAT_EQ(p.at().x, 0);
        ingame.activate(true);
        // Showing the interface again must not restart the finished slide.
        engine.runFrame(0.1);
        EXPECT_FLOAT_EQ(p.at().x, 0);

        // A normal run after the duel hides the panel; the next duel slides it in from the start again.
        game.type_ = GameType::Normal;
        Game::OnGameStarted().invoke();
        EXPECT_FALSE(p.helper->node().isActiveInTree());
        game.type_ = GameType::PVP;
        Game::OnGameStarted().invoke();
        // Back at 80, although the last duel left the panel at 0 without sliding it out.
        EXPECT_FLOAT_EQ(p.at().x, 80);
        EXPECT_EQ(p.helper->currentAnimationState, State::AnimatingIn);
        // The nodes go while the engine still exists; the manager and the content root are reset
        // only after the block has ended.
        w.destroyAll();
    }
    PVPManager::ResetForTests();
    eng::Resources::setContentRoot("");
}

}  // namespace
