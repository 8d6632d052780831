// The avatar widget on the shipped player-info popup: an avatar frame of the catalogue on its own
// sprite, or a real-time PVP rank frame on the other, each hiding the one it does not use.
#include <gtest/gtest.h>

#include <string>

#include "../../../ui/front/FrontFixture.h"
#include "engine/ui/Sprite.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/PlayerInfoManager.h"
#include "online/account/profile/PlayerInfoPopup.h"

namespace {

class AvatarItemFrames : public fronttest::FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        PlayerInfoManager::ResetForTests();
        MyAvatarManager::ResetForTests();
        OnlineSettings::SetForTests({{"UserInf", "true"}});
    }
    void TearDown() override {
        PlayerInfoManager::ResetForTests();
        MyAvatarManager::ResetForTests();
        FrontTest::TearDown();
    }
};

TEST_F(AvatarItemFrames, EachKindOfFrameShowsOnItsOwnSprite) {
    const struct {
        AvatarFrameType type;
        int frame;
        bool sim;
        const char* normal;  // the avatar frame's sprite, or nullptr when hidden
        const char* pvp;     // the rank frame's sprite, or nullptr when hidden
    } cases[] = {
        {AvatarFrameType::Normal, 2, true, "AvatarFrame_2", nullptr},
        {AvatarFrameType::Normal, 9, true, nullptr, nullptr},
        {AvatarFrameType::RealPVP, 3, true, nullptr, "PVP_dwk_3"},
        {AvatarFrameType::RealPVP, 7, true, nullptr, "PVP_dwk_7"},
        {AvatarFrameType::RealPVP, 8, true, nullptr, nullptr},
        {AvatarFrameType::RealPVP, 0, true, nullptr, nullptr},
        {AvatarFrameType::RealPVP, 3, false, nullptr, nullptr},
    };
    fronttest::Menus m(stub);
    m.openFront();
    PlayerInfoManager::Instance().Store("p4", PlayerInfoData{});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.frame) +
                     (c.sim ? "" : " no SIM"));
        Globals::hasSIM = c.sim;
        PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p4", "kestrel", "对手", c.frame}, true,
                                      c.type);
        m.frames(4);
        auto* popup =
            dynamic_cast<PlayerInfoPopup*>(UIScreenController::GetScreenFromCache("PlayerInfoPopup"));
        ASSERT_NE(popup, nullptr);
        const auto frame = [&](const char* name) -> const ui::Sprite* {
            eng::Node* n = popup->node().findChild(std::string("MainView/Avatar/") + name);
            return n && n->isActiveSelf() ? n->get<ui::Sprite>() : nullptr;
        };
        for (const auto& [name, expected] :
             {std::pair{"Frame", c.normal}, std::pair{"FrameRealPVP", c.pvp}}) {
            const ui::Sprite* shown = frame(name);
            EXPECT_EQ(shown != nullptr, expected != nullptr) << name;
            if (shown && expected) {
                EXPECT_EQ(shown->spriteName, expected) << name;
            }
        }
        UIScreenController::ClosePopup();
        m.frames(2);
    }
    Globals::hasSIM = true;
}

// The built-in avatar sprite takes the value as it is ("slick" only for none); a picture address shows
// in the picture, whose placeholder holds its place while it loads.
TEST_F(AvatarItemFrames, TheAvatarSpriteTakesTheValueAndAPictureAddressTheTexture) {
    const struct {
        std::string avatar;
        const char* sprite;  // the avatar sprite shown, or nullptr when the picture is shown
    } cases[] = {
        {"", "slick"},
        {"kestrel", "kestrel"},
        {"NoSuchAvatar", "NoSuchAvatar"},
        {stub.url() + "/avatar.png", nullptr},
    };
    fronttest::Menus m(stub);
    m.openFront();
    PlayerInfoManager::Instance().Store("p5", PlayerInfoData{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        PlayerInfoPopup::ShowInfoData(PlayerInfoPopup::PlayerRecord{"p5", c.avatar, "对手", 0}, true,
                                      AvatarFrameType::Normal);
        m.frames(4);
        auto* popup =
            dynamic_cast<PlayerInfoPopup*>(UIScreenController::GetScreenFromCache("PlayerInfoPopup"));
        ASSERT_NE(popup, nullptr);
        eng::Node* sprite = popup->node().findChild("MainView/Avatar/Avatar");
        eng::Node* picture = popup->node().findChild("MainView/Avatar/Picture");
        ASSERT_TRUE(sprite && picture);
        EXPECT_EQ(sprite->isActiveSelf(), c.sprite != nullptr);
        EXPECT_EQ(picture->isActiveSelf(), c.sprite == nullptr);
        if (c.sprite) {
            EXPECT_EQ(sprite->get<ui::Sprite>()->spriteName, c.sprite);
        }
        UIScreenController::ClosePopup();
        m.frames(2);
    }
}

}  // namespace
