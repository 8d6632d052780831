/*
 * Turns font JSON into immutable metrics shared through a cache keyed by path, and converts text
 * between UTF-8 and code points. A load tries the cache, then reads the JSON and has it checked
 * and copied into a new font, which is cached only on success. Advance queries go to a table for
 * the first 128 code points and otherwise to a map, and the same decoder that serves text also
 * reads the map's keys.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace ui {

namespace {
struct Cache {
    std::string root;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts;
};
Cache& cache() {
    static Cache c;
    return c;
}
}  // namespace

void decodeUtf8Into(std::string_view s, std::u32string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead. For C3 A9, C3 >> 5 is 6, so the length is 2, c starts as 3 and becomes (3
        // << 6) | 0x29 = 0xE9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
        // Checked before the loop, so a sequence cut off by the end of the text is never read past
        // it.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb >> 6) != 2) ok = false;
            c = (c << 6) | (cb & 0x3f);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the presumed length, so a good character after a broken lead
            // survives: E4 41 gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    decodeUtf8Into(s, out);
    return out;
}

// Each branch puts the top bits in the lead byte and six bits in each byte after it: U+4E2D
// becomes E4 B8 AD.
void appendUtf8(std::string& out, std::u32string_view t) {
    for (char32_t c : t) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
}

std::string encodeUtf8(std::u32string_view t) {
    std::string out;
    appendUtf8(out, t);
    return out;
}

bool Font::isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, punctuation, kana, unified ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FA1F);  // supplementary ideographs
}

float Font::advance(char32_t c) const {
    if (c < ascii_.size() && asciiKept_) return ascii_[c];
    return lookUpAdvance(c);
}

float Font::lookUpAdvance(char32_t c) const {
    // Tested before the map, so an entry for a CJK character in the file has no effect.
    if (isCjk(c)) return static_cast<float>(size_);
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    return defaultAdvance_;
}

std::shared_ptr<const Font> Font::fromJson(const nlohmann::json& j, std::string name) {
    if (!j.is_object() || !j.contains("size") || !j["size"].is_number_integer()) return nullptr;
    auto f = std::make_shared<Font>();
    f->name_ = std::move(name);
    f->size_ = j["size"].get<int>();
    // Metrics the file omits derive from the size: 32 gives a line height of 32 and a default
    // advance of 16.
    if (f->size_ <= 0) return nullptr;
    f->lineHeight_ = static_cast<float>(f->size_);
    f->defaultAdvance_ = static_cast<float>(f->size_) * 0.5f;
    if (j.contains("lineHeight")) {
        if (!j["lineHeight"].is_number() || !(j["lineHeight"].get<float>() > 0)) return nullptr;
        f->lineHeight_ = j["lineHeight"].get<float>();
    }
    if (j.contains("defaultAdvance")) {
        if (!j["defaultAdvance"].is_number()) return nullptr;
        f->defaultAdvance_ = j["defaultAdvance"].get<float>();
    }
    if (j.contains("advances")) {
        if (!j["advances"].is_object()) return nullptr;
        for (const auto& [key, value] : j["advances"].items()) {
            const std::u32string cp = decodeUtf8(key);
            // One key that is not exactly one code point, such as "AB", rejects the whole font.
            if (cp.size() != 1 || !value.is_number()) return nullptr;
            f->advances_[cp[0]] = value.get<float>();
        }
    }
    // The characters of scores and counters, which labels lay out every frame, without a search.
    for (char32_t c = 0; c < f->ascii_.size(); ++c) f->ascii_[c] = f->lookUpAdvance(c);
    f->asciiKept_ = true;
    return f;
}

std::shared_ptr<const Font> Font::load(std::string_view path) {
    Cache& c = cache();
    // Paths are relative to the content root, so fonts cached under another root would be wrong
    // answers.
    if (c.root != eng::Resources::contentRoot()) c.fonts.clear(), c.root = eng::Resources::contentRoot();
    if (auto it = c.fonts.find(path); it != c.fonts.end()) return it->second;
    auto j = eng::Resources::loadJson(path, ".font.json", "Font");
    // Failures are not cached; the next load of the path tries again.
    if (!j) return nullptr;
    auto slash = path.rfind('/');
    auto f = fromJson(*j, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (!f) {
        eng::Log::error("Font '" + std::string(path) + "' is not a font");
        return nullptr;
    }
    c.fonts.emplace(std::string(path), f);
    return f;
}

void Font::clearCache() {
    // Fonts still held elsewhere live on through their shared pointers; later loads build new
    // objects.
    cache().fonts.clear();
}

}  // namespace ui
