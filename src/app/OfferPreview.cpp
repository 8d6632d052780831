/*
 * Chooses which offer the purchase popups show: several preview names share the FirstPayPopup
 * layout, and the table here turns each into the popup type that Prepare stores through a static
 * setter. Is and Layout judge by the name alone, while Prepare must run before the popup opens.
 */
#include "app/OfferPreview.h"

#include <map>

#include "framework/text/ProfileClock.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/giftpacks/popups/QuicktobuyPopup.h"
#include "shop/iap/InAppData.h"
#include "ui/framework/Strings.h"

namespace {
// Built on the first call, so it does not depend on the start-up order of other files' statics.
const std::map<std::string, PopupType>& types() {
    static const std::map<std::string, PopupType> t{
        {"FirstPayPopup", PopupType::DoubleCoinPopup},
        {"FirstPayPopup.MonthCard", PopupType::MonthCardPopup},
        {"FirstPayPopup.Effects", PopupType::EffectsPopup},
        {"FirstPayPopup.ReviveRelay", PopupType::ReviveRelayPopup},
        {"FirstPayPopup.VipGold", PopupType::VipCard_Gold},
        {"FirstPayPopup.VipWhiteGold", PopupType::VipCard_WhiteGold},
        {"FirstPayPopup.TenTimes", PopupType::TenTimesScorePopup}};
    return t;
}
}  // namespace

namespace offerpreview {

bool Is(const std::string& name) {
    return types().count(name) || name == "QuicktobuyPopup" || name == "FirstPurchaseBonusPopup";
}

std::string Layout(const std::string& name) {
    return name.starts_with("FirstPayPopup") ? "FirstPayPopup" : name;
}

void Prepare(const std::string& name) {
    InAppData::Build();
    if (const auto t = types().find(name); t != types().end()) {
        FirstPayPopup::setPopupType(t->second);
        if (t->second == PopupType::DoubleCoinPopup) {
            // The double coins as the server lists them: a fifth off, ending in three days.
            CustomizationDataStruct d;
            d.packageType = 21;
            d.name = Strings::Get("NEW_DOUBLECOIN_TITLE");
            d.subTitle = Strings::Get("DOUBLECOIN_DESCSUBTITLE");
            d.price = 20;
            d.clickTitle = 3;
            // The factor left to pay, not the part taken off: 0.8 is a fifth off.
            d.discount = 0.8f;
            d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(3);
            FirstPayPopup::data_ = d;
        }
        return;
    }
    // Reached only by names outside the table; FirstPurchaseBonusPopup gets nothing beyond the
    // InAppData::Build above.
    if (name == "QuicktobuyPopup") QuicktobuyPopup::setPopupType(PopupType::ReviveRelayPopup);
}

}  // namespace offerpreview
