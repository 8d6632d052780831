/*
 * Fills one prize cell with a count or a box name and hides it when there is nothing to show.
 */
#include "shop/offers/CustomizationPrizeItem.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "ui/framework/Strings.h"

// The count decides first: with 0 the cell hides even for index 0 or 1. With 5, index 2 shows "5".
void CustomizationPrizeItem::setNum(int iNum, int index) {
    if (iNum < 1) {
        node().activate(false);
        return;
    }
    if (num) {
        if (index == 0)
            num->text = Strings::Get("MYSTERY_SUPER_FIRSTTILE") + Strings::Get("CHARACTER_RETURN_FIRSTTILE");
        else if (index == 1)
            num->text = Strings::Get("MYSTERY_SUPER_FIRSTTILE") + Strings::Get("ME_FOOTER_BOARDS");
        else
            num->text = std::to_string(iNum);
    }
    node().activate(true);
}

void CustomizationPrizeItem::enablePlusIcon(bool bActive) {
    if (plus) plus->activate(bActive);
}

// A cloned cell must point at its own label and icon, not at those of its source.
void CustomizationPrizeItem::remapReferences(const eng::CloneMap& map) {
    num = map.map(num);
    plus = map.map(plus);
}

void CustomizationPrizeItem::registerType() {
    eng::TypeRegistry::add<CustomizationPrizeItem>(
        "CustomizationPrizeItem",
        {ENG_FIELD(CustomizationPrizeItem, num), ENG_FIELD(CustomizationPrizeItem, plus)});
}
