/*
 * Tests friend gifts, gift mails, the daily count of new bests, and the stored social values. The
 * gift tests move a simulated clock past local and UTC midnight to show which of them resets the
 * daily limits. Friends are kept both as text in the profile's keys and as lists built from that
 * text, so the tests check the text, the answers of the accessors, and that restored text replaces
 * lists built earlier. Several of these values are quiet, which is why some tests save first and
 * then expect the profile to stay clean.
 */
#include "meta/profile/PlayerInfoSocial.h"

#include "PlayerInfoRecords_support.h"
#include "meta/profile/ProfileDays.h"
#include "online/social/SocialManager.h"

using Key = ProfileKey;

TEST_F(ProfileTest, FriendGiftLimitsFollowTheUtcDayNotTheLocalOne) {
    // Local time runs 480 minutes, or 8 hours, ahead of UTC, so local midnight falls at 16:00 UTC
    // and the two day changes can be tested apart.
    eng::Culture::setTimeZoneOffsetMinutes(480);
    SetNow(2024, 5, 5, 15, 59);  // 23:59 local, still 5 May UTC
    // Moves 59 seconds on, to the last second before local midnight.
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs() + 59'000);
    PlayerInfo p;
    auto& s = p.Social();
    // The manager is a shared instance, so its counter is compared with a starting value. Three
    // gifts add just 2, because the repeated gift to "a" asks for no backup.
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
    // The first gift of a new UTC day starts the list again, so the text is "c" and not "a,b,c".
    s.GiveFriendGift("c");
    EXPECT_EQ(p.Get<Key::GiveGiftFriends>(), "c");

    // Cleans the profile first, so that the dirty check further down measures nothing but the
    // gifts received and the new bests.
    p.SaveIfDirty();
    // Five gifts may be received in a day; the sixth is refused.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(s.CanGetFriendGift()) << i;
        s.GetFriendGift();
    }
    EXPECT_FALSE(s.CanGetFriendGift());
    s.BreakRecord();
    s.BreakRecord();
    EXPECT_EQ(s.TodayNewRecordTimes(), 2);
    EXPECT_FALSE(p.dirty()) << "quiet: gifts received and new bests reach the file with the next save";

    auto back = SaveAndReload(p);
    EXPECT_FALSE(back->Social().CanGetFriendGift()) << "a restart does not lift the day's limit";
    EXPECT_EQ(back->Social().TodayNewRecordTimes(), 2);
    SetNow(2024, 5, 7, 0, 0);
    EXPECT_TRUE(back->Social().CanGetFriendGift());
    // The count restarts with the new day, so this gives 1 and not 3.
    back->Social().BreakRecord();
    EXPECT_EQ(back->Social().TodayNewRecordTimes(), 1);
}

TEST_F(ProfileTest, GiftMailsCountPerFriendInFirstSeenOrder) {
    PlayerInfo p;
    // The empty name is ignored. The other four mails give x three and y one, in the order in
    // which the names first appeared.
    for (const char* f : {"x", "y", "x", "x", ""}) p.Social().ReceiveFriendGiftMail(f);
    EXPECT_EQ(p.Get<Key::GotGiftFriends>(), "x:3,y:1");
    EXPECT_EQ(p.Social().GetReceiveFriendGiftCount("z"), 0);
    PlayerInfo q;
    // Writes the text straight into storage before anything has read it, so the accessor has to
    // parse it. "bad" has no count and "b:x" has one that is not a number; neither stops "a:2"
    // from being read.
    q.Ref<Key::GotGiftFriends>() = "a:2,bad,b:x";
    EXPECT_EQ(q.Social().GetReceiveFriendGiftCount("a"), 2);
    EXPECT_EQ(q.Social().GetReceiveFriendGiftCount("b"), 0);
}

TEST_F(ProfileTest, SocialValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    ExpectRoundTrips({
        {"gifts as restored",
         [](P p) {
             // These setters copy restored values as they are and do not mark the profile dirty,
             // so the case is flagged quiet. The two days differ, so swapping them would be
             // noticed.
             auto& s = p.Social();
             s.GiveGiftFriends("a,b"), s.GiveGiftDay(19848);
             s.GotGiftFriends("x:3"), s.GotGiftDay(19847), s.GotGiftTimes(4);
         },
         [](P p) {
             const auto& s = p.Social();
             return s.GiveGiftFriends() == "a,b" && s.GiveGiftDay() == 19848 && s.GotGiftFriends() == "x:3" &&
                    s.GotGiftDay() == 19847 && s.GotGiftTimes() == 4;
         },
         true},
        {"gift mails", [](P p) { p.Social().FriendGiftMailData("{\"m\":1}"); },
         [](P p) { return p.Social().FriendGiftMailData() == "{\"m\":1}"; }},
        {"friend system report",
         [](P p) {
             auto& s = p.Social();
             // Six different numbers, so a mix-up between two of the keys fails the reader.
             s.runForSocialSystem(2), s.socialSystemWeek(18), s.socialSystemBeatFellowNum(3);
             s.socialSystemGetSuperbox(1), s.socialsystemNewScore(900), s.socialsystemOldScore(700);
         },
         [](P p) {
             const auto& s = p.Social();
             return s.runForSocialSystem() == 2 && s.socialSystemWeek() == 18 &&
                    s.socialSystemBeatFellowNum() == 3 && s.socialSystemGetSuperbox() == 1 &&
                    s.socialsystemNewScore() == 900 && s.socialsystemOldScore() == 700;
         }},
        {"new bests", [](P p) { p.Social().breakRecordCount(6); },
         [](P p) { return p.Social().breakRecordCount() == 6; }},
        {"connect rewards",
         [](P p) {
             p.Social().hasPayedOutFacebook(true);
             p.Social().hasPayedOutGameCenter(true);
             p.Social().hasCollectedFromFriends(true);
         },
         [](P p) {
             return p.Social().hasPayedOutFacebook() && p.Social().hasPayedOutGameCenter() &&
                    p.Social().hasCollectedFromFriends();
         }},
        {"dummy friend",
         [](P p) {
             p.Social().dummyFriendCollected(true);
             p.Social().dummyFriendShouldShow(true);
         },
         [](P p) { return p.Social().dummyFriendCollected() && p.Social().dummyFriendShouldShow(); }},
        {"one-time popups",
         [](P p) {
             p.Social().hasShownFriendCollectInfoIntroductionPopup(true);
             p.Social().hasFirstShowInviteNewPlayerPop(true);
         },
         [](P p) {
             return p.Social().hasShownFriendCollectInfoIntroductionPopup() &&
                    p.Social().hasFirstShowInviteNewPlayerPop();
         }},
        {"collect activity gifts",
         [](P p) {
             p.Social().todaySendGiftAmount(3);
             p.Social().HasefreshActivityFToday("05/05/2024");
         },
         [](P p) {
             return p.Social().todaySendGiftAmount() == 3 &&
                    p.Social().HasefreshActivityFToday() == "05/05/2024";
         }},
    });
}

TEST_F(ProfileTest, RestoredGiftTextsReplaceTheListsBuiltBefore) {
    PlayerInfo p;
    auto& s = p.Social();
    // The restored gift list counts only if its day is the current UTC day. With another day, "a"
    // would read as not yet given a gift.
    const int today = static_cast<int>(ProfileDays::UtcDayNumber());
    // This call and the next make the profile use its mail counts and gift list before the
    // restore. Without them the test would not show that restored text replaces lists already in
    // use.
    s.ReceiveFriendGiftMail("y");
    EXPECT_FALSE(s.HasGiveFriendGift("a"));
    p.SaveIfDirty();

    s.GotGiftFriends("x:3");
    s.GiveGiftFriends("a");
    s.GiveGiftDay(today);
    EXPECT_FALSE(p.dirty()) << "the restore's copies are quiet";
    EXPECT_TRUE(s.HasGiveFriendGift("a")) << "the restored friend has had today's gift";
    EXPECT_EQ(s.GetReceiveFriendGiftCount("y"), 0);
    // New entries must build on the restored lists: x goes from 3 to 4, and "b" is added after
    // "a".
    s.ReceiveFriendGiftMail("x");
    s.GiveFriendGift("b");
    EXPECT_EQ(p.Get<ProfileKey::GotGiftFriends>(), "x:4");
    EXPECT_EQ(p.Get<ProfileKey::GiveGiftFriends>(), "a,b");
}
