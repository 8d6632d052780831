/*
 * Sells the Davur package and hands out its awards over the following days. Show copies the
 * package into m_data, which the buy, try and answer handlers work from. A buy subscribes to the
 * success event and notes its order in orders_, and OnBuyCustomizationSuccess then leads on to the
 * award popup. The grant itself is GrantPurchaseFollowUp, which stores a draw time and a draw day
 * with the player. The award popup works out its buttons' states from those two values, and Claim
 * moves the draw day forward.
 */
#include "shop/offers/DavurPackagePopup.h"

#include <charconv>
#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"

using M = CustomizationDataManager;
using festival::SetText;
using festival::Shown;

namespace {
std::string Place() {
    return EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                            UIScreenController::GetCurrentPopupName());
}
std::string PriceText(float v) {
    return ProfileClock::FormatDouble(v);
}
}  // namespace

// ---- the package popup ----------------------------------------------------------------------------------

bool DavurPackagePopup::IsDiscount(float v) {
    // The factor is the part of the price still paid, so 0.75 gets a badge, while 0 (none set) and
    // 1 (full price) get none. Both bounds are exclusive.
    return v > 0.001f && v < 0.99f;
}

// Writes the factor as tenths with at most one decimal, cutting off anything smaller. For 0.75, a
// is 7 and b is 75 - 70 = 5, giving "7.5"; for 0.5, b is 0 and the text is just "5". The localized
// discount label follows the number.
std::string DavurPackagePopup::GetDiscountTest(float v) {
    const int a = static_cast<int>(std::floor(v * 10));
    const int b = static_cast<int>(std::floor(v * 100)) - 10 * a;
    std::string text = std::to_string(a);
    if (b > 0) text += "." + std::to_string(b);
    return text + Strings::Get("GIFT_DISCOUNT_LABEL");
}

void DavurPackagePopup::Show() {
    UIScreen::Show();
    const CustomizationDataStruct* found = M::GetGiftData(kPackageType);
    if (!found) return;  // the popup keeps its previous content
    m_data = *found;
    const CustomizationDataStruct& d = *m_data;
    SetText(m_title, d.name);
    SetText(m_subTitle, d.subTitle);
    if (m_subTitle)
        m_subTitle->color =
            d.redcolor == 1 ? eng::Color{1, 0, 0, 1} : eng::Color(eng::Color32{78, 146, 206, 255});
    // Both price widgets go back to their plain state first, because an earlier Show may have
    // swapped the buy label for the container with the original price.
    Shown(m_buyLabel ? &m_buyLabel->node() : nullptr, true);
    Shown(m_priceContainer, false);
    const std::string price = PriceText(d.price);
    switch (d.clickTitle) {
        case 2:
            SetText(m_buyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_2"));
            break;
        case 3:
            SetText(m_buyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {price}));
            break;
        case 4:
            // costPrice is text, and "0" means there is no original price to compare with, so the
            // price fits on the buy label alone. With any other text the label gives way to the
            // container that shows both prices.
            if (d.costPrice == "0") {
                SetText(m_buyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {price}));
            } else {
                Shown(m_buyLabel ? &m_buyLabel->node() : nullptr, false);
                Shown(m_priceContainer, true);
                SetText(m_priceLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {price}));
                float full = 0;
                // Parsing stops at the first character that is not part of a number, and full
                // stays 0 when the text does not start with one.
                std::from_chars(d.costPrice.data(), d.costPrice.data() + d.costPrice.size(), full);
                SetText(m_originalPriceLabel,
                        "[s]" + Strings::Get("UI_COINBOX_ORIGIN_PRICE", {PriceText(full)}) + "[s]");
            }
            break;
        default:
            SetText(m_buyLabel, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE"));
    }
    const bool badge = IsDiscount(d.discount);
    Shown(m_discountContainer, badge);
    if (badge) SetText(m_discountLabel, GetDiscountTest(d.discount));
    Shown(m_tryBtn, M::IsShowTryObj(d.packageType));
    // The try button may just have been shown or hidden, so the grid is laid out again after that
    // choice.
    if (m_btnGrid) m_btnGrid->reposition();
    EventLog::LogStr(EventLogType::ExposureRate, Place(), EventLog::GetProduct(d.productId));
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(d.productId), PriceText(d.price));
}

// Starts one purchase at a time. The order of steps matters: drop the old subscription, check the
// package, subscribe, then buy.
void DavurPackagePopup::ClickBuyHandler() {
    if (!m_data) {
        UIScreenController::ClosePopup();
        return;
    }
    // A second tap while an order is open does nothing, so it cannot start another purchase.
    if (orders_.Waiting()) return;
    const CustomizationDataStruct& d = *m_data;
    const std::string shortId = InAppManager::GetSubProductId(d.productId);
    EventLog::LogStr(EventLogType::GiftPopup, "BuyGiftPackage", "SummerHolidayCharacter01_Pack");
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(), shortId, PriceText(d.price));
    EventLog::LogStr(EventLogType::ClickRate, Place(), EventLog::GetProduct(d.productId));
    InAppManager::ClealBuyCustomizeGiftEvent();
    // Leaves no earlier subscription behind, so one delivery is not answered twice by this popup.
    Unsubscribe();
    // This check must come before the payment type is read below, as back() on an empty list is
    // undefined.
    if (d.payType.empty() || d.productId.empty()) {
        eng::Log::warning("DavurPackagePopup: the package names no payment or product; nothing is bought");
        return;
    }
    // The last entry of the list decides: with two payment types, the second is used.
    Globals::ThirddPayType = d.payType.back();
    // The popup answers its own order only, waited for from its opening: a store that answers inside
    // the buy delivers it before its id comes back here.
    success_ = InAppManager::buyCustomizationSuccessfullyEventHandle.subscribe(
        [this](const PurchaseOrder& o) { OnBuyCustomizationSuccess(o); });
    orders_.Begin(NAME, nullptr);
    orders_.Add(M::BuyPackage(d, NAME));
    // With no order left to wait for after the call, the subscription has no further use and is
    // dropped.
    if (!orders_.Waiting()) Unsubscribe();
}

void DavurPackagePopup::OnBuyCustomizationSuccess(const PurchaseOrder& order) {
    // Raised inside the delivery, after the package and its follow-up (GrantPurchaseFollowUp) were
    // granted: this popup only reports and leads on to the award popup.
    if (!orders_.Has(order.id) || !m_data || order.productId != m_data->productId) return;
    if (Globals::ThirddPayType == OnlineSettings::instance().ALIPAY_QUICK)
        EventLog::LogStr(EventLogType::QuickGift, "QuickGift", "QuickGiftSuccess");
    // Done before the early return below, so the popup stops listening to this order whether or
    // not an award popup follows.
    Unsubscribe();
    // A package naming no character granted nothing, and has no award days to show.
    if (!EnumFromName<Characters::CharacterType>(m_data->characterName)) return;
    // The unlock celebration the grant queued leads to the award popup.
    CelebrationPopup::onClose = [] { UIScreenController::QueuePopup(DavurAwardPopup::NAME); };
}

// Grants the pack from its arguments and the player's record, touching no member of the popup, so
// it does not depend on what the popup currently holds. The order is: check the mark, grant the
// character, open the award days, write the mark, save, then show the unlock.
void DavurPackagePopup::GrantPurchaseFollowUp(const std::string& characterName, const PurchaseOrder& order) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The order's own mark goes with its grant in the delivery's save: a repeated delivery of this
    // order keeps the award days it opened, and every other order starts them again.
    const std::string mark = order.id + "#davur";
    // For an order id "A17" the mark is "A17#davur", which keeps it apart from an entry under the
    // plain id. An order without an id has no mark and skips this check.
    if (!order.id.empty() && p.Purchases().IsTransactionInHistory(mark)) return;
    // The record's own character is the whole grant of the pack, in the delivery's save.
    const auto c = EnumFromName<Characters::CharacterType>(characterName);
    // Returns before the mark is written, so an unknown character name does not record the order
    // as granted.
    if (!c) {
        eng::Log::warning("DavurPackagePopup: the package names no character \"" + characterName + "\"");
        return;
    }
    // The amount is the character's whole token price, so this one call covers its full cost.
    p.Collection().CollectToken(*c, Characters::characterData.Get(*c).Price, true, true);
    // The draw time is the fixed start from which DayState counts the award days. Draw day 1 marks
    // the first day as already drawn, because the character granted with the purchase is that
    // day's award.
    p.Events().DavurPackageDrawTime(static_cast<int>(ServerTimeManager::instance().ServerTime()));
    p.Events().DavurPackageDrawDay(1);
    // Has to be written before the save below, so that the grant and its mark are stored together.
    if (!order.id.empty()) p.Purchases().AddTransactionToHistory(mark, "davur:" + order.productId);
    p.DataVersionId(p.DataVersionId() + 1);
    p.SetDirty();
    SocialManager::instance().SaveRestoreData(true);
    UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), 0);
}

void DavurPackagePopup::ClickTryHandler() {
    if (!m_data) return;
    const CustomizationDataStruct& d = *m_data;
    UIScreenController::CloseAllPopup();
    EventLog::LogStr(EventLogType::cilckTry, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(d.productId), PriceText(d.price));
    const auto c = EnumFromName<Characters::CharacterType>(d.characterName, true);
    const auto b = EnumFromName<Rovurirediz::BoardType>(d.boardName, true);
    // The pair is tested first: a package naming both a character and a board would otherwise be
    // tried with only one of them.
    if (c && b)
        M::TryCharacterAndHoverboard(d.packageType, *c, *b, false);
    else if (b)
        M::TryHoverboard(d.packageType, *b, false);
    else if (c)
        M::TryCharacter(d.packageType, *c, true, -1, -1);
    else
        eng::Log::error("should not show the try button");
}

void DavurPackagePopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// Ends the wait for an order. The exchange leaves success_ at 0, so a handle is given back once
// even when this runs again, and the cleared orders let ClickBuyHandler start a new purchase.
void DavurPackagePopup::Unsubscribe() {
    InAppManager::buyCustomizationSuccessfullyEventHandle.unsubscribe(std::exchange(success_, 0));
    orders_.Clear();
}

// The subscribed handler captures this popup, so it has to be removed before the object goes.
void DavurPackagePopup::onDestroy() {
    Unsubscribe();
}

// A cloned popup starts with pointers to the widgets of its source, and each is replaced here by
// its counterpart in the clone. A new pointer field belongs both here and in registerType; if left
// out here, the clone would go on changing the source's widget.
void DavurPackagePopup::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    for (ui::Label** l :
         {&m_title, &m_subTitle, &m_buyLabel, &m_priceLabel, &m_originalPriceLabel, &m_discountLabel})
        *l = map.map(*l);
    for (eng::Node** n : {&m_buyBtn, &m_priceContainer, &m_discountContainer, &m_tryBtn, &m_timerAuthor})
        *n = map.map(*n);
    m_btnGrid = map.map(m_btnGrid);
    m_timerHelper = map.map(m_timerHelper);
}

void DavurPackagePopup::registerType() {
    using P = DavurPackagePopup;
    eng::TypeRegistry::add<P>(
        "DavurPackagePopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, m_title), ENG_FIELD(P, m_subTitle), ENG_FIELD(P, m_buyBtn),
         ENG_FIELD(P, m_buyLabel), ENG_FIELD(P, m_priceContainer), ENG_FIELD(P, m_priceLabel),
         ENG_FIELD(P, m_originalPriceLabel), ENG_FIELD(P, m_discountContainer), ENG_FIELD(P, m_discountLabel),
         ENG_FIELD(P, m_tryBtn), ENG_FIELD(P, m_btnGrid), ENG_FIELD(P, m_timerAuthor),
         ENG_FIELD(P, m_timerPrefab), ENG_FIELD(P, m_timerHelper)});
    // The award button and award popup are registered along with this type, so one call covers all
    // three.
    DavurAwardButton::registerType();
    DavurAwardPopup::registerType();
}

// ---- the award buttons ----------------------------------------------------------------------------------

void DavurAwardButton::SetState(DavurButtonState state) {
    state_ = state;
    switch (state) {
        case DavurButtonState::HasDraw:
            SetText(m_stateLabel, Strings::Get("DAVUR_AWARD_DRAWN"));
            break;
        case DavurButtonState::CanDraw:
            SetText(m_stateLabel, Strings::Get("DAVUR_AWARD_DRAW"));
            break;
        case DavurButtonState::NextDay:
            SetText(m_stateLabel, Strings::Get("DAVUR_AWARD_NEXT_DAY"));
            break;
        case DavurButtonState::Invalid:
            SetText(m_stateLabel, Strings::Get("DAVUR_AWARD_LOCKED"));
            break;
    }
    // At most one mark shows: the draw mark for a day that can be drawn, the done mark for a drawn
    // one. NextDay and Invalid show neither and differ only in their text.
    Shown(m_drawMark, state == DavurButtonState::CanDraw);
    Shown(m_doneMark, state == DavurButtonState::HasDraw);
}

void DavurAwardButton::remapReferences(const eng::CloneMap& map) {
    m_stateLabel = map.map(m_stateLabel);
    m_drawMark = map.map(m_drawMark);
    m_doneMark = map.map(m_doneMark);
}

void DavurAwardButton::registerType() {
    using B = DavurAwardButton;
    eng::TypeRegistry::add<B>("DavurAwardButton", {ENG_FIELD(B, m_day), ENG_FIELD(B, m_stateLabel),
                                                   ENG_FIELD(B, m_drawMark), ENG_FIELD(B, m_doneMark)});
}

// ---- the award popup ------------------------------------------------------------------------------------

DavurButtonState DavurAwardPopup::DayState(int day, int drawDay, long long drawTime,
                                           std::optional<long long> now) {
    // Without a draw time or a first drawn day the package was not granted, so every button stays
    // locked.
    if (drawTime <= 0 || drawDay < 1) return DavurButtonState::Invalid;
    // drawDay is the highest day drawn so far: at 2, days 1 and 2 both count as drawn.
    if (day <= drawDay) return DavurButtonState::HasDraw;
    // Days open strictly in order, and without server time no further day opens.
    if (day != drawDay + 1 || !now) return DavurButtonState::NextDay;
    // Counts changes of the UTC date, not full 24 hours: a purchase at 23:50 UTC lets day 2 open
    // at midnight. Day 2 needs a difference of 1 and day 3 a difference of 2, both counted from
    // the purchase. A player returning five days later can draw day 2 and then day 3 straight
    // away, because claiming does not move the draw time.
    const long long daysSince = festival::UtcDay(*now) - festival::UtcDay(drawTime);
    return daysSince >= day - 1 ? DavurButtonState::CanDraw : DavurButtonState::NextDay;
}

// Checks the day's state itself instead of relying on what the button shows, which may be out of
// date. It returns false, with nothing changed, unless the day can be drawn now.
bool DavurAwardPopup::Claim(int day) {
    PlayerInfo& p = PlayerInfo::Instance();
    const ServerTimeManager& clock = ServerTimeManager::instance();
    const std::optional<long long> now =
        clock.IsServerTime() ? std::optional<long long>(clock.ServerTime()) : std::nullopt;
    if (DayState(day, p.Events().DavurPackageDrawDay(), p.Events().DavurPackageDrawTime(), now) !=
        DavurButtonState::CanDraw)
        return false;
    // The day's mark and its award are saved together: a second tap finds the day drawn.
    p.Events().DavurPackageDrawDay(day);
    p.SetDirty();
    // Day 1 never gets this far, as DayState reports it as drawn or locked. Of the three buttons,
    // day 2 gives the green effect and day 3 takes the other branch, a treasure.
    if (day == 2) {
        EffectSkillManager::BoughtEffectSkill1(EffectSkillManager::EffectsType::green);
    } else {
        // The treasure's lottery id is picked now, at the claim, although the reward is revealed
        // later.
        CelebrationReward treasure(CelebrationRewardOrigin::TreasureMysteryBox,
                                   CelebrationRewardType::treasure,
                                   TreasureMgr::Instance().RandomKeyLotteryID(), 0, 0);
        treasure.awardTitle = Strings::Get(std::string_view("UI_LAYOUT_TREASURE_MYTH_CHEST"));
        // Revealed by the next celebration.
        RewardManager::AddRewardToUnlock(treasure, false);
    }
    p.SetDirty();
    p.Save();
    return true;
}

void DavurAwardPopup::Show() {
    UIScreen::Show();
    Refresh();
}

void DavurAwardPopup::Refresh() {
    PlayerInfo& p = PlayerInfo::Instance();
    const ServerTimeManager& clock = ServerTimeManager::instance();
    // The time is read once, so all three buttons are judged by the same moment. An empty value
    // means the server clock is not available, and DayState then offers nothing to draw.
    const std::optional<long long> now =
        clock.IsServerTime() ? std::optional<long long>(clock.ServerTime()) : std::nullopt;
    int day = 1;
    for (DavurAwardButton* b : {m_dayOneBtn, m_dayTwoBtn, m_dayThreeBtn}) {
        if (b) {
            b->SetDay(day);
            b->SetState(
                DayState(day, p.Events().DavurPackageDrawDay(), p.Events().DavurPackageDrawTime(), now));
        }
        // Counts on even when a button is missing, so the third button stays day 3 without a
        // second one.
        ++day;
    }
}

// Refreshes whether or not the claim succeeded. After a success the button turns to drawn and the
// next day may open; after a refusal, a state that had gone stale is corrected.
void DavurAwardPopup::Draw(int day) {
    Claim(day);
    Refresh();
}

void DavurAwardPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// As in the package popup, the base class remaps its own references first, then the three buttons
// are pointed at the clone's.
void DavurAwardPopup::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    m_dayOneBtn = map.map(m_dayOneBtn);
    m_dayTwoBtn = map.map(m_dayTwoBtn);
    m_dayThreeBtn = map.map(m_dayThreeBtn);
}

void DavurAwardPopup::registerType() {
    using P = DavurAwardPopup;
    eng::TypeRegistry::add<P>("DavurAwardPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, m_dayOneBtn),
                                                  ENG_FIELD(P, m_dayTwoBtn), ENG_FIELD(P, m_dayThreeBtn)});
}
