#pragma once
// The front screen's 3D avatar: the player's character in its chosen outfit (with the outfit's prop)
// standing on the equipped board with the board themes shown, drawn by the menu's 3D camera behind the
// screen's widgets. It is built when the front screen shows and rebuilt when the character, outfit or
// board changed; on any other screen the stage and its camera are switched off.
//
// When the scene has a UI model controller with a character anchor, the controller builds and owns the
// avatar (on its character anchor, placed under the stage) and this component only asks for it.
// Ownership: a component of the menu scene's 3D elements; otherwise it owns the avatar under its stage. The
// camera, the stage and the board preview factory are links into the same scene.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/wardrobe/UIModelController.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng
class HoverboardModelPreviewFactory;

class FrontScreenModel : public eng::Script {
  public:
    struct AvatarRequest {
        std::string modelName;  // the character's asset name, also the outfit parts' prefix
        int outfit = 0;         // 0 is the character's base look
        Rovurirediz::BoardType board = Rovurirediz::BoardType::normal;
    };

    FrontScreenModel() = default;
    FrontScreenModel(const FrontScreenModel& o);
    void remapReferences(const eng::CloneMap& m) override;

    // An avatar from the avatar bundle (the loose template while bundles are not available) under
    // parent on the 3D-interface layer, dressed in the outfit with its in-game prop, with the board and
    // its shown themes from the factory (no board without a factory). None when no avatar template
    // exists.
    static eng::Node* BuildMenuAvatar(eng::Node& parent, const AvatarRequest& request,
                                      HoverboardModelPreviewFactory* factory);
    // The player's character, outfit and equipped board.
    static AvatarRequest CurrentRequest();

    void start() override;
    void onDestroy() override;
    // Shows the stage (rebuilding the avatar when the request changed) or hides it with its camera.
    void SetShown(bool shown);
    eng::Node* Avatar() const { return _avatar.get(); }

    // Also registers the avatar's own types (the run's character rendering registers the same).
    static void registerType();
    static constexpr const char* AvatarBundle = "runnermodel";
    static constexpr const char* AvatarPrefab = "Prefabs/Characters/RunnerModel";
    // Breathed between idles, and alone while the character's idle bundle is not available.
    static constexpr const char* BreathClip = UIModelController::BreathClip;

    eng::Ref<eng::Node> stage;
    eng::Ref<eng::Camera> menuCamera;

  private:
    eng::Ref<eng::Node> _avatar;
    AvatarRequest _built;
    bool _hasBuilt = false;
    eng::ScopedConnection _navigate;
};
