// "EventsPopup" as the events button opens it, from its own layout: what it shows with no event and
// for the bigger jackpot, the fitted second title line, the 3D element kept and shown again, the
// placement settings of that element, and the popup that closes itself once the event is over.
#include "events/festival/TGEventsPopup.h"

#include <gtest/gtest.h>

#include <string>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "events/festival/ScheduledEventTypes.h"
#include "framework/events/Layers.h"
#include "shop/offers/FestivalPopupParts.h"
#include "testkit/LogCapture.h"
#include "testkit/ScheduledEvent.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

class EventsPopupTest : public ProfileTest {
  protected:
    // The base fixture runs first, then the process-wide event, settings and popup state is
    // cleared so that nothing an earlier test scheduled or queued reaches this one. Layers and
    // component types are registered before Open loads a layout that uses them.
    void SetUp() override {
        ProfileTest::SetUp();
        UIScreenController::ResetForTests();
        OnlineSettings::ResetForTests();
        TGEventsManagerController::ResetForTests();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        scheduledevents::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Strings::Unload();
        Strings::SetLanguage("english");
    }
    // Clears the same statics again and takes the content root back to empty, with the base
    // fixture's part last, the reverse of SetUp.
    void TearDown() override {
        TGEventsManagerController::ResetForTests();
        OnlineSettings::ResetForTests();
        UIScreenController::ResetForTests();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Clones the layout into this test's world and runs Init but not Show, so a test can still
    // change settings or events before the popup reads them. The checks are EXPECT because gtest's
    // ASSERT macros need a function that returns void.
    TGEventsPopup& Open() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/EventsPopup");
        EXPECT_NE(tpl, nullptr);
        TGEventsPopup* p = engine.world().clone(*tpl).get<TGEventsPopup>();
        EXPECT_NE(p, nullptr);
        p->Init();
        return *p;
    }
    // A new engine for each test, as gtest builds a new fixture object each time; its world holds
    // the cloned popup, so the reference from Open must not outlive the test.
    eng::Engine engine;
};

TEST_F(EventsPopupTest, WithoutAnEventItSaysSoAndOffersNothing) {
    TGEventsPopup& popup = Open();
    popup.Show();
    EXPECT_EQ(popup.currentlyActiveEventType(), TGEventType::None);
    EXPECT_FALSE(festival::IsShown(popup._goToItemButton));
    ASSERT_NE(popup._bgFill, nullptr);
    // Fill and outline are two separate widgets and both have to follow the state: 229 and 242
    // here, 303 and 315 once the button is shown.
    EXPECT_EQ(popup._bgFill->height, 229) << "the small background without the button";
    EXPECT_EQ(popup._bgOutline->height, 242);
    EXPECT_EQ(popup._messageTitleLabel->text,
              Strings::Get(std::string_view("EVENT_POPUP_NOT_AVAILABLE_DESCRIPTION")));
    EXPECT_EQ(popup._messageSecondTitleLabel->text, "");
    ASSERT_NE(popup.m_timerHelper, nullptr);
    // The timer helper exists even with no event; it is its node that is switched off.
    EXPECT_FALSE(popup.m_timerHelper->node().isActiveSelf()) << "no countdown";
    EXPECT_EQ(popup.CurrentElement(), nullptr);
    popup.Hide();
}

TEST_F(EventsPopupTest, TheBiggerJackpotShowsBothAmountsWithThousands) {
    // The event is scheduled before Show, which is where the popup picks up the active type.
    testkit::ScheduleEvent(TGEventType::BiggerJackpot);
    TGEventsPopup& popup = Open();
    popup.Show();
    EXPECT_EQ(popup.currentlyActiveEventType(), TGEventType::BiggerJackpot);
    EXPECT_TRUE(festival::IsShown(popup._goToItemButton));
    EXPECT_EQ(popup._bgFill->height, 303);
    EXPECT_EQ(popup._bgOutline->height, 315);
    // The jackpot parts stand in for the two-line description, so a jackpot event must hide the
    // one while it shows the other two.
    EXPECT_FALSE(festival::IsShown(popup._twoLinesDescription));
    EXPECT_TRUE(festival::IsShown(popup._jackpotTopElements));
    EXPECT_TRUE(festival::IsShown(popup._jackpotBottomElements));
    EXPECT_EQ(popup._MBJackpotLabel->text, "900,000") << "the default mega jackpots";
    EXPECT_EQ(popup._SMBJackpotLabel->text, "1,500,000");
    EXPECT_TRUE(popup.m_timerHelper->node().isActiveSelf()) << "the time to the end date";
    popup.Hide();
    // Changed while the popup is hidden: the next Show has to read the setting again, not reuse an
    // amount kept from the first one.
    testkit::MergeSettings({{"event_jackpot_mysterybox_value", "1234567"}});
    popup.Show();
    EXPECT_EQ(popup._MBJackpotLabel->text, "1,234,567");
    popup.Hide();
}

TEST_F(EventsPopupTest, ALongSecondTitleShrinksFromItsLayoutSizeEveryShow) {
    testkit::ScheduleEvent(TGEventType::SuperMysteryBox);
    testkit::MergeSettings({{"event_popup_title_second", "short"}});
    TGEventsPopup& popup = Open();
    ASSERT_NE(popup._titleLabel, nullptr);
    // A title of five characters comes first, so the size and height read below are the layout's
    // own and not already fitted ones.
    popup.Show();
    // Six characters or fewer keep the layout's size and place.
    const int layout = popup._titleLabel->fontSize;
    const float layoutY = popup._titleLabel->node().xform().localPosition().y;
    ASSERT_GT(layout, 18);
    popup.Hide();
    struct Case {
        const char* title;
        int characters;
    };
    // Characters are counted, not bytes: the Chinese title is 24 bytes long.
    const Case cases[] = {{"0123456789", 10}, {"限时超级宝箱活动", 8}};
    for (const Case& c : cases) {
        testkit::MergeSettings({{"event_popup_title_second", c.title}});
        // Each title is shown twice because the fit must start from the layout's size. If it
        // started from the current one, a size of 64 would go to 47 on the first show and to 34 on
        // the second for ten characters.
        for (int show = 0; show < 2; ++show) {
            SCOPED_TRACE(std::string(c.title) + " show " + std::to_string(show));
            popup.Show();
            EXPECT_EQ(popup._titleLabel->text, c.title);
            // 4.3 for each character past the sixth at a size of 64, in proportion for the layout's.
            const float f = static_cast<float>(c.characters - 6) * 4.3f * static_cast<float>(layout) / 64.0f;
            // Adding 0.5 before the cut to int rounds to the nearest size. With a layout size of
            // 64, ten characters give 64 - 17.2 + 0.5 = 47.3, so 47; eight give 64 - 8.6 + 0.5 =
            // 55.9, so 55.
            const int size = static_cast<int>(static_cast<float>(layout) - f + 0.5f);
            EXPECT_EQ(popup._titleLabel->fontSize, size);
            // The label's y grows by a third of the size it lost: from 64 to 47 that is 17 / 3,
            // about 5.67.
            EXPECT_NEAR(popup._titleLabel->node().xform().localPosition().y,
                        layoutY + static_cast<float>(layout - size) / 3, 1e-3);
            popup.Hide();
        }
    }
    // Back to the short title after the fitted ones: size and height must both return to the
    // layout's values, so the fit is undone and not just skipped.
    testkit::MergeSettings({{"event_popup_title_second", "short"}});
    popup.Show();
    EXPECT_EQ(popup._titleLabel->fontSize, layout);
    EXPECT_FLOAT_EQ(popup._titleLabel->node().xform().localPosition().y, layoutY);
    popup.Hide();
}

TEST_F(EventsPopupTest, TheElementIsBuiltOnceShownAgainAndPlacedOverTheSplat) {
    testkit::ScheduleEvent(TGEventType::MysteryPowerup);
    TGEventsPopup& popup = Open();
    popup.Show();
    // The pointer is kept to compare identity later; a rebuilt element would give another node.
    eng::Node* element = popup.CurrentElement();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(popup.CurrentElementKey(), "MysteryPowerup");
    // The element is not placed at once but some frames after Show. The loop stops at the first
    // frame that reports it and gives up after six.
    for (int frame = 0; frame < 6 && !popup.ElementPlaced(); ++frame) engine.runFrame(0.05);
    EXPECT_TRUE(popup.ElementPlaced()) << "placed once the layout has settled";
    popup.Hide();
    EXPECT_FALSE(element->isActiveSelf()) << "hidden with the popup";
    popup.Show();
    EXPECT_EQ(popup.CurrentElement(), element) << "kept, not built again";
    EXPECT_TRUE(element->isActiveSelf()) << "and shown again";
    popup.Hide();
}

TEST_F(EventsPopupTest, PlacementSettingsNeedThreeNumbers) {
    const eng::Vec3 fallback{1, 2, 3};
    // A wrong count of numbers falls back silently, while three parts with one unreadable also log
    // a warning. The fallback is taken whole: "4,x,6" gives 1, 2, 3 and not 4, 2, 6.
    struct Case {
        const char* text;  // nullptr: the key is missing
        eng::Vec3 read;
        bool warned;
    } cases[] = {
        {nullptr, fallback, false},   {"4,5.5,-6", {4, 5.5f, -6}, false}, {"4,5", fallback, false},
        {"4,5,6,7", fallback, false}, {"4,x,6", fallback, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "missing");
        // A new capture for each case, so a warning from one case cannot be taken for the next
        // one's.
        testkit::LogCapture log;
        if (c.text)
            OnlineSettings::SetForTests({{"event_popup_element_new_scale", c.text}});
        else
            OnlineSettings::SetForTests({});
        const eng::Vec3 v = TGEventsPopup::VerifySettingOnline(
            TGEventsPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, fallback);
        EXPECT_FLOAT_EQ(v.x, c.read.x);
        EXPECT_FLOAT_EQ(v.y, c.read.y);
        EXPECT_FLOAT_EQ(v.z, c.read.z);
        EXPECT_EQ(log.contains("Wrong pos, scale or rotation in Online Setting for the Event element: "),
                  c.warned);
    }
}

TEST_F(EventsPopupTest, TheEndOfTheEventClosesTheOpenPopup) {
    testkit::ScheduleEvent(TGEventType::MysteryPowerup);
    // Open clones the popup directly, without the screen controller, so the queue entry that
    // closing removes is put there by hand.
    UIScreenController::popupQueue = {TGEventsPopup::NAME};
    TGEventsPopup& popup = Open();
    popup.Show();
    EXPECT_EQ(popup.currentlyActiveEventType(), TGEventType::MysteryPowerup);
    // The signal alone does not close the popup. It looks at the active event again, and that one
    // is still scheduled here.
    TGEventsManagerController::OnTGEventFinishedHandler().invoke();
    EXPECT_EQ(UIScreenController::popupQueue.size(), 1u) << "another event's end while this one runs";
    testkit::ClearEvent();
    // The second way to notice the end: no finished signal is sent after ClearEvent, so the check
    // made on resuming has to find it.
    UIScreenController::OnApplicationResumed().invoke();
    EXPECT_TRUE(UIScreenController::popupQueue.empty()) << "back from the background after the end";
    // Filled again before Hide, so that a handler still connected would show itself by emptying
    // the queue.
    UIScreenController::popupQueue = {TGEventsPopup::NAME};
    popup.Hide();
    TGEventsManagerController::OnTGEventFinishedHandler().invoke();
    EXPECT_EQ(UIScreenController::popupQueue.size(), 1u) << "a hidden popup no longer listens";
    UIScreenController::popupQueue.clear();
}

}  // namespace
