// The cloud backup document and its restore: the document's layout against a committed golden file, a
// round trip into a fresh profile on disk, the merge kinds of the sections, and a fixture that breaks
// each section in turn and finds the profile untouched.
#include "online/account/DataRestoreManager.h"
#include "online/account/backup/ProfileFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/collection/GatherExchangeManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/LoginBoxPopup.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/MissionsManager.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using Json = DataRestoreManager::Json;
using Key = ProfileKey;
using Characters::CharacterType;
using Rovurirediz::BoardType;

// GoogleTest builds a new fixture object for each test, but the profile, the managers and the
// clock are process-wide, so state has to be reset by hand in SetUp and TearDown. A typical test
// fills a profile in first_, builds a document from it, then calls UseFolder(second_) and restores
// into an empty profile.
class BackupTest : public ::testing::Test {
  protected:
    void SetUp() override { UseFolder(first_); }
    // DailyTaskLogic, MissionsManager and the two refresh flags are not reset here. UseFolder sets
    // them again before the next test reads them, so new process-wide state needs a line in one of
    // the two methods.
    void TearDown() override {
        PlayerInfo::Reset();
        ProfileServices::ResetForTests();
        OnlineSettings::SetForTests({});
        WeeklyHuntManager::ResetForTests();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
    }
    // A fresh profile world in the folder: the same pinned clock and server day in every test.
    void UseFolder(testkit::TempDir& dir) {
        // Afterwards P() is an empty profile, whatever the test held before; the round trip
        // asserts zero coins right after this call.
        UseProfileFolders(dir);
        eng::WallClock::setNowUtcMs(1'714'900'000'000);  // 2024-05-05 09:06:40 UTC
        eng::Culture::setTimeZoneOffsetMinutes(0);
        // The server day is written with slashes, while the per-day dates in the backup use
        // dashes. It matches the pinned clock, so "05-05-2024" counts as today and "05-04-2024" as
        // another day throughout the tests.
        OnlineSettings::SetForTests({{"share_systime", "05/05/2024"}});
        // A known starting list of daily tasks. The case with a mission date of another day
        // expects exactly this string back, so the two must be changed together.
        DailyTaskLogic::GetInstance().RestoreDailyTaskWithString("d101,2|d201,0");
        WeeklyHuntManager::ResetForTests();
        MissionsManager::Reset();
        // A restore raises these static flags and nothing lowers them between table cases, so
        // without this reset the unknown-character case could see a flag left by an earlier one.
        DataRestoreManager::NeedToRefreshBoardScreen = false;
        DataRestoreManager::NeedToRefreshCharacterScreen = false;
    }
    // Fetches the instance on each call. Call it again after UseFolder or PlayerInfo::Reset
    // instead of keeping a reference taken before.
    static PlayerInfo& P() { return PlayerInfo::Instance(); }
    // A played profile: currencies, stocks, tiers, an extra character with an outfit, a board with its
    // second theme, treasures, league awards, records.
    static void Fill() {
        // The round trip compares many of these numbers literally, and the golden file is built
        // from this profile. Changing a value here means changing those expectations and writing
        // the golden document again.
        PlayerInfo& p = P();
        p.amountOfCoins(12345);
        p.amountOfKeys(67);
        p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 3);
        p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, 1);
        p.Powerups().IncreasePowerupTier(PowerupType::jetpack);
        // The second step makes the jetpack tier 2, which the round trip expects; the coin magnet
        // stops at tier 1.
        p.Powerups().IncreasePowerupTier(PowerupType::jetpack);
        p.Powerups().IncreasePowerupTier(PowerupType::coinmagnet);
        // Handing over the full price in tokens completes the character in one call, so the round
        // trip can check both the token count and the completed collection.
        p.Collection().CollectToken(CharacterType::spike, Characters::Find(CharacterType::spike)->Price, true,
                                    false);
        p.Collection().UnlockTheme(CharacterType::spike, 1, true);
        p.Boards().UnlockHoverboard(BoardType::snowboard, true);
        p.highestScore(98765);
        p.AmountOfMedals(4);
        p.Pvp().leaguieMatch1Times(3);
        p.Pvp().MaxPvpGrade(6);
        p.Purchases().TotalPay(30);
        p.Treasures().treasureFree(5);
        // The restore takes the daily word when the backup's run is longer than the local one. A
        // run of 2 beats that of a fresh profile, so "TRAINS" survives the round trip; a run of 0
        // would not carry it over.
        p.Set<Key::DailyWordInRow>(2);
        p.Set<Key::DailyWord>("TRAINS");
        // Each count is below its cap of 10, 20, 50 and 10, so a restore under the same app
        // version gives back these exact numbers.
        WeeklyHuntManager::SetItemsCollected({4, 0, 2, 0});
    }
    // The whole serialized profile as one string. Comparing two of them also catches a change in a
    // field that no test names.
    static std::string Bytes() { return PlayerInfoFile::BuildPayload(P()); }

    testkit::ScopedDataPath prefs_;
    // first_ holds the profile a backup is made from, second_ the one it is restored into. Members
    // are destroyed after TearDown and in reverse order, so both folders go before prefs_.
    testkit::TempDir first_, second_;
};

// The app's own version as the restore reads it.
std::string AppVersion() {
    // An empty bundle version becomes "0", so the version cases below still have a numeric text to
    // send; a version with letters is refused by the restore.
    const std::string v = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    return v.empty() ? "0" : v;
}

// Built from the path the compiler was given for this source file, so the test reads the source
// tree at run time. If that path is relative, it resolves against the working directory of the
// test process.
std::filesystem::path GoldenPath() {
    return std::filesystem::path(__FILE__).parent_path() / "backup_document.golden.json";
}

// Checks single values first, then the whole layout as text. The separate checks say what a
// difference means, while the golden comparison notices any added, missing or renamed key.
TEST_F(BackupTest, DocumentHasTheSectionsInOrderAsTheGoldenFile) {
    Fill();
    DataRestoreManager& m = DataRestoreManager::Instance();
    m.NeedToAddVideoTime = true;
    m.NeedToAddGiftID = true;  // no gift list: no key, but the flag is used up
    const Json doc = m.CreateUploadDocument();
    // Building the document uses up both flags on the shared manager; one left set would add its
    // key to the next document built.
    EXPECT_FALSE(m.NeedToAddVideoTime);
    EXPECT_FALSE(m.NeedToAddGiftID);
    EXPECT_FALSE(doc.contains("giftid"));
    // An exact count, so a new section fails here until the number and the golden file are both
    // updated.
    EXPECT_EQ(doc.size(), 38u) << "37 sections and the one-shot video date";
    // These states belong to the device. The last case of the merge table checks the other
    // direction: a document that carries them anyway leaves the local values alone.
    for (const char* other : {"GatherExchange", "HasReceivedBirthdayBoard", "BirthdayBoxReceiveTime"})
        EXPECT_FALSE(doc.contains(other)) << other << " is not the backup's";
    EXPECT_EQ(doc["vid"], -1) << "neither a bound phone nor the restore feature";
    EXPECT_EQ(doc["videoTime"], "05-05-2024");
    // Four worn slots, with -1 for an empty one. Fill wears nothing, so all four are empty.
    EXPECT_EQ(doc["treasure"]["wearId"], "-1,-1,-1,-1");
    // Flags are numbers, never JSON booleans, anywhere in the document.
    std::function<void(const Json&)> noBooleans = [&](const Json& j) {
        EXPECT_FALSE(j.is_boolean());
        // True for arrays and objects alike, and iterating an object yields its values, so the
        // recursion reaches every leaf. The lambda captures itself by reference, because a copy
        // would be taken before the std::function holds anything.
        if (j.is_structured())
            for (const auto& v : j) noBooleans(v);
    };
    noBooleans(doc);
    EXPECT_FALSE(m.CreateUploadDocument().contains("videoTime")) << "a one-shot key is written once";

    // The awards' records are the awards manager's own (and carry its process-wide state): the
    // golden file holds their names only.
    Json layout = doc;
    // On a non-const document operator[] adds a null for a missing key. This check therefore also
    // covers a missing section, before the lines below index into it.
    ASSERT_TRUE(layout["achievement"].is_object());
    EXPECT_EQ(layout["achievement"]["COLLECT_OLD_TROPHY_ITEMS_MB"]["state"], 1);
    EXPECT_TRUE(layout["achievement"]["COLLECT_OLD_TROPHY_ITEMS_MB"]["num"].is_array());
    // The items() loop hands out references into layout, so the assignment empties each award in
    // place while doc keeps the full records.
    for (auto& [name, award] : layout["achievement"].items()) award = Json::object();
    const std::string text = layout.dump(2) + "\n";
    // Setting the variable to any value, even an empty one, rewrites the file. The run then
    // reports the test as skipped, and the version check at its end does not run.
    if (std::getenv("VELMOR_UPDATE_GOLDEN")) {
        std::ofstream(GoldenPath(), std::ios::binary) << text;
        GTEST_SKIP() << "golden document written to " << GoldenPath();
    }
    // Binary mode on both the write and the read keeps the platform from translating line ends, so
    // the comparison is byte for byte.
    std::ifstream in(GoldenPath(), std::ios::binary);
    ASSERT_TRUE(in) << "no golden document at " << GoldenPath();
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str());

    P().HasUnlockedRestore(true);
    EXPECT_EQ(m.CreateUploadDocument()["vid"], P().DataVersionId())
        << "the restore feature sends the version";
}

// Building the document reads the profile and writes nothing: a free token box mark an earlier build
// kept with the preferences is the load's to fold in, not the document's.
TEST_F(BackupTest, TheDocumentReadsTheFreeTokenBoxMarkOfTheProfileAndWritesNothing) {
    // The mark goes straight into the preferences and the test calls no Load. The profile's own
    // mark therefore stays off, and the two sources disagree: 1 in the preferences, 0 in the
    // profile.
    eng::Prefs::setInt(PlayerInfoRewards::kLegacyFreeTokenBoxKey, 1);
    const Json doc = DataRestoreManager::Instance().CreateUploadDocument();
    EXPECT_EQ(doc["HasReceivedFreeTokenMysteryBox"], 0);
    // The key must still be there: folding the mark into the profile while building the document
    // would show up here or in the profile check that follows.
    EXPECT_TRUE(eng::Prefs::hasKey(PlayerInfoRewards::kLegacyFreeTokenBoxKey));
    EXPECT_FALSE(P().Rewards().hasReceivedFreeTokenMysteryBox());
    eng::Prefs::deleteKey(PlayerInfoRewards::kLegacyFreeTokenBoxKey);
}

// A cell holds kind * TREASURELEVSTEP + level, with 0 for an empty cell. With a step of 100, for
// example, kind 7 at level 2 would be stored as 702, and the kind is recovered by dividing by the
// step.
TEST_F(BackupTest, TheCollectedCountIsOfTreasureKindsNotOfCells) {
    const std::vector<int>& kinds = TreasureMgr::Instance().GetTreasureTujianConfig();
    // Stops the test before kinds[1] is read if the configuration lists fewer than two kinds.
    ASSERT_GE(kinds.size(), 2u);
    PlayerInfo& p = P();
    p.Treasures().treasureGridNum(4);
    // Makes sure the cells written below exist, whether or not setting the grid number has resized
    // the list.
    if (p._treasureCollected.size() < 4) p._treasureCollected.resize(4);
    const int step = TreasureMgr::TREASURELEVSTEP;
    // Two levels of one kind and one of another: two kinds in three cells.
    p._treasureCollected[0] = kinds[0] * step + 1;
    p._treasureCollected[1] = kinds[0] * step + 2;
    p._treasureCollected[2] = kinds[1] * step + 1;
    p._treasureCollected[3] = 0;
    const Json doc = DataRestoreManager::Instance().CreateUploadDocument();
    // Counting filled cells would give 3. Cells 0 and 1 share a kind and cell 3 is empty, which
    // leaves 2.
    EXPECT_EQ(doc["treasure"]["collectednum"], 2);
}

// Takes a document through text, a restore, a save and a load, so a value lost at any of these
// steps fails the comparison at the end.
TEST_F(BackupTest, RoundTripRestoresAPlayedProfileIntoAFreshFolder) {
    Fill();
    // A full treasure box and a paid treasure waiting in a cell added to the overflow area.
    for (int id = 100; P().Treasures().CollectTreasure(id, 1) >= 0; ++id) {
    }
    // The loop before this ran until CollectTreasure returned a negative number, so no cell was
    // left for this treasure and it has to go to the overflow.
    P().Treasures().KeepTreasure(12, 3);
    // A copy, since the list in the profile changes once the second folder is in use.
    const std::vector<int> treasures = P().Treasures().treasureCollected();
    const Json doc = DataRestoreManager::Instance().CreateUploadDocument();
    const int tokens = P().Collection().GetCollectedTokens(CharacterType::spike);

    UseFolder(second_);
    // Without this check a profile that was never swapped would pass all the comparisons below.
    ASSERT_EQ(P().amountOfCoins(), 0);
    std::string why;
    // Dumping and parsing passes the document on as text, so the restore sees the value types a
    // parser produces and not those the builder stored.
    ASSERT_TRUE(DataRestoreManager::Instance().RestoreData(Json::parse(doc.dump()), &why)) << why;
    EXPECT_TRUE(DataRestoreManager::NeedToRefreshCharacterScreen);
    EXPECT_TRUE(DataRestoreManager::NeedToRefreshBoardScreen);
    // Saving, dropping the instance and loading again proves the values reached the disk. Checking
    // straight after the restore would only prove they are in memory.
    P().Save();
    PlayerInfo::Reset();
    PlayerInfo& back = P();
    back.Load();
    EXPECT_EQ(back.amountOfCoins(), 12345);
    EXPECT_EQ(back.amountOfKeys(), 67);
    EXPECT_EQ(back.Powerups().GetUpgradeAmount(PowerupType::hoverboard), 3);
    EXPECT_EQ(back.Powerups().GetCurrentTier(PowerupType::jetpack), 2);
    EXPECT_TRUE(back.Collection().IsCollectionComplete(CharacterType::spike));
    EXPECT_EQ(back.Collection().GetCollectedTokens(CharacterType::spike), tokens);
    EXPECT_TRUE(back.Collection().IsThemeUnlockedForCharacter(CharacterType::spike, 1));
    EXPECT_TRUE(back.Boards().isHoverboardUnlocked(BoardType::snowboard));
    EXPECT_EQ(back.highestScore(), 98765);
    EXPECT_EQ(back.Pvp().leaguieMatch1Times(), 3);
    EXPECT_EQ(back.Purchases().TotalPay(), 30);
    EXPECT_EQ(back.Treasures().treasureFree(), 5);
    EXPECT_EQ(back.Treasures().treasureCollected(), treasures) << "the waiting treasure too";
    EXPECT_EQ(back.Get<Key::DailyWord>(), "TRAINS");
    // The extra parentheses are needed: the comma in std::array<int, 4> would otherwise split the
    // macro's arguments.
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), (std::array<int, 4>{4, 0, 2, 0}));
}

// One merge rule each: the local state, the backup's sections, what the profile holds afterwards.
TEST_F(BackupTest, EachSectionMergesByItsKind) {
    // To add a rule, add a row: local prepares a fresh profile, doc holds just the sections the
    // rule needs, and expect looks at the profile after the restore. Sections left out of doc are
    // simply not restored, and such a partial document is accepted.
    const struct {
        const char* name;
        std::function<void(PlayerInfo&)> local;
        // The JSON library turns a braced list into an object when every element is a pair
        // starting with a string, and into an array otherwise. So {{"coins", 100}} is an object
        // and {1, 0, 0, 0} an array; an empty array has to be spelled Json::array().
        Json doc;
        std::function<void(PlayerInfo&)> expect;
    } cases[] = {
        {"coins are overwritten, even lower",
         [](PlayerInfo& p) { p.amountOfCoins(500); },
         {{"gold", {{"coins", 100}}}},
         [](PlayerInfo& p) { EXPECT_EQ(p.amountOfCoins(), 100); }},
        {"the best score only rises",
         [](PlayerInfo& p) { p.highestScore(900); },
         {{"hscore", 100}},
         [](PlayerInfo& p) { EXPECT_EQ(p.highestScore(), 900); }},
        {"tiers only rise",
         [](PlayerInfo& p) { p.Powerups().IncreasePowerupTier(PowerupType::coinmagnet); },
         {{"upgrade", {{"magnet", 0}, {"jetpack", 2}}}},
         [](PlayerInfo& p) {
             // The larger tier wins on each side: local 1 against 0 stays 1, and local 0 against 2
             // becomes 2.
             EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::coinmagnet), 1);
             EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::jetpack), 2);
         }},
        {"a tier rises to the backup's, past the last priced one too",
         [](PlayerInfo&) {},
         {{"upgrade", {{"jetpack", 40}}}},
         [](PlayerInfo& p) { EXPECT_EQ(p.Powerups().GetCurrentTier(PowerupType::jetpack), 40); }},
        {"stocks move by the difference, to a negative backup stock too",
         [](PlayerInfo& p) { p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, 5); },
         {{"gold", {{"sbster", -3}, {"hstart", 2}}}},
         [](PlayerInfo& p) {
             // From 5 to -3 is a change of -8, and the result is not clamped at zero. The head
             // start goes from 0 to 2 by a change of +2.
             EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster), -3);
             EXPECT_EQ(p.Powerups().GetUpgradeAmount(PowerupType::headstart2000), 2);
         }},
        {"mission sets are skipped up to the backup's grade from the last set on",
         [](PlayerInfo& p) {
             // Moves to the last set and relies on SkipAllMission advancing the set each time;
             // otherwise the loop would not end.
             while (p.currentMissionSet() < MissionsManager::missionSetCount() - 1)
                 MissionsManager::Instance().SkipAllMission();
         },
         {{"task", {{"grade", MissionsManager::missionSetCount() + 1}}}},
         [](PlayerInfo& p) {
             // With N sets the completed sum may grow past N, here to N + 1, while the current set
             // must stay a valid index below N.
             EXPECT_EQ(p.Missions().missionCompletedSum(), MissionsManager::missionSetCount() + 1);
             EXPECT_LT(p.currentMissionSet(), MissionsManager::missionSetCount());
         }},
        {"the free token box mark is the backup's, a 0 clears it",
         [](PlayerInfo& p) { p.Rewards().hasReceivedFreeTokenMysteryBox(true); },
         {{"HasReceivedFreeTokenMysteryBox", 0}},
         [](PlayerInfo& p) { EXPECT_FALSE(p.Rewards().hasReceivedFreeTokenMysteryBox()); }},
        {"a purchase is only switched on",
         [](PlayerInfo& p) { p.Purchases().HasBuyFirstRecharge(true); },
         {{"FirstReCharge", 0}},
         [](PlayerInfo& p) { EXPECT_TRUE(p.Purchases().HasBuyFirstRecharge()); }},
        {"an unknown character name is skipped",
         [](PlayerInfo&) {},
         {{"role", {{"nobody", Json::array()}}}},
         [](PlayerInfo&) { EXPECT_FALSE(DataRestoreManager::NeedToRefreshCharacterScreen); }},
        {"tokens only rise, and only with five entries",
         [](PlayerInfo& p) { p.Collection().CollectToken(CharacterType::fresh, 3, true, false); },
         {{"pieces", {1, 0, 0, 0}}},
         [](PlayerInfo& p) { EXPECT_EQ(p.Collection().GetCollectedTokens(CharacterType::fresh), 3); }},
        {"the daily word needs a longer run",
         [](PlayerInfo& p) { p.Set<Key::DailyWordInRow>(3); },
         {{"daily", {{"row", 3}, {"word", "OTHER"}}}},
         [](PlayerInfo& p) { EXPECT_NE(p.Get<Key::DailyWord>(), "OTHER"); }},
        {"treasure without its lists empties the box and the worn slots",
         [](PlayerInfo& p) {
             // Both lists keep their length and are filled with values that do not mean empty. The
             // marks differ: 0 is an empty cell in the box, but -1 is an empty worn slot.
             p._treasureCollected.assign(p._treasureCollected.size(), 2);
             p._treasureWear.assign(p._treasureWear.size(), 0);
         },
         {{"treasure", {{"free", 1}}}},
         [](PlayerInfo& p) {
             EXPECT_EQ(p.Treasures().treasureFree(), 1);
             // Comparing the count with the size checks that every cell is 0 without fixing the
             // size of the box.
             EXPECT_EQ(std::count(p._treasureCollected.begin(), p._treasureCollected.end(), 0),
                       static_cast<std::ptrdiff_t>(p._treasureCollected.size()));
             EXPECT_EQ(std::count(p._treasureWear.begin(), p._treasureWear.end(), -1),
                       static_cast<std::ptrdiff_t>(p._treasureWear.size()));
         }},
        {"a newer backup completes the hunt",
         [](PlayerInfo&) {},
         {{"version", "999.0"}, {"weekly", {1, 1, 1, 1}}},
         [](PlayerInfo&) {
             // The result is the full count of each item, regardless of the ones in the document.
             EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), (std::array<int, 4>{10, 20, 50, 10}));
         }},
        {"versions compare as numbers without their dots: one more part is a newer backup",
         [](PlayerInfo&) {},
         {{"version", AppVersion() + ".0"}, {"weekly", {1, 1, 1, 1}}},
         [](PlayerInfo&) {
             EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), (std::array<int, 4>{10, 20, 50, 10}));
         }},
        {"the same version raises the hunt to its counts, capped",
         [](PlayerInfo&) {},
         {{"version", AppVersion()}, {"weekly", {3, 25, 0, 1}}},
         [](PlayerInfo&) {
             // Starting from zero, each count rises to the backup's but not past its cap: 25
             // becomes 20 for the second item, and the others fit as they are.
             EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), (std::array<int, 4>{3, 20, 0, 1}));
         }},
        {"a video date of today switches the day's flag on",
         [](PlayerInfo&) {},
         {{"videoTime", "05-05-2024"}},
         [](PlayerInfo& p) { EXPECT_TRUE(p.DailyRecords().lastTimeAVideoForKeysWasSeen()); }},
        {"a login-box date of today takes today's box and is kept for the login box",
         [](PlayerInfo&) {},
         {{"boxTime", "05-05-2024"}},
         [](PlayerInfo& p) {
             EXPECT_TRUE(p.HasGetLoginBoxToday());
             // The date is kept exactly as the document wrote it, with dashes.
             EXPECT_EQ(LoginBoxPopup::LastCollectTime(), "05-05-2024");
         }},
        {"a login-box date of another day is kept and leaves today's box to take",
         [](PlayerInfo&) {},
         {{"boxTime", "05-04-2024"}},
         [](PlayerInfo& p) {
             EXPECT_FALSE(p.HasGetLoginBoxToday());
             EXPECT_EQ(LoginBoxPopup::LastCollectTime(), "05-04-2024");
         }},
        {"a mission date of another day only moves the reset day",
         [](PlayerInfo&) {},
         {{"DailyMissionDate", "05-04-2024"}, {"DailyMission", {{"99", 1}}}},
         [](PlayerInfo& p) {
             // The date is rewritten with slashes for the profile, while the document's mission 99
             // is ignored and the tasks set by the fixture remain.
             EXPECT_EQ(p.Get<Key::DailyMissionLastResetTime>(), "05/04/2024");
             EXPECT_EQ(DailyTaskLogic::GetInstance().GetDailyMissionRestoreDataWithString(), "d101,2|d201,0");
         }},
        {"the mission save table is replaced by the document's, values in their text form",
         [](PlayerInfo& p) { p.Missions().AddMissionSaveData("missionScorePvpKey", "3"); },
         {{"MissionSaveData", {{"missionRealPvpKey", "12,13"}, {"n", 4}}}},
         [](PlayerInfo& p) {
             // The local missionScorePvpKey entry is gone, so this is a replacement and not a
             // merge, and the number 4 is stored as the text "4".
             EXPECT_EQ(p.Missions().D_missionSaveData(),
                       (std::map<std::string, std::string>{{"missionRealPvpKey", "12,13"}, {"n", "4"}}));
         }},
        {"the gather-and-exchange and birthday states stay as they were on the device",
         [](PlayerInfo&) {
             // The same game ID as in the document, so a mismatch of IDs cannot be the reason why
             // its values are ignored.
             GatherExchangeManager::GatherExchange_GameID(5);
             GatherExchangeManager::CurrentExchangeID(30);
         },
         {{"GatherExchange", {{"Cake", 9}, {"Cake_ID", 10}, {"GatherExchangeGameID", 5}}},
          {"HasReceivedBirthdayBoard", 1},
          {"BirthdayBoxReceiveTime", 1714900000}},
         [](PlayerInfo& p) {
             EXPECT_EQ(GatherExchangeManager::CurrentExchangeID(), 30);
             EXPECT_EQ(GatherExchangeManager::CollectNumInServer(), 0);
             EXPECT_FALSE(p.Events().HasReceivedBirthdayBoard());
             EXPECT_EQ(p.Events().BirthdayBoxReceiveTime(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh profile, so rows do not depend on their order. A refused
        // document ends the whole table through the ASSERT below, whereas a failed expectation
        // inside a row lets the next rows run.
        UseFolder(second_);
        c.local(P());
        std::string why;
        ASSERT_TRUE(DataRestoreManager::Instance().RestoreData(c.doc, &why)) << why;
        c.expect(P());
    }
}

// The app-download day's decision goes to the debug log with both dates, and only while its switch is on.
TEST_F(BackupTest, TheAppDownloadDayGoesToTheDebugLogWithTheServerDate) {
    // Both passes use one profile. The day is already marked when the second pass restores it, and
    // the line is expected in the log all the same.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        // The switch is a function asked at logging time; it captures the flag by value.
        CDebugLog::SetSwitch([on] { return on; });
        testkit::LogCapture log;
        ASSERT_TRUE(DataRestoreManager::Instance().RestoreData({{"appDL", "05-05-2024"}}));
        EXPECT_TRUE(P().DailyRecords().HasGetAppDLCoin());
        EXPECT_EQ(log.has(eng::LogLevel::Info,
                          "see log --- appDL server date 05/05/2024, stored 05-05-2024: "
                          "counts as today"),
                  on);
        // Broader than the check before it: with the switch off, no captured line may mention
        // appDL in any wording.
        EXPECT_EQ(log.contains("appDL"), on);
    }
    // TearDown does not touch this process-wide switch, so the test removes it itself.
    CDebugLog::SetSwitch(nullptr);
}

TEST_F(BackupTest, RefreshEventsFireOncePerRestoreAndOnlyOnAChange) {
    int doubled = 0, skipped = 0;
    // The connections are declared after the counters, so they are cut first when the test ends
    // and no handler can write to a dead variable.
    eng::ScopedConnection a =
        DataRestoreManager::eventRefreshDoubleCoin.subscribeScoped([&](bool) { ++doubled; });
    eng::ScopedConnection b =
        DataRestoreManager::eventRefreshSkipMissions.subscribeScoped([&] { ++skipped; });
    // The grade is given relative to the starting level: level + 2 asks for two skipped sets, yet
    // the event may fire just once.
    const int level = P().Missions().missionCompletedSum();
    ASSERT_TRUE(DataRestoreManager::Instance().RestoreData(
        {{"double", {{"coin", 1}}}, {"task", {{"grade", level + 2}}}}));
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(P().Powerups().hasDoubleCoins());
    // The same purchase again and a grade of 0 change nothing in the profile, so both counters
    // must stay at 1.
    ASSERT_TRUE(
        DataRestoreManager::Instance().RestoreData({{"double", {{"coin", 1}}}, {"task", {{"grade", 0}}}}));
    EXPECT_EQ(doubled, 1) << "already owned";
    EXPECT_EQ(skipped, 1) << "a lower grade skips nothing";
}

// A good document broken in one place at a time: refused, and the profile is byte for byte the same.
// The first group of sections alone: ownership and the records before the awards apply, the currencies
// and what follows them do not; a broken section later in the document still stops it all.
TEST_F(BackupTest, TheBasicGroupAppliesTheFirstSectionsOnly) {
    Fill();
    P().Boards().OwnedAvatarFrame(0b0110);
    DataRestoreManager& m = DataRestoreManager::Instance();
    const Json good = m.CreateUploadDocument();
    EXPECT_EQ(m.uploadJson, good) << "the last document built is kept";
    UseFolder(second_);
    // 7 is neither the 0 of a fresh profile nor the 12345 of the backup, so it shows whether the
    // currencies were touched.
    P().amountOfCoins(7);
    Json broken = good;
    // The daily section is not one this call applies, but the document is checked as a whole
    // before the first write.
    broken["daily"]["extime"] = "soon";
    EXPECT_FALSE(m.ParseAndRestoreBasicData(broken));
    // Still 0, so the refused call did not apply the sections that come before the broken one
    // either.
    EXPECT_EQ(P().Boards().OwnedAvatarFrame(), 0);
    ASSERT_TRUE(m.ParseAndRestoreBasicData(good));
    EXPECT_EQ(P().Boards().OwnedAvatarFrame(), 0b0110) << "a first-group section";
    EXPECT_EQ(P().Purchases().TotalPay(), good["TotalPay"].get<int>());
    EXPECT_EQ(P().amountOfCoins(), 7) << "the currencies come after the first group";
    EXPECT_LT(P().highestScore(), good["hscore"].get<int>());
}

TEST_F(BackupTest, ABrokenSectionAppliesNothing) {
    Fill();
    const Json good = DataRestoreManager::Instance().CreateUploadDocument();
    UseFolder(second_);
    P().amountOfCoins(7);
    // Each entry damages one spot in a fresh copy of the good document. Most keep the section an
    // object and spoil a value inside it, which is refused; a section of the wrong type altogether
    // is skipped instead, as the last test shows.
    const std::pair<const char*, std::function<void(Json&)>> faults[] = {
        {"a treasure list with a word", [](Json& d) { d["treasure"]["collected"] = "1,x,3"; }},
        {"a league list with a blank", [](Json& d) { d["leaguematch"]["gotaward"] = "1,,0"; }},
        {"a pickup list that is a number", [](Json& d) { d["collectdata"]["collectList"] = "1.5"; }},
        {"a version with letters", [](Json& d) { d["version"] = "2.x"; }},
        {"used counts that are not numbers", [](Json& d) { d["TreasureUsedCount"] = "a|b"; }},
        {"an award that is not an object", [](Json& d) { d["achievement"]["OWN_X_CHARACTERS"] = 3; }},
        {"a mission date that is no date", [](Json& d) { d["DailyMissionDate"] = "yesterday"; }},
        {"an expiry that is no date", [](Json& d) { d["daily"]["extime"] = "soon"; }},
        {"a per-day date that is no date", [](Json& d) { d["appDL"] = "13-45-2024"; }},
        {"the document is a list", [](Json& d) { d = Json::array({1}); }},
    };
    Bytes();  // the first build of a profile's payload adds the keys that were never set
    const std::string before = Bytes();
    for (const auto& [name, breakIt] : faults) {
        SCOPED_TRACE(name);
        Json doc = good;
        breakIt(doc);
        std::string why;
        EXPECT_FALSE(DataRestoreManager::Instance().RestoreData(doc, &why));
        // A refusal has to give its reason to the caller.
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(P().amountOfCoins(), 7);
    }
    // A per-day date needs the server's date to compare with.
    OnlineSettings::SetForTests({{"share_systime", "someday"}});
    // The coins in this document are valid, yet they are not applied: the date cannot be compared,
    // and that refuses the whole document.
    EXPECT_FALSE(
        DataRestoreManager::Instance().RestoreData({{"gold", {{"coins", 1}}}, {"videoTime", "05-05-2024"}}));
    EXPECT_EQ(P().amountOfCoins(), 7);
    OnlineSettings::SetForTests({{"share_systime", "05/05/2024"}});
    // The same profile accepts the untouched document, so the refusals above came from the faults
    // and not from the setup.
    EXPECT_TRUE(DataRestoreManager::Instance().RestoreData(good)) << "the unbroken document applies";
    EXPECT_EQ(P().amountOfCoins(), 12345);
}

// A section that is not an object skips its own step and the rest of the document still applies; shop
// discounts of such a value are only cleared.
TEST_F(BackupTest, ASectionThatIsNotAnObjectSkipsItsStepAndTheRestoreGoesOn) {
    Fill();
    // These local values differ from the defaults, so a section that was reset instead of skipped
    // would be noticed below.
    P().Purchases().shopDiscount({{"item1", 20}});
    P().Social().GotGiftTimes(3);
    P().Prizes().RedPacketIndex(2);
    P().Pvp().MaxHighRank(9);
    P().Missions().AddMissionSaveData("missionScorePvpKey", "3");
    const int tokens = P().Collection().GetCollectedTokens(CharacterType::fresh);
    const std::string before = Bytes();
    // Two plain values that must apply, beside three sections of the wrong type: a number for the
    // discounts, and text where lists belong.
    Json doc = {{"TotalPay", 99},
                {"hscore", 123456},
                {"ShopDiscount", 5},
                {"pieces", "1,2,3,4,5"},
                {"weekly", "4,0"}};
    // Each of these sections is replaced by the number 7, so none of them has anything to read and
    // the local values have to survive.
    for (const char* key :
         {"double", "task", "upgrade", "role", "skids", "treasure", "leaguematch", "collectdata",
          "FriendGiftData", "WelfareShare", "CollectActivityShare", "MissionSaveData", "RedPacket",
          "achievement", "gold", "daily", "RankMaxData", "CurrentUsing"})
        doc[key] = 7;
    std::string why;
    ASSERT_TRUE(DataRestoreManager::Instance().RestoreData(doc, &why)) << why;
    EXPECT_EQ(P().Purchases().TotalPay(), 99) << "a plain value of the same document";
    EXPECT_EQ(P().highestScore(), 123456);
    // The exception among the sections: the local discount of 20 is dropped even though the
    // document's value cannot be read.
    EXPECT_TRUE(P().Purchases().shopDiscount().empty());
    EXPECT_EQ(P().amountOfCoins(), 12345) << "the currencies stay";
    EXPECT_EQ(P().amountOfKeys(), 67);
    EXPECT_EQ(P().Treasures().treasureFree(), 5) << "the treasures stay";
    EXPECT_EQ(P().Pvp().leaguieMatch1Times(), 3);
    EXPECT_EQ(P().Social().GotGiftTimes(), 3);
    EXPECT_EQ(P().Prizes().RedPacketIndex(), 2);
    EXPECT_EQ(P().Pvp().MaxHighRank(), 9);
    EXPECT_EQ(P().Missions().D_missionSaveData(),
              (std::map<std::string, std::string>{{"missionScorePvpKey", "3"}}));
    EXPECT_EQ(P().Collection().GetCollectedTokens(CharacterType::fresh), tokens);
    EXPECT_EQ(P().Get<Key::DailyWord>(), "TRAINS");
    // The payload must differ, since the plain values were applied. This rules out a restore that
    // reports success and does nothing.
    EXPECT_NE(Bytes(), before);
}

}  // namespace
