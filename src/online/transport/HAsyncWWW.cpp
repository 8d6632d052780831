/*
 * Ties a web request to a world node of its own. WhenDone makes the node and fills in the script's
 * fields, start launches Wait, and Wait lists the request in wwws, sends it, calls back and cleans
 * up. The www field also tells onDestroy whether the wait was cut short, because Wait empties it
 * after a normal finish.
 */
#include "online/transport/HAsyncWWW.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "online/transport/WebClient.h"

std::vector<std::shared_ptr<Tovrik::HTTP::IRequest>>& HAsyncWWW::wwws() {
    static std::vector<std::shared_ptr<Tovrik::HTTP::IRequest>> list;
    return list;
}

std::shared_ptr<Tovrik::HTTP::IRequest> HAsyncWWW::WhenDone(std::shared_ptr<Tovrik::HTTP::IRequest> www,
                                                            Callback callback) {
    if (!www) throw std::invalid_argument("Parameter 'www' must not be null.");
    if (!callback) throw std::invalid_argument("Parameter 'callback' must not be null.");
    eng::Node& holder = eng::Engine::current().world().create("HAsyncWWW(" + www->uri().toString() + ")");
    HAsyncWWW& waiter = holder.add<HAsyncWWW>();
    waiter.www = www;
    waiter.callback = std::move(callback);
    return www;
}

std::shared_ptr<Tovrik::HTTP::IRequest> HAsyncWWW::WhenDone(const std::string& url, Callback callback) {
    // The request is made before the other overload checks its arguments, so a bad address throws
    // ahead of a missing callback.
    return WhenDone(Tovrik::HTTP::WebClient::CreateGet(url), std::move(callback));
}

void HAsyncWWW::start() {
    startRoutine(Wait(), "Wait");
}

eng::Routine HAsyncWWW::Wait() {
    wwws().push_back(www);
    co_yield Tovrik::HTTP::WebClient::SendRequestCoroutine(www, {}, false, false);
    // The request is still listed in wwws while the callback runs.
    callback(www);
    auto& list = wwws();
    list.erase(std::remove(list.begin(), list.end(), www), list.end());
    www.reset();
    world().destroy(node());
}

void HAsyncWWW::onDestroy() {
    if (!www) return;
    auto& list = wwws();
    list.erase(std::remove(list.begin(), list.end(), www), list.end());
}
