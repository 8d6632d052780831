#pragma once
// Small components a developer drops into a scene to try something by hand: keys, logs, repeated medal
// set-ups, a screen at start, a reward at a button, a mission set at a click. None is part of normal
// play; they live in the test-bed library, which the game executable does not link.
//
// Each component does one small thing at one moment of its lifecycle, written at its declaration.
// Components with scene links (a camera, a texture widget, an animation) take them from the scene and
// do nothing while a link is unset.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec2.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/PowerupType.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/framework/UIButtonChangeScreen.h"

namespace eng {
class Camera;
class ClipPlayer;
}  // namespace eng
namespace ui {
class Widget;
}
class TrophyMedal;

// When it wakes: remembers the culling mask of the camera on its object. Every frame: C shows layer 11
// alone (mask 2048), V the remembered mask again.
class HackFix : public eng::Script {
  public:
    static constexpr std::uint32_t kLayer11Only = 2048;
    void awake() override;
    void update() override;

  private:
    eng::Camera* camera_ = nullptr;
    std::uint32_t remembered_ = 0xffffffffu;
};

// First frame: the background's stretch, (1, 1) on an iPad, else (1.0667, 1.2) of the screen; the two
// calls swap the background picture for the main camera and back.
class TGDebug : public eng::Script {
  public:
    eng::Camera* mainCamera = nullptr;
    ui::Widget* backgroundTexture = nullptr;
    // The stretch's size relative to the screen, applied to the widget's size when it is set.
    eng::Vec2 stretchRelativeSize{1, 1};
    void start() override;
    void DisableCamera();
    void EnableCamera();
};

// When disabled: logs "I was disabled!!" (an editor would pause here; the engine runs on).
class StackTrace : public eng::Script {
  public:
    void onDisable() override;
};

// Enabled / disabled: an error line each, to see the order a boat and its child switch in.
class TestBoatChild : public eng::Script {
  public:
    void onEnable() override;
    void onDisable() override;
};
class testScene : public eng::Script {
  public:
    void onEnable() override;
    void onDisable() override;
};

// Its button's Send: one mystery-box reward to reveal, two with doubleBox.
class MystBoxButtonTest : public UIBasicButton {
  public:
    bool doubleBox = false;
    void Send() override;
};

// Clicked: mission set 28 with three missions, progress reset, and the profile saved.
class TestClicker : public eng::Script, public ui::EventHandler {
  public:
    void onClick() override;
};

// First frame: pushes screenToShowAtStart when it names one, then switches itself off (runs once).
class TestStarter : public eng::Script {
  public:
    std::string screenToShowAtStart;
    void start() override;
};

// First frame: cycles the medal on its object through bronze, silver and gold with one to five stars,
// 0.3 s a step, for as long as the component lives.
class TrophyMedalTest : public eng::Script {
  public:
    static constexpr float kStepSeconds = 0.3f;
    void start() override;

  private:
    eng::Routine Cycle(TrophyMedal* medal);
};

// First frame of a scene opened on its own (the loading scene never ran): logs and loads "LoadScene"
// in its place. Otherwise nothing.
class EditorLoadFromLazyLoadScene : public eng::Script {
  public:
    void start() override;
};

// Components that only carry data set in a scene.
class MysteryBoxDropTester : public eng::Script {
  public:
    MysteryBox::Type type = MysteryBox::Type::Normal;
    std::map<CelebrationRewardType, int> rewardTypeCounts;
    std::map<PowerupType, int> powerupTypeCounts;
    int rollCount = 0;
    int coinTotal = 0;
    int coinMin = 2147483647;
    int coinMax = -2147483647 - 1;
};
class TestClass : public eng::Script {
  public:
    enum class Fun { ONE = 0, TWO = 1 };
    std::string testString = "hello";
    Fun MyFun = Fun::ONE;
};
class TestDailyWord : public eng::Script {
  public:
    std::string word = "C";
    int expireDay = 1;
    int expireMonth = 1;
};
class XXInputTest : public eng::Script {};
class _testScript : public eng::Script {};
// An empty component that carries routines on an object of its own.
class NewSceneBehaviour : public eng::Script {};

namespace testcomponents {
// The test-bed components' type names and fields, for scene content that places them.
void registerTypes();
}  // namespace testcomponents

namespace NORVAK::Common::IssueTracker {

// Wakes with an error when its animation is unset; the primary pointer going down plays "down", going
// up plays "up".
class IssueTracker_LegacyAnimationScale : public eng::Script {
  public:
    eng::ClipPlayer* _testAnimation = nullptr;
    void awake() override;
    void update() override;
    void PlayAnimationName(const std::string& name);
};

}  // namespace NORVAK::Common::IssueTracker

namespace NORVAK::Common::Data {

// When it wakes: builds a gated value (0 to 100 at 50, gates at 20 and 40) and drops it.
class GatedValueExample : public eng::Script {
  public:
    void awake() override;
};

class AnimationCurvePropertyDrawerExample : public eng::Script {
  public:
    eng::Curve _test1AnimationCurve;
    eng::Curve _test2AnimationCurve;
};

}  // namespace NORVAK::Common::Data

namespace NORVAK::Components::Utilities::Examples {

// First frame: starts the pools' balancing with a progress callback that ignores its value.
class PreloadExample : public eng::Script {
  public:
    void start() override { StartBalancing(); }
    void StartBalancing();
    void Progress(float) {}
};

}  // namespace NORVAK::Components::Utilities::Examples
