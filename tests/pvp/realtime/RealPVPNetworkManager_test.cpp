#include "pvp/realtime/RealPVPNetworkManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/LogCapture.h"

// Effect texts come from other phones' init packets: one that does not read is no list, not a throw.
TEST(RealPVPNetworkManager, EffectListsReadOnlyAsDecimalsJoinedByCommas) {
    struct Case {
        std::string text;
        std::vector<int> list;
        bool warned;
    };
    const Case cases[] = {
        {"", {}, false},   {"3", {3}, false},  {"3,7,12", {3, 7, 12}, false},
        {"3,x", {}, true}, {"3,", {}, true},   {",3", {}, true},
        {"-1", {}, true},  {"3 ,7", {}, true}, {"99999999999", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        testkit::LogCapture logs;
        EXPECT_EQ(RealPVPNetworkManager::ParseEffectList(c.text), c.list);
        EXPECT_EQ(logs.contains("does not read"), c.warned);
    }
}
