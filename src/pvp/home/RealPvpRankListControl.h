#pragma once
// A recycling rank list with its own drag handling: nine row objects that move from one end of the
// list to the other as it is dragged, one row per row height, re-filled with the entry that comes
// into view; a flick glides on for half a second and the list snaps back inside its bounds. It is
// filled once until its owner clears `initData`. The rank popup's layout holds the paging list
// instead; this one serves layouts that place it (the popup fills it through `SetAllRankData`).
//
// Ownership: the layout holds the rows (their drag relays call back into the list); the list keeps a
// copy of the entries it shows.
#include <optional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "pvp/realtime/RealPvpRankControl.h"

namespace ui {
class Meter;
}
class RealPvpRankItem;

class RealPvpRankListControl : public eng::Script {
  public:
    std::vector<RealPvpRankItem*> rankItems;
    ui::Meter* scrollBar = nullptr;
    int currnetValue = 9;
    float vH = 44.0f;
    int startIndex = 40;
    float minMoveY = 0, maxMoveY = 0;
    bool canDrag = true;
    bool initData = false;
    bool needMove = true;
    int maxPlayers = 0;
    eng::Vec2 moveDelta;
    float waitTime = 0.5f;
    float fixedTime = 0;
    eng::Vec2 autoMove;
    // Drag distance not yet turned into row moves.
    float moveData = 0;
    float moveSpeed = 1.0f;

    void awake() override;
    void onDisable() override;
    // Hides every row.
    void Init();
    // Fills the rows around the own place; nothing while `initData` is set.
    void InitData(const std::optional<RealPvpListPlayerConfig>& selfConfig,
                  const std::vector<RealPvpListPlayerConfig>& players);
    void OnMove(eng::Vec2 delta);
    void OnDragEnd();
    // Snaps the list inside its bounds (also when it holds fewer than seven entries); false when it
    // was inside.
    bool CheckIsBorder();
    // Interpolation that takes the short way round a turn of 360.
    static float clerp(float start, float end, float value);

    const std::vector<RealPvpListPlayerConfig>& rankPlayers() const { return rankPlayers_; }
    bool gliding() const { return glide_ != 0 && isRunning(glide_); }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Moves the list by dy and turns each whole row height of it into one recycled row.
    void Shift(float dy);
    void Show(RealPvpRankItem& row, int index);
    void SetBar(float value);
    eng::Routine Glide();

    std::vector<RealPvpListPlayerConfig> rankPlayers_;
    eng::Vec3 yInit;
    eng::RoutineId glide_ = 0;
};

// The rank competition's reward registry: nothing fills it, so it holds no rewards.
class RealPvpICompetitionManager {
  public:
    enum class RealPvpRewardType { AllReward = 0, RankReward = 1, BraveManReward = 2 };
    static RealPvpICompetitionManager& Instance();
    // None: the registry is never filled.
    const std::vector<int>* IRewards() const { return nullptr; }
    const std::vector<int>* GetRewards(RealPvpRewardType) const { return IRewards(); }
};
