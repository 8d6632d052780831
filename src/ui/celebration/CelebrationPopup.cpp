#include "ui/celebration/CelebrationPopup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/screen/HNotchSupport.h"
#include "data/settings/OnlineSettings.h"
#include "debug/DebugSystemManager.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/LuckyHolidayDoubleupButton.h"
#include "events/holiday/RedPacketPopup.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/analytics/TapReasonEvent.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Statistics.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/HUIShare.h"
#include "pvp/duel/PVPManager.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "shop/store/BuyButtonIngame.h"
#include "ui/celebration/BackBtnCelebrationScreen.h"
#include "ui/celebration/BragCelebrationOverlay.h"
#include "ui/celebration/CelebrationBackgrounds.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/MysteryBoxDoubleUp.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/CoinBoxSizer.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/wardrobe/UIModelController.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;

namespace {

// The controller's celebration placements in the reveal slot's units.
constexpr float kCelebrationAvatarScale = 0.6f;

// The glow behind a prize at rest.
constexpr eng::Color kGlowOff{0, 0, 0, 0};

bool IsSuperBoxOrigin(O o) {
    return o == O::SuperMysteryBox || o == O::WeeklyChallengeSuperMysteryBox || o == O::TotalCollect ||
           o == O::CharacterEventSuperMysteryBox || o == O::BeatFellowSuperMysteryBox ||
           o == O::CollectAcitvitySuperMysteryBox;
}

// The analytics code of a name in one of the event log's tables; 0 for a name it lacks.
bool IsNormalBoxOrigin(O o) {
    return o == O::MysteryBox || o == O::WeeklyChallengeMysteryBox || o == O::CollectActivityMysteryBox ||
           o == O::TreasureMysteryBox || o == O::TreasureMysteryBoxCoin;
}

// The instant unlocks: the prize is paid at once and its own celebration follows.
bool UnlocksAtOnce(const CelebrationReward& r) {
    return (r.rewardType == T::specialBoard && r.origin == O::MysteryBox) ||
           (r.rewardType == T::character && r.origin == O::SuperMysteryBox);
}

}  // namespace

eng::Event<>& CelebrationPopup::CloseCelebrationPopupEventHandler() {
    static eng::Event<> e;
    return e;
}

CelebrationLook CelebrationPopup::LookFor(CelebrationRewardOrigin origin) {
    switch (origin) {
        case O::MysteryBox:
            return {"MysteryBox", true, "normal", "", true, false};
        case O::CollectActivityMysteryBox:
            return {"MysteryBox", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, true};
        case O::SuperMysteryBox:
            return {"SuperMysteryBox", true, "normal", "", true, true};
        case O::TokenMysteryBox:
            return {"TokenMysteryBox", true, "normal", "", true, true};
        case O::MysteryBoxMini:
            return {"MiniMysteryBox", true, "normal", "", true, false};
        case O::BirthdayBox:
            return {"BirthdayBox", true, "normal", "", true, false};
        case O::UnlockItem:
            return {"", true, "normal", "", true, false};
        case O::VideoMysteryBox:
        case O::RealPVPVideoMysteryBox:
            return {"VideoMysteryBox", true, "normal", "", false, true};
        case O::WeeklyChallengeNormal:
            return {"", false, "stripes", "ItemHuntTopTitle", false, true};
        case O::WeeklyChallengeMysteryBox:
            return {"MysteryBox", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::WeeklyChallengeSuperMysteryBox:
            return {"SuperMysteryBox", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::WeeklyChallengeHiddenPrize:
            return {"HiddenPrize", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::WeeklyChallengeTokenMysteryBox:
            return {"TokenMysteryBox", false, "stripes", "ItemHuntTopTitle", true, true};
        case O::CharacterUnlock:
        case O::BoardUnlock:
        case O::FirstPlayGift:
        case O::Poster:
        case O::NewHighScore:
            return {"", false, "normal", "", false, false};
        case O::Award:
            return {"AchievementBag", true, "awards", "AwardTopTitle", true, true};
        case O::ActivityAward:
            return {"", false, "stripes", "ActivityTopTitle", false, false};
        case O::ValenvtineAward:
            return {"", false, "stripes", "ValentineTopTitle", false, false};
        case O::ShareHongbao:
            return {"", false, "normal", "HongbaoTopTitle", false, false};
        case O::TopRun:
            return {"TopRunModel", false, "awards", "", true, false};
        case O::Challenge:
            return {"", false, "stripes", "GoChallengeTopTitle", false, false};
        case O::GreatWall:
            return {"", false, "stripes", "GreatwallTopTitle", false, false};
        case O::TotalCollect:
            return {"SuperMysteryBox", false, "stripes", "GreatwallTopTitle", true, true};
        case O::CollectActivity:
            return {"", false, "normal", "CollectActivityTopTitle", false, false};
        case O::CollectActivityVirtualRaward:
            return {"", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, false};
        case O::CollectAcitvitySuperMysteryBox:
            return {"SuperMysteryBox", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, true};
        case O::CharacterEventSuperMysteryBox:
        case O::BeatFellowSuperMysteryBox:
            return {"SuperMysteryBox", true, "characterEvent", "", true, true};
        case O::SummerHoliday:
            return {"", false, "normal", "HongbaoTopTitle", false, false};
        case O::TreasureMysteryBox:
        case O::TreasureMysteryBoxCoin:
            return {"TreasureBox", false, "stripes", "CollectActivityVirtualRawardTopTitle", true, true};
        case O::GoldBox:
            return {"GoldBox", false, "", "", false, false};
        case O::Notset:
        case O::CharacterAndBoardUnlock:
        case O::NormalAward:
        case O::AvatarFrameUnlock:
        case O::RedPacket:
            break;
    }
    return {"", false, "", "", false, false};
}

eng::Vec3 CelebrationPopup::ContinueLabelPosition(CelebrationRewardOrigin origin, int width, int height) {
    const float r = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    const bool boxed = origin == O::BoardUnlock || origin == O::CharacterUnlock || origin == O::MysteryBox ||
                       origin == O::SuperMysteryBox || origin == O::TokenMysteryBox ||
                       origin == O::MysteryBoxMini || origin == O::BirthdayBox;
    eng::Vec3 at = boxed ? _continueLabelPosition : eng::Vec3{0, -265, -5};
    const bool phone = r > 0.624f && r <= 0.667f;
    if (boxed) {
        if (phone) at.y += width <= 320 || width == 800 ? 15.0f : -15.0f;
    } else if (r > 0.667f) {
        at.y += 22;
    } else if (phone) {
        at.y += width == 800 ? 15.0f : 22.0f;
    } else if (r <= 0.51f) {
        at.y -= 35;
    }
    // The unlocks' labels stand lower on narrow screens: the continue text goes with them.
    if ((origin == O::BoardUnlock || origin == O::CharacterUnlock) && r <= 0.74f) {
        if (r > 0.666f) {
            at.y -= 17;
        } else if (r <= 0.624f) {
            at.y -= 27;
        } else {
            if (width == 800) at.y -= 32;
            if (width <= 320) at.y += 13;
        }
    }
    return at;
}

bool CelebrationPopup::isJackpot(const CelebrationReward& reward, bool canIsJackPot) {
    if (reward.rewardType != T::coins) return false;
    if (IsSuperBoxOrigin(reward.origin)) {
        const bool jackpot = reward.amount >= MysteryBox::superMysteryBoxJackpotAmount;
        if (jackpot && canIsJackPot)
            EventLog::LogStr(EventLogType::superMysteryBoxJackpot, "superMysteryBoxJackpot", "1");
        return jackpot;
    }
    if (IsNormalBoxOrigin(reward.origin)) {
        const bool jackpot = reward.amount >= MysteryBox::mysteryBoxJackpotAmount;
        if (jackpot && canIsJackPot)
            EventLog::LogStr(EventLogType::MysteryBoxJackPot, "MysteryBoxJackPot", "1");
        return jackpot;
    }
    return false;
}

void CelebrationPopup::PayoutReward(const CelebrationReward& reward, bool allowRemove) {
    if (reward.isRedPacketAward) return;
    // The prize and the reward leaving the pending list are saved in one write.
    PlayerInfo::SaveBatch oneWrite;
    auto& p = PlayerInfo::Instance();
    switch (reward.rewardType) {
        case T::powerup:
            p.Powerups().IncreaseUpgradeAmount(reward.powerupType, reward.amount);
            break;
        case T::token:
        case T::character:
            if (reward.rewardType == T::token || reward.origin == O::SuperMysteryBox) {
                const auto character = static_cast<Characters::CharacterType>(reward.characterType);
                const bool completeBefore = p.Collection().IsCollectionComplete(character);
                p.Collection().CollectToken(character, reward.amount, false, true);
                if (reward.rewardType == T::token && !completeBefore &&
                    p.Collection().IsCollectionComplete(character))
                    EventLog::LogStr(EventLogType::UnlockCharacter, "UnlockByCollect",
                                     std::string(NameOf(character)));
            }
            break;
        case T::trophy:
            p.Rewards().OldTrophySpawned(reward.trophyType);
            break;
        case T::keys:
            p.amountOfKeys(p.amountOfKeys() + reward.amount);
            EventLog::LogInt(EventLogType::GetKeys, "GetFromPlaying", reward.amount);
            EventLog::LogInt(EventLogType::GetKeys, "GetKeys", reward.amount);
            break;
        case T::topRun:
            // The top-run statistics are the weekly-hunt payer's; it removes and saves itself.
            RewardManager::PayoutWeeklyHuntReward(reward);
            break;
        case T::boardToken: {
            const auto board = static_cast<Rovurirediz::BoardType>(reward.boardType);
            const bool lockedBefore = !p.Boards().isHoverboardUnlocked(board);
            p.Boards().CollectBoardToken(board, reward.amount);
            if (lockedBefore && p.Boards().isHoverboardUnlocked(board))
                EventLog::LogStr(EventLogType::UnlockHoverboard, "UnlockByCollect",
                                 std::string(NameOf(board)));
            break;
        }
        case T::treasure:
            p.Treasures().CollectTreasure(reward.amount, 1);
            break;
        case T::treasureKey:
            p.Treasures().treasureKey(p.Treasures().treasureKey() + reward.amount);
            break;
        case T::firstplaygift:
            // The gift after the first run: paid with its leaving the pending list, so that it is given
            // once whenever the game stops.
            p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, 1);
            p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, 1);
            break;
        case T::treasureTickHero:
            p.Treasures().treasureTickHero(p.Treasures().treasureTickHero() + reward.amount);
            break;
        case T::treasureTickLegend:
            p.Treasures().treasureTickLegend(p.Treasures().treasureTickLegend() + reward.amount);
            break;
        case T::coins:
            p.amountOfCoins(p.amountOfCoins() + reward.amount);
            MissionsManager::Instance().PlayerDidThis(MissionTarget::EarnCoin, reward.amount);
            // The jackpot award progresses on this count only.
            if (isJackpot(reward, false)) p.Rewards().IncrementStat(Stat::JackpotsWon);
            break;
        case T::specialBoard:
            if (reward.origin == O::MysteryBox) {
                const auto board = static_cast<Rovurirediz::BoardType>(reward.boardType);
                p.Boards().UnlockHoverboard(board, false);
                // Its own celebration follows in the next batch.
                UIScreenController::ShowUnlockAnimationForHoverboard(board, 0, false, 0);
            }
            break;
        default:
            break;
    }
    // A copy: the reward may be the pending list's own entry, which leaving the list destroys.
    const CelebrationReward paid = reward;
    if (allowRemove) RewardManager::RewardPayedOut(reward);
    p.SaveIfDirty();
    OnRewardPaid().invoke(paid);
}

eng::Event<const CelebrationReward&>& CelebrationPopup::OnRewardPaid() {
    static eng::Event<const CelebrationReward&> event;
    return event;
}

void CelebrationPopup::QueueMysteryBox() {
    UIScreenController::QueueMysteryBox();
}

std::string CelebrationPopup::BoxPrefabFor(CelebrationRewardOrigin origin) const {
    switch (origin) {
        case O::MysteryBox:
        case O::WeeklyChallengeMysteryBox:
        case O::CollectActivityMysteryBox:
            return mysteryBoxPrefab;
        case O::SuperMysteryBox:
        case O::WeeklyChallengeSuperMysteryBox:
        case O::TotalCollect:
        case O::CharacterEventSuperMysteryBox:
        case O::BeatFellowSuperMysteryBox:
        case O::CollectAcitvitySuperMysteryBox:
            return superMysteryBoxPrefab;
        case O::VideoMysteryBox:
        case O::RealPVPVideoMysteryBox:
            return videoMysteryBoxPrefab;
        case O::WeeklyChallengeHiddenPrize:
            // The box of the hunt's first period; the slot takes the running period's (HiddenPrizeBoxFor).
            return hiddenPrizePrefab_blue;
        case O::Award:
            return achievementBagPrefab;
        case O::GoldBox:
            return goldBoxPrefab;
        case O::TreasureMysteryBox:
            return "Prefabs/Treasure/KeyBaoxiang";
        case O::TreasureMysteryBoxCoin:
            return "Prefabs/Treasure/CoinBaoxiang";
        case O::TokenMysteryBox:
        case O::WeeklyChallengeTokenMysteryBox:
            return tokenMysteryBoxPrefab;
        case O::MysteryBoxMini:
            return miniMysteryBoxPrefab;
        case O::BirthdayBox:
            return birthdayBoxPrefab;
        default:
            // A top run stands the player's character in its slot, which the celebration has no model of.
            return {};
    }
}

std::string CelebrationPopup::HiddenPrizeBoxFor(WeeklyHuntManager::PrizePeriodId period) const {
    using P = WeeklyHuntManager::PrizePeriodId;
    switch (period) {
        case P::PeriodTwo:
            return hiddenPrizePrefab_green;
        case P::PeriodThree:
            return hiddenPrizePrefab_red;
        case P::PeriodOne:
            break;
        default:
            eng::Log::error("Weekly Hunt Period not available!");
            break;
    }
    return hiddenPrizePrefab_blue;
}

std::string CelebrationPopup::BackgroundFor(std::string_view background) {
    if (background == "stripes") return "UI/Textures/Celebration/ItemHuntBackground";
    if (background == "awards") return "UI/Textures/Celebration/AwardsBackground";
    if (background == "characterEvent") return "UI/Textures/Celebration/CharacterEventBackground";
    return "UI/Textures/Celebration/NormalBackground";
}

std::string CelebrationPopup::ChooseRewardPrefab(const CelebrationReward& reward) const {
    using Characters::CharacterType;
    using com::tovrik::awards::AwardTierType;
    if (reward.origin == O::TopRun && reward.rank > 0 && !rewardsTopRun.empty())
        return rewardsTopRun[static_cast<std::size_t>(
            std::min<int>(reward.rank, static_cast<int>(rewardsTopRun.size())) - 1)];
    if (reward.origin == O::Award) {
        switch (reward.awardTierType) {
            case AwardTierType::Bronze:
                return rewardBronzeCan;
            case AwardTierType::Silver:
                return rewardSilverCan;
            case AwardTierType::Gold:
                return rewardGoldCan;
            case AwardTierType::Diamond:
                return rewardDiamondCan;
            default:
                return rewardCoins;
        }
    }
    std::string chosen;
    switch (reward.rewardType) {
        case T::coins:
            chosen = isJackpot(reward, true) ? rewardCoinsJackpot : rewardCoins;
            break;
        case T::powerup:
            chosen = reward.powerupType == PowerupType::scorebooster    ? rewardPowerupScoreBooster
                     : reward.powerupType == PowerupType::headstart2000 ? rewardPowerupHeadstart2000
                     : reward.powerupType == PowerupType::hoverboard    ? rewardPowerupHoverboard
                                                                        : rewardCoins;
            break;
        case T::token:
            switch (static_cast<CharacterType>(reward.characterType)) {
                case CharacterType::slick:
                    chosen = rewardTokenSlick;
                    break;
                case CharacterType::nimble:
                    chosen = rewardTokenNimble;
                    break;
                case CharacterType::fresh:
                    chosen = rewardTokenFresh;
                    break;
                case CharacterType::spike:
                    chosen = rewardTokenSpike;
                    break;
                case CharacterType::kestrel:
                    chosen = rewardTokenKestrel;
                    MissionsManager::Instance().PlayerDidThis(MissionTarget::HaveKestrel, 1);
                    break;
                default:
                    chosen = rewardCoins;
            }
            break;
        case T::trophy: {
            const std::string* byTrophy[] = {&trophyDiamond,     &trophyGoldBar,   &trophyChainClock,
                                             &trophyChainDollar, &trophyGoldSkull, &trophyHeadphones,
                                             &trophyLPBlack,     &trophyTapeBlack};
            if (reward.trophyType >= 0 && reward.trophyType < 8) {
                chosen = *byTrophy[reward.trophyType];
                MissionsManager::Instance().PlayerDidThis(MissionTarget::HaveTrophiesFirstAchievements, 1);
            } else {
                eng::Log::error("CelebrationPopup: no model for the trophy " +
                                std::to_string(reward.trophyType));
                chosen = rewardCoins;
            }
            break;
        }
        case T::keys:
            chosen = rewardKey;
            break;
        case T::specialBoard:
            chosen = rewardSpecialBoard;
            break;
        case T::collectActivity:
            chosen = collectActivityPrefab;
            break;
        case T::boardToken:
            chosen = rewardBoardToken;
            break;
        case T::treasureKey:
            chosen = rewardGoldKey;
            break;
        case T::treasureTickHero:
            chosen = rewardTreasureTickHero;
            break;
        case T::treasureTickLegend:
            chosen = rewardTreasureTickLegend;
            break;
        case T::treasure:
            if (const TreasureConfig* config = TreasureMgr::Instance().GetTreasureConfig(reward.amount, 1)) {
                chosen = "Prefabs/Treasure/" + config->icon;
                // The title above a treasure names its group, in place of the prize's own title.
                if (collectActivityVirtualRawardTopTitleLabel)
                    collectActivityVirtualRawardTopTitleLabel->text.clear();
                if (hongbaoTopTitle) hongbaoTopTitle->activate(true);
                if (hongbaoTopTitleLabel)
                    hongbaoTopTitleLabel->text =
                        TreasureMgr::TreasureTypeName(static_cast<int>(config->Group));
            }
            break;
        case T::pvpRank:
            chosen = "Prefabs/PVPRank/" + PVPManager::GetFrameTexture(reward.rank - 1);
            break;
        default:
            chosen = rewardCoins;
    }
    if (chosen.empty() || !eng::Resources::exists(chosen, ".node.json")) chosen = rewardCoins;
    return chosen;
}

eng::Node* CelebrationPopup::Find(std::string_view path) const {
    return node().findChild(path);
}

eng::Node* CelebrationPopup::currentBox() const {
    const auto i = static_cast<std::size_t>(_currentReward);
    return i < _rewardBox.size() ? _rewardBox[i].get() : nullptr;
}

bool CelebrationPopup::HasRewardParentBox(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < _rewardBox.size() && _rewardBox[i];
}

bool CelebrationPopup::IsTwoStepsCelebration(int index) const {
    return HasRewardParentBox(index);
}

std::shared_ptr<const eng::Texture2D> CelebrationPopup::Picture(const std::string& path) const {
    return path.empty() ? nullptr : eng::Texture2D::load(path);
}

std::vector<std::string> CelebrationPopup::ModelPaths() const {
    std::vector<std::string> paths = {rewardCoins,
                                      rewardCoinsJackpot,
                                      rewardBoardToken,
                                      rewardTokenSlick,
                                      rewardTokenNimble,
                                      rewardTokenFresh,
                                      rewardTokenSpike,
                                      rewardTokenKestrel,
                                      trophyDiamond,
                                      trophyGoldBar,
                                      trophyChainClock,
                                      trophyChainDollar,
                                      trophyGoldSkull,
                                      trophyHeadphones,
                                      trophyLPBlack,
                                      trophyTapeBlack,
                                      rewardPowerupHoverboard,
                                      rewardPowerupHeadstart500,
                                      rewardPowerupHeadstart2000,
                                      rewardPowerupScoreBooster,
                                      rewardSpecialBoard,
                                      rewardKey,
                                      rewardGoldKey,
                                      rewardTreasureTickHero,
                                      rewardTreasureTickLegend,
                                      rewardBronzeCan,
                                      rewardSilverCan,
                                      rewardGoldCan,
                                      rewardDiamondCan,
                                      collectActivityPrefab,
                                      glowEffectPrefab,
                                      superMysteryBoxEffectPrefab,
                                      roundGlowEffectPrefab};
    paths.insert(paths.end(), rewardsTopRun.begin(), rewardsTopRun.end());
    for (int o = 0; o < kCelebrationRewardOriginCount; ++o)
        paths.push_back(BoxPrefabFor(static_cast<CelebrationRewardOrigin>(o)));
    for (auto period :
         {WeeklyHuntManager::PrizePeriodId::PeriodOne, WeeklyHuntManager::PrizePeriodId::PeriodTwo,
          WeeklyHuntManager::PrizePeriodId::PeriodThree})
        paths.push_back(HiddenPrizeBoxFor(period));
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::erase(paths, std::string());
    return paths;
}

namespace {
// The materials a model's renderers name, which its clones share from the material cache.
void LoadMaterials(const eng::TemplateNode& n) {
    for (const eng::TemplateComponent& c : n.components) {
        if (!c.type || c.type->type != typeid(eng::MeshRenderer) || !c.fields.is_object()) continue;
        if (auto it = c.fields.find("material"); it != c.fields.end() && it->is_string())
            (void)eng::Material::load(it->get_ref<const std::string&>());
        if (auto it = c.fields.find("materials"); it != c.fields.end() && it->is_array())
            for (const auto& m : *it)
                if (m.is_string()) (void)eng::Material::load(m.get_ref<const std::string&>());
    }
    for (const eng::TemplateNode& child : n.children) LoadMaterials(child);
}
}  // namespace

void CelebrationPopup::StockModels() const {
    // Which prizes a session's boxes show is down to chance: the first of each kind would otherwise
    // read its template and materials at whichever celebration, however late, first drew it, and keep
    // them in the caches from then on.
    for (const std::string& path : ModelPaths())
        if (eng::Resources::exists(path, ".node.json"))
            if (const auto tpl = eng::Resources::loadTemplate(path)) LoadMaterials(tpl->root());
}

eng::Node* CelebrationPopup::CloneModel(const std::string& path, eng::Node& parent) {
    const auto tpl = path.empty() ? nullptr : eng::Resources::loadTemplate(path);
    if (!tpl) return nullptr;
    eng::Node& n = world().clone(*tpl, &parent);
    n.xform().setLocalPosition({0, 0, 0});
    return &n;
}

void CelebrationPopup::Init() {
    // Made with the popup rather than at the first reveal or close, which may fall inside a run's
    // frame: the close event, the continue texts and the continue label's room for them.
    CloseCelebrationPopupEventHandler();
    StockModels();
    continueLabelClone = ContinueLabel;
    if (ContinueLabel && Strings::IsLoaded())
        for (const char* key : {"CELEBRATION_POPUP_CONTINUE", "CELEBRATION_POPUP_OPEN"})
            if (Strings::Exists(key)) ContinueLabel->text.reserve(Strings::Text(key).size());
    UIPopUpScreen::Init();
    if (labelAwardChange) labelAwardChange->node().activate(false);
    if (rewardLabelTemplate) rewardLabelTemplate->activate(false);
    // The stage stands apart from the 2D layout, far from everything else the world shows; the model
    // camera draws it into the picture the layout shows between the background and the labels.
    if (stage) {
        _stageRef = stage;
        stage->setParent(nullptr, false);
        stage->xform().setPosition(STAGE_POSITION);
        stage->xform().setRotation(eng::Quat::identity());
        stage->xform().setLocalScale({1, 1, 1});
        stage->activate(false);
        // The model controller shows and hides the backdrop; it stands in the stage, where the model
        // camera draws it behind the models.
        if (UIModelController* models = UIModelController::Instance())
            if (CelebrationBackgroundHelper* backdrop = models->celebrationBackgroundHelper.get())
                backdrop->node().xform().setPosition(STAGE_POSITION + BACKDROP_POSITION);
    }
    if (modelCamera) {
        _modelTarget = std::make_shared<eng::RenderTarget>(MODEL_VIEW_WIDTH, MODEL_VIEW_HEIGHT);
        modelCamera->targetTexture = _modelTarget;
        // The stage stands far from the eye: the fog a run leaves set would paint the prizes its colour.
        modelCamera->fogged = false;
        modelCamera->setEnabled(false);
    }
    if (modelView) modelView->renderTarget = _modelTarget;
    if (backgroundTexture) backgroundTexture->texture = Picture(normalBackground);
    const eng::Vec3 at = UIScreenController::CELEBRATION_POPUP_POSITION;
    coinbox = InitializeCoinbox(nullptr, false, true, true, false, at.x, at.y, at.z, false);
    if (coinbox) {
        std::vector<CoinBoxSizer*> sizers;
        coinbox->findAllInTree(sizers, true);
        sizer = sizers.empty() ? nullptr : sizers.front();
        if (sizer) coinboxLabel = sizer->coinAmountLabel;
        coinbox->activate(false);
    }
    if (auto* n = Find("DoubleUp")) _mysteryBoxDoubleUpButton = n->get<MysteryBoxDoubleUpButton>();
    if (auto* n = Find("DoubleUpPopup")) _doubleUpPopup = n->get<MysteryBoxDoubleUpPopup>();
    // The titles' fixed texts; the others are the prize's own.
    const auto fill = [](ui::Label* label, std::string text) {
        if (label) label->text = std::move(text);
    };
    fill(itemHuntTopTitleLabel, Strings::Get("CELEBRATION_ITEM_HUNT_TOP_TITLE"));
    fill(activityTopTitleLabel, Strings::Get("CELEBRATION_ACTIVITY_TOP_TITLE"));
    fill(valentineTopTitleLabel, Strings::Get("CELEBRATION_VALENTINE_ACTIVITY_TOP_TITLE"));
    fill(greatwallTopTitleLabel, GreatWallTitle());
    fill(_headStartTip, Strings::Get("HEADSTARTTIP"));
    fill(_scoreStartTip, Strings::Get("UPGRADES_SCOREBOOSTER"));
    fill(_firstGiftTitle, Strings::Get("FIRSTPLAYGIFT"));
    fill(labelChallengeTopTitle, Strings::Get("CELEBRATION_CHALLENGE_TOP_TITLE"));
    // The buy-again offers: their texts, and the super box's price a little to the right.
    const auto buttonText = [&](eng::Node* button, const char* id) {
        if (eng::Node* n = button ? button->findChild("Label") : nullptr)
            fill(n->get<ui::Label>(), Strings::Get(id));
    };
    buttonText(buyMysteryButton, "BUYBOXAGAIN");
    buttonText(goBuySuperMysteryBoxButton, "BUY_SUPER_MYSTERY_BOX_AGAIN");
    if (labelBuySuperMysteryBoxPrice) {
        eng::Xform& at = labelBuySuperMysteryBoxPrice->node().xform();
        at.setLocalPosition({5, at.localPosition().y, at.localPosition().z});
    }
    if (hongbaoTopTitleLabel) _hongbaoTitleColor = hongbaoTopTitleLabel->color;
    // Below a notch the token counter stands lower.
    if (_tokenCounter && HNotchSupport::isNotch())
        _tokenCounter->xform().setLocalPosition(_tokenCounter->xform().localPosition() - eng::Vec3{0, 20, 0});
}

void CelebrationPopup::onDestroy() {
    // The stage left the popup's tree: it goes with the popup.
    if (eng::Node* s = _stageRef.get(); s && !s->isDestroyed()) world().destroy(*s);
}

void CelebrationPopup::WithdrawDoubleUp() {
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->DisableButton();
    if (_doubleUpPopup && !_doubleUpPopup->purchasePending()) _doubleUpPopup->Close();
}

bool CelebrationPopup::FestivalDoubleOffered() const {
    const eng::Node* n = node().findChild("LuckyHolidayDouble");
    const auto* button = n ? n->get<LuckyHolidayBirthdayDoubleupButton>() : nullptr;
    return button && button->Offered();
}

bool CelebrationPopup::DoubleUpBusy() const {
    // A festival award's own double-up holds the reveal until it is pressed.
    const auto i = static_cast<std::size_t>(_currentReward);
    const bool videoForThis = _mysteryBoxDoubleUpButton && _currentReward >= 0 &&
                              i < _rewardsToUnlock.size() &&
                              _mysteryBoxDoubleUpButton->awaitingVideoFor(_rewardsToUnlock[i].Uid);
    return _doublingNow || FestivalDoubleOffered() || videoForThis ||
           (_doubleUpPopup && (_doubleUpPopup->isButtonEnabled() || _doubleUpPopup->purchasePending()));
}

void CelebrationPopup::ScreenData(const std::vector<std::any>& args) {
    UIPopUpScreen::ScreenData(args);
    if (args.size() != 2) return;
    // Shown unless the first argument reads as a whole number other than 0 (all of it: "12abc" is no
    // number).
    std::string first;
    if (const auto* s = std::any_cast<std::string>(&args[0])) first = *s;
    if (const auto* i = std::any_cast<int>(&args[0])) first = std::to_string(*i);
    int v = 0;
    const char* end = first.data() + first.size();
    if (const auto [p, ec] = std::from_chars(first.data(), end, v); ec != std::errc{} || p != end) v = 0;
    const auto* text = std::any_cast<std::string>(&args[1]);
    if (v == 0 && labelAwardChange && text) {
        labelAwardChange->node().activate(true);
        labelAwardChange->text = *text;
    }
}

void CelebrationPopup::OnDrawRedPacketAward() {
    // The drawn prize is revealed once more at the same place, now with what it holds.
    if (_currentReward >= 0 && static_cast<std::size_t>(_currentReward) < _rewardsToUnlock.size())
        _rewardsToUnlock[static_cast<std::size_t>(_currentReward)].hasDrawRedPacketAward = true;
    StopWaitingForInput();
    _tapped = true;
    m_needShowRedPacketAward = true;
}

void CelebrationPopup::SkipRedPacketAward() {
    if (_maySetTimeScale) eng::Time::setTimeScale(SKIP_TIME_SCALE);
    const auto i = static_cast<std::size_t>(_currentReward);
    if (_currentReward < 0 || i >= _rewardsToUnlock.size() || !_rewardsToUnlock[i].isRedPacketAward) return;
    // The reveal ends through its own clean-up, which finishes the reward.
    isWaitingForInput = false;
    _tapped = true;
}

bool CelebrationPopup::ShouldWaitForInput() {
    if (skipWaitBackButtonPressed) {
        skipWaitBackButtonPressed = false;
        return false;
    }
    if (isWaitingForInput) return true;
    const auto i = static_cast<std::size_t>(_currentReward);
    // The festival's free double of the reward on show, while its button still offers it.
    return _currentReward >= 0 && i < _rewardsToUnlock.size() &&
           _rewardsToUnlock[i].birthyDayLuckyHolidayDouble && FestivalDoubleOffered();
}

void CelebrationPopup::StopWaitingForInput() {
    if (!isWaitingForInput) return;
    isWaitingForInput = false;
    m_needShowRedPacketAward = false;
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->DisableButton();
    if (auto* n = Find("VideoButton")) n->activate(false);
    if (auto* n = Find("RealPVPVideoButton")) n->activate(false);
}

void CelebrationPopup::Show() {
    UIPopUpScreen::Show();
    if (!m_redPacketButtonHelper)
        if (eng::Node* n = Find("RedPacketButtons"))
            m_redPacketButtonHelper = n->get<RedPacketCelebrationButtonHelper>();
    if (m_redPacketButtonHelper) m_redPacketButtonHelper->DisableButtons();
    _shown = true;
    _heldArea = HeldArea::None;
    m_needShowRedPacketAward = false;
    if (stage) stage->activate(true);
    HideAvatarFrame();
    HideRedPacketTitle();
    // A press held when the game went to the background has lost its release: the return opens the box.
    eng::Ref<CelebrationPopup> self(this);
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([self] {
        if (!self || !self->_isFingerPressed || self->_rewardsToUnlock.empty()) return;
        const auto i = static_cast<std::size_t>(self->_currentReward);
        if (i < self->_rewardsToUnlock.size() && !self->_rewardsToUnlock[i].isRedPacketAward)
            self->FingerReleased();
    });
    _timeScaleBeforeCelebrationPopup = eng::Time::timeScale();
    eng::Time::setTimeScale(1);
    if (buyMysteryButton) buyMysteryButton->activate(false);
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->node().xform().setLocalPosition({-70, 0, 0});
    FillBuyAgainPrices();
    // A count cut short by the last close left its holds behind.
    _coinCounterHolds = 0;
    if (sizer) sizer->setUpdateAutomatically(true);
    SetupCelebrationScreen();
}

void CelebrationPopup::Hide() {
    // A popup pushed over this one hides it in the middle of its batch, and it sets up again from the
    // keeper when it shows next: what it has not paid goes back there, ahead of what came meanwhile.
    _hiddenWhenDone =
        _shown && (_closeRequested || (!_rewardsToUnlock.empty() && _paidCount >= _rewardsToUnlock.size()));
    if (_shown && _paidCount < _rewardsToUnlock.size()) {
        auto queuedMeanwhile = RewardManager::GetAndClearRewardsToUnlock();
        for (std::size_t i = _paidCount; i < _rewardsToUnlock.size(); ++i)
            RewardManager::AddRewardToUnlock(_rewardsToUnlock[i]);
        for (auto& r : queuedMeanwhile) RewardManager::AddRewardToUnlock(r);
    }
    _resumed = {};
    CloseShare();
    _rewardsToUnlock.clear();
    _paidCount = 0;
    // The overlay lets go of the handler before it goes.
    if (bragOverlay) bragOverlay->Hide();
    _currentBragCelebrationHandler.reset();
    UIPopUpScreen::Hide();
    _closeRequested = false;
    _doublingNow = false;
    continueButtonCollider.enabled = true;
    if (_revealRoutine) stopRoutine(_revealRoutine);
    _revealRoutine = 0;
    _openingBoxNow = false;
    // The reveal stopped where it stood: it waits for no tap nor choice any more.
    _waitingForTap = false;
    _maySetTimeScale = false;
    isWaitingForInput = false;
    CleanUpReveal();
    ClearSlots();
    if (labelAwardChange) labelAwardChange->node().activate(false);
    // A video still playing for a prize of this show doubles it when it ends; a doubling cut short
    // here pays now.
    if (_mysteryBoxDoubleUpButton) _mysteryBoxDoubleUpButton->DisableButton();
    PayStartedDoubling();
    if (_doubleUpPopup && !_doubleUpPopup->purchasePending()) _doubleUpPopup->Close();
    if (_shown) eng::Time::setTimeScale(_timeScaleBeforeCelebrationPopup);
    _shown = false;
    ResetBackgroundToNormal();
    BuyButtonIngame::buySuperMysteryBoxFromShop = false;
    CelebrationPopupLabelTemplate::reward = nullptr;
    // A red envelope's hold on the taps ends with its reveal (its share popup hides this one).
    CelebrationPopupLabelTemplate::isShareHongbao = false;
    if (stage) stage->activate(false);
    if (onClose) {
        auto action = std::move(onClose);
        onClose = nullptr;
        action();
    }
}

bool CelebrationPopup::BoughtBatchRunning() const {
    return (remainingOpenMysteryBoxTimes >= 1 && remainingOpenMysteryBoxTimes < BUY_MYSTERY_BOX_TIMES()) ||
           remainingOpenTreasureBoxTimes >= 1 ||
           (remainingOpenSuperMysteryBoxTimes >= 1 &&
            remainingOpenSuperMysteryBoxTimes < BUY_SUPER_MYSTERY_BOX_TIMES());
}

void CelebrationPopup::ClearSlots() {
    for (auto& s : _slots)
        if (s) world().destroy(*s);
    _slots.clear();
    _rewardBox.clear();
    _effectNode.reset();
    _superMysteryBoxEffect.reset();
    if (_glowEffect) world().destroy(*_glowEffect);
    _glowEffect.reset();
    _glowRays.clear();
}

void CelebrationPopup::ShowCelebrationAvatar(const CelebrationReward& reward, eng::Node& slot) {
    UIModelController* models = UIModelController::Instance();
    if (!models) return;
    using Screen = UIModelController::ModelScreen;
    const auto character = static_cast<Characters::CharacterType>(reward.characterType);
    const auto board = static_cast<Rovurirediz::BoardType>(reward.boardType);
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    const std::size_t before = anchor.children().size();
    eng::Node* avatar = nullptr;
    switch (reward.origin) {
        case O::CharacterUnlock:
            avatar = models->ShowCharacterInCelebration(character, reward.characterOutfitIndex,
                                                        Screen::CelebrationCharacterUnlock);
            break;
        case O::BoardUnlock:
            // A board won with a character of its own stands that character on it.
            ShowBackgroundWithStripes(board, Screen::CelebrationBoardUnlock, reward.boardShowSpecialCharacter,
                                      character);
            break;
        case O::CharacterAndBoardUnlock:
            ShowBackgroundWithStripes(board, Screen::CelebrationCharacterAndBoardUnlock, false, character);
            break;
        case O::NewHighScore:
            // What the new best overtook is worked out once per celebration (it counts the friends
            // passed and queues the boxes owed for them).
            if (!_currentBragCelebrationHandler)
                _currentBragCelebrationHandler = std::make_unique<BragCelebrationHandler>();
            if (bragOverlay) bragOverlay->Show(*_currentBragCelebrationHandler);
            // The own best alone stands the player's board in the stripes; a passed friend or ranked
            // player gets the disco light.
            if (_currentBragCelebrationHandler->state() == BragCelebrationHandler::State::BeatenOnlySelf)
                models->ActivateCelebrationBoardWithStripes(
                    HoverboardManager::Instance().CurrentlyEquippedHoverboard(), Screen::CelebrationHighScore,
                    false, character);
            else
                models->SetDiscoLightBackground();
            break;
        default:
            return;
    }
    if (!avatar && anchor.children().size() > before) avatar = anchor.children().back().get();
    if (!avatar) return;
    _showsCelebrationAvatar = true;
    // The placements are in the layout's units, as the front slot is: the avatar moves into the slot
    // with its placement, where the model camera draws it (the swing goes on moving it there).
    // The slot's stage stands nearer the camera than the controller's popup anchor: a holder scales the
    // placement down to the size the reveal shows.
    eng::Node& holder = world().create("CelebrationAvatar", &slot);
    holder.xform().setLocalScale(eng::Vec3::one() * kCelebrationAvatarScale);
    avatar->setParent(&holder, false);
    HTransformUtil::SetLayerRecursively(holder, slot.layer());
    if (_rewardGo) world().destroy(*_rewardGo);
    _rewardGo = &holder;
}

void CelebrationPopup::HideAvatarFrame() {
    if (m_avatarItem) m_avatarItem->node().activate(false);
}

void CelebrationPopup::HideRedPacketTitle() {
    if (m_redPacketTitle) m_redPacketTitle->activate(false);
}

void CelebrationPopup::ShowAvatarFrame(const CelebrationReward& reward) {
    if (!m_avatarItem) return;
    m_avatarItem->node().activate(true);
    m_avatarItem->InitData(MyAvatarManager::Instance().CurrentAvatar(),
                           static_cast<int>(reward.avatarFrameType), AvatarFrameType::Normal);
}

void CelebrationPopup::CleanUpReveal() {
    HideAvatarFrame();
    HideRedPacketTitle();
    if (awardTopTitleGo) awardTopTitleGo->activate(false);
    if (bragOverlay && bragOverlay->node().isActiveSelf()) bragOverlay->Hide();
    // Each new best works out afresh what it overtook (the overlay has let go of the handler).
    _currentBragCelebrationHandler.reset();
    if (_showsCelebrationAvatar)
        if (UIModelController* models = UIModelController::Instance())
            models->DeactivateCelebrationPopupModels();
    _showsCelebrationAvatar = false;
    if (_rewardGo) world().destroy(*_rewardGo);
    _rewardGo.reset();
    if (_labelGo) world().destroy(_labelGo->node());
    _labelGo.reset();
    if (preOpenLabel) world().destroy(preOpenLabel->node());
    preOpenLabel.reset();
}

void CelebrationPopup::FillOutAllTheSlotsWithRewardBoxes() {
    ClearSlots();
    _goldBoxPlaced = false;
    if (!boxParent) return;
    for (std::size_t i = 0; i < _rewardsToUnlock.size(); ++i) {
        eng::Node& slot = world().create("Slot" + std::to_string(i), boxParent);
        slot.setLayer(boxParent->layer());
        slot.xform().setLocalPosition(i == 0 ? FIRST_SLOT_POSITION : FIRST_SLOT_POSITION + OTHER_SLOT_OFFSET);
        _slots.emplace_back(&slot);
        const auto origin = _rewardsToUnlock[i].origin;
        // A tournament reward is the player's own character, waiting for the high five.
        eng::Node* box = origin == O::TopRun ? ShowTopRunAvatar(slot)
                         : origin == O::WeeklyChallengeHiddenPrize
                             ? CloneModel(HiddenPrizeBoxFor(WeeklyHuntManager::GetActivePeriode()), slot)
                             : CloneModel(BoxPrefabFor(origin), slot);
        if (box) {
            const bool mini = origin == O::MysteryBoxMini;
            const bool award = origin == O::Award;
            const bool topRun = origin == O::TopRun;
            box->xform().setLocalScale(eng::Vec3::one() * (mini     ? _miniboxScale
                                                           : topRun ? _boxScaleTopRun
                                                           : award  ? _boxScaleAward
                                                                    : _boxScale));
            box->xform().setLocalRotation(eng::Quat::euler(topRun  ? _boxRotationTopRun
                                                           : award ? _boxRotationAward
                                                                   : _boxRotation));
            if (topRun) box->xform().setLocalPosition(_boxPositionTopRun);
            if (award) box->xform().setLocalPosition(_boxPositionAward);
        }
        _rewardBox.emplace_back(box);
        // A gold box opens the batch by itself: its first reward is revealed once the set-up is done.
        if (box && origin == O::GoldBox) _goldBoxPlaced = true;
    }
    // The glow behind the prize starts dark.
    if (!_slots.empty())
        if (eng::Node* glow = CloneModel(glowEffectPrefab, *_slots[0])) {
            glow->xform().setLocalPosition({0, 0, 260});
            glow->xform().setLocalScale(eng::Vec3::one() * 120);
            std::vector<eng::MeshRenderer*> rays;
            glow->findAllInTree<eng::MeshRenderer>(rays);
            for (auto* r : rays) r->material().setColor("_MainColor", kGlowOff);
            glow->activate(false);
            _glowEffect = glow;
            // The fades animate the rays through handles made here with the glow: a handle's first
            // making allocates, and the fades play in the frames of whatever runs under the popup.
            rays.clear();
            glow->findAllInTree<eng::MeshRenderer>(rays, true);
            _glowRays.clear();
            _glowRays.reserve(rays.size());
            for (auto* r : rays) _glowRays.emplace_back(r);
        }
}

void CelebrationPopup::FadeGlow(float duration, bool on) {
    if (!_glowEffect) return;
    // The rays blend over what is behind them: "white" is their own tint at full strength, "black"
    // is nothing.
    for (const eng::Ref<eng::MeshRenderer>& ray : _glowRays)
        if (eng::MeshRenderer* r = ray.get())
            startRoutine(AnimateColor(
                ray, duration, on ? r->material().getColor("_TintColor", eng::Color::white()) : kGlowOff));
}

void CelebrationPopup::ToggleSuperMysteryBoxEffect(CelebrationRewardOrigin o) {
    if (!_superMysteryBoxEffect) return;
    const bool on = o == O::SuperMysteryBox || o == O::VideoMysteryBox || o == O::WeeklyChallengeNormal ||
                    o == O::WeeklyChallengeMysteryBox || o == O::WeeklyChallengeSuperMysteryBox ||
                    o == O::WeeklyChallengeHiddenPrize || o == O::Award || o == O::TotalCollect ||
                    o == O::CharacterEventSuperMysteryBox || o == O::BeatFellowSuperMysteryBox ||
                    o == O::CollectActivityMysteryBox || o == O::CollectAcitvitySuperMysteryBox ||
                    o == O::TreasureMysteryBox || o == O::TreasureMysteryBoxCoin ||
                    o == O::RealPVPVideoMysteryBox || o == O::TokenMysteryBox ||
                    o == O::WeeklyChallengeTokenMysteryBox;
    if (on)
        _superMysteryBoxEffect->StartEffect();
    else
        _superMysteryBoxEffect->StopEffect();
}

std::string CelebrationPopup::GreatWallTitle() {
    return CollectGreatWallManager::titleText() + Strings::Get("PRIZE_MB_POPUP_TITLE");
}

bool CelebrationPopup::KeepsOpenArea(CelebrationRewardOrigin o) {
    return o == O::Notset || o == O::CharacterAndBoardUnlock || o == O::GoldBox || o == O::NormalAward ||
           o == O::AvatarFrameUnlock || o == O::RedPacket;
}

bool CelebrationPopup::HasSomethingToShow() const {
    return RewardManager::rewardsToUnlockCount() > 0 || _hiddenWhenDone;
}

void CelebrationPopup::SetupCelebrationScreen() {
    if (goBuyTreasureMysteryBoxButton) goBuyTreasureMysteryBoxButton->activate(false);
    if (topRunShare) topRunShare->activate(false);
    _rewardsToUnlock = RewardManager::GetAndClearRewardsToUnlock();
    _paidCount = 0;
    _numberOfRewards = static_cast<int>(_rewardsToUnlock.size());
    if (_numberOfRewards == 0) {
        _anotherReward = false;
        openButtonCollider.enabled = false;
        if (std::exchange(_hiddenWhenDone, false)) return CloseCelebrationPopup();
        eng::Log::error("You should not be here when do do not have any celebration items");
        UIScreenController::ClosePopup();
        return;
    }
    _hiddenWhenDone = false;
    for (const CelebrationReward& r : _rewardsToUnlock) {
        if (r.origin == O::MysteryBox) {
            Flurry::LogEvent("Mystery Box opened");
        } else if (r.origin == O::SuperMysteryBox) {
            bool& fromDailyChallenge = PlayerInfo::Instance().Rewards().willShowSMBAfterDailyChallenge;
            Flurry::LogEventWithAParameter("Super mystery box opened", "SMB from daily challenge",
                                           fromDailyChallenge ? "True" : "False");
            fromDailyChallenge = false;
        }
    }
    if (ContinueLabel)
        ContinueLabel->node().xform().setLocalPosition(ContinueLabelPosition(
            _rewardsToUnlock.back().origin, eng::Screen::width(), eng::Screen::height()));
    ++_batches;
    _anotherReward = _numberOfRewards != 1;
    _currentReward = 0;
    _tapped = false;
    CleanUpReveal();
    if (ContinueLabel) {
        const auto o = _rewardsToUnlock[0].origin;
        ContinueLabel->text =
            Strings::Get(o == O::TopRun || o == O::VideoMysteryBox || o == O::RealPVPVideoMysteryBox
                             ? "CELEBRATION_POPUP_CONTINUE"
                             : "CELEBRATION_POPUP_OPEN");
        ContinueLabel->setAlpha(0);
    }
    if (flashEffectSprite) flashEffectSprite->color = EFFECT_INITIAL_COLOR;
    FillOutAllTheSlotsWithRewardBoxes();
    if (!_slots.empty()) {
        const auto o = _rewardsToUnlock[0].origin;
        if (eng::Node* effect = CloneModel(
                o == O::Award || o == O::TopRun ? roundGlowEffectPrefab : superMysteryBoxEffectPrefab,
                *_slots[0])) {
            effect->xform().setLocalPosition(SUPERBOX_EFFECT_POSITION);
            effect->xform().setLocalScale(eng::Vec3::one() * 100);
            _effectNode = effect;
            _superMysteryBoxEffect = effect->get<SuperMysteryBoxEffect>();
            if (!_superMysteryBoxEffect)
                eng::Log::error(
                    "CelebrationPopup ERROR: unable to find SuperMysteryBoxEffect component on "
                    "superMysteryBoxEffectPrefab");
            else
                ToggleSuperMysteryBoxEffect(o);
        } else {
            eng::Log::error("CelebrationPopup ERROR: superMysteryBoxEffectPrefab is not assigned");
        }
    }
    UpdateGui(_rewardsToUnlock[0]);
    // A bought batch opens its boxes one after the other without the prize buttons.
    if (!BoughtBatchRunning()) ShowPrizeButton(_rewardsToUnlock[0].origin);
    if (BoughtBatchRunning() || !IsTwoStepsCelebration(_currentReward) || _goldBoxPlaced) {
        FingerReleased();
    } else {
        if (ContinueLabel) ContinueLabel->setAlpha(1);
        if (_rewardsToUnlock[0].origin != O::TopRun) StartIdleAnimCoroutine(_rewardsToUnlock[0]);
    }
}

void CelebrationPopup::StartIdleAnimCoroutine(const CelebrationReward& reward) {
    if (ContinueLabel)
        ContinueLabel->text = Strings::Get(reward.origin == O::TopRun ? "CELEBRATION_POPUP_CONTINUE"
                                                                      : "CELEBRATION_POPUP_OPEN");
    if (auto* n = Find("ContinueLabel")) n->activate(true);
    // A top run's character keeps its own idles until the reveal; a box bobs in its slot.
    if (eng::Node* box = currentBox())
        startRoutine(
            reward.origin == O::TopRun ? CharacterIdleAnimCoroutine() : BoxIdleAnimCoroutine(box, reward),
            "BoxIdleAnim");
}

void CelebrationPopup::ShowBackground(const std::string& picture) {
    if (backgroundTexture) {
        backgroundTexture->node().activate(true);
        backgroundTexture->texture = Picture(picture);
    }
}

void CelebrationPopup::ResetBackgroundToNormal() {
    _stripeCoroutineRunning = false;
    stopRoutines(STRIPE_COROUTINE_NAME);
    ShowBackground(normalBackground);
    for (auto& s : _stripeTextures)
        if (s) {
            s->activate(false);
            world().destroy(*s);
        }
    _stripeTextures.clear();
}

void CelebrationPopup::StartStripes() {
    if (_stripeCoroutineRunning) return;
    startRoutine(AnimateStripes(), STRIPE_COROUTINE_NAME);
}

void CelebrationPopup::ShowTokenCounter(const CelebrationReward& reward) {
    // The hunt's token boxes count on the hunt's own page.
    if (!_tokenCounter || reward.origin == O::WeeklyChallengeMysteryBox ||
        reward.origin == O::WeeklyChallengeSuperMysteryBox ||
        reward.origin == O::WeeklyChallengeTokenMysteryBox)
        return;
    const auto character = static_cast<Characters::CharacterType>(reward.characterType);
    const auto row = Characters::Find(character);
    // An outfit unlocked by tokens is what they collect towards, else the character itself.
    int needed = row ? row->Price : 0;
    if (const auto* outfits = CharacterThemes::TryGetCustomThemesForChar(character);
        outfits && !outfits->empty()) {
        const auto it = std::find_if(outfits->begin(), outfits->end(), [](const CharacterTheme& t) {
            return t.unlockType == Characters::UnlockType::tokens;
        });
        needed = it == outfits->end() ? -1 : it->price;
    }
    const int collected = PlayerInfo::Instance().Collection().GetCollectedTokens(character);
    const int shown = std::clamp(collected + reward.amount, 0, std::max(needed, 0));
    _tokenCounter->activate(true);
    if (_tokenCounterSprite && row) {
        _tokenCounterSprite->spriteName = std::string(row->tokenSprite2dName);
        _tokenCounterSprite->setAlpha(0);
        startRoutine(AnimateColor(eng::Ref<ui::Widget>(_tokenCounterSprite), 0.3f, eng::Color::white()));
    }
    if (_tokenCounterLabel) _tokenCounterLabel->text = std::to_string(shown) + " / " + std::to_string(needed);
}

void CelebrationPopup::ShowTitleFor(const CelebrationReward& reward) {
    for (eng::Node* n : {newTrophyLabel, FirstPlayGift, goChallengeTopTitle, _tokenCounter, itemHuntTopTitle,
                         activityTopTitle, hongbaoTopTitle, greatwallTopTitle, valentineTopTitle,
                         collectActivityTopTitle, collectActivityVirtualRawardTopTitle, awardTopTitleGo})
        if (n) n->activate(false);
    // A welfare prize names itself in the hunt's title, without the hunt's icon.
    if (itemHuntTopTitleIconObj) itemHuntTopTitleIconObj->activate(!reward.isWelfare);
    if (welfareTitleLabel) welfareTitleLabel->text = reward.isWelfare ? reward.welfareStr : std::string();
    if (itemHuntTopTitleLabel)
        itemHuntTopTitleLabel->text =
            reward.isWelfare ? std::string() : Strings::Get("CELEBRATION_ITEM_HUNT_TOP_TITLE");
    if (hongbaoTopTitleLabel) hongbaoTopTitleLabel->color = _hongbaoTitleColor;
    if (!_look.title.empty())
        if (eng::Node* n = Find(_look.title)) n->activate(true);
    // The activities may have come from the server since the popup was made.
    if (greatwallTopTitleLabel && (reward.origin == O::GreatWall || reward.origin == O::TotalCollect))
        greatwallTopTitleLabel->text = GreatWallTitle();
    const auto virtualTitle = [&] {
        if (hongbaoTopTitle) hongbaoTopTitle->activate(true);
        if (collectActivityVirtualRawardTopTitleLabel)
            collectActivityVirtualRawardTopTitleLabel->text =
                reward.awardTitle.empty() ? Strings::Get("COLLECT_BELL_ACTIVITY_AWARD_TITLE")
                                          : reward.awardTitle;
    };
    switch (reward.origin) {
        case O::CollectActivity:
            if (hongbaoTopTitle) hongbaoTopTitle->activate(true);
            break;
        case O::CollectActivityVirtualRaward:
        case O::CollectActivityMysteryBox:
        case O::CollectAcitvitySuperMysteryBox:
            virtualTitle();
            break;
        case O::TreasureMysteryBox:
        case O::TreasureMysteryBoxCoin:
            virtualTitle();
            if (hongbaoTopTitleLabel) hongbaoTopTitleLabel->text.clear();
            break;
        case O::SummerHoliday:
            if (hongbaoTopTitleLabel) {
                hongbaoTopTitleLabel->color = eng::Color::black();
                hongbaoTopTitleLabel->text = reward.awardTitle;
            }
            break;
        case O::Award:
            // The award's title fades in once the award is paid.
            if (awardTopTitleGo) awardTopTitleGo->xform().setLocalPosition(_awardTopLabelPosition);
            if (awardTopTitleLabel) {
                awardTopTitleLabel->text = Strings::Get("AWARD_CELEBRATION_TOP_TITLE");
                awardTopTitleLabel->setAlpha(0);
            }
            break;
        default:
            break;
    }
}

void CelebrationPopup::UpdateGui(const CelebrationReward& reward) {
    _look = LookFor(reward.origin);
    CelebrationPopupLabelTemplate::reward = &reward;
    if (!KeepsOpenArea(reward.origin)) openButtonCollider.enabled = _look.openArea;
    skipButtonCollider.enabled =
        reward.origin != O::VideoMysteryBox && reward.origin != O::RealPVPVideoMysteryBox;
    if (coinbox) coinbox->activate(_look.coinCounter);
    if (_look.coinCounter) ShowOnCoinCounter(PlayerInfo::Instance().amountOfCoins());
    // A video box shows its own video button, and the give-up button beside it.
    if (auto* n = Find("VideoButton")) n->activate(reward.origin == O::VideoMysteryBox);
    if (auto* n = Find("RealPVPVideoButton")) n->activate(reward.origin == O::RealPVPVideoMysteryBox);
    if (auto* n = Find("GiveUpVideoButton")) n->activate(!skipButtonCollider.enabled);
    if (topRunShare) topRunShare->activate(false);
    if (goBuyTreasureMysteryBoxButton) goBuyTreasureMysteryBoxButton->activate(false);
    ShowTitleFor(reward);
    if (_look.background == "stripes") {
        StartStripes();
    } else if (!_look.background.empty()) {
        ResetBackgroundToNormal();
        if (_look.background != "normal") ShowBackground(BackgroundFor(_look.background));
    }
    // The pre-open labels of the character-event and beat-a-friend boxes.
    if ((reward.origin == O::CharacterEventSuperMysteryBox ||
         reward.origin == O::BeatFellowSuperMysteryBox) &&
        rewardLabelTemplate && !preOpenLabel) {
        eng::Node& copy = world().clone(*rewardLabelTemplate, &node(), false);
        copy.xform().setLocalPosition(_labelPosition);
        copy.activate(true);
        if (auto* t = copy.get<CelebrationPopupLabelTemplate>()) {
            if (reward.origin == O::CharacterEventSuperMysteryBox)
                t->SetupCharacterWordEvent(reward.characterEventCompleted, reward.description);
            else
                t->SetupSocialsystemAwawrdTitleEvent(reward.description);
            preOpenLabel = t;
        }
    }
    if (auto* n = Find("ContinueLabel")) n->activate(!_look.box.empty() && skipButtonCollider.enabled);
}

void CelebrationPopup::FingerPressed() {
    if (_isFingerPressed || !openButtonCollider.enabled) return;
    _isFingerPressed = true;
    stopBoxIdleAnim = true;
    // A box that has a pressed pose shows it while the finger is down.
    if (eng::Node* box = currentBox())
        if (auto* clips = box->get<eng::ClipPlayer>(); clips && clips->has("down")) clips->play("down");
}

void CelebrationPopup::FingerReleased() {
    if (_rewardsToUnlock.empty()) return;
    if (preOpenLabel) world().destroy(preOpenLabel->node());
    preOpenLabel.reset();
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    if (reward.origin == O::TopRun && !_openingBoxNow) {
        if (ContinueLabel) startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.5f, 0));
        PlayTopRunAnimation(true);
        return;
    }
    if (_openingBoxNow) return;
    openButtonCollider.enabled = false;
    ShowPrizeButton(false);
    if (_superMysteryBoxEffect && reward.origin != O::Award) _superMysteryBoxEffect->StopEffect();
    if (ContinueLabel) startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.5f, 0));
    StartReveal();
}

eng::Node* CelebrationPopup::ShowTopRunAvatar(eng::Node& slot) {
    UIModelController* models = UIModelController::Instance();
    if (!models) return nullptr;
    const PlayerInfoCollection& collection = PlayerInfo::Instance().Collection();
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    const std::size_t before = anchor.children().size();
    eng::Node* avatar =
        models->ShowCharacterInCelebration(collection.currentCharacter(), collection.currentThemeIndex(),
                                           UIModelController::ModelScreen::CelebrationTopRun);
    if (!avatar && anchor.children().size() > before) avatar = anchor.children().back().get();
    if (!avatar) return nullptr;
    _showsCelebrationAvatar = true;
    eng::Node& holder = world().create("TopRunAvatar", &slot);
    holder.xform().setLocalScale(eng::Vec3::one() * kCelebrationAvatarScale);
    avatar->setParent(&holder, false);
    HTransformUtil::SetLayerRecursively(holder, slot.layer());
    const CharacterModel* model = avatar->get<CharacterModel>();
    topRunModelHasHandAnimation = model && model->TopRunIdleAnimation();
    return &holder;
}

TopRunIdleAnimation* CelebrationPopup::CurrentTopRunAnimation() const {
    eng::Node* box = currentBox();
    if (!box) return nullptr;
    std::function<TopRunIdleAnimation*(eng::Node&)> find = [&](eng::Node& n) -> TopRunIdleAnimation* {
        if (const auto* model = n.get<CharacterModel>())
            if (model->TopRunIdleAnimation()) return model->TopRunIdleAnimation();
        for (const auto& c : n.children())
            if (TopRunIdleAnimation* a = find(*c)) return a;
        return nullptr;
    };
    return find(*box);
}

void CelebrationPopup::PlayTopRunAnimation(bool didHighFive) {
    if (_openingBoxNow) return;
    _openingBoxNow = true;
    openButtonCollider.enabled = false;
    TopRunIdleAnimation* anim = CurrentTopRunAnimation();
    if (!anim) {
        // A model without the hand animation would never report its end: reveal at once.
        StartReveal();
        return;
    }
    topRunFinished_ = anim->AnimationFinished.subscribeScoped([this] { OnTopRunAnimationFinished(); });
    if (didHighFive) {
        if (AudioStateLoop* audio = AudioStateLoop::Instance()) audio->PlayUnlockSound();
        startRoutine(AnimateScreenFlash(flashEffectSprite));
        if (_superMysteryBoxEffect) _superMysteryBoxEffect->StartEffect();
        anim->TR_PlayHit();
    } else {
        anim->TR_PlayMiss();
    }
}

void CelebrationPopup::OnTopRunAnimationFinished() {
    // Raised from the animation's own step: the subscription ends after this call returns.
    startRoutine(EndTopRunAnimation());
}

eng::Routine CelebrationPopup::EndTopRunAnimation() {
    topRunFinished_.reset();
    StartReveal();
    co_return;
}

void CelebrationPopup::StartReveal() {
    openButtonCollider.enabled = false;
    _openingBoxNow = true;
    stopBoxIdleAnim = true;
    _revealRoutine = startRoutine(_ShowReward(_currentReward), "ShowReward");
}

void CelebrationPopup::SkipNow() {
    if (_maySetTimeScale) eng::Time::setTimeScale(SKIP_TIME_SCALE);
    if (_rewardsToUnlock.empty()) return;
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    // A video box given up before its video was started is finished unpaid (it was never kept).
    const bool unwatched = (reward.origin == O::VideoMysteryBox && !clickVideoMestreyboxButton) ||
                           (reward.origin == O::RealPVPVideoMysteryBox && !clickRealPVPVideoMestreyboxButton);
    if (unwatched && !_openingBoxNow) {
        for (const char* b : {"VideoButton", "RealPVPVideoButton", "GiveUpVideoButton"})
            if (auto* n = Find(b)) n->activate(false);
        if (eng::Node* box = currentBox()) world().destroy(*box);
        _FinishOpening();
    }
}

void CelebrationPopup::SkipRealPVPVideo() {
    if (_maySetTimeScale) eng::Time::setTimeScale(SKIP_TIME_SCALE);
    if (_currentReward < 0 || static_cast<std::size_t>(_currentReward) >= _rewardsToUnlock.size()) return;
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    if (reward.origin != O::RealPVPVideoMysteryBox || clickRealPVPVideoMestreyboxButton) return;
    for (const char* b : {"RealPVPVideoButton", "GiveUpVideoButton"})
        if (auto* n = Find(b)) n->activate(false);
    if (eng::Node* box = currentBox()) world().destroy(*box);
    _FinishOpening();
}

void CelebrationPopup::VideoMestreyboxButtonOnClick() {
    PlayBoxVideo(false);
}

void CelebrationPopup::RealPVPVideoMestreyboxButtonOnClick() {
    PlayBoxVideo(true);
}

void CelebrationPopup::PlayBoxVideo(bool race) {
    if (_rewardsToUnlock.empty()) return;
    const auto& reward = _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    // Each box has its own button: a press on the other box's (a stale tap) plays nothing.
    if (reward.origin != (race ? O::RealPVPVideoMysteryBox : O::VideoMysteryBox)) return;
    bool& clicked = race ? clickRealPVPVideoMestreyboxButton : clickVideoMestreyboxButton;
    if (clicked) return;
    clicked = true;
    if (race) {
        _raceVideoBoxButton._doubleButton = Find("RealPVPVideoButton");
        _raceVideoBoxButton.DisableButton();
    } else if (auto* n = Find("VideoButton")) {
        n->activate(false);
    }
    if (auto* n = Find("GiveUpVideoButton")) n->activate(false);
    // The box opens only once its own video has been watched to the end.
    auto heard = [this](const std::string& placement, const std::string& result) {
        VideoMysteryBoxFinished(placement, result);
    };
    if (race) {
        _raceVideoBoxButton.FinshVideoMysteryBox = heard;
        _raceVideoBoxButton.OnRelease();
    } else {
        _videoBoxButton.FinshVideoMysteryBox = heard;
        _videoBoxButton.OnRelease();
    }
}

void CelebrationPopup::VideoMysteryBoxFinished(const std::string& placement, const std::string& result) {
    const CelebrationReward reward = _rewardsToUnlock.empty()
                                         ? CelebrationReward{}
                                         : _rewardsToUnlock[static_cast<std::size_t>(_currentReward)];
    const bool race = reward.origin == O::RealPVPVideoMysteryBox;
    if (placement == (race ? Corvala::videoAd_10 : Corvala::videoAd_07) && result == "true") {
        if (auto* n = Find(race ? "RealPVPVideoButton" : "VideoButton")) n->activate(false);
        FingerReleased();
        return;
    }
    // No video: the player may try again when one is ready, or give the box up.
    (race ? clickRealPVPVideoMestreyboxButton : clickVideoMestreyboxButton) = false;
    const bool ready = race ? RealPVPVideoMysteryBoxButton::EnableVideoMysteryBoxButton()
                            : VideoMysteryBoxButton::EnableVideoMysteryBoxButton();
    if (auto* n = Find(race ? "RealPVPVideoButton" : "VideoButton")) n->activate(ready);
    if (auto* n = Find("GiveUpVideoButton")) n->activate(true);
}

void CelebrationPopup::GiveupVideoMysterybox() {
    EventLog::LogStr(EventLogType::VideoMysteryBox, "GiveupVideoMysteryBox", "");
    SkipNow();
}

void CelebrationPopup::update() {
    if (_closeRequested) {
        _closeRequested = false;
        // A reward granted since the batch ended starts a new batch instead.
        if (RewardManager::rewardsToUnlockCount() > 0)
            SetupCelebrationScreen();
        else
            CloseCelebrationPopup();
        return;
    }
    bool pressed = false;
    bool released = false;
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
        const eng::TouchPhase phase = eng::Input::touch(i).phase;
        if (phase == eng::TouchPhase::Began) pressed = true;
        if (phase == eng::TouchPhase::Ended) released = true;
    }
    const bool back = eng::Input::getKeyDown(eng::KeyCode::Escape);
    if (released && _waitingForTap && continueButtonCollider.enabled && !DoubleUpBusy() && !shareTopRun)
        _tapped = true;
    if (back) {
        BackPressed();
        return;
    }
    // The open area lies over the skip area: a finger goes down on the skip area only while the open
    // area takes none, and its lift goes to the area it went down on.
    if (pressed) {
        _heldArea = HeldArea::None;
        if (!_rewardsToUnlock.empty() && !_openingBoxNow && openButtonCollider.enabled) {
            _heldArea = HeldArea::Open;
            FingerPressed();
        } else if (_openingBoxNow && skipButtonCollider.enabled) {
            _heldArea = HeldArea::Skip;
        }
    }
    if (released) {
        const HeldArea area = std::exchange(_heldArea, HeldArea::None);
        if (area == HeldArea::Open && !_rewardsToUnlock.empty())
            FingerReleased();
        else if (area == HeldArea::Skip && skipButtonCollider.enabled)
            SkipNow();
    }
}

void CelebrationPopup::BackPressed() {
    if (!_rewardsToUnlock.empty() && !_openingBoxNow && openButtonCollider.enabled) {
        FingerPressed();
        FingerReleased();
    }
    // A box the press has just opened is not sped up: the skip waits until its prize flies out.
    if (skipButtonCollider.enabled) SkipNow();
    // A wait for the player's choice ends once; a later wait needs a new press. A red envelope waiting
    // for its share is let go too, the share being the only other way on. A red packet waits for its own
    // buttons.
    if (isWaitingForInput || (_waitingForTap && CelebrationPopupLabelTemplate::isShareHongbao))
        skipWaitBackButtonPressed = true;
}

void CelebrationPopup::lateUpdate() {
    // The models are drawn once they stand where this frame put them, and only when the frame is
    // shown: headless nothing looks at the picture. The picture starts transparent each frame (the
    // camera clears depth only), so that the background shows around the models.
    if (_shown && modelCamera && _modelTarget && !eng::Engine::current().renderHook.empty()) {
        _modelTarget->clear({0, 0, 0, 0});
        modelCamera->render();
    }
}

void CelebrationPopup::CountOpenedBox(CelebrationRewardOrigin origin) {
    const bool box = origin == O::MysteryBox || origin == O::SuperMysteryBox ||
                     origin == O::WeeklyChallengeMysteryBox || origin == O::WeeklyChallengeSuperMysteryBox ||
                     origin == O::CollectActivityMysteryBox || origin == O::CollectAcitvitySuperMysteryBox ||
                     origin == O::TreasureMysteryBox || origin == O::TreasureMysteryBoxCoin;
    const bool superBox = origin == O::SuperMysteryBox || origin == O::WeeklyChallengeSuperMysteryBox ||
                          origin == O::CharacterEventSuperMysteryBox ||
                          origin == O::CollectAcitvitySuperMysteryBox;
    if (!box && !superBox) return;
    // The box awards count these; the profile keeps them with its next save.
    PlayerInfo& p = PlayerInfo::Instance();
    if (box) p.Rewards().IncrementStat(Stat::MysteryBoxesOpened);
    if (superBox) p.Rewards().IncrementStat(Stat::SuperMysteryBoxesOpened);
}

eng::Routine CelebrationPopup::_ShowReward(int index) {
    if (remainingOpenMysteryBoxTimes > 0 || remainingOpenSuperMysteryBoxTimes > 0 ||
        remainingOpenTreasureBoxTimes >= 1)
        eng::Time::setTimeScale(BOUGHT_BATCH_TIME_SCALE);
    // A batch of the debug panel's size tells the tester, every tenth box, how many it has opened.
    const auto tellBatch = [](int opened) {
        if (opened % 10 == 0)
            UIScreenController::QueueErrorMessageSlidein("the " + std::to_string(opened) + " times");
    };
    if (DebugSystemManager::OpenMysteryBoxTimes >= 1 && remainingOpenMysteryBoxTimes > 0)
        tellBatch(BUY_MYSTERY_BOX_TIMES() - remainingOpenMysteryBoxTimes);
    if (DebugSystemManager::OpenSuperMysteryBoxTimes >= 1 && remainingOpenSuperMysteryBoxTimes > 0)
        tellBatch(BUY_SUPER_MYSTERY_BOX_TIMES() - remainingOpenSuperMysteryBoxTimes);
    const CelebrationReward reward = _rewardsToUnlock[static_cast<std::size_t>(index)];
    _maySetTimeScale = false;  // until the box is open
    CountOpenedBox(reward.origin);
    if (UnlocksAtOnce(reward)) {
        // The prize is paid at once; the rest of the batch goes back to the keeper in front of what
        // the payout queues, so that no reward of the batch is dropped.
        auto& rest = _rewardsToUnlock;
        std::vector<CelebrationReward> later(rest.begin() + index + 1, rest.end());
        auto queuedMeanwhile = RewardManager::GetAndClearRewardsToUnlock();
        PayoutReward(reward, true);
        auto fromPayout = RewardManager::GetAndClearRewardsToUnlock();
        for (auto& r : fromPayout) RewardManager::AddRewardToUnlock(r);
        for (auto& r : later) RewardManager::AddRewardToUnlock(r);
        for (auto& r : queuedMeanwhile) RewardManager::AddRewardToUnlock(r);
        _paidCount = _rewardsToUnlock.size();
        if (eng::Node* box = currentBox()) world().destroy(*box);
        _anotherReward = false;
        if (reward.origin == O::SuperMysteryBox && remainingOpenSuperMysteryBoxTimes > 0)
            --remainingOpenSuperMysteryBoxTimes;
        // The boxes the profile still holds come back with the unlock's celebration: queued before the
        // next batch takes the keeper's list, where the rest of this batch is known by its id (after it
        // they would be queued a second time and paid twice).
        RewardManager::QueuePendingMysteryboxesIfNeeded();
        _revealRoutine = 0;
        _FinishOpening();
        co_return;
    }
    eng::Ref<eng::Node> box = currentBox();
    // Every reward is revealed in the front slot, where its box was brought.
    eng::Ref<eng::Node> slot = _slots.empty() ? eng::Ref<eng::Node>() : _slots[0];
    const bool jackpot = isJackpot(reward, false);
    AudioStateLoop* audio = AudioStateLoop::Instance();
    if (reward.origin == O::TopRun) {
        if (audio) audio->PlayCelebrationOpenSound();
        if (_glowEffect) {
            _glowEffect->activate(true);
            FadeGlow(1.5f, true);
            startRoutine(RotateGameObject(_glowEffect, 3000, {0, 0, -270000}));
        }
        co_yield eng::ScaledSeconds{0.4f};
        if (flashEffectSprite) {
            flashEffectSprite->color = EFFECT_INITIAL_COLOR;
            co_yield AnimateEffectColor(flashEffectSprite, flashEffectSprite->color, eng::Color::white(), 4,
                                        false);
        }
        if (box) box->activate(false);
        if (_superMysteryBoxEffect) _superMysteryBoxEffect->StartEffect();
        if (flashEffectSprite)
            startRoutine(AnimateEffectColor(flashEffectSprite, flashEffectSprite->color, EFFECT_INITIAL_COLOR,
                                            0.4f, false));
    }
    if (reward.isRedPacketAward && m_redPacketTitle) m_redPacketTitle->activate(true);
    const bool showcase = reward.origin == O::CharacterUnlock || reward.origin == O::BoardUnlock ||
                          reward.origin == O::NewHighScore || reward.origin == O::FirstPlayGift ||
                          reward.origin == O::Poster || reward.origin == O::CharacterAndBoardUnlock ||
                          reward.origin == O::AvatarFrameUnlock;
    if (showcase && slot) ShowCelebrationAvatar(reward, *slot);
    // An unlock sounds as it shows; a frame sounds as a box opening.
    if (audio && (reward.origin == O::CharacterUnlock || reward.origin == O::BoardUnlock ||
                  reward.origin == O::NewHighScore || reward.origin == O::CharacterAndBoardUnlock))
        audio->PlayUnlockSound();
    if (audio && reward.origin == O::AvatarFrameUnlock) audio->PlayCelebrationOpenSound();
    // A frame is shown on the player's own avatar, with the glow turning slowly behind it.
    if (reward.origin == O::AvatarFrameUnlock) {
        ShowAvatarFrame(reward);
        if (_glowEffect) {
            _glowEffect->activate(true);
            FadeGlow(1.5f, true);
            startRoutine(RotateGameObject(_glowEffect, 3000, {0, 0, -270000}));
        }
    }
    if (!showcase && slot) {
        // The prize model flies out of its box.
        if (eng::Node* model = CloneModel(ChooseRewardPrefab(reward), *slot)) {
            _rewardGo = model;
            HTransformUtil::SetLayerRecursively(*model, slot->layer());
            const bool treasure = reward.origin == O::TreasureMysteryBox ||
                                  reward.origin == O::TreasureMysteryBoxCoin ||
                                  reward.rewardType == T::treasure;
            float scale = _rewardStartScale;
            eng::Vec3 rotation = _rewardStartRotation;
            if (jackpot) {
                scale = _rewardStartScaleJackpot;
                rotation = _rewardStartRotationJackpot;
            } else if (reward.origin == O::TopRun) {
                rotation = reward.rank > 5 ? _rewardStartRotationTopRunRank : _rewardStartRotationTopRunMedal;
            } else if (reward.origin == O::Award) {
                scale = _rewardStartScaleCans;
                rotation = _rewardStartRotationCans;
                model->xform().setLocalPosition(_rewardStartPositionCans);
            } else if (treasure) {
                rotation = {0, -220, 0};
                model->xform().setLocalPosition({0, -35, 30});
            }
            model->xform().setLocalScale(eng::Vec3::one() * scale);
            model->xform().setLocalRotation(eng::Quat::euler(rotation));
        }
        // The hunt's and the collect total's prizes sound as unlocks under their title; a box opens.
        if (reward.origin == O::TotalCollect || reward.origin == O::WeeklyChallengeNormal) {
            if (audio) audio->PlayUnlockSound();
            if (!reward.isWelfare) {
                if (welfareTitleLabel) welfareTitleLabel->text.clear();
                if (itemHuntTopTitleLabel)
                    itemHuntTopTitleLabel->text =
                        Strings::Get(reward.origin == O::TotalCollect ? "CELEBRATION_ITEM_TOTAL_TOP_TITLE"
                                                                      : "CELEBRATION_ITEM_HUNT_TOP_TITLE");
            }
        } else if (reward.origin != O::TopRun && audio) {
            audio->PlayCelebrationOpenSound();
        }
        // The lid flies off, then the box leaves the screen.
        if (box)
            if (eng::Node* lid = box->findChild("Lid")) {
                startRoutine(
                    MoveGameObject(lid, 0.35f, lid->xform().localPosition() + eng::Vec3{0.3f, 0.8f, 0}));
                startRoutine(ScaleGameObject(lid, 0.35f, eng::Vec3::zero()));
            }
        co_yield eng::ScaledSeconds{0.25f};
        // The box is open: from now on a skip speeds the reveal up.
        _maySetTimeScale = true;
        // A top run's rank model comes to rest higher or lower by its rank; other prizes grow where they
        // came out of the box.
        const eng::Vec3 endPosition = reward.rank == 1 || reward.rank > 5 ? _rewardEndPositionTopRunRank
                                                                          : _rewardEndPositionTopRunMedal;
        if (_rewardGo) {
            if (reward.rewardType == T::coins && jackpot) {
                startRoutine(ScaleGameObject(_rewardGo, 2, eng::Vec3::one() * _rewardEndScale_coin_jackpot));
                // The super jackpot's own opening carries it to its place.
                auto* clips = _rewardGo->findInTree<eng::ClipPlayer>(true);
                if (clips && clips->state("open_superJackpot")) {
                    clips->play("open_superJackpot");
                    startRoutine(MoveGameObject(_rewardGo, 1, _jackpotPosition));
                }
            } else if (reward.rewardType == T::coins) {
                const float coinScale =
                    HNotchSupport::isNotch() ? _rewardEndScaleCoiniPhoneX : _rewardEndScaleCoin;
                startRoutine(ScaleGameObject(_rewardGo, 2, eng::Vec3::one() * coinScale));
            } else if (reward.origin == O::TopRun) {
                startRoutine(ScaleGameObject(_rewardGo, 1.5f, eng::Vec3::one() * _rewardEndScaleTopRunRank));
                startRoutine(MoveGameObject(_rewardGo, 1.5f, endPosition));
            } else if (reward.origin == O::Award) {
                startRoutine(ScaleGameObject(_rewardGo, 2, eng::Vec3::one() * _rewardEndScaleCan));
                startRoutine(MoveGameObject(_rewardGo, 2, _rewardEndPositionCan));
            } else {
                const float end = reward.rewardType == T::token ? _rewardEndScaleToken : _rewardEndScale;
                startRoutine(ScaleGameObject(_rewardGo, 2, eng::Vec3::one() * end));
            }
        }
        if (box) startRoutine(MoveGameObject(box, REMOVE_CELEBRATION_POPUP_AFTER_OPEN, _outOfScreenPosition));
        if (_rewardGo && !jackpot) {
            if (reward.rewardType == T::pvpRank && reward.origin == O::WeeklyChallengeNormal) {
                startRoutine(RotateGameObject(_rewardGo, 2, {-13, 1450, -3}));
            } else if (reward.origin == O::TopRun && reward.rank <= 5) {
                startRoutine(RotateGameObject(_rewardGo, 2, {0, 1440, 0}));
                startRoutine(StartIdleAnimationFor(_rewardGo, endPosition));
            } else if (reward.origin == O::TopRun) {
                startRoutine(StartIdleAnimationFor(_rewardGo, _rewardEndPositionTopRunRank));
            } else {
                startRoutine(RotateGameObject(_rewardGo, reward.origin == O::Award ? 2.0f : 4.0f,
                                              {0, reward.origin == O::Award ? 1440.0f : 1500.0f, 0}));
            }
        }
        co_yield eng::ScaledSeconds{0.5f};
        if (reward.origin != O::TopRun && _glowEffect) {
            _glowEffect->activate(true);
            FadeGlow(1.5f, true);
            startRoutine(RotateGameObject(_glowEffect, reward.origin == O::Award ? 3000.0f : 3.0f,
                                          {0, 0, reward.origin == O::Award ? -270000.0f : -270.0f}));
        }
        co_yield eng::ScaledSeconds{1.3f};
    }
    // The labels.
    if (rewardLabelTemplate) {
        eng::Node& copy = world().clone(*rewardLabelTemplate, &node(), false);
        // An unlock's labels stand under its showcase, a little higher on a wider screen.
        const int h = eng::Screen::height();
        if (h > 0 && static_cast<float>(eng::Screen::width()) / static_cast<float>(h) > 0.665f)
            _labelPositionCelebration = {0, -145, -5};
        copy.xform().setLocalPosition(reward.origin == O::CharacterUnlock || reward.origin == O::BoardUnlock
                                          ? _labelPositionCelebration
                                          : _labelPosition);
        copy.activate(true);
        if (auto* t = copy.get<CelebrationPopupLabelTemplate>()) {
            _labelGo = t;
            // Over the moving stripes the lines are outlined in the stripes' text colour; elsewhere they
            // take the celebration's own text and outline colours.
            for (ui::Label* line : {t->bigLabel, t->subLabel}) {
                if (!line) continue;
                if (line->effect == ui::TextEffect::None) line->effect = ui::TextEffect::Outline;
                if (_stripeCoroutineRunning) {
                    line->effectColor =
                        GlobalColorsGenerated::WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR_STRIPED_BACKGROUND;
                } else {
                    line->color = GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_COLOR;
                    line->effectColor = GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR;
                }
            }
            // Under an unlock's showcase the labels carry a welfare prize's title; elsewhere the popup's top
            // title does.
            if (reward.origin == O::CharacterUnlock || reward.origin == O::BoardUnlock) {
                if (t->WelfareTitleObj) t->WelfareTitleObj->activate(reward.isWelfare);
                if (reward.isWelfare && t->WelfareTitleLabel) t->WelfareTitleLabel->text = reward.welfareStr;
            }
            const bool unlocked = !(reward.isRedPacketAward && !reward.hasDrawRedPacketAward);
            t->SetupFor(reward, unlocked);
            // An award's keys, told as the balance they will bring (the payout follows).
            if (reward.origin == O::Award) {
                PlayerInfo& p = PlayerInfo::Instance();
                EventLog::MoneyFlow(EventLog::add, p.amountOfKeys() + reward.amount, reward.amount,
                                    EventLog::CurrencyReason().codeOf(EventLog::AWARDS),
                                    EventLog::CurrencyType().codeOf(EventLog::KEY),
                                    p.Missions().missionCompletedSum(), "");
            }
            // A weekly top run may be shared, where the server lets the race results be shared.
            if (reward.origin == O::TopRun && topRunShare)
                topRunShare->activate(OnlineSettings::instance().isRealPVPShareEnable());
            if (_tokenCounter) _tokenCounter->activate(false);
            if (reward.rewardType == T::token) {
                ShowTokenCounter(reward);
                MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward.amount);
            }
            // A souvenir is new to the collection.
            if (newTrophyLabel)
                newTrophyLabel->activate(reward.rewardType == T::trophy || reward.rewardType == T::medal);
            if (reward.rewardType == T::firstplaygift && FirstPlayGift) FirstPlayGift->activate(true);
            if (reward.rewardType == T::highscore || reward.rewardType == T::firstplaygift) {
                if (t->normalStateGO) t->normalStateGO->activate(false);
                if (reward.rewardType == T::firstplaygift && NewerGuideLogHelper::IsNewPlayer()) {
                    EventLog::LogStr(EventLogType::NewerGuide, "FirstPlayerGift", "");
                    NewerGuideLogHelper::EndRun();
                }
            } else {
                startRoutine(AnimateAlpha(_labelGo, 0.2f, 1));
            }
        }
    }
    co_yield eng::ScaledSeconds{0.5f};
    if (reward.rewardType == T::coins) {
        // The count goes on by itself (a large amount counts for up to 4 s); the payout follows at 2.5 s.
        HoldCoinCounter();  // until the payout below
        startRoutine(CountUpCoins(reward.amount, _labelGo, false), "CountUpCoins");
        co_yield eng::ScaledSeconds{2.5f};
        EventLog::LogInt(EventLogType::GetCoins, "GetFromPlaying", reward.amount);
        EventLog::LogInt(EventLogType::GetCoins, "GetCoins", reward.amount);
    } else if (reward.origin != O::CharacterUnlock && reward.origin != O::BoardUnlock &&
               reward.origin != O::Poster && reward.origin != O::Award && reward.origin != O::TopRun) {
        co_yield eng::ScaledSeconds{1.0f};
    }
    // Paid, the reveal is no longer sped up by a skip, unless more than one bought box is still to come.
    if (remainingOpenMysteryBoxTimes <= 1 && remainingOpenSuperMysteryBoxTimes <= 1 &&
        remainingOpenTreasureBoxTimes <= 1)
        skipButtonCollider.enabled = false;
    PayoutReward(reward, true);
    _paidCount = std::max(_paidCount, static_cast<std::size_t>(index) + 1);
    if (reward.rewardType == T::coins) ReleaseCoinCounter();
    if (reward.origin != O::Award && reward.origin != O::TopRun && reward.origin != O::AvatarFrameUnlock &&
        _glowEffect) {
        FadeGlow(0.5f, false);
    }
    if (reward.origin == O::Award && awardTopTitleLabel)
        startRoutine(AnimateAlpha(eng::Ref<ui::Label>(awardTopTitleLabel), 0.5f, 1));
    if (reward.origin != O::CharacterUnlock && reward.origin != O::BoardUnlock &&
        reward.origin != O::Poster && reward.origin != O::Award)
        co_yield eng::ScaledSeconds{1.0f};
    // A super box bought in the shop counts against its batch; the last one, or a single box, is
    // followed by the offer of another batch.
    if (reward.origin == O::SuperMysteryBox && BuyButtonIngame::buySuperMysteryBoxFromShop) {
        --remainingOpenSuperMysteryBoxTimes;
        if (remainingOpenSuperMysteryBoxTimes < 1 && OnlineSettings::instance().IsFacebookCharacterOn() &&
            goBuySuperMysteryBoxButton)
            goBuySuperMysteryBoxButton->activate(true);
    }
    if (IsNormalBoxOrigin(reward.origin) && reward.origin != O::TreasureMysteryBox &&
        remainingOpenMysteryBoxTimes > 0)
        --remainingOpenMysteryBoxTimes;
    if (reward.origin == O::TreasureMysteryBox && reward.showBuyTreasure) {
        if (remainingOpenTreasureBoxTimes >= 1) {
            --remainingOpenTreasureBoxTimes;
            if (goBuyTreasureMysteryBoxButton) goBuyTreasureMysteryBoxButton->activate(false);
        } else if (goBuyTreasureMysteryBoxButton) {
            // Five more legendary boxes are offered only while the grid has room for them.
            const int room = PlayerInfo::Instance().Treasures().treasureGridNum() -
                             TreasureMgr::Instance().GetTreasureNum(TreasureType::All);
            goBuyTreasureMysteryBoxButton->activate(room > 4);
        }
    }
    // The offers: a double-up of the prize, or the red packet's draw.
    const bool batch = remainingOpenMysteryBoxTimes >= 1 || remainingOpenSuperMysteryBoxTimes >= 1 ||
                       remainingOpenTreasureBoxTimes >= 1;
    const bool needsTap = !batch || reward.rewardType == T::specialBoard || reward.rewardType == T::character;
    // A box's prize outside a bought batch of boxes, a festival's double and a red packet already drawn
    // are offered a double-up; a red packet not yet drawn holds nothing to double.
    const bool boxPrize = (reward.origin == O::MysteryBox || reward.origin == O::SuperMysteryBox ||
                           reward.origin == O::BirthdayBox) &&
                          reward.rewardType != T::character && remainingOpenMysteryBoxTimes < 1 &&
                          remainingOpenSuperMysteryBoxTimes < 1;
    const bool drawnPacket = reward.isRedPacketAward && reward.hasDrawRedPacketAward;
    const bool canDoubleUp = needsTap && (boxPrize || reward.birthyDayLuckyHolidayDouble || drawnPacket) &&
                             CheckDoubleUpButtonShow(reward);
    skipWaitBackButtonPressed = false;
    _redPacketChoicePending = false;
    // An offer stands: the reveal waits for the player's choice, which the continue tap also makes (it
    // declines); a red packet shown unpaid waits for its own buttons.
    isWaitingForInput = canDoubleUp;
    if (reward.isRedPacketAward && !reward.hasDrawRedPacketAward && m_redPacketButtonHelper) {
        _redPacketChoicePending = true;
        isWaitingForInput = true;
        m_redPacketButtonHelper->ShowButtons(this, reward);
    }
    if (reward.rewardType != T::poster) eng::Time::setTimeScale(1);
    // A red envelope is there to be shared: the taps wait for its share (or the back key).
    const bool hongbao = reward.rewardType == T::hongbao;
    if (hongbao) {
        CelebrationPopupLabelTemplate::isShareHongbao = true;
        canShowHongbaoPopup = true;
    }
    isShowSharePopup = false;
    if (ContinueLabel) {
        ContinueLabel->node().activate(!hongbao);
        ContinueLabel->text = Strings::Text("CELEBRATION_POPUP_CONTINUE");
    }
    // The offer is seen a moment before the continue text comes back; a doubling taken meanwhile
    // brings the text back itself when it has played.
    const int doublingsBefore = _doublingsStarted;
    if (canDoubleUp) {
        if (ContinueLabel) ContinueLabel->setAlpha(0);
        co_yield eng::ScaledSeconds{OFFER_CONTINUE_DELAY};
    }
    if (ContinueLabel && !reward.birthyDayLuckyHolidayDouble && _doublingsStarted == doublingsBefore)
        startRoutine(AnimateAlpha(eng::Ref<ui::Label>(ContinueLabel), 0.5f, 1), CONTINUE_FADE);
    // The tap; a running bought batch goes on by itself except for a board or a character. A tap made
    // before the wait began does not count.
    _tapped = false;
    _waitingForTap = true;
    // The share of a top run holds the taps while its panel is open, a red envelope until it is shared.
    while (needsTap && (!_tapped || !continueButtonCollider.enabled || DoubleUpBusy() || shareTopRun ||
                        CelebrationPopupLabelTemplate::isShareHongbao)) {
        if (skipWaitBackButtonPressed && !_redPacketChoicePending) break;  // the choice below ends on it too
        if (hongbao) HoldForHongbaoShare();
        co_yield eng::NextFrame{};
    }
    if (hongbao) {
        // Shared, or declined by the back key: the hold ends with this reveal, and the tap that ended
        // it is used up.
        const bool shared = !CelebrationPopupLabelTemplate::isShareHongbao;
        CelebrationPopupLabelTemplate::isShareHongbao = false;
        canShowHongbaoPopup = false;
        isShowSharePopup = false;
        if (_labelGo) _labelGo->ShowHongbaoShare(false);
        if (shared) co_yield eng::NextFrame{};
    }
    _maySetTimeScale = false;
    if (!_redPacketChoicePending && isWaitingForInput && !skipWaitBackButtonPressed) StopWaitingForInput();
    if (canDoubleUp && !batch) eng::Time::setTimeScale(1);
    while (!_redPacketChoicePending && ShouldWaitForInput()) co_yield eng::NextFrame{};
    while (_redPacketChoicePending && isWaitingForInput) co_yield eng::NextFrame{};
    isWaitingForInput = false;
    skipWaitBackButtonPressed = false;
    _waitingForTap = false;
    _redPacketChoicePending = false;
    WithdrawDoubleUp();
    if (reward.rewardType == T::poster) {
        while (!gameIsContinue) co_yield eng::NextFrame{};
        gameIsContinue = false;
    }
    if (reward.origin == O::MysteryBox)
        TapReasonEvent::ReportCustomEvent("GET_AWARD", TapReasonCustomEventResult::POSITIVE);
    CleanUpReveal();
    if (box) world().destroy(*box);
    if (_glowEffect) _glowEffect->activate(false);
    _revealRoutine = 0;
    _FinishOpening();
}

void CelebrationPopup::HoldForHongbaoShare() {
    using Labels = CelebrationPopupLabelTemplate;
    // The share popup has closed: the continue text comes back and the taps count again.
    if (isShowSharePopup && Labels::isShareHongbao) {
        Labels::isShareHongbao = false;
        if (ContinueLabel) {
            ContinueLabel->node().activate(true);
            ContinueLabel->setAlpha(1);
        }
    }
    if (Labels::isShareHongbao && canShowHongbaoPopup && _labelGo) _labelGo->ShowHongbaoShare(true);
    // A tap while the envelope waits for its share is no continue tap.
    if (Labels::isShareHongbao) _tapped = false;
}

void CelebrationPopup::_FinishOpening() {
    // The legendary boxes are offered for the box just revealed only.
    if (goBuyTreasureMysteryBoxButton) goBuyTreasureMysteryBoxButton->activate(false);
    if (eng::Node* n = node().findChild("LuckyHolidayDouble"))
        if (auto* button = n->get<LuckyHolidayBirthdayDoubleupButton>()) button->Withdraw();
    _rewardToDouble.reset();
    _rewardTemplate.reset();
    _doublingNow = false;
    continueButtonCollider.enabled = true;
    _openingBoxNow = false;
    _isFingerPressed = false;
    clickVideoMestreyboxButton = false;
    clickRealPVPVideoMestreyboxButton = false;
    if (!_anotherReward && !m_needShowRedPacketAward) {
        _rewardsToUnlock.clear();
        CelebrationPopupLabelTemplate::reward = nullptr;
        CleanUpReveal();
        ClearSlots();
        ResetBackgroundToNormal();
        openButtonCollider.enabled = false;
        skipButtonCollider.enabled = true;
        // Closing hides the popup, which ends its routines: not from inside the reveal that got here.
        if (RewardManager::rewardsToUnlockCount() < 1)
            _closeRequested = true;
        else
            SetupCelebrationScreen();
        return;
    }
    MoveNextBoxToFront();
}

void CelebrationPopup::MoveNextBoxToFront() {
    // The clock runs at its normal pace again until the next reveal speeds it up.
    if (_shown) eng::Time::setTimeScale(1);
    // A red packet just drawn stays in front for its second reveal; any other reward gives way.
    if (!m_needShowRedPacketAward) ++_currentReward;
    m_needShowRedPacketAward = false;
    _anotherReward = _currentReward + 1 < _numberOfRewards;
    CleanUpReveal();
    const auto i = static_cast<std::size_t>(_currentReward);
    const auto& reward = _rewardsToUnlock[i];
    UpdateGui(reward);
    if (!AnyBatchRunning()) ShowPrizeButton(reward.origin);
    // The glow behind the next prize starts dark.
    for (auto& ray : _glowRays)
        if (ray) ray->material().setColor("_MainColor", kGlowOff);
    ToggleSuperMysteryBoxEffect(reward.origin);
    if (!HasRewardParentBox(_currentReward)) {
        FingerReleased();
        return;
    }
    // The next box comes forward from where it waited into the front slot, where the glow and the box
    // effect stand; it can be opened once it is there, and a bought batch opens it by itself then.
    openButtonCollider.enabled = false;
    if (eng::Node* box = currentBox(); box && !_slots.empty() && _slots[0]) {
        box->setParent(_slots[0].get(), true);
        startRoutine(MoveGameObject(box, MOVE_IN_NEXT_CELEBRATION_DURATION,
                                    reward.origin == O::TopRun ? _boxPositionTopRun : eng::Vec3::zero()));
    }
    if (!AnyBatchRunning() && ContinueLabel) ContinueLabel->setAlpha(1);
    StartIdleAnimCoroutine(reward);
    startRoutine(NextBoxInFront(), "NextBoxInFront");
}

eng::Routine CelebrationPopup::NextBoxInFront() {
    co_yield eng::ScaledSeconds{MOVE_IN_NEXT_CELEBRATION_DURATION};
    // In front a box opens by a tap, unless its look waits for something else (a video box its video).
    openButtonCollider.enabled =
        _look.openArea || KeepsOpenArea(_rewardsToUnlock[static_cast<std::size_t>(_currentReward)].origin);
    // While any bought box is still to open the next one opens by itself, also before the first of the
    // batch was revealed (a batch bought at a prize).
    if (AnyBatchRunning()) FingerReleased();
}

void CelebrationPopup::CloseCelebrationPopup() {
    RewardManager::openCelebrationFromGameOverScreen = false;
    // Every grant queues a celebration, and this one took the grants that came while it waited or
    // showed: a copy still queued would open on nothing.
    if (RewardManager::rewardsToUnlockCount() < 1) UIScreenController::DropWaitingPopups("CelebrationPopup");
    UIScreenController::ClosePopup();
    if (remainingOpenMysteryBoxTimes < 1) BuyButtonIngame::buyMysteryBoxFromShop = false;
    CloseCelebrationPopupEventHandler().invoke();
}

#define CP_FIELD(f) ENG_FIELD(CelebrationPopup, f)
void CelebrationPopup::registerType() {
    BackBtnCelebrationScreen::registerType();
    CelebrationPopupLabelTemplate::registerType();
    BragCelebrationOverlay::registerType();
    CelebrationBackgroundHelper::registerType();
    CelebrationCircularCloner::registerType();
    SuperMysteryBoxEffect::registerType();
    eng::TypeRegistry::add<CelebrationPopup>("CelebrationPopup",
                                             {UISCREEN_FIELDS(CelebrationPopup),
                                              CP_FIELD(topRunModelHasHandAnimation),
                                              CP_FIELD(mysteryBoxPrefab),
                                              CP_FIELD(superMysteryBoxPrefab),
                                              CP_FIELD(videoMysteryBoxPrefab),
                                              CP_FIELD(tokenMysteryBoxPrefab),
                                              CP_FIELD(miniMysteryBoxPrefab),
                                              CP_FIELD(birthdayBoxPrefab),
                                              CP_FIELD(goldBoxPrefab),
                                              CP_FIELD(achievementBagPrefab),
                                              CP_FIELD(hiddenPrizePrefab_blue),
                                              CP_FIELD(hiddenPrizePrefab_green),
                                              CP_FIELD(hiddenPrizePrefab_red),
                                              CP_FIELD(m_redPacketTitle),
                                              CP_FIELD(labelAwardChange),
                                              CP_FIELD(m_avatarItem),
                                              CP_FIELD(m_redPacketButtonHelper),
                                              CP_FIELD(rewardCoins),
                                              CP_FIELD(rewardCoinsJackpot),
                                              CP_FIELD(rewardBoardToken),
                                              CP_FIELD(rewardTokenSlick),
                                              CP_FIELD(rewardTokenNimble),
                                              CP_FIELD(rewardTokenFresh),
                                              CP_FIELD(rewardTokenSpike),
                                              CP_FIELD(rewardTokenKestrel),
                                              CP_FIELD(trophyDiamond),
                                              CP_FIELD(trophyGoldBar),
                                              CP_FIELD(trophyChainClock),
                                              CP_FIELD(trophyChainDollar),
                                              CP_FIELD(trophyGoldSkull),
                                              CP_FIELD(trophyHeadphones),
                                              CP_FIELD(trophyLPBlack),
                                              CP_FIELD(trophyTapeBlack),
                                              CP_FIELD(rewardPowerupHoverboard),
                                              CP_FIELD(rewardPowerupHeadstart500),
                                              CP_FIELD(rewardPowerupHeadstart2000),
                                              CP_FIELD(rewardPowerupScoreBooster),
                                              CP_FIELD(rewardSpecialBoard),
                                              CP_FIELD(rewardKey),
                                              CP_FIELD(rewardGoldKey),
                                              CP_FIELD(rewardTreasureTickHero),
                                              CP_FIELD(rewardTreasureTickLegend),
                                              CP_FIELD(rewardBronzeCan),
                                              CP_FIELD(rewardSilverCan),
                                              CP_FIELD(rewardGoldCan),
                                              CP_FIELD(rewardDiamondCan),
                                              CP_FIELD(collectActivityPrefab),
                                              CP_FIELD(rewardsTopRun),
                                              CP_FIELD(glowEffectPrefab),
                                              CP_FIELD(superMysteryBoxEffectPrefab),
                                              CP_FIELD(roundGlowEffectPrefab),
                                              CP_FIELD(normalBackground),
                                              CP_FIELD(awardsBackground),
                                              CP_FIELD(characterEventBackgroundTexture),
                                              CP_FIELD(itemHuntBackground),
                                              CP_FIELD(itemHuntStripe),
                                              CP_FIELD(backgroundTexture),
                                              CP_FIELD(stripePanel),
                                              CP_FIELD(modelView),
                                              CP_FIELD(stage),
                                              CP_FIELD(modelCamera),
                                              CP_FIELD(boxParent),
                                              CP_FIELD(rewardLabelTemplate),
                                              CP_FIELD(flashEffectSprite),
                                              CP_FIELD(ContinueLabel),
                                              CP_FIELD(bragOverlay),
                                              CP_FIELD(prizeButtonNormal),
                                              CP_FIELD(prizeButtonSuper),
                                              CP_FIELD(prizeButtonToken),
                                              CP_FIELD(prizeButtonMini),
                                              CP_FIELD(_ShowPrizeButtonPosition),
                                              CP_FIELD(_HidePrizeButtonPosition),
                                              CP_FIELD(buyMysteryButton),
                                              CP_FIELD(goBuySuperMysteryBoxButton),
                                              CP_FIELD(goBuyTreasureMysteryBoxButton),
                                              CP_FIELD(labelBuyMysteryBoxPrice),
                                              CP_FIELD(labelBuySuperMysteryBoxPrice),
                                              CP_FIELD(_hasVideoPosition),
                                              CP_FIELD(_noVideoPosition),
                                              CP_FIELD(topRunShare),
                                              CP_FIELD(shareBtn),
                                              CP_FIELD(hUIShare),
                                              CP_FIELD(hUIPlayer),
                                              CP_FIELD(itemHuntTopTitle),
                                              CP_FIELD(itemHuntTopTitleLabel),
                                              CP_FIELD(itemHuntTopTitleIconObj),
                                              CP_FIELD(welfareTitleLabel),
                                              CP_FIELD(activityTopTitle),
                                              CP_FIELD(activityTopTitleLabel),
                                              CP_FIELD(valentineTopTitle),
                                              CP_FIELD(valentineTopTitleLabel),
                                              CP_FIELD(hongbaoTopTitle),
                                              CP_FIELD(hongbaoTopTitleLabel),
                                              CP_FIELD(greatwallTopTitle),
                                              CP_FIELD(greatwallTopTitleLabel),
                                              CP_FIELD(collectActivityTopTitle),
                                              CP_FIELD(collectActivityTopTitleLabel),
                                              CP_FIELD(collectActivityVirtualRawardTopTitle),
                                              CP_FIELD(collectActivityVirtualRawardTopTitleLabel),
                                              CP_FIELD(goChallengeTopTitle),
                                              CP_FIELD(labelChallengeTopTitle),
                                              CP_FIELD(awardTopTitleGo),
                                              CP_FIELD(awardTopTitleLabel),
                                              CP_FIELD(newTrophyLabel),
                                              CP_FIELD(FirstPlayGift),
                                              CP_FIELD(_firstGiftTitle),
                                              CP_FIELD(_headStartTip),
                                              CP_FIELD(_scoreStartTip),
                                              CP_FIELD(_tokenCounter),
                                              CP_FIELD(_tokenCounterLabel),
                                              CP_FIELD(_tokenCounterSprite)});
}
#undef CP_FIELD
