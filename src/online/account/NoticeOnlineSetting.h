#pragma once
// The notice uploads manager: the user-id change report; the rest is a stand-in until its subsystem
// lands (the calls the housekeeper makes are recorded).
#include <cstdint>
#include <functional>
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
    // Registers the nickname with the game server: posts "/user/register" with "username", signed over
    // the user id, and waits at most kNickNameWaitMs. Accepted (code 0) with showSlideIn: the nickname
    // popup hears it, the avatar manager announces the name and the success banner shows. Codes 7001 to
    // 7003: the popup hears the refusal, closes when on screen, and the illegal-name banner shows; any
    // other code, a failed transfer or no answer in time: the same with the no-network banner.
    void SendNickName(const std::string& nickName, bool showSlideIn);
    static constexpr int64_t kNickNameWaitMs = 5000;
    // What the answer to a nickname comes to (the reply's code, -1 for no readable reply).
    static void OnNickNameReply(int code, bool showSlideIn);

    // Reports that the platform gave another user id: posts "/com/submitUid" with both ids. When the
    // reply is read, success or failure, the device keeps the id it adopted before: OnSetNewUID(olduid),
    // or newuid when olduid is "0". A failure is also written as "changeUID  upload failed: ...".
    void changeUID(const std::string& olduid, const std::string& newuid);

  private:
    // Starts a POST kept here until it completes; the handler runs on the main loop.
    void post(const std::string& path, const net::FormFields& form, net::TransferOptions options,
              std::function<void(const net::WebTransfer&)> handler);
    std::vector<std::unique_ptr<net::WebTransfer>> running_;
};
