/*
 * Fills and lays out the payment popup, which shows what is being bought, the price under each
 * payment method and the buttons that start the purchase. Show runs setLabel, which works out
 * amount and cost from the SecondConfirmManager record and then arranges the buttons by price, SMS
 * support, WeChat and any special payment. Each pay button writes Globals::ThirddPayType before it
 * calls StartPurchase, which places the order and watches it. A failed order comes back through
 * onPurcharseFailed into ClickCancel, the same path as the player's own close. The shared record
 * outlives a showing, so its product, price and flags carry over between calls.
 */
#include "shop/store/PaymentMethods.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/SecondConfirmPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeButton.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {
// Every step goes out under the same event type and name, so the detail text alone tells the steps
// apart.
void Funnel(const char* detail) {
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", detail);
}
// Accepts null, so the layout code below can run with a button or group that is not wired.
void Shown(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// Closes the popup that shows the methods while it is the one on screen (a failure's cancel may come
// after it closed).
void ClosePopupIfShown() {
    if (UIScreenController::GetCurrentPopupName() == "NotEnoughCurrencyPopup") UIScreenController::ClosePopup();
}
// A missing node counts as hidden, so layout that depends on a button is skipped when that button
// is not wired.
bool Visible(const eng::Node* n) {
    return n && n->isActiveSelf();
}
bool WeChatInstalled() {
    return Corvala::IsInstall(Corvala::WEIXIN, false);
}
// The keys that buy the super mystery box are sold by a pack of their own.
bool ForSuperMysteryBox(const SecondConfirmManager& record) {
    // The match is by displayed text: the record's dataName has to equal the upgrade's name as
    // Strings gives it now. A missing entry or an empty name gives false, and the normal amounts
    // are then used.
    const auto it = Upgrades::upgrades.find(PowerupType::supermysterybox);
    return it != Upgrades::upgrades.end() && !it->second.name.empty() &&
           record.dataName == Strings::Get(it->second.name);
}
// The number goes through FloatText, so 22.5 is shown as "22.5" and 30 as "30", without trailing
// zeros.
std::string Yuan(float v) {
    return Strings::Get("YUAN", {paychannels::FloatText(v)});
}
}  // namespace

// ---- the special payment's label ----

void TheSpecialBuyHelper::LoadInfos(int payT, float cost, float discount) {
    // A discount is a factor on the price, and exactly 1 means full price, which hides the badge.
    // The label shows the factor times ten: 0.75 gives "7.5".
    if (discountContainer) discountContainer->activate(discount != 1.0f);
    if (discount != 1.0f && dicountLbl)
        dicountLbl->text =
            Strings::Get("SECONDCONFIRMPOPUP1_DISCOUNTT", {paychannels::FloatText(discount * 10)});
    const char* name = nullptr;
    const char* logo = nullptr;
    // Picks the text key and the logo together, so that the two cannot disagree. The three
    // payments of the first case share one generic look.
    switch (payT) {
        case PAY_JINLI:
        case PAY_ANZHI:
        case PAY_MI:
            name = "PAY_METHOD_DISCOUNT", logo = "logo_sumbar";
            break;
        case TheSpecialBuyHelper::PAY_HALVEX:
            name = "PAY_METHOD_HALVEX", logo = "logo_halvex";
            break;
        case PAY_VIRAVEV:
            name = "PAY_METHOD_MIDASHI", logo = "logo_midashi";
            break;
        default:
            return;  // an unknown payment keeps what the button showed
    }
    // Reached only for a known payment, so name and logo are both set here. The price shown is
    // already reduced: a cost of 30 with a discount of 0.75 reads 22.5.
    if (buyLogo) buyLogo->spriteName = logo;
    if (buyNameAndPrice)
        buyNameAndPrice->text = Strings::Get(std::string_view(name), {Yuan(cost * discount)});
}

// Swaps each wired pointer through the clone map, so that a copy of the button drives its own
// widgets and not those of the node it was copied from. A new wired field needs a line here and
// one in registerType.
void TheSpecialBuyHelper::remapReferences(const eng::CloneMap& map) {
    buyLogo = map.map(buyLogo);
    buyNameAndPrice = map.map(buyNameAndPrice);
    discountContainer = map.map(discountContainer);
    dicountBg = map.map(dicountBg);
    dicountLbl = map.map(dicountLbl);
}

void TheSpecialBuyHelper::registerType() {
    using T = TheSpecialBuyHelper;
    eng::TypeRegistry::add<T>("TheSpecialBuyHelper", {ENG_FIELD(T, buyLogo), ENG_FIELD(T, buyNameAndPrice),
                                                      ENG_FIELD(T, discountContainer),
                                                      ENG_FIELD(T, dicountBg), ENG_FIELD(T, dicountLbl)});
}

// ---- the payment methods ----

bool PaymentMethods::Wanted() {
    // This confirmType belongs to the payment configuration and is unrelated to the record's
    // SecondConfirmType. Without a configuration the answer is false.
    const ThirdPaymentStruct* t = ThirdPaymentManager::thirdPayment();
    return t && t->confirmType == 2;
}

float PaymentMethods::DiscountRate() {
    const ThirdPaymentStruct* t = ThirdPaymentManager::thirdPayment();
    if (!t) return 1.0f;  // family mode: no configuration, full price
    // The result is a factor on the price. While the player counts as a first-time buyer the
    // configuration's firstDiscount applies, afterwards its regular discount.
    return PlayerInfo::Instance().Purchases().IsFirstPayBuyThirdPayment() ? t->firstDiscount : t->discount;
}

// Keeps the outline 10 higher than the background, so a height of 210 gives an outline of 220.
// Callers pass the background's height only.
void PaymentMethods::Sizes(float height) {
    if (backgroundSprit) backgroundSprit->height = static_cast<int>(height);
    if (outlineSprit) outlineSprit->height = static_cast<int>(height + 10);
}

void PaymentMethods::Widths(int background, int outline) {
    if (backgroundSprit) backgroundSprit->width = background;
    if (outlineSprit) outlineSprit->width = outline;
}

// Moves a button vertically and resets its z to 0. The x stays the button's own unless a column
// node is given, whose x is then taken over.
void PaymentMethods::Place(eng::Node* button, float y, const eng::Node* column) {
    if (!button) return;
    const float x = (column ? column : button)->xform().localPosition().x;
    button->xform().setLocalPosition({x, y, 0});
}

// Index 0 is WeChat, 1 Alipay and 2 SMS. An index outside the wired list gives null, which Shown,
// Visible and Place accept.
eng::Node* PaymentMethods::Button(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < threeButtons.size()
               ? threeButtons[static_cast<std::size_t>(i)]
               : nullptr;
}

bool PaymentMethods::RememberedUsable() const {
    // The stored types count from 1: 1 is WeChat, which must still be installed, and 2 is Alipay,
    // which needs no such check. While shouldShowSecondConfirmIfFail is set the shortcut is off,
    // and the player gets the list of methods instead of the remembered one alone.
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    return ((last == 1 && WeChatInstalled()) || last == 2) &&
           !SecondConfirmManager::instance().shouldShowSecondConfirmIfFail;
}

bool PaymentMethods::SpecialPay() const {
    const ThirdPaymentStruct* t = ThirdPaymentManager::thirdPayment();
    // A true result also tells callers that the configuration exists and that payType has a first
    // entry. They use thirdPayment() and payType.front() afterwards without checking again.
    return t && !t->payType.empty() && ThirdPaymentManager::TheSpecialPay() != 0;
}

void PaymentMethods::Show() {
    // Clears a failure left from an earlier showing; otherwise ClickCancel would take the player's
    // next close for a failed purchase and not log it.
    isPerchaseFaied = false;
    UIModelController::ClearTutorialPopup();
    setLabel();
    Shown(coinSplash, false);
}

void PaymentMethods::Hide() {
    // The model is only deactivated here, not destroyed. The reference is empty when no model was
    // built or when the stage was missing.
    if (eng::Node* m = container5Model.get()) m->activate(false);
}

void PaymentMethods::SetupCharacter() {
    SetupCharacterModel({-20, -40, 0}, {0, -130, 0}, {17, 17, 17});
}

void PaymentMethods::SetupCharacterModel(eng::Vec3 positionOffset, eng::Vec3 rotationOffset,
                                         eng::Vec3 characterScale) {
    CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance();
    // The factory builds by the catalogue's model name of the showcase character.
    const auto row = Characters::Find(Characters::CharacterType::facebookRewardCharacter01);
    eng::Node* made = nullptr;
    // The callback writes into a local variable that is read right after the call, so this relies
    // on the factory answering before it returns. A null factory or a missing catalogue row leaves
    // it null and ends in the warning below.
    if (factory && row) factory->GetSecondConfirmModel(std::string(row->modelName), [&made](eng::Node* m) { made = m; });
    container5Model = made;
    if (!made) {
        eng::Log::warning("Can not instantiate limited character from Online Settings");
        return;
    }
    // The popup's model stage stands in for the shared popup anchor and its camera layer.
    UIModelStage* stage = node().findInParents<UIModelStage>(true);
    if (!stage || !stage->stage) {
        // Without a stage there is nowhere to stand the model, so it is destroyed at once. The
        // reference is cleared with it, so that Hide finds nothing to deactivate.
        made->world().destroyNow(*made);
        container5Model = nullptr;
        return;
    }
    SecondConfirmPopup::PlaceModelUnderAnchor(*made, *stage->stage, stage->stage->layer());
    made->activate(false);  // shown once placed
    stage->SetShown(true);
    if (modelBg) PlaceModel(*modelBg, *made, positionOffset, characterScale, rotationOffset);
}

// Takes the scale before the rotation, while SetupCharacterModel and ResetTransform take the
// rotation first. All of them are Vec3, so swapped arguments would still compile.
void PaymentMethods::PlaceModel(eng::Node& modelHost, eng::Node& modelToPosition, eng::Vec3 offset,
                                eng::Vec3 scale, eng::Vec3 rotation) {
    // The routine gets references and not plain pointers, because host and model may be destroyed
    // while it waits.
    startRoutine(DelayPositioning(eng::Ref<eng::Node>(modelHost), eng::Ref<eng::Node>(modelToPosition), offset,
                                  scale, rotation),
                 "DelayPositioning");
}

eng::Routine PaymentMethods::DelayPositioning(eng::Ref<eng::Node> modelHost, eng::Ref<eng::Node> modelToPosition,
                                              eng::Vec3 offset, eng::Vec3 scale, eng::Vec3 rotation) {
    // Placement is put off to the end of the frame, so the host's position is read after the
    // frame's other changes to it. Host and model are looked up again afterwards, and the routine
    // ends quietly if either is gone.
    co_yield eng::EndOfFrame{};
    eng::Node* host = modelHost.get();
    eng::Node* model = modelToPosition.get();
    UIModelStage* stage = node().findInParents<UIModelStage>(true);
    const ui::Widget* guide = host ? host->get<ui::Widget>() : nullptr;
    if (!model || !guide || !stage) co_return;
    // The host's point on the stage, then the offset, turn and size.
    stage->Place(*model, *guide, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    // Place has put the model at the host's point with neutral values. That position is passed
    // back in, so that the offset is added to it. The given scale is a design size and is
    // multiplied by both units, while the offset is used as it stands.
    ResetTransform(*model, model->xform().position(), offset, rotation, scale * FIGURE_UNIT * stage->modelUnit);
}

void PaymentMethods::ResetTransform(eng::Node& trans, eng::Vec3 newPosition, eng::Vec3 positionOffset,
                                    eng::Vec3 newRotation, eng::Vec3 newScale) {
    // The order matters: the position is set first and the offset is then added in the parent's
    // local space. Setting the position afterwards would wipe the offset out.
    trans.xform().setPosition(newPosition);
    trans.xform().setLocalPosition(trans.xform().localPosition() + positionOffset);
    trans.xform().setLocalRotation(eng::Quat::euler(newRotation.x, newRotation.y, newRotation.z));
    trans.xform().setLocalScale(newScale);
}

void PaymentMethods::DisableContainer(eng::Node* containerAnchor, eng::Node* containerModel) {
    if (containerAnchor) containerAnchor->activate(false);
    if (containerModel) containerModel->activate(false);
}

void PaymentMethods::SetLayerRecursively(eng::Node& target, int layer) {
    HTransformUtil::SetLayerRecursively(target, layer);
}

void PaymentMethods::onPurcharseSuccessed() {
    UIScreenController::ClosePopup();
}

// Rebuilds the whole popup in passes that depend on their order: base texts, then amount and cost
// from the record, the button layout, the Alipay row, the prices, and last the special payment,
// which overrides the layout. The method labels are set afresh before prices are appended, so
// repeated calls do not pile prices up.
void PaymentMethods::setLabel() {
    if (desc1) desc1->node().activate(false);
    // Zero stands for "no price known". It clears the previous showing's price, and the price pass
    // below leaves the labels without an amount if it is still zero.
    cost = 0;
    for (ui::Sprite* bg : {discountBg1, discountBg2})
        if (bg) bg->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    for (ui::Label* l : {discountLabel2, discountLabel3}) {
        if (!l) continue;
        l->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
        l->text =
            Strings::Get("SECONDCONFIRMPOPUP1_DISCOUNTT", {paychannels::FloatText(DiscountRate() * 10)});
    }
    if (payType_Message1) payType_Message1->text = Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE");
    if (payType1_Weixin1) payType1_Weixin1->text = Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE2");
    if (payType2_Zhifubao1) payType2_Zhifubao1->text = Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE1");
    Shown(goButtonOtherPayTypes, false);

    SecondConfirmManager& record = SecondConfirmManager::instance();
    PlayerInfo& p = PlayerInfo::Instance();
    std::string line;
    // While the first revive is offered the popup tells of it in place of an amount and a price.
    const bool firstRevive = record.confirmType == SecondConfirmType::revive && Game::shouldShowFirstRevive;
    Shown(descriptionGroup, !firstRevive);
    Shown(reviveGroup, firstRevive);
    if (title) title->setEnabled(!firstRevive);
    if (firstRevive && firstRevivedesc)
        firstRevivedesc->text = Strings::Get("NOTENOUGHKEYS_FIRSTREVIVE_DESC1");
    // The first revive is sent to the default case as none, where it breaks out at once. The line
    // stays empty and cost stays 0, so no price appears on the buttons.
    switch (firstRevive ? SecondConfirmType::none : record.confirmType) {
        case SecondConfirmType::package:
            line = record.PopupDesc;
            cost = record.PopupPrice;
            break;
        case SecondConfirmType::coins: {
            // The amount shown and priced is what getBuy returns for the shortfall, not the
            // shortfall itself.
            const int amount = record.getBuy(record.notEnoughCoins);
            line = Strings::Get("COIN", {std::to_string(amount)});
            cost = record.getCost(amount);
            break;
        }
        case SecondConfirmType::keys:
        case SecondConfirmType::revive: {
            // Only a keys purchase can be for the super mystery box. A revive shares this case but
            // goes on to the normal amount.
            if (record.confirmType == SecondConfirmType::keys && ForSuperMysteryBox(record)) {
                // The super mystery box's keys have a pack of their own: 50 keys for 30 yuan.
                line = Strings::Get("KEY", {"50"});
                cost = 30;
                break;
            }
            const int amount = record.getBuy(record.notEnoughKeys);
            line = Strings::Get("KEY", {std::to_string(amount)});
            cost = record.getCost(amount);
            break;
        }
        default:
            if (firstRevive) break;
            // For the remaining types the record's product id gives both amount and price. An id
            // without a profile leaves the line empty and cost at 0.
            if (const InAppProfile* pr = InAppData::inAppData.get(record.appid)) {
                line = pr->type == InAppData::DataType::Coin
                           ? Strings::Get("COIN", {std::to_string(pr->amountOfCoins)})
                           : Strings::Get("KEY", {std::to_string(pr->amountOfKeys)});
                cost = pr->nPrice;
            }
            break;
    }
    (void)p;
    if (title && !firstRevive) title->text = line;
    // Reads cost, so it has to follow the switch. The literal 30 and 50 repeat the pack's price
    // and size from the keys case, and StartPurchase asks for 50 as well; all three places must
    // change together.
    if (desc && !firstRevive)
        desc->text = record.confirmType == SecondConfirmType::keys && ForSuperMysteryBox(record)
                         ? Strings::Get("NOTENOUGHKEYSDESC", {"30", "50"})
                         : Strings::Get("PRICE") + Yuan(cost);
    if (desc1 && !firstRevive) desc1->text = Strings::Get("CHEAPER_TIP");

    eng::Node* const wechat = Button(0);
    eng::Node* const alipay = Button(1);
    eng::Node* const sms = Button(2);
    const bool installed = WeChatInstalled();
    // In these channels the first button stands for the channel's own payment. Its label is
    // changed here, and ClickWeiXinPay picks the matching pay type by the same two checks.
    if (Corvala::Version_Halvex() || Corvala::Version_QQ()) {
        Shown(threeButtonObject, true);
        Shown(wechat, true);
        Shown(alipay, true);
        Place(wechat, 17.5f);
        Place(alipay, -40);
        if (payType1_Weixin1)
            payType1_Weixin1->text =
                Strings::Get(Corvala::Version_Halvex() ? "PAYMENT_HALVEX" : "PAYMENT_VIRAVEV");
    } else if (ThirdPaymentManager::thirdPayment()) {
        Shown(threeButtonObject, true);
        // Shrinks the popup to the method used last. The stored type counts from 1, so type 2
        // shows Button(1), Alipay, in the top place. It is called only after RememberedUsable,
        // which limits the type to 1 or 2. The link to the other methods leads to
        // OnClickOtherPayTypes.
        auto rememberedAlone = [&] {
            Sizes(210);
            Shown(goButtonOtherPayTypes, true);
            for (eng::Node* b : threeButtons) Shown(b, false);
            const int last = p.Purchases().thirdLastPayType();
            eng::Node* only = Button(last - 1);
            Shown(only, true);
            Place(only, 17.5f);
        };
        // SMS is offered only below 60: a price of 59 shows the button, 60 does not. The full
        // three-button layout is set first, and one of the two cases after it then narrows it
        // down.
        if (Corvala::isSupportSms && cost < 60) {
            Widths(266, 275);
            Sizes(300);
            for (eng::Node* b : threeButtons) Shown(b, true);
            Place(wechat, 17.5f);
            Place(alipay, -40);
            Place(sms, -120);
            if (RememberedUsable()) {
                rememberedAlone();
            } else if (!installed) {
                // Without WeChat the others move up: Alipay takes the top place and SMS goes from
                // -120 to -60. Clearing the flag lets RememberedUsable accept Alipay again at the
                // next showing.
                Sizes(255);
                Shown(wechat, false);
                Place(alipay, 17.5f);
                Place(sms, -60);
                record.shouldShowSecondConfirmIfFail = false;
            }
        } else {
            // Two-button layout, for a price of 60 or more or when SMS is not supported.
            Sizes(255);
            Shown(sms, false);
            Shown(wechat, true);
            Shown(alipay, true);
            Place(wechat, 17.5f);
            Place(alipay, -40);
            if (RememberedUsable()) {
                rememberedAlone();
                // Without WeChat the remembered method can only be Alipay, and this layout has no
                // SMS, so there is nothing else to choose and the link is hidden.
                if (!installed) Shown(goButtonOtherPayTypes, false);
            } else if (!installed) {
                Sizes(210);
                Shown(goButtonOtherPayTypes, false);
                Shown(wechat, false);
                Place(alipay, 17.5f);
                record.shouldShowSecondConfirmIfFail = false;
            }
        }
    }

    // The Alipay row and its quick-pay box.
    const bool quick = QuickPayManager::instance().isQuickCustomer;
    // The box offers to set up quick pay, so a customer who already has it does not see it, nor
    // does anyone at a price such as 98. A customer without quick pay at a price of 30 sees it,
    // ticked as the daily record says.
    if (Visible(alipay)) {
        if (quick || cost > 60) {
            if (payType2_Zhifubao1)
                payType2_Zhifubao1->text = Strings::Get(quick && cost < 60 ? "ALIPAY_QUICK_BTN_TITLE"
                                                                           : "SECONDCONFIRMPOPUP1_PAYTYPE1");
            Shown(quickPayment, false);
            // The SMS button goes under the Alipay button, in its column.
            if (Visible(sms)) Place(sms, Visible(wechat) ? -98.5f : -40, alipay);
        } else {
            Shown(quickPayment, true);
            if (checkboxToggle) checkboxToggle->setValue(p.DailyRecords().showRegisterScreen());
        }
    }
    // SMS is charged at full price, the other two at the discounted one. For a cost of 30 and a
    // rate of 0.75 the SMS label reads 30, and WeChat and Alipay read 22.5.
    if (cost != 0) {
        const float rate = DiscountRate();
        if (payType_Message1)
            payType_Message1->text = Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE") + Yuan(cost);
        if (payType1_Weixin1) payType1_Weixin1->text += Yuan(cost * rate);
        if (payType2_Zhifubao1) payType2_Zhifubao1->text += Yuan(cost * rate);
    }
    // Runs last because it hides the buttons that the layout above has just shown. The SMS button
    // comes back only when the configuration's first pay type is MESSAGEPAY.
    if (SpecialPay()) {
        if (TheSpecialbuy)
            if (auto* label = TheSpecialbuy->get<TheSpecialBuyHelper>())
                label->LoadInfos(ThirdPaymentManager::TheSpecialPay(), cost,
                                 ThirdPaymentManager::thirdPayment()->discount);
        Shown(TheSpecialbuy, true);
        Shown(goButtonOtherPayTypes, false);
        for (eng::Node* b : threeButtons) Shown(b, false);
        Place(TheSpecialbuy, -37.5f);
        if (ThirdPaymentManager::thirdPayment()->payType.front() == OnlineSettings::instance().MESSAGEPAY) {
            Sizes(225);
            Shown(sms, true);
            Place(sms, -40);
        } else {
            Sizes(170);
        }
    } else {
        Shown(TheSpecialbuy, false);
    }
    Shown(coinSplash, false);
}

// Opens up the choice after the remembered method was shown alone. It only shows, hides and moves
// buttons; the texts and prices are those setLabel wrote. A special payment takes precedence here
// too, with slightly larger heights than in setLabel.
void PaymentMethods::OnClickOtherPayTypes() {
    Shown(goButtonOtherPayTypes, false);
    eng::Node* const wechat = Button(0);
    eng::Node* const alipay = Button(1);
    eng::Node* const sms = Button(2);
    if (SpecialPay()) {
        Shown(TheSpecialbuy, true);
        for (eng::Node* b : threeButtons) Shown(b, false);
        Place(TheSpecialbuy, -37.5f);
        if (ThirdPaymentManager::thirdPayment()->payType.front() == OnlineSettings::instance().MESSAGEPAY) {
            Sizes(245);
            Shown(sms, true);
            Place(sms, -40);
        } else {
            Sizes(180);
        }
        return;
    }
    Shown(TheSpecialbuy, false);
    const bool installed = WeChatInstalled();
    if (installed && Corvala::isSupportSms) {
        Sizes(300);
        for (eng::Node* b : threeButtons) Shown(b, true);
        Place(wechat, 17.5f);
        Place(alipay, -40);
        // The quick-pay box sits below Alipay, so SMS goes down to -118 while the box is visible
        // and up to -98.5 when it is not.
        Place(sms, Visible(quickPayment) ? -118 : -98.5f);
    } else if (Corvala::isSupportSms) {
        Sizes(255);
        Shown(sms, true);
        Shown(alipay, true);
        Place(alipay, 17.5f);
        Place(sms, QuickPayManager::instance().isQuickCustomer && !Visible(quickPayment) ? -40 : -60);
    } else if (installed) {
        Sizes(255);
        Shown(wechat, true);
        Shown(alipay, true);
        Place(wechat, 17.5f);
        Place(alipay, -40);
    }
}

void PaymentMethods::ClickWeiXinPay() {
    // The pay type is global and has to be written before StartPurchase, since the purchase is
    // made with whatever it holds.
    Globals::ThirddPayType = Corvala::Version_Halvex() ? PAY_HALVEX
                             : Corvala::Version_QQ()   ? PAY_VIRAVEV
                                                       : OnlineSettings::instance().WEIXINPAY;
    closeOnFailure_ = true;
    StartPurchase();
    Funnel("ClickWeChatButtonTimes");
}

void PaymentMethods::ClickALiPay() {
    closeOnFailure_ = true;
    const bool quick = QuickPayManager::instance().isQuickCustomer;
    // The registration detour needs a price below 60, a customer without quick pay and the ticked
    // box. At 30 such a customer goes to the registration screen, while a quick-pay customer pays
    // with ALIPAY_QUICK. At 98 both pay with plain ALIPAY.
    if (cost < 60 && !quick && gotoRegisterScreen) {
        // The purchase continues once the registration has finished.
        // The registration screen leaves the pay type: quick pay once bound, plain Alipay when declined.
        afterRegister_ = QuickPayManager::instance().buyPackageEventHandle.subscribeScoped([this] {
            afterRegister_.reset();
            StartPurchase();
        });
        ShowRegisterScreen();
        return;
    }
    const OnlineSettings& s = OnlineSettings::instance();
    Globals::ThirddPayType = quick && cost < 60 ? s.ALIPAY_QUICK : s.ALIPAY;
    StartPurchase();
    Funnel("ClickAlipayButtonTimes");
}

void PaymentMethods::ClickBuy() {
    Globals::ThirddPayType = OnlineSettings::instance().MESSAGEPAY;
    closeOnFailure_ = true;
    StartPurchase();
    Funnel("ClickMessageButtonTimes");
}

void PaymentMethods::ClickTheSpecialBuy() {
    Globals::ThirddPayType = ThirdPaymentManager::TheSpecialPay();
    // The special payment's failure leaves the popup up: the player may choose another method.
    closeOnFailure_ = false;
    StartPurchase();
}

void PaymentMethods::ShowRegisterScreen() {
    QuickPayManager& q = QuickPayManager::instance();
    // The names of the screen and popup are stored before ClosePopup and PushScreen change them.
    // With the product id they tell QuickPayManager where the player came from and what was being
    // bought.
    q.ScreenName = UIScreenController::GetTopScreenName();
    q.PopupName = UIScreenController::GetCurrentPopupName();
    q.ProductId = SecondConfirmManager::instance().appid;
    UIScreenController::ClosePopup();
    UIScreenController::PushScreen("Alipay_Register_Screen");
    Funnel("EnterRegisterUITimes");
}

void PaymentMethods::OnCheckMarkChange() {
    if (!checkboxToggle) return;
    // The member decides what ClickALiPay does next, and the daily record restores the tick when
    // setLabel runs again.
    gotoRegisterScreen = checkboxToggle->value();
    PlayerInfo::Instance().DailyRecords().showRegisterScreen(gotoRegisterScreen);
    Funnel(gotoRegisterScreen ? "CheckToRegisterUITimes" : "UncheckToRegisterUITimes");
}

// Starts one order at a time. A revive is handed to the save-me code and leaves orderId_ empty;
// anything else completes the record, places the order and watches it until it is answered.
void PaymentMethods::StartPurchase() {
    if (!orderId_.empty()) return;  // the waiting order answers for every tap
    SecondConfirmManager& record = SecondConfirmManager::instance();
    if (record.confirmType == SecondConfirmType::revive) {
        // The revive's own purchase: it closes the popup and the run waits for its order.
        SaveMeManager::SetPurchaseFlags();
        SaveMeButton::ActivationPurchase();
        return;
    }
    // The record's product is bought directly with the pay type just written: going through the
    // shortfall purchase again would fill the record anew and reopen this popup.
    if (record.appid.empty()) {
        // The product is looked up by the total needed, not by the shortfall: 300 coins short with
        // 200 in hand asks for 500. If no product is found the id stays empty.
        PlayerInfo& p = PlayerInfo::Instance();
        if (record.confirmType == SecondConfirmType::coins)
            record.appid = InAppManager::Instance()
                               .GetPurchaseProductId(record.notEnoughCoins + p.amountOfCoins(),
                                                     InAppData::DataType::Coin)
                               .value_or("");
        else if (record.confirmType == SecondConfirmType::keys ||
                 record.confirmType == SecondConfirmType::revive)
            record.appid = InAppManager::Instance()
                               .GetPurchaseProductId(
                                   record.confirmType == SecondConfirmType::keys && ForSuperMysteryBox(record)
                                       ? 50
                                       : record.notEnoughKeys + p.amountOfKeys(),
                                   InAppData::DataType::Key)
                               .value_or("");
    }
    // Fills in the undiscounted price that setLabel worked out, but keeps a price the record
    // already has.
    if (record.PopupPrice == 0) record.PopupPrice = cost;
    // A board or a character is bought as the plain confirmation buys it: its own product, answered
    // through the purchase handler. A top-up of coins or keys is titled by the item it is for, any other
    // purchase goes untitled.
    const bool topUp =
        record.confirmType == SecondConfirmType::coins || record.confirmType == SecondConfirmType::keys;
    const PurchaseOrder order = record.confirmType == SecondConfirmType::package
                                    ? SecondConfirmPopup::BuyPackage("")
                                    : record.ConfirmPurchase(topUp ? record.dataName : std::string());
    // Copied because the pay buttons write the member before StartPurchase turns them away. A tap
    // on another method while this order waits must not change how its failure is handled.
    const bool closeOnFailure = closeOnFailure_;
    // An order that fails at once is never watched, and orderId_ stays empty, so the next tap can
    // start a new one.
    if (order.state == PurchaseOrder::State::Failed) {
        if (closeOnFailure) onPurcharseFailed();
        return;
    }
    // Set before Watch, so that an answer arriving during that call clears the id and is not
    // overwritten by it afterwards.
    orderId_ = order.id;
    // One handler for the order, however often the buttons are tapped.
    wait_.Watch(order, [this, closeOnFailure](PurchaseWait::Outcome outcome, const PurchaseOrder&) {
        // Cleared first, so the buttons work again whatever the outcome. Only a failure is acted
        // on here.
        orderId_.clear();
        if (outcome == PurchaseWait::Outcome::Failed && closeOnFailure) onPurcharseFailed();
    });
    // A top-up closes at once; an item's confirmation stays until its answer.
    if (record.confirmType != SecondConfirmType::package) UIScreenController::ClosePopup();
}

void PaymentMethods::onPurcharseFailed() {
    // Marks the coming ClickCancel as caused by a failure, so it is not logged as the player
    // closing the popup.
    isPerchaseFaied = true;
    ClickCancel();
}

void PaymentMethods::ClickCancel() {
    SecondConfirmManager& record = SecondConfirmManager::instance();
    // The type is read before record.ClickCancel runs, so nothing that call does to the record can
    // change the branch taken below.
    const SecondConfirmType type = record.confirmType;
    if (type == SecondConfirmType::package) record.ClickCancel();
    if (type == SecondConfirmType::revive) {
        // The run goes on without the revive; the record stays.
        ClosePopupIfShown();
        if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
        SaveMeManager::ResetSaveMeForNewRun();
    } else {
        ClosePopupIfShown();
    }
    // The mark serves for one cancel only. Without it the close is the player's own and is logged.
    if (isPerchaseFaied)
        isPerchaseFaied = false;
    else
        Funnel("ClickCloseButtonTimesOnPayUI");
}

void PaymentMethods::awake() {
    // Only ever turns SMS support on. A SIM type of 0 leaves the shared flag as it was.
    if (Corvala::getSimCardType() != 0) Corvala::isSupportSms = true;
}

void PaymentMethods::onEnable() {
    if (UIScreenController::GetTopScreenName() == "IngameUI")
        IngameScreen::SetPauseButtonVisibility(false);
    else
        eng::Log::info("IngameScreen == NULL");  // outside a run there is no pause button to hide
}

void PaymentMethods::onDestroy() {
    // Both callbacks hold a pointer to this component, so they are dropped before it goes. A later
    // answer to the order or the registration then has nobody to call.
    wait_.Cancel();
    afterRegister_.reset();
}

// Covers the references wired in the layout, including each entry of threeButtons in place. The
// model built at run time is not among them.
void PaymentMethods::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    descriptionGroup = map.map(descriptionGroup);
    reviveGroup = map.map(reviveGroup);
    firstRevivedesc = map.map(firstRevivedesc);
    desc = map.map(desc);
    desc1 = map.map(desc1);
    payType_Message1 = map.map(payType_Message1);
    payType1_Weixin1 = map.map(payType1_Weixin1);
    payType2_Zhifubao1 = map.map(payType2_Zhifubao1);
    threeButtonObject = map.map(threeButtonObject);
    goButtonOtherPayTypes = map.map(goButtonOtherPayTypes);
    for (eng::Node*& b : threeButtons) b = map.map(b);
    quickPayment = map.map(quickPayment);
    checkboxToggle = map.map(checkboxToggle);
    TheSpecialbuy = map.map(TheSpecialbuy);
    discountLabel2 = map.map(discountLabel2);
    discountLabel3 = map.map(discountLabel3);
    discountBg1 = map.map(discountBg1);
    discountBg2 = map.map(discountBg2);
    backgroundSprit = map.map(backgroundSprit);
    outlineSprit = map.map(outlineSprit);
    coinSplash = map.map(coinSplash);
    modelBg = map.map(modelBg);
}

void PaymentMethods::registerType() {
    using T = PaymentMethods;
    // Lists the wired references only. Working state such as cost, the order id and the failure
    // flags is left out, as it is set while the popup runs.
    eng::TypeRegistry::add<T>("PaymentMethods", {ENG_FIELD(T, title),
                                                 ENG_FIELD(T, desc),
                                                 ENG_FIELD(T, desc1),
                                                 ENG_FIELD(T, payType_Message1),
                                                 ENG_FIELD(T, payType1_Weixin1),
                                                 ENG_FIELD(T, payType2_Zhifubao1),
                                                 ENG_FIELD(T, threeButtonObject),
                                                 ENG_FIELD(T, goButtonOtherPayTypes),
                                                 ENG_FIELD(T, descriptionGroup),
                                                 ENG_FIELD(T, reviveGroup),
                                                 ENG_FIELD(T, firstRevivedesc),
                                                 ENG_FIELD(T, threeButtons),
                                                 ENG_FIELD(T, quickPayment),
                                                 ENG_FIELD(T, checkboxToggle),
                                                 ENG_FIELD(T, TheSpecialbuy),
                                                 ENG_FIELD(T, discountLabel2),
                                                 ENG_FIELD(T, discountLabel3),
                                                 ENG_FIELD(T, discountBg1),
                                                 ENG_FIELD(T, discountBg2),
                                                 ENG_FIELD(T, backgroundSprit),
                                                 ENG_FIELD(T, outlineSprit),
                                                 ENG_FIELD(T, coinSplash),
                                                 ENG_FIELD(T, modelBg)});
}
