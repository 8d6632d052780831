#include "events/welfare/WelfareLotteryControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/welfare/WelfareTurntable.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "run/control/Game.h"
#include "shop/store/Currencys.h"
#include "shop/store/StoreOfferPopups.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using T = LotteryGoodType;

LuckyRollInfo& board() {
    return LuckyRollManager::Instance().info;
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

}  // namespace

// ---- a slot ---------------------------------------------------------------------------------------------

void WelfareLotteryItem::Init(const LuckyRollAward& award, bool isUse) {
    goodsinfo = award;
    IsUse(isUse);
    if (labelName) labelName->text = award.goodsName;
    if (spriteIcon && !award.goodsIcon.empty()) spriteIcon->spriteName = award.goodsIcon;
}

void WelfareLotteryItem::IsUse(bool value) {
    show(spriteSelection, value || (goodsinfo && LuckyRollInfo::HasUse(*goodsinfo)));
}

void WelfareLotteryItem::remapReferences(const eng::CloneMap& map) {
    labelName = map.map(labelName);
    spriteIcon = map.map(spriteIcon);
    spriteSelection = map.map(spriteSelection);
}

void WelfareLotteryItem::registerType() {
    using C = WelfareLotteryItem;
    eng::TypeRegistry::add<C>("WelfareLotteryItem", {ENG_FIELD(C, labelName), ENG_FIELD(C, spriteIcon),
                                                     ENG_FIELD(C, spriteSelection)});
}

// ---- the page --------------------------------------------------------------------------------------------

float WelfareLotteryControl::SpeedCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

int WelfareLotteryControl::SlotAt(float angle, int count) {
    if (count <= 0) return 0;
    const int a = ((static_cast<int>(angle) % 360) + 360) % 360;
    return (a / 30) % count;
}

void WelfareLotteryControl::onEnable() {
    if (items.empty())
        for (int i = 0; i < LuckyRollInfo::kSlots; ++i)
            if (eng::Node* n = node().findChild("Ring/Item" + std::to_string(i)))
                if (auto* item = n->get<WelfareLotteryItem>()) items.push_back(item);
    currentDay = ProfileClock::NowLocal().Day();
    UpdateData();
}

void WelfareLotteryControl::onDisable() {
    // Hiding ends a run; a prize marked at payout is already paid, an unfinished run charges nothing.
    islottery = false;
    running_ = false;
    holdLeft_ = -1;
    lotteryNum = 0;
    keys_.reset();
}

void WelfareLotteryControl::UpdateTreasure(int keys) {
    if (eng::Node* n = node().findChild("Keys"))
        if (auto* l = n->get<ui::Label>()) l->text = std::to_string(keys);
}

void WelfareLotteryControl::UpdateData() {
    PlayerInfoTreasures& t = PlayerInfo::Instance().Treasures();
    keys_ = t.treasureListening.subscribeScoped([this](int keys) { UpdateTreasure(keys); });
    UpdateTreasure(t.treasureKey());
    const auto& list = board().RealList();
    for (std::size_t i = 0; i < items.size() && i < list.size(); ++i)
        items[i]->Init(list[i], board().IsUseLuckyDraw(static_cast<int>(i)));
    UpdateState();
}

void WelfareLotteryControl::RefreshData() {
    board().InitLuckyRollData();
    UpdateData();
}

void WelfareLotteryControl::UpdateState() {
    const bool can = board().CanLuckyDraw(1);
    show(node().findChild("BackOpen"), can);
    show(node().findChild("BackDone"), !can);
    m_isFree = LuckyRollManager::Instance().IsFree();
    show(node().findChild("Draw/Free"), m_isFree);
    show(node().findChild("Draw/Price"), !m_isFree);
    if (eng::Node* n = node().findChild("Draw/Price/Label"))
        if (auto* l = n->get<ui::Label>())
            l->text = std::to_string(LuckyRollManager::Instance().CurrentLotteryPrice());
    show(node().findChild("Draw"), true);
    show(node().findChild("Video"), false);
}

void WelfareLotteryControl::Tip(const std::string& text) {
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip, text);
}

void WelfareLotteryControl::OnClickLottery1() {
    const double now = eng::Time::realtimeSinceStartup();
    if (!board().CanLuckyDraw(1)) {
        if (now >= timeTips + waitTipTime) {
            timeTips = now;
            Tip(Strings::Get(std::string_view("WELFARE_LOTTERY_NO_TIP")));
        }
        return;
    }
    if (HasLotter()) return;
    const int price = LuckyRollManager::Instance().CurrentLotteryPrice();
    if (!m_isFree) {
        // Too few treasure keys: the message offers the pack that covers the draw's price.
        if (!Currencys::HasEnough(Currencys::CurrencyType::treasureKey, price, false)) {
            eng::Node* host = &node();
            while (host->parent() && !host->get<UIScreen>()) host = host->parent();
            BuyMessage::Offer(host->get<UIScreen>() ? *host : node(), price);
            return;
        }
        lotteryPrice = lotteryMax = price;
        EventLog::LogStr(EventLogType::LuckyRoll, "LuckyRoll", "LuckyRoll_ONE");
    } else {
        lotteryPrice = lotteryMax = 0;
    }
    lotteryOne = true;
    lotteryNum = 1;
    StartLottery();
}

void WelfareLotteryControl::OnClickVideo() {
    // A watched video makes an ordinary draw click, with its checks.
    OnClickLottery1();
}

void WelfareLotteryControl::OnClickAddCoinAmount() {
    if (HasLotter()) return;
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("TreasureCoinsUI");
    WelfarePopup::NeedShowType = WelfareType::Lottery;
}

void WelfareLotteryControl::StartLottery() {
    UpdateState();
    if (lotteryNum <= 0 || islottery) return;
    const std::optional<int> index = board().LotteryRandIndex();
    if (!index ||
        !WelfareTurntablePanel::PrizeNameValid(board().RealList()[static_cast<std::size_t>(*index)])) {
        eng::Log::error(
            "WelfareLotteryControl: no prize that can be paid is left to draw; the draw does not start");
        lotteryNum = 0;
        return;
    }
    targetIndex = *index;
    --lotteryNum;
    islottery = true;
    running_ = true;
    runTime_ = 0;
    stepLeft_ = 0;
    startAngle_ = static_cast<float>(preSelectIndex * 30);
    targetAngle_ = static_cast<float>(targetIndex * 30 + 1080);
    show(node().findChild("Selection"), true);
}

void WelfareLotteryControl::MoveFrame(int slot) {
    if (slot < 0 || slot >= static_cast<int>(items.size())) return;
    if (eng::Node* frame = node().findChild("Selection"))
        frame->xform().setPosition(items[static_cast<std::size_t>(slot)]->node().xform().position());
    preSelectIndex = slot;
}

void WelfareLotteryControl::SetTime() {
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    const int left =
        std::max(0, 86399 - static_cast<int>(now.TimeOfDay().ticks / Tovrik::TimeSpan::TicksPerSecond));
    if (left == shownLeft_) return;
    shownLeft_ = left;
    char h[12], m[12], sec[12];
    std::snprintf(h, sizeof h, "%02d", left / 3600);
    std::snprintf(m, sizeof m, "%02d", (left / 60) % 60);
    std::snprintf(sec, sizeof sec, "%02d", left % 60);
    if (eng::Node* n = node().findChild("Time"))
        if (auto* l = n->get<ui::Label>())
            l->text = Strings::Get(std::string_view("WELFARE_LOTTERY_UPDATE_TIME"), {h, m, sec});
}

void WelfareLotteryControl::update() {
    const float dt = eng::Time::unscaledDelta();
    SetTime();
    if (currentDay != ProfileClock::NowLocal().Day() && !islottery) {
        currentDay = ProfileClock::NowLocal().Day();
        RefreshData();
    }
    if (holdLeft_ >= 0) {
        holdLeft_ -= dt;
        if (holdLeft_ < 0) EndRun();
        return;
    }
    if (!running_) return;
    runTime_ += dt;
    stepLeft_ -= dt;
    if (runTime_ <= m_duringTime) {
        if (stepLeft_ > 0) return;
        stepLeft_ = 0.1f;
        const float angle = startAngle_ + SpeedCurve(runTime_ / m_duringTime) * (targetAngle_ - startAngle_);
        const int slot = SlotAt(angle, static_cast<int>(items.size()));
        if (slot != preSelectIndex) MoveFrame(slot);
        return;
    }
    running_ = false;
    if (targetIndex != preSelectIndex) MoveFrame(targetIndex);
    holdLeft_ = 0.5f;
}

void WelfareLotteryControl::EndRun() {
    holdLeft_ = -1;
    show(node().findChild("Selection"), false);
    if (m_isFree && lotteryOne) {
        EventLog::LogInt(EventLogType::LuckyRoll_FREE, "", 1);
        LuckyRollManager::Instance().LuckyRoll([self = eng::Ref<WelfareLotteryControl>(this)](bool ok) {
            if (!self) return;
            if (ok)
                self->SetReward();
            else
                self->Finish();
        });
        return;
    }
    SetReward();
}

void WelfareLotteryControl::Finish() {
    islottery = false;
    UpdateState();
}

void WelfareLotteryControl::SetReward() {
    if (!islottery || targetIndex < 0) return;
    const int slot = targetIndex;
    const LuckyRollAward award = board().RealList()[static_cast<std::size_t>(slot)];
    PlayerInfo& p = PlayerInfo::Instance();
    const int charged = std::min(lotteryPrice, lotteryMax);
    if (p.Treasures().treasureKey() < charged) {
        eng::Log::warning("WelfareLotteryControl: the treasure keys no longer cover the draw; abandoned");
        return Finish();
    }
    {
        // The mark comes before the grant, and the mark, the charge and the prize reach the disk in one
        // profile write when the batch ends (not one write for each of them).
        const PlayerInfo::SaveBatch oneSave;
        board().UseLuckyDraw(slot);
        if (slot < static_cast<int>(items.size())) items[static_cast<std::size_t>(slot)]->IsUse(true);
        p.Treasures().treasureKey(p.Treasures().treasureKey() - charged);
        lotteryMax -= charged;
        EventLog::LogInt(EventLogType::LuckyRoll, award.goodsId + "_" + std::to_string(award.goodsNum), 1);
        targetIndex = -1;
        WelfareTurntablePanel::PayPrize(award);
        p.SetDirty();
        p.SaveIfDirty();
    }
    // The page is free again at once: with nothing queued no celebration would come to free it.
    if (RewardManager::rewardsToUnlockCount() >= 1)
        CelebrationPopup::onClose = [] { WelfarePopup::Reopen(WelfareType::Lottery); };
    Finish();
}

void WelfareLotteryControl::registerType() {
    eng::TypeRegistry::add<WelfareLotteryControl>("WelfareLotteryControl", {});
}

namespace welfare {
void registerLotteryTypes() {
    WelfareLotteryItem::registerType();
    WelfareLotteryControl::registerType();
}
}  // namespace welfare
