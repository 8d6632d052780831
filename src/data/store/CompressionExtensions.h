#pragma once
// The compressed container: signature text (7-bit length prefix), int32 uncompressed length, then
// one raw DEFLATE stream. Used for asset bundles and other packed blobs.
#include <sstream>
#include <string>
#include <string_view>

class CompressionExtensions {
  public:
    static constexpr std::string_view kLogPrefix = "[CompressionExtension]";

    static std::string Compress(std::string_view source, std::string_view signature);
    // Raises Tovrik::Common::IoError "Invalid file signature: <read>" when expectedSignature is not empty
    // and differs; IoError when the stated length is negative, or the stream is corrupt, truncated or
    // inflates to anything but exactly the stated length (never a zero-filled tail reported as data);
    // EndOfStreamError when the header itself is cut short.
    static std::string Decompress(std::string_view container, std::string_view expectedSignature);

    // Each element's text followed by the separator, without the final separator.
    template <class Range>
    static std::string ToContentString(const Range& items, std::string_view separator) {
        std::ostringstream out;
        bool first = true;
        for (const auto& item : items) {
            if (!first) out << separator;
            out << item;
            first = false;
        }
        return out.str();
    }

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};
