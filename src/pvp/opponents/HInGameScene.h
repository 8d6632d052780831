#pragma once
// The prop-race HUD: the energy button with its gauge, the two prop buttons, the quit button with its
// confirm dialog, the chat button, timed bars for the props acting on the own runner, the warning that
// flashes while another racer's prop is coming, a hint line and the hit view that shows a racer struck
// by the player's own prop. It listens to the prop manager and hands the player's taps back to it.
//
// Quitting a matched or league race mid-way asks for the race's settlement (at most ten requests, two
// seconds apart) and ends the race when it comes or when the tenth has gone unanswered; a friend-room
// race ends at once. Main thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "ui/framework/widgets/SmallWidgets.h"

class Dummy;
class TreasureDesItem;
namespace eng {
class Camera;
class RenderTarget;
}  // namespace eng
namespace ui {
class Button;
class Label;
class Sprite;
}  // namespace ui

// The prop's sprite on the race atlas; empty for a value that is no prop.
std::string_view PropSpriteName(HPowerupPropType type);

// The energy gauge of the energy button.
class RealPVPEnergyButton : public eng::Script {
  public:
    static constexpr int kFullHeight = 52;
    std::vector<ui::Sprite*> spriteBGs;
    ui::Sprite* spriteProgress = nullptr;
    ui::Sprite* spriteLight = nullptr;
    eng::Node* objEffect = nullptr;
    float waitTime = 0.5f;

    // The gauge height of an energy against the runner's release value, cut toward zero; 0 when the
    // release value is not above 0.
    static int GaugeHeight(int energy, float releaseValue);
    void UpdateEnergy();
    void HideLight();
    void CloseEffect();
    void update() override;
    static void registerType();

  private:
    float closeEffectAt_ = -1.0f;
};

// The hit view: a small picture in the HUD of a racer struck by the player's own prop. The view is a
// camera with a backdrop of its own that rides on the struck racer's model: per lane of the racer it
// takes its place, angles and field of view (the lightning's dog has angles of its own), and draws the
// racer and the backdrop alone into the picture of the HUD's frame. While the racer runs on under the
// prop (the octopus, the devil, or a hit its holy shield took) the backdrop scrolls past at its speed.
//
// One view at a time (Instance), made from its template by the HUD on the first hit; it leaves the
// racer when its time is up, and goes with the racer's model when the racer leaves the race first.
class HHitDisplay : public eng::Script {
  public:
    // The layer the view draws: the backdrop's, and the racer's model's while the view draws it.
    static constexpr int kViewLayer = 27;
    static constexpr float kMaxSeconds = 2.0f;
    static constexpr float kPieceLength = 180.0f;

    eng::Node* _camera = nullptr;
    eng::Camera* _cameraRef = nullptr;
    eng::Node* _envRoot = nullptr;
    std::vector<eng::Vec3> _envRootPositions;
    std::vector<eng::Node*> _environments;
    std::vector<eng::Vec3> _cameraPositions, _cameraRotations;
    std::vector<float> _cameraFieldOfView;
    std::vector<eng::Vec3> _cameraDogRotations;
    std::vector<float> _cameraDogFieldOfView;

    ~HHitDisplay() override;
    static HHitDisplay* Instance() { return _instance; }

    // Shows the racer's hit in the frame (display) for at most two seconds; false, nothing changed,
    // while a hit of the same type still shows.
    bool Show(Dummy* dummy, HPowerupPropType type, HSpecialPropType specialType, float duration,
              eng::Node* display);
    HPowerupPropType lastHitType() const { return _lastHitType; }
    HSpecialPropType lastHitSpecialType() const { return _lastHitSpecialType; }
    float duration() const { return _duration; }
    // The racer shown, by its player id; none while nothing shows.
    std::optional<int> dummyID() const { return _dummy; }
    // The view's camera for a lane (0 to 2) and prop: position, angles and field of view.
    struct Shot {
        eng::Vec3 position, rotation;
        float fieldOfView = 60.0f;
    };
    Shot ShotFor(int lane, HPowerupPropType type) const;
    // Whether the backdrop scrolls: the racer runs on under the octopus or the devil, or its holy
    // shield took the hit.
    static bool Scrolls(HPowerupPropType type, HSpecialPropType specialType);
    // One displayed frame: the shown time, and the backdrop scrolled by the racer's speed; true while
    // still showing.
    bool Step(float dt);
    // The picture the camera draws into; none before the first shown hit.
    const std::shared_ptr<eng::RenderTarget>& picture() const { return _picture; }

    void awake() override;
    void onDestroy() override;
    void update() override;
    void lateUpdate() override;
    static void registerType();

  private:
    void ResetEnvironments();
    void Hide();
    void DrawView(Dummy& dummy);

    eng::Ref<eng::Node> _display;
    // The dummy table may drop the racer while the view shows: it is looked up by id.
    std::optional<int> _dummy;
    float _duration = 0.0f, _time = 0.0f;
    HPowerupPropType _lastHitType = HPowerupPropType::Empty;
    HSpecialPropType _lastHitSpecialType = HSpecialPropType::Empty;
    std::shared_ptr<eng::RenderTarget> _picture;
    static inline HHitDisplay* _instance = nullptr;
};

class HInGameScene : public eng::Script {
    ENG_MESSAGES(HInGameScene, M("OnClickEnergy", &HInGameScene::OnClickEnergy),
                 M("OnClickPowerup", &HInGameScene::OnClickPowerup),
                 M("OnClickPowerup2", &HInGameScene::OnClickPowerup2),
                 M("_OnClickBtnQuit", &HInGameScene::_OnClickBtnQuit))
  public:
    static constexpr int kSettleRequests = 10;
    static constexpr float kSettleInterval = 2.0f;

    eng::Node* _btnQuit = nullptr;
    ui::Button* _btnEnergy = nullptr;
    ui::Button* _btnPowerup = nullptr;
    ui::Sprite* _imgPowerup = nullptr;
    ui::Button* _btnPowerup2 = nullptr;
    ui::Sprite* _imgPowerup2 = nullptr;
    HUIFlash* _followWarning = nullptr;
    std::vector<HUIProgress*> _buffProgress;
    eng::Node* _conHitDisplay = nullptr;
    // The hit view's template, made once on the first hit.
    std::string _hitDisplayPrefab;
    ui::Label* _hintDevil = nullptr;
    eng::Node* _btnChat = nullptr;
    // The worn treasure's cell; its parent is shown or hidden with it.
    TreasureDesItem* treausureItem = nullptr;
    std::vector<eng::Node*> _others;
    RealPVPEnergyButton* pvpButton = nullptr;

    HInGameScene() = default;
    ~HInGameScene() override {
        if (instance_ == this) instance_ = nullptr;
    }
    HInGameScene(const HInGameScene&) = delete;
    HInGameScene& operator=(const HInGameScene&) = delete;
    static HInGameScene* Instance() { return instance_; }

    void Show();
    void EnableUI();
    void DisableUI();
    void Hide();
    // The run controller's calls: nothing while no race HUD is loaded.
    static void EnableUIStatic();
    static void DisableUIStatic();

    void OnClickEnergy();
    void OnClickPowerup() { OnPropTap(0); }
    void OnClickPowerup2() { OnPropTap(1); }
    void OnPropTap(int slot);
    void _OnClickBtnQuit();
    // The quit confirmed in the dialog.
    void ConfirmQuit();

    // ---- rules (tests) ----
    // Whether any of the props that hold the controls still is acting.
    static bool Blocks(HPowerupPropType type);
    // Whether the quit button shows: always outside a league; in one, with a match key of 29 or less,
    // 3 aside.
    static bool QuitAllowed(bool league, int matchKey);
    // A settlement reply: true when it holds the own entry (the race then ends).
    bool TakeSettlement(const GenericNetworkManager::NetworkResult& result);
    bool waitingForSettlement() const { return waiExit; }
    int settleRequestsLeft() const { return pvpSettleSendNum; }
    bool controlsBlocked() const { return blocked_; }

    void awake() override;
    void onDestroy() override;
    void update() override;
    static void registerType();

  private:
    void _InitContent();
    void _UpdateProp();
    void _UpdateBUFF();
    void _OnTargetPowerupProp(HPowerupPropType type, float duration);
    void _OnHitTarget(Dummy* dummy, HPowerupPropType type, HSpecialPropType special, float duration);
    void StepSettlement();
    void SendSettlement();
    void EndRace();

    static inline HInGameScene* instance_ = nullptr;
    bool _isInited = false;
    bool waiExit = false;
    int pvpSettleSendNum = 0;
    float nextSettleAt_ = -1.0f;
    bool blocked_ = false;
    std::vector<eng::ScopedConnection> events_;
};
