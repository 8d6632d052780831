#pragma once
// The block of texts under a revealed reward: a large line naming the prize and a small line explaining
// it, or one of the special layouts (mega jackpot, award, weekly top run, character word event,
// social-system title), plus the brag button with its share-box badge and the red-packet share object.
//
// The celebration popup keeps one inactive template in its layout and makes a copy per revealed reward
// (and per pre-open label), then calls one setup operation on the copy. Only `bigLabel` fades with
// `Alpha`; the other lines keep the layout's opacity.
//
// The class-wide fields hand the reward on display and its share caption to the screenshot share.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/progression/PowerupType.h"
#include "meta/progression/Trophies.h"
#include "online/platform/PrintScreen.h"
#include "ui/celebration/CelebrationReward.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

using PrintScreenType = PrintScreen::PrintScreenType;
class ShareBoxAwdManager;

class CelebrationPopupLabelTemplate : public eng::Script {
    ENG_MESSAGES(CelebrationPopupLabelTemplate,
                 M("BragToFriends", &CelebrationPopupLabelTemplate::BragToFriends),
                 M("ShareHongbao", &CelebrationPopupLabelTemplate::ShareHongbao))
  public:
    // The inline colours of the character word event (labels' colour markup).
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_BLUE{9, 42, 83, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_WHITE{255, 255, 255, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_BLUESHADOW{30, 84, 127, 255};
    static constexpr eng::Color32 CHARACTERWORDEVENT_CELEBRATION_WHITESHADOW{158, 213, 255, 255};

    // Layout references.
    ui::Label* bigLabel = nullptr;
    ui::Label* subLabel = nullptr;
    ui::Label* tipLine1 = nullptr;
    ui::Label* tipLine2 = nullptr;
    eng::Node* brag = nullptr;
    ui::Sprite* box = nullptr;
    eng::Node* hongbao = nullptr;
    eng::Node* normalStateGO = nullptr;
    eng::Node* megaJackpotStateGO = nullptr;
    eng::Node* awardStateGO = nullptr;
    eng::Node* topRunStateGO = nullptr;
    eng::Node* characterEventStateGO = nullptr;
    eng::Node* socialSystemStateGO = nullptr;
    ui::Label* jackpotBigLabel = nullptr;
    ui::Label* jackpotSubLabel = nullptr;
    ui::Label* awardTopDescriptionLabel = nullptr;
    ui::Label* awardBigLabel = nullptr;
    ui::Label* awardBottomDescriptionLabel = nullptr;
    ui::Label* topRunTopDescriptionLabel = nullptr;
    ui::Label* topRunBigLabel = nullptr;
    ui::Label* topRunScore = nullptr;
    ui::Label* topRunWeekNr = nullptr;
    ui::Label* topRunMedalType = nullptr;
    ui::Label* characterEventWordNumber = nullptr;
    ui::Label* characterEventWordNumberShadow = nullptr;
    ui::Label* characterEventWord = nullptr;
    ui::Label* socialSystemTitle = nullptr;
    eng::Node* bragTransform = nullptr;
    eng::Node* WelfareTitleObj = nullptr;
    ui::Label* WelfareTitleLabel = nullptr;
    // Starts the screenshot share and its daily box (a component of the template's own).
    ShareBoxAwdManager* shareBox = nullptr;

    // Recorded when the copy is created.
    eng::Vec3 originalbragPosition;
    eng::Vec3 originalbragPosition_nor;
    eng::Vec3 originalbragPosition_award;
    eng::Vec3 originalBigLabelPos;

    // Class-wide, shared with the screenshot share.
    static inline std::string sMsg;
    // Weak: the labels go with their template's copy, and the share popup over it may close after that.
    static inline eng::Ref<ui::Label> bigLabelClone;
    static inline eng::Ref<ui::Label> subLabelClone;
    // Weak: the button goes with its popup, and the screenshot may read it after that.
    static inline eng::Ref<eng::Node> bragClone;
    static inline bool isShareHongbao = false;
    static inline const CelebrationReward* reward = nullptr;
    // The picture kind the last brag asked the screenshot share for.
    static inline PrintScreenType lastPrintScreenType = PrintScreenType::FromCelebration;

    float Alpha() const;
    void Alpha(float value);

    void SetupCoins();
    void UpdateCoins(int amount, bool isMegaJackpot);
    void SetupPowerup(PowerupType powerup, int amount, bool doubled);
    void SetupKeys(int amount, bool doubled);
    void SetupTreasureKeys(int amount, bool doubled);
    void SetupTreasureTicks(int amount, std::string_view strid, bool doubled);
    void SetTreasure(int id, bool doubled);
    void SetupNormalBorads(int amount);
    void SetupToken(Characters::CharacterType characterType, int amount, int tokensLeft, bool doubled);
    void SetupBoardToken(Rovurirediz::BoardType boardType, int amount);
    void SetupTrophy(Trophies::Trophy trophy);
    void SetupMedal();
    void SetupCharacter(const std::string& charName, bool isUnlock);
    void SetupSpecialBoard(const std::string& boardName, bool isUnlock);
    void SetupEventSpecialBoard(const std::string& boardName);
    void SetupCollectActivity(int amount);
    void SetupHongbao();
    void SetupPVPRank(int rank);
    void SetupAvatarFrame(AvatarFrameId frameId, bool isUnlock);
    void SetupAward(const std::string& awardTitle, int rewardAmount, com::tovrik::awards::AwardTierType type);
    void SetupTopRun(int score, int rank, int weekNumber);
    void SetupCharacterWordEvent(int wordNumber, const std::string& word);
    void SetupSocialsystemAwawrdTitleEvent(const std::string& title);

    // The setup the popup calls for a reward (none for a new high score, first-play gift, poster or a
    // top-run type outside the top-run origin).
    void SetupFor(const CelebrationReward& reward, bool unlocked = true);

    void BragToFriends();
    void ShareHongbao();
    // The red envelope's share button, shown while its reveal waits for the share.
    void ShowHongbaoShare(bool show);
    void ReduceAwardBottomDescriptionLabelPosition();

    // The text pieces.
    static std::string CoinsLabel(int amount);
    static std::string PowerupLabel(PowerupType powerup, int amount);
    static std::string UnlockText(const std::string& name);
    static std::string ColorTag(eng::Color32 c);
    // The letters of a word one blank apart (UTF-8 aware).
    static std::string SpacedLetters(const std::string& word);
    static PrintScreenType PrintScreenKindFor(const CelebrationReward* reward);

    void awake() override;
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;

    static void registerType();
    static void ResetForTests();

  private:
    void HideBragAndHongbao();
    void HideBrag();
    void ShowNormal(bool on);
    void ApplyShareBoxBadge();
    void PlaceByUnlockRule(bool isUnlock);
};
