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
    EXPECT_FALSE(p.Prizes().HasWelfareQQShareReward()) << "no server date";
    EXPECT_TRUE(p.Prizes().HasGotNewLoginAward());
    server = "01/01/2024";
    EXPECT_TRUE(p.Prizes().HasWelfareQQShareReward());
    p.Ref<Key::WelfareShareQQDate>() = "01/01/2025";
    EXPECT_FALSE(p.Prizes().HasWelfareQQShareReward());

    EXPECT_FALSE(p.Prizes().HasGotNewLoginAward());
    p.SaveIfDirty();
    p.Prizes().HasGotNewLoginAward(true);
    EXPECT_TRUE(p.dirty());
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Prizes().HasGotNewLoginAward()) << "a restart cannot grant it again";
    server = "01/02/2024";
    EXPECT_FALSE(back->Prizes().HasGotNewLoginAward());
}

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
    PlayerInfoPrizes::HasScratchAward(false);
}

TEST_F(ProfileTest, SurveyListsKeepOrderAndEmptyParts) {
    PlayerInfo p;
    p.Events().FinishQuestionnaire("a");
    p.Events().FinishQuestionnaire("b");
    p.SaveIfDirty();
    p.Events().FinishQuestionnaire("a");
    EXPECT_FALSE(p.dirty());
    EXPECT_EQ(p.Get<Key::QuestionnaireFinishUrl>(), "a|b");
    auto back = SaveAndReload(p);
    EXPECT_TRUE(back->Events().HasQuestionnaireFinished("b"));
    PlayerInfo q;
    q.Ref<Key::QuestionnaireTipUrl>() = "a||b";
    EXPECT_TRUE(q.Events().HasQuestionnaireClick(""));
}
