/*
 * Fetches the settings document from the game server, verifies it, caches it and answers typed
 * questions about it. DownloadNow starts a routine that posts a form and waits; Finish then
 * replaces the table and saves it if the reply passes its checksum, and runs the follow-up steps
 * whether or not it did. Those steps carry values on into Globals and the game's hooks. The
 * lookups share one table of text, parsed anew on each read, and the properties at the end combine
 * it with the edition, SIM state and hooks at the moment of the call. The double-coin window is
 * the exception: it is kept after its first read.
 */
#include "data/settings/OnlineSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include "data/device/DeviceUtility.h"
#include "data/device/PublisherSdk.h"
#include "data/settings/CultureNumbers.h"
#include "data/settings/OnlineSettingsHooks.h"
#include "data/store/BuildKeys.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/WebTransfer.h"
#include "engine/platform/Device.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/core/ScreenState.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/StringUtility.h"
#include "framework/util/EnumNames.h"

using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;

namespace {
using Edition = PublisherSdk::Edition;
bool edition(Edition e) {
    return PublisherSdk::current().isEdition(e);
}
OnlineSettingsHooks& game() {
    return OnlineSettingsHooks::current();
}

// The result is a view into the caller's text, so it must not outlive it. The casts matter because
// isspace is undefined for negative char values, such as bytes of UTF-8 text on many platforms.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Empty pieces are kept and there is at least one piece: "" gives one empty piece and "a;;b" gives
// three. Callers rely on this when they index parts[0] without a size check.
std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(sep, start);
        out.emplace_back(
            s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// A local date as the number yyyyMMdd, the form in which the server writes its day bounds.
int32_t DateNumber(Tovrik::DateTime t) {
    // 5 March 2024 becomes 20240305. Such numbers order as the dates do, so day ranges can be
    // tested with plain comparisons.
    return t.Year() * 10000 + t.Month() * 100 + t.Day();
}
double TodayNumber() {
    return DateNumber(ProfileClock::NowLocal());
}

// Day bounds go to the offer as whole numbers, as the server wrote them.
std::string DecimalText(double v) {
    // The range test comes first because converting a double outside the int64_t range is
    // undefined. 20240305.0 gives "20240305" with no decimal point; fractions, huge values and NaN
    // go to FormatDouble.
    if (v >= -1e15 && v <= 1e15 && v == static_cast<double>(static_cast<int64_t>(v)))
        return std::to_string(static_cast<int64_t>(v));
    return ProfileClock::FormatDouble(v);
}

// "yyyyMMdd" as a date at midnight: the number's decimal text is exactly eight digits.
std::optional<Tovrik::DateTime> DateFromNumber(int32_t n) {
    // This also catches 0, the default the package dates pass for a missing key.
    if (n < 10000000 || n > 99999999) return std::nullopt;
    // 20240305 splits into 2024, then 202403 % 100 = 3, then 5.
    return Tovrik::DateTime::TryFromParts(n / 10000, n / 100 % 100, n % 100);
}

// "h:mm" or "h:mm:ss" within one day.
std::optional<Tovrik::TimeSpan> ParseTimeOfDay(std::string_view text) {
    auto parts = Globals::Split(trim(text), ':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int fields[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    for (size_t i = 0; i < parts.size(); ++i) {
        auto v = Globals::TryParseInt(parts[i]);
        // Each field has its own upper limit, so "24:00" is refused, and a blank field is refused
        // instead of counting as 0.
        if (!v || *v < 0 || *v > limits[i] || trim(parts[i]).empty()) return std::nullopt;
        fields[i] = *v;
    }
    // Seconds stay 0 when just two fields were given: "7:05" becomes 7 hours, 5 minutes, 0
    // seconds.
    return Tovrik::TimeSpan::FromParts(0, fields[0], fields[1], fields[2]);
}

}  // namespace

// The empty component that hosts the download routine, so the routine belongs to no screen or scene.
class OnlineSettingsDownloader : public eng::Script {};

// A coroutine: the form and the request live in its frame while it waits, and its last step hands
// the result to Finish, which clears the downloading flag.
eng::Routine OnlineSettings::DownloadRoutine() {
    const net::FormFields form = {
        {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
        {"t", PublisherSdk::current().channelId()},
        {"userid", PublisherSdk::current().userId()},
        {"operator", game().lastPayType()}};
    auto request = net::WebTransfer::postForm(Globals::BASE_URL() + std::string(OnlineSettings::URL), form);
    // Wait for the reply, for at most MAX_POLLS seconds of game time: a server that never answers must
    // not hold the download open, which would refuse every later one.
    const float started = eng::Time::time();
    while (!request->isDone()) {
        co_yield eng::NextFrame{};
        // isDone is asked again after the frame, so a reply that arrives in the same frame as the
        // time limit still counts. On a timeout the loop ends with isDone false, and Finish then
        // rejects the text.
        if (!request->isDone() && eng::Time::time() - started >= OnlineSettings::MAX_POLLS) {
            CDebugLog::instance().CDLog("onlinesetting---------- timeout");
            break;
        }
    }
    // After the wait, look the store up again rather than holding it across frames.
    OnlineSettings::instance().Finish(request->error(), request->text(), request->isDone());
}

OnlineSettings& OnlineSettings::instance() {
    // Made on first use and not deleted, so references to it stay valid while other statics are
    // torn down at exit.
    static OnlineSettings* settings = new OnlineSettings();
    return *settings;
}

// The switch installed here calls instance(), so it must not be asked before this constructor
// returns: that would re-enter the initialisation of the same static.
OnlineSettings::OnlineSettings() {
    LoadFromFile();
    // The debug log asks the settings' switch on every call.
    CDebugLog::SetSettingsSwitch([] { return OnlineSettings::instance().showDebug(); });
}

void OnlineSettings::ResetForTests() {
    OnlineSettings& s = instance();
    // The node goes before the reference is dropped, because downloader_ is the handle through
    // which it is found.
    if (s.downloader_) eng::World::current().destroyNow(*s.downloader_.get());
    s.downloader_.reset();
    s._isDownloading = false;
    s._settings.clear();
    // A fresh event drops all registrations at once; connections handed out earlier belong to the
    // old one.
    s._onFinishedDownloadingOnlineSettingsHandler = std::make_unique<eng::Event<>>();
    Globals::PayTypeList.clear();
    Globals::specialPhoneList.clear();
    Globals::noHeatedPhoneList.clear();
    Globals::ShouldShowConfirm = false;
    s.hasInit = false;
    s.springFestivalDoubleCoin_Start_.reset();
    s.springFestivalDoubleCoin_End_.reset();
    // Loading comes last because a missing or unreadable cache leaves the table as it stands,
    // which is empty after the clear above.
    s.LoadFromFile();
}

std::string OnlineSettings::CachePath() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetSavePath() + "/onlinesettings";
}

void OnlineSettings::LoadFromFile() {
    try {
        const std::string payload = FileUtil::Load(CachePath(), BuildKeys::Get(BuildKeys::kOnlineSettings));
        BinaryReader reader(payload);
        // The number must still be read, since it moves the reader on to the dictionary.
        // SaveToFile writes the two in the same order.
        reader.ReadInt32();  // format version, not checked
        // settings are only ever looked up by key, so the cache's order need not survive here
        const auto table = FileUtil::ReadStringStringDictionary(reader);
        // Assigned after the whole dictionary has been read, so an exception on the way leaves the
        // table untouched.
        _settings = Table(table.begin(), table.end());
    } catch (const std::exception&) {
        // No cache yet, or every copy damaged: start empty, silently.
    }
}

// A failed save is logged and goes no further: the new table stays in force for this run, and the
// next start loads whatever the cache then holds.
void OnlineSettings::SaveToFile() {
    try {
        BinaryWriter writer;
        writer.WriteInt32(FILEFORMAT_VERSION);
        FileUtil::WriteStringStringDictionary(writer, _settings);
        FileUtil::Save(CachePath(), writer.buffer(), BuildKeys::Get(BuildKeys::kOnlineSettings));
    } catch (const std::exception& e) {
        CDebugLog::instance().CDELog(std::string("Failed to save OnlineSettings to file: ") + e.what());
    }
}

// The typed lookups parse the stored text where it stands: a copy of it per lookup was heap traffic
// for callers that ask inside a frame.
int32_t OnlineSettings::GetValue(std::string_view key, int32_t defaultValue) const {
    // The type of the default picks the overload, which is why callers write int32_t{0} or 0.0:
    // the same stored text is parsed as an integer in one case and as a decimal in the other.
    const std::string* v = Find(key);
    return v ? Globals::TryParseInt(*v).value_or(defaultValue) : defaultValue;
}

// A string literal as default would convert to bool and land here, were it not for the const char*
// overload in the header.
bool OnlineSettings::GetValue(std::string_view key, bool defaultValue) const {
    const std::string* v = Find(key);
    return v ? Globals::TryParseBool(*v).value_or(defaultValue) : defaultValue;
}

double OnlineSettings::GetValue(std::string_view key, double defaultValue) const {
    const std::string* v = Find(key);
    return v ? CultureNumbers::ParseDouble(*v).value_or(defaultValue) : defaultValue;
}

float OnlineSettings::GetValue(std::string_view key, float defaultValue) const {
    const std::string* v = Find(key);
    return v ? CultureNumbers::ParseFloat(*v).value_or(defaultValue) : defaultValue;
}

std::string OnlineSettings::GetValue(std::string_view key, const std::string& defaultValue) const {
    const std::string* v = Find(key);
    return v ? *v : defaultValue;
}

const std::string* OnlineSettings::Find(std::string_view key) const {
    // The table's transparent comparison lets a string_view search it directly. The pointer that
    // results holds until the table is next replaced, so it should not be kept across frames.
    const auto it = _settings.find(key);
    return it == _settings.end() ? nullptr : &it->second;
}

// Tells a missing key from an empty value, which the defaults cannot do; valueString is left alone
// when the key is missing.
bool OnlineSettings::TryGetValue(std::string_view key, std::string& valueString) const {
    const std::string* v = Find(key);
    if (!v) return false;
    valueString = *v;
    return true;
}

bool OnlineSettings::HasValue(std::string_view key) const {
    return Find(key) != nullptr;
}

eng::Connection OnlineSettings::AddOnFinishedDownloadingOnlineSettingsHandler(Handler handler) {
    return _onFinishedDownloadingOnlineSettingsHandler->subscribe(std::move(handler));
}

void OnlineSettings::RemoveOnFinishedDownloadingOnlineSettingsHandler(eng::Connection id) {
    _onFinishedDownloadingOnlineSettingsHandler->unsubscribe(id);
}

bool OnlineSettings::getRestoreGift(int32_t& coinNum, int32_t& keyNum) const {
    coinNum = 0;
    keyNum = 0;
    auto parts = split(GetValue("RestorePurchase", std::string()), ';');
    // "100;5" gives 100 coins and 5 keys. A missing key splits into one empty piece and "100;5;"
    // into three, so both are refused.
    if (parts.size() != 2) return false;
    auto c = Globals::TryParseInt(parts[0]);
    auto k = Globals::TryParseInt(parts[1]);
    // Both numbers are checked before either output is set, so a half-readable gift leaves both at
    // 0.
    if (!c || !k) return false;
    coinNum = *c;
    keyNum = *k;
    return true;
}

namespace {
// The characters that end the checksum line of a settings reply.
constexpr std::string_view LINEBREAK_CHARS = "\n\r";
}  // namespace

bool OnlineSettings::ValidateChecksum(std::string_view response) {
    const size_t br = response.find_first_of(LINEBREAK_CHARS);
    // A reply without a line break has no body to check, and one that starts with a break claims
    // no checksum.
    if (br == std::string_view::npos || br == 0) return false;
    const std::string_view claimed = trim(response.substr(0, br));
    // For a "\r\n" ending the cut falls after "\r", and trim removes the "\n" left over. White
    // space around the body is therefore no part of what is summed.
    const std::string_view body = trim(response.substr(br + 1));
    return EqualsIgnoreCase(claimed, game().checksum(body));
}

OnlineSettings::Table OnlineSettings::Parse(std::string_view text) {
    // The property-text reader: it stops at an escaped "[" (the rest is the last value), as the
    // social replies' reader does.
    const auto props = Tovrik::Common::StringUtility::ParseProperties(text);
    Table out;
    // If props names a key more than once, the last value stands.
    for (const auto& [key, value] : props) out.insert_or_assign(key, value);
    return out;
}

void OnlineSettings::DownloadNow() {
    if (_isDownloading) {
        CDebugLog::instance().CDWLog("OnlineSettings.DownloadNow(): Already downloading");
        return;
    }
    // Set before the routine starts, so further calls are refused from here until Finish clears
    // it.
    _isDownloading = true;
    eng::World& world = eng::World::current();
    // Finish normally destroys the node and resets the reference, so this deals with a node left
    // behind.
    if (downloader_) world.destroyNow(*downloader_.get());
    eng::Node& node = world.create("OnlineSettingsDownloader");
    // A scene change must not take the node and its routine away: Finish would not run, the flag
    // would stay set and later downloads would be refused.
    world.keepAcrossScenes(node);
    // Stored before the routine starts, because Finish finds the node to destroy through this
    // reference.
    downloader_ = eng::Ref<eng::Node>(node);
    node.add<OnlineSettingsDownloader>().startRoutine(DownloadRoutine(), "download");
}

void OnlineSettings::Finish(const std::string& error, const std::string& text, bool done) {
    if (!error.empty()) {
        CDebugLog::instance().CDWLog("OnlineSettings download failed: " + error);
    } else {
        try {
            const std::string downloaded = "OnlineSettings downloaded succesfully. Raw text: " + text;
            eng::Log::info(downloaded);
            CDebugLog::instance().CDELog(downloaded);
            // An unfinished request has no complete reply: it cannot pass the check.
            if (done && ValidateChecksum(text)) {
                // If Parse throws, the assignment does not happen and the old table stays. The new
                // one must be in place before SaveToFile, which writes _settings.
                _settings = Parse(text);
                SaveToFile();
            } else {
                CDebugLog::instance().CDELog("OnlineSettings checksum verification failed");
            }
        } catch (const std::exception& e) {
            CDebugLog::instance().CDELog(std::string("OnlineSettings  download failed: ") + e.what());
        }
    }
    // Reached after a transfer error, a failed checksum and a success alike; in the first two
    // cases the steps work with the table already in force.
    RunFollowUpSteps();
    // Finish runs inside the routine that this node hosts, so it uses destroy here and not the
    // destroyNow that DownloadNow applies to an old node.
    if (downloader_) eng::World::current().destroy(*downloader_.get());
    downloader_.reset();
    // Cleared last, so a handler that calls DownloadNow from within the follow-up steps is still
    // refused.
    _isDownloading = false;
}

void OnlineSettings::RunFollowUpSteps() {
    // In order; a failing step ends the list there (the download is still closed by Finish).
    try {
        // Handlers run first: they see the current table, but Globals has not yet taken over this
        // document's values.
        _onFinishedDownloadingOnlineSettingsHandler->invoke();
        // splitPayType: the payment methods gather what every document names.
        if (std::string value; TryGetValue("PaymentSecondFirm", value)) {
            auto parts = split(value, ';');
            // split gives at least one piece, so parts[0] exists even for an empty value.
            auto confirm = Globals::TryParseBool(parts[0]);
            if (!confirm) return;  // not "True" or "False": the steps end here
            Globals::ShouldShowConfirm = *confirm;
            // Piece 0 is the confirm flag, so the methods start at 1: "True;79;31" sets the flag
            // and appends "79" and "31".
            for (size_t i = 1; i < parts.size(); ++i) Globals::PayTypeList.push_back(std::move(parts[i]));
        }
        // The catalogue's unlock rules follow the new switches.
        if (IsFacebookCharacterOn() && game().catalogue) game().catalogue();
        // This hook depends on no switch, unlike its neighbours; a hook that is not set is
        // skipped.
        if (game().firstCharge) game().firstCharge();
        if (GoldKey() && game().goldKey) game().goldKey();
        // The shop's product data follows the new switches.
        if (isChangeInAppData() && game().inAppData) game().inAppData();
        // setSpecialPhones: the model checks run here and when the SDK reports the phone model,
        // whichever comes last.
        if (auto v = SpecialPhoneList(); !v.empty()) {
            for (auto& piece : split(v, '#')) Globals::specialPhoneList.push_back(std::move(piece));
            // Runs after the list is filled, since the check is about the names just added.
            Globals::SetSpecialPhoneThirdPayment();
        }
        if (auto v = NoHeatedPhoneList(); !v.empty()) {
            for (auto& piece : split(v, '#')) Globals::noHeatedPhoneList.push_back(std::move(piece));
            Globals::SetNoHeatedPhone();
        }
        // The answer is not used here; the call matters because it can hand a new offer to
        // fetchAppDL.
        ShowAppDLAd();
        CDebugLog::instance().CDLog(std::string("ShowAppDLAd--") + (ShowAppDLAd() ? "True" : "False"));
    } catch (const std::exception& e) {
        // A step that throws ends the steps there too.
        eng::Log::error(std::string("OnlineSettings: a follow-up step failed: ") + e.what());
    }
}

bool OnlineSettings::NewSecondConfirm() const {
    // The edition supplies just the default: a value from the server overrules it either way.
    return GetValue("Shop", edition(Edition::CU));
}
bool OnlineSettings::ShowBigCollider() const {
    // neverBeHeated overrules the server's switch.
    return !Globals::neverBeHeated && GetValue("HotClick", false);
}
bool OnlineSettings::isBBS_forumDize() const {
    if (edition(Edition::CM) || edition(Edition::GOOGLE)) return false;
    if (!GetValue("isBBS_forumDize", false) || !Globals::hasSIM) return false;
    // Asked last, after the edition, the switch and the SIM have all agreed.
    return PublisherSdk::current().serverReachable();
}
bool OnlineSettings::ShowWechatAccount() const {
    return !edition(Edition::OP) && Globals::hasSIM && GetValue("WechatAccount", false);
}
bool OnlineSettings::BoundPhone() const {
    return !edition(Edition::WC) && GetValue("Boundphone", false);
}
bool OnlineSettings::TurnThirdPayment() const {
    return !edition(Edition::Free) && !edition(Edition::GOOGLE) && GetValue("TurnThirdPayment", false);
}
bool OnlineSettings::InviteFriends() const {
    return !edition(Edition::GOOGLE) && GetValue("InviteFriends", false);
}
bool OnlineSettings::ShowReviveBeforeFour() const {
    if (PublisherSdk::current().simCardType() == 0) return false;
    // With the key missing this is on, except in the CM edition. SIM type 0 has already answered
    // false, whatever the server says.
    return GetValue("ShowReviveBeforeFour", !edition(Edition::CM));
}
bool OnlineSettings::IsFirstRevive() const {
    return Globals::hasSIM && (IsFirstRevive1() || IsFirstRevive2());
}
bool OnlineSettings::IsTelecomPay() const {
    if (edition(Edition::GOOGLE) || PublisherSdk::current().simCardType() != 3) return false;
    // Defaults to on, so for SIM type 3 outside the GOOGLE edition the server has to switch it off
    // explicitly.
    return GetValue("TelecomPay", true);
}
bool OnlineSettings::IsPvpOn() const {
    return Globals::hasSIM && GetValue("IsPvpOn", false);
}
bool OnlineSettings::IsFacebookCharacterOn() const {
    // Either source is enough: the shared hasSIM flag or the game's own localSimCard answer.
    if (!Globals::hasSIM && !game().localSimCard()) return false;
    return GetValue("IsFacebookCharacterOn", false);
}
bool OnlineSettings::IsLoginBoxOn() const {
    // The edition picks the key, not the default: OP and VV read "LoginBox", the others
    // "FreeMysteryBox", so the server can switch the two groups separately.
    return GetValue(edition(Edition::OP) || edition(Edition::VV) ? "LoginBox" : "FreeMysteryBox", false);
}
bool OnlineSettings::UnicomRule() const {
    // The SDK's own answer stands in when the document does not name the key.
    return GetValue("UnicomRule", PublisherSdk::current().unicomRule());
}
bool OnlineSettings::HasDebugSystemOn() const {
    if (!GetValue("debugSystem", false)) return false;
    // below 1 is the production server: every channel; a test server only for the test channel
    return PublisherSdk::current().testServer() < 1 || PublisherSdk::current().channelId() == "TEST0000000";
}

bool OnlineSettings::shouldShowRestorePopup() const {
    if (game().parentsModelOn() || !Globals::hasSIM) return false;
    return GetValue("shouldShowRestorePopup", false);
}
bool OnlineSettings::IsHoverboardRMBBuyOn() const {
    return ScreenState::current().topScreen() == "FrontUI" && GetValue("IsHoverboardRMBBuyOn", false);
}
bool OnlineSettings::IsVipOn() const {
    // No settings key is read here: the answer comes from the SIM flag and the listed gift
    // packages.
    return Globals::hasSIM && game().vipPackageListed();
}
bool OnlineSettings::NeedToPop() const {
    if (game().parentsModelOn()) return false;
    return game().thirdPaymentPopsOnNoCoins();
}
bool OnlineSettings::ShowCoinsToBuyHoverboardAd() const {
    return game().coinOffer(3);
}
bool OnlineSettings::ShowCoinsToBuyCharacterAd() const {
    return game().coinOffer(2);
}
bool OnlineSettings::ShowBigWheel() const {
    const double today = TodayNumber();
    // Both end days count: with bounds 20240101 and 20240107 the wheel can show on 20240107 and
    // not on 20240108. A missing end reads as 0, which any present-day date exceeds, so the wheel
    // stays off.
    if (today < GetValue("XMstartTime", 0.0) || today > GetValue("XMEndTime", 0.0)) return false;
    return GetValue("XMspin", false);
}
bool OnlineSettings::ShowAppDLAd() const {
    if (!Globals::hasSIM) return false;
    const double start = GetValue("AppDLSTime", 0.0);
    const double end = GetValue("AppDLETime", 0.0);
    const double today = TodayNumber();
    const bool on = GetValue("AppDLAd", false);
    // As with the wheel, a missing "AppDLETime" reads as 0 and keeps the offer off even when its
    // switch is on.
    if (today < start || today > end) return false;
    const bool taken = game().appDLCoinCollected();
    CDebugLog::instance().CDLog(std::string("HasGetAppDLCoin--") + (taken ? "True" : "False"));
    // A reward already collected ends the offer before the switch is considered, so nothing is
    // fetched for it.
    if (taken) return false;
    if (on) {
        const std::string id = GetValue("AppDLId", std::string());
        // An offer the game already holds is not handed over again, which matters because this
        // method may be asked repeatedly.
        if (game().appDLHeld(id)) return true;
        game().fetchAppDL(id, DecimalText(start), DecimalText(end), GetValue("AppDLImgUrl", std::string()),
                          GetValue("AppDLUrl", std::string()));
    }
    // After fetchAppDL this answers true without waiting for any result of it.
    return on;
}
bool OnlineSettings::IsSpringFestivalDoubleCoin() {
    if (!hasInit) {
        // Set before parsing, so a missing or malformed window is not tried again, and a document
        // that arrives after the first call does not change the window.
        hasInit = true;
        // "19:30-25:00" splits into two pieces; the hour 25 exceeds 23, so the second becomes
        // "23:59" and the window runs from 19:30 to 23:59. Without that step ParseTimeOfDay would
        // refuse the hour.
        auto parts = split(GetValue(IsSpringFestivalDoubleCoinKey, std::string()), '-');
        if (parts.size() != 2) return false;
        // An end past midnight ("25:00") means the end of the day.
        if (auto hour = Globals::TryParseInt(std::string_view(parts[1]).substr(0, parts[1].find(':')));
            hour && *hour > 23)
            parts[1] = "23:59";
        auto start = ParseTimeOfDay(parts[0]);
        auto end = ParseTimeOfDay(parts[1]);
        // Stored as a pair or not at all, so one unreadable end leaves no half-open window.
        if (start && end) {
            springFestivalDoubleCoin_Start_ = start;
            springFestivalDoubleCoin_End_ = end;
        }
    }
    // Later calls come straight here; empty bounds mean the first read found no usable window.
    if (!springFestivalDoubleCoin_Start_ || !springFestivalDoubleCoin_End_) return false;
    return DateTimeFunc::IsInRange(ProfileClock::NowLocal(), *springFestivalDoubleCoin_Start_,
                                   *springFestivalDoubleCoin_End_);
}
Tovrik::DateTime OnlineSettings::ServerTime() const {
    std::string text;
    if (!TryGetValue("share_systime", text)) return Tovrik::DateTime::MinValue();
    // This is the time written in the stored document, so it does not advance between downloads.
    return ProfileClock::ParseDateTime(text).value_or(Tovrik::DateTime::MinValue());
}
std::optional<Tovrik::DateTime> OnlineSettings::NewYearPackageStartTime() const {
    // A missing key reads as 0, which has too few digits for a date and so gives nothing.
    return DateFromNumber(GetValue("NewYearPackageStartTime", int32_t{0}));
}
std::optional<Tovrik::DateTime> OnlineSettings::NewYearPackageEndTime() const {
    return DateFromNumber(GetValue("NewYearPackageEndTime", int32_t{0}));
}
