#pragma once
// The race panel of the in-run HUD "IngameUI": the start countdown, the end-of-race countdown, the
// progress track with a marker for every racer, the own place, time, speed and avatar, the result
// banner with the new-record time, the own chat bubble and the in-race chat panel. Twice a second it
// reports the positions of the own runner and of this phone's robot racers to the race logic.
//
// The component sits on the HUD's race group (with the prop-race HUD HInGameScene); the run controller
// reaches it through the statics, which do nothing while no race panel is loaded. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "pvp/rooms/RealPVPChatManager.h"

class Dummy;
class HInGameScene;
class RealPVPGameChatPanel;
class RealPVPHeadChat;
namespace ui {
class Label;
class Picture;
class Sprite;
class TweenRotation;
class TweenScale;
}  // namespace ui

enum class RealPVPResultState { None = 0, First = 1, Second = 2, Finsh = 3, NoFinsh = 4, NewRecord = 5 };

// The end-of-race count, once per race: a tick a second from the count down to 0, or until every racer
// has finished. Kept apart from the widgets so the race's rules can be stepped on a driven clock.
class RaceEndCountdown {
  public:
    enum class Step { Wait, Tick, End };
    // False when the count already ran (or runs) in this race.
    bool Start(int count, float now);
    // What is due at now: a tick (the count to show is left()), the end, or nothing yet.
    Step Update(float now, bool allFinished);
    int left() const { return left_; }
    bool running() const { return running_; }
    bool started() const { return started_; }
    // A new race may count again.
    void Reset() { started_ = running_ = false; }

  private:
    bool started_ = false, running_ = false;
    int left_ = 0;
    float next_ = 0.0f;
};

class IngameScreen_RealPVP : public eng::Script {
    ENG_MESSAGES(IngameScreen_RealPVP, M("OnClickChatBtn", &IngameScreen_RealPVP::OnClickChatBtn),
                 M("OnHoverboard", &IngameScreen_RealPVP::OnHoverboard))
  public:
    // ---- layout ----
    ui::Sprite* _spriteCountdown = nullptr;
    ui::Sprite* _spriteProgress = nullptr;
    ui::Sprite* _spriteStart = nullptr;
    ui::Label* _txtCountdown = nullptr;
    std::vector<eng::Node*> objOtherPalyer;
    eng::Node* objPalyer = nullptr;
    ui::Sprite* objPlayerNum = nullptr;
    ui::Sprite* progressBar = nullptr;
    float progressLegth = 1000.0f;
    ui::Label* timeLabel = nullptr;
    ui::Label* speedLabel = nullptr;
    ui::Sprite* spriteProfile = nullptr;
    // The own WeChat picture, shown in place of the character's sprite once it is held.
    ui::Picture* textureProfile = nullptr;
    ui::Sprite* textureRankOne = nullptr;
    ui::Sprite* textureRankTwo = nullptr;
    ui::Sprite* textureRankComptle = nullptr;
    ui::Sprite* textureRankUnfinished = nullptr;
    ui::Sprite* textureNewRecord = nullptr;
    ui::Label* labelNewRecordTime = nullptr;
    eng::Node* objPvpEnd = nullptr;
    RealPVPGameChatPanel* m_chatPanel = nullptr;
    eng::Node* m_myChatParent = nullptr;
    RealPVPHeadChat* m_myChatComponent = nullptr;

    static constexpr const char* spriteNames[4] = {"pvp_djs_004", "pvp_djs_003", "pvp_djs_002", "pvp_start"};
    static constexpr float kReportInterval = 0.5f;
    static constexpr float kChatShowSeconds = 4.0f;

    // A world torn down without its hooks must not leave the statics pointing at the panel.
    ~IngameScreen_RealPVP() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static IngameScreen_RealPVP* instance() { return instance_; }

    // ---- the run controller's calls (nothing without a race panel) ----
    static void UpdateCountdownSprite(float second);
    static void HideCountdown(float delyTime);
    static void EnableChatPanel(bool value, RealPVPChatConfig::ChatInGamePlace inGamePlace,
                                bool isCloseAfterSend);
    static void StartGameOverCountdown(int countdown);
    static void PvpSettleResult(RealPVPResultState state);
    static void NewRecordTime(float seconds);

    // Resets the panel for a new race.
    void Show();
    void HideCountdownCallback();
    void UpdateCountdown(const std::string& seconds);
    void OnClickChatBtn();
    void OnHoverboard();
    HInGameScene* hInGameScene();
    // True once for each race (by its agreed start): the HUD resets the panel only then.
    bool TakeNewRace(double raceStart);

    // ---- the panel's rules (tests) ----
    // "m:ss:hh" of a race time: whole minutes, seconds and hundredths, each cut toward zero.
    static std::string RaceTimeText(float seconds);
    // The own place among the racers: 1 plus every racer strictly ahead.
    static int PlaceOf(float ownZ, const std::vector<float>& otherZ);
    // A marker's height on the track: the share of the race run, capped at the top.
    static float MarkerHeight(float progressLength, float z, float raceLength);
    int lastIndex() const { return lastIndex_; }
    int overtakes() const { return overtakes_; }
    RealPVPResultState shownResult() const { return shownResult_; }
    const RaceEndCountdown& endCountdown() const { return overCountdown_; }
    // One physics step's progress with the given positions (the HUD's own step feeds the live ones).
    void UpdateProgress(float ownZ, bool ownFinished, bool league);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;
    static void registerType();

  private:
    void ReportPositions();
    void ShowMyChat(const HChatData& chat);
    void PlaceMyChat(bool instant);
    void HideBanners();
    void StepBanner();
    void StepEndCountdown();

    static inline IngameScreen_RealPVP* instance_ = nullptr;
    bool m_countDownFlag = false;
    HInGameScene* _hInGameScene = nullptr;
    std::vector<Dummy*> aiIds;
    int lastIndex_ = -1;
    int overtakes_ = 0;
    float cTime = 0.0f;
    RaceEndCountdown overCountdown_;
    RealPVPResultState shownResult_ = RealPVPResultState::None;
    ui::Sprite* shownBanner_ = nullptr;
    float hideCountdownAt_ = -1.0f;
    float hideChatAt_ = -1.0f;
    std::vector<float> otherZ_;
    std::string text_;
    eng::ScopedConnection chat_;
    std::optional<double> shownForRace_;
};
