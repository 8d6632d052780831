#pragma once
// A small animation state machine: layers of named states, parameters addressed by name or by hash,
// transitions on parameter conditions (and optionally on exit time), behaviours run when a state is
// entered. Each state may name a clip; when the node has a ClipPlayer holding that clip the machine
// cross-fades to it on entry. Advances in its update on scaled time.
//
// Hashes: hash(text) is the CRC-32 of the text as an int. A state's full path hash is the hash of
// "<layer name>.<state name>" ("Base Layer.Run"), its short name hash the hash of "Run".
//
// Ownership: owns its layers, states and parameters; behaviours are callbacks and must not outlive
// what they capture.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Script.h"

namespace eng {

class StateMachine : public Script {
  public:
    static int hash(std::string_view text);

    struct StateInfo {
        int layer = 0;
        int fullPathHash = 0;
        int shortNameHash = 0;
        std::string name;
        float normalizedTime = 0;  // seconds in the state over its length; grows past 1
        float length = 0;
        float speed = 1;
        bool isName(std::string_view n) const { return hash(n) == shortNameHash || hash(n) == fullPathHash; }
    };
    using Behaviour = std::function<void(StateMachine&, const StateInfo&)>;

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        ConditionMode mode = ConditionMode::If;
        std::string parameter;
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: from any state of the layer
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;     // normalized time the source state must reach
        float duration = 0.1f;  // seconds of the cross-fade of the clips
    };

    // Layer 0 exists as "Base Layer"; more layers are added in order. Answers the layer index.
    int addLayer(std::string name);
    // The first state added to a layer is its default state. Speed and length (seconds) drive the
    // normalized time when the state has no clip; with a clip, its length counts.
    void addState(std::string name, int layer = 0, std::string clipName = {}, float length = 1,
                  float speed = 1);
    void addTransition(Transition t, int layer = 0);
    void addBehaviour(std::string_view state, Behaviour onEnter, int layer = 0);

    void setBool(std::string_view name, bool v) { setBool(hash(name), v); }
    void setBool(int id, bool v);
    void setFloat(std::string_view name, float v) { setFloat(hash(name), v); }
    void setFloat(int id, float v);
    void setInt(std::string_view name, int v) { setInt(hash(name), v); }
    void setInt(int id, int v);
    // A trigger stays set until a transition uses it or it is reset.
    void setTrigger(std::string_view name) { setTrigger(hash(name)); }
    void setTrigger(int id);
    void resetTrigger(std::string_view name) { resetTrigger(hash(name)); }
    void resetTrigger(int id);
    bool getBool(std::string_view name) const { return getBool(hash(name)); }
    bool getBool(int id) const;
    float getFloat(std::string_view name) const { return getFloat(hash(name)); }
    float getFloat(int id) const;
    int getInt(std::string_view name) const { return getInt(hash(name)); }
    int getInt(int id) const;

    // Enters a state now (by name, short hash or full path hash); false, logged, when unknown.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool play(int stateHash, int layer = 0, float normalizedTime = 0);
    StateInfo current(int layer = 0) const;
    float speed = 1;

    void start() override;
    void update() override;
    // Advances by dt seconds: state times, then at most one transition per layer.
    void advance(float dt);

  private:
    struct State {
        std::string name, clip;
        int fullHash = 0, shortHash = 0;
        float length = 1, speed = 1;
        std::vector<std::shared_ptr<const Behaviour>> onEnter;  // shared by copies of the machine
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int current = -1;
        float time = 0;
    };
    struct Param {
        int id;
        float value;
        bool trigger;
    };
    Param* param(int id);
    const Param* param(int id) const;
    void enter(int layer, int state, float normalizedTime, float fade);
    float stateLength(const State& s) const;
    bool met(const Condition& c) const;

    std::vector<Layer> layers_{Layer{"Base Layer", {}, {}, -1, 0}};
    std::vector<Param> params_;
};

}  // namespace eng
