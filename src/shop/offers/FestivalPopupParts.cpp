/*
 * Small helpers that popups call to fill widgets, word prices, put 3D previews on a model stage
 * and work out which store product sells an item. Previews go through two steps: a model is made
 * on the stage (RiderLater or MakeBoard), then placed over a guide widget, at once or some frames
 * later, so a returned model may not be in position yet. Product ids and prices rest on the same
 * InAppData tables: CharacterProduct and BoardProduct build an id from a catalogue row, and
 * ProductPrice turns such an id back into a price. Missing widgets, stages and catalogue rows give
 * null, false, 0 or an empty string.
 */
#include "shop/offers/FestivalPopupParts.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "pvp/duel/PVPDuelModels.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/UIModelStage.h"

namespace festival {

namespace {
// Stage units per board unit: a board preview is smaller than an avatar of the same scale.
constexpr float kBoardStageScale = 0.45f;

// Sets the node itself and then its whole subtree, so that no part of a preview is left in another
// layer than the stage's.
void LayerInTree(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) LayerInTree(*c, layer);
}
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}
}  // namespace

// A null node is a no-op, so callers can pass parts their layout lacks without testing them first.
void Shown(eng::Node* node, bool shown) {
    if (node) node->activate(shown);
}

void SetText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

bool IsShown(const eng::Node* node) {
    return node && node->isActiveSelf();
}

std::string Localised(std::string_view id) {
    if (id.empty()) return {};
    // Falling back to the id lets a caller pass ready-made text in place of a text id: it comes
    // out unchanged.
    return Strings::Exists(id) ? Strings::Get(id) : std::string(id);
}

std::string PriceText(float v) {
    char buf[32];
    // to_chars writes the fewest digits that read back as the same float and adds no terminator,
    // so the string must end at r.ptr. 32 bytes are enough for any float.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string TipWithPrice(std::string description, float price) {
    // Drops one ASCII "!" at most, so that the price follows the words directly: "Sale!!" becomes
    // "Sale!" plus the price text.
    if (!description.empty() && description.back() == '!') description.pop_back();
    const std::string yuan = Strings::Get(std::string_view("YUAN"), {PriceText(price)});
    return description + yuan;
}

std::string PlaceCode() {
    return EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                            UIScreenController::getTopPup());
}

// Looks up everything the swap needs before touching the model, so a false return leaves the rider
// as it was.
bool RideBoard(eng::Node& model, Rovurirediz::BoardType board, std::optional<Hoverboard::BoardAbility> power) {
    ::CharacterModel* rider = model.findInTree<::CharacterModel>(true);
    eng::Node* boardObject = rider ? rider->GetHoverboardGameObject() : nullptr;
    eng::ClipPlayer* animation = rider ? rider->CharacterAnimation() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    if (!boardObject || !animation || !factory) return false;
    if (power)
        factory->ChangeHoverboard(board, *boardObject, *animation, true, true, *power);
    else
        factory->ChangeHoverboard(board, *boardObject, *animation, true, false, Hoverboard::BoardAbility::None);
    // Must come after the swap, so that the new board's parts take the model's layer too; a popup
    // camera that draws a single layer would otherwise miss them.
    CustomizationDataManager::SetLayerRecursively(boardObject, model.layer());
    return true;
}

void ShowAlipayPair(const AlipayPair& pair, bool quick, float price, float discount) {
    Shown(pair.aliQuickPay, quick);
    // Without quick pay the texts and the quickPayment hint are left as they stand; only the pair
    // is switched on.
    if (!quick) {
        Shown(pair.alipay, true);
        Shown(pair.weixin, true);
        return;
    }
    SetText(pair.originalCost, Strings::Get("CUSTOMIZE_GIFT_QUICK_BUY_PRICE", {PriceText(price)}));
    // The discount is the share still to pay, not the share taken off: price 12 with discount 0.75
    // shows 9.
    SetText(pair.quickPayPrice,
            Strings::Get("CUSTOMIZE_GIFT_QUICK_BUY_PRICE_DISCOUNT", {PriceText(price * discount)}));
    for (eng::Node* n : {pair.alipay, pair.weixin, pair.quickPayment}) Shown(n, false);
}

void ToAlipayRegister(eng::Node& popup, const std::string& productId) {
    QuickPayManager& quick = QuickPayManager::instance();
    // Read before the popup closes and the register screen is pushed: afterwards the top screen
    // would be the register screen itself, and the manager would remember that one.
    quick.ScreenName = UIScreenController::GetTopScreenName();
    quick.ProductId = productId;
    UIScreenController::ClosePopup(&popup);
    UIScreenController::PushScreen("Alipay_Register_Screen");
    EventLog::LogStr(EventLogType::NewThirdPayment, "NewThirdPayment", "EnterRegisterUITimes");
}

std::string CharacterName(Characters::CharacterType c) {
    const auto row = Characters::Find(c);
    return row ? Strings::Get(std::string(row->name)) : std::string();
}

std::string BoardName(Rovurirediz::BoardType b) {
    const auto row = Rovurirediz::Find(b);
    return row ? Strings::Get(std::string(row->name)) : std::string();
}

eng::Node* ShowRider(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                     int outfit, Rovurirediz::BoardType board, eng::Vec3 rotation, float scale) {
    // The scale goes on as given, while the overload with an offset multiplies its own by
    // CustomizationDataManager::kStageScale, so the same number need not give the same size in
    // both.
    return pvpmodels::ShowOnStage(host, stage, guide, c, outfit, board, rotation, scale);
}

namespace {
// The rider made on the stage and placed over the guide, moved by offset, after `frames` ends of frame
// (stage scale: `stageScale`).
eng::Node* RiderLater(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                      int outfit, Rovurirediz::BoardType board, eng::Vec3 offset, eng::Vec3 rotation,
                      float stageScale, int frames, bool specialAssets) {
    // Tested before the model is made, so that no rider is left on the stage with nowhere to be
    // placed.
    if (!stage || !guide) return nullptr;
    eng::Node* model = pvpmodels::MakeOnStage(*stage, c, outfit, board);
    if (!model) return nullptr;
    // Needs a catalogue row with a model name; without one the rider keeps the model MakeOnStage
    // gave it. The idle is started after the change, so that it runs on the new model.
    if (specialAssets)
        if (CharacterModel* cm = model->findInTree<CharacterModel>(true))
            if (const auto row = Characters::Find(c); row && !row->modelName.empty()) {
                cm->ChangeCharacterModel(std::string(row->modelName), outfit, true, false, false, false);
                cm->StartIdleAnimations(UIModelController::ModelScreen::TutorialPopup);
            }
    PlaceLater(host, stage, *model, guide, offset, rotation, eng::Vec3{stageScale, stageScale, stageScale},
               frames);
    // Returned before the placement has run, so a caller may already work on the model, but its
    // position is not final yet.
    return model;
}

// The board's preview with the player's themes, under the stage in its layer; with `standIn` a board
// this build ships no model for takes the plain board's, a warning when even that fails.
eng::Node* MakeBoard(UIModelStage* stage, eng::Node* guide, Rovurirediz::BoardType board, bool standIn) {
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    // The guide's widget isn't used here, but a non-null result promises it exists: ShowBoard
    // dereferences it without a test of its own.
    const ui::Widget* w = guide ? guide->get<ui::Widget>() : nullptr;
    const auto row = Rovurirediz::Find(board);
    if (!stage || !stage->stage || !factory || !w || !row) return nullptr;
    std::string model(row->boardModelName);
    if (!factory->Setup(model)) {
        if (!standIn) return nullptr;
        model = "Hoverboard";
    }
    eng::Node* preview = factory->GetHoverboardModelPreview(model, board, false, 0);
    if (!preview) {
        if (standIn) eng::Log::warning("Can not instantiate board " + std::string(NameOf(board)));
        return nullptr;
    }
    preview->setParent(stage->stage, false);
    LayerInTree(*preview, stage->stage->layer());
    return preview;
}
}  // namespace

eng::Node* ShowRider(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                     int outfit, Rovurirediz::BoardType board, eng::Vec3 offset, eng::Vec3 rotation,
                     float popupScale, bool specialAssets) {
    return RiderLater(host, stage, guide, c, outfit, board, offset, rotation,
                      popupScale * CustomizationDataManager::kStageScale, 2, specialAssets);
}

eng::Node* ShowBoard(UIModelStage* stage, eng::Node* guide, Rovurirediz::BoardType board, eng::Vec3 rotation,
                     float scale, bool standIn) {
    eng::Node* preview = MakeBoard(stage, guide, board, standIn);
    if (!preview) return nullptr;
    // The stage is shown only once there is a preview, so a failed board doesn't open an empty
    // stage. A scale of 2 ends up as 2 * 0.45 = 0.9 stage units.
    stage->SetShown(true);
    stage->Place(*preview, *guide->get<ui::Widget>(), {0, 0, 0}, rotation,
                 eng::Vec3{scale, scale, scale} * kBoardStageScale);
    return preview;
}

void PlaceLater(eng::Script& host, UIModelStage* stage, eng::Node& model, eng::Node* guide, eng::Vec3 offset,
                eng::Vec3 rotation, eng::Vec3 scale, int frames) {
    // The scale is final here: board callers have already multiplied in kBoardStageScale, and
    // rider callers their stage scale.
    pvpmodels::PlaceLater(host, stage, model, guide, offset, rotation, scale, frames, "PlacePopupModel");
}

eng::Node* ShowBoardLater(eng::Script& host, UIModelStage* stage, eng::Node* guide, Rovurirediz::BoardType board,
                          eng::Vec3 offset, eng::Vec3 rotation, float scale, int frames) {
    eng::Node* preview = MakeBoard(stage, guide, board, false);
    if (!preview) return nullptr;
    // Hidden at once, so that the board isn't seen out of place during the frames before its
    // placement.
    preview->activate(false);
    stage->SetShown(true);
    PlaceLater(host, stage, *preview, guide, offset, rotation, eng::Vec3{scale, scale, scale} * kBoardStageScale,
               frames);
    return preview;
}

eng::Node* ShowRiderLater(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                          int outfit, Rovurirediz::BoardType board, eng::Vec3 offset, eng::Vec3 rotation,
                          float scale, int frames) {
    return RiderLater(host, stage, guide, c, outfit, board, offset, rotation, scale * pvpmodels::kStageScale,
                      frames, false);
}

// Applies the board factor itself, so pass the same plain scale that ShowBoard got, not one
// already multiplied.
void PlaceBoard(UIModelStage* stage, eng::Node& board, const ui::Widget& guide, eng::Vec3 offset,
                eng::Vec3 rotation, float scale) {
    if (stage)
        stage->Place(board, guide, offset, rotation, eng::Vec3{scale, scale, scale} * kBoardStageScale);
}

std::string CharacterProduct(Characters::CharacterType c) {
    const auto row = Characters::Find(c);
    // The family product is a prefix plus the model name, so without a model name the id would be
    // a bare prefix that names no character.
    if (!row || row->modelName.empty()) return {};
    if (InAppData::InappidIsDynamicLimitedItemPurchase(row->inAppTier)) return std::string(row->inAppTier);
    return std::string(InAppData::inAppCharacterPrefix[0]) + row->modelName;
}

std::string BoardProduct(Rovurirediz::BoardType b) {
    const auto row = Rovurirediz::Find(b);
    if (!row) return {};
    for (std::string_view prefix : InAppData::inScreenHoverboardPrefix)
        if (StartsWith(row->inAppTier, prefix)) return std::string(row->inAppTier);
    // The index ties two tables together: a price found in slot 2 takes the prefix in slot 2, so
    // both must keep the same order and length. If two slots hold the same price, the first one
    // wins.
    for (std::size_t i = 0; i < InAppData::HoverboardReplacePrice.size(); ++i)
        if (row->replacePrice == InAppData::HoverboardReplacePrice[i])
            return std::string(InAppData::inScreenHoverboardPrefix[i]) + std::string(NameOf(b));
    return {};
}

float ProductPrice(const std::string& productId) {
    if (productId.empty()) return 0;
    // An exact catalogue entry goes before the families, so a product with its own price isn't
    // booked at its family's.
    if (const auto it = InAppData::inAppData.find(productId); it != InAppData::inAppData.end())
        return it->second.nPrice;
    // The first matching prefix decides, so one that begins another has to stand after it in the
    // table.
    for (std::size_t i = 0; i < InAppData::inAppCharacterPrefix.size(); ++i)
        if (StartsWith(productId, InAppData::inAppCharacterPrefix[i]))
            return static_cast<float>(InAppData::inAppCharacterPrice[i]);
    // The reverse of BoardProduct: an id built from prefix slot 2 gets the replace price of slot 2
    // back, unless an earlier test matches it.
    for (std::size_t i = 0; i < InAppData::inScreenHoverboardPrefix.size(); ++i)
        if (StartsWith(productId, InAppData::inScreenHoverboardPrefix[i]))
            return static_cast<float>(InAppData::HoverboardReplacePrice[i]);
    return 0;
}

void SetTimerColours(UI::Generic::TimerHelper* timer, eng::Color content, eng::Color background) {
    if (timer) timer->SetTimerColors(content, background);
}

}  // namespace festival
