#pragma once
// A picture in memory: 8-bit RGBA pixels with a pixel format it stands for, made from PNG or JPEG
// bytes, from a render target's read-back, or pixel by pixel, and written out as PNG.
//
// Pixel coordinates run from the bottom-left (as screen points do); the bytes underneath are kept
// top row first, as the PNG codec and picture files have them.
//
// JPEG pictures are decoded by libjpeg-turbo (codec/Jpeg.h) and kept as RGB24: opaque pixels.
//
// A shared texture loaded by path keeps its picture file's bytes and decodes its pixels at their first
// read (a window's upload, a pixel query), once: a run that never draws (headless) holds no pixels.
//
// Every texture has a process-unique id and a revision that apply() raises, so backends that upload
// pixels to a GPU can tell when their copy is stale. A copy is a new texture with its own id.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/Png.h"
#include "engine/math/Color.h"

namespace eng {

class RenderTarget;

enum class TextureFormat { RGBA32, RGB24, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture2D {
  public:
    // Pictures above this many pixels are refused (a hostile header cannot ask for gigabytes).
    static constexpr std::size_t kMaxPixels = 64u << 20;

    // A 2 x 2 white texture (what an empty texture slot shows).
    Texture2D();
    // Transparent black pixels; sizes below 1 become 1, sizes above 16384 are clamped.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    Texture2D(const Texture2D& o);
    Texture2D& operator=(const Texture2D& o);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrap wrapMode = TextureWrap::Clamp;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipmaps_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    // Replaces size and pixels from PNG or JPEG bytes and raises the revision. False, logged, with the
    // texture unchanged, for anything else, a damaged or cut-short picture, or one above maxPixels
    // (which is never raised above kMaxPixels).
    bool loadImage(std::string_view bytes, std::size_t maxPixels = kMaxPixels);
    // The pixels as PNG bytes (RGB24 pictures are written opaque).
    std::string encodeToPNG() const;

    // Out-of-range reads answer transparent black; out-of-range writes are ignored.
    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 c);
    // Bottom row first, width() * height() entries.
    std::vector<Color32> getPixels32() const;
    // False (nothing changed) when the count is not width() * height().
    bool setPixels32(const std::vector<Color32>& pixels);
    // New size, transparent black pixels; false for sizes below 1 or above 16384.
    bool resize(int width, int height);

    // Copies the target's pixels in [x, x + w) x [y, y + h) (bottom-left origin) to (destX, destY) of
    // this texture; the parts outside either picture are skipped.
    void readPixels(const RenderTarget& source, int x, int y, int w, int h, int destX = 0, int destY = 0);

    // Marks the pixels changed (GPU copies refresh).
    void apply() { ++revision_; }

    // The picture, top row first, for codecs and backends.
    const codec::RgbaImage& image() const {
        unpack();
        return image_;
    }

    // The shared texture of a resource path (a ".png", else ".jpg"/".jpeg" file under the content
    // root); null, logged, when missing, refused or undecodable.
    static std::shared_ptr<const Texture2D> load(std::string_view path);
    // Makes a texture made elsewhere (one copied out of an asset bundle) the shared texture of a path,
    // so materials, which name textures by path, can show it; load(path) answers it until forget(path)
    // or unloadCache(). Replaces what the path had.
    static void share(std::string path, std::shared_ptr<const Texture2D> texture);
    static void forget(std::string_view path);
    static void unloadCache();
    // Width and height from a JPEG's frame header; nullopt when the bytes are not a JPEG with one.
    static std::optional<std::pair<int, int>> jpegSize(std::string_view bytes);

  private:
    // Decodes the kept picture file, if any, into image_ (its size is already there).
    void unpack() const;

    // The pixels; with `packed_` holding a picture file, only their size until unpack().
    mutable codec::RgbaImage image_;
    mutable std::string packed_;
    mutable std::mutex unpacking_;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipmaps_ = false;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

}  // namespace eng
