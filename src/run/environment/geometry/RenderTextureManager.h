#pragma once
// Menu previews of 3D models inside flat widgets: a growing pool of preview cameras, 10000 units apart
// above the world so they never see each other's models, each drawing into its own render texture. A
// request takes a free camera (or makes one) and puts the model under its anchor; releasing the texture
// frees the camera and destroys the model. Cameras are never destroyed; a released one is reused.
//
// Ownership: a scene component; it owns the camera records, the world owns the camera objects, and a
// model handed to GetRenderTextureFor belongs to its camera from then on.
#include <memory>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTextureDesc.h"
#include "ui/wardrobe/RenderTextureCamera.h"

class RenderTextureManager : public eng::Script {
  public:
    static constexpr float CAMERA_Y_OFFSET = 10000;

    static RenderTextureManager* instance();

    eng::Ref<eng::Node> _cameraPrefab;  // a camera whose object's first child is the models' anchor
    eng::Ref<eng::Node> _renderTextureCamerasRoot;
    eng::RenderTextureDesc _renderTexturePrefab;

    RenderTextureManager() = default;
    RenderTextureManager(const RenderTextureManager& o)
        : eng::Script(o),
          _cameraPrefab(o._cameraPrefab),
          _renderTextureCamerasRoot(o._renderTextureCamerasRoot),
          _renderTexturePrefab(o._renderTexturePrefab) {}

    // Null when no camera can be made (no camera template).
    std::shared_ptr<eng::RenderTarget> GetRenderTextureFor(eng::Node& model,
                                                           std::shared_ptr<const eng::Clip> clip,
                                                           const CameraSettings* overrides,
                                                           bool copySettings);
    // A texture no camera owns changes nothing.
    void ReleaseTexture(const std::shared_ptr<eng::RenderTarget>& texture);
    RenderTextureCamera* GetAvailableCamera(bool copySettings);
    RenderTextureCamera* CreateNewCamera(bool copySettings);
    // The texture and the settings it was made with.
    std::pair<std::shared_ptr<eng::RenderTarget>, eng::RenderTextureDesc> CreateRenderTexture(
        bool copySettings);
    static void CopyRenderTextureSettings(eng::RenderTextureDesc& destination,
                                          const eng::RenderTextureDesc& source);

    const std::vector<std::unique_ptr<RenderTextureCamera>>& Cameras() const { return _renderTextureCameras; }

    void awake() override;
    void onDestroy() override;

  private:
    std::vector<std::unique_ptr<RenderTextureCamera>> _renderTextureCameras;
};
