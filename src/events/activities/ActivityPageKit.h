#pragma once
// Small lookups the activity pages share: a script under a layout path, a label written only when its
// text changes, the list's first running activity, whose prize phase the ranking pages follow, and
// their rule-or-prize button.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "events/activities/SpecificActivity.h"
#include "ui/framework/Strings.h"

namespace activitypage {

template <class T>
T* Find(eng::Node& root, const char* path) {
    eng::Node* n = root.findChild(path);
    return n ? n->get<T>() : nullptr;
}

inline void SetText(ui::Label* l, const std::string& text) {
    if (l && l->text != text) l->text = text;
}

inline const SpecificActivitySystem* FirstEntry() {
    const auto& list = SpecificActivity::listActivitySystem;
    return list.empty() ? nullptr : &list.front();
}

inline bool InPrizePhase() {
    const SpecificActivitySystem* first = FirstEntry();
    return first && first->bshowGetPrize;
}

// The ranking pages' one button: it collects the prize while one is due, else shows or hides the
// rules. Its caption says which.
inline void ShowRuleOrPrize(ui::Label* caption, bool prizeDue) {
    SetText(caption, Strings::Get(prizeDue ? "COLLECT_GREAT_WALL_ACTIVITY_GET_PRIZE"
                                           : "COLLECT_GREAT_WALL_ACTIVITY_RULE_BUTTON_LABEL"));
}

inline void ToggleRules(eng::Node* rules) {
    if (rules) rules->activate(!rules->isActiveSelf());
}

// Closes the rules when they show; a back press does only that.
inline bool CloseRules(eng::Node* rules) {
    if (!rules || !rules->isActiveSelf()) return false;
    rules->activate(false);
    return true;
}

}  // namespace activitypage
