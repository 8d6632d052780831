#pragma once
// A small list of claims kept beside the profile, protected with its key: a grant the server has
// already taken (a spent point, a free box) is written here before the request and settled once the
// answer or a later read says how it went, so a stop in between neither loses nor repeats it.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ClaimsFile {

// The list saved in the save folder's file of that name; an empty list when there is none yet, or when
// it cannot be read (logged, with `label` naming whose claims they are).
nlohmann::ordered_json Load(std::string_view fileName, std::string_view label);
// Writes the whole list over the last; false (logged) when it could not be saved.
bool Save(std::string_view fileName, std::string_view label, const nlohmann::ordered_json& claims);

}  // namespace ClaimsFile
