/*
 * Fills one row of the duel ranking from a player record and keeps a copy for a later click, which
 * opens the player's info popup. Filling settles whose row it is first, since the rank text,
 * reward frame and VIP mark depend on that, then sets avatar, name, cups and level, and last asks
 * for the portraits if wanted. The avatar step also serves the duel's player panels. Widget links
 * may be null and are tested before use; cloned rows have theirs remapped.
 */
#include "pvp/duel/PVPRankItemHelper.h"

#include <memory>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoPopup.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/transport/AsyncImageDownload.h"
#include "pvp/duel/PVPManager.h"
#include "shop/vip/VIPManager.h"
#include "ui/wardrobe/RTManager.h"

namespace {

// Accepts a null widget, so that callers can switch optional parts of a row without testing them
// first.
template <typename W>
void show(W* w, bool on) {
    if (w) w->node().activate(on);
}
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// An empty name hides the sprite, and a later non-empty name shows it again.
void setSprite(ui::Sprite* s, const std::string& name) {
    if (!s) return;
    s->spriteName = name;
    s->node().activate(!name.empty());
}

// The season reward frames were shown on rows only before the old ranking ended.
bool CanShowOldRank() {
    return ProfileClock::NowLocal() < Tovrik::DateTime::FromParts(2017, 2, 1);
}

const char* RewardSpriteOf(PVPRewardData::RewardType t) {
    switch (t) {
        case PVPRewardData::RewardType::Legend:
            return "Award_Frame_Diamond";
        case PVPRewardData::RewardType::Epic:
            return "Award_Frame_Golden";
        case PVPRewardData::RewardType::Rare:
            return "Award_Frame_Silver";
        case PVPRewardData::RewardType::Common:
            return "Award_Frame_Bronze";
        default:
            // None and the unset value 0 have no frame; the caller takes null as a sign to hide
            // the sprite.
            return nullptr;
    }
}

}  // namespace

// The local player's row gets blanks instead of a number. Single digits are padded with two
// spaces, so 7 becomes "  7" while 12 stays as it is.
std::string PVPRankItemHelper::RankText(const PVPPlayerData& data, bool own) {
    if (own) return "    ";
    std::string text = std::to_string(data.Rank);
    return text.size() <= 1 ? "  " + text : text;
}

// Below the two top levels the manager gives the count. Those two share one base, taken from the
// fourth entry from the end of the level list, which therefore needs at least four entries. If
// that entry's sum were 1000, then 1050 cups would give 49, and 1001 or fewer would give 0.
int PVPRankItemHelper::CupsInTier(const PVPPlayerData& data) {
    const PvpLevelConfig& level = PVPManager::GetPvpLevelFromCup(data.AmountOfCups, data.Rank);
    if (level.Rank != PvpLevelConfig::Rank_WangZhe && level.Rank != PvpLevelConfig::Rank_JiXingWangZhe)
        return PVPManager::GetCupForThisLevel(data.AmountOfCups, data.Rank);
    const auto& list = PVPManager::RankConfigList();
    // Widened before subtracting, so that extreme cup values cannot overflow an int.
    const long long above = static_cast<long long>(data.AmountOfCups) - list[list.size() - 4].CupSum - 1;
    return above > 0 ? static_cast<int>(above) : 0;
}

void PVPRankItemHelper::SetIcon(const std::string& picture, const std::string& /*character*/,
                                ui::Sprite* spriteProfile, ui::Picture* textureProfile) {
    const bool address = MyAvatarManager::IsPictureAddress(picture);
    const bool fetchable = address && AvatarItem::IsWellFormedPictureAddress(picture);
    // Downloads only for a well-formed address and only while the picture widget is empty; a
    // texture already there is kept and shown.
    if (textureProfile && !textureProfile->texture && fetchable) {
        AsyncImageDownload* images = AsyncImageDownload::Instance;
        if (!images) images = &AsyncImageDownload::CreateSingleton();
        images->SetAsyncImage(picture + "96", textureProfile);
    }
    // Tested after the request, so a picture that is already in place shows at once. Otherwise the
    // sprite stands in for it, and the picture widget stays hidden when this call ends.
    if (textureProfile && textureProfile->texture) {
        show(spriteProfile, false);
        show(textureProfile, true);
        return;
    }
    show(textureProfile, false);
    if (!spriteProfile) return;
    spriteProfile->node().activate(true);
    spriteProfile->spriteName = AvatarItem::AvatarSpriteName(picture);
}

void PVPRankItemHelper::Init(const PVPPlayerData& data, bool askPortraits, eng::Color bgColor, bool isWhite) {
    PVPManager& m = PVPManager::Instance();
    const bool own = m.IsMe(&data);
    // Copied because the click comes later, when the caller's record may have changed or gone.
    m_playerData = data;
    // The rank label's present colour, read before anything is written, is also used for the name,
    // cups and level name. White is used on request or when there is no rank label.
    const eng::Color c = isWhite || !RankLabel ? eng::Color::white() : RankLabel->color;
    if (RankLabel) {
        RankLabel->text = RankText(data, own);
        // Ranks other than first leave the font size as it is; the own row takes 30 even when it
        // is ranked first.
        if (own)
            RankLabel->fontSize = 30;
        else if (data.Rank == 1)
            RankLabel->fontSize = 29;
        RankLabel->color = c;
    }
    if (BgSprite) BgSprite->color = bgColor;

    const char* reward = RewardSpriteOf(data.RewardType);
    if (Globals::hasSIM && CanShowOldRank() && reward) {
        setSprite(RewardSprite, reward);
    } else {
        show(RewardSprite, false);
    }
    show(NoRewardSprite, true);

    // The local row works out its frame from the level, so level rank 3 gives 8 - 3 = 5. Other
    // rows use the class number the server sent.
    if (rewardTex) {
        const int frameId =
            own ? 8 - PVPManager::GetPvpLevelFromCup(data.AmountOfCups, data.Rank).Rank : data.TrophyRank;
        ChallengeRankHelper::SetReward(rewardTex, frameId);
    }

    // Matches on rank and nickname together, separately from the ownership test above, and decides
    // only which picture is used.
    const bool localAvatar = data.Rank == m.MyPlayerData.Rank && data.Nick == m.MyPlayerData.Nick;
    SetIcon(localAvatar ? MyAvatarManager::Instance().CurrentAvatar() : data.Role, ProfileSprite,
            ProfileTexture);

    if (NickNameLabel) {
        NickNameLabel->text = data.Nick;
        NickNameLabel->color = c;
    }
    show(HonorSprite, false);
    if (vipSprite) {
        // The local player also counts as VIP through the profile's own record, so the mark does
        // not depend on the ranking entry alone. The VIP manager can still veto it in either case.
        const bool vip =
            (data.SuperVIP == 1 || (own && PlayerInfo::Instance().DailyRecords().SuperVIP() == 1)) &&
            VIPManager::CanShowSuperVip();
        // Has to follow the name colouring above, which would otherwise overwrite the red.
        if (vip && NickNameLabel) NickNameLabel->color = eng::Color(SuperVipRed);
        if (vip) vipSprite->spriteName = "cjhy_003";
        show(vipSprite, vip);
    }
    if (CupNumLabel) {
        CupNumLabel->text = std::to_string(data.AmountOfCups);
        CupNumLabel->color = c;
    }
    const PvpLevelConfig& level = PVPManager::GetPvpLevelFromCup(data.AmountOfCups, data.Rank);
    show(RankTex2, true);
    show(RankLabel, true);
    if (RankLabel2) {
        RankLabel2->color = c;
        RankLabel2->text = level.Name();
    }
    if (RankTex2) RankTex2->spriteName = PVPManager::GetAwardTexture(level.Rank - 1);
    // The label ends up with the cups counted within the level, not the player's total.
    if (CupNumLabel) CupNumLabel->text = std::to_string(CupsInTier(data));

    for (ui::Picture* portrait : {characterUITexture, hoverboardUITexture})
        if (portrait) portrait->excludeFromBounds = true;
    // The portrait manager is not even looked up unless portraits are asked for, and a null one
    // leaves both textures alone.
    if (RTManager* portraits = askPortraits ? RTManager::Instance() : nullptr)
        portraits->ShowPortraits(data.characterType, data.hoverboardType, characterUITexture,
                                 hoverboardUITexture);
}

void PVPRankItemHelper::OnClick() {
    // A ranked player shows the avatar frame the ranking names for the player.
    PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{m_playerData.UserID, m_playerData.Role,
                                                                m_playerData.Nick, m_playerData.UsingFrame},
                                  false, AvatarFrameType::Normal);
    // Set after the popup call, marking the ranking as the place it was opened from.
    PlayerInfoPopup::ShowFrom = PlayerInfoPopup::AddFriendType::Rank;
}

// Runs at each enabling, so the part is hidden again whenever the row comes back.
void PVPRankItemHelper::onEnable() {
    show(oppo, false);
}

// Replaces each widget link with what the clone map returns for it, so that a copied row drives
// its own widgets. A new widget field has to be added here as well as to the registration below,
// or the copy keeps the link it was copied with.
void PVPRankItemHelper::remapReferences(const eng::CloneMap& map) {
    for (auto* p : {&RankLabel, &NickNameLabel, &CupNumLabel, &RankLabel2}) *p = map.map(*p);
    for (auto* p : {&BgSprite, &RewardSprite, &NoRewardSprite, &ProfileSprite, &HonorSprite, &vipSprite,
                    &RankTex2, &rewardTex})
        *p = map.map(*p);
    for (auto* p : {&ProfileTexture, &characterUITexture, &hoverboardUITexture}) *p = map.map(*p);
    oppo = map.map(oppo);
}

void PVPRankItemHelper::registerType() {
    using H = PVPRankItemHelper;
    eng::TypeRegistry::add<H>(
        "PVPRankItemHelper",
        {ENG_FIELD(H, RankLabel), ENG_FIELD(H, BgSprite), ENG_FIELD(H, RewardSprite),
         ENG_FIELD(H, NoRewardSprite), ENG_FIELD(H, ProfileSprite), ENG_FIELD(H, ProfileTexture),
         ENG_FIELD(H, NickNameLabel), ENG_FIELD(H, HonorSprite), ENG_FIELD(H, vipSprite),
         ENG_FIELD(H, CupNumLabel), ENG_FIELD(H, oppo), ENG_FIELD(H, RankTex2), ENG_FIELD(H, RankLabel2),
         ENG_FIELD(H, rewardTex), ENG_FIELD(H, characterUITexture), ENG_FIELD(H, hoverboardUITexture)});
}
