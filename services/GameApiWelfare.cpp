// The welfare hub's server state of the local services: each player's login-award day (one claim a
// service day, seven days), the payment total the game reports and the recharge awards it claimed.
// Kept in memory for the life of the services.
#include <algorithm>
#include <string>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;
using Json = nlohmann::ordered_json;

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
        std::lock_guard<std::mutex> lock(welfareMu_);
        const Welfare& w = welfare_[r.field("userId")];
        const bool open = w.loginDays < 7 && w.lastClaim != today();
        Json list = Json::array();
        for (const std::string& id : w.claimed) list.push_back(id);
        return json(
            {{"code", 0},
             {"data",
              {{"loginAward",
                {{"award", open ? "1" : "0"}, {"dayNum", std::to_string(w.loginDays + (open ? 1 : 0))}}},
               {"payAward", {{"payNum", std::to_string(w.payNum)}, {"awardList", std::move(list)}}}}}});
    });
    route("/user/updateUserLoginAward", [this](const Request& r) {
        if (!signatureHolds(r, {"userId"})) return refused(1, "checksum");
        std::lock_guard<std::mutex> lock(welfareMu_);
        Welfare& w = welfare_[r.field("userId")];
        if (w.loginDays >= 7 || w.lastClaim == today()) return refused(5101, "taken today");
        ++w.loginDays;
        w.lastClaim = today();
        return ok();
    });
    route("/user/addUserPayNum", [this](const Request& r) {
        const auto num = number(r.field("num"));
        if (!num || *num < 1 || *num > 100000) return refused(5102, "no amount");
        std::lock_guard<std::mutex> lock(welfareMu_);
        welfare_[r.field("userId")].payNum += *num;
        return ok();
    });
    route("/user/updateUserPay", [this](const Request& r) {
        const std::string id = r.field("goodsId");
        const int level = GoodsLevel(id);
        std::lock_guard<std::mutex> lock(welfareMu_);
        Welfare& w = welfare_[r.field("userId")];
        if (level < 0 || w.payNum < level) return refused(5103, "not reached");
        if (std::find(w.claimed.begin(), w.claimed.end(), id) != w.claimed.end())
            return refused(5104, "claimed");
        w.claimed.push_back(id);
        return ok();
    });
}

}  // namespace services
