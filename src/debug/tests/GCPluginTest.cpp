/*
 * Walks through the Game Center bridge one call at a time, as a state machine drawn over the whole
 * screen. onGUI draws the button or text of the current state; a press sets a waiting state and
 * then makes the call, whose handler sets the state that follows. Handlers reach the component
 * through a reference they test for null, so an answer that comes after its destruction is
 * dropped. From the leaderboards on, a failed call is logged and the walk still goes on. Failure
 * texts and the final text stay until nextStateTime has passed.
 */
#include "debug/tests/GCPluginTest.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"

// The table is indexed by the state's numeric value, so its order must match the enum's. A state
// inserted in the enum needs its name at the same place here, or the names after it shift.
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
    // A value past the table gives "?". A negative one turns into a huge unsigned number and ends
    // the same way.
    return i < std::size(names) ? names[i] : "?";
}

// Resident memory of the process in bytes. The second number in statm counts pages, so 25000 pages
// of 4096 bytes give 102400000.
long long GCPluginTest::MemoryInUse() {
    // Calling this has a side effect: unused resources are unloaded first, so readings before and
    // after a step compare what is still in use.
    eng::Resources::unloadUnused();
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    // Where the file cannot be opened or read the result is 0, and the callers log it like any
    // other figure.
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

void GCPluginTest::start() {
    eng::ImmediateGui::Of(world());  // the layer that draws the steps
    eng::Log::info("GC Plugin Test");
}

// One case runs per call. A state set inside a case, or by a handler that answers at once, is
// drawn from the next call on.
void GCPluginTest::onGUI(eng::ImmediateGui& gui) {
    // Taken anew on each call, so the buttons follow a change of screen size.
    screenRect = {0, 0, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
    const float now = eng::Time::time();
    switch (_state) {
        case State::None:
            if (gui.Button(screenRect, "Init")) {
                eng::Log::info("Memory Used Before Authenticating: " + std::to_string(MemoryInUse()));
                // The waiting state is set before the call, here and in the steps below. A handler
                // may answer before the call returns, and setting the state afterwards would
                // overwrite the one it chose.
                _state = State::Authenticating;
                // a bridge that signs in may answer after this test is gone; this build's does not answer
                GameCenter::Init(
                    [self = eng::Ref<GCPluginTest>(this)](const GameCenter::LoginViewAction& view,
                                                          const GameCenter::Error& error) {
                        if (GCPluginTest* t = self.get()) t->OnAuthenticated(view, error);
                    });
            }
            break;
        case State::Authenticating:
            if (_showLoginView) {
                // The press runs the function the bridge handed over and leaves the state alone.
                // The walk moves on when OnAuthenticated is called again without a view.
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
            // OnAuthenticated set this time when the sign-in failed. After it the walk is back at
            // the "Init" button.
            if (now > nextStateTime) _state = State::None;
            break;
        case State::LoadingFriends:
            gui.Label(screenRect, "Loading Friends");
            if (_imageLoadsStarted > 0 && _imageLoadsFinished == _imageLoadsStarted)
                _state = State::FriendsLoaded;
            break;
        case State::LoadingFriendsFailed:
            gui.Label(screenRect, "Loading Friends Failed");
            // Goes back to the friends step and not to the start, so loading can be tried again
            // without signing in again.
            if (now > nextStateTime) _state = State::Authenticated;
            break;
        case State::FriendsLoaded:
            _state = State::PicturesLoaded;
            break;
        case State::PicturesLoaded:
            if (gui.Button(screenRect, "Show Pictures")) _state = State::PicturesShown;
            break;
        case State::PicturesShown: {
            // every picture at its own size, in rows across the screen
            float x = 0, y = 0, row = 0;
            for (const auto& [name, picture] : images) {
                // An entry without a picture takes no room in the row.
                if (!picture) continue;
                const float w = static_cast<float>(picture->width()),
                            h = static_cast<float>(picture->height());
                // Wraps when the picture would cross the right edge: at a width of 1000, two
                // pictures of 400 fit, and the third would end at 1200, so it starts the next row.
                // That row begins below the tallest picture of the one before. The test of x keeps
                // a picture wider than the screen from leaving an empty row above itself.
                if (x > 0 && x + w > screenRect.width) x = 0, y += row, row = 0;
                gui.DrawTexture({x, y, w, h}, picture);
                x += w;
                row = std::max(row, h);
            }
            // y is the top of the last row, so its height is added to place the button beneath the
            // pictures.
            if (gui.Button(eng::Rect{0, y + row, screenRect.width, screenRect.height - y - row},
                           "Remove images")) {
                eng::Log::info("Memory Used Before Clear: " + std::to_string(MemoryInUse()));
                // Lets go of the textures before the second reading, whose unload can then free
                // those that nothing else uses.
                images.clear();
                eng::Log::info("Memory Used After Clear: " + std::to_string(MemoryInUse()));
                _state = State::Cleared;
                nextStateTime = now + kRetrySeconds;
            }
            break;
        }
        case State::Cleared:
            if (gui.Button(screenRect, "Load Friends Leaderboard")) {
                _state = State::LoadingFriendLeaderboard;
                GameCenter::LoadLeaderboard(
                    GC_LEADERBOARD_ID, GameCenter::LeaderboardPlayerScope::FriendsOnly,
                    GameCenter::LeaderboardTimeScope::Week, 1, 100,
                    Leaderboard(State::FriendLeaderboardComplete, "Failed to get friends leaderboard: "));
            }
            break;
        case State::FriendLeaderboardComplete:
            if (gui.Button(screenRect, "Load Global Leaderboard for today (starting at 100)")) {
                _state = State::LoadingGlobalLeaderboard;
                GameCenter::LoadLeaderboard(
                    GC_LEADERBOARD_ID, GameCenter::LeaderboardPlayerScope::Global,
                    GameCenter::LeaderboardTimeScope::Today, 100, 100,
                    Leaderboard(State::GlobalLeaderboardComplete, "Failed to get global leaderboard: "));
            }
            break;
        case State::GlobalLeaderboardComplete:
            if (gui.Button(screenRect, "Load Leaderboard for specific players")) {
                _state = State::LoadingPlayersLeaderboard;
                std::vector<std::string> every2nd;
                // Takes indices 0, 2, 4 and so on: five friends give three ids. Without friends
                // the list is empty and the call is still made.
                for (std::size_t i = 0; i < _friendIds.size(); i += 2) every2nd.push_back(_friendIds[i]);
                GameCenter::LoadLeaderboardForIDs(
                    GC_LEADERBOARD_ID, every2nd, GameCenter::LeaderboardTimeScope::AllTime,
                    Leaderboard(State::PlayersLeaderboardComplete,
                                "Failed to get specific players leaderboard: "));
            }
            break;
        case State::PlayersLeaderboardComplete:
            if (gui.Button(screenRect, "Report Score")) {
                _state = State::ReportingScore;
                GameCenter::ReportScore(GC_LEADERBOARD_ID, 100, 5,
                                        Done(State::ReportingScoreComplete, "Report score error: "));
            }
            break;
        case State::ReportingScoreComplete:
            if (gui.Button(screenRect, "Show Native UI Leaderboard")) {
                _state = State::ShowingLeaderboard;
                GameCenter::ShowView(GameCenter::ShowViewState::LeaderBoards, std::string(GC_LEADERBOARD_ID),
                                     GameCenter::LeaderboardTimeScope::Today,
                                     Dismissed(State::ShowingLeaderboardDone));
            }
            break;
        case State::ShowingLeaderboardDone:
            if (gui.Button(screenRect, "Show Native UI Achievements")) {
                _state = State::ShowingAchievements;
                // This view is not about one leaderboard, so no id is passed.
                GameCenter::ShowView(GameCenter::ShowViewState::Achievements, std::nullopt,
                                     GameCenter::LeaderboardTimeScope::AllTime,
                                     Dismissed(State::ShowingAchievementsDone));
            }
            break;
        case State::ShowingAchievementsDone:
            if (gui.Button(screenRect, "Load Achievements")) {
                _state = State::LoadingAchievements;
                GameCenter::LoadAchievements(
                    [self = eng::Ref<GCPluginTest>(this)](
                        const std::optional<std::vector<GameCenter::Achievement>>& list,
                        const GameCenter::Error& error) {
                        // Tested before any member is touched, as the component may be gone by the
                        // time the list arrives.
                        GCPluginTest* t = self.get();
                        if (!t) return;
                        if (list) {
                            // Kept for the report step, which looks up each achievement's progress
                            // in it. A failed load leaves the list as it was.
                            t->_achievements = *list;
                            for (const auto& a : *list)
                                eng::Log::info("Achievement: " + a.identifier + ", " +
                                               std::to_string(a.percentComplete));
                        } else {
                            eng::Log::info("Failed to get achievements: " + error.value_or(""));
                        }
                        // Reached after a failure too, so the walk goes on to the descriptions
                        // either way.
                        t->_state = State::AchievementsLoaded;
                    });
            }
            break;
        case State::AchievementsLoaded:
            if (gui.Button(screenRect, "Load Achievement Descriptions")) {
                _state = State::LoadingAchievementDescriptions;
                GameCenter::LoadAchievementDescriptions(
                    [self = eng::Ref<GCPluginTest>(this)](
                        const std::optional<std::vector<GameCenter::AchievementDescription>>& list,
                        const GameCenter::Error& error) {
                        GCPluginTest* t = self.get();
                        if (!t) return;
                        if (list) {
                            // The order of this list decides which achievement the next step
                            // reports.
                            t->_descriptions = *list;
                            for (const auto& d : *list)
                                eng::Log::info("Achievement description: " + d.identifier + ", " + d.title);
                        } else {
                            eng::Log::info("Failed to get descriptions: " + error.value_or(""));
                        }
                        t->_state = State::AchievementDescriptionsLoaded;
                    });
            }
            break;
        case State::AchievementDescriptionsLoaded:
            if (gui.Button(screenRect, "Report Achievement")) {
                _state = State::ReportingAchievement;
                std::string id;
                // Picks the first described achievement that is not complete; one without a
                // progress record counts as not complete. With the first at 100, the second at 40
                // and the third without a record, the second is chosen.
                for (const auto& d : _descriptions) {
                    const auto record =
                        std::find_if(_achievements.begin(), _achievements.end(),
                                     [&](const auto& a) { return a.identifier == d.identifier; });
                    if (record == _achievements.end() || record->percentComplete < 100.0f) {
                        id = d.identifier;
                        break;
                    }
                }
                GameCenter::ReportAchievement(
                    id, 100.0f, true, Done(State::ReportingAchievementDone, "Report achievement error: "));
                // The time for the "Finished" text runs from the press, not from the answer.
                nextStateTime = now + kRetrySeconds;
            }
            break;
        case State::ReportingAchievementDone:
            gui.Label(screenRect, "Finished");
            // If the answer took longer than that time, the text is drawn once and the walk starts
            // over.
            if (now > nextStateTime) _state = State::None;
            break;
        // The waiting states without a case of their own land here. They offer no button, so it is
        // the pending call's handler that moves the walk on.
        default:
            gui.Label(screenRect, LoadingText(_state));
            break;
    }
}

// A state without wording of its own falls back to its ToString name, so a waiting state added
// later still shows something on screen.
const char* GCPluginTest::LoadingText(State state) {
    switch (state) {
        case State::LoadingPictures:
            return "Loading Pictures";
        case State::LoadingFriendLeaderboard:
            return "Loading Friends Leaderboard";
        case State::LoadingGlobalLeaderboard:
            return "Loading Global Leaderboard";
        case State::LoadingPlayersLeaderboard:
            return "Loading specific players Leaderboard";
        case State::ReportingScore:
            return "Reporting Score";
        case State::ShowingLeaderboard:
            return "Showing Leaderboard";
        case State::ShowingAchievements:
            return "Showing Achievements";
        case State::LoadingAchievements:
            return "Loading Achievements";
        case State::LoadingAchievementDescriptions:
            return "Loading Achievement Descriptions";
        case State::ReportingAchievement:
            return "Reporting Achievement";
        default:
            return ToString(state);
    }
}

// Makes the handler shared by the three leaderboard steps, which differ in the state that follows
// and in the failure text. Both are captured by value, because the answer may come long after this
// method has returned.
GameCenter::LoadLeaderboardCompletionHandler GCPluginTest::Leaderboard(State next, std::string failure) {
    return [self = eng::Ref<GCPluginTest>(this), next, failure](
               std::shared_ptr<GameCenter::Leaderboard> board, const GameCenter::Error& error) {
        GCPluginTest* t = self.get();
        if (!t) return;
        // A board that arrives together with an error counts as a failure, and its scores are not
        // logged.
        if (board && !error) {
            for (const auto& s : board->scores)
                eng::Log::info("Score: " + s.playerID + ", rank " + std::to_string(s.rank) + ", " +
                               s.formattedValue);
        } else {
            // When there is neither a board nor an error text, the failure text is logged with
            // nothing after it.
            eng::Log::info(failure + error.value_or(""));
        }
        // Set in both branches, so a leaderboard that cannot be loaded does not stop the walk.
        t->_state = next;
    };
}

// Makes the handler for calls that return nothing but a possible error, used for reporting a score
// and an achievement. No error means success, which is not logged; the next state follows in both
// cases.
GameCenter::RequestCompleteHandler GCPluginTest::Done(State next, std::string failure) {
    return [self = eng::Ref<GCPluginTest>(this), next, failure](const GameCenter::Error& error) {
        GCPluginTest* t = self.get();
        if (!t) return;
        if (error) eng::Log::info(failure + *error);
        t->_state = next;
    };
}

// The handler ignores which view was closed and with what settings. Each ShowView call gets its
// own handler with the state to follow, so the arguments are not needed to tell them apart.
GameCenter::ViewDismissedHandler GCPluginTest::Dismissed(State next) {
    return
        [self = eng::Ref<GCPluginTest>(this), next](
            GameCenter::ShowViewState, const std::optional<std::string>&, GameCenter::LeaderboardTimeScope) {
            if (GCPluginTest* t = self.get()) t->_state = next;
        };
}

// Handles one sign-in event and can be called more than once, first with a login view and later
// without. The error is not looked at: without a view, the outcome is read from the local player.
void GCPluginTest::OnAuthenticated(const GameCenter::LoginViewAction& showLoginView,
                                   const GameCenter::Error&) {
    eng::Log::info("Gamecenter authentication event");
    // Stored on each call, so an event without a view clears an earlier one and takes the login
    // button off the screen.
    _showLoginView = showLoginView;
    // The state is left unchanged in this branch, so the Authenticating case goes on and offers
    // the view.
    if (_showLoginView) {
        eng::Log::info("Local player is NOT authenticated yet, but we have a login view to show");
    } else {
        _localPlayer = GameCenter::GetLocalPlayer();
        if (_localPlayer.authenticated) {
            eng::Log::info("Local player is authenticated");
            _state = State::Authenticated;
            // The three texts are optional; a missing one is logged as empty.
            eng::Log::info("playerID: " + _localPlayer.playerID.value_or("") +
                           ", alias: " + _localPlayer.alias.value_or("") +
                           ", display name: " + _localPlayer.displayName.value_or(""));
        } else {
            eng::Log::info("Local player is NOT authenticated");
            _state = State::AuthenticationFailed;
            // Starts the wait that the AuthenticationFailed case checks before it returns to the
            // start.
            nextStateTime = eng::Time::time() + kRetrySeconds;
        }
    }
    eng::Log::info("Memory Used After Authenticating: " + std::to_string(MemoryInUse()));
}

void GCPluginTest::OnFriendsLoaded(const std::optional<std::vector<std::string>>& friendIds,
                                   const GameCenter::Error& error) {
    // An answer without a list keeps the ids of an earlier one, while an empty list replaces them.
    // The step for specific players reads these ids later.
    if (friendIds) _friendIds = *friendIds;
    if (friendIds)
        eng::Log::info("Load friend list result: " + std::to_string(friendIds->size()));
    else
        eng::Log::info("0 friends, error: " + error.value_or(""));
    _state = State::LoadingFriendsFailed;
    nextStateTime = eng::Time::time() + kRetrySeconds;
}
