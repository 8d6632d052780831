#include "engine/ui/Draw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/present/SoftPresenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "testkit/SameDrawList.h"

namespace {

using uitest::UiFixture;
using DrawTest = UiFixture;

TEST_F(DrawTest, RootsPaintTheirWidgetsInDepthOrderScaledAndClipped) {
    // The screen is 720 x 1280; the list is drawn at half that size.
    eng::Node& back = make("Back");
    ui::Sprite& s = back.add<ui::Sprite>();
    s.setSize(200, 100);
    s.color = eng::Color::red();
    s.depth = 2;
    back.xform().setLocalPosition({100, 0, 0});

    eng::Node& clipNode = make("Clip");
    ui::Panel& p = clipNode.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    p.clipRegion = {0, 0, 100, 100};
    eng::Node& text = make("Text", &clipNode);
    ui::Label& l = text.add<ui::Label>();
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ResizeFreely;
    l.pivot = ui::Pivot::TopLeft;
    l.text = "ab[00ff00]cd[-]";
    l.effect = ui::TextEffect::Shadow;
    l.depth = 1;

    eng::Node& hidden = make("Hidden");
    hidden.add<ui::Sprite>().setAlpha(0);
    frame();

    const eng::DrawList list = eng::DrawList::build(engine.world(), 360, 640);
    ASSERT_EQ(list.items2D.size(), 5u);  // two shadow runs, two runs, the sprite (drawn last: depth 2)
    const eng::Item2D& rect = list.items2D.back();
    EXPECT_EQ(rect.kind, eng::Item2D::Kind::Rect);
    // x 0..200 and y -50..50 units around the centre, at half scale: 180..280 and 295..345 pixels.
    EXPECT_FLOAT_EQ(rect.rect.x, 180.0f);
    EXPECT_FLOAT_EQ(rect.rect.y, 295.0f);
    EXPECT_FLOAT_EQ(rect.rect.width, 100.0f);
    EXPECT_TRUE(rect.color.exactlyEquals(eng::Color::red()));
    EXPECT_FALSE(rect.clipped());

    const eng::Item2D& ab = list.items2D[2];
    const eng::Item2D& cd = list.items2D[3];
    EXPECT_EQ(ab.text, "ab");
    EXPECT_EQ(cd.text, "cd");
    EXPECT_FLOAT_EQ(ab.rect.x, 180.0f);
    EXPECT_FLOAT_EQ(cd.rect.x, 190.0f);  // 20 units further right
    EXPECT_FLOAT_EQ(ab.fontSize, 10.0f);
    EXPECT_TRUE(cd.color.exactlyEquals(eng::Color::green()));
    EXPECT_TRUE(list.items2D[0].color.exactlyEquals(eng::Color::black()));  // the shadow
    EXPECT_FLOAT_EQ(list.items2D[0].rect.x, 180.5f);
    ASSERT_TRUE(ab.clipped());
    EXPECT_FLOAT_EQ(ab.clip.x, 155.0f);
    EXPECT_FLOAT_EQ(ab.clip.width, 50.0f);

    root->node().activate(false);
    EXPECT_TRUE(eng::DrawList::build(engine.world(), 360, 640).items2D.empty());
}

// A label in a frame scaled up prints its text at the frame's scale, as its box grows: the text fits its
// box instead of being drawn at the root's size inside a box four times as large.
TEST_F(DrawTest, UnderlinedTextGetsARuleUnderItsOwnRunOnly) {
    eng::Node& text = make("Text");
    ui::Label& l = text.add<ui::Label>();
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ResizeFreely;
    l.pivot = ui::Pivot::TopLeft;
    l.text = "a[ff0000][u]bc[-][/u]d[/u]";
    frame();

    const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
    ASSERT_EQ(list.items2D.size(), 4u);  // "a", "bc" and its rule, "d"
    const eng::Item2D& bc = list.items2D[1];
    const eng::Item2D& rule = list.items2D[2];
    EXPECT_EQ(bc.text, "bc");
    EXPECT_EQ(rule.kind, eng::Item2D::Kind::Rect);
    EXPECT_FLOAT_EQ(rule.rect.x, bc.rect.x);
    EXPECT_FLOAT_EQ(rule.rect.width, bc.rect.width);
    EXPECT_FLOAT_EQ(rule.rect.y + rule.rect.height, bc.rect.y + bc.rect.height);
    EXPECT_TRUE(rule.color.exactlyEquals(eng::Color::red()));
    EXPECT_EQ(list.items2D[3].text, "d") << "a stray closing tag is dropped and underlines nothing";
}

TEST_F(DrawTest, StrikeAndTintMarksPrintNothing) {
    eng::Node& text = make("Text");
    ui::Label& l = text.add<ui::Label>();
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ResizeFreely;
    l.pivot = ui::Pivot::TopLeft;
    struct Case {
        const char* text;
        std::vector<std::string> runs;
    };
    // The former price's markup: "[s]" on both sides (or closed by "[/s]"); a number coloured apart
    // from the label's tint.
    for (const Case& c : {Case{"[s]Was 18[s] [s]x[/s]", {"Was 18 x"}},
                          Case{"Do [c][ff0000]5[-][/c] runs", {"Do ", "5", " runs"}}}) {
        SCOPED_TRACE(c.text);
        l.text = c.text;
        frame();
        const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
        std::vector<std::string> runs;
        for (const eng::Item2D& it : list.items2D) runs.push_back(it.text);
        EXPECT_EQ(runs, c.runs);
        if (runs.size() == 3) {
            EXPECT_TRUE(list.items2D[1].color.exactlyEquals(eng::Color::red()));
        }
    }
}

// A label's render callbacks change its own material at every draw; the text light shader brightens the
// text itself (not its shadow) while its light is on; a copy of the label draws without the callbacks.
TEST_F(DrawTest, RenderCallbacksSetTheLabelsMaterialForEachDraw) {
    eng::Node& text = make("Text");
    ui::Label& l = text.add<ui::Label>();
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ResizeFreely;
    l.text = "x5";
    l.color = eng::Color(0.2f, 0.4f, 0.0f, 1);
    l.effect = ui::TextEffect::Shadow;
    auto shared = std::make_shared<eng::Material>();
    shared->shader = "UI/Text Light";
    l.material = shared;
    int draws = 0;
    float power = 0;
    const int id = l.addRenderCallback([&](eng::Material& m) {
        ++draws;
        m.setFloat("_LightPower", power);
        m.setFloat("_IsOpenLight", power > 0 ? 1 : 0);
    });
    frame();
    struct Case {
        float power;
        eng::Color text;
    };
    for (const Case& c :
         {Case{0, {0.2f, 0.4f, 0.0f, 1}}, Case{0.5f, {0.6f, 0.7f, 0.5f, 1}}, Case{1, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.power);
        power = c.power;
        const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
        ASSERT_EQ(list.items2D.size(), 2u);  // the shadow, then the text
        EXPECT_TRUE(list.items2D[0].color.exactlyEquals(eng::Color::black()));
        EXPECT_NEAR(list.items2D[1].color.r, c.text.r, 1e-5f);
        EXPECT_NEAR(list.items2D[1].color.g, c.text.g, 1e-5f);
        EXPECT_NEAR(list.items2D[1].color.b, c.text.b, 1e-5f);
    }
    EXPECT_EQ(draws, 3);
    EXPECT_FLOAT_EQ(shared->getFloat("_LightPower"), 0) << "the shared material stays as it was";
    eng::Node& copy = engine.world().clone(text, text.parent(), false);
    l.removeRenderCallback(id);
    const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
    EXPECT_EQ(draws, 3) << "neither the copy nor the label calls back any more";
    ASSERT_EQ(list.items2D.size(), 4u);
    for (const eng::Item2D& it : list.items2D)
        if (!it.color.exactlyEquals(eng::Color::black())) {
            EXPECT_NEAR(it.color.r, 0.2f, 1e-5f);
        }
    (void)copy;
}

TEST_F(DrawTest, TextUnderAScaledFramePrintsAtTheFramesScale) {
    eng::Node& frameNode = make("Frame");
    frameNode.xform().setLocalScale({4, 4, 4});
    eng::Node& text = make("Text", &frameNode);
    ui::Label& l = text.add<ui::Label>();
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ResizeFreely;
    l.fontSize = 5;
    l.text = "ab";
    frame();

    const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
    ASSERT_EQ(list.items2D.size(), 1u);
    EXPECT_FLOAT_EQ(list.items2D[0].fontSize, 20.0f);
    EXPECT_NEAR(list.items2D[0].rect.width, 20.0f, 0.01f);  // two 2.5-unit glyphs, four times over
}

// A white sprite under a soft-clipping panel fades towards the clip edges over the softness (10 units
// = 10 pixels here) and is solid inside them.
TEST_F(DrawTest, SoftClipsFadeTheirEdges) {
    eng::Node& clipNode = make("Clip");
    ui::Panel& p = clipNode.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    p.clipRegion = {0, 0, 100, 100};
    p.clipSoftness = {10, 0};
    make("White", &clipNode).add<ui::Sprite>().setSize(300, 300);
    frame();
    const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
    ASSERT_EQ(list.items2D.size(), 1u);
    EXPECT_FLOAT_EQ(list.items2D[0].clipSoftX, 10.0f);
    EXPECT_FLOAT_EQ(list.items2D[0].clipSoftY, 0.0f);
    eng::SoftPresenter soft(720, 1280);
    soft.present(list);
    // The clip spans x 310..410 and y 590..690 pixels.
    auto red = [&](int x, int y) { return soft.image().rgba[(static_cast<std::size_t>(y) * 720 + x) * 4]; };
    const struct {
        int x, y, value;
    } probes[] = {{309, 640, 0},   {310, 640, 13},  {314, 640, 115}, {320, 640, 255}, {360, 640, 255},
                  {405, 640, 115}, {360, 590, 255}, {360, 689, 255}, {360, 690, 0}};
    for (const auto& pr : probes) EXPECT_EQ(red(pr.x, pr.y), pr.value) << pr.x << "," << pr.y;
}

// A mask panel shows its widgets by its texture's alpha over its region: a 2 x 2 checker mask (opaque
// bottom-left and top-right texels) over a 100-unit region cuts a white sprite into two of its four
// quarters, turns with the panel, and a mask panel without a texture clips to the region's box.
TEST_F(DrawTest, TextureMaskPanelsShowTheirWidgetsByTheMasksAlpha) {
    auto checker = std::make_shared<eng::Texture2D>(2, 2);
    checker->setPixel(0, 0, eng::Color32{255, 255, 255, 255});
    checker->setPixel(1, 1, eng::Color32{255, 255, 255, 255});
    eng::Node& maskNode = make("Mask");
    ui::Panel& p = maskNode.add<ui::Panel>();
    p.clipping = ui::Clipping::TextureMask;
    p.clipRegion = {0, 0, 100, 100};
    make("White", &maskNode).add<ui::Sprite>().setSize(300, 300);
    // The region spans x 310..410 and y 590..690 pixels (y down); a probe in each quarter and outside.
    struct Probe {
        int x, y;
    };
    const Probe bottomLeft{335, 665}, bottomRight{385, 665}, topLeft{335, 615}, topRight{385, 615},
        outside{305, 665};
    const struct {
        const char* name;
        bool textured;
        float turn;  // degrees about z
        std::vector<Probe> shown, hidden;
    } cases[] = {
        {"upright", true, 0, {bottomLeft, topRight}, {bottomRight, topLeft, outside}},
        {"a quarter turn", true, 90, {bottomRight, topLeft}, {bottomLeft, topRight, outside}},
        {"no texture", false, 0, {bottomLeft, bottomRight, topLeft, topRight}, {outside}},
    };
    for (const auto& c : cases) {
        p.clipTexture = c.textured ? checker : nullptr;
        maskNode.xform().setLocalEulerAngles({0, 0, c.turn});
        frame();
        const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
        ASSERT_EQ(list.items2D.size(), 1u) << c.name;
        EXPECT_EQ(list.items2D[0].clipMask != nullptr, c.textured) << c.name;
        eng::SoftPresenter soft(720, 1280);
        soft.present(list);
        auto red = [&](Probe at) {
            return soft.image().rgba[(static_cast<std::size_t>(at.y) * 720 + at.x) * 4];
        };
        for (const Probe& at : c.shown) EXPECT_EQ(red(at), 255) << c.name << " " << at.x << "," << at.y;
        for (const Probe& at : c.hidden) EXPECT_EQ(red(at), 0) << c.name << " " << at.x << "," << at.y;
    }
}

TEST_F(DrawTest, AGreyShaderOrAGreyAtlasCopyDrawsItsPictureInShadesOfGrey) {
    auto red = std::make_shared<eng::Texture2D>(1, 1);
    red->setPixel(0, 0, eng::Color32{255, 0, 0, 255});
    auto gray = std::make_shared<eng::Material>();
    gray->shader = std::string(ui::kGrayscaleShader);
    const auto atlas = ui::Atlas::fromJson(
        nlohmann::json::parse(
            R"({"width": 4, "height": 4, "sprites": [{"name": "slick", "rect": [0, 0, 4, 4]}]})"),
        "Heads");
    ASSERT_NE(atlas, nullptr);
    auto grayAtlas = std::make_shared<ui::Atlas>(*atlas);
    grayAtlas->setSpriteMaterial(gray);
    EXPECT_NE(grayAtlas->serial(), atlas->serial()) << "the copy is an atlas of its own";
    EXPECT_FALSE(atlas->drawsGray()) << "the normal atlas keeps its plain material";

    ui::Picture& picture = make("Picture").add<ui::Picture>();
    picture.texture = red;
    picture.setSize(100, 100);
    picture.node().xform().setLocalPosition({-200, 0, 0});
    ui::Sprite& normal = make("Normal").add<ui::Sprite>();
    normal.atlas = atlas;
    normal.spriteName = "slick";
    normal.setSize(50, 50);
    ui::Sprite& finished = make("Finished").add<ui::Sprite>();
    finished.atlas = grayAtlas;
    finished.spriteName = "slick";
    finished.setSize(50, 50);
    auto draw = [&] {
        frame();
        return eng::DrawList::build(engine.world(), 720, 1280);
    };
    eng::DrawList list = draw();
    ASSERT_EQ(list.items2D.size(), 3u);
    EXPECT_FALSE(list.items2D[0].grayscale) << "no shader named: the plain one";
    picture.shader = std::string(ui::kGrayscaleShader);
    list = draw();
    ASSERT_EQ(list.items2D.size(), 3u);
    int grayItems = 0;
    for (const eng::Item2D& it : list.items2D) grayItems += it.grayscale;
    EXPECT_EQ(grayItems, 2) << "the grey picture and the sprite of the grey copy";
    eng::SoftPresenter soft(720, 1280);
    soft.present(list);
    // The picture covers x 110..210 around y 640: red drawn as its brightness.
    const std::size_t at = (static_cast<std::size_t>(640) * 720 + 160) * 4;
    const auto& px = soft.image().rgba;
    EXPECT_EQ(px[at], px[at + 1]);
    EXPECT_EQ(px[at + 1], px[at + 2]);
    EXPECT_NEAR(px[at], 76, 1);
}

// While its scroll view is dragged a culling panel leaves out the widgets wholly outside its clip;
// at rest they are drawn (and clipped) again.
TEST_F(DrawTest, CullingPanelsSkipHiddenWidgetsWhileDragged) {
    eng::Node& list = make("List");
    ui::Panel& p = list.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    p.clipRegion = {0, 0, 100, 100};
    p.cullWhileDragging = true;
    ui::Scroller& sc = list.add<ui::Scroller>();
    for (int i = 0; i < 5; ++i) {
        eng::Node& row = make("Row", &list);
        row.add<ui::Sprite>().setSize(100, 40);
        row.xform().setLocalPosition({0, -30.0f * static_cast<float>(i), 0});
    }
    frame();
    auto items = [&] { return eng::DrawList::build(engine.world(), 720, 1280).items2D.size(); };
    EXPECT_EQ(items(), 5u);
    sc.onPress(true);
    EXPECT_TRUE(p.isDragging());
    EXPECT_EQ(items(), 3u);  // rows at 0, -30 and -60 (this one reaching up to -40) touch the clip
    sc.onPress(false);
    EXPECT_EQ(items(), 5u);
}

// A panel switched off draws none of its widgets nor those of the panels below it; the widgets of
// another panel beside it still draw, and switched on again it draws all as before.
TEST_F(DrawTest, ASwitchedOffPanelDrawsNothingOfItsOwnNorOfThePanelsBelowIt) {
    eng::Node& outer = make("Outer");
    ui::Panel& po = outer.add<ui::Panel>();
    make("A", &outer).add<ui::Sprite>().setSize(10, 10);
    eng::Node& inner = make("Inner", &outer);
    ui::Panel& pi = inner.add<ui::Panel>();
    make("B", &inner).add<ui::Sprite>().setSize(10, 10);
    eng::Node& beside = make("Beside");
    beside.add<ui::Panel>();
    make("C", &beside).add<ui::Sprite>().setSize(10, 10);
    frame();
    auto items = [&] { return eng::DrawList::build(engine.world(), 720, 1280).items2D.size(); };
    struct Case {
        const char* what;
        bool outerOn, innerOn;
        std::size_t drawn;
    };
    for (const Case& c : {Case{"all on", true, true, 3u}, Case{"the inner panel off", true, false, 2u},
                          Case{"the outer panel off", false, true, 1u}, Case{"both off", false, false, 1u},
                          Case{"on again", true, true, 3u}}) {
        SCOPED_TRACE(c.what);
        po.setEnabled(c.outerOn);
        pi.setEnabled(c.innerOn);
        EXPECT_EQ(items(), c.drawn);
    }
}

// Widgets under a static panel are drawn where they stood until the panel is refreshed; their colour
// still follows at once.
TEST_F(DrawTest, StaticPanelsKeepWidgetPositionsUntilRefreshed) {
    eng::Node& box = make("Box");
    ui::Panel& p = box.add<ui::Panel>();
    p.isStatic = true;
    eng::Node& n = make("Sprite", &box);
    ui::Sprite& s = n.add<ui::Sprite>();
    s.setSize(10, 10);
    frame();
    auto first = [&] { return eng::DrawList::build(engine.world(), 720, 1280).items2D.at(0); };
    EXPECT_FLOAT_EQ(first().rect.x, 355.0f);
    n.xform().setLocalPosition({100, 0, 0});
    s.color = eng::Color::red();
    EXPECT_FLOAT_EQ(first().rect.x, 355.0f);
    EXPECT_TRUE(first().color.exactlyEquals(eng::Color::red()));
    p.refresh();
    EXPECT_FLOAT_EQ(first().rect.x, 455.0f);
    p.isStatic = false;
    n.xform().setLocalPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(first().rect.x, 355.0f);
}

// A small screen of every kind of item: sliced and filled sprites under a clipping panel, labels
// with shadow and outline and coloured runs, a picture, and a camera over boxes at equal distances
// (whose order rests on their scene order).
class KeptListTest : public UiFixture {
  protected:
    KeptListTest() {
        atlas = ui::Atlas::fromJson(nlohmann::json::parse(R"({"width": 128, "height": 64, "sprites": [
            {"name": "frame", "rect": [0, 0, 30, 30], "border": [10, 10, 10, 10]},
            {"name": "tile", "rect": [32, 0, 16, 8]} ]})"),
                                    "Kept");
        font = ui::Font::fromJson(
            nlohmann::json::parse(
                R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10, "advances": {"i": 5}})"),
            "Kept");
        eng::Node& cam = engine.world().create("Cam");
        cam.xform().setPosition({0, 0, -10});
        cam.add<eng::Camera>();
        for (const char* name : {"BoxA", "BoxB", "BoxC"}) {
            eng::Node& n = engine.world().create(name);
            n.add<eng::MeshRenderer>();
        }
        eng::Node& clipNode = make("Clip");
        ui::Panel& p = clipNode.add<ui::Panel>();
        p.clipping = ui::Clipping::SoftClip;
        p.clipRegion = {0, 0, 300, 300};
        p.clipSoftness = {4, 4};
        frame_ = &make("Frame", &clipNode).add<ui::Sprite>();
        frame_->atlas = atlas;
        frame_->spriteName = "frame";
        frame_->type = ui::SpriteType::Sliced;
        frame_->setSize(120, 60);
        frame_->depth = 1;
        ui::Sprite& fill = make("Fill", &clipNode).add<ui::Sprite>();
        fill.atlas = atlas;
        fill.spriteName = "tile";
        fill.type = ui::SpriteType::Filled;
        fill.fillDirection = ui::FillDirection::Radial360;
        fill.fillAmount = 0.4f;
        fill.setSize(8, 8);
        title = &make("Title").add<ui::Label>();
        title->font = font;
        title->text = "A long title of the screen, [ff0000]red[-] and \xe4\xbd\xa0\xe5\xa5\xbd";
        title->setSize(200, 80);
        title->effect = ui::TextEffect::Outline;
        title->depth = 3;
        score = &make("Score").add<ui::Label>();
        score->font = font;
        score->text = "12345";
        score->setSize(100, 30);
        score->effect = ui::TextEffect::Shadow;
        score->node().xform().setLocalPosition({0, -200, 0});
        ui::Picture& pic = make("Picture").add<ui::Picture>();
        pic.texture = std::make_shared<eng::Texture2D>(4, 4);
        pic.setSize(50, 50);
        pic.depth = -1;
        frame();
    }
    std::shared_ptr<ui::Atlas> atlas;
    std::shared_ptr<const ui::Font> font;
    ui::Sprite* frame_ = nullptr;
    ui::Label* title = nullptr;
    ui::Label* score = nullptr;
};

TEST_F(KeptListTest, AScreenDrawnAgainGivesTheListOfAFreshBuild) {
    eng::DrawList kept;
    kept.rebuild(engine.world(), 360, 640);
    const eng::DrawList first = eng::DrawList::build(engine.world(), 360, 640);
    ASSERT_EQ(first.passes.size(), 1u);
    EXPECT_EQ(first.passes[0].items.size(), 3u);
    EXPECT_GT(first.items2D.size(), 20u);
    testkit::expectSameDrawList(kept, first);
    for (int i = 0; i < 3; ++i) {
        frame();
        kept.rebuild(engine.world(), 360, 640);
        testkit::expectSameDrawList(kept, eng::DrawList::build(engine.world(), 360, 640));
    }
    // Fewer items, then more again, and another target size: nothing of an earlier frame is left.
    title->node().activate(false);
    frame();
    kept.rebuild(engine.world(), 720, 1280);
    testkit::expectSameDrawList(kept, eng::DrawList::build(engine.world(), 720, 1280));
    title->node().activate(true);
    frame();
    kept.rebuild(engine.world(), 360, 640);
    testkit::expectSameDrawList(kept, eng::DrawList::build(engine.world(), 360, 640));
}

// What changes between two frames shows in the next rebuild of the kept list, as in a fresh build.
TEST_F(KeptListTest, ChangesBetweenFramesShowInTheNextList) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void(const eng::DrawList& before, const eng::DrawList& after)> shows;
    };
    auto texts = [](const eng::DrawList& l) {
        std::string out;
        for (const eng::Item2D& it : l.items2D)
            if (it.kind == eng::Item2D::Kind::Text) out += it.text + "|";
        return out;
    };
    auto rects = [](const eng::DrawList& l) {
        std::size_t n = 0;
        for (const eng::Item2D& it : l.items2D) n += it.kind == eng::Item2D::Kind::Rect;
        return n;
    };
    const Case cases[] = {
        {"a label's text", [&] { score->text = "987654321 and more"; },
         [&](const eng::DrawList& before, const eng::DrawList& after) {
             EXPECT_EQ(texts(before).find("987654321"), std::string::npos);
             EXPECT_NE(texts(after).find("987654321"), std::string::npos);
             EXPECT_EQ(texts(after).find("12345|"), std::string::npos);
         }},
        {"a widget hidden", [&] { frame_->node().activate(false); },
         [&](const eng::DrawList& before, const eng::DrawList& after) {
             EXPECT_EQ(rects(after), rects(before) - 9);  // the sliced frame's nine cells
         }},
        {"a label hidden", [&] { score->setEnabled(false); },
         [&](const eng::DrawList& before, const eng::DrawList& after) {
             EXPECT_NE(texts(before).find("12345"), std::string::npos);
             EXPECT_EQ(texts(after).find("12345"), std::string::npos);
         }},
        {"a sprite", [&] { frame_->spriteName = "tile"; },
         [&](const eng::DrawList& before, const eng::DrawList& after) {
             EXPECT_EQ(rects(after), rects(before) - 8);  // the tile has no border: one cell
         }},
        {"a sprite's colour", [&] { frame_->color = eng::Color::blue(); },
         [&](const eng::DrawList&, const eng::DrawList& after) {
             std::size_t blue = 0;
             for (const eng::Item2D& it : after.items2D) blue += it.color.exactlyEquals(eng::Color::blue());
             EXPECT_EQ(blue, 9u);
         }},
        {"a label's colour", [&] { score->color = eng::Color::green(); },
         [&](const eng::DrawList& before, const eng::DrawList& after) {
             auto greenScore = [](const eng::DrawList& l) {
                 for (const eng::Item2D& it : l.items2D)
                     if (it.text == "12345" && it.color.exactlyEquals(eng::Color::green())) return true;
                 return false;
             };
             EXPECT_FALSE(greenScore(before));
             EXPECT_TRUE(greenScore(after));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        score->text = "12345";
        score->color = eng::Color::white();
        score->setEnabled(true);
        frame_->node().activate(true);
        frame_->spriteName = "frame";
        frame_->color = eng::Color::white();
        frame();
        eng::DrawList kept;
        kept.rebuild(engine.world(), 360, 640);
        kept.rebuild(engine.world(), 360, 640);
        const eng::DrawList before = kept;
        c.change();
        frame();
        kept.rebuild(engine.world(), 360, 640);
        testkit::expectSameDrawList(kept, eng::DrawList::build(engine.world(), 360, 640));
        c.shows(before, kept);
    }
}

// The lists keep what they found in the world between frames: every way a node or script comes, goes
// or moves shows in the next list. The boxes' order rests on their scene order; the other counts on
// what is there.
TEST_F(KeptListTest, NodesAndScriptsThatComeGoOrMoveShowInTheNextList) {
    eng::World& world = engine.world();
    eng::DrawList kept;
    auto rebuilt = [&] {
        frame();
        kept.rebuild(world, 360, 640);
        return &kept;
    };
    auto rects = [](const eng::DrawList& l) {
        std::size_t n = 0;
        for (const eng::Item2D& it : l.items2D) n += it.kind == eng::Item2D::Kind::Rect;
        return n;
    };
    auto boxes = [](const eng::DrawList& l) {
        std::string out;
        for (const eng::DrawItem& it : l.passes.at(0).items) out += it.renderer->node().name() + " ";
        return out;
    };
    auto hasText = [](const eng::DrawList& l, const std::string& text) {
        for (const eng::Item2D& it : l.items2D)
            if (it.text == text) return true;
        return false;
    };
    const std::size_t baseRects = rects(*rebuilt());
    ASSERT_EQ(boxes(kept), "BoxA BoxB BoxC ");

    eng::Node& extra = make("Extra");
    ui::Sprite& sprite = extra.add<ui::Sprite>();
    sprite.atlas = atlas;
    sprite.spriteName = "frame";
    sprite.type = ui::SpriteType::Sliced;
    sprite.setSize(40, 40);
    EXPECT_EQ(rects(*rebuilt()), baseRects + 9) << "a widget made";
    extra.activate(false);
    EXPECT_EQ(rects(*rebuilt()), baseRects) << "switched off";
    extra.activate(true);
    EXPECT_EQ(rects(*rebuilt()), baseRects + 9) << "switched on";
    ui::Label& label = make("Late", &extra).add<ui::Label>();
    label.font = font;
    label.text = "late";
    label.setSize(100, 30);
    EXPECT_TRUE(hasText(*rebuilt(), "late")) << "a label under it";
    world.destroy(label);
    EXPECT_FALSE(hasText(*rebuilt(), "late")) << "the label destroyed";
    world.destroy(extra);
    EXPECT_EQ(rects(*rebuilt()), baseRects) << "the widget destroyed";

    eng::Node* boxC = nullptr;
    for (const auto& r : world.roots())
        if (r->name() == "BoxC") boxC = r.get();
    ASSERT_NE(boxC, nullptr);
    boxC->setSiblingIndex(0);
    EXPECT_EQ(boxes(*rebuilt()), "BoxC BoxA BoxB ") << "a root moved first";
    eng::Node& boxD = world.create("BoxD");
    boxD.add<eng::MeshRenderer>();
    EXPECT_EQ(boxes(*rebuilt()), "BoxC BoxA BoxB BoxD ") << "a renderer made";
    boxC->activate(false);
    EXPECT_EQ(boxes(*rebuilt()), "BoxA BoxB BoxD ") << "a root switched off";
    boxC->activate(true);
    world.destroy(boxD);
    EXPECT_EQ(boxes(*rebuilt()), "BoxC BoxA BoxB ") << "a renderer destroyed";
    testkit::expectSameDrawList(kept, eng::DrawList::build(world, 360, 640));
}

}  // namespace
