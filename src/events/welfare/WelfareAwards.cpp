/*
 * Turns welfare awards into profile changes and queued celebrations, and holds the fixed tables
 * the awards come from. The Pay methods walk an award's fields and put rewards on RewardManager's
 * queue; once something waits there, the hub popup gives way to the celebration, whose close
 * handler reopens the hub on its tab. Boards, characters and themes are unlocked in the profile
 * before their reward is queued. Treasure offers are bought instead, charging keys or coins before
 * delivering. Tables are built on first use and shared by reference for the rest of the run.
 */
#include "events/welfare/WelfareAwards.h"

#include <algorithm>
#include <chrono>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MysteryBox.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Origin = CelebrationRewardOrigin;
using RType = CelebrationRewardType;
using C = Characters::CharacterType;
using B = Rovurirediz::BoardType;
using D = EventLogTypeDetail;

// A currency gain of the welfare flow; the balance is the one held now, before the celebration pays.
void LogGain(int balance, int amount, std::string_view currency) {
    EventLog::MoneyFlow(EventLog::add, balance, amount, EventLog::CurrencyReason().codeOf(EventLog::FL),
                        EventLog::CurrencyType().codeOf(currency),
                        PlayerInfo::Instance().Missions().missionCompletedSum(), "");
}

CelebrationReward Powerup(PowerupType p, int amount, const std::string& title) {
    CelebrationReward r = WelfareReward(Origin::WeeklyChallengeNormal, RType::powerup, amount, title);
    r.powerupType = p;
    return r;
}

// One celebration of an amount, when there is one: a power-up, or a plain welfare item.
void PayPowerup(PowerupType type, int amount, const std::string& title) {
    // Amounts of zero or less queue nothing, which lets the Pay methods call this for a field
    // without testing it first.
    if (amount > 0) RewardManager::AddRewardToUnlock(Powerup(type, amount, title), true);
}
void PayItem(RType type, int amount, const std::string& title) {
    if (amount > 0)
        RewardManager::AddRewardToUnlock(WelfareReward(Origin::WeeklyChallengeNormal, type, amount, title),
                                         true);
}
// Coins and keys are logged as gained against the balance held before the celebration pays.
void PayCurrency(RType type, int amount, const std::string& title) {
    // Returns before logging as well, so an absent currency leaves no zero gain in the money log.
    if (amount <= 0) return;
    PayItem(type, amount, title);
    PlayerInfo& p = PlayerInfo::Instance();
    const bool coins = type == RType::coins;
    LogGain(coins ? p.amountOfCoins() : p.amountOfKeys(), amount, coins ? EventLog::GOLD : EventLog::KEY);
}

// The position of a theme in its board's list, by identifier; -1 when absent.
int ThemePosition(B board, HoverboardThemes::ThemeIdentifier id) {
    const auto themes = HoverboardThemes::hoverboardCustomThemes().TryGet(board);
    if (!themes) return -1;
    for (std::size_t i = 0; i < themes->size(); ++i)
        if ((*themes)[i].identifier == id) return static_cast<int>(i);
    return -1;
}

std::optional<HoverboardThemes::HoverboardTheme> ThemeAt(B board, std::size_t index) {
    const auto themes = HoverboardThemes::hoverboardCustomThemes().TryGet(board);
    // An index equal to the size is already out of range: with a single theme, index 1 gives
    // nullopt.
    if (!themes || themes->size() <= index) return std::nullopt;
    return (*themes)[index];
}

// With a reward waiting: the hub steps aside for the celebration and comes back on `tab` after it.
void CelebrateThenReopen(WelfareType tab) {
    if (RewardManager::rewardsToUnlockCount() < 1) return;
    UIScreenController::ClosePopup();
    // Replaces any earlier handler, and is set before the popup is queued so that it is in place
    // whenever the celebration closes.
    CelebrationPopup::onClose = [tab] { WelfarePopup::Reopen(tab); };
    UIScreenController::QueuePopup("CelebrationPopup");
}

}  // namespace

// Common builder for the welfare flow: the flag and the title mark the reward as welfare, and
// callers fill in the power-up, board or character fields before queueing it.
CelebrationReward WelfareReward(CelebrationRewardOrigin origin, CelebrationRewardType type, int amount,
                                const std::string& title) {
    CelebrationReward r(origin, type, amount, 0, 0);
    r.isWelfare = true;
    r.welfareStr = title;
    return r;
}

void QueueWelfareMysteryBoxes(int count, bool super, const std::string& title) {
    for (int i = 0; i < count; ++i) {
        // Each box is rolled separately, so a count of 3 queues three independent rewards; zero or
        // negative counts queue none.
        CelebrationReward r = MysteryBox::Roll(super ? MysteryBox::Type::Super : MysteryBox::Type::Normal);
        r.isWelfare = true;
        r.welfareStr = title;
        r.origin = super ? Origin::SuperMysteryBox : Origin::MysteryBox;
        RewardManager::AddRewardToUnlock(r, true);
    }
}

// ---- recharge -----------------------------------------------------------------------------------------

const std::vector<int>& WelfareRechargeAwardConfig::levelList() {
    static const std::vector<int> list{V_1, V_2, V_5, V_10, V_20, V_50, V_100};
    return list;
}
const std::map<int, int>& WelfareRechargeAwardConfig::dict() {
    static const std::map<int, int> d{{V_1, 2},   {V_2, 4},    {V_5, 13},   {V_10, 25},
                                      {V_20, 50}, {V_50, 150}, {V_100, 300}};
    return d;
}
const std::map<int, std::string>& WelfareRechargeAwardConfig::idDict() {
    static const std::map<int, std::string> d{{V_1, "1001"},  {V_2, "1002"},  {V_5, "1003"},  {V_10, "1004"},
                                              {V_20, "1005"}, {V_50, "1006"}, {V_100, "1007"}};
    return d;
}
const std::map<std::string, int>& WelfareRechargeAwardConfig::idRevDict() {
    static const std::map<std::string, int> d = [] {
        std::map<std::string, int> r;
        // Derived from idDict so that the two directions cannot drift apart; "1003" leads back to
        // V_5. Ids must stay unique, since a repeated one would keep only the last level.
        for (const auto& [level, id] : idDict()) r[id] = level;
        return r;
    }();
    return d;
}
// Keyed by the same levels as dict and idDict; a new level needs an entry in each of these tables
// and in levelList.
const std::map<int, EventLogTypeDetail>& WelfareRechargeAwardConfig::logDict() {
    static const std::map<int, EventLogTypeDetail> d{
        {V_1, D::Welfare_Recharge_Pay10_Get},    {V_2, D::Welfare_Recharge_Pay20_Get},
        {V_5, D::Welfare_Recharge_Pay50_Get},    {V_10, D::Welfare_Recharge_Pay100_Get},
        {V_20, D::Welfare_Recharge_Pay200_Get},  {V_50, D::Welfare_Recharge_Pay500_Get},
        {V_100, D::Welfare_Recharge_Pay1000_Get}};
    return d;
}

// ---- level-up -----------------------------------------------------------------------------------------

void WelfareUpgradeAward::Pay() const {
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string t =
        AwardText.empty() ? Strings::Get(std::string_view("WELFARE_UPGRADE_AWARD")) : AwardText;
    PayPowerup(PowerupType::headstart2000, headStart, t);
    PayPowerup(PowerupType::scorebooster, scoreBooster, t);
    PayCurrency(RType::coins, coin, t);
    PayPowerup(PowerupType::headstart2000, superStart, t);
    PayPowerup(PowerupType::hoverboard, hoverboard, t);
    PayCurrency(RType::keys, key, t);
    PayItem(RType::treasureTickHero, treasureTickHero, t);
    PayItem(RType::treasureTickLegend, treasureTickLegend, t);
    QueueWelfareMysteryBoxes(mysteryBox, false, t);
    QueueWelfareMysteryBoxes(superMysteryBox, true, t);
    if (board) {
        // The profile is changed here and now, so the unlock does not wait for the popup; the
        // reward queued next is for the celebration.
        p.Boards().UnlockHoverboard(*board, false);
        CelebrationReward r = WelfareReward(Origin::BoardUnlock, RType::specialBoard, 1, t);
        r.boardType = static_cast<int>(*board);
        RewardManager::AddRewardToUnlock(r, true);
    }
    if (character) {
        const auto record = Characters::Find(*character);
        p.Collection().CollectToken(*character, record ? record->Price : 0, false, true);
        CelebrationReward r = WelfareReward(Origin::CharacterUnlock, RType::character, 1, t);
        r.characterType = static_cast<int>(*character);
        RewardManager::AddRewardToUnlock(r, true);
    }
    const int position =
        boardTheme && boardThemeType ? ThemePosition(*boardThemeType, boardTheme->identifier) : -1;
    // Also taken when boardThemeType is set but boardTheme is empty, as happens for level 15 if
    // ThemeAt found no theme at index 1: position stays -1 and only the warning is logged. An
    // award with neither field skips both branches.
    if (boardThemeType && position < 0) {
        // A theme the catalogue does not list for its board is not granted as some other one.
        eng::Log::warning("WelfareUpgradeAward: no such theme in the board's list; the theme is skipped");
    } else if (boardTheme && boardThemeType) {
        p.Boards().hoverboardCustomizationData().SetThemeAcquired(*boardThemeType, boardTheme->identifier,
                                                                  position, false);
        CelebrationReward r = WelfareReward(Origin::BoardUnlock, RType::specialBoard, 1, t);
        r.boardType = static_cast<int>(*boardThemeType);
        r.boardPower = static_cast<int>(boardTheme->power);
        RewardManager::AddRewardToUnlock(r, true);
    }
    // Comes last because it looks at the queue count: called before the rewards above were added,
    // it could find nothing waiting and leave the hub open.
    CelebrateThenReopen(WelfareType::Upgrade);
}

const std::map<int, WelfareUpgradeAward>& WelfareUpgradeConfig::dict() {
    static const std::map<int, WelfareUpgradeAward> d = [] {
        std::map<int, WelfareUpgradeAward> r;
        // Indexing creates the entry with default fields, so each level lists only what it pays:
        // level 5 gives 10000 coins and 10 hoverboards.
        r[5].coin = 10000;
        r[5].hoverboard = 10;
        r[10].key = 5;
        r[10].treasureTickHero = 1;
        r[15].boardThemeType = B::starboard;
        // Read from the catalogue once, when the table is first built, and kept for the run. The
        // hoverboard themes must be available by then; a missing theme stays empty and Pay skips
        // it with a warning.
        r[15].boardTheme = ThemeAt(B::starboard, 1);
        r[20].coin = 20000;
        r[20].treasureTickLegend = 1;
        r[25].key = 10;
        r[25].hoverboard = 10;
        r[30].board = Award_level30;
        return r;
    }();
    return d;
}

const std::map<int, WelfareUpgradeAward>& WelfareUpgradeConfig::replaceDict() {
    // Covers only levels 15 and 30, the two that dict() fills with a board theme and a board; here
    // they pay 3 and 6 super boxes instead.
    static const std::map<int, WelfareUpgradeAward> d = [] {
        std::map<int, WelfareUpgradeAward> r;
        r[15].superMysteryBox = 3;
        r[30].superMysteryBox = 6;
        return r;
    }();
    return d;
}

HoverboardThemes::ThemeIdentifier WelfareUpgradeConfig::Level15Theme() {
    const auto& award = dict().at(15);
    return award.boardTheme ? award.boardTheme->identifier : HoverboardThemes::ThemeIdentifier::none;
}

// ---- key spending ---------------------------------------------------------------------------------------

const std::vector<int>& WelfareTreasureKeysUsedAwardConfig::levelList() {
    static const std::vector<int> list{V_1, V_2, V_3, V_4, V_5, V_6, V_7};
    return list;
}
const std::map<int, int>& WelfareTreasureKeysUsedAwardConfig::dict() {
    static const std::map<int, int> d{{V_1, 2},  {V_2, 4},  {V_3, 8},  {V_4, 18},
                                      {V_5, 28}, {V_6, 50}, {V_7, 100}};
    return d;
}
int WelfareTreasureKeysUsedAwardConfig::GetLevelIndex(int level) {
    const auto& l = levelList();
    const auto it = std::find(l.begin(), l.end(), level);
    // A level outside the list also gives 0, the same answer as for V_1, so callers that must tell
    // them apart check the level first. V_3 gives 2.
    return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

// ---- treasure offers ------------------------------------------------------------------------------------

bool WelfareTreasureAward::HasGet() const {
    PlayerInfo& p = PlayerInfo::Instance();
    // Looks at character, then board, then effect, and the first one set decides. GetText and Get
    // use the same order, so an offer should hold just one of them.
    if (character) return p.Collection().IsCollectionComplete(*character);
    if (board) return p.Boards().isHoverboardUnlocked(*board);
    if (effectIndex) return EffectSkillManager::HasBoughtEffectSkill1(*effectIndex);
    // An offer with no goods counts as owned, which keeps it out of Rand's choice.
    return true;
}

std::string WelfareTreasureAward::GetText() const {
    if (character) {
        const auto m = Characters::Find(*character);
        return m ? Strings::Get(m->name) : std::string();
    }
    if (board) {
        const auto m = Rovurirediz::Find(*board);
        return m ? Strings::Get(m->name) : std::string();
    }
    if (effectIndex) {
        const auto* s = EffectSkillManager::SkillAt(*effectIndex);
        return s ? Strings::Get(s->title) : std::string();
    }
    return {};
}

void WelfareTreasureAward::Get() const {
    PlayerInfo& p = PlayerInfo::Instance();
    // Handles a shortfall in one of two ways: the confirm popup is given the missing amount, while
    // the native popup is given the full price. With 50 keys against a price of 64, these are 14
    // and 64.
    auto shortOf = [this](SecondConfirmType type, int missing, InAppData::DataType data, int cost) {
        if (OnlineSettings::instance().NeedToPop()) {
            SecondConfirmManager& m = SecondConfirmManager::instance();
            m.clearProfile();
            m.confirmType = type;
            if (type == SecondConfirmType::keys)
                m.notEnoughKeys = missing;
            else
                m.notEnoughCoins = missing;
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
        } else {
            InAppManager::Instance().SetupNativePopup(cost, GetText(), data);
        }
    };
    if (newKey) {
        if (p.amountOfKeys() < *newKey) {
            shortOf(SecondConfirmType::keys, *newKey - p.amountOfKeys(), InAppData::DataType::Key, *newKey);
            return;
        }
        // An exact balance is enough: 64 keys against 64 leaves 0. Each offer in dict() is priced
        // in keys or in coins, not both, so only one of the two payment blocks runs for it.
        p.amountOfKeys(p.amountOfKeys() - *newKey);
    }
    if (newCoin) {
        if (p.amountOfCoins() < *newCoin) {
            shortOf(SecondConfirmType::coins, *newCoin - p.amountOfCoins(), InAppData::DataType::Coin,
                    *newCoin);
            return;
        }
        p.amountOfCoins(p.amountOfCoins() - *newCoin);
    }
    if (character) {
        UIScreenController::ClosePopup();
        // Set after the hub closes and before the animation starts, so the treasure tab returns
        // once the celebration ends.
        CelebrationPopup::onClose = [] { WelfarePopup::Reopen(WelfareType::Treasure); };
        WelfarePopup::CollectTokenAndPlayAnim(*character, Strings::Get(std::string_view(AwardTitle)), true);
    } else if (board) {
        UIScreenController::ClosePopup();
        CelebrationPopup::onClose = [] { WelfarePopup::Reopen(WelfareType::Treasure); };
        WelfarePopup::UnlockBoardAndPlayAnim(*board, Strings::Get(std::string_view(AwardTitle)), true);
    } else if (effectIndex) {
        if (const auto* s = EffectSkillManager::SkillAt(*effectIndex))
            EffectSkillManager::BoughtEffectSkill1(*effectIndex, s->price);
    }
    // Reached only when the price was covered, as a shortfall returns earlier. The save comes last
    // so that it takes in both the payment and the goods.
    EventLog::LogStr(EventLogType::Welfare, "Welfare", std::string(ToString(detail)));
    p.SaveIfDirty();
}

WelfareTreasureManager& WelfareTreasureManager::Instance() {
    static WelfareTreasureManager m;
    return m;
}

const std::map<int, WelfareTreasureAward>& WelfareTreasureManager::dict() {
    static const std::map<int, WelfareTreasureAward> d = [] {
        std::map<int, WelfareTreasureAward> r;
        // The helpers take the award by value and return a priced copy, so the objects passed in
        // stay unpriced and can be reused for the next offer.
        auto keys = [](WelfareTreasureAward a, int o, int n, D detail) {
            a.oldKey = o;
            a.newKey = n;
            a.detail = detail;
            return a;
        };
        auto coins = [](WelfareTreasureAward a, int o, int n, D detail) {
            a.oldCoin = o;
            a.newCoin = n;
            a.detail = detail;
            return a;
        };
        WelfareTreasureAward a;
        a.character = C::zombiejory;
        // Get charges only the new price; 64 against 80 and 160000 against 200000 are both a 20
        // percent cut, as is 40 against 50.
        r[0] = keys(a, 80, 64, D::Welfare_Treasure_JiangShi_JieKe);
        a.character = C::elfnimble;
        r[1] = keys(a, 80, 64, D::Welfare_Treasure_JingLing_QiQi);
        // Boards get a separate object, since reusing the first would leave its character set, and
        // HasGet, GetText and Get would all treat the offer as that character.
        WelfareTreasureAward b;
        b.board = B::chick;
        r[2] = coins(b, 200000, 160000, D::Welfare_Treasure_XiaoJi);
        b.board = B::londonBoard01;
        r[3] = coins(b, 200000, 160000, D::Welfare_Treasure_LingDang);
        WelfareTreasureAward e;
        e.effectIndex = 1;
        r[4] = keys(e, 50, 40, D::Welfare_Treasure_YouLingGuiHuo);
        e.effectIndex = 0;
        r[5] = keys(e, 50, 40, D::Welfare_Treasure_BingHuoShuangXing);
        return r;
    }();
    return d;
}

eng::Rng& WelfareTreasureManager::Generator() {
    // Seeded from the clock once, on first use, so the order of offers differs between runs;
    // SeedForTests reseeds this same generator to make Rand repeatable.
    static eng::Rng g(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

void WelfareTreasureManager::SeedForTests(unsigned seed) {
    Generator().seed(seed);
}

std::vector<int> WelfareTreasureManager::Rand() {
    std::vector<int> ids;
    for (const auto& [id, award] : dict())
        if (!award.HasGet()) ids.push_back(id);
    // Leaves before range(0, 0) is asked for an index into an empty list.
    if (ids.empty()) return ids;
    const int n = static_cast<int>(ids.size());
    for (int i = 0; i < 10; ++i) {
        // Ten random swaps mix the ids. The range must exclude its upper bound, as n would index
        // past the end; a draw of two equal positions changes nothing.
        const auto a = static_cast<std::size_t>(Generator().range(0, n));
        const auto b = static_cast<std::size_t>(Generator().range(0, n));
        std::swap(ids[a], ids[b]);
    }
    // Cut after shuffling, so with five unowned offers each has a chance to be the one left out;
    // with four or fewer, all are returned.
    if (ids.size() > 4) ids.resize(4);
    return ids;
}

// ---- login days -------------------------------------------------------------------------------------------

void WelfareLoginAwardItem::Pay() const {
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string t = Strings::Get(std::string_view("WELFARE_TAB_LOGIN"));
    PayPowerup(PowerupType::headstart2000, headStart, t);
    PayPowerup(PowerupType::scorebooster, scoreBooster, t);
    PayCurrency(RType::coins, coin, t);
    PayPowerup(PowerupType::hoverboard, hoverboard, t);
    PayCurrency(RType::keys, key, t);
    QueueWelfareMysteryBoxes(mysteryBox, false, t);
    QueueWelfareMysteryBoxes(superMysteryBox, true, t);
    PayItem(RType::treasureTickLegend, treasureTickLegend, t);
    PayItem(RType::treasureTickHero, treasureTickHero, t);
    if (jack) {
        p.Collection().UnlockTheme(C::slick, 2, false);
        CelebrationReward r = WelfareReward(Origin::CharacterUnlock, RType::character, 1, t);
        r.characterType = static_cast<int>(C::slick);
        r.characterOutfitIndex = 2;
        RewardManager::AddRewardToUnlock(r, true);
    }
    if (starJump) {
        p.Boards().UnlockHoverboard(B::starboard, false);
        CelebrationReward r = WelfareReward(Origin::BoardUnlock, RType::specialBoard, 1, t);
        r.boardType = static_cast<int>(B::starboard);
        // The board is unlocked even if the catalogue lacks its theme at index 1; then the theme
        // steps are skipped and the reward goes out without boardPower being set here.
        if (const auto theme = ThemeAt(B::starboard, 1)) {
            r.boardPower = static_cast<int>(theme->power);
            const auto id = HoverboardThemes::GetThemeIdentifier(B::starboard, 1);
            auto& data = p.Boards().hoverboardCustomizationData();
            data.SetThemeAcquired(B::starboard, id, 1, false);
            data.SetThemeActive(B::starboard, id, true);
        }
        RewardManager::AddRewardToUnlock(r, true);
    }
    if (guigui) {
        const auto record = Characters::Find(C::zombieboy);
        p.Collection().CollectToken(C::zombieboy, record ? record->Price : 0, false, true);
        CelebrationReward r = WelfareReward(Origin::CharacterUnlock, RType::character, 1, t);
        r.characterType = static_cast<int>(C::zombieboy);
        RewardManager::AddRewardToUnlock(r, true);
    }
    if (RewardManager::rewardsToUnlockCount() >= 1) {
        UIScreenController::ClosePopup();
        UIScreenController::QueuePopup("CelebrationPopup");
        // Added to whatever the celebration already runs when it closes.
        auto before = std::move(CelebrationPopup::onClose);
        // The earlier handler runs first, so reopening the hub on its Login tab is the last step,
        // whereas CelebrateThenReopen replaces the handler. The old one has to be moved out before
        // this assignment overwrites it.
        CelebrationPopup::onClose = [before = std::move(before)] {
            if (before) before();
            WelfareLoginAwardItem::OnClose();
        };
    }
}

void WelfareLoginAwardItem::OnClose() {
    WelfarePopup::Reopen(WelfareType::Login);
}

const std::map<int, WelfareLoginAwardItem>& WelfareLoginAwardConfig::dict() {
    static const std::map<int, WelfareLoginAwardItem> d = [] {
        std::map<int, WelfareLoginAwardItem> r;
        // Keyed by login day, 1 to 7. Day 4, for example, pays 10000 coins and 6 head starts,
        // which Pay queues in its own fixed order: head starts, then coins.
        r[1].coin = 5000;
        r[1].hoverboard = 10;
        r[2].treasureTickHero = 1;
        r[3].hoverboard = 10;
        r[3].key = 5;
        r[4].coin = 10000;
        r[4].headStart = 6;
        r[5].treasureTickLegend = 1;
        r[6].key = 10;
        r[6].scoreBooster = 6;
        r[7].guigui = true;
        return r;
    }();
    return d;
}

// ---- first pay
// ----------------------------------------------------------------------------------------------

void WelfareFirstPay::GiveOtherAward() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Credited straight to the balances and power-up counts with no reward queued, so no
    // celebration pays these amounts again.
    p.amountOfCoins(p.amountOfCoins() + kCoins);
    p.amountOfKeys(p.amountOfKeys() + kKeys);
    p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, kHeadStarts);
    p.Powerups().IncreaseUpgradeAmount(PowerupType::scorebooster, kScoreBoosters);
    LogGain(p.amountOfCoins(), kCoins, EventLog::GOLD);
}
