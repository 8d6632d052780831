#pragma once
// The banner of a completed mission set. In the storyline sets it shows the score multiplier at its
// old value, then counts it up by one with a pulse and a particle effect, and stays 4 s; past the
// storyline it shows a super mystery box for the usual 3 s. When several sets complete before their
// banners show, each banner counts the set requests still waiting so that the banners step the
// multiplier up one by one. The same banner shows the daily word's box and coin rewards.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/framework/slidein/UISlideIn.h"

class CoinLabelSizer;
namespace ui {
class TweenScale;
}

class UISlideInMissionSetHelper : public UISlideIn {
  public:
    ui::Label* line1 = nullptr;
    ui::Label* lineReward = nullptr;
    ui::Label* lineRewardShadow = nullptr;
    ui::Sprite* superMysteryBox = nullptr;
    ui::Sprite* mysteryBox = nullptr;
    ui::Sprite* eggHuntIcon = nullptr;
    eng::Node* glow = nullptr;
    ui::Sprite* background = nullptr;
    eng::Node* backgroundDark = nullptr;
    eng::Node* missionSet = nullptr;
    ui::Label* missionMultiplier = nullptr;
    eng::Node* multiplierPanel = nullptr;
    std::string effectPrefab;
    // The coin amount of the daily word's coin reward (shown only by SetupCoin).
    eng::Node* coinLabel = nullptr;
    // The amount with its coin icon, taken from the banner's own object when it wakes; without one
    // the plain coinLabel shows the amount.
    CoinLabelSizer* coinLabelSizer = nullptr;

    void awake() override;
    void SetupSlideInMissionSet(int multiplier);
    int CalculateTheDisplayedMultiplierNumber(int multiplier);
    // box: MysteryBox::Type as its number (1 is the super box).
    void SetupMysteryBox(int mysteryBoxType);
    void SetupCoin();
    void SetupEggHunt();

    int displayedMultiplier() const { return _displayedMultiplier; }
    bool multiplierIsIncrementing() const { return _multiplierIsIncrementing; }
    eng::Node* missionEffect() const { return m_missionEffect; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine StartTween();
    eng::Routine DisplayRealMultiplier();
    void EnableCoinLabel(bool on);
    // The pulse of the multiplier panel: each step starts its tween and the next step when it ends.
    void ScaleComplete1();
    void ScaleComplete2();
    void ScaleComplete3();
    void ScaleComplete4();
    // The end of the pulse's running tween, heard by the next step.
    void ThenOnFinished(ui::TweenScale& tween, void (UISlideInMissionSetHelper::*next)());

    int _displayedMultiplier = 0;
    int _queuedMissionSetSlideIns = 0;
    bool _multiplierIsIncrementing = false;
    int _missionsInStoryLineSet = 0;
    eng::Node* m_missionEffect = nullptr;
    eng::UncopiedConnection _pulseStep;
};
