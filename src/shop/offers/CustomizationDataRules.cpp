// The gift-package manager's questions: sale window, buyable, may pop up, icons, the named lists, the
// limited pair and the city-edition and Singapore rules. Each answer reads the lists, the profile and
// the device clock afresh.
#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizationGetFlag.h"
#include "shop/store/PopupManager.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPManager.h"

using M = CustomizationDataManager;
using Package = CustomizationDataStruct;
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

// ---- member names and ownership ----------------------------------------------------------------------

namespace {
// Looks a name up in two passes over the enum's entries, first for an exact spelling and then
// ignoring case. An empty or unknown name gives nullopt, so callers must test the result before
// they dereference it.
template <typename E>
std::optional<E> MemberByName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const auto& [v, n] : Tovrik::Common::EnumNames<E>::entries)
        if (n == name) return v;
    // The looser pass must come second. In a single case-blind loop, an earlier entry that differs
    // only in case could win over the entry spelled exactly as asked.
    for (const auto& [v, n] : Tovrik::Common::EnumNames<E>::entries)
        if (EqualsIgnoreCase(n, name)) return v;
    return std::nullopt;
}
// Case-sensitive test that guards the pack rules below. When it says true, MemberByName finds the
// same spelling in its first pass, so those callers dereference the optional without another
// check.
template <typename E>
bool IsExactMember(std::string_view name) {
    if (name.empty()) return false;
    for (const auto& [v, n] : Tovrik::Common::EnumNames<E>::entries)
        if (n == name) return true;
    return false;
}
}  // namespace

std::optional<CT> M::CharacterByName(std::string_view name) {
    return MemberByName<CT>(name);
}
std::optional<BT> M::BoardByName(std::string_view name) {
    return MemberByName<BT>(name);
}
bool M::IsExactCharacterName(std::string_view name) {
    return IsExactMember<CT>(name);
}
bool M::IsExactBoardName(std::string_view name) {
    return IsExactMember<BT>(name);
}
// Ownership here means a complete collection, so a character that is only partly collected still
// counts as not owned in the pack rules that ask this.
bool M::OwnsCharacter(CT c) {
    return CharacterTypeExt::IsCollectionComplete(c);
}
bool M::OwnsBoard(BT b) {
    return HoverBoardTypeExt::IsUnlock(b);
}

// ---- fixed tables ----------------------------------------------------------------------------------------

const std::vector<BT>& M::Gift_25_AllBoardList() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The other tables in this section work the same way.
    static const std::vector<BT> list{BT::normal,     BT::bouncer,
                                      BT::lowrider,   BT::snowboard,
                                      BT::surfboard,  BT::theoriginal,
                                      BT::starboard,  BT::miami,
                                      BT::monster,    BT::skullfire,
                                      BT::speedboard, BT::treehugger,
                                      BT::rome,       BT::greatWhiteWakeboard,
                                      BT::hotrod,     BT::gliderboard,
                                      BT::teleboard};
    return list;
}
const std::vector<BT>& M::LasVegas_SpecialHovarboardList() {
    // Order matters: LasVegas_GetNextBoardIndex returns positions in this list and starts from a
    // position stored in the profile. Reordering or inserting in the middle makes a stored index
    // point at a different board.
    static const std::vector<BT> list{BT::gliderboard, BT::hotrod, BT::bouncer, BT::lowrider, BT::teleboard};
    return list;
}
const std::vector<CT>& M::LasVegas_ChineseEditionCharacterList() {
    // Positions in this list are paired with the character index stored in the profile, so new
    // entries belong at the end.
    static const std::vector<CT> list{CT::yangJianCharacter, CT::naZha, CT::moonDayGirl, CT::lvbu,
                                      CT::wuchang};
    return list;
}
const std::vector<CT>& M::Singapore_LimitCharacterList() {
    // Only membership counts for the Singapore rule, since the last random pick is read from the
    // profile as a name and not as a position.
    static const std::vector<CT> list{CT::lucy, CT::ninja, CT::frank, CT::king,  CT::tousle,
                                      CT::tag,  CT::zovuz, CT::zoz,   CT::zudid, CT::vuradiz};
    return list;
}
const std::vector<BT>& M::Singapore_LimitBoardList() {
    static const std::vector<BT> list{BT::snowboard,  BT::surfboard, BT::theoriginal,
                                      BT::miami,      BT::monster,   BT::skullfire,
                                      BT::treehugger, BT::rome,      BT::greatWhiteWakeboard};
    return list;
}
const std::vector<BT>& M::TryRovuriredizList() {
    static const std::vector<BT> list{BT::xiaoTianQuanBoard, BT::fireBoard,           BT::monster,
                                      BT::cairoBoard02,      BT::greatWhiteWakeboard, BT::skullfire};
    return list;
}
// The pairs that the limited offer walks through. The profile stores a position in this table
// through CurrentCCHID, so reordering it changes the pair a player is on. A character may appear
// more than once, as cairoCharacter01 does with two different boards, and some pairs are repeated
// whole. StageFirstRechargeCharAndBoard reads the table from the end, so what is appended here is
// offered first there.
const std::vector<CharacterCombineHoverboard>& M::CombineList() {
    static const std::vector<CharacterCombineHoverboard> list{
        {CT::monkeyking, BT::dragon},
        {CT::miyoko, BT::cherry},
        {CT::stPetersburgCharacter01, BT::stPetersburgBoard01},
        {CT::xianCharacter01, BT::xianBoard01},
        {CT::amsterdamCharacter01, BT::amsterdamBoard01},
        {CT::bangkokCharacter01, BT::bangkokBoard01},
        {CT::londonCharacter02, BT::northpoleBoard01},
        {CT::mexicoCharacter02, BT::mexicoBoard02},
        {CT::hawaiiCharacter01, BT::hawaiiBoard02},
        {CT::sanfranciscoCharacter01, BT::sanfranciscoBoard01},
        {CT::singaporeCharacter01, BT::singaporeBoard01},
        {CT::icelandCharacter01, BT::icelandBoard01},
        {CT::transylvaniaCharacter01, BT::transylvaniaBoard01},
        {CT::chengduCharacter01, BT::chengduBoard01},
        {CT::peruCharacter01, BT::peruBoard01},
        {CT::copenhagenCharacter01, BT::copenhagenBoard01},
        {CT::cairoCharacter01, BT::cairoBoard02},
        {CT::holidayCharacter2016, BT::northpoleBoard02},
        {CT::marrakeshCharacter01, BT::marrakeshBoard01},
        {CT::arabiaCharacter01, BT::arabiaBoard02},
        {CT::veniceBeachCharacter01, BT::veniceBeachBoard01},
        {CT::shanghaiCharacter01, BT::shanghaiBoard01},
        {CT::washingtonCharacter01, BT::washingtonBoard01},
        {CT::havanaCharacter01, BT::havanaBoard01},
        {CT::veniceCharacter01, BT::veniceBoard02},
        {CT::carmen, BT::rioBoard01},
        {CT::lasVegasCharacter01, BT::lasVegasBoard01},
        {CT::peruCharacter01, BT::peruBoard01},
        {CT::kim, BT::sydneyBoard02},
        {CT::madagascarCharacter01, BT::madagascarBoard01},
        {CT::pragueCharacter01, BT::pragueBoard01},
        {CT::sanfranciscoCharacter01, BT::sanfranciscoBoard01},
        {CT::kenyaCharacter01, BT::kenyaBoard01},
        {CT::tony, BT::liberty},
        {CT::greeceCharacter01, BT::greeceBoard01},
        {CT::losangelesCharacter01, BT::losangelesBoard01},
        {CT::coco, BT::rose},
        {CT::mumbaiCharacter01, BT::mumbaiBoard01},
        {CT::seoulCharacter01, BT::seoulBoard01},
        {CT::londonCharacter01, BT::londonBoard02},
        {CT::halloweenCharacter01, BT::halloweenBoard01},
        {CT::cairoCharacter01, BT::cairoBoard01},
        {CT::saopauloCharacter01, BT::saopauloBoard01},
        {CT::vancouverCharacter01, BT::vancouverBoard01},
        {CT::mexicoCharacter01, BT::mexicoBoard01},
        {CT::roberto, BT::soccer},
        {CT::nick, BT::flamingo},
        {CT::moscowCharacter01, BT::moscowBoard01},
        {CT::chicagoCharacter01, BT::chicagoBoard01},
        {CT::guangzhouCharacter01, BT::guangzhouBoard01},
    };
    return list;
}

// ---- the current pair ------------------------------------------------------------------------------------

namespace {
// A pair is worth offering only while both halves are missing. Owning either the character or the
// board rules it out.
bool PairWanted(const CharacterCombineHoverboard& c) {
    return !M::OwnsCharacter(c.character) && !M::OwnsBoard(c.board);
}
}  // namespace

// Settles which pair the limited offer shows, storing the pair in _currentCCH and its table
// position in the profile. It changes nothing unless a type 14 or 33 pack is on offer. Once the
// change flag is set, the pair moves on only if IsLastChangeCChDate_New reports true and the
// player already owns part of the stored pair.
void M::SetCCurrentCCH() {
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    const auto& list = CombineList();
    const int n = static_cast<int>(list.size());
    // A stored index outside the table (a damaged profile) counts as the first pair.
    int index = offers.CurrentCCHID();
    if (index < 0 || index >= n) index = 0;
    const bool neverSet = offers.IsLastChangeCChDate_New();
    if (!AnyPackage14()) return;
    if (offers.HasChangeCCHDate()) {
        if (!neverSet) return;
        if (PairWanted(list[static_cast<std::size_t>(index)])) return;
    } else {
        // The first run with an offer open sets the flag and goes straight to the search, without
        // testing whether the stored pair is still wanted.
        offers.HasChangeCCHDate(true);
    }
    // Pair and index are written together so that the profile position keeps matching the pair
    // held in memory.
    const auto take = [&](int i) {
        _currentCCH = list[static_cast<std::size_t>(i)];
        offers.CurrentCCHID(i);
    };
    // Searches forward from the entry after the stored one, then wraps to the front and stops just
    // before it. With 50 pairs and index 48, it tries 49 and then 0 to 47. If no pair is wanted,
    // the previous pair and index stay as they were, which is why AnyCCH tests ownership again
    // afterwards.
    for (int i = index + 1; i < n; ++i)
        if (PairWanted(list[static_cast<std::size_t>(i)])) return take(i);
    for (int i = 0; i < index; ++i)
        if (PairWanted(list[static_cast<std::size_t>(i)])) return take(i);
}

// ---- sale window and buyable -----------------------------------------------------------------------------

namespace {
// Drops the part of a time below one second, so the sale window is compared in whole seconds.
Tovrik::DateTime WholeSeconds(Tovrik::DateTime t) {
    return t - Tovrik::TimeSpan{t.FractionTicks()};
}
// The two types that sell the limited pair. They are kept apart from the normal list and from the
// HasShowInfo bookkeeping.
bool IsSuperType(int t) {
    return t == 14 || t == 33;
}
}  // namespace

// Both ends of the window are inclusive. With an end of 12:00:00.0, a clock at 12:00:00.7 is cut
// to 12:00:00 and the pack is still on sale; at 12:00:01 it is not. A null pack is never in time.
bool M::isActivityInTime(const Package* m) {
    if (!m) return false;
    const Tovrik::DateTime now = WholeSeconds(ProfileClock::NowLocal());
    return WholeSeconds(m->activityStartTime) <= now && WholeSeconds(m->activityEndTime) >= now;
}

// The range 53 to 60 is included whole, but 52 is not a member. Types in this set are judged by
// CheckThirdPaymentAvailable instead of by their characterName and boardName.
bool M::IsThirdPaymentPack(int t) {
    return t == 40 || t == 43 || t == 44 || t == 49 || t == 50 || t == 51 || (t >= 53 && t <= 60);
}

// Tells whether the pack still holds something the player lacks. A treasure not yet had is enough
// by itself; otherwise one usable entry of the pair list is needed. In that list, slick means the
// entry has no character and normal means it has no board.
bool M::CheckThirdPaymentAvailable(const Package& m) {
    if (m.TreasureID >= 1 && !TreasureMgr::Instance().HadTreasure(m.TreasureID)) return true;
    if (!m.CombineList_ThirdPayment) return false;
    for (const CharacterCombineHoverboard& p : *m.CombineList_ThirdPayment) {
        const bool c = p.character != CT::slick, b = p.board != BT::normal;
        // An entry with both halves is sold as a unit, so owning one half already disqualifies it.
        // For example, an owned character with a missing board does not keep the pack available.
        if (c && b && !OwnsCharacter(p.character) && !OwnsBoard(p.board)) return true;
        if (c && !b && !OwnsCharacter(p.character)) return true;
        if (!c && !OwnsBoard(p.board)) return true;
    }
    return false;
}

// Picks the first entry that still has something to give, in list order, so the order of the
// pack's list decides what is shown. Without a list or a match it returns a default-constructed
// pair, which the caller has to recognise.
CharacterCombineHoverboard M::GetThirdPaymentChaAndBoard(const Package& m) {
    if (m.CombineList_ThirdPayment)
        for (const CharacterCombineHoverboard& p : *m.CombineList_ThirdPayment) {
            const bool both = p.character != CT::slick && p.board != BT::normal;
            if (both ? !OwnsCharacter(p.character) && !OwnsBoard(p.board)
                     : !OwnsCharacter(p.character) || !OwnsBoard(p.board))
                return p;
        }
    return {};
}

// Decides from the type and the purchase records whether a pack may be bought. The sale window is
// not looked at here, and neither are characterName and boardName; callers combine this with
// isActivityInTime and ItemTestPasses.
bool M::canBuyCustomization(const Package& m) {
    const int t = m.packageType;
    if (t == 3 && Corvala::getSimCardType() == 3) return false;
    if (t != 3) {
        // These types return before the purchase records are read, so an earlier purchase does not
        // close them.
        if (t >= 1001 && t <= 1004) return true;
        // Stays buyable until all three boards are owned. With two of the three, the pack is still
        // offered.
        if (t == 64)
            return !(OwnsBoard(BT::mumbaiBoard02) && OwnsBoard(BT::starterPackBoard01) &&
                     OwnsBoard(BT::rioBoard03));
        if (t == 63) return !OwnsCharacter(CT::Ayi);
    }
    const Tovrik::DateTime today = ProfileClock::NowLocal().Date();
    // With no purchase records the loop does not run, and a third-payment pack reaches the final
    // return without an ownership test. That is why the popup rules call
    // CheckThirdPaymentAvailable themselves.
    for (const CustomizationGetFlag& f : PlayerInfo::Instance().Offers().customizationGetFlag()) {
        if (IsThirdPaymentPack(t)) {
            if (m.afterBuy == 2) return CheckThirdPaymentAvailable(m);
            // Only calendar days are compared. A record made at 23:59 yesterday counts as another
            // day at 00:01, while a record from today goes on to the price match below.
            if (f.time.Date().Ticks() != today.Ticks()) return CheckThirdPaymentAvailable(m);
        }
        // A pack counts as bought when price, price type and version all match a record. Raising
        // version_num from 3 to 4 therefore opens an ordinary pack again, even at an unchanged
        // price.
        if (CustomizationGetFlags::SamePrice(f.price, m.price) && f.priceType == m.priceType &&
            f.version == m.version_num)
            return false;
    }
    if (t == 65) return m.MultiCharacterAndBoardList.size() >= 3;
    // For a player with a bound phone number or an unlocked restore, only a gift with a version
    // above the last one is open. If LastGiftID is 5, version 5 is refused and version 6 is
    // allowed.
    if (t == 2 &&
        (DataMigrateManager::Instance().HasBoundPhoneNumber() || PlayerInfo::Instance().HasUnlockedRestore()))
        return m.version_num > LastGiftID();
    return true;
}

// Passes when the player owns none of the items the pack names. A name that is not an exact
// member, including an empty one, is treated as no item and does not block. With zeroIsNone set,
// slick and normal also count as no item, so owning them does not hide the pack.
bool M::ItemTestPasses(const Package& m, bool zeroIsNone) {
    if (IsExactCharacterName(m.characterName)) {
        const CT c = *CharacterByName(m.characterName);
        if (!(zeroIsNone && c == CT::slick) && OwnsCharacter(c)) return false;
    }
    if (!IsExactBoardName(m.boardName)) return true;
    const BT b = *BoardByName(m.boardName);
    if (zeroIsNone && b == BT::normal) return true;
    return !OwnsBoard(b);
}

// Returns 1 or 0 rather than a bool, and callers compare it with 1. The pack must pass the
// third-payment, window, purchase and item tests together.
int M::ShouldShowCustomizeNewPopup(const Package& m) {
    if (IsThirdPaymentPack(m.packageType) && !CheckThirdPaymentAvailable(m)) return 0;
    if (!isActivityInTime(m)) return 0;
    if (!canBuyCustomization(m)) return 0;
    return ItemTestPasses(m) ? 1 : 0;
}

bool M::CanShowDoubleCoinPopup() {
    return !PlayerInfo::Instance().Powerups().hasDoubleCoins();
}

bool M::CanShowSuperRevive() {
    return !ReviveRelayManager::Instance().HasBoughtReviveRelay();
}

// One board of the trial list still missing is enough; the offer ends when all of them are owned.
bool M::CanShowHoverboardTry() {
    const auto& list = TryRovuriredizList();
    return std::any_of(list.begin(), list.end(), [](BT b) { return !OwnsBoard(b); });
}

namespace {}  // namespace

// The type 45 pack is valid only while neither its named character nor its named board is owned.
// Whether it was already bought is a separate question, which the callers ask of the profile.
bool M::IsFirstRechargeValid() {
    const Package* d = M::GetGiftData(45);
    if (!d || !M::CanOpenForUser(d)) return false;
    if (M::IsExactCharacterName(d->characterName) && M::OwnsCharacter(*M::CharacterByName(d->characterName)))
        return false;
    if (M::IsExactBoardName(d->boardName)) return !M::OwnsBoard(*M::BoardByName(d->boardName));
    return true;
}

namespace {
CharacterCombineHoverboard StageFirstRechargeCharAndBoard() {
    const auto& list = M::CombineList();
    // Walks from the last pair down to index 1. The decrement happens inside the test, so 50
    // entries give 49 first and 1 last, and index 0 is not offered here.
    for (std::size_t i = list.size(); i-- > 1;)
        if (PairWanted(list[i])) return list[i];
    return {};
}
}  // namespace

// Needs a SIM, and with afterBuy set to 1 it stays hidden once m_todayBuyUltimate is set. The
// final test then asks for at least one gift entry for this pack type.
bool M::CanShowUltimateGift(const Package* m) {
    if (!m || !Globals::hasSIM) return false;
    if (m->afterBuy == 1 && m_todayBuyUltimate) return false;
    if (!CanOpenForUser(m)) return false;
    return !GetUltimateGiftDatas(m->packageType).empty();
}

// Holds the type 46 pack back until the type 45 pack is absent, bought or no longer valid. This
// question also writes: it puts the chosen pair's names into the first type 46 entry of mData, so
// later readers of that entry see the pair picked here.
bool M::CanShowStageFirstRecharge() {
    if (GetGiftData(45) && !PlayerInfo::Instance().Purchases().HasBuyFirstRecharge() &&
        IsFirstRechargeValid())
        return false;
    const CharacterCombineHoverboard pair = StageFirstRechargeCharAndBoard();
    // The search returns a default pair when nothing is left, and slick as its character is read
    // as that empty result.
    if (pair.character == CT::slick) return false;
    for (Package& p : mData)
        if (p.packageType == 46) {
            p.characterName = std::string(NameOf(pair.character));
            p.boardName = std::string(NameOf(pair.board));
            return true;
        }
    return false;
}

// Chooses the popup rule by pack type, after the window test that applies to all of them. Types
// with a case of their own do not reach canBuyCustomization at the end, although some of their
// rules call it. Asking about 14, 33 or 46 can change state, because AnyCCH may advance the pair
// and CanShowStageFirstRecharge fills in names.
bool M::CanShowPopupNew(const Package* m) {
    if (!m || !isActivityInTime(m)) return false;
    const int t = m->packageType;
    PlayerInfo& p = PlayerInfo::Instance();
    switch (t) {
        case 14:
        case 33:
            return AnyCCH();
        case 16:
        case 17:
            return LasVegas_Check(t, true);
        case 20:
        case 32: {
            VIPManager& vip = VIPManager::Instance();
            if (!OnlineSettings::instance().IsVipOn() || vip.Diamond().HasBought() ||
                vip.NewDiamond().HasBought() || vip.NewDiamond2().HasBought())
                return false;
            // Types 20 and 32 share one answer: either of them being in its window is enough,
            // whichever was passed in.
            return std::any_of(mData.begin(), mData.end(), [](const Package& d) {
                return (d.packageType == 20 || d.packageType == 32) && isActivityInTime(d);
            });
        }
        case 21:
            return CanShowDoubleCoinPopup();
        case 22:
            return CanShowSuperRevive();
        case 27:
            return !VIPManager::Instance().Gold().HasBought();
        case 28:
            return !MonthCardManager::Instance().HasBoughtVip();
        case 39:
            return !TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore();
        case 41:
        case 48:
            return CanShowUltimateGift(m);
        case 45:
            return !p.Purchases().HasBuyFirstRecharge();
        case 46:
            // The call on the left runs first, so the names in the type 46 entry are refreshed
            // even when the purchase flag then turns the answer to false.
            return CanShowStageFirstRecharge() && !p.Purchases().HasBuyStageFirstRecharge();
        case 62:
            return CanShowHoverboardTry();
        case 64:
            return ColorBoardData.has_value();
        default:
            break;
    }
    if (IsThirdPaymentPack(t)) return CheckThirdPaymentAvailable(*m) && canBuyCustomization(*m);
    return canBuyCustomization(*m) && ItemTestPasses(*m);
}

// ---- icons and look-ups
// ------------------------------------------------------------------------------------

namespace {
// On sale and not yet bought. Ownership of the named items is not part of this, so callers that
// care add ShouldShowCustomizeNewPopup or ItemTestPasses.
bool Offerable(const Package& d) {
    return M::isActivityInTime(d) && M::canBuyCustomization(d);
}
}  // namespace

bool M::ShouldShowIcon(const std::vector<int>& types) {
    // The stored count may reach 6 and the icon still shows; from 7 on it is hidden for all types.
    // A missing value reads as 0.
    if (Corvala::Version_WC() && eng::Prefs::getInt(WECHAT_FREE_TIMES_KEY, 0) > 6) return false;
    return std::any_of(mData.begin(), mData.end(), [&types](const Package& d) {
        return d.showIcon == 1 && std::find(types.begin(), types.end(), d.packageType) != types.end() &&
               ShouldShowCustomizeNewPopup(d) == 1;
    });
}

bool M::ShouldShowIconInFrontUI(const Package& m) {
    return ShouldShowCustomizeNewPopup(m) == 1 && m.showIcon == 1 && Offerable(m);
}

// Looks at the window only, so a pack that was already bought still counts as present.
bool M::HasGiftType(CUSTOMIZATIONTYPE type) {
    return std::any_of(mData.begin(), mData.end(), [type](const Package& d) {
        return d.packageType == static_cast<int>(type) && isActivityInTime(d);
    });
}

// Reads just the type and the showInRevive setting; the caller has to check the sale window and
// the purchase state.
bool M::ShouldShowPopupInRevive(CUSTOMIZATIONTYPE type) {
    return std::any_of(mData.begin(), mData.end(), [type](const Package& d) {
        return d.packageType == static_cast<int>(type) && d.showInRevive == 1;
    });
}

std::string M::GetCloseButtonType(int type) {
    int buttonType = 1;
    // The loop does not stop at a match, so with several packs of one type the last one decides.
    // An unknown type keeps the initial 1 and gets button_close_bigX.
    for (const Package& d : mData)
        if (d.packageType == type) buttonType = d.buttonType;
    return buttonType == 2 ? "button_close_big" : "button_close_bigX";
}

std::string M::GetPackageName(CUSTOMIZATIONTYPE type) {
    for (const Package& d : mData)
        if (d.packageType == static_cast<int>(type)) return d.name;
    return {};
}

// Takes the first payment type of the first pack on offer. The result 0 covers both no pack on
// offer and a pack with an empty payType list.
int M::getPayType() {
    for (const Package& d : mData)
        if (Offerable(d)) return d.payType.empty() ? 0 : d.payType.front();
    return 0;
}

// Without a pack on offer the answer is 1.0, the neutral factor, and not 0.
float M::getDiscount() {
    for (const Package& d : mData)
        if (Offerable(d)) return d.discount;
    return 1.0f;
}

bool M::anyCustomizationPackage() {
    return std::any_of(mData.begin(), mData.end(),
                       [](const Package& d) { return Offerable(d) && ShouldShowCustomizeNewPopup(d) == 1; });
}

bool M::HasShowInfo() {
    for (const Package& d : mData)
        if (!IsSuperType(d.packageType) && Offerable(d))
            return d.activityEndTime <= PlayerInfo::Instance().Offers().LastPackageEndTime();
    return false;
}

void M::HasShowInfo(bool) {
    for (const Package& d : mData)
        if (!IsSuperType(d.packageType) && Offerable(d))
            PlayerInfo::Instance().Offers().LastPackageEndTime(d.activityEndTime);
}

// Clamped at zero, so callers do not receive a negative span after the end has passed.
Tovrik::TimeSpan M::GetTimeLeftByCustomizationData(const Package& m) {
    const Tovrik::TimeSpan left = m.activityEndTime - ProfileClock::NowLocal();
    return left.ticks > 0 ? left : Tovrik::TimeSpan{};
}

Tovrik::TimeSpan M::GetTimeLeft() {
    for (const Package& d : mData)
        if (Offerable(d))
            if (const Tovrik::TimeSpan left = GetTimeLeftByCustomizationData(d); left.ticks > 0) return left;
    return {};
}

// ---- the lists
// -----------------------------------------------------------------------------------------------

namespace {
// Common path behind the popup lists. An empty filter accepts all packs. The second flag does two
// things: it lets types 20 and 32 through, and it makes slick and normal count as no item. The
// result holds copies in mData order, so changing them does not change mData.
std::vector<Package> Filter(const M::PackageFilter& filter, bool second) {
    std::vector<Package> out;
    for (const Package& d : M::mData) {
        if (!second && (d.packageType == 20 || d.packageType == 32)) continue;
        if (filter && !filter(d)) continue;
        if (!M::isActivityInTime(d) || !M::canBuyCustomization(d) || !M::ItemTestPasses(d, second)) continue;
        out.push_back(d);
    }
    return out;
}
std::vector<Package> OfType(int type) {
    return Filter([type](const Package& d) { return d.packageType == type; }, false);
}
}  // namespace

std::vector<Package> M::CustomizeNewPopupList_PackageFilter(const PackageFilter& filter) {
    return Filter(filter, false);
}
std::vector<Package> M::CustomizeNewPopupList_PackageFilter_New(const PackageFilter& filter) {
    return Filter(filter, true);
}
std::vector<Package> M::CustomizeNewPopupList_Super() {
    return Filter([](const Package& d) { return IsSuperType(d.packageType); }, false);
}
std::vector<Package> M::CustomizeNewPopupList_Normal() {
    return Filter(&NormalRule, false);
}
std::vector<Package> M::CustomizeNewPopUpList_QuickBuy() {
    return Filter(
        [](const Package& d) {
            return d.packageType == 12 && isActivityInTime(d) && ShouldShowCustomizeNewPopup(d) == 1;
        },
        false);
}
std::vector<Package> M::CustomizeNewPopupList_AllChrAndBoards() {
    return OfType(15);
}
std::vector<Package> M::CustomizeNewPopupList_SpecialHoverboard() {
    return OfType(16);
}
std::vector<Package> M::CustomizeNewPopupList_ChineseEditionCharacter() {
    return OfType(17);
}

// Sorts packs into the normal list by leaving out types that have a rule or popup of their own.
// Types 18 and 19 enter only when SingaporeRule agrees. Type 15 is not left out, so it appears
// here as well as in its own list. A new type counts as normal unless it is added to the
// exclusions.
bool M::NormalRule(const Package& m) {
    const int t = m.packageType;
    if (t == 39) return true;
    for (int out : {14, 20, 21, 32, 33, 16, 17, 22, 27, 28, 45, 46, 62, 64, 65})
        if (t == out) return false;
    if (IsThirdPaymentPack(t)) return false;
    if (t == 18 || t == 19) return SingaporeRule(m);
    return true;
}

std::vector<CT> M::CustomizeNewPopupList_AllChars() {
    std::vector<CT> out;
    // Leaves out characters whose model has online settings, along with two named exceptions, so
    // AnyChrAndBoardNotUnlock does not wait for them to be owned.
    for (const auto& [c, model] : Characters::characterData)
        if (!model.hasOnlineSettings && c != CT::monkeyking && c != CT::facebookRewardCharacter01)
            out.push_back(c);
    return out;
}

bool M::AnyChrAndBoardNotUnlock() {
    for (CT c : CustomizeNewPopupList_AllChars())
        if (!OwnsCharacter(c)) return true;
    for (BT b : CustomizeNewPopupList_AllBoards())
        if (!OwnsBoard(b)) return true;
    return false;
}

int M::ShouldShowCustomizeNewPopup_Super() {
    return CustomizeNewPopupList_Super().empty() ? 0 : 1;
}
int M::ShouldShowCustomizeNewPopup_Normal() {
    return CustomizeNewPopupList_Normal().empty() ? 0 : 1;
}
int M::ShouldShowCustomizeNewPopup_QuickBuy() {
    return CustomizeNewPopUpList_QuickBuy().empty() ? 0 : 1;
}
// The pack for everything needs an icon setting and at least one character or board still missing;
// a complete collection hides it.
bool M::ShouldShowCustomizeNewPopup_AllChrsAndBoards() {
    const auto list = CustomizeNewPopupList_AllChrAndBoards();
    return std::any_of(list.begin(), list.end(), [](const Package& d) { return d.showIcon == 1; }) &&
           AnyChrAndBoardNotUnlock();
}
bool M::ShouldShowIcon_Super() {
    if (ShouldShowCustomizeNewPopup_Super() == 0) return false;
    const auto list = CustomizeNewPopupList_Super();
    return std::any_of(list.begin(), list.end(), [](const Package& d) { return d.showIcon == 1; });
}
bool M::ShouldShowIcon_Normal() {
    const bool all = ShouldShowCustomizeNewPopup_AllChrsAndBoards();
    if (all) return true;
    if (ShouldShowCustomizeNewPopup_Normal() == 0) return false;
    return std::any_of(mData.begin(), mData.end(), [](const Package& d) {
        // Type 15 is left out because the check above already judged it with the ownership test.
        // Types 14 and 33 have their icon decided by ShouldShowIcon_Super.
        return d.packageType != 14 && d.packageType != 15 && d.packageType != 33 && d.showIcon == 1 &&
               Offerable(d);
    });
}

namespace {
// Of the popType values, 1 and 3 allow a popup in the front UI.
bool FrontPop(int popType) {
    return popType == 1 || popType == 3;
}
}  // namespace

bool M::shouldShowPopupInFrontUI() {
    return std::any_of(mData.begin(), mData.end(), [](const Package& d) {
        return ShouldShowCustomizeNewPopup(d) == 1 &&
               (d.packageType == 14 || d.packageType == 15 || d.packageType == 33) && FrontPop(d.popType);
    });
}
bool M::shouldShowPopupInFrontUI_Normal() {
    const auto list = CustomizeNewPopupList_Normal();
    return std::any_of(list.begin(), list.end(), [](const Package& d) {
        return ShouldShowCustomizeNewPopup(d) == 1 && FrontPop(d.popType);
    });
}
bool M::shouldShowQuickBuyPopupInFrontUI() {
    return std::any_of(mData.begin(), mData.end(), [](const Package& d) {
        return ShouldShowCustomizeNewPopup(d) == 1 && d.packageType == 12 && FrontPop(d.popType);
    });
}

// ---- limited pair, city editions, Singapore
// ----------------------------------------------------------------

bool M::AnyPackage14() {
    return std::any_of(mData.begin(), mData.end(),
                       [](const Package& d) { return IsSuperType(d.packageType) && Offerable(d); });
}

bool M::AnyCCH() {
    if (!AnyPackage14()) return false;
    // The pair has to be settled before it is read, or the answer would be about the pair from an
    // earlier call. This step may write the profile, so the question is not free of side effects.
    SetCCurrentCCH();
    const CharacterCombineHoverboard c = CurrentCCH();
    return !OwnsCharacter(c.character) && !OwnsBoard(c.board);
}

// Needs a pack of the type that passes the list filter, and one item of the matching fixed table
// still missing: characters for 17, boards for 16. The second argument has no effect.
bool M::LasVegas_Check(int packageType, bool) {
    if (packageType != 16 && packageType != 17) return false;
    if (OfType(packageType).empty()) return false;
    if (packageType == 17) {
        const auto& list = LasVegas_ChineseEditionCharacterList();
        return std::any_of(list.begin(), list.end(), [](CT c) { return !OwnsCharacter(c); });
    }
    const auto& list = LasVegas_SpecialHovarboardList();
    return std::any_of(list.begin(), list.end(), [](BT b) { return !OwnsBoard(b); });
}

bool M::HasBuyLasVegas(int packageType, bool) {
    return packageType != 16 && packageType != 17;
}

// Finds the next false entry after start, going round the list; true means owned or blocked. Start
// -1 means no previous position. For {false, true, false} and start 0, index 1 is skipped and 2 is
// returned. The result is -1 when the list is empty or all entries are true.
int M::GetNextIndex(const std::vector<bool>& vList, int start) {
    const int n = static_cast<int>(vList.size());
    if (n == 0) return -1;
    // A start outside the list (a damaged profile index) searches the whole list.
    if (start < -1 || start >= n) start = -1;
    if (start == -1) {
        for (int i = 0; i < n; ++i)
            if (!vList[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
    // Running to n inclusive lets the search return to start itself as the last choice. For
    // {false, true, true} and start 0, step 3 gives (0 + 3) % 3 = 0, so the only free entry is
    // found again.
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step) % n;
        if (!vList[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

int M::LasVegas_GetNextBoardIndex() {
    // Flags are pushed in table order, so an index into this vector is also an index into the
    // board list. The result is -1 once all the boards are owned.
    std::vector<bool> owned;
    for (BT b : LasVegas_SpecialHovarboardList()) owned.push_back(OwnsBoard(b));
    return GetNextIndex(owned, PlayerInfo::Instance().Offers().LasVegasHoverBoardIndex());
}

int M::LasVegas_GetNextCharacterIndex() {
    std::vector<bool> owned;
    for (CT c : LasVegas_ChineseEditionCharacterList()) owned.push_back(OwnsCharacter(c));
    return GetNextIndex(owned, PlayerInfo::Instance().Offers().LasVeGasCharacterIndex());
}

std::vector<CT> M::Singapore_LimitCharacterList_NotBuy() {
    std::vector<CT> out;
    for (CT c : Singapore_LimitCharacterList())
        if (!OwnsCharacter(c)) out.push_back(c);
    return out;
}

std::vector<BT> M::Singapore_LimitBoardList_NotBuy() {
    std::vector<BT> out;
    for (BT b : Singapore_LimitBoardList())
        if (!OwnsBoard(b)) out.push_back(b);
    return out;
}

// Gathers the six profile values into one struct, so SingaporeRule works from a single reading of
// them.
M::SingaporeLimitState M::SingaporeLimitNow() {
    using K = ProfileKey;
    const PlayerInfo& p = PlayerInfo::Instance();
    SingaporeLimitState s;
    s.lastBuyBoardTime = p.Get<K::Singapore_Limit_LastBuyBoardTime>().Value();
    s.lastBuyCharacterTime = p.Get<K::Singapore_Limit_LastBuyCharacterTime>().Value();
    s.boardLastRndTime = p.Get<K::Singapore_Limit_Board_LastRndTime>().Value();
    s.characterLastRndTime = p.Get<K::Singapore_Limit_Character_LastRndTime>().Value();
    s.lastBoard = p.Get<K::Singapore_Limit_LastRndBoard>().Value();
    s.lastCharacter = p.Get<K::Singapore_Limit_LastRndCharacter>().Value();
    return s;
}

// Type 19 is judged on boards and anything else on characters, so callers should pass only 18 or
// 19. A purchase at least one day old with items left opens the offer, and a random pick that is a
// day old or missing confirms it at once. Otherwise the last pick decides: the offer lasts while
// that item is not owned.
bool M::SingaporeRule(const Package& m) {
    const SingaporeLimitState o = SingaporeLimitNow();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    const auto days = [&now](Tovrik::DateTime t) { return DateTimeFunc::SubDateAndGetDaysAsResult(now, t); };
    const bool board = m.packageType == 19;
    bool answer = false;
    const auto lastBuy = days(board ? o.lastBuyBoardTime : o.lastBuyCharacterTime);
    const bool left =
        board ? !Singapore_LimitBoardList_NotBuy().empty() : !Singapore_LimitCharacterList_NotBuy().empty();
    if (lastBuy && *lastBuy >= 1 && left) {
        const auto rnd = days(board ? o.boardLastRndTime : o.characterLastRndTime);
        if (!rnd || *rnd >= 1) return true;
        // Reached when the last pick was made less than a day ago. With a purchase 3 days back and
        // a pick 0 days back, the answer is true if no pick name is stored, but a stored pick that
        // is already owned turns it to false below.
        answer = true;
    }
    const std::string& last = board ? o.lastBoard : o.lastCharacter;
    if (last.empty()) return answer;
    if (board) {
        const auto b = BoardByName(last);
        // A stored name that no longer matches a member gives an empty optional, and so false.
        return b && !OwnsBoard(*b);
    }
    const auto c = CharacterByName(last);
    return c && !OwnsCharacter(*c);
}

namespace {
bool Scheduled(int popType) {
    return std::any_of(PopupManager::PopupList.begin(), PopupManager::PopupList.end(),
                       [popType](const PopupListEntry& e) { return static_cast<int>(e.popType) == popType; });
}
}  // namespace

// Returns how many of the two showcases can open, from 0 to 2. A kind missing from the popup list
// is not checked any further.
int M::shouldShowSpecialHoverboardAndChineseCharacter() {
    const bool boards = Scheduled(9), chars = Scheduled(11);
    if (!boards && !chars) return 0;
    return (boards && LasVegas_Check(16, true) ? 1 : 0) + (chars && LasVegas_Check(17, true) ? 1 : 0);
}

std::optional<PlayerInfo::LastShowGiftType_SC_Enum> M::ChooseShowcase(bool boardFlag, bool chrFlag) {
    using K = PlayerInfo::LastShowGiftType_SC_Enum;
    const bool boardOpen = boardFlag && LasVegas_Check(16, true);
    const bool chrOpen = chrFlag && LasVegas_Check(17, true);
    // Slot 0 is the board and slot 1 the character. The values are inverted because GetNextIndex
    // looks for a false entry.
    std::vector<bool> blocked{!boardOpen, !chrOpen};
    if (blocked[0] && blocked[1]) return std::nullopt;
    // Before the first completed mission the character waits behind the board. If the board is not
    // open, the character remains available, so this line cannot block both.
    if (PlayerInfo::Instance().Missions().missionCompletedSum() < 1 && !blocked[0]) blocked[1] = true;
    // The kind the game-over showcase recorded last (its popup records what it showed there).
    const K last = PlayerInfo::Instance().singaporeLastShowGiftType_.Value();
    const int at = last == K::SpecialHoverboard ? 0 : last == K::ChineseEditionCharacter ? 1 : -1;
    // Starting from the last kind makes the two alternate. After a board, with both open, slot 1
    // is chosen; with only the board open, the search wraps back to slot 0. With neither kind
    // recorded it starts at -1 and prefers the board.
    const int i = GetNextIndex(blocked, at);
    if (i < 0) return std::nullopt;
    return i == 0 ? K::SpecialHoverboard : K::ChineseEditionCharacter;
}

void M::showSpecialHoverboardAndChineseCharacterPopup() {
    showSpecialHoverboardAndChineseCharacterPopup_2(Scheduled(9), Scheduled(11));
}

void M::showSpecialHoverboardAndChineseCharacterPopup_2(bool boardFlag, bool chrFlag) {
    // Nothing happens when no kind is open or when no openShowcase handler is set.
    if (const auto kind = ChooseShowcase(boardFlag, chrFlag); kind && openShowcase) openShowcase(*kind);
}

// Skips the popup schedule by passing true for both kinds; the sale and ownership checks in
// ChooseShowcase still apply.
void M::showSpecialHoverboardAndChineseCharacterPopup_3() {
    showSpecialHoverboardAndChineseCharacterPopup_2(true, true);
}
