#pragma once
// The app-download offer: for a limited time the server advertises another app; the player downloads
// it through the platform SDK and receives 5000 coins once per offer window. The online settings hand
// the offer over (CheckDownloadData); the front screen shows its button while the offer runs and opens
// "AppDLAdPopup".
//
// The award is paid once: the profile's flag and the queued coins are saved in one write, and every
// path to the award checks the flag. A finished download is heard once per download; the finish of
// another package leaves the offer's own subscription in place. Without the server's date the award
// waits for the settings downloads (checked again after each one); when a backup must record it, for
// the backup's upload; a manager destroyed while it waits is taken off both. Main thread only.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonMonobehavior.h"

namespace ui {
class Picture;
}

struct AppDLInfo {
    // The days start as the earliest day there is.
    AppDLInfo();
    bool showAppDL = false;
    std::string appDLPid;  // package id, also the id of its download
    std::string appDLSTime;  // first day, yyyyMMdd
    std::string appDLETime;  // last day, yyyyMMdd
    // The texture object that receives the offer's picture (a hidden picture under the manager's
    // object, loaded when the offer arrives); none once that object is gone.
    eng::Ref<ui::Picture> appDLImg;
    std::string appDLUrl;

    void SetValue(const AppDLInfo& info) { *this = info; }
};

// A scene component with one instance: Instance() finds it or makes the object "AppDLManager", kept
// across scene loads (the world owns it). The offer and the pending award are the class's, so they
// outlive the object: a new manager keeps the offer and clears the pending award.
class AppDLManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<AppDLManager> {
  public:
    static constexpr int kAwardCoins = 5000;
    static constexpr const char* OBJECT_NAME = "AppDLManager";

    // The current offer; none until the first hand-over.
    static inline std::optional<AppDLInfo> appDLInfo;
    // A finished download waits for its award.
    static inline bool hasAppDLAward = false;

    static void CheckDownloadData(bool isOn, const std::string& pid, const std::string& sT,
                                  const std::string& eT, const std::string& imgUrl, const std::string& url);
    void StartDownloadApp();
    void GotoDownloadApp() { StartDownloadApp(); }
    // The front screen calls it while an award is pending.
    void CheckNetWork();
    void OnDownloadFinished(const std::string& pid);
    void CheckAwardCondition();
    void OnlineSettingsSuccess();
    void GiveAward();
    void GiveAward(int code);
    void ShowAward();
    void InitDownloadSDK();

    // The server's date is known ("share_systime" present and not "0"; an empty one counts as known).
    static bool ServerDateKnown();
    // Tests: the manager's object destroyed, no offer, no pending award; the next use makes a new one.
    static void ResetForTests();

    // Coming into existence: listens for finished downloads and clears the pending award.
    void awake() override;
    // Stops waiting for a settings download (the download-finished and backup answers go with the
    // manager's connections).
    void onDestroy() override;

  private:
    void Listen();
    void StopWaitingForSettings();

    eng::ScopedConnection finished_;
    eng::ScopedConnection saveResult_;
    eng::Connection settings_ = 0;
};

// The download progress text of the SDK: the integer after the first '@' (the next '@' ends it);
// nothing for a text without one or a piece that is no integer.
std::optional<int> ParseAppDownloadProgress(const std::string& text);
