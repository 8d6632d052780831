/*
 * Runs the treasure popups: the player's grid with break-down and slot purchase, a picker for
 * wearing or upgrading, the upgrade and bless popups, and a collection book. An opener stores its
 * request in class-wide fields and queues the popup by name; Show then builds the view from
 * PlayerInfoTreasures and TreasureMgr. The list popups fill a shared TreasureCellGrid, whose cells
 * carry an inventory place (or, in the book, a treasure id) as their node name, and a tap reads
 * that number back. Changes to treasures go through TreasureMgr, TreasureScreen or the player's
 * record, after which the affected view is redrawn. Request fields must therefore be set before
 * the popup is queued or refreshed.
 */
#include "events/lottery/TreasurePopups.h"

#include <charconv>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/lottery/TreasureCells.h"
#include "events/lottery/TreasureMgr.h"
#include "events/lottery/TreasureScreens.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "run/environment/audio/So.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// Accepts null, as text does, so a layout that leaves a node or label unbound loses only that
// element and callers need no checks of their own.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void text(ui::Label* l, const std::string& t) {
    if (l) l->text = t;
}
PlayerInfoTreasures& Treasures() {
    return PlayerInfo::Instance().Treasures();
}
void Log(const char* detail) {
    EventLog::LogStr(EventLogType::Treasure, detail, ProfileClock::TodayText());
}
// Reads the whole node name as a decimal number: "12" gives 12, while "", "12a" or an overflowing
// number gives -1. The name "-1", given to blank cells, parses to -1 as well, so callers treat it
// like a name that is no number.
int IndexOf(const eng::Node& cell) {
    int v = -1;
    const std::string& n = cell.name();
    auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
    return ec == std::errc() && end == n.data() + n.size() ? v : -1;
}
// Shows a popup of the treasure screens: queued when none is on screen, pushed in front otherwise;
// when it is already on top the caller refreshes it.
bool ShowOrOnTop(const std::string& name) {
    if (UIScreenController::GetCurrentPopupName() == name) return true;
    if (UIScreenController::IsPopupQueueEmpty())
        UIScreenController::QueuePopup(name);
    else
        UIScreenController::QueuePopup(name, true);
    return false;
}
// A popup's sound at full volume and normal pitch (nothing without a clip or a sound player).
void PlaySound(const std::shared_ptr<const eng::AudioClip>& clip) {
    if (So* so = So::Instance(); so && clip)
        so->playSound(clip, eng::AudioRolloffMode::Logarithmic, 1.0f, 1.0f, 1.0f, 1.0f, eng::Vec3::zero(),
                      false);
}
void RedrawTreasureScreen() {
    if (TreasureScreen::Instance) TreasureScreen::Instance->UpdateUI();
}

// A tap on a grid cell: the cell's place becomes the selection and its treasure's key is answered, the
// info panel shown; a cell outside the grid or without a treasure shows the tip in the panel's place
// (the selection kept for a cell outside the grid) and answers 0.
int PickCell(eng::Node& cell, int& selectId, eng::Node* itemInfo, eng::Node* selectTip) {
    const int index = IndexOf(cell);
    if (index >= 0) selectId = index;
    const int key = index >= 0 ? TreasureMgr::GetTreasureID(index) : 0;
    show(itemInfo, key > 0);
    show(selectTip, key <= 0);
    return key > 0 ? key : 0;
}
}  // namespace

// Works out the collider height for a list with four cells to a row: freeCells fit into base, and
// each further four add 66. With base 280 and 12 free cells, 20 cells give 280 + 66 * (8 / 4) =
// 412.
int TreasureListHeight(int base, int freeCells, int cells) {
    return cells <= freeCells ? base : base + 66 * ((cells - freeCells) / 4);
}

// Answers the i-th cell of the grid, reusing an existing child or cloning the template when there
// are too few. Callers ask for places 0, 1, 2 and so on without gaps, so a missing cell is the
// next one to add. The result is null when the grid or template is unbound, or when the node
// carries no TreasureGridItem.
TreasureGridItem* TreasureCellGrid::Cell(int i, const std::string& name,
                                         const std::function<void(eng::Node&)>& onClick) {
    if (!ItemGrid || !ItemClone) return nullptr;
    // The template may sit inside the grid: it is never one of the cells.
    int seen = -1;
    eng::Node* node = nullptr;
    for (const auto& child : ItemGrid->children()) {
        if (child.get() == ItemClone) continue;
        if (++seen == i) {
            node = child.get();
            break;
        }
    }
    if (!node) {
        // The click is subscribed only when the clone is made, so a reused cell does not fire
        // twice after several redraws. The handler gets the node and reads its current name, which
        // is why renaming the cell below is enough to retarget it.
        node = &ItemGrid->world().clone(*ItemClone, ItemGrid, false);
        if (auto* button = node->get<ui::Button>())
            clicks.list.push_back(
                button->clicked.subscribeScoped([onClick](ui::Button& b) { onClick(b.node()); }));
    }
    node->setName(name);
    // A reused cell may have been switched off by Finish when an earlier list was shorter, and the
    // template that is cloned is itself hidden there.
    node->activate(true);
    return node->get<TreasureGridItem>();
}

// Closes a fill begun with Cell: hides the template and the children past count, then lays out the
// grid and resizes the collider. Call it after the last Cell, with the number of places that are
// to stay visible.
void TreasureCellGrid::Finish(int count, int height) {
    if (!ItemGrid) return;
    show(ItemClone, false);
    int seen = 0;
    for (const auto& child : ItemGrid->children()) {
        if (child.get() == ItemClone) continue;
        // Surplus cells are hidden rather than destroyed, so a longer list can take them up again.
        // With count 12 and 16 cells, those at places 12 to 15 go dark.
        if (seen++ >= count) child->activate(false);
    }
    // The layout runs once the cells' active states are settled.
    if (auto* g = ItemGrid->get<ui::Grid>()) g->reposition();
    if (collider) collider->setSize(collider->width, height);
}

void TreasureCellGrid::remap(const eng::CloneMap& map) {
    ItemGrid = map.map(ItemGrid);
    ItemClone = map.map(ItemClone);
    collider = map.map(collider);
}

// ---- TreasureMgrPop -----------------------------------------------------------------------------------

void TreasureMgrPop::Open() {
    Log("TreasureManage");
    UIScreenController::QueuePopup("TreasureMgrPop");
}

void TreasureMgrPop::Show() {
    UIPopUpScreen::Show();
    UpdateUI();
}

// Rebuilds the whole popup from the player's record: treasures first in sorted order, then blank
// cells up to the number of places owned. It also closes both inner panels, so anything that
// should stay open has to be shown after this call.
void TreasureMgrPop::UpdateUI() {
    grid_.ItemGrid = ItemGrid;
    grid_.ItemClone = ItemClone;
    grid_.collider = collider;
    auto& t = Treasures();
    const auto& cells = t.treasureCollected();
    const int gridNum = t.treasureGridNum();
    auto click = [this](eng::Node& n) { OnClickItem(n); };
    int n = 0;
    // The sorted list holds inventory places, not treasure keys. Cell n shows the treasure at
    // place index, and only the name links the two: with the order 7, 3, 5 the first cell is named
    // "7".
    for (int index : TreasureMgr::Instance().GetSortTreasureID(TreasureType::All)) {
        if (TreasureGridItem* cell = grid_.Cell(n, std::to_string(index), click)) {
            cell->UpdateUI(cells[static_cast<std::size_t>(index)], t.isWeartreasure(index));
            cell->SetSelectState(false);
        }
        ++n;
    }
    // Blank cells share the name "-1"; a tap on one brings back the tip and leaves SelectID alone.
    for (int i = n; i < gridNum; ++i)
        if (TreasureGridItem* cell = grid_.Cell(i, "-1", click)) cell->UpdateUI(-1, -1);
    grid_.Finish(gridNum, TreasureListHeight(280, 12, gridNum));
    // The cells may now show other treasures, so the old highlight must not be carried over.
    selectObj = nullptr;
    text(TreasurePieceNum, std::to_string(t.treasureTokenNum()));
    text(TreasureNum, std::to_string(n) + "/" + std::to_string(gridNum));
    show(itemInfo, false);
    show(selectTip, true);
    show(fullGridTip, TreasureMgr::Instance().IsTreasureGridFull());
    show(FenJieGo, false);
    show(MessageBox, false);
}

// Moves the highlight to the tapped cell, fills the info panel and decides what the upgrade button
// offers. For a blank cell it stops after PickCell has swapped the panel for the tip.
void TreasureMgrPop::OnClickItem(eng::Node& node) {
    const int key = PickCell(node, SelectID, itemInfo, selectTip);
    if (key <= 0) return;
    if (selectObj) selectObj->SetSelectState(false);
    selectObj = node.get<TreasureGridItem>();
    if (selectObj) selectObj->SetSelectState(true);
    if (treasureItem) treasureItem->UpdateUI(key);
    const TreasureMgr& mgr = TreasureMgr::Instance();
    // upgradeButton is only the label; its parent node is what gets shown or hidden, so the
    // caption goes along with it.
    eng::Node* button = upgradeButton ? upgradeButton->node().parent() : nullptr;
    // Blessing is tested before the level limit: a treasure at its maximum that can still be
    // blessed keeps its button, and only one with neither step left loses it.
    if (mgr.CanBless(key)) {
        show(button, true);
        text(upgradeButton, Strings::Get(std::string_view("UI_LAYOUT_TREASURE_BLESS")));
    } else if (mgr.IsMaxLevel(key)) {
        show(button, false);
    } else {
        show(button, true);
        text(upgradeButton, Strings::Get(std::string_view("TREASURE_UPGRADE")));
    }
}

// Repeats the choice made for the caption and hands on the inventory place, not the key, because
// the next popup looks the key up anew after each change.
void TreasureMgrPop::OnClickUpgradeButton() {
    const int key = TreasureMgr::GetTreasureID(SelectID);
    if (key <= 0) return;
    if (TreasureMgr::Instance().CanBless(key))
        TreasureBlessPopup::SelectTreasure(SelectID);
    else
        TreasureUpgradePopup::SelectTreasure(SelectID);
}

// Opens the confirmation panel and remembers the key it shows. Nothing is broken down until
// OnClickFenJieOkButton passes both place and key to FenJie.
void TreasureMgrPop::OnClickFenJieButton() {
    const int key = TreasureMgr::GetTreasureID(SelectID);
    if (key <= 0) return;
    fenjieKey_ = key;
    text(fenjieGetNum, std::to_string(TreasureMgr::Instance().FenJieReward(key)));
    if (fenjieTreasureItem) fenjieTreasureItem->UpdateUI(key);
    show(FenJieGo, true);
}

void TreasureMgrPop::OnClickFenJieOkButton() {
    // Only the treasure the panel showed is broken down, once: a second press finds it gone.
    const int paid = TreasureMgr::Instance().FenJie(SelectID, fenjieKey_);
    fenjieKey_ = 0;
    show(FenJieGo, false);
    // Nothing was paid out, so the grid is left as drawn and only the message appears.
    if (paid <= 0) {
        ShowMessageBox(Strings::Get(std::string_view("TREASURE_BREAK_FAILED")), MessageBoxType::FenJie);
        return;
    }
    // The redraw comes before the message because UpdateUI hides MessageBox.
    UpdateUI();
    ShowMessageBox(Strings::Get(std::string_view("TREASURE_BREAK_DONE")), MessageBoxType::FenJie);
}

void TreasureMgrPop::OnClickFenJieCloseButton() {
    fenjieKey_ = 0;
    show(FenJieGo, false);
}

void TreasureMgrPop::OnClickAddTreasureGridBtn() {
    ShowMessageBox(Strings::Get(std::string_view("TREASURE_BUY_GRID_QUESTION")), MessageBoxType::BuyGrid);
}

// Fills the one shared message box. The type is kept in MessageType, since OnClickMessageboxOK
// uses it to tell a purchase question from a plain notice.
void TreasureMgrPop::ShowMessageBox(const std::string& txt, MessageBoxType type) {
    MessageType = type;
    text(MessageBoxLab, txt);
    // Notices have a single button; the purchase question gets OK and cancel.
    const bool single = type == MessageBoxType::GridMax || type == MessageBoxType::FenJie;
    show(OKbtn, !single);
    show(Cancelbtn, !single);
    show(OKBtnOnly, single);
    show(MessageBox, true);
}

// For a notice this just closes the box. For the purchase question it buys places and follows the
// result, redrawing the grid on success so that the new blank cells and the counter appear.
void TreasureMgrPop::OnClickMessageboxOK() {
    if (MessageType != MessageBoxType::BuyGrid) {
        show(MessageBox, false);
        return;
    }
    switch (TreasureMgr::Instance().BuyGrid(true)) {
        case TreasureMgr::GridResult::AtLimit:
            // The box stays open but changes to a GridMax notice, so the next OK takes the early
            // exit above instead of trying to buy again.
            ShowMessageBox(Strings::Get(std::string_view("TREASURE_GRID_FULL")), MessageBoxType::GridMax);
            return;
        case TreasureMgr::GridResult::ShortOfKeys:
            return;  // the key purchase is offered; the box stays
        case TreasureMgr::GridResult::Done:
            show(MessageBox, false);
            UpdateUI();
            return;
    }
}

void TreasureMgrPop::OnClickMessageboxCancel() {
    show(MessageBox, false);
}

void TreasureMgrPop::OnClickCloseBtn() {
    RedrawTreasureScreen();
    UIScreenController::ClosePopup();
}

// After the popup is cloned its pointers still lead into the source tree, so each bound node and
// component is swapped for its copy. A new bound reference needs a line here as well as in
// registerType. grid_ takes its pointers from these fields in UpdateUI.
void TreasureMgrPop::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (auto* p : {&TreasurePieceNum, &TreasureNum, &MessageBoxLab, &fenjieGetNum, &upgradeButton})
        *p = map.map(*p);
    for (auto* p : {&ItemGrid, &ItemClone, &MessageBox, &OKbtn, &Cancelbtn, &OKBtnOnly, &FenJieGo, &itemInfo,
                    &selectTip, &fullGridTip})
        *p = map.map(*p);
    collider = map.map(collider);
    treasureItem = map.map(treasureItem);
    fenjieTreasureItem = map.map(fenjieTreasureItem);
}

void TreasureMgrPop::registerType() {
    using P = TreasureMgrPop;
    eng::TypeRegistry::add<P>(
        "TreasureMgrPop",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, TreasurePieceNum), ENG_FIELD(P, TreasureNum),
         ENG_FIELD(P, ItemGrid), ENG_FIELD(P, ItemClone), ENG_FIELD(P, collider), ENG_FIELD(P, treasureItem),
         ENG_FIELD(P, MessageBox), ENG_FIELD(P, MessageBoxLab), ENG_FIELD(P, OKbtn), ENG_FIELD(P, Cancelbtn),
         ENG_FIELD(P, OKBtnOnly), ENG_FIELD(P, FenJieGo), ENG_FIELD(P, fenjieTreasureItem),
         ENG_FIELD(P, fenjieGetNum), ENG_FIELD(P, upgradeButton), ENG_FIELD(P, itemInfo),
         ENG_FIELD(P, selectTip), ENG_FIELD(P, fullGridTip)});
}

// ---- TreasureSelectPop --------------------------------------------------------------------------------

void TreasureSelectPop::Open(OpenTreasureSelectPopType type, int pos, int treasureType) {
    // The request lives in class-wide fields because no popup object need exist yet. Build and
    // OnClickSelectButton read it later, so it has to be complete before the popup is queued.
    Opentype = type;
    Pos = pos;
    ttype = treasureType;
    UIScreenController::QueuePopup("TreasureSelectPop");
}

void TreasureSelectPop::Show() {
    UIPopUpScreen::Show();
    Build();
}

// Lists the treasures that suit the request, pads with blank cells and then taps one cell on the
// player's behalf, so that the popup opens with a sensible selection.
void TreasureSelectPop::Build() {
    grid_.ItemGrid = ItemGrid;
    grid_.ItemClone = ItemClone;
    grid_.collider = collider;
    const bool upgrade = Opentype == OpenTreasureSelectPopType::Upgrade;
    text(Title,
         Strings::Get(std::string_view(upgrade ? "TREASURE_PICK_TO_UPGRADE" : "TREASURE_PICK_TO_USE")));
    auto& t = Treasures();
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int gridNum = t.treasureGridNum();
    auto click = [this](eng::Node& n) { OnClickItem(n); };
    std::vector<eng::Node*> shown;
    int n = 0;
    for (int index : mgr.GetSortTreasureID(static_cast<TreasureType>(ttype))) {
        const int key = TreasureMgr::GetTreasureID(index);
        // Skipped treasures take no cell, so n counts cells and differs from index. If places 7,
        // 3, 5 are sorted and 3 is at its maximum level in upgrade mode, the cells are named "7"
        // and "5".
        if (key <= 0 || (upgrade && mgr.IsMaxLevel(key))) continue;
        if (TreasureGridItem* cell = grid_.Cell(n, std::to_string(index), click)) {
            cell->UpdateUI(key, t.isWeartreasure(index));
            cell->SetSelectState(false);
            shown.push_back(&cell->node());
        }
        ++n;
    }
    // Padding runs to the full number of places, so treasures filtered out above are made up for
    // by blank cells.
    for (int i = n; i < gridNum; ++i)
        if (TreasureGridItem* cell = grid_.Cell(i, "-1", click)) {
            cell->UpdateUI(-1, -1);
            cell->SetUsedState(-1);
            shown.push_back(&cell->node());
        }
    grid_.Finish(gridNum, TreasureListHeight(280, 12, gridNum));
    // Must be cleared before the automatic tap at the end: OnClickItem skips the highlight, panel
    // and caption when the cell equals selectObj.
    selectObj = nullptr;
    show(itemInfo, false);
    show(selectTip, true);
    eng::Node* pick = nullptr;
    if (upgrade) {
        // With nothing left to upgrade the first cell is a blank one, and the tap then merely
        // shows the tip.
        pick = shown.empty() ? nullptr : shown.front();
    } else if (Opentype == OpenTreasureSelectPopType::ScreenChange) {
        // isWeartreasure answers the slot in which a place is worn, negative when it is not worn.
        // Here the treasure now in slot Pos is preselected, so it can be taken off or swapped.
        for (eng::Node* c : shown)
            if (IndexOf(*c) >= 0 && t.isWeartreasure(IndexOf(*c)) == Pos) {
                pick = c;
                break;
            }
    } else {
        // When filling a slot, the last treasure picked in this mode is offered again, unless it
        // has been put on since.
        for (eng::Node* c : shown)
            if (selectedIndex >= 0 && IndexOf(*c) == selectedIndex && t.isWeartreasure(selectedIndex) < 0)
                pick = c;
        // Otherwise the first cell that is not worn is taken, in the sorted order of the list.
        if (!pick)
            for (eng::Node* c : shown)
                if (t.isWeartreasure(IndexOf(*c)) < 0) {
                    pick = c;
                    break;
                }
    }
    if (pick) OnClickItem(*pick);
}

// Serves both real taps and the preselection made by Build. Tapping the highlighted cell again
// changes nothing visible.
void TreasureSelectPop::OnClickItem(eng::Node& node) {
    const int key = PickCell(node, SelectID, itemInfo, selectTip);
    if (key <= 0) return;
    const int index = SelectID;
    TreasureGridItem* cell = node.get<TreasureGridItem>();
    if (cell != selectObj) {
        if (selectObj) selectObj->SetSelectState(false);
        selectObj = cell;
        if (selectObj) selectObj->SetSelectState(true);
        if (treasureItem) treasureItem->UpdateUI(key);
        // A worn treasure turns the button into "take off", except in upgrade mode, where wearing
        // plays no part and the button always selects.
        const bool worn = cell && cell->GetUsedState() >= 0;
        text(selectLabel, Strings::Get(std::string_view(worn && Opentype != OpenTreasureSelectPopType::Upgrade
                                                            ? "TREASURE_TAKE_OFF"
                                                            : "UICHARACTER_SELECT_BUTTON_SELECT")));
    }
    if (Opentype == OpenTreasureSelectPopType::ScreenSelect) selectedIndex = index;
}

// Carries out the request for the highlighted cell: passes its place to the upgrade popup, takes
// the treasure off, or puts it on in slot Pos. It does nothing without a highlight or when the
// selected place holds no treasure.
void TreasureSelectPop::OnClickSelectButton() {
    if (!selectObj || SelectID < 0 || TreasureMgr::GetTreasureID(SelectID) <= 0) return;
    if (Opentype == OpenTreasureSelectPopType::Upgrade) {
        // ClosePopup names no popup, so this one is closed before another is asked for.
        UIScreenController::ClosePopup();
        TreasureUpgradePopup::SelectTreasure(SelectID);
        return;
    }
    TreasureScreen* screen = TreasureScreen::Instance;
    const int used = selectObj->GetUsedState();
    UIScreenController::ClosePopup();
    // The cell's own slot decides, not Pos: a treasure worn in slot 2 is taken off slot 2 even if
    // the popup was opened for slot 0, and is not moved.
    if (used >= 0) {
        // An open treasure screen makes the change itself; without one the player's record is
        // changed directly.
        if (screen)
            screen->UpdateUnWearTreasureItem(used);
        else
            Treasures().UnWeartreasure(used);
        selectObj->SetUsedState(-1);
    } else {
        if (screen)
            screen->UpdateWearTreasureItem(Pos, SelectID);
        else
            Treasures().Weartreasure(SelectID, Pos);
        selectObj->SetUsedState(Pos);
    }
    // Saved after the change and before the screen redraws its worn treasures.
    PlayerInfo::Instance().SaveIfDirty();
    if (screen) screen->UpdateWearTreasureItems();
}

// Leaving the picker in upgrade mode returns to the upgrade popup with -1, which means no treasure
// chosen and brings up its prompt.
void TreasureSelectPop::OnClickCloseBtn() {
    UIScreenController::ClosePopup();
    if (Opentype == OpenTreasureSelectPopType::Upgrade) TreasureUpgradePopup::SelectTreasure(-1);
}

void TreasureSelectPop::ShowMessageBox(const std::string& txt) {
    text(MessageBoxText, txt);
    show(MessageBox, true);
}

void TreasureSelectPop::OnClickMessageBoxClose() {
    show(MessageBox, false);
}

void TreasureSelectPop::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (auto* p : {&ItemGrid, &ItemClone, &itemInfo, &selectTip, &MessageBox}) *p = map.map(*p);
    for (auto* p : {&Title, &selectLabel, &MessageBoxText}) *p = map.map(*p);
    collider = map.map(collider);
    treasureItem = map.map(treasureItem);
}

void TreasureSelectPop::registerType() {
    using P = TreasureSelectPop;
    eng::TypeRegistry::add<P>(
        "TreasureSelectPop",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, ItemGrid), ENG_FIELD(P, ItemClone), ENG_FIELD(P, collider),
         ENG_FIELD(P, treasureItem), ENG_FIELD(P, Title), ENG_FIELD(P, itemInfo), ENG_FIELD(P, selectTip),
         ENG_FIELD(P, selectLabel), ENG_FIELD(P, MessageBox), ENG_FIELD(P, MessageBoxText)});
}

// ---- TreasureUpgradePopup -----------------------------------------------------------------------------

void TreasureUpgradePopup::SelectTreasure(int id) {
    // Stored before the popup is shown, since RefreshView reads it. A negative id stands for no
    // selection.
    m_selectId = id;
    Log("TreasureUpgrade");
    // Already on top: refreshed in place.
    if (ShowOrOnTop("TreasureUpgradePopup") && Instance) Instance->RefreshView();
}

void TreasureUpgradePopup::Show() {
    UIPopUpScreen::Show();
    Instance = this;
    RefreshView();
}

// Returns the popup to its main view for the current selection: a prompt when nothing is chosen,
// another when the treasure is at its maximum, otherwise the next level and both prices. It hides
// the result view, so callers show a result afterwards.
void TreasureUpgradePopup::RefreshView() {
    show(upgradeEffect, false);
    show(hintMark, false);
    // Also drops an effect still running: update then no longer reaches FinishUpgrade, so the
    // upgrade that was waiting for it is not made.
    isEffectTime = false;
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int k = TreasureMgr::GetTreasureID(m_selectId);
    if (m_selectId < 0) {
        // The hint mark appears until the first successful upgrade sets this flag to 1 in
        // FinishUpgrade.
        show(hintMark, Treasures().treasureUpdategradeGuid() == 0);
        show(infoGroup, false);
        text(tipLabel, Strings::Get(std::string_view("TREASURE_PICK_ONE_TO_UPGRADE")));
        show(tipLabel ? &tipLabel->node() : nullptr, true);
    } else if (mgr.IsMaxLevel(k)) {
        show(infoGroup, false);
        text(tipLabel, Strings::Get(std::string_view("TREASURE_MAXED_PICK_ANOTHER")));
        show(tipLabel ? &tipLabel->node() : nullptr, true);
    } else {
        show(infoGroup, true);
        show(tipLabel ? &tipLabel->node() : nullptr, false);
    }
    m_fullLevel = false;
    show(mainView, true);
    show(resultView, false);
    if (treasureCell) treasureCell->UpdateUI(k);
    const TreasureConfig* c = mgr.GetTreasureConfigByKey(k);
    if (!c) return;
    const TreasureConfig* next = mgr.GetTreasureConfigByKey(k + 1);
    // Neighbouring keys are neighbouring levels, so k + 1 is the next one. If it is missing or is
    // a bless level, ordinary upgrading ends here and m_fullLevel blocks UpgrageBy.
    if (next && !next->IsBless()) {
        text(nextLabel, mgr.GetAdditionInfo(k + 1));
    } else {
        m_fullLevel = true;
        text(nextLabel, Strings::Get(std::string_view("UPGRADES_HELPER_FULL")));
    }
    // Prices are stored under the level being left. A missing row shows 0, but UpgrageBy refuses
    // to start without one.
    const TreasureUpgradePrice* row = mgr.GetUpgradeConfig(c->Group, c->GetLev());
    text(coinPrice, std::to_string(row ? row->price_coin : 0));
    text(keyPrice, std::to_string(row ? row->price_key : 0));
}

// Starts an upgrade paid in the given currency: checks selection, next level, price and balance,
// then plays the effect. The upgrade itself waits for FinishUpgrade, which uses the currency kept
// in m_type.
void TreasureUpgradePopup::UpgrageBy(Currencys::CurrencyType type) {
    // The effect flag also stops a second press from restarting the wait.
    if (isEffectTime || m_fullLevel || m_selectId < 0) return;
    m_type = type;
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int k = TreasureMgr::GetTreasureID(m_selectId);
    const TreasureConfig* next = mgr.GetTreasureConfigByKey(k + 1);
    if (k <= 0 || !next || next->IsBless()) return;
    // The row belongs to the level before next: if next is level 4, the price is found under level
    // 3, the same row RefreshView shows.
    const TreasureUpgradePrice* row = mgr.GetUpgradeConfig(next->Group, next->GetLev() - 1);
    if (!row) return;
    const int price = type == Currencys::CurrencyType::key ? row->price_key : row->price_coin;
    // Short: the currency's own purchase of the shortfall is offered (not in family mode).
    if (!Currencys::HasEnough(type, price, true)) return;
    isEffectTime = true;
    show(upgradeEffect, true);
    PlaySound(soundClip);
    // Started at 20.0 on this clock, the upgrade is made by the first update at or after 21.5.
    effectEnds_ = eng::Time::realtimeSinceStartup() + 1.5;
}

void TreasureUpgradePopup::update() {
    if (isEffectTime && eng::Time::realtimeSinceStartup() >= effectEnds_) FinishUpgrade();
}

// Runs when the effect is over. A failure shows the failed result without touching the save; a
// success saves, refreshes and shows old and new values.
void TreasureUpgradePopup::FinishUpgrade() {
    // Cleared first, so the next update does not finish the same upgrade again.
    isEffectTime = false;
    show(upgradeEffect, false);
    const bool ok = TreasureMgr::Instance().Upgrade(m_selectId, m_type);
    if (!ok) {
        ShowResultView(true, false);
        return;
    }
    // Set before the save below so that both changes are written together.
    if (Treasures().treasureUpdategradeGuid() == 0) Treasures().treasureUpdategradeGuid(1);
    PlayerInfo::Instance().SaveIfDirty();
    // RefreshView hides the result view, so it has to run before ShowResultView.
    RefreshView();
    ShowResultView(true, true);
}

// Swaps main and result view. The success flag matters only when shown is true; it picks the panel
// size and which contents are filled in.
void TreasureUpgradePopup::ShowResultView(bool shown, bool success) {
    show(mainView, !shown);
    show(resultView, shown);
    if (!shown) return;
    const auto& size = success ? m_successResultSize : m_failResultSize;
    if (resultPanel) resultPanel->setSize(size[0], size[1]);
    show(resultSuccess, success);
    show(resultFail, !success);
    if (!success) {
        text(resultLabel, Strings::Get(std::string_view("TREASURE_UPGRADE_FAILED")));
        return;
    }
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int k = TreasureMgr::GetTreasureID(m_selectId);
    if (resultCell) resultCell->UpdateUI(k);
    // The upgrade has already been applied, so k is the new key: if it is now 53, the old value is
    // read from 52 and the new one from 53.
    text(oldLabel, mgr.GetAdditionInfo(k - 1));
    text(newLabel, mgr.GetAdditionInfo(k));
}

void TreasureUpgradePopup::OnClickSelect() {
    if (isEffectTime) return;
    UIScreenController::ClosePopup();
    // The slot 0 is only a filler; the picker does not read Pos in upgrade mode.
    TreasureSelectPop::Open(TreasureSelectPop::OpenTreasureSelectPopType::Upgrade, 0,
                            static_cast<int>(TreasureType::All));
}

// Once the treasure has reached its maximum and can be blessed, closing the result leads straight
// to the bless popup for the same place; otherwise the main view returns.
void TreasureUpgradePopup::OnClickResultClose() {
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int k = TreasureMgr::GetTreasureID(m_selectId);
    if (mgr.IsMaxLevel(k) && mgr.CanBless(k)) {
        UIScreenController::ClosePopup();
        TreasureBlessPopup::SelectTreasure(m_selectId);
        return;
    }
    ShowResultView(false, false);
}

// Steps back one level at a time: an open result view gives way to the main view, and only the
// next press closes the popup.
void TreasureUpgradePopup::OnBackBtnClick() {
    if (resultView && resultView->isActiveSelf()) {
        ShowResultView(false, false);
        return;
    }
    UIScreenController::ClosePopup();
}

void TreasureUpgradePopup::OnClickCloseBtn() {
    if (isEffectTime) return;
    RedrawTreasureScreen();
    UIScreenController::ClosePopup();
}

// soundClip is left out because it is a shared audio asset, not a node or component of the cloned
// tree.
void TreasureUpgradePopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (auto* p : {&nextLabel, &coinPrice, &keyPrice, &tipLabel, &resultLabel, &oldLabel, &newLabel})
        *p = map.map(*p);
    for (auto* p :
         {&infoGroup, &mainView, &resultView, &hintMark, &resultSuccess, &resultFail, &upgradeEffect})
        *p = map.map(*p);
    resultPanel = map.map(resultPanel);
    treasureCell = map.map(treasureCell);
    resultCell = map.map(resultCell);
}

void TreasureUpgradePopup::registerType() {
    using P = TreasureUpgradePopup;
    // Replaces the back button's plain close with OnBackBtnClick. The action is stored per popup
    // name, not per object, so it looks up Instance when pressed and falls back to closing.
    BackBtnBehaviourAndroid::FeatureBackActions()["TreasureUpgradePopup"] = [] {
        if (Instance)
            Instance->OnBackBtnClick();
        else
            UIScreenController::ClosePopup();
    };
    eng::TypeRegistry::add<P>(
        "TreasureUpgradePopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, treasureCell), ENG_FIELD(P, nextLabel), ENG_FIELD(P, coinPrice),
         ENG_FIELD(P, keyPrice), ENG_FIELD(P, tipLabel), ENG_FIELD(P, infoGroup), ENG_FIELD(P, mainView),
         ENG_FIELD(P, resultView), ENG_FIELD(P, resultLabel), ENG_FIELD(P, resultCell),
         ENG_FIELD(P, hintMark), ENG_FIELD(P, resultPanel), ENG_FIELD(P, resultSuccess),
         ENG_FIELD(P, resultFail), ENG_FIELD(P, oldLabel), ENG_FIELD(P, newLabel),
         ENG_FIELD(P, upgradeEffect), ENG_FIELD(P, soundClip)});
}

// ---- TreasureBlessPopup -------------------------------------------------------------------------------

void TreasureBlessPopup::SelectTreasure(int id) {
    m_selectId = id;
    if (ShowOrOnTop("TreasureBlessPopup") && Instance) Instance->RefreshView();
}

void TreasureBlessPopup::Show() {
    UIPopUpScreen::Show();
    Instance = this;
    RefreshView();
}

// Shows the treasure beside its blessed form with both prices. If the place holds no known
// treasure, the main view is shown with cells and prices left as they were.
void TreasureBlessPopup::RefreshView() {
    show(mainView, true);
    show(resultView, false);
    const TreasureMgr& mgr = TreasureMgr::Instance();
    const int k = TreasureMgr::GetTreasureID(m_selectId);
    if (!mgr.GetTreasureConfigByKey(k)) return;
    if (currentCell) currentCell->UpdateUI(k);
    // The blessed form is the next key; without a configuration for it, the current treasure is
    // shown on both sides.
    if (blessedCell) blessedCell->UpdateUI(mgr.GetTreasureConfigByKey(k + 1) ? k + 1 : k);
    text(tokenPrice, std::to_string(TreasureMgr::TREASURE_BLESS_COST_TOKEN));
    text(keyPrice, std::to_string(TreasureMgr::TREASURE_BLESS_COST_KEY));
}

// Lets TreasureMgr make the bless step and reacts to its result. Only success changes the view; a
// shortage of tokens gives a slide-in tip, and the other results leave the popup as it is.
void TreasureBlessPopup::OnClickBless() {
    switch (TreasureMgr::Instance().BlessStep(m_selectId)) {
        case TreasureMgr::BlessResult::Done:
            PlaySound(soundClip);
            // Called first because it switches back to the main view; the two lines after it then
            // put the result in front. The key is read again below since blessing has changed it.
            RefreshView();
            show(mainView, false);
            show(resultView, true);
            if (resultCell) resultCell->UpdateUI(TreasureMgr::GetTreasureID(m_selectId));
            return;
        case TreasureMgr::BlessResult::ShortOfTokens:
            UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                             Strings::Get(std::string_view("TREASURE_NOT_ENOUGH_SHARDS")));
            return;
        case TreasureMgr::BlessResult::ShortOfKeys:
        case TreasureMgr::BlessResult::NotBlessable:
            return;
    }
}

void TreasureBlessPopup::OnClickCloseBtn() {
    RedrawTreasureScreen();
    UIScreenController::ClosePopup();
}

void TreasureBlessPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    for (auto* p : {&currentCell, &blessedCell, &resultCell}) *p = map.map(*p);
    for (auto* p : {&tokenPrice, &keyPrice}) *p = map.map(*p);
    for (auto* p : {&mainView, &resultView}) *p = map.map(*p);
}

void TreasureBlessPopup::registerType() {
    using P = TreasureBlessPopup;
    eng::TypeRegistry::add<P>("TreasureBlessPopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, currentCell), ENG_FIELD(P, blessedCell),
                               ENG_FIELD(P, tokenPrice), ENG_FIELD(P, keyPrice), ENG_FIELD(P, mainView),
                               ENG_FIELD(P, resultView), ENG_FIELD(P, resultCell), ENG_FIELD(P, soundClip)});
}

// ---- TreasureTujianPop --------------------------------------------------------------------------------

void TreasureTujianPop::Open() {
    Log("TreasureBook");
    UIScreenController::QueuePopup("TreasureTujianPop");
}

void TreasureTujianPop::Show() {
    UIPopUpScreen::Show();
    UpdateUI();
}

// Fills the book from the configured ids, last one first, and counts how many of the listed
// treasures the player has collected. The others stay in the list behind a mask.
void TreasureTujianPop::UpdateUI() {
    grid_.ItemGrid = ItemGrid;
    grid_.ItemClone = ItemClone;
    grid_.collider = collider;
    TreasureMgr& mgr = TreasureMgr::Instance();
    const auto& ids = mgr.GetTreasureTujianConfig();
    auto click = [this](eng::Node& n) { OnClickItem(n); };
    int shown = 0, held = 0;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // Ids without a level 0 configuration are left out of both the grid and the total, and
        // shown does not advance, so no gap appears.
        if (!mgr.GetTreasureConfig(*it, 0)) continue;
        if (TreasureGridItem* cell = grid_.Cell(shown, std::to_string(*it), click)) {
            // An id times TREASURELEVSTEP is the key of that treasure at level 0. The -1 marks it
            // as not worn.
            cell->UpdateUI(*it * TreasureMgr::TREASURELEVSTEP, -1);
            const bool have = Treasures().isCollectTreasure(*it);
            cell->SetMaskState(!have);
            held += have;
        }
        ++shown;
    }
    text(TreasureNum, std::to_string(held) + "/" + std::to_string(shown));
    // The book has 24 free cells and a taller base: 32 entries give 370 + 66 * (8 / 4) = 502.
    grid_.Finish(shown, TreasureListHeight(370, 24, shown));
    show(messageBox, false);
}

// The cell name is a treasure id here, not an inventory place, so PickCell, which looks up a
// place, is not used. Treasures not yet collected open their details too.
void TreasureTujianPop::OnClickItem(eng::Node& node) {
    const int id = IndexOf(node);
    if (id <= 0) return;
    if (treasureItem) treasureItem->UpdateUI(id * TreasureMgr::TREASURELEVSTEP);
    show(messageBox, true);
}

void TreasureTujianPop::OnClickMessageBoxClose() {
    show(messageBox, false);
}

void TreasureTujianPop::OnClickCloseBtn() {
    UIScreenController::ClosePopup();
}

void TreasureTujianPop::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    TreasureNum = map.map(TreasureNum);
    for (auto* p : {&ItemGrid, &ItemClone, &messageBox}) *p = map.map(*p);
    collider = map.map(collider);
    treasureItem = map.map(treasureItem);
}

void TreasureTujianPop::registerType() {
    using P = TreasureTujianPop;
    eng::TypeRegistry::add<P>(
        "TreasureTujianPop",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, TreasureNum), ENG_FIELD(P, ItemGrid), ENG_FIELD(P, ItemClone),
         ENG_FIELD(P, collider), ENG_FIELD(P, treasureItem), ENG_FIELD(P, messageBox)});
}

namespace treasurepopups {
// Registers each popup type under the name by which the openers queue it; a new popup has to be
// added here too. This also installs the upgrade popup's back action.
void registerTypes() {
    TreasureMgrPop::registerType();
    TreasureSelectPop::registerType();
    TreasureUpgradePopup::registerType();
    TreasureBlessPopup::registerType();
    TreasureTujianPop::registerType();
}
}  // namespace treasurepopups
