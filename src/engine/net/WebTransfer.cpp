#include "engine/net/WebTransfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/Reach.h"
#include "engine/net/ReplyBudget.h"
#include "engine/net/Uri.h"
#include "engine/net/X509Store.h"

namespace net {

struct WebTransfer::State {
    // Written by the worker only (before the completion is posted).
    std::string url;
    std::string postBody;
    bool isPost = false;
    Headers headers;
    TransferOptions options;
    // The roots an https transfer trusts (null: libcurl's own bundle); set on the main thread before
    // the worker gets the state.
    std::shared_ptr<const X509Store> anchors;
    std::string received;
    // What `received` holds against the process's bound for replies in flight; given back at the end.
    ReplyBudget::Lease lease;
    std::string failure;
    long httpStatus = 0;
    std::atomic<float> progress{0.0f};
    char curlError[CURL_ERROR_SIZE] = {};
    // The error text the worker makes at the end; handed to `error` (by swap) when applied.
    std::string failureText;
    // Holds the state while its completion waits in the main thread's queue: the queued task carries
    // only a pointer, which fits a task's own room (a captured shared pointer or texts take a heap block).
    // A completion dropped unrun (MainThreadQueue::clear, tests) leaves its state to the process.
    std::shared_ptr<State> queued;

    // Main-thread view, filled when the completion is applied.
    bool done = false;
    std::string error;
    long status = 0;
    bool unreachable = false;
    std::string text;
    std::function<void(const WebTransfer&)> onDone;
    WebTransfer* owner = nullptr;  // the live handle, cleared by its destructor (main thread)
};

namespace {

std::atomic<int64_t> gDefaultTimeoutMs{60000};
std::atomic<int> gInFlight{0};
// Main thread only (observeCompletions).
std::function<void(const WebTransfer::Completion&)> gObserver;

// The headers every transfer carries besides its own (setCommonHeaders); the worker copies them when
// the version moves on, so the transfers it starts meanwhile take no lock.
std::mutex gCommonMutex;
Headers gCommon;
std::atomic<std::uint64_t> gCommonVersion{0};

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool names(const Headers& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return sameName(h.first, name); });
}

// Main thread only.
std::function<std::shared_ptr<const X509Store>()>& trustAnchorsProvider() {
    static std::function<std::shared_ptr<const X509Store>()> provider;
    return provider;
}

std::shared_ptr<const X509Store> anchorsFor(std::string_view url) {
    const auto& provider = trustAnchorsProvider();
    if (!provider || url.size() < 6) return nullptr;
    const std::string_view scheme = url.substr(0, 6);
    const bool https = std::equal(scheme.begin(), scheme.end(), "https:", [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
    return https ? provider() : nullptr;
}

// libcurl's hook on each new TLS connection's OpenSSL context: the connection checks the peer against
// the installed anchors instead of the bundle libcurl loaded. The context takes its own reference.
CURLcode useAnchors(CURL*, void* sslContext, void* user) {
    const auto* st = static_cast<const WebTransfer::State*>(user);
    if (st->anchors) SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), st->anchors->native());
    return CURLE_OK;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* st = static_cast<WebTransfer::State*>(user);
    const size_t n = size * count;
    if (st->received.size() + n > st->options.maxBodyBytes) {
        st->failure = "reply larger than " + std::to_string(st->options.maxBodyBytes) + " bytes";
        return 0;  // aborts the transfer with a write error
    }
    // Counted after decoding: libcurl hands over inflated bytes, so a gzip bomb is counted as it grows.
    // The lease holds the buffer's room, not its bytes: the buffer grows here by doubling (up to the
    // reply's cap), and while it moves to the larger room it holds the old room and the new together.
    std::string& buffer = st->received;
    const std::size_t need = buffer.size() + n;
    const std::size_t room = buffer.capacity();
    if (st->lease.held() < room && !st->lease.grow(room - st->lease.held())) {
        st->failure = "reply refused: " + ReplyBudget::refusal();
        return 0;
    }
    if (need > room) {
        const std::size_t next =
            std::max(need, std::min(std::max<std::size_t>(room * 2, 16u << 10), st->options.maxBodyBytes));
        if (!st->lease.grow(next)) {
            st->failure = "reply refused: " + ReplyBudget::refusal();
            return 0;
        }
        buffer.reserve(next);
        // The old room is free again; the new one may be larger than asked (the library's own growth).
        const std::size_t held = st->lease.held(), now = buffer.capacity();
        if (now <= held) {
            st->lease.giveBack(held - now);
        } else if (!st->lease.grow(now - held)) {
            st->failure = "reply refused: " + ReplyBudget::refusal();
            return 0;
        }
    }
    buffer.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* st = static_cast<WebTransfer::State*>(user);
    if (dlTotal > 0)
        st->progress.store(std::min(1.0f, static_cast<float>(dlNow) / static_cast<float>(dlTotal)));
    return 0;
}

// application/x-www-form-urlencoded, written into a kept buffer.
void encodeFormInto(FormView form, std::string& body) {
    body.clear();
    bool first = true;
    for (const auto& [key, value] : form) {
        if (!first) body += '&';
        first = false;
        Uri::appendEscapedData(body, key);
        body += '=';
        Uri::appendEscapedData(body, value);
    }
}

// A new state's room for the worker's error text: libcurl's description, ": " and its error buffer.
constexpr std::size_t kFailureRoom = CURL_ERROR_SIZE + 96;
// Buffers kept for the next transfer on a slot up to this size; a larger reply's is let go.
constexpr std::size_t kKeptBufferLimit = 1u << 20;
// The longest a kept connection may stand idle and still carry the next request.
constexpr long kReuseIdleSeconds = 4;

void releaseIfLarge(std::string& buffer) {
    if (buffer.capacity() > kKeptBufferLimit) std::string().swap(buffer);
    buffer.clear();
}

// Applies a finished transfer on the main thread (the queued task's body).
void complete(WebTransfer::State* raw);

// One worker thread driving a multi handle. Lives for the process; joined at exit.
class Worker {
  public:
    static Worker& instance() {
        static Worker worker;
        return worker;
    }
    // The worker when it was made, else null (stopping one must not make it).
    static Worker* made() { return made_.load(); }

    // Ends the thread (the transfers running are dropped) and joins it; later transfers wait unrun.
    void stop() {
        stopping_.store(true);
        curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
    }

    void submit(std::shared_ptr<WebTransfer::State> st) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(st));
        }
        curl_multi_wakeup(multi_);
    }

  private:
    // Room kept in the worker's lists: more transfers than this at once grow them, once.
    static constexpr std::size_t kListRoom = 32;

    static constexpr long kMaxConnectionsPerHost = 6;
    static constexpr long kMaxConnections = 16;

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // A transfer waiting for a free connection waits before its name lookup, so a host that does
        // not answer holds a few lookup threads, not one per request asked of it meanwhile (a game
        // played faster than real time asks many before the first times out).
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
        curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
        incoming_.reserve(kListRoom);
        fresh_.reserve(kListRoom);
        active_.reserve(kListRoom);
        // The request headers of a transfer that asks for none of its own, made once.
        expectOnly_ = curl_slist_append(nullptr, "Expect:");
        thread_ = std::thread([this] { run(); });
        made_.store(this);
    }

    ~Worker() {
        stop();
        made_.store(nullptr);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(expectOnly_);
    }

    // Takes up the common headers when they changed: the list of a transfer that names none of its own
    // is made again, once per change. A transfer still running keeps the list it started with.
    void refreshCommon() {
        const std::uint64_t version = gCommonVersion.load();
        if (version == commonVersion_) return;
        {
            std::lock_guard lock(gCommonMutex);
            common_ = gCommon;
            commonVersion_ = gCommonVersion.load();
        }
        curl_slist* list = nullptr;
        for (const auto& [name, value] : common_)
            list = curl_slist_append(list, (name + ": " + value).c_str());
        list = curl_slist_append(list, "Expect:");
        commonOnly_ = std::shared_ptr<curl_slist>(list, curl_slist_free_all);
    }

    void start(std::shared_ptr<WebTransfer::State> st) {
        WebTransfer::State* raw = st.get();
        // Asked before libcurl sees the address: it would look the name up at once. The reason goes
        // into the state's kept error room, so a refused transfer (each upload of an offline game)
        // takes no heap block on this thread.
        if (ReachPolicy::refuse(ReachPolicy::hostOf(raw->url), st->failureText)) {
            st->lease.release();
            raw->queued = std::move(st);
            eng::MainThreadQueue::post([raw] { complete(raw); });
            return;
        }
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, raw->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, raw->curlError);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, raw);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, raw);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        const int64_t timeout =
            raw->options.timeoutMs > 0 ? raw->options.timeoutMs : gDefaultTimeoutMs.load();
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
        // A connection idle this long is not reused: servers drop idle ones after a few seconds (5 by
        // default for Apache and for the local services), and a request sent as the server drops its
        // connection dies on a broken pipe, an upload's body included, with no answer to retry on.
        curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kReuseIdleSeconds);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        if (raw->anchors) {
            // The anchors replace the store libcurl would otherwise fill from its own bundle and folder
            // for each new connection: reading the system bundle (144 roots here) took some 17 ms a
            // connection, on the one thread that drives every transfer. The peer is verified all the same.
            curl_easy_setopt(easy, CURLOPT_CAINFO, static_cast<char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, useAnchors);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, raw);
        }
        if (raw->isPost) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(raw->postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, raw->postBody.c_str());
        }
        // "Expect: 100-continue" would stall small form posts against servers that ignore it.
        refreshCommon();
        curl_slist* list = nullptr;
        std::shared_ptr<curl_slist> shared;
        if (!raw->headers.empty()) {
            for (const auto& [name, value] : raw->headers)
                list = curl_slist_append(list, (name + ": " + value).c_str());
            for (const auto& [name, value] : common_)
                if (!names(raw->headers, name)) list = curl_slist_append(list, (name + ": " + value).c_str());
            list = curl_slist_append(list, "Expect:");
        } else if (!common_.empty()) {
            shared = commonOnly_;
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list ? list : shared ? shared.get() : expectOnly_);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, raw);
        active_.push_back(Active{easy, list, std::move(shared), std::move(st)});
        curl_multi_add_handle(multi_, easy);
    }

    void finish(CURL* easy, CURLcode code) {
        auto it =
            std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.easy == easy; });
        if (it == active_.end()) return;
        std::shared_ptr<WebTransfer::State> st = std::move(it->state);
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(it->headers);
        active_.erase(it);
        // Received in full or failed: what it holds is no longer in flight. A transfer that failed
        // lets its partial body go at once: a hostile reply refused at its bound keeps nothing.
        if (code != CURLE_OK) std::string().swap(st->received);
        st->lease.release();

        // The error text goes into the state's own kept room, and the queued task carries a pointer
        // alone: finishing a transfer makes no heap block.
        std::string& error = st->failureText;
        error.clear();
        if (code != CURLE_OK) {
            if (!st->failure.empty()) {
                error = st->failure;
            } else {
                error = curl_easy_strerror(code);
                if (st->curlError[0] != '\0') error.append(": ").append(st->curlError);
            }
        }
        if (error.empty() && st->httpStatus >= 400) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, st->httpStatus).ptr;
            error.append("HTTP ").append(digits, end);
        }
        WebTransfer::State* raw = st.get();
        raw->queued = std::move(st);
        eng::MainThreadQueue::post([raw] { complete(raw); });
    }

    void run() {
        while (!stopping_.load()) {
            {
                std::lock_guard lock(mutex_);
                fresh_.swap(incoming_);
            }
            for (auto& st : fresh_) start(std::move(st));
            // Both lists keep their room: the next swap hands this one back to the submitters.
            fresh_.clear();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                void* priv = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
                if (auto* st = static_cast<WebTransfer::State*>(priv))
                    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &st->httpStatus);
                finish(msg->easy_handle, msg->data.result);
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (Active& a : active_) {
            curl_multi_remove_handle(multi_, a.easy);
            curl_easy_cleanup(a.easy);
            curl_slist_free_all(a.headers);
        }
        active_.clear();
    }

    struct Active {
        CURL* easy;
        curl_slist* headers;
        // The common list the transfer sends, held while it runs (libcurl reads it until the end).
        std::shared_ptr<curl_slist> common;
        std::shared_ptr<WebTransfer::State> state;
    };

    static inline std::atomic<Worker*> made_{nullptr};
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::shared_ptr<WebTransfer::State>> incoming_;
    std::vector<std::shared_ptr<WebTransfer::State>> fresh_;  // worker thread only
    std::vector<Active> active_;                              // worker thread only
    curl_slist* expectOnly_ = nullptr;
    // Worker thread only: the common headers taken up and the version they are of.
    Headers common_;
    std::uint64_t commonVersion_ = 0;
    std::shared_ptr<curl_slist> commonOnly_;
};

void complete(WebTransfer::State* raw) {
    // The state lives on at least until the end of this call; the handle may be gone already.
    const std::shared_ptr<WebTransfer::State> st = std::move(raw->queued);
    st->error.swap(st->failureText);
    st->status = st->httpStatus;
    // No reply at all: the host is unreachable, which is said once per host and period, not per request.
    st->unreachable = !st->error.empty() && st->status == 0;
    if (st->unreachable) ReachPolicy::warnUnreachable(ReachPolicy::hostOf(st->url), st->error);
    st->text.swap(st->received);
    st->progress.store(1.0f);
    st->done = true;
    gInFlight.fetch_sub(1);
    if (gObserver) gObserver(WebTransfer::Completion{st->url, st->status, st->error, st->text});
    if (st->onDone && st->owner) {
        auto handler = st->onDone;
        handler(*st->owner);
    }
}

}  // namespace

WebTransfer::WebTransfer(std::shared_ptr<State> state) : state_(std::move(state)) {
    state_->owner = this;
}

WebTransfer::~WebTransfer() {
    // The worker and a queued completion may still hold the state; they must not call back into us.
    state_->owner = nullptr;
    state_->onDone = nullptr;
}

std::unique_ptr<WebTransfer> WebTransfer::postForm(const std::string& url, const FormFields& form,
                                                   TransferOptions options) {
    std::unique_ptr<WebTransfer> handle;
    postForm(handle, url, form, options);
    return handle;
}

std::unique_ptr<WebTransfer> WebTransfer::postForm(const std::string& url, const FormFields& form,
                                                   const Headers& headers, TransferOptions options) {
    std::unique_ptr<WebTransfer> handle;
    postWith(handle, url, form, &headers, options);
    return handle;
}

void WebTransfer::postForm(std::unique_ptr<WebTransfer>& slot, std::string_view url, FormView form,
                           TransferOptions options) {
    postWith(slot, url, form, nullptr, options);
}

void WebTransfer::postWith(std::unique_ptr<WebTransfer>& slot, std::string_view url, FormView form,
                           const Headers* headers, TransferOptions options) {
    // Reused only when nobody else holds the state: the worker and a queued completion both keep a
    // reference until they are through with it.
    if (!slot || !slot->state_->done || slot->state_.use_count() != 1) {
        auto st = std::make_shared<State>();
        // Both error texts: they trade buffers each time a completion is applied.
        st->failureText.reserve(kFailureRoom);
        st->error.reserve(kFailureRoom);
        slot.reset(new WebTransfer(std::move(st)));
    }
    State& st = *slot->state_;
    st.url.assign(url);
    st.isPost = true;
    encodeFormInto(form, st.postBody);
    if (headers)
        st.headers = *headers;
    else
        st.headers.clear();
    st.options = options;
    st.anchors = anchorsFor(url);
    releaseIfLarge(st.received);
    releaseIfLarge(st.text);
    st.failure.clear();
    st.failureText.clear();
    st.httpStatus = 0;
    st.progress.store(0.0f);
    st.curlError[0] = '\0';
    st.done = false;
    st.error.clear();
    st.status = 0;
    st.unreachable = false;
    st.onDone = nullptr;
    gInFlight.fetch_add(1);
    Worker::instance().submit(slot->state_);
}

std::unique_ptr<WebTransfer> WebTransfer::kept(std::size_t bodyRoom, std::size_t replyRoom) {
    auto st = std::make_shared<State>();
    st->postBody.reserve(bodyRoom);
    st->received.reserve(replyRoom);
    st->text.reserve(replyRoom);
    st->failureText.reserve(kFailureRoom);
    st->error.reserve(kFailureRoom);
    st->done = true;
    st->progress.store(1.0f);
    return std::unique_ptr<WebTransfer>(new WebTransfer(std::move(st)));
}

void WebTransfer::setCommonHeaders(Headers headers) {
    std::lock_guard lock(gCommonMutex);
    gCommon = std::move(headers);
    gCommonVersion.fetch_add(1);
}

Headers WebTransfer::commonHeaders() {
    std::lock_guard lock(gCommonMutex);
    return gCommon;
}

void WebTransfer::startWorker() {
    Worker::instance();
}

void WebTransfer::stopWorker() {
    if (Worker* worker = Worker::made()) worker->stop();
}

std::unique_ptr<WebTransfer> WebTransfer::get(const std::string& url, const Headers& headers,
                                              TransferOptions options) {
    auto st = std::make_shared<State>();
    st->url = url;
    st->headers = headers;
    st->options = options;
    st->anchors = anchorsFor(url);
    std::unique_ptr<WebTransfer> handle(new WebTransfer(st));
    gInFlight.fetch_add(1);
    Worker::instance().submit(std::move(st));
    return handle;
}

bool WebTransfer::isDone() const {
    return state_->done;
}
float WebTransfer::progress() const {
    return state_->done ? 1.0f : state_->progress.load();
}
const std::string& WebTransfer::error() const {
    return state_->error;
}
long WebTransfer::status() const {
    return state_->status;
}
bool WebTransfer::unreachable() const {
    return state_->unreachable;
}
const std::string& WebTransfer::text() const {
    return state_->text;
}
const std::string& WebTransfer::url() const {
    return state_->url;
}
void WebTransfer::observeCompletions(std::function<void(const Completion&)> observer) {
    gObserver = std::move(observer);
}

void WebTransfer::onDone(std::function<void(const WebTransfer&)> handler) {
    state_->onDone = std::move(handler);
}
void WebTransfer::setDefaultTimeoutMs(int64_t ms) {
    gDefaultTimeoutMs.store(ms > 0 ? ms : 60000);
}
void WebTransfer::setTrustAnchors(std::function<std::shared_ptr<const X509Store>()> provider) {
    trustAnchorsProvider() = std::move(provider);
}
int WebTransfer::inFlight() {
    return gInFlight.load();
}

}  // namespace net
