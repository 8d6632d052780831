#pragma once
// The server's custom pay setting ("/game/getCustomPay"), asked for once the publisher SDK reports a
// user id: after how many cancelled payments the profile's pay code flips between 0 and 1. The
// platform's purchase call and its cancel counting read the two shared values; the setting is not
// cached. Main thread only: the download is a routine on the kept object "TheUniquePayManager",
// destroyed when it ends and made again (subscribing again) by the next instance().
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

class TheUniquePayManager : public eng::Script {
  public:
    static constexpr std::string_view URL = "/game/getCustomPay";

    // How many cancels switch the pay code ("cancelNum").
    static inline int cancelTime = 0;
    // The setting has arrived (an entry of a reply had "cancelNum").
    static inline bool haveData = false;
    // The manager's version and channel codes: empty, and read by nothing in this edition.
    std::string versionCode;
    std::string channelCode;

    // Makes the kept object with the manager and subscribes DownLoadNow to the user-id event.
    static void init();
    static TheUniquePayManager& instance();

    // User-id handler: leaves the event and starts the download.
    void DownLoadNow();
    // Applies a reply; entries without "cancelNum" are skipped. A damaged reply stops where it is
    // damaged (logged), keeping what earlier entries set.
    static void LoadData(std::string_view text);

    void onDestroy() override;
    static void ResetForTests();

  private:
    static eng::Routine DownloadRoutine(eng::Ref<TheUniquePayManager> self);

    eng::Connection downloadId_ = 0;
    static inline eng::Ref<eng::Node> Obj;
    static inline eng::Ref<TheUniquePayManager> _instance;
};
