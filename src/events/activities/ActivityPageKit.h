#pragma once
// Small lookups the activity pages share: a script under a layout path, a label written only when its
// text changes, and the list's first running activity, whose prize phase the ranking pages follow.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "events/activities/SpecificActivity.h"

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

}  // namespace activitypage
