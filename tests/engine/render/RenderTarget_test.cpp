/*
 * Checks drawing a camera's view into a picture, reading the pixels back, and when a picture takes
 * memory for them. The fixture builds one scene for every test: a red box at the origin in front
 * of a camera with a blue background, so a pixel's colour tells what was drawn there. Light and
 * fog are static shader globals, which is why they are set before drawing and reset after each
 * test.
 */
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/present/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Texture2D.h"

namespace {

using eng::Color;
using eng::Color32;

class RenderTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // White ambient light and a black directional light leave the material's colour unshaded,
        // so the box can be compared as exactly (255, 0, 0).
        eng::ShaderGlobals::setVector("_AmbientColor", {1, 1, 1, 1});
        eng::ShaderGlobals::setVector("_LightColor", {0, 0, 0, 1});
        eng::Node& c = engine.world().create("CardCam");
        // Five units back on z, looking along +z, puts the box in the middle of the view.
        c.xform().setPosition({0, 0, -5});
        cam = &c.add<eng::Camera>();
        cam->backgroundColor = {0, 0, 1, 1};
        eng::Node& box = engine.world().create("Box");
        box.add<eng::MeshRenderer>().material().color = Color::red();
    }
    void TearDown() override { eng::ShaderGlobals::resetForTests(); }

    eng::Engine engine;
    // Points to a component in the engine's world, so it is valid only as long as the engine is.
    eng::Camera* cam = nullptr;
};

TEST_F(RenderTargetTest, CameraDrawsIntoItsTargetAndThePixelsAreReadBack) {
    auto target = std::make_shared<eng::RenderTarget>(32, 16);
    cam->targetTexture = target;
    EXPECT_TRUE(engine.world().findAll<eng::Camera>().size() == 1);
    EXPECT_TRUE(eng::DrawList::build(engine.world(), 64, 64).passes.empty())
        << "a camera with a target is not drawn on the screen";
    // Taken before drawing, so that a rise shows the picture was changed.
    const auto revision = target->revision();
    ASSERT_TRUE(cam->render());
    EXPECT_GT(target->revision(), revision);
    EXPECT_EQ(cam->pixelWidth, 32.0f) << "screen points map onto the target";
    EXPECT_EQ(target->pixel(16, 8), (Color32{255, 0, 0, 255})) << "the box in the middle";
    EXPECT_EQ(target->pixel(0, 0), (Color32{0, 0, 255, 255})) << "the background";

    eng::Texture2D shot(40, 20, eng::TextureFormat::RGB24);
    // Copies the whole 32 x 16 picture to (4, 2), so target pixel (16, 8) lands at (20, 10) and
    // (0, 0) at (4, 2).
    shot.readPixels(*target, 0, 0, 32, 16, 4, 2);
    EXPECT_EQ(shot.getPixel(20, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot.getPixel(4, 2), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(shot.getPixel(1, 1), (Color32{0, 0, 0, 0})) << "outside the copied area";
    auto back = codec::decodePng(shot.encodeToPNG());
    ASSERT_TRUE(back);
    // The decoded picture counts rows from the top and the texture from the bottom: row 1 of 20 is
    // row 20 - 1 - 1 = 18. Alpha is the lowest byte.
    EXPECT_EQ(back->pixel(1, 18), 0x000000ffu) << "RGB pictures are written opaque";
}

TEST_F(RenderTargetTest, ScreenCaptureAndRenderingWithoutATarget) {
    eng::RenderTarget screen(20, 20);
    screen.renderScreen(engine.world());
    EXPECT_EQ(screen.pixel(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(cam->render()) << "no target";
    eng::Camera loose;  // a value camera has no world to look at
    EXPECT_FALSE(screen.render(loose));
    // Rendering another camera into a picture leaves that camera's screen fit alone.
    cam->fitTo(640, 480);
    eng::RenderTarget small(8, 8);
    ASSERT_TRUE(small.render(*cam));
    EXPECT_EQ(cam->pixelWidth, 640.0f);
    EXPECT_EQ(small.pixel(4, 4), (Color32{255, 0, 0, 255}));
}

// The run's fog is set for the whole world; a camera that draws models for a layout says it draws
// without it, and then its picture shows their own colours however far they stand.
TEST_F(RenderTargetTest, ACameraWithoutFogDrawsTheModelsInTheirOwnColours) {
    // The box stands about 5 units away, well past the fog's end at 2, so the fog covers its red
    // completely.
    eng::ShaderGlobals::setVector("_FogColor", {0, 1, 0, 1});
    eng::ShaderGlobals::setFloat("_FogStartDistance", 1);
    eng::ShaderGlobals::setFloat("_FogEndDistance", 2);
    auto target = std::make_shared<eng::RenderTarget>(16, 16);
    cam->targetTexture = target;
    ASSERT_TRUE(cam->render());
    EXPECT_EQ(target->pixel(8, 8), (Color32{0, 255, 0, 255})) << "past the fog's end: the fog's colour";
    cam->fogged = false;
    ASSERT_TRUE(cam->render());
    EXPECT_EQ(target->pixel(8, 8), (Color32{255, 0, 0, 255})) << "the box's own red";
}

// A picture that is made and never drawn (a headless game's frozen run, its model views) takes no room
// for its pixels, and reads as the transparent picture of its size it stands for.
TEST_F(RenderTargetTest, PixelsTakeTheirRoomOnlyWhenFirstNeeded) {
    eng::RenderTarget made(480, 270);
    EXPECT_FALSE(made.holdsPixels());
    EXPECT_EQ(made.width(), 480);
    EXPECT_EQ(made.pixel(10, 10), (Color32{0, 0, 0, 0}));
    eng::Texture2D shot(4, 4, eng::TextureFormat::RGBA32);
    shot.readPixels(made, 0, 0, 4, 4, 0, 0);
    EXPECT_EQ(shot.getPixel(1, 1), (Color32{0, 0, 0, 0}));
    const eng::RenderTarget copy(made);
    EXPECT_FALSE(copy.holdsPixels()) << "a copy of an undrawn picture takes none either";
    EXPECT_FALSE(made.holdsPixels()) << "reading single pixels takes none";

    // Asking for the whole image is what takes the room: 480 * 270 * 4 = 518400 bytes, all zero.
    const codec::RgbaImage& whole = made.pixels();
    EXPECT_TRUE(made.holdsPixels());
    ASSERT_EQ(whole.rgba.size(), 480u * 270u * 4u);
    EXPECT_TRUE(std::all_of(whole.rgba.begin(), whole.rgba.end(), [](std::uint8_t b) { return b == 0; }));

    eng::RenderTarget cleared(8, 8);
    cleared.clear(Color::red());
    // The far corner of the 8 x 8 picture shows that clearing reaches the last pixel.
    EXPECT_EQ(cleared.pixel(7, 7), (Color32{255, 0, 0, 255}));
    auto drawn = std::make_shared<eng::RenderTarget>(32, 16);
    cam->targetTexture = drawn;
    ASSERT_TRUE(cam->render());
    EXPECT_EQ(drawn->pixel(16, 8), (Color32{255, 0, 0, 255}));
    // Drawing has taken the room for the full size, 32 * 16 * 4 = 2048 bytes.
    EXPECT_EQ(drawn->pixels().rgba.size(), 32u * 16u * 4u);
}

}  // namespace
