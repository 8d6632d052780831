// Feeds arbitrary text to the readers of the platform's payment texts (id pairs, success types, cancel
// reports, the store's price list), of the store channels' transaction texts and product lists, and to
// the saved purchase ledger: a result or nothing, never a crash; what a reader accepts holds its
// promises.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/platform/CorvalaPayTexts.h"
#include "shop/iap/InAppTexts.h"
#include "shop/iap/PurchaseLedger.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const CorvalaPayTexts::IdPair pair = CorvalaPayTexts::ReadIdPair(text);
    check(pair.productId.find(',') == std::string::npos && pair.orderId.find(',') == std::string::npos);
    check(!pair.orderId.empty() || pair.productId.empty() || text.find(',') != std::string_view::npos);

    if (const auto type = CorvalaPayTexts::ReadSuccessType(text)) check(*type != 2);
    if (const auto cancel = CorvalaPayTexts::ReadCancelReport(text)) {
        check(cancel->kind >= 0 && cancel->kind <= 9 && cancel->kind != 2);
        check(cancel->productId.size() + 1 == text.size());
    }

    if (const auto prices = CorvalaPayTexts::ReadPriceList(text))
        for (const auto& p : *prices)
            check(p.whole == std::clamp<std::int64_t>(p.micros / 1000000, INT32_MIN, INT32_MAX));

    // the store channels' transaction texts and product lists
    if (const auto t = InAppTexts::ReadTransaction(text)) {
        check(!t->orderId.empty() && !t->productId.empty());
        check(t->orderId.size() + 1 + t->productId.size() == text.size());
    }
    for (const auto& [id, price] : InAppTexts::ReadProductList(text))
        check(!id.empty() && id.find(';') == std::string::npos && price.find(';') == std::string::npos);

    if (auto ledger = PurchaseLedger::Parse(text)) {
        // what was read writes back to what reads the same, and opens no id twice
        const std::string saved = ledger->ToText();
        const auto again = PurchaseLedger::Parse(saved);
        check(again && again->ToText() == saved);
        const std::string id = ledger->Open(PurchaseOrder::Kind::Purchase, "p", 1.0f).id;
        int same = 0;
        for (const auto& o : ledger->orders()) same += o.id == id ? 1 : 0;
        check(same == 1);
    }
    return 0;
}
