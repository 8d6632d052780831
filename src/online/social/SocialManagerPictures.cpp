// Profile pictures: their downloads from the social network's graph address, and their arrival.
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "online/social/SocialManager.h"

// ---- pictures ----

void SocialManager::OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                                std::shared_ptr<eng::Texture2D> picture) {
    // 8 x 8 is what a failed picture download delivers.
    if (!profile || !picture || (picture->width() == 8 && picture->height() == 8)) return;
    // Stored before the event is raised, so a listener handed the profile already finds the new
    // image in it.
    profile->image = std::move(picture);
    FacebookPictureDownloaded().invoke(profile);
}

// Tells the owner of a profile that its photo is there. Profiles are matched by pointer, not by
// id: another object with the same id counts as a different profile. A match with the local user
// ends the search before the friends are looked at.
void SocialManager::OnFacebookPhotoDownloaded(const std::shared_ptr<FacebookProfile>& profile) {
    if (profile && profile == _fbProfile) {
        LocalUserUpdated().invoke();
        return;
    }
    if (!_friends) return;
    // Searched from the back and left at the first match, so if several friends refer to one
    // profile, the one nearest the end of the list is notified.
    for (auto it = _friends->rbegin(); it != _friends->rend(); ++it) {
        if ((*it)->fbProfile != profile) continue;
        (*it)->InvokeUpdatedHandler();
        return;
    }
}

// ---- downloads ----

namespace {

// Letters, digits and "-._~" stay; everything else is percent-escaped, "/" included, so an id is
// always one segment of the path.
std::string escapeSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and so would its
        // shifted index. As unsigned it splits into 12 and 3 and gives "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The picture a finished transfer carries, or none (a failed transfer, a body that is no picture).
std::shared_ptr<eng::Texture2D> pictureOf(const net::WebTransfer& transfer) {
    if (!transfer.isDone() || !transfer.error().empty()) return nullptr;
    auto picture = std::make_shared<eng::Texture2D>();
    if (!picture->loadImage(transfer.text())) return nullptr;
    return picture;
}

}  // namespace

// An override is returned exactly as set; the https check and the trimming of trailing slashes
// apply to the configured address alone.
std::string SocialManager::GraphBaseUrl() {
    if (!GraphUrlOverride.empty()) return GraphUrlOverride;
    std::string url = OnlineSettings::instance().GetValue(SETTING_GRAPH_URL, std::string(DEFAULT_GRAPH_URL));
    // Searching backwards from position 0 can match nowhere but at the start, which makes this a
    // prefix test. It is case-sensitive.
    if (url.rfind("https://", 0) != 0) {
        eng::Log::error("SocialManager: the graph address must be https; the default is used");
        url = std::string(DEFAULT_GRAPH_URL);
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// With the id "a/b" and the Normal size this gives the base address followed by
// "/a%2Fb/picture?type=square".
std::string SocialManager::PictureUrl(std::string_view id, SocialPictureSize size) {
    return GraphBaseUrl() + "/" + escapeSegment(id) +
           (size == SocialPictureSize::Large ? "/picture?width=300&height=300" : "/picture?type=square");
}

// The handler is not called when the profile is null or there is no node, so a caller must not
// wait for it. The picture goes to the handler alone; nothing here stores it in the profile.
void SocialManager::DownloadPictureForProfile(std::shared_ptr<FacebookProfile> profile,
                                              SocialPictureSize size, PictureHandler handler) {
    if (!profile) {
        eng::Log::error("facebook profile was null in DownloadFacebookPictures!");
        return;
    }
    if (!hasNode()) return;
    startRoutine(ProfilePictureRoutine(std::move(profile), size, std::move(handler)),
                 "DownloadPictureForProfile");
}

// The parameters are taken by value because the routine outlives its caller: its frame must own
// them across the yields.
eng::Routine SocialManager::ProfilePictureRoutine(std::shared_ptr<FacebookProfile> profile,
                                                  SocialPictureSize size, PictureHandler handler) {
    // The transfer ends by itself: answered, failed or over its own time limit.
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::get(PictureUrl(profile->id, size));
    while (!transfer->isDone()) co_yield eng::NextFrame{};
    // Called after a failed download too, with a null picture.
    if (handler) handler(profile, pictureOf(*transfer));
}

// Raising the counter makes any earlier batch stale, even if this call then has nothing to fetch.
void SocialManager::DownloadFacebookPictures(std::vector<std::shared_ptr<FacebookProfile>> profiles) {
    const int32_t context = ++_downloadFacebookPicturesContext;
    std::erase_if(profiles, [](const std::shared_ptr<FacebookProfile>& p) { return !p || p->image; });
    if (!hasNode() || profiles.empty()) return;
    startRoutine(ProfilePicturesRoutine(std::move(profiles), context), "DownloadFacebookPictures");
}

// Fetches one picture at a time; a failed one is ignored on delivery and the loop goes on. With
// context 4, a new call raises the counter to 5: the transfer under way still delivers its
// picture, then the routine ends. The pause loop tests the context as well, so a stale batch does
// not linger while paused.
eng::Routine SocialManager::ProfilePicturesRoutine(std::vector<std::shared_ptr<FacebookProfile>> profiles,
                                                   int32_t context) {
    for (const auto& profile : profiles) {
        std::unique_ptr<net::WebTransfer> transfer =
            net::WebTransfer::get(PictureUrl(profile->id, SocialPictureSize::Normal));
        while (!transfer->isDone()) co_yield eng::NextFrame{};
        OnDownloadedFacebookPicture(profile, pictureOf(*transfer));
        while (_pausePhotoDownloading && context == _downloadFacebookPicturesContext)
            co_yield eng::NextFrame{};
        if (context != _downloadFacebookPicturesContext) co_return;
    }
}

// The closure holds its own reference to the friend, keeping it alive until the answer comes.
void SocialManager::DownloadLargePictureForUser(const std::shared_ptr<Friend>& friendRef,
                                                FriendPictureHandler handler) {
    if (!handler || !friendRef || !friendRef->fbProfile) return;
    DownloadPictureForProfile(
        friendRef->fbProfile, SocialPictureSize::Large,
        [friendRef, handler = std::move(handler)](const std::shared_ptr<FacebookProfile>&,
                                                  std::shared_ptr<eng::Texture2D> picture) {
            handler(friendRef, std::move(picture));
        });
}
