/*
 * Runs the welfare hub popup: a strip of tabs, one lazily built panel per tab, and the buttons the
 * panels share. The first Show binds the tabs to the kinds in typeList. Every Show then asks
 * WelfareNetworkMgr which tabs show and which carry a badge, picks one and activates its panel.
 * Clicks go from the tab item through its onClick to OnTabClick, which swaps the active panel.
 * While the turntable spins, tab clicks and closing are refused. The two static reward functions
 * at the end write to the profile first and queue a celebration afterwards.
 */
#include "events/welfare/WelfarePopup.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/LuckyRollPopup.h"
#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfareLotteryControl.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfareNewLoginPanel.h"
#include "events/welfare/WelfarePanels.h"
#include "events/welfare/WelfareTurntable.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {
// Null is accepted, so a layout may leave out a look, badge or overlay, and winDict may hold a
// null panel, without a check at each call.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

// ---- the tab item
// ------------------------------------------------------------------------------------------

void WelfareTabItem::SetData(const std::string& text, const std::string& icon, WelfareType fareType) {
    // The kind is stored before the early return below, so a tab without an icon sprite still
    // knows what it stands for.
    type = fareType;
    if (ActiveLabel) ActiveLabel->text = text;
    if (NotActiveLabel) NotActiveLabel->text = text;
    if (!TabTexture) return;
    TabTexture->spriteName = icon;
    // The icon's place by kind; kinds not listed keep the layout's.
    struct Place {
        WelfareType t;
        float x, y;
    };
    // The table lists x before a shift of 80 to the left that all entries share. Login's {-5, 14}
    // therefore ends up at local (-85, 14). A new kind needs a row here only if the layout's own
    // icon place does not suit it.
    constexpr Place places[] = {{WelfareType::Login, -5, 14},    {WelfareType::NewLoginAct, -5, 14},
                                {WelfareType::HuiLiu, -5, 8},    {WelfareType::Share, -3, 7.46f},
                                {WelfareType::Lottery, -5, 13},  {WelfareType::Upgrade, -5, 14},
                                {WelfareType::Recharge, -3, 15}, {WelfareType::CostTreasures, -3, 15.5f},
                                {WelfareType::FreeBoard, -3, 15}};
    for (const Place& p : places)
        if (p.t == fareType) TabTexture->node().xform().setLocalPosition({p.x - 80, p.y, 0});
}

void WelfareTabItem::SetState(bool selected) {
    show(ObjActive, selected);
    show(ObjNotActive, !selected);
}

void WelfareTabItem::SetAlert(bool alert) {
    show(m_alert, alert);
}

bool WelfareTabItem::State() const {
    // The answer is read from the look itself, so it follows whatever SetState last did and is
    // false when ObjActive is not linked.
    return ObjActive && ObjActive->isActiveSelf();
}

void WelfareTabItem::OnItemClick() {
    if (onClick) onClick();
}

// After a clone the copied links still name the source's nodes, and the map swaps them for the
// clone's own. Each field registered in registerType has its line here; a link added to one
// belongs in the other too.
void WelfareTabItem::remapReferences(const eng::CloneMap& map) {
    ObjActive = map.map(ObjActive);
    ObjNotActive = map.map(ObjNotActive);
    ActiveLabel = map.map(ActiveLabel);
    NotActiveLabel = map.map(NotActiveLabel);
    TabTexture = map.map(TabTexture);
    m_alert = map.map(m_alert);
}

void WelfareTabItem::registerType() {
    using T = WelfareTabItem;
    eng::TypeRegistry::add<T>(
        "WelfareTabItem", {ENG_FIELD(T, ObjActive), ENG_FIELD(T, ObjNotActive), ENG_FIELD(T, ActiveLabel),
                           ENG_FIELD(T, NotActiveLabel), ENG_FIELD(T, TabTexture), ENG_FIELD(T, m_alert)});
}

// ---- the claim buttons
// -----------------------------------------------------------------------------------------

void WelfareButton::AddBtnMsg() {
    // The layout sends the click; the collider takes the size of the normal look.
    if (auto* w = node().get<ui::Widget>()) {
        // The normal look's sprite: on the look itself or, for a look of several parts, its fill.
        const ui::Sprite* look = ObjNormal ? ObjNormal->get<ui::Sprite>() : nullptr;
        // A look made of several parts has no sprite of its own, so the size comes from its child
        // named "Fill". With neither, the click area falls back to 40 by 25.
        if (!look && ObjNormal)
            if (const eng::Node* fill = ObjNormal->findChild("Fill")) look = fill->get<ui::Sprite>();
        if (look)
            w->setSize(look->width, look->height);
        else
            w->setSize(40, 25);
        // The collider goes on here whatever the current state is. A caller that wants a greyed or
        // claimed button to stay dead to clicks has to call SetState after this.
        w->collider = true;
    }
}

// Exactly one of the three looks is on at a time, and only Normal takes clicks. Got and DeActive
// differ in looks alone.
void WelfareButton::SetState(ButtonState s) {
    state = s;
    show(ObjNormal, s == ButtonState::Normal);
    show(ObjDeActive, s == ButtonState::DeActive);
    show(ObjGot, s == ButtonState::Got);
    if (auto* w = node().get<ui::Widget>()) w->collider = s == ButtonState::Normal;
}

void WelfareButton::OnBtnClick() {
    // The state is checked again because the collider alone does not decide: AddBtnMsg can switch
    // it on for a button that is not Normal.
    if (state != ButtonState::Normal) return;
    if (onClick) onClick();
}

void WelfareButton::remapReferences(const eng::CloneMap& map) {
    ObjNormal = map.map(ObjNormal);
    ObjDeActive = map.map(ObjDeActive);
    ObjGot = map.map(ObjGot);
}

void WelfareButton::registerType() {
    using T = WelfareButton;
    eng::TypeRegistry::add<T>("WelfareButton",
                              {ENG_FIELD(T, ObjNormal), ENG_FIELD(T, ObjDeActive), ENG_FIELD(T, ObjGot)});
}

void WelfareGetButton::InitBtnColor() {
    // The layout's colour is captured once, before the first tint. Taking it again later could
    // pick up the grey of a claimed button, and the button would then stay grey when it becomes
    // claimable.
    if (!defaultColor && BtnFill) {
        const eng::Color c = BtnFill->color;
        defaultColor = std::array<float, 4>{c.r, c.g, c.b, c.a};
    }
    // The children are matched by name in either spelling and remembered. If there is no such
    // child, the search simply runs again at the next SetState, and the helpers below do nothing.
    if (BtnObj && !btnOverlay)
        for (const auto& child : BtnObj->children())
            if (child->name() == "Overlay" || child->name() == "overlay") btnOverlay = child.get();
    if (BtnObj && !fill2Obj)
        for (const auto& child : BtnObj->children())
            if (child->name() == "Fill2" || child->name() == "fill2") fill2Obj = child.get();
}

// Everything that is not claimable gets the same look: grey fill, no overlay, Fill2 on and the
// "claimed" text. There is no separate look for a reward that is not due yet.
void WelfareGetButton::SetState(bool claimable) {
    InitBtnColor();
    if (BtnFill) {
        // The collider follows claimable, so the fill stays visible but takes no click once the
        // reward is gone.
        BtnFill->collider = claimable;
        BtnFill->node().activate(true);
        if (defaultColor) {
            const auto& d = *defaultColor;
            BtnFill->color = claimable ? eng::Color{d[0], d[1], d[2], d[3]} : eng::Color{0.5f, 0.5f, 0.5f, 1};
        }
    }
    SetOverlay(claimable);
    SetFill2(!claimable);
    if (BtnLabel)
        BtnLabel->text = claimable ? Strings::Get(std::string_view("UI_LAYOUT_WELFARE_CLAIM_NOW"))
                                   : Strings::Get(std::string_view("UI_LAYOUT_INVITE_CLAIMED"));
}

void WelfareGetButton::SetOverlay(bool on) {
    show(btnOverlay, on);
}

void WelfareGetButton::SetFill2(bool on) {
    show(fill2Obj, on);
}

// This is a plain member of a panel, not a component, so the owning panel has to call this from
// its own remapping. The overlay and Fill2 links are mapped as well, since InitBtnColor does not
// search again once they are set and a copied link would keep switching the source's nodes.
void WelfareGetButton::remap(const eng::CloneMap& map) {
    BtnObj = map.map(BtnObj);
    BtnLabel = map.map(BtnLabel);
    BtnFill = map.map(BtnFill);
    btnOverlay = map.map(btnOverlay);
    fill2Obj = map.map(fill2Obj);
}

// ---- the hub
// ------------------------------------------------------------------------------------------------------

std::string WelfarePopup::PanelName(WelfareType t) {
    // The result is both the template's file name under kPanelPath and the name given to the
    // created node. Some differ from the kind's name, such as "RechargeTreasureKeys" for
    // CostTreasures. A kind without a case yields an empty name, which CreateWinPanel treats as
    // having no template.
    switch (t) {
        case WelfareType::Login:
            return "Login";
        case WelfareType::NewLoginAct:
            return "NewLogin";
        case WelfareType::HuiLiu:
            return "HuiLiu";
        case WelfareType::WeiXinAttention:
            return "WeiXinAttention";
        case WelfareType::Share:
            return "Share";
        case WelfareType::FreeBoard:
            return "WelfareFreeBoard";
        case WelfareType::Lottery:
            return LotteryPanel;
        case WelfareType::FirstPay:
            return "FirstPay";
        case WelfareType::Upgrade:
            return "Upgrade";
        case WelfareType::Treasure:
            return "Treasure";
        case WelfareType::Recharge:
            return "Recharge";
        case WelfareType::CostTreasures:
            return "RechargeTreasureKeys";
    }
    return {};
}

std::string WelfarePopup::Caption(WelfareType t) {
    // The captions are text ids whose Chinese texts are the tabs' names.
    switch (t) {
        case WelfareType::Login:
            return Strings::Get(std::string_view("WELFARE_TAB_LOGIN"));
        case WelfareType::NewLoginAct:
            return Strings::Get(std::string_view("WELFARE_TAB_NEW_LOGIN"));
        case WelfareType::HuiLiu:
            return Strings::Get(std::string_view("WELFARE_TAB_HUILIU"));
        case WelfareType::WeiXinAttention:
            return Strings::Get(std::string_view("WELFARE_TAB_WEIXIN"));
        case WelfareType::Share:
            return Strings::Get(std::string_view("WELFARE_TAB_SHARE"));
        case WelfareType::FreeBoard:
            return Strings::Get(std::string_view("WELFARE_TAB_FREE_BOARD"));
        case WelfareType::Lottery:
            return Strings::Get(std::string_view("WELFARE_TAB_LOTTERY"));
        case WelfareType::FirstPay:
            return Strings::Get(std::string_view("WELFARE_TAB_FIRST_PAY"));
        case WelfareType::Upgrade:
            return Strings::Get(std::string_view("WELFARE_TAB_UPGRADE"));
        case WelfareType::Treasure:
            return Strings::Get(std::string_view("WELFARE_TAB_TREASURE"));
        case WelfareType::Recharge:
            return Strings::Get(std::string_view("WELFARE_TAB_RECHARGE"));
        case WelfareType::CostTreasures:
            return Strings::Get(std::string_view("WELFARE_TAB_COST_TREASURES"));
    }
    return {};
}

std::string WelfarePopup::Icon(WelfareType t) {
    switch (t) {
        case WelfareType::Login:
            return "icon_daily_challenge";
        case WelfareType::NewLoginAct:
            return "icon_record";
        case WelfareType::HuiLiu:
            return "icon_ultimate_gift";
        case WelfareType::WeiXinAttention:
            return "weixin_01";
        case WelfareType::Share:
            return "icon_qq_90";
        case WelfareType::FreeBoard:
            return "icon_hoverboard";
        case WelfareType::Lottery:
            return "icon_random_board";
        case WelfareType::FirstPay:
            return "icon_coinPack_3";
        case WelfareType::Upgrade:
            return "icon_upgrades_";
        case WelfareType::Treasure:
            return "icon_goldenBox";
        case WelfareType::Recharge:
            return "icon_keyPack_03";
        case WelfareType::CostTreasures:
            return "treasurekey";
    }
    // A kind without a case still gets a visible icon, while its caption would be empty.
    return "icon_question";
}

void WelfarePopup::Init() {
    UIPopUpScreen::Init();
    Instance = this;
    // The coin box is set up only for a device with a SIM and with the online GoldKey setting on.
    if (Globals::hasSIM && OnlineSettings::instance().GoldKey())
        InitializeCoinbox(outline, true, true, true, false, 0, 0, 0, true);
}

void WelfarePopup::onDestroy() {
    // Another hub may have taken over Instance in its own Init or Show, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void WelfarePopup::Show() {
    UIPopUpScreen::Show();
    Instance = this;
    // Marks the hub as shown today. GiftRuleDue reads the same mark, so from here on only its
    // login branch can still ask for the hub today.
    PlayerInfo::Instance().HasShowWelfareToday(true);
    LuckyRollManager::Instance().HaveVideo = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_06);
    // Binding runs once per hub and has to come first, because LayoutTabs finds the tabs through
    // tabDict.
    if (!hasInitTab) BindTabs();
    LayoutTabs();
}

void WelfarePopup::Hide() {
    UIPopUpScreen::Hide();
    // A requested tab counts for one opening only; the next plain opening chooses by badge again.
    NeedShowType.reset();
    if (modelStage) modelStage->Clear();
}

void WelfarePopup::update() {
    WelfareNetworkMgr::Instance().Tick(eng::Time::realtimeSinceStartup());
}

void WelfarePopup::BindTabs() {
    hasInitTab = true;
    tabList.clear();
    tabDict.clear();
    if (!TabGridTrans) return;
    for (const auto& child : TabGridTrans->children())
        if (auto* item = child->get<WelfareTabItem>()) tabList.push_back(item);
    // Tabs are paired with typeList by their place from left to right, not by their order in the
    // layout tree. Tabs with equal x keep their tree order.
    std::stable_sort(tabList.begin(), tabList.end(), [](WelfareTabItem* a, WelfareTabItem* b) {
        return a->node().xform().localPosition().x < b->node().xform().localPosition().x;
    });
    // The shorter list sets the limit. Surplus tab items get no data or click handler, and surplus
    // kinds get no entry in tabDict, which is why later code looks tabs up with find.
    for (std::size_t i = 0; i < tabList.size() && i < typeList.size(); ++i) {
        const WelfareType kind = typeList[i];
        WelfareTabItem* item = tabList[i];
        // The new-login tab carries the running activity's own title.
        const std::string& actTitle = NewLoginAward::Instance().title;
        // The title is read at binding, so one that changes later does not reach the tab of a hub
        // already bound. An empty title falls back to the caption.
        item->SetData(kind == WelfareType::NewLoginAct && !actTitle.empty() ? actTitle : Caption(kind),
                      Icon(kind), kind);
        tabDict[kind] = item;
        item->onClick = [this, kind] {
            if (kind == WelfareType::Share) EventLog::LogStr(EventLogType::WelfareShare, "WelfareShare", "1");
            if (kind == WelfareType::Lottery)
                EventLog::LogStr(EventLogType::LuckyRoll, "LuckyRoll", "LuckyRoll_SCENE");
            // A repeated click on the open treasure tab stops here, because OnTabClick would
            // switch its panel off and on and so run its onEnable again. For the other kinds a
            // repeated click does just that and refreshes the panel.
            if (kind == WelfareType::Treasure && curType_ == WelfareType::Treasure) return;
            OnTabClick(kind);
        };
    }
}

void WelfarePopup::LayoutTabs() {
    const WelfareNetworkMgr& rules = WelfareNetworkMgr::Instance();
    // An index into typeList, found before the main loop so that the loop can count the shown tabs
    // standing before it.
    std::optional<std::size_t> wanted;
    if (NeedShowType)
        for (std::size_t i = 0; i < typeList.size(); ++i)
            if (typeList[i] == *NeedShowType) wanted = i;
    std::optional<WelfareType> candidate;
    // Both arrays are indexed by position in typeList, so the list may hold at most 12 kinds.
    std::array<bool, 12> shown{};
    std::array<bool, 12> badge{};
    int count = 0;
    int before = 0;
    for (std::size_t i = 0; i < typeList.size(); ++i) {
        const WelfareType kind = typeList[i];
        shown[i] = rules.CanShow(kind);
        badge[i] = shown[i] && rules.ShouldAlert(kind);
        // The first shown tab with a badge, in typeList order, becomes the candidate for opening.
        if (!candidate && badge[i]) candidate = kind;
        if (auto it = tabDict.find(kind); it != tabDict.end()) it->second->node().activate(shown[i]);
        if (shown[i]) {
            ++count;
            if (wanted && i < *wanted) ++before;
        }
    }
    shownTabs_ = count;
    // The grid is laid out only after the loop has settled which tabs are active.
    if (TabGridTrans)
        if (auto* grid = TabGridTrans->get<ui::Grid>()) grid->reposition();
    // All panels go off first, even the one about to be opened. Switching it on again is then a
    // real activation, which is what makes a panel refresh itself.
    for (auto& [kind, panel] : winDict) show(panel, false);
    // The choice goes by rank: the requested tab if its rule lets it show, else the first with a
    // badge, else the first shown. With nothing to show the selection stays empty and no panel
    // opens.
    std::optional<WelfareType> selection = candidate;
    if (NeedShowType && rules.CanShow(*NeedShowType)) selection = NeedShowType;
    if (!selection)
        for (std::size_t i = 0; i < typeList.size(); ++i)
            if (shown[i]) {
                selection = typeList[i];
                break;
            }
    selected_ = selection;
    for (std::size_t i = 0; i < typeList.size(); ++i) {
        const WelfareType kind = typeList[i];
        auto it = tabDict.find(kind);
        if (it == tabDict.end()) continue;
        const bool isSelected = selection && *selection == kind;
        it->second->SetState(isSelected);
        // The selected tab never carries its badge, since its panel is already in view.
        it->second->SetAlert(!isSelected && badge[i]);
    }
    if (selection)
        if (eng::Node* panel = CreateWinPanel(*selection)) panel->activate(true);
    // The strip: back to its start (wherever the arrows left it at the last opening), then on to the
    // wanted tab when four or more shown tabs stand before it (whether or not the wanted tab shows).
    const float cell = [this] {
        const ui::Grid* grid = TabGridTrans ? TabGridTrans->get<ui::Grid>() : nullptr;
        return grid ? grid->cellWidth : 200.0f;
    }();
    // Three shown tabs are kept to the left of the wanted one. With five before it the target is 5
    // - 3 = 2 cells; with three or fewer the strip stays at its start.
    const int target = before >= 4 ? before - 3 : 0;
    if (TabScroll) {
        const eng::Vec3 now = TabScroll->node().xform().localPosition();
        // The start is recorded at the first layout only, before any move, and serves as the fixed
        // origin for every later opening.
        if (!stripStart_) stripStart_ = now;
        TabScroll->stopMoving();
        // The move is relative, so the current place is subtracted out. With start 10, target 2,
        // cell 200 and the strip now at -290, the step is 10 - 400 + 290 = -100, which ends at
        // -390, two cells left of the start.
        TabScroll->moveRelative(*stripStart_ - eng::Vec3{static_cast<float>(target) * cell, 0, 0} - now);
    }
    stripOffsetCells_ = target;
}

void WelfarePopup::OnTabClick(WelfareType t) {
    if (IsLotterying()) return;
    curType_ = t;
    const WelfareNetworkMgr& rules = WelfareNetworkMgr::Instance();
    for (auto& [kind, item] : tabDict) {
        item->SetState(kind == t);
        // Badges are asked for afresh, since a claim made in a panel may have changed them since
        // the layout. Which tabs are shown is not revised here; that happens in LayoutTabs at the
        // next Show.
        item->SetAlert(kind != t && rules.CanShow(kind) && rules.ShouldAlert(kind));
    }
    for (auto& [kind, panel] : winDict) show(panel, false);
    selected_ = t;
    if (eng::Node* panel = CreateWinPanel(t)) panel->activate(true);
}

eng::Node* WelfarePopup::CreateWinPanel(WelfareType t) {
    // A hit may be a stored null from an earlier failed load, so callers have to check the result.
    if (auto it = winDict.find(t); it != winDict.end()) return it->second;
    // Nothing is stored in this case, so a later call tries again.
    if (!winContainer) return nullptr;
    const std::string name = PanelName(t);
    const auto tpl = name.empty() ? nullptr : eng::Resources::loadTemplate(kPanelPath + name);
    if (!tpl) {
        // The tab shows without a panel; nothing else depends on it.
        eng::Log::error("WelfarePopup: no panel template " + std::string(kPanelPath) + name);
        // Storing the null keeps a missing template from being loaded and logged again at each
        // click on its tab.
        winDict[t] = nullptr;
        return nullptr;
    }
    eng::Node& made = winContainer->world().clone(*tpl, winContainer);
    made.setName(name);
    winDict[t] = &made;
    return &made;
}

bool WelfarePopup::IsLotterying() const {
    return WelfareTurntableState::spinning;
}

void WelfarePopup::OnCloseClick() {
    if (IsLotterying()) return;
    UIScreenController::ClosePopup();
    IsFromGiftSystem = false;
}

void WelfarePopup::OnClickLeft() {
    ScrollStrip(-1.5f);
}

void WelfarePopup::OnClickRight() {
    ScrollStrip(1.5f);
}

void WelfarePopup::ScrollStrip(float delta) {
    if (!CanScroll() || !TabScroll) return;
    // A negative step brings the first tabs into view (the strip moves right); the scroll view keeps
    // its content within its view, so the strip stops at its first and its last tab.
    TabScroll->stopMoving();
    // The content moves against the step: the left arrow's -1.5 shifts the strip by +150 units,
    // the right arrow's 1.5 by -150. The correction after it needs the new place, so it has to
    // follow this move.
    TabScroll->moveRelative({-delta * 100.0f, 0, 0});
    if (TabScroll->restrictWithinPanel) TabScroll->moveRelative(TabScroll->constrainOffset());
}

void WelfarePopup::Reopen(WelfareType tab) {
    // The request has to be in place before the popup shows, because LayoutTabs reads it during
    // Show.
    NeedShowType = tab;
    UIScreenController::QueuePopup("WelfarePopup");
}

bool WelfarePopup::GiftRuleDue() {
    const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    // Without a SIM the hub is never due. A login reward that can be claimed makes it due even if
    // the hub was already shown today; any other showable tab does so only until the first
    // showing.
    return Globals::hasSIM && ((m.CanReceive_Login() && CanShow_Login()) ||
                               (m.CanShowAny() && !PlayerInfo::Instance().HasShowWelfareToday()));
}

void WelfarePopup::CollectTokenAndPlayAnim(Characters::CharacterType chr, const std::string& title,
                                           bool query) {
    PlayerInfo& p = PlayerInfo::Instance();
    const auto record = Characters::Find(chr);
    // The whole price is handed over as the token amount, or 0 if the character has no record.
    // This and the refresh flag come before the early return, so they take effect even when no
    // celebration follows.
    p.Collection().CollectToken(chr, record ? record->Price : 0, false, true);
    CharacterScreen::foreRefreshCharacters = true;
    // With a reward already waiting or the celebration on top, no celebration is added for this
    // one.
    if (RewardManager::rewardsToUnlockCount() != 0 || UIScreenController::getTopPup() == "CelebrationPopup")
        return;
    CelebrationReward reward(CelebrationRewardOrigin::CharacterUnlock, CelebrationRewardType::character, 1,
                             static_cast<int>(chr), 0);
    reward.isWelfare = true;
    reward.welfareStr = title;
    RewardManager::AddRewardToUnlock(reward, true);
    // With query false the reward is left waiting in RewardManager and the caller has to bring up
    // the popup. The count is read again so that the popup is not queued for an empty list.
    if (RewardManager::rewardsToUnlockCount() > 0 && query)
        UIScreenController::QueuePopup("CelebrationPopup");
}

void WelfarePopup::UnlockBoardAndPlayAnim(Rovurirediz::BoardType board, const std::string& title,
                                          bool query) {
    // The board is unlocked before the celebration checks, so skipping the celebration does not
    // cost the player the board.
    PlayerInfo::Instance().Boards().UnlockHoverboard(board, false);
    if (RewardManager::rewardsToUnlockCount() != 0 || UIScreenController::getTopPup() == "CelebrationPopup")
        return;
    CelebrationReward reward(CelebrationRewardOrigin::BoardUnlock, CelebrationRewardType::specialBoard, 1, 0,
                             0);
    // The board travels in its own field; the constructor's place for the character id stays 0.
    reward.boardType = static_cast<int>(board);
    reward.isWelfare = true;
    reward.welfareStr = title;
    RewardManager::AddRewardToUnlock(reward, true);
    if (RewardManager::rewardsToUnlockCount() > 0 && query)
        UIScreenController::QueuePopup("CelebrationPopup");
}

// Only the links set in the layout are mapped, after the base class has mapped its own. The tab
// lists and winDict are not: BindTabs and CreateWinPanel fill them at run time.
void WelfarePopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    TabGridTrans = map.map(TabGridTrans);
    outline = map.map(outline);
    winContainer = map.map(winContainer);
    TabScroll = map.map(TabScroll);
    modelStage = map.map(modelStage);
}

void WelfarePopup::registerType() {
    using P = WelfarePopup;
    eng::TypeRegistry::add<P>(
        "WelfarePopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, TabGridTrans), ENG_FIELD(P, outline),
                         ENG_FIELD(P, winContainer), ENG_FIELD(P, TabScroll), ENG_FIELD(P, modelStage)});
}

namespace welfare {
// The one entry point for the hub's component types. Those of the panels, turntable, new login,
// lucky roll and lottery come in through a function per group, so a new component belongs in its
// group's function.
void registerTypes() {
    WelfareTabItem::registerType();
    WelfareButton::registerType();
    WelfarePopup::registerType();
    registerPanelTypes();
    registerTurntableTypes();
    registerNewLoginTypes();
    registerLuckyRollTypes();
    registerLotteryTypes();
}
}  // namespace welfare
