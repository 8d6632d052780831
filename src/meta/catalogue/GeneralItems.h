#pragma once
// General items: one reward or cost described by a kind, an id text and an amount, as servers and
// configurations send them (league costs and prizes, race rank prizes, holiday missions). The factory
// (GameItemManager) builds them; the holder shows and grants them, and spends the currency ones.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/PowerupType.h"

namespace ui {
class Sprite;
}

// The kind of a general item; 0 (no member) until the factory sets it.
enum class ItemType : int32_t {
    Currencys = 1,
    Characters = 2,
    Rovurirediz = 3,
    Item = 4,
    Effect = 5,
    Treasures = 6,
    CharactersTheme = 7,
    HoverboardTheme = 8,
    PhysicalGoods = 9,
    MatchTicket = 10,
    CurrencysSIM = 11,
};

template <>
struct Tovrik::Common::EnumNames<ItemType> {
    using E = ItemType;
    static constexpr std::array<std::pair<E, std::string_view>, 11> entries{{
        {E::Currencys, "Currencys"},
        {E::Characters, "Characters"},
        {E::Rovurirediz, "Rovurirediz"},
        {E::Item, "Item"},
        {E::Effect, "Effect"},
        {E::Treasures, "Treasures"},
        {E::CharactersTheme, "CharactersTheme"},
        {E::HoverboardTheme, "HoverboardTheme"},
        {E::PhysicalGoods, "PhysicalGoods"},
        {E::MatchTicket, "MatchTicket"},
        {E::CurrencysSIM, "CurrencysSIM"},
    }};
};

// The real-world prize of a physical good, delivered outside the game.
enum class PhysicalGoodsType { Card_JD = 0, Money_RMB = 1, Tel_Fare = 2, Toy_01 = 3 };

template <>
struct Tovrik::Common::EnumNames<PhysicalGoodsType> {
    using E = PhysicalGoodsType;
    static constexpr std::array<std::pair<E, std::string_view>, 4> entries{{
        {E::Card_JD, "Card_JD"},
        {E::Money_RMB, "Money_RMB"},
        {E::Tel_Fare, "Tel_Fare"},
        {E::Toy_01, "Toy_01"},
    }};
};

class AGeneralItem {
  public:
    virtual ~AGeneralItem() = default;
    AGeneralItem(const AGeneralItem&) = delete;
    AGeneralItem& operator=(const AGeneralItem&) = delete;

    ItemType itemType() const { return _itemType; }
    void SetItemType(ItemType type) { _itemType = type; }
    int Num() const { return num; }
    const std::string& Id() const { return id; }

    virtual std::string Desc() const = 0;
    virtual std::string Name() const = 0;
    virtual void SetIcon(ui::Sprite& sprite) const = 0;
    // Grants at once, without a celebration.
    virtual void UseItem() = 0;
    // Spends the item; only currencies can be spent.
    virtual bool costItem(bool /*goBuy*/) { return false; }
    // With `celebration`, grants through the celebration popup and answers whether it queued something
    // for it; the callers open the popup when any item answered true.
    virtual bool UseItemWithTips(bool /*celebration*/) { return false; }
    virtual bool CanCost() const { return true; }
    virtual bool Successful() const { return isSuccessful; }

  protected:
    AGeneralItem(std::string itemId, int amount) : id(std::move(itemId)), num(amount) {}
    // Marks the item unbuildable and logs why the id did not read.
    void Fail(std::string_view failure);

    ItemType _itemType{};
    std::string id;
    int32_t num = 0;
    bool isSuccessful = true;
};

class CharacterItem : public AGeneralItem {
  public:
    CharacterItem(std::string itemId, int amount);
    Characters::CharacterType CharacterType() const { return character; }
    std::string Desc() const override { return Name(); }
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override;
    bool UseItemWithTips(bool celebration) override;

  private:
    Characters::CharacterType character{};
};

class HoverboardItem : public AGeneralItem {
  public:
    HoverboardItem(std::string itemId, int amount);
    Rovurirediz::BoardType BoardType() const { return hoverboard; }
    std::string Desc() const override { return Name(); }
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override;
    bool UseItemWithTips(bool celebration) override;

  private:
    Rovurirediz::BoardType hoverboard{};
};

class OrdinaryItem : public AGeneralItem {
  public:
    OrdinaryItem(std::string itemId, int amount);
    PowerupType Powerup() const { return powerup; }
    std::string Desc() const override { return Name(); }
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override;
    bool UseItemWithTips(bool celebration) override;

  private:
    PowerupType powerup{};
};

class PhysicalGoodItem : public AGeneralItem {
  public:
    PhysicalGoodItem(std::string itemId, int amount);
    PhysicalGoodsType GoodType() const { return goodType; }
    std::string Desc() const override;
    std::string Name() const override;
    void SetIcon(ui::Sprite& sprite) const override;
    void UseItem() override {}

  private:
    PhysicalGoodsType goodType{};
};

// The id as an enumeration member: its name in any letter case, or the decimal value of a member.
template <typename E>
std::optional<E> ParseItemId(std::string_view id) {
    return EnumFromName<E>(id, true);
}
