#pragma once
// One racer of a prop race as the props see it: the local runner or the dummy of another racer, found
// by room player id at the moment of use. Effects keep ids, not racers: a racer may leave the race (its
// dummy goes) while an effect aimed at it is still under way, and looking it up again costs a walk over
// at most three entries.
//
// A handle is a view; it owns nothing and is valid until the next dummy is made or cleared.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "pvp/opponents/HPowerupTypes.h"

namespace eng {
class Clip;
class Node;
}  // namespace eng
class Dummy;
class HCharSpeedBase;
namespace NORVAK::Velmor::Characters {
class CharacterBase;
}

class RaceRacer {
  public:
    using CharacterBase = NORVAK::Velmor::Characters::CharacterBase;

    RaceRacer() = default;
    // The local runner when id is the local room player id, else the dummy of that id; empty when
    // neither exists.
    static RaceRacer ById(int playerId);
    static RaceRacer Local();
    static RaceRacer Of(Dummy& dummy);
    // The room player id this phone races under.
    static int LocalId();

    explicit operator bool() const { return runner_ != nullptr || dummy_ != nullptr; }
    bool isLocal() const { return runner_ != nullptr; }
    Dummy* dummy() const { return dummy_; }
    CharacterBase* runner() const { return runner_; }
    int id() const { return id_; }

    // The racer's game position (the floating origin taken off).
    eng::Vec3 gamePosition() const;
    // The object effects attach to (the runner's node, the dummy's model); none for a dummy without a
    // model (a test, a headless tool).
    eng::Node* node() const;
    // The character model inside it, which a prop moves away to hide the avatar; none when absent.
    eng::Node* avatar() const;
    // The head joint ornaments sit on; the racer's object when the model has none.
    eng::Node* head() const;
    HCharSpeedBase* speed() const;
    std::vector<int>* stopList() const;
    std::vector<int>* dropList() const;
    // The racer has crossed the finish line.
    bool finished() const;
    // The racer's hit animation for a prop; d < 0: then the run animation, else run again after d s.
    void CrossFade(HPowerupPropType type, float d) const;
    // A prop's own pose on the racer's animations, under a name, until RemoveClip; a racer without
    // animations (a dummy without a model) takes nothing.
    void AddClip(std::shared_ptr<const eng::Clip> clip, const std::string& name) const;
    void RemoveClip(const std::string& name) const;
    // Cross-fades to the named clip, then runs again behind it; a finished racer keeps its pose.
    void PlayThenRun(const std::string& name, float fade) const;
    // A racer this phone drives by its AI.
    bool isAI() const;

    // A speed change made by a prop (no bump loss, level 1).
    void ChangeSpeed(int state) const;
    void AddStop(HPowerupPropType type) const;
    void RemoveStop(HPowerupPropType type) const;
    void AddDrop(HPowerupPropType type) const;
    void ClearDrop() const;

  private:
    CharacterBase* runner_ = nullptr;
    Dummy* dummy_ = nullptr;
    int id_ = 0;
};
