/*
 * Runs a three-slot offer from show check to purchase answer. CheckShowPopup decides whether to
 * push the popup, and Show records the showing, starts the countdown, requests the three models
 * and draws the slots. The two characters share one purchase path, guarded by product_ and
 * showing_, while the board goes through PurchaseHandler with neither. Both success handlers
 * select the new item, play its unlock animation and redraw the slots. Nothing here grants a
 * character: the code reads ownership back from the profile.
 */
#include "shop/offers/NewOrleansCharacterAndBoardPopup.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using M = CustomizationDataManager;
using P = NewOrleansCharacterAndBoardPopup;
using festival::SetText;
using festival::Shown;

namespace {
// The popup's model sizes are given in its layout's model units: this many stage units each.
constexpr float kCharacterUnit = 0.55f;
constexpr float kBoardUnit = 0.43f;
// In layout units: 20 * 0.55 gives the riders a stage scale of 11, and 14 * 0.43 gives the board
// 6.02.
constexpr float kCharacterScale = 20;
constexpr float kBoardScale = 14;
constexpr eng::Vec3 kCharacterOffset{0, -65, 0};
constexpr eng::Vec3 kCharacter1Offset{40, -85, 0};
constexpr eng::Vec3 kCharacterRotation{12, 170, 0};
constexpr eng::Vec3 kBoardOffset{-5, 0, 0};
constexpr eng::Vec3 kBoardRotation{60, -148, 30};
// The models are placed once the layout has settled, two frames into a show.
constexpr int kPlacementFrames = 2;
}  // namespace

// The tests run from the switch to the stored flag, and the first that fails ends the check with
// nothing pushed. Owning two of the three items still lets the popup through. True means that the
// popup was pushed, not that it is already on screen.
bool P::CheckShowPopup() {
    if (!OnlineSettings::instance().MultiCharAndBoardButton()) return false;
    if (!PlayerInfo::Instance().Availability().isCharacterActive(kCharacter1)) return false;
    if (M::OwnsCharacter(kCharacter1) && M::OwnsCharacter(kCharacter2) && M::OwnsBoard(kBoard)) return false;
    if (eng::Prefs::getInt(HAS_SHOW_PREFS_KEY, 0) > 0) return false;
    UIScreenController::PushPopup(NAME);
    return true;
}

void P::Init() {
    UIPopUpScreen::Init();
    festival::SetTimerColours(m_timerHelper, eng::Color32{239, 246, 55, 255}, eng::Color32{255, 104, 1, 255});
}

void P::Show() {
    UIPopUpScreen::Show();
    // The flag is written here and not in CheckShowPopup, so a push that has not yet reached Show
    // does not use up the one showing.
    eng::Prefs::setInt(HAS_SHOW_PREFS_KEY, 1);
    eng::Prefs::save();
    // A purchase an earlier showing started is no longer this showing's: its late answer is still
    // delivered by its order, but selects and celebrates nothing here.
    ++showing_;
    product_.clear();
    // The one countdown follows kCharacter1, the same character whose activity CheckShowPopup
    // tests.
    if (m_timerHelper)
        m_timerHelper->StartTimer(
            Tovrik::TimeSpan{PlayerInfo::Instance().Availability().CharacterExpirationTimespan(kCharacter1)});
    if (modelStage) modelStage->Clear();
    festival::ShowRiderLater(*this, modelStage, m_bg1, kCharacter1, 0, BT::normal, kCharacter1Offset,
                             kCharacterRotation, kCharacterScale * kCharacterUnit, kPlacementFrames);
    RefreshSlot(1);
    SetText(m_name1, festival::CharacterName(kCharacter1));
    festival::ShowRiderLater(*this, modelStage, m_bg2, kCharacter2, 0, BT::normal, kCharacterOffset,
                             kCharacterRotation, kCharacterScale * kCharacterUnit, kPlacementFrames);
    RefreshSlot(2);
    SetText(m_name2, festival::CharacterName(kCharacter2));
    festival::ShowBoardLater(*this, modelStage, m_bg3, kBoard, kBoardOffset, kBoardRotation,
                             kBoardScale * kBoardUnit, kPlacementFrames);
    RefreshSlot(3);
    SetText(m_name3, festival::BoardName(kBoard));
}

// showing_ is not advanced here, so a purchase answer that arrives while the popup is hidden still
// belongs to this showing until the next Show.
void P::Hide() {
    UIPopUpScreen::Hide();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

void P::RefreshSlot(int slot) {
    // Owned wins over sold. An owned item shows its mark, an unowned one with something to sell
    // shows its button, and an unowned one with no product shows neither.
    const auto draw = [](eng::Node* buy, eng::Node* got, bool owned, bool sold) {
        Shown(buy, !owned && sold);
        Shown(got, owned);
    };
    // The characters count as sold when they have a product id, the board when the catalogue has a
    // record of it. Another slot number draws nothing.
    if (slot == 1)
        draw(m_buyButton1, m_gotButton1, M::OwnsCharacter(kCharacter1),
             !festival::CharacterProduct(kCharacter1).empty());
    else if (slot == 2)
        draw(m_buyButton2, m_gotButton2, M::OwnsCharacter(kCharacter2),
             !festival::CharacterProduct(kCharacter2).empty());
    else if (slot == 3)
        draw(m_buyButton3, m_gotButton3, M::OwnsBoard(kBoard), Rovurirediz::Find(kBoard).has_value());
}

void P::RefreshSlots() {
    for (int slot = 1; slot <= 3; ++slot) RefreshSlot(slot);
}

void P::PurchaseCharacter(CT characterType) {
    // Logged ahead of the checks, so a press that ends up buying nothing is recorded too. The
    // board's handler logs after its ownership check instead.
    EventLog::LogStr(EventLogType::NewOrleansUI, "cilckBuy", std::string(NameOf(characterType)));
    // A non-empty product_ is the lock: while one character's order waits, a press on either
    // character button just redraws the slots.
    if (M::OwnsCharacter(characterType) || !product_.empty()) return RefreshSlots();
    const std::string product = festival::CharacterProduct(characterType);
    if (product.empty()) {
        eng::Log::warning("NewOrleansCharacterAndBoardPopup: no product sells " +
                          std::string(NameOf(characterType)) + "; nothing is bought");
        return RefreshSlots();
    }
    // Set before the order starts, because PurchaseCharacterSucceed compares the paid id with it.
    // An answer given during the call would otherwise be ignored.
    product_ = product;
    eng::Ref<P> self(this);
    const int showing = showing_;
    // Gives the popup back if it still exists and is in the showing that bought. For example, an
    // order started in showing 1 and answered in showing 2 gets null, so neither callback touches
    // the newer state.
    const auto ours = [self, showing]() -> P* {
        P* popup = self.get();
        return popup && popup->showing_ == showing ? popup : nullptr;
    };
    const PurchaseOrder order = InAppManager::Instance().BuyExpiredLimitedCharacter(
        product,
        {[ours](const std::string& paid) {
             // Success passes on the paid id for checking. The other callback just releases the
             // lock, as ownership has not changed and the slots need no redraw.
             if (P* popup = ours()) popup->PurchaseCharacterSucceed(paid);
         },
         [ours] {
             if (P* popup = ours()) popup->product_.clear();
         }},
        festival::ProductPrice(product));
    // An order that did not open must not hold the lock, or both character buttons would stay dead
    // until the next Show.
    if (!order.open()) product_.clear();
}

void P::PurchaseCharacterSucceed(const std::string& productId) {
    // Only the product this popup asked for; the delivery of its order granted the character.
    if (productId.empty() || productId != product_) return;
    // Cleared before the item is handled, so a repeated answer for the same product fails the
    // check above and does not replay the animation.
    product_.clear();
    // The answer carries a product id, not a character, so the character is found by comparing
    // product ids again. The first match is selected in the profile and in the model view, with
    // outfit 0.
    for (CT c : {kCharacter1, kCharacter2}) {
        if (festival::CharacterProduct(c) != productId) continue;
        PlayerInfo::Instance().Collection().currentCharacter(c);
        if (UIModelController* models = UIModelController::Instance())
            models->SelectCurrentModel(static_cast<int>(c), 0);
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(c), 0);
        EventLog::LogStr(EventLogType::NewOrleansUI, "succeedBuy", std::string(NameOf(c)));
        break;
    }
    RefreshSlots();
}

// product_ is not consulted, so a waiting character order does not block the board button.
void P::OnClickBuyButton3() {
    if (M::OwnsBoard(kBoard)) return RefreshSlots();
    eng::Ref<P> self(this);
    PurchaseHandler::Instance().PurchaseHoverboardType(
        kBoard,
        [self](bool, int) {
            if (P* popup = self.get()) popup->PurchaseRovurirediZucceed();
        },
        [] {});
    EventLog::LogStr(EventLogType::NewOrleansUI, "cilckBuy", "halloweenBoard02");
}

void P::PurchaseRovurirediZucceed() {
    // The selection comes first because the animation below takes its board from the profile's
    // current one.
    HoverboardManager::Instance().SelectCurrentlyShownBoard(kBoard);
    UIScreenController::ShowUnlockAnimationForHoverboard(PlayerInfo::Instance().Boards().currentHoverboard(),
                                                         0, false, 0);
    EventLog::LogStr(EventLogType::NewOrleansUI, "succeedBuy", "halloweenBoard02");
    RefreshSlots();
}

void P::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void P::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    m_timerHelper = map.map(m_timerHelper);
    // The loop runs over the addresses of the members, so the mapped pointers are written back
    // into this copy. product_ and showing_ are plain values and need no mapping.
    for (eng::Node** n : {&m_bg1, &m_bg2, &m_bg3, &m_buyButton1, &m_buyButton2, &m_buyButton3, &m_gotButton1,
                          &m_gotButton2, &m_gotButton3})
        *n = map.map(*n);
    for (ui::Label** l : {&m_name1, &m_name2, &m_name3}) *l = map.map(*l);
    modelStage = map.map(modelStage);
}

// The same widget, timer and stage fields are registered here as are mapped in remapReferences, so
// a new one belongs in both lists.
void P::registerType() {
    eng::TypeRegistry::add<P>(
        "NewOrleansCharacterAndBoardPopup",
        {UISCREEN_FIELDS(P), ENG_FIELD(P, m_timerHelper), ENG_FIELD(P, m_bg1), ENG_FIELD(P, m_bg2),
         ENG_FIELD(P, m_bg3), ENG_FIELD(P, m_buyButton1), ENG_FIELD(P, m_buyButton2),
         ENG_FIELD(P, m_buyButton3), ENG_FIELD(P, m_gotButton1), ENG_FIELD(P, m_gotButton2),
         ENG_FIELD(P, m_gotButton3), ENG_FIELD(P, m_name1), ENG_FIELD(P, m_name2), ENG_FIELD(P, m_name3),
         ENG_FIELD(P, modelStage)});
}
