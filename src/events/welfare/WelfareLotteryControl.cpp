/*
 * Runs the lottery page: fills the slots from the shared prize list, draws one prize, walks a
 * selection frame to it and pays it. A click checks prizes left, price or network, and
 * StartLottery fixes the winner before anything moves; update then drives the run and a short
 * hold, and EndRun leads to SetReward, which marks, charges and pays. Keys leave the profile only
 * in SetReward, so a run stopped earlier costs none. The countdown fields use negative values for
 * "not counting", and islottery keeps a second draw from starting.
 */
#include "events/welfare/WelfareLotteryControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/CurveField.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/festival/LimitedBoardPopup.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "events/lottery/LotteryMgr.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/TreasureMgr.h"
#include "events/lottery/TreasureShop.h"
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
#include "shop/ads/VelmorAdManager.h"
#include "shop/store/Currencys.h"
#include "shop/store/StoreOfferPopups.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/RTManager.h"

namespace {

using T = LotteryGoodType;

// Returns a reference to the manager's own prize state, so a mark set through it is seen by later
// calls on this page.
LuckyRollInfo& board() {
    return LuckyRollManager::Instance().info;
}
// Both overloads accept null, so the page works with scene references that were left unset.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void show(ui::Label* l, bool on) {
    if (l) l->node().activate(on);
}
// With no hasNetwork hook installed the page counts as online, so the network checks below bite
// only once a hook is set.
bool Online() {
    return !WelfareLotteryControl::hasNetwork || WelfareLotteryControl::hasNetwork();
}
// Passed to the character and board popups as their way back, because the click handlers close the
// hub before presenting them.
void Back() {
    UIScreenController::QueuePopup("WelfarePopup");
}
// The names become slot node names in Init; a kind without its own case gives "None".
std::string_view KindName(LotteryGoodType type) {
    switch (type) {
        case T::Hoverboard:
            return "Hoverboard";
        case T::Character:
            return "Character";
        case T::Other:
            return "Other";
        case T::Effect:
            return "Effect";
        case T::CharacterPiece:
            return "CharacterPiece";
        case T::Lottory:
            return "Lottory";
        case T::Item:
            return "Item";
        case T::SuperBox:
            return "SuperBox";
        case T::Key:
            return "Key";
        case T::Coin:
            return "Coin";
        default:
            return "None";
    }
}

}  // namespace

// ---- a slot ---------------------------------------------------------------------------------------------

void WelfareLotteryItem::Init(const LuckyRollAward& award, const std::shared_ptr<ui::Atlas>& atlas,
                              bool isUse) {
    // Stored before IsUse is called below, because IsUse reads the kind and goods id from
    // goodsinfo to decide whether the prize is owned.
    goodsinfo = award;
    node().setName(std::string(KindName(award.goodType)));
    IsUse(isUse);
    if (labelName) labelName->text = award.goodsName;
    if (!spriteIcon) return;
    ui::Sprite& icon = *spriteIcon;
    // When the helper reports true the icon is finished, and the sizes by kind below must not be
    // applied over it.
    if (WelfareTurntablePanel::DressPrizeIcon(icon, textureIcon, atlas, award, 128)) return;
    // Each kind's picture has its own proportions, so some get a fixed size; ticket-like and
    // unlisted kinds are fitted to a width (120 or 100) instead.
    switch (award.goodType) {
        case T::Hoverboard:
            icon.makePixelPerfect();
            icon.node().xform().setLocalScale({2, 2, 1});
            break;
        case T::Character:
            icon.setSize(128, 128);
            break;
        case T::Effect:
            icon.setSize(100, 100);
            break;
        case T::Lottory:
            WelfareTurntablePanel::SizeToWidth(icon, 120);
            break;
        case T::SuperBox:
            icon.setSize(74, 68);
            break;
        case T::Key:
            icon.setSize(60, 87);
            break;
        case T::Coin:
            icon.setSize(70, 69);
            break;
        default:
            WelfareTurntablePanel::SizeToWidth(icon, 100);
            break;
    }
}

// The slot is marked when it was drawn or when the player already owns the prize. So IsUse(false)
// still shows the mark on an owned character, while for keys, coins and boxes the passed value
// alone decides.
void WelfareLotteryItem::IsUse(bool value) {
    bool owned = false;
    if (goodsinfo) switch (goodsinfo->goodType) {
            case T::Hoverboard:
            case T::Character:
            case T::Effect:
            case T::Lottory:
                owned = LotteryMgr::IsItemGotByProductInfo(goodsinfo->goodType, goodsinfo->goodsId);
                break;
            default:
                break;
        }
    show(spriteSelection, value || owned);
}

// Does nothing until Init has given the slot a prize and a callback is set.
void WelfareLotteryItem::OnClick() {
    if (SelectionRoll && goodsinfo) SelectionRoll(*goodsinfo);
}

// Points the copied slot at its own parts. A new component reference needs a line here as well as
// in registerType, or the copy would go on using the source's part.
void WelfareLotteryItem::remapReferences(const eng::CloneMap& map) {
    labelName = map.map(labelName);
    spriteIcon = map.map(spriteIcon);
    spriteSelection = map.map(spriteSelection);
    button = map.map(button);
    textureIcon = map.map(textureIcon);
}

void WelfareLotteryItem::registerType() {
    using C = WelfareLotteryItem;
    eng::TypeRegistry::add<C>("WelfareLotteryItem", {ENG_FIELD(C, labelName), ENG_FIELD(C, spriteIcon),
                                                     ENG_FIELD(C, spriteSelection), ENG_FIELD(C, button),
                                                     ENG_FIELD(C, textureIcon)});
}

// ---- the page --------------------------------------------------------------------------------------------

float WelfareLotteryControl::SpeedCurve(float t) {
    // Quadratic ease-out: fast at first, slowing to a stop. At t = 0.5 it gives 1 - 0.5 * 0.5 =
    // 0.75, so three quarters of the way is covered in half the time. The clamp keeps a late frame
    // from going past 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

// A curve with keys set on the page takes precedence; without keys the built-in ease-out is used.
float WelfareLotteryControl::Covered(float t) const {
    return m_speedCurve.length() == 0 ? SpeedCurve(t) : m_speedCurve.evaluate(std::clamp(t, 0.0f, 1.0f));
}

// Turns an angle into a slot, 30 degrees each, after dropping whole turns. 1130 becomes 50 and
// gives slot 1; -10 becomes 350 and gives 11, wrapped by the count, so 11 with twelve slots and 3
// with eight. The added 360 is needed because % keeps the sign of a negative angle.
int WelfareLotteryControl::SlotAt(float angle, int count) {
    if (count <= 0) return 0;
    const int a = ((static_cast<int>(angle) % 360) + 360) % 360;
    return (a / 30) % count;
}

// Boxes, keys, coins and other kinds without a case share the menu atlas.
const std::shared_ptr<ui::Atlas>& WelfareLotteryControl::GetAtlasByType(LotteryGoodType type) const {
    switch (type) {
        case T::Hoverboard:
            return atlasBoardsAtlas;
        case T::Character:
            return atlasProfiles;
        case T::Effect:
            return atlasGeneric;
        case T::Lottory:
            return atlasTreasure;
        default:
            return atlasMenu;
    }
}

void WelfareLotteryControl::awake() {
    if (labelBtn_Free) labelBtn_Free->text = Strings::Get(std::string_view("FRONT_UI_FREE"));
    if (labelBtn_Video) labelBtn_Video->text = Strings::Get(std::string_view("WELFARE_LOTTERY_VIDEO"));
}

void WelfareLotteryControl::onEnable() {
    // Remembered so that update can notice midnight passing while the page is open.
    currentDay = ProfileClock::NowLocal().Day();
    UpdateData();
}

void WelfareLotteryControl::onDisable() {
    // Hiding ends a run; a prize marked at payout is already paid, an unfinished run charges nothing.
    islottery = false;
    running_ = false;
    holdLeft_ = -1;
    nextDrawLeft_ = -1;
    lotteryNum = 0;
    // Drops the subscription whose handler holds a raw pointer to this page; UpdateData subscribes
    // again on the next showing.
    keys_.reset();
}

void WelfareLotteryControl::UpdateTreasure(int keys) {
    if (labelCoinAmount) labelCoinAmount->text = std::to_string(keys);
}

void WelfareLotteryControl::UpdateData() {
    PlayerInfoTreasures& t = PlayerInfo::Instance().Treasures();
    // Assigning replaces the earlier subscription, so repeated calls, as from RefreshData, don't
    // stack handlers. The current amount is then shown directly, without waiting for a change.
    keys_ = t.treasureListening.subscribeScoped([this](int keys) { UpdateTreasure(keys); });
    UpdateTreasure(t.treasureKey());
    const auto& list = board().RealList();
    if (list.empty()) return;
    // Stops at the shorter of the two lists: surplus slots keep what they showed and surplus
    // prizes get no slot.
    for (std::size_t i = 0; i < items.size() && i < list.size(); ++i)
        if (items[i])
            items[i]->Init(list[i], GetAtlasByType(list[i].goodType),
                           board().IsUseLuckyDraw(static_cast<int>(i)));
    UpdateState();
    // A new showing stops a run under way (it charged and marked nothing, so the page is free again)
    // and restarts the countdown.
    if (running_ || holdLeft_ >= 0) {
        running_ = false;
        holdLeft_ = -1;
        islottery = false;
        // With no target, SetReward returns at once, so the stopped run can't pay.
        targetIndex = -1;
    }
    nextDrawLeft_ = -1;
    // The remaining seconds can't be negative, so -1 forces SetTime to write the label again.
    shownLeft_ = -1;
    SetTime();
}

// Rebuilds the prize data first, since UpdateData only draws what the shared list holds.
void WelfareLotteryControl::RefreshData() {
    board().InitLuckyRollData();
    UpdateData();
}

// Matches the button to the shared state: the first background pair while a draw is possible, the
// second when not, and either the free label or the price with its ticket icon.
void WelfareLotteryControl::UpdateState() {
    const bool can = board().CanLuckyDraw(1);
    show(spriteLotteryBG1_1, can);
    show(spriteLotteryBG2_1, can);
    show(spriteLotteryBG1_2, !can);
    show(spriteLotteryBG2_2, !can);
    // Cached for the click and for EndRun, which choose between the free and the paid path by this
    // value, so it must be refreshed before a run starts.
    m_isFree = LuckyRollManager::Instance().IsFree();
    show(labelBtn_Free, m_isFree);
    show(labelRollBtnNum_1, !m_isFree);
    show(spriteTicketIcon_1, !m_isFree);
    if (!m_isFree && labelRollBtnNum_1)
        labelRollBtnNum_1->text = std::to_string(LuckyRollManager::Instance().CurrentLotteryPrice());
    show(buttonLottery_1, true);
    show(buttonVideo, false);
}

// The text travels through static fields of the slide-in, so they are set before it is queued; the
// reset clears awards left there by an earlier use.
void WelfareLotteryControl::Tip(const std::string& text) {
    UISlideInMonthCard::listAwards.reset();
    UISlideInMonthCard::strNetError = text;
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT")));
}

// Checks the draw and records its price, but takes no keys: a paid click only notes what SetReward
// will charge. The order matters, since an exhausted prize list must answer with the tip before
// price or network are looked at.
void WelfareLotteryControl::OnClickLottery1() {
    const float now = eng::Time::time();
    if (!board().CanLuckyDraw(1)) {
        // Limits the tip to one per waitTipTime; clicks in between are dropped silently.
        if (now >= timeTips + waitTipTime) {
            timeTips = now;
            Tip(Strings::Get(std::string_view("WELFARE_LOTTERY_NO_TIP")));
        }
        return;
    }
    if (HasLotter()) return;
    const int price = LuckyRollManager::Instance().CurrentLotteryPrice();
    if (!m_isFree) {
        if (!Currencys::HasEnough(Currencys::CurrencyType::treasureKey, price, false)) {
            // Too few treasure keys: the message offers the pack that covers the draw's price.
            if (buyMessage) {
                buyMessage->SetData(price, BuyMessage::BuyType::GoldKey);
            } else {
                // Climbs to the nearest ancestor with a UIScreen to host the offer. If the climb
                // reaches the root without finding one, the page's own node is used.
                eng::Node* host = &node();
                while (host->parent() && !host->get<UIScreen>()) host = host->parent();
                BuyMessage::Offer(host->get<UIScreen>() ? *host : node(), price);
            }
            return;
        }
        // lotteryPrice is the cost of one draw and lotteryMax the most this click may still cost;
        // they start equal for a single draw.
        lotteryPrice = lotteryMax = price;
        EventLog::LogStr(EventLogType::LuckyRoll, "LuckyRoll", "LuckyRoll_ONE");
    } else {
        // A free draw is confirmed through a request in EndRun, so it is refused here when offline
        // instead of after the whole animation.
        if (!Online()) {
            Tip(Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")));
            return;
        }
        lotteryPrice = lotteryMax = 0;
    }
    lotteryOne = true;
    lotteryNum = 1;
    StartLottery();
}

void WelfareLotteryControl::OnClickVideo() {
    VelmorAdManager& ads = VelmorAdManager::instance();
    ads.ShowVideoAd(VideoRequestFrom::LuckyRoll);
    video_ = ads.OnVideoAdFinished.subscribeScoped(
        [this](bool finished, int32_t from) { VideoAdFinished(finished, from); });
}

void WelfareLotteryControl::VideoAdFinished(bool finished, int from) {
    // Ends the subscription on the first result, so a later ad can't trigger another draw through
    // it. The source is checked next because the event also carries results for other requesters.
    video_.reset();
    if (from != static_cast<int>(VideoRequestFrom::LuckyRoll)) return;
    // A watched video makes an ordinary draw click, with its checks.
    if (finished)
        OnClickLottery1();
    else
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_RIGHT")),
            Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_LEFT")));
}

void WelfareLotteryControl::OnClickAddCoinAmount() {
    if (HasLotter()) return;
    UIScreenController::ClosePopup();
    TreasureCoinsUI::Open();
    WelfarePopup::NeedShowType = WelfareType::Lottery;
}

void WelfareLotteryControl::OnCilckItem_1() {
    if (HasLotter() || items.empty() || !items[0] || !items[0]->ItemData()) return;
    // The first slot opens a preview only if its goods id is the name of a character; another kind
    // of prize there ignores the click.
    const auto character = EnumFromName<Characters::CharacterType>(items[0]->ItemData()->goodsId);
    if (!character) return;
    LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::PlayerInfo);
    UIScreenController::ClosePopup();
    LimitedCharacterPopup::Present({*character, true, "", Back, false}, false);
    EventLog::LogStr(EventLogType::LuckyRoll, "ClickPlayerInfoCharacter", std::string(NameOf(*character)));
}

void WelfareLotteryControl::OnCilckItem_4() {
    // The handler serves the fourth slot, index 3, so at least four items must exist.
    if (HasLotter() || items.size() < 4 || !items[3] || !items[3]->ItemData()) return;
    const LuckyRollAward& award = *items[3]->ItemData();
    switch (award.goodType) {
        case T::Lottory: {
            // The treasure id is the goods number times 10000: "3" becomes 30000. Text that isn't
            // a number gives 0, and an id without a configuration stops here with no popup and no
            // log entry.
            const int key = std::atoi(award.goodsId.c_str()) * 10000;
            if (!TreasureMgr::Instance().GetTreasureConfig(std::to_string(key))) return;
            TreasureInfoPopup::ShowTreasureInfo(key);
            EventLog::LogStr(EventLogType::PlayerInfo, "ClickPlayerInfoTreasure", award.goodsId);
            break;
        }
        case T::Effect:
            LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::PlayerInfo);
            // An effect has no picture of its own here, so it is previewed on a fixed character,
            // with the goods id passed along as the effect.
            UIScreenController::ClosePopup();
            LimitedCharacterPopup::Present(
                {Characters::CharacterType::slick, true, award.goodsId, Back, false}, false);
            break;
        case T::Hoverboard: {
            const auto b = EnumFromName<Rovurirediz::BoardType>(award.goodsId);
            if (!b) return;
            LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::PlayerInfo);
            UIScreenController::ClosePopup();
            LimitedBoardPopup::Present({*b, Back, true, false}, false);
            EventLog::LogStr(EventLogType::LuckyRoll, "ClickPlayerInfoBoard", std::string(NameOf(*b)));
            break;
        }
        default:
            break;
    }
}

// Picks the winner before the frame moves; the animation afterwards only leads to it. Called with
// nothing pending in lotteryNum, or during a run, it just refreshes the buttons.
void WelfareLotteryControl::StartLottery() {
    UpdateState();
    if (lotteryNum <= 0 || islottery) return;
    const std::optional<int> index = board().LotteryRandIndex();
    if (!index ||
        !WelfareTurntablePanel::PrizeNameValid(board().RealList()[static_cast<std::size_t>(*index)])) {
        eng::Log::error(
            "WelfareLotteryControl: no prize that can be paid is left to draw; the draw does not start");
        // Clears the pending draw so that the delayed call from update doesn't try it again.
        // Nothing has been charged yet.
        lotteryNum = 0;
        return;
    }
    targetIndex = *index;
    --lotteryNum;
    islottery = true;
    running_ = true;
    runTime_ = 0;
    stepLeft_ = 0;
    // The run starts where the frame last stood and adds three full turns (1080 degrees). From
    // slot 2 to slot 5 it goes from 60 to 1230; at half time the built-in curve gives 60 + 0.75 *
    // 1170 = 937.5, which is slot 7 on a page of twelve.
    startAngle_ = static_cast<float>(preSelectIndex * 30);
    targetAngle_ = static_cast<float>(targetIndex * 30 + 1080);
    show(tranSelection, true);
}

// Ignores a slot that is out of range or empty, leaving preSelectIndex as it was. Otherwise that
// index follows the frame, because the next run starts from it.
void WelfareLotteryControl::MoveFrame(int slot) {
    if (slot < 0 || slot >= static_cast<int>(items.size()) || !items[static_cast<std::size_t>(slot)]) return;
    if (tranSelection)
        tranSelection->xform().setPosition(items[static_cast<std::size_t>(slot)]->node().xform().position());
    preSelectIndex = slot;
}

void WelfareLotteryControl::SetTime() {
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    // Counts to 23:59:59 local time, so the last second of the day shows 0. At 18:30:15 the day is
    // 66615 seconds old, which leaves 19784, shown as 05, 29 and 44.
    const int left =
        std::max(0, 86399 - static_cast<int>(now.TimeOfDay().ticks / Tovrik::TimeSpan::TicksPerSecond));
    // update calls this on each frame; the label is rebuilt only when the second changes.
    if (left == shownLeft_) return;
    shownLeft_ = left;
    char h[12], m[12], sec[12];
    std::snprintf(h, sizeof h, "%02d", left / 3600);
    std::snprintf(m, sizeof m, "%02d", (left / 60) % 60);
    std::snprintf(sec, sizeof sec, "%02d", left % 60);
    if (labelTime)
        labelTime->text = Strings::Get(std::string_view("WELFARE_LOTTERY_UPDATE_TIME"), {h, m, sec});
}

// Steps the page by unscaled time, so a slowed or paused game clock doesn't hold up a draw. The
// stages exclude each other: while the hold counts down, the method returns before the run is
// stepped.
void WelfareLotteryControl::update() {
    const float dt = eng::Time::unscaledDelta();
    SetTime();
    // A new day brings a new prize set, once no draw is under way on the old one.
    if (currentDay != ProfileClock::NowLocal().Day() && !islottery) {
        currentDay = ProfileClock::NowLocal().Day();
        RefreshData();
    }
    if (nextDrawLeft_ >= 0) {
        nextDrawLeft_ -= dt;
        // After a single draw lotteryNum is already back at 0, so this delayed call only refreshes
        // the buttons; it would start a run if more draws were pending.
        if (nextDrawLeft_ < 0) StartLottery();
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
        // The frame moves at most once per 0.1 s. The angle comes from the total run time, so
        // skipped frames don't make the run longer.
        if (stepLeft_ > 0) return;
        stepLeft_ = 0.1f;
        const float angle = startAngle_ + Covered(runTime_ / m_duringTime) * (targetAngle_ - startAngle_);
        const int slot = SlotAt(angle, static_cast<int>(items.size()));
        if (slot != preSelectIndex) MoveFrame(slot);
        return;
    }
    running_ = false;
    // Puts the frame on the drawn slot whatever the last step showed, since the steps are coarse
    // and a configured curve need not end at 1.
    if (targetIndex != preSelectIndex) MoveFrame(targetIndex);
    holdLeft_ = 0.5f;
}

void WelfareLotteryControl::EndRun() {
    holdLeft_ = -1;
    show(tranSelection, false);
    // A free draw must be confirmed before it pays: offline or refused, it ends through Finish
    // without a prize. A paid draw goes straight to SetReward, which checks the keys again.
    if (m_isFree && lotteryOne) {
        if (!Online()) {
            Tip(Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")));
            return Finish();
        }
        EventLog::LogInt(EventLogType::LuckyRoll_FREE, "", 1);
        // The reply may come after the page is gone, so the callback holds a Ref and tests it
        // before use.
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

// Frees the page without paying. The flag is cleared here so that the next click can start a draw.
void WelfareLotteryControl::Finish() {
    islottery = false;
    UpdateState();
}

// Takes the keys and reports the flow. A free draw passes 0 and leaves the amount as it was.
void WelfareLotteryControl::Lottery(int treasureKeyNum) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Treasures().treasureKey(p.Treasures().treasureKey() - treasureKeyNum);
    WelfareTurntablePanel::ReportKeyFlow(treasureKeyNum, "WelfareLottery");
    p.SaveIfDirty();
}

void WelfareLotteryControl::FreeAfterCelebration() {
    // Overwrites the close hook, so it has to run after PayPrize or a hook set during payment
    // would win. The hub is reopened even if this page is gone. The short delay is set after
    // Reopen, because UpdateData clears nextDrawLeft_ whenever the page is shown.
    CelebrationPopup::onClose = [self = eng::Ref<WelfareLotteryControl>(this)] {
        WelfarePopup::Reopen(WelfareType::Lottery);
        if (!self) return;
        self->Finish();
        if (self->node().isActiveInTree()) self->nextDrawLeft_ = 0.2f;
    };
}

void WelfareLotteryControl::SetReward() {
    // Requires a run still in force and a target not yet paid, so a second call for the same draw
    // has no effect.
    if (!islottery || targetIndex < 0) return;
    const int slot = targetIndex;
    // Held by value, so the steps after the mark don't depend on the shared list.
    const LuckyRollAward award = board().RealList()[static_cast<std::size_t>(slot)];
    PlayerInfo& p = PlayerInfo::Instance();
    const int charged = std::min(lotteryPrice, lotteryMax);
    // Keys may have been spent elsewhere since the click. The test comes before the mark, so an
    // abandoned draw leaves the prize available.
    if (p.Treasures().treasureKey() < charged) {
        eng::Log::warning("WelfareLotteryControl: the treasure keys no longer cover the draw; abandoned");
        return Finish();
    }
    // Must be read before PayPrize: comparing the count afterwards tells whether this prize queued
    // a celebration. With 2 waiting before and 3 after, the page waits for the popup to close;
    // with 2 and 2 it is freed at once.
    const int queuedBefore = RewardManager::rewardsToUnlockCount();
    {
        // The mark comes before the grant, and the mark, the charge and the prize reach the disk in one
        // profile write when the batch ends (not one write for each of them).
        const PlayerInfo::SaveBatch oneSave;
        if (slot < static_cast<int>(items.size()) && items[static_cast<std::size_t>(slot)])
            items[static_cast<std::size_t>(slot)]->IsUse(true);
        board().UseLuckyDraw(slot);
        Lottery(charged);
        // Lowers what the click may still cost; after a single draw it reaches 0.
        lotteryMax -= charged;
        EventLog::LogInt(EventLogType::LuckyRoll, award.goodsId + "_" + std::to_string(award.goodsNum), 1);
        // Cleared before the payment, so a call that comes back into SetReward while PayPrize runs
        // stops at the first check.
        targetIndex = -1;
        WelfareTurntablePanel::PayPrize(award);
        WelfareTurntablePanel::ReportItemFlow(award, charged);
        p.SetDirty();
        p.SaveIfDirty();
    }
    // Busy until the celebration of the prize closes; a prize without one (an effect's banner, an
    // item outside the award table) frees the page at once.
    if (award.goodType != T::Effect && RewardManager::rewardsToUnlockCount() > queuedBefore) {
        FreeAfterCelebration();
        return;
    }
    Finish();
    if (node().isActiveInTree()) nextDrawLeft_ = 0.2f;
}

// Covers the page's references to nodes and components. The atlases, the duration and the curve
// are left out, as they aren't parts of the copied tree.
void WelfareLotteryControl::remapReferences(const eng::CloneMap& map) {
    labelCoinAmount = map.map(labelCoinAmount);
    buttonAddCoinAmount = map.map(buttonAddCoinAmount);
    for (WelfareLotteryItem*& item : items) item = map.map(item);
    buttonLottery_1 = map.map(buttonLottery_1);
    buttonVideo = map.map(buttonVideo);
    labelBtn_Video = map.map(labelBtn_Video);
    labelBtn_Free = map.map(labelBtn_Free);
    labelRollBtnNum_1 = map.map(labelRollBtnNum_1);
    spriteTicketIcon_1 = map.map(spriteTicketIcon_1);
    labelTime = map.map(labelTime);
    buyMessage = map.map(buyMessage);
    tranSelection = map.map(tranSelection);
    spriteLotteryBG1_1 = map.map(spriteLotteryBG1_1);
    spriteLotteryBG2_1 = map.map(spriteLotteryBG2_1);
    spriteLotteryBG1_2 = map.map(spriteLotteryBG1_2);
    spriteLotteryBG2_2 = map.map(spriteLotteryBG2_2);
}

void WelfareLotteryControl::registerType() {
    using C = WelfareLotteryControl;
    // These are the fields set from scene data; run state such as the timers, the target and the
    // price is left out and starts from the class defaults.
    eng::TypeRegistry::add<C>("WelfareLotteryControl", {ENG_FIELD(C, labelCoinAmount),
                                                        ENG_FIELD(C, buttonAddCoinAmount),
                                                        ENG_FIELD(C, items),
                                                        ENG_FIELD(C, buttonLottery_1),
                                                        ENG_FIELD(C, buttonVideo),
                                                        ENG_FIELD(C, labelBtn_Video),
                                                        ENG_FIELD(C, m_duringTime),
                                                        ENG_FIELD(C, m_speedCurve),
                                                        ENG_FIELD(C, labelBtn_Free),
                                                        ENG_FIELD(C, labelRollBtnNum_1),
                                                        ENG_FIELD(C, spriteTicketIcon_1),
                                                        ENG_FIELD(C, labelTime),
                                                        ENG_FIELD(C, atlasProfiles),
                                                        ENG_FIELD(C, atlasMenu),
                                                        ENG_FIELD(C, atlasGeneric),
                                                        ENG_FIELD(C, atlasBoardsAtlas),
                                                        ENG_FIELD(C, atlasTreasure),
                                                        ENG_FIELD(C, buyMessage),
                                                        ENG_FIELD(C, tranSelection),
                                                        ENG_FIELD(C, spriteLotteryBG1_1),
                                                        ENG_FIELD(C, spriteLotteryBG2_1),
                                                        ENG_FIELD(C, spriteLotteryBG1_2),
                                                        ENG_FIELD(C, spriteLotteryBG2_2)});
}

namespace welfare {
// Has to run before either type is looked up in the registry by its name.
void registerLotteryTypes() {
    WelfareLotteryItem::registerType();
    WelfareLotteryControl::registerType();
}
}  // namespace welfare
