/*
 * Each draw of the label hands its material to the handler, which moves the pulse one step and
 * writes the result. Rise and fall are therefore counted in draws, while the hold between them is
 * a routine that waits and then switches the state to Reduce.
 */
#include "ui/celebration/MissionSetNumberLightHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"

void MissionSetNumberLightHelper::awake() {
    // A copy of a woken helper arrives with its source's hook: it hooks its own label.
    _label.reset();
    _callback = 0;
    if (auto* label = node().get<ui::Label>()) {
        _label = label;
        _callback = label->addRenderCallback([this](eng::Material& mat) { OnMaterial(mat); });
    }
}

void MissionSetNumberLightHelper::onDestroy() {
    if (_label && _callback != 0) _label->removeRenderCallback(_callback);
    _callback = 0;
    _label.reset();
}

void MissionSetNumberLightHelper::Play() {
    m_playing = true;
    m_state = State::Add;
    m_lightAdd = 0;
}

void MissionSetNumberLightHelper::Stop() {
    m_playing = false;
}

void MissionSetNumberLightHelper::OnMaterial(eng::Material& mat) {
    if (!m_playing) {
        // Written on each idle draw, so Stop takes effect at the next draw rather than at once.
        mat.setFloat("_IsOpenLight", 0);
        return;
    }
    // Nothing is written during the hold; the material keeps the values from the draw that reached
    // MaxLight.
    if (m_state == State::Wait) return;
    if (m_state == State::Reduce) {
        m_lightAdd -= LightReduceSpeed;
        if (m_lightAdd <= 0) {
            m_lightAdd = 0;
            m_playing = false;
        }
    } else if (m_state == State::Add) {
        // With the default 0.02 a draw and a limit of 0.8, the rise takes about 40 draws.
        m_lightAdd += LightAddSpeed;
        if (m_lightAdd >= MaxLight) {
            m_lightAdd = MaxLight;
            m_state = State::Wait;
            startRoutine(WaitToReduce());
        }
    }
    mat.setFloat("_LightPower", m_lightAdd);
    mat.setFloat("_IsOpenLight", 1);
}

eng::Routine MissionSetNumberLightHelper::WaitToReduce() {
    co_yield eng::RealSeconds{WaitTime};
    m_state = State::Reduce;
}

void MissionSetNumberLightHelper::registerType() {
    eng::TypeRegistry::add<MissionSetNumberLightHelper>(
        "MissionSetNumberLightHelper",
        {ENG_FIELD(MissionSetNumberLightHelper, LightAddSpeed),
         ENG_FIELD(MissionSetNumberLightHelper, LightReduceSpeed),
         ENG_FIELD(MissionSetNumberLightHelper, MaxLight), ENG_FIELD(MissionSetNumberLightHelper, WaitTime)});
}
