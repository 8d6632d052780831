/*
 * Tests which pickup a spawn point shows, if it shows one. Each draw builds a new spawn point at a
 * given z and asks it to perform its selection. SpawnPointManager is a singleton that carries the
 * spacing, the probabilities and the minimum distances from one draw to the next, so the order of
 * the draws matters and Restart begins a new sequence. The rules covered are distance, run type, a
 * pending daily letter and the running event.
 */
#include "run/pickups/SpawnPointManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PickupFixture.h"
#include "data/store/Globals.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "run/pickups/LetterPickups.h"

namespace {
// The order must match the assignments in MakeSpawnPoint, which go by index. These names are also
// what Choose returns.
const char* kKinds[] = {"characterLetter", "dailyLetter", "doubleScoreMultiplier",
                        "jetpackPickup",   "jumpBooster", "magnetBooster",
                        "saveMeToken",     "mysteryBox",  "mysteryPowerup"};

// Gives every kind its own child, so whichever one the manager draws has a node to show. The
// position is set before the selection because the distance rules depend on z.
SpawnPoint& MakeSpawnPoint(eng::World& w, float z) {
    eng::Node& n = w.create("PowerupSpawnPoint");
    n.xform().setPosition({0, 0, z});
    eng::Node* kids[9];
    for (int i = 0; i < 9; ++i) kids[i] = &w.create(kKinds[i], &n);
    SpawnPoint& s = n.add<SpawnPoint>();
    s.characterLetter = kids[0];
    s.dailyLetter = kids[1];
    s.doubleScoreMultiplier = kids[2];
    s.jetpackPickup = kids[3];
    s.jumpBooster = kids[4];
    s.magnetBooster = kids[5];
    s.saveMeToken = kids[6];
    s.mysteryBox = kids[7];
    s.mysteryPowerup = kids[8];
    return s;
}

// The chosen child's name, or "" when none was chosen.
std::string Choose(eng::World& w, float z) {
    // Every call leaves its spawn point in the world, and a draw that succeeds moves the spacing
    // on for later calls.
    SpawnPoint& s = MakeSpawnPoint(w, z);
    std::vector<eng::Node*> visit;
    s.PerformSelection(visit);
    EXPECT_LE(visit.size(), 1u);
    return visit.empty() ? std::string() : visit.front()->name();
}
}  // namespace

TEST(SpawnPointManager, FirstPickupBeyond2000ThenSpacedBy2400) {
    PickupWorld w;
    SpawnPointManager& m = SpawnPointManager::Instance();
    m.Seed(5);
    m.Restart();
    EXPECT_EQ(Choose(w.engine.world(), 1999), "");
    // The limit itself is still too near: a pickup needs a z greater than 2000.
    EXPECT_EQ(Choose(w.engine.world(), 2000), "");
    EXPECT_NE(Choose(w.engine.world(), 2100), "");
    // The pickup at 2100 blocks the track up to 4500, so 4400 stays empty and 4600 does not.
    EXPECT_EQ(Choose(w.engine.world(), 4400), "") << "within 2400 of the last pickup";
    EXPECT_NE(Choose(w.engine.world(), 4600), "");
}

TEST(SpawnPointManager, NoCandidateShowsNothingAndKeepsTheSpacing) {
    PickupWorld w;
    SpawnPointManager& m = SpawnPointManager::Instance();
    m.Restart();
    std::array<int, 9> saved{};
    // The probabilities live in the singleton, so they are kept here and put back at the end for
    // the tests that follow.
    for (std::size_t i = 0; i < 9; ++i) {
        saved[i] = m.pickups[i]->spawnProbability;
        m.pickups[i]->spawnProbability = 0;
    }
    SpawnPoint& s = MakeSpawnPoint(w.engine.world(), 3000);
    std::vector<eng::Node*> visit;
    s.PerformSelection(visit);
    EXPECT_TRUE(visit.empty());
    for (int i = 0; i < s.node().childCount(); ++i) EXPECT_FALSE(s.node().child(i)->isActiveSelf());
    // The threshold stays at its starting value, so an empty draw does not cost the next spawn
    // point its chance.
    EXPECT_EQ(m.spawnGamePositionZ, 2000.0f);
    for (std::size_t i = 0; i < 9; ++i) m.pickups[i]->spawnProbability = saved[i];
}

TEST(SpawnPointManager, RunTypeRulesAndMinimumDistances) {
    PickupWorld w;
    SpawnPointManager& m = SpawnPointManager::Instance();
    struct Case {
        GameType type;
        int jetpack, mysteryBox;
    };
    for (const Case& c :
         {Case{GameType::Normal, 14, 12}, Case{GameType::PVP, 0, 0}, Case{GameType::RealPVP, 14, 0}}) {
        // The probabilities do not follow the run type by themselves. The two setters have to be
        // called again after each change.
        w.game->type_ = c.type;
        m.SetCanSpawnMysteryBox();
        m.SetJetPackProbability();
        EXPECT_EQ(m.jetpackPickup.spawnProbability, c.jetpack);
        EXPECT_EQ(m.mysteryBox.spawnProbability, c.mysteryBox);
    }
    // The loop leaves the type at RealPVP, where a mystery box cannot spawn.
    w.game->type_ = GameType::Normal;
    m.SetCanSpawnMysteryBox();
    m.SetJetPackProbability();
    EXPECT_EQ(m.jetpackPickup.spawnDistanceMin, 8000.0f);
    EXPECT_EQ(m.saveMeToken.spawnDistanceMin, 8000.0f);
    EXPECT_EQ(m.mysteryBox.spawnDistanceMin, 99999.0f * 8.0f);
    // Only jetpacks left: after one at z the next comes no earlier than z + 8000.
    m.Restart();
    std::array<int, 9> saved{};
    for (std::size_t i = 0; i < 9; ++i) {
        saved[i] = m.pickups[i]->spawnProbability;
        // Entries are told apart by address, since the list points at the manager's own members.
        if (m.pickups[i] != &m.jetpackPickup) m.pickups[i]->spawnProbability = 0;
    }
    EXPECT_EQ(Choose(w.engine.world(), 3000), "jetpackPickup");
    // 10000 is well past the general spacing, which ends at 5400, but the jetpack's own minimum
    // reaches to 3000 + 8000 = 11000. The next one therefore comes at 11001.
    EXPECT_EQ(Choose(w.engine.world(), 10000), "");
    EXPECT_EQ(Choose(w.engine.world(), 11001), "jetpackPickup");
    for (std::size_t i = 0; i < 9; ++i) m.pickups[i]->spawnProbability = saved[i];
}

TEST(SpawnPointManager, PendingDailyLetterWinsEveryDraw) {
    PickupWorld w;
    SpawnPointManager& m = SpawnPointManager::Instance();
    m.Restart();
    PlayerInfo::Instance().Missions().InitDailyWord("RUN", 3600);
    // The points lie 2500 apart, more than the spacing of 2400, so each of them really makes a
    // draw.
    for (float z : {2100.0f, 4600.0f, 7100.0f}) EXPECT_EQ(Choose(w.engine.world(), z), "dailyLetter");
    // Half a second before the word runs out, its letter still comes.
    eng::WallClock::setNowUtcMs(1'800'000'000'000LL);
    // The clock is fixed before the word is set up, so its one second runs out exactly 1000 ms
    // later.
    PlayerInfo::Instance().Missions().InitDailyWord("RUN", 1);
    eng::WallClock::advanceMs(500);
    // A restart clears the spacing, so the same z can be used for another draw.
    m.Restart();
    EXPECT_EQ(Choose(w.engine.world(), 2100.0f), "dailyLetter");
    // Now the full second has passed, and a word at its exact end already counts as over.
    eng::WallClock::advanceMs(500);
    m.Restart();
    EXPECT_NE(Choose(w.engine.world(), 2100.0f), "dailyLetter");
    // Gives the real clock back to later tests.
    eng::WallClock::clearOverride();
}

// Every other event, and the letter event itself, leaves the choice and the letter pickups' questions
// without an error line; letters come only with the letter event.
TEST(SpawnPointManager, AnyRunningEventChoosesWithoutAnErrorAndLettersOnlyWithTheLetterEvent) {
    // Each event that has a manager, with the value it needs to run (the board or character it is
    // about); the red-packet and route events run without one.
    const std::vector<std::pair<TGEventType, std::string>> events{
        {TGEventType::SpecialPowerBoard, "fireBoard"},
        {TGEventType::SuperMysteryBox, ""},
        {TGEventType::ExpiredLimitedCharacter, "lucy"},
        {TGEventType::BiggerJackpot, ""},
        {TGEventType::MysteryPowerup, ""},
        {TGEventType::ExpiredLimitedBoard, "cloudBoard"},
        {TGEventType::CharacterDay, ""},
        {TGEventType::CharacterName, ""}};
    for (const auto& [type, value] : events) {
        SCOPED_TRACE(NameOf(type));
        // Each event gets a fresh world, so nothing scheduled for one event is carried to the
        // next.
        PickupWorld w;
        testkit::ScheduleEvent(type, value);
        // If the event did not run, the checks below would say nothing about it.
        ASSERT_EQ(TGEventsManagerController::ActiveEventType(), type);
        // Capture starts after the event is scheduled, so only lines from the draws and the letter
        // questions are counted.
        testkit::LogCapture log;
        SpawnPointManager& m = SpawnPointManager::Instance();
        m.Restart();
        // The chosen names do not matter here. The draws are made for the lines they might log.
        for (float z : {2100.0f, 4600.0f, 7100.0f}) Choose(w.engine.world(), z);
        EXPECT_EQ(SpawnPointManager::CharacterLettersMaySpawn(), type == TGEventType::CharacterName);
        EXPECT_EQ(CharacterLetterPickup::IsCharacterNameEventActive(), type == TGEventType::CharacterName);
        EXPECT_EQ(CharacterLetterPickup::GetNextCharacterLetterToSpawn() != 0,
                  type == TGEventType::CharacterName);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find("could not be found"), std::string::npos) << line.text;
    }
}

// The build's debug switch for the character-letter event puts letters in the draw without the event.
TEST(SpawnPointManager, TheLetterEventDebugSwitchLetsCharacterLettersSpawn) {
    PickupWorld w;
    for (bool on : {false, true}) {
        Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER = on;
        EXPECT_EQ(SpawnPointManager::CharacterLettersMaySpawn(), on);
        SpawnPointManager& m = SpawnPointManager::Instance();
        m.Restart();
        // The result is ignored. 2100 lies beyond the first limit, so a draw takes place, and the
        // letter's probability is read after it: 25 with the switch on, 0 with it off.
        Choose(w.engine.world(), 2100);
        EXPECT_EQ(m.characterLetterPickupType.spawnProbability, on ? 25 : 0);
    }
    // The switch is global and would otherwise let letters into the draws of later tests.
    Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER = false;
}
