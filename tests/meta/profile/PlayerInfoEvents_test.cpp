#include "meta/profile/PlayerInfoEvents.h"

#include "PlayerInfoRecords_support.h"
#include "events/activities/SpecificActivity.h"

using Key = ProfileKey;

TEST_F(ProfileTest, ActivityPopupIsDueOncePerNewFirstActivity) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> running;  // game ids of the running activities
        int shownFor;                             // activityGameId before
        bool due;
        int shownAfterSet;
    };
    const Case cases[] = {
        {"no list yet", std::nullopt, 0, false, 0},
        {"empty list", std::vector<int>{}, 7, false, 7},
        {"a new first activity", std::vector<int>{12, 7}, 7, true, 12},
        {"the first one was shown", std::vector<int>{7, 12}, 7, false, 7},
        {"only the first entry counts", std::vector<int>{9}, 0, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpecificActivity::listActivitySystem.reset();
        if (c.running) {
            SpecificActivity::listActivitySystem.emplace();
            for (int id : *c.running) SpecificActivity::listActivitySystem->push_back({id});
        }
        PlayerInfo p;
        p.Ref<Key::activityGameId>() = c.shownFor;
        EXPECT_EQ(p.Events().IfNeedShownACPopup(), c.due);
        p.Events().IfNeedShownACPopup(false);
        EXPECT_FALSE(p.dirty()) << "false changes nothing";
        p.Events().IfNeedShownACPopup(true);
        EXPECT_TRUE(p.dirty()) << "true always marks the profile";
        EXPECT_FALSE(p.Events().IfNeedShownACPopup());
        auto back = SaveAndReload(p);
        EXPECT_EQ(back->Get<Key::activityGameId>(), c.shownAfterSet);
        EXPECT_FALSE(back->Events().IfNeedShownACPopup()) << "not again after a restart";
    }
    SpecificActivity::listActivitySystem.reset();
}
