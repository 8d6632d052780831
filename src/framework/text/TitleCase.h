#pragma once
// Title case by the invariant culture's rules, shared by the text helpers and the scene utilities.
#include <string>
#include <string_view>

namespace Tovrik::Common::Extensions {

// Each word's first letter capitalised and the rest in small letters, except a word written wholly
// in capitals, kept as an acronym ("NASA"). A word is a run of letters, digits and apostrophes; a
// blank, punctuation or a symbol ends it, so "hello.world" gives "Hello.World".
std::string ToTitleCaseInvariant(std::string_view str);

}  // namespace Tovrik::Common::Extensions
