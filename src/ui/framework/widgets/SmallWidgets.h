#pragma once
// Small timed and state widgets of the race and friend-room screens: an icon that follows a 3D
// object for a while, a flashing icon, a countdown bar, the local player's card, a tab with several
// looks, and an object that hides itself a fixed time after it is shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "run/environment/audio/AudioClipInfo.h"

namespace eng {
class Camera;
class Texture2D;
}  // namespace eng
namespace ui {
class Atlas;
class Label;
class Meter;
class Picture;
class Sprite;
class Tweener;
class Widget;
}  // namespace ui

// The shared table of the race screens' extra icon atlases, app icon and QR-code pictures and race
// sounds: a data asset of the build, loaded on first use and kept.
class HUIResourcer : public eng::Script {
  public:
    static constexpr const char* kPath = "Atlases/HUIResourcer";
    std::vector<std::shared_ptr<ui::Atlas>> _atlas;
    std::shared_ptr<const eng::Texture2D> _iosQCode, _androidQCode, _iosIcon, _androidIcon;
    std::vector<AudioClipInfo> _realPvpAudios;

    // Null, logged by the loader, when the build lacks the asset.
    static const HUIResourcer* instance();
    std::shared_ptr<const eng::Texture2D> GetIcon() const { return _androidIcon; }
    std::shared_ptr<const eng::Texture2D> GetLocalQCode() const { return _androidQCode; }
    std::shared_ptr<ui::Atlas> GetAtlasForSpriteName(const std::string& name) const;
    // Points the sprite at the first atlas that holds the name; left as it was when none does.
    void UpdateSprite(ui::Sprite& sprite, const std::string& name) const;
    // An item's icon: the atlas of the shared table that holds it, else (the icon lives in the atlas the
    // sprite already draws from, or the build lacks the table) only the sprite's name.
    static void SetItemIcon(ui::Sprite& sprite, const std::string& name);
    const AudioClipInfo* GetAudio(const std::string& name) const;
    static void ResetForTests();
};

class HUIFollower : public eng::Script {
  public:
    ui::Sprite* _imgIcon = nullptr;
    eng::Vec2 _offset;
    eng::Camera* _camera3D = nullptr;
    eng::Node* _followTrans = nullptr;
    eng::Vec3 _followOffset;
    float _duration = 0, _time = 0;

    void UpdateContent(eng::Camera* camera3D, eng::Node* followTrans, const std::string& spriteName,
                       float duration);
    void UpdateContent(eng::Camera* camera3D, eng::Node* followTrans, const std::string& spriteName,
                       float duration, eng::Vec2 followOffset);
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class HUIFlash : public eng::Script {
  public:
    ui::Sprite* _imgIcon = nullptr;
    ui::Tweener* _scaler = nullptr;
    float _duration = 0, _time = 0;

    void UpdateContent(const std::string& spriteName, float duration);
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class HUIProgress : public eng::Script {
  public:
    ui::Meter* _barProgress = nullptr;
    ui::Sprite* _imgIcon = nullptr;
    float _from = 0, _to = 0;  // seconds on the engine's clock
    bool _isDecrease = false;

    void UpdateContent(const std::string& spriteName, float from, float to, bool isDecrease);
    void update() override { Step(); }
    void remapReferences(const eng::CloneMap& map) override;

  private:
    // True while running; hides the object once the end has passed.
    bool Step();
};

class HUIPlayer : public eng::Script {
  public:
    ui::Label* _txtPlayerID = nullptr;
    ui::Label* _txtPlayerName = nullptr;
    ui::Sprite* _imgPhotoLocal = nullptr;
    ui::Picture* _imgPhotoRemote = nullptr;
    ui::Label* _txtTopRunDes = nullptr;

    // "ID: " then the first (length mod 4) characters, then each further group of four after a blank.
    static std::string FormatId(const std::string& userId);
    // What the card says of last week's top-run medal.
    static std::string TopRunText(int rankOfLastWeek);
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
};

class HUITab : public eng::Script {
  public:
    std::vector<eng::Node*> _tabStateGOs;
    std::vector<eng::Color> _tabStateColors;
    std::vector<ui::Widget*> _tabStateWidgets;

    void UpdateState(int stateIndex);
    void remapReferences(const eng::CloneMap& map) override;
};

class HSetActive : public eng::Script {
  public:
    float _disableTime = 0;  // 0 or less: never

    void SetActiveTrue() { node().activate(true); }
    void SetActiveFalse() { node().activate(false); }
    void onEnable() override;
};

namespace uiwidgets {
void registerSmallWidgetTypes();
}
