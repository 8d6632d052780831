#pragma once
// The base of the framework's categorized logging. Its log operations are empty in this system: the
// game logs through SDebug, and nothing derives from this class to write.
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {
class Object;
}

namespace NORVAK::Components::Logging {

class LogCategory {
  public:
    explicit LogCategory(int categoryId) : CategoryId(categoryId) {}
    virtual ~LogCategory() = default;

    // The call-stack prefixes of the category.
    virtual std::vector<std::string> GetCallstackPrefixes() const = 0;

    using Args = std::initializer_list<std::string>;
    void LogFormat(const eng::Object*, const std::string&, Args) const {}
    void LogFormat(const eng::Object*, int, const std::string&, Args) const {}
    void LogFormat(const std::string&, Args) const {}
    void LogFormat(int, const std::string&, Args) const {}
    void LogWarningFormat(const eng::Object*, const std::string&, Args) const {}
    void LogWarningFormat(const eng::Object*, int, const std::string&, Args) const {}
    void LogWarningFormat(const std::string&, Args) const {}
    void LogWarningFormat(int, const std::string&, Args) const {}
    void LogErrorFormat(const eng::Object*, const std::string&, Args) const {}
    void LogErrorFormat(const eng::Object*, int, const std::string&, Args) const {}
    void LogErrorFormat(const std::string&, Args) const {}
    void LogErrorFormat(int, const std::string&, Args) const {}

    const int CategoryId;
    std::string CategoryText;
    int Level = 0;
    int HideStackLevel = 0;
};

}  // namespace NORVAK::Components::Logging
