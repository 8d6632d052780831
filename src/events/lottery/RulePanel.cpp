/*
 * Lets one button serve two stages, with the panel's own active flag as the state that decides
 * between them.
 */
#include "events/lottery/RulePanel.h"

#include "engine/core/Node.h"
#include "ui/framework/UIScreenController.h"

namespace rulepanel {
void CloseElsePopup(eng::Node& popup) {
    eng::Node* rule = popup.findChild("RulePanel");
    if (rule && rule->isActiveSelf()) {
        rule->activate(false);
        return;
    }
    UIScreenController::ClosePopup();
}
}  // namespace rulepanel
