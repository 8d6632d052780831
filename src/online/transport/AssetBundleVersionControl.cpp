/*
 * Works out which version of each asset bundle counts as available, merging two JSON manifests
 * from the resources, a saved file and lists sent through the online settings. The first Instance
 * call creates the object and runs Initialize, which reads the manifests, then either rebuilds the
 * available map or loads the saved one, then collects the needed bundles and subscribes to events.
 * Later settings downloads can raise versions in the available map, which is saved again before
 * listeners are told. Festival events merely raise a flag that GetNeededBundles acts on. The
 * lookups read the maps filled this way, so they depend on Initialize having run.
 */
#include "online/transport/AssetBundleVersionControl.h"

#include "online/transport/AssetBundleCache.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/models/Factories.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/transport/AssetBundleManager.h"
#include "ui/wardrobe/CharacterScreenManager.h"

namespace fs = std::filesystem;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

// Holds the single instance. An empty slot means none exists yet, or that ResetForTesting dropped
// it, and the next Instance call then builds and initialises a fresh one.
std::unique_ptr<AssetBundleVersionControl>& instanceSlot() {
    static std::unique_ptr<AssetBundleVersionControl> i;
    return i;
}

void LogError(const std::string& message) {
    eng::Log::error(std::string(AssetBundleVersionControl::DEBUG_TAG) + message);
}

// A manifest value as a 32-bit integer: whole numbers, numbers rounded half to even, decimal text,
// true and false (1 and 0) and null (0); anything else, or a value out of range, fails the manifest.
int ToVersion(const std::string& name, const nlohmann::ordered_json& value) {
    // The test is written as a negated "inside the range" because NaN fails both comparisons, so
    // it is rejected too. The cast to int is therefore reached only with a value that fits.
    auto inRange = [&](double v) {
        if (!(v >= INT32_MIN && v <= INT32_MAX))
            throw std::runtime_error("the version of " + name + " is out of range");
        return static_cast<int>(v);
    };
    if (value.is_null()) return 0;
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // This must come before the signed case: the library also reports unsigned values as integers,
    // and reading 18446744073709551615 as long long would turn it into -1, which would pass the
    // range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(INT32_MAX))
            throw std::runtime_error("the version of " + name + " is out of range");
        return static_cast<int>(v);
    }
    // Negative whole numbers arrive here. Going through double loses nothing that matters, since a
    // double holds each 32-bit integer exactly and larger magnitudes still fail the range check.
    if (value.is_number_integer()) return inRange(static_cast<double>(value.get<long long>()));
    // Rounding happens before the range check: 2.5 gives 2, 3.5 gives 4, and 2147483647.4 is
    // accepted as 2147483647.
    if (value.is_number_float()) return inRange(std::nearbyint(value.get<double>()));
    if (value.is_string()) {
        std::string_view text = value.get_ref<const std::string&>();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        // from_chars accepts a leading minus but not a plus, so the plus is dropped by hand.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        long long v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The parse has to consume the whole trimmed text. For "12a" it stops at the "a" and for
        // "1.5" at the dot, so both are refused instead of being read as 12 and 1.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            throw std::runtime_error("the version of " + name + " is not a number");
        return inRange(static_cast<double>(v));
    }
    throw std::runtime_error("the version of " + name + " is not a number");
}

// Keeps empty pieces, so n separators give n + 1 pieces: "a:1" gives two, "a:1:2" three, "a;"
// gives "a" and "", and empty text gives one empty piece. OnlineSettingsDownloaded relies on these
// counts to detect malformed entries.
std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        out.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// A decimal 32-bit integer and nothing else.
bool parseVersion(const std::string& s, int& out) {
    if (s.empty()) return false;
    try {
        std::size_t used = 0;
        // stoll throws when there are no digits or the number overflows long long, and the catch
        // below turns both into false. It stops quietly at trailing text, so "12a" yields 12 with
        // used at 2, which the size comparison then refuses. The output is written only on
        // success.
        const long long v = std::stoll(s, &used, 10);
        if (used != s.size() || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

AssetBundleVersionControl& AssetBundleVersionControl::Instance() {
    // The settings outlive this object (its destructor unsubscribes from them, at exit too): they are
    // made first, so they are destroyed after it.
    OnlineSettings::instance();
    auto& slot = instanceSlot();
    if (!slot) {
        // The slot is filled before Initialize runs, so code reached from Initialize that asks for
        // the instance gets this object and does not start building a second one. Plain new is
        // used because make_unique cannot reach the private constructor.
        slot.reset(new AssetBundleVersionControl());
        slot->Initialize();
    }
    return *slot;
}

// The settings handler captures this object, so it must be removed before the object goes. A
// connection of 0 means that Initialize never got as far as subscribing. The festival
// subscriptions are scoped and end with their vector.
AssetBundleVersionControl::~AssetBundleVersionControl() {
    if (_settingsConnection != 0)
        OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(_settingsConnection);
}

void AssetBundleVersionControl::ResetForTesting() {
    instanceSlot().reset();
}

std::optional<AssetBundleVersionMap> AssetBundleVersionControl::ReadManifest(const std::string& path) {
    try {
        // The path carries no extension; a manifest may be stored as .json or .txt, and one of the
        // two is enough.
        if (!eng::Resources::exists(path, ".json") && !eng::Resources::exists(path, ".txt")) {
            LogError("Attempt to load " + path + " from resources failed.");
            LogError("Unable to read " + path);
            return std::nullopt;
        }
        auto text = eng::Resources::loadText(path);
        if (!text) throw std::runtime_error("the resource could not be read");
        // Members keep their written order: the available map and its file follow it.
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text, nullptr, false);
        AssetBundleVersionMap map;
        // Parsing runs with exceptions turned off, so malformed JSON arrives here as a discarded
        // value, which is not an object. Such text gives an empty map, which Initialize accepts as
        // a manifest that was read. A missing resource or a bad version value gives nullopt
        // instead, which can stop a rebuild.
        if (!j.is_object()) {
            LogError("Deserialized JSon is null. Returning empty manifest.");
            return map;
        }
        for (const auto& [name, value] : j.items()) map.Set(name, ToVersion(name, value));
        return map;
    } catch (const std::exception& e) {
        LogError("Exception caught attempting to load " + path + ":" + e.what());
        LogError("Unable to read " + path);
        return std::nullopt;
    }
}

void AssetBundleVersionControl::Initialize() {
    if (_initialized) return;
    const std::string folder = AssetBundleCache::UserDataFolder() + "/" + VERSION_INFO_SAVE_PATH;
    _versionInfoFilePath = folder + "/" + VERSION_INFO_FILE_NAME;
    std::error_code ec;
    // An error is not handled here; if the folder cannot be made, the later write in
    // SaveVersionInfo fails and logs it.
    fs::create_directories(folder, ec);

    const std::string manifests =
        std::string(ASSET_BUNDLE_MANIFESTS_RESOURCES_PATH) + MANIFESTS_ANDROID_FOLDER + "/";
    auto shipped = ReadManifest(manifests + SHIPPED_BUNDLE_DATA_FILENAME);
    auto downloadable = ReadManifest(manifests + DOWNLOADABLE_BUNDLE_DATA_FILENAME);
    if (shipped) _shippedBundlesData = *shipped;
    if (downloadable) _downloadableBundlesData = *downloadable;

    const std::string lastSeen = eng::Prefs::getString("lastSeenBundleVersionKey", "");
    // The saved file is reused only when the remembered application version equals the running
    // one. With no remembered version, or a different one, the manifests of this build decide
    // again.
    if (lastSeen.empty() || lastSeen != DeviceUtility::GetBundleVersion()) {
        PlayerInfo& player = PlayerInfo::Instance();
        // Stores the overall bundles version from the settings, or 1 when they have none. Unlike
        // the update in OnlineSettingsDownloaded, this can also lower the stored number. It is
        // saved before the manifests are checked, so it stays even if initialisation stops below.
        player.DailyRecords().LatestAvailableAssetBundlesVersion(OnlineSettings::instance().GetValue(
            ONLINE_SETTINGS_BUNDLES_VERSION_KEY, DEFAULT_BUNDLES_VERSION));
        player.SaveIfDirty();
        // Both manifests are needed for a rebuild. Returning here leaves initialized() false, the
        // needed set empty and no handlers registered, so a further Initialize call would start
        // from the top.
        if (!shipped || !downloadable) {
            LogError("Unable to read manifests. Aborting initialization.");
            return;
        }
        RebuildAvailableFromManifests();
    } else {
        std::ifstream in(_versionInfoFilePath, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            _availableBundlesData = AssetBundleManager::ParseAssetBundleVersionData(ss.str());
        } else {
            LogError(
                "Attempting to load saved version info, however the file does not exist.Recreating version "
                "info "
                "from manifests.");
            RebuildAvailableFromManifests();
        }
    }
    // Needs the shipped map loaded above, because only bundles found there can enter the set.
    BuildNeededSet();
    // Subscribed after the available map is in place, since the handler compares offered versions
    // with that map and writes it to the file.
    _settingsConnection = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { OnlineSettingsDownloaded(); });
    for (eng::Event<>* events : {&TGEventsManagerController::OnTGEventStartedHandler(),
                                 &TGEventsManagerController::OnTGEventFinishedHandler(),
                                 &TGEventsManagerController::OnTGEventChangedHandler()})
        _subscriptions.push_back(events->subscribeScoped([this] { _eventsChanged = true; }));
    _initialized = true;
}

void AssetBundleVersionControl::RebuildAvailableFromManifests() {
    std::error_code ec;
    // The old file goes first. If the save at the end then fails, the next start finds no file and
    // rebuilds, instead of loading versions that belong to an earlier state.
    fs::remove(_versionInfoFilePath, ec);
    _availableBundlesData = _shippedBundlesData;
    // The higher version wins for each name: shipped 3 and downloadable 5 give 5, shipped 5 and
    // downloadable 3 stay at 5. Names found only in the downloadable manifest are appended after
    // the shipped ones, whatever their version.
    for (const auto& [name, version] : _downloadableBundlesData) {
        int current = 0;
        if (!_availableBundlesData.TryGet(name, current) || version > current)
            _availableBundlesData.Set(name, version);
    }
    SaveVersionInfo();
}

void AssetBundleVersionControl::SaveVersionInfo() const {
    if (_versionInfoFilePath.empty()) return;
    // The text goes to a temporary file that is then renamed over the real one, so a failed write
    // leaves the previous file as it was. The inner block closes the stream before the rename.
    const std::string tmp = _versionInfoFilePath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << AssetBundleManager::SerializeAssetBundleVersionData(_availableBundlesData);
        if (!out) {
            LogError("Could not write " + _versionInfoFilePath);
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, _versionInfoFilePath, ec);
    if (ec) LogError("Could not write " + _versionInfoFilePath + ": " + ec.message());
}

// Starts from nothing each time, so bundles of an event that has ended drop out. The pre-cache
// characters come first, then those of the running event.
void AssetBundleVersionControl::BuildNeededSet() {
    _neededBundles.Clear();
    auto addCharacter = [this](Characters::CharacterType t) {
        for (const std::string& name : Factories::Instance().GetReferencedAssetBundleNames(t)) {
            int shipped = 0;
            // Referenced bundles missing from the shipped manifest are skipped, as there is no
            // shipped copy to unpack. A bundle shared by several characters is entered once, at
            // its first position.
            if (_shippedBundlesData.TryGet(name, shipped) && !_neededBundles.Contains(name))
                _neededBundles.Set(name, shipped);
        }
    };
    for (const auto& entry : CharacterScreenManager::Instance().GetPreCacheCharacterList())
        addCharacter(entry.first);
    TGEventsManagerController& events = TGEventsManagerController::instance();
    if (!events.GetActiveEventManager(TGEventType::None)) return;
    // The first two event types concern one character, which may be absent, while a name event can
    // bring several. Other types add nothing to the pre-cache list.
    switch (TGEventsManagerController::ActiveEventType()) {
        case TGEventType::ExpiredLimitedCharacter:
        case TGEventType::CharacterDay:
            if (auto c = TGEventsManagerController::GetEventCharacter()) addCharacter(*c);
            break;
        case TGEventType::CharacterName:
            if (auto* m = events.GetTypeOfActiveEventManager<CharacterNameEventManager>())
                for (Characters::CharacterType c : m->GetCharactersToDisplay()) addCharacter(c);
            break;
        default:
            break;
    }
}

// Returns -1 for a bundle that is not in the map.
int AssetBundleVersionControl::GetLatestVersionForBundle(std::string_view bundleName) const {
    return _availableBundlesData.Get(bundleName, -1);
}

int AssetBundleVersionControl::GetAvailableShippedVersionForBundle(std::string_view bundleName) const {
    return _shippedBundlesData.Get(bundleName, -1);
}

bool AssetBundleVersionControl::IsBundleVersionShipped(std::string_view bundleName, int version) const {
    int shipped = 0;
    // Uses TryGet because Get answers -1 for an unknown name, which would make an absent bundle
    // match a query for version -1.
    return _shippedBundlesData.TryGet(bundleName, shipped) && shipped == version;
}

// The event handlers only set a flag, so the rebuild happens here, when somebody asks. The result
// refers to the member itself, which a later call may clear and refill; do not keep iterators into
// it across calls.
const AssetBundleVersionMap& AssetBundleVersionControl::GetNeededBundles() {
    if (_eventsChanged) BuildNeededSet();
    return _neededBundles;
}

int AssetBundleVersionControl::GetCurrentlyAvailableBundleVersion() const {
    return PlayerInfo::Instance().DailyRecords().LatestAvailableAssetBundlesVersion();
}

void AssetBundleVersionControl::OnlineSettingsDownloaded() {
    OnlineSettings& settings = OnlineSettings::instance();
    if (!settings.HasValue(ONLINE_SETTINGS_BUNDLES_VERSION_KEY)) return;
    PlayerInfo& player = PlayerInfo::Instance();
    const int current = player.DailyRecords().LatestAvailableAssetBundlesVersion();
    const int offered = settings.GetValue(ONLINE_SETTINGS_BUNDLES_VERSION_KEY, current);
    // The stored number only rises here: with 7 stored, an offer of 9 is taken and an offer of 5
    // is ignored.
    if (offered > current) player.DailyRecords().LatestAvailableAssetBundlesVersion(offered);
    player.SaveIfDirty();

    if (!settings.HasValue(ONLINE_SETTINGS_UPDATED_ASSET_BUNDLES)) return;
    const std::string text = settings.GetValue(ONLINE_SETTINGS_UPDATED_ASSET_BUNDLES, std::string());
    std::vector<std::pair<std::string, int>> list;
    if (!text.empty()) {
        // The whole list is parsed before anything is applied, so one bad entry leaves the
        // available map untouched. "a:3;b:5" gives two entries, while "a:3;b:5;" is refused as a
        // whole because its last piece is empty and has no separator.
        for (const std::string& piece : split(text, UPDATED_BUNDLE_SEPARATOR)) {
            const auto parts = split(piece, UPDATED_BUNDLE_VALUE_SEPARATOR);
            int version = 0;
            // A version that is not a decimal integer is as malformed as a missing separator.
            if (parts.size() != 2 || !parseVersion(parts[1], version)) {
                LogError("Updated bundle data formatting is wrong. Aborting bundle data update.");
                list.clear();
                return;
            }
            list.emplace_back(parts[0], version);
        }
    }
    if (list.empty()) return;
    // Only bundles already in the map can change, and only upwards: with version 4 known, 6
    // replaces it, 4 and 3 do not, and an unknown name is ignored.
    for (const auto& [name, version] : list) {
        int known = 0;
        if (_availableBundlesData.TryGet(name, known) && version > known)
            _availableBundlesData.Set(name, version);
    }
    // Saved before the event fires, so listeners run after the attempt to write the new versions.
    // Both steps also happen when no entry raised a version.
    SaveVersionInfo();
    OnDownloadableAssetBundlesUpdated.invoke();
}
