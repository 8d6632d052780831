/*
 * Splits absolute addresses with a "//" authority into scheme, user info, host, port, path and
 * query, and resolves references against the result. parse() does the checking and normalising.
 * Unless a reference is empty or only a fragment, resolve() just assembles text and hands it to
 * parse(), so its results obey the same rules. That round trip relies on escape() leaving existing
 * percent triplets alone. Malformed text yields nullopt.
 */
#include "engine/net/Uri.h"

#include <cctype>
#include <vector>

namespace net {

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Checks characters, not structure: a bracketed host may hold hex digits, colons and dots in any
// arrangement. Blanks, percent signs and non-ASCII bytes are refused, so an international name
// must already be in its ASCII form.
bool validHost(const std::string& h) {
    if (h.empty()) return false;
    if (h.front() == '[') {
        if (h.size() < 3 || h.back() != ']') return false;
        for (std::size_t i = 1; i + 1 < h.size(); ++i)
            if (!isHex(h[i]) && h[i] != ':' && h[i] != '.') return false;
        return true;
    }
    for (char c : h)
        if (!isAlpha(c) && !isDigit(c) && c != '-' && c != '.' && c != '_') return false;
    return true;
}

// RFC 3986 5.2.4.
std::string removeDotSegments(std::string_view in) {
    std::vector<std::string> out;
    const bool absolute = !in.empty() && in.front() == '/';
    std::size_t i = absolute ? 1 : 0;
    bool trailing = false;
    // The bound is <= so that text ending in a slash yields one last empty segment: "/a/" gives
    // "a" and "", which join back to "/a/".
    while (i <= in.size()) {
        std::size_t j = in.find('/', i);
        if (j == std::string_view::npos) j = in.size();
        std::string_view seg = in.substr(i, j - i);
        trailing = false;
        if (seg == ".") {
            trailing = true;
        } else if (seg == "..") {
            // A ".." with nothing left to remove is ignored, so "/../a" becomes "/a".
            if (!out.empty()) out.pop_back();
            trailing = true;
        } else {
            out.emplace_back(seg);
        }
        i = j + 1;
    }
    std::string result = absolute ? "/" : "";
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (k) result += '/';
        result += out[k];
    }
    // A final "." or ".." names a directory and keeps its slash: "/a/b/.." becomes "/a/". When
    // every segment was removed, the leading "/" already serves.
    if (trailing && !result.empty() && result.back() != '/') result += '/';
    return result;
}

}  // namespace

// For text that is already an address: reserved characters and valid triplets stay, so a second
// pass changes nothing. "a b%20%" becomes "a%20b%20%25", the lone percent sign being the one that
// is encoded.
std::string Uri::escape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool keep =
            isAlpha(static_cast<char>(c)) || isDigit(static_cast<char>(c)) ||
            std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out += '%';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// For a single value placed inside an address: reserved characters and the percent sign are
// encoded too, so "a&b%20" appends "a%26b%2520". Text already in out is kept.
void Uri::appendEscapedData(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
            b == '.' || b == '_' || b == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0x0f]);
        }
    }
}

std::optional<Uri> Uri::parse(std::string_view text) {
    // Surrounding blanks are not part of an address.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i)
        if (!isAlpha(text[i]) && !isDigit(text[i]) && text[i] != '+' && text[i] != '-' && text[i] != '.')
            return std::nullopt;
    Uri u;
    u.scheme_ = lower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    // This also turns away "localhost:8080/x", whose "localhost" reads as a scheme.
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        u.userInfo_ = escape(authority.substr(0, at));
        authority.remove_prefix(at + 1);
    }
    std::string_view hostPart = authority;
    const std::size_t close = authority.rfind(']');
    const std::size_t portColon = authority.rfind(':');
    // Only a colon after the closing bracket starts a port: "[::1]" has none, "[::1]:8080" has
    // 8080.
    if (portColon != std::string_view::npos && (close == std::string_view::npos || portColon > close)) {
        hostPart = authority.substr(0, portColon);
        std::string_view digits = authority.substr(portColon + 1);
        if (!digits.empty()) {
            // Five digits at most keep the sum within int before the range check. An empty port,
            // as in "host:", counts as not given.
            if (digits.size() > 5) return std::nullopt;
            int port = 0;
            for (char c : digits) {
                if (!isDigit(c)) return std::nullopt;
                port = port * 10 + (c - '0');
            }
            if (port > 65535) return std::nullopt;
            u.port_ = port;
        }
    }
    u.host_ = lower(hostPart);
    if (!validHost(u.host_)) return std::nullopt;
    const std::size_t hash = rest.find('#');
    if (hash != std::string_view::npos) rest = rest.substr(0, hash);  // fragments never go on the wire
    const std::size_t q = rest.find('?');
    u.path_ = escape(removeDotSegments(rest.substr(0, q)));
    if (u.path_.empty()) u.path_ = "/";
    // The query keeps its leading "?", so toString() can append it as it is.
    if (q != std::string_view::npos) u.query_ = escape(rest.substr(q));
    return u;
}

std::optional<Uri> Uri::resolve(std::string_view ref) const {
    while (!ref.empty() && (ref.front() == ' ' || ref.front() == '\t')) ref.remove_prefix(1);
    while (!ref.empty() && (ref.back() == ' ' || ref.back() == '\t')) ref.remove_suffix(1);
    if (ref.empty()) return *this;
    // A scheme makes the reference absolute.
    const std::size_t firstDelim = ref.find_first_of(":/?#");
    // The colon must come before any slash, question mark or hash: "a/b:c" stays relative, while
    // "b:c" is parsed as absolute and fails for want of "//".
    if (firstDelim != std::string_view::npos && ref[firstDelim] == ':' && firstDelim > 0) return parse(ref);
    if (ref.substr(0, 2) == "//") return parse(scheme_ + ":" + std::string(ref));
    const std::string authority = scheme_ + "://" + (userInfo_.empty() ? "" : userInfo_ + "@") + host_ +
                                  (port_ >= 0 ? ":" + std::to_string(port_) : "");
    std::string_view noFrag = ref.substr(0, ref.find('#'));
    // A reference that is only a fragment, such as "#top", keeps the whole address, query
    // included.
    if (noFrag.empty()) return *this;
    if (noFrag.front() == '?') return parse(authority + path_ + std::string(noFrag));
    if (noFrag.front() == '/') return parse(authority + std::string(noFrag));
    // Merge with the base path (RFC 3986 5.2.3).
    const std::size_t slash = path_.rfind('/');
    // Everything after the last slash is dropped, and so is the base's query. With base path
    // "/a/b", "../c" gives "/a/../c", which parse() reduces to "/c".
    const std::string base = slash == std::string::npos ? "/" : path_.substr(0, slash + 1);
    return parse(authority + base + std::string(noFrag));
}

// Brackets are part of host_ because the textual form needs them; here "[::1]" becomes "::1".
std::string Uri::hostForConnect() const {
    if (host_.size() >= 2 && host_.front() == '[') return host_.substr(1, host_.size() - 2);
    return host_;
}

// A negative port_ means none was given. Schemes other than these two then yield -1, which callers
// must handle.
int Uri::effectivePort() const {
    if (port_ >= 0) return port_;
    if (scheme_ == "http") return 80;
    if (scheme_ == "https") return 443;
    return -1;
}

std::string Uri::toString() const {
    return scheme_ + "://" + (userInfo_.empty() ? "" : userInfo_ + "@") + host_ +
           (port_ >= 0 ? ":" + std::to_string(port_) : "") + path_ + query_;
}

}  // namespace net
