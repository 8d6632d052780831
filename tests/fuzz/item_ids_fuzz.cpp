// Feeds arbitrary server grant records ({"type", "award", "num"}) and "kind|id|amount" texts to the
// general-item factory: an item or none, never a crash; a built item names a known kind, has a positive
// amount, and a currency item names a currency of the table.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "meta/catalogue/GameItemManager.h"
#include "shop/store/Currencys.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

void checkItem(const AGeneralItem* item) {
    if (!item) return;
    check(item->Successful());
    check(item->Num() > 0);
    (void)item->Name();
    (void)item->Desc();
    if (const auto* currency = dynamic_cast<const CurrencysItem*>(item))
        check(Currencys::Find(currency->currencyType()).has_value());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GameItemManager& items = GameItemManager::Instance();

    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_discarded()) checkItem(items.CreateGeneralItem(record).get());

    // "kind|id|amount"
    const auto a = text.find('|');
    const auto b = a == std::string_view::npos ? a : text.find('|', a + 1);
    if (b != std::string_view::npos) {
        const std::string amount(text.substr(b + 1, 9));
        char* end = nullptr;
        const long num = std::strtol(amount.c_str(), &end, 10);
        checkItem(
            items.CreateGeneralItem(text.substr(0, a), text.substr(a + 1, b - a - 1), static_cast<int>(num))
                .get());
    }
    return 0;
}
