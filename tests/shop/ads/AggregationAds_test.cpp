/*
 * Exercises the aggregation advert classes where no real SDK answers. Requests must create the
 * named scene object that receives callbacks, log themselves and return neutral values. Callback
 * texts sent to those objects by name must be split into fields and handed to the listeners. The
 * SDK's state is shared by all tests here, so the fixture resets it before and after each one.
 */
#include "shop/ads/AggregationAds.h"

#include <string>
#include <vector>

#include "engine/native/Receivers.h"
#include "framework/EngineFixture.h"

namespace {
using namespace AggregationAdsSDK;

// The listeners set in the tests write into the fixture's own list, so the reset in TearDown runs
// while that list still exists.
class AggregationAdsTest : public EngineFixture {
  protected:
    std::vector<std::string> heard;
    void SetUp() override { ResetForTests(); }
    void TearDown() override { ResetForTests(); }
    // Looks only at root nodes and skips destroyed ones, so leftovers of an earlier reset are not
    // counted.
    int objectsNamed(const char* name) {
        int n = 0;
        for (const auto& root : world.roots()) n += !root->isDestroyed() && root->name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(AggregationAdsTest, RequestsMakeOneReceiverEachAndAnswerNeutrally) {
    AggregationBannerAd::LoadAndShow("b1");
    AggregationBannerAd::SetDebug(true);
    EXPECT_FALSE(AggregationVideoAd::IsAvailable("v1"));
    EXPECT_FALSE(AggregationVideoAd::IsAvailable("v1"));
    EXPECT_FALSE(AggregationInterstitialAd::IsAvailable("i1"));
    AggregationVideoAd::SetDebug(false);
    // Two banner calls and three video calls came before, so a count of 1 shows that later calls
    // reuse the first object.
    EXPECT_EQ(objectsNamed("AggregationBannerAd"), 1);
    EXPECT_EQ(objectsNamed("AggregationVideoAd"), 1);
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "AggregationBannerAd:LoadAndShow"));
    // The flag is logged as "False" with a capital letter, not as 0 or "false".
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "AggregationVideoAd:SetDebug:False"));

    AggregationInterstitialAd::Preload("i1");
    EXPECT_EQ(objectsNamed("AggregationNativeAd"), 0)
        << "only the native operations make the native receiver";
    // The block id passed in does not matter here: the answer is fixed demo data. The
    // cross-promotion call below differs and gives back the id it was asked for.
    const NativeAdDataInfo demo = AggregationNativeAd::GetNativeAdData("anything");
    EXPECT_EQ(demo.blockid, "demo_blockid");
    EXPECT_EQ(demo.rating, 5);
    EXPECT_EQ(demo.mainfigureLocalImgUrls.size(), 2u);
    EXPECT_EQ(objectsNamed("AggregationNativeAd"), 1);
    EXPECT_EQ(Ads::CrossPromoteAd::GetCustomAdData("c1").blockid, "c1");
}

// No request is made in this test; setting the listeners is enough for messages to arrive.
TEST_F(AggregationAdsTest, CallbackMessagesReachTheirListenersFieldByField) {
    AggregationVideoAd::SetVideoAdListener([&](const std::string& msg, const std::string& block) {
        heard.push_back("video " + msg + " " + block);
    });
    AggregationBannerAd::SetBannerAdLoadFailListener(
        [&](const std::string& block, const std::string& plat, const std::string& error) {
            heard.push_back("banner " + block + "|" + plat + "|" + error);
        });
    AggregationInterstitialAd::SetInterstitialListener(
        [&](const std::string& state, const std::string& block) {
            heard.push_back("inter " + state + " " + block);
        });
    // Video and interstitial texts are split at a comma, banner texts at "<&&>". The last row has
    // no comma, so the interstitial listener is not called.
    const std::vector<std::tuple<const char*, const char*, std::string>> messages = {
        {"AggregationVideoAd", "SetCallback",
         std::string(AggregationVideoAdkCallback::AggregationVideoAdCanSendReward) + ",v7"},
        {"AggregationBannerAd", "SetBannerAdLoadFailCallback", "b2<&&>net<&&>no fill"},
        {"AggregationBannerAd", "SetBannerAdLoadFailCallback", "b3<&&>net"},    // one field short: dropped
        {"AggregationBannerAd", "SetBannerAdDidPresentCallback", "b2<&&>net"},  // no listener: nothing
        {"AggregationInterstitialAd", "SetCallback", "no comma"},
    };
    for (const auto& [receiver, method, text] : messages) native::sendMessage(receiver, method, text);
    // Messages are delivered with the frames that follow, so the list is compared only after these
    // have run.
    frames(2);
    // The exact list also proves what was dropped: five messages were sent and two were heard, in
    // the order of sending.
    EXPECT_EQ(heard, (std::vector<std::string>{"video AggregationVideoAdCanSendReward v7",
                                               "banner b2|net|no fill"}));
}
}  // namespace
