// Feeds arbitrary text to the shop bonus activity's reply reader and picking, and to the reader of the
// profile's used-bonus text: a result or nothing, never a crash; a picked table holds only amounts the
// text gave, and a used-bonus table read and written back reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/ShopDiscountManager.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ShopDiscountManager::ResetForTests();
    ShopDiscountManager& m = ShopDiscountManager::instance();
    m.clock = [] { return int64_t{0}; };
    GenericNetworkManager::NetworkResult reply;
    reply.jsonData = MyJsonData::Parse(text);
    reply.resultCode = reply.jsonData ? 0 : 1;
    reply.contentCode = reply.jsonData ? MyJsonData::GetInt(*reply.jsonData, "code") : -9999;
    m.OnRequestDiscount(reply);
    m.TryParseDiscount();
    if (m.EndTime() < 0) check(m.DiscountList().empty());
    for (const auto& [tier, amount] : m.DiscountList()) {
        check(amount >= 0);
        check(m.GetDiscountNum(tier) == amount);
    }
    ShopDiscountManager::ResetForTests();

    int bad = 0;
    const auto table = CoinButtonHelper::getDictionartFromString(text, &bad);
    check(bad >= 0);
    const std::string saved = CoinButtonHelper::getStringFromDictionary(table);
    int again = 0;
    const auto reread = CoinButtonHelper::getDictionartFromString(saved, &again);
    check(reread == table && again == 0);  // what was read (names without ":" or ";") writes back whole
    return 0;
}
