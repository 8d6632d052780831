#include "run/character/modifiers/SwapCharacter.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/math/Rng.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/FlightFixture.h"
#include "run/control/RunFixture.h"
#include "run/environment/audio/So.h"
#include "testkit/MenuScene.h"
#include "ui/framework/UIMessageHelper.h"
#include "velmor_source_dir.h"

namespace {

using CT = Characters::CharacterType;

Characters::Model Model(CT t, std::string modelName = {}) {
    Characters::Model m;
    m.modelName = modelName.empty() ? Characters::ModelName(static_cast<int>(t)) : modelName;
    // The table holds text ids as views: the texts live as long as the test process.
    static std::deque<std::string> names;
    m.name = names.emplace_back("NAME_" + std::to_string(static_cast<int>(t)));
    return m;
}

// A run of the slick character over a character table with the start character, "kestrel", a
// character whose online availability ran out, and two that may be drawn (one the player does not own).
struct SwapRun : RunWorld {
    explicit SwapRun(const std::map<CT, Characters::Model>& table) {
        Characters::characterData.clear();
        for (const auto& [type, model] : table) Characters::characterData.Set(type, model);
        PlayerInfo::Instance().Collection().currentCharacter(CT::slick);
        bootGame();
        ignoreObstacles();
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
        frame();
        CharacterModel::currentModelName = game->startCharacterName;
    }
    ~SwapRun() { Characters::ResetToBuiltIn(); }
    CharacterModifierCollection& m() { return *game->Modifiers(); }
    SwapCharacter& swap() { return m().SwapCharacter(); }
};

std::map<CT, Characters::Model> Table() {
    Characters::Model expired = Model(CT::king);
    expired.hasOnlineSettings = true;
    expired.defaultExpirationDate = Tovrik::DateTime::FromParts(2001, 1, 1);
    return {{CT::slick, Model(CT::slick)},
            {CT::tousle, Model(CT::tousle, "kestrel")},
            {CT::king, expired},
            {CT::nimble, Model(CT::nimble)},
            {CT::lucy, Model(CT::lucy)}};
}

TEST(SwapCharacter, SwapsToAnotherAvailableCharacterAndRestoresTheStartOne) {
    SwapRun w(Table());
    const std::string start = w.game->startCharacterName;
    std::set<std::string> drawn;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        eng::Rng::global().seed(seed);
        testkit::ClearDetachedNavigation();
        w.m().Add(w.swap());
        w.frame();
        ASSERT_TRUE(SwapCharacter::swapCharacterEnabled);
        drawn.insert(CharacterModel::currentModelName);
        ASSERT_EQ(UIScreenController::detachedMessages.size(), 1u);
        EXPECT_EQ(
            UIScreenController::detachedMessages[0].text,
            UIMessageHelper::PowerupName(PowerupType::swapCharacter) + "\n" + w.swap().NewCharacterName());
        // A stop request ends it with the start character back, without the power-down sound.
        w.m().Stop();
        w.frame();
        EXPECT_FALSE(w.m().IsActive(w.swap()));
        EXPECT_FALSE(SwapCharacter::swapCharacterEnabled);
        EXPECT_EQ(CharacterModel::currentModelName, start);
        EXPECT_TRUE(w.swap().NewCharacterName().empty());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{Characters::ModelName(static_cast<int>(CT::nimble)),
                                            Characters::ModelName(static_cast<int>(CT::lucy))}));
}

TEST(SwapCharacter, RunsForItsDurationThenComesBackWithTheStartOutfit) {
    SwapRun w(Table());
    w.game->startCharacterTheme = 2;
    w.m().Add(w.swap());
    w.frame();
    EXPECT_NE(CharacterModel::currentModelName, w.game->startCharacterName);
    EXPECT_NEAR(w.swap().Ratio(), 1.0f, 0.01f);
    w.swap().Powerup()->timeLeft = 0.05f;
    for (int i = 0; i < 120 && w.m().IsActive(w.swap()); ++i) w.frame();
    EXPECT_FALSE(w.m().IsActive(w.swap()));
    EXPECT_EQ(CharacterModel::currentModelName, w.game->startCharacterName);
    EXPECT_EQ(CharacterModel::currentOutfit, 2);
}

// The swap starts its timer twice, once in its first step and once more as it swaps; and that first
// step clears a stop request made after the add, so the swap goes on.
TEST(SwapCharacter, StartsItsTimerTwiceAndItsFirstStepClearsAStopRequest) {
    SwapRun w(Table());
    MissionsManager::Instance().Clear();
    w.m().Add(w.swap());
    w.frame();
    EXPECT_EQ(MissionsManager::Instance().Total(MissionTarget::CollectPowerups), 2);
    w.m().Stop();
    w.frame();
    ASSERT_FALSE(w.m().IsActive(w.swap()));

    w.m().Add(w.swap());
    w.m().Stop();
    w.frame();
    EXPECT_TRUE(w.m().IsActive(w.swap()));
    EXPECT_TRUE(SwapCharacter::swapCharacterEnabled);
    EXPECT_NE(CharacterModel::currentModelName, w.game->startCharacterName);
}

TEST(SwapCharacter, WithNoOtherCharacterNothingIsSwapped) {
    SwapRun w({{CT::slick, Model(CT::slick)}, {CT::tousle, Model(CT::tousle, "kestrel")}});
    w.m().Add(w.swap());
    w.frame();
    EXPECT_EQ(CharacterModel::currentModelName, w.game->startCharacterName);
    EXPECT_TRUE(w.swap().NewCharacterName().empty());
}

}  // namespace

// The shipped run scene gives the swap its power-down sound: a swap that runs out of time plays it, a
// stopped one does not.
TEST(SwapCharacter, ATimedOutSwapPlaysTheScenesPowerDownSound) {
    SwapRun w(Table());
    const SwapCharacter* fromScene = ShippedSceneState<SwapCharacter>(w.engine.world(), "SwapCharacter");
    ASSERT_NE(fromScene, nullptr);
    ASSERT_NE(fromScene->powerDownSound.Clip, nullptr);
    w.swap().powerDownSound = fromScene->powerDownSound;
    w.engine.world().create("Sounds").add<So>();
    w.startPending();
    ASSERT_NE(So::Instance(), nullptr);
    auto playing = [&] {
        for (const auto& sound : So::Instance()->Pool())
            if (sound->audioSource()->isPlaying() && sound->audioSource()->clip == fromScene->powerDownSound.Clip)
                return true;
        return false;
    };
    w.m().Add(w.swap());
    w.frame();
    w.m().Stop();
    w.frame();
    ASSERT_FALSE(w.m().IsActive(w.swap()));
    EXPECT_FALSE(playing()) << "a stopped swap ends quietly";
    w.m().Add(w.swap());
    w.frame();
    w.swap().Powerup()->timeLeft = 0.05f;
    for (int i = 0; i < 120 && w.m().IsActive(w.swap()); ++i) w.frame();
    ASSERT_FALSE(w.m().IsActive(w.swap()));
    EXPECT_TRUE(playing());
}
