// Same seed and same input stream must give the same run.
#include <gtest/gtest.h>

#include <string>

#include "RunFixture.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/InputManager.h"
#include "testkit/InputScript.h"

namespace {

// A coin row on a random lane each logic step, collected when the runner is on that lane; the
// draws come from the run's own generator, as the track's do.
struct CoinRows : PvpBehaviour {
    void LogicUpdate(int) override {
        Game* g = Game::Instance();
        if (!g->IsInGame.Value() || g->GetCharacterState() == nullptr) return;
        const int lane = g->RandomGenerator().Range(0, 3);
        if (lane == g->GetCharacter()->TrackIndexCurrent()) {
            GameStats& s = *GameStats::Instance();
            s.set_coins(s.coins() + 1);
        }
    }
};

std::string playRun(uint32_t seed) {
    RunWorld w(seed);
    // A board in stock: the double tap starts it rather than pausing the run to sell one.
    PlayerInfo::Instance().Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
    NORVAK::Velmor::Inputs::InputManager& input = w.add<NORVAK::Velmor::Inputs::InputManager>();
    w.bootGame();
    input.SetGameCamera(&w.game->Camera()->camera);
    w.add<CoinRows>();
    w.frame();
    w.game->StartNewRun(GameType::Normal);

    testkit::InputScript script;
    script.wait(150)
        .swipe({640, 300}, {300, 300}, 3)
        .wait(20)
        .swipe({640, 300}, {640, 600}, 3)
        .wait(15)
        .tap({640, 360})
        .wait(5)
        .doubleTap({640, 360})
        .swipe({640, 500}, {640, 100}, 4)
        .wait(30)
        .swipe({300, 300}, {1000, 300}, 2)
        .swipe({300, 300}, {1000, 300}, 2)
        .wait(40);
    int frames = 0;
    while (!script.done() || frames < 600) {
        script.step();
        w.frame(1.0f / 60.0f);
        GameStats::Instance()->CalculateScore();
        ++frames;
    }
    const GameStats& s = *GameStats::Instance();
    return "score=" + std::to_string(s.score()) + " coins=" + std::to_string(s.coins()) +
           " meters=" + std::to_string(s.meters) + " jumps=" + std::to_string(s.jumps()) +
           " rolls=" + std::to_string(s.rolls()) + " lanes=" + std::to_string(s.trackChanges) +
           " lane=" + std::to_string(w.game->GetCharacter()->TrackIndexCurrent()) +
           " taps=" + std::to_string(w.game->Running()->doubleTaps) +
           " missions=" + std::to_string(MissionsManager::Instance().Reports().size());
}

TEST(Replay, SameSeedAndInputGiveTheSameRun) {
    const std::string a = playRun(1234);
    const std::string b = playRun(1234);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("jumps=1 rolls=1 lanes=3"), std::string::npos) << a;
    // The coin draws depend on the seed, so the comparison above is not vacuous.
    EXPECT_NE(playRun(99), a);
}

}  // namespace
