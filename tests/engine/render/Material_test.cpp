/*
 * Checks that a material file's values are read, shared per path and overridden in the right
 * order, and that renderers change copies of their own. The fixture points the static content root
 * at the test fixtures before each test, so short paths such as "Materials/rails" are found there.
 * Renderers come from inline templates or are built directly, then asked for their materials, and
 * pointer comparisons tell a shared material from a copy. Refused input must give a null result,
 * and for materials also logged errors.
 */
#include "velmor_source_dir.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "testkit/LogCapture.h"

namespace {

class MaterialTest : public ::testing::Test {
  protected:
    // The root is static and outlives the test, so it must be set before the first load and
    // replaced again in TearDown, or later tests would look in the fixtures folder.
    void SetUp() override { eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/tests/engine/fixtures"); }
    void TearDown() override { eng::Resources::setContentRoot(""); }
};

TEST_F(MaterialTest, LoadsNamedValuesFromItsFile) {
    auto m = eng::Material::load("Materials/rails");
    ASSERT_TRUE(m);
    EXPECT_EQ(m, eng::Material::load("Materials/rails")) << "one shared instance per path";
    EXPECT_EQ(m->name, "rails");
    // Compared as bytes, so the file's colour need not survive the way to floats and back bit for
    // bit.
    EXPECT_EQ(eng::Color32(m->color), (eng::Color32{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(m->getColor("_Color"), m->color);
    EXPECT_EQ(m->renderQueue, 2100);
    EXPECT_FLOAT_EQ(m->textureOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(m->getFloat("_Fade"), 0.5f);
    // The second argument is what comes back for a name the material does not have.
    EXPECT_FLOAT_EQ(m->getFloat("_Missing", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(m->getVector("_Distort").w, 4.0f);
    // _MainColor wins over the colour; _Fade scales alpha; a block overrides both.
    EXPECT_EQ(m->drawColor(), (eng::Color{1, 0, 0, 0.5f}));
    eng::PropertyBlock block;
    block.setColor("_MainColor", eng::Color::green());
    // The block must bring its own _Fade: the file's 0.5 is what turned red into alpha 0.5 above,
    // while 1 leaves the green opaque.
    block.setFloat("_Fade", 1.0f);
    EXPECT_EQ(m->drawColor(&block), eng::Color::green());
}

TEST_F(MaterialTest, MissingOrBrokenFilesGiveNoMaterial) {
    testkit::LogCapture log;
    EXPECT_FALSE(eng::Material::load("Materials/none"));
    EXPECT_FALSE(eng::Material::load("Materials/badcolor"));
    EXPECT_FALSE(eng::Material::load("../../CMakeLists"));
    // Each text breaks one rule: a float given as a string, a key that is not accepted, a root
    // that is not an object, and a queue that is not whole.
    for (const char* text :
         {R"({"floats": {"_Fade": "x"}})", R"({"colour": [1, 1, 1]})", R"([1])", R"({"renderQueue": 1.5})"})
        EXPECT_FALSE(eng::Material::fromJson(nlohmann::json::parse(text), "inline")) << text;
    EXPECT_GE(log.count(eng::LogLevel::Error), 6);
}

TEST_F(MaterialTest, RendererChangesItsOwnCopyNotTheSharedOne) {
    eng::Engine engine;
    // Both children name the same material; only A names a mesh and only B gives a size, which the
    // bounds checks at the end rely on.
    auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Rail", "children": [
        {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"mesh": "@cylinder", "material": "Materials/rails"}}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"material": "Materials/rails", "size": [2, 2, 2]}}]}]})"),
                                       "inline");
    ASSERT_TRUE(tpl);
    eng::Node& root = engine.world().clone(*tpl);
    auto* a = root.findChild("A")->get<eng::MeshRenderer>();
    auto* b = root.findChild("B")->get<eng::MeshRenderer>();
    ASSERT_TRUE(a && b);
    const auto shared = eng::Material::load("Materials/rails");
    EXPECT_EQ(a->sharedMaterial(), shared);
    a->material().setColor("_MainColor", eng::Color::blue());
    EXPECT_EQ(a->drawnMaterial(0)->getColor("_MainColor"), eng::Color::blue());
    EXPECT_EQ(shared->getColor("_MainColor"), eng::Color::red());
    // B never asked for a copy, so it still draws the shared object itself.
    EXPECT_EQ(b->drawnMaterial(0), shared.get());
    EXPECT_EQ(&a->material(), &a->material()) << "the copy is made once";
    // A live clone gets its own copy when it asks for one.
    eng::Node& c = engine.world().clone(*root.findChild("A"));
    auto* cr = c.get<eng::MeshRenderer>();
    // The clone is made after A turned blue, so a copy still shared between the two would show up
    // as white in A.
    cr->material().setColor("_MainColor", eng::Color::white());
    EXPECT_EQ(a->drawnMaterial(0)->getColor("_MainColor"), eng::Color::blue());
    // The box: the mesh's own bounds unless a size is given.
    EXPECT_TRUE(a->localBounds().size() == (eng::Vec3{1, 2, 1}));
    EXPECT_TRUE(b->localBounds().size() == (eng::Vec3{2, 2, 2}));
}

TEST_F(MaterialTest, EverySlotGetsItsOwnCopyWithNamedTextureOffsets) {
    auto shared = std::make_shared<eng::Material>();
    shared->name = "board";
    eng::MeshRenderer r;
    // The same material fills both slots, so one copy per material instead of one per slot would
    // make the two entries equal.
    r.sharedMaterials = {shared, shared};
    auto own = r.materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], own[1]);
    own[1]->setTextureOffset("_MainTex", {0.25f, 0});
    own[0]->setTextureOffset("_Detail", {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(own[1]->mainTextureOffset().x, 0.25f);
    EXPECT_FLOAT_EQ(own[0]->getTextureOffset("_Detail").y, 0.5f);
    EXPECT_FLOAT_EQ(shared->mainTextureOffset().x, 0.0f);
    // Asking again keeps the same copies, also into a kept list that held other entries, which
    // keeps its room.
    EXPECT_EQ(r.materials(), own);
    // Four entries must shrink to two in place; the unchanged data pointer shows that the list was
    // not allocated again.
    std::vector<eng::Material*> kept{nullptr, nullptr, nullptr, nullptr};
    const auto* room = kept.data();
    r.materialsInto(kept);
    EXPECT_EQ(kept, own);
    EXPECT_EQ(kept.data(), room);
}

TEST_F(MaterialTest, UnknownMeshNamesFailWhenTheTemplateLoads) {
    testkit::LogCapture log;
    eng::Engine engine;
    EXPECT_FALSE(eng::Template::fromJson(
        nlohmann::json::parse(
            R"({"name": "X", "components": [{"type": "MeshRenderer", "fields": {"mesh": "@sphere"}}]})"),
        "inline"));
}

}  // namespace
