#include "shop/store/StoreDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/WWWObject.h"

using Json = MyJsonData::Json;

namespace {

// A row value given as a JSON string or number, as text; a missing key reads as empty text, which
// then fails to parse.
std::string ValueText(const Json& row, std::string_view key) {
    const Json* v = MyJsonData::Find(row, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number()) return MyJsonData::TextForm(*v);
    throw std::invalid_argument("not a value: " + std::string(key));
}

int IntValue(const Json& row, std::string_view key) {
    const std::string text = ValueText(row, key);
    const std::optional<int32_t> n = Globals::TryParseInt(text);
    if (!n) throw std::invalid_argument("Input string was not in a correct format: " + std::string(key));
    return *n;
}

float FloatValue(const Json& row, std::string_view key) {
    std::string text = ValueText(row, key);
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw std::invalid_argument("Input string was not in a correct format: " + std::string(key));
    return v;
}

}  // namespace

void StoreDataManager::init() {
    // A manager still waiting for its user id keeps serving: a second subscription would download twice.
    if (testObj && _instance) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("StoreDataManager");
    world.keepAcrossScenes(node);
    StoreDataManager& manager = node.add<StoreDataManager>();
    testObj = eng::Ref<eng::Node>(node);
    _instance = eng::Ref<StoreDataManager>(manager);
    manager.downloadId_ = Corvala::getUserIdHandler().subscribe([] {
        if (StoreDataManager* m = live()) m->DownLoadNow();
    });
}

StoreDataManager& StoreDataManager::instance() {
    if (!testObj || !_instance) init();
    return *_instance.get();
}

StoreDataManager* StoreDataManager::live() {
    return _instance.get();
}

void StoreDataManager::onDestroy() {
    Corvala::getUserIdHandler().unsubscribe(std::exchange(downloadId_, 0));
}

std::vector<CoinShopForThirdpay>* StoreDataManager::coinShopForThirdpay() {
    if (Corvala::Version_CM() || Corvala::Version_GOOGLE() || cData.empty()) return nullptr;
    return &cData;
}

int StoreDataManager::getMaxKeyProducts() {
    if (maxKeys != 0) return maxKeys;
    const std::vector<CoinShopForThirdpay>* rows = coinShopForThirdpay();
    if (!rows) return 0;
    // The amount alone is compared and the extra kept with it: (100, +50) then (120, +0) gives 150, the
    // other way round 120.
    for (const CoinShopForThirdpay& row : *rows)
        if (row.goodsType == 1 && maxKeys < row.amount) maxKeys = row.amount + row.returnNum;
    return maxKeys;
}

void StoreDataManager::DownLoadNow() {
    Corvala::getUserIdHandler().unsubscribe(std::exchange(downloadId_, 0));
    startRoutine(DownloadRoutine(eng::Ref<StoreDataManager>(*this)), "storedata");
}

eng::Routine StoreDataManager::DownloadRoutine(eng::Ref<StoreDataManager> self) {
    WWWObject request{std::string(URL)};
    co_yield eng::NextFrame{};
    co_yield request.DownLoadData();
    if (!self) co_return;
    self->Finish(request.Error(), request.Text());
}

void StoreDataManager::Finish(const std::string& error, const std::string& text) {
    if (error == "timeout") {
        // No finished reply after the 20 polls: a failure, and no rows.
        SDebug::Log("---------- timeout");
    } else if (!error.empty()) {
        SDebug::LogWarning("StoreDataManager download failed: " + error);
    } else {
        try {
            LoadData(text);
        } catch (const std::exception& e) {
            SDebug::LogError(std::string("StoreDataManager exception") + e.what());
        }
    }
    maxKeys = 0;
    // The manager's work is done; the rows stay, and the next instance() makes a new manager.
    if (testObj) eng::World::current().destroy(*testObj.get());
}

std::string StoreDataManager::productId(int goodstype, float price) {
    // Halves go to the even integer (the default rounding mode), so 30.5 is 30.
    const double rounded = std::nearbyint(static_cast<double>(price));
    const bool coins = goodstype == 2;
    std::string_view id;
    if (rounded == 6)
        id = coins ? InAppData::inAppThirdTier45 : InAppData::inAppThirdTier42;
    else if (rounded == 8)
        id = coins ? InAppData::inAppThirdCoinTier1 : InAppData::inAppThirdKeyTier1;
    else if (rounded == 18)
        id = coins ? InAppData::inAppThirdCoinTier2 : InAppData::inAppThirdKeyTier2;
    else if (rounded == 30)
        id = coins ? InAppData::inAppThirdCoinTier3 : InAppData::inAppThirdKeyTier3;
    else if (rounded == 68)
        id = coins ? InAppData::inAppThirdCoinTier4 : InAppData::inAppThirdKeyTier4;
    return std::string(id);
}

bool StoreDataManager::LoadData(std::string_view data) {
    const std::optional<Json> reply = MyJsonData::Parse(data);
    if (!reply || !reply->is_object()) throw std::invalid_argument("the reply is not a JSON object");
    int64_t code = 0;
    if (const Json* c = MyJsonData::Find(*reply, "code")) {
        if (!c->is_number_integer()) throw std::invalid_argument("code is not an integer");
        code = c->get<int64_t>();
    }
    if (code != 0) return true;
    const Json* groups = MyJsonData::GetList(*reply, "data");
    if (!groups) throw std::invalid_argument("the reply holds no data list");
    // Read into a list of its own: a whole reply replaces the held rows. A damaged one adds the rows it
    // gave before the damage, each read whole, except a row whose product a held row already sells: the
    // delivery pays a product by its first row, so the shop would show one amount and pay another.
    std::vector<CoinShopForThirdpay> rows;
    const auto keepRead = [&rows] {
        for (CoinShopForThirdpay& row : rows) {
            const bool sold = !row.appDataId.empty() &&
                              std::any_of(cData.begin(), cData.end(), [&](const CoinShopForThirdpay& held) {
                                  return held.appDataId == row.appDataId;
                              });
            if (!sold) cData.push_back(std::move(row));
        }
    };
    try {
        for (const Json& group : *groups) {
            if (!group.is_object()) throw std::invalid_argument("a group is not an object");
            if (!MyJsonData::Find(group, "shopping")) continue;
            const Json* shopping = MyJsonData::GetList(group, "shopping");
            if (!shopping) throw std::invalid_argument("shopping is not a list");
            for (const Json& entry : *shopping) {
                if (!entry.is_object()) throw std::invalid_argument("a row is not an object");
                CoinShopForThirdpay row;
                row.goodsType = IntValue(entry, "goodsType");
                row.payType = IntValue(entry, "payType");
                row.amount = IntValue(entry, "num");
                row.returnNum = IntValue(entry, "returnNum");
                row.price = FloatValue(entry, "price");
                const Json* name = MyJsonData::Find(entry, "name");
                if (name && !name->is_string() && !name->is_number()) throw std::invalid_argument("name");
                row.tag = ValueText(entry, "name");
                row.appDataId = productId(row.goodsType, row.price);
                rows.push_back(std::move(row));
            }
        }
    } catch (...) {
        keepRead();
        throw;
    }
    cData = std::move(rows);
    return true;
}

void StoreDataManager::ResetForTests() {
    if (testObj) eng::World::current().destroyNow(*testObj.get());
    testObj.reset();
    _instance.reset();
    cData.clear();
}
