/*
 * Cuts an advert text from AdManager into its fields and shows them on a card. InitAds is the
 * entry point: it stores the placement id, has ReadNativeAdContent pick the fields and
 * NativeAdTitle break the title, then writes the results to the public strings and after that to
 * whichever widgets are set. ClickAds reports under the id stored there, so InitAds has to come
 * first. The GetScreenPos pair works without any of this, from a node's position and the 2D
 * camera.
 */
#include "shop/ads/AdsOriginal.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/CDebugLog.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The byte offsets where each character starts, or nothing when the text is not well-formed UTF-8.
std::optional<std::vector<std::size_t>> characterStarts(std::string_view s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte give the sequence length: 0xE4 >> 4 is 0xE, so three
        // bytes. A continuation byte such as 0x80 matches no case and gives 0.
        const std::size_t len = c < 0x80           ? 1
                                : (c >> 5) == 0x6  ? 2
                                : (c >> 4) == 0xE  ? 3
                                : (c >> 3) == 0x1E ? 4
                                                   : 0;
        // Checked before the inner loop so that s[i + k] stays inside the text; a length of 0
        // would also leave i where it is and the loop would not end.
        if (len == 0 || i + len > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
        starts.push_back(i);
        i += len;
    }
    return starts;
}
}  // namespace

std::optional<NativeAdContent> ReadNativeAdContent(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    // Stops at five fields, so a fifth bar and what follows it are ignored. An empty last field
    // still counts: "x|T|u|P|" gives title "T", producer "P" and, as field 4 is empty, icon "u".
    while (fields.size() < 5) {
        const std::size_t bar = text.find('|', from);
        fields.push_back(
            text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    if (fields.size() < 5) return std::nullopt;
    // The fields are views into the caller's text; the result holds its own copies and may outlive
    // it.
    NativeAdContent ad{std::string(fields[1]), std::string(fields[3]), std::string(fields[4])};
    if (ad.iconUrl.empty()) ad.iconUrl = std::string(fields[2]);
    return ad;
}

std::string NativeAdTitle(std::string_view title) {
    std::vector<std::size_t> starts;
    if (auto s = characterStarts(title)) {
        starts = std::move(*s);
    } else {
        for (std::size_t i = 0; i < title.size(); ++i) starts.push_back(i);
    }
    const std::size_t count = starts.size();
    // Turns a character index into a byte offset, so a cut cannot fall inside a multi-byte
    // character.
    const auto at = [&](std::size_t ch) { return ch < count ? starts[ch] : title.size(); };
    // With 20 characters the lines hold 0 to 8 and 9 to 16 plus the dots. substr takes a length as
    // its second argument, hence the subtraction.
    if (count > 18)
        return std::string(title.substr(0, at(9))) + "\n" + std::string(title.substr(at(9), at(17) - at(9))) +
               "……";
    if (count >= 10) return std::string(title.substr(0, at(9))) + "\n" + std::string(title.substr(at(9)));
    return std::string(title);
}

bool AdsOriginal::InitAds(const std::string& nativeAdId) {
    // Stored before the content is checked, so ClickAds uses this id even when the fill returns
    // false.
    m_nativeAdId = nativeAdId;
    const std::string content = AdManager::Instance().GetNativeads(m_nativeAdId);
    CDebugLog::instance().CDELog("InitAds---------" + content);
    if (content.empty()) return false;
    const std::optional<NativeAdContent> ad = ReadNativeAdContent(content);
    if (!ad) return false;
    iconUrl = ad->iconUrl;
    titleText = NativeAdTitle(ad->title);
    producerText = ad->producer;
    // Set whether or not there is a producer label, for screens that draw the advert themselves.
    producerShown = !Corvala::Version_OP() && !Corvala::Version_VV();
    if (_title) _title->text = titleText;
    if (_producer) {
        _producer->text = producerText;
        _producer->node().activate(producerShown);
    }
    if (_appIcon) {
        // The downloader may not exist yet when a card is filled, so it is made here on demand.
        AsyncImageDownload& pictures = AsyncImageDownload::Instance ? *AsyncImageDownload::Instance
                                                                    : AsyncImageDownload::CreateSingleton();
        pictures.GetLocalAdImage(iconUrl, _appIcon);
    }
    return true;
}

void AdsOriginal::ClickAds() {
    AdManager::Instance().ClickNativeAds(m_nativeAdId);
}

eng::Vec2 AdsOriginal::GetScreenPos() const {
    return _leftTopPoint ? GetScreenPos(*_leftTopPoint) : eng::Vec2::zero();
}

eng::Vec2 AdsOriginal::GetScreenPos(const eng::Node& view) {
    const UIScreenController* screens = UIScreenController::Instance();
    const eng::Camera* camera = screens ? screens->Camera2DNormal : nullptr;
    if (!camera) return eng::Vec2::zero();
    const eng::Vec3 p = camera->worldToScreenPoint(view.xform().position());
    return {p.x, p.y};
}

// The six pointers are passed through the clone map so that a copied card refers to its own
// widgets. A new widget pointer belongs here and in registerType.
void AdsOriginal::remapReferences(const eng::CloneMap& map) {
    _appIcon = map.map(_appIcon);
    _title = map.map(_title);
    _desc = map.map(_desc);
    _producer = map.map(_producer);
    _producerBackground = map.map(_producerBackground);
    _leftTopPoint = map.map(_leftTopPoint);
}

void AdsOriginal::registerType() {
    using A = AdsOriginal;
    eng::TypeRegistry::add<A>(
        "AdsOriginal",
        {ENG_FIELD(A, _appIcon), ENG_FIELD(A, _title), ENG_FIELD(A, _desc), ENG_FIELD(A, _producer),
         ENG_FIELD(A, _producerBackground), ENG_FIELD(A, _leftTopPoint)});
}

void ADBinding::registerType() {
    eng::TypeRegistry::add<ADBinding>("ADBinding");
}

void ADForIOSManager::registerType() {
    eng::TypeRegistry::add<ADForIOSManager>("ADForIOSManager");
}
