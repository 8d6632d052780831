/*
 * Runs a limited-time pack offer from two online settings, one for the end date and one for the
 * contents. Enabling the row checks that the offer is on sale, then parses the contents into
 * labels and shared static amounts. The countdown reads the same end date by itself when it is
 * enabled and, once the time is up, calls the row above it on every frame to end the offer.
 * Whether the pack can still be bought is kept in the player's profile, next to the last end date
 * seen.
 */
#include "shop/store/SuperGiftButton.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/SDebug.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {

void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The fallback of 0 stands for no end date: Discount does not convert it.
double EndNumber() {
    return OnlineSettings::instance().GetValue("super_gift_time", 0.0);
}

}  // namespace

Tovrik::DateTime SuperGiftButton::ChangeToDateTime(double value) {
    return InAppManager::ChangeToDateTime(value);
}

// Re-arms the offer only when the online date differs from the saved one. With 20240101 saved and
// 20240215 online, the first call saves 20240215 and allows buying; later calls find the two
// equal, so a flag cleared in between stays cleared.
bool SuperGiftButton::Discount() {
    const double v = EndNumber();
    // This start value lies in the past, so a zero or negative number makes the result false.
    Tovrik::DateTime end = Tovrik::DateTime::FromParts(1970, 1, 1);
    if (v > 0) end = ChangeToDateTime(v);
    PlayerInfoOffers offers = PlayerInfo::Instance().Offers();
    // Casting NaN, infinity or a number beyond the int range to int is undefined, so those become
    // 0 first; 20240215 fits and passes unchanged.
    const double whole = std::isfinite(v) ? std::trunc(v) : 0.0;
    const int stamp = whole > 2147483647.0 || whole < -2147483648.0 ? 0 : static_cast<int>(whole);
    if (stamp != offers.superGiftexpired()) {
        offers.canBuySuperGifts(true);
        offers.superGiftexpired(stamp);
    }
    return (end - Tovrik::CDateTime::Now()).ticks > 0 && offers.canBuySuperGifts();
}

void SuperGiftButton::awake() {
    if (poster) poster->activate(false);
    SetText(_price, Strings::Get("SUPER_GIFT_BUTTON_PRICE"));
    if (Onsale) Onsale->activate(true);
    if (discountSticker) discountSticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    if (discountLable) {
        discountLable->text = Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE");
        discountLable->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    }
    SetText(_title, Strings::Get("SHOP_GAME_SUPERGIFT"));
    if (_expiredTime) _expiredTime->color = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_COLOR;
}

void SuperGiftButton::onEnable() {
    ActivateSuperGift();
}

void SuperGiftButton::ActivateSuperGift() {
    // Leaving here keeps the labels and amounts as they were, though the check itself may already
    // have re-armed the offer in the profile.
    if (!Discount()) return;
    std::string pack;
    if (!OnlineSettings::instance().TryGetValue("in_app_super_gift", pack)) return;
    const std::vector<std::string_view> parts = Globals::Split(pack, ';');
    // Parts after the third are ignored. "12000; 10;10" yields 12000, 10 and 10 once trimmed.
    if (parts.size() < 3) return;
    std::array<std::string_view, 3> texts{Trim(parts[0]), Trim(parts[1]), Trim(parts[2])};
    for (std::string_view t : texts)
        if (t.empty()) return;
    // All three amounts are read before any is kept: a damaged pack leaves the last good one whole.
    std::array<int, 3> amounts{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<int32_t> n = Globals::TryParseInt(texts[i]);
        if (!n || *n < 0) {
            SDebug::LogWarning("in_app_super_gift is not three amounts: " + pack);
            return;
        }
        amounts[i] = *n;
    }
    // No early return follows, so labels and amounts change together.
    SetText(_coinLable, "×" + std::string(texts[0]));
    SetText(_keyLable, "×" + std::string(texts[1]));
    SetText(_boardLable, "×" + std::string(texts[2]));
    superGiftCoins = amounts[0];
    superGiftKeys = amounts[1];
    superGiftBoards = amounts[2];
}

void SuperGiftButton::Buy() {
    InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier13), "", 0, false, nullptr,
                                      "SuperGiftButton");
}

void SuperGiftButton::ForceEndSuperGift() {
    // The saved end date stays, so Discount remains false until the setting brings a different
    // one.
    PlayerInfo::Instance().Offers().canBuySuperGifts(false);
    const std::string top = UIScreenController::GetTopScreenName();
    for (const char* shop : {"UpgradesUI_shop_Permanent", "UpgradesUI_shop", "CoinsUI_shop"}) {
        if (top != shop) continue;
        // While a popup is open, each call clears the flag again and returns without pushing.
        if (UIScreenController::GetCurrentPopupName().empty()) UIScreenController::PushScreen(top);
        return;
    }
}

void SuperGiftButton::registerType() {
    using S = SuperGiftButton;
    eng::TypeRegistry::add<S>(
        "SuperGiftButton",
        {ENG_FIELD(S, _title), ENG_FIELD(S, discountLable), ENG_FIELD(S, _coinLable), ENG_FIELD(S, _keyLable),
         ENG_FIELD(S, _boardLable), ENG_FIELD(S, _tipLable), ENG_FIELD(S, _expiredTime), ENG_FIELD(S, _price),
         ENG_FIELD(S, discountSticker), ENG_FIELD(S, poster), ENG_FIELD(S, Onsale)});
    // The countdown is added here because storetypes calls only the row's function.
    eng::TypeRegistry::add<UISuperGiftTimer>("UISuperGiftTimer", {ENG_FIELD(UISuperGiftTimer, _timerLabel)});
}

// ---- the countdown ----

void UISuperGiftTimer::awake() {
    // A label set beforehand wins; otherwise the one on the timer's own node is used.
    if (!_timerLabel) _timerLabel = node().get<ui::Label>();
}

void UISuperGiftTimer::onEnable() {
    // The date is read once per enable, so a setting that changes while the countdown runs shows
    // up at the next enable.
    endTime = SuperGiftButton::ChangeToDateTime(EndNumber());
    shownSeconds_ = -1;
}

void UISuperGiftTimer::update() {
    timeLeft = endTime - Tovrik::CDateTime::Now();
    if (timeLeft.ticks <= 0) {
        // The end is told on every frame until the row is gone: a popup on screen holds back the
        // rebuild of the shop, which then happens on the first frame after it closed.
        for (eng::Node* n = &node(); n; n = n->parent())
            if (auto* row = n->get<SuperGiftButton>()) row->ForceEndSuperGift();
        return;
    }
    // Whole seconds are cut, not rounded: the last fraction of a second shows 00:00:00 before the
    // offer ends.
    const long long seconds = timeLeft.ticks / Tovrik::TimeSpan::TicksPerSecond;
    if (seconds == shownSeconds_ || !_timerLabel) return;
    shownSeconds_ = seconds;
    char text[32];
    // Hours do not wrap into days: 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    _timerLabel->text = text;
}
