#pragma once
// One picture download with an optional time-out, an object of the caller's and completion handlers
// called with (success, downloader). Download() is the routine; the caller runs it on a script of its
// choice and keeps the downloader alive while it runs. It may be downloaded again; each run sets
// image() anew. A reply that is no picture, or the 8 x 8 stand-in picture, counts as a failure.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "online/transport/IRequest.h"

class ImageDownloader {
  public:
    using Handler = std::function<void(bool, ImageDownloader&)>;

    // timeout in seconds of real time; 0 or less: none.
    ImageDownloader(std::string url, Handler onDownloadComplete, float timeout = 0, std::any cookie = {});
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // A none handler is ignored (and answers 0).
    eng::Connection AddOnDownloadCompleteHandler(Handler handler);
    void RemoveOnDownloadCompleteHandler(eng::Connection handler);

    eng::Routine Download();

    const std::string& url() const { return _url; }
    const std::shared_ptr<eng::Texture2D>& image() const { return _image; }
    const std::any& cookie() const { return _cookie; }
    bool isDownloading() const { return _isDownloading; }

  private:
    void Complete(bool success);

    eng::Event<bool, ImageDownloader&> _onDownloadComplete;
    std::string _url;
    std::shared_ptr<eng::Texture2D> _image;
    float _timeout = 0;
    std::any _cookie;
    bool _isDownloading = false;
};
