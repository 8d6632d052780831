#include "ui/ingame/GameOverPosterPopup.h"

#include <gtest/gtest.h>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "testkit/LogCapture.h"

TEST(PromotionPicture, TheAddressStaysInTheAdvertFolder) {
    const std::string folder = "file://" + Globals::BaseAdUrl();
    const struct {
        const char* info;
        std::optional<std::string> file;
    } cases[] = {
        {R"({"id":"7","icon":"a/b/c.png"})", "7_c.png"},
        {R"({"id":7,"icon":"http://cdn/x/poster.jpg"})", "7_poster.jpg"},
        // Whatever the SDK hands over, only file-name characters are kept.
        {R"({"id":"../../7","icon":"a/..\\..\\evil.png"})", "7_evil.png"},
        {R"({"id":"7","icon":"a/b/.."})", std::nullopt},
        {R"({"id":"","icon":"a/c.png"})", std::nullopt},
        {R"({"id":"7"})", std::nullopt},
        {"{", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto address = PromotionPictureAddress(c.info);
        // Cases without a file expect nullopt itself, not the bare folder address.
        EXPECT_EQ(address, c.file ? std::optional<std::string>(folder + *c.file) : std::nullopt) << c.info;
    }
}

// Off the phone the poster names the test picture it cannot have, and shows nothing.
TEST(GameOverPoster, OffThePhoneNothingLoads) {
    eng::Engine engine;
    // Created before the popup, so errors logged while it is being added can be captured too.
    testkit::LogCapture log;
    engine.world().create("Poster").add<GameOverPosterPopup>();
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "d|/shop.png"));
    EXPECT_EQ(GameOverPosterPopup::adID, "");
}
