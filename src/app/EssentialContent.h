#pragma once
// The content files without which no run can be played: the scenes, the front screen's layout, the
// route and its manager, the sections a run starts with and the models every stretch of track is built
// of. The game asks before it starts, so a missing one stops it with the file named instead of a game
// that shows nothing and plays no run. Sounds, textures and the texts are not here: without them the
// game plays on, saying once what is missing.
#include <array>
#include <string>
#include <string_view>

namespace velmor_app {

// Resource files under the content folder, with their extensions.
inline constexpr std::array<std::string_view, 14> kEssentialContent = {
    "Scenes/Boot.scene.json",
    "Scenes/LoadScene.scene.json",
    "Scenes/MenuUI.scene.json",
    "Scenes/Merge.scene.json",
    "Prefabs/Screens/FrontUI.node.json",
    "Prefabs/Routes/RouteManager.node.json",
    "Prefabs/Routes/DefaultRoute.node.json",
    "Prefabs/Routes/Sections/Start.node.json",
    "Prefabs/Routes/Sections/Tutorial.node.json",
    "Models/BuildingA.glb",
    "Models/BuildingB.glb",
    "Models/BuildingC.glb",
    "Models/Fence.glb",
    "Models/Pole.glb",
};

// The first essential file that is missing or not a readable file, with why ("" when all are there).
std::string MissingEssentialContent();

}  // namespace velmor_app
