/*
 * Packs a few assets into one byte string, loads it as a bundle from memory or from a file, and
 * reads the assets back by name. Damaged bytes must give a null bundle and a log message. The last
 * test follows what stays alive after an unload: the bundle itself stops answering, while the
 * scene objects made from it survive or go depending on the flag.
 */
#include "engine/core/Bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

const char* kTemplate = R"({"name": "Slick", "children": [{"name": "Body"}]})";

// The PNG is made at run time by the engine's own encoder, so no image file is needed.
std::string samplePng() {
    eng::Texture2D t(2, 3);
    t.setPixel(1, 1, {10, 20, 30, 255});
    return t.encodeToPNG();
}

std::vector<eng::Bundle::Entry> sampleEntries() {
    return {{"Prefabs/Slick.node.json", kTemplate},
            {"slick_body.mat.json", R"({"shader": "Unlit/Color", "color": [1, 0, 0, 1]})"},
            {"Textures/slick_low.png", samplePng()},
            {"notes.bytes", std::string("\x00\x01\x02", 3)}};
}

TEST(Bundle, PackedEntriesLoadByAssetNameWithoutLetterCase) {
    auto b = eng::Bundle::LoadFromMemory(eng::Bundle::Pack(sampleEntries()), "mem");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetAllAssetNames().size(), 4u);
    // The entry is "Prefabs/Slick.node.json", yet it is found without folder, extension or
    // matching case; the longer form "PREFABS/slick" below finds it too.
    auto t = b->LoadTemplate("slick");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Slick");
    EXPECT_EQ(b->LoadAsset<eng::Template>("PREFABS/slick"), t) << "a second load answers the same asset";
    auto m = b->LoadAsset<eng::Material>("slick_body");
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->color.g, 0.0f);
    auto tex = b->LoadAsset<eng::Texture2D>("slick_low");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    // The name works with or without its extension, and the leading zero byte must not cut the
    // data short.
    EXPECT_EQ(b->LoadBytes("notes.bytes"), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(b->LoadBytes("notes"), std::string("\x00\x01\x02", 3));
    EXPECT_EQ(b->LoadTemplate("slick_body"), nullptr) << "a material is not a template";
    EXPECT_EQ(b->LoadTemplate("nimble"), nullptr);
}

TEST(Bundle, DamagedFilesAreRefusedWithAReason) {
    testkit::LogCapture logs;
    const std::string good = eng::Bundle::Pack(sampleEntries());
    std::string badFormat = good;
    // This edit and the one at offset 19 change a single byte and keep the size, so these two
    // copies differ from the good bundle in content alone.
    badFormat[12] = 7;
    std::string hugeCount = good;
    hugeCount[19] = 0x7f;
    // The list also has an empty string, a short one, the good bundle with one byte missing and
    // with one byte too many; the size must fit exactly.
    for (const std::string& bad : {std::string(), std::string("VELMOR"), good.substr(0, good.size() - 1),
                                   good + "x", badFormat, hugeCount, std::string("not a bundle at all")}) {
        EXPECT_EQ(eng::Bundle::LoadFromMemory(bad, "bad"), nullptr) << bad.size();
    }
    EXPECT_TRUE(logs.contains("Bundle 'bad' is damaged"));
    EXPECT_EQ(eng::Bundle::LoadFromFile("/nonexistent/bundle"), nullptr);
}

TEST(Bundle, LoadsFromAFile) {
    testkit::TempDir dir;
    {
        // The inner scope closes the stream, so the bytes are written out before the file is
        // loaded. Binary mode keeps line-end bytes unchanged on Windows.
        std::ofstream out(dir.file("b"), std::ios::binary);
        out << eng::Bundle::Pack(sampleEntries());
    }
    auto b = eng::Bundle::LoadFromFile(dir.file("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->LoadTemplate("slick"), nullptr);
}

TEST(Bundle, UnloadKeepsOrDestroysTheObjectsMadeFromIt) {
    eng::Engine engine;
    eng::World& world = engine.world();
    for (bool all : {false, true}) {
        auto b = eng::Bundle::LoadFromMemory(eng::Bundle::Pack(sampleEntries()), "mem");
        ASSERT_NE(b, nullptr);
        auto tpl = b->LoadTemplate("slick");
        eng::Node* n = b->Instantiate(world, "slick");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->name(), "Slick(Clone)");
        // The Ref can be compared with null after the node is destroyed, which the raw pointer n
        // could not tell.
        eng::Ref<eng::Node> ref(n);
        b->Unload(all);
        // Runs a frame so that a destruction put off to the frame's end has happened before the
        // checks.
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(b->isUnloaded());
        EXPECT_EQ(b->LoadTemplate("slick"), nullptr) << "nothing loads from an unloaded bundle";
        EXPECT_NE(tpl, nullptr) << "holders keep what they loaded";
        // After Unload(false) the node must still be there; after Unload(true) it must be gone.
        EXPECT_EQ(ref == nullptr, all) << all;
        b->Unload(true);  // twice is harmless
    }
}

}  // namespace
