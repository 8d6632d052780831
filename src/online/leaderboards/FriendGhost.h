#pragma once
// The next player to beat during a normal run: a small panel at the edge of the in-run HUD with the
// rival's picture, name, where the rival comes from (the weekly tournament, the own friend list, the
// monthly challenge ranking) and the points still missing. When the run's score passes the rival the
// panel slides down and fades, and the next higher rival slides in; once no rival is left it shows the
// player's own best score, then stays hidden for the rest of the run. Trophy duels and races show
// nothing.
//
// The rivals are what the challenge manager, the friend system and the tournament already hold (no
// request is sent): each source's entries above the player's own score there, the sources joined in
// a fixed order and neither sorted again nor freed of repeats, so the next rival is looked for from
// the end of the joined list. The panel's texts change only when their value does: a frame whose score
// stands allocates nothing.
//
// Ownership: both components sit on the panel's node in the in-run layout; the handler's run-start
// subscription ends with it.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "online/friends/GSocialSystem.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "online/leaderboards/Tournament.h"
#include "pvp/duel/CompetitorGhostHelper.h"

namespace ui {
class Picture;
}

class Challenger {
  public:
    enum class ChallengerTypes { topRunPlayer = 0, fellow = 1, realRankPlayer = 2, none = 3 };
    int Score = 0;
    // A built-in avatar or character name, or a picture address beginning "http"; empty: the player's
    // own character.
    std::string HeadP;
    std::string Name;
    ChallengerTypes ChallengerType = ChallengerTypes::none;
    int TrophyRank = 0;
    int UsingFrame = 0;
};

class FriendGhostHandler;

// The panel and its slides: in from the right, out downwards while fading.
class FriendGhostHelper : public CompetitorGhostHelper {
  public:
    ui::Picture* textureProfile = nullptr;
    ui::Sprite* HeadFrame = nullptr;
    // The panel's widgets: shown only while an entry slides in, stands or slides out.
    eng::Node* body = nullptr;
    static constexpr int defaultBackgroundWidth = 69;
    bool noFriendsLeftToGhost = false;
    FriendGhostHandler* handler = nullptr;

    void NewGame();
    // Nothing more is shown in this run.
    void NoFriendsLeft();
    void AnimateIn();
    // A finished slide-out asks the handler for the next entry, whether the panel is shown or hidden
    // (the pause screen hides it).
    void Step(float dt) override;
    // The engine's frame delta: the slide stands while the game's time is stopped.
    float FrameTime() const override;
    static void registerType();
};

class FriendGhostHandler : public eng::Script {
  public:
    FriendGhostHelper* helper = nullptr;
    eng::Color localPlayerColor{1.0f, 219.0f / 255.0f, 0.0f, 1.0f};
    eng::Color friendColor = eng::Color::white();
    eng::Color topRunHighscoreTitleColor = eng::Color::white();
    eng::Color normalHighScoreTitleColor{1.0f, 219.0f / 255.0f, 0.0f, 1.0f};

    // What each source holds, as the run start reads it.
    struct Sources {
        bool topRunRunning = false;
        const std::vector<TopRun::Internal::Player>* topRunPlayers = nullptr;
        int topRunOwnScore = 0;
        bool hasFriends = false;
        const std::vector<GFellow>* fellows = nullptr;
        int fellowOwnScore = 0;
        bool hasRealRanks = false;
        const Chall::Interface::PlayerList* realRanks = nullptr;
        int realRankOwnScore = 0;
    };
    static Sources CurrentSources();
    static bool IsTopRunTournamentRunning();
    static bool HasFriends();
    static bool HasRealRanks();
    // One source's entries above the player's own score in that source.
    static std::vector<Challenger> GetRPlayers(const Sources& s);
    static std::vector<Challenger> GetFellows(const Sources& s);
    static std::vector<Challenger> GetTopRunPlayers(const Sources& s);
    static std::vector<Challenger> GetCombinedChallengers(const std::vector<Challenger>& recentList,
                                                          const std::vector<Challenger>& newList);
    static std::vector<Challenger> GetCombinedChallengers(const std::vector<Challenger>& topRuns,
                                                          const std::vector<Challenger>& fellows,
                                                          const std::vector<Challenger>& realRanks);
    // The rivals of the sources the availability rules admit, joined in the rules' order.
    static std::vector<Challenger> GetChallengers(const Sources& s);
    // The lowest rival above the score (its index), or -1.
    static int getNextChallengerWithHigherScoreIndex(const std::vector<Challenger>& sorted, int score);

    // Init, then the first run's preparation.
    void awake() override;
    void onDestroy() override;
    // Prepares each run as it starts.
    void Init();
    void NewGame();
    void SetNewChallenger();
    void PassThreshold();
    void update() override;
    // One frame of following the run's score.
    void Follow(int score);

    const Challenger* currentChallenger() const {
        return _currentChallengerIndex >= 0
                   ? &challengersDescending[static_cast<std::size_t>(_currentChallengerIndex)]
                   : nullptr;
    }
    const std::vector<Challenger>& challengers() const { return challengersDescending; }
    bool localUserHighscoreInserted() const { return _localUserHighscoreInserted; }
    int currentThreshold() const { return _currentThreshold; }
    static void registerType();

  private:
    bool InsertChallenger(int score);
    bool InsertLocalUserHighScore(int score);
    void DownloadWeChatProfile();
    void ScaleHelperBackground();
    void SetPoints(int value);
    static int RunScore();

    std::vector<Challenger> challengersDescending;
    bool _localUserHighscoreInserted = false;
    bool _insertedAnyUser = false;
    bool _passedLocalHighScore = false;
    bool _gameRunning = false;
    int _currentThreshold = 0;
    int _currentChallengerIndex = -1;
    int _localHighestScore = 0;
    int _shownPoints = -1;
    // The score the panel followed last (the run's score of that frame).
    int _followedScore = 0;
    int _numberOfCharactersInScore = 0;
    eng::ScopedConnection started_;
};
