#pragma once
// The league final's lobby "RealPVPLeagueFinalMatch": the round title, the countdown to the round's
// start, the three finalists' slots, and the start bar once the round's room is known (the waiting
// itself is LeagueFinalLobby). Also the rule page "RealPVPLeagueMatchRule" with the stages' dates and
// the final's round starts.
//
// Ownership: the screen controller owns both; the widgets are the layouts'; the screen owns its lobby and
// its subscription to the match players, dropped on Hide.
#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "pvp/league/LeagueFinalLobby.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Meter;
}  // namespace ui
struct RealPvpRankPlayer;

// One finalist's slot: name, rank line and the look of an empty slot.
class LeagueFinalSlot : public eng::Script {
  public:
    ui::Label* nameLabel = nullptr;
    ui::Label* rankLabel = nullptr;
    eng::Node* objPlayer = nullptr;
    eng::Node* objEmpty = nullptr;

    void SetData(const std::string& name, const std::string& rankLine);
    void Hide();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class RealPVPLeagueFinalMatchScreen : public UIScreen {
    ENG_MESSAGES(RealPVPLeagueFinalMatchScreen, M("OnClose", &RealPVPLeagueFinalMatchScreen::OnClose))
  public:
    std::vector<LeagueFinalSlot*> players;
    ui::Label* labelTitle = nullptr;
    ui::Label* labelResult = nullptr;
    ui::Label* labelTip = nullptr;
    eng::Node* _btnCloseON = nullptr;
    eng::Node* _btnCloseOFF = nullptr;
    ui::Meter* _slider = nullptr;

    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    void update() override;
    void OnClose();
    const LeagueFinalLobby& lobby() const { return lobby_; }
    LeagueFinalLobby& lobby() { return lobby_; }
    // The match's players: fills the slots after the own one, leaving out the local player.
    void _OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& list, const std::string& roomID);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Refresh();
    LeagueFinalLobby lobby_;
    int stillIn_ = 1;
    bool open_ = false;
    eng::ScopedConnection matchPlayers_;
};

class RealPVPLeagueMatchRule : public UIPopUpScreen {
    ENG_MESSAGES(RealPVPLeagueMatchRule, M("ClickClose", &RealPVPLeagueMatchRule::ClickClose))
  public:
    std::vector<ui::Label*> leagueStateTitle;
    ui::Label* labelLeagueFinalTime = nullptr;

    // The texts of the three stage titles and of the final's round list, from the stage rows.
    struct Texts {
        std::array<std::string, 3> titles;
        std::string rounds;
    };
    static Texts Build();
    void start() override;
    void ClickClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
