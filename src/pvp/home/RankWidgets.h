#pragma once
// The small widgets that show a player's standing in the real-time race season: the rank frame drawn
// around a picture (one colour per big rank), the star rows (on an arc, or in a plain grid), and the
// rank detail widget with its rank icon, rank name, stars or a star counter, and the points bar.
//
// Ownership: the layouts hold the pieces; the detail widget owns the one rank icon it made from its
// templates (a clone under its icon parent) and replaces it only when the big rank changes.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace ui {
class Grid;
class Label;
class Sprite;
}  // namespace ui
class RealPvpRankConfig;

class RankBox : public eng::Script {
  public:
    // The frame's pieces; piece k takes the k-th name of its level's row.
    std::vector<ui::Sprite*> spriteBox;

    static const std::map<int, std::array<const char*, 4>>& rankBoxConfig();
    void awake() override;
    // Sets the frame of a big rank level (an unknown level shows the highest); shows the widget.
    void Rank(int level);
    void Show();
    void Hide();
    const std::vector<eng::Vec3>& spritePos() const { return spritePos_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Record();
    std::vector<eng::Vec3> spritePos_;
};

// Up to five stars laid on an arc, with one layout for rows of five, four and three.
class AnglePvpStars : public eng::Script {
  public:
    std::vector<ui::Sprite*> spriteStars;
    std::vector<eng::Node*> s5, s4, s3;

    static constexpr const char* kGained = "PVP_TuSu_001";
    static constexpr const char* kMissing = "PVP_TuSu_002";
    void SetData(int currentStar, int maxStar);
    // Null for an index outside the row.
    eng::Node* StarByIndex(int index) const;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// A plain star row in a grid that grows as needed (the first star is the template).
class PvpStars : public eng::Script {
  public:
    std::vector<ui::Sprite*> spriteStars;
    ui::Grid* grid = nullptr;

    void SetData(int currentStar, int maxStar);
    virtual void UpdateData(int currentStar, int maxStar);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class PvpIntegralLevel : public eng::Script {
  public:
    AnglePvpStars* pvpStars = nullptr;
    ui::Label* labelName = nullptr;
    // One icon template per big rank (index = rank - 1).
    std::vector<eng::Node*> pvpRankIconPrefabs;
    eng::Node* mIconParnt = nullptr;

    void SetData(int pvpRankStar);
    void SetName(const std::string& rankName);
    void SetIcon(const RealPvpRankConfig* config, bool openRankLight);
    AnglePvpStars* PvpStars() const { return pvpStars; }
    eng::Node* currentIcon() const { return objCurrentRankIcon; }
    int lastRank() const { return lastRank_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  protected:
    // The icon template of that index (rank - 1) under the icon parent, unless it shows already.
    void ShowIcon(int index, bool openRankLight);
    eng::Node* objCurrentRankIcon = nullptr;
    int lastRank_ = -1;
};

class PvpIntegralLevelDetail : public PvpIntegralLevel {
  public:
    ui::Label* labelRankScore = nullptr;
    ui::Label* labelRankScoreDesc = nullptr;
    ui::Sprite* spriteRankScore = nullptr;
    ui::Sprite* spriteStar2 = nullptr;
    ui::Label* labelStarNum = nullptr;

    // Redraws everything from the current season state.
    void ShowSelfInfo(bool openRankLight);
    void UpdateScore(const RealPvpRankConfig* config);
    void RankAnimatrionState(bool on);
    void ShowRankIcon();
    void HideRankIcon();
    void onDisable() override { stopAllRoutines(); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
