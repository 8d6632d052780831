#pragma once
// What the VIP popups share: their gift package, close button and price label, the error banner, the
// analytics lines, and the 3D reward slot (a model stood where a host widget shows, after two ends of
// frame, on the layout's own stage when it has one, else under the shared popup anchor).
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Node;
class Script;
}  // namespace eng
namespace ui {
class Label;
class Sprite;
}  // namespace ui
struct CustomizationDataStruct;
class UIModelStage;

namespace vippopups {

// The first downloaded gift package of the type, or none.
const CustomizationDataStruct* PackageOf(int packageType);
// The package's close style: "button_close_big" is 40 by 40, any other 30 by 30. Nothing without one.
void SetCloseButton(ui::Sprite* closeButton, const CustomizationDataStruct* package);
// The buy label by the package's click title: 3 the price format, 2 and any other their texts.
std::string PriceLabel(const CustomizationDataStruct* package, int price);
// The error banner of a failed VIP request.
void NetworkError();
// Spends today's free collect (goods 101) of the card of `type` on the VIP server. `answered` hears that
// spend's own answer: true when the server took it, and the daily reward is then the caller's to pay, also
// when the status read that follows fails (the server counted the collect all the same). The card's count
// of free collects changes only with a status read: a second tap before one asks the server again, which
// refuses it. A refused spend shows the error banner and answers false. A spend whose answer was lost (no
// reply, or one without a code) is settled by a status read: taken when the card's count fell below the
// one it was asked from; otherwise the error banner and false. When that read fails too, the banner is left
// to the listeners of the manager's update event when `listenerShowsReadError` (the caller's popup hears
// the read's failure there already): one failed collect shows one error. `statusRead` is true when the
// status read after the spend has already run (a lost answer settled by it); false when it is still to come.
// A card paid by two screens with different prizes names the `sender`: the note of it is written before
// the spend (a status read after a stop pays that screen's prize); when it cannot be written the spend is
// not sent, and the error banner and false follow.
void CollectDaily(int type, std::function<void(bool taken, bool statusRead)> answered,
                  bool listenerShowsReadError = false, std::string_view sender = {});
// The senders of the gold card's collect.
inline constexpr std::string_view kCollectFromShopCard = "shop";
inline constexpr std::string_view kCollectFromInsider = "insider";
// The daily collects of the super VIP, the two diamond, the gold, super gold and diamond CT cards paid on
// this phone, kept per card and day in the profile: each prize's payer marks it in the prize's own write,
// so a stop loses neither alone.
// A card bought starts its record (in the purchase's own write); a card without one has its collects of
// the first read taken as paid.
bool HasCollectRecord(int type);
void StartCollectRecord(int type);
int PaidCollectsToday(int type);
void MarkCollectPaid(int type);
// After a status read: every collect the server counted today for one of those cards and the profile has
// not paid (a stop between the server's count and the prize's write) is paid once, marks and prizes in one
// write. A card with a collect on its way is left to that collect's own answer.
void SettleDailyCollects(const nlohmann::ordered_json& reply);
// ExposureRate / ClickRate with the top screen and popup's place and the short product.
void LogPlace(EventLogType type, const std::string& product);
// exposure / cilckBuy with the package place, the sub product and the price.
void LogPackage(EventLogType type, const std::string& product, int price);
// A player who never paid refused one more special offer.
void CountRefusal();
void UploadIfBound();
// A collected day of the month card: its coins and keys, saved, then uploaded when the player is bound.
void PayMonthCardDay(int coins, int keys);
std::string CharacterName(Characters::CharacterType c);
std::string BoardName(Rovurirediz::BoardType b);
// A later calendar month than both dates.
bool MonthDue(const Tovrik::DateTime& lastBuy, const Tovrik::DateTime& lastReBuy,
              const Tovrik::DateTime& now);

// Stands `model` over `host` two ends of frame later: on the stage when given, else in the 3D camera's
// view of where the 2D camera shows the host.
eng::Routine PlaceAfterFrames(eng::Ref<UIModelStage> stage, eng::Ref<eng::Node> host,
                              eng::Ref<eng::Node> model, eng::Vec3 offset, eng::Vec3 rotation,
                              eng::Vec3 scale);
// Puts a new model under the stage or the popup anchor (layer 31) and starts its placement on `owner`.
void Stand(eng::Script& owner, UIModelStage* stage, eng::Node& model, eng::Node* host, eng::Vec3 offset,
           eng::Vec3 rotation, eng::Vec3 scale);
// A character model for the popups (none without a model controller or a known character).
eng::Node* MakeCharacter(Characters::CharacterType c, bool diamondAssets);

}  // namespace vippopups
