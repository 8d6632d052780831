#pragma once
// Roofed-block culling: stretches of track whose environment type the current theme lists as roofed
// are culled in the world shaders. The blocks are built as route generation lays environment segments
// ahead of the runner, and each frame the block the runner is in and the one after it are fed to the
// shaders ("_RoofedCullCurrent", "_RoofedCullNext"), with the floating origin's offset
// ("_RoofedCullingGamePositionOffsetZ") so shaders can turn world z into game z.
//
// A block is open (its end still moves with each roofed segment of the same height class), then
// finalised, then dropped once the runner is more than 90 past its end, or all at once when the run
// ends. Outside a run the shaders get the menu block, in a run without blocks the empty one.
//
// Also the visibility switches RendererActivator and TrainRendererActivator, which show renderers only
// while their track object is active.
//
// Ownership: the runner's run-effects component owns the RoofedCulling object; the object holds its
// event subscriptions, so destroying it unsubscribes. Main thread only.
#include <list>
#include <vector>

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vec4.h"
#include "engine/render/MeshRenderer.h"
#include "run/routes/level/EnvironmentEnums.h"

namespace NORVAK::Velmor::Themes {
class Theme;
}
namespace NORVAK::Velmor::Level {
class EnvironmentKind;
}
namespace NORVAK::Velmor::Routes {
class Route;
}

namespace NORVAK::Velmor::Visuals {

class RoofedCulling {
  public:
    static constexpr const char* CurrentShaderName = "_RoofedCullCurrent";
    static constexpr const char* NextShaderName = "_RoofedCullNext";
    static constexpr const char* OffsetShaderName = "_RoofedCullingGamePositionOffsetZ";
    // List nodes made up front for blocks (a route ahead of the runner holds a few at once).
    static constexpr std::size_t kKeptBlocks = 8;

    class CullingBlock {
      public:
        CullingBlock() = default;
        CullingBlock(eng::Vec4 v, bool low, bool finalized) : _value(v), Low(low), Finalized(finalized) {}
        float CullStartZ() const { return _value.x; }
        void CullStartZ(float v) { _value.x = v; }
        float CullStartY() const { return _value.y; }
        void CullStartY(float v) { _value.y = v; }
        float CullEndZ() const { return _value.z; }
        void CullEndZ(float v) { _value.z = v; }
        float CullEndY() const { return _value.w; }
        void CullEndY(float v) { _value.w = v; }
        eng::Vec4 ToVector4() const { return _value; }

        eng::Vec4 _value;
        bool Low = false;
        bool Finalized = false;
    };

    struct CustomRoofedCulling {
        Level::EnvironmentType EnvironmentType = Level::EnvironmentType::None;
        eng::Vec4 CullingBounds;
        ENG_RECORD(CustomRoofedCulling, ENG_FIELD(CustomRoofedCulling, EnvironmentType),
                   ENG_FIELD(CustomRoofedCulling, CullingBounds))
    };

    RoofedCulling();

    // Subscribes to the segment, game-started and game-ended events and takes the current theme.
    void Initialize();
    void UpdateCulling();

    const CullingBlock* CurrentCullingBlock() const { return _currentCullingBlock; }
    void CurrentCullingBlock(const CullingBlock* block);
    const CullingBlock* NextCullingBlock() const { return _nextCullingBlock; }
    void NextCullingBlock(const CullingBlock* block);
    const CullingBlock& EmptyCullingBlock() const { return _emptyCullingblock; }
    const CullingBlock& MenuCullingBlock() const { return _menuCullingblock; }
    const std::list<CullingBlock>& CullingBlocks() const { return _cullingBlockList; }

    // First match wins: the high list, the low list, then the custom list.
    void EvaluateEnvironment(Level::EnvironmentType environmentType, bool& cullEnvironment, bool& cullLow,
                             bool& cullCustom, eng::Vec4& customCullingBounds) const;
    static CullingBlock GenerateCullingBlock(float posZ, bool low);
    static CullingBlock GenerateCustomCullingBlock(float posZ, const CustomRoofedCulling& customCulling);

    void RouteChunk_OnEnvironmentSegmentSpawned(const Level::EnvironmentKind& kind, int posZ,
                                                Routes::Route* route);
    void Game_OnGameStarted();
    void Game_OnGameEnded();

  private:
    void WriteCurrent();
    bool IsInGame() const;
    // Blocks move between the list and the spares by splicing: a block laid or dropped on every few
    // segments reuses a list node instead of making and freeing one.
    void AddBlock(const CullingBlock& block);
    void DropFrontBlock();

    std::list<CullingBlock> _cullingBlockList;  // stable addresses for the current / next pointers
    std::list<CullingBlock> _spareBlocks;       // nodes of dropped blocks, reused by AddBlock
    const CullingBlock* _currentCullingBlock = nullptr;
    const CullingBlock* _nextCullingBlock = nullptr;
    CullingBlock _emptyCullingblock;
    CullingBlock _menuCullingblock;
    // The theme manager's theme at initialisation, kept while this culling reads it.
    std::shared_ptr<const Themes::Theme> _theme;
    eng::ScopedConnection _segment, _started, _ended;
};

class RendererActivator : public eng::Script {
  public:
    RendererActivator() = default;
    RendererActivator(const RendererActivator& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate();
    void OnDeactivate();

  private:
    eng::Ref<eng::MeshRenderer> _renderer;
    eng::ScopedConnection _activate, _deactivate;
};

class TrainRendererActivator : public eng::Script {
  public:
    std::vector<eng::Ref<eng::MeshRenderer>> renderers;
    TrainRendererActivator() = default;
    // A copy collects its own renderers when it wakes.
    TrainRendererActivator(const TrainRendererActivator& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate();
    void OnDeactivate();

  private:
    eng::ScopedConnection _activate, _deactivate;
};

}  // namespace NORVAK::Velmor::Visuals
