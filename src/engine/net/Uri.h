#pragma once
// Absolute http(s)-style addresses: parsing, escaping and resolving references (RFC 3986).
// The host is kept lower-case and must be a name, an IPv4 address or a bracketed IPv6 address; path and
// query are kept escaped, so control characters, blanks and non-ASCII bytes never reach a request line.
#include <optional>
#include <string>
#include <string_view>

namespace net {

class Uri {
  public:
    // nullopt unless the text is an absolute address with a scheme and a valid host.
    static std::optional<Uri> parse(std::string_view text);

    // The reference (absolute, or relative to this address) as an absolute address; nullopt when the
    // result is not a valid absolute address.
    std::optional<Uri> resolve(std::string_view reference) const;

    const std::string& scheme() const { return scheme_; }  // lower case
    const std::string& host() const { return host_; }      // lower case, brackets kept for IPv6
    // The host without IPv6 brackets, for connecting and certificate checks.
    std::string hostForConnect() const;
    int port() const { return port_; }  // -1 when the address gives none
    // The given port, or 80 for http and 443 for https (-1 for other schemes without one).
    int effectivePort() const;
    const std::string& path() const { return path_; }    // escaped, "/" at least
    const std::string& query() const { return query_; }  // escaped, with its leading '?', or empty
    std::string pathAndQuery() const { return path_ + query_; }
    std::string toString() const;

    bool operator==(const Uri& o) const { return toString() == o.toString(); }

    // Percent-escapes every byte outside the unreserved and reserved sets (and keeps existing escapes).
    static std::string escape(std::string_view text);
    // Appends text escaped as a data string (a query's or a form's key or value): letters, digits and
    // "-._~" as they are, every other byte as "%XX" in upper case, as curl_easy_escape writes it.
    static void appendEscapedData(std::string& out, std::string_view text);

  private:
    std::string scheme_;
    std::string userInfo_;
    std::string host_;
    int port_ = -1;
    std::string path_;
    std::string query_;
};

}  // namespace net
