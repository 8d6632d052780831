#pragma once
// The duel's player panels, one family: the settlement wait screen's (the local player with the final
// score, the opponent still running) and the result screen's (both scores, the result word on the
// local player's panel). Each is filled from one side of a match record: the level frame of its cups,
// the avatar (the local player's own, the opponent's head address or sprite), the nickname.
//
// Ownership: components in a screen's layout; the widget fields are links into it.
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "pvp/duel/MatchPlayerData.h"

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

class PVPPlayerPanelBase : public eng::Script {
  public:
    ui::Sprite* m_pvpFrame = nullptr;
    ui::Sprite* m_headSprite = nullptr;
    ui::Picture* m_headTexture = nullptr;
    ui::Label* m_name = nullptr;
    ui::Label* m_score = nullptr;

  protected:
    // The frame, avatar and name; true when the entry is the local player's.
    bool FillCommon(const MatchPlayerData::MatchPlayer& playerInfo);
};

class PVPWaitSettlePlayerComponent : public PVPPlayerPanelBase {
  public:
    // The text id shown for the other side's score while it still runs.
    static constexpr const char* RunningText = "PVP_STILL_RUNNING";
    void Init(MatchPlayerData::MatchPlayer playerInfo);
    static void registerType();
};

class PVPResultPlayerComponent : public PVPPlayerPanelBase {
  public:
    static constexpr eng::Color32 WinColor{253, 196, 5, 255};
    static constexpr eng::Color32 LoseColor{124, 124, 124, 255};
    ui::Label* m_result = nullptr;
    void Init(MatchPlayerData::MatchPlayer playerInfo);
    static void registerType();
};
