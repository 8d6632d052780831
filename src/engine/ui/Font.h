#pragma once
// Glyph metrics of a bitmap font, read from a ".font.json" file:
//
//   { "size": 32, "lineHeight": 36, "defaultAdvance": 16, "advances": { "A": 20, " ": 8 } }
//
// Advances are in pixels at the font's own size; a character the table lacks takes defaultAdvance,
// and a CJK character is always one em (the size) wide, so Chinese text measures the same whatever
// glyphs a viewer draws it with. Fonts are shared by path until Font::clearCache.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ui {

class Font {
  public:
    // Null, logged, when missing or not a font.
    static std::shared_ptr<const Font> load(std::string_view path);
    static std::shared_ptr<const Font> fromJson(const nlohmann::json& j, std::string name);
    static void clearCache();

    const std::string& name() const { return name_; }
    int size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    // Width of a character at the font's size.
    float advance(char32_t c) const;

    static bool isCjk(char32_t c);

  private:
    float lookUpAdvance(char32_t c) const;

    std::string name_;
    int size_ = 16;
    float lineHeight_ = 16.0f;
    float defaultAdvance_ = 8.0f;
    std::map<char32_t, float> advances_;
    // advance() of the first 128 code points, worked out once the font is read.
    std::array<float, 128> ascii_{};
    bool asciiKept_ = false;
};

// UTF-8 to code points and back; a byte that starts no valid sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// The same into a buffer the caller keeps (cleared first), so a label refilled every frame allocates nothing.
void decodeUtf8Into(std::string_view text, std::u32string& out);
std::string encodeUtf8(std::u32string_view text);
// The same appended to a string the caller keeps.
void appendUtf8(std::string& out, std::u32string_view text);

}  // namespace ui
