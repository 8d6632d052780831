#pragma once
// Speed lines shown while the runner moves faster than normal: on a speed board, in the head-start
// flight and under the doubled-speed power-up. The lines fade in and out by blending their shared
// material's "_MainColor" between black and the material's own colour, and an animator flag "Active"
// drives their motion. An optional route-effect subject sets their intensity by gear steps and fades
// them out on the tally screen.
//
// Fades: a fade never stops another; only Reset stops them. A fade-out still running when a fade-in
// starts still hides the lines at its end. Each fade keeps its ends in a reusable slot, so starting
// one allocates nothing once the slots are warm.
//
// Ownership: a component; it owns its copy of the line material, shared by its renderers. Renderers
// and animator are weak links into its template; the power-up singletons' events are held as scoped
// connections. The route-effect subject must outlive its subscription (DeInitialize lets go).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/StateMachine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "run/routes/prototypes/RouteEffectGUI.h"

class SpeedStripes : public eng::Script, public NORVAK::Velmor::Routes::Prototypes::IRouteEffectGUIListener {
  public:
    static constexpr const char* ColorProperty = "_MainColor";
    static constexpr const char* ActiveFlag = "Active";

    SpeedStripes() = default;
    SpeedStripes(const SpeedStripes& o);
    void remapReferences(const eng::CloneMap& m) override;

    // Subscribes to the power-up, board and run-controller events, copies the line material (its
    // colour kept, the copy set to black) and hides the lines.
    void awake() override;

    // Handlers of the power-up and board events.
    void OnStartJetpack(bool isHeadstart);
    void OnStopJetpack(bool isHeadstart);
    void OnSpeederBoardStart();
    void OnSpeederBoardStop();
    void OnPogoStart();
    void OnPogoStop();
    void OnSpeederTreasureStart();
    void OnSpeederTreasureStop();
    // The menu stage: lines hidden at once, every fade stopped.
    void Reset();

    void Initialize(NORVAK::Velmor::Routes::Prototypes::IRouteEffectGUISubject& subject) override;
    void DeInitialize() override;
    void HandleOnEnteredTallyScreen();
    void HandleOnGearChanged(int gear);
    void HandleOnEnteredSkatePark() {}

    eng::Color CurrentColor() const;
    bool RenderersEnabled() const;
    const std::vector<eng::Color>& ColorSteps() const { return _colorSteps; }
    const std::shared_ptr<eng::Material>& SharedLineMaterial() const { return _material; }
    eng::Color OriginalColor() const { return _originalColor; }

    // Template fields.
    float _fadeInTime = 0.5f;
    std::vector<eng::Ref<eng::MeshRenderer>> _renderes;
    std::shared_ptr<const eng::Material> _OriginalMaterial;
    int _gearActivationThreshold = 1;
    int _gearSteps = 4;

  private:
    void Activate(float time, eng::Color currentColor, eng::Color colorTargetColor);
    void Deactivate(float time, eng::Color colorTarget);
    void SetColor(eng::Color c);
    void SetRenderersEnabled(bool on);
    void SetActiveFlag(bool on);
    void FadeIn() { Activate(_fadeInTime, Black(), _originalColor); }
    void FadeOut() { Deactivate(_fadeInTime, Black()); }
    struct FadeSlot {
        eng::Color from, to;
        eng::RoutineId routine = 0;
    };
    // A slot whose fade has ended (or never ran).
    std::size_t FreeSlot();
    static constexpr std::size_t kFadeSlots = 8;
    static eng::Color Black() { return {0, 0, 0, 1}; }

    eng::Color _originalColor = eng::Color::white();
    std::shared_ptr<eng::Material> _material;
    NORVAK::Velmor::Routes::Prototypes::IRouteEffectGUISubject* _subject = nullptr;
    std::vector<eng::Color> _colorSteps;
    eng::Ref<eng::StateMachine> _animator;
    int id_Active = eng::StateMachine::hash(ActiveFlag);
    std::vector<FadeSlot> _fades;
    eng::ScopedConnection _jetStart, _jetStop, _boardStart, _boardStop, _pogoStart, _pogoStop, _menu;
    eng::ScopedConnection _tally, _gear;
};
