/*
 * Requests a configuration digest and compares what the reply brings with a JSON table keyed by
 * the kNames strings. A reply key goes through FromName to its kind, the stored digest is read,
 * replaced, and the result raised to listeners. The table is loaded when the singleton is built
 * and written back whole by SetMD5Key.
 */
#include "events/activities/ActivityMD5Manager.h"

#include <exception>

#include "data/device/DeviceUtility.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"

namespace {
// Indexed by the enum's value, so the order must match: readLoginAwardMd5 is 2 and finds
// kNames[2]. The same strings are the request's md5_type, the reply's keys and the saved table's
// keys; renaming one orphans its stored digest.
constexpr std::string_view kNames[] = {"readDrawActMd5", "readNewsMd5", "readLoginAwardMd5",
                                       "readRealPvpMd5"};
}

ActivityMD5Manager& ActivityMD5Manager::Instance() {
    static ActivityMD5Manager m;
    return m;
}

eng::Event<ActivityMD5Type, bool>& ActivityMD5Manager::OnReadMD5KeySuccess() {
    static eng::Event<ActivityMD5Type, bool> e;
    return e;
}

std::string_view ActivityMD5Manager::Name(ActivityMD5Type type) {
    const auto i = static_cast<std::size_t>(type);
    // The unsigned cast lets one test cover both ends: -1 becomes a huge index and, like 4, yields
    // an empty name.
    return i < std::size(kNames) ? kNames[i] : std::string_view{};
}

std::optional<ActivityMD5Type> ActivityMD5Manager::FromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) return static_cast<ActivityMD5Type>(i);
    return std::nullopt;
}

void ActivityMD5Manager::CheckHasUpdate(ActivityMD5Type type) {
    const std::string user = Corvala::_userid();
    const std::string channel = Corvala::ChannelId();
    const std::string name(Name(type));
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/readActMd5";
    request.wwwform = {{"userid", user}, {"t", channel}, {"md5_type", name}, {"version", version}};
    // The same four values as the form, in the same order.
    request.checksumArray = {user, channel, name, version};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& result) {
            if (!result.succeeded() || !result.jsonData) return;
            // Goes through Instance() and captures nothing, so the callback does not depend on
            // anything local to the request.
            Instance().OnCheckHasUpdateCallback(*result.jsonData);
        });
}

void ActivityMD5Manager::OnCheckHasUpdateCallback(const MyJsonData::Json& reply) {
    try {
        if (MyJsonData::GetInt(reply, "code") != 0) return;
        const MyJsonData::Json* data = MyJsonData::GetDictionary(reply, "data");
        if (!data) return;
        for (const auto& [key, value] : data->items()) {
            const std::optional<ActivityMD5Type> type = FromName(key);
            // Without a listener the digest is not stored, so a later check still sees the change.
            // Tested per key, as a listener may leave during a raise.
            if (!type || OnReadMD5KeySuccess().empty()) continue;
            const std::string digest = MyJsonData::TextForm(value);
            // Must be read before SetMD5Key, or every digest would compare equal. Stored "ab" and
            // received "ab" gives true; nothing stored gives false.
            const std::string before = GetMD5Key(*type);
            const bool same = !before.empty() && before == digest;
            SetMD5Key(*type, digest);
            OnReadMD5KeySuccess().invoke(*type, same);
        }
    } catch (const std::exception& e) {
        // Kinds handled before a throw keep their new digests, as each is saved in its own turn.
        CDebugLog::instance().CDELog(std::string("ActivityMD5Manager reply: ") + e.what());
    }
}

std::string ActivityMD5Manager::GetMD5Key(ActivityMD5Type type) const {
    const MyJsonData::Json* v = MyJsonData::Find(m_activityMD5Kyes, Name(type));
    return v ? MyJsonData::TextForm(*v) : std::string{};
}

void ActivityMD5Manager::SetMD5Key(ActivityMD5Type type, const std::string& value) {
    m_activityMD5Kyes[std::string(Name(type))] = value;
    SaveData();
}

void ActivityMD5Manager::LoadData() {
    // Cleared first, so the early returns below leave an empty table, not the previous one.
    m_activityMD5Kyes = MyJsonData::Json::object();
    const std::string& text = PlayerInfo::Instance().Events().ActivityMD5Keys();
    if (text.empty()) return;
    std::optional<MyJsonData::Json> stored = MyJsonData::Parse(text);
    // A table that is not an object (a damaged or foreign value) holds no digests.
    if (!stored || !stored->is_object()) return;
    // Values are turned into text, and keys outside kNames are kept and saved again.
    for (const auto& [key, value] : stored->items()) m_activityMD5Kyes[key] = MyJsonData::TextForm(value);
}

void ActivityMD5Manager::SaveData() {
    PlayerInfo::Instance().Events().ActivityMD5Keys(m_activityMD5Kyes.dump());
}
