/*
 * Drives the super VIP card from offer to daily payout, along with the badge that opens it and
 * some small information pages. A tap on the popup's button reads CardState and either starts a
 * purchase or sends a collect request; the answers come back through subscriptions and a callback,
 * which pay, announce and redraw through RefreshUI. Purchases are matched to the tap by the order
 * id remembered in Buy. The badge switches the 3D cameras off while the popup is open, and must
 * give them back exactly when that popup closes, even if the badge itself is gone by then.
 */
#include "shop/vip/VipPopups.h"

#include <optional>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/EventLogType.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "shop/vip/DiamondVipPopups.h"
#include "shop/vip/InsiderPopup.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipCardInShop.h"
#include "shop/vip/VipPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Node references may be null, so a layout that lacks one of the optional parts still works; Text
// below follows the same rule for labels.
void Vis(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void Text(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
const std::string kProduct(InAppData::inAppTierSuperVip);

void AnnounceKeys(int keys) {
    // The list is a static that the slide-in shares, so it is filled before the slide-in is
    // queued. Assigning replaces whatever an earlier announcement left there.
    UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, keys}};
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get("MONTH_CARD_TO_COLLECT"));
}
}  // namespace

// ---- the super VIP popup --------------------------------------------------------------------------

void SuperVipPopup::ShowPopup() {
    UIScreenController::QueuePopup(NAME);
}

// Ownership is tested first, so a collect count on a card that is not held has no effect. With
// FreeCollectTimes at 1, a card not bought gives 0 and a bought one gives 1; a bought card with
// the count at 0 gives 2.
int SuperVipPopup::CardState() {
    const VIP& card = VIPManager::Instance().SuperVIP();
    if (!card.HasBought()) return 0;
    return card.RewardData.FreeCollectTimes >= 1 ? 1 : 2;
}

void SuperVipPopup::Init() {
    UIPopUpScreen::Init();
    // The normal colours are read once, before RefreshUI first paints over them. Reading them
    // later could store the disabled grey as the normal colour.
    if (connectButtonFillSprite) btnOriginColor_ = connectButtonFillSprite->color;
    if (connectButtonOverlaySprite) btnOverlayOriginColor = connectButtonOverlaySprite->color;
}

void SuperVipPopup::Show() {
    UIPopUpScreen::Show();
    // The handler captures a bare this. That holds because the connection is a member: it ends in
    // Hide or with the popup, so no event can reach a destroyed object through it.
    bought_ = InAppManager::buySuperVIPSuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& order) { VipBuyCallback(order); });
    // Every outcome while shown redraws the popup; a failed one shows the error.
    readAfterCollect_ = false;
    update_ = VIPManager::eventUpdateVIPCallback.subscribeScoped([this](int code) { VipCallback(code); });
    const std::string& nick = PlayerInfo::Instance().playerNickName();
    // With no nickname the label keeps the text it already has.
    if (!nick.empty()) Text(labelName, nick);
    RefreshUI();
    vippopups::LogPlace(EventLogType::ExposureRate, std::string(InAppData::inAppTierVipSuperGold));
    if (onShow_) {
        // The hook is static and runs for one showing only. It is moved out and cleared before the
        // call, so a hook that sets onShow_ again has its new value kept for the next showing.
        auto run = std::move(onShow_);
        onShow_ = {};
        run();
    }
}

// Only the event subscriptions end here. A collect already sent carries its own callback, so its
// answer still arrives and pays after the popup is hidden.
void SuperVipPopup::Hide() {
    UIPopUpScreen::Hide();
    bought_.reset();
    update_.reset();
}

void SuperVipPopup::RefreshUI() {
    const VIP& card = VIPManager::Instance().SuperVIP();
    const bool held = card.HasBought();
    Vis(SelectBtn, false);
    Vis(SelectBtn2, false);
    Vis(SelectBtn3, held);
    ShowPrivilegeMarks(held);
    // The discount mark goes with the buy button: shown to a player without the card, and to a
    // holder while the re-buy is offered.
    Vis(DiscountObj, !held || reBuyOffered_);
    if (connectButton) {
        eng::Vec3 p = connectButton->xform().localPosition();
        // Only the height changes with ownership; x and z keep the values from the layout.
        connectButton->xform().setLocalPosition({p.x, held ? 52.0f : 42.0f, p.z});
    }
    Text(dayText, held && card.RemainingDays() > 0
                      ? Strings::Get("MONTH_CARD_REMAINING_DAYS", {std::to_string(card.RemainingDays())})
                      : std::string());
    const int state = CardState();
    // The one state without a tap is a held card whose key is taken and which is not offered
    // again. The button's touch and its fill colour both follow this value, so they cannot
    // disagree.
    const bool taps = state != 2 || reBuyOffered_;
    if (connectButtonTouch) connectButtonTouch->setIsEnabled(taps);
    if (connectButtonFillSprite) connectButtonFillSprite->color = taps ? btnOriginColor_ : btnDisableColor_;
    // Reset before SwitchButtonState, which greys the overlay for state 2. In the opposite order
    // the grey would be overwritten, and without the reset it would stay after the state changed.
    if (connectButtonOverlaySprite) connectButtonOverlaySprite->color = btnOverlayOriginColor;
    const CustomizationDataStruct* package = vippopups::PackageOf(52);
    // An offered re-buy is drawn as state 0, the buy button, though CardState still says 2.
    // OnConnectClicked makes the same exception, and the two conditions must stay alike or the
    // button would do something other than it shows.
    SwitchButtonState(reBuyOffered_ && state == 2 ? 0 : state);
    vippopups::SetCloseButton(closeButton, package);
    // SuperVipTipPopup::Init tests the same condition, so popup and tip page use the same name for
    // the card. Buy also passes this label's text on with the purchase.
    Text(title, Strings::Get(Corvala::Version_Operator() || OnlineSettings::instance().SuperVipChangeName()
                                 ? "SUPER_VIP_TITLE_2"
                                 : "VIP_CARD_SUPER_VIP_TITLE"));
    Text(subtitle, package ? package->subTitle : std::string());
    vippopups::LogPackage(EventLogType::exposure, kProduct, card.Price);
}

// Each privilege has two marks of which at most one shows. For a holder with OpenSuperVIP false,
// SpriteSelected is hidden and SpriteOwned is shown; without the card both are hidden.
void SuperVipPopup::ShowPrivilegeMarks(bool held) {
    PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
    Vis(SpriteSelected, held && records.OpenSuperVIP());
    Vis(SpriteOwned, held && !records.OpenSuperVIP());
    Vis(SpriteSelected2, held && records.OpenSuperVIP2());
    Vis(SpriteOwned2, held && !records.OpenSuperVIP2());
    Vis(SpriteSelected3, held && records.OpenSuperVIP3());
    Vis(SpriteOwned3, held && !records.OpenSuperVIP3());
}

// Takes the state to draw, which differs from CardState during a re-buy offer. The buy part is
// hidden first and only state 0 brings it back, so a change from 0 to 1 or 2 leaves nothing of it
// behind.
void SuperVipPopup::SwitchButtonState(int state) {
    CDebugLog::instance().CDLog("SwitchButtonState state :" + std::to_string(state));
    Vis(connectBuyObj, false);
    if (state == 2) {
        Text(connecttitle, Strings::Get("VIP_CARD_SUPER_POPUP_BTN_CONNECTED"));
        if (connectButtonOverlaySprite) connectButtonOverlaySprite->color = btnOverlayDisableColor;
    } else if (state == 1) {
        Text(connecttitle, Strings::Get("VIP_CARD_SUPER_POPUP_BTN_DAILY"));
    } else if (state == 0) {
        Vis(connectBuyObj, true);
        Text(connecttitle, "");
        // The offer to a holder shows the re-buy text in place of the price.
        Text(connectButtonLabel, reBuyOffered_ ? Strings::Get("VIP_CARD_REBUY")
                                               : Strings::Get("MONTH_CARD_PRICE") +
                                                     std::to_string(VIPManager::Instance().SuperVIP().Price));
    }
}

void SuperVipPopup::Buy() {
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(kProduct));
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        kProduct, title ? title->text : std::string(),
        static_cast<float>(VIPManager::Instance().SuperVIP().Price), false, nullptr, NAME);
    // A failed order does not replace the remembered id, so an earlier order that is still open
    // can be recognised when its answer comes.
    if (order.state != PurchaseOrder::State::Failed) orderId_ = order.id;
}

void SuperVipPopup::OnConnectClicked() {
    // The state is read again from the card at the tap, not taken from what was last drawn, since
    // the card may have changed in between.
    const int state = CardState();
    if (state == 0 || (reBuyOffered_ && state == 2)) {
        // The tap uses up the offer, whatever becomes of the purchase.
        reBuyOffered_ = false;
        Buy();
        return;
    }
    // canGetDaily_ is false from the tap until an answer arrives, so a second quick tap cannot
    // send a second collect for the same key.
    if (state != 1 || !canGetDaily_) return;
    canGetDaily_ = false;
    // The key is paid on this spend's own answer alone; a refused one pays nothing. A popup gone by
    // then still pays it.
    vipCallbackAction_ = [this] { GetDaily_SuperVIP(); };
    // The callback can outlive the popup, so it holds a Ref that tests false once the popup is
    // gone. In that case it takes the static PayDailyKey, which touches no member.
    eng::Ref<SuperVipPopup> self(*this);
    vippopups::CollectDaily(
        VIPManager::Instance().SuperVIP().VIPType,
        [self](bool taken, bool statusRead) {
            if (!self) {
                if (taken) PayDailyKey();
                return;
            }
            self->canGetDaily_ = true;
            // The remembered payment is taken out before it is looked at, so it can run once at
            // most. A refused spend drops it here too, leaving nothing for a later answer to pay.
            auto pay = std::exchange(self->vipCallbackAction_, {});
            if (!taken) return;
            // The status read after a taken spend is still to come; one that settled a lost answer has run.
            self->readAfterCollect_ = !statusRead;
            // Every spend taken pays once, also one whose remembered payment an earlier answer dropped.
            if (pay)
                pay();
            else
                self->GetDaily_SuperVIP();
        },
        /*listenerShowsReadError=*/true);
}

void SuperVipPopup::VipCallback(int code) {
    CDebugLog::instance().CDLog("VipCallback : " + std::to_string(code));
    // An update with any code, failed ones included, opens the daily collect again.
    canGetDaily_ = true;
    // The mark covers one update only. After a taken collect whose status read is still to come, a
    // first update with code 5 stays silent and clears the mark; a second with code 5 shows the
    // error.
    const bool afterCollect = std::exchange(readAfterCollect_, false);
    if (code != 0) {
        if (!afterCollect) vippopups::NetworkError();
        return;
    }
    RefreshUI();
}

// Static, so that a collect answered after the popup is gone can still pay. With 12 keys and
// AmountOfKeysPerDay at 1 the profile goes to 13. The amount and the paid mark are both set before
// Save, and the banner comes last, once the key is on the profile.
void SuperVipPopup::PayDailyKey() {
    CDebugLog::instance().CDLog("GetDaily_SuperVIP");
    const VIP& card = VIPManager::Instance().SuperVIP();
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(p.amountOfKeys() + card.RewardData.AmountOfKeysPerDay);
    vippopups::MarkCollectPaid(card.VIPType);
    p.SetDirty();
    p.Save();
    AnnounceKeys(card.RewardData.AmountOfKeysPerDay);
}

// SetReBuy has to come before RefreshUI, because the redraw reads reBuyOffered_ to choose between
// the greyed button and the buy button.
void SuperVipPopup::GetDaily_SuperVIP() {
    PayDailyKey();
    SetReBuy();
    RefreshUI();
}

// Returns true only when this call makes the offer. The time stored is that of the offer, not of a
// purchase, and it goes into MonthDue at the next collect, so ignoring the offer still counts as
// having had it.
bool SuperVipPopup::SetReBuy() {
    VIP& card = VIPManager::Instance().SuperVIP();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (!vippopups::MonthDue(card.LastBuyTime(), card.ReBuyLastTime(), now)) return false;
    card.ReBuyLastTime(now);
    EventLog::LogStr(EventLogType::ClickRate, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(kProduct));
    // Offered, not bought: the button turns into the buy button until the player taps or leaves.
    reBuyOffered_ = true;
    return true;
}

bool SuperVipPopup::OwnOrder(const PurchaseOrder& order) const {
    // Two empty ids would compare equal, so without this test an order with no id would match a
    // popup that has bought nothing.
    if (order.id.empty() || orderId_.empty()) return false;
    if (order.id == orderId_) return true;
    // The family-mode gate passed after this popup's parked order timed out buys the card on a new order
    // under the parked one's origin: that order is this tap's purchase.
    const std::optional<PurchaseOrder> parked = InAppManager::Instance().Order(orderId_);
    // All three must hold: the remembered order timed out, and the new one shares its origin and
    // its product. If order A timed out, order B with the same origin and product is accepted;
    // while A is still pending, B is refused.
    return parked && parked->state == PurchaseOrder::State::TimedOut && order.origin == parked->origin &&
           order.productId == parked->productId;
}

// Purchases started elsewhere reach this handler too and are dropped by OwnOrder. For its own
// order it announces the purchase keys but does not add them to the profile. Clearing the id and
// the subscription keeps a repeated event from announcing them twice.
void SuperVipPopup::VipBuyCallback(const PurchaseOrder& order) {
    if (!OwnOrder(order)) return;
    CDebugLog::instance().CDLog("SuperVipBuyCallback ~~~~~~~~~~~~ ");
    orderId_.clear();
    bought_.reset();
    AnnounceKeys(VIPManager::Instance().SuperVIP().RewardData.AmountOfKeysWhenBuy);
    RefreshUI();
}

// The large touch area acts as the connect button only when the package's heat is 1 or the online
// setting allows it; otherwise the tap does nothing. It goes through OnConnectClicked, so the same
// state checks and in-flight guard apply.
void SuperVipPopup::OnClickBigCollider() {
    const CustomizationDataStruct* package = vippopups::PackageOf(61);
    if ((package && package->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnConnectClicked();
}

// Flips one flag in the daily records and redraws only the marks, since the button, the texts and
// the discount do not depend on it. The next two methods do the same for their own flags.
void SuperVipPopup::SwitchSuperVIPBtn() {
    PlayerInfoDailyRecords& r = PlayerInfo::Instance().DailyRecords();
    r.OpenSuperVIP(!r.OpenSuperVIP());
    ShowPrivilegeMarks(VIPManager::Instance().SuperVIP().HasBought());
}
void SuperVipPopup::SwitchSuperVIPBtn2() {
    PlayerInfoDailyRecords& r = PlayerInfo::Instance().DailyRecords();
    r.OpenSuperVIP2(!r.OpenSuperVIP2());
    ShowPrivilegeMarks(VIPManager::Instance().SuperVIP().HasBought());
}
void SuperVipPopup::SwitchSuperVIPBtn3() {
    PlayerInfoDailyRecords& r = PlayerInfo::Instance().DailyRecords();
    r.OpenSuperVIP3(!r.OpenSuperVIP3());
    ShowPrivilegeMarks(VIPManager::Instance().SuperVIP().HasBought());
}

void SuperVipPopup::ClickClose() {
    vippopups::CountRefusal();
    UIScreenController::ClosePopup(&node());
}

void SuperVipPopup::OnOpenInfo() {
    UIScreenController::PushPopup("SuperVipTipPopup");
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), "SuperVIPInfo");
}

// After a clone the copied pointers still lead into the source's tree, and the map turns them into
// the copy's own objects. A new node, label, sprite or button field must be added here as well as
// in registerType, or the copy would change the source's parts.
void SuperVipPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (ui::Label** l : {&labelName, &title, &subtitle, &connectButtonLabel, &connecttitle, &dayText})
        *l = map.map(*l);
    for (ui::Sprite** s : {&closeButton, &connectButtonFillSprite, &connectButtonOverlaySprite})
        *s = map.map(*s);
    for (eng::Node** n : {&connectButton, &checkSpriteObj, &connectBuyObj, &SelectBtn, &SelectBtn2,
                          &SelectBtn3, &SpriteSelected, &SpriteSelected2, &SpriteSelected3, &SpriteOwned,
                          &SpriteOwned2, &SpriteOwned3, &DiscountObj})
        *n = map.map(*n);
    connectButtonTouch = map.map(connectButtonTouch);
}

// The two disabled colours are not registered, so they keep the 0.51 grey from the header unless
// code sets them.
void SuperVipPopup::registerType() {
    using P = SuperVipPopup;
    eng::TypeRegistry::add<P>("SuperVipPopup", {UISCREEN_FIELDS(P),
                                                ENG_FIELD(P, labelName),
                                                ENG_FIELD(P, title),
                                                ENG_FIELD(P, subtitle),
                                                ENG_FIELD(P, closeButton),
                                                ENG_FIELD(P, connectButton),
                                                ENG_FIELD(P, connectButtonLabel),
                                                ENG_FIELD(P, connectButtonFillSprite),
                                                ENG_FIELD(P, connectButtonOverlaySprite),
                                                ENG_FIELD(P, connectButtonTouch),
                                                ENG_FIELD(P, connecttitle),
                                                ENG_FIELD(P, checkSpriteObj),
                                                ENG_FIELD(P, connectBuyObj),
                                                ENG_FIELD(P, dayText),
                                                ENG_FIELD(P, SelectBtn),
                                                ENG_FIELD(P, SelectBtn2),
                                                ENG_FIELD(P, SelectBtn3),
                                                ENG_FIELD(P, SpriteSelected),
                                                ENG_FIELD(P, SpriteSelected2),
                                                ENG_FIELD(P, SpriteSelected3),
                                                ENG_FIELD(P, SpriteOwned),
                                                ENG_FIELD(P, SpriteOwned2),
                                                ENG_FIELD(P, SpriteOwned3),
                                                ENG_FIELD(P, DiscountObj)});
}

// ---- the badge ------------------------------------------------------------------------------------

void SuperVIPBtn::Show(int superVip, bool isPlayer) {
    // When the card may not be shown the badge is hidden for everyone. Beyond that, the player's
    // own badge stays visible in both states while another player's appears only for a holder:
    // with superVip 0 the player sees the off sprite and another player's row shows nothing.
    if (!VIPManager::CanShowSuperVip()) {
        node().activate(false);
        return;
    }
    if (isPlayer) {
        if (vipSprite) vipSprite->spriteName = superVip == 1 ? vipOnSriteName : vipOffSriteName;
        node().activate(true);
        return;
    }
    if (superVip == 1 && vipSprite) vipSprite->spriteName = vipOnSriteName;
    node().activate(superVip == 1);
}

void SuperVIPBtn::onEnable() {
    // Only the player's own badge can fill itself, from the daily records. A badge for someone
    // else waits for its owner to call Show with that player's value.
    if (_isPlayer) Show(PlayerInfo::Instance().DailyRecords().SuperVIP(), true);
}

void SuperVIPBtn::Click() {
    if (_hide3DLayer) {
        if (UIScreenController* c = UIScreenController::Instance()) c->Disable3DCameras();
        if (UIModelController* m = UIModelController::Instance())
            m->willRemoveAllTutorialModalsWhenClosePopup = false;
        waiting_ = true;
        // Subscribed before the popup is pushed, so its close cannot be missed. waiting_ records
        // that the cameras are owed back, which onDestroy relies on.
        closed_ = UIScreenController::OnPopupClosed().subscribeScoped(
            [this](const std::string& name) { OnPopupClosed(name); });
    }
    UIScreenController::PushPopup(SuperVipPopup::NAME);
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), "SuperVIPBtn");
}

void SuperVIPBtn::OnPopupClosed(const std::string& name) {
    // The event reports every popup. The info page opened from within the super VIP popup closes
    // first, for instance, and must not bring the cameras back early.
    if (name != SuperVipPopup::NAME) return;
    waiting_ = false;
    closed_.reset();
    if (!node().isActiveInTree()) {
        Restore();
        return;
    }
    // The badge is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with this temporary lambda before the routine resumes.
    // The Ref is tested again after the wait because the badge may be gone by the end of the
    // frame.
    startRoutine([](eng::Ref<SuperVIPBtn> self) -> eng::Routine {
        co_yield eng::EndOfFrame{};
        if (SuperVIPBtn* b = self.get()) b->Restore();
    }(this));
}

// Undoes both changes made in Click. It is static so that the handler left behind by a destroyed
// badge can call it, and either controller may be absent.
void SuperVIPBtn::Restore() {
    if (UIScreenController* c = UIScreenController::Instance()) c->Enable3DCameras();
    if (UIModelController* m = UIModelController::Instance())
        m->willRemoveAllTutorialModalsWhenClosePopup = true;
}

void SuperVIPBtn::onDestroy() {
    closed_.reset();
    if (!waiting_) return;
    // The badge goes while its popup is still open: the popup's close still gives the cameras back.
    waiting_ = false;
    // The handler captures nothing and uses only statics, so it needs no badge. A second orphaned
    // badge replaces the first one's connection, which loses nothing: Restore acts on the shared
    // controllers and one call does for both.
    orphanClosed_ = UIScreenController::OnPopupClosed().subscribeScoped([](const std::string& name) {
        if (name != SuperVipPopup::NAME) return;
        Restore();
        orphanClosed_.reset();  // last: this handler's own connection
    });
}

void SuperVIPBtn::remapReferences(const eng::CloneMap& map) {
    vipSprite = map.map(vipSprite);
}

void SuperVIPBtn::registerType() {
    using B = SuperVIPBtn;
    eng::TypeRegistry::add<B>("SuperVIPBtn",
                              {ENG_FIELD(B, vipSprite), ENG_FIELD(B, _hide3DLayer), ENG_FIELD(B, _isPlayer),
                               ENG_FIELD(B, vipOnSriteName), ENG_FIELD(B, vipOffSriteName)});
}

// ---- the tip pages --------------------------------------------------------------------------------

void SuperVipTipPopup::Init() {
    UIScreen::Init();
    Vis(m_androidTip, true);
    if (m_androidTip && (Corvala::Version_Operator() || OnlineSettings::instance().SuperVipChangeName())) {
        const std::string first = Strings::Get("VIP_CARD_SUPER_VIP_TITLE");
        const std::string second = Strings::Get("SUPER_VIP_TITLE_2");
        std::vector<ui::Label*> labels;
        m_androidTip->findAllInTree<ui::Label>(labels, true);
        for (ui::Label* l : labels) {
            // An empty search text is found at every position, so the loop below would go on
            // inserting without end.
            if (first.empty()) break;
            // The search goes on behind the inserted text, since the new name may contain the old
            // one. Replacing "VIP" by "SVIP" in "VIP x VIP" gives "SVIP x VIP" and resumes at 4,
            // finding the second at 7; starting again from 0 would match inside "SVIP" forever.
            for (std::size_t at = l->text.find(first); at != std::string::npos;
                 at = l->text.find(first, at + second.size()))
                l->text.replace(at, first.size(), second);
        }
    }
    Vis(m_iosTip, false);
}

void SuperVipTipPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void SuperVipTipPopup::CallPhone() {
    EventLog::LogStr(EventLogType::Advice, std::string(ToString(EventLogType::Advice)),
                     std::string(ToString(EventLogTypeDetail::FrontScreenCall)));
    Corvala::CallTelephoneNumber(Corvala::service_phone);
}

void SuperVipTipPopup::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    m_androidTip = map.map(m_androidTip);
    m_iosTip = map.map(m_iosTip);
}

void SuperVipTipPopup::registerType() {
    using P = SuperVipTipPopup;
    eng::TypeRegistry::add<P>("SuperVipTipPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, m_androidTip), ENG_FIELD(P, m_iosTip)});
}

void GoldVipTipPopup::ClickClose() {
    // The page closes itself first and then queues the super gold popup, so leaving the tip always
    // leads on to that offer.
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("SuperGoldVipPopup");
}

void GoldVipTipPopup::registerType() {
    eng::TypeRegistry::add<GoldVipTipPopup>("GoldVipTipPopup", {UISCREEN_FIELDS(GoldVipTipPopup)});
}

void GoldVipShowPopup::OnConnectClicked() {
    // The popup closes before the shop screen is pushed, so it does not stay open behind or above
    // it.
    UIScreenController::ClosePopup(&node());
    UIScreenController::PushScreen("UpgradesUI_shop");
}

void GoldVipShowPopup::ClosePopup() {
    UIScreenController::ClosePopup(&node());
}

void GoldVipShowPopup::registerType() {
    eng::TypeRegistry::add<GoldVipShowPopup>("GoldVipShowPopup", {UISCREEN_FIELDS(GoldVipShowPopup)});
}

void DiamondCTRulePopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void DiamondCTRulePopup::registerType() {
    eng::TypeRegistry::add<DiamondCTRulePopup>("DiamondCTRulePopup", {UISCREEN_FIELDS(DiamondCTRulePopup)});
}

// ---- the month card's game-over offer -------------------------------------------------------------

void GameOverAdPopup::onEnable() {
    // The text is fetched again each time the object is enabled, not stored once.
    Text(mBtnGetLabel, Strings::Get("EVENTS_POPUP_CHECKOUT_BUTTON_TITLE"));
}

void GameOverAdPopup::CloseClicked() {
    UIScreenController::ClosePopup(&node());
}

// The returned order is not kept, so this popup does not follow how the purchase ends.
void GameOverAdPopup::OnGoBuyMonthCard() {
    // The card of type 2 has no store product: the purchase manager answers the empty id.
    InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier17), "", 0, false, nullptr,
                                      "GameOverAdPopup");
}

void GameOverAdPopup::remapReferences(const eng::CloneMap& map) {
    mBtnGetLabel = map.map(mBtnGetLabel);
}

void GameOverAdPopup::registerType() {
    // The class derives from eng::Script and not from a screen class, hence no UISCREEN_FIELDS
    // here and no base call in its remapReferences.
    eng::TypeRegistry::add<GameOverAdPopup>("GameOverAdPopup", {ENG_FIELD(GameOverAdPopup, mBtnGetLabel)});
}

namespace vipscreens {
// The single place where the VIP types are registered, including those defined in neighbouring
// files. A new type with a registerType of its own needs a line here.
void registerTypes() {
    UISlideInMonthCard::registerType();
    VipCardInShop::registerType();
    MonthCardButton::registerType();
    CMMonthCardButton::registerType();
    InsiderPopup::registerType();
    SuperVipPopup::registerType();
    SuperVIPBtn::registerType();
    SuperVipTipPopup::registerType();
    GoldVipTipPopup::registerType();
    GoldVipShowPopup::registerType();
    DiamondCTRulePopup::registerType();
    GameOverAdPopup::registerType();
    DiamondVipPopup::registerType();
    DiamondVipPopup2::registerType();
    SuperGoldVipPopup::registerType();
}
}  // namespace vipscreens
