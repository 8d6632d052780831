/*
 * Loads Game Center friends in a chain of answers: the leaderboard gives the ids, the player
 * records give the names, and a routine then fetches missing photos one by one. Each step carries
 * the generation number it started with and stops when the counter has moved on. The friend map is
 * replaced as a whole once a new list is built, and profiles found in the old map are reused.
 * Sign-in state changes go through one setter that raises the event. The id lists for friend
 * consolidation are taken from the same map.
 */
#include "online/social/gamecenter/SocialManagerIOS.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"

namespace {
// Serves both as the name of the node and as the registered type name.
constexpr const char* kObjectName = "SocialManagerIOS";
}

void SocialManagerIOS::Log(const std::string& message, const eng::Node* /*context*/) {
    eng::Log::info(message);
}
void SocialManagerIOS::LogWarning(const std::string& message, const eng::Node* /*context*/) {
    eng::Log::warning(message);
}
void SocialManagerIOS::LogError(const std::string& message, const eng::Node* /*context*/) {
    eng::Log::error(message);
}

void SocialManagerIOS::registerType() {
    eng::TypeRegistry::add<SocialManagerIOS>(kObjectName, {});
}

void SocialManagerIOS::Init() {
    // Does nothing when an instance exists, so it can be called repeatedly. The reference itself
    // is filled by awake, not here.
    if (_instance.get() || !eng::Engine::hasCurrent()) return;
    eng::World& world = eng::World::current();
    eng::Node& node = world.create(kObjectName);
    world.keepAcrossScenes(node);
    node.add<SocialManagerIOS>();
}

SocialManagerIOS& SocialManagerIOS::instance() {
    Init();
    if (SocialManagerIOS* self = _instance.get()) return *self;
    // The fallback never goes through awake, so HasInstance stays false while it is in use, and
    // completions that test HasInstance drop their answers.
    static SocialManagerIOS detached;
    return detached;
}

void SocialManagerIOS::awake() {
    // The first component keeps the place; a second one destroys itself and returns before it can
    // overwrite the reference.
    if (SocialManagerIOS* other = _instance.get(); other && other != this) {
        world().destroy(*this);
        return;
    }
    _instance = eng::Ref<SocialManagerIOS>(this);
}

void SocialManagerIOS::onDestroy() {
    // A destroyed duplicate also comes through here, and without the comparison it would clear the
    // reference to the surviving instance.
    if (_instance.get() == this) _instance.reset();
}

void SocialManagerIOS::gameCenterState(GCState state) {
    if (state == _gcState) return;
    // Stored before the event is raised, so a handler that reads the state sees the new value.
    _gcState = state;
    _gameCenterStateChanged.invoke();
}

// Linear search by id; null both when no friends are loaded and when the id is not among them.
std::shared_ptr<GameCenterProfile> SocialManagerIOS::find(const std::string& id) const {
    if (!_gcFriends) return nullptr;
    for (const auto& [key, profile] : *_gcFriends)
        if (key == id) return profile;
    return nullptr;
}

// ---- the friend load ----

void SocialManagerIOS::LoadFriends() {
    if (!GameCenter::GetLocalPlayer().authenticated) {
        LogError("SocialManagerIOS.LoadFriends: Not authenticated");
        return;
    }
    // Raised before the request, so answers to any earlier load no longer match. If load 4 is
    // still out when load 5 starts, the answer carrying 4 is dropped.
    const int32_t generation = ++_loadFriendsContext;
    gameCenterState(GCState::LoadingFriends);
    GameCenter::LoadLeaderboard(
        GC_LEADERBOARD_ID, GameCenter::LeaderboardPlayerScope::FriendsOnly,
        GameCenter::LeaderboardTimeScope::AllTime, 1, 100,
        [generation](std::shared_ptr<GameCenter::Leaderboard> board, const GameCenter::Error&) {
            if (SocialManagerIOS::HasInstance())
                SocialManagerIOS::instance().OnLeaderboardLoaded(generation, board);
        });
}

void SocialManagerIOS::OnLeaderboardLoaded(int32_t generation,
                                           const std::shared_ptr<GameCenter::Leaderboard>& board) {
    if (generation != _loadFriendsContext) {
        LogWarning(
            "SocialManagerIOS.LoadFriends: Loading leaderboard complete but was started in another context.");
        return;
    }
    // An answer without a board also forgets the friends of the previous load, and neither players
    // nor photos are asked for.
    if (!board) {
        _gcFriends.reset();
        return;
    }
    FriendMap friends;
    std::vector<std::string> ids;
    for (const GameCenter::Score& score : board->scores) {
        // The local player's own score is left out of the friends.
        if (score.playerID == board->localPlayerScore.playerID) continue;
        // The same id twice keeps its first entry and place.
        bool listed = false;
        for (const auto& [key, _] : friends) listed = listed || key == score.playerID;
        if (listed) continue;
        // Searches the map of the previous load, which is still in place because the new one is
        // built in a local. A friend known before keeps the same profile, with its names and
        // picture.
        std::shared_ptr<GameCenterProfile> profile = find(score.playerID);
        if (!profile) {
            profile = std::make_shared<GameCenterProfile>();
            profile->id = score.playerID;
        }
        friends.emplace_back(score.playerID, std::move(profile));
        ids.push_back(score.playerID);
    }
    // The map must be in place before the players are requested: OnPlayersLoaded looks the
    // profiles up in it, and the answer may come during the call.
    _gcFriends = std::move(friends);
    GameCenter::LoadPlayers(ids, [generation](const std::optional<std::vector<GameCenter::Player>>& players,
                                              const GameCenter::Error&) {
        if (SocialManagerIOS::HasInstance())
            SocialManagerIOS::instance().OnPlayersLoaded(generation, players);
    });
}

void SocialManagerIOS::OnPlayersLoaded(int32_t generation,
                                       const std::optional<std::vector<GameCenter::Player>>& players) {
    if (generation != _loadFriendsContext) {
        LogWarning(
            "SocialManagerIOS.LoadFriends: Loading players complete but was started in another context.");
        return;
    }
    // Without player records the names stay as they were, and the photos are still fetched.
    // Records for ids outside the map are ignored.
    if (players)
        for (const GameCenter::Player& player : *players)
            if (std::shared_ptr<GameCenterProfile> profile = find(player.playerID)) {
                profile->alias = player.alias;
                profile->displayName = player.displayName;
            }
    // The routine gets its own copy of the map, so replacing or clearing the friends while it runs
    // does not disturb its loop. Without a node there is nothing to run a routine on.
    if (_gcFriends && hasNode()) startRoutine(RefreshFriendImages(*_gcFriends), "RefreshFriendImages");
}

// ---- photos ----

eng::Routine SocialManagerIOS::RefreshFriendImages(FriendMap profiles) {
    // Taking a new number ends an older sequence at its next check, so two sequences do not go on
    // side by side.
    const int32_t generation = ++_photoDownloadContext;
    std::vector<std::shared_ptr<GameCenterProfile>> missing;
    // Only profiles without a picture are queued, and the queue shares ownership of them across
    // the waits.
    for (const auto& [_, profile] : profiles)
        if (profile && !profile->image) missing.push_back(profile);
    for (const std::shared_ptr<GameCenterProfile>& profile : missing) {
        // The picture is the profile's whatever sequence runs by then; a newer one stops this below.
        co_yield DownloadPictureForProfile(
            profile, SocialManager::SocialPictureSize::Normal,
            [](const std::shared_ptr<GameCenterProfile>& p, const std::shared_ptr<eng::Texture2D>& picture) {
                // Writes to the shared profile, so everyone holding it sees the picture.
                p->image = picture;
            });
        while (_pausePhotoDownloading && _photoDownloadContext == generation) co_yield eng::NextFrame{};
        // Pausing takes effect between pictures, not during a download. The wait above also
        // watches the generation, so a cancelled sequence leaves even while paused.
        if (_photoDownloadContext != generation) break;
    }
}

eng::Routine SocialManagerIOS::DownloadPictureForProfile(std::shared_ptr<GameCenterProfile> profile,
                                                         SocialManager::SocialPictureSize size,
                                                         PictureHandler handler) {
    // The wait polls once a frame, like the scheduler's own frame waits, so the routine keeps no
    // predicate that outlives its locals.
    const bool fresh =
        !profile || (profile->image && (Tovrik::CDateTime::Now() - profile->refreshedTime).TotalSeconds() <=
                                           PICTURE_FRESH_SECONDS);
    // A null profile counts as fresh, which keeps the request below from dereferencing it. A
    // picture exactly 3600 seconds old is still fresh, and a profile without a picture never is.
    if (!fresh) {
        const int32_t side =
            size == SocialManager::SocialPictureSize::Large ? LARGE_PICTURE_SIDE : NORMAL_PICTURE_SIDE;
        // Set by the completion, which also stamps the profile.
        auto answered = std::make_shared<bool>(false);
        // The flag, profile and handler are captured by value, so an answer that comes after the
        // routine was dropped still writes to live objects. If the answer comes during the call,
        // the loop below does not wait at all.
        GameCenter::LoadPhoto(
            profile->id, GameCenter::PhotoSize::Small, side, side,
            [profile, answered, handler](const std::string&, const std::shared_ptr<eng::Texture2D>& picture,
                                         const GameCenter::Error& error) {
                *answered = true;
                // Stamped on failure too, but freshness also needs a picture, so a profile that
                // has none can be asked for again right away.
                profile->refreshedTime = Tovrik::CDateTime::Now();
                if (error) return;
                if (handler) handler(profile, picture);
            });
        while (!*answered) co_yield eng::NextFrame{};
    }
}

// ---- scores and the view ----

void SocialManagerIOS::ReportScore(int32_t newScore) {
    if (!GameCenter::GetLocalPlayer().authenticated) return;
    // Static and without captures, so it depends on no instance when the answer arrives.
    static const GameCenter::RequestCompleteHandler reported = [](const GameCenter::Error& error) {
        if (error) LogError("SocialManagerIOS.ReportToGameCenter: Error reporting score to GameCenter");
    };
    GameCenter::ReportScore(GC_LEADERBOARD_ID, static_cast<int64_t>(newScore), 0, reported);
}

void SocialManagerIOS::ShowLeaderBoard() {
    // Opens the view with the state, category and time scope reported last time; before any report
    // that is the score leaderboard for today. The callback stores the new values for the next
    // call.
    GameCenter::ShowView(_lastViewState, _lastLeaderboardCategory, _lastTimeScope,
                         [](GameCenter::ShowViewState state, const std::optional<std::string>& category,
                            GameCenter::LeaderboardTimeScope scope) {
                             if (!SocialManagerIOS::HasInstance()) return;
                             SocialManagerIOS& self = SocialManagerIOS::instance();
                             self._lastViewState = state;
                             self._lastLeaderboardCategory = category;
                             self._lastTimeScope = scope;
                         });
}

// ---- consolidation bookkeeping ----

std::string SocialManagerIOS::GetGCListAsStringAndSaveAsPreConsolidated() {
    // Starts a fresh snapshot of the ids being sent. Friends a, b and c give "a;b;c" and a list of
    // the same three in that order; with no friends loaded both are empty.
    if (!_latestPreConsolidationGCIds)
        _latestPreConsolidationGCIds = std::make_shared<std::vector<std::string>>();
    _latestPreConsolidationGCIds->clear();
    if (!_gcFriends) return {};
    std::string out;
    for (const auto& [id, _] : *_gcFriends) {
        // The list is still empty at the first id, so no separator leads the string.
        if (!_latestPreConsolidationGCIds->empty()) out += ';';
        out += id;
        _latestPreConsolidationGCIds->push_back(id);
    }
    return out;
}

void SocialManagerIOS::HandleConsolidatedFriendsSuccess() {
    // The ids sent last become the consolidated ones, replacing the earlier list rather than
    // adding to it. Call it once per snapshot: a second call without a new one would move a null
    // list in and make all friends count as unconsolidated.
    _latestSuccesfullyConsolidationGCIds = std::move(_latestPreConsolidationGCIds);
    _latestPreConsolidationGCIds.reset();
}

bool SocialManagerIOS::HasUnconsolidatedGCFriends() const {
    if (!_gcFriends) return false;
    // Before the first success, any loaded map counts as unconsolidated, even an empty one.
    if (!_latestSuccesfullyConsolidationGCIds) return true;
    // One new friend is enough: with a and b loaded and only a consolidated, b gives true.
    // Consolidated ids that are no longer friends do not matter.
    for (const auto& [id, _] : *_gcFriends) {
        bool found = false;
        for (const std::string& done : *_latestSuccesfullyConsolidationGCIds) found = found || done == id;
        if (!found) return true;
    }
    return false;
}

bool SocialManagerIOS::GCFriendsContainKey(const std::string& id) const {
    return find(id) != nullptr;
}

std::shared_ptr<GameCenterProfile> SocialManagerIOS::TryGetUserProfileFromKey(const std::string& id) const {
    return find(id);
}

void SocialManagerIOS::PerformLoadFriendsDoneActions() {
    // The state changes first, so invalidate handlers already read LoggedIn. They are called even
    // when the state was LoggedIn before.
    gameCenterState(GCState::LoggedIn);
    _invalidate.invoke();
}

void SocialManagerIOS::FlurryLogGCFriendsRetrieved(int32_t total, int32_t withGameInstalled) {
    const std::string event = "Social GameCenter Friends Retrieved";
    if (!Flurry::ShouldLogDailyEvent(event)) return;
    // Names and values are matched by position around the semicolon, so total must stay first in
    // both.
    Flurry::LogEventWithSeveralParameters(event, "Total friends;Installed friends",
                                          Flurry::ConvertFriendCountToBracket(total) + ";" +
                                              Flurry::ConvertFriendCountToBracket(withGameInstalled));
}

// Drops the map and both id lists but leaves the counters alone. A load still running can fill the
// map again unless AbortAsynchronousProcesses is called as well.
void SocialManagerIOS::ClearFriends() {
    _latestPreConsolidationGCIds.reset();
    _latestSuccesfullyConsolidationGCIds.reset();
    _gcFriends.reset();
}

// The hub's reading of the Game Center sign-in, kept with the Game Center side it reads.
bool SocialManager::gamecenterIsLoggedIn() {
    // HasInstance is tested first so that merely asking does not create the component through
    // instance().
    if (!SocialManagerIOS::HasInstance() ||
        SocialManagerIOS::instance().gameCenterState() == SocialManagerIOS::GCState::Authenticating)
        return false;
    return HasInstance() && instance()._gcProfile != nullptr;
}

bool SocialManager::gamecenterIsLoggedOut() {
    // Unlike the question above, this one creates the component when an engine runs. A new or
    // detached component starts as LoggedOut, so the answer is then true.
    return SocialManagerIOS::instance().gameCenterState() == SocialManagerIOS::GCState::LoggedOut;
}
