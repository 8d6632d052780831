/*
 * Draws two tabs from the gold and diamond cards held by VIPManager and pays out the day's reward
 * of the card on show. Both tabs share one footer (button, info line and tag), written only for
 * the tab in curTab_, so curTab_ has to be set before a redraw. Show subscribes to the manager's
 * two status events and Hide drops them, while a collect answers through its own callback and does
 * not depend on them. The payout itself runs in static methods on the profile, so it needs no
 * popup. canGetDaily_ holds back a second collect until the first is answered.
 */
#include "shop/vip/InsiderPopup.h"

#include <string_view>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/vip/VipPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
std::string N(int v) {
    return std::to_string(v);
}
// The widget helpers skip a null pointer, so a layout that leaves a field unwired loses that one
// text or sprite and the rest is still drawn.
void Text(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
void Vis(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void ShowSprite(ui::Sprite* s, bool on) {
    if (s) s->node().activate(on);
}
}  // namespace

// The button's own colours are read here, before Footer first overwrites them. Read any later,
// they could be the disabled grey, and a live button could not get its look back.
void InsiderPopup::Init() {
    UIPopUpScreen::Init();
    if (BtnFillSprite) btnOriginColor_ = BtnFillSprite->color;
    if (BtnOverlaySprite) btnOverlayOriginColor = BtnOverlaySprite->color;
}

void InsiderPopup::Show() {
    UIPopUpScreen::Show();
    canGetDaily_ = true;
    readAfterCollect_ = false;
    // While shown, a failure shows the error; a success redraws the tabs. The status read after a collect
    // the server took and this popup paid raises both events: a failure of that read shows no error (the
    // update event, raised last, ends it).
    update_ = VIPManager::eventUpdateVIPCallback.subscribeScoped([this](int code) {
        // Takes the flag and clears it in one step, so a collect excuses one failed read at most.
        // The next failure shows the error again.
        const bool afterCollect = std::exchange(readAfterCollect_, false);
        if (code != 0) {
            if (!afterCollect) vippopups::NetworkError();
        } else {
            RefreshUI();
        }
    });
    buy_ = VIPManager::eventBuyVIPCallback.subscribeScoped([this](int code) {
        if (code != 0) {
            // Only looks at the flag and leaves it set, because the update event that follows
            // still has to find it.
            if (!readAfterCollect_) vippopups::NetworkError();
        } else {
            RefreshUI();
        }
    });
    // Both tabs are filled whichever is on show. Only the one matching curTab_ goes on to write
    // the footer.
    RefreshGold();
    RefreshDiamond();
    // Cleared on each show and before the count, so every opening of the popup logs its first tab
    // anew.
    hasCountEventLogGold = hasCountEventLogDiamond = false;
    CountEventLog();
    if (!Corvala::Version_CM())
        Vis(TagObj, curTab_ == TabType::Gold && !VIPManager::Instance().Gold().HasBought());
}

// Only the two status subscriptions end here. A collect still waiting for its answer keeps its
// callback and pays when that comes.
void InsiderPopup::Hide() {
    UIPopUpScreen::Hide();
    update_.reset();
    buy_.reset();
}

void InsiderPopup::RefreshUI() {
    RefreshGold();
    RefreshDiamond();
}

// Writes the widgets both tabs share, so callers pass the card of the current tab only. An owned
// card shows the claim text and its remaining days, any other card its price and full term.
void InsiderPopup::Footer(const VIP& card, bool goldTab) {
    // The tag belongs to an unowned gold card outside the Version_CM build. The diamond tab has to
    // switch it off, or it would stay on from the gold tab.
    if (goldTab)
        Vis(TagObj, !Corvala::Version_CM() && !card.HasBought());
    else
        Vis(TagObj, false);
    Text(BtnLabel, card.HasBought()
                       ? Strings::Get(std::string_view("UI_LAYOUT_WELFARE_CLAIM_NOW"))
                       : Strings::Get(std::string_view("UNLOCK_CHARACTER_BY_PURCHASE"), {N(card.Price)}));
    Text(InfoLabel,
         card.HasBought()
             ? Strings::Get(std::string_view("SHOP_VIP_CARD_DAYS_LEFT"), {N(card.RemainingDays())})
             : Strings::Get(std::string_view("VIP_INSIDER_VALID_DAYS"), {N(card.TotalContinueDays)}));
    // Only the colour depends on this, the tap is checked again in OnBuyClick. An owned card with
    // FreeCollectTimes 1 is live, and after the collect brings that to 0 it is grey, as is a card
    // not owned.
    const bool live = card.HasBought() && card.RewardData.FreeCollectTimes >= 1;
    if (BtnFillSprite) BtnFillSprite->color = live ? btnOriginColor_ : btnDisableColor_;
    if (BtnOverlaySprite) BtnOverlaySprite->color = live ? btnOverlayOriginColor : btnOverlayDisableColor;
}

void InsiderPopup::RefreshGold() {
    const VIP& gold = VIPManager::Instance().Gold();
    const VIPRewardData& r = gold.RewardData;
    Text(Gold_ImmediateKeyNumLabel,
         Strings::Get(std::string_view("VIP_GOLD_KEYS_AT_ONCE"), {N(r.AmountOfKeysWhenBuy)}));
    Text(Gold_DailyKeyNumLabel, N(r.AmountOfKeysPerDay));
    Text(Gold_DailyCoinNumLabel, N(r.AmountOfCoinsPerDay));
    Text(Gold_DailyHoverboardNumLabel, N(r.AmountOfRovuriredizPerDay));
    if (curTab_ == TabType::Gold) Footer(gold, true);
}

void InsiderPopup::RefreshDiamond() {
    const VIP& d = VIPManager::Instance().Diamond();
    const VIPRewardData& r = d.RewardData;
    Text(Diamond_Label1, Strings::Get(std::string_view("VIP_DIAMOND_KEYS_BACK"), {N(r.AmountOfKeysWhenBuy)}));
    // The four privileges, one a line: the table's entries are one line each, the breaks come from here.
    Text(Diamond_Label2,
         Strings::Get(std::string_view("VIP_DIAMOND_PRIVILEGES"),
                      {"\n", N(d.TotalContinueDays), N(r.ScoreMultiplier), N(r.TotalFreeReviveTimesPerDay),
                       N(r.TotalFreeMysteryboxTimesPerDay), N(r.TotalFreeSuperMysteryboxTimesPerDay)}));
    Text(Diamond_HoverboardNumLabel, N(r.AmountOfRovuriredizPerDay));
    Text(Diamond_HeadStartNumLabel, N(r.AmountOfHeadstartsPerDay));
    Text(Diamond_ScoreBoosterNumLabel, N(r.AmountOfScoreboostersPerDay));
    if (curTab_ == TabType::Diamond) Footer(d, false);
}

// A tap on the open tab returns early. Otherwise curTab_ changes first, because SetTab's redraw of
// the footer and CountEventLog both read it.
void InsiderPopup::OnTab1Click() {
    if (curTab_ == TabType::Diamond) return;
    curTab_ = TabType::Diamond;
    SetTab(curTab_);
    Vis(DiamondRootObj, true);
    Vis(GoldRootObj, false);
    CountEventLog();
}

void InsiderPopup::OnTab2Click() {
    if (curTab_ == TabType::Gold) return;
    curTab_ = TabType::Gold;
    SetTab(curTab_);
    Vis(GoldRootObj, true);
    Vis(DiamondRootObj, false);
    CountEventLog();
}

// Expects curTab_ to equal t already. With another value the tab sprites would change while the
// footer kept the old card's texts.
void InsiderPopup::SetTab(TabType t) {
    const bool gold = t == TabType::Gold;
    ShowSprite(Gold_Tab_Active, gold);
    ShowSprite(Gold_Tab_InActive, !gold);
    ShowSprite(Diamond_Tab_Active, !gold);
    ShowSprite(Diamond_Tab_InActive, gold);
    // The active tab's name stands out with a shadow; the other is plain white.
    const auto paint = [this](ui::Label* l, bool active) {
        if (!l) return;
        l->color = active ? TabTextActiveColor : TabTextInActiveColor;
        l->effect = active ? ui::TextEffect::Shadow : ui::TextEffect::None;
    };
    paint(Gold_Tab_Label, gold);
    paint(Diamond_Tab_Label, !gold);
    if (gold)
        RefreshGold();
    else
        RefreshDiamond();
}

void InsiderPopup::CountEventLog() {
    // A reference, so setting it below marks the member of the current tab. Opening on Diamond
    // logs once, moving to Gold logs once, and going back to Diamond logs nothing until the next
    // Show.
    bool& flag = curTab_ == TabType::Gold ? hasCountEventLogGold : hasCountEventLogDiamond;
    if (flag) return;
    flag = true;
    vippopups::LogPlace(EventLogType::ExposureRate, curTab_ == TabType::Gold
                                                        ? std::string(InAppData::inAppTierVipGold)
                                                        : std::string(InAppData::inAppTierVipDiamond));
}

void InsiderPopup::OnBuyClick() {
    const bool gold = curTab_ == TabType::Gold;
    VIP& card = gold ? VIPManager::Instance().Gold() : VIPManager::Instance().Diamond();
    // Three conditions must hold: the card is owned, a collect is left today, and no earlier
    // collect is still waiting. Otherwise the tap does nothing, without a message.
    if (!card.HasBought() || card.RewardData.FreeCollectTimes < 1 || !canGetDaily_) return;
    canGetDaily_ = false;
    // This spend's own answer pays; a refused one pays nothing. A popup gone by then still pays.
    eng::Ref<InsiderPopup> self(*this);
    vippopups::CollectDaily(
        gold ? card.VIPType : VIPManager::kDiamond,
        [self, gold](bool taken, bool statusRead) {
            // Unlocked on every answer, before the refusal check, so a refused collect can be
            // tried again.
            if (self) self->canGetDaily_ = true;
            if (!taken) return;
            // With the status already read there is no later failure to excuse. Otherwise the flag
            // tells the handlers set up in Show that the coming read belongs to a paid collect.
            if (self) self->readAfterCollect_ = !statusRead;
            // The tab was captured at the tap. The player may have changed tabs since, and curTab_
            // would then pay the other card's reward.
            if (gold)
                GetDaily_Gold();
            else
                GetDaily_Diamond();
            if (self) self->RefreshUI();
        },
        /*listenerShowsReadError=*/true, gold ? vippopups::kCollectFromInsider : std::string_view());
}

void InsiderPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// Static and free of popup state, because the answer may come after the popup is destroyed. It
// does not check that a collect was granted, so call it only after one was taken.
void InsiderPopup::GetDaily_Gold() {
    const VIPRewardData& r = VIPManager::Instance().Gold().RewardData;
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfKeys(p.amountOfKeys() + r.AmountOfKeysPerDay);
    p.amountOfCoins(p.amountOfCoins() + r.AmountOfCoinsPerDay);
    p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, r.AmountOfRovuriredizPerDay);
    // The mark is set after the goods and before the save, so one save holds both. The upload
    // comes last and so follows the saved profile.
    vippopups::MarkCollectPaid(VIPManager::Instance().Gold().VIPType);
    p.SetDirty();
    p.Save();
    vippopups::UploadIfBound();
}

// The diamond card pays three kinds of powerups and no keys or coins. Marking, saving and
// uploading keep the same order as for gold.
void InsiderPopup::GetDaily_Diamond() {
    const VIPRewardData& r = VIPManager::Instance().Diamond().RewardData;
    PlayerInfo& p = PlayerInfo::Instance();
    p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, r.AmountOfRovuriredizPerDay);
    p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, r.AmountOfScoreboostersPerDay);
    p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, r.AmountOfHeadstartsPerDay);
    vippopups::MarkCollectPaid(VIPManager::kDiamond);
    p.SetDirty();
    p.Save();
    vippopups::UploadIfBound();
}

// Points a cloned popup at its own widgets. A new widget field has to be added here as well as in
// registerType, or the clone would go on drawing into the original's widget.
void InsiderPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (eng::Node** n : {&GoldRootObj, &DiamondRootObj, &TagObj}) *n = map.map(*n);
    for (ui::Label** l :
         {&Gold_ImmediateKeyNumLabel, &Gold_DailyKeyNumLabel, &Gold_DailyCoinNumLabel,
          &Gold_DailyHoverboardNumLabel, &Diamond_Label1, &Diamond_Label2, &Diamond_HoverboardNumLabel,
          &Diamond_ScoreBoosterNumLabel, &Diamond_HeadStartNumLabel, &BtnLabel, &InfoLabel, &Gold_Tab_Label,
          &Diamond_Tab_Label})
        *l = map.map(*l);
    for (ui::Sprite** s : {&BtnFillSprite, &BtnOverlaySprite, &Gold_Tab_Active, &Gold_Tab_InActive,
                           &Diamond_Tab_Active, &Diamond_Tab_InActive})
        *s = map.map(*s);
}

// Names the same widget fields that remapReferences handles. The colours are left out, so they
// keep the header's values.
void InsiderPopup::registerType() {
    using P = InsiderPopup;
    eng::TypeRegistry::add<P>("InsiderPopup", {UISCREEN_FIELDS(P),
                                               ENG_FIELD(P, GoldRootObj),
                                               ENG_FIELD(P, Gold_ImmediateKeyNumLabel),
                                               ENG_FIELD(P, Gold_DailyKeyNumLabel),
                                               ENG_FIELD(P, Gold_DailyCoinNumLabel),
                                               ENG_FIELD(P, Gold_DailyHoverboardNumLabel),
                                               ENG_FIELD(P, DiamondRootObj),
                                               ENG_FIELD(P, Diamond_Label1),
                                               ENG_FIELD(P, Diamond_Label2),
                                               ENG_FIELD(P, Diamond_HoverboardNumLabel),
                                               ENG_FIELD(P, Diamond_ScoreBoosterNumLabel),
                                               ENG_FIELD(P, Diamond_HeadStartNumLabel),
                                               ENG_FIELD(P, TagObj),
                                               ENG_FIELD(P, BtnLabel),
                                               ENG_FIELD(P, BtnFillSprite),
                                               ENG_FIELD(P, BtnOverlaySprite),
                                               ENG_FIELD(P, InfoLabel),
                                               ENG_FIELD(P, Gold_Tab_Active),
                                               ENG_FIELD(P, Gold_Tab_InActive),
                                               ENG_FIELD(P, Diamond_Tab_Active),
                                               ENG_FIELD(P, Diamond_Tab_InActive),
                                               ENG_FIELD(P, Gold_Tab_Label),
                                               ENG_FIELD(P, Diamond_Tab_Label)});
}
