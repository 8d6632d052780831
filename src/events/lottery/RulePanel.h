#pragma once
// The rules panel of the lottery popups: a "RulePanel" child of the popup, shown over its page.

namespace eng {
class Node;
}

namespace rulepanel {
// The popup's close button: a press while the rules show hides them alone, so the player is back on
// the page; with the rules hidden (or no panel) it closes the popup.
void CloseElsePopup(eng::Node& popup);
}  // namespace rulepanel
