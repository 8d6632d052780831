/*
 * Checks when a video, an interstitial or a native ad may be requested, and how the result of a
 * video is passed on. The two fixture tests are tables: each row sets global state such as the
 * channel, the online settings and the tutorial flag, calls AdManager, and compares both the
 * answer and the number of calls the simulated phone recorded. Since those records can pile up
 * from row to row, the counts are taken as differences around each call. The last test works on
 * the VelmorAdManager singleton, with a subscribed handler that collects what it hears.
 */
#include "shop/ads/AdManager.h"

#include <map>
#include <set>
#include <string>

#include "shop/ads/AdsFixture.h"
#include "shop/ads/VelmorAdManager.h"

namespace {
using Settings = std::map<std::string, std::string>;
using Channel = Corvala::Channel;
}  // namespace

// Each refusal by a rule must come before the SDK is asked, so a row checks the number of HasVideo
// calls as well as the answer.
TEST_F(AdsTest, TheVideoRuleFollowsTutorialSwitchesAndAsksTheSdkLast) {
    struct Case {
        const char* name;
        Channel channel;
        bool tutorial, sim;
        Settings settings;
        // A reference to one of the named slots, which therefore has to outlive the table.
        const std::string& slot;
        bool ready;
        // The second flag tells two refusals apart: "no video ready" expects false after one SDK
        // call, "videos switched off" expects false with none.
        bool expected, sdkAsked;
    };
    // With no settings, videos are on but the two box switches are off. Apart from "no video
    // ready", every refused row has a ready video, so the refusal can only come from a rule. The
    // channel matters for the race box alone: on Google it needs neither SIM nor its own switch,
    // while the run box is refused there without a SIM just as elsewhere.
    const Case cases[] = {
        {"tutorial not done",
         Channel::CHANNEL_FREE,
         false,
         true,
         {},
         Corvala::videoAd_01,
         true,
         false,
         false},
        {"a ready video", Channel::CHANNEL_FREE, true, false, {}, Corvala::videoAd_01, true, true, true},
        {"no video ready", Channel::CHANNEL_FREE, true, false, {}, Corvala::videoAd_01, false, false, true},
        {"videos switched off",
         Channel::CHANNEL_FREE,
         true,
         true,
         {{"ShowVideoAd", "false"}},
         Corvala::videoAd_04,
         true,
         false,
         false},
        {"run box without SIM",
         Channel::CHANNEL_FREE,
         true,
         false,
         {{"VideoBoxOn", "true"}},
         Corvala::videoAd_07,
         true,
         false,
         false},
        {"run box without SIM on Google",
         Channel::CHANNEL_GOOGLE,
         true,
         false,
         {{"VideoBoxOn", "true"}},
         Corvala::videoAd_07,
         true,
         false,
         false},
        {"run box switch off",
         Channel::CHANNEL_FREE,
         true,
         true,
         {},
         Corvala::videoAd_07,
         true,
         false,
         false},
        {"run box on",
         Channel::CHANNEL_FREE,
         true,
         true,
         {{"VideoBoxOn", "true"}},
         Corvala::videoAd_07,
         true,
         true,
         true},
        {"race box needs its switch",
         Channel::CHANNEL_FREE,
         true,
         true,
         {},
         Corvala::videoAd_10,
         true,
         false,
         false},
        {"race box needs a SIM",
         Channel::CHANNEL_FREE,
         true,
         false,
         {{"RealPVPVideoBox", "true"}},
         Corvala::videoAd_10,
         true,
         false,
         false},
        {"race box on",
         Channel::CHANNEL_FREE,
         true,
         true,
         {{"RealPVPVideoBox", "true"}},
         Corvala::videoAd_10,
         true,
         true,
         true},
        {"race box on Google follows the video switch",
         Channel::CHANNEL_GOOGLE,
         true,
         false,
         {},
         Corvala::videoAd_10,
         true,
         true,
         true},
        {"race box on Google, videos off",
         Channel::CHANNEL_GOOGLE,
         true,
         true,
         {{"ShowVideoAd", "false"}, {"RealPVPVideoBox", "true"}},
         Corvala::videoAd_10,
         true,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All of this is global and would carry over from the row before, so every row sets each
        // value, even those that do not decide its outcome.
        Corvala::SetChannelForTests(c.channel);
        OnlineSettings::SetForTests(c.settings);
        Globals::hasSIM = c.sim;
        tutorialDone(c.tutorial);
        std::set<std::string> ready;
        // Only the row's own slot is made ready, so asking the SDK about a different slot would
        // turn an expected true into false.
        if (c.ready) ready.insert(c.slot);
        native::Simulator& sdk = phone(ready);
        // Taken after phone() and just before the call under test, so that neither the setup nor
        // earlier rows are counted.
        const std::size_t before = sdk.callsOf("HasVideo").size();
        EXPECT_EQ(AdManager::Instance().ShouldShowVedioAd(c.slot), c.expected);
        EXPECT_EQ(sdk.callsOf("HasVideo").size() - before, c.sdkAsked ? 1u : 0u);
    }
}

TEST_F(AdsTest, InterstitialAndNativeRequestsKeepTheirGates) {
    native::Simulator& sdk = phone({});
    // A fixed non-empty answer: when GetNativeads comes back empty below, a gate closed the
    // request and not the SDK.
    sdk.returns("GetNativeads", std::string("x|Title|icon.png|Maker|"));
    sdk.returns("HasInterstitialAds", native::Null{});
    sdk.returns("ShowNativeAds", native::Null{});
    sdk.returns("ClickNativeads", native::Null{});
    const std::string& slot = AdManager::Instance().gameoverNativeAd();
    struct Case {
        const char* name;
        bool tutorial, commit;
        Settings settings;
        // What the row expects of the two requests, in the order in which the loop makes them.
        bool interstitial, native;
    };
    // The gates differ: an unfinished tutorial stops only the interstitial, while the ad switch
    // and the suppression flag stop both requests.
    const Case cases[] = {
        {"open", true, false, {}, true, true},
        {"tutorial not done", false, false, {}, false, true},
        {"ads switched off", true, false, {{"AdSwitchOn", "false"}}, false, false},
        {"ads suppressed", true, true, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorialDone(c.tutorial);
        Corvala::commitUID = c.commit;
        OnlineSettings::SetForTests(c.settings);
        const std::size_t shown = sdk.callsOf("HasInterstitialAds").size();
        AdManager::Instance().ShowInterstitialadsIfNeed(Corvala::imageAd_03);
        // An interstitial has no return value to check here, so the SDK's HasInterstitialAds call
        // stands for it: one when the gates are open, none otherwise.
        EXPECT_EQ(sdk.callsOf("HasInterstitialAds").size() - shown, c.interstitial ? 1u : 0u);
        EXPECT_EQ(AdManager::Instance().GetNativeads(slot).empty(), !c.native);
        // Showing and clicking a native ad are forwarded whatever the gates say.
        const std::size_t shows = sdk.callsOf("ShowNativeAds").size(),
                          clicks = sdk.callsOf("ClickNativeads").size();
        AdManager::Instance().ShowNativeAds(slot);
        AdManager::Instance().ClickNativeAds(slot);
        EXPECT_EQ(sdk.callsOf("ShowNativeAds").size() - shows, 1u);
        EXPECT_EQ(sdk.callsOf("ClickNativeads").size() - clicks, 1u);
    }
    // The last row leaves this static flag true, and it would go on suppressing ads in tests that
    // run later in the process.
    Corvala::commitUID = false;
}

TEST(VelmorAdManager, AFacadeVideoEndsFinishedOnlyForTheExactWord) {
    VelmorAdManager& m = VelmorAdManager::instance();
    std::vector<std::pair<bool, int32_t>> heard;
    // Sent before anyone subscribes. The count of exactly four below also shows that this result
    // is not delivered late to the new handler.
    m.FyberWillFinishAd("finished", 3);  // no handler: nothing happens
    // The handler writes to heard by reference, so heard is declared before the subscription and
    // destroyed after it.
    auto sub =
        m.OnVideoAdFinished.subscribeScoped([&](bool f, int32_t from) { heard.emplace_back(f, from); });
    // All four words raise the event with their source number, 4, but only the first reports a
    // finished video. An empty text, a capital letter or a trailing space each make it false.
    for (const char* result : {"finished", "", "Finished", "finished "}) m.FyberWillFinishAd(result, 4);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], std::make_pair(true, 4));
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_FALSE(heard[i].first) << i;
    using F = VideoRequestFrom;
    // Whether a video counts as already seen depends only on where it was asked for: Front and
    // Shop say yes, the other three no.
    for (auto [from, seen] : {std::pair{F::None, false},
                              {F::Front, true},
                              {F::Shop, true},
                              {F::Box, false},
                              {F::RedPacket, false}}) {
        VelmorAdManager::VideoFrom = from;
        EXPECT_EQ(VelmorAdManager::AlreadySeeVideo(), seen) << static_cast<int>(from);
    }
    // VideoFrom is static and would otherwise keep RedPacket, the loop's last value, for whatever
    // runs next.
    VelmorAdManager::VideoFrom = F::None;
    EXPECT_FALSE(m.IsVideoAvailable(F::Front));
}
