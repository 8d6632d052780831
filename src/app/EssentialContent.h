#pragma once
// The content files without which no run can be played: the scenes, the front screen's layout, the
// route and its manager, the sections a run starts with, the plain stretch a section falls back to and
// the models every stretch of track is built of. The game asks before it starts, so a missing or damaged
// one stops it with the file named instead of a game that shows nothing, plays no run or plays a run
// without obstacles. Sounds, textures and the texts are not here: without them the game plays on,
// saying once what is missing.
#include <array>
#include <string>
#include <string_view>

namespace velmor_app {

// Resource files under the content folder, with their extensions.
inline constexpr std::array<std::string_view, 15> kEssentialContent = {
    "Scenes/Boot.scene.json",
    "Scenes/LoadScene.scene.json",
    "Scenes/MenuUI.scene.json",
    "Scenes/Merge.scene.json",
    "Prefabs/Screens/FrontUI.node.json",
    "Prefabs/Routes/RouteManager.node.json",
    "Prefabs/Routes/DefaultRoute.node.json",
    "Prefabs/Routes/Sections/Start.node.json",
    "Prefabs/Routes/Sections/Tutorial.node.json",
    "Prefabs/Routes/Chunks/Chunk_Plain.node.json",
    "Models/BuildingA.glb",
    "Models/BuildingB.glb",
    "Models/BuildingC.glb",
    "Models/Fence.glb",
    "Models/Pole.glb",
};

// The first essential file that is missing, not a readable file or does not load as the game loads it
// (registering the game's types first), with why; "" when all load.
std::string EssentialContentProblem();

}  // namespace velmor_app
