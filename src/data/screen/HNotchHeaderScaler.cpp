#include "data/screen/HNotchHeaderScaler.h"

#include "data/screen/HNotchSupport.h"
#include "data/screen/NotchShift.h"

void HNotchHeaderScaler::start() {
    if (hasOffsetButtons) return;
    if (HNotchSupport::isNotch()) shiftLocalY(footerItems, -HNotchSupport::OFFSET_TOP);
    hasOffsetButtons = true;
}
