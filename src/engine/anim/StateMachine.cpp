/*
 * Runs layered states whose transitions are tested against parameters kept by number, and starts
 * each entered state's clip on the ClipPlayer of the same node. Each frame, update moves every
 * running layer's clock, then takes the first transition that holds. That path, a direct play and
 * start all end in enter, which sets the layer's state and time, starts the clip, then runs the
 * state's behaviours. States and parameters are matched by hashes of their names, so adding and
 * looking up must use the same hash function. Behaviours may call back into the machine, so
 * references into the layer lists must not be used after enter.
 */
#include "engine/anim/StateMachine.h"

#include <zlib.h>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {

int StateMachine::hash(std::string_view text) {
    uLong c = crc32(0L, Z_NULL, 0);
    c = crc32(c, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    // The checksum is unsigned and its upper half wraps to negative ints: "123456789" gives
    // 0xCBF43926, which becomes -873187034. A negative id is therefore ordinary, not an error
    // mark.
    return static_cast<int>(static_cast<std::uint32_t>(c));
}

int StateMachine::addLayer(std::string name) {
    // The -1 means no state has been entered; current, start and advance all test for it.
    layers_.push_back(Layer{std::move(name), {}, {}, -1, 0});
    return static_cast<int>(layers_.size()) - 1;
}

void StateMachine::addState(std::string name, int layer, std::string clipName, float length, float speed_) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Log::error("StateMachine: no layer " + std::to_string(layer) + " for state '" + name + "'");
        return;
    }
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    State s;
    // Both hashes are taken before the name is moved away below. State "Run" on layer "Base"
    // answers to "Run" and to "Base.Run".
    s.fullHash = hash(l.name + "." + name);
    s.shortHash = hash(name);
    s.name = std::move(name);
    s.clip = std::move(clipName);
    s.length = length;
    s.speed = speed_;
    l.states.push_back(std::move(s));
}

// A bad layer drops the transition silently. The target state's name is not checked until advance
// tries to take it.
void StateMachine::addTransition(Transition t, int layer) {
    if (layer >= 0 && layer < static_cast<int>(layers_.size()))
        layers_[static_cast<std::size_t>(layer)].transitions.push_back(std::move(t));
}

void StateMachine::addBehaviour(std::string_view state, Behaviour onEnter, int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
    for (State& s : layers_[static_cast<std::size_t>(layer)].states)
        if (s.name == state) {
            s.onEnter.push_back(std::make_shared<const Behaviour>(std::move(onEnter)));
            return;
        }
    Log::error("StateMachine: no state '" + std::string(state) + "' for a behaviour");
}

StateMachine::Param* StateMachine::param(int id) {
    for (Param& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}
const StateMachine::Param* StateMachine::param(int id) const {
    return const_cast<StateMachine*>(this)->param(id);
}

// Parameters come into being when first set; reading an unknown one answers the neutral value.
void StateMachine::setBool(int id, bool v) {
    setFloat(id, v ? 1.0f : 0.0f);
}
void StateMachine::setFloat(int id, float v) {
    // An existing parameter keeps its trigger mark, so a trigger set through here is still used up
    // by a transition.
    if (Param* p = param(id))
        p->value = v;
    else
        params_.push_back({id, v, false});
}
void StateMachine::setInt(int id, int v) {
    setFloat(id, static_cast<float>(v));
}
void StateMachine::setTrigger(int id) {
    if (Param* p = param(id)) {
        p->value = 1;
        p->trigger = true;
    } else {
        params_.push_back({id, 1, true});
    }
}
void StateMachine::resetTrigger(int id) {
    // Only lowers the value: the parameter stays a trigger, and an unknown id is not created.
    if (Param* p = param(id)) p->value = 0;
}
bool StateMachine::getBool(int id) const {
    const Param* p = param(id);
    return p && p->value != 0;
}
float StateMachine::getFloat(int id) const {
    const Param* p = param(id);
    return p ? p->value : 0.0f;
}
int StateMachine::getInt(int id) const {
    // Truncates towards zero: 2.9 reads as 2 and -2.9 as -2.
    return static_cast<int>(getFloat(id));
}

// The player's clip length wins over the length given to addState. It is looked up on each call,
// so a replaced clip counts at once.
float StateMachine::stateLength(const State& s) const {
    if (!s.clip.empty())
        if (auto* player = node().get<ClipPlayer>())
            if (ClipState* cs = player->state(s.clip)) return cs->length();
    return s.length;
}

// Both indices must be valid; the callers check them.
void StateMachine::enter(int layer, int state, float normalizedTime, float fade) {
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    l.current = state;
    const State& s = l.states[static_cast<std::size_t>(state)];
    l.time = normalizedTime * stateLength(s);
    if (!s.clip.empty())
        if (auto* player = node().get<ClipPlayer>()) {
            if (fade > 0)
                player->crossFade(s.clip, fade);
            else
                player->play(s.clip);
        }
    // Taken once, after the state and time are set, so every behaviour gets the same entry values
    // even if an earlier one switches state.
    StateInfo info = current(layer);
    // The behaviours the state has now, in order: one added meanwhile (a behaviour may add some, or
    // add states and layers, which moves the lists) waits for the next entry. Each is held while it
    // runs, so nothing is copied per entry.
    const std::size_t count = s.onEnter.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<const Behaviour> b =
            layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].onEnter[i];
        (*b)(*this, info);
    }
}

bool StateMachine::play(std::string_view stateName, int layer, float normalizedTime) {
    return play(hash(stateName), layer, normalizedTime);
}

bool StateMachine::play(int stateHash, int layer, float normalizedTime) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    // The first state matching either hash wins. Playing the current state again restarts its time
    // and runs its behaviours again.
    for (std::size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].shortHash == stateHash || l.states[i].fullHash == stateHash) {
            enter(layer, static_cast<int>(i), normalizedTime, 0);
            return true;
        }
    Log::error("StateMachine on '" + name() + "': no state with hash " + std::to_string(stateHash));
    return false;
}

StateMachine::StateInfo StateMachine::current(int layer) const {
    StateInfo info;
    info.layer = layer;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    if (l.current < 0) return info;
    const State& s = l.states[static_cast<std::size_t>(l.current)];
    info.fullPathHash = s.fullHash;
    info.shortNameHash = s.shortHash;
    info.name = s.name;
    info.length = stateLength(s);
    info.speed = s.speed * speed;
    // Not wrapped: 3 seconds into a 2 second state gives 1.5.
    info.normalizedTime = info.length > 0 ? l.time / info.length : 0;
    return info;
}

bool StateMachine::met(const Condition& c) const {
    // A parameter never set reads as 0, so IfNot holds for it.
    float v = getFloat(c.parameter);
    switch (c.mode) {
        case ConditionMode::If:
            return v != 0;
        case ConditionMode::IfNot:
            return v == 0;
        case ConditionMode::Greater:
            return v > c.threshold;
        case ConditionMode::Less:
            return v < c.threshold;
        case ConditionMode::Equals:
            return v == c.threshold;
        case ConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

void StateMachine::start() {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].current < 0 && !layers_[i].states.empty()) enter(static_cast<int>(i), 0, 0, 0);
}

void StateMachine::update() {
    advance(Time::delta());
}

void StateMachine::advance(float dt) {
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        Layer& l = layers_[li];
        if (l.current < 0) continue;
        const State& cur = l.states[static_cast<std::size_t>(l.current)];
        l.time += dt * cur.speed * speed;
        float len = stateLength(cur);
        float norm = len > 0 ? l.time / len : 0;
        // List order is priority: the first transition that passes every test is taken.
        for (const Transition& t : l.transitions) {
            if (!t.from.empty() && t.from != cur.name) continue;
            if (t.from.empty() && t.to == cur.name) continue;  // no any-state self transition
            // The exit time counts in state lengths: 1.5 seconds into a 2 second state is 0.75,
            // enough for an exit time of 0.75. Later cycles pass too, since the time keeps
            // growing.
            if (t.hasExitTime && norm < t.exitTime) continue;
            // With neither conditions nor an exit time, a transition is never taken; otherwise it
            // would fire on the first advance.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            bool ok = true;
            for (const Condition& c : t.conditions) ok = ok && met(c);
            if (!ok) continue;
            int target = -1;
            for (std::size_t i = 0; i < l.states.size(); ++i)
                if (l.states[i].name == t.to) target = static_cast<int>(i);
            if (target < 0) {
                Log::error("StateMachine on '" + name() + "': transition to unknown state '" + t.to + "'");
                continue;
            }
            // Triggers are used up by the transition that took them.
            for (const Condition& c : t.conditions)
                if (Param* p = param(hash(c.parameter)); p && p->trigger) p->value = 0;
            float fade = t.duration;
            enter(static_cast<int>(li), target, 0, fade);
            // Needed after enter: a behaviour may have moved the lists that l, cur and t refer to.
            // It also limits a layer to one transition per advance.
            break;
        }
    }
}

}  // namespace eng
