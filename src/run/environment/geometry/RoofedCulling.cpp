/*
 * Turns roofed stretches of track into a queue of z ranges for the world shaders. Segment events
 * append or extend blocks at the back of the list, while UpdateCulling takes them from the front
 * as the runner passes. The current and next pointers refer to list nodes or to the two fixed
 * blocks, so a node must lose its pointers before it is reused. Initialize has to run first, as it
 * connects the events and fetches the theme that decides what is roofed. The activators at the end
 * work apart from this and follow their track object's events.
 */
#include "run/environment/geometry/RoofedCulling.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/ShaderGlobals.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/Route.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentKind.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Visuals {

namespace {

void WriteVector(const char* name, eng::Vec4 v) {
    eng::ShaderGlobals::setVector(name, {v.x, v.y, v.z, v.w});
}

}  // namespace

// A block's vector holds start z, start y, end z, end y. Both fixed blocks are members outside the
// list, so pointers to them outlast any clearing of it.
RoofedCulling::RoofedCulling()
    : _emptyCullingblock({0, 0, 0, 0}, false, true),
      _menuCullingblock({-1000, -1000, 1000, 1000}, false, true) {}

// Laid and spare blocks are counted together: with 3 laid and 2 spare, the spares grow to 5. The
// sum being below 8 also keeps the subtraction from wrapping. Without a theme manager the theme is
// null and no segment counts as roofed.
void RoofedCulling::Initialize() {
    // Room for the blocks a laid route holds at once, made here rather than as segments are laid.
    if (_spareBlocks.size() + _cullingBlockList.size() < kKeptBlocks)
        _spareBlocks.resize(kKeptBlocks - _cullingBlockList.size());
    _segment = Routes::RouteChunk::OnEnvironmentSegmentSpawned().subscribeScoped(
        [this](const Level::EnvironmentKind& k, int z, Routes::Route* r) {
            RouteChunk_OnEnvironmentSegmentSpawned(k, z, r);
        });
    _started = Game::OnGameStarted().subscribeScoped([this] { Game_OnGameStarted(); });
    _ended = Game::OnGameEnded().subscribeScoped([this] { Game_OnGameEnded(); });
    Themes::ThemeManager* tm = Themes::ThemeManager::Instance();
    _theme = tm ? tm->CurrentTheme() : nullptr;
}

// Null is stored but not written, so the shaders keep the last block they were given.
void RoofedCulling::CurrentCullingBlock(const CullingBlock* block) {
    _currentCullingBlock = block;
    WriteCurrent();
}

void RoofedCulling::NextCullingBlock(const CullingBlock* block) {
    _nextCullingBlock = block;
    if (block) WriteVector(NextShaderName, block->ToVector4());
}

// The shaders hold a copy of the vector, so this must run again whenever the current block's end
// moves.
void RoofedCulling::WriteCurrent() {
    if (_currentCullingBlock) WriteVector(CurrentShaderName, _currentCullingBlock->ToVector4());
}

void RoofedCulling::Game_OnGameStarted() {
    NextCullingBlock(&_emptyCullingblock);
}

void RoofedCulling::Game_OnGameEnded() {
    // The pointers leave the list before it is cleared; the next update feeds the menu block.
    if (_currentCullingBlock != &_emptyCullingblock && _currentCullingBlock != &_menuCullingblock)
        _currentCullingBlock = &_emptyCullingblock;
    if (_nextCullingBlock != &_emptyCullingblock && _nextCullingBlock != &_menuCullingblock)
        _nextCullingBlock = &_emptyCullingblock;
    // The nodes survive the splice, but AddBlock will overwrite them with later blocks, which is
    // why neither pointer may stay on them.
    _spareBlocks.splice(_spareBlocks.end(), _cullingBlockList);
}

void RoofedCulling::AddBlock(const CullingBlock& block) {
    if (_spareBlocks.empty()) {
        _cullingBlockList.push_back(block);
        return;
    }
    // Splicing moves the node without changing its address or any other block's; the assignment
    // then replaces all of the old contents, flags included.
    _cullingBlockList.splice(_cullingBlockList.end(), _spareBlocks, _spareBlocks.begin());
    _cullingBlockList.back() = block;
}

// The list must not be empty. The node's contents stay until AddBlock reuses it.
void RoofedCulling::DropFrontBlock() {
    _spareBlocks.splice(_spareBlocks.end(), _cullingBlockList, _cullingBlockList.begin());
}

void RoofedCulling::EvaluateEnvironment(Level::EnvironmentType type, bool& cullEnvironment, bool& cullLow,
                                        bool& cullCustom, eng::Vec4& customCullingBounds) const {
    // All outputs are reset first, so a type in no list, or a missing theme, reads as not culled.
    // Low and custom never come back set together.
    cullEnvironment = cullLow = cullCustom = false;
    customCullingBounds = {};
    if (!_theme) return;
    const auto& high = _theme->_roofedCullingEnvironmentsHigh;
    const auto& low = _theme->_roofedCullingEnvironmentsLow;
    if (std::find(high.begin(), high.end(), type) != high.end()) {
        cullEnvironment = true;
        return;
    }
    if (std::find(low.begin(), low.end(), type) != low.end()) {
        cullEnvironment = cullLow = true;
        return;
    }
    for (const CustomRoofedCulling& c : _theme->_roofedCullingEnvironmentsCustom)
        if (c.EnvironmentType == type) {
            cullEnvironment = cullCustom = true;
            customCullingBounds = c.CullingBounds;
            return;
        }
}

RoofedCulling::CullingBlock RoofedCulling::GenerateCullingBlock(float posZ, bool low) {
    // The block starts with no length, its end equal to its start, and stays open for later
    // segments to move the end. At z 300 a low block is (300, -1000, 300, 90).
    return CullingBlock({posZ, -1000, posZ, low ? 90.0f : 1000.0f}, low, false);
}

RoofedCulling::CullingBlock RoofedCulling::GenerateCustomCullingBlock(float posZ,
                                                                      const CustomRoofedCulling& c) {
    // The z bounds are relative to the segment, the heights are not: (-10, 0, 50, 90) at z 300
    // becomes (290, 0, 350, 90). It is finalised at once, so later segments never stretch it.
    const eng::Vec4 b = c.CullingBounds;
    return CullingBlock({b.x + posZ, b.y, b.z + posZ, b.w}, false, true);
}

void RoofedCulling::RouteChunk_OnEnvironmentSegmentSpawned(const Level::EnvironmentKind& kind, int posZ,
                                                           Routes::Route* route) {
    if (!route || route->Type() != Routes::RouteType::Default) return;
    bool cull = false, low = false, custom = false;
    eng::Vec4 bounds;
    EvaluateEnvironment(kind.Type(), cull, low, custom, bounds);
    const float z = static_cast<float>(posZ);
    // Only the last block can be open, because an open one is finalised before another is added.
    CullingBlock* open = !_cullingBlockList.empty() && !_cullingBlockList.back().Finalized
                             ? &_cullingBlockList.back()
                             : nullptr;
    if (cull) {
        if (open) {
            // A segment's start is where the one before it ends. Low segments at 0 and 100
            // followed by an unroofed one at 200 give one block from 0 to 200; a high segment at
            // 100 instead ends the low block there and starts its own at 100.
            open->CullEndZ(z);
            if (open == _currentCullingBlock) WriteCurrent();
            if (open->Low == low && !custom) return;
            open->Finalized = true;
        }
        if (custom) {
            CustomRoofedCulling c{kind.Type(), bounds};
            AddBlock(GenerateCustomCullingBlock(z, c));
        } else {
            AddBlock(GenerateCullingBlock(z, low));
        }
        return;
    }
    if (open) {
        open->CullEndZ(z);
        open->Finalized = true;
        if (open == _currentCullingBlock) WriteCurrent();
    }
}

bool RoofedCulling::IsInGame() const {
    Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}

// Blocks are compared by address, so the vectors are sent only when the choice changes. Without a
// runner z counts as 0.
void RoofedCulling::UpdateCulling() {
    Character* runner = Character::Instance();
    const float z = runner ? runner->GamePosition().z : 0.0f;
    if (!IsInGame()) {
        if (_currentCullingBlock != &_menuCullingblock) {
            CurrentCullingBlock(&_menuCullingblock);
            NextCullingBlock(&_menuCullingblock);
        }
    } else if (_cullingBlockList.empty()) {
        if (_currentCullingBlock != &_emptyCullingblock) {
            CurrentCullingBlock(&_emptyCullingblock);
            NextCullingBlock(&_emptyCullingblock);
        }
    } else if (_currentCullingBlock != &_cullingBlockList.front()) {
        CurrentCullingBlock(&_cullingBlockList.front());
        if (_cullingBlockList.size() > 1) NextCullingBlock(&*std::next(_cullingBlockList.begin()));
    }

    // With an end at 200, z 290.9 floors to 290 and keeps the block, while z 291 drops it. At most
    // one block goes per call.
    if (_currentCullingBlock && std::floor(z) - 90 > _currentCullingBlock->CullEndZ()) {
        if (!_cullingBlockList.empty() && &_cullingBlockList.front() == _currentCullingBlock) {
            DropFrontBlock();
            // The dropped node is now a spare, so the pointer must not keep it.
            _currentCullingBlock = nullptr;
        }
        if (_cullingBlockList.empty()) {
            // The empty block ends at 0, so from z 91 on a run without blocks comes here every
            // frame; the check avoids sending it again.
            if (_currentCullingBlock != &_emptyCullingblock) {
                CurrentCullingBlock(&_emptyCullingblock);
                NextCullingBlock(&_emptyCullingblock);
            }
        } else {
            CurrentCullingBlock(&_cullingBlockList.front());
            if (_cullingBlockList.size() > 1) NextCullingBlock(&*std::next(_cullingBlockList.begin()));
        }
    }
    eng::ShaderGlobals::setFloat(OffsetShaderName, Level::GamePositionRoot::Get().CurrentGameOffsetZ());
}

void RendererActivator::awake() {
    TrackObject& track = node().getOrAdd<TrackObject>();
    _activate = track.SubscribeActivate([this] { OnActivate(); });
    _deactivate = track.SubscribeDeactivate([this] { OnDeactivate(); });
    _renderer = node().get<eng::MeshRenderer>();
    // Hidden from the start, until the track object's first activation.
    if (eng::MeshRenderer* r = _renderer.get()) r->setEnabled(false);
}

void RendererActivator::OnActivate() {
    if (eng::MeshRenderer* r = _renderer.get()) r->setEnabled(true);
}

void RendererActivator::OnDeactivate() {
    if (eng::MeshRenderer* r = _renderer.get()) r->setEnabled(false);
}

void TrainRendererActivator::awake() {
    TrackObject& track = node().getOrAdd<TrackObject>();
    _activate = track.SubscribeActivate([this] { OnActivate(); });
    _deactivate = track.SubscribeDeactivate([this] { OnDeactivate(); });
    std::vector<eng::MeshRenderer*> found;
    node().findAllInTree<eng::MeshRenderer>(found, false);
    renderers.assign(found.begin(), found.end());
    // Runs after the list is filled, since it hides just the renderers collected there.
    OnDeactivate();
}

void TrainRendererActivator::OnActivate() {
    for (const auto& r : renderers)
        if (eng::MeshRenderer* m = r.get()) m->setEnabled(true);
}

void TrainRendererActivator::OnDeactivate() {
    for (const auto& r : renderers)
        if (eng::MeshRenderer* m = r.get()) m->setEnabled(false);
}

}  // namespace NORVAK::Velmor::Visuals
