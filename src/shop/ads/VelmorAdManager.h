#pragma once
// Stand-in for the video-ad facade until the ads subsystem lands.
#include "debug/StandInTrace.h"

class VelmorAdManager {
  public:
    static inline int VideoFrom = 0;
    static VelmorAdManager& instance() {
        static VelmorAdManager m;
        return m;
    }
    void VideoADInit() { StandInTrace::Record("VelmorAdManager.VideoADInit"); }
};
