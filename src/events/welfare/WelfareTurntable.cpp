/*
 * Runs a prize wheel whose result is fixed before it turns: a draw picks the slot, the wheel
 * animates to it, and the prize is marked, charged and paid after the stop. The page's `update`
 * drives this, asking the wheel to end after two seconds; the wheel then slows down and calls back
 * into the page. A weekly free draw also needs an answer from the lucky roll manager before it
 * pays. Prizes, used slots and the draw count live in the manager's shared info, which slots and
 * page both read. A draw that cannot finish is abandoned without a mark or a charge.
 */
#include "events/welfare/WelfareTurntable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/settings/OnlineSettings.h"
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
#include "events/lottery/LotteryPages.h"
#include "events/lottery/TreasureMgr.h"
#include "events/welfare/WelfareAwards.h"
#include "events/welfare/WelfarePanels.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "run/control/Game.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/Currencys.h"
#include "shop/store/DiscountButton.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/framework/widgets/UIExtensions.h"
#include "ui/wardrobe/RTManager.h"

namespace {

using T = LotteryGoodType;

// A missing layout link is skipped, so the callers here need no null checks of their own.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

LuckyRollManager& mgr() {
    return LuckyRollManager::Instance();
}
LuckyRollInfo& board() {
    return LuckyRollManager::Instance().info;
}

void LogTurntable(const char* key) {
    EventLog::LogStr(EventLogType::Turntable, key, "");
}

void NetworkErrorBanner() {
    // The text travels through static fields of the slide-in's class, not through the queue call,
    // so they are filled first. The award list is cleared so that no earlier one stays beside the
    // error.
    UISlideInMonthCard::listAwards.reset();
    UISlideInMonthCard::strNetError = Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR"));
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT")));
}

// Without a network hook the page counts as online.
bool Online() {
    return !WelfareTurntablePanel::hasNetwork || WelfareTurntablePanel::hasNetwork();
}

// Captures nothing, so it can serve as a close callback that runs after the page and its slots are
// gone.
void ReopenOnLottery() {
    WelfarePopup::Reopen(WelfareType::Lottery);
}

}  // namespace

// ---- the wheel
// ----------------------------------------------------------------------------------------------

void WelfareTurntablePanel::Turntable::StartTurn(int startIndex, std::function<void()> onFinish) {
    // Positions are fractions of a full turn and speeds are turns per second. A RoundDuration of 2
    // would give 0.5 turns per second, and m_speed_add is chosen so that this speed is reached
    // after BeginTurnDuration seconds.
    m_normalSpeed = 1.0f / RoundDuration;
    m_speed = 0;
    m_state = TurnState::Start;
    m_present = SlotPresent(startIndex);
    m_onFinish = std::move(onFinish);
    m_speed_add = m_normalSpeed / BeginTurnDuration;
}

void WelfareTurntablePanel::Turntable::EndTurn(int targetIndex) {
    // Jumps to full speed even if the wheel is still accelerating, because the braking figures
    // below are worked out from the normal speed.
    m_speed = m_normalSpeed;
    m_state = TurnState::WaitToSlow;
    m_speed_reduce = m_normalSpeed / EndTurnDuration;
    m_endPresent = SlotPresent(targetIndex);
    // A full turn and zero are the same place on the wheel; zero is the form used for the target.
    if (m_endPresent == 1.0f) m_endPresent = 0;
    // Braking starts as far before the target as the wheel travels in ten seconds at normal speed.
    // Whole turns are then added until the point is no longer negative: target 0.5 at 0.2 turns
    // per second gives -1.5, which becomes 0.5.
    m_BeginSlowPresent = m_endPresent - 10 * m_normalSpeed;
    while (m_BeginSlowPresent < 0) m_BeginSlowPresent += 1;
}

// The states run Start, NormalSpeed, WaitToSlow, SlowDown, ToEnd, Stop. NormalSpeed has no exit in
// here: the wheel keeps turning until EndTurn is called.
void WelfareTurntablePanel::Turntable::Update(float dt) {
    if (m_state == TurnState::Stop) return;
    if (m_state == TurnState::Start) {
        m_speed += dt * m_speed_add;
        if (m_speed >= m_normalSpeed) {
            m_speed = m_normalSpeed;
            m_state = TurnState::NormalSpeed;
        }
    }
    // Taken before SlowDown lowers the speed, so the frame that brings the speed to zero or below
    // still moves forward. The next one sees a step of zero or less and goes over to ToEnd.
    const float step = dt * m_speed;
    if (m_state == TurnState::SlowDown) {
        m_speed -= dt * m_speed_reduce;
        if (step <= 0) m_state = TurnState::ToEnd;
    }
    if (m_state == TurnState::ToEnd) {
        // Covers a tenth of the remaining gap on each call, whatever dt is, so this last stretch
        // is counted in frames. A gap of 0.01 falls below the 0.0001 limit after 44 calls, and the
        // position then snaps exactly to the target.
        m_present += (m_endPresent - m_present) * 0.1f;
        if (std::fabs(m_endPresent - m_present) < 0.0001f) {
            m_present = m_endPresent;
            m_state = TurnState::Stop;
            if (m_onFinish) {
                // The callback is moved out and the state is already Stop before it runs. It may
                // therefore start a new turn without having its new callback cleared afterwards.
                auto done = std::move(m_onFinish);
                m_onFinish = nullptr;
                done();
            }
        }
        return;
    }
    m_present += step;
    if (m_present > 1) m_present -= 1;
    // A frame rarely lands exactly on the braking point, so being within one step of it is enough.
    // The position is then set relative to that point instead of where the frame landed, which
    // keeps the braking run from shifting by up to a step.
    if (m_state == TurnState::WaitToSlow && std::fabs(m_BeginSlowPresent - m_present) <= step) {
        m_present = m_BeginSlowPresent - dt * m_speed_reduce;
        m_state = TurnState::SlowDown;
    }
}

// ---- a slot
// -------------------------------------------------------------------------------------------------

void WelfareTurntableItem::Init(const LuckyRollAward& award, const std::shared_ptr<ui::Atlas>& atlas,
                                int index) {
    // The same prize in the same slot needs only its check mark renewed. The early return saves
    // setting the icon again and asking for another portrait render on each UpdateData.
    if (m_awardInfo && *m_awardInfo == award && m_index == index) {
        UpdateCheck();
        return;
    }
    m_index = index;
    m_awardInfo = award;
    UpdateCheck();
    if (m_nameLabel)
        m_nameLabel->text =
            LuckyRollGoodIDExt::PrizeName(award.goodType, award.goodsId, award.goodsNum, award.goodsName);
    if (!m_itemIcon) return;
    ui::Sprite& icon = *m_itemIcon;
    // True means that the portrait has replaced the icon, which is now hidden and needs no sizing.
    if (WelfareTurntablePanel::DressPrizeIcon(icon, m_itemTexture, atlas, award, 48)) return;
    // Keys are drawn 27 wide and coins at their natural size; the other kinds get 48, the size
    // also passed for character portraits.
    switch (award.goodType) {
        case T::Key:
            WelfareTurntablePanel::SizeToWidth(icon, 27);
            break;
        case T::Coin:
            icon.makePixelPerfect();
            break;
        default:
            WelfareTurntablePanel::SizeToWidth(icon, 48);
            break;
    }
}

void WelfareTurntableItem::UpdateCheck() {
    // Either test ticks the slot: the prize itself counts as used, or the slot with this index has
    // been drawn. m_index must therefore match the position in the prize list.
    const bool on = m_awardInfo && (LuckyRollInfo::HasUse(*m_awardInfo) || board().IsUseLuckyDraw(m_index));
    show(m_checkIcon, on);
}

void WelfareTurntableItem::ClickIconHandler() {
    if (!m_awardInfo) return;
    switch (m_awardInfo->goodType) {
        case T::Hoverboard: {
            // The name is resolved before anything closes, so an unknown one leaves the hub as it
            // is. Inside this case the local `board` hides the helper function of the same name.
            const auto board = EnumFromName<Rovurirediz::BoardType>(m_awardInfo->goodsId);
            if (!board) return;
            LimitedBoardPopup::CurrentShowType(LimitedBoardPopup::ShowType::PlayerInfo);
            UIScreenController::ClosePopup();
            LimitedBoardPopup::Present({*board, ReopenOnLottery, false, false}, false);
            break;
        }
        case T::Character: {
            const auto character = EnumFromName<Characters::CharacterType>(m_awardInfo->goodsId);
            if (!character) return;
            // As with boards, the show type is set and the hub closed before the new popup is
            // presented, and ReopenOnLottery is handed over as the way back to this tab.
            LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::PlayerInfo);
            UIScreenController::ClosePopup();
            LimitedCharacterPopup::Present({*character, false, "", ReopenOnLottery, false}, false);
            break;
        }
        case T::Effect: {
            // The player's own character, shown wearing the effect.
            LimitedCharacterPopup::CurrentShowType(LimitedCharacterPopup::ShowType::PlayerInfo);
            UIScreenController::ClosePopup();
            const auto current = PlayerInfo::Instance().Collection().currentCharacter();
            LimitedCharacterPopup::Present({current, false, m_awardInfo->goodsId, ReopenOnLottery, false},
                                           false);
            break;
        }
        case T::Lottory: {
            // The treasure at its first level.
            const int key = std::atoi(m_awardInfo->goodsId.c_str()) * 10000;
            if (TreasureMgr::Instance().GetTreasureConfig(std::to_string(key))) {
                TreasureInfoPopup::ShowTreasureInfo(key);
                // The hub is not closed here; this only notes which tab it should open on when it
                // is next shown.
                WelfarePopup::NeedShowType = WelfareType::Lottery;
            }
            break;
        }
        default:
            break;
    }
}

// Passes the links through the clone map so that a slot made from the template uses its own nodes.
// A new layout link needs an entry both here and in registerType.
void WelfareTurntableItem::remapReferences(const eng::CloneMap& map) {
    m_nameLabel = map.map(m_nameLabel);
    m_itemIcon = map.map(m_itemIcon);
    m_itemTexture = map.map(m_itemTexture);
    m_checkIcon = map.map(m_checkIcon);
    m_detailBtn = map.map(m_detailBtn);
}

void WelfareTurntableItem::registerType() {
    using C = WelfareTurntableItem;
    eng::TypeRegistry::add<C>("WelfareTurntableItem", {ENG_FIELD(C, m_nameLabel), ENG_FIELD(C, m_itemIcon),
                                                       ENG_FIELD(C, m_itemTexture), ENG_FIELD(C, m_checkIcon),
                                                       ENG_FIELD(C, m_detailBtn)});
}

// ---- the confirmation dialog
// -------------------------------------------------------------------------------

WelfareTurntableAlert::BuyLv WelfareTurntableAlert::LevelFor(int keyCount) {
    // The limits are inclusive: 6 keys still give One, 7 to 24 give Two, and 25 or more give
    // Three.
    return keyCount <= 6 ? BuyLv::One : keyCount <= 24 ? BuyLv::Two : BuyLv::Three;
}

std::string_view WelfareTurntableAlert::ProductOf(BuyLv lv) {
    switch (lv) {
        case BuyLv::One:
            return InAppData::inAppTier81;
        case BuyLv::Two:
            return InAppData::inAppTier82;
        case BuyLv::Three:
            return InAppData::inAppTier83;
    }
    // Reached only by a value outside the enumerators; ConfirmHandler places no order for an empty
    // product.
    return {};
}

void WelfareTurntableAlert::ConfirmRefresh(int keyCount, std::function<void(bool)> callback) {
    node().activate(true);
    m_confirmType = ConfirmType::Refresh;
    // Kept until the player answers: ConfirmHandler passes true, CloseHandler false.
    m_calback = std::move(callback);
    if (m_content)
        m_content->text =
            Strings::Get(std::string_view("WELFARE_TURNTABLE_REFRESH_CONFIRM"), {std::to_string(keyCount)});
}

void WelfareTurntableAlert::ConfirmBuyTreasureKey(int keyCount) {
    node().activate(true);
    m_confirmType = ConfirmType::BuyTreasureKey;
    // CloseHandler calls whatever callback is set, so one left from a refresh question is dropped
    // here. A purchase question reports nothing back.
    m_calback = nullptr;
    m_buyLv = LevelFor(keyCount);
    const std::string product(ProductOf(m_buyLv));
    // For a product without an entry the text falls back to a price of 0 and 0 keys.
    const InAppProfile* profile = InAppData::inAppData.get(product);
    const float price = profile ? profile->nPrice : 0.0f;
    int keys = profile ? profile->amountOfTreasureKeys : 0;
    // A running sale on this pack adds its bonus keys.
    if (profile && DiscountButton::Discount() && DiscountButton::DiscountTier(product))
        keys += OnlineSettings::instance().GetValue(profile->inAppTierName, 0);
    char priceText[32];
    // %g leaves out trailing zeros: 6 prints as "6" and 0.99 as "0.99".
    std::snprintf(priceText, sizeof priceText, "%g", static_cast<double>(price));
    if (m_content)
        m_content->text =
            Strings::Get(std::string_view("BUY_GOLD_KEY_TIP"), {priceText, std::to_string(keys)});
}

void WelfareTurntableAlert::ConfirmHandler() {
    switch (m_confirmType) {
        case ConfirmType::Refresh:
            // Hidden before the callback runs, because the callback may open the purchase question
            // in this same dialog. Hiding afterwards would close that question at once.
            node().activate(false);
            if (m_calback) m_calback(true);
            break;
        case ConfirmType::BuyTreasureKey: {
            const std::string product(ProductOf(m_buyLv));
            // The pack goes through the purchase ledger as its own order; the keys come with delivery.
            if (!product.empty())
                if (const PurcharseProfile* p = InAppData::inPurchaseData.get(product))
                    InAppManager::Instance().BuyInApp(product, "", p->price, false, nullptr,
                                                      "WelfareTurntable");
            // The dialog closes without waiting for the purchase, and also when no order could be
            // placed.
            node().activate(false);
            break;
        }
        case ConfirmType::Invalid:
            break;
    }
}

void WelfareTurntableAlert::CloseHandler() {
    node().activate(false);
    if (m_calback) m_calback(false);
}

void WelfareTurntableAlert::remapReferences(const eng::CloneMap& map) {
    m_content = map.map(m_content);
    m_confirmBtn = map.map(m_confirmBtn);
    m_closeBtn = map.map(m_closeBtn);
}

void WelfareTurntableAlert::registerType() {
    using C = WelfareTurntableAlert;
    eng::TypeRegistry::add<C>("WelfareTurntableAlert", {ENG_FIELD(C, m_content), ENG_FIELD(C, m_confirmBtn),
                                                        ENG_FIELD(C, m_closeBtn)});
}

// ---- the page ---------------------------------------------------------------------------------------------

const std::shared_ptr<ui::Atlas>& WelfareTurntablePanel::GetAtlasByType(LotteryGoodType type) const {
    // Boards and characters have no atlas of their own and use the menu atlas, like keys and
    // coins.
    switch (type) {
        case T::Effect:
            return atlasGeneric;
        case T::Lottory:
            return atlasTreasure;
        default:
            return atlasMenu;
    }
}

void WelfareTurntablePanel::onEnable() {
    UpdateData();
    SetPlaying(false);
    // -1 means that no end of turn is pending. The countdown starts at once, so the time label is
    // filled before the first frame instead of a second later.
    endTurnLeft_ = -1;
    countdownLeft_ = 0;
    CountdownStep();
    LightStop();
    // The wheel rests on the first slot not yet drawn, or on slot 0 when all are used. The next
    // spin starts from this index.
    m_lastIndex = 0;
    for (int i = 0; i < static_cast<int>(m_itemList.size()); ++i)
        if (!board().IsUseLuckyDraw(i)) {
            m_lastIndex = i;
            break;
        }
    // Each slot takes 60 degrees, so slot 2 puts the wheel at 120.
    if (m_wheel) m_wheel->xform().setLocalEulerAngles({0, 0, static_cast<float>(m_lastIndex) * 60.0f});
    show(m_mask, false);
    LogTurntable("TurntableUI");
}

void WelfareTurntablePanel::onDisable() {
    // A hidden page stops its routines; a draw under way is abandoned without charge.
    endTurnLeft_ = -1;
    if (m_isPlaying) Abandon();
}

void WelfareTurntablePanel::SetPlaying(bool playing) {
    // The page's flag, the shared spinning flag and the mask must agree, so changes of the playing
    // state go through here. Setting m_isPlaying alone would leave the other two behind.
    m_isPlaying = playing;
    WelfareTurntableState::spinning = playing;
    show(m_mask, playing);
}

void WelfareTurntablePanel::UpdateData() {
    const auto& list = board().RealList();
    // Slot views are made on demand and reused later. If the template, an anchor or the item
    // script is missing, the loop stops there and the earlier slots stay usable.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i >= m_itemList.size()) {
            // A slot view for each prize, made once from the template under its anchor.
            if (!m_itemPrefab || i >= m_itemParents.size() || !m_itemParents[i]) break;
            eng::Node* made = UIUtils::AddChild(*m_itemParents[i], *m_itemPrefab);
            auto* item = made ? made->get<WelfareTurntableItem>() : nullptr;
            if (!item) break;
            made->activate(true);
            m_itemList.push_back(item);
        }
        m_itemList[i]->Init(list[i], GetAtlasByType(list[i].goodType), static_cast<int>(i));
    }
    // Kept apart from m_isFree because only the weekly free draw needs the network and the
    // manager's answer. A draw is also free after a refresh that grants one, or when none has been
    // made yet.
    m_weekFree = mgr().IsFree();
    // Forgets the chosen slot, which is why GrantAward works from its own copies of slot and
    // prize.
    m_awardIndex = -1;
    m_isFree = m_weekFree || board().RefreshFree() || board().lotteryNum == 0;
    show(m_freePanel, m_isFree);
    show(m_pricePanel, !m_isFree);
    if (m_priceLabel) m_priceLabel->text = std::to_string(mgr().CurrentLotteryPrice());
    const bool can = board().CanLuckyDraw(1);
    show(m_drawBtn, can);
    show(m_endBtn, !can);
}

// Mirrors the name lookups in PayPrize, so a prize that would be skipped there is refused before
// the wheel turns. A new named prize kind needs a case in both.
bool WelfareTurntablePanel::PrizeNameValid(const LuckyRollAward& award) {
    switch (award.goodType) {
        case T::Hoverboard:
            return EnumFromName<Rovurirediz::BoardType>(award.goodsId).has_value();
        case T::Character:
            return EnumFromName<Characters::CharacterType>(award.goodsId).has_value();
        case T::Effect: {
            const auto e = EnumFromName<EffectSkillManager::EffectsType>(award.goodsId);
            // Knowing the name is not enough: the effect must also have an entry in the skill
            // table.
            return e && EffectSkillManager::GetEffectsSkillIndex(*e) >= 0;
        }
        case T::Lottory: {
            int v = 0;
            const auto& s = award.goodsId;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // The whole text must be one positive number. "12" passes, while an empty text, "12a",
            // "0" and "-3" fail. PayPrize can then read it with atoi, which would have taken "12a"
            // as 12.
            return !s.empty() && ec == std::errc{} && end == s.data() + s.size() && v > 0;
        }
        default:
            return true;
    }
}

void WelfareTurntablePanel::DrawHandler() {
    if (m_isPlaying) return;
    const auto now = static_cast<float>(eng::Time::realtimeSinceStartup());
    if (!board().CanLuckyDraw(1)) {
        // Both tips in this method share m_lastTipTime, so repeated clicks bring up at most one of
        // them per TIP_INTERVAL.
        if (now - m_lastTipTime >= TIP_INTERVAL) {
            m_lastTipTime = now;
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                             Strings::Get(std::string_view("WELFARE_LOTTERY_NO_TIP")));
        }
        return;
    }
    LogTurntable(m_isFree ? "TurntableFreeClick" : "TurntableUseKeyClick");
    if (!m_isFree &&
        !Currencys::HasEnough(Currencys::CurrencyType::treasureKey, mgr().CurrentLotteryPrice(), true)) {
        // Remembers this tab for the hub's next opening, since the draw ends here for lack of
        // keys.
        WelfarePopup::NeedShowType = WelfareType::Lottery;
        return;
    }
    if (m_weekFree && !Online()) {
        if (now - m_lastTipTime >= TIP_INTERVAL) {
            m_lastTipTime = now;
            NetworkErrorBanner();
        }
        return;
    }
    // The result is settled here; the animation only leads to it. No index means that there is
    // nothing to draw, and the page stays idle.
    const std::optional<int> index = board().LotteryRandIndex();
    if (!index) return;
    const LuckyRollAward& award = board().RealList()[static_cast<std::size_t>(*index)];
    // A prize whose name the game does not know could not be granted: no spin, no charge, no payout.
    if (!PrizeNameValid(award)) {
        eng::Log::error("WelfareTurntable: the prize of slot " + std::to_string(*index) +
                        " names nothing the game knows (" + award.goodsId + "); the draw does not start");
        return;
    }
    SetPlaying(true);
    // Holds whether this draw was free when it started. m_isFree follows the current board state
    // and may be worked out again before the payout.
    m_drawFree = m_isFree;
    m_awardIndex = *index;
    m_turntable.StartTurn(m_lastIndex, [this] { TurnComplete(); });
    // Updated only after StartTurn has used the old value, so the wheel leaves from where it
    // stands and the next spin leaves from this prize.
    m_lastIndex = m_awardIndex;
    // The wheel runs for two seconds before it is told where to stop.
    endTurnLeft_ = 2.0f;
}

void WelfareTurntablePanel::update() {
    // Unscaled time keeps the wheel and the countdown running when the game's time scale is
    // changed or zero.
    const float dt = eng::Time::unscaledDelta();
    if (endTurnLeft_ >= 0) {
        endTurnLeft_ -= dt;
        // Happens once per draw: the timer is now negative and the outer test skips it from the
        // next frame on. An abandoned draw has index -1 and gives the wheel no target.
        if (endTurnLeft_ < 0 && m_awardIndex >= 0) m_turntable.EndTurn(m_awardIndex);
    }
    if (m_turntable.IsPlaying()) {
        m_turntable.Update(dt);
        if (m_wheel) m_wheel->xform().setLocalEulerAngles({0, 0, m_turntable.Rotation()});
        DriveLamps();
    }
    countdownLeft_ -= dt;
    if (countdownLeft_ <= 0) CountdownStep();
}

void WelfareTurntablePanel::DriveLamps() {
    using S = Turntable::TurnState;
    // The distance, in turns, between two lamp changes: 0.3 while speeding up or slowing down, 0.4
    // at full speed. In the final approach the lamps stay as they are.
    float interval = 0;
    switch (m_turntable.m_state) {
        case S::Start:
        case S::SlowDown:
            interval = 0.3f;
            break;
        case S::NormalSpeed:
        case S::WaitToSlow:
            interval = 0.4f;
            break;
        default:
            return;
    }
    float travelled = m_turntable.Present() - m_lastLightPresent;
    // The wheel may have passed zero since the last change: from 0.9 to 0.1 the difference is
    // -0.8, which becomes 0.2.
    if (travelled < 0) travelled += 1;
    if (travelled > interval) {
        LightPlay();
        // Moves on by the interval and not to the current position, so the distance beyond it
        // counts towards the next change. From 0.8 an interval of 0.3 gives 1.1, stored as 0.1.
        m_lastLightPresent += interval;
        if (m_lastLightPresent >= 1) m_lastLightPresent -= 1;
    }
}

void WelfareTurntablePanel::LightPlay() {
    m_oddLightOn = !m_oddLightOn;
    // With m_oddLightOn true the lamps at index 0, 2, 4 are lit, otherwise those between them.
    for (std::size_t i = 0; i < m_lightList.size(); ++i) show(m_lightList[i], (i % 2 == 0) == m_oddLightOn);
}

void WelfareTurntablePanel::LightStop() {
    // The resting pattern lights the even indexes and leaves m_oddLightOn alone.
    for (std::size_t i = 0; i < m_lightList.size(); ++i) show(m_lightList[i], i % 2 == 0);
}

void WelfareTurntablePanel::Abandon() {
    // The slot was neither marked nor charged at this point, so it stays in the draw and only the
    // pending state has to be cleared.
    SetPlaying(false);
    m_awardIndex = -1;
}

void WelfareTurntablePanel::TurnComplete() {
    LightStop();
    // Paid draws and the other free ones pay at once; the weekly free draw goes on to ask the
    // manager.
    if (!m_weekFree) return GrantAward();
    // Checked again because the connection may have been lost since the click.
    if (!Online()) {
        NetworkErrorBanner();
        return Abandon();
    }
    // The answer may come after the page is gone: it then pays nothing, and the draw was not marked.
    mgr().LuckyRoll([self = eng::Ref<WelfareTurntablePanel>(this)](bool ok) {
        if (!self) return;
        if (ok)
            self->GrantAward();
        else
            self->Abandon();
    });
}

void WelfareTurntablePanel::GrantAward() {
    // Abandon clears both values, so an answer that comes in after the page was hidden ends here
    // and pays nothing.
    if (!m_isPlaying || m_awardIndex < 0) return;
    LogTurntable("TurntableUseKeySuccess");
    const int slot = m_awardIndex;
    // A copy, not a reference: marking the slot, paying and UpdateData all run while the prize is
    // still needed.
    const LuckyRollAward award = board().RealList()[static_cast<std::size_t>(slot)];
    PlayerInfo& p = PlayerInfo::Instance();
    // The price follows from the number of draws made so far, so it is read before UseLuckyDraw
    // marks this one.
    const int price = m_drawFree ? 0 : LuckyRollManager::GetPriceBuyNum(board().lotteryNum);
    if (p.Treasures().treasureKey() < price) {
        // The balance fell below the price while the wheel turned: nothing is charged, marked or paid.
        eng::Log::warning("WelfareTurntable: the treasure keys no longer cover the draw; abandoned");
        return Abandon();
    }
    // The spin ends before PayPrize, which may close the hub: onDisable would treat a page that is
    // still playing as an abandoned draw.
    SetPlaying(false);
    {
        // Marked before anything is granted, so a prize cannot be paid twice; the mark, the charge and
        // the prize reach the disk in one profile write when the batch ends.
        const PlayerInfo::SaveBatch oneSave;
        board().UseLuckyDraw(slot);
        if (slot < static_cast<int>(m_itemList.size()))
            m_itemList[static_cast<std::size_t>(slot)]->UpdateCheck();
        // Deducted before the report, because ReportKeyFlow sends the balance it finds in the
        // profile.
        p.Treasures().treasureKey(p.Treasures().treasureKey() - price);
        ReportKeyFlow(price, "WelfareLottery");
        m_awardIndex = -1;
        PayPrize(award);
        ReportItemFlow(award, price);
        // Comes after the mark, so the next price, the free sign and the draw or end button
        // already take this draw into account.
        UpdateData();
        p.SetDirty();
        p.SaveIfDirty();
    }
    // An effect's tip comes with no celebration that would bring the page back.
    if (award.goodType != T::Effect) CelebrationPopup::onClose = ReopenOnLottery;
}

void WelfareTurntablePanel::PayPrize(const LuckyRollAward& award) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (award.goodType) {
        case T::Hoverboard:
            if (const auto b = EnumFromName<Rovurirediz::BoardType>(award.goodsId)) {
                UIScreenController::ClosePopup();
                // The hub is closed first, so the unlock animation does not start behind it.
                p.Boards().UnlockHoverboard(*b, false);
                UIScreenController::ShowUnlockAnimationForHoverboard(
                    *b, 0, false, static_cast<int>(Characters::CharacterType::slick));
            }
            break;
        case T::Character:
            if (const auto c = EnumFromName<Characters::CharacterType>(award.goodsId)) {
                UIScreenController::ClosePopup();
                const auto data = Characters::characterData.TryGet(*c);
                // Hands over the character's whole Price as the token count instead of a single
                // token. Without catalogue data one token is given.
                p.Collection().CollectToken(*c, data ? data->Price : 1, false, true);
                UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), 0);
            }
            break;
        case T::Effect:
            if (const auto e = EnumFromName<EffectSkillManager::EffectsType>(award.goodsId)) {
                EffectBanner(award.goodsName);
                EffectSkillManager::BoughtEffectSkill1(*e);
                // There may be no Game object at this moment; the effect itself has already been
                // granted above.
                if (Game* game = Game::Instance()) game->CheckCharactersEffects();
            }
            break;
        case T::Lottory: {
            UIScreenController::ClosePopup();
            CelebrationReward r(CelebrationRewardOrigin::NormalAward, CelebrationRewardType::treasure,
                                std::atoi(award.goodsId.c_str()), 0, 0);
            r.awardTitle = Strings::Get(std::string_view("WELFARE_LOTTERY"));
            // The reward is in the manager's list before the celebration popup that presents it is
            // queued.
            RewardManager::AddRewardToUnlock(r, true);
            UIScreenController::QueuePopup("CelebrationPopup");
            break;
        }
        default:
            // The remaining kinds are told apart by goodsId, not by goodType.
            OpenAward(award.goodsId, award.goodsNum);
            break;
    }
}

// ---- reports and banners shared with the ring page

void WelfareTurntablePanel::ReportKeyFlow(int cost, const char* cause) {
    // Call this after the keys are taken off: it reports the balance as it stands now together
    // with the amount spent.
    PlayerInfo& p = PlayerInfo::Instance();
    EventLog::MoneyFlow(
        EventLog::reduce, p.Treasures().treasureKey(), cost, EventLog::CurrencyReason().codeOf(cause),
        EventLog::CurrencyType().codeOf(EventLog::GOLDkEY), p.Missions().missionCompletedSum(), "");
}

void WelfareTurntablePanel::ReportItemFlow(const LuckyRollAward& award, int cost) {
    int type = 0, id = 0;
    switch (award.goodType) {
        case T::Hoverboard:
            type = EventLog::propsType().codeOf(EventLog::HOVERBOARDTYPEID);
            id = EventLog::propsId().codeOf(award.goodsId);
            break;
        case T::Character:
            type = EventLog::propsType().codeOf(EventLog::CHARACTERTYPEID);
            id = EventLog::propsId().codeOf(award.goodsId);
            break;
        case T::Effect: {
            const auto e = EnumFromName<EffectSkillManager::EffectsType>(award.goodsId);
            // An effect whose name is unknown is not reported, and neither are the kinds that fall
            // to the default below.
            if (!e) return;
            type = EventLog::propsData().codeOf(EventLog::BUYEFFECTSKILL1);
            // Joins type and effect number into one id: type 7 with effect 3 would give 73.
            id = static_cast<int>(*e) + 10 * type;
            break;
        }
        case T::Lottory:
            type = EventLog::propsData().codeOf(EventLog::TREASUREID);
            id = EventLog::propsId().codeOf("treasure_" + award.goodsId);
            break;
        default:
            return;
    }
    EventLog::ItemMoneyFlow(type, id, 1, cost, EventLog::CurrencyReason().codeOf("WelfareLottery"),
                            PlayerInfo::Instance().Missions().missionCompletedSum(),
                            EventLog::CurrencyType().codeOf(EventLog::GOLDkEY));
}

void WelfareTurntablePanel::EffectBanner(const std::string& goodsName) {
    UISlideInMonthCard::listAwards.reset();
    UISlideInMonthCard::strTipCenter = goodsName;
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                     Strings::Get(std::string_view("MONTH_CARD_TO_COLLECT")));
}

// Returns true when the portrait stands in for the icon, and false when the icon is visible and
// the caller has to size it. Scale, sprite and visibility are reset first, because a reused slot
// may have held another kind of prize.
bool WelfareTurntablePanel::DressPrizeIcon(ui::Sprite& icon, ui::Picture* portrait,
                                           const std::shared_ptr<ui::Atlas>& atlas,
                                           const LuckyRollAward& award, int characterPortraitSize) {
    if (atlas) icon.atlas = atlas;
    icon.node().xform().setLocalScale({1, 1, 1});
    icon.spriteName = award.goodsIcon;
    icon.node().activate(true);
    if (portrait) portrait->node().activate(false);
    // A name the atlas does not hold keeps the prize's own icon.
    auto spriteIfKnown = [&icon](std::string_view name) {
        if (!name.empty() && icon.atlas && icon.atlas->sprite(name)) icon.spriteName = std::string(name);
    };
    auto deliver = [picture =
                        eng::Ref<ui::Picture>(portrait)](std::shared_ptr<const eng::Texture2D> texture) {
        // The render may be delivered after the slot is gone, so the picture is held by a Ref and
        // tested here. An empty texture leaves the picture unchanged.
        if (texture && picture) picture->texture = std::move(texture);
    };
    RTManager* rt = RTManager::Instance();
    switch (award.goodType) {
        case T::Hoverboard:
            if (!portrait) {
                spriteIfKnown(award.goodsId);
                // Without a portrait view the board falls back to an atlas sprite named after it,
                // if there is one, and otherwise keeps the prize's icon.
                return false;
            }
            portrait->node().activate(true);
            icon.node().activate(false);
            if (const auto b = EnumFromName<Rovurirediz::BoardType>(award.goodsId))
                if (rt) rt->GetRTTextrue_BoardType(*b, deliver);
            return true;
        case T::Character:
            if (!portrait) return false;
            portrait->node().activate(true);
            portrait->setSize(characterPortraitSize, characterPortraitSize);
            icon.node().activate(false);
            if (const auto c = EnumFromName<Characters::CharacterType>(award.goodsId))
                if (rt) rt->GetRTTextrue_Character(*c, deliver);
            return true;
        case T::Effect:
            if (const auto e = EnumFromName<EffectSkillManager::EffectsType>(award.goodsId))
                if (EffectSkillManager::GetEffectsSkillIndex(*e) >= 0)
                    spriteIfKnown(EffectSkillManager::GetEffectsSkill(*e).image);
            return false;
        default:
            return false;
    }
}

void WelfareTurntablePanel::SizeToWidth(ui::Sprite& icon, int width) {
    icon.makePixelPerfect();
    const eng::Vec2 natural = icon.naturalSize();
    // A sprite without a natural size has no ratio to work with; it keeps the result of
    // makePixelPerfect, and the division by zero is avoided.
    if (natural.x <= 0 || natural.y <= 0) return;
    // The height follows from the natural proportions and is cut to a whole number: 96 by 64 at
    // width 48 gives 48 / 1.5 = 32.
    icon.setSize(width, static_cast<int>(static_cast<float>(width) / (natural.x / natural.y)));
}

// Fills the one field that goodsId names and lets WelfareUpgradeAward do the paying. An id not in
// this list returns before Pay, so nothing is granted.
void WelfareTurntablePanel::OpenAward(const std::string& goodsId, int num) {
    WelfareUpgradeAward a;
    if (goodsId == "treasureTickLegend")
        a.treasureTickLegend = num;
    else if (goodsId == "treasureTickHero")
        a.treasureTickHero = num;
    else if (goodsId == "key")
        a.key = num;
    else if (goodsId == "coin")
        a.coin = num;
    else if (goodsId == "hoverboard")
        a.hoverboard = num;
    else if (goodsId == "supermysterybox")
        a.superMysteryBox = num;
    else if (goodsId == "headstart2000")
        a.superStart = num;
    else if (goodsId == "scorebooster")
        a.scoreBooster = num;
    else
        return;
    a.AwardText = Strings::Get(std::string_view("WELFARE_LOTTERY"));
    a.Pay();
}

void WelfareTurntablePanel::RefreshHandler() {
    if (m_isPlaying) return;
    LogTurntable("TurntableRefreshClick");
    if (!m_alert) return;
    m_alert->ConfirmRefresh(kRefreshCost, [this](bool ok) {
        if (!ok) return;
        PlayerInfo& p = PlayerInfo::Instance();
        // The balance is tested when the player confirms, not when the dialog opens, since it may
        // have changed in between.
        if (p.Treasures().treasureKey() < kRefreshCost) {
            // Buying keys does not resume the refresh; the player has to press the button again
            // afterwards.
            m_alert->ConfirmBuyTreasureKey(kRefreshCost);
            return;
        }
        {
            // The keys spent and the new prize set reach the disk in one write.
            const PlayerInfo::SaveBatch oneSave;
            p.Treasures().treasureKey(p.Treasures().treasureKey() - kRefreshCost);
            board().RefreshLuckyData();
            p.SetDirty();
            p.SaveIfDirty();
        }
        // The slots still show the old prizes until they are filled again from the new set.
        UpdateData();
        ReportKeyFlow(kRefreshCost, "WelfareLotteryRefresh");
        LogTurntable("TurntableRefreshSuccess");
    });
}

std::string WelfareTurntablePanel::RemainText(int64_t remain) {
    // A time already past counts as zero, so the label shows 00:00:00 and no negative numbers.
    remain = std::max<int64_t>(remain, 0);
    // From a full day on, days and remaining hours are shown: 90061 seconds give 1 and 1. Below
    // that it is a clock, with 86399 as 23:59:59 and 3661 as 01:01:01.
    if (remain >= 86400)
        return Strings::Get(std::string_view("WELFARE_TURNTABLE_DAYS_LEFT"),
                            {std::to_string(remain / 86400), std::to_string((remain / 3600) % 24)});
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(remain / 3600),
                  static_cast<int>((remain / 60) % 60), static_cast<int>(remain % 60));
    return text;
}

void WelfareTurntablePanel::CountdownStep() {
    countdownLeft_ = 1.0f;
    const int64_t now = ServerTimeManager::instance().ServerTime();
    // This runs every second, so the in-flight test keeps requests from piling up while one is
    // unanswered.
    if (board().RefreshTime() < now && !mgr().FreeStatusInFlight()) {
        // The week is over: ask for the free draw; the manager backs off after failures.
        mgr().RefreshFreeTimes([self = eng::Ref<WelfareTurntablePanel>(this)](bool ok) {
            // The board starts anew only if the free draw was really granted and the page is alive
            // and visible. Otherwise the refresh time stays in the past and a later step asks
            // again.
            if (!ok || !self || !mgr().IsFree() || !self->node().isActiveInTree()) return;
            // The new time and prize set must be in place before UpdateData reads them for the
            // slots and buttons.
            board().ResetRefreshTime();
            board().InitLuckyRollData();
            self->UpdateData();
        });
    }
    if (m_remainTimeLabel) m_remainTimeLabel->text = RemainText(board().RefreshTime() - now);
    if (m_clockAnimation) m_clockAnimation->Animate(true);
}

// The atlases are left out because they are shared assets and not nodes of the layout. The slot
// views are included although registerType does not list them, since UpdateData creates them at
// run time.
void WelfareTurntablePanel::remapReferences(const eng::CloneMap& map) {
    m_remainTimeLabel = map.map(m_remainTimeLabel);
    m_refreshBtn = map.map(m_refreshBtn);
    m_freePanel = map.map(m_freePanel);
    m_pricePanel = map.map(m_pricePanel);
    m_priceLabel = map.map(m_priceLabel);
    m_drawBtn = map.map(m_drawBtn);
    m_endBtn = map.map(m_endBtn);
    m_wheel = map.map(m_wheel);
    for (eng::Node*& lamp : m_lightList) lamp = map.map(lamp);
    m_itemPrefab = map.map(m_itemPrefab);
    for (eng::Node*& anchor : m_itemParents) anchor = map.map(anchor);
    m_alert = map.map(m_alert);
    m_mask = map.map(m_mask);
    m_clockAnimation = map.map(m_clockAnimation);
    for (WelfareTurntableItem*& item : m_itemList) item = map.map(item);
    // Views that map to null are removed, because the loops over m_itemList use the entries
    // without testing them.
    std::erase(m_itemList, nullptr);
}

void WelfareTurntablePanel::registerType() {
    using C = WelfareTurntablePanel;
    eng::TypeRegistry::add<C>(
        "WelfareTurntablePanel",
        {ENG_FIELD(C, m_remainTimeLabel), ENG_FIELD(C, m_refreshBtn), ENG_FIELD(C, m_freePanel),
         ENG_FIELD(C, m_pricePanel), ENG_FIELD(C, m_priceLabel), ENG_FIELD(C, m_drawBtn),
         ENG_FIELD(C, m_endBtn), ENG_FIELD(C, m_wheel), ENG_FIELD(C, m_lightList), ENG_FIELD(C, m_itemPrefab),
         ENG_FIELD(C, m_itemParents), ENG_FIELD(C, m_alert), ENG_FIELD(C, m_mask), ENG_FIELD(C, atlasMenu),
         ENG_FIELD(C, atlasGeneric), ENG_FIELD(C, atlasTreasure), ENG_FIELD(C, m_clockAnimation)});
}

namespace welfare {
void registerTurntableTypes() {
    WelfareTurntableItem::registerType();
    WelfareTurntableAlert::registerType();
    WelfareTurntablePanel::registerType();
}
}  // namespace welfare
