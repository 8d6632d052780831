#pragma once
// The news notice popup: shows the front notice of NoticeManager (a text notice beside the version's
// character, a picture notice with the downloaded picture, the action button with the notice's text) and
// the next one whenever the front one closes, until none is left. The back key is locked for half a
// second after a notice appears, so a tap meant for the notice before does not close the new one.
#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "online/account/NoticeManager.h"
#include "ui/front/CharacterPopup.h"

// The layout object shown for one kind of notice.
struct NoticeTypeObject {
    NoticeType type = NoticeType::Text;
    eng::Node* go = nullptr;
};

class NoticePopup : public CharacterPopup {
    ENG_MESSAGES(NoticePopup, M("OnClickSure", &NoticePopup::OnClickSure),
                 M("OnClickClose", &NoticePopup::OnClickClose))
  public:
    // The type objects of the layout, one per kind.
    eng::Node* textObject = nullptr;
    eng::Node* pictureObject = nullptr;
    eng::Node* shopObject = nullptr;
    ui::Label* m_buttonLabel = nullptr;
    eng::Node* m_buttonOverlay = nullptr;
    ui::Label* m_titleLabel = nullptr;
    ui::Label* m_detailsLabel = nullptr;
    ui::Sprite* m_titleBgSprite = nullptr;
    ui::Picture* m_picTexture = nullptr;
    eng::Node* m_waitObject = nullptr;
    eng::Node* m_characterAuthor = nullptr;

    // The notice shown (a copy: the manager's list moves on when it closes).
    std::optional<NoticeDetials> m_currentDetials;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void RefreshView();
    void OnClickSure();
    void OnClickClose();
    static void registerType();

  private:
    std::vector<NoticeTypeObject> m_typeObjects;
    eng::ScopedConnection changed_;
    float unlockAt_ = -1.0f;
};
