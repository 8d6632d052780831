#pragma once
// The race's track objects: prop boxes, energy orbs laid in rows, acceleration and deceleration bands.
// They sit in the route's chunks on the race layer and answer the local runner's trigger (and an AI
// racer's body) themselves. A box taken by anyone is hidden and comes back one second later showing
// the same entry, so boxes are shared by all racers.
//
// Each is a component of its node inside a chunk (pooled with it).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Curve.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/selectors/Selector.h"

class Dummy;
class TrackObject;

class HPowerup : public eng::Script {
  public:
    HPowerup() = default;
    HPowerup(const HPowerup& o) : eng::Script(o) {}
    void awake() override;
    void Activate() { _OnActivate(); }
    void TriggerIn() { _TriggerIn(); }
    void TriggerOut() { _TriggerOut(); }
    void TriggerIn(Dummy& ai) { _TriggerIn(ai); }
    void TriggerOut(Dummy& ai) { _TriggerOut(ai); }
    TrackObject* trackObject() const { return _trackObject.get(); }

  protected:
    virtual void _OnAwake() {}
    virtual void _OnActivate() {}
    virtual void _TriggerIn() {}
    virtual void _TriggerOut() {}
    virtual void _TriggerIn(Dummy& ai) { (void)ai; }
    virtual void _TriggerOut(Dummy& ai) { (void)ai; }
    eng::Ref<TrackObject> _trackObject;
};

class HPowerupProp : public HPowerup {
  public:
    std::string _audioClip;  // sound played on pickup
    // Box taken: hidden, and back in a second when a spawner is above it.
    void _OnPowerup();
    void OnOtherPowerup() { _OnPowerup(); }
    // The rank for a racer at z among the others (1 = leading) and the room kind boxes draw by.
    static int RankOf(float z, int skipDummyId, bool countLocal);
    static NetDirectorTypes::tRoomType DrawMode();

  protected:
    void _OnActivate() override;
    void _TriggerIn() override;
    void _TriggerIn(Dummy& ai) override;
};

class HPowerupEnergy : public HPowerup {
  public:
    std::string _triggerFX;
    std::string _audioClip;
    // Bends the pitch's climb over the orbs of a row high in the air (input: orbs so far / 48, output:
    // octaves); without keys the climb is straight.
    eng::Curve _compressCurve;
    // The semitone steps of the pickup sound on a row of orbs above the ground.
    std::array<int, 17> _pentatonicScale{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
    // The pitch of the pickup sound for an orb at height y; moves the two counters all orbs share.
    float PitchFor(float y) const;
    static void ResetCounters() { _coinStairway = _flyWay = 0; }

  protected:
    void _OnActivate() override;
    void _TriggerIn() override;
    void _TriggerIn(Dummy& ai) override;
    static inline int _coinStairway = 0;
    static inline int _flyWay = 0;
};

class HPowerupAccBand : public HPowerup {
  public:
    bool _isTriggered = false;

  protected:
    void _OnActivate() override { _isTriggered = false; }
    void _TriggerIn() override;
    void _TriggerOut() override;
    void _TriggerIn(Dummy& ai) override;
    void _TriggerOut(Dummy& ai) override;
};

class HPowerupDecBand : public HPowerup {
  protected:
    void _TriggerIn() override;
    void _TriggerOut() override;
    void _TriggerIn(Dummy& ai) override;
    void _TriggerOut(Dummy& ai) override;
};

// One entry of a spawner: a child of the spawner by name, with its weight.
struct WeightedHPowerup {
    std::string name;
    int Weight = 0;
    ENG_RECORD(WeightedHPowerup, ENG_FIELD(WeightedHPowerup, name), ENG_FIELD(WeightedHPowerup, Weight))
};

// A route selector that shows one of its children. The choice needs no draw (the first entry whose
// weight exceeds the sum before it), so every phone shows the same box.
class HPowerupSpawner : public NORVAK::Velmor::Level::Selector {
  public:
    std::vector<WeightedHPowerup> _powerups;
    HPowerupSpawner() = default;
    HPowerupSpawner(const HPowerupSpawner& o) : Selector(o), _powerups(o._powerups) { _visit.reserve(2); }
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;
    void Respawn();
    void update() override;
    // The entry a list of weights chooses.
    static int ChosenEntry(const std::vector<WeightedHPowerup>& entries);
    bool respawning() const { return _respawnAt >= 0.0f; }

  private:
    float _respawnAt = -1.0f;
    std::vector<eng::Node*> _visit;
};

// Lays a row of energy orbs over its track object's length when the chunk activates it.
class HPowerupEnergySpawner : public eng::Script {
  public:
    std::string _prefab;  // the orb template
    int _count = 1;
    float _length = 90.0f;
    float _height = 0.0f;
    float _x = 0.0f;
    // The row's height profile over its length (input 0 to 1 along the row, output times _height).
    eng::Curve _curve;
    HPowerupEnergySpawner() = default;
    HPowerupEnergySpawner(const HPowerupEnergySpawner& o)
        : eng::Script(o),
          _prefab(o._prefab),
          _count(o._count),
          _length(o._length),
          _height(o._height),
          _x(o._x),
          _curve(o._curve) {}
    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    // The local position of orb i (on the ground without a curve or with a single orb).
    eng::Vec3 OrbPosition(int i) const;
    const std::vector<eng::Ref<eng::Node>>& orbs() const { return _powerups; }

  private:
    void OnActivate();
    void OnDeactivate();
    void TakeRoomForOrbs();
    eng::ScopedConnection _onActivate, _onDeactivate;
    std::vector<eng::Ref<eng::Node>> _powerups;
};

// Spins an orb's model on the race clock: the child named by _target turns about its up axis, the
// orb (and its trigger box) stays as laid. Without a target nothing turns.
class HPowerupRotate : public PvpBehaviour {
  public:
    std::string _target;
    float _speed = 180.0f;
    float initEuler = 0.0f;
    HPowerupRotate() = default;
    HPowerupRotate(const HPowerupRotate& o)
        : PvpBehaviour(o, CloneTag{}), _target(o._target), _speed(o._speed) {}
    void start() override;
    void remapReferences(const eng::CloneMap& map) override;
    void RenderUpdate(float deltaTime) override;

  private:
    eng::Ref<eng::Node> _targetNode;
    eng::Vec3 _localEuler{0.0f, 1.0f, 0.0f};
};

// Bobs a box's model up and down on the engine clock: its height follows the curve over each period.
// The target is a child named on the object; without one nothing moves.
class HPowerupFloat : public eng::Script {
  public:
    std::string _target;
    float _height = 5.0f;
    float _duration = 2.0f;
    eng::Curve curve = eng::Curve(
        {{0.0f, 0.0f, 0.0f, 0.0f, false}, {0.5f, 1.0f, 0.0f, 0.0f, false}, {1.0f, 0.0f, 0.0f, 0.0f, false}});
    float _homeY = 5.0f;
    HPowerupFloat() = default;
    HPowerupFloat(const HPowerupFloat& o)
        : eng::Script(o),
          _target(o._target),
          _height(o._height),
          _duration(o._duration),
          curve(o.curve),
          _homeY(o._homeY) {}
    void update() override;
    // One engine frame of the given length.
    void Step(float deltaTime);
    float phase() const { return _time; }

  private:
    eng::Vec3 _localPosition;
    float _time = 0.0f;
    int _segment = 0;
};
