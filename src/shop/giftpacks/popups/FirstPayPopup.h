#pragma once
// "FirstPayPopup": one popup that sells one of a fixed set of offers chosen by a popup type (double
// coins, the month card, the effect-skill pack, the revive relay, the gold and white-gold VIP cards, the
// ten-times score). The type and the package that describes the offer are class-wide values set by
// whoever asks for the popup (the offer manager's show actions, the package centre); a class-wide
// queue of types lets the sales schedule line up several offers, shown one per request (ShowIfNeeded).
//
// A purchase goes through the purchase ledger: at once, or through the second confirmation when the
// direct-payment configuration asks for it. The popup acts on the delivery of its own order only (or,
// after the confirmation path, the order the confirmation opened for its product), so a success of
// another product never closes it or revives a run. A bought type leaves the queue in the delivery.
//
// Class-wide state lives for the run; main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/CustomizationDataStruct.h"
#include "shop/store/PopupManager.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}

enum class PopupType : int32_t {
    none = 0,
    FirstPayPopup = 1,
    DoubleCoinPopup = 2,
    SaleKeysPopup = 3,
    SaleCoinsPopup = 4,
    MonthCardPopup = 5,
    EffectsPopup = 6,
    ReviveRelayPopup = 7,
    SpecialBoardAndChineseCharacter = 8,
    VipCard_Gold = 9,
    VipCard_WhiteGold = 10,
    TenTimesScorePopup = 11,
};

std::string_view PopupTypeName(PopupType t);
std::optional<PopupType> PopupTypeFromName(std::string_view name);

// The fixed content of one type; only the five amounts are read (the effect-skill items).
struct PopupInfo {
    std::string TitleLine1, TitleLine2;
    uint32_t modelBg = 0, descBg = 0;
    float price = 0;
    int32_t keyNum = 0, coinNum = 0, hoverboardNum = 0, plus5ItemNum = 0, headStartNum = 0;
};

// The purchase shared by the typed sales popup and the quick-buy popup: which order the popup waits for.
struct SalesPurchase {
    // The order opened by the buy button, when it opened one.
    std::string orderId;
    // After the confirmation path: the product whose next order the confirmation opens for this popup.
    std::string confirmProduct;
    eng::ScopedConnection success;
    bool Owns(const PurchaseOrder& order);
};

class FirstPayPopup : public UIPopUpScreen {
    ENG_MESSAGES(FirstPayPopup, M("ClosePopup", &FirstPayPopup::ClosePopup),
                 M("OnClickBuyButton", &FirstPayPopup::OnClickBuyButton),
                 M("OnClickBigCollider", &FirstPayPopup::OnClickBigCollider),
                 M("ShowMonthCardGoldTipPopup", &FirstPayPopup::ShowMonthCardGoldTipPopup),
                 M("CloseMonthCardGoldTipPopup", &FirstPayPopup::CloseMonthCardGoldTipPopup))
  public:
    static constexpr std::string_view NAME = "FirstPayPopup";

    // ---- class-wide state ---------------------------------------------------------------------------
    static inline std::deque<PopupType> popupQueue;
    static inline PopupType popupType = PopupType::FirstPayPopup;
    static inline std::optional<CustomizationDataStruct> data_;
    static inline bool hasShowDoubleCoins = false, hasShowTenTimesScore = false, hasShowEffects = false,
                       hasShowMonthCard = false, hasShowReviveRelay = false;
    static const std::map<PopupType, PopupInfo>& ActivePopupInfo();
    static PopupManager::PopType TransforPopType(PopupType t);

    static void setPopupType(PopupType t) { popupType = t; }
    // By the enumerator's exact name; false (type unchanged, logged) for another name.
    static bool setPopupType(std::string_view name);
    // Fills the queue from the sales schedule and queues the popup for the type at its head.
    static void ShowIfNeeded();
    static void ShowIfNeeded(bool isReviveRelayPopup);
    static void RemovePopup(PopupType popup);
    static int GetPopupCount(PopupType popup);

    // ---- widgets (the layout fills them; each may be missing) ---------------------------------------
    eng::Node* NewCharactersPopup = nullptr;
    eng::Node* GoldVipTipPopup = nullptr;
    ui::Label *_newNameTitle = nullptr, *_newNumberLabel = nullptr, *_newBuyLabel = nullptr,
              *_tipContent = nullptr, *_discount = nullptr, *TenTimesScore_Desc = nullptr,
              *container5Line1 = nullptr, *container5Line2 = nullptr, *_monthCardLabel1 = nullptr,
              *_monthCardLabel2 = nullptr, *_monthCardLabel1_Gold = nullptr, *_monthCardLabel2_Gold = nullptr,
              *_monthCardLabel1_Gold_CU = nullptr, *_monthCardLabel2_Gold_CU = nullptr,
              *_monthCardLabel1_WhiteGold = nullptr, *_monthCardLabel2_WhiteGold = nullptr;
    ui::Sprite *_newCloseButton = nullptr, *container5Check = nullptr;
    eng::Node *MonthCardBackground = nullptr, *MonthCardBackground_Gold = nullptr,
              *MonthCardBackground_WhiteGold = nullptr, *EffectskillBackground = nullptr,
              *TenTimesScore_Group = nullptr, *_monthCard_Gold_CU = nullptr, *_monthCard_Gold_Other = nullptr,
              *reviveGroup = nullptr, *coinsGroup = nullptr, *star1 = nullptr, *star2 = nullptr,
              *star3 = nullptr, *DiscountBadge = nullptr, *retrieveButton = nullptr, *container5Bg = nullptr;
    // Item containers 1 to 4 (keys, head starts, boards or boosters, coins): anchor, amount label, the
    // background the model stands over, the model template and the model made from it.
    eng::Node *container1Anchor = nullptr, *container2Anchor = nullptr, *container3Anchor = nullptr,
              *container4Anchor = nullptr;
    ui::Label *container1Amount = nullptr, *container2Amount = nullptr, *container3Amount = nullptr,
              *container4Amount = nullptr;
    ui::Sprite *container1Bg = nullptr, *container2Bg = nullptr, *container3Bg = nullptr,
               *container4Bg = nullptr;
    std::string container1Prefab, container2Prefab, container3Prefab, container3Prefab_2, container4Prefab;
    // The double-coins model, shown over container5Bg.
    std::string containerPrefab;
    eng::Ref<eng::Node> container1Model, container2Model, container3Model, container4Model, container5Model;
    // Placements of the models (the layout may replace them): offset in the anchor's space, angles in
    // degrees, scale.
    eng::Vec3 offset1{-3, 2, 0}, rotation1{-1, 46, -24}, scale1{13, 13, 13};
    eng::Vec3 offset2{-3, 0, 0}, rotation2{0, 27, -34}, scale2{13, 13, 13};
    eng::Vec3 offset3{0, 6, 0}, rotation3{1, 22, -6}, rotation3_2{0, 0, 0}, scale3{12, 12, 12};
    eng::Vec3 offset4{0, 0, 0}, rotation4{0, 18.5f, 0}, scale4{7, 7, 7};
    eng::Vec3 offset5{0, -15, 0}, rotation5{-9, -1.5f, -23}, scale5{18, 18, 18};
    UI::Generic::TimerHelper* m_timerHelper = nullptr;

    PopupInfo pInfo;
    std::string product;

    void Show() override;
    void Hide() override;
    void ClosePopup();
    void ShowMonthCardGoldTipPopup();
    void CloseMonthCardGoldTipPopup();
    void OnClickBuyButton();
    void OnClickBigCollider();
    // The delivery of the popup's own order (buyFirstPaySuccessfullyEventHandle).
    void OnPurchaseSuccess(const PurchaseOrder& order);

    // The character a revive relay carries on with: a random owned one other than the current, drawn at
    // most 101 times; kind 0 when none was drawn. `draw(n)` answers from 0 to n - 1.
    static int ChooseRelayCharacter(int current, int count, const std::function<bool(int)>& owned,
                                    const std::function<int(int)>& draw);
    // Whether the direct-payment configuration sends offer purchases to the second confirmation.
    static bool ThirdPayApplies();
    // The purchase while it waits (tests).
    const SalesPurchase& purchase() const { return purchase_; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    static void ResetForTests();

  private:
    void SetNewPopup();
    // The double-coins model over container 5: a new one on every show.
    void AddSpecialPowerBoardEvent3dElements();
    // The effect-skill items in containers 1 to 4.
    void SetupPackAndCharacter();
    // Shows the anchor, writes the amount of the reward kind, shows the container's model (made from the
    // template under the popup anchor when the field reads empty) and places it over the background.
    void SetupContainer(eng::Node* anchor, ui::Label* amount, CustomizationRewardType kind, ui::Sprite* bg,
                        eng::Ref<eng::Node>& model, const std::string& prefab, eng::Vec3 offset,
                        eng::Vec3 rotation, eng::Vec3 scale);
    // A model from the template under the popup anchor on the 3D interface layer, or null.
    eng::Node* MakeModel(const std::string& templatePath);
    void Show3DElements(bool show);
    void SetDiscount();
    void SetTimeLeft();
    void BuyType();
    void ConfirmPath(const std::string& productId, const std::string& title);
    void Subscribe();

    SalesPurchase purchase_;
};

namespace offerpopups {
// The once-a-start marks of one typed sales queue.
struct SalesStartFlags {
    bool& doubleCoins;
    bool& tenTimesScore;
    bool& effects;
    bool& monthCard;
    bool& reviveRelay;
};
// Lines up the scheduled kinds on a typed sales queue by the schedule's mode and takes its next type
// (none when the queue stays empty); in the every-time mode the taken type goes back to the tail.
std::optional<PopupType> NextScheduledType(std::deque<PopupType>& queue, const SalesStartFlags& started);
// The revive relay took effect in a run after the runner's death: revive, close the offer below, clear
// the in-run purchase flags and carry on with another owned character.
void RelayRevive();
// Registers the typed sales popup, the quick-buy popup and the first-purchase bonus popup.
void registerTypes();
}  // namespace offerpopups
