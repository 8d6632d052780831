#pragma once
// Shows the picture of an address in a UI texture: from the cache folder "/FontUIACImageCache/" under
// the persistent data folder when a copy is there, otherwise downloaded through the web client,
// stored there as PNG and shown. Also shows advert pictures stored on the device.
//
// A cache file is named after the address's 32-bit string hash (over its UTF-16 code units, hash * 31
// + unit, wrapping) in signed decimal, so addresses never name paths; files are written atomically and
// only grow in number. Downloads that fail, or bring no picture (a server error page, a cut-short or
// oversized picture), leave the texture as it was and store nothing; a cached copy that no longer
// decodes is removed and downloaded again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/render/Texture2D.h"

namespace ui {
class Picture;
}

class AsyncImageDownload : public eng::Script {
  public:
    using Finished = std::function<void()>;
    // Told whether the picture was read and decoded (false: a missing or undecodable file).
    using Loaded = std::function<void(bool loaded)>;

    std::shared_ptr<const eng::Texture2D> placeholder;
    // The one instance (CreateSingleton), none once its object is gone.
    static AsyncImageDownload* Instance;
    std::string path = "/FontUIACImageCache/";

    // Creates the cache folder when missing, a new object holding the instance, and its placeholder
    // (the texture resource "placeholder").
    static AsyncImageDownload& CreateSingleton();

    // Without onFinished the texture shows the placeholder at once; onFinished, when given, is called
    // once the picture is shown or the attempt has failed.
    void SetAsyncImage(const std::string& url, ui::Picture* texture, Finished onFinished = {});
    // `url` is a path on the device. onFinished, when given, is told whether the picture is shown; a
    // missing or undecodable file leaves the texture as it was.
    void GetLocalAdImage(const std::string& url, ui::Picture* texture, Loaded onFinished = {});

    static std::int32_t Hash(std::string_view url);
    std::string CacheFile(const std::string& url) const;

    void onDestroy() override;
    // Also without the destroy steps (a world freed with its engine): no stale instance stays behind.
    ~AsyncImageDownload() override;

  private:
    eng::Routine DownloadImage(std::string url, eng::Ref<ui::Picture> texture, Finished onFinished);
    eng::Routine LoadLocalImage(std::string url, eng::Ref<ui::Picture> texture, Finished onFinished);
    eng::Routine LoadAdImage(std::string file, eng::Ref<ui::Picture> texture, Loaded onFinished);
};
