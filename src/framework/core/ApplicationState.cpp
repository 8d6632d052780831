/*
 * Keeps one script on a hidden node that turns the engine's pause, focus and quit callbacks into
 * events. Subscribers reach the events through static accessors, which go through instance() and
 * so create the carrier when needed. The state flags are set before the matching event is raised,
 * so handlers already read the new state.
 */
#include "framework/core/ApplicationState.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace Tovrik::Common {

ApplicationState* ApplicationState::instance() {
    // A living carrier is returned even while quitting; the flag below only blocks the making of a
    // new one.
    if (ApplicationState* s = _instance.get()) return s;
    if (_isQuitting) {
        LogWarning("Cannot create instance while quitting");
        return nullptr;
    }
    eng::World& world = eng::World::current();
    eng::Node& n = world.create("ApplicationState");
    ApplicationState& s = n.add<ApplicationState>();
    _instance = eng::Ref<ApplicationState>(s);
    world.keepAcrossScenes(n);
    n.setHideFlags(eng::HideFlags::HideAndDontSave);
    return &s;
}

eng::Event<>* ApplicationState::paused() {
    ApplicationState* s = instance();
    return s ? &s->_paused : nullptr;
}
eng::Event<>* ApplicationState::resumed() {
    ApplicationState* s = instance();
    return s ? &s->_resumed : nullptr;
}
eng::Event<>* ApplicationState::focused() {
    ApplicationState* s = instance();
    return s ? &s->_focused : nullptr;
}
eng::Event<>* ApplicationState::unfocused() {
    ApplicationState* s = instance();
    return s ? &s->_unfocused : nullptr;
}
eng::Event<>* ApplicationState::quit() {
    ApplicationState* s = instance();
    return s ? &s->_quit : nullptr;
}

// Unlike the event accessors, this query makes no carrier; without one the answer is false.
bool ApplicationState::isPaused() {
    ApplicationState* s = _instance.get();
    return s && s->_isPaused;
}
// False without a carrier, although a new carrier starts with _hasFocus true.
bool ApplicationState::hasFocus() {
    ApplicationState* s = _instance.get();
    return s && s->_hasFocus;
}

void ApplicationState::Log(std::string_view msg) {
    eng::Log::info("[ApplicationState] " + std::string(msg));
}
void ApplicationState::LogWarning(std::string_view msg) {
    eng::Log::warning("[ApplicationState] " + std::string(msg));
}

void ApplicationState::onApplicationPause(bool pausedNow) {
    _isPaused = pausedNow;
    if (pausedNow)
        _paused.invoke();
    else
        _resumed.invoke();
}
void ApplicationState::onApplicationFocus(bool focusedNow) {
    _hasFocus = focusedNow;
    if (focusedNow)
        _focused.invoke();
    else
        _unfocused.invoke();
}
void ApplicationState::onApplicationQuit() {
    _isQuitting = true;
    _quit.invoke();
}

// Drops the weak handle and clears the quitting flag; the old node itself is not destroyed here.
void ApplicationState::ResetForTests() {
    _instance.reset();
    _isQuitting = false;
}

}  // namespace Tovrik::Common
