#pragma once
// "MailDetailPopup": one mail with its title, text and reward icons, an action button (claim, join
// the QQ group, open the web page, or close) and a delete button. A friend-gift claim offers a gift
// back to the friend in the same step and then shows the gift panel.
//
// Ownership: the screen controller owns the popup's node; the reward icons are made under the award
// grid at each opening and destroyed at each closing. It hears the store's claim results only while
// it is shown.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "online/account/mail/MailData.h"
#include "ui/framework/UIScreen.h"

class MailAwardItem : public eng::Script {
  public:
    ui::Sprite* iconBg = nullptr;
    ui::Sprite* icon = nullptr;
    ui::Label* numLabel = nullptr;
    void remapReferences(const eng::CloneMap& map) override;
};

class MailDetailPopup : public UIPopUpScreen {
    ENG_MESSAGES(MailDetailPopup, M("ClickGetAwardHandler", &MailDetailPopup::ClickGetAwardHandler),
                 M("ClickDeleteHandler", &MailDetailPopup::ClickDeleteHandler),
                 M("CloseHandler", &MailDetailPopup::CloseHandler),
                 M("CloseGiftTipHandler", &MailDetailPopup::CloseGiftTipHandler))
  public:
    ui::Label* m_mailTitle = nullptr;
    ui::Label* m_mailContent = nullptr;
    // The touch area of the text, sized to it (the label hangs from its top-left corner).
    ui::Widget* m_mailContentBox = nullptr;
    ui::Grid* m_awardGrid = nullptr;
    eng::Node* m_awardItem = nullptr;
    eng::Node* m_getAwardBtn = nullptr;
    ui::Label* m_getAwardLabel = nullptr;
    eng::Node* m_deleteBtn = nullptr;
    // Where the reward icons come from; unset ones use the icon template's own atlas.
    std::shared_ptr<ui::Atlas> m_charAtlas, m_boardAtlas, m_menuAtlas, m_treasureAtlas, m_genericAtlas;
    ui::Table* m_mailDetailTable = nullptr;
    eng::Node* m_giftTip = nullptr;
    ui::Table* m_tableButtons = nullptr;

    // The mail to show, set by the list before it opens the popup.
    static inline ::MailData MailData{};
    static inline bool HasMail = false;
    static void Open(const ::MailData& mail, bool firstOpening);

    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;

    void ClickGetAwardHandler();
    void ClickDeleteHandler();
    void CloseHandler();
    void CloseGiftTipHandler();
    void OnMailGetAwardSuccess(const std::string& mailID);
    void OnMailGetAwardFail();
    void GiveFriendGiftResultHandler(bool success);
    void ShowGiftTip();

    bool isFirstOpenMailDetail = false;
    const std::vector<eng::Node*>& awardIcons() const { return m_awardList; }
    // The caption of the action button for the mail.
    static std::string ActionCaption(const ::MailData& mail);
    static void registerType();

  private:
    void CreateAwardItem(const std::shared_ptr<ui::Atlas>& atlas, const std::string& spriteName,
                         eng::Color color, int itemNum, const std::string& itemName, bool showNum,
                         float scale, bool isTreasure);
    void CreateAwardItems(const ItemData& items);
    const std::shared_ptr<ui::Atlas>& AtlasOr(const std::shared_ptr<ui::Atlas>& atlas) const;
    void CloseToList();

    std::vector<eng::Node*> m_awardList;
    std::shared_ptr<ui::Atlas> templateAtlas_;
    eng::ScopedConnection claimed_, claimFailed_, giftBack_;
};
