#pragma once
// The shop's offer popups: the not-enough-keys offer of a revive ("NotEnoughKeysPopup"), the next
// starter bundle's advert ("PackagePopupAd"), the premium shop of the game-over screen
// ("AdvanceShopPopup"), the bonus-point mall on its two sources ("BonusPointPopup" with its detail
// popups "BonusPointCharacterPopup" and "BonusPointBoardPopup"), and the treasure-key purchase message
// (BuyMessage).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Atlas.h"
#include "meta/progression/UpgradeHelper.h"
#include "shop/iap/InAppData.h"
#include "shop/mall/PointsMallData.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Panel;
class Sprite;
class Table;
class Scroller;
class Widget;
}  // namespace ui
class BundleContentSlot;
class UpgradeHelper;
class UIModelStage;

// ---- not enough keys ----

class NotEnoughKeysPopup : public UIPopUpScreen {
    ENG_MESSAGES(NotEnoughKeysPopup, M("ClickBuy", &NotEnoughKeysPopup::ClickBuy),
                 M("ClickCancel", &NotEnoughKeysPopup::ClickCancel))
  public:
    static constexpr int FIRST_PURCHASE_BONUS_BANNER_WIDTH = 290;
    ui::Label* popupTitle = nullptr;
    ui::Label* canCel = nullptr;
    ui::Label* buy = nullptr;
    ui::Label* popupDescription = nullptr;
    ui::Label* popupDescription2 = nullptr;
    // A further line the layout writes (the popup leaves it as it stands).
    ui::Label* popupDescription3 = nullptr;
    eng::Node* desc = nullptr;
    eng::Node* desc1 = nullptr;
    ui::Label* labelNewSecondComfirmDesc = nullptr;
    eng::Node* m_centerContent = nullptr;
    ui::Widget* m_bgFill = nullptr;
    std::string m_firstPurchaseBonusBannerPrefab;
    std::string saveKeyId;

    void Show() override;
    bool ShouldShowTopBar() override { return false; }
    void onEnable() override;
    void SetNewSecondComfirm();
    void ClickBuy();
    void ClickCancel();
    // The key amount offered and its product (empty when the tier list has no such pack).
    int offeredKeys() const { return offeredKeys_; }
    const std::string& offeredProduct() const { return offeredProduct_; }
    eng::Node* banner() const { return m_firstPurchaseBonusBannerGo.get(); }
    static void registerType();

  private:
    int offeredKeys_ = 0;
    std::string offeredProduct_;
    eng::Ref<eng::Node> m_firstPurchaseBonusBannerGo;
};

// ---- the starter bundle's advert ----

class PackagePopupAd : public UIPopUpScreen {
    ENG_MESSAGES(PackagePopupAd, M("OnClickBuyButton", &PackagePopupAd::OnClickBuyButton),
                 M("OnClose", &PackagePopupAd::OnClose))
  public:
    static inline const eng::Vec3 VECTOR_POSITION_FIRST{-40, -60, 0};
    static inline const eng::Vec3 VECTOR_POSITION_TWO{-60, -60, 0};
    static inline const eng::Vec3 VECTOR_POSITION_THIRD{-80, -60, 0};
    ui::Label* peopleNumLbl = nullptr;
    ui::Label* priceLbl = nullptr;
    eng::Node* packageButtonTF = nullptr;
    ui::Sprite* bundle1Icon = nullptr;
    ui::Sprite* bundle2Icon = nullptr;
    ui::Sprite* bundle3Icon = nullptr;
    BundleContentSlot* coinsSlot = nullptr;
    BundleContentSlot* rovuriredizSlot = nullptr;
    BundleContentSlot* keysSlot = nullptr;
    BundleContentSlot* headstartSlot = nullptr;
    BundleContentSlot* scoreboosterSlot = nullptr;

    void Show() override;
    void UpdateButton();
    void OnClickBuyButton();
    void OnClose();
    // The tier after the last one bought; None (nothing to offer) past the last tier.
    static InAppData::BundleTier GetBundleToSell(InAppData::BundleTier last);
    static void ShowDragonPopUpIfNeeded();
    static void registerType();

  private:
    void UpdatePrice(const InAppProfile& profile);
    void ShowBundleIcon();
    InAppData::BundleTier _lastPurchasedBundle = InAppData::BundleTier::None;
    eng::ScopedConnection bought_;
};

// ---- the premium shop ----

class AdvanceShopPopup : public UIPopUpScreen, public UpgradeRowOwner {
    ENG_MESSAGES(AdvanceShopPopup, M("OnCloseHandler", &AdvanceShopPopup::OnCloseHandler))
  public:
    ui::Table* m_table = nullptr;
    ui::Scroller* m_parentDragPanel = nullptr;
    std::string m_titlePrefab;
    std::string m_superVipPrefab;
    std::string m_revivePrefab;
    std::string m_doubleCoinPrefab;
    std::string m_tenTimesScorePrefab;
    std::string m_permanentPrefab;
    int numberOfObjects = 0;

    void Show() override;
    void FillTable();
    void OnCloseHandler();
    static void registerType();

  private:
    eng::Node* AddRow(const std::string& prefab, bool dragged);
};

// ---- the bonus-point mall ----

// The two sources of points: the lucky roll's medals (spent at once in the profile) and the trophy
// duel's points (spent by the duel server). The opener sets the lucky roll manager's
// IsFromLuckyRollToBonusPointShop (true for the lucky roll, false for the duel); the mall reads it
// whenever it needs the source.
namespace BonusPointSource {
bool FromLuckyRoll();
int Points(bool luckyRoll);
const std::vector<PointsMallData>& Entries(bool luckyRoll);
// Spends the points; `answer` hears 0 when they were spent, another value otherwise (the medals answer
// at once, the duel with its server's reply).
void Spend(bool luckyRoll, int points, std::function<void(int)> answer);
// Grants the duel redemptions that were paid for before the last stop and not yet granted (at start).
void GrantSavedClaims();
}  // namespace BonusPointSource

class BonusPointShopPopup;

class BonusPointItem : public eng::Script {
    ENG_MESSAGES(BonusPointItem, M("OnIconClick", &BonusPointItem::OnIconClick),
                 M("OnBgClick", &BonusPointItem::OnBgClick))
  public:
    static constexpr int _redeemKeyMaxTimes = 100;
    ui::Sprite* IconSprite = nullptr;
    ui::Label* NameLabel = nullptr;
    ui::Label* DescriptionLabel = nullptr;
    ui::Sprite* BonusIcon = nullptr;
    ui::Label* BonusPointNumLabel = nullptr;
    eng::Node* NotBuyObj = nullptr;
    eng::Node* BuyedObj = nullptr;
    PointsMallData data_;

    static inline BonusPointShopPopup* shop_ = nullptr;
    // The grant of the spend under way (set: later clicks of any entry are ignored until its answer),
    // and the caller's action after it.
    static inline std::function<void()> payCallback_;
    static inline std::function<void()> buyCallback_;

    static bool HasBuy(const PointsMallData& data);
    void SetData(const PointsMallData& data);
    // Redeems the entry; `callback` runs after the grant.
    void Buy(std::function<void()> callback = {});
    // The points source's answer to the spend under way: 0 runs the grant and then the caller's action,
    // anything else drops both; an open mall shows the new balance and marks.
    static void BuyCallback(int code);
    void OnIconClick();
    void OnBgClick() { Buy(); }
    static void registerType();
};

class BonusPointShopPopup : public UIPopUpScreen {
    ENG_MESSAGES(BonusPointShopPopup, M("OnClose", &BonusPointShopPopup::OnClose))
  public:
    ui::Label* Title = nullptr;
    ui::Sprite* Icon = nullptr;
    ui::Label* BonusLabel = nullptr;
    std::string itemTemplate;
    eng::Node* GridTransform = nullptr;
    ui::Panel* ScrollPanel = nullptr;
    ui::Scroller* ScrollView = nullptr;
    std::shared_ptr<ui::Atlas> ChrAtlas;
    std::shared_ptr<ui::Atlas> BoardAtlas;
    std::shared_ptr<ui::Atlas> ActivityAtlas;
    std::shared_ptr<ui::Atlas> GenericAtlas;
    eng::Node* ListAnchorsTop = nullptr;
    ui::Label* Tip = nullptr;

    void Show() override;
    void RefreshUI();
    void CreateList();
    void OnClose();
    void onDestroy() override;
    static std::string GetDesc(const PointsMallData& data);
    static void registerType();
};

// The detail popups of a character or board entry: its 3D model, name, description and price, and a
// buy button that runs the entry's purchase.
class BonusPointDetailPopup : public UIPopUpScreen {
    ENG_MESSAGES(BonusPointDetailPopup, M("OnBuyClick", &BonusPointDetailPopup::OnBuyClick),
                 M("OnClose", &BonusPointDetailPopup::OnClose))
  public:
    ui::Sprite* Picture = nullptr;  // shown only where no model can be made (no model controller)
    ui::Label* NameLabel = nullptr;
    ui::Label* DescLabel = nullptr;
    ui::Label* BtnLabel = nullptr;
    eng::Node* NotBoughtObj = nullptr;
    eng::Node* BoughtObj = nullptr;
    ui::Sprite* ConsumablesIcon = nullptr;
    std::shared_ptr<ui::Atlas> ActivityAtlas;
    std::shared_ptr<ui::Atlas> GenericAtlas;
    std::shared_ptr<ui::Atlas> PictureAtlas;

    // The entry of the last icon click and the action of the buy button.
    static inline PointsMallData data_;
    static inline std::function<void()> onBuyClick_;

    void Show() override;
    void Hide() override;
    void GainFocus() override;
    void LooseFocus() override;
    void remapReferences(const eng::CloneMap& map) override;
    void OnBuyClick();
    void OnClose();

    // The entry's model stands on the layout's own stage over the anchor widget.
    eng::Node* _modelAnchor = nullptr;
    UIModelStage* modelStage = nullptr;
    eng::Node* model() const { return model_.get(); }

  protected:
    virtual std::string EntryName() const = 0;
    virtual std::string PictureName() const = 0;
    // The entry's model, made for the stage; null when none can be made (the picture stands in).
    virtual eng::Node* MakeModel() = 0;
    virtual eng::Vec3 ModelOffset() const = 0;
    virtual eng::Vec3 ModelRotation() const = 0;
    virtual eng::Vec3 ModelScale() const = 0;

  private:
    bool ShowModel();
    void ClearModel();
    eng::Ref<eng::Node> model_;
};

class BonusPointCharacterPopup : public BonusPointDetailPopup {
  public:
    static inline Characters::CharacterType character_{};
    // Grants the popup's character (its full token price, not as a restore, without the token pick-up)
    // without spending points, saves and closes the popup. Nothing in the game calls it.
    static void GiveAward();
    // Sets an object's local y, keeping its x and z.
    static void ChangePositionOnYAxis(eng::Node& node, float y);
    // The localised title of a character's outfit (index 1 and up); empty for none.
    static std::string GetThemeName(Characters::CharacterType character, int themeIndex);

  protected:
    std::string EntryName() const override;
    std::string PictureName() const override;
    eng::Node* MakeModel() override;
    eng::Vec3 ModelOffset() const override { return {0, -78, 0}; }
    eng::Vec3 ModelRotation() const override { return {0, 170, 0}; }
    eng::Vec3 ModelScale() const override { return {2.0f, 2.0f, 2.0f}; }
};

class BonusPointBoardPopup : public BonusPointDetailPopup {
  public:
    static inline Rovurirediz::BoardType board_ = Rovurirediz::BoardType::cherry;
    // Unlocks the popup's board (not as a restore) without spending points, saves and closes the popup.
    // Nothing in the game calls it.
    static void GiveAward();
    // Also listens from now on to the profile's board unlocks: one bought through this popup makes the
    // board screen rebuild its list, however late the purchase answers.
    void Show() override;

  protected:
    std::string EntryName() const override;
    std::string PictureName() const override;
    eng::Node* MakeModel() override;
    eng::Vec3 ModelOffset() const override { return {0, 0, 0}; }
    eng::Vec3 ModelRotation() const override { return {20, 150, 10}; }
    eng::Vec3 ModelScale() const override { return {8, 8, 8}; }

  private:
    eng::ScopedConnection unlocked_;
};

// ---- the treasure-key purchase message ----

class BuyMessage : public eng::Script {
    ENG_MESSAGES(BuyMessage, M("OnclickMessageboxOk", &BuyMessage::OnclickMessageboxOk),
                 M("OnClickMessageboxClose", &BuyMessage::OnClickMessageboxClose))
  public:
    enum class BuyLv { One = 0, Two = 1, Three = 2 };
    enum class BuyType { GoldKey = 0 };
    BuyLv buyLv = BuyLv::One;
    BuyType type = BuyType::GoldKey;
    ui::Label* labelTitle = nullptr;
    ui::Label* labelMessageBoxDes = nullptr;
    ui::Sprite* spriteIcon = nullptr;
    std::function<void(bool)> buyCallBack;

    static constexpr const char* TEMPLATE = "Prefabs/UI/TreasureKeyBuyMessage";
    static std::string ProductOf(BuyLv level);
    void SetData(int needKeyNum, BuyType kind);
    // The message of the host (its own, made from the template under it the first time), filled and
    // shown for the keys needed; null when the template is missing.
    static BuyMessage* Offer(eng::Node& host, int needKeyNum);
    void OnclickMessageboxOk();
    void OnClickMessageboxClose();
    // The treasure keys the message offers (with a running shop bonus).
    int offeredKeys() const { return keys_; }
    static void registerType();

  private:
    int keys_ = 0;
};

namespace storeoffers {
void registerTypes();
}  // namespace storeoffers
