#pragma once
// The row of every challenge-style ranking list (the ranking screen, the game-over list, the league's
// hall of fame, the great-wall and collect rankings): rank, name, score, the picture, last week's
// top-run medal, the super-VIP mark, the character and board portraits and the avatar frame; a tap
// opens the other player's information popup. Other players' pictures are fetched only when they are
// http(s) addresses, through the picture service; anything else is a built-in sprite.
//
// Ownership: the list's grid owns the row's node; the widget fields are links into it. Portrait
// answers come in later frames and find their widget through weak references.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "framework/text/DateTime.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "online/leaderboards/RowConnection.h"

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

class ChallengeRankHelper : public eng::Script {
    ENG_MESSAGES(ChallengeRankHelper, M("OnClick", &ChallengeRankHelper::OnClick))
  public:
    ui::Label* friendRank = nullptr;
    ui::Label* friendName = nullptr;
    ui::Label* friendScore = nullptr;
    ui::Label* friendScoreLbl = nullptr;
    ui::Sprite* spriteProfile = nullptr;
    ui::Sprite* _pictureBackground = nullptr;
    ui::Sprite* _pictureRewardBackground = nullptr;
    ui::Sprite* Background = nullptr;
    ui::Sprite* award = nullptr;
    ui::Sprite* oppo = nullptr;
    ui::Sprite* topRankModel = nullptr;
    ui::Sprite* vipSprite = nullptr;
    ui::Sprite* greatWall = nullptr;
    ui::Sprite* rewardTex = nullptr;
    ui::Picture* textureProfile = nullptr;
    ui::Picture* characterTexture = nullptr;
    ui::Picture* hoverboardTexture = nullptr;
    // Where a challenge row's name sits once filled, along its parent's x.
    static constexpr float kNameLocalX = -71.0f;

    static constexpr eng::Color32 oddPlayerColor{25, 102, 159, 100};
    static constexpr eng::Color32 doublePlayerColor{255, 255, 255, 0};
    static constexpr eng::Color32 meColor{255, 255, 255, 255};
    static constexpr eng::Color32 meBgColor{39, 43, 55, 255};
    static constexpr eng::Color32 lblColor{113, 9, 8, 255};
    static constexpr eng::Color32 springOddColor{0x78, 0x87, 0xFC, 0xFF};
    static constexpr eng::Color32 springTextColor{0x08, 0x38, 0x38, 0xFF};

    // Fills the row from a challenge ranking entry.
    void InitFriend(std::shared_ptr<const Chall::Interface::IChallengePlayer> kPlayer);
    // Fills the row from a great-wall entry (the festive look with useSpringColor).
    void InitFriend(const Chall::Interface::IGreatWallPlayer& kPlayer, bool useSpringColor);
    void RefreshProfile(const std::string& strProfile);
    void RefreshNameLabel();
    // Stops the row's portrait snapshot routines ("SaveCameraViewToCharacter", "...Hoverboard").
    void ClearRTData();
    void OnClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;

    bool isLocalUser() const { return _isLocalUser; }
    bool initialized() const { return _initialized; }
    const Chall::Interface::IChallengePlayer* record() const { return m_challengePlayer.get(); }

    // Draws the avatar frame of an id on the sprite; false (sprite hidden) when the id has none.
    static bool SetReward(ui::Sprite* sprite, int usingFrame);
    // The end of the old ranking (1 February 2017, local time): its rank frame was drawn only before
    // it, the duel's previous-season frames only from it on.
    static Tovrik::DateTime oldRankEndTime() { return Tovrik::DateTime::FromParts(2017, 2, 1); }
    static bool CanShowOldRank();
    // The rank's text and the label's width: "-" style texts for rank 0, two blanks before one digit.
    struct RankLook {
        std::string text;
        int width = 0;
    };
    static RankLook RankText(int rank);
    static void registerType();

  private:
    struct Fill {
        int superVIP = 0;
        Characters::CharacterType characterType{};
        Rovurirediz::BoardType hoverboardType{};
        int usingFrame = 0;
        std::string strName;
        std::string strProfile;
        int iRank = 0;
        int iScore = 0;
        bool isSelfData = false;
        bool isChallenge = false;
        int topRank = 0;
        bool useSpring = false;
    };
    void initData(const Fill& f);

    std::shared_ptr<const Chall::Interface::IChallengePlayer> m_challengePlayer;
    bool _isLocalUser = false;
    bool _initialized = false;
    RowConnection nickNameChanged_;
};
