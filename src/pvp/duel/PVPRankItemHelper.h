#pragma once
// One row of the duel ranking: rank, nickname, avatar and its frame, the super-VIP mark, cups, the
// ladder tier with its name, and the player's character and board portraits; a tap opens the other
// player's info popup. SetIcon is the duel's one avatar routine: a picture address goes through the
// picture service (http or https, well formed; the service takes only pictures within its size cap),
// anything else is a built-in avatar sprite ("slick" when empty or when the address may not be
// fetched).
//
// Ownership: the list's grid owns the row's node; the widget fields are links into it. The portrait
// answers come in later frames and find the row through weak references.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "pvp/duel/PVPPlayerData.h"

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

class PVPRankItemHelper : public eng::Script {
    ENG_MESSAGES(PVPRankItemHelper, M("OnClick", &PVPRankItemHelper::OnClick))
  public:
    ui::Label* RankLabel = nullptr;
    ui::Sprite* BgSprite = nullptr;
    ui::Sprite* RewardSprite = nullptr;
    ui::Sprite* NoRewardSprite = nullptr;
    ui::Sprite* ProfileSprite = nullptr;
    ui::Picture* ProfileTexture = nullptr;
    ui::Label* NickNameLabel = nullptr;
    ui::Sprite* HonorSprite = nullptr;
    ui::Sprite* vipSprite = nullptr;
    ui::Label* CupNumLabel = nullptr;
    eng::Node* oppo = nullptr;
    ui::Sprite* RankTex2 = nullptr;
    ui::Label* RankLabel2 = nullptr;
    ui::Sprite* rewardTex = nullptr;
    ui::Picture* characterUITexture = nullptr;
    ui::Picture* hoverboardUITexture = nullptr;

    static constexpr eng::Color32 SuperVipRed{203, 25, 36, 255};

    // Fills the row; `askPortraits` asks the portrait store for the character and board pictures.
    void Init(const PVPPlayerData& data, bool askPortraits, eng::Color bgColor, bool isWhite);
    void OnClick();
    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    const PVPPlayerData& data() const { return m_playerData; }

    // The rank text of a row: four spaces for the own row, else the rank, two spaces before one digit.
    static std::string RankText(const PVPPlayerData& data, bool own);
    // The cups shown inside the tier: king tiers count above the last lettered level.
    static int CupsInTier(const PVPPlayerData& data);
    // A picture address is fetched into the texture and shown once there; until then, and for any other
    // text, the sprite of that name shows (the default avatar when empty or when the atlas has none of
    // that name). The character is not used.
    static void SetIcon(const std::string& picture, const std::string& character, ui::Sprite* spriteProfile,
                        ui::Picture* textureProfile);
    static void SetIcon(const std::string& profile, ui::Sprite* spriteProfile, ui::Picture* textureProfile) {
        SetIcon(profile, {}, spriteProfile, textureProfile);
    }
    static void registerType();

  private:
    PVPPlayerData m_playerData;
};
