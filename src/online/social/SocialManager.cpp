/*
 * Runs the social hub: one component that survives scene changes, signs requests to the game
 * server, registers the player and keeps the local user's state. Callers reach it through
 * instance(), which creates it on demand or gives a detached stand-by when no engine runs. A
 * request goes through StartRequest into a coroutine that signs and posts the items, and its reply
 * returns to a completion function together with the caller's own callback. Registration results
 * feed the player's profile and the preferences, which later decide whether another registration
 * is due.
 */
#include "online/social/SocialManager.h"

#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <random>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/BuildKeys.h"
#include "data/store/Globals.h"
#include "engine/codec/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "framework/text/CDateTime.h"
#include "framework/text/StringUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"

using Tovrik::Common::StringUtility;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

// Folds only the letters A to Z, which is enough for hex digests and does not depend on the
// locale.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The whole text has to be one number: "12a", " 12", "+5", an empty text and a value out of range
// give nothing, while "-3" is accepted.
std::optional<int64_t> parseInt64(std::string_view text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

// The same rule with the 32-bit range, so "2147483648" gives nothing instead of wrapping.
std::optional<int32_t> parseInt32(std::string_view text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

// The current offset of the local time zone from UTC in hours, shortest invariant form ("8", "5.5").
std::string timezoneHours() {
    const Tovrik::TimeSpan offset = Tovrik::CDateTime::TimeZoneOffset(Tovrik::CDateTime::UtcNow());
    // Whole-hour division would lose zones with a half hour: 19800 seconds have to give 5.5.
    const double hours = offset.TotalSeconds() / 3600.0;
    std::array<char, 32> buf{};
    auto [p, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), hours);
    return ec == std::errc() ? std::string(buf.data(), p) : std::string("0");
}

// Registers a handler on the platform's user-id event that removes itself when it runs.
void subscribeOnce(std::function<void()> handler) {
    // The handler needs its own registration id, which exists only after subscribe returns; the
    // shared cell lets it be filled in afterwards.
    auto id = std::make_shared<eng::Connection>(0);
    *id = Corvala::getUserIdHandler().subscribe([id, handler = std::move(handler)] {
        // Unsubscribed first, so the event raised again from inside the handler does not run it a
        // second time.
        Corvala::getUserIdHandler().unsubscribe(*id);
        handler();
    });
}

}  // namespace

// ---- signing ----

const std::string& SocialManager::SECRET() {
    return BuildKeys::Get(BuildKeys::kRequestSalt);
}

std::string SocialManager::GetRandomIdentifier() {
    std::string out;
    GetRandomIdentifierInto(out);
    return out;
}

void SocialManager::GetRandomIdentifierInto(std::string& out) {
    // Its own generator: the run's seeded stream must not be consumed (or made guessable) by requests.
    thread_local std::mt19937 rng{std::random_device{}()};
    // Draws from 0 to 2147483646, so the number has at most ten digits and fits the buffer below.
    std::uniform_int_distribution<int32_t> draw(0, std::numeric_limits<int32_t>::max() - 1);
    // The device id goes straight into `out`, then the draw behind it.
    eng::Device::uniqueIdInto(out);
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, draw(rng)).ptr;
    // to_chars writes no terminating zero, so the end pointer marks how much to append.
    out.append(digits, end);
}

std::string SocialManager::GetSHA1Hash(std::string_view unhashed) {
    // A plain digest without the salt; texts meant for the server's check go through GetChecksum.
    return codec::sha1Hex(unhashed);
}

namespace {
// The calling thread's signing context, made on its first use (which fetches the digest).
codec::Sha1Hasher& SigningHasher() {
    // One per thread, so signing on several threads needs no lock.
    thread_local codec::Sha1Hasher hasher;
    return hasher;
}
}  // namespace

std::string SocialManager::GetChecksum(std::string_view data) {
    // Not joined with the salt first: a signed reply runs to hundreds of kilobytes.
    std::string out;
    GetChecksumInto(data, out);
    return out;
}

void SocialManager::PrepareSigning() {
    // Touching the context moves its creation from the first signature to this call. That holds
    // for the calling thread alone; another thread still makes its own.
    SigningHasher();
}

void SocialManager::GetChecksumInto(std::string_view data, std::string& out) {
    // The digest of the data and the salt one after the other is the digest of their joined text.
    const std::array<uint8_t, 20> digest = SigningHasher().digest({data, SECRET()});
    // Cleared only after the digest is finished, so the data may even be a view into this same
    // string. The 20 bytes then become 40 hex characters.
    out.clear();
    codec::appendHex(out, digest);
}

// Absent items add nothing and leave no mark: "a", nothing and "b" sign the same text as "ab".
std::string SocialManager::GetChecksum(const std::vector<std::optional<std::string>>& data) {
    std::string joined;
    for (const auto& item : data)
        if (item) joined += *item;
    return GetChecksum(joined);
}

std::string SocialManager::ByteArrayToHex(std::string_view bytes) {
    return codec::toHex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, true);
}

// Letter case is ignored, so a digest written in capitals matches too.
bool SocialManager::ChecksumMatches(std::string_view claimed, std::string_view covered) {
    return equalsIgnoreCase(claimed, GetChecksum(covered));
}

std::optional<std::string> SocialManager::VerifiedDocumentBody(std::string_view document) {
    // The document's first line is the checksum and the rest is the body it covers.
    const std::size_t br = document.find_first_of("\r\n");
    // Without a line break, or with an empty first line, there is no checksum to compare, and the
    // document is refused.
    if (br == std::string_view::npos || br == 0) return std::nullopt;
    const std::string claimed = StringUtility::Trim(document.substr(0, br));
    // After "\r\n" the line feed is still at the front here and is trimmed off. The checksum
    // therefore has to be made over the trimmed body.
    std::string body = StringUtility::Trim(document.substr(br + 1));
    if (!ChecksumMatches(claimed, body)) return std::nullopt;
    // The trimmed text is what was checked, so the caller reads exactly what the checksum covers.
    return body;
}

net::Headers SocialManager::GetHeader(std::string_view url) {
    if (url.substr(0, 8) != "https://") {
        eng::Log::error("SocialManager: the access token is sent only over https; not to " +
                        std::string(url));
        // The caller gets no headers at all, so its request would go out without the authorization
        // entry.
        return {};
    }
    return {{"Authorization", "access_token=" + Corvala::access_token()}};
}

// ---- creation ----

void SocialManager::Init() {
    // Repeated calls end here, which lets instance() call this each time.
    if (_instance.get() || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create("SocialManager");
    world.keepAcrossScenes(node);
    node.add<SocialManager>();  // wakes at once: loads the social data file
    // Both wait for the platform user id and run once.
    subscribeOnce([] { SocialManager::instance().FirstTimeGetTopRunRank(); });
    // The handlers ask for the hub when they run and do not hold a pointer, because it may have
    // been destroyed by the time the user id arrives.
    subscribeOnce([] { SocialManager::instance().CallDataRestoreApiWhenGameStarts(); });
}

SocialManager& SocialManager::instance() {
    Init();
    // Init leaves the reference empty when there is no engine; only then is the detached hub used.
    if (SocialManager* hub = _instance.get()) return *hub;
    // No engine (tools, tests of lower layers): a hub that keeps state but sends and stores nothing.
    static SocialManager detached;
    static bool warned = false;
    if (!warned) {
        warned = true;
        eng::Log::warning("SocialManager: no running engine; the social hub is detached");
    }
    // awake does not run for this object, so it gets its default profile here.
    if (!detached._fbProfile) {
        detached._fbProfile = std::make_shared<FacebookProfile>();
        detached._fbProfile->name = Strings::Get(std::string_view("ME"));
    }
    return detached;
}

void SocialManager::awake() {
    // A second hub removes itself before it loads anything, so the social data has one owner.
    if (SocialManager* other = _instance.get(); other && other != this) {
        world().destroy(*this);
        return;
    }
    // Set before loading, so a call to instance() made while Load runs finds this hub.
    _instance = eng::Ref<SocialManager>(this);
    Load();
    _fbProfile = std::make_shared<FacebookProfile>();
    _fbProfile->name = Strings::Get(std::string_view("ME"));
    // The handler captures this hub; the scoped subscription is released in onDestroy so that it
    // cannot be called afterwards.
    pictureSubscription_ = FacebookPictureDownloaded().subscribeScoped(
        [this](const std::shared_ptr<FacebookProfile>& profile) { OnFacebookPhotoDownloaded(profile); });
}

void SocialManager::onDestroy() {
    // A duplicate that destroys itself must not clear the reference to the hub in use.
    if (_instance.get() == this) _instance.reset();
    pictureSubscription_.reset();
    // The platform's events outlive the hub: an answer after it is gone must find no handler of it.
    LeaveLeaderboardEvents();
    // Each stored id is set to 0 as it is used, so none is kept after its removal.
    CorvalaSDKController::TWFacebookLoginSuccessEvent.unsubscribe(std::exchange(twLoginSuccess_, 0));
    CorvalaSDKController::TWFacebookLoginFailEvent.unsubscribe(std::exchange(twLoginFail_, 0));
}

void SocialManager::onApplicationPause(bool paused) {
    // On a phone the system may end a paused app without another call, so changes are written now.
    if (paused) SaveIfDirty();
}

void SocialManager::onApplicationFocus(bool focused) {
    _appHasFocus = focused;
}

// ---- events ----

eng::Event<const std::shared_ptr<FacebookProfile>&>& SocialManager::FacebookPictureDownloaded() {
    // Here and in the functions below the event is a local static: it is built on first use, which
    // makes subscribing possible before a hub exists, and its subscribers stay when the hub is
    // replaced.
    static eng::Event<const std::shared_ptr<FacebookProfile>&> e;
    return e;
}
eng::Event<bool>& SocialManager::FriendsConsolidated() {
    static eng::Event<bool> e;
    return e;
}
eng::Event<>& SocialManager::FriendsChanged() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& SocialManager::LocalUserUpdated() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& SocialManager::FacebookStateChanged() {
    static eng::Event<> e;
    return e;
}
eng::Event<const std::string&>& SocialManager::UserLoggedIn() {
    static eng::Event<const std::string&> e;
    return e;
}

void SocialManager::FriendConsolidationDidFinish(bool success) {
    // The outcome goes out first, then the change event, which is raised after a failure too.
    FriendsConsolidated().invoke(success);
    FriendsChanged().invoke();
}

// ---- local user and state ----

std::string SocialManager::localUserName() const {
    // A Facebook profile decides even without a name, which then gives an empty text and not the
    // Game Center name.
    if (_fbProfile) return _fbProfile->name.value_or("");
    if (_gcProfile) return _gcProfile->displayName;
    return Strings::Get(std::string_view("ME"));
}

std::shared_ptr<eng::Texture2D> SocialManager::localUserImage() const {
    // A Facebook profile whose picture is still absent gives none; the Game Center picture is not
    // tried.
    if (_fbProfile) return _fbProfile->image;
    if (_gcProfile) return _gcProfile->image;
    return nullptr;
}

int32_t SocialManager::localUserScore() const {
    return _fbProfile ? _fbProfile->score : 0;
}

void SocialManager::facebookState(FacebookState state) {
    // Setting the same state again raises no event, so listeners hear only real changes.
    if (state == _fbState) return;
    _fbState = state;
    // Both copies of the state are set before the event, so a listener reads the new value from
    // either.
    loginState = state;
    FacebookStateChanged().invoke();
}

// ---- registration ----

SocialManager::RegisterUserParams SocialManager::FetchRegisterUserParams() const {
    RegisterUserParams p;
    p.fbid = _fbProfile ? _fbProfile->id : std::string();
    p.bundleVersion = DeviceUtility::GetBundleVersion();
    p.highestScore = std::to_string(PlayerInfo::Instance().highestScore());
    p.timezone = timezoneHours();
    p.locale = DeviceUtility::GetLocale();
    // The fingerprint of a registration, later compared with the stored one. Time zone and locale
    // are sent but left out of it, so a change in those alone does not make a new registration
    // due.
    p.registerUserData = p.fbid + p.gcid + p.deviceToken + p.bundleVersion + p.highestScore;
    return p;
}

bool SocialManager::ShouldRegisterUser() {
    if (!eng::Prefs::hasKey(PREFS_LAST_REGISTER_TIME)) return true;
    const std::string stored = eng::Prefs::getString(PREFS_LAST_REGISTER_TIME, "");
    const std::optional<int64_t> ticks = parseInt64(stored);
    if (!ticks) {
        eng::Log::error("SocialManager.ShouldRegisterUser() Invalid ticks in playerprefs: " + stored);
        // An unreadable time counts as due; the next successful registration overwrites it.
        return true;
    }
    const int64_t minSeconds =
        OnlineSettings::instance().GetValue(SETTING_REGISTER_MIN_SECONDS, static_cast<int32_t>(3600));
    const int64_t now = Tovrik::CDateTime::Now().Ticks();
    // Saturating: a hostile stored value must not overflow into "never due".
    const int64_t span = minSeconds * Tovrik::TimeSpan::TicksPerSecond;
    // The limit is compared before the addition, so the sum cannot overflow; a time too large to
    // add to counts as due. With a stored 1000 and a span of 500, registration is due from 1500
    // on.
    if (*ticks > std::numeric_limits<int64_t>::max() - span || now >= *ticks + span) return true;
    const RegisterUserParams p = FetchRegisterUserParams();
    // An account is known but the server has not given a user id yet, so the waiting time does not
    // apply.
    if ((!p.fbid.empty() || !p.gcid.empty()) && _userid == "0") return true;
    // Within the waiting time only changed data, such as a new high score, makes a registration
    // due.
    return eng::Prefs::getString(PREFS_LAST_REGISTER_DATA, "") != p.registerUserData;
}

void SocialManager::RegisterUser(std::function<void(bool)> completed) {
    const RegisterUserParams p = FetchRegisterUserParams();
    // Kept until the reply, because it may be written to the preferences only once the server has
    // accepted it.
    _tempRegisterUserData = p.registerUserData;
    // Without any identity there is nothing to register; the caller hears false at once and no
    // request is sent.
    if (p.fbid.empty() && p.gcid.empty() && p.deviceToken.empty()) {
        if (completed) completed(false);
        return;
    }
    // Keys and values alternate, and the values are signed in this order, so reordering the pairs
    // changes the checksum.
    PostItems items = {"version",     p.bundleVersion,
                       "gcid",        p.gcid,
                       "fbid",        p.fbid,
                       "devicetoken", p.deviceToken,
                       "score",       p.highestScore,
                       "meters",      "0",
                       "games",       "0",
                       "rank",        std::to_string(PlayerInfo::Instance().GetCurrentRank()),
                       "timezone",    p.timezone,
                       "locale",      p.locale};
    // The caller's callback travels as the request's cookie and comes back with the reply, so it
    // needs no place in the hub.
    StartRequest(
        [](WWWRequestResult result, const std::optional<std::string>& output, const WWWCookie& cookie) {
            // Looked up again: the reply comes frames later.
            SocialManager::instance().WWWRegisterUserCompleted(result, output, cookie);
        },
        std::string(USER_REGISTER), std::move(completed), std::move(items));
}

void SocialManager::WWWRegisterUserCompleted(WWWRequestResult result,
                                             const std::optional<std::string>& output,
                                             const WWWCookie& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        const StringUtility::Properties reply = StringUtility::ParseProperties(*output);
        // A reply without any entry is no answer (an empty body, a proxy's page): it must not count
        // as a registration, or the next one would wait for an hour.
        success = !reply.empty();
        // A reply that has entries but no "userid" still counts as a success and leaves the id and
        // the profile as they were.
        if (auto userid = reply.find("userid"); success && userid != reply.end()) {
            // Gives null for a missing key; the pointers refer into the parsed reply and are valid
            // only as long as it is.
            auto value = [&](const char* key) -> const std::string* {
                auto it = reply.find(key);
                return it == reply.end() ? nullptr : &it->second;
            };
            const std::string* score = value("score");
            const std::string* meters = value("meters");
            const std::string* games = value("games");
            const std::string* rank = value("rank");
            const std::string* checksum = value("checksum");
            // All five are needed, because the checksum covers the four values and cannot be
            // formed without them.
            if (!score || !meters || !games || !rank || !checksum) {
                eng::Log::error("Output data from register user incomplete");
                success = false;
            } else if (!ChecksumMatches(*checksum, userid->second + *score + *meters + *games + *rank)) {
                // The covered text is the values in the order userid, score, meters, games, rank:
                // 7, 100, 50, 3 and 2 give "71005032".
                eng::Log::error("Output data from register user corrupted or tampered with");
                success = false;
            } else {
                // Both numbers are read before anything is assigned, so an unreadable one leaves
                // the user id and the profile unchanged.
                const std::optional<int32_t> s = parseInt32(*score);
                const std::optional<int32_t> m = parseInt32(*meters);
                if (!s || !m) {
                    eng::Log::error("Error parsing output data from register user");
                    success = false;
                } else {
                    _userid = userid->second;
                    PlayerInfo& profile = PlayerInfo::Instance();
                    profile.highestMeters(*m);
                    // The server's score replaces the local one, even when it is lower.
                    profile.ResetHighestScoreTo(*s);
                }
            }
        }
    }
    // Runs before the preferences are written, so a callback that asks whether a registration is
    // due still sees the old time.
    if (cookie) cookie(success);
    // After a failure the stored time and data stay as they were, so the next Invalidate can try
    // again.
    if (success && !_tempRegisterUserData.empty()) {
        eng::Prefs::setString(PREFS_LAST_REGISTER_TIME, std::to_string(Tovrik::CDateTime::Now().Ticks()));
        // Stored as it was when sent, not worked out anew: a score raised while the reply was on
        // its way still makes the next registration due.
        eng::Prefs::setString(PREFS_LAST_REGISTER_DATA, _tempRegisterUserData);
        eng::Prefs::save();
        _tempRegisterUserData.clear();
    }
}

void SocialManager::Invalidate() {
    // With an access token but Facebook not ready, nothing is started and no event is raised.
    if (HasFacebookAccessToken() && !_fbReady) return;
    // The outcome is not awaited; the friend step below starts without it.
    if (ShouldRegisterUser()) RegisterUser([](bool) {});
    if (!ShouldConsolidateFriends()) {
        // Listeners waiting for the friends still get their answer when the list needs no refresh.
        FriendsConsolidated().invoke(true);
        return;
    }
    ConsolidateFriends([](bool success) { SocialManager::instance().OnConsolidationCompleted(success); });
}

void SocialManager::ApplyAccountChangeRule() {
    PlayerInfo& profile = PlayerInfo::Instance();
    // A profile with id "0" has no account yet, so going from "0" to "42" only adopts the id,
    // while going from "41" to "42" is a change of account.
    if (_userid != profile.userid() && profile.userid() != "0") {
        isChangedUser = true;
        // Goes out under the profile's old id, before the profile starts again for the new account.
        ReportScore(profile.highestScore(), false, 1);
        // Must follow the report, which reads the score of the old account; reset first, it would
        // send 0.
        profile.ResetHighestScoreTo(0);
        profile.ClearUnreportedGames();
    }
    // Done in both cases, so the next call finds equal ids and does not repeat the change.
    profile.userid(_userid);
    profile.SaveIfDirty();
}

// ---- signed requests ----

eng::Routine SocialManager::WWWRequestCoroutine(WWWComplete callback, std::string path, WWWCookie cookie,
                                                PostItems items) {
    const std::string url = Globals::BASE_URL() + path;
    const std::string identifier = GetRandomIdentifier();
    std::string signedText = identifier;
    net::FormFields fields;
    // Walks the list in pairs; a last key without a value is left out, so five entries give two
    // pairs.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (!items[i]) {
            eng::Log::error("WWWRequestCoroutine: Post item key " + std::to_string(i / 2) +
                            " is null, excluding item");
            // Skipped in both the form and the signed text, so the two still agree.
            continue;
        }
        if (!items[i + 1]) {
            eng::Log::error("WWWRequestCoroutine: Value for Post item " + *items[i] +
                            " is null, using empty string");
            // The field is sent empty and adds nothing to the signed text.
            items[i + 1] = std::string();
        }
        // Only values are signed, not keys: identifier "d1" with score 10 and rank 3 gives
        // "d1103".
        signedText += *items[i + 1];
        fields.emplace_back(*items[i], *items[i + 1]);
    }
    net::FormFields form;
    form.reserve(fields.size() + 2);
    form.emplace_back("identifier", identifier);
    form.emplace_back("checksum", GetChecksum(signedText));
    for (auto& f : fields) form.push_back(std::move(f));
    // The wait for a pending credential has a limit; once it has passed, the request goes out
    // anyway.
    const double asked = net::NetClock::nowSeconds() + POLL_LIMIT_SECONDS;
    while (GenericNetworkManager::CredentialPending() && net::NetClock::nowSeconds() < asked)
        co_yield eng::NextFrame{};
    // Added after signing, so the checksum covers the identifier and the item values but not these
    // fields.
    PlayerCredential::AppendTo(form, Corvala::_userid());

    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form);
    const net::WebTransfer* t = transfer.get();
    while (!t->isDone()) co_yield eng::NextFrame{};
    // Checked only now: a request without a callback is still sent and kept alive until it ends.
    if (!callback) co_return;
    // An error here means the transfer failed. A delivered reply counts as a success whatever it
    // says, so the callback has to judge the text.
    if (!transfer->error().empty()) {
        callback(WWWRequestResult::Error, std::nullopt, cookie);
    } else {
        callback(WWWRequestResult::Success, transfer->text(), cookie);
    }
}

void SocialManager::StartRequest(WWWComplete callback, std::string path, WWWCookie cookie, PostItems items) {
    // A detached hub cannot run routines. The callback is told before this function returns and
    // gets its cookie, so whoever waits behind it can still be answered.
    if (!hasNode()) {
        eng::Log::error("SocialManager: no running engine; " + path + " not sent");
        if (callback) callback(WWWRequestResult::Error, std::nullopt, cookie);
        return;
    }
    startRoutine(
        WWWRequestCoroutine(std::move(callback), std::move(path), std::move(cookie), std::move(items)),
        "WWWRequestCoroutine");
}
