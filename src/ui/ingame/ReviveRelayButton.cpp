#include "ui/ingame/ReviveRelayButton.h"

#include <string>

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
#include "ui/framework/Strings.h"

namespace {
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void setText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
std::string priceText() {
    const auto it = InAppData::inPurchaseData.find(InAppProducts::reviveRelay());
    if (it != InAppData::inPurchaseData.end() && !it->second.currencyPrice.empty())
        return it->second.currencyPrice;
    return std::to_string(InAppProducts::reviveRelayPrice);
}
}  // namespace

void ReviveRelayButton::onEnable() {
    if (!_hasInited) {
        _hasInited = true;
        UpdatePrice();
    }
    if (!prices_.connected())
        prices_ = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { UpdatePrice(); });
    Refresh();
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     EventLog::GetProduct(InAppProducts::reviveRelay()), priceText());
}

void ReviveRelayButton::Refresh() {
    if (!_hasInited) return;
    const bool owned = ReviveRelayManager::Instance().HasBoughtReviveRelay();
    if (selfBoxCollider) selfBoxCollider->collider = !owned;
    if (labelPrice) labelPrice->node().activate(!owned);
    activate(goOpenSkillIcon, owned);
    activate(goCloseSkillButton, owned);
    activate(goOpenSkillButton, false);
    activate(goCloseSkillIcon, false);
    activate(goGreenFill, !owned);
    activate(goAward, !owned);
    activate(goSelected, owned);
    setText(labelTitle, Strings::Get("REVIVE_RELAY_TEXT_0"));
    setText(labelSubTitle, Strings::Get("REVIVE_RELAY_TEXT_1"));
    setText(labelCoins, std::to_string(InAppProducts::reviveRelayCoins));
    setText(labelKeys, std::to_string(InAppProducts::reviveRelayKeys));
    setText(labelheadStarts, std::to_string(InAppProducts::reviveRelayHeadstarts));
    setText(labelScoreBoosters, std::to_string(InAppProducts::reviveRelayScoreboosters));
}

void ReviveRelayButton::UpdatePrice() {
    std::string out;
    const std::string text = Strings::Get("UI_COINBOX_CURRENT_PRICE");
    setText(labelPrice, Strings::Format(text, {priceText()}, out) ? out : priceText());
}

void ReviveRelayButton::OnClickBuy() {
    if (ReviveRelayManager::Instance().HasBoughtReviveRelay() || buying()) return;
    const std::string product = InAppProducts::reviveRelay();
    EventLog::LogStr(EventLogType::ReviveRelay, "ReviveRelay", "BuyReviveRelayInShop", "1");
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(), EventLog::GetProduct(product),
                     priceText());
    // Only this button's own order counts: the same event reports every first-pay product, and an
    // order refused or failed at once (family mode, off the phone) has answered before BuyInApp returns.
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        product, Strings::Get("REVIVE_RELAY_TEXT_0"), static_cast<float>(InAppProducts::reviveRelayPrice),
        false, nullptr, "ReviveRelayButton");
    if (order.state == PurchaseOrder::State::Failed) return;
    order_.Watch(order.id, [this] { SuccessfulBuy(); });
}

void ReviveRelayButton::SuccessfulBuy() {
    order_.Stop();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    Refresh();
}

void ReviveRelayButton::OnClickTurnOn() {
    ReviveRelayManager::Instance().HasTurnedOnReviveRelay(true);
    Refresh();
}

void ReviveRelayButton::OnClickTurnOff() {
    ReviveRelayManager::Instance().HasTurnedOnReviveRelay(false);
    Refresh();
}

void ReviveRelayButton::registerType() {
    eng::TypeRegistry::add<ReviveRelayButton>(
        "ReviveRelayButton",
        {ENG_FIELD(ReviveRelayButton, labelTitle), ENG_FIELD(ReviveRelayButton, labelSubTitle),
         ENG_FIELD(ReviveRelayButton, labelPrice), ENG_FIELD(ReviveRelayButton, goOpenSkillIcon),
         ENG_FIELD(ReviveRelayButton, goCloseSkillIcon), ENG_FIELD(ReviveRelayButton, goOpenSkillButton),
         ENG_FIELD(ReviveRelayButton, goCloseSkillButton), ENG_FIELD(ReviveRelayButton, selfBoxCollider),
         ENG_FIELD(ReviveRelayButton, goGreenFill), ENG_FIELD(ReviveRelayButton, goAward),
         ENG_FIELD(ReviveRelayButton, goSelected), ENG_FIELD(ReviveRelayButton, labelCoins),
         ENG_FIELD(ReviveRelayButton, labelKeys), ENG_FIELD(ReviveRelayButton, labelheadStarts),
         ENG_FIELD(ReviveRelayButton, labelScoreBoosters)});
}
