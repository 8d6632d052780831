/*
 * Drives hoverboard rides through a booted run and checks what a ride takes, switches on and gives
 * back. BoardRun boots the game, stocks boards and leaves one plain selection; a test adds
 * selections, equips a board type, adds the board modifier and runs a frame for the ride's first
 * step. The results are read from the modifier collection, the runner's board state, the stock and
 * the mission reports. Other tests call the set-up and reset of abilities, or the creation and
 * removal of a board, without a ride, which leaves the modifier's timing out.
 */
#include "run/character/Hoverboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/LongMagnet.h"
#include "run/character/states/RunningState.h"
#include "run/control/RunFixture.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "testkit/LogCapture.h"

namespace {

using Ability = Hoverboard::BoardAbility;
using BoardType = Rovurirediz::BoardType;
using Set = Hoverboard::RovurirediZelection::CustomSet;

// The template is built from inline JSON as a node with one mesh renderer, so a board has
// something to hide or show and no asset has to be loaded.
std::shared_ptr<const eng::Template> BoardTemplate(const std::string& name) {
    auto tpl = eng::Template::fromJson(
        nlohmann::json{{"name", name}, {"components", nlohmann::json::array({{{"type", "MeshRenderer"}}})}},
        name);
    return tpl;
}

// In the theme cases below, useDefault decides what an active theme's set does to the board's own
// first set: false drops it, true applies both.
Set AbilitySet(Ability a, bool useDefault = true) {
    Set s;
    s.ability = a;
    s.useDefaultmodel = useDefault;
    return s;
}

// A run in progress with a board selection: the default board without abilities and one board per
// ability under test.
struct BoardRun : RunWorld {
    // The stock is added to what the profile already holds, so the exact counts in the tests, such
    // as 3 falling to 2, need a profile that starts with none.
    explicit BoardRun(int stock = 3) {
        PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, stock);
        bootGame();
        // With obstacles ignored, rides that last several seconds end by their time or by an
        // explicit Die, not by a chance crash on the track.
        ignoreObstacles();
        frame();
        game->StartNewRun(GameType::Normal);
        // Waits at most 300 frames, 5 s at 60 to the second, for the character state. The loop
        // gives up without a word, so a run that doesn't start is only noticed by what fails
        // later.
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
        for (int i = 0; i < 3; ++i) frame();
        Hoverboard& h = board();
        // The selections that came with the game are dropped, so the list holds just the boards a
        // test names.
        h.rovurirediZelector.clear();
        select(BoardType::normal, "Board", {});
        h.intialize();
    }
    // Appends and never replaces: selecting a type that is already listed leaves two entries for
    // it. The board is set up again after each push because its list has changed.
    void select(BoardType type, const std::string& name, std::vector<Set> sets) {
        Hoverboard::RovurirediZelection sel;
        sel.boardType = type;
        sel.assetbundleName = name;
        sel.hoverboardPrefab = BoardTemplate(name);
        sel.customSets = std::move(sets);
        board().rovurirediZelector.push_back(std::move(sel));
        board().intialize();
    }
    CharacterModifierCollection& m() { return *game->Modifiers(); }
    Hoverboard& board() { return m().Hoverboard(); }
    Character& runner() { return *Character::Instance(); }
    RovurirediZtate& state() { return *runner().BoardState(); }
    int stock() { return PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard); }
    // Counts 60 frames to the second and cuts the product to a whole number, so 1.2 gives 72
    // frames and 0.6 gives 36.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) frame();
    }
    // Adds up magnitudes rather than entries, so a single report of magnitude 3 counts as three.
    int reports(MissionTarget t) {
        int n = 0;
        for (const auto& r : MissionsManager::Instance().Reports())
            if (r.target == t) n += r.magnitude;
        return n;
    }
};

// The runner's model sets the board selections up when it is built, so a board type listed twice is
// reported then, before any ride.
TEST(Hoverboard, TheRunnersModelSetsTheSelectionsUp) {
    BoardRun w;
    // The fixture has already selected the normal type, so this entry is the duplicate. The log
    // capture opens after it, so nothing that select itself may log can satisfy the expectation.
    w.select(BoardType::normal, "Board", {});
    testkit::LogCapture logs;
    CharacterModel::Runner()->InitializeCharacter(
        static_cast<int>(PlayerInfo::Instance().Collection().currentCharacter()), 0, true);
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Error, "There are more hoverboards assigned to the hoverboard selection"));
}

// Follows one ride through expiry and cooldown into the next. The stock goes 3, 2, 2, 1, since the
// try during the cooldown costs nothing.
TEST(Hoverboard, RideTakesABoardAndRunsOutIntoTheCooldown) {
    BoardRun w;
    int runs = 0, ends = 0;
    w.state().OnRun.subscribe([&] { ++runs; });
    w.state().OnEndHoverboard.subscribe([&] { ++ends; });
    w.m().Add(w.board());
    w.frame();
    EXPECT_TRUE(w.state().isActive());
    EXPECT_TRUE(PlayerInfo::Instance().Powerups().OpenAutoScoreMultiple());
    ASSERT_NE(w.board().RideBoard(), nullptr);
    EXPECT_EQ(w.board().RideBoard()->parent(), CharacterModel::Runner()->AttachPoint1())
        << "the board rides on the avatar's attach point 1";
    EXPECT_EQ(CharacterModel::Runner()->CurrentHoverboard(), w.board().RideBoard());
    EXPECT_EQ(w.stock(), 2);
    EXPECT_EQ(w.reports(MissionTarget::HoverBoard), 1);
    // The tolerance leaves room for the time the first frame may already have used, about 0.017 s.
    EXPECT_NEAR(w.board().Powerup()->timeLeft, 30.0f, 0.1f);

    // The ride's time runs out somewhere within these 1.2 s. The cooldown lasts 5 s from that
    // moment, so it is still on at the checks that follow.
    w.m().ExpireSoon();
    w.seconds(1.2f);
    EXPECT_FALSE(w.m().IsActive(w.board()));
    EXPECT_FALSE(w.state().isActive());
    EXPECT_FALSE(PlayerInfo::Instance().Powerups().OpenAutoScoreMultiple());
    EXPECT_TRUE(w.board().IsInCooldown());
    EXPECT_EQ(w.board().RideBoard(), nullptr);
    EXPECT_EQ(w.reports(MissionTarget::HoverBoardExpire), 1);
    EXPECT_EQ(runs, 1) << "on the ground the runner runs on";
    EXPECT_EQ(ends, 1);

    // During the cooldown a new ride ends at once and takes nothing.
    w.m().Add(w.board());
    w.frame();
    EXPECT_FALSE(w.m().IsActive(w.board()));
    EXPECT_FALSE(w.state().isActive());
    EXPECT_EQ(w.stock(), 2);
    // The cooldown is over 5 s after the ride's time ran out.
    w.seconds(5.2f);
    // Wherever in the earlier 1.2 s the time ran out, another 5.2 s lies past the 5 s cooldown.
    EXPECT_FALSE(w.board().IsInCooldown());
    w.m().Add(w.board());
    w.frame();
    EXPECT_TRUE(w.state().isActive());
    EXPECT_EQ(w.stock(), 1);
}

// A board added in the tick of a menu stop: the ride's first step clears the request made before it.
TEST(Hoverboard, AStopRequestedBeforeTheFirstStepIsClearedByIt) {
    BoardRun w;
    w.m().Add(w.board());
    // No frame may run between Add and this call: after one, the request would meet a ride that
    // has already taken its first step, which is a different case.
    w.m().StopWithNoEnding();
    w.frame();
    EXPECT_TRUE(w.m().IsActive(w.board()));
    EXPECT_TRUE(w.state().isActive());
}

// Both passes build their own world, so each starts with a stock of 3. The second tap, with the
// board allowed, shows that the first was refused because of the flag and not for want of a
// running state or a board.
TEST(Hoverboard, ADoubleTapStartsNoBoardThatIsNotAllowed) {
    for (const bool tutorialDone : {false, true}) {
        BoardRun w;
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(tutorialDone);
        w.board().IsAllowed(false);
        RunningState::Instance()->HandleDoubleTap();
        w.frame();
        EXPECT_FALSE(w.m().IsActive(w.board())) << "tutorial done " << tutorialDone;
        EXPECT_EQ(w.stock(), 3);
        w.board().IsAllowed(true);
        RunningState::Instance()->HandleDoubleTap();
        w.frame();
        EXPECT_TRUE(w.m().IsActive(w.board())) << "tutorial done " << tutorialDone;
    }
}

// Raises the route the runner is in to world height y (its ground then lies there); false without one.
bool RaiseTheRunnersRoute(float y) {
    using NORVAK::Velmor::Routes::RouteManager;
    // Asked before Instance, so a world without a route manager gives false, which the callers
    // turn into a failed assertion.
    if (!RouteManager::IsInstantiated()) return false;
    NORVAK::Velmor::Routes::Route* route = RouteManager::Instance().CharacterRoute();
    if (route == nullptr) return false;
    const eng::Vec3 at = route->node().xform().position();
    route->node().xform().setPosition({at.x, y, at.z});
    return true;
}

// The drop is the world height less the route's 90, so 250 gives 160 and 300 gives 210. Over 200
// the swipe sets the speed a free fall from that drop would end with, -sqrt(2 * gravity * drop);
// below that, the downward speed must stay within the one for 200. The heights 250 and 280 are the
// telling ones: measured in the world they exceed 200, measured from the route they don't.
TEST(RunningState, ASwipeDownHighAboveTheRouteDropsByTheHeightInTheRoutesFrame) {
    BoardRun w;
    ASSERT_TRUE(RaiseTheRunnersRoute(90.0f));
    const struct {
        float y, drop;  // drop: the height the fast drop is for, 0 for a plain roll
    } cases[] = {{250.0f, 160.0f}, {280.0f, 190.0f}, {300.0f, 210.0f}};
    for (const auto& c : cases) {
        eng::Vec3 p = w.runner().GamePosition();
        p.y = c.y;
        w.runner().SetGamePosition(p);
        // Cleared for each case, or the speed left by the previous swipe could pass for the result
        // of this one.
        w.runner().verticalSpeed = 0.0f;
        RunningState::Instance()->HandleSwipe(SwipeDir::Down);
        if (c.drop > 200.0f)
            EXPECT_NEAR(w.runner().verticalSpeed, -std::sqrt(2.0f * w.runner().gravity * c.drop), 0.01f);
        else
            EXPECT_GE(w.runner().verticalSpeed, -std::sqrt(2.0f * w.runner().gravity * 200.0f)) << c.y;
    }
}

// The cases lie 10, 19, 21 and 60 above the ground at 90, which puts the limit between 19 and 21.
// A check on world heights would wrongly find the runner above ground at 100.
TEST(CharacterBase, AboveTheGroundOfItsRouteIsMeasuredInTheRoutesFrame) {
    BoardRun w;
    ASSERT_TRUE(RaiseTheRunnersRoute(90.0f));
    // World heights: the route's ground lies at 90.
    const struct {
        float y;
        bool above;
    } cases[] = {{100.0f, false}, {109.0f, false}, {111.0f, true}, {150.0f, true}};
    for (const auto& c : cases) {
        eng::Vec3 p = w.runner().TransformPosition();
        p.y = c.y;
        w.runner().node().xform().setPosition(p);
        // Moving the node directly goes round SetGamePosition, so the runner's cached positions
        // are refreshed by hand before the height is asked for.
        w.runner().CachePositions();
        EXPECT_EQ(w.runner().IsAboveGroundOfCharacterRoute(), c.above) << c.y;
    }
}

// With boards in stock a ride costs one even in the tutorial, so 2 becomes 1. With none and the
// tutorial still open, the ride starts all the same and the stock stays at 0.
TEST(Hoverboard, TheTutorialRideIsFreeOnlyWithAnEmptyStock) {
    struct Case {
        bool tutorialDone;
        int stock, stockAfter;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{false, 2, 1}, Case{true, 2, 1}}) {
        SCOPED_TRACE(std::to_string(c.tutorialDone) + " " + std::to_string(c.stock));
        BoardRun w(c.stock);
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(c.tutorialDone);
        w.board().IsAllowed(true);  // the tutorial's board step allows it
        w.m().Add(w.board());
        w.frame();
        EXPECT_TRUE(w.state().isActive());
        EXPECT_EQ(w.stock(), c.stockAfter);
    }
}

// A crash on a board costs the board and not the run. One frame after Die the runner is alive, off
// the board and thrown up, while OnRevive waits until the burst has been shown.
TEST(Hoverboard, ACrashBreaksTheBoardAndRevivesTheRunnerInPlace) {
    BoardRun w;
    // Fixes the two times the test relies on: the revival comes 0.5 s after the crash, between the
    // checks at one frame and at about 0.6 s, and the cooldown ends at 0.5 + 5 = 5.5 s.
    w.board().WaitForParticlesDelay = 0.5f;
    eng::Node& burstNode = w.engine.world().create("HoverboardCrashParticleSystem", &w.runner().node());
    // The node is inactive and its emitter doesn't play on awake, so activation alone wouldn't
    // start it. Both expectations on the burst hold only if the crash switches the node on and
    // also plays the emitter.
    burstNode.activate(false);
    eng::ParticleEmitter& burst = burstNode.add<eng::ParticleEmitter>();
    burst.playOnAwake = false;
    burst.looping = false;
    int revives = 0, jumps = 0;
    w.runner().OnRevive.subscribe([&] { ++revives; });
    w.state().OnJump.subscribe([&] { ++jumps; });
    w.m().Add(w.board());
    w.frame();
    const float z = w.runner().GamePosition().z;
    w.game->Die();
    w.frame();
    EXPECT_FALSE(w.game->isDead);
    EXPECT_FALSE(w.state().isActive());
    EXPECT_TRUE(w.board().IsInCooldown());
    EXPECT_EQ(w.board().RideBoard(), nullptr);
    EXPECT_EQ(jumps, 1) << "the broken board throws the runner up";
    EXPECT_EQ(revives, 0) << "the burst is shown first";
    EXPECT_TRUE(burst.node().isActiveInTree());
    EXPECT_TRUE(burst.isPlaying()) << "the runner's board-crash burst plays";
    w.seconds(0.6f);
    EXPECT_EQ(revives, 1);
    EXPECT_GT(w.runner().GamePosition().z, z) << "revived where it was, running on";
    // The recovery runs out, then the cooldown ends WaitForParticlesDelay + 5 s after the crash.
    w.seconds(1.0f);
    EXPECT_FALSE(w.m().IsActive(w.board()));
    // This brings the run to about 4.6 s after the crash, short of the 5.5 s at which the cooldown
    // ends; the 2 s further down carry it to about 6.6 s.
    w.seconds(3.0f);
    w.m().Add(w.board());
    w.frame();
    EXPECT_FALSE(w.state().isActive()) << "still cooling down";
    w.seconds(2.0f);
    EXPECT_FALSE(w.board().IsInCooldown());
}

// The first set is the board's own and set k + 1 belongs to theme k. With Jumper as the own set
// and Glider for an active theme 0, the result is Glider alone when that set doesn't use the
// default model, and Jumper then Glider when it does. In the last case Lowrider is a fourth set,
// so neither of the two themes brings it in.
TEST(HoverboardAbilities, ThemesChooseTheSetsApplied) {
    struct Case {
        const char* name;
        std::vector<Set> sets;
        bool theme0, theme1;
        std::vector<Ability> applied;
    };
    const std::vector<Case> cases = {
        {"own set only", {AbilitySet(Ability::Jumper)}, true, false, {Ability::Jumper}},
        {"theme drops the own set",
         {AbilitySet(Ability::Jumper), AbilitySet(Ability::Glider, false)},
         true,
         false,
         {Ability::Glider}},
        {"theme keeps the own set",
         {AbilitySet(Ability::Jumper), AbilitySet(Ability::Glider, true)},
         true,
         false,
         {Ability::Jumper, Ability::Glider}},
        {"theme 0 not equipped",
         {AbilitySet(Ability::Jumper), AbilitySet(Ability::Glider, false)},
         false,
         false,
         {Ability::Jumper}},
        {"second theme drops the own set",
         {AbilitySet(Ability::Jumper), AbilitySet(Ability::Glider), AbilitySet(Ability::Teleport, false)},
         false,
         true,
         {Ability::Teleport}},
        {"both themes",
         {AbilitySet(Ability::Jumper), AbilitySet(Ability::Glider), AbilitySet(Ability::Teleport),
          AbilitySet(Ability::Lowrider)},
         true,
         true,
         {Ability::Jumper, Ability::Glider, Ability::Teleport}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardRun w;
        // A board with two themes in the catalogue: theme k is the one of UI order k.
        w.select(BoardType::theoriginal, "HeroBoard", c.sets);
        auto& themes = PlayerInfo::Instance().Boards().hoverboardCustomizationData();
        for (int k = 0; k < 2; ++k) {
            const auto id = HoverboardThemes::GetThemeIdentifier(BoardType::theoriginal, k);
            // Both themes are acquired in every case, so the active flag is the only thing that
            // differs between the cases.
            themes.SetThemeAcquired(BoardType::theoriginal, id, k, true);
            themes.SetThemeActive(BoardType::theoriginal, id, k == 0 ? c.theme0 : c.theme1);
        }
        // Only the returned list is compared, so no board node is passed. The comparison takes in
        // the order, which follows the order of the sets.
        EXPECT_EQ(w.board().SetupAbilitys(nullptr, w.runner(), BoardType::theoriginal), c.applied);
        w.board().ResetAbilitys(w.runner());
    }
}

// With a base model, the renderers the board came with are disabled, down to the particles on its
// child node, while the added Body and Fin keep theirs enabled. Hiding must therefore tell the
// board's own renderers from those of the added parts.
TEST(HoverboardAbilities, ABaseModelHidesTheBoardsOwnRenderersOnly) {
    BoardRun w;
    Set s = AbilitySet(Ability::Vanity);
    s.baseModelPrefab = BoardTemplate("Body");
    s.modelPrefab = BoardTemplate("Fin");
    w.select(BoardType::kitty, "KittyBoard", {s});
    // The board's own look has a flame of particles too.
    w.board().rovurirediZelector.back().hoverboardPrefab = eng::Template::fromJson(
        nlohmann::json{{"name", "KittyBoard"},
                       {"components", nlohmann::json::array({{{"type", "MeshRenderer"}}})},
                       {"children", nlohmann::json::array({{{"name", "Flame"},
                                                            {"components", nlohmann::json::array(
                                                                               {{{"type", "ParticleRenderer"}}})}}})}},
        "KittyBoard");
    // The ride takes the equipped type, so this has to be set before the board is added.
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::kitty);
    w.m().Add(w.board());
    w.frame();
    eng::Node* board = w.board().RideBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->get<eng::MeshRenderer>()->enabled());
    ASSERT_NE(board->findChild("Flame"), nullptr);
    EXPECT_FALSE(board->findChild("Flame")->get<eng::ParticleRenderer>()->enabled());
    ASSERT_NE(board->findChild("Body"), nullptr);
    EXPECT_TRUE(board->findChild("Body")->get<eng::MeshRenderer>()->enabled());
    EXPECT_TRUE(board->findChild("Fin")->get<eng::MeshRenderer>()->enabled());
    EXPECT_TRUE(w.state().IsVanity());
    // The parts are the avatar's custom board parts, which the abilities' reset removes.
    EXPECT_EQ(CharacterModel::Runner()->CurrentCustomBoardModels().size(), 2u);
    // The reset removes the added parts and not the board itself, which is why the pointer taken
    // during the ride can still be searched afterwards.
    w.board().ResetAbilitys(w.runner());
    w.frame();
    EXPECT_EQ(board->findChild("Fin"), nullptr);
    EXPECT_TRUE(CharacterModel::Runner()->CurrentCustomBoardModels().empty());
}

// Each ability is a case of its own (a ride played out), so ctest runs them side by side.
struct BoardAbilityCase {
    const char* name;
    Ability ability;
    // A plain function pointer, so the lambdas in the table can't capture anything and must read
    // all they need from the run. It is called twice, expecting true during the ride and false
    // after it.
    bool (*on)(BoardRun&);
};

// ctest's name of the case shows this rather than the row's bytes.
void PrintTo(const BoardAbilityCase& c, std::ostream* os) {
    *os << c.name;
}

class HoverboardAbilityRides : public ::testing::TestWithParam<BoardAbilityCase> {};

// Each case plays a ride to its end. Speed and HighSpeed must raise the start and end events once
// each; the other five abilities must raise neither, so a stray event fails their cases too.
TEST_P(HoverboardAbilityRides, EachAbilitySwitchesItsFlagForTheRide) {
    const BoardAbilityCase& c = GetParam();
    BoardRun w;
    w.select(BoardType::speedboard, "SpeedBoard", {AbilitySet(c.ability)});
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::speedboard);
    int speedStarts = 0, speedEnds = 0;
    w.board().OnSpeedStart.subscribe([&] { ++speedStarts; });
    w.board().OnSpeedEnd.subscribe([&] { ++speedEnds; });
    // The handler copies the list, because the reference it is given need not outlive the call.
    std::vector<Ability> told;
    w.state().OnSwitchToHoverboard.subscribe([&](eng::Node*, const std::vector<Ability>& a) { told = a; });
    w.m().Add(w.board());
    w.frame();
    EXPECT_EQ(told, std::vector<Ability>{c.ability});
    EXPECT_TRUE(c.on(w));
    w.m().ExpireSoon();
    w.seconds(1.2f);
    EXPECT_FALSE(w.state().isActive());
    EXPECT_FALSE(c.on(w));
    const bool speed = c.ability == Ability::Speed || c.ability == Ability::HighSpeed;
    EXPECT_EQ(speedStarts, speed ? 1 : 0);
    EXPECT_EQ(speedEnds, speed ? 1 : 0);
}

// The last argument turns each row's name into part of the test's name, and googletest accepts
// only unique names of letters, digits and underscores there, so a row's name can't contain
// spaces.
INSTANTIATE_TEST_SUITE_P(
    HoverboardAbilities, HoverboardAbilityRides,
    ::testing::Values(
        BoardAbilityCase{"Jumper", Ability::Jumper,
                         [](BoardRun& w) {
                             // A jumper board works through the super sneakers as well: it pauses
                             // them and switches their long magnet on, so all three signs are
                             // wanted. A glider board uses the same magnet.
                             return w.runner().IsJumpingHigher() &&
                                    SuperSneakers::Instance()->GetLongMagnet()->IsOn() &&
                                    SuperSneakers::Instance()->Paused();
                         }},
        BoardAbilityCase{"Glider", Ability::Glider,
                         [](BoardRun& w) {
                             return w.runner().IsGliderboard() &&
                                    SuperSneakers::Instance()->GetLongMagnet()->IsOn();
                         }},
        BoardAbilityCase{"DoubleJump", Ability::DoubleJump,
                         [](BoardRun& w) { return w.runner().IsDoubleJumping(); }},
        BoardAbilityCase{"Teleport", Ability::Teleport, [](BoardRun& w) { return w.runner().IsTeleboard(); }},
        BoardAbilityCase{"Lowrider", Ability::Lowrider,
                         [](BoardRun& w) -> bool { return w.runner().SqueezeCollider().Value(); }},
        BoardAbilityCase{"Speed", Ability::Speed,
                         [](BoardRun& w) { return w.state().IsSpeedBoard() && w.game->hasSelectedBoard; }},
        BoardAbilityCase{
            "HighSpeed", Ability::HighSpeed,
            [](BoardRun& w) { return w.state().IsHighSpeedBoard() && w.game->hasSelectedBoard; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the Speed ride above. The returned list is the same, but the state's flag,
// hasSelectedBoard and the start event, which all come on in a normal run, must stay off here.
TEST(HoverboardAbilities, InARealTimeRaceASpeedBoardOnlyListsItsAbility) {
    BoardRun w;
    w.select(BoardType::speedboard, "SpeedBoard", {AbilitySet(Ability::Speed)});
    w.game->type_ = GameType::RealPVP;
    int starts = 0;
    w.board().OnSpeedStart.subscribe([&] { ++starts; });
    EXPECT_EQ(w.board().SetupAbilitys(nullptr, w.runner(), BoardType::speedboard),
              std::vector<Ability>{Ability::Speed});
    EXPECT_FALSE(w.state().IsSpeedBoard());
    EXPECT_FALSE(w.game->hasSelectedBoard);
    EXPECT_EQ(starts, 0);
}

// The sneakers and the jumper board share the long magnet and the higher jump. When the board ends
// first, its reset must leave both on for the sneakers, which resume from their pause.
TEST(HoverboardAbilities, EndingAJumperRideKeepsRunningSneakersOn) {
    BoardRun w;
    w.select(BoardType::lionBoard, "LionBoard", {AbilitySet(Ability::Jumper)});
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::lionBoard);
    w.m().Add(w.m().SuperSneakes());
    w.frame();
    w.m().Add(w.board());
    w.frame();
    EXPECT_TRUE(SuperSneakers::Instance()->Paused());
    // Only the board runs down: the sneakers are paused while the jumper board rides.
    w.board().Powerup()->timeLeft = 0.0f;
    w.frame();
    EXPECT_FALSE(w.state().isActive());
    EXPECT_FALSE(SuperSneakers::Instance()->Paused());
    EXPECT_TRUE(SuperSneakers::Instance()->isActive);
    EXPECT_TRUE(SuperSneakers::Instance()->GetLongMagnet()->IsOn());
    EXPECT_TRUE(w.runner().IsJumpingHigher());
}

// A board with both speed abilities gets both boosts back after a jetpack, the speed board's last.
TEST(Hoverboard, AJetpackRideGivesBothSpeedBoostsBack) {
    BoardRun w;
    w.select(BoardType::speedboard, "SpeedBoard", {AbilitySet(Ability::Speed)});
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::speedboard);
    w.m().Add(w.board());
    w.frame();
    ASSERT_TRUE(w.state().IsSpeedBoard());
    w.state().IsHighSpeedBoard(true);  // as a themed set with the high-speed ability gives it
    w.m().PauseInJetpackMode();
    w.m().Resume();
    EXPECT_TRUE(w.game->hasSelectedBoard);
    // Both boosts write to selectedBoardSpeedInfo, so the one given last decides its values.
    // Finding the hotrod speeds there is what proves the order.
    EXPECT_FLOAT_EQ(w.game->selectedBoardSpeedInfo.min, w.game->hotrodSpeedInfo.min);
    EXPECT_FLOAT_EQ(w.game->selectedBoardSpeedInfo.max, w.game->hotrodSpeedInfo.max);
}

TEST(Hoverboard, AJetpackRideHidesTheBoardAndTheRideGoesOnAfterIt) {
    BoardRun w;
    w.select(BoardType::speedboard, "SpeedBoard", {AbilitySet(Ability::Speed)});
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::speedboard);
    w.m().Add(w.board());
    w.frame();
    // The same node is checked before and after the jetpack: the board is switched off and on
    // again, not removed and built anew.
    eng::Node* board = w.board().RideBoard();
    ASSERT_NE(board, nullptr);
    w.m().PauseInJetpackMode();
    EXPECT_FALSE(board->isActiveSelf());
    EXPECT_FALSE(w.board().Paused()) << "the ride is still stepped; only its time stands";
    EXPECT_TRUE(w.state().IsSpeedBoard());
    w.m().Resume();
    EXPECT_TRUE(board->isActiveSelf());
    w.frame();
    EXPECT_TRUE(w.m().IsActive(w.board()));
}

TEST(Hoverboard, ThePiratePropsFollowEveryStartEndAndHardReset) {
    BoardRun w;
    PlayerInfo::Instance().Collection().currentCharacter(Characters::CharacterType::Pirates);
    int starts = 0, ends = 0;
    // These events are static and outlive the test's world. The scoped connections end with the
    // test; otherwise a later ride would call lambdas that refer to counters already gone.
    eng::ScopedConnection a = Hoverboard::PiratesOnStartHoverboard.subscribeScoped([&] { ++starts; });
    eng::ScopedConnection b = Hoverboard::PiratesOnEndHoverboard.subscribeScoped([&] { ++ends; });
    w.m().Add(w.board());
    w.frame();
    EXPECT_EQ(starts, 1);
    w.m().ExpireSoon();
    w.seconds(1.2f);
    EXPECT_EQ(ends, 1);
    // No ride is on at this point, yet the reset raises the end event again, so listeners must
    // cope with an end that has no start before it.
    Hoverboard::HardReset();
    EXPECT_EQ(ends, 2);
}

// A remote racer's board used to pause the local runner's super sneakers and switch the local long
// magnet; it now changes only that racer's own flags.
TEST(RovurirediZtate, ARemoteRacersBoardLeavesTheLocalRunnersPowerupsAlone) {
    BoardRun w;
    w.select(BoardType::lionBoard, "LionBoard", {AbilitySet(Ability::Jumper), AbilitySet(Ability::Glider)});
    w.select(BoardType::speedboard, "SpeedBoard", {AbilitySet(Ability::Speed)});
    eng::Node& remoteNode = w.engine.world().create("Remote");
    // A racer with its own avatar, as the race dummies have.
    auto& remoteRendering = remoteNode.add<NORVAK::Velmor::Characters::CharacterRendering>();
    CharacterBase& remote = remoteNode.add<CharacterBase>();
    remote.Initialize();
    // The racer brings its own theme data, separate from the local player's profile. Its active
    // theme adds the Glider set, and as that set keeps the default model, the Jumper set applies
    // too; both flags are expected below.
    HoverboardCustomizationData remoteThemes("");
    remoteThemes.SetThemeAcquired(BoardType::lionBoard, HoverboardThemes::ThemeIdentifier::lionBoardTheme1, 0,
                                  true);
    remoteThemes.SetThemeActive(BoardType::lionBoard, HoverboardThemes::ThemeIdentifier::lionBoardTheme1,
                                true);
    remote.hoverboardCustomizationData(remoteThemes);
    LongMagnet& magnet = *SuperSneakers::Instance()->GetLongMagnet();

    RovurirediZtate& rs = *remote.BoardState();
    rs.CreateHoverboard(BoardType::lionBoard, false);
    ASSERT_NE(rs.Board(), nullptr);
    ASSERT_NE(remoteRendering.GetCharacterModel(), nullptr);
    EXPECT_EQ(rs.Board()->parent(), remoteRendering.GetCharacterModel()->AttachPoint1())
        << "on the racer's own avatar";
    EXPECT_TRUE(remote.IsJumpingHigher());
    EXPECT_TRUE(remote.IsGliderboard());
    // On the local runner these two abilities pause the sneakers and switch the long magnet on, so
    // finding neither changed shows that the racer's board kept to its own flags.
    EXPECT_FALSE(SuperSneakers::Instance()->Paused());
    EXPECT_FALSE(magnet.IsOn());
    EXPECT_FALSE(w.runner().IsJumpingHigher());
    rs.DisHoverboard();
    EXPECT_FALSE(remote.IsJumpingHigher());
    EXPECT_EQ(rs.Board(), nullptr);

    rs.CreateHoverboard(BoardType::speedboard, false);
    EXPECT_FALSE(w.game->hasSelectedBoard) << "no speed boost for the local run";
    rs.DisHoverboard();

    // The local runner's own board still switches them.
    w.runner().BoardState()->CreateHoverboard(BoardType::lionBoard, true);
    EXPECT_TRUE(SuperSneakers::Instance()->Paused());
    EXPECT_TRUE(magnet.IsOn());
    w.runner().BoardState()->DisHoverboard();
    EXPECT_FALSE(magnet.IsOn());
}

// Thrusters and wings belong to the board, whoever rides it: a remote racer's board sets them up too.
TEST(HoverboardAbilities, ARemoteRacersBoardSetsUpItsThrustersAndWings) {
    BoardRun w;
    eng::Node& remoteNode = w.engine.world().create("Remote");
    remoteNode.add<NORVAK::Velmor::Characters::CharacterRendering>();
    CharacterBase& remote = remoteNode.add<CharacterBase>();
    remote.Initialize();
    struct Case {
        BoardType type;
        Ability ability;
        playThruster::JumpStyle style;
    };
    for (const Case& c : {Case{BoardType::lionBoard, Ability::Jumper, playThruster::JumpStyle::Super},
                          Case{BoardType::kitty, Ability::DoubleJump, playThruster::JumpStyle::Double}}) {
        // Each pass, and the glider part after the loop, uses a different board type, because
        // select appends and a type listed twice is an error.
        w.select(c.type, "ThrusterBoard", {AbilitySet(c.ability)});
        eng::Node& board = w.engine.world().create("ThrusterBoard");
        eng::Node& exhaust = w.engine.world().create("Thruster", &board);
        eng::MeshRenderer& flame = exhaust.add<eng::MeshRenderer>();
        playThruster& thruster = exhaust.add<playThruster>();
        thruster._jumpStyle = c.style;
        thruster._renderes.emplace_back(&flame);
        w.board().SetupAbilitys(&board, remote, c.type);
        // The test never switches this renderer off, so finding it disabled shows that the set-up
        // reached the thruster on the child node.
        EXPECT_FALSE(flame.enabled()) << "initialised: the flame waits for a jump";
        w.board().ResetAbilitys(remote);
    }
    w.select(BoardType::theoriginal, "GliderBoard", {AbilitySet(Ability::Glider)});
    eng::Node& board = w.engine.world().create("GliderBoard");
    GliderAnimation& wings = w.engine.world().create("Wings", &board).add<GliderAnimation>();
    w.board().SetupAbilitys(&board, remote, BoardType::theoriginal);
    // The hang time is raised on the local runner, although the board was set up for the remote
    // racer; the wings are expected to answer to it.
    w.runner().IsGrounded.Value(false);
    w.runner().OnHangtime.invoke();
    EXPECT_TRUE(wings.IsOpen()) << "the wings are connected";
    w.board().ResetAbilitys(remote);
}

// A run start with an equipped board that has no selection has no template to load and says nothing.
TEST(Hoverboard, ARunStartIsQuietForAnEquippedBoardWithoutASelection) {
    BoardRun w;
    PlayerInfo::Instance().Boards().currentHoverboard(BoardType::cherry);
    // Makes sure the board without a selection really is the active one; with another board
    // active, a quiet log would prove nothing.
    ASSERT_EQ(Hoverboard::GetCurrentActiveHoverboard(), BoardType::cherry);
    testkit::LogCapture log;
    w.game->StartNewRun(GameType::Normal);
    EXPECT_FALSE(log.contains("You need to make a hoverboard that matches the selection"));
}

// The fixture lists only the normal type. For a type not listed, the call returns with the state
// inactive and a null board, so code that goes on to use the board has to check it.
TEST(RovurirediZtate, ABoardWithoutASelectionPutsNothingOn) {
    BoardRun w;
    RovurirediZtate& s = w.state();
    s.CreateHoverboard(BoardType::cherry, true);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(s.Board(), nullptr);
}

}  // namespace

namespace {
// No ride is started: the board node is built by hand and passed to SetupAbilitys, which finds the
// wings on its child and ties them to the runner's events.
TEST(HoverboardAbilities, AGliderBoardsWingsFollowTheRunnersHangTimeAndLanding) {
    BoardRun w;
    w.select(BoardType::theoriginal, "GliderBoard", {AbilitySet(Ability::Glider)});
    eng::Node& board = w.engine.world().create("GliderBoard");
    GliderAnimation& wings = w.engine.world().create("Wings", &board).add<GliderAnimation>();
    w.board().SetupAbilitys(&board, w.runner(), BoardType::theoriginal);
    w.runner().IsGrounded.Value(false);
    w.runner().OnHangtime.invoke();
    EXPECT_TRUE(wings.IsOpen()) << "the wings open at hang time";
    // No frame runs between the two checks, so the landing notice alone must fold the wings.
    w.runner().NotifyOnLanding();
    EXPECT_FALSE(wings.IsOpen()) << "and fold on landing";
    w.board().ResetAbilitys(w.runner());
}
}  // namespace
