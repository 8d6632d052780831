// The treasure-hunt lottery, the mysterious mall's physical goods and the scratch card's real prizes of
// the local services: one lottery configuration (a wheel of goods in three qualities and four
// milestones, sent only when the game's key is not the current one), a stock per physical good with
// one order per player each, and one claim per player and scratch prize with the contact it goes to, in
// the store: a restart grants nothing again and the stock stays as the orders left it.
#include <algorithm>
#include <string>

#include "services/GameApi.h"
#include "services/GameApiReplies.h"

namespace services {

namespace {

using namespace replies;
using Json = nlohmann::ordered_json;

// The configuration's key, one per language of its texts: a game that cached the configuration in one
// language is sent it again when it asks in the other.
std::string ConfigKey(const Languages& languages) {
    return std::string("lottery-1-") + languages.own();
}

// A name in both languages.
struct Name {
    const char* chinese;
    const char* english;
};

Json Good(const char* id, Name name, int type, int quality, int appear, int prob, int num, int total = 0,
          const char* insteadId = "", Name insteadName = {"", ""}, int insteadType = 0, int insteadNum = 0,
          int magic = 0) {
    return Json{{"goodsId", id},
                {"goodsName", Bilingual(name.chinese, name.english)},
                {"goodsType", std::to_string(type)},
                {"probabilityNew", std::to_string(appear)},
                {"probability", std::to_string(prob)},
                {"goodsNum", std::to_string(num)},
                {"insteadID", insteadId},
                {"insteadName",
                 *insteadName.chinese ? Bilingual(insteadName.chinese, insteadName.english) : Json("")},
                {"insteadType", std::to_string(insteadType)},
                {"insteadNum", std::to_string(insteadNum)},
                {"isMarquee", total ? "0" : "1"},
                {"isMagic", std::to_string(magic)},
                {"quality", std::to_string(quality)},
                {"rewardTotal", std::to_string(total)}};
}

Json LotteryConfig() {
    Json goods = Json::array({
        // Quality 3: the big prize, one on the wheel.
        Good("frank", {"神秘角色弗兰克", "Mystery Character Frank"}, 2, 3, 50, 2, 1, 0, "coin",
             {"5000金币", "5000 Coins"}, 10, 5000, 1),
        Good("miami", {"迈阿密滑板", "Miami Board"}, 1, 3, 50, 3, 1, 0, "key", {"5把钥匙", "5 Keys"}, 9, 5,
             1),
        // Quality 2: one, of another kind than the big prize.
        Good("wing", {"翅膀特效", "Wings Effect"}, 4, 2, 40, 6, 1, 0, "coin", {"3000金币", "3000 Coins"}, 10,
             3000, 1),
        Good("tag", {"角色碎片", "Character Pieces"}, 5, 2, 30, 8, 5),
        Good("treasureTickLegend", {"传奇宝箱券", "Legendary Chest Ticket"}, 6, 2, 30, 6, 1),
        // Quality 1: six different goods.
        Good("coin", {"5000金币", "5000 Coins"}, 10, 1, 30, 20, 5000),
        Good("coin", {"1000金币", "1000 Coins"}, 10, 1, 30, 25, 1000),
        Good("key", {"3把钥匙", "3 Keys"}, 9, 1, 25, 15, 3),
        Good("treasureKey", {"2把宝物钥匙", "2 Treasure Keys"}, 3, 1, 20, 10, 2),
        Good("treasureToken", {"50宝物碎片", "50 Treasure Pieces"}, 3, 1, 20, 12, 50),
        Good("headstart2000", {"超级起跑", "Super Headstart"}, 7, 1, 20, 10, 1),
        Good("supermysterybox", {"超级宝箱", "Super Mystery Box"}, 8, 1, 10, 6, 1),
        Good("badge", {"10枚徽章", "10 Badges"}, 3, 1, 15, 8, 10),
        // The milestones of paid hunts.
        Good("coin", {"10000金币", "10000 Coins"}, 10, 1, 0, 5, 10000, 1),
        Good("key", {"10把钥匙", "10 Keys"}, 9, 1, 0, 10, 10, 1),
        Good("treasureKey", {"5把宝物钥匙", "5 Treasure Keys"}, 3, 1, 0, 20, 5, 1),
        Good("zoz", {"神秘角色", "Mystery Character"}, 2, 1, 0, 30, 1, 1, "treasureKey",
             {"10把宝物钥匙", "10 Treasure Keys"}, 3, 10, 1),
    });
    return Json{{"actId", "1"},      {"btnType", "2"},          {"drawOnOff", "1"},
                {"allOnOff", "1"},   {"dayOnOff", "1"},         {"maxNum", "10"},
                {"marquee", "1"},    {"marqueeNum", "3"},       {"marqueeTime", "20"},
                {"twoConfirm", "1"}, {"lotteryimage", nullptr}, {"goodsList", std::move(goods)}};
}

std::string User(const HttpServer::Request& r) {
    return r.has("userid") ? r.field("userid") : r.field("userId");
}

bool Phone(const std::string& tel) {
    return tel.size() == 11 &&
           std::all_of(tel.begin(), tel.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void GameApi::routeLottery(
    const std::function<void(const char*, std::function<HttpServer::Reply(const HttpServer::Request&)>)>&
        route) {
    route("/game/getDrawConfig", [this](const Request& r) {
        if (!signatureHolds(r, {"userid", "t", "version"})) return refused(1, "checksum");
        const Languages languages = Languages::Of(r);
        const std::string key = ConfigKey(languages);
        Json data{{"key", key}};
        if (r.field("key") != key) data["config"] = LotteryConfig();
        return json({{"code", 0}, {"data", std::move(data)}}, languages);
    });
    route("/collect/getRemain", [this](const Request& r) {
        const std::string self = User(r);
        if (auto no = refusedCaller(r, self, {"userid", "t", "sortId", "version"})) return *no;
        const auto sort = number(r.field("sortId"));
        const auto stock = sort ? store_.mallRemaining(*sort) : std::nullopt;
        if (!stock) return refused(5301, "no such good");
        return json({{"code", 200},
                     {"data",
                      {{"num", std::to_string(*stock)},
                       {"mynum", std::to_string(store_.mallOrdersOf(self, *sort))}}}});
    });
    route("/collect/updateUserOrder", [this](const Request& r) {
        const std::string self = User(r);
        if (auto no = refusedCaller(r, self, {"tel", "userid", "t", "version", "sortId"}, true)) return *no;
        const auto sort = number(r.field("sortId"));
        if (!Phone(r.field("tel"))) return refused(5302, "no phone");
        if (!sort) return refused(5301, "no such good");
        switch (store_.orderMallGood(self, *sort, r.field("tel"), now())) {
            case Store::MallOrder::Ordered:
                return ok();
            case Store::MallOrder::NoSuchGood:
                return refused(5301, "no such good");
            case Store::MallOrder::OrderedAlready:
                return refused(5303, "ordered already");
            case Store::MallOrder::SoldOut:
                break;
        }
        return refused(5304, "sold out");
    });
    route("/collect/exchangeGoods", [this](const Request& r) {
        const std::string self = User(r);
        if (auto no = refusedCaller(r, self, {"tel", "userid", "t", "version", "goodsid"}, true)) return *no;
        const auto goods = number(r.field("goodsid"));
        if (!goods || *goods < 3000 || *goods > 3005) return refused(5305, "no such prize");
        if (!Phone(r.field("tel"))) return refused(5302, "no phone");
        // The game caps the name at 64 bytes and the address at 256.
        if (r.field("name").size() > 200 || r.field("address").size() > 1000)
            return refused(5307, "contact too long");
        // A claim sent again (its answer was lost on the way) is answered as the first was: the prize
        // stands claimed once, for the contact first given.
        store_.claimScratchPrize(self, *goods, {r.field("tel"), r.field("name"), r.field("address")}, now());
        return ok();
    });
}

}  // namespace services
