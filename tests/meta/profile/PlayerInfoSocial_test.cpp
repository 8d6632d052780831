#include "meta/profile/PlayerInfoSocial.h"

#include "PlayerInfoRecords_support.h"
#include "online/social/SocialManager.h"

using Key = ProfileKey;

TEST_F(ProfileTest, FriendGiftLimitsFollowTheUtcDayNotTheLocalOne) {
    eng::Culture::setTimeZoneOffsetMinutes(480);
    SetNow(2024, 5, 5, 15, 59);  // 23:59 local, still 5 May UTC
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 59'000);
    PlayerInfo p;
    auto& s = p.Social();
    const int backups = SocialManager::instance().backupRequests;
    s.GiveFriendGift("a");
    s.GiveFriendGift("b");
    s.GiveFriendGift("a");  // once a day per friend
    EXPECT_EQ(p.Get<Key::GiveGiftFriends>(), "a,b");
    EXPECT_EQ(SocialManager::instance().backupRequests, backups + 2);
    SetNow(2024, 5, 5, 16, 0);  // 00:00 local on 6 May, the same UTC day
    EXPECT_TRUE(s.HasGiveFriendGift("a"));
    SetNow(2024, 5, 6, 0, 0);  // 08:00 local: the UTC day turned
    EXPECT_FALSE(s.HasGiveFriendGift("a"));
    s.GiveFriendGift("c");
    EXPECT_EQ(p.Get<Key::GiveGiftFriends>(), "c");

    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(s.CanGetFriendGift()) << i;
        s.GetFriendGift();
    }
    EXPECT_FALSE(s.CanGetFriendGift());
    s.BreakRecord();
    s.BreakRecord();
    EXPECT_EQ(s.TodayNewRecordTimes(), 2);
    EXPECT_TRUE(p.dirty()) << "gifts received and new bests are saved values";

    auto back = SaveAndReload(p);
    EXPECT_FALSE(back->Social().CanGetFriendGift()) << "a restart does not lift the day's limit";
    EXPECT_EQ(back->Social().TodayNewRecordTimes(), 2);
    SetNow(2024, 5, 7, 0, 0);
    EXPECT_TRUE(back->Social().CanGetFriendGift());
    back->Social().BreakRecord();
    EXPECT_EQ(back->Social().TodayNewRecordTimes(), 1);
}

TEST_F(ProfileTest, GiftMailsCountPerFriendInFirstSeenOrder) {
    PlayerInfo p;
    for (const char* f : {"x", "y", "x", "x", ""}) p.Social().ReceiveFriendGiftMail(f);
    EXPECT_EQ(p.Get<Key::GotGiftFriends>(), "x:3,y:1");
    EXPECT_EQ(p.Social().GetReceiveFriendGiftCount("z"), 0);
    PlayerInfo q;
    q.Ref<Key::GotGiftFriends>() = "a:2,bad,b:x";
    EXPECT_EQ(q.Social().GetReceiveFriendGiftCount("a"), 2);
    EXPECT_EQ(q.Social().GetReceiveFriendGiftCount("b"), 0);
}
