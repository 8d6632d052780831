#include "data/screen/HNotchFooterScaler.h"

#include "data/screen/HNotchSupport.h"
#include "data/screen/NotchShift.h"

void HNotchFooterScaler::start() {
    if (hasOffsetButtons) return;
    if (HNotchSupport::isNotch()) shiftLocalY(footerItems, _additionalOffset + HNotchSupport::OFFSET_BOTTOM);
    hasOffsetButtons = true;
}
