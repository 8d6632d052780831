/*
 * Shifts the listed nodes once by adding to their local y position, skipping empty references. An
 * extra offset of 4 gives 4 + 16 = 20 units.
 */
#include "data/screen/HNotchFooterScaler.h"

#include "data/screen/HNotchSupport.h"
#include "framework/scene/TransformExtensions.h"

void HNotchFooterScaler::start() {
    if (hasOffsetButtons) return;
    if (HNotchSupport::isNotch())
        for (const auto& item : footerItems)
            if (eng::Node* n = item.get())
                Tovrik::Common::Extensions::TransformExtensions::OffsetLocalPosY(
                    n->xform(), _additionalOffset + HNotchSupport::OFFSET_BOTTOM);
    // Set even without a notch, so a later start() does nothing in either case.
    hasOffsetButtons = true;
}
