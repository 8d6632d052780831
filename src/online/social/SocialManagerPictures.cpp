// Arriving profile pictures.
#include "engine/render/Texture2D.h"
#include "online/social/SocialManager.h"

// ---- pictures ----

void SocialManager::OnDownloadedFacebookPicture(const std::shared_ptr<FacebookProfile>& profile,
                                                std::shared_ptr<eng::Texture2D> picture) {
    // 8 x 8 is what a failed picture download delivers.
    if (!profile || !picture || (picture->width() == 8 && picture->height() == 8)) return;
    profile->image = std::move(picture);
    FacebookPictureDownloaded().invoke(profile);
}

void SocialManager::OnFacebookPhotoDownloaded(const std::shared_ptr<FacebookProfile>& profile) {
    if (profile && profile == _fbProfile) {
        LocalUserUpdated().invoke();
        return;
    }
    if (!_friends) return;
    for (auto it = _friends->rbegin(); it != _friends->rend(); ++it) {
        if ((*it)->fbProfile != profile) continue;
        (*it)->InvokeUpdatedHandler();
        return;
    }
}
