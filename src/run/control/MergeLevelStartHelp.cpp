/*
 * Tests a scene name by lower-casing both it and the wanted part, then searching.
 */
#include "run/control/MergeLevelStartHelp.h"

#include <algorithm>
#include <cctype>

bool MergeLevelStartHelp::IsValidLoadedLevelNameForGameplay(const std::string& activeSceneName) {
    auto lower = [](std::string s) {
        // std::tolower is undefined for negative char values, hence the unsigned char.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(activeSceneName).find(lower(MERGE_SCENE_NAME_SUBSTRING)) != std::string::npos;
}
