// The platform's answer texts from arbitrary bytes: the "||" feeds (feedback switches, the super
// gift's givens, both notices, the game-box switch), the givens list, the native-ad text, the
// nearby players' JSON and the questionnaire's. None may crash or throw past its handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        PlayerInfo::Instance().dontSaveData = true;  // the givens would save the profile
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Corvala::SplitFeedbackConfig(text);
        Corvala::SplitGivensForProductConfig(text);
        Corvala::SplitNoticeContentFromHuBeiConfigStart(text);
        Corvala::SplitNoticeContentFromHuBeiConfig(text);
        Corvala::setGaneBoxConfig(text);
        Corvala::ReadGivensList(text);
        if (const auto ad = Corvala::ReadNativeAd(text); ad && ad->icon.empty() && !ad->picture.empty())
            std::abort();
        Corvala::GetNearPeople(text);
        // the questionnaire's address, read by the receiver itself
        static CorvalaSDKController receiver;
        receiver.CanShowQuestionnaire(text);
        receiver.FinishQusetionnaire(text);
    } catch (...) {
        std::abort();
    }
    return 0;
}
