/*
 * Tests the core of the profile: defaults and the new-player reset, the ways a setter can store
 * and save, day and time rules, scores and run records, and how saves are written. Many tests save
 * first and then look at dirty(), DataVersionId() or the files, so that each check covers only the
 * setter just called. The clock, time zone, online settings and channel are set by the tests
 * themselves. The save tests count file renames through the write hook of FileUtil and load a
 * second profile to see what reached the disk.
 */
#include "meta/profile/PlayerInfo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "ProfileFixture.h"
#include "data/store/FileUtil.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "testkit/LogCapture.h"

using Key = ProfileKey;

namespace {
// Records what a subscriber saw. `seen` starts at -1, so a callback that never ran cannot be taken
// for one that read 0.
struct Counter {
    int calls = 0;
    int seen = -1;
};
}  // namespace

TEST_F(ProfileTest, ConstructionGivesDefaultsAndInitNewGivesANewPlayer) {
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.amountOfCoins(), 0);
    EXPECT_EQ(p.amountOfKeys(), 0);  // the 5 starting keys come only from the new-player reset
    EXPECT_EQ(p.userid(), "0");
    EXPECT_EQ(p.channelId(), "test");
    EXPECT_EQ(p.playGames(), 1);
    EXPECT_EQ(p.currentMissionSet(), -1);
    EXPECT_EQ(p.Get<Key::TreasureGridNum>(), 20);
    EXPECT_EQ(p.Get<Key::TheLastLotteryDate>(), 20120811);
    EXPECT_EQ(p.Get<Key::LastShownMonthCardPopupDate>(), PlayerInfo::MinDateText());
    // The text of the smallest 32-bit number, which is also what DateTimeToStamp gives for the
    // minimum date, so it serves as "never shown".
    EXPECT_EQ(p.Get<Key::LastDateShowWelfare>(), "-2147483648");
    EXPECT_EQ(p.Get<Key::StartGameDateTime>(), "");
    EXPECT_TRUE(p.Get<Key::OpenSuperVIP3>());
    EXPECT_TRUE(p.Get<Key::Pvp_IsFirstTimePlay>().Value());
    EXPECT_EQ(p._treasureWear, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(p._upgradeAmounts.size(), 6u);
    EXPECT_EQ(p._upgradeTiers.size(), 5u);
    EXPECT_EQ(p._stats, nullptr);
    EXPECT_EQ(p.lastMissionCompleted(), -1);
    EXPECT_FALSE(p.dirty());

    // the previous player's new-character marks and daily progress do not carry over
    auto& c = p.Collection();
    // Everything from here to InitNew leaves traces of a used profile, which the reset then has to
    // remove.
    c.isNew_zovuz = c.isNew_zoz = c.isNew_zudid = c.isNew_vuradiz = false;
    p.Missions().RestoreDailyMissionProgress({4, 2});
    // InitNew works on the powerup keys it finds: it does not bring back an erased one, and a key
    // it has no starting amount for is kept with 0. So hoverboard stays missing here, while a
    // fresh profile, which still has that key, gets 3.
    p._upgradeAmounts.erase(PowerupType::hoverboard);
    p._upgradeAmounts[PowerupType::jetpack] = 9;  // an extra key becomes 0
    p.Ref<Key::DataVersionId>() = 7;
    p.InitNew();
    EXPECT_EQ(p.amountOfKeys(), 5);
    EXPECT_EQ(p.DataVersionId(), 0);
    EXPECT_FALSE(p._upgradeAmounts.contains(PowerupType::hoverboard));
    EXPECT_EQ(p._upgradeAmounts[PowerupType::jetpack], 0);
    EXPECT_NE(p._stats, nullptr);
    EXPECT_TRUE(c.isNew_zovuz && c.isNew_zoz && c.isNew_zudid && c.isNew_vuradiz);
    EXPECT_FALSE(p.Missions().HasDailyMissionProgress());
    EXPECT_EQ(p.Missions().GetCurrentDailyMissionProgress(0), 0);
    EXPECT_FALSE(p.dirty());  // a new player is first written after some value changes

    PlayerInfo fresh;
    fresh.InitNew();
    EXPECT_EQ(fresh._upgradeAmounts[PowerupType::hoverboard], 3);

    // Drops the shared profile. The next Instance() is merely constructed, without the new-player
    // reset, so it has 0 keys and not 5.
    PlayerInfo::Reset();
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 0);
}

TEST_F(ProfileTest, CountedCurrencyRaisesVersionAndNotifiesAfterStoring) {
    PlayerInfo p;
    // Puts the balance at a known, saved value before the version is noted, so the steps below
    // start from a clean profile.
    p.amountOfCoins(100);
    p.SaveIfDirty();
    ASSERT_FALSE(p.dirty());
    const int version = p.DataVersionId();
    Counter coins;
    p.onCoinsChanged.subscribe([&] {
        ++coins.calls;
        // Reads the balance inside the callback: seeing 90 proves that the value is stored before
        // subscribers are told.
        coins.seen = p.amountOfCoins();
    });

    // An equal amount must have no effect at all: no version, no dirty mark, no notification.
    p.amountOfCoins(100);
    EXPECT_EQ(p.DataVersionId(), version);
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(coins.calls, 0);

    p.amountOfCoins(90);
    EXPECT_EQ(p.DataVersionId(), version + 1);
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(coins.calls, 1);
    EXPECT_EQ(coins.seen, 90);

    // medals raise the version without a notification; writing the version never dirties
    p.AmountOfMedals(3);
    // One raise comes from the coins and one from the medals.
    EXPECT_EQ(p.DataVersionId(), version + 2);
    p.SaveIfDirty();
    p.DataVersionId(50);
    EXPECT_FALSE(p.dirty());
}

// Walks through the storing patterns one after another on a single profile. The saves in between
// matter, because a dirty mark left by one step would hide what the next setter does.
TEST_F(ProfileTest, PlainAlwaysSavingQuietAndOneWayPatterns) {
    PlayerInfo p;
    p.playerNickName("abc");
    p.SaveIfDirty();
    p.playerNickName("abc");
    EXPECT_FALSE(p.dirty()) << "plain: an equal value changes nothing";
    p.playerNickName("");
    EXPECT_TRUE(p.dirty());

    p.SaveIfDirty();
    p.HasSendUserId(false);
    EXPECT_TRUE(p.dirty()) << "always-store dirties without comparing";

    p.SaveIfDirty();
    // Removing the folder makes a write visible: slot 0 exists again only if the setter saved.
    std::filesystem::remove_all(SaveFolder());
    p.HasBoundWeChat(false);  // saving without comparison: writes although nothing changed
    EXPECT_TRUE(std::filesystem::exists(Slot(0)));
    EXPECT_FALSE(p.dirty());
    std::filesystem::remove_all(SaveFolder());
    p.showBindingPhoneNumber(false);  // saving with comparison: equal value, no write
    EXPECT_FALSE(std::filesystem::exists(Slot(0)));

    p.CanPickupVideoMystreybox(true);
    // The open id is a static value, set without naming a profile, and it leaves this one clean.
    PlayerInfo::currentOpenId("someone");
    EXPECT_FALSE(p.dirty()) << "quiet values never dirty";

    // Setting false on a flag that is not yet raised is ignored as well, so nothing is marked.
    p.HasShowRunningTips(false);
    EXPECT_FALSE(p.dirty());
    p.HasShowRunningTips(true);
    EXPECT_TRUE(p.HasShowRunningTips());
    p.SaveIfDirty();
    p.HasShowRunningTips(false);
    EXPECT_TRUE(p.HasShowRunningTips()) << "a one-way flag cannot be cleared";

    auto& container = p.Container<Key::SpecialCancelCount>();
    container.Value(0);
    EXPECT_TRUE(p.dirty()) << "a container marks its own profile dirty even for the same value";
    // the four texts held in containers: the gift rules' show records and the limited offer's picks
    auto& shown = p.Container<Key::GiftSys_ShowTime>();
    // Covers an empty text, a new one and the same one again. The save at the start of each round
    // clears the mark left by the round before.
    for (const char* text : {"", "{\"7\":3}", "{\"7\":3}"}) {
        p.SaveIfDirty();
        shown.Value(text);
        EXPECT_TRUE(p.dirty()) << "the same text too: " << text;
    }
    EXPECT_EQ(p.Get<Key::Singapore_Limit_LastRndBoard>().Value(), "") << "an empty text to begin with";
}

TEST_F(ProfileTest, PerDayFlagsTurnAtLocalMidnight) {
    PlayerInfo p;
    EXPECT_FALSE(p.HasShownMonthCardPopupToday()) << "the never value reads false";
    // Passing false stores nothing, so the profile stays clean.
    p.HasShownMonthCardPopupToday(false);
    EXPECT_FALSE(p.dirty());

    eng::Culture::setTimeZoneOffsetMinutes(480);
    SetNow(2024, 5, 5, 15, 59);  // 23:59 local
    p.HasShownMonthCardPopupToday(true);
    EXPECT_TRUE(p.HasShownMonthCardPopupToday());
    SetNow(2024, 5, 5, 16, 0);  // 00:00 local on 6 May
    EXPECT_FALSE(p.HasShownMonthCardPopupToday());
    // The flag holds until the local day is later than the stored one; it does not test for the
    // same day. With the clock set back to 4 May it therefore still reads true, although the flag
    // was set on 5 May.
    SetNow(2024, 5, 4, 12, 0);  // clock set back
    EXPECT_TRUE(p.HasShownMonthCardPopupToday());

    // same-day text
    SetNow(2024, 5, 5);
    EXPECT_FALSE(p.HasLoginToday());
    // This flag is kept as the text of the day, so it ends as soon as the date differs.
    p.RefleshLoginDate();
    EXPECT_TRUE(p.HasLoginToday());
    SetNow(2024, 5, 6);
    EXPECT_FALSE(p.HasLoginToday());
}

TEST_F(ProfileTest, ServerDateFlagFollowsTheServerDayAndFallsBackToTheDevice) {
    PlayerInfo p;
    SetNow(2024, 5, 5);
    p.HasGetLoginBoxToday(true);  // no server date: the device's
    EXPECT_EQ(p.Get<Key::LastTimeGetLoginBoxDate>(), "05/05/2024");
    EXPECT_TRUE(p.HasGetLoginBoxToday());

    std::string server = "05/06/2024";
    // The lambda holds `server` by reference, so assigning to that string later changes the
    // setting without registering it again.
    ProfileServices::SetOnlineSettings([&](std::string_view key) -> std::optional<std::string> {
        if (key == "share_systime") return server;
        return std::nullopt;
    });
    EXPECT_FALSE(p.HasGetLoginBoxToday()) << "the server is a day ahead";
    p.HasGetLoginBoxToday(true);
    EXPECT_EQ(p.Get<Key::LastTimeGetLoginBoxDate>(), "05/06/2024");
    server = "not a date";
    // The stored day is 05/06 and the device now says 05/07. The flag reads false because the
    // device date is used in place of the text that cannot be read.
    SetNow(2024, 5, 7);
    EXPECT_FALSE(p.HasGetLoginBoxToday()) << "an unreadable server date falls back to the device's";
}

TEST_F(ProfileTest, StampWindowHoldsForOneWholeDay) {
    PlayerInfo p;
    EXPECT_FALSE(p.HasShowWelfareToday());
    SetNow(2024, 5, 5, 10, 0);
    p.HasShowWelfareToday(true);
    EXPECT_FALSE(p.dirty()) << "the stamp waits for a save that some change asks for";
    // The window is a full 24 hours from the stamp, not a calendar day: 23 hours and 59 minutes
    // later it still holds, and at exactly 24 hours it is over.
    SetNow(2024, 5, 6, 9, 59);
    EXPECT_TRUE(p.HasShowWelfareToday());
    SetNow(2024, 5, 6, 10, 0);
    EXPECT_FALSE(p.HasShowWelfareToday());
    SetNow(2024, 5, 1);
    EXPECT_TRUE(p.HasShowWelfareToday()) << "a stored moment in the future reads true";
}

TEST_F(ProfileTest, StampsSaturateAndReadBack) {
    eng::Culture::setTimeZoneOffsetMinutes(60);
    // Stamps count seconds from the Unix epoch, while the DateTime side is local time. At an
    // offset of 60 minutes, stamp 0 is therefore 01:00 local on 1 January 1970.
    const auto localEpoch = DateTime::UnixEpoch().AddSeconds(3600);
    EXPECT_EQ(PlayerInfo::DateTimeToStamp(localEpoch), "0");
    EXPECT_EQ(PlayerInfo::StampToDateTime("0"), localEpoch);
    // Dates outside the range of a signed 32-bit number of seconds are held at its ends and do not
    // wrap round.
    EXPECT_EQ(PlayerInfo::DateTimeToStamp(DateTime::MinValue()), "-2147483648");
    EXPECT_EQ(PlayerInfo::DateTimeToStamp(*DateTime::TryFromParts(9999, 1, 1)), "2147483647");
    const auto early = PlayerInfo::StampToDateTime("-2147483648");
    ASSERT_TRUE(early);
    // 2147483648 seconds are about 68 years, which counted back from 1970 ends in December 1901.
    EXPECT_EQ(early->Year(), 1901);
    EXPECT_EQ(early->Month(), 12);
    // Covers an empty text, trailing letters, a number too large for 64 bits, and the smallest
    // 64-bit number, which can be parsed but lies far outside the range of dates.
    for (const char* bad : {"", "12x", "99999999999999999999", "-9223372036854775808"})
        EXPECT_EQ(PlayerInfo::StampToDateTime(bad), std::nullopt) << bad;
}

TEST_F(ProfileTest, BestScoreOnlyRisesUnlessReset) {
    PlayerInfo p;
    Counter high;
    p.onHighScoreChanged.subscribe([&] { ++high.calls; });
    p.highestScore(500);
    // Equalling the best score is not a new best, so there is no second notification and the old
    // best stays 0.
    p.highestScore(500);
    EXPECT_EQ(high.calls, 1);
    EXPECT_EQ(p.oldHighestScore(), 0);
    p.highestScore(501);
    // The old best is the one just beaten: 500 moves there when 501 is stored.
    EXPECT_EQ(p.oldHighestScore(), 500);
    EXPECT_EQ(high.calls, 2);
    p.highestScore(10);
    EXPECT_EQ(p.highestScore(), 501);

    // The reset is the one way down in this test. It sets the old best to the same value and
    // notifies once; repeating it with 300 is silent.
    p.ResetHighestScoreTo(300);
    EXPECT_EQ(p.highestScore(), 300);
    EXPECT_EQ(p.oldHighestScore(), 300);
    EXPECT_EQ(high.calls, 3);
    p.ResetHighestScoreTo(300);
    EXPECT_EQ(high.calls, 3);
    EXPECT_EQ(p.DataVersionId(), 0) << "scores never raise the data version";
}

TEST_F(ProfileTest, RunRecordsAndRank) {
    PlayerInfo p;
    SetNow(2024, 5, 5, 8);
    EXPECT_EQ(p.IncrementUnreportedGames(), 1);
    // The time belongs to the first unreported game. Games counted an hour later must not move it;
    // after a clear, the next game sets a new one.
    const auto first = p.GetFirstUnreportedGameTimestamp();
    SetNow(2024, 5, 5, 9);
    p.IncrementUnreportedGames();
    EXPECT_EQ(p.IncrementUnreportedGames(), 3);
    EXPECT_EQ(p.GetFirstUnreportedGameTimestamp(), first);
    p.ClearUnreportedGames();
    {
        testkit::LogCapture log;
        // With no unreported games the call logs its complaint and still returns.
        p.GetFirstUnreportedGameTimestamp();
        EXPECT_TRUE(log.contains("should not be called when number of unreported games is < 1"));
    }
    p.IncrementUnreportedGames();
    EXPECT_NE(p.GetFirstUnreportedGameTimestamp(), first);

    // A new start date resets the day's count, so 4 becomes 0. The count has to be set before the
    // date for this to show.
    p.TodayPlayGameTimes(4);
    p.StartGameDateTime("05/05/2024");
    EXPECT_EQ(p.TodayPlayGameTimes(), 0);
    p.TodayPlayGameTimes(2);
    p.StartGameDateTime("05/05/2024");
    EXPECT_EQ(p.TodayPlayGameTimes(), 2) << "the same day keeps the count";

    struct RankCase {
        int missionSet;
        int rank;
        bool newUser;
    };
    // Sets -1 and 0 both belong to a new user, and set 1 ends that. The rank is still 0 at set 1
    // and is 2 at set 60.
    for (const auto c :
         {RankCase{-1, 0, true}, RankCase{0, 0, true}, RankCase{1, 0, false}, RankCase{60, 2, false}}) {
        p.currentMissionSet(c.missionSet);
        EXPECT_EQ(p.GetCurrentRank(), c.rank) << c.missionSet;
        EXPECT_EQ(p.IsNewUser(), c.newUser) << c.missionSet;
    }
}

TEST_F(ProfileTest, IdentityReadRulesAndPickupVersion) {
    PlayerInfo p;
    // The getter combines the stored flag with the online setting: the flag alone reads false, and
    // the same flag reads true once the setting answers "True".
    p.isLocalSimCard(true);
    EXPECT_FALSE(p.isLocalSimCard()) << "needs the online setting too";
    // Captured by reference and empty at first, so the test can change the online answer between
    // the calls below.
    std::optional<std::string> pickup;
    ProfileServices::SetOnlineSettings([&](std::string_view key) -> std::optional<std::string> {
        if (key == "UseLocalSimCard") return std::string("True");
        if (key == "pickup_system_version") return pickup;
        return std::nullopt;
    });
    EXPECT_TRUE(p.isLocalSimCard());

    p.HasUnlockedRestore(true);
    EXPECT_TRUE(p.HasUnlockedRestore());
    ProfileServices::SetChannel(false, true);
    EXPECT_FALSE(p.HasUnlockedRestore()) << "never on the WeChat channel";

    using V = PlayerInfo::ActivePickupSystemVersion;
    // A missing setting means both versions, without complaint. An unknown one such as "2016"
    // gives the same result but logs a warning.
    EXPECT_EQ(PlayerInfo::GetActivePickupSystemVersion(), V::Version2014And2015);
    pickup = "2014";
    EXPECT_EQ(PlayerInfo::GetActivePickupSystemVersion(), V::Version2014);
    pickup = "2015";
    EXPECT_EQ(PlayerInfo::GetActivePickupSystemVersion(), V::Version2015);
    pickup = "2016";
    testkit::LogCapture log;
    EXPECT_EQ(PlayerInfo::GetActivePickupSystemVersion(), V::Version2014And2015);
    EXPECT_TRUE(
        log.has(eng::LogLevel::Warning, "Incorrect formatting of PickupSystemVersion! - Defaulting."));
}

namespace {
// Counts the profile copies renamed into place, the last step of writing one.
class PlayerInfoCopyCounter {
  public:
    PlayerInfoCopyCounter() {
        // SetWriteHook returns the hook it replaces, which is kept for the destructor. The new
        // hook captures `this`, so the counter has to stay where it was built while it is active.
        previous_ = Tovrik::Common::FileUtil::SetWriteHook(
            [this](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
                if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++copies;
            });
    }
    // Puts the earlier hook back, so several counters must be destroyed in the reverse order of
    // their creation.
    ~PlayerInfoCopyCounter() { Tovrik::Common::FileUtil::SetWriteHook(std::move(previous_)); }
    int copies = 0;

  private:
    Tovrik::Common::FileUtil::WriteHook previous_;
};
}  // namespace

TEST_F(ProfileTest, SaveBatchWritesTheProfileOnceWhenTheOutermostBatchCloses) {
    PlayerInfo p;
    p.Save();
    PlayerInfoCopyCounter counter;
    p.Save();
    // Measures how many copies one save makes, so the batch checks do not depend on a fixed
    // number.
    const int perSave = counter.copies;
    ASSERT_GT(perSave, 0) << "a save outside a batch writes at once";

    counter.copies = 0;
    {
        // While a batch is open, a save is only noted. The write happens when the outermost batch
        // is destroyed, so the scope braces decide when the file changes.
        const PlayerInfo::SaveBatch outer;
        p.amountOfCoins(250);
        p.SaveIfDirty();
        {
            const PlayerInfo::SaveBatch inner;
            p.Social().breakRecordCount(3);  // a saving setter
            p.Save();
        }
        EXPECT_EQ(counter.copies, 0) << "an inner batch leaves the save to the outer one";
        p.playerNickName("batched");
        p.SaveIfDirty();
        EXPECT_EQ(counter.copies, 0);
    }
    EXPECT_EQ(counter.copies, perSave) << "one save for the whole batch";
    // The deferred write also clears the dirty mark, as a direct save would.
    EXPECT_FALSE(p.dirty());
    PlayerInfo reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.amountOfCoins(), 250) << "every change made in the batch reached the file";
    EXPECT_EQ(reloaded.Social().breakRecordCount(), 3);
    EXPECT_EQ(reloaded.playerNickName(), "batched");

    counter.copies = 0;
    { const PlayerInfo::SaveBatch nothingAsked; }
    EXPECT_EQ(counter.copies, 0) << "a batch without a save asked writes nothing";
}

TEST_F(ProfileTest, SaveBatchKeepingSnapshotsWritesTheLastSaveAskedAsItWouldHaveBeen) {
    PlayerInfo p;
    p.DataVersionId(7);
    p.Save();
    PlayerInfoCopyCounter counter;
    p.Save();
    const int perSave = counter.copies;
    // Loads a new profile on each call, so the checks see what is on disk and not what p holds in
    // memory.
    auto reloaded = [] {
        auto r = std::make_unique<PlayerInfo>();
        r->Load();
        return r;
    };

    counter.copies = 0;
    {
        // In this mode a save inside the batch captures the profile at that moment, and the close
        // writes the last capture. Here that is "second" with version 8; version 9 comes after it
        // and stays in memory.
        const PlayerInfo::SaveBatch batch(PlayerInfo::SaveBatch::Writes::LastSnapshotAsked);
        p.playerNickName("first");
        p.SaveIfDirty();
        p.DataVersionId(8);  // stored without dirtying: waits for the next save
        p.playerNickName("second");
        p.SaveIfDirty();
        p.DataVersionId(9);
        EXPECT_FALSE(p.dirty()) << "as after the save it stands for";
        p.SaveIfDirty();  // nothing changed since: no snapshot
        EXPECT_EQ(counter.copies, 0);
    }
    EXPECT_EQ(counter.copies, perSave) << "one save for the whole batch";
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(reloaded()->playerNickName(), "second");
    EXPECT_EQ(reloaded()->DataVersionId(), 8) << "the raise after the last save is not in the file";

    // A change that dirties but is not saved inside the batch waits for the next save, dirty.
    {
        const PlayerInfo::SaveBatch batch(PlayerInfo::SaveBatch::Writes::LastSnapshotAsked);
        p.playerNickName("third");
        p.Save();
        // This change comes after the capture, so the file gets "third" while the profile stays
        // dirty with "unsaved".
        p.playerNickName("unsaved");
    }
    EXPECT_TRUE(p.dirty());
    EXPECT_EQ(reloaded()->playerNickName(), "third");

    // Inside a batch that writes the profile at its close, the outer batch decides.
    {
        const PlayerInfo::SaveBatch outer;
        {
            // Under a plain outer batch the snapshot mode has no effect: the profile is written as
            // it stands at the outer close, so version 20, set after the inner save, reaches the
            // file.
            const PlayerInfo::SaveBatch inner(PlayerInfo::SaveBatch::Writes::LastSnapshotAsked);
            p.Save();
            p.DataVersionId(20);
        }
    }
    EXPECT_EQ(reloaded()->DataVersionId(), 20);
    EXPECT_EQ(reloaded()->playerNickName(), "unsaved");

    // Saves blocked before the batch closes (the save folder is about to move): the snapshot taken
    // earlier in the batch is not written either.
    counter.copies = 0;
    {
        const PlayerInfo::SaveBatch batch(PlayerInfo::SaveBatch::Writes::LastSnapshotAsked);
        p.playerNickName("before the switch");
        p.Save();
        // The block is checked when the batch closes, not just when the save is asked for, so it
        // also stops the capture that was already taken.
        p.dontSaveData = true;
    }
    EXPECT_EQ(counter.copies, 0);
    EXPECT_EQ(reloaded()->playerNickName(), "unsaved");
}

TEST_F(ProfileTest, SaveBatchForgetsTheSaveOfAProfileDestroyedInside) {
    {
        PlayerInfo p;
        // Leaves a profile with 40 coins on disk, so a wrong write from the batch below would
        // replace it with 7.
        p.amountOfCoins(40);
        p.Save();
    }
    PlayerInfoCopyCounter counter;
    {
        const PlayerInfo::SaveBatch batch;
        auto dropped = std::make_unique<PlayerInfo>();
        dropped->amountOfCoins(7);
        dropped->Save();
        // The profile is gone before the batch closes, so the batch must drop the save it noted
        // and not touch the destroyed object.
        dropped.reset();
    }
    EXPECT_EQ(counter.copies, 0);
    PlayerInfo reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.amountOfCoins(), 40) << "the saved profile is kept";
}

// Every save writes its two copies before it returns, an unchanged profile too, each into the next
// two slots; a write that fails fails that save (logged, the profile kept dirty), not a later one.
TEST_F(ProfileTest, ASaveWritesItsCopiesBeforeItReturns) {
    bool diskFull = false;
    int copies = 0;
    auto previous = Tovrik::Common::FileUtil::SetWriteHook(
        [&](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
            // Fails the write as it opens its file, before the rename that would put a copy in
            // place, so `copies` does not rise.
            if (diskFull && step == Tovrik::Common::FileUtil::WriteStep::Open)
                throw std::runtime_error("disk full");
            if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++copies;
        });
    const std::string path = (SaveFolder() / "playerdata").string();
    PlayerInfo p;
    p.amountOfCoins(100);
    p.Save();
    EXPECT_EQ(copies, 2);
    p.Save();
    EXPECT_EQ(copies, 4) << "an unchanged profile is written again";
    EXPECT_TRUE(std::filesystem::exists(path + ".2") && std::filesystem::exists(path + ".3"))
        << "into the two slots after the first save's";
    testkit::LogCapture log;
    diskFull = true;
    p.amountOfCoins(200);
    p.Save();
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Error saving player info: All attempts to write failed"));
    EXPECT_TRUE(p.dirty());
    diskFull = false;
    // Clears the captured error, so the check after the retry covers the retry alone.
    log.clear();
    // The retry works because the failed save left the profile dirty; otherwise SaveIfDirty would
    // do nothing and the 200 coins would not reach the file.
    p.SaveIfDirty();
    EXPECT_FALSE(p.dirty());
    EXPECT_FALSE(log.contains("Error saving player info"));
    // The hook refers to local variables of this test, so it has to be replaced before they go out
    // of scope.
    Tovrik::Common::FileUtil::SetWriteHook(std::move(previous));
    PlayerInfo reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.amountOfCoins(), 200);
}
