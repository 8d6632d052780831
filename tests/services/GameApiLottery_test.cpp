// The local services' scratch-card prize claims over loopback, signed and carrying the player's
// credential as the game sends them: a claim keeps its contact, a claim sent again (also after the
// services restarted on the same data) is answered as the first and keeps nothing more, and an
// incomplete or oversized contact is refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/TempDir.h"

namespace {

using Form = std::vector<std::pair<std::string, std::string>>;

// The services on a data folder of their own, started again on the same files by restart().
class ScratchClaimServices {
  public:
    ScratchClaimServices() { start(); }
    void restart() {
        client_.reset();
        api_.reset();
        server_.reset();
        store_.reset();
        start();
    }
    services::Store& store() { return *store_; }
    // The claim as the game signs it: over the number, the player, the channel, the version and the goods.
    int claim(const std::string& player, const std::string& goods, const std::string& tel,
              const std::string& name, const std::string& address) {
        const Form fields{{"userid", player},   {"t", "c"},     {"goodsid", goods}, {"tel", tel},
                          {"address", address}, {"name", name}, {"version", "1.0"}};
        const std::string identifier = "device123456-" + std::to_string(++calls_);
        const std::string signedText = identifier + tel + player + "c" + "1.0" + goods;
        httplib::Params p(fields.begin(), fields.end());
        p.emplace("identifier", identifier);
        p.emplace("checksum", SocialManager::GetChecksum(signedText));
        // The player's game keeps its credential across the services' restarts; the store keeps its digest.
        auto held = secrets_.find(player);
        if (held == secrets_.end()) {
            held = secrets_.emplace(player, testkit::PlayerCredentials::made()).first;
            store_->registerCredential(player, held->second, 0);
        }
        p.emplace("credential", held->second);
        const auto r = client_->Post("/collect/exchangeGoods", p);
        if (!r || r->status != 200) return -1;
        const auto reply = nlohmann::json::parse(r->body, nullptr, false);
        return reply.is_object() && reply["code"].is_number_integer() ? reply["code"].get<int>() : -1;
    }

  private:
    void start() {
        store_ = std::make_unique<services::Store>(dir_.file("state.sqlite"));
        server_ = std::make_unique<services::HttpServer>();
        api_ = std::make_unique<services::GameApi>(*server_, *store_, [this] {
            services::GameApi::Config c;
            c.dataDir = dir_.path();
            return c;
        }());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }
    testkit::TempDir dir_;
    std::unique_ptr<services::Store> store_;
    std::unique_ptr<services::HttpServer> server_;
    std::unique_ptr<services::GameApi> api_;
    std::unique_ptr<httplib::Client> client_;
    std::map<std::string, std::string> secrets_;
    int calls_ = 0;
};

TEST(GameApiLottery, AScratchPrizeIsClaimedOnceWithItsContactAndAClaimSentAgainAnsweredAsTheFirst) {
    ScratchClaimServices s;
    const struct {
        const char* what;
        const char* goods;
        std::string tel, name, address;
        int code;
    } refusals[] = {
        {"no such prize", "2999", "13800138000", "张三", "北京", 5305},
        {"no phone number", "3002", "1380013800", "张三", "北京", 5302},
        {"a name too long", "3002", "13800138000", std::string(201, 'n'), "北京", 5307},
        {"an address too long", "3002", "13800138000", "张三", std::string(1001, 'a'), 5307},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(s.claim("p1", r.goods, r.tel, r.name, r.address), r.code);
    }
    EXPECT_FALSE(s.store().scratchClaimOf("p1", 3002)) << "a refusal keeps nothing";

    ASSERT_EQ(s.claim("p1", "3002", "13800138000", "张三", "北京市1号"), 0);
    const auto kept = s.store().scratchClaimOf("p1", 3002);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->phone, "13800138000");
    EXPECT_EQ(kept->name, "张三");
    EXPECT_EQ(kept->address, "北京市1号");
    // Its answer was lost: the game sends the claim again, also after the services restarted.
    EXPECT_EQ(s.claim("p1", "3002", "13900139000", "李四", "上海"), 0);
    s.restart();
    EXPECT_EQ(s.claim("p1", "3002", "13900139000", "李四", "上海"), 0);
    const auto again = s.store().scratchClaimOf("p1", 3002);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->phone, "13800138000") << "the first claim stands, nothing more is kept";
    EXPECT_EQ(again->address, "北京市1号");
    EXPECT_FALSE(s.store().prizeContactOf("p1", 3)) << "apart from the challenge's contacts";
    EXPECT_FALSE(s.store().scratchClaimOf("p2", 3002));
}

}  // namespace
