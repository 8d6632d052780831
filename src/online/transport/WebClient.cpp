/*
 * Creates requests with query parameters and sends them, optionally through a disk cache for GET.
 * An entry is a body file named by a hash of the address, plus a metadata file with the save time
 * and response headers. HandleCacheBeforeRequest either finds a fresh entry or makes the request
 * conditional, and HandleCacheAfterRequest then stores or refreshes the entry. Between these steps
 * CacheInfo carries the decision: if its headers are still set at the end, UseCachedResponse
 * answers from disk. SendRequest and SendRequestCoroutine follow this same path, the second one
 * waiting frame by frame.
 */
#include "online/transport/WebClient.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "data/device/DeviceUtility.h"
#include "data/store/Checksum.h"
#include "data/store/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetClock.h"
#include "framework/core/CoroutineUtil.h"
#include "framework/text/StringUtility.h"
#include "online/transport/HTTPFactory.h"
#include "online/transport/Response.h"

namespace Tovrik::HTTP {

namespace fs = std::filesystem;

namespace {

// Guards _cachePath, which is empty until cachePath() first succeeds.
std::mutex gPathMutex;
std::string _cachePath;

DateTime now() {
    return std::chrono::system_clock::now();
}

std::optional<std::string> readFile(const std::string& path) {
    try {
        return Tovrik::Common::FileUtil::ReadAllBytes(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads a metadata file: the save time and the headers. Throws on any damage.
std::pair<DateTime, Headers> readMeta(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no metadata");
    unsigned char b[8];
    if (!in.read(reinterpret_cast<char*>(b), 8)) throw std::runtime_error("truncated metadata");
    uint64_t u = 0;
    // The time is stored lowest byte first, so the loop starts at the last byte: 2c 01 followed by
    // six zero bytes gives 0x012c, or 300 seconds.
    for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
    const auto seconds = static_cast<int64_t>(u);
    // Damaged files can hold any 64-bit value, so the range is checked before the conversion to a
    // clock time.
    if (seconds < -62135596800LL || seconds > 253402300799LL) throw std::runtime_error("bad metadata time");
    Headers h;
    h.ReadFrom(in);
    return {std::chrono::system_clock::from_time_t(static_cast<std::time_t>(seconds)), std::move(h)};
}

// Writes the layout readMeta expects: eight time bytes, then the headers. The two must change
// together, or existing entries become unreadable.
std::string metaBytes(DateTime saved, const Headers& headers) {
    std::ostringstream out(std::ios::binary);
    const auto seconds = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(saved.time_since_epoch()).count());
    for (int i = 0; i < 8; ++i) out.put(static_cast<char>((seconds >> (8 * i)) & 0xff));
    headers.WriteTo(out);
    return out.str();
}

// Writes the bytes to a temporary file beside the target; answers its path. The entry's body and
// metadata are renamed into place together afterwards, so a stop never leaves a body with the other
// response's headers.
std::string writeTemp(const std::string& target, std::string_view bytes) {
    // The temporary file lies in the target's own folder so that the later rename stays within one
    // file system.
    const std::string tmp = target + ".tmp";
    try {
        Tovrik::Common::FileUtil::WriteAllBytes(tmp, bytes);
    } catch (const std::exception&) {
        // The error_code form of remove does not throw, so the caller receives the original write
        // error.
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
    return tmp;
}

void step(const char* name) {
    if (WebClient::cacheWriteStepForTesting) WebClient::cacheWriteStepForTesting(name);
}

bool expiresInFuture(const Headers& h) {
    // The fallback is the earliest possible time, so headers for which Get returns it count as
    // expired.
    return h.Get("Expires", DateTime::min(), false) > now();
}

}  // namespace

net::Uri WebClient::AddQueryParametersToUri(const net::Uri& address, const QueryPairs& pairs) {
    if (pairs.empty()) return address;
    std::string query = address.query().size() > 1 ? address.query().substr(1) + "&" : "";
    bool first = true;
    for (const auto& [k, v] : pairs) {
        if (!first) query += '&';
        first = false;
        net::Uri::appendEscapedData(query, k);
        query += '=';
        net::Uri::appendEscapedData(query, v);
    }
    std::string text = address.toString();
    // The old query is cut off by its length, counted from the end of the text, and the merged one
    // takes its place.
    text = text.substr(0, text.size() - address.query().size()) + "?" + query;
    auto u = net::Uri::parse(text);
    if (!u) throw std::invalid_argument("Invalid URI: " + text.substr(0, 200));
    return *u;
}

net::Uri WebClient::AddQueryParametersToUri(std::string_view address, const QueryPairs& pairs) {
    auto u = net::Uri::parse(address);
    if (!u) throw std::invalid_argument("Invalid URI: " + std::string(address.substr(0, 200)));
    return AddQueryParametersToUri(*u, pairs);
}

std::shared_ptr<IRequest> WebClient::CreateGet(std::string_view a, const QueryPairs& p) {
    return HTTPFactory::CreateRequest("GET", AddQueryParametersToUri(a, p));
}
std::shared_ptr<IRequest> WebClient::CreatePost(std::string_view a, const QueryPairs& p) {
    return HTTPFactory::CreateRequest("POST", AddQueryParametersToUri(a, p));
}
std::shared_ptr<IRequest> WebClient::CreatePut(std::string_view a, const QueryPairs& p) {
    return HTTPFactory::CreateRequest("PUT", AddQueryParametersToUri(a, p));
}
std::shared_ptr<IRequest> WebClient::CreateDelete(std::string_view a, const QueryPairs& p) {
    return HTTPFactory::CreateRequest("DELETE", AddQueryParametersToUri(a, p));
}

std::string WebClient::cachePath() {
    std::lock_guard lock(gPathMutex);
    if (_cachePath.empty()) {
        std::string base;
        try {
            base = Plugins::DeviceUtility::DeviceUtility::GetCachePath();
        } catch (const std::exception&) {
        }
        // A failed lookup is not remembered, so the next call tries again.
        // HandleCacheBeforeRequest turns this exception into a request without caching.
        if (base.empty()) throw std::runtime_error("Unable to get cache path");
        _cachePath = (fs::path(base) / "webclientcache").string();
    }
    // Runs on every call, not just the first, so a folder deleted while the process runs is made
    // again; an existing one is no error.
    fs::create_directories(_cachePath);
    return _cachePath;
}

void WebClient::ResetCachePathForTesting() {
    std::lock_guard lock(gPathMutex);
    _cachePath.clear();
}

// Hashing the whole address gives a name without characters a file system might refuse, and
// addresses that differ only in their query get separate entries. The method is not part of the
// key because only GET reaches the cache.
std::string WebClient::CacheKey(const net::Uri& address) {
    return Tovrik::Common::StringUtility::ToHexString(Checksum::ComputeSHA1(address.toString()), false);
}

// Values set on the request win; the class-wide ones only fill in a latency that is not positive
// or an empty result list.
void WebClient::ApplySimulationParametersToRequest(IRequest& request) {
    if (request.simulatedRequestLatency() <= 0) request.setSimulatedRequestLatency(simulatedRequestLatency);
    if (request.simulatedRequestResults().empty())
        request.setSimulatedRequestResults(simulatedRequestResults);
}

// Returns nullopt when the cache takes no part, so nothing is stored afterwards either. Otherwise
// the result names the entry's files, and its headers are set only if a stored entry was readable.
std::optional<WebClient::CacheInfo> WebClient::HandleCacheBeforeRequest(IRequest& request) {
    std::string method = request.method();
    for (char& c : method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (method != "GET") return std::nullopt;
    try {
        CacheInfo info;
        const std::string folder = cachePath();
        const std::string key = CacheKey(request.uri());
        info.filename = (fs::path(folder) / key).string();
        info.metaFilename = info.filename + META_DATA_SUFFIX;
        if (fs::exists(info.filename)) {
            try {
                auto [saved, headers] = readMeta(info.metaFilename);
                info.savedTimeStamp = saved;
                info.headers = std::move(headers);
            } catch (const std::exception&) {
                info.headers.reset();  // unreadable: the request goes out unconditionally
            }
            if (info.headers) {
                if (expiresInFuture(*info.headers)) {
                    // The only place that clears expired: the caller then answers from disk
                    // without contacting the server.
                    info.expired = false;
                    return info;
                }
                // The stored validators let the server answer 304 without a body if nothing
                // changed. Without readable headers they are left out, since there would be no
                // usable entry for a 304 to confirm.
                const std::string etag = info.headers->Get("ETag");
                if (!etag.empty()) request.headers().Set("If-None-Match", etag);
                const std::string modified = info.headers->Get("Last-Modified");
                if (!modified.empty()) request.headers().Set("If-Modified-Since", modified);
            }
        }
        return info;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A null body pointer means that only the headers change, as after a 304. A pointer to an empty
// optional means a response without a body, which is stored as an empty file.
void WebClient::WriteEntry(const CacheInfo& info, const Headers& headers,
                           const std::optional<std::string>* body) {
    const std::string meta = metaBytes(now(), headers);
    if (!body) {
        // Only the headers change: one rename replaces them whole.
        const std::string tmp = writeTemp(info.metaFilename, meta);
        step("meta-written");
        fs::rename(tmp, info.metaFilename);
        step("meta-renamed");
        return;
    }
    const std::string bodyTmp = writeTemp(info.filename, body->has_value() ? std::string_view(**body) : "");
    step("body-written");
    std::string metaTmp;
    // Both temporary files must exist before the old entry is touched. If the second cannot be
    // written, the first is removed and the old entry stays as it was.
    try {
        metaTmp = writeTemp(info.metaFilename, meta);
    } catch (...) {
        std::error_code ec;
        fs::remove(bodyTmp, ec);
        throw;
    }
    // Without its metadata an entry is never served, so the old one is withdrawn first and the new one
    // counts only once its metadata is in place: a crash in between leaves no entry, never a mix.
    std::error_code ec;
    // A first store has no old metadata, so a failure to remove it is not treated as an error
    // here.
    fs::remove(info.metaFilename, ec);
    step("meta-removed");
    fs::rename(bodyTmp, info.filename);
    step("body-renamed");
    fs::rename(metaTmp, info.metaFilename);
    step("meta-renamed");
}

// Decides through info.headers what the caller delivers: still set means the cached entry, reset
// means the request's own outcome. Errors and time-outs keep the headers only with
// useCacheOnError, and then only if an entry was read beforehand.
void WebClient::HandleCacheAfterRequest(IRequest& request, CacheInfo& info, bool useCacheOnError) {
    if (!info.expired) return;
    // A time-out or cancel leaves no response (the exchange stores none after it), so a partial body
    // can never be stored here.
    const std::shared_ptr<IResponse> response =
        request.state() == RequestState::Done ? request.response() : nullptr;
    if (!response) {
        if (!useCacheOnError) info.headers.reset();
        return;
    }
    const Headers& h = response->headers();
    // Without a future Expires, an ETag or a Last-Modified date, an entry could be neither served
    // nor revalidated later, so it is not worth storing.
    const bool cacheable = expiresInFuture(h) || !h.Get("ETag").empty() || !h.Get("Last-Modified").empty();
    try {
        if (response->status() == 304) {
            if (info.headers) {
                // The headers in memory are updated before the write, so the cached response is
                // served with the new values even if storing them fails.
                UpdateCachedHeaders(*info.headers, h);
                WriteEntry(info, *info.headers, nullptr);
            }
        } else if (response->status() == 200) {
            // Reset before the write, so the fresh response is delivered even when WriteEntry
            // throws.
            info.headers.reset();
            if (cacheable) WriteEntry(info, h, &response->bytes());
        } else if (!useCacheOnError) {
            info.headers.reset();
        }
    } catch (const std::exception& e) {
        // A cache that cannot be written only costs the next send a full request.
        eng::Log::warning(std::string("[WebClient] Could not store a cache entry: ") + e.what());
    }
}

// Takes over only the listed headers that the 304 really carries; all others keep their stored
// values. GetAll and SetAll are used so that a repeated header keeps each of its values.
void WebClient::UpdateCachedHeaders(Headers& cached, const Headers& response) {
    for (const char* name : CACHED_HEADERS_TO_UPDATE)
        if (response.Contains(name)) cached.SetAll(name, response.GetAll(name));
}

// Requires info.headers to be set, as it is dereferenced unchecked. The request ends as a finished
// 200, whatever it held before, so callers never see the 304 or the error behind a cached answer.
void WebClient::UseCachedResponse(IRequest& request, const CacheInfo& info) {
    std::optional<std::string> body = readFile(info.filename);
    // WriteEntry stores a missing body as an empty file, so an empty file is turned back into no
    // body.
    if (body && body->empty()) body.reset();
    request.setResponse(HTTPFactory::CreateResponse(200, "OK", *info.headers, std::move(body)));
    request.setState(RequestState::Done);
}

std::shared_ptr<IRequest> WebClient::SendRequest(std::shared_ptr<IRequest> request, bool enableCache,
                                                 bool useCacheOnError) {
    std::optional<CacheInfo> info;
    if (enableCache) {
        info = HandleCacheBeforeRequest(*request);
        if (info && !info->expired) {
            UseCachedResponse(*request, *info);
            return request;
        }
    }
    // The class-wide timeout applies only when the request has no positive one of its own.
    if (request->timeout() <= 0) request->setTimeout(timeout);
    request->FetchResponse();
    if (info) {
        HandleCacheAfterRequest(*request, *info, useCacheOnError);
        // Headers that survived HandleCacheAfterRequest replace the response just received: after
        // a 304 the caller gets the stored body with status 200.
        if (info->headers) UseCachedResponse(*request, *info);
    }
    return request;
}

// The parameters are taken by value because the coroutine resumes in later frames, when references
// to the caller's objects could be dangling.
eng::Routine WebClient::SendRequestCoroutine(std::shared_ptr<IRequest> request,
                                             RequestCompleteHandler onComplete, bool enableCache,
                                             bool useCacheOnError) {
    std::optional<CacheInfo> info;
    bool fresh = false;
    if (enableCache) {
        info = HandleCacheBeforeRequest(*request);
        fresh = info && !info->expired;
    }
    if (!fresh) {
        if (request->timeout() <= 0) request->setTimeout(timeout);
        const float limit = request->timeout();
        const double started = net::NetClock::nowSeconds();
        request->FetchResponseAsync();
        while (!request->isFinished()) {
            // The limit is checked once per frame, so a time-out can be noticed up to a frame
            // late. If neither the request nor the class sets a positive timeout, this loop has no
            // limit of its own.
            if (limit > 0 && net::NetClock::secondsSince(started) > limit) {
                // The state is set before the cache step, which then sees no finished response.
                // With useCacheOnError a stored entry can still answer, and the state becomes Done
                // again.
                request->setState(RequestState::TimedOut);
                break;
            }
            co_yield eng::NextFrame{};
        }
        if (info) HandleCacheAfterRequest(*request, *info, useCacheOnError);
    }
    // True for a fresh hit, a confirmed 304 and a fallback after an error alike; the handler
    // cannot tell these apart by the flag.
    const bool isFromCache = info && info->headers.has_value();
    if (isFromCache) UseCachedResponse(*request, *info);
    if (onComplete) onComplete(request, isFromCache);
}

eng::RoutineId WebClient::SendRequestAsync(std::shared_ptr<IRequest> request,
                                           RequestCompleteHandler onComplete, bool enableCache,
                                           bool useCacheOnError) {
    return Common::CoroutineUtil::StartCoroutine(
        SendRequestCoroutine(std::move(request), std::move(onComplete), enableCache, useCacheOnError));
}

void WebClient::ClearCache(unsigned flags, double olderThanSeconds) {
    std::string folder;
    {
        std::lock_guard lock(gPathMutex);
        // Copied under the lock so that the slow file work below does not hold up cachePath().
        folder = _cachePath;
    }
    if (folder.empty()) {
        // Named, not made: with no cache folder on disk there is nothing to clear.
        try {
            const std::string base = Plugins::DeviceUtility::DeviceUtility::GetCachePath();
            if (base.empty()) return;
            folder = (fs::path(base) / "webclientcache").string();
        } catch (const std::exception&) {
            return;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    // The names are collected first because removing files during a directory iteration leaves it
    // unspecified whether the iterator still sees them.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) return;
    // All takes precedence over the other flags and removes every regular file listed, including
    // leftover temporary files and bodies without metadata.
    if (flags & ClearCacheFlags::All) {
        for (const auto& f : files) fs::remove(f, ec);
        return;
    }
    for (const auto& f : files) {
        const std::string name = f.string();
        // Entries are found through their metadata, which holds both the save time and the expiry.
        // With Old and a limit of 3600, an entry saved 4000 seconds ago goes; one saved 100
        // seconds ago stays unless Expired is also set and its Expires has passed.
        if (!name.ends_with(META_DATA_SUFFIX)) continue;
        try {
            auto [saved, headers] = readMeta(name);
            bool remove = false;
            if ((flags & ClearCacheFlags::Old) &&
                std::chrono::duration<double>(now() - saved).count() > olderThanSeconds)
                remove = true;
            else if ((flags & ClearCacheFlags::Expired) && !expiresInFuture(headers))
                remove = true;
            if (remove) {
                // The metadata goes first, as in WriteEntry. If that throws, the body is left
                // alone too and the entry stays whole.
                fs::remove(f);
                fs::remove(name.substr(0, name.size() - std::strlen(META_DATA_SUFFIX)));
            }
        } catch (const std::exception&) {
            // one damaged entry does not stop the clearing
        }
    }
}

}  // namespace Tovrik::HTTP
