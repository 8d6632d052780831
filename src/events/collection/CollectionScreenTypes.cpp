/*
 * Registers the collection screens' types with the engine by calling each class's own registration
 * in turn; a new screen type of this group needs its call added here.
 */
#include "events/collection/CollectionScreenTypes.h"

#include "events/collection/CollectPopup.h"
#include "events/collection/CollectionSlideIns.h"
#include "events/collection/GatherExchangePopup.h"
#include "events/collection/ItemHuntPopup.h"
#include "events/collection/WeeklyHuntPage.h"

namespace collection {

void registerScreenTypes() {
    ItemHuntPopup::registerTypes();
    UI::Pages::WeeklyHuntPage::registerType();
    CollectPopup::registerTypes();
    GatherExchangePopup::registerTypes();
    UISlideInItemHunt::registerType();
    UISlideInCollectItemSetHelper::registerType();
}

}  // namespace collection
