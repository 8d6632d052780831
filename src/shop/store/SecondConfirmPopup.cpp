/*
 * Fills the confirmation view from the SecondConfirmManager singleton and turns its buttons into
 * purchases, cancellations or screen changes. Show runs in a fixed order: setLabel sets the basic
 * layout, SetNewSecondComfirm may override it, ConfirmAppId names the product, and only then is
 * the exposure logged. Nothing about the purchase is stored here except the analytics id and the
 * wait on a running order, so the methods read the shared record again when they are called. For
 * an item, a 3D model is made at once but placed by a routine at the end of the frame, and
 * DropCharacter undoes both.
 */
#include "shop/store/SecondConfirmPopup.h"

#include <charconv>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/StoreDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/RovurirediZelectButton.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Tolerates an unassigned reference, as do Enabled and Text, so a layout that lacks one of the
// optional nodes still shows the rest.
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
void Enabled(ui::Label* l, bool on) {
    if (l) l->node().activate(on);
}
void Text(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}
// Writes the shortest decimal text that reads back as the same float, so 4.99f gives "4.99" and
// 6.0f gives "6", with no padding zeros. The price texts are built from it, and no locale affects
// the decimal point.
std::string Number(float v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
// With a start position of 0, rfind tests index 0 and nothing else, so this is a prefix test that
// doesn't search the rest of the id.
bool StartsWith(const std::string& id, std::string_view prefix) {
    return id.rfind(prefix, 0) == 0;
}
bool IsBoardProduct(const std::string& id) {
    return StartsWith(id, InAppData::inScreenHoverboardPrefix[0]) ||
           StartsWith(id, InAppData::inScreenHoverboardPrefix[1]);
}
bool IsCharacterProduct(const std::string& id) {
    return StartsWith(id, InAppData::inAppCharacterPrefix[0]);
}
// The keys that buy the super mystery box are priced by its own offer.
bool ForSuperMysteryBox(const SecondConfirmManager& record) {
    const auto it = Upgrades::upgrades.find(PowerupType::supermysterybox);
    return it != Upgrades::upgrades.end() && !it->second.name.empty() &&
           record.dataName == Strings::Get(it->second.name);
}
}  // namespace

bool SecondConfirmPopup::isInRun() {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value() && UIScreenController::GetTopScreenName() == "IngameUI";
}

// Takes the setting only as a whole: one bad component discards all three and returns the default.
// For example "0, -37.5,0" splits into "0", " -37.5" and "0" and gives {0, -37.5, 0}, while "1,2"
// has two pieces and gives the default.
eng::Vec3 SecondConfirmPopup::VerifySettingOnline(const char* key, eng::Vec3 defaultVal) {
    std::string text;
    if (!OnlineSettings::instance().TryGetValue(key, text)) return defaultVal;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        // The last piece has no comma after it, so it is pushed before the loop ends. A trailing
        // comma therefore adds an empty piece: "1,2," has three pieces and is rejected further
        // down as a bad number.
        const std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces.size() != 3) return defaultVal;
    float v[3];
    for (int i = 0; i < 3; ++i) {
        // from_chars accepts neither leading spaces nor a plus sign, so both are stripped from the
        // copy first.
        std::string p = pieces[static_cast<std::size_t>(i)];
        while (!p.empty() && (p.front() == ' ' || p.front() == '+')) p.erase(0, 1);
        while (!p.empty() && p.back() == ' ') p.pop_back();
        const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v[i]);
        // The end test rejects text left after the number, such as "6x", which from_chars alone
        // would read as 6.
        if (p.empty() || ec != std::errc() || end != p.data() + p.size()) {
            eng::Log::warning(
                std::string("Wrong pos, scale or rotation in Online Setting for the Event element: ") + key +
                " = " + text);
            return defaultVal;
        }
    }
    // Reached only when all three components have parsed, so no element of v is read
    // uninitialized.
    return {v[0], v[1], v[2]};
}

void SecondConfirmPopup::Show() {
    // Cleared first because ConfirmAppId leaves the id alone for types it doesn't handle. Without
    // this, a treasure-key shortfall would be reported under the product of the previous showing.
    appid.clear();
    // Must come before SetNewSecondComfirm, which hides groups and buttons that setLabel has just
    // shown.
    setLabel();
    const SecondConfirmManager& record = SecondConfirmManager::instance();
    if (OnlineSettings::instance().NewSecondConfirm() &&
        (record.confirmType == SecondConfirmType::coins || record.confirmType == SecondConfirmType::keys))
        SetNewSecondComfirm();
    ConfirmAppId();
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(), appid);
    // The first-purchase bonus: its banner above the texts while it runs.
    if (FirstPurchaseBonusManager::isFirstPurchaseBonusActive()) {
        // The background is 70 units taller than in the branch without the bonus (241 against
        // 171), which makes room for the banner.
        if (m_bgFill) m_bgFill->height = 241;
        // The banner is kept between showings; this test stops a second Show from stacking another
        // clone on the first.
        if (!m_firstPurchaseBonusBannerGo && m_centerContent)
            if (const auto tpl = eng::Resources::loadTemplate(bannerTemplate)) {
                m_firstPurchaseBonusBannerGo = &world().clone(*tpl, m_centerContent);
                m_firstPurchaseBonusBannerGo->setName("FirstPurchaseBanner");
                m_firstPurchaseBonusBannerGo->xform().setLocalPosition({3, -45, 0});
                if (auto* w = m_firstPurchaseBonusBannerGo->get<ui::Widget>())
                    w->width = FIRST_PURCHASE_BONUS_BANNER_WIDTH;
                if (auto* b = m_firstPurchaseBonusBannerGo->get<FirstPurchaseBonusCharacterHelper>()) {
                    b->SetTitle(Strings::Get("FIRST_PURCHASE_SECOND_CONFIRM_TITLE"));
                    b->SetArrowPos(55, 236);
                }
            }
    } else {
        if (m_bgFill) m_bgFill->height = 171;
        if (m_firstPurchaseBonusBannerGo) {
            // The bonus may end between two showings, so the banner of an earlier one is removed
            // here. The reference is cleared so that a later Show can build a new one.
            world().destroyNow(*m_firstPurchaseBonusBannerGo);
            m_firstPurchaseBonusBannerGo = nullptr;
        }
    }
}

void SecondConfirmPopup::Hide() {
    UIModelController::ClearTutorialPopup();
    DropCharacter();
}

// Repeats the cleanup of Hide for the case where the node is switched off without Hide being
// called. Running both is harmless, because DropCharacter does nothing to the model once the
// reference is null.
void SecondConfirmPopup::onDisable() {
    // Nothing to clear while the screens shut down.
    if (!UIScreenController::isInstanced() || (eng::Engine::hasCurrent() && eng::Engine::current().hasQuit()))
        return;
    UIModelController::ClearTutorialPopup();
    DropCharacter();
}

void SecondConfirmPopup::DropCharacter() {
    // The pending placement is stopped before its model goes. The name must match the one
    // PositionModelOnSprite gives to startRoutine.
    stopRoutines("DelayPositioning");
    if (eng::Node* m = _limitedCharacter.get()) {
        // Hidden before it is handed to destroy, so the old figure can't be seen beside a new one,
        // whenever the node is actually removed.
        m->activate(false);
        m->world().destroy(*m);
    }
    _limitedCharacter = nullptr;
}

// Sets the texts and visibility for the record's confirmType. The view is reused between showings,
// so each case must switch off what another case may have left on, not just switch on its own
// parts.
void SecondConfirmPopup::setLabel() {
    Shown(goSureButton, false);
    Enabled(labelWeChatHint, false);
    Enabled(desc, false);
    Enabled(packageDesc1, false);
    const SecondConfirmManager& record = SecondConfirmManager::instance();
    const OnlineSettings& s = OnlineSettings::instance();
    switch (record.confirmType) {
        case SecondConfirmType::package: {
            Shown(sure, false);
            Shown(cancelButton, true);
            // The two buy buttons are alternatives and exactly one is shown. For an item,
            // buyButton1 needs both the setting and the game-over screen on top; for a shortfall
            // with payments allowed, the setting alone decides.
            const bool alt = s.PopupToScreen() && UIScreenController::GetTopScreenName() == "GameoverUI";
            Shown(buyButton1, alt);
            Shown(buyButton, !alt);
            AddLimitedCharacter3dElements();
            Shown(itemGroup, true);
            Shown(shortfallGroup, false);
            Shown(coinSplash, false);
            Shown(keySplash, false);
            Shown(treasureKeySplash, false);
            // The callers mark a record with the title "1": a title only when one is given.
            Text(title, record.popupTitle.empty() || record.popupTitle == "1"
                            ? Strings::Get("SECOND_CONFIRM_TITLE")
                            : record.popupTitle);
            Text(packageDesc,
                 Strings::Get("SECONDCONFIRM_DESC", {record.PopupDesc, Number(record.PopupPrice)}));
            // The model's placement follows this sprite. It may be activated after
            // AddLimitedCharacter3dElements has run, because the position isn't read until the end
            // of the frame.
            if (_topSplatSprite) _topSplatSprite->node().activate(true);
            break;
        }
        case SecondConfirmType::coins:
        case SecondConfirmType::keys:
        case SecondConfirmType::treasurekeys: {
            // With payments stopped there is nothing to offer, so the price line (desc1) goes
            // along with the cancel button and only the acknowledgement remains.
            if (s.stopPay()) {
                Shown(sure, true);
                Shown(cancelButton, false);
                Shown(buyButton, false);
                Enabled(desc1, false);
            } else {
                Shown(sure, false);
                Shown(cancelButton, true);
                Shown(buyButton1, s.PopupToScreen());
                Shown(buyButton, !s.PopupToScreen());
                Enabled(desc1, true);
            }
            Shown(itemGroup, false);
            Shown(shortfallGroup, true);
            Shown(coinSplash, record.confirmType == SecondConfirmType::coins);
            Shown(keySplash, record.confirmType == SecondConfirmType::keys);
            Shown(treasureKeySplash, record.confirmType == SecondConfirmType::treasurekeys);
            Enabled(title, true);
            if (_topSplatSprite) _topSplatSprite->node().activate(false);
            // A non-const reference to the same singleton as record, so values read through either
            // name agree.
            SecondConfirmManager& r = SecondConfirmManager::instance();
            if (record.confirmType == SecondConfirmType::coins) {
                // Two steps: getBuy turns the missing amount into the amount to be bought, and
                // getCost prices that amount. Pricing the shortfall directly would skip the first
                // step.
                const float price = r.getCost(r.getBuy(r.notEnoughCoins));
                Text(title, Strings::Get("NOT_ENOUGH_COINS"));
                Text(desc, Strings::Get("NOTENOUGHCOINSDESC", {std::to_string(r.notEnoughCoins)}));
                Text(desc1, Strings::Get("NOTENOUGHCOINSDESC2", {Number(price), r.dataName}));
            } else if (record.confirmType == SecondConfirmType::keys) {
                // The keys' offer line names the keys the top-up brings.
                const int amount = r.getBuy(r.notEnoughKeys);
                Text(title, Strings::Get("NOT_ENOUGH_KEYS"));
                Text(desc, Strings::Get("NOTENOUGHKEYSDESC2", {std::to_string(r.notEnoughKeys)}));
                Text(desc1,
                     Strings::Get("NOTENOUGHKEYSDESC", {Number(r.getCost(amount)), std::to_string(amount)}));
            } else {
                const float price = r.getCost(r.getBuy(r.notEnoughTreasureKeys));
                Text(title, Strings::Get("NOT_ENOUGH_TREASURE_KEYS"));
                Text(desc,
                     Strings::Get("NOTENOUGH_TREASURE_KEYSDESC2", {std::to_string(r.notEnoughTreasureKeys)}));
                Text(desc1, Strings::Get("NOTENOUGH_TREASURE_KEYSDESC", {Number(price), r.dataName}));
            }
            break;
        }
        default:
            break;
    }
}

// Turns the layout made by setLabel into a pointer to the shop, hiding the shortfall texts and
// both buy buttons. Show calls it for coins or keys only, which is why any type other than coins
// gets the keys text here.
void SecondConfirmPopup::SetNewSecondComfirm() {
    Shown(goSureButton, true);
    Shown(shortfallGroup, false);
    Shown(buyButton, false);
    Shown(buyButton1, false);
    Enabled(labelWeChatHint, true);
    Text(labelWeChatHint,
         Strings::Get(SecondConfirmManager::instance().confirmType == SecondConfirmType::coins
                          ? "NEW_SECOND_COMFIRM_0"
                          : "NEW_SECOND_COMFIRM_1"));
}

// Works out the name under which this showing is reported. Boards and characters use their enum
// name, or an empty text if the enum has none; other products go through EventLog::GetProduct. It
// writes only the popup's own appid and leaves record.appid, which ClickBuy buys from, untouched.
void SecondConfirmPopup::ConfirmAppId() {
    const SecondConfirmManager& record = SecondConfirmManager::instance();
    PlayerInfo& p = PlayerInfo::Instance();
    InAppManager& manager = InAppManager::Instance();
    switch (record.confirmType) {
        case SecondConfirmType::package:
            if (IsBoardProduct(record.appid))
                appid = std::string(Tovrik::Common::EnumToName(record.boardName).value_or(""));
            else if (IsCharacterProduct(record.appid))
                appid = std::string(Tovrik::Common::EnumToName(record.characterName).value_or(""));
            else
                appid = EventLog::GetProduct(record.appid);
            break;
        case SecondConfirmType::coins:
            // The lookup takes a total, not the shortfall: with 300 coins owned and 200 missing it
            // is asked for 500. ClickBuy builds the same sum, so the reported and the purchased
            // product agree while the balance is unchanged.
            appid = EventLog::GetProduct(manager.GetPurchaseProductId(
                record.notEnoughCoins + p.amountOfCoins(), InAppData::DataType::Coin));
            break;
        case SecondConfirmType::keys:
            // For the super mystery box a fixed amount replaces the sum of shortfall and balance.
            // The same value stands in ClickBuy, and the two have to change together.
            appid = EventLog::GetProduct(manager.GetPurchaseProductId(
                ForSuperMysteryBox(record) ? 48 : record.notEnoughKeys + p.amountOfKeys(),
                InAppData::DataType::Key));
            break;
        default:
            break;
    }
}

// Returns null when no ancestor carries a stage. Both callers test for that and then leave the
// model unplaced.
UIModelStage* SecondConfirmPopup::Stage() {
    return node().findInParents<UIModelStage>(true);
}

// Resets the local transform after reparenting, so whatever offset, rotation or scale the model
// came with has no effect under the anchor. Returns the same node it was given.
eng::Node& SecondConfirmPopup::PlaceModelUnderAnchor(eng::Node& model, eng::Node& anchor, int layer) {
    HTransformUtil::SetLayerRecursively(model, layer);
    model.setParent(&anchor, false);
    model.xform().setLocalPosition({0, 0, 0});
    model.xform().setLocalRotation(eng::Quat::euler(0, 0, 0));
    model.xform().setLocalScale({1, 1, 1});
    return model;
}

// Builds the figure shown beside an item. Any earlier one is dropped first, so repeated calls
// leave at most one. Each failure (no catalogue row, no stage, no model) returns early and leaves
// the confirmation usable without a figure.
void SecondConfirmPopup::AddLimitedCharacter3dElements() {
    UIModelController::ClearTutorialPopup();
    // Always the same showcase character beside an item.
    const Characters::CharacterType character = Characters::CharacterType::facebookRewardCharacter01;
    DropCharacter();
    const std::optional<Characters::Model> row = Characters::Find(character);
    if (!row) {
        eng::Log::error(std::string("Limited character name is not accurate from Online Setting! : ") +
                        std::string(Tovrik::Common::EnumToName(character).value_or("41")));
        return;
    }
    // The popup's model stage stands in for the shared popup anchor and its camera layer.
    UIModelStage* stage = Stage();
    if (!stage || !stage->stage) return;
    eng::Node* made = nullptr;
    // The callback writes to a local captured by reference and the result is read right after the
    // call, so this depends on the factory answering before it returns. Without a factory, made
    // stays null and the warning below is logged.
    if (CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance())
        factory->GetEventScreenModel(std::string(row->modelName), 0, [&made](eng::Node* m) { made = m; });
    _limitedCharacter = made;
    if (!made) {
        eng::Log::warning("Can not instantiate limited character from Online Settings");
        return;
    }
    PlaceModelUnderAnchor(*made, *stage->stage, stage->stage->layer());
    made->activate(false);  // shown once placed
    stage->SetShown(true);
    // The three settings are read independently: a damaged rotation falls back to its own default
    // while a valid offset or scale still applies.
    const eng::Vec3 offset =
        VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_POSITION_OFFSET, LIMITED_CHAR_POSITION_OFFSET);
    const eng::Vec3 rotation =
        VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_ROTATION, LIMITED_CHAR_ROTATION);
    const eng::Vec3 scale = VerifySettingOnline(ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, LIMITED_CHAR_SCALE);
    if (_topSplatSprite) PositionModelOnSprite(*_topSplatSprite, *made, offset, rotation, scale);
}

// The routine is given a name so that DropCharacter can stop it. It receives Refs, not raw
// references, because the widget or the model may be destroyed before the frame ends. The
// const_cast is there only to build the Ref.
void SecondConfirmPopup::PositionModelOnSprite(const ui::Widget& tracker, eng::Node& objectToPosition,
                                               eng::Vec3 positionOffset, eng::Vec3 newRotation,
                                               eng::Vec3 newScale) {
    startRoutine(DelayPositioning(eng::Ref<ui::Widget>(const_cast<ui::Widget&>(tracker)),
                                  eng::Ref<eng::Node>(objectToPosition), positionOffset, newRotation, newScale),
                 "DelayPositioning");
}

eng::Routine SecondConfirmPopup::DelayPositioning(eng::Ref<ui::Widget> tracker,
                                                  eng::Ref<eng::Node> objectToPosition,
                                                  eng::Vec3 positionOffset, eng::Vec3 newRotation,
                                                  eng::Vec3 newScale) {
    // Waits until the frame's other changes have been made, among them the activation of the
    // tracker sprite in setLabel.
    co_yield eng::EndOfFrame{};
    ui::Widget* t = tracker.get();
    eng::Node* object = objectToPosition.get();
    UIModelStage* stage = Stage();
    // Everything is looked up after the wait and tested again, since any of the three may have
    // gone in the meantime.
    if (!t || !object || !stage) co_return;
    // Over the tracker's place in the layout, the offset in the popup's units, the scale in the
    // figure's.
    stage->Place(*object, *t, positionOffset, newRotation, newScale * FIGURE_UNIT);
}

void SecondConfirmPopup::onPurcharseSuccessed() {
    UIScreenController::ClosePopup();
}

// Called once a shortfall's order has started. Without carrier billing the popup closes. With it,
// the popup closes only if the third-party coin shop exists and the user isn't an SMS user; in the
// other cases it stays open.
void SecondConfirmPopup::ClosingRule() {
    // With carrier billing the payment page is the popup's own: it stays until the answer.
    if (!OnlineSettings::instance().IsTelecomPay() ||
        (StoreDataManager::hasCoinShopForThirdPay() && !Corvala::isSmsUser()))
        UIScreenController::ClosePopup();
}

PurchaseOrder SecondConfirmPopup::BuyPackage(const std::string& title) {
    SecondConfirmManager& record = SecondConfirmManager::instance();
    // A board or a character answers its buyer through the purchase handler, which takes the record's
    // callbacks: a cancel after that must not tell the buyer a second time.
    if (IsBoardProduct(record.appid) && record.btnActivateItemButton)
        // From the wardrobe: the recorded board button hears the answer, if it is still there.
        return PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(
            record.boardName,
            [button = record._rovurirediZelectButton](bool theme, int themeIndex) {
                // The weak reference is captured by value and locked only when the answer arrives.
                // If the wardrobe has been closed by then, the answer is dropped without touching
                // the old button.
                if (auto alive = button.lock()) (*alive)->PurchaseSuccessful(theme, themeIndex);
            },
            [button = record._rovurirediZelectButton] {
                if (auto alive = button.lock()) (*alive)->PurchaseFailure();
            });
    if (IsBoardProduct(record.appid))
        return PurchaseHandler::Instance().StartPurchaseHoverboardWithInapp(
            record.boardName, std::exchange(record.mSuccessCallBack, nullptr),
            std::exchange(record.mFailureAction, nullptr));
    if (IsCharacterProduct(record.appid) && record.btnBuyInCharactersAdPopup) {
        // The limited character offer names its own product: the store is asked for that product at
        // the price this popup shows.
        auto success = std::exchange(record.mSuccessCallBack, nullptr);
        auto failure = std::exchange(record.mFailureAction, nullptr);
        return InAppManager::Instance().BuyExpiredLimitedCharacter(
            record.appid,
            {[success](const std::string&) {
                 // Adapts two callback shapes: the store reports a product id, which is ignored
                 // here, while the record's callback expects a theme flag and an index, for which
                 // false and 0 are passed.
                 if (success) success(false, 0);
             },
             [failure] {
                 if (failure) failure();
             }},
            festival::ProductPrice(record.appid));
    }
    if (IsCharacterProduct(record.appid))
        return PurchaseHandler::Instance().StartPurchaseCharacterWithInapp(
            record.characterName, std::exchange(record.mSuccessCallBack, nullptr),
            std::exchange(record.mFailureAction, nullptr));
    return record.ConfirmPurchase(title);
}

// Starts the purchase and watches its order. An order that fails at once is cancelled directly and
// never watched; any other is handed to wait_, so the failure handling runs on one path or the
// other, not on both.
void SecondConfirmPopup::ClickBuy() {
    if (Corvala::Version_CU()) {
        ClickOnGoToShopButton();
        return;
    }
    // Logged before the waiting test, so a tap made while an order is pending still counts as a
    // click although it buys nothing.
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), appid);
    if (wait_.Waiting()) return;  // the waiting order answers for every tap
    InAppManager::buyFromSecondConfirm = true;
    SecondConfirmManager& record = SecondConfirmManager::instance();
    PlayerInfo& p = PlayerInfo::Instance();
    PurchaseOrder order;
    order.state = PurchaseOrder::State::Failed;
    switch (record.confirmType) {
        case SecondConfirmType::package:
            order = BuyPackage(record.PopupDesc);
            break;
        case SecondConfirmType::coins:
        case SecondConfirmType::keys:
        case SecondConfirmType::treasurekeys: {
            // A product id already in the record is kept. It is looked up from the balance only
            // when empty, and the result is written back to the record, where ConfirmPurchase can
            // use it.
            if (record.appid.empty()) {
                InAppManager& m = InAppManager::Instance();
                if (record.confirmType == SecondConfirmType::coins)
                    record.appid = m.GetPurchaseProductId(record.notEnoughCoins + p.amountOfCoins(),
                                                          InAppData::DataType::Coin)
                                       .value_or("");
                else if (record.confirmType == SecondConfirmType::keys)
                    record.appid =
                        m.GetPurchaseProductId(
                             ForSuperMysteryBox(record) ? 48 : record.notEnoughKeys + p.amountOfKeys(),
                             InAppData::DataType::Key)
                            .value_or("");
            }
            // The keys of a waiting item are announced by the order's own delivery (ConfirmPurchase),
            // never when the purchase starts. A shortfall's purchase is titled by the item it is for.
            order = record.ConfirmPurchase(record.dataName);
            // An immediate failure skips this, so the popup is still open when the cancellation
            // below runs.
            if (order.state != PurchaseOrder::State::Failed) ClosingRule();
            break;
        }
        default:
            return;
    }
    if (order.state == PurchaseOrder::State::Failed) {
        onPurcharseFailed();
        return;
    }
    // Copied now because the record is shared and may describe another purchase by the time the
    // order is answered.
    const bool item = record.confirmType == SecondConfirmType::package;
    // One handler for this order, however often buy is tapped: a failure cancels once.
    wait_.Watch(order, [this, item](PurchaseWait::Outcome outcome, const PurchaseOrder&) {
        if (outcome == PurchaseWait::Outcome::Failed)
            onPurcharseFailed();
        else if (outcome == PurchaseWait::Outcome::Delivered && item &&
                 UIScreenController::GetCurrentPopupName() == "NotEnoughCurrencyPopup")
            UIScreenController::ClosePopup();
    });
}

// Cancels the pending purchase unless the hoverboard popup is the current one; in that case the
// record is left as it is.
void SecondConfirmPopup::onPurcharseFailed() {
    if (UIScreenController::GetCurrentPopupName() != "HoverboardPopup") ClickCancel();
}

void SecondConfirmPopup::ClickCancel() {
    SecondConfirmManager::instance().ClickCancel();
}

// Closes the confirmation and, if another popup is queued behind it, that one too, so the coin
// shop isn't held up. During a run or a pause the shop is queued as a popup over the game;
// elsewhere it is pushed as a screen of its own.
void SecondConfirmPopup::ClickOnGoToShopButton() {
    UIScreenController::ClosePopup();
    if (UIScreenController::HasPopupInQueue()) UIScreenController::ClosePopup();
    const std::string top = UIScreenController::GetTopScreenName();
    if (UIScreenController::Instance() && (top == "IngameUI" || top == "PauseUI")) {
        UIScreenController::QueuePopup(CoinScreen::COINS_POPUP);
        // Set only on the in-game path, together with the queued popup.
        CoinScreen::isPopupInGameForHoverboard = true;
    } else {
        UIScreenController::PushScreen(CoinScreen::COINS_SCREEN);
    }
}

// Leads away from the confirmation to the place that fits the record. Popups are closed first; the
// record is read afterwards because it is independent of the view. Treasure keys have no
// destination, so for them closing is all that happens.
void SecondConfirmPopup::GoToScreen() {
    UIScreenController::ClosePopup();
    if (UIScreenController::HasPopupInQueue()) UIScreenController::ClosePopup();
    SecondConfirmManager& record = SecondConfirmManager::instance();
    switch (record.confirmType) {
        case SecondConfirmType::package:
            // The wardrobe opens on the item of the pending purchase, unless the purchase came from the
            // wardrobe's own button: the player is there already.
            if (IsBoardProduct(record.appid)) {
                if (record.btnActivateItemButton) break;
                // The flags are static and are set before the push, so the new screen finds them
                // when it opens.
                BoardScreen::forceCenterOnGameOverBoard = true;
                CharacterScreen::foreRefreshCharacters = true;
                UIScreenController::PushScreen("BoardScreen");
            } else if (IsCharacterProduct(record.appid)) {
                if (record.btnActivateItemButton) break;
                CharacterScreen::forceOnGameOverCharacter = true;
                // Called for its effect, as the result isn't used; it comes before the push like
                // the flag above.
                CharactersAdManager::getPreCharacterName();
                UIScreenController::PushScreen("CharacterScreen");
            } else
                UIScreenController::PushScreen("UpgradesUI_shop");
            break;
        case SecondConfirmType::coins:
            // During a run the purchase is offered directly, for the same total of shortfall and
            // balance as in ClickBuy, instead of through the coin popup.
            if (UIScreenController::GetTopScreenName() == "IngameUI")
                InAppManager::Instance().SetupNativePopup(
                    record.notEnoughCoins + PlayerInfo::Instance().amountOfCoins(), record.dataName,
                    InAppData::DataType::Coin);
            else
                UIScreenController::QueuePopup(CoinScreen::COINS_POPUP);
            break;
        case SecondConfirmType::keys:
            UIScreenController::QueuePopup(CoinScreen::COINS_POPUP);
            break;
        default:
            break;
    }
}

void SecondConfirmPopup::onDestroy() {
    // The watch handler captures this, so it must be released before the script goes; a late store
    // answer would otherwise call into a destroyed object.
    wait_.Cancel();
    // The stage destroys the character with itself.
    _limitedCharacter = nullptr;
}

// After a clone, each pointer still refers to the source's nodes and is replaced by its
// counterpart in the copy. A new widget or node field must be added here as well as in
// registerType, or the copy would drive the original's view. The banner and the character are left
// out because they are made at run time.
void SecondConfirmPopup::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l : {&title, &desc, &desc1, &packageDesc, &packageDesc1, &labelWeChatHint})
        *l = map.map(*l);
    for (eng::Node** n :
         {&shortfallGroup, &itemGroup, &coinSplash, &keySplash, &treasureKeySplash, &cancelButton, &buyButton,
          &buyButton1, &sure, &goGoToShopButton, &goSureButton, &m_centerContent})
        *n = map.map(*n);
    _topSplatSprite = map.map(_topSplatSprite);
    m_bgFill = map.map(m_bgFill);
}

// Registers each reference that remapReferences handles, plus the banner's template path, as a
// field of the type. Run-time state such as appid and wait_ is deliberately absent.
void SecondConfirmPopup::registerType() {
    using T = SecondConfirmPopup;
    eng::TypeRegistry::add<T>("SecondConfirmPopup",
                              {ENG_FIELD(T, title),           ENG_FIELD(T, desc),
                               ENG_FIELD(T, desc1),           ENG_FIELD(T, packageDesc),
                               ENG_FIELD(T, packageDesc1),    ENG_FIELD(T, shortfallGroup),
                               ENG_FIELD(T, itemGroup),       ENG_FIELD(T, coinSplash),
                               ENG_FIELD(T, keySplash),       ENG_FIELD(T, treasureKeySplash),
                               ENG_FIELD(T, cancelButton),    ENG_FIELD(T, buyButton),
                               ENG_FIELD(T, buyButton1),      ENG_FIELD(T, sure),
                               ENG_FIELD(T, _topSplatSprite), ENG_FIELD(T, goGoToShopButton),
                               ENG_FIELD(T, labelWeChatHint), ENG_FIELD(T, goSureButton),
                               ENG_FIELD(T, m_centerContent), ENG_FIELD(T, m_bgFill),
                               ENG_FIELD(T, bannerTemplate)});
}
