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
    std::string_view name;
    std::string_view icon;
};

// The table's record of a currency; none for a value outside it.
std::optional<Currency> Find(CurrencyType type);
int Balance(CurrencyType type);
// Adds to the balance and saves the profile.
void AddCurrency(CurrencyType type, int number);
// Takes `number` when the balance covers it (and saves); false, nothing taken, otherwise.
bool SpendCurrency(CurrencyType type, int number);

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
    std::string Desc() const override { return std::to_string(num); }
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override;
    bool UseItemWithTips(bool celebration) override;
    // Spends the amount when the balance covers it. The store's offer of the shortfall is not built
    // yet, so `goBuy` only logs that it would have been made.
    bool costItem(bool goBuy) override;
    bool CanCost() const override;

  protected:
    Currencys::CurrencyType type_ = Currencys::CurrencyType::coin;
};

// Without a SIM card the treasure currencies, which only the carrier store sells, are paid as keys.
class CurrencysItemSIM : public CurrencysItem {
  public:
    CurrencysItemSIM(std::string itemId, int amount);
};
