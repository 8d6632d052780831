/*
 * Draws the popup's three offers from the profile's state and carries out their claims. Init makes
 * the box once; each Show builds the board models anew and redraws the buttons, and Hide takes the
 * boards away again. A claim handler first tests the profile's mark or ownership, then writes the
 * grant, and celebrates last. The video and the purchase answer later through callbacks, and the
 * box is placed by a routine that waits, so those paths must allow for a popup that has changed or
 * gone in the meantime.
 */
#include "shop/offers/BirthdayPopup.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/net/Reach.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/Easings.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/PrizePositionData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/AdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"

using BT = Rovurirediz::BoardType;
using festival::Shown;

namespace {
// The popup's board sizes are given in its layout's model units: this many stage board units each.
constexpr float kModelUnit = 0.4f;
constexpr eng::Vec3 kBoardRotation{60, -138, 30};
constexpr eng::Vec3 kBoardOffset{0, 20, 0};
constexpr eng::Vec3 kJinliOffset{10, 30, 0};
constexpr float kBoardScale = 15;
constexpr float kBirthdayBoardScale = 17;
// The boards are placed once the layout has settled, two frames into a show.
constexpr int kPlacementFrames = 2;
// The box's size on the stage and its lift above its slot (layout units).
constexpr float kBoxScale = 20;
constexpr float kBoxRaise = 40;

// The animation is given the profile's current board, so the new board has to be selected before
// it starts.
void CelebrateBoard(BT b) {
    HoverboardManager::Instance().SelectCurrentlyShownBoard(b);
    UIScreenController::ShowUnlockAnimationForHoverboard(PlayerInfo::Instance().Boards().currentHoverboard(),
                                                         0, false,
                                                         static_cast<int>(Characters::CharacterType::slick));
}

// The routine holds a reference and not a plain pointer, because the popup may be destroyed during
// the two waits; it then ends without doing anything.
eng::Routine PlaceBox(eng::Ref<BirthdayPopup> popup) {
    co_yield eng::EndOfFrame{};
    co_yield eng::EndOfFrame{};
    if (BirthdayPopup* p = popup.get()) p->PositionBox();
}
}  // namespace

// The mark tested here is written by Show, not by this push, so a popup opened in another way uses
// up this one automatic showing too.
bool BirthdayPopup::CheckShowPopup() {
    if (!OnlineSettings::instance().MultiCharAndBoardButton() ||
        !PlayerInfo::Instance().Availability().isBoardActive(BT::jinliBoard) ||
        eng::Prefs::getInt(HAS_SHOW_PREFS_KEY, 0) > 0)
        return false;
    UIScreenController::PushPopup(NAME);
    return true;
}

// Compares calendar days, not elapsed hours: a box taken at 23:59 UTC is due again one minute
// later. Without a network or a known server time the answer is no, so the device's clock cannot
// decide it.
bool BirthdayPopup::BoxDue() {
    const ServerTimeManager& clock = ServerTimeManager::instance();
    if (net::ReachPolicy::current() == net::Reach::Nowhere || !clock.IsServerTime()) return false;
    return festival::UtcDay(PlayerInfo::Instance().Events().BirthdayBoxReceiveTime()) !=
           festival::UtcDay(clock.ServerTime());
}

void BirthdayPopup::Init() {
    UIPopUpScreen::Init();
    festival::SetTimerColours(m_timerHelper, eng::Color32{255, 255, 255, 255},
                              eng::Color32{253, 174, 55, 255});
    // A repeated Init keeps the first box, and a layout without a stage simply has none; the other
    // methods test for that.
    if (m_birthdayBox.get() || !modelStage) return;
    eng::Node* box = modelStage->AddModel(BIRTHDAY_BOX_TEMPLATE);
    if (!box) return;
    m_birthdayBox = box;
    boxPlaced_ = false;
    // On an inactive node no routine is started here. boxPlaced_ stays false, which makes Show
    // start it.
    if (node().isActiveInTree()) boxRoutine_ = startRoutine(PlaceBox(eng::Ref<BirthdayPopup>(this)), "PositionModel");
}

void BirthdayPopup::Show() {
    UIPopUpScreen::Show();
    eng::Prefs::setInt(HAS_SHOW_PREFS_KEY, 1);
    eng::Prefs::save();
    // Three cases: a placed box is only switched on again, a placement still running is left to
    // finish, and a box neither placed nor being placed gets a new routine.
    if (eng::Node* box = m_birthdayBox.get()) {
        if (modelStage) modelStage->SetShown(true);
        if (boxPlaced_)
            box->activate(true);
        else if (!isRunning(boxRoutine_))
            boxRoutine_ = startRoutine(PlaceBox(eng::Ref<BirthdayPopup>(this)), "PositionModel");
    }
    if (m_timerHelper)
        m_timerHelper->StartTimer(
            Tovrik::TimeSpan{PlayerInfo::Instance().Availability().BoardExpirationTimespan(BT::jinliBoard)});
    // Comes before the new boards are asked for, so that two shows without a hide between them do
    // not leave a second set of models on the stage.
    ClearBoards();
    // The stage scale is 17 * 0.4 = 6.8 for this board and 15 * 0.4 = 6 for the one in the third
    // panel.
    board1_ = festival::ShowBoardLater(*this, modelStage, m_bg1, BT::birthdayBoard01, kBoardOffset,
                                       kBoardRotation, kBirthdayBoardScale * kModelUnit, kPlacementFrames);
    DrawButtons();
    board3_ = festival::ShowBoardLater(*this, modelStage, m_bg3, BT::jinliBoard, kJinliOffset, kBoardRotation,
                                       kBoardScale * kModelUnit, kPlacementFrames);
    DrawBuyButton3();
}

// If the box, the slot's widget or the stage is absent, boxPlaced_ stays false and the next Show
// tries again. Update does nothing until rocking_ is set here, because the two end angles are not
// known earlier.
void BirthdayPopup::PositionBox() {
    eng::Node* box = m_birthdayBox.get();
    const ui::Widget* slot = m_bg2 ? m_bg2->get<ui::Widget>() : nullptr;
    if (!box || !slot || !modelStage) return;
    const PrizePositionData::TransformValues& at = PrizePositionData::SUPER_MYSTERY_BOX;
    modelStage->Place(*box, *slot, at.PositionOffset + eng::Vec3{0, kBoxRaise, 0}, at.RotationOffset,
                      at.ScaleOffset * kBoxScale);
    boxPlaced_ = true;
    // The box rocks between two turns about its own standing angle.
    _rotationFrom = at.RotationOffset + PrizePositionData::rewardRotationOffsetFrom;
    _rotationTo = at.RotationOffset + PrizePositionData::rewardRotationOffsetTo;
    rocking_ = true;
}

// The references are emptied along with the nodes, so a call with no boards present does no harm.
void BirthdayPopup::ClearBoards() {
    for (eng::Ref<eng::Node>* b : {&board1_, &board3_}) {
        if (eng::Node* n = b->get()) world().destroyNow(*n);
        b->reset();
    }
}

// Turns the box to and fro between the two angles, one sweep per rewardRotationDuration. The angle
// is set before the time moves on, so the first sweep begins exactly at _rotationFrom.
void BirthdayPopup::update() {
    eng::Node* box = m_birthdayBox.get();
    if (!rocking_ || !box) return;
    const float d = PrizePositionData::rewardRotationDuration;
    if (_currentRewardRotationDuration > d) return;
    const float t = Tovrik::Common::Utility::Easings::SineEaseInOut(_currentRewardRotationDuration / d);
    const eng::Vec3 from = _rewardRotationDirection > 0 ? _rotationFrom : _rotationTo;
    const eng::Vec3 to = _rewardRotationDirection > 0 ? _rotationTo : _rotationFrom;
    box->xform().setLocalRotation(eng::Quat::euler(from + (to - from) * t));
    // Unscaled time keeps the rocking at its own pace when the game's time is slowed or stopped.
    _currentRewardRotationDuration += eng::Time::unscaledDelta();
    // The time beyond the end is carried into the way back: with a duration of 1 s, a step from
    // 0.95 to 1.05 turns the direction round and leaves 0.05.
    if (_currentRewardRotationDuration >= d) {
        _rewardRotationDirection = -_rewardRotationDirection;
        _currentRewardRotationDuration -= d;
    }
}

// The first panel shows exactly one of its three buttons: got once the mark is set, otherwise
// video if an ad can be shown, otherwise the plain claim. The second panel also shows got while
// BoxDue lacks a network or a server time.
void BirthdayPopup::DrawButtons() {
    const bool received = PlayerInfo::Instance().Events().HasReceivedBirthdayBoard();
    const bool video = !received && AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_09);
    Shown(m_videoButton, video);
    Shown(m_buyButton1, !video && !received);
    Shown(m_gotButton1, received);
    const bool box = BoxDue();
    Shown(m_buyButton2, box);
    Shown(m_gotButton2, !box);
}

void BirthdayPopup::DrawBuyButton3() {
    const bool buy = !CustomizationDataManager::OwnsBoard(BT::jinliBoard);
    Shown(m_buyButton3, buy);
    Shown(m_gotButton3, !buy);
}

// The box is kept for the next show. An open video subscription and an open order are left alone,
// so either can still finish while the popup is hidden.
void BirthdayPopup::Hide() {
    UIPopUpScreen::Hide();
    ClearBoards();
    if (eng::Node* box = m_birthdayBox.get()) box->activate(false);
    if (modelStage) modelStage->SetShown(false);
}

void BirthdayPopup::OnClickBuyButton1() {
    GiveFreeHoverboard();
    EventLog::LogStr(EventLogType::BirthdayUI, "GetFreeBirthdayHoverboard", "");
}

void BirthdayPopup::OnClickVideoButton() {
    if (PlayerInfo::Instance().Events().HasReceivedBirthdayBoard()) return DrawButtons();
    EventLog::LogStr(EventLogType::BirthdayUI, "GetFreeBirthdayHoverboard", "");
    // Subscribed before the video is started, so that even an immediate finish is heard. Assigning
    // to video_ replaces an earlier subscription, which leaves one handler after repeated taps.
    video_ = CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { GivePrize(id); });
    Corvala::ShowVideo(Corvala::videoAd_09);
}

// The first finished video ends the wait whatever its id, so one tap leads to at most one grant.
void BirthdayPopup::GivePrize(const std::string& id) {
    video_.reset();
    if (id == Corvala::videoAd_09) GiveFreeHoverboard();
}

void BirthdayPopup::GiveFreeHoverboard() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Claimed once per profile: the mark and its prize go into the profile in one save, and a second
    // tap finds the mark.
    if (p.Events().HasReceivedBirthdayBoard()) return DrawButtons();
    p.Events().HasReceivedBirthdayBoard(true);
    p.SetDirty();
    Shown(m_videoButton, false);
    Shown(m_buyButton1, false);
    Shown(m_gotButton1, true);
    // Ownership is asked before the unlock below; afterwards the answer would be yes for everyone
    // and the keys would go to new owners as well.
    if (CustomizationDataManager::OwnsBoard(BT::birthdayBoard01)) {
        CelebrationReward keys(CelebrationRewardOrigin::UnlockItem, CelebrationRewardType::keys,
                               kKeysForOwnedBoard, 0, 0);
        RewardManager::AddRewardToUnlock(keys, true);  // its pending record saves the mark with it
        p.SaveIfDirty();
        UIScreenController::QueueMysteryBox();
        return;
    }
    p.Boards().UnlockHoverboard(BT::birthdayBoard01, false);
    p.SetDirty();
    // Saved before the animation starts, so leaving the game while it plays does not lose the
    // board.
    p.Save();
    CelebrateBoard(BT::birthdayBoard01);
}

void BirthdayPopup::OnClickBuyButton2() {
    // The day is tested again: a second tap, or a tap after midnight UTC changed nothing, grants nothing.
    if (!BoxDue()) return DrawButtons();
    EventLog::LogStr(EventLogType::BirthdayUI, "GetFreeBirthdayBox", "");
    PlayerInfo& p = PlayerInfo::Instance();
    // The day's mark and the box's pending record are saved together.
    p.Events().BirthdayBoxReceiveTime(static_cast<int>(ServerTimeManager::instance().ServerTime()));
    p.SetDirty();
    Shown(m_buyButton2, false);
    Shown(m_gotButton2, true);
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::SuperMysteryBox);
    p.SaveIfDirty();
    UIScreenController::QueueMysteryBox();
}

void BirthdayPopup::OnClickBuyButton3() {
    // A non-empty jinliProduct_ means that an order is still open; another tap then only redraws
    // the buttons.
    if (CustomizationDataManager::OwnsBoard(BT::jinliBoard) || !jinliProduct_.empty()) return DrawBuyButton3();
    const std::string product = festival::BoardProduct(BT::jinliBoard);
    if (product.empty()) {
        eng::Log::warning("BirthdayPopup: no product sells jinliBoard; nothing is bought");
        return;
    }
    // Set before the purchase call, because a callback that runs inside that call already compares
    // or clears it.
    jinliProduct_ = product;
    eng::Ref<BirthdayPopup> self(this);
    const PurchaseOrder order = InAppManager::Instance().BuyHoverboardWithInapp(
        product, festival::ProductPrice(product),
        [self, product](BT paid) {
            // The delivery of this order hands the board over inside its save.
            PlayerInfo::Instance().Boards().UnlockHoverboard(paid, false);
            // The board is granted by now, whether or not the popup still exists. What follows is
            // display only, and is left out when the popup is gone or no longer waits for this
            // product.
            BirthdayPopup* popup = self.get();
            if (!popup || popup->jinliProduct_ != product) return;
            popup->jinliProduct_.clear();
            CelebrateBoard(BT::jinliBoard);
            EventLog::LogStr(EventLogType::BirthdayUI, "succeedBuy", "jinliBoard");
            popup->DrawButtons();
            popup->DrawBuyButton3();
        },
        [self] {
            // Emptying the name lets the player tap the button again.
            if (BirthdayPopup* popup = self.get()) popup->jinliProduct_.clear();
        });
    // An order that did not open must not keep the button blocked.
    if (!order.open()) jinliProduct_.clear();
    EventLog::LogStr(EventLogType::BirthdayUI, "cilckBuy", "jinliBoard");
}

void BirthdayPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

// The video handler captures the bare this pointer, so its connection has to end with the popup.
// The purchase callbacks hold a reference instead and need no such step.
void BirthdayPopup::onDestroy() {
    video_.reset();
}

// A cloned popup starts with pointers to the source's widgets; each is exchanged for its
// counterpart in the clone. A new widget field has to be added both here and in registerType. The
// box and the boards are not mapped, since they are made at run time.
void BirthdayPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    m_timerHelper = map.map(m_timerHelper);
    for (eng::Node** n : {&m_bg1, &m_bg2, &m_bg3, &m_videoButton, &m_buyButton1, &m_gotButton1, &m_buyButton2,
                          &m_gotButton2, &m_buyButton3, &m_gotButton3})
        *n = map.map(*n);
    modelStage = map.map(modelStage);
}

void BirthdayPopup::registerType() {
    using P = BirthdayPopup;
    eng::TypeRegistry::add<P>(
        "BirthdayPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, m_timerHelper), ENG_FIELD(P, m_bg1), ENG_FIELD(P, m_bg2),
         ENG_FIELD(P, m_bg3), ENG_FIELD(P, m_videoButton), ENG_FIELD(P, m_buyButton1),
         ENG_FIELD(P, m_gotButton1), ENG_FIELD(P, m_buyButton2), ENG_FIELD(P, m_gotButton2),
         ENG_FIELD(P, m_buyButton3), ENG_FIELD(P, m_gotButton3), ENG_FIELD(P, modelStage)});
}
