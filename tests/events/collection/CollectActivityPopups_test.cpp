// The collect popups' rules: phone numbers, carriers, record ages, the picture's depth, the debris
// rows' bands and the days left.
#include "events/collection/CollectActivityPopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/collection/RorIzCollectActivityPopup.h"
#include "ui/framework/Strings.h"

TEST(CollectPhonePopups, PhoneNumbers) {
    struct Case {
        const char* number;
        bool accepted;
    };
    // Spaces around the number are trimmed and spaces within it are not. "+3812345678" has the
    // right length of eleven characters, so it fails for its sign alone.
    const Case cases[] = {
        {"13812345678", true},  {"  13812345678 ", true}, {"1381234567", false}, {"138123456789", false},
        {"1381234567a", false}, {"+3812345678", false},   {"", false},           {"138 1234 5678", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CollectActivityPutPhoneNumPopup::CheckPhoneNum(c.number), c.accepted)
            << "'" << c.number << "'";
    EXPECT_EQ(CollectActivityPutPhoneNumPopup::Trimmed("  13812345678 "), "13812345678");
}

TEST(CollectPhonePopups, Carriers) {
    struct Case {
        const char* number;
        bool accepted;
    };
    // The first three digits decide except after 170, where the three rows differ only from the
    // fifth digit on: 5 and 0 are accepted there and 9 is not. Input too short to hold a prefix
    // and a full number is refused without a fault.
    const Case cases[] = {{"13312345678", true},  {"14712345678", true},
                          {"18912345678", true},  {"17015545678", true},
                          {"17010545678", true},  {"17019545678", false},
                          {"13012345678", false}, {"15512345678", false},
                          {"1381", false},        {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CollectActivityCheckPhoneNumPopup::CheckChinaMobileOrChinaTelecom(c.number), c.accepted)
            << c.number;
}

TEST(CollectActivityRows, AgesShiftsAndDepth) {
    const std::string mins = Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_MINS");
    // An age of 30 seconds already shows as 1 minute. In the next check the clock has moved from
    // 100 to 130, so the age is 30 + 30 = 60 seconds, which is 1 minute as well.
    EXPECT_EQ(CollectActivityHelper::FriendsWhenGetPrize(30, 100, 100), "1" + mins);
    EXPECT_EQ(CollectActivityHelper::FriendsWhenGetPrize(30, 130, 100), "1" + mins)
        << "the age grows with the clock";
    EXPECT_EQ(CollectActivityHelper::FriendsWhenGetPrize(3600, 5, 5),
              "1" + Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_HOURS"));
    // 90000 seconds are 25 hours, shown as 1 whole day with the rest dropped.
    EXPECT_EQ(CollectActivityHelper::FriendsWhenGetPrize(90000, 5, 5),
              "1" + Strings::Get("COLLECT_ACTIVITY_GOT_BRFORE_DAYS"));
    // Three characters shift by 24 and one by 0, which is 12 for each character after the first.
    EXPECT_EQ(CollectActivityHelper::CountShift("123"), 24.0f);
    EXPECT_EQ(CollectActivityHelper::CountShift("7"), 0.0f);
    EXPECT_FLOAT_EQ(CollectModelDistance(0.5625f), -353.75f);
    EXPECT_FLOAT_EQ(CollectModelDistance(0.75f), -300.0f);
}

TEST(RorizRows, Bands) {
    // The fields are id, fragments needed and pieces left. Card 2002 has none left, so its row
    // must stay grey however many fragments the player has.
    const std::vector<RorizCard> cards{{2001, 10, 5}, {2002, 30, 0}, {2003, 60, 2}};
    const auto blue = RorizCollect::kAvailable;
    const auto grey = RorizCollect::kGrey;
    struct Case {
        int n;
        eng::Color rows[3];
    };
    const Case cases[] = {
        {5, {grey, grey, grey}},   // below the cheapest
        {10, {blue, grey, grey}},  // between 2001 and 2002
        {45, {blue, grey, grey}},  // 2002 is sold out, 2003 too dear
        {60, {blue, grey, blue}},  // at the dearest every card in stock
    };
    // The four channels are compared exactly, which works because the expected colours are the
    // same constants the code hands out.
    auto same = [](eng::Color a, eng::Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (const Case& c : cases)
        for (int r = 1; r <= 3; ++r)
            EXPECT_TRUE(same(RorizCollect::RefreshCollectDebrisNumber(c.n, cards, r), c.rows[r - 1]))
                << "n " << c.n << " row " << r;
    EXPECT_TRUE(same(RorizCollect::RefreshCollectDebrisNumber(99, {}, 1), grey)) << "no cards yet";
    // Rows count from 1 and there are three cards, so row 4 has none and turns grey without
    // reading past the list.
    EXPECT_TRUE(same(RorizCollect::RefreshCollectDebrisNumber(99, cards, 4), grey));
}

TEST(RorizRows, DaysLeft) {
    const Tovrik::DateTime end = Tovrik::DateTime::FromParts(2026, 1, 10, 23, 0, 0);
    // The first argument says the activity is over, and it wins although the dates still leave
    // nine days.
    EXPECT_EQ(
        RorIzCollectActivityPopup::LeftTimeText(true, Tovrik::DateTime::FromParts(2026, 1, 1, 8, 0, 0), end),
        Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_OVER_LABEL"));
    EXPECT_EQ(RorIzCollectActivityPopup::LeftTimeText(
                  false, Tovrik::DateTime::FromParts(2026, 1, 10, 22, 0, 0), end),
              Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT", {"1"}))
        << "the last day shows 1";
    // Only 8 days, 23 hours and 1 minute separate the two moments, yet 10 is shown: the calendar
    // days from the 1st to the 10th are counted with both ends included.
    EXPECT_EQ(RorIzCollectActivityPopup::LeftTimeText(
                  false, Tovrik::DateTime::FromParts(2026, 1, 1, 23, 59, 0), end),
              Strings::Get("COLLECT_GREAT_WALL_ACTIVITY_REST_DAY_TEXT", {"10"}));
}
