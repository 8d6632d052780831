#pragma once
// The background screen behind the menus ("NotebookPanel2"): the paper with its decal, the offsets a
// notched screen needs, the race backgrounds, and the settling sign shown while a race result is
// being worked out. Behind the screens that cover a run (pause, game over) it shows the run instead,
// frozen as it stood and dimmed (blurredBackground), in place of the paper.
#include <memory>

#include "ui/framework/UIScreen.h"

namespace eng {
class Camera;
class RenderTarget;
}  // namespace eng

namespace ui {
class Anchor;
class Picture;
class Sprite;
}  // namespace ui

class NotebookScreen : public UIScreen {
  public:
    static constexpr float DECAL_OFFSET = 184;
    static constexpr int _pixelsOutsideTheBackground = 84;
    static constexpr int _pixelsOutsideTheDecal = 130;

    ui::Picture* blurredBackground = nullptr;
    ui::Sprite* background = nullptr;
    ui::Sprite* decal = nullptr;
    ui::Sprite* spiral = nullptr;
    eng::Node* jieshuanzhong = nullptr;  // the settling sign
    ui::Picture* whiteBG = nullptr;
    ui::Anchor* _topDecalAnchor = nullptr;
    ui::Anchor* _centerBackrenderAnchor = nullptr;
    bool isOnLoadScreen = false;
    ui::Picture* PosterAdTexture = nullptr;
    ui::Picture* PosterAdTextureBorder = nullptr;
    eng::Node* realPVPSinglePropBG = nullptr;
    eng::Node* realPVPResultDataBG = nullptr;

    // The background screen that woke last; null before the menus load it.
    static NotebookScreen* Instance() { return instance; }

    NotebookScreen() = default;
    NotebookScreen(const NotebookScreen&) = default;
    // Forgets the instance it was, also when its world goes without destroying it first.
    ~NotebookScreen() override;
    void awake() override;
    void onDestroy() override;
    void Init() override;
    void Show() override;
    void Hide() override;

    // Keeps the camera's view as it is now, at half the screen's size (the enlarged picture is a little
    // soft, as a background should be), shown in place of the paper until the background hides.
    void FreezeRun(eng::Camera& camera);
    // Back to the paper.
    void ClearFrozenRun();
    bool ShowsFrozenRun() const { return frozen_ != nullptr; }

    // Shows or hides the settling sign, and hides it after delay seconds.
    void SetJieShuanZhong(bool val, float delay);
    void HideJieShuanZhong();
    static void SetDecalState(bool active);
    void SetRealPVPResultBG(bool show);
    void SetRealPVPSingleBG(bool show);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowPaperOrRun();

    static inline NotebookScreen* instance = nullptr;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    std::shared_ptr<eng::RenderTarget> frozen_;
};
