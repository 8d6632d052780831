/*
 * Shows the prize wheel, runs one draw from click to payout, and handles the contact form, the
 * character preview and the wheel's sound. ContinueDraw locks the button, starts the spin and asks
 * the manager for a prize. The answer lands in static fields while StepSpin turns the wheel, picks
 * the stop angle and, a second after the stop, pays through GiveAward. A popup that is hidden or
 * destroyed first still pays, because the callbacks read only statics and the instance pointer.
 * While the profile's try count is above zero, Open leads to the contact form instead of the
 * wheel.
 */
#include "events/welfare/LuckyRollPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Widget.h"
#include "events/festival/LimitedCharacterPopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/Currencys.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using ProfileKey_ = ProfileKey;

LuckyRollManager& mgr() {
    return LuckyRollManager::Instance();
}

// Layout references may be missing, so this helper and show below skip null and callers need no
// check of their own.
void Set(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// A fixed ASCII set, so the result does not depend on the locale and no byte of a multi-byte UTF-8
// character is ever taken for a space.
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// How many more times the contact form may be offered. It lives in the profile, so a form left
// unanswered comes back after a restart.
int TryCount() {
    return PlayerInfo::Instance().Container<ProfileKey::LuckyRoll_NonVirtualTryCount>().Value();
}
// Saves at once rather than with the next profile save. The dirty mark has to come before
// SaveIfDirty, which would otherwise have nothing to write.
void SetTryCount(int v) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Container<ProfileKey::LuckyRoll_NonVirtualTryCount>().Value(v);
    p.SetDirty();
    p.SaveIfDirty();
}

}  // namespace

// ---- one slot
// ------------------------------------------------------------------------------------------------

eng::Node* LuckyRollUIAwardItem::Look(const char* name) const {
    // The cached list is searched first and may hold nulls for looks this slot lacks; the tree
    // search covers a name that is not in the list.
    for (eng::Node* n : allObjList)
        if (n && n->name() == name) return n;
    return node().findChild(name);
}

// Safe to call again for the same slot: the look nodes are gathered on the first call, then all of
// them are hidden and at most one is shown.
void LuckyRollUIAwardItem::SetAward(const LuckyRollAward& award) {
    if (allObjList.empty())
        for (const char* look : kLooks) allObjList.push_back(node().findChild(look));
    if (!NumLabel)
        if (eng::Node* n = node().findChild("NumLabel")) NumLabel = n->get<ui::Label>();
    for (eng::Node* n : allObjList) show(n, false);
    // Indexed by the prize id, so the order must follow LuckyRollGoodID and the length must stay
    // kLuckyRollGoodIDMax + 1. Ids 13 and 15 share one node.
    static constexpr const char* byId[] = {nullptr,
                                           "Obj_Coin",
                                           "Obj_Key",
                                           "Obj_Hoverboard",
                                           "Obj_MysteryBox",
                                           "Obj_SuperMysteryBox",
                                           "Obj_ShiWu",
                                           "Obj_BinFenYanHuo",
                                           "Obj_BingHuoShuangXing",
                                           "Obj_YouLingGuiHuo",
                                           "Obj_Badge",
                                           "Obj_Scorebooster",
                                           "Obj_Headstart2000",
                                           "Obj_Kelvo",
                                           "Obj_AngelWings",
                                           "Obj_Kelvo"};
    const int id = static_cast<int>(award.id);
    // This check guards the table access. An id outside 1 to 15, None included, leaves the slot
    // with no look and its label as it was.
    if (id < 1 || id > kLuckyRollGoodIDMax) return;
    eng::Node* look = Look(byId[id]);
    show(look, true);
    // These prizes show a name; the others show only their count, so 500 coins read "x500".
    const bool named = award.id == LuckyRollGoodID::NonVirtual || award.id == LuckyRollGoodID::BinFenYanHuo ||
                       award.id == LuckyRollGoodID::BingHuoShuangXing ||
                       award.id == LuckyRollGoodID::YouLingGuiHuo || award.id == LuckyRollGoodID::Coco ||
                       award.id == LuckyRollGoodID::AngelWings || award.id == LuckyRollGoodID::Tavlo;
    // A prize the game knows reads its name from the chosen language's table; a real-world gift keeps
    // the name the server gave it.
    Set(NumLabel, named ? LuckyRollGoodIDExt::PrizeName(award.goodType, award.goodsId, award.goodsNum,
                                                        award.goodsName)
                        : "x" + std::to_string(award.goodsNum));
    // The node shared with id 13 gets another sprite here, named after the character type, so that
    // the two prizes can be told apart.
    if (award.id == LuckyRollGoodID::Tavlo && look)
        if (auto* s = look->get<ui::Sprite>())
            s->spriteName = std::string(NameOf(static_cast<Characters::CharacterType>(75)));
}

void LuckyRollUIAwardItem::remapReferences(const eng::CloneMap& map) {
    NumLabel = map.map(NumLabel);
    // The cached look nodes are not a registered field, yet they need remapping too: a clone made
    // after SetAward would otherwise switch the nodes of the slot it was copied from.
    for (eng::Node*& n : allObjList) n = map.map(n);
}

void LuckyRollUIAwardItem::registerType() {
    using C = LuckyRollUIAwardItem;
    eng::TypeRegistry::add<C>("LuckyRollUIAwardItem", {ENG_FIELD(C, NumLabel)});
}

// ---- the wheel
// ---------------------------------------------------------------------------------------------

void LuckyRollPopup::Open() {
    // Zero or less means no contact details are owed, and the wheel opens.
    if (TryCount() < 1) {
        // Tells the next Show to restart the draw button's scale animation. Show clears it again,
        // so a Show that did not come from here leaves the animation alone.
        bOpen = true;
        UIScreenController::QueuePopup("LuckyRollPopup");
        return;
    }
    // A physical prize still waits for its contact details.
    LuckyRollPhoneNumberPopup::IsFromMysteriousMall = false;
    UIScreenController::QueuePopup("LuckyRollPhoneNumberPopup");
}

// Static, so it can be asked before any wheel exists; the answer is then false.
bool LuckyRollPopup::IsVisible() {
    return instance && instance->node().isActiveInTree();
}

void LuckyRollPopup::Init() {
    UIPopUpScreen::Init();
    // The result is dropped on purpose: the call makes sure the manager exists before Show reads
    // its record.
    LuckyRollManager::Instance();
}

void LuckyRollPopup::Show() {
    instance = this;
    UIPopUpScreen::Show();
    // Whether a rewarded video may be offered for the wheel's video slot.
    mgr().HaveVideo = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_06);
    if (bOpen && DrawBtnObj)
        if (auto* tween = DrawBtnObj->get<ui::TweenScale>()) {
            tween->setEnabled(true);
            tween->resetToBeginning();
        }
    bOpen = false;
    const LuckyRollInfo& info = mgr().info;
    show(CostObj_Coin, info.costType == LuckyRollCostType::Coin);
    show(CostObj_Key, info.costType == LuckyRollCostType::Key);
    Set(CostLabel, std::to_string(info.costNumber));
    Set(TitleLabel, info.title);
    RefreshCircle();
    RefreshButton();
    // The way to the prize model only when the board holds a limited character.
    show(node().findChild("PrizeButton"), CharacterPrize().has_value());
    Set(activityTime,
        Strings::Get(std::string_view("ACTIVITY_SYSTEM_TIME"),
                     {std::to_string(info.startTime.Month()), std::to_string(info.startTime.Day()),
                      std::to_string(info.endTime.Month()), std::to_string(info.endTime.Day())}));
    RefreshBoradLabel();
    // The winners' list is read again at each show; the label keeps the last list until it comes.
    mgr().ReadDrawList(
        [] {
            // The list may arrive after this popup is gone, so the callback goes through the
            // static instance and does nothing when it is null.
            if (instance) instance->RefreshBoradLabel();
        },
        {});
    EventLog::LogStr(EventLogType::LuckyRoll, "LuckyRoll", "LuckyRoll_Show");
    // While this is set the close, exchange and prize buttons refuse to act, so a freshly shown
    // popup has to clear it.
    bDraw = false;
}

void LuckyRollPopup::RefreshCircle() {
    // The slots are filled once per popup object. Without a CircleRoot the flag stays unset, and a
    // later Show tries again.
    if (hasInitCircle || !CircleRoot) return;
    hasInitCircle = true;
    const auto& awards = mgr().info.awardList;
    // Slot i takes award i. StepSpin relies on the same numbering when it turns an award's index
    // into a stop angle, so the two must not be ordered differently. Awards beyond kSlots get no
    // slot.
    for (std::size_t i = 0; i < awards.size() && i < kSlots; ++i) {
        eng::Node* slot = CircleRoot->findChild("Slot" + std::to_string(i));
        eng::Node* item = slot ? slot->findChild("Item") : nullptr;
        if (!item) continue;
        item->activate(true);
        if (auto* view = item->get<LuckyRollUIAwardItem>()) view->SetAward(awards[i]);
    }
}

// Free means at least one free draw is kept and the day's draw counter stands at 0. Both values
// can change with a payout, so this runs again after each one.
void LuckyRollPopup::RefreshButton() {
    const bool free = mgr().IsFree();
    show(FreeObj, free);
    show(NotFreeObj, !free);
    Set(medalNum, "x" + std::to_string(PlayerInfo::Instance().Prizes().MedalNum()));
}

// Builds one line per winner, each ending in a newline; an empty list gives an empty text. Ids 6
// to 9 take the form without a count: id 5 with a count of 2 names the 2, id 7 names only the
// prize.
std::string LuckyRollPopup::BroadcastText(const std::vector<LuckyRollBroadcastInfo>& list) {
    std::string out;
    for (const LuckyRollBroadcastInfo& b : list) {
        // The four effects are won once and read without a count; the count's form is the table's.
        const int id = static_cast<int>(b.goodsId);
        if (id < 6 || id > 9)
            out += Strings::Get(std::string_view("LUCKYROLL_BROADCAST_WON_COUNT"),
                                {b.nick, LuckyRollGoodIDExt::Text(b.goodsId), std::to_string(b.goodsNum)});
        else
            out += Strings::Get(std::string_view("LUCKYROLL_BROADCAST_WON"),
                                {b.nick, LuckyRollGoodIDExt::Text(b.goodsId)});
        out += "\n";
    }
    return out;
}

void LuckyRollPopup::RefreshBoradLabel() {
    Set(BroadCastLabeL, BroadcastText(mgr().broadCastList));
}

bool LuckyRollPopup::CheckAffordOrBuy() {
    if (mgr().Afford()) return true;
    // The shortfall purchase of the purchase ledger: the second confirmation or the product covering it.
    const LuckyRollInfo& info = mgr().info;
    const auto type = info.costType == LuckyRollCostType::Coin ? Currencys::CurrencyType::coin
                                                               : Currencys::CurrencyType::key;
    // The answer is not used: even if the shortfall is covered at once, this returns false and the
    // player has to press draw again.
    Currencys::HasEnough(type, info.costNumber, true);
    return false;
}

void LuckyRollPopup::OnDrawClick() {
    if (DrawBtnObj)
        if (auto* tween = DrawBtnObj->get<ui::TweenScale>()) {
            // Sampling at 0 puts the button back to its starting scale before the animation is
            // switched off; otherwise it would freeze at whatever size it had. This happens even
            // when the click itself is refused below.
            tween->sample(0);
            tween->setEnabled(false);
        }
    if (canClick >= 1) return;
    if (CheckAffordOrBuy()) ContinueDraw();
}

void LuckyRollPopup::PlayVideo() {
    // A watched video starts an ordinary draw: the lock and the price are checked as for a click.
    if (canClick >= 1 || bDraw) return;
    if (CheckAffordOrBuy()) ContinueDraw();
}

void LuckyRollPopup::ContinueDraw() {
    // The previous prize is cleared first, since PayPending and StepSpin take a filled set of
    // these fields as the answer to the current draw.
    netId_.reset();
    netType_.reset();
    netNum_.reset();
    netGoodName_.clear();
    // Two counts have to go before the next draw: one when the wheel stops or the popup hides, one
    // when the prize is paid. Hiding before the answer leaves 1, so a click after reopening is
    // still refused until the late payment brings it to 0. Extra decrements may take it below
    // zero, which does no harm as only values of 1 or more lock.
    canClick = 2;
    hasNetComplete = false;
    bDraw = true;
    drawPaid = false;
    // All spin state is set before the request goes out. A callback that ran at once would
    // otherwise have its result overwritten, and a failed draw would keep the wheel turning.
    spin = Spin::Free;
    spinTime = 0;
    wasAbove = false;
    if (auto* sound = node().get<TurnTableLoopPlayer>()) sound->StartLoop();
    // The lambda's LuckyRollGoodID parameter selects the overload with the typed id. Neither
    // callback captures this, so an answer that outlives the popup touches only statics.
    mgr().DrawGoods(
        [](LuckyRollGoodID id, const std::string& name, LuckyRollGoodType type, int num) {
            netId_ = id;
            netType_ = type;
            netNum_ = num;
            netGoodName_ = name;
            hasNetComplete = true;
            // A popup hidden while the wheel spun pays at once.
            if (!instance || instance->spin == Spin::None) {
                GiveAward(id, name, type, num);
                if (instance) instance->RefreshButton();
            }
        },
        [] {
            hasNetComplete = true;
            --canClick;
            bDraw = false;
            // Marks the failed draw as settled, so PayPending and GiveAward can neither charge nor
            // pay for it.
            drawPaid = true;
            if (instance) {
                instance->spin = Spin::None;
                instance->RefreshButton();
            }
        });
}

// The wheel's angle brought into the range from 0 up to 360. fmod keeps the sign, so -30 stays -30
// and becomes 330 by the added turn.
float LuckyRollPopup::Angle() const {
    if (!CircleRoot) return 0;
    float z = CircleRoot->xform().localEulerAngles().z;
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
    return z;
}

void LuckyRollPopup::SetAngle(float degrees) {
    if (CircleRoot) CircleRoot->xform().setLocalEulerAngles({0, 0, degrees});
}

void LuckyRollPopup::StepSpin(float dt) {
    // The clamp keeps one frame's turn between 0 and MaxStep degrees, so a long hitch cannot throw
    // the wheel round. The timers below still count the full dt.
    const float step = Speed0 * std::clamp(dt, 0.0f, MaxStep / Speed0);
    switch (spin) {
        case Spin::None:
            return;
        case Spin::Free:
            spinTime += dt;
            // Two conditions must both hold before the wheel heads for a slot: the minimum roll
            // time has passed and the server has answered. A slow answer simply keeps it turning.
            if (spinTime <= RollTime || !hasNetComplete) {
                SetAngle(Angle() - step);
                return;
            }
            // An answer without a complete prize leaves nothing to aim at or pay, so the spin just
            // ends.
            if (!netId_ || !netNum_ || !netType_) {
                spin = Spin::None;
                return;
            }
            // The match is by id and count together, because the same prize can sit on the wheel
            // in several amounts.
            if (const auto index = mgr().info.FindAward(*netId_, *netNum_); index && *index < kSlots) {
                target = SlotAngle(*index);
                wasAbove = false;
                spin = Spin::Approach;
            } else {
                // The wheel has no slot for the prize: it stops where it is and the prize is still paid.
                eng::Log::warning(
                    "LuckyRollPopup: the drawn prize has no slot on the wheel; paid where it stands");
                spin = Spin::Stopped;
                spinTime = 0;
                --canClick;
            }
            return;
        case Spin::Approach: {
            const float a = Angle();
            // The angle falls as the wheel turns, so the target can be reached only from above.
            // With the wheel at 50 and the target at 120, it first runs down through 0, wraps to
            // just under 360, and only then counts as above.
            if (target < a) wasAbove = true;
            const float next = a - step;
            // Catches a step that would jump over the slot. At 12 with target 0 and a step of 15,
            // next is -3, which would wrap to 357 and miss the nearness test below, so the wheel
            // is set on the target itself.
            if (wasAbove && next <= target) {
                SetAngle(target);
            } else {
                SetAngle(next);
                const float back = Angle();
                // Within 10 degrees the wheel rests where it is, without snapping. With target 120
                // and a step of 5, going from 133 to 128 is 8 degrees off and ends the turn at
                // 128.
                if (std::fabs(std::fmod(back + 360.0f, 360.0f) - target) > 10.0f) return;
            }
            spin = Spin::Stopped;
            spinTime = 0;
            --canClick;
            if (auto* sound = node().get<TurnTableLoopPlayer>()) sound->StopLoop();
            return;
        }
        case Spin::Stopped:
            spinTime += dt;
            // The wheel rests for a second on the prize before the payout begins.
            if (spinTime < 1.0f) return;
            spin = Spin::None;
            PayPending();
            RefreshButton();
            return;
    }
}

// Pays the stored answer if it is complete and not yet settled. Both the end of the spin and Hide
// come here, and drawPaid keeps the second from paying again.
void LuckyRollPopup::PayPending() {
    if (drawPaid || !netId_ || !netNum_ || !netType_) return;
    GiveAward(*netId_, netGoodName_, *netType_, *netNum_);
}

void LuckyRollPopup::onDestroy() {
    // A later answer then pays at once, without the wheel.
    if (instance == this) instance = nullptr;
}

void LuckyRollPopup::update() {
    // Unscaled time keeps the wheel turning, and the prize coming, while the game's time scale is
    // zero.
    StepSpin(eng::Time::unscaledDelta());
}

void LuckyRollPopup::GiveAward(LuckyRollGoodID id, const std::string& name, LuckyRollGoodType type, int num) {
    // The one place a draw is charged and paid. It can be reached from the answer, the end of the
    // spin and Hide, and the flag is raised before any other work so that a repeated or nested
    // call returns here.
    if (drawPaid) return;
    drawPaid = true;
    LuckyRollManager& m = mgr();
    // The price is taken only now that a prize is known, so a draw that failed on the network
    // costs nothing.
    m.SubCost();
    EventLog::LogStr(EventLogType::LuckyRoll, "LuckyRoll",
                     m.IsFree() ? "LuckyRoll_Free" : "LuckyRoll_NotFree");
    m.Pay(id, name, num, type);
    bDraw = false;
    --canClick;
}

void LuckyRollPopup::Hide() {
    UIPopUpScreen::Hide();
    // Closing the wheel closes the character preview too, so its model does not stay behind.
    if (eng::Node* panel = node().findChild("PrizeModel"))
        if (auto* presenter = panel->get<MessageModel>(); presenter && panel->isActiveSelf())
            presenter->OnCalcel();
    if (spin != Spin::None)
        if (auto* sound = node().get<TurnTableLoopPlayer>()) sound->StopLoop();
    // An answer already in hand is paid now rather than lost with the stopped spin.
    const bool answered = spin != Spin::None && hasNetComplete;
    spin = Spin::None;
    --canClick;
    if (answered) PayPending();
}

void LuckyRollPopup::OnClickExchange() {
    if (bDraw) return;
    // Set before the push, so the points popup can already see where it was opened from.
    mgr().IsFromLuckyRollToBonusPointShop = true;
    UIScreenController::PushPopup("BonusPointPopup");
}

void LuckyRollPopup::OnClickClose() {
    if (!bDraw) UIScreenController::ClosePopup();
}

// The first award in list order that is Coco, Tavlo or of the Character kind, returned as a copy
// that does not depend on the list; none when the wheel holds no such prize.
std::optional<LuckyRollAward> LuckyRollPopup::CharacterPrize() {
    for (const LuckyRollAward& a : mgr().info.awardList)
        if (a.id == LuckyRollGoodID::Coco || a.id == LuckyRollGoodID::Tavlo ||
            a.goodType == LotteryGoodType::Character)
            return a;
    return std::nullopt;
}

void LuckyRollPopup::OnClickPrize() {
    if (bDraw) return;
    const auto prize = CharacterPrize();
    eng::Node* panel = node().findChild("PrizeModel");
    MessageModel* presenter = panel ? panel->get<MessageModel>() : nullptr;
    if (!prize || !presenter) return;
    presenter->Present(*prize);
}

// These eleven fields are the ones registered below, apart from those of the base screen. A new
// node or label reference belongs in both lists.
void LuckyRollPopup::remapReferences(const eng::CloneMap& map) {
    DrawBtnObj = map.map(DrawBtnObj);
    BroadCastLabeL = map.map(BroadCastLabeL);
    CircleRoot = map.map(CircleRoot);
    CostObj_Coin = map.map(CostObj_Coin);
    CostObj_Key = map.map(CostObj_Key);
    CostLabel = map.map(CostLabel);
    FreeObj = map.map(FreeObj);
    NotFreeObj = map.map(NotFreeObj);
    TitleLabel = map.map(TitleLabel);
    activityTime = map.map(activityTime);
    medalNum = map.map(medalNum);
}

void LuckyRollPopup::registerType() {
    using C = LuckyRollPopup;
    eng::TypeRegistry::add<C>(
        "LuckyRollPopup", {UISCREEN_FIELDS(C), ENG_FIELD(C, DrawBtnObj), ENG_FIELD(C, BroadCastLabeL),
                           ENG_FIELD(C, CircleRoot), ENG_FIELD(C, CostObj_Coin), ENG_FIELD(C, CostObj_Key),
                           ENG_FIELD(C, CostLabel), ENG_FIELD(C, FreeObj), ENG_FIELD(C, NotFreeObj),
                           ENG_FIELD(C, TitleLabel), ENG_FIELD(C, activityTime), ENG_FIELD(C, medalNum)});
}

// ---- the contact form
// ------------------------------------------------------------------------------------------

std::string LuckyRollPhoneNumberPopup::Trim(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    // The view points into the caller's text, so the result is copied out. Text made only of
    // spaces comes back empty.
    return std::string(text);
}

// Exactly eleven ASCII digits after trimming. Eleven digits with a space at either end pass; a
// leading plus sign or dashes between the digits do not.
bool LuckyRollPhoneNumberPopup::CheckPhoneNum(std::string_view text) {
    const std::string t = Trim(text);
    if (t.size() != 11) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void LuckyRollPhoneNumberPopup::Show() {
    UIPopUpScreen::Show();
    Set(title, Strings::Get(std::string_view(IsFromMysteriousMall ? "CHALLENGE_INPUT_BUY_NOW"
                                                                  : "CHALLENGE_INPUT_INFORMATION_TITLE")));
    Set(tips, Strings::Get(std::string_view("CHALLENGE_INPUT_INFORMATION_TIPS")));
    Set(errorTipsPanelTitle, Strings::Get(std::string_view("CHALLENGE_ERROR_PANEL_TATLE")));
}

void LuckyRollPhoneNumberPopup::OnClick() {
    // The trimmed number is both what gets checked and what gets sent. A missing input label
    // counts as empty and fails the check.
    const std::string phone = Trim(phoneNumber ? phoneNumber->text : std::string());
    const std::string n = name ? name->text : std::string();
    if (!CheckPhoneNum(phone) || n.empty()) {
        // Both hints replace what was typed, even if only one field was wrong, and the form stays
        // open for another try.
        Set(phoneNumber, Strings::Get(std::string_view("CHALLENGE_INPUT_TIPS_PHONENUM")));
        Set(name, Strings::Get(std::string_view("CHALLENGE_INPUT_TIPS_NAME")));
        show(errorTipsPanel, true);
        return;
    }
    // The form is closed below before an answer can be expected, so these two capture nothing of
    // it and speak through the screen controller.
    auto ok = [] {
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("LUCKYROLL_SUBMIT_OK")));
    };
    auto failed = [] {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("LUCKYROLL_SUBMIT_FAILED")));
    };
    if (IsFromMysteriousMall) {
        // The mall answers a refused send through the failure callback itself.
        if (mallSubmit)
            mallSubmit(n, phone, "NoAddr", ok, failed);
        else
            failed();
    } else {
        mgr().SubmitContactInfo(
            n, phone, "NoAddr",
            [ok] {
                // The details have arrived: with the count at 0, the next Open shows the wheel
                // again.
                SetTryCount(0);
                ok();
            },
            [failed] {
                // Each failed send uses up one try. From 3 the count goes to 2, 1 and 0, at which
                // point Open stops asking and goes back to the wheel; the floor keeps it from
                // going negative.
                SetTryCount(std::max(0, TryCount() - 1));
                failed();
            });
    }
    UIScreenController::ClosePopup();
}

void LuckyRollPhoneNumberPopup::OnErrorTipsBtn() {
    show(errorTipsPanel, false);
}

void LuckyRollPhoneNumberPopup::Hide() {
    UIPopUpScreen::Hide();
    // The close action runs once. It is moved out and the slot emptied before the call, because a
    // moved-from function has no guaranteed state and because an action that sets a new one would
    // otherwise see it wiped afterwards.
    if (auto close = std::move(LuckyRollManager::LuckyRollPhoneNumberOnClose())) {
        LuckyRollManager::LuckyRollPhoneNumberOnClose() = nullptr;
        close();
    }
}

void LuckyRollPhoneNumberPopup::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    tips = map.map(tips);
    errorTipsPanelTitle = map.map(errorTipsPanelTitle);
    phoneNumber = map.map(phoneNumber);
    name = map.map(name);
    errorTipsPanel = map.map(errorTipsPanel);
}

void LuckyRollPhoneNumberPopup::registerType() {
    using C = LuckyRollPhoneNumberPopup;
    eng::TypeRegistry::add<C>(
        "LuckyRollPhoneNumberPopup",
        {UISCREEN_FIELDS(C), ENG_FIELD(C, title), ENG_FIELD(C, tips), ENG_FIELD(C, errorTipsPanelTitle),
         ENG_FIELD(C, phoneNumber), ENG_FIELD(C, name), ENG_FIELD(C, errorTipsPanel)});
}

// ---- the prize model
// -----------------------------------------------------------------------------------------

void MessageModel::SetData(const LuckyRollAward& award) {
    goodsinfo = award;
    // The prize's goods id has to be the name of a character type. If it is not, the wheel stays
    // open and only the log tells.
    const auto c = EnumFromName<Characters::CharacterType>(award.goodsId);
    if (!c) {
        eng::Log::warning("MessageModel: the prize names no character: " + award.goodsId);
        return;
    }
    UIScreenController::ClosePopup();
    // The prize's character shown for its own sake, as a player's profile shows one.
    LimitedCharacterPopup::Present({*c, false, "", nullptr, true}, false);
    EventLog::LogStr(EventLogType::PlayerInfo, "ClickPlayerInfoCharacter", std::string(NameOf(*c)));
}

void MessageModel::OnCalcel() {
    node().activate(false);
    DestroyModel();
}

void MessageModel::OnClickDetail() {
    // SetData receives a reference to the stored prize and assigns it to itself, which leaves it
    // unchanged.
    if (goodsinfo) SetData(*goodsinfo);
}

void MessageModel::Present(const LuckyRollAward& award) {
    goodsinfo = award;
    node().activate(true);
    if (nameLabel) nameLabel->text = award.goodsName;
    // The avatar stands about the guide's height, its feet low in it, turned towards the text.
    SetupCharacterModel({0, -150, 0}, {0, 200, 0}, {1, 1, 1});
}

bool MessageModel::SetupCharacterModel(eng::Vec3 positionOffset, eng::Vec3 rotationOffset,
                                       eng::Vec3 characterScale) {
    // CurrentCCH is read further down and supplies the character and board, so there must be one
    // before going on.
    if (!CustomizationDataManager::AnyCCH()) {
        eng::Log::warning("Can not instantiate limited character from Online Settings, not AnyCCH");
        return false;
    }
    if (!goodsinfo) return false;
    // The model is the package's own pair; the prize only has to name one of its kinds.
    if (!EnumFromName<Characters::CharacterType>(goodsinfo->goodsId) &&
        !EnumFromName<Rovurirediz::BoardType>(goodsinfo->goodsId)) {
        eng::Log::warning("MessageModel: the prize names no character and no board: " + goodsinfo->goodsId);
        return false;
    }
    UIModelController* models = UIModelController::Instance();
    if (!models || !modelStage || !modelStage->stage) return false;
    // Removes the model of an earlier call only once the checks above have passed; a refusal up to
    // here leaves the old one standing.
    DestroyModel();
    const CharacterCombineHoverboard pair = CustomizationDataManager::CurrentCCH();
    eng::Node* model = models->CreateModel(pair.character, 0, UIModelController::ModelScreen::Boards, false);
    if (!model) return false;
    model->activate(false);  // nothing shows until it stands on the stage
    container5Model = eng::Ref<eng::Node>(*model);
    if (CharacterModel* avatar = model->findInTree<CharacterModel>(true)) {
        eng::Node* board = avatar->GetHoverboardGameObject();
        eng::ClipPlayer* animation = avatar->CharacterAnimation();
        if (HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
            factory && board && animation)
            factory->ChangeHoverboard(pair.board, *board, *animation, true, false,
                                      Hoverboard::BoardAbility::None);
    }
    offset_ = positionOffset;
    rotation_ = rotationOffset;
    scale_ = characterScale;
    // Delays the placing: update counts 2 to 1 and 1 to 0, then places the model on its third pass
    // and drops to -1, which means nothing is waiting.
    placeIn_ = 2;
    return true;
}

void MessageModel::update() {
    if (placeIn_ < 0 || placeIn_-- > 0) return;
    eng::Node* model = container5Model.get();
    // Without a guide the component's own widget marks the place. If the model, widget or stage is
    // missing at this moment, the placing is not tried again.
    const ui::Widget* at = (guide ? guide : &node())->get<ui::Widget>();
    // Placed where the guide shows now, even when it moved while the layout settled.
    if (model && at && modelStage) modelStage->Stand(*model, *at, offset_, rotation_, scale_);
}

void MessageModel::DestroyModel() {
    // Cancels a placing still waiting, so update does not go looking for a model that is being
    // removed.
    placeIn_ = -1;
    if (eng::Node* model = container5Model.get()) {
        model->activate(false);
        world().destroyNow(*model);
    }
    container5Model = {};
    if (modelStage) modelStage->SetShown(false);
}

void MessageModel::onDestroy() {
    // A model not yet on the stage belongs to no one else.
    if (eng::Node* model = container5Model.get();
        model && (!modelStage || model->parent() != modelStage->stage))
        world().destroyNow(*model);
    container5Model = {};
}

void MessageModel::remapReferences(const eng::CloneMap& map) {
    modelStage = map.map(modelStage);
    guide = map.map(guide);
    nameLabel = map.map(nameLabel);
}

void MessageModel::registerType() {
    using C = MessageModel;
    eng::TypeRegistry::add<C>("MessageModel",
                              {ENG_FIELD(C, modelStage), ENG_FIELD(C, guide), ENG_FIELD(C, nameLabel)});
}

// ---- the wheel's sound
// ---------------------------------------------------------------------------------------

eng::Rng& TurnTableLoopPlayer::Random() {
    static eng::Rng rng{0x7474u};
    return rng;
}

// Start and stop times are in seconds. The loop rises from near silence and a low pitch to its
// running level, then sinks to a still lower pitch as it fades out, like a wheel gaining and
// losing speed.
AudioLoopInfo TurnTableLoopPlayer::DefaultLoop() {
    AudioLoopInfo i;
    i.minStartTime = 0.3f, i.maxStartTime = 0.5f;
    i.minStartPitch = 0.8f, i.maxStartPitch = 0.9f;
    i.minStartVolume = 0.0f, i.maxStartVolume = 0.1f;
    i.minTargetPitch = 1.0f, i.maxTargetPitch = 1.1f;
    i.minTargetVolume = 0.6f, i.maxTargatVolume = 0.8f;
    i.minStopTime = 0.4f, i.maxStopTime = 0.6f;
    i.minStopPitch = 0.6f, i.maxStopPitch = 0.7f;
    return i;
}

AudioClipInfo TurnTableLoopPlayer::DefaultReward() {
    AudioClipInfo i;
    i.minPitch = 0.95f, i.maxPitch = 1.05f;
    i.minVolume = 0.8f, i.maxVolume = 1.0f;
    return i;
}

void TurnTableLoopPlayer::awake() {
    // Two sources, because the one-off clip sounds over the loop with its own pitch and volume.
    if (!audioSource) audioSource = &node().add<eng::AudioSource>();
    if (!rewardSource) rewardSource = &node().add<eng::AudioSource>();
    // The wheel's own clips unless the layout names others.
    if (audioLoopInfo.clips.empty())
        audioLoopInfo.clips.push_back(eng::AudioClip::load("Sounds/UI/WheelLoop"));
    if (!audioRewardInfo.Clip) audioRewardInfo.Clip = eng::AudioClip::load("Sounds/UI/WheelReward");
}

void TurnTableLoopPlayer::StartLoop() {
    StartLooper(audioLoopInfo);
    // The reward clip is played at the start of the spin together with the loop, not when the
    // wheel stops.
    if (rewardSource) {
        eng::Rng& r = Random();
        rewardSource->clip = audioRewardInfo.Clip;
        rewardSource->pitch = r.range(audioRewardInfo.minPitch, audioRewardInfo.maxPitch);
        rewardSource->volume = r.range(audioRewardInfo.minVolume, audioRewardInfo.maxVolume);
        rewardSource->play();
    }
}

void TurnTableLoopPlayer::StartLooper(const AudioLoopInfo& i) {
    eng::Rng& r = Random();
    if (audioSource && !i.clips.empty()) {
        audioSource->clip = i.clips[static_cast<std::size_t>(r.range(0, static_cast<int>(i.clips.size())))];
        audioSource->loop = true;
        audioSource->play();
    }
    // The source's volume and pitch are not touched here; the first Step sets them from these
    // starting values.
    counter = 0;
    fromVolume = r.range(i.minStartVolume, i.maxStartVolume);
    fromPitch = r.range(i.minStartPitch, i.maxStartPitch);
    // Turns a duration into progress per second: 0.4 seconds gives 2.5. The floor avoids a
    // division by zero when a layout sets the times to 0.
    speed = 1.0f / std::max(1e-3f, r.range(i.minStartTime, i.maxStartTime));
    toVolume = r.range(i.minTargetVolume, i.maxTargatVolume);
    toPitch = r.range(i.minTargetPitch, i.maxTargetPitch);
    fade = Fade::In;
    startRoutine = true;
}

void TurnTableLoopPlayer::StopLoop() {
    StopLooper(audioLoopInfo);
}

void TurnTableLoopPlayer::StopLooper(const AudioLoopInfo& i) {
    // A running fade-in stops where it stands; the fade-out starts from there.
    startRoutine = false;
    eng::Rng& r = Random();
    if (audioSource) audioSource->play();
    counter = 0;
    // Starting from the source's present values avoids a jump when the wheel stops before the
    // fade-in is done.
    fromVolume = audioSource ? audioSource->volume : 0;
    fromPitch = audioSource ? audioSource->pitch : 1;
    speed = 1.0f / std::max(1e-3f, r.range(i.minStopTime, i.maxStopTime));
    toVolume = 0;
    toPitch = r.range(i.minStopPitch, i.maxStopPitch);
    fade = Fade::Out;
}

void TurnTableLoopPlayer::Step(float dt) {
    if (fade == Fade::None) return;
    if (counter < 1) {
        if (audioSource) {
            audioSource->volume = fromVolume + (toVolume - fromVolume) * counter;
            audioSource->pitch = fromPitch + (toPitch - fromPitch) * counter;
        }
        counter += dt * speed;
        return;
    }
    if (audioSource) {
        audioSource->volume = toVolume;
        audioSource->pitch = toPitch;
        // Only a finished fade-out stops the source; after a fade-in the loop plays on at its
        // target level until StopLoop.
        if (fade == Fade::Out) audioSource->stop();
    }
    if (fade == Fade::In) startRoutine = false;
    fade = Fade::None;
}

void TurnTableLoopPlayer::update() {
    Step(eng::Time::unscaledDelta());
}

void TurnTableLoopPlayer::registerType() {
    using C = TurnTableLoopPlayer;
    eng::TypeRegistry::add<C>("TurnTableLoopPlayer",
                              {ENG_FIELD(C, audioLoopInfo), ENG_FIELD(C, audioRewardInfo)});
}

namespace welfare {
// Nothing else here calls the registerType functions, so a component added to this file needs its
// own line in this list.
void registerLuckyRollTypes() {
    LuckyRollUIAwardItem::registerType();
    LuckyRollPopup::registerType();
    LuckyRollPhoneNumberPopup::registerType();
    MessageModel::registerType();
    TurnTableLoopPlayer::registerType();
}
}  // namespace welfare
