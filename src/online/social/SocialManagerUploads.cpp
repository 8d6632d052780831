// The run's uploads to the game server: the weekly top run and the own friend system's figures. Both are
// signed form posts on the hub's object; their replies are JSON objects whose "code" 0 means success.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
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

// quiet: the server was unreachable, which the transfer layer has warned of once already.
void WarnUpload(std::initializer_list<std::string_view> parts, bool quiet = false) {
    std::string& line = gUploadWarning;
    line.clear();
    for (std::string_view part : parts) line.append(part);
    if (quiet)
        eng::Log::info(line);
    else
        eng::Log::warning(line);
}

eng::Routine SignedFormRoutine(std::string url, net::FormFields form, std::vector<std::string> covered,
                               SocialManager::SignedReplyDone done,
                               std::optional<SocialManager::SignedFormLog> log) {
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
    if (!hasNode()) {
        eng::Log::error("SocialManager: no running engine; " + path + " not sent");
        if (done) done(false, -9999, nullptr);
        return;
    }
    startRoutine(SignedFormRoutine(Globals::BASE_URL() + path, std::move(form), std::move(covered),
                                   std::move(done), std::move(log)),
                 "SignedForm");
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
    StartSignedFormWithReply(
        "/game/submitscore", std::move(form), std::move(covered),
        [updateScoreType](bool answered, int code, const nlohmann::ordered_json* reply) {
            if (code == kUnreadableReply) return WarnUpload({"TopRunSubmitScore exception: no JSON object"});
            if (!answered)
                return WarnUpload(
                    {"www error TopRunSubmitScore: no answer ", Strings::Get("SUBMITSCORE_FAIL_TIP")}, true);
            if (code != 0 && code != 6002) {
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
                const std::string msg = reply ? MyJsonData::GetString(*reply, "msg") : std::string();
                return WarnUpload({"TopRunSubmitScore---code---",
                                   std::string_view(digits, static_cast<std::size_t>(end - digits)),
                                   "-----message-----", msg});
            }
            if (UIScreenController::GetTopScreenName() == "PauseUI")
                UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                                 Strings::Get("SCORE_SUBMIT_SCUCCESS"));
            if (updateScoreType == 1 || updateScoreType == 3) instance().GetTopRunRank();
            if (updateScoreType == 2 || updateScoreType == 3)
                ChallengeManager::Instance().LoadAllChallengeRank();
        });
}

void SocialManager::GetTopRunRank() {
    const std::string userid = Corvala::_userid();
    const std::string grade = std::to_string(GetGrade());
    eng::Log::info("GetTopRunRankFromServer" + userid);
    net::FormFields form{{"userid", userid},
                         {"grade", grade},
                         {"identifier", ""},
                         {"checksum", ""},
                         {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()}};
    StartSignedFormWithReply(
        "/game/toprunrank", std::move(form), {userid, grade},
        [](bool answered, int code, const nlohmann::ordered_json* reply) {
            Tournament& t = Tournament::Instance();
            if (code == kUnreadableReply) {
                WarnUpload({"GetTopRunRank exception: the reply is no JSON object"});
                return t.Init();
            }
            if (!answered || code != 0 || !reply) return;
            const nlohmann::ordered_json* data = MyJsonData::GetDictionary(*reply, "data");
            if (!data || !t.LoadData(*data)) {
                WarnUpload({"GetTopRunRank exception: the reply holds no readable tournament"});
                return t.Init();
            }
            Tournament::Loaded().invoke();
        });
}
