/*
 * Runs the avatar popup with its two tabs, a grid of avatar cells and a panel of avatar frames. A
 * tapped cell records itself and its value in MyAvatarManager, whose change event makes the popup
 * unmark the cell chosen before. A tapped frame goes up to its panel, which writes the frame's id
 * into the profile or shows how to unlock it. Avatar cells are kept in m_avatarList and used
 * again, while frame items are destroyed at each close and built anew. Hiding the popup uploads
 * the avatar.
 */
#include "online/account/profile/MyAvatarPopup.h"
#include "online/account/profile/ProfileWidgets.h"

#include <algorithm>
#include <optional>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/Layout.h"

namespace {
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// A missing atlas counts the same as a missing sprite, so every built-in avatar cell set up in
// that state is hidden.
bool hasAvatarSprite(const std::string& name) {
    const auto atlas = ui::Atlas::load(AvatarItem::ProfileAtlas);
    return atlas && atlas->sprite(name) != nullptr;
}
// Brings a scroll view back to where it stood when first asked (its start), stopping any movement.
void resetScroll(ui::Scroller* scroll, std::optional<eng::Vec3>& home) {
    if (!scroll) return;
    const eng::Vec3 at = scroll->node().xform().localPosition();
    // The first call records the start and so moves by nothing. Later calls move by the
    // difference: with a start of y 0 and a present y of 150, the move is -150.
    if (!home) home = at;
    scroll->stopMoving();
    scroll->moveRelative(*home - at);
}
// Cells stand in rows of this many, this far apart.
constexpr int kColumns = 5;
constexpr float kCellStep = 112;
}  // namespace

// ---- avatar cells -----------------------------------------------------------------------------------

void MyAvatarPopupCell::InitAvatar(const std::string& id) {
    // Kept for OnClickAvatar, which stores this same value as the current avatar.
    m_avatarId = id;
    if (MyAvatarManager::IsPictureAddress(id)) {
        activate(m_spriteAvatar ? &m_spriteAvatar->node() : nullptr, false);
        activate(m_textureAvatar ? &m_textureAvatar->node() : nullptr, true);
        const std::string url = BindWeChatManager::Instance().ProfileUrl();
        // The id only selects this branch; the picture itself is loaded from the WeChat profile's
        // address with "96" appended. When that address is not well formed, no download starts and
        // the texture stays as it is.
        if (m_textureAvatar && AvatarItem::IsWellFormedPictureAddress(url)) {
            AsyncImageDownload* images = AsyncImageDownload::Instance;
            if (!images) images = &AsyncImageDownload::CreateSingleton();
            images->SetAsyncImage(url + "96", m_textureAvatar);
        }
    } else {
        activate(m_textureAvatar ? &m_textureAvatar->node() : nullptr, false);
        if (m_spriteAvatar) {
            m_spriteAvatar->node().activate(true);
            m_spriteAvatar->spriteName = id;
        }
        // Characters without an avatar picture are not offered.
        if (!hasAvatarSprite(id)) node().activate(false);
    }
    // A cell starts unmarked; FillAvatar marks the current one afterwards.
    Select(false);
}

void MyAvatarPopupCell::Select(bool b) {
    activate(m_spriteSelect ? &m_spriteSelect->node() : nullptr, b);
}

bool MyAvatarPopupCell::selected() const {
    return m_spriteSelect && m_spriteSelect->node().isActiveSelf();
}

void MyAvatarPopupCell::OnClickAvatar() {
    MyAvatarManager& m = MyAvatarManager::Instance();
    // The cell must be recorded before the value is set: setting a new value raises the change
    // event at once, and the popup's handler compares the previous and the current cell to find
    // the one to unmark. Tapping the current cell again makes both the same and raises no event,
    // so it stays marked.
    m.SelectObject(&node());
    m.CurrentAvatar(m_avatarId);
    Select(true);
}

void MyAvatarPopupCell::remapReferences(const eng::CloneMap& map) {
    m_spriteAvatar = map.map(m_spriteAvatar);
    m_spriteSelect = map.map(m_spriteSelect);
    m_textureAvatar = map.map(m_textureAvatar);
}

void MyAvatarPopupCell::registerType() {
    using C = MyAvatarPopupCell;
    eng::TypeRegistry::add<C>(
        "MyAvatarPopupCell",
        {ENG_FIELD(C, m_spriteAvatar), ENG_FIELD(C, m_spriteSelect), ENG_FIELD(C, m_textureAvatar)});
}

// ---- frame items ------------------------------------------------------------------------------------

void MyAvatarFrameItem::Init(const AvatarFrameData& data) {
    // The item keeps its own copy of the row, which the panel reads back when the item is tapped.
    m_data = data;
    if (m_frameSprite) m_frameSprite->spriteName = data.spriteName;
    SetSelected(data.id == PlayerInfo::Instance().Boards().UsingAvatarFrame());
}

void MyAvatarFrameItem::SetSelected(bool b) {
    activate(m_selectedSprite, b);
}

bool MyAvatarFrameItem::selected() const {
    return m_selectedSprite && m_selectedSprite->isActiveSelf();
}

// Walks up the parents to the nearest panel, so the item needs no pointer to it and works under
// either table. Without a panel above, the tap does nothing.
void MyAvatarFrameItem::OnClick() {
    // The panel above the item handles its items' clicks.
    for (eng::Node* n = node().parent(); n; n = n->parent())
        if (MyAvatarFramePanel* panel = n->get<MyAvatarFramePanel>()) return panel->OnItemClick(*this);
}

void MyAvatarFrameItem::remapReferences(const eng::CloneMap& map) {
    m_frameSprite = map.map(m_frameSprite);
    m_selectedSprite = map.map(m_selectedSprite);
}

void MyAvatarFrameItem::registerType() {
    using I = MyAvatarFrameItem;
    eng::TypeRegistry::add<I>("MyAvatarFrameItem",
                              {ENG_FIELD(I, m_frameSprite), ENG_FIELD(I, m_selectedSprite)});
}

// ---- the frame detail -------------------------------------------------------------------------------

std::string MyAvatarFrameDetailPanel::ConditionText(const AvatarFrameData& data) {
    // The condition's words in one colour, the description in another.
    return "[326496]" +
           Strings::Get(std::string_view("AVATAR_UNLOCK_CONDITION"),
                        {"[-][837f80]" + Strings::Get(data.description)}) +
           "[-]";
}

// Title and description are string table ids, not texts. ConditionText puts the description into
// the condition's sentence and closes the first colour before opening the second.
void MyAvatarFrameDetailPanel::Show(const AvatarFrameData& data) {
    node().activate(true);
    if (m_frameSprite) m_frameSprite->spriteName = data.spriteName;
    if (m_nameLabel) m_nameLabel->text = Strings::Get(data.title);
    if (m_descLabel) m_descLabel->text = ConditionText(data);
}

void MyAvatarFrameDetailPanel::Close() {
    node().activate(false);
}

// The node's active state is the only record of whether the detail is open.
bool MyAvatarFrameDetailPanel::shown() const {
    return node().isActiveSelf();
}

void MyAvatarFrameDetailPanel::remapReferences(const eng::CloneMap& map) {
    m_frameSprite = map.map(m_frameSprite);
    m_nameLabel = map.map(m_nameLabel);
    m_descLabel = map.map(m_descLabel);
}

void MyAvatarFrameDetailPanel::registerType() {
    using D = MyAvatarFrameDetailPanel;
    eng::TypeRegistry::add<D>(
        "MyAvatarFrameDetailPanel",
        {ENG_FIELD(D, m_frameSprite), ENG_FIELD(D, m_nameLabel), ENG_FIELD(D, m_descLabel)});
}

// ---- the frame panel --------------------------------------------------------------------------------

void MyAvatarFramePanel::onEnable() {
    // OnClose empties the list, so the next enabling builds the items again with the ownership of
    // that moment. Enabling a panel that still has its items leaves them as they are.
    if (m_itemList.empty()) Fill();
}

void MyAvatarFramePanel::Fill() {
    // Checked together because a row may go to either table; a missing part leaves the list empty,
    // and the next enabling tries again.
    if (!m_itemPrefab || !m_ownedTable || !m_unownTable) return;
    AvatarFrameManager& frames = AvatarFrameManager::instance();
    const int using_ = PlayerInfo::Instance().Boards().UsingAvatarFrame();
    for (const auto& [id, row] : frames.FrameList()) {
        const bool mine = frames.IsAvatarFrameOwned(id);
        eng::Node& n = world().clone(*m_itemPrefab, mine ? m_ownedTable : m_unownTable);
        MyAvatarFrameItem* item = n.get<MyAvatarFrameItem>();
        if (!item) continue;
        item->Init(row);
        m_itemList.push_back(item);
        // Init has already marked this item by the same comparison; the pointer is kept so that
        // OnItemClick can unmark it without a search.
        if (id == using_) m_selectedItem = item;
    }
    // The grids place their cells first, so that the layout around them aligns tables that are
    // already arranged.
    for (eng::Node* table : {m_ownedTable, m_unownTable})
        if (ui::Grid* grid = table->get<ui::Grid>()) grid->reposition();
    if (auto* layout = m_layout ? m_layout->get<UI::Generic::Layout::VerticalLayout>() : nullptr)
        layout->Align(true);
    resetScroll(m_scrollView, scrollHome_);
}

void MyAvatarFramePanel::OnShow() {
    if (m_detailPanel) m_detailPanel->Close();
}

void MyAvatarFramePanel::OnClose() {
    for (MyAvatarFrameItem* item : m_itemList)
        if (item && !item->node().isDestroyed()) world().destroyNow(item->node());
    m_itemList.clear();
    // This pointed to one of the destroyed items and must not outlive them.
    m_selectedItem = nullptr;
    if (m_detailPanel) m_detailPanel->Close();
}

// With frame 3 worn, a tap on an owned frame 7 unmarks 3, marks 7 and stores 7; a second tap on 7
// stores 0, which stands for no frame. A tap on a frame not owned opens the detail and leaves the
// worn one alone.
void MyAvatarFramePanel::OnItemClick(MyAvatarFrameItem& item) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (&item == m_selectedItem) {
        item.SetSelected(false);
        m_selectedItem = nullptr;
        p.Boards().UsingAvatarFrame(0);
        p.SaveIfDirty();
        return;
    }
    // Only items built by Fill are accepted; anything else is dropped before it reaches the log or
    // the profile.
    if (std::find(m_itemList.begin(), m_itemList.end(), &item) == m_itemList.end()) return;
    const std::string id = std::to_string(item.data().id);
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameClick", id);
    if (!AvatarFrameManager::instance().IsAvatarFrameOwned(item.data().id)) {
        if (m_detailPanel) m_detailPanel->Show(item.data());
        return;
    }
    // The old mark goes first, which keeps at most one item marked; the pointer is null when no
    // frame was worn.
    if (m_selectedItem) m_selectedItem->SetSelected(false);
    item.SetSelected(true);
    m_selectedItem = &item;
    p.Boards().UsingAvatarFrame(item.data().id);
    p.SaveIfDirty();
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameUse", id);
}

void MyAvatarFramePanel::remapReferences(const eng::CloneMap& map) {
    m_scrollView = map.map(m_scrollView);
    m_layout = map.map(m_layout);
    m_ownedTable = map.map(m_ownedTable);
    m_unownTable = map.map(m_unownTable);
    m_detailPanel = map.map(m_detailPanel);
    // These items belong to the original panel, so the copy starts empty and fills itself when
    // enabled. m_itemPrefab is not mapped, as it is a template for cloning and not a child of the
    // panel.
    m_itemList.clear();
    m_selectedItem = nullptr;
    scrollHome_.reset();
}

void MyAvatarFramePanel::registerType() {
    using F = MyAvatarFramePanel;
    eng::TypeRegistry::add<F>(
        "MyAvatarFramePanel",
        {ENG_FIELD(F, m_scrollView), ENG_FIELD(F, m_layout), ENG_FIELD(F, m_ownedTable),
         ENG_FIELD(F, m_unownTable), ENG_FIELD(F, m_detailPanel), ENG_FIELD(F, m_itemPrefab)});
}

// ---- the popup --------------------------------------------------------------------------------------

bool MyAvatarPopup::HasClickAvatarFrame() {
    // A missing entry reads as 0, so the red dot shows until the frame tab has been opened once.
    return eng::Prefs::getInt(HAS_CLICK_AVATAR_FRAME_KEY, 0) > 0;
}

void MyAvatarPopup::HasClickAvatarFrame(bool v) {
    eng::Prefs::setInt(HAS_CLICK_AVATAR_FRAME_KEY, v ? 1 : 0);
    eng::Prefs::save();
}

void MyAvatarPopup::Init() {
    UIPopUpScreen::Init();
    if (m_avatarToggle)
        avatarTab_ = m_avatarToggle->changed.subscribeScoped([this](bool on) { OnAvatarToggleChange(on); });
    if (m_frameToggle)
        frameTab_ = m_frameToggle->changed.subscribeScoped([this](bool on) { OnFrameToggleChange(on); });
    // The grid is filled here and on a switch to the avatar tab, not in Show. No change
    // subscription of this popup exists yet at this point.
    FillAvatar();
}

void MyAvatarPopup::Show() {
    UIPopUpScreen::Show();
    // Held only while the popup is shown: Hide drops it, and assigning here replaces any
    // subscription still held.
    avatarChange_ = MyAvatarManager::OnAvatarChange().subscribeScoped([this] { OnAvatarChange(); });
    if (m_framePanel) m_framePanel->OnShow();
    activate(m_frameRed, !HasClickAvatarFrame());
}

void MyAvatarPopup::Hide() {
    UIPopUpScreen::Hide();
    // Every close sends the avatar, changed or not: the server's copy follows the device's.
    MyAvatarManager::Instance().UploadAvatar();
    avatarChange_.reset();
    if (m_framePanel) m_framePanel->OnClose();
}

void MyAvatarPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void MyAvatarPopup::OnAvatarChange() {
    MyAvatarManager& m = MyAvatarManager::Instance();
    eng::Node* pre = m.PreSelectObject();
    // On a first choice the previous and the current cell are the same one, which must keep its
    // mark.
    if (pre && pre != m.SelectObject())
        if (MyAvatarPopupCell* cell = pre->get<MyAvatarPopupCell>()) cell->Select(false);
}

void MyAvatarPopup::OnAvatarToggleChange(bool on) {
    // A toggle also reports being switched off; the one switched on does the work for both panels.
    if (!on) return;
    if (m_framePanel) m_framePanel->node().activate(false);
    activate(m_avatarPanel, true);
    FillAvatar();
}

void MyAvatarPopup::OnFrameToggleChange(bool on) {
    if (!on) return;
    activate(m_avatarPanel, false);
    HasClickAvatarFrame(true);
    activate(m_frameRed, false);
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameToggleClick", "");
    // Enabling the panel fills it when it has no items.
    if (m_framePanel) m_framePanel->node().activate(true);
}

const std::vector<MyAvatarFrameItem*>& MyAvatarPopup::frameItems() const {
    // One shared empty list lets the method return a valid reference when there is no panel.
    static const std::vector<MyAvatarFrameItem*> none;
    return m_framePanel ? m_framePanel->items() : none;
}

bool MyAvatarPopup::detailShown() const {
    return m_framePanel && m_framePanel->detailShown();
}

// The cell takes the touch, so it needs a drag component of its own that passes the movement on to
// the scroll view. One already on the prefab is used instead of adding a second.
void MyAvatarPopup::Scrolls(eng::Node& n) const {
    if (!m_scrollView) return;
    ui::DragScrollView& drag =
        n.get<ui::DragScrollView>() ? *n.get<ui::DragScrollView>() : n.add<ui::DragScrollView>();
    drag.scrollView = m_scrollView;
}

MyAvatarPopupCell* MyAvatarPopup::MakeCell(const std::string& name, bool first) {
    if (!m_avatarCell || !m_table) return nullptr;
    eng::Node& n = world().clone(*m_avatarCell, m_table);
    n.setName(name);
    // LayOut follows the order of the children, so index 0 puts this cell in the top left place.
    if (first) n.setSiblingIndex(0);
    Scrolls(n);
    MyAvatarPopupCell* cell = n.get<MyAvatarPopupCell>();
    // The name is the key under which FillAvatar finds the cell again instead of cloning another.
    if (cell) m_avatarList[name] = cell;
    return cell;
}

void MyAvatarPopup::FillAvatar() {
    if (!m_avatarCell || !m_table) return;
    MyAvatarManager& m = MyAvatarManager::Instance();
    // The old choice is unmarked and cleared before refilling, and the lambda below finds the
    // matching cell afresh. With both links null, a change event raised during the fill unmarks
    // nothing.
    if (eng::Node* old = m.SelectObject()) {
        if (MyAvatarPopupCell* cell = old->get<MyAvatarPopupCell>()) cell->Select(false);
        m.SelectObject(nullptr);
    }
    BindWeChatManager& wechat = BindWeChatManager::Instance();
    if (!OnlineSettings::instance().BindWeChat() || wechat.HasBoundWeChat()) {
        if (m_bindWechatBtn) world().destroyNow(*m_bindWechatBtn);
        // Cleared so that a later fill neither destroys the button twice nor takes it for still
        // present.
        m_bindWechatBtn = nullptr;
    } else if (!m_bindWechatBtn) {
        if (m_bindWechatPrefab) {
            m_bindWechatBtn = &world().clone(*m_bindWechatPrefab, m_table);
            m_bindWechatBtn->setName("BindWechat");
            Scrolls(*m_bindWechatBtn);
            // The click reaches the handler by its name as text, so a rename has to change this
            // string too.
            if (ui::Button* b = m_bindWechatBtn->get<ui::Button>())
                b->clickDelegates = {eng::Delegate{eng::Ref<eng::Script>(this), "ClickBindWechatHandler"}};
        }
    }
    const auto choose = [&m](MyAvatarPopupCell& cell, const std::string& value) {
        // An empty avatar is taken by the first cell offered, the WeChat picture if there is one
        // and otherwise the first complete character. From then on only the cell with the same
        // value matches.
        if (m.CurrentAvatar().empty() || m.CurrentAvatar() == value) {
            m.CurrentAvatar(value);
            m.SelectObject(&cell.node());
            cell.Select(true);
        }
    };
    const std::string url = wechat.ProfileUrl();
    if (wechat.HasBoundWeChat() && !url.empty()) {
        MyAvatarPopupCell* cell =
            m_avatarList.contains("Wechat") ? m_avatarList["Wechat"] : MakeCell("Wechat", true);
        if (cell) {
            // Set up again even when the cell already exists, because the address may have changed
            // since the last fill.
            cell->InitAvatar(url);
            choose(*cell, url);
        }
    }
    PlayerInfoCollection& owned = PlayerInfo::Instance().Collection();
    for (const auto& [type, row] : Characters::characterData) {
        // Only characters whose collection is complete are offered. The name serves as list key,
        // sprite name and avatar value alike.
        if (!owned.IsCollectionComplete(type)) continue;
        const std::string name(NameOf(type));
        if (name.empty()) continue;
        MyAvatarPopupCell* cell = nullptr;
        if (const auto it = m_avatarList.find(name); it != m_avatarList.end()) {
            cell = it->second;
        } else if ((cell = MakeCell(name, false))) {
            cell->InitAvatar(name);
        }
        if (cell) choose(*cell, name);
    }
    // Placed last, when it is settled which cells exist and which are hidden.
    LayOut();
    resetScroll(m_scrollView, scrollHome_);
}

void MyAvatarPopup::LayOut() {
    if (!m_table) return;
    int i = 0;
    for (const auto& c : m_table->children()) {
        // Skipped children do not advance the counter, so hidden cells leave no gaps.
        if (c->isDestroyed() || !c->isActiveSelf()) continue;
        // Columns are centred on x 0. Cell 0 stands at -224 and cell 4 at 224; cell 7 is column 2
        // of row 1 and stands at x 0, y -112.
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCellStep;
        const float y = -static_cast<float>(i / kColumns) * kCellStep;
        c->xform().setLocalPosition({x, y, 0});
        ++i;
    }
}

void MyAvatarPopup::ClickBindWechatHandler() {
    EventLog::LogStr(EventLogType::OnClickBindWeChatButton, "OnClickBindWeChatButton",
                     "OnClickBindWeChatButton");
    // Leaves before subscribing, so without WeChat no handler is left waiting for a reply.
    if (!Corvala::IsInstall(Corvala::WEIXIN, false)) {
        Corvala::ShowToast(Strings::Get("BIND_WECHAT_0"));
        return;
    }
    // Held once: a new subscription replaces the one before.
    updateUserInfo_ =
        BindWeChatManager::Instance().OnUpdateUserInfo().subscribeScoped([this] { UpdateUserInfoHandler(); });
    // Asked for only after subscribing, so that even an immediate reply finds the handler in
    // place.
    Corvala::GetWeChatUserInfo();
}

void MyAvatarPopup::UpdateUserInfoHandler() {
    // Once: the grid is filled again with the picture the server now holds.
    updateUserInfo_.reset();
    FillAvatar();
}

void MyAvatarPopup::remapReferences(const eng::CloneMap& map) {
    m_scrollView = map.map(m_scrollView);
    m_table = map.map(m_table);
    m_avatarPanel = map.map(m_avatarPanel);
    m_framePanel = map.map(m_framePanel);
    m_avatarToggle = map.map(m_avatarToggle);
    m_frameToggle = map.map(m_frameToggle);
    m_frameRed = map.map(m_frameRed);
    // Cells, bind button and scroll start belong to the original; the copy makes its own in Init.
    // The two prefabs are left unmapped because they are templates shared by both.
    m_avatarList.clear();
    m_bindWechatBtn = nullptr;
    scrollHome_.reset();
}

void MyAvatarPopup::registerType() {
    using P = MyAvatarPopup;
    eng::TypeRegistry::add<P>(
        "MyAvatarPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, m_scrollView), ENG_FIELD(P, m_table), ENG_FIELD(P, m_avatarPanel),
         ENG_FIELD(P, m_avatarCell), ENG_FIELD(P, m_bindWechatPrefab), ENG_FIELD(P, m_framePanel),
         ENG_FIELD(P, m_avatarToggle), ENG_FIELD(P, m_frameToggle), ENG_FIELD(P, m_frameRed)});
}
