// Sharing: the card's kinds and captures (golden pictures per kind at a phone's shape), the kept rows
// and panel sizes per screen, the facade's share calls on the simulated phone, the QR-code loader
// against a loopback server, and the daily share box over two days.
// VELMOR_UPDATE_GOLDEN=1 rewrites the golden pictures.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "../../meta/profile/ProfileFixture.h"
#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/FileUtil.h"
#include "data/store/Globals.h"
#include "engine/codec/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/account/DataRestoreManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/HCDNResourcer.h"
#include "online/platform/HUIShare.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShot.h"
#include "online/platform/ScreenShotShareManager.h"
#include "online/platform/ShareBoxAwdManager.h"
#include "online/platform/SharePopup.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/SimulatedActivity.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

namespace {

using Type = PrintScreen::PrintScreenType;

// Pins the kinds' numbers and names and the round trip through ToString and Parse. The golden test
// further down casts 0 to 8 to the enum and builds file names from ToString, so a renumbered or
// renamed kind would also look for other pictures there.
TEST(PrintScreenType, NineKindsWithTheirNumbersAndNames) {
    // A row's place in the table is the number its kind must have: FromNewRecord stands fifth and
    // has to be 4. A kind inserted in the middle of the enum shifts the ones after it and fails
    // here.
    const std::pair<Type, const char*> kinds[] = {
        {Type::FromCelebration, "FromCelebration"},    {Type::FromPopup, "FromPopup"},
        {Type::FromScratchPopup, "FromScratchPopup"},  {Type::FromHolidaySharePopup, "FromHolidaySharePopup"},
        {Type::FromNewRecord, "FromNewRecord"},        {Type::FromNewCharacter, "FromNewCharacter"},
        {Type::FromNewTheme, "FromNewTheme"},          {Type::FromNewHoverBoard, "FromNewHoverBoard"},
        {Type::FromNewBoardTheme, "FromNewBoardTheme"}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(static_cast<int>(kinds[i].first), i);
        EXPECT_EQ(PrintScreen::ToString(kinds[i].first), kinds[i].second);
        EXPECT_EQ(PrintScreen::Parse(kinds[i].second), kinds[i].first);
    }
    EXPECT_FALSE(PrintScreen::Parse("fromcelebration")) << "names are compared exactly";
    // What a name received through the card event composes.
    EXPECT_EQ(PrintScreen::CaptureKindFor("FromNewTheme"), Type::FromCelebration);
    // Different names may share one composition, and a name that is no kind at all still gets the
    // holiday one instead of being refused. The result also decides how many rows of the picture
    // are kept.
    EXPECT_EQ(PrintScreen::CaptureKindFor("FromNewRecord"), Type::FromHolidaySharePopup);
    EXPECT_EQ(PrintScreen::CaptureKindFor("FromScratchPopup"), Type::FromScratchPopup);
    EXPECT_EQ(PrintScreen::CaptureKindFor("anything"), Type::FromHolidaySharePopup);
}

TEST(ShareSizes, KeptRowsPanelSizesAndPopupOffsetsPerScreen) {
    // The holiday rows fit 66% of the height with the fraction dropped: 1280 * 0.66 = 844.8 gives
    // 844. The scratch rows fit 9/16 of the height, where the half row of 1800 * 9/16 = 1012.5
    // counts up to 1013. Change the rounding and these are the rows that notice.
    const struct {
        int w, h;
        int holidayRows, scratchRows;
        float displayW, displayH;
        float popupOffset;
    } screens[] = {
        {1080, 1920, 1267, 1080, 256, 455, -0.5f}, {1080, 1800, 1188, 1013, 272, 454, -0.5f},
        {800, 1280, 844, 720, 284, 454, -0.52f},   {480, 800, 528, 450, 272, 454, -0.52f},
        {320, 480, 316, 270, 302, 454, -0.59f},    {1280, 720, 475, 405, 807, 454, -0.52f},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        EXPECT_EQ(PrintScreen::KeptRows(Type::FromHolidaySharePopup, s.h), s.holidayRows);
        EXPECT_EQ(PrintScreen::KeptRows(Type::FromScratchPopup, s.h), s.scratchRows);
        // Kinds without a cut of their own return the screen height unchanged; four of them stand
        // for the rest.
        for (Type other :
             {Type::FromCelebration, Type::FromPopup, Type::FromNewRecord, Type::FromNewBoardTheme})
            EXPECT_EQ(PrintScreen::KeptRows(other, s.h), s.h);
        // The panel's height stays at 454 or 455 and its width follows the screen's shape:
        // 1280x720 gives about 454 * 1280 / 720 = 807.
        const eng::Vec2 size = HUIShare::DisplaySize(0.8f, s.w, s.h);
        EXPECT_EQ(size.x, s.displayW);
        EXPECT_EQ(size.y, s.displayH);
        // The offset does not follow from the shape alone: 1080x1800 and 480x800 are both 3:5, yet
        // one expects -0.5 and the other -0.52.
        EXPECT_EQ(SharePopup::CenterOffsetFor(s.w, s.h), s.popupOffset);
    }
}

// ---- the facade's share calls on the simulated phone ---------------------------------------------------

class ShareCallsTest : public ProfileTest {
  protected:
    // The simulators and the facade's state are static and outlive a test. Calls left on record by
    // an earlier test would be found by last(), and the check that no simulator exists off the
    // phone would fail.
    void SetUp() override {
        ProfileTest::SetUp();
        native::Simulator::resetAll();
        Corvala::ResetForTests();
    }
    // The platform is process-wide too; left on Android, the next test would start as if on the
    // phone.
    void TearDown() override {
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        Corvala::ResetForTests();
        native::Simulator::resetAll();
        ProfileTest::TearDown();
    }
    // Called in the middle of a test rather than in SetUp, so that the same test can first check
    // what the facade does off the phone.
    native::Simulator& phone() {
        eng::Application::setPlatform(eng::PlatformKind::Android);
        return testkit::AttachSimulatedActivity();
    }
    // Walks the whole record and keeps the latest match, so a repeated call is judged by its
    // newest arguments. The answer is null when no simulator exists or the method was not sent. It
    // points into the simulator's record, so the tests read it before they make the next facade
    // call.
    const native::Call* last(const std::string& method) {
        const native::Call* found = nullptr;
        if (auto* sim = native::Simulator::find(Corvala::SDK_CLASS))
            for (const auto& c : sim->calls())
                if (c.method == method) found = &c;
        return found;
    }
};

TEST_F(ShareCallsTest, ArgumentsInOrderAndTheInstallCheck) {
    // Held in an optional so that one language's texts can end and the next one's begin within the
    // same test.
    std::optional<ShippedStringsIn> texts(std::in_place, "chinese");
    EXPECT_EQ(Corvala::shareMessage(), "送您一份礼物，来陪我一起跑酷吧！我的游戏ID是：") << "no user id yet";
    PlayerInfo::Instance().corvalaUserId("4711");
    EXPECT_EQ(Corvala::shareMessage2(), "实时对战开启，来和我一起比赛吧！我的游戏ID是：4711")
        << "read at each call";
    texts.reset();
    texts.emplace("english");
    EXPECT_EQ(Corvala::shareMessage2(), "Live races are on. Come and race me! My game ID is 4711")
        << "in the chosen language";

    // Off the phone nothing is sent and nothing is shown.
    Corvala::sendQQInvite("http://example.test/l", "png");
    // Stronger than an empty call list: off the phone the simulated SDK class has not even come
    // into being.
    EXPECT_EQ(native::Simulator::find(Corvala::SDK_CLASS), nullptr);

    native::Simulator& sim = phone();
    // Scripts the phone's answer to the install check. The facade asks it before sending, so a
    // false must stop the invite and a true further down must let it through.
    sim.returns("isInstall", false);
    Corvala::sendQQInvite("http://example.test/l", "png");
    EXPECT_EQ(last("sendQQInvite"), nullptr) << "QQ missing: nothing sent";
    // This test has no screen controller in a scene, so the slide-ins it asks for are read from
    // the detached list.
    const auto types = UIScreenController::detachedSlideInTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), UIScreenController::SlideInType::ErrorMessage),
              types.end())
        << "the not-installed slide-in";

    sim.returns("isInstall", true);
    Corvala::sendWeixinInvite("http://example.test/l", "png");
    const native::Call* invite = last("sendWeixinInvite");
    ASSERT_NE(invite, nullptr);
    // The order on the bridge is title, message, link, picture. The picture travels as Bytes and
    // the other three as strings; std::get throws if a type changes, which fails the test.
    ASSERT_EQ(invite->args.size(), 4u);
    EXPECT_EQ(std::get<std::string>(invite->args[0]), "Velmor: gifts for friends")
        << "in the chosen language";
    EXPECT_EQ(std::get<std::string>(invite->args[1]), Corvala::shareMessage());
    EXPECT_EQ(std::get<std::string>(invite->args[2]), "http://example.test/l");
    EXPECT_EQ(std::get<native::Bytes>(invite->args[3]).data, "png");
    // A feature's own title and text go out as they are, not looked up again.
    Corvala::ShareQQ("Room invitation", "Join room 7", "http://example.test/r", "icon");
    // ShareQQ goes out through the same bridge method as the QQ invite, so it is found under that
    // name. The earlier invite was refused and left no call that could be mistaken for it.
    const native::Call* room = last("sendQQInvite");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(std::get<std::string>(room->args[0]), "Room invitation");
    EXPECT_EQ(std::get<std::string>(room->args[1]), "Join room 7");

    Corvala::ShareWechatImage("p", Corvala::WechatShareType::Timeline);
    // The numbers sent are part of the contract with the Java side: Timeline goes out as 1 and
    // Friends as 2, and the plain WeChat invite below sends the 2 as well.
    EXPECT_EQ(std::get<int32_t>(last("shareWechatImage")->args[1]), 1);
    Corvala::ShareWechatImage("p", Corvala::WechatShareType::Friends);
    EXPECT_EQ(std::get<int32_t>(last("shareWechatImage")->args[1]), 2);
    Corvala::OnWeChatInvite();
    EXPECT_EQ(std::get<int32_t>(last("wechatShare_Corvala")->args[0]), 2);
    Corvala::JoinQQGroup("group", "android-key", "ios-key");
    const native::Call* join = last("JoinQQGroup");
    ASSERT_NE(join, nullptr);
    // The facade takes a key for both systems but passes on one argument, the key of the platform
    // it runs on.
    ASSERT_EQ(join->args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(join->args[0]), "android-key");
}

TEST_F(ShareCallsTest, LinksAndInviteData) {
    EXPECT_FALSE(Corvala::IsShareLink(""));
    // The word "false" in place of a link counts as no link, the same as an empty text.
    EXPECT_FALSE(Corvala::IsShareLink("false"));
    EXPECT_TRUE(Corvala::IsShareLink("https://example.test/x"));
    PlayerInfo::Instance().corvalaUserId("me");
    // The text is trimmed before it is compared with the player's own id. Compared untrimmed, " me
    // " would differ from "me" and the player would become his own inviter. Text of nothing but
    // blanks trims to the empty answer.
    EXPECT_EQ(Corvala::InviterFrom("  friend7 \n"), "friend7");
    EXPECT_EQ(Corvala::InviterFrom(" me "), "") << "never the own id";
    EXPECT_EQ(Corvala::InviterFrom("   "), "");
}

// ---- the card: a capture per kind -------------------------------------------------------------------

std::string goldenPath(const std::string& name) {
    // Points into the source tree and not the build folder, so an update run rewrites the pictures
    // the tests compare with next time.
    return std::string(VELMOR_SOURCE_DIR) + "/tests/online/platform/golden/share_card_" + name + ".png";
}

class ShareCardTest : public ProfileTest {
  protected:
    static constexpr int kW = 108, kH = 192;  // a phone's shape, small enough to compare quickly

    void SetUp() override {
        ProfileTest::SetUp();
        // The golden pictures are compared pixel by pixel and hold drawn text, so screen size,
        // content folder and language are all fixed here. Another value for any of them can change
        // the picture.
        eng::Screen::setSize(kW, kH);
        // The card writes its share picture below this path; the golden test reads
        // SharePicture.jpg back from the same folder.
        eng::Application::setPersistentDataPath(DataFolder().string());
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // Drops texts an earlier test may have loaded, so that the language set next is the one
        // drawn.
        Strings::Unload();
        Strings::SetLanguage("chinese");
        PrintScreen::ResetForTests();
        ScreenShot::ResetForTests();
        // A known screen capture for the celebration card's main picture.
        ScreenShot::tex = std::make_shared<eng::Texture2D>(kW, kH, eng::TextureFormat::RGB24);
        // The colour depends on the position, so a flipped, shifted or wrongly cropped main
        // picture differs from its golden one. The largest values, 107 * 2 = 214 and 191, still
        // fit in a byte.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ScreenShot::tex->setPixel(x, y,
                                          {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y), 90, 255});
    }
    void TearDown() override {
        ScreenShot::ResetForTests();
        Strings::Unload();
        eng::Resources::setContentRoot("");
        eng::Application::setPersistentDataPath("");
        eng::Screen::resetForTests();
        ProfileTest::TearDown();
    }
    // Runs frames until the card has captured once more.
    bool captured(int before) {
        // Gives the card up to 12 frames and stops as soon as the count moves, so a capture that
        // does not come ends in false instead of a hang. The caller has to read the count before
        // its request, or a capture made at once would be missed.
        for (int i = 0; i < 12 && PrintScreen::capturesDone == before; ++i) engine.runFrame(1.0 / 60);
        return PrintScreen::capturesDone > before;
    }

    eng::Engine engine;
};

TEST_F(ShareCardTest, EveryKindCapturesItsGoldenPictureKeepingTheTopRows) {
    PlayerInfo::Instance().playerNickName("Rin");
    // The name alone is not enough: without this flag the panel shows the text for "ME" instead of
    // the nickname, as the next test checks.
    PlayerInfo::Instance().hadChangeNickName(true);
    PrintScreen& card = PrintScreen::Instance();
    ASSERT_TRUE(PrintScreen::HasInstance()) << "the card comes from its layout";
    // Taken after the card exists, so that whatever the card itself holds is not counted as left
    // over by the captures.
    const int targetsBefore = eng::RenderTarget::liveCount();
    // An update run still makes the checks on count, size and file; the comparison with the golden
    // picture is all it replaces.
    const bool update = std::getenv("VELMOR_UPDATE_GOLDEN") != nullptr;
    for (int k = 0; k < 9; ++k) {
        const Type kind = static_cast<Type>(k);
        const std::string name(PrintScreen::ToString(kind));
        SCOPED_TRACE(name);
        card.SetPrintScreenState(true, kind);
        const int before = PrintScreen::capturesDone;
        ScreenShot::ChangeTextureAction().invoke(name);
        ASSERT_TRUE(captured(before));
        EXPECT_EQ(PrintScreen::capturesDone, before + 1) << "one render per request";

        const auto image = codec::decodePng(ScreenShot::bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, kW);
        // The height follows the composed kind, not the requested one. With 192 rows FromNewRecord
        // is cut like the holiday card, to 126 rows, while FromScratchPopup keeps 108 and
        // FromCelebration all 192.
        EXPECT_EQ(image->height, PrintScreen::KeptRows(PrintScreen::CaptureKindFor(name), kH));
        std::ifstream file(DataFolder() / "SharePicture.jpg", std::ios::binary);
        std::stringstream written;
        written << file.rdbuf();
        EXPECT_EQ(written.str(), ScreenShot::bytes) << "the share-picture file holds the PNG bytes";

        if (update) {
            std::ofstream(goldenPath(name), std::ios::binary) << ScreenShot::bytes;
            continue;
        }
        std::ifstream golden(goldenPath(name), std::ios::binary);
        std::stringstream want;
        want << golden.rdbuf();
        const auto expected = codec::decodePng(want.str());
        ASSERT_TRUE(expected) << "missing golden picture; run with VELMOR_UPDATE_GOLDEN=1";
        EXPECT_EQ(expected->width, image->width);
        EXPECT_EQ(expected->height, image->height);
        // Compares the decoded pixels and not the PNG bytes, so a change in compression that
        // leaves the picture alone still passes.
        EXPECT_TRUE(expected->rgba == image->rgba) << "the card differs from its golden picture";
    }
    card.SetPrintScreenState(false, Type::FromCelebration);
    EXPECT_EQ(eng::RenderTarget::liveCount(), targetsBefore) << "every capture lets its render target go";
    // The loop stops waiting as soon as a capture is done, so a repeat in a later frame could go
    // unseen. These idle frames would bring it out: nine requests must still mean nine captures.
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(PrintScreen::capturesDone, 9) << "no capture runs per frame";
}

TEST_F(ShareCardTest, PlayerPanelSentenceAndTheLogoEncodedOnce) {
    PrintScreen& card = PrintScreen::Instance();
    card.SetPrintScreenState(true, Type::FromNewBoardTheme);
    ASSERT_NE(card.m_desc, nullptr);
    // Searches for the number together with its colour markup, so a 0 elsewhere in the sentence
    // cannot satisfy the check.
    EXPECT_NE(card.m_desc->text.find("[EDCB32]0[-]"), std::string::npos) << card.m_desc->text;
    EXPECT_EQ(card.m_playerName->text, Strings::Get(std::string_view("ME"))) << "a nickname never changed";
    const std::string& logo = card.GetIconByte();
    ASSERT_FALSE(logo.empty());
    EXPECT_TRUE(codec::decodePng(logo));
    // Checks the identity twice: the same string object, and then the same character buffer,
    // because a kept string could still have been given new contents.
    EXPECT_EQ(&card.GetIconByte(), &logo);
    EXPECT_EQ(card.GetIconByte().data(), logo.data()) << "kept, not encoded again";
}

TEST_F(ShareCardTest, TheHighScorePrintTakesTheScreenAtOnceIntoTheKeptCapture) {
    // Holding the pointer keeps the old texture alive, so a newly made one could not land on the
    // same address and pass as the kept one.
    const auto kept = ScreenShot::tex;
    ScreenShot::ScreenPrintHighScore();
    EXPECT_EQ(ScreenShot::tex, kept) << "the capture texture is made once and reused";
    const auto picture = codec::decodePng(ScreenShot::bytes);
    // No frame runs between the print and this check; a capture put off to the next frame would
    // leave nothing to decode.
    ASSERT_TRUE(picture) << "the share picture is there without a frame passing";
    EXPECT_EQ(picture->width, kW);
    EXPECT_EQ(picture->height, kH);
}

// ---- the screenshot share frame ----------------------------------------------------------------------

TEST_F(ShareCardTest, TheFrameSharesTheProfilePageOnceUntilClosed) {
    UIScreenController::ResetForTests();
    ScreenShotShareManager::ResetForTests();
    ScreenShotShareManager* frame = ScreenShotShareManager::instance();
    ASSERT_NE(frame, nullptr);
    // Sharing is spread over frames. The refused attempts wait just as long as the accepted one,
    // so a frame that opens late is not taken for a refusal.
    auto settle = [&] {
        for (int i = 0; i < 8; ++i) engine.runFrame(1.0 / 60);
    };
    // The conditions are added one at a time from here: loading not ended, then no screen
    // controller, then both met. Each refusal therefore has one new cause, and the order of the
    // steps matters.
    frame->Share(ScreenShotShareType::MyInfo);
    settle();
    EXPECT_FALSE(frame->IsOpen()) << "refused before loading has ended";

    ScreenShotShareManager::Init();
    frame->Share(ScreenShotShareType::MyInfo);
    settle();
    EXPECT_FALSE(frame->IsOpen()) << "refused without a screen controller";

    // The controller is added to a node and given a frame to come to life before the share counts
    // on it.
    eng::Node& menu = engine.world().create("MenuUI");
    menu.add<UIScreenController>();
    engine.runFrame(1.0 / 60);
    // This is the route of a screenshot taken on the phone, which depends on an online setting.
    // The direct Share below opens the frame without that setting.
    CorvalaSDKController::OnScreenShotEvent.invoke();
    settle();
    EXPECT_FALSE(frame->IsOpen()) << "a phone screenshot needs \"ScreenShotShareEnable\"";

    ASSERT_NE(frame->m_uiCamera, nullptr);
    EXPECT_FALSE(frame->m_uiCamera->enabled()) << "the closed frame takes no touches";
    // Read just before the one share that goes through, so the count afterwards shows whether its
    // captures gave their render targets back.
    const int targets = eng::RenderTarget::liveCount();
    frame->Share(ScreenShotShareType::MyInfo);
    settle();
    ASSERT_TRUE(frame->IsOpen());
    EXPECT_TRUE(frame->m_uiCamera->enabled()) << "the open frame's buttons take touches";
    const auto picture = codec::decodePng(frame->m_bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, kW);
    EXPECT_EQ(picture->height, kH);
    EXPECT_EQ(frame->m_firstScreenShot, nullptr) << "the first capture is let go";
    EXPECT_EQ(eng::RenderTarget::liveCount(), targets);
    EXPECT_TRUE(frame->m_myInfoShare->isActiveSelf());
    EXPECT_TRUE(frame->m_sharePanel->isActiveSelf());

    // A copy, because comparing the member with itself after the second Share would prove nothing.
    const std::string bytes = frame->m_bytes;
    frame->Share(ScreenShotShareType::MyInfo);
    settle();
    EXPECT_EQ(frame->m_bytes, bytes) << "refused while the frame is open";

    frame->OnClickWechatFriendsShare();  // off the phone: installed, nothing sent, then closed
    EXPECT_FALSE(frame->IsOpen());
    EXPECT_TRUE(frame->m_bytes.empty());
    EXPECT_FALSE(frame->m_uiCamera->enabled());
    ScreenShotShareManager::ResetForTests();
}

// ---- the QR-code loader against a loopback server -----------------------------------------------------

class QrCodeTest : public ShareCardTest {
  protected:
    // The loader is a single instance that keeps its picture; a texture cached by an earlier test
    // would answer here without any download.
    void SetUp() override {
        ShareCardTest::SetUp();
        HCDNResourcer::instance().ResetForTests();
    }
    void TearDown() override {
        stub.release();
        HCDNResourcer::instance().ResetForTests();
        OnlineSettings::SetForTests({});
        ShareCardTest::TearDown();
    }
    // Loads once and pumps until the callback heard (or the time is up); answers what it heard.
    std::shared_ptr<const eng::Texture2D> load(bool& heard, int frames = 600) {
        // The result has to be read together with heard. Null with heard set means the load ended
        // without a picture; null with heard unset means no answer has come yet.
        std::shared_ptr<const eng::Texture2D> got;
        heard = false;
        HCDNResourcer::instance().LoadScreenShotShareQRCode(
            [&](const std::shared_ptr<const eng::Texture2D>& t) {
                heard = true;
                got = t;
            });
        // A frame moves game time by 1/60 s however fast it runs, but the download takes real
        // time, so the pause gives the server a chance to answer. The condition is tested first,
        // so an answer given at once costs no frame.
        for (int i = 0; i < frames && !heard; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return got;
    }
    testkit::HttpStub stub;
};

TEST_F(QrCodeTest, ShippedPictureWithoutAnAddressDownloadOnceWithOne) {
    bool heard = false;
    OnlineSettings::SetForTests({{"ScreenShotShareQRCodeURL", "ftp://example.test/qr.png"}});
    auto shipped = load(heard);
    EXPECT_TRUE(heard);
    ASSERT_NE(shipped, nullptr) << "not a web address: the shipped picture";

    // Clears the cached state, so that the loads below depend on the new addresses and not on the
    // shipped picture.
    HCDNResourcer::instance().ResetForTests();
    eng::Texture2D qr(4, 4);
    stub.route("/qr.png", testkit::HttpStub::Reply{200, qr.encodeToPNG(), "image/png"});
    stub.route("/broken.png", testkit::HttpStub::Reply{200, "not a picture", "image/png"});
    OnlineSettings::SetForTests({{"ScreenShotShareQRCodeURL", stub.url("/broken.png")}});
    // The loader is not reset between this load and the next one. A failure that was remembered
    // would keep the good address from being tried.
    EXPECT_EQ(load(heard), nullptr) << "a broken picture leaves the cache empty";
    EXPECT_TRUE(heard);

    OnlineSettings::SetForTests({{"ScreenShotShareQRCodeURL", stub.url("/qr.png")}});
    auto got = load(heard);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->width(), 4);
    // The same pointer and a request count of one belong together: the second load is answered
    // from the cache without asking the server.
    EXPECT_EQ(load(heard), got) << "cached";
    EXPECT_EQ(stub.requestCount("/qr.png"), 1u) << "downloaded once";
}

TEST_F(QrCodeTest, ASilentServerNeverFillsTheCache) {
    stub.route("/silent.png", testkit::HttpStub::Reply{200, "", "image/png", {}, true});
    OnlineSettings::SetForTests({{"ScreenShotShareQRCodeURL", stub.url("/silent.png")}});
    bool heard = false;
    // The callback is not expected, so the loop runs to its limit; 60 frames keep that wait short.
    EXPECT_EQ(load(heard, 60), nullptr);
    EXPECT_FALSE(heard) << "still waiting";
    EXPECT_EQ(HCDNResourcer::instance()._screenShotQRCodeTexture, nullptr);
}

// ---- the daily share box ----------------------------------------------------------------------------

class ShareBoxTest : public ProfileTest {
  protected:
    // Sets up the case in which a box is given at once: a known server day, a SIM card present and
    // a channel that does not wait for a share result. The tests then take away one condition at a
    // time.
    void SetUp() override {
        ProfileTest::SetUp();
        ServerDay("05/05/2024");
        RewardManager::ResetForTests();
        Globals::hasSIM = true;
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
        box = &engine.world().create("Share").add<ShareBoxAwdManager>();
    }
    void TearDown() override {
        Globals::hasSIM = false;
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        Corvala::ResetForTests();
        RewardManager::ResetForTests();
        DataRestoreManager::Instance().NeedToAddShareBoxTime = false;
        OnlineSettings::SetForTests({});
        ProfileTest::TearDown();
    }
    // The boxes saved in the profile, waiting to be revealed.
    int boxes() const { return static_cast<int>(PlayerInfo::Instance()._pendingRewards.size()); }
    // Bounded by real time and not by frames, since the backup replies come over HTTP. Running out
    // of the 20 seconds is not reported here; the expectation after the call has to catch it.
    void pump(const std::function<bool()>& done) {
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !done() && std::chrono::steady_clock::now() < until;) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    // The server's day as the profile reads it ("share_systime").
    static void ServerDay(const std::string& day) {
        // The day is captured by value because the profile keeps calling this function after
        // ServerDay has returned. Other keys answer with nothing, as settings that are not set.
        ProfileServices::SetOnlineSettings([day](std::string_view key) -> std::optional<std::string> {
            return key == "share_systime" ? std::optional<std::string>(day) : std::nullopt;
        });
    }
    eng::Engine engine;
    ShareBoxAwdManager* box = nullptr;
};

TEST_F(ShareBoxTest, OneBoxADayOnASuccessfulShare) {
    // The copies one save of the profile writes, then those of the grant: the day's claim and its box
    // go out in one write.
    int copies = 0;
    // Counts renames, the step that ends the writing of one copy. The number of copies in a save
    // is measured first and not assumed, so the test still holds if a save comes to write more of
    // them.
    auto previous = Tovrik::Common::FileUtil::SetWriteHook(
        [&](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
            if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++copies;
        });
    PlayerInfo::Instance().Save();
    const int oneSave = copies;
    ASSERT_GT(oneSave, 0);
    copies = 0;
    box->GivePrize();
    // Puts the former hook back right after the grant, since this one refers to a local counter
    // and must not outlive the test.
    Tovrik::Common::FileUtil::SetWriteHook(previous);
    EXPECT_EQ(copies, oneSave) << "the claim and the box in one write";
    EXPECT_EQ(boxes(), 1);
    EXPECT_TRUE(PlayerInfo::Instance().Prizes().HasShareBoxToday());
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "the day's claim is saved with the grant";
    box->GivePrize();
    box->GivePrize();
    EXPECT_EQ(boxes(), 1) << "a second share the same day gives nothing";

    // After a restart the same day still gives nothing.
    PlayerInfo::Reset();
    // Reads the profile back from disk, so both the claim and the waiting box must have been saved
    // and not just held in memory.
    PlayerInfo::Instance().Load();
    RewardManager::ResetForTests();
    EXPECT_TRUE(PlayerInfo::Instance().Prizes().HasShareBoxToday());
    const int waiting = boxes();
    EXPECT_EQ(waiting, 1) << "the box waits in the saved profile";
    box->GivePrize();
    EXPECT_EQ(boxes(), waiting);

    ServerDay("05/06/2024");
    box->GivePrize();
    EXPECT_EQ(boxes(), waiting + 1) << "the next server day gives the next box";

    // Moves to an unclaimed day first. On the day already claimed the refusal would prove nothing
    // about the SIM card.
    ServerDay("05/07/2024");
    Globals::hasSIM = false;
    box->GivePrize();
    EXPECT_EQ(boxes(), waiting + 1) << "no SIM card, no box";
}

// The celebration clones its label template with the share on it: the copy carries a share of its
// own, and the clone leaves nothing out.
TEST_F(ShareBoxTest, ACloneOfItsNodeCarriesAShareOfItsOwn) {
    // The clone makes the component anew by its registered type, so the registration has to come
    // before it.
    ShareBoxAwdManager::registerType();
    testkit::LogCapture log;
    eng::Node& copy = engine.world().clone(box->node());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    ShareBoxAwdManager* copied = copy.get<ShareBoxAwdManager>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, box);
    // Gives through the copy and not the original, which shows that the copy works and is not
    // merely present.
    copied->GivePrize();
    EXPECT_EQ(boxes(), 1);
}

TEST_F(ShareBoxTest, WechatChannelWaitsForASuccessResult) {
    // On this channel GivePrize grants nothing by itself; it waits for the result of the share. A
    // cancel uses up that wait, so the success straight after it finds nobody listening and
    // GivePrize must be called again.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_WECHAT);
    box->GivePrize();
    EXPECT_EQ(boxes(), 0);
    CorvalaSDKController::ShareResultEvent.invoke("cancel");
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(PlayerInfo::Instance().Prizes().HasShareBoxToday()) << "still available";
    CorvalaSDKController::ShareResultEvent.invoke("success");
    EXPECT_EQ(boxes(), 0) << "the handler left after its one answer";
    box->GivePrize();
    CorvalaSDKController::ShareResultEvent.invoke("success");
    // The day's claim alone would hold this at one box. That the handler really leaves is shown by
    // the success after the cancel above, when the day was still free.
    CorvalaSDKController::ShareResultEvent.invoke("success");
    EXPECT_EQ(boxes(), 1);
}

TEST_F(ShareBoxTest, BackedUpPlayersGetTheBoxAfterTheBackupAnswers) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    PlayerInfo::Instance().HasUnlockedRestore(true);

    // The HTTP status is 200, so it is the code inside the reply that marks the failure: any grant
    // here would mean the body was ignored.
    stub.route("/backup/saveData", testkit::HttpStub::Reply{200, R"({"code":77})"});
    box->GivePrize();
    EXPECT_TRUE(box->_purchaseInProgress);
    // The second report arrives while the first upload is under way and must not start another
    // one.
    box->GivePrize();
    pump([&] { return !box->_purchaseInProgress; });
    EXPECT_EQ(boxes(), 0) << "a failed backup gives nothing";
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 1u) << "one upload for two reports";
    EXPECT_FALSE(PlayerInfo::Instance().Prizes().HasShareBoxToday()) << "the player may share again";

    stub.route("/backup/saveData", testkit::HttpStub::Reply{200, R"({"code":0})"});
    box->GivePrize();
    pump([&] { return !box->_purchaseInProgress; });
    EXPECT_EQ(boxes(), 1);
    EXPECT_TRUE(PlayerInfo::Instance().Prizes().HasShareBoxToday());
    // Waits apart from the grant, because the last upload may still be on its way when the
    // progress flag falls. The three are the failed backup, the backup that earned the box and the
    // one sent after the grant.
    pump([&] { return stub.requestCount("/backup/saveData") >= 3; });
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 3u) << "a second upload carries the share date";
}

}  // namespace
