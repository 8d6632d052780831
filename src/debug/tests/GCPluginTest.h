#pragma once
// A step-by-step test of the Game Center bridge, drawn with the immediate-mode layer: one full-screen
// button or label per step. Init asks the bridge to sign in (in this build the bridge is dormant and the
// test stays at "Authenticating"); a signed-in player loads the friend list, which returns to
// "Load Friend List" five seconds later whatever the answer; a failed sign-in returns to "Init" after
// five seconds. The later steps (pictures, leaderboards, scores, the native views, achievements) follow
// the friend step only once picture loads have been started and all have finished, which nothing
// starts; they are kept for a bridge that will. In the test-bed library.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/ImmediateGui.h"
#include "online/social/gamecenter/GameCenter.h"

namespace eng {
class Texture2D;
}

class GCPluginTest : public eng::GuiScript {
  public:
    static constexpr const char* GC_LEADERBOARD_ID = "com.tovrik.velmorglidders.ScoreLeaderboard";
    static constexpr float kRetrySeconds = 5.0f;

    enum class State {
        None,
        Authenticating,
        Authenticated,
        AuthenticationFailed,
        LoadingFriends,
        FriendsLoaded,
        LoadingFriendsFailed,
        LoadingPictures,
        PicturesLoaded,
        PicturesShown,
        Cleared,
        LoadingFriendLeaderboard,
        FriendLeaderboardComplete,
        LoadingGlobalLeaderboard,
        GlobalLeaderboardComplete,
        LoadingPlayersLeaderboard,
        PlayersLeaderboardComplete,
        ReportingScore,
        ReportingScoreComplete,
        ShowingLeaderboard,
        ShowingLeaderboardDone,
        ShowingAchievements,
        ShowingAchievementsDone,
        LoadingAchievements,
        AchievementsLoaded,
        LoadingAchievementDescriptions,
        AchievementDescriptionsLoaded,
        ReportingAchievement,
        ReportingAchievementDone
    };
    static const char* ToString(State state);

    State state() const { return _state; }
    void start() override;
    void onGUI(eng::ImmediateGui& gui) override;

    // The bridge's answers (public so a test hands them over as the bridge would).
    void OnAuthenticated(const GameCenter::LoginViewAction& showLoginView, const GameCenter::Error& error);
    void OnFriendsLoaded(const std::optional<std::vector<std::string>>& friendIds,
                         const GameCenter::Error& error);
    // Bytes of memory in use (the process's resident set), after freeing unreferenced resources.
    static long long MemoryInUse();

  private:
    static const char* LoadingText(State state);
    // The answers of the later steps: logged, then the next step.
    GameCenter::LoadLeaderboardCompletionHandler Leaderboard(State next, std::string failure);
    GameCenter::RequestCompleteHandler Done(State next, std::string failure);
    GameCenter::ViewDismissedHandler Dismissed(State next);

    State _state = State::None;
    eng::Rect screenRect;
    float nextStateTime = 0;
    std::map<std::string, std::shared_ptr<eng::Texture2D>> images;
    GameCenter::LoginViewAction _showLoginView;
    GameCenter::LocalPlayer _localPlayer;
    int _imageLoadsStarted = 0, _imageLoadsFinished = 0;
    std::vector<std::string> _friendIds;
    std::vector<GameCenter::Achievement> _achievements;
    std::vector<GameCenter::AchievementDescription> _descriptions;
};
