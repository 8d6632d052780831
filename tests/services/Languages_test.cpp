// The services answer each text a player reads in the language the request asks by its Accept-Language
// header: the same request asked in English and in Chinese gets each (over a real loopback socket), the
// signed list is signed over what is sent, the digests and the lottery's key move with the language so
// a cache of the other language is read again, and an operator's file may give a text as a plain string
// or as an object of languages. Unknown and malformed languages fall back to English, then Chinese.
#include "services/Languages.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/activities/ActivityDataManager.h"
#include "online/social/SocialManager.h"
#include "services/ActivityList.h"
#include "services/GameApi.h"
#include "services/GameApiReplies.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using services::Languages;
using Json = nlohmann::ordered_json;

struct LanguagesApi {
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server{[] {
        services::HttpServer::Limits l;
        l.keepAliveRequests = 100;
        return l;
    }()};
    services::GameApi api{server, store, [this] {
                              services::GameApi::Config c;
                              c.dataDir = dir.path();
                              c.challengeFile = dir.file("challenge.json");
                              c.now = [] { return std::int64_t{1767225600}; };  // 2026-01-01 00:00 UTC
                              return c;
                          }()};
    httplib::Client client{"127.0.0.1", server.port()};

    // A POST asking for the language (no header when empty).
    std::string post(const std::string& path, httplib::Params form, const std::string& language) {
        httplib::Headers headers;
        if (!language.empty()) headers.emplace("Accept-Language", language);
        const auto r = client.Post(path, headers, form);
        return r ? r->body : std::string();
    }
};

// A form signed as the game signs it over the named fields.
httplib::Params signedForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    static int made = 0;
    const std::string identifier = "device-" + std::to_string(++made);
    std::string text = identifier;
    for (const auto& [k, v] : fields) text += v;
    httplib::Params p(fields.begin(), fields.end());
    p.emplace("identifier", identifier);
    p.emplace("checksum", SocialManager::GetChecksum(text));
    return p;
}

std::string listBody(const std::string& reply) {
    return reply.substr(reply.find('\n') + 1);
}

}  // namespace

TEST(Languages, TheHeaderAsksItsLanguagesBestFirstAndDropsWhatDoesNotParse) {
    const struct {
        const char* header;
        std::vector<std::string> asked;
    } cases[] = {
        {"en", {"en"}},
        {"zh-CN", {"zh"}},
        {"ZH_tw", {"zh"}},
        {"zh-Hans-CN, en;q=0.5", {"zh", "en"}},
        {"fr;q=0.9, en;q=0.5, zh;q=0.8", {"fr", "zh", "en"}},
        {"en;q=0.5, zh;q=0.5", {"en", "zh"}},  // a tie keeps the order
        {"zh, zh-CN, en", {"zh", "en"}},       // asked twice counts where first asked
        {"", {}},
        {"*", {}},
        {"en;q=0", {}},
        {"en;q=abc, zh;q=1.5, x;q=0.5", {}},
        {"en-, -en, e, en--US, \xff\xfe", {}},
        {" , ,en ,", {"en"}},
        {"de;Q=0.7,en-GB;q=0.800", {"en", "de"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(Languages::FromHeader(c.header).asked(), c.asked);
    }
    // A header longer than any browser sends is read no further than its bound, and asks at most eight.
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "en-US,";
    EXPECT_EQ(Languages::FromHeader(many).asked(), std::vector<std::string>{"en"});
    std::string distinct;
    for (char a = 'a'; a <= 'z'; ++a) distinct += std::string("x") + a + ",";
    EXPECT_EQ(Languages::FromHeader(distinct).asked().size(), Languages::kMaxAsked);
}

TEST(Languages, ATextIsItsStringOrTheAskedLanguageThenEnglishThenChineseThenTheFirst) {
    const Json both = services::Bilingual("长城", "Great Wall");
    const Json french = Json{{"fr", "Muraille"}, {"zh", "长城"}};
    const Json foreign = Json{{"de", "Mauer"}, {"fr", "Muraille"}};
    const struct {
        const char* header;
        const Json& text;
        const char* picked;
    } cases[] = {
        {"en", both, "Great Wall"},    {"zh-CN", both, "长城"},  {"", both, "Great Wall"},
        {"fr", both, "Great Wall"},    {"fr, zh", both, "长城"}, {"en", french, "长城"},
        {"fr-CA", french, "Muraille"}, {"zh", foreign, "Mauer"}, {"fr", foreign, "Muraille"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + c.text.dump());
        EXPECT_EQ(Languages::FromHeader(c.header).pick(c.text), c.picked);
    }
    const Languages english = Languages::FromHeader("en");
    EXPECT_EQ(english.pick(Json("只有中文")), "只有中文") << "a plain string is sent as it stands";
    for (const Json& odd : {Json(5), Json(), Json::array({"en"}), Json::object(), Json{{"en", 3}}})
        EXPECT_EQ(english.pick(odd), "") << odd.dump();

    // Resolving a document touches only texts by language: an object of other keys stays as it is.
    Json doc = {{"title", both},
                {"id", Json{{"id", "5"}}},
                {"list", Json::array({Json{{"name", french}}, Json{{"en", 1}, {"zh", "x"}}})}};
    english.resolve(doc);
    EXPECT_EQ(doc.dump(),
              Json({{"title", "Great Wall"},
                    {"id", Json{{"id", "5"}}},
                    {"list", Json::array({Json{{"name", "长城"}}, Json{{"en", 1}, {"zh", "x"}}})}})
                  .dump());
}

// Each path whose reply holds texts, asked in English and in Chinese: no Chinese character in the English
// reply, and the Chinese text of each in the Chinese reply.
TEST(Languages, TheSameRequestInEnglishAndInChineseGetsEachLanguage) {
    LanguagesApi a;
    const struct {
        const char* path;
        httplib::Params form;
        const char* chinese;
        const char* english;
    } cases[] = {
        {"/game/getnewactivity",
         {{"userid", "7"}, {"t", "c"}, {"version", "1.0"}},
         "长城收集赛",
         "Great Wall Collection"},
        {"/game/getActivityConfig", {}, "活动公告", "News"},
        {"/game/readDrawAct", signedForm({{"userid", "7"}, {"t", "c"}, {"version", "1.0"}}), "幸运转盘",
         "Lucky Wheel"},
        {"/game/startDrawGoods", {}, "钥匙", "Keys"},
        {"/game/getTreasureProb", {{"type", "1"}}, "累积登录", "Login Rewards"},
        {"/game/getDrawConfig", signedForm({{"userid", "7"}, {"t", "c"}, {"version", "1.0"}}),
         "神秘角色弗兰克", "Mystery Character Frank"},
        {"/game/challenge", signedForm({{"userid", "7"}, {"t", "c"}}), "本月挑战赛",
         "This Month's Challenge"},
        {"/photon/getPvpInfo", {{"userid", "7"}}, "青铜", "Bronze"},
        {"/game/gift", {}, "永久双倍金币", "Double Coins Forever"},
        {"/game/getLimitMissionAct", {}, "新春节日任务", "New Year Tasks"},
        {"/game/getSpringRedPackAct", {}, "每天可以免费打开2个红包", "Open 2 red packets free every day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string english = a.post(c.path, c.form, "en");
        const std::string chinese = a.post(c.path, c.form, "zh-CN,zh;q=0.9");
        EXPECT_FALSE(testkit::hasCjk(english)) << english;
        EXPECT_NE(english.find(c.english), std::string::npos) << english;
        EXPECT_NE(chinese.find(c.chinese), std::string::npos) << chinese;
        EXPECT_EQ(chinese.find(c.english), std::string::npos) << chinese;
        // No header, or none the services hold, is answered in English.
        EXPECT_NE(a.post(c.path, c.form, "").find(c.english), std::string::npos);
        EXPECT_NE(a.post(c.path, c.form, "fr-FR").find(c.english), std::string::npos);
    }
}

TEST(Languages, TheListIsSignedOverTheTextsSentAndTheGameReadsEachLanguage) {
    LanguagesApi a;
    const httplib::Params form{{"userid", "7"}, {"t", "c"}, {"version", "1.0"}};
    for (const auto& [language, title] :
         {std::pair{"en", "Great Wall Collection"}, std::pair{"zh-CN", "长城收集赛"}}) {
        SCOPED_TRACE(language);
        const std::string reply = a.post("/game/getnewactivity", form, language);
        ASSERT_TRUE(ActivityDataManager::ValidateChecksum(reply)) << reply;
        const auto body = Json::parse(listBody(reply));
        EXPECT_EQ(body["data"]["list"][0]["title"], title);
    }
    // The file keeps both languages for the operator to edit.
    std::ifstream in(a.dir.file(services::ActivityList::kFileName));
    const auto file = Json::parse(in);
    EXPECT_EQ(file["list"][0]["title"], services::Bilingual("长城收集赛", "Great Wall Collection"));
}

TEST(Languages, AnOperatorsTextIsAPlainStringOrAnObjectOfLanguages) {
    LanguagesApi a;
    {
        std::ofstream out(a.dir.file(services::ActivityList::kFileName), std::ios::trunc);
        out << R"({"list":[{"id":9,"sortid":5,"title":"Mur","content":{"fr":"Texte","zh":"内容","en":"Text"}},)"
               R"({"id":10,"sortid":1,"title":{"de":"Lauf","fr":"Course"},"content":7}]})";
    }
    {
        std::ofstream out(a.dir.file("challenge.json"), std::ios::trunc);
        out << R"({"title":{"zh":"十一月挑战赛","en":"November Challenge"},"content":["not a text"]})";
    }
    const httplib::Params form{{"userid", "7"}, {"t", "c"}, {"version", "1.0"}};
    const struct {
        const char* language;
        const char* content;
        const char* challenge;
    } cases[] = {{"en", "Text", "November Challenge"},
                 {"zh", "内容", "十一月挑战赛"},
                 {"fr", "Texte", "November Challenge"},
                 {"x-!", "Text", "November Challenge"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string reply = a.post("/game/getnewactivity", form, c.language);
        ASSERT_TRUE(ActivityDataManager::ValidateChecksum(reply)) << reply;
        const auto list = Json::parse(listBody(reply))["data"]["list"];
        EXPECT_EQ(list[0]["title"], "Mur") << "a plain string is sent as it stands";
        EXPECT_EQ(list[0]["content"], c.content);
        // The game reads a string where its reply has one: an object of no known language gives its
        // first text, a value that is no text the empty one.
        EXPECT_EQ(list[1]["title"], std::string(c.language) == "fr" ? "Course" : "Lauf");
        EXPECT_EQ(list[1]["content"], "");
        const auto challenge =
            Json::parse(a.post("/game/challenge", signedForm({{"userid", "7"}, {"t", "c"}}), c.language));
        EXPECT_EQ(challenge["title"], c.challenge);
        EXPECT_EQ(challenge["content"], std::string(c.language) == "zh"
                                            ? "本月跑出你的最好成绩，月底按排名发放奖励！"
                                            : "Run your best score this month: "
                                              "prizes go out by rank at the end "
                                              "of the month!")
            << "a content that is no text keeps the default";
    }
}

// The game keeps the lucky wheel, the login award and the notices while their digest stays the same,
// and the lottery while its key does: both move with the language, and stay for the same one.
TEST(Languages, DigestsAndTheLotteryKeyMoveWithTheLanguage) {
    LanguagesApi a;
    auto digest = [&](const std::string& language) {
        const auto form =
            signedForm({{"userid", "7"}, {"t", "c"}, {"md5_type", "readDrawActMd5"}, {"version", "1"}});
        return Json::parse(a.post("/game/readActMd5", form, language))["data"]["readDrawActMd5"];
    };
    EXPECT_EQ(digest("en"), digest("en"));
    EXPECT_EQ(digest("zh-CN"), digest("zh"));
    EXPECT_NE(digest("en"), digest("zh"));

    auto lottery = [&](const std::string& language, const std::string& key) {
        auto form = signedForm({{"userid", "7"}, {"t", "c"}, {"version", "1.0"}});
        form.emplace("key", key);
        return Json::parse(a.post("/game/getDrawConfig", form, language))["data"];
    };
    const Json chinese = lottery("zh", "");
    ASSERT_TRUE(chinese.contains("config"));
    const std::string key = chinese["key"];
    EXPECT_FALSE(lottery("zh", key).contains("config")) << "the same language's cache holds";
    const Json english = lottery("en", key);
    ASSERT_TRUE(english.contains("config")) << "a cache of the other language is sent again";
    EXPECT_NE(english["key"], key);
    EXPECT_EQ(english["config"]["goodsList"][0]["insteadName"], "5000 Coins");
}

// A player without a nickname races under the game's default name of his id, in his language; a
// nickname is sent as it stands.
TEST(Languages, ANamelessRacerGoesByTheDefaultNameOfHisLanguage) {
    const services::Languages english = Languages::FromHeader("en"), chinese = Languages::FromHeader("zh");
    EXPECT_EQ(services::replies::defaultNickname("12345678", english), "Player 123456");
    EXPECT_EQ(services::replies::defaultNickname("12345678", chinese), "玩家123456");
}
