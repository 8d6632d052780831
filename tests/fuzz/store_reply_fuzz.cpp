// Feeds arbitrary text to the coin-shop store reply: read whole it replaces the rows; refused, it keeps
// the rows held and adds only whole rows read before the damage; every row it gives carries one of the
// catalogue's direct-payment products or none.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "shop/store/StoreDataManager.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CoinShopForThirdpay marker;
    marker.tag = "before";
    StoreDataManager::cData = {marker};
    bool read = false;
    try {
        read = StoreDataManager::LoadData(text);
    } catch (const std::exception&) {
        read = false;
    }
    if (!read) {
        // A refused reply keeps the rows held, first, as they were.
        check(!StoreDataManager::cData.empty() && StoreDataManager::cData[0].tag == "before");
    }
    for (const CoinShopForThirdpay& row : StoreDataManager::cData) {
        if (row.tag == "before") continue;
        check(row.appDataId == StoreDataManager::productId(row.goodsType, row.price));
        check(row.appDataId.empty() || row.appDataId.find("com.tovrik.velmorglidders.") == 0);
    }
    StoreDataManager::cData.clear();
    return 0;
}
