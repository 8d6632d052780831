#pragma once
// The popup "CelebrationPopup": takes the rewards waiting in the reward keeper as one batch, shows
// each in its slot (inside its box, or at once for a reward without one), reveals it, pays it into the
// profile and waits for a tap; after the last reward it starts a new batch when rewards arrived
// meanwhile, else it closes and raises its close event. While it is up it owns the engine's time
// scale: 1, 2.5 while a bought batch is revealed, 4 after a skip, and the old value again on hide.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Label;
}
class MysteryBoxDoubleUpButton;
class MysteryBoxDoubleUpPopup;

// How the popup looks for a reward of one origin.
struct CelebrationLook {
    // The name of the box node shown in the slot; empty for a reward shown without a box.
    std::string_view box;
    bool coinCounter = false;
    // "normal", "stripes", "awards" or "characterEvent"; empty keeps the current background.
    std::string_view background;
    // The name of the title node shown above the reward; empty for none.
    std::string_view title;
    // Whether a tap on the box opens it; a reward without an open area is revealed at once or
    // waits for its video.
    bool openArea = false;
    // The reward kind glows behind its box (the super box effect).
    bool boxEffect = false;
};

class CelebrationPopup : public UIPopUpScreen {
  public:
    static constexpr float MOVE_IN_NEXT_CELEBRATION_DURATION = 0.35f;
    static constexpr float REMOVE_CELEBRATION_POPUP_AFTER_OPEN = 0.7f;
    static constexpr float BOUGHT_BATCH_TIME_SCALE = 2.5f;
    static constexpr float SKIP_TIME_SCALE = 4.0f;
    static inline int BUY_MYSTERY_BOX_TIMES = 10;
    static inline int BUY_SUPER_MYSTERY_BOX_TIMES = 10;

    // Raised each time the popup closes itself.
    static eng::Event<>& CloseCelebrationPopupEventHandler();
    // A one-shot follow-up: run once and cleared when the popup hides.
    static inline std::function<void()> onClose;

    static CelebrationLook LookFor(CelebrationRewardOrigin origin);
    // A coin reward from a box that reaches the box kind's jackpot threshold.
    static bool isJackpot(const CelebrationReward& reward, bool canIsJackPot);
    // Pays the reward into the profile; with allowRemove it also leaves the pending list. Saves.
    static void PayoutReward(const CelebrationReward& reward, bool allowRemove);
    // The two lines under a revealed reward.
    static std::pair<std::string, std::string> LabelsFor(const CelebrationReward& reward);
    // Queues the popup unless it already heads the popup queue.
    static void QueueMysteryBox();

    void Init() override;
    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return false; }
    void update() override;

    // The touch areas (also the back key).
    void FingerPressed();
    void FingerReleased();
    void SkipNow();
    // The continue area: the tap the reveal waits for.
    void ContinueTapped() { _tapped = true; }
    void VideoMestreyboxButtonOnClick();
    void GiveupVideoMysterybox();
    // The top-run model's hand animation has played.
    void OnTopRunAnimationFinished();

    // State other parts of the popup and the tests read.
    const std::vector<CelebrationReward>& rewardsToUnlock() const { return _rewardsToUnlock; }
    int currentReward() const { return _currentReward; }
    bool anotherReward() const { return _anotherReward; }
    bool openingBoxNow() const { return _openingBoxNow; }
    bool openAreaEnabled() const { return _openArea; }
    bool waitingForTap() const { return _waitingForTap; }
    int batchesStarted() const { return _batches; }
    const CelebrationLook& look() const { return _look; }
    // The offers to double the revealed prize (children of the layout; none in a bare popup).
    MysteryBoxDoubleUpButton* doubleUpButton() const { return _doubleUpButton; }
    MysteryBoxDoubleUpPopup* doubleUpPopup() const { return _doubleUpPopup; }

    int remainingOpenMysteryBoxTimes = 0;
    int remainingOpenSuperMysteryBoxTimes = 0;
    int remainingOpenTreasureBoxTimes = 0;
    // A top-run model that plays a hand animation; without one the reveal starts at once.
    bool topRunModelHasHandAnimation = false;
    bool gameIsContinue = false;

    static void registerType();

  private:
    void SetupCelebrationScreen();
    void UpdateGui(const CelebrationReward& reward);
    void StartReveal();
    eng::Routine _ShowReward(int index);
    void _FinishOpening();
    void MoveNextBoxToFront();
    void CloseCelebrationPopup();
    bool BoughtBatchRunning() const;
    void ShowRevealed(const CelebrationReward* reward, const std::string& big, const std::string& sub);
    void SetCount(int shown);
    eng::Node* Find(std::string_view path) const;
    void OfferDoubleUp(const CelebrationReward& reward);
    void WithdrawDoubleUp();
    // A double-up offer holds the reveal: its own buttons take the taps.
    bool DoubleUpBusy() const;

    std::vector<CelebrationReward> _rewardsToUnlock;
    int _numberOfRewards = 0;
    int _currentReward = 0;
    bool _anotherReward = true;
    bool _openingBoxNow = false;
    bool _isFingerPressed = false;
    bool _maySetTimeScale = false;
    bool _openArea = false;
    bool _skipArea = true;
    bool _tapped = false;
    bool _waitingForTap = false;
    bool _videoClicked = false;
    bool _shown = false;
    bool _closeRequested = false;
    float _timeScaleBeforeCelebrationPopup = 1;
    int _batches = 0;
    CelebrationLook _look;
    std::uint64_t _revealRoutine = 0;
    // The coin count-up of the current reveal.
    float _countFrom = 0, _countTo = 0, _countTime = 0, _countElapsed = 0;
    bool _counting = false;
    MysteryBoxDoubleUpButton* _doubleUpButton = nullptr;
    MysteryBoxDoubleUpPopup* _doubleUpPopup = nullptr;
};
