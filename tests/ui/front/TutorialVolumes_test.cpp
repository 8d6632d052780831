// The tutorial track's volumes on their own: what leaving a volume does, what entering a step volume
// reports, and the new-player funnel's first-run time and first click. The slow-down that waits for
// a swipe is played on the real tutorial track in the play-loop tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "online/platform/Corvala.h"
#include "testkit/MenuScene.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/front/TutorialEvent.h"

namespace {

// Something that passes through a volume.
class Passer : public eng::Script {};

// A world without a run: the volumes, a runner named as the track's runner is, and the analytics heard
// by the phone's SDK.
class TutorialVolumes : public ProfileTest {
  protected:
    // The simulated activity comes last, after the simulator and Corvala have been reset, so that
    // its prepared answer to onEvent_SimpleStr is in place when the test body starts.
    void SetUp() override {
        ProfileTest::SetUp();
        UIScreenController::ResetForTests();
        NewerGuideLogHelper::ResetForTests();
        native::Simulator::resetAll();
        eng::Application::setPlatform(eng::PlatformKind::Android);
        Corvala::ResetForTests();
        testkit::AttachSimulatedActivity().returns("onEvent_SimpleStr", native::Null{});
    }
    // Platform, simulator and helpers are static state that outlives the fixture, so they are put
    // back here before the base class tears down.
    void TearDown() override {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        NewerGuideLogHelper::ResetForTests();
        UIScreenController::ResetForTests();
        ProfileTest::TearDown();
    }

    // Must stay declared above runner and other: members are initialised in declaration order, and
    // both create their nodes in this engine's world.
    eng::Engine engine;
    // Runner and other have the same script type and differ just in their node's name, so a volume
    // that reacts to one and not the other is going by the name.
    eng::Script& runner = engine.world().create("Character").add<Passer>();
    eng::Script& other = engine.world().create("Guard").add<Passer>();

    // Each call makes a new volume with its own collider, so one that was disarmed in an earlier
    // case does not affect the next.
    TutorialEvent& volume() {
        eng::Node& n = engine.world().create("TutorialVolume");
        n.add<eng::BoxCollider>();
        return n.add<TutorialEvent>();
    }
    // Has no collider, since the tests call onTriggerEnter directly instead of moving something
    // through it.
    TutorialStepCompleteEvent& stepVolume(TutorialStepCompleteEvent::TutorialStep step) {
        auto& v = engine.world().create("StepVolume").add<TutorialStepCompleteEvent>();
        v.step = step;
        return v;
    }
    static std::vector<native::Call> sent() {
        return native::Simulator::forClass(Corvala::SDK_CLASS).callsOf("onEvent_SimpleStr");
    }
    // Moves a mark and erases nothing: after three calls seen_ is 3, and logged() starts reading
    // at index 3.
    void clearLog() { seen_ = sent().size(); }
    // The analytics sent since the last clearLog, as "type key value".
    std::vector<std::string> logged() const {
        std::vector<std::string> out;
        const std::vector<native::Call> calls = sent();
        for (std::size_t i = seen_; i < calls.size(); ++i) {
            const native::Call& c = calls[i];
            // at() and std::get throw on a missing or non-string argument, so a call of another
            // shape fails the test instead of being skipped.
            out.push_back(std::get<std::string>(c.args.at(0)) + " " + std::get<std::string>(c.args.at(1)) +
                          " " + std::get<std::string>(c.args.at(2)));
        }
        return out;
    }
    std::size_t seen_ = 0;
    // The timed messages queued, waiting without a menu scene.
    static const std::vector<UIScreenController::DetachedMessage>& messages() {
        return UIScreenController::detachedMessages;
    }
};

TEST_F(TutorialVolumes, AMessageVolumeShowsItsLinesOnRealTimeAndDisarmsUnlessItCycles) {
    struct Case {
        const char* text;
        bool cycle;
        const char* queued;
    };
    const Case cases[] = {
        {"向上滑动/跳跃", false, "向上滑动\n跳跃"},
        {"Swipe/down/to roll", true, "Swipe\ndown\nto roll"},
        {"no break", false, "no break"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drops the previous case's message, so a queue size of 1 can only mean this case's own.
        testkit::ClearDetachedNavigation();
        TutorialEvent& v = volume();
        v.displayText = true;
        v.text = c.text;
        v.hideTime = 3.5f;
        v.cycleShowDisplayText = c.cycle;
        // The other passer goes first, while the volume is still armed, so an empty queue shows
        // that it was ignored.
        v.onTriggerExit(other);
        EXPECT_TRUE(messages().empty()) << "only the runner counts";
        v.onTriggerExit(runner);
        ASSERT_EQ(messages().size(), 1u);
        // Each slash becomes a line break: "Swipe/down/to roll" is queued as three lines. The
        // volume's hideTime is passed on unchanged as 3.5.
        EXPECT_EQ(messages()[0], (UIScreenController::DetachedMessage{c.queued, 3.5f, true}));
        // The collider is the arming switch: one pass turns it off, unless cycleShowDisplayText
        // keeps it on for the next.
        EXPECT_EQ(v.node().get<eng::BoxCollider>()->enabled(), c.cycle);
    }
}

TEST_F(TutorialVolumes, TheHoverboardAndEndVolumesUnlockAndCompleteOnce) {
    PlayerInfo& profile = PlayerInfo::Instance();
    ASSERT_FALSE(profile.Get<PlayerInfo::Key::TutorialCompleted>());
    int unlocked = 0;
    // The handle is kept in a local so that the subscription lasts through the passes below.
    auto sub = PlayerInfo::Instance().Boards().onAllowShowHoverBoard.subscribeScoped([&] { ++unlocked; });
    TutorialEvent& board = volume();
    board.allowHoverboard = true;
    board.onTriggerExit(other);
    EXPECT_EQ(unlocked, 0);
    board.onTriggerExit(runner);
    EXPECT_EQ(unlocked, 1);
    EXPECT_TRUE(profile.Boards().isShowHoverBoard);
    // Unlocking the hoverboard must neither finish the tutorial nor send analytics; those belong
    // to the end volume.
    EXPECT_FALSE(profile.Get<PlayerInfo::Key::TutorialCompleted>());
    EXPECT_TRUE(logged().empty());

    TutorialEvent& end = volume();
    end.endTutorial = true;
    end.onTriggerExit(runner);
    EXPECT_TRUE(profile.Get<PlayerInfo::Key::TutorialCompleted>());
    EXPECT_EQ(logged(), std::vector<std::string>{"IsTutorialCompleted IsTutorialCompleted 1"});
    EXPECT_TRUE(messages().empty()) << "a volume without text shows none";
}

TEST_F(TutorialVolumes, EachStepVolumeReportsItsStepOnceAndAnInvalidOneNothing) {
    using Step = TutorialStepCompleteEvent::TutorialStep;
    // The null name marks the case in which no report is expected.
    const std::pair<Step, const char*> cases[] = {{Step::Up1, "Up1"},
                                                  {Step::Down2, "Down2"},
                                                  {Step::Right1, "Right1"},
                                                  {Step::Left2, "Left2"},
                                                  {Step::Invalid, nullptr}};
    for (const auto& [step, name] : cases) {
        SCOPED_TRACE(static_cast<int>(step));
        clearLog();
        TutorialStepCompleteEvent& v = stepVolume(step);
        v.onTriggerEnter(other);
        EXPECT_FALSE(v.isComplete());
        // Passed again after a move back to the checkpoint: still one report.
        v.onTriggerEnter(runner);
        v.onTriggerEnter(runner);
        // Holds for Invalid as well: the runner's pass completes that volume too, although it
        // sends nothing.
        EXPECT_TRUE(v.isComplete());
        const std::vector<std::string> expected =
            name ? std::vector<std::string>{std::string("NewerGuide NewerGuide ") + name}
                 : std::vector<std::string>{};
        EXPECT_EQ(logged(), expected);
    }
}

// ---- the new-player funnel -----------------------------------------------------------------------

TEST_F(TutorialVolumes, TheFirstRunsLengthIsRoundedToTheNearestSecondHalvesToEven) {
    // 12.5 and 13.5 are exact in binary, so they are true ties: both go to the even neighbour, 12
    // and 14. The other two round the usual way.
    const std::pair<double, const char*> cases[] = {{12.5, "12"}, {13.5, "14"}, {12.6, "13"}, {0.4, "0"}};
    // Decides from the profile, whose tutorial is not yet completed, that this is a new player.
    // Without that flag EndRun would log nothing.
    NewerGuideLogHelper::CheckIsNewPlayer();
    ASSERT_TRUE(NewerGuideLogHelper::FirstRunGame);
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        clearLog();
        NewerGuideLogHelper::StartRun();
        // A single frame of the given length is all the time that passes between start and end.
        // StartRun begins afresh in each case, so earlier lengths do not add up, and FirstRunGame
        // stays set from one run to the next.
        engine.runFrame(seconds);
        NewerGuideLogHelper::EndRun();
        EXPECT_EQ(logged(), std::vector<std::string>{std::string("NewerGuide FirstRunTime ") + text});
    }
    // A returning player's runs are not timed.
    clearLog();
    NewerGuideLogHelper::FirstRunGame = false;
    NewerGuideLogHelper::EndRun();
    EXPECT_TRUE(logged().empty());
}

TEST_F(TutorialVolumes, OnlyANewPlayersFirstButtonPressIsLogged) {
    NewerGuideLogHelper::CheckIsNewPlayer();
    NewerGuideLogHelper::CheckFirstClick("Settings");
    NewerGuideLogHelper::CheckFirstClick("Shop");
    // The list holds one entry, so the Shop press that followed was dropped.
    EXPECT_EQ(logged(), std::vector<std::string>{"NewerGuide FirstClickMain Settings"});

    clearLog();
    // Forgets both the new-player state and the click already logged. The profile is then marked
    // as completed before CheckIsNewPlayer reads it; in the other order the player would still
    // count as new.
    NewerGuideLogHelper::ResetForTests();
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    NewerGuideLogHelper::CheckIsNewPlayer();
    EXPECT_FALSE(NewerGuideLogHelper::FirstRunGame);
    NewerGuideLogHelper::CheckFirstClick("Shop");
    NewerGuideLogHelper::LogStep("EnterMain");
    EXPECT_TRUE(logged().empty()) << "a returning player is no new player";
}

}  // namespace
