#pragma once
// Waits for a web request in an object of its own ("HAsyncWWW(<address>)"): sends it through the web
// client, calls back with it when it is finished, lets it go and destroys the object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "online/transport/IRequest.h"

class HAsyncWWW : public eng::Script {
  public:
    using Callback = std::function<void(const std::shared_ptr<Tovrik::HTTP::IRequest>&)>;

    std::shared_ptr<Tovrik::HTTP::IRequest> www;
    Callback callback;

    // std::invalid_argument for a none request ("Parameter 'www' must not be null.") or callback
    // ("Parameter 'callback' must not be null.").
    static std::shared_ptr<Tovrik::HTTP::IRequest> WhenDone(std::shared_ptr<Tovrik::HTTP::IRequest> www,
                                                            Callback callback);
    // The GET of the address; also std::invalid_argument for an address that is not http(s).
    static std::shared_ptr<Tovrik::HTTP::IRequest> WhenDone(const std::string& url, Callback callback);
    // The requests being waited for.
    static std::vector<std::shared_ptr<Tovrik::HTTP::IRequest>>& wwws();

    void start() override;
    void onDestroy() override;

  private:
    eng::Routine Wait();
};
