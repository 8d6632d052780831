// The platform's feeds, activities, analytics, ads and pages: each answer text in, the fields it sets
// and the debug lines it writes out; each request's method, arguments and off-phone line.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/PlatformFixture.h"
#include "ui/framework/widgets/GameButtons.h"

namespace {

using R = CorvalaSDKController;
using Feeds = PlatformFixture;
using Tovrik::TimeSpan;

// A local date "days" from today in the form the feeds write.
std::string day(int days, bool dashed) {
    // Date() drops the time of day before the days are added, so the result is a calendar date
    // that does not depend on the hour. The dashed form is used by the notices, the plain
    // eight-digit one by the gift offer.
    const Tovrik::DateTime d = Tovrik::CDateTime::Now().Date() + TimeSpan::FromDays(days);
    char buf[16];
    std::snprintf(buf, sizeof buf, dashed ? "%04d-%02d-%02d" : "%04d%02d%02d", d.Year(), d.Month(), d.Day());
    return buf;
}

// find may give null when the SDK class has no simulator, and that counts as no calls, so a test
// can use this before anything has been scripted.
std::vector<native::Call> callsOf(const std::string& method) {
    auto* sim = native::Simulator::find(Corvala::SDK_CLASS);
    return sim ? sim->callsOf(method) : std::vector<native::Call>{};
}

TEST_F(Feeds, FeedbackSwitchesAreReadInOrderUntilTheFirstBadPiece) {
    // The pieces are packs, revival, feedback and phone, and each is stored as soon as it is read.
    // With "3||x||0||9" packs becomes 3, then x fails, and the other three keep their defaults
    // even though the 0 and the 9 are readable. A blank last piece is accepted as the phone text,
    // without an error.
    const struct {
        const char* text;
        int packs, revival, feedback;
        const char* phone;
        bool error;
    } cases[] = {
        {"0||1||0||12345", 0, 1, 0, "12345", false},
        {"1||2", 1, 2, 1, "400-000-0000", true},
        {"3||x||0||9", 3, 0, 1, "400-000-0000", true},
        {"1||1||1||", 1, 1, 1, "", false},
    };
    for (const auto& c : cases) {
        // The fields are static; without this reset, a case that stops early would show values
        // from the case before it instead of the defaults.
        Corvala::ResetForTests();
        logs.clear();
        Corvala::SplitFeedbackConfig(c.text);
        EXPECT_EQ(Corvala::show_packs, c.packs) << c.text;
        EXPECT_EQ(Corvala::show_revival_dialog, c.revival) << c.text;
        EXPECT_EQ(Corvala::show_feedback, c.feedback) << c.text;
        EXPECT_EQ(Corvala::service_phone, c.phone) << c.text;
        EXPECT_EQ(debugLine("Feedback SplitFeedbackConfig error"), c.error) << c.text;
    }
}

TEST_F(Feeds, TheSuperGiftIsOnSaleThroughItsLastDayAndNewOnlyOnce) {
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    // too short or 0: only the end date number changes
    for (const char* text : {"8||100||2||3||0", "8||100||2||3||2024011"}) {
        // The listener removes itself after one answer, so it has to be added again for each text.
        Corvala::AddSplitGivensForProductConfig();
        R::GetGivensForProductConfigEvent.invoke(text);
        EXPECT_FALSE(Corvala::activeSuperGift) << text;
        // The text carries a price of 8, but an end date shorter than eight digits stops the offer
        // from being taken over, so the earlier price of 20 stands.
        EXPECT_EQ(Corvala::superGiftPrice, 20) << text;
        EXPECT_TRUE(R::GetGivensForProductConfigEvent.empty()) << "one-shot";
    }
    EXPECT_EQ(Corvala::superGiftexpired, 2024011);

    // ends yesterday: the offer is over
    offers.canBuySuperGifts(true);
    Corvala::SplitGivensForProductConfig("8||100||2||3||" + day(-1, false));
    EXPECT_FALSE(offers.canBuySuperGifts());
    EXPECT_FALSE(Corvala::activeSuperGift);
    // The end date of a finished offer still reaches the profile, although its price is not taken.
    EXPECT_EQ(std::to_string(offers.superGiftexpired()), day(-1, false));
    EXPECT_TRUE(debugLine("GivensForProduct is end of time"));
    EXPECT_EQ(Corvala::superGiftPrice, 20);

    // ends today: on sale, new, may be bought; the same offer again changes nothing the purchase set
    const std::string today = "8||100||2||3||" + day(0, false);
    Corvala::SplitGivensForProductConfig(today);
    EXPECT_TRUE(Corvala::activeSuperGift);
    EXPECT_EQ(Corvala::superGiftPrice, 8);
    EXPECT_EQ(Corvala::superGiftCoins, 100);
    EXPECT_EQ(Corvala::superGiftBoards, 2);
    EXPECT_EQ(Corvala::superGiftKeys, 3);
    EXPECT_TRUE(offers.canBuySuperGifts());
    offers.canBuySuperGifts(false);  // bought
    // The same offer arriving again must not raise canBuySuperGifts, or every repeat of the feed
    // would let the player buy it once more.
    Corvala::SplitGivensForProductConfig(today);
    EXPECT_FALSE(offers.canBuySuperGifts());

    // a later feed without a whole end date, or a givens list whose coins entry carries none, changes
    // only the end date number: the offer on sale stays, and so does what the profile saw
    for (const std::string& later : {std::string("8||100||2||3||3"), std::string()}) {
        // Puts the offer back on sale before each later feed. Its end date is the one the profile
        // already holds, so the purchase flag stays down through this call as well.
        Corvala::SplitGivensForProductConfig(today);
        ASSERT_TRUE(Corvala::activeSuperGift);
        if (later.empty())
            Corvala::ReadGivensList(R"([{"gift_identifier":"coins","gift_count":5,"expired":"12"}])");
        else
            Corvala::SplitGivensForProductConfig(later);
        EXPECT_TRUE(Corvala::activeSuperGift) << later;
        // The coins entry carries "12" and the short text ends in 3; each number shows up in the
        // static field, while the profile keeps today's date.
        EXPECT_EQ(Corvala::superGiftexpired, later.empty() ? 12 : 3) << later;
        EXPECT_EQ(std::to_string(offers.superGiftexpired()), day(0, false)) << later;
        EXPECT_FALSE(offers.canBuySuperGifts()) << later;
    }

    // a bad piece withdraws the offer
    Corvala::SplitGivensForProductConfig("x||100||2||3||" + day(3, false));
    EXPECT_FALSE(Corvala::activeSuperGift);
    EXPECT_FALSE(offers.canBuySuperGifts());
    // Pieces missing altogether, month 13 with day 99, and a minus sign that brings the last piece
    // to eight characters: these withdraw the offer. That differs from a date that is merely too
    // short, which leaves the offer alone.
    for (const char* bad : {"8||100", "8||1||2||3||20241399", "8||1||2||3||-2024010"}) {
        // Raised again before each text, so that the check sees this text withdraw the offer and
        // not the one before.
        offers.canBuySuperGifts(true);
        Corvala::SplitGivensForProductConfig(bad);
        EXPECT_FALSE(offers.canBuySuperGifts()) << bad;
    }
}

TEST_F(Feeds, EachNoticeIsJudgedByItsOwnDates) {
    // Takes the window as day offsets from today and can leave off the fifth piece, the placement
    // tag.
    const auto text = [](int from, int to, bool placement = true) {
        return "Title||Body||" + day(from, true) + "||" + day(to, true) + (placement ? "||start" : "");
    };
    const struct {
        std::string text;
        bool flag, error;
        const char* placement;
    } cases[] = {
        {text(1, 3), false, false, "none"},        // starts tomorrow
        {text(-5, -1), false, false, "none"},      // ended yesterday
        {text(0, 0), true, false, "start"},        // starts and ends today
        {text(-2, 2, false), true, true, "none"},  // in its window, then no placement tag
        {text(-5, -1, false), false, false, "none"},
        {"Title||Body||2024-13-01||2024-12-01||start", false, true, "none"},
    };
    for (const auto& c : cases) {
        Corvala::ResetForTests();
        logs.clear();
        Corvala::AddSplitNoticeContentFromHuBeiConfigStart();
        // The flag starts as the opposite of what is expected, so a notice that never touched it
        // would fail the check.
        Corvala::isPushNotice = !c.flag;
        R::GetNoticeContentFromHuBeiEventStart.invoke(c.text);
        EXPECT_TRUE(R::GetNoticeContentFromHuBeiEventStart.empty());
        // The flag is settled before the placement is read. A notice inside its window without a
        // tag therefore ends with the flag up and an error, and one outside its window never gets
        // as far as missing the tag. The row with month 13 fails at the dates, before the flag,
        // and so keeps the preset value.
        if (!c.error || c.flag) {
            EXPECT_EQ(Corvala::isPushNotice, c.flag) << c.text;
        } else {
            EXPECT_TRUE(Corvala::isPushNotice) << "a failed notice keeps its flag: " << c.text;
        }
        EXPECT_EQ(Corvala::notice_identy, c.placement) << c.text;
        EXPECT_EQ(Corvala::notice_title, "Title") << c.text;
        EXPECT_EQ(logs.contains("NoticeContent error:"), c.error) << c.text;
    }
    // the shop notice keeps its own fields and lines
    Corvala::ResetForTests();
    // Raised by hand so that the two notices start out different: the shop text must fill the shop
    // fields and leave the start notice's title at its default.
    Corvala::isPushNotice = true;
    Corvala::SplitNoticeContentFromHuBeiConfig(text(-1, 1));
    EXPECT_TRUE(Corvala::isPushNoticeShop);
    EXPECT_EQ(Corvala::notice_identyShop, "start");
    EXPECT_EQ(Corvala::notice_titleShop, "Title");
    EXPECT_EQ(Corvala::notice_title, std::string(Corvala::kNoticeTitle));
    EXPECT_TRUE(debugLine("noticeContent titleShop:Title"));
    EXPECT_TRUE(debugLine("noticeContent notice_identyShop:start"));
}

TEST_F(Feeds, OnlyTheTextOneSwitchesTheSuperMysteryBoxOn) {
    receiver();
    for (const auto& [text, on] : std::vector<std::pair<std::string, bool>>{
             {"1", true}, {"true", false}, {" 1", false}, {"", false}}) {
        // One answer uses up the listener, so it is added for every text; the send after the loop
        // relies on none being left.
        Corvala::AddSetGaneBoxConfig();
        send("onGetBoxConfig", text);
        EXPECT_EQ(Corvala::activeSuperMysteryBox, on) << text;
        EXPECT_TRUE(debugLine("onGetBoxConfigEvent success"));
    }
    EXPECT_TRUE(debugLine("SuperMysteryBox  active"));
    EXPECT_TRUE(debugLine("SuperMysteryBox  did not  active"));
    // The loop logged the success line several times; without clearing, the check that it is
    // absent would find one of those.
    logs.clear();
    send("onGetBoxConfig", "1");  // nobody listens
    // The receiver still logs the message it got. Only the line written by the listener is absent,
    // and the message itself is simply dropped.
    EXPECT_TRUE(debugLine("onGetBoxConfigEvent 1.1"));
    EXPECT_FALSE(debugLine("onGetBoxConfigEvent success"));
}

TEST_F(Feeds, TheGivensListSetsTheGiftsItNamesWhole) {
    // A list with no entries leaves the gifts alone, so the coins keep the 9000 they started with.
    Corvala::ReadGivensList("[]");
    Corvala::ReadGivensList("");
    EXPECT_EQ(Corvala::superGiftCoins, 9000);
    // A count may arrive as a number or as digits in quotes: the keys come as "7" and the boards
    // as 4, and both are stored. An identifier outside the known gifts does not stop the list from
    // being read.
    Corvala::ReadGivensList(R"([{"gift_identifier":"coins","gift_count":5},)"
                            R"({"gift_identifier":"keys","gift_count":"7","expired":1},)"
                            R"({"gift_identifier":"hoverboard","gift_count":4,"expired":1},)"
                            R"({"gift_identifier":"gems","gift_count":9,"expired":1}])");
    EXPECT_EQ(Corvala::superGiftCoins, 9000) << "an entry without expired is skipped";
    EXPECT_EQ(Corvala::superGiftKeys, 7);
    EXPECT_EQ(Corvala::superGiftBoards, 4);
    // Broken JSON, an object in place of the list, a list element that is no object, and a count
    // with a fraction: each ends in the error line.
    for (const char* bad :
         {"{", "{\"a\":1}", "[1]", R"([{"gift_identifier":"keys","gift_count":1.5,"expired":1}])"}) {
        logs.clear();
        Corvala::ReadGivensList(bad);
        EXPECT_TRUE(logs.contains("GetGivens error:")) << bad;
    }
    // off the phone: the sample's coins, then its time stamp does not fit
    Corvala::ResetForTests();
    Corvala::getGivensForProduct("gift1");
    // Entries are applied as they are read, so the coins set before the failure stay set even
    // though the call ends in an error line.
    EXPECT_EQ(Corvala::superGiftCoins, 30000);
    EXPECT_EQ(Corvala::superGiftKeys, 6);
    EXPECT_TRUE(logs.contains("GetGivens error:"));
    // on the phone: the platform's answer
    phone().returns("getGivensForProduct",
                    std::string(R"([{"gift_identifier":"keys","gift_count":2,"expired":3}])"));
    Corvala::getGivensForProduct("gift1");
    EXPECT_EQ(Corvala::superGiftKeys, 2);
    EXPECT_TRUE(debugLine("propid:gift1givenString:" +
                          std::string(R"([{"gift_identifier":"keys","gift_count":2,"expired":3}])")));
}

TEST_F(Feeds, RequestsReachTheirMethodsOnThePhoneAndOnlyTheirLinesOffIt) {
    // One table serves both platforms. A null offLine means that no line is checked off the phone;
    // args is what the platform must receive. The method is the platform's spelling, which can
    // differ from the C++ name: NearBy asks for nearByPeople, StartDownLoad for StartDownload.
    const struct {
        const char* method;
        std::function<void()> run;
        const char* offLine;
        native::Args args;
    } cases[] = {
        {"showFeedbackPage", [] { Corvala::showFeedbackPage(); }, nullptr, {}},
        {"getGivensForProductCdn",
         [] { Corvala::getGivensForProductCdn(); },
         "Corvala.getGivensForProductCdn called: method will be ignored in simulator",
         {}},
        {"getNoticeFromHubei", [] { Corvala::getNoticeFromHubei(); }, nullptr, {}},
        {"getGameBoxConfig", [] { Corvala::getGameBoxConfig(); }, nullptr, {}},
        {"getActivityList", [] { Corvala::getActivityList(); }, "getActivityList !!!", {}},
        {"getActivityAward", [] { Corvala::getActivityAward("a7"); }, nullptr, {std::string("a7")}},
        {"showActivityView",
         [] { Corvala::showActivityView(12); },
         "editor call showactivityview",
         {int32_t{12}}},
        {"HasVideo",
         [] { (void)Corvala::HasVideoAd(Corvala::videoAd_04); },
         "hasVideoAd ignore ",
         {Corvala::videoAd_04}},
        {"ShowVideo",
         [] { Corvala::ShowVideo(Corvala::videoAd_04); },
         "ShowVideo ignore ",
         {Corvala::videoAd_04}},
        {"ShowNativeAds", [] { Corvala::ShowNativeads("n1"); }, "ShowNativeads ignore ", {std::string("n1")}},
        {"ShowGuangDongFlow", [] { Corvala::showGuangdongFlow(); }, "editor call showGuangdongFlow", {}},
        {"StartDownload",
         [] { Corvala::StartDownLoad("p", "https://d/x.apk"); },
         nullptr,
         {std::string("p"), std::string("https://d/x.apk")}},
        {"onEvent_Pause",
         [] { Corvala::OnEvent_Pause("Shop"); },
         "eventId_onpause:Shop",
         {std::string("Shop")}},
        {"onEvent_Resume",
         [] { Corvala::OnEvent_Resume("Shop"); },
         "eventId_onresume:Shop",
         {std::string("Shop")}},
        {"onActionReportEvent",
         [] { Corvala::onActionReportEvent(); },
         "Corvala.onActionReportEvent called: method will be ignored in simulator",
         {}},
        {"reportUserGameData",
         [] { Corvala::reportUserGameData("viravev_awards_bag", "awards", "p1"); },
         nullptr,
         {std::string("viravev_awards_bag"), std::string("awards"), std::string("p1")}},
        {"CheckSurveyInfo", [] { Corvala::CheckSurveyInfo(4); }, nullptr, {int32_t{4}}},
        {"ShowSurveyView", [] { Corvala::ShowSurveyView(4); }, "editor call ShowSurveyView", {int32_t{4}}},
        {"ForumDize", [] { Corvala::ForumDize(); }, nullptr, {}},
        {"showAboutUs", [] { Corvala::ShowAboutUs(); }, nullptr, {}},
        {"goToUpdateGame", [] { Corvala::goToUpdateGame(); }, nullptr, {}},
        {"nearByPeople", [] { Corvala::NearBy(); }, nullptr, {}},
    };
    // This round has to come before phone(): the check after it demands that not one native call
    // was recorded.
    for (const auto& c : cases) {
        logs.clear();
        c.run();
        if (c.offLine) {
            EXPECT_TRUE(debugLine(c.offLine)) << c.method;
        }
    }
    EXPECT_TRUE(native::Simulator::allCalls().empty());
    phone();
    for (const auto& c : cases) {
        // HasVideo is the one method here whose answer is used, as a yes or no; the rest are
        // scripted with null.
        const bool answersYes = std::string(c.method) == "HasVideo";
        native::Simulator::forClass(Corvala::SDK_CLASS)
            .returns(c.method, answersYes ? native::Value(true) : native::Value(native::Null{}));
        c.run();
        const auto calls = callsOf(c.method);
        // Exactly one call is expected, which also means that a platform method may stand in the
        // table just once; a second row for it would find two calls.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].args, c.args) << c.method;
    }
    // a survey id of 0 opens nothing
    Corvala::ShowSurveyView(0);
    // The single call is the one with id 4 from the table, so the 0 never reached the platform.
    EXPECT_EQ(callsOf("ShowSurveyView").size(), 1u);
}

TEST_F(Feeds, FailedVideoAndShareCallsAreLoggedAsTheyStandAndADownloadOnlyOnThePhone) {
    const std::string download = "StartDownLoad pid:p url:https://d/x.apk";
    Corvala::StartDownLoad("p", "https://d/x.apk");
    // Off the phone the download request leaves no trace in the log, unlike most requests in the
    // table above.
    EXPECT_FALSE(debugLine(download));
    phone();
    Corvala::StartDownLoad("p", "https://d/x.apk");
    EXPECT_TRUE(debugLine(download));
    const struct {
        const char* method;
        // A thrown exception counts as no video for HasVideoAd, so its caller gets false and no
        // exception.
        std::function<void()> run;
    } cases[] = {
        {"HasVideo", [] { EXPECT_FALSE(Corvala::HasVideoAd(Corvala::videoAd_04)); }},
        {"ShowVideo", [] { Corvala::ShowVideo(Corvala::videoAd_04); }},
        {"getShareUrl", [] { Corvala::getShareUrl(); }},
        {"readInviteData", [] { Corvala::readInviteData(); }},
        {"JoinQQGroup", [] { Corvala::JoinQQGroup("g", "a", "i"); }},
    };
    for (const auto& c : cases) {
        native::Simulator::forClass(Corvala::SDK_CLASS)
            .throws(c.method, "java.lang.IllegalStateException: down");
        logs.clear();
        c.run();
        // One line per failure: a wrapper that logged the error a second time, or added a line of
        // its own, would fail here.
        ASSERT_EQ(logs.lines().size(), 1u) << c.method;
        EXPECT_NE(logs.lines()[0].text.find("see log --- java.lang.IllegalStateException: down"),
                  std::string::npos)
            << logs.lines()[0].text;
    }
}

TEST_F(Feeds, OffThePhoneAnalyticsLinesLeaveOutWhatOnlyThePlatformNeeds) {
    // Of the five arguments the line shows 5, 2 and 30; the 77 and the "m" are left out.
    Corvala::OnEvent_RoundFlow(5, 2, 77, 30, "m");
    EXPECT_TRUE(debugLine("score:5 rank: 2 goldNumber: 30"));
    // The line does not follow the argument order: the last argument, 4, is printed as the money
    // type, before the level 9, and the 3 is not printed at all.
    Corvala::OnEvent_ItemMoneyFlow(1, 10011, 2, 300, 3, 9, 4);
    EXPECT_TRUE(debugLine("iGoodsType:1 iGoodsId: 10011 Count: 2 iMoney: 300 iMoneyType: 4 level: 9"));
    Corvala::OnEvent_MoneyFlow(1, 50, 10, 3, 2, 7, "p9", "A|B");
    EXPECT_TRUE(
        debugLine("addOrReduce:1 afterMoney: 50 iMoney: 10 reason: 3 iMoneyType: 2 level: 7 productId: p9 "
                  "purchaseScene: A|B"));
    Corvala::OnEvent_SimpleStr("Ev", "K", "V", "secret-info");
    EXPECT_TRUE(debugLine("eventId:Ev  key:K value:V"));
    // The fourth argument is for the platform alone and must not show up in any log line.
    EXPECT_FALSE(logs.contains("secret-info"));
    const Corvala::EventParameters two{{"a", int32_t{1}}, {"b", std::string("x")}};
    Corvala::OnEvent("Open", &two);
    EXPECT_TRUE(debugLine("eventId: Open  count:2"));
    // A null parameter list is allowed and is logged as a count of 0, like a list without entries.
    Corvala::OnEvent("Open", nullptr);
    EXPECT_TRUE(debugLine("eventId: Open  count:0"));
    EXPECT_TRUE(native::Simulator::allCalls().empty());
}

TEST_F(Feeds, AFreeFormEventSendsOneMapOfOneToTenEntries) {
    // An event needs two native classes besides the SDK: a HashMap to fill and a String for each
    // key. They are set up first so that building the map finds them.
    phone().returns("onEvent", native::Null{}).returns("put", native::Null{});
    native::Simulator::forClass("java.util.HashMap").returns("put", native::Null{});
    native::Simulator::forClass("java.lang.String");
    // The counts on both sides of each limit: 0 and 11 send nothing, 1 and 10 are sent.
    for (const std::size_t count : {0u, 1u, 10u, 11u}) {
        Corvala::EventParameters params;
        for (std::size_t i = 0; i < count; ++i) params.emplace_back("k" + std::to_string(i), int32_t(i));
        // Calls add up over the rounds, so each round compares with the number recorded before it.
        const std::size_t before = callsOf("onEvent").size();
        Corvala::OnEvent("E", &params);
        const bool sent = count >= 1 && count <= 10;
        ASSERT_EQ(callsOf("onEvent").size(), before + (sent ? 1 : 0)) << count;
        if (!sent) continue;
        const auto& map = native::Simulator::forClass("java.util.HashMap");
        const auto puts = map.callsOf("put");
        // The simulator is per class and not per map, so puts from an earlier round may be
        // included; hence at least count, and the newest entry is read from the back.
        ASSERT_GE(puts.size(), count);
        // the entries in their order, each key as a platform string
        const auto& last = puts.back();
        // Values run from 0, so the last put of a ten-entry event must carry 9. This would fail if
        // the entries were sent in another order.
        EXPECT_EQ(last.args[1], native::Value(int32_t(count - 1)));
        EXPECT_EQ(std::get<native::ObjectRef>(last.args[0]).className, "java.lang.String");
        EXPECT_EQ(std::get<native::ObjectRef>(callsOf("onEvent").back().args[1]).className,
                  "java.util.HashMap");
    }
}

TEST_F(Feeds, InterstitialsAreForPlayersWhoPaidNoMoreThanTheSetting) {
    phone().returns("HasInterstitialAds", native::Null{});
    PlayerInfoPurchases& purchases = PlayerInfo::Instance().Purchases();
    // With the default setting a total of 1 still gets the ad and 2 does not, so the limit itself
    // is included.
    for (const auto& [paid, shown] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, false}}) {
        purchases.TotalPay(paid);
        const std::size_t before = callsOf("HasInterstitialAds").size();
        Corvala::GotoInterstitialads(Corvala::imageAd_01);
        EXPECT_EQ(callsOf("HasInterstitialAds").size(), before + (shown ? 1 : 0)) << paid;
    }
    // The total is still 2 from the last round. Under a limit of 5 it passes, which adds a third
    // call to the two made for 0 and 1.
    OnlineSettings::SetForTests({{"IntersitialAdsTotalPay", "5"}});
    Corvala::GotoInterstitialads(Corvala::imageAd_01);
    EXPECT_EQ(callsOf("HasInterstitialAds").size(), 3u);
    OnlineSettings::ResetForTests();
}

TEST_F(Feeds, ANativeAdNeedsFiveFieldsAndBorrowsItsPictureForAMissingIcon) {
    EXPECT_FALSE(Corvala::ReadNativeAd("").has_value());
    // Four fields are refused; one more bar makes a fifth, blank field, and that is enough. The
    // blank one is the icon, which then takes the picture's value.
    EXPECT_FALSE(Corvala::ReadNativeAd("0|T|pic|Adv").has_value());
    const auto ad = Corvala::ReadNativeAd("0|T|pic|Adv|");
    ASSERT_TRUE(ad.has_value());
    EXPECT_EQ(ad->title, "T");
    EXPECT_EQ(ad->advertiser, "Adv");
    EXPECT_EQ(ad->icon, "pic");
    EXPECT_EQ(Corvala::ReadNativeAd("0|T|pic|Adv|ico")->icon, "ico");
    EXPECT_EQ(Corvala::GetNativeads("n"), "") << "off the phone there is no ad";
}

TEST_F(Feeds, TheGoogleChannelPlaysItsOwnFirstSlots) {
    // Copies, because UpdateGoogleAdBlockId overwrites the static slots and the comparison below
    // needs their earlier values.
    const std::string main01 = Corvala::videoAd_01, main09 = Corvala::videoAd_09, image = Corvala::imageAd_03;
    for (const std::string& id : {Corvala::videoAd_01, Corvala::videoAd_07, Corvala::imageAd_01}) {
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(std::count(id.begin(), id.end(), '-'), 1);
    }
    EXPECT_EQ(Corvala::videoAd_12.size(), 22u);
    phone().returns("getChannel", std::string("CHANNEL_GOOGLE"));
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE);
    Corvala::UpdateGoogleAdBlockId();
    EXPECT_NE(Corvala::videoAd_01, main01);
    EXPECT_NE(Corvala::imageAd_03, image);
    // Not every slot changes: 01 and 08 get values for this channel, while 09 keeps the one it
    // shares with the others.
    EXPECT_EQ(Corvala::videoAd_09, main09);
    EXPECT_EQ(Corvala::videoAd_08, "nonono");
    Corvala::ResetForTests();
    // The replaced slots outlive the call that set them, so the reset has to bring back the main
    // values for the tests that follow.
    EXPECT_EQ(Corvala::videoAd_01, main01);
}

TEST_F(Feeds, AVideoRewardResumesTheRunUnlessAPausedScreenHoldsIt) {
    receiver();
    std::vector<std::string> rewarded;
    // Records what the listeners are given, to show that a reward is passed on whatever the slot
    // text is.
    R::VideoFinishEvent.subscribe([&](const std::string& t) { rewarded.push_back(t); });
    // The scale is the one expected after the reward: time runs again in a run or with no screen
    // at all, and stays at 0 while the pause screen is on top or the hoverboard popup is queued.
    const struct {
        const char* top;
        const char* popup;
        float scale;
    } cases[] = {
        {"IngameUI", "", 1.0f}, {"PauseUI", "", 0.0f}, {"FrontUI", "HoverboardPopup", 0.0f}, {"", "", 1.0f}};
    for (const auto& c : cases) {
        UIScreenController::topScreenName = c.top;
        UIScreenController::popupQueue =
            *c.popup ? std::vector<std::string>{c.popup} : std::vector<std::string>{};
        send("OnStopGame", Corvala::videoAd_04);
        EXPECT_EQ(eng::Time::timeScale(), 0.0f);
        send("OnVideoReward", "not-a-slot");
        EXPECT_EQ(eng::Time::timeScale(), c.scale) << c.top << c.popup;
        EXPECT_EQ(rewarded.back(), "not-a-slot");
        // The refresh message sets time running in every case, including the two where the reward
        // left it stopped.
        send("OnVideoRefreshUI");
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
    UIScreenController::topScreenName.clear();
    UIScreenController::popupQueue.clear();
    // The flag is shared by the whole process, so it is lowered before the message and again after
    // the check.
    TrafficButtonHelper::hasGuangdongFlow = false;
    send("OnHasGuangdongFlow", "");
    EXPECT_TRUE(TrafficButtonHelper::hasGuangdongFlow);
    TrafficButtonHelper::hasGuangdongFlow = false;
}

TEST_F(Feeds, ThePointsWallPaysAPositiveNumberOfKeysThatTheBalanceCanHold) {
    receiver();
    PlayerInfo& profile = PlayerInfo::Instance();
    eng::Node& menu = engine.world().create("MenuUI");
    UIScreenController& screens = menu.add<UIScreenController>();
    engine.runFrame(1.0 / 60);
    // Keeps slide-ins in the queue instead of letting them play, so that they can be counted.
    screens.HoldSlideInsForTests();
    profile.amountOfKeys(3);
    send("OnReportViravevIntegralWallGetRaward", "5");
    EXPECT_EQ(profile.amountOfKeys(), 8);
    EXPECT_EQ(screens.slideInsWaiting(), 0u) << "the banner waits half a second";
    // Forty frames are about 0.67 s, past the half second after which the banner is queued.
    for (int i = 0; i < 40; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(screens.slideInsWaiting(), 1u);
    // The balance is 8 by now. Zero, a negative number and text that is no number pay nothing, and
    // neither does the largest int, since adding it to 8 would overflow; the reward is refused
    // whole and not cut down to fit.
    for (const char* text : {"0", "-4", "five", "", "2147483647"}) {
        send("OnReportViravevIntegralWallGetRaward", text);
        EXPECT_EQ(profile.amountOfKeys(), 8) << text;
    }
}

TEST_F(Feeds, TheForumPopupPassesEveryGateInOrder) {
    phone().returns("SetBBSPopupFlag", native::Null{}).returns("isServerReachable", true);
    // The forum switch is an online setting, so opening it means replacing the settings; the last
    // case closes it again by setting an empty list.
    const auto open = [] { OnlineSettings::SetForTests({{"isBBS_forumDize", "true"}}); };
    const struct {
        const char* name;
        std::function<void()> setup;
        bool called;
    } cases[] = {
        {"all pass", [] {}, true},
        {"Google channel", [] { Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE); }, false},
        {"CM channel", [] { Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CM); }, false},
        {"CU channel", [] { Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_CU); }, false},
        {"no SIM", [] { Globals::hasSIM = false; }, false},
        {"server unreachable",
         [] { native::Simulator::forClass(Corvala::SDK_CLASS).returns("isServerReachable", false); }, false},
        {"forum switch off", [] { OnlineSettings::SetForTests({}); }, false},
    };
    for (const auto& c : cases) {
        // Every gate is opened again before the case closes one, so a call that does not happen
        // can be put down to that gate. This matters for the server and SIM cases, which would
        // otherwise keep the later ones shut.
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
        Globals::hasSIM = true;
        native::Simulator::forClass(Corvala::SDK_CLASS).returns("isServerReachable", true);
        open();
        c.setup();
        const std::size_t before = callsOf("SetBBSPopupFlag").size();
        Corvala::SetBBSPopupFlag(true);
        EXPECT_EQ(callsOf("SetBBSPopupFlag").size(), before + (c.called ? 1 : 0)) << c.name;
    }
    Globals::hasSIM = false;
    OnlineSettings::ResetForTests();
}

TEST_F(Feeds, TheLuckyWheelOpensOnlyAWebAddressAndOnlyOnXiaomi) {
    phone().returns("ShowBigWheel", native::Null{});
    OnlineSettings::SetForTests({{"XM_URL", "https://wheel.example/a"}});
    Corvala::ShowBigWheel();
    // The address is a good one here, so it is the channel that holds the call back.
    EXPECT_TRUE(callsOf("ShowBigWheel").empty()) << "not the Xiaomi channel";
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_XM);
    Corvala::ShowBigWheel();
    ASSERT_EQ(callsOf("ShowBigWheel").size(), 1u);
    EXPECT_EQ(callsOf("ShowBigWheel")[0].args, (native::Args{std::string("https://wheel.example/a")}));
    // Three other schemes and an http address without a host. The count stays at the 1 from the
    // good address, so none of them reached the platform.
    for (const char* url : {"javascript:alert(1)", "file:///data/x", "intent://x", "http://"}) {
        OnlineSettings::SetForTests({{"XM_URL", url}});
        Corvala::ShowBigWheel();
        EXPECT_EQ(callsOf("ShowBigWheel").size(), 1u) << url;
    }
    OnlineSettings::ResetForTests();
}

TEST_F(Feeds, NearbyPlayersReachTheFriendSystemOnlyFromASuccessfulAnswer) {
    SocialSystemManager& friends = SocialSystemManager::Instance();
    GFellowRequestInfo old;
    old.Id = "old";
    // One known player to start with, so that the list is not empty when the refused answer
    // arrives.
    friends.NearList = {old};
    Corvala::AddGetNearPeople();
    R::GetSearchNearBySuccessEvent.invoke(
        R"({"error_code":1,"data":{"contents":[{"playerId":"a","distance":3}]}})");
    EXPECT_TRUE(R::GetSearchNearBySuccessEvent.empty()) << "it leaves after one answer";
    EXPECT_EQ(friends.NearList.size(), 1u);
    Corvala::AddGetNearPeople();
    // An answer without an error_code counts as successful. It replaces the list instead of adding
    // to it: the old player is gone and the three sent are there, the one without an id in its
    // place. The distance 3.5 becomes 3500.
    R::GetSearchNearBySuccessEvent.invoke(
        R"({"data":{"contents":[{"playerId":"a","distance":3.5},{"distance":1},{"playerId":"b"}]}})");
    ASSERT_EQ(friends.NearList.size(), 3u) << "a player without an id is listed as sent";
    EXPECT_EQ(friends.NearList[0].Id, "a");
    EXPECT_EQ(friends.NearList[0].Distance, 3500) << "kilometres as metres";
    EXPECT_EQ(friends.NearList[1].Id, "");
    // A list instead of an object, text that is no JSON, and an error code that is no number. The
    // three players from the good answer stay, so a failed search does not empty the list.
    for (const char* bad : {"[1]", "nope", "{\"error_code\":\"x\"}"}) {
        Corvala::AddGetNearPeople();
        R::GetSearchNearBySuccessEvent.invoke(bad);
        EXPECT_EQ(friends.NearList.size(), 3u) << bad;
    }
    // The friend system is a single shared instance, so the players added here would be seen by
    // later tests.
    friends.NearList.clear();
}

}  // namespace
