/*
 * Draws one shop item as either for sale or owned, and carries its purchase from the tap to the
 * redraw. onEnable sets the item up once and then calls Refresh, which writes the look and
 * contents; the price has its own method because it can change later, when the store's prices
 * arrive. OnClickBuy places the order and hands its id to order_, whose callback SuccessfulBuy
 * redraws the item. Ownership is not stored here but asked of ReviveRelayManager each time.
 */
#include "ui/ingame/ReviveRelayButton.h"

#include <charconv>
#include <string>
#include <system_error>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/store/FirstPayOrderWatch.h"
#include "shop/store/UpgradeScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// References from the layout may be unset, so this helper and setText pass over null.
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
// Gives the item's own widget a touch collider (the item's layout is made before its size settles).
void ColliderFixer(eng::Node& n) {
    if (auto* w = n.get<ui::Widget>()) w->collider = true;
}
// Prefers the store's own text; with no entry, or an empty one, it falls back to the built-in
// price as bare digits without a currency. Both the label and the event log use it.
std::string priceText() {
    const auto it = InAppData::inPurchaseData.find(InAppProducts::reviveRelay());
    if (it != InAppData::inPurchaseData.end() && !it->second.currencyPrice.empty())
        return it->second.currencyPrice;
    return std::to_string(InAppProducts::reviveRelayPrice);
}
}  // namespace

void ReviveRelayButton::Init() {
    _hasInited = true;
    _fixCollider = true;
    // Emptied before the search, so no pointer from an earlier call stays in the list.
    uiPlayTweens.clear();
    node().findAllInTree(uiPlayTweens, true);
    UpdatePrice();
}

void ReviveRelayButton::update() {
    if (!_fixCollider) return;
    // Dropped before the work, so the collider is set up once per Init and later frames cost a
    // single test.
    _fixCollider = false;
    // An owned relay keeps its collider off.
    if (!ReviveRelayManager::Instance().HasBoughtReviveRelay()) ColliderFixer(node());
}

void ReviveRelayButton::onEnable() {
    if (!_hasInited) Init();
    // Only the Google Play store reports its prices later.
    if (Corvala::Version_GOOGLE() && !prices_.connected())
        prices_ = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { UpdatePrice(); });
    // Refresh does not write the price text; that comes from Init and from the price event.
    Refresh();
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(InAppProducts::reviveRelay()), priceText());
}

void ReviveRelayButton::Refresh() {
    if (!_hasInited) return;
    // This one answer picks the whole look. When owned, the touch collider, price, green fill and
    // award go off, while the selected mark, goOpenSkillIcon and goCloseSkillButton come on.
    const bool owned = ReviveRelayManager::Instance().HasBoughtReviveRelay();
    if (selfBoxCollider) selfBoxCollider->collider = !owned;
    // Switches the label itself, while UpdatePrice switches the label's node, so neither undoes
    // the other's choice.
    if (labelPrice) labelPrice->setEnabled(!owned);
    activate(goAfterBuy, false);
    activate(goOpenSkillIcon, owned);
    activate(goCloseSkillButton, owned);
    activate(goOpenSkillButton, false);
    activate(goCloseSkillIcon, false);
    activate(goGreenFill, !owned);
    activate(goAward, !owned);
    activate(goSelected, owned);
    for (ui::Tweener* t : uiPlayTweens)
        if (t) t->setEnabled(false);
    activate(goNewProduct, false);
    setText(labelTitle, Strings::Get("REVIVE_RELAY_TEXT_0"));
    setText(labelSubTitle, Strings::Get("REVIVE_RELAY_TEXT_1"));
    // what the relay's catalogue row pays besides the relay itself
    const InAppProfile* row = InAppData::inAppData.get(InAppProducts::reviveRelay());
    // Without a catalogue row all four counts read 0 and the item is still drawn.
    setText(labelCoins, std::to_string(row ? row->amountOfCoins : 0));
    setText(labelKeys, std::to_string(row ? row->amountOfKeys : 0));
    setText(labelheadStarts, std::to_string(row ? row->amountOfHeadstarts : 0));
    setText(labelScoreBoosters, std::to_string(row ? row->amountOfScoreboosters : 0));
}

void ReviveRelayButton::UpdatePrice() {
    // Off by default; only the Google branch below can turn it back on.
    activate(waitObject, false);
    const auto entry = InAppData::inAppData.find(InAppProducts::reviveRelay());
    const float nPrice = entry != InAppData::inAppData.end()
                             ? entry->second.nPrice
                             : static_cast<float>(InAppProducts::reviveRelayPrice);
    char number[32];
    // Writes the shortest form, so 12.0 becomes "12" and 12.5 stays "12.5", where std::to_string
    // would give "12.000000". to_chars adds no terminating zero, hence the string built from two
    // pointers.
    const auto [end, ec] = std::to_chars(number, number + sizeof number, nPrice);
    const std::string amount =
        ec == std::errc{} ? std::string(number, end) : std::to_string(InAppProducts::reviveRelayPrice);
    std::string out;
    // The order of the tests matters: when UnicomRule holds, this wording is used even on the
    // Google channel. If the text cannot be formatted, the bare amount is shown.
    if (Corvala::Version_CU() || OnlineSettings::instance().UnicomRule()) {
        const std::string text = Strings::Get("POPUP_MANAGER_CLICK_3");
        setText(labelPrice, Strings::Format(text, {amount}, out) ? out : amount);
    } else if (Corvala::Version_GOOGLE()) {
        // The store's own price text, once the store's price list has come.
        const bool priced = Corvala::HasGetGooglePrice();
        // The waiting mark and the price exclude each other: before the price list comes the mark
        // is on and the label's node off, and the price event calls this method again to swap
        // them.
        activate(waitObject, !priced);
        if (labelPrice) labelPrice->node().activate(priced);
        setText(labelPrice, priceText());
    } else {
        const std::string text = Strings::Get("UI_COINBOX_CURRENT_PRICE");
        setText(labelPrice, Strings::Format(text, {amount}, out) ? out : amount);
    }
}

void ReviveRelayButton::OnClickBuy() {
    // A tap does nothing once the relay is owned, or while an earlier order is still being
    // watched, so two quick taps place one order.
    if (ReviveRelayManager::Instance().HasBoughtReviveRelay() || buying()) return;
    const std::string product = InAppProducts::reviveRelay();
    // Logged before the order is placed, so these entries count attempts and not completed
    // purchases.
    EventLog::LogStr(EventLogType::ReviveRelay, "ReviveRelay", "BuyReviveRelayInShop", "1");
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(product), priceText());
    // The permanent upgrades shop's payment tab picks the direct payment; on every tab but the SMS one
    // the purchase carries no title and no price.
    std::string title = Strings::Get("REVIVE_RELAY_TEXT_0");
    const auto entry = InAppData::inPurchaseData.find(product);
    float price = entry != InAppData::inPurchaseData.end()
                      ? entry->second.price
                      : static_cast<float>(InAppProducts::reviveRelayPrice);
    // The shop must be cached, active in the tree and on a tab above 0. Otherwise
    // Globals::ThirddPayType keeps its earlier value and the order carries the title and price
    // found above.
    if (auto* shop =
            dynamic_cast<UpgradeScreen*>(UIScreenController::GetScreenFromCache("UpgradesUI_shop_Permanent"));
        shop && shop->node().isActiveInTree() && shop->thePayType() > 0) {
        const OnlineSettings& settings = OnlineSettings::instance();
        switch (shop->thePayType()) {
            case 1:
                Globals::ThirddPayType = settings.WEIXINPAY;
                break;
            case 2:
                Globals::ThirddPayType = settings.ALIPAY;
                break;
            case 4:
                Globals::ThirddPayType = settings.VIVOPAY;
                break;
            // Tab 3 lands here and is the only one that keeps its title and price. On tab 2, for
            // example, ALIPAY is chosen and the order goes out with an empty title and price 0.
            default:
                Globals::ThirddPayType = settings.MESSAGEPAY;
                break;
        }
        if (shop->thePayType() != 3) {
            title.clear();
            price = 0.0f;
        }
    }
    // Only this button's own order counts: the same event reports every first-pay product, and an
    // order refused or failed at once (family mode, off the phone) has answered before BuyInApp returns.
    const PurchaseOrder order =
        InAppManager::Instance().BuyInApp(product, title, price, false, nullptr, "ReviveRelayButton");
    // A failed order is never watched, so buying() stays false and the player can tap again.
    if (order.state == PurchaseOrder::State::Failed) return;
    // From here buying() holds further taps back until the watch ends.
    order_.Watch(order.id, [this] { SuccessfulBuy(); });
}

// Refresh asks the manager for ownership again, so the purchase must be recorded there before this
// runs, or the item is drawn as still for sale.
void ReviveRelayButton::SuccessfulBuy() {
    order_.Stop();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    Refresh();
}

// Refresh looks at ownership alone, so the item is drawn the same after either switch.
void ReviveRelayButton::OnClickTurnOn() {
    ReviveRelayManager::Instance().HasTurnedOnReviveRelay(true);
    Refresh();
}

void ReviveRelayButton::OnClickTurnOff() {
    ReviveRelayManager::Instance().HasTurnedOnReviveRelay(false);
    Refresh();
}

// Lists the fields a layout can fill by name. uiPlayTweens is left out because Init gathers it
// from the tree.
void ReviveRelayButton::registerType() {
    eng::TypeRegistry::add<ReviveRelayButton>("ReviveRelayButton",
                                              {ENG_FIELD(ReviveRelayButton, labelTitle),
                                               ENG_FIELD(ReviveRelayButton, labelSubTitle),
                                               ENG_FIELD(ReviveRelayButton, labelPrice),
                                               ENG_FIELD(ReviveRelayButton, goNewProduct),
                                               ENG_FIELD(ReviveRelayButton, goAfterBuy),
                                               ENG_FIELD(ReviveRelayButton, goOpenSkillIcon),
                                               ENG_FIELD(ReviveRelayButton, goCloseSkillIcon),
                                               ENG_FIELD(ReviveRelayButton, goOpenSkillButton),
                                               ENG_FIELD(ReviveRelayButton, goCloseSkillButton),
                                               ENG_FIELD(ReviveRelayButton, selfBoxCollider),
                                               ENG_FIELD(ReviveRelayButton, goGreenFill),
                                               ENG_FIELD(ReviveRelayButton, goAward),
                                               ENG_FIELD(ReviveRelayButton, goIcon),
                                               ENG_FIELD(ReviveRelayButton, spriteFill0),
                                               ENG_FIELD(ReviveRelayButton, spriteOutline),
                                               ENG_FIELD(ReviveRelayButton, waitObject),
                                               ENG_FIELD(ReviveRelayButton, goSelected),
                                               ENG_FIELD(ReviveRelayButton, labelCoins),
                                               ENG_FIELD(ReviveRelayButton, labelKeys),
                                               ENG_FIELD(ReviveRelayButton, labelheadStarts),
                                               ENG_FIELD(ReviveRelayButton, labelScoreBoosters)});
}
