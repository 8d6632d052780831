#pragma once
// The share panel of the celebration popup and the race result screens: captures the screen as its
// host shows it (with extra objects switched on only for the picture), shows the picture at a fixed
// size in a frame and offers QQ and WeChat, or shares at once.
//
// A component of its host's layout; it owns its picture until it is hidden, and gives back the cameras
// it switched off.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"

namespace eng {
class Camera;
class Texture2D;
}  // namespace eng
namespace ui {
class Picture;
class Sprite;
}  // namespace ui

class HUIShare : public eng::Script {
    ENG_MESSAGES(HUIShare, M("ShareQQ", &HUIShare::ShareQQ), M("ShareWeChat", &HUIShare::ShareWeChat),
                 M("Close", &HUIShare::Close))
  public:
    enum class ShareType { None = 0, QQ = 1, WeChat = 2 };
    using Complete = std::function<void(ShareType)>;

    eng::Camera* _camera = nullptr;
    ui::Picture* _imgDisplay = nullptr;
    ui::Sprite* _imgFrame = nullptr;
    eng::Node* _imgMask = nullptr;
    eng::Node* _btnQQ = nullptr;
    eng::Node* _btnWeChat = nullptr;
    eng::Node* _btnClose = nullptr;
    float _displayScale = 0.8f;
    std::string _bytes;
    ShareType _autoShare = ShareType::None;
    std::vector<eng::Node*> _otherScreenShots;
    Complete _onShareComplete;
    std::vector<eng::Camera*> _otherCamera;

    // The picture's display size on a screen of that size (the frame is 6 wider and 6 higher).
    static eng::Vec2 DisplaySize(float displayScale, int width, int height);

    void Show(ShareType autoShare, Complete onShareComplete, std::vector<eng::Camera*> otherCamera,
              std::vector<eng::Node*> otherScreenShots);
    void ShareQQ();
    void ShareWeChat();
    void Close();
    bool Busy() const { return busy_; }

    void onDisable() override;
    static void registerType();

  private:
    void Prepare();
    void EndCapture();
    void Finish(ShareType how);
    eng::Routine Capture();

    std::shared_ptr<eng::Texture2D> picture_;
    bool busy_ = false;
};
