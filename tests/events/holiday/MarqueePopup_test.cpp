// The WeChat red-packet marquee: a usable share count rewrites the line, anything else keeps it.
#include "events/holiday/MarqueePopup.h"

#include <gtest/gtest.h>

#include "../../online/platform/PlatformFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "online/platform/CorvalaSDKController.h"
#include "testkit/LogCapture.h"

namespace {

TEST(MarqueePopupTest, OnlyAUsableAnswerRewritesTheLine) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("Marquee");
    auto& marquee = root.add<MarqueePopup>();
    auto& line = engine.world().create("Message", &root).add<ui::Label>();
    marquee.message1 = &line;
    line.text = "layout";
    testkit::LogCapture log;
    const char* bad[] = {R"({"result":{"redbag_count":25}})",
                         R"({"result":{"redbag_count":2.5,"is_avaiable":true}})",
                         R"({"result":{"redbag_count":"x","is_avaiable":true}})",
                         R"({"result":{"redbag_count":3,"is_avaiable":"maybe"}})",
                         "not json",
                         R"([1])"};
    for (const char* answer : bad) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(marquee.WXRedPackageShare(answer));
        EXPECT_EQ(line.text, "layout");
    }
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "get WXRedPackageShare error"));
    // Through the platform's event, as the receiver raises it.
    CorvalaSDKController::GetWXRedPackageShareCountEvent.invoke(
        R"({"result":{"redbag_count":25,"is_avaiable":"True"}})");
    EXPECT_EQ(marquee.hongbaoCount, 25);
    EXPECT_NE(line.text, "layout");
    EXPECT_NE(line.text.find("25"), std::string::npos);
}

class MarqueeAskingTest : public PlatformFixture {
  protected:
    int Asked() {
        int n = 0;
        for (const std::string& m : activityCalls()) n += m == "getWXRedPackageShareCount";
        return n;
    }
    // Runs the frames of the given seconds.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine.runFrame(0.1);
    }
};

// The platform is asked a second after the marquee shows and every minute after, also when it was
// hidden between two events.
TEST_F(MarqueeAskingTest, TheCountIsAskedEveryMinuteWhileTheMarqueeExists) {
    phone();
    eng::Node& root = engine.world().create("Marquee");
    root.add<MarqueePopup>();
    Run(0.5);
    EXPECT_EQ(Asked(), 0);
    Run(1.0);
    EXPECT_EQ(Asked(), 1);
    Run(60.0);
    EXPECT_EQ(Asked(), 2);
    root.activate(false);
    Run(120.0);
    EXPECT_EQ(Asked(), 2) << "hidden, the line is not seen";
    root.activate(true);
    Run(1.5);
    EXPECT_EQ(Asked(), 3) << "shown again, it asks again";
    root.activate(false);
    root.activate(true);
    Run(1.5);
    EXPECT_EQ(Asked(), 4) << "one schedule, however often it is shown";
    Run(60.0);
    EXPECT_EQ(Asked(), 5);
}

}  // namespace
