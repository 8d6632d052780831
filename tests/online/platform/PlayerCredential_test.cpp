// The player's credential survives the game stopping at any step: the game makes it, keeps it on disk
// and only then registers it, and the services take the same one again. A game stopped between two
// steps starts again with its kept credential and its player's own requests are still his.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "data/store/Globals.h"
#include "engine/platform/FileRead.h"
#include "online/platform/PlayerCredential.h"
#include "online/social/client/GenericNetworkManager.h"
#include "services/GameApi.h"
#include "services/GameApiReplies.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/FrameWait.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace {

using services::replies::kNotThePlayer;

// The local services on a data file of their own, the game's base address pointed at them.
struct LocalServices {
    testkit::TempDir state;
    services::Store store{state.file("state.sqlite")};
    services::HttpServer server;
    services::GameApi api{server, store, services::GameApi::Config{}};
    LocalServices() { Globals::BaseUrlOverride = server.url(); }
};

class PlayerCredentialTest : public PlatformFixture {
  protected:
    void TearDown() override {
        PlayerCredential::Reset();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlatformFixture::TearDown();
    }
    // A signed call of the player's own data, as the game makes it: the reply's code.
    int saveBackup() {
        GenericNetworkManager::NetworkRequest request;
        request.url = "/backup/saveData";
        request.wwwform = {{"data", R"({"coins":7})"}};
        request.checksumArray = {PlayerInfo::Instance().corvalaUserId(), std::string(R"({"coins":7})")};
        std::optional<int> code;
        GenericNetworkManager::Instance().GenericAPICall(
            std::move(request), [&](const GenericNetworkManager::NetworkResult& r) { code = r.contentCode; });
        EXPECT_TRUE(testkit::runFramesUntil(engine, [&] { return code.has_value(); }));
        return code.value_or(-1);
    }
    std::string kept(const std::string& folder) {
        return eng::readWholeFile(folder + "/" + PlayerCredential::kFile).value_or("");
    }
};

TEST_F(PlayerCredentialTest, AGameStoppedAtAnyStepKeepsItsPlayersOwnRequests) {
    enum class Stop { AfterKeeping, AfterTheServerRegistered, AfterTheAnswer };
    for (const Stop stop : {Stop::AfterKeeping, Stop::AfterTheServerRegistered, Stop::AfterTheAnswer}) {
        SCOPED_TRACE(static_cast<int>(stop));
        testkit::TempDir data;
        LocalServices local;
        services::Store& store = local.store;
        PlayerInfo::Instance().corvalaUserId("player-9");

        PlayerCredential::Use(data.path());
        const std::string made = PlayerCredential::Make("player-9");
        ASSERT_EQ(made.size(), 64u);
        EXPECT_EQ(kept(data.path()), "player-9 " + made + "\n") << "kept before the server hears of it";
        if (stop == Stop::AfterTheServerRegistered) {
            EXPECT_EQ(store.registerCredential("player-9", made, 0),
                      services::Store::CredentialRegistration::Registered);
        }
        if (stop == Stop::AfterTheAnswer) {
            EXPECT_EQ(saveBackup(), 0);
        }

        // The next start: what the folder holds is all the game knows.
        PlayerCredential::Use(data.path());
        EXPECT_EQ(PlayerCredential::Of("player-9"), made);
        EXPECT_EQ(saveBackup(), 0) << "the player's own request holds after the restart";
        EXPECT_TRUE(store.credentialHolds("player-9", made));
        EXPECT_EQ(kept(data.path()), "player-9 " + made + "\n") << "no other credential made";
    }
}

// A credential file the game cannot read is never written over, and another game's credential
// registered for the player first is refused without a new one replacing the kept file.
TEST_F(PlayerCredentialTest, NeitherAnUnreadableFileNorARefusalLosesAKeptCredential) {
    testkit::TempDir data;
    const std::filesystem::path file = std::filesystem::path(data.path()) / PlayerCredential::kFile;
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(1 << 17, 'x');
    }
    {
        testkit::LogCapture log;
        PlayerCredential::Use(data.path());
    }
    EXPECT_EQ(PlayerCredential::Make("player-9"), "");
    EXPECT_EQ(std::filesystem::file_size(file), 1u << 17);

    LocalServices local;
    services::Store& store = local.store;
    PlayerInfo::Instance().corvalaUserId("player-9");
    std::filesystem::remove(file);
    PlayerCredential::Use(data.path());
    ASSERT_EQ(store.registerCredential("player-9", std::string(64, 'e'), 0),
              services::Store::CredentialRegistration::Registered);
    EXPECT_EQ(saveBackup(), kNotThePlayer);
    const std::string made = PlayerCredential::Of("player-9");
    EXPECT_EQ(made.size(), 64u);
    EXPECT_EQ(kept(data.path()), "player-9 " + made + "\n");
    EXPECT_EQ(saveBackup(), kNotThePlayer) << "asked once, then the calls go as they are";
    EXPECT_EQ(kept(data.path()), "player-9 " + made + "\n");
}

}  // namespace
