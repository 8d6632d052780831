// The readers of the Game Center result messages: one table per message kind, message in, result and
// error out.
#include <gtest/gtest.h>

#include "online/social/gamecenter/GameCenter.h"

namespace {

using GC = GameCenter;
using Err = std::optional<std::string>;
// Expected error for a row whose error field is empty. It demands that the reader report no error
// at all, so an empty string in its place would fail the row.
const Err none = std::nullopt;

// Turns whole seconds since the Unix epoch into the date type the readers return. Negative values
// count backwards: unix(-1) is one second before the epoch.
Tovrik::DateTime unix(int64_t s) {
    return Tovrik::DateTime::UnixEpoch().AddSeconds(s);
}

// Every reader below takes the output of Split, so its counting rule decides which messages are
// accepted: n separators give n + 1 fields, and empty ones are never dropped. "7|" is therefore
// two fields, the id 7 and an empty error, while an empty text is still one field.
TEST(GameCenterAnswers, SplitKeepsEmptyFieldsAndUnescapeRestoresTheSeparator) {
    EXPECT_EQ(GC::Split("7|").size(), 2u);
    EXPECT_EQ(GC::Split("").size(), 1u);
    EXPECT_EQ(GC::Split("||").size(), 3u);
    EXPECT_EQ(GC::UnescapeResultString(std::string("A&#124;B&#124;")), std::string("A|B|"));
    // Only the complete escape is replaced. This near miss, with the semicolon one place early,
    // must come through untouched.
    EXPECT_EQ(GC::UnescapeResultString(std::string("&#12;4")), std::string("&#12;4"));
    EXPECT_EQ(GC::UnescapeResultString(std::nullopt), std::nullopt);
    EXPECT_EQ(GC::EscapeResultString("a|b"), "a&#124;b");
    // an escape already in the text cannot be told from an escaped separator
    EXPECT_EQ(GC::UnescapeResultString(GC::EscapeResultString("x|&#124;")), std::string("x||"));
}

// Counts include the fields in front of the records. Where a message has an id and an error,
// records of a fixed size follow those two: 4 fields for a player (2, 6, 10), 3 for an achievement
// (2, 5, 8), 8 for a description (2, 10, 18). A leaderboard is either 2 fields or 11 plus 6 for
// each further score, hence 11, 17, 23. Friends are single fields, so any count from 2 up will do.
TEST(GameCenterAnswers, FieldCountRules) {
    struct Case {
        GC::Message m;
        std::vector<std::size_t> accepted, refused;
    };
    const Case cases[] = {
        {GC::Message::LoadFriendsComplete, {2, 3, 9}, {0, 1}},
        {GC::Message::LoadPlayersComplete, {2, 6, 10}, {1, 3, 5, 7}},
        {GC::Message::LoadPhotoComplete, {4}, {2, 3, 5}},
        {GC::Message::RequestComplete, {2}, {1, 3}},
        {GC::Message::LoadLeaderboardComplete, {2, 11, 17, 23}, {3, 5, 10, 12, 16}},
        {GC::Message::LoadAchievementsComplete, {2, 5, 8}, {1, 3, 4, 6}},
        {GC::Message::LoadAchievementDescriptionsComplete, {2, 10, 18}, {1, 3, 9, 11}},
        {GC::Message::ViewDismissed, {3}, {2, 4}},
    };
    for (const Case& c : cases) {
        for (std::size_t n : c.accepted)
            EXPECT_TRUE(GC::FieldCountAccepted(c.m, n)) << GC::MessageName(c.m) << n;
        for (std::size_t n : c.refused)
            EXPECT_FALSE(GC::FieldCountAccepted(c.m, n)) << GC::MessageName(c.m) << n;
    }
}

// Field 0 is the request id, field 1 the error and the rest are friend ids. With no ids the value
// is absent, not an empty list. Error and value do not exclude each other: "7|x||" splits into
// four fields and yields the error "x" together with two empty ids. A refused count puts the
// number of fields found into the error, 1 for a bare "7".
TEST(GameCenterAnswers, Friends) {
    const struct {
        const char* text;
        std::optional<std::vector<std::string>> ids;
        Err error;
    } cases[] = {
        {"7|", std::nullopt, none},
        {"7||a|b", std::vector<std::string>{"a", "b"}, none},
        {"7|Denied&#124;now", std::nullopt, std::string("Denied|now")},
        {"7|x||", std::vector<std::string>{"", ""}, std::string("x")},
        {"7", std::nullopt, std::string("Unexpected number of parameters :1")},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadFriends(GC::Split(c.text));
        EXPECT_EQ(r.value, c.ids) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// An empty third field in a record takes the unescaped text of the second, so "A&#124;B" followed
// by nothing gives "A|B" twice. The flag is set by the exact word "true" only; "TRUE" reads as
// false and is no error. The last row has five fields, one short of a whole record, and yields no
// player.
TEST(GameCenterAnswers, Players) {
    using P = GC::Player;
    const struct {
        const char* text;
        std::optional<std::vector<P>> players;
        Err error;
    } cases[] = {
        {"3|", std::nullopt, none},
        {"3||p1|A&#124;B||true", std::vector<P>{{"p1", "A|B", "A|B", true}}, none},
        {"3||p1|A|D|TRUE|p2|B|E&#124;F|false",
         std::vector<P>{{"p1", "A", "D", false}, {"p2", "B", "E|F", false}}, none},
        {"3|oops|p1|A|D|true", std::vector<P>{{"p1", "A", "D", true}}, std::string("oops")},
        {"3||p1|A|D", std::nullopt, std::string("Unexpected number of parameters :5")},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadPlayers(GC::Split(c.text));
        EXPECT_EQ(r.value, c.players) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// Width and height are fields 2 and 3, counted from zero, and an error names the field by that
// index. The number must fill the whole field and fit 32 signed bits: 2147483647 passes,
// 2147483648 and " 4" do not. The sign is not checked, so -5 is read as it stands. An error text
// from the plug-in does not suppress the value, as the "no photo" row shows.
TEST(GameCenterAnswers, Photo) {
    const struct {
        const char* text;
        bool read;
        int32_t w, h;
        Err error;
    } cases[] = {
        {"12||64|32", true, 64, 32, none},
        {"12|no photo|0|0", true, 0, 0, std::string("no photo")},
        {"12||-5|2147483647", true, -5, 2147483647, none},
        {"12||64|wide", false, 0, 0, std::string("Unreadable answer: field 3 is not a number")},
        {"12||2147483648|1", false, 0, 0, std::string("Unreadable answer: field 2 is not a number")},
        {"12|| 4|1", false, 0, 0, std::string("Unreadable answer: field 2 is not a number")},
        {"12||4", false, 0, 0, std::string("Unexpected number of parameters :3")},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadPhoto(GC::Split(c.text));
        EXPECT_EQ(r.value.has_value(), c.read) << c.text;
        // Refused rows carry 0 and 0 as filler, so the sizes are compared only when there is a
        // value to read.
        if (r.value) {
            EXPECT_EQ(r.value->width, c.w) << c.text;
            EXPECT_EQ(r.value->height, c.h) << c.text;
        }
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

// The head is exactly 11 fields: id, error, title, group, range, then the six fields of the local
// player's score. Further scores start at field 11, which puts the date of the first one at field
// 15, the index named when "soon" is refused. The range in field 4 is unsigned, so -1 is an error
// there, while a date of -1 is accepted.
TEST(GameCenterAnswers, Leaderboard) {
    const std::string head = "5||Top Runs||100|me|4|12345|12&#124;345|86400|7";
    const struct {
        std::string text;
        bool read;
        std::size_t scores;
        Err error;
    } cases[] = {
        {"5|", false, 0, none},
        {"5|gone", false, 0, std::string("gone")},
        {head, true, 0, none},
        {head + "|f1|1|99999|99,999|-1|18446744073709551615", true, 1, none},
        {head + "|f1|1|99999|99,999|-1|18446744073709551615|f2|2|5|5|0|0", true, 2, none},
        {head + "|f1", false, 0, std::string("Unexpected number of parameters :12")},
        {"5||Top||100|me|4|1|1|0", false, 0, std::string("Unexpected number of parameters :10")},
        {"5||Top||-1|me|4|1|1|0|0", false, 0, std::string("Unreadable answer: field 4 is not a number")},
        {head + "|f1|1|9|9|soon|0", false, 0, std::string("Unreadable answer: field 15 is not a number")},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadLeaderboard(GC::Split(c.text));
        EXPECT_EQ(r.value.has_value(), c.read) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // The fixed expectations below hold for every accepted row because each of them begins
        // with the same head. A row with another title or local score needs its own check.
        if (!r.value) continue;
        EXPECT_EQ(r.value->scores.size(), c.scores) << c.text;
        EXPECT_EQ(r.value->title, "Top Runs");
        EXPECT_EQ(r.value->groupIdentifier, std::nullopt);
        EXPECT_EQ(r.value->maxRange, 100u);
        const GC::Score& local = r.value->localPlayerScore;
        EXPECT_EQ(local.playerID, "me");
        EXPECT_EQ(local.rank, 4);
        EXPECT_EQ(local.value, 12345);
        EXPECT_EQ(local.formattedValue, "12|345");
        EXPECT_EQ(local.date, unix(86400));
        EXPECT_EQ(local.context, 7u);
        // Both rows with scores begin with the same "f1" record, so one set of expectations serves
        // them. Its date lies before the epoch and its context is the largest unsigned 64-bit
        // number, which a signed or narrower parse would lose.
        if (c.scores) {
            const GC::Score& first = r.value->scores[0];
            EXPECT_EQ(first.playerID, "f1");
            EXPECT_EQ(first.date, unix(-1));
            EXPECT_EQ(first.context, 18446744073709551615u);
        }
    }
    // The counterpart of the empty group in the head: a filled field 3 must arrive as a value. The
    // text has 11 fields, the least a leaderboard can have.
    EXPECT_EQ(GC::ReadLeaderboard(GC::Split("5||T|grp|1|me|1|1|1|0|0")).value->groupIdentifier,
              std::string("grp"));
}

// A record is identifier, percentage and date. "half" is field 3, the percentage of the first
// record, and one bad number refuses the whole message.
TEST(GameCenterAnswers, Achievements) {
    const struct {
        const char* text;
        std::vector<std::pair<std::string, float>> read;  // empty: none
        Err error;
    } cases[] = {
        {"2|", {}, none},
        {"2||run10|100|60", {{"run10", 100.0f}}, none},
        {"2||a|12.5|0|b|0|0", {{"a", 12.5f}, {"b", 0.0f}}, none},
        {"2||a|half|0", {}, std::string("Unreadable answer: field 3 is not a number")},
        {"2||a|1", {}, std::string("Unexpected number of parameters :4")},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadAchievements(GC::Split(c.text));
        EXPECT_EQ(r.error, c.error) << c.text;
        // Fatal on purpose, like the size check below: the loop indexes both lists by the same i
        // and must not run when they differ.
        ASSERT_EQ(r.value.has_value(), !c.read.empty()) << c.text;
        if (!r.value) continue;
        ASSERT_EQ(r.value->size(), c.read.size());
        for (std::size_t i = 0; i < c.read.size(); ++i) {
            EXPECT_EQ((*r.value)[i].identifier, c.read[i].first);
            // Exact comparison of floats is sound here because 100, 12.5 and 0 have exact binary
            // forms. A percentage such as 0.1 would need care.
            EXPECT_EQ((*r.value)[i].percentComplete, c.read[i].second);
        }
    }
    const auto one = GC::ReadAchievements(GC::Split("2||run10|100|60"));
    EXPECT_EQ((*one.value)[0].lastReportedDate, unix(60));
    EXPECT_TRUE((*one.value)[0].complete()) << "complete at exactly 100";
    // Just under the limit stays incomplete; nothing rounds 99.99 up to 100.
    EXPECT_FALSE((GC::Achievement{"x", 99.99f, {}}.complete()));
}

// A record is eight fields and the last, the group, may be empty, so the trailing bar matters:
// "...|true|TRUE|" has 10 fields and is read, whereas the same shape without the bar has 9 and is
// refused. The points are field 6 of the first record.
TEST(GameCenterAnswers, AchievementDescriptions) {
    const struct {
        const char* text;
        std::size_t count;
        bool read;
        Err error;
    } cases[] = {
        {"4|", 0, false, none},
        {"4||id|T&#124;1|U|A|10|true|TRUE|", 1, true, none},
        {"4||id|T|U|A|10|false|true|g|id2|T|U|A|5|true|false|", 2, true, none},
        {"4||id|T|U|A|ten|true|true|", 0, false, std::string("Unreadable answer: field 6 is not a number")},
        {"4||id|T|U|A|10|true|true", 0, false, std::string("Unexpected number of parameters :9")},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadAchievementDescriptions(GC::Split(c.text));
        EXPECT_EQ(r.error, c.error) << c.text;
        ASSERT_EQ(r.value.has_value(), c.read) << c.text;
        if (r.value) {
            EXPECT_EQ(r.value->size(), c.count) << c.text;
        }
    }
    // The flags come in the order replayable, hidden. Here the first is set and the second is not.
    const auto d = (*GC::ReadAchievementDescriptions(GC::Split("4||id|T&#124;1|U|A|10|true|TRUE|")).value)[0];
    EXPECT_EQ(d.title, "T|1");
    EXPECT_EQ(d.maximumPoints, 10);
    EXPECT_TRUE(d.replayable);
    EXPECT_FALSE(d.hidden) << "only \"true\" is a set flag";
    EXPECT_EQ(d.groupIdentifier, std::nullopt);
    // The opposite flags, false then true, so that a reader which swapped the two would fail here.
    const auto g =
        (*GC::ReadAchievementDescriptions(GC::Split("4||id|T|U|A|10|false|true|g|id2|T|U|A|5|true|false|"))
              .value)[0];
    EXPECT_EQ(g.groupIdentifier, std::string("g"));
    EXPECT_TRUE(g.hidden);
}

// This message has neither id nor error field: its three fields are state, category and time
// scope. "0||2" reads as leaderboards, no category, all time, and a state of -1 is the default
// one. An empty category becomes an absent value.
TEST(GameCenterAnswers, Dismissal) {
    using S = GC::ShowViewState;
    using T = GC::LeaderboardTimeScope;
    const struct {
        const char* text;
        S state;
        std::optional<std::string> category;
        T scope;
        // Only the presence of an error is compared, not its wording.
        bool error;
    } cases[] = {
        {"0||2", S::LeaderBoards, std::nullopt, T::AllTime, false},
        {"1|runs|0", S::Achievements, std::string("runs"), T::Today, false},
        {"-1|runs|1", S::Default, std::string("runs"), T::Week, false},
        {"x|runs|1", S::Default, std::string("runs"), T::Today, true},
        {"0|x", S::Default, std::nullopt, T::Today, true},
    };
    for (const auto& c : cases) {
        const auto r = GC::ReadDismissal(GC::Split(c.text));
        EXPECT_EQ(r.error.has_value(), c.error) << c.text;
        // An error may come without a value, and then there is nothing more to compare. If a value
        // does come with it, the row's state, category and scope apply to it as well.
        if (!r.value) {
            EXPECT_TRUE(c.error);
            continue;
        }
        EXPECT_EQ(r.value->state, c.state) << c.text;
        EXPECT_EQ(r.value->category, c.category) << c.text;
        EXPECT_EQ(r.value->timeScope, c.scope) << c.text;
    }
}

}  // namespace
