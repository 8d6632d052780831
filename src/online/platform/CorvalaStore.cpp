// The facade's rewarded videos and the competition score.
#include <exception>
#include <string>

#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"

using corvala_detail::activity;
using corvala_detail::debugError;

bool Corvala::HasVideoAd(std::string_view slotId) {
    if (!IsEnabled()) return false;
    try {
        return activity().call<bool>("hasVideoAd", std::string(slotId));
    } catch (const std::exception& e) {
        debugError(std::string("hasVideoAd:") + e.what());
        return false;
    }
}

void Corvala::ShowVideo(std::string_view slotId) {
    if (!IsEnabled()) return;
    try {
        activity().call("showVideo", std::string(slotId));
    } catch (const std::exception& e) {
        debugError(std::string("showVideo:") + e.what());
    }
}

void Corvala::sendCometitionScore(int32_t score, const std::string& text) {
    if (!IsEnabled()) return;
    try {
        activity().call("sendCometitionScore", score, text);
    } catch (const std::exception& e) {
        debugError(std::string("sendCometitionScore:") + e.what());
    }
}
