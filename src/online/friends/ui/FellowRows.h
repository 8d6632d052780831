#pragma once
// The rows of the friends screen's lists:
//   FellowRankCell    one fellow of the friend leaderboard (rank, medal, picture, name, score, frames,
//                     portraits); the own row is highlighted
//   CollectHelperCrew one friend of the collect list (progress to the next friend reward, the collect,
//                     gift and call-back buttons)
// A tap opens the player-info popup; a press held over 0.6 s on another player's row (darkened from
// 0.4 s) asks whether to remove that friend ("ConfirmRemoveFriendPopup"); a drag cancels it.
//
// Ownership: the list's grid owns the row's node; the widget fields are links into it. Rewards are
// granted by the friend system's manager, never here; a row only shows what its entry holds and
// refreshes when its friend's entry changes. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/ui/Events.h"
#include "online/friends/GCollect.h"
#include "online/friends/GSocialSystem.h"
#include "online/leaderboards/RowConnection.h"

namespace ui {
class Label;
class Meter;
class Picture;
class Sprite;
}  // namespace ui

// The long press shared by both rows: darkens at 0.4 s, asks for removal when released after 0.6 s.
class FellowPress {
  public:
    static constexpr float kDarkenSeconds = 0.4f;
    static constexpr float kRemoveSeconds = 0.6f;
    void Press(ui::Sprite* background, float now);
    // Called every frame: darkens once the press has lasted long enough.
    void Tick(ui::Sprite* background, float now);
    void Move(ui::Sprite* background);
    // True when the release asks for removal.
    bool Release(ui::Sprite* background, float now);
    bool selected = false;
    float beginTime = 0, finalTime = 0, durationTime = 0;
    eng::Color recentColor{1, 1, 1, 0};

  private:
    bool darkPending_ = false;
    bool dark_ = false;
};

// The duel frame beside a player's picture, shown where the duel (and, when asked, the old ranks) may
// show and the rank names a frame.
void ShowFellowDuelFrame(ui::Sprite* frame, int trophyRank, bool needsOldRank);
// A medal sprite by top-run place; hidden for any other place.
void ShowFellowMedal(ui::Sprite* medal, const char* spriteName);

// Opens the confirmation of removing the friend with that id and name.
void AskToRemoveFriend(const std::string& id, const std::string& name);

class FellowRankCell : public eng::Script, public ui::EventHandler {
  public:
    eng::Color localPlayerColor{1, 1, 1, 0};
    eng::Color meColor{1, 1, 1, 1};
    // The background colour remembered when a press begins.
    eng::Color recentColor{1, 1, 1, 0};
    ui::Sprite* background = nullptr;
    ui::Label* rank = nullptr;
    ui::Sprite* head = nullptr;
    ui::Label* name = nullptr;
    ui::Sprite* topRankModel = nullptr;
    ui::Sprite* vipSprite = nullptr;
    ui::Label* score = nullptr;
    eng::Node* oppo = nullptr;
    ui::Picture* textureProfile = nullptr;
    ui::Sprite* spritePVPFrame = nullptr;
    ui::Sprite* rewardTex = nullptr;
    ui::Picture* characterUITexture = nullptr;
    ui::Picture* hoverboardUITexture = nullptr;
    std::string id;
    // The press: engine time in seconds when it began and ended, and whether it still counts (a drag
    // clears it). Kept on the own row too, which never darkens or asks for removal.
    float beginTime = 0, finalTime = 0, durationTime = 0;
    bool selected = false;
    // The row's routines (the scheduled darkening); stopped and forgotten when the row is disabled or
    // destroyed.
    std::vector<eng::RoutineId> listCoroutines;

    // Remembers the fellow at its 1-based rank and fills the row (initData); `askPortraits` asks the
    // portrait store.
    void InitFellowCell(const IGFellow& fellow, int rankNumber, bool askPortraits);
    // The rank's text and label width ("  7" in 40; "12" in 40; "105" in 60).
    static std::string RankText(int rankNumber);
    static int RankWidth(int rankNumber);
    // The medal of a top-run place 1..4; empty otherwise.
    static const char* MedalSprite(int medalRank);
    const IGFellow& fellow() const { return m_playerData; }
    bool isLocalUser() const { return _isLocalUser; }

    void OnClick();
    void OnPressTime();
    void OnMoveTime();
    void OnReleaseTime();
    // The delayed darkening of a held row.
    void TurnDark();
    void onPress(bool down) override { down ? OnPressTime() : OnReleaseTime(); }
    void onClick() override { OnClick(); }
    void onDrag(eng::Vec2) override { OnMoveTime(); }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void initData(int rankNumber, bool askPortraits);
    eng::Routine TurnDarkLater();
    void StopRoutines();
    void RestoreColor();
    IGFellow m_playerData;
    bool _isLocalUser = false;
};

// The poke icon of a collect row, with the row's entry. The row offers no poke: neither operation
// shows the icon, and a deactivated helper takes no touches.
class FellowCrewPokeHelper : public eng::Script {
  public:
    ui::Sprite* pokeSprite = nullptr;
    GCollect collect;
    void ActivatePoke(const GCollect& entry);
    void DeactivatePoke();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// A marker the layouts place on friend objects; it does nothing.
class FellowHelper : public eng::Script {
  public:
    static void registerType();
};

class CollectHelperCrew : public eng::Script, public ui::EventHandler {
    ENG_MESSAGES(CollectHelperCrew, M("GetRewardButtonClick", &CollectHelperCrew::GetRewardButtonClick),
                 M("GiveGiftHandler", &CollectHelperCrew::GiveGiftHandler),
                 M("OnClickBtnCallFriend", &CollectHelperCrew::OnClickBtnCallFriend),
                 M("FriendsPoke", &CollectHelperCrew::FriendsPoke))
  public:
    static constexpr const char* PROGRESS_STRING = "{0}/{1}{2}";
    static constexpr int NUMBER_3 = 3, NUMBER_5 = 5, NUMBER_8 = 8, NUMBER_10 = 10, NUMBER_15 = 15,
                         NUMBER_50 = 50, NUMBER_Max = 301;
    static constexpr eng::Color32 CELL_BACKGROUND_COLOR_CLEAR{184, 215, 237, 127};
    static constexpr eng::Color32 CELL_BACKGROUND_COLOR_DARK{120, 170, 206, 127};

    eng::Node* collectButtonCoin = nullptr;
    eng::Node* collectButtonKey = nullptr;
    ui::Label* collectButtonGetKeyNum = nullptr;
    eng::Node* progressCoin = nullptr;
    eng::Node* progressKey = nullptr;
    ui::Meter* progressCoinBar = nullptr;
    ui::Meter* progressKeyBar = nullptr;
    ui::Label* collectProgressKeyNum = nullptr;
    ui::Label* collectProgressKeyText = nullptr;
    ui::Label* collectProgressCoinText = nullptr;
    eng::Node* collectProgressCoinIcon = nullptr;
    eng::Node* coinPouch = nullptr;
    eng::Node* keyPouch = nullptr;
    ui::Label* friendName = nullptr;
    ui::Sprite* friendPicture = nullptr;
    ui::Picture* textureProfile = nullptr;
    ui::Sprite* spritePVPFrame = nullptr;
    ui::Sprite* m_rewardTex = nullptr;
    eng::Node* m_giveIcon = nullptr;
    eng::Node* m_hasGiveIcon = nullptr;
    eng::Node* m_giftGreenBg = nullptr;
    eng::Node* m_giftGrayBg = nullptr;
    eng::Node* b_callFriend = nullptr;
    ui::Sprite* friendBackground = nullptr;
    FellowCrewPokeHelper* pokeHelper = nullptr;

    void InitFellowCell(const GCollect& collectInfo, bool backgroundActive);
    // Shows the entry as the manager holds it now.
    void Refresh();
    GCollect::AwardC GetAwardType() const;
    void UpdateFriendGift();
    // The progress row for a level and counted games: bar value, text and the next key reward.
    struct Progress {
        bool coin = false;
        float value = 0;
        std::string text;
        std::string keyNum;  // empty: unchanged
    };
    static Progress ProgressFor(int currentMission, int gamesToCashIn);
    const std::string& userid() const { return userid_; }

    void GetRewardButtonClick();
    void GiveGiftHandler();
    void OnClickBtnCallFriend();
    // Pokes the friend: counted, sent and stamped on the entry. The row offers no poke button
    // (CanShowPoke), so only other callers reach it.
    void FriendsPoke();
    static bool CanShowPoke(const Tovrik::DateTime&) { return false; }
    void OnClick();
    void onPress(bool down) override;
    void onClick() override { OnClick(); }
    void onDrag(eng::Vec2) override { press_.Move(friendBackground); }
    void update() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    const GCollect* entry() const;
    // The friend's picture: the sprite its profile names ("slick" without one), or the picture
    // downloaded from the profile's address in its place once there.
    void ShowPicture(const GCollect* c);
    void OnCollectChanged(const std::string& userid);
    void GiveFriendGiftResultHandler(bool success);
    std::string userid_;
    bool giftInFlight_ = false;
    FellowPress press_;
    RowConnection collectChange_, gift_, keyAward_, keyAwardFailed_;
};
