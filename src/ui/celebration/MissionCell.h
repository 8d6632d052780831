#pragma once
// One mission of the current set with its progress and its two skips (coins, or a video where the
// mission manager allows one), and the row of set progress dots with the set's reward icon. Both run
// on real time, so they also move while the game's time scale is 0.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/PowerupType.h"

namespace ui {
class Label;
class Meter;
class Sprite;
class Widget;
}  // namespace ui

class MissionCell : public eng::Script {
    ENG_MESSAGES(MissionCell, M("OnBuyClicked", &MissionCell::OnBuyClicked),
                 M("OnSkipWithVideoClicked", &MissionCell::OnSkipWithVideoClicked))
  public:
    enum class PayloadSource { PauseMenu = 0, ChallengesScreen = 1 };
    struct MissionCellPayload {
        int cellHeight = 0;
        int missionIndex = 0;
        int headerHeight = 0;
        MissionInfo missionInfo;
        std::function<void(int)> onMissionCellAnimationComplete;
        PayloadSource source = PayloadSource::ChallengesScreen;
    };
    static constexpr int MIN_BG_HEIGHT = 80;
    static constexpr int MIN_BG_HEIGHT_FOR_CHALLENGES_SCREEN = 109;
    static constexpr int BG_TRIGGER_HEIGHT = 88;
    static constexpr int MIN_HEADER_HEIGHT = 45;
    static constexpr int MAX_HEADER_HEIGHT = 50;

    ui::Sprite* _headerSprite = nullptr;
    ui::Label* _missionText = nullptr;
    ui::Label* _missionSkipText = nullptr;
    ui::Label* _skipCost = nullptr;
    ui::Label* _missionProgress = nullptr;
    ui::Meter* _progressSlider = nullptr;
    eng::Node* _progressComplete = nullptr;
    ui::Sprite* _progressFlashSprite = nullptr;
    ui::Label* _completedLabel = nullptr;
    ui::Sprite* _checkmarkSprite = nullptr;
    std::vector<ui::Sprite*> _completedGlows;
    ui::Widget* _skipWithKeysButton = nullptr;
    ui::Widget* _skipWithVideoButton = nullptr;
    ui::Sprite* _backgroundSprite = nullptr;
    eng::Node* _inProgressDisplay = nullptr;
    // Holds the completed text and check mark, lined up by the horizontal layout in it.
    eng::Node* _completedDisplay = nullptr;
    // The animated video symbol of the video skip, made in its box when the cell is set up.
    std::string _animatedTVIconPrefab;
    ui::Widget* _animatedTVIconContainer = nullptr;

    void Init(MissionCellPayload payload);
    void Refresh();
    void Refresh(const MissionInfo& info);
    void OnBuyClicked();
    void OnSkipWithVideoClicked();
    void OnPurchaseSuccessful();
    void OnPurchaseFailure();
    void VideoSuccess(const std::string& id);
    void AnimateSkip();
    bool hasSkippedMission() const { return _hasSkippedMission; }
    // The paid skip can be pressed.
    bool skipEnabled() const;
    int skipPrice() const;
    const MissionCellPayload& payload() const { return _payload; }
    static int HeaderHeightFor(int cellHeight, int headerHeight);

    void onDestroy() override { _progressed = {}; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void OnMissionProgress(int missionIndex, float completionFactor);
    void SetSkipEnabled(bool on);
    eng::Routine BackgroundProgress(int finalProgress);
    eng::Routine CompleteAnimationInternal(int count);
    eng::Routine AnimateProgressBarCoroutine(int finalProgress);
    eng::Routine AnimateBottomPanelCoroutine();
    void LogSkip() const;

    MissionCellPayload _payload;
    bool _hasSkippedMission = false;
    PowerupType _powerupType = PowerupType::skipmission1;
    int _currentProgress = 0;
    eng::ScopedConnection _progressed, _video;
};

class MissionSetProgress : public eng::Script {
  public:
    static constexpr const char* INACTIVE_DOT = "mission_progress_dot";
    static constexpr const char* ACTIVE_DOT = "mission_progress_dot_completed";
    std::vector<ui::Sprite*> _fillSprites;
    // The scale of a bouncing sprite over the bounce's normalised time; the layout may give its own. By
    // default a pop to 1.3 that settles back to 1.
    eng::Curve _progressCellScaleEffect = DefaultScaleEffect();
    static eng::Curve DefaultScaleEffect();
    float _bounceEffectDuration = 0.4f;
    eng::Node* _mysteryBoxIcon = nullptr;
    eng::Node* _starIcon = nullptr;

    void SetMissionSetProgress(int progress);
    void BounceNextProgressDot(std::function<void()> callback);
    void BounceReward();
    void ChangeToMysteryBoxReward(bool animate);
    float GetBounceDuration() const { return _bounceEffectDuration; }
    int filledDots() const;
    int rewardBounces() const { return _rewardBounces; }
    bool showsMysteryBox() const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine Bounce(eng::Ref<ui::Sprite> sprite, float duration, std::function<void()> done);
    std::vector<eng::Ref<eng::Node>> _cachedBlinks;
    int _rewardBounces = 0;
};
