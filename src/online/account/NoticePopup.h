#pragma once
// The news notice popup: shows the front notice of NoticeManager (a text notice beside the version's
// character, a picture notice with the downloaded picture, the action button with the notice's text) and
// the next one whenever the front one closes, until none is left. The back key is locked for half a
// second after a notice appears, so a tap meant for the notice before does not close the new one. A
// product offer's showcase model stands on the shared popup anchor, which the popup clears whenever it
// refreshes or hides.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vec3.h"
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
    // Two ends of frame later, puts the model where the host shows (as the gift popups place theirs),
    // shifted, scaled and turned, then runs the callback; the popup runs the wait.
    void PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offsets, eng::Vec3 scales,
                    eng::Vec3 rotations, std::function<void()> callback = {});
    static void registerType();

    // The layer of the 3D interface camera that draws the shared popup anchor.
    static constexpr int kShowcaseLayer = 31;

  private:
    // A product offer shows what it sells: "character" or "character|board", the board under the
    // character's feet, on the shared popup anchor over m_characterAuthor.
    void ShowShowcase(const std::string& ext);

    std::vector<NoticeTypeObject> m_typeObjects;
    eng::ScopedConnection changed_;
    float unlockAt_ = -1.0f;
};
