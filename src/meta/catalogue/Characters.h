#pragma once
// Stand-in for the character table until the catalogue lands: model names only.
#include <string>

class Characters {
  public:
    static std::string ModelName(int characterType) { return "character_" + std::to_string(characterType); }
};
