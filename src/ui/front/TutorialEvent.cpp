/*
 * Runs the effects of a tutorial volume when the runner leaves it, and logs a step when the runner
 * enters a step volume. onTriggerExit goes through the volume's settings in a fixed order, each
 * one independent of the others, and leaves the arrow and the wait for input to routines that go
 * on over later frames. The routines measure real time, because the wait itself brings the game's
 * time scale down to 0. The volume and the run controller share Game's limitInputType, which is
 * why the volume's own limit is set before WaitInput starts and reads it.
 */
#include "ui/front/TutorialEvent.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/control/Game.h"
#include "run/control/InputManager.h"
#include "run/environment/CharacterTriggers.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"

namespace {
using NORVAK::Velmor::Inputs::InputEventArgs;
using NORVAK::Velmor::Inputs::InputManager;
using NORVAK::Velmor::Inputs::InputType;

// The runner's collider object; anything else passing through is ignored, and so is the runner while
// it is carried back to a checkpoint.
bool isRunner(const eng::Script& other) {
    // Either the object name or the player tag is enough. With no Character instance there is no
    // StopColliding to ask, and the object counts as the runner.
    if (!other.hasNode() || (other.node().name() != "Character" && !other.node().compareTag(kPlayerTag)))
        return false;
    const Character* runner = Character::Instance();
    return !(runner && runner->StopColliding);
}

// The time scale ramped linearly between two values over `seconds` of real time.
eng::Routine ramp(float from, float to, float seconds) {
    // Scaled time would slow down along with the value being set and a ramp to 0 would never end.
    // From 1 to 0 over 1 second, the scale is 0.75 after 0.25 seconds; with 0 seconds the end
    // value is set at once, without a yield.
    const double start = eng::Time::realtimeSinceStartup();
    for (;;) {
        const double t = seconds > 0 ? (eng::Time::realtimeSinceStartup() - start) / seconds : 1.0;
        if (t >= 1.0) break;
        eng::Time::setTimeScale(from + (to - from) * static_cast<float>(t));
        co_yield eng::NextFrame{};
    }
    // The loop leaves before writing a value for t at or above 1, so the exact end value is set
    // here.
    eng::Time::setTimeScale(to);
}
}  // namespace

void TutorialEvent::update() {
    // Looks for the game again each frame until one exists, then keeps that pointer.
    if (Initialiseret) return;
    game_ = Game::Instance();
    if (game_) Initialiseret = true;
}

void TutorialEvent::onTriggerExit(eng::Script& other) {
    if (!isRunner(other)) return;
    // The runner may leave the volume before update has found the game; the pointer can still be
    // null, so each use below checks it.
    Game* game = game_ ? game_ : Game::Instance();
    if (displayText) {
        // The lesson's lines are written with '/' between them; made once, not at each pass.
        if (messageOf_ != text) {
            // "Jump/now" becomes two lines, "Jump" and "now". The unsplit source is kept beside
            // the result, so a changed text is noticed at the next pass.
            messageOf_ = text;
            message_ = text;
            std::replace(message_.begin(), message_.end(), '/', '\n');
        }
        // Without cycleShowDisplayText the box goes off after the first pass and the volume does
        // not fire again; the remaining settings of this pass still take effect.
        if (!cycleShowDisplayText)
            if (eng::BoxCollider* box = node().get<eng::BoxCollider>()) box->setEnabled(false);
        UIScreenController::QueueMessage(message_, hideTime, true);
    }
    if (displayMesh) startRoutine(ShowArrow(), "ShowArrow");
    if (allowHoverboard) {
        if (Hoverboard* board = Hoverboard::Instance()) board->IsAllowed(true);
        PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
        // The flag is set before the event is raised, so a listener that reads it sees the new
        // value.
        boards.isShowHoverBoard = true;
        boards.onAllowShowHoverBoard.invoke();
    }
    if (endTutorial) {
        if (game) game->IsRunningOnTutorialTrack = false;
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        EventLog::LogStr(EventLogType::IsTutorialCompleted, "IsTutorialCompleted", "1");
    }
    // None means no change: a volume can set a limit here but not lift one.
    if (_limitInputType != InputType::None && game) game->limitInputType = _limitInputType;
    if (_waitInputType != InputType::None) startRoutine(WaitInput(), "WaitInput");
}

eng::Routine TutorialEvent::ShowArrow() {
    // The arrow is the main camera's child "arrow" (scene content); without it there is nothing to show.
    const eng::Camera* camera = eng::Camera::main(world());
    eng::Node* arrow = camera ? camera->node().findChild("arrow") : nullptr;
    if (!arrow) co_return;
    eng::MeshRenderer* look = arrow->get<eng::MeshRenderer>();
    const eng::Vec3 centre{0.0f, 0.0f, 20.0f};
    for (;;) {
        // Pointing the way of the swipe: turned about the view axis, then half a turn about the vertical.
        arrow->xform().setRotation(eng::Quat::angleAxis(direction, {0, 0, 1}) * eng::Quat::euler(0, 180, 0));
        arrow->activate(true);
        // Read after the rotation is set, since the slide follows the arrow's turned up direction.
        const eng::Vec3 up = arrow->xform().up();
        const double start = eng::Time::realtimeSinceStartup();
        for (;;) {
            // Real time: the wait of an earlier volume may hold the game's clock at 0 meanwhile.
            const float t = std::min(1.0f, static_cast<float>((eng::Time::realtimeSinceStartup() - start) /
                                                              std::max(0.01f, time)));
            // Slides 10 units through the centre. With direction 0 the arrow goes from (0, -5, 20)
            // at t = 0 through (0, 0, 20) at 0.5 to (0, 5, 20) at 1.
            arrow->xform().setLocalPosition(centre + up * (-5.0f + 10.0f * t));
            if (look) look->material().setMainTextureOffset({0.0f, -0.035f * t});
            // Outside a run the arrow is parked far from view while the slide's time goes on; the
            // next frame back in the run puts it in place again.
            if (game_ && !game_->IsInGame.Value()) arrow->xform().setLocalPosition({2000, 2000, 0});
            if (t >= 1.0f) break;
            co_yield eng::NextFrame{};
        }
        // One slide is the normal case. It repeats only while the game's limit is still the one
        // this volume set, so the arrow stays until another limit replaces it.
        if (_limitInputType == InputType::None || !game_ || _limitInputType != game_->limitInputType) break;
    }
    arrow->activate(false);
}

eng::Routine TutorialEvent::WaitInput() {
    // With another screen on top the wait is dropped altogether, before the pause button or the
    // time scale is touched.
    if (UIScreenController::GetTopScreenName() != "IngameUI") co_return;
    IngameScreen::SetPauseButtonVisibility(false);
    waiting_ = true;
    Game* game = game_ ? game_ : Game::Instance();
    // The run controller must not take the awaited swipe as well: it is handed over once, below.
    const InputType held = game ? game->limitInputType : InputType::None;
    // A limit already in force, such as this volume's own from onTriggerExit, is left as it is.
    if (game && held == InputType::None) game->limitInputType = _waitInputType;
    // Subscribed before the slow-down, so a swipe made during it counts: the ramp still runs to
    // its end, but the loop after it is passed at once.
    input_ = InputManager::Instance().OnInputEvent.subscribeScoped(
        [this](const InputManager&, const InputEventArgs& e) {
            if (e.GetInputType() == _waitInputType) waiting_ = false;
        });
    co_yield ramp(1.0f, 0.0f, time);
    while (waiting_) co_yield eng::NextFrame{};
    input_.reset();
    if (game) {
        // Handed over while the time scale is still 0, so the move begins as the game speeds up
        // again. The volume's own limit is written after the call, to hold whatever the call does
        // to it.
        game->ToHandleProductionInput(_waitInputType);
        if (_limitInputType != InputType::None) game->limitInputType = _limitInputType;
    }
    co_yield ramp(0.0f, 1.0f, time);
    IngameScreen::SetPauseButtonVisibility(true);
}

// The list names the same settings as the copy constructor. A new setting belongs in both, or
// clones fall back to its default.
void TutorialEvent::registerType() {
    eng::TypeRegistry::add<TutorialEvent>(
        "TutorialEvent",
        {ENG_FIELD(TutorialEvent, displayText), ENG_FIELD(TutorialEvent, hideTime),
         ENG_FIELD(TutorialEvent, cycleShowDisplayText), ENG_FIELD(TutorialEvent, text),
         ENG_FIELD(TutorialEvent, displayMesh), ENG_FIELD(TutorialEvent, direction),
         ENG_FIELD(TutorialEvent, time), ENG_FIELD(TutorialEvent, endTutorial),
         ENG_FIELD(TutorialEvent, useHoverboardTutorial), ENG_FIELD(TutorialEvent, allowHoverboard),
         ENG_FIELD(TutorialEvent, _limitInputType), ENG_FIELD(TutorialEvent, _waitInputType)});
    TutorialStepCompleteEvent::registerType();
}

const char* TutorialStepCompleteEvent::StepName(TutorialStep s) {
    static const char* const names[] = {"Invalid", "Up1",    "Up2",    "Down1", "Down2",
                                        "Left1",   "Right1", "Right2", "Left2"};
    // The names follow the order of the enum, where Right2 comes before Left2. A value outside 0
    // to 8 reads as "Invalid".
    const int i = static_cast<int>(s);
    return i >= 0 && i < 9 ? names[i] : "Invalid";
}

void TutorialStepCompleteEvent::onTriggerEnter(eng::Script& other) {
    // The first entry of the runner uses the volume up, even when its step is Invalid and nothing
    // is logged.
    if (isComplete_ || !isRunner(other)) return;
    isComplete_ = true;
    if (step != TutorialStep::Invalid)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", StepName(step));
}

void TutorialStepCompleteEvent::registerType() {
    eng::TypeRegistry::add<TutorialStepCompleteEvent>("TutorialStepCompleteEvent",
                                                      {ENG_FIELD(TutorialStepCompleteEvent, step)});
}
