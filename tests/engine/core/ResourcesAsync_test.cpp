/*
 * Loads clips from the fixture folder, either spread over frames that the engine runs or a folder
 * at a time, and checks progress, sharing, order and failure.
 */
#include "velmor_source_dir.h"
#include <gtest/gtest.h>

#include "engine/anim/Clip.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"

namespace {

class ResourcesAsync : public ::testing::Test {
  protected:
    void SetUp() override { eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures"); }
    // The content root is static, so it is reset for whatever runs next.
    void TearDown() override { eng::Resources::setContentRoot(""); }
    eng::Engine engine;
};

TEST_F(ResourcesAsync, ProgressGrowsEachFrameUntilTheAssetIsThere) {
    auto req = eng::Resources::loadAsync<eng::Clip>("Anim/wave");
    EXPECT_EQ(req->progress(), 0);
    std::vector<float> seen;
    // The limit of 10 frames turns a request that never finishes into a failed comparison instead
    // of an endless loop.
    while (!req->isDone() && seen.size() < 10) {
        engine.runFrame(1.0 / 60);
        seen.push_back(req->progress());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    ASSERT_TRUE(req->asset<eng::Clip>());
    EXPECT_EQ(req->asset<eng::Clip>(), eng::Resources::loadClip("Anim/wave"));  // the shared one

    testkit::LogCapture log;
    auto missing = eng::Resources::loadAsync<eng::Clip>("Anim/none");
    // A missing clip takes the same four frames, then ends as done with a null asset and a logged
    // error.
    for (int i = 0; i < 4; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset<eng::Clip>(), nullptr);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Clip not found: 'Anim/none'"));
}

TEST_F(ResourcesAsync, LoadAllTakesAFolderInPathOrder) {
    auto clips = eng::Resources::loadAll<eng::Clip>("Anim");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name(), "jump");
    EXPECT_EQ(clips[1]->name(), "wave");
    EXPECT_EQ(eng::Resources::loadAll<eng::AudioClip>("Sounds").size(), 2u);
    // A path that leads out of the content root yields an empty list.
    EXPECT_TRUE(eng::Resources::loadAll<eng::Clip>("../x").empty());
}

}  // namespace
