#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/KeyCode.h"

namespace NORVAK::Velmor::Inputs {

enum class InputType : int32_t {
    None = 0,
    SwipeUp = 1,
    SwipeDown = 2,
    SwipeLeft = 3,
    SwipeRight = 4,
    FingerTap = 5,
    FingerDoubleTap = 6,
    KeyDownEnter = 7,
    KeyDownStay = 8,
    KeyDownExit = 9,
};

enum class SwipeDir : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

const char* ToString(InputType type);

// One input event; its time stamp is seconds since the gameplay scene loaded, taken when it is made.
class InputEventArgs {
  public:
    explicit InputEventArgs(InputType type);
    InputEventArgs(InputType type, eng::KeyCode keyCode);

    InputType GetInputType() const { return _inputType; }
    float TimeStamp() const { return _timeStamp; }
    eng::KeyCode KeyCode() const { return _keyCode; }
    std::string ToString() const;

  private:
    InputType _inputType;
    float _timeStamp;
    eng::KeyCode _keyCode;
};

}  // namespace NORVAK::Velmor::Inputs
