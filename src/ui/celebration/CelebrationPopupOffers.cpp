// The celebration popup's prize buttons and prize tables, the offers to buy another batch of boxes on
// the spot, and the decision to offer doubling a revealed prize.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "events/festival/LuckyHolidayDoubleupButton.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Upgrades.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "ui/celebration/CelebrationBackgrounds.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScreenFit.h"

using O = CelebrationRewardOrigin;

namespace {

// Returns -1 for a powerup the upgrade table does not hold. The buying code relies on that sign:
// BatchPrice passes it on and the balance tests demand a price of zero or more.
int TierZeroPrice(PowerupType type) {
    const auto it = Upgrades::upgrades.find(type);
    return it == Upgrades::upgrades.end() ? -1 : it->second.getPrice(0);
}

// An unknown powerup gives an empty name, so the shop offers built from it still get a string.
std::string UpgradeName(PowerupType type) {
    const auto it = Upgrades::upgrades.find(type);
    return it == Upgrades::upgrades.end() ? std::string() : Strings::Get(std::string(it->second.name));
}

bool IsSuperOrigin(O o) {
    return o == O::SuperMysteryBox || o == O::CharacterEventSuperMysteryBox ||
           o == O::BeatFellowSuperMysteryBox;
}

// Accepts null, since a layout may lack any of the buttons passed here.
void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

}  // namespace

// ---- prize buttons ---------------------------------------------------------------------------------

void CelebrationPopup::SetPrizeButtonTouch(eng::Node* button, bool on) {
    // A missing button and a node without a button component are both left alone, so callers need
    // not test first.
    if (!button) return;
    if (auto* b = button->get<ui::Button>()) b->setEnabled(on);
}

// The three counters are set to the batch size by the buy methods below; a batch counts as running
// while at least one box of any kind remains.
bool CelebrationPopup::AnyBatchRunning() const {
    return remainingOpenMysteryBoxTimes >= 1 || remainingOpenSuperMysteryBoxTimes >= 1 ||
           remainingOpenTreasureBoxTimes >= 1;
}

// Slides a prize button in over several frames. The buy buttons go off first, even when there is
// no button to show. The node is held by a weak reference because the popup's layout may be
// destroyed between two frames.
eng::Routine CelebrationPopup::PrizeButtonShow(eng::Ref<eng::Node> toShow) {
    Activate(buyMysteryButton, false);
    Activate(goBuySuperMysteryBoxButton, false);
    if (!toShow) co_return;
    SetPrizeButtonTouch(toShow.get(), true);
    // Progress is the share of the way already covered. With 200 units between the two positions
    // and the button 50 from the hidden one, p starts at 0.25. When both positions coincide p is
    // 1, which avoids a division by zero and skips the loop.
    const float way = (_ShowPrizeButtonPosition - _HidePrizeButtonPosition).magnitude();
    // A half-hidden button goes on from where it stands.
    float p = way > 0 ? (toShow->xform().localPosition() - _HidePrizeButtonPosition).magnitude() / way : 1;
    while (p < 1) {
        // buttonShowHideSpeed is in ways per second, so a full slide takes 1 / buttonShowHideSpeed
        // seconds whatever the distance. The clamp keeps a long frame from carrying the button
        // past its goal.
        p = std::min(1.0f, p + eng::Time::delta() * buttonShowHideSpeed);
        // The routine resumes here after each frame's wait, and the node may have gone in the
        // meantime.
        if (!toShow) co_return;
        toShow->xform().setLocalPosition(
            eng::Vec3::lerp(_HidePrizeButtonPosition, _ShowPrizeButtonPosition, p));
        // No wait after the last step, so a caller waiting on this routine goes on in the same
        // frame.
        if (p < 1) co_yield eng::NextFrame{};
    }
    // Needed for the case where the loop did not run: the button then still lands exactly on its
    // goal.
    if (toShow) toShow->xform().setLocalPosition(_ShowPrizeButtonPosition);
}

// The mirror of PrizeButtonShow: progress is measured from the shown position. Touch is turned off
// before the slide, so a button on its way out can't be pressed.
eng::Routine CelebrationPopup::PrizeButtonHide(eng::Ref<eng::Node> toHide) {
    if (!toHide) co_return;
    SetPrizeButtonTouch(toHide.get(), false);
    const float way = (_ShowPrizeButtonPosition - _HidePrizeButtonPosition).magnitude();
    float p = way > 0 ? (toHide->xform().localPosition() - _ShowPrizeButtonPosition).magnitude() / way : 1;
    while (p < 1) {
        p = std::min(1.0f, p + eng::Time::delta() * buttonShowHideSpeed);
        if (!toHide) co_return;
        toHide->xform().setLocalPosition(
            eng::Vec3::lerp(_ShowPrizeButtonPosition, _HidePrizeButtonPosition, p));
        if (p < 1) co_yield eng::NextFrame{};
    }
    if (toHide) toHide->xform().setLocalPosition(_HidePrizeButtonPosition);
}

// Slides a prize button out, then switches off those buy buttons that are not allowed. It does not
// switch an allowed one on; that is left to other code.
eng::Routine CelebrationPopup::PrizeButtonHide(eng::Ref<eng::Node> toHide, bool superAllowed,
                                               bool normalAllowed, bool isCheck) {
    // Recorded before the slide, so the flag is up to date while the button is still moving.
    // Callers with isCheck false leave it untouched.
    if (isCheck && BuyButtonIngame::buyMysteryBoxFromShop) canBuyMesteryNormalBoxAgain = normalAllowed;
    // Waits for the whole slide. If the node is null the inner routine ends at once, and the buy
    // buttons below are still dealt with.
    co_yield PrizeButtonHide(toHide);
    // The arguments as they were at the start, not the popup's flags now.
    if (!normalAllowed) Activate(buyMysteryButton, false);
    if (!superAllowed) Activate(goBuySuperMysteryBoxButton, false);
}

// Brings in the prize button that matches the box's origin and sends the others away, keeping
// canShowBuyButton and canShowBuyButtonSuper in step: at most one of them is set to true here. The
// slides run as separate routines, so this returns before any has finished.
void CelebrationPopup::ShowPrizeButton(CelebrationRewardOrigin origin) {
    // A layout without a button of a kind has nothing to slide.
    auto settle = [this](eng::Node* b) {
        if (b) startRoutine(PrizeButtonHide(b, false, false, false));
    };
    // Slides the button out without touching the buy buttons, unlike the settling form above,
    // which switches both off once its slide ends.
    auto plain = [this](eng::Node* b) {
        if (b) startRoutine(PrizeButtonHide(eng::Ref<eng::Node>(b)));
    };
    auto show = [this](eng::Node* b) {
        if (b) startRoutine(PrizeButtonShow(b));
    };
    // The hidden prize leaves buttons and flags exactly as they are.
    if (origin == O::WeeklyChallengeHiddenPrize) return;
    if (origin == O::MysteryBox) {
        canShowBuyButton = true;
        canShowBuyButtonSuper = false;
        show(prizeButtonNormal);
        settle(prizeButtonSuper);
        settle(prizeButtonToken);
        settle(prizeButtonMini);
    } else if (IsSuperOrigin(origin)) {
        canShowBuyButton = false;
        canShowBuyButtonSuper = true;
        show(prizeButtonSuper);
        settle(prizeButtonNormal);
        settle(prizeButtonToken);
        settle(prizeButtonMini);
    } else if (origin == O::TokenMysteryBox || origin == O::MysteryBoxMini) {
        canShowBuyButton = false;
        canShowBuyButtonSuper = false;
        // Both origins share this branch: the matching button slides in, and the other of the pair
        // slides out.
        const bool token = origin == O::TokenMysteryBox;
        show(token ? prizeButtonToken : prizeButtonMini);
        settle(prizeButtonNormal);
        plain(prizeButtonSuper);
        plain(token ? prizeButtonMini : prizeButtonToken);
    } else {
        // While boxes of a bought normal batch remain, the permission to buy again survives a
        // reward of another origin.
        if (remainingOpenMysteryBoxTimes < 1) canShowBuyButton = false;
        canShowBuyButtonSuper = false;
        settle(prizeButtonNormal);
    }
}

// True is the same as asking for a normal mystery box. False hides all four prize buttons and
// leaves the permitted buy button as it is.
void CelebrationPopup::ShowPrizeButton(bool show) {
    if (show) {
        eng::Log::warning("Show default");
        ShowPrizeButton(O::MysteryBox);
        return;
    }
    // The two flags are passed by value, so a change to them during the slide does not affect
    // which buy buttons go off at its end.
    for (eng::Node* b : {prizeButtonNormal, prizeButtonSuper, prizeButtonToken, prizeButtonMini})
        if (b) startRoutine(PrizeButtonHide(b, canShowBuyButtonSuper, canShowBuyButton, true));
}

// Hides the prize buttons and decides which box may be bought next: the normal one after a normal
// box, the super one after any super origin. Other origins just hide the buttons and leave both
// flags alone.
void CelebrationPopup::TogglePrizeButtons(CelebrationRewardOrigin origin) {
    if (origin == O::WeeklyChallengeHiddenPrize) return;
    if (origin != O::MysteryBox && !IsSuperOrigin(origin)) {
        HidePrizeButtons();
        return;
    }
    canShowBuyButton = origin == O::MysteryBox;
    canShowBuyButtonSuper = !canShowBuyButton;
    for (eng::Node* b : {prizeButtonNormal, prizeButtonSuper, prizeButtonToken})
        if (b) startRoutine(PrizeButtonHide(b, canShowBuyButtonSuper, canShowBuyButton, true));
}

void CelebrationPopup::HidePrizeButtons() {
    for (eng::Node* b : {prizeButtonNormal, prizeButtonSuper, prizeButtonToken})
        if (b) startRoutine(PrizeButtonHide(eng::Ref<eng::Node>(b)));
}

// ---- prize tables --------------------------------------------------------------------------------------

namespace {
// A box kind by its name; a value without one (every named kind has a prize table) by its number.
std::string BoxTypeName(MysteryBox::Type type) {
    // A value outside the four named cases comes out as its digits, so 7 gives "7" in the log.
    switch (static_cast<int>(type)) {
        case 0:
            return "Normal";
        case 1:
            return "Super";
        case 2:
            return "Gold";
        case 3:
            return "Video";
        default:
            return std::to_string(static_cast<int>(type));
    }
}
}  // namespace

// Opens the table of possible prizes over the popup and hides the reward boxes, the effect and the
// labels beneath it. ShowPrizeList(false) undoes this, so anything newly hidden here has to be
// brought back there.
void CelebrationPopup::ShowPrizeList(MysteryBox::Type type) {
    // The old table goes first, so two tables never stand on top of each other. This also happens
    // when the new kind turns out to have no layout.
    if (_prizeList) world().destroy(*_prizeList);
    _prizeList.reset();
    std::string layout;
    switch (type) {
        case MysteryBox::Type::Normal:
            Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowMysteryBox");
            layout = "PrizeMBPopup_Keys";
            break;
        case MysteryBox::Type::Super:
            Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowSuperMysteryBox");
            Flurry::LogEvent("Super Mystery Box prizes");
            layout = "PrizeSMBPopup_Keys";
            break;
        case MysteryBox::Type::Mini:
            layout = "PrizeMMBPopup";
            break;
        case MysteryBox::Type::Token:
            layout = "TokenMysteryBoxPrizesPopup";
            break;
        default:
            eng::Log::error("Unhandeled mysterybox type " + BoxTypeName(type));
            return;
    }
    const auto tpl = eng::Resources::loadTemplate(std::string(POPUP_PATH) + layout);
    // Tested before anything is hidden: a missing layout leaves the popup's boxes, labels and
    // touch areas as they were.
    if (!tpl) {
        eng::Log::error("CelebrationPopup: no prize table " + layout);
        return;
    }
    eng::Node& table = world().clone(*tpl, &node());
    table.activate(true);
    _prizeList = &table;
    // Bounded by both the reward count and the box list, since the two need not be equally long.
    for (int i = 0; i < _numberOfRewards && i < static_cast<int>(_rewardBox.size()); ++i)
        if (_rewardBox[static_cast<std::size_t>(i)]) _rewardBox[static_cast<std::size_t>(i)]->activate(false);
    if (_superMysteryBoxEffect) _superMysteryBoxEffect->SetVisible(false);
    // The table stands in the popup, not under a root of its own: what it stretches across the screen
    // takes the screen's size in the menus' units, and what it keeps at an edge stands at the screen's
    // top, where its own anchor no longer moves it.
    table.xform().setLocalPosition({0, 0, -30});
    // Both values are read once, so every stretched part of the table is fitted to the same screen
    // size.
    const float height = UIStretch::DesignedHeight(world());
    const float aspect = UIStretch::ScreenAspect();
    std::vector<UIStretch*> stretches;
    table.findAllInTree(stretches, true);
    for (UIStretch* s : stretches) s->Apply(height, aspect);
    std::vector<ui::Anchor*> anchors;
    table.findAllInTree(anchors, true);
    for (ui::Anchor* a : anchors) {
        eng::Xform& at = a->node().xform();
        // With the origin in the middle of the screen, half the height is the top edge: a height
        // of 960 gives y = 480. The horizontal place from the layout is kept.
        at.setLocalPosition({at.localPosition().x, height * 0.5f, 0});
        a->setEnabled(false);
    }
    // Without this a tap meant for the table could open or skip the box behind it.
    openButtonCollider.enabled = false;
    skipButtonCollider.enabled = false;
    if (ContinueLabel) ContinueLabel->node().activate(false);
    if (preOpenLabel) preOpenLabel->node().activate(false);
}

// False closes the table and restores what opening it hid. It also works with no table open, since
// each step tolerates a missing object. True opens the normal box's table.
void CelebrationPopup::ShowPrizeList(bool show) {
    if (show) {
        eng::Log::warning("Show default");
        ShowPrizeList(MysteryBox::Type::Normal);
        return;
    }
    for (int i = 0; i < _numberOfRewards && i < static_cast<int>(_rewardBox.size()); ++i)
        if (_rewardBox[static_cast<std::size_t>(i)]) _rewardBox[static_cast<std::size_t>(i)]->activate(true);
    if (_superMysteryBoxEffect) _superMysteryBoxEffect->SetVisible(true);
    if (_prizeList) world().destroy(*_prizeList);
    _prizeList.reset();
    // The open area comes back only for a box still waiting to be opened.
    openButtonCollider.enabled = !_openingBoxNow && currentBox() != nullptr && _look.openArea;
    skipButtonCollider.enabled = true;
    if (ContinueLabel) ContinueLabel->node().activate(true);
    // Unlike ContinueLabel, the pre-open label is not restored when the table closes.
    if (preOpenLabel) preOpenLabel->node().activate(false);
}

// Does nothing while the current reward came from a video box of either kind. With no current
// reward, or an index past the list, the table simply closes.
void CelebrationPopup::ClosePrizeList() {
    const auto i = static_cast<std::size_t>(_currentReward);
    // The sign is tested as well as the size because an index of -1 turns into a huge value in the
    // unsigned cast.
    if (_currentReward >= 0 && i < _rewardsToUnlock.size()) {
        const auto o = _rewardsToUnlock[i].origin;
        if (o == O::VideoMysteryBox || o == O::RealPVPVideoMysteryBox) return;
    }
    ShowPrizeList(false);
}

// ---- buying another batch ------------------------------------------------------------------------------

int CelebrationPopup::BUY_MYSTERY_BOX_TIMES() {
    // A debug count of zero or less means "not set" and gives the default. The price label and the
    // purchase both read this, so they agree on the count.
    return DebugSystemManager::OpenMysteryBoxTimes >= 1 ? DebugSystemManager::OpenMysteryBoxTimes
                                                        : DEFAULT_BUY_BOX_TIMES;
}

int CelebrationPopup::BUY_SUPER_MYSTERY_BOX_TIMES() {
    return DebugSystemManager::OpenSuperMysteryBoxTimes >= 1 ? DebugSystemManager::OpenSuperMysteryBoxTimes
                                                             : DEFAULT_BUY_BOX_TIMES;
}

namespace {
// The price of a batch, or -1 when it passes what a balance can hold (a large debug count).
int BatchPrice(int price, int times) {
    // Multiplied in 64 bits so the overflow can be seen: 500 coins times 5,000,000 is
    // 2,500,000,000, past the int limit of 2,147,483,647, and gives -1. A price of 500 for 10
    // boxes gives 5000.
    const long long total = static_cast<long long>(price) * times;
    return price < 0 || total > std::numeric_limits<int>::max() ? -1 : static_cast<int>(total);
}
}  // namespace

// Buys a batch when the coins suffice, otherwise leaves a coin offer to be opened when the popup
// closes. An unknown price or an overflowing total takes the second path too.
void CelebrationPopup::BuyMysteryBox() {
    const float now = eng::Time::time();
    // Guards against a double tap. A refused tap does not move preTime, so repeated tapping can't
    // extend the wait. The super box uses the same preTime, so a tap on one button also holds back
    // the other.
    if (now - preTime <= BUY_AGAIN_GUARD_SECONDS) return;
    preTime = now;
    const int price = TierZeroPrice(PowerupType::mysterybox);
    const int times = BUY_MYSTERY_BOX_TIMES();
    const int total = BatchPrice(price, times);
    if (price >= 0 && total >= 0 && PlayerInfo::Instance().amountOfCoins() >= total) {
        BuyMysteryBoxByTimes(times, total);
        return;
    }
    const std::string wanted = UpgradeName(PowerupType::mysterybox);
    // The name is captured by value because the callback runs after this method has returned.
    onClose = [wanted] {
        InAppManager::Instance().SetupNativePopup(12000, wanted, InAppManager::DataType::Coin);
    };
}

// Works as BuyMysteryBox does but pays in keys. When they fall short it also ends the reveal in
// progress, after storing the offer for the close.
void CelebrationPopup::BuySuperMysteryBox() {
    const float now = eng::Time::time();
    if (now - preTime <= BUY_AGAIN_GUARD_SECONDS) return;
    preTime = now;
    const int price = TierZeroPrice(PowerupType::supermysterybox);
    const int times = BUY_SUPER_MYSTERY_BOX_TIMES();
    const int total = BatchPrice(price, times);
    if (price >= 0 && total >= 0 && PlayerInfo::Instance().amountOfKeys() >= total) {
        BuySuperMysteryBoxByTimes(times, total);
        return;
    }
    const std::string wanted = UpgradeName(PowerupType::supermysterybox);
    onClose = [wanted] {
        InAppManager::Instance().SetupNativePopup(24, wanted, InAppManager::DataType::Key);
    };
    // The current reveal ends at once (there is none before the first box of a batch is shown).
    if (_rewardsToUnlock.empty() || _currentReward >= _numberOfRewards) return;
    // The routine is stopped before the clean-up, so it can't resume and touch objects that are
    // being cleared away.
    if (_revealRoutine) stopRoutine(_revealRoutine);
    _revealRoutine = 0;
    CleanUpReveal();
    _currentBragCelebrationHandler.reset();
    _FinishOpening();
}

// Sells a whole batch or nothing. The limit and the balance are both checked before the first box
// is added, so a refusal leaves coins, boxes and counts unchanged.
void CelebrationPopup::BuyMysteryBoxByTimes(int times, int totalPrice) {
    // The boxes, their price and the count against the limit reach the file in one write.
    const PlayerInfo::SaveBatch oneWrite;
    auto& online = OnlineSettings::instance();
    auto& offers = PlayerInfo::Instance().Offers();
    // With a limit of 50 and 45 already counted, 5 remain, so a batch of 10 is refused outright
    // rather than cut down to 5.
    if (online.isMysteryBoxLimited() &&
        online.getMysteryBoxLimitedNum() - offers.MysteryBoxLimitedNum() < times) {
        UIScreenController::QueueSlideIn(SlideInType::ErrorMessage, Strings::Get("CANNOT_BUY_MORE_BOX"));
        FingerReleased();
        return;
    }
    auto& p = PlayerInfo::Instance();
    if (totalPrice < 0 || totalPrice > p.amountOfCoins()) return;
    // The boxes must come before the payment, because each call compares its own price with the
    // balance. With 5000 coins and ten boxes at 500, paying first would leave 0 and every call
    // would return without adding a box.
    for (int i = 0; i < times; ++i) BuyMysteryBoxOnce();
    p.amountOfCoins(p.amountOfCoins() - totalPrice);
    // Starts the batch as far as AnyBatchRunning is concerned.
    remainingOpenMysteryBoxTimes = times;
    if (online.isMysteryBoxLimited()) offers.MysteryBoxLimitedNum(offers.MysteryBoxLimitedNum() + times);
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->DisableButton();
}

// The key-paid counterpart of BuyMysteryBoxByTimes, with the same order: checks, boxes, payment,
// counters.
void CelebrationPopup::BuySuperMysteryBoxByTimes(int times, int totalPrice) {
    const PlayerInfo::SaveBatch oneWrite;
    auto& online = OnlineSettings::instance();
    auto& offers = PlayerInfo::Instance().Offers();
    // Normal and super boxes are held to the same limit value, but each has its own count, so
    // buying one kind here does not use up the other's allowance.
    if (online.isMysteryBoxLimited() &&
        online.getMysteryBoxLimitedNum() - offers.SuperMysteryBoxLimitedNum() < times) {
        UIScreenController::QueueSlideIn(SlideInType::ErrorMessage, Strings::Get("CANNOT_BUY_MORE_BOX"));
        FingerReleased();
        return;
    }
    auto& p = PlayerInfo::Instance();
    if (totalPrice < 0 || totalPrice > p.amountOfKeys()) return;
    for (int i = 0; i < times; ++i) BuySuperMysteryBoxOnce();
    p.amountOfKeys(p.amountOfKeys() - totalPrice);
    remainingOpenSuperMysteryBoxTimes = times;
    if (online.isMysteryBoxLimited())
        offers.SuperMysteryBoxLimitedNum(offers.SuperMysteryBoxLimitedNum() + times);
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->DisableButton();
}

// Adds one box to the reward queue and reports its price to missions and logs. It takes no coins
// itself: BuyMysteryBoxByTimes charges the total after its loop, and any other caller has to
// charge as well.
void CelebrationPopup::BuyMysteryBoxOnce() {
    auto& p = PlayerInfo::Instance();
    const int price = TierZeroPrice(PowerupType::mysterybox);
    if (price < 0 || price > p.amountOfCoins()) return;
    // Spending is tallied only while the list is not empty.
    if (!MysteryBox::listMysteryBoxRovurirediz().empty())
        p.Rewards().AmountOfCoinsToOpenMysterybox(p.Rewards().AmountOfCoinsToOpenMysterybox() + price);
    Activate(buyMysteryButton, false);
    // Reported per box, so a batch of ten at 500 coins reaches the mission as ten steps of 500.
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, price);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyMysterybox, 1);
    EventLog::LogInt(EventLogType::Consume_Gold_Num_New, "mysterybox", price);
    EventLog::LogInt(EventLogType::Consume_Gold_Num_New, "Consume_Gold_Num_New", price);
    RewardManager::AddRewardToUnlock(O::MysteryBox);
}

// Like its coin counterpart this only checks the key balance; the keys are taken by
// BuySuperMysteryBoxByTimes.
void CelebrationPopup::BuySuperMysteryBoxOnce() {
    auto& p = PlayerInfo::Instance();
    const int price = TierZeroPrice(PowerupType::supermysterybox);
    if (price < 0 || price > p.amountOfKeys()) return;
    Activate(goBuySuperMysteryBoxButton, false);
    if (!MysteryBox::listSuperMysteryBoxCharacters().empty())
        p.Rewards().AmountOfKeysToOpenSuperMysterybox(p.Rewards().AmountOfKeysToOpenSuperMysterybox() +
                                                      price);
    EventLog::LogInt(EventLogType::AmountOfKeysToOpenSuperMysterybox, "AmountOfKeysToOpenSuperMysterybox",
                     price);
    RewardManager::AddRewardToUnlock(O::SuperMysteryBox);
}

// Despite its name it sells a batch of TREASURE_BOX_BATCH boxes, and TREASURE_BOX_PRICE pays for
// all of them together. The order is: room in the grid, enough keys, all draws, then rewards and
// payment.
void CelebrationPopup::BuyTreasureMysteryBoxOnce() {
    auto& treasures = TreasureMgr::Instance();
    if (treasures.IsTreasureGridFull()) {
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("TREASURE_BOX_FULL"), {"\n"}));
        return;
    }
    auto& p = PlayerInfo::Instance();
    auto& t = p.Treasures();
    if (t.treasureKey() < TREASURE_BOX_PRICE) {
        // The reveal ends at once and the treasure-key offer opens now, not when the popup hides
        // (there is no reveal to end before the first box is shown).
        if (!_rewardsToUnlock.empty() && _currentReward < _numberOfRewards) {
            // Same order as for the super box, except that the box on display is destroyed before
            // the clean-up.
            if (_revealRoutine) stopRoutine(_revealRoutine);
            _revealRoutine = 0;
            if (eng::Node* box = currentBox()) world().destroy(*box);
            CleanUpReveal();
            _FinishOpening();
        }
        InAppManager::Instance().SetupNativePopup(TREASURE_BOX_PRICE, "",
                                                  InAppManager::DataType::TreasureKey);
        return;
    }
    // The five boxes, the keys they cost, the guarantee's count and the limit's reach the file in one write.
    const PlayerInfo::SaveBatch oneWrite;
    // Draw all five first: a lottery the treasure feature has not filled sells nothing.
    std::vector<int> ids;
    // Kept so that a failed draw can be undone. If the third draw fails, the two before it have
    // already raised the count by 2, and this value puts it back.
    const int legendTimeBefore = t.treasureLegendTime();
    for (int i = 0; i < TREASURE_BOX_BATCH; ++i) {
        const int id = treasures.RandomKeyLotteryID();
        // An id below 1 means there was nothing to draw. No reward has been queued and no key
        // taken at this point, so leaving here costs the player nothing.
        if (id < 1) {
            // Nothing sold: the guarantee's count stays where it was.
            t.treasureLegendTime(legendTimeBefore);
            eng::Log::error("CelebrationPopup: the key lottery has no treasure; no legendary box sold");
            return;
        }
        ids.push_back(id);
        // The guarantee counts every box: the fifth of a batch draws with the new count.
        t.treasureLegendTime(t.treasureLegendTime() + 1);
    }
    const int reason = EventLog::CurrencyReason().codeOf(EventLog::LegendBox8Zhe);
    const int money = EventLog::CurrencyType().codeOf(EventLog::GOLDkEY);
    const int level = p.Missions().missionCompletedSum();
    // Runs only after all draws have succeeded. The reward's amount carries the treasure's id
    // here, not a quantity.
    for (const int id : ids) {
        CelebrationReward reward;
        reward.origin = O::TreasureMysteryBox;
        reward.rewardType = CelebrationRewardType::treasure;
        reward.awardTitle = Strings::Get(std::string_view("UI_LAYOUT_TREASURE_MYTH_CHEST"));
        reward.amount = id;
        EventLog::ItemMoneyFlow(EventLog::propsData().codeOf(EventLog::TREASUREID),
                                EventLog::propsId().codeOf("treasure_" + std::to_string(id)), 1,
                                TREASURE_BOX_PRICE, reason, level, money);
        RewardManager::AddRewardToUnlock(reward, true);
    }
    // Logged before the keys are taken, so the balance handed over is the one from before the
    // purchase.
    EventLog::MoneyFlow(EventLog::reduce, t.treasureKey(), TREASURE_BOX_PRICE, reason, money, level, "");
    t.treasureKey(t.treasureKey() - TREASURE_BOX_PRICE);
    p.SaveIfDirty();
    // Set to the full batch, which makes AnyBatchRunning true until the count has been run down.
    remainingOpenTreasureBoxTimes = TREASURE_BOX_BATCH;
    auto& online = OnlineSettings::instance();
    auto& offers = p.Offers();
    // The legendary boxes count against the normal boxes' limit.
    if (online.isMysteryBoxLimited())
        offers.MysteryBoxLimitedNum(offers.MysteryBoxLimitedNum() + TREASURE_BOX_BATCH);
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->DisableButton();
    EventLog::LogStr(EventLogType::Treasure, std::string(EventLog::LegendBox8Zhe),
                     eng::Culture::todayShortDate());
}

// Gives a free super box for the first share. The reward is rolled here and queued ready-made,
// unlike the bought boxes, which are queued by their origin alone.
void CelebrationPopup::AwardSuperBox() {
    // Only once the server's date is known, and only for the first share.
    if (OnlineSettings::instance().GetValue("share_systime", "").empty()) return;
    auto& prompts = PlayerInfo::Instance().Prompts();
    if (!prompts.IsFirstShowWeixinShare()) return;
    // The gift and the flag that it was given reach the file in one write.
    const PlayerInfo::SaveBatch oneWrite;
    CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Super);
    // Origin and description are set after the roll, so they replace whatever the roll put there.
    reward.origin = O::SuperMysteryBox;
    reward.description = Strings::Get("HOLIDAY_SHARE_RAWARD_TIPS");
    RewardManager::AddRewardToUnlock(reward, true);
    QueueMysteryBox();
    // Cleared last, once the gift is queued; from then on the test above turns every further call
    // away.
    prompts.IsFirstShowWeixinShare(false);
}

// Uses the same price and count functions as the purchase itself, so the label shows what a tap
// will charge, including a count changed through the debug settings.
void CelebrationPopup::FillBuyAgainPrices() {
    if (labelBuyMysteryBoxPrice)
        labelBuyMysteryBoxPrice->text =
            std::to_string(BatchPrice(TierZeroPrice(PowerupType::mysterybox), BUY_MYSTERY_BOX_TIMES()));
    if (labelBuySuperMysteryBoxPrice)
        labelBuySuperMysteryBoxPrice->text = std::to_string(
            BatchPrice(TierZeroPrice(PowerupType::supermysterybox), BUY_SUPER_MYSTERY_BOX_TIMES()));
}

// Both buttons share one spot, the same one CheckDoubleUpButtonShow uses when no doubling is
// offered.
void CelebrationPopup::ResetBoxBtnPos() {
    if (buyMysteryButton) buyMysteryButton->xform().setLocalPosition(_noVideoPosition);
    if (goBuySuperMysteryBoxButton) goBuySuperMysteryBoxButton->xform().setLocalPosition(_noVideoPosition);
}

// The super buy button's height for the screen's shape; the narrowest screens keep the layout's.
std::optional<float> CelebrationPopup::SuperBuyButtonHeight(float aspect) {
    struct Row {
        float above;
        float y;
    };
    // Sorted from the widest shape to the narrowest. The first row whose bound lies below the
    // aspect wins, so a new row has to keep the descending order.
    static constexpr Row rows[] = {{0.74f, 60},    {0.667f, 60}, {0.655f, 60},
                                   {0.624f, -180}, {0.599f, 74}, {0.561f, 92}};
    // The comparison is strict. A 3:5 screen has 0.6, which passes 0.599 and gives 74; a 9:16
    // screen has 0.5625, which passes 0.561 and gives 92; a 1:2 screen passes no row.
    for (const Row& r : rows)
        if (aspect > r.above) return r.y;
    return std::nullopt;
}

void CelebrationPopup::SetBuySuperMysteryBoxButtonPosition() {
    // The height is tested before it is used as a divisor. When no row matches, the button's
    // position is not written at all.
    const int h = eng::Screen::height();
    if (!goBuySuperMysteryBoxButton || h <= 0) return;
    const auto y = SuperBuyButtonHeight(static_cast<float>(eng::Screen::width()) / static_cast<float>(h));
    if (y) goBuySuperMysteryBoxButton->xform().setLocalPosition({0, *y, 0});
}

// ---- the double-up decision and the count-ups ------------------------------------------------------------

bool CelebrationPopup::CheckDoubleUpButtonShow(const CelebrationReward& reward) {
    // The festival case comes first and bypasses the ordinary double-up button. It returns true
    // even if the layout has no festival button, and the buy buttons keep their places.
    if (reward.birthyDayLuckyHolidayDouble) {
        _rewardToDouble = reward;
        _rewardTemplate = _labelGo;
        // A festival award: its own double-up button offers it once more.
        if (eng::Node* n = node().findChild("LuckyHolidayDouble"))
            if (auto* button = n->get<LuckyHolidayBirthdayDoubleupButton>()) button->Setup(reward, this);
        return true;
    }
    // True when neither buy button is active, a missing one counting as inactive. It is passed to
    // TryEnable and also decides where the double-up button stands.
    const bool isBuyDisable = !(buyMysteryButton && buyMysteryButton->isActiveSelf()) &&
                              !(goBuySuperMysteryBoxButton && goBuySuperMysteryBoxButton->isActiveSelf());
    auto place = [this](const eng::Vec3& at) {
        if (buyMysteryButton) buyMysteryButton->xform().setLocalPosition(at);
        if (goBuySuperMysteryBoxButton) goBuySuperMysteryBoxButton->xform().setLocalPosition(at);
    };
    // The reward and its label are recorded only after TryEnable accepts, so a refusal leaves the
    // previously recorded pair in place.
    if (!_mysteryBoxDoubleUpButton ||
        !_mysteryBoxDoubleUpButton->TryEnable(reward, DoubleUpCallbacks(), isBuyDisable)) {
        place(_noVideoPosition);
        return false;
    }
    _rewardToDouble = reward;
    _rewardTemplate = _labelGo;
    place(_hasVideoPosition);
    // Moved 70 units to the left when no buy button is active, otherwise left at the centre of its
    // parent.
    _mysteryBoxDoubleUpButton->node().xform().setLocalPosition(isBuyDisable ? eng::Vec3{-70, 0, 0}
                                                                            : eng::Vec3{0, 0, 0});
    return true;
}

// The time grows with the difference and is capped: 50,000 coins give f = 0.5 and 1.75 seconds,
// 100,000 or more give 2 seconds, both before the multiplier. A falling amount clamps to 0 and
// takes the shortest time, 1.5.
float CelebrationPopup::CalcCoinCountTime(int toAmount, int fromAmount, float countTimeMultiplier) {
    const float f = std::clamp(static_cast<float>(toAmount - fromAmount) / 100000.0f, 0.0f, 1.0f);
    return (1.5f + 0.5f * f) * countTimeMultiplier;
}

float CelebrationPopup::CountUpTime(int amount) {
    const float f = std::clamp(static_cast<float>(amount) / 100000.0f, 0.0f, 1.0f);
    return 1.5f + (4.0f - 1.5f) * f;
}
