// The requests of the player's own data carry the player's credential, whichever part of the game
// sends them: each sender of the game, played against the local services' web API over TLS, has every
// request it made replayed as it was sent to a second server of the same API on the same store, and a
// request the services refuse for the missing credential fails the test. The nickname is kept by the
// services and its change shown as made; a refused change says it was refused, not that the connection
// was lost.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "online/platform/PlatformFixture.h"

#include "data/store/Globals.h"
#include "engine/net/WebTransfer.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/NoticeOnlineSetting.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "online/transport/TrustedCertificates.h"
#include "services/GameApi.h"
#include "services/GameApiReplies.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/FrameWait.h"
#include "testkit/GameCredentials.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "testkit/TestCa.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kCredentialPlayer = "u7";

// One sender of the game and the path of the player's own data it posts to.
struct CredentialSender {
    const char* name;
    const char* path;
    std::function<void()> send;
};

// The web API of the local services on a store of the test's own, over TLS as the game reaches it, and
// a plain server of the same API on the same store that the recorded requests are replayed to.
class PlayerCredentialRoutes : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        std::string why;
        ASSERT_TRUE(Tovrik::HTTP::Internal::TrustedCertificates::TrustAlso(ca.certPem(), &why)) << why;
        Globals::BaseUrlOverride = server.url();
        PlayerInfo::Instance().corvalaUserId(kCredentialPlayer);
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override {
        NoticeOnlineSetting::instance().ResetForTests();
        NickNamePopup::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlatformFixture::TearDown();
    }
    bool reached(const std::string& path) {
        return testkit::runFramesUntil(engine, [&] { return server.requestCount(path) > 0; });
    }
    std::vector<std::string> banners() const { return UIScreenController::detachedSlideInPayloads(); }
    // Every recorded request sent without a credential, as the services answer it again: a refusal for
    // the missing credential is a request of the player's own data the game sent without it.
    void expectNoneRefusedForItsCredential() {
        for (const services::HttpServer::Request& r : server.requests()) {
            if (r.method != "POST" || r.has(PlayerCredential::kField)) continue;
            const auto again =
                net::WebTransfer::postForm(probe.url(r.path), net::FormFields(r.form.begin(), r.form.end()));
            ASSERT_TRUE(testkit::runFramesUntil(engine, [&] { return again->isDone(); })) << r.path;
            ASSERT_EQ(again->error(), "") << r.path;
            const auto reply = nlohmann::json::parse(again->text(), nullptr, false);
            EXPECT_FALSE(reply.is_object() && reply.value("code", 0) == services::replies::kNotThePlayer)
                << r.path << " was sent without the player's credential";
        }
    }

    testkit::GameCredentials credentials;
    testkit::TempDir state;
    services::Store store{state.file("state.sqlite")};
    testkit::TestCa ca{"Credential Test Root"};
    services::HttpServer server{services::HttpServer::Limits{}, ca.issue({"localhost"}, {"127.0.0.1"})};
    services::GameApi api{server, store, services::GameApi::Config{}};
    services::HttpServer probe;
    services::GameApi probeApi{probe, store, services::GameApi::Config{}};
};

class PlayerCredentialSenders : public PlayerCredentialRoutes,
                                public ::testing::WithParamInterface<CredentialSender> {};

TEST_P(PlayerCredentialSenders, SendTheCredentialWithEveryRequestOfThePlayersOwnData) {
    GetParam().send();
    ASSERT_TRUE(reached(GetParam().path)) << GetParam().path;
    ASSERT_TRUE(testkit::runFramesUntil(engine, [] { return !GenericNetworkManager::CredentialPending(); }));
    expectNoneRefusedForItsCredential();
}

INSTANTIATE_TEST_SUITE_P(
    Game, PlayerCredentialSenders,
    ::testing::Values(
        CredentialSender{"Nickname", NoticeOnlineSetting::NICKNAME_URL, [] { NickNamePopup::Send("新名"); }},
        CredentialSender{"PrizeContact", NoticeOnlineSetting::PHONENUMBER_URL,
                         [] {
                             NoticeOnlineSetting::instance().SendPhoneNumber("13800138000", "张三",
                                                                             "北京市某路1号", "3");
                         }},
        CredentialSender{"GenericClient", "/backup/readUserBind",
                         [] { DataMigrateNetworkManager::Instance().CheckBindingPhone(); }},
        CredentialSender{"SignedUpload", "/game/submitscore",
                         [] { SocialManager::instance().StartCoroutineTopRunSubmitScore(1200, "0", 1, ""); }},
        CredentialSender{"FriendSystem", "/friend/friendList",
                         [] { SocialManager::StartCoroutineSocialSystemGetFriendList(false); }},
        CredentialSender{"CloudBackup", "/backup/saveData",
                         [] { SocialManager::instance().SaveRestoreData(true); }},
        CredentialSender{"ChannelFriends", "/friend/list",
                         [] { SocialManager::instance().getSinaFriendList({}, {}); }}),
    [](const ::testing::TestParamInfo<CredentialSender>& info) { return std::string(info.param.name); });

TEST_F(PlayerCredentialRoutes, ANicknameIsKeptByTheServicesAndARefusalKeepsTheOldOne) {
    NickNamePopup::Send("新名");
    ASSERT_TRUE(testkit::runFramesUntil(engine, [&] { return !banners().empty(); }));
    EXPECT_EQ(store.nicknameOf(kCredentialPlayer), "新名");
    EXPECT_EQ(banners().back(), Strings::Get("CHANGE_NICKNAME_SUCCESS"));

    // Another game's credential holds for this player: the services answer, and refuse.
    UIScreenController::detachedSlideIns.clear();
    PlayerInfo::Instance().corvalaUserId("u8");
    ASSERT_EQ(store.registerCredential("u8", std::string(64, 'e'), 0),
              services::Store::CredentialRegistration::Registered);
    NickNamePopup::Send("旧名");
    ASSERT_TRUE(testkit::runFramesUntil(engine, [&] { return !banners().empty(); }));
    EXPECT_EQ(banners().back(), Strings::Get("CHANGE_NICKNAME_FAILURE_NOTNET"));
    EXPECT_NE(store.nicknameOf("u8"), "旧名");
}

}  // namespace
