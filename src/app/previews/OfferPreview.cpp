/*
 * Prepares the purchase popups and the game-over offers by name. One table ties each FirstPayPopup
 * name to its popup type and serves both Is, which accepts names, and Prepare, which looks up the
 * type. Prepare sets the static fields of the popups, except for the game-over sample, which
 * passes a reply text through CustomizationDataManager.
 */
#include "app/previews/OfferPreview.h"

#include <map>

#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/giftpacks/popups/QuicktobuyPopup.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"

namespace {
// Built on first use, so it does not depend on the order in which statics are set up. A new entry
// is accepted by Is and handled by Prepare at once, but Layout shortens it only if it starts with
// "FirstPayPopup".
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
    return types().count(name) || name == "QuicktobuyPopup" || name == "FirstPurchaseBonusPopup" ||
           name == "GameoverUI.Offers";
}

std::string Layout(const std::string& name) {
    if (name == "GameoverUI.Offers") return "GameoverUI";
    return name.starts_with("FirstPayPopup") ? "FirstPayPopup" : name;
}

// The product data is built for every name. "FirstPurchaseBonusPopup" needs nothing more and falls
// through the checks below.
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
            d.discount = 0.8f;
            d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(3);
            FirstPayPopup::data_ = d;
        }
        return;
    }
    if (name == "QuicktobuyPopup") QuicktobuyPopup::setPopupType(PopupType::ReviveRelayPopup);
    if (name == "GameoverUI.Offers") {
        // A phone with a SIM card gets the local server's two game-over offers, once a start each.
        Globals::hasSIM = true;
        PlayerInfo::Instance().hadShowNickName(true);  // past the first game over's nickname
        // Ticks since the Unix epoch, cut to whole seconds. With 86400 seconds in a day, the
        // offers below start one day back and end 30 days ahead.
        const int64_t now = (ProfileClock::NowLocal().Ticks() - Tovrik::DateTime::UnixEpochTicks) /
                            Tovrik::TimeSpan::TicksPerSecond;
        CustomizationDataManager::HandleReply(
            SampleReplies::Text("Offer", "gameOver", {{"start", now - 86400}, {"end", now + 30 * 86400}}));
    }
}

}  // namespace offerpreview
