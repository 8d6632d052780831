#pragma once
// The errors a mapping job reports to its caller.
#include <stdexcept>

namespace NORVAK::Components::Json {

// A failing size limit on a written text. Carries a message only.
class SizeLimitException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A value of the wrong kind for the wanted type, an unparsable number, identifier or enumeration name.
class JsonMappingFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Object store and reference failures: a missing type or key, a key stored twice, a by-key reference
// without target.
class JsonMappingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace NORVAK::Components::Json
