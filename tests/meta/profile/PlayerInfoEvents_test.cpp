/*
 * Checks the event part of a profile: when the activity popup is due, which values survive a save
 * and a load, and how the two survey lists grow. The popup test compares the first entry of the
 * shared list of running activities with the id stored in the profile. The round-trip table pairs
 * setters with checks. The survey tests mix single additions with replacing the whole text,
 * because a list already in memory must give way to the new text before the next survey is added.
 */
#include "meta/profile/PlayerInfoEvents.h"

#include "PlayerInfoRecords_support.h"
#include "events/activities/SpecificActivity.h"

using Key = ProfileKey;

TEST_F(ProfileTest, ActivityPopupIsDueOncePerNewFirstActivity) {
    struct Case {
        const char* name;
        // Nullopt and an empty vector both leave the running list empty, in which case nothing is
        // due and the stored id stays.
        std::optional<std::vector<int>> running;  // game ids of the running activities
        int shownFor;                             // activityGameId before
        bool due;
        // What setting true leaves in activityGameId: the first running id, or the old value when
        // the list is empty. With {12, 7} running and 7 shown before, 12 is due and then stored.
        int shownAfterSet;
    };
    const Case cases[] = {
        {"no list yet", std::nullopt, 0, false, 0},
        {"empty list", std::vector<int>{}, 7, false, 7},
        {"a new first activity", std::vector<int>{12, 7}, 7, true, 12},
        {"the first one was shown", std::vector<int>{7, 12}, 7, false, 7},
        {"only the first entry counts", std::vector<int>{9}, 0, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is static and shared, so each row starts by emptying it; the last line of the
        // test does the same for later tests.
        SpecificActivity::listActivitySystem.clear();
        if (c.running) {
            for (int id : *c.running) {
                SpecificActivitySystem entry;
                entry.gameId = id;
                SpecificActivity::listActivitySystem.push_back(entry);
            }
        }
        PlayerInfo p;
        // A write through Ref leaves the profile clean, which the dirty check after the false call
        // relies on.
        p.Ref<Key::activityGameId>() = c.shownFor;
        EXPECT_EQ(p.Events().IfNeedShownACPopup(), c.due);
        p.Events().IfNeedShownACPopup(false);
        EXPECT_FALSE(p.dirty()) << "false changes nothing";
        p.Events().IfNeedShownACPopup(true);
        EXPECT_TRUE(p.dirty()) << "true always marks the profile";
        EXPECT_FALSE(p.Events().IfNeedShownACPopup());
        auto back = SaveAndReload(p);
        EXPECT_EQ(back->Get<Key::activityGameId>(), c.shownAfterSet);
        EXPECT_FALSE(back->Events().IfNeedShownACPopup()) << "not again after a restart";
    }
    SpecificActivity::listActivitySystem.clear();
}

TEST_F(ProfileTest, EventValuesPersistThroughTheFile) {
    using P = PlayerInfo&;
    // Too large for 32 bits, so a value narrowed on its way through the file would come back
    // different.
    constexpr std::int64_t end = 1'715'000'000'123;
    // Each row pairs a step that sets a group of values with a check that must hold for all of
    // them, so one lost value fails its row.
    ExpectRoundTrips({
        {"event board",
         [](P p) {
             auto& e = p.Events();
             e.shouldRestoreAfterEvent(true), e.lastEventID(end), e.lastEventItemID("dragon");
         },
         [](P p) {
             const auto& e = p.Events();
             return e.shouldRestoreAfterEvent() && e.lastEventID() == end && e.lastEventItemID() == "dragon";
         }},
        {"event times",
         [](P p) {
             auto& e = p.Events();
             e.lastTimeAnEventWasStarted(1'714'900'000), e.lastTimeAnEventHasBeenTried(end);
             e.lastTimeEventPopupHasBeenForcedShown(42);
         },
         [](P p) {
             const auto& e = p.Events();
             return e.lastTimeAnEventWasStarted() == 1'714'900'000 &&
                    e.lastTimeAnEventHasBeenTried() == end && e.lastTimeEventPopupHasBeenForcedShown() == 42;
         }},
        {"popups today",
         [](P p) {
             auto& e = p.Events();
             e.HasShownEventPopupToday(true), e.HasShownACPopupToday(true), e.HasShownActivityInfos(true);
         },
         [](P p) {
             const auto& e = p.Events();
             return e.HasShownEventPopupToday() && e.HasShownACPopupToday() && e.HasShownActivityInfos();
         }},
        {"activity progress",
         [](P p) {
             auto& e = p.Events();
             e.characterNameEventData("k:3"), e.characterNameCharacterIndex(2);
             e.dragonBoatActivityData("d"), e.holidayShareData("h"), e.FreeCharacterData("f");
         },
         [](P p) {
             const auto& e = p.Events();
             return e.characterNameEventData() == "k:3" && e.characterNameCharacterIndex() == 2 &&
                    e.dragonBoatActivityData() == "d" && e.holidayShareData() == "h" &&
                    e.FreeCharacterData() == "f";
         }},
        {"activity centre",
         [](P p) {
             auto& e = p.Events();
             // The JSON text has quotes of its own, which must come back unchanged.
             e.activityGameId(31), e.ActivityMD5Keys("{\"a\":\"x\"}"), e.AcCenterId(6);
             e.HasShownRedHot(true), e.HasShown3dprint(true);
         },
         [](P p) {
             const auto& e = p.Events();
             return e.activityGameId() == 31 && e.ActivityMD5Keys() == "{\"a\":\"x\"}" &&
                    e.AcCenterId() == 6 && e.HasShownRedHot() && e.HasShown3dprint();
         }},
        {"promotion flags",
         [](P p) {
             auto& e = p.Events();
             e.IsPlayerLevel2TVShow(true), e.IsOtherDayFrontUIFirstShow2TVShow(true);
             e.PlayerLevel2DateTime("05/05/2024"), e.LDTVFirstShow(false), e.LDTVCanShowRedPoint(false);
         },
         [](P p) {
             const auto& e = p.Events();
             return e.IsPlayerLevel2TVShow() && e.IsOtherDayFrontUIFirstShow2TVShow() &&
                    e.PlayerLevel2DateTime() == "05/05/2024" && !e.LDTVFirstShow() &&
                    !e.LDTVCanShowRedPoint();
         }},
        {"notices and mail",
         [](P p) {
             auto& e = p.Events();
             e.NoticeVersion("v3"), e.NoticeList("[1]"), e.NoticeDetials("[2]");
             e.NoticePopupData("05/05/2024,1"), e.MailStateData("{}");
         },
         [](P p) {
             const auto& e = p.Events();
             return e.NoticeVersion() == "v3" && e.NoticeList() == "[1]" && e.NoticeDetials() == "[2]" &&
                    e.NoticePopupData() == "05/05/2024,1" && e.MailStateData() == "{}";
         }},
        {"offers and holiday missions",
         [](P p) {
             auto& e = p.Events();
             e.HolidayMission("m1"), e.HasReceivedBirthdayBoard(true), e.BirthdayBoxReceiveTime(11);
             e.DavurPackageDrawTime(12), e.DavurPackageDrawDay(1), e.ShowAdvanceRedTime(13);
         },
         [](P p) {
             const auto& e = p.Events();
             return e.HolidayMission() == "m1" && e.HasReceivedBirthdayBoard() &&
                    e.BirthdayBoxReceiveTime() == 11 && e.DavurPackageDrawTime() == 12 &&
                    e.DavurPackageDrawDay() == 1 && e.ShowAdvanceRedTime() == 13;
         }},
        {"survey texts",
         [](P p) {
             // Both setters are quiet, as the last test shows, so this row cannot count on them to
             // make the profile dirty.
             p.Events().QuestionnaireFinishUrl("u1|u2");
             p.Events().QuestionnaireTipUrl("u3");
         },
         [](P p) {
             // The stored text is a list parted by bars: u2 is found as the second entry of u1|u2.
             return p.Events().HasQuestionnaireFinished("u2") && p.Events().HasQuestionnaireClick("u3") &&
                    p.Events().QuestionnaireFinishUrl() == "u1|u2";
         },
         true},
    });
}

TEST_F(ProfileTest, ARestoredSurveyTextIsNotOverwrittenByTheOldList) {
    struct Case {
        const char* name;
        // The getter of the text has the same name; this pointer type selects the overload that
        // takes the whole text.
        void (PlayerInfoEvents::*restore)(const std::string&);
        bool (PlayerInfoEvents::*has)(const std::string&);
        void (PlayerInfoEvents::*add)(const std::string&);
        Key key;
    };
    const Case cases[] = {
        {"finished", &PlayerInfoEvents::QuestionnaireFinishUrl, &PlayerInfoEvents::HasQuestionnaireFinished,
         &PlayerInfoEvents::FinishQuestionnaire, Key::QuestionnaireFinishUrl},
        {"opened", &PlayerInfoEvents::QuestionnaireTipUrl, &PlayerInfoEvents::HasQuestionnaireClick,
         &PlayerInfoEvents::ClickQuestionnaire, Key::QuestionnaireTipUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        auto& e = p.Events();
        (e.*c.add)("old");
        (e.*c.restore)("r1|r2");
        // The first add put an entry in memory. Replacing the text must drop it, or "old" would
        // still be found and the next add could write it back over the restored entries.
        EXPECT_FALSE((e.*c.has)("old"));
        EXPECT_TRUE((e.*c.has)("r2"));
        (e.*c.add)("new");
        // Read from the raw slot, so it shows the profile's stored text rather than what the
        // lookup answers.
        EXPECT_EQ(std::get<std::string>(p.SlotOf(c.key)), "r1|r2|new");
    }
}

// The survey texts are set quietly; a new text is what the next finished survey is added to.
TEST_F(ProfileTest, SurveyTextsAreSetQuietlyAndTheNextSurveyJoinsTheNewText) {
    PlayerInfo p;
    p.Events().FinishQuestionnaire("old");
    // Clears the mark left by FinishQuestionnaire, so the check after the two setters speaks for
    // them alone.
    p.SaveIfDirty();
    p.Events().QuestionnaireFinishUrl("r1|r2");
    p.Events().QuestionnaireTipUrl("t1");
    EXPECT_FALSE(p.dirty());
    EXPECT_FALSE(p.Events().HasQuestionnaireFinished("old"));
    p.Events().FinishQuestionnaire("new");
    EXPECT_EQ(p.Events().QuestionnaireFinishUrl(), "r1|r2|new");
    EXPECT_TRUE(p.dirty());
}
