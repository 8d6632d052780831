#pragma once
// The background screen behind the menus ("NotebookPanel2"): the paper with its decal, the offsets a
// notched screen needs, the race backgrounds, and the settling sign shown while a race result is
// being worked out.
#include "ui/framework/UIScreen.h"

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

    void awake() override;
    void onDestroy() override;
    void Init() override;
    void Show() override;
    void Hide() override;

    // Shows or hides the settling sign, and hides it after delay seconds.
    void SetJieShuanZhong(bool val, float delay);
    void HideJieShuanZhong();
    static void SetDecalState(bool active);
    void SetRealPVPResultBG(bool show);
    void SetRealPVPSingleBG(bool show);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    static inline NotebookScreen* instance = nullptr;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
};
