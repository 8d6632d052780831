#pragma once
// `velmor --open NAME`: the menus on a fresh profile (a new data folder) with one screen or popup
// opened by name, to look at it in the window or capture it with --screenshot.
#include <memory>
#include <string>

namespace eng {
class Engine;
class Presenter;
}  // namespace eng

namespace velmor_app {

struct OpenRequest {
    std::string name;
    std::string screenshot;  // empty: no capture
    int frames = 30;         // frames run before the capture (or the window's frame limit, 0: until closed)
    // A capture with the software rasteriser draws only the frame it writes; a window shows every frame.
    bool drawEveryFrame = true;
};

// Loads the menu scene and opens the name: a screen is pushed over the front screen, a popup queued
// over it, "HModalPopup" shows the modal dialog. False, with the reason, when nothing has that name.
bool OpenByName(eng::Engine& engine, const std::string& name, std::string& error);

// Runs the request on the presenter (a window, or the software rasteriser for a capture); null runs
// headless and prints what is open. Answers the process exit code.
int RunOpen(const OpenRequest& request, std::unique_ptr<eng::Presenter> presenter, bool realClock);

}  // namespace velmor_app
