// Every widget of the kit drawn once by the Soft presenter on a 64 x 64 screen (one pixel per unit),
// compared with the committed golden picture. VELMOR_UPDATE_GOLDEN=1 rewrites the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/codec/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/present/DrawList.h"
#include "engine/present/SoftPresenter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/widgets/Buttons.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/framework/widgets/ScrollGrid.h"
#include "ui/framework/widgets/ScrollView.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/framework/widgets/TimerHelper.h"

namespace {

// Shared by the list rows and the grid items, which pick by index modulo 3, so neighbours differ
// and a shifted or wrongly recycled item shows up as a changed colour.
const eng::Color kRows[] = {{1, 0.5f, 0, 1}, {0, 0.6f, 0.6f, 1}, {0.6f, 0, 0.6f, 1}};

// Twelve rows, more than the 40-unit window of the test holds at 10 units a row, so the list has a
// reason to recycle.
class ColourRows : public ListAdapter {
  public:
    explicit ColourRows(eng::Node& tpl) : tpl_(tpl) {}
    int GetCount() override { return 12; }
    // Called with null, it makes a container from the template; otherwise it reuses the one handed
    // in. The colour is set in both cases, because a reused container still wears the colour of
    // the row it showed before.
    std::unique_ptr<Container> GetContainer(std::unique_ptr<Container> c, int i, bool) override {
        if (!c) c = std::make_unique<Container>(tpl_);
        c->model->get<ui::Sprite>()->color = kRows[i % 3];
        return c;
    }
    // Held by reference: the template node has to outlive the adapter.
    eng::Node& tpl_;
};

// Takes the parent of the content directory named by VELMOR_CONTENT as the source root, and the
// working directory when the variable is unset, so a run without it has to start in the source
// root.
std::string goldenPath() {
    const char* src = std::getenv("VELMOR_CONTENT");
    std::string root = src ? std::string(src) + "/.." : std::string(".");
    return root + "/tests/ui/framework/widgets/golden/widgets_64.png";
}

class WidgetsGoldenTest : public ::testing::Test {
  protected:
    // The screen size is process-wide, so the destructor resets it for the tests that follow.
    WidgetsGoldenTest() { eng::Screen::setSize(64, 64); }
    ~WidgetsGoldenTest() override { eng::Screen::resetForTests(); }

    eng::Node& make(const char* name, eng::Node* parent) { return engine.world().create(name, parent); }
    ui::Sprite& sprite(const char* name, eng::Node* parent, int w, int h, eng::Vec3 pos, eng::Color c) {
        eng::Node& n = make(name, parent);
        n.xform().setLocalPosition(pos);
        ui::Sprite& s = n.add<ui::Sprite>();
        s.setSize(w, h);
        s.color = c;
        return s;
    }

    eng::Engine engine;
};

// With the root at 64 units for 64 pixels and its origin at the centre, a point (x, y) lands on
// pixel (32 + x, 32 - y). The button at (-18, 22) is thus centred on pixel (14, 10). The sections
// below keep to separate areas of the picture, and the pixel checks near the end rely on these
// positions, so moving a widget means moving its check and rewriting the picture.
TEST_F(WidgetsGoldenTest, EveryWidgetDrawnOnce) {
    eng::Node& r = engine.world().create("UI Root");
    ui::Root& root = r.add<ui::Root>();
    root.manualHeight = 64;
    root.fitHeight = true;

    // An overlay button of the primary look, pressed: the darker fill and a faded overlay.
    eng::Node& b = make("Button", &r);
    b.activate(false);
    b.xform().setLocalPosition({-18, 22, 0});
    auto& btn = b.add<UIButtonOverlayOff>();
    btn.fillSprite = &sprite("Fill", &b, 24, 12, {}, eng::Color::white());
    btn.overlay = &sprite("Overlay", &b, 24, 4, {0, 4, 0}, eng::Color::white());
    btn.overlay->depth = 1;
    btn.buttonType = ButtonType::Primary;
    b.activate(true);
    btn.OnPress(true);

    // A left-aligned row of three with padding 2 and a background sized to it.
    eng::Node& row = make("Row", &r);
    row.xform().setLocalPosition({-30, 6, 0});
    auto& layout = row.add<UI::Generic::Layout::HorizontalLayout>();
    layout.alignment = UI::Generic::Layout::HorizontalAlignment::Left;
    layout.padding = 2;
    sprite("R", &row, 8, 8, {}, eng::Color::red()).depth = 2;
    sprite("G", &row, 4, 8, {}, eng::Color::green()).depth = 2;
    sprite("B", &row, 8, 8, {}, eng::Color::blue()).depth = 2;
    ui::Sprite& bg = sprite("Background", &r, 10, 12, {0, 6, 0}, {0.3f, 0.3f, 0.3f, 1});
    layout.autosizeWidget = true;
    layout.autosizeWidgetMargin = 4;
    layout.targetWidget = &bg;
    // Runs the layout once the margin and target are set. The items start at pixel 2 and take 8, 4
    // and 8 columns with 2 between them: red from 2, green from 12, blue from 18.
    layout.Align(true);
    // The background hangs under the root while the items hang under the row, so the row's x of
    // -30 is added to bring it behind them.
    bg.node().xform().setLocalPosition(bg.node().xform().localPosition() + eng::Vec3{-30, 0, 0});

    // A recycling list in a clipped panel, scrolled by 12 units.
    eng::Node& tpl = engine.world().create("RowTemplate");
    tpl.add<ui::Sprite>().setSize(26, 8);
    tpl.activate(false);
    eng::Node& listHost = make("ListHost", &r);
    listHost.xform().setLocalPosition({17, 4, 0});
    eng::Node& listNode = make("List", &listHost);
    ui::Panel& panel = listNode.add<ui::Panel>();
    panel.clipping = ui::Clipping::SoftClip;
    panel.clipRegion = {0, 0, 26, 40};
    panel.clipSoftness = {0, 0};
    panel.depth = 1;
    ui::Scroller& scroller = listNode.add<ui::Scroller>();
    auto& list = listNode.add<ScrollView>();
    list._arrangement = ScrollView::Arrangement::Vertical;
    list.cellSpaceY = 2;
    list.SetAdapter(std::make_shared<ColourRows>(tpl));
    // Six steps of 2 make 12 units, more than the 10 that one row and its gap take (8 + 2), which
    // carries the list past a whole row.
    for (int i = 0; i < 6; ++i) scroller.moveRelative({0, 2, 0});

    // A footer button, selected.
    eng::Node& fbNode = make("Footer", &r);
    fbNode.xform().setLocalPosition({17, -24, 0});
    ui::Widget& base = fbNode.add<ui::Widget>();
    auto& fb = fbNode.add<FooterButton>();
    fb._baseWidget = &base;
    fb._fill = &sprite("FooterFill", &fbNode, 26, 10, {}, eng::Color::white());
    FooterButton::FooterPayload p;
    p.colorScheme = GlobalColors::GetButtonColorScheme(ButtonType::Footer_me, nullptr);
    p.width = 26;
    fb.Init(p);
    fb.SetSelectedState(true);

    // A countdown showing its fixed text, with a resting clock.
    eng::Node& t = make("Timer", &r);
    t.xform().setLocalPosition({-18, -20, 0});
    auto& timer = t.add<UI::Generic::TimerHelper>();
    timer._animatedClock = &sprite("Clock", &t, 6, 6, {-9, 0, 0}, eng::Color::yellow());
    timer._animatedClock->type = ui::SpriteType::Filled;
    timer._animatedClock->fillDirection = ui::FillDirection::Radial360;
    ui::Label& label = make("Text", &t).add<ui::Label>();
    label.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 8, "lineHeight": 8, "defaultAdvance": 4})"), "F");
    label.overflow = ui::Overflow::ResizeFreely;
    label.color = eng::Color::white();
    timer._timerTime = &label;
    timer.SetTimerText("12s");
    timer.StopTimer();

    // A scroll grid of three in a soft-edged panel: the first item is cut at the left edge, and both
    // fade over the last 3 units of the clip.
    eng::Node& gridTpl = engine.world().create("GridItem");
    gridTpl.add<ui::Sprite>().setSize(8, 8);
    gridTpl.activate(false);
    eng::Node& gridView = make("GridView", &r);
    gridView.xform().setLocalPosition({-16, -7, 0});
    ui::Panel& gridPanel = gridView.add<ui::Panel>();
    gridPanel.clipping = ui::Clipping::SoftClip;
    gridPanel.clipRegion = {0, 0, 26, 10};
    gridPanel.clipSoftness = {3, 0};
    gridView.add<ui::Scroller>().movement = ui::ScrollMovement::Horizontal;
    eng::Node& gridNode = make("Grid", &gridView);
    // The items are centred 10 units apart (8 + 2) from pixel 4, so they cover columns 0 to 7, 10
    // to 17 and 20 to 27. The clip starts at column 3: that cuts the first item, and column 9
    // falls in a gap.
    gridNode.xform().setLocalPosition({-12, 0, 0});
    auto& grid = gridNode.add<ScrollGrid>();
    grid.defaultShowMaxLine = 3;
    grid.defaultMaxLine = 3;
    grid.space = 2;
    grid.size = {8, 8};
    grid.ItemPrefab = &gridTpl;
    grid.SetGrid(3, [](const std::vector<eng::Node*>& items, int, int, int) {
        for (std::size_t k = 0; k < items.size(); ++k) items[k]->get<ui::Sprite>()->color = kRows[k % 3];
    });

    // A countdown bar 60% through its time (the frames below take 0.2 s of its 2).
    eng::Node& bar = make("Progress", &r);
    bar.activate(false);
    bar.xform().setLocalPosition({-30, -29, 0});
    ui::Sprite& barFill = sprite("BarFill", &bar, 28, 3, {}, eng::Color::cyan());
    barFill.pivot = ui::Pivot::Left;
    barFill.type = ui::SpriteType::Filled;
    auto& progress = bar.add<HUIProgress>();
    progress._barProgress = &make("Meter", &bar).add<ui::Meter>();
    progress._barProgress->foreground = &barFill;
    // The bar runs from -1 to 1, so it starts half full; 0.2 s later it stands at 1.2 of 2, or
    // 60%. Of its 28 columns from pixel 2 that fills 16.8, hence cyan at column 10 and black at
    // column 25.
    progress.UpdateContent("bar", -1, 1, false);

    for (int i = 0; i < 12; ++i) engine.runFrame(1.0 / 60.0);

    eng::SoftPresenter soft(64, 64);
    soft.blockText = true;  // the golden picture is the same whatever fonts the machine has
    soft.present(eng::DrawList::build(engine.world(), 64, 64));
    const codec::RgbaImage img = *soft.capture();

    // Meaningful pixels first, so a failure says what moved.
    auto rgba = [](eng::Color c) { return eng::Color32(c); };
    auto px = [&](int x, int y) {
        // The packed pixel holds red in its top byte and alpha in its lowest.
        const std::uint32_t v = img.pixel(x, y);
        return eng::Color32{static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    };
    EXPECT_EQ(px(14, 12), (eng::Color32{40, 127, 13, 255})) << "pressed primary fill";
    EXPECT_EQ(px(6, 26), rgba(eng::Color::red())) << "first in the row";
    EXPECT_EQ(px(12, 26), rgba(eng::Color::green())) << "padding 2 after 8";
    EXPECT_EQ(px(18, 26), rgba(eng::Color::blue()));
    EXPECT_EQ(px(49, 55), GlobalColors::FOOTER_ME_COLOR_SELECTED) << "selected footer";
    EXPECT_EQ(px(49, 7), (eng::Color32{0, 0, 0, 255})) << "the list's clip region ends at y 44";
    EXPECT_EQ(px(14, 39), rgba(kRows[1])) << "the grid's second item, inside the soft edges";
    EXPECT_EQ(px(9, 39), (eng::Color32{0, 0, 0, 255})) << "the space between grid items";
    EXPECT_GT(px(3, 39).r, 0) << "the first item fades in from the clip's left edge";
    EXPECT_LT(px(3, 39).r, 255);
    EXPECT_EQ(px(10, 61), rgba(eng::Color::cyan())) << "the bar 60% filled";
    EXPECT_EQ(px(25, 61), (eng::Color32{0, 0, 0, 255}));

    const std::string path = goldenPath();
    // Setting the variable to whatever value rewrites the picture and ends the test as skipped.
    // The pixel checks above have already run and do not stop it, so look at their results before
    // keeping a new picture.
    if (std::getenv("VELMOR_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << codec::encodePng(img);
        GTEST_SKIP() << "golden picture written to " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden picture at " << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto golden = codec::decodePng(bytes.str());
    ASSERT_TRUE(golden);
    ASSERT_EQ(golden->width, 64);
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (golden->pixel(x, y) != img.pixel(x, y)) ++differing;
    // No tolerance is given: one pixel off by one level fails the test, and the count tells a
    // small change from a wholesale one.
    EXPECT_EQ(differing, 0) << "pixels differing from the golden picture";
}

}  // namespace
