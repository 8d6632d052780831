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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "ui/framework/widgets/SmallWidgets.h"

class Dummy;
class TreasureDesItem;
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

// The hit view: the struck racer, the prop and how long it shows. The camera angles per lane of the
// template are kept for a view that draws the racer; the frame shows the prop and the racer's name.
class HHitDisplay : public eng::Script {
  public:
    std::vector<eng::Vec3> _cameraPositions, _cameraRotations, _cameraDogRotations;
    std::vector<float> _cameraFieldOfView, _cameraDogFieldOfView;
    ui::Sprite* _icon = nullptr;
    ui::Label* _name = nullptr;
    static constexpr float kMaxSeconds = 2.0f;

    // False when a hit of the same type is still showing.
    bool Show(Dummy* dummy, HPowerupPropType type, HSpecialPropType specialType, float duration,
              eng::Node* display);
    HPowerupPropType lastHitType() const { return _lastHitType; }
    float duration() const { return _duration; }
    // The view's camera for a lane (0 to 2) and prop: position, angles and field of view.
    struct Shot {
        eng::Vec3 position, rotation;
        float fieldOfView = 60.0f;
    };
    Shot ShotFor(int lane, HPowerupPropType type) const;
    void update() override;
    // Steps the shown time; true while still showing.
    bool Step(float dt);
    static void registerType();

  private:
    eng::Node* _display = nullptr;
    float _duration = 0.0f, _time = 0.0f;
    HPowerupPropType _lastHitType = HPowerupPropType::Empty;
    HSpecialPropType _lastHitSpecialType = HSpecialPropType::Empty;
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
    HHitDisplay* _hitDisplay = nullptr;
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
