// The scratch card's real prize claimed through the card's own popup and the contact popups it opens,
// against the local services over loopback: the contact the player types is the one the card keeps,
// shows for confirmation and sends (also after the player went back to correct it), and the prize is
// marked claimed once the services took it. A claim that could not be sent says so, and the card's
// button offers it again.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "events/activities/SpecificActivity.h"
#include "events/lottery/LotteryManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "events/lottery/ScratchPopup.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/leaderboards/ChallengePopups.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/GameCredentials.h"
#include "testkit/HeldNetClock.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

using Tovrik::DateTime;

// The local services, started when the test asks for them.
struct ScratchClaimServices {
    explicit ScratchClaimServices(const testkit::TempDir& dir)
        : store(dir.file("state.sqlite")), api(server, store, [&dir] {
              services::GameApi::Config c;
              c.dataDir = dir.path();
              return c;
          }()) {}
    std::string url() { return "http://127.0.0.1:" + std::to_string(server.port()); }
    services::Store store;
    services::HttpServer server;
    services::GameApi api;
};

class ScratchClaimThroughTheCard : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        ScratchActivityManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        LotteryManager::Instance().award.clear();
        PhoneNumberPopup::fromPhoneScratch = ChallengeCheckPopup::fromScratch = false;
        Strings::SetLanguage("chinese");
        eng::Screen::setSize(1280, 720);
        controller = &testkit::MakeShippedMenuScene(engine);
        // Requests wait in the queue, where the test reads them.
        controller->HoldSlideInsForTests();
        PlayerInfo::Instance().corvalaUserId("s1");
        // The card's running activity, with its two real prizes; the card was scratched to the second.
        SpecificActivity::Instance().serverTime = DateTime::FromParts(2026, 5, 10, 12);
        SpecificActivitySystem entry;
        entry.gameId = 21;
        entry.sortId = ScratchActivityManager::kSortId;
        entry.activityStartTime = DateTime::FromParts(2026, 5, 1);
        entry.activityEndTime = DateTime::FromParts(2026, 5, 31);
        SpecificActivity::listActivitySystem = {entry};
        ScratchActivityManager::Instance().listScratchObject = {{3000, 1, 1, "手机", 0.5f},
                                                                {3001, 1, 1, "金条", 0.5f}};
        eng::Prefs::setString(ScratchPrefs::kAwardType, "TheSecondRealAward");
        eng::Prefs::setInt(ScratchPrefs::kAwardId, 3001);
        PlayerInfoPrizes::HasScratchAward(true);
        ASSERT_TRUE(ScratchActivityManager::Instance().IsScratchActivityActive());
    }
    void TearDown() override {
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        UIScreenController::ResetForTests();
        eng::Resources::setContentRoot("");
        eng::Screen::resetForTests();
        Strings::Unload();
        SpecificActivity::listActivitySystem.clear();
        SpecificActivity::Instance().serverTime = DateTime();
        ScratchActivityManager::ResetForTests();
        ChallengeManager::Instance().ResetForTests();
        LotteryManager::Instance().award.clear();
        PhoneNumberPopup::fromPhoneScratch = ChallengeCheckPopup::fromScratch = false;
        PlayerInfo::Reset();
    }
    // Frames of a twentieth of a second on the network's clock while the replies travel.
    bool pump(const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;) {
            clock.advance(0.05);
            engine.runFrame(0.05);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    template <typename P>
    P* onScreen(const std::string& name) {
        if (!pump([&] { return UIScreenController::GetCurrentPopupName() == name; }))
            ADD_FAILURE() << name << " is not on screen; " << UIScreenController::GetCurrentPopupName()
                          << " is";
        return dynamic_cast<P*>(UIScreenController::GetScreenFromCache(name));
    }
    // The card's award button opens the entry; the player types a contact and goes on to its confirmation.
    ChallengeCheckPopup* enter(const std::string& phone, const std::string& name, const std::string& address,
                               bool fromTheCard = true) {
        if (fromTheCard) {
            UIScreenController::PushPopup("ScratchPopup");
            auto* card = onScreen<ScratchActivityPopup>("ScratchPopup");
            if (!card) return nullptr;
            card->OnClickAwardButton();
        }
        auto* entry = onScreen<PhoneNumberPopup>("PhoneNumberPopup");
        if (!entry) return nullptr;
        entry->phoneNumber->setValue(phone);
        entry->name->setValue(name);
        entry->address->setValue(address);
        entry->OnClick();
        return onScreen<ChallengeCheckPopup>("ChalleCheckPopup");
    }
    int failures() {
        return UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::ErrorMessage,
                                                        Strings::Get(std::string_view("PHONENUMBER_FAILE")));
    }

    testkit::TempDir dir;
    testkit::ScopedDataPath data;
    testkit::GameCredentials credentials;
    testkit::HeldNetClock clock;
    eng::Engine engine;
    UIScreenController* controller = nullptr;
};

}  // namespace

TEST_F(ScratchClaimThroughTheCard, TheTypedContactIsSentAndThePrizeMarkedClaimedOnceTheServicesTookIt) {
    // The services cannot be reached yet: the claim fails and says so.
    Globals::BaseUrlOverride = "http://127.0.0.1:1";
    ChallengeCheckPopup* check = enter("13800138000", " 张三 ", " 北京市1号 ");
    ASSERT_NE(check, nullptr);
    const ScratchActivityManager& scratch = ScratchActivityManager::Instance();
    EXPECT_EQ(scratch.phoneNumForSubmit, "13800138000");
    EXPECT_EQ(scratch.nameForSubmit, "张三") << "the card keeps the trimmed contact";
    EXPECT_EQ(scratch.addressForSubmit, "北京市1号");
    EXPECT_EQ(check->address->text, Strings::Get(std::string_view("CHALLENGE_CHECK_INFORMATION_ADDRESS"),
                                                 {std::string("北京市1号")}));
    check->OnSureBtn();
    ASSERT_TRUE(pump([&] { return failures() == 1; })) << "the player hears that the claim failed";
    EXPECT_FALSE(PlayerInfoPrizes::HasGetScratchAward());

    // The services run now. Again from the card: the player goes back once to correct the address.
    ScratchClaimServices services(dir);
    Globals::BaseUrlOverride = services.url();
    check = enter("13800138000", "张三", "北京市1号");
    ASSERT_NE(check, nullptr);
    check->OnCloseBtn();
    check = enter("13800138000", "张三", "北京市2号", false);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->address->text, Strings::Get(std::string_view("CHALLENGE_CHECK_INFORMATION_ADDRESS"),
                                                 {std::string("北京市2号")}));
    check->OnSureBtn();
    ASSERT_TRUE(pump([] { return PlayerInfoPrizes::HasGetScratchAward(); }));
    const auto kept = services.store.scratchClaimOf("s1", 3001);
    ASSERT_TRUE(kept) << "the services keep the claim";
    EXPECT_EQ(kept->phone, "13800138000");
    EXPECT_EQ(kept->name, "张三");
    EXPECT_EQ(kept->address, "北京市2号") << "the corrected contact";
    EXPECT_TRUE(ChallengeManager::Instance().addressForSubmit.empty()) << "nothing went to the challenge";
    EXPECT_EQ(failures(), 1);
}

// The activity ended while the contact was being confirmed: the confirmation sends nothing and
// closes.
TEST_F(ScratchClaimThroughTheCard, AConfirmationAfterTheActivityEndedSendsNothing) {
    ChallengeCheckPopup* check = enter("13800138000", "张三", "北京市1号");
    ASSERT_NE(check, nullptr);
    SpecificActivity::Instance().serverTime = DateTime::FromParts(2026, 6, 1, 12);
    ASSERT_FALSE(ScratchActivityManager::Instance().IsScratchActivityActive());
    check->OnSureBtn();
    ASSERT_TRUE(pump([] { return UIScreenController::GetCurrentPopupName().empty(); }));
    for (int i = 0; i < 10; ++i) engine.runFrame(0.05);
    EXPECT_EQ(failures(), 0);
    EXPECT_FALSE(ChallengeCheckPopup::fromScratch);
    EXPECT_FALSE(PlayerInfoPrizes::HasGetScratchAward());
}
