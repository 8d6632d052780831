/*
 * The tests check the prize side of a profile: share rewards, the new-login award, the welfare
 * popup, surveys, lotteries, lucky rolls and red packets. Rewards tied to a day compare a stored
 * date with the server date from ProfileServices, while the welfare popup follows the test clock.
 * Several setters store their value without marking the profile dirty, so tests of these save
 * first and check the mark afterwards. The last test writes groups of values and reads them back
 * through ExpectRoundTrips.
 */
#include "meta/profile/PlayerInfoPrizes.h"

#include "PlayerInfoRecords_support.h"
#include "meta/profile/PlayerInfoEvents.h"

using Key = ProfileKey;

TEST_F(ProfileTest, ShareRewardsNeedALaterServerDayAndNewLoginAwardIsSaved) {
    PlayerInfo p;
    std::optional<std::string> server;
    ProfileServices::SetOnlineSettings([&](std::string_view key) -> std::optional<std::string> {
        return key == "share_systime" ? server : std::nullopt;
    });
    p.Ref<Key::WelfareShareQQDate>() = "12/31/2023";
    // Without a server date both answers take the side that pays nothing: there is no share
    // reward, and the login award reads as already taken.
    EXPECT_FALSE(p.Prizes().HasWelfareQQShareReward()) << "no server date";
    EXPECT_TRUE(p.Prizes().HasGotNewLoginAward());
    // The dates must be compared as dates. As text, "01/01/2024" sorts before "12/31/2023", and
    // the reward would be refused at every new year.
    server = "01/01/2024";
    EXPECT_TRUE(p.Prizes().HasWelfareQQShareReward());
    // A stored share date ahead of the server date gives no reward; being different is not enough,
    // the server day has to be later.
    p.Ref<Key::WelfareShareQQDate>() = "01/01/2025";
    EXPECT_FALSE(p.Prizes().HasWelfareQQShareReward());

    EXPECT_FALSE(p.Prizes().HasGotNewLoginAward());
    p.SaveIfDirty();
    p.Prizes().HasGotNewLoginAward(true);
    EXPECT_FALSE(p.dirty()) << "quiet: the claim saves the profile itself";
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Prizes().HasGotNewLoginAward()) << "a restart cannot grant it again";
    // The award is remembered for the server day on which it was taken, so the next day opens it
    // again.
    server = "01/02/2024";
    EXPECT_FALSE(back->Prizes().HasGotNewLoginAward());
}

// The quiet values of the welfare features store without marking the profile dirty: they reach the
// file with the next save.
TEST_F(ProfileTest, QuietWelfareValuesLeaveTheProfileClean) {
    // A fixed server date is needed for the login-award case: without one the getter answers true
    // anyway and would prove nothing about the setter.
    ProfileServices::SetOnlineSettings([](std::string_view key) -> std::optional<std::string> {
        return key == "share_systime" ? std::optional<std::string>("05/05/2024") : std::nullopt;
    });
    // Each entry writes a value and returns whether it reads back, so a setter that stored nothing
    // cannot pass merely by leaving the profile clean.
    const std::vector<std::pair<const char*, std::function<bool(PlayerInfo&)>>> cases = {
        {"free rolls",
         [](PlayerInfo& p) {
             p.Prizes().FreeLuckyRollTodayCount(3);
             return p.Prizes().FreeLuckyRollTodayCount() == 3;
         }},
        {"new-login activity",
         [](PlayerInfo& p) {
             p.Prizes().CurrentNewLoginIde(9);
             return p.Prizes().CurrentNewLoginIde() == 9;
         }},
        {"new-login award taken",
         [](PlayerInfo& p) {
             p.Prizes().HasGotNewLoginAward(true);
             return p.Prizes().HasGotNewLoginAward();
         }},
        {"welfare popup shown",
         [](PlayerInfo& p) {
             p.HasShowWelfareToday(true);
             return p.HasShowWelfareToday();
         }},
    };
    for (const auto& [name, set] : cases) {
        SCOPED_TRACE(name);
        // A new profile for each entry keeps a mark set by one setter from being blamed on the
        // next.
        PlayerInfo p;
        p.SaveIfDirty();
        ASSERT_FALSE(p.dirty());
        EXPECT_TRUE(set(p));
        EXPECT_FALSE(p.dirty());
    }
}

// The welfare popup does not reset at midnight. Shown at 23:00 local time, it still counts as
// shown at 08:00 the next morning, nine hours later, and is due again at 23:00, after 24 hours.
TEST_F(ProfileTest, WelfareWindowAcrossLocalMidnightAndScratchFlags) {
    eng::Culture::setTimeZoneOffsetMinutes(480);
    SetNow(2024, 5, 5, 15, 0);  // 23:00 local
    PlayerInfo p;
    p.HasShowWelfareToday(true);
    auto back = SaveAndReload(p);
    SetNow(2024, 5, 6, 0, 0);  // 08:00 local next morning
    EXPECT_TRUE(back->HasShowWelfareToday());
    SetNow(2024, 5, 6, 15, 0);
    EXPECT_FALSE(back->HasShowWelfareToday());

    EXPECT_FALSE(PlayerInfoPrizes::HasScratchAward());
    PlayerInfoPrizes::HasScratchAward(true);
    EXPECT_TRUE(PlayerInfoPrizes::HasScratchAward());
    // The scratch flag is static and belongs to no profile, so it has to be put back or later
    // tests would start with an award.
    PlayerInfoPrizes::HasScratchAward(false);
}

TEST_F(ProfileTest, SurveyListsKeepOrderAndEmptyParts) {
    PlayerInfo p;
    p.Events().FinishQuestionnaire("a");
    p.Events().FinishQuestionnaire("b");
    p.SaveIfDirty();
    // Finishing "a" again adds nothing and causes no save, so the joined text stays "a|b" in the
    // order of first completion.
    p.Events().FinishQuestionnaire("a");
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.Get<Key::QuestionnaireFinishUrl>(), "a|b");
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Events().HasQuestionnaireFinished("b"));
    PlayerInfo q;
    // Splitting "a||b" gives three parts, the middle one empty. It is kept as a part of its own,
    // so asking for the empty string finds it.
    q.Ref<Key::QuestionnaireTipUrl>() = "a||b";
    EXPECT_TRUE(q.Events().HasQuestionnaireClick(""));
}

TEST_F(ProfileTest, PrizeValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    // Every writer fills the fields of one feature with values chosen to differ where they could
    // be confused, and its reader checks them together. A key shared by two fields therefore fails
    // the entry.
    ExpectRoundTrips({
        {"lottery tickets and click day",
         [](P p) {
             p.Prizes().lotteryTickNum(3);
             p.Prizes().theLotteryClickDate(20240505);
         },
         [](P p) {
             return p.Prizes().lotteryTickNum() == 3 && p.Prizes().theLotteryClickDate() == 20240505;
         }},
        {"lottery activity",
         [](P p) {
             auto& z = p.Prizes();
             // The take index is -1, so the stored form has to keep negative numbers. The commas
             // only chain the setter calls, which run from left to right.
             z.LotteryTimes(4), z.LotteryTakeIndex(-1), z.theLastLotteryDate(20240504);
             z.isTodayLottery(true), z.LotteryActID(77);
         },
         [](P p) {
             const auto& z = p.Prizes();
             return z.LotteryTimes() == 4 && z.LotteryTakeIndex() == -1 &&
                    z.theLastLotteryDate() == 20240504 && z.isTodayLottery() && z.LotteryActID() == 77;
         }},
        {"cached lottery",
         [](P p) {
             p.Prizes().LotteryMD5Key("5f2a");
             // The cached data is text that itself contains quotes and braces; it must come back
             // character for character and not as parsed JSON.
             p.Prizes().LotteryJsonData("{\"id\":77}");
         },
         [](P p) {
             return p.Prizes().LotteryMD5Key() == "5f2a" && p.Prizes().LotteryJsonData() == "{\"id\":77}";
         }},
        {"lucky roll",
         [](P p) {
             auto& z = p.Prizes();
             // The medal and redeem counts, 150 and 100, are separate numbers; writing one must
             // not change the other.
             z.LuckyRollGameID(8), z.FreeLuckyRollTodayCount(2), z.LuckyRollJsonData("{\"g\":8}");
             z.MedalNum(150), z.RedeemNum(100);
         },
         [](P p) {
             const auto& z = p.Prizes();
             return z.LuckyRollGameID() == 8 && z.FreeLuckyRollTodayCount() == 2 &&
                    z.LuckyRollJsonData() == "{\"g\":8}" && z.MedalNum() == 150 && z.RedeemNum() == 100;
         }},
        {"lucky roll's own fields",
         [](P p) {
             auto& z = p.Prizes();
             // Both lists are plain text to the profile. "1,2" must come back with its comma and
             // not be split.
             z.LuckyRollRefreshTime(1'714'900'000), z.LuckyRollUndrawList("1,2"),
                 z.LuckyRollFixedAwardList("3");
             z.LuckyRollDrawCount(5), z.LuckyRollRefreshFree(1);
         },
         [](P p) {
             const auto& z = p.Prizes();
             return z.LuckyRollRefreshTime() == 1'714'900'000 && z.LuckyRollUndrawList() == "1,2" &&
                    z.LuckyRollFixedAwardList() == "3" && z.LuckyRollDrawCount() == 5 &&
                    z.LuckyRollRefreshFree() == 1;
         }},
        {"red packets",
         [](P p) {
             auto& z = p.Prizes();
             z.RedPacketIndex(2), z.RedPacketHasOpen(true), z.RedPacketOpenTime(1'714'900'000);
             // The open and share times differ, so a reader that returned one for the other would
             // be caught. The same holds for packet index 2 and award index 3.
             z.RedPacketOpenAwardIndex(3), z.RedPacketShareTime(1'714'800'000);
             z.RedPacketPurchaseLock(R"({"order":"L7","packet":2,"award":3})");
         },
         [](P p) {
             const auto& z = p.Prizes();
             return z.RedPacketIndex() == 2 && z.RedPacketHasOpen() &&
                    z.RedPacketOpenTime() == 1'714'900'000 && z.RedPacketOpenAwardIndex() == 3 &&
                    z.RedPacketShareTime() == 1'714'800'000 &&
                    z.RedPacketPurchaseLock() == R"({"order":"L7","packet":2,"award":3})";
         }},
        {"welfare shares",
         [](P p) {
             // The two share dates are kept apart, so a share on one service leaves the day stored
             // for the other as it was.
             p.Prizes().WelfareShareQQDate("05/04/2024");
             p.Prizes().WelfareShareWXDate("05/03/2024");
         },
         [](P p) {
             return p.Prizes().WelfareShareQQDate() == "05/04/2024" &&
                    p.Prizes().WelfareShareWXDate() == "05/03/2024";
         }},
        {"new-login award",
         [](P p) {
             p.Prizes().NewLoginJsonData("{\"n\":1}");
             p.Prizes().CurrentNewLoginIde(4);
         },
         [](P p) {
             return p.Prizes().NewLoginJsonData() == "{\"n\":1}" && p.Prizes().CurrentNewLoginIde() == 4;
         },
         true},
        {"envelopes and share box today",
         [](P p) {
             // Both flags answer for the current day, so the clock must not pass into another day
             // before they are read back.
             p.Prizes().hasShowEnvelopesToday(true);
             p.Prizes().HasShareBoxToday(true);
         },
         [](P p) { return p.Prizes().hasShowEnvelopesToday() && p.Prizes().HasShareBoxToday(); }},
    });
}
