// The social hub's own family of challenge requests beside the challenge manager's: the announcement,
// the whole ranking and the award, each read from its reply's "data" and fed into the manager, and the
// downloads of the announcement's popup picture and of the dragon-boat share's pictures. The share's
// bundle is kept, in memory and in one file of the data folder, and shown again from there while the
// activity names the same address.
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "data/device/DeviceUtility.h"
#include "data/store/CompressionExtensions.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Bundle.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "engine/net/Reach.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Application.h"
#include "events/festival/DragonBoatActivityManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/transport/AssetBundleManager.h"

namespace {

using Json = nlohmann::ordered_json;
using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

// The picture bundle is one texture: anything larger is not what the announcement names.
constexpr std::size_t kMaxPictureBundleBytes = 4u << 20;
constexpr double kPictureWaitSeconds = 20.0;

net::FormFields ChallengeForm(bool rankFields) {
    net::FormFields form{
        {"userid", Corvala::_userid()}, {"t", Corvala::ChannelId()}, {"identifier", ""}, {"checksum", ""}};
    if (rankFields) {
        form.emplace_back("offset", "0");
        form.emplace_back("limit", "29");
    }
    form.emplace_back("version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    return form;
}

// `name` names the request in its failure lines; `replyLead`, when given, leads the logged reply text.
void Start(const char* path, bool rankFields, const char* name, SocialManager::SignedReplyDone done,
           const char* replyLead = "") {
    if (!SocialManager::HasInstance()) {
        eng::Log::warning(std::string("SocialManager: no hub; ") + path + " not sent");
        return;
    }
    SocialManager::instance().StartSignedFormWithReply(path, ChallengeForm(rankFields),
                                                       {Corvala::_userid(), Corvala::ChannelId()},
                                                       std::move(done), {name, replyLead});
}

const Json* Data(const Json* reply) {
    if (!reply) return nullptr;
    const auto it = reply->find("data");
    return it != reply->end() && it->is_object() ? &*it : nullptr;
}

void LogRefusal(const char* what, int code, const Json* reply) {
    eng::Log::error(std::string(what) + "---code---" + std::to_string(code) + "-----message-----" +
                    (reply ? MyJsonData::GetString(*reply, "msg") : std::string()));
}

// A host the game fetches content from: the bundle server's or the game server's.
bool IsContentHost(std::string_view url) {
    const std::string_view host = net::ReachPolicy::hostOf(url);
    if (host.empty() || (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)) return false;
    return host == net::ReachPolicy::hostOf(AssetBundleManager::_assetBundleBaseServerUrl) ||
           host == net::ReachPolicy::hostOf(Globals::BASE_URL());
}

// Downloads a picture bundle within `waitSeconds` and opens it into `bundle`; the
// log lines name `what` assets. Nothing is opened when the wait runs out (the transfer is not read
// half-finished; it fails as a transfer error), the transfer fails or the bytes are no bundle. `opened`, when
// given, gets the bytes the bundle was opened from.
eng::Routine FetchPictureBundle(std::string path, double waitSeconds, std::string what,
                                std::unique_ptr<eng::Bundle>& bundle, std::string* opened = nullptr) {
    net::TransferOptions options;
    options.maxBodyBytes = kMaxPictureBundleBytes;
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::get(path, {}, options);
    const double until = net::NetClock::nowSeconds() + waitSeconds;
    while (!transfer->isDone() && net::NetClock::nowSeconds() < until) co_yield eng::NextFrame{};
    // Past the wait the download goes on as it stands: an unfinished one fails as an error.
    if (!transfer->isDone()) eng::Log::info("downLoad " + what + " assets timeout");
    if (!transfer->isDone() || !transfer->error().empty()) {
        eng::Log::error(
            "downLoad " + what + " assets exception: " +
            (transfer->isDone() ? transfer->error() : std::string("the download did not finish")));
        co_return;
    }
    std::string bytes = transfer->text();
    if (bytes.rfind(AssetBundleManager::COMPRESSION_SIGNATURE, 0) == 0) {
        try {
            bytes = CompressionExtensions::Decompress(bytes, AssetBundleManager::COMPRESSION_SIGNATURE);
        } catch (const std::exception& e) {
            eng::Log::error("downLoad " + what + " assets asset  exception: " + e.what());
            co_return;
        }
    }
    if (opened) *opened = bytes;
    bundle = eng::Bundle::LoadFromMemory(std::move(bytes), path);
    if (!bundle) eng::Log::error("downLoad " + what + " assets asset  exception: not a bundle");
}

eng::Routine LoadChallengeAssets(std::string path) {
    std::unique_ptr<eng::Bundle> bundle;
    co_yield FetchPictureBundle(std::move(path), kPictureWaitSeconds, "challenge", bundle);
    if (!bundle) co_return;
    // A bundle without the picture keeps the one held; something else under its name leaves none.
    if (bundle->LoadBytes("challagePopup")) {
        ChallengeManager::Instance().PopupImage = bundle->LoadTexture("challagePopup");
    }
    bundle->Unload(false);
}

void TakeSharePictures(eng::Bundle& bundle) {
    DragonBoatActivityManager& m = DragonBoatActivityManager::Instance();
    // A picture the bundle lacks keeps the one held; one that is no picture leaves none.
    if (bundle.LoadBytes("SharePic")) m.SharePopupPic = bundle.LoadTexture("SharePic");
    if (bundle.LoadBytes("SharePic2")) m.SharePopupPic2 = bundle.LoadTexture("SharePic2");
    bundle.Unload(false);
    m.hasDownloadPic = true;
    m.RefreshDragonBoatShareButton.invoke();
}

// The share bundle last fetched and the address it came from. The file holds the same: a first line
// naming the format, a line with the address, then the bundle's bytes; its name is fixed, whatever
// the server names.
struct KeptShareBundle {
    std::string address;
    std::string bytes;
};
constexpr std::string_view kShareCacheHeader = "velmor share bundle 11\n";

KeptShareBundle& KeptShare() {
    static KeptShareBundle kept;
    return kept;
}
// The address being downloaded, so that showing the popup again meanwhile asks for nothing more.
std::string& ShareDownloading() {
    static std::string address;
    return address;
}

std::string ShareCacheFile() {
    return eng::Application::persistentDataPath() + "/" + std::string(SocialManager::kShareAssetsCacheFile);
}

void ForgetShareCacheFile() {
    std::error_code ec;
    std::filesystem::remove(ShareCacheFile(), ec);
}

// The kept bundle of `address` from the file, when the file holds that address.
void ReadShareCacheFile(const std::string& address) {
    const std::string file = ShareCacheFile();
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxPictureBundleBytes + 4096) return;
    std::string text;
    try {
        text = Tovrik::Common::FileUtil::ReadAllBytes(file);
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("The kept share pictures cannot be read: ") + e.what());
        return;
    }
    if (text.rfind(kShareCacheHeader, 0) != 0) return;
    const std::size_t eol = text.find('\n', kShareCacheHeader.size());
    if (eol == std::string::npos) return;
    if (std::string_view(text).substr(kShareCacheHeader.size(), eol - kShareCacheHeader.size()) != address)
        return;
    KeptShare() = {address, text.substr(eol + 1)};
}

void KeepShareBundle(const std::string& address, std::string bytes) {
    std::string text(kShareCacheHeader);
    text += address;
    text += '\n';
    text += bytes;
    KeptShare() = {address, std::move(bytes)};
    try {
        Tovrik::Common::FileUtil::WriteAllBytes(ShareCacheFile(), text);
    } catch (const std::exception& e) {
        // Kept in memory all the same; the next start downloads it again.
        eng::Log::warning(std::string("The share pictures are not kept on disk: ") + e.what());
    }
}

// The kept bundle of `address`, opened; none when nothing sound is kept for it.
std::unique_ptr<eng::Bundle> OpenKeptShareBundle(const std::string& address) {
    if (KeptShare().address != address) ReadShareCacheFile(address);
    KeptShareBundle& kept = KeptShare();
    if (kept.address != address) return nullptr;
    std::unique_ptr<eng::Bundle> bundle = eng::Bundle::LoadFromMemory(kept.bytes, address);
    if (!bundle) {
        // A damaged copy is dropped and fetched again.
        eng::Log::warning("The kept share pictures are no bundle; they are fetched again");
        kept = {};
        ForgetShareCacheFile();
    }
    return bundle;
}

eng::Routine LoadShareAssets(std::string path) {
    // Also when the hub goes away with the download: the address may be asked for again.
    struct Done {
        const std::string& address;
        ~Done() {
            if (ShareDownloading() == address) ShareDownloading().clear();
        }
    } done{path};
    std::unique_ptr<eng::Bundle> bundle;
    std::string bytes;
    co_yield FetchPictureBundle(path, SocialManager::kShareAssetsWaitSeconds, "collect", bundle, &bytes);
    // The activity named another address meanwhile: that download's pictures are the ones to show.
    if (ShareDownloading() != path) co_return;
    ShareDownloading().clear();
    if (!bundle) co_return;
    KeepShareBundle(path, std::move(bytes));
    TakeSharePictures(*bundle);
}

}  // namespace

void SocialManager::StartCoroutineLoadShareAssets(const std::string& path) {
    if (!IsContentHost(path)) {
        eng::Log::warning("downLoad collect assets: not a content address");
        return;
    }
    // The same address again: its pictures are the ones already fetched.
    if (std::unique_ptr<eng::Bundle> kept = OpenKeptShareBundle(path)) {
        // A download of another address still running no longer has a say.
        ShareDownloading().clear();
        TakeSharePictures(*kept);
        return;
    }
    if (!HasInstance() || ShareDownloading() == path) return;
    ShareDownloading() = path;
    instance().startRoutine(LoadShareAssets(path), "LoadShareAssets");
}

void SocialManager::ForgetKeptShareAssetsForTests() {
    KeptShare() = {};
}

eng::LockedEvent<>& SocialManager::challengeConnectNetworkEventHandler() {
    static eng::LockedEvent<> e;
    return e;
}

eng::LockedEvent<>& SocialManager::challengeGetRankEventHandler() {
    static eng::LockedEvent<> e;
    return e;
}

void SocialManager::StartCoroutineLoadChallengeAssets(const std::string& path) {
    // The address comes from the server: fetched only when it is a well-formed http(s) address.
    if (!AvatarItem::IsWellFormedPictureAddress(path)) {
        eng::Log::warning("downLoad challenge assets: not a web address");
        return;
    }
    if (!HasInstance()) return;
    instance().startRoutine(LoadChallengeAssets(path), "LoadChallengeAssets");
}

void SocialManager::GetChallengeAnnouncement() {
    eng::Log::info("GetChallengeAnnouncementFromServer" + Corvala::_userid() + ";;;;;" +
                   Corvala::ChannelId());
    eng::Log::info("GetChallengeAnnouncementFromServer,,DeviceUtility.GetBundleVersion" +
                   Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    Start(
        ChallengeManager::ANNOUNCEMENT_URL, false, "GetChallengeAnnouncement",
        [](bool answered, int code, const Json* reply) {
            ChallengeManager& m = ChallengeManager::Instance();
            ChallengeManager::IsNetworkConnected = answered;
            if (!answered) return;
            eng::Log::info("code:" + std::to_string(code));
            if (code == 0 || code == 202) {
                m.ActivityState = State::ChanllengeActivity;
                if (code == 0) ChallengeManager::ResetCollectRewardValue();
                const Json* data = Data(reply);
                if (!data) {
                    ChallengeManager::IsNetworkConnected = false;
                    eng::Log::error("GetChallengeAnnouncement exception: the reply holds no data");
                    return;
                }
                m.LoadAnnouncementData(*data);
                m.EnteredRewardTime = code == 202;
                GetChallengeRank(m.EnteredRewardTime);
            } else if (code == 2000) {
                m.ActivityState = State::HighScoreActivity;
                GetChallengeRank(false);
            } else {
                m.ActivityState = State::None;
                challengeConnectNetworkEventHandler().invoke();
                LogRefusal("GetChallengeAnnouncement", code, reply);
            }
        },
        "GetChallengeAnnouncement data:   ");
}

void SocialManager::GetChallengeRank(bool callChallengeAward) {
    Start(ChallengeManager::RANK_URL, true, "GetChallengeRank",
          [callChallengeAward](bool answered, int code, const Json* reply) {
              if (!answered) {
                  ChallengeManager::IsNetworkConnected = false;
                  return;
              }
              if (code != 0) {
                  ChallengeManager::IsNetworkConnected = false;
                  return LogRefusal("GetChallengeRank", code, reply);
              }
              const Json* data = Data(reply);
              if (!data || !ChallengeManager::Instance().LoadRankData(*data)) {
                  ChallengeManager::IsNetworkConnected = false;
                  eng::Log::error("GetChallengeRank exception: the ranking could not be read");
                  return;
              }
              challengeGetRankEventHandler().invoke();
              if (callChallengeAward)
                  GetChallengeAward();
              else
                  challengeConnectNetworkEventHandler().invoke();
          });
}

void SocialManager::GetChallengeAward() {
    Start(ChallengeManager::AWARD_URL, false, "GetChallengeAward",
          [](bool answered, int code, const Json* reply) {
              if (!answered) return;
              if (code != 0) return LogRefusal("GetChallengeAward", code, reply);
              const Json* data = Data(reply);
              if (!data) return eng::Log::error("GetChallengeAward exception: the reply holds no data");
              ChallengeManager::Instance().LoadRewardData(*data);
              challengeConnectNetworkEventHandler().invoke();
          });
}
