#pragma once
// The entry point game code uses to send requests of the in-house HTTP client: synchronously, or as a
// routine that runs the exchange on a worker while the main thread polls it once per frame. GET
// requests may use a disk cache ("webclientcache" under the platform cache folder): fresh copies are
// served without traffic, stale ones are revalidated (If-None-Match / If-Modified-Since), and a cached
// copy can stand in for a failed request.
//
// Cache entries are written through temporary files and renames, so a crash mid-write leaves the old
// entry or none, never a half one. File names are SHA-1 digests of the address, so no address can
// name a file outside the cache folder. Static state; the cache steps and callbacks run on the calling
// thread (the main thread for the routine).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/transport/IRequest.h"

namespace Tovrik::HTTP {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

enum ClearCacheFlags : unsigned { All = 1, Expired = 2, Old = 4 };

// (request, isFromCache): isFromCache is true when the response came from the disk cache.
using RequestCompleteHandler = std::function<void(const std::shared_ptr<IRequest>&, bool)>;

class WebClient {
  public:
    struct CacheInfo {
        bool expired = true;
        std::optional<Headers> headers;  // while present at the end of a send, the cached copy is the answer
        DateTime savedTimeStamp{};
        std::string filename;
        std::string metaFilename;
    };

    // Applied to a request whose own time-out is 0 or less (0: no limit).
    static inline float timeout = 0;
    static constexpr const char* META_DATA_SUFFIX = ".metadata";
    static constexpr const char* CACHED_HEADERS_TO_UPDATE[] = {"Date",    "ETag",          "Content-Location",
                                                               "Expires", "Cache-Control", "Vary"};
    static inline float simulatedRequestLatency = 0;
    static inline std::vector<SimulatedRequestResult> simulatedRequestResults;

    static net::Uri AddQueryParametersToUri(const net::Uri& address, const QueryPairs& pairs);
    // Throws std::invalid_argument for an address that is not absolute http(s).
    static net::Uri AddQueryParametersToUri(std::string_view address, const QueryPairs& pairs);
    static std::shared_ptr<IRequest> CreateGet(std::string_view address, const QueryPairs& pairs = {});
    static std::shared_ptr<IRequest> CreatePost(std::string_view address, const QueryPairs& pairs = {});
    static std::shared_ptr<IRequest> CreatePut(std::string_view address, const QueryPairs& pairs = {});
    static std::shared_ptr<IRequest> CreateDelete(std::string_view address, const QueryPairs& pairs = {});

    // Synchronous, on the calling thread; failures are carried by the request, never thrown.
    static std::shared_ptr<IRequest> SendRequest(std::shared_ptr<IRequest> request, bool enableCache = false,
                                                 bool useCacheOnError = false);
    static std::shared_ptr<IRequest> Request(std::shared_ptr<IRequest> request, bool enableCache = false,
                                             bool useCacheOnError = false) {
        return SendRequest(std::move(request), enableCache, useCacheOnError);
    }
    // Starts the send routine on the shared routine runner; the handle can be waited on (isRunning).
    static eng::RoutineId SendRequestAsync(std::shared_ptr<IRequest> request,
                                           RequestCompleteHandler onComplete = {}, bool enableCache = false,
                                           bool useCacheOnError = false);
    static eng::RoutineId RequestAsync(std::shared_ptr<IRequest> request,
                                       RequestCompleteHandler onComplete = {}, bool enableCache = false,
                                       bool useCacheOnError = false) {
        return SendRequestAsync(std::move(request), std::move(onComplete), enableCache, useCacheOnError);
    }
    // The routine itself, for hosts of their own.
    static eng::Routine SendRequestCoroutine(std::shared_ptr<IRequest> request,
                                             RequestCompleteHandler onComplete, bool enableCache,
                                             bool useCacheOnError);

    static void ClearCache(unsigned flags, double olderThanSeconds = 0);

    // The cache folder, made on first use. Throws std::runtime_error ("Unable to get cache path").
    static std::string cachePath();
    // The file name of an address's cached body: 40 upper-case hex digits of SHA-1 of its text.
    static std::string CacheKey(const net::Uri& address);

    static void ApplySimulationParametersToRequest(IRequest& request);

    // The cache steps (public for tests and the asset-bundle download).
    static std::optional<CacheInfo> HandleCacheBeforeRequest(IRequest& request);
    static void HandleCacheAfterRequest(IRequest& request, CacheInfo& cacheInfo, bool useCacheOnError);
    // After a 304: every header of CACHED_HEADERS_TO_UPDATE the response carries replaces the cached
    // values of its name with all of the response's.
    static void UpdateCachedHeaders(Headers& cached, const Headers& response);
    // The cached copy becomes the answer: status 200 "OK", the cached headers and body; state Done.
    static void UseCachedResponse(IRequest& request, const CacheInfo& cacheInfo);

    // Tests: called between the steps of a cache write ("body-written", "meta-removed", "body-renamed",
    // "meta-renamed"), so a test can stop the process there.
    static inline std::function<void(const char* step)> cacheWriteStepForTesting;
    // Tests: forget the remembered cache folder.
    static void ResetCachePathForTesting();

  private:
    static void WriteEntry(const CacheInfo& info, const Headers& headers,
                           const std::optional<std::string>* body);
};

}  // namespace Tovrik::HTTP
