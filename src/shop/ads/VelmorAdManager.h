#pragma once
// Stand-in for the video-ad facade until the ads subsystem lands.
class VelmorAdManager {
  public:
    static inline int VideoFrom = 0;
};
