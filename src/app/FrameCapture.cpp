#include "app/FrameCapture.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace velmor_app {

FrameCapture::FrameCapture(eng::Engine& engine, eng::Presenter& presenter, bool drawEveryFrame)
    : engine_(engine), presenter_(presenter) {
    engine_.markFramesShown();
    if (drawEveryFrame) attach();
}

void FrameCapture::attach() {
    link_ = std::make_unique<eng::PresentLink>(engine_, presenter_);
    // Through this object, so a decoration set after the link is made is still heard.
    link_->decorate = [this](eng::DrawList& list) {
        if (decorate) decorate(list);
    };
}

void FrameCapture::beforeFrame(int index, int frames) {
    if (link_) return;
    if (index == frames - 1) {
        attach();
        return;
    }
    // Not through the render hook: while it has a listener the screens draw their models into their
    // pictures every frame, which is most of an undrawn frame's time.
    for (eng::Camera* c : eng::Camera::allCameras(engine_.world()))
        if (!c->targetTexture) c->fitTo(presenter_.width(), presenter_.height());
}

void FrameCapture::drawFromNow() {
    if (!link_) attach();
}

eng::PresentLink& FrameCapture::finish() {
    if (!link_) {
        attach();
        link_->presentNow();
    }
    return *link_;
}

}  // namespace velmor_app
