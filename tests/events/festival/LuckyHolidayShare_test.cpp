// The lucky-holiday page's share on the simulated phone: the picture the invitation carries is the
// page's own share picture, the same bytes at every share.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Resources.h"
#include "events/activities/SpecificActivity.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/LuckyHolidayScreens.h"
#include "events/festival/ScheduledEventTypes.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

namespace {

class LuckyHolidayShare : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        uiframework::registerTypes();
        scheduledevents::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        LuckyHolidayManager::Instance().ResetForTests();
        // A finished activity pays no share bonus: the share alone goes out, asking no server.
        finished_ = SpecificActivity::Instance().IsActivityFinished;
        SpecificActivity::Instance().IsActivityFinished = true;
    }
    void TearDown() override {
        SpecificActivity::Instance().IsActivityFinished = finished_;
        LuckyHolidayManager::Instance().ResetForTests();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    // The picture of every QQ invitation sent so far, in order.
    static std::vector<std::string> invitationPictures() {
        std::vector<std::string> pictures;
        if (auto* sim = native::Simulator::find(Corvala::SDK_CLASS))
            for (const native::Call& c : sim->calls())
                if (c.method == "sendQQInvite" && c.args.size() == 4)
                    if (const auto* bytes = std::get_if<native::Bytes>(&c.args[3]))
                        pictures.push_back(bytes->data);
        return pictures;
    }

    bool finished_ = true;
};

TEST_F(LuckyHolidayShare, TheInvitationCarriesThePagesOwnPicture) {
    phone().returns("isInstall", true).returns("isServerReachable", true);
    const auto tpl = eng::Resources::loadTemplate("Prefabs/DynamicLoad/Pages/LuckyHolidayPage");
    ASSERT_NE(tpl, nullptr);
    LuckyHolidayPage* page = engine.world().clone(*tpl).get<LuckyHolidayPage>();
    ASSERT_NE(page, nullptr);
    page->QQShare();
    page->QQShare();
    const std::vector<std::string> pictures = invitationPictures();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], page->SharePicture());
    EXPECT_EQ(pictures[1], pictures[0]);
}

}  // namespace
