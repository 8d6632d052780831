// The claim records' text form: read back as written, damaged records kept with what could be read,
// the last record kept without its final "||", and a second load replacing the first.
#include "events/lottery/LotteryManager.h"

#include <gtest/gtest.h>

#include "testkit/LogCapture.h"

namespace {
// What one record should read as, in the order of its text: the type, then the three flags.
struct Expect {
    int type;
    bool userId, phone, got;
};
}  // namespace

// A record is type|flag|flag|flag and ends in "||". Reading stops at the first field that is
// missing or unreadable, and the fields from there on keep 0 or false: "5|True|x|True||" gives 5,
// true, false, false, although its last flag says True. Flags are read in any letter case.
TEST(LotteryManager, ClaimTextsLoadAsFarAsTheyCanBeRead) {
    const struct {
        const char* text;
        std::vector<Expect> records;
        bool damaged;
    } cases[] = {
        {"5|True|False|False||", {{5, true, false, false}}, false},
        {"5|True|False|False||3|false|TRUE|false||",
         {{5, true, false, false}, {3, false, true, false}},
         false},
        {"5|True|x|True||", {{5, true, false, false}}, true},
        {"5|True||", {{5, true, false, false}}, true},
        {"x|True|True|True||", {{0, false, false, false}}, true},
        {"5|True|False|False", {{5, true, false, false}}, false},  // the final "||" cut off
        {"", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LotteryManager& m = LotteryManager::Instance();
        // A new capture for each case, so the error logged for one damaged text does not count for
        // the next.
        testkit::LogCapture log;
        // Loaded twice on purpose: a load that appended would give two records for the first text
        // instead of one.
        m.SetLottery(std::string(c.text));
        m.SetLottery(std::string(c.text));
        // Fatal, because the loop below reads the loaded list by the expected count.
        ASSERT_EQ(m.LotteryData.size(), c.records.size()) << "loading twice keeps one copy";
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(m.LotteryData[i].activityType, c.records[i].type);
            EXPECT_EQ(m.LotteryData[i].hasSendUserId, c.records[i].userId);
            EXPECT_EQ(m.LotteryData[i].hasSendPhoneNumber, c.records[i].phone);
            EXPECT_EQ(m.LotteryData[i].hasGetAward, c.records[i].got);
        }
        EXPECT_EQ(log.contains("setlottery error!!"), c.damaged);
    }
    LotteryManager& m = LotteryManager::Instance();
    // Written back in the same form, "True" and "False" capitalised and with the final "||", so
    // saving and loading can be repeated without change.
    m.SetLottery(std::string("5|True|False|False||3|False|False|True||"));
    EXPECT_EQ(m.GetLottery(), "5|True|False|False||3|False|False|True||");
    // Takes off the last record (type 3) and leaves the first.
    m.deleteLottery();
    EXPECT_EQ(m.GetLottery(), "5|True|False|False||");
    // No value and an empty text are different: the first leaves the one record in place, the
    // second clears the list, after which GetLottery has no text to give.
    m.SetLottery(std::nullopt);
    EXPECT_EQ(m.LotteryData.size(), 1u) << "no stored value changes nothing";
    m.SetLottery(std::string());
    EXPECT_FALSE(m.GetLottery());
}
