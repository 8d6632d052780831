#include "debug/tests/TestComponents.h"

#include "data/device/DeviceInfo.h"
#include "debug/tests/TestStats.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widget.h"
#include "framework/pools/PoolManager.h"
#include "framework/values/GatedValue.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/TrophyMedal.h"
#include "run/control/Game.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"

void HackFix::awake() {
    camera_ = node().get<eng::Camera>();
    if (camera_) remembered_ = camera_->cullingMask;
}

void HackFix::update() {
    if (!camera_) return;
    if (eng::Input::getKeyDown(eng::KeyCode::C)) camera_->cullingMask = kLayer11Only;
    if (eng::Input::getKeyDown(eng::KeyCode::V)) camera_->cullingMask = remembered_;
}

void TGDebug::start() {
    stretchRelativeSize = DeviceInfo::Instance().formFactor() == DeviceInfo::FormFactor::iPad
                              ? eng::Vec2{1.0f, 1.0f}
                              : eng::Vec2{1.0667f, 1.2f};
    if (backgroundTexture)
        backgroundTexture->setSize(static_cast<int>(stretchRelativeSize.x * eng::Screen::width()),
                                   static_cast<int>(stretchRelativeSize.y * eng::Screen::height()));
}

void TGDebug::DisableCamera() {
    if (backgroundTexture) backgroundTexture->setEnabled(true);
    if (mainCamera) mainCamera->setEnabled(false);
}

void TGDebug::EnableCamera() {
    if (backgroundTexture) backgroundTexture->setEnabled(false);
    if (mainCamera) mainCamera->setEnabled(true);
}

void StackTrace::onDisable() {
    eng::Log::info("I was disabled!!");
}

void TestBoatChild::onEnable() {
    eng::Log::error("-------------------------child enable");
}
void TestBoatChild::onDisable() {
    eng::Log::error("++++++++++++++++++++ child disable");
}
void testScene::onEnable() {
    eng::Log::error("-------------------------boat enable");
}
void testScene::onDisable() {
    eng::Log::error("++++++++++++++++++++boat disable");
}

void MystBoxButtonTest::Send() {
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
    if (doubleBox) RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::MysteryBox);
}

void TestClicker::onClick() {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Missions().InitCurrentMissionSet(28, 3, true);
    profile.SaveIfDirty();
}

void TestStarter::start() {
    if (!screenToShowAtStart.empty()) UIScreenController::PushScreen(screenToShowAtStart);
    setEnabled(false);
}

void TrophyMedalTest::start() {
    if (auto* medal = node().get<TrophyMedal>()) startRoutine(Cycle(medal), "Cycle");
}

eng::Routine TrophyMedalTest::Cycle(TrophyMedal* medal) {
    // the medal is on this component's own object: the routine ends with it
    for (;;)
        for (MetalType metal : {MetalType::BRONZE, MetalType::SILVER, MetalType::GOLD})
            for (int stars = 1; stars <= 5; ++stars) {
                medal->Setup(stars, metal, metal);
                co_yield eng::ScaledSeconds{kStepSeconds};
            }
}

void EditorLoadFromLazyLoadScene::start() {
    if (Game::HasLoaded || !eng::Engine::hasCurrent()) return;
    eng::Log::info("LoadLevel Level Loades " + std::to_string(eng::Time::frameCount()));
    eng::Engine::current().scenes().load("LoadScene");
}

namespace NORVAK::Common::IssueTracker {

void IssueTracker_LegacyAnimationScale::awake() {
    if (_testAnimation == nullptr) eng::Log::error("Null Not Ok: ");
}

void IssueTracker_LegacyAnimationScale::update() {
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::Touch t = eng::Input::touch(i);
        if (t.phase == eng::TouchPhase::Began) PlayAnimationName("down");
        if (t.phase == eng::TouchPhase::Ended) PlayAnimationName("up");
        break;  // the primary pointer only
    }
}

void IssueTracker_LegacyAnimationScale::PlayAnimationName(const std::string& name) {
    eng::Log::info("IssueTracker_LegacyAnimationScale.PlayAnimationName(" + name + ")");
    if (_testAnimation == nullptr) {
        eng::Log::error("IssueTracker_LegacyAnimationScale: no animation to play " + name);
        return;
    }
    _testAnimation->play(name);
}

}  // namespace NORVAK::Common::IssueTracker

namespace NORVAK::Common::Data {

void GatedValueExample::awake() {
    GatedValue value(0, 100, 50, {20, 40});
    (void)value;
}

}  // namespace NORVAK::Common::Data

namespace NORVAK::Components::Utilities::Examples {

void PreloadExample::StartBalancing() {
    // the progress is ignored: a callback holding this component could outlive it
    PoolManager::BeginBalancing([](float) {});
}

}  // namespace NORVAK::Components::Utilities::Examples

void testcomponents::registerTypes() {
    using eng::TypeRegistry;
    using NORVAK::Common::Data::AnimationCurvePropertyDrawerExample;
    using NORVAK::Common::Data::GatedValueExample;
    using NORVAK::Common::IssueTracker::IssueTracker_LegacyAnimationScale;
    using NORVAK::Components::Utilities::Examples::PreloadExample;
    TypeRegistry::add<HackFix>("HackFix");
    TypeRegistry::add<TGDebug>("TGDebug",
                               {ENG_FIELD(TGDebug, mainCamera), ENG_FIELD(TGDebug, backgroundTexture)});
    TypeRegistry::add<StackTrace>("StackTrace");
    TypeRegistry::add<TestBoatChild>("TestBoatChild");
    TypeRegistry::add<testScene>("testScene");
    TypeRegistry::add<MystBoxButtonTest>(
        "MystBoxButtonTest",
        {eng::field<MystBoxButtonTest>(
             "trigger", static_cast<UIBasicButton::Trigger MystBoxButtonTest::*>(&UIBasicButton::trigger)),
         ENG_FIELD(MystBoxButtonTest, doubleBox)});
    TypeRegistry::add<TestClicker>("TestClicker");
    TypeRegistry::add<TestStarter>("TestStarter", {ENG_FIELD(TestStarter, screenToShowAtStart)});
    TypeRegistry::add<TestStats>("TestStats");
    TypeRegistry::add<TrophyMedalTest>("TrophyMedalTest");
    TypeRegistry::add<EditorLoadFromLazyLoadScene>("EditorLoadFromLazyLoadScene");
    TypeRegistry::add<MysteryBoxDropTester>("MysteryBoxDropTester");
    TypeRegistry::add<TestClass>("TestClass", {ENG_FIELD(TestClass, testString)});
    TypeRegistry::add<TestDailyWord>("TestDailyWord",
                                     {ENG_FIELD(TestDailyWord, word), ENG_FIELD(TestDailyWord, expireDay),
                                      ENG_FIELD(TestDailyWord, expireMonth)});
    TypeRegistry::add<XXInputTest>("XXInputTest");
    TypeRegistry::add<_testScript>("_testScript");
    TypeRegistry::add<NewSceneBehaviour>("NewSceneBehaviour");
    TypeRegistry::add<IssueTracker_LegacyAnimationScale>(
        "IssueTracker_LegacyAnimationScale", {ENG_FIELD(IssueTracker_LegacyAnimationScale, _testAnimation)});
    TypeRegistry::add<GatedValueExample>("GatedValueExample");
    // its curves are edited in the scene's editor, which this engine does not have
    TypeRegistry::add<AnimationCurvePropertyDrawerExample>("AnimationCurvePropertyDrawerExample");
    TypeRegistry::add<PreloadExample>("PreloadExample");
}
