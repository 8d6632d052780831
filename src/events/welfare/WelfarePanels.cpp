/*
 * Draws the tabs of the welfare hub and turns their clicks into claims. Most panels follow one
 * pattern: a one-time init pairs the rows of a grid, sorted by name, with a table of levels, and
 * Refresh repaints them from the profile. Login, recharge and key-spending clicks go to
 * WelfareNetworkMgr, whose change event leads back into Refresh; first pay, share and level-up
 * change the profile here, marking and saving a claim no later than its reward. Treasure offers
 * are rows cloned from a template. The type registration of these components closes the code.
 */
#include "events/welfare/WelfarePanels.h"

#include <algorithm>
#include <cmath>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "online/platform/HOtherUtil.h"
#include "online/platform/PrintScreen.h"
#include "online/social/SocialManager.h"
#include "pvp/duel/PVPDuelModels.h"
#include "shop/store/CoinScreen.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"

namespace {

using Key = ProfileKey;
using State = WelfareButton::ButtonState;

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}
// A null node is skipped, so lookups can be passed straight in even if a layout lacks the child.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void LogShow(const char* detail) {
    EventLog::LogStr(EventLogType::Welfare, "Welfare", detail);
}
// Starts an upload without a callback, so callers do not learn how it ended. Does nothing when
// there is no social manager.
void Backup() {
    if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
}
void SetBar(eng::Node* bar, float v) {
    if (!bar) return;
    // Progress may pass its goal, so 150 of 100 gives 1.5 and is drawn as a full bar.
    if (auto* m = bar->get<ui::Meter>()) m->setValue(std::clamp(v, 0.0f, 1.0f));
}

}  // namespace

// ---- the shared refresh ---------------------------------------------------------------------------------

void WelfareRefreshingPanel::onEnable() {
    // Subscribed while enabled only. Assigning the scoped connection replaces an earlier one, so
    // enabling again does not refresh twice per event.
    changed_ = WelfareNetworkMgr::Instance().changed().subscribeScoped([this] { Refresh(); });
    Refresh();
}

// A panel that overrides onDisable has to call this one, or it would go on refreshing while
// hidden.
void WelfareRefreshingPanel::onDisable() {
    changed_.reset();
}

eng::Node* WelfareRefreshingPanel::Find(const std::string& path) const {
    return node().findChild(path);
}

// Null when the node is missing or carries no label; FindButton works the same way for buttons.
ui::Label* WelfareRefreshingPanel::FindLabel(const std::string& path) const {
    eng::Node* n = Find(path);
    return n ? n->get<ui::Label>() : nullptr;
}

WelfareButton* WelfareRefreshingPanel::FindButton(const std::string& path) const {
    eng::Node* n = Find(path);
    return n ? n->get<WelfareButton>() : nullptr;
}

void WelfareRefreshingPanel::SetText(const std::string& path, const std::string& text) const {
    if (ui::Label* l = FindLabel(path)) l->text = text;
}

std::vector<eng::Node*> WelfareRefreshingPanel::SortedChildren(const std::string& path) const {
    std::vector<eng::Node*> out;
    if (eng::Node* grid = Find(path))
        for (const auto& child : grid->children()) out.push_back(child.get());
    // Compares names as text, so "Item10" comes before "Item2". The init methods match the rows to
    // their tables by this order, so row names need equal-length numbers. A missing path gives an
    // empty list.
    std::sort(out.begin(), out.end(), [](eng::Node* a, eng::Node* b) { return a->name() < b->name(); });
    return out;
}

namespace {
// Gathers the button's node, sprite and label in one struct. For a null node BtnObj stays null,
// and the panel's next Refresh searches again.
WelfareGetButton GetButton(eng::Node* button) {
    WelfareGetButton b;
    b.BtnObj = button;
    if (button) {
        b.BtnFill = button->get<ui::Sprite>();
        if (eng::Node* l = button->findChild("Label")) b.BtnLabel = l->get<ui::Label>();
    }
    return b;
}
}  // namespace

// ---- first pay
// -------------------------------------------------------------------------------------------------

void WelfareFirstPayPanel::Refresh() {
    if (!FirstPayBtn.BtnObj) FirstPayBtn = GetButton(Find("FirstPayBtn"));
    // Comes before the choice below because its last branch changes only the label; the rest of
    // the button is then as this call left it.
    FirstPayBtn.InitBtnColor();
    const double paid = profile().Get<Key::Welfare_PayCount>().Value();
    const bool owned = profile().Collection().IsCollectionComplete(WelfareFirstPayConfig::character);
    // Once enough is paid, the button is open only if the character is not owned yet. An owned
    // character closes it whatever was paid. Otherwise the label carries the text for a player who
    // still has to pay, and the click leads to the shop.
    if (paid >= WelfareFirstPay::kNeededPay)
        FirstPayBtn.SetState(!owned);
    else if (owned)
        FirstPayBtn.SetState(false);
    else if (FirstPayBtn.BtnLabel)
        FirstPayBtn.BtnLabel->text = Strings::Get(std::string_view("WELFARE_FIRST_PAY_BUTTON"));
    NewData();
    SetupPackAndCharacter();
    LogShow("Welfare_FirstPay_Show");
}

void WelfareFirstPayPanel::NewData() {
    // Starting from a fresh struct drops old values. The hoverboard count is not set here and
    // keeps its default, on which the third box decides what to show.
    data = CustomizationDataStruct{};
    data.characterName = std::string(NameOf(WelfareFirstPayConfig::character));
    data.iGoldNum = WelfareFirstPay::kCoins;
    data.iKeyNum = WelfareFirstPay::kKeys;
    data.iHeadStartNum = WelfareFirstPay::kHeadStarts;
    data.iPlus5ItemNum = WelfareFirstPay::kScoreBoosters;
}

// Pays the package apart from the character, which OnFirstPayClick hands over through the
// celebration. NewData only refreshes the numbers on display; the payment takes nothing from them.
void WelfareFirstPayPanel::GiveOtherAward() {
    NewData();
    WelfareFirstPay::GiveOtherAward();
}

void WelfareFirstPayPanel::SetupPackAndCharacter() {
    // The third box shows hoverboards when the package has any, else its score boosters.
    SetText("Box1/Amount", "x" + std::to_string(data.iHeadStartNum));
    SetText("Box2/Amount", "x" + std::to_string(data.iKeyNum));
    SetText("Box3/Amount",
            "x" + std::to_string(data.iHoverboardNum >= 1 ? data.iHoverboardNum : data.iPlus5ItemNum));
    SetText("Box4/Amount", "x" + std::to_string(data.iGoldNum));
    const auto record = Characters::Find(WelfareFirstPayConfig::character);
    SetText("Box5/Line1", "");
    SetText("Box5/Line2", record ? Strings::Get(record->name) : std::string());
    // One of the three star nodes is shown, the same for any character set in the config.
    show(Find("Stars1"), true);
    show(Find("Stars2"), false);
    show(Find("Stars3"), false);
    // The models are placed once the layout has settled, a frame from now.
    placeIn_ = 1;
}

void WelfareFirstPayPanel::update() {
    // Counts frames after Refresh set placeIn_ to 1. The first update sees 1, lowers it to 0 and
    // returns; the second sees 0, lowers it to -1 and places the models; later ones stop at the
    // test for below zero.
    if (placeIn_ < 0 || placeIn_-- > 0) return;
    UIModelStage* stage = WelfarePopup::Instance ? WelfarePopup::Instance->modelStage : nullptr;
    if (!stage) return;
    // Refresh may run again while the tab is open, so the models of the previous pass are removed
    // before new ones are added.
    stage->Clear();
    stage->SetShown(true);
    struct Box {
        const char* guide;
        const char* model;
        eng::Vec3 rotation;
        float scale;
    };
    const Box boxes[] = {{"Box1/Bg", "Prefabs/Celebration/Rewards/PowerupHeadstart2000", {-1, 46, -24}, 13},
                         {"Box2/Bg", "Prefabs/Celebration/Rewards/Key", {0, 27, -34}, 13},
                         {"Box3/Bg", "Prefabs/Celebration/Rewards/PowerupScoreBooster", {0, 0, 0}, 12},
                         {"Box4/Bg", "Prefabs/Celebration/Rewards/Coins", {0, 18.5f, 0}, 7}};
    // A box whose guide node or widget is missing is skipped and the others are still filled. The
    // table's scale is quartered on the way, so 13 becomes 3.25 and 7 becomes 1.75.
    for (const Box& b : boxes) {
        eng::Node* guide = Find(b.guide);
        const ui::Widget* w = guide ? guide->get<ui::Widget>() : nullptr;
        if (!w) continue;
        if (eng::Node* model = stage->AddModel(b.model))
            stage->Place(*model, *w, {0, 0, 0}, b.rotation, eng::Vec3{1, 1, 1} * (b.scale * 0.25f));
    }
    // The character goes through the shared duel model helper. If that fails, a warning is logged
    // and the reward models stay.
    if (!pvpmodels::ShowOnStage(*this, stage, Find("Box5/Bg"), WelfareFirstPayConfig::character, 0,
                                Rovurirediz::BoardType::normal, {0, 170, 0}, 9))
        eng::Log::warning("Can not instantiate limited character from Online Settings");
}

void WelfareFirstPayPanel::onDisable() {
    // The base drops the subscription first, so no event can ask for another placement. Resetting
    // placeIn_ cancels one still waiting, and clearing the popup's shared stage keeps these models
    // off the next tab.
    WelfareRefreshingPanel::onDisable();
    placeIn_ = -1;
    if (WelfarePopup::Instance && WelfarePopup::Instance->modelStage)
        WelfarePopup::Instance->modelStage->Clear();
}

// Decides again from the profile, not from the button: too little paid opens the coin shop, an
// owned character only marks the package as taken, and otherwise the package is paid once.
void WelfareFirstPayPanel::OnFirstPayClick() {
    PlayerInfo& p = profile();
    const double paid = p.Get<Key::Welfare_PayCount>().Value();
    if (paid < WelfareFirstPay::kNeededPay) {
        UIScreenController::ClosePopup();
        UIScreenController::QueuePopup("CoinsUI_quick");
        // The hub comes back once the quick coin shop closes.
        CoinScreen::onClose = [] { UIScreenController::QueuePopup("WelfarePopup"); };
        LogShow("Welfare_FirstPay_GotoRecharge");
        return;
    }
    if (p.Collection().IsCollectionComplete(WelfareFirstPayConfig::character)) {
        // Nothing is paid on this path; the mark is saved and the button redrawn.
        p.Container<Key::Welfare_FirstPayHasGet>().Value(true);
        p.SaveIfDirty();
        Refresh();
        return;
    }
    if (p.Get<Key::Welfare_FirstPayHasGet>().Value()) return;  // taken already; never paid twice
    // Marked and saved before anything is paid.
    p.Container<Key::Welfare_FirstPayHasGet>().Value(true);
    p.SaveIfDirty();
    UIScreenController::ClosePopup();
    GiveOtherAward();
    // Set before the celebration is started, so that closing it brings the hub back on this same
    // tab.
    CelebrationPopup::onClose = [] { WelfarePopup::Reopen(WelfareType::FirstPay); };
    WelfarePopup::CollectTokenAndPlayAnim(WelfareFirstPayConfig::character,
                                          Strings::Get(std::string_view("WELFARE_TAB_FIRST_PAY")), true);
    // The earlier save kept the mark; this one keeps what the payment itself changed.
    p.SaveIfDirty();
    LogShow("Welfare_FirstPay_GetAward");
}

// ---- login days
// ---------------------------------------------------------------------------------------------

bool WelfareLoginPanel::Login_CanGet() const {
    const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    // The local day is the next one to take, so 8 means all seven were taken and ends the series
    // whatever the server offers.
    return m.LocalLoginGotDay() <= 7 && m.loginAward.hasAward;
}

void WelfareLoginPanel::Refresh() {
    if (!btn_.BtnObj) btn_ = GetButton(Find("Button"));
    // Closed while a claim is on its way. The manager's change event at the end of the claim
    // repaints it.
    btn_.SetState(Login_CanGet() && !WelfareNetworkMgr::Instance().loginClaimInFlight());
    const int got = WelfareNetworkMgr::Instance().LocalLoginGotDay();
    // With 4 stored, days 1 to 3 are ticked; with 8, all seven are.
    for (int i = 0; i < 7; ++i) show(Find("Days/Day" + std::to_string(i + 1) + "/Check"), i + 1 < got);
    LogShow("Welfare_Login_Show");
}

void WelfareLoginPanel::OnLoginGotClick() {
    // The return value is not needed: the manager refuses a second claim by itself, and the result
    // arrives through its change event.
    WelfareNetworkMgr::Instance().ClaimLogin();
}

// ---- recharge rebate
// ------------------------------------------------------------------------------------------

void WelfareRechargePanel::Recharge_Init() {
    // Done once, because rows, handlers and dictionaries outlive a refresh. Rows beyond the table,
    // or levels beyond the rows, are left out.
    if (rechargeInit) return;
    rechargeInit = true;
    const auto items = SortedChildren("Grid");
    const auto& levels = WelfareRechargeAwardConfig::levelList();
    for (std::size_t i = 0; i < items.size() && i < levels.size(); ++i) {
        const int level = levels[i];
        // Stored before the button is looked up, so a row without a button still gets its texts
        // and bar.
        rechargeItemDict[level] = items[i];
        eng::Node* b = items[i]->findChild("Btn");
        WelfareButton* button = b ? b->get<WelfareButton>() : nullptr;
        if (!button) continue;
        rechargeBtnDict[level] = button;
        button->AddBtnMsg();
        // The level is captured by value, so each button keeps its own threshold after the loop
        // has moved on.
        button->onClick = [this, level] { OnRecharegeItemClick(level); };
    }
}

void WelfareRechargePanel::Refresh() {
    Recharge_Init();
    PlayerInfo& p = profile();
    // Rounded down, so 9.99 paid does not reach a threshold of 10. The cap of 2e9 comes before the
    // cast because converting a double outside int's range is undefined.
    const int paid = static_cast<int>(std::min(std::floor(p.Get<Key::Welfare_PayCount>().Value()), 2e9));
    // The amount is tested first: a threshold not reached is closed, a reached one is either
    // claimed already or open.
    for (auto& [level, button] : rechargeBtnDict)
        button->SetState(paid < level                               ? State::DeActive
                         : p.welfareRechargeGetSet_.contains(level) ? State::Got
                                                                    : State::Normal);
    for (auto& [level, item] : rechargeItemDict) {
        auto text = [cell = item](const char* name, const std::string& t) {
            if (eng::Node* n = cell->findChild(name))
                if (auto* l = n->get<ui::Label>()) l->text = t;
        };
        text("Desc", Strings::Get(std::string_view("WELFARE_RECHARGE_AMOUNT"), {std::to_string(level)}));
        text("Progress", std::to_string(paid) + "/" + std::to_string(level));
        // at() throws for an unknown key, so every level of levelList must also be a key of dict.
        text("Key", "x" + std::to_string(WelfareRechargeAwardConfig::dict().at(level)));
        // Both sides are cast because an integer division would give 0 for 30 of 60 instead of
        // 0.5.
        SetBar(item->findChild("Bar"), static_cast<float>(paid) / static_cast<float>(level));
    }
    LogShow("Welfare_Recharge_Show");
}

void WelfareRechargePanel::OnRecharegeItemClick(int level) {
    WelfareNetworkMgr::Instance().ClaimRecharge(level);
}

// ---- returning player
// -------------------------------------------------------------------------------------------

void WelfareHuiLiuPanel::HuiLiu_Init() {
    if (initHuiLiu_) return;
    initHuiLiu_ = true;
    // The first three rows by name become packages 1 to 3: ids start at 1 while the list starts at
    // 0.
    huiLiuAllObjList = SortedChildren("HuiLiu_GridTrans");
    for (std::size_t i = 0;
         i < huiLiuAllObjList.size() && i < static_cast<std::size_t>(WelfareNetworkMgr::HuiLiuMaxID); ++i) {
        eng::Node* b = huiLiuAllObjList[i]->findChild("Btn");
        WelfareButton* button = b ? b->get<WelfareButton>() : nullptr;
        if (!button) continue;
        const int id = static_cast<int>(i) + 1;
        huiLiuBtnDict[id] = button;
        button->AddBtnMsg();
        button->onClick = [this, id] { On_HuiLiuItem_Click(id); };
    }
}

void WelfareHuiLiuPanel::Refresh() {
    HuiLiu_Init();
    const int taken = profile().Get<Key::Welfare_HuiLiu_ReceiveID>().Value();
    const bool today = HuiLiuTime_CanReceive();
    bool opened = false;
    // Opens at most one package, the lowest not yet taken, and only when today allows it. With one
    // taken, 1 shows as got, 2 is open and 3 closed; on a day already used, 2 and 3 are both
    // closed. This relies on the dictionary giving its ids in rising order.
    for (auto& [id, button] : huiLiuBtnDict) {
        if (id <= taken) {
            button->SetState(State::Got);
        } else if (!today || opened) {
            button->SetState(State::DeActive);
        } else {
            button->SetState(State::Normal);
            opened = true;
        }
    }
    LogShow("Welfare_Upgrade_Show");
}

void WelfareHuiLiuPanel::On_HuiLiuItem_Click(int id) {
    // Without a reachable server the click ends in a message, before the profile is read.
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("SLIDEIN_RESTORE_NETWORK_PROBLEM")));
        return;
    }
    // Only the next package, once a day: the button state says so, and a stale click must not skip one.
    const int taken = profile().Get<Key::Welfare_HuiLiu_ReceiveID>().Value();
    // With one package taken, only id 2 passes; ids 1 and 3 are ignored.
    if (id != taken + 1 || !HuiLiuTime_CanReceive()) return;
    WelfareNetworkMgr::PayHuiLiu(id);
    // Repaints straight away, so the button just used shows its new state.
    Refresh();
}

// ---- share
// --------------------------------------------------------------------------------------------------------

void WelfareSharePanel::Refresh() {
    // The markers are read from the profile once per panel. After that, Share hides a marker
    // itself when its reward is taken.
    if (started_) return;
    started_ = true;
    show(Find("QQ/Reward"), profile().Prizes().HasWelfareQQShareReward());
    show(Find("WX/Reward"), profile().Prizes().HasWelfareWXShareReward());
}

void WelfareSharePanel::QQShare() {
    Share(true);
}

void WelfareSharePanel::WXShare() {
    Share(false);
}

// Both buttons end here; qq picks the error text, the platform call, the log entry, the stored
// date and the marker. The share opens on every click, but the key is added only while the profile
// still holds that platform's reward open.
void WelfareSharePanel::Share(bool qq) {
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view(qq ? "ACTIVITY_NETWORK_ERROR" : "GATHER_EXCHANGE_SHARE_ERROR")));
        return;
    }
    const std::string url = OnlineSettings::instance().ShareUrl();
    const std::string logo =
        PrintScreen::HasInstance() ? PrintScreen::Instance().GetIconByte() : std::string();
    if (qq)
        Corvala::OnQQShareCustom(url, logo);
    else
        Corvala::OnWeChatInviteCustom(url, logo);
    EventLog::LogStr(qq ? EventLogType::WelfareQQShare : EventLogType::WelfareWXShare,
                     qq ? "WelfareQQShare" : "WelfareWXShare", "1");
    PlayerInfo& p = profile();
    // Read before the date is written, since writing the date is what uses up the day's reward.
    const bool open = qq ? p.Prizes().HasWelfareQQShareReward() : p.Prizes().HasWelfareWXShareReward();
    if (!open) return;
    // Hidden by hand because Refresh does its work only once.
    show(Find(qq ? "QQ/Reward" : "WX/Reward"), false);
    // The day is marked before the key is added, in the same save.
    const std::string day = ProfileClock::ShortDate(OnlineSettings::instance().ServerTime());
    if (qq)
        p.Prizes().WelfareShareQQDate(day);
    else
        p.Prizes().WelfareShareWXDate(day);
    p.amountOfKeys(p.amountOfKeys() + 1);
    p.SaveIfDirty();
    // Uploaded after the local save, so the new key and the date are both in the profile by then.
    Backup();
    UIScreenController::QueueSlideIn(UIScreenController::SlideIn(
        UIScreenController::SlideInType::AwardFinish, UIScreenController::AwardFinshType::Key,
        Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE1")),
        Strings::Get(std::string_view("AWARDFINISH_SLIDEIN_LINE2_KEY")), 1));
}

// ---- follow and free board
// -------------------------------------------------------------------------------------

void WelfareWeiXinAttentionPanel::OnClickWeiXinAttention() {
    // The account is put on the clipboard before WeChat is opened, so it is ready to paste there.
    Corvala::ClipBoardSet(kAccount);
    Corvala::GoToWeChat();
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Unlock, "clipboard");
    EventLog::LogStr(EventLogType::WechatOfficialAccounts, "WechatOfficialAccountsClick", "1");
}

void WelfareFreeBoardPanel::OnClickBtnWeChat() {
    // Runs as a routine over the following frames, so the click itself returns at once.
    startRoutine(HOtherUtil::GoToFellow(), "GoToFellow");
}

// ---- level-up
// ------------------------------------------------------------------------------------------------------

const std::map<int, EventLogTypeDetail>& WelfareUpgradePanel::upgradeLogDict() {
    using D = EventLogTypeDetail;
    // The log detail for each level from 5 to 30 in steps of 5. A level missing here is still
    // paid, only without a log entry.
    static const std::map<int, EventLogTypeDetail> d{
        {5, D::Welfare_Upgrade_Level5_Get},   {10, D::Welfare_Upgrade_Level10_Get},
        {15, D::Welfare_Upgrade_Level15_Get}, {20, D::Welfare_Upgrade_Level20_Get},
        {25, D::Welfare_Upgrade_Level25_Get}, {30, D::Welfare_Upgrade_Level30_Get}};
    return d;
}

// Splits the rows once by the level the profile started from. Levels above it are offered; the
// others count as passed and never get a click handler. With a start of 12, level 10 is left out
// and level 15 offered.
void WelfareUpgradePanel::Upgrade_Init() {
    if (upgradeInit_) return;
    upgradeInit_ = true;
    upgradeAllObjList = SortedChildren("Grid");
    const int start = profile().Get<Key::Welfare_UpgradeStartLevel>().Value();
    for (std::size_t i = 0; i < upgradeAllObjList.size() && i < upgradeLevelList.size(); ++i) {
        const int level = upgradeLevelList[i];
        eng::Node* row = upgradeAllObjList[i];
        WelfareButton* button = row->findInTree<WelfareButton>(true);
        if (start < level) {
            // Listed before the button test, so a row without a button is still shown.
            upgradeLevelObjList.push_back(row);
            upgradeLevelObjDict[level] = row;
            if (!button) continue;
            upgradeBtnDict[level] = button;
            button->AddBtnMsg();
            button->onClick = [this, level] { OnUpgradeItemClick(level); };
        } else if (button) {
            noIpgradeBtnDict[level] = button;
        }
    }
}

// Closes levels whose award the player already owns from elsewhere. Once level 10 is claimed,
// owning the level 15 board theme marks 15 as claimed; levels 25 and 30 work the same way with the
// level 30 board.
void WelfareUpgradePanel::_CheckAward_Upgrade() {
    PlayerInfo& p = profile();
    auto& got = p.welfareUpgradeGetSet_;
    bool changed = false;
    if (got.contains(10) && !got.contains(15) &&
        p.Boards().hoverboardCustomizationData().IsThemeOwned(Rovurirediz::BoardType::starboard,
                                                              WelfareUpgradeConfig::Level15Theme()))
        changed |= got.insert(15).second;
    if (got.contains(25) && !got.contains(30) &&
        p.Boards().isHoverboardUnlocked(WelfareUpgradeConfig::Award_level30))
        changed |= got.insert(30).second;
    // Runs on every refresh, so it saves only when a level was really added. The set is changed in
    // place, and SetDirty tells the profile about it before the save.
    if (changed) {
        p.SetDirty();
        p.SaveIfDirty();
    }
}

void WelfareUpgradePanel::Refresh() {
    Upgrade_Init();
    // Hides every row, then shows the offered ones; the loop below hides those already claimed.
    // Rows at or below the start level thus stay hidden.
    for (eng::Node* row : upgradeAllObjList) show(row, false);
    for (eng::Node* row : upgradeLevelObjList) show(row, true);
    for (auto& [level, button] : noIpgradeBtnDict) button->SetState(State::Got);
    // Has to come before the loop, which hides the levels marked here in the same pass.
    _CheckAward_Upgrade();
    PlayerInfo& p = profile();
    const int now = p.Missions().missionCompletedSum();
    for (auto& [level, row] : upgradeLevelObjDict) {
        WelfareButton* button = upgradeBtnDict.count(level) ? upgradeBtnDict[level] : nullptr;
        if (p.welfareUpgradeGetSet_.contains(level)) {
            show(row, false);
            continue;
        }
        if (!button) continue;
        // Reached when the item is owned but the level is not marked, for example because level 10
        // is still unclaimed. It shows as got instead of open.
        if (level == 15 && p.Boards().hoverboardCustomizationData().IsThemeOwned(
                               Rovurirediz::BoardType::starboard, WelfareUpgradeConfig::Level15Theme()))
            button->SetState(State::Got);
        else if (level == 30 && p.Boards().isHoverboardUnlocked(WelfareUpgradeConfig::Award_level30))
            button->SetState(State::Got);
        else
            button->SetState(now < level ? State::DeActive : State::Normal);
    }
    // Laid out last, so the grid works from the final set of visible rows.
    if (eng::Node* grid = Find("Grid"))
        if (auto* g = grid->get<ui::Grid>()) g->reposition();
    LogShow("Welfare_Upgrade_Show");
}

// Tests the claim and the level again, as the button may be older than the profile. A level above
// the completed mission sum pays nothing.
void WelfareUpgradePanel::OnUpgradeItemClick(int level) {
    PlayerInfo& p = profile();
    if (p.welfareUpgradeGetSet_.contains(level)) return;
    if (level > p.Missions().missionCompletedSum()) return;
    const auto& logs = upgradeLogDict();
    if (const auto it = logs.find(level); it != logs.end())
        LogShow(std::string(ToString(it->second)).c_str());
    // Marked and saved before the award is paid: a level pays once.
    p.welfareUpgradeGetSet_.insert(level);
    p.SetDirty();
    p.SaveIfDirty();
    // The hub closes before the award is paid, which leaves the screen free for whatever the
    // payment shows.
    UIScreenController::ClosePopup();
    UpgradeProcess(level);
}

// Pays the level's table entry and then starts the backup, so the upload follows the award. A
// level without an entry logs that its award config was not found and uploads nothing.
void WelfareUpgradePanel::UpgradeProcess(int level) {
    const auto& table = WelfareUpgradeConfig::dict();
    const auto it = table.find(level);
    if (it == table.end()) {
        eng::Log::error("找不到升级奖励配置");
        return;
    }
    it->second.Pay();
    Backup();
}

// ---- key spending
// --------------------------------------------------------------------------------------------------

void WelfareTreasureKeyUsedPanel::CostTreasureKeys_Init() {
    // Pairs rows and thresholds once, like the recharge tab. The item with the labels and the
    // button are looked up separately, so a row may have one without the other.
    if (_Init) return;
    _Init = true;
    const auto rows = SortedChildren("Grid");
    const auto& levels = WelfareTreasureKeysUsedAwardConfig::levelList();
    for (std::size_t i = 0; i < rows.size() && i < levels.size(); ++i) {
        const int level = levels[i];
        if (auto* item = rows[i]->get<WelfareTreasureUsedItem>()) CostTreasureKeysItemDict[level] = item;
        WelfareButton* button = rows[i]->findInTree<WelfareButton>(true);
        if (!button) continue;
        CostTreasuresKeysBtnDict[level] = button;
        button->AddBtnMsg();
        button->onClick = [this, level] { OnTreasureUsedItemClick(level); };
    }
}

void WelfareTreasureKeyUsedPanel::Refresh() {
    CostTreasureKeys_Init();
    PlayerInfo& p = profile();
    const int spent = p.Get<Key::Welfare_TreasureKeysUsedCount>().Value();
    const int mask = p.Get<Key::WelfareTreasureUsedCountInServer>().Value();
    // 0 when no claim is running, which matches no positive threshold.
    const int inFlight = WelfareNetworkMgr::Instance().costTreasureClaimInFlight();
    for (auto& [level, button] : CostTreasuresKeysBtnDict) {
        const int bit = WelfareTreasureKeysUsedAwardConfig::GetLevelIndex(level);
        // The claimed bit is set as soon as a claim is sent, so it counts only when that level is
        // not in flight. With 120 spent, the threshold of 100 is closed during its claim; if the
        // server stores it the button turns to got, and if not the bit is cleared and it opens
        // again.
        button->SetState(spent < level                                             ? State::DeActive
                         : GetIntergerSomeBit(mask, bit) == 1 && inFlight != level ? State::Got
                         : inFlight == level                                       ? State::DeActive
                                                                                   : State::Normal);
    }
    for (auto& [level, item] : CostTreasureKeysItemDict) {
        auto text = [](ui::Label* l, const std::string& t) {
            if (l) l->text = t;
        };
        text(item->DescLabel, Strings::Get(std::string_view("WELFARE_COST_AMOUNT"), {std::to_string(level)}));
        // Capped at the goal: 130 spent of 100 reads "100/100", where the recharge tab shows the
        // full amount.
        text(item->CurrentProgressLabel,
             std::to_string(std::min(level, spent)) + "/" + std::to_string(level));
        text(item->KeyLabel, "x" + std::to_string(WelfareTreasureKeysUsedAwardConfig::dict().at(level)));
        if (item->Progress)
            item->Progress->setValue(
                std::clamp(static_cast<float>(spent) / static_cast<float>(level), 0.0f, 1.0f));
    }
    LogShow("Welfare_Recharge_Show");
}

void WelfareTreasureKeyUsedPanel::OnTreasureUsedItemClick(int level) {
    // The manager checks the claim, sets the bit and uploads; its change event brings the outcome
    // back to Refresh.
    WelfareNetworkMgr::Instance().ClaimCostTreasure(level);
}

// ---- treasure offers
// -------------------------------------------------------------------------------------------------

void WelfareTreasureItem::Init() {
    // Repaints the whole row from configId and hasBgColor, so it can run again after a purchase.
    // An id missing from the table only gets its head colour.
    eng::Node& n = node();
    show(n.findChild("HeadYellow"), hasBgColor);
    show(n.findChild("HeadBlue"), !hasBgColor);
    const auto& table = WelfareTreasureManager::dict();
    const auto it = table.find(configId);
    if (it == table.end()) return;
    const WelfareTreasureAward& a = it->second;
    ui::Sprite* icon = n.findChild("Icon") ? n.findChild("Icon")->get<ui::Sprite>() : nullptr;
    if (icon) {
        // One icon per offer, with character before board before effect. An effect without a skill
        // entry leaves the icon unchanged.
        if (a.character)
            icon->spriteName = "icon_random_character";
        else if (a.board)
            icon->spriteName = "icon_random_board";
        else if (a.effectIndex)
            if (const auto* s = EffectSkillManager::SkillAt(*a.effectIndex))
                icon->spriteName = std::string(s->image);
    }
    if (eng::Node* name = n.findChild("Name"))
        if (auto* l = name->get<ui::Label>()) l->text = a.GetText();
    SetBtnState(!a.HasGet());
    // The background is made transparent instead of being switched off, so its node stays active.
    if (eng::Node* bg = n.findChild("Bg"))
        if (auto* w = bg->get<ui::Widget>()) w->setAlpha(hasBgColor ? 1.0f : 0.0f);
}

// Both values are stored before Init, which reads them.
void WelfareTreasureItem::SetID(int id, bool bgColor) {
    configId = id;
    hasBgColor = bgColor;
    Init();
}

// Hides both price buttons first, then shows at most one: coins when the offer has an old coin
// price, else keys. The old price goes into the struck-out text and the new one onto the button.
// An offer already taken stops before any price is written.
void WelfareTreasureItem::SetBtnState(bool buyable) {
    eng::Node& n = node();
    show(n.findChild("Bought"), !buyable);
    // the struck-out old price belongs to an offer still on sale
    show(n.findChild("Strike"), buyable);
    show(n.findChild("BtnBought"), !buyable);
    show(n.findChild("BtnCoin"), false);
    show(n.findChild("BtnKey"), false);
    if (!buyable) return;
    const auto it = WelfareTreasureManager::dict().find(configId);
    if (it == WelfareTreasureManager::dict().end()) return;
    const WelfareTreasureAward& a = it->second;
    auto text = [&n](const char* path, const std::string& t) {
        if (eng::Node* l = n.findChild(path))
            if (auto* label = l->get<ui::Label>()) label->text = t;
    };
    if (a.oldCoin) {
        text("Price", Strings::Get(std::string_view("COIN"), {std::to_string(*a.oldCoin)}));
        show(n.findChild("BtnCoin"), true);
        text("BtnCoin/Label", std::to_string(a.newCoin.value_or(0)));
    } else if (a.oldKey) {
        text("Price", Strings::Get(std::string_view("WELFARE_KEYS_AMOUNT"), {std::to_string(*a.oldKey)}));
        show(n.findChild("BtnKey"), true);
        text("BtnKey/Label", std::to_string(a.newKey.value_or(0)));
    }
}

void WelfareTreasureItem::OnItemClick() {
    const auto it = WelfareTreasureManager::dict().find(configId);
    if (it == WelfareTreasureManager::dict().end()) return;
    // HasGet is asked at the click, so an offer already taken is not bought again. The row is
    // repainted either way.
    if (!it->second.HasGet()) it->second.Get();
    Init();
}

void WelfareTreasurePanel::onEnable() {
    Refresh();
}

// Rebuilds the offers from the saved draw on each call. Opening the tab also clears the red mark,
// which the save further down writes together with whatever RandTreasure changed.
void WelfareTreasurePanel::Refresh() {
    PlayerInfo& p = profile();
    p.Container<Key::WelfareTreasureRedState>().Value(false);
    for (eng::Node* row : treasureItemList) {
        // Hidden before being destroyed, so an old row does not show beside the new ones if its
        // removal comes later.
        row->activate(false);
        row->world().destroy(*row);
    }
    treasureItemList.clear();
    // Called before the result is read, so the rows show the draw that is valid after it.
    WelfarePopup::RandTreasure();
    eng::Node* grid = node().findChild("Grid");
    eng::Node* tpl = node().findChild("Grid/Template");
    if (grid && tpl) {
        tpl->activate(false);
        bool yellow = true;
        for (int id : p.Prizes().welfareTreasureRandResult()) {
            // The draw comes from the profile and may name an offer the table does not have. It is
            // skipped without flipping the colour, so the visible rows still alternate.
            if (!WelfareTreasureManager::dict().count(id)) {
                eng::Log::warning("WelfareTreasurePanel: the saved draw names no offer " +
                                  std::to_string(id));
                continue;
            }
            eng::Node& row = grid->world().clone(*tpl, grid, false);
            // The list's size before the row is added, so the first row is "Offer0".
            row.setName("Offer" + std::to_string(treasureItemList.size()));
            row.activate(true);
            treasureItemList.push_back(&row);
            if (auto* item = row.get<WelfareTreasureItem>()) item->SetID(id, yellow);
            yellow = !yellow;
        }
        if (auto* g = grid->get<ui::Grid>()) g->reposition();
    }
    p.SaveIfDirty();
    // With the last text forgotten, the direct call to update writes the countdown at once and not
    // a frame later.
    lastText_.clear();
    update();
    LogShow("Welfare_Treasure_Show");
}

// Days are folded into the hours: 1 day, 2 hours, 30 minutes and 15 seconds reads "26:30:15". A
// time already past gives zeros.
std::string WelfareTreasurePanel::CountDown(Tovrik::TimeSpan remaining) {
    if (remaining.ticks < 0) return "00:00:00";
    return std::to_string(remaining.Days() * 24 + remaining.Hours()) + ":" +
           std::to_string(remaining.Minutes()) + ":" + std::to_string(remaining.Seconds());
}

void WelfareTreasurePanel::update() {
    // A draw lasts 24 hours from its stored time: drawn at 10:00:00, it shows 12:30:15 left at
    // 21:29:45 the same day. The stored time must be local, like the clock it is compared with. No
    // new draw is made here; that happens in Refresh.
    const Tovrik::DateTime end =
        profile().Get<Key::WelfareTreasureLastRandTime>().Value() + Tovrik::TimeSpan::FromHours(24);
    std::string text = Strings::Get(std::string_view("WELFARE_TREASURE_ENDS_IN"),
                                    {CountDown(end - ProfileClock::NowLocal())});
    if (text == lastText_) return;
    lastText_ = std::move(text);
    if (eng::Node* n = node().findChild("Time"))
        if (auto* l = n->get<ui::Label>()) l->text = lastText_;
}

// ---- registration
// ---------------------------------------------------------------------------------------------------

void WelfareFirstPayPanel::registerType() {
    // The empty list fits a panel that finds its children by path and so has no references to
    // register. The other panels do the same.
    eng::TypeRegistry::add<WelfareFirstPayPanel>("WelfareFirstPayPanel", {});
}
void WelfareLoginPanel::registerType() {
    eng::TypeRegistry::add<WelfareLoginPanel>("WelfareLoginPanel", {});
}
void WelfareRechargePanel::registerType() {
    eng::TypeRegistry::add<WelfareRechargePanel>("WelfareRechargePanel", {});
}
void WelfareHuiLiuPanel::registerType() {
    eng::TypeRegistry::add<WelfareHuiLiuPanel>("WelfareHuiLiuPanel", {});
}
void WelfareSharePanel::registerType() {
    eng::TypeRegistry::add<WelfareSharePanel>("WelfareSharePanel", {});
}
void WelfareWeiXinAttentionPanel::registerType() {
    eng::TypeRegistry::add<WelfareWeiXinAttentionPanel>("WelfareWeiXinAttentionPanel", {});
}
void WelfareFreeBoardPanel::registerType() {
    eng::TypeRegistry::add<WelfareFreeBoardPanel>("WelfareFreeBoardPanel", {});
}
void WelfareUpgradePanel::registerType() {
    eng::TypeRegistry::add<WelfareUpgradePanel>("WelfareUpgradePanel", {});
}
void WelfareUpgradeItem::registerType() {
    // This type and WelfareTreasureUsedItem hold references to nodes or widgets, so their fields
    // are listed by name.
    eng::TypeRegistry::add<WelfareUpgradeItem>(
        "WelfareUpgradeItem",
        {ENG_FIELD(WelfareUpgradeItem, CharacterObj), ENG_FIELD(WelfareUpgradeItem, HoverboardObj),
         ENG_FIELD(WelfareUpgradeItem, SuperBoxObj)});
}
void WelfareTreasureUsedItem::registerType() {
    eng::TypeRegistry::add<WelfareTreasureUsedItem>(
        "WelfareTreasureUsedItem",
        {ENG_FIELD(WelfareTreasureUsedItem, DescLabel), ENG_FIELD(WelfareTreasureUsedItem, KeyLabel),
         ENG_FIELD(WelfareTreasureUsedItem, CurrentProgressLabel),
         ENG_FIELD(WelfareTreasureUsedItem, Progress)});
}
void WelfareTreasureKeyUsedPanel::registerType() {
    eng::TypeRegistry::add<WelfareTreasureKeyUsedPanel>("WelfareTreasureKeyUsedPanel", {});
}
void WelfareTreasureItem::registerType() {
    eng::TypeRegistry::add<WelfareTreasureItem>("WelfareTreasureItem", {});
}
void WelfareTreasurePanel::registerType() {
    eng::TypeRegistry::add<WelfareTreasurePanel>("WelfareTreasurePanel", {});
}

// Calls every registerType above. A new component needs its line here besides its own method, or
// its type stays unknown to the registry.
void registerPanelTypes() {
    WelfareFirstPayPanel::registerType();
    WelfareLoginPanel::registerType();
    WelfareRechargePanel::registerType();
    WelfareHuiLiuPanel::registerType();
    WelfareSharePanel::registerType();
    WelfareWeiXinAttentionPanel::registerType();
    WelfareFreeBoardPanel::registerType();
    WelfareUpgradeItem::registerType();
    WelfareUpgradePanel::registerType();
    WelfareTreasureUsedItem::registerType();
    WelfareTreasureKeyUsedPanel::registerType();
    WelfareTreasureItem::registerType();
    WelfareTreasurePanel::registerType();
}
