/*
 * Names the kind held by a Value and turns a failed typed read into a NativeError.
 */
#include "engine/native/Value.h"

namespace native {

const char* kindName(const Value& v) {
    // The order must follow the alternatives of Value: int64_t has index 3, so it reads "long".
    static constexpr const char* names[] = {"null",   "boolean", "int",    "long",           "float",
                                            "double", "String",  "byte[]", "java.util.Date", "Object"};
    return names[v.index()];
}

namespace detail {
void badCast(const Value& v, const char* wanted) {
    throw NativeError(std::string("java.lang.ClassCastException: ") + kindName(v) + " cannot be cast to " +
                      wanted);
}
}  // namespace detail

}  // namespace native
