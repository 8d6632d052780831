/*
 * Fetches the activity list from the game server, checks it, passes it to the activity managers
 * and keeps a copy on disk for the next start. Init reads that copy first and then starts a
 * download routine, which polls the transfer and ends in Finish; from there a reply goes through
 * HandleListReply to the managers and SaveToFile. The same host node, made on demand and kept
 * across scenes, also runs the routines that fetch picture bundles, from the bundle cache or the
 * network. The rest tracks the new-activity hint and builds the texts and signed form by which
 * players report results and claim the scratch prize.
 */
#include "events/activities/ActivityDataManager.h"
#include "events/lottery/ScratchActivityManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/BuildKeys.h"
#include "data/store/CompressionExtensions.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/codec/Digest.h"
#include "engine/core/Bundle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/net/Reach.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Texture2D.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectActivityManager.h"
#include "events/festival/HolidayShareManager.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/platform/Corvala.h"
#include "online/platform/PrintScreen.h"
#include "online/social/SocialManager.h"
#include "online/transport/AssetBundleCache.h"
#include "online/transport/AssetBundleManager.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;

namespace {
// Returns a view into the caller's characters, not a copy, so the text behind it must outlive the
// result. The casts matter because isspace is undefined for negative char values, which bytes from
// 0x80 up become where char is signed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// substr clamps the length, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// One event shared by the add and remove handlers, Finish and ResetForTests. It is built on first
// use, so a subscriber may come at any time, even during static initialisation.
eng::Event<>& FinishedEvent() {
    static eng::Event<> e;
    return e;
}

// A float in the platform's default text form: the shortest that reads back ("12.5", "3").
std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

// The empty component that hosts the activity routines, so they belong to no screen or scene.
class ActivityListDownloader : public eng::Script {};

ActivityDataManager& ActivityDataManager::instance() {
    static ActivityDataManager m;
    return m;
}

// The host node is destroyed before its reference is dropped, since the reference is the way to
// reach it; the next Host() call makes a new one. The download count and the in-flight flags are
// put back by hand because a routine that is cut short never reaches the code that would lower
// them.
void ActivityDataManager::ResetForTests() {
    ActivityDataManager& m = instance();
    if (m.host_) eng::World::current().destroyNow(*m.host_.get());
    m.host_.reset();
    m.downloadsRunning_ = 0;
    m.fragmentUploadInFlight_ = m.phoneClaimInFlight_ = m.exchangeInFlight_ = false;
    FinishedEvent().clear();
}

// Creates the node on the first call and returns the same one afterwards. Keeping it across scenes
// lets a download that began in one scene finish in another.
eng::Node& ActivityDataManager::Host() {
    eng::World& world = eng::World::current();
    if (!host_) {
        eng::Node& node = world.create("ActivityDataManager");
        world.keepAcrossScenes(node);
        node.add<ActivityListDownloader>();
        host_ = eng::Ref<eng::Node>(node);
    }
    return *host_.get();
}

// The returned connection is the only handle for unsubscribing: the caller keeps it and gives it
// to the matching remove method.
eng::Connection ActivityDataManager::AddOnFinishedDownloadingOnlineSettingsHandler(Handler handler) {
    return FinishedEvent().subscribe(std::move(handler));
}

void ActivityDataManager::RemoveOnFinishedDownloadingOnlineSettingsHandler(eng::Connection id) {
    FinishedEvent().unsubscribe(id);
}

// This event and the two below are function-local statics, each built on its first call and shared
// by every caller after that.
eng::Event<>& ActivityDataManager::hasGotGifts() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& ActivityDataManager::hasAskedEventHandle() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& ActivityDataManager::hasHandleRequestEvent() {
    static eng::Event<> e;
    return e;
}

// The cached list comes first, so activities are there while the request is under way or when it
// fails. DownloadNow only starts the routine and does not wait, and a good reply is loaded over
// the cached data later.
void ActivityDataManager::Init() {
    LoadFromFile();
    DownloadNow();
}

// Every call starts a transfer of its own, even with another under way, so downloadsRunning_ is a
// count and not a flag. The increment here is paired with the decrement in Finish.
void ActivityDataManager::DownloadNow() {
    ++downloadsRunning_;
    Host().get<ActivityListDownloader>()->startRoutine(DownloadRoutine(), "activitylist");
}

eng::Routine ActivityDataManager::DownloadRoutine() {
    const net::FormFields form = {
        {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
        {"t", Corvala::ChannelId()},
        {"userid", Corvala::_userid()}};
    net::TransferOptions options;
    // Caps the size of the reply, so an oversized answer cannot fill memory.
    options.maxBodyBytes = kMaxReplyBytes;
    auto request = net::WebTransfer::postForm(Globals::BASE_URL() + std::string(ActivityDataManager::URL),
                                              form, options);
    co_yield eng::NextFrame{};
    // Real seconds (the network's clock): frame time runs far ahead in headless play.
    const double started = net::NetClock::nowSeconds();
    // isDone is asked again after the frame's wait, so a reply that arrives in the very frame the
    // limit runs out is still used. MAX_POLLS is compared with elapsed seconds here, not with a
    // number of polls.
    while (!request->isDone()) {
        co_yield eng::NextFrame{};
        if (!request->isDone() && net::NetClock::secondsSince(started) >= ActivityDataManager::MAX_POLLS) {
            eng::Log::warning("ActivityOnlineSettings download timeout");
            break;
        }
    }
    // A timed-out request is passed on as the error "timeout" with an empty text and done false.
    // The request's own error and text are read only once it is done.
    ActivityDataManager::instance().Finish(request->isDone() ? request->error() : std::string("timeout"),
                                           request->isDone() ? request->text() : std::string(),
                                           request->isDone(), request->isDone() && request->unreachable());
}

void ActivityDataManager::Finish(const std::string& error, const std::string& text, bool done,
                                 bool unreachable) {
    // Both flags are cleared before the reply is handled; done afterwards, this would undo what
    // the dispatch of the entries has just set.
    LuckyHolidayManager::Instance().IsNetworkConnected = false;
    // Offline until a dispatch of their entries says otherwise.
    ScoreChallangeManager::Instance().IsNetworkConnected = false;
    // Being unreachable is an ordinary state for a player without a network, so it is logged as
    // information, while other failures, the timeout among them, are warnings. The scratch card's
    // action runs here too, since no reply will come to trigger it.
    if (!error.empty()) {
        eng::Log::write(unreachable ? eng::LogLevel::Info : eng::LogLevel::Warning,
                        "ActivityOnlineSettings download failed: " + error);
        ScratchActivityManager::Instance().DoGetDataAction();
    } else if (done) {
        HandleListReply(text);
    }
    // The count goes down before the handlers run, so a handler that looks at it no longer finds
    // this download counted. The event fires after failures as well: it means that the attempt is
    // over, not that new data came.
    --downloadsRunning_;
    FinishedEvent().invoke();
}

// Standard exceptions from parsing or loading end in the catch below, so Finish still lowers its
// count and tells its subscribers after a malformed reply.
void ActivityDataManager::HandleListReply(std::string_view text) {
    try {
        // Nothing is parsed before the checksum matches, and a mismatch leaves the activities
        // already loaded as they are.
        if (!ValidateChecksum(text)) {
            eng::Log::error("ActivityOnlineSettings checksum verification failed");
            return;
        }
        // The checksum line is cut off. ValidateChecksum has already made sure that a line break
        // exists, so the search cannot come back empty, and trimming gives exactly the text the
        // checksum was taken over.
        const std::string body(Trim(text.substr(text.find_first_of("\n\r") + 1)));
        const std::optional<MyJsonData::Json> reply = MyJsonData::Parse(body);
        if (!reply || !reply->is_object()) throw std::runtime_error("the reply is not a JSON object");
        const int code = MyJsonData::GetInt(*reply, "code");
        // Any code but 0 is the server's refusal: its message is logged, and neither the loaded
        // data nor the cache file is touched.
        if (code != 0) {
            eng::Log::error("activityonlinesettings---code---" + std::to_string(code) + "-----message-----" +
                            MyJsonData::GetString(*reply, "msg"));
            return;
        }
        const MyJsonData::Json* data = MyJsonData::GetDictionary(*reply, "data");
        if (!data) throw std::runtime_error("the reply holds no data");
        // The result is kept because it decides at the end whether this reply may replace the
        // cache file.
        const bool loaded = SpecificActivity::Instance().LoadData(*data);
        // The scratch card's record is the list's entry of its sort id.
        if (const MyJsonData::Json* list = MyJsonData::GetList(*data, "list"))
            for (const MyJsonData::Json& entry : *list)
                if (const auto* sort = entry.is_object() ? MyJsonData::Find(entry, "sortid") : nullptr;
                    sort && MyJsonData::TextForm(*sort) == std::to_string(ScratchActivityManager::kSortId)) {
                    // Only the first entry with the scratch card's sort id is used. The ids are
                    // compared in text form.
                    ScratchActivityManager::Instance().LoadData(entry);
                    break;
                }
        // Runs whether or not the list held a scratch card entry, and after LoadData so that it
        // works on the new record.
        ScratchActivityManager::Instance().DoGetDataAction();
        // The whole reply object is stored without its checksum line, which is why LoadFromFile
        // looks for "data" inside it again. A list that was not accepted never overwrites the
        // former cache.
        if (loaded) SaveToFile(body);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("ActivityOnlineSettings  download failed: ") + e.what());
    }
}

// The first line is the checksum and everything after it the signed text. With "ab12\r\n{}" the
// break is found at 4, the head is "ab12", and the rest starts at the "\n", which Trim removes,
// leaving "{}". A reply without a line break, or one that starts with it, is refused. Letter case
// in the checksum does not matter.
bool ActivityDataManager::ValidateChecksum(std::string_view response) {
    const std::size_t p = response.find_first_of("\n\r");
    if (p == std::string_view::npos || p < 1) return false;
    const std::string_view head = Trim(response.substr(0, p));
    const std::string_view rest = Trim(response.substr(p + 1));
    return EqualsIgnoreCase(head, SocialManager::GetChecksum(rest));
}

std::string ActivityDataManager::GetSaveDataPath() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetSavePath() + "/" + std::string(kCacheName);
}

// Writes the format version and then the text, the order in which LoadFromFile reads them back. A
// standard exception is logged and goes no further, as the game can run without the cache.
void ActivityDataManager::SaveToFile(const std::string& data) {
    try {
        BinaryWriter writer;
        writer.WriteInt32(FILEFORMAT_VERSION);
        writer.WriteString(data);
        const std::string path = GetSaveDataPath();
        std::error_code ec;
        // The error_code form does not throw, so a first save with no earlier file is no failure.
        std::filesystem::remove(path, ec);
        FileUtil::Save(path, writer.buffer(), BuildKeys::Get(BuildKeys::kOnlineSettings));
        // The language is noted only after the file is written, so an exception from the save
        // leaves the old note in place. Preferences are flushed only when the language has
        // changed, not on every download.
        if (const std::string asked = AskedLanguage();
            eng::Prefs::getString(kCacheLanguageKey, "") != asked) {
            eng::Prefs::setString(kCacheLanguageKey, asked);
            eng::Prefs::save();
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("ActivityOnlineSettings cache not written: ") + e.what());
    }
}

void ActivityDataManager::LoadFromFile() {
    // The path and the build key must be the same as in SaveToFile, or the file is not found or
    // cannot be read.
    const std::string path = GetSaveDataPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // Written in the other language: kept for nothing, the download replaces it.
    if (eng::Prefs::getString(kCacheLanguageKey, "") != AskedLanguage()) return;
    try {
        const std::string payload = FileUtil::Load(path, BuildKeys::Get(BuildKeys::kOnlineSettings));
        BinaryReader reader(payload);
        // The number must be read even though it is unused, because it moves the reader on to the
        // start of the string.
        reader.ReadInt32();  // format version, not checked
        const std::optional<MyJsonData::Json> cached = MyJsonData::Parse(reader.ReadString());
        const MyJsonData::Json* data = cached ? MyJsonData::GetDictionary(*cached, "data") : nullptr;
        if (!data) throw std::runtime_error("no list");
        SpecificActivity::Instance().LoadData(*data);
    } catch (const std::exception&) {
        // Set aside rather than deleted: the next good download writes a fresh file, and the damaged
        // one stays for whoever looks into it.
        std::filesystem::rename(path, path + ".damaged", ec);
    }
}

// Gives the language the server is asked for, or an empty text when no such header is set. Empty
// is also the default of the stored note, so a cache written without a language still matches.
std::string ActivityDataManager::AskedLanguage() {
    for (const auto& [name, value] : net::WebTransfer::commonHeaders())
        if (name == "Accept-Language") return value;
    return std::string();
}

void ActivityDataManager::ShowActivityInfo(bool v) {
    eng::Prefs::setInt(ShowActivityInfo_KEY, v ? 1 : 0);
    // A plain change of the hint, not a failure: logged as information.
    eng::Log::info(std::string("ActivityDataManager ShowActivityInfo :") + (v ? "1" : "0"));
}

// Sort ids below 1 are never stored as new. The activity id is compared only while the sort id
// equals the stored one, and a pair equal to the stored pair changes nothing, so the hint is not
// raised again for an activity already known.
void ActivityDataManager::UpdateNewActivityId(int newsortId, int newactivityId) {
    if (newsortId >= 1 && newsortId != LastSortId()) {
        LastSortId(newsortId);
        ShowActivityInfo(true);
    } else if (newsortId == LastSortId() && newactivityId != LastActivityId()) {
        LastActivityId(newactivityId);
        ShowActivityInfo(true);
    }
}

Tovrik::DateTime ActivityDataManager::ConvertSecondsToDateTime(int64_t seconds) {
    return SpecificActivity::ConvertSecondsToDateTime(seconds);
}

// Listeners hear every result together with its origin. The error slide-in is queued here only for
// a failure with an empty origin; with a named origin, telling the player is left to the
// listeners.
void ActivityDataManager::SubmitScoreFinished(bool bSuccess, const std::string& from) {
    OnGoldBoxSubmitScoreFinished.invoke(bSuccess, from);
    if (!bSuccess && from.empty())
        UIScreenController::QueueErrorMessageSlidein(Strings::Get("GOLDBOX_SUMBIT_ERROR"));
}

void ActivityDataManager::Log(const std::string& msg) {
    eng::Log::info(msg);
}

bool ActivityDataManager::IsFetchableAddress(std::string_view url) {
    if (StartsWith(url, "https://")) return true;
    if (!StartsWith(url, "http://")) return false;
    // Plain http only to the game server's own loopback base (the local services and tests).
    const std::string& base = Globals::BASE_URL();
    const bool loopbackBase = StartsWith(base, "http://127.0.0.1") || StartsWith(base, "http://localhost");
    return loopbackBase && StartsWith(url, base + "/");
}

namespace {
// These versions are part of the cache lookup. Changing one makes FetchBundle miss the copies
// stored under the old number and download the pictures again.
constexpr int kCollectBundleVersion = 10;
constexpr int kShareBundleVersion = 11;
// A picture bundle holds a few textures: anything larger is not what the activity names.
constexpr std::size_t kMaxPictureBundleBytes = 8u << 20;
constexpr int kBundleWaitSeconds = 20;

// The bundle cache keeps a fetched bundle under a name made from its address (server addresses are no
// file names) and the version it was asked with.
std::string BundleCacheName(std::string_view url) {
    // The hash gives a name of fixed length without characters a file system would reject, and the
    // same address always gives the same name.
    return "activity-" + codec::sha1Hex(url);
}

// The bundle at `url` at `version`: from the bundle cache when it holds that version, else downloaded
// and cached. Waits for the download one second at a time; after the 20th second the wait is logged
// as a timeout and the transfer is given up (it is not read half-finished). `bundle` stays null when
// nothing sound arrived; `what` names the pictures in the log lines.
eng::Routine FetchBundle(std::string url, int version, std::string what,
                         std::unique_ptr<eng::Bundle>& bundle) {
    // `bundle` refers to a variable in the waiting routine, which must stay alive until this one
    // ends. The other parameters are taken by value because they are used after suspensions, when
    // the caller's strings may be gone.
    const std::string name = BundleCacheName(url);
    if (AssetBundleCache::IsAssetBundleCached(name, version)) {
        bundle = AssetBundleCache::LoadAssetBundle(name, version);
        // A cached copy that fails to open is no dead end: the routine goes on and downloads the
        // bundle.
        if (bundle) co_return;
    }
    net::TransferOptions options;
    options.maxBodyBytes = kMaxPictureBundleBytes;
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::get(url, {}, options);
    // `waited` counts finished one-second pauses. isDone is tested first, so a transfer that
    // completes during the 20th pause is still used, and only one still running after it is given
    // up.
    for (int waited = 0; !transfer->isDone(); ++waited) {
        if (waited == kBundleWaitSeconds) {
            eng::Log::warning("downLoad " + what + " assets timeout");
            co_return;
        }
        co_yield eng::RealSeconds{1.0f};
    }
    if (!transfer->error().empty()) {
        eng::Log::error("downLoad " + what + " assets exception: " + transfer->error());
        co_return;
    }
    std::string bytes = transfer->text();
    // The services hand out bundles packed as the application ships them (the compressed container);
    // a plain bundle is read as it stands.
    if (bytes.rfind(eng::Bundle::kMagic, 0) != 0) {
        try {
            // Reached only when the data does not begin with the bundle mark. A text that cannot
            // be unpacked throws, and the routine then ends with `bundle` still null.
            bytes = CompressionExtensions::Decompress(bytes, AssetBundleManager::COMPRESSION_SIGNATURE);
        } catch (const std::exception& e) {
            eng::Log::error("downLoad " + what + " assets asset  exception: " + e.what());
            co_return;
        }
    }
    // By now the bytes are the unpacked bundle, and the same bytes go into the cache below, so a
    // cached copy needs no unpacking.
    bundle = eng::Bundle::LoadFromMemory(bytes, url);
    if (!bundle) {
        eng::Log::error("downLoad " + what + " assets asset  exception: not a bundle");
        co_return;
    }
    // Cached only once it opened: a damaged download is fetched again next time.
    AssetBundleCache::CacheAssetBundle(name, version, bytes);
}

// Shares the bundle's texture `asset` under `path` so that materials and pictures can name it; false,
// with the path's picture unchanged, when the bundle has no such asset or it is no picture.
bool SharePicture(eng::Bundle& bundle, std::string_view asset, const std::string& path) {
    if (!bundle.LoadBytes(asset)) return false;
    std::shared_ptr<const eng::Texture2D> texture = bundle.LoadTexture(asset);
    if (!texture) return false;
    eng::Texture2D::share(path, std::move(texture));
    return true;
}

// The path is taken by value because the routine outlives the call that started it. The bundle
// lives in this routine's frame, where FetchBundle fills it while this routine waits.
eng::Routine LoadCollectAssetsRoutine(std::string path) {
    std::unique_ptr<eng::Bundle> bundle;
    co_yield FetchBundle(std::move(path), kCollectBundleVersion, "collect", bundle);
    if (!bundle) co_return;
    using Assets = CollectActivityAssets;
    // The table pairs each asset name with references to the static path and flag it fills.
    // Writing through an entry therefore changes CollectActivityAssets itself, although the table
    // is const. A further picture needs only another row.
    const struct {
        const char* asset;
        std::string& path;
        bool& loaded;
    } pictures[] = {{"CollectAssetPic", Assets::CollectAssetPic, Assets::CollectAssetPicLoaded},
                    {"CollectPopupIcon", Assets::CollectPopupIcon, Assets::CollectPopupIconLoaded},
                    {"CollectTipPic", Assets::CollectTipPic, Assets::CollectTipPicLoaded}};
    for (const auto& picture : pictures) {
        const std::string shared = std::string(Assets::kPicturePathPrefix) + picture.asset;
        // A missing picture is skipped on its own: its path and flag keep their values, and the
        // other pictures are still taken.
        if (!SharePicture(*bundle, picture.asset, shared)) continue;
        picture.path = shared;
        picture.loaded = true;
    }
    bundle->Unload(false);
    // The flag and the event come after the loop, so handlers find the new paths and flags already
    // in place. They run for any bundle that opened, even if some pictures were missing.
    SpecificActivity::Instance().IsActivityFinished = false;
    ActivityDataManager::instance().collectActivityCheckSpawnHandler.invoke();
}

// typeActivity decides which popup gets the picture, by comparison with the text forms of two
// PrintScreen types. Any other value leaves both popups' pictures unchanged, while the flag and
// the refresh event at the end still follow.
eng::Routine LoadShareAssetsRoutine(std::string path, std::string typeActivity) {
    std::unique_ptr<eng::Bundle> bundle;
    co_yield FetchBundle(std::move(path), kShareBundleVersion, "share", bundle);
    if (!bundle) co_return;
    HolidayShareManager& holiday = HolidayShareManager::Instance();
    // A bundle without the picture, or with something else under its name, keeps the one held.
    if (bundle->LoadBytes("SharePic")) {
        if (typeActivity == PrintScreen::ToString(PrintScreen::PrintScreenType::FromHolidaySharePopup)) {
            if (auto pic = bundle->LoadTexture("SharePic")) holiday.SharePopupPic = std::move(pic);
        } else if (typeActivity == PrintScreen::ToString(PrintScreen::PrintScreenType::FromScratchPopup)) {
            if (auto pic = bundle->LoadTexture("SharePic"))
                ScratchActivityManager::Instance().SharePopupPic = std::move(pic);
        }
    }
    bundle->Unload(false);
    holiday.hasDownloadPic = true;
    holiday.RefreshHolidayShareButton.invoke();
}
}  // namespace

// Both checks come before the routine starts, and so before the bundle cache is consulted: a
// refused address or host does not load a cached copy either.
void ActivityDataManager::LoadCollectAssets(const std::string& path) {
    if (!IsFetchableAddress(path)) {
        eng::Log::error("downLoad collect assets exception: refused address");
        return;
    }
    // Offline, or a host this game may not reach: no attempt at all, and the pictures held stay.
    if (std::string why; net::ReachPolicy::refuse(net::ReachPolicy::hostOf(path), why)) {
        eng::Log::info("downLoad collect assets: not fetched: " + why);
        return;
    }
    Host().get<ActivityListDownloader>()->startRoutine(LoadCollectAssetsRoutine(path), "collectassets");
}

// Goes through the same two checks as LoadCollectAssets. The strings are copied into the routine,
// so the caller's may go away after the call.
void ActivityDataManager::LoadShareAssets(const std::string& path, const std::string& typeActivity) {
    if (!IsFetchableAddress(path)) {
        eng::Log::error("downLoad share assets exception: refused address");
        return;
    }
    // Offline, or a host this game may not reach: no attempt at all, and the pictures held stay.
    if (std::string why; net::ReachPolicy::refuse(net::ReachPolicy::hostOf(path), why)) {
        eng::Log::info("downLoad share assets: not fetched: " + why);
        return;
    }
    Host().get<ActivityListDownloader>()->startRoutine(LoadShareAssetsRoutine(path, typeActivity),
                                                       "shareassets");
}

std::string ActivityDataManager::GetUserInfo() {
    const GameStats* stats = GameStats::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    const Game* game = Game::Instance();
    const EventLog& log = EventLog::Instance();
    // Rounds up to whole seconds, so 12.2 seconds since clickTime count as 13; without a game the
    // time is 0.
    const int seconds = game ? static_cast<int>(std::ceil(eng::Time::time() - game->clickTime)) : 0;
    std::string info;
    // Each entry is the localized label followed directly by its value. No separator is added, so
    // any spacing or line break has to come from the label text.
    auto add = [&info](const char* id, const std::string& value) { info += Strings::Get(id) + value; };
    add("COLECT_COINS_IN_ONEGAME", std::to_string(stats ? stats->coins() : 0));
    add("DISTANCE_IN_ONEGAME", FloatText(stats ? stats->meters : 0.0f));
    add("SCORES_IN_ONEGAME", std::to_string(stats ? stats->score() : 0));
    add("RAWMULTIPLIER", std::to_string(profile.Powerups().rawMultiplier()));
    add("TOTALKEYS", std::to_string(Corvala::amountOfKeys));
    add("COLECT_PLAY_TIME_IN_GAME", std::to_string(seconds));
    add("TOTALCOINS", std::to_string(Corvala::amountOfCoins));
    add("TOTALHOVERBOARDNUM", std::to_string(Corvala::hoverboardNum));
    add("HOVERBOARD_USED_NUM", std::to_string(profile.Powerups().hoverboard_used_num));
    add("ACTIVATE_TIMES", std::to_string(log.ActivateTimes() + log.ActivateTimesWithMoney()));
    // The device id is personal data: it travels only to an https game server.
    const std::string imei = StartsWith(Globals::BASE_URL(), "https://") ? Corvala::getImei() : std::string();
    // The "||imei:" mark is written even when the id is left out, so the text keeps its form and
    // simply ends after the mark.
    return info + "||imei:" + imei;
}

// Copies whole UTF-8 characters up to `limit` bytes, not characters. With a limit of 4, "abcé"
// gives "abc", since the two bytes of "é" would make 5. Copying stops at the first character that
// does not fit, so no later, shorter one slips in behind a gap.
std::string ActivityDataManager::CleanFreeText(std::string_view text, std::size_t limit) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE4 >> 4
        // is 14, so three; 0xF0 >> 3 is 30, so four. Any other byte from 0x80 up gets length 1 and
        // is dropped by the test below.
        const std::size_t len = c < 0x80         ? 1
                                : (c >> 5) == 6  ? 2
                                : (c >> 4) == 14 ? 3
                                : (c >> 3) == 30 ? 4
                                                 : 1;
        // A character cut off at the end of the input is left out whole.
        if (i + len > text.size()) break;
        // Drops control characters, line breaks included, and bytes that cannot start a character:
        // "a\nb" becomes "ab".
        if (len == 1 && (c < 0x20 || c == 0x7f || c >= 0x80)) {
            ++i;
            continue;
        }
        if (out.size() + len > limit) break;
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

// The one notice for every way a claim can fail: refused before sending, no answer, or an answer
// with an error code.
void ActivityDataManager::ScratchAwardNotClaimed() {
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ErrorMessage,
                                     Strings::Get(std::string_view("PHONENUMBER_FAILE")));
}

void ActivityDataManager::GetScratchActivityAward(int goodsId, const std::string& phoneNumber,
                                                  const std::string& address, const std::string& name) {
    // Like the other claims: over https, or to the loopback services.
    if (!MaySendContactData()) {
        eng::Log::error("ScratchActivityAward: contact data is sent over https only");
        ScratchAwardNotClaimed();
        return;
    }
    // The limits count bytes, so a name in three-byte characters keeps at most 21 of them, 63 of
    // the 64 bytes. The cleaned phone number goes into both the form and the covered values, so
    // the two agree.
    const std::string tel = CleanFreeText(phoneNumber, 32);
    const std::string where = CleanFreeText(address, 256);
    const std::string who = CleanFreeText(name, 64);
    const SocialManager::RunUploadValues v = SocialManager::CurrentRunUploadValues();
    const std::string goods = std::to_string(goodsId);
    net::FormFields form{{"userid", v.userid}, {"t", v.channel},   {"goodsid", goods},
                         {"tel", tel},         {"address", where}, {"name", who},
                         {"identifier", ""},   {"checksum", ""},   {"version", v.version}};
    std::vector<std::string> covered{tel, v.userid, v.channel, v.version, goods};
    // The callback captures nothing, so it may run long after this method has returned.
    SocialManager::instance().StartSignedFormWithReply(
        SCRATCH_AWARD, std::move(form), std::move(covered),
        [](bool answered, int code, const nlohmann::ordered_json* reply) {
            // `answered` is looked at before `code`, which is judged only when an answer came.
            if (!answered) {
                eng::Log::error("ScratchActivityAward: no answer");
                ScratchAwardNotClaimed();
                return;
            }
            if (code != 0) {
                eng::Log::error("ScratchActivityAward---code---" + std::to_string(code) +
                                "-----message-----" +
                                (reply ? MyJsonData::GetString(*reply, "msg") : std::string()));
                ScratchAwardNotClaimed();
                return;
            }
            // The prize is marked as claimed only after code 0, so a player whose claim failed is
            // not recorded as having received it. Saving at once keeps the mark if the game is
            // closed soon after.
            PlayerInfoPrizes::HasGetScratchAward(true);
            eng::Prefs::save();
        });
}
