/*
 * Checks how a mystery power-up picks its modifier, and what follows when the pick is a board. The
 * draws take their numbers from the global random generator, so each test seeds it and can
 * foretell or repeat the result. Board data, hidden and excluded lists, the debug switch and the
 * reward flag are static state shared by all tests, which is why several tests put back what they
 * change.
 */
#include "run/character/MysteryPowerup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/store/Globals.h"
#include "testkit/MenuScene.h"
#include "engine/core/Template.h"
#include "engine/math/Rng.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/RunFixture.h"
#include "ui/framework/Strings.h"

namespace {

using BoardType = Rovurirediz::BoardType;

struct MysteryRun : RunWorld {
    // Starts a normal run and steps until the character has a state, giving up after 300 frames so
    // that a failed start cannot hang the test. Obstacles are ignored, so a crash cannot end the
    // run during the many frames that some tests step.
    MysteryRun() {
        bootGame();
        ignoreObstacles();
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
        frame();
    }
    CharacterModifierCollection& m() { return *game->Modifiers(); }
};

// The draw's boundaries as designed: with the board allowed 0-22 board, 23-38 double coins, 39-69
// double jump, 70-99 plus multiplier; without it 0-16, 17-47, 48-77.
CharacterModifier& Expected(CharacterModifierCollection& m, bool boardAllowed, int r) {
    if (boardAllowed) {
        if (r <= 22) return m.Hoverboard();
        if (r <= 38) return m.DoubleCoins();
        if (r <= 69) return m.DoubleJump();
        return m.PlusMultiplier();
    }
    // Without the board the total is 78, not 100 - 23 = 77: double coins covers 17 values here
    // (0-16) against 16 above (23-38), while double jump keeps 31 and plus multiplier 30.
    if (r <= 16) return m.DoubleCoins();
    if (r <= 47) return m.DoubleJump();
    return m.PlusMultiplier();
}

TEST(MysteryPowerup, SeededDrawsFollowTheDesignedRanges) {
    MysteryRun w;
    CharacterModifierCollection& m = w.m();
    for (bool boardAllowed : {true, false}) {
        SCOPED_TRACE(boardAllowed ? "board allowed" : "board riding");
        // An active board is what switches the draw to its second table. The allowed case has to
        // run first, since nothing in the loop turns the board off again.
        if (!boardAllowed) Character::Instance()->BoardState()->isActive(true);
        const int total = boardAllowed ? 100 : 78;
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 1500; ++seed) {
            // A private generator with the same seed foretells the number the global one will
            // give. This holds only while the selection uses the first value after seeding and
            // asks for the same range, so an extra draw before it would break the comparison.
            eng::Rng probe(seed);
            const int r = probe.range(0, total);
            seen.insert(r);
            eng::Rng::global().seed(seed);
            // Cleared before each draw, otherwise the flag left by the previous seed would satisfy
            // the check below.
            DoubleJump::isPickUp = false;
            CharacterModifier& got = MysteryPowerup::SelectRandomCharacterModifier(m);
            ASSERT_EQ(&got, &Expected(m, boardAllowed, r)) << "r = " << r;
            EXPECT_TRUE(DoubleJump::isPickUp) << "every draw marks the double jump";
        }
        // The seeds reach every edge of every range.
        for (int edge : boardAllowed ? std::vector<int>{0, 22, 23, 38, 39, 69, 70, 99}
                                     : std::vector<int>{0, 16, 17, 47, 48, 77})
            EXPECT_TRUE(seen.contains(edge)) << edge;
        // The upper bound of range is exclusive: 100, or 78 while riding, must not turn up.
        EXPECT_FALSE(seen.contains(total));
    }
}

TEST(MysteryPowerup, NoBoardWhileOneCoolsDownAndABoardResultIsTheMysteryRide) {
    MysteryRun w;
    CharacterModifierCollection& m = w.m();
    // The first seed whose draw is a board: r <= 22 of 100.
    uint32_t boardSeed = 1;
    while (eng::Rng(boardSeed).range(0, 100) > 22) ++boardSeed;
    // The search above used temporary generators, so the global one must be seeded to replay the
    // draw that was found.
    eng::Rng::global().seed(boardSeed);
    EXPECT_EQ(&MysteryPowerup::GetRandomModifier(m), &m.Hoverboard());
    EXPECT_TRUE(Hoverboard::IsARewardFromMysteryPowerup());

    // Ride it out (a board without a selection still rides) into the cooldown.
    m.Add(m.Hoverboard());
    w.frame();
    // One frame has already been taken off the timer, which the tolerance of 0.1 s allows for.
    EXPECT_NEAR(m.Hoverboard().Powerup()->timeLeft, 15.0f, 0.1f) << "a mystery board lasts 15 s";
    m.ExpireSoon();
    for (int i = 0; i < 80; ++i) w.frame();
    ASSERT_TRUE(m.Hoverboard().IsInCooldown());
    // When boards are allowed, 23 of 100 values give one, so 199 seeds without a board point to
    // the cooldown and not to luck.
    for (uint32_t seed = 1; seed < 200; ++seed) {
        eng::Rng::global().seed(seed);
        EXPECT_NE(&MysteryPowerup::GetRandomModifier(m), &m.Hoverboard());
    }
}

// The debug panel's switch makes every mystery power-up a board.
TEST(MysteryPowerup, TheDebugSwitchAlwaysGivesTheBoard) {
    MysteryRun w;
    CharacterModifierCollection& m = w.m();
    Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP = true;
    for (uint32_t seed = 1; seed < 50; ++seed) {
        eng::Rng::global().seed(seed);
        // Lowered each time so that the draw itself has to raise it again.
        Hoverboard::IsARewardFromMysteryPowerup(false);
        EXPECT_EQ(&MysteryPowerup::GetRandomModifier(m), &m.Hoverboard());
        EXPECT_TRUE(Hoverboard::IsARewardFromMysteryPowerup());
    }
    Globals::DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP = false;
}

TEST(MysteryPowerup, TheBoardListLeavesOutTheEquippedHiddenAndUnavailableBoards) {
    // The list depends on board data and the profile alone, so a booted game or a started run is
    // not needed here.
    RunWorld w;
    const auto savedBoards = Rovurirediz::boardData;
    const auto savedHidden = Rovurirediz::hideBoards;
    Rovurirediz::boardData = {{BoardType::normal, {}},
                              {BoardType::speedboard, {}},
                              {BoardType::gliderboard, {}},
                              {BoardType::fireBoard, {}}};
    Rovurirediz::boardData.Edit(BoardType::fireBoard).unlockType =
        Rovurirediz::UnlockType::hiddenUntillUnlocked;
    Rovurirediz::hideBoards = {BoardType::gliderboard};
    // kitty is unlocked below and still must not appear: exclusion outranks ownership. cherry is
    // the reverse case, absent from boardData but let in by its unlock.
    MysteryPowerup::excludedBoards = {BoardType::kitty};
    PlayerInfo& p = PlayerInfo::Instance();
    p.Boards().UnlockHoverboard(BoardType::kitty, true);
    p.Boards().UnlockHoverboard(BoardType::cherry, true);
    p.Boards().currentHoverboard(BoardType::normal);
    // speedboard is active without being unlocked; fireBoard is neither; cherry is unlocked. The list
    // follows the canonical board order, which has cherry before speedboard.
    EXPECT_EQ(MysteryPowerup::GetRandomBoardList(),
              (std::vector<BoardType>{BoardType::cherry, BoardType::speedboard}));
    Rovurirediz::boardData = savedBoards;
    Rovurirediz::hideBoards = savedHidden;
    MysteryPowerup::excludedBoards.clear();
}

TEST(MysteryPowerup, AMysteryRideShowsARandomEligibleBoardAndTakesNoStock) {
    MysteryRun w;
    CharacterModifierCollection& m = w.m();
    Hoverboard& h = m.Hoverboard();
    const auto savedBoards = Rovurirediz::boardData;
    Rovurirediz::boardData = {{BoardType::normal, {}}, {BoardType::speedboard, {}}, {BoardType::cherry, {}}};
    Rovurirediz::boardData.Edit(BoardType::cherry).name = "BOARD_CHERRY";
    // The selector is refilled with one small inline prefab per board, so the ride does not depend
    // on the prefabs of the real content.
    h.rovurirediZelector.clear();
    for (BoardType b : {BoardType::normal, BoardType::speedboard, BoardType::cherry}) {
        Hoverboard::RovurirediZelection sel;
        sel.boardType = b;
        sel.hoverboardPrefab = eng::Template::fromJson(nlohmann::json{{"name", "B"}}, "inline");
        h.rovurirediZelector.push_back(sel);
    }
    h.intialize();
    // A stock of 2 makes a wrongly charged ride visible; with an empty stock there would be
    // nothing to take.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    std::set<BoardType> shown;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Hoverboard::HardReset();
        // Set by hand in place of a draw, and after HardReset, so that the reset cannot affect the
        // value the ride starts with.
        Hoverboard::IsARewardFromMysteryPowerup(true);
        eng::Rng::global().seed(seed);
        // Messages from an earlier seed would otherwise add to the count, which must be exactly
        // one for this ride.
        testkit::ClearDetachedNavigation();
        m.Add(h);
        w.frame();
        ASSERT_TRUE(Character::Instance()->BoardState()->isActive());
        shown.insert(h.CurrentRandomBoard());
        // Of the three boards only cherry was given a name, so the message text is checked only in
        // the rounds that show it.
        if (h.CurrentRandomBoard() == BoardType::cherry) {
            ASSERT_EQ(UIScreenController::detachedMessages.size(), 1u);
            EXPECT_EQ(UIScreenController::detachedMessages[0].text,
                      Strings::Get("BOARD_CHERRY") + " " + Strings::Get("MYSTERY_POWERUP_RANDOM_HOVERBOARD_TEXT"));
        }
        // Empties the active list so that the next seed adds the board as a new ride and not as a
        // restart.
        m.Reset();
    }
    EXPECT_EQ(shown, (std::set<BoardType>{BoardType::speedboard, BoardType::cherry}))
        << "never the equipped board";
    EXPECT_EQ(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard), 2);
    Rovurirediz::boardData = savedBoards;
}

}  // namespace
