#include "ui/ingame/GameOverPosterPopup.h"

#include <gtest/gtest.h>

#include "data/store/Globals.h"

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
        EXPECT_EQ(address, c.file ? std::optional<std::string>(folder + *c.file) : std::nullopt) << c.info;
    }
}
