#pragma once
// Small pictures of characters and boards for lists (rank cells and the like): per character type and
// board type, a portrait is loaded once from the portrait folders and kept for every later request; a
// portrait can also be rendered with the portrait camera into a 128 x 128 picture, one render at a
// time. Rendered board portraits are kept like loaded ones; rendered character portraits are not.
//
// Ownership: a scene component reached through Instance(). It owns the caches (pictures shared with
// the widgets that show them) and, when the scene gives it no portrait camera, a camera of its own.
// The model of the last render stays under the portrait anchor until the next render clears it. Main
// thread only; renders run as routines of this component and end with it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace ui {
class Picture;
}

namespace eng {
class Camera;
class Node;
class RenderTarget;
class Texture2D;
}  // namespace eng

// One portrait job of a list cell.
struct RTData {
    std::shared_ptr<const eng::Texture2D> rtTexture2d_;  // what the cell shows (filled by the cell)
    std::shared_ptr<eng::RenderTarget> rtTexture_;       // a render texture the cell owns and releases
    eng::Ref<eng::Node> rtModel_;                        // the model placed for rendering
    Characters::CharacterType characterType_{};
    Rovurirediz::BoardType hoverboardType_{};
    int rtType_ = 1;  // 1 a character job; any other value a board job
    eng::Ref<eng::Node> go_;
};

// A list's portrait bookkeeping: the portraits per character and board type, the local player's two
// with their need-render flags, the render jobs and whether one runs.
struct ListRTData {
    std::map<Characters::CharacterType, std::shared_ptr<const eng::Texture2D>> dicChars;
    std::map<Rovurirediz::BoardType, std::shared_ptr<const eng::Texture2D>> dicRovurirediz;
    std::shared_ptr<const eng::Texture2D> textureCharForMe, textureHoverboardForMe;
    bool isNeedRT2CharacterForMe = false, isNeedRT2HoverboardForMe = false;
    std::vector<RTData> listRTData;
    bool isRTruning = false;

    // Forgets every portrait and flag and lets go of the jobs: each job's model goes far off, is
    // hidden and destroyed at once, its render texture is released.
    void Clear();
};

class RTManager : public eng::Script {
  public:
    using OnPicture = std::function<void(std::shared_ptr<const eng::Texture2D>)>;

    static constexpr int kPortraitSize = 128;
    static constexpr int kPortraitLayer = 23;

    Characters::CharacterType currentCharacter{};
    Rovurirediz::BoardType currentHoverboard{};
    std::map<Characters::CharacterType, std::shared_ptr<const eng::Texture2D>> listRTCharacter;
    std::map<Rovurirediz::BoardType, std::shared_ptr<const eng::Texture2D>> listRTHoverboard;
    std::vector<Characters::CharacterType> CacheCharactersList;
    std::vector<Rovurirediz::BoardType> CacheRovuriredizList;
    std::string characterTexturePath = "CacheTexture/Character/";
    std::string hoverboardTexturePath = "CacheTexture/Hoverboard/";
    bool isStartRender = false;  // a render is in progress; queued renders wait while it is set
    bool CanStartRender = true;

    // The camera that renders portraits: this link, else the screen controller's render camera, else
    // one of this component's own (made on first render, looking along the anchor's forward axis).
    eng::Ref<eng::Camera> renderCamera;

    RTManager() = default;
    RTManager(const RTManager& o);
    void remapReferences(const eng::CloneMap& map) override;

    // The component registered when it woke; none before.
    static RTManager* Instance();

    // From the cache at once, else from the portrait folder (the file named after the type), kept from
    // then on. A type without a portrait file is silent: no call, nothing kept.
    void GetRTTextrue_Character(Characters::CharacterType type, const OnPicture& onFinish);
    void GetRTTextrue_BoardType(Rovurirediz::BoardType type, const OnPicture& onFinish);
    void GetRTTextrue(const RTData& d, const OnPicture& onFinish);
    // A list row's two portraits: the character's into `character`, the board's into `board` (either
    // may be none). Each picture that comes shows; a missing one, or a picture gone meanwhile, leaves
    // the row as it is.
    void ShowPortraits(Characters::CharacterType c, Rovurirediz::BoardType b, ui::Picture* character,
                       ui::Picture* board);

    // Releases the render queue / holds it and ends every render in flight or waiting.
    void StartRTTexture();
    void StopRTTexture();
    // Fills the pre-render lists from the display orders after a second, then pre-renders them.
    void CacheRtData();
    void CacheTextrue();
    void RTCurrentCharacter();
    void RTCurrentHoverboard();
    // Queues a render: it starts once no other render is in progress (polled every 0.1 seconds).
    void InRTCameraViewToTextrue(RTData d, OnPicture onFinish);

    // Gives the model and its descendants `layer`, parents it to `anchor` at zero position and
    // rotation, scale 1.
    static eng::Node& PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer);

    // Where portrait models stand: the UI model controller's portrait anchor, else one of this
    // component's own far below the world.
    eng::Node& PortraitAnchor();

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    static void registerType();

  private:
    eng::Routine CacheData();
    eng::Routine StartCacheTextrue();
    eng::Routine QueuedRender(RTData d, OnPicture onFinish);
    eng::Routine RTCameraViewToTextrue(RTData d, OnPicture onFinish);
    eng::Camera* RenderCamera();
    // The picture, or none when the type has no portrait file.
    std::shared_ptr<const eng::Texture2D> LoadPortrait(const std::string& folder,
                                                       std::string_view name) const;

    eng::Ref<eng::Node> _ownAnchor;
    eng::Ref<eng::Camera> _ownCamera;
};
