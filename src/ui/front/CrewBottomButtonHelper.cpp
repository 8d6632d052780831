/*
 * Registers the component under its type name, with the two template fields a layout fills in.
 */
#include "ui/front/CrewBottomButtonHelper.h"

#include "engine/core/TypeRegistry.h"

void CrewBottomButtonHelper::registerType() {
    eng::TypeRegistry::add<CrewBottomButtonHelper>(
        "CrewBottomButtonHelper",
        {ENG_FIELD(CrewBottomButtonHelper, LogInPrefab), ENG_FIELD(CrewBottomButtonHelper, CollectAllPrefab)});
}
