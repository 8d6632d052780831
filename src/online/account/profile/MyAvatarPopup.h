#pragma once
// "MyAvatarPopup": two tabs, one to choose the avatar (the bound WeChat picture or any owned character
// that has an avatar picture) and one to choose the avatar frame (owned frames, and the unlock condition
// of the others). The choice is stored at once; the avatar goes to the server when the popup hides.
//
// Ownership: the popup owns its cells and the frame panel its items (children of their grids, made from
// templates). Avatar cells are kept between openings and looked up by name; frame items are made when
// the frame tab is first shown after an opening and destroyed when the popup hides. The selection links
// of the avatar manager are weak handles to these cells. Every pointer field below is set by the layout
// to a widget of the same popup (any may be missing) and lives as long as the popup.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec3.h"
#include "online/account/AvatarFrameManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class Scroller;
class Sprite;
class Toggle;
}  // namespace ui

// One avatar of the grid: a built-in avatar's sprite or the WeChat picture, and its selection mark.
class MyAvatarPopupCell : public eng::Script {
    ENG_MESSAGES(MyAvatarPopupCell, M("OnClickAvatar", &MyAvatarPopupCell::OnClickAvatar))
  public:
    void InitAvatar(const std::string& id);
    void Select(bool b);
    bool selected() const;
    const std::string& avatarId() const { return m_avatarId; }
    void OnClickAvatar();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    ui::Sprite* m_spriteAvatar = nullptr;
    ui::Sprite* m_spriteSelect = nullptr;
    ui::Picture* m_textureAvatar = nullptr;
    std::string m_avatarId;
};

// One frame of the frame tab: its sprite and the mark of the frame in use.
class MyAvatarFrameItem : public eng::Script {
    ENG_MESSAGES(MyAvatarFrameItem, M("OnClick", &MyAvatarFrameItem::OnClick))
  public:
    void Init(const AvatarFrameData& data);
    void SetSelected(bool b);
    bool selected() const;
    const AvatarFrameData& data() const { return m_data; }
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    ui::Sprite* m_frameSprite = nullptr;
    eng::Node* m_selectedSprite = nullptr;
    AvatarFrameData m_data;
};

// The unlock condition of a frame not owned yet.
class MyAvatarFrameDetailPanel : public eng::Script {
    ENG_MESSAGES(MyAvatarFrameDetailPanel, M("Close", &MyAvatarFrameDetailPanel::Close))
  public:
    // The text of the condition: the table's coloured prefix with the frame's description.
    static std::string ConditionText(const AvatarFrameData& data);
    void Show(const AvatarFrameData& data);
    void Close();
    bool shown() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    ui::Sprite* m_frameSprite = nullptr;
    ui::Label* m_nameLabel = nullptr;
    ui::Label* m_descLabel = nullptr;
};

// The frame tab: owned frames in one grid, the others in a second, the detail panel for the others.
// It fills itself when it is enabled with no items and empties itself in OnClose.
class MyAvatarFramePanel : public eng::Script {
  public:
    void onEnable() override;
    // The detail panel closes (each opening of the popup).
    void OnShow();
    // Destroys every item; the selection goes with them.
    void OnClose();
    void OnItemClick(MyAvatarFrameItem& item);
    const std::vector<MyAvatarFrameItem*>& items() const { return m_itemList; }
    bool detailShown() const { return m_detailPanel && m_detailPanel->shown(); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Fill();

    ui::Scroller* m_scrollView = nullptr;
    eng::Node* m_layout = nullptr;
    eng::Node* m_ownedTable = nullptr;
    eng::Node* m_unownTable = nullptr;
    MyAvatarFrameDetailPanel* m_detailPanel = nullptr;
    std::shared_ptr<const eng::Template> m_itemPrefab;
    std::vector<MyAvatarFrameItem*> m_itemList;
    MyAvatarFrameItem* m_selectedItem = nullptr;
    std::optional<eng::Vec3> scrollHome_;  // where the scroll view starts
};

class MyAvatarPopup : public UIPopUpScreen {
    ENG_MESSAGES(MyAvatarPopup, M("OnClickCloseButton", &MyAvatarPopup::OnClickCloseButton),
                 M("ClickBindWechatHandler", &MyAvatarPopup::ClickBindWechatHandler))
  public:
    static constexpr const char* HAS_CLICK_AVATAR_FRAME_KEY = "MyInfoHasClickAvatarFrame";
    // The player has opened the frame tab once (the preference above 0).
    static bool HasClickAvatarFrame();
    static void HasClickAvatarFrame(bool v);

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickCloseButton();
    void OnAvatarToggleChange(bool on);
    void OnFrameToggleChange(bool on);
    void FillAvatar();
    void ClickBindWechatHandler();
    // The server answered the WeChat profile: the grid is filled again, once.
    void UpdateUserInfoHandler();

    // For tests and the layout's look: the cells by name, the frame items made now.
    const std::map<std::string, MyAvatarPopupCell*>& avatarCells() const { return m_avatarList; }
    const std::vector<MyAvatarFrameItem*>& frameItems() const;
    bool detailShown() const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void OnAvatarChange();
    MyAvatarPopupCell* MakeCell(const std::string& name, bool first);
    void Scrolls(eng::Node& n) const;
    void LayOut();

    ui::Scroller* m_scrollView = nullptr;
    eng::Node* m_table = nullptr;
    eng::Node* m_avatarPanel = nullptr;  // the avatar tab's page, shown while that tab is on
    std::shared_ptr<const eng::Template> m_avatarCell;
    std::shared_ptr<const eng::Template> m_bindWechatPrefab;
    MyAvatarFramePanel* m_framePanel = nullptr;
    ui::Toggle* m_avatarToggle = nullptr;
    ui::Toggle* m_frameToggle = nullptr;
    eng::Node* m_frameRed = nullptr;
    std::map<std::string, MyAvatarPopupCell*> m_avatarList;
    eng::Node* m_bindWechatBtn = nullptr;
    std::optional<eng::Vec3> scrollHome_;  // where the avatar grid's scroll view starts
    eng::ScopedConnection avatarChange_, updateUserInfo_, avatarTab_, frameTab_;
};
