#include "online/account/profile/MyAvatarPopup.h"
#include "online/account/profile/ProfileWidgets.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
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

namespace {
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
MyAvatarPopup* popup() {
    return dynamic_cast<MyAvatarPopup*>(UIScreenController::GetScreenFromCache("MyAvatarPopup"));
}
bool hasAvatarSprite(const std::string& name) {
    const auto atlas = ui::Atlas::load(AvatarItem::ProfileAtlas);
    return atlas && atlas->sprite(name) != nullptr;
}
// Cells stand in rows of this many, this far apart.
constexpr int kColumns = 5;
constexpr float kCellStep = 112;
constexpr float kFrameStep = 120;
}  // namespace

// ---- avatar cells -----------------------------------------------------------------------------------

void MyAvatarPopupCell::InitAvatar(const std::string& id) {
    m_avatarId = id;
    ui::Sprite* sprite = profileui::Part<ui::Sprite>(node(), "Avatar");
    ui::Picture* picture = profileui::Part<ui::Picture>(node(), "Picture");
    if (MyAvatarManager::IsPictureAddress(id)) {
        activate(sprite ? &sprite->node() : nullptr, false);
        activate(picture ? &picture->node() : nullptr, true);
        const std::string url = BindWeChatManager::Instance().ProfileUrl();
        if (picture && AvatarItem::IsWellFormedPictureAddress(url)) {
            AsyncImageDownload* images = AsyncImageDownload::Instance;
            if (!images) images = &AsyncImageDownload::CreateSingleton();
            images->SetAsyncImage(url + "96", picture);
        }
    } else {
        activate(picture ? &picture->node() : nullptr, false);
        if (sprite) {
            sprite->node().activate(true);
            sprite->spriteName = id;
        }
        // Characters without an avatar picture are not offered.
        if (!hasAvatarSprite(id)) node().activate(false);
    }
    Select(false);
}

void MyAvatarPopupCell::Select(bool b) {
    activate(node().findChild("Select"), b);
}

bool MyAvatarPopupCell::selected() const {
    const eng::Node* mark = node().findChild("Select");
    return mark && mark->isActiveSelf();
}

void MyAvatarPopupCell::OnClickAvatar() {
    MyAvatarManager& m = MyAvatarManager::Instance();
    m.SelectObject(&node());
    m.CurrentAvatar(m_avatarId);
    Select(true);
}

void MyAvatarPopupCell::registerType() {
    eng::TypeRegistry::add<MyAvatarPopupCell>("MyAvatarPopupCell", {});
}

// ---- frame items ------------------------------------------------------------------------------------

void MyAvatarFrameItem::Init(const AvatarFrameData& data) {
    m_data = data;
    if (ui::Sprite* s = profileui::Part<ui::Sprite>(node(), "Frame")) s->spriteName = data.spriteName;
    SetSelected(data.id == PlayerInfo::Instance().Boards().UsingAvatarFrame());
}

void MyAvatarFrameItem::SetSelected(bool b) {
    activate(node().findChild("Selected"), b);
}

bool MyAvatarFrameItem::selected() const {
    const eng::Node* mark = node().findChild("Selected");
    return mark && mark->isActiveSelf();
}

void MyAvatarFrameItem::OnClick() {
    if (MyAvatarPopup* p = popup()) p->OnItemClick(*this);
}

void MyAvatarFrameItem::registerType() {
    eng::TypeRegistry::add<MyAvatarFrameItem>("MyAvatarFrameItem", {});
}

// ---- the popup --------------------------------------------------------------------------------------

bool MyAvatarPopup::HasClickAvatarFrame() {
    return eng::Prefs::getInt(HAS_CLICK_AVATAR_FRAME_KEY, 0) > 0;
}

void MyAvatarPopup::HasClickAvatarFrame(bool v) {
    eng::Prefs::setInt(HAS_CLICK_AVATAR_FRAME_KEY, v ? 1 : 0);
    eng::Prefs::save();
}

void MyAvatarPopup::Init() {
    UIPopUpScreen::Init();
    const eng::Node& r = node();
    m_avatarPanel = r.findChild("AvatarPanel");
    m_table = r.findChild("AvatarPanel/Grid");
    m_framePanel = r.findChild("FramePanel");
    m_ownedTable = r.findChild("FramePanel/Owned");
    m_unownTable = r.findChild("FramePanel/Unowned");
    m_detailPanel = r.findChild("FramePanel/Detail");
    m_frameRed = r.findChild("Tabs/FrameTab/Red");
    OnAvatarToggleChange(true);
}

void MyAvatarPopup::Show() {
    UIPopUpScreen::Show();
    avatarChange_ = MyAvatarManager::OnAvatarChange().subscribeScoped([this] { OnAvatarChange(); });
    activate(m_detailPanel, false);
    activate(m_frameRed, !HasClickAvatarFrame());
    OnAvatarToggleChange(true);
}

void MyAvatarPopup::Hide() {
    UIPopUpScreen::Hide();
    // Every close sends the avatar, changed or not: the server's copy follows the device's.
    MyAvatarManager::Instance().UploadAvatar();
    avatarChange_.reset();
    CloseFrames();
}

void MyAvatarPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void MyAvatarPopup::OnAvatarChange() {
    MyAvatarManager& m = MyAvatarManager::Instance();
    eng::Node* pre = m.PreSelectObject();
    if (pre && pre != m.SelectObject())
        if (MyAvatarPopupCell* cell = pre->get<MyAvatarPopupCell>()) cell->Select(false);
}

void MyAvatarPopup::OnAvatarToggleChange(bool on) {
    if (!on) return;
    activate(m_avatarPanel, true);
    activate(m_framePanel, false);
    FillAvatar();
}

void MyAvatarPopup::OnFrameToggleChange(bool on) {
    if (!on) return;
    activate(m_avatarPanel, false);
    activate(m_framePanel, true);
    HasClickAvatarFrame(true);
    activate(m_frameRed, false);
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameToggleClick", "");
    if (m_itemList.empty()) FillFrames();
}

MyAvatarPopupCell* MyAvatarPopup::MakeCell(const std::string& name, bool first) {
    const auto tpl = eng::Resources::loadTemplate(CellPrefab);
    if (!tpl || !m_table) return nullptr;
    eng::Node& n = world().clone(*tpl, m_table);
    n.setName(name);
    if (first) n.setSiblingIndex(0);
    MyAvatarPopupCell* cell = n.get<MyAvatarPopupCell>();
    if (cell) m_avatarList[name] = cell;
    return cell;
}

void MyAvatarPopup::FillAvatar() {
    if (!m_table || !eng::Resources::loadTemplate(CellPrefab)) return;
    MyAvatarManager& m = MyAvatarManager::Instance();
    if (eng::Node* old = m.SelectObject()) {
        if (MyAvatarPopupCell* cell = old->get<MyAvatarPopupCell>()) cell->Select(false);
        m.SelectObject(nullptr);
    }
    BindWeChatManager& wechat = BindWeChatManager::Instance();
    if (!OnlineSettings::instance().BindWeChat() || wechat.HasBoundWeChat()) {
        if (m_bindWechatBtn) world().destroyNow(*m_bindWechatBtn);
        m_bindWechatBtn = nullptr;
    } else if (!m_bindWechatBtn) {
        if (const auto tpl = eng::Resources::loadTemplate(BindWechatPrefab)) {
            m_bindWechatBtn = &world().clone(*tpl, m_table);
            m_bindWechatBtn->setName("BindWechat");
            if (ui::Button* b = m_bindWechatBtn->get<ui::Button>())
                b->clickDelegates = {eng::Delegate{eng::Ref<eng::Script>(this), "ClickBindWechatHandler"}};
        }
    }
    const auto choose = [&m](MyAvatarPopupCell& cell, const std::string& value) {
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
            cell->InitAvatar(url);
            choose(*cell, url);
        }
    }
    PlayerInfoCollection& owned = PlayerInfo::Instance().Collection();
    for (const auto& [type, row] : Characters::characterData) {
        if (!owned.IsCollectionComplete(type)) continue;
        const std::string name(NameOf(type));
        if (name.empty()) continue;
        MyAvatarPopupCell* cell = nullptr;
        if (const auto it = m_avatarList.find(name); it != m_avatarList.end()) {
            cell = it->second;
        } else if ((cell = MakeCell(name, false))) {
            cell->InitAvatar(name);
        }
        if (cell && cell->node().isActiveSelf()) choose(*cell, name);
    }
    LayOut();
}

void MyAvatarPopup::LayOut() {
    if (!m_table) return;
    int i = 0;
    for (const auto& c : m_table->children()) {
        if (c->isDestroyed() || !c->isActiveSelf()) continue;
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kCellStep;
        const float y = -static_cast<float>(i / kColumns) * kCellStep;
        c->xform().setLocalPosition({x, y, 0});
        ++i;
    }
}

void MyAvatarPopup::ClickBindWechatHandler() {
    EventLog::LogStr(EventLogType::OnClickBindWeChatButton, "OnClickBindWeChatButton",
                     "OnClickBindWeChatButton");
    if (!Corvala::IsInstall(Corvala::WEIXIN, false)) {
        Corvala::ShowToast(Strings::Get("BIND_WECHAT_0"));
        return;
    }
    updateUserInfo_ = BindWeChatManager::Instance().OnUpdateUserInfo().subscribeScoped([this] {
        // Once: the grid is filled again with the picture the server now holds.
        updateUserInfo_.reset();
        FillAvatar();
    });
    Corvala::GetWeChatUserInfo();
}

void MyAvatarPopup::FillFrames() {
    const auto tpl = eng::Resources::loadTemplate(FrameItemPrefab);
    if (!tpl || !m_ownedTable || !m_unownTable) return;
    AvatarFrameManager& frames = AvatarFrameManager::instance();
    const int using_ = PlayerInfo::Instance().Boards().UsingAvatarFrame();
    int owned = 0, unowned = 0;
    for (const auto& [id, row] : frames.FrameList()) {
        const bool mine = frames.IsAvatarFrameOwned(id);
        eng::Node& n = world().clone(*tpl, mine ? m_ownedTable : m_unownTable);
        int& k = mine ? owned : unowned;
        n.xform().setLocalPosition({(static_cast<float>(k) - 1.5f) * kFrameStep, 0, 0});
        ++k;
        MyAvatarFrameItem* item = n.get<MyAvatarFrameItem>();
        if (!item) continue;
        item->Init(row);
        m_itemList.push_back(item);
        if (id == using_) m_selectedItem = item;
    }
    if (eng::Node* none = node().findChild("FramePanel/NoneOwned")) none->activate(owned == 0);
}

void MyAvatarPopup::CloseFrames() {
    for (MyAvatarFrameItem* item : m_itemList)
        if (item && !item->node().isDestroyed()) world().destroyNow(item->node());
    m_itemList.clear();
    m_selectedItem = nullptr;
    activate(m_detailPanel, false);
}

bool MyAvatarPopup::detailShown() const {
    return m_detailPanel && m_detailPanel->isActiveSelf();
}

void MyAvatarPopup::ShowDetail(const AvatarFrameData& data) {
    if (!m_detailPanel) return;
    m_detailPanel->activate(true);
    if (ui::Sprite* s = profileui::Part<ui::Sprite>(*m_detailPanel, "Frame")) s->spriteName = data.spriteName;
    if (ui::Label* l = profileui::Part<ui::Label>(*m_detailPanel, "Name")) l->text = Strings::Get(data.title);
    if (ui::Label* l = profileui::Part<ui::Label>(*m_detailPanel, "Desc")) {
        std::string out;
        const std::string desc = Strings::Get(data.description);
        // The condition's words in one colour, the description (the entry's last part) in another.
        l->text = "[326496]" +
                  Strings::Get(std::string_view("AVATAR_UNLOCK_CONDITION"), {"[-][837f80]" + desc}) + "[-]";
    }
}

void MyAvatarPopup::OnItemClick(MyAvatarFrameItem& item) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (&item == m_selectedItem) {
        item.SetSelected(false);
        m_selectedItem = nullptr;
        p.Boards().UsingAvatarFrame(0);
        p.SaveIfDirty();
        return;
    }
    if (std::find(m_itemList.begin(), m_itemList.end(), &item) == m_itemList.end()) return;
    const std::string id = std::to_string(item.data().id);
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameClick", id);
    if (!AvatarFrameManager::instance().IsAvatarFrameOwned(item.data().id)) {
        ShowDetail(item.data());
        return;
    }
    // The unlock condition shown for another frame no longer applies.
    activate(m_detailPanel, false);
    if (m_selectedItem) m_selectedItem->SetSelected(false);
    item.SetSelected(true);
    m_selectedItem = &item;
    p.Boards().UsingAvatarFrame(item.data().id);
    p.SaveIfDirty();
    EventLog::LogStr(EventLogType::AvatarFrame, "AvatarFrameUse", id);
}

void MyAvatarPopup::registerType() {
    eng::TypeRegistry::add<MyAvatarPopup>("MyAvatarPopup", {UISCREEN_FIELDS(MyAvatarPopup)});
}
