#pragma once
// "PVPWaitSettleScreen": shown when a duel run ends while the opponent still runs. Both players side by
// side (the local final score, the opponent marked running) and the player's character on the stage.
// It sends nothing and never turns into the result: the duel was saved as unsettled before it showed,
// and the entry screen replays the result once the history shows both runs ended. Its one control
// leads to the entry screen.
//
// Ownership: the screen controller owns the node; the widget fields are links into it; the avatar
// belongs to the screen's model stage and goes when the screen hides.
#include "engine/core/Ref.h"
#include "ui/framework/UIScreen.h"

class PVPWaitSettlePlayerComponent;
class UIModelStage;

class PVPWaitSettleScreen : public UIScreen {
    ENG_MESSAGES(PVPWaitSettleScreen, M("OnClickContinue", &PVPWaitSettleScreen::OnClickContinue))
  public:
    eng::Node* m_characterAnchor = nullptr;
    PVPWaitSettlePlayerComponent* m_myPlayer = nullptr;
    PVPWaitSettlePlayerComponent* m_otherPlayer = nullptr;
    UIModelStage* modelStage = nullptr;

    void Show() override;
    // A full screen of its own: the menus' top bar stays away.
    bool ShouldShowTopBar() override { return false; }
    void Hide() override;
    void OnClickContinue();
    eng::Node* model() const { return model_.get(); }
    static void registerType();

  private:
    eng::Ref<eng::Node> model_;
};
