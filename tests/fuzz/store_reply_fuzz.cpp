// Feeds arbitrary text to the coin-shop store reply: it is read whole or refused with an error, never
// half; the rows it gives always carry one of the catalogue's direct-payment products or none.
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
        // A refused reply leaves the last good rows as they were.
        check(StoreDataManager::cData.size() == 1 && StoreDataManager::cData[0].tag == "before");
    }
    for (const CoinShopForThirdpay& row : StoreDataManager::cData) {
        if (row.tag == "before") continue;
        check(row.appDataId == StoreDataManager::productId(row.goodsType, row.price));
        check(row.appDataId.empty() || row.appDataId.find("com.tovrik.velmorglidders.") == 0);
    }
    StoreDataManager::cData.clear();
    return 0;
}
