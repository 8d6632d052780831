// The cloud backup's transport: the upload of the backup document, the read that restores it, the
// question whether the player owns the restore feature and the start-up check that decides on a first
// upload. Each is a signed form post on the hub's object; a reply counts only when it is a JSON object,
// whose "code" is 0 when it is absent or not an integer.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "engine/net/Reach.h"
#include "engine/net/WebTransfer.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/front/FrontScreen.h"

namespace {

// How long a post waits for the player's credential that is being asked for.
constexpr double kCredentialWaitSeconds = 20.0;
// What the front screen's banner gets when an upload brought no code back.
constexpr int kNoAnswerCode = 505;

struct BackupReply {
    bool answered = false;  // a JSON object came back
    int code = -1;
    MyJsonData::Json body;
    std::string failure;  // why not answered
};

using ReplyHandler = std::function<void(BackupReply&)>;

// The reply's text reaches the debug log before it is parsed, when the routine asks for it.
eng::Routine BackupRoutine(std::string name, std::string url, net::FormFields form, ReplyHandler done,
                           const char* debugLine = nullptr) {
    const double asked = net::NetClock::nowSeconds() + kCredentialWaitSeconds;
    while (GenericNetworkManager::CredentialPending() && net::NetClock::nowSeconds() < asked)
        co_yield eng::NextFrame{};
    PlayerCredential::AppendTo(form, Corvala::_userid());
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form);
    // The wait is the transfer's own: it always ends, with the reply or with an error (the engine's
    // whole-transfer limit among them), so a late reply is still read. A transfer reports itself
    // finished once it has ended, so no poll follows.
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    BackupReply reply;
    if (!transfer->error().empty()) {
        reply.failure = name + " www error: " + transfer->error();
    } else {
        if (debugLine && CDebugLog::IsOn()) CDebugLog::instance().CDLog(debugLine + transfer->text());
        auto body = MyJsonData::Parse(transfer->text());
        if (!body || !body->is_object()) {
            reply.failure = name + " exception: the reply is not a JSON object";
        } else {
            // The code is read as every reply's integer is: absent or not an integer counts as 0.
            reply.answered = true;
            reply.code = MyJsonData::GetInt(*body, "code");
            reply.body = std::move(*body);
        }
    }
    // A player who keeps the game offline sends nothing, so that is only noted.
    if (!reply.answered && net::ReachPolicy::current() == net::Reach::Nowhere)
        eng::Log::info(reply.failure);
    else if (!reply.answered)
        eng::Log::error(reply.failure);
    done(reply);
}

eng::Routine AfterAFrame(std::function<void()> then) {
    co_yield eng::NextFrame{};
    then();
}

// The data version sent with the backup: only a player who can restore has one.
std::string BackupVid() {
    PlayerInfo& p = PlayerInfo::Instance();
    const bool sent = DataMigrateManager::Instance().HasBoundPhoneNumber() || p.HasUnlockedRestore();
    return std::to_string(sent ? p.DataVersionId() : -1);
}

}  // namespace

eng::Event<int>& SocialManager::eventSaveDataCallback() {
    static eng::Event<int> e;
    return e;
}

eng::Event<int, int>& SocialManager::eventSaveDataAnswer() {
    static eng::Event<int, int> e;
    return e;
}

eng::Event<int>& SocialManager::eventReadDataCallback() {
    static eng::Event<int> e;
    return e;
}

int SocialManager::SaveRestoreData(bool saveOnly, std::function<void(bool)> callBack) {
    (void)saveOnly;  // every upload is the same
    const int request = ++backupRequests;
    auto failed = [callBack, request] {
        eventSaveDataAnswer().invoke(request, -1);
        eventSaveDataCallback().invoke(-1);
        FrontScreen::SaveRestoreDataResult(kNoAnswerCode);
        if (callBack) callBack(false);
    };
    if (!hasNode()) {
        // Tools and tests without an engine: nothing can be sent, and no server said anything.
        eng::Log::info("SocialManager: no running engine; the backup is not sent");
        if (callBack) callBack(false);
        return 0;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string identifier = GetRandomIdentifier();
    const std::string userId = Corvala::_userid();
    std::string data;
    try {
        data = DataRestoreManager::Instance().CreateUploadJson();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("SaveRestoreData exception: ") + e.what());
        // Told in a later frame, as an answer is: a caller awaiting this request knows its id by then.
        startRoutine(AfterAFrame(failed), "SaveRestoreData");
        return request;
    }
    // The whole document is copied into the line only while the debug log writes.
    if (CDebugLog::IsOn()) CDebugLog::instance().CDLog("SaveRestoreData data:   " + data);
    const std::string checksum = GetChecksum(identifier + userId + data);
    net::FormFields form{{"type", p.HasUnlockedRestore() ? "1" : "0"},
                         {"userId", userId},
                         {"data", std::move(data)},
                         {"identifier", identifier},
                         {"checksum", checksum},
                         {"vid", BackupVid()}};
    startRoutine(
        BackupRoutine("SaveRestoreData", Globals::BASE_URL() + "/backup/saveData", std::move(form),
                      [this, failed, callBack, request](BackupReply& reply) {
                          if (!reply.answered) {
                              failed();
                              return;
                          }
                          PlayerInfo& profile = PlayerInfo::Instance();
                          const bool canRestore = DataMigrateManager::Instance().HasBoundPhoneNumber() ||
                                                  profile.HasUnlockedRestore();
                          // The caller hears of 0, 3304 and 3306 before the listeners do.
                          const bool told = reply.code == 0 || reply.code == 3304 || reply.code == 3306;
                          if (reply.code == 0) {
                              profile.Prompts().HasUploadedGameDataToday(true);
                              profile.SaveIfDirty();
                          } else if (reply.code == 3306 || (reply.code == 3304 && canRestore)) {
                              ReadRestoreData();
                          }
                          if (told && callBack) callBack(reply.code == 0);
                          eventSaveDataAnswer().invoke(request, reply.code);
                          eventSaveDataCallback().invoke(reply.code);
                          FrontScreen::SaveRestoreDataResult(reply.code);
                          // Any other code: the caller, holding a button or a reward until the
                          // upload answers, is told it was not stored.
                          if (!told && callBack) callBack(false);
                      }),
        "SaveRestoreData");
    return request;
}

eng::ScopedConnection SocialManager::SaveRestoreDataAndAwait(std::function<void(int)> done) {
    // The answer comes in a later frame, so the id is known before it can arrive.
    auto mine = std::make_shared<int>(0);
    auto handler = std::make_shared<std::function<void(int)>>(std::move(done));
    eng::ScopedConnection c = eventSaveDataAnswer().subscribeScoped([mine, handler](int request, int code) {
        if (request != *mine || !*handler) return;
        // Once: a second answer of the same request finds the handler spent.
        auto once = std::exchange(*handler, {});
        once(code);
    });
    *mine = SaveRestoreData(true);
    if (*mine == 0) {
        c.reset();
        if (auto once = std::exchange(*handler, {})) once(-1);
    }
    return c;
}

void SocialManager::ReadRestoreData() {
    if (Corvala::Version_WC()) return;
    if (!hasNode()) {
        eng::Log::error("SocialManager: no running engine; the backup is not read");
        eventReadDataCallback().invoke(-1);
        return;
    }
    const std::string identifier = GetRandomIdentifier();
    const std::string userId = Corvala::_userid();
    net::FormFields form{{"userId", userId},
                         {"identifier", identifier},
                         {"checksum", GetChecksum(identifier + userId)},
                         {"vid", BackupVid()},
                         {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()}};
    startRoutine(BackupRoutine(
                     "ReadRestoreData", Globals::BASE_URL() + "/backup/readData", std::move(form),
                     [](BackupReply& reply) {
                         if (!reply.answered) {
                             eventReadDataCallback().invoke(-1);
                             return;
                         }
                         if (reply.code == 0) {
                             const int levelBefore = PlayerInfo::Instance().Missions().missionCompletedSum();
                             const MyJsonData::Json* data = MyJsonData::Find(reply.body, "data");
                             std::string why = "no data";
                             if (!data || !DataRestoreManager::Instance().RestoreData(*data, &why)) {
                                 eng::Log::error("ReadRestoreData exception: " + why);
                                 eventReadDataCallback().invoke(-1);
                                 return;
                             }
                             // A young profile's welfare days start again with the restored one.
                             if (WelfareNetworkMgr::CanResetWhenRestoreData(levelBefore))
                                 WelfareNetworkMgr::Instance().Reset();
                         }
                         eventReadDataCallback().invoke(reply.code);
                     },
                     "ReadRestoreData data:   "),
                 "ReadRestoreData");
}

void SocialManager::CheckBuyDataRestore() {
    if (!hasNode()) {
        eng::Log::error("SocialManager: no running engine; the restore feature is not asked for");
        return;
    }
    const std::string identifier = GetRandomIdentifier();
    const std::string userId = Corvala::_userid();
    net::FormFields form{
        {"userId", userId}, {"identifier", identifier}, {"checksum", GetChecksum(identifier + userId)}};
    startRoutine(BackupRoutine("CheckBuyDataRestore", Globals::BASE_URL() + "/backup/search", std::move(form),
                               [this](BackupReply& reply) {
                                   if (!reply.answered || (reply.code != 0 && reply.code != 3301)) return;
                                   PlayerInfo& p = PlayerInfo::Instance();
                                   p.HasCheckedBuyDataRestore(true);
                                   if (reply.code == 0) {
                                       p.HasUnlockedRestore(true);
                                       DataRestoreManager& backup = DataRestoreManager::Instance();
                                       if (!backup.HasSavedRestoreData) {
                                           backup.HasSavedRestoreData = true;
                                           SaveRestoreData(false);
                                       }
                                   }
                                   p.SaveIfDirty();
                               }),
                 "CheckBuyDataRestore");
}

void SocialManager::CallDataRestoreApiWhenGameStarts() {
    eng::Log::info("CallDataRestoreApiWhenGameStarts");
    PlayerInfo& p = PlayerInfo::Instance();
    DataRestoreManager& backup = DataRestoreManager::Instance();
    if (!p.HasCheckedBuyDataRestore()) {
        CheckBuyDataRestore();
        return;
    }
    if (backup.HasSavedRestoreData) return;
    if (p.HasUnlockedRestore()) {
        backup.HasSavedRestoreData = true;
        SaveRestoreData(false);
        return;
    }
    if (hasSaveData || p.Missions().missionCompletedSum() < OnlineSettings::instance().BackupGameData())
        return;
    hasSaveData = true;
    backup.HasSavedRestoreData = true;
    SaveRestoreData(false);
}
