#pragma once
// The season's duels "PVPHistoryPopup": one row per duel with both players' avatars, nicknames, level
// frames and scores, and the result word once the opponent has ended ("结算中" until then). When the
// fresh list shows unsettled duels that have ended on both sides, the popup makes way for their
// results on the entry screen and comes back afterwards.
//
// Ownership: the screen controller owns the node; rows are clones of the template under the grid,
// rebuilt on every list. The popup holds one subscription to the history, made when shown and dropped
// when hidden or when another screen takes the focus, so a late reply rebuilds nothing.
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "pvp/duel/PVPPlayerData.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Grid;
class Label;
class Panel;
class Picture;
class Scroller;
class Sprite;
}  // namespace ui

class PVPHistoryItemHelper : public eng::Script {
    ENG_MESSAGES(PVPHistoryItemHelper, M("ShowOtherPlayerInfo", &PVPHistoryItemHelper::ShowOtherPlayerInfo))
  public:
    ui::Sprite* BGSprite = nullptr;
    ui::Sprite* MyRoleSprite = nullptr;
    ui::Picture* MyRoleTexture = nullptr;
    ui::Label* MyNickNameLabel = nullptr;
    ui::Sprite* MyRankSprite = nullptr;
    ui::Label* MySocreLabel = nullptr;
    ui::Label* MyResultLabel = nullptr;
    ui::Sprite* OtherRoleSprite = nullptr;
    ui::Picture* OtherRoleTexture = nullptr;
    ui::Label* OtherNickNameLabel = nullptr;
    ui::Sprite* OtherRankSprite = nullptr;
    ui::Label* OtherScoreLabel = nullptr;
    PVPRecordData m_data;

    void SetData(const PVPRecordData& data) { m_data = data; }
    // Fills the row; odd rows lose their background.
    void Fill(const PVPRecordData& data, int index);
    void ShowOtherPlayerInfo();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class PVPHistoryPopup : public UIPopUpScreen {
  public:
    ui::Scroller* RankListView = nullptr;
    PVPHistoryItemHelper* _challengeRank = nullptr;
    ui::Grid* _grid = nullptr;
    ui::Panel* _scrollPanel = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void LooseFocus() override;
    void OnData(int code);
    void AddListOfRealRank();
    void ClearGrid();
    bool subscribed() const { return onData_ != 0; }
    static void registerType();

  private:
    void Unsubscribe();
    eng::Connection onData_ = 0;
};
