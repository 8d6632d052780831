// Social-network sign-in: the device Facebook session login and its friend list, the platform's
// Facebook and Weibo logins, the logout, the feed dialogs, and the Game Center sign-in.
#include <exception>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/social/gamecenter/GameCenter.h"
#include "online/social/gamecenter/SocialManagerIOS.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Tovrik::Plugins::DeviceUtility::DeviceUtility;
using json = nlohmann::ordered_json;

namespace {

// All three fields are asked for, but OnMeAnswered reads just "id"; the name shown for the player
// is the localised "ME" text.
constexpr const char* kMeFields = "id,name,first_name";
// "installed" has to stay in this list: ReadGraphFriends skips each entry that lacks it, so
// without the field the friend list would come out empty.
constexpr const char* kFriendFields = "id,name,first_name,installed";
// The friends are asked for once, with this limit, and no following page is requested, so the list
// holds what a single answer brings.
constexpr const char* kFriendLimit = "5000";
constexpr const char* kFriendsRetrievedEvent = "Social Facebook Friends Retrieved";
// Its presence in the preferences marks that the first login was already reported, which keeps the
// analytics event to one per installation.
constexpr const char* kFirstFacebookLoginPref = "flurry_has_logged_fb";

// Gives nothing for a missing key and for a value that is not a string. The type check matters
// because get<std::string>() throws on a number or null.
std::optional<std::string> textMember(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void showFacebookErrorPopup() {
    DeviceUtility::ShowNativePopup(Strings::Get(std::string_view("FACEBOOK")),
                                   Strings::Get(std::string_view("FACEBOOK_DIALOG_ERROR_MESSAGE")),
                                   Strings::Get(StringID::OK), nullptr);
}

}  // namespace

// State of one run of the "me" and "me/friends" requests, for a login or a refresh. The waiting
// routine and the request callbacks hold it by shared_ptr, so an answer that comes after the
// routine has ended still finds valid memory and can see that it is too late.
struct SocialManager::FacebookFetch {
    // Seconds left, counted down by SpendLoginTime. Zero or less means the wait was given up, and
    // both answer handlers then return without touching the hub.
    float timeLeftBeforeGivingUp = FACEBOOK_LOGIN_TIMEOUT;
    // Tells the waiting routine to stop. It is separate from completed: it says that no further
    // answer is expected, not that the caller has been told.
    bool asynchronousRequestsCompleted = false;
    // The moment of the last SpendLoginTime call. It is set just before a wait begins, so that the
    // first gap measures that wait alone.
    double lastRealTime = 0;
    LoginComplete onComplete;
    // The login clears the hub's running flag when it completes; the refresh does not use it.
    bool isLogin = true;
    // The refresh sends the platform's token with both requests.
    std::optional<std::string> accessToken;
    // Copy of _facebookLoginGeneration taken at the start. FacebookLogout raises the hub's number,
    // so a difference means that the player logged out since and the answers are stale.
    int32_t generation = 0;
    // Guards CompleteFetch, so that onComplete runs once at most.
    bool completed = false;
};

// ---- state ----

bool SocialManager::HasFacebookAccessToken() const {
    // A session that has merely loaded a stored token counts as well, although it is not open yet.
    FacebookSession* session = FacebookSession::instance();
    if (!session) return false;
    const std::optional<FacebookSession::State> state = session->GetState();
    return state &&
           (*state == FacebookSession::State::CREATED_TOKEN_LOADED || FacebookSession::IsOpened(*state));
}

// True when the error means that the token or its permissions no longer hold, told by category or
// by the error type's name. Both answer handlers react to it with a full FacebookLogout.
bool SocialManager::IsOAuthException(const FacebookSession::Error& error) {
    if (!error) return false;
    return error->category == FacebookError::Category::AUTHENTICATION_REOPEN_SESSION ||
           error->category == FacebookError::Category::PERMISSION || error->errorType == "OAuthException";
}

void SocialManager::pausePhotoDownloading(bool paused) {
    _pausePhotoDownloading = paused;
    // The flag is kept here in any case and passed on just when the iOS manager already exists.
    if (SocialManagerIOS::HasInstance()) SocialManagerIOS::instance().pausePhotoDownloading(paused);
}

// Gives back the current session unless its state is known to be closed; a session whose state
// cannot be read is kept too. The result can be null, so callers check it.
FacebookSession* SocialManager::CreateFacebookSessionIfNeeded() {
    FacebookSession* session = FacebookSession::instance();
    if (session) {
        const std::optional<FacebookSession::State> state = session->GetState();
        if (!state || !FacebookSession::IsClosed(*state)) return session;
    }
    return FacebookSession::Create(std::nullopt, FacebookSession::FacebookDefaultAudience::FRIENDS,
                                   [](FacebookSession::State s, const FacebookSession::Error& e) {
                                       // The hub is looked up at each call instead of being
                                       // captured, so the session holds no pointer to it.
                                       SocialManager::instance().OnFacebookSessionStatusChanged(s, e);
                                   });
}

void SocialManager::OnFacebookSessionStatusChanged(FacebookSession::State state,
                                                   const FacebookSession::Error& error) {
    // Any status change ends a pending permission request. FacebookFeedDialogCoroutine waits for
    // this flag to drop and then looks at the stored error, so both are written here before the
    // state is worked out.
    if (_facebookPermissionRequestInProgress) {
        _facebookPermissionRequestInProgress = false;
        _facebookPermissionRequestError = error;
    }
    if (FacebookSession::IsOpened(state)) {
        // Checked before the state moves to LoggedIn below, because the test needs the old value.
        // A session that opens without a login under way is not reported.
        if (_fbState == FacebookState::LoggingIn && !eng::Prefs::hasKey(kFirstFacebookLoginPref)) {
            eng::Prefs::setInt(kFirstFacebookLoginPref, 1);
            Flurry::LogFacebookLogin();
        }
        facebookState(FacebookState::LoggedIn);
    } else if (state == FacebookSession::State::CLOSED_LOGIN_FAILED) {
        // The popup needs a login in progress, an error marked for the user and a non-empty
        // message. The state becomes Error either way, which is what ends the wait in
        // FacebookLoginCoroutine.
        if (error && _fbState == FacebookState::LoggingIn && error->shouldNotifyUser &&
            error->userActionMessage && !error->userActionMessage->empty())
            DeviceUtility::ShowNativePopup(Strings::Get(std::string_view("FACEBOOK")),
                                           *error->userActionMessage, Strings::Get(StringID::OK), nullptr);
        facebookState(FacebookState::Error);
    } else {
        // Every other state lands here: with an error it becomes Error, without one None. None
        // does not end a running login's wait, which looks for Error or LoggedIn.
        facebookState(error ? FacebookState::Error : FacebookState::None);
    }
}

void SocialManager::HandleLoggingIntoFacebookComplete(bool success, const LoginComplete& onComplete) {
    // Cleared before the callback runs, so that the callback may start a new login without
    // FacebookLogin refusing it.
    isRunningFacebookLogin = false;
    if (onComplete) onComplete(success);
}

// The single way by which a fetch reports its result. completed is set before the callback, so a
// second call, even one made from inside the callback or from the catch block in
// OnFriendsAnswered, does nothing.
void SocialManager::CompleteFetch(FacebookFetch& fetch, bool success) {
    if (fetch.completed) return;
    fetch.completed = true;
    if (fetch.isLogin)
        HandleLoggingIntoFacebookComplete(success, fetch.onComplete);
    else if (fetch.onComplete)
        fetch.onComplete(success);
}

// Takes the time since the last call off the budget and tells whether any is left. With 10 seconds
// left, a counted gap of 0.5 leaves 9.5; the same gap without focus leaves 10.
bool SocialManager::SpendLoginTime(FacebookFetch& fetch) const {
    const double now = eng::Time::realtimeSinceStartup();
    const double gap = now - fetch.lastRealTime;
    // Updated even when the gap is not counted, so that time spent in the background is dropped
    // and not charged on the next call.
    fetch.lastRealTime = now;
    // Three gaps are not charged: a negative one from a clock that went back, one as long as the
    // limit or longer, as after a suspended app, and one without focus, for example while a login
    // window lies over the game.
    if (gap >= 0 && gap < LOGIN_LONGEST_COUNTED_GAP && _appHasFocus)
        fetch.timeLeftBeforeGivingUp -= static_cast<float>(gap);
    return fetch.timeLeftBeforeGivingUp > 0;
}

// ---- logins ----

bool SocialManager::FacebookLogin(LoginComplete onComplete) {
    // False means refused, and onComplete is dropped uncalled. True means accepted; without a node
    // the failure is then reported through onComplete before this returns.
    if (isRunningFacebookLogin) {
        eng::Log::warning("SocialManager.FacebookLogin called, but we are already logging in");
        return false;
    }
    // Stays false until the friends answer has been dealt with in OnFriendsAnswered.
    _fbReady = false;
    isRunningFacebookLogin = true;
    if (!hasNode()) {
        HandleLoggingIntoFacebookComplete(false, onComplete);
        return true;
    }
    startRoutine(FacebookLoginCoroutine(std::move(onComplete)), "FacebookLoginCoroutine");
    return true;
}

// Runs in two stages: open the session unless one is open, then fetch the player and the friends.
// The first stage reports its own failures; in the second, success is reported by
// OnFriendsAnswered, while time-out and logout are reported by MeAndFriendsWaiting.
eng::Routine SocialManager::FacebookLoginCoroutine(LoginComplete onComplete) {
    auto fetch = std::make_shared<FacebookFetch>();
    fetch->onComplete = std::move(onComplete);
    fetch->generation = _facebookLoginGeneration;
    FacebookSession* session = CreateFacebookSessionIfNeeded();
    if (!session) {
        // No plug-in (the desktop) or a session still closing: the login simply fails, and the
        // buttons keep the look they had.
        CompleteFetch(*fetch, false);
        co_return;
    }
    fetch->lastRealTime = eng::Time::realtimeSinceStartup();
    // With a session already open the login stage is skipped and the requests go out at once.
    if (!FacebookSession::HasOpenInstance()) {
        eng::Log::info("Facebook LoggingIn :");
        // Set before OpenForRead. The status handler compares with LoggingIn to decide on the
        // first-login event and the error popup, and an Error left from an earlier try would end
        // the loop at its first check.
        facebookState(FacebookState::LoggingIn);
        session->OpenForRead();
        for (;;) {
            // The state is looked at before time is taken off, so a login that succeeds in the
            // frame where the budget would run out still counts.
            if (_fbState == FacebookState::Error || fetch->generation != _facebookLoginGeneration) {
                CompleteFetch(*fetch, false);
                co_return;
            }
            if (_fbState == FacebookState::LoggedIn) break;
            if (!SpendLoginTime(*fetch)) {
                facebookState(FacebookState::Error);
                CompleteFetch(*fetch, false);
                eng::Log::warning("SocialManager WARNING: Facebook login timed out");
                co_return;
            }
            co_yield eng::NextFrame{};
        }
        // The requests get a full budget of their own, however long the player took to log in, and
        // the clock restarts with it.
        fetch->timeLeftBeforeGivingUp = FACEBOOK_LOGIN_TIMEOUT;
        fetch->lastRealTime = eng::Time::realtimeSinceStartup();
    }
    // Fetched again because frames may have passed since the pointer was taken, and the session
    // may have been replaced or dropped.
    session = FacebookSession::instance();
    if (!session) {
        CompleteFetch(*fetch, false);
        co_return;
    }
    // OnFriendsAnswered appends to this list, so it is emptied first; otherwise a second login
    // would list the same friends twice.
    if (!_friends) _friends.emplace();
    _friends->clear();
    if (!_friendStatus) _friendStatus.emplace();
    StartMeAndFriends(fetch, *session);
    // Yields before the first check, which gives the requests just started a frame before any time
    // is charged.
    do {
        co_yield eng::NextFrame{};
    } while (MeAndFriendsWaiting(*fetch));
}

// The refresh for the platform's login. It does not open the session, which just carries the
// requests; the token travels as a parameter. Without a token it returns at once and onComplete is
// not called.
void SocialManager::GetMeAndFriendsInfos(LoginComplete onComplete) {
    if (!access_token) return;
    auto fetch = std::make_shared<FacebookFetch>();
    fetch->onComplete = std::move(onComplete);
    fetch->isLogin = false;
    fetch->accessToken = access_token;
    fetch->generation = _facebookLoginGeneration;
    if (!_friends) _friends.emplace();
    _friends->clear();
    if (!_friendStatus) _friendStatus.emplace();
    FacebookSession* session = CreateFacebookSessionIfNeeded();
    if (!session || !hasNode()) {
        CompleteFetch(*fetch, false);
        return;
    }
    fetch->lastRealTime = eng::Time::realtimeSinceStartup();
    StartMeAndFriends(fetch, *session);
    // Started after the requests. Its job is to watch for time-out and logout, since the answers
    // themselves arrive through the callbacks.
    startRoutine(MeAndFriendsCoroutine(fetch), "GetMeAndFriendsInfos");
}

// Takes the shared_ptr by value on purpose: the coroutine frame then owns a share, whereas a
// reference would dangle once GetMeAndFriendsInfos has returned.
eng::Routine SocialManager::MeAndFriendsCoroutine(std::shared_ptr<FacebookFetch> fetch) {
    do {
        co_yield eng::NextFrame{};
    } while (MeAndFriendsWaiting(*fetch));
}

// True means wait another frame. False comes in three ways: the answers are in and reported by
// their handlers, the player logged out, or the time ran out. The last two are reported to the
// caller from here.
bool SocialManager::MeAndFriendsWaiting(FacebookFetch& fetch) {
    if (fetch.asynchronousRequestsCompleted) return false;
    // Logged out meanwhile: the answers will be ignored, so nothing is left to wait for.
    if (fetch.generation != _facebookLoginGeneration) {
        CompleteFetch(fetch, false);
        return false;
    }
    if (SpendLoginTime(fetch)) return true;
    facebookState(FacebookState::Error);
    CompleteFetch(fetch, false);
    eng::Log::warning("SocialManager WARNING: Facebook requests to get me and friends info timed out");
    return false;
}

// Starts a chain, not two parallel requests: "me" goes out here, and OnMeAnswered asks for
// "me/friends" once the player's id is known.
void SocialManager::StartMeAndFriends(const std::shared_ptr<FacebookFetch>& fetch, FacebookSession& session) {
    FacebookSession::Parameters parameters = {{"fields", kMeFields}};
    if (fetch->accessToken) parameters.emplace_back("access_token", *fetch->accessToken);
    session.GraphRequest("me", parameters, FacebookSession::HttpMethod::GET,
                         [fetch](const FacebookSession::Result& result, const FacebookSession::Error& error,
                                 bool) { SocialManager::instance().OnMeAnswered(fetch, result, error); });
}

void SocialManager::OnMeAnswered(const std::shared_ptr<FacebookFetch>& fetch,
                                 const FacebookSession::Result& result, const FacebookSession::Error& error) {
    eng::Log::info("GraphRequest callback");
    // Given up, answered already, or logged out since: nothing of this login may change the hub.
    if (fetch->timeLeftBeforeGivingUp <= 0 || fetch->completed ||
        fetch->generation != _facebookLoginGeneration)
        return;
    // Stays true unless a usable id was read, so that an OAuth error, an empty result and a
    // missing id share the failure ending below.
    bool failed = true;
    if (IsOAuthException(error)) {
        // The logout raises the generation, but CompleteFetch looks at completed alone, so the
        // caller still hears of the failure below.
        FacebookLogout();
    } else if (result) {
        const std::optional<std::string> id = textMember(*result, "id");
        // Without an id there is no account to switch to: the stored user ids stay as they are.
        if (id && !id->empty()) {
            failed = false;
            _fbProfile = std::make_shared<FacebookProfile>();
            _fbProfile->id = *id;
            _fbProfile->name = Strings::Get(std::string_view("ME"));
            _fbProfile->fullName = Strings::Get(std::string_view("ME"));
            _userid = *id;
            ApplyAccountChangeRule();
            DownloadPictureForProfile(
                _fbProfile, SocialPictureSize::Normal,
                [](const std::shared_ptr<FacebookProfile>& p, std::shared_ptr<eng::Texture2D> t) {
                    SocialManager::instance().OnDownloadedFacebookPicture(p, std::move(t));
                });
            // If the session is gone by now just the friends request is lost: the profile and user
            // id set above stay, and the fetch ends as failed.
            FacebookSession* session = FacebookSession::instance();
            if (!session) {
                failed = true;
            } else {
                FacebookSession::Parameters parameters = {{"fields", kFriendFields}, {"limit", kFriendLimit}};
                if (fetch->accessToken) parameters.emplace_back("access_token", *fetch->accessToken);
                session->GraphRequest(
                    "me/friends", parameters, FacebookSession::HttpMethod::GET,
                    [fetch](const FacebookSession::Result& r, const FacebookSession::Error& e, bool) {
                        SocialManager::instance().OnFriendsAnswered(fetch, r, e);
                    });
                // Leaves asynchronousRequestsCompleted unset, so the routine goes on waiting for
                // the friends with what remains of the same budget.
                return;
            }
        }
    }
    if (!failed) return;
    // Ends the wait; otherwise the routine would run on until its time-out and set the state to
    // Error.
    fetch->asynchronousRequestsCompleted = true;
    eng::Log::error("FacebookLogin: Error getting user info, error: " +
                    (error ? error->ToString() : std::string()));
    CompleteFetch(*fetch, false);
}

// Turns the friends answer into profiles and gives nothing just when "data" is missing or no
// array; a bad entry is merely skipped. For A with "installed", B without it and A again, listed
// is 3 and profiles holds A once, with the names from its second entry.
std::optional<SocialManager::GraphFriends> SocialManager::ReadGraphFriends(
    const json& result, const std::unordered_map<std::string, std::shared_ptr<FacebookProfile>>& known) {
    auto data = result.find("data");
    if (data == result.end() || !data->is_array()) return std::nullopt;
    GraphFriends out;
    out.listed = data->size();
    out.profiles.reserve(data->size());
    // Maps an id to its index in out.profiles, to find repeated entries.
    std::unordered_map<std::string, std::size_t> at;
    for (const json& entry : *data) {
        // The contains check is also what permits entry["id"] below: on a const json object that
        // operator requires the key to exist.
        if (!entry.is_object() || !entry.contains("id")) {
            eng::Log::error("FacebookLogin: Unexpected format of FaceBook Friend");
            continue;
        }
        const json& idValue = entry["id"];
        // The presence of "installed" decides, not its value. Such entries still count in listed.
        if (!idValue.is_string() || !entry.contains("installed")) continue;
        const std::string id = idValue.get<std::string>();
        std::shared_ptr<FacebookProfile> profile;
        if (auto seen = at.find(id); seen != at.end()) {
            profile = out.profiles[seen->second];
        } else if (auto k = known.find(id); k != known.end() && k->second) {
            // Reusing the known object keeps what this answer does not carry, such as avatarUrl,
            // and keeps other holders of the pointer up to date.
            profile = k->second;
        } else {
            profile = std::make_shared<FacebookProfile>();
            profile->id = id;
        }
        profile->name = textMember(entry, "first_name");
        profile->fullName = textMember(entry, "name").value_or(std::string());
        // The size is read before the push, so it is the index of the new profile. For a repeated
        // id the insertion fails and nothing is added.
        if (at.emplace(id, out.profiles.size()).second) out.profiles.push_back(std::move(profile));
    }
    return out;
}

void SocialManager::OnFriendsAnswered(const std::shared_ptr<FacebookFetch>& fetch,
                                      const FacebookSession::Result& result,
                                      const FacebookSession::Error& error) {
    if (fetch->timeLeftBeforeGivingUp <= 0 || fetch->completed ||
        fetch->generation != _facebookLoginGeneration)
        return;
    // Set before any work, so that the waiting routine stops whichever way this handler ends.
    fetch->asynchronousRequestsCompleted = true;
    // _fbReady turns true on these failures too: it says that the friends answer is dealt with,
    // not that there are friends.
    auto fail = [&] {
        _fbProfiles.clear();
        _fbReady = true;
        CompleteFetch(*fetch, false);
    };
    try {
        if (IsOAuthException(error)) {
            FacebookLogout();
            fail();
            return;
        }
        if (!result) {
            fail();
            return;
        }
        // Read before _fbProfiles is cleared, since the old map supplies the profiles to reuse.
        std::optional<GraphFriends> read = ReadGraphFriends(*result, _fbProfiles);
        if (!read) {
            eng::Log::error("FacebookLogin: Error: Could not retreive friends");
            fail();
            return;
        }
        _fbProfiles.clear();
        for (const auto& p : read->profiles) _fbProfiles[p->id] = p;
        // The first bracket counts every entry of the answer, the second just the profiles kept.
        if (Flurry::ShouldLogDailyEvent(kFriendsRetrievedEvent))
            Flurry::LogEventWithSeveralParameters(
                kFriendsRetrievedEvent, "Total friends;Installed friends",
                Flurry::ConvertFriendCountToBracket(static_cast<int>(read->listed)) + ";" +
                    Flurry::ConvertFriendCountToBracket(static_cast<int>(read->profiles.size())));
        if (fetch->isLogin) eng::Log::info("friendSucess;");
        if (!_friends) _friends.emplace();
        for (const auto& profile : read->profiles) {
            auto f = std::make_shared<Friend>();
            f->isSelf = 0;
            f->userid = profile->id;
            f->avatarURL = profile->avatarUrl;
            f->meters = 0;
            f->rank = 0;
            f->fbProfile = profile;
            f->status = GetOrCreateStatus(profile->id);
            _friends->push_back(std::move(f));
        }
        RegisterSinaUser([](const std::any& v) { SocialManager::instance().RegisterSinaUserSuccess(v); },
                         [](const std::string& t) { SocialManager::instance().RegisterSinaUserFail(t); });
        // Set before completing, so that the caller's callback already finds the list ready.
        _fbReady = true;
        CompleteFetch(*fetch, true);
        // Started after the caller has been told, so the login does not wait for pictures.
        DownloadFacebookPictures(read->profiles);
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("Error: ") + e.what());
        // Has no effect if the exception came after the success was reported, because completed is
        // then set already.
        CompleteFetch(*fetch, false);
    }
}

bool SocialManager::SinaLogin(LoginComplete /*onComplete*/) {
    // Shares the running flag with FacebookLogin, so it is refused while that login is pending.
    if (isRunningFacebookLogin) {
        eng::Log::warning("SocialManager.SinaLogin called, but we are already logging in");
        return false;
    }
    _fbReady = false;
    isRunningFacebookLogin = true;
    facebookState(FacebookState::LoggedIn);
    // Nothing waits for the platform's login here: the flag would otherwise refuse every later login.
    isRunningFacebookLogin = false;
    return true;
}

void SocialManager::FacebookLogout() {
    // Raised first, so whatever is still on its way is stale from here on. A fetch started at 4
    // finds 5, and its answers are ignored while its routine reports failure.
    ++_facebookLoginGeneration;
    if (FacebookSession* session = FacebookSession::instance()) session->Close(true);
    if (_friends) {
        // A friend known through Facebook alone is removed; one also known from Game Center stays
        // and loses the Facebook half. The removal comes before the reset below because its test
        // needs fbProfile.
        std::erase_if(*_friends,
                      [](const std::shared_ptr<Friend>& f) { return f->fbProfile && !f->gcProfile; });
        for (auto& f : *_friends) f->fbProfile.reset();
    }
    _latestPreConsolidationFacebookIds.reset();
    _latestSuccesfullyConsolidatedFacebookIds.reset();
    _fbProfiles.clear();
    _fbProfile.reset();
    FriendsChanged().invoke();
    // Drops the Facebook bit and leaves the Game Center bit as it is.
    _consolidationState &= ~FACEBOOK_CONSOLIDATED;
}

void SocialManager::LoginToTWFacebook() {
    isAskForFacebookFriendList = true;
    if (_fbState == FacebookState::LoggedIn) {
        GetMeAndFriendsInfos({});
        return;
    }
    // Handlers of an earlier try are removed first; otherwise a second try would leave two, and
    // one answer would be handled twice. The new ones are in place before the platform is called.
    CorvalaSDKController::TWFacebookLoginSuccessEvent.unsubscribe(twLoginSuccess_);
    CorvalaSDKController::TWFacebookLoginFailEvent.unsubscribe(twLoginFail_);
    twLoginSuccess_ = CorvalaSDKController::TWFacebookLoginSuccessEvent.subscribe(
        [](const std::string& token) { SocialManager::instance().TWFacebookLoginSuccess(token); });
    twLoginFail_ = CorvalaSDKController::TWFacebookLoginFailEvent.subscribe(
        [](const std::string& text) { SocialManager::instance().TWFacebookLoginFailed(text); });
    Corvala::getFriendLeaderboard();
    facebookState(FacebookState::LoggingIn);
}

void SocialManager::TWFacebookLoginSuccess(const std::string& token) {
    // The token is never written to a log.
    access_token = token;
    // Token and state are set before the friends are fetched, because GetMeAndFriendsInfos returns
    // at once without a token.
    facebookState(FacebookState::LoggedIn);
    // The exchange leaves 0 behind, so a later unsubscribe does not use the old handle again.
    CorvalaSDKController::TWFacebookLoginSuccessEvent.unsubscribe(std::exchange(twLoginSuccess_, 0));
    if (isAskForFacebookFriendList) {
        isAskForFacebookFriendList = false;
        GetMeAndFriendsInfos({});
    }
    UIScreenController::FacebookLogIn(true);
}

void SocialManager::TWFacebookLoginFailed(const std::string& /*text*/) {
    // A failed platform login goes back to None, not Error, and the wish for the friend list is
    // dropped with it.
    CorvalaSDKController::TWFacebookLoginFailEvent.unsubscribe(std::exchange(twLoginFail_, 0));
    facebookState(FacebookState::None);
    isAskForFacebookFriendList = false;
}

// ---- feed dialogs and the hub's callbacks ----

void SocialManager::FacebookFeedDialog(FacebookSession::Parameters parameters,
                                       FacebookSession::DialogCompleteHandler handler) {
    if (!hasNode()) return;
    startRoutine(FacebookFeedDialogCoroutine(std::move(parameters), std::move(handler)),
                 "FacebookFeedDialogCoroutine");
}

// Parameters and handler are taken by value because the coroutine outlives the call. The handler
// goes to the dialog, so it is not called when the routine ends earlier.
eng::Routine SocialManager::FacebookFeedDialogCoroutine(FacebookSession::Parameters parameters,
                                                        FacebookSession::DialogCompleteHandler handler) {
    eng::Log::info("now  in here -----  FacebookFeedDialogCoroutine----- ");
    FacebookSession* session = FacebookSession::instance();
    if (!session) co_return;
    std::string permissions = session->GetPermissions();
    eng::Log::info("now  in here -----  FacebookFeedDialogCoroutine-----permissions =  " + permissions);
    if (permissions.find("publish_actions") == std::string::npos) {
        // Flag and error are prepared before the request, since a status change could otherwise
        // come first and the wait below would miss it.
        _facebookPermissionRequestInProgress = true;
        _facebookPermissionRequestError.reset();
        session->RequestNewPublishPermissions("publish_actions",
                                              FacebookSession::FacebookDefaultAudience::FRIENDS);
        while (_facebookPermissionRequestInProgress) co_yield eng::NextFrame{};
        if (_facebookPermissionRequestError) {
            showFacebookErrorPopup();
            co_return;
        }
        // Fetched again after the wait, like the permissions: a status change without an error
        // does not prove that the permission was given. If it was not, the routine ends quietly.
        session = FacebookSession::instance();
        if (!session) co_return;
        permissions = session->GetPermissions();
        if (permissions.find("publish_actions") == std::string::npos) co_return;
    }
    eng::Log::info("now  in here -----  FacebookFeedDialogCoroutine----- bfore feed 1.2");
    session->ShowDialog("feed", parameters, std::move(handler));
}

// Goes straight to the dialog with the platform's token, without the "publish_actions" check made
// for FacebookFeedDialog.
void SocialManager::TWRecommendAppFacebook() {
    FacebookSession* session = FacebookSession::instance();
    if (!session) return;
    session->ShowDialog("feed",
                        {{"link", std::string(GAME_PAGE_URL)},
                         {"name", "Velmor Glidders"},
                         {"picture", std::string(GAME_ICON_URL)},
                         {"caption", Strings::Get(std::string_view("FACEBOOK_RECOMMEND_CAPTION"))},
                         {"access_token", access_token.value_or(std::string())}},
                        {});
}

void SocialManager::OnRecommendResult(const FacebookSession::Result& result,
                                      const FacebookSession::Error& error) {
    // "post_id" is the sign that something was really posted. A result without it and without an
    // error, such as a closed dialog, passes silently.
    if (result && result->contains("post_id")) {
        Flurry::LogEvent("Share link on Facebook");
    } else if (error) {
        showFacebookErrorPopup();
    }
}

void SocialManager::OnBragResult(const FacebookSession::Result& result, const FacebookSession::Error& error) {
    if (result && result->contains("post_id")) {
        Flurry::LogEvent("Social bragged Facebook");
        if (UIScreenController::isInstanced())
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Brag);
    } else if (error) {
        showFacebookErrorPopup();
    }
}

void SocialManager::OnConsolidationCompleted(bool success) {
    if (success) {
        // A network is marked as consolidated just when it is still logged in at the moment the
        // answer arrives.
        if (FacebookSession::HasOpenInstance()) _consolidationState |= FACEBOOK_CONSOLIDATED;
        if (SocialManagerIOS::HasInstance() &&
            SocialManagerIOS::instance().gameCenterState() == SocialManagerIOS::GCState::LoggedIn)
            _consolidationState |= GAMECENTER_CONSOLIDATED;
    }
    // Flag and time are set after a failure as well, so they tell that a run ended, not that it
    // worked.
    _consolidatedFriendsCompleted = true;
    _lastConsolidateFriendCompleteTime = net::NetClock::nowSeconds();
}

// ---- Game Center sign-in ----

void SocialManager::InitGameCenter() {
    // Set before Init, so the handler's later state change is not overwritten.
    SocialManagerIOS::instance().gameCenterState(SocialManagerIOS::GCState::Authenticating);
    GameCenter::Init([](const GameCenter::LoginViewAction& showLoginView, const GameCenter::Error& error) {
        SocialManager::instance().OnGameCenterAuthenticated(showLoginView, error);
    });
}

// Copes with being called repeatedly: a recent profile is kept, an outdated one is rebuilt, and a
// repeated signed-out answer does nothing.
void SocialManager::OnGameCenterAuthenticated(const std::function<void()>& showLoginView,
                                              const std::optional<std::string>& /*error*/) {
    const GameCenter::LocalPlayer player = GameCenter::GetLocalPlayer();
    SocialManagerIOS& ios = SocialManagerIOS::instance();
    _gameCenterShowLoginView = showLoginView;
    if (player.authenticated) {
        const std::string id = player.playerID.value_or(std::string());
        const Tovrik::DateTime now = Tovrik::CDateTime::UtcNow();
        // The same player's profile is dropped once it is older than the limit and is then built
        // anew below. The ticks are divided into seconds: a difference of 90 times TicksPerSecond
        // gives an age of 90.
        if (_gcProfile && _gcProfile->id == id) {
            const double age = static_cast<double>(now.Ticks() - _gcProfile->refreshedTime.Ticks()) /
                               static_cast<double>(Tovrik::TimeSpan::TicksPerSecond);
            if (age > USER_DATA_REFRESH_ON_AUTHENTICATE_AGE) _gcProfile.reset();
        }
        if (_gcProfile) {
            Flurry::LogGameCenterLogin();
            return;
        }
        auto profile = std::make_shared<GameCenterProfile>();
        profile->id = id;
        profile->alias = player.alias;
        profile->displayName = player.displayName.value_or(std::string());
        profile->refreshedTime = now;
        _gcProfile = profile;
        GameCenter::LoadPhoto(id, GameCenter::PhotoSize::Small, 50, 50,
                              [](const std::string& playerId, const std::shared_ptr<eng::Texture2D>& picture,
                                 const GameCenter::Error&) {
                                  SocialManager& hub = SocialManager::instance();
                                  // The photo may arrive after the profile was cleared or
                                  // replaced, so it is stored just when the id still matches.
                                  if (picture && hub._gcProfile && hub._gcProfile->id == playerId)
                                      hub._gcProfile->image = picture;
                              });
        Flurry::LogGameCenterLogin();
        return;
    }
    // Already marked as logged out: without this return each further answer would invalidate the
    // hub and raise FriendsChanged again.
    if (gamecenterIsLoggedOut()) return;
    ios.gameCenterState(SocialManagerIOS::GCState::LoggedOut);
    Invalidate();
    FriendsChanged().invoke();
}

// The Game Center counterpart of FacebookLogout: friends known through Game Center alone go, the
// others lose that half. Unlike the logout it raises no FriendsChanged itself.
void SocialManager::ClearGameCenter() {
    _gcProfile.reset();
    if (_friends) {
        std::erase_if(*_friends,
                      [](const std::shared_ptr<Friend>& f) { return f->gcProfile && !f->fbProfile; });
        for (auto& f : *_friends) f->gcProfile.reset();
    }
    if (SocialManagerIOS::HasInstance()) {
        SocialManagerIOS& ios = SocialManagerIOS::instance();
        ios.ClearFriends();
        ios.AbortAsynchronousProcesses();
    }
    _consolidationState &= ~GAMECENTER_CONSOLIDATED;
}
