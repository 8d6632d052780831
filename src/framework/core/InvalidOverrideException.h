#pragma once
#include <stdexcept>
#include <string>

namespace NORVAK::Components::Utilities {

// A singleton was handed out whose wake-up step never ran: a subclass replaced it without calling
// the base's.
class InvalidOverrideException : public std::runtime_error {
  public:
    InvalidOverrideException() : std::runtime_error("InvalidOverrideException") {}
    explicit InvalidOverrideException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace NORVAK::Components::Utilities
