/*
 * Runs the in-run panel that shows the next score to beat and how many points are missing. At the
 * start of a run the handler collects rivals from the ranking around the player, the friends and
 * the top-run tournament, and picks one above the current score. Each frame it follows the run's
 * score, writes the distance left, and once the target is passed starts the panel's slide-out. The
 * panel's own step notices when it has left the screen and asks the handler for the next target,
 * so the two call each other through the shared animation state. When no rival is left the
 * player's own best score is offered once, and after that the panel is closed.
 */
#include "online/leaderboards/FriendGhost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/transport/AsyncImageDownload.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"

namespace {

using Types = Challenger::ChallengerTypes;

// Portrait for a rival whose entry has none: the character the player currently uses.
std::string OwnCharacterName() {
    return std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
}

// Each source's entries above the player's own score in that source.
template <typename T>
const T* Entry(const T& e) {
    // Entries held by value are never missing; the shared_ptr overload below is more specialised,
    // so it wins for shared entries and may give null.
    return &e;
}
template <typename T>
const T* Entry(const std::shared_ptr<T>& e) {
    return e.get();
}

// A missing entry of a ranking list is left out.
template <typename List, typename Fill>
void Append(std::vector<Challenger>& out, const List* list, int ownScore, std::size_t filterFrom, Fill fill) {
    // A source without a list adds nothing.
    if (!list) return;
    // A list shorter than filterFrom is taken whole. With 1, any list that has entries is
    // filtered; with 2, a single entry passes whatever its score.
    const bool filter = list->size() >= filterFrom;
    for (const auto& e : *list) {
        const auto* entry = Entry(e);
        if (!entry) continue;
        Challenger c = fill(*entry);
        // An equal score is dropped too, so the player's own entry falls out when it carries the
        // own score. Own score 500 with entries 900, 500 and 300 leaves only 900.
        if (filter && c.Score <= ownScore) continue;
        out.push_back(std::move(c));
    }
}

}  // namespace

// ---- the panel ----

void FriendGhostHelper::NewGame() {
    // The flag has to be cleared for a new run, because AnimateIn, the visibility test in Step and
    // the handler's Follow all stop on it.
    CompetitorGhostHelper::NewGame();
    noFriendsLeftToGhost = false;
}

// Closes the panel for the rest of the run. The animation state is carried across GameOver, so
// whatever that call does to it has no lasting effect.
void FriendGhostHelper::NoFriendsLeft() {
    const AnimatingState keep = currentAnimationState;
    GameOver();
    currentAnimationState = keep;
    noFriendsLeftToGhost = true;
    if (body) body->activate(false);
}

// Does nothing once the rivals have run out; NewGame must clear the flag before the panel can
// slide in again.
void FriendGhostHelper::AnimateIn() {
    if (!noFriendsLeftToGhost) currentAnimationState = AnimatingState::AnimatingIn;
}

float FriendGhostHelper::FrameTime() const {
    return eng::Time::delta();
}

// The state is sampled before the base step so that the change from sliding out to off screen is
// seen in the one frame where it happens. Testing only for OffScreen would ask for a new rival in
// every frame the panel rests there.
void FriendGhostHelper::Step(float dt) {
    const bool slidingOut = currentAnimationState == AnimatingState::AnimatingOut;
    CompetitorGhostHelper::Step(dt);
    if (slidingOut && currentAnimationState == AnimatingState::OffScreen && gameRunning() && handler)
        handler->SetNewChallenger();
    // Worked out after the handler may have set a new rival: the state is then AnimatingIn again
    // and the body stays on without a gap. The node is touched only when its visibility changes.
    if (body) {
        const bool shown = !noFriendsLeftToGhost && currentAnimationState != AnimatingState::OffScreen &&
                           currentAnimationState != AnimatingState::_notset;
        if (body->isActiveSelf() != shown) body->activate(shown);
    }
}

// ---- the rivals ----

bool FriendGhostHandler::IsTopRunTournamentRunning() {
    const Tournament& t = Tournament::Instance();
    return !t.IsOffLine() && !t.ListPlayers().empty();
}

// One entry is not enough; the friends count as a source from two entries up.
bool FriendGhostHandler::HasFriends() {
    const SocialSystemManager& friends = SocialSystemManager::Instance();
    return friends.IsNetworkConnected && friends.SocialSystem.GFellows.size() > 1;
}

// The ranking counts only when the player's own user id is among the entries around them. Null
// entries are skipped, and the list itself may be null until it has been loaded.
bool FriendGhostHandler::HasRealRanks() {
    const Chall::Interface::PlayerList* around =
        ChallengeManager::Instance().ChallengeLeaderboard().ChallengePlayersAroundMe30();
    const std::string& self = PlayerInfo::Instance().corvalaUserId();
    return ChallengeManager::IsNetworkConnected && around && !around->empty() &&
           std::any_of(around->begin(), around->end(),
                       [&](const auto& p) { return p && p->UserId() == self; });
}

// Keeps pointers to the managers' lists instead of copies, so the result is meant to be used at
// once, as NewGame does. Each source brings its own score because each list is filtered against
// the player's score in that same ranking.
FriendGhostHandler::Sources FriendGhostHandler::CurrentSources() {
    Sources s;
    const Tournament& t = Tournament::Instance();
    s.topRunRunning = IsTopRunTournamentRunning();
    s.topRunPlayers = &t.ListPlayers();
    s.topRunOwnScore = t.Me().score;
    SocialSystemManager& friends = SocialSystemManager::Instance();
    s.hasFriends = HasFriends();
    if (s.hasFriends) s.fellows = &friends.SetToLeaderboard();
    s.fellowOwnScore = friends.SocialSystem.Me.Score;
    const auto& board = ChallengeManager::Instance().ChallengeLeaderboard();
    s.hasRealRanks = HasRealRanks();
    s.realRanks = board.ChallengePlayersAroundMe30();
    s.realRankOwnScore = board.Me().Score();
    return s;
}

std::vector<Challenger> FriendGhostHandler::GetRPlayers(const Sources& s) {
    std::vector<Challenger> out;
    // A list of one entry (the player's own) is used unfiltered.
    Append(out, s.realRanks, s.realRankOwnScore, 2, [](const Chall::Interface::IChallengePlayer& p) {
        return Challenger{p.Score(),      p.Profile(),   p.Name(), Types::realRankPlayer,
                          p.TrophyRank(), p.UsingFrame()};
    });
    return out;
}

// Filtered from one entry up, so a player who leads the friends gets an empty list.
std::vector<Challenger> FriendGhostHandler::GetFellows(const Sources& s) {
    std::vector<Challenger> out;
    Append(out, s.fellows, s.fellowOwnScore, 1, [](const GFellow& f) {
        return Challenger{f.Score, f.Profile, f.Name, Types::fellow, f.TrophyRank, f.UsingFrame};
    });
    return out;
}

std::vector<Challenger> FriendGhostHandler::GetTopRunPlayers(const Sources& s) {
    std::vector<Challenger> out;
    Append(out, s.topRunPlayers, s.topRunOwnScore, 1, [](const TopRun::Internal::Player& p) {
        return Challenger{p.score, p.roleName, p.name, Types::topRunPlayer, p.TrophyRank, p.UsingFrame};
    });
    return out;
}

// Plain joining: nothing is sorted and a person found in both lists appears twice. The search for
// the next rival starts at the end, so it meets newList first.
std::vector<Challenger> FriendGhostHandler::GetCombinedChallengers(const std::vector<Challenger>& recentList,
                                                                   const std::vector<Challenger>& newList) {
    std::vector<Challenger> out;
    out.reserve(recentList.size() + newList.size());
    out.insert(out.end(), recentList.begin(), recentList.end());
    out.insert(out.end(), newList.begin(), newList.end());
    return out;
}

// The result order is real ranks, fellows, top runs, which is not the parameter order.
std::vector<Challenger> FriendGhostHandler::GetCombinedChallengers(const std::vector<Challenger>& topRuns,
                                                                   const std::vector<Challenger>& fellows,
                                                                   const std::vector<Challenger>& realRanks) {
    return GetCombinedChallengers(GetCombinedChallengers(realRanks, fellows), topRuns);
}

// Whichever branch is taken, the available sources are joined in the order real ranks, fellows,
// top runs. A source that is switched off is never read, so its pointer may be null.
std::vector<Challenger> FriendGhostHandler::GetChallengers(const Sources& s) {
    const bool T = s.topRunRunning, F = s.hasFriends, R = s.hasRealRanks;
    const std::vector<Challenger> topRuns = T ? GetTopRunPlayers(s) : std::vector<Challenger>{};
    const std::vector<Challenger> fellows = F ? GetFellows(s) : std::vector<Challenger>{};
    const std::vector<Challenger> ranks = R ? GetRPlayers(s) : std::vector<Challenger>{};
    if (T && F && R) return GetCombinedChallengers(topRuns, fellows, ranks);
    if (T && R) return GetCombinedChallengers(ranks, topRuns);
    if (F && R) return GetCombinedChallengers(ranks, fellows);
    if (T && F && !topRuns.empty()) return GetCombinedChallengers(fellows, topRuns);
    if (T && !topRuns.empty()) return topRuns;
    if (R) return ranks;
    if (F) return fellows;
    return {};
}

// Gives the last entry whose score is strictly above the given one, or -1 when there is none. In a
// descending list that is the closest rival: with 900, 500, 300 and a score of 400 it returns
// index 1.
int FriendGhostHandler::getNextChallengerWithHigherScoreIndex(const std::vector<Challenger>& sorted,
                                                              int score) {
    for (int i = static_cast<int>(sorted.size()) - 1; i >= 0; --i)
        if (sorted[static_cast<std::size_t>(i)].Score > score) return i;
    return -1;
}

int FriendGhostHandler::RunScore() {
    const GameStats* stats = GameStats::Instance();
    return stats ? stats->score() : 0;
}

// The back pointer is set first because the panel's Step calls the handler through it. NewGame is
// run here directly as well as on each later game start.
void FriendGhostHandler::awake() {
    if (helper) helper->handler = this;
    Init();
    NewGame();
}

void FriendGhostHandler::Init() {
    started_ = Game::OnGameStarted().subscribeScoped([this] { NewGame(); });
}

// Lets go of the subscription, whose callback holds `this`.
void FriendGhostHandler::onDestroy() {
    started_ = {};
}

void FriendGhostHandler::NewGame() {
    const Game* game = Game::Instance();
    // The panel belongs to normal runs only; without a Game object the run is treated as normal.
    if (game && game->type_ != GameType::Normal) {
        node().activate(false);
        if (helper) helper->node().activate(false);
        return;
    }
    // An earlier run of another type may have switched both nodes off.
    node().activate(true);
    if (helper) helper->node().activate(true);
    PlayerInfo& profile = PlayerInfo::Instance();
    _localHighestScore = profile.highestScore();
    _gameRunning = true;
    _localUserHighscoreInserted = _passedLocalHighScore = false;
    _currentThreshold = 0;
    // No score is shown yet; -1 makes the first SetPoints write its text even for 0.
    _shownPoints = -1;
    _followedScore = 0;
    // Must come before RunScore is read below, so that the search starts from the reset score.
    if (GameStats* stats = GameStats::Instance()) stats->Reset();
    if (helper) helper->GameOver();
    // The brag celebration counts the friends passed since this score.
    const int friendScore = SocialSystemManager::Instance().SocialSystem.Me.Score;
    // The stored score is only ever raised here.
    if (friendScore > profile.Social().socialsystemOldScore())
        profile.Social().socialsystemOldScore(friendScore);
    if (!profile.Prompts().IsTutorialCompleted()) return;
    challengersDescending = GetChallengers(CurrentSources());
    _currentChallengerIndex = getNextChallengerWithHigherScoreIndex(challengersDescending, RunScore());
    // Leaves before SetNewChallenger, so the own best score is not offered here either when nobody
    // is above the start score.
    if (_currentChallengerIndex == -1) return;
    // Has to precede SetNewChallenger: it clears noFriendsLeftToGhost, without which AnimateIn
    // would be ignored.
    if (helper) helper->NewGame();
    SetNewChallenger();
    if (helper && !helper->noFriendsLeftToGhost) helper->AnimateIn();
}

void FriendGhostHandler::SetNewChallenger() {
    if (!_gameRunning) return;
    _insertedAnyUser = false;
    // Takes the higher of the live score and the one last followed, so a rival already passed by
    // either is not offered again.
    const int score = std::max(RunScore(), _followedScore);
    bool inserted = false;
    // Searches afresh instead of stepping to the neighbour, so rivals passed during the slide are
    // skipped. With 1200, 800 and 500, a player who passed 500 and has reached 850 gets 1200 next.
    _currentChallengerIndex = getNextChallengerWithHigherScoreIndex(challengersDescending, score);
    if (_currentChallengerIndex != -1)
        inserted = InsertChallenger(score);
    else
        inserted = score < _localHighestScore && InsertLocalUserHighScore(score);
    if (!helper) return;
    if (inserted) {
        _insertedAnyUser = true;
        helper->AnimateIn();
    } else {
        helper->NoFriendsLeft();
    }
}

bool FriendGhostHandler::InsertChallenger(int score) {
    if (_currentChallengerIndex < 0 ||
        _currentChallengerIndex >= static_cast<int>(challengersDescending.size()))
        return false;
    const Challenger& c = challengersDescending[static_cast<std::size_t>(_currentChallengerIndex)];
    // The frame may still be hidden from the previous rival, see the SetReward call below.
    if (helper && helper->frame) helper->frame->node().activate(true);
    if (score >= c.Score) return false;
    if (helper) {
        std::string title;
        switch (c.ChallengerType) {
            case Types::fellow:
                title = Strings::Get(std::string_view("TOPRUN_Halvex_GAMEOVER_TAB"));
                break;
            case Types::topRunPlayer:
                title = Strings::Get(std::string_view("TOPRUN_SCREEN_TITLE"));
                break;
            case Types::realRankPlayer:
                // The same ranking carries a different title depending on whether the challenge
                // activity is the current state.
                title = Strings::Get(
                    std::string_view(ChallengeManager::Instance().ActivityState !=
                                             ChallengeManager::CHALLENGE_ACTIVITY_STATE::ChanllengeActivity
                                         ? "HIGH_SCORE_SCREEN_TITLE"
                                         : "FRIENDS_FOOTER_CHALLENGE_PRIZE"));
                break;
            case Types::none:
                break;
        }
        if (helper->rankTitle) {
            helper->rankTitle->text = title;
            helper->rankTitle->color = friendColor;
        }
        if (helper->head) helper->head->spriteName = c.HeadP.empty() ? OwnCharacterName() : c.HeadP;
        // Reads the address from the head's spriteName, so the head must be set before this call.
        DownloadWeChatProfile();
        if (helper->nickName) {
            helper->nickName->text = c.Name;
            helper->nickName->color = friendColor;
        }
        if (helper->points) helper->points->color = friendColor;
        // When SetReward succeeds, the ordinary frame is hidden in favour of HeadFrame.
        if (ChallengeRankHelper::SetReward(helper->HeadFrame, c.UsingFrame) && helper->frame)
            helper->frame->node().activate(false);
    }
    // Shows the rival's full score first; Follow replaces it with the distance left. The threshold
    // is what the run's score must exceed.
    SetPoints(c.Score);
    _currentThreshold = c.Score;
    return true;
}

// Makes the player's own best score the target, at most once per run and only while it is still
// ahead.
bool FriendGhostHandler::InsertLocalUserHighScore(int score) {
    if (score >= _localHighestScore || _localUserHighscoreInserted) return false;
    if (helper) {
        if (helper->head) helper->head->spriteName = MyAvatarManager::Instance().CurrentAvatar();
        DownloadWeChatProfile();
        const PlayerInfo& p = PlayerInfo::Instance();
        if (helper->nickName) {
            helper->nickName->text =
                p.hadChangeNickName() ? p.playerNickName() : Strings::Get(std::string_view("ME"));
            helper->nickName->color = localPlayerColor;
        }
        if (helper->points) helper->points->color = localPlayerColor;
        if (helper->rankTitle) {
            helper->rankTitle->text.clear();
            helper->rankTitle->color = normalHighScoreTitleColor;
        }
    }
    SetPoints(_localHighestScore);
    _localUserHighscoreInserted = true;
    _currentThreshold = _localHighestScore;
    return true;
}

void FriendGhostHandler::DownloadWeChatProfile() {
    if (!helper || !helper->textureProfile) return;
    ui::Picture* texture = helper->textureProfile;
    // Drops the previous rival's picture so it cannot appear beside the new name.
    texture->texture.reset();
    const std::string address = helper->head ? helper->head->spriteName : std::string();
    if (MyAvatarManager::IsPictureAddress(address) && AvatarItem::IsWellFormedPictureAddress(address)) {
        AsyncImageDownload* images = AsyncImageDownload::Instance ? AsyncImageDownload::Instance
                                                                  : &AsyncImageDownload::CreateSingleton();
        // The suffix is added after both checks, which therefore see the bare address.
        images->SetAsyncImage(address + "96", texture);
    }
    // Picture and head sprite share one place, so exactly one of them is enabled, depending on
    // whether a texture is set at this point.
    const bool picture = texture->texture != nullptr;
    if (helper->head) helper->head->setEnabled(!picture);
    texture->setEnabled(picture);
}

void FriendGhostHandler::SetPoints(int value) {
    // Follow calls this every frame; an unchanged value leaves the label alone.
    if (!helper || !helper->points || value == _shownPoints) return;
    _shownPoints = value;
    char digits[16];
    // to_chars writes no terminating zero, hence the explicit end. Sixteen characters hold any
    // 32-bit int, which needs at most eleven with its sign.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    helper->points->text.assign(digits, end);
}

// Only starts the slide-out; the next rival is chosen when the panel's Step finds it off screen.
void FriendGhostHandler::PassThreshold() {
    if (helper && helper->gameRunning())
        helper->currentAnimationState = CompetitorGhostHelper::AnimatingState::AnimatingOut;
}

void FriendGhostHandler::update() {
    Follow(RunScore());
}

void FriendGhostHandler::Follow(int s) {
    using State = CompetitorGhostHelper::AnimatingState;
    // Recorded before any early return, so SetNewChallenger knows the latest score even while the
    // panel is away.
    _followedScore = s;
    if (!helper || !_gameRunning || helper->noFriendsLeftToGhost) return;
    const State st = helper->currentAnimationState;
    if (st == State::_notset || st == State::OffScreen || st == State::AnimatingOut) return;
    if (!PlayerInfo::Instance().Prompts().IsTutorialCompleted()) return;
    // A rival passed during the slide-in is handled once the panel has arrived. Reaching the score
    // is not enough: with a threshold of 500 the panel leaves at 501.
    if (st == State::OnScreen && s > _currentThreshold) {
        SetPoints(0);
        PassThreshold();
        return;
    }
    if (!_insertedAnyUser) return;
    // Once the own best score is the target it takes precedence over the rival list until it is
    // beaten.
    if (_localUserHighscoreInserted && !_passedLocalHighScore) {
        if (s > _localHighestScore)
            _passedLocalHighScore = true;
        else
            SetPoints(_localHighestScore - s);
    } else if (const Challenger* c = currentChallenger(); c && s < c->Score) {
        // A rival at 1200 and a run at 950 show 250.
        SetPoints(c->Score - s);
    }
    // The background is refitted only when the number of digits changes, for instance from 1000 to
    // 999.
    if (helper->points && static_cast<int>(helper->points->text.size()) != _numberOfCharactersInScore) {
        _numberOfCharactersInScore = static_cast<int>(helper->points->text.size());
        ScaleHelperBackground();
    }
}

void FriendGhostHandler::ScaleHelperBackground() {
    if (!helper || !helper->background || !helper->points) return;
    const float x = std::fabs(helper->points->node().xform().localPosition().x);
    // Three times the label's distance from its parent's origin plus four fifths of the text
    // width; an offset of -20 and a text 100 wide give 60 + 80 = 140. The default width is the
    // lower limit.
    const float w = std::nearbyint(x * 3.0f + helper->points->printedSize().x * 0.8f);
    helper->background->width = std::max(static_cast<int>(w), FriendGhostHelper::defaultBackgroundWidth);
}

// ---- registration ----

#define GHOST_FIELD(H, m) \
    ::eng::field<H>(#m, static_cast<decltype(CompetitorGhostHelper::m) H::*>(&CompetitorGhostHelper::m))

// The inherited members go through GHOST_FIELD, which converts the base class's member pointer to
// one of this class. It registers them under their C++ names, so renaming a member changes its
// registered name.
void FriendGhostHelper::registerType() {
    using H = FriendGhostHelper;
    eng::TypeRegistry::add<H>("FriendGhostHelper",
                              {GHOST_FIELD(H, background), GHOST_FIELD(H, frame), GHOST_FIELD(H, points),
                               GHOST_FIELD(H, head), GHOST_FIELD(H, nickName), GHOST_FIELD(H, rankTitle),
                               ENG_FIELD(H, textureProfile), ENG_FIELD(H, HeadFrame), ENG_FIELD(H, body)});
}

// Nothing here assigns `helper`, and each use of it is behind a null check; keep that when adding
// code.
void FriendGhostHandler::registerType() {
    using H = FriendGhostHandler;
    eng::TypeRegistry::add<H>(
        "FriendGhostHandler",
        {ENG_FIELD(H, helper), ENG_FIELD(H, localPlayerColor), ENG_FIELD(H, friendColor),
         ENG_FIELD(H, topRunHighscoreTitleColor), ENG_FIELD(H, normalHighScoreTitleColor)});
}
