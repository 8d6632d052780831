/*
 * Runs the treasure-hunt screens: the wheel page, its award popup, the ticket page, the prize list
 * and three small popups. LotteryRoller fixes the target cell when the button is tapped, turns the
 * wheel frame by frame, then opens the award popup and settles the draw in LotteryMgr. Closing the
 * popup makes a new wheel, refreshes the page and lets the celebration reveal the prizes waiting
 * in the reward keeper. LotteryNewPage::Instance joins these parts with the purchase callbacks,
 * and bRolling blocks the page's leaving and buying buttons during a turn.
 */
#include "events/lottery/LotteryPages.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/lottery/LotteryManager.h"
#include "events/lottery/TreasureItem.h"
#include "events/lottery/TreasureMgr.h"
#include "events/lottery/TreasureShop.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

LotteryMgr& mgr() {
    return LotteryMgr::Instance();
}

// Gives null when the root, the node at the path or the component on it is absent, so a layout may
// leave out parts; callers test the result or hand it to Set, which accepts null.
template <class T>
T* At(const eng::Node* root, std::string_view path) {
    if (!root) return nullptr;
    eng::Node* n = root->findChild(path);
    return n ? n->get<T>() : nullptr;
}

void Set(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// Each lottery event shares one type and carries today's date text; only the detail string tells
// them apart.
void LogLottery(const char* detail) {
    EventLog::LogStr(EventLogType::Lottery, detail, ProfileClock::TodayText());
}

// The cell frames of the wheel: lit under the pointer, plain elsewhere.
constexpr const char* kLit = "icon_award_collect_bg";
constexpr const char* kUnlit = "icon_award_bg";

// Skipped when no SocialManager exists yet; asking through HasInstance keeps a lottery action from
// touching the instance before it is there.
void Backup() {
    if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
}

// The prizes wait in the reward keeper (saved); the celebration reveals and pays them, then the page
// that was open comes back. Nothing while a single-prize dialog still shows its prize.
void CelebrateWaiting(const eng::Node& page) {
    // Tested first because with nothing waiting the current page must stay open instead of being
    // closed for an empty celebration.
    if (RewardManager::rewardsToUnlockCount() < 1) return;
    // The dialog's own OK button, OnTakeDlgOk, hides it and calls this again, so the celebration
    // is delayed and not lost.
    if (const eng::Node* take = page.findChild("TakeDlg"); take && take->isActiveSelf()) return;
    // The name has to be read before ClosePopup, since afterwards the current popup is no longer
    // the page to come back to.
    const std::string name = UIScreenController::GetCurrentPopupName();
    UIScreenController::ClosePopup();
    // The name is captured by value because this function has returned long before the celebration
    // closes. An empty name means no popup was open, and nothing is queued again.
    CelebrationPopup::onClose = [name] {
        if (!name.empty()) UIScreenController::QueuePopup(name);
    };
    UIScreenController::QueuePopup("CelebrationPopup");
}

}  // namespace

// Prefers a sprite named after the good itself, but only if the target's atlas really has it;
// otherwise a general icon for the type is used. A CharacterPiece with goodsId "abc" looks for
// "abc_p" and falls back to icon_random_character. With a null sprite or no atlas the fallback is
// taken at once.
std::string LotteryPrizeSprite(const GoodsInfo& good, const ui::Sprite* on) {
    const std::string own = good.goodsId + (good.goodsType == LotteryGoodType::CharacterPiece ? "_p" : "");
    if (on && on->atlas && on->atlas->sprite(own)) return own;
    switch (good.goodsType) {
        case LotteryGoodType::Coin:
            return "icon_coin";
        case LotteryGoodType::Key:
            return "icon_key";
        case LotteryGoodType::Character:
        case LotteryGoodType::CharacterPiece:
            return "icon_random_character";
        case LotteryGoodType::Hoverboard:
            return "icon_random_board";
        case LotteryGoodType::Effect:
            return "icon_effect_wing";
        case LotteryGoodType::SuperBox:
            return "icon_bigSuperMysteryBox";
        case LotteryGoodType::Lottory:
            return "treasureTickLegend";
        case LotteryGoodType::Item:
            return "icon_upgrades_scorebooster";
        default:
            break;
    }
    // Types without a case above are told apart by their goodsId; a good that matches neither name
    // still gets the gift icon, so the result is never empty.
    if (good.goodsId == "treasureKey") return "icon_treasureKey";
    if (good.goodsId == "treasureToken") return "icon_treasureToken";
    return "icon_gift";
}

// The sprite is passed to the lookup as well, because its own atlas decides whether the good's
// picture can be shown there.
void SetLotteryPrizeIcon(ui::Sprite* sprite, const GoodsInfo& good) {
    if (sprite) sprite->spriteName = LotteryPrizeSprite(good, sprite);
}

// ---- the goods cell --------------------------------------------------------------------------------------

void LotteryItem::Init(const GoodsInfo& good, bool isInstead) {
    eng::Node& n = node();
    show(n.findChild("Glow"), good.isMagic == 1);
    SetLotteryPrizeIcon(At<ui::Sprite>(&n, "Icon"), good);
    if (isInstead) {
        Set(At<ui::Label>(&n, "Name"), Strings::Get(std::string_view("UI_LAYOUT_STORE_OWNED")));
        Set(At<ui::Label>(&n, "Instead"),
            Strings::Get(std::string_view("LOTTERY_INSTEAD"), {good.InsteadName()}));
        show(n.findChild("Instead"), true);
        show(n.findChild("InsteadBg"), true);
    } else {
        Set(At<ui::Label>(&n, "Name"), good.Name());
        show(n.findChild("Instead"), false);
        show(n.findChild("InsteadBg"), false);
    }
}

void LotteryItem::registerType() {
    eng::TypeRegistry::add<LotteryItem>("LotteryItem", {});
}

// ---- the award popup
// ---------------------------------------------------------------------------------------

void LotteryAwardPopUp::Open() {
    node().activate(true);
    UpdateUI();
}

// Rebuilds the popup for the draw just made, starting on the Single view. When allOnOff is 0 the
// take-all offer is hidden and the same button becomes a plain OK, which OnAllTakeAwayBtnClick
// treats as a close.
void LotteryAwardPopUp::UpdateUI() {
    eng::Node& n = node();
    auto* label = At<ui::Label>(&n, "Single/TakeAll/Label");
    const bool offer = mgr().allOnOff != 0;
    show(n.findChild("Single/Others"), offer);
    show(n.findChild("Single/Tip1"), offer);
    show(n.findChild("Single/Tip2"), offer);
    if (offer) {
        Set(label, Strings::Get(std::string_view("UI_LAYOUT_LOTTERY_TAKE_ALL")));
        UpdateGetOneAwardUI();
    } else {
        Set(label, Strings::Get(std::string_view("OK")));
    }
    show(n.findChild("Single"), true);
    show(n.findChild("All"), false);
    InitAwardGrid(false);
}

// Called only while the take-all is offered; btnType picks the button's text and changes nothing
// about what the button does. Values other than 1 and 2 show the collect text.
void LotteryAwardPopUp::UpdateGetOneAwardUI() {
    auto* label = At<ui::Label>(&node(), "Single/TakeAll/Label");
    const int type = mgr().btnType;
    Set(label, type == 1   ? Strings::Get(std::string_view("UI_LAYOUT_LOTTERY_TAKE_ALL"))
               : type == 2 ? Strings::Get(std::string_view("LOTTERY_TAKE_ALL_FOR_28"))
                           : Strings::Get(std::string_view("AWARDS_COLLECT_BUTTON_TEXT")));
}

// Fills both views in one pass: the All grid gets the whole wheel, Single gets the drawn good in
// Won and the rest in Others. PaysInstead is asked here, so this must run before the draw is paid;
// afterwards a character just won would already count as owned.
void LotteryAwardPopUp::InitAwardGrid(bool) {
    const auto& wheel = mgr().LotteryGoodsList;
    if (wheel.empty()) {
        eng::Log::error("LotteryPage： mLotteryIDList == null)");
        return;
    }
    eng::Node& n = node();
    const int won = mgr().AwardGoodsIndex;
    int other = 0;
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        const GoodsInfo& good = wheel[i];
        const bool isInstead = LotteryMgr::PaysInstead(good);
        auto* all = At<LotteryItem>(&n, "All/Grid/Cell" + std::to_string(i));
        if (all)
            all->Init(good, isInstead);
        else
            eng::Log::error("LotteryPage ：lotteryItem == null");
        if (static_cast<int>(i) == won) {
            if (auto* cell = At<LotteryItem>(&n, "Single/Won")) cell->Init(good, isInstead);
            continue;
        }
        // The cells under Others are numbered without a gap: if cell 3 was won, wheel goods 0 to 2
        // go to cells 0 to 2 and goods 4 to 7 to cells 3 to 6. They show their names even when
        // owned.
        if (auto* cell = At<LotteryItem>(&n, "Single/Others/Cell" + std::to_string(other)))
            cell->Init(good, false);
        ++other;
    }
}

// Ends this wheel. The page is refreshed before the celebration because that refresh may pay a
// milestone and open TakeDlg, in which case CelebrateWaiting holds back until the dialog is
// confirmed.
void LotteryAwardPopUp::Close() {
    node().activate(false);
    mgr().RandomAwardGoods();
    if (LotteryNewPage::Instance) {
        LotteryNewPage::Instance->UpdateUI();
        CelebrateWaiting(LotteryNewPage::Instance->node());
    }
}

void LotteryAwardPopUp::OnClickClose() {
    LogLottery("LotteryAllTakeClose");
    if (mgr().allOnOff == 0) {
        Close();
        return;
    }
    // With the offer on, closing only hides the popup and asks for confirmation. The wheel must
    // stay as it is, since OnAllTakeCancel can bring the popup back with the same goods.
    node().activate(false);
    if (page) page->ShowAllTakeDlg(true);
}

void LotteryAwardPopUp::OnAllTakeAwayBtnClick() {
    if (mgr().allOnOff == 0) {
        Close();
        return;
    }
    LogLottery("LotteryAllTakeClick");
    // Armed before the purchase starts: PayAllTake pays only an armed wheel, so a success answered
    // at once already finds the mark.
    mgr().ArmAllTake();
    InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier79), "", 0, false, nullptr,
                                      "LotteryNewPage");
}

// Runs on a successful purchase. The goods are paid before the backup so that the backup contains
// them, then the popup changes to the All grid, which InitAwardGrid filled when it opened.
void LotteryAwardPopUp::AllTakeAwayBtnClickCallBack() {
    if (!mgr().PayAllTake()) return;  // nothing armed: a repeated or late answer pays nothing
    LogLottery("LotteryAllTakeClickSuccess");
    Backup();
    show(node().findChild("Single"), false);
    show(node().findChild("All"), true);
}

void LotteryAwardPopUp::registerType() {
    eng::TypeRegistry::add<LotteryAwardPopUp>("LotteryAwardPopUp", {});
}

// ---- the wheel
// ------------------------------------------------------------------------------------------------

float LotteryRoller::Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// The angle runs from the cell lit before the roll to the target plus three full turns. From cell
// 2 to cell 5 it goes from 90 to 225 + 1080 = 1305; at half time it is 90 + 0.875 * 1215, about
// 1153.
float LotteryRoller::AngleAt(float ratio) const {
    return startAngle_ + Ease(ratio) * (targetAngle_ - startAngle_);
}

// Folds an angle of many turns into cells 0 to 7 of 45 degrees each: 1153 leaves 73, which is cell
// 1, and 1305 leaves 225, cell 5. The remainder of a negative angle is negative in C++, hence the
// added 360: -50 becomes 310, cell 6.
int LotteryRoller::CellOf(float angle) {
    const int whole = static_cast<int>(angle) % 360;
    return (whole < 0 ? whole + 360 : whole) / 45;
}

// Turns the wheel back upright and sets the button for the next draw: the ticket icon and number
// are shown only once today's free draw is used.
void LotteryRoller::InitRoll() {
    if (eng::Node* wheel = node().findChild("Wheel")) wheel->xform().setLocalEulerAngles({0, 0, 0});
    const bool free = PlayerInfo::Instance().Prizes().isTodayLottery();
    show(node().findChild("RollButton/TicketIcon"), !free);
    show(node().findChild("RollButton/TicketNum"), !free);
    Set(At<ui::Label>(&node(), "RollButton/Label"),
        free ? Strings::Get(std::string_view("UI_LAYOUT_LOTTERY_FREE_ROLL"))
             : Strings::Get(std::string_view("LOTTERY_ROLL")));
}

void LotteryRoller::InitItems() {
    // Offline, or before the configuration came, the wheel stays empty: there is no pool to ask for.
    if (mgr().LotteryGoodsList.empty()) return;
    const auto& pool = mgr().GetAwardPoolList();
    // The layout has one node per wheel cell, so a pool of another size is refused before any cell
    // is changed.
    if (pool.size() != LotteryMgr::kWheelSize) {
        eng::Log::error("LotteryRoller ： mLotteryIDList.Count != mLotItems.Length");
        return;
    }
    mLotteryIDList = pool;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        eng::Node* cell = node().findChild("Wheel/Cell" + std::to_string(i));
        if (!cell) {
            eng::Log::error("LotteryRoller ： mLotItems length is error!");
            return;
        }
        Set(At<ui::Label>(cell, "LotItemLab"), pool[i].Name());
        SetLotteryPrizeIcon(At<ui::Sprite>(cell, "LotItemItem"), pool[i]);
        show(cell->findChild("tubiaofaguang_EF"), pool[i].isMagic == 1);
        // The frame follows preSelectIndex, which outlives a change of wheel; the cell lit last
        // stays lit and the next roll starts from it.
        if (auto* bg = At<ui::Sprite>(cell, "bg"))
            bg->spriteName = static_cast<int>(i) == preSelectIndex ? kLit : kUnlit;
    }
}

void LotteryRoller::UpdateUI() {
    InitRoll();
    InitItems();
    bRolling = false;
}

// Starts a roll without charging: the ticket or free draw is only taken by SettleDraw in Finish.
// The free draw is used before tickets, and with neither the tap starts a ticket purchase instead
// of a roll.
void LotteryRoller::OnRollBtnClick() {
    if (bRolling) return;
    PlayerInfoPrizes& prizes = PlayerInfo::Instance().Prizes();
    const bool free = prizes.isTodayLottery();
    if (!free && prizes.lotteryTickNum() < 1) {
        LogLottery("LotteryBuy1TicketClick");
        LotteryNewPage::BuyTicket(std::string(InAppData::inAppTier78));
        return;
    }
    // A wheel whose goods have not come (no answer from the server yet) has nothing to draw from: the
    // tap says so and charges nothing.
    if (!mgr().WheelReady()) {
        eng::Log::info("LotteryRoller: the wheel has no goods yet; nothing rolled");
        UIScreenController::QueueMessage(Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")), 2.0f,
                                         true);
        return;
    }
    // The cell first: a wheel that cannot draw neither turns nor charges.
    const int target = mgr().CalAwardGoodsId();
    const GoodsInfo* good = target < 0 ? nullptr : mgr().GetAwardGoodinfo(target);
    if (!good || !LotteryMgr::CanPayGood(*good)) {
        eng::Log::warning("LotteryRoller: no cell can be drawn or paid; nothing rolled");
        return;
    }
    // Remembered from the moment of the tap and handed to SettleDraw later, so the draw is settled
    // as the kind it was started as, even if the day changes while the wheel turns.
    freeRoll = free;
    targetIndex = target;
    startAngle_ = static_cast<float>(preSelectIndex) * 45.0f;
    // The extra 1080 degrees are three whole turns, which leave the final cell unchanged and keep
    // the movement forward even when the target is below the starting cell.
    targetAngle_ = static_cast<float>(targetIndex) * 45.0f + 1080.0f;
    bRolling = true;
    phase_ = Phase::Turning;
    elapsed_ = 0;
    sinceStep_ = kStepSeconds;  // the first step happens at once
}

// Moves the lit frame from the previous cell to this one. The early return also protects the
// frame: without it the same cell would be lit and then set plain by the second half.
void LotteryRoller::Highlight(int cell) {
    if (cell == preSelectIndex) return;
    if (auto* bg = At<ui::Sprite>(&node(), "Wheel/Cell" + std::to_string(cell) + "/bg"))
        bg->spriteName = kLit;
    if (auto* old = At<ui::Sprite>(&node(), "Wheel/Cell" + std::to_string(preSelectIndex) + "/bg"))
        old->spriteName = kUnlit;
    preSelectIndex = cell;
}

// Advances the roll through Turning, Resting and Finish. Time adds up on each call, but the wheel
// moves only every kStepSeconds, which gives it a ticking motion.
void LotteryRoller::Step(float dt) {
    if (phase_ == Phase::None) return;
    if (phase_ == Phase::Turning) {
        elapsed_ += dt;
        sinceStep_ += dt;
        if (elapsed_ <= m_duringTime) {
            if (sinceStep_ >= kStepSeconds) {
                sinceStep_ = 0;
                const float angle = AngleAt(elapsed_ / m_duringTime);
                if (eng::Node* wheel = node().findChild("Wheel"))
                    wheel->xform().setLocalEulerAngles({0, 0, -angle});
                Highlight(CellOf(angle));
            }
            return;
        }
        // The last step usually falls before the end of the easing and may have lit a neighbouring
        // cell, so the target is lit explicitly; the lit cell then agrees with the prize being
        // paid.
        Highlight(targetIndex);
        phase_ = Phase::Resting;
        rest_ = 0;
        return;
    }
    // Holds the lit target for kRestSeconds so the player can see where the wheel stopped before
    // the popup covers it.
    rest_ += dt;
    if (rest_ >= kRestSeconds) Finish();
}

void LotteryRoller::Finish() {
    // Cleared first so that later frames leave Step at once and a roll is settled a single time.
    phase_ = Phase::None;
    // Opened before SettleDraw on purpose: the popup asks whether the good is owned, and after
    // payment a board just won would be shown as already owned with its substitute. Without a page
    // the popup is skipped and the draw is still settled.
    if (LotteryPage_LotteryPage)
        if (auto* award = LotteryPage_LotteryPage->award()) award->Open();
    LogLottery(freeRoll ? "LotteryFreeClick" : "LotteryTicketClick");
    mgr().SettleDraw(targetIndex, freeRoll);
    // The backup follows the settlement so that it holds the charged draw and its prize; bRolling
    // is released last.
    Backup();
    bRolling = false;
}

// Uses unscaled time, so slowing or stopping the game's time scale does not hold up a roll.
void LotteryRoller::update() {
    Step(eng::Time::unscaledDelta());
}

void LotteryRoller::registerType() {
    eng::TypeRegistry::add<LotteryRoller>("LotteryRoller", {});
}

// ---- the page
// ----------------------------------------------------------------------------------------------------

eng::Node* LotteryNewPage::Find(std::string_view path) const {
    return node().findChild(path);
}

LotteryRoller* LotteryNewPage::roller() const {
    return At<LotteryRoller>(&node(), "Roller");
}

LotteryAwardPopUp* LotteryNewPage::award() const {
    return At<LotteryAwardPopUp>(&node(), "AwardPopup");
}

bool LotteryNewPage::rolling() const {
    const auto* r = roller();
    return r && r->bRolling;
}

// Does nothing if either lottery page is on screen, because the ticket page uses the same
// Instance.
void LotteryNewPage::Open() {
    if (Instance && Instance->node().isActiveSelf()) return;
    UIScreenController::QueuePopup("LotteryNewPage");
}

void LotteryNewPage::Init() {
    UIPopUpScreen::Init();
    Instance = this;
    if (auto* r = roller()) r->LotteryPage_LotteryPage = this;
    if (auto* a = award()) a->page = this;
}

// Another page may have taken Instance over by now, so it is cleared only by the page it points
// to.
void LotteryNewPage::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Claims Instance and the back links again on each showing, since the wheel page and the ticket
// page share the one pointer and the purchase callbacks must reach the page on screen.
void LotteryNewPage::Show() {
    UIPopUpScreen::Show();
    Instance = this;
    if (auto* r = roller()) r->LotteryPage_LotteryPage = this;
    if (auto* a = award()) a->page = this;
    InitAwardPanel(true);
    if (auto* r = roller()) r->UpdateUI();
}

// The refresh after a draw: counts, reached milestones and a new wheel, while the milestone names
// and icons from Show are kept.
void LotteryNewPage::UpdateUI() {
    InitAwardPanel(false);
    if (auto* r = roller()) r->UpdateUI();
}

// Fills the head of the page and then pays reached milestones, so a mere refresh can grant prizes.
// With isNew the names and icons are written first, and reached milestones then replace the name
// with the "claimed" text. With fewer than four milestones it returns after the counts.
void LotteryNewPage::InitAwardPanel(bool isNew) {
    LotteryMgr& m = mgr();
    PlayerInfo& p = PlayerInfo::Instance();
    if (!m.lotteryimage.empty())
        if (auto* title = At<ui::Picture>(&node(), "Head/TitleImage")) {
            // The one picture loader; made here only when nothing made it before.
            AsyncImageDownload* images = AsyncImageDownload::Instance;
            if (!images) images = &AsyncImageDownload::CreateSingleton();
            images->SetAsyncImage(kActivityPictures + m.lotteryimage, title);
        }
    const int times = p.Prizes().LotteryTimes();
    Set(At<ui::Label>(&node(), "Head/TipsTotelTimes"),
        Strings::Get(std::string_view("LOTTERY_TOTAL_TIMES"), {std::to_string(times)}));
    Set(At<ui::Label>(&node(), "Head/TicketLabel"), std::to_string(p.Prizes().lotteryTickNum()));
    const auto& milestones = m.AccumulatedAwards;
    if (milestones.size() < 4) return;
    // Here a milestone's probability is the number of draws it needs. With milestones at 10, 30,
    // 60 and 100 and 35 draws made, next starts at 10, the second cell raises it to 60, and 60 -
    // 35 = 25 is shown as remaining. Below the first milestone the starting value stands.
    int next = milestones[0].probability;
    for (int i = 0; i < 4; ++i) {
        const GoodsInfo& g = milestones[static_cast<std::size_t>(i)];
        eng::Node* cell = Find("Head/Milestone" + std::to_string(i));
        if (!cell) continue;
        if (isNew) {
            auto* lab = At<ui::Label>(cell, "LotItemLab");
            auto* icon = At<ui::Sprite>(cell, "LotItemItem");
            if (!lab || !icon) eng::Log::error("LotteryRoller ： Can't get Item's component.");
            Set(lab, g.Name());
            SetLotteryPrizeIcon(icon, g);
            show(cell->findChild("tubiaofaguang_EF"), g.isMagic == 1);
        }
        Set(At<ui::Label>(cell, "Times"),
            Strings::Get(std::string_view("LOTTERY_MILESTONE_TIMES"), {std::to_string(g.probability)}));
        if (times >= g.probability) {
            Set(At<ui::Label>(cell, "LotItemLab"),
                Strings::Get(std::string_view("UI_LAYOUT_INVITE_CLAIMED")));
            if (i < 3 && times < milestones[static_cast<std::size_t>(i) + 1].probability)
                next = milestones[static_cast<std::size_t>(i) + 1].probability;
        }
    }
    if (times < milestones[3].probability) {
        Set(At<ui::Label>(&node(), "Head/AccumulateTimes"), std::to_string(next - times));
    } else {
        Set(At<ui::Label>(&node(), "Head/Milestone3/Times"),
            Strings::Get(std::string_view("UI_LAYOUT_INVITE_CLAIMED")));
        Set(At<ui::Label>(&node(), "Head/AccumulateTimes"), "0");
    }
    // Every milestone reached beyond the last one taken is paid, each stored before its prize.
    const auto paid = m.PayReachedMilestones();
    // Several milestones can be paid in one go, for example after a new configuration; the dialog
    // shows the last of them, and the others appear in the celebration from the reward keeper.
    if (!paid.empty())
        OpenTakeDlg(milestones[static_cast<std::size_t>(paid.back().first)], paid.back().second);
}

// Shows a milestone prize that has already been paid. The caller passes isInstead from the payment
// itself, because asking about ownership now would report a newly granted character as owned.
void LotteryNewPage::OpenTakeDlg(const GoodsInfo& good, bool isInstead) {
    eng::Node* dlg = Find("TakeDlg");
    if (!dlg) return;
    show(dlg->findChild("EffectObj"), good.isMagic == 1);
    SetLotteryPrizeIcon(At<ui::Sprite>(dlg, "ItemSprite"), good);
    if (isInstead) {
        Set(At<ui::Label>(dlg, "ItemLabel"), Strings::Get(std::string_view("UI_LAYOUT_STORE_OWNED")));
        Set(At<ui::Label>(dlg, "Instead"),
            Strings::Get(std::string_view("LOTTERY_INSTEAD"), {good.InsteadName()}));
        show(dlg->findChild("Instead"), true);
    } else {
        Set(At<ui::Label>(dlg, "ItemLabel"), good.Name());
        show(dlg->findChild("Instead"), false);
    }
    dlg->activate(true);
}

void LotteryNewPage::ShowAllTakeDlg(bool on) {
    show(Find("AllTakeDlg"), on);
}

// Leaving is refused during a roll, as the draw is not settled until the wheel has stopped.
void LotteryNewPage::OnCloseClick() {
    if (!rolling()) UIScreenController::ClosePopup();
}

void LotteryNewPage::OnClickBuyTicketClick() {
    if (rolling()) return;
    UIScreenController::ClosePopup();
    TreasureCoinsUI::Open();
}

void LotteryNewPage::OnClickTicketPage() {
    if (rolling()) return;
    UIScreenController::ClosePopup();
    LotteryPage::Open();
}

// The node is activated before its list is built; UpdateUI builds the cells on the first opening
// and returns at once later.
void LotteryNewPage::OnClickAwardShow() {
    if (rolling()) return;
    eng::Node* list = Find("TotelAwarksDlg");
    if (!list) return;
    list->activate(true);
    if (auto* dlg = list->get<TotelTimeAwarkDlg>()) dlg->UpdateUI();
}

void LotteryNewPage::OnRollBtnClick() {
    if (auto* r = roller()) r->OnRollBtnClick();
}

void LotteryNewPage::OnAwardConfirm() {
    if (auto* a = award()) a->OnConfirmBtnClick();
}

void LotteryNewPage::OnAwardClose() {
    if (auto* a = award()) a->OnClickClose();
}

void LotteryNewPage::OnAwardTakeAll() {
    if (auto* a = award()) a->OnAllTakeAwayBtnClick();
}

// Confirms giving up the other goods: the drawn prize is already settled, so only a new wheel is
// made. UpdateUI comes before the celebration for the same reason as in LotteryAwardPopUp::Close.
void LotteryNewPage::OnAllTakeOk() {
    ShowAllTakeDlg(false);
    mgr().RandomAwardGoods();
    UpdateUI();
    LogLottery("LotteryAllTakeClose");
    CelebrateWaiting(node());
}

// Only activates the popup again instead of calling Open, which would rebuild the cells after the
// payment and show the prize just won as owned.
void LotteryNewPage::OnAllTakeCancel() {
    ShowAllTakeDlg(false);
    if (auto* a = award()) a->node().activate(true);
    LogLottery("LotteryAllTakeSureCancel");
}

void LotteryNewPage::OnTakeDlgOk() {
    show(Find("TakeDlg"), false);
    CelebrateWaiting(node());
}

void LotteryNewPage::OnPrizeListOk() {
    show(Find("TotelAwarksDlg"), false);
}

void LotteryNewPage::BuyTicket(const std::string& ticket) {
    InAppManager::Instance().BuyInApp(ticket, "", 0, false, nullptr, "LotteryNewPage");
}

// Shows the ticket count as the profile has it now and adds none itself, so the purchase must be
// credited before this is called.
void LotteryNewPage::BuyTicketCallback() {
    Set(At<ui::Label>(&node(), "Head/TicketLabel"),
        std::to_string(PlayerInfo::Instance().Prizes().lotteryTickNum()));
}

// The popup's handler makes the backup itself, hence the return; the path below does both steps
// for a purchase that succeeds after the page was closed.
void LotteryNewPage::BuyAllTakeCallback() {
    if (Instance) {
        if (auto* a = Instance->award()) {
            a->AllTakeAwayBtnClickCallBack();
            return;
        }
    }
    // The page is gone: the goods of the armed wheel are still paid, once.
    if (mgr().PayAllTake()) Backup();
}

void LotteryNewPage::registerType() {
    using P = LotteryNewPage;
    eng::TypeRegistry::add<P>("LotteryNewPage", {UISCREEN_FIELDS(P)});
}

// ---- the ticket page
// ---------------------------------------------------------------------------------------------

void LotteryPage::Open() {
    if (Instance && Instance->node().isActiveSelf() && dynamic_cast<LotteryPage*>(Instance)) return;
    UIScreenController::QueuePopup("LotteryPage");
}

void LotteryPage::OnClickBuyTicketClick() {
    if (rolling()) return;
    LogLottery("LotteryBuy3TicketClick");
    BuyTicket(std::string(InAppData::inAppTier77));
}

void LotteryPage::registerType() {
    using P = LotteryPage;
    eng::TypeRegistry::add<P>("LotteryPage", {UISCREEN_FIELDS(P)});
}

// ---- the prize list
// ------------------------------------------------------------------------------------------------

void TotelTimeAwarkDlg::UpdateUI() {
    if (isUpdate) return;
    for (const auto* list :
         {&mgr().GoodsListQualityLv1, &mgr().GoodsListQualityLv2, &mgr().GoodsListQualityLv3})
        for (const GoodsInfo& g : *list) AddItem2Grid(g);
    eng::Node* part1 = node().findChild("Part1");
    eng::Node* part2 = node().findChild("Part2");
    // Each part sits below the rows of the part before it, at 55 units a row. Two rows of
    // characters put Part1 at 150 - 110 = 40, one row of boards puts Part2 at 40 - 30 - 55 = -45,
    // and three rows there make the background 165 + 180 + 45 = 390 high.
    const float y1 = 150.0f - 55.0f * static_cast<float>(Rows(num[0]));
    const float y2 = y1 - 30.0f - 55.0f * static_cast<float>(Rows(num[1]));
    if (part1) part1->xform().setLocalPosition({0, y1, 0});
    if (part2) part2->xform().setLocalPosition({0, y2, 0});
    if (auto* bg = At<ui::Sprite>(&node(), "Bg"))
        bg->height = static_cast<int>(55.0f * static_cast<float>(Rows(num[2])) + 180.0f - y2);
    isUpdate = true;
}

// Characters go to the first grid, boards to the second and all other types to the third. The
// index is the good's place within its grid, so goods keep the order of the quality lists.
void TotelTimeAwarkDlg::AddItem2Grid(const GoodsInfo& goodsinfo) {
    const int grid = goodsinfo.goodsType == LotteryGoodType::Character    ? 0
                     : goodsinfo.goodsType == LotteryGoodType::Hoverboard ? 1
                                                                          : 2;
    static constexpr const char* kGrids[] = {"Part0/Grid", "Part1/Grid", "Part2/Grid"};
    eng::Node* parent = node().findChild(kGrids[grid]);
    const int index = num[grid]++;
    const auto tpl = parent ? eng::Resources::loadTemplate(kItemPath) : nullptr;
    if (!tpl) return;
    eng::Node& cell = parent->world().clone(*tpl, parent);
    cell.activate(true);
    // Four columns 120 apart: index 5 is column 1 of row 1, so x = 120 - 180 = -60 and y = -55.
    cell.xform().setLocalPosition(
        {static_cast<float>(index % 4) * 120.0f - 180.0f, -55.0f * static_cast<float>(index / 4), 0});
    if (auto* item = cell.get<LotteryItem>())
        item->Init(goodsinfo, false);
    else
        eng::Log::error("LotteryPage ：lotteryItem == null");
}

void TotelTimeAwarkDlg::registerType() {
    eng::TypeRegistry::add<TotelTimeAwarkDlg>("TotelTimeAwarkDlg", {});
}

// ---- the information popups
// ---------------------------------------------------------------------------------------

void TreasureInfoPopup::ShowTreasureInfo(int treasureId) {
    m_treasureId = treasureId;
    if (!TreasureMgr::Instance().GetTreasureConfigByKey(treasureId)) return;
    if (UIScreenController::GetCurrentPopupName() == "TreasureInfoPopup") return;
    UIScreenController::QueuePopup("TreasureInfoPopup", true);
}

void TreasureInfoPopup::Show() {
    UIPopUpScreen::Show();
    if (auto* cell = At<TreasureItem>(&node(), "Cell")) cell->InitData(m_treasureId, false, -1, false);
    Set(At<ui::Label>(&node(), "Desc"), TreasureMgr::Instance().GetAdditionInfo(m_treasureId));
}

void TreasureInfoPopup::Hide() {
    UIPopUpScreen::Hide();
    m_treasureId = 0;
}

void TreasureInfoPopup::registerType() {
    using P = TreasureInfoPopup;
    eng::TypeRegistry::add<P>("TreasureInfoPopup", {UISCREEN_FIELDS(P)});
}

void TreasureProbabilityPopup::CloseHandler() {
    UIScreenController::ClosePopup();
}

void TreasureProbabilityPopup::registerType() {
    using P = TreasureProbabilityPopup;
    eng::TypeRegistry::add<P>("TreasureProbabilityPopup", {UISCREEN_FIELDS(P)});
}

// Takes one award off the shared queue, first in, first out, so each showing handles a single
// award. front on an empty queue is undefined, which is why hasAward is decided first.
void ParticipatePopup::Show() {
    UIPopUpScreen::Show();
    auto& queue = LotteryManager::Instance().award;
    hasAward = !queue.empty();
    if (hasAward) {
        awardType = queue.front();
        queue.pop_front();
    }
}

void ParticipatePopup::OnClick() {
    // Without a queued award there is nothing to report: the popup only closes.
    if (hasAward) NoticeOnlineSetting::instance().SendUserId(std::to_string(awardType));
    // Cleared after sending so that a second tap before the popup has gone does not report the
    // same award again.
    hasAward = false;
    UIScreenController::ClosePopup();
}

void ParticipatePopup::registerType() {
    using P = ParticipatePopup;
    eng::TypeRegistry::add<P>("ParticipatePopup", {UISCREEN_FIELDS(P)});
}

namespace lotterypages {
// Registers all the component types defined here in one call; a new one needs its own line.
void registerTypes() {
    LotteryItem::registerType();
    LotteryAwardPopUp::registerType();
    LotteryRoller::registerType();
    LotteryNewPage::registerType();
    LotteryPage::registerType();
    TotelTimeAwarkDlg::registerType();
    TreasureInfoPopup::registerType();
    TreasureProbabilityPopup::registerType();
    ParticipatePopup::registerType();
}
}  // namespace lotterypages
