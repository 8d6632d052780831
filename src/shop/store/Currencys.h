#pragma once
// The player's currencies as one family: coins, keys, badges (medals), treasure tokens and keys, and the
// hero and legend treasure tickets; their table of names and icons; and the general item that grants or
// spends one of them.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumNames.h"
#include "meta/catalogue/GeneralItems.h"
#include "shop/iap/InAppData.h"

namespace Currencys {

enum class CurrencyType {
    coin = 0,
    key = 1,
    badge = 2,
    treasureToken = 3,
    treasureKey = 4,
    treasureTickHero = 5,
    treasureTickLegend = 6
};

struct Currency {
    std::string_view nameId;  // the text id of the name
    std::string_view icon;
};

// The table's record of a currency; none for a value outside it.
std::optional<Currency> Find(CurrencyType type);
// The shortfall purchase's currency code of a currency: keys 2, treasure keys 16, all others coins 1.
InAppData::DataType ShortfallCode(CurrencyType type);
int Balance(CurrencyType type);
// Adds to the balance, then saves the profile if anything waits to be saved. Refused (false, nothing
// changed, the save all the same) for a type outside the table and for a negative number: spending goes
// through CostCurrency, which tests.
bool AddCurrency(CurrencyType type, int number);
// Whether the balance covers `number` (a type outside the table never does). When it does not and
// `goBuy` is set, the shortfall purchase opens: through the second confirmation (full cost handed over)
// where it is switched on, else, outside family mode, the fixed three-tier coin or key product.
bool HasEnough(CurrencyType type, int number, bool goBuy);
// Takes `number` when HasEnough allows it (and saves); false and nothing taken otherwise. A negative
// number is refused: no balance grows by being charged.
bool CostCurrency(CurrencyType type, int number, bool goBuy);

}  // namespace Currencys

template <>
struct Tovrik::Common::EnumNames<Currencys::CurrencyType> {
    using E = Currencys::CurrencyType;
    static constexpr std::array<std::pair<E, std::string_view>, 7> entries{{
        {E::coin, "coin"},
        {E::key, "key"},
        {E::badge, "badge"},
        {E::treasureToken, "treasureToken"},
        {E::treasureKey, "treasureKey"},
        {E::treasureTickHero, "treasureTickHero"},
        {E::treasureTickLegend, "treasureTickLegend"},
    }};
};

class CurrencysItem : public AGeneralItem {
  public:
    CurrencysItem(std::string itemId, int amount);
    Currencys::CurrencyType currencyType() const { return type_; }
    Currencys::CurrencyType Type() const { return type_; }
    // The table's record of the currency; none for a currency outside it.
    std::optional<Currencys::Currency> Data() const { return Currencys::Find(type_); }
    std::string Desc() const override { return std::to_string(num); }
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override;
    bool UseItemWithTips(bool celebration) override;
    // Spends the amount when the balance covers it; short, the shortfall purchase opens when `goBuy`.
    bool costItem(bool goBuy) override;
    bool CanCost() const override;

  protected:
    Currencys::CurrencyType type_ = Currencys::CurrencyType::coin;
};

// Without a SIM card the treasure currencies, which only the carrier store sells, are paid as keys
// (a treasure key as one key, a hero ticket as two, a legend ticket as ten).
class CurrencysItemSIM : public CurrencysItem {
  public:
    CurrencysItemSIM(std::string itemId, int amount);
};
