#pragma once
// Lightweight characters for screens and popups: a preview template dressed with a character's part
// and outfit, optionally with animated eyes, then posed by the variant asked for. A preview has no
// props, no shadow and no board. Every build answers its callback exactly once, before the build
// operation returns: with the finished object, or with none when the character has no part.
//
// An animated-eye preview looks at a "FocusPoint" object under the scene's dynamic root, outside the
// preview; the preview destroys it when it goes, so previews built and dropped leave nothing behind.
//
// Ownership: the factory is a scene component reached through Instance(); it keeps no per-build
// state. A preview belongs to the caller, who places, shows and destroys it. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/MeshRenderer.h"

namespace eng {
class Clip;
class Node;
class Template;
}  // namespace eng
class CharacterScreenController;

// The component of preview templates whose rig comes from a template of its own.
class CharacterModelPreview : public eng::Script {
  public:
    std::string _rigPrefab;
    // Body, outfit and head renderers of the rig, filled when the preview wakes.
    const std::array<eng::Ref<eng::MeshRenderer>, 3>& Renderes() const { return _renderes; }
    void awake() override;
    static void registerType();

  private:
    std::array<eng::Ref<eng::MeshRenderer>, 3> _renderes;
};

class CharacterModelPreviewFactory : public eng::Script {
  public:
    using ClipPtr = std::shared_ptr<const eng::Clip>;
    using OnModel = std::function<void(eng::Node*)>;

    struct ModelSetupObject {
        ClipPtr ScrollbarPose, ScrollbarHeadPose, EventScreenPose, NameEventScreenIdle;
        eng::Node* model = nullptr;
    };

    // Scene values.
    std::string characterModelPreviewPrefab = "Prefabs/UI/CharacterModelPreview";
    ClipPtr facebookIdle, monkeyKingIdle, ninjaIdle, defaultEventScreenPose, defaultEnventScreenIdle,
        welfare_summerHolidayCharacter01_Anim;
    std::string eventScreenShader, eventScreenOutfitShader;
    float _nameEventScreenCharacterFadeFactor = 0.6f;
    float _nameEventScreenShadowFadeFactor = 0.7f;
    // A template given by code wins over the path (scenes assembled without files).
    std::shared_ptr<const eng::Template> previewTemplate;

    // The cached factory; else the first one in the scene, cached from then on; none without one.
    static CharacterModelPreviewFactory* Instance();

    // The scroll list's still preview: lowest-level materials, frozen in the scroll-bar pose.
    void GetCharacterModelPreview(const std::string& name, int version, const OnModel& callback);
    // Animated eyes, frozen in the event-screen pose.
    void GetEventScreenModel(const std::string& name, int version, const OnModel& callback);
    void GetSecondConfirmModel(const std::string& name, const OnModel& callback);
    void GetFacebookScreenModel(const std::string& name, const OnModel& callback);
    void GetMonkeyKingScreenModel(const std::string& name, const OnModel& callback);
    void GetNinjaModel(const std::string& name, const OnModel& callback);
    // The welfare idle, looped.
    void GetWelfareModel(const std::string& name, const OnModel& callback);
    // The special prop and animated eyes, handed over through the menu character controller on it.
    void GetCharacterEventScreenModel(const std::string& name, int version,
                                      const std::function<void(CharacterScreenController*)>& callback);

    // The build every variant shares; logs an error and answers none for a character without a part.
    void BuildCharacter(const std::string& name, int version, bool useSpecialAsset, bool useAnimatedEyes,
                        bool forceLOD0, const std::function<void(const ModelSetupObject*)>& onSucess);

    void onDestroy() override;
    static void registerType();

  private:
    void GetIdleModel(const std::string& name, const ClipPtr& clip, const char* clipName,
                      const OnModel& callback);
    static inline eng::Ref<CharacterModelPreviewFactory> instance;
};
