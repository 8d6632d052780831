#pragma once
// The app-download offer, as far as the online settings hand it over. Stand-in until the ads
// subsystem lands: the offer is stored and the hand-over recorded.
#include <optional>
#include <string>

#include "debug/StandInTrace.h"

struct AppDLInfo {
    bool isOn = false;
    std::string appDLPid, sT, eT, imgUrl, url;
};

class AppDLManager {
  public:
    // The current offer; nothing until one was handed over.
    static inline std::optional<AppDLInfo> appDLInfo;
    static void CheckDownloadData(bool isOn, const std::string& pid, const std::string& sT,
                                  const std::string& eT, const std::string& imgUrl, const std::string& url) {
        appDLInfo = AppDLInfo{isOn, pid, sT, eT, imgUrl, url};
        StandInTrace::Record("AppDLManager.CheckDownloadData:" + pid);
    }
};
