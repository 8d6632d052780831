#pragma once
// Plain wrapper over the engine log. The context object is accepted for call-site compatibility and
// is not written; assertion messages are dropped on purpose.
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {
class Node;
}

class SDebug {
  public:
    static void Log(std::string_view message, const eng::Node* context = nullptr);
    static void LogWarning(std::string_view message, const eng::Node* context = nullptr);
    static void LogError(std::string_view message, const eng::Node* context = nullptr);

    // "{0}", "{1}", ... are replaced by the arguments in order; "{{" and "}}" give single braces.
    static void LogFormat(std::string_view format, std::initializer_list<std::string> args);
    static void LogWarningFormat(std::string_view format, std::initializer_list<std::string> args);
    static void LogErrorFormat(std::string_view format, std::initializer_list<std::string> args);

    static void LogException(const std::exception& e, const eng::Node* context = nullptr);

    static void LogAssertion(std::string_view, const eng::Node* = nullptr) {}
    static void LogAssertionFormat(std::string_view, std::initializer_list<std::string>) {}

    // The composite formatting used by the calls above; an index without argument stays as written.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);
};
