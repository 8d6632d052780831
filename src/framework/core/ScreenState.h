#pragma once
// What the foundation asks of the screen and popup controller above it: analytics names the place of a
// purchase by the screen and popup on top, and a few settings and campaigns depend on them. The
// controller installs its answers (ui/framework/FoundationHooks.cpp); until then no screen is up.
#include <functional>
#include <string>

#include "engine/core/Event.h"

struct ScreenState {
    // The controller exists and can show popups.
    std::function<bool()> ready = [] { return false; };
    std::function<std::string()> topScreen = [] { return std::string(); };
    // The popup at the head of the queue ("" when none).
    std::function<std::string()> topPopup = [] { return std::string(); };
    std::function<bool(const std::string& name)> popupQueued = [](const std::string&) { return false; };
    std::function<bool()> showingPopup = [] { return false; };
    // Raised with the popup's name when a popup closes; null while there is no controller.
    std::function<eng::Event<const std::string&>*()> popupClosed = [] {
        return static_cast<eng::Event<const std::string&>*>(nullptr);
    };

    static ScreenState& current() {
        static ScreenState state;
        return state;
    }
};
