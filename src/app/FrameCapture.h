#pragma once
// Ties a presenter to an engine for a picture of the last of N frames. Drawing a frame costs a quarter
// of a second in the software rasteriser and about as much in a window on a virtual X server, so a
// picture draws only the frame written unless asked to draw them all, and the frames before it fit the
// cameras to the picture as drawing does (drawing only reads the world otherwise, so the frames behave
// the same).
//
// Lifetime: the engine and the presenter must outlive it.
#include <functional>
#include <memory>

#include "engine/present/Presenter.h"

namespace eng {
class Engine;
}

namespace velmor_app {

class FrameCapture {
  public:
    FrameCapture(eng::Engine& engine, eng::Presenter& presenter, bool drawEveryFrame);

    // Called with each list before it is presented (the debug overlay's lines).
    std::function<void(eng::DrawList&)> decorate;

    // Before frame `index` (from 0) of `frames`: the last one is drawn.
    void beforeFrame(int index, int frames);
    // Draws every frame from now on: a game about to quit by itself, whose last frame is the picture,
    // draws the frames before it, so what draws only in presented frames (the screens' model stages)
    // is in it.
    void drawFromNow();
    // After the frames: draws now when the last frame run was not drawn (the loop left early), and
    // answers the link that drew the picture.
    eng::PresentLink& finish();
    // Frames the presenter drew so far.
    int framesDrawn() const { return presenter_.framesPresented(); }

  private:
    void attach();

    eng::Engine& engine_;
    eng::Presenter& presenter_;
    std::unique_ptr<eng::PresentLink> link_;
};

}  // namespace velmor_app
