/*
 * Runs three card offer popups on a shared base that lays out the titles, the frame and a slot
 * with a character model. Show subscribes to the purchase result, draws the texts, clears old
 * models with DropModels and builds new ones; Hide ends the subscriptions and drops the models. A
 * tap on the button goes to InAppManager, and the result comes back through an event that redraws
 * or closes the popup. The second popup's button also collects daily rewards, and the static
 * onShow_ carries its re-buy check over to the next show.
 */
#include "shop/vip/DiamondVipPopups.h"

#include <algorithm>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "framework/text/ProfileClock.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VipPopupParts.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// The two answers of Corvala::getSimCardType that SuperGoldVipPopup tests for by value.
constexpr int kSimUnicom = 2;
constexpr int kSimTelecom = 3;
// Both new diamond popups stand this character in their slot and write its name under it.
constexpr auto kDragon = Characters::CharacterType::dragonCharacter01;

// A layout may leave a field unset, so this helper and Text accept null and do nothing.
void Vis(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void Text(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
// True on two channels; there the second diamond popup makes no re-buy offer after a collect.
bool CarrierChannel() {
    const auto ch = Corvala::CurrentChannel();
    return ch == Corvala::Channel::CHANNEL_CM || ch == Corvala::Channel::CHANNEL_CU;
}
}  // namespace

// ---- the shared part ------------------------------------------------------------------------------

void VipOfferPopupBase::Titles(const std::string& text, bool withSubtitle, const std::string& sub) {
    // Only the height of the title changes, to make room for a subtitle or to take that room back;
    // x and z stay as laid out. Without a subtitle the label is emptied, so no text of an earlier
    // show stays behind.
    if (title) {
        title->text = text;
        eng::Vec3 p = title->node().xform().localPosition();
        title->node().xform().setLocalPosition(
            {p.x, withSubtitle ? titleWithSubtitleY : titleWithoutSubtitleY, p.z});
    }
    Text(subtitle, withSubtitle ? sub : std::string());
}

void VipOfferPopupBase::SizeFrame() {
    // The background is kept 11 smaller than the outline each way: an outline of 411 by 211 gives
    // 400 by 200.
    if (background && outline) background->setSize(outline->width - 11, outline->height - 11);
}

// sizeFrame stands for three things: sizing the frame now, moving the anchor by slotAnchorOffset,
// and sizing the frame again a little later. SuperGoldVipPopup passes false and keeps its own
// layout for these. A null model leaves the slot empty but still sets its texts and sprites.
void VipOfferPopupBase::SetupSlot(eng::Node* model, const std::string& line2, bool sizeFrame) {
    if (sizeFrame) SizeFrame();
    Vis(container5Anchor, true);
    Text(container5Line1, "");
    // The slot's background, the glow inside it, the rays across it (half its height wide, half its
    // width high). Only the frame and the anchor's offset are the diamond popups' own.
    if (container5Bg) {
        container5Bg->setSize(slotWidth, slotHeight);
        // The size is read back from the sprite after setSize. With 200 by 260 the glow becomes
        // 170 by 220 and each ray 130 by 100; the halves are whole numbers, so an odd size loses
        // its remainder.
        const int w = container5Bg->width, h = container5Bg->height;
        if (container5Glow) container5Glow->setSize(w - 30, h - 40);
        for (ui::Sprite* ray : container5Rays)
            if (ray) ray->setSize(h / 2, w / 2);
    }
    Text(container5Line2, line2);
    if (container5Line2) container5Line2->fontSize = 16;
    if (sizeFrame && container5Anchor) container5Anchor->xform().setLocalPosition(slotAnchorOffset);
    if (model) {
        // Kept so that DropModels can destroy it. A model still held here from before would be
        // lost undestroyed, which is why each Show calls DropModels ahead of this method.
        container5Model = model;
        vippopups::Stand(*this, modelStage, *model, container5Bg ? &container5Bg->node() : nullptr,
                         modelOffset, modelRotation, modelScale);
    }
    Vis(stars1, true);
    Vis(stars2, false);
    Vis(stars3, false);
    // The frame once more when the layout has settled; Hide stops it with the models' routines.
    if (sizeFrame)
        startRoutine(
            [](eng::Ref<VipOfferPopupBase> self) -> eng::Routine {
                // The popup is passed as a parameter because a coroutine copies its parameters
                // into its own frame, while a capture would end with the temporary lambda. The Ref
                // is asked only after the wait, as the popup may be gone by then.
                co_yield eng::RealSeconds{0.1f};
                if (VipOfferPopupBase* p = self.get()) p->SizeFrame();
            }(this),
            "VipModels");
}

// Stops the waiting routines first, so that none goes on to place a model destroyed below. Each
// step tests for null, so the method can run with nothing built, as at the first Show, or twice in
// a row.
void VipOfferPopupBase::DropModels() {
    stopRoutines("VipModels");
    if (eng::Node* m = container5Model.get()) {
        m->activate(false);
        m->world().destroy(*m);
    }
    container5Model.reset();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

void VipOfferPopupBase::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    // The lists hold the addresses of the members, so each assignment changes the member and not a
    // copy. A reference left out would keep a cloned popup drawing into the widgets of its source.
    for (ui::Label** l : {&title, &subtitle, &connectButtonLabel, &container5Line1, &container5Line2})
        *l = map.map(*l);
    for (ui::Sprite** s : {&background, &outline, &closeButton, &connectButtonFillSprite,
                           &connectButtonOverlaySprite, &container5Bg})
        *s = map.map(*s);
    for (eng::Node** n :
         {&connectButton, &checkSpriteObj, &container5Check, &container5Anchor, &stars1, &stars2, &stars3})
        *n = map.map(*n);
    container5Glow = map.map(container5Glow);
    for (ui::Sprite*& ray : container5Rays) ray = map.map(ray);
    connectButtonAnchor = map.map(connectButtonAnchor);
    modelStage = map.map(modelStage);
}

// ---- the new diamond card -------------------------------------------------------------------------

void DiamondVipPopup::ShowPopup() {
    // The popup is not queued for a player who bought the ten times score; ShowPopup2 has no such
    // test.
    if (TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore()) return;
    UIScreenController::QueuePopup(NAME);
}

void DiamondVipPopup::ShowPopup2() {
    UIScreenController::QueuePopup(DiamondVipPopup2::NAME);
}

// A holder gets a fixed text, anyone else the price label. Show writes the result to the button;
// RefreshUI leaves the text alone and changes only the button's look.
std::string DiamondVipPopup::ButtonLabel() {
    const VIP& card = VIPManager::Instance().NewDiamond();
    if (card.HasBought()) return Strings::Get("DIAMOND_POPUP_BUTTON_TEXT_HAS_BOUGHT");
    return vippopups::PriceLabel(vippopups::PackageOf(20), card.Price);
}

void DiamondVipPopup::Init() {
    VipOfferPopupBase::Init();
    // The decorations are switched off here on these two versions, and nothing in this class
    // switches them on again.
    if (Corvala::Version_CM() || Corvala::Version_CU())
        for (eng::Node* n : carrierDecorations) Vis(n, false);
}

void DiamondVipPopup::Show() {
    UIPopUpScreen::Show();
    // One flag drives both the note and the table's place, so the lines move up exactly when the
    // note is hidden.
    const bool note =
        PlayerInfo::Instance().Container<PlayerInfo::Key::HasBoughtDragonBeforeNewDiamond>().Value();
    Vis(DragonLabel, note);
    LayOutTextTable(note);
    buy_ = VIPManager::eventBuyVIPCallback.subscribeScoped([this](int code) { VipBuyCallback(code); });
    RefreshUI();
    const std::string product(InAppData::inAppTierVipDiamond);
    vippopups::LogPlace(EventLogType::ExposureRate, product);
    const CustomizationDataStruct* package = vippopups::PackageOf(20);
    Text(connectButtonLabel, ButtonLabel());
    vippopups::SetCloseButton(closeButton, package);
    const bool held = VIPManager::Instance().NewDiamond().HasBought();
    // The subtitle belongs to the offer: a holder does not see it, and without a package there is
    // none to show.
    Titles(Strings::Get("VIP_DIAMOND_TITLE"), !held && package, package ? package->subTitle : std::string());
    // Old models go before SetupSlot puts a new one in container5Model. DropModels also ends the
    // routines of an earlier show, so the late sizing of the frame does not pile up.
    DropModels();
    SetupSlot(vippopups::MakeCharacter(kDragon, true), vippopups::CharacterName(kDragon));
    vippopups::LogPackage(EventLogType::exposure, product, VIPManager::Instance().NewDiamond().Price);
}

void DiamondVipPopup::LayOutTextTable(bool withNote) {
    if (!TextTable) return;
    eng::Xform& x = TextTable->node().xform();
    // Read once, before the first change. Read at a later show, these would be the already moved
    // values.
    if (!tableTaken_) {
        tableOrigin_ = x.localPosition();
        tablePadding_ = TextTable->padding;
        tableTaken_ = true;
    }
    // Each show starts from the layout's values: a note hidden at one show and shown at the next
    // neither climbs nor squeezes the lines twice.
    eng::Vec3 at = tableOrigin_;
    eng::Vec2 padding = tablePadding_;
    if (!withNote) {
        // Say the origin is at y 100, the raise is 20, the laid out padding 12 and the tight one
        // 5: without the note the table stands at 120 with padding 5. The min keeps a padding that
        // is already smaller than the tight one.
        at.y += tightTextTableRaise;
        padding.y = std::min(padding.y, tightTextTablePaddingY);
    }
    x.setLocalPosition(at);
    TextTable->padding = padding;
    // At once, not at the table's next late update: the popup shows this frame.
    TextTable->reposition();
}

// The subscription ends here, so a purchase result that arrives while the popup is hidden does not
// reach VipBuyCallback.
void DiamondVipPopup::Hide() {
    UIPopUpScreen::Hide();
    buy_.reset();
    DropModels();
    Vis(container5Anchor, false);
}

void DiamondVipPopup::RefreshUI() {
    const bool held = VIPManager::Instance().NewDiamond().HasBought();
    Vis(checkSpriteObj, false);
    // Only the colour behaviour follows the card: a holder's button keeps the colour set here, and
    // stays a button.
    if (connectButtonAnchor) connectButtonAnchor->setTints(!held);
    if (held) {
        const eng::Color blue = eng::Color32{0x36, 0x89, 0xBE, 0xFF};
        if (connectButtonFillSprite) connectButtonFillSprite->color = blue;
        if (connectButtonOverlaySprite) connectButtonOverlaySprite->color = blue;
    }
}

void DiamondVipPopup::OnConnectClicked() {
    const VIP& card = VIPManager::Instance().NewDiamond();
    // The holder's button still takes taps, so this test is what stops a second purchase of a held
    // card.
    if (card.HasBought()) return;
    const std::string product(InAppData::inAppTierVipDiamond);
    vippopups::LogPlace(EventLogType::ClickRate, product);
    vippopups::LogPackage(EventLogType::cilckBuy, product, card.Price);
    // The order carries the title as shown, or an empty one when no label is set. The returned
    // order is not used here; the popup hears of the result through eventBuyVIPCallback.
    InAppManager::Instance().BuyInApp(product, title ? title->text : std::string(),
                                      static_cast<float>(card.Price), false, nullptr, NAME);
}

void DiamondVipPopup::OnClickBigCollider() {
    // The large touch area buys when the package's heat is 1 or the online setting allows it; with
    // no package the setting alone decides. The tap then passes through the checks of
    // OnConnectClicked.
    const CustomizationDataStruct* package = vippopups::PackageOf(20);
    if ((package && package->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnConnectClicked();
}

void DiamondVipPopup::ClickClose() {
    // Only the player's own close counts as a refusal. The close after a purchase in
    // VipBuyCallback goes straight to ClosePopup and leaves the count alone.
    vippopups::CountRefusal();
    UIScreenController::ClosePopup(&node());
}

void DiamondVipPopup::VipBuyCallback(int code) {
    eng::Log::info("VipBuyCallback : " + std::to_string(code));
    // A failed purchase leaves the popup open, so the player can tap again.
    if (code != 0) {
        vippopups::NetworkError();
        return;
    }
    RefreshUI();
    UIScreenController::ClosePopup(&node());
}

void DiamondVipPopup::remapReferences(const eng::CloneMap& map) {
    VipOfferPopupBase::remapReferences(map);
    DragonLabel = map.map(DragonLabel);
    TextTable = map.map(TextTable);
    // The clone has a text table of its own, so its place and padding are read anew at its next
    // show instead of being taken over from the source.
    tableTaken_ = false;
    for (eng::Node*& n : carrierDecorations) n = map.map(n);
}

void DiamondVipPopup::registerType() {
    using P = DiamondVipPopup;
    // VIP_OFFER_FIELDS brings in the base's fields. A new field is added here, and one that refers
    // to a node or widget also needs a line in remapReferences.
    eng::TypeRegistry::add<P>("DiamondVipPopup",
                              {VIP_OFFER_FIELDS(P), ENG_FIELD(P, DragonLabel), ENG_FIELD(P, TextTable),
                               ENG_FIELD(P, tightTextTableRaise), ENG_FIELD(P, tightTextTablePaddingY),
                               ENG_FIELD(P, carrierDecorations)});
}

// ---- the second new diamond card ------------------------------------------------------------------

std::string DiamondVipPopup2::ButtonLabel(bool reBuyOffered) {
    const VIP& card = VIPManager::Instance().NewDiamond2();
    // A holder sees "claim now" while a collect is left, else the days left: with FreeCollectTimes
    // 1 the first, with 0 the second. An open re-buy offer goes ahead of both and shows the price,
    // as for a player without the card.
    if (card.HasBought() && !reBuyOffered) {
        if (card.RewardData.FreeCollectTimes >= 1)
            return Strings::Get(std::string_view("UI_LAYOUT_WELFARE_CLAIM_NOW"));
        return Strings::Get(std::string_view("SHOP_VIP_CARD_DAYS_LEFT"),
                            {std::to_string(card.RemainingDays())});
    }
    return vippopups::PriceLabel(vippopups::PackageOf(32), card.Price);
}

// The button's own colours must be taken before RefreshUI first paints the disabled colour over
// them; taken later, the grey state could be kept as the normal one.
void DiamondVipPopup2::Init() {
    VipOfferPopupBase::Init();
    if (connectButtonFillSprite) btnOriginColor_ = connectButtonFillSprite->color;
    if (connectButtonOverlaySprite) btnOverlayOriginColor = connectButtonOverlaySprite->color;
}

void DiamondVipPopup2::Show() {
    UIPopUpScreen::Show();
    // Each show starts without a re-buy offer. ReBuyCheck, run from onShow_ at the end of Show,
    // may open one again.
    reBuyOffered_ = false;
    readAfterCollect_ = false;
    update_ = VIPManager::eventUpdateVIPCallback.subscribeScoped([this](int code) {
        eng::Log::info("VipCallback : " + std::to_string(code));
        // The status read after a collect the server took and this popup paid: its failure is no error.
        const bool afterCollect = std::exchange(readAfterCollect_, false);
        // The exchange has already cleared the flag, so one failed read stays quiet and the next
        // one is reported.
        if (code != 0) {
            if (!afterCollect) vippopups::NetworkError();
            return;
        }
        RefreshUI();
    });
    buy_ = VIPManager::eventBuyVIPCallback.subscribeScoped([this](int code) { VipBuyCallback(code); });
    RefreshUI();
    vippopups::LogPlace(EventLogType::ExposureRate, std::string(InAppData::inAppTierVipDiamond_3));
    DropModels();
    SetupSlot(vippopups::MakeCharacter(kDragon, true), vippopups::CharacterName(kDragon));
    // Runs last, because ReBuyCheck sets reBuyOffered_, which the reset at the top of Show would
    // wipe out. The step is moved out and the static emptied before the call, so it runs once and
    // may itself leave a new step for a later show.
    if (onShow_) {
        auto run = std::move(onShow_);
        onShow_ = {};
        run();
    }
}

void DiamondVipPopup2::Hide() {
    UIPopUpScreen::Hide();
    buy_.reset();
    update_.reset();
    DropModels();
    Vis(container5Anchor, false);
}

void DiamondVipPopup2::RefreshUI() {
    const VIP& card = VIPManager::Instance().NewDiamond2();
    const bool held = card.HasBought();
    // The button looks live when a tap has something to do: buy, collect or buy again. A holder
    // with no collect left and no offer gets the disabled colour on both sprites.
    const bool live = !held || card.RewardData.FreeCollectTimes >= 1 || reBuyOffered_;
    Vis(checkSpriteObj, false);
    // The colour behaviour alone is off for a holder: the tap still collects.
    if (connectButtonAnchor) connectButtonAnchor->setTints(!held || reBuyOffered_);
    if (connectButtonFillSprite) connectButtonFillSprite->color = live ? btnOriginColor_ : btnDisableColor_;
    if (connectButtonOverlaySprite)
        connectButtonOverlaySprite->color = live ? btnOverlayOriginColor : btnDisableColor_;
    const CustomizationDataStruct* package = vippopups::PackageOf(32);
    Text(connectButtonLabel, ButtonLabel(reBuyOffered_));
    vippopups::SetCloseButton(closeButton, package);
    Titles(package ? package->name : Strings::Get("VIP_DIAMOND_TITLE"), !held && package,
           package ? package->subTitle : std::string());
    // Logged with each redraw and not just each show, so a status update or a re-buy offer counts
    // as a further exposure.
    vippopups::LogPackage(EventLogType::exposure, std::string(InAppData::inAppTierVipDiamond_3), card.Price);
}

// countClick decides only on the package event; the place's click rate is logged for every
// purchase started here.
void DiamondVipPopup2::Buy(bool countClick) {
    const VIP& card = VIPManager::Instance().NewDiamond2();
    const std::string product(InAppData::inAppTierVipDiamond_3);
    vippopups::LogPlace(EventLogType::ClickRate, product);
    if (countClick) vippopups::LogPackage(EventLogType::cilckBuy, product, card.Price);
    InAppManager::Instance().BuyInApp(product, title ? title->text : std::string(),
                                      static_cast<float>(card.Price), false, nullptr, NAME);
}

void DiamondVipPopup2::OnConnectClicked() {
    const VIP& card = VIPManager::Instance().NewDiamond2();
    if (!card.HasBought() || reBuyOffered_) {
        // The offer is used up by the tap. After the purchase sheet, a further tap on a held card
        // goes to the collect path unless ReBuyCheck opens the offer again.
        reBuyOffered_ = false;
        // The re-buy of a held card counts its one click, without the buy tap's event.
        Buy(!card.HasBought());
        return;
    }
    // Collecting needs a collect left and no earlier one under way. canGetDaily_ stays false until
    // the answer comes, so quick taps send a single request.
    if (card.RewardData.FreeCollectTimes <= 0 || !canGetDaily_) return;
    canGetDaily_ = false;
    // Paid on this spend's own answer; a refused one pays nothing, and a later success of another
    // request pays nothing of it. A popup gone by then still pays the rewards, to be revealed later.
    eng::Ref<DiamondVipPopup2> self(*this);
    vippopups::CollectDaily(
        card.VIPType,
        [self](bool taken, bool statusRead) {
            // Opened again after a refusal as well, so the player can try once more.
            if (self) self->canGetDaily_ = true;
            if (!taken) return;
            if (self) {
                // If the status was already read along with this answer, no later read is expected
                // and errors are reported as usual. Otherwise the flag silences the failure of the
                // read still to come.
                self->readAfterCollect_ = !statusRead;
                self->GetDaily_Diamond();
            } else {
                KeepDailyRewards();
            }
        },
        /*listenerShowsReadError=*/true);
}

void DiamondVipPopup2::OnClickBigCollider() {
    // The same gate as on the first popup, but with package 32. Since it calls OnConnectClicked,
    // the large area can also collect or buy again, not only buy.
    const CustomizationDataStruct* package = vippopups::PackageOf(32);
    if ((package && package->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnConnectClicked();
}

void DiamondVipPopup2::ClickClose() {
    vippopups::CountRefusal();
    UIScreenController::ClosePopup(&node());
}

void DiamondVipPopup2::VipBuyCallback(int code) {
    eng::Log::info("VipBuyCallback : " + std::to_string(code));
    if (code != 0) {
        // The flag is only looked at here; the update listener clears it.
        if (!readAfterCollect_) vippopups::NetworkError();
        return;
    }
    // Unlike the first popup this one stays open after a purchase, redrawn with the holder's label
    // and colours.
    RefreshUI();
}

// Needs no popup, as the amounts come from the card's RewardData; the collect's answer calls it
// directly when the popup is gone.
void DiamondVipPopup2::KeepDailyRewards() {
    const VIPRewardData& r = VIPManager::Instance().NewDiamond2().RewardData;
    const auto reward = [](CelebrationRewardType type, int amount) {
        CelebrationReward c;
        c.origin = CelebrationRewardOrigin::WeeklyChallengeNormal;
        c.rewardType = type;
        c.amount = amount;
        c.isWelfare = true;
        c.welfareStr = Strings::Get(std::string_view("VIP_DIAMOND_REWARD"));
        return c;
    };
    // Saved with the rewards waiting to be revealed before the celebration pays them: the keys and the
    // coins in one write of the profile, never one without the other.
    PlayerInfo::SaveBatch oneWrite;
    // The mark that this collect is paid goes into the same batch as the two rewards, so the saved
    // profile cannot have the mark without the rewards or the rewards without the mark. The batch
    // has to be declared ahead of all three calls.
    vippopups::MarkCollectPaid(VIPManager::Instance().NewDiamond2().VIPType);
    RewardManager::AddRewardToUnlock(reward(CelebrationRewardType::keys, r.AmountOfKeysPerDay), true);
    RewardManager::AddRewardToUnlock(reward(CelebrationRewardType::coins, r.AmountOfCoinsPerDay), true);
}

// The rewards are stored first, then the popup makes way for the celebration. When that closes,
// the handler brings this popup back with a re-buy check waiting in onShow_.
void DiamondVipPopup2::GetDaily_Diamond() {
    KeepDailyRewards();
    // Captures nothing, since this popup may be gone when the celebration closes; it is looked up
    // by name instead. If the cache has none, the popup is queued and the waiting step looks it up
    // again at its show, except on the channels of CarrierChannel.
    CelebrationPopup::onClose = [] {
        vippopups::UploadIfBound();
        if (auto* popup = dynamic_cast<DiamondVipPopup2*>(UIScreenController::GetScreenFromCache(NAME)))
            popup->SetReBuy();
        else if (!CarrierChannel()) {
            UIScreenController::QueuePopup(NAME);
            onShow_ = [] {
                if (auto* p = dynamic_cast<DiamondVipPopup2*>(UIScreenController::GetScreenFromCache(NAME)))
                    p->ReBuyCheck();
            };
        }
    };
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("CelebrationPopup");
}

void DiamondVipPopup2::SetReBuy() {
    // On these channels the popup is not queued again, and a step left waiting is dropped so that
    // a later show does not run it.
    if (CarrierChannel()) {
        onShow_ = {};
        return;
    }
    UIScreenController::QueuePopup(NAME);
    onShow_ = [this] { ReBuyCheck(); };
}

// Answers whether a new offer was opened. MonthDue weighs the last purchase and the last offer
// against the present local time; when it says no, nothing changes.
bool DiamondVipPopup2::ReBuyCheck() {
    VIP& card = VIPManager::Instance().NewDiamond2();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (!vippopups::MonthDue(card.LastBuyTime(), card.ReBuyLastTime(), now)) return false;
    // The offer's time is stored when it is made, not when it is taken, so the next check counts
    // from here even if the player closes the popup. RefreshUI must follow, because Show has
    // already drawn the holder's state.
    card.ReBuyLastTime(now);
    // The card is offered again: the button becomes its buy button; nothing is paid without a tap.
    reBuyOffered_ = true;
    RefreshUI();
    return true;
}

void DiamondVipPopup2::registerType() {
    using P = DiamondVipPopup2;
    eng::TypeRegistry::add<P>("DiamondVipPopup2", {VIP_OFFER_FIELDS(P)});
}

// ---- the carrier super gold card ------------------------------------------------------------------

bool SuperGoldVipPopup::TelecomVariant() {
    // True for sim type 3 alone. It picks the ornaments, the character in the slot and the product
    // a tap buys.
    return Corvala::getSimCardType() == kSimTelecom;
}

bool SuperGoldVipPopup::ShowsTelecom() {
    // True for all but sim type 2. It picks the package, the price on the button and the title;
    // for sim types 2 and 3 it agrees with TelecomVariant.
    return Corvala::getSimCardType() != kSimUnicom;
}

VIP& SuperGoldVipPopup::Card(bool telecom) {
    VIPManager& vips = VIPManager::Instance();
    // The casts give both arms the common base type, which the conditional needs to yield one
    // reference. The result is the manager's own object and not a copy.
    return telecom ? static_cast<VIP&>(vips.VIPDiamondCT()) : static_cast<VIP&>(vips.SuperGold());
}

std::string SuperGoldVipPopup::Product(bool telecom) {
    return std::string(telecom ? InAppData::inAppTierVipDiamondCT : InAppData::inAppTierVipSuperGoldCU);
}

int SuperGoldVipPopup::VariantPackageType() {
    return ShowsTelecom() ? 42 : 52;
}

std::string SuperGoldVipPopup::ButtonLabel() {
    const CustomizationDataStruct* package = vippopups::PackageOf(VariantPackageType());
    const int price = Card(ShowsTelecom()).Price;
    // Without a package the button shows a general text with no price. The version test comes
    // after it, so that version also needs a package to get its own price text.
    if (!package) return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE");
    if (!ShowsTelecom() && Corvala::Version_CU())
        return Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_CU_GOLD", {std::to_string(price)}) + " " +
               Strings::Get("INAPP_BUY2");
    return vippopups::PriceLabel(package, price);
}

void SuperGoldVipPopup::Init() {
    VipOfferPopupBase::Init();
    // One test and its opposite, so exactly one of the two ornaments is on.
    Vis(CuObj, !TelecomVariant());
    Vis(CTObj, TelecomVariant());
}

void SuperGoldVipPopup::Show() {
    UIModelController::ClearTutorialPopup();
    UIPopUpScreen::Show();
    bought_ = InAppManager::buySuperGoldSuccessfullyEventHandle.subscribeScoped(
        [this](const PurchaseOrder& order) { VipBuyCallback(order); });
    RefreshUI();
    vippopups::LogPlace(EventLogType::ExposureRate, std::string(InAppData::inAppTierVipSuperGold));
    // Comes before the props and the character, because it clears the stage and stops every
    // routine named "VipModels", including the ones started below.
    DropModels();
    SetupProp(keysModel, keysTemplate, keysBg, offsetKeys, rotationKeys, scaleKeys);
    SetupProp(boardModel, boardTemplate, boardBg, offsetBoard, rotationBoard, scaleBoard);
    // The character waits one end of frame for the layout, then stands two more over its slot.
    startRoutine(
        [](eng::Ref<SuperGoldVipPopup> self) -> eng::Routine {
            co_yield eng::EndOfFrame{};
            if (SuperGoldVipPopup* p = self.get()) p->SetupCharacterSlot();
        }(this),
        "VipModels");
}

// Adds one prop to the stage and places it over its host sprite some frames later. Without a
// stage, or when the path gives no model, slot becomes null and nothing is placed.
void SuperGoldVipPopup::SetupProp(eng::Ref<eng::Node>& slot, const std::string& path, ui::Sprite* host,
                                  eng::Vec3 offset, eng::Vec3 rotation, eng::Vec3 scale) {
    eng::Node* prop = nullptr;
    if (modelStage && modelStage->stage) {
        prop = modelStage->AddModel(path);
        // The placing runs under the same routine name as the rest, so DropModels ends it before
        // the prop is cleared from the stage.
        if (prop && host)
            startRoutine(
                vippopups::PlaceAfterFrames(modelStage, &host->node(), prop, offset, rotation, scale),
                "VipModels");
        if (prop) modelStage->SetShown(true);
    }
    slot = prop;
}

void SuperGoldVipPopup::SetupCharacterSlot() {
    const VIPRewardData& r = Card(TelecomVariant()).RewardData;
    // A card that unlocks no character still gets its slot drawn, with no model and an empty
    // second line.
    if (r.ListUnlockCharacters.empty()) {
        SetupSlot(nullptr, "", false);
        return;
    }
    const Characters::CharacterType character = r.ListUnlockCharacters.front();
    eng::Node* model = vippopups::MakeCharacter(character, false);
    std::string line = vippopups::CharacterName(character);
    if (!r.ListLimitRovurirediz.empty()) {
        const Rovurirediz::BoardType board = r.ListLimitRovurirediz.front();
        // The line joins both names, so a character "A" with a board "B" reads "A+B". Only the
        // first entry of each list is shown.
        line += "+" + vippopups::BoardName(board);
        ::CharacterModel* rider = model ? model->get<::CharacterModel>() : nullptr;
        // Each link may be null: the model, its rider, the board object and the animation. The
        // board is changed only when all of them and the factory exist; otherwise the character
        // stands as it was made, and the text still names the board.
        eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
        eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
        if (HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
            factory && boardObject && animation)
            factory->ChangeHoverboard(board, *boardObject, *animation, true, false,
                                      Hoverboard::BoardAbility::None);
    }
    SetupSlot(model, line, false);
}

void SuperGoldVipPopup::Hide() {
    UIPopUpScreen::Hide();
    bought_.reset();
    // The key and board props belong to the stage, which this call clears, so for them only the
    // references are left to drop.
    DropModels();
    keysModel.reset();
    boardModel.reset();
    if (eng::Node* coins = coinsModel.get()) {
        coins->activate(false);
        coins->world().destroy(*coins);
    }
    coinsModel.reset();
}

void SuperGoldVipPopup::RefreshUI() {
    Vis(checkSpriteObj, false);
    Text(connectButtonLabel, ButtonLabel());
    const CustomizationDataStruct* package = vippopups::PackageOf(VariantPackageType());
    vippopups::SetCloseButton(closeButton, package);
    const bool held = Card(ShowsTelecom()).HasBought();
    // The title is the package's name, with a general title when there is no package. The subtitle
    // shows only while a package is there and the card is not held.
    Titles(package ? package->name : Strings::Get("VIP_DIAMOND_TITLE"), package && !held,
           package ? package->subTitle : std::string());
    vippopups::LogPackage(EventLogType::exposure, Product(ShowsTelecom()), Card(ShowsTelecom()).Price);
}

void SuperGoldVipPopup::OnConnectClicked() {
    const std::string product = Product(TelecomVariant());
    const int price = Card(TelecomVariant()).Price;
    vippopups::LogPlace(EventLogType::ClickRate, product);
    vippopups::LogPackage(EventLogType::cilckBuy, product, price);
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        product, title ? title->text : std::string(), static_cast<float>(price), false, nullptr, NAME);
    // The id is remembered so that VipBuyCallback can tell this popup's order from others. A
    // failed order is not remembered and leaves an earlier id in place.
    if (order.state != PurchaseOrder::State::Failed) orderId_ = order.id;
}

void SuperGoldVipPopup::OnClickBigCollider() {
    const int sim = Corvala::getSimCardType();
    // The large area answers only to sim types 2 and 3, whatever the package or the online setting
    // says.
    if (sim != kSimUnicom && sim != kSimTelecom) return;
    const CustomizationDataStruct* package = vippopups::PackageOf(VariantPackageType());
    if ((package && package->heat == 1) || OnlineSettings::instance().ShowBigCollider()) OnConnectClicked();
}

void SuperGoldVipPopup::ShowSuperGoldTipPopup() {
    // Closed without counting a refusal, since the player moves on to the tip popup and does not
    // turn the offer down.
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup("GoldVipTipPopup");
}

void SuperGoldVipPopup::ClickClose() {
    vippopups::CountRefusal();
    UIScreenController::ClosePopup(&node());
}

void SuperGoldVipPopup::VipBuyCallback(const PurchaseOrder& order) {
    // Only this popup's own order, of the card it sells, is announced here.
    if (order.id.empty() || order.id != orderId_) return;
    // Cleared at once, so a second event for the same order is passed over. The empty id is ruled
    // out above because orderId_ is empty again from here on and would match it.
    orderId_.clear();
    bought_.reset();
    const VIPRewardData& r = Card(TelecomVariant()).RewardData;
    // The slide-in tells either of a character or of keys. For a character the award list is
    // emptied and strTip names it, with an empty board name when the card lends no board.
    if (!r.ListUnlockCharacters.empty()) {
        UISlideInMonthCard::listAwards.reset();
        const std::string board = r.ListLimitRovurirediz.empty()
                                      ? std::string()
                                      : vippopups::BoardName(r.ListLimitRovurirediz.front());
        UISlideInMonthCard::strTip = Strings::Get(
            "MONTH_CARD_REWARD_CHARACTOR", {vippopups::CharacterName(r.ListUnlockCharacters.front()), board});
    } else {
        // No character on the card: the award list gets one entry with the keys paid at purchase,
        // and strTip is not touched.
        UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, r.AmountOfKeysWhenBuy}};
    }
    // The message is queued first, then this popup closes and the shop screen opens.
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get("MONTH_CARD_TO_COLLECT"));
    UIScreenController::ClosePopup(&node());
    UIScreenController::PushScreen("UpgradesUI_shop");
}

void SuperGoldVipPopup::remapReferences(const eng::CloneMap& map) {
    // The base maps the shared references; only the sprites and ornaments added by this popup
    // follow. The model references are not mapped, as Show makes those anew.
    VipOfferPopupBase::remapReferences(map);
    keysBg = map.map(keysBg);
    boardBg = map.map(boardBg);
    coinsBg = map.map(coinsBg);
    CuObj = map.map(CuObj);
    CTObj = map.map(CTObj);
}

void SuperGoldVipPopup::registerType() {
    using P = SuperGoldVipPopup;
    eng::TypeRegistry::add<P>(
        "SuperGoldVipPopup",
        {VIP_OFFER_FIELDS(P), ENG_FIELD(P, keysTemplate), ENG_FIELD(P, boardTemplate), ENG_FIELD(P, keysBg),
         ENG_FIELD(P, boardBg), ENG_FIELD(P, offsetKeys), ENG_FIELD(P, rotationKeys), ENG_FIELD(P, scaleKeys),
         ENG_FIELD(P, offsetBoard), ENG_FIELD(P, rotationBoard), ENG_FIELD(P, scaleBoard),
         ENG_FIELD(P, coinsTemplate), ENG_FIELD(P, coinsBg), ENG_FIELD(P, offsetCoins),
         ENG_FIELD(P, rotationCoins), ENG_FIELD(P, scaleCoins), ENG_FIELD(P, CuObj), ENG_FIELD(P, CTObj)});
}
