#pragma once
// The two QR-code pictures the game shows: the real-time race's and the share pictures'. Each comes
// from the address an online setting gives, downloaded once and cached for the process, or, without an
// address, is the QR-code picture shipped with the game.
//
// One instance for the process (instance()); main thread only. Callbacks hear the cached picture,
// which stays empty after a failed download (the next request downloads again).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"

class HCDNResourcer {
  public:
    using PictureCallback = std::function<void(const std::shared_ptr<const eng::Texture2D>&)>;

    static HCDNResourcer& instance();

    // Adds the one-shot preload to the online settings' after-download handlers (every refresh).
    void Init();
    // The preload waits for the next settings download.
    bool waitingForSettings() const { return settingsHandler_ != 0; }
    // Leaves those handlers, then preloads the pictures whose online switches are on.
    void _OnOnlineSettingsDownload();
    // The real-time race's picture ("realPVPQRcodeURL").
    void LoadQCode(PictureCallback callback = {});
    // The share pictures' ("ScreenShotShareQRCodeURL").
    void LoadScreenShotShareQRCode(PictureCallback callback = {});

    std::shared_ptr<const eng::Texture2D> _qcodeTexture;
    std::shared_ptr<const eng::Texture2D> _screenShotQRCodeTexture;

    // Empties both caches and drops the handler (tests).
    void ResetForTests();

  private:
    HCDNResourcer() = default;
    void Load(const std::string& url, std::shared_ptr<const eng::Texture2D> HCDNResourcer::*cache,
              PictureCallback callback);

    eng::Connection settingsHandler_ = 0;
};
