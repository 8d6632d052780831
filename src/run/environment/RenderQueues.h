#pragma once
// Render queue numbers shared by the run world's materials.
namespace NORVAK::Velmor::Rendering {

struct RenderQueues {
    // Overlays drawn after the transparent queue; nothing in the running game reads it.
    inline static int TransparentOverlay = 3100;
};

}  // namespace NORVAK::Velmor::Rendering
