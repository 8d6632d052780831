#pragma once
// A light pulse on the label of its object: the light rises by LightAddSpeed each time the label is
// drawn up to MaxLight, holds WaitTime seconds of real time and falls by LightReduceSpeed a draw to
// nothing, through the values "_LightPower" and "_IsOpenLight" of the label's material. The banner of
// a completed mission set plays it on its multiplier.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class Material;
}  // namespace eng
namespace ui {
class Label;
}  // namespace ui

class MissionSetNumberLightHelper : public eng::Script {
  public:
    enum class State { Invalid = 0, Add = 1, Reduce = 2, Wait = 3 };
    float LightAddSpeed = 0.02f;
    float LightReduceSpeed = 0.02f;
    float MaxLight = 0.8f;
    float WaitTime = 0.2f;

    // Starts the pulse from no light, also while one runs.
    void Play();
    void Stop();
    // The step of each draw of the label, with its material.
    void OnMaterial(eng::Material& mat);
    bool playing() const { return m_playing; }
    State state() const { return m_state; }
    float lightAdd() const { return m_lightAdd; }

    void awake() override;
    void onDestroy() override;
    static void registerType();

  private:
    eng::Routine WaitToReduce();

    float m_lightAdd = 0;
    bool m_playing = false;
    State m_state = State::Invalid;
    eng::Ref<ui::Label> _label;
    int _callback = 0;
};
