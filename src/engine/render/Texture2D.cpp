/*
 * Decodes, edits and shares pictures stored as four bytes a pixel, top row first. load() tries a
 * cache keyed by path, then reads the file, decodes it once to check it, and keeps the file's
 * bytes in place of the pixels; unpack() decodes them again at the first pixel access. setPixel(),
 * resize() and readPixels() leave the revision alone, so a caller follows them with apply(), while
 * loadImage() and assignment raise it themselves.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "engine/codec/Jpeg.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderTarget.h"

namespace eng {

namespace {

constexpr int kMaxSide = 16384;

// Ids start at 1, and the atomic keeps them distinct when textures are made on several threads.
std::uint64_t nextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Sizes must not be negative: the cast to size_t would make a huge count of one. A 2 x 2 picture
// takes 16 bytes.
codec::RgbaImage blank(int w, int h, Color32 fill) {
    codec::RgbaImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = fill.r, img.rgba[i + 1] = fill.g, img.rgba[i + 2] = fill.b, img.rgba[i + 3] = fill.a;
    }
    return img;
}

// The casts matter where char is signed: there a 0xff byte reads as -1 and would not equal 0xff.
bool isJpeg(std::string_view b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xff &&
           static_cast<unsigned char>(b[1]) == 0xd8 && static_cast<unsigned char>(b[2]) == 0xff;
}

std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> c;
    return c;
}

std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

Texture2D::Texture2D() : image_(blank(2, 2, {255, 255, 255, 255})), id_(nextId()) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : image_(blank(std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide), {0, 0, 0, 0})),
      format_(format),
      mipmaps_(mipmaps),
      id_(nextId()) {}

// o.image() unpacks the source first, so the copy gets real pixels and starts with no packed file,
// revision 1 and a mutex of its own.
Texture2D::Texture2D(const Texture2D& o)
    : name(o.name),
      filterMode(o.filterMode),
      wrapMode(o.wrapMode),
      image_(o.image()),
      format_(o.format_),
      mipmaps_(o.mipmaps_),
      id_(nextId()) {}

// The id stays and the revision rises: to a backend this is the same texture with new pixels.
Texture2D& Texture2D::operator=(const Texture2D& o) {
    if (this == &o) return *this;
    name = o.name;
    filterMode = o.filterMode;
    wrapMode = o.wrapMode;
    image_ = o.image();
    // A file left here would be decoded at the next read and overwrite the pixels just assigned.
    packed_.clear();
    format_ = o.format_;
    mipmaps_ = o.mipmaps_;
    ++revision_;
    return *this;
}

// Walks the segments from marker to marker without decoding, until a frame header gives the size
// or the bytes run out.
std::optional<std::pair<int, int>> Texture2D::jpegSize(std::string_view b) {
    if (!isJpeg(b)) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byte(i) != 0xff) return std::nullopt;
        const unsigned marker = byte(i + 1);
        if (marker == 0xff) {  // fill byte before a marker
            ++i;
            continue;
        }
        // Markers without a length: restart markers and the standalone ones.
        if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            i += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda)
            return std::nullopt;  // end of image, or scan data before a frame
        // The length is big-endian and counts its own two bytes but not the two of the marker. A
        // segment at offset 2 with length 16 therefore puts the next marker at 2 + 2 + 16 = 20.
        const std::size_t len = (byte(i + 2) << 8) | byte(i + 3);
        if (len < 2) return std::nullopt;
        // Start-of-frame markers: C0..CF except the table markers C4 (Huffman), C8 (reserved), CC
        // (arithmetic).
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Nine bytes are read from the marker on: marker 2, length 2, sample precision 1,
            // height 2, width 2. Height bytes 04 38 and width bytes 07 80 give 1920 x 1080.
            if (len < 7 || i + 9 > b.size()) return std::nullopt;
            const int h = static_cast<int>((byte(i + 5) << 8) | byte(i + 6));
            const int w = static_cast<int>((byte(i + 7) << 8) | byte(i + 8));
            if (w == 0 || h == 0) return std::nullopt;
            return std::make_pair(w, h);
        }
        i += 2 + len;
    }
    return std::nullopt;
}

// Decodes into a local picture and touches the members only after every check has passed, which is
// what keeps the texture unchanged on failure.
bool Texture2D::loadImage(std::string_view bytes, std::size_t maxPixels) {
    maxPixels = std::min(maxPixels, kMaxPixels);
    const bool jpeg = isJpeg(bytes);
    auto picture = jpeg ? codec::decodeJpeg(bytes, maxPixels) : codec::decodePng(bytes, maxPixels);
    if (!picture) {
        // The size is looked up just to choose the message, and for JPEG alone; a PNG over the
        // limit gets the general one.
        const auto size = jpeg ? jpegSize(bytes) : std::nullopt;
        Log::error("Texture2D '" + name + "': " +
                   (size && static_cast<std::size_t>(size->first) * static_cast<std::size_t>(size->second) >
                                maxPixels
                        ? std::string("picture too large")
                        : std::string("not a PNG or JPEG picture, or a damaged one")));
        return false;
    }
    // The pixel limit does not bound a single side: 20000 x 10 is only 200,000 pixels, yet too
    // wide.
    if (picture->width > kMaxSide || picture->height > kMaxSide) {
        Log::error("Texture2D '" + name + "': picture too large");
        return false;
    }
    image_ = std::move(*picture);
    packed_.clear();
    format_ = jpeg ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    apply();
    return true;
}

// The emptiness test comes after the lock, so a second thread that waited here finds the work done
// and returns.
void Texture2D::unpack() const {
    const std::lock_guard lock(unpacking_);
    if (packed_.empty()) return;
    // The same bytes decoded once already at the load, so this cannot fail but for memory.
    auto picture =
        isJpeg(packed_) ? codec::decodeJpeg(packed_, kMaxPixels) : codec::decodePng(packed_, kMaxPixels);
    // Width and height stayed in image_ since the load, so only the bytes are filled in.
    if (picture)
        image_.rgba = std::move(picture->rgba);
    else
        image_ = blank(image_.width, image_.height, {0, 0, 0, 0});
    // Swapping with a temporary frees the memory, which clear() need not do. The empty string also
    // marks the decode as done, even after a failure.
    std::string().swap(packed_);
}

// setPixel() can store any alpha in an RGB24 texture, so alpha is forced to 255 here, on a copy
// that leaves the texture as it is.
std::string Texture2D::encodeToPNG() const {
    if (format_ != TextureFormat::RGB24) return codec::encodePng(image());
    codec::RgbaImage opaque = image();
    for (std::size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    return codec::encodePng(opaque);
}

Color32 Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return {0, 0, 0, 0};
    unpack();
    // Turns the bottom-left row into a stored one. In a 4 x 3 texture, pixel (1, 0) lies in stored
    // row 2, at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(height() - 1 - y) * width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    // Must come before the write, or a later decode would replace the pixel.
    unpack();
    std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(height() - 1 - y) * width() + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

std::vector<Color32> Texture2D::getPixels32() const {
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(width()) * height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) out.push_back(getPixel(x, y));
    return out;
}

bool Texture2D::setPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width()) * height()) return false;
    std::size_t i = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) setPixel(x, y, pixels[i++]);
    return true;
}

bool Texture2D::resize(int w, int h) {
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    // The old pixels are dropped, so nothing is decoded; the lock keeps out an unpack() running on
    // another thread.
    const std::lock_guard lock(unpacking_);
    image_ = blank(w, h, {0, 0, 0, 0});
    packed_.clear();
    return true;
}

void Texture2D::readPixels(const RenderTarget& source, int x, int y, int w, int h, int destX, int destY) {
    for (int dy = 0; dy < h; ++dy) {
        const int sy = y + dy, ty = destY + dy;
        if (sy < 0 || sy >= source.height() || ty < 0 || ty >= height()) continue;
        for (int dx = 0; dx < w; ++dx) {
            // Source and target columns are tested together. With x = -2, w = 5 and destX = 0, the
            // first two steps are skipped and source columns 0 to 2 land in columns 2 to 4.
            const int sx = x + dx, tx = destX + dx;
            if (sx < 0 || sx >= source.width() || tx < 0 || tx >= width()) continue;
            setPixel(tx, ty, source.pixel(sx, sy));
        }
    }
}

std::shared_ptr<const Texture2D> Texture2D::load(std::string_view path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    std::optional<std::string> bytes;
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        if (!Resources::exists(path, ext)) continue;
        if (auto file = Resources::filePath(path, ext)) bytes = readFile(*file);
        // A file that exists but cannot be read falls through to the next extension.
        if (bytes) break;
    }
    if (!bytes) {
        // the game draws on without it; said once for each picture
        static std::set<std::string, std::less<>> missing;
        if (missing.emplace(path).second)
            Log::warning("Texture2D: no picture at '" + std::string(path) + "'; drawn without it");
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>();
    t->name = std::string(path);
    // Failures are not cached, so the next call for this path reads and decodes the file again.
    if (!t->loadImage(*bytes)) return nullptr;
    // Checked whole by the decode; what is kept until the pixels are read is the file.
    std::vector<std::uint8_t>().swap(t->image_.rgba);
    t->packed_ = std::move(*bytes);
    c.emplace(std::string(path), t);
    return t;
}

void Texture2D::share(std::string path, std::shared_ptr<const Texture2D> texture) {
    // Null is ignored rather than stored; forget() is the way to empty a path.
    if (!texture) return;
    cache().insert_or_assign(std::move(path), std::move(texture));
}

// Drops just the cache's reference: holders keep their texture, and the next load() of the path
// makes a new one with another id.
void Texture2D::forget(std::string_view path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) c.erase(it);
}

void Texture2D::unloadCache() {
    cache().clear();
}

}  // namespace eng
