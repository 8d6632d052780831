#pragma once
// The mail box "MyMailPopup": one reused row per mail of the store, rewarded and new mails first; a
// tap on a row opens its detail, the delete button removes every read mail without rewards after a
// confirmation. MyMailButton is the entry showing the number of new mails; GameNotice the entry to the
// holiday notice.
//
// Ownership: the screen controller owns the popup's node, the popup's node owns the rows (made on
// demand under the table, hidden when not needed, never destroyed). The popup follows the store's
// list change and claim results only while it is shown.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Tween.h"
#include "online/account/mail/MailData.h"
#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"

class MyMailPopup;

class MyMailPopup;

class MailItem : public eng::Script {
    ENG_MESSAGES(MailItem, M("OnClickItem", &MailItem::OnClickItem), M("OnClickGet", &MailItem::OnClickGet),
                 M("OnClickArrow", &MailItem::OnClickArrow), M("OnAnimationEnd", &MailItem::OnAnimationEnd))
  public:
    // The look of a row in one state: its icon, switched by the row, and the state's colours.
    struct MailStateData {
        eng::Node* icon = nullptr;
        eng::Color background, bottom, iconBg, title, time;
        ENG_RECORD(MailStateData, ENG_FIELD(MailStateData, icon), ENG_FIELD(MailStateData, background),
                   ENG_FIELD(MailStateData, bottom), ENG_FIELD(MailStateData, iconBg),
                   ENG_FIELD(MailStateData, title), ENG_FIELD(MailStateData, time))
    };

    // The owning popup, and the row's pictures and colours, as the layout gives them.
    MyMailPopup* m_popup = nullptr;
    ui::Sprite* m_iconBgSprite = nullptr;
    ui::Sprite* m_bagckgroundSprite = nullptr;
    ui::Sprite* m_bottomSprite = nullptr;
    ui::Sprite* m_arrowSprite = nullptr;
    ui::Label* m_titleLabel = nullptr;
    ui::Label* m_timeLabel = nullptr;
    eng::Node* m_container = nullptr;
    ui::Label* m_nameLabel = nullptr;
    ui::Label* m_contentLabel = nullptr;
    eng::Node* m_getButton = nullptr;
    eng::Node* m_redPoint = nullptr;
    // The expand and collapse animations; the first, when it tweens a size, gets its height here.
    std::vector<ui::Tweener*> m_tweeens;
    // One entry per MailState number, 0 to 4.
    std::vector<MailStateData> m_stateDatas;
    eng::Color m_contentColor, m_itemsColor;
    eng::Node* m_headContainer = nullptr;
    ui::Sprite* m_avatarSprite = nullptr;
    ui::Picture* m_avatarTexture = nullptr;
    eng::Node* m_friendGiftIcon = nullptr;

    static constexpr int kClosedHeight = 170;
    static constexpr int kContentBaseHeight = 58;

    void awake() override;
    void onEnable() override { SetItemOpen(false, true); }
    void remapReferences(const eng::CloneMap& map) override;

    void RefreshData(const MailData& data);
    void SetItemOpen(bool open, bool init);
    void OnClickItem();
    void OnClickGet();
    // The arrow's tap: the box's expanded row becomes this one, or none when it already is.
    void OnClickArrow();
    void OnAnimationEnd();
    const MailData* data() const { return m_hasData ? &m_data : nullptr; }
    bool isOpen() const { return m_isOpen; }
    // "{0}天前" with the whole days between the mail's UTC+8 day and today's UTC day, or "今天".
    static std::string DaysAgoText(int64_t startTime, int64_t now);
    // The expanded height for a content label of that height and horizontal scale.
    static int OpenHeight(float contentHeight, float contentScaleX);
    static void registerType();

  private:
    MailData m_data;
    bool m_hasData = false;
    bool m_isInit = false;
    bool m_isOpen = false;
    // The row's own taps; a copy of the row wires its own.
    ScopedConnections taps_;
};

class MyMailPopup : public UIPopUpScreen {
    ENG_MESSAGES(MyMailPopup, M("OnClickDelete", &MyMailPopup::OnClickDelete),
                 M("OnSureDelete", &MyMailPopup::OnSureDelete),
                 M("OnCancelDelete", &MyMailPopup::OnCancelDelete))
  public:
    MailItem* m_mailItem = nullptr;
    ui::Scroller* m_scrollView = nullptr;
    ui::Table* m_scrollTable = nullptr;
    eng::Node* m_deleteTipsPopup = nullptr;
    eng::Node* m_emptyTips = nullptr;
    // Set by the detail popup when it closes itself: the list keeps its scroll position.
    static inline bool FromMailDetail = false;

    void Init() override;
    void Show() override;
    void Hide() override;

    MailItem* CurrentOpen() const { return m_currentOpen; }
    void CurrentOpen(MailItem* item);
    void UpdateList();
    void HideDeletePopup(bool hide);
    void OnClickDelete();
    void OnSureDelete();
    void OnCancelDelete();
    void OnMailGetAwardSuccess(const std::string& mailId);
    void OnMailGetAwardFail();
    const std::vector<MailItem*>& rows() const { return m_mailList; }
    static void registerType();

  private:
    std::vector<MailItem*> m_mailList;
    MailItem* m_currentOpen = nullptr;
    std::vector<const MailData*> m_mailDataList;
    eng::Vec3 scrollHome_{};
    eng::ScopedConnection listChange_, claimed_, claimFailed_;
};

class MyMailButton : public eng::Script {
    ENG_MESSAGES(MyMailButton, M("OnClick", &MyMailButton::OnClick))
  public:
    ui::Table* m_showTable = nullptr;
    ui::Label* m_mailTips = nullptr;
    eng::Node* m_redPoint = nullptr;

    // Counts the new mails each time it becomes active.
    void onEnable() override;
    void Refresh();
    void OnClick();
    static std::string CountText(int n);
    static void registerType();
};

class GameNotice : public eng::Script {
    ENG_MESSAGES(GameNotice, M("Click", &GameNotice::Click))
  public:
    void awake() override;
    void Click();
    static void registerType();
};

namespace mailtypes {
void registerTypes();
}
