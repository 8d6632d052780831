// The red-envelope page from the shipped template: the coupon per kind of envelope, the guide page,
// saving the code with its picture beside earlier ones, and what the page gives back when it hides.
#include "events/holiday/RedEnvelopesPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../../ui/framework/ShippedStrings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Label.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedPacketPopup.h"
#include "framework/events/Layers.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

namespace {

using RedEnvelopes::RedEnvelopesManager;
using RedEnvelopes::RedEnvelopesPage;

// These tests need no service: they write the manager's static fields directly and drive the page
// that the manager's instance holds. The page is borrowed, not owned, and each test starts from a
// reset manager.
class RedEnvelopesPageTest : public ::testing::Test {
  protected:
    // The expected texts below are the Chinese ones. As the first member, this is in place before
    // SetUp asks for the page and lasts until after TearDown.
    const ShippedStringsIn texts{"chinese"};
    void SetUp() override {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        redpacket::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Reset before the instance is asked for, so that no envelope from an earlier test is left
        // in the static fields.
        RedEnvelopesManager::ResetForTests();
        eng::Application::resetForTests();
        RedEnvelopesManager* m = RedEnvelopesManager::Instance();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->Page, nullptr);
        page = m->Page;
    }
    void TearDown() override {
        RedEnvelopesManager::ResetForTests();
        eng::Application::resetForTests();
        // The time scale is global, and a test that stops before the page is hidden would
        // otherwise pass its value on to the next one.
        eng::Time::setTimeScale(1);
        eng::Resources::setContentRoot("");
    }
    // Fills the fields that describe an envelope but not `isLoad`; a test that shows the page must
    // set that itself.
    static void Envelope(const char* kind, int ifgame, const char* downloadType, const char* info) {
        RedEnvelopesManager::giftType = kind;
        RedEnvelopesManager::cdk = "AB12";
        RedEnvelopesManager::ifgame = ifgame;
        RedEnvelopesManager::downloadType = downloadType;
        RedEnvelopesManager::downloadInfo = info;
        RedEnvelopesManager::msg = "奖励";
    }
    static bool Active(const eng::Node* n) { return n && n->isActiveInTree(); }
    // Switched on itself (its page may be hidden still).
    static bool On(const eng::Node* n) { return n && n->isActiveSelf(); }
    // A missing label gives a text that no case expects, so the comparison fails instead of
    // reading through null.
    static std::string Text(const ui::Label* l) { return l ? l->text : "<none>"; }

    testkit::ScopedDataPath data;
    eng::Engine engine;
    RedEnvelopesPage* page = nullptr;
};

TEST_F(RedEnvelopesPageTest, TheCouponFollowsTheKindOfEnvelope) {
    struct Case {
        const char* kind;
        int ifgame;
        const char* downloadType;
        const char* code;
        const char* save;
        bool button;
        const char* buttonText;
        bool tips;
    };
    // For a "cdk" envelope with ifgame 3, download type "1" gives a button and "0" prints the
    // address as a tip; with ifgame 0 there is neither. "cash" gets its guide button even with
    // type "0", and "physical" shows no code and offers an upload instead.
    const Case cases[] = {
        {"cdk", 0, "1", "激活码：AB12", "保存激活码", false, nullptr, false},
        {"cdk", 3, "1", "激活码：AB12", "保存激活码", true, "下载游戏", false},
        {"cdk", 3, "0", "激活码：AB12", "保存激活码", false, nullptr, true},
        {"cash", 3, "0", "激活码：AB12", "保存激活码", true, "兑换攻略", false},
        {"physical", 0, "0", "", "上传信息", false, nullptr, false},
    };
    // Show does nothing unless an envelope counts as loaded.
    RedEnvelopesManager::isLoad = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.downloadType);
        Envelope(c.kind, c.ifgame, c.downloadType, "https://games.example/get");
        RedEnvelopesManager::Show();
        ASSERT_TRUE(page->shown());
        EXPECT_TRUE(Active(page->page0));
        page->SetupUI();
        EXPECT_EQ(Text(page->cdkeyText), c.code);
        EXPECT_EQ(Text(page->saveBtnText), c.save);
        EXPECT_EQ(Text(page->rewardInfoText), "奖励");
        // The button's own switch is compared, so the result does not depend on whether the nodes
        // above it are visible.
        EXPECT_EQ(On(page->downloadBtn), c.button);
        if (c.buttonText) {
            EXPECT_EQ(Text(page->downloadText), c.buttonText);
        }
        EXPECT_EQ(On(&page->tips->node()), c.tips);
        if (c.tips) {
            EXPECT_EQ(Text(page->tips), "https://games.example/get");
        }
        page->Hide();
        // Hide has just marked the envelope as used; without this the next round's Show would
        // leave the page closed.
        RedEnvelopesManager::isLoad = true;
    }
}

TEST_F(RedEnvelopesPageTest, TheGuideShowsTheCodeAndOnlyWebAddressesAreOpened) {
    RedEnvelopesManager::isLoad = true;
    Envelope("cash", 0, "0", "");
    page->Show();
    page->SetupUI();
    // Switched on by hand, so that the guide replacing it, and CloseHelp bringing it back, can
    // both be seen.
    page->page1->activate(true);
    page->OpenUrl();
    EXPECT_TRUE(Active(page->page2));
    EXPECT_FALSE(Active(page->page1));
    // The guide shows the bare code, without the prefix the coupon page puts before it.
    EXPECT_EQ(Text(page->helpPageCdkeyText), "AB12");
    page->CloseHelp();
    EXPECT_TRUE(Active(page->page1));
    EXPECT_TRUE(eng::Application::openedURLs().empty()) << "a cash envelope opens its guide, no address";
    // Same kind and download type as the accepted envelope below; only the address differs, so the
    // refusal is down to its scheme.
    Envelope("cdk", 2, "1", "javascript:alert(1)");
    page->OpenUrl();
    EXPECT_TRUE(eng::Application::openedURLs().empty());
    Envelope("cdk", 2, "1", "https://games.example/get");
    page->OpenUrl();
    // The whole list is compared, which also shows that the earlier calls added nothing to it.
    EXPECT_EQ(eng::Application::openedURLs(), std::vector<std::string>{"https://games.example/get"});
}

TEST_F(RedEnvelopesPageTest, SavingRaisesTheCodeAndPicturesGoBesideEarlierOnes) {
    std::vector<std::string> saved;
    // The subscription lasts as long as `c`, so the result has to be kept. `saved` is declared
    // before it and so outlives the callback that refers to it.
    auto c =
        RedEnvelopesPage::OnSave().subscribeScoped([&](const std::string& code) { saved.push_back(code); });
    RedEnvelopesManager::isLoad = true;
    Envelope("physical", 0, "0", "");
    page->Show();
    // For a physical prize the same button ends the envelope: the page closes and nothing counts
    // as loaded any more.
    page->GetCapture();
    EXPECT_TRUE(saved.empty()) << "a physical prize uploads nothing and closes";
    EXPECT_FALSE(page->shown());
    EXPECT_FALSE(RedEnvelopesManager::IsLoadSucess());
    Envelope("cdk", 0, "0", "");
    // The page is hidden and nothing is loaded by now, yet the code is still raised: GetCapture
    // goes by the kind of envelope.
    page->GetCapture();
    EXPECT_EQ(saved, std::vector<std::string>{"AB12"});
    // The pictures themselves: never over an earlier file.
    const std::string folder = data.path();
    // Three saves in a row may well fall within the same second, and each must still get a file of
    // its own.
    const std::string first = RedEnvelopesPage::SavePicture(folder, "png1");
    const std::string second = RedEnvelopesPage::SavePicture(folder, "png2");
    const std::string third = RedEnvelopesPage::SavePicture(folder, "png3");
    ASSERT_FALSE(first.empty());
    // A search held to position 0 is a test for a prefix: the picture lies under the folder that
    // was asked for.
    EXPECT_EQ(first.rfind(folder, 0), 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(RedEnvelopesPage::FreePath(folder, "Shot.png"), folder + "/Shot.png");
    // FreePath only finds a name and does not create the file, so the test takes the name itself.
    // The temporary stream closes at the end of the statement, before the next call looks. With
    // Shot.png and Shot_1.png taken, the answer is Shot_2.png.
    std::ofstream(folder + "/Shot.png") << "x";
    EXPECT_EQ(RedEnvelopesPage::FreePath(folder, "Shot.png"), folder + "/Shot_1.png");
    std::ofstream(folder + "/Shot_1.png") << "x";
    EXPECT_EQ(RedEnvelopesPage::FreePath(folder, "Shot.png"), folder + "/Shot_2.png");
    // Read back after the two later saves, to show that neither wrote over the first picture.
    std::ifstream in(first, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "png1");
    // An empty path is how a failed save is reported.
    EXPECT_TRUE(RedEnvelopesPage::SavePicture("", "png").empty());
}

TEST_F(RedEnvelopesPageTest, AnAndroidPhoneKeepsThePictureInItsSharedStorageWhenItCan) {
    const std::string shared = data.path() + "/shared";
    // Only this folder is made; "/missing" is left absent so that its case has nowhere to write.
    std::filesystem::create_directory(shared);
    // The setting is static, so its value is kept here and put back after the cases.
    const std::string before = RedEnvelopesPage::androidSharedStorage;
    const struct {
        eng::PlatformKind platform;
        const char* storage;  // below the test's folder
        bool inShared;
    } cases[] = {
        {eng::PlatformKind::Android, "/shared", true},
        {eng::PlatformKind::Android, "/missing", false},  // not writable: the application's folder
        {eng::PlatformKind::Desktop, "/shared", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storage);
        eng::Application::setPlatform(c.platform);
        RedEnvelopesPage::androidSharedStorage = data.path() + c.storage;
        const std::string path = RedEnvelopesPage::SaveScreenshot("png");
        ASSERT_FALSE(path.empty());
        // Only the folder is compared, since the file name is chosen by the save itself.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        // The desktop case has a usable shared folder and must still ignore it: the platform
        // decides first, and the folder counts only on Android.
        EXPECT_EQ(folder, c.inShared ? shared : RedEnvelopesManager::GetPath());
    }
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    RedEnvelopesPage::androidSharedStorage = before;
}

TEST_F(RedEnvelopesPageTest, HidingGivesTheTimeScaleBackAndTellsTheHousekeeper) {
    std::vector<bool> shows;
    auto c = RedEnvelopesPage::OnShow().subscribeScoped([&](bool on) { shows.push_back(on); });
    // Zero differs from the 1 that Open sets, so the check after Hide tells giving the old value
    // back from simply leaving it at 1.
    eng::Time::setTimeScale(0);
    RedEnvelopesManager::isLoad = true;
    Envelope("cdk", 0, "0", "");
    RedEnvelopesManager::Show();
    page->Open();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    page->Hide();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.0f);
    // One event for each change: Show and Open together raise a single true, and Hide raises the
    // false.
    EXPECT_EQ(shows, (std::vector<bool>{true, false}));
    EXPECT_FALSE(RedEnvelopesManager::IsLoadSucess()) << "a closed envelope is used";
    RedEnvelopesManager::Show();
    EXPECT_FALSE(page->shown()) << "nothing loaded, nothing shown";
}

}  // namespace
