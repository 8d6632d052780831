#pragma once
// The signed game-server client most online features post through. A feature fills a NetworkRequest
// (path, its own form fields, the values the checksum covers) and passes a callback; the client
// appends the common fields ("userid", "userId", "identifier", "checksum", "t", "version",
// "operator", and "credential" while the player's credential is in use: online/platform/
// PlayerCredential.h, asked for once before the first call that needs it) behind the caller's, posts
// the form, waits for the transfer to end, reads the reply as a JSON object and calls back once, in a
// later frame, with a NetworkResult. It never retries, never shows
// anything and never throws to its caller.
//
// Ownership: one scene component on the object "GenericNetworkManager", kept across scene loads. Each
// call is a routine on it that works on a call record the client owns (address, fields, signing texts,
// callback slot, transfer); a finished call's record, with its room, serves the next call, so calls made
// again and again (the clock's every minute) make no heap block once their texts have grown to size.
// Destroying the client stops its calls without callbacks (a transfer then runs to its end unobserved). Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/net/WebTransfer.h"

class GenericNetworkManager : public eng::Script {
  public:
    struct NetworkRequest {
        // Appended to the base address as it stands ("/game/systime").
        std::string url;
        // The values the checksum covers, in hashing order; empty signs the identifier alone, and an
        // absent entry adds nothing.
        std::vector<std::optional<std::string>> checksumArray;
        // The caller's own fields, in order, duplicates kept; the common fields are appended behind.
        net::FormFields wwwform;
        // Writes the reply text to the debug log.
        bool printResult = false;
    };
    // What one call came to. resultCode: 0 a reply read as a JSON object, 1 not readable as one, 2 a
    // transfer error (no connection, an error status, the engine's whole-transfer limit passed).
    // contentCode: the reply's "code", -9999 when absent. jsonData: the reply object when resultCode is 0.
    struct NetworkResult {
        int32_t resultCode = -9999;
        int32_t contentCode = -9999;
        std::optional<MyJsonData::Json> jsonData;
        // resultCode 2 without any reply: the transfer layer has warned of the host once already.
        bool unreachable = false;
        bool succeeded() const { return resultCode == 0 && contentCode == 0; }
    };
    using APICallback = std::function<void(const NetworkResult&)>;

    // How long a call waits, in real seconds, for the player's credential ask in flight before it
    // signs and posts.
    static constexpr int kCallTimeoutSeconds = 10;

    // Makes the client once (object "GenericNetworkManager", kept across scenes); a destroyed client
    // counts as absent. Without a running engine nothing is made.
    static void Init();
    // Init, then the client. Without a running engine: a detached client that refuses calls (logged).
    static GenericNetworkManager& Instance();

    void awake() override;
    void onDestroy() override;

    // Starts one call to the game server (Globals::BASE_URL read now). The form is complete and the
    // POST started before this returns; the callback (may be empty) runs in a later frame.
    void GenericAPICall(NetworkRequest request, APICallback callback);
    // The same against another base address (the real-time PVP web API).
    void GenericAPICallAt(std::string_view baseUrl, NetworkRequest request, APICallback callback);
    // The same against RealPVPManager::BASE_URL (read now).
    void GenericAPICall_RealPVP(NetworkRequest request, APICallback callback);

    // Asks for the current player's credential when one is needed and none is asked for yet; true
    // while the ask is in flight (the game's other signed requests wait for it as these calls do).
    static bool CredentialPending();

    // Call records made so far (for tests): calls in a row reuse one record.
    std::size_t CallRecordCount() const { return records_.size(); }

  private:
    // One call's kept room. Busy from the call's start until just before its callback runs.
    struct CallRecord {
        bool busy = false;
        bool printResult = false;
        // The base address and the request's path.
        std::string url;
        // The caller's fields then the common ones; the first `fields` are this call's (the rest keep
        // their room for a later call with more fields).
        net::FormFields form;
        std::size_t fields = 0;
        // The identifier followed by the checksum values.
        std::string signedText;
        APICallback callback;
        // The last call's transfer, reused by the next one once it is over.
        std::unique_ptr<net::WebTransfer> transfer;
    };
    // A record not in use, made (with room for the common fields) when every one is busy.
    CallRecord& FreeRecord();
    // Appends one field to the call's form in place and answers its value text.
    static std::string& NextField(CallRecord& call, std::string_view key);
    eng::Routine IEnumeratorGenericAPICall(CallRecord& call);
    static bool NeedsCredential(const std::string& userId);
    void AskCredential(const std::string& userId);
    // A credential ask is in flight.
    bool issuing_ = false;

    std::vector<std::unique_ptr<CallRecord>> records_;
    static inline eng::Ref<GenericNetworkManager> instance;
};
