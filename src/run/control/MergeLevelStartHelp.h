#pragma once
// Names of the gameplay scene.
#include <string>

class MergeLevelStartHelp {
  public:
    static constexpr const char* MERGE_SCENE_NAME_FOR_BUILDS = "Merge";
    static constexpr const char* GUI_SCENE_NAME = "GUI";
    static constexpr const char* MERGE_SCENE_NAME_SUBSTRING = "Merge";
    // True when the active scene's name contains "merge" in any letter case.
    static bool IsValidLoadedLevelNameForGameplay(const std::string& activeSceneName);
};
