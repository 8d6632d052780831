#pragma once
// "MyAvatarPopup": two tabs, one to choose the avatar (the bound WeChat picture or any owned character
// that has an avatar picture) and one to choose the avatar frame (owned frames, and the unlock condition
// of the others). The choice is stored at once; the avatar goes to the server when the popup hides.
//
// Ownership: the popup owns its cells and items (children of its grids, made from templates). Avatar
// cells are kept between openings and looked up by name; frame items are made when the frame tab is
// first shown after an opening and destroyed when the popup hides. The selection links of the avatar
// manager are weak handles to these cells.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "online/account/AvatarFrameManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

class MyAvatarPopupCell : public eng::Script {
    ENG_MESSAGES(MyAvatarPopupCell, M("OnClickAvatar", &MyAvatarPopupCell::OnClickAvatar))
  public:
    void InitAvatar(const std::string& id);
    void Select(bool b);
    bool selected() const;
    const std::string& avatarId() const { return m_avatarId; }
    void OnClickAvatar();
    static void registerType();

  private:
    std::string m_avatarId;
};

class MyAvatarFrameItem : public eng::Script {
    ENG_MESSAGES(MyAvatarFrameItem, M("OnClick", &MyAvatarFrameItem::OnClick))
  public:
    void Init(const AvatarFrameData& data);
    void SetSelected(bool b);
    bool selected() const;
    const AvatarFrameData& data() const { return m_data; }
    void OnClick();
    static void registerType();

  private:
    AvatarFrameData m_data;
};

class MyAvatarPopup : public UIPopUpScreen {
    ENG_MESSAGES(MyAvatarPopup, M("OnClickCloseButton", &MyAvatarPopup::OnClickCloseButton),
                 M("OnAvatarTab", &MyAvatarPopup::OnAvatarTab), M("OnFrameTab", &MyAvatarPopup::OnFrameTab),
                 M("ClickBindWechatHandler", &MyAvatarPopup::ClickBindWechatHandler))
  public:
    static constexpr const char* HAS_CLICK_AVATAR_FRAME_KEY = "MyInfoHasClickAvatarFrame";
    static constexpr const char* CellPrefab = "Prefabs/UI/MyAvatarCell";
    static constexpr const char* FrameItemPrefab = "Prefabs/UI/MyAvatarFrameItem";
    static constexpr const char* BindWechatPrefab = "Prefabs/UI/BindWechatButton";
    // The player has opened the frame tab once (the preference above 0).
    static bool HasClickAvatarFrame();
    static void HasClickAvatarFrame(bool v);

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickCloseButton();
    void OnAvatarToggleChange(bool on);
    void OnFrameToggleChange(bool on);
    void OnAvatarTab() { OnAvatarToggleChange(true); }
    void OnFrameTab() { OnFrameToggleChange(true); }
    void FillAvatar();
    void ClickBindWechatHandler();
    void OnItemClick(MyAvatarFrameItem& item);

    // For tests and the layout's look: the cells by name, the frame items made now.
    const std::map<std::string, MyAvatarPopupCell*>& avatarCells() const { return m_avatarList; }
    const std::vector<MyAvatarFrameItem*>& frameItems() const { return m_itemList; }
    bool detailShown() const;
    static void registerType();

  private:
    void OnAvatarChange();
    void FillFrames();
    void CloseFrames();
    void ShowDetail(const AvatarFrameData& data);
    MyAvatarPopupCell* MakeCell(const std::string& name, bool first);
    void LayOut();

    eng::Node *m_table = nullptr, *m_avatarPanel = nullptr, *m_framePanel = nullptr, *m_frameRed = nullptr;
    eng::Node *m_ownedTable = nullptr, *m_unownTable = nullptr, *m_detailPanel = nullptr;
    eng::Node* m_bindWechatBtn = nullptr;
    std::map<std::string, MyAvatarPopupCell*> m_avatarList;
    std::vector<MyAvatarFrameItem*> m_itemList;
    MyAvatarFrameItem* m_selectedItem = nullptr;
    eng::ScopedConnection avatarChange_, updateUserInfo_;
};
