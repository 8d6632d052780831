#include "debug/tests/GCPluginTest.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

const char* GCPluginTest::ToString(State state) {
    static constexpr const char* names[] = {"None",
                                            "Authenticating",
                                            "Authenticated",
                                            "AuthenticationFailed",
                                            "LoadingFriends",
                                            "FriendsLoaded",
                                            "LoadingFriendsFailed",
                                            "LoadingPictures",
                                            "PicturesLoaded",
                                            "PicturesShown",
                                            "Cleared",
                                            "LoadingFriendLeaderboard",
                                            "FriendLeaderboardComplete",
                                            "LoadingGlobalLeaderboard",
                                            "GlobalLeaderboardComplete",
                                            "LoadingPlayersLeaderboard",
                                            "PlayersLeaderboardComplete",
                                            "ReportingScore",
                                            "ReportingScoreComplete",
                                            "ShowingLeaderboard",
                                            "ShowingLeaderboardDone",
                                            "ShowingAchievements",
                                            "ShowingAchievementsDone",
                                            "LoadingAchievements",
                                            "AchievementsLoaded",
                                            "LoadingAchievementDescriptions",
                                            "AchievementDescriptionsLoaded",
                                            "ReportingAchievement",
                                            "ReportingAchievementDone"};
    const auto i = static_cast<std::size_t>(state);
    return i < std::size(names) ? names[i] : "?";
}

long long GCPluginTest::MemoryInUse() {
    eng::Resources::unloadUnused();
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

void GCPluginTest::start() {
    eng::ImmediateGui::Of(world());  // the layer that draws the steps
    eng::Log::info("GC Plugin Test");
}

void GCPluginTest::onGUI(eng::ImmediateGui& gui) {
    screenRect = {0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    const float now = eng::Time::time();
    switch (_state) {
        case State::None:
            if (gui.Button(screenRect, "Init")) {
                eng::Log::info("Memory Used Before Authenticating: " + std::to_string(MemoryInUse()));
                _state = State::Authenticating;
                // the bridge may answer at once (off iOS it fails before returning), or after this test is
                // gone
                GameCenter::Init(
                    [self = eng::Ref<GCPluginTest>(this)](const GameCenter::LoginViewAction& view,
                                                          const GameCenter::Error& error) {
                        if (GCPluginTest* t = self.get()) t->OnAuthenticated(view, error);
                    });
            }
            break;
        case State::Authenticating:
            if (_showLoginView) {
                if (gui.Button(screenRect, "Authenticating: Show login view")) _showLoginView();
            } else {
                gui.Label(screenRect, "Authenticating");
            }
            break;
        case State::Authenticated:
            if (gui.Button(screenRect, "Load Friend List")) {
                _state = State::LoadingFriends;
                GameCenter::LoadFriends(
                    [self = eng::Ref<GCPluginTest>(this)](const std::optional<std::vector<std::string>>& ids,
                                                          const GameCenter::Error& error) {
                        if (GCPluginTest* t = self.get()) t->OnFriendsLoaded(ids, error);
                    });
            }
            break;
        case State::AuthenticationFailed:
            gui.Label(screenRect, "Authentication Failed");
            if (now > nextStateTime) _state = State::None;
            break;
        case State::LoadingFriends:
            gui.Label(screenRect, "Loading Friends");
            if (_imageLoadsStarted > 0 && _imageLoadsFinished == _imageLoadsStarted)
                _state = State::FriendsLoaded;
            break;
        case State::LoadingFriendsFailed:
            gui.Label(screenRect, "Loading Friends Failed");
            if (now > nextStateTime) _state = State::Authenticated;
            break;
        case State::FriendsLoaded:
            _state = State::PicturesLoaded;
            break;
        default:
            // the steps no path reaches: named, so a stray entry shows where it went
            gui.Label(screenRect, ToString(_state));
            break;
    }
}

void GCPluginTest::OnAuthenticated(const GameCenter::LoginViewAction& showLoginView,
                                   const GameCenter::Error&) {
    eng::Log::info("Gamecenter authentication event");
    _showLoginView = showLoginView;
    if (_showLoginView) {
        eng::Log::info("Local player is NOT authenticated yet, but we have a login view to show");
    } else {
        _localPlayer = GameCenter::GetLocalPlayer();
        if (_localPlayer.authenticated) {
            eng::Log::info("Local player is authenticated");
            _state = State::Authenticated;
            eng::Log::info("playerID: " + _localPlayer.playerID.value_or("") +
                           ", alias: " + _localPlayer.alias.value_or("") +
                           ", display name: " + _localPlayer.displayName.value_or(""));
        } else {
            eng::Log::info("Local player is NOT authenticated");
            _state = State::AuthenticationFailed;
            nextStateTime = eng::Time::time() + kRetrySeconds;
        }
    }
    eng::Log::info("Memory Used After Authenticating: " + std::to_string(MemoryInUse()));
}

void GCPluginTest::OnFriendsLoaded(const std::optional<std::vector<std::string>>& friendIds,
                                   const GameCenter::Error& error) {
    if (friendIds)
        eng::Log::info("Load friend list result: " + std::to_string(friendIds->size()));
    else
        eng::Log::info("0 friends, error: " + error.value_or(""));
    _state = State::LoadingFriendsFailed;
    nextStateTime = eng::Time::time() + kRetrySeconds;
}
