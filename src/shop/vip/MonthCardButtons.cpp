/*
 * Runs the shop's two month card entries: the server's card, whose state MonthCardManager holds,
 * and the carrier card, whose state is kept here in the preference store plus one mark in the
 * profile. Each entry turns ownership and today's collect into state 0 (buy), 1 (collect) or 2
 * (collected), and a tap follows the state last drawn. A purchase goes through InAppManager, and
 * the entry redraws when its own order id comes back delivered. A server collect waits for
 * SocialManager's answer under a slot with one owner, while a carrier collect is settled locally
 * at once.
 */
#include "shop/vip/MonthCardButtons.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/PopupManager.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VipPopupParts.h"
#include "shop/vip/VipPrefs.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

using Tovrik::DateTime;

namespace {
void Text(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
std::string Num(int v) {
    return std::to_string(v);
}
// The time of day is cut off, so all day counts and comparisons below change at local midnight and
// not 24 hours after a purchase or collect.
DateTime Today() {
    return ProfileClock::NowLocal().Date();
}
// The award list is static and is replaced as a whole, before the slide-in that goes with it is
// queued.
void AnnounceKeys(int keys) {
    UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, keys}};
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get("MONTH_CARD_TO_COLLECT"));
}
}  // namespace

// ---- the carrier card's state ---------------------------------------------------------------------

namespace CMMonthCard {

// Both parts are needed: the flag is cleared when the last day is collected, and the day count
// ends a card whose owner stopped collecting, with the flag still set.
bool HasBoughtCMVip() {
    return VipPrefs::GetBool("HasBoughtCMVip") && RemainDays() > 0;
}
void HasBoughtCMVip(bool v) {
    VipPrefs::SetBool("HasBoughtCMVip", v);
}

// Without a stored date the card counts as bought today, so no days have passed. A text that does
// not parse becomes the earliest date, which leaves RemainDays far below zero and the card not
// owned.
DateTime BoughtDate() {
    const std::string text = eng::Prefs::getString("BoughtDate", "");
    if (text.empty()) return Today();
    return VipPrefs::ParseDate(text).value_or(DateTime::MinValue()).Date();
}
void BoughtDate(const DateTime& d) {
    eng::Prefs::setString("BoughtDate", VipPrefs::DayText(d));
}

// Takes the smaller of two counts: the stored one, which drops by one with each collect, and the
// one by calendar. With a term of N days, two collects and five days since the purchase, it is
// min(N - 2, N - 5) = N - 5, so missed days are lost. The result can be negative once the term is
// over.
int RemainDays() {
    const int stored = eng::Prefs::getInt("RemainDays", CONTINUE_DAYS);
    const long long since = (Today() - BoughtDate()).Days();
    const long long left = CONTINUE_DAYS - since;
    return static_cast<int>(std::min<long long>(stored, left));
}
void RemainDays(int v) {
    eng::Prefs::setInt("RemainDays", v);
}

namespace {
// The day of the last paid collect, in the profile's record of delivered orders: it is saved with the
// collect's keys, so the day is paid once even when the preference store's copy was not saved.
constexpr const char* kCollectMark = "cmmonthcard#collect";

// The mark counts only if its text equals today's day text. Yesterday's mark therefore lapses by
// itself and needs no clearing at midnight.
bool CollectPaidToday() {
    const auto& history = PlayerInfo::Instance().Purchases().inappHistory();
    const auto it = history.find(kCollectMark);
    return it != history.end() && it->second == VipPrefs::DayText(Today());
}
void MarkCollectPaid(bool today) {
    PlayerInfoPurchases& purchases = PlayerInfo::Instance().Purchases();
    // The old entry goes first, so the fixed key stands for one day. With `today` false nothing is
    // put back and the day is open again.
    purchases.RemoveTransactionFromHistory(kCollectMark);
    if (today) purchases.AddTransactionToHistory(kCollectMark, VipPrefs::DayText(Today()));
}
}  // namespace

// The profile's mark wins over the preference store. With no mark for today, an empty stored day
// counts as collected and a text that does not parse as not collected. A stored day later than
// today also counts as collected, so setting the clock back opens no extra collect.
bool HasCollectToday() {
    if (CollectPaidToday()) return true;
    const std::string text = eng::Prefs::getString("lastDayCollect", "");
    if (text.empty()) return true;
    const auto day = VipPrefs::ParseDate(text);
    return day && day->Date().Ticks() >= Today().Ticks();
}
// False is stored as yesterday's date and not as an empty text, because an empty text would read
// as collected.
void HasCollectToday(bool v) {
    const DateTime day = v ? Today() : Today() - Tovrik::TimeSpan::FromDays(1);
    eng::Prefs::setString("lastDayCollect", VipPrefs::DayText(day));
    // a new card's first day is not paid yet, even when the last card's was collected today
    if (!v && CollectPaidToday()) MarkCollectPaid(false);
}

// Grants the goods and resets the whole card state without checking for an earlier grant. Deliver
// puts it behind GrantOnce, so call it from there.
void BuyCMMonthCard() {
    // The delivery's one save holds the keys and the marks.
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(p.amountOfCoins() + COINS_WHEN_BUY);
    p.amountOfKeys(p.amountOfKeys() + KEYS_WHEN_BUY);
    HasBoughtCMVip(true);
    // Opens the first day's collect at once: yesterday is stored and a paid mark for today is
    // dropped. The count and date below then restart the term, so days left on an earlier card are
    // not added.
    HasCollectToday(false);
    RemainDays(CONTINUE_DAYS);
    BoughtDate(Today());
}

// Returns true only when this call granted the card. An order of another origin and an order
// already marked both give false, and neither changes anything.
bool Deliver(const PurchaseOrder& order) {
    if (order.origin != kOrigin) return false;
    return MembershipPurchases::GrantOnce(order, "cmmonthcard", [] { BuyCMMonthCard(); });
}

}  // namespace CMMonthCard

namespace MonthCardCollect {
namespace {
// Compared but never dereferenced, so it only tells which entry is waiting. Null means that no
// collect is under way.
const void* owner_ = nullptr;
}
// The collect answer is a static event carrying just a bool, so it cannot say whose request it
// answers. Letting one owner wait at a time keeps two entries from both paying on one answer. The
// same owner may call again and still gets true.
bool Begin(const void* owner) {
    if (owner_ && owner_ != owner) return false;
    owner_ = owner;
    return true;
}
// True only for the current owner, and only once per Begin. Callers use the result to decide
// whether the answer is theirs to handle.
bool End(const void* owner) {
    if (owner_ != owner) return false;
    owner_ = nullptr;
    return true;
}
void ResetForTests() {
    owner_ = nullptr;
}
}  // namespace MonthCardCollect

// ---- the server card's entry ----------------------------------------------------------------------

void MonthCardButton::Show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

void MonthCardButton::SetClickable(bool on) {
    if (touchArea) touchArea->setIsEnabled(on);
}

// The guard makes a second call harmless. Texts come before Refresh, because Refresh replaces
// labelDescription with the text for the current state.
void MonthCardButton::start() {
    if (started_) return;
    started_ = true;
    SetupTexts();
    Refresh();
}

void MonthCardButton::SetupTexts() {
    const MonthCardManager::MonthCardData d = MonthCardManager::Instance().currentData();
    Text(labelTitle, Strings::Get("MONTH_CARD_TITLE"));
    Text(labelDescription, Strings::Get("MONTH_CARD_DESCRIPTION", {Num(d.keysWhenBuy), Num(d.keysPerDay)}));
    Text(labelCoins, Num(d.coinsWhenBuy));
    Text(labelKeys, Num(d.keysWhenBuy));
    Text(labelRewardCoins, Num(d.coinsPerDay));
    Text(labelRewardKeys, Num(d.keysPerDay));
    Text(labelWithoutAd, Strings::Get("MONTH_CARD_WITHOUT_AD"));
    Text(labelReward, Strings::Get("MONTH_CARD_REWARD"));
    Text(labelNetworkProblemLeft, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
    Text(labelNetworkProblemRight, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"));
    Text(labelNetworkConnectingLeft, Strings::Get("MONTH_CARD_NETWORK_CONNECTING_LEFT"));
    Text(labelNetworkConnectingRight, Strings::Get("MONTH_CARD_NETWORK_CONNECTING_RIGHT"));
    if (discountSticker) discountSticker->color = eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    if (discountLabel) discountLabel->color = eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    if (labelTitle) {
        labelTitle->color = eng::Color(GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR);
        labelTitle->effectColor = eng::Color(GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW);
    }
    Text(labelTitleRight, Strings::Get("MONTH_CARD_PRICE") + Num(d.price) + ".00");
}

void MonthCardButton::Refresh() {
    const MonthCardManager& m = MonthCardManager::Instance();
    Show(goDiscount, !m.HasBoughtVip());
    // Ownership is asked first, so a card that has run out goes back to the buy state even if
    // today's reward was collected.
    SwitchButtonState(!m.HasBoughtVip() ? 0 : m.HasCollectedRewardToday ? 2 : 1);
}

// Everything is hidden and made clickable first, so each case only has to turn on its own part. A
// state outside 0 to 2 leaves all three parts hidden and buttonClickState as it was.
void MonthCardButton::SwitchButtonState(int state) {
    Show(goToBuy, false);
    Show(goToCollect, false);
    Show(goCollected, false);
    SetClickable(true);
    const MonthCardManager& m = MonthCardManager::Instance();
    const MonthCardManager::MonthCardData d = m.currentData();
    switch (state) {
        case 0:
            Text(labelDescription,
                 Strings::Get("MONTH_CARD_DESCRIPTION", {Num(d.keysWhenBuy), Num(d.keysPerDay)}));
            Show(goToBuy, true);
            buttonClickState = 0;
            break;
        case 1:
            Text(labelDescription,
                 Strings::Get("MONTH_CARD_CONTINUE_DAYS", {Num(d.keysPerDay), Num(m.RemainingDays())}));
            Show(goToCollect, true);
            buttonClickState = 1;
            break;
        case 2:
            Text(labelDescription,
                 Strings::Get("MONTH_CARD_CONTINUE_DAYS", {Num(d.keysPerDay), Num(m.RemainingDays())}));
            Show(goCollected, true);
            SetClickable(false);
            // Matches neither branch of OnClick, so a tap that still arrives neither buys nor
            // collects.
            buttonClickState = -1;
            break;
        default:
            break;
    }
}

// Acts on buttonClickState from the last redraw and does not ask the manager again whether the
// card is owned.
void MonthCardButton::OnClick() {
    const MonthCardManager::MonthCardData d = MonthCardManager::Instance().currentData();
    if (buttonClickState == 1) {
        // Refused while another entry's collect waits; the click is reported all the same.
        if (MonthCardCollect::Begin(this)) {
            // Subscribed before the request is sent, so an answer that comes straight back is
            // heard. End runs first and frees the slot before the callback redraws or pays.
            collect_ = SocialManager::collectMonthCardRewardEventHandler.subscribeScoped([this](bool ok) {
                if (MonthCardCollect::End(this)) CollectMonthCardRewardCallback(ok);
            });
            SocialManager::CollectMonthCardReward();
            SetClickable(false);
        }
    } else if (buttonClickState == 0) {
        // An empty product id (the card of type 2) is the purchase manager's to answer.
        const PurchaseOrder order =
            InAppManager::Instance().BuyInApp(d.productsId, labelTitle ? labelTitle->text : std::string(),
                                              static_cast<float>(d.price), false, nullptr, "MonthCardButton");
        // A failed order or one without an id leaves the entry as it was. After any other,
        // orderId_ and delivered_ are replaced, so the entry follows its latest order only.
        if (order.state != PurchaseOrder::State::Failed && !order.id.empty()) {
            orderId_ = order.id;
            // The redraw follows this entry's own delivered order; the manager grants the card.
            delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
                // The event reports every delivered order in the shop, so the id picks out this
                // entry's own.
                if (o.id != orderId_) return;
                orderId_.clear();
                MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1, false);
                Refresh();
                // Kept to the end because it drops the connection whose handler is running.
                delivered_.reset();
            });
        }
    }
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(d.productsId));
}

// Handles both answers to the collect. A failure makes the entry clickable again and pays nothing.
// A success takes one day off the card, redraws, then pays the day's coins and keys and announces
// the keys.
void MonthCardButton::CollectMonthCardRewardCallback(bool isSuccessful) {
    collect_.reset();
    if (!isSuccessful) {
        SetClickable(true);
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
            Strings::Get("MONTH_CARD_NETWORK_CONNECTING_LEFT"));
        return;
    }
    MonthCardManager& m = MonthCardManager::Instance();
    // Copied before the day count changes, so the amounts paid at the end are those in force when
    // the answer arrived.
    const MonthCardManager::MonthCardData d = m.currentData();
    m.RemainingDays(m.RemainingDays() - 1);
    Refresh();
    // True when the day just taken was the card's last. The entry then stays as an offer if
    // PopupManager still offers a month card, and otherwise leaves the list. The parent's y moves
    // by -25 in the first case and by 66 in the second.
    if (!m.HasBoughtVip()) {
        eng::Node* parent = node().parent();
        const bool offered = PopupManager::AnyMonthCard();
        if (parent) {
            const eng::Vec3 pos = parent->xform().localPosition();
            parent->xform().setLocalPosition({pos.x, pos.y + (offered ? -25.0f : 66.0f), pos.z});
        }
        // Destroyed at the end of the frame: the grant below still runs on this entry.
        if (!offered) {
            node().activate(false);
            world().destroy(node());
        }
    }
    vippopups::PayMonthCardDay(d.coinsPerDay, d.keysPerDay);
    AnnounceKeys(d.keysPerDay);
}

// Type 1 paints the four reward labels in rewardInfoColor and type 0 in white. Other values change
// nothing.
void MonthCardButton::ChangeRewardInfoColor(int type) {
    if (type != 0 && type != 1) return;
    const eng::Color c = type == 1 ? rewardInfoColor : eng::Color::white();
    for (ui::Label* l : {labelReward, labelRewardCoins, labelRewardKeys, labelRewardPlus})
        if (l) l->color = c;
}

// Type 0 shows the price and the fixed term "30". Types 1 to 3 show a status title with the
// manager's remaining days.
void MonthCardButton::SetRightTitleAndDescription(int type) {
    const MonthCardManager& m = MonthCardManager::Instance();
    const MonthCardManager::MonthCardData d = m.currentData();
    if (type == 0) {
        Text(labelTitleRight, Strings::Get("MONTH_CARD_PRICE") + Num(d.price) + ".00");
        Text(labelDescriptionRight, Strings::Get("MONTH_CARD_CONTINUE_DAYS", {Num(d.keysPerDay), "30"}));
        return;
    }
    const char* titles[] = {"MONTH_CARD_TO_COLLECT", "MONTH_CARD_COLLECTED", "MONTH_CARD_RENEW"};
    // Guards the index below, where type 1 reads titles[0] and type 3 reads titles[2].
    if (type < 1 || type > 3) return;
    Text(labelTitleRight, Strings::Get(titles[type - 1]));
    Text(labelDescriptionRight, Strings::Get("MONTH_CARD_REMAINING_DAYS", {Num(m.RemainingDays())}));
}

// Waits in real seconds, so a changed game time scale does not stretch the pause. The caller
// passes the scale to put back, which happens after the redraw.
eng::Routine MonthCardButton::RefreshIEnumerator(float oldTimeScale) {
    co_yield eng::RealSeconds{4.0f};
    Refresh();
    eng::Time::setTimeScale(oldTimeScale);
}

void MonthCardButton::onDestroy() {
    delivered_.reset();
    // Without this an entry destroyed in mid-collect would hold the slot for good, and Begin would
    // refuse every other entry. For an entry that is not the owner it does nothing.
    MonthCardCollect::End(this);
    // The handler captured `this`, so it must not outlive the entry. The same goes for delivered_
    // above.
    collect_.reset();
}

// Sends a clone's pointers to its own widgets. A new pointer field belongs here and in
// MONTH_CARD_FIELDS. rewardInfoColor is a plain value and needs no mapping.
void MonthCardButton::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l :
         {&labelTitle, &labelDescription, &labelTitleRight, &labelDescriptionRight, &labelCoins, &labelKeys,
          &labelWithoutAd, &labelReward, &labelRewardCoins, &labelRewardKeys, &labelRewardPlus,
          &labelNetworkProblemLeft, &labelNetworkProblemRight, &labelNetworkConnectingLeft,
          &labelNetworkConnectingRight, &discountLabel})
        *l = map.map(*l);
    for (eng::Node** n : {&goToBuy, &goToCollect, &goCollected, &goDiscount}) *n = map.map(*n);
    discountSticker = map.map(discountSticker);
    touchArea = map.map(touchArea);
}

// A pointer to a member of MonthCardButton is not of the type B::* when B is the carrier entry.
// The cast turns it into one, so inherited fields can be registered under the derived type.
#define MONTH_CARD_FIELD(B, m) \
    ::eng::field<B>(#m, static_cast<decltype(MonthCardButton::m) B::*>(&MonthCardButton::m))
// One list for both entries, so a field added here is registered for the server entry and the
// carrier entry alike.
#define MONTH_CARD_FIELDS(B)                                                                                 \
    MONTH_CARD_FIELD(B, labelTitle), MONTH_CARD_FIELD(B, labelDescription),                                  \
        MONTH_CARD_FIELD(B, labelTitleRight), MONTH_CARD_FIELD(B, labelDescriptionRight),                    \
        MONTH_CARD_FIELD(B, labelCoins), MONTH_CARD_FIELD(B, labelKeys),                                     \
        MONTH_CARD_FIELD(B, labelWithoutAd), MONTH_CARD_FIELD(B, labelReward),                               \
        MONTH_CARD_FIELD(B, labelRewardCoins), MONTH_CARD_FIELD(B, labelRewardKeys),                         \
        MONTH_CARD_FIELD(B, labelRewardPlus), MONTH_CARD_FIELD(B, labelNetworkProblemLeft),                  \
        MONTH_CARD_FIELD(B, labelNetworkProblemRight), MONTH_CARD_FIELD(B, labelNetworkConnectingLeft),      \
        MONTH_CARD_FIELD(B, labelNetworkConnectingRight), MONTH_CARD_FIELD(B, goToBuy),                      \
        MONTH_CARD_FIELD(B, goToCollect), MONTH_CARD_FIELD(B, goCollected), MONTH_CARD_FIELD(B, goDiscount), \
        MONTH_CARD_FIELD(B, discountSticker), MONTH_CARD_FIELD(B, discountLabel),                            \
        MONTH_CARD_FIELD(B, touchArea), MONTH_CARD_FIELD(B, rewardInfoColor)

void MonthCardButton::registerType() {
    eng::TypeRegistry::add<MonthCardButton>("MonthCardButton", {MONTH_CARD_FIELDS(MonthCardButton)});
}

// ---- the carrier card's entry ---------------------------------------------------------------------

void CMMonthCardButton::SetupTexts() {
    using namespace CMMonthCard;
    // The amounts come from the constants of CMMonthCard and not from MonthCardManager, so the
    // server's card data does not affect this entry.
    Text(labelTitle, Strings::Get("MONTH_CARD_TITLE_1"));
    Text(labelDescription, Strings::Get("MONTH_CARD_DESCRIPTION", {Num(KEYS_WHEN_BUY), Num(KEYS_PER_DAY)}));
    Text(labelCoins, Num(COINS_WHEN_BUY));
    Text(labelKeys, Num(KEYS_WHEN_BUY));
    Text(labelRewardCoins, Num(COINS_PER_DAY));
    Text(labelRewardKeys, Num(KEYS_PER_DAY));
    Text(labelWithoutAd, Strings::Get("MONTH_CARD_WITHOUT_AD"));
    Text(labelReward, Strings::Get("MONTH_CARD_REWARD"));
    Text(labelNetworkProblemLeft, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
    Text(labelNetworkProblemRight, Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"));
    Text(labelNetworkConnectingLeft, Strings::Get("MONTH_CARD_NETWORK_CONNECTING_LEFT"));
    Text(labelNetworkConnectingRight, Strings::Get("MONTH_CARD_NETWORK_CONNECTING_RIGHT"));
    if (discountSticker) discountSticker->color = eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    if (discountLabel) discountLabel->color = eng::Color(GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    if (labelTitle) {
        labelTitle->color = eng::Color(GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR);
        labelTitle->effectColor = eng::Color(GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW);
    }
    Text(labelTitleRight, Strings::Get("MONTH_CARD_PRICE") + Num(PRICE) + ".0");
}

void CMMonthCardButton::Refresh() {
    const bool owned = CMMonthCard::HasBoughtCMVip();
    Show(goDiscount, !owned);
    // Same choice as for the server entry, but worked out from the stored dates on each call. An
    // entry left on screen over midnight keeps yesterday's state until it is redrawn.
    SwitchButtonState(!owned ? 0 : CMMonthCard::HasCollectToday() ? 2 : 1);
}

void CMMonthCardButton::SwitchButtonState(int state) {
    using namespace CMMonthCard;
    Show(goToBuy, false);
    Show(goToCollect, false);
    Show(goCollected, false);
    SetClickable(true);
    // Built before the switch because states 1 and 2 share it. State 0 does not use it.
    const std::string owned =
        Strings::Get("MONTH_CARD_CONTINUE_DAYS", {Num(KEYS_PER_DAY), Num(RemainDays())});
    switch (state) {
        case 0:
            Text(labelDescription,
                 Strings::Get("MONTH_CARD_DESCRIPTION", {Num(KEYS_WHEN_BUY), Num(KEYS_PER_DAY)}));
            Show(goToBuy, true);
            buttonClickState = 0;
            break;
        case 1:
            Text(labelDescription, owned);
            Show(goToCollect, true);
            buttonClickState = 1;
            break;
        case 2:
            Text(labelDescription, owned);
            Show(goCollected, true);
            SetClickable(false);
            buttonClickState = -1;
            break;
        default:
            break;
    }
}

void CMMonthCardButton::OnClick() {
    if (buttonClickState == 1) {
        // No request is sent for this card, so the collect succeeds at once and needs no slot from
        // MonthCardCollect.
        CollectMonthCardRewardCallback(true);
        return;
    }
    if (buttonClickState != 0) return;
    // The origin is what makes the delivery grant the carrier card: MembershipPurchases and
    // Deliver both test for it. With another origin, Deliver would turn the order down.
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier17_2), "",
                                                                  0, false, nullptr, CMMonthCard::kOrigin);
    if (order.state == PurchaseOrder::State::Failed || order.id.empty()) return;
    orderId_ = order.id;
    // The carrier card itself is granted by the delivery of this order (CMMonthCard::Deliver) and
    // announced once the delivery is saved.
    delivered_ = InAppManager::buyCMMonthcardSuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& o) { BuyCMMonthCardFromSDKSuccessfullyCallback(o); });
}

void CMMonthCardButton::BuyCMMonthCardFromSDKSuccessfullyCallback(const PurchaseOrder& order) {
    // Every carrier entry hears this event, so only the one that opened the order reacts. Clearing
    // the id then makes a repeat of the same order do nothing.
    if (order.id != orderId_) return;
    orderId_.clear();
    Refresh();
    delivered_.reset();  // last: this handler's own connection
}

void CMMonthCardButton::CollectMonthCardRewardCallback(bool isSuccessful) {
    using namespace CMMonthCard;
    if (!isSuccessful) return;
    // The day's keys and its paid mark go in one save of the profile; the preference store's copy of
    // the day follows. A day the profile holds as paid pays nothing again.
    const bool paid = CollectPaidToday();
    // Reads the effective count, so days missed by the calendar are written into the stored one as
    // well. With 10 stored and 7 left by date, 6 is stored.
    RemainDays(RemainDays() - 1);
    HasCollectToday(true);
    // Checked after the new count is stored. On the last day 1 becomes 0, the flag is cleared and
    // the Refresh below draws the buy state.
    if (RemainDays() == 0) HasBoughtCMVip(false);
    Refresh();
    // Reached when an entry drawn before today's collect still showed state 1. The preferences are
    // saved, but no goods are added and nothing is announced.
    if (paid) {
        eng::Prefs::save();
        return;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(p.amountOfCoins() + COINS_PER_DAY);
    p.amountOfKeys(p.amountOfKeys() + KEYS_PER_DAY);
    // Set before the save, so the goods and the day's mark are written together. If the mark came
    // later, a stop in between could leave the day open to be paid twice.
    MarkCollectPaid(true);
    p.SetDirty();
    p.Save();
    // A profile still dirty was not saved. The preference store is then not saved here either, and
    // no keys are announced.
    if (p.dirty()) return;
    eng::Prefs::save();
    AnnounceKeys(KEYS_PER_DAY);
}

void CMMonthCardButton::BuyMonthCardCallback() {
    checkCard_.reset();
    buyCard_.reset();
    checkReward_.reset();
    Refresh();
}

void CMMonthCardButton::registerType() {
    // Uses the shared list with this type as B, so a layout can set the same fields on either
    // entry.
    eng::TypeRegistry::add<CMMonthCardButton>("CMMonthCardButton", {MONTH_CARD_FIELDS(CMMonthCardButton)});
}
