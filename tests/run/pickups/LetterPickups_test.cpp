#include "run/pickups/LetterPickups.h"

#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "engine/core/Resources.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "velmor_source_dir.h"

namespace {
DailyLetterPickup& MakeDailyLetter(eng::World& w, int meshes) {
    eng::Node& n = w.create("dailyLetter");
    n.add<TrackObject>();
    n.add<Pickup>();
    auto& r = n.add<eng::MeshRenderer>();
    auto& c = n.add<eng::BoxCollider>();
    // The model must be in place before the pickup wakes and takes its letter.
    n.activate(false);
    DailyLetterPickup& d = n.add<DailyLetterPickup>();
    d.model.meshRenderer = &r;
    d.model.LetterMesh = &r;
    d.model.pickupCollider = &c;
    for (int i = 0; i < meshes; ++i) d.model.Letters.push_back(i % 2 ? "@box" : "@capsule");
    n.activate(true);
    return d;
}
}  // namespace

TEST(LetterPickups, DailyLettersShowTheWordInOrderAndReportEachCollection) {
    PickupWorld w;
    PlayerInfo::Instance().Missions().InitDailyWord("AB", 3600);
    DailyLetterPickup& a = MakeDailyLetter(w.engine.world(), 26);
    DailyLetterPickup& b = MakeDailyLetter(w.engine.world(), 26);
    EXPECT_EQ(a.Letter(), u'A');
    EXPECT_EQ(b.Letter(), u'A');
    a.node().get<TrackObject>()->Activate();
    EXPECT_TRUE(a.model.meshRenderer->enabled());
    a.node().get<Pickup>()->NotifyPickup(nullptr);
    a.node().get<Pickup>()->NotifyPickup(nullptr);  // once per arming
    EXPECT_EQ(GameStats::Instance()->letterPickups(), 1);
    for (int i = 0; i < 20; ++i) w.frame(1.0f / 30.0f);
    EXPECT_EQ(b.Letter(), u'A') << "the next letter shows one second after the collection";
    for (int i = 0; i < 20; ++i) w.frame(1.0f / 30.0f);
    EXPECT_EQ(b.Letter(), u'B');
    // The last letter completes the word: every daily letter is hidden.
    b.node().get<TrackObject>()->Activate();
    b.node().get<Pickup>()->NotifyPickup(nullptr);
    for (int i = 0; i < 40; ++i) w.frame(1.0f / 30.0f);
    EXPECT_EQ(DailyLetterPickupManager::Instance().Letter(), 0);
    EXPECT_FALSE(a.model.meshRenderer->enabled());
    EXPECT_EQ(GameStats::Instance()->letterPickups(), 2);
}

// The collection runs on the shared routine runner: the scene losing the letters' manager within the
// wait still brings the next letter up.
TEST(LetterPickups, TheNextDailyLetterComesUpAfterTheManagerIsGone) {
    PickupWorld w;
    PlayerInfo::Instance().Missions().InitDailyWord("AB", 3600);
    DailyLetterPickup& a = MakeDailyLetter(w.engine.world(), 26);
    a.node().get<TrackObject>()->Activate();
    a.node().get<Pickup>()->NotifyPickup(nullptr);
    ASSERT_NE(DailyLetterPickupManager::Existing(), nullptr);
    w.engine.world().destroyNow(DailyLetterPickupManager::Existing()->node());
    ASSERT_EQ(DailyLetterPickupManager::Existing(), nullptr);
    for (int i = 0; i < 40; ++i) w.frame(1.0f / 30.0f);
    ASSERT_NE(DailyLetterPickupManager::Existing(), nullptr);
    EXPECT_EQ(DailyLetterPickupManager::Existing()->Letter(), u'B');
}

// A letter the template has no mesh for keeps the previous letter's mesh and still shows, collider
// included, so it can be collected.
TEST(LetterPickups, ALetterWithoutAMeshKeepsThePreviousMeshAndStaysCollectable) {
    PickupWorld w;
    PlayerInfo::Instance().Missions().InitDailyWord("AZ", 3600);
    DailyLetterPickup& d = MakeDailyLetter(w.engine.world(), 3);  // meshes for A..C only
    d.node().get<TrackObject>()->Activate();
    EXPECT_EQ(d.model.LetterMesh->mesh, "@capsule");
    d.Letter(u'Z');
    EXPECT_TRUE(d.model.meshRenderer->enabled());
    EXPECT_TRUE(d.model.pickupCollider->enabled());
    EXPECT_EQ(d.model.LetterMesh->mesh, "@capsule") << "no mesh was swapped in";
    d.Letter(u'B');
    EXPECT_EQ(d.model.LetterMesh->mesh, "@box");
    d.Letter(0);
    EXPECT_FALSE(d.model.pickupCollider->enabled());
}

// The daily letters of the shipped track carry meshes for "A" to "Z"; a word with another character
// (here a lower-case one) shows it on the pickup, which the runner collects, and the word goes on.
TEST(LetterPickups, TheShippedDailyLetterShowsACharacterItHasNoMeshForAndTheWordGoesOn) {
    PickupWorld w;
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    PlayerInfo::Instance().Missions().InitDailyWord("aB", 3600);
    const auto chunk = eng::Resources::loadTemplate("Prefabs/Routes/Chunks/Chunk_R_oXX_4b");
    ASSERT_TRUE(chunk);
    eng::Node* node = w.engine.world().clone(*chunk).findChild("PowerupSpawnPoint/dailyLetter");
    ASSERT_NE(node, nullptr);
    node->activate(true);  // the spawn point's choice
    DailyLetterPickup& letter = *node->get<DailyLetterPickup>();
    EXPECT_EQ(letter.Letter(), u'a');
    node->get<TrackObject>()->Activate();
    ASSERT_NE(letter.model.pickupCollider, nullptr);
    EXPECT_TRUE(letter.model.pickupCollider->enabled());
    EXPECT_TRUE(letter.model.meshRenderer->enabled());
    node->get<Pickup>()->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance()->letterPickups(), 1);
    for (int i = 0; i < 40; ++i) w.frame(1.0f / 30.0f);
    EXPECT_EQ(letter.Letter(), u'B');
    eng::Resources::setContentRoot("");
}

TEST(LetterPickups, CharacterLettersAdvanceTheNameAndHideWhenItCompletes) {
    PickupWorld w;
    // The letter event focuses the first character of its list, the runner's own (Zeve).
    testkit::ScheduleEvent(TGEventType::CharacterName);
    auto* events =
        TGEventsManagerController::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(events, nullptr);
    auto make = [&]() -> CharacterLetterPickup& {
        eng::Node& n = w.engine.world().create("characterLetter");
        n.add<TrackObject>();
        n.add<Pickup>();
        auto& r = n.add<eng::MeshRenderer>();
        auto& c = n.add<CharacterLetterPickup>();
        c.model.meshRenderer = &r;
        c.model.LetterMesh = &r;
        c.model.Letters.assign(26, "@box");
        return c;
    };
    CharacterLetterPickup& first = make();
    CharacterLetterPickup& other = make();
    first.node().get<TrackObject>()->Activate();
    EXPECT_EQ(first.Letter(), u'Z');
    first.node().get<Pickup>()->NotifyPickup(nullptr);
    first.node().get<Pickup>()->NotifyPickup(nullptr);
    EXPECT_EQ(events->GetAmountOfCollectedLetters(), 1);
    other.node().get<TrackObject>()->Activate();
    EXPECT_EQ(other.Letter(), u'E');
    EXPECT_TRUE(other.model.meshRenderer->enabled());
    // Copies elsewhere complete the name: this one hides at once.
    for (char16_t c : std::u16string(u"EVE")) events->NotifyLetterCollected(c);
    EXPECT_FALSE(other.model.meshRenderer->enabled());
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].origin,
              CelebrationRewardOrigin::CharacterEventSuperMysteryBox);
}

// The newer system's reward without a daily-letter manager logs the reference it misses, which
// prints as nothing.
TEST(LetterPickups, ARewardWithoutTheManagerLogsTheMissingReference) {
    PickupWorld w;
    ASSERT_EQ(DailyLetterPickupManager::Existing(), nullptr);
    testkit::LogCapture log;
    DailyLetterPickup::DoReward();
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "DailyLetterPickup.DoReward() Missing Required Reference: "));
}
