// The move-data popup on its shipped layout: the phone-number rule, the code button's countdown on a
// stepped clock, refusals answered in the popup without a request, the binding and exchange replies, and the
// deletion of the local data.
#include "online/account/binding/MoveDataPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../../ui/front/FrontFixture.h"
#include "data/device/DeviceUtility.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/social/SocialManager.h"
#include "testkit/TempDir.h"

namespace {

using testkit::HttpStub;
using SlideInType = UIScreenController::SlideInType;

// The fixture opens the popup by name in the front menus, fills its two input fields and calls its
// click handlers directly. Results are read from the popup's labels, the stub's requests and the
// screen controller. The number stored in DataMigrateManager decides which way the OK button goes:
// with none it binds, with another number it searches and then exchanges. SetUp therefore empties
// it, and a test of the exchange stores one before it opens the popup.
class MoveDataTest : public fronttest::FrontTest {
  protected:
    MoveDataPopup& open(fronttest::Menus& m) {
        UIScreenController::PushPopup("DataMovePopup");
        // The push needs a frame or two before the screen can be found in the cache.
        m.frames(2);
        auto* popup = dynamic_cast<MoveDataPopup*>(UIScreenController::GetScreenFromCache("DataMovePopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Leaving out the code empties that field, so no code from an earlier call stays behind.
    static void type(MoveDataPopup& p, const std::string& phone, const std::string& code = "") {
        p.inputTelphoneLable->setValue(phone);
        p.inputConfirmCodeLable->setValue(code);
    }
    void SetUp() override {
        FrontTest::SetUp();
        DataMigrateManager::Instance().BindingPhoneNumber("");
    }
};

TEST(MoveDataPopupRule, ElevenAsciiDigitsAfterTrimming) {
    // Blanks around the number are trimmed, but one inside it is refused, as are ten digits,
    // twelve digits, a country prefix and a letter. The last case starts with bytes outside ASCII.
    // Its literal is split because a hex escape would otherwise swallow the digits after it.
    const std::pair<const char*, bool> cases[] = {
        {"13800000000", true},
        {"  13800000000 ", true},
        {"+8613800000000", false},
        {"1380000 0000", false},
        {"1380000000", false},
        {"138000000000", false},
        {"", false},
        {"1380000000a", false},
        {"\xef\xbc\x91"
         "3800000000",
         false},
    };
    for (const auto& [text, ok] : cases) EXPECT_EQ(MoveDataPopup::CheckPhoneNum(text), ok) << text;
}

TEST(MoveDataPopupLocalData, DeletingTheLocalDataEmptiesTheSaveFolderOfItsFiles) {
    testkit::ScopedDataPath data;
    const std::filesystem::path folder = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetSavePath();
    // Checked before anything is deleted: if the save path were not the temporary folder, the
    // deletion would hit other files.
    ASSERT_TRUE(std::filesystem::equivalent(folder, data.path()));
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    std::ofstream(folder / "playerdata.dat") << "profile";
    std::ofstream(folder / "prefs.json") << "{}";
    // A folder among the files shows that the deletion removes plain files and leaves directories
    // standing.
    std::filesystem::create_directory(folder / "bundles");
    MoveDataPopup::DeleteLocalData();
    EXPECT_FALSE(std::filesystem::exists(folder / "playerdata.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "bundles"));
}

TEST_F(MoveDataTest, TheCodeButtonCountsDownSixtySecondsWhateverTheServerSays) {
    // 3402 is not a success, yet the countdown must run its full length all the same.
    stub.route("/backup/sendCodeMsg", HttpStub::Reply{200, R"({"code":3402})"});
    fronttest::Menus m(stub);
    MoveDataPopup& popup = open(m);
    EXPECT_EQ(popup.mainTitle->text, Strings::Get("BOUND_CELLPHONE_NUMBER"));
    type(popup, "12345");
    popup.OnClickGetButton();
    EXPECT_TRUE(popup.secondTitle->node().isActiveSelf()) << "a bad number asks for nothing";
    EXPECT_FALSE(popup.isOver);

    type(popup, "13800000001");
    popup.OnClickGetButton();
    EXPECT_FALSE(popup.secondTitle->node().isActiveSelf());
    // The first second is taken off with the click itself, so the label starts at 59 and not at
    // 60.
    EXPECT_EQ(popup.getButtonLable->text, Strings::Get("RE_GET_CONFIRM_CODE") + "59");
    // Without its collider the button takes no press, which keeps a second request from going out
    // during the countdown.
    EXPECT_FALSE(popup.getConfirmButton->get<ui::Widget>()->collider);
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/backup/sendCodeMsg") == 1; }));
    EXPECT_EQ(stub.requests().back().field("phone"), "13800000001");
    // 58 times 4 frames of 0.25 seconds make 58 seconds, which takes the label from 59 to 1.
    // isOver is true while the countdown is still running.
    m.frames(58 * 4, 0.25);  // frames of a quarter second: the engine caps a frame's step
    EXPECT_TRUE(popup.isOver);
    EXPECT_EQ(popup.getButtonLable->text, Strings::Get("RE_GET_CONFIRM_CODE") + "1");
    m.frames(2 * 4, 0.25);
    EXPECT_FALSE(popup.isOver);
    // The counter is back at its full length, so the next press starts a whole countdown again.
    EXPECT_EQ(popup.fixedTime, MoveDataPopup::kCountdownSeconds);
    EXPECT_EQ(popup.getButtonLable->text, Strings::Get("GET_CONFIRM_CODE"));
    EXPECT_TRUE(popup.getConfirmButton->get<ui::Widget>()->collider);
}

TEST_F(MoveDataTest, AFirstBindingShowsEachAnswerWhereThePlayerExpectsIt) {
    fronttest::Menus m(stub);
    MoveDataPopup& popup = open(m);
    // Emptied again now that the menus and the popup have started, so that OK takes the
    // first-binding way.
    DataMigrateManager::Instance().BindingPhoneNumber("");
    stub.route("/backup/bindPhone", HttpStub::Reply{200, R"({"code":3406})"});
    type(popup, "13800000002", "1234");
    popup.OkClicked();
    ASSERT_TRUE(m.pumpUntil([&] { return popup.confirmCodeTile->node().isActiveSelf(); }));
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "DataMovePopup") << "a wrong code keeps it open";

    stub.route("/backup/bindPhone", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})"});
    type(popup, "13800000002", "4321");
    popup.OkClicked();
    // An accepted binding is followed by an upload of the profile, so waiting for that request
    // also covers the binding's reply.
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/backup/saveData") == 1; }));
    EXPECT_EQ(DataMigrateManager::Instance().BindingPhoneNumber(), "13800000002");
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "DataMovePopup");

    // The bound number again is refused in the popup, without a request.
    open(m);
    // The reference from the first opening is still used, which relies on the cache handing out
    // the same popup object again.
    type(popup, "13800000002", "4321");
    const std::size_t sent = stub.requests().size();
    popup.OkClicked();
    EXPECT_EQ(popup.secondTitle->text, Strings::Get("INPUT_TELPHONE_LABLE_SAME_WITH_CURRENT_PHONE"));
    EXPECT_TRUE(popup.secondTitle->node().isActiveSelf());
    // Time for a request that should not be sent to reach the stub before the totals are compared.
    m.frames(30);
    EXPECT_EQ(stub.requests().size(), sent);
}

TEST_F(MoveDataTest, MovingToANewNumberSearchesThenExchangesAndUploads) {
    DataMigrateManager::Instance().BindingPhoneNumber("13800000003");
    fronttest::Menus m(stub);
    MoveDataPopup& popup = open(m);
    // 3302 makes the popup ask the player first: ReplaceDataPopup opens and no exchange has been
    // sent by then.
    stub.route("/backup/searchBindPhone", HttpStub::Reply{200, R"({"code":3302})"});
    type(popup, "13800000004", "1111");
    popup.OkClicked();
    ASSERT_TRUE(m.pumpUntil([&] { return UIScreenController::GetCurrentPopupName() == "ReplaceDataPopup"; }));
    EXPECT_EQ(stub.requestCount("/backup/exchangePhone"), 0u);

    UIScreenController::CloseTopPopup();
    m.frames(2);
    stub.route("/backup/searchBindPhone", HttpStub::Reply{200, R"({"code":0})"});
    stub.route("/backup/exchangePhone", HttpStub::Reply{200, R"({"code":0})"});
    HttpStub::Reply held{200, R"({"code":0})"};
    // The reply is held back until release, which leaves time to look at the listeners while the
    // upload is under way.
    held.hold = true;
    stub.route("/backup/saveData", held);
    type(popup, "13800000004", "1111");
    // Counted before the click, since other listeners may already be there; only the difference
    // belongs to the move.
    const auto listeners = SocialManager::eventSaveDataCallback().count();
    popup.OkClicked();
    ASSERT_TRUE(m.pumpUntil([&] { return stub.requestCount("/backup/saveData") == 1; }));
    // The move listens for its upload's answer once, then takes itself off.
    EXPECT_EQ(SocialManager::eventSaveDataCallback().count(), listeners + 1);
    stub.release();
    ASSERT_TRUE(m.pumpUntil([&] { return SocialManager::eventSaveDataCallback().count() == listeners; }));
    EXPECT_EQ(DataMigrateManager::Instance().BindingPhoneNumber(), "13800000004");
    EXPECT_TRUE(PlayerInfo::Instance().HasUnlockedRestore()) << "a reply without data still unlocks it";
    EXPECT_EQ(stub.requests().back().path, "/backup/saveData");
}

// A moved account's backup that the restore refuses is not reported as a move, and the old local profile
// is not uploaded over that backup.
TEST_F(MoveDataTest, AMoveWhoseBackupIsRefusedUploadsNothingAndSaysItFailed) {
    DataMigrateManager::Instance().BindingPhoneNumber("13800000005");
    fronttest::Menus m(stub);
    MoveDataPopup& popup = open(m);
    // Held slide-ins stay in the queue, where they can be counted, instead of being shown and
    // leaving it.
    UIScreenController::Instance()->HoldSlideInsForTests();
    stub.route("/backup/searchBindPhone", HttpStub::Reply{200, R"({"code":0})"});
    // The exchange itself succeeds with code 0; it is the document's unreadable version that makes
    // the restore refuse it.
    stub.route("/backup/exchangePhone",
               HttpStub::Reply{200, R"({"code":0,"data":{"gold":{"coins":1},"version":"not a version"}})"});
    // An upload would be answered normally here, so the count of 0 further down means that none
    // was sent.
    stub.route("/backup/saveData", HttpStub::Reply{200, R"({"code":0})"});
    type(popup, "13800000006", "2222");
    popup.OkClicked();
    ASSERT_TRUE(m.pumpUntil([&] {
        return UIScreenController::CountWaitingSlideIns(SlideInType::ErrorMessageRestoreData,
                                                        Strings::Get("MY_ACCOUNT_EXCHANGE_FAILED_0"),
                                                        Strings::Get("MY_ACCOUNT_EXCHANGE_FAILED_1")) == 1;
    }));
    // The failure message is already waiting; these frames give a late upload or a success message
    // the chance to appear.
    m.frames(30);
    EXPECT_EQ(stub.requestCount("/backup/saveData"), 0u);
    EXPECT_EQ(UIScreenController::CountWaitingSlideIns(SlideInType::ErrorMessage,
                                                       Strings::Get("MY_ACCOUNT_EXCHANGE_SUCCESS")),
              0);
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "DataMovePopup");
    EXPECT_EQ(DataMigrateManager::Instance().BindingPhoneNumber(), "13800000006")
        << "stored before the restore";
}

}  // namespace
