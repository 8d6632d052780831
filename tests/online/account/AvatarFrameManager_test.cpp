// The avatar frames: ownership bits in the profile, grants once and only of listed frames, and the two
// collector frames granted when the manager starts and on the unlock that reaches 50.
#include "online/account/AvatarFrameManager.h"

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"

namespace {

class AvatarFrames : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        AvatarFrameManager::ResetForTests();
    }
    void TearDown() override {
        AvatarFrameManager::ResetForTests();
        ProfileTest::TearDown();
    }
};

TEST_F(AvatarFrames, OwnershipIsOneBitPerListedFrameAndAGrantSetsItOnce) {
    const struct {
        int mask;
        int grant;
        bool granted;
        int maskAfter;
    } cases[] = {
        {5, 4, true, 13}, {5, 1, true, 5},   {0, 2, true, 2},   {0, 0, false, 0},
        {0, 5, false, 0}, {0, 33, false, 0}, {0, -1, false, 0}, {15, 3, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " + " << c.grant);
        PlayerInfo::Instance().Boards().OwnedAvatarFrame(c.mask);
        AvatarFrameManager& m = AvatarFrameManager::instance();
        EXPECT_EQ(m.RewardAvatarFrame(static_cast<AvatarFrameId>(c.grant)), c.granted);
        EXPECT_EQ(PlayerInfo::Instance().Boards().OwnedAvatarFrame(), c.maskAfter);
        for (int id = 1; id <= 4; ++id)
            EXPECT_EQ(m.IsAvatarFrameOwned(id), ((c.maskAfter >> (id - 1)) & 1) != 0) << id;
        EXPECT_FALSE(m.IsAvatarFrameOwned(33)) << "no bit stands for an id outside the list";
    }
    EXPECT_EQ(AvatarFrameManager::instance().GetFrameSpriteName(3), "AvatarFrame_3");
    EXPECT_EQ(AvatarFrameManager::instance().GetFrameSpriteName(9), "");
    ASSERT_NE(AvatarFrameManager::instance().GetFrameData(1), nullptr);
    EXPECT_EQ(AvatarFrameManager::instance().GetFrameData(1)->title, "AVATAR_FRAME_1_TITLE");
}

TEST_F(AvatarFrames, FiftyCharactersGrantTheCollectorsFrameAtStartOrOnTheUnlockThatReachesThem) {
    PlayerInfoCollection& c = PlayerInfo::Instance().Collection();
    const auto& order = Characters::characterOrder;
    ASSERT_GT(order.size(), static_cast<std::size_t>(AvatarFrameManager::CollectorCount));
    // Forty-nine owned: watching, nothing yet.
    int owned = 0;
    for (const auto t : order) owned += c.IsCollectionComplete(t);
    for (std::size_t i = 0; owned < AvatarFrameManager::CollectorCount - 1 && i < order.size(); ++i)
        if (!c.IsCollectionComplete(order[i])) {
            c.CollectToken(order[i], 100000, false, false);
            ++owned;
        }
    AvatarFrameManager& m = AvatarFrameManager::instance();
    EXPECT_FALSE(m.IsAvatarFrameOwned(3));
    for (const auto t : order)
        if (!c.IsCollectionComplete(t)) {
            c.CollectToken(t, 100000, false, false);
            break;
        }
    EXPECT_TRUE(m.IsAvatarFrameOwned(3)) << "the fiftieth character";
    // A fresh start with fifty owned grants nothing more and watches nothing.
    AvatarFrameManager::ResetForTests();
    EXPECT_TRUE(AvatarFrameManager::instance().IsAvatarFrameOwned(3));
    EXPECT_FALSE(AvatarFrameManager::instance().IsAvatarFrameOwned(4));
}

TEST_F(AvatarFrames, AGrantIsSavedAtOnceAndNotGrantedAgainAfterARestart) {
    PlayerInfo::Instance().Boards().OwnedAvatarFrame(0);
    PlayerInfo::Instance().Save();
    ASSERT_TRUE(AvatarFrameManager::instance().RewardAvatarFrame(AvatarFrameId::Valentine_2019));
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "saved with the grant";
    // A restart: a fresh profile read from the file and a fresh manager.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    AvatarFrameManager::ResetForTests();
    EXPECT_EQ(PlayerInfo::Instance().Boards().OwnedAvatarFrame(), 2);
    EXPECT_TRUE(AvatarFrameManager::instance().IsAvatarFrameOwned(2));
    EXPECT_TRUE(AvatarFrameManager::instance().RewardAvatarFrame(AvatarFrameId::Valentine_2019));
    EXPECT_EQ(PlayerInfo::Instance().Boards().OwnedAvatarFrame(), 2);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "a second grant changes nothing to save";
    // Bits the list does not name, left in a profile by another build, are kept and grant nothing.
    PlayerInfo::Instance().Boards().OwnedAvatarFrame(static_cast<int>(0x80000010u | 2u));
    EXPECT_FALSE(AvatarFrameManager::instance().IsAvatarFrameOwned(5));
    EXPECT_FALSE(AvatarFrameManager::instance().IsAvatarFrameOwned(32));
    EXPECT_TRUE(AvatarFrameManager::instance().RewardAvatarFrame(AvatarFrameId::NewYear_2019));
    EXPECT_EQ(static_cast<unsigned>(PlayerInfo::Instance().Boards().OwnedAvatarFrame()), 0x80000013u);
}

}  // namespace
