#pragma once
// Bundle ladder, the three fixed bundle products, bought server gift packages, package trials and the
// package-centre popup counter, the combination offer's day, and the daily mystery-box counters.
#include <string>
#include <vector>

#include "framework/text/DateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/offers/CustomizationDataManager.h"

class PlayerInfoOffers {
    using Key = ProfileKey;

  public:
    explicit PlayerInfoOffers(PlayerInfo& p) : p_(p) {}

    // ---- bundles and gift packs ----
    InAppData::BundleTier lastPurchasedBundle() const { return p_._lastPurchasedBundle; }
    void lastPurchasedBundle(InAppData::BundleTier v) { p_.SetPlain(p_._lastPurchasedBundle, v); }
    void SetLastPurchaseBundle(InAppData::BundleTier tier) { lastPurchasedBundle(tier); }
    PlayerInfo::ValueContainer<bool>& singaporeIsTier1Buyed() {
        return p_.Container<Key::Singapore_IsTier1Buyed>();
    }
    PlayerInfo::ValueContainer<bool>& singaporeIsTier2Buyed() {
        return p_.Container<Key::Singapore_IsTier2Buyed>();
    }
    PlayerInfo::ValueContainer<bool>& singaporeIsTier3Buyed() {
        return p_.Container<Key::Singapore_IsTier3Buyed>();
    }
    void canBuyThanksGifts(bool v) { p_.Set<Key::canBuyThanksGifts>(v); }
    bool canBuyFirstGifts() const { return p_.Get<Key::canBuyFirstGifts>(); }
    void canBuyFirstGifts(bool v) { p_.Set<Key::canBuyFirstGifts>(v); }
    bool canBuySuperGifts() const { return p_.Get<Key::canBuySuperGifts>(); }
    void canBuySuperGifts(bool v) { p_.Set<Key::canBuySuperGifts>(v); }
    int superGiftexpired() const { return p_.Get<Key::superGiftexpired>(); }
    void superGiftexpired(int v) { p_.Set<Key::superGiftexpired>(v); }
    bool hadShowNewPlayerGift() const { return p_.Get<Key::HadShowNewPlayerGift>(); }
    void hadShowNewPlayerGift(bool v) { p_.Set<Key::HadShowNewPlayerGift>(v); }
    const std::vector<CustomizationGetFlag>& customizationGetFlag() const { return p_._customizationGetFlag; }

    // ---- package centre ----
    // Due once per server day: true while the stored day is earlier than the server's today.
    bool ShouldShowPackageCenter() const;
    void ShouldShowPackageCenter(bool v);
    int ShowPackageCenterPopupTimes() const { return p_.Get<Key::ShowPackageCenterPopupTimes>(); }
    void ShowPackageCenterPopupTimes(int v) { p_.SetAlways(p_.Ref<Key::ShowPackageCenterPopupTimes>(), v); }
    const std::string& lastDateShowPackageCenterPopup() const {
        return p_.Get<Key::LastDateShowPackageCenterPopup>();
    }

    // ---- sale packages ----
    // A stored name that is no enumerator reads as None.
    PlayerInfo::LastShowGiftType_SC_Enum LastShowGiftType_SC() const;
    void LastShowGiftType_SC(PlayerInfo::LastShowGiftType_SC_Enum v);
    const std::string& LastBuyHoverBoard_SC() const { return p_.Get<Key::LasVeGas_LastBuyHoverBoard_SC>(); }
    void LastBuyHoverBoard_SC(const std::string& v) {
        p_.SetAlways(p_.Ref<Key::LasVeGas_LastBuyHoverBoard_SC>(), v);
    }
    const std::string& LastBuyChineseCharacter_SC() const {
        return p_.Get<Key::LasVeGas_LastBuyChineseCharacter_SC>();
    }
    void LastBuyChineseCharacter_SC(const std::string& v) {
        p_.SetAlways(p_.Ref<Key::LasVeGas_LastBuyChineseCharacter_SC>(), v);
    }
    const std::string& LastBuyHoverBoard_SC_Singapore() const {
        return p_.Get<Key::LasVeGas_LastBuyHoverBoard_SC_Singapore>();
    }
    void LastBuyHoverBoard_SC_Singapore(const std::string& v) {
        p_.SetAlways(p_.Ref<Key::LasVeGas_LastBuyHoverBoard_SC_Singapore>(), v);
    }
    const std::string& LastBuyChineseCharacter_SC_Singapore() const {
        return p_.Get<Key::LasVeGas_LastBuyChineseCharacter_SC_Singapore>();
    }
    void LastBuyChineseCharacter_SC_Singapore(const std::string& v) {
        p_.SetAlways(p_.Ref<Key::LasVeGas_LastBuyChineseCharacter_SC_Singapore>(), v);
    }
    int LasVegasHoverBoardIndex() const { return p_.Get<Key::LasVeGas_HoverboardIndex>(); }
    void LasVegasHoverBoardIndex(int v) { p_.SetAlways(p_.Ref<Key::LasVeGas_HoverboardIndex>(), v); }
    int LasVeGasCharacterIndex() const { return p_.Get<Key::LasVeGas_CharacterIndex>(); }
    void LasVeGasCharacterIndex(int v) { p_.SetAlways(p_.Ref<Key::LasVeGas_CharacterIndex>(), v); }
    int Singapore_RuzuviGift_1() const { return p_.Get<Key::Singapore_RuzuviGift_1>(); }
    void Singapore_RuzuviGift_1(int v) { p_.SetAlways(p_.Ref<Key::Singapore_RuzuviGift_1>(), v); }
    int Singapore_RuzuviGift_2() const { return p_.Get<Key::Singapore_RuzuviGift_2>(); }
    void Singapore_RuzuviGift_2(int v) { p_.SetAlways(p_.Ref<Key::Singapore_RuzuviGift_2>(), v); }
    int Singapore_RuzuviGift_3() const { return p_.Get<Key::Singapore_RuzuviGift_3>(); }
    void Singapore_RuzuviGift_3(int v) { p_.SetAlways(p_.Ref<Key::Singapore_RuzuviGift_3>(), v); }
    // Stored as the date-and-time text of the moment; a text that is no date reads as the minimum date.
    Tovrik::DateTime LastBuySuperLimitPackageTime() const;
    void LastBuySuperLimitPackageTime(Tovrik::DateTime v);
    Tovrik::DateTime LastPackageEndTime() const;
    void LastPackageEndTime(Tovrik::DateTime v);
    int CurrentCCHID() const { return p_.Get<Key::CurrentCCHID>(); }
    void CurrentCCHID(int v) { p_.SetAlways(p_.Ref<Key::CurrentCCHID>(), v); }
    const std::string& lastChangeCCHDate() const { return p_.Get<Key::LastChangeCCHDate>(); }

    // ---- mystery boxes ----
    const std::string& LastSuperMysteryBoxRecyclableCharacter() const {
        return p_.Get<Key::LastSuperMysteryBoxRecyclableCharacter>();
    }
    void LastSuperMysteryBoxRecyclableCharacter(const std::string& v) {
        p_.SetAlways(p_.Ref<Key::LastSuperMysteryBoxRecyclableCharacter>(), v);
    }
    bool HasRefreshedMysteryBoxRecyclableHoverboardToday() const {
        return p_.GetPerDay(p_.Get<Key::LastTimeRefreshedMysteryBoxRecyclableHoverboardDate>());
    }
    void HasRefreshedMysteryBoxRecyclableHoverboardToday(bool v) {
        p_.SetPerDay(p_.Ref<Key::LastTimeRefreshedMysteryBoxRecyclableHoverboardDate>(), v);
    }
    bool HasRefreshedSuperMysteryBoxRecyclableCharacterToday() const {
        return p_.GetPerDay(p_.Get<Key::LastTimeRefreshSuperMysteryBoxRecyclableCharacterDate>());
    }
    void HasRefreshedSuperMysteryBoxRecyclableCharacterToday(bool v) {
        p_.SetPerDay(p_.Ref<Key::LastTimeRefreshSuperMysteryBoxRecyclableCharacterDate>(), v);
    }

    void UpdateLastPurchasedBundle();
    bool CanBuyBundle(const std::string& productId) const;
    void SetBuyedBundle(const std::string& productId, bool v);
    bool canBuyThanksGifts() const;
    // A package bought for the first time marks the profile dirty; a new version of one already recorded
    // does not (its purchase saves the grant, and the version with it).
    void updateCusomizationFlag(const CustomizationGetFlag& m);
    void CheckShowPackagePopupTimes();
    // Trials of a package type today; a count of an earlier day reads as 0 (and is zeroed in memory).
    // Neither marks the profile dirty: the counts reach the disk with the next save of another change.
    int TryTimes(int key);
    void SetTryTimes(int id);
    // The board the try-board package offers next (normal: none chosen yet).
    Rovurirediz::BoardType nextShowHoverboardTryType() const;
    void nextShowHoverboardTryType(Rovurirediz::BoardType b);
    bool IsLastChangeCChDate_New() const;
    bool HasChangeCCHDate();
    void HasChangeCCHDate(bool v);
    int MysteryBoxLimitedNum();
    void MysteryBoxLimitedNum(int v);
    int SuperMysteryBoxLimitedNum();
    void SuperMysteryBoxLimitedNum(int v);

  private:
    PlayerInfo& p_;
};
