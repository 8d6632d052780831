// The welfare hub's server state of the local services: each player's login-award day (one claim a
// service day, seven days), the payment total the game reports (counted only within the orders the
// desktop's store confirmed), the recharge awards it claimed and the lucky roll's free draw of the
// day, all in the store: a restart grants nothing again. Every route is the player's own: signed,
// with the player's credential, a claim's signature used once.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;
using Json = nlohmann::ordered_json;

// The login award runs seven days.
constexpr std::int64_t kLoginDays = 7;

// One order of the desktop's store: at most 10,000 units.
constexpr std::int64_t kMaxOrderCents = 1'000'000;

// A price as the game writes it ("6", "0.1", "29.99") in cents; nothing for any other text.
std::optional<std::int64_t> Cents(const std::string& text) {
    const std::size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string part = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 7 || part.size() > 2 || (dot != std::string::npos && part.empty()))
        return std::nullopt;
    std::int64_t cents = 0;
    for (char c : whole + (part + "00").substr(0, 2)) {
        if (c < '0' || c > '9') return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    return cents;
}

// An order id of the game's purchase ledger: "L" and a number (PurchaseLedger, src/shop/iap).
bool LedgerOrder(const std::string& id) {
    return id.size() >= 2 && id.size() <= 20 && id[0] == 'L' &&
           std::all_of(id.begin() + 1, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Goods id to the payment total it needs.
int GoodsLevel(const std::string& id) {
    static const std::pair<const char*, int> table[] = {{"1001", 10},  {"1002", 20},  {"1003", 50},
                                                        {"1004", 100}, {"1005", 200}, {"1006", 500},
                                                        {"1007", 1000}};
    for (const auto& [goods, level] : table)
        if (id == goods) return level;
    return -1;
}

}  // namespace

void GameApi::routeWelfare(
    const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
        route) {
    route("/user/readUserInfo", [this](const Request& r) {
        const std::string& self = r.field("userId");
        if (auto no = refusedCaller(r, self, {"userId"})) return *no;
        const Store::Welfare w = store_.welfareOf(self);
        const bool open = w.loginDays < kLoginDays && w.loginDay < serviceDay();
        Json list = Json::array();
        for (const std::string& id : w.claimed) list.push_back(id);
        return json(
            {{"code", 0},
             {"data",
              {{"loginAward",
                {{"award", open ? "1" : "0"}, {"dayNum", std::to_string(w.loginDays + (open ? 1 : 0))}}},
               {"payAward", {{"payNum", std::to_string(w.payTotal)}, {"awardList", std::move(list)}}}}}});
    });
    route("/user/updateUserLoginAward", [this](const Request& r) {
        const std::string& self = r.field("userId");
        if (auto no = refusedCaller(r, self, {"userId"}, true)) return *no;
        if (!store_.claimLoginAward(self, serviceDay(), kLoginDays)) return refused(5101, "taken today");
        return ok();
    });
    // The store simulator of the desktop's game (where the platform has none), when the services run
    // with it: an order of the game's purchase ledger paid here is an order the store confirmed, once,
    // and only such orders count toward the payment total. Without the simulator nothing is paid here:
    // no receipt stands behind such an order.
    route("/store/pay", [this](const Request& r) {
        const std::string& self = r.field("userid");
        if (auto no = refusedCaller(r, self, {"userid", "order", "productId", "price"}, true)) return *no;
        if (!config_.storeSimulator) return refused(5108, "no store simulator here");
        const std::string& ledgerOrder = r.field("order");
        const std::string& product = r.field("productId");
        const auto cents = Cents(r.field("price"));
        if (!LedgerOrder(ledgerOrder) || product.empty() || product.size() > 128 || !cents || *cents < 1 ||
            *cents > kMaxOrderCents)
            return refused(5107, "no order, product or price");
        const auto order = store_.confirmLedgerOrder(self, ledgerOrder, product, *cents, now());
        if (!order) return refused(5109, "the order was paid already");
        return json({{"code", 0}, {"data", {{"orderId", std::to_string(*order)}}}});
    });
    // The amount the game reports paid: counted only within what the store confirmed for the player.
    route("/user/addUserPayNum", [this](const Request& r) {
        const std::string& self = r.field("userId");
        if (auto no = refusedCaller(r, self, {"userId", "num"}, true)) return *no;
        const auto num = number(r.field("num"));
        if (!num || *num < 1 || *num > 100000) return refused(5102, "no amount");
        if (!store_.countPayment(self, *num)) return refused(5106, "no such order confirmed");
        return ok();
    });
    route("/user/updateUserPay", [this](const Request& r) {
        const std::string& self = r.field("userId");
        if (auto no = refusedCaller(r, self, {"userId", "goodsId"}, true)) return *no;
        const std::string id = r.field("goodsId");
        const int level = GoodsLevel(id);
        if (level < 0) return refused(5103, "not reached");
        switch (store_.claimRechargeAward(self, id, level, now())) {
            case Store::AwardClaim::Granted:
                return ok();
            case Store::AwardClaim::NotReached:
                return refused(5103, "not reached");
            case Store::AwardClaim::Claimed:
                break;
        }
        return refused(5104, "claimed");
    });
    // The lucky roll: one wheel of eight prizes for a fortnight around the services' day, one free draw
    // a service day, every draw a key prize, no winners yet, contact details taken.
    route("/game/readDrawAct", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version"})) return refused(1, "checksum");
        auto award = [](const char* id, Json name, const char* icon, int type, int num, int prob) {
            return Json{{"goodsId", id},     {"goodsName", std::move(name)},
                        {"goodsIcon", icon}, {"goodsType", type},
                        {"goodsNum", num},   {"prob", prob}};
        };
        const std::int64_t start = now() - 7 * 86400, end = now() + 7 * 86400;
        return json(
            {{"code", 0},
             {"data",
              {{"actId", 1},
               {"title", Bilingual("幸运转盘", "Lucky Wheel")},
               {"about", Bilingual("每天一次免费抽奖", "One free spin every day")},
               {"startTime", start},
               {"endTime", end},
               {"costType", 3001},
               {"costNumber", 5},
               {"award",
                Json::array(
                    {award("carmen", Bilingual("卡门", "Carmen"), "icon_random_character", 2, 1, 5),
                     award("1", Bilingual("金币", "Coins"), "icon_coin", 10, 5000, 30),
                     award("rioBoard01", Bilingual("滑板", "Hoverboard"), "icon_random_board", 1, 1, 10),
                     award("2", Bilingual("钥匙", "Keys"), "icon_key", 9, 5, 25),
                     award("wing", Bilingual("天使之翼", "Angel Wings"), "icon_effect_wing", 4, 1, 10),
                     award("5", Bilingual("超级宝箱", "Super Mystery Box"), "icon_bigSuperMysteryBox", 8, 1,
                           20),
                     award("10", Bilingual("幸运徽章", "Lucky Badges"), "icon_lucky_badge", 3, 3, 0),
                     award("12", Bilingual("喷射起跑", "Headstart"), "icon_upgrades_headstart2000_gift", 3, 2,
                           0)})}}}},
            Languages::Of(r));
    });
    route("/game/updateDrawActFreeStatus", [this](const Request& r) {
        const std::string& self = r.field("userid");
        if (auto no =
                refusedCaller(r, self, {"userid", "t", "version", "type", "maxNum"}, r.field("type") == "1"))
            return *no;
        if (r.field("type") == "1") {
            if (!store_.takeFreeDraw(self, serviceDay())) return refused(5201, "no free draw left");
            return json({{"code", 0}, {"data", {{"keepNum", 0}}}});
        }
        const bool left = store_.welfareOf(self).luckyDay < serviceDay();
        return json({{"code", 0}, {"data", {{"keepNum", left ? 1 : 0}}}});
    });
    route("/game/startDrawGoods", [](const Request& r) {
        return json(
            {{"code", 0},
             {"data",
              {{"goodsId", 2}, {"goodsName", Bilingual("钥匙", "Keys")}, {"goodsType", 1}, {"goodsNum", 5}}}},
            Languages::Of(r));
    });
    route("/game/readDrawList", [](const Request&) { return json({{"code", 0}, {"data", Json::array()}}); });
    route("/game/submitContactInfo",
          [](const Request& r) { return r.field("phone").size() == 11 ? ok() : refused(5202, "no phone"); });
    // The path serves two: the treasure odds (no "type"), and the new-login award (type 1).
    route("/game/getTreasureProb", [this](const Request& r) {
        if (r.field("type").empty()) return treasureOdds();
        if (r.field("type") != "1") return refused(5203, "no such award");
        Json list = Json::array();
        const int types[] = {3, 1, 2, 6, 4, 5, 7};
        for (int day = 1; day <= 7; ++day)
            list.push_back(
                {{"awardDay", day}, {"awardType", types[day - 1]}, {"awardNum", day == 1 ? 2000 : 2}});
        return json({{"code", 0},
                     {"data",
                      {{"actId", 1},
                       {"title", Bilingual("累积登录", "Login Rewards")},
                       {"content", Bilingual("活动期间每天登录，领取一天的奖励",
                                             "Log in every day of the event to collect that day's prize")},
                       {"startTime", now() - 86400},
                       {"endTime", now() + 8 * 86400},
                       {"award", std::move(list)}}}},
                    Languages::Of(r));
    });
}

// Sample odds for the treasure chests: the draws' weights of the rarest eight treasures, as the shipped
// table has them (so a draw on the local services is drawn as offline), in a window from a day back to
// a week ahead, not doubled. Numbers as the game reads them; its own table keeps every other weight.
HttpServer::Reply GameApi::treasureOdds() const {
    Json award = Json::array();
    for (int id = 1; id <= 8; ++id) award.push_back({{"id", id}, {"coin_prob", 2}, {"key_prob", 30}});
    return json({{"code", 0},
                 {"data",
                  {{"startTime", now() - 86400},
                   {"endTime", now() + 7 * 86400},
                   {"double_prob", 0},
                   {"award", std::move(award)}}}});
}

}  // namespace services
