// The new-content badges: news counted per listened event, consumed into one saved record that a
// restart reads back.
#include "ui/celebration/Breadcrumb.h"

#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/WeeklyHuntManager.h"
#include "testkit/WeeklyHunt.h"
#include "events/festival/LuckyHolidayManager.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"

using E = Breadcrumb::BreadcrumbEvent;

namespace {

// The manager state, the saved record and its copy in memory are static and outlive a test, so
// set-up and tear-down both clear them; otherwise news consumed in one test would be missing in
// the next.
class BreadcrumbTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        eng::Prefs::deleteKey(Breadcrumb::BREADCRUMBS_KEY);
        // The key is deleted as well as the memory copy, because a forgotten record is read back
        // from the preferences on its next use.
        Breadcrumb::ForgetForTests();
        WeeklyHuntManager::ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        LuckyHolidayManager::Instance().ResetForTests();
        eng::Node& n = engine.world().create("Badge");
        badge = &n.add<Breadcrumb>();
        // The badge is built by hand with no prefab, so its three parts have to be wired before
        // the first frame runs it.
        badge->_normalBackground = &engine.world().create("Background", &n).add<ui::Sprite>();
        badge->_exclamationMark = &engine.world().create("Mark", &n).add<ui::Sprite>();
        badge->_number = &engine.world().create("Number", &n).add<ui::Label>();
    }
    void TearDown() override {
        testkit::ReleaseHuntClock();
        eng::Prefs::deleteKey(Breadcrumb::BREADCRUMBS_KEY);
        Breadcrumb::ForgetForTests();
        WeeklyHuntManager::ResetForTests();
        SpecificActivity::listActivitySystem.clear();
        LuckyHolidayManager::Instance().ResetForTests();
        ProfileTest::TearDown();
    }
    // What the badge shows: 0 nothing, 1 the mark, n the number.
    int shown() {
        // The badge follows its events when a frame runs, so a change made just before the call
        // counts. A background with neither mark nor number gives -1, which matches no expected
        // count.
        engine.runFrame();
        if (!badge->_normalBackground->node().isActiveSelf()) return 0;
        if (badge->_exclamationMark->node().isActiveSelf()) return 1;
        return badge->_number->node().isActiveSelf() ? std::stoi(badge->_number->text) : -1;
    }
    eng::Engine engine;
    Breadcrumb* badge = nullptr;
};

}  // namespace

TEST_F(BreadcrumbTest, CountsTheNewsOfItsEventsAndConsumingClearsThem) {
    PlayerInfo::Instance().Set<ProfileKey::DailyWord>(std::string("TRAIN"));
    SpecificActivitySystem a;
    a.sortId = 5;
    a.gameId = 42;
    SpecificActivity::listActivitySystem = std::vector<SpecificActivitySystem>{a};
    testkit::PinHuntPeriodOne();
    struct Case {
        std::vector<E> listens;
        int news;
    };
    // News adds up over the listened events: the word and the activity give 2, and the mission set
    // and the hunt bring that to 4. The zero rows after the 4 also show that a new listener list
    // replaces the old one.
    for (const auto& c : std::vector<Case>{{{E::MissionSet}, 1},
                                           {{E::WordHunt, E::Activity}, 2},
                                           {{E::MissionSet, E::WeeklyHunt, E::WordHunt, E::Activity}, 4},
                                           {{E::MyInfo}, 0},
                                           {{}, 0}}) {
        badge->EnableListeners(c.listens);
        EXPECT_EQ(shown(), c.news);
    }
    badge->EnableListeners({E::MissionSet, E::WeeklyHunt, E::WordHunt, E::Activity});
    // Three of the four events are consumed, so the 1 left over can come only from the activity.
    for (E e : {E::MissionSet, E::WeeklyHunt, E::WordHunt}) Breadcrumb::Consume(e);
    EXPECT_EQ(shown(), 1);
    Breadcrumb::Consume(E::Activity);
    EXPECT_EQ(shown(), 0);
    // The lucky-holiday draw keeps its badge while a prize can be drawn.
    SpecificActivity::listActivitySystem.front().sortId = 1;
    SpecificActivitySystem lucky;
    lucky.sortId = 11;
    lucky.gameId = 7;
    lucky.activityStartTime = Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromHours(-1);
    lucky.activityEndTime = Tovrik::CDateTime::Now();
    SpecificActivity::listActivitySystem.push_back(lucky);
    LuckyHolidayManager::Instance().IsNetworkConnected = true;
    EXPECT_EQ(shown(), 1) << "a new lucky-holiday id";
    Breadcrumb::Consume(E::Activity);
    EXPECT_EQ(shown(), 0);
    // The lucky-holiday id was consumed just above, so this news comes from being able to afford a
    // draw and not from the id.
    LuckyHolidayManager::Instance().CollectNumInServer(2);  // the first draw's price
    EXPECT_EQ(shown(), 1);
}

TEST_F(BreadcrumbTest, TheSeenStatesOutliveARestartInTheirSavedForm) {
    PlayerInfo::Instance().Set<ProfileKey::DailyWord>(std::string("RAILS"));
    Breadcrumb::Consume(E::WordHunt);
    Breadcrumb::Consume(E::MyInfo);
    // The ordered parser keeps the members as they were written, so the comparison pins their
    // order as well as their names and values.
    const auto saved = nlohmann::ordered_json::parse(eng::Prefs::getString(Breadcrumb::BREADCRUMBS_KEY));
    EXPECT_EQ(saved.dump(),
              R"({"lastDailyWord":"RAILS","weeklyHuntPeriodExpireDateTicks":0,"lastMissionSet":-1,)"
              R"("lastActivityId":-1})");
    // Dropping the memory copy stands in for the restart. The word is then known from the saved
    // text and the mission set is still new, which makes 1.
    Breadcrumb::ForgetForTests();
    badge->EnableListeners({E::WordHunt, E::MissionSet});
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Breadcrumb::save().lastDailyWord, "RAILS");
    // A record missing members or not JSON at all reads as the defaults.
    EXPECT_EQ(Breadcrumb::BreadcrumbSave::FromJson(R"({"lastMissionSet":3})").lastActivityId, -1);
    EXPECT_EQ(Breadcrumb::BreadcrumbSave::FromJson("not json").lastMissionSet, -1);
}
