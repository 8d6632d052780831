/*
 * Runs a picture request as a routine that looks once a frame whether the worker has finished,
 * then decodes the body and reports through Complete. The handlers run inside the routine, not on
 * the worker.
 */
#include "online/transport/ImageDownloader.h"

#include "engine/core/Time.h"
#include "engine/net/NetClock.h"
#include "online/transport/RemotePicture.h"
#include "online/transport/WebClient.h"

ImageDownloader::ImageDownloader(std::string url, Handler onDownloadComplete, float timeout, std::any cookie)
    : _url(std::move(url)), _timeout(timeout), _cookie(std::move(cookie)) {
    AddOnDownloadCompleteHandler(std::move(onDownloadComplete));
}

eng::Connection ImageDownloader::AddOnDownloadCompleteHandler(Handler handler) {
    return _onDownloadComplete.subscribe(std::move(handler));
}

void ImageDownloader::RemoveOnDownloadCompleteHandler(eng::Connection handler) {
    _onDownloadComplete.unsubscribe(handler);
}

void ImageDownloader::Complete(bool success) {
    // Cleared before the handlers run, so they already see the download as over.
    _isDownloading = false;
    _onDownloadComplete.invoke(success, *this);
}

eng::Routine ImageDownloader::Download() {
    const double started = net::NetClock::nowSeconds();
    if (_url.empty()) co_return;
    _isDownloading = true;
    _image.reset();
    auto request = RemotePicture::CreateGet(_url);
    if (!request) {
        Complete(false);
        co_return;
    }
    // The exchange runs on a worker; a time-out stops it there too, rather than leave it to run on.
    request->FetchResponseAsync();
    while (!request->isFinished()) {
        // Reached only while the request is unfinished, so a reply that is ready when the limit
        // passes is still used. The time counts from the routine's first step, before the request
        // is made.
        if (_timeout > 0 && net::NetClock::secondsSince(started) >= _timeout) {
            request->setState(Tovrik::HTTP::RequestState::Canceled);
            Complete(false);
            co_return;
        }
        co_yield eng::NextFrame{};
    }
    const auto body = RemotePicture::Body(*request);
    _image = body ? RemotePicture::Decode(*body, _url) : nullptr;
    // An 8 x 8 picture reports failure yet stays in image(); after a time-out or an undecodable
    // body image() is null.
    Complete(_image && !(_image->width() == 8 && _image->height() == 8));
}
