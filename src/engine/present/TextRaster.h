#pragma once
// Text drawn with a real font through SDL2_ttf into coverage masks, for the presenters that draw text
// themselves: the software rasteriser draws what the window draws, so its screenshots can be read.
// Builds without SDL2_ttf have no font; available() then says so and callers draw their stand-in.
//
// The font is the one the window uses (findTextFont). Masks are kept by pixel size and text for the
// presenter's lifetime, bounded (kKeptMasks); the main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The text font: VELMOR_FONT when set to a file, else the first of the usual font names found under
// the usual font folders (a CJK-capable one first, so Chinese texts show); empty when none.
std::string findTextFont();

struct TextMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;  // width * height, top row first
};

class TextRaster {
  public:
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool available() const { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }
    // The text ("\n" breaks lines) at that pixel size; null when there is no font or it cannot be drawn.
    const TextMask* render(const std::string& text, int pixelSize);

  private:
    struct Fonts;
    std::string fontPath_;
    std::unique_ptr<Fonts> fonts_;
    std::map<std::pair<int, std::string>, TextMask> masks_;
};

}  // namespace eng
