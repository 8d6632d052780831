#pragma once
// The scripted native side: one simulator per Java class name, registered by tests or by the desktop
// platform set-up. It records every call that reaches its class (in one process-wide order, too) and
// answers with a handler's value, a canned return value or a thrown NativeError. Handlers send
// callbacks with native::sendMessage (delivered on the main thread a number of frames later).
//
// A class without a simulator does not exist on the native side: using it raises NativeError
// ("java.lang.ClassNotFoundException: <name>"); a method without an answer raises
// "java.lang.NoSuchMethodError: <method>". Constructors ("<init>") succeed unless scripted otherwise.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/native/Value.h"

namespace native {

struct Call {
    enum class Kind { Construct, Static, Instance, GetStatic, SetField, GetField };
    Kind kind = Kind::Static;
    std::string className;
    int64_t objectId = 0;  // 0 for static calls
    std::string method;    // method or field name; "<init>" for construction
    Args args;
};

class Simulator {
  public:
    using Handler = std::function<Value(const Call&)>;

    // The simulator of a class, made on first use.
    static Simulator& forClass(const std::string& className);
    static Simulator* find(const std::string& className);
    // Forgets every simulator, object and recorded call.
    static void resetAll();
    // Every call of every class, in the order made.
    static const std::vector<Call>& allCalls();

    // Answers of a method name, for static and instance calls alike. A later script replaces an earlier.
    Simulator& on(const std::string& method, Handler handler);
    Simulator& returns(const std::string& method, Value value);
    Simulator& throws(const std::string& method, const std::string& message);
    // A static field's value (read with Class::getStatic).
    Simulator& staticField(const std::string& name, Value value);

    const std::string& className() const { return className_; }
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& method) const;
    // An instance field's value as the game last set it (Null when never set).
    Value field(int64_t objectId, const std::string& name) const;
    // Ids of the objects made of this class, in order.
    const std::vector<int64_t>& objects() const { return objects_; }

    // The bridge's entry: records the call and answers it. Raises NativeError as described above.
    static Value dispatch(const Call& call);

  private:
    explicit Simulator(std::string className) : className_(std::move(className)) {}
    Value answer(const Call& call);

    std::string className_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Value> staticFields_;
    std::map<int64_t, std::map<std::string, Value>> fields_;
    std::vector<int64_t> objects_;
    std::vector<Call> calls_;
};

}  // namespace native
