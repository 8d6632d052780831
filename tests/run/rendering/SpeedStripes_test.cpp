/*
 * Checks when the speed lines show, fade and hide during a run. StripesWorld boots a game and adds
 * a hand-built SpeedStripes with two renderers, then plays the part of flights, pogo sticks and
 * speed boards by setting their state and firing their events. Tests step time with seconds and
 * compare visibility, the animator flag and the current colour. The order of events matters,
 * because a fade that is still running can decide what a later event leaves on screen.
 */
#include "run/rendering/SpeedStripes.h"

#include <gtest/gtest.h>

#include "../control/RunFixture.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/CharacterCamera.h"

namespace {

struct StripesWorld : RunWorld {
    StripesWorld() {
        bootGame();
        frame();
        eng::Node& n = engine.world().create("SpeedStripes");
        // The node stays inactive until the material and the renderers are assigned, so the
        // component finds them when it is activated at the end.
        n.activate(false);
        animator = &n.add<eng::StateMachine>();
        for (int i = 0; i < 2; ++i) {
            auto& r = engine.world().create("line", &n).add<eng::MeshRenderer>();
            renderers.push_back(&r);
        }
        auto mat = std::make_shared<eng::Material>();
        mat->setColor(SpeedStripes::ColorProperty, original);
        stripes = &n.add<SpeedStripes>();
        stripes->_OriginalMaterial = mat;
        for (auto* r : renderers) stripes->_renderes.emplace_back(r);
        n.activate(true);
    }
    // The flag is static and would otherwise stay set for the next test in the process.
    ~StripesWorld() { Hoverboard::activeWithSpeedBoard = false; }

    // Calls frame() once per 1/60 s, about 36 times for 0.6 s, so the times in the tests hold only
    // while a frame lasts 1/60 s.
    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) frame();
    }
    bool shown() const { return stripes->RenderersEnabled(); }
    bool flag() const { return animator->getBool(SpeedStripes::ActiveFlag); }
    // Sets the jetpack's state before firing the event, so a listener that reads the state sees
    // the new values. The flight itself is not run.
    void flight(bool start, bool headstart) {
        JetpackState& j = *JetpackState::Instance();
        j.isActive = start;
        j.IsHeadStart = headstart;
        start ? j.OnStart.invoke(headstart) : j.OnStop.invoke(headstart);
    }
    void pogo(bool start) {
        PogoStickState& p = *PogoStickState::Instance();
        p.isActive = start;
        start ? p.OnStart.invoke() : p.OnStop.invoke();
    }
    // The static flag changes before the event fires, for listeners that read it. Switching off
    // clears the flag and fires the end event but leaves the modifier in the collection.
    void speedBoard(bool on) {
        Hoverboard& h = game->Modifiers()->Hoverboard();
        if (on) {
            game->Modifiers()->Add(h);
            Hoverboard::activeWithSpeedBoard = true;
            h.OnSpeedStart.invoke();
        } else {
            Hoverboard::activeWithSpeedBoard = false;
            h.OnSpeedEnd.invoke();
        }
    }

    // The three colour channels differ, so a mix-up between them fails the comparison. Alpha is 1,
    // as in the hidden black, so a fade changes only the colour.
    const eng::Color original{0.5f, 1.0f, 0.25f, 1};
    eng::StateMachine* animator = nullptr;
    std::vector<eng::MeshRenderer*> renderers;
    SpeedStripes* stripes = nullptr;
};

void ExpectColor(eng::Color a, eng::Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4);
    EXPECT_NEAR(a.g, b.g, 1e-4);
    EXPECT_NEAR(a.b, b.b, 1e-4);
    EXPECT_NEAR(a.a, b.a, 1e-4);
}

// A stand-alone event source for gears and the skate park: each getter hands out its own event,
// which a test can fire directly.
struct Subject : NORVAK::Velmor::Routes::Prototypes::IRouteEffectGUISubject {
    eng::Event<> entry, skateIn, tally, skateOut;
    eng::Event<int> gear, token;
    eng::Event<>& OnCharacterEntryStarted() override { return entry; }
    eng::Event<>& OnEnteredSkatePark() override { return skateIn; }
    eng::Event<>& OnEnteredTallyScreen() override { return tally; }
    eng::Event<>& OnExitedSkatePark() override { return skateOut; }
    eng::Event<int>& OnGearChanged() override { return gear; }
    eng::Event<int>& OnTokenChanged() override { return token; }
};

}  // namespace

TEST(SpeedStripes, StartHiddenOnAOwnBlackCopyOfTheMaterial) {
    StripesWorld w;
    EXPECT_FALSE(w.shown());
    ExpectColor(w.stripes->CurrentColor(), {0, 0, 0, 1});
    ExpectColor(w.stripes->OriginalColor(), w.original);
    // Both renderers share one material, so a single colour change reaches all lines.
    for (auto* r : w.renderers) EXPECT_EQ(r->sharedMaterial(), w.stripes->SharedLineMaterial());
}

TEST(SpeedStripes, HeadstartFadesTheLinesInAndItsEndFadesThemOut) {
    StripesWorld w;
    w.flight(true, true);
    // The lines are switched on by the event itself, before any frame runs; only the colour needs
    // time.
    EXPECT_TRUE(w.shown());
    EXPECT_TRUE(w.flag());
    w.seconds(0.6f);
    ExpectColor(w.stripes->CurrentColor(), w.original);
    w.flight(false, true);
    w.seconds(0.3f);
    // Halfway through the fade-out the renderers must still be on. They go off once the colour is
    // back to black, somewhere between 0.3 and 0.6 s.
    EXPECT_TRUE(w.shown());
    w.seconds(0.3f);
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.flag());
    ExpectColor(w.stripes->CurrentColor(), {0, 0, 0, 1});
}

TEST(SpeedStripes, SpeedBoardRulesAgainstFlightsAndPogoSticks) {
    {
        SCOPED_TRACE("a board taken during a head start leaves the flight's lines; they stay after it");
        StripesWorld w;
        w.flight(true, true);
        w.seconds(0.6f);
        w.speedBoard(true);
        // The flight's end would fade the lines out, as in the test above, but the board is active
        // by now and keeps them.
        w.flight(false, true);
        w.seconds(0.6f);
        EXPECT_TRUE(w.shown());
    }
    {
        SCOPED_TRACE(
            "a picked-up jetpack hides them even on a speed board, and its end does not bring them back");
        StripesWorld w;
        w.speedBoard(true);
        w.seconds(0.6f);
        // The second argument makes this a picked-up jetpack, not a head start, and that hides the
        // lines where a head start would show them.
        w.flight(true, false);
        w.seconds(0.6f);
        EXPECT_FALSE(w.shown());
        w.flight(false, false);
        w.seconds(0.6f);
        EXPECT_FALSE(w.shown());
    }
    {
        SCOPED_TRACE("on a speed board a pogo stick hides them in 0.1 s and brings them back in 0.1 s");
        StripesWorld w;
        w.speedBoard(true);
        w.seconds(0.6f);
        w.pogo(true);
        // 0.15 s covers the short 0.1 s fade but not the longer one used for head starts, so this
        // also tells the two apart.
        w.seconds(0.15f);
        EXPECT_FALSE(w.shown());
        w.pogo(false);
        EXPECT_TRUE(w.shown());
        w.seconds(0.15f);
        ExpectColor(w.stripes->CurrentColor(), w.original);
        SCOPED_TRACE("a board that ends during a pogo ride leaves the lines as they are");
        w.pogo(true);
        w.seconds(0.15f);
        w.speedBoard(false);
        // The pogo stick had already hidden the lines, and the end of the board must not show them
        // again.
        EXPECT_FALSE(w.shown());
    }
}

TEST(SpeedStripes, AFadeOutStillRunningWhenAFadeInStartsHidesTheLinesAtItsEnd) {
    StripesWorld w;
    w.flight(true, true);
    w.seconds(0.6f);
    w.flight(false, true);
    w.seconds(0.25f);
    // Counted from the start of the fade-out, this fade-in begins at 0.25 s. The lines still show
    // at 0.35 s and are gone at 0.55 s, so the new fade does not cancel the old one's final
    // hiding.
    w.flight(true, true);
    w.seconds(0.1f);
    EXPECT_TRUE(w.shown());
    w.seconds(0.2f);  // past the fade-out's end, the fade-in still running
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.flag());
}

TEST(SpeedStripes, MenuStageHidesAtOnceAndCancelsFades) {
    StripesWorld w;
    w.flight(true, true);
    w.seconds(0.2f);
    w.game->OnStageMenuSequence.invoke();
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(w.flag());
    // A fade-in left running would have had 0.2 + 0.5 = 0.7 s, enough to reach the full colour, so
    // black here proves it was cancelled.
    w.seconds(0.5f);
    ExpectColor(w.stripes->CurrentColor(), {0, 0, 0, 1});
}

TEST(SpeedStripes, GearStepsSetTheIntensityAndTheTallyScreenFadesOut) {
    StripesWorld w;
    Subject s;
    w.stripes->Initialize(s);
    const auto& steps = w.stripes->ColorSteps();
    // This must stop the test on failure, because the steps are indexed below.
    ASSERT_EQ(steps.size(), 5u);
    for (int i = 0; i < 4; ++i)
        ExpectColor(steps[i], {0.5f * i / 5.0f, 1.0f * i / 5.0f, 0.25f * i / 5.0f, 1});
    // The last step is the full colour and not 4/5 of it. The ones before are i/5 of it, so step 2
    // is (0.2, 0.4, 0.1).
    ExpectColor(steps[4], w.original);

    struct Case {
        int gear;
        int step;  // -1: unchanged
    };
    // Gear g selects step g - 1, so 3 gives step 2, and 9 is held at the last step, 4. Gears 1 and
    // 0 change nothing; gear 1 does not select the black step 0. The cases build on each other,
    // since an unchanged colour is the one the previous case left.
    for (const Case& c : {Case{3, 2}, Case{1, -1}, Case{9, 4}, Case{2, 1}, Case{0, -1}}) {
        SCOPED_TRACE(c.gear);
        const eng::Color before = w.stripes->CurrentColor();
        s.gear.invoke(c.gear);
        w.seconds(0.5f);
        ExpectColor(w.stripes->CurrentColor(), c.step < 0 ? before : steps[static_cast<std::size_t>(c.step)]);
    }
    w.stripes->DeInitialize();
    s.gear.invoke(5);  // no longer listened to
    // After DeInitialize the lines stay on for at least 4 s and are gone by 4.4 s.
    w.seconds(4.0f);
    EXPECT_TRUE(w.shown());
    w.seconds(0.4f);
    EXPECT_FALSE(w.shown());
}

TEST(SpeedStripes, TheRunCameraCarriesTheContentLinesAndAHeadstartShowsThem) {
    StripesWorld w;
    SpeedStripes* lines = nullptr;
    // The world holds two SpeedStripes, the hand-built one and the one that came with the game's
    // content; this picks the latter.
    for (SpeedStripes* s : w.engine.world().findAll<SpeedStripes>())
        if (s != w.stripes) lines = s;
    ASSERT_NE(lines, nullptr);
    // The lines sit two levels below the camera node, so they move with it.
    EXPECT_EQ(lines->node().parent()->parent(), &w.game->Camera()->node());
    EXPECT_FALSE(lines->RenderersEnabled());
    // The jetpack state is a shared instance, so its event reaches these lines as well as the
    // hand-built ones.
    w.flight(true, true);
    w.seconds(0.6f);
    EXPECT_TRUE(lines->RenderersEnabled());
    ExpectColor(lines->CurrentColor(), lines->OriginalColor());
}
