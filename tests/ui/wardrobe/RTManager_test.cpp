// The portrait cache: pictures from the portrait folders kept per type, renders one at a time, what a
// failed board build leaves in the cache, and that renders give their render targets back.
#include "ui/wardrobe/RTManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/models/FireBoardRound.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// Runs one RTManager against an empty temporary content folder, so the portraits that exist are
// the ones a test wrote. Renders need frames to pass; lookups of portrait files do not.
class RTManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Resources::setContentRoot(content.path());
        portraits = &engine.world().create("Portraits").add<RTManager>();
    }
    void TearDown() override {
        // The world is destroyed first, which ends the manager that portraits points to. The
        // texture cache is unloaded after it, so that no picture read from this folder reaches the
        // next test.
        engine.world().destroyAll();
        eng::Texture2D::unloadCache();
        eng::Resources::setContentRoot("");
    }
    // Writes a 4 by 4 picture of one colour; path is relative to the content root and has no
    // extension. Missing folders are created, and the temporary stream closes at the end of its
    // statement, so the file is complete when this returns.
    void WritePortrait(const std::string& path, eng::Color32 colour) {
        eng::Texture2D t(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) t.setPixel(x, y, colour);
        const auto file = std::filesystem::path(content.path()) / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << t.encodeToPNG();
    }
    // Runs frames until the job called back (or a generous bound passed).
    std::shared_ptr<const eng::Texture2D> Render(RTData d) {
        std::shared_ptr<const eng::Texture2D> got;
        portraits->InRTCameraViewToTextrue(std::move(d),
                                           [&](std::shared_ptr<const eng::Texture2D> p) { got = p; });
        // Allows at most 60 frames of 1/30 s, two simulated seconds, and stops as soon as a
        // picture came back; a render that gives none leaves got null for the caller's ASSERT_NE.
        for (int i = 0; i < 60 && !got; ++i) engine.runFrame(1.0 / 30);
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 30);  // the render's last wait
        return got;
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order, and
    // the folder outlasts the engine.
    testkit::TempDir content;
    eng::Engine engine;
    testkit::LogCapture logs;
    RTManager* portraits = nullptr;
};

}  // namespace

TEST_F(RTManagerTest, PortraitFilesAreLoadedOnceAndMissingOnesStaySilent) {
    WritePortrait("CacheTexture/Character/slick", {10, 20, 30, 255});
    WritePortrait("CacheTexture/Hoverboard/fireBoard", {40, 50, 60, 255});
    struct Case {
        const char* name;
        int type;
        bool found;
    };
    for (const Case& c : {Case{"character with a file", 1, true}, Case{"board with a file", 2, true},
                          Case{"character without one", 3, false}, Case{"board without one", 4, false}}) {
        SCOPED_TRACE(c.name);
        RTData d;
        // Types 1 and 3 ask for a character, 2 and 4 for a board. Type 3 gives rtType_ 1 with
        // spike, for which no file was written; the field that rtType_ does not pick also holds a
        // value without a file, so a mix-up of the two would show.
        d.rtType_ = c.type == 1 || c.type == 3 ? 1 : 2;
        d.characterType_ = c.type == 1 ? Characters::CharacterType::slick : Characters::CharacterType::spike;
        d.hoverboardType_ = c.type == 2 ? Rovurirediz::BoardType::fireBoard : Rovurirediz::BoardType::normal;
        int calls = 0;
        std::shared_ptr<const eng::Texture2D> first, second;
        portraits->GetRTTextrue(d, [&](auto p) { ++calls, first = p; });
        EXPECT_EQ(calls, c.found ? 1 : 0) << "answered at once, or not at all";
        portraits->GetRTTextrue(d, [&](auto p) { ++calls, second = p; });
        EXPECT_EQ(calls, c.found ? 2 : 0);
        if (c.found) {
            EXPECT_EQ(first, second) << "the second answer is the kept picture";
        }
    }
    // Two requests per portrait leave one entry, and the two misses leave none.
    EXPECT_EQ(portraits->listRTCharacter.size(), 1u);
    EXPECT_EQ(portraits->listRTHoverboard.size(), 1u);
    // Once kept, a portrait no longer needs its file.
    std::filesystem::remove_all(std::filesystem::path(content.path()) / "CacheTexture");
    int calls = 0;
    portraits->GetRTTextrue_Character(Characters::CharacterType::slick, [&](auto) { ++calls; });
    EXPECT_EQ(calls, 1);
    for (const auto& l : logs.lines()) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
}

TEST_F(RTManagerTest, ABoardThatCannotBeBuiltIsHandedOverAndKept) {
    RTData d;
    d.rtType_ = 2;
    d.hoverboardType_ = Rovurirediz::BoardType::fireBoard;
    const auto picture = Render(d);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), RTManager::kPortraitSize);
    EXPECT_EQ(picture->height(), RTManager::kPortraitSize);
    // The world holds no board factory, so nothing is built and the picture keeps its background.
    // Both colours are rebuilt with alpha 0, which limits the comparison to red, green and blue.
    const eng::Color32 centre = picture->getPixel(64, 64);
    EXPECT_EQ(eng::Color32(centre.r, centre.g, centre.b, 0), eng::Color32(49, 77, 121, 0))
        << "only the clear colour";
    EXPECT_FALSE(portraits->isStartRender) << "the queue is free again";
    std::shared_ptr<const eng::Texture2D> served;
    portraits->GetRTTextrue_BoardType(Rovurirediz::BoardType::fireBoard, [&](auto p) { served = p; });
    EXPECT_EQ(served, picture) << "the blank picture is kept for the board";
}

TEST_F(RTManagerTest, TheFireBoardsPortraitShowsItsRingsWithASingleFire) {
    HoverboardModelPreviewFactory::registerType();
    // Registered only if missing, since another test in the same process may have done it already.
    if (!eng::TypeRegistry::find("FireBoardRound")) FireBoardRound::registerType();
    eng::Node& factoryNode = engine.world().create("Factory");
    // The node is inactive while the factory is added and its list filled, so the factory first
    // becomes active with the fire board in it.
    factoryNode.activate(false);
    auto& factory = factoryNode.add<HoverboardModelPreviewFactory>();
    HoverboardModelPreviewFactory::HoverboardModelSetup fire;
    const auto row = Rovurirediz::Find(Rovurirediz::BoardType::fireBoard);
    ASSERT_TRUE(row);
    // The set-up is named after the catalogue row's model, which ties the prefab to the board
    // asked for.
    fire.name = std::string(row->boardModelName);
    fire.hoverboardPrefab = eng::Template::fromJson(nlohmann::json::parse(R"({"name":"Fire","children":[
            {"name":"LeftRing","components":[{"type":"FireBoardRound","isLeftCircle":true}]},
            {"name":"RightRing","components":[{"type":"FireBoardRound"}]}]})"),
                                                    "fire board");
    ASSERT_TRUE(fire.hoverboardPrefab);
    factory.rovurirediz = {fire};
    factoryNode.activate(true);

    RTData d;
    d.rtType_ = 2;
    d.hoverboardType_ = Rovurirediz::BoardType::fireBoard;
    ASSERT_NE(Render(d), nullptr);
    EXPECT_EQ(portraits->listRTHoverboard.size(), 1u);
    // The search takes in inactive nodes, as one of the two rings is expected to be switched off.
    std::vector<FireBoardRound*> rings;
    for (const auto& root : engine.world().roots()) root->findAllInTree(rings, true);
    ASSERT_EQ(rings.size(), 2u);
    for (FireBoardRound* ring : rings)
        EXPECT_EQ(ring->node().isActiveSelf(), !ring->isLeftCircle) << "the left ring goes, the right stays";
    // A ring's parent is the Fire node of the template; the node above that carries the scale of
    // 100.
    eng::Node* board = rings.front()->node().parent()->parent();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->xform().localScale(), eng::Vec3(100, 100, 100));
}

TEST_F(RTManagerTest, RendersGiveTheirRenderTargetsBack) {
    RTData d;
    d.rtType_ = 1;
    ASSERT_NE(Render(d), nullptr);  // the first render makes the portrait camera
    // Counted after the first render, so whatever the camera keeps is part of the baseline; from
    // there the count must come back to the same number after each of the 100 renders.
    const int live = eng::RenderTarget::liveCount();
    for (int i = 0; i < 100; ++i) {
        // Cycles through the values 0 to 19 five times, so characters come round again and are
        // rendered anew.
        d.characterType_ = static_cast<Characters::CharacterType>(i % 20);
        ASSERT_NE(Render(d), nullptr) << i;
        ASSERT_EQ(eng::RenderTarget::liveCount(), live) << "after portrait " << i;
    }
    EXPECT_TRUE(portraits->listRTCharacter.empty()) << "rendered characters are not kept";
}

TEST_F(RTManagerTest, StoppingDropsWaitingRendersAndStartingFreesTheQueue) {
    int calls = 0;
    RTData d;
    portraits->isStartRender = true;  // a render in progress: the job waits
    portraits->InRTCameraViewToTextrue(d, [&](auto) { ++calls; });
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 30);
    portraits->StopRTTexture();
    portraits->StartRTTexture();
    // Gives a job that survived the stop 30 frames to call back. The last Render shows that the
    // flag set above was cleared by the restart.
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 30);
    EXPECT_EQ(calls, 0) << "the waiting job went with the stop";
    EXPECT_NE(Render(d), nullptr);
}

// A row's two pictures: the portrait that exists shows, the missing one leaves its picture as it was,
// and a row without pictures asks for nothing.
TEST_F(RTManagerTest, ARowShowsThePortraitsThatExist) {
    WritePortrait("CacheTexture/Character/slick", {10, 20, 30, 255});
    eng::Node& row = engine.world().create("Row");
    auto& character = engine.world().create("Character", &row).add<ui::Picture>();
    auto& board = engine.world().create("Board", &row).add<ui::Picture>();
    // Both start inactive so that the change shows: a found portrait switches its picture on, and
    // a missing one leaves it off.
    character.node().activate(false);
    board.node().activate(false);
    portraits->ShowPortraits(Characters::CharacterType::slick, Rovurirediz::BoardType::fireBoard, &character,
                             &board);
    ASSERT_NE(character.texture, nullptr);
    EXPECT_TRUE(character.node().isActiveSelf());
    EXPECT_EQ(board.texture, nullptr);
    EXPECT_FALSE(board.node().isActiveSelf());
    portraits->ShowPortraits(Characters::CharacterType::slick, Rovurirediz::BoardType::fireBoard, nullptr,
                             nullptr);
}
