#pragma once
// The rules panel inside the payment popups: "more" shows the payment rules (and hides the tips of the
// other payment ways while they show), a tap on the background hides them again. A component on the
// panel; its objects are set in the popup's layout.
#include "engine/core/Script.h"

namespace ui {
class Sprite;
}

class RuleTipContainerHelper : public eng::Script {
    ENG_MESSAGES(RuleTipContainerHelper, M("OnClickMore", &RuleTipContainerHelper::OnClickMore),
                 M("OnBackgroud", &RuleTipContainerHelper::OnBackgroud))
  public:
    eng::Node* ruleTips = nullptr;
    eng::Node* otherPayTips = nullptr;
    ui::Sprite* outline = nullptr;
    eng::Node* bgOutline = nullptr;
    eng::Node* bg = nullptr;
    // Whether the popup shows tips of other payment ways, which the rules cover while they show.
    bool flagOtherPayTips = false;
    int payBtnCount = 1;
    bool showRuleTip = false;

    void onEnable() override;
    void setInfos(bool flag, int count);
    // Shows the rules when hidden; when shown it only marks them hidden, so they stay on screen until
    // the background is tapped or "more" shows them again.
    void OnClickMore();
    void OnBackgroud();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
