#pragma once
// The league final's lobby "RealPVPLeagueFinalMatch": the round title, the countdown to the round's
// start, the three finalists' slots with their models and rank badges, the round room's chat bar (free
// text, fixed words and emojis as bubbles over the slots), and the start bar once the round's room is known
// (the waiting itself is LeagueFinalLobby). Also the rule page "RealPVPLeagueMatchRule" with the stages'
// dates and the final's round starts.
//
// Ownership: the screen controller owns both; the widgets are the layouts'; the models belong to the
// screen's model stage; the chat bar is a copy of its template in the screen's tree. The screen owns its
// lobby and its subscriptions (match players, the chat room's loss), dropped on Hide, which also leaves
// the chat room.
#include <any>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "pvp/league/LeagueFinalLobby.h"
#include "pvp/net/race/NetTypes.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Meter;
class Sprite;
}  // namespace ui
struct RealPvpRankPlayer;
class PvpMatchingPlayer;
class RoomChatBarComponent;

class RealPVPLeagueFinalMatchScreen : public UIScreen {
    ENG_MESSAGES(RealPVPLeagueFinalMatchScreen, M("OnClose", &RealPVPLeagueFinalMatchScreen::OnClose))
  public:
    std::vector<PvpMatchingPlayer*> players;
    // Where the room chat bar is created, and its template.
    eng::Node* m_chatBarParent = nullptr;
    eng::Node* m_chatBarPrefab = nullptr;
    ui::Label* labelTitle = nullptr;
    ui::Label* labelResult = nullptr;
    ui::Label* labelTip = nullptr;
    eng::Node* _btnCloseON = nullptr;
    eng::Node* _btnCloseOFF = nullptr;
    ui::Meter* _slider = nullptr;

    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    // The lobby is a full screen of its own: its close button sits where the top bar would.
    bool ShouldShowTopBar() override { return false; }
    // Creates the chat bar with every player slot as a chat member.
    void awake() override;
    void update() override;
    void OnClose();
    // The room chat bar (bubbles over the slot whose player sent the message).
    RoomChatBarComponent* chatBar() const { return chatBar_; }
    // The chat room was lost: the banner, then as the close button.
    void Instance_onDisconnectFromRoom();
    const LeagueFinalLobby& lobby() const { return lobby_; }
    LeagueFinalLobby& lobby() { return lobby_; }
    // The match's players: fills the slots after the own one, leaving out the local player.
    void _OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& list, const std::string& roomID);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Refresh();
    LeagueFinalLobby lobby_;
    bool open_ = false;
    RoomChatBarComponent* chatBar_ = nullptr;
    eng::ScopedConnection matchPlayers_, disconnect_;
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
