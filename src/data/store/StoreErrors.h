#pragma once
// Errors raised by the file store, its encodings and the container codec. Callers catch them around a
// whole load or save; the texts are the ones the features log.
#include <stdexcept>
#include <string>

namespace Tovrik::Common {

// An I/O failure: a write that failed everywhere, a corrupt file set, a wrong container signature.
struct IoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// No copy of a logical file exists at all.
struct FileNotFoundError : IoError {
    using IoError::IoError;
};
// A record ended before its declared size (truncated payload or stream).
struct EndOfStreamError : IoError {
    using IoError::IoError;
};
// A record holds a value that cannot stand (a negative length, an unknown enumeration name).
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A count that does not fit its type (a file too long for a 32-bit length).
struct OverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};
// A caller passed a bad argument; paramName() names it ("data", "path", "offset", "length").
struct ArgumentError : std::invalid_argument {
    ArgumentError(std::string param, const std::string& what)
        : std::invalid_argument(what), param_(std::move(param)) {}
    const std::string& paramName() const { return param_; }

  private:
    std::string param_;
};

}  // namespace Tovrik::Common
