#pragma once
// A two-state switch of a camera effect: one object shown while the effect is on, another while off.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "framework/core/SwitchDefaultException.h"

namespace NORVAK::Velmor::Visuals {

enum class CameraFXState { On = 0, Off = 1 };

class BaseCameraFX : public eng::Script {
  public:
    void start() override { CameraFXState(Visuals::CameraFXState::Off); }
    Visuals::CameraFXState CameraFXState() const { return _cameraFXState; }
    // A value outside the two states is stored, then raised as an unhandled value.
    void CameraFXState(Visuals::CameraFXState s) {
        _cameraFXState = s;
        switch (s) {
            case Visuals::CameraFXState::On:
                Show(true);
                break;
            case Visuals::CameraFXState::Off:
                Show(false);
                break;
            default:
                NORVAK::Common::Exceptions::SwitchDefaultException::Throw(
                    std::to_string(static_cast<int>(s)));
        }
    }
    // Either may be destroyed before the switch: a gone object is passed over.
    eng::Ref<eng::Node> onObject;
    eng::Ref<eng::Node> offObject;

  private:
    void Show(bool on) {
        if (eng::Node* n = onObject.get()) n->activate(on);
        if (eng::Node* n = offObject.get()) n->activate(!on);
    }
    Visuals::CameraFXState _cameraFXState = Visuals::CameraFXState::On;
};

}  // namespace NORVAK::Velmor::Visuals
