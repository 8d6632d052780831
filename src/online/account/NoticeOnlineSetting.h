#pragma once
// Small uploads of user data to the game server, each one signed form POST: the nickname, the prize
// contact (phone, name, address), the lottery's user-id report and prize-taken query, and the report of
// a changed platform user id.
//
// The phone-number, user-id and prize-taken uploads share one slot: starting one ends the one running,
// whose reply is then never handled (its request may have gone out). None of them grants anything
// itself: the server keeps the prize records and contacts, and a lottery whose reply was dropped keeps
// its flags unset, so the lottery manager asks again. Each polls once a second, kSharedPolls times at
// most; then it is read as it stands, unfinished, which is no reply: its unreadable-reply line is
// logged and its reply, should one come later, is not read. The prize
// contact goes only to an https server and its values are never logged.
// Every upload that names the player carries the player's credential (online/platform/
// PlayerCredential.h), asked for first when it is not registered yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/WebTransfer.h"

class NoticeOnlineSetting {
  public:
    static constexpr const char* USERID_URL = "/game/submitUserId";
    static constexpr const char* PHONENUMBER_URL = "/game/submitTel";
    static constexpr const char* REWARD_URL = "/game/readAward";
    static constexpr const char* NICKNAME_URL = "/user/register";
    static constexpr const char* CHANAGEUID_URL = "/com/submitUid";
    static constexpr const char* LOGININFO_URL = "/dev/submitUid";
    // The prize query's answer for "ask again later".
    static constexpr int kAskAgainCode = 6102;

    static NoticeOnlineSetting& instance() {
        static NoticeOnlineSetting m;
        return m;
    }
    // Subscribed to the platform's user-id event at wake-up: it only removes itself (the login report it
    // once sent has no reader on the server).
    void PostUserLoginInfo();
    // Registers the nickname with the game server: posts "/user/register" with "username", signed over
    // the user id, and polls once a second for the reply. After kNickNamePolls polls without one it logs
    // "changename - timeout", the popup hears the refusal, the popup on screen closes and the no-network
    // banner shows; then the request is read as it stands (no reply: as below), and a later reply is
    // not read. Accepted (code 0)
    // with showSlideIn: the nickname popup hears it, the avatar manager announces the name and the
    // success banner shows. Codes 7001 to 7003: the popup hears the refusal, closes when on screen, and
    // the illegal-name banner shows; any other code: the popup on screen closes with the no-network
    // banner; a failed transfer: the same; an unreadable reply (also the unfinished request read after
    // the time-out): the same, and the confirmation popup is pushed again.
    void SendNickName(const std::string& nickName, bool showSlideIn);
    static constexpr int kNickNamePolls = 6;
    // What the answer to a nickname comes to: the reply's code, kNoReply for a failed transfer,
    // kUnreadReply for a reply that is not a JSON object.
    static constexpr int kNoReply = -1;
    static constexpr int kUnreadReply = -2;
    static void OnNickNameReply(int code, bool showSlideIn);

    // The prize contact of a lottery of that activity type; accepted: its lotteries are marked sent and
    // answered, the activity's reward mark cleared and the success toast shown.
    void SendPhoneNumber(const std::string& phoneNumber, const std::string& name, const std::string& address,
                         const std::string& awardType);
    // The lottery's user-id report; accepted: its lotteries are marked.
    void SendUserId(const std::string& awardType);
    // Whether the lottery's prize was taken; code 0 queues the contact popup, code 6102 asks again later,
    // any other code only marks the lotteries answered.
    void HasGetAward(const std::string& awardType);
    static constexpr int kSharedPolls = 20;

    // Reports that the platform gave another user id: posts "/com/submitUid" with both ids. When the
    // reply is read, success or failure, the device keeps the id it adopted before: OnSetNewUID(olduid),
    // or newuid when olduid is "0". A failure is also written as "changeUID  upload failed: ...".
    void changeUID(const std::string& olduid, const std::string& newuid);

    // Uploads that nothing in the game starts: the login report ("/dev/submitUid", signed over the user
    // id; a refusal is logged as an error), and the download of the new version's address from the
    // given address (with the channel and source type appended) into Globals::newVersionUrl, a web page
    // or a failed transfer logged as "OnlineSettings download failed: ...".
    void UploadUserLoginInfo();
    void DownloadNewVersionUrl(const std::string& address);

    // Whether a shared-slot upload runs (tests).
    bool SharedUploadRunning() const { return sharedRunning_; }
    // Drops every running upload without its reply (tests).
    void ResetForTests();

  private:
    struct Upload {
        std::string url;
        net::FormFields form;
        std::function<void(const net::WebTransfer&)> handler;
        // What the upload logs for a reply it cannot read, the unfinished one after the polls included.
        std::string unreadLine;
    };
    // Starts a POST of the player's own, with the player's credential, kept here until it completes;
    // the handler runs on the main loop. sharedTask names the shared slot's task (0 for none).
    void post(const std::string& path, const net::FormFields& form, net::TransferOptions options,
              std::function<void(const net::WebTransfer&)> handler, uint64_t sharedTask = 0);
    // post, once the player's credential asked for meanwhile is registered (or the wait is over).
    static eng::Routine AfterCredential(std::string url, net::FormFields form, net::TransferOptions options,
                                        std::function<void(const net::WebTransfer&)> handler,
                                        uint64_t sharedTask);
    // Starts the POST as it stands.
    void send(const std::string& path, const net::FormFields& form, net::TransferOptions options,
              std::function<void(const net::WebTransfer&)> handler, uint64_t sharedTask = 0);
    // The nickname's polls; ends at once when the reply was read.
    static eng::Routine WaitForNickName(std::shared_ptr<bool> answered, bool showSlideIn);
    void startShared(Upload upload);
    // The shared task's polls; ends at once when its reply was read or another task took the slot.
    static eng::Routine WaitForShared(uint64_t task, std::string unreadLine);
    void endSharedTask();
    std::vector<std::unique_ptr<net::WebTransfer>> running_;
    // The shared slot: its task's number, its transfer while it runs.
    uint64_t sharedTask_ = 0;
    net::WebTransfer* sharedTransfer_ = nullptr;
    bool sharedRunning_ = false;
    std::unique_ptr<net::WebTransfer> downloadUrl_;
};
