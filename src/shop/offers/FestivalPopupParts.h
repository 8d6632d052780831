#pragma once
// What the festival, themed sale and gift popups share: showing and naming the items they sell, their
// prices as text, the analytics place and codes they log with, their 3D models on a popup's model stage,
// the money products of single characters and boards, and the countdown's colours. Stateless helpers;
// main thread only.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/Hoverboard.h"

namespace eng {
class Node;
class Script;
}  // namespace eng
namespace ui {
class Label;
class Widget;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
class UIModelStage;

namespace festival {

void Shown(eng::Node* node, bool shown);
void SetText(ui::Label* label, const std::string& text);
bool IsShown(const eng::Node* node);

// The text of a text id, or the id itself where the tables have none ("" for none).
std::string Localised(std::string_view id);
// A price (any float) in its shortest decimal form ("25", "7.5").
std::string PriceText(float v);
// An offer's tip: the product's description (without one trailing "!") followed by its price in yuan
// ("限时角色12元").
std::string TipWithPrice(std::string description, float price);
// The analytics code of the screen and the popup on top.
std::string PlaceCode();

// A popup's Alipay purchase turned aside to the Alipay register screen first: the popup closes and the
// quick-pay manager keeps the screen under it and the product, to buy it once the player is registered.
void ToAlipayRegister(eng::Node& popup, const std::string& productId);

// A gift popup's Alipay pair. With quick Alipay: its own button with the full and the discounted
// price, the pair and the register hint hidden; else the pair alone. Any widget may be missing.
struct AlipayPair {
    eng::Node* aliQuickPay = nullptr;
    eng::Node* alipay = nullptr;
    eng::Node* weixin = nullptr;
    eng::Node* quickPayment = nullptr;
    ui::Label* originalCost = nullptr;
    ui::Label* quickPayPrice = nullptr;
};
void ShowAlipayPair(const AlipayPair& pair, bool quick, float price, float discount);

// The localised catalogue names ("" for a type without a row).
std::string CharacterName(Characters::CharacterType c);
std::string BoardName(Rovurirediz::BoardType b);

// The character in an outfit riding the board, made on the stage and placed over the guide two frames
// later (the layout settles first); null when the stage, the guide or the model is missing.
eng::Node* ShowRider(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                     int outfit, Rovurirediz::BoardType board, eng::Vec3 rotation, float scale);
// The same with the popup's own placement: moved by offset (UI units) from the guide and sized by the
// popup's scale for its model camera (CustomizationDataManager::kStageScale stage units a unit); with
// specialAssets the character wears its special assets.
eng::Node* ShowRider(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                     int outfit, Rovurirediz::BoardType board, eng::Vec3 offset, eng::Vec3 rotation,
                     float popupScale, bool specialAssets = false);
// The layer a popup's featured model is drawn in (the popups' model camera sees it alone).
inline constexpr int kFeaturedLayer = 31;
// The rider model's board swapped to `board`; with a power, the board shows that power, its signature
// animation allowed. False when the model carries no board to swap.
bool RideBoard(eng::Node& model, Rovurirediz::BoardType board,
               std::optional<Hoverboard::BoardAbility> power = std::nullopt);
// The board alone (its preview with the player's themes), placed over the guide at once. A board this
// build ships no model for stands in the plain board's (a warning when even that fails); without
// `standIn` it shows nothing and logs nothing, its caller telling.
eng::Node* ShowBoard(UIModelStage* stage, eng::Node* guide, Rovurirediz::BoardType board, eng::Vec3 rotation,
                     float scale, bool standIn = true);
// The board alone (its preview with the player's themes), made on the stage, inactive, and placed over
// the guide, moved by offset (UI units), after `frames` ends of frame (the layout settles first); null
// when the stage, the guide or the factory is missing or the factory has no model for the board.
eng::Node* ShowBoardLater(eng::Script& host, UIModelStage* stage, eng::Node* guide, Rovurirediz::BoardType board,
                          eng::Vec3 offset, eng::Vec3 rotation, float scale, int frames);
// The rider of ShowRider placed with an offset (UI units) after `frames` ends of frame.
eng::Node* ShowRiderLater(eng::Script& host, UIModelStage* stage, eng::Node* guide, Characters::CharacterType c,
                          int outfit, Rovurirediz::BoardType board, eng::Vec3 offset, eng::Vec3 rotation,
                          float scale, int frames);
// A model on the stage placed over the guide after `frames` ends of frame (stage scale: scale times the
// stage's model unit).
void PlaceLater(eng::Script& host, UIModelStage* stage, eng::Node& model, eng::Node* guide, eng::Vec3 offset,
                eng::Vec3 rotation, eng::Vec3 scale, int frames);
// A board ShowBoard made placed again over the guide, moved by offset (UI units), at the same size.
void PlaceBoard(UIModelStage* stage, eng::Node& board, const ui::Widget& guide, eng::Vec3 offset,
                eng::Vec3 rotation, float scale);

// The store product that sells the character alone: its catalogue product when that is a
// single-character product the delivery grants, else the single-character family's product for it.
// Empty when the character has no row (nothing can be bought). A catalogue product of another kind
// (a gift package's, which several packages share) is never used: its delivery would grant a package.
std::string CharacterProduct(Characters::CharacterType c);
// The same for a board; empty when neither its catalogue product nor its replace price names one.
std::string BoardProduct(Rovurirediz::BoardType b);
// The price booked for such a product (the catalogue's, else its family's; 0 for none).
float ProductPrice(const std::string& productId);

void SetTimerColours(UI::Generic::TimerHelper* timer, eng::Color content, eng::Color background);

// Whole UTC days of Unix seconds: the server clock's day.
inline long long UtcDay(long long unixSeconds) {
    return unixSeconds / 86400;
}

}  // namespace festival
