#pragma once
// "GiftPopupSingapore": the starter-bundle and lucky-gift popup. It shows a store product with four
// items (and the character it brings, when it names one) and the texts its opener supplies. The
// opener fills the class-wide fields and queues the popup; ShowLucky is the lucky gift's opener.
//
// A purchase is a ledger order of the store product; the popup acts on the delivery of its own order
// only and pays the lucky gift out there (the starter bundles are delivered by the purchase manager
// itself). A plain screen: its hide ends its models itself. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/offers/GiftPackagePopup.h"
#include "shop/store/PopupManager.h"

class GiftPopupSingapore : public GiftPackagePopup {
    ENG_MESSAGES_EXTENDS(GiftPopupSingapore, GiftPackagePopup,
                         M("ClickClose", &GiftPopupSingapore::ClickClose),
                         M("OnConnectClicked", &GiftPopupSingapore::OnConnectClicked))
  public:
    static constexpr std::string_view NAME = "GiftPopupSingapore";

    // ---- class-wide state -------------------------------------------------------------------------------
    static inline std::string title_, subTitle_, buttonText_, inAppTier_, onlyOneTimeTagText_;
    static inline bool showOnlyOneTime = false;
    static inline std::optional<InAppProfile> data_;
    // Copies of the offer's schedule entry and package, so that a list refreshed meanwhile cannot leave
    // the popup reading freed memory.
    static inline std::optional<PopupListEntry> popupActivity_;
    static inline std::optional<CustomizationDataStruct> giftData_;
    // The newcomer bundles' title and subtitle text ids, by product.
    static inline std::map<std::string, std::string> NewbeeGiftTitleDict{
        {"com.tovrek.velmorglidders.FirstGift", "NEWBEE_GIFT_ROBOT_TITLE"},
        {"com.tovrik.velmorglidders.bundletier8", "NEWBEE_GIFT_XIAOHEI_TITLE"},
        {"com.tovrik.velmorglidders.bundletier15", "NEWBEE_GIFT_SPIKE_TITLE"}};
    static inline std::map<std::string, std::string> NewbeeGiftSubTitleDict{
        {"com.tovrek.velmorglidders.FirstGift", "NEWBEE_GIFT_ROBOT_SUBTITLE"},
        {"com.tovrik.velmorglidders.bundletier8", "NEWBEE_GIFT_XIAOHEI_SUBTITLE"},
        {"com.tovrik.velmorglidders.bundletier15", "NEWBEE_GIFT_SPIKE_SUBTITLE"}};

    // The product of inAppTier_ from the store catalogue, and copies of the offer's entry and package.
    static void SetSources(const PopupListEntry* activity, const CustomizationDataStruct* gift);
    // At every third reward reveal, with flag and no starter bundle due: fills the popup with the lucky
    // gift and queues it. Answers whether it did.
    static bool ShowLucky(bool flag, const PopupListEntry* ac);

    // ---- widgets ----------------------------------------------------------------------------------------
    eng::Node *connectButton = nullptr, *onlyOneTimeObj = nullptr;
    ui::Label *connectButtonLabel = nullptr, *tagText_ = nullptr;
    int numberOfProducts = 0;
    bool withoutModels = false;

    void Show() override;
    void Hide() override;
    void HideAllAnchor() override;
    void ClickClose();
    void OnConnectClicked();
    void OnBuyCustomizationSuccess(const PurchaseOrder& order);
    // The lucky reward gift's goods, from its catalogue row: paid by the delivery of its order inside
    // the delivery's save, whether or not this popup is still there to hear it.
    static void PayOutGift(const InAppProfile& row);
    void Setup4Pack();
    void SetupPackAndCharacter();
    std::string_view layoutName() const { return layout_; }
    const std::string& pendingOrder() const { return orderId_; }

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
    static void ResetForTests();

  private:
    std::optional<std::string> AmountOf(RewardType kind) const;
    std::string layout_;
    std::string orderId_;
    eng::ScopedConnection success_;
};
