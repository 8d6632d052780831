/*
 * Answers native calls from scripted handlers and stored fields, and records them for inspection.
 * Setup goes through forClass, whose result chains on, returns, throws and staticField; calls made
 * by Class and Object then arrive in dispatch, which finds the simulator by class name and passes
 * the call to answer. The simulators share one registry with the overall call log and the object
 * id counter, and resetAll empties it.
 */
#include "engine/native/Simulator.h"

namespace native {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<Simulator>> byClass;
    std::vector<Call> calls;
    // Starts at 1 because Object treats id 0 as null.
    int64_t nextObjectId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Simulator& Simulator::forClass(const std::string& className) {
    // operator[] adds an empty slot for a new name, filled just below; find leaves the map alone,
    // so asking about a class does not create it.
    auto& slot = registry().byClass[className];
    if (!slot) slot.reset(new Simulator(className));
    return *slot;
}

Simulator* Simulator::find(const std::string& className) {
    auto& map = registry().byClass;
    auto it = map.find(className);
    return it == map.end() ? nullptr : it->second.get();
}

void Simulator::resetAll() {
    Registry& r = registry();
    // Destroys the simulators, so references obtained from forClass must not be used afterwards.
    r.byClass.clear();
    r.calls.clear();
    r.nextObjectId = 1;
}

const std::vector<Call>& Simulator::allCalls() {
    return registry().calls;
}

Simulator& Simulator::on(const std::string& method, Handler handler) {
    // Overwrites, so the last of on, returns or throws for a method wins.
    handlers_[method] = std::move(handler);
    return *this;
}

Simulator& Simulator::returns(const std::string& method, Value value) {
    return on(method, [value](const Call&) { return value; });
}

Simulator& Simulator::throws(const std::string& method, const std::string& message) {
    return on(method, [message](const Call&) -> Value { throw NativeError(message); });
}

Simulator& Simulator::staticField(const std::string& name, Value value) {
    staticFields_[name] = std::move(value);
    return *this;
}

std::vector<Call> Simulator::callsOf(const std::string& method) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

Value Simulator::field(int64_t objectId, const std::string& name) const {
    auto obj = fields_.find(objectId);
    if (obj == fields_.end()) return Null{};
    auto it = obj->second.find(name);
    return it == obj->second.end() ? Value(Null{}) : it->second;
}

Value Simulator::dispatch(const Call& call) {
    Simulator* sim = find(call.className);
    // Logged before the class check, so a call to an unknown class still shows up in allCalls.
    registry().calls.push_back(call);
    if (!sim) throw NativeError("java.lang.ClassNotFoundException: " + call.className);
    sim->calls_.push_back(call);
    return sim->answer(call);
}

Value Simulator::answer(const Call& call) {
    switch (call.kind) {
        case Call::Kind::Construct: {
            // The handler's result is dropped, but if it throws, no id is used up and no object is
            // recorded.
            if (auto it = handlers_.find("<init>"); it != handlers_.end()) it->second(call);
            const int64_t id = registry().nextObjectId++;
            objects_.push_back(id);
            return ObjectRef{className_, id};
        }
        case Call::Kind::GetStatic: {
            auto it = staticFields_.find(call.method);
            // An unset static field is an error, whereas an unset instance field reads as Null.
            if (it == staticFields_.end()) throw NativeError("java.lang.NoSuchFieldError: " + call.method);
            return it->second;
        }
        case Call::Kind::SetField:
            fields_[call.objectId][call.method] = call.args.empty() ? Value(Null{}) : call.args.front();
            return Null{};
        case Call::Kind::GetField:
            return field(call.objectId, call.method);
        case Call::Kind::Static:
        case Call::Kind::Instance: {
            auto it = handlers_.find(call.method);
            if (it == handlers_.end()) throw NativeError("java.lang.NoSuchMethodError: " + call.method);
            // Copy: a handler may script this simulator again while it runs.
            Handler handler = it->second;
            return handler(call);
        }
    }
    return Null{};
}

}  // namespace native
