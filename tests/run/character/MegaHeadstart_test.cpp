/*
 * Boots a full game world and checks what a headstart does to the jetpack state and to the
 * player's stock. The short headstart is judged by the jetpack's powerupType and by the
 * headstart2000 count, the extra one by the TurboHeadstart level and the camera's field of view.
 */
#include "run/character/MegaHeadstart.h"

#include <gtest/gtest.h>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/states/JetpackState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/RunFixture.h"

TEST(MegaHeadstart, AShortHeadstartIsPaidFromTheStockUnlessTheRunnerIsDead) {
    RunWorld w;
    w.bootGame();
    MegaHeadstart* mega = MegaHeadstart::Instance();
    ASSERT_NE(mega, nullptr);
    ASSERT_EQ(mega->Jetpack(), w.game->GetJetpackState());
    PlayerInfoPowerups& stock = PlayerInfo::Instance().Powerups();
    stock.IncreaseUpgradeAmount(PowerupType::headstart2000, 2);
    mega->ActivateHeadstart();
    EXPECT_EQ(mega->Jetpack()->powerupType, PowerupType::headstartShort);
    EXPECT_EQ(stock.GetUpgradeAmount(PowerupType::headstart2000), 1);
    // Another value goes in first so that a second activation would show: had it gone through, the
    // field would read headstartShort again and the stock would drop from 1 to 0.
    mega->Jetpack()->powerupType = PowerupType::jetpack;
    w.game->isDead = true;
    mega->ActivateHeadstart();
    EXPECT_EQ(mega->Jetpack()->powerupType, PowerupType::jetpack);
    EXPECT_EQ(stock.GetUpgradeAmount(PowerupType::headstart2000), 1);
    mega->ResetMegaheadstart();
    EXPECT_EQ(stock.GetUpgradeAmount(PowerupType::headstart2000), 1);
}

TEST(MegaHeadstart, TheExtraHeadstartPulsesTheViewAndAddsATurboLevel) {
    RunWorld w;
    w.bootGame();
    MegaHeadstart& mega = *MegaHeadstart::Instance();
    eng::Camera& cam = w.game->Camera()->camera;
    const float fov = cam.fieldOfView;
    const int level = mega.Jetpack()->TurboHeadstart;
    mega.ActivateExtraHeadstart();
    EXPECT_EQ(mega.Jetpack()->TurboHeadstart, level + 1);
    float widest = fov;
    // The peak is sampled once per frame and can miss the exact top, hence the 2 percent
    // tolerance, while the resting view must match exactly.
    for (int i = 0; i < 60; ++i) {
        w.frame();
        widest = std::max(widest, cam.fieldOfView);
    }
    // Half-way through the 0.8 s pulse the view is 1.2 times as wide, then back where it was.
    EXPECT_NEAR(widest, fov * 1.2f, fov * 0.02f);
    EXPECT_FLOAT_EQ(cam.fieldOfView, fov);
}
