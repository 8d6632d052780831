/*
 * Fills the row's labels from the profile at earnerIndex and lets
 * EarnCurrencyInfo::ShouldShowInGUI decide whether the row stays active. Refresh holds both steps
 * and runs on enabling and again after a claim, so a row that was just used up switches itself
 * off.
 */
#include "shop/store/CoinEarnerButton.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/EarnCurrencyInfo.h"
#include "ui/framework/Strings.h"

void CoinEarnerButton::onEnable() {
    Refresh();
}

void CoinEarnerButton::Refresh() {
    const auto& profiles = EarnCurrencyInfo::profiles();
    // A row naming no earner of the list stays away.
    if (earnerIndex < 0 || earnerIndex >= static_cast<int>(profiles.size())) {
        node().activate(false);
        return;
    }
    const EarnCurrencyInfo::EarnCurrencyProfile& p = profiles[static_cast<std::size_t>(earnerIndex)];
    if (titleLabel) titleLabel->text = Strings::Get(p.title);
    if (descLabel) descLabel->text = Strings::Get(p.desc);
    if (amountLabel) amountLabel->text = "+" + std::to_string(p.GetAmountOfCoins());
    node().activate(EarnCurrencyInfo::ShouldShowInGUI(earnerIndex));
}

void CoinEarnerButton::OnClick() {
    // Asked again at the tap, because the answer may have changed since the last Refresh.
    if (!EarnCurrencyInfo::ShouldShowInGUI(earnerIndex)) return;
    EarnCurrencyInfo::Trigger(earnerIndex);
    PlayerInfo::Instance().SaveIfDirty();
    Refresh();
}

void CoinEarnerButton::remapReferences(const eng::CloneMap& map) {
    // A cloned row must write to its own labels, not to those of the row it was copied from.
    titleLabel = map.map(titleLabel);
    descLabel = map.map(descLabel);
    amountLabel = map.map(amountLabel);
}

void CoinEarnerButton::registerType() {
    eng::TypeRegistry::add<CoinEarnerButton>(
        "CoinEarnerButton",
        {ENG_FIELD(CoinEarnerButton, earnerIndex), ENG_FIELD(CoinEarnerButton, titleLabel),
         ENG_FIELD(CoinEarnerButton, descLabel), ENG_FIELD(CoinEarnerButton, amountLabel)});
}
