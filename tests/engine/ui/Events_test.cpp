#include "engine/ui/Events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"

namespace {

using uitest::UiFixture;

// Writes what a node receives as short words.
struct EventRecorder : eng::Script, ui::EventHandler {
    std::vector<std::string>* log = nullptr;
    void put(const std::string& s) { log->push_back(node().name() + ":" + s); }
    void onPress(bool p) override { put(p ? "press" : "release"); }
    void onClick() override { put("click"); }
    void onDoubleClick() override { put("double"); }
    void onDragStart() override { put("dragstart"); }
    void onDrag(eng::Vec2) override { put("drag"); }
    void onDragEnd() override { put("dragend"); }
    void onDrop(eng::Node* d) override { put(std::string("drop ") + (d ? d->name() : "-")); }
};

class EventsTest : public UiFixture {
  protected:
    EventsTest() {
        eng::Node& camNode = make("Camera");
        cam = &camNode.add<ui::EventCamera>();
        cam->dragThreshold = cam->clickThreshold = 30;
        // The screen centre is (360, 640); both targets are 100 x 100 around it, Front drawn on top.
        back = &target("Back", 0, 0);
        front = &target("Front", 1, 0);
        other = &target("Other", 0, 300);  // 300 units to the right
    }
    eng::Node& target(const char* name, int depth, float x) {
        eng::Node& n = make(name);
        ui::Widget& w = n.add<ui::Widget>();
        w.setSize(100, 100);
        w.depth = depth;
        w.collider = true;
        n.xform().setLocalPosition({x, 0, 0});
        n.add<EventRecorder>().log = &log;
        return n;
    }
    void touch(eng::Vec2 p, eng::TouchPhase ph) {
        eng::Input::queueTouch(0, p, ph);
        frame();
    }
    std::vector<std::string> log;
    ui::EventCamera* cam = nullptr;
    eng::Node *back = nullptr, *front = nullptr, *other = nullptr;
};

TEST_F(EventsTest, PressMoveReleaseTable) {
    using P = eng::TouchPhase;
    struct Step {
        float dx, dy;
        P phase;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"tap", {{0, 0, P::Began}, {0, 0, P::Ended}}, {"Front:press", "Front:release", "Front:click"}},
        {"moves below both thresholds",
         {{0, 0, P::Began}, {20, 0, P::Moved}, {20, 0, P::Ended}},
         {"Front:press", "Front:release", "Front:click"}},
        {"moves past the thresholds and back: a drag, no click",
         {{0, 0, P::Began}, {40, 0, P::Moved}, {0, 0, P::Moved}, {0, 0, P::Ended}},
         {"Front:press", "Front:dragstart", "Front:drag", "Front:drag", "Front:release", "Front:dragend"}},
        {"released over another target: dropped there",
         {{0, 0, P::Began}, {150, 0, P::Moved}, {300, 0, P::Ended}},
         {"Front:press", "Front:dragstart", "Front:drag", "Front:release", "Front:dragend",
          "Other:drop Front"}},
        {"released outside everything",
         {{0, 0, P::Began}, {0, 200, P::Ended}},
         {"Front:press", "Front:release"}},
        {"pressed on nothing", {{-250, 0, P::Began}, {-250, 0, P::Ended}}, {}},
        {"canceled", {{0, 0, P::Began}, {0, 0, P::Canceled}}, {"Front:press", "Front:release"}},
    };
    for (const Case& c : cases) {
        log.clear();
        for (const Step& s : c.steps) touch({360 + s.dx, 640 + s.dy}, s.phase);
        frame();  // the ended touch goes away
        EXPECT_EQ(log, c.events) << c.what;
        frames(30);  // no double clicks between cases
    }
}

TEST_F(EventsTest, DepthsDecideTheTarget) {
    using P = eng::TouchPhase;
    auto tap = [&] {
        log.clear();
        touch({360, 640}, P::Began);
        touch({360, 640}, P::Ended);
        frames(30);
        return log.empty() ? std::string("-") : log.front();
    };
    EXPECT_EQ(tap(), "Front:press");
    front->get<ui::Widget>()->depth = -1;
    EXPECT_EQ(tap(), "Back:press");
    // A panel's depth outranks the widget depth inside it.
    front->add<ui::Panel>().depth = 5;
    EXPECT_EQ(tap(), "Front:press");
    // A second root seen by a camera of higher depth is hit first, wherever the first one's widgets are.
    eng::Node& r2 = engine.world().create("Popup Root");
    r2.add<ui::Root>().manualHeight = 1280;
    eng::Node& c2 = engine.world().create("Popup Camera", &r2);
    c2.add<eng::Camera>().depth = 10;
    c2.add<ui::EventCamera>();
    eng::Node& top = engine.world().create("Popup", &r2);
    ui::Widget& tw = top.add<ui::Widget>();
    tw.collider = true;
    top.add<EventRecorder>().log = &log;
    EXPECT_EQ(tap(), "Popup:press");
    c2.get<ui::EventCamera>()->eventsEnabled = false;
    EXPECT_EQ(tap(), "Front:press");
    // Cameras of one depth are tried in the order of the tree, whichever was switched on last; a
    // camera switched off sees nothing.
    c2.get<ui::EventCamera>()->eventsEnabled = true;
    c2.get<eng::Camera>()->depth = 0;
    cam->setEnabled(false);
    cam->setEnabled(true);
    EXPECT_EQ(tap(), "Front:press");
    cam->setEnabled(false);
    EXPECT_EQ(tap(), "Popup:press");
    cam->setEnabled(true);
    c2.get<ui::EventCamera>()->eventsEnabled = false;
    // A clipping panel hides what lies outside its region.
    ui::Panel& clip = *front->get<ui::Panel>();
    clip.clipping = ui::Clipping::SoftClip;
    clip.clipRegion = {200, 0, 100, 100};
    EXPECT_EQ(tap(), "Back:press");
}

// The camera keeps its root's widgets between raycasts: every change of the tree between two of them
// (a widget added, switched off, destroyed, moved under another root, the camera copied under that
// root) is seen by the next.
TEST_F(EventsTest, RaycastsSeeEveryChangeOfTheTreeSinceTheLastOne) {
    const eng::Vec2 centre{360, 640};
    auto hit = [&](const ui::EventCamera& c) {
        const eng::Node* n = c.raycast(centre);
        return n ? n->name() : std::string("-");
    };
    EXPECT_EQ(hit(*cam), "Front");
    EXPECT_EQ(hit(*cam), "Front");  // kept
    eng::Node& over = target("Over", 2, 0);
    EXPECT_EQ(hit(*cam), "Over");
    over.activate(false);
    EXPECT_EQ(hit(*cam), "Front");
    over.activate(true);
    EXPECT_EQ(hit(*cam), "Over");
    engine.world().destroyNow(*over.get<ui::Widget>());
    EXPECT_EQ(hit(*cam), "Front");
    // Another root, with a copy of the camera below it: each camera sees its own root's widgets.
    eng::Node& r2 = engine.world().create("Second Root");
    r2.add<ui::Root>().manualHeight = 1280;
    engine.world().create("Second Camera", &r2).attach(std::make_unique<ui::EventCamera>(*cam));
    const ui::EventCamera& copy = *r2.children().front()->get<ui::EventCamera>();
    EXPECT_EQ(hit(copy), "-");
    front->setParent(&r2);
    EXPECT_EQ(hit(copy), "Front");
    EXPECT_EQ(hit(*cam), "Back");
}

TEST_F(EventsTest, ButtonsClickOnlyWhenEnabledAndTogglesFormGroups) {
    using P = eng::TouchPhase;
    ui::Button& b = other->add<ui::Button>();
    int clicks = 0;
    auto conn = b.clicked.subscribeScoped([&](ui::Button&) { ++clicks; });
    auto tapAt = [&](float x) {
        touch({360 + x, 640}, P::Began);
        touch({360 + x, 640}, P::Ended);
        frames(30);
    };
    tapAt(300);
    EXPECT_EQ(clicks, 1);
    b.setIsEnabled(false);
    tapAt(300);
    EXPECT_EQ(clicks, 1);
    frames(30);
    EXPECT_TRUE(other->get<ui::Widget>()->color.exactlyEquals(b.disabledColor));
    b.setIsEnabled(true);
    frames(30);
    EXPECT_TRUE(other->get<ui::Widget>()->color.exactlyEquals(b.defaultColor()));

    ui::Toggle& t1 = front->add<ui::Toggle>();
    ui::Toggle& t2 = back->add<ui::Toggle>();
    t1.group = t2.group = 3;
    t2.setValue(true);
    tapAt(0);  // Front is on top
    EXPECT_TRUE(t1.value());
    EXPECT_FALSE(t2.value());
    tapAt(0);  // a radio button stays on
    EXPECT_TRUE(t1.value());
}

// A button's look is its own colour tinted by its state, and a click that hides the button (the
// screen it is on goes away) leaves it in its normal look, not in the hover or press it had.
TEST_F(EventsTest, AButtonsLookTintsItsOwnColourAndSettlesWhenItsClickHidesIt) {
    using P = eng::TouchPhase;
    const eng::Color green{0.2f, 0.7f, 0.3f, 1.0f};
    other->get<ui::Widget>()->color = green;
    ui::Button& b = other->add<ui::Button>();
    b.duration = 0;
    auto look = [&] { return other->get<ui::Widget>()->color; };
    touch({660, 640}, P::Began);
    EXPECT_EQ(b.state(), ui::ButtonState::Pressed);
    EXPECT_TRUE(look().exactlyEquals(green * b.pressed)) << "a darker green, not grey";
    touch({660, 640}, P::Ended);
    frames(2);
    EXPECT_EQ(b.state(), ui::ButtonState::Normal) << "the finger lifted hovers over nothing";
    EXPECT_TRUE(look().exactlyEquals(green));

    b.duration = 0.2f;
    auto hide = b.clicked.subscribeScoped([&](ui::Button&) { other->activate(false); });
    touch({660, 640}, P::Began);
    touch({660, 640}, P::Ended);
    frames(30);
    other->activate(true);
    frames(1);
    EXPECT_EQ(b.state(), ui::ButtonState::Normal);
    EXPECT_TRUE(look().exactlyEquals(green)) << "shown again in its normal look";

    b.setIsEnabled(false);
    other->activate(false);
    other->activate(true);
    EXPECT_TRUE(look().exactlyEquals(green * b.disabledColor)) << "a disabled button stays disabled";
}

TEST(EventCamera, ThresholdsFollowTheScreenDensity) {
    struct Case {
        float dpi, threshold;
    };
    for (const Case c : {Case{320, 25.6f}, Case{0, 30}, Case{480, 38.4f}}) {
        eng::Screen::setDpi(c.dpi);
        EXPECT_FLOAT_EQ(ui::EventCamera::defaultThreshold(), c.threshold);
    }
    eng::Screen::resetForTests();
}

}  // namespace
