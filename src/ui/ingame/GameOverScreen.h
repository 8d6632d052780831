#pragma once
// The game-over screen "GameoverUI" that follows every normal run: it records the best score and
// credits the run's coins in the profile (and saves it), once per run however often the screen shows
// again, then counts the score and the coins up on its labels with a rising tick while the top bar's
// coin balance climbs to the new amount. Play again
// starts the next normal run; home goes back to the front screen.
#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "framework/events/MyEventHandler.h"
#include "shop/ads/AdsOriginal.h"
#include "ui/framework/UIScreen.h"
#include "ui/ingame/MissionLines.h"

namespace eng {
class Camera;
class RenderTarget;
}  // namespace eng
namespace ui {
class Picture;
}
class AdvanceRedHelper;
class FellowLeaderboardhelperForGameOver;
class GameOverChallengeHandler;
class GameOverLeaderboardHandler;
class GameOverTabHelper;
class ScoreCounterSoundPlayer;

class GameOverScreen : public UIScreen {
    ENG_MESSAGES(GameOverScreen, M("OnClickStart", &GameOverScreen::OnClickStart),
                 M("OnClickMenu", &GameOverScreen::OnClickMenu), M("OnVideo", &GameOverScreen::OnVideo),
                 M("OnClickDoubleCoin", &GameOverScreen::OnClickDoubleCoin),
                 M("OnClickTenTimesScore", &GameOverScreen::OnClickTenTimesScore),
                 M("OnClickAdvance", &GameOverScreen::OnClickAdvance),
                 M("OnClickUpgrade", &GameOverScreen::OnClickUpgrade), M("GoShop", &GameOverScreen::GoShop),
                 M("JoinCompetition", &GameOverScreen::JoinCompetition),
                 M("ClickTreasureButton", &GameOverScreen::ClickTreasureButton),
                 M("LeaderboardTabTapped", &GameOverScreen::LeaderboardTabTapped),
                 M("TopRunTabTapped", &GameOverScreen::TopRunTabTapped),
                 M("RecordLastTabLeaderboard", &GameOverScreen::RecordLastTabLeaderboard),
                 M("RecordLastTabTopRun", &GameOverScreen::RecordLastTabTopRun),
                 M("ClickNativeAd", &GameOverScreen::ClickNativeAd))
  public:
    // The native ad card's button: reports the click on the game-over placement.
    void ClickNativeAd();
    // ---- the run's result ----
    // What a finished run does to the best-score bookkeeping. A friend surpassed without a new best
    // of the player's own brags about the friend only.
    struct NewBest {
        bool record = false;           // the stored best, the "NEW_RECORD" event, BreakRecord
        bool celebrate = false;        // the high-score celebration, BeatOwnHighscore, the record count
        bool keepFriendScore = false;  // socialsystemOldScore waits for the friends brag
    };
    static NewBest NewBestRules(int total, int oldBest, bool beatFriend);
    // The top-run upload's update type: 1 the week's best, 2 the challenge, 3 both; 0 sends nothing.
    static int TopRunUpdateType(int total, int weekBest, bool challengeBeaten);
    // The challenge is reachable, open and its score is below the total (minScore: the least total
    // the challenge takes).
    static bool ChallengeBeaten(int total, int minScore);
    // The name the top-run upload gives the current character ("slick" for the first).
    static std::string TopRunCharacterName();
    static std::string howTimePlayGame(double minutes);
    // The run's description sent with the activity and leaderboard uploads (also the pause screens').
    static std::string GetUserInfo();
    // The description sent with a competition run's score.
    static std::string CompetitionText(int scoreTo);
    // Whether the run's new social score passed a friend's (sets num to 0 or 1).
    bool BeatFellow();
    int num = 0;
    // The key amount of the Valentine reward being queued.
    int keysValue = 0;
    // The run's celebration rewards, each with the current character and outfit: the first play's gift
    // (which ends the first play), the day's red packet, the Valentine keys (keysValue) and the new best
    // (the argument is not read).
    static void PushFirstPlayGiftCelebrationScreen();
    static void PushHongbaoCelebrationScreen();
    void PushValenvtineCelebrationScreen() const;
    static void PushNewHighScoreCelebrationScreen(bool newHighSchore);

    // Set by the HUD when the run reached a score goal; the screen shows its hint once.
    static inline bool needToShowScoreActivityGreenIcon = false;

    // ---- sales popups after a run ----
    static inline std::deque<std::string> gameoverPopup;
    static inline bool shouldShowDoubleCoinsAd = false, shouldShowLimitTimeGift_Board_Character = false,
                       shouldShowCharacterAd = false, shouldShowHoverboardAd = false,
                       shouldShowSpecialHoverboardAndChineseCharacter = false;
    static inline bool showCharacterAd = false, showHoverboardAd = false, showDoubleCoinsAd = false;
    static inline bool hasTwoGiftPopup = false;
    // Cleared by the end-of-run chain when it gives the sales popups their turn.
    static inline bool shouldCallShow = false;
    static void judgeToShowHoverboardAdPopup();
    static void ShowDoubleCoinsPopup();
    static void shouldShowCustomizeNewPopup();
    static void shouldShowSpecialHoverboardAndChineseCharacterPopup();
    static void ShowChacterBackPopup();
    static bool selectPopupToShow();
    static bool getTGGameOverPopups();
    // The checks, the queue and the interstitial of one showing, then the gift entry.
    static void PrepareSalesPopups();
    // The one sales popup of this showing: family mode empties the queue; otherwise the head is
    // handled (and put back at the end when the first-pay popups show every time). Returns the name
    // handled, empty when none.
    static std::string TakeSalesPopupTurn();
    static void ResetSalesForTests();

    // ---- double coins by video and the coin offers ----
    eng::Node* videoButton = nullptr;
    eng::Node* doubleCoin = nullptr;
    eng::Node* tenTimesScore = nullptr;
    bool m_showDoubleCoin = true;
    void ShowDoubleCoinOrTenTimesScore(bool show);
    void OnVideo();
    void VideoSuccess(const std::string& id);
    void OnClickDoubleCoin();
    void OnClickTenTimesScore();
    // The premium shop, in front of the popup queue; its red dot goes.
    void OnClickAdvance();
    // The boosts button (hidden at every showing in favour of the premium shop's): the first run's guide
    // log only; the layout's own components change the screen.
    void OnClickUpgrade();
    // The upgrade shop.
    void GoShop();
    // The platform's competition hall, told the player's best score; its button shows after a run played
    // in the platform's competition mode.
    void JoinCompetition();
    eng::Node* competitionButton = nullptr;
    // The sale sticker on the premium shop's button while double coins are on sale (not during the
    // bigger-jackpot event); refreshed at every showing, with the coins and after every purchase.
    eng::Node* discountSticker = nullptr;
    ui::Sprite* discountStickerSprite = nullptr;
    ui::Label* discountLabelSingleLine = nullptr;
    // Purchase handlers; the product is not read. The run-coin label turns white; the sticker is
    // refreshed.
    void UpdateDoubleCoinLabels(const std::string& productId);
    void UpdateUpgradeSticker(const std::string& productId);
    // "CLOSE_POPUP" while the screen shows: each popup closed over it may be followed by the
    // game-over interstitial (the ad manager's own rules decide).
    std::any OnShowAndroidAD(const MyEventHandler::Args& args);
    // The native ad card and the second card some channels show in its place; the lists beside them
    // are moved down below the card. nativeAds null: the layout has no ad view.
    eng::Node* nativeAds = nullptr;
    eng::Node* nativeOppoAds = nullptr;
    // The card's behaviour; null: the card fills nothing and no ad is shown.
    AdsOriginal* nativeAdCard = nullptr;
    GameOverChallengeHandler* challengeRankHandler = nullptr;
    FellowLeaderboardhelperForGameOver* FellowLeaderboardhelper = nullptr;
    // Puts the card's place on the screen where the ad SDK reads it, shows the ad and lets it take
    // taps only while no popup is queued over the screen. Not started by the screen: on the desktop no
    // native ad is laid over the game's own picture.
    eng::Routine DelayShowIOSNativeAd();
    void OnPopupShow(const std::string& popupName);
    void OnLastPopupClose();
    // The treasures screen.
    void ClickTreasureButton();

    // ---- ranking tabs ----
    enum class ActiveTabState { leaderBoard = 0, topRun = 1 };
    static constexpr const char* LAST_TAB_KEY = "LastTabInGameOverScreen";
    eng::Node* ChallengeContent = nullptr;
    // The friends grid of the top-run page; it fills itself while the page shows.
    GameOverLeaderboardHandler* leaderboardHandler = nullptr;
    eng::Node* _topRunContent = nullptr;
    bool hasClickedChallengeTab = false;
    void LeaderboardTabTapped();
    void TopRunTabTapped();
    // The tab headers; the chosen one drawn as such.
    GameOverTabHelper* gameOverTabHelper = nullptr;
    // The top-run page's two friend lists: the friend system's fellows when the player has any, else
    // the social network's friends with their login row and buttons.
    eng::Node* fellowsPage = nullptr;
    std::vector<eng::Node*> networkFriends;
    // The weekly tournament's bands, shown on the top-run page in place of the friends while the
    // tournament is on.
    eng::Node* topRunList = nullptr;
    // Bound to the tab buttons, beside the taps themselves.
    void RecordLastTabLeaderboard();
    void RecordLastTabTopRun();
    // The top-run results button's refresh: the friends header chosen and its list reloaded.
    void RefreshFriends();
    // Adds the callback to the tab-changed subscribers and tells which tab shows.
    ActiveTabState GetActiveTabState(std::function<void()> onTabChanged);
    ActiveTabState activeTab() const { return _currnetActiveTab; }
    static eng::Event<>& onTabClicked();
    void ReloadChallengeRank();
    // The challenge ranking filled again; with framedelay, two frames later while the social network is
    // logged in or logging in or the cached friend list still holds (their lists settle first).
    eng::Routine CorouReloadFriends(bool framedelay);
    // The challenge ranking's reload asked for by the social hub: waits two frames and ends.
    eng::Routine RefreshChallengeRank();

    // ---- the missions panel ----
    // Filled by other parts of the game; the screen does not call these itself (its panel is hidden).
    ui::Toggle *MissionCheckBox1 = nullptr, *MissionCheckBox2 = nullptr, *MissionCheckBox3 = nullptr;
    ui::Label *MissionLabel1 = nullptr, *MissionLabel2 = nullptr, *MissionLabel3 = nullptr;
    ui::Label *MissionNumber1 = nullptr, *MissionNumber2 = nullptr, *MissionNumber3 = nullptr;
    ui::Sprite* missionProgressSlider = nullptr;
    ui::Label* progressLabel = nullptr;
    ui::Label* missionGoalLabel = nullptr;
    eng::Node* MissionGoalSprite = nullptr;
    // The three current missions, their set's progress and the next multiplier goal; unchanged when
    // nothing changed since the last fill.
    void _UpdateMissions();
    void LabelAndNumberUpdate(int missionArrayNr, ui::Label* label, ui::Label* number);
    // The four power-up kinds the run has not picked up yet.
    static int oneOfEach() { return MissionLines::OneOfEach(); }

    // ---- the character-day ribbon ----
    // Filled by other parts of the game; the screen does not call these itself.
    eng::Node* _eventRibbon = nullptr;
    eng::Node* _characterDayParticleSystem = nullptr;
    std::vector<ui::Label*> _ribbonLabels;  // three lines
    // Shows the ribbon while the character day runs and the player runs its character.
    void SetUpEventUIElements();
    // The ribbon's lines: the texts of the event, or those of the online setting "event_ribbon_text"
    // (three parts split at ';') when it holds enough of them.
    void ActivateEventRibbon(bool active);
    // Nothing when a line is empty; the third line is filled with the event character's name.
    void SetRibbonText(const std::string& line1, const std::string& line2, const std::string& line3);

    ui::Label* scoreLabel = nullptr;
    ui::Label* collectedCoinLabel = nullptr;
    // The score's title.
    ui::Label* topScoreLabel = nullptr;
    ui::Label* homeButtonLabel = nullptr;
    ui::Label* boostsButtonLabel = nullptr;
    ui::Label* playButtonLabel = nullptr;
    ui::Sprite* playButtonFill = nullptr;
    eng::Node* UpgradesButton = nullptr;
    // The premium shop's button, with its red dot.
    eng::Node* advanceButton = nullptr;
    AdvanceRedHelper* advanceRedHelper = nullptr;
    ui::Label* noChallengeLabel = nullptr;
    // The missions panel (hidden when the screen wakes up) and its title.
    eng::Node* missions = nullptr;
    eng::Node* divider = nullptr;
    eng::Node* missionHelper = nullptr;
    ui::Label* missionsLabel = nullptr;
    // Moved once to leave room for a notch at the screen's top.
    ui::Sprite* _tabsBackground = nullptr;
    ui::Anchor* _topAnchor = nullptr;
    ui::Widget* _anchorBackground = nullptr;
    bool _hasSetListiPhoneXOffset = false;
    ScoreCounterSoundPlayer* scoreCounterSoundPlayer = nullptr;
    bool isFirstTimeEnterGameOverScreen = true;
    // The hint that a score goal was reached in the run; shown once for the run that reached it.
    eng::Node* spriteInfo = nullptr;
    // Shows the picture of the game-over camera, the camera that stands with the model controller's
    // game-over anchor on its stage; hidden while there is no such camera.
    ui::Picture* modelView = nullptr;

    // The menus' background behind the screen, on or off.
    static void SetBackground(bool on);
    // The run controller's hand-over after a normal run: records the run and shows the screen unless
    // it is on top already.
    static void GameOverTriggered();
    static inline int gameOvers = 0;
    // Raised each time the screen is shown, before the run's result is reported.
    static eng::Event<>& OnGameOverScreenShown();
    static GameOverScreen* gameOver_() { return current_; }

    // Around the celebration the end of a run may open. The run's coins are credited and saved when the
    // run is settled (RunSettlement, at its death); these only show them. Before the celebration: arms
    // the count-up of the run's booked coins, unless this run's was shown already, and holds the top
    // bar's balance without them. Once no reward waits (and again at every popup closed over the
    // screen): reports the coins and starts the count-up; a count-up not armed does nothing.
    void SetupBeforeMysteryBox();
    void SetupAfterMysteryBox();
    bool setupAfterPending() const { return hasBeenSetupAfterAGame; }
    // Whether the last showing settled a run; false when it showed an already settled run again
    // (back from another screen), which books nothing and starts no end-of-run chain.
    bool settledAtLastShow() const { return settledAtShow_; }

    // The game-wide listener goes with the screen, also when the world is torn down without hooks.
    ~GameOverScreen() override;
    void Show() override;
    void Hide() override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;
    void OnClickStart();
    void OnClickMenu();
    void StopCoinsCountUp();
    bool countingUpCoins() const { return countingUpCoins_; }
    // A label's splash: shown, it grows by expander x 34 units a second while it fades from 0.1 to
    // nothing over one second.
    eng::Routine SplashLabelEffect(ui::Label& label, float expander);
    // Kept for the layouts that call them; they do nothing.
    void CountUpCompleted() {}
    void FacebookLoggedIn() {}
    void ChangeSize() {}
    void ResetSize() {}
    // The social network's login changed: the challenge page is opened afresh.
    void FacebookChangedLoggedIn();
    void Init() override;
    static void registerType();

    // The smooth step from a to b at t (clamped to 0..1), rounded half to even.
    static int SmoothCount(int a, int b, float t);

  private:
    MissionLines missionLines_;
    eng::Routine CountUpCoins();
    eng::Routine CountToDOuleCoins();
    eng::Routine ChooseLeaderboardToShow();
    void ReportToFriends(int total);
    void ReportRun(int total, int oldBest);
    void ShowModelView(bool on);
    void RunActivityHooks(int total, int coins);
    // The score-goal activity's stored score and the debris upload, after the sales popups.
    void RunScoreGoalHooks(int total);
    // The run's result, once per run: the celebration of a new best, the reports and uploads, the sales
    // popups. The coins and the best are booked by RunSettlement before.
    void SettleRun();
    // The analytics and the mission report of c coins the run paid (the run's own, or the video's).
    static void ReportPlayCoins(int c);
    ActiveTabState _currnetActiveTab = ActiveTabState::leaderBoard;
    eng::ScopedConnection videoFinished_;
    // The handlers of the screen's showing: the interstitial after a popup, the purchases and the coins.
    MyEventHandler closePopupHandler_;
    eng::ScopedConnection purchased_, coinsChanged_, missionComplete_, friendsChanged_;
    // Held until the celebration after the run closes, then dropped.
    eng::ScopedConnection breakRecordShowRating_, toReloadFellowList_;
    void ListenWhileShown(bool on);
    void OnCoinsChanged();
    void OnMissionComplete(const std::string& mission);
    void ReloadFriends() {}
    void BreakRecordShowRating();
    void ToReloadFellowList();
    void OnDailyChallengeCelebrationClose();
    // The notch's room, made once.
    void SetListiPhoneXOffset();
    // The native ad card: shown only when the SDK has an ad for the game-over placement.
    void ShowNativeAd();
    eng::ScopedConnection dailyChallengeAlert_, facebookLogin_, popupShown_, lastPopupClosed_;
    std::vector<eng::ScopedConnection> tabSubscriptions_;
    eng::ScopedConnection challengeRank_;

    int scoreFrom = 0, scoreTo = 0, coinboxFrom = 0, coinboxTo = 0, collectedCoinsFrom = 0,
        collectedCoinsTo = 0;
    bool countingUpCoins_ = false;
    std::shared_ptr<eng::RenderTarget> modelTarget_;
    eng::Ref<eng::Camera> modelCamera_;
    // The run (GameStats' run number) whose result is reported, and the one whose coins were counted up.
    int settledRun_ = -1, creditedRun_ = -1;
    // The run whose coins a video doubled: its screen shown again offers no second video.
    int doubledRun_ = -1;
    int pendingRun_ = -1, pendingCoins_ = 0;  // the armed count-up
    bool settledAtShow_ = false;
    bool hasBeenSetupAfterAGame = false;
    static inline GameOverScreen* current_ = nullptr;
};
