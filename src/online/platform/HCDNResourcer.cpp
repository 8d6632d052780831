/*
 * Fills two picture caches through one shared Load, which answers from the cache, from the shipped
 * picture or from a download. Init waits for the online settings, because the switches and
 * addresses come from there; the handler then preloads what is switched on.
 */
#include "online/platform/HCDNResourcer.h"

#include <utility>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/transport/HAsyncWWW.h"
#include "online/transport/RemotePicture.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace {
// Only web addresses are fetched: anything else from the server counts as no address.
bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

HCDNResourcer& HCDNResourcer::instance() {
    static HCDNResourcer m;
    return m;
}

void HCDNResourcer::Init() {
    OnlineSettings& s = OnlineSettings::instance();
    // Dropping the earlier handler first keeps a repeated Init from leaving two registered.
    s.RemoveOnFinishedDownloadingOnlineSettingsHandler(settingsHandler_);
    settingsHandler_ =
        s.AddOnFinishedDownloadingOnlineSettingsHandler([this] { _OnOnlineSettingsDownload(); });
}

void HCDNResourcer::_OnOnlineSettingsDownload() {
    OnlineSettings& s = OnlineSettings::instance();
    // The exchange zeroes the stored id as the handler leaves, so waitingForSettings() turns false
    // and later downloads do not preload again.
    s.RemoveOnFinishedDownloadingOnlineSettingsHandler(std::exchange(settingsHandler_, 0));
    if (s.GetValue("isRealPVPQCodeEnable", false)) LoadQCode();
    if (s.ScreenShotShareQRCodeEnable()) LoadScreenShotShareQRCode();
}

void HCDNResourcer::LoadQCode(PictureCallback callback) {
    Load(OnlineSettings::instance().realPVPQRCodeURL(), &HCDNResourcer::_qcodeTexture, std::move(callback));
}

void HCDNResourcer::LoadScreenShotShareQRCode(PictureCallback callback) {
    Load(OnlineSettings::instance().ScreenShotShareQRCodeURL(), &HCDNResourcer::_screenShotQRCodeTexture,
         std::move(callback));
}

void HCDNResourcer::Load(const std::string& url, std::shared_ptr<const eng::Texture2D> HCDNResourcer::*cache,
                         PictureCallback callback) {
    // Reads the cache member when it is called, not when it is made, so after a download it passes
    // on the new picture.
    auto tell = [this, cache, callback] {
        if (callback) callback(this->*cache);
    };
    if (this->*cache) return tell();
    if (url.empty() || !isWebAddress(url) || !eng::Engine::hasCurrent()) {
        if (!url.empty() && !isWebAddress(url)) eng::Log::warning("HCDNResourcer: not a web address: " + url);
        const HUIResourcer* shipped = HUIResourcer::instance();
        // The shipped picture goes into the cache too, so later requests get it at once. Without a
        // HUIResourcer the cache stays empty.
        this->*cache = shipped ? shipped->GetLocalQCode() : nullptr;
        return tell();
    }
    auto request = RemotePicture::CreateGet(url);
    if (!request) return tell();
    HAsyncWWW::WhenDone(request, [this, cache, tell](const std::shared_ptr<Tovrik::HTTP::IRequest>& www) {
        // A missing body or a failed decode leaves the cache as it was; the callback is still
        // told, so no caller waits forever.
        if (auto body = RemotePicture::Body(*www))
            if (auto picture = RemotePicture::Decode(*body, "QR code")) this->*cache = std::move(picture);
        tell();
    });
}

void HCDNResourcer::ResetForTests() {
    _qcodeTexture.reset();
    _screenShotQRCodeTexture.reset();
    OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(
        std::exchange(settingsHandler_, 0));
}
