// The theme and outfit buttons of the rows under the shown board and character.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "ui/wardrobe/CharacterThemeButton.h"
#include "ui/wardrobe/HoverboardThemeButton.h"

namespace {
using State = HoverboardThemeButton::ThemeState;

// Checks two button components on small node trees built by hand: the tests wire the buttons' node
// and sprite pointers themselves and then call the button methods directly. The hoverboard tests
// share this rig, while the character tests build their nodes inline. Each test has its own
// engine, whose world holds the nodes, so the raw pointers are good only while that engine lives.
// Results are read back from node active flags, sprite fields and the indexes that press handlers
// receive.
struct ThemeButtonRig {
    eng::Engine engine;
    HoverboardThemeButton* button = nullptr;
    eng::Node *lock = nullptr, *selected = nullptr, *owned = nullptr, *gift = nullptr, *fresh = nullptr;

    ThemeButtonRig() {
        eng::Node& root = engine.world().create("Theme");
        button = &root.add<HoverboardThemeButton>();
        button->_background = &root.add<ui::Sprite>();
        eng::Node& icon = engine.world().create("Icon", &root);
        button->_icon = &icon.add<ui::Sprite>();
        // A known starting name lets a test tell a kept icon from a replaced one.
        button->_icon->spriteName = "layout_icon";
        button->_icon->setSize(7, 9);
        // Each mark node is held twice, by the button that switches it and by the rig, through
        // which the tests read it afterwards.
        lock = button->_lockIcon = &engine.world().create("Lock", &root);
        selected = button->selectedCircle = &engine.world().create("Selected", &root);
        owned = button->ownedCircle = &engine.world().create("Owned", &root);
        gift = button->giftBuble = &engine.world().create("Gift", &root);
        fresh = button->newBuble = &engine.world().create("New", &root);
    }
};
}  // namespace

TEST(HoverboardThemeButton, AnEmptyIconNameKeepsTheIconButResizesAndRecoloursIt) {
    ThemeButtonRig rig;
    // The first colour is for the background and the second for the icon; the last argument is the
    // index in the row.
    rig.button->InitButton("", {10, 20, 30, 255}, {40, 50, 60, 255}, 2);
    EXPECT_EQ(rig.button->_icon->spriteName, "layout_icon");
    EXPECT_EQ(eng::Color32(rig.button->_icon->color), (eng::Color32{40, 50, 60, 255}));
    EXPECT_EQ(eng::Color32(rig.button->_background->color), (eng::Color32{10, 20, 30, 255}));
    rig.button->InitButton("icon_key", {0, 0, 0, 255}, {0, 0, 0, 255}, 1);
    EXPECT_EQ(rig.button->_icon->spriteName, "icon_key");
    // Only InitButton places the button in its row.
    rig.button->ThemeIndex(7);
    // The setter call with 7 changes nothing: the index is still the 1 given to the second
    // InitButton.
    EXPECT_EQ(rig.button->ThemeIndex(), 1);
}

TEST(HoverboardThemeButton, EachStateShowsOnlyItsMark) {
    ThemeButtonRig rig;
    struct Case {
        State state;
        bool lock, selected, owned;
    };
    // One button goes through the four states in turn, so each step also proves that the previous
    // mark is switched off: OwnedAndActive has to clear the lock that NotPurchaseable showed.
    // NotOwned must leave all three dark.
    for (const Case& c :
         {Case{State::NotPurchaseable, true, false, false}, Case{State::OwnedAndActive, false, true, false},
          Case{State::OwnedAndInactive, false, false, true}, Case{State::NotOwned, false, false, false}}) {
        rig.button->SetCurrentState(c.state);
        EXPECT_EQ(rig.lock->isActiveSelf(), c.lock);
        EXPECT_EQ(rig.selected->isActiveSelf(), c.selected);
        EXPECT_EQ(rig.owned->isActiveSelf(), c.owned);
    }
}

TEST(HoverboardThemeButton, APressTakesTheNewBubbleBeforeTheHandlersRun) {
    ThemeButtonRig rig;
    // Only the index matters here: the 2 is what the handler receives below.
    rig.button->InitButton("", {}, {}, 2);
    // The first flag drives the gift bubble, the second the new bubble.
    rig.button->setActiveBubles(true, true);
    EXPECT_TRUE(rig.gift->isActiveSelf());
    // No handler: the press only takes the bubble.
    rig.button->ButtonPressed();
    EXPECT_FALSE(rig.fresh->isActiveSelf());
    // The earlier press hid the new bubble, so it is shown again for the second press; the gift
    // bubble goes off in the same call.
    rig.button->setActiveBubles(false, true);
    std::vector<std::pair<int, bool>> seen;
    // The handler notes the bubble's state at the moment it is called. An entry of {2, false}
    // therefore proves that the bubble was hidden before the handlers ran, not after them.
    auto c = rig.button->OnPress().subscribeScoped(
        [&](int i) { seen.emplace_back(i, rig.fresh->isActiveSelf()); });
    rig.button->ButtonPressed();
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{2, false}}));
    EXPECT_FALSE(rig.gift->isActiveSelf());
}

TEST(CharacterThemeButton, TheNewBubbleShowsAHeartOrTheNewMarkAndKeepsItsDressWithoutItsSprite) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("Outfit");
    auto& button = root.add<CharacterThemeButton>();
    eng::Node& bubble = engine.world().create("New", &root);
    auto& bubbleSprite = bubble.add<ui::Sprite>();
    auto& mark = engine.world().create("Sprite", &bubble).add<ui::Sprite>();
    button.newBuble = &bubble;

    // The third flag chooses the dress: true gives the heart, 19 by 16, and false the new mark, 6
    // wide. Both calls use the same bubble, so the second has to overwrite sprite, size and
    // colour.
    button.setActiveBubles(false, true, true);
    EXPECT_EQ(eng::Color32(bubbleSprite.color), CharacterThemeButton::HeartBubbleColor);
    EXPECT_EQ(mark.spriteName, "attention_heart");
    EXPECT_EQ(mark.width, 19);
    EXPECT_EQ(mark.height, 16);
    button.setActiveBubles(false, true, false);
    EXPECT_EQ(eng::Color32(bubbleSprite.color), CharacterThemeButton::NewBubbleColor);
    EXPECT_EQ(mark.spriteName, "icon_new");
    EXPECT_EQ(mark.width, 6);

    // A layout whose bubble lacks the "Sprite" child: shown and hidden, its dress left alone.
    eng::Node& other = engine.world().create("Outfit2");
    auto& plain = other.add<CharacterThemeButton>();
    eng::Node& lone = engine.world().create("New", &other);
    auto& loneSprite = lone.add<ui::Sprite>();
    // A recognisable colour, so that any recolouring of the bubble would show.
    loneSprite.color = eng::Color(eng::Color32{1, 2, 3, 255});
    plain.newBuble = &lone;
    plain.setActiveBubles(false, true, true);
    EXPECT_TRUE(lone.isActiveSelf());
    EXPECT_EQ(eng::Color32(loneSprite.color), (eng::Color32{1, 2, 3, 255}));
    // The heart flag is still true, yet the bubble goes: the second flag alone decides whether it
    // is visible.
    plain.setActiveBubles(false, false, true);
    EXPECT_FALSE(lone.isActiveSelf());
}

TEST(CharacterThemeButton, APressReachesTheListenersWithItsPlaceUntilRemoved) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("Outfit");
    auto& button = root.add<CharacterThemeButton>();
    button.SetColors({1, 1, 1, 255}, {2, 2, 2, 255}, 3);
    std::vector<int> got;
    // A null handler is turned down with id 0, and the press below runs without it.
    EXPECT_EQ(button.AddOnPressListener(nullptr), 0u);
    const auto id = button.AddOnPressListener([&](int i) { got.push_back(i); });
    button.ButtonPressed();
    button.RemoveOnPressListener(id);
    button.ButtonPressed();
    // Two presses leave one entry, as the second comes after the removal. The 3 is the index
    // passed to SetColors.
    EXPECT_EQ(got, std::vector<int>{3});
}
