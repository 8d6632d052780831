/*
 * Looks a string up as a text-table key, falling back to itself.
 */
#include "ui/framework/TextOrKey.h"

#include "ui/framework/Strings.h"

std::string TextOrKey(std::string_view key) {
    if (key.empty()) return {};
    return Strings::Exists(key) ? Strings::Get(key) : std::string(key);
}
