#pragma once
// Stand-in for the video-ad facade until the ads subsystem lands.
#include <set>
#include <string>

#include "debug/StandInTrace.h"

class VelmorAdManager {
  public:
    static inline int VideoFrom = 0;
    static VelmorAdManager& instance() {
        static VelmorAdManager m;
        return m;
    }
    void VideoADInit() { StandInTrace::Record("VelmorAdManager.VideoADInit"); }
    // The interstitial and native advert hooks the loading screen calls as it goes; empty.
    void InsertADInit() {}
    void NativeADInit() {}
    // Whether a rewarded video may be offered for the ad slot; the slots tests open.
    bool ShouldShowVedioAd(const std::string& adId) const { return availableSlots.count(adId) != 0; }
    std::set<std::string> availableSlots;
};
