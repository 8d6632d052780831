#pragma once
// The rewarded-video step of the mystery box a first place earns: the celebration popup's video button
// plays the race's ad slot through this component and hears the outcome as (slot, "true" or "false").
// Each SDK event is subscribed once however often the button is tapped; events of other ad slots
// change nothing.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class RealPVPVideoMysteryBoxButton {
  public:
    // The button that starts the video (the popup's race video button).
    eng::Ref<eng::Node> _doubleButton;
    std::function<void(const std::string&, const std::string&)> FinshVideoMysteryBox;

    RealPVPVideoMysteryBoxButton() = default;
    RealPVPVideoMysteryBoxButton(const RealPVPVideoMysteryBoxButton&) = delete;
    RealPVPVideoMysteryBoxButton& operator=(const RealPVPVideoMysteryBoxButton&) = delete;

    static const std::string& Slot();
    void OnRelease();
    static bool EnableVideoMysteryBoxButton();
    void VideoSuccess(const std::string& id);
    void VideoFailed(const std::string& id);
    // Hides the video button.
    void DisableButton();
    bool subscribed() const { return finished_.connected() || failed_.connected(); }

  private:
    eng::ScopedConnection finished_, failed_;
};
