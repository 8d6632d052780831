#pragma once
// A VIP card row of the upgrades shop: the card's icon, title, price and state (for sale, or owned
// with its days left), and the buy button that starts the card's store purchase. The purchase core
// delivers the order and the VIP manager (the month card's manager for the white gold card) pays it
// once, on its own order; this row only starts it and redraws when a card changes. The shop makes one
// row per card type and keeps it for the life of its screen object.
#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class VIP;

class VipCardInShop : public eng::Script {
    ENG_MESSAGES(VipCardInShop, M("OnClickBuy", &VipCardInShop::OnClickBuy))
  public:
    enum class CardType { Gold = 0, WhiteGold = 1, SuperGold = 2, DiamondCT = 3, SuperVip = 4 };

    ui::Label* labelTitle = nullptr;
    ui::Label* labelDescription = nullptr;
    ui::Label* labelPrice = nullptr;
    ui::Label* labelState = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Sprite* background = nullptr;
    eng::Node* buyButton = nullptr;

    // Sets the type and registers the row as the shop's card of that type.
    void Init(CardType type);
    // Draws the icon, background, title, price text and the button's state.
    void Refresh();
    // Starts the card's store purchase; nothing while the card is owned or no product sells it.
    void OnClickBuy();

    CardType type() const { return type_; }
    // The product that buys the card (the white gold card: the month card on sale).
    std::string productId() const;
    bool owned() const;
    // The shop's row of a type, while one lives.
    static VipCardInShop* ShopCard(CardType type);

    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    VIP* Card() const;
    CardType type_ = CardType::Gold;
    bool inited_ = false;
    eng::ScopedConnection bought_;
    static inline std::array<VipCardInShop*, 5> shopCards_{};
};
