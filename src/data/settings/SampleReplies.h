#pragma once
// Sample server replies kept as content: what a screen opened by name shows on a fresh, offline
// profile (`velmor --open NAME`), and what tests load as a server's answer. content/previews/<Area>.json
// is one JSON object whose members are the area's replies by name, each as the server would send it,
// so a sample changes without a build.
//
// A reply may hold what is known only when it is loaded (a start time relative to today): a string
// member "${name}" anywhere in it is replaced by the value given for that name, a number or a text.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

class SampleReplies {
  public:
    using Json = nlohmann::ordered_json;
    using Fill = std::initializer_list<std::pair<std::string_view, Json>>;

    // The reply `name` of the area, placeholders filled. An empty object, with an error line naming the
    // file, when the file is missing or not JSON, or has no such reply, or a placeholder is left unfilled.
    static Json Get(std::string_view area, std::string_view name, Fill fill = {});
    // The same reply as the text a server would send (compact).
    static std::string Text(std::string_view area, std::string_view name, Fill fill = {});
};
