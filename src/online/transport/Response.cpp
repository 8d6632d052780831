#include "online/transport/Response.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/codec/Base64.h"
#include "engine/codec/Digest.h"
#include "engine/core/Log.h"
#include "online/transport/HTTPException.h"
#include "online/transport/ReadFully.h"

namespace Tovrik::HTTP {

const char* ToString(ResponseCategory c) {
    switch (c) {
        case ResponseCategory::Informational:
            return "Informational";
        case ResponseCategory::Successful:
            return "Successful";
        case ResponseCategory::Redirection:
            return "Redirection";
        case ResponseCategory::ClientError:
            return "ClientError";
        case ResponseCategory::ServerError:
            return "ServerError";
        case ResponseCategory::Unknown:
            break;
    }
    return "Unknown";
}

namespace Internal {

namespace {

// Reads through a buffer: the parser takes lines a byte at a time, and one recv() per byte would cost
// a system call each. The connection carries this response alone; whatever follows it is dropped.
class BufferedReader final : public net::Stream {
  public:
    explicit BufferedReader(net::Stream& inner) : inner_(inner) {}
    std::size_t read(char* out, std::size_t n) override {
        if (pos_ == len_) {
            if (n >= sizeof buf_) return inner_.read(out, n);
            len_ = inner_.read(buf_, sizeof buf_);
            pos_ = 0;
            if (len_ == 0) return 0;
        }
        const std::size_t k = std::min(n, len_ - pos_);
        std::memcpy(out, buf_ + pos_, k);
        pos_ += k;
        return k;
    }
    // -1 at the end of the stream.
    int get() {
        if (pos_ == len_) {
            len_ = inner_.read(buf_, sizeof buf_);
            pos_ = 0;
            if (len_ == 0) return -1;
        }
        return static_cast<unsigned char>(buf_[pos_++]);
    }
    void write(const char*, std::size_t) override {}
    void close() override {}
    void abort() override { inner_.abort(); }

  private:
    net::Stream& inner_;
    char buf_[16384];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\v' || s.front() == '\f'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\v' || s.back() == '\f'))
        s.remove_suffix(1);
    return s;
}

HTTPException budgetRefusal() {
    return HTTPException("Response body refused: " + net::ReplyBudget::refusal());
}

struct HeaderBudget {
    std::size_t used = 0;
    std::size_t lines = 0;
};

// Up to a line feed or the end of the stream; carriage returns dropped anywhere; ASCII; untrimmed.
std::string ReadRawLine(BufferedReader& in, const Response::Limits& limits, HeaderBudget& budget,
                        bool* atEnd = nullptr) {
    std::string line;
    bool any = false;
    for (;;) {
        const int c = in.get();
        if (c < 0) break;
        any = true;
        if (++budget.used > limits.maxHeaderBytes) throw HTTPException("Response headers too large");
        if (c == '\n') break;
        if (c == '\r') continue;
        if (line.size() >= limits.maxLineBytes) throw HTTPException("Header line too long in response");
        line += c < 0x80 ? static_cast<char>(c) : '?';
    }
    if (atEnd) *atEnd = !any;
    return line;
}

// The same, trimmed.
std::string ReadHeaderLine(BufferedReader& in, const Response::Limits& limits, HeaderBudget& budget,
                           bool* atEnd = nullptr) {
    return std::string(trim(ReadRawLine(in, limits, budget, atEnd)));
}

// One header line: the name is the trimmed text before the first ':', the value the trimmed rest.
void ReadHeader(std::string_view line, std::string& name, std::string& value) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) throw HTTPException("Invalid header in response");
    name = trim(line.substr(0, colon));
    value = trim(line.substr(colon + 1));
}

// Header lines up to an empty one; each must hold a ':'.
void ReadHeaders(BufferedReader& in, Headers& headers, const Response::Limits& limits, HeaderBudget& budget) {
    std::string name;
    std::string value;
    for (;;) {
        bool atEnd = false;
        const std::string line = ReadHeaderLine(in, limits, budget, &atEnd);
        // Only an empty line ends the headers: a connection that ends first cut them short.
        if (atEnd) throw EndOfStreamException();
        if (line.empty()) return;
        // Each name is looked up among those stored, so the count is bounded as well as the bytes.
        if (++budget.lines > limits.maxHeaderLines) throw HTTPException("Too many headers in response");
        ReadHeader(line, name, value);
        headers.Add(name, value);
    }
}

// Incremental decoding of one coding: gzip (joined members are decoded one after the other, so a body
// split into chunks at any point decodes the same as a whole one) or deflate (one zlib stream).
class GzipDecoder {
  public:
    enum class Format { Gzip, Zlib };
    GzipDecoder(std::size_t maxOut, net::ReplyBudget::Lease* lease, Format format = Format::Gzip)
        : maxOut_(maxOut), lease_(lease), format_(format) {
        if (inflateInit2(&z_, format == Format::Gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK)
            throw InvalidDataException("gzip: could not start");
    }
    ~GzipDecoder() { inflateEnd(&z_); }
    GzipDecoder(const GzipDecoder&) = delete;
    GzipDecoder& operator=(const GzipDecoder&) = delete;

    std::string feed(std::string_view in) {
        std::string out;
        // The output's room drawn on the lease (its last room is the caller's to hold from then on).
        std::size_t counted = 0;
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z_.avail_in = static_cast<uInt>(in.size());
        char block[1024];
        // Input left, or a block filled to its end: zlib may hold more output than there was room for.
        bool more = z_.avail_in > 0;
        while (more) {
            if (ended_) {
                if (z_.avail_in == 0) break;
                // Another member follows; anything that is not one is broken data.
                if (format_ != Format::Gzip)
                    throw InvalidDataException("The deflate data in the response goes on past its end");
                if (inflateReset(&z_) != Z_OK) throw InvalidDataException("gzip: bad member");
                ended_ = false;
            }
            z_.next_out = reinterpret_cast<Bytef*>(block);
            z_.avail_out = sizeof block;
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END &&
                !(r == Z_BUF_ERROR && z_.avail_out == sizeof block && z_.avail_in == 0))
                throw InvalidDataException("The gzip data in the response is corrupt");
            const std::size_t produced = sizeof block - z_.avail_out;
            total_ += produced;
            // cap the total inflated size, not each block: a small body can inflate to gigabytes
            if (total_ > maxOut_)
                throw HTTPException("Response body larger than " + std::to_string(maxOut_) + " bytes");
            // The room the output takes, not its bytes: a bomb's output doubles its room, and holds the
            // old room and the new one while its bytes move.
            if (out.size() + produced > out.capacity()) {
                const std::size_t next = std::max(out.size() + produced, 2 * out.capacity());
                if (lease_ && !lease_->grow(next)) throw budgetRefusal();
                out.reserve(next);
                if (lease_) {
                    if (out.capacity() > next && !lease_->grow(out.capacity() - next)) throw budgetRefusal();
                    lease_->giveBack(counted);
                }
                counted = out.capacity();
            }
            out.append(block, produced);
            if (r == Z_STREAM_END) ended_ = true;
            if (r == Z_BUF_ERROR) break;
            more = z_.avail_in > 0 || z_.avail_out == 0;
        }
        started_ = started_ || !in.empty();
        return out;
    }
    // The data must end at the end of a member.
    void finish() {
        if (started_ && !ended_) throw InvalidDataException("The gzip data in the response is truncated");
    }

  private:
    z_stream z_{};
    std::size_t maxOut_;
    net::ReplyBudget::Lease* lease_;
    Format format_;
    std::size_t total_ = 0;
    bool ended_ = false;
    bool started_ = false;
};

// The codings a header lists, in the order the sender applied them: every value of the header, split
// at commas, lower case, parameters dropped. "identity" (no coding) is left out.
std::vector<std::string> CodingsOf(const Headers& headers, std::string_view name) {
    std::vector<std::string> out;
    for (const std::string& value : headers.GetAll(name)) {
        std::string_view rest = value;
        for (;;) {
            const std::size_t comma = rest.find(',');
            std::string_view item = rest.substr(0, comma);
            item = trim(item.substr(0, item.find(';')));
            std::string coding(item);
            for (char& c : coding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!coding.empty() && coding != "identity") out.push_back(std::move(coding));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    return out;
}

bool Decodable(const std::string& coding) {
    return coding == "gzip" || coding == "x-gzip" || coding == "deflate";
}

// Undoes codings (listed in the order they were applied) as the data arrives, the last one first.
class CodingChain {
  public:
    CodingChain(const std::vector<std::string>& codings, std::size_t maxOut, net::ReplyBudget::Lease* lease) {
        for (auto it = codings.rbegin(); it != codings.rend(); ++it)
            stages_.push_back(std::make_unique<GzipDecoder>(
                maxOut, lease, *it == "deflate" ? GzipDecoder::Format::Zlib : GzipDecoder::Format::Gzip));
    }
    std::string feed(std::string data) {
        for (auto& stage : stages_) data = stage->feed(data);
        return data;
    }
    // The data must end where each coding does.
    void finish() {
        for (auto& stage : stages_) stage->finish();
    }
    // The whole data at once.
    std::string all(std::string data) {
        data = feed(std::move(data));
        finish();
        return data;
    }

  private:
    std::vector<std::unique_ptr<GzipDecoder>> stages_;
};

// The body length the headers give, nullopt without one. Every value listed (a repeated header, or
// one such as "5, 5") must be the same run of digits; any other text is no length at all, and reading
// on would take the body for something it is not.
std::optional<uint64_t> ContentLengthOf(const Headers& headers) {
    if (!headers.Contains("Content-Length")) return std::nullopt;
    std::optional<uint64_t> length;
    for (const std::string& value : headers.GetAll("Content-Length")) {
        std::string_view rest = value;
        for (;;) {
            const std::size_t comma = rest.find(',');
            const std::string_view item = trim(rest.substr(0, comma));
            uint64_t n = 0;
            const auto r = std::from_chars(item.data(), item.data() + item.size(), n);
            const bool digits = !item.empty() && std::all_of(item.begin(), item.end(),
                                                             [](char c) { return c >= '0' && c <= '9'; });
            if (digits && r.ec == std::errc::result_out_of_range)
                throw std::overflow_error("Arithmetic operation resulted in an overflow (Content-Length " +
                                          std::string(item.substr(0, 40)) + ")");
            if (!digits || r.ec != std::errc() || (length && *length != n))
                throw HTTPException("Invalid Content-Length in response: \"" + value.substr(0, 64) + "\"");
            length = n;
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    if (!length) throw HTTPException("Invalid Content-Length in response: empty");
    return length;
}

std::string latin1ToUtf8(std::string_view in) {
    std::string out;
    for (unsigned char c : in) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

Response::Response() = default;
Response::Response(Headers headers, std::optional<std::string> body)
    : bytes_(std::move(body)), headers_(std::move(headers)) {}
Response::Response(int status, std::string message, Headers headers, std::optional<std::string> body)
    : status_(status), message_(std::move(message)), bytes_(std::move(body)), headers_(std::move(headers)) {}

ResponseCategory Response::category() const {
    const int q = status_ / 100;
    return q >= 1 && q <= 5 ? static_cast<ResponseCategory>(q) : ResponseCategory::Unknown;
}

std::string Response::ToString() const {
    return ContentAsString(bytes_, headers_).value_or("");
}

std::optional<std::string> Response::ContentAsString(const std::optional<std::string>& bytes,
                                                     const Headers& headers) {
    if (!bytes) return std::nullopt;
    const auto& ct = headers.contentType();
    auto it = ct.find("charset");
    std::string cs = it == ct.end() ? "" : it->second;
    if (cs.size() >= 2 && cs.front() == '"' && cs.back() == '"') cs = cs.substr(1, cs.size() - 2);
    for (char& c : cs) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (cs == "iso-8859-1" || cs == "latin1" || cs == "latin-1") return latin1ToUtf8(*bytes);
    if (cs == "us-ascii" || cs == "ascii") {
        std::string out = *bytes;
        for (char& c : out)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return out;
    }
    return *bytes;
}

std::optional<std::string> Response::TakeChunk() {
    std::lock_guard lock(chunksLock_);
    if (!chunks_ || chunks_->empty()) return std::nullopt;
    std::string c = std::move(chunks_->front());
    chunks_->pop_front();
    return c;
}

void Response::appendChunk(std::string data) {
    std::lock_guard lock(chunksLock_);
    chunks_->push_back(std::move(data));
}

void Response::LogWarning(const std::string& msg) {
    eng::Log::warning("[Response] " + msg);
}

std::string Response::UnZip(std::string_view data, std::size_t maxOut, net::ReplyBudget::Lease* lease) {
    GzipDecoder d(maxOut, lease);
    std::string out = d.feed(data);
    d.finish();
    return out;
}

void Response::ReadFromStream(net::Stream& stream, bool ignoreContentMD5, bool noBody) {
    ReadFromStream(stream, ignoreContentMD5, noBody, Limits{});
}

void Response::ReadFromStream(net::Stream& stream, bool ignoreContentMD5, bool noBody, const Limits& limits) {
    BufferedReader in(stream);
    HeaderBudget budget;
    // What this body holds while it is read, against the bound of every reply in flight.
    net::ReplyBudget::Lease lease;
    auto take = [&](std::size_t n) {
        if (!lease.grow(n)) throw budgetRefusal();
    };

    // 1. Status line and 2. headers, past every interim (1xx) answer: a 103 Early Hints or an unasked
    // 100 Continue comes before the final answer on the same connection and says nothing about it.
    std::vector<std::string_view> fields;
    std::string statusLine;
    for (bool first = true;; first = false) {
        bool empty = false;
        statusLine = ReadHeaderLine(in, limits, budget, &empty);
        if (empty)
            throw HTTPException(first ? "No response: the connection closed before a status line"
                                      : "No response: the connection closed after an interim answer");
        fields.clear();
        std::string_view rest = statusLine;
        for (;;) {
            const std::size_t sp = rest.find(' ');
            fields.push_back(rest.substr(0, sp));
            if (sp == std::string_view::npos) break;
            rest.remove_prefix(sp + 1);
        }
        // The second field is a decimal integer; the first is not checked.
        if (fields.size() < 2) throw HTTPException("Bad Status Code in response");
        const std::string_view f = fields[1];
        int32_t code = 0;
        const auto [end, err] = std::from_chars(f.data(), f.data() + f.size(), code);
        if (f.empty() || err != std::errc() || end != f.data() + f.size())
            throw HTTPException("Bad Status Code in response");
        status_ = code;
        message_.clear();
        for (std::size_t i = 2; i < fields.size(); ++i) {
            if (i > 2) message_ += ' ';
            message_ += fields[i];
        }
        headers_.Clear();
        ReadHeaders(in, headers_, limits, budget);
        if (status_ < 100 || status_ >= 200) break;
        // The connection would go on in another protocol; no request here asks for one.
        if (status_ == 101) throw HTTPException("Unexpected 101 Switching Protocols in response");
    }

    // Answers that never carry a body: reading on would wait for data that will not come.
    if (noBody || status_ == 204 || status_ == 304) {
        bytes_ = std::string();
        return;
    }

    // The framing and the codings, checked before any of the body is read. Chunked framing is the
    // last transfer coding or not there at all; the codings applied before it, then the content
    // codings, are undone in turn. A coding this reader cannot undo fails the answer rather than hand
    // the caller bytes it would take for the body.
    std::vector<std::string> transfer = CodingsOf(headers_, "Transfer-Encoding");
    const bool hasTransferCoding = !transfer.empty();
    const bool chunked = hasTransferCoding && transfer.back() == "chunked";
    if (chunked) transfer.pop_back();
    const std::vector<std::string> content = CodingsOf(headers_, "Content-Encoding");
    for (const std::string& c : transfer) {
        if (c == "chunked")
            throw HTTPException("Invalid Transfer-Encoding in response: chunked must be the last coding");
        if (!Decodable(c))
            throw HTTPException("Unsupported Transfer-Encoding in response: \"" + c.substr(0, 40) + "\"");
    }
    for (const std::string& c : content)
        if (!Decodable(c))
            throw HTTPException("Unsupported Content-Encoding in response: \"" + c.substr(0, 40) + "\"");
    // A length beside a transfer coding is overridden by it.

    // 3. Chunked body.
    if (chunked) {
        {
            std::lock_guard lock(chunksLock_);
            chunks_.emplace();
        }
        std::optional<CodingChain> decoder;
        // In the order applied: the content codings by the origin, then the transfer codings.
        std::vector<std::string> codings = content;
        codings.insert(codings.end(), transfer.begin(), transfer.end());
        if (!codings.empty()) decoder.emplace(codings, limits.maxBodyBytes, &lease);
        std::size_t total = 0;
        for (;;) {
            bool atEnd = false;
            std::string line = ReadHeaderLine(in, limits, budget, &atEnd);
            if (atEnd) throw EndOfStreamException();                // cut before the last chunk
            budget.used -= std::min(budget.used, line.size() + 2);  // size lines are not headers
            std::string_view sizeText = line;
            // Chunk extensions (";name=value") carry nothing we use.
            if (const std::size_t semi = sizeText.find(';'); semi != std::string_view::npos)
                sizeText = trim(sizeText.substr(0, semi));
            uint32_t size = 0;
            auto r = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
            if (sizeText.empty() || r.ec != std::errc() || r.ptr != sizeText.data() + sizeText.size())
                throw std::invalid_argument("Bad chunk size in response: \"" + line.substr(0, 32) + "\"");
            if (size == 0) break;
            total += size;
            if (total > limits.maxBodyBytes)
                throw HTTPException("Response body larger than " + std::to_string(limits.maxBodyBytes) +
                                    " bytes");
            // Each chunk is a string of its own in the list: the string's and the list's room count too,
            // or an endless stream of one-byte chunks would hold many times what it is charged.
            take(size + sizeof(std::string) + 32);
            std::string data(size, '\0');
            ReadFully(in, data.data(), size);
            appendChunk(decoder ? decoder->feed(std::move(data)) : std::move(data));
            char crlf[2];
            ReadFully(in, crlf, 2);
        }
        if (decoder) decoder->finish();
        appendChunk(std::string());  // the end marker
        ReadHeaders(in, headers_, limits, budget);
        std::string body;
        {
            std::lock_guard lock(chunksLock_);
            std::size_t joined = 0;
            for (const std::string& c : *chunks_) joined += c.size();
            take(joined);  // the joined copy stands beside the chunks
            body.reserve(joined);
            for (const std::string& c : *chunks_) body += c;
        }
        bytes_ = std::move(body);
        return;
    }

    // 4. Length-delimited body, or (without any length, or with a transfer coding other than chunked)
    // everything up to the end of the connection.
    std::string body;
    if (const auto length = hasTransferCoding ? std::optional<uint64_t>() : ContentLengthOf(headers_)) {
        const uint64_t n = *length;
        if (n > 0) {
            if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                throw std::overflow_error("Arithmetic operation resulted in an overflow (Content-Length " +
                                          std::to_string(n) + ")");
            if (static_cast<uint64_t>(n) > limits.maxBodyBytes)
                throw HTTPException("Response body larger than " + std::to_string(limits.maxBodyBytes) +
                                    " bytes");
            take(static_cast<std::size_t>(n));
            body.resize(static_cast<std::size_t>(n));
            ReadFully(in, body.data(), body.size());
        }
    } else {
        char block[16384];
        for (;;) {
            const std::size_t k = in.read(block, sizeof block);
            if (k == 0) break;
            if (body.size() + k > limits.maxBodyBytes)
                throw HTTPException("Response body larger than " + std::to_string(limits.maxBodyBytes) +
                                    " bytes");
            // The room the body takes, not its bytes: while it moves to a larger room it holds both.
            if (body.size() + k > body.capacity()) {
                const std::size_t room = body.capacity();
                const std::size_t next = std::max(body.size() + k, 2 * room + sizeof block);
                take(next);
                body.reserve(next);
                if (body.capacity() > next) take(body.capacity() - next);
                lease.giveBack(room);
            }
            body.append(block, k);
        }
    }
    if (!transfer.empty()) body = CodingChain(transfer, limits.maxBodyBytes, &lease).all(std::move(body));
    const std::string md5 = headers_.Get("Content-MD5");
    if (!md5.empty()) {
        const auto digest = codec::md5(body);
        if (codec::base64Encode(
                std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) != md5) {
            if (!ignoreContentMD5) throw HTTPException("Content-MD5 digest mismatch. Data is corrupted.");
            LogWarning("Content-MD5 digest mismatch. Data is corrupted.");
        }
    }
    bytes_ = content.empty() ? std::move(body)
                             : CodingChain(content, limits.maxBodyBytes, &lease).all(std::move(body));
}

}  // namespace Internal
}  // namespace Tovrik::HTTP
