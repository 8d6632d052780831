#pragma once
// The native ad card of the game-over and PVP selection screens: the advertised app's icon, its title
// (at most two lines) and its producer, filled from the native ad text the SDK returns for the
// screen's placement. The text's fields are separated by '|': 1 the title, 2 an icon address used
// when field 4 is empty, 3 the producer, 4 the icon address; fewer than five fields is no ad, and the
// card keeps what it showed. Main thread only.
//
// The card's behaviour sits on the card itself and fills its widgets; a widget the layout leaves out
// is skipped. The texts it showed last stay readable for screens that draw the advert their own way.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Script.h"
#include "engine/math/Vec2.h"

namespace eng {
class Node;
class CloneMap;
}  // namespace eng
namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

struct NativeAdContent {
    std::string title;
    std::string producer;
    std::string iconUrl;
};

// Nothing for a text of fewer than five fields.
std::optional<NativeAdContent> ReadNativeAdContent(std::string_view text);
// The title as the card lays it out, counted in characters: longer than 18, the first 9, a line break,
// the next 8 and "……"; from 10 to 18, the first 9, a line break and the rest; else as it is. A text
// that is not UTF-8 counts its bytes.
std::string NativeAdTitle(std::string_view title);

class AdsOriginal : public eng::Script {
    ENG_MESSAGES(AdsOriginal, M("ClickAds", &AdsOriginal::ClickAds))
  public:
    ui::Picture* _appIcon = nullptr;
    // At most two lines.
    ui::Label* _title = nullptr;
    // Its text comes with the layout.
    ui::Label* _desc = nullptr;
    ui::Label* _producer = nullptr;
    ui::Sprite* _producerBackground = nullptr;
    // At the card's top-left corner.
    eng::Node* _leftTopPoint = nullptr;

    // Remembers the placement, fetches its content and fills the card: title, producer (hidden on the
    // OPPO and VIVO channels, still filled) and the advert's stored icon picture. An empty or short
    // content leaves the card as it was. True when the card was filled.
    bool InitAds(const std::string& nativeAdId);
    // A click on the card, reported for the remembered placement.
    void ClickAds();
    // Where the card's top-left anchor stands on the screen as the interface's 2D camera shows it, in
    // pixels from the bottom left; the origin without an anchor or without that camera.
    eng::Vec2 GetScreenPos() const;
    // The same for any node.
    static eng::Vec2 GetScreenPos(const eng::Node& view);

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    std::string m_nativeAdId;
    std::string iconUrl;
    std::string titleText;
    std::string producerText;
    bool producerShown = true;
};

// The image adverts' records: the pause screen's, the home screen's and the full-screen one's. Plain
// records of one shape, empty when made; nothing fills or reads them yet.
struct ImageAdInformation {
    std::string ad_id;
    std::string ad_name;
    std::string ad_url;
    std::string ad_dest;
};
using PauseADInformation = ImageAdInformation;
using HADInformation = ImageAdInformation;
using FADInformation = ImageAdInformation;

// Scene behaviours of the advert area that hold nothing and do nothing.
class ADBinding : public eng::Script {
  public:
    static void registerType();
};
class ADForIOSManager : public eng::Script {
  public:
    static void registerType();
};
