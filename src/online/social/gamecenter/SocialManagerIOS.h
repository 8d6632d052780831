#pragma once
// The Game Center side of the social hub: the Game Center sign-in state and its changed event, the
// player's Game Center friends (loaded through the friends-only score leaderboard, then their player
// records, then their photos one after another), score reports, the Game Center view, and the two id
// lists with which a friend consolidation is tracked. It talks to Game Center only through GameCenter,
// so off iOS every request fails at once.
//
// Friend loads and photo sequences are cancelled by their generation counters: an answer or a sequence
// of an older generation ends without effect. A photo wait ends when its answer came; off iOS the
// answer, an error, comes at once.
// Nothing here is saved: the friends and their pictures live for the run of the app.
//
// Ownership: one scene component on the object "SocialManagerIOS", made by Init, kept across scene
// loads. It owns its friend map; the profiles are shared with the social hub's friend records, so a
// friend known before keeps its profile object (and picture) across loads. Completions look the
// component up again through instance() rather than keeping a pointer. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/social/SocialManager.h"
#include "online/social/SocialProfiles.h"
#include "online/social/gamecenter/GameCenter.h"

class SocialManagerIOS : public eng::Script {
  public:
    // Moves through gameCenterState(value), which announces every change once.
    enum class GCState : int32_t {
        LoggedOut = 0,       // no Game Center player; the hub's sign-in may start
        Authenticating = 1,  // the hub's sign-in runs; the buttons show connecting
        LoadingFriends = 2,  // LoadFriends runs; friends, players and photos arrive
        LoggedIn = 3,        // PerformLoadFriendsDoneActions ran; the friends are known
    };

    // The game's score leaderboard in Game Center.
    static constexpr const char* GC_LEADERBOARD_ID = "com.velmor.highscore";
    // A picture younger than this is not asked for again.
    static constexpr int64_t PICTURE_FRESH_SECONDS = 3600;
    static constexpr int32_t NORMAL_PICTURE_SIDE = 50;
    static constexpr int32_t LARGE_PICTURE_SIDE = 250;

    // The Game Center friends in the order they were added (the consolidation lists keep that order).
    using FriendMap = std::vector<std::pair<std::string, std::shared_ptr<GameCenterProfile>>>;
    using PictureHandler = std::function<void(const std::shared_ptr<GameCenterProfile>&,
                                              const std::shared_ptr<eng::Texture2D>&)>;

    // Makes the object once when an engine runs.
    static void Init();
    // Init, then the one instance. Without a running engine: a detached instance (routines do not run).
    static SocialManagerIOS& instance();
    static bool HasInstance() { return _instance.get() != nullptr; }

    void awake() override;
    void onDestroy() override;

    GCState gameCenterState() const { return _gcState; }
    // A different value is stored, then the state-changed event is raised.
    void gameCenterState(GCState state);
    eng::Connection AddGameCenterStateChangedHandler(std::function<void()> h) {
        return _gameCenterStateChanged.subscribe(std::move(h));
    }
    void RemoveGameCenterStateChangedHandler(eng::Connection c) { _gameCenterStateChanged.unsubscribe(c); }
    eng::Event<>& GameCenterStateChanged() { return _gameCenterStateChanged; }
    void AddInvalidateHandler(std::function<void()> h) { _invalidate.subscribe(std::move(h)); }
    eng::Connection AddPlayerPhotoDownloadedHandler(
        std::function<void(const std::shared_ptr<GameCenterProfile>&)> h) {
        return _playerPhotoDownloadedHandler.subscribe(std::move(h));
    }
    void RemovePlayerPhotoDownloadedHandler(eng::Connection c) {
        _playerPhotoDownloadedHandler.unsubscribe(c);
    }

    bool pausePhotoDownloading() const { return _pausePhotoDownloading; }
    // The social hub's setter forwards here.
    void pausePhotoDownloading(bool paused) { _pausePhotoDownloading = paused; }
    void InitPushNotifications() {}

    // Asks for the friends-only leaderboard when the local player is authenticated (else logs "Not
    // authenticated"); the state becomes LoadingFriends and stays so until PerformLoadFriendsDoneActions.
    void LoadFriends();
    eng::Routine RefreshFriendImages(FriendMap profiles);
    // Ends without a request when the profile's picture is fresh; otherwise ends when the photo's answer
    // came (handler called on success) or the answer time ran out.
    eng::Routine DownloadPictureForProfile(std::shared_ptr<GameCenterProfile> profile,
                                           SocialManager::SocialPictureSize size, PictureHandler handler);
    void ReportScore(int32_t newScore);
    void ShowLeaderBoard();

    std::string GetGCListAsStringAndSaveAsPreConsolidated();
    void HandleConsolidatedFriendsSuccess();
    bool HasUnconsolidatedGCFriends() const;
    bool GCFriendsContainKey(const std::string& id) const;
    std::shared_ptr<GameCenterProfile> TryGetUserProfileFromKey(const std::string& id) const;
    bool IsDoneAuthenticating() const {
        return _gcState == GCState::LoggedIn || _gcState == GCState::LoggedOut;
    }
    void PerformLoadFriendsDoneActions();
    void FlurryLogGCFriendsRetrieved(int32_t total, int32_t withGameInstalled);

    // The hub's operations: forget the friends; cancel running loads and photo sequences.
    void ClearFriends();
    void AbortAsynchronousProcesses() {
        ++_photoDownloadContext;
        ++_loadFriendsContext;
    }

    const std::optional<FriendMap>& gcFriends() const { return _gcFriends; }
    const std::shared_ptr<std::vector<std::string>>& latestPreConsolidationGCIds() const {
        return _latestPreConsolidationGCIds;
    }
    const std::shared_ptr<std::vector<std::string>>& latestSuccessfullyConsolidatedGCIds() const {
        return _latestSuccesfullyConsolidationGCIds;
    }
    GameCenter::ShowViewState lastViewState() const { return _lastViewState; }
    const std::optional<std::string>& lastLeaderboardCategory() const { return _lastLeaderboardCategory; }
    GameCenter::LeaderboardTimeScope lastTimeScope() const { return _lastTimeScope; }

    // The context names the object a line is about; the engine's log has no place for it, so the line
    // reads the same with or without one.
    static void Log(const std::string& message, const eng::Node* context = nullptr);
    static void LogWarning(const std::string& message, const eng::Node* context = nullptr);
    static void LogError(const std::string& message, const eng::Node* context = nullptr);
    static void registerType();

  private:
    void OnLeaderboardLoaded(int32_t generation, const std::shared_ptr<GameCenter::Leaderboard>& board);
    void OnPlayersLoaded(int32_t generation, const std::optional<std::vector<GameCenter::Player>>& players);
    std::shared_ptr<GameCenterProfile> find(const std::string& id) const;

    GCState _gcState = GCState::LoggedOut;
    std::optional<FriendMap> _gcFriends;
    eng::Event<const std::shared_ptr<GameCenterProfile>&> _playerPhotoDownloadedHandler;
    bool _pausePhotoDownloading = false;
    int32_t _photoDownloadContext = 0;
    std::shared_ptr<std::vector<std::string>> _latestPreConsolidationGCIds;
    std::shared_ptr<std::vector<std::string>> _latestSuccesfullyConsolidationGCIds;
    eng::Event<> _gameCenterStateChanged;
    int32_t _loadFriendsContext = 0;
    GameCenter::ShowViewState _lastViewState = GameCenter::ShowViewState::LeaderBoards;
    std::optional<std::string> _lastLeaderboardCategory = std::string(GC_LEADERBOARD_ID);
    GameCenter::LeaderboardTimeScope _lastTimeScope = GameCenter::LeaderboardTimeScope::Today;
    eng::Event<> _invalidate;

    static inline eng::Ref<SocialManagerIOS> _instance;
};
