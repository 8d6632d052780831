#include "engine/present/SoftPresenter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"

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
    codec::RgbaImage draw() {
        eng::SoftPresenter soft(64, 64);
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

}  // namespace
