/*
 * Lowers each listed node's local y by 20 units when the screen has a notch; empty references are
 * skipped.
 */
#include "data/screen/HNotchHeaderScaler.h"

#include "data/screen/HNotchSupport.h"
#include "framework/scene/TransformExtensions.h"

void HNotchHeaderScaler::start() {
    // The shift is relative, so a second pass would lower the items by 40 in total; this flag
    // prevents that.
    if (hasOffsetButtons) return;
    if (HNotchSupport::isNotch())
        for (const auto& item : footerItems)
            if (eng::Node* n = item.get())
                Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(n->xform(),
                                                                                 -HNotchSupport::OFFSET_TOP);
    hasOffsetButtons = true;
}
