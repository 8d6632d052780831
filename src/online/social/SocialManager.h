#pragma once
// The social hub: signs every game-server request (request identifier and SHA-1 checksum over the
// signed values and the build's salt), keeps the local player's social identity, the friend list and
// the friends' lasting statuses (the social data file), the social login state, and registers the
// player with the game server.
//
// Ownership: one scene component on the object "SocialManager", made by Init, kept across scene loads
// and never destroyed while the application runs; a second copy destroys itself when it wakes. Its
// signed requests are routines on itself, so they end with it. The hub owns the friend list and the
// status table; friends share their status objects with the table. The events are process-wide (the
// hub is a process singleton), so subscribers need not wait for the hub to exist.
//
// The signing operations are pure and may be called from any thread; everything else is main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "engine/core/LockedEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/net/WebTransfer.h"
#include "framework/text/DateTime.h"
#include "online/social/Friend.h"
#include "online/social/facebook/FacebookSession.h"

namespace Tovrik::Common {
class BinaryWriter;
}

class SocialManager : public eng::Script {
  public:
    // Who may change the state: the sign-in flows only, through facebookState(value).
    enum class FacebookState {
        None = 0,             // no social login; a login may start
        NoneAndNoReward = 1,  // never set by the hub; kept for the stored value
        Error = 2,            // the last login failed; a login may start again
        LoggingIn = 3,        // a login runs; it ends in LoggedIn, Error or None
        LoggedIn = 4,         // signed in; friends and scores may be fetched
    };
    enum class SocialPictureSize { Normal = 0, Large = 1 };
    enum class WWWRequestResult { Success = 0, Error = 1 };

    // The hub's callers hand their own completion through a signed request as its cookie.
    using WWWCookie = std::function<void(bool)>;
    // (result, the reply body on Success and none on Error, the cookie untouched).
    using WWWComplete =
        std::function<void(WWWRequestResult, const std::optional<std::string>&, const WWWCookie&)>;
    // Key at even positions, its value at the next odd one, in signing and sending order; an absent
    // key or value is allowed (and logged when sent).
    using PostItems = std::vector<std::optional<std::string>>;

    // Insertion-ordered table of the friends' lasting statuses by id: the file writes it in this order.
    class StatusTable {
      public:
        std::shared_ptr<Friend::Status> Find(const std::string& id) const;
        // A new id goes to the end; a known id keeps its place and gets the new status.
        void Set(const std::string& id, std::shared_ptr<Friend::Status> status);
        std::size_t size() const { return entries_.size(); }
        const std::vector<std::pair<std::string, std::shared_ptr<Friend::Status>>>& entries() const {
            return entries_;
        }

      private:
        std::vector<std::pair<std::string, std::shared_ptr<Friend::Status>>> entries_;
        std::unordered_map<std::string, std::size_t> index_;
    };

    // Registration parameters (FetchRegisterUserParams).
    struct RegisterUserParams {
        std::string fbid, gcid, deviceToken, bundleVersion, highestScore, timezone, locale, registerUserData;
    };

    static constexpr uint8_t VERSION = 1;
    static constexpr std::string_view USER_REGISTER = "/user/login";
    static constexpr std::string_view REPORT_SCORE_URL = "/game/submit";
    static constexpr const char* PREFS_LAST_REGISTER_TIME = "socmanlastregtime";
    static constexpr const char* PREFS_LAST_REGISTER_DATA = "socmanlastregdata";
    // Online settings: seconds between registrations; games gathered before a report; seconds after
    // which two or more gathered games are reported anyway.
    static constexpr std::string_view SETTING_REGISTER_MIN_SECONDS = "social_register_min_seconds";
    static constexpr std::string_view ONLINESETTINGS_REPORT_GAMES_COUNT_KEY = "social_report_games_count";
    static constexpr int32_t REPORT_GAMES_COUNT_DEFAULT = 5;
    static constexpr std::string_view ONLINESETTINGS_REPORT_MIN_SECONDS_KEY = "social_report_min_seconds";
    static constexpr int32_t REPOST_MIN_SECONDS_DEFAULT = 1200;
    static constexpr std::string_view DEFAULT_LOCAL_NAME = "我";

    // ---- signing ----
    // The build's 48-character salt of request checksums and key of the social data file (one
    // setting, "requestSalt" in content/build/keys.json). Never logged, never sent.
    static const std::string& SECRET();
    // The engine's device identifier followed directly by a decimal draw from [0, 2147483646], taken
    // from a generator of the signing code's own (never the run's seeded stream). New for every request.
    static std::string GetRandomIdentifier();
    // The same, written into `out` (its room kept), for a caller signing request after request.
    static void GetRandomIdentifierInto(std::string& out);
    // Lower-case hex SHA-1 of the UTF-8 data followed by the salt.
    static std::string GetChecksum(std::string_view data);
    // The same checksum written into `out` (its room kept), hashed with a context kept by the calling
    // thread: neither the salted copy of the data nor the hex text is made anew.
    static void GetChecksumInto(std::string_view data, std::string& out);
    // Makes the calling thread's signing context for GetChecksumInto now (outside the frames).
    static void PrepareSigning();
    // The elements joined in order with no separator (an absent element counts as empty).
    static std::string GetChecksum(const std::vector<std::optional<std::string>>& data);
    static std::string GetSHA1Hash(std::string_view unhashed);
    // Upper-case hex, two characters per byte, high nibble first.
    static std::string ByteArrayToHex(std::string_view bytes);
    // Whether a checksum the server sent is the checksum of the covered text, ignoring letter case.
    static bool ChecksumMatches(std::string_view claimed, std::string_view covered);
    // A document whose first line is the checksum of the rest: the rest (trimmed) when that holds;
    // none when it does not, or when the first line break is at position 0 or missing.
    static std::optional<std::string> VerifiedDocumentBody(std::string_view document);
    // The header table of the unsigned requests that carry the platform access token instead of a
    // checksum: "Authorization" = "access_token=" + token. Empty (logged) for an address that is not
    // https, so the token never travels in clear text.
    static net::Headers GetHeader(std::string_view url);
    static std::string GetDeviceTypeString() { return "Android Device"; }

    // ---- creation ----
    // Makes the hub once (object "SocialManager", kept across scenes) and subscribes its two one-shot
    // user-id handlers. Without a running engine nothing is made.
    static void Init();
    // Init, then the hub. Without a running engine: a detached hub that sends nothing (logged once).
    static SocialManager& instance();
    static bool HasInstance() { return _instance.get() != nullptr; }

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // ---- events (process-wide) ----
    static eng::Event<const std::shared_ptr<FacebookProfile>&>& FacebookPictureDownloaded();
    static eng::Event<bool>& FriendsConsolidated();
    static eng::Event<>& FriendsChanged();
    static eng::Event<>& LocalUserUpdated();
    static eng::Event<>& FacebookStateChanged();
    static eng::Event<const std::string&>& UserLoggedIn();
    static eng::Connection AddFriendsConsolidatedHandler(std::function<void(bool)> handler) {
        return FriendsConsolidated().subscribe(std::move(handler));
    }
    static void RemoveFriendsConsolidatedHandler(eng::Connection c) { FriendsConsolidated().unsubscribe(c); }
    static eng::Connection AddFriendsChangedHandler(std::function<void()> handler) {
        return FriendsChanged().subscribe(std::move(handler));
    }
    static void RemoveFriendsChangedHandler(eng::Connection c) { FriendsChanged().unsubscribe(c); }
    static eng::Connection AddLocalUserUpdatedHandler(std::function<void()> handler) {
        return LocalUserUpdated().subscribe(std::move(handler));
    }
    static void RemoveLocalUserUpdatedHandler(eng::Connection c) { LocalUserUpdated().unsubscribe(c); }
    static eng::Connection AddFacebookStateChangedHandler(std::function<void()> handler) {
        return FacebookStateChanged().subscribe(std::move(handler));
    }
    static void RemoveFacebookStateChangedHandler(eng::Connection c) {
        FacebookStateChanged().unsubscribe(c);
    }
    static eng::Connection AddFacebookPictureDownloadedHandler(
        std::function<void(const std::shared_ptr<FacebookProfile>&)> handler) {
        return FacebookPictureDownloaded().subscribe(std::move(handler));
    }
    static void RemoveFacebookPictureDownloadedHandler(eng::Connection c) {
        FacebookPictureDownloaded().unsubscribe(c);
    }
    // Raises FriendsConsolidated with the flag, then FriendsChanged.
    static void FriendConsolidationDidFinish(bool success);
    static void FriendsDidChange() { FriendsChanged().invoke(); }
    static void onUserLoggedIn(const std::string& text) { UserLoggedIn().invoke(text); }

    // ---- the challenge ranking's own requests (SocialManagerChallenge.cpp) ----
    // Raised when a challenge exchange with the server has finished, and when the whole ranking was
    // received. Only these requests raise them: a subscriber must not wait for them. Raised on the
    // main thread; handlers may be added and removed from any thread.
    static eng::LockedEvent<>& challengeConnectNetworkEventHandler();
    static eng::LockedEvent<>& challengeGetRankEventHandler();
    // The announcement, the whole ranking (then, when asked, the award) and the award, each one
    // signed form whose reply is read from its "data" and fed into the challenge manager.
    static void GetChallengeAnnouncement();
    static void GetChallengeRank(bool callChallengeAward);
    static void GetChallengeAward();
    static void FirstTimeGetChallengeAnnouncement() {}
    // Downloads the announcement's picture bundle and takes its "challagePopup" picture for the
    // challenge popup. Only well-formed http(s) addresses are fetched, and only up to a size cap.
    static void StartCoroutineLoadChallengeAssets(const std::string& path);
    // Downloads the dragon-boat share's picture bundle and takes its "SharePic" and "SharePic2" for
    // the share popups (a picture the bundle lacks keeps the one held). It waits a bounded time and
    // then stops, logged, leaving the pictures as they were; only content hosts are fetched. The last
    // bundle fetched is kept (in memory and in kShareAssetsCacheFile of the data folder) and taken
    // again, without a request, while the address stays the same.
    static void StartCoroutineLoadShareAssets(const std::string& path);
    static constexpr double kShareAssetsWaitSeconds = 20.0;
    static constexpr std::string_view kShareAssetsCacheFile = "SharePictures.bundle";
    // Forgets the kept bundle in memory, as a new start of the game would (the file stays).
    static void ForgetKeptShareAssetsForTests();

    // ---- local user and state ----
    const std::shared_ptr<FacebookProfile>& facebookProfile() const { return _fbProfile; }
    const std::shared_ptr<GameCenterProfile>& gamecenterProfile() const { return _gcProfile; }
    std::string localUserName() const;
    std::shared_ptr<eng::Texture2D> localUserImage() const;
    int32_t localUserScore() const;
    FacebookState facebookState() const { return _fbState; }
    // A different value is stored, copied into loginState and announced (FacebookStateChanged).
    void facebookState(FacebookState state);
    // The login state as the whole game reads it, kept equal to the hub's.
    static inline FacebookState loginState = FacebookState::None;
    static bool facebookIsLoggedIn() { return loginState == FacebookState::LoggedIn; }
    // The consolidated social accounts: FACEBOOK_CONSOLIDATED and GAMECENTER_CONSOLIDATED bits.
    static inline int _consolidationState = 0;
    static int consolidationState() { return _consolidationState; }
    static void SetFacebookLoggedInForTests(bool loggedIn) {
        loginState = loggedIn ? FacebookState::LoggedIn : FacebookState::None;
    }
    // Signed in to Game Center: the Game Center side is past authenticating and the hub holds the
    // player's Game Center profile.
    static bool gamecenterIsLoggedIn();
    // The Game Center side counts as signed out (the profile the hub holds does not matter).
    static bool gamecenterIsLoggedOut();
    // The Game Center login view offered at sign-in, kept until it is shown (the front button does not
    // tell the player to sign in elsewhere while one waits). Empty for none.
    bool hasGameCenterShowLoginView() const { return static_cast<bool>(_gameCenterShowLoginView); }
    void gameCenterShowLoginView(std::function<void()> action) {
        _gameCenterShowLoginView = std::move(action);
    }
    // Both absent, or both present with equal elements in the same order.
    template <class T>
    static bool ArraysAreEqual(const std::optional<std::vector<T>>& a,
                               const std::optional<std::vector<T>>& b) {
        if (!a || !b) return !a && !b;
        return *a == *b;
    }
    // A device Facebook session exists and holds a token (loaded, opened or renewed).
    bool HasFacebookAccessToken() const;

    // ---- registration ----
    bool ShouldRegisterUser();
    RegisterUserParams FetchRegisterUserParams() const;
    // Sends "/user/login" when the player has a Facebook or Game Center identity; completed (may be
    // empty) learns whether the registration held.
    void RegisterUser(std::function<void(bool)> completed);
    void WWWRegisterUserCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                  const WWWCookie& cookie);
    // Re-registers when due, then consolidates the friends when due (else FriendsConsolidated(true)).
    void Invalidate();
    // Run when a login has just stored a new _userid: a different earlier account has its best score
    // reported under its own id, then the profile starts again from 0 under the new id.
    void ApplyAccountChangeRule();
    // A finished run: gathered in the profile and reported (server, then platform) by the count and
    // time rules; a new high score or an account change reports at once.
    void ReportScore(int32_t newScore, bool isNewHighscore, int32_t newMeters);
    void WWWReportScoreCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                 const WWWCookie& cookie);
    // "social_report_min_seconds" (1200 when missing or negative).
    static Tovrik::TimeSpan GetForceReportScoreTimeSpan();

    // ---- friends: consolidation and scores (SocialManagerFriends.cpp) ----
    static constexpr int FACEBOOK_CONSOLIDATED = 1;
    static constexpr int GAMECENTER_CONSOLIDATED = 2;
    static constexpr std::string_view UPDATE_FRIEND_SCORES_URL = "/friend/list";
    static constexpr std::string_view ONLINESETTINGS_CONSOLIDATE_MIN_SECONDS_KEY =
        "social_consolidate_min_seconds";
    static constexpr int32_t CONSOLIDATE_MIN_SECONDS_DEFAULT = 3600;
    // Friend sets: "(a;b;c);(d;e)" into their fields; empty fields count, empty sets do not.
    static std::vector<std::vector<std::string>> ParseSets(std::string_view text);
    // New arrays, highest first; empty without a list.
    std::vector<std::shared_ptr<Friend>> FriendsSortedByScore() const;
    std::vector<std::shared_ptr<Friend>> FriendsSortedByCash() const;
    bool consolidatedFriendsCompleted() const { return _consolidatedFriendsCompleted; }
    bool ShouldConsolidateFriends() const;
    bool HasUnconsolidatedFacebookFriends() const;
    // The Facebook ids joined with ",", also kept as the ids of the consolidation in flight.
    std::string GetFBListAsStringAndSaveAsPreConsolidated();
    // Sends the Facebook ids to "/friend/list"; completed (may be empty) hears the outcome once.
    // Nothing to send, or no local Facebook id to send them under: answered at once (true, false).
    void ConsolidateFriends(std::function<void(bool)> completed);
    void WWWConsolidateFriendsCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                        const WWWCookie& cookie);
    // Refreshes the listed friends' scores ("/friend/list" with "idlist"); without a list completed
    // hears false.
    void UpdateFriendScores(std::function<void(bool)> completed);
    void WWWUpdateFriendScoresCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                        const WWWCookie& cookie);
    // Friend rewards: all of a friend's games cashed in; the new games paid, at most max each.
    void CollectFriendReward(Friend& friendRef);
    int32_t CashIn(Friend& friendRef, int32_t max);
    int32_t CashInAll(int32_t maxPerFriend);

    // ---- the platform's friend leaderboard ----
    // What the social login buttons call: the platform's friend leaderboard.
    static void UploadRegisterSinaUser() { instance().getFriendList(); }
    void getFriendList();
    // The channel-invite buttons: asks the platform for the channel friends' leaderboard, whose answer
    // invites them into the own friend system, and notes the time of this refresh.
    void getHalvexFriendList();
    double secondsSinceLastUpdate = 0;
    Tovrik::DateTime _lastFriendListUpdateTimestamp = Tovrik::DateTime::MinValue();
    bool refreshFriendList = false;
    void LeaderboardListGotSuccess(const std::string& json);
    void LeaderboardListGotFail(const std::string& text);
    // The own friend system's invitation of the channel friends ("/friend/addSnsFriend"): friendIds
    // starts with a comma, which is not sent. Opens the platform's invited-friends view.
    void StartCoroutineSocialSystemHalvexInvite(const std::string& localId, const std::string& friendIds);

    // ---- brag, poke and posts (SocialManagerBrag.cpp) ----
    static constexpr std::string_view POKE_URL = "/game/poke";
    static constexpr std::string_view BRAG_URL = "/game/brag";
    static constexpr std::string_view COLLECT_URL = "/game/collect";
    // The poke counts for the missions, goes to the server and stamps the friend's poke time (sent or not).
    void Poke(Friend& friendRef);
    void SetPokeFirstTime(Friend& friendRef);
    void BragNotify(int32_t oldScore, const std::vector<std::shared_ptr<Friend>>* friends);
    void AnnounceToFriends(int32_t relationsMask);
    // The feed caption of a high score beating the named friends (in score order).
    static std::string BragCaption(int32_t bestScore, const std::vector<std::string>& beatenNames);
    // The friends of the list with a Facebook profile and a score below the best, highest first.
    static std::vector<std::shared_ptr<Friend>> BeatenFriends(
        const std::vector<std::shared_ptr<Friend>>* friends, int32_t bestScore);
    // Without an open device session, or while a permission request is open, both refuse with
    // "Not logged in to facebook".
    void BragFacebook(const std::vector<std::shared_ptr<Friend>>* friends);
    void RecommendAppFacebook();
    void ReportAchievement(const std::string& achievementId, float percentCompleted);
    void InitAchievements() {}

    // ---- legacy friend requests (legacy/LegacyRequests.cpp) ----
    using onSuccessDelegate = std::function<void(const std::any&)>;
    using onFailDelegate = std::function<void(const std::string&)>;
    static constexpr std::string_view SETTING_FRIENDSCORES_MIN_SECONDS = "social_friendscores_min_seconds";
    // How long a legacy request waits for the player's credential ask in flight before it posts.
    static constexpr int POLL_LIMIT_SECONDS = 20;
    // The registration watches for LoggedIn this long (real seconds of short frames).
    static constexpr float REGISTER_WATCH_SECONDS = 25.0f;
    void RegisterSinaUser(onSuccessDelegate success, onFailDelegate fail);
    void RegisterSinaUserSuccess(const std::any& list);
    void RegisterSinaUserFail(const std::string& text);
    // Starts the friends' score update; nothing while there is no friend list.
    void getSinaFriendScores();
    // What the friends screens ask for when they show: the listed friends' scores; with no list yet and
    // the player registered with the game server, the channel's friend list instead.
    void RefreshFriends();
    void UpdateSinaFriendScores(onSuccessDelegate success, onFailDelegate fail);
    void UpdateFriendScoresSuccess(const std::any& list);
    void UpdateFacebookFriendScoresSuccess(const std::string& json);
    void UpdateFriendScoresFail(const std::string& text);
    void getSinaFriends();
    void getSinaFriendList(onSuccessDelegate success, onFailDelegate fail);
    void getSinaFriendSuccess(const std::any& list);
    void getSinaFriendFail(const std::string& text);
    void UpdateSinaFriendPicture(const std::string& url, const std::string& userid);
    void UpdateSinaUserPicture(const std::string& url);
    // The collect note for a friend, to be started on the object whose collect it reports (it stops
    // with that object).
    eng::Routine FriendCollect(const std::string& targetUserId);
    void pokeFriend(const std::string& targetId);
    void bragFriend(const std::string& oldScore, const std::string& newScore);
    static eng::Event<>& facebookChangedLoggedIn();
    Tovrik::DateTime _lastFriendScoreUpdateTimestamp = Tovrik::DateTime::MinValue();

    // ---- social-network sign-in (SocialManagerFacebook.cpp) ----
    using LoginComplete = std::function<void(bool)>;
    // Counted seconds a login (and then its "me" and "me/friends" requests) may take.
    static constexpr float FACEBOOK_LOGIN_TIMEOUT = 10.0f;
    // Gaps between frames this long or longer (the player in another application) are not counted.
    static constexpr double LOGIN_LONGEST_COUNTED_GAP = 0.5;
    static constexpr double USER_DATA_REFRESH_ON_AUTHENTICATE_AGE = 600.0;
    // The social network's graph address for pictures: an online setting that must be https.
    static constexpr std::string_view SETTING_GRAPH_URL = "social_graph_url";
    static constexpr std::string_view DEFAULT_GRAPH_URL = "https://graph.facebook.com";
    // Replaces the setting when not empty (tests point it at a loopback stand-in).
    static inline std::string GraphUrlOverride;
    static std::string GraphBaseUrl();
    // The picture address of a profile id; the id is one escaped path segment.
    static std::string PictureUrl(std::string_view id, SocialPictureSize size);

    // Device session login with the friend list: false (logged) while a login runs.
    bool FacebookLogin(LoginComplete onComplete);
    // Platform login: marks the state logged in; onComplete is not called.
    bool SinaLogin(LoginComplete onComplete);
    void FacebookLogout();
    // The platform's Facebook login, which delivers an access token.
    void LoginToTWFacebook();
    void TWFacebookLoginSuccess(const std::string& token);
    void TWFacebookLoginFailed(const std::string& text);
    // "me" and "me/friends" with the platform's access token; without a token nothing happens.
    void GetMeAndFriendsInfos(LoginComplete onComplete);
    FacebookSession* CreateFacebookSessionIfNeeded();
    void OnFacebookSessionStatusChanged(FacebookSession::State state, const FacebookSession::Error& error);
    void HandleLoggingIntoFacebookComplete(bool success, const LoginComplete& onComplete);
    static bool IsOAuthException(const FacebookSession::Error& error);
    // The "me/friends" answer: the profiles of the friends who have the game, in list order (known
    // profiles reused, so their pictures stay), and how many entries the list had. None when "data"
    // is not a list.
    struct GraphFriends {
        std::vector<std::shared_ptr<FacebookProfile>> profiles;
        std::size_t listed = 0;
    };
    static std::optional<GraphFriends> ReadGraphFriends(
        const nlohmann::ordered_json& result,
        const std::unordered_map<std::string, std::shared_ptr<FacebookProfile>>& known);
    // Bumped by every logout: answers of a login begun before it are ignored.
    int32_t facebookLoginGeneration() const { return _facebookLoginGeneration; }

    // The game's web page and its Facebook icon, as the feed posts link them.
    static constexpr std::string_view GAME_PAGE_URL = "https://www.velmor.net/";
    static constexpr std::string_view GAME_ICON_URL = "https://www.velmor.net/images/facebook_icon.png";
    // Feed dialogs on the live session (the callers check the session first).
    void FacebookFeedDialog(FacebookSession::Parameters parameters,
                            FacebookSession::DialogCompleteHandler handler);
    void TWRecommendAppFacebook();
    static void OnRecommendResult(const FacebookSession::Result& result, const FacebookSession::Error& error);
    static void OnBragResult(const FacebookSession::Result& result, const FacebookSession::Error& error);
    // Friend consolidation ended: the signed-in networks are marked consolidated on success; the time
    // is kept either way.
    void OnConsolidationCompleted(bool success);
    bool facebookPermissionRequestInProgress() const { return _facebookPermissionRequestInProgress; }

    // Game Center sign-in: the state becomes Authenticating and the sign-in handler goes to the bridge,
    // whose dormant Init keeps none, so nothing signs in by itself.
    void InitGameCenter();
    void ClearGameCenter();
    void OnGameCenterAuthenticated(const std::function<void()>& showLoginView,
                                   const std::optional<std::string>& error);

    // ---- pictures ----
    using PictureHandler =
        std::function<void(const std::shared_ptr<FacebookProfile>&, std::shared_ptr<eng::Texture2D>)>;
    using FriendPictureHandler =
        std::function<void(const std::shared_ptr<Friend>&, std::shared_ptr<eng::Texture2D>)>;
    void DownloadPictureForProfile(std::shared_ptr<FacebookProfile> profile, SocialPictureSize size,
                                   PictureHandler handler);
    // One after another; a newer call ends the running one after its current picture.
    void DownloadFacebookPictures(std::vector<std::shared_ptr<FacebookProfile>> profiles);
    void DownloadLargePictureForUser(const std::shared_ptr<Friend>& friendRef, FriendPictureHandler handler);
    bool pausePhotoDownloading() const { return _pausePhotoDownloading; }
    void pausePhotoDownloading(bool paused);
    int32_t downloadFacebookPicturesContext() const { return _downloadFacebookPicturesContext; }
    void OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                     std::shared_ptr<eng::Texture2D> picture);
    void OnFacebookPhotoDownloaded(const std::shared_ptr<FacebookProfile>& profile);

    // ---- the social data file ----
    static std::string GetSaveDataPath();
    void WriteTo(Tovrik::Common::BinaryWriter& writer) const;
    // Replaces the table by the payload's. Raises IoError ("Unsupported playerdata file version"),
    // EndOfStreamError or FormatError; the entries read before the failure stay.
    void ReadFrom(std::string_view payload);
    // Saves pending changes first, then reads the file; a missing file is silent. Returns false (logged)
    // when the file could not be read, or when pending changes could not be saved (nothing is read then,
    // so they are not lost).
    bool Load();
    // True on success (clears dirty); false, logged, with the changes kept as unsaved.
    bool Save();
    void SaveIfDirty() {
        if (_dirty) Save();
    }
    bool dirty() const { return _dirty; }
    void MarkDirty() { _dirty = true; }
    const std::optional<StatusTable>& friendStatus() const { return _friendStatus; }
    // The status of an id, made (and the hub marked changed) when missing.
    std::shared_ptr<Friend::Status> GetOrCreateStatus(const std::string& id, int32_t gamesCashedIn = 0);

    // ---- services of other subsystems, not built yet ----
    // ---- the cloud backup ----
    // Uploads the whole profile as the cloud backup ("/backup/saveData"). callBack (may be empty) hears
    // once, in a later frame, whether the server stored it; every call sends its own upload. Answers
    // the upload's request id (increasing from 1; 0 when nothing could be sent), which its answer on
    // eventSaveDataAnswer carries.
    int SaveRestoreData(bool saveOnly, std::function<void(bool)> callBack = {});
    // Reads the backup back and restores it into the profile ("/backup/readData"); not on WeChat.
    void ReadRestoreData();
    // Asks whether the player owns the restore feature ("/backup/search").
    void CheckBuyDataRestore();
    // The start-up check, once the platform's user id is known: ask, or upload when due.
    void CallDataRestoreApiWhenGameStarts();
    // Raised after every upload or read with the server's code, or -1 when no code came back.
    static eng::Event<int>& eventSaveDataCallback();
    // The same answers of the uploads with the request id each belongs to (request, code): a caller
    // waiting for its own upload takes only that one's, never a late answer of an earlier upload.
    static eng::Event<int, int>& eventSaveDataAnswer();
    // Uploads the backup and calls done once with this upload's own code (-1 when no code came back or
    // nothing could be sent, then at once); ends with the returned connection.
    [[nodiscard]] eng::ScopedConnection SaveRestoreDataAndAwait(std::function<void(int)> done);
    static eng::Event<int>& eventReadDataCallback();
    // The start-up check started an upload for a player without the restore feature in this run.
    bool hasSaveData = false;
    // Uploads started in this run.
    int backupRequests = 0;
    // ---- the month card's four server calls (their routines: MonthCardNetwork) ----
    // The card read, also after the account's data came back.
    static void CheckMonthCard();
    // The purchase report for a card type.
    static void BuyMonthCard(int type);
    // Today's reward status.
    static void CheckCollectMonthCardReward();
    // Takes today's reward.
    static void CollectMonthCardReward();
    // The card read ended without a card record (no card, failure).
    static inline eng::Event<> checkMonthCardEventHandler;
    // The purchase report failed.
    static inline eng::Event<> buyMonthCardEventHandler;
    // After every reward status read.
    static inline eng::Event<> checkCollectMonthCardRewardEventHandler;
    // The reward take, always: true when today's reward was taken on the server.
    static inline eng::Event<bool> collectMonthCardRewardEventHandler;
    // ---- the own friend system's requests (SocialManagerFellows.cpp) ----
    // Each is one signed form post on the hub, waited for a second at a time and given up after the
    // 20th wait. A reply is read only when it is a JSON object with an integer "code"; anything else
    // counts as unreadable, never as success. Outcomes go to the friend system's manager, banners and
    // the events below; whether the server was reached is kept in the manager's IsNetworkConnected.
    static constexpr std::string_view SOCIAL_SYSTEM_FRIEND_LIST = "/friend/friendList";
    static constexpr std::string_view FRIEND_LIST_URL = SOCIAL_SYSTEM_FRIEND_LIST;
    static constexpr std::string_view SOCIAL_SYSTEM_INVITE_LIST = "/friend/inviteList";
    static constexpr std::string_view SOCIAL_SYSTEM_INVITE_ACTION = "/friend/inviteAction";
    static constexpr std::string_view SOCIAL_SYSTEM_ADD_FRIEND = "/friend/addFriend";
    static constexpr std::string_view SOCIAL_SYSTEM_ACCEPT_OR_ALL_PEOPLE = "/friend/mulitFriends";
    static constexpr std::string_view SOCIAL_SYSTEM_DEL_FRIEND = "/friend/delFriend";
    static constexpr std::string_view SOCIAL_SYSTEM_SEARCH_USER = "/friend/searchUser";
    static constexpr std::string_view SOCIAL_SYSTEM_READ_NEAR_PEOPLE = "/user/readUserList";
    static constexpr std::string_view SOCIAL_SYSTEM_SUBMIT = "/friend/submit";
    static constexpr std::string_view SOCIAL_SYSTEM_AWARD_SUBMIT = "/friend/awardSubmit";
    static constexpr std::string_view SOCIAL_SYSTEM_WECHAT_SHARE_FRIEND = "/friend/shareFriend";
    static constexpr std::string_view SOCIAL_SYSTEM_HALVEX_ADD = "/friend/addSnsFriend";
    // Waits of one second before a friend request counts as timed out.
    static constexpr int FELLOW_POLLS = 20;

    // `answered` (may be empty) hears this download's own outcome once: true when the list was taken
    // (mListChange has been raised), false on a transport failure, a time-out, another code or a
    // list that does not read. With waitForOwnId, a request made before the login named the player
    // is sent once it has (the start-up's own list); otherwise it is sent at once.
    static void StartCoroutineSocialSystemGetFriendList(bool goRefrash,
                                                        std::function<void(bool)> answered = {},
                                                        bool waitForOwnId = false);
    static void StartCoroutineSocialSystemGetRequestList();
    // `answered` (may be empty) hears this request's own outcome once: true when the server took the
    // answer (code 0), false otherwise; the event socialSystemAcceptFriends names no request.
    static void StartCoroutineSocialSystemInviteAction(const std::string& friendId, int accept,
                                                       std::function<void(bool)> answered = {});
    static void StartCoroutineSocialSystemInvite(const std::string& addId, int type);
    static void StartCoroutineSocialSystemAddOrAcceptFriends(const std::string& ids, int type);
    static void StartCoroutineSocialSystemDelFriend(const std::string& delId);
    static void StartCoroutineSocialSystemSubmitCheckId(const std::string& checkid);
    static void StartCoroutineSocialSystemNearInfo(const std::string& nearIds);
    static void StartCoroutineSocialSystemSubmitFriendAward(const std::string& friendId, int awardType);
    // The caller passes the application key and secret (the build's, content/build/keys.json); they
    // are sent unchanged and never logged.
    static void PokeFriend(const std::string& targetId, const std::string& appKey,
                           const std::string& appSecret);
    // The player arrived through a friend's share ("/friend/shareFriend" with that friend's id): the game
    // server makes them friends. No banner and no event; the reachable flag follows the answer's code.
    static void StartCoroutineSocialSystemWeChatInvite(const std::string& addId);
    // Award type 3, 5 and 8 (keys) as the server's kind 1, 2 and 3; 0 otherwise.
    static int AwardKind(int awardType);

    static eng::Event<>& socialSystemConnectNetworkEventHandler();
    static eng::Event<const std::string&>& socialSystemCheckIdEventSuccessHandler();
    static eng::Event<>& socialSystemCheckIdEventFailHandler();
    static eng::Event<>& socialSystemGetRequestListEventHandler();
    static eng::Event<>& socialSystemNearInviteSuccess();
    static eng::Event<>& socialSystemNearInviteFailed();
    static eng::Event<const MyJsonData::Json&>& socialSystemInviteOrAddSuccess();
    static eng::Event<>& socialSystemAcceptFriends();
    // A friend-reward claim's answer: the caller's award type on success.
    static eng::Event<>& socialSystemKeyAwardFailed();
    static eng::Event<int>& socialSystemKeyAwardSuccess();

    // ---- the run's uploads ----
    // A form POST to the base address plus the path whose "identifier" and "checksum" fields (present
    // in the form, values ignored) get a new identifier and the checksum of the identifier followed by
    // the covered values. done (may be empty) hears whether the reply was a JSON object with a code
    // accepted by the caller, once, in a later frame; it waits for at most 20 seconds.
    using SignedDone = std::function<void(bool accepted, int code)>;
    void StartSignedForm(std::string path, net::FormFields form, std::vector<std::string> covered,
                         SignedDone done);
    // The same, handing over the reply object too (none when not answered). A reply that came but is no
    // JSON object reports not answered with the code kUnreadableReply; every other failure (no answer,
    // a transfer error, 20 seconds without an answer) reports kNoAnswer.
    static constexpr int kNoAnswer = -9999;
    static constexpr int kUnreadableReply = -9998;
    using SignedReplyDone = std::function<void(bool answered, int code, const nlohmann::ordered_json* reply)>;
    void StartSignedFormWithReply(std::string path, net::FormFields form, std::vector<std::string> covered,
                                  SignedReplyDone done);
    // A request that names its own failures in place of the shared warnings: name + " timeout" once 20
    // seconds pass without an answer, after which the unfinished request fails as name + " exception: "
    // + the cause, as does a reply that is no JSON object (errors both); "www error " + name + ": " +
    // the error on a transfer error (an error). replyLead, when not empty, is logged with the text of
    // every answer, before it is read.
    struct SignedFormLog {
        std::string name;
        std::string replyLead;
    };
    void StartSignedFormWithReply(std::string path, net::FormFields form, std::vector<std::string> covered,
                                  SignedReplyDone done, SignedFormLog log);
    // The profile's figures sent with every ranking and collect upload, as decimal texts, read when
    // the upload starts.
    struct RunUploadValues {
        std::string userid, channel, version, coins, keys, skids, sbster, hstart, vid, userType;
    };
    static RunUploadValues CurrentRunUploadValues();
    // The player's grade sent with the ranking uploads: completed mission sets, at most 31.
    static int GetGrade();
    // The weekly top run ("/game/submitscore"): updateScoreType 1 the week, 2 the challenge, 3 both.
    // An accepted score shows the success banner while "PauseUI" is on top and reloads the ranks the
    // type names.
    void StartCoroutineTopRunSubmitScore(int score, const std::string& character, int updateScoreType,
                                         const std::string& info);
    // The weekly ranking ("/game/toprunrank"): a reply of code 0 loads its "data" into the tournament
    // and redraws the ranking screen when it is on top; a reply that cannot be read puts the
    // tournament back to its offline week; no answer or another code leaves the week as it was.
    void GetTopRunRank();
    // The first ranking of a start, when the platform reports the user id (subscribed once).
    void FirstTimeGetTopRunRank() { GetTopRunRank(); }
    // The own friend system's figures ("/friend/submit"); the profile's mission level is sent.
    void StartCoroutineSocialSystemSubmitUserInfo(int mission, int runForFriend, int score);

    // ---- signed requests ----
    // One signed POST of the post items to the base address plus the path, reported once through the
    // callback. The routine lives on the hub; a detached hub reports Error at once.
    eng::Routine WWWRequestCoroutine(WWWComplete callback, std::string path, WWWCookie cookie,
                                     PostItems items);
    void StartRequest(WWWComplete callback, std::string path, WWWCookie cookie, PostItems items);

    // ---- fields ----
    std::string _userid = "0";
    std::string _from = "halvex";
    std::optional<std::string> access_token;
    bool IsLoggedGameServer = false;
    bool isChangedUser = false;
    bool isRunningFacebookLogin = false;
    bool isAskForFacebookFriendList = false;
    bool doingUpdateScores = true;
    std::optional<std::vector<std::shared_ptr<Friend>>> _friends;
    std::unordered_map<std::string, std::shared_ptr<FacebookProfile>> _fbProfiles;
    bool _fbReady = false;
    bool _appHasFocus = true;

  private:
    void StartSignedFormRoutine(std::string path, net::FormFields form, std::vector<std::string> covered,
                                SignedReplyDone done, std::optional<SignedFormLog> log);

    static inline eng::Ref<SocialManager> _instance;

    std::shared_ptr<FacebookProfile> _fbProfile;
    std::shared_ptr<GameCenterProfile> _gcProfile;
    FacebookState _fbState = FacebookState::None;
    std::string _tempRegisterUserData;
    std::optional<StatusTable> _friendStatus;
    bool _dirty = false;
    // Consolidation bookkeeping: done since start-up, when (the network clock's seconds), the ids in
    // flight and the ids of the last success (absent until one).
    bool _consolidatedFriendsCompleted = false;
    double _lastConsolidateFriendCompleteTime = 0.0;
    std::function<void()> _gameCenterShowLoginView;
    std::optional<std::vector<std::string>> _latestPreConsolidationFacebookIds;
    std::optional<std::vector<std::string>> _latestSuccesfullyConsolidatedFacebookIds;
    eng::Connection leaderboardSuccess_ = 0, leaderboardFail_ = 0;
    void LeaveLeaderboardEvents();
    // Listens for the platform's friend leaderboard (one pair of handlers) and asks for it.
    void AskForFriendLeaderboard();
    // Starts one of the legacy layer's unsigned and self-signed requests on the hub.
    void StartLegacy(eng::Routine routine, const char* name);
    eng::ScopedConnection pictureSubscription_;

    // One login or refresh: the budget and completion shared by the routine and its two callbacks.
    struct FacebookFetch;
    eng::Routine FacebookLoginCoroutine(LoginComplete onComplete);
    eng::Routine MeAndFriendsCoroutine(std::shared_ptr<FacebookFetch> fetch);
    void StartMeAndFriends(const std::shared_ptr<FacebookFetch>& fetch, FacebookSession& session);
    void OnMeAnswered(const std::shared_ptr<FacebookFetch>& fetch, const FacebookSession::Result& result,
                      const FacebookSession::Error& error);
    void OnFriendsAnswered(const std::shared_ptr<FacebookFetch>& fetch, const FacebookSession::Result& result,
                           const FacebookSession::Error& error);
    void CompleteFetch(FacebookFetch& fetch, bool success);
    bool SpendLoginTime(FacebookFetch& fetch) const;
    // One frame's check of the wait for "me" and "me/friends": false once it is over (answered, logged
    // out or timed out; the last two complete the fetch).
    bool MeAndFriendsWaiting(FacebookFetch& fetch);
    eng::Routine FacebookFeedDialogCoroutine(FacebookSession::Parameters parameters,
                                             FacebookSession::DialogCompleteHandler handler);
    eng::Routine ProfilePictureRoutine(std::shared_ptr<FacebookProfile> profile, SocialPictureSize size,
                                       PictureHandler handler);
    eng::Routine ProfilePicturesRoutine(std::vector<std::shared_ptr<FacebookProfile>> profiles,
                                        int32_t context);

    int32_t _facebookLoginGeneration = 0;
    bool _facebookPermissionRequestInProgress = false;
    FacebookSession::Error _facebookPermissionRequestError;
    int32_t _downloadFacebookPicturesContext = 0;
    bool _pausePhotoDownloading = false;
    eng::Connection twLoginSuccess_ = 0, twLoginFail_ = 0;
};
