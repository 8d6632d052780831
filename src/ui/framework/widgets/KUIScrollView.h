#pragma once
// The toolkit's scroll view for a recycling list: its content bounds are the list's virtual bounds, so
// dragging limits, the spring back and the scroll bars see the whole list, not the few rows that
// exist. Without a list it is the toolkit's own scroll view. Sits on the list's panel node; the list
// must outlive it or be cleared from it (a list that is destroyed first leaves a dangling link).
#include "engine/ui/Scroller.h"

class ScrollView;

class KUIScrollView : public ui::Scroller {
  public:
    ScrollView* scrollView = nullptr;

    eng::Bounds contentBounds() const override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
