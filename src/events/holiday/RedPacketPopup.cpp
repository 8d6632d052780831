/*
 * Runs the player's side of a red packet: a popup that opens the current packet, perhaps after a
 * video, and a button row on the celebration that claims, buys or skips its award. An open press
 * leads through the optional video and a two-second spin to the manager's draw, which queues the
 * celebration. The popup and the row meet only through RedPacketManager, which holds the packet,
 * its award and the purchase lock. For a purchase the order of calls matters: listen, lock the
 * packet, ask the store, then name the order in the lock.
 */
#include "events/holiday/RedPacketPopup.h"

#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "engine/codec/Png.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rng.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/holiday/RedPacketManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/events/Layers.h"
#include "framework/scene/TransformUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"

namespace {
// Names the current packet for the event log. It follows the saved packet index, so it has to be
// read before the packet is finished: after the last free packet it already answers for the first
// paid one.
const char* PacketKind() {
    return RedPacketManager::instance().IsFree() ? "FreeRedPacket" : "PayRedPacket";
}
}  // namespace

// ---- the popup ----------------------------------------------------------------------------------------

void RedPacketPopup::Init() {
    UIPopUpScreen::Init();
    if (m_ruleLabel) m_ruleLabel->text = RedPacketManager::instance().RuleContent;
    // The resting place is taken once, before any shake has moved the button. Show and the shake
    // both work from it, so taking it later could store a shaken position.
    if (m_openBtn) {
        const eng::Vec3 p = m_openBtn->node().xform().localPosition();
        m_originalOpenBtnPos = {p.x, p.y};
    }
    m_shareIcon = DrawShareIcon();
}

// Counts what is left from the finished packets: with 3 free and 2 paid packets and an index of 1,
// it says 4. A packet opened but not yet claimed or bought still counts, since the index moves
// only when a packet is finished.
std::string RedPacketPopup::RemainText() {
    const RedPacketManager& m = RedPacketManager::instance();
    const int left = m.FreeAwardCount + m.PayAwardCount - PlayerInfo::Instance().Prizes().RedPacketIndex();
    return Strings::Get(std::string_view("RED_PACKET_LEFT_TODAY"), {std::to_string(left)});
}

// Compares UTC day numbers, not elapsed time: a share at second 86399 is day 0 and second 86400 is
// day 1, so a new share may come one second later. The online setting can switch sharing off
// altogether.
bool RedPacketPopup::CanShare() {
    const int64_t now = RedPacketManager::Now();
    return RedPacketManager::Day(now) !=
               RedPacketManager::Day(PlayerInfo::Instance().Prizes().RedPacketShareTime()) &&
           OnlineSettings::instance().RedPacketShareEnable();
}

void RedPacketPopup::Show() {
    UIPopUpScreen::Show();
    // The rules may have come since the popup was made.
    if (m_ruleLabel) m_ruleLabel->text = RedPacketManager::instance().RuleContent;
    if (m_rulePanel) m_rulePanel->activate(false);
    if (m_maskPanel) m_maskPanel->activate(false);
    if (m_shareBtn) m_shareBtn->activate(CanShare());
    // The popup is shown again after earlier use, when the spin has turned the button and the
    // shake has moved it, so both are put back here.
    if (m_openBtn) {
        m_openBtn->node().xform().setLocalEulerAngles({0, 0, 0});
        m_openBtn->node().xform().setLocalPosition({m_originalOpenBtnPos.x, m_originalOpenBtnPos.y, 0});
    }
    PlayerInfo& p = PlayerInfo::Instance();
    if (m_avatarItem && MyAvatarManager::HasInstance())
        m_avatarItem->InitData(MyAvatarManager::Instance().CurrentAvatar(), p.Boards().UsingAvatarFrame(),
                               AvatarFrameType::Normal);
    if (m_nameLabel) m_nameLabel->text = p.playerNickName();
    if (m_remainLabel) m_remainLabel->text = RemainText();
    // Ends a shake still running from an earlier Show; otherwise two would move the same button.
    stopAllRoutines();
    startRoutine(ShakeAnimation(), "Shake");
    if (m_openBtn) m_openBtn->spriteName = CanShowVideo() ? VIDEO_SPRITE_NAME : OPEN_SPRITE_NAME;
}

void RedPacketPopup::onDisable() {
    stopAllRoutines();
}

// The limits count packets from the start of each kind, and the index starts at 0. With 3 free
// packets and a paid limit of 1, index 3 gives 3 - 3 = 0 and may offer a video, while index 4
// gives 1 and may not. Within the limit the ad manager still decides.
bool RedPacketPopup::CanShowVideo() const {
    const RedPacketManager& m = RedPacketManager::instance();
    const OnlineSettings& s = OnlineSettings::instance();
    const int index = PlayerInfo::Instance().Prizes().RedPacketIndex();
    if (m.IsFree()) {
        if (index >= s.RedPackageFreeVideoTimes()) return false;
    } else if (index - m.FreeAwardCount >= s.RedPackagePayVideoTimes()) {
        return false;
    }
    return AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_19);
}

eng::Routine RedPacketPopup::ShakeAnimation() {
    for (;;) {
        co_yield eng::ScaledSeconds{0.5f};
        for (float left = 0.5f; left > 0;) {
            const float dt = eng::Time::delta();
            left -= dt;
            if (m_openBtn) {
                // A random point inside the unit circle.
                const float a = eng::Rng::global().range(0.0f, 6.2831853f);
                // The square root spreads the points evenly over the circle's area; a plain random
                // radius would crowd them around the centre.
                const float r = std::sqrt(eng::Rng::global().value());
                // Each offset starts from the resting place, not from the last position, so the
                // shake cannot drift. It scales with the frame time: at 60 frames a second it is
                // at most 30 / 60 = 0.5 units.
                m_openBtn->node().xform().setLocalPosition(
                    {m_originalOpenBtnPos.x + std::cos(a) * r * 30 * dt,
                     m_originalOpenBtnPos.y + std::sin(a) * r * 30 * dt, 0});
            }
            co_yield eng::NextFrame{};
        }
        // Together with the wait at the top of the loop this leaves two seconds between shakes.
        co_yield eng::ScaledSeconds{1.5f};
    }
}

void RedPacketPopup::OnClickOpen() {
    // The shake must end before the spin, as both drive the open button.
    stopAllRoutines();
    EventLog::LogStr(EventLogType::RedPacketUI, "ClickRedPacketOpenButton", PacketKind());
    if (m_openBtn) m_openBtn->spriteName = OPEN_SPRITE_NAME;
    // Asked again at the press rather than read from the sprite, since the answer may have changed
    // since Show.
    if (CanShowVideo()) {
        EventLog::LogStr(EventLogType::RedPacketUI, "RedPacketWatchVideo", PacketKind());
        // Subscribed before the video is asked for, so a finish reported during that call is heard
        // too. The opening then goes on in VideoSucceed.
        video_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
            [this](const std::string& id) { VideoSucceed(id); });
        Corvala::ShowVideo(Corvala::videoAd_19);
        return;
    }
    StartOpen();
}

void RedPacketPopup::VideoSucceed(const std::string& id) {
    // Dropped at the first finish event, so one press opens at most one packet, however many
    // events follow.
    video_.reset();
    if (id == Corvala::videoAd_19) StartOpen();
}

void RedPacketPopup::StartOpen() {
    if (m_maskPanel) m_maskPanel->activate(true);
    startRoutine(OpenAnimation(), "Open");
}

// Turns the button at 180 degrees a second for two seconds, about one full turn, so it ends near
// the face it started with. The packet is drawn only after the spin: if the routine is stopped
// before that, nothing has been opened or saved.
eng::Routine RedPacketPopup::OpenAnimation() {
    float elapsed = 0, angle = 0;
    for (;;) {
        if (elapsed >= 2.0f) break;
        const float dt = eng::Time::delta();
        elapsed += dt;
        angle += 180.0f * dt;
        if (m_openBtn) m_openBtn->node().xform().setLocalEulerAngles({0, angle, 0});
        co_yield eng::NextFrame{};
    }
    if (m_maskPanel) m_maskPanel->activate(false);
    // What follows uses only the manager and the screen queue, no member of the popup being
    // closed.
    UIScreenController::ClosePopup(&node());
    RedPacketManager& m = RedPacketManager::instance();
    // On success the draw is already saved, and a free award is paid while its celebration is
    // being queued. False covers every refusal alike: no packet left today, one already open, or
    // no award this player may draw.
    if (m.OpenRedPacket())
        m.ShowRedPacketAward();
    else
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("RED_PACKET_ALL_GONE")));
}

void RedPacketPopup::OnClickRule() {
    if (m_rulePanel) m_rulePanel->activate(true);
    if (m_ruleLayout) m_ruleLayout->Align(false);
}

void RedPacketPopup::OnCloseRule() {
    if (m_rulePanel) m_rulePanel->activate(false);
}

void RedPacketPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void RedPacketPopup::OnClickShare() {
    // Logged before the day's check, so a press that shares nothing is still counted.
    EventLog::LogStr(EventLogType::RedPacketUI, "ClickRedPacketShareButton", "");
    // Once per UTC day, however often the button is pressed before it hides.
    if (!CanShare()) return;
    Corvala::RedPacketQQShare(OnlineSettings::instance().RedPacketShareUrl(), GetIconBuffer());
    if (m_shareBtn) m_shareBtn->activate(false);
    PlayerInfo& p = PlayerInfo::Instance();
    // The day's share is marked with its key in one save.
    p.Prizes().RedPacketShareTime(static_cast<int>(RedPacketManager::Now()));
    p.amountOfKeys(p.amountOfKeys() + 1);
    p.SaveIfDirty();
    UIScreenController::QueueSlideIn(
        UIScreenController::SlideIn(SlideInType::finishSurvey, Strings::Get(std::string_view("UI_YOU_GOT")),
                                    Strings::Get(std::string_view("UPGRADES_KEY")), 1));
}

// Encodes the icon at the first share and keeps the result, so later shares reuse it. The icon is
// drawn here if Init has not done so, and the returned reference points into the popup.
const std::string& RedPacketPopup::GetIconBuffer() {
    if (m_iconBuffer.empty()) {
        if (m_shareIcon.rgba.empty()) m_shareIcon = DrawShareIcon();
        m_iconBuffer = codec::encodePng(m_shareIcon);
    }
    return m_iconBuffer;
}

codec::RgbaImage RedPacketPopup::DrawShareIcon() {
    // A red envelope with its gold seal.
    codec::RgbaImage img;
    img.width = img.height = 64;
    // Four bytes a pixel, row after row: 64 * 64 * 4 = 16384, all zero at first.
    img.rgba.resize(64u * 64u * 4u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The envelope covers x 12 to 51 and y 4 to 59, which leaves a clear margin on all
            // sides.
            const bool body = x >= 12 && x < 52 && y >= 4 && y < 60;
            const bool flap = body && y < 24 + (x < 32 ? (x - 12) / 3 : (51 - x) / 3) && y < 24;
            const int dx = x - 32, dy = y - 28;
            // A disc around (32, 28): an offset of (6, 3) gives 45 and is inside, (7, 0) gives 49
            // and is outside.
            const bool seal = dx * dx + dy * dy < 49;
            std::uint8_t* px = &img.rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
            // The seal is tested first because it overlaps both flap and body and has to lie on
            // top. Pixels outside the envelope get alpha 0.
            const std::uint8_t colour[4] = {static_cast<std::uint8_t>(seal   ? 255
                                                                      : flap ? 200
                                                                      : body ? 226
                                                                             : 0),
                                            static_cast<std::uint8_t>(seal   ? 200
                                                                      : flap ? 30
                                                                      : body ? 44
                                                                             : 0),
                                            static_cast<std::uint8_t>(seal   ? 60
                                                                      : flap ? 30
                                                                      : body ? 44
                                                                             : 0),
                                            static_cast<std::uint8_t>(body || seal ? 255 : 0)};
            std::copy(colour, colour + 4, px);
        }
    return img;
}

// Points the scene references at the copy's own objects when the popup is cloned. A reference
// field added in registerType needs its line here too, or the copy would go on driving the
// original's widgets.
void RedPacketPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    m_rulePanel = map.map(m_rulePanel);
    m_ruleLabel = map.map(m_ruleLabel);
    m_ruleLayout = map.map(m_ruleLayout);
    m_avatarItem = map.map(m_avatarItem);
    m_nameLabel = map.map(m_nameLabel);
    m_remainLabel = map.map(m_remainLabel);
    m_openBtn = map.map(m_openBtn);
    m_shareBtn = map.map(m_shareBtn);
    m_maskPanel = map.map(m_maskPanel);
}

void RedPacketPopup::registerType() {
    using P = RedPacketPopup;
    eng::TypeRegistry::add<P>(
        "RedPacketPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, m_rulePanel), ENG_FIELD(P, m_ruleLabel), ENG_FIELD(P, m_ruleLayout),
         ENG_FIELD(P, m_avatarItem), ENG_FIELD(P, m_nameLabel), ENG_FIELD(P, m_remainLabel),
         ENG_FIELD(P, m_openBtn), ENG_FIELD(P, m_shareBtn), ENG_FIELD(P, m_maskPanel)});
}

// ---- the celebration's buttons ----------------------------------------------------------------------------

void RedPacketCelebrationButtonHelper::ShowButtons(CelebrationPopup* popup, const CelebrationReward& reward) {
    m_celebraionPopup = popup;
    using O = CelebrationRewardOrigin;
    // Character and board awards put the row on the overlay layer; avatar frames, currencies and
    // items use the normal interface layer.
    const bool overlay = reward.origin == O::CharacterUnlock || reward.origin == O::BoardUnlock;
    if (m_layout) {
        Tovrik::Common::TransformUtility::SetLayerRecursively(
            m_layout->node(), overlay ? Layers::Instance()._2DOVERLAY : Layers::Instance()._2DGUI);
        m_layout->node().activate(true);
    }
    RedPacketManager& m = RedPacketManager::instance();
    const bool free = m.IsFree();
    if (m_freeButton) m_freeButton->activate(free);
    if (m_buyButton) m_buyButton->activate(!free);
    const RedPacketAwardData* award = m.GetCurrentAward();
    if (!free && award) {
        if (m_priceLabel)
            m_priceLabel->text = Strings::Get("UI_COINBOX_CURRENT_PRICE", {std::to_string(award->price)});
        // The original price is optional in the server's text: "6,12" gives 6 with an original
        // price of 12, while "6" leaves it at 0, so its label hides and the price label moves from
        // y -9 to 0.
        const bool listPrice = award->originalPrice >= 1;
        if (m_priceLabel) m_priceLabel->node().xform().setLocalPosition({0, listPrice ? -9.0f : 0.0f, 0});
        if (m_originalPriceLabel) {
            m_originalPriceLabel->node().activate(listPrice);
            if (listPrice)
                m_originalPriceLabel->text =
                    "[s]" + Strings::Get("UI_COINBOX_ORIGIN_PRICE", {std::to_string(award->originalPrice)}) +
                    "[s]";
        }
    }
    // One of the free and buy buttons is in the row now: the row closes up around it.
    if (m_layout) m_layout->Align(false);
}

void RedPacketCelebrationButtonHelper::DisableButtons() {
    if (m_layout) m_layout->node().activate(false);
}

void RedPacketCelebrationButtonHelper::OnClickFreeButton() {
    // Read before DrawAward, because finishing the packet clears the current award. If the award
    // was already paid when the celebration was queued, there is none: nothing is logged, the draw
    // does nothing, and only the celebration moves on.
    if (const RedPacketAwardData* a = RedPacketManager::instance().GetCurrentAward())
        EventLog::LogStr(EventLogType::RedPacketUI, "ClickRedPacketFreeButton", a->award);
    DrawAward();
}

void RedPacketCelebrationButtonHelper::OnClickBuyButton() {
    RedPacketManager& m = RedPacketManager::instance();
    const RedPacketAwardData* a = m.GetCurrentAward();
    // A filled orderId_ means an order from this row is still running, so a second press cannot
    // start another.
    if (!a || a->productId.empty() || !orderId_.empty()) return;
    EventLog::LogStr(EventLogType::RedPacketUI, "ClickRedPacketBuyButton", a->productId, a->award);
    Unsubscribe();
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped(
        [this](const PurchaseOrder& o) { PurchaseSucceed(o); });
    failed_ =
        InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) { PurchaseFail(o); });
    // The award is paid here on this order's delivery, never as the order's own award data too.
    const std::string productId = a->productId;
    const float price = static_cast<float>(a->price);
    // The packet is fixed on disk before the platform is asked: a stop during the payment leaves the
    // paid order with its packet.
    if (!m.PreparePurchase()) {
        // PreparePurchase also refuses when a purchase is running or no paid packet is open.
        // Validate is asked again so that the tip appears only when the award has no room.
        if (a->itemData.Validate())
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                             Strings::Get(std::string_view("TREASURE_BOX_FULL"), {"\n"}));
        Unsubscribe();
        return;
    }
    // The origin and product are what the manager later uses to recognise this order in the ledger
    // if the game stops before BeginPurchase names it.
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(productId, "", price, false, nullptr,
                                                                  RedPacketManager::kOrderOrigin);
    if (order.state == PurchaseOrder::State::Failed) {
        Unsubscribe();
        return;
    }
    orderId_ = order.id;
    // If the order was delivered inside BuyInApp, the manager may have paid and finished the
    // packet already. The call then finds no open packet to fix and makes no new lock.
    m.BeginPurchase(order.id);
    // A delivery event raised during BuyInApp met an empty orderId_ and was ignored by
    // PurchaseSucceed, so an immediate delivery is handled by hand here.
    if (order.state == PurchaseOrder::State::Delivered) PurchaseSucceed(order);
}

void RedPacketCelebrationButtonHelper::PurchaseSucceed(const PurchaseOrder& order) {
    if (orderId_.empty() || order.id != orderId_) return;
    // The manager logs "RedPacketSucceedBuy" with the award when it pays the packet.
    Unsubscribe();
    orderId_.clear();
    DisableButtons();
    // The manager listens for deliveries itself and has often paid by now; its lock is then gone
    // and this call changes nothing. The celebration moves on either way, so the result is not
    // needed.
    RedPacketManager::instance().PurchaseDelivered(order.id);
    if (m_celebraionPopup) m_celebraionPopup->OnDrawRedPacketAward();
}

// Leaves the row visible, so the player can press buy again or cancel.
void RedPacketCelebrationButtonHelper::PurchaseFail(const PurchaseOrder& order) {
    if (orderId_.empty() || order.id != orderId_) return;
    Unsubscribe();
    orderId_.clear();
    RedPacketManager::instance().PurchaseFailed(order.id);
}

void RedPacketCelebrationButtonHelper::DrawAward() {
    DisableButtons();
    RedPacketManager::instance().DrawRedPacketAward();
    if (m_celebraionPopup) m_celebraionPopup->OnDrawRedPacketAward();
}

// Skips the celebration without finishing the packet: a paid award stays open until it expires,
// and an order already running is not cancelled.
void RedPacketCelebrationButtonHelper::OnClickCancelButton() {
    DisableButtons();
    if (m_celebraionPopup) m_celebraionPopup->SkipRedPacketAward();
}

void RedPacketCelebrationButtonHelper::Unsubscribe() {
    delivered_.reset();
    failed_.reset();
}

// The celebration popup is left out, as ShowButtons sets it each time the row is shown.
void RedPacketCelebrationButtonHelper::remapReferences(const eng::CloneMap& map) {
    m_layout = map.map(m_layout);
    m_freeButton = map.map(m_freeButton);
    m_buyButton = map.map(m_buyButton);
    m_priceLabel = map.map(m_priceLabel);
    m_originalPriceLabel = map.map(m_originalPriceLabel);
}

void RedPacketCelebrationButtonHelper::registerType() {
    using H = RedPacketCelebrationButtonHelper;
    eng::TypeRegistry::add<H>("RedPacketCelebrationButtonHelper",
                              {ENG_FIELD(H, m_layout), ENG_FIELD(H, m_freeButton), ENG_FIELD(H, m_buyButton),
                               ENG_FIELD(H, m_priceLabel), ENG_FIELD(H, m_originalPriceLabel)});
}
