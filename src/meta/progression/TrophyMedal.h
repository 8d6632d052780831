#pragma once
// The 3D trophy medals: TrophyMedal swaps the medal's mesh by metal and shows the constellation of its
// star count; TrophyMedalSmart, the medal's later form, removes itself as soon as it is enabled, so its
// host UITrophies (which places it among the menus' 3D models) shows nothing.
//
// Meshes are named as a MeshRenderer names them ("@cylinder", "Models/Medal#Gold"): one per metal,
// indexed by MetalType.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace eng {
class MeshRenderer;
}

enum class MetalType { BRONZE = 0, SILVER = 1, GOLD = 2 };

class TrophyMedal : public eng::Script {
  public:
    eng::MeshRenderer* medal = nullptr;
    std::vector<std::string> medalMeshes;
    std::vector<std::string> starMeshes;
    // Root k lays out k + 1 stars.
    std::vector<eng::Node*> starConstellationRoots;
    // Per root, the star mesh holders under it (collected when the medal wakes).
    std::vector<std::vector<eng::MeshRenderer*>> starConstellations;

    void awake() override;
    // The medal in medalMetal with numberOfStars stars in starMetal; a count without a constellation
    // (0, or more than the roots) shows the medal alone.
    void Setup(int numberOfStars, MetalType medalMetalType, MetalType starMetalType);
    void remapReferences(const eng::CloneMap& map) override;
};

class TrophyMedalSmart : public eng::Script {
  public:
    static constexpr int MAX_NUMBERS_OF_STARS = 6;
    std::vector<std::string> medalMeshes;
    std::vector<std::string> starMeshes;
    std::string starPrefab;
    int starCount = 0;
    MetalType metal = MetalType::BRONZE;
    // The stars' places for one to six stars: layout k holds the k + 1 positions (layout data; the
    // medal removes itself before it would place any).
    std::array<std::vector<eng::Vec3>, MAX_NUMBERS_OF_STARS> starLayouts;

    // Removes its own object at once: the smart medal shows nothing.
    void onEnable() override;
    // Destroys the star objects it made (it never makes any) and forgets them.
    void onDisable() override;
    const std::vector<eng::Ref<eng::Node>>& stars() const { return stars_; }

  private:
    std::vector<eng::Ref<eng::Node>> stars_;
};

// Places the smart medal among the menus' 3D models while it is enabled. Owns the medal object it
// made; a medal that removed itself leaves nothing to destroy.
class UITrophies : public eng::Script {
  public:
    // The template of the smart medal (a resource path).
    std::string trophyMedalSmartPrefab;

    void onEnable() override;
    void onDisable() override;
    eng::Node* trophyMedalSmart() const { return trophyMedalSmart_.get(); }

  private:
    eng::Ref<eng::Node> trophyMedalSmart_;
};

namespace trophymedal {
void registerTypes();
}
