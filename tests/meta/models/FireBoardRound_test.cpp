// The fire board's rings: which flames show in the run, under a character and alone in a menu.
#include "meta/models/FireBoardRound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"

namespace {
struct RingTest : ::testing::Test {
    // The engine has to stay declared before the world reference, because members are initialised
    // in declaration order.
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node* board = nullptr;
    FireBoardRound* ring = nullptr;
    std::vector<eng::Node*> flames;

    // A board (named as given) holding one ring with its six flame objects.
    void Make(const std::string& boardName, bool left) {
        Layers::RegisterEngineLayers();
        board = &world.create(boardName);
        eng::Node& r = world.create("Ring", board);
        ring = &r.add<FireBoardRound>();
        ring->isLeftCircle = left;
        // This order fixes the indexes that On() reports. Each flame also gets a child part, so a
        // layer change can be checked below the flame itself.
        for (eng::Node** f : {&ring->fireScene1, &ring->fireScene2, &ring->fireIdel1, &ring->fireIdel2,
                              &ring->fireIdel1S, &ring->fireIdel2S}) {
            *f = &world.create("Flame", &r);
            world.create("Part", *f);
            // Make appends and never clears, so a second call in one test needs flames.clear()
            // first; otherwise On() would return twelve entries.
            flames.push_back(*f);
        }
    }
    // Which of the six (run 1, run 2, rider 1, rider 2, alone 1, alone 2) are on.
    std::vector<bool> On() const {
        std::vector<bool> out;
        // The node's own switch is read, not its parents'. That is why a hidden left ring can
        // still report its fifth flame as on.
        for (eng::Node* f : flames) out.push_back(f->isActiveSelf());
        return out;
    }
};
}  // namespace

TEST_F(RingTest, TheContextPicksTheFlames) {
    struct Case {
        const char* name;
        std::string boardName, screen, popup;
        bool left;
        std::vector<bool> on;
        bool ringShown;
    };
    // Board name, screen, popup and side are varied together. On the same board screen,
    // "hoverboard" gives the rider pair (entries 3 and 4), while "FireBoard" gives the lone flame
    // (entry 5).
    const std::vector<Case> cases = {
        {"in the run", "FireBoard", "IngameUI", "", false, {true, true, false, false, false, false}, true},
        {"under a character on the board screen",
         "hoverboard",
         "BoardScreen",
         "",
         false,
         {false, false, true, true, false, false},
         true},
        {"alone on the board screen",
         "FireBoard",
         "BoardScreen",
         "",
         false,
         {false, false, false, false, true, false},
         true},
        {"alone, the left ring hides",
         "FireBoard",
         "BoardScreen",
         "",
         true,
         {false, false, false, false, true, false},
         false},
        {"alone in the player info popup: the rider's look",
         "FireBoard",
         "FrontUI",
         "PlayerInfoPopup",
         false,
         {false, false, true, true, false, false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flames.clear();
        Make(c.boardName, c.left);
        ring->ChooseLook(c.screen, c.popup);
        EXPECT_EQ(On(), c.on);
        EXPECT_EQ(ring->node().isActiveSelf(), c.ringShown);
    }
}

TEST_F(RingTest, AloneTheBoardIsLiftedAndGrownAndUnderACharacterTheFlamesGoToTheMenuLayer) {
    Make("FireBoard", false);
    ring->ChooseLook("BoardScreen", "");
    // Position and scale are read from the board, the ring's parent, so ChooseLook reaches above
    // its own node.
    EXPECT_FLOAT_EQ(board->xform().localPosition().x, -4.5f);
    EXPECT_FLOAT_EQ(board->xform().localScale().y, 1.7f);
    EXPECT_FLOAT_EQ(ring->fireIdel1S->xform().localPosition().x, 3.4f);

    flames.clear();
    Make("hoverboard", false);
    ring->ChooseLook("BoardScreen", "");
    const int gui = Layers::Instance()._3DGUI;
    EXPECT_EQ(ring->fireIdel1->layer(), gui);
    // The child part is checked here, so moving the flame node alone to the menu layer would not
    // pass.
    EXPECT_EQ(ring->fireIdel2->children().front()->layer(), gui);
    ring->SetOneFire();
    // Despite its name, SetOneFire leaves all six flames off.
    EXPECT_EQ(On(), std::vector<bool>(6, false));
}
