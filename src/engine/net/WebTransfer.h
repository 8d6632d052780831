#pragma once
// The engine's HTTP facility: form POSTs and GETs of text or bytes, run by libcurl's multi interface on
// one worker thread and completed on the main thread (through MainThreadQueue, so at the frame's first
// phase). Callers poll isDone()/progress(); concurrent transfers complete in the order they finish.
//
// Ownership: the caller owns the handle; the worker shares the transfer's state, so a handle may be
// destroyed at any time (the transfer then runs to its end unobserved). There is no cancellation.
// Only http and https addresses are accepted; redirects are not followed; TLS peers are verified, against
// the roots of setTrustAnchors when the layer above installed them (else libcurl's system bundle).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

class X509Store;

// Ordered fields; duplicates are kept and sent in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;
// A run of fields without their container (a kept list of which only the first few are in use).
using FormView = std::span<const std::pair<std::string, std::string>>;
// Extra request headers as name and value.
using Headers = std::vector<std::pair<std::string, std::string>>;

struct TransferOptions {
    // Whole-transfer limit; 0 = the process default (setDefaultTimeoutMs).
    int64_t timeoutMs = 0;
    // Replies beyond this size fail with an error instead of growing without bound.
    std::size_t maxBodyBytes = 64u << 20;
};

class WebTransfer {
  public:
    struct State;

    // application/x-www-form-urlencoded body, fields in the given order.
    static std::unique_ptr<WebTransfer> postForm(const std::string& url, const FormFields& form,
                                                 TransferOptions options = {});
    // The same POST with extra request headers (an authorisation header of the unsigned requests).
    static std::unique_ptr<WebTransfer> postForm(const std::string& url, const FormFields& form,
                                                 const Headers& headers, TransferOptions options = {});
    static std::unique_ptr<WebTransfer> get(const std::string& url, const Headers& headers = {},
                                            TransferOptions options = {});
    // The same POST on a handle kept from an earlier transfer: its address, body, reply and error
    // buffers are reused once that transfer is over (applied on the main thread and let go by the
    // worker), so a caller posting again and again makes no heap block. An empty slot, or one whose
    // transfer still runs (a caller that stopped waiting), gets a fresh handle; the old transfer then
    // runs to its end unobserved. The earlier results and onDone handler are dropped. Sends exactly
    // what postForm sends.
    static void postForm(std::unique_ptr<WebTransfer>& slot, std::string_view url, FormView form,
                         TransferOptions options = {});
    // A handle with no transfer (isDone() true, no error, empty text) whose buffers have room for a
    // body and a reply of the given sizes: a slot made outside the frames for postForm(slot, ...).
    static std::unique_ptr<WebTransfer> kept(std::size_t bodyRoom, std::size_t replyRoom);
    // Starts the worker thread now if it is not running yet (else the first transfer starts it), so
    // that starting it is no part of the frame that sends the first request.
    static void startWorker();
    // The quit's end of the worker: its thread ends (the transfers running are dropped, their handles
    // never done) and is joined, so none of it runs into the process's static clean-up. Transfers
    // started afterwards are never run. Main thread; nothing when the worker was never started.
    static void stopWorker();

    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Set on the main thread when the completion is applied; never true before then.
    bool isDone() const;
    // 0..1 by the bytes received against the announced length (0 while unknown); 1 once done.
    float progress() const;
    // Empty on success. A transport failure gives libcurl's description; a status of 400 or more gives
    // "HTTP <status>" (the body is still kept in text()).
    const std::string& error() const;
    // The HTTP status, 0 when no reply arrived.
    long status() const;
    // Failed without any reply (no name, no connection, refused by net::ReachPolicy, timed out): the
    // transfer layer has warned of the host already (once per host and period), so callers need not.
    bool unreachable() const;
    // The reply body (text and bytes are the same buffer).
    const std::string& text() const;
    const std::string& bytes() const { return text(); }
    const std::string& url() const;

    // Called on the main thread right after the completion is applied. Replaces an earlier handler.
    void onDone(std::function<void(const WebTransfer&)> handler);

    // Request headers every transfer started from now on carries after its own, such as the language
    // the user reads (Accept-Language): a header a transfer names itself (in any case) is sent as the
    // transfer gives it. Any thread; a transfer already started keeps what it had. Empty: none (the
    // start-up state).
    static void setCommonHeaders(Headers headers);
    static Headers commonHeaders();
    // Default whole-transfer timeout for later requests (60 s at start-up).
    static void setDefaultTimeoutMs(int64_t ms);
    // The roots https transfers trust from now on: the anchors of the store the provider answers, so the
    // game's two HTTP stacks trust one set. The provider runs on the main thread as each https transfer
    // starts (it should hand out a kept store, not make one); the transfer keeps that store until it
    // ends. An empty provider, or a null store, leaves libcurl's system bundle.
    static void setTrustAnchors(std::function<std::shared_ptr<const X509Store>()> provider);
    // Transfers started and not yet completed on the main thread (for tests and the headless summary).
    static int inFlight();
    // What a completed transfer asked and got, as the observer of every completion sees it.
    struct Completion {
        std::string_view url;
        long status = 0;
        std::string_view error;
        std::string_view text;
    };
    // Called on the main thread for every transfer as its completion is applied, before the handle's own
    // handler, whether or not the handle still lives (a tool that records the traffic; the game sets
    // none). Replaces an earlier observer; empty: none.
    static void observeCompletions(std::function<void(const Completion&)> observer);

  private:
    static void postWith(std::unique_ptr<WebTransfer>& slot, std::string_view url, FormView form,
                         const Headers* headers, TransferOptions options);
    explicit WebTransfer(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace net
