#pragma once
// "Marquee": one line telling how many red packets the WeChat shares have handed out, a count only the
// platform knows. Asked 1 s after the marquee is shown and every 60 s after; each usable answer rewrites
// the line, any other leaves it as it was.
//
// Ownership: a screen of the controller; its answer handler is a connection it holds. Main thread only.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}  // namespace ui

class MarqueePopup : public UIPopUpScreen {
  public:
    ui::Label* message1 = nullptr;
    int hongbaoCount = 0;

    // Made once under the screen controller's marquee anchor, and shown exactly while the WeChat
    // red-packet event runs (the front screen asks at each refresh of its buttons).
    static void CheckShow();
    void awake() override;
    void onEnable() override;
    void UpdateMessage();
    // The platform's answer: {"result":{"redbag_count":N,"is_avaiable":true}}; false when unusable.
    bool WXRedPackageShare(const std::string& answer);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Routine Repeat();
    eng::ScopedConnection answers_;
    eng::RoutineId asking_ = 0;
};
