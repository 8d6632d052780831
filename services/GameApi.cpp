#include "services/GameApi.h"

#include "services/GameApiReplies.h"
#include "services/Languages.h"
#include "services/RaceLadder.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/store/BuildKeys.h"
#include "engine/codec/Digest.h"
#include "engine/platform/FileRead.h"

namespace services {

namespace {

using Reply = HttpServer::Reply;
using Request = HttpServer::Request;

using namespace replies;

// A file name inside one folder: no separators, no parent steps, nothing hidden.
bool plainName(const std::string& name) {
    return !name.empty() && name.size() < 200 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.front() != '.';
}

Reply file(const std::string& path, const char* type) {
    std::string why;
    const std::optional<std::string> bytes = eng::readWholeFile(path, &why, 64u << 20);
    if (!bytes) return Reply{404, "not found"};
    return Reply{200, *bytes, type};
}

// Words of the daily challenge, one a day.
constexpr const char* kWords[] = {"RUNNER", "TRAINS", "COINS", "JETPACK", "MAGNET", "SNEAKERS", "HOVER"};

// The China Standard Time wall clock in a strftime form: the game reads server dates in that zone.
std::string chinaTime(std::int64_t unixSeconds, const char* form) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds + 8 * 3600);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, form, &tm);
    return buf;
}

// "MM/dd/yyyy HH:mm:ss", the form of most server dates.
std::string chinaDateTime(std::int64_t unixSeconds) {
    return chinaTime(unixSeconds, "%m/%d/%Y %H:%M:%S");
}

// "yyyyMMdd", the day of the scheduled events' windows.
std::string chinaDay(std::int64_t unixSeconds) {
    return chinaTime(unixSeconds, "%Y%m%d");
}

// "yyyy-MM-dd HH:mm:ss", the notice board's form.
std::string boardDateTime(std::int64_t unixSeconds) {
    return chinaTime(unixSeconds, "%Y-%m-%d %H:%M:%S");
}

// The player a request names ("userid", "userId" or "snsid", the first that is one), whom its route
// records; "" when none.
std::string callerOf(const Request& r) {
    for (const char* name : {"userid", "userId", "snsid"}) {
        std::string id = r.field(name);
        if (!id.empty() && id != "0" && id.size() <= 128) return id;
    }
    return {};
}

}  // namespace

std::string signedChecksum(const std::string& text) {
    return codec::sha1Hex(text + BuildKeys::Get(BuildKeys::kRequestSalt));
}

GameApi::GameApi(HttpServer& server, Store& store, Config config)
    : server_(server),
      store_(store),
      config_(std::move(config)),
      origin_(server.url()),
      activities_(config_.dataDir) {
    if (!config_.now)
        config_.now = [] {
            return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
        };
    // Every route records its caller first.
    auto recording = [this](std::function<Reply(const Request&)> handler) -> HttpServer::Handler {
        return [this, handler = std::move(handler)](const Request& r) {
            registerCaller(r);
            return handler(r);
        };
    };
    auto route = [this, recording](const char* path, std::function<Reply(const Request&)> handler) {
        server_.route(path, recording(std::move(handler)));
    };
    // A route whose reply reads nothing kept answers on the thread that read the request, unless the
    // request names a player to record (a write to the store, which may wait for the one before it):
    // that record is its one short call of the store, run beside the handlers that take their time.
    auto lightRoute = [this, recording](const char* path, std::function<Reply(const Request&)> handler) {
        server_.route(
            path, recording(std::move(handler)), [](const Request& r) { return callerOf(r).empty(); },
            [](const Request&) { return true; });
    };
    route("/game/onlinesettings", [this](const Request&) {
        const std::string body = settingsDocument();
        return Reply{200, signedChecksum(body) + "\n" + body};
    });
    route("/task/daily", [this](const Request& r) {
        if (r.field("key").empty() || r.field("key").size() > 64) return refused(1, "no key");
        return Reply{200, dailyWordReply(r.field("key"), now()), "application/json"};
    });
    lightRoute("/game/systime", [this](const Request&) {
        return json({{"code", 0}, {"data", {{"systime", now()}}}});
    });
    route("/game/getnewactivity", [this](const Request& r) {
        return Reply{200, activities_.Reply(now(), Languages::Of(r))};
    });
    route("/game/getLimitMissionAct",
          [this](const Request& r) { return json(holidayMissionActivity(), Languages::Of(r)); });
    // The front screen's activity centre: a notice and the PVP entry, each with its picture, which the
    // game downloads from the content pictures below (drawn by tools/gen_act_center_pictures.py).
    route("/game/getActivityConfig", [this](const Request& r) {
        const std::string pictures = origin_ + "/content/pictures/";
        nlohmann::ordered_json tabs = {{{"type", 2},
                                        {"tabTitle", Bilingual("活动公告", "News")},
                                        {"buttonName", Bilingual("知道了", "Got it")},
                                        {"img", pictures + "ActCenterNotice.png"}},
                                       {{"type", 1},
                                        {"tabTitle", Bilingual("排位赛", "Ranked Race")},
                                        {"buttonName", Bilingual("去比赛", "Race")},
                                        {"img", pictures + "ActCenterRank.png"}}};
        return json({{"code", 0}, {"data", {{{"id", 1}, {"activityCenter", tabs}}}}}, Languages::Of(r));
    });
    // The spring-festival red packets: two free packets of coins and keys, one paid packet of keys.
    route("/game/getSpringRedPackAct", [](const Request& r) {
        nlohmann::ordered_json list = {
            {"freeOpenNum", 2},
            {"payGetNum", 1},
            {"exitsTime", 1800},
            {"content", Bilingual("每天可以免费打开2个红包，第3个红包打开后30分钟内购买即可领取奖励。",
                                  "Open 2 red packets free every day. Buy within 30 minutes of opening the "
                                  "3rd to collect its prize.")},
            {"freePack",
             {{{"rewardId", "coin#888"}, {"productId", ""}, {"weight", 3}},
              {{"rewardId", "key#2"}, {"productId", ""}, {"weight", 1}}}},
            {"payPack",
             {{{"rewardId", "key#30"},
               {"productId", "com.tovrik.velmorglidders.keystier1"},
               {"weight", 1},
               {"payArea", ""},
               {"price", "6,12"}}}}};
        return json({{"code", 0}, {"data", {{"list", list}}}}, Languages::Of(r));
    });
    route("/game/readActMd5", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "md5_type", "version"})) return refused(1, "checksum");
        return json(activities_.DigestsReply(Languages::Of(r)));
    });
    route("/game/submitscore", [this](const Request& r) { return submitScore(r); });
    route("/game/toprunrank", [this](const Request& r) { return topRunRank(r); });
    route("/game/submit", [this](const Request& r) { return socialScore(r); });
    route("/user/login", [this](const Request& r) { return registerUser(r); });
    // The player's credential, made by the player's game and registered here: the first one registered
    // holds; the same one registered again (a game stopped before it heard the answer) is accepted. The
    // registration makes the player, so a fresh game's id and its credential come in one step; an id
    // known before (its data came before any proof of its owner) is claimed by no one.
    route("/user/credential", [this](const Request& r) {
        const std::string& self = r.field("userid");
        if (!signatureHolds(r, {"userid"})) return refused(1, "checksum");
        if (self.empty() || self == "0" || self.size() > 128) return refused(2, "no player");
        switch (store_.registerCredential(self, r.field("credential"), now())) {
            case Store::CredentialRegistration::Registered:
            case Store::CredentialRegistration::Again:
                return ok();
            case Store::CredentialRegistration::Malformed:
                return refused(3504, "not a credential");
            case Store::CredentialRegistration::Unproven:
                return refused(3505, "the player was known before any credential");
            case Store::CredentialRegistration::Another:
                break;
        }
        return refused(3503, "another credential is registered for the player");
    });
    route("/backup/search",
          [](const Request& r) { return signatureHolds(r, {"userId"}) ? ok() : refused(1, "checksum"); });
    route("/backup/saveData", [this](const Request& r) { return saveBackup(r); });
    route("/backup/readData", [this](const Request& r) { return readBackup(r); });
    for (const char* path : {"/com/submitUid", "/user/updateUserInfo", "/vip/update", "/game/actDrawSubmit",
                             "/game/updateActScoreData", "/backup/reseatUserAction", "/game/submitGold",
                             "/friend/addSnsFriend", "/game/updateUserMail"})
        lightRoute(path, [](const Request&) { return ok(); });
    // The memberships: the services sell none, so no player holds a VIP card or a month card; a buy
    // record is taken.
    lightRoute("/vip/read", [](const Request&) { return json({{"code", 500}}); });
    lightRoute("/game/readvip", [](const Request&) { return json({{"code", 4001}}); });
    lightRoute("/game/readfree", [](const Request&) { return json({{"code", 0}, {"data", {{"free", 0}}}}); });
    for (const char* path : {"/vip/buy", "/game/buyvip", "/game/updatefree"})
        lightRoute(path, [](const Request&) { return ok(); });
    // The social network's friends are not known here: the consolidation and the score refresh hear an
    // empty, signed list, and the poke, brag and collect of such friends are taken. The channel's own
    // friend list (a form of the platform user id alone) is the friends the store holds for the player,
    // those made through a share, with their best runs; the services keep no count of their games. It
    // is the player's own: only the player's credential reads it.
    route("/friend/list", [this](const Request& r) {
        if (r.field("snsid").empty() && r.field("idlist").empty() && r.field("target").empty() &&
            !r.field("userid").empty()) {
            if (!store_.credentialHolds(r.field("userid"), r.field("credential")))
                return refused(kNotThePlayer, "not the player's credential");
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const std::string& id : store_.friendsOf(r.field("userid"))) {
                const auto best = store_.rankOf(kTopRunBoard, id);
                list.push_back({{"uid", id},
                                {"openid", id},
                                {"nick", store_.nicknameOf(id)},
                                {"games", 0},
                                {"score", best ? best->score : 0}});
            }
            return json({{"code", 0}, {"data", {{"list", std::move(list)}}}});
        }
        const char* key = r.field("idlist").empty() ? "friendslist" : "scores";
        return Reply{200, "[" + std::string(key) + "]\n\n\n[checksum]\n" + signedChecksum("") + "\n\n"};
    });
    routeFriends(route);
    routeCollect(route);
    routeWelfare(route);
    routeLottery(route);
    routeLeague(route);
    for (const char* path : {"/game/brag", "/game/collect"})
        lightRoute(path, [](const Request&) { return Reply{200, "[ok]1"}; });
    // The mail box ("/game/getMsgList") holds the friends' gifts (GameApiFriends.cpp); no personal
    // reward mail waits for anyone here.
    for (const char* path : {"/game/updateMsg", "/game/removeUserMsg"})
        lightRoute(path, [](const Request&) { return json({{"code", 200}}); });
    // The sales-popup schedule: none is scheduled here, so every popup keeps its default rule.
    lightRoute("/game/getGamePop", [](const Request&) {
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array()}});
    });
    lightRoute("/game/readUserMail", [](const Request&) {
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array()}});
    });
    // The notice board: the notices in force as text notices, shown once a start within the span
    // from the earliest start to the latest end. Without one, no board.
    route("/game/getNews", [this](const Request& r) {
        const auto notices = store_.notices(now());
        nlohmann::ordered_json news = nlohmann::ordered_json::array();
        std::optional<std::pair<std::int64_t, std::int64_t>> span;
        const auto widen = [&span](std::int64_t starts, std::int64_t ends) {
            span = span ? std::pair{std::min(span->first, starts), std::max(span->second, ends)}
                        : std::pair{starts, ends};
        };
        for (const auto& n : notices) {
            widen(n.starts, n.ends);
            news.push_back({{"TypeId", std::to_string(n.id)},
                            {"Type", 1},
                            {"SkipType", 0},
                            {"SkipModel", 0},
                            {"Title", n.title},
                            {"Msg", n.body},
                            {"BtnText", ""}});
        }
        if (config_.birthdaySeason) {
            // A text notice whose button jumps into the game (2), to the birthday popup (14).
            const auto [starts, ends] = birthdaySeason();
            widen(starts, ends);
            news.push_back({{"TypeId", "birthday"},
                            {"Type", 1},
                            {"SkipType", 2},
                            {"SkipModel", 14},
                            {"Title", Bilingual("生日快乐", "Happy Birthday")},
                            {"Msg", Bilingual("生日礼物送不停：免费生日滑板、每天一个超级神秘箱，还有限时锦鲤滑板！",
                                              "Birthday gifts all week: a free birthday board, a super mystery "
                                              "box every day and the limited koi board!")},
                            {"BtnText", Bilingual("去看看", "Take a look")}});
        }
        if (!span) return json({{"code", 0}});
        return json({{"code", 0},
                     {"data",
                      {{"StartDate", boardDateTime(span->first)},
                       {"EndDate", boardDateTime(span->second)},
                       {"frequency", 1},
                       {"frequency_num", 1},
                       {"news", std::move(news)}}}},
                    Languages::Of(r));
    });
    route("/backup/sendCodeMsg", [this](const Request& r) { return sendPhoneCode(r); });
    route("/backup/bindPhone", [this](const Request& r) { return bindPhone(r, false); });
    route("/backup/bindSdkPhone", [this](const Request& r) { return bindPhone(r, true); });
    route("/backup/readUserBind", [this](const Request& r) {
        if (auto no = refusedCaller(r, r.field("userId"), {"userId"})) return *no;
        const auto phone = store_.phoneOf(r.field("userId"));
        if (!phone) return ok();
        return json({{"code", 3402}, {"data", {{"phone", *phone}}}});
    });
    route("/backup/searchBindPhone", [this](const Request& r) {
        // Whose a number is, is told only to a player asking with his own credential.
        // The game asks through its generic call, whose player field is "userid".
        const std::string self = r.field("userid");
        if (auto no = refusedCaller(r, self, {"userid", "phone", "code"})) return *no;
        const auto owner = store_.playerOfPhone(r.field("phone"));
        return owner && *owner != self ? refused(3302, "bound to another player") : ok();
    });
    route("/backup/restoreUserData", [this](const Request& r) { return restoreByPhone(r); });
    route("/user/register", [this](const Request& r) { return nickname(r); });
    route("/game/getUserInfo", [this](const Request& r) { return userInfo(r); });
    // ---- the monthly challenge: the ranking of the top runs, announced and rewarded by the activity ----
    route("/game/challenge", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t"})) return refused(1, "checksum");
        nlohmann::ordered_json reply = challengeActivity();
        reply.erase("award");
        return json(reply, Languages::Of(r));
    });
    route("/game/challengeRank", [this](const Request& r) { return challengeRank(r); });
    route("/game/challengeAward", [this](const Request& r) { return challengeAward(r); });
    route("/game/submitTel", [this](const Request& r) { return submitTel(r); });
    // No basic data waits for a player of the local services.
    lightRoute("/backup/readBasicData", [](const Request&) { return json({{"code", 1}}); });
    lightRoute("/vip/read", [](const Request&) {
        return json({{"code", 0}, {"data", nlohmann::ordered_json::object()}});
    });
    // The push waiting for the player (a gift product or a place to jump to), as the operator wrote it
    // into pushes.json in the data folder, keyed by player id; none: an empty record. It is the
    // player's own: only the player's credential reads it.
    route("/game/getUserPush", [this](const Request& r) {
        const std::string& self = r.field("userid");
        if (auto no = refusedCaller(r, self, {})) return *no;
        nlohmann::ordered_json push = nlohmann::ordered_json::object();
        std::string why;
        const std::optional<std::string> text =
            config_.dataDir.empty()
                ? std::nullopt
                : eng::readWholeFile(config_.dataDir + "/" + kPushesFile, &why, 64u << 10);
        if (text) {
            const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
            if (doc.is_object() && doc.contains(self) && doc[self].is_object()) push = doc[self];
        }
        return json({{"code", 0}, {"data", std::move(push)}});
    });
    // ---- the direct payment channels: the second confirmation offers WeChat, Alipay and the telephone
    // bill; no product is sent to direct payment, no billing activity names a product and no pay code
    // waits, so every purchase still ends at the platform store.
    route("/game/getGameConfirm", [](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version", "operator"})) return refused(1, "checksum");
        nlohmann::ordered_json entry = {{"coinEmpty", "1"},     {"gameover", "2"}, {"confirmType", "2"},
                                        {"saleProducts", "1"},  {"revive", "1"},   {"openAll", "1"},
                                        {"firstDiscount", "1"}, {"discount", "1"}};
        entry["payType"] = nlohmann::ordered_json::array({"79", "31", "0"});
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array({entry})}});
    });
    route("/game/getSanfang", [](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version", "operator"})) return refused(1, "checksum");
        const nlohmann::ordered_json entry = {
            {"frequency", "1"}, {"cancelNum", "3"}, {"id", "1"}, {"shopping", ""}};
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array({entry})}});
    });
    // The coin shop's direct-payment rows: none, so the coin shop keeps the store's own packs.
    route("/game/getStore", [](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version", "operator"})) return refused(1, "checksum");
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array()}});
    });
    route("/game/getCustomPay", [](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version", "operator"})) return refused(1, "checksum");
        const nlohmann::ordered_json entry = {{"cancelNum", "3"}};
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array({entry})}});
    });
    route("/game/readBillingAct", [](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "operator", "version", "androidVersion"}))
            return refused(1, "checksum");
        return json({{"code", 0}, {"data", nlohmann::ordered_json::array()}});
    });
    // The gift packages on sale (the request carries no checksum): the local server offers double
    // coins and the revive relay after a run, each once a start, for a month from now.
    route("/game/gift", [this](const Request& r) {
        const std::int64_t t = now();
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        const struct {
            int id, type, weight;
            const char *title, *subtitle, *englishTitle, *englishSubtitle;
        } offers[] = {
            {9001, 21, 1, "永久双倍金币", "每局收集的金币翻倍", "Double Coins Forever",
             "Every coin you collect in a run counts twice"},
            {9002, 22, 2, "每局免费复活一次", "倒下后立即复活，换个角色继续跑", "A Free Revive Every Run",
             "Get straight back up after a crash and run on as another character"}};
        for (const auto& o : offers)
            list.push_back({{"id", o.id},
                            {"title", Bilingual(o.title, o.englishTitle)},
                            {"subtitle", Bilingual(o.subtitle, o.englishSubtitle)},
                            {"user", "1"},
                            {"type", o.type},
                            {"popType", 2},
                            {"popArea", 2},
                            {"weight", o.weight},
                            {"frequency", 2},
                            {"popOne", 1},
                            {"popTwo", 0.3},
                            {"popScreen", "2"},
                            {"clickTitle", 3},
                            {"bigGiftPrice", 20},
                            {"starttime", t - 86400},
                            {"endtime", t + 30 * 86400},
                            {"payType", {"2"}},
                            {"actlist", {{{"awardtype", 3}, {"awardnum", 100}}}}});
        return json({{"code", 0}, {"systime", t}, {"data", std::move(list)}}, Languages::Of(r));
    });
    route("/game/getPayCodeAct", [](const Request& r) {
        if (!signatureHolds(r, {})) return refused(1, "checksum");
        nlohmann::ordered_json list = {{"copyNum", 0}};
        list["packCode"] = nlohmann::ordered_json::array();
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        data["list"] = std::move(list);
        return json({{"code", 0}, {"data", std::move(data)}});
    });
    // No shop bonus activity runs on the local services: the reply holds no activity.
    route("/game/getGoodsGiftAct", [](const Request& r) {
        if (!signatureHolds(r, {})) return refused(1, "checksum");
        return json({{"code", 0}, {"data", nlohmann::ordered_json::object()}});
    });
    // ---- real-time PVP: one season a calendar month (UTC), every player starting on the first rank ----
    route("/photon/getPvpInfo", [this](const Request& r) {
        if (r.field("type") == "2") return json({{"code", 0}, {"data", {{"isOpen", 1}}}});
        const Languages languages = Languages::Of(r);
        nlohmann::ordered_json season = pvpSeason();
        // The player's own place on the ladder, for the player's game only.
        const std::string user = r.field("userid");
        if (store_.credentialHolds(user, r.field("credential")))
            season["matchConfig"]["userInfo"]["rank"] =
                store_.raceRankOf(season["matchConfig"]["id"].get<std::string>(), user, ladder::kStartRank);
        return json({{"code", 0}, {"data", std::move(season)}}, languages);
    });
    // No local player has a previous season to be rewarded for.
    route("/photon/recieveSeasonAward", [](const Request&) { return refused(1, "no previous season"); });
    for (const char* path : {"/photon/getphotonPvpRank", "/photon/getAreaPvpRank"})
        route(path, [](const Request&) {
            return json({{"code", 0}, {"data", {{"ranklist", nlohmann::ordered_json::array()}}}});
        });
    // ---- the trophy duel: a season per calendar month, a fixed ladder of local rivals, and a robot
    // to duel with.
    route("/pvp/rankList", [this](const Request& r) {
        if (!signatureHolds(r, {"userId"})) return refused(1, "checksum");
        const std::time_t t = static_cast<std::time_t>(now());
        std::tm tm{};
        gmtime_r(&t, &tm);
        const int month = (tm.tm_year + 1900) * 100 + tm.tm_mon + 1;
        std::tm next = tm;
        next.tm_mday = 1;
        next.tm_mon += 1;
        next.tm_hour = next.tm_min = next.tm_sec = 0;
        // Days left in the month, today included.
        const int lastDay = static_cast<int>((timegm(&next) - t + 86399) / 86400);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        const std::int64_t offset = number(r.field("offset")).value_or(0);
        const char* const names[] = {"疾风少年", "铁轨飞人", "滑板达人", "金币猎手",
                                     "夜跑者",   "追风",     "小火车"};
        for (std::int64_t i = offset; i < std::min<std::int64_t>(offset + 30, 7); ++i)
            list.push_back({{"userid", "local" + std::to_string(i + 1)},
                            {"rank", i + 1},
                            {"topRank", i + 1},
                            {"trophy", 90 - 12 * i},
                            {"role", "slick"},
                            {"Character", std::to_string(i % 5)},
                            {"Hoverboard", "0"},
                            {"SuperVIP", 0},
                            {"nick", names[i]},
                            {"trophyRank", 4}});
        return json({{"code", 0},
                     {"data",
                      {{"curMonth", month},
                       {"lastDay", lastDay},
                       {"user",
                        {{"win", 0},
                         {"userId", r.field("userId")},
                         {"trophy", 0},
                         {"topRank", 0},
                         {"Character", "0"},
                         {"Hoverboard", "0"},
                         {"SuperVIP", 0},
                         {"score", 0}}},
                       {"curRank", 0},
                       {"award", 1},
                       {"isShield", 0},
                       {"list", std::move(list)}}}});
    });
    route("/pvp/pvpList", [this](const Request& r) {
        if (!signatureHolds(r, {"userId", "actId"})) return refused(1, "checksum");
        return json({{"code", 0}, {"data", duelRobot_.history(r.field("userId"), now())}});
    });
    // Nobody else searches on a local server: a search that has waited once meets a robot.
    route("/pvp/randUser", [this](const Request& r) {
        const std::string user = r.field("userId");
        const int sequence =
            static_cast<int>(std::clamp<std::int64_t>(number(r.field("number")).value_or(0), 0, 1000));
        nlohmann::ordered_json data =
            duelRobot_.match(user, r.field("role"), store_.nicknameOf(user), sequence, now());
        if (data.is_null()) return refused(300, "no opponent yet");
        return json({{"code", 0}, {"systime", now()}, {"data", std::move(data)}});
    });
    route("/pvp/heart", [this](const Request& r) {
        const int score =
            static_cast<int>(std::clamp<std::int64_t>(number(r.field("score")).value_or(0), 0, 1000000000));
        nlohmann::ordered_json data =
            duelRobot_.heart(r.field("pvpId"), r.field("userId"), score, r.field("end") == "1", now());
        if (data.is_null()) return refused(1, "no such duel");
        return json({{"code", 0}, {"systime", now()}, {"data", std::move(data)}});
    });
    for (const char* path : {"/pvp/cancleRand", "/pvp/updateAward", "/pvp/updateDayWin", "/pvp/updateTrophy",
                             "/pvp/updateScore", "/pvp/updateKeys"})
        route(path, [](const Request&) { return ok(); });
    // ---- friend rooms: a room's race is played on the local race rooms; only a member of the room's
    // messaging session is told where, and every member hears the same shared value.
    route("/photon/readRoomRoute", [this](const Request& r) {
        if (!signatureHolds(r, {"roomId", "userId"})) return refused(1, "checksum");
        const std::string room = r.field("roomId");
        const std::vector<std::string> members =
            config_.sessionMembers ? config_.sessionMembers(room) : std::vector<std::string>{};
        if (room.empty() || std::find(members.begin(), members.end(), r.field("userId")) == members.end())
            return refused(2, "not a member of the room");
        if (config_.roomAddress.empty()) return refused(3, "no race rooms");
        const int shared = static_cast<int>(std::hash<std::string>{}(room) % 1000);
        return json({{"code", 0}, {"data", {{"serverId", config_.roomAddress}, {"pvpRand", shared}}}});
    });
    // The local services keep no race history: nobody to invite from it.
    route("/photon/getUserPvpList", [](const Request& r) {
        if (!signatureHolds(r, {"userId"})) return refused(1, "checksum");
        return json({{"code", 0}, {"data", {{"list", nlohmann::ordered_json::array()}}}});
    });
    raceMatch_ = std::make_unique<RaceMatch>(config_.raceServer, "local", config_.raceWaits);
    route("/photon/randUser", [this](const Request& r) {
        RaceMatch::Searcher s;
        s.uid = r.field("userid");
        if (s.uid.empty()) return refused(1, "no user");
        s.nick = r.field("nick").empty() ? store_.nicknameOf(s.uid) : r.field("nick");
        // A player without a nickname still races under a name (the game drops nameless players): the
        // game's own default name of his id, in his language.
        if (s.nick.empty()) s.nick = defaultNickname(s.uid, Languages::Of(r));
        s.role = r.field("role");
        s.skids = r.field("skids");
        s.theme = r.field("theme");
        s.hbd = r.field("hbd");
        s.effect = r.field("effect");
        nlohmann::ordered_json data = raceMatch_->request(s, now());
        // Still searching: any code but 0, 6107 and 50001 keeps the phone polling.
        if (data.is_null()) return refused(300, "searching");
        return json({{"code", 0}, {"data", std::move(data)}});
    });
    route("/photon/settleHeart", [this](const Request& r) {
        const std::string roomId = r.field("roomId");
        std::optional<RaceMatch::Finishes> finishes;
        if (config_.raceFinishes) finishes = config_.raceFinishes(RaceMatch::kRoomPrefix + roomId);
        const std::string user = r.field("userid");
        nlohmann::ordered_json data = raceMatch_->settle(roomId, user, finishes, now());
        if (data.is_null()) return refused(1, "no such race");
        // Till the room's races are over the answer says so, and the game asks again.
        if (!data.contains("wait")) settleRaceRank(roomId, user, r.field("credential"), data);
        return json({{"code", 0}, {"data", std::move(data)}});
    });
    server_.routePrefix("/content/bundles/", [this](const Request& r) {
        const std::string name = std::filesystem::path(r.path).filename().string();
        if (r.method != "GET" || !plainName(name)) return Reply{404, "not found"};
        return file(config_.contentDir + "/AssetBundles/" + name, "application/octet-stream");
    });
    server_.routePrefix("/content/pictures/", [this](const Request& r) {
        const std::string name = r.path.substr(std::string("/content/pictures/").size());
        if (r.method != "GET" || !plainName(name)) return Reply{404, "not found"};
        const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        return file(config_.contentDir + "/Textures/" + name, png ? "image/png" : "image/jpeg");
    });
    server_.route("/services/status", [this](const Request&) { return status(); });
}

std::string GameApi::settingsDocument() const {
    const std::pair<const char*, std::string> entries[] = {
        {"IsRealPvpOn", "true"},
        {"IsPvpOn", "true"},  // the trophy duel, against the robot of the duel routes
        {"isRealPVPRoomEnable", "true"},
        // with the duel on, the front screen's duel button offers the choice of modes
        {"isRealPVPFriendMatchEnable", "true"},
        {"isGameChatEnable", "true"},
        {"realPVPIMServerIP", config_.imHost},
        {"asset_bundle_server", origin_ + "/content/bundles/"},
        // the share pictures of the holiday share and of the scratch card, bundles of the content folder
        {"holiday_share_texture", origin_ + "/content/bundles/holidaysharepictures.bytes"},
        {"scratch_share_texture", origin_ + "/content/bundles/scratchsharepictures.bytes"},
        {"share_systime", chinaDateTime(now())},
        {"IsDailyMissionOn", "true"},  // six daily tasks a day, from the game's own table
        {"HolidayMission", "true"},    // the holiday calendar of "/game/getLimitMissionAct"
        {"IsToprunOn", "true"},        // the weekly tournament of "/game/toprunrank"
        {"Treasure", "true"},          // the treasure draw, its odds from "/game/getTreasureProb"
        {"UserInf", "true"},           // a tapped player of a list or a race shows his card
        {"LeagueMatch", "true"},       // the league of "/photon/getMatchConfig", from the front screen
        {"MysteriousMall", "true"},    // the mall of "/collect/getRemain", from the front screen
        // A scheduled event of the mystery power-up from yesterday for a week: the front screen's events
        // button and its popup.
        {"event_type", "MysteryPowerup"},
        {"event_id", "1"},
        {"event_start", chinaDay(now() - 86400)},
        {"event_end", chinaDay(now() + 7 * 86400)},
    };
    std::string out;
    for (const auto& [key, value] : entries) out += "[" + std::string(key) + "]" + value;
    if (config_.birthdaySeason) {
        // The birthday popup's sale: the switch of the themed sales and the jinli board's window.
        const auto [starts, ends] = birthdaySeason();
        out += "[MultiCharAndBoardButton]true";
        out += "[hoverboard_starttime_jinliBoard]" + boardDateTime(starts);
        out += "[hoverboard_expiretime_jinliBoard]" + boardDateTime(ends);
    }
    return out;
}

std::pair<std::int64_t, std::int64_t> GameApi::birthdaySeason() const {
    const std::int64_t today = chinaDayStart();
    return {today - 86400, today - 86400 + 7 * 86400};
}

nlohmann::ordered_json GameApi::holidayMissionActivity() const {
    // A seven-day calendar that began at 04:00 (UTC+8) of yesterday, so a player starts on day two;
    // two claims a day earn an exchange item, and seven steps of rising price pay out.
    const std::int64_t dayStart = chinaDayStart();
    const std::int64_t start = dayStart - 86400 + 4 * 3600;
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    const std::pair<const char*, const char*> awards[] = {
        {"coin", "Currencys"},    {"key", "Currencys"},  {"hoverboard", "Item"}, {"headstart2000", "Item"},
        {"scorebooster", "Item"}, {"coin", "Currencys"}, {"key", "Currencys"}};
    const int amounts[] = {2000, 3, 3, 2, 2, 8000, 10};
    for (int i = 0; i < 7; ++i)
        steps.push_back(
            {{"awardCondition", 2},
             {"exchangeNum", i + 1},
             {"awardList", {{{"award", awards[i].first}, {"type", awards[i].second}, {"num", amounts[i]}}}}});
    nlohmann::ordered_json list = {
        {"id", "local-newyear"},
        {"title", Bilingual("新春节日任务", "New Year Tasks")},
        {"starttime", start},
        {"endtime", start + 7 * 86400},
        {"content",
         Bilingual("活动期间每天完成两个节日任务即可获得一张兑换券，兑换券累计到对应数量可领取阶梯奖励。",
                   "Complete two festival tasks a day during the event to earn an exchange "
                   "ticket; collect enough tickets to claim each step's prize.")},
        {"missionConfig", std::move(steps)}};
    return {{"code", 0}, {"msg", "ok"}, {"data", {{"list", std::move(list)}}}};
}

std::string GameApi::dailyWordReply(const std::string&, std::int64_t at) const {
    // The game reads the reply by its shape: two plain members, then the word and its seconds left.
    const std::string word = wordOfDay(at);
    const std::int64_t left = 86400 - at % 86400;
    nlohmann::ordered_json data = {{"word", word}, {"expireSeconds", left}};
    return nlohmann::ordered_json{{"code", 0}, {"msg", "ok"}, {"data", std::move(data)}}.dump();
}

namespace {

// The challenge document may name only these, each of its kind; anything else keeps the default.
void Overlay(nlohmann::ordered_json& into, const nlohmann::ordered_json& from) {
    for (const char* key : {"code", "popType", "num", "lastday"})
        if (from.contains(key) && from[key].is_number_integer()) into[key] = from[key].get<std::int64_t>();
    for (const char* key : {"title", "content"})
        if (from.contains(key) && (from[key].is_string() || Languages::IsText(from[key])))
            into[key] = from[key];
    if (from.contains("imgUrl") && from["imgUrl"].is_string())
        into["imgUrl"] = from["imgUrl"].get<std::string>();
    if (from.contains("award") && from["award"].is_object())
        for (const char* key : {"type", "awardtype", "awardnum"})
            if (from["award"].contains(key) && from["award"][key].is_number_integer())
                into["award"][key] = from["award"][key].get<std::int64_t>();
}

}  // namespace

nlohmann::ordered_json GameApi::challengeActivity() const {
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::tm next = tm;
    next.tm_mday = 1;
    next.tm_mon += 1;
    next.tm_hour = next.tm_min = next.tm_sec = 0;
    // Days left in the month, today included; one challenge a calendar month, counted from 2025.
    const int lastDay = static_cast<int>((timegm(&next) - t + 86399) / 86400);
    const int num = (tm.tm_year + 1900 - 2025) * 12 + tm.tm_mon + 1;
    nlohmann::ordered_json a = {{"code", 0},
                                {"msg", ""},
                                {"title", Bilingual("本月挑战赛", "This Month's Challenge")},
                                {"content", Bilingual("本月跑出你的最好成绩，月底按排名发放奖励！",
                                                      "Run your best score this month: prizes go out "
                                                      "by rank at the end of the month!")},
                                {"popType", 0},
                                {"num", num},
                                {"lastday", lastDay},
                                {"imgUrl", ""},
                                {"award", {{"type", 1}, {"awardtype", 3}, {"awardnum", 5000}}}};
    if (config_.challengeFile.empty()) return a;
    std::string why;
    const std::optional<std::string> text = eng::readWholeFile(config_.challengeFile, &why, 64u << 10);
    if (!text) return a;
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (doc.is_object()) Overlay(a, doc);
    return a;
}

HttpServer::Reply GameApi::challengeRank(const Request& r) {
    if (!signatureHolds(r, {"userid", "t"})) return refused(1, "checksum");
    const nlohmann::ordered_json activity = challengeActivity();
    const std::int64_t code = activity["code"].get<std::int64_t>();
    if (code != 0 && code != 202 && code != 2000) return refused(1, "no challenge");
    const std::string self = r.field("userid");
    const auto own = store_.rankOf(kTopRunBoard, self);
    const int currank = own ? own->rank : 0;
    // A page is at most 100 entries and the ranking is read no deeper than 1000.
    const std::int64_t offset = std::clamp<std::int64_t>(number(r.field("offset")).value_or(0), 0, 1000);
    const std::int64_t end =
        std::clamp<std::int64_t>(number(r.field("limit")).value_or(29), offset, offset + 99);
    const bool around = r.field("type") == "2";
    std::int64_t from = offset, to = end;
    if (around) {
        from = currank > 0 ? std::max<std::int64_t>(0, currank - 16) : 0;
        to = from + 29;
    }
    const std::vector<Store::Rank> ranking = store_.ranking(kTopRunBoard, static_cast<int>(to + 1));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::int64_t i = from; i <= to && i < static_cast<std::int64_t>(ranking.size()); ++i) {
        const Store::Rank& e = ranking[static_cast<std::size_t>(i)];
        list.push_back({{"nick", store_.nicknameOf(e.player)},
                        {"rank", e.rank},
                        {"userid", e.player},
                        {"role", "slick"},
                        {"score", e.score},
                        {"topRank", 0},
                        {"trophyRank", 5},
                        {"SuperVIP", 0},
                        {"Character", "0"},
                        {"Hoverboard", "0"},
                        {"UsingFrame", 0}});
    }
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    nlohmann::ordered_json data = {{"ranktype", code == 2000 ? 2 : 1},
                                   {"curMonth", tm.tm_mon + 1},
                                   {"lastDay", activity["lastday"]},
                                   {"currole", "slick"},
                                   {"currank", currank},
                                   {"curscore", own ? own->score : 0}};
    if (around) {
        data["ranklist"] = nlohmann::ordered_json::array();
        data["beforerank"] = std::move(list);
    } else {
        data["ranklist"] = std::move(list);
    }
    return json({{"code", 0}, {"data", std::move(data)}});
}

HttpServer::Reply GameApi::challengeAward(const Request& r) {
    if (!signatureHolds(r, {"userid", "t"})) return refused(1, "checksum");
    const nlohmann::ordered_json activity = challengeActivity();
    const bool rewardPeriod = activity["code"].get<std::int64_t>() == 202;
    const bool ranked = store_.rankOf(kTopRunBoard, r.field("userid")).has_value();
    nlohmann::ordered_json reply = {{"code", 0}, {"isaward", rewardPeriod && ranked ? 1 : 2}};
    for (const auto& [key, value] : activity["award"].items()) reply[key] = value;
    return json(reply);
}

HttpServer::Reply GameApi::submitTel(const Request& r) {
    if (auto no = refusedCaller(r, r.field("userid"), {"userid", "tel"}, true)) return *no;
    const std::string& tel = r.field("tel");
    const std::string& name = r.field("name");
    const std::string& address = r.field("address");
    const bool digits =
        tel.size() == 11 && std::all_of(tel.begin(), tel.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto type = number(r.field("type"));
    if (!digits || name.empty() || address.empty() || name.size() > 200 || address.size() > 1000 || !type ||
        *type < 0 || *type > 1000)
        return refused(2, "contact incomplete");
    store_.keepPrizeContact(r.field("userid"), static_cast<int>(*type), {tel, name, address}, now());
    return ok();
}

std::string GameApi::wordOfDay(std::int64_t at) {
    const std::int64_t day = at < 0 ? 0 : at / 86400;
    return kWords[static_cast<std::size_t>(day) % std::size(kWords)];
}

void GameApi::registerCaller(const Request& r) {
    // A search names the player looked for, not the caller.
    if (r.path == "/friend/searchUser") return;
    const std::string id = callerOf(r);
    // Seen, never made: an id a request names proves nothing of its owner, and a player made here
    // could no longer register his credential.
    if (!id.empty()) store_.seePlayer(id, r.field("t"), r.field("version"), now());
}

namespace {

// The run's figures in a top run's "info" as the game writes it (ActivityDataManager::GetUserInfo,
// src/events/activities): "label:value" pairs in a fixed order (the run's coins, its distance in
// metres, its score, the multiplier, the keys, its length in seconds, ...), the labels in the
// player's language, then "||imei:" and the device's id. Nothing when the text holds no such figures.
struct RunFigures {
    double meters = 0, seconds = 0;
};

std::optional<RunFigures> runFigures(const std::string& info) {
    const std::string_view text = std::string_view(info).substr(0, info.find("||"));
    std::vector<double> values;
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos && values.size() < 6;
         colon = text.find(':', colon + 1)) {
        double value = 0;
        const char* from = text.data() + colon + 1;
        const auto [end, error] = std::from_chars(from, text.data() + text.size(), value);
        if (error != std::errc() || end == from || !std::isfinite(value) || value < 0) return std::nullopt;
        values.push_back(value);
    }
    if (values.size() < 6) return std::nullopt;
    return RunFigures{values[1], values[5]};
}

}  // namespace

std::int64_t GameApi::runScoreBound(double meters, double seconds) {
    constexpr double kMultiplier = 200, kPickupPoints = 30, kMetresPerPickup = 30;
    constexpr double kCoinsPerMetre = 5 * 2, kCoinPoints = 2 * 30;
    constexpr double kPerMetre =
        kMultiplier + kPickupPoints * kMultiplier / kMetresPerPickup + kCoinsPerMetre * kCoinPoints;
    if (!(meters >= 0) || !(seconds >= 0)) return 0;
    const double reach = std::min(meters, static_cast<double>(kTopSpeedMetresPerSecond) * (seconds + 1));
    const double bound = kPerMetre * reach + kPickupPoints * kMultiplier;
    return bound >= static_cast<double>(kMaxRunScore) ? kMaxRunScore : static_cast<std::int64_t>(bound);
}

Reply GameApi::submitScore(const Request& r) {
    if (auto no = refusedCaller(
            r, r.field("userid"),
            {"userid", "grade", "score", "coins", "keys", "skids", "sbster", "hstart", "vid", "userType"},
            true))
        return *no;
    const auto score = number(r.field("score"));
    const auto run = runFigures(r.field("info"));
    if (!score || *score < 0 || *score > kMaxRunScore || r.field("userid").empty() || !run ||
        *score > runScoreBound(run->meters, run->seconds))
        return refused(2, "bad score");
    store_.submitScore(kTopRunBoard, r.field("userid"), *score, now());
    store_.submitScore(topRunWeekBoard(topRunWeek(now())), r.field("userid"), *score, now());
    return ok();
}

Reply GameApi::saveBackup(const Request& r) {
    if (auto no = refusedCaller(r, r.field("userId"), {"userId", "data"}, true)) return *no;
    if (r.field("userId").empty()) return refused(2, "no player");
    const auto document = nlohmann::ordered_json::parse(r.field("data"), nullptr, false);
    if (!document.is_object()) return refused(2, "the backup is not a JSON object");
    store_.keepBackup(r.field("userId"), document.dump(), now());
    return ok();
}

Reply GameApi::readBackup(const Request& r) {
    if (auto no = refusedCaller(r, r.field("userId"), {"userId"})) return *no;
    const auto kept = store_.backupOf(r.field("userId"));
    if (!kept) return refused(3305, "no backup");
    auto document = nlohmann::ordered_json::parse(*kept, nullptr, false);
    if (!document.is_object()) return refused(3305, "no backup");
    return json({{"code", 0}, {"data", std::move(document)}});
}

Reply GameApi::socialScore(const Request& r) {
    if (!signatureHolds(r, {"snsid", "score", "games"})) return Reply{200, "[error]checksum"};
    if (!store_.credentialHolds(r.field("snsid"), r.field("credential")))
        return refused(kNotThePlayer, "not the player's credential");
    const auto score = number(r.field("score"));
    if (!score || *score < 0 || *score > kMaxRunScore || r.field("snsid").empty())
        return Reply{200, "[error]bad score"};
    store_.submitScore(kSocialBoard, r.field("snsid"), *score, now());
    return Reply{200, "[ok]1"};
}

Reply GameApi::registerUser(const Request& r) {
    // The device's own ids name the player: the social network's, else the platform's device token.
    std::string id = r.field("fbid");
    if (id.empty()) id = r.field("gcid");
    if (id.empty()) id = r.field("devicetoken");
    if (id.empty() || id.size() > 128) return Reply{200, ""};
    // The login writes the player's best, so it is the player's own; refused, it carries no ranking
    // at all (the game reads no best from it), so a best it did not take is never answered away.
    if (!store_.credentialHolds(id, r.field("credential")))
        return refused(kNotThePlayer, "not the player's credential");
    store_.seePlayer(id, r.field("t"), r.field("version"), now());
    // The game takes the reply's score as its best: a best made offline, before the services knew the
    // player, is kept rather than answered away with the board's lower one.
    if (signatureHolds(r, {"version", "gcid", "fbid", "devicetoken", "score", "meters", "games", "rank",
                           "timezone", "locale"}))
        if (const auto sent = number(r.field("score")); sent && *sent > 0 && *sent <= kMaxRunScore)
            store_.submitScore(kSocialBoard, id, *sent, now());
    const auto best = store_.rankOf(kSocialBoard, id);
    const std::string score = std::to_string(best ? best->score : 0);
    const std::string rank = std::to_string(best ? best->rank : 0);
    const std::string properties[][2] = {
        {"userid", id}, {"score", score}, {"meters", "0"},
        {"games", "0"}, {"rank", rank},   {"checksum", signedChecksum(id + score + "0" + "0" + rank)}};
    std::string out;
    for (const auto& [key, value] : properties) out += "[" + key + "]\n" + value + "\n\n";
    return Reply{200, out};
}

namespace {

// A number as phones dial it: digits only, of a plausible length.
bool phoneNumber(const std::string& text) {
    if (text.size() < 5 || text.size() > 15) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// How long a sent verification code holds, how many codes a number is sent in an hour, and how many
// wrong tries spend a code (and, in an hour, lock an asker out): a six-digit code then stands at most
// 25 guesses an hour per number against its 900,000.
constexpr std::int64_t kPhoneCodeSeconds = 600;
constexpr std::int64_t kPhoneCodesPerHour = 5;
constexpr std::int64_t kPhoneCodeMisses = 5;

}  // namespace

std::optional<HttpServer::Reply> GameApi::refusedPhoneCode(const Request& r, const std::string& asker) {
    switch (store_.tryPhoneCode(r.field("phone"), asker, r.field("code"), now(), kPhoneCodeMisses)) {
        case Store::PhoneCodeTry::Holds:
            return std::nullopt;
        case Store::PhoneCodeTry::Wrong:
            return refused(3406, "wrong code");
        case Store::PhoneCodeTry::Locked:
            break;
    }
    return refused(3407, "too many wrong codes: try again in an hour");
}

Reply GameApi::sendPhoneCode(const Request& r) {
    const std::string phone = r.field("phone");
    if (auto no = refusedCaller(r, r.field("userId"), {"userId", "phone"})) return *no;
    if (!phoneNumber(phone)) return refused(6103, "not a phone number");
    std::random_device device;
    const std::string code = std::to_string(100000 + device() % 900000);
    if (!store_.keepPhoneCode(phone, code, now(), now() + kPhoneCodeSeconds, kPhoneCodesPerHour))
        return refused(6104, "the number was sent enough codes this hour");
    if (config_.textMessage)
        config_.textMessage(phone, code);
    else
        std::printf("velmor-services: the verification code for %s is %s\n", phone.c_str(), code.c_str());
    std::fflush(stdout);
    return ok();
}

Reply GameApi::bindPhone(const Request& r, bool verified) {
    const std::string phone = r.field("phone");
    const std::string player = r.field("userId");
    if (auto no = verified ? refusedCaller(r, player, {"userId", "phone"}, true)
                           : refusedCaller(r, player, {"userId", "phone", "code"}, true))
        return *no;
    if (player.empty() || !phoneNumber(phone)) return refused(2, "no player or no phone number");
    if (!verified)
        if (auto no = refusedPhoneCode(r, player)) return *no;
    // A number that already carries another player's cloud data is not taken from that player: the game
    // offers to restore that data instead.
    if (const auto owner = store_.playerOfPhone(phone); owner && *owner != player) {
        if (store_.backupOf(*owner)) return refused(3401, "the number holds another player's data");
        // No platform here vouches for the number: without the code sent to it, a number bound to
        // another player stays his.
        if (verified) return refused(3406, "the number is bound to another player");
    }
    store_.bindPhone(phone, player, now());
    return ok();
}

// The backup of a number's player goes only to a caller who holds the code last sent to that number
// (the code is spent by the restore's binding); nothing about the number's data is answered before.
Reply GameApi::restoreByPhone(const Request& r) {
    const std::string& self = r.field("userId");
    if (auto no = refusedCaller(r, self, {"userId", "phone", "code"}, true)) return *no;
    if (self.empty()) return refused(2, "no player");
    if (auto no = refusedPhoneCode(r, self)) return *no;
    const auto owner = store_.playerOfPhone(r.field("phone"));
    const auto kept = owner ? store_.backupOf(*owner) : std::nullopt;
    auto document = kept ? nlohmann::ordered_json::parse(*kept, nullptr, false) : nlohmann::ordered_json();
    if (!document.is_object()) return refused(3305, "no backup");
    // The number now names the player who restored its data.
    store_.bindPhone(r.field("phone"), self, now());
    return json({{"code", 0}, {"data", std::move(document)}});
}

Reply GameApi::nickname(const Request& r) {
    if (auto no = refusedCaller(r, r.field("userid"), {"userid"}, true)) return *no;
    const std::string name = r.field("username");
    // The game's own check refuses the same names; a form made elsewhere is refused here.
    bool printable = !name.empty() && name.size() <= 48;
    for (unsigned char c : name) printable = printable && c >= 0x20 && c != 0x7F;
    if (!printable) return refused(7001, "not a nickname");
    store_.setNickname(r.field("userid"), name);
    return ok();
}

Reply GameApi::userInfo(const Request& r) {
    const std::string id = r.field("playerId");
    if (id.empty() || !store_.player(id)) return refused(2, "no such player");
    const auto best = store_.rankOf(kTopRunBoard, id);
    return json({{"code", 0},
                 {"data",
                  {{"nickName", store_.nicknameOf(id)},
                   {"hscore", std::to_string(best ? best->score : 0)},
                   {"rank", std::to_string(best ? best->rank : 0)}}}});
}

// Counts only: no player's id, score or presence is named here.
Reply GameApi::status() const {
    const std::size_t online = config_.online ? config_.online().size() : 0;
    return json({{"service", "velmor-services"},
                 {"schema", store_.schemaVersion()},
                 {"players", store_.playerCount()},
                 {"online", online}});
}

void GameApi::settleRaceRank(const std::string& roomId, const std::string& user,
                             const std::string& credential, nlohmann::ordered_json& data) {
    nlohmann::ordered_json& list = data["settle"];
    const auto formed = raceMatch_->formedAt(roomId);
    if (!list.is_array() || !formed) return;
    // The player's place, whether he finished, and whether he alone did ("pos" is place × 10 + finished).
    int place = 0;
    bool finished = false, otherFinished = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const bool done = number(list[i].value("pos", std::string())).value_or(0) % 10 == 1;
        if (list[i].value("uid", std::string()) == user) {
            place = static_cast<int>(i) + 1;
            finished = done;
        } else {
            otherFinished = otherFinished || done;
        }
    }
    if (place == 0) return;
    const std::string season = pvpSeasonId();
    Store::RaceSettlement settled;
    if (store_.credentialHolds(user, credential)) {
        // The stars and points are the player's own: only his game moves them, once a race; the race
        // settled again answers the same.
        settled =
            store_.settleRace(season, roomId + "@" + std::to_string(*formed), user, ladder::kStartRank,
                              [&](std::int64_t before) {
                                  return ladder::Advance(before, place, finished, finished && !otherFinished);
                              });
    } else {
        settled.preRank = settled.rank = store_.raceRankOf(season, user, ladder::kStartRank);
    }
    nlohmann::ordered_json& own = list[static_cast<std::size_t>(place - 1)];
    own["preRank"] = settled.preRank;
    own["rank"] = settled.rank;
}

std::string GameApi::pvpSeasonId() const {
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return "S" + std::to_string((tm.tm_year + 1900) * 100 + tm.tm_mon + 1);
}

nlohmann::ordered_json GameApi::pvpSeason() const {
    const std::time_t t = static_cast<std::time_t>(now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    tm.tm_mday = 1;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    const std::int64_t start = timegm(&tm);
    const std::string id = pvpSeasonId();
    tm.tm_mon += 1;
    // The season's last day is the month's last: the game counts the whole end day.
    const std::int64_t end = timegm(&tm) - 1;
    nlohmann::ordered_json ranks = nlohmann::ordered_json::array();
    const std::pair<const char*, const char*> names[] = {
        {"青铜", "Bronze"}, {"白银", "Silver"}, {"黄金", "Gold"}};
    // What each rank earns at the season's end, as "itemId#typeName#amount" items joined by '-': the
    // prop race's home screen pictures the first item of the best rank reached.
    static constexpr const char* seasonRewards[ladder::kRanks] = {"KEY#Currencys#3-COIN#Currencys#1000",
                                                                  "KEY#Currencys#5-COIN#Currencys#2000",
                                                                  "KEY#Currencys#10-COIN#Currencys#5000"};
    using namespace ladder;
    for (int rank = 1; rank <= kRanks; ++rank)
        ranks.push_back(
            {{"rank", rank},
             {"smallRank", kSmallRanks},
             {"rankName", Bilingual(names[rank - 1].first, names[rank - 1].second)},
             {"stars", kStars},
             {"integralMax", kIntegralMax},
             {"preRank", rank - 1},
             {"newRank", rank < kRanks ? rank + 1 : 0},
             {"rankIntegral", {{"1", kPlacePoints[0]}, {"2", kPlacePoints[1]}, {"3", kPlacePoints[2]}}},
             {"finish", kFinishPoints},
             {"victory", kVictoryPoints},
             // The places' coins, paid once per race on its placings.
             {"reward",
              {{{"rank", 1}, {"type", "Currencys"}, {"award", "COIN"}, {"num", 300}},
               {{"rank", 2}, {"type", "Currencys"}, {"award", "COIN"}, {"num", 200}},
               {{"rank", 3}, {"type", "Currencys"}, {"award", "COIN"}, {"num", 100}}}},
             {"settleReward", seasonRewards[rank - 1]}});
    nlohmann::ordered_json config = {
        {"id", id},
        {"preId", "0"},
        {"starttime", start},
        {"endtime", end},
        {"title", Bilingual(("赛季 " + id.substr(1)).c_str(), ("Season " + id.substr(1)).c_str())},
        {"content",
         Bilingual("与两名对手比赛，前两名赢得星星。", "Race two rivals; the first two places win stars.")},
        {"rankConfig", std::move(ranks)},
        {"userInfo", {{"rank", kStartRank}, {"best", 1000}}},
        {"rankStar", {{"1", kPlaceStars[0]}, {"2", kPlaceStars[1]}, {"3", kPlaceStars[2]}}},
        {"unDrop", kUnDrop}};
    return {{"isOpen", 1}, {"limitFunction", 0}, {"matchConfig", std::move(config)}};
}

}  // namespace services
