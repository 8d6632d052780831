/*
 * Follows touch 0 from press to lift and raises what it amounts to as an input event. update and
 * fixedUpdate both lead to HandleControls, which keeps the stroke in _currentSwipe, asks
 * AnalyzeSwipe for a direction on each move, and leaves a lift without one to HandleTap. Swipes,
 * taps, key events and events sent from outside all pass through RaiseOnInputEvent, which keeps
 * the current and the previous event. ProcessKeyCode needs that previous event to tell a held key
 * from a new press.
 */
#include "run/control/InputManager.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Events.h"
#include "framework/scene/HierarchyUtility.h"

namespace NORVAK::Velmor::Inputs {

namespace {
std::string vecText(const eng::Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}
}  // namespace

const char* ToString(InputType type) {
    switch (type) {
        case InputType::None:
            return "None";
        case InputType::SwipeUp:
            return "SwipeUp";
        case InputType::SwipeDown:
            return "SwipeDown";
        case InputType::SwipeLeft:
            return "SwipeLeft";
        case InputType::SwipeRight:
            return "SwipeRight";
        case InputType::FingerTap:
            return "FingerTap";
        case InputType::FingerDoubleTap:
            return "FingerDoubleTap";
        case InputType::KeyDownEnter:
            return "KeyDownEnter";
        case InputType::KeyDownStay:
            return "KeyDownStay";
        case InputType::KeyDownExit:
            return "KeyDownExit";
    }
    return "None";
}

InputEventArgs::InputEventArgs(InputType type) : InputEventArgs(type, eng::KeyCode::None) {}
InputEventArgs::InputEventArgs(InputType type, eng::KeyCode keyCode)
    : _inputType(type), _timeStamp(eng::Time::timeSinceSceneLoad()), _keyCode(keyCode) {}

std::string InputEventArgs::ToString() const {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%g", static_cast<double>(_timeStamp));
    return std::string("[InputEventArgs: InputType=") + Inputs::ToString(_inputType) +
           ", TimeStamp=" + stamp + ", KeyCode=" + eng::ToString(_keyCode) + "]";
}

std::string Swipe::ToString() const {
    return "[Swipe (start:" + vecText(start) + ", end:" + vecText(end) + "]";
}

void InputManager::Initialize() {
    using NORVAK::Common::Utilities::HierarchyPathType;
    using NORVAK::Common::Utilities::HierarchyUtility;
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
}

void InputManager::start() {
    _previousInputEventArgs = InputEventArgs(InputType::None);
    _currentInputEventArgs = InputEventArgs(InputType::None);
}

void InputManager::update() {
    Game* game = Game::Instance();
    // A pause outside the run drops the stroke, so a finger already down cannot finish as a swipe
    // afterwards. Paused during a run, or without a Game, touches are still read.
    if (game != nullptr && game->IsPaused() && !game->IsInGame.Value()) {
        _currentSwipe.reset();
        return;
    }
    HandleControls();
}

void InputManager::fixedUpdate() {
    HandleControls();
}

void InputManager::HandleControls() {
    // Physics steps run before the frame's input becomes current: the touches they see are the previous
    // frame's, which that frame's own pass may already have read. Counting them as the previous frame
    // keeps one touch frame from being read twice (a lift seen twice would turn a tap into a double
    // tap) and the new frame's touches from being skipped.
    const int frame = eng::Time::frameCount() - (eng::Time::inPhysicsStep() ? 1 : 0);
    // Example: in frame 120 a physics step works as 119 and returns if update has read 119; update
    // then reads 120.
    if (frame == _lastInputFrame) return;
    _lastInputFrame = frame;
    if (eng::Input::touchCount() < 1) return;
    const eng::Touch touch = eng::Input::touch(0);
    const eng::Vec3 pos{touch.position.x, touch.position.y, 0.0f};
    const float now = eng::Time::time();
    if (touch.phase == eng::TouchPhase::Began) {
        // A stroke that starts on a button is the button's: it is neither a swipe nor a tap of the
        // run (the pause or the hoverboard button must not also turn the runner or count a tap).
        wasButtonClicked = false;
        _strokeOnButton = ui::EventCamera::raycastAll(world(), touch.position) != nullptr;
        Swipe s;
        s.start = pos;
        s.startTime = now;
        _currentSwipe = s;
    }
    const bool moving = touch.phase == eng::TouchPhase::Moved || touch.phase == eng::TouchPhase::Ended ||
                        touch.phase == eng::TouchPhase::Canceled;
    if (_currentSwipe && _strokeOnButton) {
        if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
            _currentSwipe.reset();
            wasButtonClicked = false;
        }
        return;
    }
    // Testing on each move raises the swipe as soon as the stroke is long enough, without waiting
    // for the lift. A cancelled touch can still be a swipe, but never a tap.
    if (moving && _currentSwipe) {
        _currentSwipe->endTime = now;
        _currentSwipe->end = pos;
        const SwipeDir dir = AnalyzeSwipe(*_currentSwipe);
        if (dir != SwipeDir::None) {
            // SwipeDir 0 to 3 lines up with InputType 1 to 4, so Left (2) becomes SwipeLeft (3).
            // None (4) would become FingerTap, hence the check above; renumbering either enum
            // breaks this.
            RaiseOnInputEvent(InputEventArgs(static_cast<InputType>(static_cast<int>(dir) + 1)));
            _currentSwipe.reset();
        }
    }
    if (touch.phase == eng::TouchPhase::Ended && _currentSwipe) {
        _currentSwipe->endTime = now;
        _currentSwipe->end = pos;
        // Without a camera AnalyzeSwipe gives None for any length, so even a long stroke ends as a
        // tap.
        if (AnalyzeSwipe(*_currentSwipe) == SwipeDir::None) HandleTap();
    }
}

namespace {
eng::Camera* CameraOfSceneObject(const eng::World& world, std::string_view name) {
    eng::Node* n = world.findNode(name);
    return n != nullptr ? n->get<eng::Camera>() : nullptr;
}
}  // namespace

const eng::Camera* InputManager::SwipeCamera() const {
    // Tried again on each call while empty, so a main camera that appears later takes over from
    // the menu camera.
    if (!__gameCamera) __gameCamera = CameraOfSceneObject(world(), "Main Camera");
    if (__gameCamera) return __gameCamera.get();
    if (!__menuCamera) __menuCamera = CameraOfSceneObject(world(), "1normal 2D Camera");
    return __menuCamera.get();
}

SwipeDir InputManager::AnalyzeSwipe(const Swipe& swipe) const {
    const eng::Camera* cam = SwipeCamera();
    if (cam == nullptr) return SwipeDir::None;
    const eng::Vec3 a = cam->screenToWorldPoint(eng::Vec3{swipe.start.x, swipe.start.y, 2.0f});
    const eng::Vec3 b = cam->screenToWorldPoint(eng::Vec3{swipe.end.x, swipe.end.y, 2.0f});
    if (eng::Vec3::distance(a, b) < _swipeInfo.distanceMin) return SwipeDir::None;
    const eng::Vec3 v = swipe.end - swipe.start;
    const eng::Vec3 dirs[4] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    float best = 0.0f;
    SwipeDir result = SwipeDir::None;
    for (int i = 0; i < 4; ++i) {
        const float d = eng::Vec3::dot(v, dirs[i]);
        // A stroke of (30, -80) scores -80, 80, -30 and 30, so Down wins. The strict comparison
        // gives a tie to the earlier entry: (50, 50) is Up.
        if (d > best) {
            best = d;
            result = static_cast<SwipeDir>(i);
        }
    }
    return result;
}

bool InputManager::HandleTap() {
    const float t = eng::Time::time();
    bool isDouble = false;
    if (!wasButtonClicked) {
        // The first tap is single because _lastTapTime starts at the lowest float. Each tap
        // restarts the window: with a duration of 0.3, taps at 5.0, 5.2 and 5.4 give one single
        // and two doubles.
        isDouble = t < _lastTapTime + _swipeInfo.doubleTapDuration;
        RaiseOnInputEvent(InputEventArgs(isDouble ? InputType::FingerDoubleTap : InputType::FingerTap));
    }
    wasButtonClicked = false;
    _lastTapTime = t;
    return isDouble;
}

void InputManager::RaiseOnInputEvent(const InputEventArgs& e) {
    // Set before the call so that listeners see the new event as current and the one before it as
    // previous; swapping the steps would lose that pair.
    _currentInputEventArgs = e;
    OnInputEvent.invoke(*this, e);
    _previousInputEventArgs = _currentInputEventArgs;
}

void InputManager::ProcessKeyCode(eng::KeyCode keyCode) {
    const InputType prev = _previousInputEventArgs.GetInputType();
    // Checked before the press below: in the frame a key goes down only KeyDownEnter is raised,
    // and KeyDownStay follows from the next call. Another event in between, such as a swipe, ends
    // the run of KeyDownStay events.
    if ((prev == InputType::KeyDownEnter || prev == InputType::KeyDownStay) &&
        _previousInputEventArgs.KeyCode() == keyCode && eng::Input::getKey(keyCode))
        RaiseOnInputEvent(InputEventArgs(InputType::KeyDownStay, keyCode));
    if (eng::Input::getKeyDown(keyCode)) RaiseOnInputEvent(InputEventArgs(InputType::KeyDownEnter, keyCode));
    if (eng::Input::getKeyUp(keyCode)) RaiseOnInputEvent(InputEventArgs(InputType::KeyDownExit, keyCode));
}

}  // namespace NORVAK::Velmor::Inputs
