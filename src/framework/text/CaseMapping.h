#pragma once
// Small and capital letters beyond ASCII, as the current culture maps them for the alphabets the
// game's texts use: Latin (with Latin-1, Latin Extended-A and the full-width letters), Greek and Cyrillic.
// Letters whose other form has another UTF-8 length (the dotted and dotless i, the long s) keep their form,
// so a mapped text keeps its byte length; Chinese has no case.
#include <string>
#include <string_view>

namespace Tovrik::Common {

char32_t ToLowerCase(char32_t c);
char32_t ToUpperCase(char32_t c);
// The UTF-8 text with each letter mapped; bytes that start no valid sequence stay as they are.
std::string ToLowerText(std::string_view text);
std::string ToUpperText(std::string_view text);

}  // namespace Tovrik::Common
