#pragma once
// A JSON reply written as it goes, for the replies that list many rows: the very text that
// nlohmann::ordered_json's dump() makes of the same document (no spaces, strings as dump() escapes them,
// and the same error on a string that is not UTF-8), without building the document first, whose every
// field would cost its own allocations.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace services {

class JsonText {
  public:
    JsonText() { out_.reserve(1024); }

    JsonText& beginObject() { return open('{'); }
    JsonText& endObject() { return close('}'); }
    JsonText& beginArray() { return open('['); }
    JsonText& endArray() { return close(']'); }
    // A field's name: this program's own, plain ASCII with nothing to escape.
    JsonText& key(std::string_view name) {
        separate();
        out_ += '"';
        out_ += name;
        out_ += "\":";
        afterKey_ = true;
        return *this;
    }
    JsonText& value(std::int64_t n) {
        separate();
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out_.append(digits, end);
        return *this;
    }
    JsonText& value(int n) { return value(static_cast<std::int64_t>(n)); }
    JsonText& value(std::string_view text) {
        separate();
        if (plain(text)) {
            out_ += '"';
            out_ += text;
            out_ += '"';
        } else {
            // Escapes and UTF-8 checks exactly as the document's dump() would.
            out_ += nlohmann::ordered_json(std::string(text)).dump();
        }
        return *this;
    }
    JsonText& value(const char* text) { return value(std::string_view(text)); }
    JsonText& value(const std::string& text) { return value(std::string_view(text)); }
    // A field with its value.
    template <class T>
    JsonText& field(std::string_view name, const T& v) {
        return key(name).value(v);
    }

    std::string take() { return std::move(out_); }

  private:
    // Printable ASCII without a quote or a backslash stands as it is.
    static bool plain(std::string_view text) {
        for (const char c : text)
            if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
        return true;
    }
    void separate() {
        if (!afterKey_ && !first_) out_ += ',';
        first_ = false;
        afterKey_ = false;
    }
    JsonText& open(char c) {
        separate();
        out_ += c;
        first_ = true;
        return *this;
    }
    JsonText& close(char c) {
        out_ += c;
        first_ = false;
        afterKey_ = false;
        return *this;
    }

    std::string out_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace services
