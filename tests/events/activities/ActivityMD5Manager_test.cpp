// The configuration digests: a reply stores each known kind's digest at once and tells the listeners
// whether it is the one stored before; unknown kinds, refused replies and a reply nobody listens to
// change nothing.
#include "events/activities/ActivityMD5Manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "testkit/TempDir.h"

namespace {
using Json = MyJsonData::Json;
using T = ActivityMD5Type;

// Keeps the calls in the order they arrive, so a row can check the order as well as the contents.
struct Heard {
    std::vector<std::pair<T, bool>> calls;
};

TEST(ActivityMD5ManagerTest, RepliesStoreKnownDigestsAndTellWhetherTheyChanged) {
    testkit::ScopedDataPath data;
    // One shared instance serves all rows, so each row has to load its own starting table.
    ActivityMD5Manager& m = ActivityMD5Manager::Instance();
    struct Case {
        const char* name;
        std::string stored;  // the profile's table before the reply
        Json reply;
        bool listening;
        std::vector<std::pair<T, bool>> heard;
        std::string drawAfter, newsAfter;
    };
    // The flag in `heard` is true when the digest equals the stored one: "abc" over "abc" gives
    // true, while "def" over "abc" gives false and is stored. In the two-kinds row the reply names
    // readNewsMd5 first, and the calls must follow; keys sorted by name would put readDrawActMd5
    // first. The row with `readnewsmd5` shows that names are matched by exact case.
    const Case cases[] = {
        {"first run",
         "",
         Json{{"code", 0}, {"data", {{"readDrawActMd5", "abc"}}}},
         true,
         {{T::readDrawActMd5, false}},
         "abc",
         ""},
        {"same digest",
         R"({"readDrawActMd5":"abc"})",
         Json{{"code", 0}, {"data", {{"readDrawActMd5", "abc"}}}},
         true,
         {{T::readDrawActMd5, true}},
         "abc",
         ""},
        {"two kinds, in the reply's order",
         R"({"readDrawActMd5":"abc"})",
         Json{{"code", 0}, {"data", {{"readNewsMd5", "n1"}, {"readDrawActMd5", "def"}}}},
         true,
         {{T::readNewsMd5, false}, {T::readDrawActMd5, false}},
         "def",
         "n1"},
        {"unknown kind and another case",
         "",
         Json{{"code", 0}, {"data", {{"readFooMd5", "x"}, {"readnewsmd5", "y"}}}},
         true,
         {},
         "",
         ""},
        {"nobody listens", "", Json{{"code", 0}, {"data", {{"readDrawActMd5", "abc"}}}}, false, {}, "", ""},
        {"refused", "", Json{{"code", 3}, {"data", {{"readDrawActMd5", "abc"}}}}, true, {}, "", ""},
        {"no data object",
         "",
         Json{{"code", 0}, {"data", Json::array({"readDrawActMd5"})}},
         true,
         {},
         "",
         ""},
        {"a stored table that is no object",
         R"(["abc"])",
         Json{{"code", 0}, {"data", {{"readDrawActMd5", "abc"}}}},
         true,
         {{T::readDrawActMd5, false}},
         "abc",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is written first and then loaded, which also drops the digests the previous
        // row left in the manager.
        PlayerInfo::Instance().Events().ActivityMD5Keys(c.stored);
        m.LoadData();
        Heard heard;
        // Declared after `heard`, so it is destroyed first and the callback cannot outlive the
        // vector it refers to. In the row where nobody listens it stays unconnected, and the
        // digest must then not be stored.
        eng::ScopedConnection listener;
        if (c.listening)
            listener = ActivityMD5Manager::OnReadMD5KeySuccess().subscribeScoped(
                [&heard](T type, bool unchanged) { heard.calls.emplace_back(type, unchanged); });
        // The reply is handed straight to the callback, so no server or frames are needed and the
        // results can be checked at once.
        m.OnCheckHasUpdateCallback(c.reply);
        EXPECT_EQ(heard.calls, c.heard);
        EXPECT_EQ(m.GetMD5Key(T::readDrawActMd5), c.drawAfter);
        EXPECT_EQ(m.GetMD5Key(T::readNewsMd5), c.newsAfter);
        // What is stored is in the profile too, and reads back after a restart.
        m.LoadData();
        EXPECT_EQ(m.GetMD5Key(T::readDrawActMd5), c.drawAfter);
    }
    // Empties the table in the shared profile and reloads, so no digest carries over into other
    // tests.
    PlayerInfo::Instance().Events().ActivityMD5Keys("");
    m.LoadData();
}

}  // namespace
