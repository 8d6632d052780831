#pragma once
// The game's own text tables (content/text/LANGUAGE_locale.txt) in one language, loaded as the game
// loads them, for tests that look at what a screen says.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

inline void UseShippedStrings(const std::string& language = "english") {
    Strings::SetLoader([](const std::string& lang) -> std::optional<std::string> {
        std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/content/text/" + lang + "_locale.txt");
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    Strings::Unload();
    Strings::SetLanguage(language);
}

// The shipped table of one language for the life of a test; the default loader and no table after it.
struct ShippedStringsIn {
    explicit ShippedStringsIn(const std::string& language) { UseShippedStrings(language); }
    ~ShippedStringsIn() {
        Strings::SetLoader({});
        Strings::Unload();
    }
    ShippedStringsIn(const ShippedStringsIn&) = delete;
    ShippedStringsIn& operator=(const ShippedStringsIn&) = delete;
};

// Whether a text holds a Chinese character (a lead byte of the CJK ideographs' block in UTF-8).
inline bool HasHan(const std::string& text) {
    for (const unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}
