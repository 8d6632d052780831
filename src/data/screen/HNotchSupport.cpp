#include "data/screen/HNotchSupport.h"

#include "data/device/PublisherSdk.h"
#include "engine/platform/Screen.h"

bool HNotchSupport::isNotch() {
    if (_isNotchFirstCheck) {
        _isNotchFirstCheck = false;
        _isNotch = PublisherSdk::current().notchedScreen();
    }
    return _isNotch;
}

float HNotchSupport::GetHeightFromPixels(float orthographicSize) {
    const int width = eng::Screen::width();
    // A zero-width screen (not yet sized) must not divide by zero.
    if (width <= 0) return 0.0f;
    return 2.0f * orthographicSize * static_cast<float>(eng::Screen::height()) / static_cast<float>(width);
}
