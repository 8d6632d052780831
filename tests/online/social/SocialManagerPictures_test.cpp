/*
 * Hands finished Facebook picture downloads straight to the social hub and checks which are kept
 * and who is told. Two friends point at one profile object, so a picture stored once is seen
 * through both, while the updated handler runs just for the friend later in the list.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "online/social/SocialManager.h"
#include "testkit/TempDir.h"

namespace {

TEST(SocialManagerPictures, APlaceholderPictureIsDroppedAndARealOneReachesTheLastFriendOfItsProfile) {
    testkit::ScopedDataPath data;
    eng::Engine engine;
    SocialManager& hub = SocialManager::instance();
    auto profile = std::make_shared<FacebookProfile>();
    auto older = std::make_shared<Friend>();
    auto newer = std::make_shared<Friend>();
    older->fbProfile = newer->fbProfile = profile;
    hub._friends.emplace({older, newer});
    int olderCalls = 0, newerCalls = 0, announced = 0, local = 0;
    older->AddUpdatedHandler([&] { ++olderCalls; });
    newer->AddUpdatedHandler([&] { ++newerCalls; });
    eng::ScopedConnection a = SocialManager::FacebookPictureDownloaded().subscribeScoped(
        [&](const std::shared_ptr<FacebookProfile>&) { ++announced; });
    eng::ScopedConnection b = SocialManager::LocalUserUpdated().subscribeScoped([&] { ++local; });

    // An 8x8 texture and a null one must both leave the profile without an image and raise no
    // event.
    hub.OnDownloadedFacebookPicture(profile, std::make_shared<eng::Texture2D>(8, 8));
    hub.OnDownloadedFacebookPicture(profile, nullptr);
    EXPECT_EQ(profile->image, nullptr);
    EXPECT_EQ(announced, 0);

    auto picture = std::make_shared<eng::Texture2D>(64, 64);
    hub.OnDownloadedFacebookPicture(profile, picture);
    EXPECT_EQ(profile->image, picture);
    EXPECT_EQ(older->image(), picture);  // the profile is shared
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(newerCalls, 1);
    EXPECT_EQ(olderCalls, 0);

    // The hub's own profile goes through the same call but raises LocalUserUpdated. The counter
    // runs from the start, so 1 also shows that the friends' picture did not raise it.
    hub.OnDownloadedFacebookPicture(hub.facebookProfile(), std::make_shared<eng::Texture2D>(32, 32));
    EXPECT_EQ(local, 1);
    EXPECT_NE(hub.localUserImage(), nullptr);
}

}  // namespace
