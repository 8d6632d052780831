#pragma once
// Shows frames. A presenter takes the frame's DrawList and puts it somewhere: nowhere (Null, the
// default, for tests and headless runs), into an RGBA picture (Soft: screenshots and golden images),
// or into a window (GL, engine/present/gl, only in builds with SDL2 and OpenGL).
//
// PresentLink ties a presenter to an engine: at the frame loop's render phase it builds the draw list
// for the presenter's size and presents it. Drawing only reads the world, so a run behaves the same
// whatever presenter shows it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/codec/Png.h"
#include "engine/core/Event.h"
#include "engine/present/DrawList.h"

namespace eng {

class Engine;

class Presenter {
  public:
    virtual ~Presenter() = default;
    virtual const char* name() const = 0;
    // Pixel size of what it draws into.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False when present() ignores the list, so the caller need not build one.
    virtual bool wantsDrawList() const { return true; }
    virtual void present(const DrawList& list) = 0;
    // Window events: input, resizes, the close button. False once the user asked to close.
    virtual bool pollEvents() { return true; }
    // The last presented frame, top row first, when the backend can read it back.
    virtual std::optional<codec::RgbaImage> capture() { return std::nullopt; }
    // True when present() waits for the display's refresh (vsync); a frame loop that should not run
    // faster than the display paces itself when it is false.
    virtual bool waitsForRefresh() const { return false; }
    int framesPresented() const { return frames_; }
    // Raised with true when the application goes to the background (the window minimised, or the
    // system moved the application away) and with false when it comes back; once per change, from
    // pollEvents. A PresentLink hands it to its engine's pause callbacks.
    Event<bool>& backgrounded() { return backgrounded_; }
    bool inBackground() const { return background_; }

    // The debug overlay's switch; the window flips it on F1.
    bool overlayVisible = false;
    // Backends that must read pixels back to capture (GL) do so at every present while this is set.
    bool keepFrames = false;

  protected:
    // A backend reports each change of its window's state here.
    void setBackground(bool inBackground) {
        if (inBackground == background_) return;
        background_ = inBackground;
        backgrounded_.invoke(inBackground);
    }
    int frames_ = 0;

  private:
    Event<bool> backgrounded_;
    bool background_ = false;
};

class NullPresenter final : public Presenter {
  public:
    explicit NullPresenter(int width = 0, int height = 0) : width_(width), height_(height) {}
    const char* name() const override { return "Null"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool wantsDrawList() const override { return false; }
    void present(const DrawList&) override { ++frames_; }

  private:
    int width_, height_;
};

// Appends the list's overlay lines as flat items (what PresentLink does while the overlay shows).
void addOverlayItems(DrawList& list);

// "Null" or "Soft" (any case); null for other names. The GL backend has its own factory.
std::unique_ptr<Presenter> makePresenter(std::string_view name, int width, int height);

class PresentLink {
  public:
    // Also sends the presenter's background changes to the engine's scripts as pause callbacks
    // (Engine::sendAppPause) for as long as the link lives.
    PresentLink(Engine& engine, Presenter& presenter);
    PresentLink(const PresentLink&) = delete;
    PresentLink& operator=(const PresentLink&) = delete;

    // Called with each list before it is presented (the debug overlay adds its lines here). While the
    // presenter's overlay is visible, the overlay lines are then added as flat items over everything
    // (a dark box with white text, top left), so every backend draws them the same way.
    std::function<void(DrawList&)> decorate;
    // Builds and presents one frame now (the render hook does this every frame). The list is rebuilt
    // in place, so a screen drawn again makes no heap block.
    void presentNow();
    const DrawList& lastList() const { return last_; }
    // Wall time the last presentNow took (building, drawing, and with vsync the wait for the swap).
    double lastPresentMs() const { return lastPresentMs_; }

  private:
    Engine& engine_;
    Presenter& presenter_;
    DrawList last_;
    double lastPresentMs_ = 0.0;
    ScopedConnection hook_;
    ScopedConnection pause_;
};

}  // namespace eng
