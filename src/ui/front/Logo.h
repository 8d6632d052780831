#pragma once
// The logo splash the game starts on: the channel's logo over the whole screen for one second, then
// the loading scene "LoadScene" is requested, exactly once. The logo is the texture
// "Textures/Halvex_logo" when the build carries one (shown on `picture`); without it the splash's own
// widgets show. The splash node hides itself once the loading scene is in.
#include <memory>

#include "engine/core/Script.h"
#include "engine/ui/Picture.h"

class Logo : public eng::Script {
  public:
    ui::Picture* picture = nullptr;
    std::string sceneToLoad = "LoadScene";

    void start() override;
    void update() override;
    bool isDraw() const { return isDraw_; }
    static void registerType();

  private:
    std::shared_ptr<const eng::Texture2D> logo_;
    double time_ = 0.0;
    bool isDraw_ = true;
};
