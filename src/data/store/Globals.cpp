#include "data/store/Globals.h"

#include "engine/core/Log.h"

#include <cctype>
#include <regex>
#include <stdexcept>
#include <unordered_map>

#include "data/device/DeviceUtility.h"
#include "data/device/PublisherSdk.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/BuildKeys.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"

namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace

const std::string& Globals::BASE_URL() {
    // Tests and local servers point every request at a loopback host.
    if (!BaseUrlOverride.empty()) return BaseUrlOverride;
    // Every request starts from its base address: each mode's text is made once, not per request.
    static const std::string byMode[] = {BASE_URL_ForMode(1), BASE_URL_ForMode(-1), BASE_URL_ForMode(2),
                                         BASE_URL_ForMode(3), BASE_URL_ForMode(0)};
    switch (PublisherSdk::current().testServer()) {
        case 1:
            return byMode[0];
        case -1:
            return byMode[1];
        case 2:
            return byMode[2];
        case 3:
            return byMode[3];
        default:
            return byMode[4];
    }
}

namespace {
// Made while the program's statics are made, before any SDK has reported a server mode.
const std::string kDailyQuestUrlAtStart =
    Globals::BASE_URL_ForMode(PublisherSdk::current().testServer()) + "/task/daily";
}  // namespace

std::string Globals::DAILY_QUEST_URL() {
    if (!BaseUrlOverride.empty()) return BaseUrlOverride + "/task/daily";
    return kDailyQuestUrlAtStart;
}

std::string Globals::BASE_URL_ForMode(int mode) {
    switch (mode) {
        // The SDK's commitUID flag used to switch the live host to plain HTTP; player data and
        // purchases go to this host, so it stays HTTPS whatever the flag says.
        case 1:
            return std::string(BASE_URL_VELMOR);
        case -1:
            return std::string(BASE_URL_Beta);
        case 2:
            return std::string(BASE_URL_IP);
        case 3:
            return std::string(BASE_URL_FURTHER);
        default:
            return std::string(BASE_URL_TEST);
    }
}

const std::string& Globals::DAILY_QUEST_SECRET() {
    return BuildKeys::Get(BuildKeys::kDailyQuest);
}

std::string Globals::RATING_URL() {
    switch (eng::Application::platform()) {
        case eng::PlatformKind::IPhone:
            return std::string(RATING_URL_IPHONE);
        case eng::PlatformKind::Android:
            return std::string(RATING_URL_ANDROID);
        case eng::PlatformKind::Desktop:
            break;
    }
    return "";
}

int Globals::DaysPassedAt(int64_t localUnixSeconds) {
    constexpr int64_t kStart = 1414627200;  // 2014-10-30 00:00 as local wall time
    if (localUnixSeconds < kStart) return 1;
    return static_cast<int>((localUnixSeconds - kStart) / 86400) + 1;
}

int Globals::DaysPassed() {
    int64_t utcMs = eng::WallClock::nowUtcMs();
    int64_t local = utcMs / 1000 + int64_t{eng::Culture::timeZoneOffsetMinutes(utcMs)} * 60;
    return DaysPassedAt(local);
}

Globals::LogInState Globals::GetLoginState() {
    return facebookLoggedIn() ? LogInState::Facebook : LogInState::Offline;
}

namespace {
// Whether the phone model contains one of the words, walked in order until `flag` is set. An empty
// model matches nothing, and neither does an empty word (a "#" doubled in the setting), which every
// model would otherwise contain.
void markWhenModelContainsAny(const std::vector<std::string>& words, bool& flag) {
    for (const std::string& w : words) {
        if (flag || Globals::phoneModel.empty()) return;
        if (!w.empty() && Globals::phoneModel.find(w) != std::string::npos) flag = true;
    }
}
}  // namespace

void Globals::SetSpecialPhoneThirdPayment() {
    markWhenModelContainsAny(specialPhoneList, isSpecialPhoneForThirdPayment);
}

int32_t Globals::ThirdPayTypeFor(int32_t rememberedPayType, int32_t specialPay) {
    const OnlineSettings& s = OnlineSettings::instance();
    switch (rememberedPayType) {
        case 1:
            return s.WEIXINPAY;
        case 2:
            return s.ALIPAY;
        case 3:
            return specialPay;
        default:
            return s.MESSAGEPAY;
    }
}

void Globals::SetThirdPayType() {
    const int32_t remembered = rememberedThirdPayType ? rememberedThirdPayType() : 0;
    ThirddPayType = ThirdPayTypeFor(remembered, remembered == 3 && specialPayCode ? specialPayCode() : 0);
}

int32_t Globals::GetPhoneNumType(std::string_view phoneNum) {
    if (phoneNum.size() != 11) return SIM_TYPE_UNKNOWN;
    for (const char c : phoneNum)
        if (c < '0' || c > '9') return SIM_TYPE_UNKNOWN;
    static const std::regex mobile(R"(^134[0-8]\d{7}$|^(?:13[5-9]|147|15[0-27-9]|178|18[2-478])\d{8}$)");
    static const std::regex unicom(R"(^(?:13[0-2]|145|15[56]|176|18[56])\d{8}$)");
    static const std::regex telecom(R"(^(?:133|153|177|18[019])\d{8}$)");
    const std::string number(phoneNum);
    if (std::regex_match(number, mobile)) return SIM_TYPE_CMCC;
    if (std::regex_match(number, unicom)) return SIM_TYPE_UNICOM;
    if (std::regex_match(number, telecom)) return SIM_TYPE_TELECOM;
    return SIM_TYPE_UNKNOWN;
}

void Globals::SetNoHeatedPhone() {
    markWhenModelContainsAny(noHeatedPhoneList, neverBeHeated);
}

bool Globals::hasInstallPackage() {
    static bool hasCheck = false, hasInstall = false;
    if (!hasCheck) {
        hasInstall = PublisherSdk::current().weChatInstalled();
        hasCheck = true;
    }
    return hasInstall;
}

std::string Globals::BaseAdUrl() {
    using Tovrik::Plugins::DeviceUtility::DeviceUtility;
    return DeviceUtility::GetExternalSavePath().value_or(DeviceUtility::GetSavePath()) + "/tg/pictures/";
}

void Globals::DestroyAllChildren(eng::Node* go) {
    if (!go) return;
    std::vector<eng::Node*> children;
    children.reserve(go->children().size());
    for (const auto& child : go->children()) children.push_back(child.get());
    for (eng::Node* child : children) go->world().destroy(*child);
}

namespace {
struct AddedAnimationEventInfo {
    eng::Ref<eng::ClipPlayer> animation;
    std::string clipName;
    float time;
    std::string functionName;
};
// What was added for players still alive. A clip keeps its events for the whole process, but an entry
// whose player is gone can never match again (a dead Ref matches no player), so it is dropped: kept, the
// list grew by a run's clips with every character made (each race or run in a fresh scene) and every
// running state's start walked all of them.
std::vector<AddedAnimationEventInfo> addedAnimEvents;
}  // namespace

bool Globals::TryAddAnimationEvent(eng::ClipPlayer& animation, const std::string& clipName,
                                   const eng::ClipEvent& aniEvent) {
    std::erase_if(addedAnimEvents, [](const AddedAnimationEventInfo& a) { return !a.animation; });
    for (const AddedAnimationEventInfo& a : addedAnimEvents)
        if (a.animation == &animation && a.clipName == clipName && a.time == aniEvent.time &&
            a.functionName == aniEvent.functionName)
            return false;
    eng::ClipState* state = animation.state(clipName);
    if (!state) {
        eng::Log::warning("TryAddAnimationEvent: no clip named " + clipName);
        return false;
    }
    addedAnimEvents.push_back(
        {eng::Ref<eng::ClipPlayer>(&animation), clipName, aniEvent.time, aniEvent.functionName});
    state->clip().addEvent(aniEvent);
    return true;
}

std::size_t Globals::RememberedAnimationEventCount() {
    return addedAnimEvents.size();
}

std::optional<int32_t> Globals::TryParseInt(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<bool> Globals::TryParseBool(std::string_view text) {
    std::string t(trim(text));
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::vector<std::string_view> Globals::Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

nlohmann::ordered_map<std::string, std::string> Globals::convertStringToStringStringDictionary(
    std::string_view text) {
    nlohmann::ordered_map<std::string, std::string> out;
    // The ordered table finds a key by a scan of all before it, which made a table of hundreds of
    // entries (a season's purchases) cost their number squared: keys are looked up in a hash index
    // instead, and a repeated key still keeps its first place and takes its last value.
    std::unordered_map<std::string_view, std::size_t> at;
    ReadPairs(text, [&](std::string_view k, std::string_view v) {
        const auto [it, added] = at.try_emplace(k, out.size());
        if (added)
            out.nlohmann::ordered_map<std::string, std::string>::Container::emplace_back(std::string(k),
                                                                                         std::string(v));
        else
            out.nlohmann::ordered_map<std::string, std::string>::Container::operator[](it->second).second =
                std::string(v);
    });
    return out;
}

std::vector<int32_t> Globals::convertAllStringToInt(const std::vector<std::string>& texts) {
    std::vector<int32_t> out;
    for (const auto& t : texts) {
        auto n = TryParseInt(t);
        if (!n) throw std::invalid_argument("Input string was not in a correct format: " + t);
        out.push_back(*n);
    }
    return out;
}

std::vector<bool> Globals::convertAllStringToBool(const std::vector<std::string>& texts) {
    std::vector<bool> out;
    for (const auto& t : texts) {
        auto b = TryParseBool(t);
        if (!b) throw std::invalid_argument("String was not recognized as a valid Boolean: " + t);
        out.push_back(*b);
    }
    return out;
}

std::vector<std::string> Globals::convertAllIntToString(const std::vector<int32_t>& values) {
    std::vector<std::string> out;
    for (int32_t v : values) out.push_back(std::to_string(v));
    return out;
}

std::vector<std::string> Globals::convertAllBoolToString(const std::vector<bool>& values) {
    std::vector<std::string> out;
    for (bool v : values) out.push_back(v ? "True" : "False");
    return out;
}
