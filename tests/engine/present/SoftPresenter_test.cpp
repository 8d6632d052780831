#include "engine/present/SoftPresenter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/present/TextRaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"

namespace {

using eng::Color;
using eng::Vec3;

std::uint32_t rgba(Color c) {
    const eng::Color32 b = c;
    return (std::uint32_t(b.r) << 24) | (std::uint32_t(b.g) << 16) | (std::uint32_t(b.b) << 8) | b.a;
}

class SoftPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Full ambient and no direct light: every surface shows its material colour exactly.
        eng::ShaderGlobals::setVector("_AmbientColor", {1, 1, 1, 1});
        eng::ShaderGlobals::setVector("_LightColor", {0, 0, 0, 1});
        eng::Node& c = engine.world().create("Cam");
        c.xform().setPosition({0, 0, -5});
        cam = &c.add<eng::Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
        cam->cullingMask = ~(1u << 5);
    }
    void TearDown() override { eng::ShaderGlobals::resetForTests(); }

    eng::MeshRenderer& shape(const char* mesh, Vec3 pos, Vec3 scale, Color colour, int layer = 0) {
        eng::Node& n = engine.world().create(mesh);
        n.xform().setPosition(pos);
        n.xform().setLocalScale(scale);
        n.setLayer(layer);
        auto& r = n.add<eng::MeshRenderer>();
        r.mesh = mesh;
        r.material().color = colour;
        return r;
    }
    // Text as boxes unless asked: those pictures must not depend on the fonts installed.
    codec::RgbaImage draw(bool blockText = true) {
        eng::SoftPresenter soft(64, 64);
        soft.blockText = blockText;
        soft.present(eng::DrawList::build(engine.world(), 64, 64));
        return soft.image();
    }

    eng::Engine engine;
    eng::Camera* cam = nullptr;
};

// 64 x 64, camera 5 units in front of the origin looking along +z, 60 degrees: a unit box at the origin
// spans about 12 pixels around the centre, the 4 x 4 wall behind it about 30.
TEST_F(SoftPresenterTest, GoldenPictureByPixelsAtKnownPlaces) {
    shape("@box", {0, 0, 0}, {1, 1, 1}, Color::red());
    shape("@box", {0, 0, 3}, {4, 4, 1}, Color::white());
    shape("@cylinder", {-1.8f, 0, 0}, {0.6f, 0.6f, 0.6f}, Color::green());
    // A second camera in the top-right quarter, orthographic, drawing only layer 5.
    eng::Node& uiNode = engine.world().create("UiCam");
    uiNode.xform().setPosition({100, 0, -5});
    auto& ui = uiNode.add<eng::Camera>();
    ui.orthographic = true;
    ui.orthographicSize = 1.0f;
    ui.depth = 1;
    ui.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    ui.cullingMask = 1u << 5;
    ui.backgroundColor = Color::black();
    shape("@quad", {100, 0, 0}, {1, 1, 1}, Color::magenta(), 5);

    const codec::RgbaImage img = draw();
    struct Probe {
        int x, y;  // pixels, top row 0
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {32, 32, Color::red(), "the near box hides the wall at the centre"},
        {43, 32, Color::white(), "the wall beside the box"},
        {32, 20, Color::white(), "the wall above the box"},
        {11, 32, Color::green(), "the cylinder on the left"},
        {2, 60, {0, 0, 1, 1}, "background, bottom left"},
        {40, 2, {0, 0, 1, 1}, "background, top, left of the second view"},
        {56, 8, Color::magenta(), "the quad in the second view"},
        {49, 1, Color::black(), "the second view's own clear colour"},
        {63, 16, {0, 0, 1, 1}, "just below the second view"},
    };
    for (const Probe& p : probes) EXPECT_EQ(img.pixel(p.x, p.y), rgba(p.expected)) << p.what;
}

TEST_F(SoftPresenterTest, LightAndFogShadeSurfaces) {
    auto& wall = shape("@quad", {0, 0, 40}, {60, 60, 1}, Color::white());
    shape("@quad", {0, 0, 0}, {1, 1, 1}, Color::white());
    eng::ShaderGlobals::setVector("_AmbientColor", {0.25f, 0.25f, 0.25f, 1});
    eng::ShaderGlobals::setVector("_LightColor", {0.5f, 0.5f, 0.5f, 1});
    eng::ShaderGlobals::setVector("_LightDirection", {0, 0, 1, 0});  // straight at the quads' faces
    eng::ShaderGlobals::setVector("_FogColor", {1, 0, 0, 1});
    eng::ShaderGlobals::setFloat("_FogStartDistance", 10);
    eng::ShaderGlobals::setFloat("_FogEndDistance", 30);
    codec::RgbaImage img = draw();
    EXPECT_EQ(img.pixel(32, 32), rgba({0.75f, 0.75f, 0.75f, 1})) << "ambient plus the full light, no fog";
    EXPECT_EQ(img.pixel(3, 3), rgba(Color::red())) << "the wall is past the fog's end";
    wall.node().xform().setPosition({0, 0, 15});  // half way into the fog
    img = draw();
    EXPECT_EQ(img.pixel(3, 3), rgba({0.875f, 0.375f, 0.375f, 1}));
}

// One picture shared by a model's parts, each sampling its own columns of it (an outfit dressing a
// torso and a head): every part shows its own columns' colour, a part over the whole picture its mean.
TEST_F(SoftPresenterTest, ATexturedTriangleShowsTheColourOfTheTexelsItsUvsCover) {
    auto texture = std::make_shared<eng::Texture2D>(4, 2);
    const eng::Color32 columns[4] = {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) texture->setPixel(x, y, columns[x]);
    texture->apply();
    eng::Texture2D::share("Test/SharedPicture", texture);
    // Three quads side by side; u spans: the left half, the third column, the whole picture.
    const struct {
        float x, u0, u1;
    } parts[] = {{-1.2f, 0.05f, 0.45f}, {0.0f, 0.55f, 0.7f}, {1.2f, 0.0f, 1.0f}};
    for (const auto& p : parts) {
        auto mesh = std::make_shared<eng::Mesh>();
        mesh->setVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        mesh->setUV({{p.u0, 0}, {p.u0, 1}, {p.u1, 1}, {p.u1, 0}});
        mesh->setTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
        eng::Node& n = engine.world().create("Part");
        n.xform().setPosition({p.x, 0, 0});
        auto& r = n.add<eng::MeshRenderer>();
        r.setMesh(mesh);
        r.material().texture = "Test/SharedPicture";
    }
    const codec::RgbaImage img = draw();
    eng::Texture2D::forget("Test/SharedPicture");
    EXPECT_EQ(img.pixel(16, 32), rgba(Color::red())) << "the left half";
    EXPECT_EQ(img.pixel(32, 32), rgba(Color::green())) << "the third column";
    EXPECT_EQ(img.pixel(48, 32), rgba({0.5f, 0.25f, 0.25f, 1})) << "the whole picture's mean";
}

// "_Grayscale" takes the drawn colour, texture included, towards its brightness: half way, all the way
// (the renderer's block wins over its material), and not at all when unset or out of range below.
TEST_F(SoftPresenterTest, GrayscaleTakesATexturedSurfaceTowardsItsBrightness) {
    auto texture = std::make_shared<eng::Texture2D>(1, 1);
    texture->setPixel(0, 0, {255, 0, 0, 255});
    texture->apply();
    eng::Texture2D::share("Test/RedPicture", texture);
    auto& quad = shape("@quad", {0, 0, 0}, {1, 1, 1}, Color::white());
    quad.material().texture = "Test/RedPicture";
    const float l = 0.299f;  // the brightness of pure red
    EXPECT_EQ(draw().pixel(32, 32), rgba(Color::red())) << "unset: its own colour";
    quad.material().setFloat("_Grayscale", 0.5f);
    EXPECT_EQ(draw().pixel(32, 32), rgba({(1 + l) / 2, l / 2, l / 2, 1}));
    quad.propertyBlock().setFloat("_Grayscale", 3.0f);
    EXPECT_EQ(draw().pixel(32, 32), rgba({l, l, l, 1})) << "the block wins, clamped to all grey";
    quad.propertyBlock().setFloat("_Grayscale", -1.0f);
    EXPECT_EQ(draw().pixel(32, 32), rgba(Color::red()));
    eng::Texture2D::forget("Test/RedPicture");
}

// A painter standing in for a widget root: a panel, a textured picture, a clipped bar and two labels.
class Panel final : public eng::Painter2D {
  public:
    std::shared_ptr<eng::Texture2D> picture;
    void paint2D(eng::DrawList& list) const override {
        list.addRect({4, 4, 20, 10}, {1, 1, 1, 0.5f});
        list.addRect({40, 40, 8, 8}, Color::white(), picture);
        list.addRect({0, 30, 64, 4}, Color::green()).clip = {10, 0, 20, 64};
        list.addText("ab", 4, 50, 8, Color::red());
        eng::Item2D& cjk = list.addText("\xe4\xb8\xad", 0, 20, 8, Color::yellow());  // one CJK glyph
        cjk.rect.width = 64;
        cjk.align = eng::TextAlign::Right;
    }
};

TEST_F(SoftPresenterTest, FlatItemsDrawOverTheCamerasInOrderWithClipsAndTextures) {
    auto& panel = engine.world().create("Panel").add<Panel>();
    panel.picture = std::make_shared<eng::Texture2D>(2, 2);
    panel.picture->setPixel(0, 0, {255, 0, 0, 255});  // bottom-left
    panel.picture->setPixel(1, 1, {0, 255, 0, 255});  // top-right
    const codec::RgbaImage img = draw();
    EXPECT_EQ(img.pixel(10, 8), rgba({0.5f, 0.5f, 1, 1})) << "half white over the blue background";
    EXPECT_EQ(img.pixel(41, 46), rgba(Color::red())) << "the picture's bottom-left at the area's bottom-left";
    EXPECT_EQ(img.pixel(46, 41), rgba(Color::green()));
    EXPECT_EQ(img.pixel(15, 31), rgba(Color::green())) << "inside the clip";
    EXPECT_EQ(img.pixel(5, 31), rgba({0, 0, 1, 1})) << "clipped away";
    EXPECT_EQ(img.pixel(6, 55), rgba(Color::red())) << "the first latin glyph, half an em wide";
    EXPECT_EQ(img.pixel(8, 55), rgba({0, 0, 1, 1})) << "the gap between glyphs";
    EXPECT_EQ(img.pixel(60, 25), rgba(Color::yellow())) << "a CJK glyph is one em, right-aligned";
    EXPECT_EQ(img.pixel(55, 25), rgba({0, 0, 1, 1}));
    panel.setEnabled(false);
    EXPECT_EQ(draw().pixel(10, 8), rgba({0, 0, 1, 1})) << "disabled painters add nothing";
}

// With a font the text is drawn with it, as the window draws it: an "O" shows its hole where a box
// would be filled, and a text wider than its box is fitted into it.
class Letters final : public eng::Painter2D {
  public:
    void paint2D(eng::DrawList& list) const override {
        list.addText("O", 8, 4, 40, Color::white());
        list.addText("WWWWWWWW", 0, 46, 12, Color::red()).rect.width = 30;
    }
};

TEST_F(SoftPresenterTest, TextIsDrawnWithTheWindowsFontAndFittedIntoItsBox) {
    if (!eng::TextRaster().available()) GTEST_SKIP() << "no font installed";
    cam->backgroundColor = {0, 0, 0, 1};
    engine.world().create("Letters").add<Letters>();
    const codec::RgbaImage img = draw(false);
    int x0 = 64, x1 = -1, y0 = 64, y1 = -1;
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < 64; ++x)
            if ((img.pixel(x, y) >> 24) > 200)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GT(x1 - x0, 10) << "the letter's ink";
    ASSERT_GT(y1 - y0, 10);
    EXPECT_EQ(img.pixel((x0 + x1) / 2, (y0 + y1) / 2) >> 24, 0u) << "the hole in the O";
    int red = 0, beyond = 0;
    for (int y = 46; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((img.pixel(x, y) >> 24) > 100) ++(x < 30 ? red : beyond);
    EXPECT_GT(red, 20);
    EXPECT_EQ(beyond, 0) << "fitted into its 30 pixels";
}

}  // namespace
