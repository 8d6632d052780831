#pragma once
// The section props: they leave the sender, fly to their target along the three sections of
// HPFXSectionBase and strike it at the end of section 3. The missile (plain, lightning and zig-zag),
// the fly, the devil and the octopus; the devil and the octopus fly one effect per rival at once.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXBase.h"

class HPFXSectionMissile : public HPFXSectionBase {
  protected:
    void _Explode() override;
    void _Dispose() override;
};

class HPFXSectionLightningMissile : public HPFXSectionBase {
  public:
    enum class State { Idle = 0, HideAvatar = 1, ShowAvatar = 2 };
    float _avatarHideDelay = 0.5f;
    float _avatarShowDelay = 1.0f;
    std::string _explodeModel = "Explode";
    State state() const { return _state; }

  protected:
    void _Init() override;
    void _OnUpdate(float fpsCount) override;
    void _Explode() override;
    void _Dispose() override;

    State _state = State::Idle;
    int _frameAvatarHideEnd = 0, _frameAvatarShowEnd = 0;
};

class HPFXComplexSectionMissile : public HPFXSectionBase {
  public:
    float _stepTimeScetion2 = 0.2f;
    eng::Vec3 _stepRandomX = {-25.0f, 25.0f, 0.0f};
    eng::Vec3 _stepRandomY = {-25.0f, 25.0f, 0.0f};
    eng::Vec3 _stepRandomZ = {-10.0f, 50.0f, 0.0f};

  protected:
    void _Init() override;
    void _UpdateSection1(float fpsCount) override;
    void _UpdateSection2(float fpsCount) override;
    void _Explode() override;
    void _Dispose() override;
    void _PlanHop();

    int _stepFrameSection2 = 0, _stepStartFrameSection2 = 0, _stepEndFrameSection2 = 0;
    eng::Vec3 _stepStartPos, _stepEndPos;
    eng::Vec2 _stepCenter;
};

// A prop whose flying model spins (the Spin behaviour on it) in section 2 only: still as it leaves the
// sender and as it closes on its target.
template <class Spin>
class HPFXSpinningInFlight : public HPFXSectionBase {
  protected:
    void _Init() override {
        HPFXSectionBase::_Init();
        _fxRotate = hasNode() ? node().template findInTree<Spin>(true) : nullptr;
        Spinning(false);
    }
    void _UpdateSection1(float fpsCount) override {
        HPFXSectionBase::_UpdateSection1(fpsCount);
        if (_phase == SectionPhase::Section2) Spinning(true);
    }
    void _UpdateSection2(float fpsCount) override {
        HPFXSectionBase::_UpdateSection2(fpsCount);
        if (_phase == SectionPhase::Section3) Spinning(false);
    }

    eng::Ref<Spin> _fxRotate;

  private:
    void Spinning(bool on) {
        if (Spin* s = _fxRotate.get()) s->setEnabled(on);
    }
};

// The fly's jitter is its spin.
class HPFXFly : public HPFXSpinningInFlight<HFXRandomRotate> {
  protected:
    void _Explode() override;
    void _Dispose() override;
};

class HPFXDevil : public HPFXSpinningInFlight<HFXRotate> {
  public:
    eng::Node* kept() const { return _fx.get(); }

  protected:
    void _Init() override;
    void _Explode() override;
    void _Dispose() override;
    void _OnDespawn() override;

    eng::Ref<eng::Node> _fx;
};

class HPFXOctopus : public HPFXSectionBase {
  public:
    std::string _octopusPrefab;     // the screen effect of the local racer
    std::string _octopusHitPrefab;  // the impact flash
    eng::Node* kept() const { return _fx.get(); }
    // A newer octopus on the same racer took the kept object; this one no longer returns it.
    void LoseKept() { _fx = nullptr; }

  protected:
    void _Explode() override;
    void _Dispose() override;
    void _OnDespawn() override;
    // Returns the ink effect tagged `tag` among the holder's children to the pool, if there is one.
    void _TakeAwayInk(const eng::Node* holder, const std::string& tag);

    eng::Ref<eng::Node> _fx;
};
