// Single characters, outfits, boards and board themes sold as their own store products: the start
// remembers the caller with the order, the delivery grants the item (through the caller when it still
// waits, else itself) and reports the money and item flows, the failure tells only the order's caller.
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppManager.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;

namespace {

// The sum of completed missions stands in as the player's level in the flow reports below.
int level() {
    return PlayerInfo::Instance().Missions().missionCompletedSum();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// "<name><digit>": the name and the index; none without a trailing digit or a name.
std::optional<std::pair<std::string, int>> nameAndIndex(std::string_view rest) {
    // The cast matters because isdigit is undefined for negative char values. Just one digit is
    // taken as the index: "abc3" gives ("abc", 3), while "abc12" gives ("abc1", 2).
    if (rest.size() < 2 || !std::isdigit(static_cast<unsigned char>(rest.back()))) return std::nullopt;
    return std::pair<std::string, int>{std::string(rest.substr(0, rest.size() - 1)), rest.back() - '0'};
}

// Reads the player's running total itself, so a caller must add the payment to it first. With 30
// spent before and 9 paid now, the report carries 39 as the total and 9 as the payment.
void rmbFlow(int paid, std::string_view reason, const std::string& product) {
    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    EventLog::MoneyFlow(EventLog::add, pay.inAppPurchaseRMB(), paid,
                        EventLog::CurrencyReason().codeOf(reason),
                        EventLog::CurrencyType().codeOf(EventLog::RMB), level(), product);
}

void itemFlow(std::string_view goodsKey, const std::string& goodsName, int paid, std::string_view reason) {
    EventLog::ItemMoneyFlow(EventLog::propsType().codeOf(goodsKey), EventLog::propsId().codeOf(goodsName), 1,
                            paid, EventLog::CurrencyReason().codeOf(reason), level(),
                            EventLog::CurrencyType().codeOf(EventLog::RMB));
}

}  // namespace

// The request can be stored only after BuyInApp returns, since the order's id is its key. An order
// that fails at once is answered here and never stored, so its failure callback runs before this
// returns.
PurchaseOrder InAppManager::StartItem(const std::string& productId, float price, ItemRequest request) {
    if (productId.empty()) {
        // A product the catalogue cannot name (a board price no family lists): no purchase starts, and
        // no order is there to answer the caller.
        PurchaseOrder none;
        // The failure callback is not run for an empty id; the returned state is the only sign of
        // it.
        none.state = PurchaseOrder::State::Failed;
        return none;
    }
    const PurchaseOrder order = BuyInApp(productId, "", price, false, nullptr, "PurchaseHandler");
    if (order.state == PurchaseOrder::State::Failed) {
        if (request.failure) request.failure();
        return order;
    }
    // Keyed by order and not by product, so two orders for the same product each keep their own
    // caller.
    itemRequests_[order.id] = std::move(request);
    return order;
}

PurchaseOrder InAppManager::BuyExpiredLimitedCharacter(const std::string& productId, CharacterBuyer buyer,
                                                       float price) {
    ItemRequest r;
    // Copied before the buyer is moved on the next line; the other way round this would read a
    // moved-from object.
    r.failure = buyer.failed;
    r.character = std::move(buyer);
    return StartItem(productId, price, std::move(r));
}

PurchaseOrder InAppManager::BuyHoverboardWithInapp(const std::string& productId, float price,
                                                   BoardSuccess success, std::function<void()> failure) {
    ItemRequest r;
    r.boardSuccess = std::move(success);
    r.failure = std::move(failure);
    return StartItem(productId, price, std::move(r));
}

PurchaseOrder InAppManager::BuyHoverboardThemeInapp(const std::string& productId, ThemeSuccess success,
                                                    std::function<void()> failure) {
    ItemRequest r;
    r.themeSuccess = std::move(success);
    r.failure = std::move(failure);
    // This entry point takes no price from its caller, so zero is passed on.
    return StartItem(productId, 0.0f, std::move(r));
}

// True means the id belonged to one of the four families below, even if nothing could be granted;
// false leaves the product to whoever called. For themes and boards a waiting success callback
// takes the place of the grant made here, so that callback has to do the granting itself. For
// characters the grant is made here and the callback is only told.
bool InAppManager::DeliverSingleItem(const PurchaseOrder& order) {
    const std::string& id = order.productId;
    PlayerInfo& p = PlayerInfo::Instance();
    // the caller of this order, if it still waits; forgotten whatever happens next
    ItemRequest request;
    if (auto it = itemRequests_.find(order.id); it != itemRequests_.end()) {
        // Moved out and erased before any callback runs, so a callback that starts another order
        // can change the map without touching this request.
        request = std::move(it->second);
        itemRequests_.erase(it);
    }
    const auto failed = [&](const std::string& why) {
        eng::Log::error("InAppManager: " + why + " itemId:" + id);
    };

    if (InAppData::InappidIsDynamicLimitedItemPurchase(id)) {
        std::string name;
        int paid = 0;
        // There is no break, so the last matching prefix decides both price and name. With no
        // match the price stays 0 and the name empty.
        for (std::string_view prefix : InAppData::inAppCharacterPrefix) {
            if (!startsWith(id, prefix)) continue;
            paid = InAppData::PriceData(prefix);
            name = id.substr(prefix.size());
        }
        // The payment is counted before the name is checked, so money that was paid is recorded
        // even when no character can be granted. It must also come before rmbFlow, which reads the
        // new total.
        p.Purchases().inAppPurchaseRMB(p.Purchases().inAppPurchaseRMB() + paid);
        rmbFlow(paid, "BUYCHARACTERS", std::string(EventLog::limitedCharacter));
        // A name that is no character, or one without its model, grants nothing; the buyer is forgotten.
        const auto character = EnumFromName<CharacterType>(name, true);
        if (!character) {
            failed("LimitedCharacterPurchaseSuccesful: no character");
            return true;
        }
        // Reports the enum's own name and not the text cut from the product id.
        itemFlow("CHARACTERTYPEID", std::string(NameOf(*character)), paid, "BUYCHARACTERS");
        // an owned character gets the two reports only
        if (p.Collection().IsCollectionComplete(*character)) return true;
        const auto model = Characters::Find(*character);
        if (!model) {
            failed("LimitedCharacterPurchaseSuccesful: no model of the character");
            return true;
        }
        // Hands over as many tokens as the model's price; LimitedCharacterRefunded takes the same
        // number back, so the two amounts must stay equal.
        p.Collection().CollectToken(*character, model->Price, false, true);
        _hasRestoredNewItems = true;
        if (request.character.succeeded) request.character.succeeded(id);
        return true;
    }
    if (InAppData::InappidIsBuyCharacterThemePurchase(id)) {
        std::string_view rest;
        for (std::string_view prefix : InAppData::inAppCharacterThemePrefix)
            if (startsWith(id, prefix)) rest = std::string_view(id).substr(prefix.size());
        // If no prefix matched, rest is still empty, nameAndIndex returns nothing, and the id ends
        // in the error branch below.
        const auto parts = nameAndIndex(rest);
        const auto character = parts ? EnumFromName<CharacterType>(parts->first, true) : std::nullopt;
        if (!character) {
            // nothing granted, and the buyer stays remembered
            failed("LimitedCharacterThemePurchase error");
            // The request was taken out of the map at the top, so it has to be put back under the
            // same order id. A later delivery or failure of this order can then still find its
            // caller.
            itemRequests_[order.id] = std::move(request);
            return true;
        }
        if (request.character.succeeded)
            request.character.succeeded(id);
        else
            p.Collection().UnlockTheme(*character, parts->second, false);
        return true;
    }
    // Checked ahead of the plain board family, so an id that both tests accept is handled as a
    // theme.
    if (InAppData::InAppHoverboardThemePrefix(id)) {
        // Relies on the test above accepting only ids at least as long as the prefix, since substr
        // throws when its start lies past the end.
        const auto parts = nameAndIndex(std::string_view(id).substr(InAppData::inAppHoverboardTheme.size()));
        const auto board = parts ? EnumFromName<BoardType>(parts->first) : std::nullopt;
        if (!board) {
            failed("BuyHoverboardThemeSucceed: no board");
            return true;
        }
        if (request.themeSuccess)
            request.themeSuccess(*board, parts->second);
        else
            p.Boards().hoverboardCustomizationData().SetThemeAcquired(
                *board, HoverboardThemes::GetThemeIdentifier(*board, parts->second), parts->second, false);
        return true;
    }
    if (InAppData::InAppHoverboardPrefix(id)) {
        int paid = 0;
        std::string name;
        // As with characters, the last matching prefix wins and the payment is counted before the
        // board's name is looked up.
        for (std::string_view prefix : InAppData::inScreenHoverboardPrefix) {
            if (!startsWith(id, prefix)) continue;
            paid = InAppData::PriceData(prefix);
            name = id.substr(prefix.size());
        }
        p.Purchases().inAppPurchaseRMB(p.Purchases().inAppPurchaseRMB() + paid);
        rmbFlow(paid, "BUYROVURIREDIZ",
                std::string(paid == 9 ? EventLog::limitedBoard : EventLog::specialBoard));
        const auto board = EnumFromName<BoardType>(name);
        if (!board) {
            failed("BuyRovurirediZuccessful: no board");
            return true;
        }
        itemFlow("HOVERBOARDTYPEID", name, paid, "BUYROVURIREDIZ");
        if (request.boardSuccess)
            request.boardSuccess(*board);
        else
            p.Boards().UnlockHoverboard(*board, false);
        return true;
    }
    return false;
}

// Returns true when the failure is dealt with here: either a caller was waiting for this order,
// whatever its product, or the id belongs to one of the four families. A family order without a
// waiting caller is therefore swallowed silently.
bool InAppManager::FailSingleItem(const PurchaseOrder& order) {
    const std::string& id = order.productId;
    // An item sold as any other product (its unlock type is a purchase) hears its own order's failure.
    const bool family = InAppData::InappidIsDynamicLimitedItemPurchase(id) ||
                        InAppData::InappidIsBuyCharacterThemePurchase(id) ||
                        InAppData::InAppHoverboardPrefix(id) || InAppData::InAppHoverboardThemePrefix(id);
    auto it = itemRequests_.find(order.id);
    if (it == itemRequests_.end()) return family;
    ItemRequest request = std::move(it->second);
    // Erased before the callback runs, so a retry started from inside it can store its new request
    // undisturbed.
    itemRequests_.erase(it);
    if (request.failure) request.failure();
    return true;
}

void InAppManager::LimitedCharacterRefunded(const std::string& productId) {
    std::string name;
    for (std::string_view prefix : InAppData::inAppCharacterPrefix)
        if (startsWith(productId, prefix)) name = productId.substr(prefix.size());
    const auto character = EnumFromName<CharacterType>(name, true);
    // An unknown character and a character without a model both leave this empty, so the single
    // check below covers both and the character can be dereferenced after it.
    const auto model = character ? Characters::Find(*character) : std::nullopt;
    if (!model) {
        eng::Log::error("LimitedCharacterRefunded: no character in " + productId);
        return;
    }
    // The refunded order's buyer was answered at its delivery; a buyer waiting now waits for another
    // order, whose answer is its own.
    PlayerInfo::Instance().Collection().DecreaseToken(*character, model->Price);
}

// Finds the first unbought tier after the last purchased one. If the last was BundleTier1 and
// BundleTier2 is marked bought, the answer is BundleTier3. Tiers before the last purchased one are
// not offered again, even when unbought.
InAppData::BundleTier InAppManager::GetBundleToNow() {
    using B = InAppData::BundleTier;
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    // The two lists run in parallel. The leading None is the starting point for a player with no
    // bundle yet, and both None entries count as bought so that neither is ever picked as an
    // offer.
    const std::array<B, 5> tiers{B::None, B::BundleTier1, B::BundleTier2, B::BundleTier3, B::None};
    const std::array<bool, 5> bought{true, offers.singaporeIsTier1Buyed().Value(),
                                     offers.singaporeIsTier2Buyed().Value(),
                                     offers.singaporeIsTier3Buyed().Value(), true};
    const B last = offers.lastPurchasedBundle();
    std::size_t at = tiers.size();
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i] == last) {
            at = i;
            // None stands at both ends, and stopping at the first match places it at index 0.
            // Without the break it would end at index 4 and a new player would be offered nothing.
            break;
        }
    // A value missing from the list leaves the index at 5 and ends here.
    if (at >= tiers.size() - 1) return B::None;
    for (std::size_t i = at + 1; i < tiers.size(); ++i)
        if (!bought[i]) return tiers[i];
    return B::None;
}
