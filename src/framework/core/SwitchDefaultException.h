#pragma once
// Raised when a selection over an enumeration meets a value it has no case for; callers pass the
// value's text name.
#include <stdexcept>
#include <string>
#include <string_view>

namespace NORVAK::Common::Exceptions {

class SwitchDefaultException : public std::runtime_error {
  public:
    explicit SwitchDefaultException(std::string_view missingSwitchValue)
        : std::runtime_error("SwitchDefaultException: Add case for '" + std::string(missingSwitchValue) +
                             "'.") {}
    [[noreturn]] static void Throw(std::string_view missingSwitchValue) {
        throw SwitchDefaultException(missingSwitchValue);
    }
};

}  // namespace NORVAK::Common::Exceptions
