#pragma once
// "RealPVPMatchScreen", the ranked race's matching screen: the own slot with the own model, the
// opponents' slots spinning while the match request is sent every 3 s, a second counter that fails the
// search in its 31st second, and once the web API has formed a match the opponents in their slots, the
// room kind, a loading bar of about 3.3 s and the hand-over to the race entry. A barred player (6107)
// sees the alert; a full server (50001) the banner and a retry button blocked for five seconds.
//
// Ownership: the screen controller owns the node; the widget fields are links into it; the models
// belong to the screen's model stage. Every task of the screen is a routine of its own, stopped alone.
#include <any>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/Rovurirediz.h"
#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class ParticleEmitter;
}  // namespace eng
namespace ui {
class Label;
class Sprite;
class Table;
}  // namespace ui
class RankBox;
class TreasureItem;
class UIModelStage;
struct RealPvpRankPlayer;

// What every player slot with a chat bubble has: the name, the two backgrounds and the empty-slot
// silhouette, the model anchor, the rank frame, the VIP badge, the worn treasure's cell (a slot may have
// none), the table that lays out the name and its marks, and the rank badge (nationwide or regional list
// place). A lobby's chat bar (the league final's) shows the slot's player's messages
// over its chat anchor.
class PvpMatchingPlayerBase : public RoomChatMemberComponent {
  public:
    ui::Label* labelName = nullptr;
    ui::Sprite* spriteBG01 = nullptr;
    ui::Sprite* spriteBG02 = nullptr;
    ui::Sprite* spritePlayerm = nullptr;
    eng::Node* tranPlayer = nullptr;
    RankBox* rankBox = nullptr;
    ui::Sprite* _imgVIP = nullptr;
    ui::Sprite* sptiteBG = nullptr;
    ui::Label* labelRank = nullptr;
    eng::Node* objRank = nullptr;
    eng::Node* m_chatParent = nullptr;
    TreasureItem* treasure = nullptr;
    ui::Table* _table = nullptr;

    eng::Node* ChatBubbleParent() override { return m_chatParent; }
    std::string MemberId() override { return _userID; }
    // Hides the rank badge, its label and its background.
    void HideRankIcon();
    // The badge of a place in the nationwide list, else of one in the area's list, else none.
    void ShowRankTip(int allRank, int areaRank, int areaIndex);
    eng::Node* TranPlayer() const { return tranPlayer; }
    const std::string& userID() const { return _userID; }

  protected:
    std::string _userID;
};

// One player slot of the matching screen (and of the league final's lobby): the base's widgets, the
// slot number, the spinning search look of an empty slot and the player's model at its anchor.
class PvpMatchingPlayer : public PvpMatchingPlayerBase {
  public:
    static constexpr int TheScale = 20;

    ui::Label* labelIndex = nullptr;
    eng::Node* rotation = nullptr;
    UIModelStage* modelStage = nullptr;
    // The slot number's colour in a filled slot and in an empty one.
    eng::Color colorPlayer = eng::Color32{255, 230, 80, 255};
    eng::Color colorNull = eng::Color32{150, 160, 185, 255};

    // The treasure shows only in a ranked race's slot (0 or below: none worn).
    void SetData(const std::string& uid, const std::string& nickName, int rank, bool isSelf, bool isVIP,
                 int treasureID, NetDirectorTypes::tLeagueType leagueType);
    void SetData(const RealPvpRankPlayer& player, bool isSelf, NetDirectorTypes::tLeagueType leagueType);
    // The player's model in the slot, on the board with its customisation (none: the plain board) and
    // with the switched-on effect skills (the own model's always shown).
    void CreatePlayreModele(Characters::CharacterType character, Rovurirediz::BoardType board, int themeIndex,
                            bool isSelf, std::optional<HoverboardCustomizationData> boardCustomization,
                            std::vector<int> effectList);
    void Hide();
    void Wait();
    void HidePlayer();
    void UpdateVIP(bool isVIP);

    bool isSelf() const { return isSelf_; }
    eng::Node* model() const { return player_.get(); }
    // The own slot's name and badge follow the super VIP as it changes, until the slot is disabled.
    void onDisable() override;
    static void registerType();

  private:
    eng::Routine ModelTask(Characters::CharacterType character, Rovurirediz::BoardType board, int theme,
                           bool own, std::optional<HoverboardCustomizationData> customization,
                           std::vector<int> effects);
    bool isSelf_ = false;
    eng::Ref<eng::Node> player_;
    eng::RoutineId modelTask_ = 0;
    // The own plate's subscription; a copy (a clone of its layout) starts without one.
    eng::UncopiedConnection onSuperVip_;
};

class RealPVPMatchPopUp : public UIScreen {
    ENG_MESSAGES(RealPVPMatchPopUp, M("OnResetMacth", &RealPVPMatchPopUp::OnResetMacth),
                 M("CloseUI", &RealPVPMatchPopUp::CloseUI))
  public:
    static constexpr const char* Name = "RealPVPMatchScreen";
    static constexpr float kPollSeconds = 3.0f;
    static constexpr int kServerBusySeconds = 5;
    static constexpr int kBarredCode = 6107;
    static constexpr int kServerFullCode = 50001;

    eng::Node* _successEffect = nullptr;
    // Played when a match is found.
    std::vector<eng::ParticleEmitter*> pEffects;
    ui::Label* _txtTitle = nullptr;
    std::vector<PvpMatchingPlayer*> players;
    ui::Sprite* sliderLoading = nullptr;
    ui::Label* timeLabel = nullptr;
    ui::Label* tipLabel = nullptr;
    eng::Node* objMatchInfo = nullptr;
    eng::Node* objMatchReset = nullptr;
    eng::Node* buttonRankStart = nullptr;
    eng::Node* buttonRankStartClose = nullptr;
    ui::Label* labelServerBusyWaitTime = nullptr;
    UIModelStage* modelStage = nullptr;
    int maxTime = 30;

    static RealPVPMatchPopUp* Instance() { return instance_.get(); }

    void Init() override;
    void ScreenData(const std::vector<std::any>& args) override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() override { return false; }
    void onDestroy() override;

    void MatchPlayerData(const std::vector<RealPvpRankPlayer>& list, const std::string& roomID,
                         const std::string& master, NetDirectorTypes::tLeagueType leagueType);
    void OnResetMacth();
    void MatchFailure();
    void ShowLimitFunction();
    // Leaves the race room and goes back to the mode screen of the race kind (a drop before the start).
    void CloseUI();
    // The reply of one match request (its codes), as the polling hears it.
    void OnRandUserReply(int resultCode, int contentCode);
    void SetOpenEffect(bool on);
    // The race entry's progress texts: nothing is shown of them.
    static void ShowPVPTips(const std::string&) {}
    // The race entry's "the room is ready": the screen's tasks stop and its models go.
    static void HideForRace();
    // Stops every task of the shown screen and runs its loading bar, then `callBack`.
    static void StartPvp(std::function<void()> callBack);

    int currentTime() const { return currentTime_; }
    int sendNum() const { return sendNum_; }
    bool getData() const { return getData_; }
    NetDirectorTypes::tRoomType roomType() const { return roomType_; }
    NetDirectorTypes::tLeagueType leagueType() const { return leagueType_; }
    // The league stage the search is titled with (preliminary outside league races).
    LeagueState leagueState() const { return leagueState_; }
    // The caller's entry action (a league entry's count and price) is still to run.
    bool hasEntryAction() const { return static_cast<bool>(specialEvent); }
    const std::string& roomID() const { return roomID_; }
    float loading() const;
    static void registerType();

  private:
    eng::Routine GetRankPlayers();
    eng::Routine WaitTime();
    eng::Routine ServerBusy();
    eng::Routine LoadingBar(std::function<void()> callBack);
    // After the loading bar: the race entry, or back to the mode screen when the match has gone stale.
    void HandOver();
    void StopTasks();
    void SetTip(const std::string& text, float y, float scale);
    void ShowOwnModel();

    static inline eng::Ref<RealPVPMatchPopUp> instance_;
    NetDirectorTypes::tLeagueType leagueType_ = NetDirectorTypes::tLeagueType::None;
    NetDirectorTypes::tRoomType roomType_ = NetDirectorTypes::tRoomType::KP2;
    std::string roomID_, master_, time_tip_;
    // Run once, when the match has come and before the race is entered; false (the entry could not be
    // paid) cancels the race.
    std::function<bool()> specialEvent;
    LeagueState leagueState_ = LeagueState::preliminary;
    int currentTime_ = 0;
    int sendNum_ = 1;
    int search_ = 0;
    bool getData_ = true;
    std::chrono::steady_clock::time_point matchNowTime_{};
    eng::RoutineId getRankPlayers_ = 0, waitTime_ = 0, iSBusy_ = 0, startPvp_ = 0;
    eng::ScopedConnection matchHook_;
};
