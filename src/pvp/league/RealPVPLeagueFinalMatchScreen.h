#pragma once
// The league final's lobby "RealPVPLeagueFinalMatch": the round title, the countdown to the round's
// start, the three finalists' slots with their models and rank badges, the round room's chat (fixed
// words and emojis as bubbles over the slots), and the start bar once the round's room is known (the
// waiting itself is LeagueFinalLobby). Also the rule page "RealPVPLeagueMatchRule" with the stages'
// dates and the final's round starts.
//
// Ownership: the screen controller owns both; the widgets are the layouts'; the models belong to the
// screen's model stage. The screen owns its lobby and its subscriptions (match players, room chat, the
// chat room's loss), dropped on Hide, which also leaves the chat room.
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
struct HChatData;
class PvpMatchingPlayer;

class RealPVPLeagueFinalMatchScreen : public UIScreen {
    ENG_MESSAGES(RealPVPLeagueFinalMatchScreen, M("OnClose", &RealPVPLeagueFinalMatchScreen::OnClose),
                 M("OnClickChat0", &RealPVPLeagueFinalMatchScreen::OnClickChat0),
                 M("OnClickChat1", &RealPVPLeagueFinalMatchScreen::OnClickChat1),
                 M("OnClickChat2", &RealPVPLeagueFinalMatchScreen::OnClickChat2),
                 M("OnClickChat3", &RealPVPLeagueFinalMatchScreen::OnClickChat3))
  public:
    // The chat rows of the four chat buttons, and how long a bubble stays.
    static constexpr int kChatIds[] = {101, 106, 201, 202};
    static constexpr float kBubbleSeconds = 3.0f;

    std::vector<PvpMatchingPlayer*> players;
    // One chat bubble per slot (in slot order): its object, its text and its emoji.
    std::vector<eng::Node*> chatBubbles;
    std::vector<ui::Label*> chatTexts;
    std::vector<ui::Sprite*> chatEmojis;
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
    void update() override;
    void OnClose();
    void OnClickChat0() { SendChat(0); }
    void OnClickChat1() { SendChat(1); }
    void OnClickChat2() { SendChat(2); }
    void OnClickChat3() { SendChat(3); }
    // A room chat message: a bubble over the slot of its sender, when the chat rules let it show.
    void OnRoomChat(const HChatData& chat);
    // The chat room was lost: the banner, then as the close button.
    void Instance_onDisconnectFromRoom();
    // The room kind the race is entered with: KP3 for three finalists; a round room that holds robot
    // racers (or only two finalists) is raced as the match list makes it, or the race would wait for
    // players who never come.
    NetDirectorTypes::tRoomType raceRoomType() const { return roomType_; }
    const LeagueFinalLobby& lobby() const { return lobby_; }
    LeagueFinalLobby& lobby() { return lobby_; }
    // The match's players: fills the slots after the own one, leaving out the local player.
    void _OnMatchPlayerDataComplete(const std::vector<RealPvpRankPlayer>& list, const std::string& roomID);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Refresh();
    void SendChat(std::size_t button);
    LeagueFinalLobby lobby_;
    int stillIn_ = 1;
    bool open_ = false;
    NetDirectorTypes::tRoomType roomType_ = NetDirectorTypes::tRoomType::KP3;
    std::vector<float> bubbleLeft_;
    eng::ScopedConnection matchPlayers_, roomChat_, disconnect_;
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
