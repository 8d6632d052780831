/*
 * Routes text messages from the native side to scene objects or registered functions. sendMessage
 * puts a message on the main-thread queue, where it is posted again until the requested number of
 * drains has passed and then goes to deliver; there a live scene node of that name is tried before
 * the registered function.
 */
#include "engine/native/Receivers.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace native {

namespace {
// Created at first use, so registration from another file's static initializer finds a constructed
// map.
std::map<std::string, ReceiverFn>& receivers() {
    static std::map<std::string, ReceiverFn> map;
    return map;
}

void queue(std::string receiver, std::string method, std::string text, int framesLeft) {
    eng::MainThreadQueue::post([receiver = std::move(receiver), method = std::move(method),
                                text = std::move(text), framesLeft]() mutable {
        // With framesLeft 3, the first drain posts again with 2, the second with 1, and the third
        // delivers.
        if (framesLeft > 1) {
            queue(std::move(receiver), std::move(method), std::move(text), framesLeft - 1);
            return;
        }
        Receivers::deliver(receiver, method, text);
    });
}
}  // namespace

void Receivers::add(const std::string& name, ReceiverFn fn) {
    receivers()[name] = std::move(fn);
}
void Receivers::remove(const std::string& name) {
    receivers().erase(name);
}
bool Receivers::has(const std::string& name) {
    return receivers().count(name) != 0;
}
void Receivers::clear() {
    receivers().clear();
}

bool Receivers::deliver(const std::string& name, const std::string& method, const std::string& text) {
    // A named scene object whose scripts list the operation takes the message first.
    if (eng::Engine::hasCurrent()) {
        if (eng::Node* node = eng::World::current().findNode(name); node && !node->isDestroyed())
            if (node->post(method, std::any(text)) > 0) return true;
    }
    // Also reached when the node exists but its post call reported no taker.
    auto it = receivers().find(name);
    if (it == receivers().end()) {
        eng::Log::warning("native: no receiver named \"" + name + "\" for " + method);
        return false;
    }
    // Copy: the receiver may remove itself while handling the message.
    ReceiverFn fn = it->second;
    fn(method, text);
    return true;
}

void sendMessage(const std::string& receiver, const std::string& method, const std::string& text,
                 int delayFrames) {
    queue(receiver, method, text, delayFrames < 1 ? 1 : delayFrames);
}

}  // namespace native
