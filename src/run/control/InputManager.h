#pragma once
// The input reader: turns the first touch into at most one swipe per stroke, taps and double taps,
// and raises each as an input event. It runs on the engine's frame and clock, not the run clock.
// A scene singleton on the framework's singleton base (the node owns it).
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/platform/KeyCode.h"
#include "engine/render/Camera.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/control/Game.h"
#include "run/control/InputEventArgs.h"

namespace NORVAK::Velmor::Inputs {

class Swipe {
  public:
    eng::Vec3 start;
    eng::Vec3 end;
    float startTime = 0.0f;
    float endTime = 0.0f;
    std::string ToString() const;
};

class InputManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<InputManager> {
  public:
    InputManager() = default;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Engine hooks: start makes the two empty events; update is the per-frame call, fixedUpdate the
    // per-physics-step call (both run the touch pass at most once per frame of input).
    void start() override;
    void update() override;
    // The singleton's creation hook: the reader goes under the run managers' holder.
    void Initialize() override;
    void fixedUpdate() override;

    void SendInputEvent(const InputEventArgs& e) { RaiseOnInputEvent(e); }
    void ProcessKeyCode(eng::KeyCode keyCode);
    const InputEventArgs& CurrentInputEventArgs() const { return _currentInputEventArgs; }
    const InputEventArgs& PreviousInputEventArgs() const { return _previousInputEventArgs; }

    // The camera strokes are measured with: the camera of the scene object "Main Camera", else that of
    // "1normal 2D Camera", each found on first use and kept; none makes every stroke a non-swipe.
    // A camera handed in here stands for the scene's "Main Camera".
    void SetGameCamera(eng::Camera* camera) { __gameCamera = camera; }
    const eng::Camera* SwipeCamera() const;

    eng::Event<const InputManager&, const InputEventArgs&> OnInputEvent;
    Game::SwipeInfo _swipeInfo;
    // Set by the in-run HUD while the pointer is over one of its widgets: the stroke's tap is not the
    // run's. Cleared when a stroke begins and by the tap it eats. A stroke that begins on a widget
    // taking touches is never the run's, swipe or tap.
    bool wasButtonClicked = false;

    SwipeDir AnalyzeSwipe(const Swipe& swipe) const;

  private:
    void HandleControls();
    bool HandleTap();
    void RaiseOnInputEvent(const InputEventArgs& e);

    InputEventArgs _previousInputEventArgs{InputType::None};
    InputEventArgs _currentInputEventArgs{InputType::None};
    std::optional<Swipe> _currentSwipe;
    float _lastTapTime = std::numeric_limits<float>::lowest();
    mutable eng::Ref<eng::Camera> __gameCamera, __menuCamera;
    int _lastInputFrame = -1;
    // The stroke under way began on a widget that takes touches.
    bool _strokeOnButton = false;
};

}  // namespace NORVAK::Velmor::Inputs
