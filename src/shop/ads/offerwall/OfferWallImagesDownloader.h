#pragma once
// Offer icons: a queue that runs at most three downloads at once, can be paused and resumed as the
// screen comes and goes, hands each picture to its offer and keeps the ten newest pictures in memory so
// that an icon fetched once is served at once. One queue per offer type (static state), on Android
// only: elsewhere every operation returns at once. Main thread only.
//
// The single download and the bounded picture list are the transport's (they behave alike); the W3i
// client's queue is the same queue with its own icon address and completion (W3iImagesDownloader.h).
#include <algorithm>
#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "online/transport/FixedSizeWithNewestEntriesList.h"
#include "online/transport/ImageDownloader.h"
#include "shop/ads/offerwall/OfferWall.h"

namespace Tovrik::Monetization::Offerwall::Internal {

using ImageDownloader = ::ImageDownloader;
template <typename T>
using NewestEntriesList = FixedSizeWithNewestEntriesList<T>;

struct TextureUrl {
    std::shared_ptr<eng::Texture2D> texture;
    std::string url;
    friend bool operator==(const TextureUrl&, const TextureUrl&) = default;
};

// A bare object that runs the downloads' routines.
class DownloadRoutineHost : public eng::Script {};

// The queue's working. Traits: `static std::string url(const T&)`, `static void done(T&, bool success)`
// (what a completion does beyond setting the picture) and `static constexpr const char* kHostName`.
template <typename T, typename Traits>
class IconDownloadQueue {
  public:
    using OfferPtr = std::shared_ptr<T>;

    static constexpr int TIMEOUT = 30;
    static constexpr int MAX_SIMULTANEOUS_ALLOWED_DOWNLOADS = 3;
    static constexpr int MAX_IMAGES_TO_HOLD_IN_MEMORY = 10;

    static bool isSupportedOnPlatform() { return eng::Application::platform() == eng::PlatformKind::Android; }

    static void DownloadImagesForOffers(const std::vector<OfferPtr>& offers) {
        for (const OfferPtr& o : offers) DownloadImageForOffer(o);
    }

    static void DownloadImageForOffer(const OfferPtr& offer) {
        if (!isSupportedOnPlatform() || !offer) return;
        State& s = state();
        const std::string url = Traits::url(*offer);
        if (s._cachedImages)
            for (const TextureUrl& cached : *s._cachedImages)
                if (cached.url == url) {
                    offer->texture(cached.texture);
                    s._onImageDownloaded.invoke(true, offer);
                    return;
                }
        if (s._isPaused || static_cast<int>(s._downloadingQueue.size()) >= MAX_SIMULTANEOUS_ALLOWED_DOWNLOADS)
            s._imagesToDownloadQueue.push_back(offer);
        else
            Start(offer);
    }

    static void PauseDownloading() {
        if (!isSupportedOnPlatform()) return;
        State& s = state();
        s._isPaused = true;
        // Abandoned downloads end without a completion and wait again, behind those already waiting.
        if (DownloadRoutineHost* host = s.host.get()) {
            host->stopAllRoutines();
            if (eng::Engine::hasCurrent()) eng::World::current().destroy(host->node());
        }
        s.host.reset();
        for (OfferPtr& o : s._downloadingQueue) s._imagesToDownloadQueue.push_back(std::move(o));
        s._downloadingQueue.clear();
    }

    static void ResumeDownloading() {
        if (!isSupportedOnPlatform()) return;
        state()._isPaused = false;
        DownloadRemaining();
    }

    // (success, offer) for every offer whose icon was served or whose download ended.
    static eng::Event<bool, const OfferPtr&>& onImageDownloaded() { return state()._onImageDownloaded; }

    static bool isPaused() { return state()._isPaused; }
    static int waitingCount() { return static_cast<int>(state()._imagesToDownloadQueue.size()); }
    static int runningCount() { return static_cast<int>(state()._downloadingQueue.size()); }
    static std::size_t cachedCount() { return state()._cachedImages ? state()._cachedImages->size() : 0; }

    static void ResetForTests() {
        State& s = state();
        if (DownloadRoutineHost* host = s.host.get()) {
            host->stopAllRoutines();
            if (eng::Engine::hasCurrent()) eng::World::current().destroy(host->node());
        }
        s._cachedImages.reset();
        s.host.reset();
        s._imagesToDownloadQueue.clear();
        s._downloadingQueue.clear();
        s._isPaused = false;
        s._onImageDownloaded.clear();
    }

  private:
    struct State {
        std::optional<NewestEntriesList<TextureUrl>> _cachedImages;
        eng::Ref<DownloadRoutineHost> host;
        std::deque<OfferPtr> _imagesToDownloadQueue;
        std::vector<OfferPtr> _downloadingQueue;
        bool _isPaused = false;
        eng::Event<bool, const OfferPtr&> _onImageDownloaded;
    };
    static State& state() {
        static State s;
        return s;
    }

    static DownloadRoutineHost& Host() {
        State& s = state();
        if (DownloadRoutineHost* host = s.host.get()) return *host;
        eng::World& world = eng::World::current();
        eng::Node& node = world.create(Traits::kHostName);
        world.keepAcrossScenes(node);
        DownloadRoutineHost& host = node.add<DownloadRoutineHost>();
        s.host = eng::Ref<DownloadRoutineHost>(host);
        return host;
    }

    // The routine owns its download, so the downloader outlives its own completion call.
    static eng::Routine Run(std::shared_ptr<ImageDownloader> downloader) { co_yield downloader->Download(); }

    static void Start(const OfferPtr& offer) {
        // Nothing to fetch: a failed completion at once, so the offer takes no slot.
        if (Traits::url(*offer).empty()) {
            Traits::done(*offer, false);
            state()._onImageDownloaded.invoke(false, offer);
            return;
        }
        state()._downloadingQueue.push_back(offer);
        auto downloader = std::make_shared<ImageDownloader>(
            Traits::url(*offer),
            [](bool success, ImageDownloader& d) { OnImageDownloadComplete(success, d); },
            static_cast<float>(TIMEOUT), offer);
        Host().startRoutine(Run(std::move(downloader)));
    }

    static void OnImageDownloadComplete(bool success, ImageDownloader& downloader) {
        if (!isSupportedOnPlatform()) return;
        const OfferPtr* held = std::any_cast<OfferPtr>(&downloader.cookie());
        if (!held || !*held) return;
        const OfferPtr offer = *held;
        State& s = state();
        if (success) {
            offer->texture(downloader.image());
            SaveTextureWithUrl(downloader.image(), downloader.url());
        }
        Traits::done(*offer, success);
        // The offer asked for twice runs twice: one completion frees one slot.
        if (auto it = std::find(s._downloadingQueue.begin(), s._downloadingQueue.end(), offer);
            it != s._downloadingQueue.end())
            s._downloadingQueue.erase(it);
        s._onImageDownloaded.invoke(success, offer);
        DownloadRemaining();
    }

    // The cache is made with the first picture it keeps.
    static void SaveTextureWithUrl(const std::shared_ptr<eng::Texture2D>& texture, const std::string& url) {
        State& s = state();
        if (!s._cachedImages) s._cachedImages.emplace(MAX_IMAGES_TO_HOLD_IN_MEMORY);
        s._cachedImages->Add(TextureUrl{texture, url});
    }

    static void DownloadRemaining() {
        if (!isSupportedOnPlatform()) return;
        State& s = state();
        while (!s._isPaused &&
               static_cast<int>(s._downloadingQueue.size()) < MAX_SIMULTANEOUS_ALLOWED_DOWNLOADS &&
               !s._imagesToDownloadQueue.empty()) {
            OfferPtr next = std::move(s._imagesToDownloadQueue.front());
            s._imagesToDownloadQueue.pop_front();
            Start(next);
        }
    }
};

struct DisplayableOfferIcons {
    static constexpr const char* kHostName = "ImageDownloadManager";
    static std::string url(const IDisplayableOffer& o) { return o.iconToDisplayURL(); }
    static void done(IDisplayableOffer&, bool) {}
};

}  // namespace Tovrik::Monetization::Offerwall::Internal

namespace Tovrik::Monetization::Offerwall {

// The icon queue of the offers of type T (an IDisplayableOffer).
template <typename T = IDisplayableOffer>
class OfferWallImagesDownloader : public Internal::IconDownloadQueue<T, Internal::DisplayableOfferIcons> {};

}  // namespace Tovrik::Monetization::Offerwall
