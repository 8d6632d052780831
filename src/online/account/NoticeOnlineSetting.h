#pragma once
// The notice uploads manager: the user-id change report; the rest is a stand-in until its subsystem
// lands (the calls the housekeeper makes are recorded).
#include <memory>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/net/WebTransfer.h"

class NoticeOnlineSetting {
  public:
    static NoticeOnlineSetting& instance() {
        static NoticeOnlineSetting m;
        return m;
    }
    void PostUserLoginInfo() { StandInTrace::Record("NoticeOnlineSetting.PostUserLoginInfo"); }
    // Registers the nickname with the game server (recorded until the nickname upload lands).
    void SendNickName(const std::string& nickName, bool showSlideIn) {
        StandInTrace::Record("NoticeOnlineSetting.SendNickName:" + nickName +
                             (showSlideIn ? ":true" : ":false"));
    }

    // Reports that the platform gave another user id: posts "/com/submitUid" with both ids. When the
    // reply is read, success or failure, the device keeps the id it adopted before: OnSetNewUID(olduid),
    // or newuid when olduid is "0". A failure is also written as "changeUID  upload failed: ...".
    void changeUID(const std::string& olduid, const std::string& newuid);

  private:
    std::vector<std::unique_ptr<net::WebTransfer>> running_;
};
