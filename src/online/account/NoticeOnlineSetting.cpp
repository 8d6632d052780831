/*
 * Turns account and prize events into signed form posts and turns each reply into popups, toasts,
 * lottery flags or log lines. A public method builds a form around a fresh identifier and a
 * checksum; post adds the credential, at once or after a wait, and send keeps the transfer in
 * running_ while it is under way. changeUID goes straight to send, and the version download
 * bypasses both. The three prize uploads enter through startShared, where the number in
 * sharedTask_ tells the current task's reply and polls from those of an earlier one. The nickname
 * upload settles the same race between reply and time-out with a shared flag.
 */
#include "online/account/NoticeOnlineSetting.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Application.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/lottery/LotteryManager.h"
#include "framework/core/CoroutineUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/RealRankScreen.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"

namespace {
// The device's identifier followed by a random number, so two requests from one device normally
// differ: "abc" and a draw of 42 give "abc42". Each call draws anew, so a caller keeps the result
// in a variable and uses that one value both as the form's field and in the checksum.
std::string requestIdentifier() {
    // Static, so the generator is seeded once and later calls continue its sequence.
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int32_t> draw(0, 2147483646);
    std::string id;
    try {
        id = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetDeviceUniqueIdentifier();
    } catch (const std::exception& e) {
        // without the device's identifier the random part alone identifies the request
        eng::Log::warning(std::string("NoticeOnlineSetting: no device identifier: ") + e.what());
    }
    return id + std::to_string(draw(rng));
}

// The reply's code and message; false when the text is no reply object.
bool ReadReply(const net::WebTransfer& t, int& code, std::string& msg) {
    // On false, code and msg are left as the caller set them, so a caller must look at the result
    // before it reads either.
    const auto reply = MyJsonData::Parse(t.text());
    if (!reply) return false;
    code = MyJsonData::GetInt(*reply, "code");
    msg = MyJsonData::GetString(*reply, "msg");
    return true;
}

// Why an upload did not go through: the transfer's error, an unreadable reply or the refusal's message;
// empty when the server accepted it.
std::string UploadFailure(const net::WebTransfer& t) {
    int code = 0;
    std::string msg;
    // The transfer's error comes first, because a failed transfer has no reply worth parsing.
    // After that a refusal with code 12 and no message gives "code 12", so a refusal never comes
    // back as the empty string that stands for success.
    if (!t.error().empty()) return t.error();
    if (!ReadReply(t, code, msg)) return "the reply is no JSON object";
    if (code != 0) return msg.empty() ? "code " + std::to_string(code) : msg;
    return "";
}

// Reads the whole text as a decimal int. "5" gives 5, while "", "5x", " 5" and a number too large
// for int give no value, so callers match no lottery instead of matching a wrong one.
std::optional<int> ActivityType(const std::string& awardType) {
    int v = 0;
    const char* first = awardType.data();
    const char* last = first + awardType.size();
    auto [end, ec] = std::from_chars(first, last, v);
    // from_chars stops at the first character it cannot use and still reports success; comparing
    // end with last is what turns "5x" down.
    if (awardType.empty() || ec != std::errc{} || end != last) return std::nullopt;
    return v;
}

// Marks the lotteries of the type, and the profile's flag once per lottery listed.
template <typename Mark>
void MarkLotteries(const std::string& awardType, Mark mark) {
    // Without a readable type no entry is passed to mark, yet the loop still runs for the
    // profile's flag. An empty lottery list leaves both untouched.
    const std::optional<int> type = ActivityType(awardType);
    PlayerInfo& profile = PlayerInfo::Instance();
    for (LotteryManager::LotteryEntry& l : LotteryManager::Instance().LotteryData) {
        if (type && l.activityType == *type) mark(l);
        profile.HasSendUserId(true);
    }
    // One save after the loop covers every change made in it.
    profile.SaveIfDirty();
}
}  // namespace

void NoticeOnlineSetting::changeUID(const std::string& olduid, const std::string& newuid) {
    // Copied before anything can fail, since both the reply's handler and the catch below need it.
    // With olduid "0" and newuid "812" it is "812"; with olduid "455" it is "455".
    const std::string keep = olduid == "0" ? newuid : olduid;
    try {
        const std::string identifier = requestIdentifier();
        const std::string channel = Corvala::ChannelId();
        const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
        // The checksum is taken over identifier, new id, old id, channel and version, joined in
        // that order without separators. The same local variables fill the fields, so what is
        // signed is what is sent.
        const net::FormFields form{
            {"identifier", identifier},
            {"newUserId", newuid},
            {"oldUserId", olduid},
            {"t", channel},
            {"version", version},
            {"checksum", SocialManager::GetChecksum(identifier + newuid + olduid + channel + version)},
        };
        // Names two ids and no player's own data: sent without a credential.
        send(Globals::BASE_URL() + "/com/submitUid", form, {}, [keep](const net::WebTransfer& t) {
            if (const std::string failure = UploadFailure(t); !failure.empty())
                eng::Log::error("changeUID  upload failed: " + failure);
            // Whatever the outcome, the player keeps the id this device adopted before.
            Corvala::OnSetNewUID(keep);
        });
    } catch (const std::exception& e) {
        // a report that cannot even start still ends in the id this device had
        eng::Log::error(std::string("changeUID  upload failed: ") + e.what());
        // Needed here as well because the handler that normally does this runs only if the
        // transfer was started.
        Corvala::OnSetNewUID(keep);
    }
}

// Signs the form with the credential and sends it, or leaves both to AfterCredential while the
// credential is pending. The wait needs the coroutine loop, so outside play the form goes out at
// once with whatever AppendTo adds.
void NoticeOnlineSetting::post(const std::string& url, const net::FormFields& form,
                               net::TransferOptions options,
                               std::function<void(const net::WebTransfer&)> handler, uint64_t sharedTask) {
    // The server changes the player's data only for a form that carries the player's credential: one
    // not registered yet is asked for first, and the upload waits for it (within the call's own limit).
    if (eng::Application::isPlaying() && GenericNetworkManager::CredentialPending()) {
        // AfterCredential takes url and form by value: the caller's references may be gone by the
        // time the routine resumes on a later frame.
        Tovrik::Common::CoroutineUtil::StartCoroutine(
            AfterCredential(url, form, options, std::move(handler), sharedTask));
        return;
    }
    // The caller's form is const, so the credential goes into a copy.
    net::FormFields signedForm = form;
    PlayerCredential::AppendTo(signedForm, Corvala::_userid());
    send(url, signedForm, options, std::move(handler), sharedTask);
}

eng::Routine NoticeOnlineSetting::AfterCredential(std::string url, net::FormFields form,
                                                  net::TransferOptions options,
                                                  std::function<void(const net::WebTransfer&)> handler,
                                                  uint64_t sharedTask) {
    // The deadline is fixed before the loop. When it passes with the credential still pending, the
    // form is sent anyway instead of being dropped.
    const double until = net::NetClock::nowSeconds() + GenericNetworkManager::kCallTimeoutSeconds;
    while (GenericNetworkManager::CredentialPending() && net::NetClock::nowSeconds() < until)
        co_yield eng::NextFrame{};
    // A shared upload that another one ended meanwhile is never sent.
    if (sharedTask != 0 && sharedTask != instance().sharedTask_) co_return;
    // The user id is read after the wait, so the credential is appended for the id that is current
    // when the form goes out.
    PlayerCredential::AppendTo(form, Corvala::_userid());
    instance().send(url, form, options, std::move(handler), sharedTask);
}

// Starts the transfer and owns it through running_. The handler runs first and the entry is
// removed afterwards, so the transfer it reads is still held while it works.
void NoticeOnlineSetting::send(const std::string& url, const net::FormFields& form,
                               net::TransferOptions options,
                               std::function<void(const net::WebTransfer&)> handler, uint64_t sharedTask) {
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form, options);
    // Taken before the move into running_. The pointer later identifies the entry, as positions in
    // the vector shift when other transfers come and go.
    net::WebTransfer* raw = transfer.get();
    running_.push_back(std::move(transfer));
    if (sharedTask != 0) sharedTransfer_ = raw;
    raw->onDone([this, raw, handler = std::move(handler)](const net::WebTransfer& t) {
        // Cleared before the handler runs. If the handler starts another shared upload,
        // endSharedTask then finds no transfer to drop and does not destroy the one whose
        // completion is still running.
        if (sharedTransfer_ == raw) sharedTransfer_ = nullptr;
        handler(t);
        // Looked up only after the handler, which may itself add or remove transfers and so
        // invalidate an iterator found earlier.
        auto it =
            std::find_if(running_.begin(), running_.end(), [raw](const auto& p) { return p.get() == raw; });
        if (it != running_.end()) {
            // the handle goes once this completion has returned
            std::shared_ptr<net::WebTransfer> done(std::move(*it));
            running_.erase(it);
        }
    });
}

// Posts outside the shared slot, so a nickname upload neither ends a prize upload nor is ended by
// one. The checksum covers the identifier and the user id; the nickname travels beside it.
void NoticeOnlineSetting::SendNickName(const std::string& nickName, bool showSlideIn) {
    try {
        const std::string identifier = requestIdentifier();
        const std::string& user = Corvala::_userid();
        const net::FormFields form{{"userid", user},
                                   {"identifier", identifier},
                                   {"checksum", SocialManager::GetChecksum(identifier + user)},
                                   {"username", nickName}};
        // Read once: by the reply, or by the wait's end, whichever comes first.
        auto answered = std::make_shared<bool>(false);
        // The handler owns copies of the flag's pointer and of showSlideIn, because it may run
        // long after this method has returned.
        post(Globals::BASE_URL() + "/user/register", form, {},
             [showSlideIn, answered](const net::WebTransfer& t) {
                 // Once the poll routine has given up and set the flag, a late reply ends here, so
                 // the player does not get a second outcome for one request.
                 if (*answered) return;
                 *answered = true;
                 if (!t.error().empty()) {
                     eng::Log::warning("changename - " + t.error());
                     OnNickNameReply(kNoReply, showSlideIn);
                     return;
                 }
                 // A reply that parses is passed on by its code alone, zero or not. Only a text
                 // that is no JSON object becomes kUnreadReply, which OnNickNameReply answers with
                 // the confirmation popup.
                 const auto reply = MyJsonData::Parse(t.text());
                 if (!reply) eng::Log::info("nickname  upload failed: the reply is not a JSON object");
                 OnNickNameReply(reply ? MyJsonData::GetInt(*reply, "code") : kUnreadReply, showSlideIn);
             });
        // The polls start right after post, so time spent waiting for a pending credential counts
        // against them.
        if (eng::Application::isPlaying())
            Tovrik::Common::CoroutineUtil::StartCoroutine(WaitForNickName(answered, showSlideIn));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("SendNickName failed: ") + e.what());
        OnNickNameReply(kNoReply, showSlideIn);
    }
}

eng::Routine NoticeOnlineSetting::WaitForNickName(std::shared_ptr<bool> answered, bool showSlideIn) {
    // Six polls with a second between them give the reply about six seconds. The flag is tested
    // before each wait, so an answered request ends the routine at the next poll.
    for (int poll = 0; poll < kNickNamePolls; ++poll) {
        if (*answered) co_return;
        co_yield eng::RealSeconds{1.0f};
    }
    // Catches a reply that came during the last wait, which the loop no longer tests.
    if (*answered) co_return;
    eng::Log::warning("changename - timeout");
    NickNamePopup::changedNickNameErr().invoke();
    UIScreenController::ClosePopup();
    UIScreenController::QueueErrorMessageSlidein(Strings::Get("CHANGE_NICKNAME_FAILURE_NOTNET"));
    // Then the request is read as it stands: no reply yet, which does not parse. A reply arriving later
    // is not read.
    *answered = true;
    eng::Log::info("nickname  upload failed: no reply yet");
    OnNickNameReply(kUnreadReply, showSlideIn);
}

// Maps a reply code or one of the two negative constants to what the player sees. A success with
// showSlideIn false has no visible effect at all.
void NoticeOnlineSetting::OnNickNameReply(int code, bool showSlideIn) {
    if (code == 0) {
        if (!showSlideIn) return;
        NickNamePopup::changedNickName().invoke();
        MyAvatarManager::Instance().UpdateNickName();
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Strings::Get("CHANGE_NICKNAME_SUCCESS"));
        return;
    }
    NickNamePopup::changedNickNameErr().invoke();
    if (code == kUnreadReply) {
        // The old popup closes before the new one is pushed; in the other order ClosePopup would
        // act on the confirmation popup.
        UIScreenController::ClosePopup();
        UIScreenController::PushPopup("ConfirmChangeNickName");
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("CHANGE_NICKNAME_FAILURE_NOTNET"));
        return;
    }
    if (code >= 7001 && code <= 7003) {
        // A rejected name closes only the nickname popup, whereas the branch below closes
        // whichever popup is on top. Code 7002 comes here; 7004 and kNoReply go below.
        if (UIScreenController::getTopPup() == "NickNamePopup") UIScreenController::ClosePopup();
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("CHANGE_NICKNAME_FAILURE_ILLEGAL"));
    } else {
        UIScreenController::ClosePopup();
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("CHANGE_NICKNAME_FAILURE_NOTNET"));
    }
    // A failed transfer was already logged by SendNickName with its error text, so kNoReply adds
    // no second line.
    if (code != kNoReply) eng::Log::info("change nick name failed!! code : " + std::to_string(code));
}

void NoticeOnlineSetting::PostUserLoginInfo() {
    // The housekeeper subscribes it for the first user id only; there is nothing to send.
}

// Takes over the single slot for a new upload. Order matters: the old task is ended, the number is
// raised, and only then do the poll routine and the post start, both carrying the new number.
void NoticeOnlineSetting::startShared(Upload upload) {
    // The slot holds one task: the one running ends here and its reply is never handled, although its
    // request may have gone out already.
    endSharedTask();
    // Incremented before use, so the first task is 1 and 0 stays free to mean "no shared task" in
    // post and send.
    const uint64_t task = ++sharedTask_;
    sharedRunning_ = true;
    if (eng::Application::isPlaying())
        Tovrik::Common::CoroutineUtil::StartCoroutine(WaitForShared(task, upload.unreadLine));
    // The reply's handler is moved into a wrapper that first checks the task number. If task 4 is
    // superseded by task 5, a reply still reaching 4 is ignored and cannot clear the running flag
    // of 5.
    post(
        Globals::BASE_URL() + upload.url, upload.form, {},
        [this, task, handler = std::move(upload.handler)](const net::WebTransfer& t) {
            if (task != sharedTask_) return;
            // Reset before the handler, so the slot counts as free even if the handler throws, and
            // the poll routine ends without logging a missing reply.
            sharedRunning_ = false;
            // An exception is stopped here so that send's completion can go on to remove the
            // transfer from running_.
            try {
                handler(t);
            } catch (const std::exception& e) {
                eng::Log::error(std::string("NoticeOnlineSetting: an upload's reply failed: ") + e.what());
            }
        },
        task);
}

eng::Routine NoticeOnlineSetting::WaitForShared(uint64_t task, std::string unreadLine) {
    // Both conditions are needed: the number changes when another upload takes the slot, while the
    // flag drops when this task's own reply was read.
    const auto current = [task] {
        const NoticeOnlineSetting& self = instance();
        return self.sharedTask_ == task && self.sharedRunning_;
    };
    // Twenty waits of a second each, about twenty seconds in all, credential wait included.
    for (int poll = 0; poll < kSharedPolls; ++poll) {
        if (!current()) co_return;
        co_yield eng::RealSeconds{1.0f};
    }
    if (!current()) co_return;
    instance().endSharedTask();
    // The line completes the upload's own prefix: "hasgetaward failed: " becomes "hasgetaward
    // failed: no reply yet".
    eng::Log::info(unreadLine + "no reply yet");
}

void NoticeOnlineSetting::endSharedTask() {
    // The dropped handle leaves its transfer to run to its end unobserved.
    if (sharedTransfer_)
        std::erase_if(running_, [this](const auto& p) { return p.get() == sharedTransfer_; });
    // Cleared after the erase, whose test compares against this pointer. It is already null when
    // the task is still waiting for its credential and has no transfer yet.
    sharedTransfer_ = nullptr;
    sharedRunning_ = false;
}

// Independent of the shared slot and without a time-out of its own; an accepted report leaves no
// trace in the log.
void NoticeOnlineSetting::UploadUserLoginInfo() {
    const std::string identifier = requestIdentifier();
    const std::string& user = Corvala::_userid();
    const net::FormFields form{{"userid", user},
                               {"identifier", identifier},
                               {"checksum", SocialManager::GetChecksum(identifier + user)}};
    post(Globals::BASE_URL() + LOGININFO_URL, form, {}, [](const net::WebTransfer& t) {
        if (const std::string failure = UploadFailure(t); !failure.empty())
            eng::Log::error("UploadUserLoginInfo failed: " + failure);
    });
}

// The parameters are appended with "&", so the address passed in must already contain a query
// part. A second call replaces the transfer held in downloadUrl_.
void NoticeOnlineSetting::DownloadNewVersionUrl(const std::string& address) {
    const std::string url = address + "&channel_id=" + Corvala::ChannelId() + "&source_type=64";
    // No form: nothing of the player's goes out, so no credential either.
    downloadUrl_ = net::WebTransfer::get(url);
    downloadUrl_->onDone([](const net::WebTransfer& t) {
        if (!t.error().empty()) return eng::Log::warning("OnlineSettings download failed: " + t.error());
        // Tested before parsing so that a web page gets its own log line instead of the general
        // one about a missing result.
        if (t.text().find("<html") != std::string::npos)
            return eng::Log::warning("OnlineSettings download failed: the reply is a web page");
        const auto reply = MyJsonData::Parse(t.text());
        const MyJsonData::Json* result = reply ? MyJsonData::GetDictionary(*reply, "result") : nullptr;
        if (!result) return eng::Log::warning("OnlineSettings download failed: the reply holds no result");
        const std::string download = MyJsonData::GetString(*result, "download_url");
        // An empty download_url keeps the address stored earlier.
        if (!download.empty()) Globals::newVersionUrl = download;
    });
}

void NoticeOnlineSetting::ResetForTests() {
    running_.clear();
    sharedTransfer_ = nullptr;
    sharedRunning_ = false;
    // Raising the number makes poll routines and credential waits of the dropped shared task end
    // at their next check.
    ++sharedTask_;
    downloadUrl_.reset();
}

// Sends a winner's contact through the shared slot and, once accepted, updates the lotteries, the
// activity's reward mark and the screen on top.
void NoticeOnlineSetting::SendPhoneNumber(const std::string& phoneNumber, const std::string& name,
                                          const std::string& address, const std::string& awardType) {
    // A prize contact is personal data: it goes over an encrypted connection or not at all.
    if (Globals::BASE_URL().rfind("https://", 0) != 0) {
        // Refused before a form is built and before startShared, so the contact stays on the
        // device and a shared upload already running goes on.
        eng::Log::warning("phonenumber upload failed: the game server is not reached over https");
        Corvala::ShowToast(Strings::Get("PHONENUMBER_FAILE"));
        return;
    }
    const std::string identifier = requestIdentifier();
    const std::string& user = Corvala::_userid();
    Upload u;
    u.url = PHONENUMBER_URL;
    u.unreadLine = "phoneNumber  upload failed: ";
    u.form = {{"userid", user},
              {"t", Corvala::ChannelId()},
              {"type", awardType},
              {"tel", phoneNumber},
              {"name", name},
              {"address", address},
              {"identifier", identifier},
              {"checksum", SocialManager::GetChecksum(identifier + user + phoneNumber)},
              {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()}};
    // The award type is captured by value because the reply arrives after this call has returned.
    // Only a refusal by the server shows the failure toast; a failed transfer or an unreadable
    // reply is just logged.
    u.handler = [awardType](const net::WebTransfer& t) {
        if (!t.error().empty()) return eng::Log::warning("phonenumber upload failed: " + t.error());
        int code = 0;
        std::string msg;
        if (!ReadReply(t, code, msg)) return eng::Log::info("phoneNumber  upload failed: no reply object");
        if (code != 0) {
            Corvala::ShowToast(Strings::Get("PHONENUMBER_FAILE"));
            return eng::Log::info("phonenumber upload: code " + std::to_string(code) + " " + msg);
        }
        MarkLotteries(awardType,
                      [](LotteryManager::LotteryEntry& l) { l.hasSendPhoneNumber = l.hasGetAward = true; });
        // An award type that is no number gives an empty optional, which equals neither 5 nor 3,
        // so both activity steps are skipped while the success toast still shows.
        const std::optional<int> type = ActivityType(awardType);
        if (type == 5) CollectGreatWallManager::Instance().HasReward(false);
        if (type == 3) {
            ChallengeManager::HasReward(false);
            // Only the screen on top is refreshed. The cast gives null if the cached screen is
            // absent or of another class, and the refresh is then left out.
            const std::string top = UIScreenController::GetTopScreenName();
            if (top == "GameoverUI")
                if (auto* over =
                        dynamic_cast<GameOverScreen*>(UIScreenController::GetScreenFromCache("GameoverUI")))
                    over->ReloadChallengeRank();
            if (top == "RealRankUI")
                if (auto* rank =
                        dynamic_cast<RealRankScreen*>(UIScreenController::GetScreenFromCache("RealRankUI")))
                    rank->SetPanelTargetsDependingOnTheState();
        }
        Corvala::ShowToast(Strings::Get("PHONENUMBER_SUCCESS"));
        eng::Log::info("phonenumber upload: code 0 " + msg);
    };
    startShared(std::move(u));
}

namespace {
// The player's id, channel and an award type, signed over the player's id: the form of the prize
// uploads that name only the activity.
net::FormFields AwardTypeForm(const std::string& awardType) {
    const std::string identifier = requestIdentifier();
    const std::string& user = Corvala::_userid();
    return {{"userid", user},
            {"t", Corvala::ChannelId()},
            {"type", awardType},
            {"identifier", identifier},
            {"checksum", SocialManager::GetChecksum(identifier + user)}};
}
}  // namespace

// The accepted report sets hasSendUserId on the matching lotteries only; with type "3" an entry
// whose activityType is 5 keeps its flag.
void NoticeOnlineSetting::SendUserId(const std::string& awardType) {
    Upload u;
    u.url = USERID_URL;
    u.form = AwardTypeForm(awardType);
    u.unreadLine = "UploadUserId  upload failed: ";
    u.handler = [awardType](const net::WebTransfer& t) {
        if (!t.error().empty()) return eng::Log::warning("UploadUserId  upload failed: " + t.error());
        int code = 0;
        std::string msg;
        if (!ReadReply(t, code, msg)) return eng::Log::info("UploadUserId  upload failed: no reply object");
        if (code != 0) {
            Corvala::ShowToast(Strings::Get("SENDUID_FAILE"));
            return eng::Log::info("UploadUserId: code " + std::to_string(code) + " " + msg);
        }
        MarkLotteries(awardType, [](LotteryManager::LotteryEntry& l) { l.hasSendUserId = true; });
        eng::Log::info("UploadUserId: code 0 " + msg);
    };
    startShared(std::move(u));
}

// Asks about one activity type and acts on the code. For type "5", code 0 adds 5 to the award
// list, queues the contact popup and marks the type's lotteries; code 1 only marks them;
// kAskAgainCode changes nothing.
void NoticeOnlineSetting::HasGetAward(const std::string& awardType) {
    Upload u;
    u.url = REWARD_URL;
    u.form = AwardTypeForm(awardType);
    u.unreadLine = "hasgetaward failed: ";
    u.handler = [awardType](const net::WebTransfer& t) {
        if (!t.error().empty()) return eng::Log::warning("HasGetAward upload failed: " + t.error());
        int code = 0;
        std::string msg;
        if (!ReadReply(t, code, msg)) return eng::Log::info("hasgetaward failed: no reply object");
        eng::Log::info("HasGetAward: code " + std::to_string(code) + " type " + awardType + " " + msg);
        // Returns before any flag is set, since a lottery marked hasGetAward would count as
        // answered.
        if (code == kAskAgainCode) return;
        const std::optional<int> type = ActivityType(awardType);
        if (code == 0 && type) {
            // The type is in the award list before the popup is queued, so it is there whenever
            // the popup opens.
            LotteryManager::Instance().award.push_back(*type);
            UIScreenController::QueuePopup("PhoneNumberPopup");
        }
        for (LotteryManager::LotteryEntry& l : LotteryManager::Instance().LotteryData)
            if (type && l.activityType == *type) l.hasGetAward = true;
    };
    startShared(std::move(u));
}
