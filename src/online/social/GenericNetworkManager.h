#pragma once
// The game-server POST client, as far as the device services call it: a form POST to the server's base
// address plus a path, with the standard fields added, and one callback with the outcome on the main
// thread. The full client (retries, result codes) belongs to the social subsystem.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/net/WebTransfer.h"

class GenericNetworkManager {
  public:
    struct NetworkRequest {
        std::string url;
        net::FormFields wwwform;
        std::vector<std::string> checksumArray;
        bool printResult = false;
    };
    struct NetworkResult {
        bool success = false;
        std::string text;
        std::string error;
    };
    using Callback = std::function<void(const NetworkResult&)>;

    // Start-up hook (recorded until the full client lands).
    static void Init() { StandInTrace::Record("GenericNetworkManager.Init"); }
    static GenericNetworkManager& Instance();
    // Adds "userid", "userId", "identifier", "checksum", "t", "version" and "operator" after the
    // request's own fields. The callback runs once, when the transfer ends.
    void GenericAPICall(NetworkRequest request, Callback callback);

  private:
    std::vector<std::shared_ptr<net::WebTransfer>> running_;
};
