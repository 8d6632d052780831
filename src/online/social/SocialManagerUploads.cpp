// The run's uploads to the game server: the weekly top run and the own friend system's figures. Both are
// signed form posts on the hub's object; their replies are JSON objects whose "code" 0 means success.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetClock.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/TopRunScreen.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

// How long a signed upload is waited for, in real seconds (the network's clock, which headless play
// does not run ahead), before it counts as failed.
constexpr double kUploadWaitSeconds = 20.0;

// An upload ends in a frame of the next run (it is started at the game-over screen): its warnings are
// composed in one kept text, with its room made at start-up, rather than a fresh one each. Main thread
// only.
std::string gUploadWarning = [] {
    std::string room;
    room.reserve(512);
    return room;
}();

// Composes the line in the kept text and logs it at the given level.
void LogUpload(eng::LogLevel level, std::initializer_list<std::string_view> parts) {
    std::string& line = gUploadWarning;
    line.clear();
    for (std::string_view part : parts) line.append(part);
    if (level == eng::LogLevel::Error)
        eng::Log::error(line);
    else if (level == eng::LogLevel::Warning)
        eng::Log::warning(line);
    else
        eng::Log::info(line);
}

// quiet: the server was unreachable, which the transfer layer has warned of once already.
void WarnUpload(std::initializer_list<std::string_view> parts, bool quiet = false) {
    LogUpload(quiet ? eng::LogLevel::Info : eng::LogLevel::Warning, parts);
}

// The tournament's requests read their reply themselves: the transport's error ("timeout" for one
// that never completed; empty once answered), whether the server was out of reach (the transfer layer
// has warned of it once already) and the reply's text.
using TopRunReply = std::function<void(std::string_view error, bool unreachable, std::string_view text)>;
// The tournament's own polling: once a second while the request runs; after the 20th poll its
// time-out line is logged and the request is read as it stands.
struct TopRunPolls {
    std::string_view timeoutLine;
    TopRunReply read;
};
constexpr int kTopRunPolls = 20;

// `polls` set: the tournament's request, which logs nothing of the hub's own and reads its reply itself.
eng::Routine SignedFormRoutine(std::string url, net::FormFields form, std::vector<std::string> covered,
                               SocialManager::SignedReplyDone done,
                               std::optional<SocialManager::SignedFormLog> log = {},
                               std::optional<TopRunPolls> polls = {}) {
    const std::string identifier = SocialManager::GetRandomIdentifier();
    std::string signedText = identifier;
    for (const std::string& v : covered) signedText += v;
    const std::string checksum = SocialManager::GetChecksum(signedText);
    for (auto& [key, value] : form) {
        if (key == "identifier")
            value = identifier;
        else if (key == "checksum")
            value = checksum;
    }
    const double asked = net::NetClock::nowSeconds() + kUploadWaitSeconds;
    while (GenericNetworkManager::CredentialPending() && net::NetClock::nowSeconds() < asked)
        co_yield eng::NextFrame{};
    PlayerCredential::AppendTo(form, Corvala::_userid());
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form);
    if (polls) {
        for (int tries = 0; !transfer->isDone();) {
            const double polled = net::NetClock::nowSeconds();
            while (net::NetClock::secondsSince(polled) < 1.0) co_yield eng::NextFrame{};
            if (++tries >= kTopRunPolls) {
                eng::Log::info(polls->timeoutLine);
                break;
            }
        }
        if (polls->read)
            polls->read(
                transfer->isDone() ? std::string_view(transfer->error()) : std::string_view("timeout"),
                transfer->isDone() && transfer->unreachable(),
                transfer->isDone() ? std::string_view(transfer->text()) : std::string_view());
        co_return;
    }
    const double until = net::NetClock::nowSeconds() + kUploadWaitSeconds;
    while (!transfer->isDone() && net::NetClock::nowSeconds() < until) co_yield eng::NextFrame{};
    if (log) {
        if (!transfer->isDone()) {
            eng::Log::info(log->name + " timeout");
            eng::Log::error(log->name + " exception: no answer");
            if (done) done(false, SocialManager::kNoAnswer, nullptr);
            co_return;
        }
        if (!transfer->error().empty()) {
            eng::Log::error("www error " + log->name + ": " + transfer->error());
            if (done) done(false, SocialManager::kNoAnswer, nullptr);
            co_return;
        }
        if (!log->replyLead.empty()) eng::Log::info(log->replyLead + transfer->text());
    } else if (!transfer->isDone() || !transfer->error().empty()) {
        WarnUpload({"SocialManager: ", url, " failed: ",
                    transfer->isDone() ? std::string_view(transfer->error()) : std::string_view("timeout")},
                   transfer->isDone() && transfer->unreachable());
        if (done) done(false, SocialManager::kNoAnswer, nullptr);
        co_return;
    }
    const auto reply = MyJsonData::Parse(transfer->text());
    if (!reply || !reply->is_object()) {
        if (log)
            eng::Log::error(log->name + " exception: the reply is no JSON object");
        else
            WarnUpload({"SocialManager: ", url, " answered no JSON object"});
        if (done) done(false, SocialManager::kUnreadableReply, nullptr);
        co_return;
    }
    const int code = MyJsonData::GetInt(*reply, "code");
    if (done) done(true, code, &*reply);
}

}  // namespace

void SocialManager::StartSignedForm(std::string path, net::FormFields form, std::vector<std::string> covered,
                                    SignedDone done) {
    SignedReplyDone withReply;
    if (done)
        withReply = [done = std::move(done)](bool answered, int code, const nlohmann::ordered_json*) {
            done(answered, code);
        };
    StartSignedFormWithReply(std::move(path), std::move(form), std::move(covered), std::move(withReply));
}

namespace {

// Runs a signed request's routine on the hub's object; false, logged, without a running engine.
bool StartOnHub(SocialManager& hub, const std::string& path, eng::Routine routine) {
    if (!hub.hasNode()) {
        eng::Log::error("SocialManager: no running engine; " + path + " not sent");
        return false;
    }
    hub.startRoutine(std::move(routine), "SignedForm");
    return true;
}

}  // namespace

void SocialManager::StartSignedFormWithReply(std::string path, net::FormFields form,
                                             std::vector<std::string> covered, SignedReplyDone done) {
    StartSignedFormRoutine(std::move(path), std::move(form), std::move(covered), std::move(done),
                           std::nullopt);
}

void SocialManager::StartSignedFormWithReply(std::string path, net::FormFields form,
                                             std::vector<std::string> covered, SignedReplyDone done,
                                             SignedFormLog log) {
    StartSignedFormRoutine(std::move(path), std::move(form), std::move(covered), std::move(done),
                           std::move(log));
}

void SocialManager::StartSignedFormRoutine(std::string path, net::FormFields form,
                                           std::vector<std::string> covered, SignedReplyDone done,
                                           std::optional<SignedFormLog> log) {
    std::string url = Globals::BASE_URL() + path;
    if (!StartOnHub(*this, path,
                    SignedFormRoutine(std::move(url), std::move(form), std::move(covered), done,
                                      std::move(log))) &&
        done)
        done(false, -9999, nullptr);
}

int SocialManager::GetGrade() {
    return std::min(PlayerInfo::Instance().Missions().missionCompletedSum(), 31);
}

SocialManager::RunUploadValues SocialManager::CurrentRunUploadValues() {
    PlayerInfo& profile = PlayerInfo::Instance();
    RunUploadValues v;
    v.userid = Corvala::_userid();
    v.channel = Corvala::ChannelId();
    v.version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    v.coins = std::to_string(profile.amountOfCoins());
    v.keys = std::to_string(profile.amountOfKeys());
    v.skids = std::to_string(profile.Powerups().GetUpgradeAmount(PowerupType::hoverboard));
    v.sbster = std::to_string(profile.Powerups().GetUpgradeAmount(PowerupType::scorebooster));
    v.hstart = std::to_string(profile.Powerups().GetUpgradeAmount(PowerupType::headstart2000));
    v.vid = std::to_string(profile.DataVersionId());
    v.userType =
        (DataMigrateManager::Instance().HasBoundPhoneNumber() || profile.HasUnlockedRestore()) ? "1" : "0";
    return v;
}

void SocialManager::StartCoroutineTopRunSubmitScore(int score, const std::string& character,
                                                    int updateScoreType, const std::string& info) {
    (void)character;  // the server reads the avatar as the role
    const RunUploadValues v = CurrentRunUploadValues();
    const std::string grade = std::to_string(GetGrade());
    const std::string scoreText = std::to_string(score);
    net::FormFields form{{"userid", v.userid},   {"grade", grade},
                         {"score", scoreText},   {"role", MyAvatarManager::Instance().CurrentAvatar()},
                         {"info", info},         {"identifier", ""},
                         {"checksum", ""},       {"t", v.channel},
                         {"version", v.version}, {"userType", v.userType},
                         {"coins", v.coins},     {"keys", v.keys},
                         {"skids", v.skids},     {"sbster", v.sbster},
                         {"hstart", v.hstart},   {"vid", v.vid}};
    std::vector<std::string> covered{v.userid, grade,    scoreText, v.coins, v.keys,
                                     v.skids,  v.sbster, v.hstart,  v.vid,   v.userType};
    const std::string path = "/game/submitscore";
    TopRunPolls polls{
        "TopRunSubmitScore timeout",
        [updateScoreType](std::string_view error, bool unreachable, std::string_view text) {
            // A run without the services is no failure of the run: their absence stays information.
            if (!error.empty())
                return LogUpload(
                    unreachable ? eng::LogLevel::Info : eng::LogLevel::Error,
                    {"www error TopRunSubmitScore: ", error, Strings::Get("SUBMITSCORE_FAIL_TIP")});
            const auto reply = MyJsonData::Parse(std::string(text));
            if (!reply || !reply->is_object())
                return LogUpload(eng::LogLevel::Error,
                                 {"TopRunSubmitScore exception: the reply is no JSON object"});
            const int code = MyJsonData::GetInt(*reply, "code");
            if (code != 0 && code != 6002) {
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
                return LogUpload(eng::LogLevel::Error,
                                 {"TopRunSubmitScore---code---",
                                  std::string_view(digits, static_cast<std::size_t>(end - digits)),
                                  "-----message-----", MyJsonData::GetString(*reply, "msg")});
            }
            if (UIScreenController::GetTopScreenName() == "PauseUI")
                UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                                 Strings::Get("SCORE_SUBMIT_SCUCCESS"));
            if (updateScoreType == 1 || updateScoreType == 3) instance().GetTopRunRank();
            if (updateScoreType == 2 || updateScoreType == 3)
                ChallengeManager::Instance().LoadAllChallengeRank();
        }};
    StartOnHub(*this, path,
               SignedFormRoutine(Globals::BASE_URL() + path, std::move(form), std::move(covered), {},
                                 std::nullopt, std::move(polls)));
}

void SocialManager::GetTopRunRank() {
    const std::string userid = Corvala::_userid();
    const std::string grade = std::to_string(GetGrade());
    CDebugLog::instance().CDLog("GetTopRunRankFromServer" + userid);
    net::FormFields form{{"userid", userid},
                         {"grade", grade},
                         {"identifier", ""},
                         {"checksum", ""},
                         {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()}};
    const std::string path = "/game/toprunrank";
    // A transport error (a time-out too) leaves the week as it is; a reply that cannot be read goes back
    // to the offline week.
    TopRunPolls polls{
        "GetTopRunRank timeout", [](std::string_view error, bool, std::string_view text) {
            if (!error.empty()) return;
            Tournament& t = Tournament::Instance();
            const auto reply = MyJsonData::Parse(std::string(text));
            if (!reply || !reply->is_object()) {
                LogUpload(eng::LogLevel::Error, {"GetTopRunRank exception: the reply is no JSON object"});
                return t.Init();
            }
            if (MyJsonData::GetInt(*reply, "code") != 0) return;
            const nlohmann::ordered_json* data = MyJsonData::GetDictionary(*reply, "data");
            if (!data || !t.LoadData(*data)) {
                LogUpload(eng::LogLevel::Error,
                          {"GetTopRunRank exception: the reply holds no readable tournament"});
                return t.Init();
            }
            // The open ranking screen redraws; no other screen does.
            if (UIScreenController::Instance() && UIScreenController::GetTopScreenName() == "TopRunUI")
                if (auto* screen =
                        dynamic_cast<TopRunOnlineScreen*>(UIScreenController::GetScreenFromCache("TopRunUI")))
                    screen->ResetAndRefresh();
        }};
    StartOnHub(*this, path,
               SignedFormRoutine(Globals::BASE_URL() + path, std::move(form), {userid, grade}, {},
                                 std::nullopt, std::move(polls)));
}
