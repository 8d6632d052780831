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

// Frame id n is bit ((n - 1) mod 32), for any id: 33 shares frame 1's bit, 0 and -1 stand on the top
// bits.
TEST_F(AvatarFrames, OwnershipIsOneBitPerFrameIdAndAGrantSetsItOnce) {
    const struct {
        int mask;
        int grant;
        unsigned maskAfter;
    } cases[] = {
        {5, 4, 13},           {5, 1, 5},  {0, 2, 2},  {0, 0, 0x80000000u},
        {0, -1, 0x40000000u}, {0, 5, 16}, {0, 33, 1}, {15, 3, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask << " + " << c.grant);
        PlayerInfo::Instance().Boards().OwnedAvatarFrame(c.mask);
        AvatarFrameManager& m = AvatarFrameManager::instance();
        m.RewardAvatarFrame(static_cast<AvatarFrameId>(c.grant));
        EXPECT_EQ(static_cast<unsigned>(PlayerInfo::Instance().Boards().OwnedAvatarFrame()), c.maskAfter);
        EXPECT_TRUE(m.IsAvatarFrameOwned(c.grant));
        for (int id = 1; id <= 4; ++id)
            EXPECT_EQ(m.IsAvatarFrameOwned(id), ((c.maskAfter >> (id - 1)) & 1) != 0) << id;
        EXPECT_EQ(m.IsAvatarFrameOwned(33), m.IsAvatarFrameOwned(1));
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
    AvatarFrameManager::instance().RewardAvatarFrame(AvatarFrameId::Valentine_2019);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "saved with the grant";
    // A restart: a fresh profile read from the file and a fresh manager.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    AvatarFrameManager::ResetForTests();
    EXPECT_EQ(PlayerInfo::Instance().Boards().OwnedAvatarFrame(), 2);
    EXPECT_TRUE(AvatarFrameManager::instance().IsAvatarFrameOwned(2));
    AvatarFrameManager::instance().RewardAvatarFrame(AvatarFrameId::Valentine_2019);
    EXPECT_EQ(PlayerInfo::Instance().Boards().OwnedAvatarFrame(), 2);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "a second grant changes nothing to save";
    // Bits the list does not name are kept by a grant of another frame.
    PlayerInfo::Instance().Boards().OwnedAvatarFrame(static_cast<int>(0x80000010u | 2u));
    EXPECT_TRUE(AvatarFrameManager::instance().IsAvatarFrameOwned(5));
    EXPECT_TRUE(AvatarFrameManager::instance().IsAvatarFrameOwned(32));
    AvatarFrameManager::instance().RewardAvatarFrame(AvatarFrameId::NewYear_2019);
    EXPECT_EQ(static_cast<unsigned>(PlayerInfo::Instance().Boards().OwnedAvatarFrame()), 0x80000013u);
}

}  // namespace
