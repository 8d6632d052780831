#pragma once
// The racers' name tags: one per other racer of a race (a remote player or a robot, each shown by a
// race dummy), on the HUD layer: character icon, nickname, leader line, range mark and the distance to
// the own runner, with a chat bubble for that racer's race chat. A tag follows its racer on the
// screen, shrinks with distance, stays inside the screen (a racer behind the camera is pinned to the
// bottom edge), flips to the other side near the right edge, and two tags that overlap are pushed
// apart. The scene's shaders bend the world by the global vector "_Distort"; tags correct for it.
//
// PVPHeadInformation is the layer (one per HUD), PVPHeadInformationItem one tag. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

class Dummy;
class RealPVPHeadChat;
struct HChatData;
namespace eng {
class Camera;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

class PVPHeadInformationItem : public eng::Script {
  public:
    ui::Sprite* _line = nullptr;
    ui::Sprite* _iconRange = nullptr;
    ui::Sprite* _icon = nullptr;
    ui::Label* _name = nullptr;
    ui::Label* _meter = nullptr;
    RealPVPHeadChat* m_chatComponent = nullptr;

    static constexpr float kTopMargin = 34.0f;
    static constexpr float kBottomDrop = 7.0f;
    static constexpr float kRightFlipMargin = 50.0f;
    static constexpr float kFarthest = 500.0f;
    static constexpr float kChatShowSeconds = 4.0f;

    // Half the UI root's width and height, shared by all tags.
    static inline eng::Vec2 range{640.0f, 360.0f};
    static bool CanFitTop(eng::Vec3 pos) { return pos.y < range.y - kTopMargin; }
    static bool CanFitLeft(eng::Vec3 pos) { return pos.x > -range.x; }
    static bool CanFitRight(eng::Vec3 pos) { return pos.x < range.x; }
    static eng::Vec3 GetFitPos(bool isBotton, eng::Vec3 pos);

    // Where a racer's tag goes: the local position on the layer and the scale.
    struct Placement {
        eng::Vec3 local;
        float scale = 1.0f;
        bool flipped = false;  // near the right edge: the name on the left
    };
    // The tag of a racer at world p seen by a camera at world z cameraZ with viewProjection (the
    // camera's projection times its world-to-camera matrix), bent by distort; z is the tag's own depth.
    static Placement Place(const eng::Mat4& viewProjection, eng::Vec3 p, float cameraZ, float offsetY,
                           eng::Vec2 distort, float z);
    // Scale by the racer's lead over the camera: 1 near, 0.7 far.
    static float ScaleFor(float lead);

    void StartInUI(eng::Camera* camS, eng::Camera* camUI, Dummy* refer, const std::string& nickName,
                   const std::string& iconName, float offsetY, eng::Vec2 distort, const std::string& uid);
    void StartInScene(eng::Camera* camS, Dummy* refer, float offsetY, bool fixedSize);
    void UpdateInfo();
    void ShowPhotoBar(bool value);
    void SetActiveAccordingToDistance(bool active) { _activeAccrodingToDistance = active; }
    float GetSizeWidth() const;
    void UpdatePos(eng::Vec3 pos);
    // The side layout for a tag at local x.
    void ApplySide(float x);
    float scale() const { return _scale; }
    Dummy* refer() const { return _refer; }
    const std::string& uid() const { return m_uid; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // A tag is copied from its template: a copy starts without the source's subscription.
    struct FreshConnection {
        eng::ScopedConnection c;
        FreshConnection() = default;
        FreshConnection(const FreshConnection&) {}
        FreshConnection& operator=(const FreshConnection&) { return *this; }
    };
    void OnChat(const HChatData& chat);
    Dummy* _refer = nullptr;
    eng::Ref<eng::Camera> _caneraScene, _caneraUI;
    bool _isInUI = false;
    float _z = 0.0f;
    float _offsetY = 0.0f;
    bool _fixedSize = false;
    float _pixeWHalf = 0.0f, _pixeHHalf = 0.0f;
    eng::Vec2 _Distort;
    float _scale = 1.0f;
    bool _activeAccrodingToDistance = true;
    std::string m_uid;
    float hideChatAt_ = -1.0f;
    std::string meter_;
    int shownMeters_ = -1;
    FreshConnection chat_;
};

class PVPHeadInformation : public eng::Script {
  public:
    eng::Node* _template = nullptr;
    eng::Node* _root = nullptr;
    eng::Camera* _cameraUI = nullptr;

    ~PVPHeadInformation() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static PVPHeadInformation* Instan() { return instance_; }

    void Show();
    void Hide();
    void ClearData();
    void InitInfo();
    void ShowPhotoBar(bool value);
    void SetActiveAccordingToDistance(bool active);
    const std::vector<eng::Ref<PVPHeadInformationItem>>& tags() const { return _infoList; }

    // The run controller's and the HUD's calls: nothing while no layer is loaded.
    static void ShowPhotoBarStatic(bool value);
    static void HideStatic();

    // Two tags that overlap are pushed apart: tag 0 or tag 1 moves (up first, then sideways). Answers
    // which moved (-1 for none) and where.
    struct Separation {
        int moved = -1;
        eng::Vec3 to;
    };
    static Separation Separate(eng::Vec3 p0, eng::Vec3 p1, float s0, float s1, float w0, float w1);

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    static void registerType();

  private:
    static inline PVPHeadInformation* instance_ = nullptr;
    std::vector<eng::Ref<PVPHeadInformationItem>> _infoList;
    eng::Vec2 _Distort;
};
