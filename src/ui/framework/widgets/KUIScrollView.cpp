/*
 * Makes the stock scroller measure a recycling list's full extent and registers the type along
 * with the base fields it inherits.
 */
#include "ui/framework/widgets/KUIScrollView.h"

#include "engine/core/TypeRegistry.h"
#include "ui/framework/widgets/ScrollView.h"

eng::Bounds KUIScrollView::contentBounds() const {
    return scrollView ? scrollView->listViewBounds() : ui::Scroller::contentBounds();
}

void KUIScrollView::remapReferences(const eng::CloneMap& map) {
    ui::Scroller::remapReferences(map);
    // The link must move to the clone's own list, or a copied view would go on measuring the list
    // it was copied from.
    scrollView = map.map(scrollView);
}

// The toolkit scroll view's stored fields, as the derived type's members.
#define KUI_BASE_FIELD(member)   \
    ::eng::field<KUIScrollView>( \
        #member, static_cast<decltype(ui::Scroller::member) KUIScrollView::*>(&ui::Scroller::member))

void KUIScrollView::registerType() {
    eng::TypeRegistry::add<KUIScrollView>(
        "KUIScrollView",
        {KUI_BASE_FIELD(movement), KUI_BASE_FIELD(dragEffect), KUI_BASE_FIELD(momentumAmount),
         KUI_BASE_FIELD(restrictWithinPanel), ENG_FIELD(KUIScrollView, scrollView)});
}
